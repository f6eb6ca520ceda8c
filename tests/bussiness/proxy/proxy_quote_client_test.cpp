// The quote subscription proxy over a real quote connection and the quote stand-in: counting,
// the mended reply rules, re-subscription, the right switches and the special subscriptions.

#include "bussiness/proxy/proxy_quote_client.h"

#include <gtest/gtest.h>

#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"

using namespace norva::pylon;
using bussiness_test::CQuotePeer;
using bussiness_test::json;
using bussiness_test::makeInstrument;
using proxy::CProxyQuoteClient;
using namespace std::chrono_literals;
namespace pbq = norva::quote;

namespace {

class ProxyQuoteClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cli = std::make_shared<quote::CQuoteClient>(&m_world.m_loop, m_peer.address(), m_world.m_dataCenter);
        // Answered again at every later loss: it must outlive this scope.
        auto up = std::make_shared<std::atomic<bool>>(false);
        m_cli->DoConnect([up](net::MessagePtr, net::MessagePtr error, bool) {
            if (!error) {
                *up = true;
            }
        });
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
        m_proxy = std::make_shared<CProxyQuoteClient>(m_world.m_dataCenter, m_cli, nullptr);
    }
    void TearDown() override
    {
        m_proxy.reset();
        m_cli->Release();
    }

    // The records of (sub type 4, child type) as (code, quote type, session, ids).
    std::vector<std::tuple<std::string, int, int, std::vector<int>>> records(pbq::SubChildMsgType child)
    {
        std::vector<std::tuple<std::string, int, int, std::vector<int>>> out;
        m_proxy->runOnLoopSync([&] {
            const auto& map = m_proxy->subMap();
            auto sub = map.find(pbq::SUB_WITH_MSG_DATA);
            if (sub == map.end() || sub->second.count(child) == 0) {
                return;
            }
            for (const auto& record : sub->second.at(child)) {
                out.emplace_back(record->instrument->base().instr_code(), record->subQuoteType, record->sessionType,
                                 record->subscriberIds);
            }
        });
        return out;
    }
    void subscribe(int id, const CProxyQuoteClient::InstrumentPtr& instrument, bool on,
                   pbq::SessionType session = pbq::INTRADAY, pbq::SubChildMsgType child = pbq::SUB_SNAPSHOT)
    {
        m_proxy->Subscribe(id, {{child, {instrument}}}, pbq::SUB_WITH_MSG_DATA, nullptr, on, session);
    }
    // Waits until the stand-in saw n carriers of the type and every reply was handled.
    bool waitSent(const std::string& typeName, size_t n)
    {
        const bool seen = CQuotePeer::WaitQt([&] { return m_peer.carriers(typeName).size() >= n; });
        CQuotePeer::WaitQt([] { return false; }, 150ms);
        m_proxy->runOnLoopSync([] {});
        return seen && m_peer.carriers(typeName).size() == n;
    }

    bussiness_test::QuoteWorld m_world;
    CQuotePeer m_peer;
    std::shared_ptr<quote::CQuoteClient> m_cli;
    std::shared_ptr<CProxyQuoteClient> m_proxy;
    CProxyQuoteClient::InstrumentPtr m_tencent = makeInstrument(norva::common::SEHK, "00700", norva::common::STOCKS);
    CProxyQuoteClient::InstrumentPtr m_apple = makeInstrument(norva::common::NASDAQ, "AAPL", norva::common::STOCKS);
};

}  // namespace

TEST_F(ProxyQuoteClientTest, SubscribersGetIdsAndTextsAndOnlyFlaggedOnesAreRealtime)
{
    EXPECT_EQ(m_proxy->RegisterSubscriber("CQuoteList", false), 1);
    EXPECT_EQ(m_proxy->RegisterSubscriber("CStockQuotePageWidget", true), 2);
    EXPECT_EQ(m_proxy->RegisterSubscriber("CQuoteList", false), 3);
    EXPECT_EQ(m_proxy->subscriberText(2), "CStockQuotePageWidget2");
    EXPECT_EQ(m_proxy->subscriberText(3), "CQuoteList3");
    EXPECT_FALSE(m_proxy->HasRealtimeSubscriber({1, 3, 99}));
    EXPECT_TRUE(m_proxy->HasRealtimeSubscriber({1, 2}));
}

TEST_F(ProxyQuoteClientTest, CountingSendsOneSubForTheFirstAndOneUnsubForTheLast)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    const int b = m_proxy->RegisterSubscriber("B", false);
    struct Step
    {
        int id;
        bool subscribe;
        size_t subs;    // SUBSCRIBE_REQ seen so far
        size_t unsubs;  // UNSUBSCRIBE_REQ seen so far
        std::vector<int> ids;  // of the one record, empty: none
    } steps[] = {
        {a, true, 1, 0, {a}},
        {a, true, 1, 0, {a}},  // already listed
        {b, true, 1, 0, {a, b}},
        {a, false, 1, 0, {b}},
        {a, false, 1, 0, {b}},  // not listed any more
        {b, false, 1, 1, {}},
        {b, false, 1, 1, {}},  // no record: nothing sent
    };
    int row = 0;
    for (const auto& step : steps) {
        subscribe(step.id, m_tencent, step.subscribe);
        EXPECT_TRUE(waitSent("SUBSCRIBE_REQ", step.subs)) << "row " << row;
        EXPECT_TRUE(waitSent("UNSUBSCRIBE_REQ", step.unsubs)) << "row " << row;
        const auto found = records(pbq::SUB_SNAPSHOT);
        if (step.ids.empty()) {
            EXPECT_TRUE(found.empty()) << "row " << row;
        } else {
            ASSERT_EQ(found.size(), 1u) << "row " << row;
            EXPECT_EQ(std::get<3>(found[0]), step.ids) << "row " << row;
        }
        ++row;
    }
    // The request names the instrument, its kind and the delayed quote type of this user.
    const auto sub = m_peer.carriers("SUBSCRIBE_REQ")[0]["body"];
    EXPECT_EQ(sub["subType"], "SUB_WITH_MSG_DATA");
    EXPECT_EQ(sub["childType"], "SUB_SNAPSHOT");
    EXPECT_EQ(sub["baseInfo"][0]["code"], "00700");
    EXPECT_EQ(sub.value("subQuoteType", "DELAY_QUOTE_MSG"), "DELAY_QUOTE_MSG");
}

// However the reply to the first subscriber's request ends, the subscription is recorded when it
// is asked: the second subscriber is counted without a request of its own, and the last one
// leaving sends the unsubscribe. A cut reply used to leave the server subscribed to an instrument
// no record held, so the unsubscribe was never sent.
struct ReplyRow
{
    const char* name;
    json script;  // for SUBSCRIBE_REQ, once
    bool passWanted;  // the reply leaves a re-subscription wanted
};

class ProxyReplyModes : public ProxyQuoteClientTest, public ::testing::WithParamInterface<ReplyRow>
{
};

TEST_P(ProxyReplyModes, TheAskedSubscriptionIsRecordedAndTheLastLeaverUnsubscribes)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    const int b = m_proxy->RegisterSubscriber("B", false);
    // A pass answered without failure first, so that only the reply below decides.
    subscribe(a, m_apple, true);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    m_proxy->ReSubscribe();
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 2));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !m_proxy->NeedReSubscribe(); }));

    json script = GetParam().script;
    script["cmd"] = "script";
    script["type"] = pbq::SUBSCRIBE_REQ;
    script["times"] = 1;
    m_peer.controlAndWait(script);
    subscribe(a, m_tencent, true);
    subscribe(b, m_tencent, true);
    auto idsOf = [&](const std::string& code) {
        for (const auto& record : records(pbq::SUB_SNAPSHOT)) {
            if (std::get<0>(record) == code) {
                return std::get<3>(record);
            }
        }
        return std::vector<int>{};
    };
    EXPECT_EQ(idsOf("00700"), (std::vector<int>{a, b}));
    EXPECT_TRUE(waitSent("SUBSCRIBE_REQ", 3));
    CQuotePeer::WaitQt([] { return false; }, 400ms);
    EXPECT_EQ(m_proxy->NeedReSubscribe(), GetParam().passWanted);

    subscribe(a, m_tencent, false);
    EXPECT_TRUE(waitSent("UNSUBSCRIBE_REQ", 0));
    subscribe(b, m_tencent, false);
    EXPECT_TRUE(idsOf("00700").empty());
    ASSERT_TRUE(waitSent("UNSUBSCRIBE_REQ", 1));
    EXPECT_EQ(m_peer.carriers("UNSUBSCRIBE_REQ")[0]["body"]["baseInfo"][0]["code"], "00700");
    EXPECT_EQ(idsOf("AAPL"), std::vector<int>{a});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProxyReplyModes,
    ::testing::Values(ReplyRow{"answeredLate", {{"mode", "delay"}, {"delayMs", 300}}, false},
                      ReplyRow{"cut", {{"mode", "cut"}}, true},
                      ReplyRow{"undecodable", {{"mode", "badData"}}, true},
                      ReplyRow{"refused", {{"retCode", 2}}, true},
                      ReplyRow{"unanswered", {{"mode", "none"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProxyQuoteClientTest, TheSameInstrumentTwiceInOneCallIsOneRequest)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    m_proxy->Subscribe(a, {{pbq::SUB_SNAPSHOT, {m_tencent, m_tencent}}}, pbq::SUB_WITH_MSG_DATA, nullptr, true,
                       pbq::INTRADAY);
    EXPECT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    const auto found = records(pbq::SUB_SNAPSHOT);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::get<3>(found[0]), std::vector<int>{a});
}

// The last subscriber leaves and another joins before the unsubscribe is answered: the record
// went with the leaver, so the joiner's own request follows the unsubscribe on the link.
TEST_F(ProxyQuoteClientTest, AJoinerAfterTheLastLeaverSubscribesAgainBehindTheUnsubscribe)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    const int b = m_proxy->RegisterSubscriber("B", false);
    subscribe(a, m_tencent, true);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    m_peer.controlAndWait({{"cmd", "script"}, {"type", pbq::UNSUBSCRIBE_REQ}, {"mode", "delay"}, {"delayMs", 300}});
    subscribe(a, m_tencent, false);
    subscribe(b, m_tencent, true);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 2));
    const auto unsub = m_peer.carriers("UNSUBSCRIBE_REQ");
    const auto subs = m_peer.carriers("SUBSCRIBE_REQ");
    ASSERT_EQ(unsub.size(), 1u);
    EXPECT_LT(unsub[0]["id"].get<int>(), subs[1]["id"].get<int>());
    CQuotePeer::WaitQt([] { return false; }, 400ms);
    const auto found = records(pbq::SUB_SNAPSHOT);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::get<3>(found[0]), std::vector<int>{b});
}

TEST_F(ProxyQuoteClientTest, UsSessionsAreSeparateRecordsAndHongKongSessionsAreOne)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    subscribe(a, m_apple, true, pbq::INTRADAY);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    subscribe(a, m_apple, true, pbq::PRE_MARKET);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 2));
    subscribe(a, m_tencent, true, pbq::INTRADAY);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 3));
    subscribe(a, m_tencent, true, pbq::PRE_MARKET);
    EXPECT_TRUE(waitSent("SUBSCRIBE_REQ", 3));
    EXPECT_EQ(records(pbq::SUB_SNAPSHOT).size(), 3u);
    // US stocks are real time for this user.
    EXPECT_EQ(m_peer.carriers("SUBSCRIBE_REQ")[1]["body"]["subQuoteType"], "REAL_QUOTE_MSG");
}

TEST_F(ProxyQuoteClientTest, AReSubscriptionPassResendsEveryRecordAsRecorded)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    EXPECT_TRUE(m_proxy->NeedReSubscribe());
    subscribe(a, m_apple, true, pbq::PRE_MARKET);
    subscribe(a, m_tencent, true);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 2));
    // Ticks of two instruments: both records come back, not only the last stored request.
    m_proxy->SubscribeTradeData(a, 49, {m_apple, m_tencent}, nullptr, true, pbq::POST_MARKET);
    ASSERT_TRUE(waitSent("SUBSCRIBE_TRADE_TICK_REQ", 2));
    m_peer.clear();
    m_proxy->ReSubscribe();
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 2));
    ASSERT_TRUE(waitSent("SUBSCRIBE_TRADE_TICK_REQ", 2));
    const auto subs = m_peer.carriers("SUBSCRIBE_REQ");
    EXPECT_EQ(subs[0]["body"]["baseInfo"][0]["code"], "AAPL");
    EXPECT_EQ(subs[0]["body"]["sessionType"], "PRE_MARKET");
    EXPECT_EQ(subs[0]["body"]["subQuoteType"], "REAL_QUOTE_MSG");
    const auto ticks = m_peer.carriers("SUBSCRIBE_TRADE_TICK_REQ");
    EXPECT_EQ(ticks[0]["body"]["code"], "AAPL");
    EXPECT_EQ(ticks[0]["body"]["sessionType"], "POST_MARKET");
    EXPECT_EQ(ticks[1]["body"]["code"], "00700");
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return !m_proxy->NeedReSubscribe(); }));
    // One FAILURE in a pass: the pass must be repeated.
    m_peer.controlAndWait({{"cmd", "script"}, {"type", 37}, {"retCode", 2}, {"times", 1}});
    m_proxy->ReSubscribe();
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 4));
    EXPECT_TRUE(m_proxy->NeedReSubscribe());
}

TEST_F(ProxyQuoteClientTest, LosingTheLevelOneRightMovesOnlyRealtimeHongKongRecords)
{
    m_world.m_user->setHKLevel1Count(1);
    const int page = m_proxy->RegisterSubscriber("CStockQuotePageWidget", true);
    const int list = m_proxy->RegisterSubscriber("CQuoteList", false);
    const int related = m_proxy->RegisterSubscriber("CRelatedStockWidget", true);
    subscribe(page, m_tencent, true);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    subscribe(related, m_tencent, true);
    subscribe(list, m_tencent, true);  // delayed: its own record
    subscribe(page, m_apple, true);    // US: real time by the market right, never switched
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 3));
    ASSERT_EQ(records(pbq::SUB_SNAPSHOT).size(), 3u);
    m_peer.clear();
    m_world.m_user->setHKLevel1Count(-1);
    m_proxy->OnQuoteLevelChanged();
    ASSERT_TRUE(waitSent("UNSUBSCRIBE_REQ", 1));
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    const auto unsub = m_peer.carriers("UNSUBSCRIBE_REQ")[0]["body"];
    EXPECT_EQ(unsub["baseInfo"][0]["code"], "00700");
    EXPECT_EQ(unsub["subQuoteType"], "REAL_QUOTE_MSG");
    EXPECT_EQ(m_peer.carriers("SUBSCRIBE_REQ")[0]["body"].value("subQuoteType", "DELAY_QUOTE_MSG"),
              "DELAY_QUOTE_MSG");
    // Both real-time subscribers joined the delayed record of the list.
    std::vector<int> delayed;
    int apple = 0;
    for (const auto& [code, type, session, ids] : records(pbq::SUB_SNAPSHOT)) {
        if (code == "00700") {
            EXPECT_EQ(type, pbq::DELAY_QUOTE_MSG);
            delayed = ids;
        } else {
            EXPECT_EQ(type, pbq::REAL_QUOTE_MSG);
            ++apple;
        }
    }
    EXPECT_EQ(apple, 1);
    EXPECT_EQ(delayed, (std::vector<int>{list, page, related}));
}

TEST_F(ProxyQuoteClientTest, ADeviceChangeStoresNewDelayedRightsAndSwitchesWhatTheyCover)
{
    m_world.setRights({{"US_STOCK", "REAL"}}, "oldSub");
    const int a = m_proxy->RegisterSubscriber("A", false);
    subscribe(a, m_apple, true);
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    const int marketType = datacenter::recordTypeId<datacenter::CMarket>();
    auto before = m_world.m_user->getDataAs<datacenter::CMarket>(marketType, "sub");
    m_world.m_user->setNewDeviceAccess(true);
    m_peer.clear();
    m_proxy->OnQuoteDeviceChanged();
    ASSERT_TRUE(waitSent("UNSUBSCRIBE_REQ", 1));
    ASSERT_TRUE(waitSent("SUBSCRIBE_REQ", 1));
    auto after = m_world.m_user->getDataAs<datacenter::CMarket>(marketType, "sub");
    ASSERT_NE(after, before);
    for (const auto& right : after->rights()) {
        EXPECT_EQ(right.type(), "DELAYED");
    }
    // The record that was handed out is never changed.
    bool stillReal = false;
    for (const auto& right : before->rights()) {
        stillReal |= right.type() == "REAL";
    }
    EXPECT_TRUE(stillReal);
    const auto found = records(pbq::SUB_SNAPSHOT);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::get<1>(found[0]), pbq::DELAY_QUOTE_MSG);
}

TEST_F(ProxyQuoteClientTest, SpecialSubscriptionsSendEverySubscribeAndTheLastLeaverUnsubscribes)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    const int b = m_proxy->RegisterSubscriber("B", false);
    m_proxy->SubscribeTradeData(a, 49, {m_tencent}, nullptr, true, pbq::PRE_MARKET);
    m_proxy->SubscribeTradeData(b, 49, {m_tencent}, nullptr, true, pbq::INTRADAY);
    ASSERT_TRUE(waitSent("SUBSCRIBE_TRADE_TICK_REQ", 2));
    auto tickIds = [&] {
        std::vector<int> ids{-1};
        m_proxy->runOnLoopSync([&] {
            const auto& list = m_proxy->specialSubMap().at(49);
            ids = list.size() == 1 ? list[0]->subscriberIds : std::vector<int>{-1};
            if (list.empty()) {
                ids.clear();
            }
        });
        return ids;
    };
    EXPECT_EQ(tickIds(), (std::vector<int>{a, b}));
    // The first page leaving must not end the ticks the other one still shows (the server has
    // one stream for both); the last one ends them.
    m_proxy->SubscribeTradeData(b, 51, {m_tencent}, nullptr, false, pbq::POST_MARKET);
    EXPECT_TRUE(waitSent("UNSUBSCRIBE_TRADE_TICK_REQ", 0));
    EXPECT_EQ(tickIds(), std::vector<int>{a});
    m_proxy->SubscribeTradeData(b, 51, {m_tencent}, nullptr, false, pbq::INTRADAY);
    EXPECT_TRUE(waitSent("UNSUBSCRIBE_TRADE_TICK_REQ", 0));
    m_proxy->SubscribeTradeData(a, 51, {m_tencent}, nullptr, false, pbq::INTRADAY);
    ASSERT_TRUE(waitSent("UNSUBSCRIBE_TRADE_TICK_REQ", 1));
    EXPECT_TRUE(tickIds().empty());
    bool stored = true;
    m_proxy->runOnLoopSync([&] { stored = m_proxy->storedCarrier(49) != nullptr; });
    EXPECT_FALSE(stored);

    auto hsbc = makeInstrument(norva::common::SEHK, "00005", norva::common::STOCKS);
    m_proxy->SubscribeBrokerData(a, 73, {m_tencent, hsbc, m_apple}, nullptr, true);
    ASSERT_TRUE(waitSent("SUBSCRIBE_BROKER_SNAPSHOT_REQ", 3));
    std::string last;
    size_t brokers = 0;
    m_proxy->runOnLoopSync([&] {
        pbq::SubscribeBrokerSnapshotReq request;
        request.ParseFromString(m_proxy->storedCarrier(73)->data());
        last = request.code();
        brokers = m_proxy->specialSubMap().at(73).size();
    });
    EXPECT_EQ(last, "AAPL");
    EXPECT_EQ(brokers, 3u);

    // K-lines of two periods are two records; the unsubscription removes its own.
    m_proxy->SubscribeKlineData(m_tencent, static_cast<pbq::KLinePeriodType>(2), true);
    m_proxy->SubscribeKlineData(m_tencent, static_cast<pbq::KLinePeriodType>(3), true);
    m_proxy->SubscribeKlineData(m_tencent, static_cast<pbq::KLinePeriodType>(2), false);
    ASSERT_TRUE(waitSent("UNSUBSCRIBE_KLINE_REQ", 1));
    int period = 0;
    m_proxy->runOnLoopSync([&] {
        const auto& list = m_proxy->specialSubMap().at(41);
        period = list.size() == 1 ? list[0]->klinePeriod : -1;
    });
    EXPECT_EQ(period, 3);
    EXPECT_EQ(m_peer.carriers("SUBSCRIBE_KLINE_REQ")[0]["body"].value("subQuoteType", "DELAY_QUOTE_MSG"),
              "DELAY_QUOTE_MSG");
}

// A price the store kept from a subscription that has left is not the price now: the last leaver
// takes the instrument's snapshot of that session and its book out of the store, a push still
// under way is not stored again, and a new subscription stores its first image. Another
// subscriber, another US session and the basic information keep theirs.
TEST_F(ProxyQuoteClientTest, KeptPricesLeaveWithTheLastSubscription)
{
    const int a = m_proxy->RegisterSubscriber("A", false);
    const int b = m_proxy->RegisterSubscriber("B", false);
    const int snapshotType = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    const int bookType = datacenter::recordTypeId<pbq::QuoteOrderBookData>();
    const int basicType = datacenter::recordTypeId<pbq::QuoteBasicInfo>();
    const auto snapshot = [](const char* exchange, const char* code, int last, int session) {
        const int number = std::string(exchange) == "SEHK" ? 15 : 36;
        return json{{"commonInfo", {{"exchange", number}, {"instrCode", code}, {"precision", 3}}},
                    {"last", last},
                    {"sessionType", session},
                    {"subQuoteType", number == 15 ? 0 : 1}};
    };
    const json book = {{"commonInfo", {{"exchange", 15}, {"instrCode", "00700"}}},
                       {"orderBook", {{"bidsData", json::array({{{"price", 380}, {"volume", 100}}})}}}};
    const auto storedLast = [&](const std::string& key) -> std::int64_t {
        const auto record = m_world.m_user->getDataAs<pbq::QuoteSnapshot>(snapshotType, key);
        return record ? record->last() : -1;
    };
    const auto settle = [&] {
        m_proxy->runOnLoopSync([] {});
        CQuotePeer::WaitQt([] { return false; }, 300ms);
    };
    struct Row
    {
        const char* name;
        int id;        // 0: no (un)subscription
        bool on;
        const char* exchange;
        const char* code;
        int session;
        int push;      // the pushed snapshot's last, -1 for none
        const char* key;
        std::int64_t stored;  // the stored last under key, -1 for none
    } rows[] = {
        {"the first subscriber's image", a, true, "SEHK", "00700", 0, 1, "SEHK_00700_0", 1},
        {"a second joins", b, true, "SEHK", "00700", 0, 2, "SEHK_00700_0", 2},
        {"the first leaves: the second's is live", a, false, "SEHK", "00700", 0, 3, "SEHK_00700_0", 3},
        {"the last leaves: the kept one goes", b, false, "SEHK", "00700", 0, -1, "SEHK_00700_0", -1},
        {"a push under way at the release", 0, false, "SEHK", "00700", 0, 4, "SEHK_00700_0", -1},
        {"a new subscription's first image", a, true, "SEHK", "00700", 0, 5, "SEHK_00700_0", 5},
        {"a US stock's regular session", a, true, "NASDAQ", "AAPL", 0, 6, "NASDAQ_AAPL_0", 6},
        {"its pre-market", a, true, "NASDAQ", "AAPL", 1, 7, "NASDAQ_AAPL_1", 7},
        {"the pre-market left", a, false, "NASDAQ", "AAPL", 1, -1, "NASDAQ_AAPL_1", -1},
        {"the regular session's stays", 0, false, "NASDAQ", "AAPL", 0, -1, "NASDAQ_AAPL_0", 6},
    };
    for (const auto& row : rows) {
        const auto instrument = std::string(row.code) == "AAPL" ? m_apple : m_tencent;
        if (row.id != 0) {
            subscribe(row.id, instrument, row.on, static_cast<pbq::SessionType>(row.session));
        }
        settle();
        if (row.push >= 0) {
            m_peer.control({{"cmd", "push"}, {"type", pbq::PUSH_SNAPSHOT}, {"body", snapshot(row.exchange, row.code, row.push, row.session)}});
        }
        if (row.stored >= 0) {
            EXPECT_TRUE(CQuotePeer::WaitQt([&] { return storedLast(row.key) == row.stored; }))
                << row.name << ": " << storedLast(row.key);
        } else {
            settle();
            EXPECT_EQ(storedLast(row.key), -1) << row.name;
        }
    }
    // The book goes with its last subscription; the basic information is the instrument's.
    subscribe(a, m_tencent, true, pbq::INTRADAY, pbq::SUB_ORDER_BOOK);
    subscribe(a, m_tencent, true, pbq::INTRADAY, pbq::SUB_BASIC);
    settle();
    m_peer.control({{"cmd", "push"}, {"type", pbq::PUSH_ORDER_BOOK}, {"body", book}});
    m_peer.control({{"cmd", "push"}, {"type", pbq::PUSH_BASIC}, {"body", {{"commonInfo", book["commonInfo"]}, {"preClose", 380}}}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] {
        return m_world.m_user->getData(bookType, "SEHK_00700") && m_world.m_user->getData(basicType, "SEHK_00700");
    }));
    subscribe(a, m_tencent, false, pbq::INTRADAY, pbq::SUB_ORDER_BOOK);
    subscribe(a, m_tencent, false, pbq::INTRADAY, pbq::SUB_BASIC);
    settle();
    EXPECT_FALSE(m_world.m_user->getData(bookType, "SEHK_00700"));
    EXPECT_TRUE(m_world.m_user->getData(basicType, "SEHK_00700"));
}
