// The confirmation's warning text as a table: tick and lot grids, the 24-step band, buying power
// (64-bit count, missing rate), futures stop triggers and the 3 % deviation, cancellations.
#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <memory>

#include "common_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/confirm_warnings.h"

namespace norva::pylon::ui {
namespace {

using norva::common::InstrumentInfo;
using norva::trade_gateway::InsertOrderReq;

// Stands for a missing reference price. Rows that use it must get no band or deviation warning,
// however far off their price is.
constexpr double kNoPrice = -100000000.0;
// 10.03 is 501.5 steps of 0.02 and warns; 10.02 is 501 whole steps and passes. A stock order of
// type 2 skips this check.
const QString kTick = QStringLiteral("委托价格必须是0.02的整数倍，是否继续？");
const QString kTickUs = QStringLiteral("委托价格必须是0.01的整数倍，是否继续？");
// 24 steps of 0.02 are 0.48, so around 15.00 the band runs from 14.52 to 15.48: 15.46 passes,
// while 15.50 and 14.50 do not. Product type 28 is exempt.
const QString kBand = QStringLiteral("价格输入范围不可超过现价上下24个价位");
const QString kLot = QStringLiteral("委托数量必须是100的整数倍，是否继续？");
// What the stock panel's 确定 refuses an odd quantity of Hong Kong or the US with: no going on.
const QString kLotRefused = QStringLiteral("请输入正确数量(每手股数100)");
// The power is turned into whole lots: 9999 / 10 is 999 shares, so 900 at a lot of 100, and an
// order for 1000 warns. A rate divides first: 9999 / 7.8 / 10 is 128, so 100 shares. A rate of
// zero or less counts as 1, and a negative power buys nothing.
const QString kPower = QStringLiteral("委托数量超过可买数，是否继续？");
const QString kStop = QStringLiteral("该止损单发出后可能会立即触发或下单失败，是否继续？");
// The limit is inclusive: 103 or 97 against 100 warns, 102.9 does not. It goes before the stop
// text, as the buy stop at 95 shows.
const QString kDeviation = QStringLiteral("下单已偏离高市价3%，是否继续？");

// Category 1 with an exchange, a lot size and a product type. A lot of 0 means no lot grid, which
// lets the price rows test the price alone.
std::shared_ptr<InstrumentInfo> stock(int exchange, std::int64_t lot, int product = 0)
{
    auto instrument = std::make_shared<InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    instrument->mutable_base()->set_instr_code("00001");
    instrument->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(1));
    instrument->mutable_stock()->set_spread("01");
    instrument->mutable_stock()->set_lotsize(lot);
    instrument->mutable_stock()->set_producttype(static_cast<norva::common::ProductType>(product));
    return instrument;
}

// Category 2 on an exchange value other than SEHK. It carries no stock part, so the stock checks
// have nothing to work on.
std::shared_ptr<InstrumentInfo> futures()
{
    auto instrument = std::make_shared<InstrumentInfo>();
    instrument->mutable_base()->set_exchange(
        static_cast<norva::common::ExchangeType>(norva::common::SEHK + 1));
    instrument->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(2));
    return instrument;
}

// Scales both prices to integers at precision p. Rounding is needed because a product such as
// 10.03 x 1000 may fall just below the whole number, and cutting it off would shift the price by
// one unit and off its grid.
InsertOrderReq request(double price, std::uint32_t vol, int side, int type, double trigger = 0.0, int p = 3)
{
    InsertOrderReq req;
    const double scale = std::pow(10.0, p);
    req.set_precision(p);
    req.set_price(std::llround(price * scale));
    req.set_stop_price(std::llround(trigger * scale));
    req.set_vol(vol);
    req.set_direct(static_cast<norva::trade_gateway::BSDirectType>(side));
    req.set_order_type(static_cast<norva::trade_gateway::OrderTypeType>(type));
    return req;
}

// One request with what the check is given besides it. In the table, action 19 is a new order, 17
// a modification and 18 a cancellation.
struct Case
{
    const char* name;
    std::shared_ptr<InstrumentInfo> instrument;
    InsertOrderReq req;
    int action;
    double reference;
    CConfirmBuyingPower power;
    QString expected;
};

// Every row expects a single text or none, so a request that breaks several rules also fixes which
// one is told. The rows are built to break one rule at a time where they can, with the reference
// or the power left out.
TEST(ConfirmWarnings, OneTextPerRiskyRequest)
{
    const int sehk = norva::common::SEHK;
    const int us = 35;
    const CConfirmBuyingPower none;
    const Case cases[] = {
        {"SEHK 10.02 on the 0.02 grid", stock(sehk, 0), request(10.02, 100, 1, 1), 19, kNoPrice, none,
         QString()},
        {"SEHK 10.03 off the grid", stock(sehk, 0), request(10.03, 100, 1, 1), 19, kNoPrice, none, kTick},
        {"auction market skips the grid", stock(sehk, 0), request(10.03, 100, 1, 2), 19, kNoPrice, none,
         QString()},
        {"US 12.345 off the cent grid", stock(us, 0), request(12.345, 100, 1, 1), 19, kNoPrice, none,
         kTickUs},
        {"band: 15.50 against 15.00", stock(sehk, 0), request(15.50, 100, 1, 1), 19, 15.0, none, kBand},
        {"band: 14.50 against 15.00", stock(sehk, 0), request(14.50, 100, 1, 1), 19, 15.0, none, kBand},
        {"band: 15.46 inside", stock(sehk, 0), request(15.46, 100, 1, 1), 19, 15.0, none, QString()},
        {"band: grey market never", stock(sehk, 0, 28), request(15.50, 100, 1, 1), 19, 15.0, none, QString()},
        {"band: no reference yet", stock(sehk, 0), request(15.50, 100, 1, 1), 19, kNoPrice, none, QString()},
        {"lot 100, quantity 150", stock(sehk, 100), request(10.02, 150, 1, 1), 19, kNoPrice, none, kLotRefused},
        {"US lot 100, quantity 250", stock(us, 100), request(10.02, 250, 1, 1, 0, 2), 19, kNoPrice, none,
         kLotRefused},
        {"another market's odd lot may go on", stock(norva::common::SZSE, 100), request(10.02, 250, 1, 1), 19,
         kNoPrice, none, kLot},
        {"lot 100, quantity 200", stock(sehk, 100), request(10.02, 200, 1, 1), 19, kNoPrice, none, QString()},
        {"9,999 buys 900 < 1000",
         stock(sehk, 100),
         request(10, 1000, 1, 1),
         19,
         kNoPrice,
         {true, 9999, 1},
         kPower},
        {"9,999 buys 900 >= 900",
         stock(sehk, 100),
         request(10, 900, 1, 1),
         19,
         kNoPrice,
         {true, 9999, 1},
         QString()},
        {"negative power", stock(sehk, 100), request(10, 100, 1, 1), 19, kNoPrice, {true, -1500, 1}, kPower},
        {"sell ignores power",
         stock(sehk, 100),
         request(10, 1000, 2, 1),
         19,
         kNoPrice,
         {true, 9999, 1},
         QString()},
        {"modify ignores power",
         stock(sehk, 100),
         request(10, 1000, 1, 1),
         17,
         kNoPrice,
         {true, 9999, 1},
         QString()},
        {"power beyond 32 bits",
         stock(sehk, 100),
         request(0.01, 100, 1, 1, 0, 3),
         19,
         kNoPrice,
         {true, 3.0e8, 1},
         QString()},
        {"rate 0 counts as missing",
         stock(sehk, 100),
         request(10, 1000, 1, 1),
         19,
         kNoPrice,
         {true, 9999, 0},
         kPower},
        {"rate -2 counts as missing",
         stock(sehk, 100),
         request(10, 900, 1, 1),
         19,
         kNoPrice,
         {true, 9999, -2},
         QString()},
        {"rate 7.8 divides", stock(us, 100), request(10, 200, 1, 1), 19, kNoPrice, {true, 9999, 7.8}, kPower},
        {"futures limit 3 % above", futures(), request(103, 1, 1, 2), 19, 100, none, kDeviation},
        {"futures limit 2.9 % above", futures(), request(102.9, 1, 1, 2), 19, 100, none, QString()},
        {"futures limit 3 % below", futures(), request(97, 1, 2, 2), 19, 100, none, kDeviation},
        {"buy stop at last", futures(), request(0, 1, 1, 3, 100), 19, 100, none, kStop},
        {"sell stop at last", futures(), request(0, 1, 2, 3, 100), 19, 100, none, QString()},
        {"sell stop above last", futures(), request(0, 1, 2, 3, 101), 19, 100, none, kStop},
        {"buy stop 5 % below", futures(), request(0, 1, 1, 3, 95), 19, 100, none, kDeviation},
        {"buy stop limit under trigger", futures(), request(100.5, 1, 1, 4, 101), 19, 100, none, kStop},
        {"buy stop limit fine", futures(), request(101.5, 1, 1, 4, 101), 19, 100, none, QString()},
        {"sell stop limit at last", futures(), request(98, 1, 2, 4, 100), 19, 100, none, kStop},
        {"sell stop limit over trigger", futures(), request(99.5, 1, 2, 4, 99), 19, 100, none, kStop},
        {"sell stop limit fine", futures(), request(98.5, 1, 2, 4, 99), 19, 100, none, QString()},
        {"futures without reference", futures(), request(200, 1, 1, 2), 19, kNoPrice, none, QString()},
        {"futures market order", futures(), request(200, 1, 1, 1), 19, 100, none, QString()},
        {"cancel never warns (stock)", stock(sehk, 100), request(10.03, 150, 1, 1), 18, kNoPrice, none,
         QString()},
        {"cancel never warns (futures)", futures(), request(0, 1, 1, 3, 100), 18, 100, none, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(confirmationWarning(&c.req, c.instrument, c.action, c.reference, c.power), c.expected)
            << c.name;
    }
    const InsertOrderReq req = request(10, 1, 1, 1);
    EXPECT_TRUE(confirmationWarning(nullptr, futures(), 19, 100, none).isEmpty());
    EXPECT_TRUE(confirmationWarning(&req, nullptr, 19, 100, none).isEmpty());
    // Only the category is changed, so the same request that is 100 % off the reference would warn
    // as futures; category 5 gets no text at all.
    auto forex = futures();
    forex->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(5));
    const InsertOrderReq far = request(200, 1, 1, 2);
    EXPECT_TRUE(confirmationWarning(&far, forex, 19, 100, none).isEmpty());
}

}  // namespace
}  // namespace norva::pylon::ui
