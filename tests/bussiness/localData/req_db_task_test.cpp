// The database read task: the request it builds, what it hands the callback, newest first for a
// count window, and a fresh result on every run.

#include "bussiness/localData/req_db_task.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/localData/task_queue_core.h"
#include "support/sqlite_shell.h"
#include "tests/bussiness/localData/cache_fakes.h"
#include "tests/bussiness/localData/cache_test_support.h"

namespace {

using namespace cache_test;
using local::CReqDbTask;

// Records the request and answers with its canned bars.
class CRecordingSqliteCli : public CThrowingSqliteCli
{
public:
    CRecordingSqliteCli() : CThrowingSqliteCli(true) {}
    std::shared_ptr<norva::quote::QueryKLineMsgRsp> ReqKline(std::shared_ptr<norva::quote::QueryKLineMsgReq> request) override
    {
        m_request = request;
        return m_reply;
    }
    // Null until ReqKline runs, so the test can tell a task that never asked from one that asked
    // wrongly.
    std::shared_ptr<norva::quote::QueryKLineMsgReq> m_request;
    std::shared_ptr<norva::quote::QueryKLineMsgRsp> m_reply = std::make_shared<norva::quote::QueryKLineMsgRsp>();
};

class ReqDbTaskTest : public CacheWorldTest
{
protected:
    // Daily bars of one Hong Kong stock; only the window differs. The cache client is not set
    // here: the first test, which runs its task without a queue, sets m_sqliteCli itself.
    std::shared_ptr<CReqDbTask> task(int queryType, std::uint64_t start, int count, std::uint64_t end = 0)
    {
        auto task = std::make_shared<CReqDbTask>();
        task->m_instrument = instrumentOf(norva::common::SEHK, "00388", norva::common::STOCKS);
        task->m_period = norva::quote::DAY;
        task->m_queryType = queryType;
        task->m_startTime = start;
        task->m_endTime = end;
        task->m_count = count;
        return task;
    }

    std::vector<std::uint64_t> m_delivered;
    int m_calls = 0;
    // Keeps the keys of the latest delivery and counts deliveries, so an empty list still shows up
    // in m_calls. It captures the fixture, so it must not run after the test has ended.
    local::DbCallback m_callback = [this](const local::KlineList& bars) {
        ++m_calls;
        m_delivered.clear();
        for (const auto& bar : bars) {
            m_delivered.push_back(bar->klinekey());
        }
    };
};

TEST_F(ReqDbTaskTest, TheRequestCarriesTheWindowAndTheUsersRight)
{
    struct Case
    {
        const char* name;
        int queryType;
        bool real;
        const char* text;
    };
    // Both rows pass the same start, end and count. The expected texts show which of them a query
    // type uses: the count window drops the end, the range drops the count and the direction.
    const Case cases[] = {
        {"count window, delayed", norva::quote::BY_VOL, false,
         "exchange: SEHK code: \"00388\" peroid_type: DAY type: BY_VOL direct: WITH_FRONT start: 20240613093000 vol: 300"},
        {"date-time range, real", norva::quote::BY_DATE_TIME, true,
         "exchange: SEHK code: \"00388\" peroid_type: DAY type: BY_DATE_TIME start: 20240613093000 end: 20240614000000 "
         "sub_quote_type: REAL_QUOTE_MSG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // m_calls belongs to this fixture, so the inherited SetUp does not clear it; without this
        // line the second row would count 2.
        m_calls = 0;
        if (c.real) {
            grantHkReal();
        }
        auto cache = std::make_shared<CRecordingSqliteCli>();
        auto read = task(c.queryType, 20240613093000, 300, 20240614000000);
        read->m_sqliteCli = cache;
        read->doTask(m_callback);
        EXPECT_TRUE(read->isFinished());
        ASSERT_TRUE(cache->m_request);
        EXPECT_EQ(cache->m_request->ShortDebugString(), c.text);
        EXPECT_EQ(m_calls, 1);
    }
}

TEST_F(ReqDbTaskTest, CachedBarsComeNewestFirstAndEachRunStartsEmpty)
{
    // The queue opens the process's cache file with this client.
    auto cache = std::make_shared<db::CSqliteCli>();
    // Must be in place before the queue is built: PersistKline below already needs an open file,
    // and that is before sigStart.
    m_services->m_sqlite = cache;
    local::CTaskQueueCore queue;
    // The table comes from one persisted bar; the sqlite3 shell adds the rest.
    cache->PersistKline(norva::test::klineResponse(norva::common::SEHK, "00388", norva::quote::DAY,
                                                   {barAt(20240610000000, 10)}));
    ASSERT_EQ(norva::test::sqliteShell(cacheFolder() + "KLineDb",
                                       "INSERT OR REPLACE INTO K_DAY_SEHK(code, exchange, close, peroid_type, KLineKey) VALUES "
                                       "('00388', 15, 11, 18, 20240611000000), ('00388', 15, 12, 18, 20240612000000), "
                                       "('00388', 15, 13, 18, 20240613000000), ('00005', 15, 5, 18, 20240612000000);"),
              "");

    queue.m_dbCallback = m_callback;
    emit queue.sigStart();
    // Of the cached days 10 to 13 June, the 13th lies after the start and the 10th falls outside
    // the count of 2, which leaves the 12th and the 11th. The 00005 bar of the 12th must not
    // appear either.
    auto read = task(norva::quote::BY_VOL, 20240612000000, 2);
    queue.AddTask(read, 1);
    ASSERT_TRUE(read->waitFinishedFor(10000));
    EXPECT_EQ(m_delivered, (std::vector<std::uint64_t>{20240612000000, 20240611000000}));

    // Never cached: an empty delivery.
    auto none = task(norva::quote::BY_VOL, 20240612000000, 2);
    none->m_period = norva::quote::MINUTE;
    queue.AddTask(none, 1);
    ASSERT_TRUE(none->waitFinishedFor(10000));
    EXPECT_EQ(m_calls, 2);
    EXPECT_TRUE(m_delivered.empty());

    // A second run of one task sees only its own bars.
    read->m_count = 1;
    read->m_startTime = 20240613000000;
    // Runs directly on this thread. The queue run left two bars in m_klines; if they were kept,
    // the size below would be 3 instead of 1.
    read->doTask(m_callback);
    EXPECT_EQ(m_delivered, std::vector<std::uint64_t>{20240613000000});
    EXPECT_EQ(read->m_klines.size(), 1u);
}

}  // namespace
