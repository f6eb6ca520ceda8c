/*
 * Turns the event loop's result into the exit status; for a restart or an install it first gives
 * up the guard, then starts the successor, and an empty action counts as not started.
 */
#include "application/program_exit.h"

#include "common/log/norva_log.h"

namespace norva::pylon::main {

int finishEventLoop(int result, const ProgramExitActions& actions)
{
    if (result != kExitRestart && result != kExitInstall) {
        return result;
    }
    if (actions.releaseGuard) {
        actions.releaseGuard();
    }
    const std::function<bool()>& start = result == kExitRestart ? actions.startProgram : actions.startInstaller;
    const bool started = start && start();
    NLOG_INFO << (result == kExitRestart ? "restart" : "installer") << (started ? " started" : " not started");
    return 0;
}

}  // namespace norva::pylon::main
