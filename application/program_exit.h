#pragma once

#include <functional>

namespace norva::pylon::main {

// Event-loop results the main window asks for: a new login in a new process, and the start of the
// downloaded installer.
inline constexpr int kExitRestart = 10008;
inline constexpr int kExitInstall = 10006;

struct ProgramExitActions
{
    // Gives up the single-instance guard (lock and server), so that the process started next
    // becomes the first instance instead of handing "running" to this one, which has no event
    // loop any more.
    std::function<void()> releaseGuard;
    // The program's own executable, detached, without arguments; true when it started.
    std::function<bool()> startProgram;
    // The verified installer, detached; true when it started.
    std::function<bool()> startInstaller;
};

// main's exit status for the event loop's result: 10008 and 10006 release the guard, start the
// program again or the installer and give 0 whether the start worked or not; any other result is
// returned as it is. GUI thread, after the event loop.
int finishEventLoop(int result, const ProgramExitActions& actions);

}  // namespace norva::pylon::main
