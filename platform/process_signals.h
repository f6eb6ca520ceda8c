#pragma once

#include <functional>

class QObject;

namespace norva::platform {

// Writes to a closed socket or pipe then fail with an error instead of ending the process.
// Call first thing in main, before any thread starts.
void ignoreBrokenPipe();

// Turns SIGTERM, SIGINT and SIGHUP into a normal quit: the handler only notes the signal, and
// onQuit(signal number) runs later on the thread of context's event loop, once per signal
// received. A signal that arrives before the loop runs is handled when it starts. False, with
// nothing installed, when the notification pipe can't be made. GUI thread, once.
bool installQuitSignals(QObject* context, std::function<void(int)> onQuit);

}  // namespace norva::platform
