// getAllInstrInfo on answers of 15,000, 30,000 and 60,000 instruments (parse, the records for the
// tables, CContractData::Initialize, a cache that takes the answer without SQLite) beside a bare
// ParseFromString of the same bytes, interleaved, medians of 7 runs, with the ratio at each size
// and its growth. Target: at most 3 times at every size.
// Usage: instrument_sync_bench [one size, for profiling]
// The target figure is the login's load into empty tables; the refresh into full tables, which
// also frees the tables it replaces, is printed beside it. Everything is timed by the thread's CPU
// time: on a loaded machine the wall clock mostly counts the time the thread waited for a core.

#include <time.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center.h"
#include "quote_msg_def.pb.h"

using namespace norva::pylon;
namespace pbq = norva::quote;
namespace pbc = norva::common;

namespace {

constexpr int kRuns = 7;

// Takes the answer as the cache client does, but writes nothing: no SQLite cost in the figure.
class CKeepingCache : public db::ISqliteCli
{
public:
    void Init(const QString&, const QString&, int) override {}
    std::shared_ptr<pbq::SyncInstrRsp> ReqInstruments() override { return std::make_shared<pbq::SyncInstrRsp>(); }
    void PersistInstruments(std::shared_ptr<pbq::SyncInstrRsp> instruments) override { m_kept = std::move(instruments); }
    bool DeleteInstruments() override { return true; }
    std::shared_ptr<pbq::QueryPlateSharedListMsgRsp> ReqPlateSharedList(const std::string&) override
    {
        return std::make_shared<pbq::QueryPlateSharedListMsgRsp>();
    }
    void PersistPlateSharedList(std::shared_ptr<pbq::QueryPlateSharedListMsgRsp>) override {}
    bool DeletePlateSharedList() override { return true; }
    std::shared_ptr<pbq::QueryKLineMsgRsp> ReqKline(std::shared_ptr<pbq::QueryKLineMsgReq>) override
    {
        return std::make_shared<pbq::QueryKLineMsgRsp>();
    }
    void PersistKline(std::shared_ptr<pbq::QueryKLineMsgRsp>) override {}
    void DelKline(std::shared_ptr<pbq::QueryKLineMsgRsp>) override {}
    std::shared_ptr<pbq::SyncInstrRsp> m_kept;
};

// A market's mix: HK and US stocks with their names, HKFE futures with dated contracts.
std::string buildAnswer(int count)
{
    pbq::SyncInstrRsp rsp;
    rsp.mutable_ret_result()->set_ret_code(pbc::SUCCESS);
    char code[32];
    for (int i = 0; i < count; ++i) {
        auto* instrument = rsp.add_instruments();
        auto* base = instrument->mutable_base();
        const int kind = i % 10;
        if (kind < 6) {
            std::snprintf(code, sizeof(code), "%05d", i);
            base->set_exchange(pbc::SEHK);
            instrument->mutable_proc()->set_category_type(pbc::STOCKS);
            instrument->mutable_proc()->set_product_type(pbc::EQUITY_ORDINARY_SHARES);
            instrument->mutable_stock()->set_preclose(300000 + i);
        } else if (kind < 9) {
            std::snprintf(code, sizeof(code), "US%05d", i);
            base->set_exchange(pbc::NASDAQ);
            instrument->mutable_proc()->set_category_type(pbc::STOCKS);
            instrument->mutable_proc()->set_product_type(pbc::EQUITY_ORDINARY_SHARES);
        } else {
            std::snprintf(code, sizeof(code), "F%02d%04d", (i / 10) % 100, 2701 + (i / 1000) % 12);
            base->set_exchange(pbc::HKFE);
            instrument->mutable_proc()->set_category_type(pbc::FUTURE);
            instrument->mutable_proc()->set_product_type(pbc::EQUITY_INDEX_FUTURE);
            instrument->mutable_future()->set_expire_date("20270128");
        }
        base->set_instr_code(code);
        base->set_cn_simple_name(std::string("名称") + code);
        base->set_tc_simple_name(std::string("名稱") + code);
        base->set_en_simple_name(std::string("Name ") + code);
        base->set_py_name(std::string("MC") + code);
        instrument->set_lot_size(100);
        instrument->set_price_tick(1);
        instrument->set_precision(3);
        instrument->set_trade_able(true);
        instrument->set_create_date("20200101");
    }
    return rsp.SerializeAsString();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct CpuTime
{
    double m_dMs;
};

CpuTime now()
{
    timespec at{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
    return {static_cast<double>(at.tv_sec) * 1e3 + static_cast<double>(at.tv_nsec) / 1e6};
}

double ms(CpuTime since)
{
    return now().m_dMs - since.m_dMs;
}

struct SizeFigures
{
    std::vector<double> ours;
    std::vector<double> bare;
    std::vector<double> refresh;
};

// One run of one size: the login's load into empty tables, the bare parse, and a refresh into the
// full tables of `refreshed`. False when the answer was not read whole.
bool runOnce(const std::string& data, int count, const std::shared_ptr<CKeepingCache>& cache,
             const std::shared_ptr<proxy::CProxyQuoteClient>& refreshProxy, SizeFigures& figures)
{
    auto dataCenter = std::make_shared<datacenter::CDataCenter>();
    auto proxy = std::make_shared<proxy::CProxyQuoteClient>(dataCenter, nullptr, cache);
    auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
    carrier->set_type(pbq::SYNC_INSTR_RSP);
    carrier->set_data(data);
    auto start = now();
    if (!proxy->getAllInstrInfo(carrier)) {
        std::fprintf(stderr, "the answer was not read\n");
        return false;
    }
    figures.ours.push_back(ms(start));
    start = now();
    pbq::SyncInstrRsp parsed;
    if (!parsed.ParseFromString(data)) {
        return false;
    }
    figures.bare.push_back(ms(start));
    if (parsed.instruments_size() != count || !dataCenter->getContractData()->findInstrument(pbc::SEHK, "00000")) {
        std::fprintf(stderr, "the lists are not complete\n");
        return false;
    }
    // A background refresh: the same answer replaces full tables.
    start = now();
    refreshProxy->getAllInstrInfo(carrier);
    figures.refresh.push_back(ms(start));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    utils::InitMessageTypeRegistry();
    std::vector<int> sizes = {15000, 30000, 60000};
    if (argc > 1) {
        sizes = {std::max(1, std::atoi(argv[1]))};
    }
    std::vector<std::string> answers;
    for (int size : sizes) {
        answers.push_back(buildAnswer(size));
        std::printf("answer: %d instruments, %zu bytes\n", size, answers.back().size());
    }
    auto cache = std::make_shared<CKeepingCache>();
    std::vector<SizeFigures> figures(sizes.size());
    std::vector<std::shared_ptr<proxy::CProxyQuoteClient>> refreshProxies;
    for (size_t i = 0; i < sizes.size(); ++i) {
        refreshProxies.push_back(
            std::make_shared<proxy::CProxyQuoteClient>(std::make_shared<datacenter::CDataCenter>(), nullptr, cache));
    }
    // The sizes side by side in every run: a loaded machine slows them alike.
    for (int run = 0; run < kRuns; ++run) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            if (!runOnce(answers[i], sizes[i], cache, refreshProxies[i], figures[i])) {
                return 1;
            }
        }
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double ourMs = median(figures[i].ours);
        const double bareMs = median(figures[i].bare);
        ratios.push_back(ourMs / bareMs);
        std::printf("%6d: getAllInstrInfo %8.2f ms, ParseFromString %7.2f ms, ratio %.2f (target <= 3: %s); "
                    "refresh into full tables %.2f ms, ratio %.2f\n",
                    sizes[i], ourMs, bareMs, ratios.back(), ratios.back() <= 3 ? "met" : "MISSED",
                    median(figures[i].refresh), median(figures[i].refresh) / bareMs);
    }
    if (sizes.size() == 3) {
        std::printf("growth 60,000 / 30,000: getAllInstrInfo %.2f, ParseFromString %.2f\n",
                    median(figures[2].ours) / median(figures[1].ours), median(figures[2].bare) / median(figures[1].bare));
    }
    // Where the time goes at the largest size: the steps one by one on a data center of their own.
    const std::string& data = answers.back();
    std::vector<double> copyMs;
    std::vector<double> initMs;
    std::vector<double> freeMs;
    auto steps = std::make_shared<datacenter::CDataCenter>();
    for (int run = 0; run < kRuns; ++run) {
        auto parsed = std::make_shared<pbq::SyncInstrRsp>();
        parsed->ParseFromString(data);
        auto start = now();
        std::vector<std::shared_ptr<pbc::InstrumentInfo>> copies;
        copies.reserve(static_cast<size_t>(parsed->instruments_size()));
        for (const auto& instrument : parsed->instruments()) {
            copies.push_back(std::make_shared<pbc::InstrumentInfo>(instrument));
        }
        copyMs.push_back(ms(start));
        start = now();
        steps->getContractData()->Initialize(copies, false);
        initMs.push_back(ms(start));
        start = now();
        copies.clear();
        parsed.reset();
        freeMs.push_back(ms(start));
    }
    std::printf("  of which at %d: copies %.2f ms, Initialize %.2f ms (freeing the answer after it %.2f ms)\n",
                sizes.back(), median(copyMs), median(initMs), median(freeMs));
    return 0;
}
