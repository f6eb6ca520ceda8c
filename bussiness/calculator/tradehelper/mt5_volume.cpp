#include "bussiness/calculator/tradehelper/mt5_volume.h"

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

}  // namespace norva::pylon::tradehelper
