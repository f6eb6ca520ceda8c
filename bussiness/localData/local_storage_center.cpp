#include "bussiness/localData/local_storage_center.h"

#include <chrono>
#include <thread>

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
    const int pauseMs = m_repairPauseMs;
    m_asyTask->post([pauseMs] {
        auto task = std::make_shared<CFixKlineDataTask>();
        const auto services = cacheServices();
        task->m_sqliteCli = services ? services->sqliteCli() : nullptr;
        DbCallback none = [](const KlineList&) {};
        task->doTask(none);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    });
    m_strategies.push_back(new COptionalStrategy());
    m_strategies.push_back(new CDataChangedStrategy());
    m_strategies.push_back(new CKLineChangedStrategy());
    for (IStrategy* strategy : m_strategies) {
        connect(static_cast<CAbsStrategy*>(strategy), &CAbsStrategy::sigAddTask, this,
                &CLocalStorageCenter::slotAddTask);
        strategy->doOperation();
    }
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
