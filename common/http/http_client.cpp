// The HTTP(S) request on its own event base; libevent's callbacks stay in this file.

#include "common/http/http_client.h"

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/bufferevent_ssl.h>
#include <event2/event.h>
#include <event2/http.h>
#include <event2/keyvalq_struct.h>
#include <event2/util.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "common/log/norva_log.h"
#include "network/net/tcp_client.h"

namespace norva::pylon::http {

namespace {

// Guards g_defaultTls, which can be set from one thread while another makes a client. The
// constructor copies the options under this lock, so a later change of the default leaves clients
// already made as they are.
std::mutex g_defaultsMutex;
event_wrap::CTlsOptions g_defaultTls;

// The code and text of a failure that has no socket error of its own, by libevent's reason.
std::pair<int, const char*> requestFailure(int error)
{
    // OnError may never have run, in which case the argument is still -1 and takes the default
    // branch. The texts are string literals, so the returned pointer stays valid after the call.
    switch (error) {
        case EVREQ_HTTP_TIMEOUT:
            return {kHttpErrTimedOut, "request timed out"};
        case EVREQ_HTTP_EOF:
            return {kHttpErrClosedEarly, "connection closed before the answer was complete"};
        case EVREQ_HTTP_INVALID_HEADER:
            return {kHttpErrBadAnswer, "invalid or oversized response header"};
        case EVREQ_HTTP_BUFFER_ERROR:
            return {kHttpErrClosedEarly, "connection failed"};
        case EVREQ_HTTP_REQUEST_CANCEL:
            return {ECANCELED, "request cancelled"};
        case EVREQ_HTTP_DATA_TOO_LONG:
            return {kHttpErrTooLong, "answer above its size limit"};
        default:
            return {kHttpErrFailed, "request failed"};
    }
}

// errno is thread-wide: after a failure it often still holds what an earlier, harmless call left
// (EINPROGRESS of the connect, EAGAIN of the last read), which says nothing of this failure.
bool isFailureErrno(int error)
{
    // A false result doesn't mean success: describeFailure then falls back to libevent's own
    // reason. With EVREQ_HTTP_EOF, a left-over EAGAIN gives kHttpErrClosedEarly, while a real
    // EPIPE is reported as EPIPE.
    return error != 0 && error != EINPROGRESS && error != EAGAIN && error != EWOULDBLOCK && error != EINTR &&
           error != ENOTCONN;
}

// Everything one request owns; freed in reverse order at the end of _statrt.
struct CRequestScope
{
    event_base* m_base = nullptr;
    evhttp_uri* m_uri = nullptr;
    // Members are destroyed after the destructor's body, so the context is let go only after
    // SSL_free or the freeing of the bufferevent.
    std::shared_ptr<SSL_CTX> m_ctx;
    SSL* m_ssl = nullptr;  // until a TLS bufferevent takes it over
    bufferevent* m_bev = nullptr;
    evhttp_connection* m_connection = nullptr;
    // This pointer and the three below are borrowed, from the caller's argument or from the
    // client's members. They stay valid because _statrt blocks until the loop has ended.
    const HttpDoneCallback* m_done = nullptr;
    const HttpHeadCheck* m_headCheck = nullptr;
    const HttpBodySink* m_bodySink = nullptr;
    const HttpCancelCheck* m_cancelCheck = nullptr;
    evhttp_request* m_pRequest = nullptr;  // until libevent frees it
    event* m_pDeadline = nullptr;
    event* m_pAbort = nullptr;
    event* m_pCancelPoll = nullptr;
    int m_nTimeoutSecond = 0;
    // libevent's reasons count from 0, so -1 can stand for "the error callback has not run";
    // OnDone tests for that with < 0.
    int m_nRequestError = -1;
    // The errno at the moment of OnError, kept because later calls may overwrite it; 0 when none
    // was saved.
    int m_nErrorAtFailure = 0;
    // Set by the first OnDone, so that the done callback runs at most once per request.
    bool m_bDone = false;
    bool m_bTimedOut = false;
    bool m_bCancelled = false;
    std::string m_refusal;  // why a hook refused the answer

    // The events go before the base they belong to, and the base goes last. m_ssl is still set
    // here only if no bufferevent took it over, so it isn't freed twice.
    ~CRequestScope()
    {
        for (event* ev : {m_pDeadline, m_pAbort, m_pCancelPoll}) {
            if (ev != nullptr) {
                event_free(ev);
            }
        }
        if (m_connection != nullptr) {
            evhttp_connection_free(m_connection);  // frees the bufferevent too
        } else if (m_bev != nullptr) {
            bufferevent_free(m_bev);
        }
        if (m_ssl != nullptr) {
            SSL_free(m_ssl);
        }
        if (m_uri != nullptr) {
            evhttp_uri_free(m_uri);
        }
        if (m_base != nullptr) {
            event_base_free(m_base);
        }
    }

    // The first cause that fits wins: cancel, deadline, refusal by a hook, TLS, name lookup,
    // socket error, then libevent's reason. The first three are decided by this side and come
    // first because ending the request leaves errors behind that would hide them.
    void describeFailure(int socketError, CHttpResponse& response)
    {
        if (m_bCancelled) {
            response.m_nSocketError = ECANCELED;
            response.m_errors.push_back("request cancelled");
            return;
        }
        if (m_bTimedOut) {
            response.m_nSocketError = kHttpErrTimedOut;
            response.m_errors.push_back("request timed out after " + std::to_string(m_nTimeoutSecond) + " s");
            return;
        }
        if (!m_refusal.empty()) {
            response.m_nSocketError = kHttpErrBadAnswer;
            response.m_errors.push_back(m_refusal);
            return;
        }
        // Once the bufferevent owns the SSL object, it can be reached only through it. For a plain
        // http connection libevent returns null here, and the error loop below finds nothing.
        SSL* ssl = m_ssl == nullptr && m_bev != nullptr ? bufferevent_openssl_get_ssl(m_bev) : nullptr;
        const std::string verifyText = event_wrap::TlsVerifyText(ssl);
        if (!verifyText.empty()) {
            response.m_errors.push_back(verifyText);
        }
        unsigned long code = 0;
        // Each call takes one error off the bufferevent's queue, and 0 means that it is empty.
        while (m_bev != nullptr && (code = bufferevent_get_openssl_error(m_bev))) {
            // libevent files a failed system call (a refused connect) as the bare SSL_ERROR_SYSCALL,
            // with no OpenSSL library: the socket error below names that cause.
            if (ERR_GET_LIB(code) == 0) {
                continue;
            }
            char buffer[256];
            ERR_error_string_n(code, buffer, sizeof(buffer));
            response.m_errors.push_back(buffer);
        }
        // One text is enough to call it a TLS failure: the response came in without errors, so
        // what is here was added by the two steps above.
        if (!response.m_errors.empty()) {
            response.m_nSocketError = kHttpErrTls;
            return;
        }
        // A failed lookup is recorded on the bufferevent and not in errno, so it has to be asked
        // for before errno is considered.
        if (m_bev != nullptr && bufferevent_socket_get_dns_error(m_bev) != 0) {
            response.m_nSocketError = event_wrap::kHostNotFound;
            response.m_errors.push_back(evutil_gai_strerror(bufferevent_socket_get_dns_error(m_bev)));
            return;
        }
        // In the three excluded cases libevent itself gave the request up, so whatever errno holds
        // is not the cause.
        if (isFailureErrno(socketError) && m_nRequestError != EVREQ_HTTP_TIMEOUT &&
            m_nRequestError != EVREQ_HTTP_DATA_TOO_LONG && m_nRequestError != EVREQ_HTTP_INVALID_HEADER) {
            response.m_nSocketError = socketError;
            response.m_errors.push_back(evutil_socket_error_to_string(socketError));
            return;
        }
        const auto [failureCode, text] = requestFailure(m_nRequestError);
        response.m_nSocketError = failureCode;
        response.m_errors.push_back(text);
    }

    // The deadline passed, or a hook refused the answer: cancel (libevent then calls nobody back)
    // and report the failure ourselves.
    static void OnDeadline(evutil_socket_t, short, void* arg)
    {
        auto* self = static_cast<CRequestScope*>(arg);
        // The sink may have refused the answer while the abort event was still waiting for its
        // turn. The refusal then stays the reported reason, even if the deadline fires first.
        self->m_bTimedOut = self->m_refusal.empty();
        self->abort();
    }
    static void OnAbort(evutil_socket_t, short, void* arg) { static_cast<CRequestScope*>(arg)->abort(); }
    static void OnCancelPoll(evutil_socket_t, short, void* arg)
    {
        auto* self = static_cast<CRequestScope*>(arg);
        if (!(*self->m_cancelCheck)()) {
            return;
        }
        // Must be set before abort(), which builds the failure response from this flag before it
        // returns.
        self->m_bCancelled = true;
        self->abort();
    }
    void abort()
    {
        // Makes late events harmless: the deadline, the abort event and the cancel poll can become
        // due in the same turn of the loop, after one of them has already ended the request.
        if (m_bDone || m_pRequest == nullptr) {
            return;
        }
        evhttp_request* request = m_pRequest;
        // Cleared before the cancel, which frees the request, so nothing reached from there can
        // use the old pointer. OnDone is then called by hand with a null request and takes its
        // failure branch.
        m_pRequest = nullptr;
        evhttp_cancel_request(request);
        OnDone(nullptr, this);
    }

    static int OnHead(evhttp_request* request, void* arg)
    {
        auto* self = static_cast<CRequestScope*>(arg);
        if (self->m_headCheck == nullptr || !*self->m_headCheck) {
            return 0;
        }
        CHttpResponse head;
        head.m_bHasResponse = true;
        readHead(request, head);
        self->m_refusal = (*self->m_headCheck)(head);
        // A negative result makes libevent drop the connection and fail the request.
        // describeFailure looks at m_refusal before libevent's reason, so the caller gets the
        // hook's text with kHttpErrBadAnswer.
        return self->m_refusal.empty() ? 0 : -1;
    }

    static void OnChunk(evhttp_request* request, void* arg)
    {
        auto* self = static_cast<CRequestScope*>(arg);
        if (!self->m_refusal.empty()) {
            return;  // the abort is on its way; libevent drops these bytes
        }
        evbuffer* input = evhttp_request_get_input_buffer(request);
        // The first peek only counts the buffer's separate pieces, the second fills in their
        // addresses, so the sink reads the bytes without a copy. Three pieces mean three sink
        // calls, in order. libevent drains the buffer when this callback returns, so the sink must
        // keep what it needs.
        const int count = evbuffer_peek(input, -1, nullptr, nullptr, 0);
        std::vector<evbuffer_iovec> chunks(static_cast<size_t>(count > 0 ? count : 0));
        evbuffer_peek(input, -1, nullptr, chunks.data(), count);
        for (const evbuffer_iovec& chunk : chunks) {
            self->m_refusal = (*self->m_bodySink)(static_cast<const char*>(chunk.iov_base), chunk.iov_len);
            if (!self->m_refusal.empty()) {
                // Cancelling inside libevent's own read is not safe: at the next turn of the loop.
                event_active(self->m_pAbort, EV_TIMEOUT, 0);
                return;
            }
        }
    }

    static void readHead(evhttp_request* request, CHttpResponse& response)
    {
        response.m_nStatus = evhttp_request_get_response_code(request);
        const char* line = evhttp_request_get_response_code_line(request);
        // libevent gives only the reason phrase here: for "HTTP/1.1 404 Not Found" this is "Not
        // Found", without version and number.
        response.m_statusLine = line != nullptr ? line : "";
        evkeyvalq* headers = evhttp_request_get_input_headers(request);
        for (evkeyval* h = headers->tqh_first; h != nullptr; h = h->next.tqe_next) {
            // Repeated headers, such as several Set-Cookie lines, are all kept as separate
            // entries.
            response.m_headers.emplace_back(h->key, h->value);
        }
    }

    static void OnError(evhttp_request_error error, void* arg)
    {
        auto* self = static_cast<CRequestScope*>(arg);
        self->m_pRequest = nullptr;  // freed by libevent before it calls us
        // Has to be read first thing, before another call can change errno; OnDone runs later and
        // prefers this value.
        self->m_nErrorAtFailure = EVUTIL_SOCKET_ERROR();
        self->m_nRequestError = error;
    }

    // Reached from libevent or from abort(). A null request means failure; a given one is valid
    // only during this call, which is why head and body are copied out.
    static void OnDone(evhttp_request* request, void* arg)
    {
        auto* self = static_cast<CRequestScope*>(arg);
        int socketError = self->m_nErrorAtFailure != 0 ? self->m_nErrorAtFailure : EVUTIL_SOCKET_ERROR();
        // libevent ends a refused connect by shutting the socket down and calling the request
        // back without its error callback, which leaves ENOTCONN behind.
        if (self->m_nRequestError < 0 && socketError == ENOTCONN) {
            socketError = ECONNREFUSED;
        }
        if (self->m_bDone) {
            return;
        }
        self->m_bDone = true;
        self->m_pRequest = nullptr;
        CHttpResponse response;
        // A request can come back without an answer, with status 0, when the connection failed.
        // Any real status counts as a response, so a 404 or 500 is not a failure here.
        if (request != nullptr && evhttp_request_get_response_code(request) != 0 && self->m_refusal.empty()) {
            response.m_bHasResponse = true;
            readHead(request, response);
            evbuffer* input = evhttp_request_get_input_buffer(request);
            const size_t length = evbuffer_get_length(input);
            // With a body sink set, libevent has already drained the bytes after each OnChunk, so
            // the body stays empty.
            response.m_body.resize(length);
            evbuffer_copyout(input, response.m_body.data(), length);
        } else {
            self->describeFailure(socketError, response);
        }
        (*self->m_done)(response);
        // Needed because the armed deadline and the repeating cancel poll would keep the loop
        // alive: with the default timeout, _statrt could go on blocking for up to 600 seconds
        // after the answer.
        event_base_loopexit(self->m_base, nullptr);
    }
};

}  // namespace

CHttpClient::CHttpClient()
{
    std::lock_guard<std::mutex> lock(g_defaultsMutex);
    m_tlsOptions = g_defaultTls;
}

void CHttpClient::SetDefaultTlsOptions(const event_wrap::CTlsOptions& options)
{
    std::lock_guard<std::mutex> lock(g_defaultsMutex);
    g_defaultTls = options;
}

void CHttpClient::AddHeader(const std::string& name, const std::string& value)
{
    // The map compares names by exact case, so "Accept" and "accept" are two entries. Headers are
    // later sent in the map's order, not in the order they were added.
    m_headers.emplace(name, value);
}

bool CHttpClient::Start(const std::string& url, HttpCallback callback, int method)
{
    // The callback is moved into m_callback by _statrt, where onRequestDone finds it. The lambda
    // lives until this call returns, which covers the whole run of the loop.
    return _statrt(url, std::move(callback), method,
                   [this](const CHttpResponse& response) { onRequestDone(response); });
}

void CHttpClient::onRequestDone(const CHttpResponse& response)
{
    if (!m_callback) {
        return;
    }
    if (response.m_bHasResponse) {
        m_callback(response.m_body, response.m_nStatus, response.m_statusLine);
        return;
    }
    std::fprintf(stderr, "some request failed - no idea which one though!\n");
    if (!response.m_errors.empty()) {
        for (const std::string& text : response.m_errors) {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
        // Only the first text reaches the caller; further ones, such as the OpenSSL errors after a
        // certificate message, go to stderr alone.
        m_callback("", response.m_nSocketError, response.m_errors.front());
        return;
    }
    const char* text = evutil_socket_error_to_string(response.m_nSocketError);
    std::fprintf(stderr, "socket error = %s (%d)\n", text, response.m_nSocketError);
    m_callback("", response.m_nSocketError, text);
}

// True means that the request was not performed. A URL that can't be used gives only that result,
// with no callback. A failed set-up also calls the response callback, but not done. Once the
// request runs, or was cancelled beforehand, the outcome comes through done and the result is
// false, even if the request failed.
bool CHttpClient::_statrt(const std::string& url, HttpCallback callback, int method,
                          const HttpDoneCallback& done)
{
    m_callback = std::move(callback);
    // Its destructor cleans up on every return below, so each resource is stored in it as soon as
    // it exists.
    CRequestScope scope;
    scope.m_done = &done;
    scope.m_uri = evhttp_uri_parse(url.c_str());
    if (scope.m_uri == nullptr) {
        std::fprintf(stderr, "malformed url");
        return true;
    }
    const char* scheme = evhttp_uri_get_scheme(scope.m_uri);
    if (scheme == nullptr || (strcasecmp(scheme, "https") != 0 && strcasecmp(scheme, "http") != 0)) {
        std::fprintf(stderr, "url must be http or https");
        return true;
    }
    const bool tls = strcasecmp(scheme, "https") == 0;
    const char* hostText = evhttp_uri_get_host(scope.m_uri);
    if (hostText == nullptr || *hostText == '\0') {
        std::fprintf(stderr, "url must have a host");
        return true;
    }
    const std::string host = hostText;
    int port = evhttp_uri_get_port(scope.m_uri);
    // libevent gives -1 when the URL names no port.
    if (port == -1) {
        port = tls ? 443 : 80;
    }
    const char* path = evhttp_uri_get_path(scope.m_uri);
    std::string target = (path == nullptr || *path == '\0') ? "/" : path;
    if (const char* query = evhttp_uri_get_query(scope.m_uri)) {
        target += "?";
        target += query;
    }
    m_lastTarget = target;
    if (m_cancelCheck && m_cancelCheck()) {
        // Cancelled before it started: nothing leaves.
        CHttpResponse cancelled;
        cancelled.m_nSocketError = ECANCELED;
        cancelled.m_errors.push_back("request cancelled");
        done(cancelled);
        return false;
    }

    const auto fail = [this](const std::string& text) {
        // A set-up failure is a failed request with its reason, never the end of the process.
        std::fprintf(stderr, "%s\n", text.c_str());
        // Code -1 marks a failed set-up, unlike the positive error codes of a request that ran.
        if (m_callback) {
            m_callback("", -1, text);
        }
        return true;
    };
    if (tls) {
        std::string error;
        scope.m_ctx = event_wrap::SharedTlsClientContext(m_tlsOptions, &error);
        if (!scope.m_ctx) {
            return fail(error);
        }
        scope.m_ssl = event_wrap::NewTlsClientSsl(scope.m_ctx.get(), host, &error);
        if (scope.m_ssl == nullptr) {
            return fail(error);
        }
    }
    scope.m_base = event_base_new();
    if (scope.m_base == nullptr) {
        return fail(std::string("event_base_new(): ") + std::strerror(errno));
    }
    if (tls) {
        // The descriptor -1 lets libevent create the socket when it connects. Deferred callbacks
        // run from the loop instead of from inside the TLS read or write that caused them.
        scope.m_bev =
            bufferevent_openssl_socket_new(scope.m_base, -1, scope.m_ssl, BUFFEREVENT_SSL_CONNECTING,
                                           BEV_OPT_CLOSE_ON_FREE | BEV_OPT_DEFER_CALLBACKS);
        if (scope.m_bev != nullptr) {
            scope.m_ssl = nullptr;  // owned by the bufferevent now
            // Some servers close the link without TLS's closing message; libevent then reports an
            // ordinary end of file instead of an error.
            bufferevent_openssl_set_allow_dirty_shutdown(scope.m_bev, 1);
        }
    } else {
        scope.m_bev = bufferevent_socket_new(scope.m_base, -1, BEV_OPT_CLOSE_ON_FREE);
    }
    if (scope.m_bev == nullptr) {
        return fail("bufferevent_openssl_socket_new() failed");
    }
    // From here the connection owns the bufferevent. Without a DNS base, libevent looks the host
    // name up in a blocking call.
    scope.m_connection = evhttp_connection_base_bufferevent_new(scope.m_base, nullptr, scope.m_bev,
                                                                host.c_str(), static_cast<uint16_t>(port));
    if (scope.m_connection == nullptr) {
        return fail("evhttp_connection_base_bufferevent_new() failed");
    }
    // This limit is for a single wait and starts again whenever bytes move, so a server that sends
    // slowly but steadily never reaches it. The deadline timer below bounds the whole request.
    evhttp_connection_set_timeout(scope.m_connection, m_nTimeoutSecond);
    evhttp_connection_set_max_headers_size(scope.m_connection, static_cast<ev_ssize_t>(kMaxHeaderBytes));
    evhttp_connection_set_max_body_size(scope.m_connection, static_cast<ev_ssize_t>(m_nMaxBodyBytes));
    scope.m_nTimeoutSecond = m_nTimeoutSecond;
    scope.m_pDeadline = evtimer_new(scope.m_base, &CRequestScope::OnDeadline, &scope);
    // Waits for no descriptor and no time, and is never added to the loop: it runs only when
    // OnChunk activates it.
    scope.m_pAbort = event_new(scope.m_base, -1, 0, &CRequestScope::OnAbort, &scope);
    if (scope.m_pDeadline == nullptr || scope.m_pAbort == nullptr) {
        return fail("evtimer_new() failed");
    }
    evhttp_request* request = evhttp_request_new(&CRequestScope::OnDone, &scope);
    if (request == nullptr) {
        return fail("evhttp_request_new() failed");
    }
    // libevent hands the error, header and chunk callbacks the same argument as the completion
    // callback, so all of them receive the scope.
    evhttp_request_set_error_cb(request, &CRequestScope::OnError);
    scope.m_headCheck = &m_headCheck;
    evhttp_request_set_header_cb(request, &CRequestScope::OnHead);
    if (m_bodySink) {
        scope.m_bodySink = &m_bodySink;
        evhttp_request_set_chunked_cb(request, &CRequestScope::OnChunk);
    }
    if (m_cancelCheck) {
        scope.m_cancelCheck = &m_cancelCheck;
        scope.m_pCancelPoll = event_new(scope.m_base, -1, EV_PERSIST, &CRequestScope::OnCancelPoll, &scope);
        if (scope.m_pCancelPoll == nullptr) {
            // The connection doesn't own the request before evhttp_make_request, so it is freed by
            // hand here.
            evhttp_request_free(request);
            return fail("event_new() failed");
        }
    }

    evkeyvalq* output = evhttp_request_get_output_headers(request);
    // The port is always included, even the default one, as in "example.com:443".
    const std::string hostValue = host + ":" + std::to_string(port);
    evhttp_add_header(output, "Host", hostValue.c_str());
    evhttp_add_header(output, "Connection", "close");
    for (const auto& [name, value] : m_headers) {
        evhttp_add_header(output, name.c_str(), value.c_str());
    }
    if (!m_body.empty()) {
        // The bytes are copied, so m_body is still there for another Start.
        evbuffer_add(evhttp_request_get_output_buffer(request), m_body.data(), m_body.size());
        evhttp_add_header(output, "Content-Length", std::to_string(m_body.size()).c_str());
    }
    NLOG_INFO << " Host:" << host << " " << port;

    // The HttpMethod values equal libevent's own, so the cast needs no mapping. By libevent's
    // contract the connection takes the request over even if this call fails, so the branch below
    // must not free it.
    if (evhttp_make_request(scope.m_connection, request, static_cast<evhttp_cmd_type>(method),
                            target.c_str()) != 0) {
        return fail("evhttp_make_request() failed");
    }
    scope.m_pRequest = request;
    // With a timeout of 0 or less the timer exists but is never armed.
    if (m_nTimeoutSecond > 0) {
        const timeval deadline{m_nTimeoutSecond, 0};
        evtimer_add(scope.m_pDeadline, &deadline);
    }
    if (scope.m_pCancelPoll != nullptr) {
        // 50 ms become 50,000 microseconds; this field must stay below 1,000,000, so kCancelPollMs
        // has to be under 1000.
        const timeval poll{0, kCancelPollMs * 1000};
        event_add(scope.m_pCancelPoll, &poll);
    }
    // Blocks until OnDone ends the loop; the hooks and the done callback run inside this call, on
    // this thread.
    event_base_dispatch(scope.m_base);
    return false;
}

}  // namespace norva::pylon::http
