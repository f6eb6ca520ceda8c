#include "common/utils/qasytask.h"

#include <QMutexLocker>

#include "common/utils/run_guarded.h"

namespace norva::pylon::utils {

namespace {

constexpr unsigned long kPauseMs = 10;

}  // namespace

CQAsyTask::CQAsyTask(QObject* parent) : QThread(parent)
{
    setObjectName(QStringLiteral("task runner"));
}

CQAsyTask::~CQAsyTask()
{
    stop();
}

void CQAsyTask::stop()
{
    QVector<Task> dropped;
    {
        QMutexLocker locker(&m_mutex);
        m_bStopped = true;
        requestInterruption();
        dropped.swap(m_vecTasks);
        m_added.wakeAll();
    }
    wait();
    // The dropped tasks' captures go here, outside the lock.
}

void CQAsyTask::addTask(const Task& task)
{
    if (!task) {
        return;
    }
    QMutexLocker locker(&m_mutex);
    if (m_bStopped) {
        return;
    }
    m_vecTasks.append(task);
    m_added.wakeOne();
}

void CQAsyTask::run()
{
    while (!isInterruptionRequested()) {
        Task task;
        {
            QMutexLocker locker(&m_mutex);
            // The interruption is asked for under the mutex: it cannot slip in before the wait.
            while (m_vecTasks.isEmpty() && !isInterruptionRequested()) {
                m_added.wait(&m_mutex);
            }
            if (isInterruptionRequested()) {
                return;
            }
            task = m_vecTasks.takeFirst();
        }
        runGuarded(task);
        msleep(kPauseMs);
    }
}

}  // namespace norva::pylon::utils
