#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace norva::pylon::datacenter {

// Guards a store kept in two copies ("sides"), so that reads never wait. Readers read the side
// that readers are turned to, marking a slot of their thread on a cache line of its own (reads
// on different threads share no written line, so eight reader threads cost what one does). A
// writer, one at a time, changes the other side, turns readers to it, waits until no reader is
// left on the first side and changes that one too: every write is whole before any reader sees
// it, and a writer never holds readers up, not even when the OS deschedules one inside a read.
// A write's change therefore runs twice, once per side, and must do the same to both.
// A thread that is reading must not write (its own read would hold the writer up for ever);
// reads may nest, writes may not. Any thread.
class CLeftRight
{
public:
    CLeftRight() = default;
    CLeftRight(const CLeftRight&) = delete;
    CLeftRight& operator=(const CLeftRight&) = delete;

    // Runs `read` with the side to read; it must not write.
    template <class Read>
    auto read(Read&& read) -> decltype(read(0))
    {
        const Visit visit(*this);
        return read(m_nReadSide.load(std::memory_order_seq_cst));
    }

    // Runs `change` once per side, the side readers do not read first.
    template <class Change>
    void write(Change&& change)
    {
        std::lock_guard<std::mutex> lock(m_writerMutex);
        applyLocked(change);
    }

    // Under the writers' lock, runs `check` with the side readers read (both sides are equal
    // then); applies `change` to both sides only when it answers true. Returns its answer.
    template <class Check, class Change>
    bool writeIf(Check&& check, Change&& change)
    {
        std::lock_guard<std::mutex> lock(m_writerMutex);
        if (!check(m_nReadSide.load(std::memory_order_relaxed))) {
            return false;
        }
        applyLocked(change);
        return true;
    }

    // Slots per version; threads beyond this share slots, which stays correct, only slower.
    static constexpr std::size_t kSlots = 64;

private:
    struct alignas(64) Slot
    {
        std::atomic<std::uint32_t> m_nReaders{0};
    };

    // Marks the reading thread in the slots of the current version for its lifetime.
    class Visit
    {
    public:
        explicit Visit(CLeftRight& owner);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        Slot& m_slot;
    };

    template <class Change>
    void applyLocked(Change& change)
    {
        const int readSide = m_nReadSide.load(std::memory_order_relaxed);
        change(1 - readSide);
        turnReadersLocked(readSide);
        change(readSide);
    }

    // Turns readers from `readSide` to the other side and waits until none is left on it.
    void turnReadersLocked(int readSide);
    void waitUntilEmpty(int version);

    std::array<std::array<Slot, kSlots>, 2> m_slots;
    alignas(64) std::atomic<int> m_nReadSide{0};
    alignas(64) std::atomic<int> m_nVersion{0};
    alignas(64) std::mutex m_writerMutex;
};

}  // namespace norva::pylon::datacenter
