#pragma once

#include <QObject>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ui/uiPannel/trade/sim/data_generator_tester.h"

namespace google::protobuf {
class Message;
}
namespace norva::trade_gateway {
class TradeMsgCarrier;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}

namespace norva::pylon::ui {

// Answers futures gateway requests locally for tests: a worker takes request carriers from a
// queue, lets the canned generator answer each, and stores the parsed query replies in the data
// center under the account "0000" (empty key), where the trade pages' subscriptions find them.
// After an insert order it also answers the position, order and deal queries that follow one.
// Test support only: it forges gateway replies into the live data, so it is never linked into
// the terminal. post from any thread; start and stop from the owner's thread.
class CTradeSimSvr : public QObject
{
    Q_OBJECT

public:
    // The business center's data center when none is given.
    explicit CTradeSimSvr(std::shared_ptr<datacenter::IDataCenter> dataCenter = nullptr);
    ~CTradeSimSvr() override;

    // Starts the worker unless it runs.
    void start();
    // Lets the worker finish what was posted before, then joins it.
    void stop();
    void post(std::shared_ptr<google::protobuf::Message> request);

    bool isRunning() const;
    // The reply types processed so far, in order (the worker's record, for tests).
    std::vector<int> processedTypes() const;
    // The carrier processed last; empty between requests.
    std::shared_ptr<norva::trade_gateway::TradeMsgCarrier> currentCarrier() const;

signals:
    // Declared for owners that show the replies; never emitted.
    void sigUpdateData(norva::trade_gateway::TradeMsgCarrier* detailPtr);

private:
    void run();
    void process(std::shared_ptr<norva::trade_gateway::TradeMsgCarrier> carrier);

    using Queue = moodycamel::BlockingConcurrentQueue<std::shared_ptr<google::protobuf::Message>>;

    std::shared_ptr<datacenter::IDataCenter> m_pDataCenter;
    Queue m_queue;
    // Posted by stop: the worker ends when it takes it.
    const std::shared_ptr<google::protobuf::Message> m_pStopMark;
    mutable std::mutex m_workerMutex;  // guards m_pWorker
    std::unique_ptr<std::thread> m_pWorker;
    mutable std::mutex m_stateMutex;  // guards the two below
    std::shared_ptr<norva::trade_gateway::TradeMsgCarrier> m_pCurrent;
    std::vector<int> m_processed;
    zhongtai::CDataGeneratorTester m_generator;
};

}  // namespace norva::pylon::ui
