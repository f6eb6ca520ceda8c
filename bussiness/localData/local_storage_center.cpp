/*
 * Owns the task queue and the strategies, and runs the K-line repair on a worker of its own.
 * InitTaskQueue has to come before InitStrategies, because a task a strategy emits while no queue
 * is set is dropped. The queue pointer is shared between threads through atomic loads and stores,
 * while the repair task and the released flag are guarded by m_repairMutex.
 */
#include "bussiness/localData/local_storage_center.h"

#include <chrono>

#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/cache_strategies.h"
#include "bussiness/localData/fix_kline_data_task.h"
#include "bussiness/localData/req_srv_task.h"
#include "bussiness/localData/task_queue_core.h"
#include "common/log/norva_log.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::local {

CLocalStorageCenter::CLocalStorageCenter(QObject* parent)
    : ILocalStorageCenter(parent), m_asyTask(std::make_shared<utils::CAsyTask>("storage task"))
{
    m_asyTask->start();
}

CLocalStorageCenter::~CLocalStorageCenter()
{
    for (IStrategy* strategy : m_strategies) {
        delete strategy;
    }
    m_strategies.clear();
    if (const auto queue = std::atomic_load(&m_taskQueue)) {
        queue->m_running = false;
    }
    std::atomic_store(&m_taskQueue, std::shared_ptr<CTaskQueueCore>());
    // The repair job uses this object, so its worker must be stopped before the members go away.
    CLocalStorageCenter::Release();
    m_asyTask.reset();
}

void CLocalStorageCenter::InitTaskQueue()
{
    auto queue = std::make_shared<CTaskQueueCore>();
    std::atomic_store(&m_taskQueue, queue);
    emit queue->sigStart();
}

void CLocalStorageCenter::InitStrategies()
{
    m_asyTask->post([this] { runRepair(); });
    m_strategies.push_back(new COptionalStrategy());
    m_strategies.push_back(new CDataChangedStrategy());
    m_strategies.push_back(new CKLineChangedStrategy());
    for (IStrategy* strategy : m_strategies) {
        // Connected before doOperation, so tasks emitted during that call already reach the queue.
        connect(static_cast<CAbsStrategy*>(strategy), &CAbsStrategy::sigAddTask, this,
                &CLocalStorageCenter::slotAddTask);
        strategy->doOperation();
    }
}

void CLocalStorageCenter::runRepair()
{
    auto task = std::make_shared<CFixKlineDataTask>();
    const auto services = cacheServices();
    task->m_sqliteCli = services ? services->sqliteCli() : nullptr;
    {
        std::lock_guard<std::mutex> lock(m_repairMutex);
        // Checked under the same lock that publishes the task: either Release finds the task and
        // stops it, or this sees the flag and never starts. The lock is let go before doTask, so
        // Release is not held up by a running repair.
        if (m_bReleased) {
            return;
        }
        m_repair = task;
    }
    DbCallback none = [](const KlineList&) {};
    task->doTask(none);
    std::unique_lock<std::mutex> lock(m_repairMutex);
    m_released.wait_for(lock, std::chrono::milliseconds(m_repairPauseMs), [this] { return m_bReleased; });
    m_repair.reset();
}

void CLocalStorageCenter::Release()
{
    std::shared_ptr<CFixKlineDataTask> repair;
    {
        std::lock_guard<std::mutex> lock(m_repairMutex);
        // Set under the mutex so that the pausing worker cannot miss the notification between its
        // check and its wait.
        m_bReleased = true;
        repair = m_repair;
    }
    m_released.notify_all();
    if (repair) {
        repair->stop();
    }
    // Joins the worker: the repair's download and its pause end above.
    m_asyTask->stop();
}

std::shared_ptr<CTaskQueueCore> CLocalStorageCenter::getTaskQueue()
{
    return std::atomic_load(&m_taskQueue);
}

void CLocalStorageCenter::slotAddTask(const std::shared_ptr<CReqSrvTask>& task)
{
    if (const auto queue = getTaskQueue()) {
        queue->AddTask(task, 0);
    } else {
        NLOG_ERR << " no task queue: a strategy task is dropped";
    }
}

}  // namespace norva::pylon::local
