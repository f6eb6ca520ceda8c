/*
 * Keeps track of which subscriber wants which quotes and turns that into requests to the quote
 * server. Subscription calls post themselves to the quote client's loop, where the subscription
 * maps are used without a lock, and onLoop brings the replies back there. Plain subscriptions are
 * counted per subscriber in m_subMap, with m_subIndex beside it for lookup, and only the first and
 * last subscriber cause a request; broker, tick and k-line streams are kept in m_specialSubMap.
 * ReSubscribe sends everything recorded again, and a change of device or quote level moves records
 * between real-time and delayed quotes.
 */
#include "bussiness/proxy/proxy_quote_client.h"

#include <chrono>
#include <condition_variable>
#include <sstream>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/quoteClient/quote_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "datacenter/data_sub.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::proxy {

namespace pbq = norva::quote;
using pbq::QuoteMsgCarrier;

namespace {

// Names for the log. A number the descriptor does not know gives an empty string instead of a null
// dereference.
std::string enumName(const google::protobuf::EnumDescriptor* descriptor, int value)
{
    const auto* found = descriptor->FindValueByNumber(value);
    return found != nullptr ? found->name() : std::string();
}

std::string childName(int child)
{
    return enumName(pbq::SubChildMsgType_descriptor(), child);
}

std::string exchangeName(int exchange)
{
    return enumName(norva::common::ExchangeType_descriptor(), exchange);
}

std::string quoteTypeName(int type)
{
    return enumName(pbq::SubQuoteMsgType_descriptor(), type);
}

std::string carrierTypeName(int type)
{
    return enumName(pbq::QuoteMsgType_descriptor(), type);
}

bool contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Lets callers read exchange and code without a null check: a null instrument reads as the default
// message. The reference points into the instrument, so it is valid only as long as that lives.
const norva::common::InstrBaseInfo& baseOf(const CProxyQuoteClient::InstrumentPtr& instrument)
{
    return instrument ? instrument->base() : norva::common::InstrBaseInfo::default_instance();
}

// The sequence number for log lines; 0 for a null message or one that is not a carrier.
int64_t carrierSeq(const CProxyQuoteClient::MessagePtr& message)
{
    auto* carrier = dynamic_cast<QuoteMsgCarrier*>(message.get());
    return carrier != nullptr ? static_cast<int64_t>(carrier->id()) : 0;
}

}  // namespace

CProxyQuoteClient::CProxyQuoteClient(std::shared_ptr<datacenter::IDataCenter> dataCenter,
                                     std::shared_ptr<quote::CQuoteClient> quoteCli,
                                     std::shared_ptr<db::ISqliteCli> sqliteCli)
    : m_quoteCli(std::move(quoteCli)),
      m_sqliteCli(std::move(sqliteCli)),
      m_asyTask(std::make_shared<utils::CAsyTask>("quote proxy")),
      m_dataCenter(std::move(dataCenter))
{
    m_asyTask->start();
}

CProxyQuoteClient::~CProxyQuoteClient()
{
    // The list refresh tasks use the proxy: let the running ones end first.
    m_asyTask.reset();
}

// The id is appended to the name, so two pages registering as "Chart" become, say, "Chart7" and
// "Chart8" in the log. A real-time subscriber is entered in both maps with the same text, which
// HasRealtimeSubscriber compares.
int CProxyQuoteClient::RegisterSubscriber(const std::string& name, bool realtime)
{
    const int id = ++m_nSubscriberId;
    const std::string text = name + std::to_string(id);
    std::lock_guard<std::mutex> lock(m_nameMutex);
    m_subscriberNames[id] = text;
    if (realtime) {
        m_realtimeSubscribers[id] = text;
    }
    return id;
}

// Returns a copy, so the text stays usable after the lock is released; an unknown id gives an
// empty string.
std::string CProxyQuoteClient::subscriberText(int id)
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    auto found = m_subscriberNames.find(id);
    return found == m_subscriberNames.end() ? std::string() : found->second;
}

void CProxyQuoteClient::SetQuoteCli(std::shared_ptr<quote::CQuoteClient> quoteCli)
{
    // Other threads load this pointer through quoteCli without a lock, so it must be replaced
    // atomically.
    std::atomic_store(&m_quoteCli, std::move(quoteCli));
    std::lock_guard<std::recursive_mutex> lock(m_syncMutex);
    m_bInstrRequested = false;
}

std::shared_ptr<quote::CQuoteClient> CProxyQuoteClient::quoteCli() const
{
    return std::atomic_load(&m_quoteCli);
}

// Null when there is no data center or no user; the callers then drop the work or fall back to
// delayed quotes.
std::shared_ptr<datacenter::CUserData> CProxyQuoteClient::userData() const
{
    return m_dataCenter ? m_dataCenter->getUserData(std::string()) : nullptr;
}

// Runs fn on the quote client's loop. Without a client the work is dropped silently, and so it is
// when the proxy is gone by the time the loop reaches it. The proxy must be owned by a shared_ptr:
// otherwise the weak pointer is empty and no task ever runs.
void CProxyQuoteClient::post(std::function<void(CProxyQuoteClient&)> fn)
{
    auto cli = quoteCli();
    if (!cli) {
        return;
    }
    std::weak_ptr<CProxyQuoteClient> weak = weak_from_this();
    cli->postToLoop([weak, fn = std::move(fn)] {
        if (auto self = weak.lock()) {
            // The loop's thread can only be learned from inside it, and it may differ after
            // SetQuoteCli, so each task notes it anew for the comparison in onLoop.
            self->m_loopThread = std::this_thread::get_id();
            fn(*self);
        }
    });
}

// Wraps a reply handler so that it runs on the loop: directly when the reply arrives there, posted
// when it arrives on another thread. It holds the proxy weakly, so a reply that comes after the
// proxy's end is ignored.
CProxyQuoteClient::ReplyCallback CProxyQuoteClient::onLoop(
    std::function<void(CProxyQuoteClient&, MessagePtr, MessagePtr, const bool&)> fn)
{
    std::weak_ptr<CProxyQuoteClient> weak = weak_from_this();
    return [weak, fn = std::move(fn)](MessagePtr answer, MessagePtr error, const bool& first) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (self->m_loopThread.load() == std::this_thread::get_id()) {
            fn(*self, std::move(answer), std::move(error), first);
            return;
        }
        // A time-out or answer delivered on another thread: the state is only touched on the loop.
        const bool firstCopy = first;
        // The flag travels by value, because first refers to the caller's bool, which may be gone
        // when the loop runs this task.
        self->post([fn, answer, error, firstCopy](CProxyQuoteClient& proxy) { fn(proxy, answer, error, firstCopy); });
    };
}

// Gives true only if fn has finished within timeoutMs. After false, fn may still run later, so it
// must not refer to locals of the caller. It must not be called on the loop itself, which would
// wait for a task that cannot start until the wait is over.
bool CProxyQuoteClient::runOnLoopSync(const std::function<void()>& fn, int timeoutMs)
{
    // Shared with the task, not kept on the stack: when the wait times out, the late task still
    // locks and notifies live objects.
    auto state = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
    auto done = std::make_shared<bool>(false);
    auto cli = quoteCli();
    // Without a usable client the answer comes at once instead of after the full time.
    if (!cli || cli->isReleased()) {
        return false;
    }
    post([fn, state, done](CProxyQuoteClient&) {
        fn();
        std::lock_guard<std::mutex> lock(state->first);
        *done = true;
        state->second.notify_all();
    });
    std::unique_lock<std::mutex> lock(state->first);
    // The predicate also covers a task that finished before the wait began; its notification alone
    // would be missed.
    return state->second.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return *done; });
}

// ---- the subscriber's quote type --------------------------------------------------------------

pbq::SubQuoteMsgType CProxyQuoteClient::GetSubQuoteType(const InstrumentPtr& instrument, int subscriberId,
                                                        bool useOld)
{
    auto user = userData();
    if (!user) {
        return pbq::DELAY_QUOTE_MSG;
    }
    const bool realtime = HasRealtimeSubscriber({subscriberId});
    const int level = user->getMarketRightLevel(instrument, useOld);
    // Level 2 gives real-time quotes to every subscriber, level 1 only to one registered as
    // real-time, anything else delayed ones. At level 1, subscriber 3 (real-time) and subscriber 4
    // (not) get different types for the same instrument, which therefore has two records side by
    // side.
    return level == 2 || (level == 1 && realtime) ? pbq::REAL_QUOTE_MSG : pbq::DELAY_QUOTE_MSG;
}

// One matching id is enough. An id that was not registered, or has an empty name, does not count,
// so a list of unknown ids gives false.
bool CProxyQuoteClient::HasRealtimeSubscriber(const std::vector<int>& ids)
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    for (int id : ids) {
        auto name = m_subscriberNames.find(id);
        auto realtime = m_realtimeSubscribers.find(id);
        if (name != m_subscriberNames.end() && !name->second.empty() && realtime != m_realtimeSubscribers.end() &&
            realtime->second == name->second) {
            return true;
        }
    }
    return false;
}

// Without a store or a record, out keeps its value; a record of another type sets it to null. The
// caller therefore initialises out and tests it afterwards.
void CProxyQuoteClient::GetMarketRecord(const std::shared_ptr<datacenter::CDataSub>& store, int type,
                                        const std::string& key, std::shared_ptr<datacenter::CMarket>& out)
{
    if (!store) {
        return;
    }
    if (auto record = store->getData(type, key)) {
        out = std::dynamic_pointer_cast<datacenter::CMarket>(record);
    }
}

// ---- reference-counted subscriptions ------------------------------------------------------------

CProxyQuoteClient::RecordPtr CProxyQuoteClient::findRecord(const RecordList& list, const InstrumentPtr& instrument,
                                                           int quoteType, int session) const
{
    const auto& base = baseOf(instrument);
    // The session tells records apart only on US exchanges. There a record of session 1 is not
    // found when asking for session 2, while for other exchanges any session finds the one record.
    const bool us = tradehelper::isUsExchange(base.exchange());
    for (const auto& record : list) {
        const auto& other = baseOf(record->instrument);
        if (other.exchange() == base.exchange() && other.instr_code() == base.instr_code() &&
            record->subQuoteType == quoteType && (!us || record->sessionType == session)) {
            return record;
        }
    }
    return nullptr;
}

namespace {
// The bucket key is exchange number and code, for example "2:00700". Quote type and session are
// left out, so one bucket may hold several records of an instrument and findRecord picks among
// them.
std::string indexKey(const CProxyQuoteClient::InstrumentPtr& instrument)
{
    const auto& base = baseOf(instrument);
    return std::to_string(static_cast<int>(base.exchange())) + ":" + base.instr_code();
}

// The store keys of the prices a subscription brings: its session's snapshot, the order book.
// Basic information is the instrument's own and outlives its subscriptions.
std::vector<quote::CQuoteClient::RecordKey> pricedKeys(pbq::SubChildMsgType childType,
                                                       const CProxyQuoteClient::InstrumentPtr& instrument,
                                                       int session)
{
    // The key functions take a message, so a temporary one is filled with just the fields set
    // here, and the key is formed by the shared key function instead of a second rule. Child types
    // other than these two give no keys, and admitting or releasing then does nothing.
    const auto& base = baseOf(instrument);
    if (childType == pbq::SUB_SNAPSHOT) {
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_exchange(base.exchange());
        snapshot->mutable_common_info()->set_instr_code(base.instr_code());
        // A Hong Kong instrument has one snapshot whatever session it was asked with.
        const bool us = tradehelper::isUsExchange(base.exchange());
        snapshot->set_session_type(static_cast<pbq::SessionType>(us ? session : 0));
        return {{datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::GetSnapshotKey(snapshot)}};
    }
    if (childType == pbq::SUB_ORDER_BOOK) {
        auto book = std::make_shared<pbq::QuoteOrderBookData>();
        book->mutable_common_info()->set_exchange(base.exchange());
        book->mutable_common_info()->set_instr_code(base.instr_code());
        return {{datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
    }
    return {};
}
}  // namespace

bool CProxyQuoteClient::holdsPrices(pbq::SubChildMsgType childType, const InstrumentPtr& instrument,
                                    int session) const
{
    // Both quote levels share a store key, and a book one key for every session.
    const bool bySession = childType == pbq::SUB_SNAPSHOT && tradehelper::isUsExchange(baseOf(instrument).exchange());
    const std::string key = indexKey(instrument);
    for (const auto& [slot, buckets] : m_subIndex) {
        // The subscribe type, the first half of the slot, is ignored: a record under any of them
        // still needs the stored prices.
        if (slot.second != childType) {
            continue;
        }
        const auto bucket = buckets.find(key);
        if (bucket == buckets.end()) {
            continue;
        }
        for (const auto& record : bucket->second) {
            if (!bySession || record->sessionType == session) {
                return true;
            }
        }
    }
    return false;
}

// Looks up with find instead of the index operator, so asking for something that was never
// subscribed creates no empty slots.
CProxyQuoteClient::RecordPtr CProxyQuoteClient::findSubRecord(pbq::SubscribeMsgType subType,
                                                              pbq::SubChildMsgType childType,
                                                              const InstrumentPtr& instrument, int quoteType,
                                                              int session)
{
    auto slot = m_subIndex.find({subType, childType});
    if (slot == m_subIndex.end()) {
        return nullptr;
    }
    auto bucket = slot->second.find(indexKey(instrument));
    return bucket == slot->second.end() ? nullptr : findRecord(bucket->second, instrument, quoteType, session);
}

// Both containers hold the same record object: m_subMap for walking through everything, m_subIndex
// for finding one instrument. Records must be added and removed only through this pair of
// functions, or a lookup and a re-subscription would disagree.
void CProxyQuoteClient::addSubRecord(pbq::SubscribeMsgType subType, pbq::SubChildMsgType childType,
                                     const RecordPtr& record)
{
    m_subMap[subType][childType].push_back(record);
    m_subIndex[{subType, childType}][indexKey(record->instrument)].push_back(record);
}

// Removes by pointer, so a different record with equal contents stays. The caller must pass a
// pointer of its own and not a reference into one of these lists, since record is read again after
// the first list has changed.
void CProxyQuoteClient::eraseSubRecord(pbq::SubscribeMsgType subType, pbq::SubChildMsgType childType,
                                       const RecordPtr& record)
{
    auto& list = m_subMap[subType][childType];
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
    auto& slot = m_subIndex[{subType, childType}];
    auto bucket = slot.find(indexKey(record->instrument));
    if (bucket != slot.end()) {
        auto& records = bucket->second;
        records.erase(std::remove(records.begin(), records.end(), record), records.end());
        // Empty buckets are dropped so that the index does not keep an entry for each instrument
        // once looked at.
        if (records.empty()) {
            slot.erase(bucket);
        }
    }
}

CProxyQuoteClient::MessagePtr CProxyQuoteClient::subscribeCarrier(bool subscribe, pbq::SubscribeMsgType subType,
                                                                  pbq::SubChildMsgType childType,
                                                                  const InstrumentPtr& instrument, int quoteType,
                                                                  int session) const
{
    // The subscribe and unsubscribe requests share their field numbers.
    pbq::SubscribeQuoteMsgReq request;
    request.set_sub_type(subType);
    request.set_child_type(childType);
    request.set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(quoteType));
    request.set_session_type(static_cast<pbq::SessionType>(session));
    // The request could list several instruments, but one per request lets each reply be matched
    // to a single record.
    auto* info = request.add_base_info();
    info->set_exchange(baseOf(instrument).exchange());
    info->set_code(baseOf(instrument).instr_code());
    // baseOf covers only the base information, so the product code needs its own null check.
    info->set_product_code(instrument ? instrument->proc().code() : std::string());
    auto carrier = std::make_shared<QuoteMsgCarrier>();
    carrier->set_type(subscribe ? pbq::SUBSCRIBE_REQ : pbq::UNSUBSCRIBE_REQ);
    carrier->set_data(request.SerializeAsString());
    return carrier;
}

void CProxyQuoteClient::sendSubscribe(const std::shared_ptr<quote::CQuoteClient>& cli, bool subscribe,
                                      pbq::SubscribeMsgType subType, pbq::SubChildMsgType childType,
                                      const InstrumentPtr& instrument, pbq::SubQuoteMsgType quoteType,
                                      pbq::SessionType session, int subscriberId)
{
    // The reply handler carries instrument, types and session by value, because OnSubscribe takes
    // from them, and not from the answer, what the request was about.
    auto carrier = subscribeCarrier(subscribe, subType, childType, instrument, quoteType, session);
    auto reply = onLoop([=](CProxyQuoteClient& self, MessagePtr answer, MessagePtr error, const bool& first) {
        self.OnSubscribe(std::move(answer), std::move(error), first, instrument, subType, childType, quoteType,
                         subscribe, subscriberId, session);
    });
    if (subscribe) {
        cli->emitSubscribe("sub", carrier, reply);
    } else {
        cli->emitRequest("sub", carrier, reply);
    }
}

// May be called from another thread: the arguments move into the task, and the maps are touched
// only when DoSubscribe runs on the loop. The caller gets no result here, and nothing is recorded
// yet when the call returns.
void CProxyQuoteClient::Subscribe(int subscriberId, InstrumentList instruments, pbq::SubscribeMsgType subType,
                                  SubscribeCallback callback, bool subscribe, pbq::SessionType session)
{
    post([=, instruments = std::move(instruments), callback = std::move(callback)](CProxyQuoteClient& self) {
        self.DoSubscribe(subscriberId, instruments, subType, callback, subscribe, session);
    });
}

void CProxyQuoteClient::DoSubscribe(int subscriberId, InstrumentList instruments, pbq::SubscribeMsgType subType,
                                    const SubscribeCallback& /*callback*/, bool subscribe,
                                    pbq::SessionType session)
{
    if (instruments.empty()) {
        return;
    }
    auto cli = quoteCli();
    // Without a user or a client nothing is recorded, so a later re-subscription does not know of
    // this request either.
    if (!userData() || !cli) {
        return;
    }
    if (subscribe) {
        NLOG_DEBUG << "m_subMapSize:" << static_cast<uint64_t>(m_subMap.size());
    }
    const std::string who = subscriberText(subscriberId);
    for (const auto& [childType, list] : instruments) {
        m_subMap[subType][childType];  // slots are created empty
        for (const auto& instrument : list) {
            // The record is looked up by the quote type this subscriber would get now. When rights
            // change, existing records therefore have to be moved by switchRecord, or a later
            // unsubscribe would search under a type the record does not have.
            const auto q = GetSubQuoteType(instrument, subscriberId, false);
            const auto& base = baseOf(instrument);
            auto record = findSubRecord(subType, childType, instrument, q, session);
            if (subscribe) {
                if (!record) {
                    // Recorded as asked, not as answered: a reply lost or unreadable, or a request
                    // made while the link is down, must not leave the subscriber unrecorded. The
                    // re-subscription after a reconnect sends what is recorded.
                    auto created = std::make_shared<ST_InstrumentInfo>();
                    // A fresh record starts with exactly one subscriber; from here on it exists
                    // only as long as its list of ids is not empty.
                    created->instrument = instrument;
                    created->subscriberIds.push_back(subscriberId);
                    created->subQuoteType = q;
                    created->sessionType = session;
                    addSubRecord(subType, childType, created);
                    // The new subscription's first image is the price now, whatever the store kept.
                    cli->admitRecords(pricedKeys(childType, instrument, session));
                    PrintLog();
                    NLOG_DEBUG << " " << childName(childType) << " DO SUB[" << exchangeName(base.exchange()) << ","
                               << base.instr_code() << "] FOR " << who << " SIZE:1";
                    sendSubscribe(cli, true, subType, childType, instrument, q, session, subscriberId);
                } else if (!contains(record->subscriberIds, subscriberId)) {
                    // The server already sends this instrument, so only the list grows. Subscriber
                    // 3 and then 5 cause one request and the ids 3, 5; asking again as 5 changes
                    // nothing.
                    record->subscriberIds.push_back(subscriberId);
                    PrintLog();
                    NLOG_DEBUG << " " << childName(childType) << " INC[" << exchangeName(base.exchange()) << ","
                               << (instrument ? instrument->proc().code() : std::string()) << ","
                               << base.instr_code() << "]TO:" << static_cast<uint64_t>(record->subscriberIds.size())
                               << " FOR " << who;
                }
                continue;
            }
            if (!record) {
                NLOG_DEBUG << " UNSUB " << childName(childType) << " "
                           << (instrument ? utils::messageToSingleLine(*instrument) : std::string()) << " not have sub";
                continue;
            }
            // Leaving without having subscribed, or leaving twice, must not end the stream for the
            // others.
            if (!contains(record->subscriberIds, subscriberId)) {
                continue;
            }
            auto& ids = record->subscriberIds;
            ids.erase(std::find(ids.begin(), ids.end(), subscriberId));
            // With the ids 3 and 5, the leaving of 3 only shortens the list; when 5 leaves too,
            // the list is empty and the server is told.
            if (ids.empty()) {
                // Gone at once: while the link is down the request is not written, and the
                // re-subscription after the reconnect must not bring the instrument back.
                eraseSubRecord(subType, childType, record);
                // Asked after the record is erased, so the record just dropped does not count. If
                // the same instrument is still held with the other quote type, the stored prices
                // stay.
                if (!holdsPrices(childType, instrument, session)) {
                    cli->releaseRecords(pricedKeys(childType, instrument, session));
                }
                PrintLog();
                NLOG_DEBUG << " seqID:0 " << childName(childType) << " DO UNSUB " << exchangeName(base.exchange())
                           << "," << base.instr_code() << " FOR " << who;
                sendSubscribe(cli, false, subType, childType, instrument, q, session, subscriberId);
                continue;
            }
            PrintLog();
            NLOG_DEBUG << " " << childName(childType) << " DEC[" << exchangeName(base.exchange()) << ","
                       << (instrument ? instrument->proc().code() : std::string()) << "," << base.instr_code()
                       << "]TO:" << static_cast<uint64_t>(ids.size()) << " FOR " << who;
        }
    }
}

void CProxyQuoteClient::OnSubscribe(MessagePtr answer, MessagePtr error, const bool& /*first*/,
                                    InstrumentPtr instrument, pbq::SubscribeMsgType /*subType*/,
                                    pbq::SubChildMsgType childType, pbq::SubQuoteMsgType /*quoteType*/,
                                    bool subscribe, int subscriberId, pbq::SessionType /*session*/)
{
    // The records changed when the request was made; a reply only tells whether the server took
    // it. One it may not have taken leaves the re-subscription wanted.
    const auto& base = baseOf(instrument);
    const std::string where = exchangeName(base.exchange()) + "," + base.instr_code() + "]";
    const std::string who = subscriberText(subscriberId);
    if (error) {
        NLOG_DEBUG << " ERR " << utils::messageToSingleLine(error) << (subscribe ? " SUB[" : " UNSUB[") << where
                   << " FOR " << who;
        // Only a failed subscribe asks for a re-subscription. The record of an unsubscribe is
        // already gone, so a new pass would have nothing to repeat for it.
        if (subscribe) {
            m_bResubFailed = true;
        }
        return;
    }
    // A null answer gives a null carrier as well and ends in the same branch as data that does not
    // parse.
    auto* carrier = dynamic_cast<QuoteMsgCarrier*>(answer.get());
    pbq::SubscribeQuoteMsgRsp reply;
    if (carrier == nullptr || !reply.ParseFromString(carrier->data())) {
        NLOG_WARN << " PARSE ERR" << " seqID:" << carrierSeq(answer) << (subscribe ? " ON SUB[" : " ON UNSUB[")
                  << where << " FOR " << who << ", left to the next re-subscription";
        if (subscribe) {
            m_bResubFailed = true;
        }
        return;
    }
    const int64_t seq = carrierSeq(answer);
    if (!subscribe) {
        NLOG_DEBUG << " seqID:" << seq << " " << childName(childType) << " UNSUB[" << where << " FOR " << who;
        return;
    }
    // The transport worked but the server refused. The record stays, and the flag makes
    // NeedReSubscribe ask for another pass.
    if (reply.ret_result().ret_code() == norva::common::FAILURE) {
        NLOG_DEBUG << " seqID:" << seq << " " << childName(childType) << " ON SUB[" << where << " FOR " << who
                   << " FAILURE " << reply.ret_result().ret_msg();
        m_bResubFailed = true;
        return;
    }
    NLOG_DEBUG << " seqID:" << seq << " " << childName(childType) << " ON SUB[" << where << " FOR " << who;
}

void CProxyQuoteClient::PrintLog()
{
    // The listing covers every record and is made on each change, so the texts are not even built
    // unless debug logging is on.
    if (!::norva::logutils::norva_logger::instance().isLogged(::norva::logutils::LEVEL_DEBUG)) {
        return;
    }
    for (const auto& [subType, children] : m_subMap) {
        size_t index = 0;
        for (const auto& [childType, records] : children) {
            for (const auto& record : records) {
                std::ostringstream line;
                const auto& base = baseOf(record->instrument);
                line << " " << childName(childType) << " " << quoteTypeName(record->subQuoteType) << "["
                     << exchangeName(base.exchange()) << "," << base.instr_code() << "]siz:"
                     << record->subscriberIds.size() << ",[";
                for (int id : record->subscriberIds) {
                    const std::string text = subscriberText(id);
                    if (!text.empty()) {
                        line << text << ",";
                    }
                }
                line << "]";
                NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "PrintLog") << line.str();
            }
            // The dashed line goes between child types only: with three of them it follows the
            // first and the second, and the closing double line ends the listing.
            if (++index < children.size()) {
                NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "PrintLog") << std::string(50, '-');
            }
        }
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "PrintLog") << std::string(50, '=');
}

// ---- special subscriptions -----------------------------------------------------------------------

bool CProxyQuoteClient::sameSpecial(const ST_InstrumentInfo& a, const ST_InstrumentInfo& b, int type)
{
    // Who subscribed plays no part in this comparison. The period counts for k-lines alone, so one
    // instrument shown with two periods has two records there.
    const auto& x = baseOf(a.instrument);
    const auto& y = baseOf(b.instrument);
    return x.exchange() == y.exchange() && x.instr_code() == y.instr_code() && a.subQuoteType == b.subQuoteType &&
           a.sessionType == b.sessionType && (type != pbq::SUBSCRIBE_KLINE_REQ || a.klinePeriod == b.klinePeriod);
}

// Used for the k-line kinds, whose records carry no subscriber ids and are not counted. Adding one
// that is present or removing one that is absent does nothing, so a single unsubscribe drops a
// record however often it was asked for.
void CProxyQuoteClient::UpdateSpecialSubList(const RecordPtr& record, int type, bool remove)
{
    RecordList& list = m_specialSubMap[type];
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const RecordPtr& other) { return sameSpecial(*other, *record, type); });
    if (found == list.end() && !remove) {
        list.push_back(record);
    } else if (found != list.end() && remove) {
        list.erase(found);
    }
}

// Points to the member that keeps the latest subscribe request of this kind, for the caller to
// replace or clear. It is null for a kind outside the four, so a caller must test it or pass a
// kind it knows to be listed.
std::shared_ptr<QuoteMsgCarrier>* CProxyQuoteClient::storedCarrierSlot(int kind)
{
    switch (kind) {
        case pbq::SUBSCRIBE_KLINE_REQ:
            return &m_klineReq;
        case pbq::SUBSCRIBE_KLINE_MIN_REQ:
            return &m_klineMinReq;
        case pbq::SUBSCRIBE_TRADE_TICK_REQ:
            return &m_tradeTickReq;
        case pbq::SUBSCRIBE_BROKER_SNAPSHOT_REQ:
            return &m_brokerReq;
        default:
            return nullptr;
    }
}

// Read-only counterpart of storedCarrierSlot. Null means either that nothing is stored for the
// kind or that the kind is not one of the four.
std::shared_ptr<QuoteMsgCarrier> CProxyQuoteClient::storedCarrier(int kind) const
{
    switch (kind) {
        case pbq::SUBSCRIBE_KLINE_REQ:
            return m_klineReq;
        case pbq::SUBSCRIBE_KLINE_MIN_REQ:
            return m_klineMinReq;
        case pbq::SUBSCRIBE_TRADE_TICK_REQ:
            return m_tradeTickReq;
        case pbq::SUBSCRIBE_BROKER_SNAPSHOT_REQ:
            return m_brokerReq;
        default:
            return nullptr;
    }
}

// Builds the request for one special record, in either direction. The quote type is a separate
// argument, because switchSpecial sends a type that differs from the one in the record. An unknown
// kind gives null, which the caller has to expect if its kind is not fixed.
std::shared_ptr<QuoteMsgCarrier> CProxyQuoteClient::specialCarrier(const ST_InstrumentInfo& record, int kind,
                                                                   bool subscribe, int quoteType) const
{
    const auto& base = baseOf(record.instrument);
    const auto q = static_cast<pbq::SubQuoteMsgType>(quoteType);
    auto carrier = std::make_shared<QuoteMsgCarrier>();
    switch (kind) {
        case pbq::SUBSCRIBE_BROKER_SNAPSHOT_REQ: {
            // The subscribe and unsubscribe requests share their field numbers.
            pbq::SubscribeBrokerSnapshotReq request;
            request.set_exchange(base.exchange());
            request.set_code(base.instr_code());
            request.set_sub_quote_type(q);
            carrier->set_type(subscribe ? pbq::SUBSCRIBE_BROKER_SNAPSHOT_REQ : pbq::UNSUBSCRIBE_BROKER_SNAPSHOT_REQ);
            carrier->set_data(request.SerializeAsString());
            break;
        }
        case pbq::SUBSCRIBE_TRADE_TICK_REQ: {
            const auto session = static_cast<pbq::SessionType>(record.sessionType);
            // Unlike the broker request above, the two directions use separate message classes
            // here, so each is filled on its own.
            if (subscribe) {
                pbq::SubscribeTradeTickReq request;
                request.set_exchange(base.exchange());
                request.set_code(base.instr_code());
                request.set_sub_quote_type(q);
                // For other exchanges the session field stays unset.
                if (tradehelper::isUsExchange(base.exchange())) {
                    request.set_session_type(session);
                }
                carrier->set_data(request.SerializeAsString());
            } else {
                pbq::UnsubscribeTradeTickReq request;
                request.set_exchange(base.exchange());
                request.set_code(base.instr_code());
                request.set_sub_quote_type(q);
                if (tradehelper::isUsExchange(base.exchange())) {
                    request.set_session_type(session);
                }
                carrier->set_data(request.SerializeAsString());
            }
            carrier->set_type(subscribe ? pbq::SUBSCRIBE_TRADE_TICK_REQ : pbq::UNSUBSCRIBE_TRADE_TICK_REQ);
            break;
        }
        case pbq::SUBSCRIBE_KLINE_REQ: {
            pbq::SubscribeKLineMsgReq request;
            // The period identifies a k-line stream, so an unsubscribe has to carry the same one
            // as the subscribe.
            request.set_peroid_type(static_cast<pbq::KLinePeriodType>(record.klinePeriod));
            request.set_sub_quote_type(q);
            auto* info = request.add_base_info();
            info->set_exchange(base.exchange());
            info->set_code(base.instr_code());
            carrier->set_type(subscribe ? pbq::SUBSCRIBE_KLINE_REQ : pbq::UNSUBSCRIBE_KLINE_REQ);
            carrier->set_data(request.SerializeAsString());
            break;
        }
        case pbq::SUBSCRIBE_KLINE_MIN_REQ: {
            pbq::SubscribeKlineMinReq request;
            request.set_exchange(base.exchange());
            request.set_code(base.instr_code());
            request.set_sub_quote_type(q);
            request.set_session_type(static_cast<pbq::SessionType>(record.sessionType));
            carrier->set_type(subscribe ? pbq::SUBSCRIBE_KLINE_MIN_REQ : pbq::UNSUBSCRIBE_KLINE_MIN_REQ);
            carrier->set_data(request.SerializeAsString());
            break;
        }
        default:
            return nullptr;
    }
    return carrier;
}

// Sends for a record that is already registered and changes only the stored carrier, not the
// registry; switchSpecial updates the record itself.
void CProxyQuoteClient::SendSpecialSub(const RecordPtr& record, int kind, bool subscribe, int quoteType)
{
    auto cli = quoteCli();
    auto* slot = storedCarrierSlot(kind);
    if (!cli || !record || slot == nullptr) {
        return;
    }
    // Cannot be null here: the slot test above let through only the four kinds that specialCarrier
    // also knows.
    auto carrier = specialCarrier(*record, kind, subscribe, quoteType);
    *slot = subscribe ? carrier : nullptr;
    cli->emitSubscribe("sub", carrier, [](MessagePtr, MessagePtr error, bool) {
        if (error) {
            NLOG_DEBUG << " " << utils::messageToSingleLine(error);
        }
    });
}

// Here kind selects the registry list, the stored carrier and the layout of the request, while
// type is the message type written into the carrier. The two must fit together: an unsubscribe
// passes its own type but the same subscribe kind, or it would look in the wrong list.
void CProxyQuoteClient::specialSubscribe(int subscriberId, int type, const std::vector<InstrumentPtr>& instruments,
                                         const ReplyCallback& callback, bool subscribe, pbq::SessionType session,
                                         int kind)
{
    if (instruments.empty()) {
        return;
    }
    auto cli = quoteCli();
    if (!cli) {
        return;
    }
    auto* slot = storedCarrierSlot(kind);
    RecordList& list = m_specialSubMap[kind];
    for (const auto& instrument : instruments) {
        auto record = std::make_shared<ST_InstrumentInfo>();
        record->instrument = instrument;
        record->subscriberIds.push_back(subscriberId);
        record->subQuoteType = GetSubQuoteType(instrument, subscriberId, false);
        const bool us = tradehelper::isUsExchange(baseOf(instrument).exchange());
        // The session is kept only for ticks of US exchanges. Elsewhere it is 0, so requests made
        // with different sessions still meet in the same record.
        record->sessionType = kind == pbq::SUBSCRIBE_TRADE_TICK_REQ && us ? session : 0;
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const RecordPtr& other) { return sameSpecial(*other, *record, kind); });
        if (!subscribe && found != list.end()) {
            // The stream is the server's one for every page that shows it: only the last one
            // leaving may end it.
            auto& ids = (*found)->subscriberIds;
            if (!contains(ids, subscriberId)) {
                NLOG_DEBUG << " UNSUB " << carrierTypeName(type) << " not held by " << subscriberText(subscriberId);
                continue;
            }
            // With subscribers 3 and 5, the leaving of 3 ends in the branch below and nothing is
            // sent; only the leaving of 5 goes on to the request.
            ids.erase(std::find(ids.begin(), ids.end(), subscriberId));
            if (!ids.empty()) {
                NLOG_DEBUG << " DEC " << carrierTypeName(type) << " "
                           << (instrument ? utils::messageToSingleLine(*instrument) : std::string())
                           << " TO:" << static_cast<uint64_t>(ids.size());
                continue;
            }
            // From here found and the ids reference are invalid; the rest of the pass works with
            // the new record only.
            list.erase(found);
        } else if (subscribe && found != list.end()) {
            if (!contains((*found)->subscriberIds, subscriberId)) {
                (*found)->subscriberIds.push_back(subscriberId);
            }
        } else if (subscribe) {
            // The new record enters the registry before the request is sent, so a re-subscription
            // includes it even if no reply comes.
            list.push_back(record);
        }
        // A subscribe gets here even when the stream is already held, so the new page's callback
        // receives an answer of its own. An unsubscribe by a remaining holder's companion has
        // already left the pass above.
        auto carrier = specialCarrier(*record, kind, subscribe, record->subQuoteType);
        // Replaces the type that specialCarrier derived from kind with the one the caller asked
        // for.
        carrier->set_type(static_cast<pbq::QuoteMsgType>(type));
        *slot = subscribe ? carrier : nullptr;
        // The callback goes to the client as it is, without onLoop, so it must not touch the
        // proxy's maps.
        cli->emitSubscribe("sub", carrier, callback);
        NLOG_DEBUG << (subscribe ? " SUB " : " UNSUB ") << carrierTypeName(type) << " "
                   << utils::messageToSingleLine(*carrier);
    }
}

void CProxyQuoteClient::SubscribeBrokerData(int subscriberId, int type, std::vector<InstrumentPtr> instruments,
                                            ReplyCallback callback, bool subscribe)
{
    // The session is only a filler here, since broker records are kept with session 0.
    post([=, instruments = std::move(instruments), callback = std::move(callback)](CProxyQuoteClient& self) {
        self.specialSubscribe(subscriberId, type, instruments, callback, subscribe, pbq::INTRADAY,
                              pbq::SUBSCRIBE_BROKER_SNAPSHOT_REQ);
    });
}

void CProxyQuoteClient::SubscribeTradeData(int subscriberId, int type, std::vector<InstrumentPtr> instruments,
                                           ReplyCallback callback, bool subscribe, pbq::SessionType session)
{
    // The session given here has an effect only for instruments of US exchanges; specialSubscribe
    // replaces it with 0 for the others.
    post([=, instruments = std::move(instruments), callback = std::move(callback)](CProxyQuoteClient& self) {
        self.specialSubscribe(subscriberId, type, instruments, callback, subscribe, session,
                              pbq::SUBSCRIBE_TRADE_TICK_REQ);
    });
}

// Subscribes or unsubscribes one k-line stream. It serves only the two k-line kinds, which both
// have a slot and a request layout; that is why the slot and the carrier are used without a null
// test.
void CProxyQuoteClient::specialKline(const InstrumentPtr& instrument, int kind, pbq::KLinePeriodType period,
                                     bool subscribe, pbq::SessionType session)
{
    auto cli = quoteCli();
    auto user = userData();
    if (!instrument || !cli || !user) {
        return;
    }
    auto record = std::make_shared<ST_InstrumentInfo>();
    record->instrument = instrument;
    // There is no subscriber id on this road, so the market right alone decides, and whether a
    // subscriber is registered as real-time plays no part.
    record->subQuoteType = user->hasMarketRight(instrument, false) ? pbq::REAL_QUOTE_MSG : pbq::DELAY_QUOTE_MSG;
    // Exactly one of the two fields is set and the other keeps its default, so sameSpecial does
    // not see a difference in a value that has no meaning for the kind.
    if (kind == pbq::SUBSCRIBE_KLINE_REQ) {
        record->klinePeriod = period;
    } else {
        record->sessionType = session;
    }
    auto carrier = specialCarrier(*record, kind, subscribe, record->subQuoteType);
    *storedCarrierSlot(kind) = subscribe ? carrier : nullptr;
    // The registry follows the request and not the reply, so a re-subscription brings back a
    // stream whose answer was lost.
    UpdateSpecialSubList(record, kind, !subscribe);
    cli->emitSubscribe("sub", carrier, [](MessagePtr, MessagePtr, bool) {});
}

void CProxyQuoteClient::SubscribeKlineData(InstrumentPtr instrument, pbq::KLinePeriodType period, bool subscribe)
{
    post([=](CProxyQuoteClient& self) {
        // The session argument is a filler: for this kind specialKline stores only the period.
        self.specialKline(instrument, pbq::SUBSCRIBE_KLINE_REQ, period, subscribe, pbq::INTRADAY);
    });
}

void CProxyQuoteClient::SubscribeKlineMinData(InstrumentPtr instrument, bool subscribe, pbq::SessionType session)
{
    post([=](CProxyQuoteClient& self) {
        // Here the period is the filler, and specialKline stores only the session.
        self.specialKline(instrument, pbq::SUBSCRIBE_KLINE_MIN_REQ, pbq::MINUTE, subscribe, session);
    });
}

// ---- re-subscription ---------------------------------------------------------------------------

bool CProxyQuoteClient::NeedReSubscribe() const
{
    // True until a reply to the latest pass has come in, afterwards only if a failure was noted.
    // With two good replies and one refusal it is true again; with three good ones it is false.
    return m_bResubAnswered.load() ? m_bResubFailed.load() : true;
}

void CProxyQuoteClient::ReSubscribe()
{
    // The flags at once: the caller's timer may ask NeedReSubscribe before the pass runs.
    m_bResubAnswered = false;
    m_bResubFailed = false;
    post([](CProxyQuoteClient& self) { self.doReSubscribe(); });
}

void CProxyQuoteClient::doReSubscribe()
{
    auto cli = quoteCli();
    // Returning here leaves the answered flag false, so NeedReSubscribe keeps asking until a pass
    // can be sent.
    if (!cli || !userData()) {
        return;
    }
    // One handler serves all requests of the pass; onResub tells the replies apart by the type of
    // their carrier.
    auto reply = onLoop([](CProxyQuoteClient& self, MessagePtr answer, MessagePtr error, const bool& first) {
        self.onResub(std::move(answer), std::move(error), first);
    });
    // The maps are walked while the requests go out. onResub changes only the two flags, so even a
    // reply handled at once cannot alter a list during the walk; a handler that adds or erases
    // records must not be used here.
    for (const auto& [subType, children] : m_subMap) {
        for (const auto& [childType, records] : children) {
            for (const auto& record : records) {
                // Each record with its own quote type and session, as it was recorded.
                auto carrier = subscribeCarrier(true, subType, childType, record->instrument, record->subQuoteType,
                                                record->sessionType);
                NLOG_INFO << "______" << static_cast<QuoteMsgCarrier*>(carrier.get())->data();
                cli->emitSubscribe("sub", carrier, reply);
                NLOG_INFO << (record->instrument ? utils::messageToSingleLine(*record->instrument) : std::string())
                          << "\n\r";
            }
        }
    }
    // Every special record, not only the last request of each kind.
    for (const auto& [kind, records] : m_specialSubMap) {
        for (const auto& record : records) {
            auto carrier = specialCarrier(*record, kind, true, record->subQuoteType);
            if (!carrier) {
                continue;
            }
            cli->emitSubscribe("sub", carrier, reply);
            NLOG_INFO << "debugstr:" << utils::messageToSingleLine(*carrier) << "\n\r"
                      << "data:" << carrier->data();
        }
    }
    // Copied under the lock and sent without it, so a callback that takes the lock or changes
    // m_reqMap neither blocks nor disturbs the loop below.
    decltype(m_reqMap) remembered;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        remembered = m_reqMap;
    }
    for (const auto& [type, requests] : remembered) {
        // The request is rebuilt from the remembered type and serialized data, and its answer goes
        // to the callback remembered with it instead of onResub.
        for (const auto& [data, callback] : requests) {
            auto carrier = std::make_shared<QuoteMsgCarrier>();
            carrier->set_type(static_cast<pbq::QuoteMsgType>(type));
            carrier->set_data(data);
            cli->emitRequest("req", carrier, callback);
            NLOG_INFO << "m_reqMap::" << utils::messageToSingleLine(*carrier);
        }
    }
}

namespace {

// Reads the ret_result of a re-subscription reply; false when the data does not parse.
template <class T>
bool readResult(const QuoteMsgCarrier& carrier, norva::quote::RetResult& result, int* detailSize)
{
    // The reply classes share no common base with a result field, so each is parsed as its own
    // type T. When parsing fails, result and detailSize stay untouched.
    T reply;
    if (!reply.ParseFromString(carrier.data())) {
        return false;
    }
    result = reply.ret_result();
    // The branch is chosen at compile time, because the other reply classes need not have
    // instruments_size. For them detailSize is not written, so the caller sets it beforehand.
    if constexpr (std::is_same_v<T, norva::quote::SyncInstrRsp>) {
        *detailSize = reply.instruments_size();
    }
    return true;
}

}  // namespace

void CProxyQuoteClient::onResub(MessagePtr answer, MessagePtr error, const bool& /*first*/)
{
    // Set for errors too: the flag says that the pass was answered, and m_bResubFailed says how.
    m_bResubAnswered = true;
    if (error) {
        NLOG_FUNC(::norva::logutils::LEVEL_INFO, "onResub") << utils::messageToSingleLine(error);
        m_bResubFailed = true;
        return;
    }
    auto* carrier = dynamic_cast<QuoteMsgCarrier*>(answer.get());
    if (carrier == nullptr) {
        return;
    }
    const std::string typeName = carrierTypeName(carrier->type());
    pbq::RetResult result;
    int detailSize = 0;
    using Reader = bool (*)(const QuoteMsgCarrier&, pbq::RetResult&, int*);
    // Built once. It maps each reply type to the readResult instance for its message class; a
    // further kind of reply needs a line here, or the lookup below passes over it without noting a
    // failure.
    static const std::map<int, Reader> s_readers = {
        {pbq::SUBSCRIBE_RSP, &readResult<pbq::SyncInstrRsp>},
        {pbq::SUBSCRIBE_KLINE_RSP, &readResult<pbq::SubscribeKLineMsgRsp>},
        {pbq::SUBSCRIBE_KLINE_MIN_RSP, &readResult<pbq::SubscribeKlineMinRsp>},
        {pbq::SUBSCRIBE_TRADE_TICK_RSP, &readResult<pbq::SubscribeTradeTickRsp>},
        {pbq::SUBSCRIBE_BROKER_SNAPSHOT_RSP, &readResult<pbq::SubscribeBrokerSnapshotRsp>},
    };
    auto reader = s_readers.find(carrier->type());
    if (reader == s_readers.end()) {
        return;
    }
    const bool parsedOk = reader->second(*carrier, result, &detailSize);
    if (!parsedOk) {
        NLOG_FUNC(::norva::logutils::LEVEL_INFO, "onResub") << typeName << " parse error";
        m_bResubFailed = true;
        return;
    }
    const int code = static_cast<int>(result.ret_code());
    const std::string text = utils::messageToSingleLine(result);
    // Sets the flag that makes NeedReSubscribe true, so the whole pass is wanted again and not
    // just this request.
    if (code == norva::common::FAILURE) {
        NLOG_FUNC(::norva::logutils::LEVEL_INFO, "onResub")
            << " return FAILURE  code:" << code << typeName << " result:" << text;
        m_bResubFailed = true;
        return;
    }
    if (carrier->type() == pbq::SUBSCRIBE_RSP &&
        (code == 27060002 || code == 27060004 || code == 27060006 || code == 27060008)) {
        // These codes do not count as failures; for them the log gets the number of instruments in
        // the reply instead of the result text.
        NLOG_FUNC(::norva::logutils::LEVEL_INFO, "onResub")
            << " return code:" << code << typeName << " detail size:" << detailSize;
        return;
    }
    NLOG_FUNC(::norva::logutils::LEVEL_INFO, "onResub") << " return code:" << code << typeName << " result:" << text;
}

// ---- quote type switches -------------------------------------------------------------------------

void CProxyQuoteClient::switchRecord(const std::shared_ptr<quote::CQuoteClient>& cli, pbq::SubscribeMsgType subType,
                                     pbq::SubChildMsgType childType, const RecordPtr& record,
                                     pbq::SubQuoteMsgType newType)
{
    // Type and session are taken before anything changes: the unsubscribe further down must name
    // the old type, and by then the record may already carry the new one.
    const auto oldType = static_cast<pbq::SubQuoteMsgType>(record->subQuoteType);
    const auto session = static_cast<pbq::SessionType>(record->sessionType);
    // The new type must differ from the record's own. Otherwise the search would find the record
    // itself, which is then erased and not added again. The search also comes before the erase, so
    // another record that already has the new type can take over the subscribers.
    auto target = findSubRecord(subType, childType, record->instrument, newType, session);
    eraseSubRecord(subType, childType, record);
    if (target) {
        // Two records become one without double ids: real-time 3, 5 merged into delayed 5, 7 gives
        // 5, 7, 3. A double id would survive one unsubscribe and keep the stream open.
        for (int id : record->subscriberIds) {
            if (!contains(target->subscriberIds, id)) {
                target->subscriberIds.push_back(id);
            }
        }
    } else {
        // No other record has the new type, so this one is kept with its subscribers and entered
        // again under it.
        record->subQuoteType = newType;
        addSubRecord(subType, childType, record);
        target = record;
    }
    PrintLog();
    // The server is told to drop the old type first and then to send the new one. The stored
    // prices are not released, since both quote types share a store key.
    auto unsubscribe = subscribeCarrier(false, subType, childType, record->instrument, oldType, session);
    cli->emitRequest("sub", unsubscribe, [](MessagePtr, MessagePtr error, bool) {
        if (error) {
            NLOG_DEBUG << " ERR " << utils::messageToSingleLine(error) << " UNSUB (switch)";
        }
    });
    // Relies on the record having at least one subscriber, which DoSubscribe ensures by erasing a
    // record together with its last id. The id serves only to name someone in the log.
    sendSubscribe(cli, true, subType, childType, record->instrument, newType, session, target->subscriberIds.front());
}

void CProxyQuoteClient::switchSpecial(const RecordPtr& record, int kind, int newType)
{
    // The order matters beyond the server: the unsubscribe clears the stored carrier and the
    // subscribe fills it. The other way round the slot would end up empty although the stream
    // runs.
    SendSpecialSub(record, kind, false, record->subQuoteType);
    SendSpecialSub(record, kind, true, newType);
    // The registry follows, so a reconnect re-sends the new quote type.
    record->subQuoteType = newType;
}

void CProxyQuoteClient::OnQuoteDeviceChanged()
{
    post([](CProxyQuoteClient& self) { self.doQuoteDeviceChanged(); });
}

void CProxyQuoteClient::doQuoteDeviceChanged()
{
    auto user = userData();
    auto cli = quoteCli();
    // The pass does work only while the user data reports access from a new device; otherwise the
    // rights and records stay as they are.
    if (!user || !user->isNewDeviceAccess() || !cli) {
        return;
    }
    const int marketType = datacenter::recordTypeId<datacenter::CMarket>();
    std::shared_ptr<datacenter::CMarket> current;
    GetMarketRecord(user, marketType, "sub", current);
    if (current) {
        // A new record: the stored one may be read on other threads at this moment.
        auto demoted = std::make_shared<datacenter::CMarket>(*current);
        // Only rights of type REAL are lowered; other types in the copy keep their value.
        for (auto& right : *demoted->mutable_rights()) {
            if (right.type() == "REAL") {
                right.set_type("DELAYED");
            }
        }
        // Stored before the loops below, because they ask for the quote type again and must decide
        // on the lowered rights.
        user->setData(marketType, "sub", demoted);
    }
    for (auto& [subType, children] : m_subMap) {
        for (auto& [childType, records] : children) {
            // switchRecord erases from this list and may append to it, so the walk goes over a
            // copy. The original would lose its iterators, and a record just moved could be
            // visited a second time.
            const RecordList copy = records;
            for (const auto& record : copy) {
                // The first subscriber stands for the whole record, since records are kept per
                // quote type. The -1 names no registered subscriber and so counts as not
                // real-time.
                const int first = record->subscriberIds.empty() ? -1 : record->subscriberIds.front();
                const auto oldType = GetSubQuoteType(record->instrument, first, true);
                const auto newType = GetSubQuoteType(record->instrument, first, false);
                // The first test asks whether the change affects this instrument at all, the
                // second whether the record still has to move. The second also keeps the rule of
                // switchRecord that the new type must differ.
                if (oldType != newType && record->subQuoteType != newType) {
                    switchRecord(cli, subType, childType, record, newType);
                }
            }
        }
    }
    for (auto& [kind, records] : m_specialSubMap) {
        // No copy is needed here: switchSpecial changes the record in place and leaves the list as
        // it is.
        for (const auto& record : records) {
            const int first = record->subscriberIds.empty() ? -1 : record->subscriberIds.front();
            const auto oldType = GetSubQuoteType(record->instrument, first, true);
            const auto newType = GetSubQuoteType(record->instrument, first, false);
            if (oldType != newType && record->subQuoteType != newType) {
                switchSpecial(record, kind, newType);
            }
        }
    }
}

void CProxyQuoteClient::OnQuoteLevelChanged()
{
    post([](CProxyQuoteClient& self) { self.doQuoteLevelChanged(); });
}

void CProxyQuoteClient::doQuoteLevelChanged()
{
    auto user = userData();
    auto cli = quoteCli();
    if (!user || !cli) {
        return;
    }
    // Only real-time HK stock or index streams that rest on the level-1 right lose it.
    auto affected = [&](const RecordPtr& record) {
        // A record that is already delayed fails this test, so running the pass a second time
        // sends nothing more. The null check comes first because the instrument is dereferenced
        // below.
        const auto& instrument = record->instrument;
        return instrument && record->subQuoteType == pbq::REAL_QUOTE_MSG &&
               HasRealtimeSubscriber(record->subscriberIds) &&
               tradehelper::isHkStock(instrument->base().exchange(), instrument->proc().category_type(), true) &&
               !user->hasMarketRight(instrument, false);
    };
    for (auto& [subType, children] : m_subMap) {
        for (auto& [childType, records] : children) {
            // Walks a copy for the same reason as in doQuoteDeviceChanged: switchRecord changes
            // the original list.
            const RecordList copy = records;
            for (const auto& record : copy) {
                if (affected(record)) {
                    switchRecord(cli, subType, childType, record, pbq::DELAY_QUOTE_MSG);
                }
            }
        }
    }
    // Of the special streams only the ticks are switched by this pass. If none was ever
    // subscribed, the index operator creates an empty list and the loop does nothing.
    for (const auto& record : m_specialSubMap[pbq::SUBSCRIBE_TRADE_TICK_REQ]) {
        if (affected(record)) {
            switchSpecial(record, pbq::SUBSCRIBE_TRADE_TICK_REQ, pbq::DELAY_QUOTE_MSG);
        }
    }
}

}  // namespace norva::pylon::proxy
