#pragma once

// A pool of worker threads over a lock-free task queue. The engine starts it; nothing submits
// work to it today.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <concurrentqueue/concurrentqueue.h>

namespace norva::utility {

// A counting semaphore with a maximum count and a count of waiting threads.
class CSemaphore
{
public:
    CSemaphore(int initial, int maximum) : m_nCount(initial), m_nMax(maximum) {}
    // Any thread. False when the count is already at its maximum.
    bool release();
    // Any thread. Releases while any thread waits.
    void releaseWaiting();
    // Any thread. Waits up to timeoutMs (negative: no limit); true when a count was taken.
    bool wait(int timeoutMs);
    // Any thread. Wakes every waiter now and later; wait then returns false.
    void close();
    int waiting() const { return m_nWaiting.load(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    int m_nCount;
    int m_nMax;
    bool m_bClosed = false;
    std::atomic<int> m_nWaiting{0};
};

struct Traits : public moodycamel::ConcurrentQueueDefaultTraits
{
    static const size_t BLOCK_SIZE = 64;
};

class CThreadPool
{
public:
    explicit CThreadPool(int workers);
    ~CThreadPool();
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // Owner thread. Starts the workers once; returns 0.
    int Start();
    // Any thread. Enqueues a task and wakes one worker.
    void Submit(std::function<void()> task);
    // Owner thread. Stops and joins the workers; queued tasks are dropped.
    void Stop();

    // Workers started (after Start).
    size_t workerCount() const { return m_workers.size(); }

private:
    void WorkLoop();

    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_workers;
    moodycamel::ConcurrentQueue<std::function<void()>, Traits> m_queue;
    std::mutex m_producerMutex;  // guards the explicit producer token
    moodycamel::ProducerToken m_producer;
    std::unique_ptr<CSemaphore> m_semaphore;
    std::atomic<bool> m_bAccepting{false};
    int m_nWorkers;
};

}  // namespace norva::utility
