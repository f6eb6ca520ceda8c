// Four feeder threads build new rows and add, update and remove them while the GUI thread reads
// rows and cells, sorts, filters and changes a delegate. Bounded loops, a watchdog, and the
// model's invariants checked once the feeders are done.
#include <gtest/gtest.h>

#include <QSet>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/UiCore/Table/table_test_rows.h"
#include "support/watchdog.h"

using namespace norva::pylon::uicore;
using namespace norva::test;

namespace {

constexpr int kFeeders = 4;
constexpr int kKeysPerFeeder = 60;
constexpr int kStepsPerFeeder = 6000;

QString feederKey(int feeder, int n)
{
    return QStringLiteral("f%1-%2").arg(feeder).arg(n, 3, 10, QChar('0'));
}

}  // namespace

TEST(HpfConcurrency, FeedersAndGuiReaders)
{
    Watchdog watchdog(std::chrono::seconds(240), "the concurrency test hangs");
    TestModel model(true);
    model.enableSum();
    ValueDelegate delegate;
    for (int f = 0; f < kFeeders; ++f) {
        for (int n = 0; n < kKeysPerFeeder; ++n) {
            delegate.setInt(feederKey(f, n), n % 7);
            delegate.setText(feederKey(f, n), n % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        }
    }
    model.setColumnDelegate(ColDelegate, &delegate);
    model.sortByColumn(ColInt, 0);

    std::atomic<int> running{kFeeders};
    // What each feeder leaves in the model: its keys that were last added, not removed.
    std::vector<QSet<QString>> present(kFeeders);
    std::vector<std::thread> feeders;
    for (int f = 0; f < kFeeders; ++f) {
        feeders.emplace_back([&, f] {
            unsigned seed = 977u * static_cast<unsigned>(f + 1);
            QSet<QString>& mine = present[static_cast<size_t>(f)];
            for (int step = 0; step < kStepsPerFeeder; ++step) {
                seed = seed * 1664525u + 1013904223u;
                const int n = static_cast<int>((seed >> 8) % kKeysPerFeeder);
                const int op = static_cast<int>((seed >> 20) % 10);
                RowValues v;
                v.key = feederKey(f, n);
                v.i = static_cast<int>((seed >> 4) % 1000);
                v.d = (seed % 100) * 0.25;
                v.name = (seed & 1) ? QStringLiteral("tencent") : QStringLiteral("hsbc");
                v.aliases = QStringList{v.key, v.name};
                if (op < 5) {
                    model.addRow(TestRow::make(v));
                    mine.insert(v.key);
                } else if (op < 8) {
                    model.updateRow(TestRow::make(v));
                } else {
                    model.removeRowByKey(v.key);
                    mine.remove(v.key);
                }
            }
            --running;
        });
    }

    // The GUI thread: paint-like reads, and now and then a sort, a filter or a delegate change.
    long reads = 0;
    int round = 0;
    while (running.load() > 0 || round < 5) {
        const int count = model.rowCount();
        for (int i = 0; i < count; i += 3) {
            const HpfRowPtr row = model.rowAt(i);
            if (row) {
                reads += row->key().size() > 0;
            }
            reads += model.cellText(i, ColKey).size() > 0;
            reads += model.cellInt(i, ColInt) != INT_MAX;
            QString background;
            QString frame;
            model.cellStyle(ColKey, i, background, frame);
        }
        reads += model.allRows().size();
        reads += model.indexOfKey(feederKey(round % kFeeders, round % kKeysPerFeeder)) >= -1;
        reads += model.statisticDouble(ColDouble) != DBL_MAX;
        switch (round % 6) {
        case 0:
            model.sortByColumn(round % 12 == 0 ? ColDelegate : ColDouble, round % 4 == 0 ? 1 : 0);
            break;
        case 1:
            model.setColumnFilter(ColName, ColumnFilterEntry{1, {QStringLiteral("ten")}});
            break;
        case 2:
            model.applyFilter({ColName}, {ColumnFilterEntry{}});
            break;
        case 3:
            model.setColumnFilter(ColDelegate, ColumnFilterEntry{0, {QStringLiteral("odd")}});
            break;
        case 4:
            model.setColumnFilter(ColDelegate, ColumnFilterEntry{});
            // A delegate value changed while feeders sort by it.
            delegate.setInt(feederKey(round % kFeeders, round % kKeysPerFeeder), round % 11);
            break;
        default:
            model.sortByColumn(ColInt, 0);
            break;
        }
        ++round;
    }
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    EXPECT_GT(reads, 0);

    // Invariants once the feeders stopped, with every filter off and a row column sorted.
    model.setColumnFilter(ColName, ColumnFilterEntry{});
    model.setColumnFilter(ColDelegate, ColumnFilterEntry{});
    model.sortByColumn(ColInt, 0);
    QSet<QString> expected;
    for (const QSet<QString>& mine : present) {
        expected.unite(mine);
    }
    const QList<HpfRowPtr> all = model.allRows();
    const QList<HpfRowPtr> view = model.viewRows();
    QSet<QString> allKeys;
    for (const HpfRowPtr& row : all) {
        allKeys.insert(row->key());
        EXPECT_EQ(model.findRow(row->key()), row);
    }
    EXPECT_EQ(allKeys.size(), all.size()) << "a key is held twice";
    EXPECT_EQ(allKeys, expected);
    EXPECT_EQ(view.size(), all.size());
    double sum = 0;
    for (int i = 0; i < view.size(); ++i) {
        EXPECT_EQ(view.at(i), all.at(i));
        sum += valuesOf(view.at(i)).d;
        if (i > 0) {
            EXPECT_LE(valuesOf(view.at(i - 1)).i, valuesOf(view.at(i)).i);
        }
    }
    EXPECT_NEAR(model.statisticDouble(ColDouble), sum, 1e-6);
    model.setColumnDelegate(ColDelegate, nullptr);
}
