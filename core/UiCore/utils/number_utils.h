#pragma once

#include <cstdint>

namespace norva::pylon::uicore {

// 10 raised to n, in constant time: exact up to 10^22, infinity past the range of a double.
// The divisor of prices scaled by an instrument's precision.
double powerOfTen(std::uint64_t n);

}  // namespace norva::pylon::uicore
