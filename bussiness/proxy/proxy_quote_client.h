#pragma once

// Between everything that shows live quotes and the subscription quote connection: a registry of
// subscribers, reference-counted basic/snapshot/order-book subscriptions (one SUB for the first
// subscriber, one UNSUB for the last), the broker, tick and K-line subscriptions, the
// re-subscription after a reconnect and the real-time/delayed switches after right changes.
//
// Threads: all subscription state lives on the subscription connection's loop thread. Calls from
// other threads are posted there (in call order); replies and time-outs run there too.
// RegisterSubscriber and NeedReSubscribe are synchronous and safe from any thread.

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
    ~CProxyQuoteClient();
    CProxyQuoteClient(const CProxyQuoteClient&) = delete;
    CProxyQuoteClient& operator=(const CProxyQuoteClient&) = delete;

    // Any thread. A new id (1, 2, ...); realtime: receives real-time HK quotes on a level-1 right.
    int RegisterSubscriber(const std::string& name, bool realtime);
    // Any thread. The text registered for an id ("" when none).
    std::string subscriberText(int id);
    // Any thread. Replaces the subscription connection.
    void SetQuoteCli(std::shared_ptr<quote::CQuoteClient> quoteCli);
    std::shared_ptr<quote::CQuoteClient> quoteCli() const;

    // Any thread; posted to the loop. Subscribes (flag true) or unsubscribes the instruments.
    void Subscribe(int subscriberId, InstrumentList instruments, norva::quote::SubscribeMsgType subType,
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
    void SubscribeKlineMinData(InstrumentPtr instrument, bool subscribe, norva::quote::SessionType session);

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
    RecordPtr findRecord(const RecordList& list, const InstrumentPtr& instrument, int quoteType, int session) const;
    // m_subMap through its index by instrument: lookups stay cheap in a map of thousands.
    RecordPtr findSubRecord(norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                            const InstrumentPtr& instrument, int quoteType, int session);
    void addSubRecord(norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                      const RecordPtr& record);
    void eraseSubRecord(norva::quote::SubscribeMsgType subType, norva::quote::SubChildMsgType childType,
                        const RecordPtr& record);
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

    std::recursive_mutex m_mutex;
    std::recursive_mutex m_syncMutex;
    std::recursive_mutex m_instrMutex;
    bool m_bInstrRequested = false;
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
    std::map<int, std::map<std::string, ReplyCallback>> m_reqMap;
    std::atomic<bool> m_bResubAnswered{false};
    std::atomic<bool> m_bResubFailed{false};
    std::shared_ptr<db::ISqliteCli> m_sqliteCli;
    std::shared_ptr<utils::CAsyTask> m_asyTask;

    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    std::atomic<std::thread::id> m_loopThread{};
};

}  // namespace norva::pylon::proxy
