// Chart-style waits on the queue while the strategies add server tasks from publishers on other
// threads and the repair deletes from the same cache; run under ThreadSanitizer as well.

#include <QDir>

#include <atomic>
#include <fstream>
#include <thread>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/localData/cache_strategies.h"
#include "bussiness/localData/fix_kline_data_task.h"
#include "bussiness/localData/local_storage_center.h"
#include "bussiness/localData/req_db_task.h"
#include "bussiness/localData/req_srv_task.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/localData/task_queue_core.h"
#include "bussiness/services/logged_services.h"
#include "client_msg_def.pb.h"
#include "common/net/log_capture.h"
#include "datacenter/contract_data.h"
#include "peers/peer_process.h"
#include "tests/bussiness/localData/cache_fakes.h"
#include "tests/bussiness/localData/cache_test_support.h"

namespace {

using namespace cache_test;

// Answers every K-line query at once, from a thread of its own, with one bar before the start.
class CAnsweringServices : public CFakeCacheServices
{
public:
    // The reply goes out on a new thread, so it can arrive before this call has returned. The
    // counter gives the bar its key: requests 1 to 50 get 20240612000000 to 20240612000049, and
    // request 51 uses the first key again, so the same bars come round more than once.
    std::int64_t emitQuoteRequest(const std::string&, std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                  local::QuoteReply reply) override
    {
        norva::quote::QueryKLineMsgReq request;
        request.ParseFromString(carrier->data());
        auto answer = std::make_shared<norva::quote::QuoteMsgCarrier>();
        answer->set_type(norva::quote::QUERY_KLINE_RSP);
        norva::quote::QueryKLineMsgRsp klines;
        klines.set_exchange(request.exchange());
        klines.set_code(request.code());
        klines.set_peroid_type(request.peroid_type());
        *klines.add_kdata() = barAt(20240612000000 + (m_nSent++ % 50), 1);
        answer->set_data(klines.SerializeAsString());
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        m_threads.emplace_back([reply, answer] { reply(answer, nullptr); });
        return 1;
    }
    // Call it once no more requests can come: the lock is held during the joins, so a reply that
    // sent another request would wait for it forever.
    void joinReplies()
    {
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        for (auto& thread : m_threads) {
            thread.join();
        }
        m_threads.clear();
    }
    std::atomic<int> m_nSent{0};
    std::mutex m_threadsMutex;
    std::vector<std::thread> m_threads;
};

class CListMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    // Puts the list into the user's store before returning, so the caller finds it there without
    // waiting for a network answer.
    int QueryFixKlineFileList() override
    {
        m_user->setData(datacenter::recordTypeId<datacenter::FixKlineInfo>(), "", m_list);
        return 0;
    }
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<datacenter::FixKlineInfo> m_list = std::make_shared<datacenter::FixKlineInfo>();
};

TEST(CacheConcurrencyTest, ChartWaitsBesideStrategyTasksAndTheRepair)
{
    QDir(QString::fromStdString(cacheFolder())).removeRecursively();
    auto services = std::make_shared<CAnsweringServices>();
    auto cache = std::make_shared<db::CSqliteCli>();
    services->m_sqlite = cache;
    auto middleOffice = std::make_shared<CListMiddleOffice>();
    middleOffice->m_user = services->m_user;
    services->m_middleOffice = middleOffice;
    local::setCacheServices(services);
    const auto stock = instrumentOf(norva::common::SEHK, "00700", norva::common::STOCKS);
    services->m_dataCenter->getContractData()->Initialize({stock}, false);

    norva::test::CScratchDir files;
    {
        std::ofstream fix(files.file("fix.csv"));
        // The lines carry the exchange number and code of the stock the chart reads, so the repair
        // and the chart meet on the same instrument.
        for (int i = 0; i < 200; ++i) {
            fix << "d,15,00700,18\n";
        }
    }
    norva::test::CPeerProcess peer("range_peer.js", {"--folder", files.folder()});
    ASSERT_GT(peer.port(), 0);
    for (int i = 0; i < 3; ++i) {
        // The same file is listed three times, and the wait further down expects one line from the
        // peer for each entry.
        middleOffice->m_list->add_strfilename("http://127.0.0.1:" + std::to_string(peer.port()) + "/files/fix.csv");
    }

    auto capture = CLogCapture::attach();
    {
        local::CLocalStorageCenter center;
        center.setRepairPauseMs(0);
        center.InitTaskQueue();
        const auto queue = center.getTaskQueue();
        std::atomic<int> delivered{0};
        // Set before the test starts its own threads. The counter is atomic because bars may be
        // delivered on a thread other than the one that reads it.
        queue->m_dbCallback = [&](const local::KlineList& bars) { delivered += static_cast<int>(bars.size()); };
        center.InitStrategies();

        std::atomic<bool> stop{false};
        // A hundred instrument switches, each one task: the queue starts one task per pass.
        std::thread publisher([&] {
            const int type = datacenter::recordTypeId<norva::common::InstrumentInfo>();
            for (int i = 0; i < 100 && !stop; ++i) {
                services->m_user->setData(type, "", stock);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        // The chart datafeed: a read, then a fetch, each waited for.
        const auto waitFor = [&](std::shared_ptr<local::CTaskBase> task, int dbFlag) {
            task->m_instrument = stock;
            task->m_period = norva::quote::DAY;
            task->m_startTime = 20240613093000;
            task->m_count = 300;
            queue->AddTask(task, dbFlag);
            // Blocks the calling thread until the task is done, so the chart needs a thread of its
            // own while the main thread runs Qt events.
            task->waitFinished();
        };
        std::thread chart([&] {
            for (int i = 0; i < 20; ++i) {
                waitFor(std::make_shared<local::CReqDbTask>(), 1);
                waitFor(std::make_shared<local::CReqSrvTask>(), 0);
                // Touches the user data from this thread while the publisher writes to the same
                // object.
                services->m_user->getKlineFinishStart("00700", norva::quote::DAY, 20240613093000);
            }
        });
        // Strategy tasks reach the queue through the GUI thread's events.
        int pieces = 0;
        // Each check takes at most one line from the peer and counts it. The 120 requests are the
        // publisher's 100 switches plus the chart's 20 fetches.
        EXPECT_TRUE(waitQt([&] {
            if (!peer.readLine(std::chrono::milliseconds(10)).empty()) {
                ++pieces;
            }
            return services->m_nSent >= 120 && pieces == 3;
        }, std::chrono::seconds(60))) << services->m_nSent << " sent, " << pieces << " pieces";
        // Both threads use locals of this block, so they are joined before it ends; stop lets the
        // publisher leave early if the wait timed out.
        chart.join();
        stop = true;
        publisher.join();
        EXPECT_GT(delivered.load(), 0);
    }
    // Replies may still be running after the center is gone, and destroying a joinable std::thread
    // would end the process.
    services->joinReplies();
    // A failure inside a worker may show itself only in the log, so a line marked [ERR] fails the
    // test.
    for (const auto& line : capture->finish()) {
        if (line.find("[ERR]") != std::string::npos) {
            ADD_FAILURE() << line;
        }
    }
    local::setCacheServices(nullptr);
}

}  // namespace
