#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "datacenter/data_center.h"
#include "quote_msg_def.pb.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

AccountPtr makeAccount(const std::string& type, const std::string& status = "OPEN", bool loggedIn = false)
{
    auto account = std::make_shared<CAccountData>(3000);
    account->updateAccountInfo([&](CAccountInfo& info) {
        info.set_type(type);
        info.set_status(status);
        info.set_is_login(loggedIn);
    });
    return account;
}

class DataCenterTest : public ::testing::Test
{
protected:
    CDataCenter m_center;
};

TEST_F(DataCenterTest, AddingTheSameAccountAgainDoesNotDetachIt)
{
    auto account = makeAccount("FUTURES");
    auto handle = account->subscribeTradeData(1, "k", nullptr);
    m_center.addAccount("F1", account);
    m_center.addAccount("F1", account);
    EXPECT_EQ(account->tradeSubscriptionCount(), 1u);
}

TEST_F(DataCenterTest, ReplacingAnAccountDetachesTheOldOneAndMovesTheCurrentAccountsToTheNewOne)
{
    auto old = makeAccount("FUTURES");
    auto handle = old->subscribeTradeData(1, "k", nullptr);
    m_center.addAccount("F1", old);
    m_center.setCurrentAccount(std::string("F1"));
    ASSERT_EQ(m_center.getCurrentFutureAccount(), old);
    auto fresh = makeAccount("FUTURES");
    m_center.addAccount("F1", fresh);
    EXPECT_EQ(old->tradeSubscriptionCount(), 0u);
    EXPECT_EQ(m_center.getAccount("F1"), fresh);
    EXPECT_EQ(m_center.getCurrentAccount(), fresh);
    EXPECT_EQ(m_center.getCurrentFutureAccount(), fresh);
}

TEST_F(DataCenterTest, MarketListsPutOpenAccountsFirstAndAppend)
{
    auto closed = makeAccount("FUTURES", "CLOSE");
    auto open = makeAccount("FUTURES", "OPEN");
    auto stock = makeAccount("STOCK");
    auto fx = makeAccount("FOREX");
    m_center.addAccount("c", closed);
    m_center.addAccount("o", open);
    m_center.addAccount("s", stock);
    m_center.addAccount("x", fx);
    m_center.addAccount("bare", std::make_shared<CAccountData>(3000));
    std::vector<AccountPtr> futures;
    m_center.getAccountsByMarket("FUTURES", futures);
    EXPECT_EQ(futures, (std::vector<AccountPtr>{open, closed}));

    auto earlier = makeAccount("STOCK");
    std::vector<AccountPtr> all{earlier};
    m_center.getTradeAccounts(all);
    EXPECT_EQ(all, (std::vector<AccountPtr>{earlier, stock, open, closed, fx}));

    std::vector<AccountPtr> byType;
    m_center.getAccountsByType("STOCK", byType);
    EXPECT_EQ(byType, (std::vector<AccountPtr>{stock}));
    EXPECT_EQ(m_center.getAccountMap().size(), 5u);
    EXPECT_FALSE(m_center.isAccountOpen(std::string("bare")));
    EXPECT_FALSE(m_center.isAccountOpen(std::string("c")));
    EXPECT_TRUE(m_center.isAccountOpen(std::string("o")));
    EXPECT_TRUE(m_center.hasFxAccount());
    EXPECT_TRUE(m_center.hasForexAccount());
}

TEST_F(DataCenterTest, ForexAccountGivenAsAccountLeavesTheCurrentAccountButByKeyBecomesIt)
{
    auto stock = makeAccount("STOCK");
    auto fx = makeAccount("FOREX");
    m_center.addAccount("s", stock);
    m_center.addAccount("x", fx);
    m_center.setCurrentAccount(stock);
    m_center.setCurrentAccount(fx);
    EXPECT_EQ(m_center.getCurrentAccount(), stock);
    EXPECT_EQ(m_center.getCurrentFxAccount(), fx);
    EXPECT_EQ(m_center.getCurrentStockAccount(), stock);
    m_center.setCurrentAccount(std::string("x"));
    EXPECT_EQ(m_center.getCurrentAccount(), fx);
    EXPECT_TRUE(m_center.isCurrentAccountFx());
    EXPECT_EQ(m_center.getCurrentStockAccount(), stock);
}

TEST_F(DataCenterTest, EmptyOrUnknownCurrentAccountKeepsTheMarketAccounts)
{
    auto stock = makeAccount("STOCK");
    auto futures = makeAccount("FUTURES");
    m_center.addAccount("s", stock);
    m_center.addAccount("f", futures);
    m_center.setCurrentAccount(stock);
    m_center.setCurrentAccount(futures);
    m_center.setCurrentAccount(AccountPtr());
    EXPECT_EQ(m_center.getCurrentAccount(), nullptr);
    EXPECT_EQ(m_center.getCurrentStockAccount(), stock);
    EXPECT_EQ(m_center.getCurrentFutureAccount(), futures);
    m_center.setCurrentAccount(futures);
    m_center.setCurrentAccount(std::string("unknown"));
    EXPECT_EQ(m_center.getCurrentAccount(), nullptr);
    EXPECT_EQ(m_center.getCurrentFutureAccount(), futures);
}

TEST_F(DataCenterTest, MarketSetterIgnoresAnAccountOfAnotherMarket)
{
    auto futures = makeAccount("FUTURES");
    m_center.addAccount("f", futures);
    m_center.setCurrentStockAccount(futures);
    m_center.setCurrentStockAccount(std::string("f"));
    EXPECT_EQ(m_center.getCurrentStockAccount(), nullptr);
    m_center.setCurrentFutureAccount(std::string("f"));
    EXPECT_EQ(m_center.getCurrentFutureAccount(), futures);
}

TEST_F(DataCenterTest, RemovedCurrentAccountStaysCurrentAndClearEmptiesEverything)
{
    auto futures = makeAccount("FUTURES", "OPEN", true);
    m_center.addAccount("f", futures);
    m_center.setCurrentAccount(std::string("f"));
    m_center.removeAccount("f");
    EXPECT_EQ(m_center.getCurrentAccount(), futures);
    EXPECT_TRUE(m_center.isCurrentFutureAccountLoggedIn());
    EXPECT_TRUE(m_center.isCurrentAccountFuture());
    m_center.addAccount("f", futures);
    EXPECT_EQ(m_center.getLoggedInFutureAccount(), futures);
    EXPECT_TRUE(m_center.hasLoggedInFutureAccount());
    EXPECT_FALSE(m_center.hasLoggedInStockAccount());
    m_center.clearAccounts();
    EXPECT_EQ(m_center.getCurrentAccount(), nullptr);
    EXPECT_EQ(m_center.getLoggedInFutureAccount(), nullptr);
    EXPECT_FALSE(m_center.isCurrentFutureAccountLoggedIn());
    EXPECT_FALSE(m_center.isCurrentAccountFuture());
    EXPECT_FALSE(m_center.hasFxAccount());
    EXPECT_FALSE(m_center.hasForexAccount());
}

TEST_F(DataCenterTest, UserStoresByNameAndTheCurrentUser)
{
    EXPECT_EQ(m_center.getUserData(""), nullptr);
    auto first = std::make_shared<CUserData>(3000);
    auto second = std::make_shared<CUserData>(3000);
    m_center.setUserData("alice", first);
    m_center.setUserData("bob", second);
    EXPECT_EQ(m_center.getUserData(""), second);
    EXPECT_EQ(m_center.getUserData("alice"), first);
    auto third = std::make_shared<CUserData>(3000);
    m_center.setUserData("alice", third);
    EXPECT_EQ(m_center.getUserData("alice"), third);
    EXPECT_EQ(m_center.getUserData(""), third);
    m_center.removeUserData("alice");
    EXPECT_EQ(m_center.getUserData("alice"), nullptr);
    EXPECT_EQ(m_center.getUserData(""), third);
    EXPECT_NE(m_center.createUserData("carol"), nullptr);
    EXPECT_EQ(m_center.getUserData("carol"), nullptr);
}

TEST_F(DataCenterTest, GlobalDataIsOneStoreForTheWholeLife)
{
    auto global = m_center.getGlobalData();
    m_center.setUserData("alice", std::make_shared<CUserData>(3000));
    EXPECT_EQ(m_center.getGlobalData(), global);
    int calls = 0;
    auto handle =
        global->subscribe(recordTypeId<norva::quote::KlineData>(), "", [&](const Record&) { ++calls; });
    global->setData(recordTypeId<norva::quote::KlineData>(), "k",
                    std::make_shared<norva::quote::KlineData>());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(global->getData(recordTypeId<norva::quote::KlineData>(), "k"), nullptr);
}

TEST_F(DataCenterTest, NamedListsAppendTakeAndClear)
{
    auto a = std::make_shared<CMarket>();
    auto b = std::make_shared<CMarket>();
    m_center.appendDataList("l", {a});
    m_center.appendDataList("l", {b});
    EXPECT_EQ(m_center.takeDataList("l"), (std::vector<Record>{a, b}));
    EXPECT_TRUE(m_center.takeDataList("l").empty());
    m_center.appendDataList("l", {a});
    m_center.appendDataList("m", {b});
    m_center.clearDataList("");
    EXPECT_TRUE(m_center.takeDataList("l").empty());
    EXPECT_TRUE(m_center.takeDataList("m").empty());
}

TEST_F(DataCenterTest, PublishRecordStoresUnderTheEmptyKeyOfItsType)
{
    auto record = std::make_shared<CMarket>();
    int calls = 0;
    auto handle =
        m_center.subscribe(recordTypeId<CMarket>(), "", [&](const Record& r) { calls += r ? 1 : 0; });
    m_center.publishRecord(nullptr);
    m_center.publishRecord(record);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_center.getData(recordTypeId<CMarket>(), ""), record);
}

TEST_F(DataCenterTest, AccountSubscriptionNeedsAKnownAccount)
{
    EXPECT_EQ(m_center.subscribeAccountData("none", 1, "", nullptr), nullptr);
    auto account = makeAccount("STOCK");
    m_center.addAccount("s", account);
    auto handle = m_center.subscribeAccountData("s", 1, "", nullptr);
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(account->tradeSubscriptionCount(), 1u);
    EXPECT_EQ(m_center.lookupSubscription("a", 1, "b"), nullptr);
}

TEST_F(DataCenterTest, ContractDataIsMadeOnceEvenWhenFirstAskedFromSeveralThreads)
{
    std::vector<std::shared_ptr<CContractData>> seen(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] { seen[i] = m_center.getContractData(); });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (const auto& contract : seen) {
        EXPECT_EQ(contract, seen.front());
    }
    EXPECT_EQ(m_center.getContractData(), seen.front());
}

}  // namespace
}  // namespace norva::pylon::datacenter

namespace norva::pylon::datacenter {
namespace {

TEST(AccountLogTextTest, SessionIdIsMaskedAndTheRestShown)
{
    CAccountInfo info;
    info.set_tradeaccountnumber("F123");
    info.set_session_id(987654321);
    const std::string text = accountInfoLogText(info);
    EXPECT_NE(text.find("F123"), std::string::npos);
    EXPECT_EQ(text.find("987654321"), std::string::npos);
    EXPECT_NE(text.find("session_id: ***"), std::string::npos);
    info.set_session_id(0);
    EXPECT_EQ(accountInfoLogText(info).find("session_id"), std::string::npos);
}

}  // namespace
}  // namespace norva::pylon::datacenter
