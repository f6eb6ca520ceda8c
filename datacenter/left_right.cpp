#include "datacenter/left_right.h"

#include <mutex>
#include <thread>

namespace norva::pylon::datacenter {

namespace {

// Tells the core it is spinning, so that a sibling hardware thread runs at speed.
inline void relaxCpu()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Hands each thread a slot number that no other live thread holds while numbers last; a thread
// gives its number back when it ends. Every guard uses the same number for one thread.
class SlotNumbers
{
public:
    std::size_t acquire()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < CLeftRight::kSlots; ++i) {
            if (!m_used[i]) {
                m_used[i] = true;
                if (i >= m_nInUse.load(std::memory_order_relaxed)) {
                    m_nInUse.store(i + 1, std::memory_order_seq_cst);
                }
                return i;
            }
        }
        m_nInUse.store(CLeftRight::kSlots, std::memory_order_seq_cst);
        return m_nShared++ % CLeftRight::kSlots;
    }

    // No thread has ever held a number at or above this: writers need not look at those slots.
    // Set before the thread that got the number can mark its slot.
    std::size_t inUse() const { return m_nInUse.load(std::memory_order_seq_cst); }

    void release(std::size_t number)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_used[number] = false;
    }

private:
    std::mutex m_mutex;
    std::array<bool, CLeftRight::kSlots> m_used{};
    std::size_t m_nShared = 0;
    std::atomic<std::size_t> m_nInUse{0};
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
thread_local std::size_t t_nSlot = CLeftRight::kSlots;
thread_local SlotReturn t_slotReturn;

std::size_t threadSlot()
{
    if (t_nSlot == CLeftRight::kSlots) {
        t_nSlot = slotNumbers().acquire();
        t_slotReturn.m_nNumber = t_nSlot;
        t_slotReturn.m_bOwned = true;
    }
    return t_nSlot;
}

}  // namespace

CLeftRight::Visit::Visit(CLeftRight& owner)
    : m_slot(owner.m_slots[owner.m_nVersion.load(std::memory_order_seq_cst)][threadSlot()])
{
    // Sequentially consistent with the writer's turn of the read side and its reading of the
    // slots: a writer that waits for this version sees this mark, or this reader sees the turn.
    m_slot.m_nReaders.fetch_add(1, std::memory_order_seq_cst);
}

CLeftRight::Visit::~Visit()
{
    m_slot.m_nReaders.fetch_sub(1, std::memory_order_release);
}

void CLeftRight::turnReadersLocked(int readSide)
{
    m_nReadSide.store(1 - readSide, std::memory_order_seq_cst);
    // Readers may still be on the old side; they marked one of the two versions. Move new
    // readers to the other version only once it is empty, then wait for the old one to empty.
    const int version = m_nVersion.load(std::memory_order_relaxed);
    waitUntilEmpty(1 - version);
    m_nVersion.store(1 - version, std::memory_order_seq_cst);
    waitUntilEmpty(version);
}

void CLeftRight::waitUntilEmpty(int version)
{
    const std::size_t inUse = slotNumbers().inUse();
    for (std::size_t i = 0; i < inUse; ++i) {
        Slot& slot = m_slots[version][i];
        for (int round = 0; slot.m_nReaders.load(std::memory_order_seq_cst) != 0; ++round) {
            if (round < 4096) {
                relaxCpu();
            } else {
                std::this_thread::yield();
            }
        }
    }
}

}  // namespace norva::pylon::datacenter
