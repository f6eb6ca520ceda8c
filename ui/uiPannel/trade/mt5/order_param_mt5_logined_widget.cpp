/*
 * Builds the order ticket's rows once, in the constructor, and then lives on messages: handleMsg
 * takes a code with a cell id, lets a small handler change cells, rows or chart lines, and
 * normally passes the message on to the base panel. What is visible comes from three things put
 * together in showRowsForKind: the order kind in the combo, the instrument's execution mode and
 * the login state. Until buildRows has finished, isBuilt() is false and combo, date and step
 * messages are ignored, so signals raised while building cannot reach half-made rows.
 */
#include "ui/uiPannel/trade/mt5/order_param_mt5_logined_widget.h"

#include <QDate>
#include <QEvent>
#include <QListView>
#include <QSignalBlocker>
#include <QTime>

#include <algorithm>
#include <cmath>

#include "bussiness/calculator/tradehelper/mt5_volume.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/mt5_dialogs/mt5_dialog_parts.h"

namespace norva::pylon::ui {

namespace {

namespace op = order_param;
using uicore::CParameterCell;

// These ids and the two spacer ids below name rows of this ticket, so that showRowsForKind can
// find them again with getParamRow. The spacers hold no value but still need distinct ids to be
// shown and hidden.
constexpr int kFilling = 359;
constexpr int kTip = 360;
constexpr int kSpacerAbove = -1;
constexpr int kSpacerBelow = -2;
constexpr int kExecInstant = 1;
// Compared with the item data of the validity combo, which fillCombos sets to 0 to 3, not with the
// position in the list.
constexpr int kTimeSpecified = 2;
constexpr int kTimeDay = 1;
// Prices are doubles: a cell counts as empty within this margin of 0 rather than by an exact
// compare.
constexpr double kZero = 1e-10;
constexpr double kPriceMax = 10000000;
constexpr double kPriceStep = 0.00001;
constexpr double kLotStep = 0.1;
// The l value of a line step message that means up; seedStep takes every other value as down.
constexpr std::uint32_t kStepUp = 1000;
// checkStopDistance hands a cell id straight to the stops rule. Should the two sets of numbers
// drift apart, the build stops here instead of the rule judging the wrong price.
static_assert(op::kMt5Price == kMt5OrderPrice && op::kMt5StopLimit == kMt5StopLimitPrice &&
                  op::kMt5StopLoss == kMt5StopLossPrice && op::kMt5TakeProfit == kMt5TakeProfitPrice,
              "the stops rule names the prices by the ticket's cells");

// Falls back to the protobuf default instance for a null or non-forex instrument, so callers read
// fields without a null test and get the defaults. Otherwise the reference points into the
// instrument and is valid only as long as that lives.
const norva::common::ForexInstr& forexOf(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    return instrument && instrument->has_forex() ? instrument->forex()
                                                 : norva::common::ForexInstr::default_instance();
}

// Also works with null, as buildRows calls it before an instrument is chosen; the least lots then
// follow from the default message's volume_min.
double leastVolume(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    return tradehelper::mt5LeastLots(forexOf(instrument).volume_min(), kLotStep);
}

}  // namespace

COderParamPanelMt5Logined::COderParamPanelMt5Logined(QWidget* parent) : COrderParamPanel(parent, true)
{
    setObjectName(QStringLiteral("mt5_order_ticket"));
    // One struct for the ticket's whole life: sendLines refills it and hands out its address, and
    // lineValues() dereferences it without a test.
    m_pLines = new OrderLineValues;
    const auto* skin = uicore::CUIResMgr::getInstance();
    setFixedSize(skin->size(QStringLiteral("siz_oder_param_width")),
                 skin->size(QStringLiteral("siz_oder_param_fix_height")));
    m_pPage = addTabPage(QString(), op::kTicketPage, QString(), QString());
    buildRows();
    if (auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
        settings != nullptr && settings->isOpen()) {
        applyRiseFallColor(5000006, settings->getUpColor());
    }
    if (m_pPage != nullptr) {
        connect(m_pPage, &COrderParamPage::sigUpdateData, this,
                &COderParamPanelMt5Logined::slotUpdateBtnStates);
    }
    // Single shot, started by lockTradeButtons. The handler uses m_pPage unchecked, which holds
    // because lockTradeButtons returns before starting the timer when there is no page.
    m_unlockTimer.setSingleShot(true);
    connect(&m_unlockTimer, &QTimer::timeout, this, [this] {
        for (int id : {op::kSell, op::kBuy, op::kMt5Trade}) {
            if (uicore::CPushButton* button = m_pPage->getButton(id)) {
                button->setEnabled(true);
            }
        }
    });
}

COderParamPanelMt5Logined::~COderParamPanelMt5Logined()
{
    m_unlockTimer.stop();
    delete m_pLines;
    m_pLines = nullptr;
    m_pInsPtr.reset();
}

// Null for an unknown id and also for a row whose widget is of another type, such as a combo or
// the date edit. Callers that take an id from outside must test the result.
CParameterCell* COderParamPanelMt5Logined::cell(int id) const
{
    return m_pPage != nullptr ? qobject_cast<CParameterCell*>(m_pPage->getParamCell(id)) : nullptr;
}

// The counterpart of cell() for the list rows: the same lookup, but null when the id belongs to a
// parameter cell.
uicore::CComboBox* COderParamPanelMt5Logined::combo(int id) const
{
    return m_pPage != nullptr ? qobject_cast<uicore::CComboBox*>(m_pPage->getParamCell(id)) : nullptr;
}

// Without a data center the account counts as logged out, so the ticket shows the unlock row.
bool COderParamPanelMt5Logined::isLoggedIn() const
{
    const auto center = uicore::sellOrBuyDataCenter();
    return center && center->isCurrentFxAccountLoggedIn();
}

// Runs once; a second call returns at the isBuilt() test, so rows are not doubled. A row added
// here with a caption also needs an entry in retranslateUi, or it keeps its first language.
void COderParamPanelMt5Logined::buildRows()
{
    if (m_pPage == nullptr || isBuilt()) {
        return;
    }
    COrderParamPage* page = m_pPage;
    page->addCodeRow(tr("品种"), op::kCode, true);
    for (int id : {op::kMt5Type, op::kMt5Direction}) {
        auto* list = qobject_cast<uicore::CComboBox*>(
            page->addComboRow(id == op::kMt5Type ? tr("类型") : tr("方向"), id, true));
        list->setView(new QListView(list));
    }
    page->addRealParamCellRow(tr("交易量"), op::kMt5Volume, QString(), leastVolume(nullptr), 1000000, kLotStep,
                              nullptr, 6, true);
    page->addRealParamCellRow(tr("价位"), op::kMt5Price, QString(), 0, kPriceMax, kPriceStep, nullptr, 6,
                              true);
    page->addRealParamCellRow(tr("停损限价"), op::kMt5StopLimit, QString(), 0, kPriceMax, kPriceStep, nullptr,
                              6, false);
    // Only the direction values 6 and 7 use this price; onTypeChanged opens the cell for them.
    cell(op::kMt5StopLimit)->setEnabled(false);
    page->addRealParamCellRow(tr("止损"), op::kMt5StopLoss, QString(), 0, kPriceMax, kPriceStep, nullptr, 6,
                              true);
    page->addRealParamCellRow(tr("止盈"), op::kMt5TakeProfit, QString(), 0, kPriceMax, kPriceStep, nullptr, 6,
                              true);
    for (int id : {op::kMt5StopLoss, op::kMt5TakeProfit}) {
        // No stop loss or take profit is an order too: emptied, they read 0, none.
        cell(id)->setRequired(false);
        // The filter lets eventFilter drop wheel turns over these two editors while a pending
        // order is being filled in.
        cell(id)->editor()->installEventFilter(this);
    }
    page->addParamCellRow(tr("偏差"), op::kMt5Deviation, QString(), 0, 10000000, 1, nullptr, 2, true);
    cell(op::kMt5Deviation)->setIntValue(0);
    auto* filling = qobject_cast<uicore::CComboBox*>(page->addComboRow(tr("成交类型"), kFilling, true));
    filling->setView(new QListView(filling));
    // The list is disabled below and cannot be opened, so its arrow is given no size.
    filling->setStyleSheet(QStringLiteral("QComboBox::down-arrow{width:0px;height:0px;}"));
    auto* validity = qobject_cast<uicore::CComboBox*>(page->addComboRow(tr("期限"), op::kMt5Validity, true));
    validity->setView(new QListView(validity));
    fillCombos();
    // Must come after fillCombos, since an empty combo has no index 1 to select. The filling stays
    // at value 1 because the list is disabled, and fillCombos puts the same index back after a
    // language change.
    filling->setCurrentIndex(1);
    filling->setEnabled(false);

    auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(
        page->addDateRow(QStringLiteral("      "), op::kMt5Date, true));
    date->setDateFormatType(1);
    date->setDate(uicore::calendarToday());
    // Matches the first validity choice, value 0; onValidityChanged enables the date from value 2
    // upwards.
    date->setEnabled(false);
    auto* time = qobject_cast<uicore::CSoftTimeLineEdit*>(
        page->addTimeRow(QStringLiteral("      "), op::kMt5Time, true));
    // The time's limit depends on the date, so it is worked out from the date just set.
    limitMt5Expiry(date, time, date->date());

    QMap<int, uicore::CLabel*> labels;
    page->addQuoteLabelRow(labels, {kSpacerAbove}, QStringLiteral("fnt_18"), true);
    page->addQuoteLabelRow(labels, {op::kMt5Bid, op::kMt5Ask}, QStringLiteral("fnt_18"), true);
    for (int id : {op::kMt5Bid, op::kMt5Ask}) {
        labels.value(id)->setColorKey("clr_noChange");
    }
    page->addQuoteLabelRow(labels, {kSpacerBelow}, QStringLiteral("fnt_18"), true);
    page->addQuoteLabelRow(labels, {kTip}, QStringLiteral("fnt_12"), true);
    labels.value(kTip)->setColorKey("clr_default_gray");
    labels.value(kTip)->setText(QString());

    QList<uicore::CPushButton*> buttons;
    // Three button rows are made and showRowsForKind picks one: unlock while logged out, buy and
    // sell for a market order, trade for a pending one.
    page->addButtonRow(buttons, QString(), {{op::kUnlock, {tr("解锁交易"), QString()}}}, 0, false, false);
    page->addButtonRow(buttons, QString(),
                       {{op::kBuy, {tr("买入"), QStringLiteral("bg_button_blue")}},
                        {op::kSell, {tr("卖出"), QStringLiteral("bg_button_orange")}}},
                       20, false, false);
    page->addButtonRow(buttons, QString(), {{op::kMt5Trade, {tr("交易"), QString()}}}, 0, false, false);
    for (int id : {op::kMt5Volume, op::kMt5Price, op::kMt5StopLimit, op::kMt5StopLoss, op::kMt5TakeProfit,
                   op::kMt5Deviation}) {
        if (CParameterCell* each = cell(id)) {
            // The deviation is an integer cell, already set to 0 above, so the type test passes it
            // by.
            if (each->valueType(QString()) == 6) {
                each->setDoubleValue(0);
            }
            mt5parts::styleStepButtons(each);
        }
    }
    // Both flags must be set before the call below, because showRowsForKind returns at once while
    // isBuilt() is false. From here on handleMsg also acts on combo changes.
    m_bRowsBuilt = true;
    m_bKindRowsBuilt = true;
    showRowsForKind();
}

// Used for the first fill and again after a language change. The number of an entry is kept as its
// item data and the text is only for display, so the rest of the ticket can compare data without
// caring about language.
void COderParamPanelMt5Logined::fillCombos()
{
    struct Fill
    {
        int id;
        QList<int> values;
        QString (*text)(int);
    };
    const Fill fills[] = {
        {op::kMt5Type, {kMarketKind, kPendingKind}, &tradehelper::getMt5OrderKindText},
        {op::kMt5Direction, {2, 3, 4, 5, 6, 7}, &tradehelper::getMt5OrderTypeText},
        {kFilling, {0, 1, 2}, &tradehelper::getMt5FillingText},
        {op::kMt5Validity, {0, 1, 2, 3}, &tradehelper::getMt5TimeInForceText},
    };
    for (const Fill& fill : fills) {
        uicore::CComboBox* list = combo(fill.id);
        if (list == nullptr) {
            continue;
        }
        // Without the block a refill would look like a choice by the user: onTypeChanged would
        // zero the stop loss and take profit on a mere change of language.
        const QSignalBlocker blocker(list);
        // Read before clear(), which drops the selection. The refill has the same values in the
        // same order, so the index is enough: with the direction at index 4, value 6, index 4 is
        // value 6 again afterwards.
        const int index = list->count() == 0 ? 0 : list->currentIndex();
        list->clear();
        for (int value : fill.values) {
            list->addItem(fill.text(value), value);
        }
        list->setCurrentIndex(index);
    }
}

int COderParamPanelMt5Logined::currentOrderKind() const
{
    const uicore::CComboBox* kinds = combo(op::kMt5Type);
    return kinds != nullptr ? kinds->currentData().toInt() : -1;
}

// The rules in mt5_pending_rules take the position in the list, not the item data: the values 2 to
// 7 stand at the indexes 0 to 5, so value 6 is passed as 4. Reordering the list in fillCombos
// would change what the rules are told.
int COderParamPanelMt5Logined::pendingTypeIndex() const
{
    const uicore::CComboBox* types = combo(op::kMt5Direction);
    return types != nullptr ? types->currentIndex() : -1;
}

// Lets callers read integer and real cells alike. A missing cell reads as 0, the same as an
// emptied price.
double COderParamPanelMt5Logined::valueOf(int id) const
{
    const CParameterCell* each = cell(id);
    if (each == nullptr) {
        return 0;
    }
    return each->valueType(QString()) == 2 ? static_cast<double>(each->intValue()) : each->doubleValue();
}

// The write side of valueOf. For an integer cell the cast cuts the fraction off, so 2.9 would
// become 2; the calls here pass 0.
void COderParamPanelMt5Logined::setValue(int id, double value)
{
    if (CParameterCell* each = cell(id)) {
        if (each->valueType(QString()) == 2) {
            each->setIntValue(static_cast<int>(value));
        } else {
            each->setDoubleValue(value);
        }
    }
}

// Works out the visible rows afresh from the present state, so it may be called at any time and in
// any order after building. A pending order shows direction, price, stop-limit, validity, date and
// tip. A market order shows the deviation for execution mode 1 and the filling for other modes,
// also before an instrument is chosen.
void COderParamPanelMt5Logined::showRowsForKind()
{
    if (!isBuilt()) {
        return;
    }
    COrderParamPage* page = m_pPage;
    const bool pending = currentOrderKind() == kPendingKind;
    const bool instant = m_pInsPtr && forexOf(m_pInsPtr).exec_mode() == kExecInstant;
    for (int id : {op::kMt5Direction, op::kMt5Price, op::kMt5StopLimit}) {
        page->getParamRow(id)->setVisible(pending);
    }
    page->getParamRow(kFilling)->setVisible(!pending && !instant);
    page->getParamRow(op::kMt5Deviation)->setVisible(!pending && instant);
    for (int id : {op::kMt5Validity, op::kMt5Date, kTip}) {
        page->getParamRow(id)->setVisible(pending);
    }
    for (int id : {kSpacerAbove, kSpacerBelow}) {
        page->getParamRow(id)->setVisible(!pending);
    }
    // The time edit shows only for a specified time.
    const uicore::CComboBox* validity = combo(op::kMt5Validity);
    page->getParamRow(op::kMt5Time)
        ->setVisible(pending && validity != nullptr && validity->currentData().toInt() == kTimeSpecified);
    if (isLoggedIn()) {
        // kBuy stands here for the row that buy and sell share.
        page->showRowsForOrderType(pending ? op::kMt5Trade : op::kBuy);
        if (pending) {
            page->setRowEnabled(op::kMt5Trade, false);
            updateButtonStates();
        }
    } else {
        page->showRowsForOrderType(op::kUnlock);
    }
}

void COderParamPanelMt5Logined::showRowsForOrderType(int id)
{
    if (!isBuilt()) {
        return;
    }
    // For these three ids the id itself is not used: the kind in the combo and the login state
    // decide. Asked for kBuy while 挂单 is selected, the ticket still shows the trade row, and while
    // logged out the unlock row.
    if (id == op::kBuy || id == op::kSell || id == op::kMt5Trade) {
        showRowsForKind();
    } else {
        m_pPage->showRowsForOrderType(id);
    }
}

// True tells handleMsg to stop, false to let the base panel have the message. Only a well-formed
// code without a matching instrument returns true.
bool COderParamPanelMt5Logined::onInstrumentChosen(const QString& text)
{
    m_pPage->clearTips();
    const QStringList parts = text.split(QLatin1Char('|'));
    if (text.isEmpty() || parts.size() != 2) {
        return false;
    }
    const auto center = uicore::sellOrBuyDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    // The text joins its two parts with a bar and the contract data keys them with an underscore:
    // "X|Y" is looked up as "X_Y".
    const auto found =
        contracts ? contracts->findInstrumentByKey(parts.join(QLatin1Char('_')).toStdString()) : nullptr;
    // A missing data center or contract store ends here too; the ticket keeps its last instrument.
    if (!found) {
        return true;
    }
    m_pPage->subscribeQuote(found);
    setInstrument(found);
    return false;
}

// Starts the ticket over for a new instrument: least volume, prices and deviation at 0, no tip,
// market kind. Prices left from the last instrument would mean nothing for this one, and seedStep
// only fills a price that is 0.
void COderParamPanelMt5Logined::setInstrument(
    const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    m_pInsPtr = instrument;
    if (CParameterCell* volume = cell(op::kMt5Volume)) {
        const double least = leastVolume(instrument);
        // The range goes in first, so that the new least volume is set against this instrument's
        // limits and not the last one's.
        volume->setDoubleRange(QString(), least, 10000000, kLotStep);
        volume->setUnitStep(QString(), {true, kLotStep});
        volume->setDoubleValue(least);
    }
    for (int id :
         {op::kMt5Price, op::kMt5StopLimit, op::kMt5StopLoss, op::kMt5TakeProfit, op::kMt5Deviation}) {
        setValue(id, 0);
    }
    const bool instant = forexOf(instrument).exec_mode() == kExecInstant;
    m_pPage->getParamRow(op::kMt5Deviation)->setVisible(instant);
    m_pPage->getParamRow(kFilling)->setVisible(!instant);
    clearTip();
    m_pPage->getParamRow(kTip)->hide();
    // Index 1 is the pending kind, the second value that fillCombos adds.
    if (uicore::CComboBox* kinds = combo(op::kMt5Type); kinds != nullptr && kinds->currentIndex() == 1) {
        // Not blocked: the kind change sets the rows and the lines.
        kinds->setCurrentIndex(0);
    }
    // The two rows set above look only at the execution mode; this pass also weighs the kind and
    // the login state, so it has to come last. It is needed too when the kind was already market
    // and no change was raised.
    showRowsForKind();
}

void COderParamPanelMt5Logined::onKindChanged(int index)
{
    // Qt gives -1 for no selection; it is stored as 0, as a straight cast to eight bits would make
    // it 255.
    m_nKindIndex = static_cast<std::uint8_t>(index < 0 ? 0 : index);
    clearTip();
    showRowsForKind();
    // The price line belongs to a pending order alone, so going back to market sends a price of 0
    // at once.
    sendLines();
}

// The stops are cleared because their right side of the price turns with the direction: a stop
// loss lies below a buy and above a sell. The entered price stays.
void COderParamPanelMt5Logined::onTypeChanged()
{
    const int type =
        combo(op::kMt5Direction) != nullptr ? combo(op::kMt5Direction)->currentData().toInt() : 0;
    if (CParameterCell* stopLimit = cell(op::kMt5StopLimit)) {
        stopLimit->setEnabled(type == 6 || type == 7);
        stopLimit->setDoubleValue(0);
    }
    setValue(op::kMt5StopLoss, 0);
    setValue(op::kMt5TakeProfit, 0);
    updateButtonStates();
}

// Values 2 and 3 open the date, and 2 also shows the time row. Value 1 sets the date back to
// today, which must happen before the time limit is worked out from that date.
void COderParamPanelMt5Logined::onValidityChanged()
{
    const uicore::CComboBox* validity = combo(op::kMt5Validity);
    auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(m_pPage->getParamCell(op::kMt5Date));
    auto* time = qobject_cast<uicore::CSoftTimeLineEdit*>(m_pPage->getParamCell(op::kMt5Time));
    if (validity == nullptr || date == nullptr || time == nullptr) {
        return;
    }
    const int value = validity->currentData().toInt();
    date->setEnabled(value >= kTimeSpecified);
    if (value == kTimeDay) {
        date->setDate(uicore::calendarToday());
    }
    m_pPage->getParamRow(op::kMt5Time)
        ->setVisible(value == kTimeSpecified && currentOrderKind() == kPendingKind);
    // The day may have turned since the last choice: the earliest expiry is today's now.
    limitMt5Expiry(date, time, date->date());
    if (value == kTimeSpecified) {
        // Begins at the earliest time the rule allows for the date, or at the market clock's
        // present time when the rule gives no valid one.
        const QTime earliest = mt5EarliestExpiryTime(date->date());
        time->setTime(earliest.isValid() ? earliest : uicore::marketNow().time());
    }
    updateButtonStates();
}

// Sets the time limit anew for the clicked day. Text that is not a yyyy-MM-dd date, or a day
// before today, leaves the limit as it was; today itself is accepted.
void COderParamPanelMt5Logined::onDateChosen(const QString& text)
{
    auto* time = qobject_cast<uicore::CSoftTimeLineEdit*>(m_pPage->getParamCell(op::kMt5Time));
    const QDate chosen = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (time == nullptr || !chosen.isValid() || chosen < uicore::calendarToday()) {
        return;
    }
    // Null for the date edit: the time edit alone is limited here, by the day from the message and
    // not by what the date edit holds.
    limitMt5Expiry(nullptr, time, chosen);
}

// The receiver gets the ticket's own struct, which the next call overwrites, so it must read the
// values during the message or copy them.
void COderParamPanelMt5Logined::sendLines()
{
    m_pLines->takeProfit = valueOf(op::kMt5TakeProfit);
    m_pLines->stopLoss = valueOf(op::kMt5StopLoss);
    m_pLines->price = currentOrderKind() == kPendingKind ? valueOf(op::kMt5Price) : 0;
    deliverMsg(kLinesMsg, 0, 0, QString(), m_pLines);
}

// Gives the first press on an empty price cell a sensible start. With a bid of 1.10000 and a step
// of 0.00001, up puts in 1.09999 and the step that follows makes it 1.10000; down starts from
// 1.10001. A cell that already has a price is left alone.
void COderParamPanelMt5Logined::seedStep(int id, std::uint32_t direction)
{
    CParameterCell* target = cell(id);
    if (!m_pInsPtr || target == nullptr || target->valueType(QString()) != 6 ||
        std::fabs(target->doubleValue()) > kZero) {
        return;
    }
    // The cell's own step follows and lands on the bid.
    const double step = target->currentUnitStep().step;
    const double bid = m_pPage->mt5Bid();
    target->setDoubleValue(direction == kStepUp ? bid - step : bid + step);
}

// Made new for each check, so the rules see the page's present bid and ask. Without an instrument,
// digits and stop level are the message defaults.
CMt5StopQuote COderParamPanelMt5Logined::stopQuote() const
{
    const norva::common::ForexInstr& forex = forexOf(m_pInsPtr);
    return {m_pPage->mt5Bid(), m_pPage->mt5Ask(), forex.digits(), forex.stop_level()};
}

// False without an instrument, so the answer then is the same as for a stop that breaks the rule.
bool COderParamPanelMt5Logined::checkStopDistance(int id, double v, double r) const
{
    return m_pInsPtr && mt5StopDistanceOk(stopQuote(), id, pendingTypeIndex(), v, r);
}

bool COderParamPanelMt5Logined::expiryAhead() const
{
    const uicore::CComboBox* validity = combo(op::kMt5Validity);
    const auto* date = qobject_cast<const uicore::CSoftCalendarLineEdit*>(m_pPage->getParamCell(op::kMt5Date));
    const auto* time = qobject_cast<const uicore::CSoftTimeLineEdit*>(m_pPage->getParamCell(op::kMt5Time));
    // A missing edit does not hold an order back.
    if (validity == nullptr || date == nullptr || time == nullptr) {
        return true;
    }
    return mt5ExpiryAhead(validity->currentData().toInt(), date->date(), time->time());
}

void COderParamPanelMt5Logined::updateButtonStates()
{
    if (!isBuilt() || currentOrderKind() != kPendingKind) {
        return;
    }
    // 交易 takes every press: a price off the book's side, an expiry gone or an emptied field is
    // refused at the press with its rule's words (refusePending, the ticket's check).
    m_pPage->setRowEnabled(op::kMt5Trade, true);
}

// Gives one reason at a time, prices before expiry, and shows nothing itself. It is also empty
// without an instrument, so an empty answer alone does not mean that there is an order to place.
QString COderParamPanelMt5Logined::pendingRefusal() const
{
    if (!isBuilt() || currentOrderKind() != kPendingKind || !m_pInsPtr) {
        return QString();
    }
    const QString prices = mt5PendingRefusal(stopQuote(), pendingTypeIndex(), valueOf(op::kMt5Price),
                                             valueOf(op::kMt5StopLimit), valueOf(op::kMt5StopLoss),
                                             valueOf(op::kMt5TakeProfit));
    if (!prices.isEmpty()) {
        return prices;
    }
    return expiryAhead() ? QString() : tradehelper::getMt5ExpiryRuleText();
}

// The caller must give up the order on true; the user has been told why by then.
bool COderParamPanelMt5Logined::refusePending()
{
    const QString refusal = pendingRefusal();
    if (refusal.isEmpty()) {
        return false;
    }
    // The title is translated in the base panel's context, so it uses the base's entry and not one
    // of this class.
    uicore::CMessageBox::question(this, QString(), COrderParamPanel::tr("提示"), refusal, uicore::CMessageBox::Ok,
                                  uicore::CMessageBox::Ok);
    return true;
}

void COderParamPanelMt5Logined::slotUpdateBtnStates()
{
    if (m_pPage != nullptr) {
        updateButtonStates();
    }
}

// Holds back repeated presses for delayMs milliseconds. The unlock button is left out, and the
// timer enables the three buttons again.
void COderParamPanelMt5Logined::lockTradeButtons(int delayMs)
{
    if (m_pPage == nullptr) {
        return;
    }
    for (int id : {op::kSell, op::kBuy, op::kMt5Trade}) {
        if (uicore::CPushButton* button = m_pPage->getButton(id)) {
            button->setEnabled(false);
        }
    }
    // Starting a running timer begins its time anew: with 1000 ms and a second call after 600, the
    // buttons return 1600 ms after the first.
    m_unlockTimer.start(delayMs);
}

void COderParamPanelMt5Logined::showTip(const QString& text)
{
    QWidget* row = m_pPage != nullptr ? m_pPage->getParamRow(kTip) : nullptr;
    uicore::CLabel* label = m_pPage != nullptr ? m_pPage->getQuoteLabel(kTip) : nullptr;
    if (row == nullptr || label == nullptr) {
        return;
    }
    // The label spans the row (the page's lone-label rows): the summary is never cut.
    label->setText(text);
    // The text is set for either kind, but a market ticket keeps the row hidden.
    row->setVisible(currentOrderKind() == kPendingKind);
}

// Trimmed, so a line of blanks counts as no tip for callers that test for empty.
QString COderParamPanelMt5Logined::tipText() const
{
    const uicore::CLabel* label = m_pPage != nullptr ? m_pPage->getQuoteLabel(kTip) : nullptr;
    return label != nullptr ? label->text().trimmed() : QString();
}

// Empties the text and leaves the row's visibility alone; setInstrument hides the row itself.
void COderParamPanelMt5Logined::clearTip()
{
    if (m_pPage == nullptr || m_pPage->getQuoteLabel(kTip) == nullptr) {
        return;
    }
    m_pPage->getQuoteLabel(kTip)->setText(QString());
}

// Kind 5000005 also renews the texts. The tip's colour is set last, after both steps that may
// restyle the ticket.
void COderParamPanelMt5Logined::applySetting(int kind, int value)
{
    applyRiseFallColor(kind, value);
    if (kind == 5000005) {
        retranslateUi();
    }
    if (m_pPage != nullptr && m_pPage->getQuoteLabel(kTip) != nullptr) {
        m_pPage->getQuoteLabel(kTip)->setColorKey("clr_default_gray");
    }
}

// The ticket reacts first and the base panel second, as seedStep must prepare the cell before it
// steps. w carries the cell or button id; l carries the new index of a combo or the direction of a
// step.
bool COderParamPanelMt5Logined::handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text,
                                          void* result)
{
    const int id = static_cast<int>(w);
    switch (msg) {
        case uicore::msg::MsgCodeTyped:
        case uicore::msg::MsgCodeLineEdit:
            // The one case that ends the message here: the code was complete but no instrument has
            // it.
            if (isBuilt() && onInstrumentChosen(text)) {
                return true;
            }
            break;
        case uicore::msg::MsgCommand:
            // A new order: the summary of the last one goes.
            if (id == op::kBuy || id == op::kSell || id == op::kMt5Trade) {
                clearTip();
            }
            break;
        case uicore::msg::MsgComboIndexChanged:
            if (!isBuilt()) {
                break;
            }
            if (id == op::kMt5Type) {
                onKindChanged(static_cast<int>(l));
            } else if (id == op::kMt5Direction) {
                onTypeChanged();
            } else if (id == op::kMt5Validity) {
                onValidityChanged();
            }
            break;
        case uicore::msg::MsgCalendarDateClicked:
            if (isBuilt()) {
                onDateChosen(text);
            }
            break;
        case uicore::msg::MsgParameterTextChanged:
            if (m_pPage != nullptr &&
                (id == op::kMt5Volume || id == op::kMt5Price || id == op::kMt5StopLimit ||
                 id == op::kMt5StopLoss || id == op::kMt5TakeProfit)) {
                updateButtonStates();
            }
            break;
        case uicore::msg::MsgLineTextChanged:
            // A day or time picked or typed for the expiry.
            if (isBuilt() && (id == op::kMt5Date || id == op::kMt5Time)) {
                updateButtonStates();
            }
            break;
        case uicore::msg::MsgParameterEdited:
            if (isBuilt() && m_pInsPtr) {
                sendLines();
            }
            break;
        case uicore::msg::MsgButtonRelease:
            // These three have a chart line; the stop-limit price has none and so is not in the
            // test, though seedStep below does serve it.
            if (isBuilt() && m_pInsPtr &&
                (id == op::kMt5Price || id == op::kMt5StopLoss || id == op::kMt5TakeProfit)) {
                sendLines();
            }
            break;
        case uicore::msg::MsgLineStep:
            if (isBuilt() && (id == op::kMt5Price || id == op::kMt5StopLimit || id == op::kMt5StopLoss ||
                              id == op::kMt5TakeProfit)) {
                seedStep(id, l);
            }
            break;
        default:
            break;
    }
    return COrderParamPanel::handleMsg(msg, w, l, std::move(text), result);
}

bool COderParamPanelMt5Logined::eventFilter(QObject* watched, QEvent* event)
{
    // True keeps the wheel from the editor, so scrolling over a stop cannot change it unnoticed.
    // For a market order the event goes on to the base.
    if (event->type() == QEvent::Wheel && currentOrderKind() == kPendingKind) {
        for (int id : {op::kMt5StopLoss, op::kMt5TakeProfit}) {
            if (const CParameterCell* each = cell(id); each != nullptr && watched == each->editor()) {
                return true;
            }
        }
    }
    return COrderParamPanel::eventFilter(watched, event);
}

// Looks the texts up again by the row ids used in buildRows. The date and time rows have blank
// captions and need no entry.
void COderParamPanelMt5Logined::retranslateUi()
{
    if (isBuilt()) {
        const QMap<int, QString> captions{
            {op::kCode, tr("品种")},         {op::kMt5Type, tr("类型")},
            {op::kMt5Direction, tr("方向")}, {op::kMt5Volume, tr("交易量")},
            {op::kMt5Price, tr("价位")},     {op::kMt5StopLimit, tr("停损限价")},
            {op::kMt5StopLoss, tr("止损")},  {op::kMt5TakeProfit, tr("止盈")},
            {op::kMt5Deviation, tr("偏差")}, {kFilling, tr("成交类型")},
            {op::kMt5Validity, tr("期限")}};
        for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
            if (uicore::CSimpleTextWidget* caption = m_pPage->getCaption(it.key())) {
                caption->setText(it.value());
            }
        }
        const QMap<int, QString> buttons{{op::kUnlock, tr("解锁交易")},
                                         {op::kBuy, tr("买入")},
                                         {op::kSell, tr("卖出")},
                                         {op::kMt5Trade, tr("交易")}};
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            if (uicore::CPushButton* button = m_pPage->getButton(it.key())) {
                button->setText(it.value());
            }
        }
        // Keeps the selected entries and raises no change, so the entered order survives the new
        // language.
        fillCombos();
    }
    COrderParamPanel::retranslateUi();
}

}  // namespace norva::pylon::ui
