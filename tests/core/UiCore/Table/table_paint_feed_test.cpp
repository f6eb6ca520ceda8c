// A table painted while writer threads update its model as fast as they can, so that a writer is
// nearly always waiting for the model's lock: every frame completes, the writers keep going while
// frames are painted, and the frames show the rows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/UiCore/Table/high_performance_table.h"
#include "support/table_body_rows.h"
#include "support/watchdog.h"

namespace norva::pylon::uicore {
namespace {

using test::BodyModel;
using test::BodyRow;

constexpr int kColumns = 8;
constexpr int kRows = 1500;
constexpr int kWriters = 4;
constexpr int kFrames = 4;

QString rowKey(int row)
{
    return QStringLiteral("k%1").arg(row, 4, 10, QChar('0'));
}

// Column 1 changes with every update, and the model is sorted by it: each update moves its row.
QStringList rowTexts(int row, unsigned value)
{
    QStringList texts;
    for (int c = 0; c < kColumns; ++c) {
        texts << QString::number(c == 1 ? value % 100000 : static_cast<unsigned>(row * kColumns + c));
    }
    return texts;
}

class Table : public CBaseHighPerformanceTable
{
public:
    Table() : CBaseHighPerformanceTable(3, nullptr, 0x7F)
    {
        setGridLine("clr_table_split_line", 1, 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
        setHeaderHeight(24);
        setStatisticsRowHeight(20);
        setTableOptions(TableOptions());
    }
};

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

TEST(TablePaintUnderFeed, FramesCompleteWhileWritersHammerTheModel)
{
    test::Watchdog watchdog(std::chrono::seconds(240), "a frame did not complete while writers fed the model");
    BodyModel model(kColumns);
    for (int r = 0; r < kRows; ++r) {
        model.addRow(BodyRow::make(rowKey(r), rowTexts(r, static_cast<unsigned>(r)), Qt::red));
    }
    model.sortByColumn(1, 0);
    Table table;
    table.resize(1000, 700);
    table.setModel(&model);
    table.show();

    std::atomic<bool> stop{false};
    std::atomic<long long> updates{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            unsigned seed = 7919u * static_cast<unsigned>(w + 1);
            while (!stop.load(std::memory_order_relaxed)) {
                seed = seed * 1664525u + 1013904223u;
                const int row = static_cast<int>((seed >> 8) % kRows);
                model.updateRow(BodyRow::make(rowKey(row), rowTexts(row, seed >> 4), Qt::red));
                updates.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    // Let the writers fill the lock's queue before the first frame.
    while (updates.load() < 1000) {
        std::this_thread::yield();
    }

    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    long long duringFrames = 0;
    int redPixels = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        table.refreshTable();
        const long long before = updates.load();
        image.fill(Qt::black);
        table.render(&image);
        duringFrames += updates.load() - before;
        QCoreApplication::processEvents();
        for (int y = 30; y < image.height() - 30; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                redPixels += isRed(image.pixel(x, y));
            }
        }
    }
    stop = true;
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_GT(duringFrames, 0) << "the writers stood still while frames were painted";
    EXPECT_GT(redPixels, 0) << "the frames show no row texts";
    EXPECT_EQ(model.rowCount(), kRows);
}

}  // namespace
}  // namespace norva::pylon::uicore
