// The minute chart under live updates: a 600 x 300 CMinChartWidget holding a full 390-minute day,
// then 1,000 updates through the chart's own calls, alternately a pushed bar of the last minute
// (addData: scale and a repaint of the whole item) and a snapshot (price, change and ratio texts:
// a repaint of the header band), each followed by the event loop turn that paints it. Peer in the
// same run: a bare QPainter polyline of the same 390 points into an image of the same size.
// The same updates are then made on the item alone, painted straight into an image of the chart's
// size clipped to what each update dirtied. Printed: the median cost of one update of each kind
// and of all, both ways, the peer's median and the ratios.
// Usage: min_chart_bench [updates, default 1000]. Release build, offscreen.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/ui_paths.h"
#include "ui/uiComponent/minChart/min_chart_item.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDay = 390;
constexpr int kWidth = 600;
constexpr int kHeight = 300;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

quint64 minuteTime(int i)
{
    const int minute = 9 * 60 + 31 + i;
    return 20261228000000ULL + static_cast<quint64>(minute / 60) * 10000 + static_cast<quint64>(minute % 60) * 100;
}

double priceAt(int i, int turn)
{
    return 380 + 5 * std::sin(i / 23.0) + 0.2 * std::sin(turn / 7.0);
}

// Paints what the last call made dirty, as the event loop does on the screen.
void paintPending()
{
    QApplication::processEvents();
    QApplication::processEvents();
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
    const int updates = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;

    norva::pylon::ui::CMinChartWidget chart(1);
    chart.resize(kWidth, kHeight);
    chart.show();
    chart.setStartTime(QTime(9, 30));
    chart.setPointCount(kDay);
    chart.setPrevClose(380);
    chart.setName(QStringLiteral("恒生指数"));
    double sum = 0;
    for (int i = 0; i < kDay; ++i) {
        sum += priceAt(i, 0);
        chart.addData(priceAt(i, 0), sum / (i + 1), 0, minuteTime(i));
    }
    paintPending();

    std::vector<double> bars;
    std::vector<double> snapshots;
    std::vector<double> all;
    for (int turn = 1; turn <= updates; ++turn) {
        const Clock::time_point start = Clock::now();
        if (turn % 2 == 1) {
            const double price = priceAt(kDay - 1, turn);
            chart.addData(price, sum / kDay, 0, minuteTime(kDay - 1));
        } else {
            const double price = priceAt(kDay - 1, turn);
            const double change = price - 380;
            chart.setPrice(QString::number(price, 'f', 3), change > 0 ? 0 : change < 0 ? 1 : 2);
            chart.setChange(QString::number(change, 'f', 3));
            chart.setRatio(QString::number(change / 380 * 100, 'f', 2) + QLatin1Char('%'));
        }
        paintPending();
        const double ms = msSince(start);
        (turn % 2 == 1 ? bars : snapshots).push_back(ms);
        all.push_back(ms);
    }

    // The same updates with the item painted straight into an image of the chart's size, clipped
    // to what each update made dirty, as the view asks it: no event loop, no window.
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    norva::pylon::ui::CMinChartItem* item = chart.item();
    std::vector<double> directBars;
    std::vector<double> directSnapshots;
    std::vector<double> directAll;
    for (int turn = 1; turn <= updates; ++turn) {
        const Clock::time_point start = Clock::now();
        QStyleOptionGraphicsItem option;
        if (turn % 2 == 1) {
            item->addData(priceAt(kDay - 1, turn), sum / kDay, 0, minuteTime(kDay - 1));
            option.exposedRect = item->boundingRect();
        } else {
            const double change = priceAt(kDay - 1, turn) - 380;
            item->setPrice(QString::number(380 + change, 'f', 3), change > 0 ? 0 : change < 0 ? 1 : 2);
            item->setChange(QString::number(change, 'f', 3));
            item->setRatio(QString::number(change / 380 * 100, 'f', 2) + QLatin1Char('%'));
            option.exposedRect = QRectF(0, 0, kWidth, 60);
        }
        QPainter painter(&target);
        painter.setClipRect(option.exposedRect);
        item->paint(&painter, &option, nullptr);
        painter.end();
        const double ms = msSince(start);
        (turn % 2 == 1 ? directBars : directSnapshots).push_back(ms);
        directAll.push_back(ms);
    }

    // The peer: the same 390 points as the chart placed them, one polyline into a same-size image.
    QPolygonF line;
    for (const auto& point : chart.item()->points()) {
        line << point->pricePos;
    }
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    std::vector<double> peer;
    for (int turn = 0; turn < updates; ++turn) {
        const Clock::time_point start = Clock::now();
        QPainter painter(&image);
        painter.setPen(norva::pylon::ui::CMinChartItem::priceLineColor());
        painter.drawPolyline(line);
        painter.end();
        peer.push_back(msSince(start));
    }

    const double peerMs = median(peer);
    std::printf("minute chart %d x %d, a %d-minute day, %d updates (bars and snapshots alternately); median ms\n", kWidth,
                kHeight, kDay, updates);
    std::printf("  through the view and its event loop:\n");
    std::printf("  bar (scale, whole item)      %.3f  (x%.1f of the polyline)\n", median(bars), median(bars) / peerMs);
    std::printf("  snapshot (header band)       %.3f  (x%.1f)\n", median(snapshots), median(snapshots) / peerMs);
    std::printf("  any update                   %.3f  (x%.1f)\n", median(all), median(all) / peerMs);
    std::printf("  the item painted into the image, clipped to the update:\n");
    std::printf("  bar (scale, whole item)      %.3f  (x%.1f)\n", median(directBars), median(directBars) / peerMs);
    std::printf("  snapshot (header band)       %.3f  (x%.1f)\n", median(directSnapshots), median(directSnapshots) / peerMs);
    std::printf("  any update                   %.3f  (x%.1f)\n", median(directAll), median(directAll) / peerMs);
    std::printf("  bare polyline of %d points  %.3f\n", line.size(), peerMs);
    return 0;
}
