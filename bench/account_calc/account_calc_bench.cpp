// The account calculator on a full book: a stock account of 200 products over "HK" and "US" and a
// futures account of 100 positions over "ALL" and three currencies. Prints the median of each
// recalculation and the calculator-thread time to absorb a burst of 200 snapshots, one per held
// product, handed on by one quote flush.

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bussiness/quoteClient/quote_client.h"
#include "network/ev_loop/ev_loop.h"
#include "tests/bussiness/calculator/calc_fixture.h"

using Clock = std::chrono::steady_clock;
using namespace norva::pylon;
namespace ayers = norva::ayers_gateway;
namespace esunny = norva::trade_gateway;
namespace pbq = norva::quote;
using datacenter::recordTypeId;

namespace {

// Products share one index: 0 to 149 are the Hong Kong codes and 150 to 199 the US ones. With the
// 100 positions that makes 300 instruments, the number of prices the run must end up holding to
// exit with 0.
constexpr int kHkProducts = 150;
constexpr int kUsProducts = 50;
constexpr int kPositions = 100;
// Odd on purpose of the median: the sorted times are read at 201 / 2 = 100, which leaves 100
// samples on either side.
constexpr int kRounds = 201;

// One row describes a contract in both numberings. The position takes its exchange from
// tradeExchange, the instrument and the snapshot from commonExchange, and the three meet only
// because each picks its row with the same i % 3.
struct Future
{
    int tradeExchange;  // the futures gateway's numbering
    int commonExchange;
    int currency;       // the common numbering, as the instrument carries it
    // Main also turns this number into the record's name: 3 gives "HKD", 2 gives "USD", anything
    // else "CNY". A new row with another number would therefore land on "CNY".
    int gatewayCurrency;
};
// Three currencies: HKD and CNY (the exchange's renminbi products) on HKFE, USD on CME.
const Future kFutures[] = {{norva::trade::common::HKFE, norva::common::HKFE, norva::common::HKD, 3},
                           {norva::trade::common::CME, norva::common::CME, norva::common::USD, 2},
                           {norva::trade::common::HKFE, norva::common::HKFE, norva::common::CNY, 1}};

// The format must take exactly one int. Longer text is cut to 31 characters, which the codes below
// never reach.
std::string numbered(const char* format, int i)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, i);
    return text;
}

// Gives "01000" to "01149" for the 150 Hong Kong products.
std::string hkCode(int i) { return numbered("%05d", 1000 + i); }
// Counts from 0 within the US products, so a caller holding the shared index subtracts kHkProducts
// first: product 150 is "US000".
std::string usCode(int i) { return numbered("US%03d", i); }
std::string futureCode(int i) { return numbered("FUT%03d", i); }

// Builds the bytes as the quote client receives them, in two layers: the snapshot is serialised
// into the carrier's data, then the carrier itself. The price is an integer to be read with three
// decimals, so 10005 stands for 10.005.
std::string snapshotCarrier(int exchange, const std::string& code, int64_t last)
{
    pbq::QuoteSnapshot snapshot;
    snapshot.mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    snapshot.mutable_common_info()->set_instr_code(code);
    snapshot.mutable_common_info()->set_precision(3);
    snapshot.set_last(last);
    snapshot.set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    pbq::QuoteMsgCarrier carrier;
    carrier.set_type(pbq::PUSH_SNAPSHOT);
    carrier.set_data(snapshot.SerializeAsString());
    return carrier.SerializeAsString();
}

// Holds each product with a quantity between 100 and 700 and an average cost between 10 and 22. No
// quantity is zero, so a priced product always adds to the market value that is checked at the
// end.
std::shared_ptr<ayers::PortfolioRsp> portfolio()
{
    auto out = std::make_shared<ayers::PortfolioRsp>();
    out->set_client_acc_code("S100");
    out->set_avail_pp(1000000);
    out->set_total_margin_value(500000);
    // The tuples must all have the same type for the braced list to be deduced, which is why whole
    // amounts and rates are written as doubles. A plain 1 in place of 1.0 would not compile.
    for (auto [ccy, rate, amt] : {std::tuple{ayers::HKD, 1.0, 250000.0}, std::tuple{ayers::USD, 7.8, 30000.0},
                                  std::tuple{ayers::CNY, 1.08, 12000.0}}) {
        auto* cash = out->add_cash();
        cash->set_ccy(ccy);
        cash->set_rate(rate);
        cash->set_amt(amt);
    }
    for (int i = 0; i < kHkProducts + kUsProducts; ++i) {
        // The same test chooses exchange, code and rate, so a product cannot mix the two markets.
        // Its codes match the instruments registered in main.
        const bool hk = i < kHkProducts;
        auto* product = out->add_product();
        product->set_exchange_code(hk ? ayers::SEHK : ayers::NASDAQ);
        product->set_product_code(hk ? hkCode(i) : usCode(i - kHkProducts));
        product->set_qty(100 * (1 + i % 7));
        product->set_rate(hk ? 1.0 : 7.8);
        product->set_avg_cost(10.0 + i % 13);
    }
    auto* limit = out->add_limit();
    limit->set_limit_code(ayers::LOAN);
    limit->set_limit_value(200000);
    return out;
}

// Only the currency and the rate differ between balances; the money fields are fixed. The rate is
// an integer as well, passed as 100 or 780.
esunny::FutureBalance balance(int gatewayCurrency, int64_t rate)
{
    esunny::FutureBalance out;
    out.set_currency(static_cast<norva::trade::common::CurrencyType>(gatewayCurrency));
    out.set_precision(2);
    out.set_available(50000000);
    out.set_balance(80000000);
    out.set_equity(81000000);
    out.set_initial_margin(20000000);
    out.set_maintenance_margin(15000000);
    out.set_exchange_rate(rate);
    return out;
}

// Runs the events waiting on this thread without blocking for new ones. Handling one event may
// post another, so a single pass might leave follow-up work behind; three passes carry it further
// while keeping the call bounded.
void absorb()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Times each call separately and returns the middle one, so a few slow rounds do not shift the
// result. The round number is handed to the callable, which may ignore it.
template <class F>
double medianMs(F&& run)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        run(round);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before anything here relies on Qt's event handling, and as the first local it is
    // destroyed last.
    QCoreApplication app(argc, argv);
    // The calculator tests' world: the data center, a user with real-time rights, the helpers.
    calc_test::CalcWorld world;
    const auto& center = world.m_center;
    using calc_test::instrument;

    // Instruments use the common numbering and carry the currency of each product. They are
    // registered before any account record or price mentions their codes.
    std::vector<std::shared_ptr<norva::common::InstrumentInfo>> instruments;
    for (int i = 0; i < kHkProducts; ++i) {
        instruments.push_back(instrument(norva::common::SEHK, hkCode(i), norva::common::STOCKS, norva::common::HKD));
    }
    for (int i = 0; i < kUsProducts; ++i) {
        instruments.push_back(instrument(norva::common::NASDAQ, usCode(i), norva::common::STOCKS, norva::common::USD));
    }
    for (int i = 0; i < kPositions; ++i) {
        const auto& future = kFutures[i % 3];
        instruments.push_back(
            instrument(future.commonExchange, futureCode(i), norva::common::FUTURE, future.currency, 50));
    }
    center->getContractData()->addInstruments(instruments);

    auto stock = world.addAccount("S100", "STOCK");
    auto futures = world.addAccount("F100", "FUTURES");
    // Created and initialised once both accounts exist but before their records are stored, so it
    // is in place for the whole of the loading below.
    calc::CAccountBaseCalc calc(center, nullptr, nullptr);
    calc.Init();

    // The same 7.8 that the portfolio gives its US products and its USD cash, so the account's
    // sources agree on the rate.
    auto usd = std::make_shared<ayers::CcyEnqSubRsp>();
    usd->set_ccy(ayers::USD);
    usd->set_rate(7.8);
    stock->setData(recordTypeId<ayers::CcyEnqSubRsp>(), "USD", usd);
    // Kept in a variable because the same object is stored in the account and later passed
    // straight to the timed stock recalculation.
    const auto held = portfolio();
    stock->setData(recordTypeId<ayers::PortfolioRsp>(), "S100", held);

    const int balanceType = recordTypeId<esunny::FutureBalance>();
    // Stores one balance per currency under its name; the "HKDSum" record that follows is the
    // fourth.
    for (const auto& future : kFutures) {
        const char* name = future.gatewayCurrency == 3 ? "HKD" : future.gatewayCurrency == 2 ? "USD" : "CNY";
        futures->setData(balanceType, name, std::make_shared<esunny::FutureBalance>(balance(future.gatewayCurrency, 100)));
    }
    futures->setData(balanceType, "HKDSum", std::make_shared<esunny::FutureBalance>(balance(3, 100)));
    // The reply repeats the balances in one message: the sum on its own and then one entry per
    // currency.
    auto reply = std::make_shared<esunny::QueryFutureBalanceRsp>();
    reply->set_account("F100");
    *reply->mutable_sum_balance() = balance(3, 100);
    for (const auto& future : kFutures) {
        *reply->add_balances() = balance(future.gatewayCurrency, future.gatewayCurrency == 3 ? 100 : 780);
    }
    futures->setData(recordTypeId<esunny::QueryFutureBalanceRsp>(), "F100", reply);
    for (int i = 0; i < kPositions; ++i) {
        auto position = std::make_shared<esunny::PositionInfo>();
        position->set_account("F100");
        // Row i % 3 also chose the instrument's exchange for futureCode(i), so position and
        // instrument describe the same contract.
        position->set_exchange(static_cast<norva::trade::common::ExchangeType>(kFutures[i % 3].tradeExchange));
        position->set_instr_code(futureCode(i));
        // Every fourth position is sold: indexes 3, 7, 11 and so on, 25 of the 100. The sizes run
        // from 1 to 5.
        position->set_direct(i % 4 != 3 ? esunny::BUY : esunny::SELL);
        position->set_position(1 + i % 5);
        // With two decimals this is 10000.00 for index 0, rising by 0.01 for each position. The
        // first quotes sit above it, so no position is left at a zero profit.
        position->set_average(1000000 + i);
        position->set_precision(2);
        // The index in the key keeps the 100 records apart.
        futures->setData(recordTypeId<esunny::PositionInfo>(), "p" + std::to_string(i), position);
    }
    // Lets work queued by the loading run now, so that it does not fall into the measured part.
    absorb();

    // One quote client, never connected, hands the snapshots on as its flush does.
    norva::event_wrap::CEvLoop loop;
    // The loop is running before a client is built on it, and is released only after that client.
    loop.Initialize(1);
    loop.Start();
    quote::QuoteClientOptions options;
    options.refreshRateMs = 1000000;  // flushed by hand
    options.pushLogSecond = 0;
    quote::CQuoteClient client(&loop, "ws://127.0.0.1:1", center, options);
    client.OnConnected();  // takes the user store
    // Enters through the client's own receive call with a binary frame, so parsing and buffering
    // take the path of real data. Nothing is handed on until slotTimeOut.
    auto push = [&client](int exchange, const std::string& code, int64_t last) {
        client.OnRecvData(snapshotCarrier(exchange, code, last), norva::OP_BINARY);
    };
    // One first price for each of the 300 instruments, futures included. Without these the direct
    // recalculations below would have no prices to work with.
    for (int i = 0; i < kHkProducts; ++i) {
        push(norva::common::SEHK, hkCode(i), 10000 + i);
    }
    for (int i = 0; i < kUsProducts; ++i) {
        push(norva::common::NASDAQ, usCode(i), 20000 + i);
    }
    for (int i = 0; i < kPositions; ++i) {
        // With three decimals, index 0 is quoted at 10001.000 against an average of 10000.00. The
        // step of 0.037 outruns the average's 0.01, so the gap widens with the index.
        push(kFutures[i % 3].commonExchange, futureCode(i), 10001000 + 37 * i);
    }
    // The flush hands the prices on and absorb lets the calculator take them; the count is read
    // only after both.
    client.slotTimeOut();
    absorb();
    const size_t prices = calc.priceCount();

    // Direct calls, so these two medians leave out the flush and the event queue, which the burst
    // measures.
    const double stockMs = medianMs([&](int) { calc.slotCalcAccountDetailByAyersTradeData(held, false); });
    const double futuresMs = medianMs([&](int) { calc.slotCalcAccountDetailByEsunnyTradeData(false); });

    // The burst: buffered on the loop thread (not timed), then the flush and the queued quotes
    // and recalculation on this thread until the stock figures are republished.
    std::vector<double> flushTimes;
    // Both lists are timed from the same start, so a burst time includes its flush.
    std::vector<double> burstTimes;
    int recalcsMissing = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kHkProducts; ++i) {
            // Adding the round moves the price by one step each time: product 5 is sent as 10005
            // in round 0 and 10006 in round 1.
            push(norva::common::SEHK, hkCode(i), 10000 + i + round);
        }
        for (int i = 0; i < kUsProducts; ++i) {
            push(norva::common::NASDAQ, usCode(i), 20000 + i + round);
        }
        // Read after the pushes and just before the flush; the wait below ends when the counter
        // moves away from this value.
        const int before = calc.quoteRecalcCount();
        const auto start = Clock::now();
        client.slotTimeOut();
        const auto flushed = Clock::now();
        // The pass limit ends a round in which no recalculation comes, instead of spinning for
        // ever. Such a round is counted and makes the run fail.
        for (int spins = 0; calc.quoteRecalcCount() == before && spins < 1000; ++spins) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        const auto end = Clock::now();
        recalcsMissing += calc.quoteRecalcCount() == before ? 1 : 0;
        flushTimes.push_back(std::chrono::duration<double, std::milli>(flushed - start).count());
        burstTimes.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Sorting also puts the slowest burst last, where back() reads it as the worst.
    std::sort(flushTimes.begin(), flushTimes.end());
    std::sort(burstTimes.begin(), burstTimes.end());

    std::printf("prices held                                %6zu (expected %d)\n", prices,
                kHkProducts + kUsProducts + kPositions);
    std::printf("stock recalculation, 200 products, median  %8.3f ms (target <= 2)\n", stockMs);
    std::printf("futures recalculation, 100 positions       %8.3f ms (target <= 2)\n", futuresMs);
    std::printf("burst of 200 snapshots absorbed, median    %8.3f ms (target <= 10; worst %.3f; flush %.3f)\n",
                burstTimes[burstTimes.size() / 2], burstTimes.back(), flushTimes[flushTimes.size() / 2]);
    // The figures were worked out, not skipped: every zone holds a market value or a profit.
    const auto stockInfo = stock->getDataAs<datacenter::CAccountInfo>(recordTypeId<datacenter::CAccountInfo>(), "S100");
    const auto futureInfo = futures->getDataAs<datacenter::CAccountInfo>(recordTypeId<datacenter::CAccountInfo>(), "F100");
    // Starts at 1 if either account has no published figures. The loops below skip a missing
    // account, so without this it would pass unnoticed.
    int emptyZones = stockInfo && futureInfo ? 0 : 1;
    if (stockInfo) {
        for (const auto& zone : stockInfo->stock().total_info()) {
            emptyZones += zone.total_market() > 0 ? 0 : 1;
        }
    }
    if (futureInfo) {
        // Four zones are "ALL" and the three currencies. The size is checked separately because a
        // missing zone would not show up in the loop.
        emptyZones += futureInfo->future().total_info_size() == 4 ? 0 : 1;
        for (const auto& zone : futureInfo->future().total_info()) {
            // Sold positions lose while bought ones gain, so the sign is left open and only an
            // exact zero counts as empty.
            emptyZones += zone.position_profit() != 0 ? 0 : 1;
        }
    }
    if (emptyZones > 0) {
        std::printf("zones without figures                      %6d\n", emptyZones);
    }
    if (recalcsMissing > 0) {
        std::printf("rounds without a recalculation             %6d\n", recalcsMissing);
    }
    // The client goes first because it was built on the loop.
    client.Release();
    loop.Release();
    // Only completeness decides the exit code; a missed time target shows in the printed lines
    // alone.
    return recalcsMissing == 0 && emptyZones == 0 && prices == static_cast<size_t>(kHkProducts + kUsProducts + kPositions) ? 0 : 1;
}
