// The futures panel's order road: the checks before the form, what "确定" sends and to which
// gateway, and how the gateways' answers are shown.
#include <cmath>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/order_road.h"
#include "ui/uiPannel/trade/common/unanswered_order.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/future/order_param_hk_future_logined_widget.h"
#include "ui/uiPannel/trade/future/panel_future_logined_widget.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"
#include "ui/uiPannel/trade/trade_panel.h"

namespace norva::pylon::ui {

namespace {

namespace tg = norva::trade_gateway;

// The action codes travel a full circle: showConfirmForm gives one to the form and remembers it,
// and onFormResult compares the form's answer with it.
constexpr int kActionModify = 17;
constexpr int kActionCancel = 18;
constexpr int kActionPlace = 19;
constexpr int kActionFast = 37;
// The two trigger order types, 17 and 18; checkOrder tests their trigger price against the last
// price, and the tips show no price for them.
constexpr int kOrderTypeSo = 17;
constexpr int kOrderTypeTso = 18;
constexpr int kOrderTypeLimit = 2;
constexpr int kPushMatch = 261;
// An order in this state is shown as a failure even when no error message came with it.
constexpr int kStateFail = 12;

double scaleOf(std::uint32_t precision)
{
    return std::pow(10.0, static_cast<double>(precision));
}

// Returns false so that a check can warn and refuse in a single return statement.
bool warn(QWidget* parent, const QString& text)
{
    uicore::CMessageBox::warning(parent, QString(), CPanelFutureLogined::tr("提示"), text, uicore::CMessageBox::Ok);
    return false;
}

// True when value x 10^precision is a whole number: the wire carries no more digits.
bool fitsPrecision(double value, std::uint32_t precision)
{
    // With precision 2, 12.34 scales to 1234 and passes, while 12.345 scales to 1234.5 and is half
    // a unit off. The tolerance grows with the value because the rounding error of a double does
    // too.
    const double scaled = value * scaleOf(precision);
    return std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, std::fabs(scaled));
}

// The futures gateway of the current account: the OMS client when it is flagged is_connect_gts,
// else the socket.io client; nothing without that client.
template <class Send>
void viaGateway(const CTradeLoginServices& services, bool oms, Send send)
{
    // The two clients have different types, so send must be a generic callable that compiles for
    // both. If the chosen client is null, send is not called, and nothing falls over to the other
    // one.
    if (oms) {
        if (services.oms) {
            send(*services.oms);
        }
    } else if (services.zhongTai) {
        send(*services.zhongTai);
    }
}

// The contract key is the exchange's enum name, an underscore and the code. Null means no contract
// data or no such contract, and callers go on without the instrument.
std::shared_ptr<norva::common::InstrumentInfo> findInstrument(int exchange, const std::string& code)
{
    const auto center = uicore::sellOrBuyDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    if (!contracts) {
        return nullptr;
    }
    return contracts->findInstrumentByKey(norva::trade::common::ExchangeType_Name(
                                              static_cast<norva::trade::common::ExchangeType>(exchange)) +
                                          "_" + code);
}

}  // namespace

// Builds the tip in two stages: the heading comes from the error or the message type, then the
// order or fill supplies the rows for code, side, price and quantity. An error decides the heading
// even if nType says something else. A message that fits no case gives back an empty tip.
CFutureTipContent futureTipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int nType)
{
    CFutureTipContent tip;
    const auto order = std::dynamic_pointer_cast<tg::FutureOrderInfo>(message);
    const auto failure = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error);
    if (failure) {
        tip.detail = QString::fromStdString(failure->err_msg()) + QStringLiteral("。");
        // The error's own type names the failed operation: 193 a cancel, 195 a modification, 191 a
        // new order.
        switch (failure->err_type()) {
        case 193:
            tip.heading = CPanelFutureLogined::tr("撤单失败！");
            break;
        case 195:
            tip.heading = CPanelFutureLogined::tr("改单失败！");
            break;
        case 191:
            tip.heading = CPanelFutureLogined::tr("委托失败！");
            break;
        default:
            tip.heading = CPanelFutureLogined::tr("未知失败！");
            break;
        }
        tip.title = CPanelFutureLogined::tr("系统警告");
        tip.icon = QStringLiteral("norva_ico_fail");
        if (failure->err_type() == 191) {
            tellIfUnanswered(tip, error);
        }
        tip.failure = true;
        // A failure of a cancel or modify names the order it is about.
        if (!order) {
            // Without an order there is nothing to list, so the tip consists of heading, title,
            // icon and detail.
            return tip;
        }
    }
    int exchange = 0;
    std::string code;
    std::uint32_t precision = 0;
    int direct = 0;
    int orderType = 0;
    std::int64_t price = 0;
    std::uint64_t volume = 0;
    bool isFill = false;
    const auto fill = std::dynamic_pointer_cast<tg::MatchInfo>(message);
    const auto takeOrder = [&] {
        exchange = order->exchange();
        code = order->instr_code();
        precision = order->precision();
        direct = order->direct();
        orderType = order->order_type();
        price = order->price();
        volume = order->vol();
    };
    // Reached with a failure only when the order is present, since the case without one has
    // returned above; takeOrder dereferences it.
    if (failure) {
        takeOrder();
    } else if (nType == kPushMatch && fill) {
        tip.heading = CPanelFutureLogined::tr("您的委托订单已成交");
        exchange = fill->exchange();
        code = fill->instr_code();
        precision = fill->precision();
        direct = fill->direct();
        price = fill->price();
        volume = fill->vol();
        isFill = true;
    } else if (nType != kPushMatch && order) {
        if (nType == 8) {
            tip.heading = CPanelFutureLogined::tr("撤单响应成功");
        } else if (nType == 9) {
            tip.heading = CPanelFutureLogined::tr("改单响应成功");
        } else if (nType == 191) {
            // The reply to a new order can itself carry a rejection, so the state decides between
            // success and failure here.
            if (order->state() == kStateFail) {
                tip.heading = tradehelper::getOrderStatusText(kStateFail);
                // Plain text: the gateway's words are shown, never interpreted.
                tip.detail = QString::fromStdString(order->error_text());
                tip.failure = true;
            } else {
                tip.heading = CPanelFutureLogined::tr("委托已经提交成功");
            }
        }
        takeOrder();
    } else {
        return tip;
    }
    const auto instrument = findInstrument(exchange, code);
    QString codeText = QString::fromStdString(code);
    // Two precisions are at work: the message's own one scales the raw price, the contract's one
    // sets the decimals shown. A raw 1234500 with precision 4 is 123.45, whatever number of
    // decimals the contract then asks for.
    int decimals = static_cast<int>(precision);
    if (instrument) {
        codeText = QString::fromStdString(tradehelper::isShowInternalCode(instrument) ? instrument->base().internal_code()
                                                                                     : instrument->base().instr_code());
        decimals = static_cast<int>(instrument->precision());
    }
    // Any direction other than 1 or 2 leaves the side empty, but its row is still added.
    const QString side = direct == 1 ? CPanelFutureLogined::tr("买入")
                                     : (direct == 2 ? CPanelFutureLogined::tr("卖出") : QString());
    QString priceText;
    const QString scaled = uicore::formatNumber(static_cast<double>(price) / scaleOf(precision), decimals);
    // Only a spread trades at 0; another fill without a price has none to show.
    const bool spread = instrument && instrument->has_future() && instrument->future().is_spread();
    // Fills go first because they carry no order type; orderType is still 0 for them and must not
    // be used to choose the price text.
    if (isFill) {
        if (price != 0 || spread) {
            priceText = scaled;
        }
    } else if (tradehelper::isFutureMarketOrderType(orderType)) {
        priceText = CPanelFutureLogined::tr("市价");
    } else if (orderType != kOrderTypeSo && orderType != kOrderTypeTso) {
        priceText = scaled;
    }
    const QString quantity = QString::number(volume);
    // For an error, title and icon were set at the top. A rejected order gets the warning look
    // here, with its reason as the first row.
    if (!failure) {
        tip.title = tip.failure ? CPanelFutureLogined::tr("系统警告") : CPanelFutureLogined::tr("消息提示");
        tip.icon =
            tip.failure ? QStringLiteral("img_global_msg_dialog_warning") : QStringLiteral("img_global_msg_dialog_success");
        if (tip.failure) {
            tip.rows.append({CPanelFutureLogined::tr("指令:"), tip.detail});
        }
    }
    tip.rows.append({CPanelFutureLogined::tr("代码:"), codeText});
    tip.rows.append({CPanelFutureLogined::tr("方向:"), side});
    if (!priceText.isEmpty()) {
        tip.rows.append({CPanelFutureLogined::tr("价格:"), priceText});
    }
    tip.rows.append({CPanelFutureLogined::tr("数量:"), quantity});
    tip.values.insert(0, codeText);
    tip.values.insert(1, side);
    if (!priceText.isEmpty()) {
        tip.values.insert(2, priceText);
    }
    // Quantity goes in under 3 even when no price was put under 2, so each number keeps its
    // meaning.
    tip.values.insert(3, quantity);
    return tip;
}

// Worked out afresh for each request, so a switch of account changes the gateway at once. Without
// a current futures account or its info the answer is false.
bool CPanelFutureLogined::usesOms() const
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    const auto account = center != nullptr ? center->getCurrentFutureAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    return info && info->has_future() && info->future().is_connect_gts();
}

// Returns true when nothing speaks against the order and false when a warning was shown or the
// question declined. The hard refusals come first; the option price question is last, so the
// trader is not asked about an order that would be refused anyway.
bool CPanelFutureLogined::checkOrder()
{
    if (m_pTicket == nullptr) {
        return false;
    }
    const auto request = m_pTicket->GetOrderReqByParam(true);
    if (!request) {
        // No request means nothing to object to here; showConfirmForm asks the ticket again and
        // shows no form without one.
        return true;
    }
    const double last = m_pTicket->lastQuotePrice();
    const bool lastValid = tradehelper::isValidPrice(last) && last > 0;
    const double factor = scaleOf(request->precision());
    // Request prices are integers scaled by 10^precision, while the last price is a plain double,
    // so the trigger is brought to the same unit before they are compared.
    const double stop = static_cast<double>(request->stop_price()) / factor;
    const auto instrument = m_pTicket->getCurrentInstrument();
    // A digit the contract cannot carry is refused, never rounded away on the wire.
    if (instrument && m_pTicket->ticketPage() != nullptr) {
        for (int id : {order_param::kPrice, order_param::kTrigger, order_param::kChase, order_param::kGradient}) {
            uicore::CParameterCell* cell = m_pTicket->cell(id);
            if (cell != nullptr && cell->isVisible() && cell->valueType(QString()) == 6 &&
                !fitsPrecision(cell->doubleValue(), instrument->precision())) {
                return warn(this, tr("请输入正确的委托价格"));
            }
        }
    }
    const int type = request->order_type();
    // Without a last price there is nothing to hold the trigger against.
    if (type == kOrderTypeSo && lastValid) {
        // Mode 1 waits for a fall, so the trigger must lie strictly below the last price: at 100,
        // a trigger of 100 is refused and 99 passes. Mode 0 is the mirror image.
        if (request->mode() == 1 && last <= stop) {
            return warn(this, tr("跌势触发,触发价须低于当前价!"));
        }
        if (request->mode() == 0 && last >= stop) {
            return warn(this, tr("涨势触发,触发价须高于当前价!"));
        }
    }
    if (type == kOrderTypeTso && lastValid) {
        // A trailing buy needs its trigger strictly above the last price, a trailing sell strictly
        // below it.
        if (request->direct() == tg::BUY && last >= stop) {
            return warn(this, tr("追踪止损买入,触发价须高于当前价!"));
        }
        if (request->direct() == tg::SELL && last <= stop) {
            return warn(this, tr("追踪止损卖出,触发价须低于当前价!"));
        }
    }
    // The tick test in the condition also prevents a modulo by zero. The remainders are taken on
    // the raw integers: with a tick of 25, an offset of 50 passes and 60 is refused, while 0
    // passes.
    if ((type == kOrderTypeSo || type == kOrderTypeTso) && instrument && instrument->price_tick() != 0) {
        const auto tick = static_cast<std::int64_t>(instrument->price_tick());
        if (request->toler() % tick != 0) {
            return warn(this, tr("追价输入无效!"));
        }
        if (request->price_step() % tick != 0) {
            return warn(this, tr("梯度输入无效!"));
        }
    }
    // Applies to limit orders on options, and needs a last price to measure the distance from.
    if (instrument && instrument->price_tick() != 0 && instrument->has_opt() && type == kOrderTypeLimit && lastValid) {
        auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
        // Missing settings, or a factor below 1, give 3; missing settings also leave the check
        // switched on.
        int times = settings != nullptr ? settings->getOptionPriceCheckTime() : 3;
        if (times < 1) {
            times = 3;
        }
        const bool on = settings == nullptr || settings->getOptionPriceCheck() != 0;
        const double price = static_cast<double>(request->price()) / factor;
        // With a last price of 10 and a factor of 3, prices from about 3.33 to 30 pass without a
        // question, while 2 or 31 brings it up.
        if (on && (price < last / times || price > last * times)) {
            const int answer = uicore::CMessageBox::question(
                this, QString(), tr("提示"), tr("委托价格偏离市场价格超过%1倍, 是否确认仍要送出？").arg(times),
                uicore::CMessageBox::Ok | uicore::CMessageBox::No, uicore::CMessageBox::Ok);
            return answer == uicore::CMessageBox::Ok;
        }
    }
    return true;
}

// Fast orders are built from the values showFastOrderForm stored, all others from the ticket's
// current state, so an order has to be loaded into the ticket before its cancel form is shown.
// Without a request no form appears and nothing is armed.
void CPanelFutureLogined::showConfirmForm(int action)
{
    if (m_pForm == nullptr || m_pTicket == nullptr) {
        return;
    }
    const auto request = action == kActionFast ? GetFutureReqByFast(m_pTicket, m_dFastQuantity, m_bFastSell, m_dFastPrice)
                                               : m_pTicket->GetOrderReqByParam(true);
    if (!request) {
        return;
    }
    m_pForm->setOrderInfo(request, false, action);
    // onFormResult sends nothing for an action that is not armed here, so this is set before the
    // form can be answered.
    m_nArmedAction = action;
    showOnMask(m_pForm);
}

void CPanelFutureLogined::showFastOrderForm(double quantity, bool sell, double price)
{
    // A true result from checkOrderParam stops the fast order before its values are stored.
    if (m_pForm == nullptr || m_pTicket == nullptr || m_pTicket->checkOrderParam()) {
        return;
    }
    m_dFastQuantity = quantity;
    m_bFastSell = sell;
    m_dFastPrice = price;
    showConfirmForm(kActionFast);
}

// Loads the chosen pending order into the ticket, then either shows the cancel form or switches
// the ticket to modifying.
void CPanelFutureLogined::startOrderCommand(int action, const uicore::IBaseHpfTableData* row)
{
    const auto order = order_road::commandOrder<CPendingOrderData>(row, m_pTabPage);
    // Assigned before the null test, so a command without an order also drops the one kept from an
    // earlier command.
    m_pCurrentOrder = order;
    if (!order || m_pTicket == nullptr) {
        return;
    }
    m_pTicket->loadFutureOrder(order);
    if (action == kActionCancel) {
        showConfirmForm(kActionCancel);
        return;
    }
    const auto instrument = m_pTicket->getCurrentInstrument();
    // An order type that cannot be modified ends here, before the ticket leaves its place-order
    // mode. If the contract is unknown, the type is not tested.
    if (instrument && !tradehelper::isFutureOrderTypeModifiable(order->order_type(), instrument->base().exchange())) {
        uicore::CMessageBox::question(this, QString(), tr("提示"),
                                      tr("目前版本暂不支持更改此订单类型") + QStringLiteral("\r\n") +
                                          tr("如需更改下单，请使用Norva Pro"),
                                      uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
        return;
    }
    m_pTicket->setPlaceOrderMode(false);
    deliverMsg(5, 256, static_cast<std::uint32_t>(-1), QString(), nullptr);
}

// Action 0 is a cancel and goes straight to the form; any other value opens the order for
// modification. The pending page is brought up first, and the order is selected in it last.
void CPanelFutureLogined::onTableAction(void* row, int action)
{
    const auto order = order_road::orderOfRow<tg::FutureOrderInfo>(row);
    if (!order || m_pTicket == nullptr) {
        return;
    }
    order_road::showPendingPage(m_pTabPage);
    m_pTicket->loadFutureOrder(order);
    m_pCurrentOrder = order;
    if (action != 0) {
        m_pTicket->setPlaceOrderMode(false);
    } else {
        showConfirmForm(kActionCancel);
    }
    order_road::selectPendingOrder(m_pTabPage, order);
}

// Looks the order up in the pending table again instead of trusting the stored copy, whose state
// dates from the moment it was picked.
bool CPanelFutureLogined::isStillPending() const
{
    // A row that is gone, or no longer waiting, was filled or cancelled meanwhile.
    const auto row = order_road::pendingRowOf<CPendingOrderData>(m_pTabPage, m_pCurrentOrder);
    return row && row->order() && tradehelper::isFutureOrderPending(row->order()->state());
}

// A null request is ignored, and onFormResult relies on this: it passes null for an answer that
// does not count.
void CPanelFutureLogined::insertOrder(const std::shared_ptr<tg::InsertOrderReq>& request)
{
    if (!request) {
        return;
    }
    // The callback is wrapped for the GUI thread because onOrderResult emits a signal of this
    // panel.
    const auto callback = order_road::onGuiThread(this, &CPanelFutureLogined::onOrderResult);
    viaGateway(m_services, usesOms(), [&](auto& client) { client.DoInsertOrdReq(request, callback); });
}

// Shows errors only; a result without one produces no tip here. The type can be 0 because
// futureTipContent takes the heading from the error's own type.
void CPanelFutureLogined::onOrderResult(const data::IMessagePtr& reply, const data::IMessagePtr& error)
{
    if (error) {
        emit sigTipMessge(reply, error, 0);
    }
}

void CPanelFutureLogined::onFormResult(int action)
{
    const int armed = m_nArmedAction;
    // Disarmed before anything is sent. If the form was shown with 19 and answers 19 twice, the
    // second answer finds 0, gets no request and merely hides the mask.
    m_nArmedAction = 0;
    // Only the first answer of a shown form counts, and only for the action it was shown with.
    const auto request = armed != 0 && armed == action && m_pForm != nullptr ? m_pForm->confirmedOrderReq() : nullptr;
    const auto callback = order_road::onGuiThread(this, &CPanelFutureLogined::onOrderResult);
    switch (action) {
    case kActionModify:
    case kActionCancel:
        // The order may have been filled or cancelled while the form was open, so its state is
        // read again just before sending.
        if (armed == action && order_road::stillWaiting(isStillPending(), action == kActionModify, this)) {
            // A copy of the pointer, because m_pCurrentOrder is reset below while the gateway's
            // answer can still be outstanding.
            const auto order = m_pCurrentOrder;
            // Its result names the order, also a time-out that brings no reply.
            const auto named = order_road::onGuiThread(
                this, [order](CPanelFutureLogined& panel, const data::IMessagePtr&, const data::IMessagePtr& error) {
                    panel.onOrderResult(order, error);
                });
            if (action == kActionCancel) {
                viaGateway(m_services, usesOms(), [&](auto& client) { client.DoCancelOrdReq(order, named); });
            } else if (request) {
                viaGateway(m_services, usesOms(), [&](auto& client) { client.DoModOrdReq(order, request, named); });
            }
        }
        // Clears the ticket whether or not the request went out, since an order that is no longer
        // waiting cannot be worked on either. An answer that was not armed leaves ticket and order
        // alone.
        if (armed == action) {
            resetOrderParam();
            m_pCurrentOrder.reset();
        }
        hideMask();
        break;
    case kActionPlace:
    case kActionFast:
        insertOrder(request);
        hideMask();
        break;
    default:
        // A cancel not confirmed leaves the ticket for a new order, with the trader's choices.
        if (armed == kActionCancel) {
            resetOrderParam();
            m_pCurrentOrder.reset();
        }
        hideMask();
        break;
    }
}

// Lets through the replies 8, 9 and 191, the failures 193 and 195, and fills; other notifications
// produce no tip.
void CPanelFutureLogined::slotOrerNotify(data::IMessagePtr data, data::IMessagePtr error, int nType)
{
    switch (nType) {
    case 8:
    case 9:
    case 191:
    case 193:
    case 195:
    case kPushMatch:
        emit sigTipMessge(data, error, nType);
        break;
    default:
        break;
    }
}

void CPanelFutureLogined::slotTipMessage(data::IMessagePtr messagePtr, data::IMessagePtr error, int nType)
{
    // Stored before the login test, so the last message is kept even when it is not shown.
    m_pLastMessage = messagePtr;
    m_pLastError = error;
    m_nLastType = nType;
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr || !center->getCurrentAccount() || !order_road::isLoggedIn(center->getCurrentFutureAccount())) {
        return;
    }
    // The second argument is true for fills alone, which sets them apart from replies and errors.
    showTip(futureTipContent(messagePtr, error, nType), nType == kPushMatch);
}

}  // namespace norva::pylon::ui
