// The mini watch-list over the test world's data center with a recording quote proxy: which
// entries each kind lists, the column widths and the change-column choice, the visible-row pass on
// a fake clock, the US extended session, the position and delay badges; and the watch-list row.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

#include "ayers_data.pb.h"
#include "bussiness/services/i_trade_status_client.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/widget_events.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "support/probe_skin.h"
#include "trade_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/quoteTable/mini_userpick.h"
#include "ui/uiComponent/quoteTable/multi_row_delegate.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/quote_list_support.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;

// Keeps a log of the queries it gets and stays silent by default, so a test decides when a status
// arrives. With answerAtOnce set it emits the update before QueryTradeStatus returns, which means
// the receiver is still inside its own call when the signal reaches it.
class CFakeTradeStatus : public oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string& code, int exchange) override
    {
        queried.emplace_back(code, exchange);
        // A client that holds the status already answers inside the query.
        if (answerAtOnce) {
            emit sigUpdateTradeStatus(pbc::ProductTradeStatus(30));  // the pre-market
        }
    }
    std::vector<std::pair<std::string, int>> queried;
    bool answerAtOnce = false;
};

// The five named instruments give the kinds under test something to list, one each of Hong Kong
// stock, US stock, future, option and forex. The twelve after them are plain Hong Kong stocks for
// tests that need several rows of one kind. A code that is not in this list, such as 99999, is
// unknown to the contract data.
std::vector<InstrumentPtr> worldInstruments()
{
    auto tencent = bussiness_test::makeInstrument(pbc::SEHK, "00700", pbc::STOCKS);
    tencent->mutable_base()->set_cn_simple_name("腾讯控股");
    auto apple = bussiness_test::makeInstrument(pbc::NASDAQ, "AAPL", pbc::STOCKS);
    auto future = bussiness_test::makeInstrument(pbc::HKFE, "HSImain", pbc::FUTURE, "HSI");
    future->mutable_proc()->set_product_type(pbc::ProductType(1));
    auto option = bussiness_test::makeInstrument(pbc::HKFE, "HSI25000C", pbc::OPT, "HSO");
    auto forex = bussiness_test::makeInstrument(pbc::FX, "EURUSD", pbc::FOREX);
    std::vector<InstrumentPtr> all{tencent, apple, future, option, forex};
    for (int i = 1; i <= 12; ++i) {
        char code[16];
        // Zero-padded to the five digits of a Hong Kong code: i = 1 gives 01001 and i = 12 gives
        // 01012. Five digits and the terminator fit well inside the 16 bytes.
        std::snprintf(code, sizeof code, "%05d", 1000 + i);
        all.push_back(bussiness_test::makeInstrument(pbc::SEHK, code, pbc::STOCKS));
    }
    return all;
}

// Sets up what a mini list reads from outside itself: the instruments, the trade status client and
// the service callbacks. It has to exist before a CMiniUserPick is built and outlive it.
struct World
{
    World() : base(0)
    {
        base.world.m_dataCenter->getContractData()->Initialize(worldInstruments(), false);
        status = std::make_shared<CFakeTradeStatus>();
        // The callback captures its own shared pointer, so the fake client stays alive for as long
        // as the services hold the callback, while tests reach the same object through status.
        auto s = status;
        // The first callback hands out the fake client, the next three hand out null objects, and
        // the last notes the code of the instrument it is given in deleted.
        setMiniUserPickServices({[s] { return std::static_pointer_cast<oms::ITradeStatusClient>(s); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 [this](const pbc::InstrumentInfo& i) { deleted.push_back(i.base().instr_code()); }});
    }
    // The last callback captures this World by pointer. Replacing the services with empty ones
    // keeps a later test from calling into a World that no longer exists.
    ~World() { setMiniUserPickServices({}); }

    // Writes a watch-list record for the user. A deletion is another write under the same key, for
    // example "15_00700", with the deleted flag set; no record is taken out of the store. The row
    // keys that tests compare have no underscore: "1500700".
    void addCode(int exchange, const std::string& code, bool isDeleted = false)
    {
        auto record = std::make_shared<datacenter::CCustomCode>();
        record->set_exchange(exchange);
        record->set_instr_code(code);
        record->set_deleted(isDeleted);
        base.world.m_user->setData(datacenter::recordTypeId<datacenter::CCustomCode>(),
                                   std::to_string(exchange) + "_" + code, record);
    }

    test::ListWorld base;
    std::shared_ptr<CFakeTradeStatus> status;
    std::vector<std::string> deleted;
};

// Gives the category title that goes with a kind. Kind 0 and every number without a case of its
// own get the title of the full list.
const char* titleOf(int kind)
{
    switch (kind) {
    case 1:
        return "港股";
    case 2:
        return "美股";
    case 3:
        return "期货";
    case 5:
        return "期权";
    case 6:
        return "外汇";
    default:
        return "全部";
    }
}

// Owns the world, the fake clock and the widget under test. A typical test adds records, calls
// open() and InitNameData(), clears the recorded calls, changes one thing and then reads calls()
// for what that change alone caused.
class MiniUserPickTest : public ::testing::Test
{
protected:
    // Builds and shows an active list of the given kind, still without rows: InitNameData() is
    // left to the caller, so a test can set a session or add records first. A second call replaces
    // the earlier widget, and pointers taken from that one, such as its delegates, are then
    // dangling.
    CMiniUserPick* open(int kind, int height = 400)
    {
        pick = std::make_unique<CMiniUserPick>(kind, nullptr);
        pick->resize(400, height);
        pick->setCategory(QString::fromUtf8(titleOf(kind)));
        pick->show();
        pick->setActive(true);
        // The clock reads the fixture's now on each call, so a test moves time by assigning to it
        // and nothing has to sleep.
        pick->setClock([this] { return now; });
        return pick.get();
    }

    // Gives posted events a chance to run. It makes several passes because handling one event may
    // post another, and a single pass could return before the last of such a chain.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }

    // Row keys from top to bottom. A key is the exchange number followed directly by the code, so
    // exchange 36 with AAPL reads "36AAPL".
    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < pick->model()->rowCount(); ++i) {
            out.push_back(pick->model()->rowAt(i)->key().toStdString());
        }
        return out;
    }

    // Marks exactly these view rows as painted, as a paint of them would.
    void painted(std::initializer_list<int> rows)
    {
        // Marks add up in the model, so the old ones go first; otherwise rows of an earlier call
        // would still count as painted.
        pick->model()->clearPaintedRows();
        for (int row : rows) {
            pick->model()->markRowPainted(row);
        }
    }

    // Holds what was recorded since the last proxy->clear(). Tests clear just before the step they
    // examine, because adding rows already subscribes.
    const std::vector<norva::test::QuoteSubscribeCall>& calls() const { return world.base.proxy->calls; }

    // Declared before pick so that it is destroyed after it: the widget can still reach the data
    // center and the services while it is torn down.
    World world;
    // Fake time in milliseconds. It stands still unless a test assigns it.
    double now = 0;
    std::unique_ptr<CMiniUserPick> pick;
};

TEST_F(MiniUserPickTest, EachKindListsItsMarketsEntriesAndUnknownInstrumentsAddNothing)
{
    world.addCode(15, "00700");
    world.addCode(36, "AAPL");
    world.addCode(16, "HSImain");
    world.addCode(16, "HSI25000C");
    world.addCode(39, "EURUSD");
    world.addCode(15, "99999");
    struct Case
    {
        int kind;
        std::vector<std::string> rows;
    };
    // The rows are written in sorted string order, since the loop sorts what it reads and the
    // order on screen is not the subject here. Kind 0 takes in stocks, futures and options but not
    // the forex pair, which appears under kind 6 alone. Code 99999 has a record but no instrument,
    // so it is in no list.
    const std::vector<Case> cases{{0, {"1500700", "16HSI25000C", "16HSImain", "36AAPL"}},
                                  {1, {"1500700"}},
                                  {2, {"36AAPL"}},
                                  {3, {"16HSImain"}},
                                  {5, {"16HSI25000C"}},
                                  {6, {"39EURUSD"}}};
    for (const Case& c : cases) {
        open(c.kind)->InitNameData();
        std::vector<std::string> shown = keys();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.rows) << "kind " << c.kind;
    }
}

TEST_F(MiniUserPickTest, NewestEntryOnTopAndADeletedEntryRemovesItsRowAndSubscriptions)
{
    world.addCode(15, "00700");
    open(1)->InitNameData();
    world.addCode(15, "01001");
    settle();
    // 01001 was added after the list was filled, so it goes above 00700, which was there from the
    // start.
    ASSERT_EQ(keys(), (std::vector<std::string>{"1501001", "1500700"}));
    world.base.proxy->clear();
    // The record is rewritten with its deleted flag, and that alone must take the row away and
    // release its quotes. The last recorded call is the one checked, and it must name 00700 and
    // not the row that stays.
    world.addCode(15, "00700", true);
    settle();
    EXPECT_EQ(keys(), std::vector<std::string>{"1501001"});
    ASSERT_FALSE(calls().empty());
    EXPECT_FALSE(calls().back().subscribe);
    EXPECT_EQ(calls().back().codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"00700"});
    world.base.proxy->clear();
    // Deleting an entry whose row is already gone must not send a second release.
    world.addCode(15, "00700", true);
    settle();
    EXPECT_TRUE(calls().empty());
}

TEST_F(MiniUserPickTest, WidthsAndTheChosenChangeColumnSurviveALanguageChange)
{
    open(0);
    settle();
    CMiniPriceDataTable* table = pick->table();
    // The widths expected below hold for a 400 pixel list, so the test stops here if the resize
    // did not take. With columns 0, 1 and one change column showing, the contents take 172 + 108 +
    // 108 = 388 of it.
    ASSERT_EQ(pick->width(), 400);
    // What the widget sets is the cell's content width; the header counts its border as well.
    const auto width = [&](int column) {
        // Takes the border off both sides to get back from the header's width to the width the
        // widget set.
        return table->columnWidth(column) - 2 * table->header()->cellOf(column)->borderWidth();
    };
    EXPECT_EQ(width(0), 172);
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(width(column), 108) << column;
    }
    // The popup's item 3, as a click on it.
    pick->selectWidget()->handleMsg(209, 3, 0, QString(), nullptr);
    const auto expectAmountShown = [&] {
        // Columns 2 and 3 share one place on screen. Choosing item 3 moves column 3 to position 2
        // and hides column 2, so exactly one of them is shown.
        EXPECT_EQ(table->columnPosition(3), 2);
        EXPECT_FALSE(table->header()->isColumnVisible(2));
        EXPECT_TRUE(table->header()->isColumnVisible(3));
    };
    expectAmountShown();
    // Neither the setting notification nor setting the title again may fall back to the default
    // column. The popup's check mark and the table's columns are checked separately, because one
    // could be reset without the other.
    pick->settingDataChanged(5000005, 0);
    pick->setCategory(QStringLiteral("全部"));
    EXPECT_TRUE(pick->selectWidget()->isItemChecked(3));
    expectAmountShown();
}

TEST_F(MiniUserPickTest, VisibleRowsAreKeptByInstrumentThroughTheGraceAndReleasedOnce)
{
    world.addCode(15, "01001");
    world.addCode(15, "01002");
    world.addCode(15, "01003");
    open(1)->InitNameData();
    // Entries that exist when the list is filled come in this order, so index 0 is 01001. An entry
    // that arrives later goes on top, which the test relies on further down.
    ASSERT_EQ(keys(), (std::vector<std::string>{"1501001", "1501002", "1501003"}));
    // Added rows are subscribed at once; those not painted within their second are released.
    world.base.proxy->clear();
    painted({0});
    pick->updateVisibleRows();
    EXPECT_TRUE(calls().empty());
    // Nothing is painted at this tick, yet 01001 must stay subscribed: one missed paint inside the
    // second is tolerated, and at 700 the row is painted again.
    now = 400;
    painted({});
    pick->updateVisibleRows();
    now = 700;
    painted({0});
    pick->updateVisibleRows();
    EXPECT_TRUE(calls().empty());
    // Exactly 1000 ms after the rows were added the grace is over, so the limit itself counts as
    // expired. 01002 and 01003 were never painted and leave together in one call, while 01001
    // stays.
    now = 1000;
    pick->updateVisibleRows();
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_FALSE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].codes.at(pbq::SUB_SNAPSHOT), (std::vector<std::string>{"01002", "01003"}));
    // A new top row moves 01001 to index 1, where it stays painted.
    world.addCode(15, "01004");
    settle();
    world.base.proxy->clear();
    now = 1100;
    // The order is now 01004, 01001, 01002, 01003. Were visible rows remembered by index, 01001 at
    // its new index 1 would look like a new row and be subscribed again; remembered by instrument,
    // it causes no call.
    painted({0, 1});
    pick->updateVisibleRows();
    EXPECT_TRUE(calls().empty());
    // Scrolled to 01002 and 01003: those are subscribed, and 01001, first seen more than a second
    // ago, is released alone (at its new index); 01004 follows when its own second is up.
    now = 1500;
    painted({2, 3});
    pick->updateVisibleRows();
    // The new rows are subscribed before the old one is released. 01004 is missing from the
    // release because it was added at 1000 and has had 500 ms of its second.
    ASSERT_EQ(calls().size(), 2U);
    EXPECT_TRUE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].codes.at(pbq::SUB_SNAPSHOT), (std::vector<std::string>{"01002", "01003"}));
    EXPECT_FALSE(calls()[1].subscribe);
    EXPECT_EQ(calls()[1].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"01001"});
    world.base.proxy->clear();
    // 01004 has now had its full second without being painted again. 01002 and 01003 came into
    // view at 1500, so they are 600 ms old and stay.
    now = 2100;
    pick->updateVisibleRows();
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_FALSE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"01004"});
}

TEST_F(MiniUserPickTest, ADeactivationReleasesEverythingAtTheNextTickAndAPaintSubscribesAgain)
{
    world.addCode(15, "01001");
    world.addCode(15, "01002");
    open(1)->InitNameData();
    painted({0, 1});
    pick->updateVisibleRows();
    EXPECT_EQ(pick->visibleRows().size(), 2);
    world.base.proxy->clear();
    // The release must not wait for the grace: the next tick comes after 100 ms and still gives up
    // both rows in a single call, leaving the visible set empty.
    pick->setActive(false);
    now = 100;
    pick->updateVisibleRows();
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_FALSE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].codes.at(pbq::SUB_SNAPSHOT).size(), 2U);
    EXPECT_TRUE(pick->visibleRows().isEmpty());
    world.base.proxy->clear();
    pick->setActive(true);
    // Being active again is not enough to subscribe; a row has to be painted. Row 0 is subscribed
    // anew, and there is no release beside it since nothing was held.
    painted({0});
    now = 200;
    pick->updateVisibleRows();
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_TRUE(calls()[0].subscribe);
}

std::shared_ptr<pbq::QuoteSnapshot> appleSnapshot(int session, int last, int riseFall, int ratio)
{
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(pbc::NASDAQ);
    snapshot->mutable_common_info()->set_instr_code("AAPL");
    snapshot->mutable_common_info()->set_precision(2);
    snapshot->set_last(last);
    snapshot->set_rise_fall(riseFall);
    snapshot->set_r_f_ratio(ratio);
    snapshot->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    snapshot->set_session_type(static_cast<pbq::SessionType>(session));
    return snapshot;
}

TEST_F(MiniUserPickTest, PreMarketRowsShowTheSessionLineAndFollowTheSessionChange)
{
    open(2);
    // Opening the US list asks for the market's trade status once, through one fixed symbol,
    // before any row exists.
    ASSERT_EQ(world.status->queried, (std::vector<std::pair<std::string, int>>{{"DIA", 35}}));
    // The session is set before the rows are filled and before AAPL is added, so that the new row
    // is subscribed as a pre-market row from the start.
    pick->slotUsStockSessionType(pbq::PRE_MARKET);
    pick->InitNameData();
    world.base.proxy->clear();
    world.addCode(36, "AAPL");
    settle();
    // In the pre-market a US row needs two feeds: the extended session under its own subscriber
    // id, and the regular session under the list's usual id. The separate ids let one be released
    // without the other.
    ASSERT_EQ(calls().size(), 2U);
    EXPECT_EQ(calls()[0].session, 1);
    EXPECT_EQ(calls()[0].id, pick->usSubscriberId());
    EXPECT_EQ(calls()[1].session, 0);
    EXPECT_EQ(calls()[1].id, pick->subscriberId());
    // Emitted straight from the widget's own signal, so the snapshots reach the rows without the
    // proxy. The regular one fills the first line and the pre-market one the second; the later
    // snapshot must leave the first line at +0.56%.
    emit pick->sigUserPickData(appleSnapshot(0, 18000, 100, 56));
    emit pick->sigUserPickData(appleSnapshot(1, 18150, 250, 139));
    EXPECT_EQ(pick->columnDelegate(2)->record("36AAPL").secondLine, QStringLiteral("盘前+1.39%"));
    EXPECT_EQ(pick->columnDelegate(2)->record("36AAPL").firstLine, QStringLiteral("+0.56%"));
    EXPECT_EQ(pick->columnDelegate(1)->record("36AAPL").secondLine, QStringLiteral("181.50"));
    const QString amount = pick->columnDelegate(3)->record("36AAPL").secondLine;
    EXPECT_EQ(amount, QStringLiteral("盘前+2.50"));
    // A language change relabels the lines whole, there and back: the English label is longer.
    {
        QTranslator english;
        ASSERT_TRUE(english.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_en_US.qm")));
        QCoreApplication::installTranslator(&english);
        pick->retranslateUi();
        EXPECT_EQ(pick->columnDelegate(2)->record("36AAPL").secondLine, QStringLiteral("Pre+1.39%"));
        // Translating twice in the same language must give the same text. A label put in front of
        // the old line, or cut off by the length of the wrong language's label, would show up here
        // or on the way back to Chinese.
        pick->retranslateUi();
        EXPECT_EQ(pick->columnDelegate(2)->record("36AAPL").secondLine, QStringLiteral("Pre+1.39%"));
        QCoreApplication::removeTranslator(&english);
        pick->retranslateUi();
        EXPECT_EQ(pick->columnDelegate(2)->record("36AAPL").secondLine, QStringLiteral("盘前+1.39%"));
        EXPECT_EQ(pick->columnDelegate(3)->record("36AAPL").secondLine, amount);
    }
    world.base.proxy->clear();
    // On leaving the pre-market, the second line of the price and ratio columns is emptied, while
    // the amount column keeps the text it had. The extended feed is released first, then the
    // regular session is subscribed.
    pick->slotUsStockSessionType(pbq::INTRADAY);
    EXPECT_TRUE(pick->columnDelegate(1)->record("36AAPL").secondLine.isEmpty());
    EXPECT_TRUE(pick->columnDelegate(2)->record("36AAPL").secondLine.isEmpty());
    EXPECT_EQ(pick->columnDelegate(3)->record("36AAPL").secondLine, amount);
    ASSERT_EQ(calls().size(), 2U);
    EXPECT_FALSE(calls()[0].subscribe);
    EXPECT_EQ(calls()[0].session, 1);
    EXPECT_EQ(calls()[0].id, pick->usSubscriberId());
    EXPECT_TRUE(calls()[1].subscribe);
    EXPECT_EQ(calls()[1].session, 0);
    EXPECT_EQ(pick->subscriberId(), calls()[1].id);
    world.base.proxy->clear();
    // The same session reported again is no change and must not touch the subscriptions.
    pick->slotUsStockSessionType(pbq::INTRADAY);
    EXPECT_TRUE(calls().empty());
}

// Adds trading accounts to the data center. It keeps a reference, so the center must outlive it.
struct Accounts
{
    explicit Accounts(datacenter::IDataCenter& center) : center(center) {}

    // The number and type are filled in before the account is registered, so the center never
    // holds an account without them. The returned store is what the test writes positions into.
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

// A portfolio reply with a single product. A quantity of 0 stands for a product that is listed but
// no longer held.
std::shared_ptr<norva::ayers_gateway::PortfolioRsp> portfolio(const std::string& code, int qty)
{
    auto reply = std::make_shared<norva::ayers_gateway::PortfolioRsp>();
    auto* product = reply->add_product();
    product->set_product_code(code);
    product->set_qty(qty);
    return reply;
}

TEST_F(MiniUserPickTest, PositionMarksFollowTheCurrentAccountsRecords)
{
    world.addCode(15, "00700");
    world.addCode(16, "HSImain");
    world.addCode(39, "EURUSD");
    Accounts accounts(*world.base.center);
    const auto stock = accounts.add("S1", "STOCK");
    const auto futures = accounts.add("F1", "FUTURES");
    const auto forex = accounts.add("M1", "FOREX");
    open(0)->InitNameData();
    CBaseTableColumnMultiRowDelegate* names = pick->columnDelegate(0);
    // A position index of -1 means no mark and 0 means the mark is shown. The lambda captures
    // names by reference, so it follows the later switch to another widget's delegate.
    const auto mark = [&](const char* key) { return names->record(QString::fromLatin1(key)).positionIndex; };
    const int portfolioType = datacenter::recordTypeId<norva::ayers_gateway::PortfolioRsp>();

    // The current account is switched before the login is reported, so the slot finds the account
    // whose records it should follow. The same two steps are repeated for each account type.
    world.base.center->setCurrentAccount("S1");
    pick->slotPostionSub(bussiness::IAS_LOGGED_IN, QString());
    stock->setData(portfolioType, "S1", portfolio("00700", 0));
    settle();
    EXPECT_EQ(mark("1500700"), -1);
    stock->setData(portfolioType, "S1", portfolio("00700", 200));
    settle();
    EXPECT_EQ(mark("1500700"), 0);
    // The mark's rectangle is known once the cell has been drawn, so the table is refreshed and
    // grabbed first. The pixel at its centre then proves that the icon was really painted there.
    pick->table()->refreshTable();
    pick->grab();
    const QRect held = names->positionRect("1500700");
    ASSERT_FALSE(held.isNull());
    const QImage cell = pick->table()->hpfPanel()->columnOf(0)->grab().toImage();
    EXPECT_EQ(cell.pixelColor(held.center()),
              norva::test::probeImageColor(norva::test::probeImageIndex(QStringLiteral("icon_chicang")), 0));
    // A reset clears the mark by itself, although the account's store still holds the portfolio
    // with 200 shares.
    pick->slotPostionSub(bussiness::IAS_STOCK_RESET, QString());
    EXPECT_EQ(mark("1500700"), -1);

    world.base.center->setCurrentAccount("F1");
    pick->slotPostionSub(bussiness::IAS_LOGGED_IN, QString());
    const int positionType = datacenter::recordTypeId<norva::trade_gateway::PositionInfo>();
    const auto position = [&](int held) {
        auto record = std::make_shared<norva::trade_gateway::PositionInfo>();
        // The trade gateway numbers this exchange 6, while the row's key carries the quote side's
        // 16. The mark appears only if the two are matched up.
        record->set_exchange(norva::trade::common::ExchangeType(6));
        record->set_instr_code("HSImain");
        record->set_position(held);
        futures->setData(positionType, "HSImain", record);
        settle();
    };
    position(3);
    EXPECT_EQ(mark("16HSImain"), 0);
    position(0);
    EXPECT_EQ(mark("16HSImain"), -1);

    world.base.center->setCurrentAccount("M1");
    // The full list has no forex rows, so the pair needs a list of its own kind. This destroys the
    // earlier widget and its delegates, which is why names is fetched again before mark is used.
    open(6)->InitNameData();
    names = pick->columnDelegate(0);
    pick->slotPostionSub(bussiness::IAS_LOGGED_IN, QString());
    const int mt5Type = datacenter::recordTypeId<norva::mt5::PositionRsp>();
    // Each call writes ticket 77 again under the same store key, so the calls are successive
    // states of one position and not several positions.
    const auto deal = [&](norva::mt5::EnPositionAction action, std::uint64_t volume = 1000) {
        auto record = std::make_shared<norva::mt5::PositionRsp>();
        record->set_symbol("EURUSD");
        record->set_position(77);
        record->set_action(action);
        record->set_volume(volume);
        forex->setData(mt5Type, "77", record);
        settle();
    };
    deal(norva::mt5::POSITION_BUY);
    EXPECT_EQ(mark("39EURUSD"), 0);
    // The side alone decides here: the volume is still the default 1000, and turning the marked
    // ticket to a sell takes the mark away.
    deal(norva::mt5::POSITION_SELL);
    EXPECT_EQ(mark("39EURUSD"), -1);
    // A closed position's copy (side reversed, no volume) of a ticket never marked marks nothing.
    deal(norva::mt5::POSITION_SELL, 0);
    EXPECT_EQ(mark("39EURUSD"), -1);
}

TEST_F(MiniUserPickTest, ADelayBadgeShowsItsTipOnlyOverItselfAndGoesWhenTheRightsImprove)
{
    // Delayed Hong Kong rights together with a level 1 count of 0 give a Hong Kong row its badge.
    // The badge index reads like the position's: 0 is shown, -1 is none.
    world.base.world.setRights({{"HK_STOCK", "DELAYED"}, {"US_STOCK", "REAL"}});
    world.base.world.m_user->setHKLevel1Count(0);
    world.addCode(15, "00700");
    open(1)->InitNameData();
    CBaseTableColumnMultiRowDelegate* names = pick->columnDelegate(0);
    ASSERT_EQ(names->record("1500700").delayIndex, 0);
    // As with the position mark, the badge has a rectangle only after a paint, so one is forced
    // before delayRect is read.
    pick->table()->refreshTable();
    pick->grab();
    const QRect badge = names->delayRect("1500700");
    ASSERT_FALSE(badge.isNull());
    // The probe skin draws each badge as one flat fill: the market badge, then the delay badge
    // after the code.
    const auto fill = [](const char* key) {
        return norva::test::probeImageColor(norva::test::probeImageIndex(QString::fromLatin1(key)), 0);
    };
    const QImage cell = pick->table()->hpfPanel()->columnOf(0)->grab().toImage();
    const QRect market = names->marketRect("1500700");
    ASSERT_FALSE(market.isNull());
    EXPECT_EQ(cell.pixelColor(market.center()), fill("icon_hk"));
    EXPECT_EQ(cell.pixelColor(badge.center()), fill("icon_yan"));
    EXPECT_GT(badge.left(), market.right());
    EXPECT_TRUE(names->positionRect("1500700").isNull());
    // Six pixels left of the badge on the same line is still inside the cell, so a tip here would
    // mean that the whole cell reacts. The cell rectangle passed in is empty, which leaves the
    // event's position to decide.
    QMouseEvent outside(QEvent::MouseMove, QPointF(badge.left() - 6, badge.center().y()), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    QToolTip::hideText();
    names->mouseMove("1500700", QRect(), &outside);
    EXPECT_TRUE(QToolTip::text().isEmpty());
    QMouseEvent over(QEvent::MouseMove, QPointF(badge.center()), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    names->mouseMove("1500700", QRect(), &over);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("报价延迟最少15分钟"));

    // Changing the rights does not by itself redraw the badges in this test; the slot is called to
    // have the rows work them out again.
    world.base.world.setRights({{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}});
    pick->slotUpdateCountUI();
    EXPECT_EQ(names->record("1500700").delayIndex, -1);

    int announced = 0;
    QObject::connect(pick.get(), &CMiniUserPick::sigDataChange, [&] { ++announced; });
    // The two messages differ in the third argument alone: with 5 nothing is announced, with 0 the
    // change is announced once.
    pick->handleMsg(39, 0, 5, QString(), nullptr);
    EXPECT_EQ(announced, 0);
    pick->handleMsg(39, 0, 0, QString(), nullptr);
    EXPECT_EQ(announced, 1);
}

TEST_F(MiniUserPickTest, ATradeStatusAnsweredInsideTheQueryFindsTheListBuilt)
{
    // Has to be set before open(), because the query goes out while the list is being opened. The
    // answer then arrives inside that query, and the session must already be taken over when
    // open() returns.
    world.status->answerAtOnce = true;
    open(2);
    EXPECT_EQ(pick->sessionType(), 1);
}

// A forex row reads the pair's own last and its move from the previous close, as the quote lists
// do: not the ask, and not a move from the ask before.
TEST(CustomCodeRowTest, AForexRowReadsItsLastAndItsMoveFromThePreviousClose)
{
    auto row = std::make_shared<CHpfCustomCodeData>();
    row->m_pInstrument = bussiness_test::makeInstrument(pbc::FX, "EURUSD", pbc::FOREX);
    struct Push
    {
        int last;
        int close;
        const char* lastText;
        const char* changeText;
        const char* ratioText;
    } const pushes[] = {
        {0, 0, "--", "--", "--"},
        {108160, 108250, "1.08160", "-0.00090", "-0.08%"},
        // A snapshot without a close moves against the one known before.
        {108358, 0, "1.08358", "+0.00108", "+0.10%"},
    };
    // All pushes go to the same row, so their order matters. The second gives 108160 - 108250 =
    // -90, or -0.00090 and -0.08%. The third has no close and uses the 108250 kept from the
    // second: +108, or +0.00108 and +0.10%.
    for (const Push& push : pushes) {
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_precision(5);
        snapshot->set_last(push.last);
        snapshot->set_close(push.close);
        snapshot->mutable_forexs()->set_bid(push.last);
        // The ask is kept 4 above the last, so a row that read the ask would show 1.08164 instead
        // of 1.08160 and fail.
        snapshot->mutable_forexs()->set_ask(push.last + 4);
        row->updateSnapshot(snapshot);
        EXPECT_EQ(row->cellText(1, true), QString::fromUtf8(push.lastText)) << push.last;
        EXPECT_EQ(row->cellText(3, true), QString::fromUtf8(push.changeText)) << push.last;
        EXPECT_EQ(row->cellText(2, true), QString::fromUtf8(push.ratioText)) << push.last;
    }
    EXPECT_EQ(row->key(), QStringLiteral("39EURUSD"));
}

// What a row cannot show reads "--": a last price of 0 (the stock has not traded) and the change
// the server worked out from it, and the change of a spread future, whose figures are differences
// of two legs, in the no-change colour.
TEST(CustomCodeRowTest, AMissingLastAndASpreadsChangeReadDashes)
{
    struct Case
    {
        const char* name;
        bool spread;
        int last;
        const char* lastText;
        const char* ratioText;
        const char* changeText;
    };
    const Case cases[] = {
        {"stock without a trade", false, 0, "--", "--", "--"},
        {"stock at a price", false, 30, "30.000", "+1.25%", "+2.500"},
        {"spread future", true, 30, "30.000", "--", "--"},
        {"spread future at 0", true, 0, "--", "--", "--"},
    };
    for (const Case& c : cases) {
        auto row = std::make_shared<CHpfCustomCodeData>();
        if (c.spread) {
            row->m_pInstrument = bussiness_test::makeInstrument(pbc::HKFE, "HSIF5-G5", pbc::FUTURE);
            row->m_pInstrument->mutable_future()->set_is_spread(true);
        } else {
            row->m_pInstrument = bussiness_test::makeInstrument(pbc::SEHK, "00700", pbc::STOCKS);
        }
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_precision(3);
        // The case's price is scaled to the precision of 3, so 30 is sent as 30000 and reads
        // "30.000".
        snapshot->set_last(c.last * 1000);
        // The change figures are sent in every case, also with a last of 0 and for spreads. The
        // dashes therefore come from the row's own rules and not from missing data.
        snapshot->set_rise_fall(2500);
        snapshot->set_r_f_ratio(125);
        row->updateSnapshot(snapshot);
        EXPECT_EQ(row->cellText(1, true), QString::fromUtf8(c.lastText)) << c.name;
        EXPECT_EQ(row->cellText(2, true), QString::fromUtf8(c.ratioText)) << c.name;
        EXPECT_EQ(row->cellText(3, true), QString::fromUtf8(c.changeText)) << c.name;
        if (c.spread) {
            const QColor& flat = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_noChange"));
            EXPECT_EQ(row->textColor(2), flat) << c.name;
            EXPECT_EQ(row->textColor(3), flat) << c.name;
        }
    }
}

}  // namespace
// A stock's price and change read the decimals every screen reads them with: on a US market
// those of its tick (two, four below a dollar), three in Hong Kong, whatever the precision its
// records carry; an index its own precision.
TEST(CustomCodeRowTest, AStocksPriceReadsTheDecimalsOfEveryScreen)
{
    struct Case
    {
        const char* name;
        int exchange;
        int category;
        int precision;
        int last;
        int change;
        const char* lastText;
        const char* changeText;
    };
    // Last and change are whole numbers scaled by the precision: 457 at 3 is 0.457 and reads
    // "0.4570". Price and change pick their decimals separately: 1010 reads "1.01" with two, while
    // its change of 30 reads "+0.0300" with four, the price before it being 0.980. The index is
    // scaled by 2, so 4251734 reads "42517.34".
    const Case cases[] = {
        {"US stock", pbc::NASDAQ, pbc::STOCKS, 3, 266200, 2500, "266.20", "+2.50"},
        {"US stock on NYSE", pbc::NYSE, pbc::STOCKS, 3, 62410, 2500, "62.41", "+2.50"},
        {"US stock below a dollar", pbc::ASE, pbc::STOCKS, 3, 457, -38, "0.4570", "-0.0380"},
        {"US stock risen past a dollar", pbc::NASDAQ, pbc::STOCKS, 3, 1010, 30, "1.01", "+0.0300"},
        {"Hong Kong stock", pbc::SEHK, pbc::STOCKS, 3, 388400, 2500, "388.400", "+2.500"},
        {"US index", pbc::NYSE, pbc::INDEX, 2, 4251734, 2500, "42517.34", "+25.00"},
    };
    for (const Case& c : cases) {
        auto row = std::make_shared<CHpfCustomCodeData>();
        row->m_pInstrument = bussiness_test::makeInstrument(c.exchange, "X", c.category);
        // The instrument, the snapshot and the row are all given the same precision. Whichever of
        // them the row consults, a US stock says 3, and showing two or four decimals proves that
        // this value was not simply followed.
        row->m_pInstrument->set_precision(static_cast<std::uint32_t>(c.precision));
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_precision(static_cast<std::uint32_t>(c.precision));
        snapshot->set_last(c.last);
        snapshot->set_rise_fall(c.change);
        snapshot->set_r_f_ratio(125);
        row->m_nPrecision = c.precision;
        row->updateSnapshot(snapshot);
        EXPECT_EQ(row->cellText(1, true), QString::fromUtf8(c.lastText)) << c.name;
        EXPECT_EQ(row->cellText(3, true), QString::fromUtf8(c.changeText)) << c.name;
    }
}

}  // namespace norva::pylon::ui
