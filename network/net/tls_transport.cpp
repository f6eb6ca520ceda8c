// TLS transport over an OpenSSL bufferevent; libevent's callbacks stay in this file.

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/bufferevent_ssl.h>
#include <event2/event.h>
#include <event2/util.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstring>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "network/net/transport.h"

namespace norva::event_wrap {

namespace {

// Wraps one bufferevent whose callbacks carry a raw pointer to this object, so the object must
// stay at one address from open until its destructor. After a successful open, m_bev owns both the
// socket and the SSL object.
class CTlsTransport final : public ITransport
{
public:
    CTlsTransport(CTransportHandlers handlers) : m_handlers(std::move(handlers)) {}

    // Prepares the stream without touching the network. On failure m_bev stays null, which the
    // destructor and pendingOutput accept; connect and write need a successful open.
    bool open(event_base* base, SSL_CTX* ctx, const std::string& host, std::string* error)
    {
        if (ctx == nullptr) {
            *error = "no TLS context";
            return false;
        }
        m_ssl = NewTlsClientSsl(ctx, host, error);  // holds its own reference to ctx
        if (m_ssl == nullptr) {
            return false;
        }
        // The -1 leaves socket creation to connect. THREADSAFE lets write come from other threads;
        // the deferred, unlocked callbacks run from the loop without the bufferevent's lock, so a
        // handler may call back into the transport or destroy it.
        m_bev = bufferevent_openssl_socket_new(
            base, -1, m_ssl, BUFFEREVENT_SSL_CONNECTING,
            BEV_OPT_CLOSE_ON_FREE | BEV_OPT_THREADSAFE | BEV_OPT_DEFER_CALLBACKS | BEV_OPT_UNLOCK_CALLBACKS);
        if (m_bev == nullptr) {
            SSL_free(m_ssl);
            m_ssl = nullptr;
            *error = "bufferevent_openssl_socket_new() failed";
            return false;
        }
        // A peer that closes TCP without the TLS closing message is then reported as end of file
        // instead of an error.
        bufferevent_openssl_set_allow_dirty_shutdown(m_bev, 1);
        bufferevent_setcb(m_bev, OnRead, OnWrite, OnEvent, this);
        // Bursts of small frames: fewer, larger reads.
        bufferevent_set_max_single_read(m_bev, kMaxSingleRead);
        bufferevent_enable(m_bev, EV_READ);
        return true;
    }

    ~CTlsTransport() override
    {
        if (m_bev != nullptr) {
            // Cleared before the free, because a deferred callback still queued would otherwise
            // run with a pointer to a destroyed object.
            bufferevent_setcb(m_bev, nullptr, nullptr, nullptr, nullptr);
            bufferevent_disable(m_bev, EV_READ | EV_WRITE);
            bufferevent_free(m_bev);  // frees the SSL object too
        }
    }

    int connect(const sockaddr* address, int length) override
    {
        // A result of 0 means the attempt has started; its outcome arrives later in OnEvent.
        const int result = bufferevent_socket_connect(m_bev, address, length);
        if (result == 0) {
            // Small frames answered one by one: see the plain transport.
            int one = 1;
            // Set here because the socket doesn't exist before the connect call. The result is
            // ignored: a failure costs latency, not the connection.
            setsockopt(bufferevent_getfd(m_bev), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        }
        return result;
    }

    bool write(const void* data, size_t length) override
    {
        // The bytes are copied into the output buffer, so the caller may reuse its memory on
        // return.
        return bufferevent_write(m_bev, data, length) == 0;
    }

    size_t pendingOutput() const override
    {
        // Counts plaintext still waiting for OpenSSL, not the encrypted bytes already handed to
        // the system.
        return m_bev != nullptr ? evbuffer_get_length(bufferevent_get_output(m_bev)) : 0;
    }

    // Keep this on the loop thread: OnWrite reads and clears m_onFlushed without a lock.
    void setOnFlushed(std::function<void()> onFlushed) override { m_onFlushed = std::move(onFlushed); }

private:
    static void OnWrite(bufferevent* /*bev*/, void* arg)
    {
        auto* self = static_cast<CTlsTransport*>(arg);
        if (self->m_onFlushed) {
            // Moved to a local first, so the hook runs once, may install a successor, and survives
            // if it destroys this transport. The explicit null is needed because a moved-from
            // std::function has no guaranteed state.
            std::function<void()> onFlushed = std::move(self->m_onFlushed);
            self->m_onFlushed = nullptr;
            onFlushed();
        }
    }

    static void OnRead(bufferevent* bev, void* arg)
    {
        auto* self = static_cast<CTlsTransport*>(arg);
        evbuffer* input = bufferevent_get_input(bev);
        // The handler gets the live input buffer and must drain what it consumes; bytes left there
        // are presented again with the next read.
        if (evbuffer_get_length(input) > 0 && self->m_handlers.m_onRead) {
            self->m_handlers.m_onRead(input);
        }
    }

    static void OnEvent(bufferevent* bev, short events, void* arg)
    {
        auto* self = static_cast<CTlsTransport*>(arg);
        // For this TLS stream, connected means the handshake has finished, not just the TCP
        // connect. A rejected certificate therefore arrives as an error, without m_onConnected
        // having run.
        if (events & BEV_EVENT_CONNECTED) {
            if (self->m_handlers.m_onConnected) {
                self->m_handlers.m_onConnected();
            }
            // Nothing may touch self after the handler, which may have destroyed it.
            return;
        }
        if ((events & (BEV_EVENT_EOF | BEV_EVENT_ERROR)) == 0) {
            return;
        }
        CTransportError error;
        error.m_bEof = (events & BEV_EVENT_EOF) != 0;
        // The verification reason goes first, then the queued OpenSSL errors, joined by "; ". With
        // neither, the text falls back to the socket error or "end of file".
        std::string tlsText = TlsVerifyText(self->m_ssl);
        while (unsigned long code = bufferevent_get_openssl_error(bev)) {
            char buffer[256];
            ERR_error_string_n(code, buffer, sizeof(buffer));
            tlsText += (tlsText.empty() ? "" : "; ") + std::string(buffer);
        }
        // When both flags are set, the error decides the text while m_bEof stays true. On a plain
        // end of file m_nSysErr keeps its 0.
        if (events & BEV_EVENT_ERROR) {
            error.m_nSysErr = EVUTIL_SOCKET_ERROR();
            error.m_text = tlsText.empty() ? evutil_socket_error_to_string(error.m_nSysErr) : tlsText;
        } else {
            error.m_text = tlsText.empty() ? "end of file" : tlsText;
        }
        if (self->m_handlers.m_onClosed) {
            self->m_handlers.m_onClosed(error);
        }
    }

    CTransportHandlers m_handlers;
    std::function<void()> m_onFlushed;
    // Borrowed from m_bev once that exists; kept to read the verification result.
    SSL* m_ssl = nullptr;
    bufferevent* m_bev = nullptr;
};

}  // namespace

std::unique_ptr<ITransport> CreateTlsTransport(event_base* base, CTransportHandlers handlers, SSL_CTX* ctx,
                                               const std::string& host, std::string* error)
{
    // Created on the heap before open, which hands the object's address to libevent.
    auto transport = std::make_unique<CTlsTransport>(std::move(handlers));
    if (!transport->open(base, ctx, host, error)) {
        return nullptr;
    }
    return transport;
}

}  // namespace norva::event_wrap
