/*
 * Checks the start, clamping and stop rules of the thread pool and the network engine, and the
 * life of the task runner CAsyTask. The table-driven suites feed configured counts in and compare
 * the resulting number of workers or loops. The runner's tests follow a task from post through
 * start to stop or destruction, with promises and atomics telling the test thread how far a worker
 * has come. Results of work on other threads are polled with WaitUntil, so a slow machine delays a
 * test before it fails it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <pthread.h>
#include <stdexcept>
#include <thread>

#include "network/engine/asy_task.h"
#include "network/engine/net_engine.h"
#include "network/engine/thread_pool.h"
#include "peers/wait_until.h"

using norva::pylon::utils::CAsyTask;
using norva::pylon::utils::CNetEngine;
using norva::utility::CThreadPool;

// One case: the count given to the pool and the number of workers expected once it has started.
struct PoolSizeRow
{
    const char* name;
    int configured;
    size_t expected;
};

class ThreadPoolSize : public ::testing::TestWithParam<PoolSizeRow>
{
};

// The second Start also reports 0 but must add no workers, so the count is compared again after
// it.
TEST_P(ThreadPoolSize, StartsTheConfiguredWorkers)
{
    CThreadPool pool(GetParam().configured);
    EXPECT_EQ(pool.Start(), 0);
    EXPECT_EQ(pool.workerCount(), GetParam().expected);
    EXPECT_EQ(pool.Start(), 0);
    EXPECT_EQ(pool.workerCount(), GetParam().expected);
}

// A count the pool does not accept falls back to this value and not to the nearest bound: with 8
// hardware threads, 40 and -1 both give 16 workers, while 32 is taken as it is.
const size_t kTwiceHardware = 2 * std::thread::hardware_concurrency();
INSTANTIATE_TEST_SUITE_P(Rows, ThreadPoolSize,
                         ::testing::Values(PoolSizeRow{"one", 1, 1}, PoolSizeRow{"max", 32, 32},
                                           PoolSizeRow{"above", 40, kTwiceHardware},
                                           PoolSizeRow{"negative", -1, kTwiceHardware}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadPool, SubmittedTasksAllRun)
{
    CThreadPool pool(4);
    pool.Start();
    std::atomic<int> count{0};
    for (int i = 0; i < 500; ++i) {
        pool.Submit([&count] { ++count; });
    }
    // Waits for all 500 before Stop, so the test depends on no promise about tasks still queued
    // when the pool stops.
    EXPECT_TRUE(norva::test::WaitUntil([&] { return count == 500; }));
    pool.Stop();
}

// The first argument counts loops, the second workers; zero becomes one for both. Comparing the
// pointers after Start(3, 5) shows that the running objects were kept, not replaced by equal ones.
TEST(NetEngine, ZeroCountsMeanOneAndASecondStartCreatesNothing)
{
    CNetEngine engine;
    engine.Start(0, 0);
    ASSERT_NE(engine.GetEvLoop(), nullptr);
    EXPECT_EQ(engine.GetEvLoop()->loopCount(), 1u);
    EXPECT_EQ(engine.GetThreadPool()->workerCount(), 1u);
    auto* loop = engine.GetEvLoop();
    auto* pool = engine.GetThreadPool();
    engine.Start(3, 5);
    EXPECT_EQ(engine.GetEvLoop(), loop);
    EXPECT_EQ(engine.GetThreadPool(), pool);
    pool->Stop();
}

// One case of eventLoopCount: a configured number and the number of loops it is turned into.
struct LoopCountRow
{
    const char* name;
    int configured;
    unsigned expected;
};

class EventLoopCount : public ::testing::TestWithParam<LoopCountRow>
{
};

TEST_P(EventLoopCount, StaysWithinOneToTwiceTheHardware)
{
    EXPECT_EQ(norva::pylon::utils::eventLoopCount(GetParam().configured), GetParam().expected);
}

const unsigned kMostLoops = static_cast<unsigned>(kTwiceHardware);
// Unlike the pool's fallback, this clamps to the nearer bound: 0 and -3 become 1, the upper bound
// itself stays, and larger values become twice the hardware. The largest int guards against
// overflow on the way.
INSTANTIATE_TEST_SUITE_P(Rows, EventLoopCount,
                         ::testing::Values(LoopCountRow{"zero", 0, 1}, LoopCountRow{"one", 1, 1},
                                           LoopCountRow{"atMost", static_cast<int>(kMostLoops), kMostLoops},
                                           LoopCountRow{"above", 200, kMostLoops},
                                           LoopCountRow{"huge", 2147483647, kMostLoops},
                                           LoopCountRow{"negative", -3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same clamp seen through the engine: it must be applied before the loops are made, not merely
// be available as a function.
TEST(NetEngine, StartsTheClampedNumberOfLoops)
{
    CNetEngine engine;
    engine.Start(200, 1);
    ASSERT_NE(engine.GetEvLoop(), nullptr);
    EXPECT_EQ(engine.GetEvLoop()->loopCount(), kMostLoops);
    engine.GetThreadPool()->Stop();
}

TEST(AsyTask, TasksPostedBeforeStartRunOnceStarted)
{
    CAsyTask task;
    std::atomic<int> count{0};
    for (int i = 0; i < 20; ++i) {
        task.post([&count] { ++count; });
    }
    // Posting alone runs nothing; the tasks are kept until start.
    EXPECT_EQ(count, 0);
    task.start();
    EXPECT_TRUE(norva::test::WaitUntil([&] { return count == 20; }));
}

TEST(AsyTask, DestroyingWaitsForTheRunningTask)
{
    std::atomic<bool> finished{false};
    std::promise<void> started;
    {
        CAsyTask task;
        task.start();
        task.post([&] {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            finished = true;
        });
        // Without this wait the destructor could come while the task is still queued, and the test
        // would not be about a running task.
        started.get_future().wait();
    }
    EXPECT_TRUE(finished);
}

// Stopping waits for the running task and drops the queued ones, also those the running one posts.
TEST(AsyTask, StopDropsQueuedTasks)
{
    CAsyTask task;
    task.start();
    std::promise<void> started;
    std::atomic<int> queuedRan{0};
    std::atomic<bool> finished{false};
    // One blocking task for each possible worker, so that the 20 tasks posted below find no idle
    // worker and are still queued when stop comes.
    for (size_t i = 0; i < CAsyTask::kWorkers; ++i) {
        task.post([&, i] {
            // Only one task may signal: a second set_value on the same promise throws.
            if (i == 0) {
                started.set_value();
            }
            // Long enough for stop to be called meanwhile, so the post after it reaches a runner
            // that is already stopping.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            task.post([&queuedRan] { ++queuedRan; });
            finished = true;
        });
    }
    started.get_future().wait();
    for (int i = 0; i < 20; ++i) {
        task.post([&queuedRan] { ++queuedRan; });
    }
    task.stop();
    EXPECT_TRUE(finished);
    EXPECT_EQ(queuedRan, 0);
    task.stop();  // twice is harmless
}

// No task ever runs here, so destruction must not wait for one. A failure would show as a hang,
// not as a failed check.
TEST(AsyTask, DestroyingAnIdleRunnerReturns)
{
    auto task = std::make_unique<CAsyTask>();
    task->start();
    task.reset();
    SUCCEED();
}

TEST(AsyTask, PostFromInsideATaskRuns)
{
    CAsyTask task;
    task.start();
    std::atomic<bool> inner{false};
    // The outer task posts from a worker thread; a runner that held its queue lock while running a
    // task would deadlock here.
    task.post([&] { task.post([&] { inner = true; }); });
    EXPECT_TRUE(norva::test::WaitUntil([&] { return inner.load(); }));
}

// A task that throws is logged and the runner goes on with the next one.
TEST(AsyTask, AThrowingTaskDoesNotEndTheRunner)
{
    CAsyTask task;
    task.start();
    std::atomic<int> after{0};
    task.post([] { throw std::runtime_error("broken task"); });
    // Not derived from std::exception, so a handler for that type alone would let it escape and
    // end the process.
    task.post([] { throw 42; });
    for (int i = 0; i < 16; ++i) {
        task.post([&after] { ++after; });
    }
    EXPECT_TRUE(norva::test::WaitUntil([&] { return after == 16; }));
}

// Workers exist only while there is work: none before, one per concurrent task up to the limit,
// none again once they have been idle for the runner's idle time; each carries the runner's name.
TEST(AsyTask, WorkersStartWithWorkAndEndWhenIdle)
{
    // The second argument is the idle time in milliseconds, kept short so the test sees workers
    // end. The name has 12 characters and fits the 15 that Linux allows a thread.
    CAsyTask task("storage task", 100);
    task.start();
    EXPECT_EQ(task.workerCount(), 0u);
    std::atomic<size_t> inside{0};
    std::atomic<bool> release{false};
    std::mutex namesMutex;
    std::vector<std::string> names;
    // Two more tasks than workers, so the limit shows as two tasks that have not begun.
    for (size_t i = 0; i < CAsyTask::kWorkers + 2; ++i) {
        task.post([&] {
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof(name));
            {
                std::lock_guard<std::mutex> lock(namesMutex);
                names.emplace_back(name);
            }
            ++inside;
            // Holds the worker until release, so that no worker becomes free for the two waiting
            // tasks while the counts are checked.
            while (!release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    // Every worker runs a task at once; the two left wait for one to end.
    ASSERT_TRUE(norva::test::WaitUntil([&] { return inside == CAsyTask::kWorkers; }));
    // Gives a worker beyond the limit time to show itself; the count reaching kWorkers does not
    // yet prove that it stays there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(inside.load(), CAsyTask::kWorkers);
    EXPECT_EQ(task.workerCount(), CAsyTask::kWorkers);
    release = true;
    ASSERT_TRUE(norva::test::WaitUntil([&] { return inside == CAsyTask::kWorkers + 2; }));
    EXPECT_TRUE(norva::test::WaitUntil([&] { return task.workerCount() == 0; }));
    // Read without the mutex: a task adds its name before it raises inside, and all of them have
    // been counted by now.
    for (const auto& name : names) {
        EXPECT_EQ(name, "storage task");
    }
    // A task after the workers ended starts a new one.
    std::atomic<bool> ran{false};
    task.post([&] { ran = true; });
    EXPECT_TRUE(norva::test::WaitUntil([&] { return ran.load(); }));
}
