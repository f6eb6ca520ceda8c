// One snapshot and one contract-terms conversion, with an ordinary precision and with the largest
// ones a server can send; the figures are ns per conversion and should not depend on the precision.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "quote_msg_def.pb.h"

namespace {

using norva::pylon::tradehelper::toLocalFtOrOptInstr;
using norva::pylon::tradehelper::toLocalStockSnapshot;

void BM_StockSnapshot(benchmark::State& state)
{
    auto source = std::make_shared<norva::quote::QuoteSnapshot>();
    source->mutable_common_info()->set_precision(static_cast<std::uint32_t>(state.range(0)));
    source->set_open(10100);
    source->set_turnover(123456789);
    source->mutable_stock()->set_preclose(10400);
    for (auto _ : state) {
        benchmark::DoNotOptimize(toLocalStockSnapshot(source));
    }
}
BENCHMARK(BM_StockSnapshot)->Arg(3)->Arg(4294967295LL);

void BM_ContractTerms(benchmark::State& state)
{
    auto future = std::make_shared<norva::common::InstrumentInfo>();
    future->mutable_proc()->set_category_type(norva::common::CategoryType(2));
    future->mutable_future()->set_contract_multiplier(~0ull);
    future->mutable_future()->set_contract_multiplier_precision(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(toLocalFtOrOptInstr(future));
    }
}
BENCHMARK(BM_ContractTerms)->Arg(2)->Arg(18)->Arg(4294967295LL);

}  // namespace

BENCHMARK_MAIN();
