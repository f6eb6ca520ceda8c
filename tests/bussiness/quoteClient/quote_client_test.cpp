// The quote connection against the quote stand-in: connect, login, heartbeat, loss and
// reconnect, time-outs, release, and the push stage into the data stores.

#include "bussiness/quoteClient/quote_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <numeric>
#include <random>

#include "datacenter/data_center.h"
#include "quote_msg_def.pb.h"
#include "bussiness/support/quote_peer_fixture.h"

using namespace norva::pylon;
using bussiness_test::CQuotePeer;
using bussiness_test::json;
using norva::base::ErrorMsg;
using norva::quote::QuoteMsgCarrier;
using namespace std::chrono_literals;

namespace {

// Collects what a client reports, one pair of answer and error per call, so tests can wait for a
// count and then look at a single entry. The mutex lets calls come in on another thread while the
// test polls.
struct Answers
{
    std::mutex m_mutex;
    std::vector<std::pair<net::MessagePtr, net::MessagePtr>> m_list;
    // The callback holds a plain pointer to this object, so the object must stay alive and in
    // place for as long as the callback can be called.
    quote::CQuoteClient::Callback callback()
    {
        return [this](net::MessagePtr answer, net::MessagePtr error, bool) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_list.emplace_back(answer, error);
        };
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_list.size();
    }
    // Null means that the call carried no error message. An index past the end throws, so a test
    // waits for the count first.
    std::shared_ptr<ErrorMsg> error(size_t i)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::dynamic_pointer_cast<ErrorMsg>(m_list.at(i).second);
    }
};

// Every test builds its own client over the shared world. The connect callback is kept in the
// fixture because it is called again at each loss and each reconnect.
class QuoteClientTest : public ::testing::Test
{
protected:
    // Waits for the first answer and the connected state together. Tests go on counting from here:
    // in m_connect the first entry is this connect, the second a loss and the third the reconnect.
    std::unique_ptr<quote::CQuoteClient> connect(CQuotePeer& peer, quote::QuoteClientOptions options = {})
    {
        auto client = std::make_unique<quote::CQuoteClient>(&m_world.m_loop, peer.address(), m_world.m_dataCenter,
                                                            options);
        client->DoConnect(m_connect.callback());
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return m_connect.count() == 1 && client->isConnected(); }));
        return client;
    }
    bussiness_test::QuoteWorld m_world;
    Answers m_connect;
};

// Wraps a real message in a carrier by serializing it, so its data always parses; wireOf below is
// the way to send broken data.
std::shared_ptr<QuoteMsgCarrier> carrierOf(int type, const google::protobuf::Message& body)
{
    auto carrier = std::make_shared<QuoteMsgCarrier>();
    carrier->set_type(static_cast<norva::quote::QuoteMsgType>(type));
    carrier->set_data(body.SerializeAsString());
    return carrier;
}

}  // namespace

// Covers the parsing of the address, with and without a scheme, and then the refusal of an
// unencrypted link to another host. None of the clients in the table connects.
TEST_F(QuoteClientTest, AddressGivesHostAndPortAndAPlainRemoteLinkIsRefused)
{
    struct Case
    {
        const char* addr;
        const char* host;
        int port;
    } cases[] = {
        {"ws://127.0.0.1:9001", "127.0.0.1", 9001},
        {"127.0.0.1:9001", "127.0.0.1", 9001},
        {"ws://127.0.0.1:9001abc", "127.0.0.1", 9001},
        {"wss://quote.example.com:443", "quote.example.com", 443},
    };
    for (const auto& c : cases) {
        // Parsing happens in the constructor, so host and port can be read at once. Text after the
        // digits is cut off: 9001abc gives 9001.
        quote::CQuoteClient client(&m_world.m_loop, c.addr, m_world.m_dataCenter);
        EXPECT_EQ(client.host(), c.host) << c.addr;
        EXPECT_EQ(client.port(), c.port) << c.addr;
    }
    // allow_plain_http is off: a plain link to a remote host answers the connect with an error.
    quote::CQuoteClient remote(&m_world.m_loop, "ws://203.0.113.7:18001", m_world.m_dataCenter);
    Answers answers;
    remote.DoConnect(answers.callback());
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == 1; }));
    ASSERT_TRUE(answers.error(0));
    // The refusal came through the callback as an error, and the client must not count as
    // connected after it.
    EXPECT_FALSE(remote.isConnected());
}

TEST_F(QuoteClientTest, LoginIsTheFirstCarrierAndHeartbeatsFollowEightSecondsApart)
{
    CQuotePeer peer;
    auto client = connect(peer);
    Answers login;
    client->LoginReq(login.callback());
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return login.count() == 1; }));
    EXPECT_FALSE(login.error(0));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !peer.reports("carrier").empty(); }));
    const auto carriers = peer.reports("carrier");
    // Sequence number 1 at the head of the list shows that nothing, not even a heartbeat, was sent
    // before the login.
    EXPECT_EQ(carriers[0]["id"], 1);
    EXPECT_EQ(carriers[0]["type"], 5);
    EXPECT_EQ(carriers[0]["body"]["userName"], "trader01");
    EXPECT_EQ(carriers[0]["body"]["autoToken"], "market-token-sub");
    // Logged in: a second login sends nothing and answers nothing.
    client->SetLogined(true);
    client->LoginReq(login.callback());
    // Two beats are needed to measure one gap, and at eight seconds apart they take far longer
    // than an ordinary wait.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return peer.carriers("HEARTBEAT_REQ").size() >= 2; }, 60s));
    const auto beats = peer.carriers("HEARTBEAT_REQ");
    const double gap = beats[1]["at"].get<double>() - beats[0]["at"].get<double>();
    EXPECT_GT(gap, 6.5);
    EXPECT_LT(gap, 20.0);  // loose: a loaded machine delays the reports, not the timer
    // Looked at only now, after the beats, so a second login would have had many seconds to show
    // up.
    EXPECT_EQ(peer.carriers("LOGIN_REQ").size(), 1u);
    EXPECT_EQ(login.count(), 1u);
}

TEST_F(QuoteClientTest, WithoutMarketRightsTheLoginFailsAtOnce)
{
    CQuotePeer peer;
    auto client = connect(peer);
    // Takes the market records out of the user store after the connect, so the link is up and only
    // the login lacks its data.
    m_world.m_user->clearData(norva::pylon::datacenter::recordTypeId<norva::pylon::datacenter::CMarket>());
    Answers login;
    client->LoginReq(login.callback());
    // No wait: the error is given inside LoginReq itself, before anything could be sent.
    ASSERT_EQ(login.count(), 1u);
    ASSERT_TRUE(login.error(0));
    EXPECT_EQ(login.error(0)->err_id(), 2u);
    EXPECT_EQ(login.error(0)->err_msg(), "获取市场权限失败");
    EXPECT_TRUE(peer.carriers("LOGIN_REQ").empty());
}

// Follows a cut link through the three calls of the stored callback: connected, lost, connected
// again.
TEST_F(QuoteClientTest, ALostLinkIsReportedAndReconnectsAfterThreeSeconds)
{
    CQuotePeer peer;
    auto client = connect(peer);
    std::atomic<int> reconnects{0};
    std::atomic<int> lastCount{0};
    // A direct connection runs the lambda in the thread that emits the signal, so it needs no
    // event loop here, and the counters are atomic for the same reason.
    QObject::connect(client.get(), &quote::CQuoteClient::sigReconnect, client.get(),
                     [&](int count) {
                         ++reconnects;
                         lastCount = count;
                     },
                     Qt::DirectConnection);
    peer.control({{"cmd", "drop"}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_connect.count() == 2; }));
    // Taken once the loss has been noticed, a little after it happened. The measured time can
    // therefore fall somewhat short of three seconds, which the lower bound of 2.5 allows for.
    const auto lostAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_connect.error(1));
    EXPECT_EQ(m_connect.error(1)->err_id(), 1u);
    EXPECT_EQ(m_connect.error(1)->err_msg(), "断开链接");
    // One signal per loss, carrying the number of the attempt, here 1.
    EXPECT_EQ(reconnects.load(), 1);
    EXPECT_EQ(lastCount.load(), 1);
    // A connect after a loss sends nothing; the stored callback is the one answered.
    Answers later;
    // Called while the reconnect is pending. It neither replaces the stored callback nor opens a
    // link of its own.
    client->DoConnect(later.callback());
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_connect.count() == 3; }, 15s));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - lostAt).count();
    EXPECT_FALSE(m_connect.error(2));
    EXPECT_GT(seconds, 2.5);
    EXPECT_LT(seconds, 8.0);
    EXPECT_EQ(later.count(), 0u);
    // The first link and the reconnect. A third would mean that the DoConnect above had dialled as
    // well.
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return peer.reports("connection").size() == 2; }));
}

// First an unanswered request on a live link, then the same kinds of call on a released client,
// which must be turned away without calling back.
TEST_F(QuoteClientTest, AnUnansweredRequestTimesOutAndAReleasedClientRefusesEverything)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    options.requestTimeoutSecond = 1;
    auto client = connect(peer, options);
    peer.controlAndWait({{"cmd", "script"}, {"type", 9}, {"mode", "none"}});
    Answers answers;
    const int64_t seq = client->emitRequest("req", carrierOf(9, norva::quote::SyncInstrReq()), answers.callback());
    // The first sequence number of this client, which a request gives back; a refused one gives
    // -1.
    EXPECT_EQ(seq, 1);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == 1; }));
    ASSERT_TRUE(answers.error(0));
    EXPECT_EQ(answers.error(0)->err_id(), 1u);
    EXPECT_EQ(answers.error(0)->err_msg(), "已超时");

    std::atomic<int> reconnects{0};
    // Connected only now, so that it sees nothing but what happens after the release.
    QObject::connect(client.get(), &quote::CQuoteClient::sigReconnect, client.get(), [&](int) { ++reconnects; },
                     Qt::DirectConnection);
    client->Release();
    EXPECT_EQ(client->emitRequest("req", carrierOf(9, norva::quote::SyncInstrReq()), answers.callback()), -1);
    EXPECT_EQ(client->emitSubscribe("sub", carrierOf(37, norva::quote::SubscribeQuoteMsgReq()), answers.callback()),
              -1);
    // The blocking form has no number to return and gives null instead.
    EXPECT_FALSE(client->syncRequest("req", carrierOf(9, norva::quote::SyncInstrReq())));
    peer.control({{"cmd", "drop"}});
    // A plain sleep is enough: the signal comes at the loss, not after the reconnect delay, and
    // its direct connection needs no events handled here.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(reconnects.load(), 0);
    // Still the time-out alone; the refused calls are reported by their return values and not
    // through the callback.
    EXPECT_EQ(answers.count(), 1u);
}

// The server used to see every link of ours end as cut (1006).
TEST_F(QuoteClientTest, ReleaseAndAFrameAboveTheCapEndTheLinkWithACloseCode)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    // A short delay, so the reconnect does not make the test wait the usual three seconds.
    options.reconnectMs = 50;
    auto client = connect(peer, options);
    peer.control({{"cmd", "huge"}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !peer.reports("closed").empty(); }));
    // 1009 is the WebSocket close code for a message that is too big.
    EXPECT_EQ(peer.reports("closed")[0].value("code", 0), 1009);
    // Connect, loss and reconnect make three. The release below has to meet an open link, or there
    // would be no close code to see.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_connect.count() == 3 && client->isConnected(); }));
    client->Release();
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return peer.reports("closed").size() == 2; }));
    // 1000 is the WebSocket code for a normal closure.
    EXPECT_EQ(peer.reports("closed")[1].value("code", 0), 1000);
    // The closed link was replaced once; after the release no new one was opened.
    EXPECT_EQ(peer.reports("connection").size(), 2u);
}

// An answered subscription stays on the client's list. Sending the same one again must take the
// place of the old entry, or a page that keeps asking would make the list grow without end.
TEST_F(QuoteClientTest, AnAnsweredSubscriptionIsDroppedWhenAnEqualOneIsSent)
{
    CQuotePeer peer;
    auto client = connect(peer);
    norva::quote::QueryStockSortMsgReq sort;
    sort.set_count(20);
    Answers answers;
    client->emitSubscribe("sub", carrierOf(86, sort), answers.callback());
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == 1; }));
    // Read after the answer, so it includes the subscription that was just answered.
    const size_t pending = client->pendingCount();
    for (int i = 0; i < 3; ++i) {
        const size_t before = answers.count();
        client->emitSubscribe("sub", carrierOf(86, sort), answers.callback());
        // Waiting for each answer before the next round makes sure the entry to be replaced is an
        // answered one.
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == before + 1; }));
    }
    EXPECT_EQ(client->pendingCount(), pending);
    // Another request is not its twin.
    sort.set_count(30);
    client->emitSubscribe("sub", carrierOf(86, sort), answers.callback());
    // One answer for the first subscription, three from the loop and one for this request.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == 5; }));
    EXPECT_EQ(client->pendingCount(), pending + 1);
}

namespace {

// Counts what a store hands to its subscribers of one type and key.
struct StoreWatch
{
    // Guards the records, which the subscriber may add to while the test counts them. A mutex can
    // be neither copied nor moved, so the watch cannot be either, and the pointer in the
    // subscriber stays good.
    std::mutex m_mutex;
    std::vector<net::MessagePtr> m_records;
    datacenter::RecordHandle m_handle;
    // Subscribes at once, so a watch has to be created before the push it is meant to see.
    StoreWatch(datacenter::CDataSub& store, int type, const std::string& key)
    {
        m_handle = store.subscribe(type, key, [this](const datacenter::Record& record) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_records.push_back(record);
        });
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_records.size();
    }
    // Null if the record is of another type; an index past the end throws.
    template <class T>
    std::shared_ptr<T> at(size_t i)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::dynamic_pointer_cast<T>(m_records.at(i));
    }
};

json snapshotBody(int last, int session = 0)
{
    return {{"commonInfo", {{"exchange", 15}, {"instrCode", "00700"}, {"precision", 3}}},
            {"last", last},
            {"sessionType", session}};
}

}  // namespace

// Pushes one body of each kind and waits for it under a key written by hand, because the kinds do
// not build their keys alike.
TEST_F(QuoteClientTest, EachPushKindIsStoredUnderItsTypeAndKey)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    options.refreshRateMs = 50;
    auto client = connect(peer, options);
    auto& user = *m_world.m_user;
    auto contracts = m_world.m_dataCenter->getContractData();
    struct Case
    {
        int pushType;
        json body;
        int typeId;
        // Some kinds join exchange and code with an underscore and some without, and the minute
        // K-line adds its session: SEHK_00700, SEHK00005 and NASDAQ_AAPL_1.
        std::string key;
        bool contractStore;
    } cases[] = {
        {55, {{"commonInfo", {{"exchange", 15}, {"instrCode", "00700"}}}}, datacenter::recordTypeId<norva::quote::QuoteBasicInfo>(), "SEHK_00700", false},
        {57, {{"commonInfo", {{"exchange", 16}, {"instrCode", "HSImain"}}}}, datacenter::recordTypeId<norva::quote::QuoteOrderBookData>(), "HKFE_HSImain", false},
        {75, {{"exchange", 15}, {"code", "00005"}}, datacenter::recordTypeId<norva::quote::PushBrokerSnapshot>(), "SEHK00005", false},
        {61, {{"exchange", 36}, {"code", "AAPL"}, {"sessionType", 1}, {"data", json::array({{{"close", 5}}})}}, datacenter::recordTypeId<norva::quote::KlineDataMin>(), "NASDAQ_AAPL_1", false},
        {72, {{"exchange", 16}, {"productCode", "HSI"}}, datacenter::recordTypeId<norva::quote::TradeStatusData>(), "HKFEHSI", true},
    };
    for (const auto& c : cases) {
        // The two stores are of different classes, so both sides are cast to their common base to
        // give the conditional one type.
        StoreWatch watch(c.contractStore ? static_cast<datacenter::CDataSub&>(*contracts)
                                         : static_cast<datacenter::CDataSub&>(user),
                         c.typeId, c.key);
        peer.control({{"cmd", "push"}, {"type", c.pushType}, {"body", c.body}});
        // Exactly one record: a push stored twice fails as well.
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return watch.count() == 1; })) << c.pushType << " " << c.key;
    }
    // A trade status never reaches the user store.
    EXPECT_FALSE(user.getData(datacenter::recordTypeId<norva::quote::TradeStatusData>(), "HKFEHSI"));
}

// A quiet link stops the flush timer; each kind of push starts it again and arrives.
TEST_F(QuoteClientTest, TheFlushTimerSleepsWhileNothingIsBufferedAndAPushWakesIt)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    options.refreshRateMs = 50;
    auto client = connect(peer, options);
    const json common = {{"exchange", 15}, {"instrCode", "00700"}};
    struct Case
    {
        int pushType;
        json body;
        int typeId;
        std::string key;
    } cases[] = {
        {56, snapshotBody(1), datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_00700_0"},
        {58, {{"commonInfo", common}, {"tradeTick", {{"price", 10}, {"stock", 5}}}}, datacenter::recordTypeId<norva::quote::TradeTick>(), "SEHK00700"},
        {61, {{"exchange", 36}, {"code", "AAPL"}, {"sessionType", 1}, {"data", json::array({{{"close", 5}}})}}, datacenter::recordTypeId<norva::quote::KlineDataMin>(), "NASDAQ_AAPL_1"},
    };
    for (const auto& c : cases) {
        // Without this wait the push could meet a timer still running from the connect or the
        // previous case, and would not show that it can start a stopped one.
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !client->flushTimerActive(); })) << c.pushType;
        StoreWatch watch(*m_world.m_user, c.typeId, c.key);
        peer.control({{"cmd", "push"}, {"type", c.pushType}, {"body", c.body}});
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return watch.count() == 1; })) << c.pushType;
    }
    // The last push has been flushed, so the timer has to go back to sleep.
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return !client->flushTimerActive(); }));
}

// Sends snapshots and ticks into the same flush period: of the snapshots only the newest has to
// survive, while no accepted tick may be lost.
TEST_F(QuoteClientTest, SnapshotsOfOneKeyAreMergedPerFlushAndTicksAllArrive)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    // Long enough for pushes sent one after another to fall into one period.
    options.refreshRateMs = 400;
    auto client = connect(peer, options);
    StoreWatch snapshots(*m_world.m_user, datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_00700_0");
    StoreWatch ticks(*m_world.m_user, datacenter::recordTypeId<norva::quote::TradeTick>(), "SEHK00700");
    // One flush of 400 ms holds the three snapshots (the control lines go in one write).
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", snapshotBody(1)}});
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", snapshotBody(2)}});
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", snapshotBody(3)}});
    // HK stocks are delayed for this user: a real-time tick is dropped, the delayed ones kept.
    const json common = {{"exchange", 15}, {"instrCode", "00700"}};
    // Grade 1 is real time. The other two ticks leave the grade at its default, which is the
    // delayed one.
    peer.control({{"cmd", "push"}, {"type", 58}, {"body", {{"commonInfo", common}, {"subQuoteType", 1}, {"tradeTick", {{"price", 9}}}}}});
    peer.control({{"cmd", "push"}, {"type", 58}, {"body", {{"commonInfo", common}, {"tradeTick", {{"price", 10}, {"stock", 5}}}}}});
    peer.control({{"cmd", "push"}, {"type", 58}, {"body", {{"commonInfo", common}, {"tradeTick", {{"price", 11}, {"usStock", 2}}}}}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return snapshots.count() >= 1 && ticks.count() >= 2; }));
    // More than two flush periods, so a surplus record would have been handed on by now.
    CQuotePeer::WaitQt([] { return false; }, 900ms);
    // The name under which the client counts pushes: the kind, the id of the record type and the
    // store key.
    const std::string counter =
        "PUSH_SNAPSHOT StructID:" + std::to_string(datacenter::recordTypeId<norva::quote::QuoteSnapshot>()) +
        " KEY:SEHK_00700_0";
    // On a slow machine the pushes can fall into two flushes and give more than one record. The
    // exact check then does not apply, and the one on the last record still does.
    if (snapshots.count() == 1) {
        EXPECT_EQ(snapshots.at<norva::quote::QuoteSnapshot>(0)->last(), 3);
        // The counter counts pushes received, not records handed on: three against one.
        EXPECT_EQ(client->pushCount(counter), 3);
    }
    EXPECT_EQ(snapshots.at<norva::quote::QuoteSnapshot>(snapshots.count() - 1)->last(), 3);
    // The prices 10 and 11; the real-time tick with price 9 is not among them.
    ASSERT_EQ(ticks.count(), 2u);
    auto first = ticks.at<norva::quote::TradeTick>(0);
    auto second = ticks.at<norva::quote::TradeTick>(1);
    EXPECT_EQ(first->price(), 10);
    EXPECT_EQ(first->tradeType_case(), norva::quote::TradeTick::kStock);
    EXPECT_EQ(static_cast<int>(first->stock()), 5);
    EXPECT_EQ(second->price(), 11);
    // This tick was sent with usStock. It arrives with its price, but with no trade type set.
    EXPECT_EQ(second->tradeType_case(), norva::quote::TradeTick::TRADETYPE_NOT_SET);
}

// Mixes two grades of one key in the order 1, 2, 3, 4. Merged by grade, this leaves 3 for the
// delayed one and 4 for the real-time one.
TEST_F(QuoteClientTest, TheDelayedAndTheRealTimeSnapshotOfAKeyBothArriveDelayedFirst)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    options.refreshRateMs = 400;
    auto client = connect(peer, options);
    StoreWatch snapshots(*m_world.m_user, datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_00700_0");
    // One flush: each grade merged on its own, neither standing in for the other (the store key is
    // the same, a page of the delayed grade must still get its record).
    auto realTime = [](int last) {
        json body = snapshotBody(last);
        body["subQuoteType"] = 1;
        return body;
    };
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", snapshotBody(1)}});
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", realTime(2)}});
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", snapshotBody(3)}});
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", realTime(4)}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return snapshots.count() >= 2; }));
    CQuotePeer::WaitQt([] { return false; }, 900ms);
    // Grade and last price of each record in the order of arrival.
    std::vector<std::pair<int, std::int64_t>> seen;
    for (size_t i = 0; i < snapshots.count(); ++i) {
        const auto record = snapshots.at<norva::quote::QuoteSnapshot>(i);
        seen.emplace_back(static_cast<int>(record->sub_quote_type()), record->last());
    }
    // Two records mean that all pushes shared a flush, and then the order is fixed. With more,
    // only the checks below hold.
    if (seen.size() == 2) {
        EXPECT_EQ(seen, (std::vector<std::pair<int, std::int64_t>>{{0, 3}, {1, 4}}));
    }
    ASSERT_FALSE(seen.empty());
    // The real-time record comes last within a flush, so it is also the one that remains in the
    // store.
    EXPECT_EQ(seen.back(), std::make_pair(1, std::int64_t{4}));
    const auto delayed = std::find(seen.begin(), seen.end(), std::make_pair(0, std::int64_t{3}));
    EXPECT_NE(delayed, seen.end());
    const auto stored = std::dynamic_pointer_cast<norva::quote::QuoteSnapshot>(
        m_world.m_user->getData(datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_00700_0"));
    ASSERT_TRUE(stored);
    // Both grades share one store key, so the later record has taken the place of the delayed one.
    EXPECT_EQ(stored->last(), 4);
}

// K-line bars take another way than the other pushes: the store gathers them in a cache of its
// own, where a bar with a known key replaces the earlier one.
TEST_F(QuoteClientTest, KlineBarsAreStoredByCodeAndTheirRangeIsRecorded)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    options.refreshRateMs = 400;
    auto client = connect(peer, options);
    const int type = datacenter::recordTypeId<norva::quote::KlineData>();
    // The repeated 930 is an update of the same bar, so three pushes must leave two bars.
    for (int key : {930, 930, 931}) {
        peer.control({{"cmd", "push"},
                      {"type", 60},
                      {"body", {{"exchange", 15}, {"code", "00700"}, {"peroidType", 2}, {"kData", {{"KLineKey", key}}}}}});
    }
    // An empty minute K-line push is neither stored nor counted.
    peer.control({{"cmd", "push"}, {"type", 61}, {"body", {{"exchange", 15}, {"code", "00700"}}}});
    // Bars go to the store's K-line cache under the bare code, with their loaded range.
    std::vector<datacenter::KlinePtr> bars;
    // The vector is emptied at each poll, so its size is that of a single read. The range is
    // checked along with it: the loaded stretch that contains 931 has to start at 930.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] {
        bars.clear();
        m_world.m_user->getKlineData(type, "00700", 2, bars);
        return bars.size() == 2 && m_world.m_user->getKlineFinishStart("00700", 2, 931) == 930;
    }));
    EXPECT_EQ(bars.back()->klinekey(), 931u);
    EXPECT_EQ(static_cast<int>(bars.back()->peroid_type()), 2);
    // Zero is also what a push that has not arrived yet would give; the check comes after the bars
    // because their pushes were sent before the empty one.
    EXPECT_EQ(client->pushCount("PUSH_KLINE_MIN StructID:" +
                                std::to_string(datacenter::recordTypeId<norva::quote::PushKLineMinData>()) +
                                " KEY:SEHK_00700_0"),
              0);
}

// Sends unreadable bytes both as a push and as an answer, then shows that a good push and a good
// request still get through on the same link.
TEST_F(QuoteClientTest, HostileBytesAreDroppedAndTheLinkKeepsWorking)
{
    CQuotePeer peer;
    quote::QuoteClientOptions options;
    options.refreshRateMs = 50;
    options.pushLogSecond = 1;
    auto client = connect(peer, options);
    peer.control({{"cmd", "garbage"}});
    // An answer that is no carrier.
    peer.controlAndWait({{"cmd", "script"}, {"type", 9}, {"mode", "garbage"}, {"times", 1}});
    Answers answers;
    const auto asked = std::chrono::steady_clock::now();
    client->emitRequest("req", carrierOf(9, norva::quote::SyncInstrReq()), answers.callback());
    StoreWatch snapshots(*m_world.m_user, datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_00700_0");
    // Sent after the garbage, so its arrival shows that the link was not given up.
    peer.control({{"cmd", "push"}, {"type", 56}, {"body", snapshotBody(7)}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return snapshots.count() == 1; }));
    // It names no request: the one waiting is told it failed when it arrives, not at its 90 s
    // time-out; the next request is answered.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == 1; }, 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 5s);
    ASSERT_TRUE(answers.error(0));
    // A time-out would carry id 1; this id tells the unreadable answer apart from it.
    EXPECT_EQ(answers.error(0)->err_id(), norva::base::PARAMS_ERROR);
    client->emitRequest("req", carrierOf(9, norva::quote::SyncInstrReq()), answers.callback());
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == 2; }));
    EXPECT_FALSE(answers.error(1));
    // The counters are written and emptied every second here.
    const std::string counter = "PUSH_SNAPSHOT StructID:" +
                                std::to_string(datacenter::recordTypeId<norva::quote::QuoteSnapshot>()) +
                                " KEY:SEHK_00700_0";
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return client->pushCount(counter) == 0; }, 5s));
}

namespace {

// The bytes of a carrier as they come off the link. Pushes leave the id at 0; an answer needs the
// sequence number of its request to be matched with it.
std::string wireOf(int type, const std::string& data, uint64_t id = 0)
{
    QuoteMsgCarrier carrier;
    carrier.set_id(id);
    carrier.set_type(static_cast<norva::quote::QuoteMsgType>(type));
    carrier.set_data(data);
    return carrier.SerializeAsString();
}

// Sets only what the store key and the checks need. The session stays at its default, so the key
// ends in _0.
std::string snapshotData(const std::string& code, int last)
{
    norva::quote::QuoteSnapshot snapshot;
    snapshot.mutable_common_info()->set_exchange(norva::common::SEHK);
    snapshot.mutable_common_info()->set_instr_code(code);
    snapshot.set_last(last);
    return snapshot.SerializeAsString();
}

// A client with no link, fed received bytes on this thread and flushed by hand.
std::unique_ptr<quote::CQuoteClient> unlinkedClient(bussiness_test::QuoteWorld& world)
{
    // Over a quarter of an hour, so the timer does not flush during a test and slotTimeOut alone
    // decides where a flush ends.
    quote::QuoteClientOptions options;
    options.refreshRateMs = 1000000;
    // DoConnect is not called, so nothing is dialled and the address only has to be well formed.
    auto client = std::make_unique<quote::CQuoteClient>(&world.m_loop, "ws://127.0.0.1:1", world.m_dataCenter, options);
    client->OnConnected();  // takes the user store
    return client;
}

}  // namespace

// The client reuses the storage it parses pushes into. The rounds check that neither a record in
// the hands of a subscriber nor an answer still on its way is changed by what is received later.
TEST_F(QuoteClientTest, ReusedPushStorageNeverReachesARecordAlreadyHandedOn)
{
    auto client = unlinkedClient(m_world);
    const int type = datacenter::recordTypeId<norva::quote::QuoteSnapshot>();
    StoreWatch watch(*m_world.m_user, type, "SEHK_00700_0");
    const std::string counter = "PUSH_SNAPSHOT StructID:" + std::to_string(type) + " KEY:SEHK_00700_0";
    // An answer received between pushes keeps its carrier.
    Answers answers;
    client->emitRequest("req", carrierOf(9, norva::quote::SyncInstrReq()), answers.callback());
    // The second request, so the answer below has to be matched by its number and not simply given
    // to the first one waiting.
    const int64_t seq = client->emitRequest("req", carrierOf(9, norva::quote::SyncInstrReq()), answers.callback());
    norva::quote::SyncInstrRsp rsp;
    // A recognizable value, looked for again once all rounds are over.
    rsp.set_rsp_time_stamp(77);

    // Rounds of received bytes, each ending in a flush: the last good snapshot of the round, how
    // many pushes it stands for; an unparsable one changes nothing.
    struct Round
    {
        std::vector<std::string> wire;
        int last;
        int count;
    } rounds[] = {
        {{wireOf(56, snapshotData("00700", 1)), wireOf(56, snapshotData("00700", 2)), wireOf(56, "\xff\xff")}, 2, 2},
        {{wireOf(56, snapshotData("00700", 3)), wireOf(10, rsp.SerializeAsString(), static_cast<uint64_t>(seq)),
          wireOf(56, snapshotData("00700", 4)), wireOf(56, snapshotData("00700", 5))},
         5, 3},
        {{wireOf(56, "\x0a\x05"), wireOf(56, snapshotData("00700", 6))}, 6, 1},
    };
    // The counter is not emptied between flushes, so the good pushes add up: 2, then 5, then 6.
    int total = 0;
    for (size_t r = 0; r < std::size(rounds); ++r) {
        // Taken by value, because OnRecvData gets the bytes moved in and the table must keep its
        // own.
        for (auto wire : rounds[r].wire) {
            client->OnRecvData(std::move(wire), norva::OP_BINARY);
        }
        // Stands in for the timer and hands on the merged record of this round.
        client->slotTimeOut();
        total += rounds[r].count;
        // One more record for each flush, however many pushes went into it. Stopping on a mismatch
        // keeps the index below in range.
        ASSERT_EQ(watch.count(), r + 1);
        EXPECT_EQ(client->pushCount(counter), total) << r;
        // Every record handed on so far still holds what it was handed on with.
        for (size_t seen = 0; seen <= r; ++seen) {
            // Goes back over the earlier rounds as well: after the third flush the records must
            // still read 2, 5 and 6.
            EXPECT_EQ(watch.at<norva::quote::QuoteSnapshot>(seen)->last(), rounds[seen].last) << r << " " << seen;
            EXPECT_EQ(watch.at<norva::quote::QuoteSnapshot>(seen)->common_info().instr_code(), "00700");
        }
    }
    // The pushes were handed on inside slotTimeOut, while the answer may come later and is waited
    // for.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return answers.count() == 1; }));
    // The list is read directly here, so the lock is taken by hand. count() and error() take the
    // same mutex and must not be called while it is held.
    std::lock_guard<std::mutex> lock(answers.m_mutex);
    auto answer = std::dynamic_pointer_cast<QuoteMsgCarrier>(answers.m_list.at(0).first);
    ASSERT_TRUE(answer);
    norva::quote::SyncInstrRsp answered;
    // Two pushes were received straight after this answer, so its data would no longer give 77 if
    // they had been parsed into the same carrier.
    ASSERT_TRUE(answered.ParseFromString(answer->data()));
    EXPECT_EQ(answered.rsp_time_stamp(), 77u);
    client->Release();
}

// The client keeps a limited number of keys from one flush to the next. Going past that limit may
// cost storage, but no record and not the order.
TEST_F(QuoteClientTest, KeysPastTheKeptBoundStillArriveInKeyOrder)
{
    auto client = unlinkedClient(m_world);
    const int type = datacenter::recordTypeId<norva::quote::QuoteSnapshot>();
    std::vector<std::string> order;
    // Sees the snapshots of all codes. The vector needs no lock, because the records are handed on
    // inside slotTimeOut, on this thread.
    auto handle = m_world.m_user->subscribe(type, "", [&order](const datacenter::Record& record) {
        order.push_back(static_cast<const norva::quote::QuoteSnapshot*>(record.get())->common_info().instr_code());
    });
    // More distinct keys than one kind keeps between flushes, then one of them again.
    constexpr int kKeys = 20005;
    // In the first round every key is new; the second meets whatever was kept from the first.
    for (int round = 0; round < 2; ++round) {
        order.clear();
        // The keys come in from high to low, so a client that only kept the order of arrival would
        // fail the sorted check.
        for (int i = kKeys - 1; i >= 0; --i) {
            char code[8];
            // Padded to five digits, so that the order of the strings is that of the numbers;
            // 20004 still fits.
            std::snprintf(code, sizeof(code), "%05d", i);
            client->OnRecvData(wireOf(56, snapshotData(code, round * kKeys + i)), norva::OP_BINARY);
        }
        client->slotTimeOut();
        // One record for each key: none lost at the limit and none handed on twice.
        ASSERT_EQ(order.size(), static_cast<size_t>(kKeys)) << round;
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
    client->OnRecvData(wireOf(56, snapshotData("00003", 9)), norva::OP_BINARY);
    // Emptied after the push and before the flush, so the list shows what this one flush hands on.
    order.clear();
    client->slotTimeOut();
    // The thousands of other known keys got no push since the last flush and must stay silent.
    EXPECT_EQ(order, std::vector<std::string>{"00003"});
    auto stored = std::static_pointer_cast<norva::quote::QuoteSnapshot>(m_world.m_user->getData(type, "SEHK_00003_0"));
    ASSERT_TRUE(stored);
    // The new value 9 has replaced the 20008 that this key got in the second round.
    EXPECT_EQ(stored->last(), 9);
    client->Release();
}

// Compares each flush with a plain map that is fed the same pushes, so a key left out, carried
// over from an earlier round or out of order shows up as a difference.
TEST_F(QuoteClientTest, EachFlushHandsOnExactlyItsKeysInKeyOrderWhateverTheirArrival)
{
    auto client = unlinkedClient(m_world);
    const int type = datacenter::recordTypeId<norva::quote::QuoteSnapshot>();
    std::vector<std::pair<std::string, int>> order;
    auto handle = m_world.m_user->subscribe(type, "", [&order](const datacenter::Record& record) {
        const auto* snapshot = static_cast<const norva::quote::QuoteSnapshot*>(record.get());
        order.emplace_back(snapshot->common_info().instr_code(), static_cast<int>(snapshot->last()));
    });
    // Rounds of key numbers pushed in this order: all new; new ones among known ones; a few known
    // ones; every known key and one new. Both a few keys and most of the known keys are covered.
    std::vector<int> all(100);
    std::iota(all.begin(), all.end(), 0);
    std::vector<int> mixed;
    for (int i = 0; i < 40; ++i) {
        // Even steps give new odd keys from 199 down to 161, odd steps give known ones from 2 up
        // to 78, so new and known keys lie on both sides of each other in the list.
        mixed.push_back(i % 2 == 0 ? 199 - i : i * 2);
    }
    std::vector<int> known(all);
    // Four of the keys that were new in the round before. With the first hundred and the new 150
    // this makes 105 keys in one flush.
    known.insert(known.end(), {199, 197, 161, 171});
    known.push_back(150);
    // The third round holds key 5 twice, so its five pushes must give four records.
    const std::vector<std::vector<int>> rounds = {all, mixed, {73, 5, 61, 5, 2}, known};
    // A fixed seed repeats the same order at each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 shuffle(7);
    for (size_t r = 0; r < rounds.size(); ++r) {
        std::vector<int> pushed = rounds[r];
        std::shuffle(pushed.begin(), pushed.end(), shuffle);
        // Sorted by code, and a second push of a code overwrites the first, which is the merging
        // expected of the client.
        std::map<std::string, int> expected;
        for (size_t n = 0; n < pushed.size(); ++n) {
            char code[8];
            std::snprintf(code, sizeof(code), "%05d", pushed[n]);
            // Different for every push: no round reaches 1000 pushes, so the fourth push of the
            // third round gets 2003 and no other gets the same. A value left over from an earlier
            // round would be noticed.
            const int last = static_cast<int>(r * 1000 + n);
            client->OnRecvData(wireOf(56, snapshotData(code, last)), norva::OP_BINARY);
            expected[code] = last;
        }
        order.clear();
        // Hands the records on before it returns, so the comparison below needs no wait.
        client->slotTimeOut();
        const std::vector<std::pair<std::string, int>> inKeyOrder(expected.begin(), expected.end());
        EXPECT_EQ(order, inKeyOrder) << r;
    }
    client->Release();
}
