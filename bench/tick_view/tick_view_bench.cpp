// The tick-by-tick view under a growing list: 20,000 ticks appended in bursts of 50, each burst
// followed by one repaint (the pending layout run, then a synchronous repaint of the viewport), as
// the tick widget feeds it. Peer in the same run: a plain QTableView over a QAbstractTableModel of
// the same rows (three text columns) with uniform, fixed row heights, scrolled to its bottom after
// each burst like ours. Printed: the median burst time of both around 1,000 rows (bursts ending at
// 500 to 1,500 rows) and at 20,000 rows (the last 20 bursts), and the growth of each.
// Usage: tick_view_bench [ticks, default 20000]. Release build, offscreen.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/ui_paths.h"
#include "ui/uiComponent/tickbytick_view/tickbytick_view.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBurst = 50;

struct Tick
{
    QString time;
    QString price;
    QString volume;
};

Tick tickAt(int i)
{
    return {QStringLiteral("09:%1:%2").arg(30 + i / 3600 % 30, 2, 10, QLatin1Char('0')).arg(i / 60 % 60, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1.%2").arg(380 + i % 7).arg(i % 1000, 3, 10, QLatin1Char('0')),
            QString::number(100 * (1 + i % 40))};
}

class PeerModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return QVariant();
        }
        const Tick& tick = m_rows[static_cast<size_t>(index.row())];
        return index.column() == 0 ? tick.time : index.column() == 1 ? tick.price : tick.volume;
    }
    void append(Tick tick)
    {
        const int row = static_cast<int>(m_rows.size());
        beginInsertRows(QModelIndex(), row, row);
        m_rows.push_back(std::move(tick));
        endInsertRows();
    }

private:
    std::vector<Tick> m_rows;
};

struct Burst
{
    int rows;
    double ms;
};

// Runs the bursts; add(i) appends tick i, view is repainted after each burst.
std::vector<Burst> run(QAbstractItemView& view, int total, const std::function<void(int)>& add)
{
    view.resize(260, 600);
    view.show();
    QApplication::processEvents();
    std::vector<Burst> bursts;
    for (int first = 0; first < total; first += kBurst) {
        const auto start = Clock::now();
        for (int i = first; i < std::min(total, first + kBurst); ++i) {
            add(i);
        }
        QApplication::processEvents();
        view.viewport()->repaint();
        bursts.push_back({std::min(total, first + kBurst),
                          std::chrono::duration<double, std::milli>(Clock::now() - start).count()});
    }
    return bursts;
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianBetween(const std::vector<Burst>& bursts, int low, int high)
{
    std::vector<double> values;
    for (const Burst& burst : bursts) {
        if (burst.rows >= low && burst.rows <= high) {
            values.push_back(burst.ms);
        }
    }
    return median(values);
}

double medianOfLast(const std::vector<Burst>& bursts, size_t count)
{
    std::vector<double> values;
    for (size_t i = bursts.size() > count ? bursts.size() - count : 0; i < bursts.size(); ++i) {
        values.push_back(bursts[i].ms);
    }
    return median(values);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    norva::pylon::uicore::setApplicationFolder(QStringLiteral(NORVA_BENCH_SKIN_DIR));
    norva::pylon::uicore::CUIResMgr::getInstance()->loadTheme(0);
    const int total = argc > 1 ? std::max(2000, std::atoi(argv[1])) : 20000;

    norva::pylon::ui::CTickByTickView ours(nullptr);
    const auto oursBursts = run(ours, total, [&ours](int i) {
        const Tick tick = tickAt(i);
        ours.addTick(tick.time, tick.price, 380000 + i % 7000, static_cast<std::uint64_t>(100 * (1 + i % 40)), 1 + i % 3,
                     i % 3, false);
    });

    PeerModel model;
    QTableView peer;
    peer.setModel(&model);
    peer.verticalHeader()->hide();
    peer.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    peer.verticalHeader()->setDefaultSectionSize(ours.rowHeight(0));
    peer.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const auto peerBursts = run(peer, total, [&model, &peer](int i) {
        model.append(tickAt(i));
        peer.scrollToBottom();
    });

    const double ours1k = medianBetween(oursBursts, 500, 1500);
    const double oursEnd = medianOfLast(oursBursts, 20);
    const double peer1k = medianBetween(peerBursts, 500, 1500);
    const double peerEnd = medianOfLast(peerBursts, 20);
    std::printf("tick view, %d ticks in bursts of %d, one repaint per burst; median burst ms\n", total, kBurst);
    std::printf("  ours: %.3f at 1,000 rows, %.3f at %d rows (x%.2f)\n", ours1k, oursEnd, total,
                ours1k > 0 ? oursEnd / ours1k : 0.0);
    std::printf("  peer: %.3f at 1,000 rows, %.3f at %d rows (x%.2f)\n", peer1k, peerEnd, total,
                peer1k > 0 ? peerEnd / peer1k : 0.0);
    std::printf("  at %d rows ours / peer: %.2f\n", total, peerEnd > 0 ? oursEnd / peerEnd : 0.0);
    return 0;
}
