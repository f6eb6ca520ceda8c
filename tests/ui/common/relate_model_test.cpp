// The related-instrument rows fed with records as protoc encodes them, over a data center whose
// user has real-time rights for HKFE futures and US stocks and delayed ones for Hong Kong stocks.
#include <gtest/gtest.h>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "support/protoc_record.h"
#include "ui/common/hpf_data_table.h"
#include "ui/common/hpf_relate_model.h"

namespace norva::pylon::ui {
namespace {

using norva::quote::QuoteBasicInfo;
using norva::quote::QuoteCommonInfo;
using norva::quote::QuoteSnapshot;

// Looks the colour up in the running skin, so the expectations follow the skin's values instead of
// repeating them.
const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

// The data center is built once for the whole suite and shared by its tests, which read contracts
// from it and leave it as it is. Rows reach it through the provider installed at the end of the
// set-up.
class RelateRowsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        utils::InitMessageTypeRegistry();
        datacenter::DataCenterHelpers helpers;
        // The data center gets the stock test as a function, here forwarded to the trade helper's
        // own predicate.
        helpers.m_fnIsHkStock = [](int exchange, int category, bool withIndex) {
            return tradehelper::isHkStock(exchange, category, withIndex);
        };
        datacenter::setDataCenterHelpers(std::move(helpers));
        s_center = std::make_shared<datacenter::CDataCenter>();
        auto user = std::make_shared<datacenter::CUserData>(3000);
        auto token = std::make_shared<datacenter::CUserBaseInfo>();
        token->set_user_name("trader01");
        user->setLoginToken(token);
        // These rights decide which snapshots a row accepts: REAL for futures and US stocks means
        // that a snapshot marked DELAY_QUOTE_MSG is dropped for them.
        user->setData(datacenter::recordTypeId<datacenter::CMarket>(), "sub",
                      bussiness_test::makeMarket("sub", "token",
                                                 {{"HK_STOCK", "DELAYED"}, {"US_STOCK", "REAL"}, {"HK_FUTURES", "REAL"}}));
        s_center->setUserData("trader01", user);
        auto tencent = bussiness_test::makeInstrument(norva::common::SEHK, "00700", norva::common::STOCKS);
        // An index future, a master contract that never expires: it stays in the contract tables.
        auto hsi = bussiness_test::makeInstrument(norva::common::HKFE, "HSImain", norva::common::FUTURE, "HSI");
        hsi->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
        hsi->mutable_future()->set_is_master_instr(true);
        hsi->mutable_future()->set_expire_date("20991231");
        // The name that a stock row is expected to show for 00700 in KeysAndNames.
        tencent->mutable_base()->set_cn_simple_name("腾讯控股");
        s_center->getContractData()->Initialize(
            {tencent, bussiness_test::makeInstrument(norva::common::NASDAQ, "AAPL", norva::common::STOCKS),
             hsi},
            false);
        const auto center = std::static_pointer_cast<datacenter::IDataCenter>(s_center);
        // The lambda holds its own reference to the center, so the center lives as long as the
        // provider is installed.
        tradehelper::setDataCenterProvider([center] { return center; });
    }
    static void TearDownTestSuite()
    {
        // The provider is removed first, which gives up its reference; the reset then drops the
        // suite's own.
        tradehelper::setDataCenterProvider(nullptr);
        s_center.reset();
    }

    static std::shared_ptr<datacenter::CDataCenter> s_center;
};

std::shared_ptr<datacenter::CDataCenter> RelateRowsTest::s_center;

// The head shared by the HSI records. With precision 2 the raw prices are hundredths: 2345600
// stands for 23456.00.
const char kHsiCommon[] = "common_info { exchange: HKFE product_code: \"HSI\" instr_code: \"HSImain\" precision: 2 }";

// Builds the common part directly as a message. The exchange comes in as an int and is cast back,
// so callers can pass the enum values as they are.
std::shared_ptr<QuoteCommonInfo> common(int exchange, const char* product, const char* code, int precision)
{
    auto info = std::make_shared<QuoteCommonInfo>();
    info->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->set_product_code(product);
    info->set_instr_code(code);
    info->set_precision(static_cast<std::uint32_t>(precision));
    return info;
}

// Puts the given fields, in protobuf text form, behind the HSI head, so a case spells out just the
// fields it is about.
std::shared_ptr<QuoteSnapshot> hsiSnapshot(const std::string& fields)
{
    return test::protocRecord<QuoteSnapshot>(std::string(kHsiCommon) + " " + fields);
}

TEST_F(RelateRowsTest, RatioAndChangeTexts)
{
    struct Case
    {
        const char* snapshot;
        const char* ratio;
        const char* change;
    };
    // Prices scale with the precision but the ratio has a fixed scale of 10000: 123 is 0.0123 and
    // reads +1.23%, while a change of 150 at precision 2 is 1.5 and reads +1.50. A gain gets a
    // plus sign, zero gets no sign.
    const Case cases[] = {
        {"r_f_ratio: 123 rise_fall: 150 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", "+1.23%", "+1.50"},
        {"r_f_ratio: -50 rise_fall: -50 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", "-0.50%", "-0.50"},
        {"r_f_ratio: 0 rise_fall: 0 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", "0.00%", "0.00"},
    };
    for (const Case& c : cases) {
        CHpfRelateData row;
        row.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
        row.setSnapshot(hsiSnapshot(c.snapshot));
        EXPECT_EQ(row.text(1), QStringLiteral("23456.00")) << c.snapshot;
        EXPECT_EQ(row.text(2), QLatin1String(c.ratio)) << c.snapshot;
        EXPECT_EQ(row.text(3), QLatin1String(c.change)) << c.snapshot;
        // The contract row has columns 0 to 3; a column past the end reads as a dash.
        EXPECT_EQ(row.text(4), QStringLiteral("-"));
    }
}

TEST_F(RelateRowsTest, ColoursFollowTheChangeAndTheMode)
{
    struct Case
    {
        const char* snapshot;
        int mode;
        const char* key;
    };
    // Mode 1 swaps the two colours: a change of -50 is painted with clr_fall in mode 0 and with
    // clr_rise in mode 1. A zero change is neutral in both.
    const Case cases[] = {
        {"rise_fall: 0 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", 0, "clr_noChange"},
        {"rise_fall: 0 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", 1, "clr_noChange"},
        {"rise_fall: -50 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", 0, "clr_fall"},
        {"rise_fall: -50 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", 1, "clr_rise"},
        {"rise_fall: 50 last: 2345600 sub_quote_type: REAL_QUOTE_MSG", 0, "clr_rise"},
    };
    for (const Case& c : cases) {
        CHpfRelateData row;
        row.setColorMode(c.mode);
        row.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
        row.setSnapshot(hsiSnapshot(c.snapshot));
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(row.textColor(column), skinColor(c.key)) << c.snapshot << " mode " << c.mode << " column " << column;
        }
        // The name column stays neutral whatever the change is.
        EXPECT_EQ(row.textColor(0), skinColor("clr_noChange"));
    }
}

TEST_F(RelateRowsTest, SnapshotOfAnotherQuoteTypeChangesNothing)
{
    CHpfRelateData row;
    row.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
    row.setSnapshot(hsiSnapshot("r_f_ratio: 123 rise_fall: 150 last: 2345600 sub_quote_type: REAL_QUOTE_MSG"));
    // The user's HKFE rights are real-time: a delayed snapshot is not for this row.
    row.setSnapshot(hsiSnapshot("r_f_ratio: -700 rise_fall: -900 last: 1000000 sub_quote_type: DELAY_QUOTE_MSG"));
    EXPECT_DOUBLE_EQ(row.last(), 23456.0);
    EXPECT_DOUBLE_EQ(row.change(), 1.5);
    // The ratio is held as a fraction, not in percent: 123 / 10000 = 0.0123.
    EXPECT_DOUBLE_EQ(row.changeRatio(), 0.0123);
    // A null snapshot is ignored and the earlier values stay.
    row.setSnapshot(nullptr);
    EXPECT_DOUBLE_EQ(row.last(), 23456.0);

    CHpfRelateStockData stock;
    stock.setCommonInfo(common(norva::common::NASDAQ, "", "AAPL", 3));
    stock.setSnapshot(test::protocRecord<QuoteSnapshot>(
        "common_info { exchange: NASDAQ instr_code: \"AAPL\" precision: 3 } last: 190000 sub_quote_type: DELAY_QUOTE_MSG"));
    // The first snapshot is of the wrong type, so the row still has the 0.0 it started with.
    EXPECT_DOUBLE_EQ(stock.last(), 0.0);
    stock.setSnapshot(test::protocRecord<QuoteSnapshot>(
        "common_info { exchange: NASDAQ instr_code: \"AAPL\" precision: 3 } last: 190000 sub_quote_type: REAL_QUOTE_MSG"));
    // Here the precision is 3, so 190000 / 1000 = 190.0.
    EXPECT_DOUBLE_EQ(stock.last(), 190.0);
}

TEST_F(RelateRowsTest, BasicInfoFillsAMissingLastAndAPriceAbove1e12CountsAsMissing)
{
    // At precision 2 the previous close is 2300000 / 100 = 23000.
    const auto basic = test::protocRecord<QuoteBasicInfo>(std::string(kHsiCommon) + " pre_close: 2300000");
    CHpfRelateData fresh;
    fresh.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
    fresh.setBasicInfo(basic);
    // No snapshot has come yet, so the previous close stands in for the last price.
    EXPECT_DOUBLE_EQ(fresh.last(), 23000.0);
    EXPECT_DOUBLE_EQ(fresh.previousClose(), 23000.0);

    // A settlement price of 2e14 is what a snapshot without a valid last leaves as its last.
    CHpfRelateData huge;
    huge.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
    // The record has no last price, and its settlement price of 2e16 becomes 2e14 at precision 2.
    // The check that follows makes sure the row really holds a price above the 1e12 limit before
    // the basic info arrives.
    huge.setSnapshot(hsiSnapshot("future { settlement_price: 20000000000000000 } sub_quote_type: REAL_QUOTE_MSG"));
    ASSERT_GT(huge.last(), 1e12);
    huge.setBasicInfo(basic);
    // A price above 1e12 is treated like a missing one and replaced by the previous close.
    EXPECT_DOUBLE_EQ(huge.last(), 23000.0);

    // A valid last stays.
    CHpfRelateData live;
    live.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
    live.setSnapshot(hsiSnapshot("last: 2345600 sub_quote_type: REAL_QUOTE_MSG"));
    live.setBasicInfo(basic);
    EXPECT_DOUBLE_EQ(live.last(), 23456.0);
}

TEST_F(RelateRowsTest, StockRowColoursItsLastByMarket)
{
    // HKFE futures: against the settlement price.
    CHpfRelateStockData futures;
    futures.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
    // The two references are chosen to disagree: 23456 is below the previous close of 24000 but
    // above the settlement price of 23000. The rise colour can therefore come from the settlement
    // price alone.
    futures.setBasicInfo(test::protocRecord<QuoteBasicInfo>(std::string(kHsiCommon) + " pre_close: 2400000"));
    futures.setSnapshot(hsiSnapshot("last: 2345600 future { settlement_price: 2300000 } sub_quote_type: REAL_QUOTE_MSG"));
    EXPECT_EQ(futures.textColor(2), skinColor("clr_rise"));
    // This row writes the future's price with three decimals although the record has precision 2.
    EXPECT_EQ(futures.text(2), QStringLiteral("23456.000"));

    // A stock: against the previous close.
    CHpfRelateStockData stock;
    stock.setInstrument(s_center->getContractData()->findInstrument(norva::common::NASDAQ, "AAPL"));
    stock.setCommonInfo(common(norva::common::NASDAQ, "", "AAPL", 3));
    stock.setBasicInfo(test::protocRecord<QuoteBasicInfo>(
        "common_info { exchange: NASDAQ instr_code: \"AAPL\" precision: 3 } pre_close: 200000"));
    // The last price of 190 is below the previous close of 200. The change is -10000 / 1000 =
    // -10.00 and the ratio -500 / 10000 = -5.00%, so the three figures agree on a fall.
    stock.setSnapshot(test::protocRecord<QuoteSnapshot>(
        "common_info { exchange: NASDAQ instr_code: \"AAPL\" precision: 3 } last: 190000 rise_fall: -10000 "
        "r_f_ratio: -500 sub_quote_type: REAL_QUOTE_MSG"));
    EXPECT_EQ(stock.textColor(2), skinColor("clr_fall"));
    EXPECT_EQ(stock.textColor(3), skinColor("clr_fall"));
    EXPECT_EQ(stock.textColor(4), skinColor("clr_fall"));
    // The name column is neutral even when the figures beside it are coloured.
    EXPECT_EQ(stock.textColor(1), skinColor("clr_noChange"));
    EXPECT_EQ(stock.text(0), QStringLiteral("AAPL"));
    EXPECT_EQ(stock.text(3), QStringLiteral("-5.00%"));
    // A US stock's price and change with the two decimals every screen reads it with.
    EXPECT_EQ(stock.text(2), QStringLiteral("190.00"));
    EXPECT_EQ(stock.text(4), QStringLiteral("-10.00"));
    // The stock row has one column more than the contract row, so the first column past its end is
    // 5.
    EXPECT_EQ(stock.text(5), QStringLiteral("-"));
}

TEST_F(RelateRowsTest, KeysAndNames)
{
    CHpfRelateData contract;
    contract.setCommonInfo(common(norva::common::HKFE, "HSI", "HSImain", 2));
    // A contract's key is the character with code 16, then the product code, then the instrument
    // code. A stock's key, checked below, is the bare instrument code.
    EXPECT_EQ(contract.key(), QString(QChar(16)) + QStringLiteral("HSIHSImain"));
    // The row was given neither an instrument nor basic info, so its name is empty rather than a
    // dash.
    EXPECT_EQ(contract.text(0), QString());

    // A stock row named by the contract data through its basic info.
    CHpfRelateStockData stock;
    stock.setCommonInfo(common(norva::common::SEHK, "", "00700", 3));
    stock.setBasicInfo(test::protocRecord<QuoteBasicInfo>(
        "common_info { exchange: SEHK instr_code: \"00700\" precision: 3 } pre_close: 380000"));
    EXPECT_EQ(stock.key(), QStringLiteral("00700"));
    EXPECT_EQ(stock.text(0), QStringLiteral("00700"));
    EXPECT_EQ(stock.text(1), QStringLiteral("腾讯控股"));
    // No snapshot was set: the price is the previous close, 380000 / 1000, written with three
    // decimals for a Hong Kong stock.
    EXPECT_EQ(stock.text(2), QStringLiteral("380.000"));
}

TEST_F(RelateRowsTest, ModelsDeclareTheirColumnsAndTheMiniTableAlignsThem)
{
    // The stock model puts a code column in front, so its name and price columns sit one place
    // further right than in the contract model.
    CHpfRelateModel contracts(true);
    CHpfRelateStockModel stocks(true);
    EXPECT_EQ(contracts.columnCount(), 4);
    EXPECT_EQ(stocks.columnCount(), 5);
    const QStringList contractHeaders{"合约名称", "最新价", "涨跌幅", "涨跌额"};
    const QStringList stockHeaders{"代码", "名称", "最新价", "涨跌幅", "涨跌额"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(contracts.headerText(i), contractHeaders[i]);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stocks.headerText(i), stockHeaders[i]);
    }
    // Index 4 is the first past the contract columns and index 5 the first past the stock columns;
    // both give an empty header.
    EXPECT_TRUE(contracts.headerText(4).isEmpty());
    EXPECT_TRUE(stocks.headerText(5).isEmpty());

    CMiniPriceDataTable table(2001, nullptr, 16);
    table.setModel(&stocks);
    for (int i = 0; i < 5; ++i) {
        // Code and name are text and the three figures are Double, the types by which a price
        // table sets its alignment.
        EXPECT_EQ(stocks.columnType(i), i < 2 ? QMetaType::QString : QMetaType::Double);
    }
    // Row 1 is the second row and gets the alternate background.
    EXPECT_EQ(*contracts.rowBackground(1), skinColor("clr_table_background2"));
    table.setModel(nullptr);
}

}  // namespace
}  // namespace norva::pylon::ui
