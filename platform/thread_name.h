#pragma once

namespace norva::platform {

// Names the calling thread for top -H, ps and the debugger. The system keeps the first 15 bytes.
// Any thread, usually the first call of a thread function.
void nameThisThread(const char* name);

// Names every other thread of the process still carrying the program's own name: threads a
// library started without naming them (a software GL driver's workers). Returns how many.
int nameUnnamedThreads(const char* name);

}  // namespace norva::platform
