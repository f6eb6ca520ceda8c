#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "support/terminal_folder_test.h"

namespace {

// The terminal started from a folder of its own whose config/sys_config.xml the test writes: the
// log that start-up opens must already follow that configuration.
class ApplicationInitTest : public norva::test::CTerminalFolderTest
{
protected:
    void writeConfig(const QByteArray& xml)
    {
        QFile file(m_app + "/config/sys_config.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    // The log files named after the environment, with everything written so far.
    QString logText(const QString& fileName) const
    {
        return norva::test::terminalLogLines(home(), fileName).join('\n');
    }

    bool waitForText(const QString& fileName, const QString& needle) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            if (logText(fileName).contains(needle)) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    QString logFileNames() const
    {
        QStringList names;
        const QDir logFolder(norva::test::terminalDataFolder(home()) + "/log");
        for (const QString& day : logFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            names += QDir(logFolder.filePath(day)).entryList(QDir::Files);
        }
        return names.join(' ');
    }

};

TEST_F(ApplicationInitTest, LogFollowsTheConfigurationLoadedBeforeIt)
{
    writeConfig(R"(<?xml version="1.0" encoding="utf-8"?>
<Root env="QA"><Systems>
  <item name="log_level">7</item>
  <item name="hk_version">1</item>
  <item name="event_poll_works">2</item>
  <item name="thread_pool_works">2</item>
</Systems></Root>)");
    start();
    EXPECT_TRUE(waitForText("norva_pylon_qa.log", "]:CurrentVersion:2.7.14 env: QA IsHkVersion= 1"));
    EXPECT_TRUE(logText("norva_pylon_pro.log").isEmpty());
}

// A file cut in half is not quiet: its WARN reaches stderr and the log, which is named after the
// shipped environment and keeps the shipped level.
TEST_F(ApplicationInitTest, AHalfConfigurationIsReportedInTheShippedLog)
{
    QFile shipped(QStringLiteral(NORVA_SOURCE_DIR "/assets/config/sys_config.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray whole = shipped.readAll();
    writeConfig(whole.left(whole.size() / 2));
    start();
    EXPECT_TRUE(waitForText("norva_pylon_pro.log", "]:Norva_pylon start..."));
    EXPECT_TRUE(waitForText("norva_pylon_pro.log", "[WARN]"));
    EXPECT_TRUE(logText("norva_pylon_pro.log").contains("sys_config.xml is malformed"));
    EXPECT_EQ(logFileNames(), "norva_pylon_pro.log");
    m_process.terminate();
    ASSERT_TRUE(m_process.waitForFinished(kWaitMs));
    EXPECT_EQ(m_process.exitCode(), 0);
    const QString err = QString::fromUtf8(m_process.readAllStandardError());
    EXPECT_TRUE(err.contains("[WARN]") && err.contains("sys_config.xml is malformed")) << err.toStdString();
}

struct EnvRow
{
    const char* name;
    const char* env;
    const char* logName;
};

class LogNameTest : public ApplicationInitTest, public ::testing::WithParamInterface<EnvRow>
{
};

// Only letters, digits, "_" and "-" of env name the file; with none left the shipped env does.
TEST_P(LogNameTest, EnvNamesTheLogSafely)
{
    writeConfig(QByteArray("<Root env=\"") + GetParam().env + "\"><Systems><i name=\"log_level\">oops</i></Systems></Root>");
    start();
    EXPECT_TRUE(waitForText(GetParam().logName, "]:Norva_pylon start..."));
    EXPECT_EQ(logFileNames(), GetParam().logName);
}

INSTANTIATE_TEST_SUITE_P(Rows, LogNameTest,
                         ::testing::Values(EnvRow{"Plain", "UAT-2_b", "norva_pylon_uat-2_b.log"},
                                           EnvRow{"Empty", "", "norva_pylon_pro.log"},
                                           EnvRow{"PathParts", "../../QA", "norva_pylon_qa.log"},
                                           EnvRow{"OnlyPunctuation", "../ /", "norva_pylon_pro.log"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
