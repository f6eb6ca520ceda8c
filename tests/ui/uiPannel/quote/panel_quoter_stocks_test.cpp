// The Hong Kong board list over the test world's data center with a recording quote proxy: the
// visible-row subscriptions, the pushes, the row choice and the release at destruction.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QBackingStore>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Table/base_table.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"
#include "support/recording_host.h"
#include "support/spin_until.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"
#include "ui/uiPannel/quote/panel_quoter_stocks.h"
#include "quote_list_support.h"

namespace norva::pylon::ui {
namespace {

using test::ListWorld;

// Checks a list of 2000 stocks that subscribes quotes just for the rows it last painted. The
// fixture paints the panel, the model remembers the painted rows, and refresh() compares them with
// what is subscribed and sends the difference to the recording proxy. Data written to the data
// center reaches the rows only when events are processed, so tests do that before they look. The
// drawing tests replace the shared flash clock and stop the panel's timer, which lets them decide
// when a flash ends and count the paints.
std::vector<std::string> paintedCodes(CPanelQuoterStocks* panel)
{
    std::vector<std::string> codes;
    for (int row : panel->model()->paintedRows()) {
        codes.push_back(std::dynamic_pointer_cast<CHpfQuoterStocksData>(panel->model()->rowAt(row))->sCode);
    }
    // The painted rows come as a QSet, which has no fixed order. Sorted codes can be compared as
    // lists and given to set_difference, which needs sorted input.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Takes a copy, so the recorded call it is used on keeps its own order.
std::vector<std::string> sorted(std::vector<std::string> codes)
{
    std::sort(codes.begin(), codes.end());
    return codes;
}

// With precision 3 a last of 321000 means 321.0. Level 1 is applied to the list and level 0 is
// dropped as delayed. The change of 1000 is positive, so the price cell gets the colours of a
// rise.
std::shared_ptr<norva::quote::QuoteSnapshot> snapshotOf(const std::string& code, int level, std::int64_t last)
{
    auto message = std::make_shared<norva::quote::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::SEHK);
    message->mutable_common_info()->set_instr_code(code);
    message->mutable_common_info()->set_precision(3);
    message->set_sub_quote_type(static_cast<norva::quote::SubQuoteMsgType>(level));
    message->set_last(last);
    message->set_rise_fall(1000);
    return message;
}

// What the window shows of a widget: the part of the backing store its paints went into.
QImage shownPart(QWidget& window, const QWidget* widget)
{
    // Only a backing store that paints into a QImage can be read; otherwise the result is a null
    // image, which the caller checks for.
    const auto* image = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    if (image == nullptr) {
        return QImage();
    }
    // The widget's place is mapped to window coordinates because the store covers the whole
    // window. copy() makes pixels of its own, so a later repaint does not change the picture taken
    // before, and RGB32 leaves alpha out of the comparison.
    return image->copy(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())).convertToFormat(QImage::Format_RGB32);
}

// The regions a widget was asked to paint.
class CPaintRegions : public QObject
{
public:
    // Watches from construction on, so paints before that are not counted. Qt drops the filter
    // when this object is destroyed, which ends the watch with the scope.
    explicit CPaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    // The union over the paints seen, so one update split into several paint events gives the same
    // region.
    QRegion all;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only notes the region and hands the event on; the base returns false, so the widget
        // still paints.
        if (event->type() == QEvent::Paint) {
            all += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A painted, active list whose first subscription is already sent: the proxy's record holds one
// call when a test body begins, and the tests count on from there.
class PanelQuoterStocks : public ::testing::Test
{
protected:
    PanelQuoterStocks() : world(2000)
    {
        host.resize(1600, 700);
        panel = new CPanelQuoterStocks(2000016, 1, 0, 0, &host);
        panel->setGeometry(0, 0, 1600, 700);
        host.show();
        panel->handleMsg(0, 0, 0, QString(), nullptr);
        panel->setActive(true);
        // Painting has to come last, since only then does the model know which rows are on screen.
        paint();
    }
    // Runs before the members are destroyed, so the host and the data center still exist for the
    // panel's release. A test that deleted the panel has set it to null.
    ~PanelQuoterStocks() override { delete panel; }

    // refreshTable() is followed by grab(), which paints at once, so the model's painted rows are
    // current on return. The event rounds before and after deliver pending changes and what the
    // painting posted.
    void paint()
    {
        QApplication::processEvents();
        panel->table()->refreshTable();
        panel->grab();
        QApplication::processEvents();
    }

    // The handles over the record types. A subscribed row holds three, one each for basic info,
    // snapshot and order book, so 20 rows give 60.
    int handleCount() const
    {
        int count = 0;
        for (const auto& [type, keys] : panel->dataSubscriptions()) {
            count += static_cast<int>(keys.size());
        }
        return count;
    }

    ListWorld world;
    norva::test::CRecordingHost host;
    CPanelQuoterStocks* panel = nullptr;
};

// Follows one list through its subscriptions: first paint, scroll, release after the delay, a
// partial repaint and going inactive. The record of calls grows by one at most at each step.
TEST_F(PanelQuoterStocks, SubscribesExactlyThePaintedRowsAndReleasesRowsOffScreenAfterASecond)
{
    ASSERT_EQ(world.proxy->registered.size(), 1u);
    EXPECT_EQ(world.proxy->registered[0].first, "CPanelQuoterStocks");
    EXPECT_FALSE(world.proxy->registered[0].second);
    ASSERT_EQ(panel->model()->rowCount(), 2000);
    EXPECT_EQ(panel->table()->rowCount(), 2000);
    const std::vector<std::string> first = paintedCodes(panel);
    // The bounds show that the subscription follows the screen: some rows must be painted, but far
    // fewer than the 2000 of the model.
    ASSERT_GE(first.size(), 10u);
    ASSERT_LT(first.size(), 60u);
    ASSERT_EQ(world.proxy->calls.size(), 1u);
    const auto& call = world.proxy->calls[0];
    EXPECT_EQ(call.id, 55);
    EXPECT_EQ(call.type, 4);
    EXPECT_TRUE(call.subscribe);
    EXPECT_EQ(call.session, 0);
    ASSERT_EQ(call.codes.size(), 3u);
    // One call carries the same codes under three child types.
    for (int child : {1, 2, 3}) {
        EXPECT_EQ(sorted(call.codes.at(child)), first) << child;
    }
    EXPECT_EQ(handleCount(), static_cast<int>(first.size()) * 3);
    const auto& handles = panel->dataSubscriptions();
    const std::string& code = first.front();
    // The keys differ by type: the snapshot's ends in "_0", the other two have only exchange and
    // code.
    EXPECT_EQ(handles.at(datacenter::recordTypeId<norva::quote::QuoteBasicInfo>()).count("SEHK_" + code), 1u);
    EXPECT_EQ(handles.at(datacenter::recordTypeId<norva::quote::QuoteSnapshot>()).count("SEHK_" + code + "_0"), 1u);
    EXPECT_EQ(handles.at(datacenter::recordTypeId<norva::quote::QuoteOrderBookData>()).count("SEHK_" + code), 1u);

    // A page down: the new rows at once, the old ones stay for their first second.
    panel->table()->verticalScrollBar()->setValue(static_cast<int>(first.size()));
    paint();
    // Runs the visible-row pass by hand, so the test does not depend on when the panel would do it
    // itself.
    panel->refresh();
    const std::vector<std::string> second = paintedCodes(panel);
    ASSERT_NE(second, first);
    ASSERT_EQ(world.proxy->calls.size(), 2u);
    EXPECT_TRUE(world.proxy->calls[1].subscribe);
    std::vector<std::string> added;
    // Rows seen on both screens are already subscribed and must not be asked for again, so only
    // the difference is expected.
    std::set_difference(second.begin(), second.end(), first.begin(), first.end(), std::back_inserter(added));
    EXPECT_EQ(sorted(world.proxy->calls[1].codes.at(2)), added);

    // Just over the second for which rows off screen are kept.
    QTest::qWait(1050);
    panel->refresh();
    ASSERT_EQ(world.proxy->calls.size(), 3u);
    EXPECT_FALSE(world.proxy->calls[2].subscribe);
    std::vector<std::string> gone;
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(gone));
    EXPECT_EQ(sorted(world.proxy->calls[2].codes.at(1)), gone);
    // The handles of the released rows are gone as well, not only their proxy subscriptions.
    EXPECT_EQ(handleCount(), static_cast<int>(second.size()) * 3);

    // A tool-tip's repaint of one row releases nothing.
    panel->table()->update(0, 40, 1600, 20);
    paint();
    panel->refresh();
    EXPECT_EQ(world.proxy->calls.size(), 3u);

    // Inactive: every row goes, with the flag false.
    panel->setActive(false);
    panel->refresh();
    ASSERT_EQ(world.proxy->calls.size(), 4u);
    EXPECT_FALSE(world.proxy->calls[3].subscribe);
    EXPECT_EQ(sorted(world.proxy->calls[3].codes.at(3)), second);
    EXPECT_EQ(handleCount(), 0);
}

// The release must use the instruments noted when subscribing. Looking them up by row number would
// release whatever the sort has put there.
TEST_F(PanelQuoterStocks, ReleasesTheSubscribedInstrumentsAfterTheRowsMoved)
{
    const std::vector<std::string> first = paintedCodes(panel);
    // The rows reloaded in another order: what was subscribed is released, not what stands there now.
    panel->model()->sortByColumn(0, 1);
    panel->table()->verticalScrollBar()->setValue(100);
    paint();
    QTest::qWait(1050);
    panel->refresh();
    ASSERT_GE(world.proxy->calls.size(), 2u);
    const auto& last = world.proxy->calls.back();
    EXPECT_FALSE(last.subscribe);
    // The whole first screen and nothing else, after the sort and the scroll have changed the rows
    // at those places.
    EXPECT_EQ(sorted(last.codes.at(1)), first);
}

// The visible-row pass with what the last one left: nothing moved, it asks for no row; a pushed
// row, a change of the map from outside, a scroll or a row waiting for its release make it run.
TEST_F(PanelQuoterStocks, APassOverTheSameRowsAtTheSamePlacesAsksForNothing)
{
    auto* table = panel->table();
    auto* model = panel->model();
    int asked = 0;
    // Counts how often the pass asks for the instrument of a row; a count of 0 means that it was
    // skipped.
    const RowInstrumentFn instrumentAt = [&asked](uicore::IBaseHpfTableModel* rows, int row) {
        ++asked;
        return CPanelQuoterBase::modelRowInstrument(rows, row);
    };
    // What the last pass saw, and the map of subscribed rows, are the test's own here, so the
    // panel's passes do not disturb them.
    ST_VisibleRowsSeen seen;
    SubscribedRowMap subscribed;
    const std::vector<std::string> first = paintedCodes(panel);
    const int onScreen = static_cast<int>(first.size());
    // The third argument is the time in milliseconds. The test passes it itself, so the one-second
    // delay is checked without waiting.
    ST_VisibleRowChange change = diffVisibleRows(table, model, 0, subscribed, false, instrumentAt, &seen);
    EXPECT_EQ(change.added.size(), onScreen);
    EXPECT_EQ(asked, onScreen);
    asked = 0;
    // Same rows, same places and same map as at 0, so the pass ends before it asks for a row.
    change = diffVisibleRows(table, model, 100, subscribed, false, instrumentAt, &seen);
    EXPECT_TRUE(change.added.isEmpty() && change.released.isEmpty());
    EXPECT_EQ(asked, 0);

    // A push replaces a row on screen: the pass runs and changes nothing.
    world.world.m_user->setData(datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_" + first.front() + "_0",
                                snapshotOf(first.front(), 1, 321000));
    QApplication::processEvents();
    change = diffVisibleRows(table, model, 200, subscribed, false, instrumentAt, &seen);
    EXPECT_TRUE(change.added.isEmpty() && change.released.isEmpty());
    EXPECT_EQ(asked, onScreen);

    // A row taken out of the map elsewhere is subscribed again.
    subscribed.remove(QStringLiteral("SEHK_") + QString::fromStdString(first.front()));
    asked = 0;
    change = diffVisibleRows(table, model, 300, subscribed, false, instrumentAt, &seen);
    ASSERT_EQ(change.added.size(), 1);
    EXPECT_EQ(asked, onScreen);

    // Scrolled a page: the new rows at once; the old ones wait for their second, and the passes
    // until then run.
    table->verticalScrollBar()->setValue(onScreen);
    paint();
    change = diffVisibleRows(table, model, 400, subscribed, false, instrumentAt, &seen);
    EXPECT_FALSE(change.added.isEmpty());
    EXPECT_TRUE(change.released.isEmpty());
    asked = 0;
    // Nothing to add or release yet, but rows are waiting for their second. Skipping this pass and
    // those after it would leave them subscribed.
    change = diffVisibleRows(table, model, 500, subscribed, false, instrumentAt, &seen);
    EXPECT_TRUE(change.added.isEmpty() && change.released.isEmpty());
    EXPECT_GT(asked, 0);
    // 1000 after the pass at 400, the first one that found the old rows off screen.
    change = diffVisibleRows(table, model, 1400, subscribed, false, instrumentAt, &seen);
    EXPECT_FALSE(change.released.isEmpty());
    asked = 0;
    // The release changed the map, but it was the pass's own change, so it does not make the next
    // pass run.
    change = diffVisibleRows(table, model, 1500, subscribed, false, instrumentAt, &seen);
    EXPECT_TRUE(change.added.isEmpty() && change.released.isEmpty());
    EXPECT_EQ(asked, 0);

    // Releasing all is never skipped.
    change = diffVisibleRows(table, model, 1600, subscribed, true, instrumentAt, &seen);
    EXPECT_FALSE(change.released.isEmpty());
}

TEST_F(PanelQuoterStocks, AppliesRealTimeSnapshotsAndBooksAsNewRows)
{
    const std::string code = paintedCodes(panel).front();
    // Holds on to the row object, to show later both that it was replaced and that it was not
    // altered.
    const auto before = panel->model()->findRow(QString::fromStdString(code));
    // Delayed data for a real-time user: dropped.
    world.world.m_user->setData(datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_" + code + "_0",
                                snapshotOf(code, 0, 321000));
    QApplication::processEvents();
    // The same object at the key means that no new row was made.
    EXPECT_EQ(panel->model()->findRow(QString::fromStdString(code)), before);

    auto book = std::make_shared<norva::quote::QuoteOrderBookData>();
    *book->mutable_common_info() = snapshotOf(code, 1, 0)->common_info();
    book->set_sub_quote_type(norva::quote::REAL_QUOTE_MSG);
    auto* bid = book->mutable_order_book()->add_bids_data();
    bid->set_price(300000);
    // A raw price of 300000 at precision 3 gives the 300.0 expected below.
    bid->set_volume(700);
    world.world.m_user->setData(datacenter::recordTypeId<norva::quote::QuoteOrderBookData>(), "SEHK_" + code, book);
    QApplication::processEvents();
    const auto after = std::dynamic_pointer_cast<CHpfQuoterStocksData>(panel->model()->findRow(QString::fromStdString(code)));
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_DOUBLE_EQ(after->dBidPrice, 300.0);
    EXPECT_EQ(after->nBidVolume, 700u);
    // The handed-over row was not touched.
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<CHpfQuoterStocksData>(before)->dBidPrice, 0.0);
    // The copy must keep the fields a book does not carry, such as the code and the types of the
    // row.
    EXPECT_EQ(after->sCode, code);
    EXPECT_EQ(after->category, 1);
    EXPECT_EQ(after->productType, 11);

    world.world.m_user->setData(datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_" + code + "_0",
                                snapshotOf(code, 1, 321000));
    QApplication::processEvents();
    const auto live = std::dynamic_pointer_cast<CHpfQuoterStocksData>(panel->model()->findRow(QString::fromStdString(code)));
    EXPECT_DOUBLE_EQ(live->dSnapShotLast, 321.0);
    QString background;
    QString frame;
    live->cellStyle(2, 0, background, frame);
    EXPECT_EQ(background, QStringLiteral("clr_bg_rise"));
    EXPECT_EQ(frame, QStringLiteral("clr_bg_border_rise"));
}

// Compares two things for a push: the region that is repainted, and whether the partial paint
// leaves the same pixels as a full one.
TEST_F(PanelQuoterStocks, APushRedrawsItsRowAloneAndTheListShowsWhatAWholePaintDraws)
{
    QTime clock(10, 0, 0);
    // The clock is set for the whole class and reads a local variable, so it has to be taken back
    // at the end of the test.
    CHpfQuoterBaseData::setFlashClock([&clock] { return clock; });
    // The once-a-second flash check would repaint the whole list at its own time.
    auto* flashCheck = panel->findChild<QTimer*>(QStringLiteral("CPanelQuoterStocks"));
    ASSERT_NE(flashCheck, nullptr);
    flashCheck->stop();
    uicore::CBaseHpfTablePanel* body = panel->table()->hpfPanel();
    uicore::CBaseHpfTablePanelColumn* column = body->columnOf(2);
    ASSERT_NE(column, nullptr);
    const uicore::RowGeometry rows = column->geometry();
    // The full width of the column and the height of one row: exactly what a push to that row may
    // redraw.
    const QRect band3(0, rows.rowTop(3), column->width(), rows.pitch());
    const QRect band5(0, rows.rowTop(5), column->width(), rows.pitch());
    const QSet<int> onScreen = panel->model()->paintedRows();
    ASSERT_TRUE(onScreen.contains(5));
    const auto codeAt = [&](int index) {
        return std::dynamic_pointer_cast<CHpfQuoterStocksData>(panel->model()->rowAt(index))->sCode;
    };
    const auto push = [&](int index, std::int64_t last) {
        const std::string code = codeAt(index);
        world.world.m_user->setData(datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_" + code + "_0",
                                    snapshotOf(code, 1, last));
    };
    struct Case
    {
        const char* name;
        int row;
        int clockStepMs;
        std::vector<QRect> redrawn;
    };
    // A rise flashes the price; past its second the flash goes with the next slot's paint, which
    // draws that row too.
    for (const Case& c : {Case{"a push", 3, 0, {band3}}, Case{"another row later", 5, 300, {band5}},
                          Case{"a flash ran out", 5, 900, {band3, band5}}}) {
        clock = clock.addMSecs(c.clockStepMs);
        // New for each case, so it holds the region of this push alone.
        CPaintRegions regions(column);
        push(c.row, 321000 + c.clockStepMs);
        ASSERT_TRUE(norva::test::spinUntil([&] { return regions.paints > 0; })) << c.name;
        QApplication::processEvents();
        QRegion expected;
        for (const QRect& band : c.redrawn) {
            expected += band;
        }
        EXPECT_EQ(regions.all, expected) << c.name;
        // The rows on screen are still those on screen for the quote subscriptions.
        EXPECT_EQ(panel->model()->paintedRows(), onScreen) << c.name;
        // The picture after the partial paint is taken first; repaint() then draws the body at
        // once, and the two must not differ in a pixel.
        const QImage partial = shownPart(host, body);
        ASSERT_FALSE(partial.isNull());
        body->repaint();
        EXPECT_TRUE(shownPart(host, body) == partial) << c.name;
    }
    // An empty function takes away the clock that refers to the local variable.
    CHpfQuoterBaseData::setFlashClock({});
}

// The second's flash check draws a flash that ran out off its row once; after it the list at rest
// paints nothing, neither the rows nor the header.
TEST_F(PanelQuoterStocks, AFlashThatRanOutIsDrawnOffOnceAndTheListAtRestPaintsNoMore)
{
    QTime clock(10, 0, 0);
    CHpfQuoterBaseData::setFlashClock([&clock] { return clock; });
    auto* flashCheck = panel->findChild<QTimer*>(QStringLiteral("CPanelQuoterStocks"));
    ASSERT_NE(flashCheck, nullptr);
    flashCheck->stop();
    const std::string code = std::dynamic_pointer_cast<CHpfQuoterStocksData>(panel->model()->rowAt(3))->sCode;
    world.world.m_user->setData(datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_" + code + "_0",
                                snapshotOf(code, 1, 321000));
    uicore::CBaseHpfTablePanel* body = panel->table()->hpfPanel();
    // Waits until the push has reached the row and given its price cell a flash; before that there
    // is nothing to run out.
    ASSERT_TRUE(norva::test::spinUntil([&] {
        const auto row = std::dynamic_pointer_cast<CHpfQuoterBaseData>(panel->model()->rowAt(3));
        return row && row->cellAttr(2) != nullptr;
    }));
    QApplication::processEvents();
    // Half a second past the end of the flash.
    clock = clock.addMSecs(1500);
    {
        uicore::CBaseHpfTablePanelColumn* column = body->columnOf(2);
        ASSERT_NE(column, nullptr);
        // Lives in a scope of its own, so its filter is gone before the paints of the list at rest
        // are counted.
        CPaintRegions regions(column);
        // Stands in for the stopped timer, so the check runs exactly when the test wants it.
        panel->slotCheckBgStatus();
        QApplication::processEvents();
        const uicore::RowGeometry rows = column->geometry();
        EXPECT_EQ(regions.all, QRegion(0, rows.rowTop(3), column->width(), rows.pitch()));
    }
    test::CPaintCount header(body->header());
    test::CPaintCount rows(body);
    // Three more checks, a second apart, with no flash left. Any paint here would mean that the
    // list redraws itself once a second for nothing.
    for (int second = 0; second < 3; ++second) {
        clock = clock.addSecs(1);
        panel->slotCheckBgStatus();
        QApplication::processEvents();
    }
    EXPECT_EQ(header.paints, 0);
    EXPECT_EQ(rows.paints, 0);
    CHpfQuoterBaseData::setFlashClock({});
}

// The chosen instrument leaves by the signal and the message to the host follows it; both are
// recorded and compared.
TEST_F(PanelQuoterStocks, DoubleClickAndQuickTradeHandTheInstrumentToTheDock)
{
    std::vector<std::shared_ptr<google::protobuf::Message>> chosen;
    QObject::connect(panel, &CPanelQuoterBase::sigDataChange,
                     [&chosen](std::shared_ptr<google::protobuf::Message> instrument) { chosen.push_back(instrument); });
    // Drops the messages sent while the fixture was built.
    host.clear();
    EXPECT_TRUE(panel->handleMsg(41, 0, 3, QString(), nullptr));
    ASSERT_EQ(chosen.size(), 1u);
    auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(chosen[0]);
    ASSERT_TRUE(instrument);
    // Rows count from 0 and the codes from 1, so row 3 is "00004".
    EXPECT_EQ(instrument->base().instr_code(), "00004");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].code, 5000011u);
    EXPECT_EQ(host.messages()[0].w, 0u);
    EXPECT_EQ(host.messages()[0].l, 2u);
    // Another table's double-click does nothing.
    EXPECT_TRUE(panel->handleMsg(41, 4, 3, QString(), nullptr));
    EXPECT_EQ(chosen.size(), 1u);

    host.clear();
    panel->table()->selectRow(5);
    QAction* quick = nullptr;
    QAction* add = nullptr;
    // The actions are found by their text, so their order in the menu does not matter.
    for (QAction* action : panel->table()->contextMenu()->actions()) {
        if (action->text() == QStringLiteral("快捷交易")) {
            quick = action;
        }
        if (action->text() == QStringLiteral("添加自选")) {
            add = action;
        }
    }
    ASSERT_TRUE(quick);
    ASSERT_TRUE(add);
    quick->trigger();
    // Quick trade first sends what a double-click sends, then a message of its own.
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[0].code, 5000011u);
    EXPECT_EQ(host.messages()[1].code, 5000002u);
    EXPECT_EQ(host.messages()[1].l, 0u);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<norva::common::InstrumentInfo>(chosen[1])->base().instr_code(), "00006");

    // A row whose instrument the contract data does not know: null.
    auto stranger = std::make_shared<CHpfQuoterStocksData>();
    stranger->commonInfo->set_exchange(norva::common::SEHK);
    stranger->commonInfo->set_instr_code("99999");
    // Added after the 2000 rows of the world, so its index is 2000.
    panel->model()->addRow(stranger);
    panel->handleMsg(41, 0, 2000, QString(), nullptr);
    // The signal is still sent, with a null pointer, so its receivers have to expect one.
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_FALSE(chosen[2]);
}

// The second call comes from the destructor alone; neither refresh() nor a wait is involved, and
// the rows on screen go without the one-second delay.
TEST_F(PanelQuoterStocks, ADestroyedListReleasesItsProxySubscriptions)
{
    const std::vector<std::string> first = paintedCodes(panel);
    delete panel;
    panel = nullptr;
    ASSERT_EQ(world.proxy->calls.size(), 2u);
    EXPECT_FALSE(world.proxy->calls[1].subscribe);
    EXPECT_EQ(sorted(world.proxy->calls[1].codes.at(2)), first);
}

// Publishes from another thread, first with the list alive, then while it is destroyed. The second
// half has no check of its own: it passes when nothing crashes or hangs.
TEST_F(PanelQuoterStocks, SnapshotsFromAnotherThreadAndAListDestroyedWhileAFeederPublishes)
{
    const std::string code = paintedCodes(panel).front();
    const int type = datacenter::recordTypeId<norva::quote::QuoteSnapshot>();
    auto user = world.world.m_user;
    std::thread feeder([&] {
        for (int i = 1; i <= 1000; ++i) {
            user->setData(type, "SEHK_" + code + "_0", snapshotOf(code, 1, 300000 + i));
        }
    });
    // The join comes before events are processed, so the 1000 snapshots are all stored by then and
    // the last one, 301000, must be what the row shows.
    feeder.join();
    QApplication::processEvents();
    const auto row = std::dynamic_pointer_cast<CHpfQuoterStocksData>(panel->model()->findRow(QString::fromStdString(code)));
    EXPECT_DOUBLE_EQ(row->dSnapShotLast, 301.0);

    // Atomic, because this thread writes it while the feeder reads it.
    std::atomic<bool> stop{false};
    std::thread busy([&] {
        for (int i = 0; !stop.load(); ++i) {
            user->setData(type, "SEHK_" + code + "_0", snapshotOf(code, 1, 300000 + i % 500));
        }
    });
    // Gives the feeder time to be publishing when the panel is deleted.
    QTest::qWait(20);
    delete panel;
    panel = nullptr;
    // The feeder goes on after the deletion, so data also arrives for a list that no longer
    // exists.
    QTest::qWait(20);
    stop = true;
    busy.join();
    // Delivers what is still queued; an event left over for the deleted panel would show here.
    QApplication::processEvents();
}

}  // namespace
}  // namespace norva::pylon::ui
