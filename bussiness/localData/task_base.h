#pragma once

// The cache's work item and its finished flag. A task is held by std::shared_ptr only; the queue
// holds it while it waits and, for a server task, until it is seen finished; a creator that waits
// holds its own. Completion: the finished flag is set under the task's mutex, then the waiters are
// woken, so a completion before the wait is never lost.

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class KlineData;
}
namespace norva::pylon::db {
class ISqliteCli;
}

namespace norva::pylon::local {

using KlineList = std::vector<std::shared_ptr<norva::quote::KlineData>>;
// The database result callback: runs on the queue thread inside a database task's doTask.
using DbCallback = std::function<void(const KlineList&)>;

class CTaskBase : public QObject, public std::enable_shared_from_this<CTaskBase>
{
    Q_OBJECT

public:
    CTaskBase();
    ~CTaskBase() override;

    // Queue thread (or the caller's, for a task run outside the queue).
    virtual void doTask(DbCallback& callback);
    virtual void runWithServer();

    // Any thread. Returns once the task has finished, at once when it already has.
    void waitFinished();
    // As waitFinished, but false when the time passed first.
    bool waitFinishedFor(int milliseconds);
    bool isFinished();
    // Any thread: sets the flag and wakes every waiter, then the queue that runs the task.
    void finish();
    // The queue's wake-up on finish; called outside the task's mutex. Set by the queue.
    void setFinishHook(std::function<void()> hook);

    std::shared_ptr<norva::common::InstrumentInfo> m_instrument;
    std::int32_t m_period = 0;
    std::int32_t m_queryType = 2;  // BY_VOL
    std::uint64_t m_startTime = 0;  // yyyyMMddhhmmss
    std::uint64_t m_endTime = 0;    // yyyyMMddhhmmss, 0 for none
    std::int32_t m_count = 0;
    std::shared_ptr<db::ISqliteCli> m_sqliteCli;
    std::int32_t m_isDbTask = 0;

signals:
    void sigUpdateSrvData(std::string text);
    void sigUpdateDbData(std::string text);

protected:
    std::mutex m_mutex;
    bool m_finished = false;
    std::condition_variable m_cond;

private:
    std::function<void()> m_finishHook;  // guarded by m_mutex
};

// The twin without a database: a background job of its owner (the recently viewed list saves
// itself with one).
class CQTaskBase : public QObject
{
    Q_OBJECT

public:
    CQTaskBase();
    ~CQTaskBase() override;

    // The twin queue's thread.
    virtual void doTask();

    void waitFinished();
    bool isFinished();
    void finish();
    void setFinishHook(std::function<void()> hook);

signals:
    void sigUpdateSrvData(std::string text);
    void sigUpdateDbData(std::string text);

protected:
    std::mutex m_mutex;
    bool m_finished = false;
    std::condition_variable m_cond;

private:
    std::function<void()> m_finishHook;  // guarded by m_mutex
};

}  // namespace norva::pylon::local
