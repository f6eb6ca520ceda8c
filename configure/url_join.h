#pragma once

#include <string>
#include <string_view>

namespace norva::pylon::cfg {

// A configured base address followed by a path with exactly one "/" between them, whether the
// file's address ends in "/" or not and whether the path starts with one. An empty base gives
// the path alone (a relative address the callers refuse). Any thread.
std::string joinUrl(std::string_view base, std::string_view path);

}  // namespace norva::pylon::cfg
