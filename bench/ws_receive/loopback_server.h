#pragma once

// A loopback WebSocket server for the benchmark: it answers the upgrade, then either sends
// pre-built binary frames as fast as the socket takes them, or echoes every client message.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class CLoopbackServer
{
public:
    enum class Mode
    {
        Blast,
        Echo
    };

    // Blast: count messages of size bytes on every accepted connection.
    CLoopbackServer(Mode mode, size_t count, size_t size);
    // Blast: these binary messages (each at most 65,535 bytes) on every accepted connection.
    explicit CLoopbackServer(const std::vector<std::string>& messages);
    ~CLoopbackServer();

    int port() const { return m_nPort; }

private:
    void listenLoopback();
    void run();
    void serve(int fd);
    bool handshake(int fd);
    void blast(int fd);
    void echo(int fd);

    Mode m_mode;
    std::string m_frames;
    int m_listenFd = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
