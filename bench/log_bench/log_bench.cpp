// Call-site cost of one INFO line with three arguments, ours beside spdlog's asynchronous logger,
// both writing to files in a temporary folder. Each run logs a fixed number of lines per thread;
// between runs both loggers are drained, so a run never measures the other's backlog.

#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"

namespace {

namespace fs = std::filesystem;
using norva::logutils::LogLine;
using norva::logutils::NorvaLogFileWriter;

// Times two logging macros under the same load and turns the result into an exit code. A single
// BenchContext owns both loggers and their folder; the Google Benchmark setup and teardown hooks
// call its drain(), which compares the lines submitted with the lines written. CMedianReporter
// picks the medians out of the results as they are reported, and main asks it for the comparison
// once the runs are over. The run names built in printComparison() must keep matching the options
// set in configure().
constexpr benchmark::IterationCount kLinesPerThread = 100000;
constexpr int kRepetitions = 9;
// spdlog gets a queue that holds a whole run, so it never blocks on its own writer.
constexpr std::size_t kSpdlogQueueSize = 4 * kLinesPerThread + 1024;

// Counts the lines the writer thread has written, so a run can wait for the backlog.
class CCountingWriter : public norva::logutils::norva_base_writer
{
public:
    explicit CCountingWriter(const std::string& path) : m_file(path) {}
    int open() override { return m_file.open(); }
    void close() override { m_file.close(); }
    void write(const std::shared_ptr<LogLine>& line) override
    {
        // Write first, count second: the release here pairs with the acquire in written(), so a
        // counted line has already been through the file writer.
        m_file.write(line);
        m_nWritten.fetch_add(1, std::memory_order_release);
    }
    std::uint64_t written() const { return m_nWritten.load(std::memory_order_acquire); }

private:
    NorvaLogFileWriter m_file;
    std::atomic<std::uint64_t> m_nWritten{0};
};

struct BenchContext
{
    fs::path folder;
    std::shared_ptr<CCountingWriter> ourWriter;
    std::shared_ptr<spdlog::logger> spdLogger;
    // Raised once per benchmark thread after its loop, not per line, so the shared atomic adds
    // nothing to the measured cost.
    std::atomic<std::uint64_t> ourSubmitted{0};

    BenchContext()
    {
        folder = fs::temp_directory_path() / ("norva_log_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ourWriter = std::make_shared<CCountingWriter>((folder / "norva_pylon_bench.log").string());
        norva::logutils::norva_logger::instance().initialize(ourWriter, norva::logutils::LEVEL_INFO);

        // Must come before the logger is created: async_factory takes the global pool, and would
        // make one with a default queue size if none existed.
        spdlog::init_thread_pool(kSpdlogQueueSize, 1);
        spdLogger =
            spdlog::basic_logger_mt<spdlog::async_factory>("bench", (folder / "spdlog_bench.log").string());
        spdLogger->set_pattern("[%Y-%m-%d %H:%M:%S.%e][%l][%P][%t][%s:%!:%#]:%v");
        spdLogger->set_level(spdlog::level::info);
    }
    // Both loggers are shut down before their folder is removed. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~BenchContext()
    {
        norva::logutils::norva_logger::instance().shutdown();
        spdLogger.reset();
        spdlog::shutdown();
        std::error_code error;
        fs::remove_all(folder, error);
    }

    void drain()
    {
        // Ends only when each submitted line has reached write(), so a line that is counted but
        // never written would hang the run here.
        while (ourWriter->written() < ourSubmitted.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        spdLogger->flush();
        while (spdlog::thread_pool()->queue_size() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

BenchContext& context()
{
    static BenchContext s_context;
    return s_context;
}

void drainBoth(const benchmark::State&)
{
    context().drain();
}

void BM_NorvaInfoThreeArgs(benchmark::State& state)
{
    BenchContext& bench = context();
    // Ids run from 880000 to at most 980002 (thread 3, last line), so they keep six digits and the
    // message length stays constant.
    std::int64_t orderId = 880000 + state.thread_index();
    const double price = 352.4;
    const std::string code = "SEHK_00700";
    for (auto _ : state) {
        NLOG_INFO << "order placed id:" << orderId << " price:" << price << " code:" << code;
        ++orderId;
    }
    bench.ourSubmitted.fetch_add(static_cast<std::uint64_t>(state.iterations()));
}

void BM_SpdlogInfoThreeArgs(benchmark::State& state)
{
    BenchContext& bench = context();
    std::int64_t orderId = 880000 + state.thread_index();
    const double price = 352.4;
    const std::string code = "SEHK_00700";
    for (auto _ : state) {
        SPDLOG_LOGGER_INFO(bench.spdLogger, "order placed id:{} price:{} code:{}", orderId, price, code);
        ++orderId;
    }
}

void configure(benchmark::internal::Benchmark* bench)
{
    bench->Iterations(kLinesPerThread)
        ->Repetitions(kRepetitions)
        ->UseRealTime()
        ->Setup(drainBoth)
        ->Teardown(drainBoth)
        ->Threads(1)
        ->Threads(4);
}

BENCHMARK(BM_NorvaInfoThreeArgs)->Apply(configure);
BENCHMARK(BM_SpdlogInfoThreeArgs)->Apply(configure);

// Collects the median of each run so both figures can be printed side by side.
class CMedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The key is the run name without the aggregate's name, such as
                // "BM_NorvaInfoThreeArgs/iterations:100000/repeats:9/real_time/threads:4".
                m_medians[run.run_name.str()] = run.GetAdjustedRealTime();
                m_unit = benchmark::GetTimeUnitString(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Returns the number of thread counts at which norva was slower; a tie passes. A pair with a
    // missing side, as after a benchmark filter, is skipped and does not count as a failure.
    int printComparison() const
    {
        int failures = 0;
        std::printf(
            "\nMedian cost of one INFO line with three arguments (wall time per call over all threads;"
            " in brackets the latency of one call on its thread):\n");
        for (int threads : {1, 4}) {
            const std::string suffix = "/iterations:" + std::to_string(kLinesPerThread) +
                                       "/repeats:" + std::to_string(kRepetitions) +
                                       "/real_time/threads:" + std::to_string(threads);
            const auto ours = m_medians.find("BM_NorvaInfoThreeArgs" + suffix);
            const auto theirs = m_medians.find("BM_SpdlogInfoThreeArgs" + suffix);
            if (ours == m_medians.end() || theirs == m_medians.end()) {
                continue;
            }
            const bool ok = ours->second <= theirs->second;
            failures += ok ? 0 : 1;
            // The bracketed figure undoes the division over threads: 100 ns per call with 4
            // threads prints as [400.0].
            std::printf("  %d thread(s): norva %.1f %s [%.1f], spdlog %.1f %s [%.1f] -> %s\n", threads,
                        ours->second, m_unit.c_str(), ours->second * threads, theirs->second, m_unit.c_str(),
                        theirs->second * threads, ok ? "norva not slower" : "norva SLOWER");
        }
        return failures;
    }

private:
    std::map<std::string, double> m_medians;
    std::string m_unit;
};

}  // namespace

// Exit codes: 0 when no compared median is slower, 1 for unrecognized arguments, 2 when norva lost
// at least one comparison.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Builds the loggers now, so their start-up cost stays out of the first run.
    context();
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int failures = reporter.printComparison();
    benchmark::Shutdown();
    return failures == 0 ? 0 : 2;
}
