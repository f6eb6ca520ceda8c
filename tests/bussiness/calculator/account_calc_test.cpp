// The calculator's frame: Init's trade-record subscriptions, the price table fed by quotes, the
// coalesced quote-driven recalculations, the US session switch and Init from another thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "calc_fixture.h"

using namespace calc_test;

namespace {

// Each product gets 100 units at rate 1, so the market value a test expects is the plain sum of
// 100 times each last price. An empty list still gives a reply for S100, only without products.
std::shared_ptr<ayers::PortfolioRsp> holding(const std::vector<std::pair<ayers::ExchangeCode, std::string>>& products)
{
    auto portfolio = std::make_shared<ayers::PortfolioRsp>();
    portfolio->set_client_acc_code("S100");
    for (const auto& [exchange, code] : products) {
        auto* product = portfolio->add_product();
        product->set_exchange_code(exchange);
        product->set_product_code(code);
        product->set_qty(100);
        product->set_rate(1);
        product->set_avg_cost(1);
    }
    return portfolio;
}

}  // namespace

// The CLOSED account and the one of type OTHER must not raise any count. addAccount makes the
// latest stock account current, so S200 is current here, and S100 is still the one expected to be
// subscribed.
TEST(AccountCalc, InitSubscribesEachOpenAccountOnceAndAsksForTheUsTradeStatus)
{
    CalcWorld world;
    world.addAccount("S100", "STOCK");
    world.addAccount("F100", "FUTURES");
    world.addAccount("X100", "FOREX");
    world.addAccount("S200", "STOCK", "CLOSED");
    world.addAccount("O100", "OTHER");
    auto& calc = world.calc();
    calc.Init();
    // The repeated call must leave the counts at one account per record type.
    calc.Init();
    const std::pair<int, std::vector<std::string>> want[] = {
        {recordTypeId<esunny::PositionInfo>(), {"F100"}},
        {recordTypeId<esunny::QueryFutureBalanceRsp>(), {"F100"}},
        {recordTypeId<ayers::PortfolioRsp>(), {"S100"}},
        {recordTypeId<ayers::ClientBalanceRsp>(), {"S100"}},
        {recordTypeId<norva::mt5::ClientBalanceRsp>(), {"X100"}},
    };
    for (const auto& [type, accounts] : want) {
        SCOPED_TRACE(type);
        EXPECT_EQ(calc.subscriptionCount(type), accounts.size());
        for (const auto& number : accounts) {
            EXPECT_TRUE(calc.hasSubscription(type, number));
        }
    }
    // One entry per Init call: the subscriptions are made once, but the status query goes out
    // again each time.
    const std::vector<std::pair<std::string, int>> queries{{"DIA", 35}, {"DIA", 35}};
    EXPECT_EQ(world.m_status->m_queries, queries);
}

// The portfolio is stored before the calculator exists, so only the look that Init takes at stored
// records can produce the 500.
TEST(AccountCalc, InitCalculatesTheRecordsAlreadyStoredAndQueuesItselfFromAnotherThread)
{
    CalcWorld world;
    auto account = world.addAccount("S100", "STOCK");
    auto portfolio = holding({});
    portfolio->set_avail_pp(500);
    account->setData(recordTypeId<ayers::PortfolioRsp>(), "S100", portfolio);
    auto& calc = world.calc();
    std::thread other([&calc] { calc.Init(); });
    other.join();
    // Init has returned on the other thread, yet nothing may be published: its work waits for the
    // event loop of the test's thread, which has not run since.
    EXPECT_FALSE(published(account, "S100"));
    processEvents();
    const auto info = published(account, "S100");
    ASSERT_TRUE(info);
    // Entry 0 is the HK zone, which the fixture adds first.
    EXPECT_EQ(info->stock().total_info(0).max_avail_buy(), 500);
}

TEST(AccountCalc, QuotesFeedThePriceTableAndABurstCostsOneRecalculation)
{
    CalcWorld world;
    auto account = world.addAccount("S100", "STOCK");
    auto& calc = world.calc();
    calc.Init();
    account->setData(recordTypeId<ayers::PortfolioRsp>(), "S100",
                     holding({{ayers::SEHK, "00700"}, {ayers::SEHK, "00005"}}));
    processEvents();
    // Read after the queue is drained, so recalculations caused by the portfolio itself stay out
    // of the differences below.
    const int before = calc.quoteRecalcCount();
    // A burst as one flush stores it: each quote queues, the recalculation follows all of them.
    for (int i = 1; i <= 20; ++i) {
        // Forty quotes are stored with no event loop pass between them. The last round leaves
        // 300020 and 60020 at 3 decimals, so the prices are 300.020 and 60.020 and the market
        // value is 30002 + 6002 = 36004.
        world.quote(snapshot(norva::common::SEHK, "00700", 300000 + i), false);
        world.quote(snapshot(norva::common::SEHK, "00005", 60000 + i), false);
    }
    processEvents();
    EXPECT_EQ(calc.quoteRecalcCount(), before + 1);
    EXPECT_DOUBLE_EQ(calc.lastPrice("SEHK00700"), 300.020);
    const auto info = published(account, "S100");
    EXPECT_DOUBLE_EQ(info->stock().total_info(0).total_market(), 100 * 300.020 + 100 * 60.020);

    // A snapshot of another quote type leaves the price but still recalculates.
    auto delayed = snapshot(norva::common::SEHK, "00700", 1000);
    // Had this price been taken, 1000 at 3 decimals would show as 1.0 in the check below.
    delayed->set_sub_quote_type(norva::quote::DELAY_QUOTE_MSG);
    world.quote(delayed);
    EXPECT_DOUBLE_EQ(calc.lastPrice("SEHK00700"), 300.020);
    EXPECT_EQ(calc.quoteRecalcCount(), before + 2);

    // Basic information seeds a missing price and never replaces a held one.
    const int basicType = recordTypeId<norva::quote::QuoteBasicInfo>();
    // Both codes already hold a quoted price, so the previous close of 1.0 (1000 at 3 decimals)
    // must appear for neither.
    for (const char* code : {"00700", "00005"}) {
        auto basic = std::make_shared<norva::quote::QuoteBasicInfo>();
        basic->mutable_common_info()->set_exchange(norva::common::SEHK);
        basic->mutable_common_info()->set_instr_code(code);
        basic->mutable_common_info()->set_precision(3);
        basic->set_pre_close(1000);
        world.m_user->setData(basicType, norva::pylon::tradehelper::GetBasicInfoKey(basic), basic);
    }
    processEvents();
    EXPECT_DOUBLE_EQ(calc.lastPrice("SEHK00700"), 300.020);
    EXPECT_DOUBLE_EQ(calc.lastPrice("SEHK00005"), 60.020);
}

TEST(AccountCalc, AnInvalidPriceIsNotKeptAndAProductLeavingIsUnsubscribed)
{
    CalcWorld world;
    auto account = world.addAccount("S100", "STOCK");
    auto& calc = world.calc();
    calc.Init();
    const int portfolioType = recordTypeId<ayers::PortfolioRsp>();
    account->setData(portfolioType, "S100", holding({{ayers::SEHK, "00700"}, {ayers::NASDAQ, "AAPL"}}));
    // A last price of 0 counts as invalid: it must not create an entry, not even one holding zero.
    world.quote(snapshot(norva::common::SEHK, "00700", 0));
    EXPECT_EQ(calc.priceCount(), 0u);
    const int snapshotType = recordTypeId<norva::quote::QuoteSnapshot>();
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "NASDAQ_AAPL_0"));
    // The new portfolio replaces the old one under the same key. The check that follows comes
    // without processEvents, so a record stored from the calculator's own thread has to be handled
    // before setData returns.
    account->setData(portfolioType, "S100", holding({{ayers::SEHK, "00700"}}));
    EXPECT_FALSE(calc.hasSubscription(snapshotType, "NASDAQ_AAPL_0"));
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "SEHK_00700_0"));
    // A quote-driven pass keeps the subscriptions and records the products.
    calc.slotCalcAccountDetailByAyersTradeData(holding({}), false);
    // The empty portfolio does not drop 00700, unlike the shorter one stored above, which dropped
    // AAPL; the false argument makes the difference.
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "SEHK_00700_0"));
    // The recorded products follow the argument, not the stored portfolio, which still holds
    // 00700.
    EXPECT_EQ(calc.lastPortfolioProducts().size(), 0);
}

// The session number ends the snapshot key of a US holding: NASDAQ_AAPL_0 at first, NASDAQ_AAPL_1
// once pre-market is reported. Post-market gives 2, and TRADE_NONE returns to 0.
TEST(AccountCalc, ASessionChangeResubscribesUsHoldingsUnderTheNewKeys)
{
    CalcWorld world;
    auto account = world.addAccount("S100", "STOCK");
    auto& calc = world.calc();
    calc.Init();
    const int snapshotType = recordTypeId<norva::quote::QuoteSnapshot>();
    // Without a stored portfolio only the session changes.
    calc.slotUpdateTradeStatus(norva::common::US_POST_MARKET);
    EXPECT_EQ(calc.usSessionType(), 2);
    calc.slotUpdateTradeStatus(norva::common::TRADE_NONE);
    EXPECT_EQ(calc.usSessionType(), 0);

    account->setData(recordTypeId<ayers::PortfolioRsp>(), "S100",
                     holding({{ayers::NASDAQ, "AAPL"}, {ayers::SEHK, "00700"}}));
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "NASDAQ_AAPL_0"));
    // Through the status client's signal, as the real one reports.
    emit world.m_status->sigUpdateTradeStatus(norva::common::US_PRE_MARKET);
    // No event loop pass is needed: the signal is emitted on the calculator's thread and reaches
    // its slot directly.
    EXPECT_EQ(calc.usSessionType(), 1);
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "NASDAQ_AAPL_1"));
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "NASDAQ_AAPL_0"));
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "SEHK_00700_0"));
    // AAPL under sessions 0 and 1 plus 00700 under 0. The old AAPL key is kept, and the Hong Kong
    // holding gets no second key.
    EXPECT_EQ(calc.subscriptionCount(snapshotType), 3u);
    // The same session again: nothing.
    calc.slotUpdateTradeStatus(norva::common::US_PRE_MARKET);
    EXPECT_EQ(calc.subscriptionCount(snapshotType), 3u);
}

TEST(AccountCalc, TradeRecordsFromAnotherThreadArriveQueued)
{
    CalcWorld world;
    auto account = world.addAccount("X100", "FOREX");
    world.calc().Init();
    std::thread writer([&account] {
        auto balance = std::make_shared<norva::mt5::ClientBalanceRsp>();
        balance->set_client_acc_code("X100");
        balance->mutable_account_info()->set_balance(12);
        account->setData(recordTypeId<norva::mt5::ClientBalanceRsp>(), "X100", balance);
    });
    writer.join();
    // After the join the record is certainly stored, so a missing result means that its delivery
    // still waits in the queue.
    EXPECT_FALSE(published(account, "X100"));
    processEvents();
    const auto info = published(account, "X100");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fx().total_info(0).balance(), 12);
}

namespace {

// Holds a trade client's thread inside the calculator's trade-record callback (where it asks for
// the current stock account) until the test has started destroying the calculator.
class CHoldingCenter : public dc::CDataCenter
{
public:
    // Calls from threads other than the held one go straight to the base class.
    dc::AccountPtr getCurrentStockAccount() override
    {
        if (std::this_thread::get_id() == m_heldThread) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_entered = true;
            m_changed.notify_all();
            // The predicate is checked under the lock, so a release that comes before the wait is
            // not lost and a spurious wake-up does not end it.
            m_changed.wait(lock, [this] { return m_released; });
            lock.unlock();
            // Time for a destructor that does not wait to finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return CDataCenter::getCurrentStockAccount();
    }
    // A default id equals no running thread, so nothing is held until the trade client's thread
    // enters its own id.
    std::thread::id m_heldThread;
    // Guards the flags below. m_changed serves both directions: entered is meant for the test,
    // released for the held thread.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

}  // namespace

// The order matters: the callback is entered, then released, and only then is the calculator
// destroyed. Destruction waits for the callback, so releasing it after the reset would leave both
// threads waiting for each other.
TEST(AccountCalc, DestroyedWhileAnotherThreadIsInsideItsCallback)
{
    // Needed for what its constructor sets up for the process. The calculator itself gets the
    // holding center, with no proxy provider and no status client.
    CalcWorld world;
    auto center = std::make_shared<CHoldingCenter>();
    auto account = std::make_shared<dc::CAccountData>(100);
    auto info = std::make_shared<dc::CAccountInfo>();
    info->set_status("OPEN");
    info->set_tradeaccountnumber("S100");
    info->set_type("STOCK");
    account->setAccountInfo(info);
    center->addAccount("S100", account);
    center->setCurrentStockAccount(account);
    auto calc = std::make_shared<norva::pylon::calc::CAccountBaseCalc>(center, nullptr, nullptr);
    calc->Init();
    std::thread tradeClient([&] {
        {
            std::lock_guard<std::mutex> lock(center->m_mutex);
            // Entered before setData, because the callback compares ids on this same thread.
            center->m_heldThread = std::this_thread::get_id();
        }
        account->setData(recordTypeId<ayers::PortfolioRsp>(), "S100", holding({{ayers::SEHK, "00700"}}));
    });
    {
        std::unique_lock<std::mutex> lock(center->m_mutex);
        ASSERT_TRUE(center->m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return center->m_entered; }));
        center->m_released = true;
        center->m_changed.notify_all();
    }
    // Waits for the callback to leave; the signal it queued goes with the calculator.
    calc.reset();
    tradeClient.join();
    // Runs the event loop once the receiver is gone, which is when a leftover delivery would do
    // harm.
    processEvents();
}

TEST(AccountCalc, DestroyedWhileAnotherThreadDeliversQuotesAndTradeRecords)
{
    CalcWorld world;
    auto account = world.addAccount("S100", "STOCK");
    const auto portfolio =
        holding({{ayers::SEHK, "00700"}, {ayers::SEHK, "00005"}, {ayers::NASDAQ, "AAPL"}});
    // Stored before the rounds, so that the Init of each new calculator finds three products and
    // subscribes their three snapshot keys.
    account->setData(recordTypeId<ayers::PortfolioRsp>(), "S100", portfolio);
    const std::vector<std::shared_ptr<norva::quote::QuoteSnapshot>> quotes{
        snapshot(norva::common::SEHK, "00700", 300000), snapshot(norva::common::SEHK, "00005", 60000),
        snapshot(norva::common::NASDAQ, "AAPL", 190000)};
    // Each round the calculator goes while a thread of its own (a quote flush, a trade client)
    // keeps delivering to it; whatever that thread queues must not reach it.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        auto calc = std::make_shared<norva::pylon::calc::CAccountBaseCalc>(world.m_center, nullptr, world.m_status);
        calc->Init();
        processEvents();
        ASSERT_EQ(calc->subscriptionCount(recordTypeId<norva::quote::QuoteSnapshot>()), 3u);
        std::atomic<bool> stop{false};
        std::atomic<int> delivered{0};
        std::thread deliverer([&] {
            for (int i = 0; !stop; ++i) {
                const auto& quote = quotes[static_cast<size_t>(i) % quotes.size()];
                world.m_user->setData(recordTypeId<norva::quote::QuoteSnapshot>(),
                                      norva::pylon::tradehelper::GetSnapshotKey(quote), quote);
                // One delivery in eight also stores the trade record, so both kinds of callback
                // take part.
                if (i % 8 == 0) {
                    account->setData(recordTypeId<ayers::PortfolioRsp>(), "S100", portfolio);
                }
                ++delivered;
            }
        });
        // At least 50 deliveries are made before the calculator goes, and one more each round,
        // which shifts the moment of destruction.
        while (delivered < 50 + round) {
            std::this_thread::yield();
        }
        // stop is set only after the reset, as the deliverer must still be running while the
        // destructor works.
        calc.reset();
        stop = true;
        deliverer.join();
        processEvents();
    }
}
