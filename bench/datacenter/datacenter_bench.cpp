// The data center at a broker terminal's sizes, each row against its target, in one run:
//   getData from 1 and 8 threads on separate key streams of a 10,000-key store, and from 8 threads
//   beside one writer at 100,000 sets/s (per-call cost, the ratios paired per repetition);
//   setData to one subscriber (median per call);
//   full loads of 16,000, 32,000 and 64,000 stock instruments side by side with their growth, beside
//   a bare hash map of the same instruments by exchange and code, and the longest a lookup on
//   another thread waits during the loads;
//   50,000 K-line bars stored oldest first;
//   the longest getData beside a thread listing the 10,000 records with getDataList, and the same
//   with no lister (the machine's own noise).
// Usage: datacenter_bench [repetitions, default 5] [load: the full loads only, for profiling]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace {

using Clock = std::chrono::steady_clock;
using norva::pylon::datacenter::CContractData;
using norva::pylon::datacenter::CDataSub;
using norva::pylon::datacenter::CMarket;
using norva::pylon::datacenter::CUserData;
using norva::pylon::datacenter::InstrumentPtr;
using norva::pylon::datacenter::Record;
using norva::pylon::datacenter::recordTypeId;

// Measures what reads, writes and full loads of the data center cost and prints each figure, most
// of them beside a target. main fills one CDataSub and reuses it for the read runs, while the set,
// load and K-line runs work on stores or tables of their own. Reader, writer, lookup and lister
// threads are steered by atomic flags local to the function that starts them, and their plain
// results are read only after join. Costs are reduced to medians, worst cases to the maximum.
// keyOf ties the parts together: what fill and stocks store is what the readers and lookups ask
// for.
constexpr int kKeys = 10000;
constexpr int kReaders = 8;
// Must stay a power of two, because readCost and worstGetData wrap their index with & (kStreamKeys
// - 1). Eight readers need 8 * 1024 = 8192 different keys, which fits in the 10,000 of kKeys, so
// their streams share no key.
constexpr int kStreamKeys = 1024;
constexpr auto kReadWindow = std::chrono::milliseconds(300);
constexpr int kWriterRate = 100000;  // sets per second
// Ascending, each size double the one before; main takes growth from positions 0, 1 and 2 and
// picks the 32,000 row by value, so a changed list needs those places changed too.
constexpr int kLoadSizes[] = {16000, 32000, 64000};
constexpr int kBars = 50000;

double nsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// CPU time of the calling thread: time the OS had the thread descheduled (a loaded machine, more
// threads than free cores) is left out, time spent waiting on a lock by spinning is not.
double threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Takes the values by copy, so sorting leaves the caller's order alone. An even count gives the
// mean of the middle two: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and yields 2.5; an empty vector yields
// 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Pads to five digits by adding 100000 and dropping the leading 1: 42 becomes 100042, then
// "HK_00042". This holds for 0 to 99,999, which covers the largest load of 64,000.
std::string keyOf(int i)
{
    return "HK_" + std::to_string(100000 + i).substr(1);
}

int marketType()
{
    return recordTypeId<CMarket>();
}

void fill(CDataSub& store)
{
    for (int i = 0; i < kKeys; ++i) {
        auto record = std::make_shared<CMarket>();
        record->set_market(keyOf(i));
        store.setData(marketType(), keyOf(i), record);
    }
}

struct ReadFigures
{
    double m_dWallNs;
    double m_dCpuNs;
    double m_dWriterRate = 0;  // sets per second the writer reached
};

// Mean ns per getData call of each reader, over a window in which all of them run, by the wall
// clock and by the thread's CPU time; thread t reads its own keys (those with i % readers == t).
ReadFigures readCost(CDataSub& store, int readers, bool withWriter)
{
    std::vector<std::vector<std::string>> streams(readers);
    for (int t = 0; t < readers; ++t) {
        for (int i = 0; i < kStreamKeys; ++i) {
            // Interleaves the keys: with 8 readers, thread 3 gets 3, 11, 19 and so on up to 1023 *
            // 8 + 3 = 8187, so the modulo does not wrap and no two threads share a key. The
            // streams are built before the threads start, which keeps key building out of the
            // timing.
            streams[t].push_back(keyOf((i * readers + t) % kKeys));
        }
    }
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
    std::vector<double> perCall(readers, 0.0);
    std::vector<double> perCallCpu(readers, 0.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < readers; ++t) {
        threads.emplace_back([&, t] {
            const auto& keys = streams[t];
            ready.fetch_add(1);
            // Each reader reports itself ready and then spins until go, so that no reader is timed
            // while others are still being started.
            while (!go.load()) {
            }
            const auto start = Clock::now();
            const double startCpu = threadCpuNs();
            std::uint64_t calls = 0;
            size_t found = 0;
            // The stop flag is tested once per 256 calls, which keeps its load out of most of the
            // measured cost. calls grows in steps of 256, so four batches walk the 1024 keys once
            // and then start over.
            while (!stop.load(std::memory_order_relaxed)) {
                for (int i = 0; i < 256; ++i) {
                    found += store.getData(marketType(), keys[(calls + i) & (kStreamKeys - 1)]) ? 1 : 0;
                }
                calls += 256;
            }
            perCall[t] = nsSince(start) / static_cast<double>(calls);
            perCallCpu[t] = (threadCpuNs() - startCpu) / static_cast<double>(calls);
            if (found != calls) {
                std::fprintf(stderr, "lost records\n");
            }
        });
    }
    std::thread writer;
    std::atomic<std::uint64_t> sets{0};
    if (withWriter) {
        writer = std::thread([&] {
            // A record of its own per key, as a live feed gives: readers never share one.
            std::vector<Record> records;
            for (int i = 0; i < kKeys; ++i) {
                auto record = std::make_shared<CMarket>();
                record->set_market(keyOf(i));
                records.push_back(std::move(record));
            }
            // Ten sets every 100 us, sleeping between: the writer takes no core of the readers.
            constexpr int kBurst = 10;
            const auto step = std::chrono::nanoseconds(1000000000LL * kBurst / kWriterRate);
            auto next = Clock::now();
            for (std::uint64_t i = 0; !stop.load(std::memory_order_relaxed); ++i) {
                if (i % kBurst == 0) {
                    // The deadline moves on by a fixed step and not from the current time, so a
                    // writer that wakes late runs its missed bursts at once and the mean rate
                    // holds.
                    next += step;
                    std::this_thread::sleep_until(next);
                }
                // 7919 shares no factor with 10,000, so the index visits all keys once before
                // repeating, in scattered order: 0, 7919, 5838, 3757.
                const int k = static_cast<int>((i * 7919) % kKeys);
                store.setData(marketType(), keyOf(k), records[k]);
                sets.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    while (ready.load() < readers) {
    }
    go.store(true);
    std::this_thread::sleep_for(kReadWindow);
    stop.store(true);
    for (auto& t : threads) {
        t.join();
    }
    double rate = 0;
    if (writer.joinable()) {
        writer.join();
        rate = static_cast<double>(sets.load()) / std::chrono::duration<double>(kReadWindow).count();
    }
    ReadFigures figures{0, 0, rate};
    for (int t = 0; t < readers; ++t) {
        figures.m_dWallNs += perCall[t] / readers;
        figures.m_dCpuNs += perCallCpu[t] / readers;
    }
    return figures;
}

// Times batches of 100 calls and returns the median batch in ns per call, so that the two clock
// reads are spread over 100 calls and a few interrupted batches do not shift the result. The same
// record is set each time, under the one key that has a subscriber, whose callback counts what it
// gets.
double setDataMedian()
{
    CDataSub store;
    std::uint64_t calls = 0;
    auto handle = store.subscribe(marketType(), "acct", [&calls](const Record& r) { calls += r ? 1 : 0; });
    auto record = std::make_shared<CMarket>();
    const std::string key = "acct";
    std::vector<double> batches;
    for (int b = 0; b < 2000; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i) {
            store.setData(marketType(), key, record);
        }
        batches.push_back(nsSince(start) / 100);
    }
    return median(batches);
}

// The exchange depends on the index (every fourth is NASDAQ) and the code on keyOf; fullLoad
// repeats both rules to look an instrument up, so they must be changed together.
std::vector<InstrumentPtr> stocks(int count)
{
    std::vector<InstrumentPtr> out;
    for (int i = 0; i < count; ++i) {
        auto stock = std::make_shared<norva::common::InstrumentInfo>();
        stock->mutable_base()->set_exchange(i % 4 == 0 ? norva::common::NASDAQ : norva::common::SEHK);
        stock->mutable_base()->set_instr_code(keyOf(i));
        stock->mutable_proc()->set_category_type(norva::common::STOCKS);
        out.push_back(std::move(stock));
    }
    return out;
}

struct LoadFigures
{
    double m_dLoadMs;
    double m_dWorstLookupMs;
};

// Replaces the table while another thread looks instruments up, and returns the time of the load
// and the longest lookup in ms. The table must already hold the same list, as main arranges,
// because a lookup that finds nothing at any moment is counted as a miss. The list must not be
// empty, since its size is the divisor of the lookup index.
LoadFigures fullLoad(CContractData& contracts, const std::vector<InstrumentPtr>& list)
{
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    std::uint64_t misses = 0;
    double worst = 0;
    const std::uint64_t count = list.size();
    std::thread lookups([&] {
        started.store(true);
        for (std::uint64_t i = 0; !stop.load(); ++i) {
            const int n = static_cast<int>((i * 7919) % count);
            const auto start = Clock::now();
            auto hit = contracts.findInstrument(n % 4 == 0 ? norva::common::NASDAQ : norva::common::SEHK, keyOf(n));
            // The span includes building the key, so the worst figure is slightly above the lookup
            // alone. worst and misses are plain variables: this thread alone writes them, and
            // fullLoad reads them after join.
            worst = std::max(worst, nsSince(start));
            misses += hit ? 0 : 1;
        }
    });
    // Without this wait a short load could be over before the first lookup.
    while (!started.load()) {
    }
    const auto start = Clock::now();
    contracts.Initialize(list, false);
    const double loadNs = nsSince(start);
    stop.store(true);
    lookups.join();
    if (misses != 0) {
        std::fprintf(stderr, "%llu lookups missed an instrument during a load\n",
                     static_cast<unsigned long long>(misses));
    }
    return {loadNs / 1e6, worst / 1e6};
}

// The peer of a full load: the same instruments into a bare hash map by exchange and code.
double bareLoadMs(const std::vector<InstrumentPtr>& list)
{
    const auto start = Clock::now();
    std::unordered_map<std::string, InstrumentPtr> map;
    for (const auto& instrument : list) {
        // The '|' keeps the exchange number and the code apart in the key. The map starts empty
        // and grows as it fills, so its rehashing is part of the time.
        map[std::to_string(instrument->base().exchange()) + '|' + instrument->base().instr_code()] = instrument;
    }
    const double ms = nsSince(start) / 1e6;
    if (map.size() != list.size()) {
        std::fprintf(stderr, "bare map lost instruments\n");
    }
    return ms;
}

// Stores the bars one by one under one key in a fresh CUserData, so each repetition starts with
// nothing cached, then reads them back outside the timed part to confirm that none was dropped.
double klineLoadMs(const std::vector<Record>& bars)
{
    CUserData user(3000);
    const int type = recordTypeId<norva::quote::KlineData>();
    const auto start = Clock::now();
    for (const auto& bar : bars) {
        user.setData(type, "HK_00700", bar);
    }
    const double ms = nsSince(start) / 1e6;
    std::vector<std::shared_ptr<norva::quote::KlineData>> cached;
    user.getKlineData(type, "HK_00700", 1, cached);
    if (cached.size() != bars.size()) {
        std::fprintf(stderr, "cached %zu of %zu bars\n", cached.size(), bars.size());
    }
    return ms;
}

struct WorstFigures
{
    double m_dWallMs;
    double m_dCpuMs;
};

// The longest single getData over a window, with or without a thread listing the records, by
// the wall clock and by the thread's CPU time.
WorstFigures worstGetData(CDataSub& store, bool withLister)
{
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> lists{0};
    std::thread lister;
    if (withLister) {
        lister = std::thread([&] {
            while (!stop.load()) {
                if (store.getDataList(marketType()).size() != static_cast<size_t>(kKeys)) {
                    std::fprintf(stderr, "short list\n");
                }
                lists.fetch_add(1);
            }
        });
        // Waits for one complete listing, so the window opens with the lister already in its loop.
        while (lists.load() == 0) {
        }
    }
    std::vector<std::string> keys;
    for (int i = 0; i < kStreamKeys; ++i) {
        keys.push_back(keyOf((i * 7919) % kKeys));
    }
    WorstFigures worst{0, 0};
    const auto until = Clock::now() + kReadWindow;
    for (std::uint64_t i = 0; Clock::now() < until; ++i) {
        const auto start = Clock::now();
        // The CPU clock is read inside the wall clock's span, so the wall figure also holds the
        // cost of these reads. record lives to the end of the iteration, which leaves its release
        // out of both.
        const double startCpu = threadCpuNs();
        auto record = store.getData(marketType(), keys[i & (kStreamKeys - 1)]);
        worst.m_dCpuMs = std::max(worst.m_dCpuMs, (threadCpuNs() - startCpu) / 1e6);
        worst.m_dWallMs = std::max(worst.m_dWallMs, nsSince(start) / 1e6);
    }
    stop.store(true);
    if (lister.joinable()) {
        lister.join();
    }
    return worst;
}

// The outcome of a target goes no further than this word in the printed row; main returns 0 either
// way, so a script has to read the output.
const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to 1, so at least one repetition runs.
    // The word "load" is looked for in the second argument, so a repetition count must come before
    // it.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool loadsOnly = argc > 2 && std::string(argv[2]) == "load";
    norva::pylon::utils::InitMessageTypeRegistry();

    CDataSub store;
    fill(store);
    std::vector<double> one;
    std::vector<double> eight;
    std::vector<double> eightWriter;
    std::vector<double> ratio;
    std::vector<double> ratioWriter;
    std::vector<double> wallRatio;
    std::vector<double> wallRatioWriter;
    std::vector<double> writerRates;
    for (int r = 0; r < repetitions && !loadsOnly; ++r) {
        const ReadFigures alone = readCost(store, 1, false);
        const ReadFigures many = readCost(store, kReaders, false);
        const ReadFigures beside = readCost(store, kReaders, true);
        one.push_back(alone.m_dCpuNs);
        eight.push_back(many.m_dCpuNs);
        eightWriter.push_back(beside.m_dCpuNs);
        // Each ratio pairs runs made one after the other in the same repetition, so a slow spell
        // on the machine weighs on both sides. The verdicts use the median of these ratios, not
        // the ratio of the medians.
        ratio.push_back(many.m_dCpuNs / alone.m_dCpuNs);
        ratioWriter.push_back(beside.m_dCpuNs / alone.m_dCpuNs);
        wallRatio.push_back(many.m_dWallNs / alone.m_dWallNs);
        wallRatioWriter.push_back(beside.m_dWallNs / alone.m_dWallNs);
        writerRates.push_back(beside.m_dWriterRate);
    }
    std::vector<double> setMedians;
    for (int r = 0; r < repetitions && !loadsOnly; ++r) {
        setMedians.push_back(setDataMedian());
    }

    constexpr int kSizes = sizeof(kLoadSizes) / sizeof(kLoadSizes[0]);
    std::vector<std::unique_ptr<CContractData>> tables;
    std::vector<std::vector<InstrumentPtr>> lists;
    for (int size : kLoadSizes) {
        lists.push_back(stocks(size));
        tables.push_back(std::make_unique<CContractData>());
        tables.back()->Initialize(lists.back(), false);  // every load below replaces a full table
    }
    std::vector<double> loads[kSizes];
    std::vector<double> bareLoads[kSizes];
    double worstLookup = 0;
    // The sizes side by side in each repetition: a loaded machine slows them alike.
    for (int r = 0; r < repetitions; ++r) {
        for (int size = 0; size < kSizes; ++size) {
            const LoadFigures figures = fullLoad(*tables[size], lists[size]);
            loads[size].push_back(figures.m_dLoadMs);
            worstLookup = std::max(worstLookup, figures.m_dWorstLookupMs);
            bareLoads[size].push_back(bareLoadMs(lists[size]));
        }
    }
    if (loadsOnly) {
        for (int size = 0; size < kSizes; ++size) {
            std::printf("full load of %d: %.1f ms (bare map %.1f ms)\n", kLoadSizes[size], median(loads[size]),
                        median(bareLoads[size]));
        }
        return 0;
    }

    std::vector<Record> bars;
    for (int i = 1; i <= kBars; ++i) {
        auto bar = std::make_shared<norva::quote::KlineData>();
        // Keys run 60, 120, up to 3,000,000, so the bars are distinct and in rising order. They
        // are built once and shared by all repetitions, which keeps their allocation out of
        // klineLoadMs's time.
        bar->set_klinekey(static_cast<std::uint64_t>(i) * 60);
        bar->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(1));
        bars.push_back(std::move(bar));
    }
    std::vector<double> klines;
    for (int r = 0; r < repetitions; ++r) {
        klines.push_back(klineLoadMs(bars));
    }

    WorstFigures worstBeside{0, 0};
    WorstFigures worstAlone{0, 0};
    for (int r = 0; r < repetitions; ++r) {
        const WorstFigures alone = worstGetData(store, false);
        const WorstFigures beside = worstGetData(store, true);
        worstAlone = {std::max(worstAlone.m_dWallMs, alone.m_dWallMs), std::max(worstAlone.m_dCpuMs, alone.m_dCpuMs)};
        worstBeside = {std::max(worstBeside.m_dWallMs, beside.m_dWallMs),
                       std::max(worstBeside.m_dCpuMs, beside.m_dCpuMs)};
    }

    const double hw = std::thread::hardware_concurrency();
    std::printf("data center benchmark, %d repetitions, %.0f hardware threads (medians unless worst)\n",
                repetitions, hw);
    std::printf("%-58s %12s %14s %s\n", "row", "figure", "target", "");
    std::printf("%-58s %9.0f ns %14s\n", "getData, 1 thread, CPU per call", median(one), "");
    std::printf("%-58s %9.0f ns %14s\n", "getData, 8 threads on separate key streams, CPU per call",
                median(eight), "");
    std::printf("%-58s %11.2fx %14s %s\n", "  ratio to 1 thread (paired)", median(ratio), "<= 2x",
                verdict(median(ratio) <= 2.0));
    std::printf("%-58s %11.2fx %14s\n", "  the same by the wall clock", median(wallRatio), "");
    std::printf("%-58s %9.0f ns %14s\n", "getData, 8 threads beside 1 writer at 100,000 sets/s, CPU",
                median(eightWriter), "");
    std::printf("%-58s %11.2fx %14s %s\n", "  ratio to 1 thread (paired)", median(ratioWriter), "<= 3x",
                verdict(median(ratioWriter) <= 3.0));
    std::printf("%-58s %11.2fx %14s\n", "  the same by the wall clock", median(wallRatioWriter), "");
    std::printf("%-58s %9.0f /s %14s\n", "  sets the writer reached (it waits for descheduled readers)",
                median(writerRates), "");
    std::printf("%-58s %9.0f ns %14s %s\n", "setData to 1 subscriber, median per call", median(setMedians),
                "<= 1000 ns", verdict(median(setMedians) <= 1000));
    for (int size = 0; size < kSizes; ++size) {
        char row[80];
        std::snprintf(row, sizeof(row), "full load of %d stock instruments (bare map %.1f ms)", kLoadSizes[size],
                      median(bareLoads[size]));
        const bool targeted = kLoadSizes[size] == 32000;
        std::printf("%-58s %9.1f ms %14s %s\n", row, median(loads[size]), targeted ? "<= 80 ms" : "",
                    targeted ? verdict(median(loads[size]) <= 80) : "");
    }
    // A load of linear cost gives 2.0 here, so the target allows a tenth more: 70 ms and 147 ms
    // give 2.1 and pass.
    const double growth = median(loads[2]) / median(loads[1]);
    std::printf("%-58s %11.2fx %14s %s\n", "  growth 64,000 / 32,000", growth, "<= 2.2x", verdict(growth <= 2.2));
    std::printf("%-58s %11.2fx %14s\n", "  growth 32,000 / 16,000", median(loads[1]) / median(loads[0]), "");
    std::printf("%-58s %11.2fx %14s\n", "  bare map growth 64,000 / 32,000", median(bareLoads[2]) / median(bareLoads[1]),
                "");
    std::printf("%-58s %9.2f ms %14s %s\n", "  worst lookup on another thread during the loads", worstLookup,
                "<= 10 ms", verdict(worstLookup <= 10));
    std::printf("%-58s %9.1f ms %14s %s\n", "50,000 K-line bars stored oldest first", median(klines), "< 50 ms",
                verdict(median(klines) < 50));
    std::printf("%-58s %9.3f ms %14s %s\n", "worst getData beside getDataList over 10,000, CPU",
                worstBeside.m_dCpuMs, "<= 0.1 ms", verdict(worstBeside.m_dCpuMs <= 0.1));
    std::printf("%-58s %9.3f ms %14s\n", "  the same by the wall clock", worstBeside.m_dWallMs, "");
    std::printf("%-58s %9.3f ms %14s\n", "  with no lister (the machine's noise), CPU", worstAlone.m_dCpuMs, "");
    std::printf("%-58s %9.3f ms %14s\n", "  with no lister, by the wall clock", worstAlone.m_dWallMs, "");
    return 0;
}
