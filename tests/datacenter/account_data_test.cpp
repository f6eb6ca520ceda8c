/*
 * Runs CAccountData through its account record, the session-ended state that follows from it, its
 * record and trade subscriptions, and a type it does not keep. The record can be written two ways:
 * setAccountInfo() puts in the caller's own object, updateAccountInfo() puts in a changed copy,
 * and sessionEnded() has to follow both. Subscriptions are held through handles, and detach()
 * clears the trade table while such handles are still out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "datacenter/account_data.h"
#include "quote_msg_def.pb.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

TEST(AccountDataTest, AccountInfoIsEmptyUntilSetAndThenTheSameRecord)
{
    auto account = std::make_shared<CAccountData>(3000);
    EXPECT_EQ(account->getAccountInfo(), nullptr);
    auto info = std::make_shared<CAccountInfo>();
    account->setAccountInfo(info);
    EXPECT_EQ(account->getAccountInfo(), info);
}

TEST(AccountDataTest, UpdateAccountInfoChangesACopySoHeldRecordsStayAsTheyWere)
{
    auto account = std::make_shared<CAccountData>(3000);
    // No record has been set yet, so the update starts from an empty one and returns the record it
    // made.
    auto created = account->updateAccountInfo([](CAccountInfo& info) { info.set_session_id(7); });
    EXPECT_EQ(created->session_id(), 7u);
    auto held = account->getAccountInfo();
    account->updateAccountInfo([](CAccountInfo& info) { info.set_is_login(true); });
    // The second update worked on a copy: the record fetched before it still says logged out,
    // while the new one carries session id 7 over.
    EXPECT_FALSE(held->is_login());
    EXPECT_TRUE(account->getAccountInfo()->is_login());
    EXPECT_EQ(account->getAccountInfo()->session_id(), 7u);
}

// A session ends when an account seen logged in is not logged in any more, whichever road set
// the record; the next login starts another.
TEST(AccountDataTest, ASessionEndsOnceAnAccountSeenLoggedInIsNotLoggedIn)
{
    auto account = std::make_shared<CAccountData>(3000);
    EXPECT_FALSE(account->sessionEnded()) << "no record";
    const auto set = [&](bool on) {
        auto info = std::make_shared<CAccountInfo>();
        info->set_is_login(on);
        account->setAccountInfo(info);
    };
    const auto update = [&](bool on) {
        account->updateAccountInfo([on](CAccountInfo& info) { info.set_is_login(on); });
    };
    struct Step
    {
        std::function<void(bool)> write;
        bool loggedIn;
        bool ended;
    };
    // The first two steps write logged out with no login before them, so nothing ends. Step 3 logs
    // in and step 4 logs out, which ends the session; step 5 repeats the logout and it stays
    // ended. The last three log in, out and in again, mixing both writers.
    const Step steps[] = {{set, false, false},   {update, false, false}, {update, true, false}, {update, false, true},
                          {update, false, true}, {set, true, false},     {set, false, true},    {update, true, false}};
    int i = 0;
    for (const Step& step : steps) {
        step.write(step.loggedIn);
        EXPECT_EQ(account->sessionEnded(), step.ended) << "step " << i++;
    }
}

TEST(AccountDataTest, ConcurrentInfoUpdatesKeepEveryChangeAndMayReadTheAccountInside)
{
    constexpr int kThreads = 4;
    constexpr int kUpdates = 500;
    test::runWithWatchdog([] {
        auto account = std::make_shared<CAccountData>(3000);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&account] {
                for (int i = 0; i < kUpdates; ++i) {
                    // Each call adds 1 to the id it is handed, so two updates starting from the
                    // same record would lose one and leave the total below 4 * 500 = 2000.
                    account->updateAccountInfo([&account](CAccountInfo& info) {
                        // No lock is held here: reading the account again must not deadlock.
                        auto now = account->getAccountInfo();
                        info.set_session_id(info.session_id() + 1);
                        (void)now;
                    });
                }
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        EXPECT_EQ(account->getAccountInfo()->session_id(), static_cast<std::uint64_t>(kThreads * kUpdates));
    });
}

TEST(AccountDataTest, SetDataCallsRecordSubscribersNotTradeSubscribers)
{
    auto account = std::make_shared<CAccountData>(3000);
    int records = 0;
    int trades = 0;
    const int type = recordTypeId<CAccountInfo>();
    auto recordHandle = account->subscribe(type, "1", [&](const Record& r) { records += r ? 1 : 0; });
    auto tradeHandle =
        account->subscribeTradeData(type, "1", [&](const std::shared_ptr<tradecommon::IData>&) { ++trades; });
    // Both subscriptions use the same type and key, so only the table they sit in can decide which
    // one is called.
    account->setData(type, "1", std::make_shared<CAccountInfo>());
    EXPECT_EQ(records, 1);
    EXPECT_EQ(trades, 0);
}

TEST(AccountDataTest, DetachEmptiesTheTradeTableAndOldHandlesRemoveNothing)
{
    auto account = std::make_shared<CAccountData>(3000);
    auto first = account->subscribeTradeData(1, "a", nullptr);
    auto second = account->subscribeTradeData(1, "b", nullptr);
    EXPECT_EQ(account->tradeSubscriptionCount(), 2u);
    account->detach();
    EXPECT_EQ(account->tradeSubscriptionCount(), 0u);
    // The entry behind this handle went with detach(), so releasing it must not bring the count
    // below zero.
    first.reset();
    EXPECT_EQ(account->tradeSubscriptionCount(), 0u);
    auto third = account->subscribeTradeData(1, "a", nullptr);
    // This handle also dates from before detach(); releasing it must leave the new subscription in
    // place.
    second.reset();
    EXPECT_EQ(account->tradeSubscriptionCount(), 1u);
}

TEST(AccountDataTest, KlineDataIsNeitherStoredNorPublished)
{
    auto account = std::make_shared<CAccountData>(3000);
    int calls = 0;
    const int type = recordTypeId<norva::quote::KlineData>();
    auto handle = account->subscribe(type, "", [&](const Record&) { ++calls; });
    account->setData(type, "k", std::make_shared<norva::quote::KlineData>());
    EXPECT_EQ(calls, 0);
    // The record is dropped rather than stored silently, so a later read finds nothing either.
    EXPECT_TRUE(account->getDataList(type).empty());
}

}  // namespace
}  // namespace norva::pylon::datacenter
