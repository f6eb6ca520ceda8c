#pragma once

#include <atomic>
#include <shared_mutex>
#include <thread>

namespace norva::pylon::uicore {

// The row model's shared/exclusive lock, not recursive. A waiting writer goes before new readers,
// for a bounded number of turns: with readers first a feeder could wait for milliseconds behind a
// reader that reads row by row in a loop, while with writers always first a feed that keeps one
// writer waiting (four feeders under a heavy feed, or a slow build) would never let a reader in
// and a paint would hang. After its turns a reader queues on the lock like any other. Any thread.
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

    void lock_shared() { lockShared(kReaderTurns); }
    // A reader that takes the lock once for a short copy and comes back only once a frame (a paint)
    // defers for a few turns only: each turn is a system call, and under a heavy feed a writer is
    // nearly always waiting.
    void lockSharedBriefly() { lockShared(kBriefReaderTurns); }
    bool try_lock_shared() { return m_nWaitingWriters.load(std::memory_order_acquire) == 0 && m_mutex.try_lock_shared(); }
    void unlock_shared() { m_mutex.unlock_shared(); }

private:
    void lockShared(int turns)
    {
        for (int turn = 0; turn < turns && m_nWaitingWriters.load(std::memory_order_acquire) != 0; ++turn) {
            std::this_thread::yield();
        }
        m_mutex.lock_shared();
    }

    static constexpr int kSpins = 64;
    static constexpr int kReaderTurns = 256;
    static constexpr int kBriefReaderTurns = 4;
    std::shared_mutex m_mutex;
    std::atomic<int> m_nWaitingWriters{0};
};

// The lock as seen by a brief reader, for std::shared_lock.
class CRowModelBriefReader
{
public:
    explicit CRowModelBriefReader(CRowModelLock& lock) : m_lock(lock) {}
    void lock_shared() { m_lock.lockSharedBriefly(); }
    void unlock_shared() { m_lock.unlock_shared(); }

private:
    CRowModelLock& m_lock;
};

}  // namespace norva::pylon::uicore
