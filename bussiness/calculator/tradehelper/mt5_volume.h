#pragma once

// MT5 volumes travel in ten-thousandths of a lot. Every builder and reader converts through these,
// so a lot size typed as 0.57 goes out as 5700 and never as 5699.

#include <cstdint>

namespace norva::pylon::tradehelper {

// Lots to the wire volume, rounded to the nearest unit; a negative or non-finite size gives 0.
uint64_t mt5LotsToVolume(double lots);
double mt5VolumeToLots(uint64_t volume);
// The least volume in lots an order or a close may carry where volumes go in steps of step lots:
// one step, or the symbol's minimum (a wire volume) taken up to the next step when that is more.
// The ticket and the close dialog start their volume's range, and so its tip, there: never at 0.
double mt5LeastLots(uint64_t volumeMin, double step);

}  // namespace norva::pylon::tradehelper
