#pragma once

// The cache's task queue: a QObject on a thread of its own that opens the cache file when it is
// built and then, in a 10 ms polling loop, runs database tasks inline and starts server tasks,
// one task at most per pass. Database tasks go to the front (newest first), server tasks to the
// back. Its twin runs jobs of its owner without a database.
//
// Locks: the queue's m_mutex guards m_tasks only and no task code runs under it; a task's own
// mutex is taken only to read its flag and never under the queue's.

#include <QObject>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "bussiness/localData/task_base.h"

class QThread;

namespace norva::pylon::local {

class CTaskQueueCore : public QObject
{
    Q_OBJECT

public:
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
    std::atomic<bool> m_running{true};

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

    std::atomic<bool> m_running{true};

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
