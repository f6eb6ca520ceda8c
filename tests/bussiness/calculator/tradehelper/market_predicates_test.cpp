/*
 * Pins the answers of small market helpers, from price validity, exchange kinds and pending orders
 * to decimals, sessions, order expiry, names and board lots. The yes/no and integer helpers run
 * from two tables whose rows hold a call and its expected result; the others have tests of their
 * own. Exchanges, categories and states are passed as bare numbers, and two exchange numberings
 * occur, so a number has a meaning only together with the function it goes to. One test changes
 * the TZ variable and one the language of the shared configuration, and both put a value back at
 * their end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <string>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/shown_instrument_code.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"

namespace norva::pylon::tradehelper {
namespace {

struct PredicateRow
{
    const char* name;
    // A deferred call, so functions with different parameters share one table and run inside the
    // row's own test. The lambdas capture nothing and so depend on no outside object.
    std::function<bool()> call;
    bool expected;
};

class MarketPredicateTest : public ::testing::TestWithParam<PredicateRow>
{
};

TEST_P(MarketPredicateTest, Answers)
{
    EXPECT_EQ(GetParam().call(), GetParam().expected);
}

// The bounds of isValidPrice are inclusive, and NaN passes, so a true answer does not mean the
// price is a number. HKFE is 16 in the common numbering but 6 in the trade gateway's, which is why
// isHkfeTradeExchange takes 6 and refuses 16. Forex needs just one of category 3 or exchange 39,
// while futures need the category and a fitting exchange: (14, 2) is futures but not US futures.
// Whether an order type can be modified may depend on the exchange as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarketPredicateTest,
    ::testing::Values(
        PredicateRow{"ValidLowerEdge", [] { return isValidPrice(1e-10); }, true},
        PredicateRow{"ValidUpperEdge", [] { return isValidPrice(1e12); }, true},
        PredicateRow{"InvalidZero", [] { return isValidPrice(0); }, false},
        PredicateRow{"InvalidNegative", [] { return isValidPrice(-1); }, false},
        PredicateRow{"InvalidAbove", [] { return isValidPrice(1.0000001e12); }, false},
        PredicateRow{"NanPasses", [] { return isValidPrice(std::numeric_limits<double>::quiet_NaN()); },
                     true},
        PredicateRow{"ForexByCategory", [] { return isForex(15, 3); }, true},
        PredicateRow{"ForexByExchange", [] { return isForex(39, 1); }, true},
        PredicateRow{"FuturesSgx", [] { return isFutures(14, 2); }, true},
        PredicateRow{"FuturesSehkIsNot", [] { return isFutures(15, 2); }, false},
        PredicateRow{"FuturesHkfe", [] { return isFutures(16, 2); }, true},
        PredicateRow{"UsFuturesCme", [] { return isUsFutures(13, 2); }, true},
        PredicateRow{"UsFuturesSgxIsNot", [] { return isUsFutures(14, 2); }, false},
        PredicateRow{"HkFutures", [] { return isHkFutures(16, 2); }, true},
        PredicateRow{"HkFuturesOption", [] { return isHkFuturesOption(16, 4); }, true},
        PredicateRow{"HkExchangeHkfe", [] { return isHkExchange(16); }, true},
        PredicateRow{"SehkOnly", [] { return isSehk(16); }, false},
        PredicateRow{"HkfeTradeNumbering", [] { return isHkfeTradeExchange(6); }, true},
        PredicateRow{"HkfeCommonNumberingIsNot", [] { return isHkfeTradeExchange(16); }, false},
        PredicateRow{"UsAse", [] { return isUsExchange(17); }, true},
        PredicateRow{"UsIex", [] { return isUsExchange(38); }, true},
        PredicateRow{"UsFxIsNot", [] { return isUsExchange(39); }, false},
        PredicateRow{"HkStockIndexWhenAsked", [] { return isHkStock(15, 8, true); }, true},
        PredicateRow{"HkStockIndexNotAsked", [] { return isHkStock(15, 8, false); }, false},
        PredicateRow{"UsStockIndex", [] { return isUsStock(36, 8); }, true},
        PredicateRow{"StockOrIndexHkfeIsNot", [] { return isStockOrIndex(16, 1); }, false},
        PredicateRow{"FuturePendingQueued", [] { return isFutureOrderPending(5); }, true},
        PredicateRow{"FuturePendingFinished", [] { return isFutureOrderPending(7); }, false},
        PredicateRow{"FuturePendingWaitCommit", [] { return isFutureOrderPending(18); }, true},
        PredicateRow{"StockPendingPex", [] { return isStockOrderPending(6); }, true},
        PredicateRow{"StockPendingRej", [] { return isStockOrderPending(5); }, false},
        PredicateRow{"Mt5PendingRequestAdd", [] { return isMt5OrderPending(7); }, true},
        PredicateRow{"Mt5PendingFilled", [] { return isMt5OrderPending(4); }, false},
        PredicateRow{"ModifiableLimit", [] { return isFutureOrderTypeModifiable(2, 16); }, true},
        PredicateRow{"ModifiableMarketHkfe", [] { return isFutureOrderTypeModifiable(1, 16); }, true},
        PredicateRow{"StopMarketHkfeIsNot", [] { return isFutureOrderTypeModifiable(3, 16); }, false},
        PredicateRow{"StopLimitCme", [] { return isFutureOrderTypeModifiable(4, 13); }, true},
        PredicateRow{"IcebergIsNot", [] { return isFutureOrderTypeModifiable(9, 13); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntRow
{
    const char* name;
    std::function<int()> call;
    int expected;
};

// A fixture of its own, because a parameterised fixture has a single parameter type.
class MarketIntTest : public ::testing::TestWithParam<IntRow>
{
};

// In the session rows the flag of getUsSessionType decides status 3, giving 1 or 0, whereas
// usPriceSession sees the status alone and gives 0 for it.
TEST_P(MarketIntTest, Gives)
{
    EXPECT_EQ(GetParam().call(), GetParam().expected);
}

// US stock prices get 4 decimals below one dollar and 2 from 1.0 up; a price of 0 means none yet
// and gives 2. A change gets 4 when the price or the one before it lies below a dollar: 1.02 with
// a change of 0.0388 came from 0.9812, while 2.5 with -0.5 came from 3.0 and gets 2.
// quotedPriceDecimals takes an index's own precision, even 0, but the market's in place of 40.
// getDecimalPlaces gives 0 for 0.00001 too, so 0 does not prove a whole number.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarketIntTest,
    ::testing::Values(IntRow{"DecimalsWhole", [] { return getDecimalPlaces(12.0); }, 0},
                      IntRow{"DecimalsEighth", [] { return getDecimalPlaces(0.125); }, 3},
                      IntRow{"DecimalsExponentForm", [] { return getDecimalPlaces(0.00001); }, 0},
                      IntRow{"DecimalsNegative", [] { return getDecimalPlaces(-2.5); }, 1},
                      IntRow{"DecimalsHuge", [] { return getDecimalPlaces(1e15); }, 0},
                      IntRow{"ToCommonHkfe", [] { return convertExchange(6, true); }, 16},
                      IntRow{"ToGatewayCme", [] { return convertExchange(13, false); }, 4},
                      IntRow{"UnmappedKept", [] { return convertExchange(15, true); }, 15},
                      IntRow{"KindBuy", [] { return getMt5OrderKind(0); }, 200},
                      IntRow{"KindCloseBy", [] { return getMt5OrderKind(8); }, 200},
                      IntRow{"KindBuyLimit", [] { return getMt5OrderKind(2); }, 201},
                      IntRow{"UsTradingPreMarket", [] { return getUsSessionType(3, true); }, 1},
                      IntRow{"UsTradingIntraday", [] { return getUsSessionType(3, false); }, 0},
                      IntRow{"UsSuspendIsPost", [] { return getUsSessionType(1, false); }, 2},
                      IntRow{"UsPreMarket", [] { return getUsSessionType(30, false); }, 1},
                      IntRow{"UsOther", [] { return getUsSessionType(12, true); }, 0},
                      IntRow{"UsPriceOfThePreMarket", [] { return usPriceSession(30); }, 1},
                      IntRow{"UsPriceOfTheRegularSession", [] { return usPriceSession(3); }, 0},
                      IntRow{"UsPriceOfTheRegularSessionUsFeed", [] { return usPriceSession(23); }, 0},
                      IntRow{"UsPriceOfThePostMarket", [] { return usPriceSession(31); }, 2},
                      IntRow{"UsPriceAtTheWeekendThePostMarkets", [] { return usPriceSession(1); }, 2},
                      IntRow{"UsPriceBeforeTheOpenTheRegularClose", [] { return usPriceSession(6); }, 0},
                      IntRow{"UsPriceAfterTheCloseTheRegularClose", [] { return usPriceSession(12); }, 0},
                      IntRow{"StockPriceSehk", [] { return stockPriceDecimals(15); }, 3},
                      IntRow{"StockPriceNasdaq", [] { return stockPriceDecimals(36); }, 2},
                      IntRow{"StockPriceNyse", [] { return stockPriceDecimals(35); }, 2},
                      IntRow{"StockPriceAse", [] { return stockPriceDecimals(17); }, 2},
                      IntRow{"StockPriceOtherMarket", [] { return stockPriceDecimals(16); }, 3},
                      IntRow{"QuotedIndexOwnPrecision", [] { return quotedPriceDecimals(8, 2, 3); }, 2},
                      IntRow{"QuotedIndexWholePoints", [] { return quotedPriceDecimals(8, 0, 2); }, 0},
                      IntRow{"QuotedStockMarkets", [] { return quotedPriceDecimals(1, 3, 2); }, 2},
                      IntRow{"QuotedIndexBadPrecision", [] { return quotedPriceDecimals(8, 40, 3); }, 3},
                      IntRow{"TradedUsStock", [] { return tradedPriceDecimals(36, 1, 3, 232.91); }, 2},
                      IntRow{"TradedUsStockAtADollar", [] { return tradedPriceDecimals(35, 1, 3, 1.0); }, 2},
                      IntRow{"TradedUsStockBelowADollar", [] { return tradedPriceDecimals(17, 1, 3, 0.4567); }, 4},
                      IntRow{"TradedUsStockNoPriceYet", [] { return tradedPriceDecimals(36, 1, 3, 0); }, 2},
                      IntRow{"TradedHkStockBelowADollar", [] { return tradedPriceDecimals(15, 1, 3, 0.41); }, 3},
                      IntRow{"TradedHkStock", [] { return tradedPriceDecimals(15, 1, 3, 388.4); }, 3},
                      IntRow{"TradedUsIndex", [] { return tradedPriceDecimals(35, 8, 2, 42517.34); }, 2},
                      IntRow{"TradedHkIndex", [] { return tradedPriceDecimals(15, 8, 2, 0.5); }, 2},
                      IntRow{"ChangeOfAUsStock", [] { return tradedChangeDecimals(36, 1, 3, 232.91, 3.04); }, 2},
                      IntRow{"ChangeFromBelowADollar", [] { return tradedChangeDecimals(36, 1, 3, 1.02, 0.0388); }, 4},
                      IntRow{"ChangeToBelowADollar", [] { return tradedChangeDecimals(36, 1, 3, 0.98, -0.05); }, 4},
                      IntRow{"ChangeOfAFallAboveADollar", [] { return tradedChangeDecimals(36, 1, 3, 2.5, -0.5); }, 2},
                      IntRow{"ChangeWithoutAPrice", [] { return tradedChangeDecimals(36, 1, 3, 0, 0.5); }, 2},
                      IntRow{"ChangeOfAnHkStock", [] { return tradedChangeDecimals(15, 1, 3, 0.41, 0.2); }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Types 1 and 3 ignore the time of day and end at midnight + 86399, which is 23:59:59. Type 2 adds
// the chosen time, 10 × 3600 + 1800 for 10:30, and type 0 gives 0. The fixed offset of 8 hours
// keeps the expected midnight independent of the zone the test runs in.
TEST(Mt5ExpirationTime, DayTypesEndAtTheLastSecond)
{
    const QDate date(2024, 3, 5);
    // Beijing's midnight, the day the chooser shows.
    const unsigned int midnight = QDateTime(date, QTime(0, 0), Qt::OffsetFromUTC, 8 * 3600).toTime_t();
    EXPECT_EQ(getMt5ExpirationTime(1, date, QTime(10, 0)), midnight + 86399);
    EXPECT_EQ(getMt5ExpirationTime(3, date, QTime(10, 0)), midnight + 86399);
    EXPECT_EQ(getMt5ExpirationTime(2, date, QTime(10, 30)), midnight + 10 * 3600 + 1800);
    EXPECT_EQ(getMt5ExpirationTime(0, date, QTime(10, 30)), 0u);
}

// Forcing UTC exposes a conversion by local time even on a machine set to Beijing time: it would
// give 1709634600 for 10:30, 28800 seconds too late.
TEST(Mt5ExpirationTime, TheChosenDayAndTimeAreBeijingsWhateverTheMachinesZone)
{
    const char* before = std::getenv("TZ");
    // Copied at once, because setenv may overwrite or release the text that getenv points to.
    const std::string saved = before != nullptr ? before : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ; the restore below needs the same call.
    tzset();
    // Oracle: TZ=Asia/Shanghai date -d '2024-03-05 10:30' +%s → 1709605800; the day's last second
    // 2024-03-05 23:59:59 → 1709654399.
    EXPECT_EQ(getMt5ExpirationTime(2, QDate(2024, 3, 5), QTime(10, 30)), 1709605800u);
    // EXPECT and not ASSERT, since a failing ASSERT would return from the test and leave TZ at UTC
    // for the tests after it.
    EXPECT_EQ(getMt5ExpirationTime(1, QDate(2024, 3, 5), QTime(10, 30)), 1709654399u);
    // An absent variable is removed again, because an empty TZ is not the same as none. The old
    // pointer serves only as a null check here.
    before != nullptr ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

TEST(Mt5Expiry, AheadOnlyWhileItsInstantLiesAfterNow)
{
    // Taken before the calls, so a clock read later is not behind it and the row with exactly now
    // is already past. The margins of a minute and an hour leave room for a slow run.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // Validity 0 has no expiry, so its expiration of 0 does not count as a past instant. Numbers
    // outside 0 to 3 give false even with an instant an hour ahead.
    const struct
    {
        const char* name;
        int validity;
        std::int64_t expiration;
        bool ahead;
    } rows[] = {
        {"TillCancelledHasNone", 0, 0, true},
        {"TheDayStillRunning", 1, now + 3600, true},
        {"TheDayGone", 1, now - 1, false},
        {"AMinuteAhead", 2, now + 60, true},
        {"AMinuteGone", 2, now - 1, false},
        {"NowIsGone", 2, now, false},
        {"ADateGone", 3, now - 86400, false},
        {"NoSuchValidity", 4, now + 3600, false},
        {"ANegativeValidity", -1, now + 3600, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(mt5ExpirationAhead(row.validity, row.expiration), row.ahead) << row.name;
    }
}

TEST(InstrumentName, FollowsTheLanguageFallbacks)
{
    // The null carries a type because getInstrumentName is used with both the base and the whole
    // instrument record. The answer is a visible placeholder, not an empty text.
    EXPECT_EQ(getInstrumentName(std::shared_ptr<norva::common::InstrBaseInfo>()), "--");
    auto base = std::make_shared<norva::common::InstrBaseInfo>();
    base->set_cn_full_name("腾讯控股有限公司");
    base->set_en_full_name("Tencent");
    EXPECT_EQ(getInstrumentName(base).toStdString(), "腾讯控股有限公司");  // language 0 by default
    auto chineseOnly = std::make_shared<norva::common::InstrumentInfo>();
    // With the full name unset, the simple name steps in.
    chineseOnly->mutable_base()->set_cn_simple_name("腾讯");
    EXPECT_EQ(getInstrumentName(chineseOnly).toStdString(), "腾讯");
}

// Language 2 asks for English, 1 for the traditional name and 0 is the default. English neither
// falls back to a Chinese name nor gives the placeholder that a null instrument gets.
TEST(InstrumentName, EnglishForAChineseOnlyInstrumentIsEmpty)
{
    // Keep the saved-user file and the cipher's pass phrase out of the real home.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    auto* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    // Set before the first setLanguage, so that anything saved by that call goes to the temporary
    // directory.
    users->setFilePath(home.path() + "/userCfg.dat");
    users->setLanguage(2);
    auto chineseOnly = std::make_shared<norva::common::InstrBaseInfo>();
    chineseOnly->set_cn_simple_name("腾讯");
    chineseOnly->set_tc_simple_name("騰訊");
    EXPECT_TRUE(getInstrumentName(chineseOnly).isEmpty());
    users->setLanguage(1);
    EXPECT_EQ(getInstrumentName(chineseOnly).toStdString(), "騰訊");
    // The configuration is one shared instance that outlives this test.
    // FollowsTheLanguageFallbacks counts on language 0 and would fail after this test, for
    // instance in a shuffled or repeated run.
    users->setLanguage(0);
}

TEST(ShowInternalCode, FuturesAndOptionsWithoutMain)
{
    // The category sits in the proc part and the code in the base part; the answer depends on
    // both, as HSI2406 and HSImain share category 2.
    auto instrument = [](int category, const char* code) {
        auto info = std::make_shared<norva::common::InstrumentInfo>();
        info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
        info->mutable_base()->set_instr_code(code);
        return info;
    };
    EXPECT_TRUE(isShowInternalCode(instrument(2, "HSI2406")));
    EXPECT_TRUE(isShowInternalCode(instrument(4, "HSI24000F4")));
    EXPECT_FALSE(isShowInternalCode(instrument(2, "HSImain")));
    EXPECT_FALSE(isShowInternalCode(instrument(1, "00700")));
    EXPECT_FALSE(isShowInternalCode(nullptr));

    // The shown code: the internal one where it is shown and known, else the code itself.
    auto option = instrument(4, "HSI19850C2612");
    // No internal code is set yet, so the code itself stands in instead of an empty text.
    EXPECT_EQ(shownInstrumentCode(option), "HSI19850C2612");
    option->mutable_base()->set_internal_code("HSI19850L6");
    EXPECT_EQ(shownInstrumentCode(option), "HSI19850L6");
    auto master = instrument(2, "HSImain");
    master->mutable_base()->set_internal_code("HSIF7");
    // Having an internal code is not enough: the main contract keeps its own code, HSImain and not
    // HSIF7.
    EXPECT_EQ(shownInstrumentCode(master), "HSImain");
    auto stock = instrument(1, "00700");
    stock->mutable_base()->set_internal_code("700");
    EXPECT_EQ(shownInstrumentCode(stock), "00700");
    EXPECT_EQ(shownInstrumentCode(nullptr), "");
}

// The board lot is the stock part's, which the tickets step by; the screens show it before the basic
// information's, which stands in only for an instrument without one.
TEST(BoardLot, TheInstrumentsLotFirstThenTheBasicInformations)
{
    norva::common::InstrumentInfo warrant;
    warrant.mutable_stock()->set_lotsize(5000);
    norva::common::InstrumentInfo index;
    // Setting the currency creates the index part and leaves the stock part unset, so the lot
    // reads as 0, the protobuf default.
    index.mutable_index()->set_currency("HKD");
    EXPECT_EQ(boardLot(warrant), 5000);
    EXPECT_EQ(boardLot(index), 0);
    EXPECT_EQ(boardLot(norva::common::InstrumentInfo()), 0);
    const struct
    {
        const char* name;
        // 0 stands for no lot, here and in the basic information's value, so a lot of 0 gives way
        // to the other one.
        std::int64_t instrument;
        std::int64_t basic;
        std::int64_t shown;
    } rows[] = {{"the instrument's over the basic's", 5000, 100, 5000},
                {"the instrument's without a basic's", 100, 0, 100},
                {"the basic's for an instrument without", 0, 400, 400},
                {"neither", 0, 0, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(shownBoardLot(row.instrument, row.basic), row.shown) << row.name;
    }
}

}  // namespace
}  // namespace norva::pylon::tradehelper
