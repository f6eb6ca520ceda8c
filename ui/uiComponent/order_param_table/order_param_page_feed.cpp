// The ticket page's quote feed: store subscriptions of its instrument, the proxy's subscription
// of the same instrument, and the handling of basic information, snapshots and order books.
#include <QPointer>

#include <cmath>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr int kTypeText = 10;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryForex = 3;
constexpr int kCategoryOption = 4;
constexpr int kUsStatusExchange = 35;  // NYSE: "DIA" tells the session of the US market
constexpr double kSlowMs = 300;
constexpr int kSlowEvent = -50;
const char kSubscriberName[] = "CCustomSellOrBuyWidget";

// Null both without a data centre and without user data, so callers treat a null result as nobody
// logged in and neither subscribe nor claim a market right.
std::shared_ptr<datacenter::CUserData> loggedInUser()
{
    const auto center = uicore::sellOrBuyDataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

// Gives 0, the mode in which showChange swaps no colours, when the settings item is missing or not
// open, or when it holds -1; other values pass through as they are.
int configuredColorMode()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

// The line reads a price as every other screen reads it.
int lineDecimals(const norva::common::InstrumentInfo& instrument, double price)
{
    return tradehelper::tradedPriceDecimals(instrument, price);
}

bool isSpread(const norva::common::InstrumentInfo& instrument)
{
    // The presence test comes first: on an instrument without a future part, protobuf would hand
    // back a default message instead of failing.
    return instrument.has_future() && instrument.future().is_spread();
}

// For these two categories the page formats prices with the precision sent in the record;
// lineDecimals is not asked.
bool isFutureOrOption(int category)
{
    return category == kCategoryFuture || category == kCategoryOption;
}

// Builds a record that carries just the exchange and the code. It serves only as input for the
// store key functions, so a caller has to set session and level on it before asking for a key that
// depends on them.
template <class Record>
std::shared_ptr<Record> keyRecord(const norva::common::InstrumentInfo& instrument)
{
    auto record = std::make_shared<Record>();
    record->mutable_common_info()->set_exchange(instrument.base().exchange());
    record->mutable_common_info()->set_instr_code(instrument.base().instr_code());
    return record;
}

// Both parts must match, since the same code can exist on more than one exchange.
// slotSubScribeData uses this to drop a record that arrives after the page has moved to another
// instrument.
bool sameInstrument(const pbq::QuoteCommonInfo& info, const norva::common::InstrumentInfo& instrument)
{
    return info.exchange() == instrument.base().exchange() && info.instr_code() == instrument.base().instr_code();
}

}  // namespace

// Wires the page to its sources and must run once m_pRelay exists, because the relay is
// dereferenced here. It has to precede the first subscribeQuote too: askProxy identifies the page
// by the subscriber id obtained here.
void COrderParamPage::initFeed()
{
    connect(this, &COrderParamPage::sigUpdateData, this, &COrderParamPage::slotSubScribeData);
    // Relay records are re-emitted as sigUpdateData rather than handled here, so they and any
    // other emission of that signal go through the same slot.
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const std::shared_ptr<google::protobuf::Message>& record) { emit sigUpdateData(record); });
    // Without a proxy the id keeps its initial 0 and the page goes on with the store alone;
    // askProxy looks the proxy up again at each call.
    if (const auto proxy = uicore::sellOrBuyQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber(kSubscriberName, false);
    }
    // Held in a member because the connection below ends when the client is destroyed.
    m_pTradeStatusClient = uicore::newSellOrBuyTradeStatusClient();
    if (m_pTradeStatusClient) {
        // Connected before the query is sent, so that even an immediate answer reaches the slot.
        connect(m_pTradeStatusClient.get(), &oms::ITradeStatusClient::sigUpdateTradeStatus, this,
                [this](norva::common::ProductTradeStatus status) {
                    slotUsStockSessionType(static_cast<pbq::SessionType>(tradehelper::usPriceSession(status)));
                });
        m_pTradeStatusClient->QueryTradeStatus("DIA", kUsStatusExchange);
    }
}

// Counts store handles, not instruments: three for a non-US instrument (basic information,
// intraday snapshot, order book), and a fourth for a US one whose session differs from INTRADAY.
size_t COrderParamPage::subscriptionCount() const
{
    size_t count = 0;
    for (const auto& [type, handles] : m_subscriptions) {
        count += handles.size();
    }
    return count;
}

// Returns 1 with the market right and 0 without it, or when user or instrument is missing. The
// same value goes into the store keys and is compared with each incoming snapshot and book, so
// both uses must keep the same meaning.
int COrderParamPage::entitledLevel(const InstrumentPtr& instrument) const
{
    const auto user = loggedInUser();
    return user && instrument && user->hasMarketRight(instrument, false) ? 1 : 0;
}

// Moves the page to another instrument, or to none when it is null. What was held for the old one
// is given up first, then stale prices are cleared, and only then is the new instrument
// subscribed, at the store before the proxy so that the handles are in place when the proxy's data
// comes in.
void COrderParamPage::subscribeQuote(const InstrumentPtr& instrument)
{
    m_subscriptions.clear();
    releaseProxy();
    // The same instrument chosen again keeps its prices and what the trader typed over them.
    if (!instrument || m_pCodeEntry == nullptr || m_pCodeEntry->getCode() != m_strFilledCode) {
        forgetInstrumentPrices();
    }
    // Reached after the clean-up, so a null instrument or a missing login leaves the page
    // unsubscribed rather than on the old feed.
    if (!instrument || !loggedInUser()) {
        return;
    }
    subscribeStore(instrument, entitledLevel(instrument));
    askProxy(instrument, true, 0);
    // Session 0 has just been requested above; a US instrument needs a second request only when
    // the current session is another one.
    if (tradehelper::isUsExchange(instrument->base().exchange()) && m_nUsSession != 0) {
        askProxy(instrument, true, m_nUsSession);
    }
    // Remembers what was asked of the proxy, so that releaseProxy can withdraw the same requests
    // after the code box already shows something else.
    m_pProxyInstrument = instrument;
    m_nProxySession = m_nUsSession;
    setParamTip(order_param::kName, tradehelper::getInstrumentName(instrument));
}

void COrderParamPage::forgetInstrumentPrices()
{
    // Every price the page keeps or shows is its instrument's: the next one starts from none, so a
    // US instrument without a session price never stands on the one before it, and a press before
    // the new instrument's first quote finds no price to order at (the emptied cells are refused).
    m_dLastPrice = 0;
    m_dSessionLastPrice = 0;
    m_dLastPriceAtFill = 0;
    // With the filled code gone, takeBasicInfo no longer takes the code in the box for one already
    // filled, and arms the refill.
    m_strFilledCode.clear();
    m_bRefillPending = false;
    m_dBid = m_dPreBid = m_dAsk = m_dPreAsk = 0;
    // Comes after the bid and ask are zeroed; equal value and reference leave the emptied labels
    // with no rise or fall to colour.
    for (int id : {order_param::kMt5Bid, order_param::kMt5Ask}) {
        setQuoteLabelText(id, QString(), 0, 0);
    }
    for (int id : {order_param::kLastPrice, order_param::kChange}) {
        if (uicore::CSimpleTextWidget* value = getInfoValue(id)) {
            value->setText(QString());
        }
    }
    for (int id : {order_param::kPrice, order_param::kTrigger}) {
        auto* cell = qobject_cast<uicore::CParameterCell*>(getParamCell(id));
        // A market order's 市价 is no price.
        if (cell != nullptr && cell->valueType(QString()) != kTypeText) {
            cell->editor()->clear();
        }
    }
}

// Adds handles for the instrument, which must not be null, using the present m_nUsSession. It
// removes nothing: callers clear m_subscriptions first, otherwise handles under the old keys would
// stay alive beside the new ones.
void COrderParamPage::subscribeStore(const InstrumentPtr& instrument, int level)
{
    const auto user = loggedInUser();
    if (!user) {
        return;
    }
    const auto basic = keyRecord<pbq::QuoteBasicInfo>(*instrument);
    const auto subscribe = [&](int type, const std::string& key, const char* slowName) {
        QPointer<COrderParamPage> self(this);
        // The stored callback captures copies of this forwarder and of the name, not the page, so
        // a record delivered on a store thread never touches a widget.
        const auto forward = datacenter::CGuiRecordRelay::callbackFor(m_pRelay);
        const QString name = QString::fromLatin1(slowName);
        // Store threads only time the hand-over to the relay; the page's widgets change in the slot.
        m_subscriptions[type][key] =
            user->subscribe(type, key, [forward, name](const datacenter::Record& record) {
                if (!record) {
                    return;
                }
                // An empty name marks a subscription whose hand-over is not timed; basic
                // information is the one that uses it.
                if (name.isEmpty()) {
                    forward(record);
                    return;
                }
                // Lives until the lambda returns, so the measured time is that of the forward
                // below and not of the page's own handling.
                net::CSlowLog slow(kSlowMs, kSlowEvent, name);
                forward(record);
            });
    };
    subscribe(datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic), "");
    // A US instrument listens to the current session and to intraday. While m_nUsSession is
    // INTRADAY both records give the same key, and the later subscription replaces this handle in
    // the map instead of adding one.
    if (tradehelper::isUsExchange(instrument->base().exchange())) {
        auto session = keyRecord<pbq::QuoteSnapshot>(*instrument);
        session->set_session_type(static_cast<pbq::SessionType>(m_nUsSession));
        session->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
        subscribe(datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::GetSnapshotKey(session),
                  "COrderParamPage::UpdateInfo  sessionType");
    }
    auto intraday = keyRecord<pbq::QuoteSnapshot>(*instrument);
    intraday->set_session_type(pbq::INTRADAY);
    intraday->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    subscribe(datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::GetSnapshotKey(intraday),
              "COrderParamPage::UpdateInfo");
    auto book = keyRecord<pbq::QuoteOrderBookData>(*instrument);
    book->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    subscribe(datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book),
              "COrderParamPage::QuoteOrderBookData");
}

// Subscribes or, with subscribe false, withdraws basic information, snapshot and order book
// together for one session. The two directions must be called with matching sessions. Without a
// proxy or an instrument it does nothing.
void COrderParamPage::askProxy(const InstrumentPtr& instrument, bool subscribe, int session)
{
    const auto proxy = uicore::sellOrBuyQuoteProxy();
    if (!proxy || !instrument) {
        return;
    }
    const std::vector<InstrumentPtr> list{instrument};
    proxy::CProxyQuoteClient::InstrumentList kinds{
        {pbq::SUB_BASIC, list}, {pbq::SUB_SNAPSHOT, list}, {pbq::SUB_ORDER_BOOK, list}};
    // Captures nothing, so it may run after the page is gone. It looks only for an error, which is
    // logged and changes nothing on the page; the quotes themselves come through the store.
    auto reply = [](proxy::CProxyQuoteClient::MessagePtr result, const proxy::CProxyQuoteClient::InstrumentList&,
                    const bool&) {
        if (const auto error = std::dynamic_pointer_cast<norva::base::ErrorMsg>(result)) {
            NLOG_DEBUG << "order ticket: subscription failed: " << error->ShortDebugString();
        }
    };
    proxy->Subscribe(m_nSubscriberId, std::move(kinds), pbq::SUB_WITH_MSG_DATA, reply, subscribe,
                     static_cast<pbq::SessionType>(session));
}

// Withdraws what subscribeQuote and slotUsStockSessionType asked of the proxy. Calling it again is
// harmless, as the held instrument is empty after the first call.
void COrderParamPage::releaseProxy()
{
    if (!m_pProxyInstrument) {
        return;
    }
    const InstrumentPtr last = std::move(m_pProxyInstrument);
    m_pProxyInstrument.reset();
    // Uses the session recorded with the request, under the same conditions as the subscribing
    // side, so each request is withdrawn once.
    if (tradehelper::isUsExchange(last->base().exchange()) && m_nProxySession != 0) {
        askProxy(last, false, m_nProxySession);
    }
    askProxy(last, false, 0);
}

// Moves a US instrument to a new session: store handles are rebuilt in full, while at the proxy
// only the session's own request is exchanged and the session 0 request stays. An unchanged
// session returns early, which spares a needless resubscription.
void COrderParamPage::slotUsStockSessionType(norva::quote::SessionType sessType)
{
    if (!loggedInUser() || sessType == m_nUsSession) {
        return;
    }
    const InstrumentPtr instrument = getCurrentInstrument();
    const bool us = instrument && tradehelper::isUsExchange(instrument->base().exchange());
    if (us && !m_subscriptions.empty()) {
        m_subscriptions.clear();
    }
    // Has to be set before subscribeStore, which builds the session key from it. It is kept for a
    // non-US instrument too, ready for the next US one.
    m_nUsSession = sessType;
    // The price of the session left is not the new session's.
    m_dSessionLastPrice = 0;
    if (!us) {
        return;
    }
    subscribeStore(instrument, entitledLevel(instrument));
    // Going from session 1 to 2 withdraws 1 and requests 2; going from 2 to 0 only withdraws 2,
    // since session 0 is already held.
    if (m_pProxyInstrument && m_nProxySession != 0) {
        askProxy(m_pProxyInstrument, false, m_nProxySession);
    }
    if (m_pProxyInstrument && sessType != 0) {
        askProxy(m_pProxyInstrument, true, sessType);
    }
    m_nProxySession = sessType;
}

// Sorts records by type and judges each against the instrument and market right of this moment,
// not those at subscription time. A record of another instrument or level is dropped, and a type
// not listed here is ignored.
void COrderParamPage::slotSubScribeData(norva::pylon::data::IMessagePtr message)
{
    const InstrumentPtr instrument = getCurrentInstrument();
    if (!instrument || !message) {
        return;
    }
    if (auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(message)) {
        if (sameInstrument(basic->common_info(), *instrument)) {
            takeBasicInfo(instrument);
        }
    } else if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message)) {
        if (sameInstrument(snapshot->common_info(), *instrument) &&
            static_cast<int>(snapshot->sub_quote_type()) == entitledLevel(instrument)) {
            showSnapshot(snapshot, instrument);
        }
    } else if (auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(message)) {
        if (sameInstrument(book->common_info(), *instrument) && static_cast<int>(book->sub_quote_type()) == entitledLevel(instrument)) {
            showOrderBook(book, instrument);
        }
    }
}

void COrderParamPage::takeBasicInfo(const InstrumentPtr& instrument)
{
    // Basic information may come repeatedly; once this code's prices are filled, a further record
    // must not arm a refill over what the trader has typed.
    if (m_pCodeEntry != nullptr && m_pCodeEntry->getCode() == m_strFilledCode) {
        return;
    }
    // Basic information outlives the subscriptions, so its previous close is no price now: the
    // line, 价格 and the MT5 bid and ask wait for the new subscription's first snapshot, which
    // stands on the previous close itself when nothing has traded today.
    m_bRefillPending = true;
    // The MT5 price inputs take their step from these decimals, so for forex they are set before
    // the first snapshot arrives.
    if (instrument->proc().category_type() == kCategoryForex &&
        static_cast<int>(instrument->precision()) != m_nPriceDigits) {
        m_nPriceDigits = static_cast<int>(instrument->precision());
        applyPriceDigits();
    }
}

// Turns a snapshot into the last price line, the forex bid and ask, and the change. Each path
// settles m_nPriceDigits before formatting and drops m_bRefillPending only after the price has
// been handed on; a return before that keeps the refill armed for the next snapshot.
void COrderParamPage::showSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot,
                                   const InstrumentPtr& instrument)
{
    const int category = instrument->proc().category_type();
    const bool spread = isSpread(*instrument);
    const double converted = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
    if (tradehelper::isUsExchange(instrument->base().exchange())) {
        double v = converted;
        if (snapshot->session_type() == m_nUsSession) {
            // The session's first price takes 价格 over from the intraday last it stood on, unless
            // the trader has changed it since.
            const auto* cell = qobject_cast<uicore::CParameterCell*>(getParamCell(order_param::kPrice));
            // Example: 价格 was filled from an intraday last of 30.5 and no session price has come
            // yet. If the cell still reads 30.5 the refill is armed; if the trader made it 30.4,
            // the difference exceeds 1e-9 and the input stays.
            if (!tradehelper::isValidPrice(m_dSessionLastPrice) && tradehelper::isValidPrice(m_dLastPriceAtFill) &&
                cell != nullptr && std::abs(cell->doubleValue() - m_dLastPriceAtFill) < 1e-9) {
                m_bRefillPending = true;
            }
            // Stored even when it is not valid, so that the intraday branch knows whether it may
            // supply the price.
            m_dSessionLastPrice = v;
            // A spread skips the validity test here and below, so its price is shown whatever
            // isValidPrice would say of it.
            if (!spread && !tradehelper::isValidPrice(v)) {
                return;
            }
        } else if (snapshot->session_type() == pbq::INTRADAY) {
            // Without a price of the session the instrument stands on its own intraday last (the
            // conversion falls back to its previous close), else on the one it already shows.
            if (!spread && tradehelper::isValidPrice(m_dSessionLastPrice)) {
                return;
            }
            if (!spread && !tradehelper::isValidPrice(v)) {
                if (!tradehelper::isValidPrice(m_dLastPrice)) {
                    return;
                }
                v = m_dLastPrice;
            }
        } else {
            // A US snapshot that is neither of the current session nor intraday changes nothing.
            return;
        }
        m_nPriceDigits = lineDecimals(*instrument, v);
        setParamTip(order_param::kLastPrice, uicore::formatNumber(v, m_nPriceDigits));
        showChange(*snapshot, instrument);
        m_bRefillPending = false;
        return;
    }
    double v = converted;
    if (!spread && !tradehelper::isValidPrice(v)) {
        if (!tradehelper::isValidPrice(m_dLastPrice)) {
            return;
        }
        // A snapshot without a usable price still goes on with the last one held, so the change is
        // refreshed as well.
        v = m_dLastPrice;
    }
    if (isFutureOrOption(category)) {
        const int digits = static_cast<int>(snapshot->common_info().precision());
        setParamTip(order_param::kLastPrice, uicore::formatNumber(v, digits));
        m_nPriceDigits = digits;
    } else if (category == kCategoryForex) {
        const auto forex = tradehelper::toLocalForexSnapshot(snapshot);
        const int digits = static_cast<int>(snapshot->common_info().precision());
        // Done before the labels are written, so that they and the MT5 input steps use the same
        // decimals.
        if (digits != m_nPriceDigits) {
            m_nPriceDigits = digits;
            applyPriceDigits();
        }
        // The old quote is saved before it is overwritten, as it is the reference for the colour:
        // a bid going from 1.08510 to 1.08520 is compared with 1.08510.
        m_dPreBid = m_dBid;
        m_dBid = forex->forexs().bid();
        m_dPreAsk = m_dAsk;
        m_dAsk = forex->forexs().ask();
        setQuoteLabelText(order_param::kMt5Bid, uicore::formatNumber(m_dBid, m_nPriceDigits), m_dBid, m_dPreBid);
        setQuoteLabelText(order_param::kMt5Ask, uicore::formatNumber(m_dAsk, m_nPriceDigits), m_dAsk, m_dPreAsk);
    } else {
        m_nPriceDigits = lineDecimals(*instrument, v);
        setParamTip(order_param::kLastPrice, uicore::formatNumber(v, m_nPriceDigits));
    }
    if (category != kCategoryForex) {
        showChange(*snapshot, instrument);
    }
    m_bRefillPending = false;
}

// Writes the change text and colours it together with the last price. The text comes from
// r_f_ratio and the colour from rise_fall.
void COrderParamPage::showChange(const norva::quote::QuoteSnapshot& snapshot, const InstrumentPtr& instrument)
{
    // A spread has no change to tell; before the day's first trade (a last of 0) the server's
    // change is one from no price, whatever last the ticket stands on.
    const bool noChange = isSpread(*instrument) || !tradehelper::hasTradedLast(snapshot);
    // The ratio is in hundredths of a percent: 125 goes to the percent format as 0.0125 and gets a
    // plus in front, while zero and negative values get no added sign.
    const double ratio = static_cast<double>(snapshot.r_f_ratio());
    QString text = uicore::formatNumber(ratio / 10000, 2, uicore::FormatPercent);
    if (ratio / 100 > 1e-10) {
        text.prepend(QLatin1Char('+'));
    }
    // Replaces the whole text after the sign has been added, so no plus is left in front of the
    // dashes.
    if (noChange) {
        text = QStringLiteral("--");
    }
    setParamTip(order_param::kChange, text);
    // Read again at each change so that a new setting takes effect, and kept in the member because
    // setQuoteLabelText colours by it.
    m_nRiseFallMode = configuredColorMode();
    const double riseFall = static_cast<double>(snapshot.rise_fall());
    QString color = riseFall > 1e-10 ? QStringLiteral("clr_rise")
                    : riseFall < -1e-10 ? QStringLiteral("clr_fall")
                                        : QStringLiteral("clr_noChange");
    // Any mode but 0 exchanges the two colours: a rise_fall of 3 gives clr_rise in mode 0 and
    // clr_fall otherwise. An unchanged price is left out, or the exchange would turn it into a
    // rise.
    if (m_nRiseFallMode != 0 && color != QLatin1String("clr_noChange")) {
        color = color == QLatin1String("clr_rise") ? QStringLiteral("clr_fall") : QStringLiteral("clr_rise");
    }
    // Placed after the exchange so that it overrides whatever colour was chosen above.
    if (noChange) {
        color = QStringLiteral("clr_noChange");
    }
    for (int id : {order_param::kLastPrice, order_param::kChange}) {
        if (uicore::CSimpleTextWidget* value = getInfoValue(id)) {
            value->setColorKey(color);
        }
    }
}

// Shows the first bid and ask level as price/volume in the two captions. The book is kept in
// m_pLastOrderBook even if it is then found unfit to show, in which case the captions keep their
// previous text.
void COrderParamPage::showOrderBook(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book,
                                    const InstrumentPtr& instrument)
{
    m_pLastOrderBook = book;
    const auto& levels = book->order_book();
    // Both sides need at least one level, because index 0 of each is read below.
    if (book->common_info().exchange() == 0 || levels.bids_data_size() < 1 || levels.asks_data_size() < 1) {
        return;
    }
    const auto& bid = levels.bids_data(0);
    const auto& ask = levels.asks_data(0);
    // Only a book with no volume on either side is skipped; with volume on one side both levels
    // are shown.
    if (bid.volume() == 0 && ask.volume() == 0) {
        return;
    }
    const int precision = static_cast<int>(book->common_info().precision());
    const bool ownPrecision = isFutureOrOption(instrument->proc().category_type());
    // Book prices are integers scaled by the precision: 12345 with precision 3 is 12.345, and with
    // a volume of 500 a future shows 12.345/500.
    const double scale = std::pow(10.0, precision);
    const auto show = [&](int id, const auto& level, const char* color) {
        if (uicore::CSimpleTextWidget* value = getCaption(id)) {
            const double price = static_cast<double>(level.price()) / scale;
            const int digits = ownPrecision ? precision : lineDecimals(*instrument, price);
            value->setText(uicore::formatNumber(price, digits) +
                           QLatin1Char('/') + QString::number(static_cast<qint64>(level.volume())));
            value->setColorKey(QString::fromLatin1(color));
        }
    };
    show(order_param::kBestBid, bid, "clr_ratio_buy");
    show(order_param::kBestAsk, ask, "clr_ratio_sell");
    // Follows both texts, so that the rows are measured with the new ones.
    remeasureRow(373);
    remeasureRow(order_param::kTPlusOne);
}

// Shows a quote with its last digit smaller and colours it by value against reference. Given
// 1.08512, the part 1.0851 keeps the label's size and the final 2 is set at 12px. A page without
// this label is left alone.
void COrderParamPage::setQuoteLabelText(int id, const QString& text, double value, double reference)
{
    uicore::CLabel* label = getQuoteLabel(id);
    if (label == nullptr) {
        return;
    }
    QString rich = text;
    // An empty text gets no markup, so clearing a label really leaves it empty.
    if (!rich.isEmpty()) {
        rich = rich.left(rich.size() - 1) + QStringLiteral("<font style='font-size:12px;'>") + rich.right(1) +
               QStringLiteral("</font>");
    }
    // The font tag is rendered only in rich text mode; as plain text it would appear literally.
    label->setTextFormat(Qt::RichText);
    label->setText(rich);
    label->setColorKey(uicore::riseFallColorKey(m_nRiseFallMode, value, reference));
}

// Gives the MT5 price inputs a step of one unit in the last decimal, so m_nPriceDigits must be set
// before the call: 5 digits give a step of 0.00001, 3 digits 0.001.
void COrderParamPage::applyPriceDigits()
{
    for (int id : {order_param::kMt5Price, order_param::kMt5StopLimit, order_param::kMt5StopLoss,
                   order_param::kMt5TakeProfit}) {
        auto* cell = qobject_cast<uicore::CParameterCell*>(getParamCell(id));
        // Cells the page lacks, and those whose value type is not 6 at the moment, keep their
        // step.
        if (cell != nullptr && cell->valueType(QString()) == 6) {
            cell->setUnitStep(QString(), {true, std::pow(10.0, -m_nPriceDigits)});
        }
    }
}

}  // namespace norva::pylon::ui
