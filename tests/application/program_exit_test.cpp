#include "application/program_exit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "application/single_instance_app.h"
#include "platform/single_instance.h"

namespace {

using norva::pylon::main::finishEventLoop;
using norva::pylon::main::ProgramExitActions;

struct ExitRow
{
    const char* name;
    int result;
    bool startWorks;
    int status;
    QStringList steps;
};

// The guard goes before anything is started, so the new process never finds this one "running";
// a failed start still ends with 0, and ordinary results are returned untouched.
TEST(ProgramExitTest, RestartAndInstallReleaseTheGuardFirstAndEndWithZero)
{
    const ExitRow rows[] = {
        {"restart", 10008, true, 0, {"release", "program"}},
        {"restart_fails", 10008, false, 0, {"release", "program"}},
        {"install", 10006, true, 0, {"release", "installer"}},
        {"install_refused", 10006, false, 0, {"release", "installer"}},
        {"quit", 0, true, 0, {}},
        {"other", 10009, true, 10009, {}},
        {"failure", -1, true, -1, {}},
    };
    for (const ExitRow& row : rows) {
        QStringList steps;
        ProgramExitActions actions;
        actions.releaseGuard = [&steps] { steps << "release"; };
        actions.startProgram = [&steps, &row] {
            steps << "program";
            return row.startWorks;
        };
        actions.startInstaller = [&steps, &row] {
            steps << "installer";
            return row.startWorks;
        };
        EXPECT_EQ(finishEventLoop(row.result, actions), row.status) << row.name;
        EXPECT_EQ(steps, row.steps) << row.name;
    }
}

// After the release another start takes the lock at once and finds no server socket left.
TEST(ProgramExitTest, ReleasedGuardIsFreeForTheNextStart)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    {
        static int argc = 1;
        static char arg0[] = "application_test";
        static char* argv[] = {arg0, nullptr};
        CSingleInstanceApp app(argc, argv, "norva_pylon_release_test");
        ASSERT_FALSE(app.isRunning());
        norva::platform::CInstanceLock other("norva_pylon_release_test");
        EXPECT_EQ(other.tryAcquire(), norva::platform::CInstanceLock::Result::Held);
        const QString socket = other.serverPath();
        EXPECT_TRUE(QFile::exists(socket));

        app.releaseGuard();
        EXPECT_FALSE(QFile::exists(socket));
        EXPECT_EQ(other.tryAcquire(), norva::platform::CInstanceLock::Result::Acquired);
        app.releaseGuard();  // and again, as the destructor does
    }
    if (saved.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", saved);
    }
}

}  // namespace
