#pragma once

#include <QMutex>
#include <QThread>
#include <QVector>
#include <QWaitCondition>
#include <functional>

namespace norva::pylon::utils {

// One worker thread that runs posted tasks one after another, in posting order, pausing 10 ms
// after each; an idle runner sleeps until a task is added. A task that throws is
// logged at ERR and the runner goes on with the next one.
class CQAsyTask : public QThread
{
public:
    using Task = std::function<void()>;

    explicit CQAsyTask(QObject* parent = nullptr);
    // Stops the loop and joins the thread; tasks still waiting are dropped. Owner's thread.
    ~CQAsyTask() override;

    // Any thread. An empty task is ignored, and so is every task after stop.
    void addTask(const Task& task);
    // What the destructor does, for an owner that goes on: waits for the running task and drops
    // the waiting ones. Owner's thread, never from a task.
    void stop();

protected:
    void run() override;

private:
    QVector<Task> m_vecTasks;
    QMutex m_mutex;
    QWaitCondition m_added;
    bool m_bStopped = false;  // under m_mutex; QThread forgets its interruption once finished
};

}  // namespace norva::pylon::utils
