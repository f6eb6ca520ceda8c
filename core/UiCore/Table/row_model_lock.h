#pragma once

#include <atomic>
#include <shared_mutex>
#include <thread>

namespace norva::pylon::uicore {

// The row model's shared/exclusive lock, not recursive. A waiting writer goes before new readers:
// the GUI thread reads row by row in tight loops, and with readers first a feeder could wait for
// milliseconds while the reader kept taking the lock back. Feeders are paced by their feed, so
// readers still get their turns. Any thread.
class CRowModelLock
{
public:
    void lock()
    {
        // Writes hold the lock for microseconds: a short spin saves most sleeps and wake-ups.
        for (int spin = 0; spin < kSpins; ++spin) {
            if (m_mutex.try_lock()) {
                return;
            }
        }
        m_nWaitingWriters.fetch_add(1, std::memory_order_acq_rel);
        m_mutex.lock();
        m_nWaitingWriters.fetch_sub(1, std::memory_order_acq_rel);
    }
    bool try_lock() { return m_mutex.try_lock(); }
    void unlock() { m_mutex.unlock(); }

    void lock_shared()
    {
        while (m_nWaitingWriters.load(std::memory_order_acquire) != 0) {
            std::this_thread::yield();
        }
        m_mutex.lock_shared();
    }
    bool try_lock_shared() { return m_nWaitingWriters.load(std::memory_order_acquire) == 0 && m_mutex.try_lock_shared(); }
    void unlock_shared() { m_mutex.unlock_shared(); }

private:
    static constexpr int kSpins = 64;
    std::shared_mutex m_mutex;
    std::atomic<int> m_nWaitingWriters{0};
};

}  // namespace norva::pylon::uicore
