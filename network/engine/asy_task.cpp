#include "network/engine/asy_task.h"

#include <exception>

#include "common/log/norva_log.h"

namespace norva::pylon::utils {

namespace {

// An exception leaving the worker's thread function would end the process.
void runGuarded(const std::function<void()>& task)
{
    try {
        task();
    } catch (const std::exception& e) {
        NLOG_ERR << "task failed: " << e.what();
    } catch (...) {
        NLOG_ERR << "task failed: unknown exception";
    }
}

}  // namespace

CAsyTask::CAsyTask() : m_queue(192) {}

CAsyTask::~CAsyTask()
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
        if (task) {
            runGuarded(task);
        }
        if (m_nRunning.load() == 0) {
            return;
        }
    }
}

}  // namespace norva::pylon::utils
