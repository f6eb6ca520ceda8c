#pragma once

// The engine behind sio::client. The network thread runs the state machine (attempts, the
// Engine.IO handshake, pings, reassembly, reconnection); m_mutex guards what other threads touch
// (listeners, namespaces and their queues, the current link) and is never held while a listener
// runs or a link is destroyed.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "network/ev_loop/ev_loop.h"
#include "websocket/sio/sio_client.h"
#include "websocket/sio/sio_packet.h"
#include "websocket/sio/sio_timer.h"
#include "websocket/sio/sio_url.h"
#include "websocket/ws_client.h"

namespace sio {

class client_impl : public std::enable_shared_from_this<client_impl>
{
public:
    explicit client_impl(const client_options& options);
    ~client_impl();

    // Owner thread, after construction / before destruction.
    bool start();
    void shutdown();

    // Any thread.
    void connect(const std::string& url, const std::map<std::string, std::string>& query,
                 const std::map<std::string, std::string>& headers);
    void close();
    socket::ptr socketOf(const std::string& nsp);
    bool opened() const;
    void emit(const std::string& nsp, const std::string& event, const message::ptr& msg);
    bool inNetworkThread() const { return m_loop.IsInLoopThread(); }

    struct listeners
    {
        client::socket_listener m_onSocketOpen;
        client::socket_listener m_onSocketClose;
        client::con_listener m_onReconnecting;
        client::reconnect_listener m_onReconnect;
        client::close_listener m_onClose;
        client::con_listener m_onFail;
        client::socket_error_listener m_onSocketError;
    };
    template <class F>
    void setListener(F listeners::*member, F fn)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listeners.*member = std::move(fn);
    }

private:
    enum class state
    {
        idle,        // never connected, or closed
        connecting,  // an attempt is under way, the engine not yet open
        open,
        waiting,  // a reconnection is scheduled
        closing,  // a requested close waits out its grace time
    };
    struct outgoing
    {
        std::string m_text;
        wire::attachment_list m_binaries;
    };
    struct nsp_entry
    {
        socket::ptr m_socket;
        bool m_bJoined = false;  // CONNECT sent on the current link
        bool m_bAcked = false;
        std::deque<outgoing> m_queue;
        uint64_t m_nQueuedBytes = 0;
    };
    using link_ptr = std::shared_ptr<norva::wsutils::CWsClient>;

    // Network thread.
    void connectInLoop(const std::string& url, const std::map<std::string, std::string>& query,
                       const std::map<std::string, std::string>& headers);
    void startAttempt();
    void onText(std::string&& text);
    void onBinary(std::string&& bytes);
    void onEngineOpen(const std::string& payload);
    void onPacket(const char* text, size_t length);
    void handlePacket(const wire::packet& p, const wire::attachment_list& attachments);
    void onDeadCheck();
    void onNamespaceTimeout(const std::string& nsp);
    // A joined namespace that will not open: refused by the server or not acknowledged in time.
    void failNamespace(const std::string& nsp, bool refused, const std::string& message);
    // The current link ends for a reason other than a requested close.
    void endLink(const char* why);
    void scheduleReconnect();
    void closeInLoop();
    void finishClose();
    void cancelTimers();
    link_ptr takeLink();  // under m_mutex
    void bury(link_ptr link);
    void resetLinkState();  // under m_mutex
    void armNamespaceTimer(const std::string& nsp);

    // Under m_mutex: writes one packet and its attachments together.
    bool sendLocked(const std::string& text, const wire::attachment_list& binaries);
    void flushLocked(nsp_entry& entry);

    // Network thread: calls a listener outside the lock, unless the client is going away.
    template <class F, class... A>
    void fire(F listeners::*member, A&&... args);

    const client_options m_options;
    norva::event_wrap::CEvLoop m_loop{"sio loop"};

    mutable std::mutex m_mutex;
    listeners m_listeners;
    std::map<std::string, nsp_entry> m_namespaces;  // sorted: CONNECTs go out in name order
    link_ptr m_link;
    bool m_bEngineOpen = false;
    bool m_bShutdown = false;

    // Network thread only.
    state m_state = state::idle;
    uint64_t m_nGeneration = 0;  // of the current link; callbacks of older links are ignored
    unsigned m_nAttempts = 0;    // since the last good open
    wire::endpoint m_endpoint;
    std::map<std::string, std::string> m_query;
    std::map<std::string, std::string> m_headers;
    bool m_bUpgraded = false;
    bool m_bRemoteNormalClose = false;
    int m_nDeadAfterMs = 0;
    int64_t m_nLastFrameMs = 0;
    std::optional<wire::packet> m_pending;  // a binary packet awaiting its attachments
    wire::attachment_list m_pendingBinaries;
    uint64_t m_nPendingBytes = 0;
    std::set<std::string> m_reportedOpen;  // namespaces whose open was reported and not yet closed
    std::vector<link_ptr> m_graveyard;     // ended links, destroyed outside their callbacks
    std::unique_ptr<detail::CLoopTimer> m_backoffTimer;
    std::unique_ptr<detail::CLoopTimer> m_openTimer;
    std::unique_ptr<detail::CLoopTimer> m_deadTimer;
    std::unique_ptr<detail::CLoopTimer> m_graceTimer;
    std::map<std::string, std::unique_ptr<detail::CLoopTimer>> m_namespaceTimers;
};

}  // namespace sio
