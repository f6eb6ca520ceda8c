/*
 * Wires four callbacks of a WebSocket client to counters and lists that a test can poll while the
 * client runs. The constructor installs the callbacks, and start() then sets the address and
 * begins to connect. Callbacks that append to a list hold one mutex; the accessors take the same
 * mutex and return copies, so a test can inspect a result while more data arrives.
 */
#pragma once

// An owner of a WebSocket client for the tests, recording what reaches it.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "network/ev_loop/ev_loop.h"
#include "websocket/ws_client.h"

namespace norva::test {

// An owner of a WebSocket client that records what reaches it.
class CWsOwner
{
public:
    explicit CWsOwner(norva::event_wrap::CEvLoop* loop) : m_client(std::make_shared<norva::wsutils::CWsClient>(loop))
    {
        m_client->m_connectedCallback = [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back("connected");
            ++m_nConnected;
        };
        m_client->m_disconnectCallback = [this] { ++m_nDisconnected; };
        m_client->m_linkDroppedCallback = [this](const std::string& reason) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_dropReasons.push_back(reason);
        };
        m_client->m_recvCallback = [this](std::string&& message, norva::EN_OP_CODE opcode) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The text goes into both lists: "hi" is kept as "message hi" here, in order with
            // "connected", and as plain "hi" in m_messages.
            m_events.push_back("message " + message);
            m_messages.push_back(message);
            m_opcodes.push_back(opcode);
        };
    }
    // m_client is declared first, so it would be destroyed last, after the mutex and lists its
    // callbacks use; this drops the owner's reference while they still exist.
    ~CWsOwner() { m_client.reset(); }

    void start(const std::string& addr, int port, int reconnectSeconds = 1)
    {
        m_client->Init(addr, port, {}, reconnectSeconds);
        m_client->tcpClient()->doConnect();
    }
    std::vector<std::string> messages()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }
    std::vector<std::string> events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    size_t messageCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages.size();
    }
    std::vector<std::string> dropReasons()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_dropReasons;
    }

    std::shared_ptr<norva::wsutils::CWsClient> m_client;
    std::atomic<int> m_nConnected{0};
    std::atomic<int> m_nDisconnected{0};
    std::mutex m_mutex;
    std::vector<std::string> m_messages;
    // Entry i belongs to m_messages[i]. No accessor locks this list, so a reader has to hold
    // m_mutex.
    std::vector<int> m_opcodes;
    std::vector<std::string> m_events;
    std::vector<std::string> m_dropReasons;
};

}  // namespace norva::test
