// The task queue: database tasks newest first ahead of server tasks, and every waiter released.

#include <QDir>
#include <QFile>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "bussiness/localData/req_db_task.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/localData/task_queue_core.h"
#include "common/net/log_capture.h"
#include "peers/wait_until.h"
#include "support/sqlite_shell.h"
#include "tests/bussiness/localData/cache_test_support.h"
#include "tests/bussiness/localData/cache_fakes.h"

namespace {

using namespace cache_test;
using local::CTaskBase;
using local::CTaskQueueCore;

// The run log is written on the queue thread and read on the test's.
std::mutex g_logMutex;

// Appends under g_logMutex, the lock that runs and joined also take, so a test may poll the log
// while the queue thread is still adding to it.
void logRun(std::vector<std::string>& log, const std::string& name)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    log.push_back(name);
}

// Polled through WaitUntil to learn that a task has started. A task that never finishes has no
// other sign of this, since waitFinishedFor would only time out on it.
size_t runs(const std::vector<std::string>& log)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    return log.size();
}

// Writes its name into a shared run log: database work as doTask, server work as runWithServer.
class CRecordingTask : public CTaskBase
{
public:
    // With finishes set to false, runWithServer logs and returns without calling finish(), so the
    // task stays open until someone else finishes it. doTask ignores the flag.
    CRecordingTask(std::string name, std::shared_ptr<std::vector<std::string>> log, bool finishes = true)
        : m_name(std::move(name)), m_log(std::move(log)), m_bFinishes(finishes)
    {
    }
    void doTask(local::DbCallback&) override
    {
        logRun(*m_log, m_name);
        finish();
    }
    void runWithServer() override
    {
        logRun(*m_log, m_name);
        if (m_bFinishes) {
            finish();
        }
    }

private:
    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_log;
    bool m_bFinishes;
};

// Voluntary and involuntary context switches of one thread of this process: how often it woke.
long wakeUps(long tid)
{
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    long total = 0;
    for (std::string line; std::getline(status, line);) {
        // The text matches both the voluntary and the nonvoluntary line, so the two counters are
        // summed. stol skips the blank after the colon. If the thread is gone the file does not
        // open, the loop never runs and the result is 0.
        if (line.find("ctxt_switches:") != std::string::npos) {
            total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

// Notes the time and thread of its start.
class CTimedTask : public CTaskBase
{
public:
    void runWithServer() override
    {
        // Time and thread id are stored before finish(), because m_started is a plain field that
        // the tests read only once waitFinishedFor has returned true.
        m_started = std::chrono::steady_clock::now();
        // The kernel's thread id, since that is what the directories under /proc/self/task are
        // named by; std::thread::id would not do for wakeUps.
        m_tid = static_cast<long>(::syscall(SYS_gettid));
        finish();
    }
    std::chrono::steady_clock::time_point m_started;
    std::atomic<long> m_tid{0};
};

std::string joined(const std::vector<std::string>& names)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    std::string out;
    for (const auto& name : names) {
        // The separator is empty before the first name only: the names D1 and S1 give "D1 S1",
        // which compares directly with the ran column of the case table.
        out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

class TaskQueueTest : public CacheWorldTest
{
protected:
    void SetUp() override
    {
        CacheWorldTest::SetUp();
        // Set before a test body builds its queue, because the queue passes this client on to its
        // tasks. Tests that need another client replace it before building theirs.
        m_services->m_sqlite = std::make_shared<CThrowingSqliteCli>(true);
    }
};

TEST_F(TaskQueueTest, DatabaseTasksRunNewestFirstAheadOfServerTasks)
{
    struct Case
    {
        const char* added;  // D = database task, S = server task, in the order added
        const char* ran;
    };
    const Case cases[] = {
        {"S1 S2", "S1 S2"},
        {"S1 D1", "D1 S1"},
        {"D1 D2", "D2 D1"},
        {"S1 D1 S2 D2", "D2 D1 S1 S2"},
        {"D1 S1 D2 S2 D3", "D3 D2 D1 S1 S2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        auto log = std::make_shared<std::vector<std::string>>();
        std::vector<std::shared_ptr<CTaskBase>> tasks;
        {
            // The inner block destroys the queue before the log is compared, so the comparison
            // sees the final log and not one that is still growing.
            CTaskQueueCore queue;
            std::istringstream words(c.added);
            for (std::string word; words >> word;) {
                // The word is both the task's name and its kind. "S1 D1 S2 D2" is added with the
                // flags 0 1 0 1; the database tasks then run as D2 D1, followed by the server
                // tasks in the order added, S1 S2.
                tasks.push_back(std::make_shared<CRecordingTask>(word, log));
                queue.AddTask(tasks.back(), word[0] == 'D' ? 1 : 0);
            }
            // Added before the loop starts, so the order is the queue's alone.
            emit queue.sigStart();
            // Waits for every task and not just the last one added, which need not be the last to
            // run: in "D1 D2" it runs first.
            for (const auto& task : tasks) {
                ASSERT_TRUE(task->waitFinishedFor(10000));
            }
            EXPECT_EQ(tasks.front()->m_isDbTask, c.added[0] == 'D' ? 1 : 0);
            EXPECT_EQ(tasks.front()->m_sqliteCli, m_services->m_sqlite);
        }
        EXPECT_EQ(joined(*log), c.ran);
    }
}

TEST_F(TaskQueueTest, EveryWaiterIsReleasedOnEveryPath)
{
    auto log = std::make_shared<std::vector<std::string>>();
    CTaskQueueCore queue;
    std::atomic<int> callbacks{0};
    // Counts deliveries of read results. None of the reads in this test succeeds, so the count has
    // to stay 0 over both queues.
    queue.m_dbCallback = [&](const local::KlineList&) { ++callbacks; };

    // A read without instrument, one without cache client (set after AddTask), a read that
    // throws the cache's error, one that throws anything else, and a server task that never ends.
    auto noInstrument = std::make_shared<local::CReqDbTask>();
    auto noClient = std::make_shared<local::CReqDbTask>();
    noClient->m_instrument = instrumentOf(norva::common::SEHK, "00700", norva::common::STOCKS);
    auto sqliteThrows = std::make_shared<local::CReqDbTask>();
    sqliteThrows->m_instrument = noClient->m_instrument;
    auto otherThrows = std::make_shared<local::CReqDbTask>();
    otherThrows->m_instrument = noClient->m_instrument;
    auto never = std::make_shared<CRecordingTask>("never", log, false);

    queue.AddTask(noInstrument, 1);
    queue.AddTask(noClient, 1);
    // The place between AddTask and sigStart matters: before AddTask the queue would still hand
    // the task its client, and after sigStart the loop might already be running it.
    noClient->m_sqliteCli.reset();
    queue.AddTask(sqliteThrows, 1);
    // As a server task it runs behind the three database reads, so its entry in the log also shows
    // that the loop survived the read that threw.
    queue.AddTask(never, 0);

    // waitFinished has no time limit, so each call gets a thread of its own and the test bounds
    // the wait through the future.
    std::vector<std::future<void>> waiters;
    for (const auto& task : std::vector<std::shared_ptr<CTaskBase>>{noInstrument, noClient, sqliteThrows}) {
        waiters.push_back(std::async(std::launch::async, [task] { task->waitFinished(); }));
    }
    auto capture = CLogCapture::attach();
    emit queue.sigStart();
    for (auto& waiter : waiters) {
        ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    // Replaced before the second queue is built, so that queue picks up the client that throws a
    // plain exception.
    m_services->m_sqlite = std::make_shared<CThrowingSqliteCli>(false);
    {
        // The queue hands every task its own client: this one throws a plain exception.
        CTaskQueueCore other;
        other.m_dbCallback = queue.m_dbCallback;
        other.AddTask(otherThrows, 1);
        emit other.sigStart();
        ASSERT_TRUE(otherThrows->waitFinishedFor(10000));
    }
    const auto lines = capture->finish();
    EXPECT_EQ(callbacks.load(), 0);
    EXPECT_TRUE(norva::test::containsLine(lines, "database disk image is malformed"));
    EXPECT_TRUE(norva::test::containsLine(lines, "task failed: read failed"));

    // The never-ending server task stays in the running list, held by the queue.
    ASSERT_TRUE(norva::test::WaitUntil([&] { return runs(*log) == 1; }));
    EXPECT_FALSE(never->isFinished());
    // The test itself holds one reference, so a count above 1 means the queue still holds another.
    EXPECT_GT(never.use_count(), 1);
}

TEST_F(TaskQueueTest, DestroyingTheQueueReleasesQueuedAndRunningTasksAndTheirWaiters)
{
    auto log = std::make_shared<std::vector<std::string>>();
    auto never = std::make_shared<CRecordingTask>("never", log, false);
    auto queued = std::make_shared<CRecordingTask>("queued", log);
    std::weak_ptr<CTaskBase> weakNever = never;
    // The waiter captures a raw pointer so that it adds no reference, which would blur the expiry
    // check at the end. Its future is declared outside the block below, so the queue is destroyed,
    // and the waiter released, before the future is waited on.
    auto waiter = std::async(std::launch::async, [raw = never.get()] { raw->waitFinished(); });
    {
        CTaskQueueCore queue;
        queue.AddTask(never, 0);
        emit queue.sigStart();
        // The task must have started before the loop is stopped; otherwise it would be one more
        // queued task and the running case would go untested.
        ASSERT_TRUE(norva::test::WaitUntil([&] { return runs(*log) == 1; }));
        // Started once the loop has stopped: stays queued.
        queue.m_running = false;
        // Three poll intervals give the loop time to see the cleared flag. If it were still
        // turning, it would run the next task and the log would read "never queued".
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * CTaskQueueCore::kPollMs));
        queue.AddTask(queued, 0);
    }
    EXPECT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Finished here means released, not run: the log checked next holds only "never".
    EXPECT_TRUE(queued->isFinished());
    EXPECT_EQ(joined(*log), "never");
    // Drops the test's own reference. The weak pointer can expire only if the destroyed queue kept
    // none.
    never.reset();
    EXPECT_TRUE(weakNever.expired());
}

TEST_F(TaskQueueTest, TasksStartAtLeastTheSpacingApartAndAnIdleQueueSleeps)
{
    CTaskQueueCore queue;
    std::vector<std::shared_ptr<CTimedTask>> tasks;
    for (int i = 0; i < 5; ++i) {
        tasks.push_back(std::make_shared<CTimedTask>());
        queue.AddTask(tasks.back(), 0);
    }
    emit queue.sigStart();
    for (const auto& task : tasks) {
        ASSERT_TRUE(task->waitFinishedFor(10000));
    }
    // Server tasks run in the order added, so neighbours in the vector are neighbours in time.
    // Five tasks give four gaps, each of at least kPollMs.
    for (size_t i = 1; i < tasks.size(); ++i) {
        EXPECT_GE(tasks[i]->m_started - tasks[i - 1]->m_started,
                  std::chrono::milliseconds(CTaskQueueCore::kPollMs));
    }

    // Nothing queued or running: the queue thread stays asleep (a 10 ms poll woke 50 times).
    const long tid = tasks.back()->m_tid;
    // Lets the queue thread settle after the last task, so that its closing work falls before the
    // first reading and is not counted as idle wake-ups.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long before = wakeUps(tid);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LE(wakeUps(tid) - before, 2);

    // A task added to the sleeping queue starts at once.
    auto late = std::make_shared<CTimedTask>();
    // Taken before AddTask, so the measured span covers waking the queue thread. The limit of two
    // seconds leaves room for a loaded machine.
    const auto added = std::chrono::steady_clock::now();
    queue.AddTask(late, 0);
    ASSERT_TRUE(late->waitFinishedFor(10000));
    EXPECT_LT(late->m_started - added, std::chrono::seconds(2));
}

TEST_F(TaskQueueTest, AServerTaskFinishedLaterIsReleasedWithoutAnotherTask)
{
    auto log = std::make_shared<std::vector<std::string>>();
    auto slow = std::make_shared<CRecordingTask>("slow", log, false);
    CTaskQueueCore queue;
    queue.AddTask(slow, 0);
    emit queue.sigStart();
    ASSERT_TRUE(norva::test::WaitUntil([&] { return runs(*log) == 1; }));
    // Gives the queue several poll intervals in which it could drop the open task; the count above
    // 1 shows that it still holds it.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * CTaskQueueCore::kPollMs));
    EXPECT_GT(slow.use_count(), 1);
    // The reply's thread finishes it: the queue wakes to drop its reference.
    std::thread([&] { slow->finish(); }).join();
    // A count of 1 is the test's own reference. The finishing thread captured slow by reference
    // and so never added to it. The check polls because the queue lets go on its own thread, some
    // time after finish().
    EXPECT_TRUE(norva::test::WaitUntil([&] { return slow.use_count() == 1; }));
}

// No queue takes part: the task finishes on this thread before anyone waits, so waitFinished must
// look at the stored state and not wait for a signal that has already passed.
TEST_F(TaskQueueTest, WaitAfterTheTaskFinishedReturnsAtOnce)
{
    CRecordingTask task("t", std::make_shared<std::vector<std::string>>());
    task.runWithServer();
    task.waitFinished();
    EXPECT_TRUE(task.isFinished());
}

TEST_F(TaskQueueTest, TheQueueOpensTheCacheFileInItsFolderAndRunsWhenItCannot)
{
    // The folder is made with its parents when missing.
    QDir(QString::fromStdString(cacheFolder())).removeRecursively();
    m_services->m_sqlite = std::make_shared<db::CSqliteCli>();
    {
        // Building the queue is enough to create the folder and the file; sigStart is never sent
        // here.
        CTaskQueueCore queue;
    }
    const std::string file = cacheFolder() + "KLineDb";
    ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
    EXPECT_EQ(norva::test::sqliteShell(file, "SELECT * FROM T_VERSION;"), "1|1|0");

    auto failing = std::make_shared<CThrowingSqliteCli>(true);
    failing->m_bInitThrows = true;
    m_services->m_sqlite = failing;
    // Attached before the queue is built, so that a message logged during construction is caught
    // too.
    auto capture = CLogCapture::attach();
    CTaskQueueCore queue;
    auto log = std::make_shared<std::vector<std::string>>();
    auto task = std::make_shared<CRecordingTask>("after", log);
    queue.AddTask(task, 0);
    emit queue.sigStart();
    ASSERT_TRUE(task->waitFinishedFor(10000));
    const auto lines = capture->finish();
    EXPECT_EQ(norva::test::countLines(lines, "[DEBUG]"), 1);
    EXPECT_TRUE(norva::test::containsLine(lines, "CTaskQueueCore:"));
    EXPECT_TRUE(norva::test::containsLine(lines, " unable to open database file"));
}

// The twin runs every job through doTask and holds it until it is finished.
class CJob : public local::CQTaskBase
{
public:
    CJob(std::string name, std::shared_ptr<std::vector<std::string>> log, bool finishes)
        : m_name(std::move(name)), m_log(std::move(log)), m_bFinishes(finishes)
    {
    }
    // Unlike CRecordingTask::doTask this one obeys the flag, since jobs of this queue have no
    // separate server path.
    void doTask() override
    {
        logRun(*m_log, m_name);
        if (m_bFinishes) {
            finish();
        }
    }

private:
    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_log;
    bool m_bFinishes;
};

TEST_F(TaskQueueTest, TheTwinRunsJobsInOrderAndHoldsAnUnfinishedOne)
{
    auto log = std::make_shared<std::vector<std::string>>();
    auto first = std::make_shared<CJob>("first", log, true);
    auto stuck = std::make_shared<CJob>("stuck", log, false);
    auto last = std::make_shared<CJob>("last", log, true);
    local::CQTaskQueueCore queue;
    queue.AddTask(first);
    queue.AddTask(stuck);
    queue.AddTask(last);
    emit queue.sigStart();
    // The last job finishing shows that the unfinished one before it does not block the queue, and
    // that all three names are in the log.
    ASSERT_TRUE(norva::test::WaitUntil([&] { return last->isFinished(); }));
    EXPECT_EQ(joined(*log), "first stuck last");
    // Polled, because the queue drops its reference to a finished job some time after finish().
    ASSERT_TRUE(norva::test::WaitUntil([&] { return first.use_count() == 1; }));
    EXPECT_GT(stuck.use_count(), 1);
    queue.m_running = false;
}

}  // namespace
