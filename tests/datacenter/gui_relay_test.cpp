#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <thread>

#include "client_msg_def.pb.h"
#include "datacenter/data_sub.h"
#include "datacenter/gui_relay.h"
#include "quote_msg_def.pb.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

class GuiRelayTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "norva_datacenter_test";
            static char* argv[] = {name, nullptr};
            s_pApp = new QCoreApplication(argc, argv);
        }
    }

    // Runs an event loop on the GUI thread until `done` holds or the limit passes (a running loop
    // also carries out deferred deletions).
    template <class Done>
    static bool processUntil(Done done, int limitMs = 10000)
    {
        QEventLoop loop;
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done() || elapsed.elapsed() >= limitMs) {
                loop.quit();
            }
        });
        poll.start(5);
        loop.exec();
        return done();
    }

    static inline QCoreApplication* s_pApp = nullptr;
};

TEST_F(GuiRelayTest, RecordPublishedOnAnotherThreadArrivesOnTheRelayThread)
{
    CDataSub store;
    auto relay = CGuiRecordRelay::create();
    std::thread::id slotThread;
    Record received;
    QObject::connect(relay.get(), &CGuiRecordRelay::sigRecord, relay.get(),
                     [&](std::shared_ptr<google::protobuf::Message> record) {
                         slotThread = std::this_thread::get_id();
                         received = record;
                     });
    auto handle = store.subscribe(recordTypeId<CMarket>(), "sub", CGuiRecordRelay::callbackFor(relay));
    auto record = std::make_shared<CMarket>();
    std::thread writer([&] { store.setData(recordTypeId<CMarket>(), "sub", record); });
    writer.join();
    ASSERT_TRUE(processUntil([&] { return received != nullptr; }));
    EXPECT_EQ(received, record);
    EXPECT_EQ(slotThread, std::this_thread::get_id());
}

TEST_F(GuiRelayTest, AfterTwoRacingWritersTheLatestRelayShowsTheStoredRecordLast)
{
    constexpr int kWrites = 1000;
    auto store = std::make_shared<CDataSub>();
    auto relay = CGuiRecordRelay::create();
    int emitted = 0;
    Record last;
    QObject::connect(relay.get(), &CGuiRecordRelay::sigRecord, relay.get(),
                     [&](std::shared_ptr<google::protobuf::Message> record) {
                         ++emitted;
                         last = record;
                     });
    auto handle = CGuiRecordRelay::subscribeLatest(relay, store, recordTypeId<CMarket>(), "acct");
    auto write = [&store](int base) {
        for (int i = 0; i < kWrites; ++i) {
            auto record = std::make_shared<CMarket>();
            record->set_port(base + i);
            store->setData(recordTypeId<CMarket>(), "acct", record);
        }
    };
    std::thread network([&] { write(0); });
    std::thread calculator([&] { write(100000); });
    network.join();
    calculator.join();
    ASSERT_TRUE(processUntil([&] { return emitted == 2 * kWrites; }));
    EXPECT_EQ(last, store->getData(recordTypeId<CMarket>(), "acct"));
    // Records that stand for no stored one (minute bars are published, never stored) are shown as
    // they come.
    auto minute = std::make_shared<norva::quote::KlineDataMin>();
    auto minuteHandle =
        CGuiRecordRelay::subscribeLatest(relay, store, recordTypeId<norva::quote::KlineDataMin>(), "HK_00700");
    std::thread bars([&] { store->setData(recordTypeId<norva::quote::KlineDataMin>(), "HK_00700", minute); });
    bars.join();
    ASSERT_TRUE(processUntil([&] { return emitted == 2 * kWrites + 1; }));
    EXPECT_EQ(last, minute);
}

TEST_F(GuiRelayTest, AGoneRelayMeansNothingHappens)
{
    CDataSub store;
    int calls = 0;
    auto relay = CGuiRecordRelay::create();
    QObject::connect(relay.get(), &CGuiRecordRelay::sigRecord, relay.get(),
                     [&](std::shared_ptr<google::protobuf::Message>) { ++calls; });
    auto handle = store.subscribe(recordTypeId<CMarket>(), "sub", CGuiRecordRelay::callbackFor(relay));
    std::thread writer([&] { store.setData(recordTypeId<CMarket>(), "sub", std::make_shared<CMarket>()); });
    writer.join();
    relay.reset();  // the page closes before the queued record is delivered
    std::thread late([&] { store.setData(recordTypeId<CMarket>(), "sub", std::make_shared<CMarket>()); });
    late.join();
    processUntil([] { return false; }, 200);
    EXPECT_EQ(calls, 0);
}

TEST_F(GuiRelayTest, RelayDroppedLastOnANetworkThreadIsDeletedOnItsOwnThread)
{
    auto relay = CGuiRecordRelay::create();
    bool destroyed = false;
    QObject::connect(relay.get(), &QObject::destroyed, [&] { destroyed = true; });
    RecordCallback callback = CGuiRecordRelay::callbackFor(relay);
    std::shared_ptr<CGuiRecordRelay> moved = std::move(relay);
    std::thread network([held = std::move(moved)]() mutable { held.reset(); });
    network.join();
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(processUntil([&] { return destroyed; }));
    callback(std::make_shared<CMarket>());  // nothing left to reach
}

}  // namespace
}  // namespace norva::pylon::datacenter
