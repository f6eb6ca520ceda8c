/*
 * Edits the prices and the expiry of a pending order and holds them to the rules by which new
 * pending orders are placed. setOrder copies the order, remembers its values as loaded, subscribes
 * to quotes and ends in check. Edits, quotes and expiry changes all return to check, which sets
 * the OK button and chooses what showHint tells. A press on OK is tested once more in handleMsg,
 * as time may have run out since. getModifyReq then writes the fields into the held copy.
 */
#include "ui/uiDialog/mt5_dialogs/trade_modify_order_dlg.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "mt5_msg.pb.h"
#include "ui/uiDialog/mt5_dialogs/mt5_dialog_parts.h"
#include "ui/uiDialog/mt5_dialogs/mt5_pending_rules.h"

namespace norva::pylon::ui {

namespace {

const char kDisabledInputStyle[] =
    "background-color:rgba(45,54,69,1);border-style: solid; border-color:rgba(67,83,101,1);border-width: 1px;";
// One width for all captions, so the inputs line up in a column.
constexpr int kCaptionWidth = 64;

// An empty price cell reads 0, and the tolerance lets handleMsg recognise it without an exact
// comparison of doubles.
bool nearZero(double value)
{
    return std::fabs(value) < 1e-10;
}

}  // namespace

CTradeModifyOrderDlg::CTradeModifyOrderDlg(QWidget* parent) : CMt5QuoteDialog(parent)
{
    setFixedSize(386, 580);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(tr("修改订单"));

    m_pRowList = new uicore::CWidgetList(uicore::CWidgetList::Vertical, "norva_panel_bg_white", 2, 5, 2, 5, this);
    m_pRowList->setSpacing(8);
    m_pRowList->setFixedHeight(346);

    m_pSymbol = new uicore::CLineEdit(kSymbolId, "norva_bg_lineedit_input", 14, 16, 14, 16, m_pRowList);
    m_pSymbol->setObjectName(QStringLiteral("mt5_symbol"));
    m_pSymbol->setTextColorKey(QStringLiteral("clr_default_gray"));
    m_pSymbol->setUnitFontKey(QStringLiteral("fnt_14"));
    m_pSymbol->setEnabled(false);
    m_pSymbol->setStyleSheet(QString::fromLatin1(kDisabledInputStyle));
    addRow(tr("品种"), m_pSymbol, false);

    m_pDirection = new uicore::CComboBox(kDirectionId, m_pRowList);
    m_pDirection->setObjectName(QStringLiteral("order_param_combobox"));
    {
        // Filling the list must not be taken for a choice by the trader.
        const QSignalBlocker blocker(m_pDirection);
        // Types are added in order from 0, so an item's index equals its order type. check relies
        // on this when it compares currentIndex with the type.
        for (int type = 0; type <= 8; ++type) {
            m_pDirection->addItem(tradehelper::getMt5OrderTypeText(type), type);
        }
    }
    m_pDirection->setEnabled(false);
    m_pDirection->setStyleSheet(QString::fromLatin1(kDisabledInputStyle));
    addRow(tr("方向"), m_pDirection, false);

    m_pPrice = newPriceCell(kPriceId);
    m_pPrice->setRequired(true);
    addRow(tr("价位"), m_pPrice, true);
    m_pStopLimit = newPriceCell(kStopLimitId);
    m_pStopLimit->setRequired(true);
    m_pStopLimitRow = addRow(tr("停损限价"), m_pStopLimit, true);
    // Stays disabled unless setOrder finds a stop limit order, the one kind that has this second
    // price.
    m_pStopLimitRow->setEnabled(false);
    m_pStopLoss = newPriceCell(kStopLossId);
    addRow(tr("止损"), m_pStopLoss, true);
    m_pTakeProfit = newPriceCell(kTakeProfitId);
    addRow(tr("止盈"), m_pTakeProfit, true);

    m_pValidity = new uicore::CComboBox(kValidityId, m_pRowList);
    m_pValidity->setObjectName(QStringLiteral("order_param_combobox"));
    {
        // A change signalled here would lead to chooseValidity, which reads m_pDate, still null at
        // this point.
        const QSignalBlocker blocker(m_pValidity);
        // As with the direction, index and value agree; applyValidity and isChanged are given the
        // index and compare it with the order time constants.
        for (int validity = 0; validity <= 3; ++validity) {
            m_pValidity->addItem(tradehelper::getMt5TimeInForceText(validity), validity);
        }
    }
    addRow(tr("期限"), m_pValidity, false);

    auto* res = uicore::CUIResMgr::getInstance();
    const QSize editSize(res->size(QStringLiteral("siz_query_his_data_time_item_width")),
                         res->size(QStringLiteral("siz_query_his_data_time_item_height")));
    m_pDate = new uicore::CSoftCalendarLineEdit(kDateId, m_pRowList);
    m_pDate->resize(editSize);
    m_pDate->setDateFormatType(1);
    m_pDate->setDate(uicore::calendarToday());
    m_pDate->setEnabled(false);
    addRow(QStringLiteral("      "), m_pDate, false);
    m_pTime = new uicore::CSoftTimeLineEdit(kTimeId, m_pRowList);
    m_pTime->resize(editSize);
    m_pTime->setInputMask(QStringLiteral("00:00"));
    m_pTime->setReadOnly(true);
    limitMt5Expiry(m_pDate, m_pTime, m_pDate->date());
    m_pTime->setTime(uicore::marketNow().time());
    // addRow returns the whole row, so caption and input are hidden together until applyValidity
    // shows them.
    addRow(QStringLiteral("      "), m_pTime, false)->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 58, 19, 20);
    layout->setSpacing(0);
    layout->addWidget(m_pRowList);

    auto* prices = new QHBoxLayout;
    prices->setContentsMargins(0, 0, 0, 0);
    prices->setSpacing(60);
    prices->addStretch(1);
    prices->addWidget(m_pBidLabel);
    prices->addWidget(m_pAskLabel);
    prices->addStretch(1);
    // Both prices start in the same colour, whatever the base dialog gave them.
    for (uicore::CLabel* label : {m_pBidLabel, m_pAskLabel}) {
        label->setColorKey("clr_fall");
    }
    layout->addLayout(prices);
    layout->addSpacing(15);
    m_pSummary = new uicore::CLabel(this);
    m_pSummary->setObjectName(QStringLiteral("mt5_summary"));
    m_pSummary->setAlignment(Qt::AlignCenter);
    m_pSummary->setColorKey("clr_default_gray");
    m_pSummary->setFontKey("fnt_12");
    layout->addWidget(m_pSummary);
    layout->addSpacing(15);

    // The ids of the two buttons come back in handleMsg as w and serve as the dialog's result.
    m_pOk = mt5parts::okButton(kOkId, 80, this);
    m_pOk->setText(tr("修改"));
    m_pOk->setEnabled(false);
    m_pCancel = new uicore::CPushButton(QStringLiteral("bg_button_gray"), 3, kCancelId, 2, 4, 2, 4, this);
    m_pCancel->setFixedSize(80, 30);
    m_pCancel->setText(tr("取消"));
    m_pCancel->setTextColorKey("clr_dialog_ok_btn_color");
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addSpacing(15);
    m_pHint = new uicore::CLabel(this);
    m_pHint->setObjectName(QStringLiteral("mt5_hint"));
    m_pHint->setFixedSize(261, 36);
    m_pHint->setAlignment(Qt::AlignCenter);
    m_pHint->setColorKey("clr_default_gray");
    m_pHint->setFontKey("fnt_12");
    m_pHint->setWordWrap(true);
    layout->addWidget(m_pHint, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // Shows the rule with the distance known so far; onInstrumentFound writes it again once the
    // instrument's own is there.
    showHint();
}

CTradeModifyOrderDlg::~CTradeModifyOrderDlg()
{
    // Ends the quote subscriptions before this class's members go, since afterQuote leads to code
    // that reads them.
    m_subscriptions.clear();
}

// Puts a caption and an input side by side in the list. Price cells get no gap and no right
// margin, other inputs a gap of 8 and a margin of 3.
uicore::CWidgetList* CTradeModifyOrderDlg::addRow(const QString& caption, QWidget* input, bool priceRow)
{
    auto* row = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, m_pRowList);
    row->setSpacing(priceRow ? 0 : 8);
    row->setMargins(0, 0, priceRow ? 0 : 3, 0);
    // The floor of 1 keeps the row from vanishing if the skin gives a size of 0.
    row->setFixedHeight(qMax(1, uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_combox_height"))));
    auto* text = new uicore::CSimpleTextWidget(caption, row);
    text->setColorKey(QStringLiteral("clr_default_gray"));
    text->setFixedWidth(kCaptionWidth);
    // Makes the row the input's parent, which applyValidity counts on when it reaches the time row
    // through parentWidget.
    input->setParent(row);
    row->addWidget(text, 1);
    row->addStretchWidget(input, 1);
    m_pRowList->addWidget(row, 3, true);
    return row;
}

uicore::CParameterCell* CTradeModifyOrderDlg::newPriceCell(int id)
{
    auto* cell = new uicore::CParameterCell(id, QString(), QString(), m_pRowList);
    // What the trader typed stands, as in the ticket: the press refuses a text that is no price.
    cell->setKeepOutOfRange(true);
    // A starting range and step; setOrder sets both again from the order's digits.
    cell->setDoubleRange(QString(), 0, 10000000, 0.00001);
    cell->setUnitStep(QString(), {true, 0.00001});
    mt5parts::styleStepButtons(cell);
    return cell;
}

int CTradeModifyOrderDlg::snapshotDigits() const
{
    // Reads 0 until setOrder has stored an order, which is why that method subscribes to quotes
    // after storing it.
    return m_pOrder ? static_cast<int>(m_pOrder->digits()) : 0;
}

void CTradeModifyOrderDlg::onInstrumentFound()
{
    // The distance feeds both the hint and the quote data that check hands to the pending rules.
    m_nStopLevel = m_pInstrument->forex().stop_level();
    showHint();
}

void CTradeModifyOrderDlg::showHint()
{
    // What holds 修改 back is told in the stop level's place: an expiry gone whatever the prices,
    // else the rule the prices break, in the ticket's words.
    if (m_bExpiryGone) {
        m_pHint->setText(tradehelper::getMt5ExpiryRuleText());
    } else if (!m_strRefusal.isEmpty()) {
        m_pHint->setText(m_strRefusal);
    } else {
        m_pHint->setText(tr("止损价位和止盈价位的设定必须与现在市场价位相差%1点").arg(m_nStopLevel));
    }
}

// Judges the expiry as the fields now stand, not as loaded. Its answer can change with the clock
// alone, so check asks on every run and the OK press asks again.
bool CTradeModifyOrderDlg::expiryAhead() const
{
    return mt5ExpiryAhead(m_pValidity->currentData().toInt(), m_pDate->date(), m_pTime->time());
}

// Returns true when the press must go no further, after telling the trader why in a message box.
bool CTradeModifyOrderDlg::refuseGoneExpiry()
{
    if (expiryAhead()) {
        return false;
    }
    // The minute may have passed since the last quote: the button greys and the rule is told.
    check();
    uicore::CMessageBox::question(this, QString(), tr("提示"), tradehelper::getMt5ExpiryRuleText(),
                                  uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
    return true;
}

void CTradeModifyOrderDlg::afterQuote()
{
    // Treated as an edit: new prices can break or restore the distances, and the clock may have
    // passed the expiry as well.
    handleMsg(uicore::msg::MsgParameterTextChanged, 0, 0, QString(), nullptr);
}

void CTradeModifyOrderDlg::setOrder(const std::shared_ptr<norva::mt5::QueryOrderRsp>& order)
{
    if (!order) {
        return;
    }
    // Works on a copy, so getModifyReq leaves the caller's order as it was.
    m_pOrder = std::make_shared<norva::mt5::QueryOrderRsp>(*order);
    const int type = static_cast<int>(order->type());
    const int digits = static_cast<int>(order->digits());
    m_pSymbol->setText(QString::fromStdString(order->symbol()));
    // Picks the item by its text. If no item matched, the index would stay where it was, and check
    // refuses while index and type differ.
    m_pDirection->setCurrentText(tradehelper::getMt5OrderTypeText(type));

    // With 5 digits a step is 0.00001, with 2 it is 0.01.
    const double step = std::pow(10.0, -digits);
    for (uicore::CParameterCell* cell : {m_pStopLimit, m_pPrice, m_pStopLoss, m_pTakeProfit}) {
        cell->setDoubleRange(QString(), 0, 10000000, step);
        cell->setUnitStep(QString(), {true, step});
    }
    const bool stopLimit = type == norva::mt5::OP_BUY_STOP_LIMIT || type == norva::mt5::OP_SELL_STOP_LIMIT;
    // Orders of other kinds load 0 here and show 0 in the cell, so the unused price does not count
    // as a change in isChanged.
    m_dLoadedStopLimit = 0;
    if (stopLimit) {
        m_pStopLimitRow->setEnabled(true);
        m_pStopLimit->setDoubleValue(order->price_trigger());
        m_dLoadedStopLimit = order->price_trigger();
    } else {
        m_pStopLimit->setDoubleValue(0);
    }
    m_pPrice->setDoubleValue(order->price_order());
    m_pStopLoss->setDoubleValue(order->price_sl());
    m_pTakeProfit->setDoubleValue(order->price_tp());

    const int validity = static_cast<int>(order->type_time());
    // An order without an expiry of its own shows today and the present time, as a starting point
    // should the trader choose one.
    QDateTime shown(uicore::calendarToday(), uicore::marketNow().time());
    if (validity == norva::mt5::ORDER_TIME_SPECIFIED || validity == norva::mt5::ORDER_TIME_SPECIFIED_DAY) {
        // Seconds are widened to qint64 before the multiplication: 1700000000 s becomes
        // 1700000000000 ms, which does not fit in 32 bits.
        shown = uicore::marketDateTime(static_cast<qint64>(static_cast<std::uint32_t>(order->time_expiration())) * 1000);
    }
    // The earliest expiry of the day shown goes first: the time pad then takes the order's as it is.
    limitMt5Expiry(m_pDate, m_pTime, shown.date());
    m_pDate->setDate(shown.date());
    m_pTime->setTime(shown.time());
    // The loaded values are what isChanged compares with, so they are taken from the order and not
    // read back from the cells.
    m_dLoadedPrice = order->price_order();
    m_dLoadedStopLoss = order->price_sl();
    m_dLoadedTakeProfit = order->price_tp();
    m_nLoadedExpiration = static_cast<std::int64_t>(order->time_expiration());
    m_nLoadedValidity = validity;
    m_pValidity->setCurrentText(tradehelper::getMt5TimeInForceText(validity));
    // Called directly because setCurrentText signals nothing when the index stays the same, and
    // the date and time fields must match the validity in that case too. Unlike chooseValidity, it
    // leaves the loaded day and time alone.
    applyValidity(m_pValidity->currentIndex());

    // Until a quote arrives the order's current price serves as both Bid and Ask, so check has a
    // market to measure from.
    m_dAsk = m_dBid = order->price_current();
    m_pSummary->setText(QStringLiteral("#%1 %2 %3 %4 %5")
                            .arg(order->order())
                            .arg(tradehelper::getMt5OrderTypeText(type))
                            .arg(QString::number(static_cast<double>(order->volume_intial()) / 10000, 'g', 6))
                            .arg(QString::fromStdString(order->symbol()))
                            .arg(QString::number(order->price_order(), 'g', 6)));
    subscribeQuote(order->symbol());
    // Runs last, when fields, loaded values and prices are all in place, so its verdict rests on
    // the complete order.
    check();
}

// Fills the held copy from the fields and returns that same object, so a later call changes what
// an earlier one handed out. Gives null if no order was set.
std::shared_ptr<norva::mt5::QueryOrderRsp> CTradeModifyOrderDlg::getModifyReq()
{
    if (!m_pOrder) {
        return m_pOrder;
    }
    m_pOrder->set_type(static_cast<norva::mt5::EnOrderType>(m_pDirection->currentData().toInt()));
    m_pOrder->set_price_order(m_pPrice->doubleValue());
    m_pOrder->set_price_trigger(m_pStopLimit->doubleValue());
    m_pOrder->set_price_sl(m_pStopLoss->doubleValue());
    m_pOrder->set_price_tp(m_pTakeProfit->doubleValue());
    const int validity = m_pValidity->currentData().toInt();
    m_pOrder->set_type_time(static_cast<norva::mt5::EnOrderTime>(validity));
    // If the minute was left alone, the loaded expiry goes back with its seconds. Otherwise, and
    // for the other validities, the time is worked out from the fields.
    const bool keptMinute = validity == norva::mt5::ORDER_TIME_SPECIFIED && editedExpiry() == m_nLoadedExpiration;
    m_pOrder->set_time_expiration(keptMinute ? static_cast<std::uint64_t>(m_nLoadedExpiration)
                                             : tradehelper::getMt5ExpirationTime(validity, m_pDate->date(), m_pTime->time()));
    return m_pOrder;
}

// Sets which expiry fields can be used without touching their values: the day for both specified
// kinds, the time for ORDER_TIME_SPECIFIED alone.
void CTradeModifyOrderDlg::applyValidity(int index)
{
    if (m_pDate == nullptr || m_pTime == nullptr) {
        return;
    }
    m_pDate->setEnabled(index == norva::mt5::ORDER_TIME_SPECIFIED || index == norva::mt5::ORDER_TIME_SPECIFIED_DAY);
    // The constructor hid the row, not just the input, so the row has to be shown as well.
    m_pTime->parentWidget()->setVisible(index == norva::mt5::ORDER_TIME_SPECIFIED);
    m_pTime->setVisible(index == norva::mt5::ORDER_TIME_SPECIFIED);
}

// Handles a validity picked by the trader. On top of applyValidity it moves the day or time so
// that the choice starts from an expiry still ahead.
void CTradeModifyOrderDlg::chooseValidity(int index)
{
    applyValidity(index);
    // As the ticket offers them: the day ends today, a time starts at the first minute ahead.
    if (index == norva::mt5::ORDER_TIME_DAY) {
        m_pDate->setDate(uicore::calendarToday());
    }
    // The limits depend on the day, so they are renewed after the day may have changed and before
    // a new time is set.
    limitMt5Expiry(m_pDate, m_pTime, m_pDate->date());
    if (index == norva::mt5::ORDER_TIME_SPECIFIED && !mt5ExpiryAhead(index, m_pDate->date(), m_pTime->time())) {
        const QTime earliest = mt5EarliestExpiryTime(m_pDate->date());
        // If the day has no valid earliest time, the time stays as it is and check finds the
        // expiry gone.
        if (earliest.isValid()) {
            m_pTime->setTime(earliest);
        }
    }
}

bool CTradeModifyOrderDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case uicore::msg::MsgCommand:
        // The entries are tested first and the expiry after them, so a press that fails on both
        // brings up one complaint, not two.
        if (w == static_cast<std::uint32_t>(kOkId) &&
            (uicore::refuseEntries(enteredFields(), this) || refuseGoneExpiry())) {
            return true;
        }
        if (w == 101 || w == static_cast<std::uint32_t>(kOkId) || w == static_cast<std::uint32_t>(kCancelId)) {
            // The result is the id of the button, not 1 or 0 as in CTradeModifyDlg, so a caller
            // has to compare it with kOkId.
            done(static_cast<int>(w));
            return true;
        }
        break;
    case uicore::msg::MsgComboIndexChanged:
        if (w == static_cast<std::uint32_t>(kValidityId)) {
            chooseValidity(static_cast<int>(l));
            // The validity takes part in both the expiry test and isChanged, so the button is
            // judged again at once.
            handleMsg(uicore::msg::MsgParameterTextChanged, 0, 0, QString(), nullptr);
        }
        break;
    case uicore::msg::MsgLineTextChanged:
        // A day or time picked or typed for the expiry.
        if (w == static_cast<std::uint32_t>(kDateId) || w == static_cast<std::uint32_t>(kTimeId)) {
            check();
        }
        break;
    case uicore::msg::MsgCalendarDateClicked: {
        const QDate chosen = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // A day before the earliest allowed, or a text that is no date, leaves the time limits as
        // they are.
        if (chosen.isValid() && chosen >= mt5EarliestExpiryDate()) {
            // The null first argument leaves the date field out: just the time's limits follow the
            // day clicked.
            limitMt5Expiry(nullptr, m_pTime, chosen);
        }
        break;
    }
    case uicore::msg::MsgLineEditingFinished:
        return true;
    case uicore::msg::MsgLineStep:
        // w carries the id of the cell that was stepped; cells with another id are passed over.
        for (uicore::CParameterCell* cell : {m_pPrice, m_pStopLimit, m_pStopLoss, m_pTakeProfit}) {
            if (cell == nullptr || cell->id() != static_cast<int>(w)) {
                continue;
            }
            // An empty cell steps onto the Bid, not a step beside it.
            if (cell->valueType(QString()) == QVariant::Double && nearZero(cell->doubleValue())) {
                const double spin = cell->currentUnitStep().step;
                // Leaves the cell one step off the Bid for its own step to complete: at a Bid of
                // 1.10000 and a step of 0.00001, an l of 1000 sets 1.09999, any other 1.10001.
                cell->setDoubleValue(l == 1000 ? m_dBid - spin : m_dBid + spin);
            }
        }
        return true;
    case uicore::msg::MsgParameterTextChanged:
        check();
        return true;
    default:
        break;
    }
    return CBaseDialog::handleMsg(code, w, l, text, data);
}

// Reads day and time at the market's fixed UTC offset, not the computer's time zone, and returns
// seconds since the epoch.
std::int64_t CTradeModifyOrderDlg::editedExpiry() const
{
    // The time edit holds minutes: an expiry left in the loaded minute keeps its loaded seconds,
    // so an untouched order is not taken as changed and its expiry does not move.
    const qint64 edited =
        QDateTime(m_pDate->date(), m_pTime->time(), Qt::OffsetFromUTC, uicore::kMarketOffsetSeconds)
            .toSecsSinceEpoch();
    // A loaded 1700000045 has the minute 1700000040. Fields showing that minute give back
    // 1700000045; one minute later they give 1700000100.
    const qint64 loadedMinute = m_nLoadedExpiration - m_nLoadedExpiration % 60;
    return edited == loadedMinute ? m_nLoadedExpiration : edited;
}

bool CTradeModifyOrderDlg::isChanged() const
{
    const int index = m_pValidity->currentIndex();
    bool expiryChanged = index != m_nLoadedValidity;
    // The day and time matter just for the two validities that use them. For the others the fields
    // hold a placeholder, which must not count as an edit.
    if (!expiryChanged && (index == norva::mt5::ORDER_TIME_SPECIFIED || index == norva::mt5::ORDER_TIME_SPECIFIED_DAY)) {
        expiryChanged = editedExpiry() != m_nLoadedExpiration;
    }
    // One difference is enough. A value typed and then put back to the loaded one counts as no
    // change, so OK goes grey again.
    return m_pPrice->doubleValue() != m_dLoadedPrice || m_pStopLimit->doubleValue() != m_dLoadedStopLimit ||
           m_pStopLoss->doubleValue() != m_dLoadedStopLoss || m_pTakeProfit->doubleValue() != m_dLoadedTakeProfit ||
           expiryChanged;
}

QList<QPair<const uicore::CParameterCell*, QString>> CTradeModifyOrderDlg::requiredFields() const
{
    return {{m_pPrice, tr("价位")}, {m_pStopLimit, tr("停损限价")}};
}

// The list that check and the OK press share, so that a text which keeps the button lit in check
// is also the one the press explains.
QList<QPair<const uicore::CParameterCell*, QString>> CTradeModifyOrderDlg::enteredFields() const
{
    return requiredFields() + QList<QPair<const uicore::CParameterCell*, QString>>{{m_pStopLoss, tr("止损")},
                                                                                   {m_pTakeProfit, tr("止盈")}};
}

void CTradeModifyOrderDlg::check()
{
    // Before setOrder there is nothing to judge, and the button stays grey as the constructor left
    // it.
    if (!m_pOrder || m_pOk == nullptr) {
        return;
    }
    // An emptied price, or one typed that is none ("1e3"), has no distance to keep: "修改" takes
    // the press and says what is wrong.
    if (!uicore::firstTypedRefusalTip(enteredFields(), this).isEmpty()) {
        // Returns before the rules are applied, so the hint keeps its last text while the entry
        // cannot be used.
        m_pOk->setEnabled(true);
        return;
    }
    const int type = static_cast<int>(m_pOrder->type());
    // Market orders and close-by are never modified here.
    if (type < norva::mt5::OP_BUY_LIMIT || type > norva::mt5::OP_SELL_STOP_LIMIT) {
        return;
    }
    // The rules the ticket places a pending order by: a price of 0 is none, and an expiry gone
    // is refused whatever else changed.
    const CMt5StopQuote quote{m_dBid, m_dAsk, m_pOrder->digits(), m_nStopLevel};
    const bool ahead = expiryAhead();
    // The rules count pending kinds from 0, hence the subtraction: OP_BUY_LIMIT becomes 0. While
    // the direction shown differs from the order's type, no refusal text is given and OK stays
    // grey.
    const QString refusal =
        type == m_pDirection->currentIndex()
            ? mt5PendingRefusal(quote, type - norva::mt5::OP_BUY_LIMIT, m_pPrice->doubleValue(),
                                m_pStopLimit->doubleValue(), m_pStopLoss->doubleValue(), m_pTakeProfit->doubleValue())
            : QString();
    // The flag means gone and the local means ahead, so equal values show that the state has
    // flipped. With every quote leading here, the label is rewritten just when its reason changes.
    if (m_bExpiryGone == ahead || refusal != m_strRefusal) {
        m_bExpiryGone = !ahead;
        m_strRefusal = refusal;
        showHint();
    }
    // The direction must match, the prices must keep the rules, the expiry must lie ahead and
    // something must differ from the loaded order. An untouched order therefore leaves OK grey
    // even when its prices are fine.
    const bool ok = type == m_pDirection->currentIndex() &&
                    mt5PendingPricesOk(quote, type - norva::mt5::OP_BUY_LIMIT, m_pPrice->doubleValue(),
                                       m_pStopLimit->doubleValue(), m_pStopLoss->doubleValue(),
                                       m_pTakeProfit->doubleValue()) &&
                    ahead && isChanged();
    m_pOk->setEnabled(ok);
}

}  // namespace norva::pylon::ui
