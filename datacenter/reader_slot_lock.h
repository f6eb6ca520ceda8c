#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace norva::pylon::datacenter {

// Reader/writer lock for stores read from many threads at once. Each reader thread marks a slot
// on a cache line of its own, so readers on different threads never write to a shared line and
// a read costs the same with one reader thread or eight. A writer is exclusive: it raises its
// flag, then waits until every slot is clear; readers arriving meanwhile wait for it to finish.
// Not recursive: a thread that holds it, in either mode, must not take it again. Any thread.
class CReaderSlotLock
{
public:
    CReaderSlotLock() = default;
    CReaderSlotLock(const CReaderSlotLock&) = delete;
    CReaderSlotLock& operator=(const CReaderSlotLock&) = delete;

    void lock_shared();
    void unlock_shared();
    void lock();
    void unlock();

    // Slots per lock; threads beyond this share slots, which stays correct, only slower.
    static constexpr std::size_t kSlots = 64;

private:
    struct alignas(64) Slot
    {
        std::atomic<std::uint32_t> m_nReaders{0};
    };

    std::array<Slot, kSlots> m_slots;
    alignas(64) std::atomic<bool> m_bWriter{false};
    std::mutex m_writerMutex;
};

}  // namespace norva::pylon::datacenter
