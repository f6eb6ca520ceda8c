#include "bench/ws_receive/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "websocket/ws_proto.h"

CLoopbackServer::CLoopbackServer(Mode mode, size_t count, size_t size) : m_mode(mode)
{
    if (mode == Mode::Blast) {
        std::string frame;
        frame.push_back(static_cast<char>(0x82));
        if (size <= 125) {
            frame.push_back(static_cast<char>(size));
        } else {
            frame.push_back(126);
            frame.push_back(static_cast<char>(size >> 8));
            frame.push_back(static_cast<char>(size & 0xff));
        }
        for (size_t i = 0; i < size; ++i) {
            frame.push_back(static_cast<char>('a' + i % 26));
        }
        m_frames.reserve(frame.size() * count);
        for (size_t i = 0; i < count; ++i) {
            m_frames += frame;
        }
    }
    listenLoopback();
}

CLoopbackServer::CLoopbackServer(const std::vector<std::string>& messages) : m_mode(Mode::Blast)
{
    size_t total = 0;
    for (const auto& message : messages) {
        total += message.size() + 4;
    }
    m_frames.reserve(total);
    for (const auto& message : messages) {
        m_frames.push_back(static_cast<char>(0x82));
        if (message.size() <= 125) {
            m_frames.push_back(static_cast<char>(message.size()));
        } else {
            m_frames.push_back(126);
            m_frames.push_back(static_cast<char>(message.size() >> 8));
            m_frames.push_back(static_cast<char>(message.size() & 0xff));
        }
        m_frames += message;
    }
    listenLoopback();
}

void CLoopbackServer::listenLoopback()
{
    m_listenFd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(m_listenFd, 8);
    socklen_t length = sizeof(address);
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_nPort = ntohs(address.sin_port);
    m_thread = std::thread(&CLoopbackServer::run, this);
}

CLoopbackServer::~CLoopbackServer()
{
    m_bStop = true;
    shutdown(m_listenFd, SHUT_RDWR);
    close(m_listenFd);
    m_thread.join();
}

void CLoopbackServer::run()
{
    while (!m_bStop) {
        pollfd p{m_listenFd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        const int fd = accept(m_listenFd, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        serve(fd);
        close(fd);
    }
}

bool CLoopbackServer::handshake(int fd)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return false;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    std::string key;
    for (const char* name : {"Sec-WebSocket-Key: ", "sec-websocket-key: "}) {
        const size_t at = request.find(name);
        if (at != std::string::npos) {
            key = request.substr(at + std::strlen(name), 24);
        }
    }
    const std::string answer =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
        "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
        norva::wsutils::WsAcceptValue(key) + "\r\n\r\n";
    return send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(answer.size());
}

void CLoopbackServer::serve(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    if (!handshake(fd)) {
        return;
    }
    if (m_mode == Mode::Blast) {
        blast(fd);
    } else {
        echo(fd);
    }
}

void CLoopbackServer::blast(int fd)
{
    size_t offset = 0;
    while (offset < m_frames.size() && !m_bStop) {
        const ssize_t n = send(fd, m_frames.data() + offset, m_frames.size() - offset, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        offset += static_cast<size_t>(n);
    }
    // Keep the link until the client has read everything and closes or says so.
    char buffer[256];
    recv(fd, buffer, sizeof(buffer), 0);
}

void CLoopbackServer::echo(int fd)
{
    std::string pending;
    char buffer[65536];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return;
        }
        pending.append(buffer, static_cast<size_t>(n));
        for (;;) {
            if (pending.size() < 2) {
                break;
            }
            const auto* b = reinterpret_cast<const unsigned char*>(pending.data());
            size_t length = b[1] & 0x7f;
            size_t header = 2;
            if (length == 126) {
                if (pending.size() < 4) {
                    break;
                }
                length = (size_t(b[2]) << 8) | b[3];
                header = 4;
            } else if (length == 127) {
                break;  // the benchmark sends small messages only
            }
            const bool masked = (b[1] & 0x80) != 0;
            const size_t keyLength = masked ? 4 : 0;
            if (pending.size() < header + keyLength + length) {
                break;
            }
            std::string payload = pending.substr(header + keyLength, length);
            for (size_t i = 0; masked && i < length; ++i) {
                payload[i] = static_cast<char>(payload[i] ^ b[header + (i & 3)]);
            }
            std::string frame;
            frame.push_back(static_cast<char>(0x82));
            if (length <= 125) {
                frame.push_back(static_cast<char>(length));
            } else {
                frame.push_back(126);
                frame.push_back(static_cast<char>(length >> 8));
                frame.push_back(static_cast<char>(length & 0xff));
            }
            frame += payload;
            send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
            pending.erase(0, header + keyLength + length);
        }
    }
}
