// The futures page under a live feed, offscreen: a 10-level book asks over bids with the tick list
// beside it, then the same feed with the book side by side and the 6 x 6 tick strip under it. One
// feeder thread stores in the real CUserData 20 books, 20 snapshots and 1,000 ticks a second (each
// tick its own record, none folded) for the run. Printed per presentation: GUI-thread CPU per tick
// and per book and how busy the thread was, paints per second of the book's best bid and of the
// view showing the newest tick, p50/p99 from the store's setData of a tick to the end of the paint
// that shows it, and the ticks the page holds against those sent (with their order).
// Peer in the same run: a bare QWidget whose paintEvent draws 36 tick rows and 20 book rows with
// QPainter::drawText from the same formatted texts, fed from the same store by one queued call per
// record, painting on the same 16 ms grid the quote lists use.
// Usage: quote_page_bench [seconds per side, default 10]. Release build.
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/meta_types.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/contract_data.h"
#include "quote_msg_def.pb.h"
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"
#include "ui/uiComponent/tickbytick_view/tickbytick_view.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"
#include "ui/uiPannel/report/quote_reference.h"
#include "ui/uiPannel/report/report_services.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using norva::pylon::ui::CFutureQuotePageWidget;
using norva::pylon::ui::CTickByTickWidget;
using Clock = std::chrono::steady_clock;

// The feeder stores kTicksPerSecond / 1000 ticks in each millisecond step. The division is whole:
// 1000 gives one tick a step, 1500 would still give one and 999 none.
constexpr int kTicksPerSecond = 1000;
constexpr int kStatePeriodMs = 50;  // one book and one snapshot in each period: 20 a second each
constexpr int kLevels = 10;
constexpr int kPrecision = 0;
constexpr std::int64_t kBasePrice = 18000;  // a tick's price is this plus its sequence number
constexpr int kWidth = 500;
constexpr int kHeight = 1000;
constexpr int kPeerTickRows = 36;
constexpr int kPeerBookRows = 20;
constexpr int kRowHeight = 18;
constexpr int kRepaintMs = 16;
const char* const kCode = "HSImain";

// CPU time of the calling thread alone: time asleep in the event loop and the feeder thread's own
// work are not in it. It must therefore be read on the GUI thread, and only differences of two
// readings mean anything.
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

// Takes its own copy, as it sorts. The rank is rounded to the nearest index: for 200 values and p
// 0.99, 0.99 * 199 + 0.5 = 197.51 gives index 197. An empty list gives 0, so a run without samples
// prints 0 ms; the sample count printed beside it tells the two apart.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5))];
}

// The identity that books and snapshots carry. Keys derives the store keys from records filled
// here too, so a change of these fields moves the records and their keys together.
void setCommon(pbq::QuoteCommonInfo* common)
{
    common->set_exchange(pbc::HKFE);
    common->set_instr_code(kCode);
    common->set_product_code("HSI");
    common->set_precision(kPrecision);
}

// A step is one state period, not one tick: at 20 a second, step 200 is reached after 10 s and its
// last price is 18200. The ticks climb much faster: in a 10 s run they go from 18001 to about
// 28000, around the fixed settlement of 23000.
std::shared_ptr<pbq::QuoteSnapshot> snapshotOf(std::int64_t step)
{
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    setCommon(snapshot->mutable_common_info());
    snapshot->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    snapshot->set_session_type(pbq::SessionType(0));
    snapshot->set_last(kBasePrice + step);
    snapshot->set_open(kBasePrice);
    snapshot->set_high(kBasePrice + step + 20);
    snapshot->set_low(kBasePrice - 20);
    snapshot->set_volume(100000 + step * 10);
    // Half of a run's ticks above the settlement, half below.
    snapshot->mutable_future()->set_settlement_price(kBasePrice + 5000);
    return snapshot;
}

// Every level moves with each book, so that every row is drawn anew.
std::shared_ptr<pbq::QuoteOrderBookData> bookOf(std::int64_t step)
{
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    setCommon(book->mutable_common_info());
    book->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    for (int level = 0; level < kLevels; ++level) {
        auto* bid = book->mutable_order_book()->add_bids_data();
        // The best bid lies one below the step's middle price and the best ask one above, with
        // deeper levels moving away from it: step 0 gives bids 17999 down to 17990 and asks 18001
        // up to 18010.
        bid->set_price(kBasePrice + step - 1 - level);
        bid->set_volume(static_cast<std::uint64_t>(10 + (step + level) % 90));
        bid->set_order_count(1 + level);
        auto* ask = book->mutable_order_book()->add_asks_data();
        ask->set_price(kBasePrice + step + 1 + level);
        ask->set_volume(static_cast<std::uint64_t>(20 + (step * 3 + level) % 80));
        ask->set_order_count(2 + level);
    }
    return book;
}

// The sequence number travels in the price, so that seqOf can read it back from whatever a view
// holds. Any change to this price must be made in seqOf and in the peer's onTick as well.
std::shared_ptr<pbq::TradeTick> tickOf(std::int64_t seq)
{
    auto tick = std::make_shared<pbq::TradeTick>();
    tick->set_price(kBasePrice + seq);
    tick->set_vol(static_cast<std::uint64_t>(1 + seq % 40));
    // Wall-clock nanoseconds, for the time text only. Latency is measured on the steady clock
    // through Samples, so a clock adjustment during the run cannot distort it.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    tick->set_time(static_cast<std::uint64_t>(ns.count()));
    tick->set_direct(static_cast<pbc::TicksDirect>(1 + seq % 2));
    return tick;
}

// The type ids and keys under which the feed is stored. The feeder, the page run and the peer each
// build their own set; all come from the same sample records and helpers, so the peer subscribes
// to just what the feeder writes.
struct Keys
{
    int snapshotType = norva::pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>();
    int bookType = norva::pylon::datacenter::recordTypeId<pbq::QuoteOrderBookData>();
    int tickType = norva::pylon::datacenter::recordTypeId<pbq::TradeTick>();
    std::string snapshot = norva::pylon::tradehelper::MakeSnapshotKey(snapshotOf(0));
    std::string book = norva::pylon::tradehelper::GetOrderBookKey(bookOf(0));
    std::string tick;

    // A TradeTick is filled without any instrument fields, so its key is made from a
    // QuoteTradeData that carries them.
    Keys()
    {
        auto trade = std::make_shared<pbq::QuoteTradeData>();
        setCommon(trade->mutable_common_info());
        tick = norva::pylon::tradehelper::MakeTradeDataKey(trade);
    }
};

// A proxy that asks no server.
class CQuietProxy : public norva::pylon::proxy::CProxyQuoteClient
{
public:
    explicit CQuietProxy(std::shared_ptr<norva::pylon::datacenter::IDataCenter> center)
        : CProxyQuoteClient(std::move(center), nullptr, nullptr)
    {
    }
    // Each caller gets the same id, and the callbacks passed to the overrides below are dropped
    // uncalled. The quotes of a run come from the setData calls in this program, not through this
    // proxy.
    int RegisterSubscriber(const std::string&, bool) override { return 1; }
    void Subscribe(int, InstrumentList, pbq::SubscribeMsgType, SubscribeCallback, bool, pbq::SessionType) override {}
    void QueryQuoteData(MessagePtr, int, ReplyCallback) override {}
    void SubscribeKlineMinData(InstrumentPtr, bool, pbq::SessionType) override {}
};

// The store writes of the ticks, for the latency from setData to the paint that shows them.
struct Samples
{
    struct Sample
    {
        std::int64_t seq;
        Clock::time_point stored;
    };
    // Guards both vectors: the feeder thread appends to pending while the GUI thread, in
    // CPaintWatch, moves entries over to latencies.
    std::mutex mutex;
    // Ticks stored but not yet seen in a finished paint, in rising sequence as the single feeder
    // adds them.
    std::vector<Sample> pending;
    std::vector<double> latencies;
};

// One thread: a tick each millisecond, a snapshot and (half a period later) a book each 50 ms;
// late wake-ups catch up, so the rates hold over the run.
class CFeeder
{
public:
    // Keeps only a reference to the samples, which must outlive the feeder. runFeed ensures this
    // by making the feeder a local and taking the samples from its caller.
    CFeeder(std::shared_ptr<norva::pylon::datacenter::CUserData> user, Samples& samples)
        : m_user(std::move(user)), m_samples(samples)
    {
    }
    // A std::thread destroyed while still joinable ends the program, so the destructor joins too.
    // After an explicit stop() this second call finds nothing to join.
    ~CFeeder() { stop(); }

    // Call it only when no thread is running: assigning over a joinable std::thread terminates the
    // program.
    void start()
    {
        m_stop = false;
        m_thread = std::thread([this] { run(); });
    }
    // Returns only after the thread has ended, so the counters read afterwards are final. The wait
    // is at most about the step in progress, since the flag is tested once per step.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    long long ticks() const { return m_nTicks.load(); }
    long long books() const { return m_nBooks.load(); }
    long long snapshots() const { return m_nSnapshots.load(); }

private:
    void run()
    {
        // Built before the schedule's start is read, so that the set-up of the keys does not make
        // the first steps late.
        const Keys keys;
        auto due = Clock::now();
        for (long long ms = 0; !m_stop.load(); ++ms) {
            // The place within the 50 ms period: steps 0, 50, 100 store a snapshot, steps 25, 75,
            // 125 a book. At step 125 the phase is 25 and 125 / 50 = 2, so book number 2 goes out,
            // 25 ms after snapshot 2.
            const int phase = static_cast<int>(ms % kStatePeriodMs);
            if (phase == 0) {
                m_user->setData(keys.snapshotType, keys.snapshot, snapshotOf(ms / kStatePeriodMs));
                m_nSnapshots.fetch_add(1);
            } else if (phase == kStatePeriodMs / 2) {
                m_user->setData(keys.bookType, keys.book, bookOf(ms / kStatePeriodMs));
                m_nBooks.fetch_add(1);
            }
            for (int i = 0; i < kTicksPerSecond / 1000; ++i) {
                // The run's ticks start at 1; sequence 0 is the one runPage stores beforehand.
                // This thread is the only writer of the counter, so a load and a later store are
                // enough.
                const std::int64_t seq = m_nTicks.load() + 1;
                auto tick = tickOf(seq);
                // Read before setData, so that the latency includes the store's own work.
                const auto stored = Clock::now();
                m_user->setData(keys.tickType, keys.tick, tick);
                {
                    // Taken after setData has returned: the store write never runs under this
                    // lock, which the GUI thread also needs after a paint.
                    std::lock_guard<std::mutex> lock(m_samples.mutex);
                    m_samples.pending.push_back({seq, stored});
                }
                m_nTicks.store(seq);
            }
            // Advanced from the previous due time, not from now. After a wake-up 5 ms late the
            // next due times are already past, sleep_until returns at once, and the missed steps
            // run back to back until the schedule is met again.
            due += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(due);
        }
    }

    std::shared_ptr<norva::pylon::datacenter::CUserData> m_user;
    Samples& m_samples;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_nTicks{0};
    std::atomic<long long> m_nBooks{0};
    std::atomic<long long> m_nSnapshots{0};
};

// Counts a widget's paints and, after each, takes the tick samples it now shows. The paint is sent
// on from inside the filter so that the widget's other filters (a scroll area's viewport filter)
// still run and the time read is that of the paint's end.
class CPaintWatch : public QObject
{
public:
    using Shown = std::function<std::int64_t()>;  // the newest tick sequence the widget shows
    // A null samples pointer makes a watch that only counts paints; the shown function is then
    // never called and may be empty.
    CPaintWatch(QWidget* widget, Samples* samples, Shown shown) : m_samples(samples), m_shown(std::move(shown))
    {
        widget->installEventFilter(this);
    }
    // Counts from the installation of the filter, so runFeed takes the difference between two
    // readings.
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint sent again from below comes back through this same filter. The flag lets it
        // pass on to the widget; without it the filter would call itself without end.
        if (event->type() != QEvent::Paint || m_inside) {
            return false;
        }
        m_inside = true;
        // Two watches may sit on one widget, as in runPeer. The one installed last sees the paint
        // first and sends it again, the other then does the same, and the widget paints once while
        // each watch counts one.
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        ++paints;
        if (m_samples == nullptr) {
            // The widget has already painted inside sendEvent; returning true keeps Qt from
            // delivering the same paint a second time.
            return true;
        }
        const auto now = Clock::now();
        const std::int64_t shown = m_shown();
        std::lock_guard<std::mutex> lock(m_samples->mutex);
        auto& pending = m_samples->pending;
        // Compacts the list in place. With 7, 8 and 9 pending and 8 shown, 7 and 8 each yield a
        // latency to this same paint end, and 9 moves to the front to wait for a later paint.
        std::size_t kept = 0;
        for (const auto& sample : pending) {
            if (sample.seq <= shown) {
                m_samples->latencies.push_back(msBetween(sample.stored, now));
            } else {
                pending[kept++] = sample;
            }
        }
        pending.resize(kept);
        return true;
    }

private:
    Samples* m_samples;
    Shown m_shown;
    bool m_inside = false;
};

struct Figures
{
    long long ticks = 0;
    long long books = 0;
    long long snapshots = 0;
    // Wall time from the feeder's start until it has been joined; the paint and book rates are
    // divided by this.
    double feedMs = 0;
    // GUI-thread CPU from the start of the feed until the last tick is shown or the wait for it
    // times out, so work put off past the feed is still charged.
    double cpuMs = 0;
    // Covers the feed alone, without the catching up that cpuMs includes.
    double busyPercent = 0;
    double bookPaints = 0;  // a second
    double tickPaints = 0;
    double p50 = 0;
    double p99 = 0;
    std::size_t samples = 0;
    long long shown = 0;  // ticks the page holds of the run
    bool inOrder = false;
    bool caughtUp = false;
    // This and the per-book figure divide the same total and are not shares of it: 2000 ms over
    // 10,000 ticks is 200 us per tick, and over 200 books 10,000 us per book.
    double cpuPerTickUs() const { return ticks > 0 ? cpuMs * 1000.0 / static_cast<double>(ticks) : 0; }
    double cpuPerBookUs() const { return books > 0 ? cpuMs * 1000.0 / static_cast<double>(books) : 0; }
    double booksPerSecond() const { return feedMs > 0 ? static_cast<double>(books) * 1000.0 / feedMs : 0; }
};

// Runs the calling thread's event loop until the condition holds or the time is up, testing it
// every 5 ms. Returns whether it was reached, so a timeout gives false. If it holds at the outset
// no events are processed at all.
bool runLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool reached = done();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        reached = done();
        if (reached || clock.elapsed() >= timeoutMs) {
            loop.quit();
        }
    });
    if (!reached) {
        poll.start(5);
        loop.exec();
    }
    return reached;
}

// The feed for the run's seconds with a real event loop (which sleeps while nothing is due), then
// until the watched view shows the last tick sent.
void runFeed(const std::shared_ptr<norva::pylon::datacenter::CUserData>& user, Samples& samples,
             CPaintWatch& tickWatch, CPaintWatch& bookWatch, const std::function<std::int64_t()>& shown, int seconds,
             Figures& figures)
{
    // Each run has its own feeder, so its sequence numbers and counters start afresh.
    CFeeder feeder(user, samples);
    const int tickPaintsBefore = tickWatch.paints;
    const int bookPaintsBefore = bookWatch.paints;
    const double cpuStart = threadCpuMs();
    const auto start = Clock::now();
    feeder.start();
    {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Stopped before any figure is read: the tick count must be final, as it is the target of the
    // wait below.
    feeder.stop();
    const double feedMs = msBetween(start, Clock::now());
    const double cpuFeed = threadCpuMs() - cpuStart;
    figures.feedMs = feedMs;
    // Uses the paint counts as they stand before the catch-up loop, so later paints do not raise
    // the rate.
    figures.tickPaints = (tickWatch.paints - tickPaintsBefore) * 1000.0 / feedMs;
    figures.bookPaints = (bookWatch.paints - bookPaintsBefore) * 1000.0 / feedMs;
    const long long last = feeder.ticks();
    // Ticks still queued or unpainted when the feed ends get up to 10 s to appear. On a timeout
    // the run goes on, and printLine marks it as never caught up.
    figures.caughtUp = runLoopUntil([&] { return shown() >= last; }, 10000);
    figures.cpuMs = threadCpuMs() - cpuStart;
    figures.busyPercent = cpuFeed * 100.0 / feedMs;
    figures.ticks = last;
    figures.books = feeder.books();
    figures.snapshots = feeder.snapshots();
    // Ticks still pending here have no latency and are left out of the percentiles; a sample count
    // below the tick count shows that. Both lists are emptied once the figures are taken.
    std::lock_guard<std::mutex> lock(samples.mutex);
    figures.p50 = percentile(samples.latencies, 0.50);
    figures.p99 = percentile(samples.latencies, 0.99);
    figures.samples = samples.latencies.size();
    samples.latencies.clear();
    samples.pending.clear();
}

// The inverse of tickOf's price. An absent tick gives -1, below the first sequence number 0.
std::int64_t seqOf(const norva::pylon::ui::TickDataPtr& tick)
{
    return tick ? tick->rawPrice - kBasePrice : -1;
}

// The page in one presentation: direction 1 the book asks over bids and the tick list, 0 the book
// side by side and the strip.
Figures runPage(const std::shared_ptr<norva::pylon::datacenter::CUserData>& user,
                const std::shared_ptr<pbc::InstrumentInfo>& instrument, int direction, int seconds)
{
    const Keys keys;
    QWidget host;
    host.resize(kWidth, kHeight);
    // Owned by its parent, the local host, so it goes away with it at the end of the run.
    auto* page = new CFutureQuotePageWidget(&host);
    page->setGeometry(0, 0, kWidth, kHeight);
    host.show();
    page->setLevelCount(kLevels);
    page->setDirection(direction);
    page->SetCode(instrument);
    page->setActive(true);
    CTickByTickWidget* ticks = page->tickView();
    // A first tick (sequence 0) makes the strip's first column; the run's ticks follow it.
    user->setData(keys.snapshotType, keys.snapshot, snapshotOf(0));
    user->setData(keys.bookType, keys.book, bookOf(0));
    user->setData(keys.tickType, keys.tick, tickOf(0));
    // The list model keeps its newest tick in the last row. An empty model gives -1, which the
    // wait below reads as nothing received yet.
    const auto newestInList = [ticks] {
        const auto* model = ticks->listView()->tickModel();
        return model->rowCount() > 0 ? seqOf(model->tickAt(model->rowCount() - 1)) : -1;
    };
    // The feed must not start before tick 0 has arrived. For the strip the column views must exist
    // too, as the first of them is picked below to be watched.
    runLoopUntil([&] { return newestInList() >= 0 && (direction != 0 || !ticks->columnViews().isEmpty()); }, 10000);
    // The sequence function and the viewport must belong to the same view, or the latencies would
    // pair one view's paints with another's content. Both start as the list's and are replaced
    // together for the strip.
    std::function<std::int64_t()> shown = newestInList;
    QWidget* tickViewport = ticks->listView()->viewport();
    if (direction == 0 && !ticks->columnViews().isEmpty()) {
        // The first column's last row holds the newest tick.
        auto* first = ticks->columnViews().first();
        tickViewport = first->viewport();
        shown = [first] {
            const auto* model = first->tickModel();
            const auto tick = model->tickAt(model->rowCount() - 1);
            // A cell with direction -1 holds no tick, so it counts as showing nothing.
            return tick && tick->direction != -1 ? seqOf(tick) : -1;
        };
    }
    // Declared before the watches, which keep a pointer to it, and so destroyed after them.
    Samples samples;
    CPaintWatch tickWatch(tickViewport, &samples, shown);
    // Only counts paints: a book carries no tick sequence to match against the samples.
    CPaintWatch bookWatch(page->orderBook()->column(direction, 1)->item(0), nullptr, {});
    Figures figures;
    runFeed(user, samples, tickWatch, bookWatch, shown, seconds, figures);
    // The list is fed whichever presentation shows: every tick of the run once, in order.
    const auto* model = ticks->listView()->tickModel();
    // Rows below sequence 1, such as the tick stored before the run, are skipped so that they
    // neither count nor break the order.
    std::int64_t expected = 1;
    figures.inOrder = true;
    for (int row = 0; row < model->rowCount(); ++row) {
        const std::int64_t seq = seqOf(model->tickAt(row));
        if (seq < 1) {
            continue;
        }
        // The expected number rises with each row, not with what was found: for 1, 2, 4 the third
        // row should be 3, so the order fails while shown is 3. A loss at the end leaves the order
        // intact and shows up only as shown falling below ticks.
        figures.inOrder = figures.inOrder && seq == expected;
        ++expected;
        ++figures.shown;
    }
    if (direction == 0) {
        // The strip: the newest 36 in its columns.
        std::vector<std::int64_t> strip;
        for (auto* view : ticks->columnViews()) {
            // Each column is read from its last row upwards and the columns from the first on,
            // which lists the strip from newest to oldest.
            for (int row = view->tickModel()->rowCount() - 1; row >= 0; --row) {
                const auto tick = view->tickModel()->tickAt(row);
                if (tick && tick->direction != -1) {
                    strip.push_back(seqOf(tick));
                }
            }
        }
        bool newest = strip.size() == static_cast<std::size_t>(CTickByTickWidget::kStripColumns * CTickByTickWidget::kStripRows);
        for (std::size_t i = 0; newest && i < strip.size(); ++i) {
            // With 10,000 ticks sent, entry 0 must be 10000 and entry 35 must be 9965. A strip
            // that is not full has already failed on its size.
            newest = strip[i] == figures.ticks - static_cast<std::int64_t>(i);
        }
        figures.inOrder = figures.inOrder && newest;
    }
    return figures;
}

// The peer: the same texts drawn row by row, nothing else.
class CPeerPage : public QWidget
{
public:
    CPeerPage()
    {
        m_repaint.setSingleShot(true);
        // Qt's default coarse timer may be off by some percent of its interval; the precise type
        // keeps the peer on its 16 ms grid.
        m_repaint.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_repaint, &QTimer::timeout, this, [this] {
            m_nSlot = m_clock.elapsed() / kRepaintMs;
            update();
        });
        m_clock.start();
        setFont(norva::pylon::uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    }

    // The texts are formatted for each tick as it arrives, including ticks pushed out before a
    // paint, so their cost is part of the peer's CPU time.
    void onTick(const pbq::TradeTick& tick)
    {
        Row row;
        row.time = QString::fromStdString(
            norva::pylon::utils::formatHkClock(static_cast<std::int64_t>(tick.time() / 1000000000ULL)));
        row.price = norva::pylon::ui::quotePriceText(tick.price(), kPrecision, pbc::FUTURE, pbc::HKFE);
        row.volume = norva::pylon::ui::CTickByTickView::volumeText(tick.vol());
        row.seq = tick.price() - kBasePrice;
        m_ticks.push_back(std::move(row));
        // Holds just the rows that are painted; the oldest leaves as the 37th comes in.
        if (m_ticks.size() > static_cast<std::size_t>(kPeerTickRows)) {
            m_ticks.pop_front();
        }
        ++m_nReceived;
        schedule();
    }
    void onBook(const pbq::QuoteOrderBookData& book)
    {
        m_book.clear();
        const auto& asks = book.order_book().asks_data();
        const auto& bids = book.order_book().bids_data();
        // Asks are stored best first and taken backwards, so the highest price is on top and the
        // best ask sits directly over the best bid: 18010 to 18001, then 17999 to 17990 for book
        // 0.
        for (int i = asks.size() - 1; i >= 0; --i) {
            m_book.push_back(levelOf(asks.Get(i)));
        }
        for (int i = 0; i < bids.size(); ++i) {
            m_book.push_back(levelOf(bids.Get(i)));
        }
        schedule();
    }
    // Kept but not drawn. A snapshot still costs the peer a queued call and a request to repaint.
    void onSnapshot(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
    {
        m_snapshot = snapshot;
        schedule();
    }
    // The newest tick as of the last finished paint, not the last one received; the paint watch
    // needs the former to time what is on screen.
    std::int64_t newestShown() const { return m_nShown; }
    long long received() const { return m_nReceived; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        // One running offset for both parts, the book's rows first and the ticks below. With 20 +
        // 36 rows of 18 pixels this fills 1008 pixels, the height runPeer gives the widget.
        int y = 0;
        for (const Row& row : m_book) {
            painter.drawText(QRect(0, y, width() / 2, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, row.price);
            painter.drawText(QRect(width() / 2, y, width() / 2, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, row.volume);
            y += kRowHeight;
        }
        for (const Row& row : m_ticks) {
            painter.drawText(QRect(0, y, width() / 3, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, row.time);
            painter.drawText(QRect(width() / 3, y, width() / 3, kRowHeight), Qt::AlignHCenter | Qt::AlignVCenter, row.price);
            painter.drawText(QRect(2 * width() / 3, y, width() / 3, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             row.volume);
            y += kRowHeight;
        }
        // Set at the end of the paint, as CPaintWatch reads it right after the paint has returned.
        m_nShown = m_ticks.empty() ? -1 : m_ticks.back().seq;
    }

private:
    struct Row
    {
        QString time;
        QString price;
        QString volume;
        std::int64_t seq = -1;
    };

    static Row levelOf(const pbq::OrderBookEntry& entry)
    {
        Row row;
        row.price = norva::pylon::ui::quotePriceText(entry.price(), kPrecision, pbc::FUTURE, pbc::HKFE);
        row.volume = QStringLiteral("%1(%2)")
                         .arg(norva::pylon::uicore::formatQuantity(entry.volume(), -1))
                         .arg(entry.order_count());
        return row;
    }
    void schedule()
    {
        // While the timer runs, further records join the paint already due, so there is at most
        // one repaint request per 16 ms slot however many records arrive.
        if (!m_repaint.isActive()) {
            const qint64 now = m_clock.elapsed();
            const qint64 slot = now / kRepaintMs;
            // At 100 ms the slot is 100 / 16 = 6. If the last repaint was in slot 5 or earlier,
            // the timer fires at the next turn of the event loop; if it was in slot 6, it waits 7
            // * 16 - 100 = 12 ms for the next slot.
            m_repaint.start(slot > m_nSlot ? 0 : static_cast<int>((slot + 1) * kRepaintMs - now));
        }
    }

    std::deque<Row> m_ticks;
    std::vector<Row> m_book;
    std::shared_ptr<pbq::QuoteSnapshot> m_snapshot;
    QTimer m_repaint;
    QElapsedTimer m_clock;
    // The slot in which the timer last fired; -1 lets the very first record repaint without
    // waiting.
    qint64 m_nSlot = -1;
    std::int64_t m_nShown = -1;
    long long m_nReceived = 0;
};

Figures runPeer(const std::shared_ptr<norva::pylon::datacenter::CUserData>& user, int seconds)
{
    const Keys keys;
    CPeerPage peer;
    peer.resize(kWidth, (kPeerTickRows + kPeerBookRows) * kRowHeight);
    peer.show();
    QApplication::processEvents();
    // The queued calls are addressed to the application object, not to the peer, so one could run
    // after the peer is gone. The pointer is then null and the call does nothing.
    QPointer<CPeerPage> target(&peer);
    const auto queued = [target](std::function<void(CPeerPage&)> apply) {
        // Whichever thread the store calls back on, the work runs on the application object's
        // thread, where the widget may be touched and where the CPU time is measured.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, apply] {
                if (target) {
                    apply(*target);
                }
            },
            Qt::QueuedConnection);
    };
    std::vector<norva::pylon::datacenter::RecordHandle> handles;
    // The lambda's copy of the shared pointer keeps the record alive until its queued call has
    // run. A record of another type fails the cast and is skipped.
    handles.push_back(user->subscribe(keys.tickType, keys.tick, [queued](const norva::pylon::datacenter::Record& record) {
        if (auto tick = std::dynamic_pointer_cast<pbq::TradeTick>(record)) {
            queued([tick](CPeerPage& page) { page.onTick(*tick); });
        }
    }));
    handles.push_back(user->subscribe(keys.bookType, keys.book, [queued](const norva::pylon::datacenter::Record& record) {
        if (auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(record)) {
            queued([book](CPeerPage& page) { page.onBook(*book); });
        }
    }));
    handles.push_back(
        user->subscribe(keys.snapshotType, keys.snapshot, [queued](const norva::pylon::datacenter::Record& record) {
            if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(record)) {
                queued([snapshot](CPeerPage& page) { page.onSnapshot(snapshot); });
            }
        }));
    // Runs the calls queued so far, so that records delivered on subscribing fall before the count
    // taken next and not into the run.
    QApplication::processEvents();
    const long long before = peer.received();
    Samples samples;
    const auto shown = [&peer] { return peer.newestShown(); };
    CPaintWatch tickWatch(&peer, &samples, shown);
    // On the same widget as the tick watch, since the peer has no separate book view; its two
    // paint rates therefore come out the same.
    CPaintWatch bookWatch(&peer, nullptr, {});
    Figures figures;
    runFeed(user, samples, tickWatch, bookWatch, shown, seconds, figures);
    // Counts the ticks received, painted or not; the order of the peer's ticks is not checked.
    figures.shown = peer.received() - before;
    figures.inOrder = true;
    // The handles go first, and the calls still queued then run while the peer exists.
    handles.clear();
    QApplication::processEvents();
    return figures;
}

void printLine(const char* name, const Figures& f)
{
    std::printf("%s: %lld ticks, %lld books, %lld snapshots; GUI-thread CPU %.1f us per tick, %.0f us per book, "
                "GUI thread %.0f %% busy; paints/s book %.1f, ticks %.1f; setData to the paint showing a tick "
                "p50 %.1f ms p99 %.1f ms (%zu samples); ticks shown %lld of %lld%s%s\n",
                name, f.ticks, f.books, f.snapshots, f.cpuPerTickUs(), f.cpuPerBookUs(), f.busyPercent, f.bookPaints,
                f.tickPaints, f.p50, f.p99, f.samples, f.shown, f.ticks, f.inOrder ? ", in order" : ", OUT OF ORDER",
                f.caughtUp ? "" : " (never caught up)");
}

// Compares one presentation with the peer of the same run. The half-unit margins on the paint
// rates allow for a paint falling just outside the measured time; the 16 ms grid itself has room
// for 62.5 a second.
void printTargets(const char* name, const Figures& ours, const Figures& peer)
{
    const double ratio = peer.cpuMs > 0 ? ours.cpuMs / peer.cpuMs : 0;
    // The book changes 20 times a second: each of its books painted is all it can show.
    const bool paints = ours.tickPaints >= 59.5 && ours.bookPaints >= ours.booksPerSecond() - 0.5;
    // Three separate conditions: the count finds lost or doubled ticks, the order finds swapped
    // ones, and catching up means that the last tick reached the watched view.
    const bool whole = ours.shown == ours.ticks && ours.inOrder && ours.caughtUp;
    std::printf("targets (%s): GUI-thread CPU <= 3x the peer's (%.0f vs %.0f ms, x%.2f: %s); 60 paints/s (ticks %.1f, "
                "book %.1f for %.1f books/s: %s); p99 <= 100 ms (%.1f ms: %s); no tick lost (%lld of %lld: %s)\n",
                name, ours.cpuMs, peer.cpuMs, ratio, ratio <= 3.0 ? "met" : "missed", ours.tickPaints, ours.bookPaints,
                ours.booksPerSecond(), paints ? "met" : "missed", ours.p99, ours.p99 <= 100 ? "met" : "missed",
                ours.shown, ours.ticks, whole ? "met" : "missed");
}

// The machine's load average (1, 5, 15 minutes): the figures of a shared machine are read with it.
std::string loadAverage()
{
    // Where this file cannot be read, as on systems other than Linux, the extractions fail and the
    // text is "unknown".
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return file ? one + " " + five + " " + fifteen : std::string("unknown");
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while being constructed.
    // A value already set by the caller is kept, so the run can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    norva::pylon::uicore::setApplicationFolder(QStringLiteral(NORVA_BENCH_SKIN_DIR));
    // Has to precede the widgets: the peer, for one, takes its font from this manager in its
    // constructor.
    norva::pylon::uicore::CUIResMgr::getInstance()->loadTheme(0);
    norva::pylon::bussiness::registerMetaTypes();
    // Text that is not a number reads as 0 and is raised to 1, so a run lasts at least one second.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    bussiness_test::QuoteWorld world;
    world.setRights({{"HK_FUTURES", "REAL"}});
    auto instrument = bussiness_test::makeInstrument(pbc::HKFE, kCode, pbc::FUTURE, "HSI");
    instrument->mutable_proc()->set_product_type(pbc::ProductType(1));
    instrument->mutable_base()->set_cn_simple_name("恒指主连");
    instrument->set_precision(kPrecision);
    world.m_dataCenter->getContractData()->Initialize({instrument}, false);
    auto center = std::static_pointer_cast<norva::pylon::datacenter::IDataCenter>(world.m_dataCenter);
    auto proxy = std::make_shared<CQuietProxy>(center);
    // The provider and the services below hold their own references to the data centre and the
    // proxy, until they are replaced by empty ones at the end of main.
    norva::pylon::tradehelper::setDataCenterProvider([center] { return center; });
    norva::pylon::ui::ReportPageServices services;
    services.dataCenter = [center] { return center; };
    services.quoteProxy = [proxy] { return std::static_pointer_cast<norva::pylon::proxy::CProxyQuoteClient>(proxy); };
    services.proxyClient = [] { return std::shared_ptr<norva::pylon::proxy::CProxyClient>(); };
    services.tradeClients = [] { return std::vector<std::shared_ptr<QObject>>(); };
    norva::pylon::ui::setReportPageServices(std::move(services));
    const auto user = world.m_user;
    std::printf("load average at the start: %s\n", loadAverage().c_str());
    std::printf("quote_page_bench: futures page %dx%d, %d-level book; per second %d ticks, %d books, %d snapshots; "
                "%d s per side\n",
                kWidth, kHeight, kLevels, kTicksPerSecond, 1000 / kStatePeriodMs, 1000 / kStatePeriodMs, seconds);

    // The three runs follow one another on the same store and GUI thread, so none competes with
    // another for CPU time. The peer's subscriptions are cleared before the page is built.
    const auto peer = runPeer(user, seconds);
    const auto list = runPage(user, instrument, 1, seconds);
    const auto strip = runPage(user, instrument, 0, seconds);
    std::printf("load average at the end: %s\n", loadAverage().c_str());
    printLine("ours, book asks over bids + tick list", list);
    printLine("ours, book side by side + tick strip", strip);
    printLine("peer (bare QWidget, 36 tick + 20 book rows)", peer);
    printTargets("list", list, peer);
    printTargets("strip", strip, peer);
    // Drops the functions that hold the data centre and the proxy while the application object
    // still exists, instead of leaving them to the destruction of globals after main.
    norva::pylon::ui::setReportPageServices({});
    norva::pylon::tradehelper::setDataCenterProvider({});
    return 0;
}
