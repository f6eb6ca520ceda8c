/*
 * Keeps the money figures of the current stock, futures and forex accounts in step with trade
 * records and quotes, and stores the results back as CAccountInfo records. Init subscribes to the
 * trade records of open accounts; their callbacks pass through a shared guard, then through
 * signals to the slots that calculate. Trade records also decide which instruments are subscribed
 * for quotes, whereas quotes fill one price map and queue a shared recalculation that leaves the
 * subscriptions alone. Stock and futures figures both read that map, so their keys must be formed
 * alike. Futures zones are created when a balance reply is handled; the position calculation only
 * updates zones already there.
 */
#include "bussiness/calculator/account_base_calc.h"

#include <QMetaObject>
#include <QThread>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <algorithm>

#include "bussiness/calculator/tradehelper/currency_name.h"
#include "bussiness/calculator/tradehelper/fx_figures.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::calc {

namespace {

namespace ayers = norva::ayers_gateway;
namespace esunny = norva::trade_gateway;
using datacenter::recordTypeId;

// The values index the kNames array in onTradeRecord, so the order and count here must match that
// array.
enum TradeKind
{
    kPosition,
    kFutureBalanceReply,
    kPortfolio,
    kStockBalance,
    kFxBalance,
};

constexpr double kSlowMs = 300;
constexpr int kSlowEvent = -50;

// Two fixed decimals, read back: the gateway rounds its figures the same way. Both calls follow
// LC_NUMERIC, so the text reads back whatever the locale.
double round2(double value)
{
    // A value such as 12.346 becomes the text "12.35" and is read back as 12.35.
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return std::strtod(text, nullptr);
}

// Divisor that turns an amount with implied decimals into a plain one: precision 2 gives 100, so
// 12345 stands for 123.45. Precision 0 gives 1 and leaves the amount as it is.
double scale(int precision)
{
    return precision == 0 ? 1.0 : std::pow(10.0, precision);
}

std::string exchangeName(const norva::common::InstrumentInfo& instrument)
{
    return utils::GetEnumValueName(instrument.base(), "exchange", instrument.base().exchange());
}

// Key of m_mapLastPrice: exchange name and instrument code joined without a separator.
// productPriceKey has to produce the same text for a held stock, or its price is not found.
std::string priceKeyOf(const norva::common::InstrumentInfo& instrument)
{
    return exchangeName(instrument) + instrument.base().instr_code();
}

// A zone's currency number: its text as a decimal integer, "ALL" (or any non-number) as 0.
int zoneNumber(const std::string& zone)
{
    return std::atoi(zone.c_str());
}

}  // namespace

// The signals are connected to the object's own slots to change threads: with Qt's default
// connection, an emit from another thread is queued to this object's thread, while an emit on that
// thread runs the slot at once.
CAccountBaseCalc::CAccountBaseCalc(std::shared_ptr<datacenter::IDataCenter> dataCenter, ProxyProvider proxy,
                                   std::shared_ptr<oms::ITradeStatusClient> tradeStatusClient, QObject* parent)
    : QObject(parent),
      m_pCallbackGuard(std::make_shared<CallbackGuard>()),
      m_pDataCenter(std::move(dataCenter)),
      m_fnProxy(std::move(proxy)),
      m_pTradeStatusClient(std::move(tradeStatusClient))
{
    // Callbacks reach the calculator through this pointer and not through a captured this, so it
    // has to be set before Init creates the first subscription.
    m_pCallbackGuard->calc = this;
    connect(this, &CAccountBaseCalc::sigEsunnyTradeData, this, &CAccountBaseCalc::slotCalcAccountDetailByEsunnyTradeData);
    connect(this, &CAccountBaseCalc::sigQueryFutureCcy, this, &CAccountBaseCalc::slotAddFutureCcy);
    connect(this, &CAccountBaseCalc::sigAyersTradeData, this, &CAccountBaseCalc::slotCalcAccountDetailByAyersTradeData);
    connect(this, &CAccountBaseCalc::sigFxBalanceChange, this, &CAccountBaseCalc::slotFxBalanceChange);
    if (m_pTradeStatusClient) {
        connect(m_pTradeStatusClient.get(), &oms::ITradeStatusClient::sigUpdateTradeStatus, this,
                &CAccountBaseCalc::slotUpdateTradeStatus);
    }
}

CAccountBaseCalc::~CAccountBaseCalc()
{
    {
        // Waits for a callback running on another thread; later ones find no calculator.
        std::lock_guard<std::recursive_mutex> lock(m_pCallbackGuard->mutex);
        m_pCallbackGuard->calc = nullptr;
    }
    // Cancel the subscriptions before anything they reach goes.
    m_mapDataSub.clear();
}

// Wraps an action for use as a store callback. The wrapper shares ownership of the guard, not of
// the calculator, so it may outlive the calculator: it then finds a null pointer under the lock
// and does nothing.
template <class F>
std::function<void(const std::shared_ptr<google::protobuf::Message>&)> CAccountBaseCalc::guarded(F fn) const
{
    return [guard = m_pCallbackGuard, fn = std::move(fn)](const datacenter::Record& record) {
        // The lock is held while the action runs, which is what makes the destructor wait. It is
        // recursive because a trade record handled on the object's own thread can lead to a quote
        // subscription, whose replay enters another guarded callback before the first one returns.
        std::lock_guard<std::recursive_mutex> lock(guard->mutex);
        if (guard->calc != nullptr) {
            fn(*guard->calc, record);
        }
    };
}

double CAccountBaseCalc::lastPrice(const std::string& priceKey) const
{
    auto it = m_mapLastPrice.find(priceKey);
    return it == m_mapLastPrice.end() ? 0.0 : it->second;
}

bool CAccountBaseCalc::hasSubscription(int type, const std::string& key) const
{
    auto outer = m_mapDataSub.find(type);
    return outer != m_mapDataSub.end() && outer->second.count(key) > 0;
}

size_t CAccountBaseCalc::subscriptionCount(int type) const
{
    auto outer = m_mapDataSub.find(type);
    return outer == m_mapDataSub.end() ? 0 : outer->second.size();
}

// May be called from another thread and more than once. A call from elsewhere posts itself to the
// object's thread, because the subscription map is filled here without a lock; a repeated call
// replaces the trade handles of the accounts it finds.
void CAccountBaseCalc::Init()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { Init(); }, Qt::QueuedConnection);
        return;
    }
    // The query names one NYSE instrument, but what matters later is the status signal connected
    // in the constructor, from which slotUpdateTradeStatus derives the session for the US
    // instruments.
    if (m_pTradeStatusClient) {
        m_pTradeStatusClient->QueryTradeStatus("DIA", norva::common::NYSE);
    }
    if (!m_pDataCenter) {
        return;
    }
    for (const auto& [key, account] : m_pDataCenter->getAccountMap()) {
        if (!account) {
            continue;
        }
        const auto info = account->getAccountInfo();
        NLOG_DEBUG << " " << (info ? info->ShortDebugString() : std::string());
        // Accounts that are not open get no trade subscriptions; one opened later needs another
        // Init to be picked up here.
        if (!info || !m_pDataCenter->isAccountOpen(account)) {
            continue;
        }
        subscribeTradeRecords(account, info->tradeaccountnumber(), info->type());
    }
}

// Chooses the record types by account type and subscribes to each under the account number. A type
// other than the three named leaves the list empty, so nothing is subscribed.
void CAccountBaseCalc::subscribeTradeRecords(const AccountPtr& account, const std::string& number,
                                             const std::string& type)
{
    std::vector<std::pair<int, int>> wanted;  // (type id, kind)
    if (type == "FUTURES") {
        wanted = {{recordTypeId<esunny::PositionInfo>(), kPosition},
                  {recordTypeId<esunny::QueryFutureBalanceRsp>(), kFutureBalanceReply}};
    } else if (type == "STOCK") {
        wanted = {{recordTypeId<ayers::PortfolioRsp>(), kPortfolio},
                  {recordTypeId<ayers::ClientBalanceRsp>(), kStockBalance}};
    } else if (type == "FOREX") {
        wanted = {{recordTypeId<norva::mt5::ClientBalanceRsp>(), kFxBalance}};
    }
    for (const auto& [typeId, kind] : wanted) {
        // A structured binding cannot be captured by a lambda in C++17, so the kind is copied into
        // a plain variable first.
        const int recordKind = kind;
        auto callback = guarded([recordKind](CAccountBaseCalc& calc, const datacenter::Record& record) {
            calc.onTradeRecord(recordKind, record);
        });
        // Replaces (and so cancels) the handle of an earlier Init.
        m_mapDataSub[typeId][number] = account->subscribe(typeId, std::string(), callback);
        // The store replays only the record under the empty key: the ones already stored start
        // the first calculations here.
        for (const auto& [storedKey, record] : account->getDataMap(typeId)) {
            if (!storedKey.empty() && record) {
                callback(record);
            }
        }
    }
}

// Filters a stored record before any calculation: it must have the message type its kind implies
// and belong to the current account of that sort. Records of other open accounts are dropped here.
// The matching ones go on as signals, because the store may call this from a different thread than
// the one that owns the maps.
void CAccountBaseCalc::onTradeRecord(int kind, const datacenter::Record& record)
{
    // Indexed by kind, one name for each TradeKind value in the same order. The forex entry
    // repeats the text of the stock balance entry.
    static const QString kNames[] = {
        QStringLiteral("CAccountBaseCalc::PositionInfo"), QStringLiteral("CAccountBaseCalc::QueryFutureBalanceRsp"),
        QStringLiteral("CAccountBaseCalc::PortfolioRsp"), QStringLiteral("CAccountBaseCalc::ClientBalanceRsp"),
        QStringLiteral("CAccountBaseCalc::ClientBalanceRsp")};
    // Lives until the function returns, so slots that run directly from an emit below fall within
    // its scope too.
    net::CSlowLog slow(kSlowMs, kSlowEvent, kNames[kind]);
    if (!record || !m_pDataCenter) {
        return;
    }
    switch (kind) {
    case kPosition: {
        auto position = std::dynamic_pointer_cast<esunny::PositionInfo>(record);
        const auto account = m_pDataCenter->getCurrentFutureAccount();
        const auto info = account ? account->getAccountInfo() : nullptr;
        // The record only triggers the work: the slot reads the stored positions of the account
        // again, so the signal carries just the flag to refresh the quote subscriptions. Login is
        // required here, unlike for the balance reply below.
        if (position && info && info->is_login() && position->account() == info->tradeaccountnumber()) {
            emit sigEsunnyTradeData(true);
        }
        break;
    }
    case kFutureBalanceReply: {
        auto reply = std::dynamic_pointer_cast<esunny::QueryFutureBalanceRsp>(record);
        const auto account = m_pDataCenter->getCurrentFutureAccount();
        const auto info = account ? account->getAccountInfo() : nullptr;
        // No login check, since fillFutureAccountInfo has a separate branch for accounts that are
        // not logged in.
        if (reply && info && reply->account() == info->tradeaccountnumber()) {
            emit sigQueryFutureCcy(record);
        }
        break;
    }
    case kPortfolio:
    case kStockBalance: {
        const auto account = m_pDataCenter->getCurrentStockAccount();
        const auto info = account ? account->getAccountInfo() : nullptr;
        std::string number;
        // Both the message type and the kind must agree; a record that fits neither branch leaves
        // before the account number is compared.
        if (auto portfolio = std::dynamic_pointer_cast<ayers::PortfolioRsp>(record); portfolio && kind == kPortfolio) {
            number = portfolio->client_acc_code();
        } else if (auto balance = std::dynamic_pointer_cast<ayers::ClientBalanceRsp>(record);
                   balance && kind == kStockBalance) {
            number = balance->client_acc_code();
        } else {
            return;
        }
        if (info && number == info->tradeaccountnumber()) {
            emit sigAyersTradeData(record, true);
        }
        break;
    }
    case kFxBalance: {
        auto balance = std::dynamic_pointer_cast<norva::mt5::ClientBalanceRsp>(record);
        const auto account = m_pDataCenter->getCurrentFxAccount();
        const auto info = account ? account->getAccountInfo() : nullptr;
        if (balance && info && balance->client_acc_code() == info->tradeaccountnumber()) {
            emit sigFxBalanceChange(record);
        }
        break;
    }
    default:
        break;
    }
}

// Adds or drops the quotes of one instrument in two places: the store handles, which bring the
// records to queueQuote, and the proxy request, which is about the feed itself. Without user data
// or a known instrument neither is touched.
void CAccountBaseCalc::subscribeInstrumentQuote(int exchange, const std::string& code, bool add)
{
    const auto user = m_pDataCenter ? m_pDataCenter->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    const auto instrument = m_pDataCenter->getContractData()->findInstrument(exchange, code);
    if (!instrument) {
        return;
    }
    // The user's market right picks the snapshot's sub type, 1 with the right and 0 without, and
    // so takes part in the snapshot from which the key is built.
    const int right = user->hasMarketRight(instrument, false) ? 1 : 0;
    // The two messages are never sent; they are filled just far enough for the key helpers to
    // derive the keys under which the store files such records.
    auto basic = std::make_shared<norva::quote::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument->base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    auto snapshot = std::make_shared<norva::quote::QuoteSnapshot>();
    *snapshot->mutable_common_info() = basic->common_info();
    snapshot->set_sub_quote_type(static_cast<norva::quote::SubQuoteMsgType>(right));
    // The session is set for US exchanges only. It must be in place before the key is derived,
    // because US snapshots are filed by session.
    if (tradehelper::isUsExchange(instrument->base().exchange())) {
        snapshot->set_session_type(static_cast<norva::quote::SessionType>(m_nUsSessionType));
    }
    const int basicType = recordTypeId<norva::quote::QuoteBasicInfo>();
    const int snapshotType = recordTypeId<norva::quote::QuoteSnapshot>();
    const std::string basicKey = tradehelper::GetBasicInfoKey(basic);
    const std::string snapshotKey = tradehelper::GetSnapshotKey(snapshot);
    if (add) {
        // Repeated adds are normal, for instance when a portfolio arrives again or two zones
        // contain the same product. The handle already there is kept, so one key has one callback.
        if (!hasSubscription(basicType, basicKey)) {
            m_mapDataSub[basicType][basicKey] = user->subscribe(
                basicType, basicKey,
                guarded([](CAccountBaseCalc& calc, const datacenter::Record& record) { calc.queueQuote(record); }));
        }
        if (!hasSubscription(snapshotType, snapshotKey)) {
            m_mapDataSub[snapshotType][snapshotKey] = user->subscribe(
                snapshotType, snapshotKey, guarded([](CAccountBaseCalc& calc, const datacenter::Record& record) {
                    net::CSlowLog slow(kSlowMs, kSlowEvent, QStringLiteral("CAccountBaseCalc::QuoteSnapshot"));
                    calc.queueQuote(record);
                }));
        }
    } else {
        // Erasing the handle cancels the store subscription; a key that was not subscribed is
        // simply not found.
        m_mapDataSub[basicType].erase(basicKey);
        m_mapDataSub[snapshotType].erase(snapshotKey);
    }
    // Reached on repeated adds as well: the checks above guard the store handles, not the request
    // to the proxy. When no proxy is available the store handles remain as just set.
    const auto proxy = m_fnProxy ? m_fnProxy() : nullptr;
    if (!proxy) {
        return;
    }
    // Registered on first use and kept afterwards; a negative id means not registered yet.
    if (m_nSubscriberId < 0) {
        m_nSubscriberId = proxy->RegisterSubscriber("CAccountBaseCalc", false);
    }
    proxy::CProxyQuoteClient::InstrumentList list{{norva::quote::SUB_BASIC, {instrument}},
                                                  {norva::quote::SUB_SNAPSHOT, {instrument}}};
    // The proxy never calls it back: the quotes arrive through the store.
    proxy->Subscribe(m_nSubscriberId, std::move(list), norva::quote::SUB_WITH_MSG_DATA,
                     [](proxy::CProxyQuoteClient::MessagePtr, proxy::CProxyQuoteClient::InstrumentList, const bool&) {},
                     add, static_cast<norva::quote::SessionType>(m_nUsSessionType));
}

// Hands a quote from the store over to the object's thread. The posted call holds its own
// reference to the record, and Qt discards it if this object is destroyed before it runs.
void CAccountBaseCalc::queueQuote(const datacenter::Record& record)
{
    if (!record) {
        return;
    }
    // Always queued: a replay inside a recalculation must not enter it again.
    QMetaObject::invokeMethod(
        this, [this, record] { slotCalcAccountDetailByQuoteData(record); }, Qt::QueuedConnection);
}

// Stores the last price if the snapshot is usable. The instrument is returned even when the price
// is not taken, so the caller still marks its account kind for recalculation; null means the
// contract is unknown.
CAccountBaseCalc::InstrumentPtr CAccountBaseCalc::updatePriceFromSnapshot(
    const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot)
{
    const auto instrument = m_pDataCenter->getContractData()->findInstrument(snapshot->common_info().exchange(),
                                                                           snapshot->common_info().instr_code());
    if (!instrument || !tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return instrument;
    }
    const auto local = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, instrument->proc().category_type());
    // A snapshot without a valid last price leaves the earlier one in the map, so the holding
    // keeps its value and does not drop out of the totals.
    if (local && tradehelper::isValidPrice(local->last())) {
        m_mapLastPrice[priceKeyOf(*instrument)] = local->last();
    }
    return instrument;
}

// Uses the previous close as a fallback until a valid price is held. If the close is 10 and a
// snapshot then brings 10.5, a later basic record finds 10.5 and changes nothing; in the other
// order the snapshot overwrites the 10.
CAccountBaseCalc::InstrumentPtr CAccountBaseCalc::updatePriceFromBasicInfo(
    const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic)
{
    const auto instrument = m_pDataCenter->getContractData()->findInstrument(basic->common_info().exchange(),
                                                                           basic->common_info().instr_code());
    if (!instrument) {
        return instrument;
    }
    const std::string key = priceKeyOf(*instrument);
    auto held = m_mapLastPrice.find(key);
    if (held != m_mapLastPrice.end() && tradehelper::isValidPrice(held->second)) {
        return instrument;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, instrument->proc().category_type());
    if (local && tradehelper::isValidPrice(local->pre_close())) {
        m_mapLastPrice[key] = local->pre_close();
    }
    return instrument;
}

// Takes the price into the map and marks the account kind it affects; the figures themselves wait
// for runQuoteRecalcs. If five stock quotes are already queued, the first queues the recalculation
// behind the other four, and it then runs once with all five prices.
void CAccountBaseCalc::slotCalcAccountDetailByQuoteData(norva::pylon::data::IMessagePtr priceData)
{
    if (!priceData || !m_pDataCenter) {
        return;
    }
    InstrumentPtr instrument;
    if (auto snapshot = std::dynamic_pointer_cast<norva::quote::QuoteSnapshot>(priceData)) {
        instrument = updatePriceFromSnapshot(snapshot);
    } else if (auto basic = std::dynamic_pointer_cast<norva::quote::QuoteBasicInfo>(priceData)) {
        instrument = updatePriceFromBasicInfo(basic);
    }
    if (!instrument) {
        return;
    }
    // Options count as futures here. For other categories the price is stored but no recalculation
    // follows.
    const int category = instrument->proc().category_type();
    if (category == norva::common::STOCKS) {
        m_bStockDirty = true;
    } else if (category == norva::common::FUTURE || category == norva::common::OPT) {
        m_bFutureDirty = true;
    } else {
        return;
    }
    // One recalculation per account kind after the quotes already queued: a burst costs one.
    if (!m_bRecalcQueued) {
        m_bRecalcQueued = true;
        QMetaObject::invokeMethod(this, [this] { runQuoteRecalcs(); }, Qt::QueuedConnection);
    }
}

// Recalculates the marked account kinds from stored records. It is queued only by
// slotCalcAccountDetailByQuoteData, after that has checked the data center, which is why the
// pointer is used without a test here.
void CAccountBaseCalc::runQuoteRecalcs()
{
    // Cleared before the work starts, so a quote handled afterwards can queue the next run.
    m_bRecalcQueued = false;
    // Reads and clears the flag in one step. The counter goes up even if there turns out to be no
    // current account.
    if (std::exchange(m_bStockDirty, false)) {
        ++m_nQuoteRecalcs;
        const auto account = m_pDataCenter->getCurrentStockAccount();
        const auto info = account ? account->getAccountInfo() : nullptr;
        if (info) {
            const std::string number = info->tradeaccountnumber();
            // The false passed on keeps the quote subscriptions untouched: a price change does not
            // alter what is held, and each add would send another request to the proxy.
            if (auto portfolio = account->getData(recordTypeId<ayers::PortfolioRsp>(), number)) {
                slotCalcAccountDetailByAyersTradeData(portfolio, false);
            }
            if (auto balance = account->getData(recordTypeId<ayers::ClientBalanceRsp>(), number)) {
                slotCalcAccountDetailByAyersTradeData(balance, false);
            }
        }
    }
    if (std::exchange(m_bFutureDirty, false)) {
        ++m_nQuoteRecalcs;
        slotCalcAccountDetailByEsunnyTradeData(false);
    }
}

// Follows a change of the US trading session. An unchanged session returns early, so repeated
// status messages cause no recalculation or subscription.
void CAccountBaseCalc::slotUpdateTradeStatus(norva::common::ProductTradeStatus status)
{
    const int session = tradehelper::usPriceSession(status);
    if (session == m_nUsSessionType) {
        return;
    }
    const auto account = m_pDataCenter ? m_pDataCenter->getCurrentStockAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    const auto portfolio = info ? account->getData(recordTypeId<ayers::PortfolioRsp>(), info->tradeaccountnumber())
                                : datacenter::Record();
    if (portfolio) {
        slotCalcAccountDetailByAyersTradeData(portfolio, false);
        // Has to change before the next call, because subscribeInstrumentQuote reads it both for
        // the snapshot key and for the proxy request.
        m_nUsSessionType = session;
        // Subscribes the held US instruments under the new session's snapshot keys.
        slotCalcAccountDetailByAyersTradeData(portfolio, true);
    }
    // Needed when no portfolio is stored: later subscriptions must still use the new session.
    m_nUsSessionType = session;
}

// Writes the record into the account's store under its account number, which is how subscribers to
// CAccountInfo learn of the new figures. A null account or record is passed over.
void CAccountBaseCalc::publish(const AccountPtr& account, const std::shared_ptr<CAccountInfo>& info)
{
    if (account && info) {
        account->setData(recordTypeId<CAccountInfo>(), info->tradeaccountnumber(), info);
    }
}

// ---- securities ----

std::string CAccountBaseCalc::productPriceKey(const ayers::PortfolioProductRsp& product) const
{
    // Must yield the text priceKeyOf gives for the same instrument. For a US product the exchange
    // name is taken from the contract found by its code, since the listing exchange there can
    // differ from the one in the portfolio; if no contract is found, the product's own exchange
    // name stays.
    std::string exchange = utils::GetEnumValueName(product, "exchange_code", product.exchange_code());
    if (tradehelper::isUsExchange(product.exchange_code())) {
        if (auto instrument = m_pDataCenter->getContractData()->findInstrumentByCode(product.product_code())) {
            exchange = exchangeName(*instrument);
        }
    }
    return exchange + product.product_code();
}

// Entry point for both stock records. A portfolio brings holdings and cash and goes to
// calcPortfolio; a balance only fills the hold, withdrawal and margin call fields. The flag
// matters for portfolios alone.
void CAccountBaseCalc::slotCalcAccountDetailByAyersTradeData(norva::pylon::data::IMessagePtr priceData, bool bAddSub)
{
    const auto account = m_pDataCenter ? m_pDataCenter->getCurrentStockAccount() : nullptr;
    if (!account || !account->getAccountInfo()) {
        return;
    }
    if (auto portfolio = std::dynamic_pointer_cast<ayers::PortfolioRsp>(priceData)) {
        calcPortfolio(account, portfolio, bAddSub);
        return;
    }
    // For a message of another type this is null: the updater then changes nothing and the record
    // is published as it stands.
    auto balance = std::dynamic_pointer_cast<ayers::ClientBalanceRsp>(priceData);
    const auto info = account->updateAccountInfo([&balance](CAccountInfo& record) {
        // The case is tested first because mutable_stock() on a protobuf oneof would discard
        // whatever other part is set and replace it with an empty stock part.
        if (!balance || record.AccountInfoData_case() != CAccountInfo::kStock) {
            return;
        }
        for (auto& entry : *record.mutable_stock()->mutable_total_info()) {
            for (const auto& bal : balance->bals()) {
                const bool taken = entry.zone() == "HK"   ? bal.ccy() == ayers::HKD
                                   : entry.zone() == "US" ? bal.ccy() == ayers::USD
                                                          : true;
                if (taken) {
                    entry.set_frozen_money(bal.cash_on_hold());
                    entry.set_with_draw(bal.cash_withdraw());
                    entry.set_margin_call(bal.margin_call());
                }
            }
        }
    });
    publish(account, info);
}

// Values the holdings for each zone, then brings the quote subscriptions in line with them. Zone
// "HK" takes SEHK products, "US" takes US exchanges, and a zone with another name takes every
// product.
void CAccountBaseCalc::calcPortfolio(const AccountPtr& account, const std::shared_ptr<ayers::PortfolioRsp>& portfolio,
                                     bool bAddSub)
{
    // A missing or unusable rate keeps the US zone in its own currency (a zero rate would make
    // its figures infinite).
    double usDivisor = 1.0;
    if (auto rate = account->getDataAs<ayers::CcyEnqSubRsp>(recordTypeId<ayers::CcyEnqSubRsp>(), "USD");
        rate && rate->rate() > 0 && std::isfinite(rate->rate())) {
        usDivisor = rate->rate();
    }
    // Each product's price key, worked out once for all zones.
    std::vector<std::pair<double, bool>> prices;  // (price, valid)
    // Filled in product order, because the zone loop below looks a price up by the product's
    // index.
    prices.reserve(portfolio->product_size());
    for (const auto& product : portfolio->product()) {
        auto it = m_mapLastPrice.find(productPriceKey(product));
        const double price = it == m_mapLastPrice.end() ? 0.0 : it->second;
        prices.emplace_back(price, tradehelper::isValidPrice(price));
    }
    bool hasStockZones = false;
    const auto info = account->updateAccountInfo([&](CAccountInfo& record) {
        // Assigned on each run and not just set to true, since the store may retry the change with
        // a different record.
        hasStockZones = record.AccountInfoData_case() == CAccountInfo::kStock;
        if (!hasStockZones) {
            return;
        }
        for (auto& entry : *record.mutable_stock()->mutable_total_info()) {
            const bool hk = entry.zone() == "HK";
            const bool us = entry.zone() == "US";
            // The sums start at zero inside the updater for each zone, so a retried change does
            // not count anything twice.
            double cash = 0;
            double own = 0;
            double ipoHold = 0;
            // "HK" adds up the cash that is not in USD, converted at each line's rate, but takes
            // its own amount and IPO hold from the HKD line alone. With 1000 HKD at rate 1 and 200
            // of another currency at 1.1, cash is 1220 and the own amount 1000. "US" takes the
            // first USD line unconverted.
            for (const auto& item : portfolio->cash()) {
                if (hk) {
                    if (item.ccy() != ayers::USD) {
                        cash += item.rate() * item.amt();
                    }
                    if (item.ccy() == ayers::HKD) {
                        own = item.amt();
                        ipoHold = item.ipo_hold();
                    }
                } else if (us && item.ccy() == ayers::USD) {
                    cash = item.amt();
                    own = item.amt();
                    break;
                }
            }
            double market = 0;
            double profit = 0;
            for (int i = 0; i < portfolio->product_size(); ++i) {
                const auto& product = portfolio->product(i);
                if ((hk && !tradehelper::isSehk(product.exchange_code())) ||
                    (us && !tradehelper::isUsExchange(product.exchange_code()))) {
                    continue;
                }
                const auto [price, valid] = prices[i];
                // A product without a valid price counts neither in the market value nor in the
                // profit; otherwise a price of 0 would show the whole cost as a loss.
                if (!valid) {
                    continue;
                }
                market += product.qty() * price * product.rate();
                // Profit is rounded per product before it is added: two products with 0.004 each
                // give 0, not 0.01. The market value is summed unrounded.
                profit += round2((price - product.avg_cost()) * product.qty() * product.rate());
            }
            // Product amounts are already multiplied by the product's rate, so the US zone divides
            // them back. For 100 shares at 20 with both rates 7.8, the market sum is 15600 and the
            // zone shows 2000.
            const double divisor = us ? usDivisor : 1.0;
            entry.set_max_avail_buy(portfolio->avail_pp() / divisor);
            entry.set_total_margin_value(portfolio->total_margin_value() / divisor);
            // Without a LOAN line the limit set earlier stays in the entry.
            for (const auto& limit : portfolio->limit()) {
                if (limit.limit_code() == ayers::LOAN) {
                    entry.set_max_loan_limit(limit.limit_value());
                }
            }
            // Cash is added after the division because it is already in the zone's currency: 15600
            // / 7.8 plus 500 USD gives 2500.
            entry.set_total_assets(market / divisor + cash);
            entry.set_total_market(market / divisor);
            entry.set_position_profit(profit / divisor);
            entry.set_amt(own);
            entry.set_ipo_hold(ipoHold);
        }
    });
    if (bAddSub && hasStockZones) {
        // Every zone takes its products in turn; each instrument is asked for once per zone.
        for (const auto& entry : info->stock().total_info()) {
            const bool hk = entry.zone() == "HK";
            const bool us = entry.zone() == "US";
            for (const auto& product : portfolio->product()) {
                if ((hk && !tradehelper::isSehk(product.exchange_code())) ||
                    (us && !tradehelper::isUsExchange(product.exchange_code()))) {
                    continue;
                }
                if (auto instrument = m_pDataCenter->getContractData()->findInstrumentByCode(product.product_code())) {
                    subscribeInstrumentQuote(instrument->base().exchange(), instrument->base().instr_code(), true);
                }
            }
        }
    }
    if (bAddSub) {
        // Drops the quotes of products that have left the portfolio. If the last one held A and B
        // and this one holds B and C, only A is unsubscribed; C was added above when the record
        // has stock zones.
        std::set<std::string> held;
        for (const auto& product : portfolio->product()) {
            held.insert(product.product_code());
        }
        for (const auto& product : m_lastPortfolioProducts) {
            if (held.count(product.product_code()) > 0) {
                continue;
            }
            if (auto instrument = m_pDataCenter->getContractData()->findInstrumentByCode(product.product_code())) {
                subscribeInstrumentQuote(instrument->base().exchange(), instrument->base().instr_code(), false);
            }
        }
    }
    m_lastPortfolioProducts = portfolio->product();
    publish(account, info);
}

// ---- futures ----

void CAccountBaseCalc::fillFutureAccountInfo(const esunny::FutureBalance& balance, CAccountFutureInfo& entry,
                                             bool loginCheck, bool loggedIn) const
{
    // The amounts share the balance's own precision: 12345 available at precision 2 is shown as
    // 123.45.
    const double p = scale(static_cast<int>(balance.precision()));
    entry.set_max_available(balance.available() / p);
    entry.set_with_draw(balance.with_draw() / p);
    entry.set_frozen_money((balance.buy_freeze_margin() + balance.freeze_fee()) / p);
    entry.set_maintenance_margin(balance.maintenance_margin() / p);
    entry.set_initial_margin(balance.initial_margin() / p);
    entry.set_close_profit(balance.close_profit() / p);
    // Logged out, with the check asked for, equity and position profit are taken from the balance
    // as sent. Otherwise equity is built on the profit already in the entry, so a caller must set
    // that first: funds of 10000.00 and a profit of 250 give 10250.
    if (loginCheck && !loggedIn) {
        entry.set_equity(balance.equity() / p);
        entry.set_position_profit(balance.position_profit() / p);
    } else {
        entry.set_equity(static_cast<double>(balance.auth_value() + balance.balance()) / p + entry.position_profit());
    }
    // Equity over initial margin, for example 10250 / 2050 = 5. With no margin in use DBL_MAX
    // stands for no risk and avoids a division by zero.
    entry.set_risk_rate(entry.initial_margin() == 0 ? DBL_MAX : entry.equity() / entry.initial_margin());
}

void CAccountBaseCalc::appendFutureZone(CAccountInfo& info, const esunny::FutureBalance& balance,
                                        const std::string& zone, bool loggedIn) const
{
    // A new entry has a position profit of 0, so for a logged in account equity starts as funds
    // alone until the next position calculation adds the profit.
    auto* entry = info.mutable_future()->add_total_info();
    entry->set_zone(zone);
    fillFutureAccountInfo(balance, *entry, true, loggedIn);
}

// Adds one position to one zone. "ALL" takes every position, converted at the balance's exchange
// rate; another zone takes just those of its own currency, at rate 1. Buying 2 at 20000 with price
// 20100 and multiplier 50 adds 10000 to the currency zone, and 78000 to "ALL" at rate 7.8.
void CAccountBaseCalc::addFuturePositionProfit(const esunny::PositionInfo& position,
                                               const esunny::FutureBalance& balance, CAccountFutureInfo& entry,
                                               const InstrumentPtr& instrument, double price) const
{
    const bool all = entry.zone() == "ALL";
    if (!all && static_cast<int>(balance.currency()) != zoneNumber(entry.zone())) {
        return;
    }
    const double positionScale = scale(static_cast<int>(position.precision()));
    const double average = position.average() / positionScale;
    // Any direction other than BUY counts as short here; the caller has already left out
    // directions of 0 or below.
    const double unit = position.direct() == esunny::BUY ? price - average : average - price;
    // The rate is scaled like the balance's own amounts, by its precision, not the position's.
    const double rate = all ? balance.exchange_rate() / scale(static_cast<int>(balance.precision())) : 1.0;
    const auto local = tradehelper::toLocalFtOrOptInstr(instrument);
    // Without local contract data the multiplier is 0: the position adds no profit, but the entry
    // is still refilled from the balance.
    const double multiplier = local ? static_cast<double>(local->contract_multiplier()) : 0.0;
    entry.set_position_profit(entry.position_profit() + round2(position.position() * unit * multiplier * rate));
    // Runs after the profit is added, because equity and risk rate are derived from it; after the
    // last position they match the full sum.
    fillFutureAccountInfo(balance, entry, false, true);
}

// Builds or refreshes the zones of the current futures account. The first reply for an account
// number rebuilds the list with "ALL" in front, then one zone per currency not yet present; later
// replies update the entries in place and append currencies that are new.
void CAccountBaseCalc::slotAddFutureCcy(norva::pylon::data::IMessagePtr queryBalanceData)
{
    auto reply = std::dynamic_pointer_cast<esunny::QueryFutureBalanceRsp>(queryBalanceData);
    const auto account = reply && m_pDataCenter ? m_pDataCenter->getCurrentFutureAccount() : nullptr;
    const auto current = account ? account->getAccountInfo() : nullptr;
    // Checked again although onTradeRecord did so: the signal may have been queued, and the
    // current account can change in between.
    if (!current || reply->account() != current->tradeaccountnumber()) {
        return;
    }
    // Without a sum in the reply, "ALL" is filled from a default message, whose amounts are all
    // zero.
    const esunny::FutureBalance total = reply->has_sum_balance() ? reply->sum_balance() : esunny::FutureBalance();
    const bool loggedIn = m_pDataCenter->isCurrentFutureAccountLoggedIn();
    const bool first = std::find(m_vecFutureBalanceAccount.begin(), m_vecFutureBalanceAccount.end(),
                                 reply->account()) == m_vecFutureBalanceAccount.end();
    if (first) {
        m_vecFutureBalanceAccount.push_back(reply->account());
    } else {
        for (int i = 0; i < reply->balances_size(); ++i) {
            NLOG_DEBUG << " balances= " << reply->ShortDebugString();
        }
    }
    const auto info = account->updateAccountInfo([&](CAccountInfo& record) {
        if (first) {
            // Starting empty matters: the record may still contain zones from before this
            // calculator saw a reply. mutable_future() also selects the future part if another one
            // was set.
            record.mutable_future()->clear_total_info();
            appendFutureZone(record, total, "ALL", loggedIn);
            for (const auto& balance : reply->balances()) {
                bool matched = false;
                for (const auto& entry : record.future().total_info()) {
                    // "ALL" reads as 0 in this comparison, so in the first reply a balance of
                    // currency 0 counts as present and gets no zone of its own.
                    matched = matched || zoneNumber(entry.zone()) == static_cast<int>(balance.currency());
                }
                if (!matched) {
                    appendFutureZone(record, balance, std::to_string(balance.currency()), loggedIn);
                }
            }
            return;
        }
        // Selects the future part even when the reply lists no balances and the loop below does
        // not run.
        if (record.AccountInfoData_case() != CAccountInfo::kFuture) {
            record.mutable_future();
        }
        for (const auto& balance : reply->balances()) {
            bool matched = false;
            for (auto& entry : *record.mutable_future()->mutable_total_info()) {
                if (entry.zone() == "ALL") {
                    // Passed, never matched: a later balance of currency 0 gets a zone "0".
                    fillFutureAccountInfo(total, entry, true, loggedIn);
                    continue;
                }
                if (zoneNumber(entry.zone()) == static_cast<int>(balance.currency())) {
                    fillFutureAccountInfo(balance, entry, true, loggedIn);
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                appendFutureZone(record, balance, std::to_string(balance.currency()), loggedIn);
            }
        }
    });
    publish(account, info);
}

CAccountBaseCalc::InstrumentPtr CAccountBaseCalc::findPositionInstrument(const esunny::PositionInfo& position) const
{
    // The position carries the gateway's exchange value, so it is converted before the contract
    // lookup; the unsubscribe step for closed positions uses the same conversion.
    return m_pDataCenter->getContractData()->findInstrument(tradehelper::convertExchange(position.exchange(), true),
                                                            position.instr_code());
}

// Recalculates the position profit of the futures zones from the stored positions, not from a
// single changed one. Prices and balances are gathered first, then applied to each zone in one
// update of the record.
void CAccountBaseCalc::slotCalcAccountDetailByEsunnyTradeData(bool bAddSub)
{
    const auto account = m_pDataCenter ? m_pDataCenter->getCurrentFutureAccount() : nullptr;
    const auto current = account ? account->getAccountInfo() : nullptr;
    if (!current) {
        return;
    }
    std::map<std::string, PositionPtr> positions;
    std::map<std::string, InstrumentPtr> instruments;
    for (const auto& position : account->getDataListAs<esunny::PositionInfo>(recordTypeId<esunny::PositionInfo>())) {
        // Closed positions stay in the store with quantity 0; leaving them out here is also what
        // makes the comparison with the last positions drop their quotes.
        if (!position || position->direct() <= 0 || position->position() <= 0) {
            continue;
        }
        if (auto instrument = findPositionInstrument(*position)) {
            const std::string key = priceKeyOf(*instrument);
            positions[key] = position;
            instruments[key] = instrument;
        }
    }
    // What each position contributes: its price and the stored balance of its currency.
    struct Applied
    {
        PositionPtr position;
        InstrumentPtr instrument;
        double price;
        std::shared_ptr<esunny::FutureBalance> balance;
    };
    std::vector<Applied> applied;
    const int balanceType = recordTypeId<esunny::FutureBalance>();
    for (const auto& [key, position] : positions) {
        auto it = m_mapLastPrice.find(key);
        const double price = it == m_mapLastPrice.end() ? 0.0 : it->second;
        // A position without a valid price is left out, as is one whose currency has no stored
        // balance; both still keep their quote subscription, so a later price can bring them in.
        if (!tradehelper::isValidPrice(price)) {
            continue;
        }
        const auto& instrument = instruments[key];
        // The name of the currency enum value is the key of the stored balance; the total over
        // currencies is stored beside them as "HKDSum".
        const std::string currency =
            utils::GetEnumValueName(instrument->base(), "trade_currency", instrument->base().trade_currency());
        if (auto balance = account->getDataAs<esunny::FutureBalance>(balanceType, currency)) {
            applied.push_back({position, instrument, price, balance});
        }
    }
    const auto totalHkd = account->getDataAs<esunny::FutureBalance>(balanceType, "HKDSum");
    const bool isLogin = current->is_login();
    bool hasZones = false;
    const auto info = account->updateAccountInfo([&](CAccountInfo& record) {
        if (record.AccountInfoData_case() != CAccountInfo::kFuture) {
            return;
        }
        for (auto& entry : *record.mutable_future()->mutable_total_info()) {
            hasZones = true;
            // The positions are added onto this field, so without the reset each recalculation
            // would pile up: 100 followed by 120 would show 220.
            entry.set_position_profit(0);
            for (const auto& item : applied) {
                addFuturePositionProfit(*item.position, *item.balance, entry, item.instrument, item.price);
            }
            // The loop filled "ALL" from the balances of single currencies. The stored total now
            // replaces those amounts, while the profit summed over the positions stays and goes
            // into the new equity.
            if (entry.zone() == "ALL" && totalHkd) {
                fillFutureAccountInfo(*totalHkd, entry, false, true);
            }
        }
    });
    if (bAddSub && isLogin) {
        if (hasZones) {
            // Each zone subscribes the held instruments in turn; the first does it, the rest find
            // their handles.
            for (const auto& [key, instrument] : instruments) {
                subscribeInstrumentQuote(instrument->base().exchange(), instrument->base().instr_code(), true);
            }
        }
        // Compares with the positions of the previous run: an instrument held then but not now
        // loses its quotes. The stored position supplies exchange and code, as the instrument map
        // covers current holdings only.
        for (const auto& [key, position] : m_mapLastFuturePosition) {
            if (positions.count(key) == 0) {
                subscribeInstrumentQuote(tradehelper::convertExchange(position->exchange(), true),
                                         position->instr_code(), false);
            }
        }
    }
    m_mapLastFuturePosition = positions;
    // Logged out, the account's record has been updated above but is not published to the store.
    if (isLogin) {
        publish(account, info);
    }
}

// ---- forex ----

void CAccountBaseCalc::slotFxBalanceChange(norva::pylon::data::IMessagePtr data)
{
    // Replaces the forex figures with those of the reply. Unlike stock and futures there are no
    // zones: the record gets a single entry, rebuilt each time.
    auto balance = std::dynamic_pointer_cast<norva::mt5::ClientBalanceRsp>(data);
    const auto account = balance && m_pDataCenter ? m_pDataCenter->getCurrentFxAccount() : nullptr;
    const auto current = account ? account->getAccountInfo() : nullptr;
    // The current account may have changed while the signal was queued, so the number is compared
    // once more.
    if (!current || balance->client_acc_code() != current->tradeaccountnumber()) {
        return;
    }
    const auto info = account->updateAccountInfo([&balance, &account](CAccountInfo& record) {
        auto* fx = record.mutable_fx();
        fx->clear_total_info();
        auto* entry = fx->add_total_info();
        const auto& rsp = balance->account_info();
        entry->set_client_acc_code(balance->client_acc_code());
        entry->set_name(std::string());
        entry->set_leverage(rsp.margin_level());
        entry->set_balance(rsp.balance());
        entry->set_equity(rsp.equity());
        entry->set_margin(rsp.margin());
        entry->set_margin_free(rsp.margin_free());
        entry->set_awb(rsp.awb());
        entry->set_profit(rsp.profit());
        // Rows that price the positions stand over the reply: it may be older than their prices,
        // and at rest no later price would mend it. Read here, so a retried change reads it again.
        double rows = 0;
        // When the helper returns false the profit and the other figures stay as the reply gave
        // them.
        if (tradehelper::fxRowsProfit(*account, balance->client_acc_code(), rows)) {
            tradehelper::applyFxRowsProfit(*entry, rows);
        }
    });
    publish(account, info);
}

}  // namespace norva::pylon::calc
