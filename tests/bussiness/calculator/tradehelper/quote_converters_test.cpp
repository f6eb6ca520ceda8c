/*
 * Checks the conversion of raw integer quote messages into local records holding doubles. Most
 * tests fill a source message, convert it, and compare both the scaled fields and those the
 * conversion must leave at their defaults. Prices are divided by ten to the power of the precision
 * in the common info, while ratios use a fixed divisor. The later tests cover the fallbacks for a
 * missing last price, the choice of the stock part, contract multipliers and forex profit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::tradehelper {
namespace {

using norva::quote::QuoteBasicInfo;
using norva::quote::QuoteOrderBookData;
using norva::quote::QuoteSnapshot;

// Gives nearly every common field its own nonzero value, so a field that a conversion leaves out
// shows up as 0 and a mixed-up field shows a wrong number. Tests add the part for their kind on
// top.
std::shared_ptr<QuoteSnapshot> snapshot(unsigned int precision)
{
    auto s = std::make_shared<QuoteSnapshot>();
    s->mutable_common_info()->set_precision(precision);
    s->set_open(10100);
    s->set_high(10500);
    s->set_low(9900);
    s->set_close(10000);
    s->set_last(10200);
    s->set_average(10150);
    s->set_turnover(123456789);
    s->set_volume(5000);
    s->set_rise_fall(-200);
    s->set_r_f_ratio(-196);
    s->set_daily_increase(-7);
    // One nanosecond short of two seconds: cutting to whole seconds gives 1, while rounding would
    // give 2.
    s->set_source_update_time(1999999999ull);
    return s;
}

// Prices and turnover follow the precision: 10100 / 10^2 = 101.0. Ratios are divided by 10^4
// whatever the precision: -196 becomes -0.0196 and an amplitude of 2500 becomes 0.25. Volume and
// total market value are counts and pass through unscaled.
TEST(QuoteConverters, StockSnapshotScalesPricesAndRatios)
{
    auto source = snapshot(2);
    source->mutable_stock()->set_preclose(10400);
    source->mutable_stock()->set_amplitude(2500);
    source->mutable_stock()->set_total_market_val(3000000000000);
    source->mutable_stock()->set_pe_ratio(777);  // not converted
    const auto local = toLocalStockSnapshot(source);
    EXPECT_DOUBLE_EQ(local->open(), 101.0);
    EXPECT_DOUBLE_EQ(local->close(), 100.0);
    EXPECT_DOUBLE_EQ(local->last(), 0.0);  // only the last-price converters fill last
    EXPECT_DOUBLE_EQ(local->turnover(), 1234567.89);
    EXPECT_EQ(local->volume(), 5000u);
    EXPECT_DOUBLE_EQ(local->rise_fall(), -2.0);
    EXPECT_DOUBLE_EQ(local->r_f_ratio(), -0.0196);
    // The source holds -7 and a time, so these zeros show that the stock conversion leaves both
    // fields out.
    EXPECT_EQ(local->daily_increase(), 0);
    EXPECT_EQ(local->source_update_time(), 0u);
    ASSERT_TRUE(local->has_stock());
    EXPECT_DOUBLE_EQ(local->stock().preclose(), 104.0);
    EXPECT_DOUBLE_EQ(local->stock().amplitude(), 0.25);
    EXPECT_EQ(local->stock().total_market_val(), 3000000000000);
    EXPECT_DOUBLE_EQ(local->stock().pe_ratio(), 0.0);
}

// An absent common info reads as precision 0, and 10^0 = 1 leaves the price as it is.
TEST(QuoteConverters, NoCommonInfoScalesByOne)
{
    auto source = std::make_shared<QuoteSnapshot>();
    source->set_high(123);
    EXPECT_DOUBLE_EQ(toLocalIndexSnapshot(source)->high(), 123.0);
}

// A precision past the range of a double scales every price to 0 at once: isValidPrice then
// shows "--" for it.
TEST(QuoteConverters, PrecisionPastTheRangeScalesToZero)
{
    // The largest 32-bit precision. Volume does not depend on the scale, so it survives while the
    // prices go to 0.
    const auto local = toLocalStockSnapshot(snapshot(4294967295u));
    EXPECT_EQ(local->open(), 0.0);
    EXPECT_EQ(local->turnover(), 0.0);
    EXPECT_EQ(local->volume(), 5000u);
}

// One source goes through several conversions, so the differences come from the conversions alone.
// A zero here means the field is left out, since the source has it filled.
TEST(QuoteConverters, KindsSetTheirCommonFields)
{
    auto source = snapshot(2);
    const auto trust = toLocalTrstSnapshot(source);
    EXPECT_DOUBLE_EQ(trust->average(), 0.0);
    EXPECT_DOUBLE_EQ(trust->open(), 101.0);
    // The index conversion drops the close but keeps the average, 10150 / 100 = 101.5, the reverse
    // of the stock rule for close.
    const auto index = toLocalIndexSnapshot(source);
    EXPECT_DOUBLE_EQ(index->close(), 0.0);
    EXPECT_DOUBLE_EQ(index->average(), 101.5);
    // The daily increase is copied without scaling, so -7 stays -7 at precision 2.
    const auto future = toLocalFutureSnapshot(source, 2);
    EXPECT_EQ(future->daily_increase(), -7);
    EXPECT_DOUBLE_EQ(future->close(), 100.0);
    // The rise and fall record carries close, rise and fall and the time, but neither open nor
    // volume.
    const auto riseFall = toLocalQuoteSnapshotRiseFall(source);
    EXPECT_EQ(riseFall->source_update_time(), 1u);  // nanoseconds to whole seconds
    EXPECT_DOUBLE_EQ(riseFall->open(), 0.0);
    EXPECT_DOUBLE_EQ(riseFall->close(), 100.0);
    EXPECT_DOUBLE_EQ(riseFall->rise_fall(), -2.0);
    EXPECT_EQ(riseFall->volume(), 0u);
}

// With precision 5 a bid of 110500 becomes 1.105, while the spread stays a whole number. The
// precision itself is carried along in the local common info, and the common prices such as open
// stay at 0.
TEST(QuoteConverters, ForexKeepsNanosecondsAndPrecision)
{
    auto source = snapshot(5);
    source->mutable_forexs()->set_bid(110500);
    source->mutable_forexs()->set_ask(110520);
    source->mutable_forexs()->set_spread(20);
    const auto local = toLocalForexSnapshot(source);
    EXPECT_DOUBLE_EQ(local->forexs().bid(), 1.105);
    EXPECT_DOUBLE_EQ(local->forexs().ask(), 1.1052);
    EXPECT_EQ(local->forexs().spread(), 20);
    // Kept in nanoseconds, unlike the rise and fall record, which cuts the same value to 1 second.
    EXPECT_EQ(local->source_update_time(), 1999999999u);
    EXPECT_EQ(local->common_info().precision(), 5u);
    EXPECT_DOUBLE_EQ(local->open(), 0.0);
    EXPECT_DOUBLE_EQ(local->turnover(), 0.0);
}

// Three scales meet in one part. Implied volatility is divided by 100 (4567 gives 45.67),
// make_point by 10^4 (-12345 gives -1.2345) and the outstanding quantity by nothing. Precision 3
// would give 4.567 and -12.345, so these fields must not use the price scale.
TEST(QuoteConverters, WarrantDividesVolatilityByHundred)
{
    auto source = snapshot(3);
    source->mutable_warrant()->set_implied_volatility(4567);
    source->mutable_warrant()->set_make_point(-12345);
    source->mutable_warrant()->set_outstanding_quantity(900);
    const auto local = toLocalWarrantSnapshot(source);
    EXPECT_DOUBLE_EQ(local->warrant().implied_volatility(), 45.67);
    EXPECT_DOUBLE_EQ(local->warrant().make_point(), -1.2345);
    EXPECT_DOUBLE_EQ(local->warrant().outstanding_quantity(), 900.0);
}

// Category 4 reads the source's opt part but writes the local future part, so callers find options
// and futures in one place. Precision 1 turns 1234 into 123.4.
TEST(QuoteConverters, OptionFutureSnapshotReadsTheOptionPart)
{
    auto source = snapshot(1);
    source->mutable_opt()->set_settlement_price(1234);
    source->mutable_opt()->set_open_interest(77);
    const auto local = toLocalFutureSnapshot(source, 4);
    EXPECT_DOUBLE_EQ(local->future().settlement_price(), 123.4);
    EXPECT_EQ(local->future().open_interrest(), 77u);
    // The category decides, not the part present: with category 1 no future part is made.
    EXPECT_FALSE(toLocalFutureSnapshot(source, 1)->has_future());
}

// A last of 0 counts as no trade yet, and the category picks the substitute: previous close for 1,
// settlement price for 2 and 4. A nonzero last wins over both.
TEST(QuoteConverters, LastPriceFromSnapshotFallsBack)
{
    auto stock = snapshot(2);
    stock->set_last(0);
    stock->mutable_stock()->set_preclose(5050);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromSnapshot(stock, 1)->last(), 50.5);

    auto spread = snapshot(2);
    spread->set_last(0);
    // For a spread the settlement price is no substitute, so last stays 0 although 9999 is set.
    spread->mutable_future()->set_is_spread(true);
    spread->mutable_future()->set_settlement_price(9999);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromSnapshot(spread, 2)->last(), 0.0);

    auto future = snapshot(2);
    future->set_last(0);
    future->mutable_future()->set_settlement_price(9999);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromSnapshot(future, 2)->last(), 99.99);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromSnapshot(snapshot(2), 2)->last(), 102.0);

    auto option = snapshot(2);
    option->set_last(0);
    option->mutable_opt()->set_settlement_price(777);
    // Category 8 has no substitute, so its filled previous close is ignored and last stays 0.
    auto other = snapshot(2);
    other->set_last(0);
    other->mutable_stock()->set_preclose(5050);
    // The push path's last without the record: the same answer for each fallback.
    const struct
    {
        std::shared_ptr<QuoteSnapshot> source;
        int category;
        double last;
    } cases[] = {{stock, 1, 50.5},   {spread, 2, 0.0},  {future, 2, 99.99}, {snapshot(2), 2, 102.0},
                 {option, 4, 7.77},  {other, 8, 0.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(snapshotLast(*c.source, c.category), c.last) << c.category;
        EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromSnapshot(c.source, c.category)->last(), c.last) << c.category;
    }
}

// A stock-like instrument not traded yet stands on the previous close of the part its snapshot
// carries: a warrant's, a CBBC's, an inline warrant's, a fund's own, not an empty stock part's.
TEST(QuoteConverters, LastBeforeTheFirstTradeIsThePreviousCloseOfTheKindsOwnPart)
{
    const struct
    {
        const char* name;
        // Touching the mutable accessor is what makes the part present in the message; each row
        // fills just one.
        std::function<void(QuoteSnapshot&)> part;
    } rows[] = {{"warrant", [](QuoteSnapshot& s) { s.mutable_warrant()->set_preclose(215); }},
                {"cbbc", [](QuoteSnapshot& s) { s.mutable_cbbc()->set_preclose(215); }},
                {"inline warrant", [](QuoteSnapshot& s) { s.mutable_inner()->set_preclose(215); }},
                {"fund", [](QuoteSnapshot& s) { s.mutable_trst()->set_preclose(215); }},
                {"share", [](QuoteSnapshot& s) { s.mutable_stock()->set_preclose(215); }}};
    for (const auto& row : rows) {
        auto source = snapshot(3);
        source->set_last(0);
        row.part(*source);
        // 215 at precision 3 is 0.215. The category is 1 for each row, so only the part carried
        // can lead to the right previous close.
        EXPECT_DOUBLE_EQ(snapshotLast(*source, 1), 0.215) << row.name;
        EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromSnapshot(source, 1)->last(), 0.215) << row.name;
    }
}

// A fund's figures are the trust conversion's and its average the snapshot's own, which that
// conversion leaves out.
TEST(QuoteConverters, FundSnapshotCarriesTheSnapshotsAverage)
{
    // At precision 3 the average is 10150 / 1000 = 10.15 and the previous close 21.46, while the
    // amplitude uses the ratio divisor: 93 / 10^4 = 0.0093.
    auto source = snapshot(3);
    source->mutable_trst()->set_preclose(21460);
    source->mutable_trst()->set_amplitude(93);
    const auto fund = toLocalFundSnapshot(source);
    EXPECT_DOUBLE_EQ(fund->average(), 10.15);
    EXPECT_DOUBLE_EQ(fund->trst().preclose(), 21.46);
    EXPECT_DOUBLE_EQ(fund->trst().amplitude(), 0.0093);
    EXPECT_DOUBLE_EQ(fund->open(), toLocalTrstSnapshot(source)->open());
    EXPECT_DOUBLE_EQ(toLocalTrstSnapshot(source)->average(), 0.0);
}

// A stock-like snapshot is read by the part it carries, whatever product type the instrument
// has (a US fund is a US equity type, 30 to 45, whose snapshot carries a trust part); one that
// carries none by its product type.
TEST(QuoteConverters, AStockSnapshotIsReadByThePartItCarriesElseByItsProductType)
{
    const struct
    {
        const char* name;
        int productType;
        std::function<void(QuoteSnapshot&)> part;
        StockPart kind;
        // The raw integer from the message, before the precision is applied.
        std::int64_t preclose;
    } rows[] = {
        {"US fund", 30, [](QuoteSnapshot& s) { s.mutable_trst()->set_preclose(571330); }, StockPart::Fund, 571330},
        {"US share", 30, [](QuoteSnapshot& s) { s.mutable_stock()->set_preclose(229870); }, StockPart::Share,
         229870},
        {"trust as a share's type", 11, [](QuoteSnapshot& s) { s.mutable_trst()->set_preclose(21460); },
         StockPart::Fund, 21460},
        {"warrant's part", 30, [](QuoteSnapshot& s) { s.mutable_warrant()->set_preclose(215); }, StockPart::Warrant,
         215},
        {"CBBC's part", 11, [](QuoteSnapshot& s) { s.mutable_cbbc()->set_preclose(216); }, StockPart::Cbbc, 216},
        {"inline warrant's part", 11, [](QuoteSnapshot& s) { s.mutable_inner()->set_preclose(217); },
         StockPart::Inner, 217},
        {"share's part for a trust", 22, [](QuoteSnapshot& s) { s.mutable_stock()->set_preclose(218); },
         StockPart::Share, 218},
        {"no part, trust", 23, [](QuoteSnapshot&) {}, StockPart::Fund, 0},
        {"no part, warrant", 18, [](QuoteSnapshot&) {}, StockPart::Warrant, 0},
        {"no part, CBBC", 20, [](QuoteSnapshot&) {}, StockPart::Cbbc, 0},
        {"no part, inline warrant", 27, [](QuoteSnapshot&) {}, StockPart::Inner, 0},
        {"no part, US equity", 31, [](QuoteSnapshot&) {}, StockPart::Share, 0},
        {"an index's part", 30, [](QuoteSnapshot& s) { s.mutable_index()->set_preclose(219); }, StockPart::Share, 0},
    };
    // Both functions must agree on the part. In the last row the index part is not a stock-like
    // one, so product type 30 decides for a share, and the previous close is 0 from the absent
    // stock part, not the index's 219.
    for (const auto& row : rows) {
        auto source = snapshot(3);
        row.part(*source);
        EXPECT_EQ(stockPartOf(*source, row.productType), row.kind) << row.name;
        EXPECT_EQ(stockPartPreclose(*source, row.productType), row.preclose) << row.name;
    }
}

// Before a snapshot arrives, basic info supplies the last price for options and futures from the
// previous settlement, not from the previous close. The option's close, 2e13 after scaling, must
// not show up: the answer is 1234 / 100 = 12.34.
TEST(QuoteConverters, LastPriceFromBasicInfoTakesPreviousSettlement)
{
    auto option = std::make_shared<QuoteBasicInfo>();
    option->set_pre_close(2000000000000000);  // 2e15 with precision 2: above 1e12
    option->mutable_common_info()->set_precision(2);
    option->mutable_opt()->set_pre_settlement_price(1234);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshot(option, 4)->last(), 12.34);

    auto future = std::make_shared<QuoteBasicInfo>();
    // No common info is set here, so the scale is 1 and 88 stays 88.
    future->mutable_future()->set_pre_settlement_price(88);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshot(future, 2)->last(), 88.0);
    // A spread gets no price from its settlement, the same rule as for snapshots.
    future->mutable_future()->set_is_spread(true);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshot(future, 2)->last(), 0.0);
}

// Only the first level of a side is carried over. An empty book gives null for category 2 but an
// empty record for category 3, so callers must check the pointer before use.
TEST(QuoteConverters, OrderBookTakesTheBestLevels)
{
    auto book = std::make_shared<QuoteOrderBookData>();
    book->mutable_common_info()->set_precision(3);
    EXPECT_EQ(toLocalOrderBook(book, 2), nullptr);
    const auto other = toLocalOrderBook(book, 3);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->bids_data_size(), 0);

    auto* bid = book->mutable_order_book()->add_bids_data();
    bid->set_price(12345);
    bid->set_volume(10);
    // A second, lower bid: the result must still hold one bid, the 12345 one, read as 12.345.
    book->mutable_order_book()->add_bids_data()->set_price(12000);
    const auto bidsOnly = toLocalOrderBook(book, 1);
    ASSERT_NE(bidsOnly, nullptr);
    ASSERT_EQ(bidsOnly->bids_data_size(), 1);
    EXPECT_EQ(bidsOnly->asks_data_size(), 0);
    EXPECT_DOUBLE_EQ(bidsOnly->bids_data(0).price(), 12.345);
    EXPECT_EQ(bidsOnly->bids_data(0).volume(), 10u);
    // With bids alone the last price is the best bid; the book below has asks alone and gives the
    // best ask.
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromOrderBook(book)->last(), 12.345);

    auto asksOnly = std::make_shared<QuoteOrderBookData>();
    asksOnly->mutable_order_book()->add_asks_data()->set_price(7);
    EXPECT_DOUBLE_EQ(toLocalQuoteSnapshotFromOrderBook(asksOnly)->last(), 7.0);
}

// The category picks the part to convert: 1 copies the stock's lot size and maturity date as they
// are, and 4 puts the option's open interest into the local future part.
TEST(QuoteConverters, BasicInfoByCategory)
{
    auto basic = std::make_shared<QuoteBasicInfo>();
    basic->mutable_common_info()->set_precision(2);
    basic->set_instr_name("腾讯控股");
    basic->set_pre_close(38000);
    basic->mutable_stock()->set_lot_size(100);
    basic->mutable_stock()->set_maturity_date("20301231");
    const auto stock = toLocalQuoteBasicInfo(basic, 1);
    EXPECT_EQ(stock->instr_name(), "腾讯控股");
    EXPECT_DOUBLE_EQ(stock->pre_close(), 380.0);
    EXPECT_EQ(stock->stock().lot_size(), 100u);
    EXPECT_EQ(stock->stock().maturity_date(), "20301231");

    auto option = std::make_shared<QuoteBasicInfo>();
    option->mutable_opt()->set_pre_open_interest(555);
    const auto local = toLocalQuoteBasicInfo(option, 4);
    EXPECT_TRUE(local->has_future());
    EXPECT_EQ(local->future().pre_open_interrest(), 555u);
}

// The multiplier is divided by ten to its own precision in whole numbers: 12345 / 10^2 = 123, with
// the rest dropped. The precision is still reported as 2, so it must not be applied to the result
// again.
TEST(QuoteConverters, ContractTermsOfFuturesAndOptions)
{
    auto future = std::make_shared<norva::common::InstrumentInfo>();
    future->mutable_proc()->set_category_type(norva::common::CategoryType(2));
    future->mutable_future()->set_contract_multiplier(12345);
    future->mutable_future()->set_contract_multiplier_precision(2);
    future->mutable_future()->set_expire_date("20240628");
    future->mutable_future()->set_is_enable(true);
    const auto terms = toLocalFtOrOptInstr(future);
    EXPECT_EQ(terms->contract_multiplier(), 123u);
    EXPECT_EQ(terms->contract_multiplier_precision(), 2u);
    EXPECT_EQ(terms->expire_date(), "20240628");
    EXPECT_TRUE(terms->is_enable());

    // The future part is still filled, but category 1 has no such terms. A null source likewise
    // gives an empty record rather than a null pointer, since the result is used at once.
    future->mutable_proc()->set_category_type(norva::common::CategoryType(1));
    EXPECT_EQ(toLocalFtOrOptInstr(future)->contract_multiplier(), 0u);
    EXPECT_EQ(toLocalFtOrOptInstr(nullptr)->contract_multiplier(), 0u);
}

struct MultiplierRow
{
    const char* name;
    std::uint64_t multiplier;
    std::uint64_t precision;
    std::uint64_t expected;  // 0: left empty
};

// Carries no state of its own; it only ties the rows to the test body.
class ContractMultiplierTest : public ::testing::TestWithParam<MultiplierRow>
{
};

// The precision keeps its 64 bits (2^32 + 2 is not 2), a multiplier at the top of the range is
// divided without a trip through a double, and a precision past 10^18 leaves the field empty.
TEST_P(ContractMultiplierTest, DividedInWholeNumbers)
{
    auto option = std::make_shared<norva::common::InstrumentInfo>();
    option->mutable_proc()->set_category_type(norva::common::CategoryType(4));
    option->mutable_opt()->set_contract_multiplier(GetParam().multiplier);
    option->mutable_opt()->set_contract_multiplier_precision(GetParam().precision);
    const auto terms = toLocalFtOrOptInstr(option);
    EXPECT_EQ(terms->contract_multiplier(), GetParam().expected);
    // The precision is passed on unchanged even where the multiplier was left empty.
    EXPECT_EQ(terms->contract_multiplier_precision(), GetParam().precision);
}

// ~0ull is 18446744073709551615, so dividing by 10^18 leaves 18. For 2^32 + 2, a precision cut to
// 32 bits would become 2 and give 500 / 100 = 5 instead of 0. The lambda turns each row's name
// into the test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContractMultiplierTest,
    ::testing::Values(MultiplierRow{"Plain", 12345, 2, 123},
                      MultiplierRow{"TopOfRange", ~0ull, 0, ~0ull},
                      MultiplierRow{"TopOfRangeBy1e18", ~0ull, 18, 18},
                      MultiplierRow{"PrecisionPast32Bits", 500, (1ull << 32) + 2, 0},
                      MultiplierRow{"PrecisionPast18", 5000000000000000000ull, 19, 0},
                      MultiplierRow{"PrecisionAtTop", 500, ~0ull, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A volume of 10000 is one lot, so a long position earns (1.1050 - 1.1000) * 100000 = 500 from the
// first price. Action 1 turns the sign and uses the second price: (1.1000 - 1.1050) * 100000 =
// -500. The unused price differs each time, so a mix-up would show as 600 or -400.
TEST(QuoteConverters, ForexPositionProfit)
{
    auto position = std::make_shared<norva::mt5::PositionRsp>();
    position->set_volume(10000);
    position->set_price_open(1.1000);
    position->set_rate_profit(1);
    position->set_contract_size(100000);
    EXPECT_NEAR(calForexPositionProfitLoss(position, 1.1050, 1.1060), 500.0, 1e-6);
    position->set_action(norva::mt5::EnPositionAction(1));
    EXPECT_NEAR(calForexPositionProfitLoss(position, 1.1040, 1.1050), -500.0, 1e-6);
    // A missing position gives 0, whereas a position with missing terms gives NaN below.
    EXPECT_DOUBLE_EQ(calForexPositionProfitLoss(nullptr, 1, 1), 0.0);
    // Without the server's contract size or profit rate no profit can be made: not a zero.
    const std::pair<double, double> terms[] = {{0.0, 1.0}, {100000.0, 0.0}, {0.0, 0.0}};
    for (const auto& [size, rate] : terms) {
        position->set_contract_size(size);
        position->set_rate_profit(rate);
        // NaN is not equal to itself, so it has to be tested with isnan rather than by comparison.
        EXPECT_TRUE(std::isnan(calForexPositionProfitLoss(position, 1.1040, 1.1050))) << size << " " << rate;
    }
}

}  // namespace
}  // namespace norva::pylon::tradehelper
