#include "common/utils/qasytask.h"

#include <QMutexLocker>
#include <exception>

#include "common/log/norva_log.h"

namespace norva::pylon::utils {

namespace {

constexpr unsigned long kIdleSleepMs = 100;
constexpr unsigned long kPauseMs = 10;

void runGuarded(const CQAsyTask::Task& task)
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
