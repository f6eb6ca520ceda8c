#pragma once

// What the JSON API targets share: a loopback HTTP server in the fuzz process that answers each
// request with the next answer of the input, so the clients' own blocking request paths (the
// HTTP client, the result check, the reply parsers) read the fuzzer's bytes as a server's.
// An input's answers are records: kind (1 byte), length (2 bytes, little-endian), that many
// bytes. kind % 8 picks the status of a JSON body from kStatuses, 7 sends the bytes as the whole
// answer, head included. A request past the last answer finds its connection closed unanswered.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QtGlobal>

#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "fuzz/config_fuzz_support.h"

namespace fuzz {

constexpr int kStatuses[7] = {200, 200, 200, 400, 401, 404, 500};
constexpr int kRawAnswer = 0;  // the status of a record whose bytes are the whole answer

struct CAnswerRecord
{
    int status = kRawAnswer;
    std::string bytes;
};

// The records of [data + at, data + size).
inline std::vector<CAnswerRecord> recordsOf(const uint8_t* data, size_t size, size_t at)
{
    std::vector<CAnswerRecord> records;
    while (at + 3 <= size) {
        const int kind = data[at] % 8;
        const size_t length = data[at + 1] | (size_t(data[at + 2]) << 8);
        at += 3;
        const size_t take = length < size - at ? length : size - at;
        records.push_back({kind == 7 ? kRawAnswer : kStatuses[kind],
                           std::string(reinterpret_cast<const char*>(data + at), take)});
        at += take;
    }
    return records;
}

// The same as whole HTTP answers.
inline std::vector<std::string> answersOf(const uint8_t* data, size_t size, size_t at)
{
    std::vector<std::string> answers;
    for (CAnswerRecord& record : recordsOf(data, size, at)) {
        if (record.status == kRawAnswer) {
            answers.push_back(std::move(record.bytes));
            continue;
        }
        answers.push_back("HTTP/1.1 " + std::to_string(record.status) + (record.status == 200 ? " OK" : " Failed") +
                          "\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: " +
                          std::to_string(record.bytes.size()) + "\r\nConnection: close\r\n\r\n" + record.bytes);
    }
    return answers;
}

// One listening socket and one thread for the process; answers are set per input.
class CAnswerServer
{
public:
    static CAnswerServer& instance()
    {
        static CAnswerServer* s_server = new CAnswerServer();
        return *s_server;
    }

    int port() const { return m_port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    void setAnswers(std::vector<std::string> answers)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.assign(answers.begin(), answers.end());
    }
    // Drops what an input left unasked.
    void clear() { setAnswers({}); }

private:
    CAnswerServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listener, 64) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();  // the target cannot run without its server
        }
        m_port = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();
    }

    // Reads the request head and its Content-Length body, within a second.
    static bool readRequest(int fd)
    {
        std::string request;
        size_t needed = std::string::npos;
        char buffer[4096];
        while (request.size() < needed && request.size() < (1u << 20)) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 1000) <= 0) {
                return false;
            }
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                return false;
            }
            request.append(buffer, static_cast<size_t>(got));
            const size_t end = request.find("\r\n\r\n");
            if (needed == std::string::npos && end != std::string::npos) {
                size_t body = 0;
                for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
                    const size_t at = request.find(name);
                    if (at != std::string::npos && at < end) {
                        body = std::strtoul(request.c_str() + at + std::char_traits<char>::length(name), nullptr, 10);
                    }
                }
                needed = end + 4 + body;
            }
        }
        return true;
    }

    void serve()
    {
        for (;;) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                return;
            }
            std::string answer;
            bool answered = false;
            if (readRequest(fd)) {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_answers.empty()) {
                    answer = std::move(m_answers.front());
                    m_answers.pop_front();
                    answered = true;
                }
            }
            for (size_t sent = 0; answered && sent < answer.size();) {
                const ssize_t wrote = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0) {
                    break;
                }
                sent += static_cast<size_t>(wrote);
            }
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::deque<std::string> m_answers;
};

// Log lines are built at DEBUG, as they format the server's texts, and dropped.
class CDroppingWriter : public norva::logutils::norva_base_writer
{
public:
    int open() override { return 0; }
    void close() override {}
    void write(const std::shared_ptr<norva::logutils::LogLine>&) override {}
};

// Once per process: configuration home, message-type registry, the server, dropped log lines.
// True the first time: the caller adds its own once-only set-up.
inline bool setUpAnswerProcess()
{
    static bool s_done = false;
    if (s_done) {
        return false;
    }
    s_done = true;
    setUpConfigProcess();
    norva::pylon::utils::InitMessageTypeRegistry();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    norva::logutils::norva_logger::instance().initialize(std::make_shared<CDroppingWriter>(),
                                                         norva::logutils::LEVEL_DEBUG);
    CAnswerServer::instance();
    return true;
}

}  // namespace fuzz
