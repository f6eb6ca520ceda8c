// Securities account figures: one table for the portfolio and one for the cash balance, each row
// a fixture of gateway records and last prices with the expected zone entries.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "calc_fixture.h"

using namespace calc_test;

namespace {

// The HK zone's assets take amt times rate of the HKD and CNY entries, in the first row 100 × 1 +
// 50 × 1.1 = 155, while a USD entry goes to the US zone as it stands.
struct Cash
{
    ayers::CurrencyType ccy;
    double rate;
    double amt;
    // Only the hold of a row's first entry is compared, so a value to be tested belongs there.
    double ipoHold;
};
// A held position as the gateway reports it. Its exchange can differ from the quote's: the last
// row holds AAPL under NYSE and is priced by the NASDAQ quote.
struct Product
{
    ayers::ExchangeCode exchange;
    std::string code;
    int qty;
    // Turns the product's own currency into HKD: 10 shares at 150 with rate 7.8 make 11700.
    double rate;
    // In the product's own currency, like the price. The profit is qty × (last - avgCost) × rate,
    // for AAPL 10 × (150 - 100) × 7.8 = 3900 in HKD.
    double avgCost;
};
// Expected figures of one zone. The rows fill it by position, so the field order here must match
// them.
struct Figures
{
    double totalAssets;
    double totalMarket;
    double profit;
    double amt;
    double maxAvailBuy;
    double maxLoanLimit;
};
struct PortfolioRow
{
    const char* name;
    std::vector<Cash> cash;
    std::vector<Product> products;
    // Quotes stored before the portfolio: (exchange, code, last × 1000).
    std::vector<std::tuple<int, std::string, int64_t>> quotes;
    // Empty stores no rate record, whereas 0.0 stores a record holding zero; both leave the US
    // zone undivided.
    std::optional<double> usdRate;
    // Pairs and not a map, so that one code can occur twice: of LOAN 5 and LOAN 6 the later is
    // expected to stand.
    std::vector<std::pair<ayers::LimitCode, double>> limits;
    Figures hk;
    Figures us;
};

const double kPp = 7800;  // avail_pp of every row

// Builds the record from a row. The account code has to stay S100, the account the test registers,
// because a portfolio naming another account is ignored.
std::shared_ptr<ayers::PortfolioRsp> portfolioOf(const PortfolioRow& row)
{
    auto portfolio = std::make_shared<ayers::PortfolioRsp>();
    portfolio->set_client_acc_code("S100");
    portfolio->set_avail_pp(kPp);
    portfolio->set_total_margin_value(780);
    for (const auto& c : row.cash) {
        auto* item = portfolio->add_cash();
        item->set_ccy(c.ccy);
        item->set_rate(c.rate);
        item->set_amt(c.amt);
        item->set_ipo_hold(c.ipoHold);
    }
    for (const auto& p : row.products) {
        auto* item = portfolio->add_product();
        item->set_exchange_code(p.exchange);
        item->set_product_code(p.code);
        item->set_qty(p.qty);
        item->set_rate(p.rate);
        item->set_avg_cost(p.avgCost);
    }
    for (const auto& [code, value] : row.limits) {
        auto* limit = portfolio->add_limit();
        limit->set_limit_code(code);
        limit->set_limit_value(value);
    }
    return portfolio;
}

}  // namespace

TEST(StockFigures, PortfolioZonesFromCashProductsPricesAndTheUsdRate)
{
    // Row three in numbers: AAPL is worth 10 × 150 × 7.8 = 11700 in HKD, over the stored rate 7.8
    // that is 1500, and with 10 USD cash 1510; the buying power is 7800 / 7.8 = 1000. Row four has
    // the same holding with rate 0, so 11700 stays undivided and the 10 is added to it. In row
    // five AAPL gives 2 × 4 = 8 with a profit of 2 × (4 - 1) = 6.
    const PortfolioRow rows[] = {
        {"HK cash over its rates, no products",
         {{ayers::HKD, 1, 100, 7}, {ayers::CNY, 1.1, 50, 0}, {ayers::USD, 7.8, 10, 0}},
         {},
         {},
         {},
         {},
         {155, 0, 0, 100, kPp, 3},
         {10, 0, 0, 10, kPp, 3}},
        {"a held price of 10.005 adds 1000.5 and a rounded 200.5",
         {},
         {{ayers::SEHK, "00700", 100, 1, 8}},
         {{norva::common::SEHK, "00700", 10005}},
         {},
         {},
         {1000.5, 1000.5, 200.5, 0, kPp, 3},
         {0, 0, 0, 0, kPp, 3}},
        {"the US zone divides by the stored rate, its cash unconverted",
         {{ayers::USD, 7.8, 10, 0}},
         {{ayers::NASDAQ, "AAPL", 10, 7.8, 100}, {ayers::SEHK, "00005", 10, 1, 50}},
         {{norva::common::NASDAQ, "AAPL", 150000}, {norva::common::SEHK, "00005", 60000}},
         7.8,
         {},
         {600, 600, 100, 0, kPp, 3},
         {1500 + 10, 1500, 500, 10, 1000, 3}},
        {"a rate of zero counts as missing",
         {{ayers::USD, 7.8, 10, 0}},
         {{ayers::NASDAQ, "AAPL", 10, 7.8, 100}},
         {{norva::common::NASDAQ, "AAPL", 150000}},
         0.0,
         {},
         {0, 0, 0, 0, kPp, 3},
         {11700 + 10, 11700, 3900, 10, kPp, 3}},
        {"no valid price adds nothing; a US product is keyed by its instrument's own exchange",
         {},
         {{ayers::SEHK, "00700", 100, 1, 8}, {ayers::NYSE, "AAPL", 2, 1, 1}, {ayers::NYSE, "XYZ", 5, 1, 1}},
         {{norva::common::NASDAQ, "AAPL", 4000}},
         {},
         {{ayers::LOAN, 5}, {ayers::PP, 9}, {ayers::LOAN, 6}},
         {0, 0, 0, 0, kPp, 6},
         {8, 8, 6, 0, kPp, 6}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world per row keeps quotes, subscriptions and the seeded loan limit from reaching
        // the next row.
        CalcWorld world;
        auto account = world.addAccount("S100", "STOCK");
        // A loan limit of an earlier reply stays when a reply has none.
        account->updateAccountInfo([](dc::CAccountInfo& info) {
            for (auto& entry : *info.mutable_stock()->mutable_total_info()) {
                entry.set_max_loan_limit(3);
            }
        });
        if (row.usdRate) {
            auto rate = std::make_shared<ayers::CcyEnqSubRsp>();
            rate->set_ccy(ayers::USD);
            rate->set_rate(*row.usdRate);
            account->setData(recordTypeId<ayers::CcyEnqSubRsp>(), "USD", rate);
        }
        auto& calc = world.calc();
        calc.Init();
        for (const auto& [exchange, code, last] : row.quotes) {
            world.quote(snapshot(exchange, code, last));
        }
        account->setData(recordTypeId<ayers::PortfolioRsp>(), "S100", portfolioOf(row));
        // The new subscriptions hand the stored quotes over queued; their recalculation follows.
        processEvents();
        const auto info = published(account, "S100");
        ASSERT_TRUE(info);
        // Index 0 is read further down, and with a zone missing the loop would pass on fewer
        // checks.
        ASSERT_EQ(info->stock().total_info_size(), 2);
        for (const auto& entry : info->stock().total_info()) {
            SCOPED_TRACE(entry.zone());
            const Figures& want = entry.zone() == "HK" ? row.hk : row.us;
            EXPECT_DOUBLE_EQ(entry.total_assets(), want.totalAssets);
            EXPECT_DOUBLE_EQ(entry.total_market(), want.totalMarket);
            EXPECT_DOUBLE_EQ(entry.position_profit(), want.profit);
            EXPECT_DOUBLE_EQ(entry.amt(), want.amt);
            EXPECT_DOUBLE_EQ(entry.max_avail_buy(), want.maxAvailBuy);
            EXPECT_DOUBLE_EQ(entry.max_loan_limit(), want.maxLoanLimit);
            // The amount itself is not compared; a division by the zero rate of row four would
            // show up here as infinity.
            EXPECT_TRUE(std::isfinite(entry.total_margin_value()));
        }
        EXPECT_EQ(info->stock().total_info(0).ipo_hold(), row.cash.empty() ? 0 : row.cash[0].ipoHold);
        EXPECT_EQ(calc.lastPortfolioProducts().size(), static_cast<int>(row.products.size()));
        // Held products are subscribed whether or not they have a price yet.
        for (const auto& p : row.products) {
            if (p.code == "00700") {
                // The key is exchange, code and a trailing 0. In the last row 00700 has no quote,
                // which covers the unpriced case.
                EXPECT_TRUE(calc.hasSubscription(recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_00700_0"));
            }
        }
        // The same record is the store's account record.
        EXPECT_EQ(account->getAccountInfo(), info);
    }
}

// HKD entries go to HK and USD entries to US. A zone of neither currency takes each entry in turn,
// so the last one stands: SG ends with 4, 5, 6 in the first row.
TEST(StockFigures, CashBalanceFillsOnlyItsZonesCurrencyAndLeavesThePortfolioFigures)
{
    struct Bal
    {
        ayers::CurrencyType ccy;
        double onHold;
        double withdraw;
        double marginCall;
    };
    struct Row
    {
        const char* name;
        std::vector<Bal> bals;
        // (frozen, withdraw, margin call) of HK, US and a third zone "SG".
        std::map<std::string, std::tuple<double, double, double>> want;
    } rows[] = {
        {"each zone its currency, the other zone every entry",
         {{ayers::HKD, 1, 2, 3}, {ayers::USD, 4, 5, 6}},
         {{"HK", {1, 2, 3}}, {"US", {4, 5, 6}}, {"SG", {4, 5, 6}}}},
        {"two HKD entries leave the second",
         {{ayers::HKD, 1, 2, 3}, {ayers::HKD, 7, 8, 9}},
         {{"HK", {7, 8, 9}}, {"US", {0, 0, 0}}, {"SG", {7, 8, 9}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CalcWorld world;
        auto account = world.addAccount("S100", "STOCK");
        account->updateAccountInfo([](dc::CAccountInfo& info) {
            info.mutable_stock()->add_total_info()->set_zone("SG");
            for (auto& entry : *info.mutable_stock()->mutable_total_info()) {
                // 42 is a mark that no balance field carries, so finding it afterwards shows that
                // the balance left the portfolio's figures alone.
                entry.set_total_assets(42);
            }
        });
        world.calc().Init();
        auto balance = std::make_shared<ayers::ClientBalanceRsp>();
        balance->set_client_acc_code("S100");
        for (const auto& b : row.bals) {
            auto* item = balance->add_bals();
            item->set_ccy(b.ccy);
            item->set_cash_on_hold(b.onHold);
            item->set_cash_withdraw(b.withdraw);
            item->set_margin_call(b.marginCall);
        }
        account->setData(recordTypeId<ayers::ClientBalanceRsp>(), "S100", balance);
        const auto info = published(account, "S100");
        ASSERT_TRUE(info);
        for (const auto& entry : info->stock().total_info()) {
            SCOPED_TRACE(entry.zone());
            // A zone the row does not list makes at() throw, so a further zone in the account
            // needs an entry in each map.
            const auto& [frozen, withdraw, call] = row.want.at(entry.zone());
            EXPECT_EQ(entry.frozen_money(), frozen);
            EXPECT_EQ(entry.with_draw(), withdraw);
            EXPECT_EQ(entry.margin_call(), call);
            EXPECT_EQ(entry.total_assets(), 42);
        }
    }
}

TEST(StockFigures, RecordsOfAnotherAccountOrAnotherKindChangeNothing)
{
    CalcWorld world;
    auto account = world.addAccount("S100", "STOCK");
    world.calc().Init();
    auto other = std::make_shared<ayers::PortfolioRsp>();
    // The record is put into S100's own store but names S999; nothing may be published for S100
    // from it.
    other->set_client_acc_code("S999");
    other->set_avail_pp(1);
    account->setData(recordTypeId<ayers::PortfolioRsp>(), "S999", other);
    EXPECT_FALSE(published(account, "S100"));
    // A quote of a forex instrument recalculates nothing.
    world.quote(snapshot(norva::common::FX, "EURUSD", 1100));
    EXPECT_EQ(world.calc().quoteRecalcCount(), 0);
}
