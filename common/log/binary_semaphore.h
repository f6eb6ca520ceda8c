#pragma once

#include <condition_variable>
#include <mutex>

namespace norva::logutils {

// A semaphore with a count of at most 1. A release while nobody waits is kept for the next wait,
// so a wake-up is never lost; further releases before that wait add nothing.
class CBinarySemaphore
{
public:
    // Any thread.
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bSignaled = true;
        }
        m_condition.notify_one();
    }

    // Any thread. Blocks until released, then takes the count.
    void acquire()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_condition.wait(lock, [this] { return m_bSignaled; });
        m_bSignaled = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_bSignaled = false;
};

}  // namespace norva::logutils
