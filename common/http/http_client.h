#pragma once

// One blocking HTTP(S) request on an event base of its own. HTTPS verifies the chain (system
// store or a CA file), checks the host name and sends it for SNI, with TLS 1.2 or newer. Every
// request has a deadline and limits on the size of the answer's header and body.
// A CHttpClient serves one request at a time on the calling thread; any number of threads may
// run their own clients at once.

#include <cerrno>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "network/net/tls_context.h"

namespace norva::pylon::http {

// (body, code, text): the status code and status line of a response, or (empty, error code,
// reason) when there was none. The code of a failure is never 0: the socket error number when
// the failure has one, else one of the codes below.
using HttpCallback = std::function<void(std::string, int, std::string)>;

// Codes of failures that bring no socket error of their own (errno values of the same meaning).
constexpr int kHttpErrTls = EPROTO;            // the TLS handshake or the certificate failed
constexpr int kHttpErrTimedOut = ETIMEDOUT;    // the request's deadline passed
constexpr int kHttpErrClosedEarly = ECONNRESET;  // the link ended before the answer was whole
constexpr int kHttpErrBadAnswer = EBADMSG;     // a malformed answer
constexpr int kHttpErrTooLong = EMSGSIZE;      // header or body above its limit
constexpr int kHttpErrFailed = EIO;            // any other failure

// libevent's request types as the callers pass them.
enum HttpMethod
{
    HTTP_GET = 1,
    HTTP_POST = 2,
    HTTP_PUT = 8,
    HTTP_DELETE = 16,
};

// What a finished request gave.
struct CHttpResponse
{
    bool m_bHasResponse = false;
    int m_nStatus = 0;
    std::string m_statusLine;
    std::vector<std::pair<std::string, std::string>> m_headers;  // in the order received
    std::string m_body;
    int m_nSocketError = 0;
    std::vector<std::string> m_errors;  // TLS errors, or the reason of a failed connection
};

using HttpDoneCallback = std::function<void(const CHttpResponse& response)>;
// Sees the status and headers of an answer before its body; a non-empty reason refuses it, and
// the request fails with that reason.
using HttpHeadCheck = std::function<std::string(const CHttpResponse& head)>;
// Takes the body bytes as they arrive, in place of collecting them; a non-empty reason ends the
// request as failed.
using HttpBodySink = std::function<std::string(const char* data, size_t length)>;
// Asked every kCancelPollMs while a request runs, on the calling thread; true ends the request
// at once as failed with ECANCELED ("request cancelled").
using HttpCancelCheck = std::function<bool()>;

class CHttpClient
{
public:
    static constexpr int kDefaultTimeoutSecond = 600;
    // The status line and headers of an answer together.
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;
    static constexpr int kCancelPollMs = 50;

    CHttpClient();

    // Adds a header unless one of that name is present.
    void AddHeader(const std::string& name, const std::string& value);
    std::map<std::string, std::string>& headers() { return m_headers; }
    void SetBody(const std::string& body) { m_body = body; }
    // The deadline of the whole request, connect to last body byte; it cancels the request.
    void SetTimeoutSeconds(int seconds) { m_nTimeoutSecond = seconds; }
    // The most body bytes an answer may carry; a longer one fails the request.
    void SetMaxBodyBytes(size_t bytes) { m_nMaxBodyBytes = bytes; }
    // Hooks of a caller that checks the head and streams the body itself (the downloader);
    // empty functions restore the default.
    void SetAnswerHooks(HttpHeadCheck headCheck, HttpBodySink bodySink)
    {
        m_headCheck = std::move(headCheck);
        m_bodySink = std::move(bodySink);
    }
    void SetTlsOptions(const event_wrap::CTlsOptions& options) { m_tlsOptions = options; }
    // An empty check: the request runs to its answer or its deadline.
    void SetCancelCheck(HttpCancelCheck check) { m_cancelCheck = std::move(check); }
    // Any thread. The TLS options of clients made afterwards (a CA file for tests).
    static void SetDefaultTlsOptions(const event_wrap::CTlsOptions& options);

    // Calling thread, blocks. True when the request was not performed.
    bool Start(const std::string& url, HttpCallback callback, int method);
    // The same with a done callback of the caller's own in place of the response callback.
    bool _statrt(const std::string& url, HttpCallback callback, int method, const HttpDoneCallback& done);

    // The request target and the Host value the last Start used.
    const std::string& lastTarget() const { return m_lastTarget; }

private:
    void onRequestDone(const CHttpResponse& response);

    std::map<std::string, std::string> m_headers;
    std::string m_body;
    HttpCallback m_callback;
    int m_nTimeoutSecond = kDefaultTimeoutSecond;
    size_t m_nMaxBodyBytes = kDefaultMaxBodyBytes;
    HttpHeadCheck m_headCheck;
    HttpBodySink m_bodySink;
    HttpCancelCheck m_cancelCheck;
    event_wrap::CTlsOptions m_tlsOptions;
    std::string m_lastTarget;
};

}  // namespace norva::pylon::http
