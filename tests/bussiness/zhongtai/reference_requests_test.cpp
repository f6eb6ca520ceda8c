// The reference-data requests against the stand-in: what goes out, the broker series, the "codes"
// header, and the worker jobs beside a request of the GUI thread.

#include <atomic>
#include <thread>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "peers/wait_until.h"
#include "tests/bussiness/zhongtai/reference_fixture.h"

namespace {

using namespace zhongtai_test;
using Names = std::vector<std::string>;

const std::string kBrokerPath = "/info/market/queryBrokerList";

class ReferenceRequestsTest : public ReferenceTest
{
protected:
    // The state of the series is static in the client class and outlives a test. EXPECT lets the
    // base class's TearDown run even when the wait times out; ASSERT would return before it.
    void TearDown() override
    {
        // A series left running would start the next test's series part-way.
        EXPECT_TRUE(norva::test::WaitUntil([] { return seriesAtRest(); }, std::chrono::seconds(30)));
        ReferenceTest::TearDown();
    }

    // Both halves must hold, the number back at 3 and the flag false. Static, so a lambda without
    // a capture can call it, as in TearDown.
    static bool seriesAtRest()
    {
        return zhongtai::CZhongTaiHttpClient::brokerSeriesState() == std::make_pair(3, false);
    }

    std::size_t requestsTo(const std::string& path)
    {
        std::size_t count = 0;
        for (const auto& request : m_peer.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

    // Queues a series and waits until it has made `attempts` requests and ended.
    bool runSeries(std::size_t attempts)
    {
        // Read before the series is queued, since the worker may send at once. In a second
        // runSeries(3) before is 3 and the wait is for 6 requests.
        const std::size_t before = requestsTo(kBrokerPath);
        m_client->QueryBrokerListAsync();
        // Neither condition is enough alone: the rest state can still hold before the worker
        // begins, and the last request is counted while its reply is still to be handled. More
        // requests than asked for also end the wait, so callers check the exact number themselves.
        return norva::test::WaitUntil(
            [&] { return requestsTo(kBrokerPath) >= before + attempts && seriesAtRest(); }, std::chrono::seconds(30));
    }
};

TEST_F(ReferenceRequestsTest, ErrorCodeListCarriesTheCommonHeadersOnly)
{
    login();
    m_peer.script("GET", "/info/trans/errorCode/list", json::array({{{"body", fixtureText("error_codes.json")}}}));
    CStoreLog stored(global(), typeId<datacenter::CZhongtaiErrorCodeInfo>());
    EXPECT_EQ(m_client->QueryErrorCodeListAsync(), 0);
    ASSERT_TRUE(norva::test::WaitUntil([&] { return stored.records().size() == 6; }));
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/info/trans/errorCode/list");
    // The whole list is compared, so an added header fails as a missing one does. Request-Origion,
    // accept and codes, which the news request sends, must not appear here.
    EXPECT_EQ(headerNames(requests[0]),
              (Names{"Host", "Connection", "Authorization", "Content-Type", "Device-Id", "Platform", "Version"}));
    const auto stock7 = global().getDataAs<datacenter::CZhongtaiErrorCodeInfo>(
        typeId<datacenter::CZhongtaiErrorCodeInfo>(), tradehelper::MakeErrorCodeKey(2, "7"));
    ASSERT_TRUE(stock7);
    // This record has no tc text: an unset string field reads as empty, and the cn text is not put
    // in its place.
    EXPECT_EQ(stock7->tc_error_desc(), "");
    EXPECT_EQ(stock7->cn_error_desc(), "停牌");
}

// One series per row: the replies (the last one repeats), the attempts it makes, the brokers in
// the store after it, and a log text.
struct SeriesRow
{
    const char* name;
    json replies;
    std::size_t attempts;
    // Brokers in the store, not entries in the reply: the Brokers row logs a count of 3 and stores
    // 2, because two entries share a code.
    std::size_t brokers;
    const char* log;
};

void PrintTo(const SeriesRow& row, std::ostream* out)
{
    *out << row.name;
}

class BrokerSeries : public ReferenceRequestsTest, public ::testing::WithParamInterface<SeriesRow>
{
};

// A script of one step, which is repeated for each attempt. The inner braces make the key and
// value pair, the next the object, the outer the array's list.
json fixtureReply(const char* name)
{
    return json::array({{{"body", fixtureText(name)}}});
}

TEST_P(BrokerSeries, MakesAtMostThreeAttempts)
{
    const SeriesRow& row = GetParam();
    auto user = login();
    m_peer.script("GET", kBrokerPath, row.replies);
    CLogWindow log;
    ASSERT_TRUE(runSeries(row.attempts));
    EXPECT_EQ(requestsTo(kBrokerPath), row.attempts);
    EXPECT_EQ(user->getDataList(typeId<datacenter::BrokerInfo>()).size(), row.brokers);
    EXPECT_TRUE(log.waitFor(row.log)) << row.log;
    // Each attempt logs what is left after it: one attempt gives 2 alone, three give 2, 1 and 0.
    for (int left = 2; left > 2 - static_cast<int>(row.attempts); --left) {
        EXPECT_TRUE(log.waitFor("QueryBrokerList start, left time=" + std::to_string(left))) << left;
    }

    const auto requests = m_peer.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(headerNames(requests[0]), (Names{"Host", "Connection", "Accept-Language", "Authorization", "Content-Type",
                                               "Device-Id", "Platform", "Request-Origion", "Version", "accept"}));
    EXPECT_EQ(requests[0].header("Accept-Language"), "en-US");
}

// In these rows a series ends early only when brokers were read without an exception.
// WithoutTcSimpileName stores 1 broker, yet its exception keeps the series going for 3 attempts,
// and EmptyAdd repeats because it brings none. SecondAttemptBrings fails on 500 and is satisfied
// by the second reply, so it makes 2 attempts and no third.
INSTANTIATE_TEST_SUITE_P(
    Replies, BrokerSeries,
    ::testing::Values(
        // A number in "add" is skipped; a later broker of the same code replaces the earlier one.
        SeriesRow{"Brokers", fixtureReply("brokers.json"), 1, 2, " broker info count:3"},
        SeriesRow{"WithoutTcSimpileName", fixtureReply("brokers_no_tc_simple_name.json"), 3, 1,
                  " broker exception:[json.exception.out_of_range.403] key 'tcSimpileName' not found"},
        SeriesRow{"Code500", fixtureReply("brokers_code_500.json"), 3, 0, " broker: logic err:500"},
        SeriesRow{"EmptyAdd", fixtureReply("brokers_empty_add.json"), 3, 0, " broker info count:0"},
        SeriesRow{"DataText", fixtureReply("brokers_data_text.json"), 3, 0, " broker exception:\"data\" is string"},
        SeriesRow{"Status503", json::array({{{"status", 503}, {"reason", "Busy"}, {"body", "busy"}}}), 3, 0,
                  " broker: Api callback err m_errCode:503"},
        SeriesRow{"NotJson", json::array({{{"body", "<html>"}}}), 3, 0, " broker: rsp invalid json"},
        // A hostile body: JSON nested 100,000 deep, read and dropped without recursion.
        SeriesRow{"DeepNesting", json::array({{{"body", std::string(100000, '[') + std::string(100000, ']')}}}), 3, 0,
                  " broker exception:[json.exception.type_error.304] cannot use at() with array"},
        SeriesRow{"SecondAttemptBrings",
                  json::array({{{"status", 500}, {"body", "x"}}, {{"body", fixtureText("brokers.json")}}}), 2, 2,
                  " broker info count:3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferenceRequestsTest, ASeriesStartsAgainWhenQueuedAgain)
{
    login();
    m_peer.script("GET", kBrokerPath, fixtureReply("brokers_code_500.json"));
    ASSERT_TRUE(runSeries(3));
    // The second run needs the full three attempts again: a count left used up by the first would
    // send none and the wait would time out.
    ASSERT_TRUE(runSeries(3));
    EXPECT_EQ(requestsTo(kBrokerPath), 6u);
}

TEST_F(ReferenceRequestsTest, FiveHundredBrokersEndTheSeriesAtOnce)
{
    auto user = login();
    json add = json::array();
    for (int i = 0; i < 500; ++i) {
        // Codes run from 1000 to 1499, all different, so no entry replaces another and the store
        // must hold exactly 500.
        const std::string code = std::to_string(1000 + i);
        add.push_back({{"brokerCode", code}, {"cnSimpleName", "简" + code}, {"tcSimpileName", "繁" + code},
                       {"enSimpleName", "En" + code}, {"cnFullName", "简全" + code}, {"tcFullName", "繁全" + code},
                       {"enFullName", "En full " + code}});
    }
    m_peer.script("GET", kBrokerPath, json::array({{{"body", {{"code", 200}, {"data", {{"add", add}}}}}}}));
    CLogWindow log;
    ASSERT_TRUE(runSeries(1));
    EXPECT_TRUE(log.waitFor(" broker info count:500"));
    EXPECT_EQ(requestsTo(kBrokerPath), 1u);
    const auto brokers = user->getDataList(typeId<datacenter::BrokerInfo>());
    ASSERT_EQ(brokers.size(), 500u);
    // Looks up the last entry by its broker code, 1000 + 499. tcSimpileName, in that spelling, is
    // the key that fills broker_name_tc.
    const auto last = std::dynamic_pointer_cast<datacenter::BrokerInfo>(user->getData(typeId<datacenter::BrokerInfo>(), "1499"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->broker_name_tc(), "繁1499");
    EXPECT_EQ(last->broker_name_en_full(), "En full 1499");
}

TEST_F(ReferenceRequestsTest, NewsAsksForTheInstrumentsCode)
{
    login();
    m_peer.script("GET", "/info/news/optional/stock", fixtureReply("news_empty_content.json"));
    CStoreLog stored(global(), typeId<datacenter::CCollectionNews>());
    EXPECT_EQ(m_client->QueryOptionalNewsAsync(instrument(norva::common::SEHK, norva::common::STOCKS, "00700")), 0);
    // Filed under "" for every reader and under the instrument's key for its own page's list.
    ASSERT_TRUE(norva::test::WaitUntil([&] { return stored.records().size() == 2; }));
    // rfind with position 0 tests only the start of the text. A leading space means the empty key,
    // so the record for every reader comes first and the one under SEHK_00700 second.
    EXPECT_EQ(stored.records()[0].rfind(" ", 0), 0u) << stored.records()[0];
    EXPECT_EQ(stored.records()[1].rfind("SEHK_00700 ", 0), 0u) << stored.records()[1];
    // An instrument with no fields set and a null pointer are both accepted. Each call stores one
    // record, having no instrument key to file a second one under, so the total goes from 2 to 4.
    EXPECT_EQ(m_client->QueryOptionalNews(std::make_shared<norva::common::InstrumentInfo>()), 0);
    EXPECT_EQ(m_client->QueryOptionalNews(nullptr), 0);
    EXPECT_EQ(stored.records().size(), 4u);

    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/info/news/optional/stock");
    EXPECT_EQ(headerNames(requests[0]), (Names{"Host", "Connection", "Authorization", "Content-Type", "Device-Id",
                                               "Platform", "Request-Origion", "Version", "accept", "codes"}));
    // The header carries the bare code, while the store key has the exchange in front. The two
    // requests without an instrument still send the header, with an empty value.
    EXPECT_EQ(requests[0].header("codes"), "00700");
    EXPECT_EQ(requests[1].header("codes"), "");
    EXPECT_EQ(requests[2].header("codes"), "");
}

// A code from the quote service is a header value: one with a line break or NUL is never sent.
TEST_F(ReferenceRequestsTest, NewsCodeWithALineBreakIsRefused)
{
    login();
    // The explicit length keeps the NUL in the third string; built from the pointer alone it would
    // end before it.
    for (const std::string& code : {std::string("00700\r\nX-Evil: 1"), std::string("00700\n"), std::string("00\0700", 5)}) {
        // The refusal happens in the call itself, so -1 is both the result and the last error's
        // code, and no reply has to be waited for.
        EXPECT_EQ(m_client->QueryOptionalNews(instrument(norva::common::SEHK, norva::common::STOCKS, code)), -1);
        std::string text;
        EXPECT_EQ(m_client->GetLastErrMsg(text), -1);
    }
    EXPECT_TRUE(m_peer.requests().empty());
}

TEST_F(ReferenceRequestsTest, SummaryComesFromTheOperationAddress)
{
    login();
    m_peer.script("GET", "/operation/ipo/stock/center", fixtureReply("ipo_summary.json"));
    EXPECT_EQ(m_client->QueryIpoCenter(), 0);
    const auto summary = global().getDataAs<datacenter::CNewStocksSummaryInfo>(
        typeId<datacenter::CNewStocksSummaryInfo>(), "unknow");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->dark_size(), 2);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/operation/ipo/stock/center");
    EXPECT_EQ(headerNames(requests[0]),
              (Names{"Host", "Connection", "Authorization", "Content-Type", "Device-Id", "Platform", "Version"}));

    m_peer.script("GET", "/operation/ipo/stock/center", json::array({{{"status", 502}, {"body", "gateway"}}}));
    EXPECT_EQ(m_client->QueryNewStocksSummaryInfo(), 502);
    EXPECT_EQ(global().getData(typeId<datacenter::CNewStocksSummaryInfo>(), "unknow"), summary);
}

// The three worker jobs and a GUI-thread request at once, every reply 200 ms late: each stores its
// own records, and the GUI thread's call sees its own failure.
TEST_F(ReferenceRequestsTest, WorkerJobsAndAGuiRequestKeepTheirOwnReplies)
{
    auto user = login();
    const auto late = [](json step) {
        step["delay"] = 200;
        return json::array({std::move(step)});
    };
    m_peer.script("GET", "/info/trans/errorCode/list", late({{"body", fixtureText("error_codes.json")}}));
    m_peer.script("GET", kBrokerPath, late({{"body", fixtureText("brokers.json")}}));
    m_peer.script("GET", "/info/news/optional/stock", late({{"body", fixtureText("news.json")}}));
    m_peer.script("GET", "/account/norva/optional/query",
                  late({{"status", 401}, {"reason", "Token Gone"}, {"body", {{"code", 401}}}}));
    CStoreLog codes(global(), typeId<datacenter::CZhongtaiErrorCodeInfo>());
    CStoreLog news(global(), typeId<datacenter::CCollectionNews>());
    CStoreLog coupons(global(), typeId<datacenter::CCouponInfo>());

    m_client->QueryErrorCodeListAsync();
    m_client->QueryBrokerListAsync();
    m_client->QueryOptionalNewsAsync(instrument(norva::common::SEHK, norva::common::STOCKS, "00700"));
    // Blocks this thread while the jobs are under way. Its 401 and the reason text must survive
    // their replies: an error state shared with the workers could be overwritten before
    // GetLastErrMsg reads it.
    EXPECT_EQ(m_client->QueryCustomCode("ALL"), 401);
    std::string text;
    EXPECT_EQ(m_client->GetLastErrMsg(text), 401);
    EXPECT_EQ(text, "Token Gone");

    // News counts 2 because one reply is filed under two keys. seriesAtRest is needed as well,
    // since the brokers can be stored before the attempt itself has ended, and the request count
    // below is final only then.
    ASSERT_TRUE(norva::test::WaitUntil([&] {
        return codes.records().size() == 6 && news.records().size() == 2 &&
               user->getDataList(typeId<datacenter::BrokerInfo>()).size() == 2 && seriesAtRest();
    }));
    EXPECT_EQ(requestsTo(kBrokerPath), 1u);
    // No coupon query is made here, so a coupon would mean a reply handled by the wrong road. The
    // 401 likewise leaves no custom code.
    EXPECT_TRUE(coupons.records().empty());
    EXPECT_TRUE(tradehelper::GetCustomCodeList(user, typeId<datacenter::CCustomCode>()).empty());
    const auto page = std::dynamic_pointer_cast<datacenter::CCollectionNews>(
        global().getData(typeId<datacenter::CCollectionNews>(), std::string()));
    ASSERT_TRUE(page);
    // news.json's third entry is a text: skipped as damaged.
    EXPECT_EQ(page->content_size(), 2);
}

// What a news query returns: 0 only when the page was stored; a failed or unreadable answer
// keeps the page stored before under the instrument's key, and the next good answer replaces it.
TEST_F(ReferenceRequestsTest, ANewsQueryThatStoresNothingFails)
{
    login();
    const auto tencent = instrument(norva::common::SEHK, norva::common::STOCKS, "00700");
    const int type = typeId<datacenter::CCollectionNews>();
    m_peer.script("GET", "/info/news/optional/stock", json::array({{{"body", fixtureText("news.json")}}}));
    ASSERT_EQ(m_client->QueryOptionalNews(tencent), 0);
    // Holding this pointer keeps the first page alive, so a later page can't get the same address
    // and the pointer comparisons below tell old from new.
    const auto first = global().getData(type, "SEHK_00700");
    ASSERT_TRUE(first);
    struct Row
    {
        const char* name;
        json reply;
    };
    // The rows fail at different stages: the HTTP status, JSON cut short, a refusal code inside a
    // readable body, and data of the wrong type. The test asks for a nonzero result and fixes no
    // value.
    const Row rows[] = {
        {"http500", {{"status", 500}, {"body", "busy"}}},
        {"brokenBody", {{"body", "{\"code\": 200, \"data\": {"}}},
        {"refusedInBody", {{"body", {{"code", 500}, {"msg", "busy"}}}}},
        {"dataNotAnObject", {{"body", {{"code", 200}, {"data", "none"}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_peer.script("GET", "/info/news/optional/stock", json::array({row.reply}));
        EXPECT_NE(m_client->QueryOptionalNews(tencent), 0);
        EXPECT_EQ(global().getData(type, "SEHK_00700"), first);
    }
    m_peer.script("GET", "/info/news/optional/stock", json::array({{{"body", fixtureText("news.json")}}}));
    EXPECT_EQ(m_client->QueryOptionalNews(tencent), 0);
    // The fixture is the same as for the first page, so the new address is what shows that the
    // page was stored again.
    EXPECT_NE(global().getData(type, "SEHK_00700"), first);
}

// The program's close while a broker list of the bound's length is being stored: Close returns
// once the worker has ended, so nothing is stored after it, and a job asked for later sends nothing.
TEST_F(ReferenceRequestsTest, TheCloseEndsTheStoringOfALongListBeforeItReturns)
{
    auto user = login();
    json entries = json::array();
    for (int i = 0; i < 10000; ++i) {
        const std::string code = std::to_string(10000 + i);
        entries.push_back({{"brokerCode", code}, {"cnSimpleName", "B" + code}, {"tcSimpileName", "B" + code},
                           {"enSimpleName", "B" + code}, {"cnFullName", "Broker " + code},
                           {"tcFullName", "Broker " + code}, {"enFullName", "Broker " + code}});
    }
    m_peer.script("GET", kBrokerPath, json::array({{{"body", {{"code", 200}, {"data", {{"add", entries}}}}}}}));
    const auto stored = [&user] { return user->getDataList(typeId<datacenter::BrokerInfo>()).size(); };
    m_client->QueryBrokerListAsync();
    // Waits for the first broker only, so that Close is called while the list is likely still
    // being stored. How many are stored by then is open, anything from 1 to 10000, and the checks
    // do not depend on it.
    ASSERT_TRUE(norva::test::WaitUntil([&] { return stored() > 0; }, std::chrono::seconds(30)));
    m_client->Close();
    // The attempt has ended, not only its storing.
    EXPECT_TRUE(seriesAtRest());
    const std::size_t atClose = stored();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(stored(), atClose);
    EXPECT_GT(atClose, 0u);
    m_client->QueryErrorCodeListAsync();
    // Absence can't be waited for, so the test gives a wrongly accepted job 300 ms to send its
    // request.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo("/info/trans/errorCode/list"), 0u);
}

}  // namespace
