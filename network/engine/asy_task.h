#pragma once

// The task runner most services own privately: eight workers serving one blocking queue of
// callables. Tasks of one runner may run at the same time; a service that needs order runs the
// dependent steps inside one task.

#include <array>
#include <atomic>
#include <functional>
#include <thread>

#include <concurrentqueue/blockingconcurrentqueue.h>

namespace norva::pylon::utils {

class CAsyTask
{
public:
    static constexpr size_t kWorkers = 8;

    CAsyTask();
    // Waits for running tasks; tasks still queued are dropped. Never call on one of its workers.
    virtual ~CAsyTask();
    CAsyTask(const CAsyTask&) = delete;
    CAsyTask& operator=(const CAsyTask&) = delete;

    // Owner thread, once. Starts the workers.
    void start();
    // What the destructor does, for an owner whose tasks use its other members: waits for running
    // tasks and drops queued and later ones. Never call on one of its workers.
    void stop();
    // Any thread, also from inside a task. A task that cannot be queued is dropped; an exception
    // that leaves a task is logged at ERR and the worker goes on.
    void post(std::function<void()> task);

private:
    void workLoop();

    moodycamel::BlockingConcurrentQueue<std::function<void()>> m_queue;
    std::atomic<int> m_nRunning{1};
    std::array<std::thread, kWorkers> m_workers;
};

}  // namespace norva::pylon::utils
