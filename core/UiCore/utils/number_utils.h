#pragma once

namespace norva::pylon::uicore {

// 10 raised to n; exactly 1 for 0. The divisor of prices scaled by an instrument's precision.
double powerOfTen(unsigned int n);

}  // namespace norva::pylon::uicore
