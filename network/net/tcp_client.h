#pragma once

// The reconnecting TCP connection under the WebSocket client. It resolves the host with the
// pool's resolver, connects a transport on the pool's first loop, hands every received byte to
// its owner, and after a failure or loss waits the reconnect interval and starts again until it
// is closed. All of its state changes run on the loop thread; the public calls marshal there.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "network/ev_loop/ev_loop.h"
#include "network/net/transport.h"

struct event;
struct evbuffer;
struct addrinfo;
struct evdns_getaddrinfo_request;

namespace norva::event_wrap {

// What the owner gives the client. Every hook runs on the loop thread.
struct CTcpClientHooks
{
    // The text written as soon as the stream is established.
    std::function<std::string()> m_openingText;
    // Consumes the whole read buffer.
    std::function<void(evbuffer* readBuffer)> m_onReadDone;
    // The link went down, was closed, or an attempt failed before a connect call was accepted.
    std::function<void()> m_onDown;
};

// Code of a host name that does not resolve, as the callers know it.
constexpr int kHostNotFound = 11001;

class CTcpClient : public std::enable_shared_from_this<CTcpClient>
{
public:
    CTcpClient(CEvLoop* loop, CTcpClientHooks hooks);
    ~CTcpClient();
    CTcpClient(const CTcpClient&) = delete;
    CTcpClient& operator=(const CTcpClient&) = delete;

    // Any thread but the loop thread, once. tls null: a plain stream; else its TLS context is
    // built (or taken from the process's) here, not at every attempt on the loop. False when the
    // reconnect timer cannot be made.
    bool Init(const std::string& host, int port, int reconnectSeconds, const CTlsOptions* tls = nullptr);
    // Any thread; waits for the loop thread. 0 while a resolution or connect is under way, else
    // the error of the attempt (the reconnect timer is then armed).
    int doConnect();
    // Any thread. Dropped unless connected.
    bool Write(const void* data, size_t length);
    // Any thread; waits for the loop thread. Closes for good; no hook runs afterwards. lingerMs
    // above 0: what was written still goes out, and the stream stays open (its input read and
    // dropped) until the peer ends it or lingerMs pass, even when this client is gone by then.
    void Close(int lingerMs = 0);
    // Any thread. Ends the current link; with flushFirst once what was written has been sent
    // (at most 1 s later), else at once. The reconnect cycle takes over.
    void DropLink(bool flushFirst = true);
    // Any thread. Bytes written on the current link but not yet sent; 0 without a link.
    size_t pendingOutput() const;

    bool isInitialized() const { return m_bInitialized.load(); }
    bool isConnected() const { return m_bConnected.load(); }
    bool isClosed() const { return m_bClosed.load(); }
    int errcode() const { return m_nErrcode.load(); }
    // Any thread. Whether the reconnect timer is armed.
    bool isReconnectArmed() const;
    // Any thread. A reconnect interval in milliseconds in place of the seconds of Init (which must
    // be above 0 for the timer to exist); for tests that count many losses.
    void setReconnectIntervalMs(int ms) { m_nReconnectMs = ms; }
    const std::string& host() const { return m_host; }

private:
    struct DnsRequest;
    struct LinkGate;
    static void OnResolve(int result, addrinfo* addresses, void* arg);
    static void OnTimer(int fd, short events, void* arg);

    int connectInLoop();
    void resolveHelp(int result, addrinfo* addresses);
    void doReconnect();
    void onConnected();
    void onRead(evbuffer* input);
    void onClosed(const CTransportError& error);
    void reconnectHelper();
    void armTimer();
    void closeInLoop(int lingerMs);
    void dropInLoop(bool force);
    void replaceTransport(std::unique_ptr<ITransport> transport);

    CEvLoop* m_pLoop;
    CTcpClientHooks m_hooks;
    evdns_base* m_pResolver = nullptr;
    std::atomic<int> m_nErrcode{0};
    std::atomic<bool> m_bInitialized{false};
    std::atomic<bool> m_bClosed{false};
    std::atomic<bool> m_bConnected{false};
    int m_nReconnectSeconds = 2;
    std::atomic<int> m_nReconnectMs{0};
    uint16_t m_nPort = 0;
    std::string m_host;
    bool m_bTls = false;
    std::shared_ptr<SSL_CTX> m_pTlsContext;  // built by Init, off the loop thread
    std::string m_tlsError;
    mutable std::mutex m_transportMutex;  // guards m_transport against writers
    std::unique_ptr<ITransport> m_transport;
    std::shared_ptr<LinkGate> m_gate;  // loop thread; the current transport's way back to us
    uint64_t m_nLinkGeneration = 0;  // loop thread; counts replaced transports
    event* m_pTimer = nullptr;
    evbuffer* m_pReadBuffer = nullptr;
    evdns_getaddrinfo_request* m_pPendingDns = nullptr;
    DnsRequest* m_pPendingBox = nullptr;
};

}  // namespace norva::event_wrap
