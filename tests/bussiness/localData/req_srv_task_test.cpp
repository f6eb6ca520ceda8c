// The server task: the exact carrier, the merge into the user's K-line store, the cache write,
// the recorded range before completion, slow-reply lines and every failure path finishing.

#include <future>

#include "bussiness/localData/req_srv_task.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/localData/task_queue_core.h"
#include "common/net/log_capture.h"
#include "peers/wait_until.h"
#include "support/sqlite_shell.h"
#include "tests/bussiness/localData/cache_fakes.h"
#include "tests/bussiness/localData/cache_test_support.h"

namespace {

using namespace cache_test;
using local::CReqSrvTask;
using norva::test::containsLine;
using norva::test::countLines;

// A local date-time written as yyyyMMddhhmmss, here 13 June 2024, 09:30:00. Tasks, bar keys and
// recorded ranges use this form; only the request to the server carries epoch milliseconds.
constexpr std::uint64_t kStart = 20240613093000;

// Decodes a message with the protoc tool, so the wire bytes are checked by something other than
// the code that wrote them. The bytes travel as hex because a shell argument cannot hold a zero
// byte; xxd turns them back before protoc reads them.
std::string protoc(const std::string& bytes, const std::string& type)
{
    std::string hex;
    static const char* digits = "0123456789abcdef";
    // The bytes are taken as unsigned: a negative char would give a negative index into digits.
    // Byte 0xe5 gives digits[14] and digits[5], so "e5".
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    const std::string schemas = std::string(NORVA_SOURCE_DIR) + "/proto/quote";
    return norva::test::runShell("printf %s " + norva::test::shellQuote(hex) + " | xxd -r -p | protoc -I" +
                                 norva::test::shellQuote(schemas) + " --decode=" + type + " quote_msg_def.proto");
}

class ReqSrvTaskTest : public CacheWorldTest
{
protected:
    // Sets the cache client itself, because most tests call runWithServer directly and no queue is
    // there to do it.
    std::shared_ptr<CReqSrvTask> task(std::uint64_t start = kStart, int count = 600,
                                      int period = norva::quote::DAY)
    {
        auto task = std::make_shared<CReqSrvTask>();
        task->m_instrument = instrumentOf(norva::common::SEHK, "00700", norva::common::STOCKS);
        task->m_startTime = start;
        task->m_count = count;
        task->m_period = period;
        task->m_sqliteCli = m_cache;
        return task;
    }

    // Returns the keys in the order the user's store holds them. Nothing is sorted here, so
    // comparing with an ascending list also checks the order of the merge.
    std::vector<std::uint64_t> storedKeys(const std::string& code, int period)
    {
        std::vector<datacenter::KlinePtr> bars;
        m_services->m_user->getKlineData(datacenter::recordTypeId<norva::quote::KlineData>(), code, period, bars);
        std::vector<std::uint64_t> keys;
        for (const auto& bar : bars) {
            keys.push_back(bar->klinekey());
        }
        return keys;
    }

    // Some tests call this again for each row of a table. Services and client are then new, but
    // m_dir is made once per test, so the rows share one cache file.
    void SetUp() override
    {
        CacheWorldTest::SetUp();
        m_cache = std::make_shared<db::CSqliteCli>();
        m_cache->Init(QString::fromStdString(m_dir.folder()), "KLineDb", 1);
        m_services->m_sqlite = m_cache;
    }

    // Looks into the file with the sqlite3 shell instead of the client under test, so it sees what
    // was really written.
    std::string shell(const std::string& sql) { return norva::test::sqliteShell(m_dir.file("KLineDb"), sql); }

    norva::test::CScratchDir m_dir;
    std::shared_ptr<db::CSqliteCli> m_cache;
};

TEST_F(ReqSrvTaskTest, TheRequestIsAByVolumeQueryFromTheLocalStartInEpochMilliseconds)
{
    // 09:30 in Hong Kong is 01:30 UTC. Taken as UTC, the same digits would give 1718271000000,
    // eight hours later, so the expected value also pins the time zone.
    const std::string epoch = norva::test::runShell("TZ=Asia/Hong_Kong date -d '2024-06-13 09:30:00' +%s%3N");
    ASSERT_EQ(epoch, "1718242200000");
    struct Case
    {
        const char* name;
        bool real;
        int queryType;
        const char* subQuote;
    };
    const Case cases[] = {
        {"real rights, by volume", true, norva::quote::BY_VOL, "\nsub_quote_type: REAL_QUOTE_MSG"},
        // A date-time query still goes out by volume; its end is ignored.
        {"delayed, by date-time", false, norva::quote::BY_DATE_TIME, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the row with new services: the request is number 0 again, its carrier id is 100
        // again, and rights granted in the row before are gone.
        SetUp();
        if (c.real) {
            grantHkReal();
        }
        auto request = task();
        request->m_queryType = c.queryType;
        request->m_endTime = 20240614000000;
        request->runWithServer();
        ASSERT_EQ(m_services->sentCount(), 1u);
        const auto sent = m_services->sent(0);
        EXPECT_EQ(sent.name, "req");
        EXPECT_FALSE(request->isFinished());
        const std::string carrier = protoc(sent.carrier->SerializeAsString(), "norva.quote.QuoteMsgCarrier");
        // rfind with position 0 is a starts-with test. The data field is itself a serialized
        // message, shown here as escaped text, so it is decoded on its own below.
        EXPECT_EQ(carrier.rfind("id: 100\ntype: QUERY_KLINE_REQ\ndata: \"", 0), 0u) << carrier;
        EXPECT_EQ(protoc(sent.carrier->data(), "norva.quote.QueryKLineMsgReq"),
                  std::string("exchange: SEHK\ncode: \"00700\"\nperoid_type: DAY\ntype: BY_VOL\ndirect: WITH_FRONT\n"
                              "start: 1718242200000\nvol: 600") +
                      c.subQuote);
        // The task stays unfinished while its request is open; a failure from the server is enough
        // to end it.
        m_services->fail(0);
        EXPECT_TRUE(request->isFinished());
    }
}

TEST_F(ReqSrvTaskTest, AReplyIsMergedPersistedAndItsRangeRecordedBeforeTheWaiterWakes)
{
    auto request = task();
    request->runWithServer();
    ASSERT_EQ(m_services->sentCount(), 1u);
    // What the waiter sees the moment it wakes.
    std::vector<std::uint64_t> keysAtWake;
    std::int64_t rangeAtWake = 0;
    // Takes its snapshot as soon as waitFinished returns. If the task reported completion before
    // merging the bars or recording the range, the snapshot could miss them. The test reads these
    // variables only after the future is ready, so they need no lock.
    auto waiter = std::async(std::launch::async, [&] {
        request->waitFinished();
        keysAtWake = storedKeys("00700", norva::quote::DAY);
        rangeAtWake = m_services->m_user->getKlineFinishStart("00700", norva::quote::DAY, kStart);
    });
    // The server names another code: everything goes under the instrument's.
    auto reply = norva::test::klineResponse(norva::common::SEHK, "WRONG", norva::quote::DAY,
                                            {barAt(20240612000000, 12), barAt(20240609000000, 9),
                                             barAt(20240613000000, 13)});
    // The bars arrive as the 12th, the 9th and the 13th, so the ascending order checked below has
    // to come from the merge.
    m_services->answer(0, *reply);
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const std::vector<std::uint64_t> ascending{20240609000000, 20240612000000, 20240613000000};
    EXPECT_EQ(keysAtWake, ascending);
    // The request started at 13 June 09:30 and the oldest bar received is of the 9th, so the
    // finished range now reaches back to the 9th. With no range recorded the call would return
    // kStart itself.
    EXPECT_EQ(rangeAtWake, 20240609000000);
    EXPECT_EQ(shell("SELECT KLineKey, close FROM K_DAY_SEHK WHERE code = '00700' ORDER BY KLineKey;"),
              "20240609000000|9\n20240612000000|12\n20240613000000|13");
    EXPECT_EQ(shell("SELECT count(*) FROM K_DAY_SEHK WHERE code = 'WRONG';"), "0");

    // A bar already held is replaced; the list does not grow.
    auto again = task();
    again->runWithServer();
    // This is the second request of the test, so it is answered as number 1.
    m_services->answer(1, *norva::test::klineResponse(norva::common::SEHK, "00700", norva::quote::DAY,
                                                      {barAt(20240612000000, 99)}));
    ASSERT_TRUE(again->isFinished());
    EXPECT_EQ(storedKeys("00700", norva::quote::DAY), ascending);
    std::vector<datacenter::KlinePtr> bars;
    m_services->m_user->getKlineData(datacenter::recordTypeId<norva::quote::KlineData>(), "00700",
                                     norva::quote::DAY, bars);
    ASSERT_EQ(bars.size(), 3u);
    // Index 1 is the bar of the 12th, whose close was 12 before the second reply. The query on the
    // file below expects a single 99, so the cache too replaces the row instead of adding one.
    EXPECT_EQ(bars[1]->close(), 99);
    EXPECT_EQ(bars[1]->peroid_type(), norva::quote::DAY);
    EXPECT_EQ(shell("SELECT close FROM K_DAY_SEHK WHERE KLineKey = 20240612000000;"), "99");
}

TEST_F(ReqSrvTaskTest, SlowRepliesLogOneLineFromOneSecondOn)
{
    struct Case
    {
        const char* name;
        double afterMs;
        int kind;  // 0 reply, 1 error, 2 a reply that is no quote carrier
        const char* line;
        int count;
    };
    // The limit is inclusive: 1000 ms logs, 999 ms does not. A slow reply is described by its own
    // carrier and data, hence id 101 and code WRONG; a slow failure has no usable reply and is
    // described by the request, hence id 100 and code 00700.
    const Case cases[] = {
        {"reply at 1000 ms", 1000, 0, " SLOW REQ ID:101 TYPE:QUERY_KLINE_RSP CODE:WRONG PEROID:DAY space:1000", 1},
        {"reply at 999 ms", 999, 0, "SLOW REQ", 0},
        {"error at 1000 ms", 1000, 1, " ERR SLOW REQ ID:100 CODE:00700 PEROID:DAY space:1000", 1},
        {"error at 999 ms", 999, 1, "SLOW REQ", 0},
        {"no carrier at 1500 ms", 1500, 2, " ERR SLOW REQ ID:100 CODE:00700 PEROID:DAY space:1500", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto request = task();
        request->runWithServer();
        // The delay is set through the services, so the test does not have to sleep. It must come
        // after runWithServer, which marks the start of the measured time.
        m_services->advanceMs(c.afterMs);
        auto capture = CLogCapture::attach();
        if (c.kind == 0) {
            auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
            carrier->set_id(101);
            carrier->set_type(norva::quote::QUERY_KLINE_RSP);
            carrier->set_data(norva::test::klineResponse(norva::common::SEHK, "WRONG", norva::quote::DAY,
                                                         {barAt(20240612000000, 1)})
                                  ->SerializeAsString());
            m_services->reply(0, carrier, nullptr);
        } else if (c.kind == 1) {
            m_services->fail(0);
        } else {
            // The reply pointer is not null but holds another message type. The task has to notice
            // this and treat it as a failure, not read it as a carrier.
            m_services->reply(0, std::make_shared<norva::quote::KlineData>(), nullptr);
        }
        const auto lines = capture->finish();
        EXPECT_TRUE(request->isFinished());
        // Counts the bare words first and the full line after that, so a second slow line with
        // other contents would be noticed as well.
        EXPECT_EQ(countLines(lines, "SLOW REQ"), c.count);
        if (c.count > 0) {
            EXPECT_EQ(countLines(lines, c.line), 1);
            // A slow reply is a warning, a slow failure an error.
            EXPECT_EQ(countLines(lines, "[ERR]"), c.kind == 0 ? 0 : 1);
            EXPECT_EQ(countLines(lines, "[WARN]"), c.kind == 0 ? 1 : 0);
        }
        // A failure stores, persists and records nothing.
        if (c.kind != 0) {
            EXPECT_TRUE(storedKeys("00700", norva::quote::DAY).empty());
            // With no recorded range the store hands back the start it was asked about, so getting
            // kStart here means that nothing was claimed as fetched.
            EXPECT_EQ(m_services->m_user->getKlineFinishStart("00700", norva::quote::DAY, kStart),
                      static_cast<std::int64_t>(kStart));
        }
    }
}

// The paths share one set of services, so the numbers passed to answer and reply count the
// requests really sent: 0 for the empty reply, 1 for the uncached task, 2 for the damaged one.
// Refused and unsent requests take no number.
TEST_F(ReqSrvTaskTest, EveryOtherPathFinishesTheTask)
{
    // An empty reply records (0, start) and writes nothing.
    auto empty = task();
    empty->runWithServer();
    norva::quote::QueryKLineMsgRsp nothing;
    nothing.set_peroid_type(norva::quote::DAY);
    m_services->answer(0, nothing);
    EXPECT_TRUE(empty->isFinished());
    EXPECT_FALSE(empty->failed()) << "answered, with nothing";
    // The recorded range runs from 0 to the start, so any earlier time, here 1 January, lies
    // inside it and the answer is 0. An empty reply thus means that nothing older exists.
    EXPECT_EQ(m_services->m_user->getKlineFinishStart("00700", norva::quote::DAY, 20240101000000), 0);
    EXPECT_EQ(shell("SELECT count(*) FROM sqlite_master WHERE name = 'K_DAY_SEHK';"), "0");

    // Without instrument nothing is sent.
    auto bare = std::make_shared<CReqSrvTask>();
    bare->runWithServer();
    EXPECT_TRUE(bare->isFinished());
    // failed() is about requests that got no usable answer. A task that had nothing to ask is
    // finished but not failed, unlike the refused one below.
    EXPECT_FALSE(bare->failed()) << "never asked";
    EXPECT_EQ(m_services->sentCount(), 1u);

    // A refused request finishes at once.
    m_services->m_bRefuse = true;
    auto refused = task(kStart, 10, norva::quote::MINUTE);
    refused->runWithServer();
    EXPECT_TRUE(refused->isFinished());
    EXPECT_TRUE(refused->failed()) << "refused";
    m_services->m_bRefuse = false;

    // A start that is no date-time sends nothing and logs one ERR line.
    for (const std::uint64_t start : {std::uint64_t{20241340250000}, std::uint64_t{123}, std::uint64_t{0},
                                      std::uint64_t{202406130930000}, std::uint64_t{20240230093000}}) {
        // The values break the format in different ways: month 13 with day 40 and hour 25, too few
        // digits, zero, fifteen digits, and 30 February, which has the right length but is no real
        // date.
        SCOPED_TRACE(start);
        auto capture = CLogCapture::attach();
        auto wrong = task(start);
        wrong->runWithServer();
        const auto lines = capture->finish();
        EXPECT_TRUE(wrong->isFinished());
        EXPECT_FALSE(wrong->failed()) << "never asked";
        EXPECT_EQ(countLines(lines, "[ERR]"), 1);
        EXPECT_EQ(countLines(lines, "is no yyyyMMddhhmmss time"), 1);
    }
    // Still the one request from the empty case: neither the refused task nor the five bad starts
    // were counted as sent.
    EXPECT_EQ(m_services->sentCount(), 1u);

    // Without cache client the K-lines reach the store and the range, not the cache.
    auto uncached = task(kStart, 5, norva::quote::MINUTE);
    uncached->m_sqliteCli.reset();
    uncached->runWithServer();
    m_services->answer(1, *norva::test::klineResponse(norva::common::SEHK, "00700", norva::quote::MINUTE,
                                                      {barAt(20240613092900, 1)}));
    EXPECT_TRUE(uncached->isFinished());
    EXPECT_FALSE(uncached->failed());
    EXPECT_EQ(storedKeys("00700", norva::quote::MINUTE), std::vector<std::uint64_t>{20240613092900});
    EXPECT_EQ(shell("SELECT count(*) FROM sqlite_master WHERE name = 'K_MINUTE_SEHK';"), "0");

    // Damaged reply bytes: what parsed is used, nothing breaks.
    auto damaged = task(kStart, 5, norva::quote::MINUTE);
    damaged->runWithServer();
    auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
    carrier->set_type(norva::quote::QUERY_KLINE_RSP);
    carrier->set_data(std::string("\x2a\xff\xff\xff\xff\x0f\x01", 7));
    m_services->reply(2, carrier, nullptr);
    EXPECT_TRUE(damaged->isFinished());
    EXPECT_TRUE(damaged->failed()) << "damaged";
}

TEST_F(ReqSrvTaskTest, ADamagedOrMistypedReplyStoresAndRecordsNothing)
{
    // A valid reply from which the rows are made. The last row keeps these bytes whole and changes
    // only the carrier type, so it fails for its type alone.
    const std::string whole =
        norva::test::klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, {barAt(20240612000000, 12)})
            ->SerializeAsString();
    struct Case
    {
        const char* name;
        int type;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"cut short", norva::quote::QUERY_KLINE_RSP, whole.substr(0, whole.size() - 3)},
        {"garbage", norva::quote::QUERY_KLINE_RSP, std::string("\x2a\xff\xff\xff\xff\x0f\x01", 7)},
        {"another carrier type", norva::quote::QUERY_KLINE_REQ, whole},
    };
    // No SetUp between the rows, so i is both the row and the request number. A bar or range
    // wrongly kept by one row would also fail the rows after it.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto request = task();
        request->runWithServer();
        auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
        carrier->set_type(static_cast<norva::quote::QuoteMsgType>(c.type));
        carrier->set_data(c.data);
        m_services->reply(i, carrier, nullptr);
        EXPECT_TRUE(request->isFinished()) << c.name;
        EXPECT_TRUE(request->failed()) << c.name;
        EXPECT_TRUE(storedKeys("00700", norva::quote::DAY).empty()) << c.name;
        // No range is claimed: the chart fetches this range again.
        EXPECT_EQ(m_services->m_user->getKlineFinishStart("00700", norva::quote::DAY, kStart),
                  static_cast<std::int64_t>(kStart))
            << c.name;
    }
}

TEST_F(ReqSrvTaskTest, AReplyAfterTheQueueReleasedItsTaskStillFindsTheTask)
{
    std::weak_ptr<CReqSrvTask> weak;
    {
        local::CTaskQueueCore queue;
        auto request = task();
        // Watches the task without owning it, so that the checks below can tell whether anything
        // else still does.
        weak = request;
        queue.AddTask(request, 0);
        emit queue.sigStart();
        // Wait for the request before leaving the block: if the queue went away earlier, there
        // might be no pending reply to hold the task.
        ASSERT_TRUE(norva::test::WaitUntil([&] { return m_services->sentCount() == 1; }));
    }
    // Queue and creator are gone; the pending reply holds the task.
    ASSERT_FALSE(weak.expired());
    m_services->answer(0, *norva::test::klineResponse(norva::common::SEHK, "00700", norva::quote::DAY,
                                                      {barAt(20240613000000, 7)}));
    EXPECT_EQ(storedKeys("00700", norva::quote::DAY), std::vector<std::uint64_t>{20240613000000});
    // The queue opened its client on the process's cache file.
    EXPECT_EQ(norva::test::sqliteShell(cacheFolder() + "KLineDb",
                                       "SELECT count(*) FROM K_DAY_SEHK WHERE code = '00700' AND close = 7;"),
              "1");
    // The pending reply lived in the services, so both references to them are dropped here. The
    // task expiring afterwards shows that it does not keep itself alive through its own callback.
    m_services.reset();
    local::setCacheServices(nullptr);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
