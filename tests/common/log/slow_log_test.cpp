/*
 * Checks CSlowLog, a scoped timer that logs a line at its destruction if more time than its limit
 * has passed since its construction. A fake clock replaces the real one, so a test sets the time,
 * creates the timer in a block, moves the time on and lets the block end. The line goes through
 * the process-wide logger to a CMemoryWriter, which is read after shutdown().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "log_test_support.h"

namespace norva::pylon::net {
namespace {

// The time in milliseconds that the fake clock reports. It is a global because the clock is handed
// over as a plain function, which cannot carry state.
double g_fakeNowMs = 0;

double fakeClock()
{
    return g_fakeNowMs;
}

class SlowLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before initialize(): a logger that is still attached would keep its old writer
        // and ignore this one.
        logutils::norva_logger::instance().shutdown();
        m_writer = std::make_shared<logutils::test::CMemoryWriter>();
        logutils::norva_logger::instance().initialize(m_writer, logutils::LEVEL_INFO);
        CSlowLog::setClock(&fakeClock);
    }
    void TearDown() override
    {
        // The clock is set for the whole class and not for one timer, so it must not stay behind
        // for tests that follow.
        CSlowLog::setClock(nullptr);
        logutils::norva_logger::instance().shutdown();
    }

    std::shared_ptr<logutils::test::CMemoryWriter> m_writer;
};

TEST_F(SlowLogTest, LogsOnlyWhenStrictlyOverTheLimit)
{
    struct Row
    {
        const char* name;
        double elapsedMs;
        bool logged;
    };
    const Row rows[] = {
        {"well_under", 10, false},
        {"exactly_the_limit", 300, false},
        {"one_ms_over", 301, true},
    };
    for (const Row& row : rows) {
        // Every row gets a fresh writer, so the number of lines belongs to that row alone.
        logutils::norva_logger::instance().shutdown();
        m_writer = std::make_shared<logutils::test::CMemoryWriter>();
        logutils::norva_logger::instance().initialize(m_writer, logutils::LEVEL_INFO);
        g_fakeNowMs = 1000;
        {
            // The block is what ends the timer: it reads 1000 here and, in the last row, 1301 at
            // the closing brace. That is 301 against a limit of 300 and gives a line, while
            // exactly 300 does not.
            CSlowLog timer(300, -50, QStringLiteral("CKLineChangedStrategy::doOperation"));
            g_fakeNowMs += row.elapsedMs;
        }
        logutils::norva_logger::instance().shutdown();
        EXPECT_EQ(m_writer->lines().size(), row.logged ? 1u : 0u) << row.name;
    }
}

TEST_F(SlowLogTest, LineNamesEventObjectAndTimes)
{
    g_fakeNowMs = 5000;
    {
        CSlowLog timer(300, 12, QString::fromUtf8("[主窗口]->[报价]->"));
        // 5301.5 - 5000 = 301.5, just over the limit. The half shows that fractions of a
        // millisecond are kept; doubles print with six decimals.
        g_fakeNowMs = 5301.5;
    }
    logutils::norva_logger::instance().shutdown();
    const std::vector<std::string> lines = m_writer->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("][INFO]["), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(":~CSlowLog:"), std::string::npos) << lines[0];
    EXPECT_EQ(
        logutils::test::argumentsOf(lines[0]),
        " Event:12 Obj:[主窗口]->[报价]-> InitTimeMs:5000.000000 MaxTimeMs:300.000000 space:301.500000");
}

TEST_F(SlowLogTest, FilteredLevelWritesNothing)
{
    // The logger is attached since SetUp(), so this call merely raises the threshold. The timer
    // logs at INFO, which WARN filters, although 1000 ms is far over the limit.
    logutils::norva_logger::instance().initialize(m_writer, logutils::LEVEL_WARN);
    g_fakeNowMs = 0;
    {
        CSlowLog timer(300, -50, QStringLiteral("slow"));
        g_fakeNowMs = 1000;
    }
    logutils::norva_logger::instance().shutdown();
    EXPECT_TRUE(m_writer->lines().empty());
}

}  // namespace
}  // namespace norva::pylon::net
