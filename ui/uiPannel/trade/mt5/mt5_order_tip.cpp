/*
 * Turns the answer to a trading request, or a pushed deal, into the texts a view shows, without
 * touching any widget. One function picks the layout: an error is handled first, then deals, then
 * changed positions, and whatever remains is read as an order push. Each success arrives as
 * serialized bytes in a carrier, and the type alone decides which message they are parsed as, so a
 * wrong type would misread them. A message that cannot be used comes back with ignored set, and
 * the caller has to test this before showing anything.
 */
#include "ui/uiPannel/trade/mt5/mt5_order_tip.h"

#include <QCoreApplication>
#include <QDateTime>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/log/norva_log.h"
#include "common/utils/market_time.h"
#include "core/UiCore/utils/format_utils.h"
#include "mt5_msg.pb.h"
#include "ui/uiDialog/trade_confirm/confirm_figures.h"
#include "ui/uiPannel/trade/common/unanswered_order.h"

namespace norva::pylon::ui {

namespace {

constexpr int kOrderAdd = 405;
constexpr int kOrderCancel = 407;
constexpr int kOrderModify = 409;
constexpr int kPositionModify = 411;
constexpr int kPositionClose = 505;
constexpr int kDealPush = 602;
constexpr int kPendingKind = 201;

QString tr(const char* text)
{
    // A free function has no translation context of its own, so the panel class is named here. The
    // string must match the context in the translation files; otherwise the lookup fails and the
    // source text is shown.
    return QCoreApplication::translate("norva::pylon::ui::CPanelMt5Logined", text);
}

QString price(double value, std::uint32_t digits)
{
    return uicore::formatNumber(value, static_cast<int>(digits));
}

// An unlisted value gives an empty text, and the validity row is then inserted with no value.
QString validityText(int typeTime)
{
    switch (typeTime) {
    case 0:
        return tr("取消前有效");
    case 1:
        return tr("当天");
    case 2:
        return tr("指定");
    case 3:
        return tr("指定日");
    default:
        return QString();
    }
}

QString failureHeading(int type)
{
    switch (type) {
    case kOrderAdd:
        return tr("委托失败!");
    case kOrderCancel:
        return tr("撤单失败!");
    case kOrderModify:
        return tr("改单失败!");
    case kPositionModify:
        return tr("修改持仓失败!");
    case kPositionClose:
        return tr("平仓失败!");
    default:
        return tr("未知失败!");
    }
}

}  // namespace

CMt5TipContent mt5TipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int type)
{
    CMt5TipContent tip;
    // The cast gives null both for no error and for an error of another type, and the function
    // then goes on to read message as a success. A failure is settled here completely, so the code
    // below can rely on there being no ErrorMsg.
    if (const auto failure = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error)) {
        tip.failure = true;
        tip.detail = QString::fromStdString(failure->err_msg());
        tip.heading = failureHeading(type);
        // Only a failed close can name its order, from the trade record that comes along with the
        // error. For other failures number stays empty.
        if (type == kPositionClose) {
            if (const auto deal = std::dynamic_pointer_cast<norva::mt5::ClientTradeRsp>(message)) {
                tip.number = QString::number(deal->order());
            }
        }
        tip.title = tr("系统警告");
        tip.icon = QStringLiteral("norva_ico_fail");
        if (type == kOrderAdd) {
            tellIfUnanswered(tip, error);
        }
        return tip;
    }
    const auto carrier = std::dynamic_pointer_cast<norva::mt5::TradeMsgCarrier>(message);
    // Covers a null message as well as one of another type.
    if (!carrier) {
        tip.ignored = true;
        return tip;
    }
    tip.icon = QStringLiteral("img_global_msg_dialog_success");
    if (type == kDealPush) {
        norva::mt5::PushClientTrade push;
        if (!push.ParseFromString(carrier->data())) {
            NLOG_ERR << "MT5 deal push unreadable";
            tip.ignored = true;
            return tip;
        }
        const norva::mt5::ClientTradeRsp& deal = push.trade();
        // A deal that belongs to no order is not announced. Order number 0 stands for none here.
        if (deal.order() == 0) {
            tip.ignored = true;
            return tip;
        }
        tip.title = tr("消息提示");
        tip.heading = tr("您的委托订单已成交");
        tip.number = QString::number(deal.order());
        // A deal fills pairs, with labels of its own, and leaves values empty; the order and
        // position cards do the opposite and use numbered rows.
        tip.pairs = {{tr("订单号:"), tip.number},
                     {tr("品种:"), QString::fromStdString(deal.symbol())},
                     {tr("方向:"), tradehelper::getMt5DealTypeText(deal.action())},
                     {tr("类型:"), tradehelper::getMt5DealEntryText(deal.entry())},
                     {tr("交易量:"), mt5LotsText(deal.volume())},
                     {tr("止损:"), price(deal.price_sl(), deal.digits())},
                     {tr("止盈:"), price(deal.price_tp(), deal.digits())},
                     {tr("价位:"), price(deal.price(), deal.digits())}};
        return tip;
    }
    if (type == kPositionModify) {
        norva::mt5::PushClientPosition push;
        if (!push.ParseFromString(carrier->data())) {
            NLOG_ERR << "MT5 position push unreadable";
            tip.ignored = true;
            return tip;
        }
        const norva::mt5::PositionRsp& position = push.position();
        tip.heading = tr("修改持仓成功");
        tip.number = QString::number(position.position());
        // The row ids mean the same here as in the order card below, for example 4 for the number
        // and 9 for the price. QMap sorts by id, so the order of the insert calls has no effect.
        tip.values.insert(4, tip.number);
        tip.values.insert(5, QString::fromStdString(position.symbol()));
        tip.values.insert(1, position.action() != 0 ? tr("卖出") : tr("买入"));
        tip.values.insert(3, mt5LotsText(position.volume()));
        tip.values.insert(7, price(position.price_sl(), position.digits()));
        tip.values.insert(8, price(position.price_tp(), position.digits()));
        tip.values.insert(9, price(position.price_open(), position.digits()));
        return tip;
    }
    norva::mt5::PushClientOrder push;
    if (!push.ParseFromString(carrier->data())) {
        NLOG_ERR << "MT5 order push unreadable";
        tip.ignored = true;
        return tip;
    }
    const norva::mt5::QueryOrderRsp& order = push.order();
    // A close answer counts as a closed position only if its order names one. With position_id 0
    // it is worded as an order that was submitted and keeps its stop rows.
    const bool closedPosition = type == kPositionClose && order.position_id() != 0;
    switch (type) {
    case kOrderCancel:
        tip.heading = tr("撤单响应成功");
        break;
    case kOrderModify:
        tip.heading = tr("改单响应成功");
        break;
    case kOrderAdd:
        tip.heading = tr("委托已经提交成功");
        break;
    case kPositionClose:
        tip.heading = closedPosition ? tr("已平仓") : tr("委托已经提交成功");
        break;
    default:
        break;
    }
    const std::uint32_t digits = order.digits();
    const QString side = tradehelper::getMt5OrderTypeText(order.type());
    const QString volume = mt5LotsText(order.volume_intial());
    const QString symbol = QString::fromStdString(order.symbol());
    // A close deals at the market: its card tells the price it dealt at, the order's current one.
    const double dealt = closedPosition && order.price_current() > 0 ? order.price_current() : order.price_order();
    const QString orderPrice = price(dealt, digits);
    tip.number = QString::number(order.order());
    tip.values.insert(4, tip.number);
    tip.values.insert(5, symbol);
    tip.values.insert(1, side);
    const int kind = tradehelper::getMt5OrderKind(order.type());
    tip.values.insert(6, tradehelper::getMt5OrderKindText(kind));
    tip.values.insert(3, volume);
    if (!closedPosition) {
        tip.values.insert(7, price(order.price_sl(), digits));
        tip.values.insert(8, price(order.price_tp(), digits));
    }
    tip.values.insert(9, orderPrice);
    // Only the two stop-limit types have a separate trigger price, so row 10 is left out for the
    // others.
    if (order.type() == norva::mt5::OP_BUY_STOP_LIMIT || order.type() == norva::mt5::OP_SELL_STOP_LIMIT) {
        tip.values.insert(10, price(order.price_trigger(), digits));
    }
    if (kind == kPendingKind) {
        const int typeTime = order.type_time();
        // The cast has to come before the multiplication: 1700000000 seconds become 1700000000000
        // milliseconds, which no longer fits in 32 bits.
        const QDateTime expiry = uicore::marketDateTime(static_cast<qint64>(order.time_expiration()) * 1000);
        const QString expiryText = expiry.toString(typeTime == 2 ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                                 : QStringLiteral("yyyy-MM-dd"));
        tip.values.insert(11, validityText(typeTime));
        // Only validity 2 and 3 have an end to show: 2 with the time of day, 3 as a date. For 0
        // and 1 the text formatted above is not used.
        if (typeTime == 2 || typeTime == 3) {
            tip.values.insert(12, expiryText);
        }
        // Only the ticket's own new order: a cancel or modify came from a list or a dialog and
        // is no part of what the ticket holds.
        if (type == kOrderAdd) {
            tip.ticketTip =
                QStringLiteral("#%1 %2 %3 %4 %5").arg(tip.number, side, volume, symbol, orderPrice);
        }
    }
    return tip;
}

}  // namespace norva::pylon::ui
