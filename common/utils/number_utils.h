#pragma once

#include <cstdint>

namespace norva::pylon::uicore {

// 10 raised to n, in constant time: exact up to 10^22, infinity past the range of a double.
// The divisor of prices scaled by an instrument's precision.
double powerOfTen(std::uint64_t n);

// The decimals a step (tick or lot size) needs, at most 11: 0.01 gives 2, 5 gives 0. No step
// (DBL_MAX, or within 1e-10 of 0) gives 2. The validators, the step formatter and the line
// edits all count through here so that they agree.
int decimalsOfStep(double step);

// True when the step means "no step": within 1e-10 of DBL_MAX or of 0.
bool isNoStep(double step);

// The largest number with as many decimal digits as n (42 gives 99); 0 for n <= 0.
int maxOfSameDigits(int n);

}  // namespace norva::pylon::uicore
