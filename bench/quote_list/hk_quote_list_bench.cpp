// The Hong Kong board list under a live feed, in a 1600 x 1000 panel offscreen.
// Pushes: 5,000 rows all subscribed (no visible-row rule), 4 feeder threads storing snapshots in
// the real CUserData at 20 a second per row (100,000/s) for the run, the rows on screen among
// them changing at times spread over each row's period; printed: GUI-thread CPU per
// applied push, paints per second, how busy the GUI thread was, and p50/p99 from the store's
// setData to the end of the paint that shows the value (rows on screen). Peer in the same run: Qt's
// QTableView over a QAbstractTableModel of the same rows, the same feeders and store, one queued
// call per push, the same row recalculation and dataChanged for each changed cell.
// Load: reloadRows of the 5,000 rows up to the end of the first paint, beside the same 5,000 x 31
// texts put into a QStandardItemModel behind a QTableView up to its first paint (median of 5).
// Usage: hk_quote_list_bench [seconds per side, default 10] [ours]: "ours" skips the peer's pushes
// (for profiling). Release build.
#include <time.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/base_table.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/contract_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"
#include "ui/uiPannel/quote/panel_quoter_stocks.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace {

namespace pbq = norva::quote;
using norva::pylon::ui::CHpfQuoterStocksData;
using Clock = std::chrono::steady_clock;

// Drives a quote panel and a QTableView with the same synthetic feed and prints what each costs
// the GUI thread. CFeeders numbers the pushes of each row and encodes that number in the price, so
// the price a row holds tells which push has been applied. Feeder threads put timed samples into
// Samples, and CPaintWatch on the GUI thread closes them after a paint. runFeed() ties these
// together for one side; main first times the loading of rows, then runs the feed for each side
// and prints the targets.
constexpr int kRows = 5000;
constexpr int kColumns = CHpfQuoterStocksData::kColumnCount;
constexpr int kFeeders = 4;
// 5,000 rows at 20 a second are 100,000 pushes a second, or 25 per millisecond for each of the 4
// feeders.
constexpr int kPerRowPerSecond = 20;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr std::int64_t kBasePrice = 100000;  // 100.000 at precision 3

// Row 0 is "00001" and row 4999 is "05000". Code that turns a code back into a row subtracts 1, so
// both directions must change together.
std::string codeOf(int row)
{
    char code[16];
    std::snprintf(code, sizeof code, "%05d", row + 1);
    return code;
}

// Counts the calling thread alone, so it has to be called on the GUI thread; the feeders' own work
// is then left out.
double threadCpuMs()
{
    timespec at{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
    return at.tv_sec * 1e3 + at.tv_nsec / 1e6;
}

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Takes a copy because it sorts. The rank is rounded to the nearest element: with 5 values and p
// 0.5, 0.5 * 4 + 0.5 = 2.5 gives index 2, the middle one. An empty input gives 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5))];
}

// Each step of seq raises the last price by 0.001: seq 250 gives 100250, which is 100.250 at
// precision 3. shownSeq() and oursShown() reverse this, so the price formula and theirs must stay
// in step. The ratio uses integer division: 250 * 10000 / 100000 = 25, and a seq below 10 gives 0.
std::shared_ptr<pbq::QuoteSnapshot> snapshotOf(int row, std::int64_t seq)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::SEHK);
    message->mutable_common_info()->set_instr_code(codeOf(row));
    message->mutable_common_info()->set_precision(3);
    message->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(1));
    message->set_last(kBasePrice + seq);
    message->set_high(kBasePrice + seq + 500);
    message->set_low(kBasePrice - 500);
    message->set_open(kBasePrice);
    message->set_rise_fall(seq);
    message->set_r_f_ratio(seq * 10000 / kBasePrice);
    message->set_volume(1000000 + seq * 100);
    message->set_turnover(100000000 + seq * 10000);
    return message;
}

// A proxy that asks no server.
class CQuietProxy : public norva::pylon::proxy::CProxyQuoteClient
{
public:
    explicit CQuietProxy(std::shared_ptr<norva::pylon::datacenter::IDataCenter> center)
        : CProxyQuoteClient(std::move(center), nullptr, nullptr)
    {
    }
    int RegisterSubscriber(const std::string&, bool) override { return 1; }
    // Drops the request and never calls the callback, so subscribing through this proxy brings in
    // no data and the feeders remain the source of the pushes.
    void Subscribe(int, InstrumentList, pbq::SubscribeMsgType, SubscribeCallback, bool, pbq::SessionType) override {}
};

// Store writes of the rows on screen, for the latency from setData to the paint that shows them.
struct Samples
{
    struct Sample
    {
        int row;
        std::int64_t seq;
        Clock::time_point stored;
    };
    // Guards pending and latencies, which feeder threads and the GUI thread share. watched is read
    // without it, so it must be filled before the feeders start and left alone while they run.
    std::mutex mutex;
    std::vector<Sample> pending;
    std::vector<double> latencies;
    std::vector<char> watched = std::vector<char>(kRows, 0);
};

// Four threads, each a quarter of the rows in a shuffled order, 1 ms batches at the given rate;
// every push a higher price of its row than the one before.
class CFeeders
{
public:
    CFeeders(std::shared_ptr<norva::pylon::datacenter::CUserData> user, Samples& samples)
        : m_user(std::move(user)), m_samples(samples), m_seq(kRows)
    {
    }
    // Joins the threads before the members they use are destroyed. After an explicit stop() the
    // thread list is empty, so this second call does nothing more.
    ~CFeeders() { stop(); }

    void start()
    {
        // Cleared before the threads start, or they would leave their loop at once. The sequence
        // numbers are not reset here; they begin at 0 with each new CFeeders object.
        m_stop = false;
        m_stored = 0;
        for (int f = 0; f < kFeeders; ++f) {
            m_threads.emplace_back([this, f] { run(f); });
        }
    }
    void stop()
    {
        m_stop = true;
        for (auto& thread : m_threads) {
            thread.join();
        }
        m_threads.clear();
    }
    long long stored() const { return m_stored.load(); }
    // A plain read of a value that a feeder writes, so call it only after stop() has joined the
    // threads, as runFeed() does.
    std::int64_t lastSeq(int row) const { return m_seq[static_cast<std::size_t>(row)]; }

private:
    void run(int feeder)
    {
        const int type = norva::pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>();
        std::vector<std::string> keys;
        std::vector<int> rows;
        // Steps by the number of feeders: feeder 1 gets rows 1, 5, 9 and so on. No row has two
        // writers, which is why m_seq needs no lock.
        for (int row = feeder; row < kRows; row += kFeeders) {
            rows.push_back(row);
        }
        // Each feeder goes through its rows in a fixed shuffled order: the rows on screen change
        // at times spread over the period, as a market's do, not all in the same millisecond.
        std::shuffle(rows.begin(), rows.end(), std::mt19937(static_cast<std::mt19937::result_type>(feeder + 1)));
        // Built after the shuffle, so keys[i] belongs to rows[i]. The key of row 0 is
        // "SEHK_00001_0", the same form the peer subscribes to.
        for (int row : rows) {
            keys.push_back("SEHK_" + codeOf(row) + "_0");
        }
        // Pushes per 1 ms batch for this feeder's rows.
        const double perBatch = static_cast<double>(rows.size()) * kPerRowPerSecond / 1000.0;
        // Carries the fraction of a push over to the next batch: at 2.5 per batch the loop would
        // send 2, then 3. With the present constants it is 25 each time.
        double owed = 0;
        std::size_t next = 0;
        auto due = Clock::now();
        while (!m_stop.load()) {
            owed += perBatch;
            for (; owed >= 1; owed -= 1) {
                // Wraps round the 1,250 rows of this feeder; at 25 per millisecond one pass takes
                // 50 ms, which gives each row its 20 pushes a second.
                const std::size_t at = next++ % rows.size();
                const int row = rows[at];
                const std::int64_t seq = ++m_seq[static_cast<std::size_t>(row)];
                auto snapshot = snapshotOf(row, seq);
                // Taken before setData, so the time spent inside the store counts towards the
                // latency.
                const auto stored = Clock::now();
                m_user->setData(type, keys[at], snapshot);
                if (m_samples.watched[static_cast<std::size_t>(row)]) {
                    std::lock_guard<std::mutex> lock(m_samples.mutex);
                    m_samples.pending.push_back({row, seq, stored});
                }
                m_stored.fetch_add(1, std::memory_order_relaxed);
            }
            // Advances from the previous due time, not from now. After a late batch sleep_until
            // returns at once until the feeder has caught up, so the average rate holds.
            due += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(due);
        }
    }

    std::shared_ptr<norva::pylon::datacenter::CUserData> m_user;
    Samples& m_samples;
    std::vector<std::int64_t> m_seq;  // each row written by one feeder only
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_stored{0};
};

// Runs the widget's paint itself, then takes the samples whose value the widget now shows.
class CPaintWatch : public QObject
{
public:
    using Shown = std::function<std::int64_t(int row)>;  // the seq the view shows for a row
    CPaintWatch(QWidget* widget, Samples& samples, Shown shown)
        : m_samples(samples), m_shown(std::move(shown))
    {
        widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_inside lets a paint that arrives during the nested event() call pass through without
        // being handled twice.
        if (event->type() != QEvent::Paint || m_inside) {
            return false;
        }
        m_inside = true;
        // Called through QObject, where event() is public; in QWidget it is protected.
        static_cast<QObject*>(watched)->event(event);
        m_inside = false;
        ++paints;
        const auto now = Clock::now();
        std::lock_guard<std::mutex> lock(m_samples.mutex);
        auto& pending = m_samples.pending;
        std::size_t kept = 0;
        for (const auto& sample : pending) {
            // A newer value also settles the older ones it replaced: when the view shows 7,
            // samples 5, 6 and 7 are closed and 8 stays pending.
            if (m_shown(sample.row) >= sample.seq) {
                m_samples.latencies.push_back(msBetween(sample.stored, now));
            } else {
                // Compacts the list in place. kept never runs ahead of the element being read, so
                // no unread sample is overwritten.
                pending[kept++] = sample;
            }
        }
        pending.resize(kept);
        return true;
    }

private:
    Samples& m_samples;
    Shown m_shown;
    bool m_inside = false;
};

// Results of one side. Latencies are in milliseconds and cost per push in microseconds. The cost
// includes the catching up after the feed, while paints, rate and busy share cover the feed alone.
struct PushFigures
{
    double cpuPerPushUs = 0;
    double paintsPerSecond = 0;
    double busyPercent = 0;
    double p50 = 0;
    double p99 = 0;
    double perSecond = 0;  // the feed as it came out, over its whole time
    long long pushes = 0;
    std::size_t samples = 0;
};

// The feed for the run's seconds with the event loop running, then until the view has caught up.
PushFigures runFeed(const std::shared_ptr<norva::pylon::datacenter::CUserData>& user, Samples& samples,
                    CPaintWatch& watch, const std::function<std::int64_t(int)>& shown, int seconds)
{
    // New feeders start from sequence 0, so both sides receive the same numbering. This function
    // must run on the GUI thread, as it reads that thread's CPU clock and runs its event loop.
    CFeeders feeders(user, samples);
    const int paintsBefore = watch.paints;
    const double cpuStart = threadCpuMs();
    const auto start = Clock::now();
    feeders.start();
    {
        // A real event loop, which sleeps while nothing is due: a loop of processEvents calls
        // would spin and count its spinning as the GUI thread's work.
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Joins the feeders before the clock is read, so feedMs covers the whole time in which pushes
    // were stored, and lastSeq() may be read from here on.
    feeders.stop();
    const double feedMs = msBetween(start, Clock::now());
    const int paints = watch.paints - paintsBefore;
    const double cpuFeed = threadCpuMs() - cpuStart;
    // Caught up: the last row written shows its last value.
    {
        QEventLoop loop;
        QElapsedTimer drain;
        drain.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            bool caught = true;
            // Checks every 97th row, 52 of the 5,000, to keep the poll itself cheap, since its CPU
            // time is part of cpuAll.
            for (int row = 0; row < kRows && caught; row += 97) {
                caught = shown(row) >= feeders.lastSeq(row);
            }
            // Gives up after 10 seconds, so a view that never catches up cannot hang the
            // benchmark.
            if (caught || drain.elapsed() >= 10000) {
                loop.quit();
            }
        });
        poll.start(5);
        loop.exec();
    }
    const double cpuAll = threadCpuMs() - cpuStart;
    PushFigures figures;
    figures.pushes = feeders.stored();
    figures.cpuPerPushUs = figures.pushes > 0 ? cpuAll * 1000.0 / static_cast<double>(figures.pushes) : 0;
    figures.paintsPerSecond = paints * 1000.0 / feedMs;
    figures.perSecond = static_cast<double>(figures.pushes) * 1000.0 / feedMs;
    figures.busyPercent = cpuFeed * 100.0 / feedMs;
    std::lock_guard<std::mutex> lock(samples.mutex);
    figures.p50 = percentile(samples.latencies, 0.50);
    figures.p99 = percentile(samples.latencies, 0.99);
    figures.samples = samples.latencies.size();
    // Samples still pending were never seen in a paint; they are dropped and have no part in the
    // percentiles.
    samples.latencies.clear();
    samples.pending.clear();
    return figures;
}

// The peer's model: the same rows, one queued call per push, dataChanged for each changed cell.
class CPeerModel : public QAbstractTableModel
{
public:
    explicit CPeerModel(const std::vector<std::shared_ptr<CHpfQuoterStocksData>>& rows) : m_rows(rows)
    {
        // Maps the instrument code to its row number, which equals the feeders' row number because
        // the rows are passed in the order of the instruments.
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            m_index.insert(QString::fromStdString(codeOf(static_cast<int>(i))), static_cast<int>(i));
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return QVariant();
        }
        return m_rows[static_cast<std::size_t>(index.row())]->text(index.column());
    }
    // Must run on the GUI thread, as it changes the rows and emits dataChanged; the subscription
    // in main gets it there with a queued call. A snapshot with an unknown code is ignored.
    void apply(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
    {
        const auto found = m_index.constFind(QString::fromStdString(snapshot->common_info().instr_code()));
        if (found == m_index.constEnd()) {
            return;
        }
        const int r = found.value();
        auto& slot = m_rows[static_cast<std::size_t>(r)];
        // The new values go into a clone, so the old row keeps its texts for the comparison below.
        auto row = std::static_pointer_cast<CHpfQuoterStocksData>(slot->cloneRow());
        row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(snapshot->common_info());
        row->recalcData(snapshot);
        const auto old = slot;
        // Stored before the signals go out, because a view that reacts to dataChanged reads the
        // cell back through data().
        slot = row;
        for (int c = 0; c < kColumns; ++c) {
            if (old->text(c) != row->text(c)) {
                emit dataChanged(index(r, c), index(r, c), {Qt::DisplayRole});
            }
        }
    }
    std::int64_t shownSeq(int row) const
    {
        // Turns the price back into the push number: 100.250 * 1000 + 0.5 is cut to 100250, less
        // 100000 gives 250. The 0.5 absorbs floating-point error before the cast.
        return static_cast<std::int64_t>(m_rows[static_cast<std::size_t>(row)]->dSnapShotLast * 1000.0 + 0.5) - kBasePrice;
    }

private:
    std::vector<std::shared_ptr<CHpfQuoterStocksData>> m_rows;
    QHash<QString, int> m_index;
};

std::int64_t oursShown(norva::pylon::ui::CPanelQuoterStocks* panel, int row)
{
    const auto found = std::dynamic_pointer_cast<CHpfQuoterStocksData>(
        panel->model()->findRow(QString::fromStdString(codeOf(row))));
    // A row that is not in the model counts as showing push 0, so its samples, which start at 1,
    // stay pending.
    return found ? static_cast<std::int64_t>(found->dSnapShotLast * 1000.0 + 0.5) - kBasePrice : 0;
}

// Replaces the previous marks. Call it before the feeders start, because they read the marks
// without a lock; the rows must lie within 0 to kRows - 1.
void markWatched(Samples& samples, const std::vector<int>& rows)
{
    std::fill(samples.watched.begin(), samples.watched.end(), 0);
    for (int row : rows) {
        samples.watched[static_cast<std::size_t>(row)] = 1;
    }
}

double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

// The machine's load average (1, 5, 15 minutes): the figures of a shared machine are read with it.
std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    // The stream tests true only when all three numbers were read, so a system without this file
    // yields "unknown".
    return file ? one + " " + five + " " + fifteen : std::string("unknown");
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is created, which picks the platform plugin. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    norva::pylon::uicore::setApplicationFolder(QStringLiteral(NORVA_BENCH_SKIN_DIR));
    norva::pylon::uicore::CUIResMgr::getInstance()->loadTheme(0);
    // Text that is not a number reads as 0 and is raised to 1 second.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const bool oursOnly = argc > 2 && std::string(argv[2]) == "ours";

    bussiness_test::QuoteWorld world;
    world.setRights({{"HK_STOCK", "REAL"}});
    std::vector<std::shared_ptr<norva::common::InstrumentInfo>> instruments;
    for (int row = 0; row < kRows; ++row) {
        auto instrument = bussiness_test::makeInstrument(norva::common::SEHK, codeOf(row), norva::common::STOCKS);
        instrument->mutable_base()->set_cn_simple_name("股票" + codeOf(row));
        instrument->mutable_stock()->set_producttype(norva::common::ProductType(11));
        // Matches the precision of the snapshots and the scale of kBasePrice; the reverse
        // calculation by 1000 depends on it.
        instrument->set_precision(3);
        instruments.push_back(instrument);
    }
    world.m_dataCenter->getContractData()->Initialize(instruments, false);
    auto center = std::static_pointer_cast<norva::pylon::datacenter::IDataCenter>(world.m_dataCenter);
    auto proxy = std::make_shared<CQuietProxy>(center);
    norva::pylon::tradehelper::setDataCenterProvider([center] { return center; });
    // Supplies the first two services, the data center and the quiet proxy, and leaves the other
    // two empty. It is set before the first panel is created.
    norva::pylon::ui::setQuotePanelServices(
        {[center] { return center; },
         [proxy] { return std::static_pointer_cast<norva::pylon::proxy::CProxyQuoteClient>(proxy); }, {}, {}});
    const auto user = world.m_user;
    std::printf("load average at the start: %s\n", loadAverage().c_str());
    std::printf("hk_quote_list_bench: %d rows, %d feeders, %d pushes/s per row (%d/s), %d s per side, panel %dx%d\n",
                kRows, kFeeders, kPerRowPerSecond, kRows * kPerRowPerSecond, seconds, kWidth, kHeight);

    // ---- load ----
    std::vector<double> oursLoad;
    std::vector<double> peerLoad;
    std::vector<std::vector<QString>> texts;
    for (int turn = 0; turn < 5; ++turn) {
        {
            QWidget host;
            host.resize(kWidth, kHeight);
            // Owned by host through its parent, so it is deleted with it at the end of the block
            // and the next turn starts with a new panel.
            auto* panel = new norva::pylon::ui::CPanelQuoterStocks(2000016, 1, 0, 0, &host);
            panel->setGeometry(0, 0, kWidth, kHeight);
            host.show();
            panel->handleMsg(0, 0, 0, QString(), nullptr);
            QApplication::processEvents();
            // No row is marked here; the watch serves only to count paints.
            Samples none;
            CPaintWatch watch(panel->table()->hpfPanel(), none, [](int) { return 0; });
            // Paints from the set-up are already in the counter, so the wait below looks for the
            // first one after this point.
            const int before = watch.paints;
            const auto start = Clock::now();
            panel->reloadRows();
            panel->table()->hpfPanel()->update();
            while (watch.paints == before) {
                QApplication::processEvents();
            }
            oursLoad.push_back(msBetween(start, Clock::now()));
            // Copied once, after the clock was read. The peer is filled with these same texts, so
            // this block must come before the peer's.
            if (texts.empty()) {
                for (int row = 0; row < panel->model()->rowCount(); ++row) {
                    std::vector<QString> line;
                    const auto data = panel->model()->rowAt(row);
                    for (int c = 0; c < kColumns; ++c) {
                        line.push_back(data->text(c));
                    }
                    texts.push_back(std::move(line));
                }
            }
        }
        {
            QTableView view;
            view.resize(kWidth, kHeight);
            view.show();
            QApplication::processEvents();
            Samples none;
            CPaintWatch watch(view.viewport(), none, [](int) { return 0; });
            const int before = watch.paints;
            const auto start = Clock::now();
            // Creating the model and its items is inside the timed part. The view is the model's
            // parent and the model owns its items, so all of them go with the view.
            auto* model = new QStandardItemModel(static_cast<int>(texts.size()), kColumns, &view);
            for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
                for (int c = 0; c < kColumns; ++c) {
                    model->setItem(row, c, new QStandardItem(texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]));
                }
            }
            // Attached after the fill, which spares the view a signal for each item.
            view.setModel(model);
            while (watch.paints == before) {
                QApplication::processEvents();
            }
            peerLoad.push_back(msBetween(start, Clock::now()));
        }
    }
    const double ourLoad = median(oursLoad);
    const double theirLoad = median(peerLoad);
    // The target is half the peer's time: 40 ms against 100 ms gives ratio 0.40 and is met, 60 ms
    // is missed.
    std::printf("load: reloadRows of %zu rows to the first paint %.1f ms; QStandardItemModel + QTableView %.1f ms; "
                "ratio %.2f (target <= 0.50: %s)\n",
                texts.size(), ourLoad, theirLoad, ourLoad / theirLoad, ourLoad <= theirLoad / 2 ? "met" : "missed");

    // ---- pushes, ours ----
    PushFigures ours;
    {
        QWidget host;
        host.resize(kWidth, kHeight);
        auto* panel = new norva::pylon::ui::CPanelQuoterStocks(2000016, 1, 0, 0, &host);
        panel->setGeometry(0, 0, kWidth, kHeight);
        host.show();
        panel->handleMsg(0, 0, 0, QString(), nullptr);
        panel->setActive(true);
        QApplication::processEvents();
        panel->table()->hpfPanel()->repaint();
        QApplication::processEvents();
        // Every row subscribed in the store, whatever is on screen.
        QList<norva::pylon::ui::QuoteInstrumentPtr> all;
        for (const auto& instrument : instruments) {
            all.push_back(instrument);
        }
        // Passes all 5,000 instruments, so off-screen rows cost the panel work as well.
        panel->subscribeRows(panel->table(), all, true);
        std::vector<int> onScreen;
        for (int row : panel->model()->paintedRows()) {
            if (const auto data = std::dynamic_pointer_cast<CHpfQuoterStocksData>(panel->model()->rowAt(row))) {
                // Goes through the code because a position in the panel's model need not be the
                // feeders' row number.
                onScreen.push_back(std::atoi(data->sCode.c_str()) - 1);  // "00001" is row 0
            }
        }
        Samples samples;
        markWatched(samples, onScreen);
        const auto shown = [panel](int row) { return oursShown(panel, row); };
        // Declared after host and samples, so it is destroyed before the widget it filters and the
        // samples it refers to.
        CPaintWatch watch(panel->table()->hpfPanel(), samples, shown);
        ours = runFeed(user, samples, watch, shown, seconds);
        std::printf("rows on screen: %zu\n", onScreen.size());
    }
    // ---- pushes, peer ----
    PushFigures peer;
    // With "ours" the peer's figures keep their zero defaults, and the peer line below is printed
    // with those.
    if (!oursOnly) {
        std::vector<std::shared_ptr<CHpfQuoterStocksData>> rows;
        for (const auto& instrument : instruments) {
            auto row = std::make_shared<CHpfQuoterStocksData>();
            row->setInstrumentInfo(instrument);
            rows.push_back(row);
        }
        CPeerModel model(rows);
        QTableView view;
        view.resize(kWidth, kHeight);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
        const int type = norva::pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>();
        std::vector<norva::pylon::datacenter::RecordHandle> handles;
        // Becomes null when the model is destroyed, so a call that is still queued by then finds
        // nothing to update.
        QPointer<CPeerModel> target(&model);
        for (int row = 0; row < kRows; ++row) {
            handles.push_back(user->subscribeKeyed(
                type, "SEHK_" + codeOf(row) + "_0",
                [target](const norva::pylon::tradecommon::IDataKey&, const norva::pylon::datacenter::Record& record) {
                    auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(record);
                    // Queued on the application object, so apply() runs on the GUI thread
                    // whichever thread the store calls back on. Each push becomes one event, with
                    // no merging of pushes to the same row.
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [target, snapshot] {
                            if (target) {
                                target->apply(snapshot);
                            }
                        },
                        Qt::QueuedConnection);
                }));
        }
        std::vector<int> onScreen;
        for (int row = 0; row < kRows; ++row) {
            // The model's row number is the feeders' row number here, so no detour through the
            // code is needed.
            if (view.visualRect(model.index(row, 0)).intersects(view.viewport()->rect())) {
                onScreen.push_back(row);
            }
        }
        Samples samples;
        markWatched(samples, onScreen);
        const auto shown = [&model](int row) { return model.shownSeq(row); };
        CPaintWatch watch(view.viewport(), samples, shown);
        peer = runFeed(user, samples, watch, shown, seconds);
        // Lets go of the subscriptions first, then runs the calls already queued while the model
        // still exists.
        handles.clear();
        QApplication::processEvents();
    }

    std::printf("load average at the end: %s\n", loadAverage().c_str());
    const auto line = [](const char* name, const PushFigures& f) {
        std::printf("%s: %lld pushes (%.0f/s), GUI-thread CPU %.2f us per push, %.1f paints/s, GUI thread %.0f %% busy, "
                    "setData to paint p50 %.1f ms p99 %.1f ms (%zu samples)\n",
                    name, f.pushes, f.perSecond, f.cpuPerPushUs, f.paintsPerSecond, f.busyPercent, f.p50, f.p99, f.samples);
    };
    line("ours", ours);
    line("peer (QTableView)", peer);
    // The paint target accepts 59.5 and above, so 59.6 paints a second counts as 60. A missed
    // target shows in the text alone; the exit code stays 0.
    std::printf("targets: cost per push <= peer's (%.2f vs %.2f us: %s); >= 60 paints/s with the GUI thread <= 50 %% "
                "busy (%.1f/s, %.0f %%: %s); p99 <= 100 ms (%.1f ms: %s)\n",
                ours.cpuPerPushUs, peer.cpuPerPushUs, ours.cpuPerPushUs <= peer.cpuPerPushUs ? "met" : "missed",
                ours.paintsPerSecond, ours.busyPercent,
                ours.paintsPerSecond >= 59.5 && ours.busyPercent <= 50 ? "met" : "missed", ours.p99,
                ours.p99 <= 100 ? "met" : "missed");
    // The installed functions hold shared pointers to the data center and the proxy; replacing
    // them releases those references before main's own objects are destroyed.
    norva::pylon::ui::setQuotePanelServices({});
    norva::pylon::tradehelper::setDataCenterProvider({});
    return 0;
}
