/*
 * Tests the way of a record from the NLOG macros through the process-wide norva_logger to a
 * writer, and the two parts beneath it, NorvaAsyncLogger and CBinarySemaphore. Records are queued
 * by the calling thread and written by another, so most tests call shutdown() before they look at
 * the result: it returns after the queue is written and the writer is closed. The remaining tests
 * wait for a number of lines, or hold the writer at a gate to fix the moment at which the logger
 * stops.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <cstdio>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/log/binary_semaphore.h"
#include "common/log/norva_async_logger.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "log_test_support.h"

namespace norva::logutils {
namespace {

// Each test leaves the process-wide logger detached.
class NorvaLoggerTest : public testing::Test
{
protected:
    // Many tests shut the logger down themselves, so shutdown() also has to accept a logger that
    // is already detached.
    void SetUp() override { norva_logger::instance().shutdown(); }
    void TearDown() override { norva_logger::instance().shutdown(); }
};

TEST_F(NorvaLoggerTest, RecordsBeforeInitializeAreDropped)
{
    EXPECT_EQ(norva_logger::instance().level(), 0);
    // A detached logger refuses even a STDERR record, although its level of 0 would let that one
    // through.
    EXPECT_FALSE(norva_logger::instance().submit(LogLine(LEVEL_STDERR, "f.cpp", "fn", 1)));

    auto writer = std::make_shared<test::CMemoryWriter>();
    norva_logger::instance().initialize(writer, LEVEL_INFO);
    EXPECT_TRUE(norva_logger::instance().submit(LogLine(LEVEL_INFO, "f.cpp", "fn", 1)));
    // Writing happens on another thread, so the count means nothing before this wait. One line,
    // not two, shows that the refused record was not kept for later.
    ASSERT_TRUE(writer->waitForLines(1));
    EXPECT_EQ(writer->lines().size(), 1u);
}

TEST_F(NorvaLoggerTest, LevelFiltersBeforeTheRecordIsBuilt)
{
    auto writer = std::make_shared<test::CMemoryWriter>();
    norva_logger::instance().initialize(writer, LEVEL_INFO);
    int evaluated = 0;
    // Counts how often a streamed operand is evaluated. A filtered statement must skip its
    // operands altogether, so the INFO line gets the number 1 although two statements stand before
    // it.
    auto sideEffect = [&evaluated] { return ++evaluated; };

    NLOG_DEBUG << "debug " << sideEffect();
    // Levels grow towards detail, and what lies above the configured one is filtered: with INFO at
    // 7, both DEBUG at 8 and this 9 are dropped.
    NLOG(9) << "above debug " << sideEffect();
    NLOG_INFO << "info " << sideEffect();
    NLOG_NOTICE << "notice";
    NLOG_WARN << "warn";
    NLOG_ERR << "err";
    NLOG(LEVEL_CRIT) << "crit";
    // Returns after the queue has been written, so the lines can be read without waiting.
    norva_logger::instance().shutdown();

    EXPECT_EQ(evaluated, 1);
    const std::vector<std::string> lines = writer->lines();
    ASSERT_EQ(lines.size(), 5u);
    const char* const expected[][2] = {
        {"INFO", "info 1"}, {"NOTICE", "notice"}, {"WARN", "warn"}, {"ERR", "err"}, {"CRIT", "crit"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(std::string("][") + expected[i][0] + "]["), std::string::npos) << lines[i];
        EXPECT_EQ(test::argumentsOf(lines[i]), expected[i][1]);
    }
}

TEST_F(NorvaLoggerTest, InitializeAgainOnlyChangesTheLevel)
{
    auto first = std::make_shared<test::CMemoryWriter>();
    auto second = std::make_shared<test::CMemoryWriter>();
    norva_logger::instance().initialize(first, LEVEL_ERR);
    NLOG_INFO << "filtered";
    // A logger that is attached keeps its writer and takes over the level alone. A test that wants
    // another writer has to call shutdown() first.
    norva_logger::instance().initialize(second, LEVEL_DEBUG);
    EXPECT_EQ(norva_logger::instance().level(), LEVEL_DEBUG);
    NLOG_DEBUG << "kept";
    norva_logger::instance().shutdown();

    EXPECT_EQ(first->openedCount(), 1);
    EXPECT_EQ(first->closedCount(), 1);
    // The second writer must not even be opened; for a file writer, opening could already touch
    // the disk.
    EXPECT_EQ(second->openedCount(), 0);
    ASSERT_EQ(first->lines().size(), 1u);
    EXPECT_EQ(test::argumentsOf(first->lines()[0]), "kept");
}

TEST_F(NorvaLoggerTest, StatementNamesFileFunctionAndLine)
{
    auto writer = std::make_shared<test::CMemoryWriter>();
    norva_logger::instance().initialize(writer, LEVEL_INFO);
    // Must stay directly above the NLOG_INFO statement, since the + 1 stands for that next line.
    const int line = __LINE__ + 1;
    NLOG_INFO << "where";
    NLOG_FUNC(LEVEL_INFO, "~CSlowLog") << "named";
    norva_logger::instance().shutdown();

    const std::vector<std::string> lines = writer->lines();
    ASSERT_EQ(lines.size(), 2u);
    // TestBody is the method that GoogleTest generates around the body of a TEST_F, so this is the
    // function name the macro picks up.
    const std::string where =
        "[tests/common/log/norva_logger_test.cpp:TestBody:" + std::to_string(line) + "]:";
    EXPECT_NE(lines[0].find(where), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(":~CSlowLog:"), std::string::npos) << lines[1];
}

TEST_F(NorvaLoggerTest, LinesReachTheFileInTheLineFormat)
{
    test::CTempFolder folder("facade_file");
    const std::string path = folder.file("norva_pylon_uat.log");
    norva_logger::instance().initialize(std::make_shared<NorvaLogFileWriter>(path), LEVEL_INFO);
    NLOG_INFO << "Norva_pylon start...";
    NLOG_INFO << "CurrentVersion:"
              << "2.7.14"
              << " env: "
              << "UAT"
              << " IsHkVersion= " << true;
    NLOG_INFO << QString::fromUtf8("链接已断开") << QByteArray(" bytes ") << 3;
    // Closes the writer, so the file is complete before it is read back.
    norva_logger::instance().shutdown();

    const std::vector<std::string> lines = test::readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    // There is no \n before \z because readLines() has removed it. Capture 1 is the milliseconds,
    // capture 2 the text.
    const QRegularExpression lineFormat(
        QStringLiteral(R"(\A\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.(\d{3})\]\[INFO\]\[\d+\]\[\d+\])"
                       R"(\[tests/common/log/norva_logger_test\.cpp:TestBody:\d+\]:(.*)\z)"));
    QRegularExpressionMatch match = lineFormat.match(QString::fromStdString(lines[0]));
    ASSERT_TRUE(match.hasMatch()) << lines[0];
    EXPECT_EQ(match.captured(2), "Norva_pylon start...");
    match = lineFormat.match(QString::fromStdString(lines[1]));
    ASSERT_TRUE(match.hasMatch()) << lines[1];
    EXPECT_EQ(match.captured(2), "CurrentVersion:2.7.14 env: UAT IsHkVersion= 1");
    match = lineFormat.match(QString::fromStdString(lines[2]));
    ASSERT_TRUE(match.hasMatch()) << lines[2];
    EXPECT_EQ(match.captured(2).toStdString(), "链接已断开 bytes 3");
}

TEST_F(NorvaLoggerTest, ManyThreadsLoseNoLineAndKeepTheirOrder)
{
    test::CTempFolder folder("threads");
    const std::string path = folder.file("norva_pylon_x.log");
    norva_logger::instance().initialize(std::make_shared<NorvaLogFileWriter>(path), LEVEL_INFO);
    constexpr int kThreads = 8;
    constexpr int kLinesPerThread = 3000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value: the loop variable changes while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesPerThread; ++i) {
                NLOG_INFO << "t" << t << " n" << i;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    norva_logger::instance().shutdown();

    const std::vector<std::string> lines = test::readLines(path);
    // 8 threads with 3000 lines each have to give 24000 lines.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
    std::set<std::string> seen;
    // The number expected next from each thread.
    std::vector<int> next(kThreads, 0);
    int outOfOrder = 0;
    for (const std::string& line : lines) {
        const std::string arguments = test::argumentsOf(line);
        seen.insert(arguments);
        int t = -1;
        int n = -1;
        ASSERT_EQ(std::sscanf(arguments.c_str(), "t%d n%d", &t, &n), 2) << line;
        // Checked before t is used as an index into next.
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        outOfOrder += n == next[t] ? 0 : 1;
        // Goes on from the number just read, so a single gap is counted once: after 4, 6, 7 the 6
        // is a mismatch and the 7 is not.
        next[t] = n + 1;
    }
    // Equal sizes mean that no line was written twice; with the total above, none is lost either.
    EXPECT_EQ(seen.size(), lines.size());
    EXPECT_EQ(seen.count("t7 n2999"), 1u);
    // One thread's lines come out in the order it wrote them.
    EXPECT_EQ(outOfOrder, 0);
}

// Holds the first record in the sink until the test lets it go.
class CGatedWriter : public test::CMemoryWriter
{
public:
    void write(const std::shared_ptr<LogLine>& line) override
    {
        {
            // The gate has its own mutex, released before the base class writes, so openedCount()
            // and lines() can be called while a record is held here.
            std::unique_lock<std::mutex> lock(m_gateMutex);
            m_bEntered = true;
            m_gateCondition.notify_all();
            // The flag stays set once the gate is open, so later records pass without stopping.
            m_gateCondition.wait(lock, [this] { return m_bOpen; });
        }
        test::CMemoryWriter::write(line);
    }
    // Returns when the logger's thread is inside write(), or at once if it has been there before.
    void waitEntered()
    {
        std::unique_lock<std::mutex> lock(m_gateMutex);
        m_gateCondition.wait(lock, [this] { return m_bEntered; });
    }
    void openGate()
    {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_bOpen = true;
        m_gateCondition.notify_all();
    }

private:
    std::mutex m_gateMutex;
    std::condition_variable m_gateCondition;
    bool m_bEntered = false;
    bool m_bOpen = false;
};

TEST(NorvaAsyncLoggerTest, StopWritesWhatIsQueuedBeforeClosing)
{
    auto writer = std::make_shared<CGatedWriter>();
    auto logger = std::make_unique<NorvaAsyncLogger>(writer);
    logger->start();
    // start() has opened the writer by the time it returns.
    EXPECT_EQ(writer->openedCount(), 1);
    constexpr int kRecords = 200;
    for (int i = 0; i < kRecords; ++i) {
        auto line = std::make_shared<LogLine>(LEVEL_INFO, "f.cpp", "fn", 1);
        *line << i;
        logger->enqueue(std::move(line));
        if (i == 0) {
            // With record 0 held at the gate, the other 199 cannot be written before stop() is
            // called. That makes the test independent of thread timing.
            writer->waitEntered();
        }
    }
    // stop() waits for the queue to be written, which needs the gate open. Called on this thread
    // it would block for good, as openGate() comes later.
    std::thread stopper([&logger] { logger->stop(); });
    // isRunning() turns false while stop() is still waiting. The late record must be queued after
    // that moment and before the gate opens.
    while (logger->isRunning()) {
        std::this_thread::yield();
    }
    // Stopped: later records are dropped.
    logger->enqueue(std::make_shared<LogLine>(LEVEL_INFO, "f.cpp", "late", 1));
    writer->openGate();
    stopper.join();

    EXPECT_EQ(writer->closedCount(), 1);
    const std::vector<std::string> lines = writer->lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRecords));
    // The last line is 199, so the late record was dropped and did not take the place of a queued
    // one.
    EXPECT_EQ(test::argumentsOf(lines.back()), std::to_string(kRecords - 1));
}

TEST(NorvaAsyncLoggerTest, EveryRecordWakesTheSleepingWriter)
{
    auto writer = std::make_shared<test::CMemoryWriter>();
    NorvaAsyncLogger logger(writer);
    logger.start();
    // One record at a time, each waited for: the writer goes back to sleep between them, so a lost
    // wake-up leaves a record unwritten.
    for (std::size_t i = 1; i <= 2000; ++i) {
        // i is the total expected so far and starts at 1. The assertion ends the test at the first
        // record that fails to arrive, instead of waiting 5 seconds for each of the rest.
        logger.enqueue(std::make_shared<LogLine>(LEVEL_INFO, "f.cpp", "fn", 1));
        ASSERT_TRUE(writer->waitForLines(i, std::chrono::seconds(5))) << "record " << i << " not written";
    }
}

TEST(BinarySemaphoreTest, ReleaseBeforeWaitIsKept)
{
    CBinarySemaphore semaphore;
    semaphore.release();
    semaphore.release();
    semaphore.acquire();  // returns at once: the release was kept

    std::atomic<bool> woken{false};
    std::thread waiter([&] {
        semaphore.acquire();
        woken = true;
    });
    // May run before or after the waiter reaches acquire(); it must get through in both cases. A
    // lost release would show as a join() that does not return.
    semaphore.release();
    waiter.join();
    EXPECT_TRUE(woken.load());
}

}  // namespace
}  // namespace norva::logutils
