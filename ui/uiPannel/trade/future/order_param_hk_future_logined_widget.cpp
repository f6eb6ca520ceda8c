/*
 * Runs the futures order ticket: it builds the rows once, reshapes them for the chosen contract,
 * order type and validity, and steers buy and sell by the held position for trailing orders. Input
 * arrives in handleMsg, which hands it to the contract, order type, validity, tick and price
 * handlers. A contract choice rebuilds the order type list; the type rules that follow then
 * rewrite the validity list and show or hide rows. Position records take a second path, through a
 * relay and a signal into a slot. The handlers work on rows that buildPage creates, so isBuilt()
 * is checked before most of them run.
 */
#include "ui/uiPannel/trade/future/order_param_hk_future_logined_widget.h"

#include <QDate>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/account_login/item_delegates.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

namespace norva::pylon::ui {

namespace {

namespace op = order_param;
using uicore::CParameterCell;

constexpr int kHkfe = 16;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryOption = 3;
// Order type codes. They are stored as Qt::UserRole data of the list items and found again with
// findData, so an item's place in the list carries no meaning.
constexpr int kMarket = 1;
constexpr int kLimit = 2;
constexpr int kStopMarket = 3;
constexpr int kStopLimit = 4;
constexpr int kRising = 17;
constexpr int kTrailing = 18;
// Validity codes, kept as item data of the validity list. setValidityChoices compares them to keep
// a selection across a refill.
constexpr int kValidityToday = 0;
constexpr int kValidityLong = 1;
constexpr int kValidityDate = 2;
constexpr int kValidityFak = 3;
constexpr int kValidityFok = 4;
// Widths of the price cell: the narrower one leaves room for the spread button beside it, which is
// shown for HKFE contracts.
constexpr int kCellWithButton = 148;
constexpr int kCellAlone = 180;

QString validityText(int code)
{
    return tradehelper::getFutureTimeInForceText(code);
}

// Factor between a real price and its integer form: precision 2 gives 100, so 0.57 becomes 57.
double scale(const norva::common::InstrumentInfo& instrument)
{
    return std::pow(10.0, instrument.precision());
}

// The smallest price step as a real number. price_tick counts units of the last decimal place: a
// tick of 5 at precision 2 is 5 / 100 = 0.05.
double tickOf(const norva::common::InstrumentInfo& instrument)
{
    return static_cast<double>(instrument.price_tick()) / scale(instrument);
}

// Figures of the best bid and ask: a press puts their price into the ticket.
class CFigureClicks : public QObject
{
public:
    CFigureClicks(QObject* parent, std::function<void(const QString&)> onClick)
        : QObject(parent), m_onClick(std::move(onClick))
    {
    }

protected:
    // Returning true ends the event here, so the figure itself never sees the press. Other events,
    // and presses on widgets that are not CSimpleTextWidget, take the normal way.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            if (auto* figure = qobject_cast<uicore::CSimpleTextWidget*>(watched)) {
                m_onClick(figure->text());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QString&)> m_onClick;
};

}  // namespace

COderParamPanelHKFutureLogined::COderParamPanelHKFutureLogined(int flag, QWidget* parent)
    : COrderParamPanel(parent, true)
{
    Q_UNUSED(flag);
    setObjectName(QStringLiteral("hk_future_ticket"));
    auto* skin = uicore::CUIResMgr::getInstance();
    setFixedSize(skin->size(QStringLiteral("siz_oder_param_width")), skin->size(QStringLiteral("siz_oder_param_fix_height")));
    m_pPage = addTabPage(QString(), op::kTicketPage, QString(), QString());
    if (auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem()) {
        applyRiseFallColor(5000006, settings->getUpColor());
    }
    // A position record takes two hops: the relay's sigRecord is emitted again as the panel's own
    // signal, which the slot is connected to. Both connections are in place before followPositions
    // makes the first subscription.
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const std::shared_ptr<google::protobuf::Message>& record) { emit sigPositionCountSub(record); });
    connect(this, &COderParamPanelHKFutureLogined::sigPositionCountSub, this,
            &COderParamPanelHKFutureLogined::slotPositionCountSub);
}

// Lets go of the position handles first, while the relay their callbacks were made for still
// exists.
COderParamPanelHKFutureLogined::~COderParamPanelHKFutureLogined()
{
    m_subHandleMap.clear();
}

uicore::COrderTypeComboBox* COderParamPanelHKFutureLogined::orderTypeList() const
{
    return qobject_cast<uicore::COrderTypeComboBox*>(m_pPage->getParamCell(op::kOrderType));
}

uicore::CComboBox* COderParamPanelHKFutureLogined::validityList() const
{
    return qobject_cast<uicore::CComboBox*>(m_pPage->getParamCell(op::kValidity));
}

CParameterCell* COderParamPanelHKFutureLogined::cell(int id) const
{
    return qobject_cast<CParameterCell*>(m_pPage->getParamCell(id));
}

// The texts of the selectable order types. Items without Qt::UserRole data are left out, because
// the real order types are the ones given a code there.
QStringList COderParamPanelHKFutureLogined::orderTypeTexts() const
{
    QStringList texts;
    if (const auto* list = orderTypeList()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemData(i, Qt::UserRole).isValid()) {
                texts << list->itemText(i);
            }
        }
    }
    return texts;
}

QList<int> COderParamPanelHKFutureLogined::validityCodes() const
{
    QList<int> codes;
    if (const auto* list = validityList()) {
        for (int i = 0; i < list->count(); ++i) {
            codes << list->itemData(i).toInt();
        }
    }
    return codes;
}

bool COderParamPanelHKFutureLogined::isLoggedIn() const
{
    const auto center = uicore::sellOrBuyDataCenter();
    return center && center->isCurrentFutureAccountLoggedIn();
}

// Without a contract the answer is kHkfe, the exchange buildPage uses for its first order type
// texts. That way the text comparisons in onOrderTypeChanged also match before a contract is
// chosen.
int COderParamPanelHKFutureLogined::currentExchange() const
{
    const auto instrument = getCurrentInstrument();
    return instrument ? static_cast<int>(instrument->base().exchange()) : kHkfe;
}

void COderParamPanelHKFutureLogined::buildPage()
{
    // The tab control makes the page current inside the constructor, before it is known here.
    if (isBuilt() || m_pPage == nullptr) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    COrderParamPage* page = m_pPage;
    page->addCodeRow(tr("代码"), op::kCode, true);
    NLOG_DEBUG << "  time = " << clock.restart() << "msec.";
    QMap<int, uicore::CSimpleTextWidget*> info;
    page->addInfoRow(info, {op::kName, op::kLastPrice, op::kChange}, true);

    auto* types = qobject_cast<uicore::COrderTypeComboBox*>(page->addOrderTypeRow(tr("类型"), op::kOrderType, true));
    {
        // Filling the list stays silent, because the rules behind a type change touch rows that
        // are added further down. The index -1 leaves no type selected; rebuildOrderTypes selects
        // the limit order once there is a contract.
        const QSignalBlocker blocker(types);
        types->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 26px;}"
                                            "QComboBox QAbstractItemView {background:%1;}")
                                 .arg(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_table_background")).name()));
        types->setView(new QListView(types));
        // After the view: a new view takes the combo box's default delegate.
        types->setItemDelegate(new COrderTypeItemDelegate(types));
        types->resetGroups();
        // Provisional items with HKFE texts, as there is no contract yet; rebuildOrderTypes
        // replaces them for the contract's exchange. Item data indexes count within their own
        // group, so both groups start at 0.
        types->addNormalItems({tradehelper::getOrderTypeText(kLimit, kHkfe), tradehelper::getOrderTypeText(kMarket, kHkfe)});
        types->setNormalItemData(0, kLimit, Qt::UserRole);
        types->setNormalItemData(1, kMarket, Qt::UserRole);
        types->addAdvancedItems({tr("限价升势触发"), tr("限价跌势触发"), tradehelper::getOrderTypeText(kTrailing, kHkfe)});
        types->setAdvancedItemData(0, kRising, Qt::UserRole);
        types->setAdvancedItemData(1, kFallingTrigger, Qt::UserRole);
        types->setAdvancedItemData(2, kTrailing, Qt::UserRole);
        types->setCurrentIndex(-1);
    }
    page->addRealParamCellRow(tr("触发价"), op::kTrigger, QString(), -10000000, 10000000, 1, nullptr, 6, false);
    m_pSpreadButton = new uicore::CPushButton(QStringLiteral("norva_chao_check"), 4, kSpreadButton, page);
    m_pSpreadButton->setFixedSize(16, 16);
    m_pSpreadButton->setFocusPolicy(Qt::NoFocus);
    page->addRealParamCellRow(tr("价格"), op::kPrice, QString(), -10000000, 10000000, 1, m_pSpreadButton, 6, true);
    page->addParamCellRow(tr("价差"), op::kSpread, QString(), 1, 999999999, 1, nullptr, 2, false);
    page->addParamCellRow(tr("数量"), op::kQuantity, QString(), 1, 999999999, 1, nullptr, 2, true);
    page->addRealParamCellRow(tr("追价"), op::kChase, QString(), -10000000, 10000000, 1, nullptr, 6, false);
    page->addRealParamCellRow(tr("梯度"), op::kGradient, QString(), -10000000, 10000000, 1, nullptr, 6, false);
    page->addRealParamCellRow(tr("持仓"), op::kPosition, QString(), -10000000, 10000000, 1, nullptr, 6, false);
    page->setParamEnabled(op::kPosition, false);

    auto* validity = qobject_cast<uicore::CComboBox*>(page->addComboRow(tr("期限"), op::kValidity, true));
    {
        const QSignalBlocker blocker(validity);
        validity->setView(new QListView(validity));
        for (int code : {kValidityToday, kValidityLong, kValidityDate, kValidityFak, kValidityFok}) {
            validity->addItem(validityText(code), code);
        }
    }
    page->addDateRow(tr("时间"), op::kDate, false);
    page->addCheckRow(QString(), kBidCheck, 2, tr("买1："), kBidCaption, QStringLiteral("0"), op::kBestBid, true);
    page->getParamCell(kBidCheck)->hide();
    auto* tPlusOne = qobject_cast<uicore::CCheckBox*>(
        page->addCheckRow(QStringLiteral("HK T+1"), op::kTPlusOne, 2, tr("卖1："), kAskCaption, QStringLiteral("0"),
                          op::kBestAsk, true));
    // Checked but hidden until onContractChosen finds an HKFE future or option, which shows the
    // box and checks it again.
    tPlusOne->setChecked(true);
    tPlusOne->hide();
    // One filter serves both figures. It is a child of the panel, so the panel it calls back into
    // outlives it.
    auto* clicks = new CFigureClicks(this, [this](const QString& text) { clickToPrice(text); });
    for (int id : {op::kBestBid, op::kBestAsk}) {
        if (uicore::CSimpleTextWidget* figure = page->getCaption(id)) {
            figure->installEventFilter(clicks);
        }
    }

    QList<uicore::CPushButton*> buttons;
    page->addButtonRow(buttons, QString(), {{op::kUnlock, {tr("解锁交易"), QString()}}}, 0, false, false);
    page->addButtonRow(buttons, QString(),
                       {{op::kBuy, {tr("买入"), QStringLiteral("bg_button_blue")}},
                        {op::kSell, {tr("卖出"), QStringLiteral("bg_button_orange")}}},
                       20, false, false);
    page->addButtonRow(buttons, QString(),
                       {{op::kCancel, {tr("取消"), QString()}}, {op::kModify, {tr("修改"), QString()}}}, 20, false,
                       false);
    // Shows the buttons for placing orders, or the unlock button when the futures account is not
    // logged in.
    page->showRowsForOrderType(isLoggedIn() ? op::kBuy : op::kUnlock);
    // These rows belong to particular order types, to the dated validity or to the spread button,
    // so they start hidden until one of those calls for them.
    for (int id : {op::kTrigger, op::kSpread, op::kChase, op::kGradient, op::kPosition, op::kDate}) {
        page->getParamRow(id)->hide();
    }
    // Set after the last row is added: from here on handleMsg passes contract, type and validity
    // changes to handlers that use the rows without checking each of them.
    m_bBuilt = true;
    m_bRowsBuilt = true;
    NLOG_DEBUG << "  time = " << clock.elapsed() << "msec.";
    followPositions();
}

// Subscribes to the positions of the current futures account and remembers its number. It runs at
// the end of buildPage and again when a trailing order is chosen, so an account opened after the
// page was built is picked up then.
void COderParamPanelHKFutureLogined::followPositions()
{
    const auto center = uicore::sellOrBuyDataCenter();
    const auto account = center ? center->getCurrentFutureAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    // Without an open account nothing changes here, including a subscription made earlier.
    if (!info || !center->isAccountOpen(account)) {
        return;
    }
    const std::string number = info->tradeaccountnumber();
    // The same account with a live subscription needs nothing. The test for an empty map lets a
    // subscription that was dropped be made again for the same number.
    if (number == m_strPositionAccount && !m_subHandleMap.empty()) {
        return;
    }
    // Only the current account's positions steer the sides: another account's are dropped.
    m_subHandleMap.clear();
    m_strPositionAccount = number;
    const int type = datacenter::recordTypeId<norva::trade_gateway::PositionInfo>();
    m_subHandleMap[type][number] = account->subscribe(type, std::string(), datacenter::CGuiRecordRelay::callbackFor(m_pRelay));
}

// Switches between placing a new order and modifying an existing one. While modifying, the
// contract, order type, validity, date and T+1 cells are locked, price and quantity are not
// touched, and the banner is shown if there is one.
void COderParamPanelHKFutureLogined::setRowsEnabledForPlacing(bool placing)
{
    for (int id : {op::kCode, op::kOrderType, op::kValidity, op::kDate, op::kTPlusOne}) {
        m_pPage->setParamEnabled(id, placing);
    }
    if (modifyingBanner() != nullptr) {
        modifyingBanner()->setVisible(!placing);
    }
}

void COderParamPanelHKFutureLogined::setPlaceOrderMode(bool placing)
{
    if (!isBuilt()) {
        return;
    }
    m_pPage->showRowsForOrderType(placing ? op::kBuy : op::kCancel);
    setRowsEnabledForPlacing(placing);
}

void COderParamPanelHKFutureLogined::showRowsForOrderType(int id)
{
    if (isBuilt()) {
        m_pPage->showRowsForOrderType(id);
    }
}

// The page's last price, or 0 before the rows are built.
double COderParamPanelHKFutureLogined::lastQuotePrice() const
{
    return isBuilt() ? m_pPage->lastPrice() : 0;
}

void COderParamPanelHKFutureLogined::onSettingChanged(int kind, int value)
{
    applyRiseFallColor(kind, value);
    if (kind == 5000005) {
        retranslateUi();
    }
}

// Moves the ticket from a main contract to the month it follows. True means the entry was given
// the month and the caller must stop, as setup is done for the month. False means there is nothing
// to move: no month is known, the contract is already the month, or there is no code entry.
bool COderParamPanelHKFutureLogined::holdTradedMonth(const InstrumentPtr& instrument)
{
    const auto center = uicore::sellOrBuyDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    const auto traded = contracts ? contracts->findTradedContract(instrument) : nullptr;
    CStockCodeLineEdit* entry = m_pPage->codeEntry();
    if (!traded || traded == instrument || entry == nullptr) {
        return false;
    }
    // The entry announces the month, which sets the ticket up for it.
    entry->setCode(CStockCodeSmartKeyboardWidget::cacheKeyOf(*traded), false);
    return true;
}

// Sets the ticket up for a chosen contract. The text must have exactly two parts around '|', which
// are joined with '_' to form the lookup key: "A|B" is looked up as "A_B". The result goes to
// handleMsg: true ends the message there, false lets it go on to the base class. True is returned
// solely for a well-formed text whose contract is not found.
bool COderParamPanelHKFutureLogined::onContractChosen(const QString& text)
{
    COrderParamPage* page = m_pPage;
    const QStringList parts = text.split(QLatin1Char('|'));
    const auto center = uicore::sellOrBuyDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    const auto instrument = contracts && !text.isEmpty() && parts.size() == 2
                                ? contracts->findInstrumentByKey(parts.join(QLatin1Char('_')).toStdString())
                                : nullptr;
    // A main contract is traded as the month it follows: the ticket holds that month instead. The
    // choice still climbs, so the windows around follow the main contract chosen.
    if (instrument && holdTradedMonth(instrument)) {
        return false;
    }
    for (int id : {op::kName, op::kLastPrice, op::kChange}) {
        page->setParamTip(id, QString());
    }
    if (text.isEmpty() || parts.size() != 2) {
        return false;
    }
    if (!instrument) {
        return true;
    }
    const int exchange = instrument->base().exchange();
    const int category = instrument->proc().category_type();
    const bool hkfe = exchange == kHkfe && (category == kCategoryFuture || category == kCategoryOption);
    // Goes before the tick rules below: rebuilding ends on the limit order, whose rules fill the
    // price cell. Both steps read the contract from getCurrentInstrument, so it must already be
    // the current one here.
    rebuildOrderTypes();
    auto* tPlusOne = qobject_cast<uicore::CCheckBox*>(page->getParamCell(op::kTPlusOne));
    if (tPlusOne != nullptr) {
        tPlusOne->setVisible(hkfe);
        if (hkfe) {
            tPlusOne->setChecked(true);
        }
    }
    if (CParameterCell* price = cell(op::kPrice)) {
        price->setFixedWidth(hkfe ? kCellWithButton : kCellAlone);
    }
    if (QWidget* spreadRow = page->getParamRow(kSpreadButton)) {
        spreadRow->setVisible(hkfe);
    }
    // The spread row is opened by the button, which was just hidden for this contract, so a row
    // left open by the previous contract is closed with it.
    if (!hkfe) {
        page->getParamRow(op::kSpread)->hide();
    }
    for (int id : {op::kPrice, op::kTrigger, op::kChase}) {
        page->applyTickRules(cell(id), instrument);
    }
    page->applyTickRulesNonNegative(cell(op::kGradient), instrument);
    page->subscribeQuote(instrument);
    resetOrderDefaults();
    return false;
}

// Brings the ticket back to quantity 1, validity today and placing mode, so that nothing of the
// previous contract's order is carried over.
void COderParamPanelHKFutureLogined::resetOrderDefaults()
{
    if (CParameterCell* quantity = cell(op::kQuantity)) {
        quantity->setIntValue(1);
    }
    if (uicore::CComboBox* validity = validityList()) {
        const int index = validity->findData(kValidityToday);
        if (index >= 0) {
            validity->setCurrentIndex(index);
        }
    }
    // When not logged in, the button row is left alone, so the unlock button stays in place.
    if (isLoggedIn()) {
        m_pPage->showRowsForOrderType(op::kBuy);
        setRowsEnabledForPlacing(true);
    }
    m_pPage->resetBestQuotes();
}

// Fills the order type list for the current contract's exchange and category; without a contract
// the list stays as it is. The texts depend on the exchange, and onOrderTypeChanged compares by
// text, so the list has to be rebuilt whenever the exchange or the language changes.
void COderParamPanelHKFutureLogined::rebuildOrderTypes()
{
    uicore::COrderTypeComboBox* list = orderTypeList();
    const auto instrument = getCurrentInstrument();
    if (list == nullptr || !instrument) {
        return;
    }
    const int exchange = instrument->base().exchange();
    const int category = instrument->proc().category_type();
    // The limit order is offered for every contract. Other exchanges add market, stop limit and
    // stop market; HKFE adds the market order except for options. An HKFE option thus gets {2}, an
    // HKFE future {2, 1} and a contract elsewhere {2, 1, 4, 3}.
    QList<int> normal{kLimit};
    if (exchange != kHkfe) {
        normal << kMarket << kStopLimit << kStopMarket;
    } else if (category != kCategoryOption) {
        normal << kMarket;
    }
    list->clear();
    list->resetGroups();
    QStringList texts;
    for (int code : normal) {
        texts << tradehelper::getOrderTypeText(code, exchange);
    }
    list->addNormalItems(texts);
    for (int i = 0; i < normal.size(); ++i) {
        list->setNormalItemData(i, normal.at(i), Qt::UserRole);
    }
    // Not blocked: the rules follow each change and end on the limit order.
    list->setCurrentIndex(list->findData(kLimit, Qt::UserRole));
    list->addAdvancedItems({tr("限价升势触发"), tr("限价跌势触发"), tradehelper::getOrderTypeText(kTrailing, exchange)});
    list->setAdvancedItemData(0, kRising, Qt::UserRole);
    list->setAdvancedItemData(1, kFallingTrigger, Qt::UserRole);
    list->setAdvancedItemData(2, kTrailing, Qt::UserRole);
}

// Applies the rules of an order type to the whole ticket: sides, price, trigger, chase, gradient,
// position and validity choices. The type is recognised by its displayed text, so the texts
// compared here must be made for the same exchange and language as the list items.
void COderParamPanelHKFutureLogined::onOrderTypeChanged(const QString& text)
{
    COrderParamPage* page = m_pPage;
    const auto instrument = getCurrentInstrument();
    const int exchange = currentExchange();
    const QString trailing = tradehelper::getOrderTypeText(kTrailing, exchange);
    const QString market = tradehelper::getOrderTypeText(kMarket, exchange);
    // Rising, falling and trailing orders are triggered: they show the trigger and chase rows in
    // place of the price row. They also count as market-like, as does a stop market order, since
    // no price is typed for them.
    const bool triggered = text == tr("限价升势触发") || text == tr("限价跌势触发") || text == trailing;
    const bool marketLike = text == market || text == tradehelper::getOrderTypeText(kStopMarket, exchange) || triggered;

    // A trailing order may only close what is held, so the position decides which side is enabled.
    // The subscription is checked first, so that later changes of the position keep steering the
    // buttons. Any other type has to enable both sides again, or a side switched off by a trailing
    // order would stay off.
    if (text == trailing) {
        followPositions();
        updatePositionSide(nullptr);
    } else {
        page->setParamEnabled(op::kBuy, true);
        page->setParamEnabled(op::kSell, true);
        if (uicore::CPushButton* buy = page->getButton(op::kBuy)) {
            buy->setEnabled(true);
        }
        if (uicore::CPushButton* sell = page->getButton(op::kSell)) {
            sell->setEnabled(true);
        }
    }
    CParameterCell* price = cell(op::kPrice);
    if (!marketLike) {
        if (instrument && price != nullptr) {
            page->applyTickRules(price, instrument);
            // A last price of 0 is written only when the page already has a filled code; otherwise
            // the cell keeps its content.
            if (page->lastPrice() != 0 || !page->filledCode().isEmpty()) {
                page->setCellValue(price, QString::number(page->lastPrice(), 'f', static_cast<int>(instrument->precision())), false);
            }
        }
    } else if (price != nullptr) {
        // The text rule is cleared so the cell can show the word for a market order in place of a
        // number. The spread row goes too, as it belongs to a typed price.
        price->setTextRule(QString());
        price->editor()->setPlaceholderText(tr("市价"));
        page->getParamRow(op::kSpread)->hide();
    }
    page->setParamEnabled(op::kPrice, !marketLike);
    page->getParamRow(op::kTrigger)->setVisible(text == tradehelper::getOrderTypeText(kStopMarket, exchange) ||
                                                text == tradehelper::getOrderTypeText(kStopLimit, exchange) || triggered);

    // Starts from all five validities and removes what the order cannot use. A market order
    // outside HKFE, or a spread contract, keeps {0, 3, 4}; a triggered order keeps {0, 1, 2}; a
    // triggered order on a spread contract keeps {0}. Today is never removed, so the list cannot
    // end up empty.
    QList<int> codes{kValidityToday, kValidityLong, kValidityDate, kValidityFak, kValidityFok};
    const bool spread = instrument && instrument->has_future() && instrument->future().is_spread();
    if ((exchange != kHkfe && text == market) || spread) {
        codes.removeAll(kValidityLong);
        codes.removeAll(kValidityDate);
    }
    if (triggered) {
        page->setParamEnabled(op::kPrice, false);
        page->getParamRow(op::kSpread)->hide();
        codes.removeAll(kValidityFak);
        codes.removeAll(kValidityFok);
        if (instrument) {
            page->applyTickRules(cell(op::kChase), instrument);
            // The chase starts at two ticks: with tick 5 at precision 2 that is 2 * 0.05, shown as
            // 0.10.
            page->setCellValue(cell(op::kChase), QString::number(2 * tickOf(*instrument), 'f', static_cast<int>(instrument->precision())), false);
        }
    }
    page->getParamRow(op::kChase)->setVisible(triggered);
    page->getParamRow(op::kPrice)->setVisible(!triggered);
    setValidityChoices(codes);

    const bool isTrailing = text == trailing;
    page->getParamRow(op::kGradient)->setVisible(isTrailing);
    page->getParamRow(op::kPosition)->setVisible(isTrailing);
    if (isTrailing && instrument) {
        page->applyTickRulesNonNegative(cell(op::kGradient), instrument);
        // The gradient starts at twenty ticks: with tick 5 at precision 2 that is 20 * 0.05, shown
        // as 1.00.
        page->setCellValue(cell(op::kGradient), QString::number(20 * tickOf(*instrument), 'f', static_cast<int>(instrument->precision())), false);
    }
    if (uicore::CComboBox* validity = validityList()) {
        const int current = validity->currentData().toInt();
        const bool correctFast = triggered && (current == kValidityFak || current == kValidityFok);
        const bool correctLong = exchange != kHkfe && text == market && (current == kValidityLong || current == kValidityDate);
        if (correctFast || correctLong) {
            validity->setCurrentIndex(validity->findData(kValidityToday));
        }
    }
}

// Refills the validity list and keeps the selected code if it is still offered, else takes the
// first one. With code 2 selected and {0, 3, 4} offered, the lookup gives -1, code 0 is selected
// and the date row is hidden. An empty list of codes changes nothing.
void COderParamPanelHKFutureLogined::setValidityChoices(const QList<int>& codes)
{
    uicore::CComboBox* list = validityList();
    if (list == nullptr || codes.isEmpty()) {
        return;
    }
    const QVariant remembered = list->currentData();
    bool kept = false;
    {
        // Clearing and refilling would announce selections in between, each of which would run the
        // validity rules.
        const QSignalBlocker blocker(list);
        list->clear();
        for (int code : codes) {
            list->addItem(validityText(code), code);
        }
        const int index = remembered.isValid() ? list->findData(remembered) : -1;
        kept = index >= 0;
        list->setCurrentIndex(kept ? index : 0);
    }
    // The blocked list did not announce its new selection, so the rules for it are run by hand. A
    // selection that was kept needs no run, which also leaves a date already entered as it is.
    if (!kept) {
        onValidityChanged(list->currentText());
    }
    if (QWidget* row = m_pPage->getParamRow(op::kDate)) {
        row->setVisible(list->currentData().toInt() == kValidityDate);
    }
}

// Shows the date row for the dated validity alone, and then sets its range afresh: from tomorrow
// to the contract's last trading day, starting at tomorrow.
void COderParamPanelHKFutureLogined::onValidityChanged(const QString& text)
{
    QWidget* row = m_pPage->getParamRow(op::kDate);
    if (row == nullptr) {
        return;
    }
    const bool dated = text == validityText(kValidityDate);
    row->setVisible(dated);
    if (!dated) {
        return;
    }
    auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(m_pPage->getParamCell(op::kDate));
    if (date == nullptr) {
        return;
    }
    const QDate today = uicore::calendarToday();
    QDate last;
    if (const auto instrument = getCurrentInstrument()) {
        const std::string& raw = instrument->has_opt() ? instrument->opt().last_trade_date()
                                                       : instrument->future().last_trade_date();
        last = QDate::fromString(QString::fromStdString(raw), QStringLiteral("yyyyMMdd"));
    }
    // Without a contract, or when its last trading day is not a valid yyyyMMdd text, the range
    // ends a week from today.
    if (!last.isValid()) {
        last = today.addDays(7);
    }
    // The limits go in before the date, so that the date is set within this contract's range and
    // not the previous one's.
    date->setMinimumDate(today.addDays(1));
    date->setMaximumDate(last);
    date->setDate(today.addDays(1));
}

// Opens or closes the spread row. Each opening loads the configured spread again, so a value typed
// earlier does not survive closing the row.
void COderParamPanelHKFutureLogined::toggleSpread()
{
    m_bSpreadOn = !m_bSpreadOn;
    QWidget* row = m_pPage->getParamRow(op::kSpread);
    if (row == nullptr) {
        return;
    }
    row->setVisible(m_bSpreadOn);
    if (m_bSpreadOn) {
        if (CParameterCell* spread = cell(op::kSpread)) {
            spread->setIntValue(cfg::CConfigureMgr::getInstance()->getSystemItem()->getTradeSpreadPrice());
        }
    }
}

// Cuts a cell's value to a whole number of ticks after it was stepped, working in integers to
// avoid binary fractions. At precision 2 and tick 5, 0.57 becomes 57, 57 % 5 = 2 is taken off, and
// 55 gives 0.55. The cut goes towards zero, so -0.57 becomes -0.55.
void COderParamPanelHKFutureLogined::snapToTick(int id)
{
    const auto instrument = getCurrentInstrument();
    CParameterCell* target = cell(id);
    if (!instrument || target == nullptr) {
        return;
    }
    const double factor = scale(*instrument);
    const bool floating = target->valueType(QString()) == 6;
    const double value = floating ? target->doubleValue() : static_cast<double>(target->intValue());
    // Rounded, not cut: 0.57 at precision 2 is 57, whatever its binary form.
    auto n = static_cast<long long>(std::llround(value * factor));
    const auto tick = static_cast<long long>(instrument->price_tick());
    // A tick of 0 skips the cut, which would otherwise divide by zero; the value is then merely
    // rounded to the precision.
    if (tick != 0 && n % tick != 0) {
        n -= n % tick;
    }
    if (floating) {
        target->setDoubleValue(static_cast<double>(n) / factor);
    } else {
        target->setIntValue(static_cast<int>(static_cast<double>(n) / factor));
    }
}

// Puts a clicked quote figure into both the trigger and the price cell. Only the part before the
// first '/' is the price: "18250/12" gives "18250". Without a contract or a price nothing is
// written.
void COderParamPanelHKFutureLogined::clickToPrice(const QString& text)
{
    const QString price = text.section(QLatin1Char('/'), 0, 0);
    if (price.isEmpty() || !getCurrentInstrument()) {
        return;
    }
    m_pPage->setCellValue(cell(op::kTrigger), price, true);
    m_pPage->setCellValue(cell(op::kPrice), price, false);
}

// Enables the side that closes the held position and shows its size. The position is the record
// passed in, or, when that is null, the one the account holds for the contract. Without a contract
// or an account the buttons keep their state.
void COderParamPanelHKFutureLogined::updatePositionSide(const std::shared_ptr<norva::trade_gateway::PositionInfo>& record)
{
    const auto instrument = getCurrentInstrument();
    const auto center = uicore::sellOrBuyDataCenter();
    const auto account = center ? center->getCurrentFutureAccount() : nullptr;
    if (!instrument || !account || !account->getAccountInfo()) {
        return;
    }
    std::shared_ptr<norva::trade_gateway::PositionInfo> position = record;
    if (!position) {
        // A main contract's position is its month's; one without a month holds none.
        const auto contracts = center->getContractData();
        // Without contract data the contract itself is looked up. With it, a contract that has no
        // traded month leaves the position empty, which switches both sides off below.
        const auto traded = contracts ? contracts->findTradedContract(instrument) : instrument;
        if (traded) {
            position = account->getDataAs<norva::trade_gateway::PositionInfo>(
                datacenter::recordTypeId<norva::trade_gateway::PositionInfo>(), traded->base().instr_code());
        }
    }
    uicore::CPushButton* buy = m_pPage->getButton(op::kBuy);
    uicore::CPushButton* sell = m_pPage->getButton(op::kSell);
    const auto setSides = [buy, sell](bool buyOn, bool sellOn) {
        if (buy != nullptr) {
            buy->setEnabled(buyOn);
        }
        if (sell != nullptr) {
            sell->setEnabled(sellOn);
        }
    };
    CParameterCell* shown = cell(op::kPosition);
    // A long position can only be sold and is shown as positive, a short one can only be bought
    // back and is shown as negative: 3 contracts short enable buy and show -3. No position, or a
    // size of 0, switches both sides off and shows 0.
    if (position && position->position() != 0) {
        if (position->direct() == norva::trade_gateway::BUY) {
            setSides(false, true);
            if (shown != nullptr) {
                shown->setDoubleValue(position->position());
            }
        } else if (position->direct() == norva::trade_gateway::SELL) {
            setSides(true, false);
            if (shown != nullptr) {
                shown->setDoubleValue(-position->position());
            }
        }
        return;
    }
    setSides(false, false);
    if (shown != nullptr) {
        shown->setDoubleValue(0);
    }
}

// Takes a position record while it matters: a trailing order must be selected and the record must
// be for the ticket's contract. Other order types leave both sides enabled, so a record must not
// touch the buttons then.
void COderParamPanelHKFutureLogined::slotPositionCountSub(norva::pylon::data::IMessagePtr messagePtr)
{
    const auto record = std::dynamic_pointer_cast<norva::trade_gateway::PositionInfo>(messagePtr);
    const uicore::COrderTypeComboBox* list = orderTypeList();
    const auto instrument = getCurrentInstrument();
    if (!record || list == nullptr || !instrument || list->currentData(Qt::UserRole).toInt() != kTrailing) {
        return;
    }
    if (record->instr_code() != instrument->base().instr_code()) {
        return;
    }
    // The account is compared only when both numbers are known; a record without an account number
    // is accepted.
    if (!record->account().empty() && !m_strPositionAccount.empty() && record->account() != m_strPositionAccount) {
        return;
    }
    updatePositionSide(record);
}

// Dispatches the messages of the ticket's controls. Returning true ends a message here; most
// others go on to the base class, including the tab change and a contract that was set up.
bool COderParamPanelHKFutureLogined::handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text,
                                               void* result)
{
    switch (msg) {
    case uicore::msg::MsgTabChanged:
        if (static_cast<int>(w) == tabControlId() && !isBuilt()) {
            buildPage();
        }
        break;
    case 5000003:
    case 5000004:
        if (isBuilt() && onContractChosen(text)) {
            return true;
        }
        break;
    case uicore::msg::MsgCommand:
        if (w == kSpreadButton) {
            toggleSpread();
            return true;
        }
        break;
    case uicore::msg::MsgLineStep:
        // The value is cut to the tick after the step. Steps of these two cells end here with
        // false and do not reach the base class, whether or not the rows are built.
        if (isBuilt() && (w == op::kChase || w == op::kGradient)) {
            snapToTick(static_cast<int>(w));
        }
        if (w == op::kChase || w == op::kGradient) {
            return false;
        }
        break;
    case uicore::msg::MsgComboTextChanged:
        if (w == op::kOrderType && isBuilt()) {
            onOrderTypeChanged(text);
            return true;
        }
        // A validity change is consumed even before the rows are built, when there is nothing yet
        // to apply it to.
        if (w == op::kValidity) {
            if (isBuilt()) {
                onValidityChanged(text);
            }
            return true;
        }
        break;
    case uicore::msg::MsgTextClicked:
        if (w == op::kBestBid || w == op::kBestAsk) {
            clickToPrice(text);
        }
        break;
    default:
        break;
    }
    return COrderParamPanel::handleMsg(msg, w, l, std::move(text), result);
}

// Sets all texts of a built ticket again in the current language; before that there are none,
// since buildPage translates its own.
void COderParamPanelHKFutureLogined::retranslateUi()
{
    if (isBuilt()) {
        const QMap<int, QString> captions{{op::kCode, tr("代码")},     {op::kOrderType, tr("类型")},
                                          {op::kTrigger, tr("触发价")}, {op::kPrice, tr("价格")},
                                          {op::kSpread, tr("价差")},    {op::kChase, tr("追价")},
                                          {op::kGradient, tr("梯度")},  {op::kPosition, tr("持仓")},
                                          {op::kQuantity, tr("数量")},  {op::kValidity, tr("期限")},
                                          {op::kDate, tr("时间")},      {kBidCaption, tr("买1：")},
                                          {kAskCaption, tr("卖1：")}};
        for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
            if (uicore::CSimpleTextWidget* caption = m_pPage->getCaption(it.key())) {
                caption->setText(it.value());
            }
        }
        const QMap<int, QString> buttons{{op::kUnlock, tr("解锁交易")}, {op::kBuy, tr("买入")}, {op::kSell, tr("卖出")},
                                         {op::kCancel, tr("取消")},     {op::kModify, tr("修改")}};
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            if (uicore::CPushButton* button = m_pPage->getButton(it.key())) {
                button->setText(it.value());
            }
        }
        if (CParameterCell* price = cell(op::kPrice); price != nullptr && price->valueType(QString()) == 10) {
            price->editor()->setPlaceholderText(tr("市价"));
        }
        // The type rules compare the selected text with freshly translated ones, so old texts in
        // the list would no longer be recognised. The rebuild selects the limit order again.
        rebuildOrderTypes();
        if (uicore::CComboBox* validity = validityList()) {
            // Only the texts change; the codes and the selection stay. This also covers a ticket
            // without a contract, where rebuildOrderTypes returns before the validity list is
            // refilled.
            for (int i = 0; i < validity->count(); ++i) {
                validity->setItemText(i, validityText(validity->itemData(i).toInt()));
            }
        }
    }
    COrderParamPanel::retranslateUi();
}

}  // namespace norva::pylon::ui
