// The stock panel's order road: the checks before the form, what "确定" sends, and how the
// securities gateway's answers are shown.
#include <cmath>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/order_road.h"
#include "ui/uiPannel/trade/common/unanswered_order.h"
#include "ui/uiPannel/trade/stocks/order_param_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/panel_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"
#include "ui/uiPannel/trade/trade_panel.h"

namespace norva::pylon::ui {

namespace {

namespace ag = norva::ayers_gateway;
namespace tg = norva::trade_gateway;

// An action id goes into the form with showConfirmForm and is compared with the form's answer in
// onFormResult. 17 and 18 are also the button ids of the pending orders page.
constexpr int kActionModify = 17;
constexpr int kActionCancel = 18;
constexpr int kActionPlace = 19;
constexpr int kActionFast = 38;
// These values are the nType that resultCallback binds to a request and that stockTipContent turns
// into a heading.
constexpr int kAddRsp = 405;
constexpr int kCancelRsp = 407;
constexpr int kUpdateRsp = 409;
// This and kPartlyExecuted are both 6 but belong to different fields: this one is compared with
// nType, the other with order_status().
constexpr int kPushTrade = 6;
constexpr int kPartlyExecuted = 6;
constexpr int kMarketOrder = 2;

}  // namespace

// An ErrorMsg wins over the message. Without one, the message must be a carrier whose bytes parse
// as an order; otherwise the tip comes back empty, which slotTipMessage takes as nothing to show.
CStockTipContent stockTipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int nType)
{
    CStockTipContent tip;
    if (const auto failure = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error)) {
        switch (nType) {
        case kCancelRsp:
            tip.heading = CPanelStocksLogined::tr("撤单失败！");
            break;
        case kUpdateRsp:
            tip.heading = CPanelStocksLogined::tr("改单失败！");
            break;
        case kAddRsp:
            tip.heading = CPanelStocksLogined::tr("委托失败！");
            break;
        default:
            break;
        }
        // Plain text: the gateway's words are shown, never interpreted.
        tip.detail = QString::fromUtf8(failure->err_msg().c_str(), static_cast<int>(failure->err_msg().size()));
        tip.title = CPanelStocksLogined::tr("系统警告");
        tip.icon = QStringLiteral("norva_ico_fail");
        // Only a new order's failure takes this extra step; failed changes and cancels keep the
        // gateway's words alone.
        if (nType == kAddRsp) {
            tellIfUnanswered(tip, error);
        }
        tip.failure = true;
        return tip;
    }
    const auto carrier = std::dynamic_pointer_cast<ag::TradeMsgCarrier>(message);
    if (!carrier) {
        return tip;
    }
    ag::QryClientOrderSubRsp order;
    if (!order.ParseFromString(carrier->data())) {
        NLOG_ERR << " an order push of type " << nType << " does not read as an order; nothing shown";
        return tip;
    }
    switch (nType) {
    case kAddRsp:
        tip.heading = CPanelStocksLogined::tr("委托已经提交成功");
        break;
    case kCancelRsp:
        tip.heading = CPanelStocksLogined::tr("撤单响应成功");
        break;
    case kUpdateRsp:
        tip.heading = CPanelStocksLogined::tr("改单响应成功");
        break;
    case kPushTrade:
        tip.heading = CPanelStocksLogined::tr("您的委托订单已成交");
        break;
    default:
        break;
    }
    const QString code = QString::fromStdString(order.product_code());
    const QString side = order.bs_flag() == ag::BUY    ? CPanelStocksLogined::tr("买入")
                         : order.bs_flag() == ag::SELL ? CPanelStocksLogined::tr("卖出")
                                                       : QString();
    QString price;
    // A market order shows a word in place of a number, even when the push reports a fill.
    if (order.order_type() == kMarketOrder) {
        price = CPanelStocksLogined::tr("市价");
    } else {
        const int decimals = tradehelper::stockPriceDecimals(static_cast<int>(order.exchange_code()));
        // A fill shows what was executed, any other type what was ordered. For 100 shares at 10.00
        // with 40 filled at 9.98, kPushTrade gives 9.98 and 40, kAddRsp gives 10.00 and 100.
        price = uicore::formatNumber(nType == kPushTrade ? order.exec_price() : order.price(), decimals);
    }
    std::int64_t quantity = nType == kPushTrade ? order.exec_qty() : order.qty();
    // When the rest of a partly filled order is cancelled, the quantity is that rest: 100 ordered,
    // 40 filled and 60 outstanding shows 60. This comes last and so overrides the choice above for
    // every type.
    if (order.last_order_action_code() == "Cancel" && order.order_status() == kPartlyExecuted) {
        quantity = order.outstand_qty();
    }
    const QString quantityText = QString::number(quantity);
    tip.title = CPanelStocksLogined::tr("消息提示");
    tip.icon = QStringLiteral("img_global_msg_dialog_success");
    tip.rows = {{CPanelStocksLogined::tr("代码:"), code},
                {CPanelStocksLogined::tr("方向:"), side},
                {CPanelStocksLogined::tr("价格:"), price},
                {CPanelStocksLogined::tr("数量:"), quantityText}};
    // The keys 0 to 3 follow the order of the rows above. Being filled for every parsed order,
    // they also make slotTipMessage show a tip that has no heading.
    tip.values = {{0, code}, {1, side}, {2, price}, {3, quantityText}};
    return tip;
}

bool CPanelStocksLogined::checkOrder()
{
    // The price cell holds no more decimals than the gateway carries (3 Hong Kong, 2 US): the
    // ticket's own checks are all.
    return m_pTicket != nullptr;
}

void CPanelStocksLogined::showConfirmForm(int action)
{
    if (m_pForm == nullptr || m_pTicket == nullptr) {
        return;
    }
    // Read once, so the form and the later request carry the same choice even if the ticket
    // changes while the form is up.
    const bool preMarket = m_pTicket->isPreMarketAllowed();
    // The trader's setting follows only his new orders, never a modify or a cancel.
    auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings != nullptr && (action == kActionPlace || action == kActionFast)) {
        settings->setUsPrePost(preMarket ? 1 : 0);
    }
    // A one-click order takes its figures from the members showFastOrderForm has just set; the
    // other actions read the ticket.
    const auto request = action == kActionFast ? GetStockReqByFast(m_pTicket, m_dFastQuantity, m_nFastSide != 0, m_dFastPrice)
                                               : m_pTicket->GetOrderReqByParam(false);
    // Without a request no form appears and the armed action stays as it was.
    if (!request) {
        return;
    }
    m_pForm->setOrderInfo(request, preMarket, action);
    // onFormResult sends only when the answer matches this value, so every form shown has to arm
    // it.
    m_nArmedAction = action;
    m_bArmedPreMarket = preMarket;
    showOnMask(m_pForm);
}

void CPanelStocksLogined::showFastOrderForm(double quantity, bool sell, double price)
{
    // checkOrderParam() returning true stops the order here, the opposite sense of checkOrder().
    if (m_pForm == nullptr || m_pTicket == nullptr || m_pTicket->checkOrderParam() || !checkOrder()) {
        return;
    }
    // Set before showConfirmForm, which builds the request from these three.
    m_dFastQuantity = quantity;
    m_nFastSide = sell ? 1 : 0;
    m_dFastPrice = price;
    showConfirmForm(kActionFast);
}

void CPanelStocksLogined::startOrderCommand(int action, const uicore::IBaseHpfTableData* row)
{
    const auto order = order_road::commandOrder<CPendingOrderStocksData>(row, m_pTabPage);
    // No pending row: nothing to change or cancel.
    if (!order || m_pTicket == nullptr) {
        return;
    }
    // Shared ownership keeps the order usable after its row has left the pending page.
    m_pCurrentOrder = order;
    if (action == kActionCancel) {
        // A cancel needs no input, so its form opens at once. A change only loads the ticket, and
        // nothing is armed until the form is shown later.
        m_pTicket->loadStockOrder(order, false);
        showConfirmForm(kActionCancel);
        return;
    }
    m_pTicket->loadStockOrder(order, true);
    m_pTicket->setNewOrderMode(false);
    deliverMsg(5, 256, static_cast<std::uint32_t>(-1), QString(), nullptr);
}

// Here action is a plain flag, not one of the ids above: 0 cancels the order, anything else loads
// it for a change.
void CPanelStocksLogined::onTableAction(void* row, int action)
{
    // A row of another kind is none of ours: it brings no page forward either.
    const auto order = order_road::orderOfRow<ag::QryClientOrderSubRsp>(row);
    if (!order || m_pTicket == nullptr) {
        return;
    }
    order_road::showPendingPage(m_pTabPage);
    m_pCurrentOrder = order;
    m_pTicket->loadStockOrder(order, action != 0);
    if (action != 0) {
        m_pTicket->setNewOrderMode(false);
    } else {
        showConfirmForm(kActionCancel);
    }
    order_road::selectPendingOrder(m_pTabPage, order);
}

// Looks the row up again because m_pCurrentOrder is the record from when the command began; the
// pending page puts a new record in the row when the status changes.
bool CPanelStocksLogined::isStillPending() const
{
    // A row that is gone, or no longer waiting, was filled or cancelled meanwhile.
    const auto row = order_road::pendingRowOf<CPendingOrderStocksData>(m_pTabPage, m_pCurrentOrder);
    return row && row->order() && tradehelper::isStockOrderPending(row->order()->order_status());
}

std::function<void(data::IMessagePtr, data::IMessagePtr, const bool&)> CPanelStocksLogined::resultCallback(int nType)
{
    // nType is captured by value, since the callback runs after this function has returned.
    return order_road::onGuiThread(this, [nType](CPanelStocksLogined& panel, const data::IMessagePtr& reply,
                                                 const data::IMessagePtr& error) {
        panel.onOrderResult(reply, error, nType);
    });
}

void CPanelStocksLogined::onOrderResult(const data::IMessagePtr& reply, const data::IMessagePtr& error, int nType)
{
    Q_UNUSED(reply);
    // Success comes with the order's pushes; the callback tells failures.
    if (error) {
        // The error fills the message place too, so the reply is never read as an order.
        emit sigTipMessge(error, error, nType);
    }
}

bool CPanelStocksLogined::refusesOddLot(const tg::InsertOrderReq& request)
{
    // The form's order, a one-click order's own quantity and a change's new one alike.
    const auto instrument = m_pTicket != nullptr ? m_pTicket->getCurrentInstrument() : nullptr;
    // Without an instrument there is no lot to check against, and the order is not refused.
    if (!instrument) {
        return false;
    }
    const std::int64_t lot = tradehelper::refusedOddLot(*instrument, static_cast<std::int64_t>(request.vol()));
    // A negative result means the quantity passes. A result of 500 refuses it and puts 500 into
    // the message as the shares per lot.
    if (lot < 0) {
        return false;
    }
    uicore::CMessageBox::question(this, QString(), tr("提示"), tr("请输入正确数量(每手股数%1)").arg(QString::number(lot)),
                                  uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
    return true;
}

// True keeps the form open for another try; false means the mask has been hidden and the form is
// done.
bool CPanelStocksLogined::onFormResult(int action)
{
    const int armed = m_nArmedAction;
    // Disarmed before anything is sent, so a second answer from the same form finds 0 and sends
    // nothing.
    m_nArmedAction = 0;
    // Only the first answer of a shown form counts, and only for the action it was shown with.
    const auto request = armed != 0 && armed == action && m_pForm != nullptr ? m_pForm->confirmedOrderReq() : nullptr;
    // The lot of what goes out, a change as a new order: nothing goes, the form stays, and its
    // next "确定" is asked the same.
    if (request && (action == kActionPlace || action == kActionFast || action == kActionModify) &&
        refusesOddLot(*request)) {
        // Armed again, or the next answer of the form that stays open would be ignored.
        m_nArmedAction = armed;
        return true;
    }
    switch (action) {
    case kActionModify:
    case kActionCancel:
        // The order may have been filled or cancelled while the form was open, so it is checked
        // again just before sending. The armed test stands first, so an answer that does not match
        // never reaches stillWaiting.
        if (armed == action && order_road::stillWaiting(isStillPending(), action == kActionModify, this) &&
            m_services.zhongTai) {
            if (action == kActionCancel) {
                m_services.zhongTai->DoStockCancelOrdReq(m_pCurrentOrder, resultCallback(kCancelRsp));
            } else if (request) {
                m_services.zhongTai->DoStockModOrdReq(m_pCurrentOrder, request, resultCallback(kUpdateRsp));
            }
        }
        // Runs after the requests, which still need m_pCurrentOrder, and also when nothing was
        // sent. An answer to another action leaves the order and the ticket alone: armed with 17
        // and answered with 18, only the mask goes.
        if (armed == action) {
            resetOrderParam();
            m_pCurrentOrder.reset();
        }
        hideMask();
        return false;
    case kActionPlace:
    case kActionFast: {
        // A request exists only if the armed action matched, so this one test also covers a stale
        // or repeated answer.
        if (!request) {
            hideMask();
            return false;
        }
        if (m_services.zhongTai) {
            m_services.zhongTai->DoStockInsertOrdReq(request, m_bArmedPreMarket, resultCallback(kAddRsp));
        }
        hideMask();
        return false;
    }
    default:
        // A cancel not confirmed leaves the ticket for a new order, with the trader's choices.
        if (armed == kActionCancel) {
            resetOrderParam();
            m_pCurrentOrder.reset();
        }
        hideMask();
        return false;
    }
}

void CPanelStocksLogined::slotOrerNotify(data::IMessagePtr data, data::IMessagePtr error, int nType)
{
    if (nType != kAddRsp && nType != kCancelRsp && nType != kUpdateRsp && nType != kPushTrade) {
        return;
    }
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    const auto account = center != nullptr ? center->getCurrentAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    // Another market's account is current: its own panel tells.
    if (!info || info->type() != "STOCK") {
        return;
    }
    slotTipMessage(data, error, nType);
}

void CPanelStocksLogined::slotTipMessage(data::IMessagePtr messagePtr, data::IMessagePtr error, int nType)
{
    // Kept before the checks below, so the last message is recorded even when no tip is shown.
    m_pLastMessage = messagePtr;
    m_pLastError = error;
    m_nLastType = nType;
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr || !center->getCurrentAccount() || !order_road::isLoggedIn(center->getCurrentStockAccount())) {
        return;
    }
    const CStockTipContent tip = stockTipContent(messagePtr, error, nType);
    // The title does not count: a tip with neither heading, values nor detail has nothing to tell.
    if (tip.heading.isEmpty() && tip.values.isEmpty() && tip.detail.isEmpty()) {
        return;
    }
    showTip(tip, nType == kPushTrade);
}

}  // namespace norva::pylon::ui
