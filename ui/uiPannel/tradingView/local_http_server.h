#pragma once

// A small HTTP/1.0 and 1.1 server for the chart pages on libevent's evhttp: bound to 127.0.0.1
// only, keep-alive, every method, request headers and bodies capped at 64 KiB (a larger body is
// answered 413 by evhttp and the connection closed). The loop runs on a thread of its own; each
// request is handed to the handler on the thread of the handler's context object, one at a time
// there, and the answer goes back to the loop, which sends it. So a handler that blocks holds up
// the answers, never the accepting and reading of new requests.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

namespace norva::pylon::ui {

using CHttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct CHttpRequest
{
    QString method;        // "GET", "OPTIONS", ...
    QByteArray target;     // the raw request target, "/path?query"
    QUrl url;              // "http://127.0.0.1:<port>" + target
    CHttpHeaders headers;  // as received, in order
    std::int64_t bodySize = 0;  // read and dropped
};

struct CHttpResponse
{
    int status = 200;
    CHttpHeaders headers;
    QByteArray body;

    static CHttpResponse notFound();
};

class CLocalHttpServer
{
public:
    static constexpr std::size_t kMaxHeadersBytes = 64 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    // An idle keep-alive connection is closed after this long (s).
    static constexpr int kIdleTimeoutS = 120;

    // Runs on the thread of `context`, which must outlive the server.
    using Handler = std::function<CHttpResponse(const CHttpRequest&)>;

    CLocalHttpServer(QObject* context, Handler handler);
    // Any thread but the loop's: stops the loop and joins it; answers still owed are dropped.
    ~CLocalHttpServer();

    CLocalHttpServer(const CLocalHttpServer&) = delete;
    CLocalHttpServer& operator=(const CLocalHttpServer&) = delete;

    // Any thread, once. Binds 127.0.0.1:preferredPort, or a free loopback port when that one is
    // taken (preferredPort 0: a free port at once), and starts the loop. Returns the bound port,
    // 0 when nothing could be bound.
    std::uint16_t listen(std::uint16_t preferredPort);
    std::uint16_t port() const;

    // Requests handed to the handler so far. Any thread.
    std::int64_t requestCount() const;

private:
    class CCore;
    std::shared_ptr<CCore> m_core;
};

}  // namespace norva::pylon::ui
