/*
 * Wraps one libevent timer event and the function it runs. The constructor prepares the event
 * without arming it, start arms it and onTimer calls the function; without a base or an event the
 * timer stays inert and pending gives false.
 */
#include "websocket/sio/sio_timer.h"

#include <event2/event.h>

namespace sio::detail {

CLoopTimer::CLoopTimer(event_base* base, std::function<void()> fn) : m_fn(std::move(fn))
{
    if (base != nullptr) {
        m_pEvent = evtimer_new(base, onTimer, this);
    }
}

CLoopTimer::~CLoopTimer()
{
    if (m_pEvent != nullptr) {
        event_free(m_pEvent);
    }
}

void CLoopTimer::start(int delayMs)
{
    if (m_pEvent == nullptr) {
        return;
    }
    const int ms = delayMs < 0 ? 0 : delayMs;
    // 1500 ms becomes 1 s and 500000 us, as the microsecond part must stay below a million.
    const timeval delay{ms / 1000, (ms % 1000) * 1000};
    evtimer_add(m_pEvent, &delay);
}

void CLoopTimer::cancel()
{
    if (m_pEvent != nullptr) {
        evtimer_del(m_pEvent);
    }
}

bool CLoopTimer::pending() const
{
    return m_pEvent != nullptr && evtimer_pending(m_pEvent, nullptr) != 0;
}

void CLoopTimer::onTimer(int /*fd*/, short /*events*/, void* arg)
{
    auto* self = static_cast<CLoopTimer*>(arg);
    if (self->m_fn) {
        self->m_fn();
    }
}

}  // namespace sio::detail
