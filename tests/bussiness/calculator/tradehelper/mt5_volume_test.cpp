// Lots and MT5 wire volumes: every ticket size round-trips exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bussiness/calculator/tradehelper/mt5_volume.h"

namespace {

using norva::pylon::tradehelper::mt5LeastLots;
using norva::pylon::tradehelper::mt5LotsToVolume;
using norva::pylon::tradehelper::mt5VolumeToLots;

// 0.01 to 10.00 lots, as a ticket's spin box yields them (hundredths as doubles).
TEST(Mt5Volume, EveryTicketSizeRoundTrips)
{
    for (int hundredths = 1; hundredths <= 1000; ++hundredths) {
        const double lots = hundredths / 100.0;
        const uint64_t volume = mt5LotsToVolume(lots);
        ASSERT_EQ(volume, static_cast<uint64_t>(hundredths) * 100u) << lots;
        ASSERT_EQ(mt5VolumeToLots(volume), lots) << volume;
        // A size typed as text and read back as a double goes the same way.
        ASSERT_EQ(mt5LotsToVolume(std::stod(std::to_string(lots))), volume) << lots;
    }
}

TEST(Mt5Volume, EdgeSizes)
{
    struct Row
    {
        double lots;
        uint64_t volume;
    };
    const Row rows[] = {
        {0.57, 5700},  // truncation gave 5699
        {1.2, 12000},
        {0.29, 2900},
        {0.0001, 1},
        {0.00004, 0},
        {0.0, 0},
        {-1.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {1e300, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(mt5LotsToVolume(row.lots), row.volume) << row.lots;
    }
    EXPECT_EQ(mt5VolumeToLots(5700), 0.57);
    EXPECT_EQ(mt5VolumeToLots(0), 0.0);
}

// The least volume a ticket or a close takes: a step at least, the minimum up to the next step.
TEST(Mt5Volume, TheLeastVolumeIsAStepOrTheMinimumOnTheSteps)
{
    struct Row
    {
        const char* name;
        uint64_t volumeMin;
        double step;
        double least;
    };
    const Row rows[] = {
        {"NoMinimumIsOneStep", 0, 0.1, 0.1},
        {"AMinimumOnAStepStands", 1000, 0.1, 0.1},
        {"AMinimumBetweenStepsGoesUp", 1500, 0.1, 0.2},
        {"AHundredthStep", 0, 0.01, 0.01},
        {"AMinimumOnHundredths", 500, 0.01, 0.05},
        {"AWholeLot", 10000, 0.01, 1.0},
        {"NoStepIsTheMinimum", 300, 0, 0.03},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(mt5LeastLots(row.volumeMin, row.step), row.least, 1e-12) << row.name;
    }
}

}  // namespace
