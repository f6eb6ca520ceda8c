// The WebSocket client against a hostile peer: every case ends the bad link in bounded time and
// memory, delivers nothing from it, and the same client then works with a good server.

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "network/net/tls_context.h"
#include "peers/peak_rss.h"
#include "peers/ev_loop_fixture.h"
#include "peers/peer_process.h"
#include "peers/test_certs.h"
#include "peers/wait_until.h"
#include "websocket/ws_client.h"
#include "websocket/ws_owner.h"

NORVA_SMALL_ASAN_QUARANTINE

using norva::event_wrap::CEvLoop;
using norva::test::CPeakRss;
using norva::test::CPeerProcess;
using norva::test::CWsOwner;
using norva::test::WaitUntil;
using namespace std::chrono_literals;

namespace {

constexpr long long kMiB = 1024 * 1024;

class WsHostileTest : public norva::test::CEvLoopTest
{
protected:
    // The hostile peer's later links are good: the client must come back and work.
    static void expectWorksAgain(CWsOwner& owner)
    {
        ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }, 15s));
        const size_t before = owner.messageCount();
        ASSERT_EQ(owner.m_client->Send("good again"), 0);
        ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == before + 1; }));
        EXPECT_EQ(owner.messages().back(), "good again");
    }
};

bool anyStartsWith(const std::vector<std::string>& texts, const std::string& prefix)
{
    for (const std::string& text : texts) {
        if (text.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(WsHostileTest, SilentUpgradeDropsAtItsTimeOutAndReconnects)
{
    CPeerProcess peer("hostile_peer.js", {"silent"});
    ASSERT_GT(peer.port(), 0);
    CWsOwner owner(&m_loop);
    owner.m_client->SetUpgradeTimeoutMs(1000);
    const auto start = std::chrono::steady_clock::now();
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(peer.waitFor("closed 1", 15s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
    EXPECT_TRUE(anyStartsWith(owner.dropReasons(), "no upgrade answer within 1000 ms"));
    expectWorksAgain(owner);
    EXPECT_EQ(owner.m_nConnected, 1);
}

struct FloodRow
{
    const char* name;
    const char* mode;
    const char* reason;
};

class WsFlood : public WsHostileTest, public ::testing::WithParamInterface<FloodRow>
{
};

// Without bounds the header flood grew the client by hundreds of MiB and kept the loop thread
// searching; endless fragments did the same past the frame cap.
TEST_P(WsFlood, EndsTheLinkInBoundedMemoryWhileTheLoopServesAnotherLink)
{
    CPeerProcess good("ws_peer.js");
    CWsOwner other(&m_loop);
    other.start("127.0.0.1", good.port());
    ASSERT_TRUE(WaitUntil([&] { return other.m_client->isHandshakeComplete(); }));

    CPeakRss rss;
    CPeerProcess peer("hostile_peer.js", {GetParam().mode});
    CWsOwner owner(&m_loop);
    owner.m_client->SetMaxFrameLength(8 * kMiB);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(peer.waitFor("connection 1"));
    ASSERT_EQ(other.m_client->Send("during the flood"), 0);
    ASSERT_TRUE(WaitUntil([&] { return other.messageCount() == 1; }));
    ASSERT_TRUE(peer.waitFor("closed 1", 30s));
    EXPECT_LT(rss.growthBytes(), 32 * kMiB);
    RecordProperty("peak_growth_bytes", std::to_string(rss.growthBytes()));
    EXPECT_TRUE(anyStartsWith(owner.dropReasons(), GetParam().reason));
    EXPECT_EQ(owner.messageCount(), 0u);
    expectWorksAgain(owner);
}

INSTANTIATE_TEST_SUITE_P(Rows, WsFlood,
                         ::testing::Values(FloodRow{"endlessHeaders", "headers", "upgrade answer above"},
                                           FloodRow{"endlessFragments", "fragments", "frame or message above"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedFrameRow
{
    const char* name;
    const char* mode;
};

class WsRefusedFrame : public WsHostileTest, public ::testing::WithParamInterface<RefusedFrameRow>
{
};

// The link cannot be read in step after such a frame: it ends, and no byte from inside the
// frame (a whole binary frame "inside", for the reserved opcode) reaches the owner.
TEST_P(WsRefusedFrame, EndsTheLinkAndDeliversNothingOfIt)
{
    CPeerProcess peer("hostile_peer.js", {GetParam().mode});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(peer.waitFor("closed 1", 15s));
    EXPECT_EQ(owner.dropReasons(), std::vector<std::string>{"refused frame"});
    expectWorksAgain(owner);
    EXPECT_EQ(owner.messages(), std::vector<std::string>{"good again"});
}

INSTANTIATE_TEST_SUITE_P(Rows, WsRefusedFrame,
                         ::testing::Values(RefusedFrameRow{"reservedOpcodePayloadLater", "opcode"},
                                           RefusedFrameRow{"rsv1WithoutExtension", "rsv1"},
                                           RefusedFrameRow{"orphanContinuation", "orphan"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WsHostileTest, UpgradeAnswerInOtherCasesIsAccepted)
{
    CPeerProcess peer("hostile_peer.js", {"mixedcase"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    expectWorksAgain(owner);
    EXPECT_EQ(owner.m_nConnected, 1);
    EXPECT_TRUE(owner.dropReasons().empty());
}

// 256 sends of 1 MiB to a peer that never reads were all taken (+258 MiB).
TEST_F(WsHostileTest, PeerThatNeverReadsMakesSendsFailAboveTheOutputLimit)
{
    CPeakRss rss;
    CPeerProcess peer("hostile_peer.js", {"noread"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }));
    ASSERT_TRUE(peer.waitFor("paused"));
    const std::string message(kMiB, 'm');
    int accepted = 0;
    while (accepted < 256 && owner.m_client->Send(message) == 0) {
        ++accepted;
    }
    // 16 MiB in our buffer plus what the kernel's socket buffers took.
    EXPECT_GE(accepted, 16);
    EXPECT_LT(accepted, 64);
    ASSERT_TRUE(WaitUntil([&] { return !owner.dropReasons().empty(); }));
    EXPECT_TRUE(anyStartsWith(owner.dropReasons(), "output above 16777216 bytes"));
    EXPECT_LT(rss.growthBytes(), 32 * kMiB) << accepted << " sends taken";
    // The paused peer never sees the close; the reconnect shows it.
    ASSERT_TRUE(peer.waitFor("connection 2"));
    expectWorksAgain(owner);
}

// Every wss attempt built a TLS context and loaded the system trust store on the loop thread,
// 41 ms of stall per attempt. CPU time of the loop thread does not count the waits of a loaded
// machine; the bound is what that build costs on this thread now, so a slow build (ASan, a busy
// core) moves both sides alike.
TEST_F(WsHostileTest, WssReconnectsCostTheLoopThreadLittle)
{
    norva::test::CTestCerts certs;
    ASSERT_TRUE(certs.ok());
    // Our CA is not in the system store, so every attempt fails its handshake and retries.
    CPeerProcess peer("hostile_peer.js",
                      {"silent", "--tls", certs.certFile("localhost"), certs.keyFile("localhost")});
    CWsOwner owner(&m_loop);
    owner.start("wss://localhost", peer.port(), 1);
    const size_t built = norva::event_wrap::SharedTlsContextsBuilt();
    clockid_t loopClock{};
    m_loop.RunInLoopSync([&] { pthread_getcpuclockid(pthread_self(), &loopClock); });
    const auto cpuMs = [&] {
        timespec t{};
        clock_gettime(loopClock, &t);
        return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
    };
    ASSERT_TRUE(peer.waitFor("tls refused"));
    // The median attempt: one that met other work on the loop does not decide.
    std::vector<double> perAttempt;
    for (int i = 0; i < 5; ++i) {
        const double start = cpuMs();
        ASSERT_TRUE(peer.waitFor("tls refused"));
        perAttempt.push_back(cpuMs() - start);
    }
    std::sort(perAttempt.begin(), perAttempt.end());
    // The cheapest of three builds of a context with the system store, on the loop thread.
    double buildMs = 0;
    for (int i = 0; i < 3; ++i) {
        m_loop.RunInLoopSync([&] {
            const double start = cpuMs();
            std::string error;
            SSL_CTX* ctx = norva::event_wrap::NewTlsClientContext({}, &error);
            ASSERT_NE(ctx, nullptr) << error;
            SSL_CTX_free(ctx);
            const double took = cpuMs() - start;
            buildMs = i == 0 ? took : std::min(buildMs, took);
        });
    }
    EXPECT_LT(perAttempt[2], buildMs / 2) << "a context build costs " << buildMs << " ms";
    RecordProperty("loop_cpu_ms_per_attempt", std::to_string(perAttempt[2]));
    RecordProperty("loop_cpu_ms_per_context_build", std::to_string(buildMs));
    EXPECT_EQ(norva::event_wrap::SharedTlsContextsBuilt(), built);
    EXPECT_EQ(owner.m_nConnected, 0);
}
