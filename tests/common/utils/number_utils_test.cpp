#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

#include "common/utils/number_utils.h"

namespace norva::pylon::uicore {
namespace {

TEST(StepDecimals, OneCountForEveryStep)
{
    // One count of decimals for the validators, the step formatter and the line edits.
    const std::pair<double, int> steps[] = {{0.0001, 4}, {5, 0}, {DBL_MAX, 2}, {0, 2}, {1e-12, 2},
                                            {0.25, 2},   {0.29, 2}, {0.005, 3}, {1, 0}, {-0.01, 2}};
    for (const auto& [step, decimals] : steps) {
        EXPECT_EQ(decimalsOfStep(step), decimals) << step;
    }
    EXPECT_EQ(maxOfSameDigits(0), 0);
    EXPECT_EQ(maxOfSameDigits(-5), 0);
    EXPECT_EQ(maxOfSameDigits(5), 9);
    EXPECT_EQ(maxOfSameDigits(42), 99);
    EXPECT_EQ(maxOfSameDigits(100), 999);
    EXPECT_EQ(maxOfSameDigits(INT_MAX), INT_MAX);
}

TEST(PowerOfTen, ExactInRangeInfinitePastIt)
{
    EXPECT_EQ(powerOfTen(0), 1.0);
    EXPECT_EQ(powerOfTen(3), 1000.0);
    EXPECT_EQ(powerOfTen(8), 1e8);
    EXPECT_EQ(powerOfTen(22), 1e22);
    EXPECT_DOUBLE_EQ(powerOfTen(23), 1e23);
    EXPECT_DOUBLE_EQ(powerOfTen(308), 1e308);
    EXPECT_TRUE(std::isinf(powerOfTen(309)));
    // Precisions a server may send; each is one look-up, not a loop of that many steps.
    EXPECT_TRUE(std::isinf(powerOfTen(4294967295ull)));
    EXPECT_TRUE(std::isinf(powerOfTen((1ull << 32) + 2)));
    EXPECT_TRUE(std::isinf(powerOfTen(~0ull)));
}

}  // namespace
}  // namespace norva::pylon::uicore
