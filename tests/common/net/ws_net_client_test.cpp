// A client derived from CNetClient over the WebSocket client, against the npm "ws" server.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <atomic>
#include <mutex>
#include <vector>

#include "common/net/net_client.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/ev_loop_fixture.h"
#include "peers/peer_process.h"
#include "peers/wait_until.h"
#include "quote_msg_def.pb.h"
#include "websocket/ws_client.h"

using namespace norva::pylon::net;
using norva::base::ErrorMsg;
using norva::quote::QuoteMsgCarrier;
using norva::test::CPeerProcess;
using norva::test::WaitUntil;
using namespace std::chrono_literals;

namespace {

// The shape of the quote and OMS clients: carriers over binary frames, replies by id.
class CTestWsNetClient : public CNetClient
{
public:
    CTestWsNetClient(norva::event_wrap::CEvLoop* loop, int port, int timeoutSecond)
        : CNetClient(loop, timeoutSecond), m_ws(std::make_shared<norva::wsutils::CWsClient>(loop))
    {
        m_ws->m_connectedCallback = [this] {
            m_isConnected = true;
            ++m_nConnects;
        };
        m_ws->m_disconnectCallback = [this] { m_isConnected = false; };
        // Nothing sent on a link the client ended itself can be answered any more.
        m_ws->m_linkDroppedCallback = [this](const std::string&) {
            m_isConnected = false;
            answerPendingClosed();
        };
        m_ws->m_recvCallback = [this](std::string&& bytes, norva::EN_OP_CODE) { onRecv(bytes); };
        m_ws->Init("127.0.0.1", port, {}, 1);
    }
    ~CTestWsNetClient() override { Release(); }

    void Release() override
    {
        if (m_ws) {
            m_ws->tcpClient()->Close();
        }
        CNetClient::Release();
    }

    void connect() { m_ws->tcpClient()->doConnect(); }
    bool connected() const { return m_isConnected; }

    // Like the OMS client: a request on a closed link fails at once with code 3.
    int64_t request(const std::string& data, AnswerCallback callback)
    {
        if (!m_isConnected) {
            callback(nullptr, MakeErrorMsg(0, norva::base::CONNECT_LOSS, "链接已断开,无法发送请求"), true);
            return -1;
        }
        const int64_t seq = nextSeq("req");
        auto carrier = std::make_shared<QuoteMsgCarrier>();
        carrier->set_id(static_cast<uint64_t>(seq));
        carrier->set_data(data);
        auto record = std::make_shared<IoserviceResult>(m_evLoop, false, requestTimeoutSecond(), false,
                                                        std::move(callback));
        return addRequest("req", carrier, record, seq, false);
    }

    void sendData(MessagePtr message, std::string) override
    {
        // A frame that cannot go out answers its own record at once.
        auto carrier = std::dynamic_pointer_cast<QuoteMsgCarrier>(message);
        if (carrier && m_ws->Send(carrier->SerializeAsString()) != 0) {
            doPackage(ANSWER_ERROR, static_cast<int64_t>(carrier->id()),
                      MakeErrorMsg(carrier->id(), norva::base::CONNECT_LOSS, "断开链接"));
        }
    }

    std::vector<uint64_t> pushes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pushes;
    }

    std::atomic<int> m_nConnects{0};

private:
    void onRecv(const std::string& bytes)
    {
        auto carrier = std::make_shared<QuoteMsgCarrier>();
        if (!carrier->ParseFromString(bytes)) {
            return;
        }
        updateRecvTime();
        if (!doPackage(ANSWER_OK, static_cast<int64_t>(carrier->id()), carrier)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pushes.push_back(carrier->id());
        }
    }

    std::shared_ptr<norva::wsutils::CWsClient> m_ws;
    std::mutex m_mutex;
    std::vector<uint64_t> m_pushes;
};

struct Outcome
{
    std::mutex m_mutex;
    std::vector<std::pair<MessagePtr, MessagePtr>> m_answers;
    AnswerCallback callback()
    {
        return [this](MessagePtr r, MessagePtr e, bool) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answers.emplace_back(r, e);
        };
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers.size();
    }
    std::pair<MessagePtr, MessagePtr> at(size_t i)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers.at(i);
    }
};

class WsNetClientTest : public norva::test::CEvLoopTest
{
};

}  // namespace

TEST_F(WsNetClientTest, RepliesAreMatchedBySeriesNumberAndUnknownOnesArePushes)
{
    CPeerProcess peer("ws_peer.js");
    CTestWsNetClient client(&m_loop, peer.port(), 90);
    client.connect();
    ASSERT_TRUE(WaitUntil([&] { return client.connected(); }));
    Outcome outcome;
    const int64_t first = client.request("one", outcome.callback());
    const int64_t second = client.request("two", outcome.callback());
    ASSERT_TRUE(WaitUntil([&] { return outcome.count() == 2; }));
    for (size_t i = 0; i < 2; ++i) {
        auto carrier = std::static_pointer_cast<QuoteMsgCarrier>(outcome.at(i).first);
        ASSERT_TRUE(carrier);
        EXPECT_FALSE(outcome.at(i).second);
        EXPECT_EQ(static_cast<int64_t>(carrier->id()), i == 0 ? first : second);
        EXPECT_EQ(carrier->data(), i == 0 ? "one" : "two");
    }
    EXPECT_EQ(client.pendingCount(), 0u);
    // A carrier under a number nobody waits for is a push.
    auto stray = std::make_shared<QuoteMsgCarrier>();
    stray->set_id(999);
    client.sendData(stray, "push");
    ASSERT_TRUE(WaitUntil([&] { return client.pushes().size() == 1; }));
    EXPECT_EQ(client.pushes()[0], 999u);
}

TEST_F(WsNetClientTest, UnansweredRequestTimesOutWithErrTimeoutAndLeavesTheMap)
{
    CPeerProcess peer("ws_peer.js");
    CTestWsNetClient client(&m_loop, peer.port(), 1);
    client.connect();
    ASSERT_TRUE(WaitUntil([&] { return client.connected(); }));
    Outcome outcome;
    const int64_t seq = client.request("noreply", outcome.callback());
    ASSERT_TRUE(WaitUntil([&] { return outcome.count() == 1; }, 5s));
    EXPECT_FALSE(outcome.at(0).first);
    auto error = std::static_pointer_cast<ErrorMsg>(outcome.at(0).second);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->err_id(), 1u);
    EXPECT_EQ(error->err_msg(), "已超时");
    EXPECT_EQ(static_cast<int64_t>(error->series_id()), seq);
    EXPECT_TRUE(WaitUntil([&] { return !client.isPending(seq); }));
}

TEST_F(WsNetClientTest, ClosedLinkFailsAtOnceAndTheClientReconnectsWhenTheServerReturns)
{
    auto peer = std::make_unique<CPeerProcess>("ws_peer.js");
    const int port = peer->port();
    CTestWsNetClient client(&m_loop, port, 90);
    client.connect();
    ASSERT_TRUE(WaitUntil([&] { return client.connected(); }));
    peer.reset();  // the server goes away
    ASSERT_TRUE(WaitUntil([&] { return !client.connected(); }));
    Outcome refused;
    client.request("while down", refused.callback());
    ASSERT_EQ(refused.count(), 1u);
    auto error = std::static_pointer_cast<ErrorMsg>(refused.at(0).second);
    EXPECT_EQ(error->err_id(), 3u);
    EXPECT_EQ(error->err_msg(), "链接已断开,无法发送请求");

    peer = std::make_unique<CPeerProcess>("ws_peer.js", std::vector<std::string>{std::to_string(port)});
    ASSERT_EQ(peer->port(), port);
    ASSERT_TRUE(WaitUntil([&] { return client.connected(); }, 10s));
    EXPECT_EQ(client.m_nConnects, 2);
    Outcome outcome;
    client.request("again", outcome.callback());
    ASSERT_TRUE(WaitUntil([&] { return outcome.count() == 1; }));
    EXPECT_TRUE(outcome.at(0).first);
}

// A server that stops reading: the link ends at the output limit and no request waits 90 s.
TEST_F(WsNetClientTest, RequestsOfALinkEndedForItsOutputAreAnsweredAsClosed)
{
    CPeerProcess peer("hostile_peer.js", {"noread"});
    CTestWsNetClient client(&m_loop, peer.port(), 90);
    client.connect();
    ASSERT_TRUE(WaitUntil([&] { return client.connected(); }));
    ASSERT_TRUE(peer.waitFor("paused"));
    Outcome outcome;
    const std::string big(1024 * 1024, 'r');
    size_t sent = 0;
    while (client.connected() && sent < 200) {
        client.request(big, outcome.callback());
        ++sent;
    }
    ASSERT_LT(sent, 200u);
    ASSERT_TRUE(WaitUntil([&] { return outcome.count() == sent; }));
    EXPECT_EQ(client.pendingCount(), 0u);
    size_t closed = 0;
    for (size_t i = 0; i < sent; ++i) {
        auto error = std::static_pointer_cast<ErrorMsg>(outcome.at(i).second);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->err_id(), 3u);
        closed += error->err_msg() == "断开链接" ? 1 : 0;
    }
    EXPECT_GE(closed, 16u);
}
