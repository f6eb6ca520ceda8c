// Starts several copies of a program at the same moment: each child waits on one pipe and execs
// the program when the pipe is closed. Usage: race_launcher <count> <program> [args...]
// Prints "pid <pid>" per child, then "exit <pid> <code>" or "signal <pid> <number>" as each ends.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    const int count = std::atoi(argv[1]);
    int gate[2];
    if (count < 1 || ::pipe(gate) != 0) {
        return 2;
    }
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            return 3;
        }
        if (pid == 0) {
            ::close(gate[1]);
            char byte = 0;
            while (::read(gate[0], &byte, 1) < 0) {
            }
            ::close(gate[0]);
            ::execv(argv[2], argv + 2);
            ::_exit(127);
        }
        children.push_back(pid);
        std::printf("pid %d\n", static_cast<int>(pid));
    }
    std::fflush(stdout);
    ::close(gate[0]);
    ::close(gate[1]);  // every child's read returns now
    for (std::size_t left = children.size(); left > 0; --left) {
        int status = 0;
        const pid_t pid = ::wait(&status);
        if (pid < 0) {
            return 4;
        }
        if (WIFEXITED(status)) {
            std::printf("exit %d %d\n", static_cast<int>(pid), WEXITSTATUS(status));
        } else {
            std::printf("signal %d %d\n", static_cast<int>(pid), WTERMSIG(status));
        }
        std::fflush(stdout);
    }
    return 0;
}
