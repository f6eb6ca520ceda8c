#pragma once

// The byte stream under the reconnecting TCP client. A transport is made, connected, used and
// destroyed on its loop thread; write may come from any thread. No handler runs after the
// destructor returns.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "network/net/tls_context.h"

struct event_base;
struct evbuffer;
struct sockaddr;

namespace norva::event_wrap {

// The most bytes one read of a transport takes from its socket.
constexpr size_t kMaxSingleRead = 256 * 1024;

struct CTransportError
{
    bool m_bEof = false;  // the peer closed the stream
    int m_nSysErr = 0;    // socket error number, 0 when none
    std::string m_text;   // readable reason (socket or TLS)
};

// Handlers run on the loop thread. A handler may destroy the transport; it is the last thing
// the transport does in that callback.
struct CTransportHandlers
{
    std::function<void()> m_onConnected;
    std::function<void(evbuffer* input)> m_onRead;
    std::function<void(const CTransportError& error)> m_onClosed;
};

class ITransport
{
public:
    virtual ~ITransport() = default;
    // Loop thread. Starts connecting; 0 when under way.
    virtual int connect(const sockaddr* address, int length) = 0;
    // Any thread. Appends to the output (the plain stream first sends what its socket takes at
    // once when no output waits); false when nothing was written.
    virtual bool write(const void* data, size_t length) = 0;
    // Any thread. Bytes written but not yet sent.
    virtual size_t pendingOutput() const = 0;
    // Loop thread. Called once the output has been sent; replaces an earlier one.
    virtual void setOnFlushed(std::function<void()> onFlushed) = 0;
};

// Loop thread. A plain TCP stream.
std::unique_ptr<ITransport> CreatePlainTransport(event_base* base, CTransportHandlers handlers);
// Loop thread. A TLS stream over ctx (made with SharedTlsClientContext) that verifies host; null
// with the reason in error.
std::unique_ptr<ITransport> CreateTlsTransport(event_base* base, CTransportHandlers handlers, SSL_CTX* ctx,
                                               const std::string& host, std::string* error);

}  // namespace norva::event_wrap
