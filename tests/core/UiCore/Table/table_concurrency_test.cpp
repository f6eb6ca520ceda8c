// Four feeder threads build new rows and add, update and remove them while the GUI thread reads
// rows and cells, sorts, filters and changes a delegate. Bounded loops, a watchdog, and the
// model's invariants checked once the feeders are done.
#include <gtest/gtest.h>

#include <QSet>

#include <atomic>
#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/UiCore/Table/table_test_rows.h"
#include "support/watchdog.h"

using namespace norva::pylon::uicore;
using namespace norva::test;

namespace {

// The feeders own 4 * 60 = 240 keys between them and make 6000 writes each, so one key is added,
// changed and removed about a hundred times in a run.
constexpr int kFeeders = 4;
constexpr int kKeysPerFeeder = 60;
constexpr int kStepsPerFeeder = 6000;

// The feeder's number leads the key, so two feeders never write the same key, and what each one
// leaves behind can be told without looking at the others. Feeder 2 with n = 7 gives "f2-007".
QString feederKey(int feeder, int n)
{
    return QStringLiteral("f%1-%2").arg(feeder).arg(n, 3, 10, QChar('0'));
}

}  // namespace

TEST(HpfConcurrency, FeedersAndGuiReaders)
{
    // Declared first and so destroyed last: it still stands while the feeders below are joined.
    Watchdog watchdog(std::chrono::seconds(240), "the concurrency test hangs");
    TestModel model(true);
    model.enableSum();
    ValueDelegate delegate;
    // Every key has its delegate values before any row exists. The values n % 7 repeat, so a sort
    // through the delegate meets many ties.
    for (int f = 0; f < kFeeders; ++f) {
        for (int n = 0; n < kKeysPerFeeder; ++n) {
            delegate.setInt(feederKey(f, n), n % 7);
            delegate.setText(feederKey(f, n), n % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        }
    }
    model.setColumnDelegate(ColDelegate, &delegate);
    model.sortByColumn(ColInt, 0);

    // Counted down by each feeder as its last act; the reading loop below goes on until it is
    // zero.
    std::atomic<int> running{kFeeders};
    // What each feeder leaves in the model: its keys that were last added, not removed.
    std::vector<QSet<QString>> present(kFeeders);
    std::vector<std::thread> feeders;
    // The vector has its full size before the first thread starts and is not resized, so each
    // feeder's reference into it stays valid. A feeder touches its own set alone, and the sets are
    // read after the joins, so they need no lock.
    for (int f = 0; f < kFeeders; ++f) {
        // The feeder's number is captured by value because the loop variable moves on; the rest is
        // captured by reference and outlives the threads, which are joined in this function.
        feeders.emplace_back([&, f] {
            unsigned seed = 977u * static_cast<unsigned>(f + 1);
            QSet<QString>& mine = present[static_cast<size_t>(f)];
            for (int step = 0; step < kStepsPerFeeder; ++step) {
                // A linear congruential step; unsigned arithmetic wraps, so the overflow is well
                // defined. The low bits of such a generator have short periods, which is why the
                // key and the operation come from higher bits.
                seed = seed * 1664525u + 1013904223u;
                const int n = static_cast<int>((seed >> 8) % kKeysPerFeeder);
                const int op = static_cast<int>((seed >> 20) % 10);
                RowValues v;
                v.key = feederKey(f, n);
                v.i = static_cast<int>((seed >> 4) % 1000);
                // Multiples of 0.25 up to 24.75 are exact in binary, so adding and subtracting
                // them in any order leaves no rounding error in the sum.
                v.d = (seed % 100) * 0.25;
                v.name = (seed & 1) ? QStringLiteral("tencent") : QStringLiteral("hsbc");
                v.aliases = QStringList{v.key, v.name};
                // Of ten draws five add, three update and two remove. An update leaves the set of
                // keys alone: updating a key that is not held must not bring it in, and the
                // comparison with the expected keys would show it.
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
    // Feeders that finish early still leave at least five rounds, which cover the first five cases
    // of the switch.
    while (running.load() > 0 || round < 5) {
        // The count is a snapshot. Feeders may remove rows while the loop runs, so i can lie past
        // the end by the time a row or cell is read; the row is therefore tested before use, and
        // the cell reads have to cope with a stale index.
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
        // These comparisons are not the check, they only use the results. What counts is that
        // whole-list reads, key lookups and the statistic run while rows are being written.
        reads += model.allRows().size();
        reads += model.indexOfKey(feederKey(round % kFeeders, round % kKeysPerFeeder)) >= -1;
        reads += model.statisticDouble(ColDouble) != DBL_MAX;
        switch (round % 6) {
        case 0:
            // Rounds 0, 12, 24 sort by the delegate with order 1, and rounds 6, 18, 30 by the
            // double with order 0, since a multiple of 12 is also one of 4 and the others are not.
            model.sortByColumn(round % 12 == 0 ? ColDelegate : ColDouble, round % 4 == 0 ? 1 : 0);
            break;
        case 1:
            // The keyword is part of "tencent" and not of "hsbc", so about half of the rows leave
            // the view until the next round takes the filter off with an empty entry.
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
    // After the joins the feeders' sets and the model can be read with nothing else writing to
    // them.
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    EXPECT_GT(reads, 0);

    // Invariants once the feeders stopped, with every filter off and a row column sorted.
    model.setColumnFilter(ColName, ColumnFilterEntry{});
    model.setColumnFilter(ColDelegate, ColumnFilterEntry{});
    // The integer belongs to the row itself, so the order checked below does not rest on delegate
    // values that were changed during the run.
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
        // Compares pointers: the lookup by key and the list must hold the same row object, not two
        // with equal values.
        EXPECT_EQ(model.findRow(row->key()), row);
    }
    EXPECT_EQ(allKeys.size(), all.size()) << "a key is held twice";
    // Fails both when an added key was lost and when a removed one came back.
    EXPECT_EQ(allKeys, expected);
    EXPECT_EQ(view.size(), all.size());
    double sum = 0;
    for (int i = 0; i < view.size(); ++i) {
        EXPECT_EQ(view.at(i), all.at(i));
        sum += valuesOf(view.at(i)).d;
        if (i > 0) {
            // Not strictly less: the integers are drawn from 0 to 999 and may repeat.
            EXPECT_LE(valuesOf(view.at(i - 1)).i, valuesOf(view.at(i)).i);
        }
    }
    // The model's figure after thousands of concurrent writes is held against a sum taken afresh
    // from the rows.
    EXPECT_NEAR(model.statisticDouble(ColDouble), sum, 1e-6);
    // The delegate is declared after the model and so is destroyed before it; the model must let
    // go of the pointer first.
    model.setColumnDelegate(ColDelegate, nullptr);
}

namespace {

// A model whose update of one key throws before it changes anything.
class ThrowingModel : public TestModel
{
public:
    // The key is tested before the base class is called, so the stored row keeps its values when
    // this throws. Other keys take the usual path.
    int updateRowUnlocked(const HpfRowPtr& row) override
    {
        if (row && row->key() == QStringLiteral("boom")) {
            throw std::runtime_error("boom");
        }
        return TestModel::updateRowUnlocked(row);
    }
};

}  // namespace

// Writes from several threads are done one after another, possibly by another caller's thread:
// each call still answers for its own row and throws what its own write threw.
TEST(HpfConcurrency, EachWriteAnswersForItself)
{
    Watchdog watchdog(std::chrono::seconds(120), "the write answers test hangs");
    ThrowingModel model;
    constexpr int kRowsPerFeeder = 50;
    constexpr int kRounds = 400;
    // The value -1 is written by no other call, as the rounds start at 1, so finding it at the end
    // proves that no throwing update got through.
    model.addRow(TestRow::make([] {
        RowValues v;
        v.key = QStringLiteral("boom");
        v.i = -1;
        return v;
    }()));
    for (int f = 0; f < kFeeders; ++f) {
        for (int n = 0; n < kRowsPerFeeder; ++n) {
            RowValues v;
            v.key = feederKey(f, n);
            v.i = 0;
            model.addRow(TestRow::make(v));
        }
    }
    // Unsorted: an update keeps the row's place, which is what updateRow answers.
    std::vector<std::vector<int>> places(kFeeders);
    for (int f = 0; f < kFeeders; ++f) {
        for (int n = 0; n < kRowsPerFeeder; ++n) {
            places[static_cast<size_t>(f)].push_back(model.indexOfKey(feederKey(f, n)));
        }
    }
    std::atomic<int> wrong{0};
    std::atomic<int> thrown{0};
    std::vector<std::thread> feeders;
    for (int f = 0; f < kFeeders; ++f) {
        feeders.emplace_back([&, f] {
            for (int round = 1; round <= kRounds; ++round) {
                for (int n = 0; n < kRowsPerFeeder; ++n) {
                    RowValues v;
                    v.key = feederKey(f, n);
                    v.i = round;
                    // Each key has a place of its own, so an answer that belonged to another
                    // thread's write would not match.
                    if (model.updateRow(TestRow::make(v)) != places[static_cast<size_t>(f)][static_cast<size_t>(n)]) {
                        ++wrong;
                    }
                }
                // Each feeder meets this in 400 / 20 = 20 rounds, feeder 3 in rounds 3, 23 and so
                // on to 383, which makes 80 throws in all. An exception thrown in another caller's
                // thread would leave this count short.
                if (round % 20 == f) {
                    RowValues v;
                    v.key = QStringLiteral("boom");
                    try {
                        model.updateRow(TestRow::make(v));
                    } catch (const std::runtime_error&) {
                        ++thrown;
                    }
                }
            }
        });
    }
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(thrown.load(), kFeeders * kRounds / 20);
    for (int f = 0; f < kFeeders; ++f) {
        for (int n = 0; n < kRowsPerFeeder; ++n) {
            // The last round wrote 400 to every row, so a lower value means a lost or reordered
            // write.
            EXPECT_EQ(valuesOf(model.findRow(feederKey(f, n))).i, kRounds);
        }
    }
    EXPECT_EQ(valuesOf(model.findRow(QStringLiteral("boom"))).i, -1);
}

// The row model's lock: writers exclude everyone, readers only writers, and under a steady stream
// of the one neither waits for ever.
TEST(HpfConcurrency, TheLockExcludesAndLetsBothSidesIn)
{
    Watchdog watchdog(std::chrono::seconds(120), "the lock test hangs");
    CRowModelLock lock;
    // Plain integers on purpose of the check: the lock alone guards them. Writers raise both
    // together, so a reader that finds them unequal has overlapped a writer.
    long first = 0;
    long second = 0;
    // Atomic because readers share the lock and change it at the same time. It goes up after the
    // lock is taken and down before the guard releases it, so a writer holding the lock must find
    // zero.
    std::atomic<int> readersInside{0};
    std::atomic<bool> broken{false};
    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    std::atomic<long> writes{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 3; ++w) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                std::unique_lock<CRowModelLock> guard(lock);
                if (readersInside.load() != 0) {
                    broken = true;
                }
                ++first;
                ++second;
                ++writes;
            }
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                std::shared_lock<CRowModelLock> guard(lock);
                ++readersInside;
                if (first != second) {
                    broken = true;
                }
                --readersInside;
                ++reads;
            }
        });
    }
    // Both sides go on while the other keeps the lock busy.
    for (int check = 0; check < 5; ++check) {
        const long readsBefore = reads.load();
        const long writesBefore = writes.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        // In each 40 ms both counters have to move, so neither side may be starved. The checks are
        // non-fatal: a return from here would destroy joinable threads, which ends the process.
        EXPECT_GT(reads.load(), readsBefore);
        EXPECT_GT(writes.load(), writesBefore);
    }
    stop = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_FALSE(broken.load());
    // Two writers inside at once could lose an increment of the plain counter, while the atomic
    // one would still count both.
    EXPECT_EQ(first, writes.load());
    EXPECT_EQ(second, first);
}
