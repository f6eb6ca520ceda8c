/*
 * Shows the sell and buy price of one instrument on two clickable halves, with a quantity cell
 * across their seam, and can be dragged within its parent. setInstrument subscribes in the user
 * data store and at the quote proxy; records come back through the relay and sigUpdateData to
 * slotSubScribeData, which hands them by type to the methods that set prices and labels.
 * m_pInstrument, m_nUsSession and the last known prices decide which records count, so a
 * subscription must be dropped under the instrument and session it was made with. Commands, drag
 * moves and steps arrive in handleMsg, presses and releases in eventFilter.
 */
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

#include <cmath>
#include <limits>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "base_msg_def.pb.h"
#include "bussiness/services/i_trade_status_client.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::uicore {

namespace {

namespace pbq = norva::quote;

constexpr int kWidth = 246;
constexpr int kHeight = 66;
constexpr int kHalfWidth = 123;
constexpr int kLabelY = 35;
constexpr int kQuantityHeight = 26;
constexpr int kQuantityLeast = 116;
constexpr int kQuantitySlack = 10;  // the cursor and a rounding of the font's advance
constexpr int kCategoryStocks = 1;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryForex = 3;
constexpr int kCategoryOption = 4;
constexpr std::uint32_t kStepUp = 1000;
constexpr std::uint32_t kStepDown = 1001;
constexpr int kUsStatusExchange = 35;  // NYSE: "DIA" tells the session of the US market
const char kPlaceholder[] = "-- -- --";
const char kSubscriberName[] = "CCustomSellOrBuyWidget";

// One set of overrides shared by all pads. The lookups below ask it anew on each call and fall
// back to the business centre when the matching function is empty. A replacement therefore also
// reaches existing pads, except for what they already hold: their user data and trade status
// client.
SellOrBuyServices& configuredServices()
{
    static SellOrBuyServices services;
    return services;
}

std::shared_ptr<datacenter::IDataCenter> dataCenter()
{
    const SellOrBuyServices& services = configuredServices();
    return services.dataCenter ? services.dataCenter() : bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

std::shared_ptr<proxy::CProxyQuoteClient> quoteProxy()
{
    const SellOrBuyServices& services = configuredServices();
    return services.quoteProxy ? services.quoteProxy()
                               : bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
}

std::shared_ptr<oms::ITradeStatusClient> newTradeStatusClient()
{
    const SellOrBuyServices& services = configuredServices();
    return services.newTradeStatusClient ? services.newTradeStatusClient()
                                         : bussiness::CBussinessCenter::getInstance()->createTradeStatusClient();
}

std::shared_ptr<datacenter::CUserData> loggedInUser()
{
    const auto center = dataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

// The user's rise/fall setting; the getter's -1 without an open settings file must not swap.
int configuredColorMode()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

QString priceText(double value, int decimals)
{
    return formatNumber(value, decimals);
}

// The price of a spread is a difference and may be zero or negative, so the pad exempts spreads
// from its validity checks on prices.
bool isSpread(const norva::common::InstrumentInfo& instrument)
{
    return instrument.has_future() && instrument.future().is_spread();
}

// Makes a record with just the exchange and the code filled in, from which subscribeQuote computes
// a store key.
template <class Record>
std::shared_ptr<Record> keyRecord(const norva::common::InstrumentInfo& instrument)
{
    auto record = std::make_shared<Record>();
    record->mutable_common_info()->set_exchange(instrument.base().exchange());
    record->mutable_common_info()->set_instr_code(instrument.base().instr_code());
    return record;
}

}  // namespace

void setSellOrBuyServices(SellOrBuyServices services)
{
    configuredServices() = std::move(services);
}

std::shared_ptr<datacenter::IDataCenter> sellOrBuyDataCenter()
{
    return dataCenter();
}

std::shared_ptr<proxy::CProxyQuoteClient> sellOrBuyQuoteProxy()
{
    return quoteProxy();
}

std::shared_ptr<oms::ITradeStatusClient> newSellOrBuyTradeStatusClient()
{
    return newTradeStatusClient();
}

// With mode 0 a value of 1.5 against a reference of 0 gives clr_rise; with any other mode the same
// pair gives clr_fall. Equal values, and a NaN on either side, fail both comparisons and end as
// clr_noChange.
const char* riseFallColorKey(int mode, double value, double reference)
{
    const bool swapped = mode != 0;
    if (value > reference) {
        return swapped ? "clr_fall" : "clr_rise";
    }
    if (value < reference) {
        return swapped ? "clr_rise" : "clr_fall";
    }
    return "clr_noChange";
}

// Puts the last three characters in a 20 px font: "1.16014" becomes "1.16" followed by the styled
// "014". A text of three characters or fewer is styled whole. Nothing is escaped, so the result
// must be shown as rich text and the input must hold no markup.
QString styledPriceText(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    const int head = std::max(0, static_cast<int>(text.size()) - 3);
    return text.left(head) + QStringLiteral("<font style='font-size:20px;'>") + text.mid(head) +
           QStringLiteral("</font>");
}

CCustomSellOrBuyWidget::CCustomSellOrBuyWidget(QWidget* parent)
    : CBaseWidget(QString(), false, parent), m_pOwner(parent), m_pRelay(datacenter::CGuiRecordRelay::create())
{
    m_pUserData = loggedInUser();
    initUi();
    connect(this, &CCustomSellOrBuyWidget::sigUpdateData, this, &CCustomSellOrBuyWidget::slotSubScribeData);
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const std::shared_ptr<google::protobuf::Message>& record) { emit sigUpdateData(record); });
    if (const auto proxy = quoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber(kSubscriberName, false);
    }
    m_pTradeStatusClient = newTradeStatusClient();
    if (m_pTradeStatusClient) {
        // The tracker may report on another thread: queued to this pad, gone with it.
        connect(m_pTradeStatusClient.get(), &oms::ITradeStatusClient::sigUpdateTradeStatus, this,
                [this](norva::common::ProductTradeStatus status) {
                    slotUsStockSessionType(static_cast<pbq::SessionType>(tradehelper::usPriceSession(status)));
                });
        // Asked only after the connection is made, so that the answer finds its receiver.
        m_pTradeStatusClient->QueryTradeStatus("DIA", kUsStatusExchange);
    }
}

CCustomSellOrBuyWidget::~CCustomSellOrBuyWidget()
{
    // The server would go on pushing for a pad that is gone, and the proxy's count never fall.
    if (m_pInstrument) {
        const std::vector<InstrumentPtr> last{m_pInstrument};
        // A US instrument was requested twice, under the US session and under 0, so both requests
        // are withdrawn. askProxy is called directly, since the store handles go with m_mapDataSub
        // below and the withdrawal must not depend on finding a user.
        if (tradehelper::isUsExchange(m_pInstrument->base().exchange())) {
            askProxy(last, false, m_nUsSession);
        }
        askProxy(last, false, 0);
    }
    m_pTradeStatusClient.reset();
    m_mapDataSub.clear();
    m_pUserData.reset();
    m_pInstrument.reset();
}

// Only the halves go into the layout. The cell and the price labels are free children placed by
// coordinates, which is why fitQuantityCell and placePriceLabels have to run again after a change
// of font or text.
void CCustomSellOrBuyWidget::initUi()
{
    m_nColorMode = configuredColorMode();
    setFixedSize(kWidth, kHeight);
    m_pSellBtn = new CPushButton(QStringLiteral("custom_upsell"), 4, kSellId, this);
    m_pBuyBtn = new CPushButton(QStringLiteral("custom_upbuy"), 4, kBuyId, this);
    for (CPushButton* half : {m_pSellBtn, m_pBuyBtn}) {
        half->resize(kHalfWidth, kHeight);
        half->setMinimumSize(kHalfWidth, kHeight);
        half->installEventFilter(this);
    }
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pQuantity = new CParameterCell(kQuantityId, QString(), QString(), this);
    m_pQuantity->setDoubleRange(QString(), 0.1, 99999, 0.1);
    m_pQuantity->setUnitStep(QString(), {true, 0.1});
    m_pQuantity->setDoubleValue(0);
    // An emptied quantity stays empty, and what the trader typed stays as typed ("0.5" never read
    // as 5, "0" never raised to 1): the halves refuse it, as every ticket does.
    m_pQuantity->setRequired(true);
    m_pQuantity->setKeepOutOfRange(true);
    struct Step
    {
        CPushButton* button;
        int side;
        const char* icon;
    };
    for (const Step& step : {Step{m_pQuantity->leftStepButton(), 2, "norva_dec_spin"},
                             Step{m_pQuantity->rightStepButton(), 1, "norva_inc_spin"}}) {
        step.button->setBorderColorKey("norva_order_param_cell_border_color");
        step.button->setBorderLine(step.side, true);
        step.button->setIcon(QString::fromLatin1(step.icon), 0, 2, 4);
    }

    m_pSellPrice = new CLabel(this);
    m_pBuyPrice = new CLabel(this);
    for (CLabel* label : {m_pSellPrice, m_pBuyPrice}) {
        label->setFontKey("fnt_16");
        label->setTextFormat(Qt::RichText);
        label->setText(styledPriceText(QStringLiteral("1.16014")));
        // The labels lie over the halves; without this a press on a price would not reach the
        // button below it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setWindowFlags(label->windowFlags() | Qt::FramelessWindowHint);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    layout->addWidget(m_pSellBtn, 3);
    layout->addWidget(m_pBuyBtn, 3);
    fitQuantityCell();
    m_pQuantity->editor()->installEventFilter(this);
    m_pQuantity->show();
    m_pSellPrice->move(30, kLabelY);
    m_pBuyPrice->move(160, kLabelY);
    m_pSellPrice->show();
    m_pBuyPrice->show();
    setLayout(layout);
    // The cell and the labels lie over the halves, which the layout placed after them.
    m_pQuantity->raise();
    m_pSellPrice->raise();
    m_pBuyPrice->raise();
}

void CCustomSellOrBuyWidget::fitQuantityCell()
{
    // Between its step buttons the cell reads a seven-digit quantity whole (a lot of 10000 and
    // more), centred on the seam of the halves.
    const CLineEdit* editor = m_pQuantity->editor();
    // The editor's text margins: a step button a side, a square of the cell's height, and its
    // own left margin; its frame, and the 2 px it draws inside them on either side.
    const int frame = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, editor) : 0;
    // Without a frame and with a left margin of 3 this is 52 + 1 + 3 + 0 + 4 + 10 = 70 px.
    const int margins = 2 * kQuantityHeight + 1 + CUIResMgr::getInstance()->size(QStringLiteral("siz_lineedit_left_margin")) +
                        2 * frame + 4 + kQuantitySlack;
    const int text = editor->fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
    // With margins of 70, a text of 56 px gives a cell 126 wide at x = 60; a text of 35 gives 105,
    // raised to 116, at x = 65. The cell never grows wider than the pad.
    const int width = std::min(kWidth, std::max(kQuantityLeast, margins + text));
    m_pQuantity->setFixedSize(width, kQuantityHeight);
    m_pQuantity->move((kWidth - width) / 2, 0);
}

double CCustomSellOrBuyWidget::quantity() const
{
    return m_pQuantity != nullptr ? m_pQuantity->doubleValue() : 0;
}

// NaN stands for no price: no instrument, nothing shown since the last setInstrument, or an
// invalid number. NaN equals nothing, itself included, so a caller must test with std::isnan
// instead of comparing.
double CCustomSellOrBuyWidget::shownPrice(bool sell) const
{
    const double price = sell ? m_dSellPrice : m_dBuyPrice;
    return m_pInstrument && m_bPricesShown && tradehelper::isValidPrice(price) ? price
                                                                            : std::numeric_limits<double>::quiet_NaN();
}

void CCustomSellOrBuyWidget::setRiseFallMode(int mode)
{
    // Recolours what is on show at once instead of waiting for the next snapshot. Only a changed
    // mode swaps, as a repeated call with the same mode would turn the colours back.
    if (mode != m_nColorMode) {
        const QString current = m_pBuyPrice->colorKeys().value(0);
        const char* swapped = current == QLatin1String("clr_rise")   ? "clr_fall"
                              : current == QLatin1String("clr_fall") ? "clr_rise"
                                                                     : "clr_noChange";
        m_pBuyPrice->setColorKey(swapped);
        m_pSellPrice->setColorKey(swapped);
    }
    m_nColorMode = mode;
}

// Instrument and subscriptions

void CCustomSellOrBuyWidget::setInstrument(const InstrumentPtr& instrument)
{
    if (!instrument) {
        return;
    }
    // The old subscriptions go first, while m_pInstrument still names the old instrument, because
    // subscribeQuote builds the order book key from that member and not from the list. For the
    // same reason the member changes before the new subscriptions are made.
    if (m_pInstrument) {
        const std::vector<InstrumentPtr> old{m_pInstrument};
        if (tradehelper::isUsExchange(m_pInstrument->base().exchange())) {
            subscribeQuote(old, false, m_nUsSession);
        }
        subscribeQuote(old, false, 0);
    }
    m_pInstrument = instrument;
    // Left over, these would pass for prices of the new instrument, and showSnapshot and
    // showOrderBook would turn down records that should fill the empty pad.
    m_dLastPrice = 0;
    m_dIntradayPrice = 0;
    // showPrices sets m_bPricesShown, so the flag can be cleared only after this call.
    showPrices(QString::fromLatin1(kPlaceholder), QString::fromLatin1(kPlaceholder), false);
    // The side prices of the instrument before stay until the new one's come, unshown.
    m_bPricesShown = false;
    m_pBuyPrice->setColorKey("clr_noChange");
    m_pSellPrice->setColorKey("clr_noChange");
    placePriceLabels();
    const std::vector<InstrumentPtr> now{instrument};
    // Each instrument is subscribed under session 0, and a US one also under the current US
    // session, so that its intraday data can fill the pad at other hours.
    subscribeQuote(now, true, 0);
    if (tradehelper::isUsExchange(instrument->base().exchange())) {
        subscribeQuote(now, true, m_nUsSession);
    }

    const int category = instrument->proc().category_type();
    // The cell starts at one step: a stock with a lot of 100 shows 100 and goes on to 200,
    // although 1 stays the least allowed. Futures and options count in whole units, forex in
    // tenths. Any other category leaves the cell as it was.
    if (category == kCategoryStocks) {
        const int lot = static_cast<int>(instrument->stock().lotsize());
        m_pQuantity->setIntRange(QString(), 1, 1000000, 1);
        m_pQuantity->setIntValue(lot);
        m_pQuantity->setUnitStep(QString(), {true, static_cast<double>(lot)});
    } else if (category == kCategoryFuture || category == kCategoryOption) {
        m_pQuantity->setIntRange(QString(), 1, 1000000, 1);
        m_pQuantity->setIntValue(1);
        m_pQuantity->setUnitStep(QString(), {true, 1});
    } else if (category == kCategoryForex) {
        m_pQuantity->setDoubleRange(QString(), 0.1, 1000000, 0.1);
        m_pQuantity->setDoubleValue(0.1);
        m_pQuantity->setUnitStep(QString(), {true, 0.1});
    }
}

// The handle in m_mapDataSub stands for the subscription: erasing it is all subscribeQuote does in
// the store to end one. Without replace an existing handle stays; with it the new subscription is
// made first and then takes the old one's place. m_pUserData must not be null, which
// subscribeQuote sees to.
void CCustomSellOrBuyWidget::subscribeStore(int type, const std::string& key, bool replace)
{
    auto& handles = m_mapDataSub[type];
    if (!replace && handles.count(key) != 0) {
        return;
    }
    // Records the store replays now arrive on the next turn of the event loop, like pushes.
    handles[key] = m_pUserData->subscribe(type, key, datacenter::CGuiRecordRelay::callbackFor(m_pRelay));
}

// Needs m_pInstrument to be set and to be the instrument in the list, since the order book key
// comes from the member. It changes the store handles here and the proxy's subscriptions through
// askProxy; without user data neither happens.
void CCustomSellOrBuyWidget::subscribeQuote(const std::vector<InstrumentPtr>& instruments, bool subscribe,
                                            int session)
{
    const auto user = loggedInUser();
    if (!user) {
        return;
    }
    if (!m_pUserData) {
        m_pUserData = user;
    }
    for (const InstrumentPtr& instrument : instruments) {
        const auto basic = keyRecord<pbq::QuoteBasicInfo>(*instrument);
        auto snapshot = keyRecord<pbq::QuoteSnapshot>(*instrument);
        // Only the snapshot key is built with a session. The basic and book keys are the same for
        // every session, so the second call for a US instrument keeps the basic handle and renews
        // the book's. When unsubscribing, the second call finds both already gone, and erasing an
        // absent key does nothing.
        snapshot->set_session_type(static_cast<pbq::SessionType>(session));
        const auto book = keyRecord<pbq::QuoteOrderBookData>(*m_pInstrument);
        const std::pair<int, std::string> keys[] = {
            {datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::GetSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
        if (subscribe) {
            subscribeStore(keys[0].first, keys[0].second, false);
            subscribeStore(keys[1].first, keys[1].second, false);
            subscribeStore(keys[2].first, keys[2].second, true);
        } else {
            for (const auto& [type, key] : keys) {
                m_mapDataSub[type].erase(key);
            }
        }
    }
    askProxy(instruments, subscribe, session);
}

// Asks for basic information and snapshots only; for order books the pad relies on its store
// subscription alone. A withdrawal differs from a request just in the subscribe flag, so it has to
// repeat the same instruments and session.
void CCustomSellOrBuyWidget::askProxy(const std::vector<InstrumentPtr>& instruments, bool subscribe, int session)
{
    const auto proxy = quoteProxy();
    if (!proxy) {
        return;
    }
    proxy::CProxyQuoteClient::InstrumentList list{{pbq::SUB_BASIC, instruments}, {pbq::SUB_SNAPSHOT, instruments}};
    // The reply only logs, and only while the pad lives.
    QPointer<CCustomSellOrBuyWidget> self(this);
    auto reply = [self](proxy::CProxyQuoteClient::MessagePtr result, const proxy::CProxyQuoteClient::InstrumentList&,
                        const bool&) {
        const auto error = std::dynamic_pointer_cast<norva::base::ErrorMsg>(result);
        if (error && !self.isNull()) {
            NLOG_DEBUG << "order side pad: subscription failed: " << error->ShortDebugString();
        }
    };
    proxy->Subscribe(m_nSubscriberId, std::move(list), pbq::SUB_WITH_MSG_DATA, reply, subscribe,
                     static_cast<pbq::SessionType>(session));
}

// The old session must be dropped before m_nUsSession is overwritten, since that member is the
// only record of what was requested. Dropping it also erases the basic and book handles shared
// with session 0, and the new subscription puts them back. Without a US instrument the session is
// just remembered for the next setInstrument.
void CCustomSellOrBuyWidget::slotUsStockSessionType(norva::quote::SessionType sessType)
{
    if (sessType == m_nUsSession) {
        return;
    }
    const bool us = m_pInstrument && tradehelper::isUsExchange(m_pInstrument->base().exchange());
    if (us) {
        subscribeQuote({m_pInstrument}, false, m_nUsSession);
    }
    m_nUsSession = sessType;
    if (us) {
        subscribeQuote({m_pInstrument}, true, sessType);
    }
}

// Prices

bool CCustomSellOrBuyWidget::isCurrentInstrument(const norva::quote::QuoteCommonInfo& info) const
{
    return info.exchange() == m_pInstrument->base().exchange() && info.instr_code() == m_pInstrument->base().instr_code();
}

// Finds the record's type by trying the casts in turn; a type that fits none only recentres the
// labels. The show methods read m_pInstrument unchecked and rely on the guard here.
void CCustomSellOrBuyWidget::slotSubScribeData(norva::pylon::data::IMessagePtr message)
{
    if (!m_pInstrument || !message) {
        return;
    }
    if (auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(message)) {
        showBasicInfo(basic);
    } else if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message)) {
        showSnapshot(snapshot);
    } else if (auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(message)) {
        showOrderBook(book);
    } else {
        placePriceLabels();
    }
}

void CCustomSellOrBuyWidget::showBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic)
{
    // A record of the instrument before the last change may still be on its way.
    if (!isCurrentInstrument(basic->common_info())) {
        return;
    }
    // Basic information outlives the subscriptions: its previous close keeps the book from
    // standing in for a price, and the halves wait for the first snapshot, which stands on that
    // close itself when nothing has traded today.
    m_dReferencePrice = tradehelper::toLocalQuoteSnapshot(basic, m_pInstrument->proc().category_type())->last();
    placePriceLabels();
}

void CCustomSellOrBuyWidget::showSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot)
{
    if (!isCurrentInstrument(snapshot->common_info()) || !tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return;
    }
    const int category = m_pInstrument->proc().category_type();
    const bool spread = isSpread(*m_pInstrument);
    const bool us = tradehelper::isUsExchange(m_pInstrument->base().exchange());
    const int session = snapshot->session_type();
    double price = 0;
    // A snapshot counts as live for a non-US instrument in any session, and for a US one in the
    // current session. Say a US pad outside the intraday session has no live price: an intraday
    // last of 150 is shown. Once the current session brings 151, later intraday snapshots are
    // turned down. Snapshots of the remaining sessions only recentre the labels.
    if (!us || session == m_nUsSession) {
        price = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
        // Stored before the check, so an invalid price also displaces the former valid one. The
        // labels stay as they are, but an intraday snapshot may then fill a US pad again.
        m_dLastPrice = price;
        if (!spread && !tradehelper::isValidPrice(price)) {
            return;
        }
    } else if (session != pbq::INTRADAY) {
        placePriceLabels();
        return;
    } else {
        // An intraday snapshot outside the intraday session only fills a pad without a live price.
        if (!spread && tradehelper::isValidPrice(m_dLastPrice)) {
            return;
        }
        price = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
        if (!spread && !tradehelper::isValidPrice(price)) {
            return;
        }
        m_dIntradayPrice = price;
    }
    const auto forex = tradehelper::toLocalForexSnapshot(snapshot);
    // The former prices are moved aside before they are overwritten, because forex is coloured by
    // its last move: with mode 0 a buy price of 1.1602 after 1.1600 gives clr_rise. The other
    // categories are coloured by the rise_fall of the snapshot.
    m_dPreBuyPrice = m_dBuyPrice;
    if (category == kCategoryForex) {
        // The user buys at the ask and sells at the bid; the other categories show one last price
        // on both halves.
        m_dBuyPrice = forex->forexs().ask();
        m_dPreSellPrice = m_dSellPrice;
        m_dSellPrice = forex->forexs().bid();
    } else {
        m_dBuyPrice = price;
        m_dPreSellPrice = m_dSellPrice;
        m_dSellPrice = price;
    }
    const int decimals = static_cast<int>(m_pInstrument->precision());
    // Before the day's first trade (a last of 0) the server's change is one from no price.
    const bool traded = spread || tradehelper::hasTradedLast(*snapshot);
    if (category == kCategoryStocks) {
        const char* colour =
            riseFallColorKey(m_nColorMode, traded ? tradehelper::toLocalStockSnapshot(snapshot)->rise_fall() : 0, 0);
        m_pBuyPrice->setColorKey(colour);
        m_pSellPrice->setColorKey(colour);
        showPrices(priceText(m_dSellPrice, tradehelper::tradedPriceDecimals(*m_pInstrument, m_dSellPrice)),
                   priceText(m_dBuyPrice, tradehelper::tradedPriceDecimals(*m_pInstrument, m_dBuyPrice)), true);
    } else if (category == kCategoryFuture || category == kCategoryOption) {
        const char* colour = riseFallColorKey(
            m_nColorMode, traded ? tradehelper::toLocalFutureSnapshot(snapshot, category)->rise_fall() : 0, 0);
        m_pBuyPrice->setColorKey(colour);
        m_pSellPrice->setColorKey(colour);
        showPrices(priceText(m_dSellPrice, decimals), priceText(m_dBuyPrice, decimals), true);
    } else if (category == kCategoryForex) {
        m_pBuyPrice->setColorKey(riseFallColorKey(m_nColorMode, m_dBuyPrice, m_dPreBuyPrice));
        m_pSellPrice->setColorKey(riseFallColorKey(m_nColorMode, m_dSellPrice, m_dPreSellPrice));
        showPrices(priceText(m_dSellPrice, decimals), priceText(m_dBuyPrice, decimals), true);
    }
    placePriceLabels();
}

void CCustomSellOrBuyWidget::showOrderBook(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book)
{
    if (!isCurrentInstrument(book->common_info()) || !tradehelper::isSubQuoteTypeMatched(book, false)) {
        return;
    }
    // The book fills the pad only while neither a trade price nor a previous close is known; the
    // intraday last a US pad stands on outside the regular session is a trade price.
    if (!isSpread(*m_pInstrument) && !tradehelper::isValidPrice(m_dLastPrice) &&
        !tradehelper::isValidPrice(m_dIntradayPrice) && !tradehelper::isValidPrice(m_dReferencePrice)) {
        const double best = tradehelper::toLocalQuoteSnapshotFromOrderBook(book)->last();
        // m_dLastPrice is left alone, so each later book may replace this price until a snapshot
        // or a previous close brings a valid one.
        m_dPreBuyPrice = m_dBuyPrice;
        m_dBuyPrice = best;
        m_dPreSellPrice = m_dSellPrice;
        m_dSellPrice = best;
        const int category = m_pInstrument->proc().category_type();
        // Futures and options take the precision sent with the book, stocks one that depends on
        // the price, and the rest, forex among them, a fixed 3.
        const bool bookDecimals = category == kCategoryFuture || category == kCategoryOption;
        const int decimals = bookDecimals                  ? static_cast<int>(book->common_info().precision())
                             : category == kCategoryStocks ? tradehelper::tradedPriceDecimals(*m_pInstrument, best)
                                                           : 3;
        showPrices(priceText(m_dSellPrice, decimals), priceText(m_dBuyPrice, decimals), false);
    }
    placePriceLabels();
}

// Only texts the pad formatted from numbers are read as rich text.
void CCustomSellOrBuyWidget::showPrices(const QString& sell, const QString& buy, bool styled)
{
    m_bPricesShown = true;
    for (auto [label, text] : {std::pair<CLabel*, const QString&>{m_pSellPrice, sell}, {m_pBuyPrice, buy}}) {
        label->setTextFormat(styled ? Qt::RichText : Qt::PlainText);
        label->setText(styled ? styledPriceText(text) : text);
    }
}

// adjustSize comes first, as the centring needs the width of the current text. With halves of 123
// px and labels of 60, the sell label goes to x = (123 - 60) / 2 = 31 and the buy label to 123 +
// 31 = 154.
void CCustomSellOrBuyWidget::placePriceLabels()
{
    m_pSellPrice->adjustSize();
    m_pBuyPrice->adjustSize();
    m_pSellPrice->move((m_pSellBtn->width() - m_pSellPrice->width()) / 2, kLabelY);
    m_pBuyPrice->move(m_pSellBtn->width() + (m_pBuyBtn->width() - m_pBuyPrice->width()) / 2, kLabelY);
}

// Dragging and stepping

bool CCustomSellOrBuyWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                       void* data)
{
    const bool half = w == static_cast<std::uint32_t>(kSellId) || w == static_cast<std::uint32_t>(kBuyId);
    if (code == msg::MsgCommand && half) {
        // When refuseEntries turns the quantity down, the command of a half ends here and the base
        // class never sees it.
        if (refuseEntries({{m_pQuantity, tr("数量")}}, this)) {
            return true;
        }
    }
    // For a drag move l carries the x and text the y. The move is acted on and still passed to the
    // base class, whereas a step message ends here, whichever cell sent it.
    if (code == msg::MsgButtonDragMove && half) {
        dragTo(l, text);
    } else if (code == msg::MsgLineStep) {
        if (w == static_cast<std::uint32_t>(kQuantityId)) {
            stepByLots(l);
        }
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
}

void CCustomSellOrBuyWidget::dragTo(std::uint32_t x, const QString& y)
{
    // The first move does not count as a drag yet, so a click with one slight twitch stays a
    // click. From the second move on m_bDragged is set, and eventFilter swallows the release.
    if (m_nDragCount != 0) {
        m_bDragged = true;
    }
    m_bMovedByUser = true;
    ++m_nDragCount;
    // The button sends its x as the bits of an int: left of the half it is negative.
    const QPoint point(static_cast<int>(static_cast<std::int32_t>(x)), y.toInt());
    // Keeps the grabbed point under the cursor. With the pad at (100, 50), a press at (20, 30) and
    // a move to (25, 30), this is (125, 80) - (20, 30) = (105, 50). Both points are relative to
    // the same half, so the half's own offset in the pad cancels out.
    move(mapToParent(point) - m_pressPoint);
    const QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return;
    }
    // Keeps the pad inside its parent. In a parent 800 wide the greatest x is 800 - 246 = 554: at
    // 555 the last column would be 555 + 245 = 800, one past the edge.
    if (this->x() <= 0) {
        move(0, this->y());
    }
    if (this->x() + width() - 1 >= parent->width()) {
        move(parent->width() - width(), this->y());
    }
    if (this->y() <= 0) {
        move(this->x(), 0);
    }
    if (this->y() + height() - 1 >= parent->height()) {
        move(this->x(), parent->height() - height());
    }
}

// Sets the size of the step, not the quantity, so that a step lands on a whole lot. With a lot of
// 100 and 230 in the cell, up takes 100 - 30 = 70 to reach 300 and down takes 30 to reach 200;
// from 300 a step is a full 100.
void CCustomSellOrBuyWidget::stepByLots(std::uint32_t direction)
{
    if (!m_pInstrument) {
        return;
    }
    const int lot = m_pInstrument->has_stock() ? static_cast<int>(m_pInstrument->stock().lotsize()) : 0;
    // Keeps the modulo below from dividing by zero. An instrument without stock data counts as a
    // lot of 0 and keeps the step from setInstrument.
    if (lot <= 0) {
        return;
    }
    const int remainder = m_pQuantity->intValue() % lot;
    int step = lot;
    if (remainder != 0) {
        if (direction == kStepUp) {
            step = lot - remainder;
        } else if (direction == kStepDown) {
            step = remainder;
        } else {
            return;
        }
    }
    m_pQuantity->setUnitStep(QString(), {true, static_cast<double>(step)});
}

bool CCustomSellOrBuyWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The skin gives the quantity its font after the pad is built, and may change it.
    if (m_pQuantity != nullptr && watched == m_pQuantity->editor() &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::Polish)) {
        fitQuantityCell();
        return CBaseWidget::eventFilter(watched, event);
    }
    auto* half = qobject_cast<CPushButton*>(watched);
    if (half == nullptr || (half != m_pSellBtn && half != m_pBuyBtn)) {
        return CBaseWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The pad only notes the press as the start of a possible drag; the false returned below
        // lets the half handle it as well.
        mousePressEvent(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_nDragCount = 0;
        if (m_bDragged) {
            // After a real drag the release is no click.
            emit half->toggled(false);
            return true;
        }
    }
    return false;
}

void CCustomSellOrBuyWidget::mousePressEvent(QMouseEvent* event)
{
    // eventFilter passes in the half's own event, so the position is relative to that half, as
    // dragTo needs it. Clearing m_bDragged here keeps the release of a plain click from being
    // swallowed after an earlier drag.
    if (event->button() == Qt::LeftButton && m_pOwner != nullptr &&
        QRect(0, 0, m_pOwner->width(), m_pOwner->height()).contains(event->pos())) {
        m_bDragged = false;
        m_pressPoint = event->pos();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace norva::pylon::uicore
