#pragma once

// The process-wide network engine: the event-loop pool every network client runs on and a
// general thread pool. Reached through CSingletonT<CNetEngine>::getInstance().

#include <memory>

#include "network/engine/thread_pool.h"
#include "network/ev_loop/ev_loop.h"

namespace norva::pylon::utils {

// The number of event loops for the configured count: 0 means 1; outside 1 to twice the hardware
// threads the nearer end, with a WARN. Any thread.
unsigned eventLoopCount(int eventPollWorks);

class CNetEngine
{
public:
    CNetEngine() = default;
    virtual ~CNetEngine();
    CNetEngine(const CNetEngine&) = delete;
    CNetEngine& operator=(const CNetEngine&) = delete;

    // GUI thread. Creates and starts the pool with eventLoopCount(eventPollWorks) loops and the
    // thread pool with threadPoolWorks workers (0 means 1; outside 1 to 32, twice the hardware
    // threads). The values are the configuration's "event_poll_works" and "thread_pool_works".
    // A second call does nothing.
    void Start(int eventPollWorks, int threadPoolWorks);
    // Any thread. Null before Start.
    event_wrap::CEvLoop* GetEvLoop() const { return m_pEvLoop.get(); }
    utility::CThreadPool* GetThreadPool() const { return m_pThreadPool; }

private:
    std::unique_ptr<event_wrap::CEvLoop> m_pEvLoop;
    // Kept to the end of the process, never stopped.
    utility::CThreadPool* m_pThreadPool = nullptr;
};

}  // namespace norva::pylon::utils
