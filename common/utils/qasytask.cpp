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
    {
        QMutexLocker locker(&m_mutex);
        requestInterruption();
        m_added.wakeAll();
    }
    wait();
}

void CQAsyTask::addTask(const Task& task)
{
    if (!task) {
        return;
    }
    QMutexLocker locker(&m_mutex);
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
