// The watch-list tabs over the test world's data center, a recording quote proxy and the real
// login facade over a scripted middle office: which records become rows, what a visible row
// subscribes, where each push goes, removals and their selection, the default codes, rebuilds.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_panel.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "network/engine/asy_task.h"
#include "quote_msg_def.pb.h"
#include "support/python_lines.h"
#include "support/recording_host.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/hpf_quoter_option_model.h"
#include "ui/uiPannel/quote/quote_option.h"
#include "ui/uiPannel/quote/quote_option_us.h"
#include "quote_list_support.h"

namespace norva::pylon::ui {
namespace {

namespace pbc = norva::common;
namespace pbq = norva::quote;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;
using datacenter::CCustomCode;

// Builds an instrument on top of makeInstrument. The product type is written for stocks alone and
// ignored for other categories. A future becomes an equity index contract flagged as master with
// the expiry 20991231. An index, an option or a forex symbol gets its name and nothing more.
InstrumentPtr instrumentOf(int exchange, const std::string& code, int category, int productType = 0)
{
    auto instrument = bussiness_test::makeInstrument(exchange, code, static_cast<pbc::CategoryType>(category));
    instrument->mutable_base()->set_cn_simple_name(code + "名");
    if (category == pbc::STOCKS) {
        instrument->mutable_stock()->set_producttype(static_cast<pbc::ProductType>(productType));
    }
    if (category == pbc::FUTURE) {
        instrument->mutable_proc()->set_product_type(pbc::EQUITY_INDEX_FUTURE);
        instrument->mutable_future()->set_is_master_instr(true);
        instrument->mutable_future()->set_expire_date("20991231");
    }
    return instrument;
}

// Removals answered after a pause, each publishing its deleted record as the middle office's
// reply handler does; adds only recorded.
class CScriptedMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    // The user data is the same object the tabs under test read, so what this class stores reaches
    // them the way a server reply would.
    explicit CScriptedMiddleOffice(std::shared_ptr<datacenter::CUserData> user) : m_user(std::move(user)) {}

    // Runs on the facade's worker. The asked code is noted even when nothing else happens, an
    // empty string standing for a null instrument. Until keepList was called the store stays
    // untouched, so a test that only counts adds sees no new row from them. The answer is 0 on
    // every path.
    int AddCustomCode(std::shared_ptr<pbc::InstrumentInfo> instrument) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        added.push_back(instrument ? instrument->base().instr_code() : std::string());
        if (!instrument || !m_bKeepsList) {
            return 0;
        }
        // The server puts a new entry on top or last; its reply is stored as the reply handler
        // stores it: in the place of a known entry, a new one first.
        const Entry entry{static_cast<int>(instrument->base().exchange()), instrument->base().instr_code()};
        // Exchange and code together identify an entry, so a second add of the same pair leaves
        // the list as it was and only stores the record again.
        if (std::find(m_list.begin(), m_list.end(), entry) == m_list.end()) {
            m_list.insert(m_bAddsOnTop ? m_list.begin() : m_list.end(), entry);
        }
        // The mutex is not recursive. It is released before the record is stored, so that code
        // reached from the store may call back into this class without locking itself out.
        lock.unlock();
        store(entry, false);
        return 0;
    }
    // The server's list stored in its order, each entry moved to the end as the query's reply
    // handler moves it.
    int QueryCustomCode(const std::string& tab) override
    {
        // The requested tab is only noted; the same list is replayed whichever name is asked for.
        // Moving each entry to the end in list order leaves the store in list order: with a store
        // of 00001, 00700, 00005 and a list of 00700, 00005, 00001, the moves give 00001, 00005,
        // 00700, then 00001, 00700, 00005, then 00700, 00005, 00001.
        std::unique_lock<std::mutex> lock(m_mutex);
        queried.push_back(tab);
        // Working on a copy lets the loop below store records with the mutex free.
        const auto list = m_list;
        lock.unlock();
        for (const Entry& entry : list) {
            store(entry, true);
        }
        return 0;
    }
    using Entry = std::pair<int, std::string>;
    // From now on adds and queries keep this list as a server would; it is stored as at login.
    void keepList(std::vector<Entry> list, bool addsOnTop)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_list = std::move(list);
            // Nothing sets this back to false, so after the first keepList every add on this
            // object also changes the list and the store.
            m_bKeepsList = true;
            m_bAddsOnTop = addsOnTop;
        }
        for (const Entry& entry : m_list) {
            store(entry, true);
        }
    }
    std::vector<std::string> takeQueried()
    {
        // Hands over what was noted and empties it in one locked step, so two calls never return
        // the same query twice. takeAdded and takeRemoved work the same way.
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(queried, {});
    }
    int DelCustomCode(std::shared_ptr<google::protobuf::Message> record) override
    {
        // A record of another message type gives null here. It is then noted as an empty code and
        // answered with -1, like a failure.
        const auto instrument = std::dynamic_pointer_cast<pbc::InstrumentInfo>(record);
        // The pause comes before the lock is taken, so the test thread can read the lists while a
        // removal is still on its way.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            removed.push_back(instrument ? instrument->base().instr_code() : std::string());
        }
        // A failed removal has already been noted by now, which lets a test count attempts, but
        // the store is left alone and the row therefore has no reason to go.
        if (!instrument || failRemovals) {
            return -1;
        }
        auto code = std::make_shared<CCustomCode>();
        code->set_exchange(instrument->base().exchange());
        code->set_instr_code(instrument->base().instr_code());
        code->set_deleted(true);
        const int type = datacenter::recordTypeId<CCustomCode>();
        const std::string key = tradehelper::MakeCustomCodeKey(code);
        // The flagged record is set first and the key is taken out afterwards. The other way
        // round, the deleted record would remain in the store.
        m_user->setData(type, key, code);
        m_user->removeData(type, key, code);
        return 0;
    }
    // What the facade reads after a removal: the failure's text when removals fail.
    int GetErrorInfo(std::string& text) override
    {
        // The text and the code both follow failRemovals, so a refused removal yields 500 with
        // this text and a good one yields 0 with none. The delete test expects the same words in
        // the message box.
        text = failRemovals ? "删除自选失败，服务器错误（500）" : "";
        return failRemovals ? 500 : 0;
    }
    std::vector<std::string> takeAdded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(added, {});
    }
    std::vector<std::string> takeRemoved()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(removed, {});
    }

    // Set by the test on the GUI thread and read by the removal on the worker, hence atomic
    // instead of guarded by the mutex.
    std::atomic<int> delayMs{0};
    std::atomic<bool> failRemovals{false};

private:
    // The record moved to the end (a query's), or stored in its place, a new one first (an
    // add's).
    void store(const Entry& entry, bool toEnd)
    {
        // A fresh record is made for each store, so no two entries share one object and none
        // carries a deleted flag.
        auto code = std::make_shared<CCustomCode>();
        code->set_exchange(entry.first);
        code->set_instr_code(entry.second);
        const int type = datacenter::recordTypeId<CCustomCode>();
        const std::string key = tradehelper::MakeCustomCodeKey(code);
        if (toEnd) {
            // The removal has to come before the set: it frees the key, and the set then puts the
            // record at the end. Done after the set, it would take away what was just stored.
            m_user->removeData(type, key, code);
            m_user->setData(type, key, code);
        } else {
            m_user->setDataFirst(type, key, code);
        }
    }

    std::shared_ptr<datacenter::CUserData> m_user;
    // The noted lists are filled on the facade's worker and emptied on the test thread, so both
    // sides take this mutex.
    std::mutex m_mutex;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<std::string> queried;
    std::vector<Entry> m_list;
    bool m_bKeepsList = false;
    bool m_bAddsOnTop = false;
};

// Sets up one complete environment per test: contract data, a scripted middle office behind the
// real facade, a worker thread and a settings file of its own. A test first stores records, then
// calls open, and from then on compares the model's rows with what it pushes. Data published on
// another thread needs the event loop to run before the rows change.
class QuoteOptionTest : public ::testing::Test
{
protected:
    QuoteOptionTest() : world(0)
    {
        // The contract data is filled before a tab exists because a stored record becomes a row
        // only if its instrument is known.
        world.center->getContractData()->Initialize(instruments(), false);
        middleOffice = std::make_shared<CScriptedMiddleOffice>(world.world.m_user);
        facade = std::make_shared<proxy::CProxyClient>(std::make_shared<bussiness::CLoggedServiceFactory>(),
                                                       world.center);
        facade->SetZhongTaiHttpClient(middleOffice);
        // The worker already runs when the facade receives it. Adds and removals go through it,
        // which is why the tests wait for their effect and do not look at once.
        worker->start();
        facade->SetAsyTask(worker);
        auto c = world.center;
        auto p = world.proxy;
        auto f = facade;
        // The functions hold their own shared pointers and not the fixture, so a tab that asks for
        // a service during its destruction still gets a live object.
        setQuotePanelServices({[c] { return c; }, [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); },
                               [f] { return f; }, {}});
        settingsPath = profile.filePath(QStringLiteral("setting.ini"));
        // The settings are reached through a shared instance, so every fixture points them at a
        // file in its own temporary directory before a tab reads or writes the default codes.
        cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(settingsPath.toStdString());
    }
    ~QuoteOptionTest() override
    {
        // The tab goes first, while the worker and the facade it uses are still there. Deleting it
        // here also takes it out of the host's children, so the host does not delete it again. The
        // worker is stopped before the facade is let go.
        delete panel;
        worker->stop();
        facade.reset();
    }

    static std::vector<InstrumentPtr> instruments()
    {
        // The mix matters to the tests. AAPL and NQOPT share an exchange but not a category, three
        // Hong Kong stocks serve the order and removal tests, and of the nine default codes only
        // 00700, AAPL and HSImain are listed here.
        return {instrumentOf(pbc::SEHK, "00700", pbc::STOCKS, 11),   instrumentOf(pbc::SEHK, "HSI", pbc::INDEX),
                instrumentOf(pbc::NASDAQ, "AAPL", pbc::STOCKS, 30),  instrumentOf(pbc::NASDAQ, "NQOPT", pbc::OPT),
                instrumentOf(pbc::FX, "EURUSD", pbc::FOREX),         instrumentOf(pbc::HKFE, "HSImain", pbc::FUTURE),
                instrumentOf(pbc::SEHK, "00005", pbc::STOCKS, 11),   instrumentOf(pbc::SEHK, "00001", pbc::STOCKS, 11)};
    }

    // With deleted set, the record is stored under the same key with its flag on, but the key is
    // not taken out as the middle office does after a removal. Storing the code again without the
    // flag brings the entry back.
    void storeRecord(int exchange, const std::string& code, bool deleted = false)
    {
        auto record = std::make_shared<CCustomCode>();
        record->set_exchange(exchange);
        record->set_instr_code(code);
        record->set_deleted(deleted);
        world.world.m_user->setData(datacenter::recordTypeId<CCustomCode>(), tradehelper::MakeCustomCodeKey(record),
                                    record);
    }
    void storeWatchList()
    {
        storeRecord(pbc::SEHK, "00700");
        storeRecord(pbc::NASDAQ, "AAPL");
        storeRecord(pbc::NASDAQ, "NQOPT");
        storeRecord(pbc::FX, "EURUSD");
        storeRecord(pbc::HKFE, "HSImain");
    }

    template <typename Tab = CQuoteOption>
    Tab* open(int kind, QList<int> exchanges = {})
    {
        // The host and the tab are made large enough for the test's few rows to be visible, since
        // only a visible row subscribes to quotes.
        host.resize(1600, 700);
        auto* tab = new Tab(2000010, kind, 0, &host);
        // Only the pointer is replaced; a former tab must be deleted by the caller before. The
        // fixture's destructor deletes the one remembered last.
        panel = tab;
        // The filter is set ahead of handleMsg, so whatever the tab loads on that first message
        // already obeys it.
        panel->setExchangeFilter(exchanges);
        panel->setGeometry(0, 0, 1600, 700);
        host.show();
        panel->handleMsg(0, 0, 0, QString(), nullptr);
        panel->setActive(true);
        paint();
        return tab;
    }
    void paint()
    {
        // Queued records are delivered first so that the table is refreshed with the current rows.
        // The grab then renders the widget at once, without waiting for the window system, and the
        // last round delivers what the painting itself posted.
        QApplication::processEvents();
        panel->table()->refreshTable();
        panel->grab();
        QApplication::processEvents();
    }
    // Lists the row keys from top to bottom, so a comparison checks the order as well as the
    // content.
    std::vector<std::string> viewCodes() const
    {
        std::vector<std::string> codes;
        for (int i = 0; i < panel->model()->rowCount(); ++i) {
            codes.push_back(panel->model()->rowAt(i)->key().toStdString());
        }
        return codes;
    }
    // Reads the order from the user data and not from a tab, which allows a comparison of what is
    // shown with what the next tab would load. An empty exchange list means no filter.
    std::vector<std::string> storeCodes(QList<int> exchanges = {}) const
    {
        std::vector<std::string> codes;
        for (const auto& record :
             tradehelper::GetCustomCodeList(world.world.m_user, datacenter::recordTypeId<CCustomCode>())) {
            if (exchanges.isEmpty() || exchanges.contains(static_cast<int>(record->exchange()))) {
                codes.push_back(record->instr_code());
            }
        }
        return codes;
    }
    int currentRow() const { return panel->table()->hpfPanel()->currentRow(); }
    QString cell(const std::string& code, int column) const
    {
        // The row must exist: the result of findRow is used directly. Tests that expect rows to
        // come and go check the row count first.
        return panel->model()->findRow(QString::fromStdString(code))->text(column);
    }

    // Declared first and so destroyed last, after the tab, the facade and the worker that use its
    // data center and proxy.
    test::ListWorld world;
    QTemporaryDir profile;
    QString settingsPath;
    std::shared_ptr<CScriptedMiddleOffice> middleOffice;
    std::shared_ptr<utils::CAsyTask> worker = std::make_shared<utils::CAsyTask>("watch list");
    std::shared_ptr<proxy::CProxyClient> facade;
    norva::test::CRecordingHost host;
    // A child widget of host, yet deleted explicitly so that it goes before the facade. Several
    // tests delete it between their cases, and deleting null before the first one does nothing.
    CQuoteOption* panel = nullptr;
};

// The flashes' time of day, the local one again at the end.
struct FlashClock
{
    // The function refers to this object, so the destructor must put an empty one in its place. A
    // flash checked later would otherwise read a clock that no longer exists. Tests move now
    // forward to age a flash without waiting.
    FlashClock() { CHpfQuoterBaseData::setFlashClock([this] { return now; }); }
    ~FlashClock() { CHpfQuoterBaseData::setFlashClock({}); }
    QTime now{10, 0, 0};
};

// Prices are integers in thousandths, so 400000 stands for 400.000. The high is set 500 above the
// last, which makes it change along with the last.
std::shared_ptr<pbq::QuoteSnapshot> snapshotOf(int exchange, const std::string& code, int session, std::int64_t last,
                                               std::int64_t riseFall)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    message->mutable_common_info()->set_instr_code(code);
    message->mutable_common_info()->set_precision(3);
    message->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    message->set_session_type(static_cast<pbq::SessionType>(session));
    message->set_last(last);
    message->set_rise_fall(riseFall);
    // The ratio counts hundredths of a percent of the previous close, which is last less riseFall.
    // For 228000 and 1000 it is 10000000 / 227000 = 44, that is 0.44%, cut off and not rounded.
    // The condition keeps the divisor above 0; where last is not greater than riseFall the ratio
    // is 0.
    message->set_r_f_ratio(last > riseFall ? riseFall * 10000 / (last - riseFall) : 0);
    message->set_high(last + 500);
    return message;
}

TEST_F(QuoteOptionTest, EachTabTakesTheRecordsOfItsExchangesAndKind)
{
    storeWatchList();
    struct Case
    {
        const char* name;
        int kind;
        QList<int> exchanges;
        bool us;
        std::vector<std::string> expected;  // empty: the store's order of every record
    };
    // In the US case the exchange filter alone would not do: NQOPT is on the same exchange as
    // AAPL, and it is the tab's kind that leaves it out.
    const Case cases[] = {
        {"全部", 0, {}, false, {}},
        {"港股", 1, {pbc::SEHK}, false, {"00700"}},
        {"美股 leaves SEHK and the option out", 1, {17, 35, 36, 37, 38}, true, {"AAPL"}},
        {"香港期货", 2, {pbc::HKFE}, false, {"HSImain"}},
        {"外汇", 3, {pbc::FX}, false, {"EURUSD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete panel;
        if (c.us) {
            open<CQuoteOptionUs>(c.kind, c.exchanges);
        } else {
            open(c.kind, c.exchanges);
        }
        // The store's order is read at the moment of comparison, so the unfiltered case asserts
        // that the tab follows the store and does not depend on a fixed sequence.
        EXPECT_EQ(viewCodes(), c.expected.empty() ? storeCodes() : c.expected);
    }
}

TEST_F(QuoteOptionTest, OnlyTheAllMarketsTabTakesAnIndex)
{
    // The contract data keeps no index: the instrument reaches the tabs as a pushed record.
    const auto index = instrumentOf(pbc::SEHK, "HSI", pbc::INDEX);
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        delete panel;
        open(kind, kind == 1 ? QList<int>{pbc::SEHK} : QList<int>{});
        // No record is stored in this test, so a row can come only from this push. The check
        // follows without an event loop in between, because the signal is emitted on the thread
        // the tab lives on. With kind 1 the exchange matches and the index is still refused.
        emit panel->sigQuoteOptionData(index);
        EXPECT_EQ(viewCodes(), kind == 0 ? std::vector<std::string>{"HSI"} : std::vector<std::string>{});
    }
}

TEST_F(QuoteOptionTest, AVisibleRowHoldsFiveHandlesAndThreeSessionRequests)
{
    storeRecord(pbc::NASDAQ, "AAPL");
    open(0);
    ASSERT_EQ(world.proxy->registered.size(), 1u);
    EXPECT_EQ(world.proxy->registered[0].first, "CQuoteOption");
    std::size_t quoteHandles = 0;
    for (const auto& [type, handles] : panel->dataSubscriptions()) {
        // The watch-list records and the quote updates are subscribed for the tab as a whole, so
        // their handles are left out to count what the single row holds.
        if (type != datacenter::recordTypeId<CCustomCode>() && type != datacenter::recordTypeId<datacenter::QuoterUpdate>()) {
            quoteHandles += handles.size();
        }
    }
    EXPECT_EQ(quoteHandles, 5u);
    const auto& calls = world.proxy->calls;
    ASSERT_EQ(calls.size(), 3u);
    // One call per session, 0 to 2 in this order, and in each the child types 1, 2 and 3 name the
    // same single code. A row that subscribed twice or left out a session would change the number
    // of calls.
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<int> children;
        for (const auto& [child, codes] : calls[i].codes) {
            children.push_back(child);
            EXPECT_EQ(codes, (std::vector<std::string>{"AAPL"}));
        }
        EXPECT_EQ(children, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(calls[i].session, static_cast<int>(i));
        EXPECT_TRUE(calls[i].subscribe);
    }
}

TEST_F(QuoteOptionTest, APreMarketSnapshotFillsOnlyThePreMarketColumns)
{
    storeRecord(pbc::NASDAQ, "AAPL");
    for (const bool us : {false, true}) {
        SCOPED_TRACE(us ? "美股" : "全部");
        delete panel;
        if (us) {
            open<CQuoteOptionUs>(1, {36});
        } else {
            open(0);
        }
        // An intraday snapshot comes first so that the row already shows figures. The comparison
        // below then also catches a pre-market push that overwrites an intraday column.
        emit panel->sigQuoteOptionData(snapshotOf(pbc::NASDAQ, "AAPL", 0, 228000, 1000));
        const int columns = panel->model()->columnCount();
        std::vector<QString> before;
        for (int c = 0; c < columns; ++c) {
            before.push_back(cell("AAPL", c));
        }
        emit panel->sigQuoteOptionData(snapshotOf(pbc::NASDAQ, "AAPL", 1, 230000, 2000));
        std::vector<int> changed;
        for (int c = 0; c < columns; ++c) {
            // Every column is compared, not just the pre-market ones, so a value that lands in the
            // wrong place shows up as an extra number in the list.
            if (cell("AAPL", c) != before[c]) {
                changed.push_back(c);
            }
        }
        EXPECT_EQ(changed, (std::vector<int>{5, 6, 7}));
        // A full-hours snapshot changes nothing.
        emit panel->sigQuoteOptionData(snapshotOf(pbc::NASDAQ, "AAPL", 3, 250000, 5000));
        // If the session 3 snapshot had been taken for a pre-market one, 250000 would have
        // replaced the earlier price here.
        EXPECT_EQ(cell("AAPL", 5), QStringLiteral("230.00"));
    }
}

TEST_F(QuoteOptionTest, ForexLastLessChangeIsThePreviousCloseAtEveryRead)
{
    storeRecord(pbc::FX, "EURUSD");
    open(0);
    auto forex = [](std::int64_t bid, std::int64_t ask) {
        // The rise and the ratio are passed as 0, so the change the row shows has to be worked out
        // from the last and the close.
        auto message = snapshotOf(pbc::FX, "EURUSD", 0, bid, 0);
        message->mutable_common_info()->set_precision(5);
        message->set_close(108250);
        message->mutable_forexs()->set_bid(bid);
        message->mutable_forexs()->set_ask(ask);
        return message;
    };
    // The expected texts follow from a close of 108250 at five decimals. For a bid of 109330 the
    // change is 1080, shown as +0.01080, and 1080 / 108250 = 0.998% rounds to +1.00%. For 108034
    // it is -216, or -0.20%. A change of 0 carries no sign.
    struct Read
    {
        std::int64_t bid;
        std::int64_t ask;
        const char* last;
        const char* change;
        const char* ratio;
    } const reads[] = {
        {109330, 109333, "1.09330", "+0.01080", "+1.00%"},
        {108034, 108038, "1.08034", "-0.00216", "-0.20%"},
        {108250, 108252, "1.08250", "0.00000", "0.00%"},
    };
    for (const Read& r : reads) {
        emit panel->sigQuoteOptionData(forex(r.bid, r.ask));
        EXPECT_EQ(cell("EURUSD", 2), QString::fromUtf8(r.last));
        EXPECT_EQ(cell("EURUSD", 4), QString::fromUtf8(r.change));
        EXPECT_EQ(cell("EURUSD", 3), QString::fromUtf8(r.ratio));
        EXPECT_EQ(cell("EURUSD", 18), QStringLiteral("1.08250"));
        // 买一价 is the bid, 卖一价 the ask above it, as the columns of every other row.
        EXPECT_EQ(cell("EURUSD", 11), QString::number(static_cast<double>(r.bid) / 1e5, 'f', 5));
        EXPECT_EQ(cell("EURUSD", 12), QString::number(static_cast<double>(r.ask) / 1e5, 'f', 5));
        // What a forex quote does not carry is blank, not 0: the volumes, 今开, 均价, 成交额 and
        // every stock figure from 52周最高 on.
        for (int column = 13; column < 31; ++column) {
            // Columns 16 to 18 are passed over because a forex quote does give them: 18, the
            // previous close, is checked above. Columns 13 to 15 and 19 to 30 must be blank.
            if (column < 16 || column > 18) {
                EXPECT_EQ(cell("EURUSD", column), QString()) << column;
            }
        }
    }
    // An order book between two snapshots puts no other price under those words.
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    book->mutable_common_info()->set_exchange(pbc::FX);
    book->mutable_common_info()->set_instr_code("EURUSD");
    book->mutable_common_info()->set_precision(5);
    book->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    // Both book prices differ from the last bid and ask, 1.08250 and 1.08252, so a row that took
    // its best prices from the book would fail the checks below.
    book->mutable_order_book()->add_asks_data()->set_price(108358);
    book->mutable_order_book()->add_bids_data()->set_price(108142);
    emit panel->sigQuoteOptionData(book);
    EXPECT_EQ(cell("EURUSD", 11), QStringLiteral("1.08250"));
    EXPECT_EQ(cell("EURUSD", 12), QStringLiteral("1.08252"));
    EXPECT_EQ(cell("EURUSD", 2), QStringLiteral("1.08250"));
}

TEST_F(QuoteOptionTest, RemovalsKeepTheSelectionOnTheRightRow)
{
    struct Case
    {
        const char* name;
        int current;
        int removed;
        int selected;
        int selectedBefore;  // the view row, before the removal, of the row selected after it
    };
    // With the last row current and removed, the selection moves up to the new last row. With the
    // middle row removed it stays at index 1, where the row below has moved up. With row 0 removed
    // the current row itself moves from 2 to 1.
    const Case cases[] = {
        {"the current last row", 2, 2, 1, 1},
        {"the current middle row", 1, 1, 1, 2},
        {"a row above the current one", 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete panel;
        panel = nullptr;
        // Storing the codes again without the flag brings back the entry that the previous case
        // deleted, so each case starts with three rows.
        for (const char* code : {"00700", "00005", "00001"}) {
            storeRecord(pbc::SEHK, code);
        }
        open(1, {pbc::SEHK});
        // The rows are taken as the tab shows them, so the cases name positions and do not depend
        // on the order in which records were stored.
        const std::vector<std::string> before = viewCodes();
        ASSERT_EQ(before.size(), 3u);
        panel->table()->hpfPanel()->selectRow(c.current);
        storeRecord(pbc::SEHK, before[c.removed], true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewCodes().size() == 2; }, 5000));
        EXPECT_EQ(currentRow(), c.selected);
        // The expected index is 1 in all three cases, so only the key tells whether the right row
        // was kept: the former row 1 in the first case, the former row 2 in the others.
        EXPECT_EQ(panel->model()->rowAt(currentRow())->key().toStdString(), before[c.selectedBefore]);
    }
}

TEST_F(QuoteOptionTest, DeleteAsksTheMiddleOfficeOffTheGuiThread)
{
    storeRecord(pbc::SEHK, "00700");
    storeRecord(pbc::SEHK, "00005");
    open(0);
    ASSERT_NE(panel->deleteAction(), nullptr);
    // Without a current row nothing is asked.
    panel->deleteAction()->trigger();
    // A removal would reach the worker only a little later, so the test leaves it time before it
    // concludes that none was asked.
    QTest::qWait(300);
    EXPECT_TRUE(middleOffice->takeRemoved().empty());

    // The removal now takes two seconds, long enough to tell a blocked GUI thread from a free one
    // by the timer below.
    middleOffice->delayMs = 2000;
    panel->table()->hpfPanel()->selectRow(1);
    const std::string chosen = panel->model()->rowAt(1)->key().toStdString();
    QTimer ticker;
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(100);
    panel->deleteAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewCodes().size() == 1; }, 10000));
    // A free event loop gives about 20 ticks of 100 ms in the two seconds. Had the removal run on
    // the GUI thread, the timer could not have fired during the pause. Half the number leaves room
    // for a slow machine.
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(middleOffice->takeRemoved(), (std::vector<std::string>{chosen}));
    EXPECT_NE(viewCodes()[0], chosen);

    // A failed removal leaves the row and is told with its reason, once.
    middleOffice->delayMs = 0;
    middleOffice->failRemovals = true;
    panel->table()->hpfPanel()->selectRow(0);
    // Created before the action is triggered so that it is already in place when the message box
    // appears.
    test::CBoxCloser closer;
    panel->deleteAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.seen.empty(); }, 5000));
    // Some more time for a second box or a repeated request, without which the counts of exactly
    // one below would prove little.
    QTest::qWait(200);
    EXPECT_EQ(middleOffice->takeRemoved().size(), 1u);
    EXPECT_EQ(viewCodes().size(), 1u);
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].text, QStringLiteral("删除自选失败，服务器错误（500）"));
    EXPECT_EQ(closer.seen[0].title, QStringLiteral("提示"));
}

TEST_F(QuoteOptionTest, TheContextMenuHoldsOnlyDeleteAndRowsDrag)
{
    open(0);
    auto texts = [](CPriceDataTable* table) {
        QStringList out;
        for (QAction* action : table->contextMenu()->actions()) {
            if (!action->isSeparator()) {
                out << action->text();
            }
        }
        return out;
    };
    // Besides the table's own entries.
    CPriceDataTable bare(0, nullptr, 16);
    // A plain table is asked for its own entries, so the test holds even if these change. What the
    // tab adds must be one entry, placed after them.
    EXPECT_EQ(texts(panel->table()), texts(&bare) << QStringLiteral("删除自选"));
    EXPECT_TRUE(panel->table()->tableOptions().testFlag(uicore::RowDrag));
    EXPECT_FALSE(panel->table()->tableOptions().testFlag(uicore::Sorting));
}

TEST_F(QuoteOptionTest, FirstStartWritesTheNineDefaultsAndAsksForEachKnownCodeOnce)
{
    // The adds run on the facade's worker: collect them until none came for a while.
    auto addsAfterOpen = [this] {
        std::vector<std::string> all;
        // The loop ends after five empty looks in a row, 100 ms apart. An add found in between
        // sets the count back to 0, so collecting goes on until half a second has passed without
        // one.
        for (int quiet = 0; quiet < 5;) {
            QTest::qWait(100);
            auto more = middleOffice->takeAdded();
            quiet = more.empty() ? quiet + 1 : 0;
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    };
    open(0);
    // Nine defaults are written to the settings, but only these three have an instrument in the
    // contract data, and no add is asked for the others. The order is that of the default list.
    EXPECT_EQ(addsAfterOpen(), (std::vector<std::string>{"00700", "AAPL", "HSImain"}));
    // The file is read by an independent parser, so an error shared by the settings' own writing
    // and reading would not go unnoticed. Without optionxform=str the parser would turn the keys
    // into lower case, and sorting makes the result independent of their order in the file.
    const char* script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser()\nc.optionxform=str\nc.read(sys.stdin.readline().strip(),encoding='utf-8')\n"
        "print(','.join(sorted(k+'='+v for k,v in c['HotList'].items())))\n";
    const auto lines = norva::test::pythonLines(script, settingsPath.toUtf8() + "\n");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0].toStdString(), "00080=1,00175=1,00700=1,AAL=1,AAPL=1,GCmain=1,HSImain=1,QMmain=1,USEG=1");

    // Another tab asks again, but not for a code the user removed.
    std::vector<std::pair<QString, int>> list;
    for (const char* code : {"00700", "00175", "00080", "AAL", "AAPL", "USEG", "QMmain", "GCmain", "HSImain"}) {
        // A value of 0 marks a code the user removed, 1 one that is still wanted. AAPL is the
        // removed one, although its instrument is known.
        list.emplace_back(QString::fromLatin1(code), std::string(code) == "AAPL" ? 0 : 1);
    }
    cfg::CConfigureMgr::getInstance()->getSettingsItem()->setHotList(list);
    // Built by hand and not through open, because the first tab stays alive and panel must go on
    // pointing to it. This second tab is therefore deleted at the end of the test.
    auto* other = new CQuoteOption(2000013, 1, 0, &host);
    other->setExchangeFilter({pbc::SEHK});
    other->handleMsg(0, 0, 0, QString(), nullptr);
    // The adds stored no record, so both remaining known codes are asked for again. HSImain is
    // among them although this tab shows SEHK only: the exchange filter limits the rows, not the
    // default codes.
    EXPECT_EQ(addsAfterOpen(), (std::vector<std::string>{"00700", "HSImain"}));
    delete other;
}

TEST_F(QuoteOptionTest, AnInstrumentTableUpdateRebuildsTheRowsWithTheKnownInstruments)
{
    storeWatchList();
    open(0);
    ASSERT_EQ(viewCodes().size(), 5u);
    auto kept = instruments();
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const InstrumentPtr& i) { return i->base().instr_code() == "AAPL"; }),
               kept.end());
    // The tables are rebuilt on another thread, which publishes the update there.
    std::thread([&] { world.center->getContractData()->Initialize(kept, false); }).join();
    // The thread has ended and the new tables are in place, but the update waits in this thread's
    // event queue, so the old five rows still stand. The wait below runs the event loop, and AAPL,
    // whose record is still stored, loses its row for want of an instrument.
    EXPECT_EQ(viewCodes().size(), 5u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewCodes().size() == 4; }, 5000));
    const auto codes = viewCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "AAPL"), 0);
}

// A new login rebuilds the instrument tables and with them the rows: the rows still shown keep
// their quotes across the rebuild, and only the row that left is let go once a paint shows the rest.
TEST_F(QuoteOptionTest, RebuiltRowsKeepTheirQuotesUntilAPaintShowsThem)
{
    storeWatchList();
    open(0);
    panel->refresh();
    ASSERT_EQ(panel->subscribedRows().size(), 5);
    world.world.m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "SEHK_00700_0",
                                snapshotOf(pbc::SEHK, "00700", 0, 400000, 2000));
    // The quote must have arrived before the rebuild, otherwise the check after it could not tell
    // a kept quote from one that came late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell("00700", 2) == QStringLiteral("400.000"); }, 5000));
    // Past the time a row no longer painted is held.
    QTest::qWait(1100);
    auto kept = instruments();
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const InstrumentPtr& i) { return i->base().instr_code() == "AAPL"; }),
               kept.end());
    // Run on another thread and joined, so the tables are complete before the wait starts, while
    // the rows are rebuilt only once this thread handles its events.
    std::thread([&] { world.center->getContractData()->Initialize(kept, false); }).join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewCodes().size() == 4; }, 5000));
    // The rebuilt row shows the stored quote without waiting for its next push.
    EXPECT_EQ(cell("00700", 2), QStringLiteral("400.000"));
    // Forgets the subscriptions made when the tab was opened, so that only calls made after the
    // rebuild are looked at.
    world.proxy->clear();
    // Gathers the codes of the unsubscribe calls in a set, because one released row appears once
    // for every session and child type.
    const auto released = [&] {
        std::set<std::string> codes;
        for (const auto& call : world.proxy->calls) {
            for (const auto& [child, list] : call.codes) {
                if (!call.subscribe) {
                    codes.insert(list.begin(), list.end());
                }
            }
        }
        return codes;
    };
    panel->refresh();
    // The rebuilt rows have not been painted yet, so at this point nothing can be told to be out
    // of sight. A release here would drop the subscriptions of rows that are about to be shown
    // again.
    EXPECT_TRUE(released().empty());
    // The refresh asked for the paint that shows the rebuilt rows.
    QApplication::processEvents();
    panel->refresh();
    // After the paint the four remaining rows count as visible and keep their subscriptions; only
    // the code without a row is given up.
    EXPECT_EQ(released(), (std::set<std::string>{"AAPL"}));
    EXPECT_EQ(panel->subscribedRows().size(), 4);
}

// A flash that ran out is drawn off by one paint of its row; after it a list whose quotes do not
// change paints nothing, its header least of all, however often the second's check looks.
TEST_F(QuoteOptionTest, AFlashThatRanOutIsDrawnOffOnceAndAListAtRestPaintsNoMore)
{
    // Each case moves this clock on by 1.5 s and three times 1 s, so it goes 4.5 s forward per
    // case and never back.
    FlashClock clock;
    storeRecord(pbc::NASDAQ, "AAPL");
    struct Case
    {
        const char* name;
        bool us;
        int session;
        int flashed;  // a column the push flashes
    };
    for (const Case& c : {Case{"全部, intraday", false, 0, 2}, Case{"全部, pre-market", false, 1, 5},
                          Case{"全部, post-market", false, 2, 8}, Case{"美股, pre-market", true, 1, 5}}) {
        SCOPED_TRACE(c.name);
        delete panel;
        if (c.us) {
            open<CQuoteOptionUs>(1, {36});
        } else {
            open(0);
        }
        // A tab made after the window was shown is shown by itself.
        panel->show();
        paint();
        auto* check = panel->findChild<QTimer*>(QStringLiteral("CQuoteOption"));
        ASSERT_NE(check, nullptr);
        // The tab's own periodic check is switched off, so that the checks made by hand below are
        // the only ones and a paint can be traced to one of them.
        check->stop();
        emit panel->sigQuoteOptionData(snapshotOf(pbc::NASDAQ, "AAPL", c.session, 232008, 2138));
        QTest::qWait(50);
        QString background;
        QString frame;
        panel->model()->findRow(QStringLiteral("AAPL"))->cellStyle(c.flashed, 0, background, frame);
        // Makes sure the flash is really on before its end is tested. The column differs with the
        // session: 2 for intraday, 5 for pre-market and 8 for post-market.
        ASSERT_EQ(background, QStringLiteral("clr_bg_rise"));

        uicore::CBaseHpfTablePanel* body = panel->table()->hpfPanel();
        ASSERT_NE(body->header(), nullptr);
        clock.now = clock.now.addMSecs(1500);
        {
            // This counter lives only in the inner block. The paint that draws the flash off is
            // thus kept apart from the counts of the list at rest.
            test::CPaintCount rows(body);
            panel->slotCheckBgStatus();
            QApplication::processEvents();
            EXPECT_GT(rows.paints, 0);
        }
        const auto shown = std::dynamic_pointer_cast<CHpfQuoterBaseData>(panel->model()->findRow(QStringLiteral("AAPL")));
        ASSERT_TRUE(shown);
        // The paint must have taken note that the flash is over. If it were still due, the
        // following checks would ask for another paint each time.
        EXPECT_FALSE(shown->hasDueFlash());
        // Both counters start after the last needed paint, so they must still stand at 0 after
        // three more checks, each a second later.
        test::CPaintCount header(body->header());
        test::CPaintCount rows(body);
        for (int second = 0; second < 3; ++second) {
            clock.now = clock.now.addSecs(1);
            panel->slotCheckBgStatus();
            QApplication::processEvents();
        }
        EXPECT_EQ(header.paints, 0);
        EXPECT_EQ(rows.paints, 0);
    }
}

TEST_F(QuoteOptionTest, RecordsFromAnotherThreadChangeTheRowsOnTheGuiThreadOnly)
{
    open(0);
    ASSERT_TRUE(viewCodes().empty());
    // The thread is joined, so the record is in the store by the next line. The row can appear
    // only when this thread's event loop runs.
    std::thread([this] { storeRecord(pbc::SEHK, "00700"); }).join();
    // Nothing changed before this thread ran the queued record.
    EXPECT_TRUE(viewCodes().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewCodes().size() == 1; }, 5000));
    std::thread([this] { storeRecord(pbc::SEHK, "00700", true); }).join();
    // The same holds for a removal: the row stays until the queued record is handled on this
    // thread.
    EXPECT_EQ(viewCodes().size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewCodes().empty(); }, 5000));
}

TEST_F(QuoteOptionTest, AnAddedEntryTakesThePlaceTheServerGivesIt)
{
    struct Case
    {
        const char* name;
        bool addsOnTop;
        std::vector<std::string> rows;
    };
    const Case cases[] = {{"last", false, {"00700", "00005", "00001"}}, {"on top", true, {"00001", "00700", "00005"}}};
    // No default code to add: only 00175, which no instrument has, is still wanted.
    std::vector<std::pair<QString, int>> hot;
    for (const char* code : {"00700", "00175", "00080", "AAL", "AAPL", "USEG", "QMmain", "GCmain", "HSImain"}) {
        hot.emplace_back(QString::fromLatin1(code), std::string(code) == "00175" ? 1 : 0);
    }
    cfg::CConfigureMgr::getInstance()->getSettingsItem()->setHotList(hot);
    // Which lists are read back after an add depends on this setting, so the expected names are
    // derived from it.
    const bool forex = cfg::CConfigureMgr::getInstance()->getSystemItem()->getIsShowMt5();
    const std::vector<std::string> lists = forex ? std::vector<std::string>{"ALL", "FOREX"} : std::vector<std::string>{"ALL"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete panel;
        panel = nullptr;
        // Clears the records of the previous case; the entry added there would otherwise already
        // be known and have its place.
        world.world.m_user->clearData(datacenter::recordTypeId<CCustomCode>());
        middleOffice->keepList({{pbc::SEHK, "00700"}, {pbc::SEHK, "00005"}}, c.addsOnTop);
        open(1, {pbc::SEHK});
        ASSERT_EQ(viewCodes(), (std::vector<std::string>{"00700", "00005"}));
        // Drops the queries made while the tab was opened, so that the check below sees only those
        // caused by the add.
        middleOffice->takeQueried();
        facade->AddCustomCode(std::make_shared<pbc::InstrumentInfo>(*instrumentOf(pbc::SEHK, "00001", pbc::STOCKS, 11)));
        // The reply stores a new entry first, giving 00001, 00700, 00005. The query that follows
        // replays the server's list: when the server adds at the end it moves 00001 behind the
        // other two, when it adds on top the order stays. Without the query the first case would
        // show the new row in the wrong place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewCodes() == c.rows; }, 5000)) << viewCodes().size();
        EXPECT_EQ(storeCodes(), c.rows);  // as a restart shows them
        EXPECT_EQ(middleOffice->takeQueried(), lists);
        // An entry the list already holds changes nothing and reads nothing back.
        facade->AddCustomCode(std::make_shared<pbc::InstrumentInfo>(*instrumentOf(pbc::SEHK, "00005", pbc::STOCKS, 11)));
        // A query that should not come would run on the worker, so it is given time to arrive
        // before the list is found empty.
        QTest::qWait(200);
        EXPECT_TRUE(middleOffice->takeQueried().empty());
        EXPECT_EQ(viewCodes(), c.rows);
    }
}

TEST_F(QuoteOptionTest, AnAddedRowGetsItsQuotesAndADraggedRowKeepsThem)
{
    storeRecord(pbc::SEHK, "00005");
    open(1, {pbc::SEHK});
    // Stored while the tab is already open, so the row is added on its own and is not part of the
    // first load.
    storeRecord(pbc::SEHK, "00700");
    // The tick after the new front row is painted subscribes it.
    QElapsedTimer clock;
    clock.start();
    const int type = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    auto& user = *world.world.m_user;
    // Each try paints, refreshes and pushes the quote again, because a push made before the row is
    // subscribed need not reach it. The row count is checked first, since cell needs an existing
    // row.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            paint();
            panel->refresh();
            user.setData(type, "SEHK_00700_0", snapshotOf(pbc::SEHK, "00700", 0, 400000, 2000));
            QApplication::processEvents();
            return viewCodes().size() == 2 && cell("00700", 2) == QStringLiteral("400.000");
        },
        5000));
    EXPECT_LT(clock.elapsed(), 1500);

    // After a drag each row still receives its own quotes.
    panel->model()->moveRow(0, 1);
    paint();
    panel->refresh();
    user.setData(type, "SEHK_00700_0", snapshotOf(pbc::SEHK, "00700", 0, 401000, 3000));
    user.setData(type, "SEHK_00005_0", snapshotOf(pbc::SEHK, "00005", 0, 60000, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell("00700", 2) == QStringLiteral("401.000"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell("00005", 2) == QStringLiteral("60.000"); }, 5000));
}

}  // namespace
}  // namespace norva::pylon::ui

namespace norva::pylon::ui {
namespace {

// The fields are filled directly, without a message, so that only the formatting is tested.
TEST(QuoterOptionRow, TheColumnsAfterTheDayRangeShowTheirOwnFigures)
{
    // A stock's row: every one of these figures is its market's.
    CHpfQuoterOptionData row;
    row.category = norva::common::STOCKS;
    row.commonInfo->set_precision(2);
    row.dAmplitude = 0.0123;
    row.dCommittee = 0.5;
    row.dQuantityRatio = 1.5;
    row.nDeal = 5;
    row.nIssuedShares = 123456789;
    row.nTotalMarketValue = 12345;
    row.nOutstandingShares = 9999;
    row.nCirculatingMarketValue = 0;
    // Larger than a signed 32-bit number can hold, 2147483647, and expected in full, without the
    // short units used for shares and market values.
    row.nBidVolume = 3000000000ULL;
    row.dLowest = 12.345;
    // The texts follow from the fields: 0.0123 gives 1.23%, 123456789 / 10^8 gives 1.23亿 and 12345
    // / 10^4 gives 1.23万. 9999 lies below the first unit and is written out, 0 is blank, and
    // 12.345 is rounded to two decimals.
    const std::pair<int, const char*> cases[] = {
        {17, "12.35"}, {20, "5"},        {24, "1.23%"}, {25, "50.00%"}, {26, "1.50"},
        {27, "1.23亿"}, {28, "1.23万"}, {29, "9999"},  {30, ""},       {13, "3000000000"},
    };
    for (const auto& [column, text] : cases) {
        EXPECT_EQ(row.text(column), QString::fromUtf8(text)) << column;
    }
    // The numeric accessors return the value before it is shortened, so two numbers that read
    // alike as 1.23亿 can still be told apart.
    EXPECT_EQ(row.int64Value(27), 123456789);
    EXPECT_EQ(row.doubleValue(26), 1.5);
    EXPECT_EQ(row.text(31), QStringLiteral("-"));
}

// What no server gave a row is blank, not 0: a future's previous close and average before any
// basic information, a stock's share counts beside its market values. A last of 0 (no trade yet
// today) gives no change, no low and no amplitude, though the last stands on the previous close;
// a book level at no price gives no best price.
TEST(QuoterOptionRow, FiguresNobodyGaveAreBlank)
{
    namespace pbc = norva::common;
    namespace pbq = norva::quote;
    // The low is a parameter because 0 means that nothing was traded yet, while the open and the
    // high are always given. No stock or future part is set, so the row learns no previous close
    // from this message.
    const auto snapshot = [](std::int64_t last, std::int64_t riseFall, std::int64_t ratio, std::int64_t low) {
        auto message = std::make_shared<pbq::QuoteSnapshot>();
        message->mutable_common_info()->set_precision(3);
        message->set_last(last);
        message->set_rise_fall(riseFall);
        message->set_r_f_ratio(ratio);
        message->set_open(380200);
        message->set_high(382000);
        message->set_low(low);
        return message;
    };
    const auto stockSnapshot = [&snapshot](std::int64_t last, std::int64_t riseFall, std::int64_t ratio,
                                           std::int64_t low) {
        auto message = snapshot(last, riseFall, ratio, low);
        message->mutable_stock()->set_preclose(380200);
        // With a low of 0 the amplitude is what a plain calculation gives, 382000 / 380200 =
        // 1.0047, or 100.47%. The row must leave it out. Otherwise it is 100, shown as 1.00%.
        message->mutable_stock()->set_amplitude(low > 0 ? 100 : 10047);
        // Market values are not scaled by the price precision: 3216549870000 / 10^8 is 32165.4987,
        // shown as 32165.50亿.
        message->mutable_stock()->set_total_market_val(3216549870000);
        message->mutable_stock()->set_circular_market_val(2987654321000);
        return message;
    };
    // The outstanding shares are half the issued ones, so 5000000 gives 500.00万 and 250.00万, and
    // the two columns cannot be mixed up unnoticed. With 0 both counts are sent as 0 and must read
    // as blank.
    const auto basic = [](std::uint64_t issued) {
        auto message = std::make_shared<pbq::QuoteBasicInfo>();
        message->mutable_common_info()->set_precision(3);
        message->set_pre_close(380200);
        message->mutable_stock()->set_issued_shares(issued);
        message->mutable_stock()->set_outstanding_shares(issued / 2);
        return message;
    };
    // One level on each side fills the best bid in column 11 and the best ask in column 12. A bid
    // of -200 is no price and stays blank, while an ask of 200 reads 0.200.
    const auto book = [](std::int64_t bid, std::int64_t ask) {
        auto message = std::make_shared<pbq::QuoteOrderBookData>();
        message->mutable_common_info()->set_precision(3);
        message->mutable_order_book()->add_bids_data()->set_price(bid);
        message->mutable_order_book()->add_asks_data()->set_price(ask);
        return message;
    };
    using Feed = std::function<void(CHpfQuoterOptionData&)>;
    struct Case
    {
        const char* name;
        int category;
        Feed feed;
        std::vector<std::pair<int, const char*>> cells;
    };
    const Case cases[] = {
        {"a future's snapshot", pbc::FUTURE,
         [&](CHpfQuoterOptionData& row) { row.recalcData(snapshot(381000, 800, 21, 379000)); },
         {{2, "381.000"}, {4, "+0.800"}, {15, "380.200"}, {17, "379.000"}, {18, ""}, {19, ""}}},
        {"a future's basic information", pbc::FUTURE,
         [&](CHpfQuoterOptionData& row) {
             row.recalcData(snapshot(381000, 800, 21, 379000));
             // Only now does the previous close appear. The snapshot alone would allow 381000 -
             // 800 = 380200, but a future's row does not derive it, as the case before this one
             // shows.
             row.recalcData(basic(0));
         },
         {{18, "380.200"}, {19, ""}}},
        // The settlement is a future's previous close, as the futures lists read it; a basic info
        // without a close keeps it. A snapshot without a turnover gives none.
        {"a future's snapshot with its settlement", pbc::FUTURE,
         [&](CHpfQuoterOptionData& row) {
             auto message = snapshot(381000, 800, 21, 379000);
             message->mutable_future()->set_settlement_price(380200);
             message->set_volume(1000);
             row.recalcData(message);
             auto none = basic(0);
             none->set_pre_close(0);
             row.recalcData(none);
         },
         {{18, "380.200"}, {20, "1000"}, {21, ""}}},
        {"a stock without share counts", pbc::STOCKS,
         [&](CHpfQuoterOptionData& row) {
             row.recalcData(stockSnapshot(381000, 800, 21, 379000));
             row.recalcData(basic(0));
         },
         {{27, ""}, {28, "32165.50亿"}, {29, ""}, {30, "29876.54亿"}, {3, "+0.21%"}, {24, "1.00%"}}},
        {"a stock with share counts", pbc::STOCKS,
         [&](CHpfQuoterOptionData& row) {
             row.recalcData(stockSnapshot(381000, 800, 21, 379000));
             row.recalcData(basic(5000000));
         },
         {{27, "500.00万"}, {29, "250.00万"}}},
        {"a stock not traded yet", pbc::STOCKS,
         [&](CHpfQuoterOptionData& row) { row.recalcData(stockSnapshot(0, -380200, -10000, 0)); },
         {{2, "380.200"}, {3, ""}, {4, ""}, {16, "382.000"}, {17, ""}, {24, ""}, {18, "380.200"}}},
        {"a stock traded after a last of 0", pbc::STOCKS,
         [&](CHpfQuoterOptionData& row) {
             // The same row is fed twice, to show that figures blanked by a last of 0 come back
             // with the first trade.
             row.recalcData(stockSnapshot(0, -380200, -10000, 0));
             row.recalcData(stockSnapshot(381000, 800, 21, 379000));
         },
         {{2, "381.000"}, {3, "+0.21%"}, {4, "+0.800"}, {17, "379.000"}, {24, "1.00%"}}},
        {"a book level at no price", pbc::STOCKS,
         [&](CHpfQuoterOptionData& row) { row.recalcData(book(-200, 200)); },
         {{11, ""}, {12, "0.200"}}},
        {"a forex symbol not quoted yet", pbc::FOREX,
         [&](CHpfQuoterOptionData& row) {
             // Last, change, ratio and low are all 0, so only the close remains to be shown, and
             // it goes to column 18.
             auto message = snapshot(0, 0, 0, 0);
             message->set_close(380200);
             row.recalcData(message);
         },
         {{3, ""}, {4, ""}, {18, "380.200"}}},
    };
    for (const Case& c : cases) {
        // A new row for each case, so that no figure is left over from the case before. The
        // category is set ahead of the messages because it decides how they are read.
        CHpfQuoterOptionData row;
        row.category = c.category;
        row.commonInfo->set_precision(3);
        c.feed(row);
        for (const auto& [column, text] : c.cells) {
            EXPECT_EQ(row.text(column), QString::fromUtf8(text)) << c.name << " column " << column;
        }
        // A blank cell sorts as no value.
        for (const auto& [column, text] : c.cells) {
            if (QString::fromUtf8(text).isEmpty()) {
                // DBL_MAX stands for a missing number, which keeps a blank cell distinct from a
                // real 0.
                EXPECT_EQ(row.doubleValue(column), DBL_MAX) << c.name << " column " << column;
            }
        }
    }
    CHpfQuoterOptionData shares;
    shares.category = pbc::STOCKS;
    // A stock row that never received a message has no share counts, and the whole-number accessor
    // reports that with LLONG_MAX, as doubleValue does with DBL_MAX.
    EXPECT_EQ(shares.int64Value(27), LLONG_MAX);
    EXPECT_EQ(shares.int64Value(29), LLONG_MAX);
}

}  // namespace
}  // namespace norva::pylon::ui
