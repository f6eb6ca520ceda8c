#include "common/utils/qasytask.h"

#include <QMutexLocker>

#include "common/utils/run_guarded.h"

namespace norva::pylon::utils {

namespace {

constexpr unsigned long kIdleSleepMs = 100;
constexpr unsigned long kPauseMs = 10;

}  // namespace

CQAsyTask::CQAsyTask(QObject* parent) : QThread(parent) {}

CQAsyTask::~CQAsyTask()
{
    requestInterruption();
    wait();
}

void CQAsyTask::addTask(const Task& task)
{
    if (!task) {
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_vecTasks.append(task);
}

void CQAsyTask::run()
{
    while (!isInterruptionRequested()) {
        Task task;
        {
            QMutexLocker locker(&m_mutex);
            if (!m_vecTasks.isEmpty()) {
                task = m_vecTasks.takeFirst();
            }
        }
        if (task) {
            runGuarded(task);
        } else {
            msleep(kIdleSleepMs);
        }
        msleep(kPauseMs);
    }
}

}  // namespace norva::pylon::utils
