#pragma once

// Pending-request records: one per request a client sends, until its answer comes. A plain
// record delivers exactly one answer (reply, error reply, closed link or time-out); a
// subscription record delivers every answer. Records are always held by std::shared_ptr.

#include <google/protobuf/message.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "base_msg_def.pb.h"

struct event;

namespace norva::event_wrap {
class CEvLoop;
}

namespace norva::pylon::net {

enum AnswerStatus
{
    ANSWER_OK = 0,
    ANSWER_ERROR = 1,
};

using MessagePtr = std::shared_ptr<google::protobuf::Message>;
// (result, error, first): one of the two pointers is set per answer (both may be empty for an
// empty answer); first is true for the record's first answer. Runs on the answering thread.
using AnswerCallback = std::function<void(MessagePtr, MessagePtr, bool)>;

class IResult
{
public:
    virtual ~IResult() = default;
    virtual void setSeq(int64_t seq) = 0;
    virtual std::string toString() = 0;
    virtual MessagePtr getAnswer(std::shared_ptr<norva::base::ErrorMsg> error) = 0;
    virtual void giveAnswer(AnswerStatus status, MessagePtr message) = 0;
    virtual void wait() = 0;
    virtual void onAnswer(MessagePtr result, MessagePtr error, bool first) = 0;
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual bool isSub() = 0;
    virtual bool isAnswered() = 0;
};

// Any thread for every operation; the record's mutex guards its flags and answer, and onAnswer
// always runs outside it.
class BaseResult : public IResult
{
public:
    BaseResult(bool isSub, int timeoutSecond, bool isSync);

    void setSeq(int64_t seq) override;
    std::string toString() override;
    MessagePtr getAnswer(std::shared_ptr<norva::base::ErrorMsg> error) override;
    void giveAnswer(AnswerStatus status, MessagePtr message) override;
    void wait() override;
    bool isSub() override { return m_isSub; }
    bool isAnswered() override;

    int64_t seq();
    int timeoutSecond() const { return m_nTimeoutSecond; }

protected:
    int64_t m_nSeq = 0;
    bool m_isSub;
    bool m_isFirst = true;
    bool m_isSync;
    bool m_error = false;
    MessagePtr m_answer;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    int m_nTimeoutSecond;
    double m_startTimeMs;
};

// A record with a libevent timer on the pool's loop that answers itself with ERR_TIMEOUT
// ("已超时") when no answer came within the time-out.
class IoserviceResult : public BaseResult, public std::enable_shared_from_this<IoserviceResult>
{
public:
    // Called instead of answering directly when the time-out fires, so the owner can also drop
    // the record from its pending map. Runs on the loop thread.
    using TimeoutHandler =
        std::function<void(const std::shared_ptr<IoserviceResult>& record, MessagePtr error)>;

    IoserviceResult(event_wrap::CEvLoop* loop, bool isSub, int timeoutSecond, bool isSync,
                    AnswerCallback callback);
    ~IoserviceResult() override;

    void onAnswer(MessagePtr result, MessagePtr error, bool first) override;
    // Arms the timer (made on first use) unless the record is already answered.
    void startTimer() override;
    void stopTimer() override;

    void setTimeoutHandler(TimeoutHandler handler);

    // Loop thread. The time-out: builds the ErrorMsg and answers.
    void onTimeout();

private:
    struct TimerBox;
    event_wrap::CEvLoop* m_evLoop;
    AnswerCallback m_callback;
    event* m_timer = nullptr;
    TimerBox* m_pTimerBox = nullptr;
    std::mutex m_timerMutex;  // guards m_timer, m_pTimerBox and m_timeoutHandler
    TimeoutHandler m_timeoutHandler;
};

// The ErrorMsg of a failed request.
std::shared_ptr<norva::base::ErrorMsg> MakeErrorMsg(uint64_t seriesId, uint64_t errId,
                                                    const std::string& text);

}  // namespace norva::pylon::net
