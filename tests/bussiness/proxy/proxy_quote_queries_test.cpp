// The query side of the quote proxy over real quote connections and two quote stand-ins ("sub"
// and "history"): query routing and the remembered queries, the stored sort lists and option
// chains, and the instrument and plate lists from the cache (an in-memory fake) or the server.

#include <gtest/gtest.h>

#include <set>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/fake_sqlite_cli.h"
#include "bussiness/support/quote_peer_fixture.h"

using namespace norva::pylon;
using bussiness_test::CFakeSqliteCli;
using bussiness_test::CQuotePeer;
using bussiness_test::json;
using bussiness_test::makeInstrument;
using proxy::CProxyQuoteClient;
using namespace std::chrono_literals;
namespace pbq = norva::quote;
namespace pbc = norva::common;

namespace {

// Gives back a client whose link is up. DoConnect answers through a callback, so the wait on the
// flag turns it into a blocking step. A link that never comes up is recorded as a failed
// expectation and the client is still returned, because ASSERT_TRUE cannot be used in a function
// that returns a value.
std::shared_ptr<quote::CQuoteClient> connected(bussiness_test::QuoteWorld& world, const CQuotePeer& peer)
{
    quote::QuoteClientOptions options;
    // One second keeps the unanswered cases short. The sort list test waits 1500 ms and counts on
    // the time-out having passed by then.
    options.requestTimeoutSecond = 1;
    auto cli = std::make_shared<quote::CQuoteClient>(&world.m_loop, peer.address(), world.m_dataCenter, options);
    // Answered again at every later loss: it must outlive this scope.
    auto up = std::make_shared<std::atomic<bool>>(false);
    // The flag is captured by value as a shared_ptr, so a call long after this function has
    // returned still writes to living memory. An error leaves the flag as it is.
    cli->DoConnect([up](net::MessagePtr, net::MessagePtr error, bool) {
        if (!error) {
            *up = true;
        }
    });
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
    return cli;
}

// A connection whose synchronous requests give what the test says, and count.
class CScriptedSync : public quote::CQuoteClient
{
public:
    using quote::CQuoteClient::CQuoteClient;
    // Replaces the blocking request altogether: both arguments are ignored and nothing reaches a
    // link, so a client of this class never has to be connected.
    net::MessagePtr syncRequest(std::string, net::MessagePtr) override
    {
        // Counted before the throw, so a failed request counts like an answered one.
        ++m_nCalls;
        if (m_bThrow) {
            // What is thrown is a std::shared_ptr<ErrorMsg>. A handler has to name that exact
            // type, since catch matching does not convert one shared_ptr type into another.
            auto error = std::make_shared<norva::base::ErrorMsg>();
            error->set_err_msg("已超时");
            throw error;
        }
        return m_answer;
    }
    std::atomic<int> m_nCalls{0};
    // Null until a test sets it, which the proxy takes as an empty answer.
    net::MessagePtr m_answer;
    bool m_bThrow = false;
};

// Puts the bytes in as they are, without checking that they fit the type, so a test can build a
// carrier whose type and data disagree.
std::shared_ptr<pbq::QuoteMsgCarrier> carrier(int type, const std::string& data)
{
    auto out = std::make_shared<pbq::QuoteMsgCarrier>();
    out->set_type(static_cast<pbq::QuoteMsgType>(type));
    out->set_data(data);
    return out;
}

class ProxyQueriesTest : public ::testing::Test
{
protected:
    // The proxy takes the subscription connection and the cache in its constructor; the connection
    // for history queries is handed over separately and has to be set before a test sends a K-line
    // or tick query.
    void SetUp() override
    {
        m_sub = connected(m_world, m_subPeer);
        m_qry = connected(m_world, m_qryPeer);
        m_proxy = std::make_shared<CProxyQuoteClient>(m_world.m_dataCenter, m_sub, m_cache);
        m_proxy->SetQryQuoteCli(m_qry);
    }
    void TearDown() override
    {
        // The fixture lets go of the proxy while both connections are still open; then the links
        // are released, and the world with its loop goes last, with the members.
        m_proxy.reset();
        m_sub->Release();
        m_qry->Release();
    }

    template <class T>
    std::shared_ptr<T> stored(const std::string& key)
    {
        // A missing record and a record of another type both come out as null, so the result
        // serves directly as a wait condition.
        return std::dynamic_pointer_cast<T>(m_world.m_user->getData(datacenter::recordTypeId<T>(), key));
    }
    // Waits until the stand-in saw n carriers of the type and a moment more (nothing else comes).
    static bool seen(CQuotePeer& peer, const std::string& typeName, size_t n)
    {
        const bool reached = CQuotePeer::WaitQt([&] { return peer.carriers(typeName).size() >= n; });
        // A condition that never holds makes this a plain pause of 150 ms, in which a surplus
        // carrier can still turn up and spoil the equality below.
        CQuotePeer::WaitQt([] { return false; }, 150ms);
        return reached && peer.carriers(typeName).size() == n;
    }
    // Copies each instrument into the reply, so the pointers in the list must not be null and
    // later changes to them do not show in the reply.
    static pbq::SyncInstrRsp instruments(std::initializer_list<std::shared_ptr<pbc::InstrumentInfo>> list)
    {
        pbq::SyncInstrRsp rsp;
        for (const auto& instrument : list) {
            *rsp.add_instruments() = *instrument;
        }
        return rsp;
    }

    // Declared first and therefore destroyed last: the clients below were given a pointer to its
    // loop.
    bussiness_test::QuoteWorld m_world;
    CQuotePeer m_subPeer;
    CQuotePeer m_qryPeer;
    // Held here as well as by the proxy, so a test can fill it beforehand and read its calls
    // afterwards.
    std::shared_ptr<CFakeSqliteCli> m_cache = std::make_shared<CFakeSqliteCli>();
    std::shared_ptr<quote::CQuoteClient> m_sub;
    std::shared_ptr<quote::CQuoteClient> m_qry;
    std::shared_ptr<CProxyQuoteClient> m_proxy;
};

}  // namespace

TEST_F(ProxyQueriesTest, QueriesGoToTheirConnectionAndOnlyStatusQueriesAreRemembered)
{
    struct Row
    {
        std::shared_ptr<google::protobuf::Message> request;
        int type;
        const char* typeName;
        CQuotePeer* peer;  // null: nothing is sent
        // The running total after this row, not what the row adds: the two status queries bring it
        // to 1 and 2, and it stays at 2 for the rest.
        size_t remembered;
    };
    auto status = std::make_shared<pbq::QueryTradeStatusMsgReq>();
    status->set_exchange(pbc::SEHK);
    auto riseFall = std::make_shared<pbq::QueryRFCountReq>();
    auto kline = std::make_shared<pbq::QueryKLineMsgReq>();
    kline->set_code("00700");
    auto tick = std::make_shared<pbq::QueryTradeTickMsgReq>();
    auto minute = std::make_shared<pbq::QueryKLineMinMsgReq>();
    // A sort request has its own entry point, QueryStockSort; handed to QueryQuoteData it is
    // neither sent nor answered.
    auto other = std::make_shared<pbq::QueryStockSortMsgReq>();
    const Row rows[] = {
        {status, pbq::QUERY_TRADE_STATUS_REQ, "QUERY_TRADE_STATUS_REQ", &m_subPeer, 1},
        {riseFall, pbq::QUERY_MARKET_RF_VOL_REQ, "QUERY_MARKET_RF_VOL_REQ", &m_subPeer, 2},
        {kline, pbq::QUERY_KLINE_REQ, "QUERY_KLINE_REQ", &m_qryPeer, 2},
        {tick, pbq::QUERY_TRADE_TICK_REQ, "QUERY_TRADE_TICK_REQ", &m_qryPeer, 2},
        {minute, pbq::QUERY_KLINE_MIN_REQ, "QUERY_KLINE_MIN_REQ", &m_qryPeer, 2},
        {other, pbq::QUERY_STOCK_SORT_REQ, "QUERY_STOCK_SORT_REQ", nullptr, 2},
    };
    for (const auto& row : rows) {
        // Captured by reference, so a row waits for its answer before the counter goes out of
        // scope.
        std::atomic<int> answers{0};
        m_proxy->QueryQuoteData(row.request, row.type, [&answers](auto answer, auto, const bool&) {
            if (answer) {
                ++answers;
            }
        });
        if (row.peer != nullptr) {
            EXPECT_TRUE(seen(*row.peer, row.typeName, 1)) << row.typeName;
            EXPECT_TRUE(CQuotePeer::WaitQt([&] { return answers.load() == 1; })) << row.typeName;
            // Checked only after the answer has come, when a copy sent to the wrong connection
            // would have had time to arrive as well.
            CQuotePeer& otherPeer = row.peer == &m_subPeer ? m_qryPeer : m_subPeer;
            EXPECT_TRUE(otherPeer.carriers(row.typeName).empty()) << row.typeName;
        } else {
            // Each call pauses 150 ms, which also gives an unexpected answer time to reach the
            // counter before it is compared with 0.
            EXPECT_TRUE(seen(m_subPeer, row.typeName, 0));
            EXPECT_TRUE(seen(m_qryPeer, row.typeName, 0));
            EXPECT_EQ(answers.load(), 0);
        }
        EXPECT_EQ(m_proxy->rememberedQueryCount(), row.remembered) << row.typeName;
    }
    EXPECT_EQ(m_subPeer.carriers("QUERY_TRADE_STATUS_REQ")[0]["body"]["exchange"], "SEHK");
}

// Follows one query through its life: both calls go out and are answered, but the second takes
// over the remembered entry, so from then on a re-subscription sends one carrier and answers the
// second callback alone.
TEST_F(ProxyQueriesTest, TheSameStatusQueryKeepsOneEntryWhichEveryReSubscriptionSendsWithTheLastCallback)
{
    auto request = std::make_shared<pbq::QueryTradeStatusMsgReq>();
    request->set_exchange(pbc::HKFE);
    request->add_productlist("HSI");
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    m_proxy->QueryQuoteData(request, pbq::QUERY_TRADE_STATUS_REQ, [&](auto, auto, const bool&) { ++first; });
    m_proxy->QueryQuoteData(request, pbq::QUERY_TRADE_STATUS_REQ, [&](auto, auto, const bool&) { ++second; });
    EXPECT_EQ(m_proxy->rememberedQueryCount(), 1u);
    ASSERT_TRUE(seen(m_subPeer, "QUERY_TRADE_STATUS_REQ", 2));
    // Two carriers went out above, so the rounds bring the total to 3 and 4. The second callback
    // had one answer of its own and reaches 2 and then 3.
    for (size_t round = 1; round <= 2; ++round) {
        m_proxy->ReSubscribe();
        ASSERT_TRUE(seen(m_subPeer, "QUERY_TRADE_STATUS_REQ", 2 + round));
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return second.load() == static_cast<int>(1 + round); }));
    }
    // One answer, for its own query; the re-subscriptions did not call it again.
    EXPECT_EQ(first.load(), 1);
    // Remembered without a connection too; the next connection's re-subscription sends it.
    auto idle = std::make_shared<CProxyQuoteClient>(m_world.m_dataCenter, nullptr, nullptr);
    // Neither the missing connection nor the null callback keeps the query from being remembered.
    idle->QueryQuoteData(request, pbq::QUERY_TRADE_STATUS_REQ, nullptr);
    EXPECT_EQ(idle->rememberedQueryCount(), 1u);
}

// Each query differs from its neighbours in just the fields that matter for the key, and the lists
// are then looked up under keys written out by hand.
TEST_F(ProxyQueriesTest, SortListsAreStoredUnderTheKeysOfTheirReplies)
{
    // This query and the next differ only in the session, which is the last part of the key:
    // INTRADAY gives 0 and PRE_MARKET gives 1. Without that part the second list would overwrite
    // the first.
    m_proxy->QueryStockSort(pbc::HK, pbc::TURNOVER, pbq::DESCENDING_ORDER, 20, pbq::REAL_QUOTE_MSG, pbq::INTRADAY);
    m_proxy->QueryStockSort(pbc::HK, pbc::TURNOVER, pbq::DESCENDING_ORDER, 20, pbq::REAL_QUOTE_MSG, pbq::PRE_MARKET);
    m_proxy->QuerySharedWarrantSort(pbc::SEHK, pbc::R_F_RATIO, pbq::DESCENDING_ORDER, 10, pbq::DELAY_QUOTE_MSG);
    m_proxy->QueryPlateSort(pbc::HK, pbc::RED_SHIPS, pbq::DESCENDING_ORDER, 10, pbq::REAL_QUOTE_MSG);
    using StockSort = pbq::QueryStockSortMsgRsp;
    // The four replies arrive in their own time, so all the keys are polled together. Stopping
    // here on failure protects the dereferences below from a null record.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] {
        return stored<StockSort>("HK_TURNOVER_DESCENDING_ORDER_0") && stored<StockSort>("HK_TURNOVER_DESCENDING_ORDER_1") &&
               stored<pbq::QueryShareWarrantSortMsgRsp>("SEHK_R_F_RATIO_DESCENDING_ORDER") &&
               stored<pbq::QueryPlateSortMsgRsp>("HK_RED_SHIPS");
    }));
    EXPECT_EQ(stored<StockSort>("HK_TURNOVER_DESCENDING_ORDER_1")->session_type(), pbq::PRE_MARKET);
    EXPECT_EQ(stored<StockSort>("HK_TURNOVER_DESCENDING_ORDER_0")->session_type(), pbq::INTRADAY);
    const auto sent = m_subPeer.carriers("QUERY_STOCK_SORT_REQ");
    ASSERT_EQ(sent.size(), 2u);
    // Compares the whole body, so an extra or missing field fails too. The field names are spelled
    // as the message definition has them.
    EXPECT_EQ(sent[1]["body"], json::parse(R"({"zone":"HK","sortFiled":"TURNOVER","sortDirect":"DESCENDING_ORDER",
        "count":20,"subQuoteType":"REAL_QUOTE_MSG","sessionType":"PRE_MARKET"})"));
    // Queries are not remembered for re-sending: the boards' timers ask again.
    EXPECT_EQ(m_proxy->rememberedQueryCount(), 0u);

    // Another direction of the same plate replaces the list; an unanswered query keeps it.
    const auto before = stored<pbq::QueryPlateSortMsgRsp>("HK_RED_SHIPS");
    // The plate key holds only zone and plate, so the ascending list lands on HK_RED_SHIPS as
    // well.
    m_proxy->QueryPlateSort(pbc::HK, pbc::RED_SHIPS, pbq::ASCENDING_ORDER, 5, pbq::REAL_QUOTE_MSG);
    // Compares the pointers, not the contents: a new list is a new record object.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return stored<pbq::QueryPlateSortMsgRsp>("HK_RED_SHIPS") != before; }));
    const auto replaced = stored<pbq::QueryPlateSortMsgRsp>("HK_RED_SHIPS");
    m_subPeer.controlAndWait({{"cmd", "script"}, {"type", pbq::QUERY_PALTE_SORT_REQ}, {"mode", "none"}});
    m_proxy->QueryPlateSort(pbc::HK, pbc::RED_SHIPS, pbq::DESCENDING_ORDER, 5, pbq::REAL_QUOTE_MSG);
    // The third plate query of this test: two were answered, this one is not.
    ASSERT_TRUE(seen(m_subPeer, "QUERY_PALTE_SORT_REQ", 3));
    CQuotePeer::WaitQt([] { return false; }, 1500ms);  // the 1 s time-out
    EXPECT_EQ(stored<pbq::QueryPlateSortMsgRsp>("HK_RED_SHIPS"), replaced);
    // A reply of another type or with unreadable data is dropped.
    m_proxy->getStockSort(carrier(pbq::QUERY_PALTE_SORT_RSP, ""));
    // Every byte has its continuation bit set, so the first protobuf tag never ends and parsing
    // fails.
    m_proxy->getStockSort(carrier(pbq::QUERY_STOCK_SORT_RSP, "\xff\xff\xff"));
    // The key of a reply with no field set, under which a dropped reply would show up had it been
    // stored with default values.
    EXPECT_FALSE(stored<StockSort>("UNKNOWN_ZONE_UNKNOWN_SORT_FIELD_UNKNOWN_SORT_TYPE_0"));
}

// Checks the key functions alone, without a proxy. The replies are filled by hand so that each
// part of a key can be traced to one field.
TEST(SortKeyTest, KeysFromTheReplyFieldsByEnumName)
{
    auto plate = std::make_shared<pbq::QueryPlateSortMsgRsp>();
    plate->set_zone(pbc::HK);
    plate->set_plate_type(pbc::RED_SHIPS);
    // Set although it leaves no trace in the expected key: plate lists are not told apart by sort
    // field.
    plate->set_sortfiled(pbc::TURNOVER);
    auto warrant = std::make_shared<pbq::QueryShareWarrantSortMsgRsp>();
    warrant->set_exchange(pbc::SEHK);
    warrant->set_sortfiled(pbc::R_F_RATIO);
    warrant->set_sort_direct(pbq::DESCENDING_ORDER);
    auto stock = std::make_shared<pbq::QueryStockSortMsgRsp>();
    stock->set_zone(pbc::US);
    stock->set_sortfiled(pbc::TURNOVER);
    stock->set_sort_direct(pbq::DESCENDING_ORDER);
    // The session goes into the key as a number, here 2, while the other parts are enum names.
    stock->set_session_type(pbq::POST_MARKET);
    auto unnamed = std::make_shared<pbq::QueryStockSortMsgRsp>(*stock);
    // 77 has no name in the enum. That part of the key becomes empty and its separator stays, so
    // the key starts with an underscore.
    unnamed->set_zone(static_cast<pbc::ZoneType>(77));
    auto chain = std::make_shared<pbq::QueryOptionsChainRsp>();
    chain->set_series("HSI");
    chain->set_month("202306");
    EXPECT_EQ(tradehelper::MakePlateSortKey(plate), "HK_RED_SHIPS");
    EXPECT_EQ(tradehelper::MakeSharedWarrantSortKey(warrant), "SEHK_R_F_RATIO_DESCENDING_ORDER");
    EXPECT_EQ(tradehelper::MakeStockSortKey(stock), "US_TURNOVER_DESCENDING_ORDER_2");
    EXPECT_EQ(tradehelper::MakeStockSortKey(unnamed), "_TURNOVER_DESCENDING_ORDER_2");
    // Series and month are joined without a separator, unlike the sort keys.
    EXPECT_EQ(tradehelper::MakeOptionChainKey(chain), "HSI202306");
    // The wrong reply type or none gives no key.
    EXPECT_EQ(tradehelper::MakePlateSortKey(stock), "");
    EXPECT_EQ(tradehelper::MakeStockSortKey(nullptr), "");
}

// Fills the contract tables with four futures series, each a master with its dated contracts, and
// reads from the carriers which series and months the proxy asked for.
TEST_F(ProxyQueriesTest, OptionChainsForEveryFuturesSeriesButCUSmainAndOnlyNonEmptyOnesStored)
{
    // Builds a HKFE index future. The expiry is written as year, month and day; its first six
    // digits are the month asked for, so 20270629 becomes 202706.
    auto future = [](const std::string& code, const std::string& product, const std::string& expire, bool master) {
        auto instrument = makeInstrument(pbc::HKFE, code, pbc::FUTURE, product);
        instrument->mutable_proc()->set_product_type(pbc::EQUITY_INDEX_FUTURE);
        instrument->mutable_future()->set_expire_date(expire);
        instrument->mutable_future()->set_is_master_instr(master);
        // Only the masters get a counter code, equal to their own code.
        if (master) {
            instrument->mutable_base()->set_counter_code(code);
        }
        return instrument;
    };
    // With the flag false the list replaces the instruments of the fixture, so no series but these
    // four can be asked for.
    m_world.m_dataCenter->getContractData()->Initialize(
        {future("HSImain", "HSI", "20991231", true), future("HSI2706", "HSI", "20270629", false),
         future("HSI2707", "HSI", "20270729", false), future("MHImain", "MHI", "20991231", true),
         future("MHI2706", "MHI", "20270629", false), future("CUSmain", "CUS", "20991231", true),
         future("CUS2706", "CUS", "20270629", false), future("XYZmain", "XYZ", "20991231", true),
         future("XYZ2706", "XYZ", "20270629", false)},
        false);
    m_proxy->QueryOptionChain();
    // The number of requests sent is printed on failure, which tells a query never sent from a
    // reply never stored.
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return stored<pbq::QueryOptionsChainRsp>("MHI202706") != nullptr; }))
        << m_subPeer.carriers("QUERY_OPTION_CHAIN_REQ").size();
    // Leaves time for the requests and replies of the other series before the sent carriers are
    // read.
    CQuotePeer::WaitQt([] { return false; }, 300ms);
    // A set, so a month asked for twice counts once; the test looks at what was asked, not how
    // often.
    std::set<std::string> asked;
    for (const auto& sent : m_subPeer.carriers("QUERY_OPTION_CHAIN_REQ")) {
        asked.insert(sent["body"].value("series", "") + sent["body"].value("month", ""));
    }
    std::vector<std::string> contracts;
    for (const auto& entry : asked) {
        contracts.push_back(entry);
    }
    // The groups' dated contracts; none of CUSmain, no master.
    for (const auto& entry : contracts) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        EXPECT_EQ(entry.rfind("CUS", 0), std::string::npos) << entry;
        EXPECT_EQ(entry.find("2099"), std::string::npos) << entry;
    }
    EXPECT_TRUE(asked.count("HSI202706"));
    EXPECT_TRUE(asked.count("HSI202707"));
    EXPECT_TRUE(asked.count("XYZ202706"));
    ASSERT_TRUE(stored<pbq::QueryOptionsChainRsp>("HSI202706"));
    EXPECT_EQ(stored<pbq::QueryOptionsChainRsp>("HSI202706")->options_chain_size(), 2);
    // The stand-in has no chain for XYZ: an empty chain is not stored.
    EXPECT_FALSE(stored<pbq::QueryOptionsChainRsp>("XYZ202706"));
    // Without the master's group nothing is asked.
    m_subPeer.clear();
    m_world.m_dataCenter->getContractData()->Initialize({future("HHImain", "HHI", "20991231", true)}, false);
    {
        std::vector<CProxyQuoteClient::InstrumentPtr> f, g;
        int r1 = m_world.m_dataCenter->getContractData()->getInstrumentsByCategory(pbc::HKFE, pbc::FUTURE, f);
        int r2 = m_world.m_dataCenter->getContractData()->getMainContractGroup("HKFE_HSImain", g, "HSImain", false);
        fprintf(stderr, "DEBUG %d %zu %d %zu %s\n", r1, f.size(), r2, g.size(), datacenter::dataCenterToday().toString().toStdString().c_str());
        std::vector<CProxyQuoteClient::InstrumentPtr> all;
        m_world.m_dataCenter->getContractData()->getAllInstruments(all);
        for (auto& x : all) fprintf(stderr, "ALL %s\n", x->base().instr_code().c_str());
        for (auto& x : f) fprintf(stderr, "DEBUG %s %d\n", x->base().instr_code().c_str(), (int)x->proc().product_type());
    }
    m_proxy->QueryOptionChain();
    EXPECT_TRUE(seen(m_subPeer, "QUERY_OPTION_CHAIN_REQ", 0));
}

TEST_F(ProxyQueriesTest, InstrumentsFromTheCacheAreMergedAndTheServerIsNotAsked)
{
    auto contracts = m_world.m_dataCenter->getContractData();
    m_cache->holdInstruments(instruments({makeInstrument(pbc::SEHK, "00005", pbc::STOCKS)}));
    // Null means success; a failure comes back as an error message.
    EXPECT_EQ(m_proxy->SyncAllInstrInfo(), nullptr);
    // The flag true: the fixture's instruments stay beside the cached one.
    EXPECT_TRUE(contracts->findInstrument(pbc::SEHK, "00005"));
    EXPECT_TRUE(contracts->findInstrument(pbc::SEHK, "00700"));
    EXPECT_TRUE(seen(m_subPeer, "SYNC_INSTR_REQ", 0));
    // The one call is the read: a list that came from the cache is not written back to it.
    EXPECT_EQ(m_cache->calls(), std::vector<std::string>{"ReqInstruments"});
}

// Goes through the ask-once rule of a connection: the first call finds the cache empty and asks
// the server, the second is refused, and setting the connection again allows another request.
TEST_F(ProxyQueriesTest, InstrumentsFromTheServerReplaceTheTablesAndFillTheCacheOncePerConnection)
{
    auto contracts = m_world.m_dataCenter->getContractData();
    EXPECT_EQ(m_proxy->SyncAllInstrInfo(), nullptr);
    ASSERT_TRUE(seen(m_subPeer, "SYNC_INSTR_REQ", 1));
    EXPECT_EQ(m_subPeer.carriers("SYNC_INSTR_REQ")[0]["body"], json::parse(R"({"type":"ALL_INSTR"})"));
    const int served = m_cache->instrumentCount();
    EXPECT_GT(served, 10);
    // The order matters: the cache is read first, and the list is stored only after the server has
    // answered.
    EXPECT_EQ(m_cache->calls(),
              (std::vector<std::string>{"ReqInstruments", "PersistInstruments " + std::to_string(served)}));
    EXPECT_TRUE(contracts->findInstrument(pbc::HKFE, "CUSmain"));
    // Asked already on this connection, and the cache emptied meanwhile: refused without sending.
    m_cache->DeleteInstruments();
    // With the cache empty the proxy would have to go to the server, and it is the mark of the
    // earlier request that stops it.
    auto error = m_proxy->SyncAllInstrInfo();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->err_msg(), "重复获取合约列表");
    EXPECT_TRUE(seen(m_subPeer, "SYNC_INSTR_REQ", 1));
    // The refresh task skips the server too; a new connection may ask again.
    m_proxy->SetQuoteCli(m_sub);
    // The same client was set again, so it is the setting itself that lifts the refusal, not a
    // different pointer.
    EXPECT_EQ(m_proxy->SyncAllInstrInfo(), nullptr);
    EXPECT_TRUE(seen(m_subPeer, "SYNC_INSTR_REQ", 2));
}

TEST_F(ProxyQueriesTest, InstrumentListFailuresHaveTheirTexts)
{
    struct Row
    {
        const char* name;
        json script;  // for SYNC_INSTR_REQ (type 9); null: none
        const char* text;
    };
    const Row rows[] = {
        {"timeOut", {{"mode", "none"}}, "合约列表获取失败"},
        {"wrongType", {{"mode", "wrongType"}}, "合约列表获取失败"},
        {"unreadable", {{"mode", "badData"}}, "合约列表获取失败"},
    };
    for (const auto& row : rows) {
        // A copy, because the rows are const and the command and type still have to be added.
        auto script = row.script;
        script["cmd"] = "script";
        script["type"] = pbq::SYNC_INSTR_REQ;
        m_subPeer.controlAndWait(script);
        // Lifts the ask-once mark, so no row can be answered with the text for a repeated request.
        m_proxy->SetQuoteCli(m_sub);
        auto error = m_proxy->SyncAllInstrInfo();
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->err_msg(), row.text) << row.name;
        EXPECT_EQ(m_cache->instrumentCount(), 0) << row.name;
    }
    auto none = std::make_shared<CProxyQuoteClient>(m_world.m_dataCenter, nullptr, m_cache);
    ASSERT_TRUE(none->SyncAllInstrInfo());
    // The second call gives the same text as a first one would, so without a connection the
    // ask-once mark does not come into play.
    EXPECT_EQ(none->SyncAllInstrInfo()->err_msg(), "行情订阅服务器获取失败");
}

// Counts the requests behind each call. The retry belongs to the process, not to the proxy or the
// connection, so the first expected count holds only while nothing earlier in the same run has
// used it up.
TEST_F(ProxyQueriesTest, AnEmptyAnswerIsRetriedOncePerProcess)
{
    auto scripted = std::make_shared<CScriptedSync>(&m_world.m_loop, m_subPeer.address(), m_world.m_dataCenter);
    m_proxy->SetQuoteCli(scripted);
    auto error = m_proxy->SyncAllInstrInfo();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->err_msg(), "合约列表获取为空");
    // The request and its one retry.
    EXPECT_EQ(scripted->m_nCalls.load(), 2);
    m_proxy->SetQuoteCli(scripted);
    EXPECT_EQ(m_proxy->SyncAllInstrInfo()->err_msg(), "合约列表获取为空");
    // One more, although the connection was set again: the retry is not renewed with it.
    EXPECT_EQ(scripted->m_nCalls.load(), 3);
    // A thrown error is a failure; the flag stays as it was, so the next call asks again.
    m_proxy->SetQuoteCli(scripted);
    scripted->m_bThrow = true;
    EXPECT_EQ(m_proxy->SyncAllInstrInfo()->err_msg(), "合约列表获取失败");
    // No SetQuoteCli in between. Had the failed call left its mark, this one would be refused as a
    // repeat and the count would stop at 4 instead of 5.
    EXPECT_EQ(m_proxy->SyncAllInstrInfo()->err_msg(), "合约列表获取失败");
    EXPECT_EQ(scripted->m_nCalls.load(), 5);
    // TearDown releases only the two clients of the fixture, so this one has to be released here.
    scripted->Release();
}

// Asks for one plate the cache holds and one it does not; the call log then shows both paths side
// by side.
TEST_F(ProxyQueriesTest, PlateListsFromTheCacheOrAskedWithZoneAndTypeOnly)
{
    pbq::QueryPlateSharedListMsgRsp cached;
    auto* red = cached.add_infos();
    red->set_zone(pbc::HK);
    red->set_plate_type(pbc::RED_SHIPS);
    red->add_info()->set_instr_code("00700");
    m_cache->holdPlates(cached);
    m_proxy->QueryPlateSharedList(pbc::HK, pbc::RED_SHIPS);
    std::vector<datacenter::InstrBasePtr> ships;
    // Read straight after the call: a list from the cache is in the tables by the time the query
    // returns.
    m_world.m_dataCenter->getContractData()->getPlateInstruments(pbc::HK, pbc::RED_SHIPS, ships);
    EXPECT_EQ(ships.size(), 1u);
    m_proxy->QueryPlateSharedList(pbc::US, pbc::ETF);
    ASSERT_TRUE(seen(m_subPeer, "QUERY_PLATE_SHARED_LIST_REQ", 1));
    EXPECT_EQ(m_subPeer.carriers("QUERY_PLATE_SHARED_LIST_REQ")[0]["body"],
              json::parse(R"({"zone":"US","plateType":"ETF"})"));
    // The first plate stops at the read. The second is read, missed, fetched and stored, which
    // gives the two further entries.
    EXPECT_EQ(m_cache->calls(), (std::vector<std::string>{"ReqPlateSharedList P_HK_RED_SHIPS",
                                                          "ReqPlateSharedList P_US_ETF",
                                                          "PersistPlateSharedList P_US_ETF"}));
    std::vector<datacenter::InstrBasePtr> etf;
    m_world.m_dataCenter->getContractData()->getPlateInstruments(pbc::US, pbc::ETF, etf);
    ASSERT_EQ(etf.size(), 1u);
    EXPECT_EQ(etf[0]->instr_code(), "SPY");
    // An answer of another type touches neither the cache nor the tables.
    m_cache->clearCalls();
    // False tells the caller that no list was taken over.
    EXPECT_FALSE(m_proxy->getPlateSharedList(carrier(pbq::SYNC_INSTR_RSP, "")));
    EXPECT_TRUE(m_cache->calls().empty());
}

// Starts with stale data in both tables, so that what survives a refresh shows whether lists are
// replaced or merged.
TEST_F(ProxyQueriesTest, RefreshDropsThePlateTablesFirstAndReplacesEveryList)
{
    // A stock only the cache holds: the server's list does not have it.
    m_cache->holdInstruments(instruments({makeInstrument(pbc::SEHK, "09999", pbc::STOCKS)}));
    pbq::QueryPlateSharedListMsgRsp cached;
    auto* old = cached.add_infos();
    old->set_zone(pbc::HK);
    old->set_plate_type(pbc::GME);
    old->add_info()->set_instr_code("OLD");
    m_cache->holdPlates(cached);
    // Loads the stale list from the cache without asking the server, which is why the refresh
    // below accounts for the single instrument request.
    EXPECT_EQ(m_proxy->SyncAllInstrInfo(), nullptr);
    // Drops the calls of the first load, so the log holds those of the refresh alone.
    m_cache->clearCalls();
    m_proxy->SyncListsFromServer();
    ASSERT_TRUE(seen(m_subPeer, "QUERY_PLATE_SHARED_LIST_REQ", 8));
    ASSERT_TRUE(seen(m_subPeer, "SYNC_INSTR_REQ", 1));
    // The carriers show only that the lists were asked for; the cache is polled until the answers
    // have been stored too.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_cache->plateTables().size() == 8; }));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_cache->instrumentCount() > 10; }));
    const auto calls = m_cache->calls();
    // Gives the position of the first such call, or the size of the log when there is none.
    // Comparing with the size therefore checks that the call was made.
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    const auto drop = at("DeletePlateSharedList");
    ASSERT_LT(drop, static_cast<long>(calls.size()));
    // Every stored plate list must come after the drop, or the drop would wipe what the refresh
    // had just written.
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].rfind("PersistPlateSharedList", 0) == 0) {
            EXPECT_GT(static_cast<long>(i), drop);
        }
    }
    EXPECT_LT(at("DeleteInstruments"), static_cast<long>(calls.size()));
    EXPECT_FALSE(m_world.m_dataCenter->getContractData()->findInstrument(pbc::SEHK, "09999"));
    std::vector<datacenter::InstrBasePtr> gme;
    m_world.m_dataCenter->getContractData()->getPlateInstruments(pbc::HK, pbc::GME, gme);
    // Exactly one entry: the old code is gone and not merely joined by the new one.
    ASSERT_EQ(gme.size(), 1u);
    EXPECT_EQ(gme[0]->instr_code(), "08083");
}

// The counterpart of the test above: the answer for the instruments is of the wrong type, so the
// delete must not happen, while the plate lists are refreshed as usual.
TEST_F(ProxyQueriesTest, RefreshKeepsTheCachedInstrumentsWithoutAReadableAnswer)
{
    m_cache->holdInstruments(instruments({makeInstrument(pbc::SEHK, "00005", pbc::STOCKS)}));
    EXPECT_EQ(m_proxy->SyncAllInstrInfo(), nullptr);
    m_subPeer.controlAndWait({{"cmd", "script"}, {"type", pbq::SYNC_INSTR_REQ}, {"mode", "wrongType"}});
    m_proxy->SyncListsFromServer();
    ASSERT_TRUE(seen(m_subPeer, "SYNC_INSTR_REQ", 1));
    // All eight plates arrive, so the failed instrument list does not end the refresh.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_cache->plateTables().size() == 8; }));
    EXPECT_EQ(m_cache->instrumentCount(), 1);
    const auto calls = m_cache->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DeleteInstruments"), 0);
    EXPECT_TRUE(m_world.m_dataCenter->getContractData()->findInstrument(pbc::SEHK, "00005"));
}
