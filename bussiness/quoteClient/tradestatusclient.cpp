/*
 * Follows the trade status of one product at a time and reports it through Qt signals.
 * QueryTradeStatus sets the product, subscribes to the contract store's trade status records,
 * replays a stored one, then sends a query whose usable answer is stored as well. Stored records
 * and query answers both pass a product code check before anything is emitted. The callbacks reach
 * the client through a shared guard, which is locked before the product code's own mutex.
 * GetTradeStatusData reads the store alone and sends nothing.
 */
#include "bussiness/quoteClient/tradestatusclient.h"

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::trade {

namespace {

namespace pbq = norva::quote;

std::mutex g_queryMutex;
QuoteQuery g_query;

int sessionOf(int status)
{
    // The session of the extended line beside the regular one (the quote page's 盘前价 line) is
    // the one that prices a stock: none while the regular session trades.
    return tradehelper::usPriceSession(status);
}

// A record with just the two identifying fields filled in, because MakeTradeStatusKey takes a
// record. Lookups thus build their key with the same function as the write of a reply.
std::shared_ptr<pbq::TradeStatusData> keyRecord(const std::string& code, int exchange)
{
    auto record = std::make_shared<pbq::TradeStatusData>();
    record->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    record->set_productcode(code);
    return record;
}

}  // namespace

// Sets the fallback for clients constructed without a query of their own. QueryTradeStatus reads
// it at each call, so a later change also reaches existing clients.
void setTradeStatusQuery(QuoteQuery query)
{
    std::lock_guard<std::mutex> lock(g_queryMutex);
    g_query = std::move(query);
}

// Held by every handler; the destructor empties it under its mutex, after which no handler
// reaches the client.
struct CTradeStatusClient::CGuard
{
    std::mutex m_mutex;
    CTradeStatusClient* m_pClient = nullptr;
};

CTradeStatusClient::CTradeStatusClient(std::shared_ptr<datacenter::IDataCenter> dataCenter, QuoteQuery query)
    : oms::ITradeStatusClient(nullptr),
      m_dataCenter(dataCenter ? std::move(dataCenter) : tradehelper::providedDataCenter()),
      m_query(std::move(query)),
      m_guard(std::make_shared<CGuard>())
{
    m_guard->m_pClient = this;
}

CTradeStatusClient::~CTradeStatusClient()
{
    {
        // A handler holds this mutex for its whole call into the client, so this waits for a
        // running one to finish before members are destroyed.
        std::lock_guard<std::mutex> lock(m_guard->m_mutex);
        m_guard->m_pClient = nullptr;
    }
    m_subscription.reset();
}

std::string CTradeStatusClient::productCode()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strProductCode;
}

void CTradeStatusClient::QueryTradeStatus(const std::string& code, int exchange)
{
    {
        // The code is set before subscribing, since onStored compares each record with it. The
        // lock ends with this block: onRecord below runs onStored on this thread, which takes
        // m_mutex again through productCode() and would deadlock if it were still held.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_strProductCode = code;
    }
    const auto contracts = m_dataCenter ? m_dataCenter->getContractData() : nullptr;
    if (!contracts) {
        NLOG_ERR << " no contract store: the trade status of " << code << " is not followed";
        return;
    }
    const int typeId = datacenter::recordTypeId<pbq::TradeStatusData>();
    // Weak, so that the stored handler does not extend the guard's life; once the client has gone,
    // lock() gives null and the record is ignored.
    std::weak_ptr<CGuard> weakGuard = m_guard;
    const auto onRecord = [weakGuard](const datacenter::Record& record) {
        const auto guard = weakGuard.lock();
        if (!guard) {
            return;
        }
        std::lock_guard<std::mutex> lock(guard->m_mutex);
        if (guard->m_pClient != nullptr) {
            guard->m_pClient->onStored(record);
        }
    };
    // Assigning replaces the subscription of an earlier call, so a client follows one product at a
    // time.
    m_subscription = contracts->subscribe(typeId, std::string(), onRecord);
    // The store replays only a record of the exact key: the product's own comes from here.
    if (const auto stored = contracts->getData(typeId, tradehelper::MakeTradeStatusKey(keyRecord(code, exchange)))) {
        onRecord(stored);
    }

    QuoteQuery query = m_query;
    if (!query) {
        // Copied under the lock and called after it is released, so a query that takes long or
        // calls setTradeStatusQuery does not block on this mutex.
        std::lock_guard<std::mutex> lock(g_queryMutex);
        query = g_query;
    }
    if (!query) {
        NLOG_ERR << " no quote query: the trade status of " << code << " is not asked for";
        return;
    }
    auto request = std::make_shared<pbq::QueryTradeStatusMsgReq>();
    request->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    request->add_productlist(code);
    std::weak_ptr<CGuard> replyGuard = m_guard;
    std::weak_ptr<datacenter::CContractData> weakContracts = contracts;
    query(request, pbq::QUERY_TRADE_STATUS_REQ,
            [replyGuard, weakContracts](data::IMessagePtr reply, data::IMessagePtr error, const bool&) {
                // An error leaves the subscription in place, so later pushes still arrive.
                if (error) {
                    return;
                }
                std::shared_ptr<pbq::TradeStatusData> first;
                {
                    const auto guard = replyGuard.lock();
                    if (!guard) {
                        return;
                    }
                    std::lock_guard<std::mutex> lock(guard->m_mutex);
                    if (guard->m_pClient == nullptr) {
                        return;
                    }
                    // Emits the signals under the guard and returns the record to store, or null
                    // when the reply is unusable.
                    first = guard->m_pClient->onReply(reply);
                }
                // Outside the guard: storing runs the handlers of every client at once, this one's too.
                const auto contracts = weakContracts.lock();
                if (first && contracts) {
                    contracts->setData(datacenter::recordTypeId<pbq::TradeStatusData>(),
                                       tradehelper::MakeTradeStatusKey(first), first);
                }
            });
}

void CTradeStatusClient::onStored(const data::IMessagePtr& record)
{
    // The cast gives null for a null record as well as for one of another type, so both are
    // dropped here.
    const auto* status = dynamic_cast<const pbq::TradeStatusData*>(record.get());
    if (status == nullptr) {
        return;
    }
    NLOG_DEBUG << " receive TradeStatusData:" << utils::messageToSingleLine(*status);
    if (status->productcode() != productCode()) {
        return;
    }
    Q_EMIT sigUpdateTradeStatus(status->status());
    Q_EMIT sigUsStockSessionType(static_cast<pbq::SessionType>(sessionOf(status->status())));
    Q_EMIT sigUpdateTradeData(*status);
}

std::shared_ptr<pbq::TradeStatusData> CTradeStatusClient::onReply(const data::IMessagePtr& reply)
{
    const auto* carrier = dynamic_cast<const pbq::QuoteMsgCarrier*>(reply.get());
    if (carrier == nullptr) {
        return nullptr;
    }
    pbq::QueryTradeStatusMsgRsp response;
    if (!response.ParseFromString(carrier->data())) {
        NLOG_ERR << " QUERY_TRADE_STATUS_RSP not readable, length " << static_cast<uint64_t>(carrier->data().size());
        return nullptr;
    }
    NLOG_DEBUG << " QUERY_TRADE_STATUS_RSP:"
               << "structid=" << datacenter::recordTypeId<pbq::QueryTradeStatusMsgRsp>()
               << ",data=" << utils::messageToSingleLine(response);
    // The request named one product, so the first entry is enough. If A is queried and then B
    // before A's answer arrives, that answer carries A while productCode() is B: it is neither
    // emitted nor stored.
    if (response.data_size() == 0 || response.data(0).productcode() != productCode()) {
        return nullptr;
    }
    // A shared copy, because response ends with this call while the store receives the record
    // afterwards.
    auto first = std::make_shared<pbq::TradeStatusData>(response.data(0));
    Q_EMIT sigUpdateTradeData(*first);
    Q_EMIT sigUpdateTradeStatus(first->status());
    Q_EMIT sigUsStockSessionType(static_cast<pbq::SessionType>(sessionOf(first->status())));
    return first;
}

int CTradeStatusClient::GetTradeStatusData(const std::string& code, int exchange)
{
    // Without user data the result is 0 even if a record is stored; 0 also stands for a missing
    // store or record.
    if (!m_dataCenter || !m_dataCenter->getUserData(std::string())) {
        return 0;
    }
    const auto contracts = m_dataCenter->getContractData();
    if (!contracts) {
        return 0;
    }
    const auto stored = contracts->getDataAs<pbq::TradeStatusData>(
        datacenter::recordTypeId<pbq::TradeStatusData>(), tradehelper::MakeTradeStatusKey(keyRecord(code, exchange)));
    return stored ? sessionOf(stored->status()) : 0;
}

}  // namespace norva::pylon::trade
