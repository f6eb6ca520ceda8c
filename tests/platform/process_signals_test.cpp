#include "platform/process_signals.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <vector>

namespace {

// The stop signals reach the event loop as calls, in the order they came, and a signal raised
// before the loop runs is handled once it does.
TEST(QuitSignals, ArriveOnTheEventLoop)
{
    static int argc = 1;
    static char arg0[] = "platform_test";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    std::vector<int> received;
    ASSERT_TRUE(norva::platform::installQuitSignals(&app, [&](int sig) {
        received.push_back(sig);
        if (received.size() == 3) {
            QCoreApplication::quit();
        }
    }));
    EXPECT_FALSE(norva::platform::installQuitSignals(&app, [](int) {}));  // once per process

    ::raise(SIGHUP);  // before the loop: kept
    EXPECT_TRUE(received.empty());
    QTimer::singleShot(0, [] {
        ::raise(SIGTERM);
        ::raise(SIGINT);
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(received, (std::vector<int>{SIGHUP, SIGTERM, SIGINT}));
}

}  // namespace
