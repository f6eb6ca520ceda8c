#include "network/engine/asy_task.h"

#include <algorithm>
#include <chrono>

#include "common/utils/run_guarded.h"
#include "platform/thread_name.h"

namespace norva::pylon::utils {

CAsyTask::CAsyTask(std::string name, int idleMs) : m_name(std::move(name)), m_nIdleMs(idleMs) {}

CAsyTask::~CAsyTask()
{
    stop();
}

void CAsyTask::stop()
{
    std::deque<std::function<void()>> dropped;
    std::vector<std::thread> workers;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bStopped = true;
        dropped.swap(m_tasks);
        m_work.notify_all();
        m_ended.wait(lock, [this] { return m_nLive == 0; });
        workers.swap(m_workers);
        m_exited.clear();
    }
    for (std::thread& t : workers) {
        if (t.joinable()) {
            t.join();
        }
    }
    // The dropped tasks are destroyed here, outside the lock: their captures may post.
}

void CAsyTask::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bStarted || m_bStopped) {
        return;
    }
    m_bStarted = true;
    addWorkersLocked();
}

void CAsyTask::post(std::function<void()> task)
{
    if (!task) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bStopped) {
        return;
    }
    m_tasks.push_back(std::move(task));
    if (m_bStarted) {
        addWorkersLocked();
        m_work.notify_one();
    }
}

size_t CAsyTask::workerCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nLive;
}

void CAsyTask::addWorkersLocked()
{
    // Ended workers have left the lock for good: joining them here is short.
    for (const std::thread::id id : m_exited) {
        auto it = std::find_if(m_workers.begin(), m_workers.end(), [id](const std::thread& t) { return t.get_id() == id; });
        if (it != m_workers.end()) {
            it->join();
            m_workers.erase(it);
        }
    }
    m_exited.clear();
    // Each idle worker takes one queued task.
    while (m_tasks.size() > m_nIdle && m_nLive < kWorkers) {
        ++m_nLive;
        m_workers.emplace_back(&CAsyTask::workLoop, this);
        // A new worker takes a task before it first waits: count it as the one for this task.
        ++m_nIdle;
    }
}

void CAsyTask::workLoop()
{
    platform::nameThisThread(m_name.c_str());
    std::unique_lock<std::mutex> lock(m_mutex);
    bool counted = true;  // started as idle by addWorkersLocked
    for (;;) {
        if (!counted) {
            ++m_nIdle;
        }
        const bool due = m_work.wait_for(lock, std::chrono::milliseconds(m_nIdleMs),
                                         [this] { return m_bStopped || !m_tasks.empty(); });
        --m_nIdle;
        counted = false;
        if (!due || m_bStopped) {
            break;
        }
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        // An exception leaving the worker's thread function would end the process.
        runGuarded(task);
        task = nullptr;
        lock.lock();
    }
    --m_nLive;
    m_exited.push_back(std::this_thread::get_id());
    m_ended.notify_all();
}

}  // namespace norva::pylon::utils
