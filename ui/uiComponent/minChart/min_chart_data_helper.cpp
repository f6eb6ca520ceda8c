/*
 * Feeds one minute chart with prices and header texts. setInstrument drops the previous
 * instrument, makes a new relay, asks for the history and subscribes to live records. Both sources
 * go through the relay to onRecord, which sorts them by type and emits a signal connected to this
 * object's own slot. Bars, past or live, end in applyBar; snapshots set the price, change and
 * ratio in the header. The data center and the quote proxy are looked up at each use through
 * replaceable services, and work that needs a missing one is skipped.
 */
#include "ui/uiComponent/minChart/min_chart_data_helper.h"

#include <QTime>

#include <cmath>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"

namespace norva::pylon::ui {

namespace pbq = norva::quote;
using uicore::formatNumber;

namespace {

// Values of the instrument's category_type() by which slotUpdateQuoteSnap picks the number of
// decimals.
constexpr int kCategoryStocks = 1;
constexpr int kCategoryFuture = 2;

MinChartServices& configuredServices()
{
    // Made at the first use with both members unset, so the charts use the business center until
    // setMinChartServices is called.
    static MinChartServices services;
    return services;
}

bool isUsExchange(int exchange)
{
    return exchange == norva::common::ASE || exchange == norva::common::NYSE || exchange == norva::common::NASDAQ ||
           exchange == norva::common::BATS || exchange == norva::common::IEX;
}

std::shared_ptr<datacenter::CUserData> currentUser()
{
    const auto center = minChartDataCenter();
    // Null when there is no data center, so callers check the user before asking for market
    // rights.
    return center ? center->getUserData(std::string()) : nullptr;
}

// hhmmss as an integer (93000) to a time; "hmmss" for a one-digit hour.
QTime spanStart(std::uint64_t start)
{
    const QString text = QString::number(start);
    // 93000 / 10000 is 9, so "hmmss" reads it as 09:30:00; 130000 / 10000 is 13, so "hhmmss" reads
    // it as 13:00:00. The leading zero is lost in the integer, which is why one format does not
    // serve both.
    return QTime::fromString(text, start / 10000 < 10 ? QStringLiteral("hmmss") : QStringLiteral("hhmmss"));
}

}  // namespace

void setMinChartServices(MinChartServices services)
{
    // Replaces both members at once: one left unset in the new value goes back to the business
    // center, even if it was set before.
    configuredServices() = std::move(services);
}

std::shared_ptr<datacenter::IDataCenter> minChartDataCenter()
{
    const MinChartServices& services = configuredServices();
    // The fallback depends on whether the function is set, not on what it returns: a set function
    // that returns null gives null to the caller.
    return services.dataCenter ? services.dataCenter() : bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

std::shared_ptr<proxy::CProxyQuoteClient> minChartQuoteProxy()
{
    const MinChartServices& services = configuredServices();
    return services.quoteProxy ? services.quoteProxy()
                               : bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
}

void subscribeChartQuotes(int subscriberId, const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                          bool subscribe)
{
    const auto proxy = minChartQuoteProxy();
    if (!proxy || !instrument) {
        return;
    }
    const std::vector<std::shared_ptr<norva::common::InstrumentInfo>> list{instrument};
    // The reply callback captures nothing, so it stays valid however long after the caller's end
    // the answer comes.
    proxy->Subscribe(
        subscriberId, {{pbq::SUB_BASIC, list}, {pbq::SUB_SNAPSHOT, list}}, pbq::SUB_WITH_MSG_DATA,
        [](proxy::CProxyQuoteClient::MessagePtr reply, proxy::CProxyQuoteClient::InstrumentList, const bool&) {
            // A refusal is recognised by the name of its message type; other replies are ignored
            // here.
            if (reply && reply->GetDescriptor()->name() == "ErrorMsg") {
                NLOG_DEBUG << " subscription failed: " << reply->ShortDebugString();
            }
        },
        subscribe, pbq::INTRADAY);
}

CMinChartDataHelper::CMinChartDataHelper(int subscriberId, QObject* parent)
    : QObject(parent), m_nSubscriberId(subscriberId)
{
    // The helper listens to its own signals, so what onRecord emits reaches the chart by the same
    // path that other listeners can connect to.
    connect(this, &CMinChartDataHelper::sigUpdateKLineMinData, this, &CMinChartDataHelper::slotUpdateKLineMinData);
    connect(this, &CMinChartDataHelper::sigUpdateQuoteSnap, this, &CMinChartDataHelper::slotUpdateQuoteSnap);
    connect(this, &CMinChartDataHelper::sigUpdateHisKLineMinData, this, &CMinChartDataHelper::slotUpdateKMinDataToUi);
}

// A closed board must not leave the proxy counting a subscriber that is gone.
CMinChartDataHelper::~CMinChartDataHelper()
{
    // Without an instrument nothing was subscribed, and subscribeInstrument needs a non-null one.
    if (m_pInstrument) {
        subscribeInstrument(m_pInstrument, false);
    }
}

// Switches the chart to another instrument; null is ignored and keeps the current one. Instruments
// are compared by pointer, so a second object for the same code counts as a switch. The chart
// should be set before this call: start time and point count are applied only here, and a repeated
// call with the same pointer returns early.
void CMinChartDataHelper::setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument) {
        return;
    }
    if (m_pInstrument && m_pInstrument != instrument) {
        // Must run while m_pInstrument still names the old instrument, with the subscriber id it
        // was subscribed under.
        subscribeInstrument(m_pInstrument, false);
        if (m_pChart != nullptr) {
            m_pChart->clearChart();
        }
    }
    if (m_pInstrument == instrument) {
        return;
    }
    m_pInstrument = instrument;
    // A new relay: whatever the old one still has queued goes with it.
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { onRecord(record); });
    // Needs the new instrument and the new relay in place, since the request is built from the one
    // and its answer is bound to the other.
    queryHistory();
    subscribeInstrument(m_pInstrument, true);
    if (m_pChart == nullptr) {
        return;
    }
    // An instrument without trading spans leaves the chart's start time as it is.
    if (m_pInstrument->proc().trade_size() > 0) {
        m_pChart->setStartTime(spanStart(m_pInstrument->proc().trade(0).start()));
    }
    const int exchange = m_pInstrument->base().exchange();
    if (exchange == norva::common::SEHK) {
        m_pChart->setPointCount(330);
    } else if (isUsExchange(exchange)) {
        m_pChart->setPointCount(390);
    }
    refreshName();
}

void CMinChartDataHelper::refreshName()
{
    // Can be called on its own to write the title again, without touching data or subscriptions.
    if (!m_pInstrument || m_pChart == nullptr) {
        return;
    }
    const int exchange = m_pInstrument->base().exchange();
    // Titled as the lists name the instrument, in the interface language.
    if (exchange == norva::common::SEHK || isUsExchange(exchange)) {
        m_pChart->setName(tradehelper::getInstrumentName(m_pInstrument));
    }
}

// Asks the proxy for the minute bars so far. m_pInstrument is used unchecked, so it must be set
// first, as setInstrument does.
void CMinChartDataHelper::queryHistory()
{
    const auto user = currentUser();
    const auto proxy = minChartQuoteProxy();
    if (!user || !proxy) {
        return;
    }
    auto request = std::make_shared<pbq::QueryKLineMinMsgReq>();
    request->set_exchange(m_pInstrument->base().exchange());
    request->set_code(m_pInstrument->base().instr_code());
    // The user's right to this market decides between real-time and delayed bars.
    request->set_sub_quote_type(user->hasMarketRight(m_pInstrument, false) ? pbq::REAL_QUOTE_MSG
                                                                           : pbq::DELAY_QUOTE_MSG);
    // The callback holds the relay's function and not this object, so an answer that arrives after
    // a switch or after destruction does not touch the helper.
    const datacenter::RecordCallback toRelay = datacenter::CGuiRecordRelay::callbackFor(m_pRelay);
    proxy->QueryQuoteData(request, pbq::QUERY_KLINE_MIN_REQ,
                          [toRelay](proxy::CProxyQuoteClient::MessagePtr answer,
                                    proxy::CProxyQuoteClient::MessagePtr error, const bool&) {
                              if (error) {
                                  NLOG_DEBUG << " minute history failed: " << error->ShortDebugString();
                                  return;
                              }
                              // Only the carrier type goes on; its bytes are parsed later, in
                              // slotUpdateKMinDataToUi.
                              if (std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(answer)) {
                                  toRelay(answer);
                              }
                          });
}

// Adds or releases the store and proxy subscriptions of one instrument. The instrument must not be
// null. Without a user it returns before doing either.
void CMinChartDataHelper::subscribeInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                                              bool subscribe)
{
    const auto user = currentUser();
    if (!user) {
        return;
    }
    const auto right = user->hasMarketRight(instrument, false) ? pbq::REAL_QUOTE_MSG : pbq::DELAY_QUOTE_MSG;
    if (subscribe) {
        // This snapshot is never sent: it is filled only so that MakeSnapshotKey can build the key
        // to listen under. The push object below serves the minute bars in the same way.
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_exchange(instrument->base().exchange());
        snapshot->mutable_common_info()->set_product_code(instrument->proc().code());
        snapshot->mutable_common_info()->set_instr_code(instrument->base().instr_code());
        snapshot->set_sub_quote_type(right);
        m_handles.push_back(datacenter::CGuiRecordRelay::subscribeLatest(
            m_pRelay, user, datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)));
        auto push = std::make_shared<pbq::PushKLineMinData>();
        push->set_exchange(instrument->base().exchange());
        push->set_code(instrument->base().instr_code());
        const datacenter::RecordCallback toRelay = datacenter::CGuiRecordRelay::callbackFor(m_pRelay);
        // Every bar counts (each is another minute): handed on one by one.
        m_handles.push_back(user->subscribe(datacenter::recordTypeId<pbq::KlineDataMin>(),
                                            tradehelper::MakeKlineMinKey(push), [toRelay](const datacenter::Record& record) {
                                                if (!std::dynamic_pointer_cast<pbq::KlineDataMin>(record)) {
                                                    return;
                                                }
                                                net::CSlowLog slow(300, -50, QStringLiteral("CMinChartDataHelper::KlineDataMin"));
                                                toRelay(record);
                                            }));
    } else {
        // The handles of both store subscriptions belong to the one current instrument, so they
        // are dropped together.
        m_handles.clear();
    }
    // Comes after the store subscriptions, so the listeners are in place before the proxy is asked
    // for data.
    subscribeChartQuotes(m_nSubscriberId, instrument, subscribe);
    const auto proxy = minChartQuoteProxy();
    if (!proxy) {
        return;
    }
    // The proxy is given its own copy of the instrument, separate from the object the helper
    // holds.
    proxy->SubscribeKlineMinData(std::make_shared<norva::common::InstrumentInfo>(*instrument), subscribe, pbq::INTRADAY);
}

void CMinChartDataHelper::onRecord(const std::shared_ptr<google::protobuf::Message>& record)
{
    // Tells records apart by their real type: a bar, a snapshot, or the carrier of a history
    // reply. A record of another type is dropped silently.
    if (auto bar = std::dynamic_pointer_cast<pbq::KlineDataMin>(record)) {
        emit sigUpdateKLineMinData(bar);
    } else if (std::dynamic_pointer_cast<pbq::QuoteSnapshot>(record)) {
        emit sigUpdateQuoteSnap(record);
    } else if (auto carrier = std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(record)) {
        emit sigUpdateHisKLineMinData(carrier->data());
    }
}

void CMinChartDataHelper::applyBar(const pbq::KlineDataMin& bar)
{
    if (m_pChart == nullptr || !m_pInstrument) {
        return;
    }
    // Prices are integers scaled by the instrument's precision: with precision 3, p is 1000 and a
    // close of 12345 becomes 12.345. The ratio is passed on undivided.
    const double p = std::pow(10.0, m_pInstrument->precision());
    // The bar's settlement price serves as the chart's previous close and is set again with each
    // bar.
    m_pChart->setPrevClose(static_cast<double>(bar.settlement_price()) / p);
    m_pChart->addData(static_cast<double>(bar.close()) / p, static_cast<double>(bar.average()) / p,
                      static_cast<double>(bar.r_f_ratio()), bar.update_date_time());
}

void CMinChartDataHelper::slotUpdateKLineMinData(std::shared_ptr<pbq::KlineDataMin> bar)
{
    if (bar) {
        applyBar(*bar);
    }
}

void CMinChartDataHelper::slotUpdateKMinDataToUi(std::string bytes)
{
    pbq::QueryKLineMinMsgRsp reply;
    // An unreadable reply is dropped as a whole, before a bar of it reaches the chart.
    if (!reply.ParseFromString(bytes)) {
        NLOG_WARN << " minute history reply of " << bytes.size() << " bytes is unreadable, dropped";
        return;
    }
    // Bars are added in the order of the reply; this loop does not sort them.
    for (const pbq::KlineDataMin& bar : reply.data()) {
        applyBar(bar);
    }
}

void CMinChartDataHelper::slotUpdateQuoteSnap(std::shared_ptr<google::protobuf::Message> message)
{
    auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message);
    // A snapshot whose quote type fails the match is left out, and the header keeps its last
    // texts.
    if (!snapshot || !m_pInstrument || m_pChart == nullptr || !tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return;
    }
    const int category = m_pInstrument->proc().category_type();
    // Taken from the snapshot itself, while applyBar scales with the instrument's precision.
    const int precision = static_cast<int>(snapshot->common_info().precision());
    const double last = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
    const auto change = tradehelper::toLocalQuoteSnapshotRiseFall(snapshot);
    const double rise = change->rise_fall();
    const double ratio = change->r_f_ratio();
    // 0 stands for a rise, 1 for a fall and 2 for no change.
    const int direction = rise > 0 ? 0 : rise < 0 ? 1 : 2;
    // A US stock's price and change read as on every other screen.
    const bool stock = category == kCategoryStocks && isUsExchange(m_pInstrument->base().exchange());
    // A future with precision 2 shows 2 decimals, a US stock as many as tradedPriceDecimals gives
    // for this price, and the remaining instruments, such as a stock on SEHK, 3.
    const int priceDecimals = category == kCategoryFuture ? precision
                              : stock                     ? tradehelper::tradedPriceDecimals(*m_pInstrument, last)
                                                          : 3;
    // Only a US stock has its own rule here; the others show the change with the snapshot's
    // precision, so a SEHK stock's price and change can differ in decimals.
    const int changeDecimals = stock ? tradehelper::tradedChangeDecimals(*m_pInstrument, last, rise) : precision;
    m_pChart->setPrice(formatNumber(last, priceDecimals), direction);
    // The plus is added by hand for a rise only, and the same sign goes before the ratio, so both
    // texts follow the sign of the price change.
    const QString sign = rise > 0 ? QStringLiteral("+") : QString();
    m_pChart->setChange(sign + formatNumber(rise, changeDecimals));
    m_pChart->setRatio(sign + formatNumber(ratio, 2, uicore::FormatPercent));
}

}  // namespace norva::pylon::ui
