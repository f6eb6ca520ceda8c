/*
 * Prepares the process-wide state the tests rely on and offers two shared tools, a fixture loader
 * and a deadlock guard. The environment is registered during static initialisation, and its SetUp
 * runs once before the first test.
 */
#include "test_support.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center_helpers.h"

namespace norva::pylon::datacenter::test {

std::atomic<bool> g_bShowMt5{true};

namespace {

// The registry and the helpers that the application registers at start-up, set up once for
// the whole run. The watch-list key and the HK-stock test are left to the stores' own rules.
class DataCenterEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        utils::InitMessageTypeRegistry();
        DataCenterHelpers helpers;
        helpers.m_fnToday = [] { return QDate(kTodayYear, kTodayMonth, kTodayDay); };
        // Reads the flag on each call, so a test can flip it without registering the helpers
        // again.
        helpers.m_fnIsShowMt5 = [] { return g_bShowMt5.load(); };
        setDataCenterHelpers(std::move(helpers));
    }
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new DataCenterEnvironment);

}  // namespace

std::vector<std::shared_ptr<norva::common::InstrumentInfo>> loadInstrumentFixture()
{
    std::ifstream file(NORVA_DC_INSTRUMENTS_BIN, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    norva::common::InstrumentInfos list;
    EXPECT_TRUE(list.ParseFromString(bytes)) << NORVA_DC_INSTRUMENTS_BIN;
    std::vector<std::shared_ptr<norva::common::InstrumentInfo>> out;
    for (const auto& info : list.infos()) {
        out.push_back(std::make_shared<norva::common::InstrumentInfo>(info));
    }
    // A file that cannot be opened yields no bytes, which can parse as an empty list; this check
    // catches that.
    EXPECT_FALSE(out.empty());
    return out;
}

void runWithWatchdog(const std::function<void()>& body, std::chrono::seconds limit)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers spurious wake-ups and a body that ends before the wait begins.
        if (!done.wait_for(lock, limit, [&] { return finished; })) {
            std::cerr << "watchdog: test did not finish within " << limit.count() << " s, aborting"
                      << std::endl;
            std::abort();
        }
    });
    body();
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
}

}  // namespace norva::pylon::datacenter::test
