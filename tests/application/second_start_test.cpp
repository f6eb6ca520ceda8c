#include <signal.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPair>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "application/single_instance_app.h"
#include "support/terminal_process.h"

namespace {

constexpr int kWaitMs = 30000;
const QString kLogName = QStringLiteral("norva_pylon_pro.log");
const QString kHandedOver = QStringLiteral("message from a second start: running");

int roundsFromEnv(const char* name, int fallback)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

// The shared-memory segments there are now: (shmid, creator pid). Segments outlive their
// creator, and a pid is reused soon on a busy machine, so a creator pid alone does not say that
// a segment came from a given run.
using Segment = QPair<qint64, qint64>;
QSet<Segment> sharedMemorySegments()
{
    QProcess ipcs;
    ipcs.start(QStringLiteral("ipcs"), {QStringLiteral("-m"), QStringLiteral("-p")});
    QSet<Segment> segments;
    if (!ipcs.waitForFinished(kWaitMs)) {
        return segments;
    }
    // "shmid owner cpid lpid" rows below a heading.
    for (const QString& line : QString::fromLocal8Bit(ipcs.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.simplified().split(' ');
        bool numeric = false;
        const qint64 id = fields.value(0).toLongLong(&numeric);
        if (numeric && fields.size() >= 3) {
            segments.insert({id, fields[2].toLongLong()});
        }
    }
    return segments;
}

// Runs the terminal's executable with a home and a runtime folder of its own, so its guard and log
// are the test's alone. The home stays the same from run to run of the test.
class SecondStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = QStringLiteral(NORVA_BINARY_DIR "/test_tmp/application/") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(m_home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_home));
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(QFile::exists(program()));
        m_env = norva::test::terminalEnvironment(m_home, m_runtime.path());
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

    QProcess* start(const QString& executable = program(), const QStringList& args = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(executable);
        process->setArguments(args);
        process->setProcessEnvironment(m_env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_segmentsBefore = sharedMemorySegments();
        process->start();
        EXPECT_TRUE(process->waitForStarted(kWaitMs));
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    int countLines(qint64 pid, const QString& text) const
    {
        return norva::test::countTerminalLines(norva::test::terminalLogLines(m_home, kLogName), pid, text);
    }
    bool waitForLine(qint64 pid, const QString& text) const
    {
        return norva::test::waitForTerminalLine(m_home, kLogName, pid, text, kWaitMs);
    }
    int linesOf(qint64 pid) const { return countLines(pid, QString()); }

    QStringList dumpFiles() const
    {
        QStringList files;
        QDirIterator it(norva::test::terminalDataFolder(m_home) + "/dump", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << it.next();
        }
        return files;
    }

    // A start that finds a running instance hands "running" over, ends with -1 and writes nothing
    // into the first one's log.
    void expectHandedOverTo(const QProcess* running)
    {
        const int before = countLines(running->processId(), kHandedOver);
        QProcess* second = start();
        ASSERT_TRUE(second->waitForFinished(kWaitMs));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 255);
        QElapsedTimer timer;
        timer.start();
        while (countLines(running->processId(), kHandedOver) == before && timer.elapsed() < kWaitMs) {
            QThread::msleep(20);
        }
        EXPECT_EQ(countLines(running->processId(), kHandedOver), before + 1);
        EXPECT_EQ(linesOf(second->processId()), 0);
        EXPECT_EQ(running->state(), QProcess::Running);
    }

    // SIGTERM ends the terminal normally: status 0, its last line in the log, no dump, no server
    // socket and no shared memory left.
    void expectQuitsOn(qint64 pid, int sig, const std::function<int()>& waitExit)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), sig), 0);
        EXPECT_EQ(waitExit(), 0);
        EXPECT_EQ(countLines(pid, QStringLiteral("signal %1 received; quitting").arg(sig)), 1);
        EXPECT_EQ(countLines(pid, QStringLiteral("]:Norva_pylon quit")), 1);
        EXPECT_TRUE(dumpFiles().isEmpty()) << dumpFiles().join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(m_runtime.path() + "/norva_pylon.socket"));
        QStringList left;
        for (const Segment& segment : sharedMemorySegments() - m_segmentsBefore) {
            if (segment.second == pid) {
                left << QString::number(segment.first);
            }
        }
        EXPECT_TRUE(left.isEmpty()) << "shared memory left: " << left.join(' ').toStdString();
    }

    QString m_home;
    QTemporaryDir m_runtime;  // short: a local socket path has room for 107 bytes
    QProcessEnvironment m_env;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QSet<Segment> m_segmentsBefore;  // when the last process was started
};

TEST_F(SecondStartTest, FirstStartWritesItsStartLines)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first->processId(), "]:Norva_pylon start..."));
    EXPECT_TRUE(waitForLine(first->processId(), "]:CurrentVersion:2.7.14 env: PRO IsHkVersion= 0"));
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(SecondStartTest, SecondStartHandsRunningOverAndExitsWith255)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first->processId(), "Norva_pylon start..."));
    expectHandedOverTo(first);
    expectHandedOverTo(first);
    EXPECT_EQ(countLines(first->processId(), kHandedOver), 2);
}

// A start while the holder runs its close sequence is answered "quitting": it waits for the guard
// instead of handing over and ending, and runs once the holder has given it up.
TEST_F(SecondStartTest, AStartDuringTheCloseWaitsForTheGuardAndRuns)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    static int argc = 1;
    static char arg0[] = "application_test";
    static char* argv[] = {arg0, nullptr};
    auto holder = std::make_unique<CSingleInstanceApp>(argc, argv, QStringLiteral("norva_pylon"));
    ASSERT_FALSE(holder->isRunning());
    holder->setQuitting();
    QString received;
    QObject::connect(holder.get(), &CSingleInstanceApp::messageAvailable,
                     [&received](const QString& message) { received = message; });

    QProcess* second = start();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000 && second->state() == QProcess::Running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(second->state(), QProcess::Running) << "the start ended with " << second->exitCode();
    EXPECT_TRUE(received.isEmpty());  // a quitting holder raises nothing
    EXPECT_EQ(linesOf(second->processId()), 0);  // it waits: nothing loaded yet

    holder->releaseGuard();
    EXPECT_TRUE(waitForLine(second->processId(), "Norva_pylon start..."));
    EXPECT_EQ(second->state(), QProcess::Running);
    holder.reset();
    if (savedRuntime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
}

TEST_F(SecondStartTest, StartAfterTheHolderWasKilledTakesTheGuard)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first->processId(), "Norva_pylon start..."));
    first->kill();  // SIGKILL: the socket file stays behind, the kernel drops the lock
    ASSERT_TRUE(first->waitForFinished(kWaitMs));

    QProcess* next = start();
    ASSERT_TRUE(waitForLine(next->processId(), "Norva_pylon start..."));
    EXPECT_EQ(next->state(), QProcess::Running);
    expectHandedOverTo(next);
}

// Another HOME or TMPDIR is still the same user: the guard does not follow them.
TEST_F(SecondStartTest, AnotherHomeIsStillTheSameUser)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first->processId(), "Norva_pylon start..."));
    m_env.insert("HOME", m_home + "/other");
    m_env.insert("TMPDIR", m_home + "/tmp");
    QDir().mkpath(m_home + "/tmp");
    QProcess* second = start();
    ASSERT_TRUE(second->waitForFinished(kWaitMs));
    EXPECT_EQ(second->exitCode(), 255);
    EXPECT_TRUE(waitForLine(first->processId(), kHandedOver));
}

class QuitSignalTest : public SecondStartTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(QuitSignalTest, StopSignalIsANormalQuit)
{
    QProcess* first = start();
    ASSERT_TRUE(waitForLine(first->processId(), "Norva_pylon start..."));
    const qint64 pid = first->processId();
    expectQuitsOn(pid, GetParam(), [first] {
        EXPECT_TRUE(first->waitForFinished(kWaitMs));
        EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
        return first->exitCode();
    });
    // The guard went with it.
    QProcess* next = start();
    EXPECT_TRUE(waitForLine(next->processId(), "Norva_pylon start..."));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "term" : info.param == SIGINT ? "int" : "hup");
                         });

// Reads the launcher's report lines.
class CLauncher
{
public:
    explicit CLauncher(QProcess* process) : m_pProcess(process) {}

    QString line()
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_pProcess->canReadLine() && timer.elapsed() < kWaitMs) {
            m_pProcess->waitForReadyRead(100);
        }
        return QString::fromLatin1(m_pProcess->readLine()).trimmed();
    }

private:
    QProcess* m_pProcess;
};

class SimultaneousStartTest : public SecondStartTest
{
protected:
    // Two terminals released at the same moment: exactly one goes on, the other hands "running"
    // to it and ends with -1 having written nothing; the one left quits normally on SIGTERM.
    void raceOnce(int round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess* launcher = start(QStringLiteral(RACE_LAUNCHER), {QStringLiteral("2"), program()});
        CLauncher report(launcher);
        const QStringList a = report.line().split(' ');
        const QStringList b = report.line().split(' ');
        ASSERT_EQ(a.value(0), "pid");
        ASSERT_EQ(b.value(0), "pid");
        const QStringList ended = report.line().split(' ');
        ASSERT_EQ(ended.size(), 3) << ended.join(' ').toStdString();
        EXPECT_EQ(ended[0], "exit");
        EXPECT_EQ(ended[2], "255");
        const qint64 loser = ended[1].toLongLong();
        const qint64 winner = loser == a[1].toLongLong() ? b[1].toLongLong() : a[1].toLongLong();
        ASSERT_TRUE(loser == a[1].toLongLong() || loser == b[1].toLongLong());
        EXPECT_TRUE(waitForLine(winner, kHandedOver));
        EXPECT_EQ(::kill(static_cast<pid_t>(winner), 0), 0) << "the first instance is gone";
        EXPECT_EQ(linesOf(loser), 0);
        expectQuitsOn(winner, SIGTERM, [&report, winner] {
            const QStringList last = report.line().split(' ');
            EXPECT_EQ(last.value(0), "exit");
            EXPECT_EQ(last.value(1).toLongLong(), winner);
            return last.value(2, "-1").toInt();
        });
        EXPECT_TRUE(launcher->waitForFinished(kWaitMs));
    }
};

TEST_F(SimultaneousStartTest, ExactlyOneTerminalRuns)
{
    const int rounds = roundsFromEnv("NORVA_RACE_ROUNDS", 20);
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        raceOnce(round);
    }
}

TEST_F(SimultaneousStartTest, ExactlyOneTerminalRunsRightAfterAKill)
{
    const int rounds = roundsFromEnv("NORVA_RACE_KILL_ROUNDS", 5);
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        QProcess* holder = start();
        ASSERT_TRUE(waitForLine(holder->processId(), "Norva_pylon start..."));
        holder->kill();
        ASSERT_TRUE(holder->waitForFinished(kWaitMs));
        raceOnce(round);
    }
}

}  // namespace
