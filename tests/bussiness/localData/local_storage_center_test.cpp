// The storage center: the queue before the login, the strategies and the one repair after it.

#include <atomic>
#include <thread>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/localData/cache_strategies.h"
#include "bussiness/localData/local_storage_center.h"
#include "bussiness/localData/req_srv_task.h"
#include "bussiness/localData/task_queue_core.h"
#include "bussiness/services/logged_services.h"
#include "client_msg_def.pb.h"
#include "datacenter/contract_data.h"
#include "peers/wait_until.h"
#include "tests/bussiness/localData/cache_fakes.h"

namespace {

using namespace cache_test;

// Counts the fix-file list requests and the thread they come on.
class CCountingMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    int QueryFixKlineFileList() override
    {
        m_thread = std::this_thread::get_id();
        ++m_nCalls;
        return 0;
    }
    std::atomic<int> m_nCalls{0};
    std::thread::id m_thread;
};

// Records the arguments of Init.
class CInitRecordingCli : public CThrowingSqliteCli
{
public:
    CInitRecordingCli() : CThrowingSqliteCli(true) {}
    void Init(const QString& folder, const QString& name, int version) override
    {
        m_text = (folder + "|" + name + "|" + QString::number(version)).toStdString();
    }
    std::string m_text;
};

class LocalStorageCenterTest : public CacheWorldTest
{
protected:
    void SetUp() override
    {
        CacheWorldTest::SetUp();
        m_middleOffice = std::make_shared<CCountingMiddleOffice>();
        m_services->m_middleOffice = m_middleOffice;
        m_cli = std::make_shared<CInitRecordingCli>();
        m_services->m_sqlite = m_cli;
    }
    std::shared_ptr<CCountingMiddleOffice> m_middleOffice;
    std::shared_ptr<CInitRecordingCli> m_cli;
};

TEST_F(LocalStorageCenterTest, ARefusedLoginLeavesTheQueueRunningWithoutStrategiesOrRepair)
{
    local::CLocalStorageCenter center;
    EXPECT_FALSE(center.getTaskQueue());
    center.InitTaskQueue();
    const auto queue = center.getTaskQueue();
    ASSERT_TRUE(queue);
    EXPECT_EQ(m_cli->m_text, cacheFolder() + "|KLineDb|1");
    // The loop runs: a task added now is started.
    auto task = std::make_shared<local::CReqSrvTask>();
    task->m_instrument = instrumentOf(norva::common::SEHK, "00700", norva::common::STOCKS);
    task->m_startTime = 20240613093000;
    queue->AddTask(task, 0);
    ASSERT_TRUE(norva::test::WaitUntil([&] { return m_services->sentCount() == 1; }));
    EXPECT_TRUE(center.strategies().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(m_middleOffice->m_nCalls.load(), 0);
}

TEST_F(LocalStorageCenterTest, AfterTheLoginTheRepairRunsAtOnceAndTheStrategiesFeedTheQueue)
{
    const auto stock = instrumentOf(norva::common::SEHK, "00700", norva::common::STOCKS);
    m_services->m_dataCenter->getContractData()->Initialize({stock}, false);
    auto code = std::make_shared<datacenter::CCustomCode>();
    code->set_exchange(norva::common::SEHK);
    code->set_instr_code("00700");
    m_services->m_user->setData(datacenter::recordTypeId<datacenter::CCustomCode>(), tradehelper::MakeCustomCodeKey(code),
                                code);
    std::weak_ptr<local::CTaskQueueCore> weakQueue;
    {
        local::CLocalStorageCenter center;
        center.setRepairPauseMs(100);
        center.InitTaskQueue();
        weakQueue = center.getTaskQueue();
        center.InitStrategies();
        // In the order watch-list, data change, K-line request.
        ASSERT_EQ(center.strategies().size(), 3u);
        EXPECT_TRUE(dynamic_cast<local::COptionalStrategy*>(center.strategies()[0]));
        EXPECT_TRUE(dynamic_cast<local::CDataChangedStrategy*>(center.strategies()[1]));
        EXPECT_TRUE(dynamic_cast<local::CKLineChangedStrategy*>(center.strategies()[2]));
        // The stored watch-list code became a server task during InitStrategies.
        ASSERT_TRUE(norva::test::WaitUntil([&] { return m_services->sentCount() == 1; }));
        EXPECT_EQ(m_services->sent(0).carrier->type(), norva::quote::QUERY_KLINE_REQ);
        // The repair ran on the center's worker, not after its pause.
        ASSERT_TRUE(norva::test::WaitUntil([&] { return m_middleOffice->m_nCalls == 1; },
                                           std::chrono::milliseconds(4000)));
        EXPECT_NE(m_middleOffice->m_thread, std::this_thread::get_id());
        // An instrument switch reaches the queue too.
        m_services->m_user->setData(datacenter::recordTypeId<norva::common::InstrumentInfo>(), "", stock);
        ASSERT_TRUE(norva::test::WaitUntil([&] { return m_services->sentCount() == 2; }));
    }
    // Gone with the center: strategies, queue and worker.
    EXPECT_TRUE(weakQueue.expired());
    EXPECT_EQ(m_middleOffice->m_nCalls.load(), 1);
}

}  // namespace
