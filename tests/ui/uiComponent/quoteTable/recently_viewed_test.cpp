// The recently viewed lists over the test world's data center, the real contract data and the real
// settings item on a temporary setting.ini (read back with python's configparser), with the
// recording quote proxy and a fake clock: adding, the 30-row limit, storing on the worker thread,
// loading, the columns, the visible-row pass, the US sessions and the position marks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

#include "ayers_data.pb.h"
#include "bussiness/services/i_trade_status_client.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "support/python_lines.h"
#include "trade_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/quoteTable/mini_userpick.h"
#include "ui/uiComponent/quoteTable/multi_row_delegate.h"
#include "ui/uiComponent/quoteTable/recently_viewed.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/quote_list_support.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;

// Drives CRecentlyViewed lists against a small fixed set of instruments and checks what they show,
// store, subscribe to and mark. World comes up first, with contract data, a fake trade-status
// client and an empty temporary settings file, because a list reads stored keys and looks up
// instruments as it opens. Tests then put keys in the settings, open a list of some kind, feed it
// instruments, records or signals, and compare row keys, file lines and recorded subscription
// calls. Storing happens in tasks on another thread, so the file is read after waiting for the
// last task, while visible-row timing follows a clock value the test sets by hand.
class CFakeTradeStatus : public oms::ITradeStatusClient
{
public:
    // Records the query before answering. With answerAtOnce set, the signal is emitted inside this
    // call, so a connected receiver on the same thread can run before the caller gets control
    // back.
    void QueryTradeStatus(const std::string& code, int exchange) override
    {
        queried.emplace_back(code, exchange);
        // A client that holds the status already answers inside the query.
        if (answerAtOnce) {
            emit sigUpdateTradeStatus(pbc::ProductTradeStatus(30));  // the pre-market
        }
    }
    // Code and exchange number in call order; the US session test compares the whole vector, so an
    // extra query would fail it too.
    std::vector<std::pair<std::string, int>> queried;
    bool answerAtOnce = false;
};

// Pads to five digits, so 7 gives "00007" and 31 gives "00031". The padding matters because the
// code is part of both the stored key and the row key.
std::string stockCode(int i)
{
    char code[16];
    std::snprintf(code, sizeof code, "%05d", i);
    return code;
}

// One instrument for each category the tests touch, plus a run of stocks. The HSImain future has
// to be here: it is the entry a list falls back on when no keys are stored.
std::vector<InstrumentPtr> worldInstruments()
{
    auto future = bussiness_test::makeInstrument(pbc::HKFE, "HSImain", pbc::FUTURE, "HSI");
    future->mutable_proc()->set_product_type(pbc::ProductType(1));
    std::vector<InstrumentPtr> all{
        future,
        bussiness_test::makeInstrument(pbc::NASDAQ, "AAPL", pbc::STOCKS),
        bussiness_test::makeInstrument(pbc::HKFE, "HSI25000C", pbc::OPT, "HSO"),
        bussiness_test::makeInstrument(pbc::FX, "EURUSD", pbc::FOREX),
        bussiness_test::makeInstrument(pbc::SEHK, "HSI", pbc::INDEX),
    };
    // 35 stocks leave room to pass the 30-row limit, which takes 31 different ones. Codes outside
    // this range, such as 09999, are unknown to the contract data, and one test depends on that.
    for (int i = 1; i <= 35; ++i) {
        all.push_back(bussiness_test::makeInstrument(pbc::SEHK, stockCode(i), pbc::STOCKS));
    }
    return all;
}

struct World
{
    World() : base(0)
    {
        // The contract data is filled before any list exists, since a list can show a stored key
        // only if its instrument is found here.
        base.world.m_dataCenter->getContractData()->Initialize(worldInstruments(), false);
        status = std::make_shared<CFakeTradeStatus>();
        // The service lambda captures its own shared pointer rather than this, so the fake stays
        // alive for as long as the installed service can hand it out.
        auto s = status;
        setMiniUserPickServices({[s] { return std::static_pointer_cast<oms::ITradeStatusClient>(s); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 {}});
        path = profile.filePath(QStringLiteral("setting.ini"));
        // The configure manager is shared by the whole process. Pointing its settings item at a
        // file in a new temporary directory makes each test start without stored keys, which the
        // default-entry tests rely on.
        cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(path.toStdString());
    }
    // Takes the fake services out again, so a later test does not get the client of a World that
    // is gone.
    ~World() { setMiniUserPickServices({}); }

    // Takes the stored form of a key, the exchange name, an underscore and the code, as in
    // "SEHK_00001". Rows use another form, the exchange number directly followed by the code: the
    // same stock is "1500001" there.
    InstrumentPtr find(const std::string& key) const
    {
        return base.world.m_dataCenter->getContractData()->findInstrumentByKey(key);
    }
    // Keys go in oldest first, and the last one becomes the top row. Call it before opening a
    // list, which reads the keys while it is being built.
    void store(const QStringList& keys) { cfg::CConfigureMgr::getInstance()->getSettingsItem()->setRecentlyView(keys); }

    // [RecentlyView] of the file as python reads it: "Item0=..." lines in key order.
    std::vector<std::string> fileItems() const
    {
        // Setting optionxform to str keeps the capital in "Item0", which configparser would
        // otherwise lower-case, and interpolation is off so that a percent sign stays literal.
        // Sorting by the number after "Item" puts Item10 after Item9, where a text sort would put
        // it after Item1.
        const char* script =
            "import configparser,sys\n"
            "c=configparser.ConfigParser(interpolation=None)\n"
            "c.optionxform=str\n"
            "c.read(sys.stdin.readline().strip(),encoding='utf-8')\n"
            "s=c['RecentlyView'] if c.has_section('RecentlyView') else {}\n"
            "keys=sorted(s.keys(),key=lambda k:int(k[4:]))\n"
            "print('\\n'.join(k+'='+s[k] for k in keys))\n";
        std::vector<std::string> out;
        for (const QByteArray& line : norva::test::pythonLines(script, path.toUtf8() + "\n")) {
            // With no section or no entries the script prints a single blank line; dropping it
            // turns that case into an empty vector.
            if (!line.isEmpty()) {
                out.push_back(line.toStdString());
            }
        }
        return out;
    }

    test::ListWorld base;
    std::shared_ptr<CFakeTradeStatus> status;
    QTemporaryDir profile;
    QString path;
};

class RecentlyViewedTest : public ::testing::Test
{
protected:
    // Builds the new list before the old one is destroyed, because the assignment to the member
    // comes after the construction. A second open in one test therefore has both alive for a
    // moment. The clock reads the fixture's now, so a test moves time by assigning to it.
    CRecentlyViewed* open(int kind)
    {
        list = std::make_unique<CRecentlyViewed>(nullptr, kind);
        list->resize(400, 400);
        list->show();
        list->setActive(true);
        list->setClock([this] { return now; });
        return list.get();
    }

    // Waits, with the event loop running, until the worker ran the list's last task.
    void waitStored()
    {
        // A failed ASSERT here leaves this helper but not the test that called it, so the caller's
        // later checks still run and may fail as a consequence.
        ASSERT_FALSE(list->persistTasks().isEmpty());
        const auto last = list->persistTasks().back();
        ASSERT_TRUE(QTest::qWaitFor([&] { return last->isFinished(); }, 20000));
    }

    // Row keys from top to bottom, newest first, which is the reverse of the order in the file.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            out.push_back(list->model()->rowAt(i)->key().toStdString());
        }
        return out;
    }

    // Stands in for a paint of the table. Earlier marks are cleared first, so the given indexes
    // are the whole visible set and not an addition to it.
    void painted(std::initializer_list<int> indexes)
    {
        list->model()->clearPaintedRows();
        for (int row : indexes) {
            list->model()->markRowPainted(row);
        }
    }

    // A reference to the proxy's own vector: after the proxy is cleared it shows just the calls
    // made since.
    const std::vector<norva::test::QuoteSubscribeCall>& calls() const { return world.base.proxy->calls; }

    // Declared before the list so that it is destroyed after it; the list goes while its services
    // and data center still exist.
    World world;
    double now = 0;
    std::unique_ptr<CRecentlyViewed> list;
};

TEST_F(RecentlyViewedTest, ThirtyRowsAreKeptAndStoredOldestFirstAndAReAddMovesWithoutGrowth)
{
    world.store({QStringLiteral("SEHK_00001")});
    open(0);
    ASSERT_EQ(rows(), std::vector<std::string>{"1500001"});
    // One stored key and 30 additions make 31 different stocks, so the oldest, 00001, drops out
    // and 00002 becomes the bottom row.
    for (int i = 2; i <= 31; ++i) {
        list->AddData(world.find("SEHK_" + stockCode(i)));
    }
    waitStored();
    ASSERT_EQ(list->model()->rowCount(), 30);
    EXPECT_EQ(rows().front(), "1500031");
    EXPECT_EQ(rows().back(), "1500002");
    std::vector<std::string> expected;
    for (int i = 2; i <= 31; ++i) {
        // The file runs from oldest to newest: stock 2 is Item0 and stock 31 is Item29.
        expected.push_back("Item" + std::to_string(i - 2) + "=SEHK_" + stockCode(i));
    }
    EXPECT_EQ(world.fileItems(), expected);

    // 00010 was Item8 (10 - 2). Adding it again takes it out of there and puts it at the end as
    // Item29, so 00011 slides down into Item8 and the count stays 30.
    list->AddData(world.find("SEHK_00010"));
    waitStored();
    EXPECT_EQ(list->model()->rowCount(), 30);
    EXPECT_EQ(rows().front(), "1500010");
    const auto items = world.fileItems();
    ASSERT_EQ(items.size(), 30U);
    EXPECT_EQ(items.back(), "Item29=SEHK_00010");
    EXPECT_EQ(items[8], "Item8=SEHK_00011");
}

TEST_F(RecentlyViewedTest, WithoutStoredKeysEveryListShowsTheDefaultAndTheAllMarketsListStoresIt)
{
    std::vector<std::unique_ptr<CRecentlyViewed>> lists;
    // Kinds 1 to 5 come before kind 0 on purpose: they have no worker and leave the file empty,
    // whereas kind 0 writes the default entry, after which the others would no longer start from
    // an empty store.
    for (int kind = 1; kind <= 5; ++kind) {
        lists.push_back(std::make_unique<CRecentlyViewed>(nullptr, kind));
        ASSERT_EQ(lists.back()->model()->rowCount(), 1) << kind;
        EXPECT_EQ(lists.back()->model()->rowAt(0)->key(), QStringLiteral("16HSImain")) << kind;
        EXPECT_FALSE(lists.back()->hasWorker()) << kind;
    }
    open(0);
    EXPECT_TRUE(list->hasWorker());
    EXPECT_EQ(rows(), std::vector<std::string>{"16HSImain"});
    waitStored();
    EXPECT_EQ(world.fileItems(), std::vector<std::string>{"Item0=HKFE_HSImain"});
}

TEST_F(RecentlyViewedTest, AnUnknownKeySurvivesARestartAndForexIsStoredAndShownOnTop)
{
    // 09999 has no instrument, so it gets no row, yet its key must keep its place in the file when
    // the list is stored again. Hence two rows but three items after the addition.
    world.store({QStringLiteral("SEHK_09999"), QStringLiteral("SEHK_00001")});
    open(0);
    EXPECT_EQ(rows(), std::vector<std::string>{"1500001"});
    list->AddData(world.find("FX_EURUSD"));
    waitStored();
    EXPECT_EQ(rows(), (std::vector<std::string>{"39EURUSD", "1500001"}));
    EXPECT_EQ(world.fileItems(),
              (std::vector<std::string>{"Item0=SEHK_09999", "Item1=SEHK_00001", "Item2=FX_EURUSD"}));
    // The next start: the forex list shows the stored forex entry, the options list nothing stored.
    CRecentlyViewed forex(nullptr, 5);
    ASSERT_EQ(forex.model()->rowCount(), 1);
    EXPECT_EQ(forex.model()->rowAt(0)->key(), QStringLiteral("39EURUSD"));
    CRecentlyViewed options(nullptr, 4);
    // Zero rows, not the default one: the default entry is for a store without any keys, and here
    // there are keys, none of them an option.
    EXPECT_EQ(options.model()->rowCount(), 0);
    open(0);
    EXPECT_EQ(list->storedKeys().front(), "SEHK_09999");
}

TEST_F(RecentlyViewedTest, TheWriteRunsOnTheWorkerThread)
{
    open(0);
    list->AddData(world.find("SEHK_00002"));
    waitStored();
    const auto task = list->persistTasks().back();
    EXPECT_NE(task->ranOn(), QThread::currentThreadId());
    // Without this check a task that never recorded a thread would pass the line above, as a null
    // handle also differs from the current thread.
    EXPECT_NE(task->ranOn(), Qt::HANDLE());
}

TEST_F(RecentlyViewedTest, ColumnWidthsTheChangeColumnChooserAndAClickPastTheLastRow)
{
    open(0);
    QApplication::processEvents();
    CMiniPriceDataTable* table = list->table();
    // Removes the cell's border on both sides, leaving the content width that the expected numbers
    // refer to.
    const auto width = [&](int column) {
        return table->columnWidth(column) - 2 * table->header()->cellOf(column)->borderWidth();
    };
    EXPECT_EQ(width(0), 179);
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(width(column), 102) << column;
    }
    // Columns 2 and 3 take turns: choosing one in the select widget shows it and hides the other.
    list->selectWidget()->handleMsg(209, 3, 0, QString(), nullptr);
    EXPECT_FALSE(table->header()->isColumnVisible(2));
    EXPECT_TRUE(table->header()->isColumnVisible(3));
    list->selectWidget()->handleMsg(209, 2, 0, QString(), nullptr);
    EXPECT_TRUE(table->header()->isColumnVisible(2));
    EXPECT_FALSE(table->header()->isColumnVisible(3));
    int announced = 0;
    QObject::connect(list.get(), &CRecentlyViewed::sigDataChange, [&] { ++announced; });
    // The list holds just the default row, so index 5 lies past the end and must announce nothing,
    // while index 0 announces once.
    list->handleMsg(39, 0, 5, QString(), nullptr);
    EXPECT_EQ(announced, 0);
    list->handleMsg(39, 0, 0, QString(), nullptr);
    EXPECT_EQ(announced, 1);
}

// A row chosen moves to the top, as the owner files it again at once: a double-click's second
// press then lies over another row, which is not chosen; the double-clicked one stays chosen.
TEST_F(RecentlyViewedTest, ADoubleClickChoosesTheRowPressedOnceThoughItMovedToTheTop)
{
    open(1);
    // Under the default entry, the only one stored.
    for (int i = 1; i <= 4; ++i) {
        list->AddData(world.find("SEHK_" + stockCode(i)));
    }
    std::vector<std::string> chosen;
    // Adding the instrument again from inside the signal reorders the rows between the two presses
    // of a double-click, which is the situation under test.
    QObject::connect(list.get(), &CRecentlyViewed::sigDataChange, [&](const std::shared_ptr<google::protobuf::Message>& m) {
        const auto instrument = std::dynamic_pointer_cast<pbc::InstrumentInfo>(m);
        ASSERT_NE(instrument, nullptr);
        chosen.push_back(instrument->base().instr_code());
        list->AddData(instrument);
    });
    QApplication::processEvents();
    ASSERT_EQ(rows(), (std::vector<std::string>{"1500004", "1500003", "1500002", "1500001", "16HSImain"}));
    uicore::CBaseHpfTablePanel* panel = list->table()->hpfPanel();
    ASSERT_NE(panel, nullptr);
    // The middle of a row, counting the grid line as part of each row's pitch. The point is
    // computed once per case and does not follow the row when it moves.
    const auto rowPoint = [&](int index) {
        const int pitch = panel->rowHeight() + panel->gridWidth();
        return QPoint(40, index * pitch + pitch / 2);
    };
    // The cases build on each other, each starting from the row order the previous one left. In
    // the first, row 1 is 00003; it moves to the top, and the second press at the same point lies
    // over 00004, which must not be chosen.
    const struct
    {
        const char* name;
        int row;
        std::vector<std::string> chosen;
        std::vector<std::string> rows;
    } cases[] = {
        {"the second row", 1, {"00003"}, {"1500003", "1500004", "1500002", "1500001", "16HSImain"}},
        {"the last row", 3, {"00001"}, {"1500001", "1500003", "1500004", "1500002", "16HSImain"}},
        {"the top row", 0, {"00001"}, {"1500001", "1500003", "1500004", "1500002", "16HSImain"}},
    };
    for (const auto& c : cases) {
        chosen.clear();
        const QPoint at = rowPoint(c.row);
        // The event sequence Qt delivers for a double-click: press, release, double-click in place
        // of a second press, release. Leaving out the first pair would skip the press that does
        // the choosing.
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(panel, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(rows(), c.rows) << c.name;
    }
    // A single click after it chooses the row under the pointer again.
    chosen.clear();
    // The 500 ms delay sets this click apart in time from the double-click before it. After the
    // last case the rows are 00001, 00003, 00004, 00002, so index 2 is 00004.
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, rowPoint(2), 500);
    EXPECT_EQ(chosen, (std::vector<std::string>{"00004"}));
}

TEST_F(RecentlyViewedTest, OnlyPaintedRowsAreSubscribedAndAnInactivePageReleasesThemAll)
{
    world.store({QStringLiteral("SEHK_00001"), QStringLiteral("SEHK_00002"), QStringLiteral("SEHK_00003")});
    open(1);
    // Nothing is subscribed by the adding itself.
    EXPECT_TRUE(calls().empty());
    // The rows are 00003, 00002, 00001 from the top, so the first two are 00003 and 00002; the
    // recorded call lists them in ascending order.
    painted({0, 1});
    list->updateVisibleRows();
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_TRUE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].id, list->subscriberId());
    EXPECT_EQ(calls()[0].codes.at(pbq::SUB_SNAPSHOT), (std::vector<std::string>{"00002", "00003"}));
    world.base.proxy->clear();
    // Row 1 went out of view, but its release is held back: nothing is sent at 999, and at 1000
    // after the first pass 00002 is released. This keeps a short scroll from dropping and renewing
    // subscriptions.
    now = 999;
    painted({0});
    list->updateVisibleRows();
    EXPECT_TRUE(calls().empty());
    now = 1000;
    list->updateVisibleRows();
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_FALSE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"00002"});
    world.base.proxy->clear();
    // An inactive list does not wait for the 1000: at 1100, just 100 after the previous pass, the
    // rest is released in a single call.
    list->setActive(false);
    now = 1100;
    list->updateVisibleRows();
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_FALSE(calls()[0].subscribe);
    EXPECT_TRUE(list->visibleRows().isEmpty());
}

TEST_F(RecentlyViewedTest, AUsSessionChangeMovesTheUsRowsToTheNewSession)
{
    world.store({QStringLiteral("NASDAQ_AAPL"), QStringLiteral("SEHK_00001")});
    open(0);
    // The session is asked for with one fixed code, not with the codes of the listed US stocks.
    ASSERT_EQ(world.status->queried, (std::vector<std::pair<std::string, int>>{{"DIA", 35}}));
    painted({0, 1});
    list->updateVisibleRows();
    world.base.proxy->clear();
    list->slotUsStockSessionType(pbq::PRE_MARKET);
    // Entering the first extended session adds a subscription and releases nothing. The next
    // change releases session 1 before it subscribes session 2. The Hong Kong row, though visible,
    // appears in neither.
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_TRUE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].session, 1);
    EXPECT_EQ(calls()[0].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"AAPL"});
    world.base.proxy->clear();
    list->slotUsStockSessionType(pbq::POST_MARKET);
    ASSERT_EQ(calls().size(), 2U);
    EXPECT_FALSE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].session, 1);
    EXPECT_TRUE(calls()[1].subscribe);
    EXPECT_EQ(calls()[1].session, 2);
    EXPECT_EQ(calls()[1].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"AAPL"});
}

// Puts accounts of a given type into the data center and returns their record stores, so that a
// test can deliver records as an account's updates would. The center is held by reference and must
// outlive this object.
struct Accounts
{
    explicit Accounts(datacenter::IDataCenter& center) : center(center) {}

    std::shared_ptr<datacenter::CAccountData> add(const std::string& number, const std::string& type)
    {
        auto info = std::make_shared<datacenter::CAccountInfo>();
        info->set_tradeaccountnumber(number);
        info->set_type(type);
        auto store = std::make_shared<datacenter::CAccountData>(1000);
        store->setAccountInfo(info);
        center.addAccount(number, store);
        return store;
    }

    datacenter::IDataCenter& center;
};

TEST_F(RecentlyViewedTest, PositionMarksFollowTheAccountsRecords)
{
    world.store({QStringLiteral("HKFE_HSImain"), QStringLiteral("SEHK_00001"), QStringLiteral("FX_EURUSD")});
    Accounts accounts(*world.base.center);
    const auto stock = accounts.add("S1", "STOCK");
    const auto futures = accounts.add("F1", "FUTURES");
    const auto forex = accounts.add("M1", "FOREX");
    open(0);
    // Reads the first column's record: 0 means the row carries a position mark, -1 that it has
    // none.
    const auto mark = [&](const char* key) {
        return list->columnDelegate(0)->record(QString::fromLatin1(key)).positionIndex;
    };
    // Several turns of the event loop, so that events posted while handling earlier ones are also
    // processed before a mark is read.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    };

    // The account is made current before its login is announced; the same order is kept for S1 and
    // M1 below.
    world.base.center->setCurrentAccount("F1");
    list->slotPostionSub(bussiness::IAS_LOGGED_IN, QString());
    const auto position = [&](int held) {
        auto record = std::make_shared<norva::trade_gateway::PositionInfo>();
        // Trade records number exchanges differently from quotes: 6 here has to reach the row
        // whose key starts with 16.
        record->set_exchange(norva::trade::common::ExchangeType(6));
        record->set_instr_code("HSImain");
        record->set_position(held);
        futures->setData(datacenter::recordTypeId<norva::trade_gateway::PositionInfo>(), "HSImain", record);
        settle();
    };
    position(3);
    EXPECT_EQ(mark("16HSImain"), 0);
    position(0);
    EXPECT_EQ(mark("16HSImain"), -1);
    // Puts the mark back on, because the later checks need it: it must survive the stock account's
    // updates and go with the futures reset.
    position(3);

    world.base.center->setCurrentAccount("S1");
    list->slotPostionSub(bussiness::IAS_LOGGED_IN, QString());
    const int portfolioType = datacenter::recordTypeId<norva::ayers_gateway::PortfolioRsp>();
    auto held = std::make_shared<norva::ayers_gateway::PortfolioRsp>();
    auto* product = held->add_product();
    product->set_product_code("00001");
    product->set_qty(100);
    stock->setData(portfolioType, "S1", held);
    settle();
    EXPECT_EQ(mark("1500001"), 0);
    // A portfolio record carries the full set of holdings, so an empty one means 00001 is no
    // longer held and its mark goes.
    stock->setData(portfolioType, "S1", std::make_shared<norva::ayers_gateway::PortfolioRsp>());
    settle();
    EXPECT_EQ(mark("1500001"), -1);
    // The futures row is no stock: its mark stays.
    EXPECT_EQ(mark("16HSImain"), 0);

    CRecentlyViewed fx(nullptr, 5);
    world.base.center->setCurrentAccount("M1");
    fx.slotPostionSub(bussiness::IAS_LOGGED_IN, QString());
    // All deals use ticket 77 and the same record key, so each replaces the one before: the buy
    // sets the mark and the sell takes it off.
    const auto deal = [&](norva::mt5::EnPositionAction action, std::uint64_t volume = 1000) {
        auto record = std::make_shared<norva::mt5::PositionRsp>();
        record->set_symbol("EURUSD");
        record->set_position(77);
        record->set_action(action);
        record->set_volume(volume);
        forex->setData(datacenter::recordTypeId<norva::mt5::PositionRsp>(), "77", record);
        settle();
    };
    deal(norva::mt5::POSITION_BUY);
    EXPECT_EQ(fx.columnDelegate(0)->record("39EURUSD").positionIndex, 0);
    deal(norva::mt5::POSITION_SELL);
    EXPECT_EQ(fx.columnDelegate(0)->record("39EURUSD").positionIndex, -1);
    // A closed position's copy (side reversed, no volume) of a ticket never marked marks nothing.
    deal(norva::mt5::POSITION_SELL, 0);
    EXPECT_EQ(fx.columnDelegate(0)->record("39EURUSD").positionIndex, -1);
    // A logout of the futures account takes its marks off.
    list->slotPostionSub(bussiness::IAS_FUTURE_RESET, QString());
    EXPECT_EQ(mark("16HSImain"), -1);
}

TEST_F(RecentlyViewedTest, TheChosenChangeColumnSurvivesALanguageChangeAndTheDelayBadgeFollowsTheRights)
{
    // The delayed right is set before the list opens, so its row starts with the badge (index 0).
    // Once the right is real, slotUpdateCountUI has to bring the index to -1.
    world.base.world.setRights({{"HK_STOCK", "DELAYED"}, {"US_STOCK", "REAL"}});
    world.base.world.m_user->setHKLevel1Count(0);
    world.store({QStringLiteral("SEHK_00001")});
    open(1);
    CMiniPriceDataTable* table = list->table();
    list->selectWidget()->handleMsg(209, 3, 0, QString(), nullptr);
    // The change must not put the chooser back to its default: column 3 was chosen and has to stay
    // both checked and visible.
    list->settingDataChanged(5000005, 0);
    EXPECT_TRUE(list->selectWidget()->isItemChecked(3));
    EXPECT_FALSE(table->header()->isColumnVisible(2));
    EXPECT_TRUE(table->header()->isColumnVisible(3));
    ASSERT_EQ(list->columnDelegate(0)->record("1500001").delayIndex, 0);
    world.base.world.setRights({{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}});
    list->slotUpdateCountUI();
    EXPECT_EQ(list->columnDelegate(0)->record("1500001").delayIndex, -1);
}

// The forex list shows 卖价 and 买价 in place of the other columns: a pair's snapshot writes its
// own bid and ask there, as the watch list's forex list does.
TEST_F(RecentlyViewedTest, TheForexListReadsThePairsOwnBidAndAsk)
{
    CRecentlyViewed fx(nullptr, 5);
    fx.AddData(bussiness_test::makeInstrument(pbc::FX, "EURUSD", pbc::FOREX));
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(pbc::FX);
    snapshot->mutable_common_info()->set_instr_code("EURUSD");
    // Prices are integers scaled by the precision: with 5, 108130 reads 1.08130 and 108133 reads
    // 1.08133. The final zero has to be kept in the text.
    snapshot->mutable_common_info()->set_precision(5);
    snapshot->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    snapshot->set_last(108130);
    snapshot->mutable_forexs()->set_bid(108130);
    snapshot->mutable_forexs()->set_ask(108133);
    fx.slotUpdateData(snapshot);
    for (const auto& [column, text] : {std::pair<int, const char*>{4, "1.08130"}, {5, "1.08133"}}) {
        ASSERT_NE(fx.columnDelegate(column), nullptr) << column;
        EXPECT_EQ(fx.columnDelegate(column)->record(QStringLiteral("39EURUSD")).firstLine, QString::fromLatin1(text)) << column;
    }
}

TEST_F(RecentlyViewedTest, ATradeStatusAnsweredInsideTheQueryFindsTheListBuilt)
{
    world.store({QStringLiteral("NASDAQ_AAPL")});
    // Set before opening, as the query is made while the list opens. The answer then arrives in
    // the middle of that, and the list must still end with session 1 and its stored row.
    world.status->answerAtOnce = true;
    open(0);
    EXPECT_EQ(list->sessionType(), 1);
    EXPECT_EQ(rows(), std::vector<std::string>{"36AAPL"});
}

}  // namespace
}  // namespace norva::pylon::ui
