// The datafeed interface's answers: configuration, time, symbols, history with its chart times,
// gap filling and waits, the US extended sessions and the price range of the visible bars.

#include <QDateTime>
#include <QElapsedTimer>

#include <cstdlib>
#include <ctime>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "tests/ui/uiPannel/tradingView/datafeed_fakes.h"
#include "ui/uiPannel/tradingView/trading_view_interface.h"

namespace {

using namespace datafeed_test;
using norva::pylon::ui::CHttpRequest;
using norva::pylon::ui::TradingViewInterface;

// Sorted keys and no spaces, so a whole answer can be compared with a literal.
std::string compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Fills in both the raw target and the parsed URL, as for a request that came over HTTP. The host
// and port just complete the URL; nothing connects to them.
CHttpRequest requestOf(const std::string& target)
{
    CHttpRequest request;
    request.method = QStringLiteral("GET");
    request.target = QByteArray::fromStdString(target);
    request.url = QUrl(QStringLiteral("http://127.0.0.1:6013") + QString::fromStdString(target));
    return request;
}

// The symbol goes into the query as given, so callers write it percent-encoded, such as
// "SEHK%7C00700". from and to are Unix seconds.
std::string history(const std::string& symbol, const std::string& resolution, std::uint64_t from, std::uint64_t to)
{
    return "/api/index0/history?symbol=" + symbol + "&resolution=" + resolution + "&from=" + std::to_string(from) +
           "&to=" + std::to_string(to);
}

// Turns a bar key into Unix seconds: 20240105094500 gives 1704419100 when the local zone is eight
// hours ahead of UTC.
std::int64_t seconds(std::uint64_t digits)
{
    return static_cast<std::int64_t>(msOf(digits) / 1000);
}

// The machine's zone for the length of a scope.
class CZone
{
public:
    // The old value is copied into a string because setenv() may invalidate the pointer getenv()
    // gave. TZ belongs to the whole process, so every thread sees the change while the object
    // lives.
    explicit CZone(const char* zone) : m_old(std::getenv("TZ") ? std::getenv("TZ") : "")
    {
        setenv("TZ", zone, 1);
        // The C library keeps its zone data until tzset() reads TZ again.
        tzset();
    }
    ~CZone()
    {
        setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

// Calls the interface directly, with no HTTP server between, so an answer can be checked as a JSON
// object and the fetches behind it can be counted.
class TradingViewInterfaceTest : public DatafeedWorldTest
{
protected:
    void SetUp() override
    {
        DatafeedWorldTest::SetUp();
        m_interface = std::make_unique<TradingViewInterface>();
        m_interface->setHelper(m_helper.get());
        // The six retries for short histories stay in place but take 1 ms each, so tests with few
        // bars remain quick.
        m_interface->setRetryWaitMs(1);
        // With filling off, an answer holds no invented bars; the gap test switches it on for the
        // cases that need it.
        m_interface->setGapFilling(false);
    }
    void TearDown() override
    {
        m_interface.reset();
        DatafeedWorldTest::TearDown();
    }
    // Puts a bar directly into the store without a fetch, and always for code 00700. Prices are
    // raw integers: with precision 3 a high of 1500 is answered as 1.5. A low of 0 means "not
    // given" and becomes high - 100, so 1500 gets 1400.
    void storeBar(std::uint64_t key, std::int64_t high, norva::quote::KLinePeriodType period, std::int64_t low = 0)
    {
        auto bar = std::make_shared<norva::quote::KlineData>(barAt(key, 1000, period));
        bar->set_high(high);
        bar->set_low(low ? low : high - 100);
        m_services->m_user->setData(datacenter::recordTypeId<norva::quote::KlineData>(), "00700", bar);
    }
    QJsonObject ask(const std::string& target, const QString& page = QStringLiteral("index0"))
    {
        return m_interface->onHistory(requestOf(target), page);
    }

    std::unique_ptr<TradingViewInterface> m_interface;
};

TEST_F(TradingViewInterfaceTest, ConfigurationTimeAndSymbolAnswers)
{
    EXPECT_EQ(compact(m_interface->onConfig()),
              R"({"supported_resolutions":["1","5","15","30","60","1D","1W"],"supports_group_request":false,)"
              R"("supports_marks":false,"supports_search":true,"supports_time":true})");
    EXPECT_LE(std::llabs(m_interface->onTime().toLongLong() - static_cast<long long>(std::time(nullptr))), 2);

    const QJsonObject symbol = m_interface->onSymbols(requestOf("/api/index0/symbols?symbol=NASDAQ%7CAAPL"));
    EXPECT_EQ(symbol.value("name").toString(), "NASDAQ|AAPL");
    EXPECT_EQ(symbol.value("pricescale").toInt(), 100);
    EXPECT_EQ(symbol.value("type").toString(), "stock");
    EXPECT_EQ(symbol.value("minmov").toInt(), 1);
    EXPECT_TRUE(symbol.value("has_intraday").toBool());
    // The exact count makes the test fail when a field is added to or lost from the symbol answer,
    // even one that is not checked by name.
    EXPECT_EQ(symbol.size(), 16);
    // A symbol key without a value gives an answer with an empty name and no failure.
    EXPECT_EQ(m_interface->onSymbols(requestOf("/api/index0/symbols?x=1&symbol")).value("name").toString(), "");
    m_interface->setPriceScale(1000);
    EXPECT_EQ(m_interface->onSymbols(requestOf("/x?symbol=A")).value("pricescale").toInt(), 1000);

    // The description is the code the pages show for the symbol last pushed, nothing for another.
    EXPECT_EQ(symbol.value("description").toString(), "");
    m_interface->setInstrument(instrumentOf(norva::common::NASDAQ, "AAPL", 3));
    EXPECT_EQ(m_interface->onSymbols(requestOf("/x?symbol=NASDAQ%7CAAPL")).value("description").toString(), "AAPL");
    EXPECT_EQ(m_interface->onSymbols(requestOf("/x?symbol=NASDAQ%7CTSLA")).value("description").toString(), "");
}

TEST_F(TradingViewInterfaceTest, HistoryRefusesWhatItCannotServeWithNoData)
{
    const std::string noData = R"({"nextTime":0,"s":"no_data"})";
    // Midnight UTC on 5 January 2024, in seconds.
    const std::uint64_t from = 1704412800;
    struct Case
    {
        const char* name;
        std::string target;
    };
    // The step limit counts bars of the resolution: 180060 s / 60 s = 3001 is one too many. The
    // huge bounds lie only 615 s apart, about ten steps, so the step limit alone would let them
    // through; their values near the top of the 64-bit range are what must be refused, since
    // turning them into milliseconds would overflow.
    const std::vector<Case> cases = {
        {"from 0", history("SEHK%7C00700", "15", 0, from)},
        {"to 0", history("SEHK%7C00700", "15", from, 0)},
        {"blank symbol", history("%20%20", "15", from, from + 900)},
        {"empty symbol", history("", "15", from, from + 900)},
        {"no resolution", history("SEHK%7C00700", "", from, from + 900)},
        {"240", history("SEHK%7C00700", "240", from, from + 900)},
        {"D", history("SEHK%7C00700", "D", from, from + 900)},
        {"1M", history("SEHK%7C00700", "1M", from, from + 900)},
        {"to before from", history("SEHK%7C00700", "15", from, from - 1)},
        {"3001 steps", history("SEHK%7C00700", "1", from, from + 180060)},
        {"from not a number", "/api/index0/history?symbol=SEHK%7C00700&resolution=15&from=abc&to=1704412800"},
        {"huge bounds", history("SEHK%7C00700", "1", 18446744073709551000ULL, 18446744073709551615ULL)},
        {"nothing at all", "/api/index0/history"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compact(ask(c.target)), noData) << c.name;
    }
    // The refusals come before the helper is asked to load anything, so a bad request costs no
    // fetch.
    EXPECT_TRUE(m_services->fetches().empty());

    // 3000 one-minute steps are served.
    for (const std::uint64_t key : minuteKeys(20240105093000, 1, 20)) {
        storeBar(key, 1500, norva::quote::MINUTE);
    }
    // 180000 s / 60 s = 3000 steps, exactly the limit, which is still allowed. The answer holds
    // the 20 stored bars and no entry for the empty minutes.
    const QJsonObject served = ask(history("SEHK%7C00700", "1", seconds(20240105093000), seconds(20240105093000) + 180000));
    EXPECT_EQ(served.value("s").toString(), "ok");
    EXPECT_EQ(served.value("t").toArray().size(), 20);
}

// Keys are wall-clock digits. Minute resolutions turn them into an instant through the machine's
// zone, while days and weeks become midnight UTC of their date and must come out the same in every
// zone.
TEST_F(TradingViewInterfaceTest, ChartTimesFollowTheResolutionInEveryZone)
{
    struct Zone
    {
        const char* name;
        std::int64_t offset;  // local minus UTC on 2024-01-05, s
    };
    for (const Zone& zone : {Zone{"Asia/Hong_Kong", 8 * 3600}, Zone{"UTC", 0}, Zone{"America/New_York", -5 * 3600}}) {
        CZone scoped(zone.name);
        // Makes sure Qt has picked up the changed zone; if it had not, the expectations below
        // would fail for the wrong reason.
        ASSERT_EQ(QDateTime(QDate(2024, 1, 5), QTime(12, 0)).offsetFromUtc(), zone.offset) << zone.name;
        // The instant at which 5 January begins locally. For Hong Kong that is 1704412800 - 28800
        // = 1704384000, for New York 1704412800 + 18000 = 1704430800.
        const std::int64_t localMidnight = 1704412800 - zone.offset;
        struct Case
        {
            const char* resolution;
            std::uint64_t key;
            std::int64_t time;
        };
        // The "60" case drops its 59 seconds and reads 10:00:00. The weekly cases share
        // 1704067200, midnight UTC on Monday 1 January, up to the last second of Sunday the 7th;
        // the 8th opens the next week, 604800 s later.
        const std::vector<Case> cases = {
            {"1", 20240105094500, localMidnight + 9 * 3600 + 45 * 60},
            {"15", 20240105094500, localMidnight + 9 * 3600 + 45 * 60},
            {"60", 20240105100059, localMidnight + 10 * 3600},
            {"1D", 20240105000000, 1704412800},
            {"1D", 20240105160000, 1704412800},
            // A week reads its Monday (1 January 2024), the day the server keys it by, not the
            // Thursday the epoch's weeks begin on; a key on a later day of it reads that Monday too.
            {"1W", 20240101000000, 1704067200},
            {"1W", 20240105000000, 1704067200},
            {"1W", 20240107235959, 1704067200},
            {"1W", 20240108000000, 1704067200 + 604800},
        };
        for (const Case& c : cases) {
            std::int64_t time = 0;
            ASSERT_TRUE(TradingViewInterface::chartTimeOf(c.resolution, c.key, time)) << zone.name << " " << c.resolution;
            EXPECT_EQ(time, c.time) << zone.name << " " << c.resolution << " " << c.key;
        }
        std::int64_t time = 0;
        // A key that is no real date, a key too short to be one and an unsupported resolution are
        // reported by the return value, so callers must check it before they use the time.
        EXPECT_FALSE(TradingViewInterface::chartTimeOf("1D", 20241305000000, time)) << "month 13";
        EXPECT_FALSE(TradingViewInterface::chartTimeOf("15", 99, time));
        EXPECT_FALSE(TradingViewInterface::chartTimeOf("240", 20240105000000, time));
    }

    // Through the answer: a daily bar of 5 January is 1704412800, in Hong Kong as anywhere.
    storeBar(20240105000000, 1500, norva::quote::DAY);
    // The range runs from midnight UTC on 4 January to midnight UTC on 6 January, so the bar of
    // the 5th lies inside it by a full day on either side.
    const QJsonObject answer = ask(history("SEHK%7C00700", "1D", 1704326400, 1704499200));
    ASSERT_EQ(answer.value("t").toArray().size(), 1);
    EXPECT_EQ(answer.value("t").toArray()[0].toVariant().toLongLong(), 1704412800);
}

TEST_F(TradingViewInterfaceTest, FifteenMinuteGapsInsideTradingSpansGetOneFlatFillerPerTime)
{
    struct Case
    {
        const char* name;
        bool fill;
        // Start and end of trading as HHMMSS digits: 93000 is 09:30:00. A start above the end
        // means the span runs over midnight, so 210000 to 23000 is 21:00 to 02:30.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
        std::vector<std::uint64_t> keys;
        std::vector<std::int64_t> times;
    };
    // 01:45 UTC, which is 09:45 on a clock eight hours ahead, so this table relies on the process
    // running in such a zone.
    const std::int64_t t0945 = 1704419100;
    // From 09:45 to 10:30 are 2700 s, three steps of 900, so two bars are missing: 10:00 and
    // 10:15. Both lie in each of the overlapping spans and still appear once. Bars a full day
    // apart get no fillers although the span covers the whole day. The midnight case starts 47700
    // s after 09:45, at 23:00, and gets 23:15, 23:30 and 23:45.
    const std::vector<Case> cases = {
        {"filled", true, {{93000, 120000}}, {20240105094500, 20240105103000},
         {t0945, t0945 + 900, t0945 + 1800, t0945 + 2700}},
        {"off", false, {{93000, 120000}}, {20240105094500, 20240105103000}, {t0945, t0945 + 2700}},
        {"two overlapping spans", true, {{93000, 120000}, {100000, 113000}}, {20240105094500, 20240105103000},
         {t0945, t0945 + 900, t0945 + 1800, t0945 + 2700}},
        {"one step apart", true, {{93000, 120000}}, {20240105094500, 20240105100000}, {t0945, t0945 + 900}},
        {"a day apart", true, {{0, 235959}}, {20240105094500, 20240106094500}, {t0945, t0945 + 86400}},
        {"outside the span", true, {{130000, 160000}}, {20240105094500, 20240105103000}, {t0945, t0945 + 2700}},
        {"a span across midnight", true, {{210000, 23000}}, {20240105230000, 20240106000000},
         {t0945 + 47700, t0945 + 48600, t0945 + 49500, t0945 + 50400, t0945 + 51300}},
    };
    m_helper->setPrecision("SEHK|00700", 3);
    for (const Case& c : cases) {
        // Rebuilds the whole world for each case, so bars stored for one cannot fill gaps in the
        // next. The precision is set again afterwards because it belongs to the helper.
        TearDown();
        SetUp();
        m_helper->setPrecision("SEHK|00700", 3);
        m_interface->setGapFilling(c.fill);
        auto instrument = instrumentOf(norva::common::SEHK, "00700", 3);
        for (const auto& [start, end] : c.spans) {
            auto* span = instrument->mutable_proc()->add_trade();
            span->set_start(start);
            span->set_end(end);
        }
        // The trading spans reach the interface through the instrument, so this has to happen
        // before the history is asked for.
        m_interface->setInstrument(instrument);
        for (const std::uint64_t key : c.keys) {
            // The low of 1234 differs from the high and from the default low, so an opening price
            // of 1.234 in a filler can only have come from the previous bar's low.
            storeBar(key, 1500, norva::quote::FIFTEEN_MIN, 1234);
        }
        const QJsonObject answer = ask(history("SEHK%7C00700", "15", seconds(c.keys.front()), seconds(c.keys.back())));
        std::vector<std::int64_t> times;
        for (const auto& value : answer.value("t").toArray()) {
            times.push_back(value.toVariant().toLongLong());
        }
        EXPECT_EQ(times, c.times) << c.name;
        const QJsonArray volumes = answer.value("v").toArray();
        const QJsonArray opens = answer.value("o").toArray();
        ASSERT_EQ(volumes.size(), static_cast<int>(c.times.size())) << c.name;
        // Skips the first and last entries, which are stored bars. The inner test limits the check
        // to cases that expect more times than stored keys, where everything in between is a
        // filler.
        for (int i = 1; i + 1 < volumes.size(); ++i) {
            if (c.times.size() > c.keys.size()) {
                EXPECT_EQ(volumes[i].toVariant().toLongLong(), 0) << c.name;
                EXPECT_DOUBLE_EQ(opens[i].toDouble(), 1.234) << c.name << ": flat at the previous low";
            }
        }
        EXPECT_DOUBLE_EQ(answer.value("h").toArray()[0].toDouble(), 1.5) << c.name;
    }
}

TEST_F(TradingViewInterfaceTest, FewBarsWaitSixTimesOnABudgetThatStartsAgainAfterItRunsOut)
{
    m_interface->setRetryWaitMs(20);
    for (const std::uint64_t key : minuteKeys(20240105094500, 15, 3)) {
        storeBar(key, 1500, norva::quote::FIFTEEN_MIN);
    }
    // The server has one older bar: every ask of the helper fetches once (the store stays short).
    m_services->serve("00700", norva::quote::FIFTEEN_MIN, {20230104100000});
    const std::string target = history("SEHK%7C00700", "15", seconds(20240105094500), seconds(20240105103000));
    // Three stored bars and the fetched older one.
    EXPECT_EQ(ask(target).value("t").toArray().size(), 4);
    EXPECT_EQ(m_services->fetches().size(), 7u) << "one ask and six retries";
    EXPECT_EQ(ask(target).value("t").toArray().size(), 4);
    // With the budget left used up, the second request would have fetched once without retries and
    // stopped at 8.
    EXPECT_EQ(m_services->fetches().size(), 14u) << "the budget started anew";
}

TEST_F(TradingViewInterfaceTest, AHistoryWhoseFetchFailedIsToldAsAFailureNotAsAnEmptyDay)
{
    const std::string failed = R"({"errmsg":"K-lines could not be loaded","s":"error"})";
    const std::string target = history("SEHK%7C00700", "15", seconds(20240105094500), seconds(20240105103000));
    struct Case
    {
        const char* name;
        bool badReply;
        bool stuck;
        int storedBars;    // bars of the day already in the store
        std::string want;  // the answer, or "ok" with the stored bars
        // One fetch means the failure ended the request at once; seven are the first ask and six
        // retries after good but empty replies.
        std::size_t fetches;  // a failed fetch is told at once, without the waits for few bars
    };
    // What is stored decides how a failed fetch is told. With no bar or a single stray one the
    // answer is an error, while twelve stored bars are served as "ok" despite the failure. A reply
    // that arrives intact but empty is "no_data", since nothing went wrong.
    const std::vector<Case> cases = {
        {"damaged answers, nothing stored", true, false, 0, failed, 1},
        {"damaged answers, a stray pushed bar", true, false, 1, failed, 1},
        {"no answer in time", false, true, 0, failed, 1},
        {"damaged answers, a day stored", true, false, 12, "ok", 1},
        {"answered, nothing served", false, false, 0, R"({"nextTime":0,"s":"no_data"})", 7},
    };
    for (const Case& c : cases) {
        // The new world resets the store, the fetch count and the interface, so the wait bound and
        // the two fault flags have to be set after it.
        TearDown();
        SetUp();
        // Bounds the wait for a reply that never comes, so the stuck case fails after 100 ms.
        m_helper->setWaitBoundMs(100);
        m_services->m_bBadReply = c.badReply;
        m_services->m_bStuck = c.stuck;
        for (const std::uint64_t key : minuteKeys(20240105094500, 15, c.storedBars)) {
            storeBar(key, 1500, norva::quote::FIFTEEN_MIN);
        }
        const QJsonObject answer = ask(target);
        if (c.want == "ok") {
            EXPECT_EQ(answer.value("s").toString(), "ok") << c.name;
            EXPECT_EQ(answer.value("t").toArray().size(), c.storedBars) << c.name;
        } else {
            EXPECT_EQ(compact(answer), c.want) << c.name;
        }
        EXPECT_EQ(m_services->fetches().size(), c.fetches) << c.name;
    }
}

TEST_F(TradingViewInterfaceTest, UsExtendedSessionsAnswerFromTheMinuteBarsOfThePagesSession)
{
    // A session message does two things: it records the type for the page that sent it, and it
    // sends a query for that symbol's minute bars. Another page, such as index0, keeps type 0.
    m_interface->onIntradayChange(R"({"function":"onIntradayChange","type":1,"klineInterval":"1"})", "NASDAQ|AAPL",
                                  "index1");
    EXPECT_EQ(m_interface->pageSessionType("index1"), 1);
    EXPECT_EQ(m_interface->pageSessionType("index0"), 0);
    ASSERT_EQ(m_services->m_queries.size(), 1u);
    const auto query = std::dynamic_pointer_cast<norva::quote::QueryKLineMinMsgReq>(m_services->m_queries[0].first);
    EXPECT_EQ(query->code(), "AAPL");
    EXPECT_EQ(query->session_type(), 1);
    // Not a session message: nothing changes.
    m_interface->onIntradayChange(R"({"function":"other","type":2})", "NASDAQ|AAPL", "index1");
    m_interface->onIntradayChange("not json", "NASDAQ|AAPL", "index1");
    EXPECT_EQ(m_interface->pageSessionType("index1"), 1);

    // Minute bars are stored under a key that includes exchange, code and session. It is made with
    // the same function from a message filled with those three fields, so these bars belong to the
    // pre-market session alone.
    auto key = std::make_shared<norva::quote::PushKLineMinData>();
    key->set_exchange(norva::common::NASDAQ);
    key->set_code("AAPL");
    key->set_session_type(norva::quote::PRE_MARKET);
    const std::string minuteKey = tradehelper::MakeKlineMinKey(key);
    for (const std::uint64_t at : {20240105043012ULL, 20240105043105ULL}) {
        auto bar = std::make_shared<norva::quote::KlineDataMin>();
        bar->set_update_date_time(at);
        bar->set_high(18950);
        bar->set_low(18900);
        bar->set_vol(7);
        m_services->m_user->setData(datacenter::recordTypeId<norva::quote::KlineDataMin>(), minuteKey, bar);
    }
    m_helper->setPrecision("NASDAQ|AAPL", 2);
    const std::string target = history("NASDAQ%7CAAPL", "15", seconds(20240105040000), seconds(20240105050000));
    // The request says "15", yet an extended session is answered from its minute bars: 04:30:12
    // and 04:31:05 come back as two entries, 04:30 and 04:31, and are not merged into one quarter
    // of an hour.
    const QJsonObject us = ask(target, "index1");
    ASSERT_EQ(us.value("s").toString(), "ok");
    EXPECT_EQ(us.value("t").toArray()[0].toVariant().toLongLong(), seconds(20240105043000)) << "seconds dropped";
    EXPECT_EQ(us.value("t").toArray()[1].toVariant().toLongLong(), seconds(20240105043100));
    // Precision 2 makes 189.5 out of the raw 18950.
    EXPECT_DOUBLE_EQ(us.value("h").toArray()[0].toDouble(), 189.5);
    EXPECT_EQ(us.value("v").toArray()[0].toVariant().toLongLong(), 7);
    // The regular session page asks the K-line store, which holds nothing.
    EXPECT_EQ(ask(target, "index0").value("s").toString(), "no_data");
    // Its bars are ranged under resolution "1".
    const QJsonObject range = m_interface->onVisibleRangeChange(
        QStringLiteral(R"({"function":"onVisibleRangeChanged","beginTime":%1,"endTime":%2,"resolution":"1"})")
            .arg(seconds(20240105043000))
            .arg(seconds(20240105043100)),
        "NASDAQ|AAPL");
    EXPECT_DOUBLE_EQ(range.value("maxPrice").toDouble(), 189.5);
}

TEST_F(TradingViewInterfaceTest, TheVisibleRangeReportsTheHighestAndLowestOfTheAnsweredBars)
{
    m_helper->setPrecision("SEHK|00700", 3);
    const auto keys = minuteKeys(20240105094500, 15, 3);
    // The third bar has both the highest high, 1900, and the lowest low, 900, so it would set both
    // results if it were counted.
    storeBar(keys[0], 1200, norva::quote::FIFTEEN_MIN, 1100);
    storeBar(keys[1], 1500, norva::quote::FIFTEEN_MIN, 1000);
    storeBar(keys[2], 1900, norva::quote::FIFTEEN_MIN, 900);
    const std::int64_t t1 = seconds(keys[0]), t2 = seconds(keys[1]), t3 = seconds(keys[2]);
    auto range = [&](std::int64_t begin, std::int64_t end, const char* resolution) {
        return m_interface->onVisibleRangeChange(
            QStringLiteral(R"({"function":"onVisibleRangeChanged","beginTime":%1,"endTime":%2,"resolution":"%3"})")
                .arg(begin)
                .arg(end)
                .arg(QLatin1String(resolution)),
            "SEHK|00700");
    };
    EXPECT_TRUE(range(t1, t3, "15").isEmpty()) << "before any history answer";
    // Asked for its effect: the interface keeps the bars it answered with, and the visible range
    // is worked out from those.
    ask(history("SEHK%7C00700", "15", t1, t3));

    // The bar at the end time is left out: of the first two, the second has the higher high, 1500,
    // and the lower low, 1000, so both times are t2. The prices come as numbers and also as text
    // with the three decimals of the precision.
    EXPECT_EQ(compact(range(t1, t3, "15")),
              "{\"function\":\"getPriceRance\",\"maxPrice\":1.5,\"maxPriceStr\":\"1.500\",\"maxPriceTime\":" +
                  std::to_string(t2) + ",\"minPrice\":1,\"minPriceStr\":\"1.000\",\"minPriceTime\":" +
                  std::to_string(t2) + "}");
    EXPECT_TRUE(range(t1, t3 + 1, "15").isEmpty()) << "an end after the last bar";
    EXPECT_TRUE(range(t1, t3, "D").isEmpty()) << "another resolution text";
    EXPECT_TRUE(range(t3, t1, "15").isEmpty()) << "an end before the begin";
    // Both between the same two bars: the next bar's own range.
    const QJsonObject between = range(t1 + 1, t1 + 2, "15");
    EXPECT_DOUBLE_EQ(between.value("maxPrice").toDouble(), 1.5);
    EXPECT_EQ(between.value("maxPriceTime").toVariant().toLongLong(), t2);
    // Empty text, a JSON array, another function and a message without its fields each give an
    // empty object, which is what tells a caller that there is nothing to send.
    for (const char* message : {"", "[]", "{\"function\":\"other\"}", "{\"function\":\"onVisibleRangeChanged\"}"}) {
        EXPECT_TRUE(m_interface->onVisibleRangeChange(message, "SEHK|00700").isEmpty()) << message;
    }
}

TEST(TradingViewSymbolTest, OnlyTheFiveDoubleEncodedSequencesAreDecoded)
{
    EXPECT_EQ(TradingViewInterface::decodeSymbol("A%252BB%2520C%2526D%2523E%253DF"), "A+BC&D#E=F");
    // Other sequences stay untouched: "%2541" would be a doubly encoded letter, "%20" is encoded
    // once, and "%252b" differs from the listed form by its lower-case b, so the match is
    // case-sensitive.
    EXPECT_EQ(TradingViewInterface::decodeSymbol("%2541%20%252b"), "%2541%20%252b");
}

}  // namespace
