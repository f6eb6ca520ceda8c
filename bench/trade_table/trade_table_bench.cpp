// A trade table whose telling columns are kept in view (each as wide as its widest text) beside the
// same table with none kept, offscreen, in one run:
// - BM_Repaint: ten columns, the instrument locked and, kept = 1, side, price and profit kept;
//   one repaint (CBaseTradeTable::repaintRows and a render of the table) at 500, 5,000 and 20,000 rows.
// - BM_RepaintAfterChange: the same after one row's kept texts changed (updateRow), every third
//   change to the widest price.
// - BM_RepaintAfterWidestLeft: a row wider than all in each kept column added and a repaint, then
//   removed and a repaint (the columns narrow again).
// - BM_RetranslateUi: a language switch (every row's texts measured again) and a repaint.
// - BM_TodayOrderFlood: 今日委托 (CTodayOrderModel rows on a table set up as CTodayOrderPage sets
//   it up) of 5,000 orders; a network thread sends bursts of 200 order pushes through queued calls
//   and the GUI thread applies each as the page does (row made, upserted, page repaint); the time
//   of a burst, every push's repaint included.
// Each case reports "exact": 1 when every kept column is as wide as a measure of all its rows.
// Run it from a Release build: trade_table_bench [--benchmark_filter=...].
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/utils/ui_paths.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/future/today_order_page.h"

namespace {

using norva::pylon::ui::CBaseTradeData;
using norva::pylon::ui::CBaseTradeTable;
using norva::pylon::ui::CTodayOrderData;
using norva::pylon::ui::CTodayOrderModel;
using norva::pylon::ui::CTradeColumnsModel;
namespace uicore = norva::pylon::uicore;
namespace esunny = norva::trade_gateway;

// The window's least width; a trade table's height under the quote panels.
constexpr int kWidth = 1480;
constexpr int kHeight = 420;

class CBenchRow : public CBaseTradeData
{
public:
    CBenchRow(QString key, QStringList texts) : m_strKey(std::move(key)), m_texts(std::move(texts)) {}
    QString text(int column) const override { return m_texts.value(column); }
    QString key() const override { return m_strKey; }
    const QStringList& texts() const { return m_texts; }

private:
    QString m_strKey;
    QStringList m_texts;
};

constexpr int kSide = 2;
constexpr int kPrice = 3;
constexpr int kProfit = 7;

std::unique_ptr<CTradeColumnsModel> tenColumns()
{
    return std::make_unique<CTradeColumnsModel>("TradeTableBench",
                                                std::vector<CTradeColumnsModel::Column>{{"名称", 10},
                                                                                        {"代码", 10},
                                                                                        {"方向", 10},
                                                                                        {"价格", 6},
                                                                                        {"数量", 2},
                                                                                        {"时间", 10},
                                                                                        {"状态", 10},
                                                                                        {"盈亏", 6},
                                                                                        {"更新", 10},
                                                                                        {"备注", 10}});
}

QString keyOf(int row)
{
    return QStringLiteral("%1.HK").arg(row, 5, 10, QChar('0'));
}

// Row i's texts in its n-th version: prices and profits of several widths, the widest price
// only on one row in 997 (and on a row changed for it).
QStringList textsOf(int i, int version, bool widest = false)
{
    static const char* const names[] = {"腾讯控股", "小米集团-W", "汇丰控股", "美团-W", "阿里巴巴-SW"};
    static const char* const states[] = {"已报", "部分成交", "已成交", "已撤单"};
    const unsigned mix = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(version) * 40503u;
    const double price = widest || i % 997 == 0 ? 123456.789 : 1.0 + (mix % 90000) / 100.0;
    const double profit = (static_cast<int>(mix % 2000001) - 1000000) * 1.25;
    return {QString::fromUtf8(names[mix % 5]),
            keyOf(i),
            QString::fromUtf8(mix % 2 == 0 ? "买入" : "卖出"),
            QString::number(price, 'f', 3),
            QString::number(100 * (1 + mix % 50)),
            QStringLiteral("2023-04-04 09:%1:%2")
                .arg(mix / 60 % 60, 2, 10, QChar('0'))
                .arg(mix % 60, 2, 10, QChar('0')),
            QString::fromUtf8(states[mix / 7 % 4]),
            QString::number(profit, 'f', 2),
            QStringLiteral("2023-04-04 10:00:00"),
            QString()};
}

void setUpTable(CBaseTradeTable& table)
{
    // As every trade page installs its table.
    const std::uint32_t options =
        (table.tableOptions().value() & ~std::uint32_t(uicore::StatisticsRow)) | uicore::EmptyRowGrid;
    table.setTableOptions(uicore::TableOptions(options));
}

// 1 when each kept column is as wide as the least kept width, its title and every row's text ask.
int widthsExact(CBaseTradeTable& table, const std::vector<int>& kept)
{
    const uicore::IBaseTablePanel* panel = table.panel();
    for (const int column : kept) {
        const int measured = std::max({CBaseTradeTable::kKeptColumnWidth, table.headerCellWidth(column),
                                       panel->allRowsFitWidth(table.columnPosition(column))});
        const uicore::CBaseTableHeaderCell* cell = table.header()->cellOf(column);
        if (cell == nullptr || cell->contentWidth() != measured) {
            return 0;
        }
    }
    return 1;
}

void paint(CBaseTradeTable& table, QImage& image)
{
    table.repaintRows();
    table.render(&image);
}

// The ten-column table of state.range(0) rows, kept columns when state.range(1) is 1.
struct TenColumnTable
{
    explicit TenColumnTable(const benchmark::State& state)
        : model(tenColumns()),
          table(4, std::string(), nullptr),
          image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied)
    {
        setUpTable(table);
        table.setModel(model.get());
        table.setColumnLocked(0, true);
        if (state.range(1) != 0) {
            kept = {kSide, kPrice, kProfit};
            table.keepInView({kSide, kPrice, kProfit});
        }
        for (const int column : {5, 8}) {
            table.setColumnWidth(column, 144);
        }
        rows = static_cast<int>(state.range(0));
        for (int i = 0; i < rows; ++i) {
            model->addRow(std::make_shared<CBenchRow>(keyOf(i), textsOf(i, 0)));
        }
        table.resize(kWidth, kHeight);
        table.show();
        QApplication::processEvents();
        paint(table, image);
    }
    ~TenColumnTable() { table.setModel(nullptr); }

    std::unique_ptr<CTradeColumnsModel> model;
    CBaseTradeTable table;
    QImage image;
    std::vector<int> kept;
    int rows = 0;
};

void label(benchmark::State& state)
{
    state.SetLabel(state.range(1) != 0 ? "three kept" : "none kept");
}

void BM_Repaint(benchmark::State& state)
{
    TenColumnTable t(state);
    for (auto _ : state) {
        paint(t.table, t.image);
    }
    state.counters["exact"] = widthsExact(t.table, t.kept);
    label(state);
}

void BM_RepaintAfterChange(benchmark::State& state)
{
    TenColumnTable t(state);
    int next = 1;
    int version = 1;
    for (auto _ : state) {
        const int row = next;
        next = (next * 7 + 13) % t.rows;
        ++version;
        t.model->updateRow(std::make_shared<CBenchRow>(keyOf(row), textsOf(row, version, version % 3 == 0)));
        paint(t.table, t.image);
    }
    state.counters["exact"] = widthsExact(t.table, t.kept);
    label(state);
}

void BM_RepaintAfterWidestLeft(benchmark::State& state)
{
    TenColumnTable t(state);
    // A row wider than every other in each kept column.
    const QString key = keyOf(t.rows);
    QStringList texts = textsOf(t.rows, 0, true);
    texts[kSide] = QStringLiteral("买入开仓(强平)");
    texts[kPrice] = QStringLiteral("1234567.890");
    texts[kProfit] = QStringLiteral("-99999999999.99");
    for (auto _ : state) {
        auto row = std::make_shared<CBenchRow>(key, texts);
        t.model->addRow(row);
        paint(t.table, t.image);
        t.model->removeRow(row);
        paint(t.table, t.image);
    }
    state.counters["exact"] = widthsExact(t.table, t.kept);
    label(state);
}

void BM_RetranslateUi(benchmark::State& state)
{
    TenColumnTable t(state);
    for (auto _ : state) {
        t.table.retranslateUi();
        paint(t.table, t.image);
    }
    state.counters["exact"] = widthsExact(t.table, t.kept);
    label(state);
}

// ---- 今日委托 ----

std::shared_ptr<esunny::FutureOrderInfo> orderOf(int i, int version)
{
    static const char* const codes[] = {"MHIM4", "HSIM4", "HHIM4", "MCHM4"};
    auto order = std::make_shared<esunny::FutureOrderInfo>();
    const unsigned mix = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(version) * 40503u;
    order->set_exchange(norva::trade::common::HKFE);
    order->set_instr_code(codes[i % 4]);
    order->set_order_no(QStringLiteral("O-%1").arg(i, 6, 10, QChar('0')).toStdString());
    order->set_precision(2);
    order->set_direct(esunny::BSDirectType(1 + mix % 2));
    order->set_order_type(esunny::OrderTypeType(1));
    // Prices of 4 to 7 digits; a push now and then moves one to the widest.
    order->set_price(version % 50 == 49 ? 123456789 : 1800000 + static_cast<std::int64_t>(mix % 600000));
    order->set_vol(1 + mix % 20);
    order->set_match_qty(version % (1 + mix % 20));
    order->set_state(esunny::OrderStatusType(version == 0 ? 1 : 5));
    const int second = i % 36000;
    order->set_insert_time(QStringLiteral("2023-04-10 %1:%2:%3")
                               .arg(9 + second / 3600, 2, 10, QChar('0'))
                               .arg(second / 60 % 60, 2, 10, QChar('0'))
                               .arg(second % 60, 2, 10, QChar('0'))
                               .toStdString());
    order->set_update_time(order->insert_time());
    return order;
}

constexpr int kOrders = 5000;
constexpr int kBurst = 200;

void BM_TodayOrderFlood(benchmark::State& state)
{
    CTodayOrderModel model;
    CBaseTradeTable table(4, std::string(), nullptr);
    setUpTable(table);
    table.setModel(&model);
    // As CTodayOrderPage::setupUi.
    table.setColumnLocked(0, true);
    table.setColumnLocked(1, true);
    std::vector<int> kept;
    if (state.range(0) != 0) {
        kept = {2, 4};
        table.keepInView({2, 4});
    }
    for (const int column : {14, 16, 17}) {
        table.setColumnWidth(column, 144);
    }
    // CTradeListPage::repaintRows with the page's sort.
    const auto repaint = [&table] {
        table.refreshTable();
        table.setSortIndicator(14, 1);
        table.repaintRows();
    };
    for (int i = 0; i < kOrders; ++i) {
        model.addRow(std::make_shared<CTodayOrderData>(orderOf(i, 0), nullptr));
    }
    table.resize(kWidth, kHeight);
    table.show();
    repaint();
    QApplication::processEvents();

    // The page's UpdateData for a live push: the row made on the GUI thread, upserted, repainted.
    QObject receiver;
    std::atomic<int> applied{0};
    const auto apply = [&](const std::shared_ptr<esunny::FutureOrderInfo>& order) {
        const auto row = std::make_shared<CTodayOrderData>(order, nullptr);
        if (model.findRow(row->key())) {
            model.updateRow(row);
        } else {
            model.addRow(row);
        }
        repaint();
        applied.fetch_add(1, std::memory_order_relaxed);
    };
    int version = 0;
    for (auto _ : state) {
        applied = 0;
        const int first = version;
        std::thread network([&receiver, &apply, first] {
            for (int n = 0; n < kBurst; ++n) {
                const int push = first + n;
                auto order =
                    orderOf(static_cast<int>((static_cast<unsigned>(push) * 7919u) % kOrders), 1 + push);
                QMetaObject::invokeMethod(
                    &receiver, [&apply, order] { apply(order); }, Qt::QueuedConnection);
            }
        });
        while (applied.load(std::memory_order_relaxed) < kBurst) {
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        network.join();
        version += kBurst;
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.counters["exact"] = widthsExact(table, kept);
    state.SetLabel(state.range(0) != 0 ? "side and price kept" : "none kept");
    table.setModel(nullptr);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rows", "kept"});
    for (const int rows : {500, 5000, 20000}) {
        for (const int kept : {0, 1}) {
            b->Args({rows, kept});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Repaint)->Apply(sizes);
BENCHMARK(BM_RepaintAfterChange)->Apply(sizes);
BENCHMARK(BM_RepaintAfterWidestLeft)->Apply(sizes);
BENCHMARK(BM_RetranslateUi)->Apply(sizes);
BENCHMARK(BM_TodayOrderFlood)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    uicore::setApplicationFolder(QStringLiteral(NORVA_BENCH_SKIN_DIR));
    uicore::CUIResMgr::getInstance()->loadTheme(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
