#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <memory>
#include <vector>

namespace {

constexpr int kWaitMs = 30000;

// Runs the terminal's executable with a home folder of its own, so its guard and log are the
// test's alone. The folder stays the same from run to run: a killed holder leaves its segment
// behind, and the next run recovers that one instead of leaving a new one.
class SecondStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = QStringLiteral(NORVA_BINARY_DIR "/test_tmp/application/") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(m_home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_home));
        ASSERT_TRUE(QFile::exists(program()));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_home);
        m_env.remove("XDG_DATA_HOME");
        m_env.insert("XDG_CONFIG_HOME", m_home + "/.config");
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        // Qt's platform plugin keeps a few objects to the end; a leak report would change the status.
        m_env.insert("ASAN_OPTIONS", "detect_leaks=0:" + m_env.value("ASAN_OPTIONS"));
    }

    void TearDown() override
    {
        for (const auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kWaitMs);
            }
        }
    }

    static QString program() { return QStringLiteral(NORVA_BINARY_DIR "/bin/NorvaPylon"); }

    QProcess* start()
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(program());
        process->setProcessEnvironment(m_env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start();
        EXPECT_TRUE(process->waitForStarted(kWaitMs));
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    // Every log line written so far, from all day folders.
    QStringList logLines() const
    {
        const QString logFolder = m_home + "/.local/share/Norva Holdings Group/NorvaPylon/log";
        QStringList lines;
        QDirIterator it(logFolder, {"norva_pylon_pro.log"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) {
                lines += QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            }
        }
        return lines;
    }

    int countLines(const QProcess* process, const QString& text) const
    {
        const QString tag = QString("[INFO][%1]").arg(process->processId());
        int n = 0;
        for (const QString& line : logLines()) {
            n += line.contains(tag) && line.contains(text) ? 1 : 0;
        }
        return n;
    }

    // The log file is written by another process: look again until the line is there.
    bool waitForLine(const QProcess* process, const QString& text) const
    {
        QElapsedTimer timer;
        timer.start();
        while (countLines(process, text) == 0) {
            if (timer.elapsed() > kWaitMs) {
                return false;
            }
            QThread::msleep(20);
        }
        return true;
    }

    // A start that finds a running instance hands "running" over and ends with -1.
    void expectHandedOverTo(const QProcess* running)
    {
        QProcess* second = start();
        ASSERT_TRUE(second->waitForFinished(kWaitMs));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 255);
        EXPECT_TRUE(waitForLine(running, "message from a second start: running"));
        EXPECT_EQ(running->state(), QProcess::Running);
    }

    QString m_home;
    QProcessEnvironment m_env;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(SecondStartTest, FirstStartWritesItsStartLines)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first, "]:Norva_pylon start..."));
    EXPECT_TRUE(waitForLine(first, "]:CurrentVersion:2.7.14 env: PRO IsHkVersion= 0"));
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(SecondStartTest, SecondStartHandsRunningOverAndExitsWith255)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first, "Norva_pylon start..."));
    expectHandedOverTo(first);
    expectHandedOverTo(first);
    EXPECT_EQ(countLines(first, "message from a second start: running"), 2);
}

TEST_F(SecondStartTest, StartAfterTheHolderWasKilledTakesTheGuard)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first, "Norva_pylon start..."));
    first->kill();  // SIGKILL: the segment and the socket file stay behind
    ASSERT_TRUE(first->waitForFinished(kWaitMs));

    QProcess* next = start();
    ASSERT_TRUE(waitForLine(next, "Norva_pylon start..."));
    EXPECT_EQ(next->state(), QProcess::Running);
    expectHandedOverTo(next);
}

}  // namespace
