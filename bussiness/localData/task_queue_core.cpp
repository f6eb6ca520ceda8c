/*
 * Runs tasks one after another on a thread of the queue's own and holds started ones until they
 * report finished. AddTask lists a task under the mutex and notifies the wake object; the loop,
 * started through sigStart, takes it, runs it and sweeps what has ended. The list of started tasks
 * needs no lock, since only the loop touches it until stopThread has joined the thread.
 */
#include "bussiness/localData/task_queue_core.h"

#include <QDir>
#include <QThread>

#include <exception>

#include "bussiness/localData/cache_services.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "common/db/sqlite_db.h"
#include "common/log/norva_log.h"
#include "common/utils/app_path.h"

namespace norva::pylon::local {

namespace {

// The queue thread, made without a parent; the object moves onto it.
QThread* startThread(QObject* object, const char* name)
{
    auto* thread = new QThread();
    thread->setObjectName(QString::fromLatin1(name));
    // Qt does not move an object that has a parent, so the queue has to be created with a null
    // one.
    object->moveToThread(thread);
    thread->start();
    return thread;
}

template <class Task>
void takeFinished(QVector<std::shared_ptr<Task>>& running)
{
    for (auto it = running.begin(); it != running.end();) {
        if ((*it)->isFinished()) {
            it = running.erase(it);
        } else {
            ++it;
        }
    }
}

// The hook a queued task calls when it finishes: the loop wakes to sweep it.
std::function<void()> wakeHook(const std::shared_ptr<CQueueWake>& wake)
{
    // A task can outlive the queue, so the hook holds the wake object weakly and a late finish()
    // wakes nothing.
    return [weak = std::weak_ptr<CQueueWake>(wake)] {
        if (const auto alive = weak.lock()) {
            alive->notify();
        }
    };
}

// One loop for both queues: takes the first queued task once the spacing since the last start
// has passed, runs it, sweeps the finished ones, then sleeps until something is due.
template <class Task, class Run>
void runLoop(const CRunFlag& running, CQueueWake& wake, std::mutex& mutex,
             QVector<std::shared_ptr<Task>>& queued, QVector<std::shared_ptr<Task>>& started, Run run)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextStart = Clock::now();
    while (running) {
        std::shared_ptr<Task> task;
        bool waiting = false;
        if (Clock::now() >= nextStart) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!queued.isEmpty()) {
                task = queued.takeFirst();
            }
        }
        if (task) {
            run(task);
            // The spacing counts from the moment run returns: a database task that takes 300 ms
            // puts the next start at least 300 ms plus kPollMs after its own.
            nextStart = Clock::now() + std::chrono::milliseconds(CTaskQueueCore::kPollMs);
        }
        takeFinished(started);
        {
            std::lock_guard<std::mutex> lock(mutex);
            waiting = !queued.isEmpty();
        }
        if (!running) {
            break;
        }
        // A task added between this check and the sleep is not missed: its notify() leaves the
        // pending flag set, so the sleep returns at once. An early wake from waitUntil starts
        // nothing, since nextStart is tested again above.
        if (waiting) {
            wake.waitUntil(nextStart);
        } else {
            wake.wait();
        }
    }
}

template <class Task>
void stopThread(QThread*& thread, std::mutex& mutex, QVector<std::shared_ptr<Task>>& queued,
                QVector<std::shared_ptr<Task>>& running)
{
    thread->quit();
    // quit() ends just the event loop, which slotRun occupies while it runs, so this returns after
    // the current task is done.
    thread->wait();
    QVector<std::shared_ptr<Task>> left;
    {
        std::lock_guard<std::mutex> lock(mutex);
        left.swap(queued);
    }
    left += running;
    running.clear();
    // Some of these tasks never ran; finishing them releases their waiters, so a set flag is no
    // proof of a result. The mutex is free again while hooks run.
    for (const auto& task : left) {
        task->finish();
    }
    delete thread;
    thread = nullptr;
}

}  // namespace

void CQueueWake::notify()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bPending = true;
    }
    m_cond.notify_one();
}

void CQueueWake::waitUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait_until(lock, deadline, [this] { return m_bPending; });
    m_bPending = false;
}

void CQueueWake::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [this] { return m_bPending; });
    // Several notifications merge into one wake, which is enough because the loop looks at the
    // list again on each pass.
    m_bPending = false;
}

CTaskQueueCore::CTaskQueueCore(QObject* parent) : QObject(parent)
{
    m_thread = startThread(this, "cache task queue");
    // The object already lives on the new thread, so a sigStart emitted elsewhere is queued to it
    // and slotRun runs there. Tasks added earlier wait in the list.
    connect(this, &CTaskQueueCore::sigStart, this, &CTaskQueueCore::slotRun);

    const QString folder = uicore::appPath(0) + QStringLiteral("common/db/");
    QDir().mkpath(folder);
    const auto services = cacheServices();
    m_sqliteCli = services ? services->sqliteCli() : nullptr;
    if (!m_sqliteCli) {
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "CTaskQueueCore") << " no cache client";
        return;
    }
    try {
        m_sqliteCli->Init(folder, QStringLiteral("KLineDb"), 1);
    } catch (const db::CSqliteException& e) {
        // The client stays set after a failed Init, so tasks still receive it.
        NLOG_FUNC(norva::logutils::LEVEL_DEBUG, "CTaskQueueCore") << " " << e.message();
    }
}

CTaskQueueCore::~CTaskQueueCore()
{
    m_running = false;
    stopThread(m_thread, m_mutex, m_tasks, m_runningTasks);
}

void CTaskQueueCore::AddTask(std::shared_ptr<CTaskBase> task, int dbFlag)
{
    if (!task) {
        return;
    }
    task->setFinishHook(wakeHook(m_wake));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Filled in before the insert, because the loop may take the task as soon as the lock is
        // released.
        task->m_isDbTask = dbFlag;
        task->m_sqliteCli = m_sqliteCli;
        // Database tasks go ahead of the others, latest first: adding server task S, then database
        // tasks D1 and D2, leaves D2, D1, S.
        if (dbFlag != 0) {
            m_tasks.prepend(std::move(task));
        } else {
            m_tasks.append(std::move(task));
        }
    }
    m_wake->notify();
}

void CTaskQueueCore::runOne(const std::shared_ptr<CTaskBase>& task)
{
    // A task that throws still ends: its waiter must not wait for ever.
    try {
        if (task->m_isDbTask != 0) {
            task->doTask(m_dbCallback);
            // The queue drops a database task now: nothing else could release its waiter.
            task->finish();
            return;
        }
        task->runWithServer();
    } catch (const std::exception& e) {
        NLOG_ERR << " task failed: " << e.what();
        task->finish();
    } catch (const db::CSqliteException& e) {
        NLOG_ERR << " task failed: " << e.message();
        task->finish();
    } catch (...) {
        NLOG_ERR << " task failed";
        task->finish();
    }
    // A server task is held until its finish() is called; one that threw has finished already and
    // goes in the next sweep.
    if (task->m_isDbTask == 0) {
        m_runningTasks.append(task);
    }
}

void CTaskQueueCore::slotRun()
{
    runLoop(m_running, *m_wake, m_mutex, m_tasks, m_runningTasks,
            [this](const std::shared_ptr<CTaskBase>& task) { runOne(task); });
}

CQTaskQueueCore::CQTaskQueueCore(QObject* parent) : QObject(parent)
{
    m_thread = startThread(this, "task queue");
    connect(this, &CQTaskQueueCore::sigStart, this, &CQTaskQueueCore::slotRun);
}

CQTaskQueueCore::~CQTaskQueueCore()
{
    m_running = false;
    stopThread(m_thread, m_mutex, m_tasks, m_runningTasks);
}

void CQTaskQueueCore::AddTask(std::shared_ptr<CQTaskBase> task)
{
    if (!task) {
        return;
    }
    task->setFinishHook(wakeHook(m_wake));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.append(std::move(task));
    }
    m_wake->notify();
}

void CQTaskQueueCore::slotRun()
{
    runLoop(m_running, *m_wake, m_mutex, m_tasks, m_runningTasks, [this](const std::shared_ptr<CQTaskBase>& task) {
        try {
            task->doTask();
        } catch (const std::exception& e) {
            NLOG_ERR << " task failed: " << e.what();
            task->finish();
        } catch (...) {
            NLOG_ERR << " task failed";
            task->finish();
        }
        // A normal return from doTask does not finish the task: without a finish() call it is held
        // until the queue is destroyed.
        m_runningTasks.append(task);
    });
}

}  // namespace norva::pylon::local
