// The store under the sizes and the thread counts of a live terminal: concurrent copy-on-write
// updates of one key, caller code that uses the store from other threads, long sorted lists
// beside writers, and a first use before the type registry exists.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_msg_def.pb.h"
#include "datacenter/data_sub.h"
#include "datacenter/left_right.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

int marketType()
{
    return recordTypeId<CMarket>();
}

int portOf(const Record& record)
{
    auto market = std::dynamic_pointer_cast<CMarket>(record);
    return market ? market->port() : -1;
}

// Deliveries of one key never overlap, so the subscriber needs no lock of its own; the counts
// are checked once the updaters have ended.
struct OrderWatch
{
    int m_nLast = 0;
    int m_nDeliveries = 0;
    int m_nOlderAfterNewer = 0;

    void see(const Record& record)
    {
        if (!record) {
            return;
        }
        const int port = portOf(record);
        m_nOlderAfterNewer += port <= m_nLast ? 1 : 0;
        m_nLast = port;
        ++m_nDeliveries;
    }
};

TEST(DataSubLoadTest, ConcurrentUpdatesOfOneKeyKeepEveryIncrementAndReachSubscribersInStoreOrder)
{
    constexpr int kThreads = 8;
    constexpr int kUpdates = 2000;
    test::runWithWatchdog([] {
        CDataSub store;
        OrderWatch byKey;
        OrderWatch everyKey;
        auto keyHandle = store.subscribe(marketType(), "acct", [&](const Record& r) { byKey.see(r); });
        auto allHandle = store.subscribe(marketType(), "", [&](const Record& r) { everyKey.see(r); });
        std::vector<std::thread> updaters;
        for (int t = 0; t < kThreads; ++t) {
            updaters.emplace_back([&store] {
                for (int i = 0; i < kUpdates; ++i) {
                    store.updateDataAs<CMarket>("acct", [](CMarket& m) { m.set_port(m.port() + 1); });
                }
            });
        }
        for (auto& t : updaters) {
            t.join();
        }
        EXPECT_EQ(portOf(store.getData(marketType(), "acct")), kThreads * kUpdates);
        for (const OrderWatch* watch : {&byKey, &everyKey}) {
            EXPECT_EQ(watch->m_nOlderAfterNewer, 0);
            EXPECT_EQ(watch->m_nLast, kThreads * kUpdates);
            EXPECT_GT(watch->m_nDeliveries, 0);
        }
    });
}

TEST(DataSubLoadTest, ChangeFunctionRunsWithNoLockSoItMayWaitForOtherThreadsUsingTheStore)
{
    test::runWithWatchdog([] {
        CDataSub store;
        store.setData(marketType(), "other", std::make_shared<CMarket>());
        int replays = 0;
        RecordHandle inner;
        auto updated = store.updateDataAs<CMarket>("acct", [&](CMarket& m) {
            // Another thread writes and reads the same store while this function runs.
            std::thread helper([&store] {
                store.setData(marketType(), "other", std::make_shared<CMarket>());
                EXPECT_NE(store.getData(marketType(), "other"), nullptr);
            });
            helper.join();
            inner = store.subscribe(marketType(), "other", [&](const Record& r) { replays += r ? 1 : 0; });
            m.set_port(7);
        });
        EXPECT_EQ(portOf(updated), 7);
        EXPECT_EQ(replays, 1);
    });
}

TEST(DataSubLoadTest, LongListsStaySortedAndWholeWhileWritersReplaceRecords)
{
    constexpr int kRecords = 10000;
    test::runWithWatchdog([] {
        CDataSub store;
        auto keyOf = [](int i) { return "HK_" + std::to_string(100000 + i); };
        auto make = [&](int i, int port) {
            auto m = std::make_shared<CMarket>();
            m->set_market(keyOf(i));
            m->set_port(port);
            return m;
        };
        for (int i = 0; i < kRecords; ++i) {
            store.setData(marketType(), keyOf(i), make(i, 0));
        }
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            for (int round = 1; !stop.load(); ++round) {
                for (int i = 0; i < kRecords && !stop.load(); i += 97) {
                    store.setData(marketType(), keyOf(i), make(i, round));
                }
            }
        });
        for (int pass = 0; pass < 5; ++pass) {
            const auto list = store.getDataListAs<CMarket>(marketType());
            ASSERT_EQ(list.size(), static_cast<size_t>(kRecords));
            for (int i = 0; i < kRecords; ++i) {
                ASSERT_NE(list[i], nullptr);
                ASSERT_EQ(list[i]->market(), keyOf(i)) << "position " << i;
            }
        }
        stop.store(true);
        writer.join();
    });
}

TEST(DataSubLoadTest, KeyedSubscribersAreToldTheStoreKeyInEveryKeyRounds)
{
    CDataSub store;
    std::vector<std::string> keys;
    auto handle = store.subscribeKeyed(marketType(), "", [&](const tradecommon::IDataKey& source, const Record&) {
        keys.push_back(source.m_strKey);
    });
    store.setData(marketType(), "a", std::make_shared<CMarket>());
    store.setData(marketType(), "b", std::make_shared<CMarket>());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST(LeftRightTest, ReadersSeeOnlyWholeWritesWithMoreThreadsThanSlots)
{
    constexpr int kReaders = static_cast<int>(CLeftRight::kSlots) + 6;
    constexpr int kWriters = 3;
    constexpr int kWrites = 300;
    test::runWithWatchdog([] {
        CLeftRight guard;
        // Plain fields, one pair per side: only the guard orders them.
        std::array<long, 2> first{};
        std::array<long, 2> second{};
        std::atomic<int> torn{0};
        std::atomic<long> lastSeen{0};
        std::vector<std::thread> threads;
        for (int r = 0; r < kReaders; ++r) {
            threads.emplace_back([&] {
                for (int i = 0; i < kWrites; ++i) {
                    guard.read([&](int side) {
                        torn.fetch_add(first[side] == second[side] ? 0 : 1);
                        // Nested reads are allowed.
                        guard.read([&](int inner) { lastSeen.store(first[inner]); });
                    });
                }
            });
        }
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back([&] {
                for (int i = 0; i < kWrites; ++i) {
                    guard.write([&](int side) {
                        ++first[side];
                        ++second[side];
                    });
                }
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        EXPECT_EQ(torn.load(), 0);
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(first[side], kWriters * kWrites);
            EXPECT_EQ(second[side], kWriters * kWrites);
        }
        EXPECT_FALSE(guard.writeIf([&](int side) { return first[side] < 0; }, [&](int side) { first[side] = -1; }));
        EXPECT_EQ(guard.read([&](int side) { return first[side]; }), kWriters * kWrites);
    });
}

TEST(EarlyUseTest, StoreUsedBeforeTheRegistryAndWithoutHelpersFollowsTheRealRules)
{
    std::FILE* pipe = ::popen(NORVA_DC_EARLY_USE_PROBE " 2>&1", "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAIL"), std::string::npos) << output;
    EXPECT_NE(output.find("three sets of one watch-list key give one entry"), std::string::npos) << output;
}

}  // namespace
}  // namespace norva::pylon::datacenter
