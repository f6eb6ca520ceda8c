#include "bussiness/localData/task_base.h"

#include <chrono>

#include "common_msg_def.pb.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::local {

namespace {

// Every waiter wakes: a task may be waited for by more than its creator.
void finishTask(std::mutex& mutex, bool& finished, std::condition_variable& cond)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    cond.notify_all();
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
    return m_cond.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_finished; });
}

bool CTaskBase::isFinished()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

void CTaskBase::finish()
{
    finishTask(m_mutex, m_finished, m_cond);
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
    finishTask(m_mutex, m_finished, m_cond);
}

}  // namespace norva::pylon::local
