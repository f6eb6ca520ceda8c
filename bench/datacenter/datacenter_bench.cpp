// setData publishing to 1 and 16 subscribers, and getData in a store of 10,000 keys from 1 and
// 8 threads; the figures are ns per operation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_sub.h"

namespace {

using norva::pylon::datacenter::CDataSub;
using norva::pylon::datacenter::CMarket;
using norva::pylon::datacenter::Record;
using norva::pylon::datacenter::RecordHandle;

constexpr int kKeys = 10000;

int marketType()
{
    return norva::pylon::datacenter::recordTypeId<CMarket>();
}

void BM_SetDataPublish(benchmark::State& state)
{
    CDataSub store;
    std::vector<RecordHandle> handles;
    std::int64_t calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        handles.push_back(store.subscribe(marketType(), "sub",
                                          [&calls](const Record& record) { calls += record ? 1 : 0; }));
    }
    auto record = std::make_shared<CMarket>();
    const std::string key = "sub";
    for (auto _ : state) {
        store.setData(marketType(), key, record);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetDataPublish)->Arg(1)->Arg(16)->Repetitions(5)->ReportAggregatesOnly(true);

CDataSub& filledStore()
{
    static CDataSub* s_store = [] {
        auto* store = new CDataSub();
        for (int i = 0; i < kKeys; ++i) {
            store->setData(marketType(), "HKFE_HSI" + std::to_string(i), std::make_shared<CMarket>());
        }
        return store;
    }();
    return *s_store;
}

void BM_GetData(benchmark::State& state)
{
    CDataSub& store = filledStore();
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i) {
        keys.push_back("HKFE_HSI" + std::to_string((i * 7919 + state.thread_index() * 31) % kKeys));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getData(marketType(), keys[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetData)->Threads(1)->Threads(8)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    norva::pylon::utils::InitMessageTypeRegistry();
    filledStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
