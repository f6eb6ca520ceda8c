/*
 * Checks a runner that executes queued callables one at a time on its own thread. The tests post
 * lambdas with addTask before or after start(); the lambdas record what ran in a CCollector, and
 * the test thread waits for a count before it compares the order. Further cases cover tasks that
 * throw, which must end up in the log, and a stop in the middle of a task.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/log/norva_log.h"
#include "common/utils/qasytask.h"

namespace norva::pylon::utils {
namespace {

using namespace std::chrono_literals;

// Collects values from the runner's thread; lets the test wait for a count.
template <class T>
class CCollector
{
public:
    void add(const T& value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.push_back(value);
        m_condition.notify_all();
    }
    bool waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is tested before sleeping, so values added before the call count at once;
        // after 10 s without enough of them the result is false instead of a hang.
        return m_condition.wait_for(lock, 10s, [&] { return m_values.size() >= count; });
    }
    std::vector<T> values()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy made under the lock, so the caller can compare it while tasks still add.
        return m_values;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::vector<T> m_values;
};

// Keeps each formatted log line in memory, so a test can wait for log output as it waits for task
// results.
class CLineWriter : public logutils::norva_base_writer
{
public:
    int open() override { return 0; }
    void close() override {}
    void write(const std::shared_ptr<logutils::LogLine>& line) override
    {
        std::ostringstream text;
        line->format(text);
        m_lines.add(text.str());
    }
    CCollector<std::string> m_lines;
};

TEST(QAsyTaskTest, TasksFromTwoThreadsRunInListOrderOneAtATime)
{
    CQAsyTask runner;
    runner.start();
    constexpr int kPerThread = 20;
    CCollector<int> ran;
    std::atomic<int> active{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> offThread{0};
    std::mutex entry;
    int next = 0;
    auto post = [&] {
        for (int i = 0; i < kPerThread; ++i) {
            // Numbered in the order the tasks enter the list.
            std::lock_guard<std::mutex> lock(entry);
            // Taking the number and posting share one lock. Otherwise one thread could draw 4, the
            // other draw 5 and post first, and list order would no longer match the numbers.
            const int seq = next++;
            runner.addTask([&, seq] {
                // fetch_add returns the count before this task: 0 means it runs alone, 1 or more
                // that another has not ended.
                if (active.fetch_add(1) != 0) {
                    ++overlaps;
                }
                if (QThread::currentThread() != &runner) {
                    ++offThread;
                }
                ran.add(seq);
                active.fetch_sub(1);
            });
        }
    };
    std::thread first(post);
    std::thread second(post);
    first.join();
    second.join();

    ASSERT_TRUE(ran.waitFor(2 * kPerThread));
    std::vector<int> expected(2 * kPerThread);
    for (int i = 0; i < 2 * kPerThread; ++i) {
        expected[i] = i;
    }
    EXPECT_EQ(ran.values(), expected);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(offThread.load(), 0);
}

TEST(QAsyTaskTest, TaskPostedByATaskRunsAfterThoseAlreadyWaiting)
{
    CQAsyTask runner;
    CCollector<std::string> ran;
    // Posted before the thread runs: they wait in the list.
    runner.addTask([&] {
        ran.add("a");
        runner.addTask([&] { ran.add("posted by a"); });
    });
    runner.addTask([&] { ran.add("b"); });
    runner.addTask([&] { ran.add("c"); });
    runner.start();

    ASSERT_TRUE(ran.waitFor(4));
    // b and c were already waiting when a posted its task; running that task inline would have put
    // it second.
    EXPECT_EQ(ran.values(), (std::vector<std::string>{"a", "b", "c", "posted by a"}));
}

TEST(QAsyTaskTest, ThrowingTaskIsLoggedAtErrAndTheNextOneRuns)
{
    auto writer = std::make_shared<CLineWriter>();
    logutils::norva_logger::instance().initialize(writer, logutils::LEVEL_INFO);
    CQAsyTask runner;
    CCollector<int> ran;
    // One exception carries a text the log must show, the other is a plain int without one. Both
    // have to be caught on the runner's thread, as an exception that escapes a thread ends the
    // program.
    runner.addTask([] { throw std::runtime_error("quote file unreadable"); });
    runner.addTask([] { throw 42; });
    runner.addTask([&] { ran.add(1); });
    runner.start();

    ASSERT_TRUE(ran.waitFor(1));
    // Waited for separately: the third task having run does not show that the writer has both
    // lines.
    ASSERT_TRUE(writer->m_lines.waitFor(2));
    const std::vector<std::string> lines = writer->m_lines.values();
    EXPECT_NE(lines[0].find("[ERR]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("quote file unreadable"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("[ERR]"), std::string::npos) << lines[1];
    logutils::norva_logger::instance().shutdown();
}

// The close stops the runner while a task runs: stop returns once that task has ended, the tasks
// waiting behind it and those added later never run.
TEST(QAsyTaskTest, StopWaitsForTheRunningTaskAndDropsTheOthers)
{
    CQAsyTask runner;
    CCollector<std::string> ran;
    std::atomic<bool> release{false};
    runner.addTask([&] {
        ran.add("running");
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
        ran.add("ended");
    });
    runner.addTask([&] { ran.add("waiting"); });
    runner.start();
    // stop() must meet a task in progress, so the test goes on only after "running" is recorded.
    ASSERT_TRUE(ran.waitFor(1));
    // stop() blocks this thread, so another one has to release the task; the 100 ms leave time for
    // stop() to be entered first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(100ms);
        release = true;
    });
    runner.stop();
    releaser.join();
    EXPECT_EQ(ran.values(), (std::vector<std::string>{"running", "ended"}));
    runner.addTask([&] { ran.add("after the stop"); });
    // Gives a task wrongly accepted after the stop time to show up in the list.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(ran.values(), (std::vector<std::string>{"running", "ended"}));
    EXPECT_TRUE(runner.isFinished());
}

}  // namespace
}  // namespace norva::pylon::utils
