#include "platform/idle_time.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <string>

namespace {

using norva::platform::userIdleMs;

// Restores $DISPLAY when the test ends.
class CDisplayEnv
{
public:
    CDisplayEnv()
    {
        const char* value = std::getenv("DISPLAY");
        m_bHad = value != nullptr;
        m_strValue = m_bHad ? value : "";
    }
    ~CDisplayEnv()
    {
        if (m_bHad) {
            setenv("DISPLAY", m_strValue.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }

private:
    bool m_bHad = false;
    std::string m_strValue;
};

// Without an X server the idle time is what the process's own input filter saw: nothing before
// it is installed, then the time since the last key or mouse event.
TEST(IdleTimeTest, WithoutADisplayTheLastInputThisProcessSawCounts)
{
    CDisplayEnv restore;
    unsetenv("DISPLAY");
    int argc = 1;
    char name[] = "idle_time_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_EQ(userIdleMs(), 0);

    norva::platform::watchInputEvents();
    norva::platform::watchInputEvents();
    QThread::msleep(120);
    EXPECT_GE(userIdleMs(), 100);

    QObject target;
    QEvent press(QEvent::KeyPress);
    QCoreApplication::sendEvent(&target, &press);
    EXPECT_LT(userIdleMs(), 100);

    // A non-input event does not count as use.
    QThread::msleep(120);
    QEvent timer(QEvent::Timer);
    QCoreApplication::sendEvent(&target, &timer);
    EXPECT_GE(userIdleMs(), 100);
}

// On an X server the server's count is read: it agrees with xprintidle, and a pointer move by
// xdotool resets it.
TEST(IdleTimeTest, OnAnXServerTheServersIdleCountIsRead)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xprintidle = QStandardPaths::findExecutable(QStringLiteral("xprintidle"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xprintidle.isEmpty() || xdotool.isEmpty()) {
        GTEST_SKIP() << "needs Xvfb, xprintidle and xdotool";
    }
    CDisplayEnv restore;
    QProcess server;
    server.setProgram(xvfb);
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("640x480x24")});
    server.start();
    ASSERT_TRUE(server.waitForStarted(30000));
    QElapsedTimer wait;
    wait.start();
    while (!server.canReadLine() && wait.elapsed() < 30000) {
        server.waitForReadyRead(200);
    }
    const QString number = QString::fromLatin1(server.readLine()).trimmed();
    ASSERT_FALSE(number.isEmpty());
    const QString display = ":" + number;
    setenv("DISPLAY", display.toLatin1().constData(), 1);

    const auto run = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(30000);
        return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    };
    run(xdotool, {QStringLiteral("mousemove"), QStringLiteral("10"), QStringLiteral("10")});
    // The server counts from when it handled the move, which on a loaded machine is a while
    // after xdotool ended: wait until the count reaches half a second. xprintidle is asked once,
    // after ours: it restarts the count as it leaves.
    qint64 ours = 0;
    QElapsedTimer idle;
    idle.start();
    while ((ours = userIdleMs()) < 500 && idle.elapsed() < 30000) {
        QThread::msleep(50);
    }
    ASSERT_GE(ours, 500);
    QElapsedTimer asked;
    asked.start();
    const qint64 theirs = run(xprintidle, {}).toLongLong();
    // Read after ours, so no less; more by at most the time xprintidle took.
    EXPECT_GE(theirs + 50, ours) << ours << " " << theirs;
    EXPECT_LE(theirs - ours, asked.elapsed() + 200) << ours << " " << theirs;

    run(xdotool, {QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("150")});
    EXPECT_LT(userIdleMs(), ours);

    // The kept connection is closed while its server still runs.
    unsetenv("DISPLAY");
    userIdleMs();
    server.terminate();
    server.waitForFinished(30000);
}

}  // namespace
