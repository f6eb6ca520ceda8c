/*
 * Runs a Socket.IO client over a WebSocket link that it rebuilds with a growing delay after a
 * loss. The public client and socket objects forward to client_impl, whose state moves between
 * idle, connecting, open, waiting and closing on one network thread. An attempt goes from
 * startAttempt through the upgrade to the engine's open frame, then each namespace is joined, and
 * its acknowledgement releases the emits queued for it. Incoming frames pass through onText or
 * onBinary to handlePacket and on to a socket's listener. The link, the namespace table and the
 * listeners are shared with calling threads under m_mutex, which is released before a listener is
 * called.
 */
#include "websocket/sio/sio_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "common/log/norva_log.h"
#include "websocket/sio/sio_client_impl.h"

namespace sio {

namespace {

using norva::EN_OP_CODE;

// A steady clock, so a change of the system time cannot make a live link look dead.
int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Names the upgrade request owns; a caller's header of the same name would break it.
bool isUpgradeHeader(const std::string& name)
{
    static const char* const kOwn[] = {"host", "upgrade", "connection", "sec-websocket-key",
                                       "sec-websocket-version", "sec-websocket-extensions"};
    // The name is lowered before comparing, because header names ignore case; the list above must
    // therefore stay in lower case.
    std::string lower;
    for (char c : name) {
        // The cast to unsigned char is needed: tolower is undefined for negative values, which a
        // plain char above 127 may be.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const char* own : kOwn) {
        if (lower == own) {
            return true;
        }
    }
    return false;
}

// A line break or zero byte would end the header line early, so it is refused in names and values.
// A name may also hold no colon, space or control character and may not be empty: "X Id" is
// refused as a name but accepted as a value.
bool isHeaderText(const std::string& text, bool name)
{
    for (unsigned char c : text) {
        if (c == '\r' || c == '\n' || c == 0 || (name && (c == ':' || c <= ' '))) {
            return false;
        }
    }
    return !name || !text.empty();
}

// Keeps a listener's exception from unwinding into the network loop: it is logged and the caller
// carries on.
template <class Fn, class... A>
void callGuarded(const char* what, Fn& fn, A&&... args)
{
    try {
        fn(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        NLOG_ERR << " listener " << what << " threw: " << e.what();
    } catch (...) {
        NLOG_ERR << " listener " << what << " threw";
    }
}

}  // namespace

// ---- socket ----

socket::socket(std::weak_ptr<client_impl> owner, std::string nsp) : m_owner(std::move(owner)), m_nsp(std::move(nsp))
{
}

void socket::on(const std::string& event, event_listener listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An event has one listener per socket; registering again replaces it.
    m_listeners[event] = std::move(listener);
}

void socket::off(const std::string& event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.erase(event);
}

void socket::off_all()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.clear();
}

void socket::emit(const std::string& event, const message::ptr& msg)
{
    // The socket does not keep its client alive. A socket held after the client is gone drops its
    // emits without a word, and the lock keeps the engine in place for the length of the call.
    if (auto owner = m_owner.lock()) {
        owner->emit(m_nsp, event, msg);
    }
}

// Called on the network thread by handlePacket. The listener is copied under the lock and called
// without it, so it may itself call on, off or emit on this socket.
void socket::dispatch(const std::string& name, const message::ptr& msg, bool needAck)
{
    event_listener listener;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_listeners.find(name);
        if (it == m_listeners.end()) {
            NLOG_DEBUG << " no listener for " << name << " on " << m_nsp;
            return;
        }
        listener = it->second;
    }
    // What the listener puts in this list is not sent; handlePacket answers with an empty
    // acknowledgement.
    message::list ackList;
    callGuarded("event", listener, name, msg, needAck, ackList);
}

// ---- client ----

client::client(const client_options& options) : m_impl(std::make_shared<client_impl>(options))
{
    m_impl->start();
}

// Waits for the network thread to finish, so the client must be destroyed on another thread than
// the one its listeners run on.
client::~client()
{
    if (m_impl->inNetworkThread()) {
        // Joining the network thread from itself cannot end.
        NLOG_ERR << " sio::client destroyed from its own listener";
        std::abort();
    }
    m_impl->shutdown();
}

// Returns before anything is tried. The outcome, including a refused URL, arrives through the
// listeners.
void client::connect(const std::string& url, const std::map<std::string, std::string>& query,
                     const std::map<std::string, std::string>& headers)
{
    m_impl->connect(url, query, headers);
}

void client::close()
{
    m_impl->close();
}

sio::socket::ptr client::socket(const std::string& nsp)
{
    return m_impl->socketOf(nsp);
}

bool client::opened() const
{
    return m_impl->opened();
}

void client::set_socket_open_listener(socket_listener listener)
{
    // The member pointer names the slot to fill; fire uses the same kind of pointer to pick the
    // listener to call.
    m_impl->setListener(&client_impl::listeners::m_onSocketOpen, std::move(listener));
}

void client::set_socket_close_listener(socket_listener listener)
{
    m_impl->setListener(&client_impl::listeners::m_onSocketClose, std::move(listener));
}

void client::set_reconnecting_listener(con_listener listener)
{
    m_impl->setListener(&client_impl::listeners::m_onReconnecting, std::move(listener));
}

void client::set_reconnect_listener(reconnect_listener listener)
{
    m_impl->setListener(&client_impl::listeners::m_onReconnect, std::move(listener));
}

void client::set_close_listener(close_listener listener)
{
    m_impl->setListener(&client_impl::listeners::m_onClose, std::move(listener));
}

void client::set_fail_listener(con_listener listener)
{
    m_impl->setListener(&client_impl::listeners::m_onFail, std::move(listener));
}

void client::set_socket_error_listener(socket_error_listener listener)
{
    m_impl->setListener(&client_impl::listeners::m_onSocketError, std::move(listener));
}

// ---- engine ----

client_impl::client_impl(const client_options& options) : m_options(options) {}

client_impl::~client_impl() = default;

bool client_impl::start()
{
    if (m_loop.Initialize(1) != 0 || m_loop.Start() != 0) {
        NLOG_ERR << " sio network thread did not start";
        return false;
    }
    // The timers are made on the network thread, and the synchronous call has them in place before
    // start returns, so work posted by connect can rely on them.
    m_loop.RunInLoopSync([this] {
        event_base* base = m_loop.GetWorkLoop();
        m_backoffTimer = std::make_unique<detail::CLoopTimer>(base, [this] {
            // The state is checked again because a timer that has already come due may find the
            // client closed or connecting.
            if (m_state != state::waiting) {
                return;
            }
            fire(&listeners::m_onReconnecting);
            startAttempt();
        });
        // One time-out covers the connection, the upgrade and the engine's open frame together;
        // m_bUpgraded only chooses the reason that is logged.
        m_openTimer = std::make_unique<detail::CLoopTimer>(base, [this] {
            if (m_state == state::connecting) {
                endLink(m_bUpgraded ? "no engine open in time" : "no upgrade in time");
            }
        });
        m_deadTimer = std::make_unique<detail::CLoopTimer>(base, [this] { onDeadCheck(); });
        m_graceTimer = std::make_unique<detail::CLoopTimer>(base, [this] { finishClose(); });
    });
    return true;
}

// Tears everything down on the network thread first and releases the loop afterwards, since the
// timers belong to that loop. m_bShutdown is set under the mutex, after which emit and fire return
// early and no listener is called.
void client_impl::shutdown()
{
    m_loop.RunInLoopSync([this] {
        link_ptr link;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bShutdown = true;
            if (m_link && m_bEngineOpen) {
                for (const auto& [nsp, entry] : m_namespaces) {
                    // A disconnect is sent only for namespaces the server has acknowledged.
                    if (entry.m_bAcked) {
                        m_link->Send(wire::EncodeDisconnect(nsp), norva::OP_TEXT);
                    }
                }
            }
            link = takeLink();
            resetLinkState();
        }
        // Raising the generation makes the callbacks of the old link return at once, so tearing it
        // down cannot start a reconnect.
        ++m_nGeneration;
        m_state = state::idle;
        cancelTimers();
        m_backoffTimer.reset();
        m_openTimer.reset();
        m_deadTimer.reset();
        m_graceTimer.reset();
        // The link can be destroyed directly here rather than through bury, as this runs as a task
        // of its own and not inside a link callback.
        link.reset();
        m_graveyard.clear();
    });
    m_loop.Release();
}

void client_impl::connect(const std::string& url, const std::map<std::string, std::string>& query,
                          const std::map<std::string, std::string>& headers)
{
    std::weak_ptr<client_impl> weak = weak_from_this();
    // The arguments are copied because the caller's references may be gone when the task runs. The
    // weak pointer keeps a waiting task from holding the engine alive.
    m_loop.RunInLoop([weak, url, query, headers] {
        if (auto self = weak.lock()) {
            self->connectInLoop(url, query, headers);
        }
    });
}

void client_impl::close()
{
    std::weak_ptr<client_impl> weak = weak_from_this();
    m_loop.RunInLoop([weak] {
        if (auto self = weak.lock()) {
            self->closeInLoop();
        }
    });
}

// True from the engine's open frame on. A namespace may still be unacknowledged then, in which
// case its emits are queued.
bool client_impl::opened() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bEngineOpen;
}

// Returns the same socket for a namespace until its entry is erased by a disconnect, refusal or
// time-out; asking after that creates a new one. Without an open engine the entry just waits, and
// onEngineOpen joins it.
socket::ptr client_impl::socketOf(const std::string& name)
{
    const std::string nsp = wire::NormalizeNamespace(name);
    std::lock_guard<std::mutex> lock(m_mutex);
    nsp_entry& entry = m_namespaces[nsp];
    if (!entry.m_socket) {
        entry.m_socket = std::make_shared<socket>(weak_from_this(), nsp);
        if (m_link && m_bEngineOpen && !m_bShutdown) {
            // Joined at once on an open engine; the time-out is armed on the network thread.
            entry.m_bJoined = sendLocked(wire::EncodeConnect(nsp), {});
            std::weak_ptr<client_impl> weak = weak_from_this();
            m_loop.RunInLoop([weak, nsp] {
                auto self = weak.lock();
                // The link may have gone between posting this and running it; the next
                // onEngineOpen then arms the timer itself.
                if (self && self->m_state == state::open) {
                    self->armNamespaceTimer(nsp);
                }
            });
        }
    }
    return entry.m_socket;
}

// Runs on the caller's thread. The event is written at once when its namespace is acknowledged,
// queued while it is not, and dropped after shutdown or when the namespace has been closed.
void client_impl::emit(const std::string& nsp, const std::string& event, const message::ptr& msg)
{
    outgoing out;
    // Encoding is done before the lock is taken, so a large message does not hold up the network
    // thread.
    out.m_text = wire::EncodeEvent(nsp, event, msg, out.m_binaries);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bShutdown) {
        return;
    }
    const auto it = m_namespaces.find(nsp);
    if (it == m_namespaces.end()) {
        NLOG_WARN << " emit on a closed namespace " << nsp << " event " << event;
        return;
    }
    nsp_entry& entry = it->second;
    // handlePacket sets m_bAcked and empties the queue under this same mutex, so an emit that gets
    // here cannot overtake those queued before it.
    if (entry.m_bAcked && m_link && m_bEngineOpen) {
        if (!sendLocked(out.m_text, out.m_binaries)) {
            NLOG_WARN << " emit not written on " << nsp << " event " << event;
        }
        return;
    }
    // Text and attachments both count towards the limit; a null attachment counts as 0.
    uint64_t bytes = out.m_text.size();
    for (const auto& binary : out.m_binaries) {
        bytes += binary ? binary->size() : 0;
    }
    // The new event is the one dropped, the older ones stay. With a limit of 1000 bytes and 900
    // queued, an event of 200 is refused and one of 100 still fits.
    if (entry.m_nQueuedBytes + bytes > m_options.max_message_bytes) {
        NLOG_WARN << " emit queue of " << nsp << " is full, event " << event << " dropped";
        return;
    }
    entry.m_nQueuedBytes += bytes;
    entry.m_queue.push_back(std::move(out));
}

// The caller must hold m_mutex. It keeps the text frame and its binary frames together; another
// emit in between would have its frames taken for these attachments. False may mean that part of
// the message was already written.
bool client_impl::sendLocked(const std::string& text, const wire::attachment_list& binaries)
{
    if (!m_link || m_link->Send(text, norva::OP_TEXT) != 0) {
        return false;
    }
    for (const auto& binary : binaries) {
        // A null attachment is sent as an empty frame, because the receiver counts frames and
        // would otherwise wait for one more.
        static const std::string kEmpty;
        if (m_link->Send(binary ? *binary : kEmpty, norva::OP_BINARY) != 0) {
            return false;
        }
    }
    return true;
}

// Writes queued emits in the order they were made, with m_mutex held. A failed write is logged and
// its event dropped, so the loop ends even on a broken link.
void client_impl::flushLocked(nsp_entry& entry)
{
    while (!entry.m_queue.empty()) {
        const outgoing& out = entry.m_queue.front();
        if (!sendLocked(out.m_text, out.m_binaries)) {
            NLOG_WARN << " queued emit not written, length " << out.m_text.size();
        }
        entry.m_queue.pop_front();
    }
    entry.m_nQueuedBytes = 0;
}

// Copies the listener under the mutex and calls it after release, so that it may call back into
// the client. Holding the mutex here would deadlock on the first emit from a listener.
template <class F, class... A>
void client_impl::fire(F listeners::*member, A&&... args)
{
    F fn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bShutdown) {
            return;
        }
        fn = m_listeners.*member;
    }
    if (fn) {
        callGuarded("client", fn, std::forward<A>(args)...);
    }
}

void client_impl::connectInLoop(const std::string& url, const std::map<std::string, std::string>& query,
                                const std::map<std::string, std::string>& headers)
{
    if (m_state == state::connecting || m_state == state::open) {
        NLOG_INFO << " connect ignored: already connecting or open";
        return;
    }
    if (m_state == state::closing) {
        // A new connect does not wait out the grace time: the old close is finished and reported
        // first, then the attempt starts from idle.
        finishClose();
    }
    wire::endpoint endpoint;
    std::string error;
    bool ok = wire::ParseUrl(url, endpoint, error);
    // Without TLS only a loopback host is accepted, unless the options allow plain remote links.
    if (ok && !endpoint.tls && !m_options.allow_plain_remote && !wire::IsLoopbackHost(endpoint.host)) {
        ok = false;
        error = "plain link to a host that is not loopback";
    }
    if (!ok) {
        NLOG_ERR << " socket.io URL refused: " << error;
        const bool wasWaiting = m_state == state::waiting;
        // A refused URL also ends a pending back-off, so the previous endpoint is not tried again.
        m_backoffTimer->cancel();
        m_state = state::idle;
        if (!wasWaiting) {
            fire(&listeners::m_onFail);
        }
        return;
    }
    // Headers are replaced as a whole and kept, as later reconnects send them again. A bad one is
    // left out and the attempt goes on without it.
    m_headers.clear();
    for (const auto& [name, value] : headers) {
        if (!isHeaderText(name, true) || !isHeaderText(value, false)) {
            NLOG_WARN << " header with a bad name or value left out, name length " << name.size();
        } else if (isUpgradeHeader(name)) {
            NLOG_WARN << " header " << name << " belongs to the upgrade request; left out";
        } else {
            m_headers[name] = value;
        }
    }
    m_endpoint = endpoint;
    m_query = query;
    // A connect during the back-off starts at once but keeps the attempt count, so a further
    // failure waits longer still. From idle the count begins at 0.
    if (m_state == state::waiting) {
        m_backoffTimer->cancel();
    } else {
        m_nAttempts = 0;
    }
    startAttempt();
}

// Used by connect and by the back-off timer alike. Each attempt gets a new link and a new
// generation, and nothing of a half-received packet is carried over.
void client_impl::startAttempt()
{
    ++m_nAttempts;
    const uint64_t generation = ++m_nGeneration;
    m_state = state::connecting;
    m_bUpgraded = false;
    m_bRemoteNormalClose = false;
    m_pending.reset();
    m_pendingBinaries.clear();
    m_nPendingBytes = 0;

    auto link = std::make_shared<norva::wsutils::CWsClient>(&m_loop);
    link->SetTlsOptions(m_options.tls);
    link->SetMaxFrameLength(m_options.max_message_bytes);
    link->SetRequestTarget(wire::BuildTarget(m_endpoint.path, m_query, static_cast<int64_t>(std::time(nullptr))));
    std::weak_ptr<client_impl> weak = weak_from_this();
    // Gives the engine only while this attempt is the current one; after a close, a loss or a
    // newer attempt the callbacks get null and do nothing. The weak pointer avoids a cycle, since
    // the engine owns the link that owns these callbacks.
    auto current = [weak, generation]() -> std::shared_ptr<client_impl> {
        auto self = weak.lock();
        return self && self->m_nGeneration == generation ? self : nullptr;
    };
    link->m_connectedCallback = [current] {
        if (auto self = current()) {
            // The upgrade alone does not open the client: the state stays connecting until the
            // engine's open frame arrives.
            self->m_bUpgraded = true;
            NLOG_INFO << " socket.io upgrade accepted by " << self->m_endpoint.host;
        }
    };
    link->m_disconnectCallback = [current] {
        if (auto self = current()) {
            if (self->m_bUpgraded) {
                self->endLink("link lost");
                return;
            }
            const int code = self->m_link ? self->m_link->tcpClient()->errcode() : 0;
            NLOG_ERR << " socket.io attempt failed before the upgrade"
                     << (code == norva::event_wrap::kHostNotFound ? ": host not found" : "") << ", code " << code;
            self->endLink("attempt failed");
        }
    };
    link->m_recvCallback = [current](std::string&& data, EN_OP_CODE opcode) {
        if (auto self = current()) {
            // Any frame counts as a sign of life, and it is noted before the frame is handled.
            self->m_nLastFrameMs = steadyMs();
            if (opcode == norva::OP_TEXT) {
                self->onText(std::move(data));
            } else {
                self->onBinary(std::move(data));
            }
        }
    };
    link->m_closeCallback = [current](uint16_t status) {
        if (auto self = current()) {
            NLOG_INFO << " socket.io server closed the link with " << status;
            // Only remembered here; endLink uses it to choose between going idle and reconnecting.
            self->m_bRemoteNormalClose = status == 1000;
        }
    };
    // A message the cap allows must fit in the output too.
    link->SetMaxOutputBytes(std::max<uint64_t>(norva::wsutils::CWsClient::kDefaultMaxOutputBytes,
                                               m_options.max_message_bytes + 1024 * 1024));
    // No reconnect timer of its own: every loss comes back here and the back-off decides.
    link->Init((m_endpoint.tls ? "wss://" : "ws://") + m_endpoint.host, m_endpoint.port, m_headers, 0);
    // The links are swapped under the mutex because other threads send through m_link, and the old
    // one is buried after release.
    link_ptr old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = takeLink();
        m_link = link;
    }
    bury(std::move(old));
    NLOG_INFO << " socket.io attempt " << m_nAttempts << " to " << m_endpoint.host << ":" << m_endpoint.port
              << m_endpoint.path << (m_endpoint.tls ? " tls" : " plain");
    // Started before doConnect, so that if the attempt fails at once, endLink finds the timer
    // running and cancels it.
    m_openTimer->start(m_options.open_timeout_ms);
    const int code = link->tcpClient()->doConnect();
    // doConnect may already have reported the failure through the callback. The generation has
    // then moved on, and a second endLink could hit an attempt started since.
    if (code != 0 && m_nGeneration == generation) {
        NLOG_ERR << " socket.io attempt failed at once, code " << code;
        endLink("attempt failed");
    }
}

void client_impl::onText(std::string&& text)
{
    // A text frame among awaited attachments means the rest will not come. The unfinished packet
    // is dropped, but this text is still handled below.
    if (m_pending) {
        NLOG_ERR << " malformed packet type " << static_cast<int>(m_pending->type) << " length "
                 << m_nPendingBytes << ": text while an attachment is awaited";
        m_pending.reset();
        m_pendingBinaries.clear();
        m_nPendingBytes = 0;
    }
    if (m_state == state::connecting) {
        // The first frame must be the engine's open packet, type '0'; its JSON follows the type
        // byte.
        if (!text.empty() && text[0] == '0') {
            onEngineOpen(text.substr(1));
        } else {
            NLOG_ERR << " handshake error: first frame is not an open, length " << text.size();
            endLink("handshake error");
        }
        return;
    }
    if (m_state != state::open) {
        return;
    }
    // An empty frame gets type 0 and ends up in the default branch, so text[0] is not read from an
    // empty string.
    const char type = text.empty() ? '\0' : text[0];
    switch (type) {
        case '1':
            NLOG_INFO << " socket.io server sent close";
            endLink("close packet");
            return;
        // The ping is answered under the mutex, as another thread may be sending on the link.
        case '2': {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_link) {
                m_link->Send("3", norva::OP_TEXT);
            }
            return;
        }
        // Nothing to do: the receive callback has already counted the frame as a sign of life.
        case '3':
        case '6':
            return;
        case '4':
            onPacket(text.data() + 1, text.size() - 1);
            return;
        default:
            NLOG_ERR << " malformed engine packet, type byte " << static_cast<int>(static_cast<unsigned char>(type))
                     << " length " << text.size();
            return;
    }
}

// Collects attachments until the number announced by the text packet is reached, then handles the
// packet as one.
void client_impl::onBinary(std::string&& bytes)
{
    if (m_state != state::open || !m_pending) {
        NLOG_ERR << " malformed input: binary frame with no attachment awaited, length " << bytes.size();
        return;
    }
    // onPacket started this count at the length of the text, so the limit covers the whole
    // message. Going over it ends the link, which leads to a reconnect.
    m_nPendingBytes += bytes.size();
    if (m_nPendingBytes > m_options.max_message_bytes) {
        NLOG_ERR << " binary packet over " << m_options.max_message_bytes << " bytes; dropping the link";
        endLink("message too long");
        return;
    }
    m_pendingBinaries.push_back(std::make_shared<const std::string>(std::move(bytes)));
    if (m_pendingBinaries.size() < m_pending->attachments) {
        return;
    }
    // The packet is moved into locals and the members reset before handling, so a listener that
    // closes or reconnects finds no leftover packet.
    const wire::packet packet = std::move(*m_pending);
    const wire::attachment_list attachments = std::move(m_pendingBinaries);
    m_pending.reset();
    m_pendingBinaries.clear();
    m_nPendingBytes = 0;
    handlePacket(packet, attachments);
}

void client_impl::onEngineOpen(const std::string& payload)
{
    // Parsing without exceptions gives a discarded value on bad text; that is no object, so it
    // fails the test below like a missing sid.
    const nlohmann::json open = nlohmann::json::parse(payload, nullptr, false);
    const bool ok = open.is_object() && open.contains("sid") && open["sid"].is_string() &&
                    !open["sid"].get<std::string>().empty();
    if (!ok) {
        NLOG_ERR << " handshake error: open without sid, length " << payload.size();
        endLink("handshake error");
        return;
    }
    // Falls back when the key is missing or is not an unsigned whole number. Each value is cut to
    // 3600000, so the sum of two stays well inside int.
    auto number = [&open](const char* key, int fallback) {
        const auto it = open.find(key);
        if (it == open.end() || !it->is_number_unsigned()) {
            return fallback;
        }
        const uint64_t value = it->get<uint64_t>();
        return value > 3600000 ? 3600000 : static_cast<int>(value);
    };
    // The server has one ping interval plus one time-out to send something: 25000 + 20000 = 45000
    // ms if it names neither.
    m_nDeadAfterMs = number("pingInterval", 25000) + number("pingTimeout", 20000);
    m_state = state::open;
    // A link that opened resets the count, so the next loss starts again from the shortest delay.
    m_nAttempts = 0;
    m_openTimer->cancel();
    m_nLastFrameMs = steadyMs();
    m_deadTimer->start(m_nDeadAfterMs);
    std::vector<std::string> joined;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bEngineOpen = true;
        // Joins every known namespace, both those asked for before the first connect and those
        // kept over a lost link. The acknowledgement is cleared first, so emits queue until the
        // server confirms the new join.
        for (auto& [nsp, entry] : m_namespaces) {
            entry.m_bAcked = false;
            entry.m_bJoined = sendLocked(wire::EncodeConnect(nsp), {});
            joined.push_back(nsp);
        }
    }
    NLOG_INFO << " socket.io engine open, " << joined.size() << " namespaces joined, dead after "
              << m_nDeadAfterMs << " ms";
    for (const std::string& nsp : joined) {
        armNamespaceTimer(nsp);
    }
}

// Network thread only. The timer of a namespace is reused if it exists, and its callback holds a
// copy of the name.
void client_impl::armNamespaceTimer(const std::string& nsp)
{
    auto& timer = m_namespaceTimers[nsp];
    if (!timer) {
        timer = std::make_unique<detail::CLoopTimer>(m_loop.GetWorkLoop(), [this, nsp] { onNamespaceTimeout(nsp); });
    }
    timer->start(m_options.namespace_timeout_ms);
}

void client_impl::onPacket(const char* text, size_t length)
{
    wire::packet packet;
    std::string error;
    // A packet that cannot be parsed is logged and skipped; the link stays up.
    if (!wire::ParsePacket(text, length, packet, error)) {
        const int type = length > 0 ? static_cast<int>(static_cast<unsigned char>(text[0])) : -1;
        NLOG_ERR << " malformed packet, type byte " << type << " length " << length << ": " << error;
        return;
    }
    // A packet that announces attachments is held until onBinary has received them all.
    if (packet.attachments > 0) {
        m_pending = std::move(packet);
        m_pendingBinaries.clear();
        // The count comes from the server, so it only guides the reservation up to 64; a larger
        // one grows as frames really arrive.
        m_pendingBinaries.reserve(m_pending->attachments < 64 ? m_pending->attachments : 64);
        m_nPendingBytes = length;
        return;
    }
    handlePacket(packet, {});
}

// Acts on one complete packet. State is changed under the mutex in inner blocks, and listeners run
// after these have ended.
void client_impl::handlePacket(const wire::packet& p, const wire::attachment_list& attachments)
{
    switch (p.type) {
        case wire::packet_type::connect: {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                const auto it = m_namespaces.find(p.nsp);
                // A confirmation counts only for a namespace joined on this link.
                if (it == m_namespaces.end() || !it->second.m_bJoined) {
                    NLOG_WARN << " CONNECT for a namespace not joined: " << p.nsp;
                    return;
                }
                // Marking the namespace open and writing its queue happen under one lock, which
                // keeps later emits behind the queued ones.
                it->second.m_bAcked = true;
                flushLocked(it->second);
            }
            if (auto timer = m_namespaceTimers.find(p.nsp); timer != m_namespaceTimers.end()) {
                timer->second->cancel();
            }
            NLOG_INFO << " namespace open " << p.nsp;
            // Remembers what was reported open, so that a close is later reported for just these
            // namespaces.
            m_reportedOpen.insert(p.nsp);
            fire(&listeners::m_onSocketOpen, p.nsp);
            return;
        }
        case wire::packet_type::disconnect: {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The whole entry goes, with its socket and queue. A caller still holding that
                // socket can emit, but the event is dropped with a warning; a fresh socket has to
                // be asked for.
                if (m_namespaces.erase(p.nsp) == 0) {
                    return;
                }
            }
            m_namespaceTimers.erase(p.nsp);
            NLOG_INFO << " namespace closed by the server " << p.nsp;
            m_reportedOpen.erase(p.nsp);
            fire(&listeners::m_onSocketClose, p.nsp);
            return;
        }
        case wire::packet_type::event:
        case wire::packet_type::binary_event: {
            // The copied pointer keeps the socket alive during dispatch, even if its entry is
            // erased meanwhile.
            socket::ptr target;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                const auto it = m_namespaces.find(p.nsp);
                if (it != m_namespaces.end() && it->second.m_bAcked) {
                    target = it->second.m_socket;
                }
            }
            const std::string name = p.data[0].get<std::string>();
            if (!target) {
                NLOG_DEBUG << " event " << name << " on a namespace not open: " << p.nsp;
                return;
            }
            target->dispatch(name, wire::EventMessage(p.data, attachments), p.hasId);
            // The acknowledgement goes out after the listener returns, also if it threw or none is
            // registered. The link is checked again because the listener may have closed it.
            if (p.hasId) {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_link && m_bEngineOpen) {
                    sendLocked(wire::EncodeEmptyAck(p.nsp, p.id), {});
                }
            }
            return;
        }
        case wire::packet_type::ack:
        case wire::packet_type::binary_ack:
            NLOG_DEBUG << " ack " << p.id << " on " << p.nsp << " answers no request";
            return;
        case wire::packet_type::connect_error: {
            // The reason is taken from an object's "message" or from a plain string; with any
            // other payload it stays empty.
            std::string message;
            if (p.data.is_object() && p.data.contains("message") && p.data["message"].is_string()) {
                message = p.data["message"].get<std::string>();
            } else if (p.data.is_string()) {
                message = p.data.get<std::string>();
            }
            NLOG_ERR << " namespace " << p.nsp << " refused by the server, payload length " << p.data.dump().size();
            failNamespace(p.nsp, true, message);
            return;
        }
    }
}

// The timer is not restarted on every frame but works out the rest when it fires. With a limit of
// 45000 ms and a last frame 15000 ms ago, it sleeps another 30000.
void client_impl::onDeadCheck()
{
    if (m_state != state::open) {
        return;
    }
    const int64_t quiet = steadyMs() - m_nLastFrameMs;
    if (quiet < m_nDeadAfterMs) {
        m_deadTimer->start(static_cast<int>(m_nDeadAfterMs - quiet));
        return;
    }
    NLOG_ERR << " no frame from the socket.io server for " << quiet << " ms";
    endLink("dead peer");
}

void client_impl::onNamespaceTimeout(const std::string& nsp)
{
    NLOG_ERR << " namespace " << nsp << " not acknowledged in " << m_options.namespace_timeout_ms << " ms; closed";
    failNamespace(nsp, false, std::string());
}

// Shared end for a refusal and a time-out: the entry is removed, then the error is reported, then
// the close.
void client_impl::failNamespace(const std::string& nsp, bool refused, const std::string& message)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_namespaces.find(nsp);
        // A time-out or refusal that comes after the acknowledgement, or after the link was reset,
        // changes nothing.
        if (it == m_namespaces.end() || it->second.m_bAcked || !it->second.m_bJoined) {
            return;
        }
        m_namespaces.erase(it);
    }
    if (auto timer = m_namespaceTimers.find(nsp); timer != m_namespaceTimers.end()) {
        // The timer is cancelled, not erased: this may be running inside its callback, and erasing
        // would destroy that callback together with the name it passed in.
        timer->second->cancel();
    }
    m_reportedOpen.erase(nsp);
    fire(&listeners::m_onSocketError, nsp, refused, message);
    fire(&listeners::m_onSocketClose, nsp);
}

// The caller must hold m_mutex. Clearing m_bEngineOpen together with the link makes emits queue
// from here on.
client_impl::link_ptr client_impl::takeLink()
{
    link_ptr link = std::move(m_link);
    m_link.reset();
    m_bEngineOpen = false;
    return link;
}

// Needs m_mutex held. The entries and their sockets stay, so the next open joins them again, but
// emits still queued are discarded.
void client_impl::resetLinkState()
{
    for (auto& [nsp, entry] : m_namespaces) {
        entry.m_bJoined = false;
        entry.m_bAcked = false;
        entry.m_queue.clear();
        entry.m_nQueuedBytes = 0;
    }
}

void client_impl::bury(link_ptr link)
{
    if (!link) {
        return;
    }
    // The link may be inside one of its own callbacks: destroy it at the loop's next turn.
    m_graveyard.push_back(std::move(link));
    std::weak_ptr<client_impl> weak = weak_from_this();
    m_loop.RunInLoop([weak] {
        if (auto self = weak.lock()) {
            std::vector<link_ptr> dead;
            // The list is swapped out before its links are destroyed, so a burial caused by a
            // destructor goes into a fresh list.
            dead.swap(self->m_graveyard);
        }
    });
}

void client_impl::cancelTimers()
{
    // start creates these four timers together and shutdown drops them together, so testing one is
    // enough.
    if (m_backoffTimer) {
        m_backoffTimer->cancel();
        m_openTimer->cancel();
        m_deadTimer->cancel();
        m_graceTimer->cancel();
    }
    m_namespaceTimers.clear();
}

// The single way out of a connecting or open link, whatever ended it. In any other state it does
// nothing, so a loss reported twice counts once.
void client_impl::endLink(const char* why)
{
    if (m_state != state::connecting && m_state != state::open) {
        return;
    }
    const bool wasOpen = m_state == state::open;
    const bool remoteNormal = wasOpen && m_bRemoteNormalClose;
    // Raised before the link is dropped, so callbacks set off by DropLink are ignored.
    ++m_nGeneration;
    link_ptr link;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        link = takeLink();
        resetLinkState();
    }
    if (link) {
        link->tcpClient()->DropLink();
    }
    bury(std::move(link));
    cancelTimers();
    m_pending.reset();
    m_pendingBinaries.clear();
    m_nPendingBytes = 0;
    NLOG_INFO << " socket.io link ended: " << why;
    // A normal close by the server is final: the client goes idle without a reconnect and reports
    // each open namespace, then the close.
    if (remoteNormal) {
        m_state = state::idle;
        const std::set<std::string> closed = std::move(m_reportedOpen);
        m_reportedOpen.clear();
        for (const std::string& nsp : closed) {
            fire(&listeners::m_onSocketClose, nsp);
        }
        fire(&listeners::m_onClose, client::close_reason_normal);
        return;
    }
    // The namespaces reported open are kept and no close is fired for them, as the client means to
    // return. The state is set before m_onFail because that listener may close or connect, which
    // the check after it notices.
    m_state = state::waiting;
    if (!wasOpen) {
        fire(&listeners::m_onFail);
    }
    if (m_state == state::waiting) {
        scheduleReconnect();
    }
}

void client_impl::scheduleReconnect()
{
    // With a base of 1000 ms and a factor of 2, the third failed attempt gives 1000 * 2^3 = 8000
    // ms. The limit is applied while the value is still a double, since the power can outgrow an
    // integer.
    const double raw = m_options.reconnect_delay_ms * std::pow(m_options.reconnect_factor, m_nAttempts);
    const double capped = raw < m_options.reconnect_delay_max_ms ? raw : m_options.reconnect_delay_max_ms;
    const unsigned delay = static_cast<unsigned>(capped);
    NLOG_INFO << " socket.io reconnect " << m_nAttempts << " in " << delay << " ms";
    m_backoffTimer->start(static_cast<int>(delay));
    fire(&listeners::m_onReconnect, m_nAttempts, delay);
}

void client_impl::closeInLoop()
{
    if (m_state == state::idle || m_state == state::closing) {
        return;
    }
    // This also stops a pending back-off, so a close while waiting prevents the next attempt.
    cancelTimers();
    // From here on the link's own callbacks are ignored, so its loss during the grace time does
    // not end the close early.
    ++m_nGeneration;
    m_pending.reset();
    m_pendingBinaries.clear();
    link_ptr unopened;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_link && m_bEngineOpen) {
            for (const auto& [nsp, entry] : m_namespaces) {
                if (entry.m_bAcked) {
                    m_link->Send(wire::EncodeDisconnect(nsp), norva::OP_TEXT);
                }
            }
            // The server answers and closes; the link goes at the end of the grace time at the latest.
            static const std::string kEndByUser = std::string("\x03\xe8", 2) + "End by user";
            m_link->Send(kEndByUser, norva::OP_CLOSE);
        } else {
            // Without an open engine there is nobody to say goodbye to, so the link goes now. An
            // open one stays in m_link to let the frames above go out.
            unopened = takeLink();
        }
        m_bEngineOpen = false;
        resetLinkState();
    }
    bury(std::move(unopened));
    NLOG_INFO << " socket.io close requested";
    m_state = state::closing;
    // finishClose comes either from this timer or from a new connect. Even an unopened link takes
    // this path, so m_onClose is reported in both cases.
    m_graceTimer->start(m_options.close_grace_ms);
}

void client_impl::finishClose()
{
    // A connect may already have finished the close; this keeps it from being reported twice.
    if (m_state != state::closing) {
        return;
    }
    m_graceTimer->cancel();
    link_ptr link;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        link = takeLink();
    }
    bury(std::move(link));
    m_state = state::idle;
    const std::set<std::string> closed = std::move(m_reportedOpen);
    // A moved-from set has unspecified content, so it is cleared explicitly. Working on the local
    // set also lets a listener change the member safely during the loop.
    m_reportedOpen.clear();
    for (const std::string& nsp : closed) {
        fire(&listeners::m_onSocketClose, nsp);
    }
    fire(&listeners::m_onClose, client::close_reason_normal);
}

}  // namespace sio
