/*
 * Keeps the finished flag of both task classes: waiters block on the condition variable until it
 * is set, and finish() sets it, wakes them and then calls the queue's hook. Both classes use the
 * same two helpers, so completion runs in one order for either. Nothing clears the flag, so a task
 * object serves for one run.
 */
#include "bussiness/localData/task_base.h"

#include <chrono>

#include "common_msg_def.pb.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::local {

namespace {

// Every waiter wakes: a task may be waited for by more than its creator. The queue's hook runs
// last and outside the task's mutex, since it takes the queue's.
void finishTask(std::mutex& mutex, bool& finished, std::condition_variable& cond,
                const std::function<void()>& hookMember)
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        // The copy lets the hook run after the unlock even if setFinishHook replaces the member
        // meanwhile.
        hook = hookMember;
    }
    // The condition variable belongs to the task, so the caller of finish() must hold the task
    // until it returns: a woken waiter may drop its own reference at once.
    cond.notify_all();
    if (hook) {
        hook();
    }
}

void setHook(std::mutex& mutex, std::function<void()>& member, std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(mutex);
    member = std::move(hook);
}

}  // namespace

CTaskBase::CTaskBase() : QObject(nullptr) {}

CTaskBase::~CTaskBase() = default;

void CTaskBase::doTask(DbCallback& /*callback*/) {}

void CTaskBase::runWithServer() {}

void CTaskBase::waitFinished()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [this] { return m_finished; });
}

bool CTaskBase::waitFinishedFor(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The result is the flag at the end of the wait, so 0 milliseconds just polls it.
    return m_cond.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_finished; });
}

bool CTaskBase::isFinished()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

void CTaskBase::finish()
{
    finishTask(m_mutex, m_finished, m_cond, m_finishHook);
}

void CTaskBase::setFinishHook(std::function<void()> hook)
{
    setHook(m_mutex, m_finishHook, std::move(hook));
}

CQTaskBase::CQTaskBase() : QObject(nullptr) {}

CQTaskBase::~CQTaskBase() = default;

void CQTaskBase::doTask() {}

void CQTaskBase::waitFinished()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [this] { return m_finished; });
}

bool CQTaskBase::isFinished()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

void CQTaskBase::finish()
{
    finishTask(m_mutex, m_finished, m_cond, m_finishHook);
}

void CQTaskBase::setFinishHook(std::function<void()> hook)
{
    setHook(m_mutex, m_finishHook, std::move(hook));
}

}  // namespace norva::pylon::local
