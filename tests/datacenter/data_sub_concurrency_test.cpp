#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client_msg_def.pb.h"
#include "datacenter/data_center.h"
#include "quote_msg_def.pb.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

constexpr int kWriters = 4;
constexpr int kWritesPerWriter = 2000;

int marketType()
{
    return recordTypeId<CMarket>();
}

TEST(DataSubConcurrencyTest, WritersOnSeveralThreadsReachEveryKeySubscriberOncePerWrite)
{
    test::runWithWatchdog([] {
        CDataSub store;
        std::atomic<int> everyKey{0};
        std::atomic<int> byKey{0};
        auto all = store.subscribe(marketType(), "", [&](const Record& r) {
            if (r) {
                everyKey.fetch_add(1);
            }
        });
        auto one = store.subscribe(marketType(), "k0", [&](const Record& r) {
            if (r) {
                byKey.fetch_add(1);
            }
        });
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&store, w] {
                for (int i = 0; i < kWritesPerWriter; ++i) {
                    auto record = std::make_shared<CMarket>();
                    record->set_port(i);
                    store.setData(marketType(), "k" + std::to_string(w), record);
                }
            });
        }
        for (auto& t : writers) {
            t.join();
        }
        EXPECT_EQ(everyKey.load(), kWriters * kWritesPerWriter);
        EXPECT_EQ(byKey.load(), kWritesPerWriter);
        EXPECT_EQ(store.getDataList(marketType()).size(), static_cast<size_t>(kWriters));
    });
}

TEST(DataSubConcurrencyTest, SubscribingAndUnsubscribingWhileWritersPublish)
{
    test::runWithWatchdog([] {
        CDataSub store;
        std::atomic<bool> stop{false};
        std::atomic<int> replays{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&store] {
                for (int i = 0; i < kWritesPerWriter; ++i) {
                    store.setData(marketType(), "sub", std::make_shared<CMarket>());
                }
            });
        }
        std::thread subscriber([&] {
            while (!stop.load()) {
                auto handle = store.subscribe(marketType(), "sub", [&](const Record& r) {
                    if (r) {
                        replays.fetch_add(1);
                    }
                });
                auto all = store.subscribe(marketType(), "", [](const Record&) {});
            }
        });
        for (auto& t : writers) {
            t.join();
        }
        stop.store(true);
        subscriber.join();
        EXPECT_GT(replays.load(), 0);
    });
}

TEST(DataSubConcurrencyTest, CallbacksThatWriteAndSubscribeAgainOnSeveralThreads)
{
    test::runWithWatchdog([] {
        CDataSub store;
        std::mutex handlesMutex;
        std::vector<RecordHandle> handles;
        std::atomic<int> echoes{0};
        auto echo = store.subscribe(marketType(), "ping", [&](const Record& r) {
            if (!r) {
                return;
            }
            store.setData(marketType(), "pong", r);
            auto handle = store.subscribe(marketType(), "pong", [&](const Record& p) {
                if (p) {
                    echoes.fetch_add(1);
                }
            });
            std::lock_guard<std::mutex> lock(handlesMutex);
            if (handles.size() < 8) {
                handles.push_back(std::move(handle));
            }
        });
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&store] {
                for (int i = 0; i < 500; ++i) {
                    store.setData(marketType(), "ping", std::make_shared<CMarket>());
                }
            });
        }
        for (auto& t : writers) {
            t.join();
        }
        EXPECT_GE(echoes.load(), kWriters * 500);
        std::lock_guard<std::mutex> lock(handlesMutex);
        handles.clear();
    });
}

TEST(DataSubConcurrencyTest, HandlesDestroyedInsideTheirOwnCallbacksWhileOthersPublish)
{
    test::runWithWatchdog([] {
        CDataSub store;
        constexpr int kSubscriptions = 200;
        std::mutex mutex;
        std::vector<RecordHandle> handles(kSubscriptions);
        std::atomic<int> ended{0};
        for (int i = 0; i < kSubscriptions; ++i) {
            std::lock_guard<std::mutex> lock(mutex);
            handles[static_cast<size_t>(i)] = store.subscribe(marketType(), "sub", [&, i](const Record& r) {
                if (!r) {
                    return;
                }
                RecordHandle mine;
                {
                    std::lock_guard<std::mutex> inner(mutex);
                    mine.swap(handles[static_cast<size_t>(i)]);
                }
                if (mine) {
                    ended.fetch_add(1);
                }
                mine.reset();  // may be the last reference: the subscription ends inside its own call
            });
        }
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&store] {
                for (int i = 0; i < 200; ++i) {
                    store.setData(marketType(), "sub", std::make_shared<CMarket>());
                }
            });
        }
        for (auto& t : writers) {
            t.join();
        }
        EXPECT_EQ(ended.load(), kSubscriptions);
        int lateCalls = 0;
        auto probe = store.subscribe(marketType(), "sub", [&](const Record&) { ++lateCalls; });
        EXPECT_EQ(lateCalls, 1);  // only the new subscriber's replay: the ended ones stay silent
    });
}

TEST(DataSubConcurrencyTest, AccountsAndContractsFromSeveralThreads)
{
    test::runWithWatchdog([] {
        CDataCenter center;
        std::vector<std::thread> threads;
        std::vector<std::shared_ptr<CContractData>> seen(kWriters);
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back([&, w] {
                seen[static_cast<size_t>(w)] = center.getContractData();
                for (int i = 0; i < 300; ++i) {
                    auto account = std::make_shared<CAccountData>(3000);
                    account->updateAccountInfo([&](CAccountInfo& info) {
                        info.set_type(w % 2 ? "FUTURES" : "STOCK");
                        info.set_status("OPEN");
                        info.set_is_login(true);
                    });
                    center.addAccount("acc" + std::to_string(i % 10), account);
                    center.setCurrentAccount("acc" + std::to_string(i % 10));
                    std::vector<AccountPtr> out;
                    center.getTradeAccounts(out);
                    center.isCurrentFutureAccountLoggedIn();
                }
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        for (const auto& contract : seen) {
            EXPECT_EQ(contract, seen.front());
        }
        EXPECT_EQ(center.getAccountMap().size(), 10u);
    });
}

TEST(DataSubConcurrencyTest, ContractLoadsAndUpdatesWhileReadersLookUp)
{
    const auto instruments = test::loadInstrumentFixture();
    test::runWithWatchdog([&] {
        CContractData contracts;
        std::atomic<bool> stop{false};
        std::atomic<int> hits{0};
        auto handle = contracts.subscribe(recordTypeId<QuoterUpdate>(), "QUpdate", [&](const Record& r) {
            if (r && contracts.findInstrumentByKey("HKFE_HSImain")) {
                hits.fetch_add(1);
            }
        });
        std::thread loader([&] {
            for (int i = 0; i < 50; ++i) {
                contracts.Initialize(instruments, i % 2 == 1);
                contracts.updateInstruments({instruments.front()});
            }
            stop.store(true);
        });
        std::vector<std::thread> readers;
        for (int r = 0; r < 3; ++r) {
            readers.emplace_back([&] {
                while (!stop.load()) {
                    std::vector<InstrumentPtr> group;
                    contracts.getMainContractGroup("HKFE_HSImain", group, "", false);
                    contracts.findInstrumentByCounterKey("HKFE_HSIF7");
                }
            });
        }
        loader.join();
        for (auto& t : readers) {
            t.join();
        }
        EXPECT_EQ(hits.load(), 50);
    });
}

TEST(DataSubConcurrencyTest, UserCachesAndWatchListFromSeveralThreads)
{
    test::runWithWatchdog([] {
        CUserData user(3000);
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back([&user, w] {
                for (int i = 0; i < 300; ++i) {
                    auto bar = std::make_shared<norva::quote::KlineData>();
                    bar->set_klinekey(static_cast<std::uint64_t>(i));
                    user.setData(recordTypeId<norva::quote::KlineData>(), "k", bar);
                    user.updateKlineFinishTimePair("k", 1, {i * 10, i * 10 + 5 + w});
                    auto code = std::make_shared<CCustomCode>();
                    code->set_exchange(15);
                    code->set_instr_code(std::to_string(i % 20));
                    user.setData(recordTypeId<CCustomCode>(), "SEHK_" + code->instr_code(), code);
                    user.getDataList(recordTypeId<CCustomCode>());
                    user.getKlineFinishStart("k", 1, i * 10);
                }
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        std::vector<KlinePtr> bars;
        user.getKlineData(recordTypeId<norva::quote::KlineData>(), "k", 0, bars);
        EXPECT_EQ(bars.size(), 300u);
        EXPECT_EQ(user.getDataList(recordTypeId<CCustomCode>()).size(), 20u);
    });
}

}  // namespace
}  // namespace norva::pylon::datacenter
