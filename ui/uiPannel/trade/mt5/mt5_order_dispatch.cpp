// The MT5 panel's order road: the confirmation before an order, a change or a deletion, what
// "确定" and the position dialogs send, and how the answers are shown.
#include <QPointer>

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Widgets/message_box.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "ui/uiDialog/mt5_dialogs/trade_close_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_cls_pos_ret_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_modify_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_modify_order_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_update_price_dlg.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/common/order_road.h"
#include "ui/uiPannel/trade/mt5/mt5_order_tip.h"
#include "ui/uiPannel/trade/mt5/mt5_reply_relay.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"
#include "ui/uiPannel/trade/mt5/open_position_mt5_page.h"
#include "ui/uiPannel/trade/mt5/order_param_mt5_logined_widget.h"
#include "ui/uiPannel/trade/mt5/panel_mt5_logined_widget.h"
#include "ui/uiPannel/trade/mt5/pending_order_mt5_page.h"
#include "ui/uiPannel/trade/trade_panel.h"

namespace norva::pylon::ui {

namespace {

namespace mt5 = norva::mt5;

constexpr int kLockMs = 300;
constexpr int kModifyOrderOk = CTradeModifyOrderDlg::kOkId;
constexpr int kAcceptRequote = CTradeUpdatePriceDlg::kConfirmId;

// Gives null for a null row as well as for a row of another table, since dynamic_cast yields null
// in both cases. onTableAction relies on this when it tries the same row as an order and as a
// position.
std::shared_ptr<mt5::QueryOrderRsp> orderOf(const uicore::IBaseHpfTableData* row)
{
    const auto* pending = dynamic_cast<const CPendingOrderMt5Data*>(row);
    return pending != nullptr ? pending->order() : nullptr;
}

std::shared_ptr<mt5::PositionRsp> positionOf(const uicore::IBaseHpfTableData* row)
{
    const auto* open = dynamic_cast<const COpenPositionMt5Data*>(row);
    return open != nullptr ? open->position() : nullptr;
}

// Blocks in a modal dialog until the user answers. Only the confirm id accepts the new price; any
// other way of leaving the dialog counts as a refusal.
bool askRequote(const std::shared_ptr<mt5::DealResultRsp>& result)
{
    CTradeUpdatePriceDlg dialog;
    dialog.setRequote(result);
    return dialog.exec() == kAcceptRequote;
}

// An outcome's tip goes out through the panel's signal while the panel lives.
CMt5ReplyActions tipActions(const QPointer<CPanelMt5Logined>& self)
{
    CMt5ReplyActions actions;
    // The answer can come after the panel has been destroyed. The lambda therefore holds a
    // QPointer, which turns null with the panel, and not a plain pointer that would dangle.
    actions.tip = [self](data::IMessagePtr reply, data::IMessagePtr error, int type) {
        if (self) {
            emit self->sigTipMessge(reply, error, type);
        }
    };
    return actions;
}

// The actions of a request that a requote may send again: resend runs while the panel lives.
CMt5ReplyActions requotable(CPanelMt5Logined* panel, std::function<void(CPanelMt5Logined&)> resend)
{
    QPointer<CPanelMt5Logined> self(panel);
    CMt5ReplyActions actions = tipActions(self);
    actions.askRequote = askRequote;
    // The closure keeps its own copy of resend, and with it the shared request that resend
    // captured, so the request stays alive as long as the answer may still need it.
    actions.resend = [self, resend = std::move(resend)] {
        if (self) {
            resend(*self);
        }
    };
    return actions;
}

enum class EPositionAnswer
{
    Dismissed,
    Gone,
    Taken,
};

// A position row's dialog, modal: dismissed (or no position row), gone (the row left while it was
// open), or taken with a copy of what take reads from it: the dialog's record goes with the
// dialog, a requote sends the copy again.
template <class Dialog, class Take>
EPositionAnswer askPosition(CMt5TabControlPage* tabs, const uicore::IBaseHpfTableData* row, Take take,
                            std::shared_ptr<mt5::PositionRsp>& taken)
{
    const auto position = positionOf(row);
    if (tabs == nullptr || !position) {
        return EPositionAnswer::Dismissed;
    }
    Dialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setPosition(position);
    if (dialog.exec() == 0) {
        return EPositionAnswer::Dismissed;
    }
    uicore::IBaseHpfTableModel* model = tabs->positionModel();
    if (model == nullptr || model->findRow(row->key()) == nullptr) {
        return EPositionAnswer::Gone;
    }
    const auto read = take(dialog);
    // The copy may be null although the answer is Taken, when the dialog has no record to give.
    // sendClose and sendModifyPosition drop a null position, so the callers pass it on unchecked.
    taken = read ? std::make_shared<mt5::PositionRsp>(*read) : nullptr;
    return EPositionAnswer::Taken;
}

}  // namespace

bool CPanelMt5Logined::sendsDirectly() const
{
    // Read per action: a change of the setting counts from the next one.
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // True means that no confirmation form is put on the mask. It is also the answer when there is
    // no settings item.
    return settings == nullptr || settings->getMt5QuicklyOrder() == 1;
}

// Tries the sources from the most specific to the most general and skips a zero, which counts as
// not given. With forex digits 0 and precision 3 the result is 3; with both 0 the ticket's own
// price digits are used, and 5 if there is no ticket.
int CPanelMt5Logined::ticketDigits() const
{
    const auto instrument = m_pTicket != nullptr ? m_pTicket->getCurrentInstrument() : nullptr;
    if (instrument && instrument->has_forex() && instrument->forex().digits() > 0) {
        return static_cast<int>(instrument->forex().digits());
    }
    if (instrument && instrument->precision() > 0) {
        return static_cast<int>(instrument->precision());
    }
    return m_pTicket != nullptr ? m_pTicket->getPriceDigits() : 5;
}

void CPanelMt5Logined::showStale(const QString& text)
{
    order_road::popupWarning(tr("消息提示"), text, this);
}

bool CPanelMt5Logined::hasPendingRow(std::uint64_t order) const
{
    uicore::IBaseHpfTableModel* model = m_pTabPage != nullptr ? m_pTabPage->pendingOrderModel() : nullptr;
    // Pending rows are keyed by the decimal order number, so order 1001 is looked up as "1001".
    // Without a tab page or a model the order counts as no longer pending.
    return model != nullptr && model->findRow(QString::number(order)) != nullptr;
}

// Requests

void CPanelMt5Logined::sendOrderAdd(const std::shared_ptr<mt5::OrderAddReq>& request)
{
    // Null is a normal input here: onFormResult hands over the form's request without looking at
    // it.
    if (!request || !m_services.zhongTai) {
        return;
    }
    // The requoted order goes again as it was.
    auto actions = requotable(this, [request](CPanelMt5Logined& panel) { panel.sendOrderAdd(request); });
    NLOG_INFO << "MT5 order " << request->symbol() << " type " << request->type() << " volume "
              << request->volume();
    m_services.zhongTai->DoMt5OrderAddReq(request, mt5ReplyHandler(this, kOrderAdd, std::move(actions)));
}

void CPanelMt5Logined::sendClose(const std::shared_ptr<mt5::PositionRsp>& position)
{
    if (!position || !m_services.zhongTai) {
        return;
    }
    // A requoted close goes again as the same close, never as a new order.
    auto actions = requotable(this, [position](CPanelMt5Logined& panel) { panel.sendClose(position); });
    NLOG_INFO << "MT5 close of position " << position->position() << " volume " << position->volume();
    m_services.zhongTai->DoMt5ClsPosReq(position, mt5ReplyHandler(this, kPositionClose, std::move(actions)));
}

void CPanelMt5Logined::sendDelete(const std::shared_ptr<mt5::QueryOrderRsp>& order)
{
    if (!order || !m_services.zhongTai) {
        return;
    }
    NLOG_INFO << "MT5 delete of order " << order->order();
    // A deletion gets the tip action alone, without askRequote or resend, and the same holds for
    // the two changes below. Passing this converts to the QPointer that tipActions takes.
    m_services.zhongTai->DoMt5DeleteOrdReq(order, mt5ReplyHandler(this, kOrderCancel, tipActions(this)));
}

void CPanelMt5Logined::sendModifyOrder(const std::shared_ptr<mt5::QueryOrderRsp>& order)
{
    if (!order || !m_services.zhongTai) {
        return;
    }
    NLOG_INFO << "MT5 change of order " << order->order();
    m_services.zhongTai->DoMt5ModOrdReq(order, mt5ReplyHandler(this, kOrderModify, tipActions(this)));
}

void CPanelMt5Logined::sendModifyPosition(const std::shared_ptr<mt5::PositionRsp>& position)
{
    if (!position || !m_services.zhongTai) {
        return;
    }
    NLOG_INFO << "MT5 change of position " << position->position();
    m_services.zhongTai->DoMt5ModPosReq(position, mt5ReplyHandler(this, kPositionModify, tipActions(this)));
}

// Actions

void CPanelMt5Logined::orderFromTicket()
{
    // checkOrderParam returns true when the order must not go out, so the tests read as reasons to
    // stop. Their order matters: the null test protects the calls after it, and refusePending is
    // asked only once the parameters have passed.
    if (m_pTicket == nullptr || m_pTicket->checkOrderParam() || m_pTicket->refusePending()) {
        return;
    }
    const auto request = m_pTicket->GetMT5OrderReqByParam();
    if (!request) {
        return;
    }
    if (!sendsDirectly()) {
        if (m_pForm == nullptr) {
            return;
        }
        m_pForm->setMt5OrderInfo(request, ticketDigits(), kActionTicketOrder);
        // Arms the form for one answer. onFormResult sends nothing unless the action it receives
        // equals this value, so it has to be set each time the form is shown.
        m_nArmedAction = kActionTicketOrder;
        showOnMask(m_pForm);
        return;
    }
    // Locks the buttons before the request leaves, so that a quick second click does not send the
    // order twice. The form's path above needs no lock, as nothing has been sent by then.
    m_pTicket->lockTradeButtons(kLockMs);
    sendOrderAdd(request);
}

void CPanelMt5Logined::showFastOrderForm(double quantity, bool sell, double price)
{
    if (m_pTicket == nullptr || m_pTicket->checkMt5FastOrder(quantity)) {
        return;
    }
    const auto request = GetMT5ReqByFast(m_pTicket, quantity, sell, price);
    if (!request) {
        return;
    }
    if (!sendsDirectly()) {
        if (m_pForm == nullptr) {
            return;
        }
        m_dFastVolume = quantity;
        // Side 1 is a sell and 0 a buy. Volume and side are noted only on the form's path; a
        // direct order leaves the earlier values in place.
        m_nFastSide = sell ? 1 : 0;
        m_pForm->setMt5OrderInfo(request, ticketDigits(), kActionFastOrder);
        m_nArmedAction = kActionFastOrder;
        showOnMask(m_pForm);
        return;
    }
    m_pTicket->lockTradeButtons(kLockMs);
    sendOrderAdd(request);
}

// Takes the answer of the form on the mask. The armed action is cleared before anything is sent,
// so a repeated answer finds 0, falls to the default case and only hides the mask. The same
// happens when the answer names another action than the armed one. For instance, a form armed with
// kActionCancelOrder sends a deletion on the first kActionCancelOrder and nothing on the second.
void CPanelMt5Logined::onFormResult(int action)
{
    const int armed = m_nArmedAction;
    // Only the first answer of a shown form counts, and only for the action it was shown with.
    m_nArmedAction = 0;
    const bool confirmed = armed != 0 && armed == action && m_pForm != nullptr;
    switch (confirmed ? action : 0) {
        case kActionModifyOrder: {
            const auto order = m_pForm->confirmedMt5Order();
            // The order may have been dealt or removed while the form was showing, so its row is
            // looked up again just before sending. The null test comes first because
            // order->order() is evaluated in the same expression.
            if (!order_road::stillWaiting(order && hasPendingRow(order->order()), true, this)) {
                // The form stays on the mask and may be confirmed or closed again.
                m_nArmedAction = armed;
                return;
            }
            sendModifyOrder(order);
            break;
        }
        case kActionCancelOrder: {
            // The order the form showed, whatever row is current by now.
            const auto order = m_pForm->confirmedMt5Order();
            // Unlike a change, a deletion whose order is gone leaves the switch normally, so the
            // mask is hidden whether or not a request was sent.
            if (order_road::stillWaiting(order && hasPendingRow(order->order()), false, this)) {
                sendDelete(order);
            }
            break;
        }
        case kActionTicketOrder:
        case kActionFastOrder:
            sendOrderAdd(m_pForm->confirmedMt5Req());
            break;
        default:
            break;
    }
    hideMask();
}

void CPanelMt5Logined::cancelOrder(const uicore::IBaseHpfTableData* row)
{
    if (m_pTabPage == nullptr) {
        return;
    }
    // The shared order is fetched before the question opens, and row is not used after that. The
    // question runs an event loop in which the table may change, while the shared pointer keeps
    // the record valid.
    const auto order = orderOf(row);
    if (order) {
        const int answer =
            uicore::CMessageBox::question(this, QString(), tr("提示"), tr("确定要撤除该订单吗？"),
                                          uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel, 0);
        if (answer != uicore::CMessageBox::Ok) {
            return;
        }
    }
    // Checked after the question and not before it, since the order can be dealt while the user is
    // deciding. A missing order is passed as false too, which is why the question above is skipped
    // for it.
    if (!order_road::stillWaiting(order && hasPendingRow(order->order()), false, this)) {
        return;
    }
    // This form is a second confirmation on top of the question above, shown only when orders are
    // not sent directly. onFormResult then checks the pending row once more before it deletes.
    if (!sendsDirectly()) {
        if (m_pForm != nullptr && m_pTicket != nullptr) {
            m_pForm->setMt5OrderChangeInfo(order, static_cast<int>(order->digits()), kActionCancelOrder);
            m_nArmedAction = kActionCancelOrder;
            showOnMask(m_pForm);
        }
        return;
    }
    sendDelete(order);
}

void CPanelMt5Logined::modifyOrder(const uicore::IBaseHpfTableData* row)
{
    const auto order = orderOf(row);
    if (m_pTabPage == nullptr || !order) {
        return;
    }
    // The dialog has no parent and stays alive after exec returns, until the next change starts.
    // Deleting the old one first keeps the member from losing track of it.
    delete m_pModifyOrderDlg;
    m_pModifyOrderDlg = new CTradeModifyOrderDlg();
    m_pModifyOrderDlg->setOrder(order);
    if (m_pModifyOrderDlg->exec() != kModifyOrderOk) {
        return;
    }
    const auto changed = m_pModifyOrderDlg->getModifyReq();
    // The row is looked up by the number of the original order, while what goes out is the changed
    // record. The null test on changed also covers the use of its digits below.
    if (!order_road::stillWaiting(changed && hasPendingRow(order->order()), true, this)) {
        return;
    }
    if (!sendsDirectly()) {
        if (m_pForm != nullptr && m_pTicket != nullptr) {
            m_pForm->setMt5OrderChangeInfo(changed, static_cast<int>(changed->digits()), kActionModifyOrder);
            m_nArmedAction = kActionModifyOrder;
            showOnMask(m_pForm);
        }
        return;
    }
    sendModifyOrder(changed);
}

void CPanelMt5Logined::closePosition(const uicore::IBaseHpfTableData* row)
{
    std::shared_ptr<mt5::PositionRsp> closing;
    const auto read = [](CTradeCloseDlg& dialog) { return dialog.getClosePosition(); };
    switch (askPosition<CTradeCloseDlg>(m_pTabPage, row, read, closing)) {
        case EPositionAnswer::Gone:
            showStale(tr("该条持仓已平仓"));
            break;
        case EPositionAnswer::Taken:
            sendClose(closing);
            break;
        default:
            break;
    }
}

void CPanelMt5Logined::modifyPosition(const uicore::IBaseHpfTableData* row)
{
    std::shared_ptr<mt5::PositionRsp> changed;
    const auto read = [](CTradeModifyDlg& dialog) { return dialog.getModifiedPosition(); };
    switch (askPosition<CTradeModifyDlg>(m_pTabPage, row, read, changed)) {
        case EPositionAnswer::Gone:
            showStale(tr("该条持仓已平仓，改单失败"));
            break;
        case EPositionAnswer::Taken:
            sendModifyPosition(changed);
            break;
        default:
            break;
    }
}

void CPanelMt5Logined::closeAllPositions()
{
    const int answer =
        uicore::CMessageBox::question(this, QString(), tr("提示"), tr("确定要全部平仓吗？"),
                                      uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel, 0);
    if (answer != uicore::CMessageBox::Ok) {
        return;
    }
    // The rows are collected after the question has been answered, so the list shows the table as
    // it is at that moment and not as it was when the question opened.
    const QList<uicore::HpfRowPtr> rows =
        m_pTabPage != nullptr ? m_pTabPage->allPositionRows() : QList<uicore::HpfRowPtr>();
    int count = 0;
    for (const uicore::HpfRowPtr& row : rows) {
        if (const auto position = positionOf(row.get())) {
            // The price is written into a copy, as the row's own record is shared with the table
            // and must keep its values.
            auto closing = std::make_shared<mt5::PositionRsp>(*position);
            // Each close asks the price its row shows, the side of the book it closes at.
            const double price = static_cast<const COpenPositionMt5Data*>(row.get())->currentPrice();
            if (price > 0) {
                closing->set_price_current(price);
            }
            sendClose(closing);
            ++count;
        }
    }
    CTradeClsPosRetDlg dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.initDialog(count);
    // While this pointer is set, slotTipMessage writes the outcomes into the dialog as lines. It
    // must be reset once exec returns, because the dialog lives on the stack and the pointer would
    // dangle.
    m_pClsPosRetDlg = &dialog;
    dialog.exec();
    m_pClsPosRetDlg = nullptr;
}

// Entry point for the buttons of the tables: 0 cancels an order, 1 changes one, 2 changes a
// position, 3 closes one and 4 closes all. Whoever passes row must have converted it to
// IBaseHpfTableData* before it became void*, since a cast from void* adjusts no base class offset.
void CPanelMt5Logined::onTableAction(void* row, int action)
{
    const auto* data = static_cast<const uicore::IBaseHpfTableData*>(row);
    if (action < 0 || action > 4) {
        return;
    }
    if (m_pTabPage != nullptr) {
        m_pTabPage->showPageForAction(action);
    }
    const auto center = m_services.dataCenter;
    const auto contracts = center ? center->getContractData() : nullptr;
    std::string symbol;
    // The row's kind must match the action, otherwise symbol stays empty and the instrument is
    // left alone. Action 4 matches neither branch, so closing all positions never switches the
    // instrument.
    if (const auto order = orderOf(data); order && action <= 1) {
        symbol = order->symbol();
    } else if (const auto position = positionOf(data); position && (action == 2 || action == 3)) {
        symbol = position->symbol();
    }
    if (!symbol.empty() && contracts) {
        if (const auto instrument = contracts->findInstrumentByCode(symbol)) {
            // The instrument is switched before the action runs, as the action may block in a
            // modal dialog. It therefore stays switched even if the user dismisses that dialog.
            SetCode(instrument);
        }
    }
    if (m_pTabPage != nullptr && data != nullptr) {
        m_pTabPage->selectRowByKey(data->key(), action);
    }
    switch (action) {
        case 0:
            cancelOrder(data);
            break;
        case 1:
            modifyOrder(data);
            break;
        case 2:
            modifyPosition(data);
            break;
        case 3:
            closePosition(data);
            break;
        default:
            closeAllPositions();
            break;
    }
}

// Outcomes

void CPanelMt5Logined::slotOrerNotify(data::IMessagePtr data, data::IMessagePtr error, int nType)
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    // Outcomes are passed on only while the current account is a forex one; the type list below
    // then drops any other kind of notification.
    if (center == nullptr || !center->isCurrentAccountFx()) {
        return;
    }
    switch (nType) {
        case kOrderAdd:
        case kOrderCancel:
        case kOrderModify:
        case kPositionModify:
        case kPositionClose:
        case kDealPush:
            slotTipMessage(data, error, nType);
            break;
        default:
            break;
    }
}

void CPanelMt5Logined::slotTipMessage(data::IMessagePtr messagePtr, data::IMessagePtr error, int type)
{
    // The last outcome is stored before the checks, so it is remembered even when nothing is shown
    // for it.
    m_pLastMessage = messagePtr;
    m_pLastError = error;
    m_nLastType = type;
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    // Nothing shows while the forex account is locked.
    if (center == nullptr || !center->isCurrentFxAccountLoggedIn()) {
        return;
    }
    const CMt5TipContent tip = mt5TipContent(messagePtr, error, type);
    if (tip.ignored) {
        return;
    }
    // During a close of all positions each outcome becomes one line of the dialog, marked as
    // success or failure. The early return also leaves the ticket's line as it is.
    if (m_pClsPosRetDlg != nullptr) {
        m_pClsPosRetDlg->AddTextItem(tip.number, !tip.failure);
        return;
    }
    const bool push = type == kDealPush;
    showTip({tip.heading, tip.detail, tip.title, tip.icon, tip.pairs, tip.values, tip.failure}, push);
    if (!push && m_pResult != nullptr && !tip.ticketTip.isEmpty() && m_pTicket != nullptr) {
        m_pTicket->showTip(tip.ticketTip);
        m_pTicketOrder = messagePtr;
        // The number is kept beside the message because later outcomes are matched by it.
        // mt5TipContent fills ticketTip only for a new pending order, so a market order never
        // takes over the line.
        m_strTicketOrder = tip.number;
    }
    // The line names its order as a modify leaves it.
    if (type == kOrderModify && !tip.failure && !m_strTicketOrder.isEmpty() && tip.number == m_strTicketOrder) {
        // The content made for a modify has no ticketTip. The same message is read a second time
        // as a new order to get the line with the changed values: if "1001" moves to another
        // price, the line of 1001 shows that price.
        const CMt5TipContent line = mt5TipContent(messagePtr, nullptr, kOrderAdd);
        if (!line.ticketTip.isEmpty() && m_pTicket != nullptr) {
            m_pTicket->showTip(line.ticketTip);
            m_pTicketOrder = messagePtr;
        }
    }
    // The order the ticket's line tells of works no more: cancelled, or dealt.
    if ((type == kOrderCancel || type == kDealPush) && !tip.failure && !m_strTicketOrder.isEmpty() &&
        tip.number == m_strTicketOrder) {
        if (m_pTicket != nullptr) {
            m_pTicket->clearTip();
        }
        // Forgetting the number matters as much as clearing the text: a later outcome with the
        // same number would otherwise still match.
        m_pTicketOrder.reset();
        m_strTicketOrder.clear();
    }
}

}  // namespace norva::pylon::ui
