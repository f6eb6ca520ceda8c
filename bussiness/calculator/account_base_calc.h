#pragma once

// Keeps the figures of the current stock, futures and forex accounts: follows their trade records
// and the quotes of the held instruments, keeps the last prices and republishes each account's
// CAccountInfo with the figures of its zones.
//
// Threads: everything lives on the thread that created the object (the GUI thread). Trade-record
// callbacks only emit the signals below (queued from other threads); quote callbacks always queue
// their message, even on this thread, since a new subscription replays inside a recalculation.
// Init queues itself when called on another thread. The store callbacks reach the calculator
// through a guard that the destructor empties: one running on another thread finishes first.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QObject>

#include "ayers_data.pb.h"
#include "bussiness/meta_types.h"
#include "client_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::datacenter {
class CAccountData;
class IDataCenter;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}
namespace norva::pylon::oms {
class ITradeStatusClient;
}

namespace norva::pylon::calc {

class CAccountBaseCalc : public QObject
{
    Q_OBJECT

public:
    using CAccountInfo = datacenter::CAccountInfo;
    using CAccountFutureInfo = datacenter::CAccountFutureInfo;
    // The proxy is asked for when a subscription is made: the center creates it later.
    using ProxyProvider = std::function<std::shared_ptr<proxy::CProxyQuoteClient>()>;

    CAccountBaseCalc(std::shared_ptr<datacenter::IDataCenter> dataCenter, ProxyProvider proxy,
                     std::shared_ptr<oms::ITradeStatusClient> tradeStatusClient, QObject* parent = nullptr);
    ~CAccountBaseCalc() override;

    // After each query-service connect: tracks the US trading status and (re)subscribes the trade
    // records of every open account.
    void Init();

    // For tests and diagnostics.
    double lastPrice(const std::string& priceKey) const;
    size_t priceCount() const { return m_mapLastPrice.size(); }
    int usSessionType() const { return m_nUsSessionType; }
    bool hasSubscription(int type, const std::string& key) const;
    size_t subscriptionCount(int type) const;
    const google::protobuf::RepeatedPtrField<norva::ayers_gateway::PortfolioProductRsp>& lastPortfolioProducts() const
    {
        return m_lastPortfolioProducts;
    }
    // How many quote-driven recalculations ran (one per account kind and pass).
    int quoteRecalcCount() const { return m_nQuoteRecalcs; }

signals:
    void sigEsunnyTradeData(bool bAddSub);
    void sigQueryFutureCcy(norva::pylon::data::IMessagePtr queryFutureCcy);
    void sigAyersTradeData(norva::pylon::data::IMessagePtr ayersTradeData, bool bAddSub);
    void sigFxBalanceChange(norva::pylon::data::IMessagePtr data);

public slots:
    void slotCalcAccountDetailByQuoteData(norva::pylon::data::IMessagePtr priceData);
    void slotCalcAccountDetailByEsunnyTradeData(bool bAddSub = true);
    void slotCalcAccountDetailByAyersTradeData(norva::pylon::data::IMessagePtr priceData, bool bAddSub = true);
    void slotAddFutureCcy(norva::pylon::data::IMessagePtr queryBalanceData);
    void slotFxBalanceChange(norva::pylon::data::IMessagePtr data);
    void slotUpdateTradeStatus(norva::common::ProductTradeStatus status);

private:
    using AccountPtr = std::shared_ptr<datacenter::CAccountData>;
    using PositionPtr = std::shared_ptr<norva::trade_gateway::PositionInfo>;
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    void subscribeTradeRecords(const AccountPtr& account, const std::string& number, const std::string& type);
    void onTradeRecord(int kind, const data::IMessagePtr& record);
    void subscribeInstrumentQuote(int exchange, const std::string& code, bool add);
    void queueQuote(const data::IMessagePtr& record);
    void runQuoteRecalcs();
    InstrumentPtr updatePriceFromSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    InstrumentPtr updatePriceFromBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic);
    void publish(const AccountPtr& account, const std::shared_ptr<CAccountInfo>& info);

    void calcPortfolio(const AccountPtr& account, const std::shared_ptr<norva::ayers_gateway::PortfolioRsp>& portfolio,
                       bool bAddSub);
    std::string productPriceKey(const norva::ayers_gateway::PortfolioProductRsp& product) const;

    void fillFutureAccountInfo(const norva::trade_gateway::FutureBalance& balance, CAccountFutureInfo& entry,
                               bool loginCheck, bool loggedIn) const;
    void addFuturePositionProfit(const norva::trade_gateway::PositionInfo& position,
                                 const norva::trade_gateway::FutureBalance& balance, CAccountFutureInfo& entry,
                                 const InstrumentPtr& instrument, double price) const;
    void appendFutureZone(CAccountInfo& info, const norva::trade_gateway::FutureBalance& balance,
                          const std::string& zone, bool loggedIn) const;
    InstrumentPtr findPositionInstrument(const norva::trade_gateway::PositionInfo& position) const;

    // What the store callbacks hold instead of the calculator: the destructor clears `calc` under
    // the lock, so a callback either runs on a live calculator or finds none. Recursive: a
    // callback may replay a stored record into another one on the same thread.
    struct CallbackGuard
    {
        std::recursive_mutex mutex;
        CAccountBaseCalc* calc = nullptr;
    };
    // A store callback running fn on the calculator while it exists.
    template <class F>
    std::function<void(const std::shared_ptr<google::protobuf::Message>&)> guarded(F fn) const;

    std::shared_ptr<CallbackGuard> m_pCallbackGuard;
    std::shared_ptr<datacenter::IDataCenter> m_pDataCenter;
    ProxyProvider m_fnProxy;

    std::map<std::string, double> m_mapLastPrice;
    std::map<int, std::map<std::string, std::shared_ptr<void>>> m_mapDataSub;
    std::map<std::string, PositionPtr> m_mapLastFuturePosition;
    google::protobuf::RepeatedPtrField<norva::ayers_gateway::PortfolioProductRsp> m_lastPortfolioProducts;
    std::vector<std::string> m_vecFutureBalanceAccount;
    std::shared_ptr<oms::ITradeStatusClient> m_pTradeStatusClient;
    int m_nUsSessionType = 0;

    int m_nSubscriberId = -1;
    // Quote-driven recalculations waiting for the end of the queued quotes.
    bool m_bRecalcQueued = false;
    bool m_bStockDirty = false;
    bool m_bFutureDirty = false;
    int m_nQuoteRecalcs = 0;
};

}  // namespace norva::pylon::calc
