#pragma once

// MT5 volumes travel in ten-thousandths of a lot. Every builder and reader converts through these,
// so a lot size typed as 0.57 goes out as 5700 and never as 5699.

#include <cstdint>

namespace norva::pylon::tradehelper {

// Lots to the wire volume, rounded to the nearest unit; a negative or non-finite size gives 0.
uint64_t mt5LotsToVolume(double lots);
double mt5VolumeToLots(uint64_t volume);

}  // namespace norva::pylon::tradehelper
