#include "datacenter/reader_slot_lock.h"

#include <thread>

namespace norva::pylon::datacenter {

namespace {

// Hands each thread a slot number that no other live thread holds while numbers last; a thread
// gives its number back when it ends. All locks use the same number for one thread.
class SlotNumbers
{
public:
    std::size_t acquire()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < CReaderSlotLock::kSlots; ++i) {
            if (!m_used[i]) {
                m_used[i] = true;
                return i;
            }
        }
        return m_nShared++ % CReaderSlotLock::kSlots;
    }

    void release(std::size_t number)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_used[number] = false;
    }

private:
    std::mutex m_mutex;
    std::array<bool, CReaderSlotLock::kSlots> m_used{};
    std::size_t m_nShared = 0;
};

SlotNumbers& slotNumbers()
{
    // Never destroyed: threads may end after static destruction has begun.
    static SlotNumbers* s_numbers = new SlotNumbers();
    return *s_numbers;
}

struct SlotReturn
{
    std::size_t m_nNumber = 0;
    bool m_bOwned = false;
    ~SlotReturn()
    {
        if (m_bOwned) {
            slotNumbers().release(m_nNumber);
        }
    }
};

// A plain number, so that it stays readable during the thread's other thread-local destructors.
thread_local std::size_t t_nSlot = CReaderSlotLock::kSlots;
thread_local SlotReturn t_slotReturn;

std::size_t threadSlot()
{
    if (t_nSlot == CReaderSlotLock::kSlots) {
        t_nSlot = slotNumbers().acquire();
        t_slotReturn.m_nNumber = t_nSlot;
        t_slotReturn.m_bOwned = true;
    }
    return t_nSlot;
}

template <class Pred>
void waitWhile(Pred pred)
{
    for (int round = 0; pred(); ++round) {
        if (round >= 64) {
            std::this_thread::yield();
        }
    }
}

}  // namespace

void CReaderSlotLock::lock_shared()
{
    Slot& slot = m_slots[threadSlot()];
    while (true) {
        // Marking the slot and then reading the flag, both sequentially consistent, pairs with
        // the writer raising the flag and then reading the slots: one of the two sees the other.
        slot.m_nReaders.fetch_add(1, std::memory_order_seq_cst);
        if (!m_bWriter.load(std::memory_order_seq_cst)) {
            return;
        }
        slot.m_nReaders.fetch_sub(1, std::memory_order_release);
        waitWhile([this] { return m_bWriter.load(std::memory_order_acquire); });
    }
}

void CReaderSlotLock::unlock_shared()
{
    m_slots[threadSlot()].m_nReaders.fetch_sub(1, std::memory_order_release);
}

void CReaderSlotLock::lock()
{
    m_writerMutex.lock();
    m_bWriter.store(true, std::memory_order_seq_cst);
    for (Slot& slot : m_slots) {
        waitWhile([&slot] { return slot.m_nReaders.load(std::memory_order_seq_cst) != 0; });
    }
}

void CReaderSlotLock::unlock()
{
    m_bWriter.store(false, std::memory_order_release);
    m_writerMutex.unlock();
}

}  // namespace norva::pylon::datacenter
