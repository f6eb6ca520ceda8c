#pragma once

// One connection to a quote server: QuoteMsgCarrier messages in binary WebSocket frames, a series
// number and a pending result per request, the quote login, an 8 s heartbeat, a reconnect every
// 3 s after a loss, and the push stage that buffers pushed records per key and hands them to the
// data stores every refresh_rate ms.

#include <QObject>

#include <absl/container/flat_hash_map.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/net/net_client.h"
#include "network/net/tls_context.h"
#include "websocket/ws_common.h"

class QTimer;

namespace norva::wsutils {
class CWsClient;
}
namespace norva::quote {
class QuoteMsgCarrier;
}
namespace norva::pylon::datacenter {
class CAccountData;
class CContractData;
class CUserData;
class IDataCenter;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::quote {

struct QuoteClientOptions
{
    int requestTimeoutSecond = 90;
    int heartbeatSecond = 8;
    int reconnectSecond = 3;
    // Above 0: the reconnect interval in milliseconds instead (tests).
    int reconnectMs = 0;
    // How often the push counters are written and emptied.
    int pushLogSecond = 60;
    // The flush interval; 0: the system configuration's refresh_rate.
    int refreshRateMs = 0;
    // For "wss://" addresses.
    ::norva::event_wrap::CTlsOptions tls;
};

class CQuoteClient : public QObject, public net::CNetClient
{
    Q_OBJECT

public:
    using Callback = net::AnswerCallback;
    using PushHandler = std::function<void(net::MessagePtr, std::string)>;

    // GUI thread (the timers belong to the constructing thread). addr: "ws://host:port" or
    // "wss://host:port". A plain link to a host that is not loopback is refused unless the
    // system setting allow_plain_http is on.
    CQuoteClient(::norva::event_wrap::CEvLoop* loop, const std::string& addr,
                 std::shared_ptr<datacenter::IDataCenter> dataCenter, QuoteClientOptions options = {});
    ~CQuoteClient() override;

    // Any thread: true once Release has begun, when the link's own end is no loss.
    bool isReleasing() const { return m_bReleasing.load(); }

    using net::CNetClient::syncRequest;
    // Any thread but the loop thread. Waits for the answer; an error is thrown as a
    // std::shared_ptr<norva::base::ErrorMsg>; a released connection gives null at once.
    virtual net::MessagePtr syncRequest(std::string name, net::MessagePtr message);
    // Any thread. The common send path: "connect", "disconnect", or a carrier numbered and sent.
    virtual int64_t request(std::string name, net::MessagePtr message, std::shared_ptr<net::IResult> result,
                            int64_t* seqOut, bool flag);
    // Any thread. A one-shot request; its series number, or -1 once released.
    virtual int64_t emitRequest(std::string name, net::MessagePtr message, Callback callback);
    // Any thread but the loop thread. As syncRequest with a subscription result and a callback.
    virtual net::MessagePtr syncSubscribe(std::string name, net::MessagePtr message, Callback callback,
                                          bool flag);
    // Any thread. A subscription request (answered by every carrier with its number). An equal
    // request (type and data) sent before and already answered is dropped from the pending map.
    virtual int64_t emitSubscribe(std::string name, net::MessagePtr message, Callback callback);

    void Release() override;
    bool heartbeat() override;
    void sendData(net::MessagePtr message, std::string name) override;

    // Any thread. The callback is answered at this connect and at every later connect and loss;
    // after a loss nothing is sent and the stored callback keeps being answered.
    void DoConnect(Callback callback);
    void DoDisConnect(Callback callback);
    // Any thread. Logs in with the user's name and market token; nothing when logged in.
    void LoginReq(Callback callback);
    void SetLogined(bool logined);
    bool isLogined();
    // Kept for the trade clients; not read here.
    void setAccountData(std::shared_ptr<datacenter::CAccountData> accountData);
    std::shared_ptr<datacenter::CAccountData> accountData() const;

    // Loop thread: the WebSocket client's callbacks.
    void OnConnected();
    void OnDisConnect();
    void OnRecvData(std::string&& payload, EN_OP_CODE opcode);
    // Loop thread. The push stage for the eight push types.
    void onPushQuoteData(net::MessagePtr carrier, std::string typeName);

    const std::string& host() const { return m_host; }
    int port() const { return m_nPort; }
    bool isConnected() const { return m_isConnected.load(); }
    int reconnectCount() const { return m_nReconnectCnt.load(); }
    // Any thread. The push counter of a text (type name, " StructID:", type id, " KEY:", key).
    int pushCount(const std::string& text);

    // (type id, store key) of a pushed record.
    using RecordKey = std::pair<int, std::string>;
    // Any thread. The last subscription of the keys left: what the store keeps of them is no
    // price now. Their pushes still buffered or under way are dropped, and the next flush takes
    // the stored records out before it hands anything on, so a new subscription waits for its
    // first image instead of being handed the old one.
    void releaseRecords(const std::vector<RecordKey>& keys);
    // Any thread, before the subscribe request is sent: the keys' pushes are stored again.
    void admitRecords(const std::vector<RecordKey>& keys);

signals:
    void sigReconnect(int iCount);

public slots:
    // The flush, every refresh_rate ms on the constructing thread.
    void slotTimeOut();
    // The flush timer's thread: whether the flush timer runs (it stops while nothing is buffered).
    bool flushTimerActive() const;
    // Writes the push counters and empties them.
    void slotPushDataLog();

private:
    // The latest record of a key and how many pushes it stands for since the last flush.
    struct Slot
    {
        net::MessagePtr record;
        int count = 0;
    };
    // One push kind: its (type id, key) slots in an open-addressed index over a deque, so slot
    // addresses hold and a lookup touches the small cell array and one entry. The entries stay from
    // flush to flush, so steady pushes to known keys allocate nothing; `pending` lists the entries
    // pushed since the last flush (those whose count is not 0). `ordered` holds every entry, the
    // first `orderedSorted` in ascending (type id, key) order and the newer ones after them, so
    // a flush of most keys walks the known order instead of sorting its batch again.
    struct KeyEntry
    {
        std::string key;
        size_t hash;
        int type;
        Slot slot;
    };
    struct KindBuffer
    {
        std::deque<KeyEntry> entries;
        std::vector<uint32_t> cells;  // entry number + 1, 0 when free; a power of two long
        std::vector<KeyEntry*> pending;
        std::vector<KeyEntry*> ordered;
        size_t orderedSorted = 0;
    };
    using TickBuffer = std::map<int, std::unordered_map<std::string, std::vector<net::MessagePtr>>>;
    struct Buffers
    {
        KindBuffer basic;
        KindBuffer snapshot;
        // Real-time snapshots apart: both grades of a code share its store key, and a page that
        // shows the delayed grade must still get the delayed one of a flush.
        KindBuffer snapshotRealTime;
        KindBuffer orderBook;
        TickBuffer tick;
        KindBuffer tradeStatus;
        KindBuffer kline;
        KindBuffer klineMin;
        KindBuffer broker;
    };
    // What a flush took out of one kind's buffer, in ascending (type id, key) order.
    struct Taken
    {
        int type;
        std::string key;
        net::MessagePtr record;
        int count;
    };
    using TakenList = std::vector<Taken>;
    struct Batch
    {
        TakenList basic;
        TakenList snapshot;
        TakenList orderBook;
        TickBuffer tick;
        TakenList tradeStatus;
        TakenList kline;
        TakenList klineMin;
        TakenList broker;
    };
    // Loop thread only: the record the next push of each kind is parsed into (of that kind's
    // class). A parsed push takes its slot's place and the record it replaces, never handed on,
    // becomes the spare.
    struct Spares
    {
        net::MessagePtr basic;
        net::MessagePtr snapshot;
        net::MessagePtr orderBook;
        net::MessagePtr tradeStatus;
        net::MessagePtr broker;
    };

    template <class T>
    void bufferParsed(const norva::quote::QuoteMsgCarrier& carrier, const std::string& typeName,
                      net::MessagePtr& spare, std::string (*keyOf)(const std::shared_ptr<T>&), KindBuffer& buffer,
                      KindBuffer* realTimeBuffer = nullptr);
    // m_bufferMutex held: the slot of (type, key), listed as pending at its first push since
    // the last flush.
    static Slot& pendingSlot(KindBuffer& buffer, int type, std::string&& key);
    // m_bufferMutex held, after a push was buffered: starts a stopped flush timer on its thread.
    void armFlushLocked();
    // m_bufferMutex held: pushes of (type, key) are dropped since its release.
    bool isReleasedLocked(int type, const std::string& key) const;
    static void take(KindBuffer& buffer, TakenList& out);

    int64_t emitWith(std::string name, net::MessagePtr message, Callback callback, bool isSub);
    net::MessagePtr waitFor(std::string name, net::MessagePtr message, Callback callback, bool isSub);
    void forgetAnsweredTwin(const net::MessagePtr& message, int64_t seq,
                            const std::shared_ptr<net::IResult>& result);
    bool tickAllowed(const net::MessagePtr& push);
    void publish(Batch& batch);
    // Flush thread: adds the pushes of the taken buffers to the counters.
    void count(const Batch& batch);

    std::recursive_mutex m_mutex;
    bool m_logined = false;
    bool m_isReconnect = false;
    std::shared_ptr<net::IResult> m_connectResultPtr;
    std::shared_ptr<wsutils::CWsClient> m_wsClientPtr;
    std::map<int, PushHandler> m_pushHandlers;
    std::shared_ptr<datacenter::IDataCenter> m_dataCenterPtr;
    std::shared_ptr<datacenter::CUserData> m_userDataPtr;  // atomic access
    std::shared_ptr<datacenter::CContractData> m_contractDataPtr;
    std::shared_ptr<datacenter::CAccountData> m_accountDataPtr;  // atomic access
    QTimer* m_updateTimer = nullptr;
    QTimer* m_pushLogTimer = nullptr;
    std::recursive_mutex m_countMutex;
    // By carrier type, then key, filled at each flush: the counter text is built when it is written.
    // Keys and counts side by side: a flush of thousands of keys chases no node per key.
    std::map<int, absl::flat_hash_map<std::string, int>> m_pushCounts;
    std::recursive_mutex m_bufferMutex;
    // Guarded by m_bufferMutex: false once a flush found nothing and stopped the flush timer; the
    // next buffered push starts it again, so a quiet link does not wake the timer thread.
    bool m_bFlushArmed = true;
    Buffers m_buffers;
    // Guarded by m_bufferMutex: the emptied lists of the last flush, kept for their capacity so a
    // flush of thousands of keys neither allocates nor frees its lists.
    Batch m_spareBatch;
    // Guarded by m_bufferMutex: the released keys whose pushes are dropped until admitted, and
    // those whose stored records the next flush removes.
    std::map<int, std::set<std::string>> m_releasedKeys;
    std::vector<RecordKey> m_keysToRemove;
    Spares m_spares;
    // Loop thread: the carrier received into, reused while no handler or answer keeps it.
    std::shared_ptr<norva::quote::QuoteMsgCarrier> m_recvCarrier;
    std::atomic<int> m_nReconnectCnt{0};

    QuoteClientOptions m_options;
    std::string m_host;
    int m_nPort = 0;
    bool m_bTls = false;
    bool m_bPlainRefused = false;
    std::atomic<bool> m_bReleasing{false};  // the link's own end at Release is no loss
    // Subscription requests still pending, by type and data.
    struct Twin
    {
        int64_t seq;
        std::weak_ptr<net::IResult> result;
    };
    std::mutex m_twinMutex;
    std::map<std::string, std::vector<Twin>> m_subscriptionTwins;
};

}  // namespace norva::pylon::quote
