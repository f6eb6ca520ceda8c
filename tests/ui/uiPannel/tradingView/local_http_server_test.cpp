// The HTTP layer alone, with curl and raw sockets as its clients.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QThread>

#include <atomic>
#include <condition_variable>

#include "support/sqlite_shell.h"
#include "tests/ui/uiPannel/tradingView/datafeed_fakes.h"
#include "ui/uiPannel/tradingView/local_http_server.h"

namespace {

using namespace datafeed_test;
using norva::pylon::ui::CHttpRequest;
using norva::pylon::ui::CHttpResponse;
using norva::pylon::ui::CLocalHttpServer;

// A handler on a thread of its own that echoes what it was handed; "/block" waits until released.
class HttpLayerTest : public ::testing::Test
{
protected:
    // The order matters: the thread runs and owns m_context before the server is built on that
    // context, and the port is known before a test builds a URL from it. The lambda captures the
    // fixture, so the fixture has to outlive the server.
    void SetUp() override
    {
        m_thread.start();
        // Qt lets an object be moved only from the thread it currently lives in; here that is the
        // test thread, which created m_context.
        m_context.moveToThread(&m_thread);
        m_server = std::make_unique<CLocalHttpServer>(&m_context, [this](const CHttpRequest& request) {
            if (request.url.path() == QLatin1String("/block")) {
                std::unique_lock<std::mutex> lock(m_mutex);
                // The predicate guards against spurious wake-ups, and because m_bReleased is never
                // set back, a "/block" that arrives after release() passes straight through.
                m_cond.wait(lock, [this] { return m_bReleased; });
            }
            // Counted after the wait, so the number stays at 0 for as long as "/block" holds the
            // thread, even with other requests queued behind it.
            ++m_nHandled;
            CHttpResponse response;
            response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain")));
            // The echo leaves the body out; its size travels in a header instead, so a POST of
            // "hello" is seen as 5.
            response.headers.append(qMakePair(QByteArray("X-Body-Size"), QByteArray::number(static_cast<qint64>(request.bodySize))));
            QByteArray echo = request.method.toUtf8() + " " + request.url.path().toUtf8() + "?" +
                              request.url.query().toUtf8();
            for (const auto& header : request.headers) {
                if (header.first.toLower() == "x-probe") {
                    echo += " probe=" + header.second;
                }
            }
            response.body = echo;
            return response;
        });
        m_port = m_server->listen(0);
        ASSERT_NE(m_port, 0);
    }
    // release() has to come first: with the handler still parked in "/block" the thread could not
    // return to its event loop, and wait() would hang. The server goes while the thread still
    // runs, and m_context is destroyed as a member after the thread has ended.
    void TearDown() override
    {
        release();
        m_server.reset();
        m_thread.quit();
        m_thread.wait();
    }
    void release()
    {
        {
            // The flag changes under the mutex, so a handler between its predicate check and its
            // sleep cannot miss the wake-up. The inner scope ends before notify_all(), so the
            // woken handler finds the mutex free.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bReleased = true;
        }
        m_cond.notify_all();
    }
    std::string url(const std::string& target) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + target;
    }
    // Sends raw bytes on a new connection and returns what came back before the server closed
    // it or the time ran out.
    std::string raw(const std::string& bytes, int timeoutMs = 3000) const
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return "connect failed";
        }
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send() may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
            // the server has already closed into an error return; without it SIGPIPE would end the
            // whole test process. After such a break the answer is still read.
            const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        std::string answer;
        pollfd poller{fd, POLLIN, 0};
        char buffer[4096];
        // The timeout counts anew for each wait, so an answer that comes in pieces may take longer
        // than timeoutMs in total. On a connection the server keeps open, this timeout is what
        // ends the loop.
        while (poll(&poller, 1, timeoutMs) > 0) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
        return answer;
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<CLocalHttpServer> m_server;
    std::uint16_t m_port = 0;
    // Atomic because the handler thread increments it while the test thread polls it.
    std::atomic<int> m_nHandled{0};
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_bReleased = false;
};

TEST_F(HttpLayerTest, EveryMethodIsHandedOverWithItsTargetAndHeadersAndKeepAliveReusesTheConnection)
{
    struct Case
    {
        const char* name;
        std::string extra;
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"GET", "-H 'X-Probe: 7'", 200, "GET /a/b?x=1&y=| probe=7"},
        {"OPTIONS", "-X OPTIONS", 200, "OPTIONS /a/b?x=1&y=|"},
        {"POST with a small body", "--data-binary 'hello'", 200, "POST /a/b?x=1&y=|"},
        {"PUT", "-X PUT", 200, "PUT /a/b?x=1&y=|"},
        {"DELETE", "-X DELETE", 200, "DELETE /a/b?x=1&y=|"},
        {"HTTP/1.0", "--http1.0", 200, "GET /a/b?x=1&y=|"},
        // HEAD: curl -I writes the status and headers where the body would go; no echo follows.
        {"HEAD", "-I", 200, "HTTP/1.1 200 OK"},
    };
    for (const Case& c : cases) {
        const CurlAnswer answer = curl(url("/a/b?x=1&y=%7C"), c.extra);
        EXPECT_EQ(answer.status, c.status) << c.name;
        // The echo has no line break, so find() gives npos and the whole body is compared. For
        // HEAD the text is cut at the first line end, which leaves the status line.
        EXPECT_EQ(answer.body.substr(0, answer.body.find("\r\n")), c.body) << c.name;
    }
    EXPECT_EQ(curl(url("/a/b"), "--data-binary 'hello'").headers["x-body-size"], "5");

    // Three requests on one connection.
    const CurlAnswer reused = curl(url("/one"), url("/two") + " " + url("/three"));
    EXPECT_EQ(reused.status, 200);
    EXPECT_NE(reused.trace.find("Re-using existing connection"), std::string::npos) << reused.trace;
    EXPECT_EQ(reused.trace.find("Connection #0 to host 127.0.0.1 left intact") != std::string::npos, true);
    // Raw keep-alive: two requests in one write, both answered on the one connection.
    const std::string both = raw("GET /p HTTP/1.1\r\nHost: x\r\n\r\nGET /q HTTP/1.1\r\nHost: x\r\n\r\n", 1500);
    EXPECT_NE(both.find("GET /p?"), std::string::npos) << both;
    EXPECT_NE(both.find("GET /q?"), std::string::npos) << both;
}

TEST_F(HttpLayerTest, OversizedAndDamagedRequestsAreRefusedAndAGoodClientIsServedAfterwards)
{
    norva::test::CScratchDir dir;
    const std::string big = dir.file("big");
    // 1048576 zero bytes, 1 MiB, are more than the server takes as a body, so the answer is 413
    // and not an echo.
    norva::test::runShell("head -c 1048576 /dev/zero > " + big);
    const CurlAnswer huge = curl(url("/upload"), "--data-binary @" + big);
    EXPECT_EQ(huge.status, 413);

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* expect;  // the start of the answer, empty: closed without one
    };
    // The garbage starts with a NUL, so that string is built with an explicit length; a plain
    // literal would come out empty. The header case sends 70 * 1024 = 71680 bytes of value against
    // a limit of 65536. The declared-body case sends three bytes of the announced 99999999, so its
    // 413 has to come from Content-Length alone.
    const std::vector<Case> cases = {
        {"garbage", std::string("\x00\xff\x13\x37 nonsense\r\n\r\n", 18), "HTTP/1.1 400"},
        {"headers above 64 KiB", "GET / HTTP/1.1\r\nX-Big: " + std::string(70 * 1024, 'a') + "\r\n\r\n", "HTTP/1.1 400"},
        {"a declared body above the cap", "POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\nabc", "HTTP/1.1 413"},
        {"a request cut short", "GET /cut HTT", ""},
    };
    for (const Case& c : cases) {
        const std::string answer = raw(c.bytes, 1500);
        EXPECT_EQ(answer.substr(0, std::string(c.expect).size()), c.expect) << c.name << ": " << answer.substr(0, 80);
    }
    const CurlAnswer good = curl(url("/after"));
    EXPECT_EQ(good.status, 200);
    EXPECT_EQ(good.body, "GET /after?");
}

TEST_F(HttpLayerTest, FiftyParallelConnectionsWhileTheHandlerBlocksAreAllReadAndAnsweredAfterwardsAndGoneOnesDropped)
{
    norva::test::CScratchDir dir;
    // The first request holds the handler thread.
    norva::test::runShell("(curl -s -o /dev/null -w '%{http_code}' --max-time 60 " + url("/block") + " > " +
                          dir.file("blocker") + ") >/dev/null 2>&1 &");
    // The blocker must have been read before the other clients start. Otherwise one of them could
    // reach the handler first, and the count of 0 checked below would not hold.
    ASSERT_TRUE(waitQt([&] { return m_server->requestCount() == 1; }));
    // Each curl runs in the background and writes its status code to a file of its own, c1 to c50,
    // so the shell returns at once and the answers can be counted later.
    norva::test::runShell("for i in $(seq 1 50); do (curl -s -o /dev/null -w '%{http_code}' --max-time 60 " +
                          url("/q?n=") + "$i > " + dir.folder() + "c$i) >/dev/null 2>&1 & done");
    // Five clients give up and close before their answers exist.
    for (int i = 0; i < 5; ++i) {
        // The 100 ms run out with nothing received, then raw() closes the socket; the empty result
        // shows that no answer came early.
        EXPECT_EQ(raw("GET /gone HTTP/1.1\r\nHost: x\r\n\r\n", 100), "");
    }
    // All were accepted and read while the handler is held.
    EXPECT_TRUE(waitQt([&] { return m_server->requestCount() == 56; }, std::chrono::seconds(20)))
        << m_server->requestCount();
    EXPECT_EQ(m_nHandled.load(), 0);
    release();
    // Requests of clients that have left still run through the handler, so the count reaches 56
    // and not 51; what is dropped is their answer.
    ASSERT_TRUE(waitQt([&] { return m_nHandled.load() == 56; }, std::chrono::seconds(30)));
    // The handler count says nothing about when curl has written its file, so the files are
    // polled. The pattern c* leaves out "blocker", and each 200 found is one served client.
    ASSERT_TRUE(waitQt(
        [&] {
            return norva::test::runShell("cat " + dir.folder() + "c* 2>/dev/null | grep -o 200 | wc -l") == "50";
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(norva::test::runShell("cat " + dir.file("blocker")), "200");
    EXPECT_EQ(curl(url("/after")).body, "GET /after?");
}

TEST(HttpLayerPortTest, ATakenPortGivesAnotherLoopbackPort)
{
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The holder listens on a port the system picked, and getsockname() reads back which one, so
    // the test needs no fixed port number.
    ASSERT_EQ(listen(holder, 1), 0);
    socklen_t length = sizeof address;
    getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
    const std::uint16_t taken = ntohs(address.sin_port);

    QThread thread;
    thread.start();
    QObject context;
    context.moveToThread(&thread);
    {
        // The inner scope destroys the server while its thread still runs. An untouched
        // CHttpResponse goes out with status 200.
        CLocalHttpServer server(&context, [](const CHttpRequest&) { return CHttpResponse(); });
        const std::uint16_t port = server.listen(taken);
        EXPECT_NE(port, 0);
        EXPECT_NE(port, taken);
        EXPECT_EQ(curl("http://127.0.0.1:" + std::to_string(port) + "/").status, 200);
    }
    close(holder);
    thread.quit();
    thread.wait();
}

}  // namespace
