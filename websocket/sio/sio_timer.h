#pragma once

// A one-shot timer on a libevent base. Loop thread only: made, armed, cancelled and destroyed
// there; destroying it cancels it.

#include <functional>

struct event;
struct event_base;

namespace sio::detail {

class CLoopTimer
{
public:
    CLoopTimer(event_base* base, std::function<void()> fn);
    ~CLoopTimer();
    CLoopTimer(const CLoopTimer&) = delete;
    CLoopTimer& operator=(const CLoopTimer&) = delete;

    // Fires once delayMs from now, replacing an earlier arming.
    void start(int delayMs);
    void cancel();
    bool pending() const;

private:
    static void onTimer(int fd, short events, void* arg);

    event* m_pEvent = nullptr;
    std::function<void()> m_fn;
};

}  // namespace sio::detail
