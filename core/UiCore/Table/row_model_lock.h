#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace norva::pylon::uicore {

// The row model's shared/exclusive lock, not recursive. Any thread.
//
// Phase-fair (the ticket lock of Brandenburg and Anderson, "Spin-based reader-writer
// synchronization for multiprocessor real-time systems", 2010): writers go in the order they came,
// and reader and writer phases take turns. A reader waits for at most the one writer inside;
// readers that come while a writer is inside or waiting go in right after that writer, before the
// next one; a writer waits for the writers before it and for the readers already inside. Neither
// side can starve the other, and no wait depends on how busy the other side keeps the lock.
//
// Holds are short (an update is microseconds, a paint's row copy less), so a waiter spins, with the
// processor's pause, rather than sleeps: a thread that sleeps or yields on a busy machine waits for
// a wake-up or a time slice, tens of microseconds to milliseconds, while the lock may be free again
// within one. Only a waiter that spun for kSpinBudget (a sort or a filter rebuild of a large model,
// or a holder that the system preempted) parks on a condition variable; every release wakes the
// parked ones, which spin again.
class CRowModelLock
{
public:
    void lock()
    {
        const std::uint32_t ticket = m_nWriteIn.fetch_add(1, std::memory_order_relaxed);
        waitUntil([this, ticket] { return m_nWriteOut.load(std::memory_order_seq_cst) == ticket; });
        // Readers that come from now on wait for this writer; the ones inside leave first.
        const std::uint32_t bits = kWriterPresent | (ticket & kPhaseId);
        const std::uint32_t readersIn = m_nReadIn.fetch_add(bits, std::memory_order_seq_cst) & kCountMask;
        waitUntil([this, readersIn] { return m_nReadOut.load(std::memory_order_seq_cst) == readersIn; });
    }
    void unlock()
    {
        m_nReadIn.fetch_and(kCountMask, std::memory_order_seq_cst);
        m_nWriteOut.store(m_nWriteOut.load(std::memory_order_relaxed) + 1, std::memory_order_seq_cst);
        wakeWaiters();
    }

    void lock_shared()
    {
        const std::uint32_t writer =
            m_nReadIn.fetch_add(kReaderIncrement, std::memory_order_seq_cst) & kWriterBits;
        if (writer != 0) {
            // Until this writer's phase ends: its bits cleared, or the next writer's (its other phase id).
            waitUntil([this, writer] {
                return (m_nReadIn.load(std::memory_order_seq_cst) & kWriterBits) != writer;
            });
        }
    }
    void unlock_shared()
    {
        m_nReadOut.fetch_add(kReaderIncrement, std::memory_order_seq_cst);
        wakeWaiters();
    }

    // How the lock's waiters wait, for the model's writers too (a caller whose write another
    // caller does): spins until ready() holds, parking after kSpinBudget. ready reads its state with
    // sequentially consistent loads, and whoever makes it true calls wakeWaiters after.
    template <class Ready>
    void waitUntil(Ready ready)
    {
        if (ready()) {
            return;
        }
        for (;;) {
            const auto deadline = std::chrono::steady_clock::now() + kSpinBudget;
            for (unsigned spin = 1;; ++spin) {
                relax();
                if (ready()) {
                    return;
                }
                if (spin % kSpinsPerClockRead == 0 && std::chrono::steady_clock::now() >= deadline) {
                    break;
                }
            }
            // Parked: a release after the count went up sees it and wakes this thread; one before
            // it is seen by the check below (both sides sequentially consistent). The timed wait
            // only bounds a wait that no release would end.
            std::unique_lock<std::mutex> park(m_parkMutex);
            m_nParked.fetch_add(1, std::memory_order_seq_cst);
            if (!ready()) {
                m_parked.wait_for(park, kParkedAtMost);
            }
            m_nParked.fetch_sub(1, std::memory_order_relaxed);
            if (ready()) {
                return;
            }
        }
    }

    void wakeWaiters()
    {
        if (m_nParked.load(std::memory_order_seq_cst) != 0) {
            {
                std::lock_guard<std::mutex> park(m_parkMutex);
            }
            m_parked.notify_all();
        }
    }

private:
    static void relax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield" ::: "memory");
#endif
    }

    // m_nReadIn: readers that came, in units of kReaderIncrement, and in its low bits whether a
    // writer is inside or about to be and that writer's phase id; m_nReadOut: readers that left.
    static constexpr std::uint32_t kReaderIncrement = 0x100;
    static constexpr std::uint32_t kWriterPresent = 0x2;
    static constexpr std::uint32_t kPhaseId = 0x1;
    static constexpr std::uint32_t kWriterBits = kWriterPresent | kPhaseId;
    static constexpr std::uint32_t kCountMask = ~static_cast<std::uint32_t>(0xFF);
    static constexpr auto kSpinBudget = std::chrono::microseconds(200);
    static constexpr unsigned kSpinsPerClockRead = 64;
    static constexpr auto kParkedAtMost = std::chrono::milliseconds(5);

    // One cache line: a writer takes the lock with one transfer of it from the last holder or
    // reader, not four.
    alignas(64) std::atomic<std::uint32_t> m_nReadIn{0};
    std::atomic<std::uint32_t> m_nReadOut{0};
    std::atomic<std::uint32_t> m_nWriteIn{0};
    std::atomic<std::uint32_t> m_nWriteOut{0};
    std::atomic<int> m_nParked{0};
    std::mutex m_parkMutex;
    std::condition_variable m_parked;
};

}  // namespace norva::pylon::uicore
