// The K-line helper over the real cache queue and cache file, with the quote connection recording
// each fetch (start, count) and answering from a scripted series.

#include <QElapsedTimer>

#include <thread>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "tests/ui/uiPannel/tradingView/datafeed_fakes.h"

namespace {

using namespace datafeed_test;
using norva::quote::FIFTEEN_MIN;
using Fetch = CFakeChartServices::Fetch;

// Checks how the helper puts a K-line range together from the data center's store, the cache table
// and fetches from the quote connection. A test fills some of these sources, asks for a range in
// milliseconds, and compares the recorded fetches and the bars returned. Later tests cover the US
// session minute bars, their query and its replies, and the subscriptions. Tests that loop over
// cases call TearDown and SetUp by hand, so that bars and fetches of one case do not leak into the
// next.
const std::string kSymbol = "SEHK|00700";
// The date and time written as one decimal number: 2 January 2024, 09:30:00. Larger keys are later
// times, so plain integer comparison sorts bars by time; msOf turns a key into the milliseconds a
// request takes.
constexpr std::uint64_t kFirst = 20240102093000;

// Keeps the order of the fetches, so comparing with an expected list checks their sequence as well
// as their number.
std::vector<std::pair<std::uint64_t, int>> startsAndCounts(const std::vector<Fetch>& fetches)
{
    std::vector<std::pair<std::uint64_t, int>> out;
    for (const Fetch& fetch : fetches) {
        out.emplace_back(fetch.start, fetch.count);
    }
    return out;
}

using ChartDataHelperTest = DatafeedWorldTest;

TEST_F(ChartDataHelperTest, TheStoreAnswersAloneWhenItsFinishedRangeHoldsSixHundredBarsAndFetchesOnceWhenNot)
{
    struct Case
    {
        const char* name;
        int stored;
        std::vector<std::pair<std::uint64_t, int>> fetches;  // filled below from the keys
    };
    // The sizes sit around the limit: 600 bars are enough, 599 are one short.
    for (const int stored : {650, 600, 599}) {
        TearDown();
        SetUp();
        const auto keys = minuteKeys(kFirst, 15, stored);
        m_services->storeBars("00700", FIFTEEN_MIN, keys);
        // The finished range runs from the first stored key to the last, exactly the range
        // requested below. Only the number of bars is then left to decide whether a fetch is
        // needed.
        m_services->m_user->updateKlineFinishTimePair("00700", FIFTEEN_MIN,
                                                      {static_cast<std::int64_t>(keys.front()),
                                                       static_cast<std::int64_t>(keys.back())});
        // The served series begins on 1 December 2023, before the first stored key, so a fetch
        // reaching back from that key has older bars to bring.
        m_services->serve("00700", FIFTEEN_MIN, minuteKeys(20231201093000, 15, 2000));
        const auto bars = m_helper->getKDataFromDataCenter(kSymbol, FIFTEEN_MIN, "15", msOf(keys[0]), msOf(keys.back()));
        const auto fetches = startsAndCounts(m_services->fetches());
        if (stored >= 600) {
            EXPECT_TRUE(fetches.empty()) << stored;
            EXPECT_EQ(bars.size(), static_cast<std::size_t>(stored));
        } else {
            ASSERT_EQ(fetches.size(), 1u) << stored;
            // The fetch starts from the oldest stored bar and asks for a full 600, not for the
            // single bar by which 599 falls short.
            EXPECT_EQ(fetches[0], std::make_pair(keys.front(), 600)) << stored;
            // The reload holds the store's bars and what the fetch added.
            EXPECT_GT(bars.size(), static_cast<std::size_t>(stored));
        }
        EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(),
                                   [](const auto& a, const auto& b) { return a->klinekey() < b->klinekey(); }));
    }
}

TEST_F(ChartDataHelperTest, AnEmptyStoreAndCacheFetchSixHundredBarsEndingAtTheEnd)
{
    const std::uint64_t end = 20240105160000;
    m_services->serve("00700", FIFTEEN_MIN, minuteKeys(20240104093000, 15, 40));
    // The request starts on 5 January at 09:30, but the served bars are from the 4th, 09:30 to
    // 19:15 (39 steps of 15 minutes). All 40 come back, so the result is not cut at the requested
    // start.
    const auto bars = m_helper->getKDataFromDataCenter(kSymbol, FIFTEEN_MIN, "15", msOf(20240105093000), msOf(end));
    const auto fetches = startsAndCounts(m_services->fetches());
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0], std::make_pair(end, 600));
    EXPECT_EQ(bars.size(), 40u);

    // Nothing on the server either: empty, after the one fetch.
    m_services->serve("00700", norva::quote::DAY, {});
    EXPECT_TRUE(m_helper->getKDataFromDataCenter(kSymbol, norva::quote::DAY, "1D", msOf(20240105000000), msOf(end))
                    .empty());
    // One fetch from each of the two calls: an empty answer is not asked for again.
    EXPECT_EQ(m_services->fetches().size(), 2u);
}

TEST_F(ChartDataHelperTest, CacheRowsDecideTheFetchesAsTheirRangeLiesAgainstTheRequest)
{
    // The rows have to be in the table the helper reads. An empty cache also leads to one fetch of
    // 600 from the end, so it is the two middle cases, with their fetches of 300, that show the
    // rows were found.
    const std::string table = "K_FIFTEEN_MIN_SEHK";
    struct Case
    {
        const char* name;
        std::vector<std::uint64_t> cache;
        std::uint64_t start, end;
        std::vector<std::pair<std::uint64_t, int>> fetches;
    };
    // The middle cases share the rows 10:00 to 11:45. With the end at 11:45 only the older side is
    // open: 300 bars back from 10:00. With the end at 12:00 the newer side is open too, which adds
    // 300 back from 12:00, after the older fetch. In the first and last case one fetch of 600 from
    // the end does for both sides.
    const std::vector<Case> cases = {
        {"the cache reaches back to the start: 300 rows can never be enough",
         minuteKeys(20240103093000, 15, 50), 20240103100000, 20240103150000, {{20240103150000, 600}}},
        {"the cache begins after the start, its last row in the end's minute",
         minuteKeys(20240103100000, 15, 8), 20240103093000, 20240103114500, {{20240103100000, 300}}},
        {"the cache begins after the start, its last row a minute earlier",
         minuteKeys(20240103100000, 15, 8), 20240103093000, 20240103120000,
         {{20240103100000, 300}, {20240103120000, 300}}},
        {"the only cache row lies at the end", {20240103120000}, 20240103093000, 20240103120000,
         {{20240103120000, 600}}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        m_services->cacheRows(table, "00700", norva::common::SEHK, FIFTEEN_MIN, c.cache);
        // No series is served, so the bars returned say nothing here; the case is judged by its
        // fetches alone.
        m_helper->getKDataFromDataCenter(kSymbol, FIFTEEN_MIN, "15", msOf(c.start), msOf(c.end));
        EXPECT_EQ(startsAndCounts(m_services->fetches()), c.fetches) << c.name;
    }
}

TEST_F(ChartDataHelperTest, CacheRowsJoinTheStoreOnlyWhenTheFinishedRangeRunsThroughThem)
{
    const std::string table = "K_FIFTEEN_MIN_SEHK";
    // Cache rows close at 777 and served bars at 1000. The two sources overlap in time, and the
    // close tells which one a returned bar came from.
    const auto cache = minuteKeys(20240103100000, 15, 8);  // 10:00 .. 11:45
    m_services->cacheRows(table, "00700", norva::common::SEHK, FIFTEEN_MIN, cache);
    // The server holds 09:00 .. 11:30: the fetch from 10:00 records the range [09:00, 10:00].
    m_services->serve("00700", FIFTEEN_MIN, minuteKeys(20240103090000, 15, 11));
    const auto bars =
        m_helper->getKDataFromDataCenter(kSymbol, FIFTEEN_MIN, "15", msOf(20240103093000), msOf(20240103114500));
    // B(E) = 11:45 itself (no recorded range holds it) lies inside the rows: they join the store.
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back()->klinekey(), 20240103114500u);
    EXPECT_EQ(bars.back()->close(), 777) << "the cache's row";

    TearDown();
    SetUp();
    m_services->cacheRows(table, "00700", norva::common::SEHK, FIFTEEN_MIN, cache);
    // Now the fetch of 11:45 back runs through the end, so B(E) = 09:00 lies before the rows.
    m_services->serve("00700", FIFTEEN_MIN, minuteKeys(20240103090000, 15, 12));
    const auto only =
        m_helper->getKDataFromDataCenter(kSymbol, FIFTEEN_MIN, "15", msOf(20240103093000), msOf(20240103120000));
    // Twelve bars are 09:00 to 11:45, the served series. The eight cache rows have the same times
    // as the last eight of them and must not replace them.
    EXPECT_EQ(only.size(), 12u);
    for (const auto& bar : only) {
        EXPECT_EQ(bar->close(), 1000) << "a fetched bar, not a cache row";
    }
}

TEST_F(ChartDataHelperTest, AStuckFetchEndsAtTheWaitBoundAndADamagedReplyFinishesTheFetch)
{
    // A short bound keeps the stuck case quick. The elapsed time has to reach 300 ms, which shows
    // that the helper waited for the answer and did not give up at once.
    m_helper->setWaitBoundMs(300);
    m_services->m_bStuck = true;
    QElapsedTimer timer;
    timer.start();
    const auto bars =
        m_helper->getKDataFromDataCenter(kSymbol, FIFTEEN_MIN, "15", msOf(20240103093000), msOf(20240103120000));
    EXPECT_TRUE(bars.empty());
    // Tells a failed load from one that found nothing; the bars are empty in both cases.
    EXPECT_TRUE(m_helper->lastFetchFailed()) << "no answer in time";
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(m_services->fetches().size(), 1u);

    // The bound now lies above the 4000 ms checked below, so returning sooner can only come from
    // the reply itself.
    m_helper->setWaitBoundMs(5000);
    m_services->m_bStuck = false;
    m_services->m_bBadReply = true;
    timer.restart();
    EXPECT_TRUE(m_helper->getKDataFromDataCenter(kSymbol, FIFTEEN_MIN, "15", msOf(20240103093000),
                                                 msOf(20240103120000))
                    .empty());
    EXPECT_TRUE(m_helper->lastFetchFailed()) << "a damaged answer";
    EXPECT_LT(timer.elapsed(), 4000) << "the damaged reply ended the fetch, not the wait bound";
}

TEST_F(ChartDataHelperTest, SymbolsSplitAtTheBarAndASymbolWithoutPartsAsksNothing)
{
    // Stored under the code "SEHK", so getting these three bars back proves that a symbol with a
    // single part uses it as the code.
    m_services->storeBars("SEHK", FIFTEEN_MIN, minuteKeys(20240103093000, 15, 3));
    // "SEHK" is the exchange and the code; no instrument "SEHK", so the fetch is skipped.
    EXPECT_EQ(m_helper->getKDataFromDataCenter("SEHK", FIFTEEN_MIN, "15", msOf(20240103093000),
                                               msOf(20240103100000))
                  .size(),
              3u);
    EXPECT_TRUE(m_services->fetches().empty());
    for (const char* symbol : {"", "|", "||"}) {
        EXPECT_TRUE(m_helper->getKDataFromDataCenter(symbol, FIFTEEN_MIN, "15", 1, 2).empty()) << symbol;
        EXPECT_TRUE(m_helper->getUsSessionKData(symbol, 1, 1, 2, "index0").empty()) << symbol;
    }
    EXPECT_TRUE(m_services->fetches().empty());
    // A symbol without a precision set reads as 0.
    EXPECT_EQ(m_helper->getPrecision("SEHK|00700"), 0);
    m_helper->setPrecision("SEHK|00700", 3);
    EXPECT_EQ(m_helper->getPrecision("SEHK|00700"), 3);
}

TEST_F(ChartDataHelperTest, UsSessionMinuteBarsAreCutByTheRequestAndTheirFirstAppearanceIsSignalled)
{
    std::vector<QString> updates;
    // A direct connection runs the lambda inside the emitting call, so updates can be read as soon
    // as getUsSessionKData returns.
    QObject::connect(m_helper.get(), &ui::CChartDataHelper::setKlineUpdate, m_helper.get(),
                     [&](const QString& page) { updates.push_back(page); }, Qt::DirectConnection);
    const std::string symbol = "NASDAQ|AAPL";
    EXPECT_TRUE(m_helper->getUsSessionKData(symbol, 1, msOf(20240105100000), msOf(20240105120000), "index1").empty());
    EXPECT_TRUE(updates.empty());

    auto key = std::make_shared<norva::quote::PushKLineMinData>();
    key->set_exchange(norva::common::NASDAQ);
    key->set_code("AAPL");
    key->set_session_type(norva::quote::PRE_MARKET);
    // The store files minute bars under a key made of exchange, code and session. PRE_MARKET here
    // belongs to the session argument 1 in the calls below; another session's key would leave them
    // empty.
    const std::string minuteKey = tradehelper::MakeKlineMinKey(key);
    const int typeId = datacenter::recordTypeId<norva::quote::KlineDataMin>();
    for (const std::uint64_t at : minuteKeys(20240105090000, 60, 8)) {  // 09:00 .. 16:00
        auto bar = std::make_shared<norva::quote::KlineDataMin>();
        bar->set_update_date_time(at);
        m_services->m_user->setData(typeId, minuteKey, bar);
    }
    struct Case
    {
        std::uint64_t from, to;
        std::uint64_t first, last;
    };
    // Against bars at 09:00 to 16:00: a request from 10:00 to 12:00 drops the older bars but keeps
    // the newer ones up to 16:00; one from 08:00, before the first bar, is cut at its end, 12:00;
    // one from 17:00, after the last bar, gets all eight.
    const std::vector<Case> cases = {
        {20240105100000, 20240105120000, 20240105100000, 20240105160000},
        {20240105080000, 20240105120000, 20240105090000, 20240105120000},
        {20240105170000, 20240105180000, 20240105090000, 20240105160000},
    };
    for (const Case& c : cases) {
        const auto bars = m_helper->getUsSessionKData(symbol, 1, msOf(c.from), msOf(c.to), "index1");
        ASSERT_FALSE(bars.empty()) << c.from;
        EXPECT_EQ(bars.front()->update_date_time(), c.first) << c.from;
        EXPECT_EQ(bars.back()->update_date_time(), c.last) << c.from;
    }
    // Three calls found bars but there is one signal: it marks the step from no bars to some, not
    // each call.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], "index1");
    // A call that finds none, then one that finds bars again: signalled once more.
    EXPECT_TRUE(m_helper->getUsSessionKData(symbol, 2, 1, 2, "index1").empty());
    m_helper->getUsSessionKData(symbol, 1, 1, 2, "index2");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1], "index2");
}

TEST_F(ChartDataHelperTest, AMinuteBarReplyReplacesTheSessionsBarsAndADamagedOrFailedOneChangesNothing)
{
    m_helper->queryKMinData(norva::common::NASDAQ, "AAPL", norva::quote::POST_MARKET);
    m_helper->queryKMinData(norva::common::NASDAQ, "NONE", norva::quote::POST_MARKET);
    ASSERT_EQ(m_services->m_queries.size(), 1u) << "no query for an unknown instrument";
    const auto request = std::dynamic_pointer_cast<norva::quote::QueryKLineMinMsgReq>(m_services->m_queries[0].first);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->code(), "AAPL");
    EXPECT_EQ(request->exchange(), norva::common::NASDAQ);
    EXPECT_EQ(request->session_type(), norva::quote::POST_MARKET);
    EXPECT_EQ(request->sub_quote_type(), norva::quote::DELAY_QUOTE_MSG);
    EXPECT_EQ(request->type(), 0);
    EXPECT_EQ(request->start(), 0u);

    auto key = std::make_shared<norva::quote::PushKLineMinData>();
    key->set_exchange(norva::common::NASDAQ);
    key->set_code("AAPL");
    key->set_session_type(norva::quote::POST_MARKET);
    const std::string minuteKey = tradehelper::MakeKlineMinKey(key);
    const int typeId = datacenter::recordTypeId<norva::quote::KlineDataMin>();
    auto stored = [&] {
        std::vector<datacenter::KlineMinPtr> bars;
        m_services->m_user->getKlineDataMin(typeId, minuteKey, bars);
        return bars.size();
    };
    // Runs the stored reply on a thread of its own, then lets the Qt loop run. The predicate is
    // never true, so the whole 100 ms pass and queued work is done before the store is read.
    auto answer = [&](const std::string& data, bool fail) {
        auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
        carrier->set_data(data);
        std::shared_ptr<google::protobuf::Message> error;
        if (fail) {
            error = std::make_shared<norva::quote::QuoteMsgCarrier>();
        }
        std::thread([&] { m_services->m_queries[0].second(carrier, error); }).join();
        waitQt([] { return false; }, std::chrono::milliseconds(100));
    };
    norva::quote::QueryKLineMinMsgRsp reply;
    reply.set_exchange(norva::common::NASDAQ);
    reply.set_code("AAPL");
    reply.set_session_type(norva::quote::POST_MARKET);
    for (const std::uint64_t at : {20240105163000ULL, 20240105163100ULL, 20240105163200ULL}) {
        reply.add_data()->set_update_date_time(at);
    }
    answer(reply.SerializeAsString(), false);
    EXPECT_EQ(stored(), 3u);
    answer(std::string("\xff\xff\xff\xff", 4), false);
    EXPECT_EQ(stored(), 3u) << "a damaged reply keeps the bars";
    // The carrier holds a reply that can be parsed, so the error argument alone has to stop the
    // helper from using it.
    answer(norva::quote::QueryKLineMinMsgRsp().SerializeAsString(), true);
    EXPECT_EQ(stored(), 3u) << "a failed query keeps the bars";
    // Only the bars are cleared. Exchange, code and session stay, so the reply still names the
    // same key and its empty list replaces the three bars.
    reply.clear_data();
    answer(reply.SerializeAsString(), false);
    EXPECT_EQ(stored(), 0u) << "a reply without bars empties them";
}

TEST_F(ChartDataHelperTest, SubscriptionsGoToTheQuoteProxyOnlyForKnownInstruments)
{
    m_helper->subscribeKData(nullptr, FIFTEEN_MIN, true);
    m_helper->subscribeKData(instrumentOf(norva::common::SEHK, "00700"), FIFTEEN_MIN, true);
    m_helper->subscribeKMinData("AAPL", norva::common::NASDAQ, true, 2);
    m_helper->subscribeKMinData("NONE", norva::common::NASDAQ, true, 2);
    m_helper->subscribeKMinData("AAPL", norva::common::NASDAQ, false, 2);
    // Five calls leave three records: the null instrument and the unknown code are dropped before
    // the services. In "K 00700 13 1", 13 is the period passed in, and the last figure is 1 to
    // subscribe, 0 to unsubscribe.
    EXPECT_EQ(m_services->m_subscriptions, (std::vector<std::string>{"K 00700 13 1", "M AAPL 2 1", "M AAPL 2 0"}));

    // A K-line reply for the store lands under its code and period.
    norva::quote::QueryKLineMsgRsp reply;
    reply.set_code("00700");
    reply.set_peroid_type(norva::quote::DAY);
    *reply.add_kdata() = barAt(20240105000000, 5, norva::quote::MINUTE);
    // The bar was made with the period MINUTE while the reply says DAY; the check at the end
    // expects DAY, so the reply decides. The store is read without running the event loop, so the
    // work must be done within the emit.
    emit m_helper->sigupdateDataToUserCenter(reply.SerializeAsString());
    std::vector<datacenter::KlinePtr> bars;
    m_services->m_user->getKlineData(datacenter::recordTypeId<norva::quote::KlineData>(), "00700", norva::quote::DAY,
                                     bars);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->peroid_type(), norva::quote::DAY);
}

}  // namespace
