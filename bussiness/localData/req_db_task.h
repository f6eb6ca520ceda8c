#pragma once

// Reads the cached K-lines of one instrument and period and hands them to the queue's database
// result callback. The chart datafeed is its one creator; it waits for the task and turns to a
// server task when nothing came back.

#include "bussiness/localData/task_base.h"

namespace norva::pylon::local {

class CReqDbTask : public CTaskBase
{
    Q_OBJECT

public:
    CReqDbTask();
    ~CReqDbTask() override;

    // Queue thread. Without instrument or cache client nothing is read and the callback is not
    // called; the task finishes on every path.
    void doTask(DbCallback& callback) override;

    // The last read's K-lines in the order the cache gave them (newest first for a count window).
    KlineList m_klines;
};

}  // namespace norva::pylon::local
