/*
 * Checks that CGuiRecordRelay carries records published on other threads to slots on the thread
 * where the relay was made. Writers run on std::thread and are joined before the event loop
 * starts, so all they published is waiting when processUntil gives the relay its turn. Two ways in
 * are compared: callbackFor passes every record on, while subscribeLatest reduces the waiting
 * publications of a stored key to one. The last tests drop the relay at awkward moments: inside
 * its slot, with a record queued, and on a foreign thread.
 */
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
    // Queued delivery needs an application object, and Qt allows one per process, so an existing
    // one is kept. Qt holds on to argc and argv for the life of the application, which is why they
    // are static.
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
        // The condition is polled every 5 ms on this thread, so it can read what the slots write
        // without a lock. It is tested once more after the loop, so the result tells success from
        // a timeout. A condition that is always false turns the call into a plain wait that keeps
        // delivering events.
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
                         // Noted inside the slot, to be compared with the test's own thread below.
                         slotThread = std::this_thread::get_id();
                         received = record;
                     });
    auto handle = store.subscribe(recordTypeId<CMarket>(), "sub", CGuiRecordRelay::callbackFor(relay));
    auto record = std::make_shared<CMarket>();
    std::thread writer([&] { store.setData(recordTypeId<CMarket>(), "sub", record); });
    // The event loop has not run yet, so the record can only be waiting at this point.
    writer.join();
    ASSERT_TRUE(processUntil([&] { return received != nullptr; }));
    // Pointer equality: the relay hands over the published object itself, not a copy.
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
    // The two writers use separate port ranges, 0 to 999 and 100000 to 100999, and every write
    // stores a new object.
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
    // Read after both joins, so it is final. Which writer came last is left open; the relay must
    // show whatever the store holds.
    const Record stored = store->getData(recordTypeId<CMarket>(), "acct");
    ASSERT_TRUE(processUntil([&] { return last == stored; }));
    // Leaves 100 ms for surplus emissions to turn up; without it the count below could be checked
    // too early.
    processUntil([] { return false; }, 100);
    EXPECT_EQ(last, stored);
    // The writes waited for one turn: the stored record stood for them all.
    EXPECT_EQ(emitted, 1);
    // Records that stand for no stored one (minute bars are published, never stored) are shown as
    // they come.
    auto minute = std::make_shared<norva::quote::KlineDataMin>();
    auto minuteHandle =
        CGuiRecordRelay::subscribeLatest(relay, store, recordTypeId<norva::quote::KlineDataMin>(), "HK_00700");
    std::thread bars([&] { store->setData(recordTypeId<norva::quote::KlineDataMin>(), "HK_00700", minute); });
    bars.join();
    // One emission for the 2000 market writes plus one for the minute bar.
    ASSERT_TRUE(processUntil([&] { return emitted == 2; }));
    EXPECT_EQ(last, minute);
}

// What one turn delivers, by the publications that waited for it: a state key once, where it was
// first published, with the record stored when emitted; unstored records and counted ones each,
// in their order.
TEST_F(GuiRelayTest, OneTurnEmitsEachStateKeyOnceAndEveryUnstoredOrCountedRecordInOrder)
{
    const int market = recordTypeId<CMarket>();
    const int bar = recordTypeId<norva::quote::KlineDataMin>();
    auto store = std::make_shared<CDataSub>();
    auto relay = CGuiRecordRelay::create();
    std::vector<Record> shown;
    QObject::connect(relay.get(), &CGuiRecordRelay::sigRecord, relay.get(),
                     [&](std::shared_ptr<google::protobuf::Message> record) { shown.push_back(record); });
    auto stateA = CGuiRecordRelay::subscribeLatest(relay, store, market, "a");
    auto stateB = CGuiRecordRelay::subscribeLatest(relay, store, market, "b");
    // The same key "a" as the first subscription but another type, so merging on the key alone
    // would mix up bars and markets.
    auto bars = CGuiRecordRelay::subscribeLatest(relay, store, bar, "a");
    // Goes through callbackFor, so both "t" records are delivered although the store keeps only
    // the later one.
    auto ticks = store->subscribe(market, "t", CGuiRecordRelay::callbackFor(relay));
    const auto marketOf = [](int port) {
        auto record = std::make_shared<CMarket>();
        record->set_port(port);
        return record;
    };
    struct Step
    {
        int type;
        std::string key;
        Record record;
    };
    const Record a1 = marketOf(1), a2 = marketOf(2), a3 = marketOf(3), b1 = marketOf(10);
    const Record t1 = marketOf(100), t2 = marketOf(101);
    // The two bars have equal content, but the lists compare pointers, so a swapped or repeated
    // bar would still show.
    const Record m1 = std::make_shared<norva::quote::KlineDataMin>();
    const Record m2 = std::make_shared<norva::quote::KlineDataMin>();
    // Key "a" takes its place at the first step, and a2 and a3 add no further one. When the turn
    // comes the store holds a3, so a3 is emitted in that first place, followed by m1, t1, b1, m2
    // and t2.
    const std::vector<Step> steps = {{market, "a", a1}, {bar, "a", m1},     {market, "t", t1}, {market, "b", b1},
                                     {market, "a", a2}, {bar, "a", m2},     {market, "t", t2}, {market, "a", a3}};
    std::thread writer([&] {
        for (const Step& step : steps) {
            store->setData(step.type, step.key, step.record);
        }
    });
    writer.join();
    // The counted "t" records are stored too, and reach the latest subscriptions of no one.
    const std::vector<Record> expected = {a3, m1, t1, b1, m2, t2};
    ASSERT_TRUE(processUntil([&] { return shown.size() >= expected.size(); }));
    // Gives a seventh, unwanted emission time to appear before the lists are compared.
    processUntil([] { return false; }, 100);
    EXPECT_EQ(shown, expected);

    // A key published again after its turn waits for the next one.
    shown.clear();
    // Emitting a key has to clear its waiting mark; if the mark stayed set, this publication would
    // be taken as already covered and never shown.
    std::thread again([&] { store->setData(market, "a", a1); });
    again.join();
    ASSERT_TRUE(processUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<Record>{a1});
}

TEST_F(GuiRelayTest, ASlotThatDropsTheRelayEndsTheTurn)
{
    auto store = std::make_shared<CDataSub>();
    auto relay = CGuiRecordRelay::create();
    int calls = 0;
    QObject::connect(relay.get(), &CGuiRecordRelay::sigRecord, relay.get(), [&](std::shared_ptr<google::protobuf::Message>) {
        ++calls;
        relay.reset();  // the page closes from inside its slot
    });
    // The callback does not keep the relay alive, so the reset in the slot really lets go of the
    // last owner even though this subscription still stands.
    auto handle = store->subscribe(recordTypeId<CMarket>(), "t", CGuiRecordRelay::callbackFor(relay));
    std::thread writer([&] {
        for (int i = 0; i < 3; ++i) {
            store->setData(recordTypeId<CMarket>(), "t", std::make_shared<CMarket>());
        }
    });
    writer.join();
    // Three records wait in the same turn. The first call drops the relay, and the wait gives the
    // other two their chance to arrive wrongly.
    processUntil([] { return false; }, 200);
    EXPECT_EQ(calls, 1);
}

TEST_F(GuiRelayTest, AGoneRelayMeansNothingHappens)
{
    CDataSub store;
    int calls = 0;
    auto relay = CGuiRecordRelay::create();
    QObject::connect(relay.get(), &CGuiRecordRelay::sigRecord, relay.get(),
                     [&](std::shared_ptr<google::protobuf::Message>) { ++calls; });
    // The handle lives to the end of the test, so the second write still runs the callback, which
    // then has to find the relay gone. The first write covers the other case, a record already
    // queued when the relay goes.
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
    // Connected without a context object, so the lambda runs directly on whichever thread destroys
    // the relay.
    QObject::connect(relay.get(), &QObject::destroyed, [&] { destroyed = true; });
    RecordCallback callback = CGuiRecordRelay::callbackFor(relay);
    std::shared_ptr<CGuiRecordRelay> moved = std::move(relay);
    // The thread's lambda takes over the only owning pointer, so its reset is the last release and
    // happens off the relay's thread. It is mutable because reset changes the captured pointer.
    std::thread network([held = std::move(moved)]() mutable { held.reset(); });
    network.join();
    // The last owner is gone, yet the object still exists: its deletion waits for the event loop
    // on this thread, which the next line runs.
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(processUntil([&] { return destroyed; }));
    callback(std::make_shared<CMarket>());  // nothing left to reach
}

}  // namespace
}  // namespace norva::pylon::datacenter
