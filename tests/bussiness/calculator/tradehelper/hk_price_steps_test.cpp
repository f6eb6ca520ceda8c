/*
 * Checks the tick size, valid range, single step and 24-step limit of Hong Kong stock prices
 * against tables of rows. A helper builds an instrument from a spread code and an exchange, and
 * each table runs through its own parameterised fixture, one test per row. The expectations rest
 * on shared bands: the spread code picks a table, the price picks the band and its tick, and the
 * limit walks steps that change size at a band edge.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bussiness/calculator/tradehelper/hk_price_steps.h"
#include "common_msg_def.pb.h"

namespace norva::pylon::tradehelper {
namespace {

using norva::common::InstrumentInfo;

// 15 is the exchange the spread tables apply to; 36 and 16 are passed to show the fallback. An
// empty spread still creates the stock part, a different case from an instrument that has none.
std::shared_ptr<InstrumentInfo> stock(const char* spread, int exchange = 15)
{
    auto instrument = std::make_shared<InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    instrument->mutable_stock()->set_spread(spread);
    return instrument;
}

struct TickRow
{
    // Becomes part of the test name, so it must be unique in its table and hold only letters,
    // digits and underscores; hence 9999_95.
    const char* name;
    const char* spread;
    double price;
    double tick;
};

class HkTickSizeTest : public ::testing::TestWithParam<TickRow>
{
};

TEST_P(HkTickSizeTest, BandGivesTheTick)
{
    EXPECT_DOUBLE_EQ(getHkTickSize(stock(GetParam().spread), GetParam().price), GetParam().tick);
}

// An edge belongs to the upper band: with 01, 0.49 gives 0.005 and 0.5 gives 0.01, and
// 0.4999999999999 counts as 0.5. Past the end of a code's table, 9995 for 01 or 9999 for 05, the
// tick is 0.001, the same as for an unknown code.
INSTANTIATE_TEST_SUITE_P(
    Rows, HkTickSizeTest,
    ::testing::Values(TickRow{"Code01Below001", "01", 0.005, 0.001},
                      TickRow{"Code01At049", "01", 0.49, 0.005}, TickRow{"Code01At05", "01", 0.5, 0.01},
                      TickRow{"Code01WithinTolerance", "01", 0.4999999999999, 0.01},
                      TickRow{"Code01At10", "01", 10, 0.02}, TickRow{"Code01At150", "01", 150, 0.1},
                      TickRow{"Code01At6000", "01", 6000, 5}, TickRow{"Code01At9995", "01", 9995, 0.001},
                      TickRow{"Code01Above9999", "01", 12000, 0.001}, TickRow{"Code05At2", "05", 2, 0.002},
                      TickRow{"Code05At7", "05", 7, 0.005}, TickRow{"Code05At9996", "05", 9996, 1},
                      TickRow{"Code05At9999", "05", 9999, 0.001}, TickRow{"Code03At05", "03", 0.5, 0.05},
                      TickRow{"Code03At049", "03", 0.49, 0.001},
                      TickRow{"Code03At9999_95", "03", 9999.95, 0.001}, TickRow{"OtherCode", "07", 50, 0.001},
                      TickRow{"NoCode", "", 50, 0.001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HkTickSize, MissingOrForeignInstrumentGivesOneThousandth)
{
    EXPECT_DOUBLE_EQ(getHkTickSize(nullptr, 50), 0.001);
    EXPECT_DOUBLE_EQ(getHkTickSize(stock("01", 36), 50), 0.001);
    auto noStockPart = std::make_shared<InstrumentInfo>();
    noStockPart->mutable_base()->set_exchange(norva::common::SEHK);
    EXPECT_DOUBLE_EQ(getHkTickSize(noStockPart, 50), 0.001);
    // Without a spread code there is no range to leave, so even a tiny price is not out.
    EXPECT_FALSE(isOutOfHkSpreadRange(noStockPart, 0.0001));
}

struct RangeRow
{
    const char* name;
    const char* spread;
    double price;
    bool out;
};

class HkSpreadRangeTest : public ::testing::TestWithParam<RangeRow>
{
};

TEST_P(HkSpreadRangeTest, PlainComparisons)
{
    EXPECT_EQ(isOutOfHkSpreadRange(stock(GetParam().spread), GetParam().price), GetParam().out);
}

// The low end lies inside and the high end outside: 01 accepts 0.01 and rejects 9995.
INSTANTIATE_TEST_SUITE_P(
    Rows, HkSpreadRangeTest,
    ::testing::Values(RangeRow{"Code01Low", "01", 0.009, true}, RangeRow{"Code01In", "01", 0.01, false},
                      RangeRow{"Code01High", "01", 9995, true}, RangeRow{"Code03Low", "03", 0.49, true},
                      RangeRow{"Code03In", "03", 9999.9, false}, RangeRow{"Code03High", "03", 9999.95, true},
                      RangeRow{"Code05High", "05", 9999, true}, RangeRow{"Code05In", "05", 9998, false},
                      RangeRow{"OtherCode", "02", 0.0001, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct StepRow
{
    const char* name;
    const char* spread;
    double price;
    // Matters where the two directions differ, such as on a band edge or past the end of the
    // table.
    bool down;
    double step;
};

class HkPriceStepTest : public ::testing::TestWithParam<StepRow>
{
};

TEST_P(HkPriceStepTest, StepOfThePrice)
{
    EXPECT_DOUBLE_EQ(getHkPriceStep(stock(GetParam().spread), GetParam().price, GetParam().down),
                     GetParam().step);
}

// Going down from an edge uses the band below: at 10 with 01 the step is 0.01 down and 0.02 up.
// The 10.000000000000005 row needs a tolerance, or rounding noise would put the price inside the
// upper band. At 9995 down gives 0 and up 0.001, so a caller walking down by this step alone would
// stand still there.
INSTANTIATE_TEST_SUITE_P(Rows, HkPriceStepTest,
                         ::testing::Values(StepRow{"DownFromEdge10", "01", 10, true, 0.01},
                                           StepRow{"UpFromEdge10", "01", 10, false, 0.02},
                                           StepRow{"DownNearEdge10", "01", 10.000000000000005, true, 0.01},
                                           StepRow{"DownFromEdge05", "01", 0.5, true, 0.005},
                                           StepRow{"DownInsideBand", "01", 10.5, true, 0.02},
                                           StepRow{"DownFromEdge1Code05", "05", 1, true, 0.001},
                                           StepRow{"DownOutOfRange", "01", 9995, true, 0},
                                           StepRow{"UpOutOfRange", "01", 9995, false, 0.001},
                                           StepRow{"InvalidPrice", "01", 0, false, 0.001},
                                           StepRow{"Code03DownFromEdge", "03", 0.5, true, 0.001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HkPriceStep, ForeignInstrumentGivesOneThousandth)
{
    EXPECT_DOUBLE_EQ(getHkPriceStep(stock("01", 36), 10, false), 0.001);
    EXPECT_DOUBLE_EQ(getHkPriceStep(nullptr, 10, true), 0.001);
}

struct LimitRow
{
    const char* name;
    const char* spread;
    double price;
    bool down;
    double limit;
};

class HkPriceLimit24Test : public ::testing::TestWithParam<LimitRow>
{
};

TEST_P(HkPriceLimit24Test, TwentyFourStepsAway)
{
    // The limit adds up as many as 24 floating-point steps, so its rounding can exceed what
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_NEAR(getHkPriceLimit24(stock(GetParam().spread), GetParam().price, GetParam().down),
                GetParam().limit, 1e-9);
}

// Up from 9.9 with 01 takes 10 steps of 0.01 to the edge 10 and 14 of 0.02, giving 10.28. A clamp
// can end the walk early: 9990 with 05 reaches 9999 after nine steps of 1. The result can even lie
// against the direction asked for, as 03 from 0.05 down gives 0.5.
INSTANTIATE_TEST_SUITE_P(Rows, HkPriceLimit24Test,
                         ::testing::Values(LimitRow{"UpAcrossEdge10", "01", 9.9, false, 10.28},
                                           // 14 steps of 0.02 down to the edge 10, then 10 steps of 0.01.
                                           LimitRow{"DownAcrossEdge10", "01", 10.28, true, 9.9},
                                           LimitRow{"DownClampsAt001", "01", 0.02, true, 0.01},
                                           LimitRow{"UpClampsAt9995", "01", 9990, false, 9995},
                                           LimitRow{"Code05UpClampsAt9999", "05", 9990, false, 9999},
                                           // "03" stops at its range ends, tested on the walked value.
                                           LimitRow{"Code03DownFromBelowRange", "03", 0.05, true, 0.5},
                                           LimitRow{"Code03DownStopsAtRangeStart", "03", 0.6, true, 0.5},
                                           LimitRow{"Code03UpStopsAtRangeEnd", "03", 9999.9, false, 9999.95},
                                           LimitRow{"Code03UpFromTop", "03", 9999.95, false, 9999.95},
                                           // No table: steps of 0.001 that never reach zero.
                                           LimitRow{"NoTableDownStopsAtSmallestStep", "", 0.01, true, 0.001},
                                           LimitRow{"NoTableUp", "07", 1, false, 1.024},
                                           LimitRow{"Code03Up", "03", 1, false, 2.2},
                                           LimitRow{"InvalidPriceUnchanged", "01", -3, false, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no walk at all here, unlike an instrument of exchange 15 with an unknown code, which
// moves by 24 × 0.001.
TEST(HkPriceLimit24, ForeignInstrumentKeepsThePrice)
{
    EXPECT_DOUBLE_EQ(getHkPriceLimit24(stock("01", 16), 12.34, false), 12.34);
    EXPECT_DOUBLE_EQ(getHkPriceLimit24(nullptr, 12.34, true), 12.34);
}

}  // namespace
}  // namespace norva::pylon::tradehelper
