#pragma once

// The owner of the cache's moving parts: the task queue (started before the login), the three
// strategies and the one K-line repair (after it), and a worker of its own for the repair.
// GUI thread, except getTaskQueue (any thread).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "bussiness/services/i_local_storage_center.h"

namespace norva::pylon::utils {
class CAsyTask;
}

namespace norva::pylon::local {

class CFixKlineDataTask;
class CReqSrvTask;
class IStrategy;

class CLocalStorageCenter : public ILocalStorageCenter
{
    Q_OBJECT

public:
    static constexpr int kRepairPauseMs = 5000;

    // Creates and starts the worker (8 threads).
    explicit CLocalStorageCenter(QObject* parent = nullptr);
    // Strategies first (their subscriptions end), then the queue, then the worker (a repair still
    // running is stopped).
    ~CLocalStorageCenter() override;

    void InitTaskQueue() override;
    void InitStrategies() override;
    std::shared_ptr<CTaskQueueCore> getTaskQueue() override;
    void Release() override;

    // Tests: the worker's pause after the repair, before the task is released (ms).
    void setRepairPauseMs(int milliseconds) { m_repairPauseMs = milliseconds; }
    const std::vector<IStrategy*>& strategies() const { return m_strategies; }

public slots:
    void slotAddTask(const std::shared_ptr<norva::pylon::local::CReqSrvTask>& task);

private:
    // Worker: the repair, then its pause.
    void runRepair();

    std::shared_ptr<utils::CAsyTask> m_asyTask;
    std::mutex m_repairMutex;  // m_repair, m_bReleased
    std::condition_variable m_released;
    std::shared_ptr<CFixKlineDataTask> m_repair;
    bool m_bReleased = false;
    std::shared_ptr<CTaskQueueCore> m_taskQueue;
    std::vector<IStrategy*> m_strategies;
    int m_repairPauseMs = kRepairPauseMs;
};

}  // namespace norva::pylon::local
