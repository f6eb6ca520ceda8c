#include "network/engine/thread_pool.h"

#include <chrono>

#include "platform/thread_name.h"

namespace norva::utility {

bool CSemaphore::release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nCount >= m_nMax) {
            return false;
        }
        ++m_nCount;
    }
    m_cond.notify_one();
    return true;
}

void CSemaphore::releaseWaiting()
{
    if (m_nWaiting.load() > 0) {
        release();
    }
}

void CSemaphore::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bClosed = true;
    }
    m_cond.notify_all();
}

bool CSemaphore::wait(int timeoutMs)
{
    ++m_nWaiting;
    std::unique_lock<std::mutex> lock(m_mutex);
    bool taken = true;
    if (timeoutMs < 0) {
        m_cond.wait(lock, [this] { return m_nCount > 0 || m_bClosed; });
    } else {
        taken = m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [this] { return m_nCount > 0 || m_bClosed; });
    }
    taken = taken && m_nCount > 0;
    if (taken) {
        --m_nCount;
    }
    --m_nWaiting;
    return taken;
}

CThreadPool::CThreadPool(int workers) : m_producer(m_queue), m_nWorkers(workers) {}

CThreadPool::~CThreadPool()
{
    Stop();
}

int CThreadPool::Start()
{
    if (m_bStarted) {
        return 0;
    }
    int count = m_nWorkers;
    if (count < 1 || count > 32) {
        count = static_cast<int>(2 * std::thread::hardware_concurrency());
    }
    if (!m_semaphore) {
        m_semaphore = std::make_unique<CSemaphore>(0, 1);
    }
    m_bAccepting = true;
    for (int i = 0; i < count; ++i) {
        m_workers.emplace_back(&CThreadPool::WorkLoop, this);
    }
    m_bStarted = true;
    return 0;
}

void CThreadPool::Submit(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_producerMutex);
        m_queue.enqueue(m_producer, std::move(task));
    }
    if (m_semaphore) {
        m_semaphore->release();
    }
}

void CThreadPool::Stop()
{
    if (!m_bStarted) {
        return;
    }
    m_bStop = true;
    m_bAccepting = false;
    m_semaphore->close();
    for (std::thread& t : m_workers) {
        t.join();
    }
    m_workers.clear();
    m_bStarted = false;
}

void CThreadPool::WorkLoop()
{
    platform::nameThisThread("thread pool");
    moodycamel::ConsumerToken consumer(m_queue);
    for (;;) {
        std::function<void()> task;
        bool taken = m_queue.try_dequeue(consumer, task);
        while (!taken && m_bAccepting) {
            m_semaphore->wait(-1);
            taken = m_queue.try_dequeue(consumer, task);
            if (m_bStop) {
                break;
            }
        }
        if (m_bStop) {
            return;
        }
        if (taken && task) {
            task();
            // One wake-up per release: pass it on while work remains.
            if (m_queue.size_approx() > 0) {
                m_semaphore->release();
            }
        }
    }
}

}  // namespace norva::utility
