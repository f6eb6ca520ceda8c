// getAllInstrInfo on an answer of 30,000 instruments (parse, the records for the tables,
// CContractData::Initialize, a cache that takes the answer without SQLite) beside a bare
// ParseFromString of the same bytes, interleaved, medians of 7 runs. Target: at most 4 times.
// The target figure is the login's load into empty tables; the refresh into full tables, which
// also frees the tables it replaces, is printed beside it.

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_sqlite_cli.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center.h"
#include "quote_msg_def.pb.h"

using Clock = std::chrono::steady_clock;
using namespace norva::pylon;
namespace pbq = norva::quote;
namespace pbc = norva::common;

namespace {

constexpr int kInstruments = 30000;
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
std::string buildAnswer()
{
    pbq::SyncInstrRsp rsp;
    rsp.mutable_ret_result()->set_ret_code(pbc::SUCCESS);
    char code[32];
    for (int i = 0; i < kInstruments; ++i) {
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

double ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    utils::InitMessageTypeRegistry();
    const std::string data = buildAnswer();
    std::printf("answer: %d instruments, %zu bytes\n", kInstruments, data.size());
    auto cache = std::make_shared<CKeepingCache>();
    std::vector<double> ours;
    std::vector<double> bare;
    std::vector<double> refresh;
    auto refreshed = std::make_shared<datacenter::CDataCenter>();
    auto refreshProxy = std::make_shared<proxy::CProxyQuoteClient>(refreshed, nullptr, cache);
    for (int run = 0; run < kRuns; ++run) {
        // The login's load: empty tables, as at the first answer of a run of the program.
        auto dataCenter = std::make_shared<datacenter::CDataCenter>();
        auto proxy = std::make_shared<proxy::CProxyQuoteClient>(dataCenter, nullptr, cache);
        auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
        carrier->set_type(pbq::SYNC_INSTR_RSP);
        carrier->set_data(data);
        auto start = Clock::now();
        if (!proxy->getAllInstrInfo(carrier)) {
            std::fprintf(stderr, "the answer was not read\n");
            return 1;
        }
        ours.push_back(ms(start));
        start = Clock::now();
        pbq::SyncInstrRsp parsed;
        if (!parsed.ParseFromString(data)) {
            return 1;
        }
        bare.push_back(ms(start));
        if (parsed.instruments_size() != kInstruments ||
            !dataCenter->getContractData()->findInstrument(pbc::SEHK, "00000")) {
            std::fprintf(stderr, "the lists are not complete\n");
            return 1;
        }
        // A background refresh: the same answer replaces full tables.
        start = Clock::now();
        refreshProxy->getAllInstrInfo(carrier);
        refresh.push_back(ms(start));
    }
    // Where the time goes: the same steps one by one on a data center of their own.
    std::vector<double> copyMs;
    std::vector<double> initMs;
    std::vector<double> freeMs;
    auto steps = std::make_shared<datacenter::CDataCenter>();
    for (int run = 0; run < kRuns; ++run) {
        auto parsed = std::make_shared<pbq::SyncInstrRsp>();
        parsed->ParseFromString(data);
        auto start = Clock::now();
        std::vector<std::shared_ptr<pbc::InstrumentInfo>> copies;
        copies.reserve(static_cast<size_t>(parsed->instruments_size()));
        for (const auto& instrument : parsed->instruments()) {
            copies.push_back(std::make_shared<pbc::InstrumentInfo>(instrument));
        }
        copyMs.push_back(ms(start));
        start = Clock::now();
        steps->getContractData()->Initialize(copies, false);
        initMs.push_back(ms(start));
        start = Clock::now();
        copies.clear();
        parsed.reset();
        freeMs.push_back(ms(start));
    }
    std::printf("  of which: copies %.2f ms, Initialize %.2f ms (freeing the answer after it %.2f ms)\n",
                median(copyMs), median(initMs), median(freeMs));
    const double ourMs = median(ours);
    const double bareMs = median(bare);
    std::printf("getAllInstrInfo   median %8.2f ms (min %.2f, max %.2f)\n", ourMs,
                *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()));
    std::printf("ParseFromString   median %8.2f ms (min %.2f, max %.2f)\n", bareMs,
                *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()));
    std::printf("ratio %.2f (target: at most 4); of the fastest runs %.2f\n", ourMs / bareMs,
                *std::min_element(ours.begin(), ours.end()) / *std::min_element(bare.begin(), bare.end()));
    std::printf("refresh into full tables: median %.2f ms, ratio %.2f\n", median(refresh), median(refresh) / bareMs);
    return 0;
}
