#pragma once

// The task runner most services own privately: up to eight workers serving one queue of callables.
// Tasks of one runner may run at the same time; a service that needs order runs the dependent
// steps inside one task. Workers start when posted work finds none idle and end after
// kIdleMs without work, so a runner costs no thread while its service rests. Each worker is
// named after its runner.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace norva::pylon::utils {

class CAsyTask
{
public:
    static constexpr size_t kWorkers = 8;
    static constexpr int kIdleMs = 5000;

    // The name the workers carry (15 bytes are kept) and how long an idle worker stays.
    explicit CAsyTask(std::string name = "asy task", int idleMs = kIdleMs);
    // Waits for running tasks; tasks still queued are dropped. Never call on one of its workers.
    virtual ~CAsyTask();
    CAsyTask(const CAsyTask&) = delete;
    CAsyTask& operator=(const CAsyTask&) = delete;

    // Owner thread, once. From now on posted tasks run; those posted before start run now.
    void start();
    // What the destructor does, for an owner whose tasks use its other members: waits for running
    // tasks and drops queued and later ones. Never call on one of its workers.
    void stop();
    // Any thread, also from inside a task. A task posted after stop is dropped; an exception
    // that leaves a task is logged at ERR and the worker goes on.
    void post(std::function<void()> task);

    // Any thread: workers alive now.
    size_t workerCount();

private:
    void workLoop();
    // With m_mutex held: a worker for every queued task no idle one will take, up to kWorkers.
    void addWorkersLocked();

    const std::string m_name;
    const int m_nIdleMs;
    std::mutex m_mutex;
    std::condition_variable m_work;    // a task queued, or the stop
    std::condition_variable m_ended;   // a worker ended
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_workers;       // joined by the next start of a worker or stop
    std::vector<std::thread::id> m_exited;    // workers that ended and wait to be joined
    size_t m_nLive = 0;
    size_t m_nIdle = 0;
    bool m_bStarted = false;
    bool m_bStopped = false;
};

}  // namespace norva::pylon::utils
