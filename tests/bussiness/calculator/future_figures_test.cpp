// Futures and forex account figures: the zone list from the balance replies, the position profit
// of each zone and the MT5 balance, as case tables over the real data center.

#include <gtest/gtest.h>

#include <map>

#include "calc_fixture.h"

using namespace calc_test;

namespace {

// Amounts are integers scaled by 10^precision: available 900 at precision 2 is 9. The tables fill
// the fields by position, so their order must stay as it is.
struct Bal
{
    int currency;
    uint32_t precision = 2;
    int64_t available = 0;
    int64_t equity = 0;
    int64_t positionProfit = 0;
    int64_t balance = 0;
    int64_t authValue = 0;
    // Not zero by default, so the risk rate is an ordinary division unless a test sets it to 0.
    int64_t initialMargin = 100;
    // Scaled by the same precision, so the defaults give 100 / 10^2 = 1, a conversion that changes
    // nothing.
    int64_t exchangeRate = 100;
};

// The currency number later serves as the zone name. The tests use 3 for the Hong Kong dollar
// balance and 2 for the US dollar one.
esunny::FutureBalance balanceOf(const Bal& b)
{
    esunny::FutureBalance out;
    out.set_currency(static_cast<norva::trade::common::CurrencyType>(b.currency));
    out.set_precision(b.precision);
    out.set_available(b.available);
    out.set_equity(b.equity);
    out.set_position_profit(b.positionProfit);
    out.set_balance(b.balance);
    out.set_auth_value(b.authValue);
    out.set_initial_margin(b.initialMargin);
    out.set_exchange_rate(b.exchangeRate);
    return out;
}

// The sum fills zone "ALL", while the list fills the zones named by currency.
std::shared_ptr<esunny::QueryFutureBalanceRsp> reply(const Bal& sum, const std::vector<Bal>& balances)
{
    auto out = std::make_shared<esunny::QueryFutureBalanceRsp>();
    out->set_account("F100");
    *out->mutable_sum_balance() = balanceOf(sum);
    for (const auto& b : balances) {
        *out->add_balances() = balanceOf(b);
    }
    return out;
}

// Keeps the stored order, since the tests also check that new zones are appended at the end.
std::vector<std::string> zones(const dc::CAccountInfo& info)
{
    std::vector<std::string> out;
    for (const auto& entry : info.future().total_info()) {
        out.push_back(entry.zone());
    }
    return out;
}

const dc::CAccountFutureInfo& zone(const dc::CAccountInfo& info, const std::string& name)
{
    for (const auto& entry : info.future().total_info()) {
        if (entry.zone() == name) {
            return entry;
        }
    }
    // The function returns a reference, so the empty fallback has to outlive the call. ADD_FAILURE
    // marks the test as failed but lets it go on, and the caller then compares against zeros.
    static const dc::CAccountFutureInfo none;
    ADD_FAILURE() << "no zone " << name;
    return none;
}

}  // namespace

// The steps share one account, so each works on the zones left by the one before. A currency
// missing from a reply keeps its zone and figures: the third step sends only currency 1, and zones
// "3" and "2" stay at 10 and 20.
TEST(FutureFigures, BalanceRepliesBuildTheZonesOnceAndRefillOrAppendLater)
{
    CalcWorld world;
    auto account = world.addAccount("F100", "FUTURES");
    world.calc().Init();
    const int type = recordTypeId<esunny::QueryFutureBalanceRsp>();
    struct Step
    {
        std::vector<Bal> balances;
        std::vector<std::string> zones;
        // Expected max_available by zone after the step.
        std::map<std::string, double> available;
    } steps[] = {
        // Currency 0 matches "ALL" in the first reply.
        {{{3, 2, 100}, {2, 2, 200}, {0, 2, 300}}, {"ALL", "3", "2"}, {{"ALL", 123.45}, {"3", 1}, {"2", 2}}},
        {{{3, 2, 1000}, {2, 2, 2000}, {1, 2, 4000}}, {"ALL", "3", "2", "1"}, {{"3", 10}, {"2", 20}, {"1", 40}}},
        {{{1, 2, 5000}}, {"ALL", "3", "2", "1"}, {{"3", 10}, {"2", 20}, {"1", 50}}},
        // Later it gets a zone of its own.
        {{{0, 2, 600}}, {"ALL", "3", "2", "1", "0"}, {{"ALL", 123.45}, {"0", 6}}},
    };
    int row = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(row++);
        // The sum is the same in each step: 12345 at 2 decimals gives "ALL" its 123.45, and the
        // last listed value sets the initial margin to 0. In the first step the entry with
        // currency 0 neither makes a zone nor puts its own 3.00 into "ALL".
        account->setData(type, "F100", reply({0, 2, 12345, 0, 0, 0, 0, 0}, step.balances));
        const auto info = published(account, "F100");
        ASSERT_TRUE(info);
        EXPECT_EQ(zones(*info), step.zones);
        for (const auto& [name, value] : step.available) {
            EXPECT_DOUBLE_EQ(zone(*info, name).max_available(), value) << name;
        }
        // Zero initial margin: the largest finite double, no division.
        EXPECT_EQ(zone(*info, "ALL").risk_rate(), 1.7976931348623157e308);
    }
}

TEST(FutureFigures, EquityOfABalanceReplyFollowsTheLogin)
{
    struct Row
    {
        // Logged out, the reply's own equity and profit are used. Logged in, equity is built from
        // other fields and the profit comes from the positions, of which there are none here.
        bool login;
        double equity;
        double positionProfit;
        double riskRate;
    } rows[] = {
        {false, 50, 7, 50 / 2.0},        // from the balance
        {true, 30 + 1, 0, 31 / 2.0},     // (auth_value + balance) / p + the zone's own profit
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.login);
        // A new world for each row, so that zones of the previous row cannot influence the result.
        CalcWorld world;
        auto account = world.addAccount("F100", "FUTURES", "OPEN", row.login);
        world.calc().Init();
        // The amounts all differ, so a wrong field shows in the result. At 2 decimals, equity is
        // 5000 / 100 = 50 when logged out and (100 + 3000) / 100 = 31 when logged in; either is
        // divided by the margin of 200 / 100 = 2.
        Bal sum{0, 2};
        sum.equity = 5000;
        sum.positionProfit = 700;
        sum.balance = 3000;
        sum.authValue = 100;
        sum.initialMargin = 200;
        account->setData(recordTypeId<esunny::QueryFutureBalanceRsp>(), "F100", reply(sum, {}));
        const auto info = published(account, "F100");
        ASSERT_TRUE(info);
        const auto& all = zone(*info, "ALL");
        EXPECT_DOUBLE_EQ(all.equity(), row.equity);
        EXPECT_DOUBLE_EQ(all.position_profit(), row.positionProfit);
        EXPECT_DOUBLE_EQ(all.risk_rate(), row.riskRate);
    }
}

// Profit is the last price minus the average price, times lots, times the contract multiplier,
// with the sign turned for a sale. The currency zone gets it unconverted, and "ALL" gets it
// multiplied by the exchange rate of that currency's balance.
TEST(FutureFigures, PositionsAddTheirProfitToTheirCurrencyZoneAndConvertedToAll)
{
    struct Pos
    {
        std::string key;
        int exchange;  // futures gateway numbering (6 = HKFE)
        std::string code;
        int direct;
        int lots;
        int64_t average;
        uint32_t precision;
    };
    // The average is 100000 at 2 decimals, or 1000, and the quote stored below is 1010. With 2
    // lots and a multiplier of 50 this gives 10 * 2 * 50 = 1000.
    const Pos longHsi{"p1", 6, "HSI2601", esunny::BUY, 2, 100000, 2};
    struct Row
    {
        const char* name;
        std::vector<Pos> positions;
        Bal hkd;
        // Concerns the separate USD balance record. The reply lists currency 2 in each row, so
        // zone "2" exists either way; without the record, the ES2603 profit is not added.
        bool storeUsd;
        // Stores the "HKDSum" record, whose 7700 at 2 decimals replaces the available figure of
        // "ALL" with 77.
        bool storeTotal;
        std::map<std::string, double> profit;  // by zone
        // The reply's sum first puts 123.45 here. The expected 9 is the 900 at 2 decimals of the
        // HKD record.
        double allAvailable;
    } rows[] = {
        {"a long position", {longHsi}, {3, 2, 900}, true, false, {{"ALL", 1000}, {"3", 1000}, {"2", 0}}, 9},
        {"a short position", {{"p1", 6, "HSI2601", esunny::SELL, 2, 100000, 2}}, {3, 2, 900}, true, false,
         {{"ALL", -1000}, {"3", -1000}, {"2", 0}}, 9},
        {"two records of one instrument: the later counts",
         {{"p0", 6, "HSI2601", esunny::BUY, 5, 100000, 2}, {"p1", 6, "HSI2601", esunny::BUY, 2, 100000, 2}},
         {3, 2, 900}, true, false, {{"ALL", 1000}, {"3", 1000}}, 9},
        {"no price or no currency balance adds nothing",
         {longHsi, {"p2", 13, "ES2603", esunny::BUY, 1, 500000, 2}, {"p3", 6, "MHI2601", esunny::BUY, 1, 100000, 2}},
         {3, 2, 900}, false, false, {{"ALL", 1000}, {"3", 1000}, {"2", 0}}, 9},
        // The rate is scaled by the balance's own precision: 78000 at 4 decimals is 7.8, whatever
        // the position's precision.
        {"the total converts at the balance's rate, then takes the stored total",
         {longHsi}, {3, 4, 900, 0, 0, 0, 0, 100, 78000}, true, true, {{"ALL", 7800}, {"3", 1000}}, 77},
        // The fixture's HKD record: "100" at 2 decimals is one to one, not a hundredfold.
        {"a rate of 100 at 2 decimals is 1 for a position of whole points",
         {{"p1", 6, "HSI2601", esunny::BUY, 2, 1000, 0}}, {3, 2, 900, 0, 0, 0, 0, 100, 100}, true, false,
         {{"ALL", 1000}, {"3", 1000}}, 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CalcWorld world;
        auto account = world.addAccount("F100", "FUTURES");
        auto& calc = world.calc();
        calc.Init();
        // Single balance records are a type of their own, apart from the balance reply, and are
        // stored under the keys "HKD", "USD" and "HKDSum".
        const int balanceType = recordTypeId<esunny::FutureBalance>();
        account->setData(balanceType, "HKD", std::make_shared<esunny::FutureBalance>(balanceOf(row.hkd)));
        if (row.storeUsd) {
            account->setData(balanceType, "USD", std::make_shared<esunny::FutureBalance>(balanceOf({2, 2, 100})));
        }
        if (row.storeTotal) {
            account->setData(balanceType, "HKDSum", std::make_shared<esunny::FutureBalance>(balanceOf({3, 2, 7700})));
        }
        // Sent before the positions, because this reply creates the zones that their profit is
        // added to.
        account->setData(recordTypeId<esunny::QueryFutureBalanceRsp>(), "F100",
                         reply({0, 2, 12345}, {row.hkd, {2, 2, 100}}));
        // At 3 decimals this is 1010, and the next quote is 5100. MHI2601 gets no quote, so a
        // position in it has no price to work with.
        world.quote(snapshot(norva::common::HKFE, "HSI2601", 1010000));
        world.quote(snapshot(norva::common::CME, "ES2603", 5100000));
        // Stored one at a time in table order. In the row with two records of HSI2601 the 5 lots
        // come first and would give 2500, but the expected 1000 belongs to the 2 lots stored after
        // them.
        for (const auto& p : row.positions) {
            auto position = std::make_shared<esunny::PositionInfo>();
            position->set_account("F100");
            // The position uses the gateway's exchange numbers, whereas the quotes above use
            // norva::common; the calculator has to map one to the other to find price and
            // contract.
            position->set_exchange(static_cast<norva::trade::common::ExchangeType>(p.exchange));
            position->set_instr_code(p.code);
            position->set_direct(static_cast<esunny::BSDirectType>(p.direct));
            position->set_position(p.lots);
            position->set_average(p.average);
            position->set_precision(p.precision);
            account->setData(recordTypeId<esunny::PositionInfo>(), p.key, position);
        }
        processEvents();
        const auto info = published(account, "F100");
        ASSERT_TRUE(info);
        for (const auto& [name, value] : row.profit) {
            EXPECT_DOUBLE_EQ(zone(*info, name).position_profit(), value) << name;
        }
        // Without the stored total, "ALL" keeps the figures of the last balance applied to it.
        EXPECT_DOUBLE_EQ(zone(*info, "ALL").max_available(), row.allAvailable);
        const auto& hk = zone(*info, "3");
        // Equity follows the profit of the zone: it is that profit plus the balance scaled by the
        // balance's own precision, 4 in the conversion row and 2 in the others.
        EXPECT_DOUBLE_EQ(hk.equity(), hk.position_profit() + row.hkd.balance / std::pow(10.0, row.hkd.precision));
        // The held instruments are subscribed.
        EXPECT_TRUE(calc.hasSubscription(recordTypeId<norva::quote::QuoteSnapshot>(), "HKFE_HSI2601_0"));
    }
}

// The checks follow setData without an event loop pass, because records stored from the
// calculator's own thread are handled at once.
TEST(FutureFigures, APositionOfALoggedOutAccountEmitsNothingAndAClosedPositionIsUnsubscribed)
{
    CalcWorld world;
    auto account = world.addAccount("F100", "FUTURES");
    auto& calc = world.calc();
    calc.Init();
    account->setData(recordTypeId<esunny::FutureBalance>(), "HKD",
                     std::make_shared<esunny::FutureBalance>(balanceOf({3, 2, 900})));
    account->setData(recordTypeId<esunny::QueryFutureBalanceRsp>(), "F100", reply({0, 2, 1}, {{3, 2, 900}}));
    auto position = std::make_shared<esunny::PositionInfo>();
    position->set_account("F100");
    position->set_exchange(static_cast<norva::trade::common::ExchangeType>(6));
    position->set_instr_code("HSI2601");
    position->set_direct(esunny::BUY);
    position->set_position(1);
    const int positionType = recordTypeId<esunny::PositionInfo>();
    account->setData(positionType, "p1", position);
    const int snapshotType = recordTypeId<norva::quote::QuoteSnapshot>();
    EXPECT_TRUE(calc.hasSubscription(snapshotType, "HKFE_HSI2601_0"));
    // A changed copy stored under the same key replaces the open position. Zero lots mean closed,
    // so its quote subscription has to go.
    auto closed = std::make_shared<esunny::PositionInfo>(*position);
    closed->set_position(0);
    account->setData(positionType, "p1", closed);
    EXPECT_FALSE(calc.hasSubscription(snapshotType, "HKFE_HSI2601_0"));
    // Logged out: nothing is emitted, so nothing is subscribed.
    account->updateAccountInfo([](dc::CAccountInfo& info) { info.set_is_login(false); });
    // This is the same record that brought the subscription at the start, so only the login flag
    // can make the difference.
    account->setData(positionType, "p1", position);
    EXPECT_FALSE(calc.hasSubscription(snapshotType, "HKFE_HSI2601_0"));
}

TEST(ForexFigures, OneZoneFromTheMt5BalanceOfTheCurrentAccountOnly)
{
    CalcWorld world;
    auto account = world.addAccount("X100", "FOREX");
    world.calc().Init();
    // Both balances go into the store of X100; the first differs in its key and client code, and
    // must not publish anything.
    const int type = recordTypeId<norva::mt5::ClientBalanceRsp>();
    auto other = std::make_shared<norva::mt5::ClientBalanceRsp>();
    other->set_client_acc_code("X999");
    other->mutable_account_info()->set_balance(5);
    account->setData(type, "X999", other);
    EXPECT_FALSE(published(account, "X100"));

    struct Row
    {
        // When false, the reply has no account info. The zone is still published, and its figures
        // go back to 0 instead of keeping the 1000 of the row before.
        bool withInfo;
        double balance;
        double leverage;
    } rows[] = {{true, 1000, 250}, {false, 0, 0}};
    for (const auto& row : rows) {
        auto balance = std::make_shared<norva::mt5::ClientBalanceRsp>();
        balance->set_client_acc_code("X100");
        if (row.withInfo) {
            auto* rsp = balance->mutable_account_info();
            rsp->set_balance(1000);
            // The published leverage is taken from this margin level, hence the 250 expected in
            // the table.
            rsp->set_margin_level(250);
            rsp->set_equity(990);
            rsp->set_profit(-10);
        }
        account->setData(type, "X100", balance);
        const auto info = published(account, "X100");
        ASSERT_TRUE(info);
        // Also holds after the second reply: the single zone is refilled, not added again.
        ASSERT_EQ(info->fx().total_info_size(), 1);
        const auto& entry = info->fx().total_info(0);
        EXPECT_EQ(entry.client_acc_code(), "X100");
        EXPECT_EQ(entry.balance(), row.balance);
        EXPECT_EQ(entry.leverage(), row.leverage);
        EXPECT_EQ(entry.profit(), row.withInfo ? -10 : 0);
        // The replies never set a free margin, so it stays 0 in both rows.
        EXPECT_EQ(entry.margin_free(), 0);
    }
}
