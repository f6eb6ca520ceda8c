#pragma once

// Between everything that shows live quotes and the subscription quote connection: a registry of
// subscribers, reference-counted basic/snapshot/order-book subscriptions (one SUB for the first
// subscriber, one UNSUB for the last; the records follow the subscribers as they ask, whatever
// the replies and the link do), the broker, tick and K-line subscriptions, the
// re-subscription after a reconnect and the real-time/delayed switches after right changes; the
// one-shot quote queries, the sort lists and option chains stored in the user data, and the
// instrument and plate lists taken from the local cache or the server.
//
// Threads: all subscription state lives on the subscription connection's loop thread. Calls from
// other threads are posted there (in call order); replies and time-outs run there too.
// RegisterSubscriber and NeedReSubscribe are synchronous and safe from any thread. The remembered
// queries (m_reqMap) and the sort, option-chain and plate replies are held under m_mutex.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "common_msg_def.pb.h"
#include "quote_msg_def.pb.h"

namespace google::protobuf {
class Message;
}
namespace norva::pylon::datacenter {
class CContractData;
class CDataSub;
class CMarket;
class CUserData;
class IDataCenter;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::db {
class ISqliteCli;
}
namespace norva::pylon::utils {
class CAsyTask;
}
namespace norva::base {
class ErrorMsg;
}
namespace norva::pylon::quote {
class CQuoteClient;
}

namespace norva::pylon::proxy {

class CProxyQuoteClient : public std::enable_shared_from_this<CProxyQuoteClient>
{
public:
    using MessagePtr = std::shared_ptr<google::protobuf::Message>;
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
    using InstrumentList = std::map<norva::quote::SubChildMsgType, std::vector<InstrumentPtr>>;
    // (answer, error, first): one of the two set; on the connection's loop thread.
    using ReplyCallback = std::function<void(MessagePtr, MessagePtr, const bool&)>;
    // Carried along by Subscribe and never called: subscribers get their data from the stores.
    using SubscribeCallback = std::function<void(MessagePtr, InstrumentList, const bool&)>;

    struct ST_InstrumentInfo
    {
        InstrumentPtr instrument;
        std::vector<int> subscriberIds;
        int32_t subQuoteType = 0;
        int32_t sessionType = 0;
        int32_t klinePeriod = norva::quote::MINUTE;
    };
    using RecordPtr = std::shared_ptr<ST_InstrumentInfo>;
    using RecordList = std::vector<RecordPtr>;
    using SubMap = std::map<norva::quote::SubscribeMsgType, std::map<norva::quote::SubChildMsgType, RecordList>>;
    using SpecialSubMap = std::map<int, RecordList>;

    // Made through std::make_shared (posted work holds the proxy weakly).
    CProxyQuoteClient(std::shared_ptr<datacenter::IDataCenter> dataCenter,
                      std::shared_ptr<quote::CQuoteClient> quoteCli, std::shared_ptr<db::ISqliteCli> sqliteCli);
    // Virtual with RegisterSubscriber, Subscribe, QueryQuoteData, the three sort queries and
    // SubscribeKlineMinData: the pages' tests record what they ask.
    virtual ~CProxyQuoteClient();
    CProxyQuoteClient(const CProxyQuoteClient&) = delete;
    CProxyQuoteClient& operator=(const CProxyQuoteClient&) = delete;

    // Any thread. A new id (1, 2, ...); realtime: receives real-time HK quotes on a level-1 right.
    virtual int RegisterSubscriber(const std::string& name, bool realtime);
    // Any thread. The text registered for an id ("" when none).
    std::string subscriberText(int id);
    // Any thread. Replaces the subscription connection.
    void SetQuoteCli(std::shared_ptr<quote::CQuoteClient> quoteCli);
    std::shared_ptr<quote::CQuoteClient> quoteCli() const;
    // Any thread. The query connection (K-line, minute and tick history).
    void SetQryQuoteCli(std::shared_ptr<quote::CQuoteClient> quoteCli);
    std::shared_ptr<quote::CQuoteClient> qryQuoteCli() const;

    // Any thread. One-shot query: trade-status and rise/fall-count requests go to the subscription
    // connection and are remembered (one entry per request, sent again at every re-subscription);
    // K-line, tick and minute history requests go to the query connection; anything else is
    // dropped. The reply reaches callback on the connection's loop thread.
    virtual void QueryQuoteData(MessagePtr request, int type, ReplyCallback callback);
    // Any thread. The hot-spot boards' sort lists, stored in the user data under
    // MakePlateSortKey / MakeSharedWarrantSortKey / MakeStockSortKey (tradehelper).
    virtual void QueryPlateSort(norva::common::ZoneType zone, norva::common::PlateType plateType,
                        norva::quote::QueryInstrSortType direction, uint64_t count,
                        norva::quote::SubQuoteMsgType quoteType);
    virtual void QuerySharedWarrantSort(norva::common::ExchangeType exchange, norva::common::SnapshotSortField field,
                                norva::quote::QueryInstrSortType direction, uint64_t count,
                                norva::quote::SubQuoteMsgType quoteType);
    virtual void QueryStockSort(norva::common::ZoneType zone, norva::common::SnapshotSortField field,
                        norva::quote::QueryInstrSortType direction, uint64_t count,
                        norva::quote::SubQuoteMsgType quoteType, norva::quote::SessionType session);
    // Any thread. The option chains of every HKFE futures series, stored under series + month.
    void QueryOptionChain();
    // Loop thread: the reply handlers of the four queries above.
    void getPlateSort(MessagePtr reply);
    void getSharedWarrantSort(MessagePtr reply);
    void getStockSort(MessagePtr reply);
    void getOptionChain(MessagePtr reply);
    // How many queries are remembered for re-sending.
    size_t rememberedQueryCount();

    // Worker thread, blocking. The instrument list from the cache, else from the server; null on
    // success, else an ErrorMsg whose err_msg is the text to show.
    std::shared_ptr<norva::base::ErrorMsg> SyncAllInstrInfo();
    // Worker thread, blocking. One plate list from the cache, else from the server.
    void QueryPlateSharedList(int zone, int plateType);
    // Any thread (the UI manager's, at the end of its start). Fetches every list from the server
    // again on the proxy's own worker and replaces the cached and the loaded copies.
    void SyncListsFromServer();
    // The list replies of both phases. False when the reply was not a readable list.
    bool getAllInstrInfo(MessagePtr reply);
    bool getPlateSharedList(MessagePtr reply);
    // The eight (zone, plate type) lists, in the order they are loaded.
    static const std::vector<std::pair<int, int>>& plateListPairs();
    // The cache table of a plate list: "P_" + zone name + "_" + plate type name.
    static std::string plateTableName(int zone, int plateType);

    // Any thread; posted to the loop. Subscribes (flag true) or unsubscribes the instruments.
    virtual void Subscribe(int subscriberId, InstrumentList instruments, norva::quote::SubscribeMsgType subType,
                           SubscribeCallback callback, bool subscribe, norva::quote::SessionType session);
    // Any thread; posted. One re-subscription pass.
    void ReSubscribe();
    // Any thread. True until a reply of the latest pass came, and after a failed one.
    bool NeedReSubscribe() const;
    // Any thread; posted. The switches after the middle office's right signals.
    void OnQuoteDeviceChanged();
    void OnQuoteLevelChanged();

    // Any thread; posted. Broker queue (carrier type 73 / 76), ticks (49 / 51), K-lines of a
    // period, minute K-lines: every call sends at once, no counting.
    void SubscribeBrokerData(int subscriberId, int type, std::vector<InstrumentPtr> instruments,
                             ReplyCallback callback, bool subscribe);
    void SubscribeTradeData(int subscriberId, int type, std::vector<InstrumentPtr> instruments,
                            ReplyCallback callback, bool subscribe, norva::quote::SessionType session);
    void SubscribeKlineData(InstrumentPtr instrument, norva::quote::KLinePeriodType period, bool subscribe);
    virtual void SubscribeKlineMinData(InstrumentPtr instrument, bool subscribe, norva::quote::SessionType session);

    // Any thread. Runs fn on the loop thread and waits for it (at most timeoutMs); false when it
    // could not run (no connection, released, time-out). Never call it on the loop thread.
    bool runOnLoopSync(const std::function<void()>& fn, int timeoutMs = 10000);

    // Loop thread: the bookkeeping and its reads.
    void DoSubscribe(int subscriberId, InstrumentList instruments, norva::quote::SubscribeMsgType subType,
                     const SubscribeCallback& callback, bool subscribe, norva::quote::SessionType session);
    void OnSubscribe(MessagePtr answer, MessagePtr error, const bool& first, InstrumentPtr instrument,
                     norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                     norva::quote::SubQuoteMsgType quoteType, bool subscribe, int subscriberId,
                     norva::quote::SessionType session);
    void onResub(MessagePtr answer, MessagePtr error, const bool& first);
    norva::quote::SubQuoteMsgType GetSubQuoteType(const InstrumentPtr& instrument, int subscriberId, bool useOld);
    bool HasRealtimeSubscriber(const std::vector<int>& ids);
    void SendSpecialSub(const RecordPtr& record, int kind, bool subscribe, int quoteType);
    void UpdateSpecialSubList(const RecordPtr& record, int type, bool remove);
    void PrintLog();
    const SubMap& subMap() const { return m_subMap; }
    const SpecialSubMap& specialSubMap() const { return m_specialSubMap; }
    std::shared_ptr<norva::quote::QuoteMsgCarrier> storedCarrier(int kind) const;

    // The stored CMarket of (type, key) in store, when it is one; out unchanged when none.
    static void GetMarketRecord(const std::shared_ptr<datacenter::CDataSub>& store, int type,
                                const std::string& key, std::shared_ptr<datacenter::CMarket>& out);

private:
    void post(std::function<void(CProxyQuoteClient&)> fn);
    // Wraps a reply handler so it runs on the loop thread.
    ReplyCallback onLoop(std::function<void(CProxyQuoteClient&, MessagePtr, MessagePtr, const bool&)> fn);
    std::shared_ptr<datacenter::CUserData> userData() const;
    std::shared_ptr<datacenter::CContractData> contractData() const;
    RecordPtr findRecord(const RecordList& list, const InstrumentPtr& instrument, int quoteType, int session) const;
    // m_subMap through its index by instrument: lookups stay cheap in a map of thousands.
    RecordPtr findSubRecord(norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                            const InstrumentPtr& instrument, int quoteType, int session);
    void addSubRecord(norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                      const RecordPtr& record);
    void eraseSubRecord(norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                        const RecordPtr& record);
    // Whether a recorded subscription still brings the prices of a (child type, instrument,
    // session) subscription, at any quote level.
    bool holdsPrices(norva::quote::SubChildMsgType childType, const InstrumentPtr& instrument, int session) const;
    static bool sameSpecial(const ST_InstrumentInfo& a, const ST_InstrumentInfo& b, int type);
    MessagePtr subscribeCarrier(bool subscribe, norva::quote::SubscribeMsgType subType,
                                norva::quote::SubChildMsgType childType, const InstrumentPtr& instrument,
                                int quoteType, int session) const;
    std::shared_ptr<norva::quote::QuoteMsgCarrier> specialCarrier(const ST_InstrumentInfo& record, int kind,
                                                                   bool subscribe, int quoteType) const;
    std::shared_ptr<norva::quote::QuoteMsgCarrier>* storedCarrierSlot(int kind);
    void sendSubscribe(const std::shared_ptr<quote::CQuoteClient>& cli, bool subscribe,
                       norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                       const InstrumentPtr& instrument, norva::quote::SubQuoteMsgType quoteType,
                       norva::quote::SessionType session, int subscriberId);
    // Moves a record to the quote type newType: merged into an equal record of that type, one
    // UNSUB of the old type and one SUB of the new.
    void switchRecord(const std::shared_ptr<quote::CQuoteClient>& cli, norva::quote::SubscribeMsgType subType,
                      norva::quote::SubChildMsgType childType, const RecordPtr& record,
                      norva::quote::SubQuoteMsgType newType);
    void switchSpecial(const RecordPtr& record, int kind, int newType);
    void specialSubscribe(int subscriberId, int type, const std::vector<InstrumentPtr>& instruments,
                          const ReplyCallback& callback, bool subscribe, norva::quote::SessionType session,
                          int kind);
    void specialKline(const InstrumentPtr& instrument, int kind, norva::quote::KLinePeriodType period,
                      bool subscribe, norva::quote::SessionType session);
    void doReSubscribe();
    void doQuoteDeviceChanged();
    void doQuoteLevelChanged();
    // The sort and option-chain queries: sent as subscriptions, answered into handler under m_mutex.
    void sendStoredQuery(int type, const google::protobuf::Message& request,
                         void (CProxyQuoteClient::*handler)(MessagePtr));
    // The server's instrument list: the answer, null when none came; throws the ErrorMsg.
    MessagePtr requestInstruments(const std::shared_ptr<quote::CQuoteClient>& cli);
    MessagePtr requestPlateList(const std::shared_ptr<quote::CQuoteClient>& cli, int zone, int plateType);
    void refreshInstruments();
    void refreshPlateList(int zone, int plateType);

    std::recursive_mutex m_mutex;
    std::recursive_mutex m_syncMutex;
    std::recursive_mutex m_instrMutex;
    std::atomic<bool> m_bInstrRequested{false};
    SubMap m_subMap;
    // The records of each (sub type, child type) by exchange and code, beside m_subMap.
    std::map<std::pair<int, int>, std::unordered_map<std::string, RecordList>> m_subIndex;
    SpecialSubMap m_specialSubMap;
    std::shared_ptr<norva::quote::QuoteMsgCarrier> m_klineReq;
    std::shared_ptr<norva::quote::QuoteMsgCarrier> m_klineMinReq;
    std::shared_ptr<norva::quote::QuoteMsgCarrier> m_tradeTickReq;
    std::shared_ptr<norva::quote::QuoteMsgCarrier> m_brokerReq;
    std::atomic<int> m_nSubscriberId{0};
    mutable std::mutex m_nameMutex;  // guards the two name maps
    std::map<int, std::string> m_subscriberNames;
    std::map<int, std::string> m_realtimeSubscribers;
    std::shared_ptr<quote::CQuoteClient> m_quoteCli;  // atomic access
    std::map<int, std::map<std::string, ReplyCallback>> m_reqMap;  // under m_mutex
    std::shared_ptr<quote::CQuoteClient> m_qryQuoteCli;               // atomic access
    // The one retry after an empty instrument answer, per process (the proxy lives as long).
    std::atomic<bool> m_bSyncRetryUsed{false};
    std::atomic<bool> m_bRefreshRetryUsed{false};
    std::atomic<bool> m_bResubAnswered{false};
    std::atomic<bool> m_bResubFailed{false};
    std::shared_ptr<db::ISqliteCli> m_sqliteCli;
    std::shared_ptr<utils::CAsyTask> m_asyTask;

    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    std::atomic<std::thread::id> m_loopThread{};
};

}  // namespace norva::pylon::proxy
