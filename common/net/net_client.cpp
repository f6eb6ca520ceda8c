/*
 * Keeps the requests of one connection by series number and matches answers, time-outs and link
 * loss to them. A request enters the map before its message is sent, and a decoded answer finds it
 * again through the same number. Records are answered after the map's mutex is let go, so a
 * callback can call back into the client without locking itself out. Posted functions and the
 * heartbeat run on the event loop's thread through libevent events, which the release removes. The
 * map and its mutex sit in a shared block that a late time-out can still reach.
 */
#include "common/net/net_client.h"

#include <event2/event.h>

#include <QCoreApplication>
#include <ctime>

#include "common/log/norva_log.h"
#include "network/ev_loop/ev_loop.h"

namespace norva::pylon::net {

namespace {
// Follows the wall clock, so stored times jump when the system time is changed.
int64_t nowSeconds()
{
    return static_cast<int64_t>(std::time(nullptr));
}
}  // namespace

// Functions waiting to run on one loop thread, woken by one persistent event.
class CNetClient::CPostQueue
{
public:
    explicit CPostQueue(event_base* base)
    {
        // Without a loop there is no event: functions are still accepted but stay in the list
        // until the queue is destroyed.
        if (base != nullptr) {
            // With descriptor -1 and no timeout in event_add, the event does not fire by itself,
            // only through event_active in post. EV_PERSIST keeps it added after a run.
            m_wakeUp = event_new(base, -1, EV_PERSIST, &CPostQueue::OnWakeUp, this);
            if (m_wakeUp != nullptr) {
                event_add(m_wakeUp, nullptr);
            }
        }
    }
    ~CPostQueue()
    {
        // Functions still in the list at this point are destroyed without having run.
        if (m_wakeUp != nullptr) {
            event_del(m_wakeUp);  // waits for a wake-up running on the loop thread
            event_free(m_wakeUp);
        }
    }

    void post(std::function<void()> fn)
    {
        bool wasEmpty = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only a push onto an empty list wakes the loop. Of three posts made before it gets to
            // run, the first activates the event and the other two ride along, because OnWakeUp
            // takes the whole list.
            wasEmpty = m_functions.empty();
            m_functions.push_back(std::move(fn));
        }
        if (wasEmpty && m_wakeUp != nullptr) {
            // Calling this from another thread needs an event base with libevent's thread support
            // enabled. The flag merely becomes the callback's second argument, which is ignored.
            event_active(m_wakeUp, EV_TIMEOUT, 0);
        }
    }

private:
    static void OnWakeUp(evutil_socket_t, short, void* arg)
    {
        auto* self = static_cast<CPostQueue*>(arg);
        std::list<std::function<void()>> functions;
        {
            std::lock_guard<std::mutex> lock(self->m_mutex);
            // Swapping empties the shared list under the lock and lets the functions run without
            // it, so one of them may post again; that post finds an empty list and wakes the loop
            // once more.
            functions.swap(self->m_functions);
        }
        // The queue may be released by one of these; it is not touched below.
        for (auto& fn : functions) {
            if (fn) {
                fn();
            }
        }
    }

    std::mutex m_mutex;
    std::list<std::function<void()>> m_functions;
    event* m_wakeUp = nullptr;
};

// With a null loop, posted functions do not run, no heartbeat starts and the records made by
// syncRequest and asyncRequest have no time-out.
CNetClient::CNetClient(event_wrap::CEvLoop* evLoop, int requestTimeoutSecond)
    : m_evLoop(evLoop),
      m_postQueue(std::make_unique<CPostQueue>(evLoop != nullptr ? evLoop->GetWorkLoop() : nullptr)),
      m_pending(std::make_shared<CPending>()),
      m_nRequestTimeoutSecond(requestTimeoutSecond)
{
}

CNetClient::~CNetClient()
{
    // In a destructor the virtual call resolves to this class's version, so an override in a
    // derived client does not run from here. After an earlier Release this call finds nothing left
    // to free.
    Release();
}

void CNetClient::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_pending->m_mutex);
        m_pending->m_pendingMap.clear();
        m_pending->m_isReleased = true;
    }
    std::unique_ptr<CPostQueue> queue;
    {
        std::lock_guard<std::mutex> lock(m_postQueueMutex);
        // Moved out under the mutex but destroyed after it: the queue's destructor waits for a
        // running wake-up, and a function in that wake-up may call postToLoop, which needs this
        // mutex.
        queue = std::move(m_postQueue);
    }
    if (queue) {
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "Release") << "begin to free";
        queue.reset();
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "Release") << "free end";
    }
    // startHeartbeat tests the released flag while holding this mutex. Either it ran earlier and
    // its timer is removed here, or it runs later and sees the flag set above, so no timer is left
    // behind.
    std::lock_guard<std::mutex> lock(m_heartbeatMutex);
    if (m_heartbeatTimer != nullptr) {
        event_del(m_heartbeatTimer);
        event_free(m_heartbeatTimer);
        m_heartbeatTimer = nullptr;
    }
}

bool CNetClient::heartbeat()
{
    m_lastActiveTime = nowSeconds();
    return true;
}

bool CNetClient::refuseSyncWait(const std::string& name, const std::shared_ptr<norva::base::ErrorMsg>& error)
{
    if (m_evLoop == nullptr || !m_evLoop->IsInLoopThread()) {
        return false;
    }
    NLOG_ERR << " synchronous " << name << " refused on the loop thread: its answer would never come";
    if (error) {
        error->set_err_id(norva::base::PARAMS_ERROR);
        error->set_err_msg(
            QCoreApplication::translate("CNetClient", "网络线程上不能同步等待请求").toStdString());
    }
    return true;
}

size_t CNetClient::answerPendingClosed()
{
    std::map<int64_t, std::shared_ptr<IResult>> records;
    {
        std::lock_guard<std::mutex> lock(m_pending->m_mutex);
        // Takes every record in one step, subscriptions and the connect and disconnect records
        // included. A request registered from now on lands in the emptied map and is not answered
        // here.
        records.swap(m_pending->m_pendingMap);
    }
    const std::string text = QCoreApplication::translate("CNetClient", "断开链接").toStdString();
    for (auto& [seq, record] : records) {
        // The series number is reported unsigned, so the record under -1 carries
        // 18446744073709551615.
        record->giveAnswer(ANSWER_ERROR, MakeErrorMsg(static_cast<uint64_t>(seq), norva::base::CONNECT_LOSS, text));
    }
    if (!records.empty()) {
        NLOG_INFO << " answered " << static_cast<uint64_t>(records.size()) << " pending as closed";
    }
    return records.size();
}

size_t CNetClient::answerPendingDamaged()
{
    std::map<int64_t, std::shared_ptr<IResult>> records;
    {
        std::lock_guard<std::mutex> lock(m_pending->m_mutex);
        auto& pending = m_pending->m_pendingMap;
        for (auto it = pending.begin(); it != pending.end();) {
            // Counter numbers start at 1, so the sign separates them from the fixed negative ones.
            // With -2, -1, 1 (a subscription) and 2 (a request) pending, only 2 is taken.
            if (it->first > 0 && !it->second->isSub()) {
                records.insert(*it);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    const std::string text = QCoreApplication::translate("CNetClient", "应答已损坏").toStdString();
    for (auto& [seq, record] : records) {
        record->giveAnswer(ANSWER_ERROR, MakeErrorMsg(static_cast<uint64_t>(seq), norva::base::PARAMS_ERROR, text));
    }
    return records.size();
}

MessagePtr CNetClient::syncRequest(std::string name, bool isSub, MessagePtr message)
{
    if (refuseSyncWait(name, nullptr)) {
        return nullptr;
    }
    auto record = std::make_shared<IoserviceResult>(m_evLoop, isSub, m_nRequestTimeoutSecond, true, nullptr);
    // The local pointer keeps the record alive after doPackage has removed it from the map, so its
    // answer can still be read after the wait.
    addRequest(std::move(name), std::move(message), record, -1, false);
    record->wait();
    // An error answer comes back as nullptr, and its details are not passed on because no error
    // object is given.
    return record->getAnswer(nullptr);
}

// The callback may run on another thread before this call returns, since an answer can arrive as
// soon as the message is sent.
int64_t CNetClient::asyncRequest(std::string name, bool isSub, MessagePtr message, AnswerCallback callback)
{
    auto record = std::make_shared<IoserviceResult>(m_evLoop, isSub, m_nRequestTimeoutSecond, false,
                                                    std::move(callback));
    return addRequest(std::move(name), std::move(message), record, -1, false);
}

int64_t CNetClient::addRequest(std::string name, MessagePtr message, std::shared_ptr<IResult> record,
                               int64_t seq, bool /*unused*/)
{
    if (record) {
        if (auto timed = std::dynamic_pointer_cast<IoserviceResult>(record)) {
            // A timed-out plain record leaves the map; the client may be gone by then.
            std::weak_ptr<CPending> weakPending = m_pending;
            // The handler gets the record as an argument. Capturing it by shared pointer would
            // make the record own itself and never be freed.
            timed->setTimeoutHandler(
                [weakPending, seq](const std::shared_ptr<IoserviceResult>& rec, MessagePtr error) {
                    rec->giveAnswer(ANSWER_ERROR, std::move(error));
                    if (auto pending = weakPending.lock()) {
                        std::lock_guard<std::mutex> lock(pending->m_mutex);
                        auto found = pending->m_pendingMap.find(seq);
                        // The pointer is compared as well as the number, so a newer record
                        // registered under the same number stays in the map.
                        if (found != pending->m_pendingMap.end() && found->second == rec) {
                            pending->m_pendingMap.erase(found);
                        }
                    }
                });
        }
        // Registration and timer start come before sendData: the answer may arrive on another
        // thread before sendData returns, and doPackage must find the record by then.
        std::lock_guard<std::mutex> lock(m_pending->m_mutex);
        record->setSeq(seq);
        m_pending->m_pendingMap[seq] = record;
        record->startTimer();
    }
    sendData(std::move(message), std::move(name));
    return seq;
}

void CNetClient::postToLoop(std::function<void()> fn)
{
    // Held during the post, so Release cannot free the queue between the test and the call.
    std::lock_guard<std::mutex> lock(m_postQueueMutex);
    if (m_postQueue) {
        m_postQueue->post(std::move(fn));
    }
}

int64_t CNetClient::nextSeq(const std::string& name)
{
    if (name == "connect") {
        return -1;
    }
    if (name == "disconnect") {
        return -2;
    }
    std::lock_guard<std::mutex> lock(m_pending->m_mutex);
    return ++m_pending->m_seqCounter;
}

bool CNetClient::doPackage(AnswerStatus status, int64_t seq, MessagePtr message)
{
    std::shared_ptr<IResult> record;
    {
        std::lock_guard<std::mutex> lock(m_pending->m_mutex);
        auto found = m_pending->m_pendingMap.find(seq);
        if (found != m_pending->m_pendingMap.end()) {
            record = found->second;
        }
    }
    if (!record) {
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "doPackage")
            << " status:" << static_cast<int>(status) << " seq:" << seq << " not found";
        return false;
    }
    NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "doPackage")
        << " status:" << static_cast<int>(status) << " result found:" << record->toString();
    record->giveAnswer(status, std::move(message));
    // A plain request ends with its answer. A subscription stays registered for later pushes until
    // an ANSWER_ERROR ends it.
    if (status == ANSWER_ERROR || !record->isSub()) {
        std::lock_guard<std::mutex> lock(m_pending->m_mutex);
        // Searched again because the map may have changed while the callback ran; the pointer test
        // spares a record that took over the number meanwhile.
        auto found = m_pending->m_pendingMap.find(seq);
        if (found != m_pending->m_pendingMap.end() && found->second == record) {
            m_pending->m_pendingMap.erase(found);
        }
    }
    return true;
}

void CNetClient::updateRecvTime()
{
    m_lastActiveTime = nowSeconds();
}

namespace {
// Bridges libevent's C callback to the virtual heartbeat, so a derived override runs. The argument
// is a bare client pointer, so the timer must be removed before the client goes away.
struct HeartbeatBox
{
    static void OnHeartbeat(evutil_socket_t, short, void* arg) { static_cast<CNetClient*>(arg)->heartbeat(); }
};
}  // namespace

void CNetClient::startHeartbeat(int intervalSecond)
{
    std::lock_guard<std::mutex> lock(m_heartbeatMutex);
    m_heartbeatInterval = intervalSecond;
    m_lastActiveTime = nowSeconds();
    if (m_heartbeatTimer != nullptr) {
        // event_del may wait here for a heartbeat running on the loop thread while this mutex is
        // held, so a heartbeat override must not take the mutex, for example by calling
        // startHeartbeat.
        event_del(m_heartbeatTimer);
        event_free(m_heartbeatTimer);
        m_heartbeatTimer = nullptr;
    }
    if (isReleased() || m_evLoop == nullptr) {
        return;
    }
    event_base* base = m_evLoop->GetWorkLoop();
    if (base == nullptr) {
        return;
    }
    m_heartbeatTimer = event_new(base, -1, EV_PERSIST, &HeartbeatBox::OnHeartbeat, this);
    // The first heartbeat comes one full interval after the start, and EV_PERSIST then repeats it.
    const timeval interval{intervalSecond, 0};
    if (m_heartbeatTimer != nullptr) {
        event_add(m_heartbeatTimer, &interval);
    }
}

bool CNetClient::removeRequest(int64_t seq)
{
    std::shared_ptr<IResult> record;
    {
        std::lock_guard<std::mutex> lock(m_pending->m_mutex);
        auto found = m_pending->m_pendingMap.find(seq);
        if (found == m_pending->m_pendingMap.end()) {
            return false;
        }
        record = std::move(found->second);
        m_pending->m_pendingMap.erase(found);
    }
    // Outside the client mutex: stopping waits for a time-out running on the loop thread.
    record->stopTimer();
    return true;
}

bool CNetClient::isReleased()
{
    std::lock_guard<std::mutex> lock(m_pending->m_mutex);
    return m_pending->m_isReleased;
}

// A snapshot: other threads may add or remove records as soon as the mutex is released.
size_t CNetClient::pendingCount()
{
    std::lock_guard<std::mutex> lock(m_pending->m_mutex);
    return m_pending->m_pendingMap.size();
}

bool CNetClient::isPending(int64_t seq)
{
    std::lock_guard<std::mutex> lock(m_pending->m_mutex);
    return m_pending->m_pendingMap.count(seq) != 0;
}

}  // namespace norva::pylon::net
