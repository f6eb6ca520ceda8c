/*
 * Answers HTTP requests by moving them between two threads: a libevent loop that owns the sockets,
 * and the thread of a Qt context object that runs the handler. CCore copies a request on the loop
 * thread and queues the handler call; the response comes back through a locked queue and a wake
 * event, so replies are sent on the loop thread alone. Queued calls hold only a weak_ptr to the
 * core, so a late answer finds it closed or gone. The port is bound and read before the loop
 * starts, and the loop is joined before the server lets go of the core.
 */
#include "ui/uiPannel/tradingView/local_http_server.h"

#include <event2/buffer.h>
#include <event2/event.h>
#include <event2/http.h>
#include <event2/keyvalq_struct.h>
#include <event2/thread.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "common/log/norva_log.h"

namespace norva::pylon::ui {

CHttpResponse CHttpResponse::notFound()
{
    CHttpResponse response;
    response.status = 404;
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain")));
    response.body = "Not Found";
    return response;
}

namespace {

// A command outside the list gives an empty string, not null, so the caller can convert the result
// without a check.
const char* methodName(evhttp_cmd_type command)
{
    switch (command) {
    case EVHTTP_REQ_GET: return "GET";
    case EVHTTP_REQ_POST: return "POST";
    case EVHTTP_REQ_HEAD: return "HEAD";
    case EVHTTP_REQ_PUT: return "PUT";
    case EVHTTP_REQ_DELETE: return "DELETE";
    case EVHTTP_REQ_OPTIONS: return "OPTIONS";
    case EVHTTP_REQ_TRACE: return "TRACE";
    case EVHTTP_REQ_CONNECT: return "CONNECT";
    case EVHTTP_REQ_PATCH: return "PATCH";
    }
    return "";
}

const char* reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "";
    }
}

// With port 0 the system picks the number, so it has to be read back from the socket. The field is
// in network byte order: 6013 is 0x177D, which a little-endian machine would read as 32023 without
// ntohs.
std::uint16_t boundPort(evhttp_bound_socket* handle)
{
    sockaddr_in address {};
    socklen_t length = sizeof(address);
    if (getsockname(evhttp_bound_socket_get_fd(handle), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

}  // namespace

// The loop's state, shared with the answers in flight: an answer that arrives after the loop has
// stopped finds `m_bOpen` false and leaves its request alone (evhttp has freed it).
class CLocalHttpServer::CCore : public std::enable_shared_from_this<CCore>
{
public:
    CCore(QObject* context, Handler handler) : m_context(context), m_handler(std::move(handler)) {}

    ~CCore()
    {
        // The wake event and the evhttp object both belong to the base, so the base is freed last.
        if (m_wake) {
            event_free(m_wake);
        }
        if (m_http) {
            evhttp_free(m_http);
        }
        if (m_base) {
            event_base_free(m_base);
        }
    }

    std::uint16_t start(std::uint16_t preferredPort)
    {
        // libevent has to be told about threads before a base is created, or that base has no
        // locks and post() could not activate the event from the handler thread. Once per process
        // is enough.
        static std::once_flag s_threads;
        std::call_once(s_threads, [] { evthread_use_pthreads(); });
        m_base = event_base_new();
        m_http = m_base ? evhttp_new(m_base) : nullptr;
        // The event watches no descriptor (-1), so it fires only when post() activates it;
        // EV_PERSIST keeps it added after each firing.
        m_wake = m_base ? event_new(m_base, -1, EV_PERSIST, &CCore::onWake, this) : nullptr;
        if (!m_http || !m_wake) {
            NLOG_ERR << " local HTTP server: no event base";
            return 0;
        }
        event_add(m_wake, nullptr);
        // evhttp answers a method outside this mask by itself, and its default mask lacks OPTIONS,
        // so a preflight request would not reach the handler.
        evhttp_set_allowed_methods(m_http, EVHTTP_REQ_GET | EVHTTP_REQ_POST | EVHTTP_REQ_HEAD | EVHTTP_REQ_PUT |
                                               EVHTTP_REQ_DELETE | EVHTTP_REQ_OPTIONS | EVHTTP_REQ_TRACE |
                                               EVHTTP_REQ_CONNECT | EVHTTP_REQ_PATCH);
        evhttp_set_max_headers_size(m_http, static_cast<ev_ssize_t>(kMaxHeadersBytes));
        evhttp_set_max_body_size(m_http, static_cast<ev_ssize_t>(kMaxBodyBytes));
        evhttp_set_timeout(m_http, kIdleTimeoutS);
        // With no default type, a response carries a Content-Type only if its own headers list
        // one; the bare 500 and 503 answers go out without it.
        evhttp_set_default_content_type(m_http, nullptr);
        evhttp_set_gencb(m_http, &CCore::onRequest, this);

        evhttp_bound_socket* handle = nullptr;
        if (preferredPort != 0) {
            handle = evhttp_bind_socket_with_handle(m_http, "127.0.0.1", preferredPort);
            if (!handle) {
                NLOG_INFO << " local HTTP server: port " << static_cast<std::uint32_t>(preferredPort)
                          << " is taken, binding a free loopback port";
            }
        }
        if (!handle) {
            handle = evhttp_bind_socket_with_handle(m_http, "127.0.0.1", 0);
        }
        if (!handle) {
            return 0;
        }
        // Read before the thread starts, because handOver() uses the port on the loop thread
        // without a lock.
        m_nPort = boundPort(handle);
        // stop() joins the thread before the core can go.
        m_thread = std::thread([this] { event_base_dispatch(m_base); });
        return m_nPort;
    }

    void stop()
    {
        if (m_thread.joinable()) {
            event_base_loopbreak(m_base);
            m_thread.join();
        }
        // The loop is joined by now, so sendAnswers() cannot be running. The handler thread may
        // still call post(), and the lock makes that answer either land before the clear or see
        // the closed flag.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bOpen = false;
        m_answers.clear();
    }

    std::uint16_t port() const { return m_nPort; }
    std::int64_t requestCount() const { return m_nRequests.load(); }

private:
    struct Answer
    {
        evhttp_request* request;
        CHttpResponse response;
    };

    static void onRequest(evhttp_request* request, void* arg) { static_cast<CCore*>(arg)->handOver(request); }
    static void onWake(evutil_socket_t, short, void* arg) { static_cast<CCore*>(arg)->sendAnswers(); }

    // Loop thread.
    void handOver(evhttp_request* request)
    {
        // The request belongs to evhttp and the loop thread, so the handler gets a full copy. The
        // raw pointer travels along only as a ticket for the reply and is not read on the
        // handler's thread.
        CHttpRequest copy;
        copy.method = QString::fromLatin1(methodName(evhttp_request_get_command(request)));
        const char* uri = evhttp_request_get_uri(request);
        copy.target = QByteArray(uri ? uri : "");
        copy.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_nPort) + QString::fromUtf8(copy.target));
        if (evkeyvalq* headers = evhttp_request_get_input_headers(request)) {
            for (evkeyval* header = headers->tqh_first; header; header = header->next.tqe_next) {
                copy.headers.append({QByteArray(header->key), QByteArray(header->value)});
            }
        }
        if (evbuffer* body = evhttp_request_get_input_buffer(request)) {
            copy.bodySize = static_cast<std::int64_t>(evbuffer_get_length(body));
            evbuffer_drain(body, evbuffer_get_length(body));
        }
        ++m_nRequests;
        // A strong pointer here would let a call waiting in the context's event queue keep the
        // core alive after its server is destroyed. The handler itself still runs in that case;
        // only its answer is dropped.
        std::weak_ptr<CCore> weak = shared_from_this();
        const Handler handler = m_handler;
        auto run = [weak, handler, request, copy] {
            CHttpResponse response;
            // An exception must not escape into the Qt event loop that runs this call, so it is
            // turned into a 500 with an empty body.
            try {
                response = handler(copy);
            } catch (...) {
                NLOG_ERR << " local HTTP handler threw for " << copy.url.path();
                response = CHttpResponse();
                response.status = 500;
            }
            if (const auto core = weak.lock()) {
                core->post(request, std::move(response));
            }
        };
        // With no context, or when the call cannot be queued, the loop thread answers 503 itself;
        // otherwise the client would wait for a reply that never comes.
        if (!m_context || !QMetaObject::invokeMethod(m_context, run, Qt::QueuedConnection)) {
            CHttpResponse gone;
            gone.status = 503;
            post(request, std::move(gone));
        }
    }

    // Handler thread (or the loop's).
    void post(evhttp_request* request, CHttpResponse response)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_bOpen) {
                return;
            }
            m_answers.push_back(Answer{request, std::move(response)});
        }
        // Activated after the push, so the loop finds the answer when it wakes. Three posts before
        // the loop gets to run may cause a single wake, which is enough because sendAnswers()
        // takes the whole queue.
        event_active(m_wake, EV_READ, 0);
    }

    // Loop thread.
    void sendAnswers()
    {
        std::deque<Answer> answers;
        {
            // The lock is held for the swap only, so sending does not hold up a handler that is
            // posting its answer.
            std::lock_guard<std::mutex> lock(m_mutex);
            answers.swap(m_answers);
        }
        for (Answer& answer : answers) {
            evkeyvalq* out = evhttp_request_get_output_headers(answer.request);
            for (const auto& header : answer.response.headers) {
                evhttp_add_header(out, header.first.constData(), header.second.constData());
            }
            evbuffer* body = evbuffer_new();
            // evbuffer_add copies the bytes and evhttp_send_reply moves them into the connection's
            // output, so the buffer is still freed here.
            evbuffer_add(body, answer.response.body.constData(), static_cast<size_t>(answer.response.body.size()));
            // A request whose connection has gone is freed here by evhttp.
            evhttp_send_reply(answer.request, answer.response.status, reasonOf(answer.response.status), body);
            evbuffer_free(body);
        }
    }

    QObject* m_context;
    Handler m_handler;
    event_base* m_base = nullptr;
    evhttp* m_http = nullptr;
    event* m_wake = nullptr;
    std::thread m_thread;
    std::uint16_t m_nPort = 0;
    std::atomic<std::int64_t> m_nRequests{0};
    // Guards m_bOpen and m_answers, which the loop, the handler's thread and the caller of stop()
    // share.
    std::mutex m_mutex;
    bool m_bOpen = true;
    std::deque<Answer> m_answers;
};

// The core has to be owned by a shared_ptr, because handOver() calls shared_from_this().
CLocalHttpServer::CLocalHttpServer(QObject* context, Handler handler)
    : m_core(std::make_shared<CCore>(context, std::move(handler)))
{
}

CLocalHttpServer::~CLocalHttpServer()
{
    // Explicit, since releasing the pointer may not destroy the core at once: a handler call that
    // is just posting can hold it a moment longer. The thread must also be joined before its
    // std::thread is destroyed.
    m_core->stop();
}

std::uint16_t CLocalHttpServer::listen(std::uint16_t preferredPort)
{
    return m_core->start(preferredPort);
}

std::uint16_t CLocalHttpServer::port() const
{
    return m_core->port();
}

std::int64_t CLocalHttpServer::requestCount() const
{
    return m_core->requestCount();
}

}  // namespace norva::pylon::ui
