// The trade-status client over the real contract store, quote connection and subscription proxy
// against the quote stand-in: the query on the wire, the order of the signals of a reply and of
// its stored copy, the session types, the stored status for a later client, other products'
// pushes, and a client destroyed before its reply.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/quoteClient/tradestatusclient.h"
#include "bussiness/support/fake_sqlite_cli.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "datacenter/contract_data.h"

using namespace norva::pylon;
using bussiness_test::CQuotePeer;
using bussiness_test::json;
using trade::CTradeStatusClient;
using namespace std::chrono_literals;
namespace pbq = norva::quote;
namespace pbc = norva::common;

namespace {

// "status 30", "session 1", "data DIA 30" in the order the client emitted them.
class CSignals
{
public:
    explicit CSignals(CTradeStatusClient* client)
    {
        // The lambda keeps a raw pointer to this object and each connection holds a copy of it, so
        // a CSignals must stay at one address for as long as its client can emit.
        const auto add = [this](std::string text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.push_back(std::move(text));
        };
        // A direct connection runs the lambda inside the emit, on the emitting thread. The list
        // therefore keeps the true emission order, and a signal sent during a call is already
        // recorded when that call returns. With the client as context object, the connection ends
        // with it.
        QObject::connect(
            client, &CTradeStatusClient::sigUpdateTradeStatus, client,
            [add](pbc::ProductTradeStatus status) { add("status " + std::to_string(status)); }, Qt::DirectConnection);
        QObject::connect(
            client, &CTradeStatusClient::sigUsStockSessionType, client,
            [add](pbq::SessionType type) { add("session " + std::to_string(type)); }, Qt::DirectConnection);
        QObject::connect(
            client, &CTradeStatusClient::sigUpdateTradeData, client,
            [add](pbq::TradeStatusData data) { add("data " + data.productcode() + " " + std::to_string(data.status())); },
            Qt::DirectConnection);
    }
    std::vector<std::string> seen()
    {
        // The copy is taken under the lock, so a caller can index it while later signals are still
        // being added.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

class TradeStatusClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        quote::QuoteClientOptions options;
        options.requestTimeoutSecond = 2;
        m_sub = std::make_shared<quote::CQuoteClient>(&m_world.m_loop, m_peer.address(), m_world.m_dataCenter, options);
        // Answered again at every later loss: it must outlive this scope.
        auto up = std::make_shared<std::atomic<bool>>(false);
        m_sub->DoConnect([up](net::MessagePtr, net::MessagePtr error, bool) { *up = !error; });
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
        m_proxy = std::make_shared<proxy::CProxyQuoteClient>(m_world.m_dataCenter, m_sub,
                                                            std::make_shared<bussiness_test::CFakeSqliteCli>());
    }
    void TearDown() override
    {
        // Clients go first, then the proxy they ask through, and the connection under the proxy is
        // released last.
        m_clients.clear();
        m_proxy.reset();
        m_sub->Release();
    }

    // A client asking through the proxy; the requests it sends are kept.
    CTradeStatusClient* makeClient()
    {
        // The request function holds the proxy weakly, so a client does not prolong the proxy's
        // life. Once m_proxy is reset, a query is still recorded but goes nowhere.
        std::weak_ptr<proxy::CProxyQuoteClient> proxy = m_proxy;
        auto client = std::make_shared<CTradeStatusClient>(
            m_world.m_dataCenter, [this, proxy](data::IMessagePtr request, int type, auto reply) {
                {
                    // The lock covers only the recording and is dropped before the proxy is
                    // called, so nothing that runs inside QueryQuoteData can block on m_mutex.
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_requests.push_back(request->SerializeAsString());
                }
                if (auto strong = proxy.lock()) {
                    strong->QueryQuoteData(request, type, reply);
                }
            });
        m_clients.push_back(client);
        // The recorder is attached before the client is handed out, so no signal of its first
        // query is missed. The n-th call of makeClient matches m_signals[n - 1], even after
        // m_clients has been cleared.
        m_signals.emplace_back(client.get());
        return client.get();
    }
    // The status reply of the next queries.
    void answerWith(int status, const std::string& code = "DIA", int delayMs = 0)
    {
        // A zero delay gives the mode "answer", a positive one "delay". Exchange 35 is NYSE on the
        // wire, so a reply for DIA ends up under the key "NYSEDIA".
        m_peer.controlAndWait({{"cmd", "script"},
                               {"type", pbq::QUERY_TRADE_STATUS_REQ},
                               {"mode", delayMs > 0 ? "delay" : "answer"},
                               {"delayMs", delayMs},
                               {"body", {{"retResult", {{"retCode", 1}}},
                                         {"data", {{{"exchange", 35}, {"productCode", code}, {"status", status}}}}}}});
    }
    void store(int status, const std::string& code = "DIA")
    {
        // Puts a record straight into the contract store, with no request or push involved, under
        // the key the production code builds for it.
        auto record = std::make_shared<pbq::TradeStatusData>();
        record->set_exchange(pbc::NYSE);
        record->set_productcode(code);
        record->set_status(static_cast<pbc::ProductTradeStatus>(status));
        m_world.m_dataCenter->getContractData()->setData(datacenter::recordTypeId<pbq::TradeStatusData>(),
                                                         tradehelper::MakeTradeStatusKey(record), record);
    }
    std::shared_ptr<pbq::TradeStatusData> stored(const std::string& key)
    {
        return m_world.m_dataCenter->getContractData()->getDataAs<pbq::TradeStatusData>(
            datacenter::recordTypeId<pbq::TradeStatusData>(), key);
    }
    std::vector<std::string> requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

    // Declared first and so destroyed last: the connection holds a pointer to this world's loop.
    bussiness_test::QuoteWorld m_world;
    CQuotePeer m_peer;
    std::shared_ptr<quote::CQuoteClient> m_sub;
    std::shared_ptr<proxy::CProxyQuoteClient> m_proxy;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    // A deque because emplace_back leaves existing elements where they are: CSignals holds a mutex
    // and cannot be moved, and its lambdas point at it.
    std::deque<CSignals> m_signals;  // before the clients: their connections go with the clients
    std::vector<std::shared_ptr<CTradeStatusClient>> m_clients;
};

// protoc's text form of a serialised QueryTradeStatusMsgReq.
std::string protocDecode(const std::string& bytes)
{
    const std::string input = std::string(NORVA_BINARY_DIR) + "/trade_status_request.bin";
    // The temporary stream is closed at the end of this statement, which flushes the bytes before
    // protoc opens the file.
    std::ofstream(input, std::ios::binary) << bytes;
    const std::string command = "protoc -I" + std::string(NORVA_SOURCE_DIR) +
                                "/proto/quote --decode=norva.quote.QueryTradeStatusMsgReq quote_msg_def.proto < " +
                                input;
    std::string out;
    // If the pipe cannot be opened the result is an empty string, which fails the caller's
    // comparison.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    std::remove(input.c_str());
    return out;
}

TEST_F(TradeStatusClientTest, AReplyIsAnnouncedThenStoredAndAnnouncedAgain)
{
    answerWith(30);
    CTradeStatusClient* client = makeClient();
    client->QueryTradeStatus("DIA", pbc::NYSE);
    // Six entries are two rounds of three: one for the reply itself, one for its stored copy.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_signals[0].seen().size() >= 6; }));
    // The order tells the rounds apart: the reply gives data, status, session, while the stored
    // copy gives status, session, data.
    EXPECT_EQ(m_signals[0].seen(), (std::vector<std::string>{"data DIA 30", "status 30", "session 1", "status 30",
                                                            "session 1", "data DIA 30"}));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(protocDecode(requests()[0]), "exchange: NYSE\nproductList: \"DIA\"\n");
    const auto carriers = m_peer.carriers("QUERY_TRADE_STATUS_REQ");
    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_EQ(carriers[0]["type"], 70);
    EXPECT_EQ(carriers[0]["body"]["productList"], json::array({"DIA"}));
    const auto record = stored("NYSEDIA");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status(), 30);
    // The getter returns the session type, not the raw status: 30 gives 1. With no stored record,
    // as for SPY, it gives 0, the same value as a status that maps to session 0.
    EXPECT_EQ(client->GetTradeStatusData("DIA", pbc::NYSE), 1);
    EXPECT_EQ(client->GetTradeStatusData("SPY", pbc::NYSE), 0);
}

TEST_F(TradeStatusClientTest, StatusesGiveTheirUsSessionTypes)
{
    // The peer stays silent, so every signal counted below comes from a store() call.
    m_peer.controlAndWait({{"cmd", "script"}, {"type", pbq::QUERY_TRADE_STATUS_REQ}, {"mode", "none"}});
    CTradeStatusClient* client = makeClient();
    client->QueryTradeStatus("DIA", pbc::NYSE);
    const struct
    {
        int status;
        int session;
    } rows[] = {{3, 0}, {23, 0}, {30, 1}, {1, 2}, {31, 2}, {0, 0}, {2, 0}};  // regular trading: no extended line
    for (const auto& row : rows) {
        // Each store adds exactly three entries with the session in the middle. For the third row,
        // status 30, before is 6 and seen[7] must be "session 1".
        const size_t before = m_signals[0].seen().size();
        store(row.status);
        // Read without waiting: the signals have to be emitted before setData returns.
        const auto seen = m_signals[0].seen();
        ASSERT_EQ(seen.size(), before + 3) << row.status;
        EXPECT_EQ(seen[before + 1], "session " + std::to_string(row.session)) << row.status;
        EXPECT_EQ(client->GetTradeStatusData("DIA", pbc::NYSE), row.session) << row.status;
    }
}

TEST_F(TradeStatusClientTest, ALaterClientGetsTheStoredStatusInsideItsQuery)
{
    answerWith(31);
    CTradeStatusClient* first = makeClient();
    first->QueryTradeStatus("DIA", pbc::NYSE);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return stored("NYSEDIA") != nullptr; }));
    // From here queries get no reply, so what the second client reports can only come from the
    // record the first one left.
    m_peer.controlAndWait({{"cmd", "script"}, {"type", pbq::QUERY_TRADE_STATUS_REQ}, {"mode", "none"}});
    CTradeStatusClient* second = makeClient();
    second->QueryTradeStatus("DIA", pbc::NYSE);
    // There is no wait here, which pins that the stored status is announced before
    // QueryTradeStatus returns.
    EXPECT_EQ(m_signals[1].seen(), (std::vector<std::string>{"status 31", "session 2", "data DIA 31"}));
}

TEST_F(TradeStatusClientTest, AnotherProductsPushGivesNothing)
{
    m_peer.controlAndWait({{"cmd", "script"}, {"type", pbq::QUERY_TRADE_STATUS_REQ}, {"mode", "none"}});
    CTradeStatusClient* client = makeClient();
    client->QueryTradeStatus("DIA", pbc::NYSE);
    m_peer.control({{"cmd", "push"},
                    {"type", pbq::PUSH_TRADE_STATUS},
                    {"body", {{"exchange", 35}, {"productCode", "SPY"}, {"status", 30}}}});
    // The push reaches the store through the connection's flush (this thread's timer).
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return stored("NYSESPY") != nullptr; }));
    // Checked only after the SPY record is in the store, otherwise an empty list would merely mean
    // the push had not arrived yet.
    EXPECT_TRUE(m_signals[0].seen().empty());
    // The getter reads the store for whichever product it is given, even one this client never
    // queried.
    EXPECT_EQ(client->GetTradeStatusData("SPY", pbc::NYSE), 1);
    // The product's own push does reach it.
    m_peer.control({{"cmd", "push"},
                    {"type", pbq::PUSH_TRADE_STATUS},
                    {"body", {{"exchange", 35}, {"productCode", "DIA"}, {"status", 1}}}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_signals[0].seen().size() == 3; }));
    EXPECT_EQ(m_signals[0].seen()[1], "session 2");
}

TEST_F(TradeStatusClientTest, AClientGoneBeforeItsReplyIsLeftAlone)
{
    answerWith(30, "DIA", 300);
    CTradeStatusClient* client = makeClient();
    client->QueryTradeStatus("DIA", pbc::NYSE);
    // The request must have reached the peer before the client is dropped; the 300 ms delay leaves
    // time to do so ahead of the reply.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_peer.carriers("QUERY_TRADE_STATUS_REQ").size() == 1; }));
    // Drops the fixture's reference, so the raw client pointer must not be used after this.
    m_clients.clear();
    // The condition never holds, so this just runs the event loop for 800 ms, well past the
    // delayed reply.
    CQuotePeer::WaitQt([] { return false; }, 800ms);
    EXPECT_TRUE(m_signals[0].seen().empty());
    // The record is missing too: a reply whose client has gone is not stored either.
    EXPECT_FALSE(stored("NYSEDIA"));
    // A failed query gives nothing either.
    m_peer.controlAndWait({{"cmd", "script"}, {"type", pbq::QUERY_TRADE_STATUS_REQ}, {"mode", "none"}});
    CTradeStatusClient* failing = makeClient();
    failing->QueryTradeStatus("DIA", pbc::NYSE);
    CQuotePeer::WaitQt([] { return false; }, 2500ms);  // past the 2 s time-out
    EXPECT_TRUE(m_signals[1].seen().empty());
}

}  // namespace
