#include "network/engine/asy_task.h"

#include "common/utils/run_guarded.h"

namespace norva::pylon::utils {

CAsyTask::CAsyTask() : m_queue(192) {}

CAsyTask::~CAsyTask()
{
    stop();
}

void CAsyTask::stop()
{
    m_nRunning = 0;
    for (size_t i = 0; i < kWorkers; ++i) {
        m_queue.enqueue(std::function<void()>());
    }
    for (std::thread& t : m_workers) {
        if (t.joinable()) {
            t.join();
        }
    }
}

void CAsyTask::start()
{
    for (std::thread& t : m_workers) {
        if (!t.joinable()) {
            t = std::thread(&CAsyTask::workLoop, this);
        }
    }
}

void CAsyTask::post(std::function<void()> task)
{
    m_queue.enqueue(std::move(task));
}

void CAsyTask::workLoop()
{
    for (;;) {
        std::function<void()> task;
        m_queue.wait_dequeue(task);
        if (m_nRunning.load() == 0) {
            return;  // stopping: what is still queued is dropped
        }
        if (task) {
            // An exception leaving the worker's thread function would end the process.
            runGuarded(task);
        }
    }
}

}  // namespace norva::pylon::utils
