#pragma once

// Fetches the m_count K-lines that end at m_startTime from the quote service, then merges them
// into the user's K-line store, writes them to the cache, records the range the cache now holds
// and only then finishes, so a waiting chart reads the store and the range at once.

#include <atomic>
#include <string>

#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/task_base.h"

namespace norva::quote {
class QueryKLineMsgRsp;
class QuoteMsgCarrier;
}  // namespace norva::quote

namespace norva::pylon::local {

class CReqSrvTask : public CTaskBase
{
    Q_OBJECT

public:
    // A reply this long after the request is logged as slow (ms).
    static constexpr double kSlowReplyMs = 1000.0;

    CReqSrvTask();
    ~CReqSrvTask() override;

    // Queue thread. Sends and returns; the reply finishes the task on the quote loop thread.
    void runWithServer() override;
    // Always a BY_VOL, WITH_FRONT request of count K-lines ending at start (yyyyMMddhhmmss).
    void requestKline(std::uint64_t start, int count, int subQuoteType);
    // Quote loop thread: the reply's K-lines into the current user's K-line store.
    void publishKlines(const std::shared_ptr<norva::quote::QueryKLineMsgRsp>& reply);
    // Any thread, once finished: the request went to the quote service and no K-lines came back,
    // because it could not be sent there or its answer was an error, of another type or damaged.
    // A request the task had no start or instrument for was never asked: not a failure.
    bool failed() const { return m_failed.load(); }

    double m_requestTimeMs = 0;

private:
    struct Pending
    {
        std::string period;  // the period's value name
        std::string code;
        std::uint64_t start = 0;
        std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier;
    };
    void onReply(const Pending& pending, const MessagePtr& reply, const MessagePtr& error);
    void fail();

    std::atomic<bool> m_failed{false};
};

}  // namespace norva::pylon::local
