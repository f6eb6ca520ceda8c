#pragma once

#include <QObject>

#include <memory>

namespace norva::pylon::local {

class CTaskQueueCore;

// The local market-data cache's task centre. GUI thread for construction and the two start-up
// steps, which run once per process.
class ILocalStorageCenter : public QObject
{
    Q_OBJECT

public:
    explicit ILocalStorageCenter(QObject* parent = nullptr);
    ~ILocalStorageCenter() override;

    // Before the login dialog: the task queue runs and the cache file is open.
    virtual void InitTaskQueue() = 0;
    // After an accepted login: the K-line repair once, and the strategies on the user's store.
    virtual void InitStrategies() = 0;
    // Any thread; empty before InitTaskQueue.
    virtual std::shared_ptr<CTaskQueueCore> getTaskQueue() = 0;
    // The program's close, before the network goes: a repair still running stops (its download
    // too) and returns; none starts after. GUI thread.
    virtual void Release() = 0;
};

}  // namespace norva::pylon::local
