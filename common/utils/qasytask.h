#pragma once

#include <QMutex>
#include <QThread>
#include <QVector>
#include <functional>

namespace norva::pylon::utils {

// One worker thread that runs posted tasks one after another, in posting order. It polls its list:
// an idle runner looks every 110 ms and pauses 10 ms after each task. A task that throws is
// logged at ERR and the runner goes on with the next one.
class CQAsyTask : public QThread
{
public:
    using Task = std::function<void()>;

    explicit CQAsyTask(QObject* parent = nullptr);
    // Stops the loop and joins the thread; tasks still waiting are dropped. Owner's thread.
    ~CQAsyTask() override;

    // Any thread. An empty task is ignored.
    void addTask(const Task& task);

protected:
    void run() override;

private:
    QVector<Task> m_vecTasks;
    QMutex m_mutex;
};

}  // namespace norva::pylon::utils
