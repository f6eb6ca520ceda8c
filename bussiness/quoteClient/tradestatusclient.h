#pragma once

// Follows the trading status of one product through the quote service: the query reply once,
// then every TradeStatusData record the contract store receives (the quote pushes, and the copy a
// reply stores). Tells its owner the status and the US session type derived from it. The store
// and reply handlers reach the client through a guard its destructor empties, so a reply that
// comes after the client is gone is dropped. Signals come on the thread that stored the record
// (the caller of QueryTradeStatus, the quote flush, the quote loop); GUI receivers get them queued.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "bussiness/services/i_trade_status_client.h"
#include "common/msg/message_ptr.h"
#include "quote_msg_def.pb.h"
#include "quote_type_def.pb.h"

namespace norva::pylon::datacenter {
class IDataCenter;
}

namespace norva::pylon::trade {

// Sends a quote query (request, quote message type) and calls back once with the reply carrier
// or an error; the business center's is the subscription proxy's QueryQuoteData.
using QuoteQuery = std::function<void(data::IMessagePtr request, int type,
                                      std::function<void(data::IMessagePtr, data::IMessagePtr, const bool&)> reply)>;

// Any thread. The query of the clients made without one, read at their QueryTradeStatus; the
// business center registers it.
void setTradeStatusQuery(QuoteQuery query);

class CTradeStatusClient : public oms::ITradeStatusClient
{
    Q_OBJECT

public:
    // Without a data center the one registered with the trade helpers; without a query the
    // registered one. No Qt parent: the owner holds it by a shared pointer.
    explicit CTradeStatusClient(std::shared_ptr<datacenter::IDataCenter> dataCenter = nullptr,
                                QuoteQuery query = nullptr);
    ~CTradeStatusClient() override;

    // The caller's thread, once. Emits at once when the store holds the product's status.
    void QueryTradeStatus(const std::string& code, int exchange) override;
    // Any thread. The session type of the stored status of (code, exchange); 0 without one or
    // before a user has logged in.
    int GetTradeStatusData(const std::string& code, int exchange);

signals:
    void sigUpdateTradeData(norva::quote::TradeStatusData data);
    void sigUsStockSessionType(norva::quote::SessionType sessType);

private:
    struct CGuard;
    // Any thread, under the guard: a record of the store.
    void onStored(const data::IMessagePtr& record);
    // The reply's first status when it is this product's (its signals emitted), else empty.
    std::shared_ptr<norva::quote::TradeStatusData> onReply(const data::IMessagePtr& reply);
    std::string productCode();

    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    QuoteQuery m_query;
    std::shared_ptr<CGuard> m_guard;
    std::mutex m_mutex;  // m_strProductCode
    std::string m_strProductCode;
    std::shared_ptr<void> m_subscription;
};

}  // namespace norva::pylon::trade
