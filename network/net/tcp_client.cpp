// The reconnecting client's state machine; the resolver and timer callbacks stay in this file.

#include "network/net/tcp_client.h"

#include <event2/buffer.h>
#include <event2/dns.h>
#include <event2/event.h>
#include <event2/util.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "common/log/norva_log.h"

namespace norva::event_wrap {

struct CTcpClient::DnsRequest
{
    std::weak_ptr<CTcpClient> m_client;
    std::string m_host;
    int m_nIndex = 0;
};

// Between a transport's handlers and its client. A stream left to linger by Close no longer
// reaches the client: the gate alone owns it until the peer ends it or its bound passes.
struct CTcpClient::LinkGate
{
    CTcpClient* m_pClient = nullptr;  // loop thread; null once the client let go
    CEvLoop* m_pLoop = nullptr;
    std::unique_ptr<ITransport> m_lingering;  // loop thread

    static void endLinger(const std::shared_ptr<LinkGate>& gate)
    {
        // Not inside the stream's own callback.
        auto finish = [gate] { gate->m_lingering.reset(); };
        if (!gate->m_pLoop->RunInLoop(finish)) {
            finish();
        }
    }
};

namespace {

std::string addressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {0};
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof(text));
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof(text));
    }
    return text;
}

}  // namespace

CTcpClient::CTcpClient(CEvLoop* loop, CTcpClientHooks hooks) : m_pLoop(loop), m_hooks(std::move(hooks)) {}

CTcpClient::~CTcpClient()
{
    Close();
    if (m_pReadBuffer != nullptr) {
        evbuffer_free(m_pReadBuffer);
    }
}

bool CTcpClient::Init(const std::string& host, int port, int reconnectSeconds, const CTlsOptions* tls)
{
    if (m_bInitialized || m_pLoop == nullptr || m_pReadBuffer != nullptr) {
        return m_bInitialized;
    }
    m_host = host;
    m_nPort = static_cast<uint16_t>(port);
    m_nReconnectSeconds = reconnectSeconds;
    m_bTls = tls != nullptr;
    if (tls != nullptr) {
        m_pTlsContext = SharedTlsClientContext(*tls, &m_tlsError);
        if (!m_pTlsContext) {
            NLOG_ERR << " tls context not built: " << m_tlsError << " " << host;
        }
    }
    m_pReadBuffer = evbuffer_new();
    if (reconnectSeconds != 0) {
        event_base* base = m_pLoop->GetWorkLoop();
        m_pTimer = base != nullptr ? evtimer_new(base, OnTimer, this) : nullptr;
        if (m_pTimer == nullptr) {
            return false;
        }
    }
    m_bInitialized = true;
    return true;
}

int CTcpClient::doConnect()
{
    int result = -1;
    m_pLoop->RunInLoopSync([this, &result] { result = connectInLoop(); });
    return result;
}

int CTcpClient::connectInLoop()
{
    if (m_bClosed || !m_bInitialized) {
        return -1;
    }
    if (m_pResolver == nullptr) {
        m_pResolver = m_pLoop->GetEvdns();
    }
    if (m_pResolver == nullptr) {
        m_nErrcode = -1;
        doReconnect();
        return -1;
    }
    if (m_pPendingDns != nullptr) {
        return 0;  // a resolution is already under way
    }
    auto* box = new DnsRequest{weak_from_this(), m_host, 0};
    evutil_addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = EVUTIL_AI_CANONNAME;
    evdns_getaddrinfo_request* request =
        evdns_getaddrinfo(m_pResolver, m_host.c_str(), nullptr, &hints, OnResolve, box);
    if (request != nullptr) {
        m_pPendingDns = request;
        m_pPendingBox = box;
        return 0;
    }
    // The callback has already run: a numeric address resolves at once, which is no fault.
    const int code = m_nErrcode;
    const auto level = code == 0 ? ::norva::logutils::LEVEL_INFO : ::norva::logutils::LEVEL_ERR;
    NLOG(level) << " evdns_getaddrinfo for " << m_host << " returned immediately err code " << code << " "
                << m_host;
    return m_nErrcode;
}

void CTcpClient::OnResolve(int result, addrinfo* addresses, void* arg)
{
    std::unique_ptr<DnsRequest> box(static_cast<DnsRequest*>(arg));
    NLOG_INFO << " result " << result;
    if (result == EVUTIL_EAI_CANCEL) {
        return;
    }
    std::shared_ptr<CTcpClient> self = box->m_client.lock();
    if (!self || self->m_bClosed) {
        if (addresses != nullptr) {
            evutil_freeaddrinfo(addresses);
        }
        return;
    }
    if (self->m_pPendingBox == box.get()) {
        self->m_pPendingBox = nullptr;
        self->m_pPendingDns = nullptr;
    }
    self->resolveHelp(result, addresses);
    self->doReconnect();
}

void CTcpClient::resolveHelp(int result, addrinfo* addresses)
{
    if (result != 0) {
        const bool notFound =
            result == EVUTIL_EAI_NONAME || result == EVUTIL_EAI_NODATA || result == EVUTIL_EAI_FAIL;
        m_nErrcode = notFound ? kHostNotFound : result;
        NLOG_ERR << " idx:" << 0 << " name:" << m_host << " error:" << evutil_gai_strerror(result);
        if (addresses != nullptr) {
            evutil_freeaddrinfo(addresses);
        }
        return;
    }
    NLOG_INFO << " idx:" << 0 << " name:" << m_host << " " << m_host;
    if (addresses != nullptr && addresses->ai_canonname != nullptr) {
        NLOG_INFO << " ai_canonname:" << addresses->ai_canonname << " " << m_host;
    }

    auto gate = std::make_shared<LinkGate>();
    gate->m_pClient = this;
    gate->m_pLoop = m_pLoop;
    CTransportHandlers handlers{[gate] {
                                    if (gate->m_pClient != nullptr) {
                                        gate->m_pClient->onConnected();
                                    }
                                },
                                [gate](evbuffer* input) {
                                    if (gate->m_pClient != nullptr) {
                                        gate->m_pClient->onRead(input);
                                    } else {
                                        evbuffer_drain(input, evbuffer_get_length(input));
                                    }
                                },
                                [gate](const CTransportError& error) {
                                    if (gate->m_pClient != nullptr) {
                                        gate->m_pClient->onClosed(error);
                                    } else {
                                        LinkGate::endLinger(gate);
                                    }
                                }};
    event_base* base = m_pLoop->GetWorkLoop();
    std::unique_ptr<ITransport> transport;
    if (m_bTls) {
        std::string error = m_tlsError;
        if (m_pTlsContext) {
            transport = CreateTlsTransport(base, std::move(handlers), m_pTlsContext.get(), m_host, &error);
        }
        if (!transport) {
            NLOG_ERR << " tls set-up failed: " << error << " " << m_host;
        }
    } else {
        transport = CreatePlainTransport(base, std::move(handlers));
    }
    if (!transport) {
        m_nErrcode = -1;
        evutil_freeaddrinfo(addresses);
        return;
    }
    ITransport* raw = transport.get();
    replaceTransport(std::move(transport));
    m_gate = std::move(gate);

    int code = -1;
    for (evutil_addrinfo* ai = addresses; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET) {
            reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_port = htons(m_nPort);
            code = raw->connect(ai->ai_addr, sizeof(sockaddr_in));
        } else if (ai->ai_family == AF_INET6) {
            reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_port = htons(m_nPort);
            code = raw->connect(ai->ai_addr, sizeof(sockaddr_in6));
        } else {
            continue;
        }
        NLOG_INFO << " bufferevent_socket_connect errcode " << code << " " << m_host;
        if (code == 0) {
            break;
        }
        NLOG_INFO << " ip:" << addressText(ai->ai_addr) << " port:" << m_nPort;
    }
    m_nErrcode = code;
    evutil_freeaddrinfo(addresses);
}

void CTcpClient::replaceTransport(std::unique_ptr<ITransport> transport)
{
    std::unique_ptr<ITransport> old;
    {
        std::lock_guard<std::mutex> lock(m_transportMutex);
        old = std::move(m_transport);
        m_transport = std::move(transport);
    }
    m_gate.reset();
    ++m_nLinkGeneration;
    if (old && m_bConnected.exchange(false) && m_hooks.m_onDown) {
        // A live link is replaced: its owner must not go on as if it were up.
        m_hooks.m_onDown();
    }
}

void CTcpClient::doReconnect()
{
    const int code = m_nErrcode;
    if (code == 0) {
        NLOG_INFO << " errcode_:" << 0 << " " << m_host;
        return;
    }
    if (m_pTimer == nullptr) {
        NLOG_INFO << " TIMER NOT FOUND"
                  << " " << m_host;
        // No retry will come: the owner must still learn that this attempt failed.
        if (m_hooks.m_onDown) {
            m_hooks.m_onDown();
        }
        return;
    }
    armTimer();
    if (m_hooks.m_onDown) {
        m_hooks.m_onDown();
    }
    NLOG_INFO << " errcode_:" << code << " TIME OUT VALUE:" << m_nReconnectSeconds << " " << m_host;
}

void CTcpClient::armTimer()
{
    if (m_pTimer == nullptr || m_bClosed) {
        return;
    }
    const int ms = m_nReconnectMs.load();
    const timeval interval = ms > 0 ? timeval{ms / 1000, (ms % 1000) * 1000} : timeval{m_nReconnectSeconds, 0};
    evtimer_add(m_pTimer, &interval);
}

bool CTcpClient::isReconnectArmed() const
{
    return !m_bClosed && m_pTimer != nullptr && evtimer_pending(m_pTimer, nullptr) != 0;
}

void CTcpClient::OnTimer(int /*fd*/, short /*events*/, void* arg)
{
    auto* self = static_cast<CTcpClient*>(arg);
    NLOG_DEBUG << " reconnect " << self->m_host;
    self->connectInLoop();
}

void CTcpClient::onConnected()
{
    m_bConnected = true;
    // A reconnect timer still armed from an earlier failure would replace this live link.
    if (m_pTimer != nullptr) {
        evtimer_del(m_pTimer);
    }
    const std::string opening = m_hooks.m_openingText ? m_hooks.m_openingText() : std::string();
    if (!opening.empty()) {
        Write(opening.data(), opening.size());
    }
    NLOG_INFO << " BEV_EVENT_CONNECTED"
              << " " << m_host;
}

void CTcpClient::onRead(evbuffer* input)
{
    if (m_bClosed) {
        return;
    }
    evbuffer_add_buffer(m_pReadBuffer, input);
    if (m_hooks.m_onReadDone) {
        m_hooks.m_onReadDone(m_pReadBuffer);
    }
    evbuffer_drain(m_pReadBuffer, evbuffer_get_length(m_pReadBuffer));
}

void CTcpClient::onClosed(const CTransportError& error)
{
    if (m_nReconnectSeconds > 0 && !m_bConnected) {
        // The attempt failed; the owner heard of the loss already or never saw the link.
        replaceTransport(nullptr);
        armTimer();
        NLOG_INFO << " ADD TIMER time out " << m_nReconnectSeconds << " sec,"
                  << " is_connected_:" << false << " what:" << (error.m_bEof ? "eof" : "error");
        if (!error.m_bEof) {
            NLOG_ERR << " error code:" << error.m_nSysErr << " error msg:" << error.m_text << " " << m_host;
        }
        return;
    }
    if (error.m_bEof) {
        NLOG_ERR << " BEV_EVENT_EOF"
                 << " " << m_host;
    } else {
        NLOG_ERR << " BEV_EVENT_ERROR " << error.m_text << " " << m_host;
    }
    reconnectHelper();
}

void CTcpClient::reconnectHelper()
{
    m_bConnected = false;
    replaceTransport(nullptr);
    evbuffer_drain(m_pReadBuffer, evbuffer_get_length(m_pReadBuffer));
    if (m_hooks.m_onDown) {
        m_hooks.m_onDown();
    }
    if (m_bClosed) {
        NLOG_ERR << " RETRURN is_close_:" << true << " " << m_host;
        return;
    }
    if (m_nReconnectSeconds <= 0 || m_pTimer == nullptr) {
        return;
    }
    armTimer();
    NLOG_INFO << " ADD TIMER time out " << m_nReconnectSeconds << " sec"
              << " " << m_host;
}

bool CTcpClient::Write(const void* data, size_t length)
{
    std::lock_guard<std::mutex> lock(m_transportMutex);
    if (!m_bConnected || !m_transport) {
        return false;
    }
    return m_transport->write(data, length);
}

size_t CTcpClient::pendingOutput() const
{
    std::lock_guard<std::mutex> lock(m_transportMutex);
    return m_transport ? m_transport->pendingOutput() : 0;
}

void CTcpClient::DropLink(bool flushFirst)
{
    std::weak_ptr<CTcpClient> weak = weak_from_this();
    m_pLoop->RunInLoop([weak, flushFirst] {
        if (auto self = weak.lock()) {
            self->dropInLoop(!flushFirst);
        }
    });
}

void CTcpClient::dropInLoop(bool force)
{
    if (m_bClosed || !m_transport) {
        return;
    }
    if (!force && m_transport->pendingOutput() > 0) {
        // Let a last frame (a close answer) go out first, but never wait for a stalled peer.
        std::weak_ptr<CTcpClient> weak = weak_from_this();
        const uint64_t generation = m_nLinkGeneration;
        auto forceDrop = [weak, generation] {
            auto self = weak.lock();
            if (self && self->m_nLinkGeneration == generation) {
                self->dropInLoop(true);
            }
        };
        m_transport->setOnFlushed([this, forceDrop] { m_pLoop->RunInLoop(forceDrop); });
        m_pLoop->RunInLoop(forceDrop, 1000);
        return;
    }
    NLOG_INFO << " drop link " << m_host;
    reconnectHelper();
}

void CTcpClient::Close(int lingerMs)
{
    if (m_bClosed) {
        return;
    }
    m_pLoop->RunInLoopSync([this, lingerMs] { closeInLoop(lingerMs); });
}

void CTcpClient::closeInLoop(int lingerMs)
{
    if (m_bClosed.exchange(true)) {
        return;
    }
    if (m_pPendingDns != nullptr) {
        evdns_getaddrinfo_request* request = m_pPendingDns;
        m_pPendingDns = nullptr;
        m_pPendingBox = nullptr;
        evdns_getaddrinfo_cancel(request);
    }
    if (m_pTimer != nullptr) {
        event_free(m_pTimer);  // also removes it from the loop
        m_pTimer = nullptr;
    }
    const bool connected = m_bConnected.exchange(false);
    const bool wasLinked = connected || m_transport != nullptr;
    std::unique_ptr<ITransport> old;
    {
        std::lock_guard<std::mutex> lock(m_transportMutex);
        old = std::move(m_transport);
    }
    std::shared_ptr<LinkGate> gate = std::move(m_gate);
    if (old && gate && connected && lingerMs > 0) {
        // A last frame (a close) still goes out, and the peer may answer and end the stream.
        NLOG_INFO << " close: the stream lingers at most " << lingerMs << " ms " << m_host;
        gate->m_pClient = nullptr;
        gate->m_lingering = std::move(old);
        if (!m_pLoop->RunInLoop([gate] { gate->m_lingering.reset(); }, lingerMs)) {
            gate->m_lingering.reset();
        }
    }
    old.reset();
    if (wasLinked && m_hooks.m_onDown) {
        m_hooks.m_onDown();
    }
}

}  // namespace norva::event_wrap
