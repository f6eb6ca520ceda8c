// Plain TCP transport over a socket bufferevent; libevent's callbacks stay in this file.

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/event.h>
#include <event2/util.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstring>

#include "network/net/transport.h"

namespace norva::event_wrap {

namespace {

class CPlainTransport final : public ITransport
{
public:
    CPlainTransport(event_base* base, CTransportHandlers handlers) : m_handlers(std::move(handlers))
    {
        m_pRead = evbuffer_new();
        // Deferred, unlocked callbacks: a writer on another thread never waits for our handler,
        // and our handler may take the client's locks without an order against the bev lock.
        m_bev = bufferevent_socket_new(
            base, -1,
            BEV_OPT_CLOSE_ON_FREE | BEV_OPT_THREADSAFE | BEV_OPT_DEFER_CALLBACKS | BEV_OPT_UNLOCK_CALLBACKS);
        if (m_bev != nullptr && m_pRead == nullptr) {
            bufferevent_free(m_bev);
            m_bev = nullptr;
        }
        if (m_bev != nullptr) {
            bufferevent_setcb(m_bev, OnRead, OnWrite, OnEvent, this);
            // Bursts of small frames: fewer, larger reads.
            bufferevent_set_max_single_read(m_bev, kMaxSingleRead);
            bufferevent_enable(m_bev, EV_READ);
        }
    }

    ~CPlainTransport() override
    {
        if (m_bev != nullptr) {
            bufferevent_setcb(m_bev, nullptr, nullptr, nullptr, nullptr);
            bufferevent_disable(m_bev, EV_READ | EV_WRITE);
            bufferevent_free(m_bev);
        }
        if (m_pRead != nullptr) {
            evbuffer_free(m_pRead);
        }
    }

    int connect(const sockaddr* address, int length) override
    {
        if (m_bev == nullptr) {
            return -1;
        }
        const int result = bufferevent_socket_connect(m_bev, address, length);
        if (result == 0) {
            // Requests are small frames answered one by one: Nagle would hold the second of two
            // until the first is acknowledged, a delayed ACK away.
            int one = 1;
            setsockopt(bufferevent_getfd(m_bev), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        }
        return result;
    }

    bool write(const void* data, size_t length) override
    {
        if (m_bev == nullptr) {
            return false;
        }
        // When nothing waits in the output, the caller's thread sends at once instead of waking
        // the loop thread to do it: a request no longer waits for that hop. Under the bev lock,
        // so no byte of libevent's own writing can come between; what the socket does not take
        // now goes to the output as before.
        bufferevent_lock(m_bev);
        size_t sent = 0;
        const evutil_socket_t fd = bufferevent_getfd(m_bev);
        if (fd >= 0 && (bufferevent_get_enabled(m_bev) & EV_WRITE) != 0 &&
            evbuffer_get_length(bufferevent_get_output(m_bev)) == 0) {
            const ssize_t n = send(fd, data, length, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) {
                sent = static_cast<size_t>(n);
            }
        }
        const bool written = sent == length || bufferevent_write(m_bev, static_cast<const char*>(data) + sent,
                                                                 length - sent) == 0;
        bufferevent_unlock(m_bev);
        return written;
    }

    size_t pendingOutput() const override
    {
        return m_bev != nullptr ? evbuffer_get_length(bufferevent_get_output(m_bev)) : 0;
    }

    void setOnFlushed(std::function<void()> onFlushed) override { m_onFlushed = std::move(onFlushed); }

private:
    static void OnWrite(bufferevent* /*bev*/, void* arg)
    {
        auto* self = static_cast<CPlainTransport*>(arg);
        if (self->m_onFlushed) {
            std::function<void()> onFlushed = std::move(self->m_onFlushed);
            self->m_onFlushed = nullptr;
            onFlushed();
        }
    }

    // libevent reads at most 4 KiB per wake-up, and its input buffer takes no bytes from us
    // between its own reads. So its bytes move to our buffer, and when its read filled the step
    // we take what else the socket holds now: a burst of small frames costs one callback per up
    // to kMaxSingleRead bytes. End of file and errors are left for the bufferevent's next read.
    static void readAhead(evutil_socket_t fd, evbuffer* buffer)
    {
        // A chain's block is a power of two holding its header as well; ask a little less.
        constexpr size_t kStep = 64 * 1024 - 256;
        size_t taken = 0;
        while (fd >= 0 && taken < kMaxSingleRead) {
            evbuffer_iovec vec;
            if (evbuffer_reserve_space(buffer, kStep, &vec, 1) < 1) {
                return;
            }
            const ssize_t n = recv(fd, vec.iov_base, vec.iov_len, MSG_DONTWAIT);
            if (n <= 0) {
                evbuffer_commit_space(buffer, &vec, 0);
                return;
            }
            vec.iov_len = static_cast<size_t>(n);
            evbuffer_commit_space(buffer, &vec, 1);
            taken += static_cast<size_t>(n);
            if (static_cast<size_t>(n) < kStep) {
                return;
            }
        }
    }

    static void OnRead(bufferevent* bev, void* arg)
    {
        auto* self = static_cast<CPlainTransport*>(arg);
        evbuffer* input = bufferevent_get_input(bev);
        // A read that filled libevent's 4 KiB step suggests more is waiting.
        const bool full = evbuffer_get_length(input) >= kLibeventReadStep;
        evbuffer_add_buffer(self->m_pRead, input);
        if (full) {
            readAhead(bufferevent_getfd(bev), self->m_pRead);
        }
        if (evbuffer_get_length(self->m_pRead) > 0 && self->m_handlers.m_onRead) {
            self->m_handlers.m_onRead(self->m_pRead);
        }
    }

    static void OnEvent(bufferevent* /*bev*/, short events, void* arg)
    {
        auto* self = static_cast<CPlainTransport*>(arg);
        if (events & BEV_EVENT_CONNECTED) {
            if (self->m_handlers.m_onConnected) {
                self->m_handlers.m_onConnected();
            }
            return;
        }
        if ((events & (BEV_EVENT_EOF | BEV_EVENT_ERROR)) == 0) {
            return;
        }
        CTransportError error;
        error.m_bEof = (events & BEV_EVENT_EOF) != 0;
        if (events & BEV_EVENT_ERROR) {
            error.m_nSysErr = EVUTIL_SOCKET_ERROR();
            error.m_text = evutil_socket_error_to_string(error.m_nSysErr);
        } else {
            error.m_text = "end of file";
        }
        if (self->m_handlers.m_onClosed) {
            self->m_handlers.m_onClosed(error);
        }
    }

    // The most bytes libevent's own read takes from the socket at once.
    static constexpr size_t kLibeventReadStep = 4096;

    CTransportHandlers m_handlers;
    std::function<void()> m_onFlushed;
    bufferevent* m_bev = nullptr;
    evbuffer* m_pRead = nullptr;  // loop thread only: what the handler has not consumed yet
};

}  // namespace

std::unique_ptr<ITransport> CreatePlainTransport(event_base* base, CTransportHandlers handlers)
{
    return std::make_unique<CPlainTransport>(base, std::move(handlers));
}

}  // namespace norva::event_wrap
