#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace norva::logutils {

// A semaphore with a count of at most 1. A release while nobody waits is kept for the next wait,
// so a wake-up is never lost; further releases before that wait add nothing and cost one atomic
// exchange.
class CBinarySemaphore
{
public:
    // Any thread.
    void release()
    {
        if (m_bSignaled.exchange(true, std::memory_order_acq_rel)) {
            return;  // already signalled: whoever set it wakes the waiter
        }
        // Taking the mutex orders this notify after a waiter that saw no signal has gone to sleep.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
        }
        m_condition.notify_one();
    }

    // Any thread. Blocks until released, then takes the count.
    void acquire()
    {
        if (m_bSignaled.exchange(false, std::memory_order_acq_rel)) {
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_condition.wait(lock, [this] { return m_bSignaled.exchange(false, std::memory_order_acq_rel); });
    }

private:
    std::atomic<bool> m_bSignaled{false};
    std::mutex m_mutex;
    std::condition_variable m_condition;
};

}  // namespace norva::logutils
