// The confirmation's fee and amount to the cent from the request's own integers, and MT5 lots with
// the decimals of the instrument's step.
#include <gtest/gtest.h>

#include <QString>

#include <cmath>

#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/confirm_figures.h"

namespace norva::pylon::ui {
namespace {

using norva::trade_gateway::InsertOrderReq;

// The price is an integer scaled by the precision, so 12345 with precision 3 means 12.345. Side 1
// is a buy and 2 a sell.
InsertOrderReq order(std::int64_t price, std::uint32_t p, std::uint32_t vol, int side)
{
    InsertOrderReq req;
    req.set_price(price);
    req.set_precision(p);
    req.set_vol(vol);
    req.set_direct(static_cast<norva::trade_gateway::BSDirectType>(side));
    return req;
}

TEST(ConfirmFigures, FeeAndAmountToTheCent)
{
    struct Case
    {
        const char* name;
        InsertOrderReq req;
        double charge;
        const char* fee;
        const char* amount;
    };
    const Case cases[] = {
        {"buy 1000 at 12.345", order(12345, 3, 1000, 1), 45.6, "45.60", "12,390.60"},
        {"sell 1000 at 12.345", order(12345, 3, 1000, 2), 45.6, "45.60", "12,299.40"},
        {"half cent rounds away from zero", order(12345, 3, 1, 1), 0.0, "0.00", "12.35"},
        {"0.1 + 0.2 stays 0.30", order(1, 1, 1, 1), 0.2, "0.20", "0.30"},
        {"US 2 decimals", order(32020, 2, 300, 1), 1234.5, "1,234.50", "97,294.50"},
        {"whole-unit price", order(7, 0, 3, 2), 1.0, "1.00", "20.00"},
        {"large order beyond 2^53 cents", order(999999999, 3, 4000000000u, 1), 0.0, "0.00",
         "3,999,999,996,000,000.00"},
        {"fee above the amount", order(100, 3, 1, 2), 5.0, "5.00", "-4.90"},
        {"charge as sent 45.599999", order(12345, 3, 1000, 1), 45.599999, "45.60", "12,390.60"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(confirmFeeText(c.charge), QString::fromUtf8(c.fee)) << c.name;
        EXPECT_EQ(confirmAmountText(c.req, c.charge), QString::fromUtf8(c.amount)) << c.name;
    }
    // A charge that is no number, or too large to be told in cents, yields the dash instead of a
    // figure.
    EXPECT_EQ(confirmFeeText(std::nan("")), QStringLiteral("--"));
    EXPECT_EQ(confirmAmountText(order(1, 0, 1, 1), 1e300), QStringLiteral("--"));
    // A market order carries price 0: the market's price stands in, and none is no amount.
    EXPECT_EQ(confirmMarketAmountText(order(0, 3, 100, 1), 45.6, 388.4), QStringLiteral("38,885.60"));
    EXPECT_EQ(confirmMarketAmountText(order(0, 2, 10, 2), 1.5, 265.0), QStringLiteral("2,648.50"));
    for (double none : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(confirmMarketAmountText(order(0, 3, 100, 1), 45.6, none), QStringLiteral("--")) << none;
    }
}

// The pages, the result cards and the dialogs all tell a volume this way.
TEST(ConfirmFigures, Mt5LotsInTheOneFormOfThePages)
{
    struct Case
    {
        std::uint64_t volume;
        const char* text;
    };
    // The volume counts ten-thousandths of a lot. At least two decimals are shown, and up to four
    // where they are needed, without further trailing zeros: 500 is "0.05", 12340 is "1.234" and
    // 123 is "0.0123".
    const Case cases[] = {
        {10000, "1.00"},  {500, "0.05"},   {1000, "0.10"},   {5700, "0.57"},      {25000, "2.50"},
        {12500, "1.25"},  {123, "0.0123"}, {10, "0.001"},    {150000, "15.00"},   {0, "0.00"},
        {12345, "1.2345"}, {12340, "1.234"}, {1000000000, "100000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mt5LotsText(c.volume), QString::fromUtf8(c.text)) << c.volume;
    }
}

}  // namespace
}  // namespace norva::pylon::ui
