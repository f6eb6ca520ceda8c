/*
 * Holds the state of one request and hands its answer either to a blocked caller or to a callback.
 * The base part stores status and message under a mutex, decides whether an answer is delivered
 * and wakes the waiting thread; the derived part adds the callback and a one-shot libevent timer.
 * A time-out re-enters as an error answer, directly or through a handler set from outside. An
 * answer stops the timer before it changes the state, and the callback runs after the state mutex
 * is let go.
 */
#include "common/net/result.h"

#include <event2/event.h>

#include <QCoreApplication>
#include <sstream>

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "network/ev_loop/ev_loop.h"

namespace norva::pylon::net {

using norva::pylon::utils::GetTickCountMs;

std::shared_ptr<norva::base::ErrorMsg> MakeErrorMsg(uint64_t seriesId, uint64_t errId,
                                                    const std::string& text)
{
    auto error = std::make_shared<norva::base::ErrorMsg>();
    error->set_series_id(seriesId);
    error->set_err_id(errId);
    error->set_err_msg(text);
    return error;
}

BaseResult::BaseResult(bool isSub, int timeoutSecond, bool isSync)
    : m_isSub(isSub), m_isSync(isSync), m_nTimeoutSecond(timeoutSecond), m_startTimeMs(GetTickCountMs())
{
}

void BaseResult::setSeq(int64_t seq)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nSeq = seq;
}

int64_t BaseResult::seq()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nSeq;
}

std::string BaseResult::toString()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::ostringstream os;
    os << " m_nSeq:" << m_nSeq << " m_isSub:" << int(m_isSub) << " m_isFirst:" << int(m_isFirst)
       << " m_isSync:" << int(m_isSync) << " m_error:" << int(m_error)
       << " m_nTimeoutSecond:" << m_nTimeoutSecond;
    return os.str();
}

MessagePtr BaseResult::getAnswer(std::shared_ptr<norva::base::ErrorMsg> error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_error) {
        return m_answer;
    }
    // The details are copied only if the stored message really is an ErrorMsg; otherwise the
    // caller's object stays unchanged. A failed answer returns nullptr in either case.
    if (error && m_answer) {
        if (auto* answer = dynamic_cast<norva::base::ErrorMsg*>(m_answer.get())) {
            error->CopyFrom(*answer);
        }
    }
    return nullptr;
}

void BaseResult::giveAnswer(AnswerStatus status, MessagePtr message)
{
    // Counted from the record's construction: 999 ms logs nothing, 1000 ms does. The logging calls
    // isAnswered and toString, which take m_mutex themselves, so it has to come before the lock
    // below.
    const double elapsed = GetTickCountMs() - m_startTimeMs;
    // Only the first answer tells how slow the request was: a subscription's later ones come when
    // the server pushes, or when the link ends. A slow answer is a warning, a slow error an error.
    if (elapsed >= 1000 && !isAnswered()) {
        if (status == ANSWER_ERROR) {
            NLOG_FUNC(norva::logutils::LEVEL_ERR, "giveAnswer") << " ERR SLOW REQ " << toString() << " space:" << elapsed;
        } else {
            NLOG_FUNC(norva::logutils::LEVEL_WARN, "giveAnswer") << " SLOW REQ " << toString() << " space:" << elapsed;
        }
    }
    // Must come before m_mutex is taken: stopping can wait for a running time-out callback, and
    // that callback needs m_mutex to read the series number and give its answer.
    stopTimer();
    bool deliver = false;
    bool wasFirst = false;
    MessagePtr result;
    MessagePtr error;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasFirst = m_isFirst;
        m_error = status != ANSWER_OK;
        m_answer = std::move(message);
        if (m_isFirst) {
            m_isFirst = false;
            deliver = true;
            if (m_isSync) {
                m_cond.notify_one();
            }
        } else {
            // Later answers are passed on only for a subscription. For a plain request, an answer
            // arriving after its time-out goes no further than this.
            deliver = m_isSub;
        }
        // At most one of the two is set, which lets the callback tell success from failure.
        if (deliver) {
            (m_error ? error : result) = m_answer;
        }
    }
    if (deliver) {
        onAnswer(result, error, wasFirst);
    }
}

void BaseResult::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // giveAnswer clears m_isFirst under the same mutex. Testing it here covers both an answer that
    // came before the wait and a spurious wake-up.
    m_cond.wait(lock, [this] { return !m_isFirst; });
}

bool BaseResult::isAnswered()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_isFirst;
}

struct IoserviceResult::TimerBox
{
    // Weak because the record owns this box; a shared pointer would keep the record alive for
    // good. Locking it also holds the record while onTimeout runs.
    std::weak_ptr<IoserviceResult> m_record;

    static void OnTimer(evutil_socket_t, short, void* arg)
    {
        if (auto record = static_cast<TimerBox*>(arg)->m_record.lock()) {
            record->onTimeout();
        }
    }
};

IoserviceResult::IoserviceResult(event_wrap::CEvLoop* loop, bool isSub, int timeoutSecond, bool isSync,
                                 AnswerCallback callback)
    : BaseResult(isSub, timeoutSecond, isSync), m_evLoop(loop), m_callback(std::move(callback))
{
}

IoserviceResult::~IoserviceResult()
{
    // The event goes before the box it points to; in the reverse order a late firing would read
    // freed memory.
    if (m_timer != nullptr) {
        // Waits for a time-out callback running on the loop thread.
        event_del(m_timer);
        event_free(m_timer);
        delete m_pTimerBox;
    }
}

void IoserviceResult::onAnswer(MessagePtr result, MessagePtr error, bool first)
{
    if (m_callback) {
        m_callback(std::move(result), std::move(error), first);
    }
}

void IoserviceResult::startTimer()
{
    // A time-out of zero or less means no timer, and a record already answered does not get one.
    if (m_evLoop == nullptr || m_nTimeoutSecond <= 0 || isAnswered()) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_timerMutex);
    // Event and box are made once; a further call only re-arms the same timer for the full time.
    if (m_timer == nullptr) {
        event_base* base = m_evLoop->GetWorkLoop();
        if (base == nullptr) {
            return;
        }
        // weak_from_this is empty until a shared_ptr owns the record, so the timer cannot be
        // started from the constructor.
        m_pTimerBox = new TimerBox{weak_from_this()};
        m_timer = evtimer_new(base, &TimerBox::OnTimer, m_pTimerBox);
        if (m_timer == nullptr) {
            delete m_pTimerBox;
            m_pTimerBox = nullptr;
            return;
        }
    }
    const timeval timeout{m_nTimeoutSecond, 0};
    evtimer_add(m_timer, &timeout);
}

void IoserviceResult::stopTimer()
{
    event* timer = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_timerMutex);
        timer = m_timer;
    }
    // Outside the lock: event_del waits for a time-out callback running on the loop thread,
    // and that callback takes the lock.
    if (timer != nullptr) {
        // From within the time-out callback itself event_del does not wait, so a time-out can
        // reach this through giveAnswer without blocking on itself. The event is kept for a later
        // startTimer.
        event_del(timer);
    }
}

void IoserviceResult::setTimeoutHandler(TimeoutHandler handler)
{
    std::lock_guard<std::mutex> lock(m_timerMutex);
    m_timeoutHandler = std::move(handler);
}

void IoserviceResult::onTimeout()
{
    const std::string text = QCoreApplication::translate("IoserviceResult", "已超时").toStdString();
    MessagePtr error = MakeErrorMsg(static_cast<uint64_t>(seq()), norva::base::ERR_TIMEOUT, text);
    TimeoutHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_timerMutex);
        // Copied so that the handler runs without the lock: it answers the record, and stopTimer
        // takes this same mutex.
        handler = m_timeoutHandler;
    }
    if (handler) {
        handler(shared_from_this(), std::move(error));
    } else {
        giveAnswer(ANSWER_ERROR, std::move(error));
    }
}

}  // namespace norva::pylon::net
