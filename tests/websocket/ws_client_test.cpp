/*
 * Runs the WebSocket client, held by a CWsOwner, on the fixture's event loop against peer
 * processes that play a working server or one scripted fault. The test thread starts the owner,
 * then waits for one of two views of the link: the owner's counters, messages and events, or the
 * lines that the peer reports. Most scenarios follow a link from upgrade through frames to close,
 * and many go on to the reconnect. In peer lines such as frame 8 1 03e8 the parts are the opcode,
 * the masked flag and the payload in hex.
 */
#include "websocket/ws_client.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "peers/ev_loop_fixture.h"
#include "peers/peer_process.h"
#include "peers/test_certs.h"
#include "peers/wait_until.h"
#include "websocket/ws_owner.h"

using norva::EN_OP_CODE;
using norva::event_wrap::CEvLoop;
using norva::test::CPeerProcess;
using norva::test::WaitUntil;
using norva::test::CWsOwner;
using norva::wsutils::CWsClient;
using namespace std::chrono_literals;

namespace {

// Gives the suite its own name; m_loop comes from the base fixture.
class WsClientTest : public norva::test::CEvLoopTest
{
};

// Decodes the upgrade requests that the raw peer reports in base64. It stops at the first
// character outside the alphabet, padding included, and returns what it has so far.
std::string fromBase64(const std::string& text)
{
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int value = 0;
    // Counts the bits held beyond one full byte, so -8 means none. For "R0", R is 17 and leaves
    // -2; 0 is 52 and leaves 4, value is 17 * 64 + 52 = 1140, and 1140 >> 4 = 71 is the letter G.
    int bits = -8;
    for (char c : text) {
        const size_t pos = chars.find(c);
        if (pos == std::string::npos) {
            break;
        }
        // The mask keeps value within 24 bits, so the next shift by 6 cannot overflow an int
        // however long the text is. At most 13 of those bits are still needed.
        value = ((value << 6) + static_cast<int>(pos)) & 0xffffff;
        bits += 6;
        if (bits >= 0) {
            out.push_back(static_cast<char>((value >> bits) & 0xff));
            bits -= 8;
        }
    }
    return out;
}

}  // namespace

// RFC 6455 has a server fail a link that sends unmasked frames, so getting an echo at all shows
// that the client masks.
TEST_F(WsClientTest, EchoThroughTheWsServerProvesMaskedFrames)
{
    CPeerProcess peer("ws_peer.js");
    ASSERT_GT(peer.port(), 0);
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }));
    // Above 65535 bytes a frame needs the 64-bit length field, so this covers the longest header
    // form in both directions.
    const std::string big(200000, 'b');
    EXPECT_EQ(owner.m_client->Send("first"), 0);
    EXPECT_EQ(owner.m_client->Send(big), 0);
    ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == 2; }));
    EXPECT_EQ(owner.messages()[0], "first");
    EXPECT_EQ(owner.messages()[1], big);
    EXPECT_EQ(owner.m_opcodes[0], norva::OP_BINARY);
}

TEST_F(WsClientTest, UpgradeRequestCarriesAFreshKeyPerLink)
{
    CPeerProcess peer("raw_peer.js", {"ws:badaccept"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    std::vector<std::string> requests;
    // The wrong accept value makes the client drop the first link and connect again, which yields
    // the second request.
    for (int i = 0; i < 2; ++i) {
        std::string line;
        while ((line = peer.readLine(10s)).rfind("request ", 0) != 0) {
            // Other report lines are skipped, but an empty one ends the test, as the loop would
            // otherwise have no end.
            ASSERT_FALSE(line.empty());
        }
        requests.push_back(fromBase64(line.substr(8)));
    }
    EXPECT_EQ(requests[0].rfind("GET / HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("Host: 127.0.0.1:" + std::to_string(peer.port())), std::string::npos);
    EXPECT_NE(requests[0].find("Sec-WebSocket-Version: 13"), std::string::npos);
    const auto key = [](const std::string& r) {
        const size_t at = r.find("Sec-WebSocket-Key: ");
        // The header name with its colon and space is 19 characters long, and 24 characters are
        // the base64 form of a 16-byte key.
        return r.substr(at + 19, 24);
    };
    EXPECT_NE(key(requests[0]), key(requests[1]));
}

TEST_F(WsClientTest, SplitUpgradeAnswerCompletesTheHandshake)
{
    CPeerProcess peer("raw_peer.js", {"ws:split"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == 1; }));
    EXPECT_EQ(owner.messages()[0], "hello");
    EXPECT_EQ(owner.m_nConnected, 1);
}

struct RefusedRow
{
    const char* name;
    const char* mode;
};

class WsRefusedUpgrade : public WsClientTest, public ::testing::WithParamInterface<RefusedRow>
{
};

TEST_P(WsRefusedUpgrade, ClosesTheLinkAndReconnects)
{
    CPeerProcess peer("raw_peer.js", {GetParam().mode});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    EXPECT_TRUE(peer.waitFor("closed"));
    EXPECT_TRUE(peer.waitFor("connection 2", 5s));
    // A refused upgrade must not reach the connected callback, and Send keeps failing until a
    // handshake completes.
    EXPECT_EQ(owner.m_nConnected, 0);
    EXPECT_EQ(owner.m_client->Send("x"), -1);
}

// gtest allows only letters, digits and underscores in these names, so the mode with its colon
// could not serve as one.
INSTANTIATE_TEST_SUITE_P(Rows, WsRefusedUpgrade,
                         ::testing::Values(RefusedRow{"wrongAccept", "ws:badaccept"},
                                           RefusedRow{"keepAliveUpgrade", "ws:keepalive"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WsClientTest, DeclaredLengthAboveTheCapDropsTheLink)
{
    CPeerProcess peer("raw_peer.js", {"ws:huge"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    // The server learns why: 1009, message too big.
    EXPECT_TRUE(peer.waitFor("frame 8 1 03f1"));
    EXPECT_TRUE(peer.waitFor("closed"));
    EXPECT_TRUE(peer.waitFor("connection 2", 5s));
    EXPECT_GE(owner.m_nDisconnected, 1);
    EXPECT_TRUE(owner.messages().empty());
}

// The ws server names the code of the close frame it got, 1006 when the link was cut.
struct CloseRow
{
    const char* name;
    bool destroyAtOnce;  // the client goes right after Close, before its frame may have gone out
};

class WsClose : public WsClientTest, public ::testing::WithParamInterface<CloseRow>
{
};

TEST_P(WsClose, TheServerSeesANormalCloseAndNoReconnectFollows)
{
    CPeerProcess peer("ws_peer.js");
    // Held by pointer so that a row can destroy the client while the peer is still being watched.
    auto owner = std::make_unique<CWsOwner>(&m_loop);
    owner->start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner->m_client->isHandshakeComplete(); }));
    owner->m_client->Close();
    // Read without a wait: the disconnect must be counted by the time Close returns.
    EXPECT_EQ(owner->m_nDisconnected, 1);
    EXPECT_EQ(owner->m_client->Send("late"), -1);
    if (GetParam().destroyAtOnce) {
        owner.reset();
    }
    EXPECT_TRUE(peer.waitFor("closed 1000", 5s));
    // Passes only by running out its full 1500 ms, so shortening the wait weakens the check.
    EXPECT_FALSE(peer.waitFor("connection 2", 1500ms));
}

INSTANTIATE_TEST_SUITE_P(Rows, WsClose,
                         ::testing::Values(CloseRow{"clientKept", false}, CloseRow{"clientDestroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the destructor alone must send the close frame, as nothing calls Close.
TEST_F(WsClientTest, DestroyingAnUpgradedClientClosesNormally)
{
    CPeerProcess peer("ws_peer.js");
    {
        CWsOwner owner(&m_loop);
        owner.start("127.0.0.1", peer.port());
        ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }));
    }
    EXPECT_TRUE(peer.waitFor("closed 1000", 5s));
}

TEST_F(WsClientTest, AServerThatNeverEndsTheLinkHoldsTheCloseOnlyForItsBound)
{
    CPeerProcess peer("raw_peer.js", {"ws:mute"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }));
    const auto start = std::chrono::steady_clock::now();
    owner.m_client->Close(CWsClient::kCloseNormal);
    // Close itself does not wait for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_TRUE(peer.waitFor("frame 8 1 03e8"));
    ASSERT_TRUE(peer.waitFor("closed", 5s));
    const auto held = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the client gave the server time to end the link; the upper one
    // shows that it then cut the link itself.
    EXPECT_GE(held, 800ms);
    EXPECT_LT(held, 3s);
}

TEST_F(WsClientTest, AMessageAboveTheCapEndsTheLinkWith1009AndTheClientComesBack)
{
    CPeerProcess peer("ws_peer.js");
    CWsOwner owner(&m_loop);
    // The cap applies to received frames: the Send of 2000 bytes below still returns 0, and its
    // echo is what breaks the limit.
    owner.m_client->SetMaxFrameLength(1000);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }));
    // The echo of 2000 bytes is above the cap.
    ASSERT_EQ(owner.m_client->Send(std::string(2000, 'x')), 0);
    EXPECT_TRUE(peer.waitFor("closed 1009", 5s));
    EXPECT_TRUE(peer.waitFor("connection 2", 5s));
    // The peer's report of a second connection comes before the new upgrade is done, so a Send
    // here without this wait could return -1.
    ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }));
    ASSERT_EQ(owner.m_client->Send("small"), 0);
    ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == 1; }));
    EXPECT_EQ(owner.messages(), std::vector<std::string>{"small"});
}

TEST_F(WsClientTest, FrameInTheSameReadAsTheAnswerFollowsTheConnectedCallback)
{
    CPeerProcess peer("raw_peer.js", {"ws:lowercase"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == 1; }));
    // Bytes that follow the upgrade answer in the same read must be kept, yet delivered only after
    // the connected callback.
    EXPECT_EQ(owner.events(), (std::vector<std::string>{"connected", "message same-read"}));
}

TEST_F(WsClientTest, FrameCutAcrossReadsAndLengthCode127Arrive)
{
    CPeerProcess peer("raw_peer.js", {"ws:cut"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == 2; }));
    // 300 bytes do not fit the 7-bit length, whose limit is 125, so the header has an extended
    // length field. The cut frame must also stay ahead of the one after it.
    EXPECT_EQ(owner.messages()[0], std::string(300, 'x'));
    EXPECT_EQ(owner.messages()[1], "small");
}

TEST_F(WsClientTest, PingIsAnsweredWithAMaskedPongAndCloseWithACloseThenTheLinkEnds)
{
    CPeerProcess peer("raw_peer.js", {"ws:control"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    // "pi" in hex; masked flag 1.
    EXPECT_TRUE(peer.waitFor("frame 10 1 7069"));
    EXPECT_TRUE(peer.waitFor("frame 8 1 03e8"));
    EXPECT_TRUE(peer.waitFor("closed"));
    // The peer's report and the owner's callback come from different processes, so the counter
    // needs its own wait.
    ASSERT_TRUE(WaitUntil([&] { return owner.m_nDisconnected >= 1; }));
    // The fragments arrive as one joined message with the opcode of a binary frame, and control
    // frames do not show up in the list.
    EXPECT_EQ(owner.messages(), std::vector<std::string>{"frag-ment"});
    EXPECT_EQ(owner.m_opcodes[0], norva::OP_BINARY);
    EXPECT_TRUE(peer.waitFor("connection 2", 5s));
}

TEST_F(WsClientTest, BytesCutByALossDoNotPrecedeTheNextLink)
{
    CPeerProcess peer("raw_peer.js", {"ws:halfthenclose"});
    CWsOwner owner(&m_loop);
    owner.start("127.0.0.1", peer.port());
    ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == 1; }, 10s));
    // Were the unfinished bytes of the first link kept, the second link's frame would be read as
    // their continuation and this message would be lost or garbled.
    EXPECT_EQ(owner.messages(), std::vector<std::string>{"second"});
    EXPECT_EQ(owner.m_nConnected, 2);
}

class WssTest : public WsClientTest
{
protected:
    // As a fixture member it outlives the peer and the owner, which both get file paths from it.
    norva::test::CTestCerts m_certs;
};

TEST_F(WssTest, VerifiedTlsLinkCarriesMessages)
{
    ASSERT_TRUE(m_certs.ok());
    CPeerProcess peer("ws_peer.js", {"0", m_certs.certFile("localhost"), m_certs.keyFile("localhost")});
    CWsOwner owner(&m_loop);
    // Set before start, so that the first attempt already verifies against the test CA. The URL
    // says localhost because the name is checked against the certificate.
    owner.m_client->SetTlsOptions({m_certs.caFile()});
    owner.start("wss://localhost", peer.port());
    EXPECT_TRUE(owner.m_client->isTls());
    ASSERT_TRUE(WaitUntil([&] { return owner.m_client->isHandshakeComplete(); }));
    EXPECT_EQ(owner.m_client->Send("over tls"), 0);
    ASSERT_TRUE(WaitUntil([&] { return owner.messageCount() == 1; }));
    EXPECT_EQ(owner.messages()[0], "over tls");
}

struct WssFailRow
{
    const char* name;
    const char* cert;
    // When false, the client keeps its default trust, which does not include the test CA.
    bool withCa;
};

class WssRefused : public WssTest, public ::testing::WithParamInterface<WssFailRow>
{
};

TEST_P(WssRefused, NeverUpgrades)
{
    ASSERT_TRUE(m_certs.ok());
    CPeerProcess peer("ws_peer.js",
                      {"0", m_certs.certFile(GetParam().cert), m_certs.keyFile(GetParam().cert)});
    CWsOwner owner(&m_loop);
    if (GetParam().withCa) {
        owner.m_client->SetTlsOptions({m_certs.caFile()});
    }
    owner.start("wss://localhost", peer.port());
    // An armed reconnect proves that an attempt has failed; without this wait the zero below could
    // just mean that nothing had happened yet.
    ASSERT_TRUE(WaitUntil([&] { return owner.m_client->tcpClient()->isReconnectArmed(); }));
    EXPECT_FALSE(peer.waitFor("connection", 1500ms));
    EXPECT_EQ(owner.m_nConnected, 0);
}

// Rows with the CA fail for their certificate alone; unknownCa has the right name and lacks only
// the CA.
INSTANTIATE_TEST_SUITE_P(Rows, WssRefused,
                         ::testing::Values(WssFailRow{"wrongName", "other", true},
                                           WssFailRow{"unknownCa", "localhost", false},
                                           WssFailRow{"expired", "expired", true},
                                           WssFailRow{"selfSigned", "selfsigned", true}),
                         [](const auto& info) { return std::string(info.param.name); });
