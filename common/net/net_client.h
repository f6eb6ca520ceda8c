#pragma once

// The common base of every connection client (quote, OMS, socket.io): pending requests by series
// number, the per-client series counter, registration before sending, delivery of decoded answers,
// a post queue onto one event-loop thread, the heartbeat timer and the release of the client.
// Lock order: the client mutex is never held while a record is answered or a frame is sent; the
// post queue's mutex and a record's own mutex are taken alone.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/net/result.h"

struct event;

namespace norva::event_wrap {
class CEvLoop;
}

namespace norva::pylon::net {

class CNetClient
{
public:
    static constexpr int kDefaultRequestTimeoutSecond = 90;

    // The pool is not owned. requestTimeoutSecond: the time-out of the default request records.
    explicit CNetClient(event_wrap::CEvLoop* evLoop, int requestTimeoutSecond = kDefaultRequestTimeoutSecond);
    // The owner calls Release first.
    virtual ~CNetClient();
    CNetClient(const CNetClient&) = delete;
    CNetClient& operator=(const CNetClient&) = delete;

    // Owner thread. Drops every pending record unanswered, frees the post queue and the
    // heartbeat timer; later posts are dropped.
    virtual void Release();
    // Heartbeat timer's loop thread. The base records the time and returns true.
    virtual bool heartbeat();
    // Any thread but the loop thread. A 90 s record under the series number -1, sent, then waited
    // for. On the loop thread it fails at once (ERR, an empty answer): the answer and the
    // time-out both need that thread.
    virtual MessagePtr syncRequest(std::string name, bool isSub, MessagePtr message);
    // Any thread. Registers the record (when set) under seq, starts its timer, then sends.
    virtual int64_t addRequest(std::string name, MessagePtr message, std::shared_ptr<IResult> record,
                               int64_t seq, bool unused);
    // Any thread. A 90 s record with the callback under the series number -1.
    virtual int64_t asyncRequest(std::string name, bool isSub, MessagePtr message, AnswerCallback callback);
    virtual MessagePtr syncRequestVariant() { return nullptr; }
    virtual int64_t asyncRequestVariant() { return 0; }
    // Any thread. Serialises the message and writes it on the derived client's transport.
    virtual void sendData(MessagePtr message, std::string name) = 0;

    // Any thread. Runs fn on the post queue's loop thread; dropped after Release.
    void postToLoop(std::function<void()> fn);
    // Any thread. -1 for "connect", -2 for "disconnect", else 1, 2, 3 ... per client.
    int64_t nextSeq(const std::string& name);
    // Any thread (receive handlers). Answers the record under seq; false when none is registered.
    bool doPackage(AnswerStatus status, int64_t seq, MessagePtr message);
    // Any thread.
    void updateRecvTime();
    // Any thread. A persistent timer calling heartbeat every intervalSecond; replaces an earlier one.
    void startHeartbeat(int intervalSecond);
    // Any thread. Answers every pending record with CONNECT_LOSS ("断开链接") and drops them: for
    // a link the client ended itself, whose answers can no longer come. The number answered.
    size_t answerPendingClosed();
    // Any thread. Answers every pending request record with PARAMS_ERROR ("应答已损坏") and drops
    // it; subscriptions and the connect and disconnect records stay. For an answer that arrived
    // too damaged to name its request: whichever it was is told now rather than at its time-out,
    // and an answer that still comes for another finds no record. The number answered.
    size_t answerPendingDamaged();
    // Any thread. True, with an ERR line and PARAMS_ERROR in error (when given), when the caller
    // is the loop thread, where a synchronous wait never ends; check before sending.
    bool refuseSyncWait(const std::string& name, const std::shared_ptr<norva::base::ErrorMsg>& error);

    // Any thread. Drops the record under seq unanswered (its timer stopped); false when none is
    // registered. For a subscription record a newer request has taken over.
    bool removeRequest(int64_t seq);

    // Any thread.
    bool isReleased();
    size_t pendingCount();
    bool isPending(int64_t seq);
    int64_t lastActiveTime() const { return m_lastActiveTime.load(); }
    int requestTimeoutSecond() const { return m_nRequestTimeoutSecond; }

protected:
    event_wrap::CEvLoop* m_evLoop;
    // Set and cleared by the derived clients' connect and disconnect handlers.
    std::atomic<bool> m_isConnected{false};

private:
    // Shared with the records' time-out handlers, which may outlive the client.
    struct CPending
    {
        std::mutex m_mutex;  // the client mutex
        int64_t m_seqCounter = 0;
        std::map<int64_t, std::shared_ptr<IResult>> m_pendingMap;
        bool m_isReleased = false;
    };
    class CPostQueue;

    std::unique_ptr<CPostQueue> m_postQueue;
    std::mutex m_postQueueMutex;  // guards the m_postQueue pointer against Release
    std::shared_ptr<CPending> m_pending;
    event* m_heartbeatTimer = nullptr;
    std::mutex m_heartbeatMutex;
    std::atomic<int64_t> m_lastActiveTime{0};
    int m_heartbeatInterval = 0;
    int m_nRequestTimeoutSecond;
};

}  // namespace norva::pylon::net
