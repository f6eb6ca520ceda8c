// The row model under a live feed, model half: 5,000 and then 20,000 rows of 20 columns sorted by a
// column the feed changes, four feeder threads giving 100,000 updates per second in all (20 and 5
// per row), one reader walking the visible rows in a loop; three rounds of both sizes side by
// side, medians printed with the growth from 5,000 to 20,000 rows. Peer in the same run: Qt's QAbstractTableModel over a
// row vector and a key hash behind a QSortFilterProxyModel with dynamic sorting; the same updates
// are posted to the GUI thread (as Qt requires) and applied there with one setData and its
// dataChanged each. Printed: the cost per update (median, 99th percentile) and the sustained update
// rate of both.
// Usage: hpf_table_bench [seconds per side, default 3] [ours [noreader]]: "ours" skips the peer,
// "noreader" also the reader (what the feeders cost among themselves); hpf_table_bench rows N
// [seconds] runs one size of ours once (for profiling).
//
// Repaint half: hpf_table_bench paint [seconds per side, default 3]: the same feed into a
// 1920 x 1080 CBaseHighPerformanceTable (20 columns, number column and statistics row on),
// refreshTable and a full render into a QImage 60 times a second; peer: a QTableView with the
// default delegate over the model above behind its sorting proxy, same size, feed and renders
// (Qt's GUI thread applies the feed between frames as far as it can, each row's latest values
// first; see PeerFeed). Printed: median and 99th percentile of the full repaint of both, their
// ratio and how much of the feed Qt applied. A third argument sets the updates per row per second
// (default 20). A fourth argument "ours" skips the peer (for profiling).
#include <QAbstractTableModel>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/utils/ui_paths.h"

namespace hpf_bench {
// Compares the table's row model and its repaint with Qt's own model, sorting proxy and view under
// the same generated feed. main picks one of three modes: the repaint comparison, one size of ours
// alone, or rounds over two sizes. Four feeder threads own separate slices of the rows and pace
// themselves by the clock. They update our model directly, while Qt's model changes only on the
// GUI thread, through queued calls or PeerFeed. g_rows is shared by the whole program and must be
// set before a model is built and left alone until its run ends.
constexpr int kColumns = 20;
using Values = std::array<double, kColumns>;
}  // namespace hpf_bench
// The macro has to stand outside any namespace, so Values lives in a named one that can be spelled
// here. It lets QVariant carry a whole row into PeerModel::setData.
Q_DECLARE_METATYPE(hpf_bench::Values)

namespace {

using hpf_bench::kColumns;
using hpf_bench::Values;
using Clock = std::chrono::steady_clock;
using norva::pylon::uicore::HpfRowPtr;

// The rows of the run; the feed stays at 100,000 updates a second whatever their number.
int g_rows = 5000;
constexpr int kFeedPerSecond = 100000;
constexpr int kSortColumn = 5;
constexpr int kFeeders = 4;
int updatesPerRowPerSecond()
{
    return kFeedPerSecond / g_rows;
}
constexpr int kBatchesPerSecond = 1000;  // feeders pace themselves in 1 ms batches

QString keyOf(int row)
{
    return QStringLiteral("%1.HK").arg(row, 5, 10, QChar('0'));
}

// A deterministic feed: the next values of a row.
Values nextValues(unsigned& seed, int update)
{
    Values values{};
    for (int c = 0; c < kColumns; ++c) {
        // Unsigned overflow wraps, and the generator relies on it. seed belongs to the caller, so
        // successive calls continue one sequence, and equal start seeds give both sides of the
        // comparison the same values.
        seed = seed * 1664525u + 1013904223u;
        // The lowest 8 bits, the least random ones of such a generator, are dropped; the rest
        // becomes 0.00 to 999.99 plus the column number. A remainder of 12345 in column 5 gives
        // 123.45 + 5 = 128.45.
        values[static_cast<size_t>(c)] = (seed >> 8) % 100000 / 100.0 + c;
    }
    values[0] = update;
    return values;
}

// Returns the sample at position p * size, rounded down: 0.5 of 3 samples takes index 1, 0.99 of
// 180 takes index 178. The min keeps p = 1 inside the vector, and no samples give 0. nth_element
// reorders the vector, so the caller's samples lose their order.
double percentile(std::vector<double>& samples, double p)
{
    if (samples.empty()) {
        return 0;
    }
    const size_t index = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
    return samples[index];
}

// ---- ours ----

class BenchRow : public norva::pylon::uicore::IBaseHpfTableData
{
public:
    // A row is not changed after construction: an update builds a new BenchRow and hands it to the
    // model, so a thread still holding the old pointer reads consistent values without a lock.
    BenchRow(QString key, const Values& values) : m_strKey(std::move(key)), m_values(values) {}
    QString text(int column) const override { return QString::number(doubleValue(column)); }
    QString dataText(int column) const override { return text(column); }
    int intValue(int) const override { return INT_MAX; }
    double doubleValue(int column) const override
    {
        // The one place that reads the values; text and dataText are derived from it. A column out
        // of range gives DBL_MAX, and the integer methods return their type's maximum, as a row
        // holds doubles only.
        return column >= 0 && column < kColumns ? m_values[static_cast<size_t>(column)] : DBL_MAX;
    }
    qint64 int64Value(int) const override { return LLONG_MAX; }
    const QColor& textColor(int) const override { return m_color; }
    void cellStyle(int, int, QString&, QString&) const override {}
    QString key() const override { return m_strKey; }

private:
    QString m_strKey;
    Values m_values;
    QColor m_color;
};

// Supplies only column count, headers and type; adding, updating and sorting rows stay with
// IBaseHpfTableModel, which is the part being measured. Backgrounds, flags and statistics are left
// empty, so they add no work of their own.
class BenchModel : public norva::pylon::uicore::IBaseHpfTableModel
{
public:
    BenchModel() : IBaseHpfTableModel(true) {}
    int columnCount() const override { return kColumns; }
    QString headerText(int column) const override { return QString::number(column); }
    int columnType(int) const override { return QMetaType::Double; }
    void updateStatistic(int, QVariant&, int, const HpfRowPtr&, const HpfRowPtr&) override {}
    QString statisticText(int) const override { return QString(); }
    bool modelFlag() const override { return false; }
    const QColor* rowBackground(int) const override { return nullptr; }
    int cellFlags(int) const override { return 0; }
};

// Shared by both sides. A default Result, all zeros, stands in for a skipped peer, and main tests
// for that zero before dividing.
struct Result
{
    double medianNs = 0;
    double p99Ns = 0;
    double rate = 0;
    long long walks = 0;
};

// Runs the feeders against BenchModel for the given time, with the reader walking the rows
// alongside, and returns the cost of updateRow alone. The feeders are joined before stop is set,
// so the reader competes with them until the last update.
Result runOurs(double seconds, bool withReader)
{
    BenchModel model;
    unsigned seed = 1;
    for (int r = 0; r < g_rows; ++r) {
        model.addRow(std::make_shared<BenchRow>(keyOf(r), nextValues(seed, 0)));
    }
    model.sortByColumn(kSortColumn, 0);

    std::atomic<bool> stop{false};
    std::atomic<long long> walks{0};
    std::thread reader([&] {
        double checksum = 0;
        while (withReader && !stop.load(std::memory_order_relaxed)) {
            const int count = model.rowCount();
            for (int i = 0; i < count; ++i) {
                const HpfRowPtr row = model.rowAt(i);
                if (row) {
                    checksum += row->doubleValue(kSortColumn);
                }
            }
            walks.fetch_add(1, std::memory_order_relaxed);
        }
        // Column 5 holds values of 5 and more, so the sum does not reach -1; the test only gives
        // the sum a use, so that the compiler cannot drop the reads.
        if (checksum == -1) {
            std::puts("");
        }
    });

    const int rowsPerFeeder = g_rows / kFeeders;
    // Multiplying first matters: 1,250 rows * 20 / 1,000 is 25, while 20 / 1,000 would be 0. At
    // 20,000 rows it is 5,000 * 5 / 1,000, again 25, so four feeders give 100 updates per ms at
    // both sizes.
    const int perBatch = rowsPerFeeder * updatesPerRowPerSecond() / kBatchesPerSecond;  // 25
    const long long batches = static_cast<long long>(seconds * kBatchesPerSecond);
    std::vector<std::vector<double>> costs(kFeeders);
    // Set 20 ms ahead so that the threads can be created before the first batch is due. All
    // deadlines count from it.
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(20);
    std::vector<std::thread> feeders;
    for (int f = 0; f < kFeeders; ++f) {
        feeders.emplace_back([&, f] {
            unsigned feed = 1000u + static_cast<unsigned>(f);
            std::vector<double>& mine = costs[static_cast<size_t>(f)];
            mine.reserve(static_cast<size_t>(batches * perBatch));
            int next = 0;
            for (long long b = 0; b < batches; ++b) {
                // An absolute deadline: a feeder that falls behind does not sleep and catches up,
                // so a slow model shows as a longer run and a lower rate, not as fewer updates.
                std::this_thread::sleep_until(start + std::chrono::microseconds(b * 1000000 / kBatchesPerSecond));
                for (int u = 0; u < perBatch; ++u) {
                    const int row = f * rowsPerFeeder + next;
                    next = (next + 1) % rowsPerFeeder;
                    // The new row is built before the clock starts, so its key string and
                    // allocation are not in the cost.
                    auto fresh = std::make_shared<BenchRow>(keyOf(row), nextValues(feed, static_cast<int>(b)));
                    const Clock::time_point t0 = Clock::now();
                    model.updateRow(fresh);
                    mine.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
                }
            }
        });
    }
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    stop = true;
    reader.join();

    std::vector<double> all;
    for (const auto& mine : costs) {
        all.insert(all.end(), mine.begin(), mine.end());
    }
    Result result;
    result.rate = static_cast<double>(all.size()) / elapsed;
    result.medianNs = percentile(all, 0.5);
    result.p99Ns = percentile(all, 0.99);
    result.walks = walks.load();
    return result;
}

// ---- the Qt peer ----

class PeerModel : public QAbstractTableModel
{
public:
    PeerModel()
    {
        // The same seed as in runOurs, so both models start from the same rows. m_index maps each
        // key to its place in m_rows, which stays fixed because sorting happens in the proxy.
        unsigned seed = 1;
        m_rows.reserve(g_rows);
        for (int r = 0; r < g_rows; ++r) {
            m_index.insert(keyOf(r), r);
            m_rows.append(nextValues(seed, 0));
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : g_rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            return QVariant();
        }
        // A double in the QVariant makes the proxy compare numbers and not text.
        return m_rows.at(index.row())[static_cast<size_t>(index.column())];
    }
    // The whole row at once (column 0, a user role): one setData, one dataChanged over the row.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::UserRole) {
            return false;
        }
        m_rows[index.row()] = value.value<Values>();
        // The range spans columns 0 to 19 and with them the sort column, which makes the
        // dynamically sorting proxy put the row in its new place.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumns - 1));
        return true;
    }
    int rowOf(const QString& key) const { return m_index.value(key, -1); }

private:
    QVector<Values> m_rows;
    QHash<QString, int> m_index;
};

// Runs the same feed against Qt's model. The feeders only post; updates, the reader's walks and
// the samples all happen on the GUI thread inside exec, so costs and walks need no lock. The last
// update ends exec, which makes the elapsed time cover the whole queue.
Result runPeer(double seconds)
{
    PeerModel model;
    QSortFilterProxyModel proxy;
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&model);
    proxy.sort(kSortColumn, Qt::AscendingOrder);

    std::vector<double> costs;
    const int rowsPerFeeder = g_rows / kFeeders;
    const int perBatch = rowsPerFeeder * updatesPerRowPerSecond() / kBatchesPerSecond;
    const long long batches = static_cast<long long>(seconds * kBatchesPerSecond);
    costs.reserve(static_cast<size_t>(batches * perBatch * kFeeders));
    // 3,000 batches * 25 * 4 = 300,000 at 3 seconds. The call that stores the last sample quits
    // the event loop, so this has to be the exact number posted.
    const long long total = batches * perBatch * kFeeders;

    // The reader walks the visible rows between events, as a paint would.
    long long walks = 0;
    QTimer walker;
    QObject::connect(&walker, &QTimer::timeout, [&] {
        double checksum = 0;
        for (int i = 0; i < proxy.rowCount(); ++i) {
            checksum += proxy.data(proxy.index(i, kSortColumn)).toDouble();
        }
        walks += checksum != -1;
    });
    // A timer of 0 ms fires when the event loop has worked off its waiting events, so walks take
    // turns with the updates and do not run beside them.
    walker.start(0);

    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(20);
    std::vector<std::thread> feeders;
    for (int f = 0; f < kFeeders; ++f) {
        feeders.emplace_back([&, f] {
            unsigned feed = 1000u + static_cast<unsigned>(f);
            int next = 0;
            for (long long b = 0; b < batches; ++b) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(b * 1000000 / kBatchesPerSecond));
                for (int u = 0; u < perBatch; ++u) {
                    const QString key = keyOf(f * rowsPerFeeder + next);
                    next = (next + 1) % rowsPerFeeder;
                    const Values values = nextValues(feed, static_cast<int>(b));
                    // Queued, because the model may be changed only on the thread it lives on. key
                    // and values are copied since the feeder moves on; the rest is held by
                    // reference and outlives the calls, as exec returns only after the last one.
                    QMetaObject::invokeMethod(
                        &model,
                        [&, key, values] {
                            // Starts when the call runs, so the time it waited in the queue counts
                            // towards the rate but not the cost.
                            const Clock::time_point t0 = Clock::now();
                            const int row = model.rowOf(key);
                            model.setData(model.index(row, 0), QVariant::fromValue(values), Qt::UserRole);
                            costs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
                            if (static_cast<long long>(costs.size()) == total) {
                                QCoreApplication::quit();
                            }
                        },
                        Qt::QueuedConnection);
                }
            }
        });
    }
    QCoreApplication::exec();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    walker.stop();

    Result result;
    result.rate = static_cast<double>(costs.size()) / elapsed;
    result.medianNs = percentile(costs, 0.5);
    result.p99Ns = percentile(costs, 0.99);
    result.walks = walks;
    return result;
}

// ---- repaint half ----

constexpr int kFramesPerSecond = 60;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct PaintResult
{
    double medianMs = 0;
    double p99Ms = 0;
    double medianCpuMs = 0;  // the GUI thread's own processor time: what a loaded machine does not add
    int frames = 0;
    long long fed = 0;      // the peer's updates fed and applied
    long long applied = 0;
};

struct Frames
{
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

PaintResult summarise(Frames& measured)
{
    std::vector<double>& frames = measured.wallMs;
    PaintResult result;
    result.medianCpuMs = percentile(measured.cpuMs, 0.5);
    result.frames = static_cast<int>(frames.size());
    result.medianMs = percentile(frames, 0.5);
    result.p99Ms = percentile(frames, 0.99);
    return result;
}

// Four feeders at 20 updates per second per row until stop; apply(key, values) does the update.
int g_paintRate = updatesPerRowPerSecond();

// stop is captured by reference and must outlive the threads; the caller sets it and joins them
// before anything apply refers to goes away. apply is copied into each feeder and runs on all four
// at once, so what it touches must bear concurrent calls.
template <class Apply>
std::vector<std::thread> startFeed(std::atomic<bool>& stop, Apply apply)
{
    std::vector<std::thread> feeders;
    const int rowsPerFeeder = g_rows / kFeeders;
    // Whole updates per 1 ms batch; a slow rate spreads them over longer batches.
    const int perSecond = rowsPerFeeder * g_paintRate;
    // At 5,000 rows and a rate of 5, a feeder owes 1,250 * 5 = 6,250 updates a second: 6 per batch
    // and 6,250 / 6 = 1,041 batches, which rounding leaves at 6,246. The lower bounds of 1 keep
    // both divisors from being 0.
    const int perBatch = std::max(perSecond / kBatchesPerSecond, 1);
    const int batchesPerSecond = std::max(perSecond / perBatch, 1);
    const Clock::time_point start = Clock::now();
    for (int f = 0; f < kFeeders; ++f) {
        feeders.emplace_back([&stop, apply, f, rowsPerFeeder, perBatch, batchesPerSecond, start] {
            unsigned feed = 1000u + static_cast<unsigned>(f);
            int next = 0;
            for (long long b = 0; !stop.load(std::memory_order_relaxed); ++b) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(b * 1000000 / batchesPerSecond));
                for (int u = 0; u < perBatch; ++u) {
                    const int row = f * rowsPerFeeder + next;
                    next = (next + 1) % rowsPerFeeder;
                    apply(row, nextValues(feed, static_cast<int>(b)));
                }
            }
        });
    }
    return feeders;
}

// Frames at 60 per second: before(), then the timed full render of the widget.
template <class Before>
Frames runFrames(QWidget& widget, double seconds, Before before)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    Frames frames;
    const int count = static_cast<int>(seconds * kFramesPerSecond);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        // Frame 90 is due 1.5 s after the start. A slow frame makes the next one start at once and
        // none is skipped, so 3 seconds stay 180 frames and the run gets longer. The cast comes
        // first because i * 1000000 would overflow an int from i = 2,148.
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(i) * 1000000 /
                                                                        kFramesPerSecond));
        QCoreApplication::processEvents();
        // Runs outside both measurements, so what it does, such as applying the peer's updates, is
        // not part of the frame figures.
        before();
        const double cpu0 = threadCpuMs();
        const Clock::time_point t0 = Clock::now();
        widget.render(&image);
        frames.wallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        frames.cpuMs.push_back(threadCpuMs() - cpu0);
    }
    return frames;
}

class BenchTable : public norva::pylon::uicore::CBaseHighPerformanceTable
{
public:
    BenchTable() : CBaseHighPerformanceTable(1, nullptr, 0x7F)
    {
        setGridLine("clr_table_split_line", 1, 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
        setHeaderHeight(24);
        setBackgroundKeys("clr_table_background", "clr_table_number_background");
        setSelectionKeys("clr_table_background_selected", "clr_table_background_selected_no_focus");
        setNumberColumnStyle("clr_table_text_default", "fnt_table_number_default", Qt::AlignCenter);
        setStatisticsRowHeight(20);
        setTableOptions(norva::pylon::uicore::TableOptions());
    }
};

// Feeds the model straight from the feeder threads while this thread refreshes and renders the
// table. The feeders are stopped and joined before the function returns, because their lambda
// refers to the local model.
PaintResult paintOurs(double seconds)
{
    BenchModel model;
    unsigned seed = 1;
    for (int r = 0; r < g_rows; ++r) {
        model.addRow(std::make_shared<BenchRow>(keyOf(r), nextValues(seed, 0)));
    }
    BenchTable table;
    table.resize(kWidth, kHeight);
    table.setModel(&model);
    const int width = (kWidth - 80) / kColumns;
    for (int c = 0; c < kColumns; ++c) {
        table.setColumnWidth(c, width);
    }
    table.setSortIndicator(kSortColumn, 0);
    table.show();

    std::atomic<bool> stop{false};
    std::vector<std::thread> feeders = startFeed(stop, [&model](int row, const Values& values) {
        model.updateRow(std::make_shared<BenchRow>(keyOf(row), values));
    });
    Frames frames = runFrames(table, seconds, [&table] { table.refreshTable(); });
    stop = true;
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    return summarise(frames);
}

// The peer's feed: Qt's model must be changed on the GUI thread, which cannot apply a full feed
// with dynamic sorting (one queued call per update only grows the queue, and no frame comes). The
// feeders leave each row's latest values here; before a frame the GUI thread applies waiting rows
// for at most kPeerApplyMs, oldest first, and the rest wait for the next frame.
class PeerFeed
{
public:
    // m_latest and m_queued have one entry per row, so the row numbers given to put must lie below
    // the g_rows of this moment. A row number stands in m_waiting exactly when its m_queued flag
    // is 1, hence never twice, and the queue cannot grow beyond g_rows.
    PeerFeed() : m_latest(g_rows), m_queued(g_rows, 0) {}
    // Overwrites values not yet taken: two puts for row 7 before a take count 2 in m_fed, leave
    // one entry in the queue and hand out the second values.
    void put(int row, const Values& values)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_latest[static_cast<size_t>(row)] = values;
        ++m_fed;
        if (m_queued[static_cast<size_t>(row)] == 0) {
            m_queued[static_cast<size_t>(row)] = 1;
            m_waiting.push_back(row);
        }
    }
    bool take(int& row, Values& values)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting.empty()) {
            return false;
        }
        row = m_waiting.front();
        m_waiting.pop_front();
        // The flag is cleared and the values are read under one lock, so a later put queues the
        // row again and no update is left without an entry.
        m_queued[static_cast<size_t>(row)] = 0;
        values = m_latest[static_cast<size_t>(row)];
        return true;
    }
    long long fed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fed;
    }

private:
    std::mutex m_mutex;
    std::vector<Values> m_latest;
    std::vector<char> m_queued;
    std::deque<int> m_waiting;
    long long m_fed = 0;
};

// About half of a frame's 16.7 ms, which leaves the rest for rendering.
constexpr double kPeerApplyMs = 8;

PaintResult paintPeer(double seconds)
{
    PeerModel model;
    QSortFilterProxyModel proxy;
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&model);
    proxy.sort(kSortColumn, Qt::AscendingOrder);
    QTableView view;
    view.setModel(&proxy);
    view.resize(kWidth, kHeight);
    view.verticalHeader()->setDefaultSectionSize(21);
    view.horizontalHeader()->setDefaultSectionSize((kWidth - 80) / kColumns);
    view.show();
    PeerFeed feed;
    std::atomic<bool> stop{false};
    std::vector<std::thread> feeders =
        startFeed(stop, [&feed](int row, const Values& values) { feed.put(row, values); });
    long long applied = 0;
    Frames frames = runFrames(view, seconds, [&] {
        const Clock::time_point end = Clock::now() + std::chrono::microseconds(static_cast<long long>(kPeerApplyMs * 1000));
        int row = 0;
        Values values{};
        // The clock is tested before take: in the other order, a row taken just as the time ran
        // out would be lost from the queue. One setData may still run past the end.
        while (Clock::now() < end && feed.take(row, values)) {
            model.setData(model.index(model.rowOf(keyOf(row)), 0), QVariant::fromValue(values), Qt::UserRole);
            ++applied;
        }
    });
    stop = true;
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    QCoreApplication::processEvents();
    PaintResult result = summarise(frames);
    result.fed = feed.fed();
    result.applied = applied;
    return result;
}

int runPaint(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin; a value
    // from the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    norva::pylon::uicore::setApplicationFolder(QStringLiteral(NORVA_BENCH_SKIN_DIR));
    norva::pylon::uicore::CUIResMgr::getInstance()->loadTheme(0);
    const double seconds = argc > 2 ? std::max(0.5, std::atof(argv[2])) : 3.0;
    g_paintRate = argc > 3 ? std::max(1, std::atoi(argv[3])) : updatesPerRowPerSecond();
    const PaintResult ours = paintOurs(seconds);
    const bool onlyOurs = argc > 4 && std::string(argv[4]) == "ours";
    const PaintResult peer = onlyOurs ? PaintResult() : paintPeer(seconds);
    std::printf("table repaint: %d rows x %d columns at %dx%d, %d feeders at %d updates/s, %d frames/s, %.1f s each\n",
                g_rows, kColumns, kWidth, kHeight, kFeeders, g_rows * g_paintRate, kFramesPerSecond, seconds);
    std::printf("%-52s %10s %10s %8s %12s\n", "", "median ms", "p99 ms", "frames", "median cpu");
    std::printf("%-52s %10.2f %10.2f %8d %12.2f\n", "ours: refreshTable + render of the table", ours.medianMs,
                ours.p99Ms, ours.frames, ours.medianCpuMs);
    std::printf("%-52s %10.2f %10.2f %8d %12.2f\n", "Qt: QTableView render over the sorting proxy", peer.medianMs,
                peer.p99Ms, peer.frames, peer.medianCpuMs);
    if (!onlyOurs) {
        std::printf("Qt applied %lld of %lld updates fed (the rest coalesced or left waiting)\n", peer.applied,
                    peer.fed);
    }
    const double ratio = peer.medianMs > 0 ? ours.medianMs / peer.medianMs : 0;
    std::printf("ours median %.2f ms (target <= 16.7): %s\n", ours.medianMs, ours.medianMs <= 16.7 ? "met" : "MISSED");
    std::printf("median repaint ours / Qt = %.2f (target <= 0.50): %s\n", ratio, ratio <= 0.5 ? "met" : "MISSED");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Paint mode needs a QApplication, and a process can have only one application object at a
    // time, so it branches off before the QCoreApplication below is built.
    if (argc > 1 && std::string(argv[1]) == "paint") {
        return runPaint(argc, argv);
    }
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::string(argv[1]) == "rows") {
        // At least one row per feeder; with fewer, rowsPerFeeder would be 0 and the feeders would
        // divide by it.
        g_rows = std::max(kFeeders, std::atoi(argv[2]));
        const Result ours = runOurs(argc > 3 ? std::max(0.5, std::atof(argv[3])) : 3.0, true);
        std::printf("%d rows: median %.0f ns, p99 %.0f ns, %.0f updates/s\n", g_rows, ours.medianNs, ours.p99Ns,
                    ours.rate);
        return 0;
    }
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
    const bool onlyOurs = argc > 2 && std::string(argv[2]) == "ours";
    const bool withReader = !(argc > 3);
    constexpr int kRounds = 3;
    const int sizes[] = {5000, 20000};
    std::vector<Result> ours[2];
    std::vector<Result> peer[2];
    for (int round = 0; round < kRounds; ++round) {
        for (int size = 0; size < 2; ++size) {
            g_rows = sizes[size];
            ours[size].push_back(runOurs(seconds, withReader));
            peer[size].push_back(onlyOurs ? Result() : runPeer(seconds));
        }
    }
    auto median = [](const std::vector<Result>& results, double Result::*field) {
        std::vector<double> values;
        for (const Result& result : results) {
            values.push_back(result.*field);
        }
        return percentile(values, 0.5);
    };
    std::printf("row model: %d feeders at %d updates/s in all, rows x %d columns sorted by a fed column, %.1f s each, "
                "medians of %d rounds\n",
                kFeeders, kFeedPerSecond, kColumns, seconds, kRounds);
    std::printf("%-52s %12s %12s %14s\n", "", "median ns", "p99 ns", "updates/s");
    for (int size = 0; size < 2; ++size) {
        char label[80];
        std::snprintf(label, sizeof(label), "ours, %d rows: updateRow on the feeder threads", sizes[size]);
        std::printf("%-52s %12.0f %12.0f %14.0f\n", label, median(ours[size], &Result::medianNs),
                    median(ours[size], &Result::p99Ns), median(ours[size], &Result::rate));
        std::snprintf(label, sizeof(label), "Qt, %d rows: setData + dataChanged + dynamic sort", sizes[size]);
        std::printf("%-52s %12.0f %12.0f %14.0f\n", label, median(peer[size], &Result::medianNs),
                    median(peer[size], &Result::p99Ns), median(peer[size], &Result::rate));
    }
    const double p99Ratio = median(peer[0], &Result::p99Ns) > 0
                                ? median(ours[0], &Result::p99Ns) / median(peer[0], &Result::p99Ns)
                                : 0;
    const double ratio = median(peer[0], &Result::medianNs) > 0
                             ? median(ours[0], &Result::medianNs) / median(peer[0], &Result::medianNs)
                             : 0;
    const double rate20k = median(ours[1], &Result::rate);
    std::printf("p99 ours / Qt at 5,000 rows = %.2f (target <= 1): %s\n", p99Ratio, p99Ratio <= 1 ? "met" : "MISSED");
    std::printf("median cost ours / Qt at 5,000 rows = %.2f (target <= 0.50): %s\n", ratio,
                ratio <= 0.5 ? "met" : "MISSED");
    std::printf("ours sustains %.0f updates/s at 20,000 rows (target %d): %s\n", rate20k, kFeedPerSecond,
                rate20k >= 0.98 * kFeedPerSecond ? "met" : "MISSED");
    // There are four times as many rows, so about 1 means the cost does not depend on their number
    // and 4 that it grows in step. The lower bound of 1 ns keeps the division defined when the
    // peer was skipped.
    std::printf("growth 20,000 / 5,000 rows: median %.2f, p99 %.2f (Qt %.2f, %.2f)\n",
                median(ours[1], &Result::medianNs) / median(ours[0], &Result::medianNs),
                median(ours[1], &Result::p99Ns) / median(ours[0], &Result::p99Ns),
                median(peer[1], &Result::medianNs) / std::max(1.0, median(peer[0], &Result::medianNs)),
                median(peer[1], &Result::p99Ns) / std::max(1.0, median(peer[0], &Result::p99Ns)));
    return 0;
}
