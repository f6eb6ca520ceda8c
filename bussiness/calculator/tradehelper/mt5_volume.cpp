#include "bussiness/calculator/tradehelper/mt5_volume.h"

#include <algorithm>
#include <cmath>

namespace norva::pylon::tradehelper {

namespace {

constexpr double kUnitsPerLot = 10000.0;

}  // namespace

uint64_t mt5LotsToVolume(double lots)
{
    const double units = lots * kUnitsPerLot;
    // llround is undefined past the range of long long; no real order comes near it.
    if (!std::isfinite(units) || units <= 0 || units >= 9.0e18) {
        return 0;
    }
    return static_cast<uint64_t>(std::llround(units));
}

double mt5VolumeToLots(uint64_t volume)
{
    return static_cast<double>(volume) / kUnitsPerLot;
}

double mt5LeastLots(uint64_t volumeMin, double step)
{
    if (!std::isfinite(step) || step <= 0) {
        return mt5VolumeToLots(volumeMin);
    }
    // 1e-9 keeps a minimum that is a whole number of steps from rounding up past itself.
    const double steps = std::ceil(mt5VolumeToLots(volumeMin) / step - 1e-9);
    return std::max(step, steps * step);
}

}  // namespace norva::pylon::tradehelper
