/*
 * Starts a helper program as a child process, lets it fail on its own or sends it a signal, then
 * checks how it ended and what it left on disk. runChild gives back the wait status, which the
 * tests decode before they look under the dump root for a day folder and the .dmp files in it. The
 * root lies in a temporary folder, fresh for each run except for the two frozen-clock runs, which
 * share one so that their file names can be compared. Files are read only after the child has been
 * waited for.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

struct RunResult
{
    // Both values stay -1 when the child could not be started. The status is the raw wait status,
    // to be read with WIFEXITED, WIFSIGNALED and the like.
    pid_t pid = -1;
    int status = -1;
};

// Runs the child to its end. With a signal, waits for its "ready" line and then sends it.
RunResult runChild(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int sig)
{
    platform_test::Child child = platform_test::startChild(args, extraEnv);
    RunResult result;
    result.pid = child.pid;
    if (child.pid <= 0) {
        return result;
    }
    if (sig != 0) {
        // EXPECT because gtest's ASSERT macros work only in functions that return void. The signal
        // goes out even after a wrong line, and the child is waited for either way.
        EXPECT_EQ(platform_test::readLine(child, 20000), "ready") << "helper never got ready";
        ::kill(child.pid, sig);
    }
    result.status = platform_test::waitChild(child);
    return result;
}

QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

QStringList dumpFiles(const QString& dayFolder)
{
    // A folder that does not exist gives an empty list, so a missing dump shows up in the callers'
    // size checks.
    return QDir(dayFolder).entryList(QDir::Files, QDir::Name);
}

struct CrashCase
{
    const char* name;
    const char* mode;
    int sendSignal;       // 0: the helper fails by itself
    // 0 in the rows for an uncaught exception and a failed allocation, whose reason is a text and
    // not a signal name.
    int signalLine;       // number on the "signal:" line
    const char* reason;   // text of the "reason:" line
    // True only for the real bad access: a SIGSEGV sent with kill has no faulting address behind
    // it.
    bool faultAddress16;  // the fault address is the helper's bad pointer
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CrashCase;
// without it a failing row is printed as raw bytes.
void PrintTo(const CrashCase& c, std::ostream* os)
{
    *os << c.name;
}

class CrashDumpTest : public ::testing::TestWithParam<CrashCase>
{
};

TEST_P(CrashDumpTest, WritesOneDatedDumpAndExitsWithOne)
{
    const CrashCase& c = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.path() + "/dump/";

    // Taken on both sides of the run: if midnight passes while the child runs, the folder may
    // carry either day.
    const QString dayBefore = todayText();
    const RunResult run = runChild({CRASH_DUMP_HELPER, root.toStdString(), c.mode}, {}, c.sendSignal);
    const QString dayAfter = todayText();
    ASSERT_GT(run.pid, 0);
    // Even when a signal hits the helper it must end by an ordinary exit with code 1, not be
    // killed by that signal.
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 1);

    const QStringList days = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(days.size(), 1);
    EXPECT_TRUE(days.first() == dayBefore || days.first() == dayAfter) << days.first().toStdString();
    const QStringList files = dumpFiles(root + days.first());
    ASSERT_EQ(files.size(), 1);

    const QRegularExpression pattern(
        QStringLiteral("^crash_dump_helper-(\\d{4})-(\\d{2})-(\\d{2})-\\d{6}-\\d+\\.dmp$"));
    const QRegularExpressionMatch match = pattern.match(files.first());
    ASSERT_TRUE(match.hasMatch()) << files.first().toStdString();
    // Groups such as 2031, 04 and 09 join to 20310409, so the date in the file name must agree
    // with its folder.
    EXPECT_EQ(match.captured(1) + match.captured(2) + match.captured(3), days.first());

    QFile dump(root + days.first() + "/" + files.first());
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dump.readAll());
    // The reason has to be the very first line. The newlines around the later texts pin whole
    // lines, so "signal: 1" cannot match inside "signal: 11".
    EXPECT_TRUE(text.startsWith(QStringLiteral("reason: ") + c.reason + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nsignal: %1\n").arg(c.signalLine))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\npid: %1\n").arg(run.pid))) << text.toStdString();
    if (c.faultAddress16) {
        EXPECT_TRUE(text.contains(QStringLiteral("\naddress: 0x0000000000000010\n"))) << text.toStdString();
    }
    const int trace = text.indexOf(QStringLiteral("\nbacktrace:\n"));
    ASSERT_GE(trace, 0);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nend\n")));
    // With no frames, the text from the newline before "backtrace:" to the end is 16 characters,
    // so passing takes at least 25 characters of frames.
    EXPECT_GT(text.size() - trace, 40) << "no frames";
}

// The first four rows fail through the helper's own mode; the last five share the mode "wait" and
// get their signal from runChild.
INSTANTIATE_TEST_SUITE_P(
    Failures, CrashDumpTest,
    ::testing::Values(CrashCase{"bad_pointer", "segv", 0, SIGSEGV, "SIGSEGV", true},
                      CrashCase{"abort", "abort", 0, SIGABRT, "SIGABRT", false},
                      CrashCase{"uncaught_exception", "terminate", 0, 0, "std::terminate: boom", false},
                      CrashCase{"allocation_failure", "newfail", 0, 0, "operator new failed", false},
                      CrashCase{"sigsegv", "wait", SIGSEGV, SIGSEGV, "SIGSEGV", false},
                      CrashCase{"sigbus", "wait", SIGBUS, SIGBUS, "SIGBUS", false},
                      CrashCase{"sigfpe", "wait", SIGFPE, SIGFPE, "SIGFPE", false},
                      CrashCase{"sigill", "wait", SIGILL, SIGILL, "SIGILL", false},
                      CrashCase{"sigabrt", "wait", SIGABRT, SIGABRT, "SIGABRT", false}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

// The stop signals are a normal quit, which the application handles: the crash handlers leave
// them alone and write no dump.
TEST(CrashDumpStopSignals, AreNotDumped)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const QString root = temp.path() + "/dump/";
        const RunResult run = runChild({CRASH_DUMP_HELPER, root.toStdString(), "wait"}, {}, sig);
        // Killed by the signal's default action; a handler that caught it and exited would make
        // WIFEXITED true instead.
        ASSERT_TRUE(WIFSIGNALED(run.status)) << "signal " << sig;
        EXPECT_EQ(WTERMSIG(run.status), sig);
        EXPECT_FALSE(QDir(root).exists()) << "signal " << sig;
    }
}

TEST(CrashDumpNames, OnlyATrailingExeIsCut)
{
    struct Row
    {
        const char* executable;
        const char* prefix;
    };
    const Row rows[] = {{"norva_pylon.exe", "norva_pylon-"},
                        {"norva.exe.tool", "norva.exe.tool-"},
                        {"norva_pylon", "norva_pylon-"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.executable);
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const QString exe = temp.path() + "/" + row.executable;
        // The dump's prefix follows the name of the running executable, so the helper is copied
        // under each name to be tried.
        ASSERT_TRUE(QFile::copy(CRASH_DUMP_HELPER, exe));
        ASSERT_EQ(::chmod(QFile::encodeName(exe).constData(), 0755), 0);
        // No trailing slash here, unlike the other tests: both forms of the root must work.
        const QString root = temp.path() + "/dump";
        const RunResult run = runChild({exe.toStdString(), root.toStdString(), "abort"}, {}, 0);
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 1);
        const QStringList days = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(days.size(), 1);
        const QStringList files = dumpFiles(root + "/" + days.first());
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(files.first().startsWith(row.prefix)) << files.first().toStdString();
        EXPECT_TRUE(files.first().mid(static_cast<int>(strlen(row.prefix))).at(0).isDigit());
    }
}

// Under a frozen clock: the day folder is made for that date, and two dumps of the same second
// differ only by their number.
TEST(CrashDumpNames, SameSecondDumpsDifferByNumberInTheDayFolder)
{
    if (::access("/usr/bin/faketime", X_OK) != 0) {
        GTEST_SKIP() << "faketime is not installed";
    }
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // None of these parent folders exist, so the whole path has to be made when the dump is
    // written.
    const QString root = temp.path() + "/not/yet/dump/";
    // faketime preloads a library, and AddressSanitizer stops a program whose runtime does not
    // come first unless the link order check is off.
    const std::vector<std::string> env = {"ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
                                          "TZ=Asia/Hong_Kong"};
    for (int i = 0; i < 2; ++i) {
        const RunResult run = runChild({"/usr/bin/faketime", "-f", "2023-06-13 09:30:05", CRASH_DUMP_HELPER,
                                        root.toStdString(), "abort"},
                                       env, 0);
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 1);
    }
    const QStringList files = dumpFiles(root + "20230613");
    // Two dumps with the same name could not both be in the folder, so the count also shows that
    // the second run did not replace the first.
    ASSERT_EQ(files.size(), 2) << QDir(root).entryList().join(",").toStdString();
    const QRegularExpression pattern(QStringLiteral("^crash_dump_helper-2023-06-13-093005-(\\d+)\\.dmp$"));
    const QRegularExpressionMatch first = pattern.match(files[0]);
    const QRegularExpressionMatch second = pattern.match(files[1]);
    ASSERT_TRUE(first.hasMatch()) << files[0].toStdString();
    ASSERT_TRUE(second.hasMatch()) << files[1].toStdString();
    EXPECT_NE(first.captured(1), second.captured(1));
}

}  // namespace
