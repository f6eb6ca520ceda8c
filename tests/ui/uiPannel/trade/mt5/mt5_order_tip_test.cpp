/*
 * Checks the tip content that mt5TipContent makes from a reply, without showing a tip. The
 * function takes a carrier, an error and the number of the request or push, and hands back a
 * struct with heading, icon, texts and rows. pendingOrder builds a valid buy limit, a test changes
 * the fields it is about, and carrierOf serializes the push into a carrier. Rows are keyed by a
 * number, so the tests use contains() where a row must be missing and value() where its text
 * matters.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "base_msg_def.pb.h"
#include "mt5_msg.pb.h"
#include "ui/uiPannel/trade/mt5/mt5_order_tip.h"

namespace norva::pylon::ui {
namespace {

std::shared_ptr<norva::mt5::TradeMsgCarrier> carrierOf(const google::protobuf::Message& push)
{
    // The carrier's type field stays unset, so what kind of message the data holds is told by the
    // number passed to mt5TipContent.
    auto carrier = std::make_shared<norva::mt5::TradeMsgCarrier>();
    carrier->set_data(push.SerializeAsString());
    return carrier;
}

norva::mt5::PushClientOrder pendingOrder(int typeTime)
{
    norva::mt5::PushClientOrder push;
    auto* order = push.mutable_order();
    order->set_order(123);
    order->set_symbol("EURUSD");
    order->set_type(norva::mt5::OP_BUY_LIMIT);
    // Volumes count 10000 to the lot, so 1000 is shown as 0.10.
    order->set_volume_intial(1000);
    order->set_price_order(1.1001);
    order->set_digits(5);
    order->set_type_time(static_cast<norva::mt5::EnOrderTime>(typeTime));
    // Built from local time, so the expected 2027-01-15 13:30:05 does not depend on the machine's
    // time zone, provided the tip formats in local time too.
    order->set_time_expiration(QDateTime(QDate(2027, 1, 15), QTime(13, 30, 5)).toSecsSinceEpoch());
    return push;
}

TEST(Mt5OrderTip, FailureOfEachRequestNamesItsKindAndKeepsTheServerWords)
{
    const struct {
        int type;
        // 999 is none of the named requests and checks the fallback heading.
        const char* heading;
    } cases[] = {{405, "委托失败!"}, {407, "撤单失败!"}, {409, "改单失败!"},
                 {411, "修改持仓失败!"}, {505, "平仓失败!"}, {999, "未知失败!"}};
    for (const auto& c : cases) {
        auto error = std::make_shared<norva::base::ErrorMsg>();
        error->set_err_msg("X <b>");
        const CMt5TipContent tip = mt5TipContent(nullptr, error, c.type);
        EXPECT_EQ(tip.heading, QString::fromUtf8(c.heading)) << c.type;
        // The angle brackets must come through as they are: the detail is the raw message, neither
        // escaped nor stripped.
        EXPECT_EQ(tip.detail, QStringLiteral("X <b>"));
        EXPECT_EQ(tip.icon, QStringLiteral("norva_ico_fail"));
        EXPECT_EQ(tip.title, QStringLiteral("系统警告"));
        EXPECT_TRUE(tip.failure);
    }
}

// The client's own time-out (code 1): a new order's state is unknown, never a failure, with the
// client's words; an unanswered cancel, modify or close stays told as failed.
TEST(Mt5OrderTip, AnUnansweredNewOrderIsToldUnknown)
{
    const struct {
        int type;
        const char* heading;
        const char* icon;
    } cases[] = {{405, "委托结果未知！", "img_global_msg_dialog_warning"},
                 {407, "撤单失败!", "norva_ico_fail"},
                 {409, "改单失败!", "norva_ico_fail"},
                 {505, "平仓失败!", "norva_ico_fail"}};
    auto error = std::make_shared<norva::base::ErrorMsg>();
    // The id makes the difference to the test before, which leaves it unset: with it, 405 turns
    // from a failure into an unknown result.
    error->set_err_id(1);
    error->set_err_msg("网络连接超时");
    for (const auto& c : cases) {
        const CMt5TipContent tip = mt5TipContent(nullptr, error, c.type);
        EXPECT_EQ(tip.heading, QString::fromUtf8(c.heading)) << c.type;
        EXPECT_EQ(tip.icon, QString::fromUtf8(c.icon)) << c.type;
        // Only the unknown result gets a full stop added to the words; the failures show them
        // unchanged.
        EXPECT_EQ(tip.detail, c.type == 405 ? QStringLiteral("网络连接超时。") : QStringLiteral("网络连接超时")) << c.type;
    }
}

// The card of a modified 0.57-lot buy limit moved to 1.07: its kind, its volume to the hundredth
// and the price with the symbol's digits.
TEST(Mt5OrderTip, AModifiedPendingOrderIsToldWhole)
{
    norva::mt5::PushClientOrder push = pendingOrder(0);
    // 5700 / 10000 is 0.57. In doubles 0.57 x 100 gives 56.99999999999999, so cutting off instead
    // of rounding would show 0.56.
    push.mutable_order()->set_volume_intial(5700);
    push.mutable_order()->set_price_order(1.07);
    const CMt5TipContent tip = mt5TipContent(carrierOf(push), nullptr, 409);
    EXPECT_EQ(tip.heading, QStringLiteral("改单响应成功"));
    const std::pair<int, const char*> rows[] = {{4, "123"}, {5, "EURUSD"}, {1, "买入限价"}, {6, "挂单"},
                                                {3, "0.57"}, {9, "1.07000"}, {11, "取消前有效"}};
    for (const auto& [id, text] : rows) {
        EXPECT_EQ(tip.values.value(id), QString::fromUtf8(text)) << id;
    }
}

TEST(Mt5OrderTip, PendingOrderShowsValidityExpiryAndTheTicketTip)
{
    // The push carries the same expiry in all four cases. Kinds 0 and 1 show no row 12 in spite of
    // it, kind 2 shows date and time, kind 3 the date alone.
    const struct {
        int typeTime;
        bool expiryRow;
        const char* expiry;
    } cases[] = {{0, false, ""}, {1, false, ""}, {2, true, "2027-01-15 13:30:05"}, {3, true, "2027-01-15"}};
    for (const auto& c : cases) {
        const CMt5TipContent tip = mt5TipContent(carrierOf(pendingOrder(c.typeTime)), nullptr, 405);
        EXPECT_EQ(tip.heading, QStringLiteral("委托已经提交成功"));
        EXPECT_EQ(tip.icon, QStringLiteral("img_global_msg_dialog_success"));
        EXPECT_EQ(tip.ticketTip, QStringLiteral("#123 买入限价 0.10 EURUSD 1.10010"));
        EXPECT_EQ(tip.values.value(4), QStringLiteral("123"));
        EXPECT_EQ(tip.values.value(3), QStringLiteral("0.10"));
        EXPECT_EQ(tip.values.value(9), QStringLiteral("1.10010"));
        EXPECT_TRUE(tip.values.contains(11)) << c.typeTime;
        EXPECT_EQ(tip.values.contains(12), c.expiryRow) << c.typeTime;
        // value() gives an empty string for a missing key, so the contains() check before it is
        // what tells a missing row from a blank one.
        EXPECT_EQ(tip.values.value(12), QString::fromUtf8(c.expiry));
        // Row 10 holds the trigger price, which a plain buy limit does not have.
        EXPECT_FALSE(tip.values.contains(10));
    }
}

// A cancel or a modify of a pending order was made from a list or a dialog: the ticket keeps
// nothing of it.
TEST(Mt5OrderTip, ACancelOrModifyLeavesTheTicketTipEmpty)
{
    for (const int type : {407, 409}) {
        const CMt5TipContent tip = mt5TipContent(carrierOf(pendingOrder(1)), nullptr, type);
        // The heading and the number prove that the push was read; otherwise an ignored tip would
        // pass the empty check too.
        EXPECT_FALSE(tip.heading.isEmpty()) << type;
        EXPECT_EQ(tip.values.value(4), QStringLiteral("123")) << type;
        EXPECT_TRUE(tip.ticketTip.isEmpty()) << type;
    }
}

TEST(Mt5OrderTip, MarketOrderHasNoValidityRowsNorTicketTip)
{
    // Time kind 2 would give a pending order both validity rows, so their absence here comes from
    // the market type alone.
    auto push = pendingOrder(2);
    push.mutable_order()->set_type(norva::mt5::OP_BUY);
    const CMt5TipContent tip = mt5TipContent(carrierOf(push), nullptr, 405);
    EXPECT_EQ(tip.heading, QStringLiteral("委托已经提交成功"));
    EXPECT_FALSE(tip.values.contains(11));
    EXPECT_FALSE(tip.values.contains(12));
    EXPECT_TRUE(tip.ticketTip.isEmpty());
}

TEST(Mt5OrderTip, CloseOfAPositionReadsClosedWithoutStops)
{
    auto push = pendingOrder(0);
    push.mutable_order()->set_type(norva::mt5::OP_SELL);
    // For 505 the position number decides the wording: 77 reads as a closed position without rows
    // 7 and 8, while 0 further down reads as an ordinary accepted order with row 7 back.
    push.mutable_order()->set_position_id(77);
    CMt5TipContent tip = mt5TipContent(carrierOf(push), nullptr, 505);
    EXPECT_EQ(tip.heading, QStringLiteral("已平仓"));
    EXPECT_FALSE(tip.values.contains(7));
    EXPECT_FALSE(tip.values.contains(8));
    push.mutable_order()->set_position_id(0);
    tip = mt5TipContent(carrierOf(push), nullptr, 505);
    EXPECT_EQ(tip.heading, QStringLiteral("委托已经提交成功"));
    EXPECT_TRUE(tip.values.contains(7));
}

TEST(Mt5OrderTip, StopLimitShowsTheTriggerRow)
{
    auto push = pendingOrder(0);
    push.mutable_order()->set_type(norva::mt5::OP_SELL_STOP_LIMIT);
    // With the order's 5 digits 1.2 is written 1.20000.
    push.mutable_order()->set_price_trigger(1.2);
    const CMt5TipContent tip = mt5TipContent(carrierOf(push), nullptr, 405);
    EXPECT_EQ(tip.values.value(10), QStringLiteral("1.20000"));
}

TEST(Mt5OrderTip, PositionChangeHasNoKindRowAndSideFromAction)
{
    norva::mt5::PushClientPosition push;
    push.mutable_position()->set_position(9);
    push.mutable_position()->set_action(static_cast<norva::mt5::EnPositionAction>(1));
    // 25000 / 10000 gives 2.50 lots, and 3 digits turn 150.5 into 150.500.
    push.mutable_position()->set_volume(25000);
    push.mutable_position()->set_digits(3);
    push.mutable_position()->set_price_open(150.5);
    const CMt5TipContent tip = mt5TipContent(carrierOf(push), nullptr, 411);
    EXPECT_EQ(tip.heading, QStringLiteral("修改持仓成功"));
    EXPECT_FALSE(tip.values.contains(6));
    EXPECT_EQ(tip.values.value(1), QStringLiteral("卖出"));
    EXPECT_EQ(tip.values.value(3), QStringLiteral("2.50"));
    EXPECT_EQ(tip.values.value(9), QStringLiteral("150.500"));
}

TEST(Mt5OrderTip, DealPushGivesEightPairsAndOrderZeroNothing)
{
    norva::mt5::PushClientTrade push;
    // The largest unsigned 64-bit number: passing it through a signed type would print -1.
    push.mutable_trade()->set_order(18446744073709551615ULL);
    push.mutable_trade()->set_symbol("EURUSD");
    push.mutable_trade()->set_volume(1000);
    push.mutable_trade()->set_digits(5);
    push.mutable_trade()->set_price(1.1002);
    CMt5TipContent tip = mt5TipContent(carrierOf(push), nullptr, 602);
    // Asserted, because at(7) on a shorter list would be out of range. The pairs keep their order,
    // number first and price last.
    ASSERT_EQ(tip.pairs.size(), 8);
    EXPECT_EQ(tip.heading, QStringLiteral("您的委托订单已成交"));
    EXPECT_EQ(tip.pairs.at(0), qMakePair(QStringLiteral("订单号:"), QStringLiteral("18446744073709551615")));
    EXPECT_EQ(tip.pairs.at(7), qMakePair(QStringLiteral("价位:"), QStringLiteral("1.10020")));
    // A deal without an order number is dropped: the content is marked ignored and has no heading.
    push.mutable_trade()->set_order(0);
    tip = mt5TipContent(carrierOf(push), nullptr, 602);
    EXPECT_TRUE(tip.ignored);
    EXPECT_TRUE(tip.heading.isEmpty());
}

TEST(Mt5OrderTip, DamagedCarrierShowsNothing)
{
    auto carrier = std::make_shared<norva::mt5::TradeMsgCarrier>();
    carrier->set_data(std::string("\xff\xff\xff\xff", 4));
    // The three numbers stand for an order, a position and a deal, so each kind of push is tried
    // with data that does not parse.
    for (int type : {405, 411, 602}) {
        EXPECT_TRUE(mt5TipContent(carrier, nullptr, type).ignored) << type;
    }
}

}  // namespace
}  // namespace norva::pylon::ui
