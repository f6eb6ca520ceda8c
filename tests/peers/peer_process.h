#pragma once

// Starts a Node stand-in server from tests/peers/, waits for its "listening PORT" line and stops
// it at the end of the scope. The peer also ends by itself when its standard input closes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace norva::test {

class CPeerProcess
{
public:
    // script: a file name in tests/peers/; args: its arguments.
    explicit CPeerProcess(const std::string& script, std::vector<std::string> args = {})
    {
        int out[2];
        int in[2];
        if (pipe(out) != 0 || pipe(in) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        std::vector<std::string> argv{"node", std::string(NORVA_SOURCE_DIR) + "/tests/peers/" + script};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) {
            cargv.push_back(a.data());
        }
        cargv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "node", &actions, nullptr, cargv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(in[0]);
        m_outFd = out[0];
        m_inFd = in[1];
        fcntl(m_inFd, F_SETFD, FD_CLOEXEC);
        fcntl(m_outFd, F_SETFD, FD_CLOEXEC);
        const std::string line = readLine(std::chrono::seconds(20));
        if (line.rfind("listening ", 0) == 0) {
            m_nPort = std::stoi(line.substr(10));
        }
    }

    ~CPeerProcess() { stop(); }
    CPeerProcess(const CPeerProcess&) = delete;
    CPeerProcess& operator=(const CPeerProcess&) = delete;

    // The port the peer listens on, 0 when it did not start.
    int port() const { return m_nPort; }

    // Writes one line to the peer's standard input (its commands); false when it is gone.
    bool writeLine(const std::string& line)
    {
        const std::string text = line + "\n";
        size_t done = 0;
        while (m_inFd >= 0 && done < text.size()) {
            const ssize_t n = write(m_inFd, text.data() + done, text.size() - done);
            if (n <= 0) {
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return done == text.size();
    }

    // One further line the peer prints (its reports), "" on time-out or end.
    std::string readLine(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const size_t end = m_pending.find('\n');
            if (end != std::string::npos) {
                std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_outFd < 0) {
                return "";
            }
            pollfd p{m_outFd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return "";
            }
            char buffer[4096];
            const ssize_t n = read(m_outFd, buffer, sizeof(buffer));
            if (n <= 0) {
                return "";
            }
            m_pending.append(buffer, static_cast<size_t>(n));
        }
    }

    // The next line that starts with prefix (earlier lines are skipped), "" when none came in time.
    std::string waitLine(const std::string& prefix, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string line = readLine(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
            if (line.rfind(prefix, 0) == 0) {
                return line;
            }
            if (line.empty()) {
                return "";
            }
        }
        return "";
    }

    // Waits for a line that starts with prefix; true when it came.
    bool waitFor(const std::string& prefix, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return !waitLine(prefix, timeout).empty();
    }

    void stop()
    {
        if (m_inFd >= 0) {
            close(m_inFd);
            m_inFd = -1;
        }
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_outFd >= 0) {
            close(m_outFd);
            m_outFd = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_outFd = -1;
    int m_inFd = -1;
    int m_nPort = 0;
    std::string m_pending;
};

}  // namespace norva::test
