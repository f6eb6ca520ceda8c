#pragma once

#include <cstdint>

namespace norva::pylon::cfg {

// Reads an integer the way the configuration files write them: leading white space, an optional
// sign, decimal digits or "0x" and hexadecimal digits; a value beyond the signed 32-bit range is
// clamped to it. False (value untouched) when there are no digits: an empty or non-numeric text.
bool parseXmlInt(const char* text, std::int32_t& value);

}  // namespace norva::pylon::cfg
