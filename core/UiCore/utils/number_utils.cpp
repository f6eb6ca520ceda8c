#include "core/UiCore/utils/number_utils.h"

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
