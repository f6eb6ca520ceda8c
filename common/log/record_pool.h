#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace norva::logutils {

// Fixed-size blocks for the shared records handed from the logging threads to the writer thread.
// Each thread keeps a small list of free blocks; full lists move between threads in batches under
// one mutex, so a record usually costs no lock: the writer's frees come back to the loggers
// without going through the allocator's arena locks.
template <std::size_t BlockSize>
class CRecordPool
{
public:
    static void* allocate()
    {
        ThreadCache& cache = threadCache();
        if (cache.m_pHead == nullptr) {
            global().takeBatch(cache);
        }
        if (Node* node = cache.m_pHead) {
            cache.m_pHead = node->m_pNext;
            --cache.m_nCount;
            return node;
        }
        return ::operator new(kBlockSize);
    }

    static void deallocate(void* block)
    {
        ThreadCache& cache = threadCache();
        Node* node = static_cast<Node*>(block);
        node->m_pNext = cache.m_pHead;
        cache.m_pHead = node;
        if (++cache.m_nCount >= kBatchSize) {
            global().giveBatch(cache);
        }
    }

private:
    struct Node
    {
        Node* m_pNext;
    };
    static constexpr std::size_t kBlockSize = BlockSize < sizeof(Node) ? sizeof(Node) : BlockSize;
    static constexpr std::size_t kBatchSize = 64;
    static constexpr std::size_t kMaxBatches = 64;  // kept free at most: 4096 blocks

    struct ThreadCache
    {
        Node* m_pHead = nullptr;
        std::size_t m_nCount = 0;
        ~ThreadCache() { global().giveBatch(*this); }
    };

    struct Batch
    {
        Node* m_pHead;
        std::size_t m_nCount;
    };

    class CGlobal
    {
    public:
        void takeBatch(ThreadCache& cache)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_batches.empty()) {
                return;
            }
            cache.m_pHead = m_batches.back().m_pHead;
            cache.m_nCount = m_batches.back().m_nCount;
            m_batches.pop_back();
        }
        void giveBatch(ThreadCache& cache)
        {
            Node* head = cache.m_pHead;
            const std::size_t count = cache.m_nCount;
            cache.m_pHead = nullptr;
            cache.m_nCount = 0;
            if (head == nullptr) {
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_batches.size() < kMaxBatches) {
                    m_batches.push_back(Batch{head, count});
                    return;
                }
            }
            while (head != nullptr) {
                Node* next = head->m_pNext;
                ::operator delete(head);
                head = next;
            }
        }

    private:
        std::mutex m_mutex;
        std::vector<Batch> m_batches;
    };

    // Never destroyed: thread caches hand their blocks back to it until the very end.
    static CGlobal& global()
    {
        static CGlobal* s_global = new CGlobal;
        return *s_global;
    }

    static ThreadCache& threadCache()
    {
        thread_local ThreadCache t_cache;
        return t_cache;
    }
};

// The allocator of the shared records; all its rebound kinds draw from the pool of their size.
template <class T>
struct RecordAllocator
{
    using value_type = T;

    RecordAllocator() noexcept = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count != 1) {
            return static_cast<T*>(::operator new(count * sizeof(T)));
        }
        return static_cast<T*>(CRecordPool<sizeof(T)>::allocate());
    }
    void deallocate(T* block, std::size_t count) noexcept
    {
        if (count != 1) {
            ::operator delete(block);
            return;
        }
        CRecordPool<sizeof(T)>::deallocate(block);
    }

    template <class U>
    bool operator==(const RecordAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const RecordAllocator<U>&) const noexcept
    {
        return false;
    }
};

}  // namespace norva::logutils
