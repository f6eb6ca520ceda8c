/*
 * Checks what happens to configuration warnings raised before the logger runs: they go to stderr
 * at once, are kept, and reach the log through flushLoadWarnings. The first test raises one by
 * loading a damaged file, the second raises more than can be kept. Logger and kept warnings
 * outlive a single test, so each test shuts the logger down and the second begins by emptying the
 * store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/log/log_test_support.h"
#include "config_test_support.h"
#include "configure/load_warnings.h"
#include "configure/system_configure_item.h"

namespace norva::pylon::cfg {
namespace {

class LoadWarningsTest : public config_test::ConfigTest
{
protected:
    void TearDown() override
    {
        // With the logger still up, the next test's warnings would go straight to it instead of
        // being kept.
        logutils::norva_logger::instance().shutdown();
        ConfigTest::TearDown();
    }
};

// Also below WARN: a broken file may set the level that would drop the lines saying so.
TEST_F(LoadWarningsTest, WarningsReachStderrAtOnceAndTheLogOnceItRuns)
{
    ASSERT_TRUE(config_test::writeText(configFile("sys_config.xml"), "<Root><Systems>"));
    CSystemConfigureItem item;
    ::testing::internal::CaptureStderr();
    item.Init(appFolderUtf8());  // no logger yet
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[WARN]"), std::string::npos) << err;
    EXPECT_NE(err.find("sys_config.xml is malformed"), std::string::npos) << err;

    auto writer = std::make_shared<logutils::test::CMemoryWriter>();
    logutils::norva_logger::instance().initialize(writer, logutils::LEVEL_ERR);
    flushLoadWarnings();
    ASSERT_TRUE(writer->waitForLines(1));
    const std::string line = writer->lines().front();
    EXPECT_NE(line.find("[WARN]"), std::string::npos) << line;
    EXPECT_NE(line.find("sys_config.xml is malformed"), std::string::npos) << line;
    // The record names the source that raised the warning, not the later flush.
    EXPECT_NE(line.find("configure/system_configure_item.cpp"), std::string::npos) << line;

    flushLoadWarnings();  // handed over once only
    CSystemConfigureItem running;
    running.Init(appFolderUtf8());  // with the logger up the record goes straight through
    ASSERT_TRUE(writer->waitForLines(2));
    // One line from the first flush and one from the running item; a repeated hand-over would make
    // three.
    EXPECT_EQ(writer->lines().size(), 2u);
}

TEST_F(LoadWarningsTest, WarningsKeptBeforeTheLogAreCappedAndTheRestCounted)
{
    flushLoadWarnings();  // no logger runs: what earlier tests kept is dropped
    ::testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < kMaxKeptLoadWarnings + 5; ++i) {
        CFG_LOAD_WARN << "damaged entry " << i;
    }
    ::testing::internal::GetCapturedStderr();

    auto writer = std::make_shared<logutils::test::CMemoryWriter>();
    logutils::norva_logger::instance().initialize(writer, logutils::LEVEL_ERR);
    flushLoadWarnings();
    // The extra line is the summary of the warnings not kept.
    ASSERT_TRUE(writer->waitForLines(kMaxKeptLoadWarnings + 1));
    const auto lines = writer->lines();
    ASSERT_EQ(lines.size(), kMaxKeptLoadWarnings + 1);
    // Entries count from 0, so with a limit of 1000 the last one kept is 999, and 1000 to 1004 are
    // the five only counted. The literal must change along with kMaxKeptLoadWarnings.
    EXPECT_NE(lines[kMaxKeptLoadWarnings - 1].find("damaged entry 999"), std::string::npos);
    EXPECT_NE(lines.back().find("5 more configuration warnings"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace norva::pylon::cfg
