// One filter run of the instrument search over a popup's cache of 30,000 generated instruments
// (SEHK stocks with Chinese names, HKFE and CME futures, warrants, US stocks): the model refilled
// from the cache and searched for "7", "700", "tx" and "腾讯", as a keystroke's timer runs it.
// Peer in the same run: a plain std::stable_sort of the same 30,000 rows by market rank.
// Printed: the median wall and thread CPU time of each (ms) and the ratio to the bare sort; the
// targets (at most 50 ms a run and 5x the sort) are checked on the CPU time.
// Usage: smart_keyboard_bench [instruments, default 30000] [runs, default 21]. Release build,
// offscreen.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "bussiness/bussiness_center.h"
#include "bussiness/meta_types.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiComponent/smartKeyboard/hpf_smart_keyboard_model.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

namespace {

using namespace norva::pylon;
using Clock = std::chrono::steady_clock;
namespace pbc = norva::common;

// Common characters of listed companies' short names.
const char* const kNameParts[] = {"腾讯", "控股", "银行", "中国", "集团", "科技", "地产", "能源", "电讯", "医药",
                                  "汽车", "保险", "国际", "发展", "置业", "证券", "电力", "实业", "航空", "建设"};

std::shared_ptr<pbc::InstrumentInfo> stock(int i)
{
    auto info = std::make_shared<pbc::InstrumentInfo>();
    char code[16];
    std::snprintf(code, sizeof code, "%05d", i % 100000);
    info->mutable_base()->set_exchange(pbc::SEHK);
    info->mutable_base()->set_instr_code(code);
    const std::string name = i == 700 ? std::string("腾讯控股")
                                      : std::string(kNameParts[i % 20]) + kNameParts[(i / 20) % 20];
    info->mutable_base()->set_cn_simple_name(name);
    info->mutable_base()->set_tc_simple_name(name);
    info->mutable_base()->set_cn_full_name(name + "有限公司");
    info->mutable_base()->set_en_full_name("Company " + std::to_string(i) + " Holdings Ltd");
    info->mutable_proc()->set_category_type(pbc::STOCKS);
    info->mutable_proc()->set_product_type(pbc::EQUITY_ORDINARY_SHARES);
    return info;
}

std::shared_ptr<pbc::InstrumentInfo> other(int i)
{
    auto info = std::make_shared<pbc::InstrumentInfo>();
    switch (i % 4) {
        case 0:  // an HKFE future
            info->mutable_base()->set_exchange(pbc::HKFE);
            info->mutable_base()->set_instr_code("HSI" + std::to_string(2601 + i));
            info->mutable_base()->set_cn_simple_name("恒指" + std::to_string(i));
            info->mutable_proc()->set_category_type(pbc::FUTURE);
            info->mutable_proc()->set_product_type(pbc::EQUITY_INDEX_FUTURE);
            break;
        case 1:  // a CME future
            info->mutable_base()->set_exchange(pbc::CME);
            info->mutable_base()->set_instr_code("ES" + std::to_string(i));
            info->mutable_base()->set_en_full_name("E-mini S&P 500 " + std::to_string(i));
            info->mutable_proc()->set_category_type(pbc::FUTURE);
            info->mutable_proc()->set_product_type(pbc::EQUITY_INDEX_FUTURE);
            break;
        case 2:  // a warrant
            info->mutable_base()->set_exchange(pbc::SEHK);
            info->mutable_base()->set_instr_code(std::to_string(60000 + i));
            info->mutable_base()->set_cn_simple_name("腾讯摩通" + std::to_string(i % 100) + "购A");
            info->mutable_proc()->set_product_type(pbc::WARRANT_DERIVATIVE_WARRANT);
            break;
        default:  // a US stock
            info->mutable_base()->set_exchange(pbc::NASDAQ);
            info->mutable_base()->set_instr_code("US" + std::to_string(i));
            info->mutable_base()->set_en_full_name("American Corp " + std::to_string(i));
            info->mutable_proc()->set_category_type(pbc::STOCKS);
            break;
    }
    return info;
}

double medianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct Sample
{
    double wallMs;
    double cpuMs;  // of this thread: what the run costs, whatever else the machine runs
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Sample timeRun(const std::function<void()>& run)
{
    const auto start = Clock::now();
    const double cpu = threadCpuMs();
    run();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), threadCpuMs() - cpu};
}

// Medians of the wall and the thread's CPU times.
Sample median(const std::vector<Sample>& samples)
{
    std::vector<double> wall, cpu;
    for (const Sample& s : samples) {
        wall.push_back(s.wallMs);
        cpu.push_back(s.cpuMs);
    }
    return {medianMs(wall), medianMs(cpu)};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 30000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    uicore::setApplicationFolder(QStringLiteral(NORVA_BENCH_SKIN_DIR));
    uicore::CUIResMgr::getInstance()->loadTheme(0);
    utils::InitMessageTypeRegistry();
    bussiness::registerMetaTypes();
    bussiness::CBussinessCenter::getInstance()->Init();

    // Two thirds stocks, the rest futures, warrants and US stocks.
    std::vector<datacenter::InstrumentPtr> instruments;
    instruments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        instruments.push_back(i % 3 != 2 ? stock(i) : other(i));
    }
    bussiness::CBussinessCenter::getInstance()->getDataCenter()->getContractData()->Initialize(instruments, false);

    ui::CStockCodeSmartKeyboardWidget popup(1, nullptr);
    ui::CHpfSmartKeyboardTableModel model;
    auto* traits = new ui::CHpfSmartKeyboarTraits(&model);
    model.setViewTraits(traits);
    popup.setKeyboardModel(&model);
    popup.setTraits(traits);
    popup.resize(256, 210);
    popup.queryInstrumentInfo();
    std::printf("instruments cached: %d\n", popup.cacheSize());

    // The bare peer: the same rows, ordered by rank alone.
    std::vector<std::shared_ptr<ui::CHpfSmartKeyboardData>> rows;
    for (const auto& instrument : instruments) {
        rows.push_back(std::make_shared<ui::CHpfSmartKeyboardData>(instrument, QString()));
    }
    std::vector<Sample> sortSamples;
    for (int r = 0; r < runs; ++r) {
        auto copy = rows;
        sortSamples.push_back(timeRun([&copy] {
            std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) {
                return ui::smartKeyboardMarketRank(a->instrument()) > ui::smartKeyboardMarketRank(b->instrument());
            });
        }));
    }
    const Sample sort = median(sortSamples);
    std::printf("bare std::stable_sort of %zu rows by rank: median %.2f ms (thread CPU %.2f ms)\n", rows.size(),
                sort.wallMs, sort.cpuMs);

    int failures = 0;
    for (const QString& text : {QStringLiteral("7"), QStringLiteral("700"), QStringLiteral("tx"), QStringLiteral("腾讯")}) {
        traits->setSearchKey(text);
        std::vector<Sample> samples;
        for (int r = 0; r < runs; ++r) {
            samples.push_back(timeRun([&] { popup.filter(text); }));
        }
        const Sample run = median(samples);
        // The targets on the thread's CPU time: on a shared machine the wall time also holds the
        // time other programs had the core.
        const bool ok = run.cpuMs <= 50.0 && run.cpuMs <= 5.0 * sort.cpuMs;
        failures += ok ? 0 : 1;
        std::printf("filter \"%s\": %d rows, first %s, median %.2f ms (thread CPU %.2f ms), %.1fx the bare sort%s\n",
                    text.toUtf8().constData(), model.rowCount(),
                    model.rowCount() > 0 ? model.rowAt(0)->key().toUtf8().constData() : "-", run.wallMs, run.cpuMs,
                    run.cpuMs / sort.cpuMs, ok ? "" : "  (above 50 ms or 5x the sort)");
    }
    return failures == 0 ? 0 : 1;
}
