#pragma once

// The strategies that keep the K-line cache warm: each watches one kind of record in the
// logged-in user's store and turns every record that arrives into a server task for the storage
// center. Records reach them on the publisher's thread and are handed on through the strategy's
// own signal, so the slot, createTask and sigAddTask run on the strategy's thread (the GUI
// thread). There is no de-duplication: every record gives one task.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "common/msg/message_ptr.h"

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::local {

class CReqSrvTask;
struct CStrategyLiveness;

// Set while the quote home forwards a chosen instrument to the other panels: the period then
// follows the instrument's market. True at start.
extern std::atomic<bool> g_useDefaultKlinePeriod;

class IStrategy : public QObject
{
    Q_OBJECT

public:
    IStrategy();
    ~IStrategy() override;

    // GUI thread, once: subscribes to the records.
    virtual void doOperation() = 0;
    virtual bool isReady() = 0;
    virtual bool isValid() = 0;
};

class CAbsStrategy : public IStrategy
{
    Q_OBJECT

public:
    bool isReady() override { return true; }
    bool isValid() override { return true; }

signals:
    void sigAddTask(const std::shared_ptr<norva::pylon::local::CReqSrvTask>& task);

protected:
    // Ends the subscriptions; a callback still running elsewhere emits nothing from then on.
    void endSubscriptions();

    // Type id -> key -> subscription handle; releasing a handle ends its subscription.
    std::map<int, std::map<std::string, std::shared_ptr<void>>> m_subscriptions;
    std::shared_ptr<CStrategyLiveness> m_liveness;
};

// K-line request records of the chart datafeed: the record's own period, start and count.
class CKLineChangedStrategy : public CAbsStrategy
{
    Q_OBJECT

public:
    CKLineChangedStrategy();
    ~CKLineChangedStrategy() override;
    void doOperation() override;
    void createTask(const data::IMessagePtr& record);

signals:
    void sigDataChanged(norva::pylon::data::IMessagePtr record);

public slots:
    void slotDataChanged(norva::pylon::data::IMessagePtr record);
};

// Instrument switches of the panel groups: the latest 500 bars of the chosen period.
class CDataChangedStrategy : public CAbsStrategy
{
    Q_OBJECT

public:
    CDataChangedStrategy();
    ~CDataChangedStrategy() override;
    void doOperation() override;
    void createTask(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, int period,
                    std::uint64_t start, std::uint64_t end, int queryType, int count);

signals:
    void sigDataChanged(norva::pylon::data::IMessagePtr record);

public slots:
    void slotDataChanged(norva::pylon::data::IMessagePtr record);
};

// Watch-list codes not marked deleted, those stored at start included: the latest 500 bars.
class COptionalStrategy : public CAbsStrategy
{
    Q_OBJECT

public:
    COptionalStrategy();
    ~COptionalStrategy() override;
    void doOperation() override;
    void createTask(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, int period,
                    std::uint64_t start, std::uint64_t end, int queryType, int count);

signals:
    void sigUserPickData(norva::pylon::data::IMessagePtr record);

public slots:
    void slotUserPickData(norva::pylon::data::IMessagePtr record);
};

// The period of a latest-bars task: the chart's, or by market while g_useDefaultKlinePeriod is
// set (HK stocks and indexes DAY, US stocks and futures FIFTEEN_MIN).
int chooseKlinePeriod(const norva::common::InstrumentInfo& instrument, int chartPeriod);

}  // namespace norva::pylon::local
