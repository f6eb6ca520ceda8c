/*
 * Builds and drives the stock order ticket: code, direction, order type, price, quantity and
 * validity rows, plus the account's sellable, held, buyable and buying power figures. Child
 * controls report through handleMsg, which builds the rows when the ticket's tab is first
 * activated and then routes edits to the handler for the field. Portfolio records take a second
 * path: one subscription per open stock account feeds a relay, whose signal ends in
 * refreshPosition. m_bBuilt keeps entry points from touching rows that do not exist yet, and
 * m_nSellable carries the matched holding from refreshPosition to the ratio buttons.
 */
#include "ui/uiPannel/trade/stocks/order_param_stocks_logined_widget.h"

#include <QDate>
#include <QListView>
#include <QSignalBlocker>

#include <cmath>
#include <cstdint>
#include <utility>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/hk_price_steps.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiPannel/trade/trade_help_widget.h"

namespace norva::pylon::ui {

namespace {

namespace op = order_param;
namespace ag = norva::ayers_gateway;
using uicore::CParameterCell;

// Value types a cell reports through valueType. The price cell is kTypeDouble while a price can be
// typed and kTypeText while it shows the market-order wording, and much of the price logic
// branches on that.
constexpr int kTypeDouble = 6;
constexpr int kTypeText = 10;
// Direction codes carried in l of MsgLineStep. handleMsg compares l with kStepUp, and any other
// value counts as a step down.
constexpr int kStepUp = 1000;
constexpr int kStepDown = 1001;
constexpr double kPriceMax = 10000000;
// The order matters: fillOrderTypes selects index 0, so the first code is the default type for a
// Hong Kong stock.
const QList<int> kOrderTypes{4, 5, 3, 2, 1};
// The full list in display order, with the first code as the default. onInstrumentChosen takes
// codes out of a copy according to the market.
const QList<int> kValidities{1, 4, 5, 2, 3};
// Serves two purposes: handleMsg recognises ratio clicks by it, and refreshPosition enables or
// disables these radios by it.
const QList<int> kRatios{COderParamPanelStocksLogined::kRatioAll, COderParamPanelStocksLogined::kRatioHalf,
                         COderParamPanelStocksLogined::kRatioThird, COderParamPanelStocksLogined::kRatioQuarter};

// May be null, so callers test the result before they use it.
std::shared_ptr<datacenter::IDataCenter> center()
{
    return uicore::sellOrBuyDataCenter();
}

// False as well when there is no data center, so callers treat that state like a locked account.
bool stockLoggedIn()
{
    const auto shared = center();
    return shared && shared->isCurrentStockAccountLoggedIn();
}

// A result of 0 has to be handled by the caller: onRatio and onStep divide by the lot and leave
// early in that case.
std::int64_t lotOf(const norva::common::InstrumentInfo& instrument)
{
    return tradehelper::boardLot(instrument);
}

}  // namespace

// Creates an empty page and the relay; the rows wait for buildPage. Records are passed on as
// sigBuySellVol, which buildPage connects to the slot once there are rows to write to.
COderParamPanelStocksLogined::COderParamPanelStocksLogined(QWidget* parent) : COrderParamPanel(parent, true)
{
    setObjectName(QStringLiteral("stock_ticket"));
    auto* skin = uicore::CUIResMgr::getInstance();
    setFixedSize(skin->size(QStringLiteral("siz_oder_param_width")), skin->size(QStringLiteral("siz_oder_param_fix_height")));
    m_pPage = addTabPage(QString(), op::kTicketPage, QString(), QString());
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const std::shared_ptr<google::protobuf::Message>& record) { emit sigBuySellVol(record); });
}

COderParamPanelStocksLogined::~COderParamPanelStocksLogined()
{
    // The destructor body runs before members are destroyed, so the subscriptions end while the
    // relay they call still exists.
    m_portfolioHandles.clear();
}

// Null when the page has no such cell yet or the cell is not a combo box; callers check for it.
uicore::CComboBox* COderParamPanelStocksLogined::orderTypeList() const
{
    return qobject_cast<uicore::CComboBox*>(m_pPage->getParamCell(op::kOrderType));
}

uicore::CComboBox* COderParamPanelStocksLogined::validityList() const
{
    return qobject_cast<uicore::CComboBox*>(m_pPage->getParamCell(op::kValidity));
}

// The cast gives null for an id whose control is of another kind, such as the combo boxes, as well
// as for an absent row.
CParameterCell* COderParamPanelStocksLogined::cell(int id) const
{
    return qobject_cast<CParameterCell*>(m_pPage->getParamCell(id));
}

uicore::CRadioButton* COderParamPanelStocksLogined::radio(int id) const
{
    return m_pPage->getRadio(id);
}

QStringList COderParamPanelStocksLogined::orderTypeTexts() const
{
    QStringList texts;
    if (const auto* list = orderTypeList()) {
        for (int i = 0; i < list->count(); ++i) {
            texts << list->itemText(i);
        }
    }
    return texts;
}

// Reads the item data and not the texts, so the result does not depend on the language.
QList<int> COderParamPanelStocksLogined::validityCodes() const
{
    QList<int> codes;
    if (const auto* list = validityList()) {
        for (int i = 0; i < list->count(); ++i) {
            codes << list->itemData(i).toInt();
        }
    }
    return codes;
}

// Gives back the value that setTip placed next to a caption, or an empty string when the id has no
// value widget.
QString COderParamPanelStocksLogined::tipText(int id) const
{
    const uicore::CSimpleTextWidget* value = m_pPage->getInfoValue(id);
    return value != nullptr ? value->text() : QString();
}

// The account numbers under which followPortfolios stored a subscription.
QStringList COderParamPanelStocksLogined::followedAccounts() const
{
    QStringList accounts;
    for (const auto& [number, handle] : m_portfolioHandles) {
        accounts << QString::fromStdString(number);
    }
    return accounts;
}

// Runs once, on the first activation of the tab. The order matters: rows are added before anything
// looks them up, m_bBuilt is set when they are complete, and then come the subscriptions and the
// instrument that was waiting.
void COderParamPanelStocksLogined::buildPage()
{
    if (m_bBuilt || m_pPage == nullptr) {
        return;
    }
    COrderParamPage* page = m_pPage;
    page->addCodeRow(tr("代码"), op::kCode, true);
    QMap<int, uicore::CSimpleTextWidget*> info;
    page->addInfoRow(info, {op::kName, op::kLastPrice, op::kChange}, true);
    QList<uicore::CRadioButton*> radios;
    page->addRadioRow(radios, tr("方向"),
                      {{op::kBuyRadio, {tr("买入"), QStringLiteral("buy")}}, {op::kSellRadio, {tr("卖出"), QStringLiteral("sell")}}},
                      20, true, false);
    // Buy is the starting direction. The hidden sell button and the hidden ratio row further down
    // have to agree with it.
    radio(op::kBuyRadio)->setChecked(true);

    auto* types = qobject_cast<uicore::CComboBox*>(page->addOrderTypeRow(tr("类型"), op::kOrderType, true));
    types->setView(new QListView(types));
    // Starts with the Hong Kong types because no instrument is known yet; onInstrumentChosen
    // refills the list for the actual market.
    fillOrderTypes(true);
    page->addRealParamCellRow(tr("触发价"), op::kTrigger, QString(), 0.001, kPriceMax, 0.001, nullptr, kTypeDouble, false);
    m_pSpreadButton = new uicore::CPushButton(QStringLiteral("norva_chao_check"), 4, kSpreadButton, page);
    m_pSpreadButton->setFixedSize(16, 16);
    // Without focus of its own, a click on the button leaves the keyboard focus where it was, for
    // example in the price cell.
    m_pSpreadButton->setFocusPolicy(Qt::NoFocus);
    page->addRealParamCellRow(tr("价格"), op::kPrice, QString(), 0.001, kPriceMax, 0.001, m_pSpreadButton, kTypeDouble, true);
    page->addParamCellRow(tr("价差"), op::kSpread, QString(), 1, 999999999, 1, nullptr, 2, false);
    const int maxCount = cfg::CConfigureMgr::getInstance()->getSystemItem()->getTradeStockMaxCount();
    page->addParamCellRow(tr("数量"), op::kQuantity, QString(), 0, maxCount, 1, nullptr, 2, true);

    QList<uicore::CRadioButton*> preMarket;
    page->addPreMarketRow(preMarket, tr("盘前交易"),
                          {{kPreMarketYes, {tr("允许"), QStringLiteral("normal")}},
                           {kPreMarketNo, {tr("不允许"), QStringLiteral("normal")}}},
                          10, false);
    auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // The user's setting gives the starting choice; missing settings count as not allowed.
    const bool allowed = settings != nullptr && settings->getUsPrePost() != 0;
    radio(allowed ? kPreMarketYes : kPreMarketNo)->setChecked(true);
    // Stays hidden until onInstrumentChosen meets a US stock.
    page->getParamRow(op::kPreMarket)->hide();

    auto* validity = qobject_cast<uicore::CComboBox*>(page->addComboRow(tr("期限"), op::kValidity, true));
    validity->setView(new QListView(validity));
    fillValidities(kValidities);
    page->addDateRow(tr("时间"), op::kDate, false);

    QMap<int, uicore::CSimpleTextWidget*> lines;
    page->addCaptionValueRow(lines, {{kSellable, tr("可卖数量：")}, {kHeld, tr("持仓数量：")}}, true, 20);
    QList<uicore::CRadioButton*> ratios;
    page->addRadioRow(ratios, QString(),
                      {{kRatioAll, {tr("全部"), QStringLiteral("all")}},
                       {kRatioHalf, {tr("1/2"), QStringLiteral("half")}},
                       {kRatioThird, {tr("1/3"), QStringLiteral("third")}},
                       {kRatioQuarter, {tr("1/4"), QStringLiteral("quarter")}}},
                      8, false, false);
    radio(kRatioAll)->setChecked(true);
    // A row is addressed by the id of a control in it, so this hides all four ratios. onDirection
    // shows them again for a sale.
    page->getParamRow(kRatioAll)->hide();
    page->addCaptionValueRow(lines, {{op::kBuyable, tr("可买数量：")}}, true, 20);
    page->addCaptionValueRow(lines, {{kAmount, tr("金额：")}}, true, 20);
    page->addCaptionValueRow(lines, {{kBuyingPower, tr("购买力：")}}, true, 20);
    for (int id : {kSellable, kHeld, static_cast<int>(op::kBuyable), kAmount}) {
        setTip(id, QStringLiteral("--"));
    }
    // Not a plain placeholder like the others: setBuyingPowerText may have stored a figure before
    // the rows existed.
    setTip(kBuyingPower, shownBuyingPower());

    QList<uicore::CPushButton*> buttons;
    page->addButtonRow(buttons, QString(), {{op::kUnlock, {tr("解锁交易"), QString()}}}, 0, false, false);
    page->addButtonRow(buttons, QString(),
                       {{op::kBuy, {tr("买入"), QStringLiteral("bg_button_blue")}},
                        {op::kSell, {tr("卖出"), QStringLiteral("bg_button_orange")}}},
                       20, false, false);
    page->getButton(op::kSell)->hide();
    page->addButtonRow(buttons, QString(),
                       {{op::kCancel, {tr("取消"), QString()}}, {op::kModify, {tr("修改"), QString()}}}, 20, false,
                       false);
    // Goes to the page directly because this class's own showRowsForOrderType returns early while
    // m_bBuilt is false. The login state decides between the buy and sell buttons and the unlock
    // button.
    page->showRowsForOrderType(stockLoggedIn() ? op::kBuy : op::kUnlock);
    // Rows come shown with the page: the hidden ones are hidden here.
    for (int id : {op::kTrigger, op::kSpread, op::kDate}) {
        page->getParamRow(id)->hide();
    }
    applyRadioImages();
    // Set before the steps below, since handleMsg ignores a chosen instrument until the flag is
    // true, and the pending code applied at the end needs that handling.
    m_bBuilt = true;
    if (auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem()) {
        applyRiseFallColor(5000006, settings->getUpColor());
    }
    // Connected before followPortfolios, so a record delivered as soon as the subscription starts
    // already finds its slot.
    connect(this, &COderParamPanelStocksLogined::sigBuySellVol, this, &COderParamPanelStocksLogined::slotBuySellVol);
    followPortfolios();
    if (!m_strPendingCode.isEmpty()) {
        // The exchange empties the pending code before the base class runs, so the same code
        // cannot be applied a second time.
        COrderParamPanel::setInstrumentCode(std::exchange(m_strPendingCode, QString()), m_bPendingNotify);
    }
}

void COderParamPanelStocksLogined::setInstrumentCode(const QString& code, bool notify)
{
    // The trade panel may hand its instrument over before the panel's first activation builds the rows.
    if (!m_bBuilt) {
        // One code is kept: a later call before the build replaces the earlier one. buildPage
        // applies it if it is not empty.
        m_strPendingCode = code;
        m_bPendingNotify = notify;
        return;
    }
    COrderParamPanel::setInstrumentCode(code, notify);
}

// Subscribes to the portfolio of each open account of type STOCK, not just the current one.
// slotBuySellVol therefore has to filter the records by account number.
void COderParamPanelStocksLogined::followPortfolios()
{
    const auto shared = center();
    if (!shared) {
        return;
    }
    std::vector<datacenter::AccountPtr> accounts;
    shared->getAccountsByType("STOCK", accounts);
    const int type = datacenter::recordTypeId<ag::PortfolioRsp>();
    for (const auto& account : accounts) {
        const auto info = account ? account->getAccountInfo() : nullptr;
        // Null entries, accounts without information and accounts that are not open get no
        // subscription.
        if (!info || !shared->isAccountOpen(account)) {
            continue;
        }
        // A new handle for the account ends the old subscription.
        m_portfolioHandles[info->tradeaccountnumber()] =
            account->subscribe(type, std::string(), datacenter::CGuiRecordRelay::callbackFor(m_pRelay));
    }
}

// Picks the radio images for the current language. buildPage calls it once the radios exist, and
// retranslateUi calls it again after a language change.
void COderParamPanelStocksLogined::applyRadioImages()
{
    const int language = cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    // For any other language code the buttons keep the images they have.
    if (language != 0 && language != 1 && language != 2) {
        return;
    }
    const QMap<int, QString> forms{{op::kBuyRadio, QStringLiteral("buy")},     {op::kSellRadio, QStringLiteral("sell")},
                                   {kRatioAll, QStringLiteral("all")},         {kRatioHalf, QStringLiteral("half")},
                                   {kRatioThird, QStringLiteral("third")},     {kRatioQuarter, QStringLiteral("quarter")}};
    auto* skin = uicore::CUIResMgr::getInstance();
    for (auto it = forms.cbegin(); it != forms.cend(); ++it) {
        uicore::CRadioButton* button = radio(it.key());
        if (button == nullptr) {
            continue;
        }
        QString form = it.value();
        // The traditional Chinese images where the skin has them.
        if (language == 1 && !skin->pixmap(QStringLiteral("norva_radio_check_%1_hk").arg(form)).isNull()) {
            form += QStringLiteral("_hk");
        }
        // The probe above looks at the checked image, but the suffix goes into both keys, so a
        // skin with the checked _hk image needs the unchecked one too.
        const QString checked = QStringLiteral("norva_radio_check_%1").arg(form);
        button->setImageKeys(QStringLiteral("norva_radio_uncheck_%1").arg(form), checked, checked, checked, checked, checked);
    }
}

// Replaces the list and selects its first entry with signals blocked, so nothing reacts to the
// change. The caller has to apply the new type's rules itself, as onInstrumentChosen does through
// onOrderTypeChanged.
void COderParamPanelStocksLogined::fillOrderTypes(bool hongKong)
{
    uicore::CComboBox* list = orderTypeList();
    if (list == nullptr) {
        return;
    }
    const QSignalBlocker blocker(list);
    list->clear();
    for (int code : hongKong ? kOrderTypes : QList<int>{3}) {
        // The code travels as item data, which lets retranslateUi rebuild the text in another
        // language.
        list->addItem(tradehelper::getHkOrderTypeText(code), code);
    }
    list->setCurrentIndex(0);
}

// Works like fillOrderTypes: signals are blocked, so a caller that needs the date row to match
// must call onValidityChanged afterwards.
void COderParamPanelStocksLogined::fillValidities(const QList<int>& codes)
{
    uicore::CComboBox* list = validityList();
    if (list == nullptr) {
        return;
    }
    const QSignalBlocker blocker(list);
    list->clear();
    for (int code : codes) {
        list->addItem(tradehelper::getStockTimeInForceText(code), code);
    }
    list->setCurrentIndex(0);
}

void COderParamPanelStocksLogined::setTip(int id, const QString& text)
{
    m_pPage->setParamTip(id, text);
}

// Switches between entering a new order and modifying a loaded one. Modifying shows the cancel and
// modify buttons and locks the fields that identify the order.
void COderParamPanelStocksLogined::setNewOrderMode(bool newOrder)
{
    if (!m_bBuilt) {
        return;
    }
    m_pPage->showRowsForOrderType(newOrder ? op::kBuy : op::kCancel);
    // Price and quantity are not in this list, so switching to modification does not lock them.
    for (int id : {static_cast<int>(op::kCode), static_cast<int>(op::kOrderType), static_cast<int>(op::kValidity),
                   static_cast<int>(op::kDate), static_cast<int>(op::kPreMarket), static_cast<int>(op::kBuyRadio),
                   static_cast<int>(op::kSellRadio)}) {
        m_pPage->setParamEnabled(id, newOrder);
    }
    if (modifyingBanner() != nullptr) {
        modifyingBanner()->setVisible(!newOrder);
    }
    if (newOrder) {
        // The side buttons follow the direction shown, whatever a loaded order left there.
        const uicore::CRadioButton* sell = radio(op::kSellRadio);
        onDirection(sell != nullptr && sell->isChecked() ? op::kSellRadio : op::kBuyRadio);
    }
}

// Changes the button row and, for kUnlock and kBuy, the account figures too. Other ids leave the
// figures alone. setNewOrderMode calls the page's method instead and so never touches them.
void COderParamPanelStocksLogined::showRowsForOrderType(int id)
{
    if (!m_bBuilt) {
        return;
    }
    m_pPage->showRowsForOrderType(id);
    // The account's figures are its session's: locked it shows none, logged in again its own.
    if (id == op::kUnlock) {
        for (int each : {kSellable, kHeld, static_cast<int>(op::kBuyable), kBuyingPower}) {
            setTip(each, QStringLiteral("--"));
        }
        // The count behind the ratio buttons goes together with the text, so no quantity of the
        // ended session is left over.
        m_nSellable = 0;
    } else if (id == op::kBuy) {
        setTip(kBuyingPower, shownBuyingPower());
        // Null makes refreshPosition read the portfolio stored for the account instead of waiting
        // for the next record.
        refreshPosition(nullptr);
    }
}

// Answers yes while the radio does not exist, so a ticket that was never built counts as allowed.
bool COderParamPanelStocksLogined::isPreMarketAllowed() const
{
    const uicore::CRadioButton* yes = m_pPage != nullptr ? m_pPage->getRadio(kPreMarketYes) : nullptr;
    return yes == nullptr || yes->isChecked();
}

void COderParamPanelStocksLogined::setBuyingPowerText(const QString& text)
{
    // Kept even before the rows exist, because buildPage shows it later. It is also the fallback
    // in shownBuyingPower.
    m_strBuyingPower = text;
    if (m_bBuilt) {
        setTip(kBuyingPower, shownBuyingPower());
    }
}

// Chooses the figure in steps: dashes for a locked account, then the instrument's zone from the
// stored account record, and the text passed in by setBuyingPowerText when the instrument,
// account, zone or stock record is missing.
QString COderParamPanelStocksLogined::shownBuyingPower() const
{
    if (!stockLoggedIn()) {
        return QStringLiteral("--");
    }
    // The account bar passes on the figure of the market it shows, which need not be the
    // instrument's: the ticket takes its instrument's zone from the stored record where it can.
    const auto instrument = getCurrentInstrument();
    const auto shared = center();
    const auto account = shared ? shared->getCurrentStockAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    if (!instrument || !info) {
        return m_strBuyingPower;
    }
    const int exchange = instrument->base().exchange();
    // Exchanges outside Hong Kong and the US have no zone here and fall back to the passed text.
    const char* zone = tradehelper::isSehk(exchange)         ? "HK"
                       : tradehelper::isUsExchange(exchange) ? "US"
                                                             : nullptr;
    const auto stored = account->getDataAs<datacenter::CAccountInfo>(
        datacenter::recordTypeId<datacenter::CAccountInfo>(), info->tradeaccountnumber());
    if (zone == nullptr || !stored || !stored->has_stock()) {
        return m_strBuyingPower;
    }
    for (const auto& each : stored->stock().total_info()) {
        if (each.zone() == zone) {
            return uicore::formatNumber(each.max_avail_buy(), 2, uicore::FormatThousands);
        }
    }
    // The record exists but has no entry for this zone. The passed text may belong to another
    // market, so dashes are shown instead.
    return QStringLiteral("--");
}

void COderParamPanelStocksLogined::onSettingChanged(int kind, int value)
{
    applyRiseFallColor(kind, value);
    // This kind also renews every text of the ticket; other kinds end with the colour call above.
    if (kind == 5000005) {
        retranslateUi();
    }
}

// Sets the smallest price and the step by market: 0.001 for Hong Kong, 0.01 for the US. Any other
// exchange keeps the range the cell has. For Hong Kong the step is a starting value that onStep
// replaces.
void COderParamPanelStocksLogined::applyExchangeRange(CParameterCell* price, int exchange)
{
    if (price == nullptr) {
        return;
    }
    if (tradehelper::isSehk(exchange)) {
        price->setDoubleRange(QString(), 0.001, kPriceMax, 0.001);
        price->setUnitStep(QString(), {true, 0.001});
    } else if (tradehelper::isUsExchange(exchange)) {
        price->setDoubleRange(QString(), 0.01, kPriceMax, 0.01);
        price->setUnitStep(QString(), {true, 0.01});
    }
}

// Resets the ticket for a newly chosen instrument. The result tells handleMsg whether to consume
// the message: true just for a well-formed code that finds no instrument. Success and a malformed
// text both give false, so the message travels on.
bool COderParamPanelStocksLogined::onInstrumentChosen(const QString& text)
{
    COrderParamPage* page = m_pPage;
    // Done before the text is checked, so an empty or unknown code does not leave the previous
    // instrument's figures on screen.
    page->clearTips();
    page->getParamRow(op::kPreMarket)->hide();
    const QStringList parts = text.split(QLatin1Char('|'));
    if (text.isEmpty() || parts.size() != 2) {
        return false;
    }
    const auto shared = center();
    const auto contracts = shared ? shared->getContractData() : nullptr;
    // The text comes as two parts joined by a bar, while the lookup key uses an underscore: "A|B"
    // is searched as "A_B".
    const auto instrument = contracts ? contracts->findInstrumentByKey(parts.join(QLatin1Char('_')).toStdString()) : nullptr;
    if (!instrument) {
        return true;
    }
    const int exchange = instrument->base().exchange();
    const int category = instrument->proc().category_type();
    if (tradehelper::isUsStock(exchange, category)) {
        page->getParamRow(op::kPreMarket)->show();
    }
    const bool hongKong = tradehelper::isHkStock(exchange, category, true);
    CParameterCell* price = cell(op::kPrice);
    fillOrderTypes(hongKong);
    // A market order may have left the cell in text mode and disabled. It must be numeric again
    // here, because the exchange range further down is applied to a kTypeDouble cell.
    if (!hongKong && price != nullptr && price->valueType(QString()) == kTypeText) {
        price->setDoubleRange(QString(), 0.001, kPriceMax, 0.001);
        price->setUnitStep(QString(), {true, 0.001});
        page->setParamEnabled(op::kPrice, true);
    }
    // Starting from 1, 4, 5, 2, 3, a Hong Kong stock keeps 1, 4, 2, 3 and a US instrument keeps 1,
    // 2, 3. Other markets keep all five.
    QList<int> validities = kValidities;
    if (hongKong) {
        validities.removeAll(5);
    } else if (tradehelper::isUsStock(exchange, category) || tradehelper::isUsExchange(exchange)) {
        validities.removeAll(4);
        validities.removeAll(5);
    }
    fillValidities(validities);
    page->subscribeQuote(instrument);
    if (price != nullptr && price->valueType(QString()) == kTypeDouble) {
        applyExchangeRange(price, exchange);
    }
    // The refilled list's first type is current now: its rules hold for the type and the price cell.
    if (uicore::CComboBox* types = orderTypeList()) {
        // False for takeLast, so choosing an instrument does not overwrite a numeric price with
        // the last price.
        onOrderTypeChanged(types->currentText(), false);
    }
    if (CParameterCell* quantity = cell(op::kQuantity)) {
        const std::int64_t lot = lotOf(*instrument);
        const int maxCount = cfg::CConfigureMgr::getInstance()->getSystemItem()->getTradeStockMaxCount();
        quantity->setIntRange(QString(), 0, maxCount, 1);
        // The quantity starts at one lot and steps by one lot: with a lot of 500 it shows 500 and
        // moves by 500. With a lot of 0 it shows 0 and moves by 1.
        quantity->setIntValue(static_cast<int>(lot));
        quantity->setUnitStep(QString(), {true, static_cast<double>(lot > 0 ? lot : 1)});
    }
    // Needed because fillValidities blocked the signals; this brings the date row in line with the
    // new selection.
    onValidityChanged();
    // Skipped for a locked account, because setNewOrderMode would put the buy and sell buttons in
    // place of the unlock button.
    if (stockLoggedIn()) {
        setNewOrderMode(true);
    }
    // Cleared first because refreshPosition returns without writing when the account is locked or
    // has no portfolio, and the old instrument's numbers would otherwise remain.
    for (int id : {kSellable, kHeld, static_cast<int>(op::kBuyable), kAmount}) {
        setTip(id, QStringLiteral("--"));
    }
    refreshPosition(nullptr);
    setTip(kBuyingPower, shownBuyingPower());
    // Recomputes the amount from the new quantity. Passing kQuantity skips the buyable quantity,
    // which refreshPosition has just dealt with.
    onEdited(op::kQuantity);
    return false;
}

// Applies an order type's rules to the price cell. A market order turns it into a disabled text
// cell; any other type makes it numeric and editable. takeLast tells whether the last price may
// replace the current one.
void COderParamPanelStocksLogined::onOrderTypeChanged(const QString& text, bool takeLast)
{
    COrderParamPage* page = m_pPage;
    CParameterCell* price = cell(op::kPrice);
    if (price == nullptr) {
        return;
    }
    // Compared by text, so the caller must pass the item's wording in the current language.
    if (text == tradehelper::getHkOrderTypeText(kMarketOrder)) {
        // From here valueType reports kTypeText, which priceValue treats as no price.
        price->setTextRule(QString());
        price->setTextValue(tr("市价"));
        page->getParamRow(op::kSpread)->hide();
        // Reset along with hiding the row, so the next click on the spread button opens it instead
        // of closing a row already hidden.
        m_bSpreadOn = false;
        page->setParamEnabled(op::kPrice, false);
        return;
    }
    const auto instrument = getCurrentInstrument();
    if (instrument) {
        // Has to be read before setDoubleRange, which ends the text mode.
        const bool wasText = price->valueType(QString()) == kTypeText;
        const int exchange = instrument->base().exchange();
        if (wasText) {
            // Makes the cell numeric for exchanges that applyExchangeRange passes over.
            price->setDoubleRange(QString(), 0.001, kPriceMax, 0.001);
        }
        applyExchangeRange(price, exchange);
        // A new instrument keeps a loaded order's price; the type's change takes the last price.
        if (wasText || (takeLast && page->lastPrice() > 0)) {
            const int decimals = tradehelper::stockPriceDecimals(exchange);
            // Rounds to the exchange's decimals: with two, 12.3456 becomes 1234.56, then 1235,
            // then 12.35. A cell that leaves text mode with no last price to take is set to 0,
            // because the wording is not a price.
            price->setDoubleValue(takeLast && page->lastPrice() > 0 ? std::round(page->lastPrice() * std::pow(10.0, decimals)) /
                                                              std::pow(10.0, decimals)
                                                        : 0);
        }
    }
    page->setParamEnabled(op::kPrice, true);
}

void COderParamPanelStocksLogined::onValidityChanged()
{
    uicore::CComboBox* list = validityList();
    QWidget* row = m_pPage->getParamRow(op::kDate);
    if (list == nullptr || row == nullptr) {
        return;
    }
    // By the item's code: its text is the current language's.
    const bool dated = list->currentIndex() >= 0 && list->currentData().toInt() == kValidityDate;
    row->setVisible(dated);
    if (!dated) {
        return;
    }
    if (auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(m_pPage->getParamCell(op::kDate))) {
        const QDate today = uicore::calendarToday();
        // Allows tomorrow up to seven days ahead: on 3 March that is 4 to 10 March. Each call with
        // the dated validity selected puts the date back to tomorrow.
        date->setMinimumDate(today.addDays(1));
        date->setMaximumDate(today.addDays(7));
        date->setDate(today.addDays(1));
    }
}

// Shows the button for the direction, and the ratio row for a sale, since the ratios are shares of
// a holding. Any id other than kSellRadio counts as buy.
void COderParamPanelStocksLogined::onDirection(int id)
{
    COrderParamPage* page = m_pPage;
    const bool sell = id == op::kSellRadio;
    if (uicore::CPushButton* buy = page->getButton(op::kBuy)) {
        buy->setVisible(!sell);
    }
    if (uicore::CPushButton* sellButton = page->getButton(op::kSell)) {
        sellButton->setVisible(sell);
    }
    if (QWidget* row = page->getParamRow(kRatioAll)) {
        row->setVisible(sell);
    }
}

// Fills the quantity from the sellable holding. The fractions are rounded down to whole lots,
// while the full ratio keeps an odd remainder. With 1300 sellable and a lot of 200: all gives
// 1300, half 650 becomes 600, a third 433 becomes 400, a quarter 325 becomes 200.
void COderParamPanelStocksLogined::onRatio(int id)
{
    const auto instrument = getCurrentInstrument();
    CParameterCell* quantity = cell(op::kQuantity);
    if (!instrument || quantity == nullptr) {
        return;
    }
    const std::int64_t lot = lotOf(*instrument);
    // A ratio is of the live sellable quantity: a locked account has none that can be told.
    if (lot == 0 || !stockLoggedIn()) {
        return;
    }
    const std::int64_t sellable = m_nSellable;
    std::int64_t value = 0;
    switch (id) {
    case kRatioAll:
        value = sellable;
        break;
    case kRatioHalf:
        value = ((sellable / 2) / lot) * lot;
        break;
    case kRatioThird:
        value = ((sellable / 3) / lot) * lot;
        break;
    case kRatioQuarter:
        value = ((sellable / 4) / lot) * lot;
        break;
    default:
        return;
    }
    quantity->setIntValue(static_cast<int>(value));
    // Called directly so that the amount follows the quantity just set.
    onEdited(op::kQuantity);
}

// Adjusts the cell's unit step for the given direction and leaves the value itself unchanged.
void COderParamPanelStocksLogined::onStep(int id, bool up)
{
    const auto instrument = getCurrentInstrument();
    CParameterCell* target = cell(id);
    if (!instrument || target == nullptr) {
        return;
    }
    if (id == op::kPrice) {
        // A market order has no price to step, and outside Hong Kong the step set by
        // applyExchangeRange stays in force.
        if (target->valueType(QString()) != kTypeDouble || !tradehelper::isSehk(instrument->base().exchange())) {
            return;
        }
        target->setDoubleRange(QString(), 0.001, kPriceMax, 0.001);
        // Hong Kong price steps depend on the price band, so at a band's edge the step up and the
        // step down can differ. That is why the direction is passed along.
        const double step = tradehelper::getHkPriceStep(instrument, target->doubleValue(), !up);
        // Falls back to the smallest step when the helper gives none.
        target->setUnitStep(QString(), {true, step > 0 ? step : 0.001});
        return;
    }
    const std::int64_t lot = lotOf(*instrument);
    if (lot <= 0) {
        return;
    }
    const std::int64_t quantity = target->intValue();
    const std::int64_t rest = quantity % lot;
    std::int64_t step = lot;
    if (rest != 0) {
        // Brings an odd quantity to the nearest lot boundary in the direction of the step. With a
        // lot of 100 and 230 entered, up steps by 70 to 300 and down by 30 to 200. From an exact
        // multiple the step is a full lot.
        step = up ? lot - rest : rest;
    }
    target->setUnitStep(QString(), {true, static_cast<double>(step)});
}

// Reads the price whatever the cell's type. numeric must not be null; it becomes false for a
// market order or a missing cell, and the result is then 0, so test it before relying on the
// price.
double COderParamPanelStocksLogined::priceValue(bool* numeric) const
{
    const CParameterCell* price = cell(op::kPrice);
    const int type = price != nullptr ? price->valueType(QString()) : kTypeText;
    *numeric = type != kTypeText;
    if (type == kTypeDouble) {
        return price->doubleValue();
    }
    // Type 2 is read as a whole number; any remaining type yields 0.
    return type == 2 ? static_cast<double>(price->intValue()) : 0;
}

// Updates what depends on the price and quantity. The buyable quantity is renewed on a price edit
// alone, while the amount is renewed on every call.
void COderParamPanelStocksLogined::onEdited(int id)
{
    bool numeric = false;
    const double price = priceValue(&numeric);
    // A market order gives no number to divide the buying power by, so the buyable figure stays as
    // it is.
    if (id == op::kPrice && numeric) {
        const auto shared = center();
        const auto account = shared ? shared->getCurrentAccount() : nullptr;
        const auto info = account ? account->getAccountInfo() : nullptr;
        if (info) {
            const auto portfolio = account->getDataAs<ag::PortfolioRsp>(datacenter::recordTypeId<ag::PortfolioRsp>(),
                                                                         info->tradeaccountnumber());
            if (portfolio) {
                m_pPage->updateBuyableQuantity(portfolio, price);
            }
        }
    }
    const CParameterCell* quantity = cell(op::kQuantity);
    const double count = quantity != nullptr ? static_cast<double>(quantity->intValue()) : 0;
    // A price of 12.5 and a quantity of 400 give 5000. While a market order is selected the price
    // counts as 0, and so does the amount.
    setTip(kAmount, uicore::formatNumber(price * count, 2, uicore::FormatThousands));
}

void COderParamPanelStocksLogined::toggleSpread()
{
    m_bSpreadOn = !m_bSpreadOn;
    QWidget* row = m_pPage->getParamRow(op::kSpread);
    if (row == nullptr) {
        return;
    }
    row->setVisible(m_bSpreadOn);
    if (m_bSpreadOn) {
        if (CParameterCell* spread = cell(op::kSpread)) {
            // Each opening starts from the configured spread, so a value typed earlier is not
            // carried over.
            spread->setIntValue(cfg::CConfigureMgr::getInstance()->getSystemItem()->getTradeSpreadPrice());
        }
    }
}

// Writes the held, sellable and buyable figures for the current instrument. A null record means
// use the stored portfolio. It returns without writing when the account is locked, or when the
// instrument, account or portfolio is missing, so callers clear old figures first.
void COderParamPanelStocksLogined::refreshPosition(const std::shared_ptr<ag::PortfolioRsp>& record)
{
    if (!stockLoggedIn()) {
        return;  // a locked account's holdings are its ended session's
    }
    const auto instrument = getCurrentInstrument();
    const auto shared = center();
    const auto account = shared ? shared->getCurrentStockAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    if (!instrument || !info) {
        return;
    }
    std::shared_ptr<ag::PortfolioRsp> portfolio = record;
    if (!portfolio) {
        portfolio = account->getDataAs<ag::PortfolioRsp>(datacenter::recordTypeId<ag::PortfolioRsp>(),
                                                         info->tradeaccountnumber());
    }
    if (!portfolio) {
        return;
    }
    bool numeric = false;
    const double price = priceValue(&numeric);
    // Without a numeric price the buyable quantity cannot be worked out and keeps its text.
    if (numeric) {
        m_pPage->updateBuyableQuantity(portfolio, price);
    }
    QString held = QStringLiteral("--");
    QString sellable = QStringLiteral("--");
    bool matched = false;
    for (const auto& product : portfolio->product()) {
        // Holdings are matched by product code and the first match ends the search. Without one,
        // both texts stay as dashes.
        if (product.product_code() == instrument->base().instr_code()) {
            held = QString::number(product.qty());
            sellable = QString::number(product.avail_sell_qty());
            // Kept as a number beside the text because onRatio calculates with it.
            m_nSellable = static_cast<int>(product.avail_sell_qty());
            matched = true;
            break;
        }
    }
    for (int id : kRatios) {
        if (uicore::CRadioButton* button = radio(id)) {
            if (!matched && button->isChecked()) {
                // Qt does not let the checked button of an auto-exclusive group be unchecked, so
                // the exclusivity is lifted for a moment to leave no ratio selected.
                button->setAutoExclusive(false);
                button->setChecked(false);
                button->setAutoExclusive(true);
            }
            // Without a holding there is nothing to take a share of, so the ratios are disabled
            // until a portfolio contains the product.
            button->setEnabled(matched);
        }
    }
    if (!matched) {
        m_nSellable = 0;
        if (uicore::CPushButton* buy = m_pPage->getButton(op::kBuy)) {
            buy->setEnabled(true);
        }
    }
    setTip(kSellable, sellable);
    setTip(kHeld, held);
}

// Receives the relayed records of all followed accounts. A record of another type fails the cast
// and is dropped.
void COderParamPanelStocksLogined::slotBuySellVol(norva::pylon::data::IMessagePtr ayersTradeData)
{
    const auto portfolio = std::dynamic_pointer_cast<ag::PortfolioRsp>(ayersTradeData);
    const auto shared = center();
    const auto account = shared ? shared->getCurrentStockAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    // Another account's portfolio says nothing of this one.
    if (!portfolio || !info || portfolio->client_acc_code() != info->tradeaccountnumber()) {
        return;
    }
    refreshPosition(portfolio);
}

// Routes the messages of the child controls. True means consumed; a break hands the message to the
// base class at the end. Most branches require m_bBuilt because their handlers use the rows.
bool COderParamPanelStocksLogined::handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text,
                                             void* result)
{
    switch (msg) {
    case uicore::msg::MsgTabChanged:
        // The first activation of this panel's own tab control builds the rows. The message still
        // goes on to the base class.
        if (static_cast<int>(w) == tabControlId() && !m_bBuilt) {
            buildPage();
        }
        break;
    case uicore::msg::MsgCommand:
        if (w == kSpreadButton && m_bBuilt) {
            toggleSpread();
            return true;
        }
        if (w == op::kPreMarketHelp) {
            CTradeHelpWidget help(this);
            // The dialog is modal, so the handler returns when it is closed.
            help.exec();
            return true;
        }
        break;
    case uicore::msg::MsgComboTextChanged:
        if (w == op::kOrderType && m_bBuilt) {
            onOrderTypeChanged(text, true);
            // The type change may have set a new price, so the buyable quantity and the amount are
            // recomputed here.
            onEdited(op::kPrice);
            return true;
        }
        if (w == op::kValidity && m_bBuilt) {
            onValidityChanged();
            return true;
        }
        break;
    case uicore::msg::MsgRadioClicked:
        // A ratio acts on its click, not its toggle: 全部 comes checked, and a trader who clicks it
        // again after typing a quantity means the whole sellable quantity again.
        if (kRatios.contains(static_cast<int>(w))) {
            const auto instrument = getCurrentInstrument();
            // Without rows, an instrument or a lot size a ratio has no meaning, and the click is
            // reported as not handled.
            if (!m_bBuilt || !instrument || lotOf(*instrument) == 0) {
                return false;
            }
            // A click message with l equal to 0 is consumed but changes nothing.
            if (l != 0) {
                onRatio(static_cast<int>(w));
            }
            return true;
        }
        if ((w == op::kBuyRadio || w == op::kSellRadio) && m_bBuilt) {
            onDirection(static_cast<int>(w));
            return true;
        }
        break;
    case uicore::msg::MsgParameterEdited:
    case uicore::msg::MsgParameterTextChanged:
        // Both message kinds lead to the same recalculation, so the amount follows typing as well
        // as a finished edit.
        if ((w == op::kPrice || w == op::kQuantity) && m_bBuilt) {
            onEdited(static_cast<int>(w));
            return true;
        }
        break;
    case uicore::msg::MsgLineStep:
        if ((w == op::kPrice || w == op::kQuantity) && m_bBuilt) {
            onStep(static_cast<int>(w), l == kStepUp);
            return true;
        }
        break;
    case 5000003:
    case 5000004:
        // Before the rows exist the handler is not called, and the message passes on as unhandled.
        if (m_bBuilt && onInstrumentChosen(text)) {
            return true;
        }
        // Up the chain: the panel closes an open confirmation.
        return false;
    default:
        break;
    }
    return COrderParamPanel::handleMsg(msg, w, l, std::move(text), result);
}

// Renews the texts in place, so the values entered and the selections survive a language change.
// Before the build just the base class runs, since buildPage creates its texts in the language of
// that moment.
void COderParamPanelStocksLogined::retranslateUi()
{
    if (m_bBuilt) {
        // Keyed by a control of each row: the caption of the direction row is found through
        // kBuyRadio.
        const QMap<int, QString> captions{
            {op::kCode, tr("代码")},       {op::kOrderType, tr("类型")},  {op::kTrigger, tr("触发价")},
            {op::kPrice, tr("价格")},      {op::kSpread, tr("价差")},     {op::kQuantity, tr("数量")},
            {op::kValidity, tr("期限")},   {op::kDate, tr("时间")},       {kSellable, tr("可卖数量：")},
            {kHeld, tr("持仓数量：")},     {op::kBuyable, tr("可买数量：")}, {kAmount, tr("金额：")},
            {kBuyingPower, tr("购买力：")}, {op::kPreMarket, tr("盘前交易")}, {op::kBuyRadio, tr("方向")}};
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
        // The fraction ratios are not in this map and keep the text they were built with.
        const QMap<int, QString> radios{{kPreMarketYes, tr("允许")}, {kPreMarketNo, tr("不允许")},
                                        {op::kBuyRadio, tr("买入")}, {op::kSellRadio, tr("卖出")},
                                        {kRatioAll, tr("全部")}};
        for (auto it = radios.cbegin(); it != radios.cend(); ++it) {
            if (uicore::CRadioButton* button = radio(it.key())) {
                button->setText(it.value());
            }
        }
        // Text mode means a market order, whose wording needs translating. A numeric price is left
        // alone.
        if (CParameterCell* price = cell(op::kPrice); price != nullptr && price->valueType(QString()) == kTypeText) {
            price->setTextValue(tr("市价"));
        }
        if (uicore::CComboBox* types = orderTypeList()) {
            // Renaming the current item can emit a text change, which would reach
            // onOrderTypeChanged and replace a typed price with the last price.
            const QSignalBlocker blocker(types);
            for (int i = 0; i < types->count(); ++i) {
                types->setItemText(i, tradehelper::getHkOrderTypeText(types->itemData(i).toInt()));
            }
        }
        if (uicore::CComboBox* validity = validityList()) {
            const QSignalBlocker blocker(validity);
            for (int i = 0; i < validity->count(); ++i) {
                // Rebuilt from the stored code, so the selected validity stays the same and just
                // its wording changes.
                validity->setItemText(i, tradehelper::getStockTimeInForceText(validity->itemData(i).toInt()));
            }
        }
        applyRadioImages();
    }
    COrderParamPanel::retranslateUi();
}

}  // namespace norva::pylon::ui
