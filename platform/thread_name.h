#pragma once

namespace norva::platform {

// Names the calling thread for top -H, ps and the debugger. The system keeps the first 15 bytes.
// Any thread, usually the first call of a thread function.
void nameThisThread(const char* name);

}  // namespace norva::platform
