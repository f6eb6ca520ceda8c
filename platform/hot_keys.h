#pragma once

#include <QKeySequence>

namespace norva::platform {

// Whether another program of the desktop holds the key combination system-wide: it is grabbed on
// the root window (with and without Caps Lock and Num Lock) and released at once. True when it
// is free, and when there is nothing to ask (no X display, or a combination outside letters,
// digits and F1-F12 with Ctrl, Shift and Alt). The program's own shortcuts are matched in its
// windows, never grabbed. GUI thread.
bool probeGlobalShortcut(const QKeySequence& sequence);

}  // namespace norva::platform
