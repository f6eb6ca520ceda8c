// The cost of reading K-lines through the task queue: a database task of 300 bars added with
// AddTask and waited for with waitFinished, beside the bare ReqKline of the same window, the two
// alternating in one run over one file of 1,000,000 rows. Median and 99th percentile.
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bussiness/localData/cache_services.h"
#include "bussiness/localData/req_db_task.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/localData/task_queue_core.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center.h"
#include "quote_msg_def.pb.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace norva::pylon;

// The two counts multiply to the 1,000,000 rows. The bars per code also bound the start keys drawn
// in main, which must leave a full window of kReadBars.
constexpr int kCodes = 1000;
constexpr int kBarsPerCode = 1000;
constexpr int kReadBars = 300;
constexpr int kRounds = 401;
// Bar i has this value plus i, so a code's keys are 1,000 consecutive integers. They serve as
// ordered keys and are not valid clock times throughout.
constexpr std::uint64_t kFirstKey = 20200101000000ULL;

// What the queue and the read task take from the business center: the cache and a data center.
class CBenchServices : public local::ICacheServices
{
public:
    std::shared_ptr<db::ISqliteCli> sqliteCli() override { return m_cache; }
    std::shared_ptr<datacenter::IDataCenter> dataCenter() override { return m_center; }
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> middleOffice() override { return nullptr; }
    std::int64_t emitQuoteRequest(const std::string&, std::shared_ptr<norva::quote::QuoteMsgCarrier>,
                                  local::QuoteReply) override
    {
        // Drops the request and its reply handler. The reads therefore have to be met in full from
        // the cache file.
        return -1;
    }
    int chartKlinePeriod() override { return norva::quote::FIFTEEN_MIN; }
    QDateTime localNow() override { return QDateTime::currentDateTime(); }
    double tickMs() override { return 0; }

    // One client serves the queue, the filling and the bare reads, so the two timed routes differ
    // in the queue and not in the connection.
    std::shared_ptr<db::CSqliteCli> m_cache = std::make_shared<db::CSqliteCli>();
    std::shared_ptr<datacenter::CDataCenter> m_center = std::make_shared<datacenter::CDataCenter>();
};

// Five digits, "00000" to "00999"; the reads draw their codes from the same function.
std::string codeName(int i)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%05d", i);
    return text;
}

// Writes one response per code with all of its 1,000 bars, which makes 1,000 calls of PersistKline
// and not one per row.
void fill(db::CSqliteCli& cache)
{
    for (int code = 0; code < kCodes; ++code) {
        // A new response for each code, so no bars carry over from the previous one.
        auto bars = std::make_shared<norva::quote::QueryKLineMsgRsp>();
        bars->set_exchange(norva::common::SEHK);
        bars->set_code(codeName(code));
        bars->set_peroid_type(norva::quote::DAY);
        for (int i = 0; i < kBarsPerCode; ++i) {
            auto* bar = bars->add_kdata();
            bar->set_klinekey(kFirstKey + static_cast<std::uint64_t>(i));
            bar->set_close(1000 + i);
            bar->set_open(990 + i);
            bar->set_high(1010 + i);
            bar->set_low(980 + i);
            bar->set_vol(static_cast<std::uint64_t>(7 * i));
            bar->set_peroid_type(norva::quote::DAY);
        }
        cache.PersistKline(bars);
    }
}

// Takes the values by copy, so sorting leaves the caller's list alone and the same list can be
// asked twice. The index is rounded down: 401 samples give 200 for 0.5 and 396 for 0.99. The list
// must not be empty, as size() - 1 would wrap around.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Runs the work on the calling thread and returns once it is done, so work that waits for another
// thread has that wait included.
double milliseconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    // The process id in the name keeps two simultaneous runs in separate folders.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("norva_cache_read_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    // Set before the application and the queue exist, because Qt derives the data folder from this
    // variable. Later, the cache could open in the user's own data folder.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("NorvaBench");
    QCoreApplication::setApplicationName("CacheReadTask");
    utils::InitMessageTypeRegistry();

    auto services = std::make_shared<CBenchServices>();
    // Has to come before the queue is constructed, which already needs the services to open the
    // file.
    local::setCacheServices(services);
    int result = 0;
    {
        // The queue opens the cache file in the data folder with the services' client.
        local::CTaskQueueCore queue;
        std::printf("filling K_DAY_SEHK with %d rows (%d codes)...\n", kCodes * kBarsPerCode, kCodes);
        // Filled after the queue has opened the file and before sigStart, so the million rows are
        // in place before the first task.
        fill(*services->m_cache);
        size_t delivered = 0;
        // Writes into a local of this block by reference. The round reads it after waitFinished,
        // so the callback must have run by then.
        queue.m_dbCallback = [&delivered](const local::KlineList& bars) { delivered = bars.size(); };
        emit queue.sigStart();

        // The fixed seed gives the same sequence of codes and start keys in each run, which keeps
        // runs comparable.
        std::mt19937 random(7);
        std::vector<double> throughQueue;
        std::vector<double> bare;
        auto instrument = std::make_shared<norva::common::InstrumentInfo>();
        instrument->mutable_base()->set_exchange(norva::common::SEHK);
        for (int round = 0; round < kRounds && result == 0; ++round) {
            const std::string code = codeName(static_cast<int>(random() % kCodes));
            // The offset lies between 300 and 899. The window reaches backwards from the start,
            // and even offset 300 has the bars 0 to 300 at or before it, enough for 300.
            const std::uint64_t start = kFirstKey + 300 + random() % 600;
            instrument->mutable_base()->set_instr_code(code);
            const auto viaQueue = [&] {
                auto task = std::make_shared<local::CReqDbTask>();
                // The task gets its own copy, since the shared instrument is given another code in
                // the next round.
                task->m_instrument = std::make_shared<norva::common::InstrumentInfo>(*instrument);
                task->m_period = norva::quote::DAY;
                task->m_startTime = start;
                task->m_count = kReadBars;
                queue.AddTask(task, 1);
                // Blocks until the task is finished, so the time covers building it, its wait in
                // the queue and the read.
                task->waitFinished();
            };
            // Reset in each round, so an earlier count cannot stand in for this one.
            size_t direct = 0;
            const auto viaClient = [&] {
                auto request = std::make_shared<norva::quote::QueryKLineMsgReq>();
                request->set_exchange(norva::common::SEHK);
                request->set_code(code);
                request->set_peroid_type(norva::quote::DAY);
                request->set_type(norva::quote::BY_VOL);
                // Asks for the same code, period, start and count as the task, making the two
                // reads comparable.
                request->set_direct(norva::quote::WITH_FRONT);
                request->set_start(start);
                request->set_vol(kReadBars);
                direct = static_cast<size_t>(services->m_cache->ReqKline(request)->kdata_size());
            };
            // Alternate which runs first so neither always finds the caches warmer.
            if (round % 2 == 0) {
                throughQueue.push_back(milliseconds(viaQueue));
                bare.push_back(milliseconds(viaClient));
            } else {
                bare.push_back(milliseconds(viaClient));
                throughQueue.push_back(milliseconds(viaQueue));
            }
            // A short read would look fast, so the first one stops the loop and no times are
            // printed.
            if (delivered != kReadBars || direct != kReadBars) {
                std::fprintf(stderr, "short read: %zu / %zu\n", delivered, direct);
                result = 1;
            }
        }
        if (result == 0) {
            const double queueMedian = percentile(throughQueue, 0.5);
            const double bareMedian = percentile(bare, 0.5);
            std::printf("300-bar read through the queue  median %7.3f ms   p99 %7.3f ms\n", queueMedian,
                        percentile(throughQueue, 0.99));
            std::printf("bare ReqKline                   median %7.3f ms   p99 %7.3f ms\n", bareMedian,
                        percentile(bare, 0.99));
            // The queue may cost one poll interval plus 1 ms over the bare read. Missing that
            // changes the printed word but not the exit code.
            std::printf("median difference %.3f ms (target at most %.1f ms: %s)\n", queueMedian - bareMedian,
                        local::CTaskQueueCore::kPollMs + 1.0,
                        queueMedian - bareMedian <= local::CTaskQueueCore::kPollMs + 1.0 ? "met" : "missed");
        }
    }
    // The queue's block has closed by now, so it is destroyed before its services are withdrawn
    // and its folder is deleted.
    local::setCacheServices(nullptr);
    std::filesystem::remove_all(home);
    return result;
}
