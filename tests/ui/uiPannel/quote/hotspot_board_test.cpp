// The Hong Kong and US hot-spot boards over the test world's data center with a recording quote
// proxy: the seven queries of a pass, the sort lists the store hands over, the tab changes, the
// time label's zone, the row double-click and the colour mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QLayout>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "datacenter/user_data/user_data.h"
#include "quote_list_support.h"
#include "quote_msg_def.pb.h"
#include "support/recording_host.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/minChart/min_chart_data_helper.h"
#include "ui/uiComponent/minChart/min_chart_item.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"
#include "ui/uiComponent/quoteTable/histogram_widget.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/panel_hks_hotspot.h"
#include "ui/uiPannel/quote/panel_uss_hotspot.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using Sort = norva::test::SortQueryCall;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;

// The name is "股票" plus the code, so "00001" becomes "股票00001".
// NamesReadWholeAtTheDefaultWidthAndALongOneHasItsTip measures that exact text, so a change of the
// prefix has to be made there too. Tests that need another name overwrite it later on the contract
// found by exchange and code.
InstrumentPtr stock(int exchange, const std::string& code)
{
    auto instrument = bussiness_test::makeInstrument(exchange, code, pbc::STOCKS);
    instrument->mutable_base()->set_cn_simple_name("股票" + code);
    return instrument;
}

// Five SEHK stocks, the two HK indexes, five US stocks and the two US index ETFs; the user's rights
// as given.
struct BoardWorld
{
    // Rights go in first, then the contracts, then the minute chart's services. The argument
    // changes the Hong Kong right alone; the US right stays "REAL" whatever is passed, which is
    // why the US tests can expect quote type 1 with the default world.
    explicit BoardWorld(const char* hkRight = "REAL") : base(0)
    {
        base.world.setRights({{"HK_STOCK", hkRight}, {"US_STOCK", "REAL"}});
        std::vector<InstrumentPtr> list;
        for (const char* code : {"00001", "00002", "00003", "00004", "00005", "0000100", "0001400"}) {
            list.push_back(stock(pbc::SEHK, code));
        }
        for (const char* code : {"AAPL", "MSFT", "TSLA", "QQQ"}) {
            list.push_back(stock(pbc::NASDAQ, code));
        }
        for (const char* code : {"KO", "DIA"}) {
            list.push_back(stock(pbc::NYSE, code));
        }
        base.world.m_dataCenter->getContractData()->Initialize(list, false);
        auto p = base.proxy;
        // Both callables capture by value, so they hold their own copies of the center and the
        // proxy and no pointer back into this object. The setting outlives the constructor, so the
        // destructor has to take it back.
        setMinChartServices({[c = base.center] { return c; },
                             [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); }});
    }
    // The chart services and the ready check are set through free functions and would leak from
    // one test into the next. The ready check in FirstActivationBeforeTheUiManagerBuildsNothing
    // even refers to a local of that test. Tests declare the world before their boards, so the
    // boards are destroyed first, while the services are still set, and the reset comes last.
    ~BoardWorld()
    {
        setMinChartServices({});
        setQuotePanelUiReady({});
    }

    std::shared_ptr<datacenter::CUserData> user() const { return base.world.m_user; }

    // A list stored as the proxy stores a reply.
    template <class T>
    void store(const std::shared_ptr<T>& reply, std::string (*keyOf)(const std::shared_ptr<google::protobuf::Message>&))
    {
        // The slot is named by the reply itself: the record type comes from T and the key from the
        // reply's own fields through keyOf. A key function that does not match the reply's type of
        // list, or a wrong zone, field or session in the reply, puts the data where the board does
        // not look, and the test then fails in waitRows.
        user()->setData(datacenter::recordTypeId<T>(), keyOf(reply), reply);
    }

    test::ListWorld base;
};

// The info entry is always added and the snapshot only on request, so the two lists can differ in
// length. A row without a snapshot must then be named from its info.
void addEntry(google::protobuf::RepeatedPtrField<pbc::InstrBaseInfo>* info,
              google::protobuf::RepeatedPtrField<pbq::QuoteSnapshot>* snaps, int exchange, const std::string& code,
              bool withSnapshot)
{
    auto* base = info->Add();
    base->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    base->set_instr_code(code);
    if (withSnapshot) {
        auto* snap = snaps->Add();
        snap->mutable_common_info()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
        snap->mutable_common_info()->set_instr_code(code);
        snap->set_last(1000);
    }
}

// A negative snapshots value gives each code a snapshot; otherwise only the first so many get one.
// With five codes and snapshots = 3, indexes 0, 1 and 2 have one and the last two carry info
// alone. The direction is fixed to descending, which is part of the key the reply is stored under.
std::shared_ptr<pbq::QueryStockSortMsgRsp> stockList(int zone, int field, int session, int exchange,
                                                     const std::vector<std::string>& codes, int snapshots = -1)
{
    auto reply = std::make_shared<pbq::QueryStockSortMsgRsp>();
    reply->set_zone(static_cast<pbc::ZoneType>(zone));
    reply->set_sortfiled(static_cast<pbc::SnapshotSortField>(field));
    reply->set_sort_direct(pbq::DESCENDING_ORDER);
    reply->set_session_type(static_cast<pbq::SessionType>(session));
    for (size_t i = 0; i < codes.size(); ++i) {
        addEntry(reply->mutable_info(), reply->mutable_snapshot_data(), exchange, codes[i],
                 snapshots < 0 || static_cast<int>(i) < snapshots);
    }
    return reply;
}

// An unbuilt card gives an empty result, the same as a built card with no rows, so an empty result
// alone does not prove that the table exists. A row of another type, or one without common info,
// counts as "?": the row count stays right while a comparison of codes fails.
std::vector<std::string> codesOf(const CHotSpotBoardBase& board, int target)
{
    std::vector<std::string> codes;
    const auto* card = board.card(target);
    if (card == nullptr) {
        return codes;
    }
    for (const auto& row : card->model->allRows()) {
        const auto quoter = std::dynamic_pointer_cast<CHpfQuoterBaseData>(row);
        codes.push_back(quoter && quoter->commonInfo ? quoter->commonInfo->instr_code() : std::string("?"));
    }
    return codes;
}

// The result lists the model's column numbers in ascending order, not in the order on screen. The
// card is used without a null check, so the board must be activated and the target must be one it
// has.
std::vector<int> shownColumns(const CHotSpotBoardBase& board, int target)
{
    std::vector<int> shown;
    const auto* card = board.card(target);
    uicore::CBaseTableHeader* header = card->table->hpfPanel()->header();
    for (int c = 0; c < card->model->columnCount(); ++c) {
        if (header->isColumnVisible(c)) {
            shown.push_back(c);
        }
    }
    return shown;
}

// A message of type 0 with empty arguments is what the board takes as its activation. The first
// one builds the tables and the timer once the UI is ready; later ones restart the timer and keep
// the cards.
void activate(CHotSpotBoardBase& board)
{
    board.handleMsg(0, 0, 0, QString(), nullptr);
}

// The slot is called by its name through the meta-object, so renaming it compiles but fails here
// at run time. Board and test share a thread, so the call is direct and the queries are recorded
// when this returns. A failed assertion leaves this helper only; the calling test goes on.
void pass(CHotSpotBoardBase& board)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&board, "slotTimeOut"));
}

// Lists reach the board queued through its relay.
bool waitRows(const CHotSpotBoardBase& board, int target, size_t count)
{
    // The wait runs the event loop for up to five seconds and compares the number of rows, not
    // their codes. It returns at once if the table already has that many, so a new list should
    // differ in length from the one it replaces, as in the steps from 3 to 5 to 0 rows below.
    return QTest::qWaitFor([&] { return codesOf(board, target).size() == count; }, 5000);
}

// The whole sequence runs twice, in a fresh world each time, because the quote type follows from
// the user's right: "REAL" must give 1 and "DELAYED" must give 0 in all six sort queries. The
// seventh query, the rise/fall count, goes through the proxy's other list.
TEST(HotSpotBoard, HkPassSendsSevenQueriesWithTheUsersQuoteType)
{
    for (const auto& [right, quoteType] : std::vector<std::pair<const char*, int>>{{"REAL", 1}, {"DELAYED", 0}}) {
        BoardWorld world(right);
        CPanelHKSHotSpot board;
        activate(board);
        ASSERT_TRUE(board.isInit());
        EXPECT_TRUE(board.timer()->isActive());
        // Whatever the activation itself sent is dropped here, so the counts below belong to the
        // one pass.
        world.base.proxy->clear();
        pass(board);
        const auto& sorts = world.base.proxy->sorts;
        ASSERT_EQ(sorts.size(), 6u) << right;
        // Each row is kind, zone and field, in the order of sending. The comparison goes by index,
        // so a reordered pass fails even with the same six queries. Other checks depend on the
        // positions too: index 4 follows the activity tab, and on the US board index 1 carries the
        // session.
        const std::vector<std::vector<int>> expected = {
            {0, 1, 6}, {0, 1, 4}, {1, 1, 5}, {2, 15, 8}, {0, 1, 9}, {0, 1, 11}};
        for (size_t i = 0; i < sorts.size(); ++i) {
            EXPECT_EQ(sorts[i].kind, expected[i][0]) << i;
            EXPECT_EQ(sorts[i].zone, expected[i][1]) << i;
            EXPECT_EQ(sorts[i].field, expected[i][2]) << i;
            EXPECT_EQ(sorts[i].direction, 2) << i;
            EXPECT_EQ(sorts[i].count, 5u) << i;
            EXPECT_EQ(sorts[i].quoteType, quoteType) << i;
            EXPECT_EQ(sorts[i].session, 0) << i;
        }
        ASSERT_EQ(world.base.proxy->queries.size(), 1u);
        EXPECT_EQ(world.base.proxy->queries[0].type, 900);
        const auto request = std::dynamic_pointer_cast<pbq::QueryRFCountReq>(world.base.proxy->queries[0].request);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->querytype(), pbq::hk_stock);

        // A ranking tab change sends one pass at once, with the new tab's field.
        world.base.proxy->clear();
        // The bar starts at index 0, so 1 is a real change and the signal fires. The new pass is
        // expected without running the event loop, which means that the board sends it inside the
        // tab change and does not wait for its timer.
        board.activityTabBar()->setCurrentIndex(1);
        ASSERT_EQ(world.base.proxy->sorts.size(), 6u);
        EXPECT_EQ(world.base.proxy->sorts[4].field, pbc::PE_TTM_RATIO);

        // Deactivated: no timer; the next activation restarts it.
        board.setActive(false);
        EXPECT_FALSE(board.timer()->isActive());
        activate(board);
        EXPECT_TRUE(board.timer()->isActive());
    }
}

// An activation that comes too early must leave the board unbuilt, with no timer and no cards, and
// must not use up the first activation: the same call has to build everything once the UI is
// ready.
TEST(HotSpotBoard, FirstActivationBeforeTheUiManagerBuildsNothing)
{
    BoardWorld world;
    bool ready = false;
    // The flag is captured by reference, so setting it to true below changes the answer without
    // installing the check again.
    setQuotePanelUiReady([&ready] { return ready; });
    CPanelHKSHotSpot board;
    activate(board);
    EXPECT_FALSE(board.isInit());
    EXPECT_EQ(board.timer(), nullptr);
    EXPECT_EQ(board.card(0), nullptr);
    ready = true;
    activate(board);
    ASSERT_TRUE(board.isInit());
    const auto* first = board.card(0);
    activate(board);
    // The same address after a third activation shows that the card was kept and not built a
    // second time, which would also have lost its rows.
    EXPECT_EQ(board.card(0), first);
    EXPECT_EQ(board.cards().size(), 6);
    // Six cards share three subscriptions, one for a type of list. Cards fed by the same type are
    // told apart by the key of the stored reply.
    EXPECT_EQ(board.sortSubscriptions().size(), 3u);  // stock, plate and warrant lists
}

// The codes are given out of numeric order, for example 00003, 00001, 00002, so a table that
// sorted its rows itself would fail. The reply's order is the ranking.
TEST(HotSpotBoard, StoredListsFillTheirTablesInReplyOrder)
{
    BoardWorld world;
    // Stored before the board subscribes: it fills at once.
    world.store(stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {"00003", "00001", "00002"}),
                &tradehelper::MakeStockSortKey);
    CPanelHKSHotSpot board;
    activate(board);
    // Even a list stored beforehand arrives through the queued relay, so the rows are not there
    // yet when activate returns.
    ASSERT_TRUE(waitRows(board, 0, 3));
    EXPECT_EQ(codesOf(board, 0), (std::vector<std::string>{"00003", "00001", "00002"}));

    auto etf = std::make_shared<pbq::QueryPlateSortMsgRsp>();
    etf->set_zone(pbc::HK);
    etf->set_plate_type(static_cast<pbc::PlateType>(5));
    addEntry(etf->mutable_info(), etf->mutable_snapshot_data(), pbc::SEHK, "00005", true);
    addEntry(etf->mutable_info(), etf->mutable_snapshot_data(), pbc::SEHK, "00004", true);
    world.store(etf, &tradehelper::MakePlateSortKey);
    // The key is spelled out so that a change in how it is built shows up here, and not as a
    // timeout in the wait that follows. The same holds for the warrant key further down.
    ASSERT_EQ(tradehelper::MakePlateSortKey(etf), "HK_ETF");
    ASSERT_TRUE(waitRows(board, 3, 2));
    EXPECT_EQ(codesOf(board, 3), (std::vector<std::string>{"00005", "00004"}));

    auto warrants = std::make_shared<pbq::QueryShareWarrantSortMsgRsp>();
    warrants->set_exchange(pbc::SEHK);
    warrants->set_sortfiled(pbc::TURNOVER);
    warrants->set_sort_direct(pbq::DESCENDING_ORDER);
    addEntry(warrants->mutable_info(), warrants->mutable_snapshot_data(), pbc::SEHK, "00002", true);
    world.store(warrants, &tradehelper::MakeSharedWarrantSortKey);
    ASSERT_EQ(tradehelper::MakeSharedWarrantSortKey(warrants), "SEHK_TURNOVER_DESCENDING_ORDER");
    ASSERT_TRUE(waitRows(board, 4, 1));
    EXPECT_EQ(std::dynamic_pointer_cast<CHpfQuoterBaseData>(board.card(4)->model->rowAt(0))->productType, 17);

    // Five listed with three snapshots: five rows, the last two named by their info.
    world.store(stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {"00001", "00002", "00003", "00004", "00005"}, 3),
                &tradehelper::MakeStockSortKey);
    ASSERT_TRUE(waitRows(board, 0, 5));
    EXPECT_EQ(codesOf(board, 0), (std::vector<std::string>{"00001", "00002", "00003", "00004", "00005"}));

    // An empty list empties the table.
    world.store(stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {}), &tradehelper::MakeStockSortKey);
    // The table held five rows just before, so a count of zero can only be reached by the empty
    // reply being applied. An empty list counts as an answer and is not ignored.
    ASSERT_TRUE(waitRows(board, 0, 0));
}

// The process runs in New York time while the label must show China time, so a conversion that
// used the local zone would be caught. The expected text comes from the system's date command,
// which does not share the board's conversion code.
TEST(HotSpotBoard, TimeLabelShowsChinaTimeWhateverTheZone)
{
    const char* old = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned. After
    // this line the old pointer serves only to tell a set variable from an unset one.
    const std::string saved = old ? old : "";
    setenv("TZ", "America/New_York", 1);
    // The C library keeps the zone it has read; tzset makes it read the changed TZ. The same call
    // is needed again after the variable is restored at the end.
    tzset();
    // The number is exactly 20625 days of 86400 seconds, so it is midnight UTC: 08:00 in Hong
    // Kong, but 20:00 of the day before in New York. A label in the wrong zone would differ in
    // both the hour and the date.
    const std::int64_t pinned = 1782000000;  // a summer day: New York is 12 hours behind
    // The lambda repeats the number of pinned; the two must be changed together, or the label and
    // the expected text speak of different moments.
    CHotSpotBoardBase::setClock([] { return std::int64_t{1782000000}; });
    char command[128];
    // TZ is set for the command alone, so the New York setting of this process does not reach it.
    // The doubled percent signs come out of snprintf as single ones, which leaves %F %H:%M for
    // date.
    std::snprintf(command, sizeof command, "TZ=Asia/Hong_Kong date -d @%lld '+%%F %%H:%%M'",
                  static_cast<long long>(pinned));
    std::string oracle;
    if (FILE* pipe = popen(command, "r")) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            oracle = line;
        }
        pclose(pipe);
    }
    // The command ends its output with a newline, which the label does not have.
    while (!oracle.empty() && (oracle.back() == '\n' || oracle.back() == '\r')) {
        oracle.pop_back();
    }
    {
        // The world and the board live in this inner block, so both are gone before the clock and
        // the zone are put back.
        BoardWorld world;
        CPanelHKSHotSpot board;
        activate(board);
        pass(board);
        ASSERT_FALSE(oracle.empty());
        EXPECT_EQ(board.updateTimeLabel()->text(),
                  QStringLiteral("更新时间:%1(中国)").arg(QString::fromStdString(oracle)));
    }
    CHotSpotBoardBase::setClock({});
    // An empty TZ is not the same as an unset one, so the variable is removed if it was not there
    // before.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// The shown columns are read straight after each tab change, with no event loop and no new list in
// between, so the switch must not depend on a reply. Columns 0 to 3 stay and only the fifth one
// changes.
TEST(HotSpotBoard, RankingTabsShowTheirColumnAtOnce)
{
    BoardWorld world;
    CPanelHKSHotSpot hk;
    activate(hk);
    world.store(stockList(1, pbc::TURNOVER_RATE, 0, pbc::SEHK, {"00001", "00002"}), &tradehelper::MakeStockSortKey);
    ASSERT_TRUE(waitRows(hk, 5, 2));
    struct Case
    {
        uicore::CTabBar* bar;
        int index;
        int target;
        int column;
    };
    // The cases run in this order on one board, and each starts from the tab that the one before
    // left. Index 1 comes before index 0 because both bars start at 0, where setting 0 again would
    // change nothing and test nothing. The step back to 0 then shows that the first column
    // returns: 27, then 22.
    for (const Case& c : std::vector<Case>{{hk.activityTabBar(), 1, 5, 27},
                                           {hk.activityTabBar(), 0, 5, 22},
                                           {hk.activityTabBar(), 2, 5, 21},
                                           {hk.rangeTabBar(), 1, 6, 20},
                                           {hk.rangeTabBar(), 0, 6, 19}}) {
        c.bar->setCurrentIndex(c.index);
        EXPECT_EQ(shownColumns(hk, c.target), (std::vector<int>{0, 1, 2, 3, c.column})) << c.column;
    }
    // The old rows stay over the new column until the new list comes.
    EXPECT_EQ(codesOf(hk, 5).size(), 2u);

    CPanelUSSHotSpot us;
    activate(us);
    world.store(stockList(2, pbc::AMPLITUDE, 0, pbc::NASDAQ, {"AAPL", "MSFT"}), &tradehelper::MakeStockSortKey);
    ASSERT_TRUE(waitRows(us, 7, 2));
    EXPECT_EQ(shownColumns(us, 7), (std::vector<int>{0, 1, 2, 3, 25}));
    // This card behaves differently from the Hong Kong activity card above: its rows are expected
    // to be gone at once after the change, while those stay until the next list.
    us.rangeTabBar()->setCurrentIndex(1);
    EXPECT_EQ(shownColumns(us, 7), (std::vector<int>{0, 1, 2, 3, 26}));
    EXPECT_TRUE(codesOf(us, 7).empty());
}

// The widths are checked from both sides: the header with its grid lines must not be wider than
// the table, and the shown columns must nearly fill it.
TEST(HotSpotBoard, EveryCardFitsItsShownColumnsIntoItsWidth)
{
    BoardWorld world;
    world.store(stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {"00001", "00002"}), &tradehelper::MakeStockSortKey);
    CPanelHKSHotSpot hk;
    activate(hk);
    ASSERT_TRUE(waitRows(hk, 0, 2));
    hk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hk));
    // The check returns the table's width so that the caller can find the narrowest card. The
    // slack is 8 pixels for the grid lines: a table of 300 needs columns that add up to at least
    // 292, while the header's content may not pass 300. The name column stops at 175, so on a wide
    // board the other columns have to take the rest.
    const auto check = [&](int target) {
        const auto* card = hk.card(target);
        const int width = card->table->width();
        int sum = 0;
        for (int column : shownColumns(hk, target)) {
            EXPECT_GT(card->table->columnWidth(column), 0) << target << " column " << column;
            sum += card->table->columnWidth(column);
        }
        // Inside the table, the header's cells and grid lines too, and no room left unused.
        EXPECT_LE(card->table->hpfPanel()->header()->contentWidth(), width) << target << " at " << width;
        EXPECT_GE(sum, width - 8) << target << " at " << width;
        EXPECT_LE(card->table->columnWidth(1), 175) << target;
        return width;
    };
    int narrowest = 10000;
    for (int boardWidth : {1000, 1400, 2600}) {
        hk.resize(boardWidth, 900);
        QApplication::processEvents();
        // These are card ids, not positions: the Hong Kong board has six cards and none of them is
        // addressed as 1 here.
        for (int target : {0, 2, 3, 4, 5, 6}) {
            narrowest = std::min(narrowest, check(target));
        }
    }
    // This guards the test itself: if no card were narrower than 330, the loop would not have
    // tried the tight case at all.
    EXPECT_LT(narrowest, 330);
    // A tab change fits the new column as well.
    hk.resize(1000, 900);
    QApplication::processEvents();
    hk.activityTabBar()->setCurrentIndex(1);
    check(5);
    EXPECT_GT(hk.card(5)->table->columnWidth(27), 0);
}

// At the terminal's default board width a card's names read whole, its figures inside the card;
// a name longer than the column's room is elided with the whole name as its tip.
TEST(HotSpotBoard, NamesReadWholeAtTheDefaultWidthAndALongOneHasItsTip)
{
    BoardWorld world;
    const auto contracts = world.base.world.m_dataCenter->getContractData();
    // The names are changed on the contracts themselves, before the lists are stored and the board
    // is built, so the rows are made with the new names from the start.
    contracts->findInstrument(pbc::SEHK, "00002")->mutable_base()->set_cn_simple_name("香港交易所");
    contracts->findInstrument(pbc::SEHK, "00003")->mutable_base()->set_cn_simple_name("小米集团-W");
    contracts->findInstrument(pbc::SEHK, "00004")->mutable_base()->set_cn_simple_name("一个名字长得放不下的公司控股有限公司");
    world.store(stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {"00002", "00003", "00001"}), &tradehelper::MakeStockSortKey);
    world.store(stockList(1, pbc::DIVIDEND_RATIO_TTM, 0, pbc::SEHK, {"00004", "00001"}),
                &tradehelper::MakeStockSortKey);
    CPanelHKSHotSpot hk;
    activate(hk);
    ASSERT_TRUE(waitRows(hk, 0, 3));
    ASSERT_TRUE(waitRows(hk, 2, 2));
    hk.resize(1050, 900);
    hk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hk));
    QApplication::processEvents();
    auto* skin = uicore::CUIResMgr::getInstance();
    const QFontMetrics metrics(skin->font(QStringLiteral("fnt_default_normal")));
    // A cell's text is drawn inside the cell's margins.
    const int margins = skin->size(QStringLiteral("siz_hpf_table_cell_margin_x")) +
                        skin->size(QStringLiteral("siz_hpf_table_cell_margin_y"));
    const auto* gainers = hk.card(0);
    for (const char* name : {"香港交易所", "小米集团-W", "股票00001"}) {
        EXPECT_GE(gainers->table->columnWidth(1), metrics.horizontalAdvance(QString::fromUtf8(name)) + margins) << name;
    }
    const auto* dividend = hk.card(2);
    const int longName = metrics.horizontalAdvance(QString::fromUtf8("一个名字长得放不下的公司控股有限公司")) + margins;
    EXPECT_LT(dividend->table->columnWidth(1), longName) << "elided";
    // The long name may not cost its column much: it can be at most 40 pixels narrower than the
    // gainers' name column, which holds names that fit.
    EXPECT_GE(dividend->table->columnWidth(1), gainers->table->columnWidth(1) - 40) << "as much room as the card has";
    EXPECT_TRUE(dividend->table->tableOptions().testFlag(uicore::ElidedTextTip));
    for (const int target : {0, 2}) {
        const auto* card = hk.card(target);
        EXPECT_LE(card->table->hpfPanel()->header()->contentWidth(), card->table->width()) << target;
        for (const int column : shownColumns(hk, target)) {
            if (column == 1) {
                continue;
            }
            // No figure elided.
            for (int row = 0; row < card->table->rowCount(); ++row) {
                EXPECT_GE(card->table->columnWidth(column), metrics.horizontalAdvance(card->table->cellText(row, column)) + margins)
                    << target << " column " << column << " row " << row;
            }
        }
    }
}

// A ranking whose figures are as wide as a trading day's: "388.184", "+13.33%", "+15.379".
std::shared_ptr<pbq::QueryStockSortMsgRsp> wideList(int field, const std::vector<std::string>& codes)
{
    auto reply = stockList(1, field, 0, pbc::SEHK, codes);
    for (auto& snapshot : *reply->mutable_snapshot_data()) {
        snapshot.mutable_common_info()->set_precision(3);
        snapshot.set_last(388184);
        snapshot.set_rise_fall(15379);
        snapshot.set_r_f_ratio(1333);
        snapshot.set_high(398184);
        snapshot.set_low(348184);
    }
    return reply;
}

// The text a card's cell shows, cut ones ending in "...".
QString shownCell(const CHotSpotBoardBase::Card& card, int row, int column)
{
    const auto* cell = card.table->hpfPanel()->columnAt(card.table->columnPosition(column));
    return cell != nullptr ? cell->shownText(row) : QString();
}

// At the terminal's default board width, with a day's figures in every card, a name of four
// characters reads whole beside them; only a name the column has no room for is cut (its tip
// shows it whole); no figure and no column title is cut.
TEST(HotSpotBoard, AtTheDefaultWidthFourCharacterNamesFiguresAndTitlesReadWhole)
{
    BoardWorld world;
    const auto contracts = world.base.world.m_dataCenter->getContractData();
    const std::vector<std::pair<std::string, const char*>> names = {
        {"00001", "中国有赞"}, {"00002", "腾讯控股"}, {"00003", "香港交易所"}, {"00004", "美团-W"},
        {"00005", "一个名字长得放不下的公司控股有限公司"}};
    for (const auto& [code, name] : names) {
        contracts->findInstrument(pbc::SEHK, code)->mutable_base()->set_cn_simple_name(name);
    }
    const std::vector<std::string> codes = {"00001", "00002", "00003", "00004", "00005"};
    // Of the three lists, the R_F_RATIO one fills card 0, the AMPLITUDE one card 6 and the
    // TURNOVER_RATE one card 5. The waits below need exactly these.
    world.store(wideList(pbc::R_F_RATIO, codes), &tradehelper::MakeStockSortKey);
    world.store(wideList(pbc::AMPLITUDE, codes), &tradehelper::MakeStockSortKey);
    world.store(wideList(pbc::TURNOVER_RATE, codes), &tradehelper::MakeStockSortKey);
    CPanelHKSHotSpot hk;
    activate(hk);
    hk.resize(1050, 900);
    hk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hk));
    for (const int target : {0, 5, 6}) {
        ASSERT_TRUE(waitRows(hk, target, codes.size())) << target;
    }
    QApplication::processEvents();
    for (const int target : {0, 5, 6}) {
        const auto& card = *hk.card(target);
        EXPECT_LE(card.table->width(), 330) << "a card of the default width";
        for (int row = 0; row < card.table->rowCount(); ++row) {
            const QString name = card.table->cellText(row, 1);
            const QString shown = shownCell(card, row, 1);
            if (name.size() <= 4) {
                EXPECT_EQ(shown, name) << target << " row " << row;
            } else if (name.size() > 10) {
                EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << target << " " << shown.toStdString();
            }
            for (const int column : shownColumns(hk, target)) {
                if (column != 1) {
                    EXPECT_EQ(shownCell(card, row, column), card.table->cellText(row, column))
                        << target << " column " << column << " row " << row;
                }
            }
        }
        for (const int column : shownColumns(hk, target)) {
            EXPECT_GE(card.table->columnWidth(column), card.table->headerCellWidth(column))
                << target << " title of column " << column;
        }
    }
    // The US session card's titles ("盘前涨跌幅" among them) whole as well.
    CPanelUSSHotSpot us;
    activate(us);
    us.resize(1050, 900);
    us.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&us));
    QApplication::processEvents();
    // No US list is stored, so the card has no rows; the titles alone decide the widths that are
    // compared here.
    const auto& session = *us.card(6);
    for (const int column : shownColumns(us, 6)) {
        EXPECT_GE(session.table->columnWidth(column), session.table->headerCellWidth(column)) << "column " << column;
    }
}

// The board's width in the terminal's quote dock at a main window of 1366, 1440, 1500, 1536 and
// 1920 pixels: every figure and column title reads whole at each, the text smaller where the cards
// are narrow, a name cut (with its tip) only where it does not fit.
TEST(HotSpotBoard, AtTheWidthsTradersRunFiguresAndTitlesReadWhole)
{
    BoardWorld world;
    const auto contracts = world.base.world.m_dataCenter->getContractData();
    const std::vector<std::pair<std::string, const char*>> names = {
        {"00001", "中国有赞"},
        {"00002", "腾讯控股"},
        {"00003", "香港交易所"},
        {"00004", "美团-W"},
        {"00005", "一个名字长得放不下的公司控股有限公司"}};
    for (const auto& [code, name] : names) {
        contracts->findInstrument(pbc::SEHK, code)->mutable_base()->set_cn_simple_name(name);
    }
    const std::vector<std::string> codes = {"00001", "00002", "00003", "00004", "00005"};
    for (const int field : {pbc::R_F_RATIO, pbc::DIVIDEND_RATIO_TTM, pbc::AMPLITUDE, pbc::TURNOVER_RATE}) {
        world.store(wideList(field, codes), &tradehelper::MakeStockSortKey);
    }
    CPanelHKSHotSpot hk;
    activate(hk);
    hk.resize(1050, 900);
    hk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hk));
    for (const int target : {0, 2, 5, 6}) {
        ASSERT_TRUE(waitRows(hk, target, codes.size())) << target;
    }
    const int normal =
        uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_default_normal")).pixelSize();
    // 671: a window of 1280 x 720 beside the instrument page.
    for (const int boardWidth : {671, 721, 765, 800, 820, 1050}) {
        hk.resize(boardWidth, 900);
        QApplication::processEvents();
        // Cards 3 and 4 have no list stored, so the row loop does nothing for them. Their header
        // widths, titles and text size are still checked.
        for (const int target : {0, 2, 3, 4, 5, 6}) {
            const auto& card = *hk.card(target);
            const auto* header = card.table->hpfPanel()->header();
            EXPECT_LE(header->contentWidth(), card.table->width()) << target << " at " << boardWidth;
            EXPECT_TRUE(header->clippedTitles().isEmpty())
                << target << " at " << boardWidth << ": " << header->clippedTitles().join(' ').toStdString();
            EXPECT_GE(card.table->fontPixelSize(), normal - CHotSpotBoardBase::kSmallerSteps);
            for (int row = 0; row < card.table->rowCount(); ++row) {
                const QString name = card.table->cellText(row, 1);
                const QString shown = shownCell(card, row, 1);
                // A name is either whole or a true beginning of itself plus three dots. For
                // "香港..." chopped(3) leaves "香港", which starts "香港交易所". The size of at least 4
                // requires one real character before the dots, so a cell showing nothing but dots
                // fails.
                EXPECT_TRUE(shown == name || (shown.endsWith(QStringLiteral("...")) && shown.size() >= 4 &&
                                              name.startsWith(shown.chopped(3))))
                    << target << " at " << boardWidth << ": " << shown.toStdString();
                // From a laptop's window up, a name of four characters has its room: the text
                // takes a smaller size before such a name is cut.
                if (boardWidth >= 721 && name.size() <= 4) {
                    EXPECT_EQ(shown, name) << target << " at " << boardWidth;
                }
                for (const int column : shownColumns(hk, target)) {
                    if (column != 1) {
                        EXPECT_EQ(shownCell(card, row, column), card.table->cellText(row, column))
                            << target << " at " << boardWidth << " column " << column << " row " << row;
                    }
                }
            }
        }
        // One text size for the whole board; the skin's own where the cards have room.
        for (const int target : {2, 3, 4, 5, 6}) {
            EXPECT_EQ(hk.card(target)->table->fontPixelSize(), hk.card(0)->table->fontPixelSize())
                << boardWidth;
        }
        if (boardWidth >= 1050) {
            EXPECT_EQ(hk.card(0)->table->fontPixelSize(), normal);
        }
    }
    // A font the columns lost (a skin reload gives them back their own) is set again by the next
    // fit, and the widths follow what is painted.
    for (const int target : {0, 2, 5, 6}) {
        // The size is made wrong on column 0 on purpose, behind the board's back. The resize that
        // follows goes from 1050 to 721, so it is a real change and causes a new fit.
        hk.card(target)->table->hpfPanel()->setColumnFontSize(0, normal + 1, false);
    }
    hk.resize(721, 900);
    QApplication::processEvents();
    const auto& gainers = *hk.card(0);
    for (int row = 0; row < gainers.table->rowCount(); ++row) {
        EXPECT_EQ(shownCell(gainers, row, 0), gainers.table->cellText(row, 0)) << "row " << row;
    }
}

// The board in the quote dock of a main window of 1366 x 768 and 1536 x 864: every card shows its
// five rows whole with no scroll bar and every figure whole; the rise/fall chart takes what the
// cards leave, never less than its bars need. A desktop's board keeps the full titles and the
// chart's full height; a board too short even for that scrolls its rows beside the columns.
TEST(HotSpotBoard, AtALaptopsWindowEveryCardShowsItsRowsWholeAndTheChartTakesTheRest)
{
    BoardWorld world;
    const std::vector<std::string> hkCodes = {"00001", "00002", "00003", "00004", "00005"};
    for (const int field : {pbc::R_F_RATIO, pbc::DIVIDEND_RATIO_TTM, pbc::AMPLITUDE, pbc::TURNOVER_RATE}) {
        world.store(wideList(field, hkCodes), &tradehelper::MakeStockSortKey);
    }
    const std::vector<std::string> usCodes = {"AAPL", "MSFT", "TSLA", "QQQ", "KO"};
    for (const int field : {pbc::R_F_RATIO, pbc::TURNOVER_RATE, pbc::AMPLITUDE}) {
        world.store(stockList(2, field, 0, pbc::NASDAQ, usCodes), &tradehelper::MakeStockSortKey);
    }
    CPanelHKSHotSpot hk;
    CPanelUSSHotSpot us;
    for (CHotSpotBoardBase* board :
         {static_cast<CHotSpotBoardBase*>(&hk), static_cast<CHotSpotBoardBase*>(&us)}) {
        activate(*board);
        board->resize(1044, 897);
        board->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
    }
    for (const int target : {0, 2, 5, 6}) {
        ASSERT_TRUE(waitRows(hk, target, hkCodes.size())) << target;
    }
    ASSERT_TRUE(waitRows(us, 0, usCodes.size()));
    const auto* upper = hk.findChild<QWidget*>(QStringLiteral("hotspotUpperArea"));
    const auto* lower = hk.findChild<QWidget*>(QStringLiteral("hotspotLowerArea"));
    ASSERT_TRUE(upper != nullptr && lower != nullptr);
    struct Size
    {
        const char* name;
        int width;
        int height;
        bool tall;
        int titleHeight;
    };
    // The first member names the main window; width and height are those of the board inside it.
    // Only the last size counts as tall, with the chart's full height expected. The title height
    // steps down with the room: 48, then 38, then 28 at the smallest.
    for (const Size& size : {Size{"1280x720", 671, 537, false, 28}, Size{"1366x768", 721, 585, false, 38},
                             Size{"1536x864", 820, 681, false, 38}, Size{"1920x1080", 1044, 897, true, 48}}) {
        for (CHotSpotBoardBase* board :
             {static_cast<CHotSpotBoardBase*>(&hk), static_cast<CHotSpotBoardBase*>(&us)}) {
            const std::string where = std::string(board->metaObject()->className()) + " at " + size.name;
            board->resize(size.width, size.height);
            // The events are run twice because a layout done in the first round can post further
            // layout requests, which the second one handles. The same pair follows the other
            // resizes where heights are compared.
            QApplication::processEvents();
            QApplication::processEvents();
            for (const auto& card : board->cards()) {
                const int rows = card.table->heightForRows(CHotSpotBoardBase::kRankCount);
                EXPECT_GE(card.table->height(), rows) << where << " table " << card.tableId;
                EXPECT_TRUE(card.table->verticalScrollBar()->isHidden())
                    << where << " table " << card.tableId;
                EXPECT_TRUE(card.table->horizontalScrollBar()->isHidden())
                    << where << " table " << card.tableId;
                // The table's rectangle is moved into the board's coordinates. A height that is
                // large enough proves little if the table hangs over the board's lower edge, so
                // being contained is checked as well.
                const QRect inBoard(card.table->mapTo(board, QPoint(0, 0)), card.table->size());
                EXPECT_TRUE(board->rect().contains(inBoard)) << where << " table " << card.tableId;
                EXPECT_LE(card.table->hpfPanel()->header()->contentWidth(), card.table->width()) << where;
                for (int row = 0; row < card.table->rowCount(); ++row) {
                    for (const int column : card.shown) {
                        if (column != 1) {
                            EXPECT_EQ(shownCell(card, row, column), card.table->cellText(row, column))
                                << where << " table " << card.tableId << " column " << column << " row "
                                << row;
                        }
                    }
                }
                if (card.title != nullptr) {
                    EXPECT_EQ(card.title->height(), size.titleHeight) << where;
                }
                if (card.tabBar != nullptr) {
                    // The tabs inside their bar, no scroll arrow over them, the bar inside its card.
                    const auto* bar = card.tabBar;
                    EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width()) << where;
                    // Any child widget of the bar is taken for a scroll arrow, so a visible child
                    // of another kind added to the bar would fail here too.
                    for (const auto* arrow : bar->findChildren<QWidget*>()) {
                        EXPECT_TRUE(arrow->isHidden()) << where << " tab bar of " << card.tableId;
                    }
                    EXPECT_LE(bar->height(), size.titleHeight) << where;
                    EXPECT_LE(bar->mapTo(board, QPoint(bar->width(), 0)).x(),
                              card.table->mapTo(board, QPoint(card.table->width(), 0)).x())
                        << where << " tab bar of " << card.tableId;
                }
                for (int row = 0; row < card.table->rowCount(); ++row) {
                    const QString name = card.table->cellText(row, 1);
                    const QString shown = shownCell(card, row, 1);
                    EXPECT_TRUE(shown == name || (shown.endsWith(QStringLiteral("...")) && shown.size() >= 4))
                        << where << " table " << card.tableId << ": " << shown.toStdString();
                }
            }
            if (!size.tall) {
                // No room left under the rows: it is the chart's.
                const auto* cards = board->findChild<QWidget*>(QStringLiteral("hotspotLowerArea"));
                // The lower area must have exactly the height it asks for. A taller one would keep
                // empty space under the rows that belongs to the chart.
                EXPECT_EQ(cards->height(), cards->sizeHint().height()) << where;
            }
            const int chart = board->histogram()->height();
            EXPECT_GE(chart,
                      size.tall ? CHotSpotBoardBase::kTallHistogramHeight : CHistogramWidget::compactHeight())
                << where;
            const QRect chartInBoard(board->histogram()->mapTo(board, QPoint(0, 0)),
                                     board->histogram()->size());
            EXPECT_TRUE(board->rect().contains(chartInBoard)) << where;
        }
    }
    // At 1536 x 864 the chart has more than at 1366 x 768: what the cards leave.
    hk.resize(721, 585);
    QApplication::processEvents();
    QApplication::processEvents();
    const int laptop = hk.histogram()->height();
    hk.resize(820, 681);
    QApplication::processEvents();
    QApplication::processEvents();
    // The board grows from 585 to 681, which is 96 pixels, while the title height is 38 at both
    // sizes. At least 90 of the 96 must therefore reach the chart; the rest is tolerance for the
    // layout.
    EXPECT_GE(hk.histogram()->height(), laptop + 90);
    EXPECT_LE(upper->height() + lower->height(), 681);

    // Shorter still: the rows scroll, the bar beside the columns, none of them under it.
    hk.resize(721, 420);
    QApplication::processEvents();
    QApplication::processEvents();
    for (const auto& card : hk.cards()) {
        if (card.table->rowCount() < CHotSpotBoardBase::kRankCount) {
            continue;  // no list stored for it
        }
        const auto* bar = card.table->verticalScrollBar();
        ASSERT_FALSE(bar->isHidden()) << card.tableId;
        // The scroll bar takes its width from the table, so the columns have to be fitted again to
        // what is left beside it. Otherwise the last figure would lie under the bar or a
        // horizontal bar would appear.
        EXPECT_LE(card.table->hpfPanel()->header()->contentWidth(), card.table->width() - bar->width())
            << card.tableId;
        EXPECT_TRUE(card.table->horizontalScrollBar()->isHidden()) << card.tableId;
    }
}

// In English, in a window of 1280 x 720 beside the instrument page: the longer column titles
// ("Change %", "Yield (TTM)", "Bid/Ask Ratio") and every figure read whole, a name gives way; the
// tab bars widen to texts that need it where the card has room and squeeze them, cut, where it
// has not, never an arrow over them.
TEST(HotSpotBoard, InEnglishAtALaptopsWindowTitlesFiguresAndTabsReadWhole)
{
    BoardWorld world;
    const std::vector<std::string> codes = {"00001", "00002", "00003", "00004", "00005"};
    for (const int field : {pbc::R_F_RATIO, pbc::DIVIDEND_RATIO_TTM, pbc::AMPLITUDE, pbc::TURNOVER_RATE}) {
        world.store(wideList(field, codes), &tradehelper::MakeStockSortKey);
    }
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_en_US.qm")));
    // The translator is installed before the board is made, so its texts are created in English
    // and no language change is involved.
    QCoreApplication::installTranslator(&translator);
    CPanelHKSHotSpot hk;
    activate(hk);
    hk.resize(1044, 897);
    hk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hk));
    for (const int target : {0, 2, 5, 6}) {
        ASSERT_TRUE(waitRows(hk, target, codes.size())) << target;
    }
    // This confirms that the translation is in effect; without it the checks below would pass on
    // the short Chinese texts.
    EXPECT_EQ(hk.rangeTabBar()->tabText(1), QStringLiteral("Order Imbalance"));
    for (const int width : {1044, 721, 671}) {
        hk.resize(width, width == 1044 ? 897 : 537);
        QApplication::processEvents();
        QApplication::processEvents();
        for (const auto& card : hk.cards()) {
            const auto* header = card.table->hpfPanel()->header();
            EXPECT_TRUE(header->clippedTitles().isEmpty())
                << card.tableId << " at " << width << ": " << header->clippedTitles().join(' ').toStdString();
            for (int row = 0; row < card.table->rowCount(); ++row) {
                for (const int column : card.shown) {
                    if (column != 1) {
                        EXPECT_EQ(shownCell(card, row, column), card.table->cellText(row, column))
                            << card.tableId << " at " << width << " column " << column;
                    }
                }
            }
            if (card.tabBar == nullptr) {
                continue;
            }
            const auto* bar = card.tabBar;
            for (const auto* arrow : bar->findChildren<QWidget*>()) {
                EXPECT_TRUE(arrow->isHidden()) << card.tableId << " at " << width;
            }
            EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width()) << card.tableId << " at " << width;
            if (width == 1044) {
                // The room is there: every text whole, the bar wider than its Chinese width.
                EXPECT_GE(bar->width(), bar->sizeHint().width()) << card.tableId;
            }
        }
    }
    // Translators belong to the application and not to the test, so this one is taken out again
    // for the tests that follow.
    QCoreApplication::removeTranslator(&translator);
}

// The session has to be right in both directions: in the query that asks for a list and in the
// stored list that is allowed to fill the table.
TEST(HotSpotBoard, UsSessionTabAsksAndTakesOnlyItsSession)
{
    BoardWorld world;
    CPanelUSSHotSpot board;
    activate(board);
    ASSERT_FALSE(world.base.proxy->klineMins.empty());
    // The activation itself asks for the index chart's minutes, with no pass needed. The first
    // index tab stands for DIA and the second for QQQ, which the end of the test checks.
    EXPECT_EQ(world.base.proxy->klineMins.back().code, "DIA");
    EXPECT_FALSE(board.minChart()->isHidden());
    EXPECT_FALSE(board.tradeViewTabBar()->isHidden());

    world.base.proxy->clear();
    pass(board);
    ASSERT_EQ(world.base.proxy->sorts.size(), 6u);
    // The second query of the pass is the one that carries the session: 1 for the tab shown first
    // and 2 after the change to the other tab.
    EXPECT_EQ(world.base.proxy->sorts[1].session, 1);
    for (const Sort& sort : world.base.proxy->sorts) {
        EXPECT_EQ(sort.zone, 2);
        EXPECT_EQ(sort.quoteType, 1);
    }
    ASSERT_EQ(world.base.proxy->queries.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<pbq::QueryRFCountReq>(world.base.proxy->queries[0].request)->querytype(),
              pbq::us_stock);

    world.base.proxy->clear();
    board.sessionTabBar()->setCurrentIndex(1);
    ASSERT_EQ(world.base.proxy->sorts.size(), 6u);
    EXPECT_EQ(world.base.proxy->sorts[1].session, 2);
    EXPECT_EQ(shownColumns(board, 6), (std::vector<int>{0, 1, 8, 9, 10}));

    auto post = stockList(2, pbc::R_F_RATIO, 2, pbc::NASDAQ, {"AAPL", "MSFT"});
    // The key ends in the session number, so the lists of the two sessions are stored side by
    // side. The earlier session's list can still arrive after the tab has changed, and the board
    // has to turn it away.
    ASSERT_EQ(tradehelper::MakeStockSortKey(post), "US_R_F_RATIO_DESCENDING_ORDER_2");
    world.store(post, &tradehelper::MakeStockSortKey);
    ASSERT_TRUE(waitRows(board, 6, 2));
    // A late pre-market list does not refill the post-market table.
    world.store(stockList(2, pbc::R_F_RATIO, 1, pbc::NASDAQ, {"TSLA"}), &tradehelper::MakeStockSortKey);
    // There is no condition to wait for when nothing should happen, so a fixed 200 ms gives the
    // queued list time to arrive before the rows are compared.
    QTest::qWait(200);
    EXPECT_EQ(codesOf(board, 6), (std::vector<std::string>{"AAPL", "MSFT"}));

    board.tradeViewTabBar()->setCurrentIndex(1);
    EXPECT_EQ(world.base.proxy->klineMins.back().code, "QQQ");
}

// A row can show a code that the contract data does not know. Such a row must neither emit the
// signal nor send the switch message, since there is no instrument to hand over.
TEST(HotSpotBoard, DoubleClickHandsOverAKnownInstrumentOnly)
{
    BoardWorld world;
    norva::test::CRecordingHost host;
    // The board is created with the host as its parent and is not deleted here; the host, a local,
    // takes it along.
    auto* board = new CPanelHKSHotSpot(&host);
    activate(*board);
    // "00002" is among the world's contracts and "09999" is not, yet both become rows, as the wait
    // for two rows shows.
    auto list = stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {"00002", "09999"});
    world.store(list, &tradehelper::MakeStockSortKey);
    ASSERT_TRUE(waitRows(*board, 0, 2));
    std::vector<std::string> chosen;
    QObject::connect(board, &CHotSpotBoardBase::sigDataChange, [&chosen, &host](data::IMessagePtr message) {
        // The trade type is switched before the instrument arrives.
        EXPECT_EQ(host.of(5000011).size(), 1u);
        const auto instrument = std::dynamic_pointer_cast<pbc::InstrumentInfo>(message);
        chosen.push_back(instrument ? instrument->base().instr_code() : std::string());
    });
    host.clear();
    // Message 41 carries the table's id and then the row; 1500 is the table of card 0, so this is
    // the row of "00002".
    EXPECT_TRUE(board->handleMsg(41, 1500, 0, QString(), nullptr));
    ASSERT_EQ(chosen, std::vector<std::string>{"00002"});
    const auto switched = host.of(5000011);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0].w, 0u);
    EXPECT_EQ(switched[0].l, 2u);
    host.clear();
    // Three clicks that must do nothing: a table for which no list is stored, row 5 of a table
    // with two rows, and row 1 with the unknown "09999". The message still counts as handled, so
    // the result is true each time.
    for (const auto& [table, row] : std::vector<std::pair<int, int>>{{1501, 0}, {1500, 5}, {1500, 1}}) {
        EXPECT_TRUE(board->handleMsg(41, table, row, QString(), nullptr));
    }
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(host.of(5000011).empty());
}

// The mode has to reach the rows already in the table and also those created later, which would
// otherwise start with their own default colours.
TEST(HotSpotBoard, ColourModeReachesHistogramChartAndRows)
{
    BoardWorld world;
    CPanelHKSHotSpot board;
    activate(board);
    world.store(stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {"00001", "00002"}), &tradehelper::MakeStockSortKey);
    ASSERT_TRUE(waitRows(board, 0, 2));
    board.onSettingChanged(5000006, 1);
    EXPECT_EQ(board.histogram()->riseFallMode(), 1);
    EXPECT_EQ(board.minChart()->item()->riseFallMode(), 1);
    for (const auto& row : board.card(0)->model->allRows()) {
        EXPECT_EQ(row->upColorMode(), 1);
    }
    // A later list carries the mode too.
    world.store(stockList(1, pbc::R_F_RATIO, 0, pbc::SEHK, {"00003"}), &tradehelper::MakeStockSortKey);
    // The count drops from two to one, so the wait cannot end on the old rows and the mode is read
    // from a new one.
    ASSERT_TRUE(waitRows(board, 0, 1));
    EXPECT_EQ(board.card(0)->model->rowAt(0)->upColorMode(), 1);
}

// Beside the instrument page at the window's minimum size (a board of 788 px), at 1600 x 900
// (908 px) and full screen (1044 px) each board's rise/fall histogram ends inside its upper area,
// every bar and total with it; the US board keeps its index tabs, whole, and its minute chart
// beside it at every width, the histogram down to the least its bars and totals take.
TEST(HotSpotBoard, TheHistogramEndsInsideItsCardAtEveryWidth)
{
    BoardWorld world;
    auto reply = std::make_shared<pbq::QueryRFCountRsp>();
    const std::pair<int, int> bounds[] = {{0, -2000}, {-2000, -1500}, {-1500, -1000}, {-1000, -500}, {-500, 0}, {0, 0},
                                          {0, 500},   {500, 1000},    {1000, 1500},   {1500, 2000},  {2000, 0}};
    int vol = 3;
    for (const auto& [least, most] : bounds) {
        auto* section = reply->add_section_info();
        section->set_min_rf_ratio(least);
        section->set_max_rf_ratio(most);
        section->set_vol(vol);
        // The counts are uneven but the same in each run: 3, 61, 79, 108, 117 and so on. The
        // remainder is at most 96, so after the first one they lie between 40 and 136.
        vol = vol * 7 % 97 + 40;
    }
    // Inside the quote dock, which gives the board its width whatever the board would ask.
    QWidget dock;
    // The dock has no layout of its own, so the geometry given to a board below is kept and not
    // adjusted to its size hint.
    dock.resize(1100, 900);
    auto* hkBoard = new CPanelHKSHotSpot(&dock);
    auto* usBoard = new CPanelUSSHotSpot(&dock);
    CPanelHKSHotSpot& hk = *hkBoard;
    CPanelUSSHotSpot& us = *usBoard;
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    for (CHotSpotBoardBase* board : {static_cast<CHotSpotBoardBase*>(&hk), static_cast<CHotSpotBoardBase*>(&us)}) {
        activate(*board);
        board->histogram()->setData(reply);
        for (CHotSpotBoardBase* other : {static_cast<CHotSpotBoardBase*>(&hk), static_cast<CHotSpotBoardBase*>(&us)}) {
            // Both boards lie over each other in the dock, so only the one under test is shown. It
            // must be shown, because isVisible is false for any part whose parents are hidden.
            other->setVisible(other == board);
        }
        for (const QSize& size : {QSize(788, 545), QSize(908, 717), QSize(1044, 897)}) {
            const std::string where = std::string(board->metaObject()->className()) + " at " +
                                      std::to_string(size.width());
            board->setGeometry(QRect(QPoint(0, 0), size));
            QApplication::processEvents();
            QApplication::processEvents();
            const auto* upper = board->findChild<QWidget*>(QStringLiteral("hotspotUpperArea"));
            ASSERT_NE(upper, nullptr);
            const CHistogramWidget* histogram = board->histogram();
            const int right = histogram->mapTo(upper, QPoint(histogram->width(), 0)).x();
            // Inside the area's right margin.
            EXPECT_LE(right, upper->width() - upper->layout()->contentsMargins().right() + 1) << where;
            EXPECT_GE(histogram->width(), histogram->leastWidth()) << where;
            if (board == &us) {
                EXPECT_TRUE(us.minChart()->isVisible()) << where;
                EXPECT_TRUE(us.tradeViewTabBar()->isVisible()) << where;
                EXPECT_GE(us.tradeViewTabBar()->width(), us.tradeViewTabBar()->sizeHint().width()) << where;
                EXPECT_LE(us.tradeViewTabBar()->mapTo(upper, QPoint(us.tradeViewTabBar()->width(), 0)).x(),
                          histogram->mapTo(upper, QPoint(0, 0)).x()) << where;
            }
            for (const QWidget* part : histogram->findChildren<QWidget*>()) {
                if (part->isVisible()) {
                    EXPECT_LE(part->mapTo(upper, QPoint(part->width(), 0)).x(), right) << where;
                }
            }
        }
    }
    // Back at the minimum size after full screen the US chart stays; the Hong Kong board has none.
    us.setGeometry(0, 0, 788, 545);
    QApplication::processEvents();
    EXPECT_TRUE(us.minChart()->isVisible());
    EXPECT_FALSE(hk.minChart()->isVisible());
}

// Beside the instrument page at the window's least size (a board of 788 px) the US board keeps its
// index tabs, whole, and their chart beside the histogram, the histogram never over them: in each
// language, the counts of a trading day coming before or after the language changes.
TEST(HotSpotBoard, AtTheLeastSizeTheIndexChartStaysBesideTheHistogramInEveryLanguage)
{
    BoardWorld world;
    auto reply = std::make_shared<pbq::QueryRFCountRsp>();
    const std::pair<int, int> bounds[] = {{0, -2000}, {-2000, -1500}, {-1500, -1000}, {-1000, -500}, {-500, 0}, {0, 0},
                                          {0, 500},   {500, 1000},    {1000, 1500},   {1500, 2000},  {2000, 0}};
    // By the signs of the bounds these add up to 1654 falling, 363 unchanged and 1594 rising, so
    // the totals of the two sides have four digits and need more room than small test numbers
    // would.
    const int counts[] = {34, 14, 166, 542, 898, 363, 871, 516, 143, 20, 44};
    for (std::size_t i = 0; i < std::size(bounds); ++i) {
        auto* section = reply->add_section_info();
        section->set_min_rf_ratio(bounds[i].first);
        section->set_max_rf_ratio(bounds[i].second);
        section->set_vol(counts[i]);
    }
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_en_US.qm")));
    QTranslator traditional;
    ASSERT_TRUE(traditional.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_zh_HK.qm")));
    const struct
    {
        const char* name;
        QTranslator* translator;
        // The number is the value passed with the language setting: 0, 1 and 2 go with the texts
        // named here. Simplified Chinese has no translator because it is the language of the
        // source texts. Its second entry checks the way back, when widths taken for longer texts
        // have to be given up.
        int language;
    } languages[] = {{"简体", nullptr, 0}, {"English", &english, 2}, {"繁體", &traditional, 1}, {"简体 again", nullptr, 0}};
    QWidget dock;
    dock.resize(1100, 900);
    auto* board = new CPanelUSSHotSpot(&dock);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    activate(*board);
    board->setGeometry(0, 0, 788, 545);
    QApplication::processEvents();
    QTranslator* installed = nullptr;
    for (const auto& l : languages) {
        for (const bool dataFirst : {true, false}) {
            const std::string where = std::string(l.name) + (dataFirst ? ", counts first" : ", language first");
            if (dataFirst) {
                board->histogram()->setData(reply);
            }
            // The previous translator has to go first: for Simplified Chinese nothing is installed
            // in its place, so the old one would keep supplying its texts.
            if (installed != nullptr) {
                QCoreApplication::removeTranslator(installed);
            }
            installed = l.translator;
            if (installed != nullptr) {
                QCoreApplication::installTranslator(installed);
            }
            // The setting change comes after the translator swap, so a board that fetches its
            // texts again in answer to it gets those of the new language.
            board->onSettingChanged(5000005, l.language);
            if (!dataFirst) {
                board->histogram()->setData(reply);
            }
            QApplication::processEvents();
            QApplication::processEvents();
            const auto* upper = board->findChild<QWidget*>(QStringLiteral("hotspotUpperArea"));
            ASSERT_NE(upper, nullptr);
            const CHistogramWidget* histogram = board->histogram();
            EXPECT_TRUE(board->minChart()->isVisible()) << where;
            EXPECT_TRUE(board->tradeViewTabBar()->isVisible()) << where;
            const auto* tabs = board->tradeViewTabBar();
            EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width()) << where;
            const int histogramLeft = histogram->mapTo(upper, QPoint(0, 0)).x();
            EXPECT_LE(tabs->mapTo(upper, QPoint(tabs->width(), 0)).x(), histogramLeft) << where;
            EXPECT_LE(board->minChart()->mapTo(upper, QPoint(board->minChart()->width(), 0)).x(), histogramLeft) << where;
            EXPECT_LE(histogram->mapTo(upper, QPoint(histogram->width(), 0)).x(),
                      upper->width() - upper->layout()->contentsMargins().right() + 1)
                << where;
            EXPECT_GE(histogram->width(), histogram->leastWidth()) << where;
        }
    }
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
    }
}

// The recorded callback is called by hand with what the proxy could deliver, so the way from the
// raw bytes to the bars is tested without a server.
TEST(HotSpotBoard, RiseFallReplyReachesTheHistogram)
{
    BoardWorld world;
    CPanelHKSHotSpot board;
    activate(board);
    world.base.proxy->clear();
    pass(board);
    ASSERT_EQ(world.base.proxy->queries.size(), 1u);
    pbq::QueryRFCountRsp reply;
    for (int i = 0; i < 3; ++i) {
        auto* section = reply.add_section_info();
        // The sections are -100 to 0, 0 to 100 and 100 to 200, with the counts 10, 11 and 12.
        section->set_min_rf_ratio(i * 100 - 100);
        section->set_max_rf_ratio(i * 100);
        section->set_vol(10 + i);
    }
    auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
    carrier->set_data(reply.SerializeAsString());
    auto damaged = std::make_shared<pbq::QuoteMsgCarrier>();
    damaged->set_data("\xff\xff\xff");
    const auto& callback = world.base.proxy->queries[0].callback;
    // The bad answers come before the good one: first bytes that do not form a reply, then a
    // message of another type. Neither holds the three sections, so three bars can only come from
    // the last call, which also shows that the bad ones did not stop the board from taking a later
    // answer.
    callback(damaged, nullptr, true);
    callback(std::make_shared<pbq::QueryRFCountReq>(), nullptr, true);
    callback(carrier, nullptr, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.histogram()->bars().size() == 3; }, 5000));
}

}  // namespace
}  // namespace norva::pylon::ui
