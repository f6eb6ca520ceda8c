/*
 * Works out powers of ten and digit counts for prices and step sizes. Small powers come from a
 * table and larger ones from std::pow, and a step's decimals are found by multiplying it by ten
 * until it is nearly whole. The functions share no changing state.
 */
#include "common/utils/number_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace norva::pylon::uicore {

namespace {

// Every power up to 10^22 is a double exactly; std::pow is not guaranteed to give them exactly.
constexpr std::array<double, 23> kExact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kLargestFinite = 308;

}  // namespace

double powerOfTen(std::uint64_t n)
{
    if (n < kExact.size()) {
        return kExact[n];
    }
    if (n > kLargestFinite) {
        return std::numeric_limits<double>::infinity();
    }
    return std::pow(10.0, static_cast<double>(n));
}

}  // namespace norva::pylon::uicore

namespace norva::pylon::uicore {

namespace {
constexpr double kTolerance = 1e-10;
constexpr int kMostDecimals = 11;
}  // namespace

bool isNoStep(double step)
{
    return std::fabs(step - std::numeric_limits<double>::max()) < kTolerance || std::fabs(step) < kTolerance;
}

int decimalsOfStep(double step)
{
    // NaN and the infinities fail both comparisons in isNoStep, so they need their own test; they
    // get 2 as well.
    if (isNoStep(step) || !std::isfinite(step)) {
        return 2;
    }
    const double magnitude = std::fabs(step);
    const double tolerance = std::min(magnitude, kTolerance);
    double scaled = magnitude;
    // A step of 0.25 becomes 2.5 and then 25, which is whole at n = 2.
    for (int n = 0; n < kMostDecimals; ++n) {
        // Nearest, not truncated: 0.29 * 100 is 28.999999999999996 in binary.
        if (std::fabs(scaled - std::round(scaled)) < tolerance) {
            return n;
        }
        scaled *= 10.0;
    }
    return kMostDecimals;
}

int maxOfSameDigits(int n)
{
    if (n <= 0) {
        return 0;
    }
    int result = 9;
    while (result < n) {
        // With a 32-bit int the limit is 214748363: 99999999 still grows to 999999999, which can't
        // grow again.
        if (result > (std::numeric_limits<int>::max() - 9) / 10) {
            return std::numeric_limits<int>::max();  // ten nines do not fit an int
        }
        result = result * 10 + 9;
    }
    return result;
}

}  // namespace norva::pylon::uicore
