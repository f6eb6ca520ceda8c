#pragma once

// The cache's task queue: a QObject on a thread of its own that opens the cache file when it is
// built and then runs database tasks inline and starts server tasks, one at a time and at least
// 10 ms apart. Database tasks go to the front (newest first), server tasks to the back. The loop
// sleeps on a condition variable until a task is added, a started one finishes, the spacing has
// passed with a task waiting, or it is stopped: an idle queue never wakes. Its twin runs jobs of
// its owner without a database.
//
// Locks, in order: a task's own mutex, then the wake-up's (a finishing task signals the queue
// after its own lock is released); the queue's m_mutex guards m_tasks only, no task code runs
// under it and no other lock is taken under it.

#include <QObject>
#include <QVector>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "bussiness/localData/task_base.h"

class QThread;

namespace norva::pylon::local {

// Wakes a queue's loop. Shared with the finish hooks of its tasks, which may outlive the queue.
class CQueueWake
{
public:
    // Any thread.
    void notify();
    // Queue thread: until notified (a notification before the call counts), or the deadline.
    void waitUntil(std::chrono::steady_clock::time_point deadline);
    void wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_bPending = false;
};

// The queue's run flag: setting it false wakes the loop so that it ends at once.
class CRunFlag
{
public:
    explicit CRunFlag(std::shared_ptr<CQueueWake> wake) : m_wake(std::move(wake)) {}
    CRunFlag& operator=(bool running)
    {
        m_bRunning = running;
        m_wake->notify();
        return *this;
    }
    operator bool() const { return m_bRunning.load(); }

private:
    std::atomic<bool> m_bRunning{true};
    std::shared_ptr<CQueueWake> m_wake;
};

class CTaskQueueCore : public QObject
{
    Q_OBJECT

public:
    // The least time between the starts of two tasks.
    static constexpr int kPollMs = 10;

    // Creator thread (the GUI thread). Starts the queue thread and opens the cache file
    // "common/db/KLineDb" in the application's data folder; the loop waits for sigStart.
    explicit CTaskQueueCore(QObject* parent = nullptr);
    // Not on the queue thread. Ends the loop and joins the thread; queued tasks are released
    // without running and the running ones are released, each marked finished so nobody waits
    // for them for ever.
    ~CTaskQueueCore() override;

    // Any thread. Flag 1: a database task, ahead of every queued task; 0: a server task, behind.
    void AddTask(std::shared_ptr<CTaskBase> task, int dbFlag);

    // Assigned by the one user of database tasks before it adds one, never while one runs.
    DbCallback m_dbCallback;

private:
    std::shared_ptr<CQueueWake> m_wake = std::make_shared<CQueueWake>();

public:
    CRunFlag m_running{m_wake};

signals:
    void sigStart();
    void sigTaskSrvData(std::string& text);
    void sigTaskDbData(std::string& text);

public slots:
    // Queue thread: the run loop, until m_running is false.
    void slotRun();

private:
    void runOne(const std::shared_ptr<CTaskBase>& task);

    QVector<std::shared_ptr<CTaskBase>> m_runningTasks;  // queue thread only
    QVector<std::shared_ptr<CTaskBase>> m_tasks;
    std::mutex m_mutex;  // a standard mutex: the thread checker sees it
    QThread* m_thread = nullptr;
    std::shared_ptr<db::ISqliteCli> m_sqliteCli;
};

class CQTaskQueueCore : public QObject
{
    Q_OBJECT

public:
    explicit CQTaskQueueCore(QObject* parent = nullptr);
    ~CQTaskQueueCore() override;

    // Any thread; behind every queued job.
    void AddTask(std::shared_ptr<CQTaskBase> task);

private:
    std::shared_ptr<CQueueWake> m_wake = std::make_shared<CQueueWake>();

public:
    CRunFlag m_running{m_wake};

signals:
    void sigStart();
    void sigTaskSrvData(std::string& text);
    void sigTaskDbData(std::string& text);

public slots:
    void slotRun();

private:
    QVector<std::shared_ptr<CQTaskBase>> m_runningTasks;
    QVector<std::shared_ptr<CQTaskBase>> m_tasks;
    std::mutex m_mutex;
    QThread* m_thread = nullptr;
};

}  // namespace norva::pylon::local
