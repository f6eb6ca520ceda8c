#pragma once

// The socket.io client of the trade gateway: Socket.IO protocol 5 over Engine.IO 4, WebSocket
// transport only, on the terminal's own WebSocket client. Each client owns a one-thread event
// loop (its "network thread"); every listener runs there. connect, close, socket and emit work
// from any thread. Locks: the client's state lock, then a socket's listener lock; no listener
// runs under either.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "network/net/tls_context.h"
#include "websocket/sio/sio_message.h"

namespace sio {

class client_impl;

struct client_options
{
    // Reconnection: min(delay × factor^k, max) ms, k = attempts since the last good open.
    int reconnect_delay_ms = 5000;
    int reconnect_delay_max_ms = 25000;
    double reconnect_factor = 1.5;
    // A namespace still unacknowledged this long after its CONNECT is closed.
    int namespace_timeout_ms = 20000;
    // After a requested close, namespace-closed and close(0) follow this much later.
    int close_grace_ms = 3000;
    // An attempt that has not opened the engine by then has failed (a silent server or resolver).
    int open_timeout_ms = 20000;
    // A longer WebSocket message, or binary event, drops the link.
    uint64_t max_message_bytes = 64ull * 1024 * 1024;
    // A plain ws/http URL is refused unless the host is loopback or this is set.
    bool allow_plain_remote = false;
    norva::event_wrap::CTlsOptions tls;
};

class socket
{
public:
    using ptr = std::shared_ptr<socket>;
    // Network thread. The event's name, its argument (several arguments as one array), whether
    // the server asked for an acknowledgement, and a list the listener may fill (it is not sent:
    // the acknowledgement is always empty).
    using event_listener = std::function<void(const std::string& name, const message::ptr& msg,
                                              bool needAck, message::list& ackList)>;

    socket(std::weak_ptr<client_impl> owner, std::string nsp);

    // Any thread.
    void on(const std::string& event, event_listener listener);
    void off(const std::string& event);
    void off_all();
    // Any thread. Sent at once when the namespace is joined, else queued until it is; the queue is
    // dropped when the link drops or closes. No acknowledgement is asked for.
    void emit(const std::string& event, const message::ptr& msg = nullptr);
    const std::string& get_namespace() const { return m_nsp; }

    // Network thread: hands an event to its listener.
    void dispatch(const std::string& name, const message::ptr& msg, bool needAck);

private:
    std::weak_ptr<client_impl> m_owner;
    const std::string m_nsp;
    std::mutex m_mutex;  // guards m_listeners
    std::map<std::string, event_listener> m_listeners;
};

class client
{
public:
    enum close_reason
    {
        close_reason_normal = 0,
        close_reason_drop = 1,
    };
    using con_listener = std::function<void()>;
    using socket_listener = std::function<void(const std::string& nsp)>;
    using reconnect_listener = std::function<void(unsigned made, unsigned delayMs)>;
    using close_listener = std::function<void(close_reason reason)>;
    // A namespace that will not open: refused (connect_error, with the server's message) or not
    // acknowledged within namespace_timeout_ms.
    using socket_error_listener = std::function<void(const std::string& nsp, bool refused, const std::string& message)>;

    explicit client(const client_options& options = client_options());
    // Not from a listener. Closes the link, stops the network thread; calls no listener.
    ~client();
    client(const client&) = delete;
    client& operator=(const client&) = delete;

    // Any thread. Ignored while connecting or open; during a reconnection wait it connects at once
    // with the new arguments, which also serve the later automatic reconnections.
    void connect(const std::string& url, const std::map<std::string, std::string>& query,
                 const std::map<std::string, std::string>& headers);
    // Any thread. Leaves every joined namespace, closes with 1000 "End by user" and stops
    // reconnecting; namespace-closed for each and close(normal) follow after the grace time.
    void close();
    // Any thread. The socket of a namespace ("" is "/"), made on first use; the namespace is joined
    // on every open from then on.
    sio::socket::ptr socket(const std::string& nsp = "");
    // Any thread. Whether the engine is open.
    bool opened() const;

    // Any thread; each listener runs on the network thread.
    void set_socket_open_listener(socket_listener listener);
    void set_socket_close_listener(socket_listener listener);
    // An automatic reconnection attempt starts.
    void set_reconnecting_listener(con_listener listener);
    // An attempt is scheduled: attempts made since the last good open, and the delay.
    void set_reconnect_listener(reconnect_listener listener);
    // The client closed for good (requested, or the server closed with 1000).
    void set_close_listener(close_listener listener);
    // An attempt failed before the engine opened.
    void set_fail_listener(con_listener listener);
    // A joined namespace failed to open; the namespace-closed listener follows.
    void set_socket_error_listener(socket_error_listener listener);

private:
    std::shared_ptr<client_impl> m_impl;
};

}  // namespace sio
