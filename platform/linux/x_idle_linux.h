#pragma once

#include <cstdint>

namespace norva::platform {

// The X server's idle count at $DISPLAY in milliseconds; -1 without a server that has the
// screen-saver extension. The connection is kept until $DISPLAY names another. GUI thread.
std::int64_t xServerIdleMs();

}  // namespace norva::platform
