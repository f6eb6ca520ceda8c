#pragma once

#include <atomic>
#include <shared_mutex>
#include <thread>

namespace norva::pylon::uicore {

// The row model's shared/exclusive lock, not recursive. Any thread.
//
// A waiting writer goes before new readers, for a bounded number of turns: with readers first a
// feeder could wait for milliseconds behind a reader that reads row by row in a loop, while with
// writers always first a feed that keeps one writer waiting (four feeders under a heavy feed, or a
// slow build) would never let a reader in. After its turns a reader queues like any other.
//
// A brief reader (a paint, which copies its rows under the lock once per column) goes before the
// writers instead: it holds the lock for microseconds, and under a heavy feed the lock passes from
// writer to writer without a gap. It spins rather than sleeps, since on a busy machine a thread
// that sleeps or yields waits for a time slice, milliseconds, where a write lasts microseconds.
class CRowModelLock
{
public:
    void lock()
    {
        // Writes hold the lock for microseconds: a short spin saves most sleeps and wake-ups.
        for (int spin = 0; spin < kSpins; ++spin) {
            if (m_nBriefReaders.load(std::memory_order_acquire) == 0 && m_mutex.try_lock()) {
                return;
            }
        }
        m_nWaitingWriters.fetch_add(1, std::memory_order_acq_rel);
        for (int spin = 0; spin < kWriterDeferSpins && m_nBriefReaders.load(std::memory_order_acquire) != 0; ++spin) {
            relax();
        }
        m_mutex.lock();
        m_nWaitingWriters.fetch_sub(1, std::memory_order_acq_rel);
    }
    bool try_lock() { return m_mutex.try_lock(); }
    void unlock() { m_mutex.unlock(); }

    void lock_shared()
    {
        for (int turn = 0; turn < kReaderTurns && m_nWaitingWriters.load(std::memory_order_acquire) != 0; ++turn) {
            std::this_thread::yield();
        }
        m_mutex.lock_shared();
    }
    bool try_lock_shared() { return m_nWaitingWriters.load(std::memory_order_acquire) == 0 && m_mutex.try_lock_shared(); }
    void unlock_shared() { m_mutex.unlock_shared(); }

    void lockSharedBriefly()
    {
        m_nBriefReaders.fetch_add(1, std::memory_order_acq_rel);
        bool locked = false;
        for (int spin = 0; spin < kBriefReaderSpins && !locked; ++spin) {
            locked = m_mutex.try_lock_shared();
            if (!locked) {
                relax();
            }
        }
        if (!locked) {
            m_mutex.lock_shared();
        }
        m_nBriefReaders.fetch_sub(1, std::memory_order_acq_rel);
    }

private:
    static void relax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    static constexpr int kSpins = 64;
    static constexpr int kReaderTurns = 256;
    static constexpr int kBriefReaderSpins = 1 << 14;
    static constexpr int kWriterDeferSpins = 1 << 14;
    std::shared_mutex m_mutex;
    std::atomic<int> m_nWaitingWriters{0};
    std::atomic<int> m_nBriefReaders{0};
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
