#pragma once

#include <cstdint>

namespace norva::platform {

// Milliseconds since the user last used the keyboard or the mouse. On an X11 display ($DISPLAY)
// with the screen-saver extension, the X server's own idle count, which sees input to every
// program of the desktop; without one (no display, offscreen), the time since the last input event
// this process saw through watchInputEvents, or 0 when nothing is watched (never idle). GUI thread.
std::int64_t userIdleMs();

// Installs the application-wide event filter that notes the time of every key, mouse button,
// mouse move, wheel and touch event, and counts from now. Needs the QCoreApplication; calling it
// again does nothing. GUI thread.
void watchInputEvents();

}  // namespace norva::platform
