#pragma once

// Starting helper programs from the platform tests: argv with extra environment entries, the
// child's standard output on a pipe, and waiting for a line it prints.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace platform_test {

struct Child
{
    pid_t pid = -1;
    int outFd = -1;
};

inline Child startChild(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    Child child;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return child;
    }
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& extra : extraEnv) {
            const size_t eq = extra.find('=');
            replaced = replaced || entry.compare(0, eq + 1, extra, 0, eq + 1) == 0;
        }
        if (!replaced) {
            envStore.push_back(entry);
        }
    }
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argStore(args);
    std::vector<char*> argv;
    for (auto& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        child.pid = -1;
        return child;
    }
    child.outFd = out[0];
    return child;
}

// Reads the child's output until a whole line is there; empty on time-out or end of output.
inline std::string readLine(const Child& child, int timeoutMs)
{
    std::string seen;
    pollfd pfd{child.outFd, POLLIN, 0};
    while (seen.find('\n') == std::string::npos && ::poll(&pfd, 1, timeoutMs) > 0) {
        char c = 0;
        if (::read(child.outFd, &c, 1) != 1) {
            return std::string();
        }
        seen.push_back(c);
    }
    return seen.find('\n') == std::string::npos ? std::string() : seen.substr(0, seen.size() - 1);
}

// Waits for the child to end; returns its wait status.
inline int waitChild(Child& child)
{
    int status = -1;
    if (child.pid > 0) {
        ::waitpid(child.pid, &status, 0);
        child.pid = -1;
    }
    if (child.outFd >= 0) {
        ::close(child.outFd);
        child.outFd = -1;
    }
    return status;
}

inline void stopChild(Child& child)
{
    if (child.pid > 0) {
        ::kill(child.pid, SIGTERM);
    }
    waitChild(child);
}

// Stops the child when the scope ends, also when an assertion leaves the test early: a child left
// running holds the test's output open and the test never ends.
struct ChildGuard
{
    explicit ChildGuard(Child& child) : m_child(child) {}
    ~ChildGuard() { stopChild(m_child); }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    Child& m_child;
};

}  // namespace platform_test
