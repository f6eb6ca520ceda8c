#include "bussiness/localData/cache_table_names.h"

#include <gtest/gtest.h>

#include "cache_test_support.h"
#include "common_type_def.pb.h"

using namespace norva::pylon::db;
using namespace norva::test;

TEST(CacheTableNamesTest, NamesAreBuiltFromEnumValueNames)
{
    EXPECT_EQ(instrumentTableName(hkStock("00700")), "I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES");
    // 99 is no exchange value, so its name is empty and the two separators meet: "I_" + "" +
    // "_FUTURE" + "_METAL_FUTURE".
    EXPECT_EQ(instrumentTableName(makeInstrument("x", static_cast<norva::common::ExchangeType>(99),
                                                 norva::common::FUTURE, norva::common::METAL_FUTURE)),
              "I__FUTURE_METAL_FUTURE");
    // Unset fields differ from unknown numbers: they hold the enum's default value, which has a
    // name, so no part is empty.
    EXPECT_EQ(instrumentTableName(norva::common::InstrumentInfo()),
              "I_UNKNOWN_UNKNOWN_CATEGORY_UNKNOWN_PRODUCT");

    norva::common::PlateSharedInfo plate;
    plate.set_zone(norva::common::HK);
    plate.set_plate_type(norva::common::ETF);
    EXPECT_EQ(plateTableName(plate), "P_HK_ETF");
    plate.set_zone(static_cast<norva::common::ZoneType>(7));
    EXPECT_EQ(plateTableName(plate), "P__ETF");

    // Neither the code nor the bars enter the name: a response without bars already has its table,
    // and all codes of one period and exchange share it.
    auto response = klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, {});
    EXPECT_EQ(klineTableName(*response), "K_DAY_SEHK");
    response->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(99));
    EXPECT_EQ(klineTableName(*response), "K__SEHK");
    // Requests follow the same order as responses, period first and then exchange, so a query and
    // its answer lead to the same table.
    norva::quote::QueryKLineMsgReq request;
    request.set_peroid_type(norva::quote::FIFTEEN_MIN);
    request.set_exchange(norva::common::HKFE);
    EXPECT_EQ(klineTableName(request), "K_FIFTEEN_MIN_HKFE");
}

TEST(CacheTableNamesTest, OnlyNamesTheRulesCanBuildAreAccepted)
{
    struct Case
    {
        const char* name;
        bool instrument;
        bool plate;
    };
    // Empty parts are accepted because unknown enum numbers build them, so "I___" passes while
    // "I_" lacks separators. Enum names contain underscores themselves, as in RED_SHIPS, so
    // counting separators is not enough to judge a name. The whole text must match, including
    // case: one added blank, underscore or semicolon rejects it. K-line and version tables are
    // refused by both checks.
    const std::vector<Case> cases = {
        {"I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES", true, false},
        {"I_HKFE_FUTURE_EQUITY_INDEX_FUTURE", true, false},
        {"I___", true, false},
        {"I_SEHK__", true, false},
        {"I__STOCKS_WARRANT_EQUITY_WARRANT", true, false},
        {"P_HK_ETF", false, true},
        {"P_HK_RED_SHIPS", false, true},
        {"P_UNKNOWN_ZONE_UNKNOWN_SUB_CHILD", false, true},
        {"P__", false, true},
        {"P_US_", false, true},
        {"", false, false},
        {"I_", false, false},
        {"P_", false, false},
        {"I_SEHK_STOCKS", false, false},
        {"I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES_", false, false},
        {"I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES;", false, false},
        {"I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES; DROP TABLE K_DAY_SEHK", false, false},
        {"I_sehk_STOCKS_EQUITY_ORDINARY_SHARES", false, false},
        {"P_HK_ETF ", false, false},
        {"P_HK_ETF_", false, false},
        {"P_HK_ETF--", false, false},
        {"x; DROP TABLE K_DAY_SEHK", false, false},
        {"K_DAY_SEHK", false, false},
        {"T_VERSION", false, false},
        {"all_plate_table_name", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInstrumentTableName(c.name), c.instrument) << c.name;
        EXPECT_EQ(isPlateTableName(c.name), c.plate) << c.name;
    }
}

TEST(CacheTableNamesTest, EveryBuiltNameIsAccepted)
{
    // The values come from the descriptors, so a value added to an enum is tested without a change
    // here. The loops go by index and convert through number(), because enum numbers may have
    // gaps.
    const auto* zones = norva::common::ZoneType_descriptor();
    const auto* plates = norva::common::PlateType_descriptor();
    for (int z = 0; z < zones->value_count(); ++z) {
        for (int p = 0; p < plates->value_count(); ++p) {
            norva::common::PlateSharedInfo plate;
            plate.set_zone(static_cast<norva::common::ZoneType>(zones->value(z)->number()));
            plate.set_plate_type(static_cast<norva::common::PlateType>(plates->value(p)->number()));
            EXPECT_TRUE(isPlateTableName(plateTableName(plate))) << plateTableName(plate);
        }
    }
    const auto* exchanges = norva::common::ExchangeType_descriptor();
    const auto* categories = norva::common::CategoryType_descriptor();
    const auto* products = norva::common::ProductType_descriptor();
    for (int e = 0; e < exchanges->value_count(); ++e) {
        for (int c = 0; c < categories->value_count(); ++c) {
            // Exchanges and categories run in full, while products are sampled at indexes 0, 7, 14
            // and so on, which keeps the product of the three loops small.
            for (int p = 0; p < products->value_count(); p += 7) {
                const auto instrument = makeInstrument(
                    "x", static_cast<norva::common::ExchangeType>(exchanges->value(e)->number()),
                    static_cast<norva::common::CategoryType>(categories->value(c)->number()),
                    static_cast<norva::common::ProductType>(products->value(p)->number()));
                EXPECT_TRUE(isInstrumentTableName(instrumentTableName(instrument)))
                    << instrumentTableName(instrument);
            }
        }
    }
}
