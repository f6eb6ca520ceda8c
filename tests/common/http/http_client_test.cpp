/*
 * Runs the HTTP client against local peer processes and checks both what it sends and what its
 * callback receives. Each test starts a peer if it needs one, sets up a client, calls Start with a
 * callback that fills an Outcome, and reads that Outcome as soon as Start returns. A false return
 * does not mean success: refused, timed out and cancelled requests return false as well, and the
 * callback's code tells them apart. True appears for requests that could not be set up, such as a
 * bad URL or unusable trusted roots. The client's messages on stderr are captured around the
 * failing calls, and the HTTPS tests add certificates made for the test.
 */
#include "common/http/http_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "peers/peak_rss.h"
#include "peers/peer_process.h"
#include "peers/test_certs.h"

NORVA_SMALL_ASAN_QUARANTINE

using norva::pylon::http::CHttpClient;
using norva::test::CPeerProcess;

namespace {

// The called flag separates a callback that never ran from one that ran with an empty body and
// code 0.
struct Outcome
{
    bool called = false;
    std::string body;
    int code = 0;
    std::string text;
};

norva::pylon::http::HttpCallback store(Outcome& o)
{
    // The Outcome is captured by reference, so it has to outlive the request. Tests that send
    // several requests use a new one for each, or results of an earlier call could pass for the
    // later one.
    return [&o](std::string body, int code, std::string text) {
        o.called = true;
        o.body = std::move(body);
        o.code = code;
        o.text = std::move(text);
    };
}

int freePort()
{
    // The port in the zeroed address is 0, so bind lets the system pick an unused one and
    // getsockname reads it back. The socket never listens and is closed before returning, so a
    // connection to that port is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    // The address holds the port in network byte order, so it is converted before it goes into a
    // URL.
    return ntohs(a.sin_port);
}

// Header values by name from the peer's raw header list.
std::vector<std::pair<std::string, std::string>> rawHeaders(const nlohmann::json& echo)
{
    // A list of pairs rather than a map: it keeps the order of arrival and any repeated names, and
    // the tests check headers by position.
    std::vector<std::pair<std::string, std::string>> out;
    const auto& raw = echo["headers"];
    // Names and values alternate in the raw list, so the step is 2. Testing i + 1 against the size
    // copes with an empty list and ignores a name without a value.
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        out.emplace_back(raw[i].get<std::string>(), raw[i + 1].get<std::string>());
    }
    return out;
}

class HttpClientTest : public ::testing::Test
{
protected:
    // Writing to a socket the peer has closed would raise SIGPIPE and kill the test process;
    // ignored, the write fails with an error instead. The setting applies to the whole process.
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
};

}  // namespace

struct BadUrlRow
{
    // Used as the suffix of the generated test name, so it may hold only letters and digits
    // (GoogleTest also reserves underscores for itself). The same goes for the other row types
    // below.
    const char* name;
    const char* url;
    const char* printed;
};

class HttpBadUrl : public HttpClientTest, public ::testing::WithParamInterface<BadUrlRow>
{
};

TEST_P(HttpBadUrl, FailsAtOnceWithoutCallback)
{
    CHttpClient client;
    Outcome o;
    // The capture must begin before Start, and it must be fetched before another one begins, since
    // GoogleTest allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(client.Start(GetParam().url, store(o), norva::pylon::http::HTTP_GET));
    // An exact comparison: the message is the whole output, without a line break or prefix.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().printed);
    // For a bad URL the true return and the stderr text are the only signals, so a caller waiting
    // for its callback would wait for ever.
    EXPECT_FALSE(o.called);
}

// The rows fail at different points: a scheme other than the two accepted, an empty host between
// the slashes and the path, and an IPv6 bracket that is never closed.
INSTANTIATE_TEST_SUITE_P(Rows, HttpBadUrl,
                         ::testing::Values(BadUrlRow{"otherScheme", "ftp://h/x", "url must be http or https"},
                                           BadUrlRow{"noHost", "http:///x", "url must have a host"},
                                           BadUrlRow{"malformed", "http://[::1", "malformed url"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MethodRow
{
    const char* name;
    int method;
    const char* text;
};

class HttpMethods : public HttpClientTest, public ::testing::WithParamInterface<MethodRow>
{
};

TEST_P(HttpMethods, SendTheRequestLineAndHeadersInOrder)
{
    CPeerProcess peer("http_peer.js");
    CHttpClient client;
    // Added in reverse order on purpose: the peer must see X-First before X-Second. The second
    // value for X-First must not replace the first or be sent as another header.
    client.AddHeader("X-Second", "2");
    client.AddHeader("X-First", "1");
    client.AddHeader("X-First", "ignored");
    client.SetBody(GetParam().method == norva::pylon::http::HTTP_GET ? "" : "{\"a\":1}");
    Outcome o;
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/echo/a?b=1";
    // An ASSERT, because the parsing below needs a real answer in o.body; parsing an empty text
    // would throw.
    ASSERT_FALSE(client.Start(url, store(o), GetParam().method));
    ASSERT_TRUE(o.called);
    EXPECT_EQ(o.code, 200);
    EXPECT_EQ(o.text, "OK");
    const auto echo = nlohmann::json::parse(o.body);
    EXPECT_EQ(echo["method"], GetParam().text);
    EXPECT_EQ(echo["url"], "/echo/a?b=1");
    const auto headers = rawHeaders(echo);
    // Guards the four fixed indexes that follow.
    ASSERT_GE(headers.size(), 4u);
    // The port is part of the Host value because it is not the default one for http.
    EXPECT_EQ(headers[0], std::make_pair(std::string("Host"), "127.0.0.1:" + std::to_string(peer.port())));
    EXPECT_EQ(headers[1], std::make_pair(std::string("Connection"), std::string("close")));
    EXPECT_EQ(headers[2], std::make_pair(std::string("X-First"), std::string("1")));
    EXPECT_EQ(headers[3], std::make_pair(std::string("X-Second"), std::string("2")));
    if (GetParam().method != norva::pylon::http::HTTP_GET) {
        EXPECT_EQ(echo["body"], "{\"a\":1}");
        // The body {"a":1} is 7 bytes long. The checked at(4) throws if the header is missing
        // instead of reading past the end.
        EXPECT_EQ(headers.at(4), std::make_pair(std::string("Content-Length"), std::string("7")));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HttpMethods,
                         ::testing::Values(MethodRow{"get", norva::pylon::http::HTTP_GET, "GET"},
                                           MethodRow{"post", norva::pylon::http::HTTP_POST, "POST"},
                                           MethodRow{"put", norva::pylon::http::HTTP_PUT, "PUT"},
                                           MethodRow{"delete", norva::pylon::http::HTTP_DELETE, "DELETE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, LongTargetIsSentWhole)
{
    CPeerProcess peer("http_peer.js");
    CHttpClient client;
    Outcome o;
    // With "/echo?" in front the target is 606 characters long, and the peer must report all of
    // them, so a request line cut to a shorter buffer would be noticed.
    const std::string query(600, 'q');
    ASSERT_FALSE(client.Start("http://127.0.0.1:" + std::to_string(peer.port()) + "/echo?" + query, store(o),
                              norva::pylon::http::HTTP_GET));
    ASSERT_EQ(o.code, 200);
    EXPECT_EQ(nlohmann::json::parse(o.body)["url"], "/echo?" + query);
}

TEST_F(HttpClientTest, EmptyPathIsTheRootOnTheSchemesPort)
{
    CHttpClient client;
    Outcome o;
    // Without a port in the URL the client uses the default of https. What answers there depends
    // on the machine, so the test looks only at the target and at whether the callback ran, and
    // not at the code.
    client.Start("https://127.0.0.1", store(o), norva::pylon::http::HTTP_GET);
    EXPECT_EQ(client.lastTarget(), "/");
    EXPECT_TRUE(o.called);
}

TEST_F(HttpClientTest, RefusedConnectionGivesTheSocketError)
{
    CHttpClient client;
    Outcome o;
    testing::internal::CaptureStderr();
    // A refused connection still counts as a request that ran, hence false; the failure is found
    // in the callback's code.
    EXPECT_FALSE(client.Start("http://127.0.0.1:" + std::to_string(freePort()) + "/", store(o),
                              norva::pylon::http::HTTP_GET));
    // The text is thrown away; the call is needed to end the capture.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.called);
    EXPECT_TRUE(o.body.empty());
    EXPECT_EQ(o.code, ECONNREFUSED);
    EXPECT_EQ(o.text, strerror(ECONNREFUSED));
}

TEST_F(HttpClientTest, RefusedTlsConnectionGivesTheSocketErrorToo)
{
    CHttpClient client;
    Outcome o;
    testing::internal::CaptureStderr();
    client.Start("https://127.0.0.1:" + std::to_string(freePort()) + "/", store(o), norva::pylon::http::HTTP_GET);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.called);
    // The TCP connection fails before any TLS handshake, so the plain socket error is expected
    // here and not kHttpErrTls.
    EXPECT_EQ(o.code, ECONNREFUSED) << o.text;
    EXPECT_EQ(o.text, strerror(ECONNREFUSED));
}

TEST_F(HttpClientTest, HostThatDoesNotResolveGivesHostNotFound)
{
    CHttpClient client;
    Outcome o;
    testing::internal::CaptureStderr();
    // The top-level name .invalid is reserved and never resolves, so the test does not depend on
    // what names exist.
    client.Start("http://no-such-host.invalid/", store(o), norva::pylon::http::HTTP_GET);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.called);
    EXPECT_EQ(o.code, 11001);
}

// errno after a cut answer still holds an earlier call's EINPROGRESS or EAGAIN; the failure must
// name its own cause.
TEST_F(HttpClientTest, TruncatedBodyNamesTheEarlyClose)
{
    CPeerProcess peer("hostile_peer.js", {"truncated"});
    CHttpClient client;
    Outcome o;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(client.Start("http://127.0.0.1:" + std::to_string(peer.port()) + "/", store(o),
                              norva::pylon::http::HTTP_GET));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.called);
    // The part of the body that did arrive is not handed over, so a caller cannot take it for a
    // full answer.
    EXPECT_TRUE(o.body.empty());
    EXPECT_EQ(o.code, norva::pylon::http::kHttpErrClosedEarly);
    EXPECT_EQ(o.text, "connection closed before the answer was complete");
}

struct HostileRow
{
    const char* name;
    const char* mode;
    int code;
    // Only the start of the expected text, so a row need not repeat details that may follow.
    const char* text;
};

class HttpHostile : public HttpClientTest, public ::testing::WithParamInterface<HostileRow>
{
};

// A 64 MiB header line and a 200 MiB body were taken whole, and a body trickling 24 bytes every
// 0.5 s ran far past its time-out and then reported success.
TEST_P(HttpHostile, FailsInBoundedTimeAndMemory)
{
    CPeerProcess peer("hostile_peer.js", {GetParam().mode});
    ASSERT_GT(peer.port(), 0);
    CHttpClient client;
    // Also fixes the wording of the trickling row, whose text contains "2 s".
    client.SetTimeoutSeconds(2);
    Outcome o;
    // Created after the peer has started and just before the request, so the growth measured below
    // is that of this request.
    norva::test::CPeakRss rss;
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(client.Start("http://127.0.0.1:" + std::to_string(peer.port()) + "/", store(o),
                              norva::pylon::http::HTTP_GET));
    testing::internal::GetCapturedStderr();
    // Taken straight after the request, so that starting the second peer is not counted.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(o.called);
    EXPECT_TRUE(o.body.empty());
    EXPECT_EQ(o.code, GetParam().code) << o.text;
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(o.text.rfind(GetParam().text, 0), 0u) << o.text;
    // Generous against the 2 s time-out, so a slow machine passes while a request that outlives
    // its deadline does not.
    EXPECT_LT(elapsed, std::chrono::seconds(8));
    // The bound of 32 MiB lies well below the 64 MiB header and the 200 MiB body, so keeping
    // either one whole in memory would exceed it.
    EXPECT_LT(rss.growthBytes(), 32ll * 1024 * 1024);

    // The same client then serves a good server.
    CPeerProcess good("http_peer.js");
    Outcome again;
    // A failure must leave nothing behind in the client: the second request succeeds without any
    // new set-up.
    ASSERT_FALSE(client.Start("http://127.0.0.1:" + std::to_string(good.port()) + "/echo", store(again),
                              norva::pylon::http::HTTP_GET));
    EXPECT_EQ(again.code, 200);
}

// Only the trickling row runs into the deadline. The other two have to stop on a size limit, each
// with its own code for header and body.
INSTANTIATE_TEST_SUITE_P(
    Rows, HttpHostile,
    ::testing::Values(HostileRow{"tricklingBody", "trickle", norva::pylon::http::kHttpErrTimedOut,
                                 "request timed out after 2 s"},
                      HostileRow{"endlessHeaderLine", "hugeheader", norva::pylon::http::kHttpErrBadAnswer,
                                 "invalid or oversized response header"},
                      HostileRow{"bodyAboveTheLimit", "bigbody", norva::pylon::http::kHttpErrTooLong,
                                 "answer above its size limit"}),
    [](const auto& info) { return std::string(info.param.name); });

// A server that never answers: the cancel check ends the request within its poll, long before
// the deadline; a request cancelled before it starts opens no connection.
TEST_F(HttpClientTest, CancelCheckEndsARequestAtOnce)
{
    CPeerProcess peer("hostile_peer.js", {"silent"});
    ASSERT_GT(peer.port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/";
    // Written by the helper thread and read by the cancel check during Start, so it has to be
    // atomic.
    std::atomic<bool> cancel{false};
    CHttpClient client;
    client.SetCancelCheck([&cancel] { return cancel.load(); });
    // The delay lets the request connect and start waiting first, so the cancel meets a request
    // that is already running.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    // Between creating the thread and joining it only EXPECT is used. A failing ASSERT would
    // return early and destroy a thread that can still be joined, which ends the whole process.
    EXPECT_FALSE(client.Start(url, store(o), norva::pylon::http::HTTP_GET));
    testing::internal::GetCapturedStderr();
    canceller.join();
    // The limit covers the 300 ms before the cancel, and leaves 1200 ms for the client to notice
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(o.code, ECANCELED);
    EXPECT_EQ(o.text, "request cancelled");
    // Proves that the peer had really accepted a connection, so the cancel did not just beat the
    // connect.
    EXPECT_TRUE(peer.waitFor("connection 1"));
    // The cancelled request leaves no connection behind.
    EXPECT_TRUE(peer.waitFor("closed 1", std::chrono::seconds(5)));

    Outcome before;
    testing::internal::CaptureStderr();
    // The flag is still true, so this request is cancelled before it begins, and the callback is
    // told so with the same code.
    EXPECT_FALSE(client.Start(url, store(before), norva::pylon::http::HTTP_GET));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(before.code, ECANCELED);
    // Absence can only be shown by waiting: for 300 ms no second connection may be reported.
    EXPECT_FALSE(peer.waitFor("connection 2", std::chrono::milliseconds(300)));
}

TEST_F(HttpClientTest, TricklingBodyFailsAtTheDeadlineNotBefore)
{
    CPeerProcess peer("hostile_peer.js", {"trickle"});
    CHttpClient client;
    client.SetTimeoutSeconds(2);
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    client.Start("http://127.0.0.1:" + std::to_string(peer.port()) + "/", store(o), norva::pylon::http::HTTP_GET);
    testing::internal::GetCapturedStderr();
    // The lower bound that goes with the upper one in HttpHostile: a slow body may use its full 2
    // s. The 100 ms below that allow for timer differences.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_EQ(o.code, norva::pylon::http::kHttpErrTimedOut);
}

TEST_F(HttpClientTest, BodyLimitIsTheCallersAndABodyWithinItArrives)
{
    CPeerProcess peer("http_peer.js");
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/json?body=" + std::string(100, 'j');
    // The body is exactly 100 bytes, so the two limits sit on the boundary: 100 is accepted, which
    // makes the limit inclusive, and 99 is one byte too few.
    for (const size_t limit : {size_t(100), size_t(99)}) {
        SCOPED_TRACE(limit);
        CHttpClient client;
        client.SetMaxBodyBytes(limit);
        Outcome o;
        testing::internal::CaptureStderr();
        client.Start(url, store(o), norva::pylon::http::HTTP_GET);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(o.code, limit == 100 ? 200 : norva::pylon::http::kHttpErrTooLong);
        // Above the limit the callback gets an empty body, not the first 99 bytes.
        EXPECT_EQ(o.body, limit == 100 ? std::string(100, 'j') : "");
    }
}

class HttpsTest : public HttpClientTest
{
protected:
    // A fixture member, so each test gets its own certificates, and they last until that test's
    // peer and client are gone.
    norva::test::CTestCerts m_certs;
};

TEST_F(HttpsTest, VerifiedRequestSucceeds)
{
    // Checked first, because the file names used next are of use only if the certificates were
    // made.
    ASSERT_TRUE(m_certs.ok());
    // Given a certificate and key, the peer serves HTTPS instead of plain HTTP.
    CPeerProcess peer("http_peer.js", {m_certs.certFile("localhost"), m_certs.keyFile("localhost")});
    CHttpClient client;
    client.SetTlsOptions({m_certs.caFile()});
    Outcome o;
    ASSERT_FALSE(client.Start("https://localhost:" + std::to_string(peer.port()) + "/echo", store(o),
                              norva::pylon::http::HTTP_GET));
    EXPECT_EQ(o.code, 200);
    EXPECT_EQ(nlohmann::json::parse(o.body)["url"], "/echo");
}

struct TlsFailRow
{
    const char* name;
    // Selects both the certificate and its key, so the peer itself always starts with a matching
    // pair.
    const char* cert;
    bool withCa;
};

class HttpsRefused : public HttpsTest, public ::testing::WithParamInterface<TlsFailRow>
{
};

TEST_P(HttpsRefused, FailsTheRequest)
{
    ASSERT_TRUE(m_certs.ok());
    CPeerProcess peer("http_peer.js", {m_certs.certFile(GetParam().cert), m_certs.keyFile(GetParam().cert)});
    CHttpClient client;
    // Without this call the client keeps its default roots, which do not include the test's own
    // authority.
    if (GetParam().withCa) {
        client.SetTlsOptions({m_certs.caFile()});
    }
    Outcome o;
    testing::internal::CaptureStderr();
    client.Start("https://localhost:" + std::to_string(peer.port()) + "/echo", store(o),
                 norva::pylon::http::HTTP_GET);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.called);
    EXPECT_TRUE(o.body.empty());
    EXPECT_EQ(o.code, norva::pylon::http::kHttpErrTls);
    // Searched for anywhere in the text, since the library may put more words around it, such as
    // the precise reason.
    EXPECT_NE(o.text.find("certificate verify failed"), std::string::npos) << o.text;
}

// Each row spoils one thing: a certificate for another host, an authority the client was not
// given, a validity period that has ended, and a certificate signed by no authority.
INSTANTIATE_TEST_SUITE_P(Rows, HttpsRefused,
                         ::testing::Values(TlsFailRow{"wrongName", "other", true},
                                           TlsFailRow{"unknownCa", "localhost", false},
                                           TlsFailRow{"expired", "expired", true},
                                           TlsFailRow{"selfSigned", "selfsigned", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpsTest, TlsSetUpFailureIsAFailedRequestWithItsText)
{
    CHttpClient client;
    client.SetTlsOptions({"/nonexistent/ca.pem"});
    Outcome o;
    testing::internal::CaptureStderr();
    // Set-up fails before any connection is made, so nothing needs to listen on port 1. Start
    // returns true as for a bad URL, but here the callback does run and carries the reason.
    EXPECT_TRUE(client.Start("https://localhost:1/", store(o), norva::pylon::http::HTTP_GET));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.called);
    EXPECT_EQ(o.code, -1);
    EXPECT_NE(o.text.find("trusted roots not loaded"), std::string::npos) << o.text;
}
