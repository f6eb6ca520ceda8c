#pragma once

#include <string>

namespace norva::platform {

// Installs the process's last-resort handlers: fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) on an alternate stack, std::terminate and the allocation-failure handler of operator
// new. The stop signals are left alone (see process_signals.h). Each writes one small text dump into
// dumpRoot + "yyyyMMdd/" (local date, folders created when missing) named
// <executable>-yyyy-MM-dd-hhmmss-<number>.dmp, and then ends the process with exit code 1 without
// any further clean-up. dumpRoot is a UTF-8 folder path; a missing trailing "/" is added.
// Call once, early, on the main thread. The alternate stack belongs to the calling thread: a stack
// overflow on another thread ends the process without a dump.
void installCrashHandlers(const std::string& dumpRoot);

// Writes one dump for the given signal (0 when there is none) and fault address, using only
// async-signal-safe calls. Does nothing before installCrashHandlers. Any thread.
void writeMiniDump(int signalNumber, const void* faultAddress, const char* reason);

}  // namespace norva::platform
