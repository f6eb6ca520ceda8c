/*
 * Drives a table panel, its columns, its header and its cell tips through real widget events and
 * checks the outcome in three ways: the state of the widgets, the pixels of a grabbed column, and
 * the messages the host recorded. Each test builds its own Body, which ties a model of three
 * columns to a host holding the header and the panel. Input goes to a column, the panel or a
 * header cell, and the host notes the messages that result. The record keeps growing, so tests
 * that count messages clear the host right before the step they look at. The tip tests also move
 * the real cursor and depend on the screen's available area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include <memory>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_tip_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/table_body_host.h"
#include "support/table_body_rows.h"

namespace norva::pylon::uicore {
namespace {

using test::BodyModel;
using test::BodyRow;
using test::CTableBodyHost;

// Expected colours are looked up by key in the resource manager, so the paint tests follow the
// skin in force instead of holding literal values.
const QColor& skin(const char* key)
{
    return CUIResMgr::getInstance()->color(QString::fromLatin1(key));
}

// A header over a panel of three columns fed by a model the test fills.
struct Body
{
    // Options are set before the model is attached, and the row count is refreshed after that
    // because the rows were added while the panel had no model. The last relayout runs once the
    // host is shown, so the tests start with the final geometry.
    explicit Body(int rows, unsigned int options = TableOptions::kDefault) : model(3), host(3)
    {
        // Keys are padded to three digits (k000, k001), and tests use them to replace a row
        // through updateRow. The cells read r0 and b0 for row 0, and the third column stays empty.
        for (int i = 0; i < rows; ++i) {
            model.addRow(BodyRow::make(QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')),
                                       {QStringLiteral("r%1").arg(i), QStringLiteral("b%1").arg(i), QString()}));
        }
        host.resize(400, 300);
        setOptions(options);
        panel()->setModel(&model);
        panel()->refreshRowCount();
        host.show();
        host.relayout();
    }

    // The header and the panel each take the options, so both must get the same value. Tests pass
    // the full set, such as kDefault with one flag added or removed, not just the difference.
    void setOptions(unsigned int options)
    {
        host.header()->setTableOptions(options);
        panel()->setTableOptions(options);
        host.relayout();
    }

    CBaseHpfTablePanel* panel() const { return host.panel(); }
    CBaseTableHeader* header() const { return host.header(); }
    CBaseHpfTablePanelColumn* column(int position) const
    {
        // The cast isn't checked at run time, so the position must be that of an existing column.
        return static_cast<CBaseHpfTablePanelColumn*>(panel()->columnAt(position));
    }
    // The middle of a row in the coordinates of the column at the position.
    QPoint rowPoint(int position, int row) const { return column(position)->rowRect(row).center(); }
    // Grabbing renders the column at once, without waiting for the event loop, and tests also use
    // it just to force a paint. They read the image with widget coordinates, which match its
    // pixels at a device pixel ratio of 1.
    QImage grab(int position) const { return column(position)->grab().toImage(); }

    // The panel is given the model's address. Members are destroyed in reverse order, so with the
    // model declared first the host and its panel go before it.
    BodyModel model;
    CTableBodyHost host;
};

// Delivers the event straight to the widget, so the result doesn't depend on whether the window
// system activates the test window. The application's own focus widget stays as it was.
void sendFocusEvent(QWidget* widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// A pointer move without buttons straight to the widget, the cursor placed there first.
void hover(QWidget* widget, const QPoint& pos)
{
    QCursor::setPos(widget->mapToGlobal(pos));
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent returns after the widget has handled the move, so a caller can check the tip right
    // away.
    QApplication::sendEvent(widget, &event);
}

// Keeps the recorded order and repeated codes, so a test can compare an exact sequence and notice
// a message sent twice.
std::vector<std::uint32_t> codesOf(const test::CRecordingHost& host, const std::set<std::uint32_t>& wanted)
{
    std::vector<std::uint32_t> codes;
    for (const test::RecordedMsg& message : host.messages()) {
        if (wanted.count(message.code) != 0) {
            codes.push_back(message.code);
        }
    }
    return codes;
}

// Falls back to a marker text, because back() on an empty result would be undefined; a missing
// message then shows up as a plain mismatch.
QString lastText(const test::CRecordingHost& host, std::uint32_t code)
{
    const auto found = host.of(code);
    return found.empty() ? QStringLiteral("<none>") : found.back().text;
}

TEST(TableColumn, RowHeightHasAFloorAndRowZeroStartsAtTheTop)
{
    // A height of 10 is raised to 16, and the same value has to reach the data columns and the
    // number column, or their rows would no longer line up.
    Body body(3);
    body.panel()->setRowHeight(10);
    EXPECT_EQ(body.panel()->rowHeight(), 16);
    EXPECT_EQ(body.column(0)->rowHeight(), 16);
    EXPECT_EQ(body.panel()->numberColumn()->rowHeight(), 16);
    EXPECT_EQ(body.column(1)->rowAt(0), 0);
}

TEST(TableColumnPaint, HoverSelectionAndFlashColours)
{
    Body body(6);
    body.model.updateRow(BodyRow::make(QStringLiteral("k004"), {QStringLiteral("r4")}, Qt::white,
                                       QStringLiteral("clr_bg_rise"), QStringLiteral("clr_bg_border_rise")));
    CBaseHpfTablePanel* panel = body.panel();
    // Samples the fill close to the left edge at the row's mid height. Each call grabs the column
    // anew, so it shows the state at that moment.
    const auto fillAt = [&](int row) { return body.grab(0).pixelColor(3, body.column(0)->rowRect(row).center().y()); };

    panel->setHoverRow(2);
    EXPECT_EQ(fillAt(2), skin("clr_table_hover_background"));

    // The selected row has two colours, picked by whether the panel has focus; the two focus
    // events switch between them without touching the selection.
    panel->selectRow(1);
    sendFocusEvent(panel, QEvent::FocusIn);
    EXPECT_EQ(fillAt(1), skin("clr_table_background_selected"));
    sendFocusEvent(panel, QEvent::FocusOut);
    EXPECT_EQ(fillAt(1), skin("clr_table_background_selected_no_focus"));

    // Hovered and selected: the hover colour.
    panel->setHoverRow(1);
    EXPECT_EQ(fillAt(1), skin("clr_table_hover_background"));

    // A hovered row that just changed keeps its flash fill and border.
    panel->setHoverRow(4);
    const QRect rect = body.column(0)->rowRect(4);
    // One grab serves all three samples: the fill at x 3, then the border in the rect's first
    // pixel column and first pixel row.
    const QImage image = body.grab(0);
    EXPECT_EQ(image.pixelColor(3, rect.center().y()), skin("clr_bg_rise"));
    EXPECT_EQ(image.pixelColor(rect.left(), rect.center().y()), skin("clr_bg_border_rise"));
    EXPECT_EQ(image.pixelColor(rect.center().x(), rect.top()), skin("clr_bg_border_rise"));
}

TEST(TableColumnPaint, GridLinesAndEmptyRowSlots)
{
    // Starts without RowLines, so the line under the last data row is missing while the lines
    // between rows and at the right edge are still there.
    Body body(3, TableOptions::kDefault & ~RowLines);
    const QColor grid = skin("clr_table_split_line");
    const QRect row0 = body.column(0)->rowRect(0);
    const QRect row2 = body.column(0)->rowRect(2);
    QImage image = body.grab(0);
    // Grid lines lie outside the row's rect: one pixel below its bottom and one pixel right of its
    // right edge. The rect's own bottom pixel is not grid.
    EXPECT_EQ(image.pixelColor(row0.center().x(), row0.bottom() + 1), grid);
    EXPECT_NE(image.pixelColor(row0.center().x(), row0.bottom()), grid);
    EXPECT_EQ(image.pixelColor(row0.right() + 1, row0.center().y()), grid);
    // The last data row has no bottom line without RowLines.
    EXPECT_NE(image.pixelColor(row2.center().x(), row2.bottom() + 1), grid);
    body.setOptions(TableOptions::kDefault | RowLines);
    image = body.grab(0);
    EXPECT_EQ(image.pixelColor(row2.center().x(), row2.bottom() + 1), grid);

    // An empty model paints row slots down to the bottom edge only with EmptyRowGrid.
    Body empty(0);
    CBaseHpfTablePanelColumn* column = empty.column(0);
    // With no rows this is the last slot the column's height leaves room for. At least 5 are
    // required so that the slot used below is well inside the column and differs from row 0.
    const int lastSlot = column->lastPaintedRow();
    ASSERT_GE(lastSlot, 5);
    // Takes the slot before the last, whose bottom line has another painted slot beneath it.
    const QRect slot = column->rowRect(lastSlot - 1);
    EXPECT_NE(empty.grab(0).pixelColor(slot.center().x(), slot.bottom() + 1), grid);
    empty.setOptions(TableOptions::kDefault | EmptyRowGrid);
    image = empty.grab(0);
    EXPECT_EQ(image.pixelColor(slot.center().x(), slot.bottom() + 1), grid);
    EXPECT_EQ(image.pixelColor(column->rowRect(0).center().x(), column->rowRect(0).bottom() + 1), grid);
}

TEST(TableColumnPaint, CutTextEndsWithDotsAtTheRightEdge)
{
    Body body(1);
    // Thirty digits are far wider than the cell, and black text can be told from the background by
    // its grey value.
    body.model.updateRow(
        BodyRow::make(QStringLiteral("k000"), {QStringLiteral("888888888888888888888888888888")}, Qt::black));
    body.panel()->setColumnAlignment(0, Qt::AlignRight | Qt::AlignVCenter, true);
    CBaseHpfTablePanelColumn* column = body.column(0);
    const QImage image = body.grab(0);
    const QRect rect = column->rowRect(0);
    CUIResMgr* res = CUIResMgr::getInstance();
    // The text sits inside the cell's margins, as the header's title does.
    const int right = rect.right() - res->size(QStringLiteral("siz_hpf_table_cell_margin_y"));
    // Stays -1 if no dark pixel is found, and the lower bounds checked below then fail.
    int inkRight = -1;
    int inkLeft = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Grey runs from 0 to 255, and below 160 counts as ink. As x only rises, inkRight is
            // overwritten up to the last inked column, while inkLeft keeps the first.
            if (qGray(image.pixel(x, y)) < 160) {
                inkRight = x;
                inkLeft = inkLeft < 0 ? x : inkLeft;
            }
        }
    }
    // The three dots end flush at the content's right edge (a dot's ink sits inside its advance).
    EXPECT_LE(inkRight, right);
    // Three pixels of slack cover the blank part of the last dot's advance. Text cut without being
    // aligned to the right would end further left and fail here.
    EXPECT_GE(inkRight, right - 3);
    // Cut, not overflowing on the left either.
    EXPECT_GE(inkLeft, rect.left() + res->size(QStringLiteral("siz_hpf_table_cell_margin_x")));
}

TEST(TableColumnPaint, ActiveFirstColumnReportsThePaintedRows)
{
    Body body(40);
    // A row takes 21 pixels, 20 for itself and 1 for its line, so an offset of 5 * 21 = 105 puts
    // row 5 exactly at the top.
    body.panel()->setScrollOffsets(0, 400, 5 * 21);
    body.panel()->setActive(true);
    // Drops what scrolling and activating recorded, so the message checked below comes from the
    // painting that follows.
    body.host.clear();
    CBaseHpfTablePanelColumn* column = body.column(0);
    body.grab(0);
    EXPECT_FALSE(body.host.of(msg::MsgActiveColumnPainted).empty());
    // The expected set is built from the column's own first visible and last data row, so it
    // doesn't depend on how many rows fit the window.
    QSet<int> visible;
    for (int i = column->firstVisibleRow(); i <= column->lastDataRow(); ++i) {
        visible.insert(i);
    }
    EXPECT_EQ(column->firstVisibleRow(), 5);
    EXPECT_EQ(body.model.paintedRows(), visible);
    // Another column paints without reporting.
    body.host.clear();
    body.grab(1);
    EXPECT_TRUE(body.host.of(msg::MsgActiveColumnPainted).empty());
}

TEST(TablePanel, ClicksSelectWithControlAndShift)
{
    Body body(10, TableOptions::kDefault | MultiSelection);
    CBaseHpfTablePanel* panel = body.panel();
    CBaseHpfTablePanelColumn* column = body.column(1);

    // A first Shift-click before any other click selects nothing.
    QTest::mouseClick(column, Qt::LeftButton, Qt::ShiftModifier, body.rowPoint(1, 4));
    EXPECT_TRUE(panel->selectedRows().empty());

    // A plain click picks row 2 alone. The message carries the row in l and the text 0.
    QTest::mouseClick(column, Qt::LeftButton, Qt::NoModifier, body.rowPoint(1, 2));
    EXPECT_EQ(body.host.of(msg::MsgRowSelected).back().l, 2u);
    EXPECT_EQ(lastText(body.host, msg::MsgRowSelected), QStringLiteral("0"));
    // Ctrl adds row 5 to row 2. The multi-selection message has the text 1 for a Ctrl-click and 0
    // for the Shift-click further down.
    QTest::mouseClick(column, Qt::LeftButton, Qt::ControlModifier, body.rowPoint(1, 5));
    EXPECT_EQ(lastText(body.host, msg::MsgMultiSelection), QStringLiteral("1"));
    EXPECT_EQ(panel->selectedRows(), (std::set<int>{2, 5}));
    // The range runs from the last picked row, 5, to 7 and is added to the picked rows, so row 2
    // stays selected.
    QTest::mouseClick(column, Qt::LeftButton, Qt::ShiftModifier, body.rowPoint(1, 7));
    EXPECT_EQ(lastText(body.host, msg::MsgMultiSelection), QStringLiteral("0"));
    EXPECT_EQ(panel->selectedRows(), (std::set<int>{2, 5, 6, 7}));
    // Ctrl-click on a row of the range: the range folds into the picked rows, the row leaves.
    QTest::mouseClick(column, Qt::LeftButton, Qt::ControlModifier, body.rowPoint(1, 6));
    EXPECT_EQ(panel->selectedRows(), (std::set<int>{2, 5, 7}));
    // Row 6, just taken out, comes back because it lies inside the new range. A range that began
    // at row 7 would leave it out.
    QTest::mouseClick(column, Qt::LeftButton, Qt::ShiftModifier, body.rowPoint(1, 8));
    EXPECT_EQ(panel->selectedRows(), (std::set<int>{2, 5, 6, 7, 8}));
    // Every column holds the same selection.
    EXPECT_EQ(body.column(0)->selectedRows(), panel->selectedRows());
    EXPECT_EQ(panel->numberColumn()->selectedRows(), panel->selectedRows());
}

TEST(TablePanel, KeysWithoutSelection)
{
    Body body(10);
    CBaseHpfTablePanel* panel = body.panel();
    // Without a selected row the Delete key must send nothing; once row 1 is selected below, the
    // same key sends one message carrying that row.
    QTest::keyClick(panel, Qt::Key_Delete);
    EXPECT_TRUE(body.host.of(msg::MsgDeleteKey).empty());
    // With nothing selected, Down goes to row 1, not to row 0.
    QTest::keyClick(panel, Qt::Key_Down);
    EXPECT_EQ(panel->currentRow(), 1);
    EXPECT_EQ(body.host.of(msg::MsgRowSelected).back().l, 1u);
    QTest::keyClick(panel, Qt::Key_Delete);
    // An ASSERT, because the next line calls back() and needs at least one message.
    ASSERT_EQ(body.host.of(msg::MsgDeleteKey).size(), 1u);
    EXPECT_EQ(body.host.of(msg::MsgDeleteKey).back().l, 1u);
    QTest::keyClick(panel, Qt::Key_End);
    EXPECT_EQ(panel->currentRow(), 9);
    // Row 9 lies below the panel's 200-odd pixels only when the panel is short: here it fits.
    QTest::keyClick(panel, Qt::Key_Up);
    EXPECT_EQ(panel->currentRow(), 8);
}

TEST(TablePanel, ScrollRequestsBringTheRowIntoView)
{
    // A hundred rows of 21 pixels make 2100, far more than the 300 pixels of the host, so row 50
    // starts out of view.
    Body body(100);
    CBaseHpfTablePanel* panel = body.panel();
    body.host.clear();
    panel->selectRow(50);
    // One selection must lead to exactly one scroll request, though every column is told about the
    // selection.
    const auto requests = body.host.of(msg::MsgEnsureRowVisible);
    ASSERT_EQ(requests.size(), 1u);
    // The host scrolled: row 50 ends inside the panel.
    const int offset = panel->verticalOffset();
    EXPECT_GT(offset, 0);
    // Row 50 spans 1051 to 1071 in content pixels. Its end may pass the panel's lower edge by up
    // to 21, one row with its line, while its top must not lie above the offset.
    EXPECT_LE(50 * 21 + 1 + 20, offset + panel->height() + 21);
    EXPECT_GE(50 * 21 + 1, offset);
    // The columns scroll along with the panel; a different offset would paint other rows than the
    // panel selects.
    EXPECT_EQ(body.column(0)->verticalOffset(), offset);
}

TEST(TablePanel, DoubleClickAndRightPress)
{
    Body body(10);
    CBaseHpfTablePanelColumn* column = body.column(2);
    const QPoint at = body.rowPoint(2, 3);
    // This is the sequence Qt delivers for a double click: the second press arrives as a
    // double-click event, not as another press.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // At a release the button is no longer held, so the event names it as the cause but leaves
        // it out of the held buttons.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, column->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(column, &event);
    }
    const std::vector<std::uint32_t> codes = codesOf(body.host, {msg::MsgRowPressed, msg::MsgRowDoubleClicked});
    // One press and one double click: the double-click event must not report the row as pressed a
    // second time.
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{msg::MsgRowPressed, msg::MsgRowDoubleClicked}));
    EXPECT_EQ(body.host.of(msg::MsgRowDoubleClicked).back().l, 3u);
    EXPECT_EQ(lastText(body.host, msg::MsgRowDoubleClicked), QString::number(column->columnId()));

    // Clears the left button's messages, so the counts below belong to the right press alone.
    body.host.clear();
    QTest::mousePress(column, Qt::RightButton, Qt::NoModifier, body.rowPoint(2, 6));
    QTest::mouseRelease(column, Qt::RightButton, Qt::NoModifier, body.rowPoint(2, 6));
    // A right press on row 6 leaves row 3 selected and asks for one context menu; row 6 is only
    // remembered as the last hovered row.
    EXPECT_EQ(body.panel()->selectedRows(), (std::set<int>{3}));
    EXPECT_EQ(body.host.of(msg::MsgTableContextMenu).size(), 1u);
    EXPECT_TRUE(body.host.of(msg::MsgRowSelected).empty());
    EXPECT_EQ(body.panel()->lastHoverRow(), 6);
}

TEST(TablePanel, HeaderClicksSortDescendingFirst)
{
    Body body(5);
    const auto clickCell = [&](int columnId) {
        CBaseTableHeaderCell* cell = body.header()->cellOf(columnId);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
        QTest::qWait(200);  // past the button's click debounce
    };
    // The first click sorts descending, which the model stores as order 1. Of the texts b0 to b4,
    // b4 then stands in row 0.
    clickCell(1);
    EXPECT_EQ(body.host.of(msg::MsgHeaderClicked).back().l, 1u);
    EXPECT_EQ(body.header()->cellOf(1)->sortIconKey(), QStringLiteral("img_table_sort_descending"));
    EXPECT_EQ(body.model.sortColumn(), 1);
    EXPECT_EQ(body.model.sortOrder(), 1);
    EXPECT_EQ(body.model.cellText(0, 1), QStringLiteral("b4"));
    // The direction flips from the previous click even though the column is another one: column 2
    // starts ascending, and column 1 loses its icon.
    clickCell(2);
    EXPECT_EQ(body.header()->cellOf(2)->sortIconKey(), QStringLiteral("img_table_sort_ascending"));
    EXPECT_TRUE(body.header()->cellOf(1)->sortIconKey().isEmpty());
    EXPECT_EQ(body.panel()->sortColumn(), 2);

    // Without Sorting a header click changes nothing: the panel keeps column 2 as its sort column
    // and column 1 gets no icon.
    body.setOptions(TableOptions::kDefault & ~Sorting);
    clickCell(1);
    EXPECT_EQ(body.panel()->sortColumn(), 2);
    EXPECT_TRUE(body.header()->cellOf(1)->sortIconKey().isEmpty());
}

TEST(TablePanel, NumberColumnWidthFollowsTheDigits)
{
    Body body(0);
    CBaseHpfTablePanel* panel = body.panel();
    const QFont& font = CUIResMgr::getInstance()->font(QStringLiteral("fnt_table_number_default"));
    // The width is that of the digits plus 12, but at least 50; zero rows count as one digit.
    EXPECT_EQ(panel->numberColumnWidth(), std::max(50, QFontMetrics(font).horizontalAdvance(QStringLiteral("0")) + 12));
    panel->setRowCount(99);
    // Going from 99 to 100 rows adds a third digit and sends one message. Going on to 150 keeps
    // three digits and sends none. Clearing in between keeps the two steps apart.
    body.host.clear();
    panel->setRowCount(100);
    ASSERT_EQ(body.host.of(msg::MsgNumberColumnWidth).size(), 1u);
    EXPECT_EQ(body.host.of(msg::MsgNumberColumnWidth).back().l, static_cast<std::uint32_t>(panel->numberColumnWidth()));
    // w is unsigned in the message, so it is cast back to a signed number to compare it with -1.
    EXPECT_EQ(static_cast<int>(body.host.of(msg::MsgNumberColumnWidth).back().w), -1);
    body.host.clear();
    panel->setRowCount(150);
    EXPECT_TRUE(body.host.of(msg::MsgNumberColumnWidth).empty());
    // The number column ignores presses and hides without RowNumbers.
    QTest::mouseClick(panel->numberColumn(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 30));
    EXPECT_TRUE(panel->selectedRows().empty());
    EXPECT_TRUE(body.host.of(msg::MsgRowSelected).empty());
    EXPECT_TRUE(panel->numberColumn()->isVisible());
    body.setOptions(TableOptions::kDefault & ~RowNumbers);
    EXPECT_FALSE(panel->numberColumn()->isVisible());
    EXPECT_EQ(panel->numberColumnWidth(), 0);
}

TEST(TablePanel, RowDragMovesTheRowBeyondOneRowHeight)
{
    Body body(6, TableOptions::kDefault | RowDrag);
    CBaseHpfTablePanelColumn* column = body.column(0);
    const QPoint from = body.rowPoint(0, 1);
    const QPoint to = body.rowPoint(0, 4);
    // The press offset is the press y modulo the row height; the target is the row under y minus it.
    const int offset = from.y() % 20;
    // With row tops at row * 21 + 1, row 1's middle is y 31 and row 4's is y 94. The offset is 31
    // % 20 = 11 and the target (94 - 11 - 1) / 21 = 3, so the row lands at 3 although the pointer
    // is over row 4.
    const int target = (to.y() - offset - 1) / 21;
    QTest::mousePress(column, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_TRUE(body.panel()->isRowDragPressed());
    // A move during a drag has no button of its own but carries the left one as held; that sets it
    // apart from a plain hover.
    QMouseEvent move(QEvent::MouseMove, to, column->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(column, &move);
    EXPECT_TRUE(body.panel()->dragWidget()->isVisible());
    EXPECT_FALSE(body.panel()->dragWidget()->rowImage().isNull());
    EXPECT_EQ(column->dropRow(), target);
    QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(body.panel()->dragWidget()->isVisible());
    // The drop mark must go back to -1 on release, or the column would still hold a target after
    // the drag is over.
    EXPECT_EQ(column->dropRow(), -1);
    EXPECT_EQ(body.model.rowAt(target)->key(), QStringLiteral("k001"));
    // The current row follows the moved row to its new index.
    EXPECT_EQ(body.panel()->currentRow(), target);

    // Less than a row height moves nothing; a release no row press began moves nothing either.
    const QString before = body.model.rowAt(2)->key();
    // The pointer travels 12 pixels, less than the row height of 20, so the press and release
    // count as a click and the order stays.
    QTest::mousePress(column, Qt::LeftButton, Qt::NoModifier, body.rowPoint(0, 2));
    QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, body.rowPoint(0, 2) + QPoint(0, 12));
    EXPECT_EQ(body.model.rowAt(2)->key(), before);
    // The number column doesn't start a drag, so a release four rows further down must leave the
    // rows in place.
    QTest::mousePress(body.panel()->numberColumn(), Qt::LeftButton, Qt::NoModifier, body.rowPoint(0, 0));
    QTest::mouseRelease(body.panel()->numberColumn(), Qt::LeftButton, Qt::NoModifier, body.rowPoint(0, 4));
    EXPECT_EQ(body.model.rowAt(2)->key(), before);
    EXPECT_EQ(body.model.rowAt(0)->key(), QStringLiteral("k000"));
}

TEST(TableCellTip, CutCellsShowTheirWholeText)
{
    Body body(12, TableOptions::kDefault | ElidedTextTip);
    const QString longText = QStringLiteral("一个放不下的很长的名字 ABCDEFGHIJKLMNOP");
    body.model.updateRow(BodyRow::make(QStringLiteral("k003"), {longText, QStringLiteral("b3")}));
    // The host near the right edge of the screen, so the tip has to move left to stay on it.
    const QRect area = body.host.screen()->availableGeometry();
    // The host is 400 wide but starts 300 left of the screen's edge, so its right part hangs over
    // the edge and a tip placed at the cell could run off the screen.
    body.host.move(area.right() - 300, area.top() + 50);
    CBaseHpfTablePanelColumn* column = body.column(0);
    CBaseTableTipWidget* tip = column->tipWidget();

    hover(column, body.rowPoint(0, 2));  // fits: no tip
    EXPECT_FALSE(tip->isVisible());
    hover(column, body.rowPoint(0, 3));
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->tipText(), longText);
    // The tip is measured in the column's font and adds 20 pixels to the text's width.
    EXPECT_EQ(tip->width(), QFontMetrics(column->columnFont()).horizontalAdvance(longText) + 20);
    EXPECT_LE(tip->geometry().right(), area.right());
    EXPECT_GE(tip->x(), area.left());
    // An open tip stays over a cell whose text fits.
    hover(column, body.rowPoint(0, 2));
    EXPECT_TRUE(tip->isVisible());
    // Closed by hand because moving to a fitting cell leaves it open, and the checks below need to
    // start without a tip.
    tip->hide();

    // A row half hidden at the top shows none.
    body.panel()->setScrollOffsets(0, 400, 3 * 21 + 12);
    // The offset of 75 is 12 pixels into row 3's slot, which starts at 63. A y of 2 is content
    // pixel 77, still row 3, whose text is too long but whose top is out of view.
    hover(column, QPoint(10, 2));
    EXPECT_EQ(column->rowAt(2), 3);
    EXPECT_FALSE(tip->isVisible());
    // Without the option nothing shows.
    body.panel()->setScrollOffsets(0, 400, 0);
    // The scroll offset is already back at 0 and row 3 fully visible, so only the missing option
    // can keep the tip away.
    body.setOptions(TableOptions::kDefault);
    hover(column, body.rowPoint(0, 3));
    EXPECT_FALSE(tip->isVisible());
}

// A tip shown before its window moved or was resized does not stay where the cell was: it
// follows the cell while the cursor is still over it, and goes when the cursor no longer is.
TEST(TableCellTip, ATipFollowsItsCellWhenTheWindowMoves)
{
    Body body(12, TableOptions::kDefault | ElidedTextTip);
    const QString longText = QStringLiteral("一个放不下的很长的名字 ABCDEFGHIJKLMNOP");
    body.model.updateRow(BodyRow::make(QStringLiteral("k003"), {longText, QStringLiteral("b3")}));
    const QRect area = body.host.screen()->availableGeometry();
    body.host.move(area.left() + 200, area.top() + 100);
    // Lets the window's own move be delivered first, so that it can't shift the tip after the
    // hover below.
    QApplication::processEvents();
    CBaseHpfTablePanelColumn* column = body.column(0);
    CBaseTableTipWidget* tip = column->tipWidget();
    const QRect cell = column->fullRowRect(3);
    // The cell's rect is in column coordinates and is mapped to the screen anew on each call, so
    // the result follows the window. The tip's top left corner belongs one pixel above the cell's
    // top.
    const auto placed = [&] { return column->mapToGlobal(QPoint(cell.left(), cell.top() - 1)); };
    hover(column, body.rowPoint(0, 3));
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->pos(), placed());

    struct Case
    {
        const char* name;
        QRect geometry;     // the window's new place and size
        bool cursorOnCell;  // the cursor over the cell's new place, or where the cell was
    };
    // The cases run in order, each from the geometry the one before it left. The first leaves the
    // tip hidden, so the loop hovers the cell again before each change.
    const Case cases[] = {
        {"moved, the cursor left behind", QRect(area.left() + 60, area.top() + 140, 400, 300), false},
        {"moved under the cursor", QRect(area.left() + 120, area.top() + 60, 400, 300), true},
        {"resized from its left edge", QRect(area.left() + 40, area.top() + 60, 480, 260), true},
    };
    for (const Case& c : cases) {
        hover(column, body.rowPoint(0, 3));
        ASSERT_TRUE(tip->isVisible()) << c.name;
        const QPoint before = tip->pos();
        // Read before the window changes, so the cursor can be kept at the same screen position
        // while the cell moves away from under it.
        const QPoint cursorWas = QCursor::pos();
        body.host.setGeometry(c.geometry);
        // The cursor is placed before the events are processed, so it is already where the case
        // wants it when the tip reacts to the window's change.
        if (c.cursorOnCell) {
            QCursor::setPos(column->mapToGlobal(body.rowPoint(0, 3)));
        } else {
            QCursor::setPos(cursorWas);
        }
        // The second pass gives work that was queued while handling the window's events a chance
        // to run.
        QApplication::processEvents();
        QApplication::processEvents();
        // Makes sure the cell really has a new place; otherwise a tip that simply stayed put would
        // pass the check below.
        ASSERT_NE(placed(), before) << c.name;
        if (c.cursorOnCell) {
            EXPECT_TRUE(tip->isVisible()) << c.name;
            EXPECT_EQ(tip->pos(), placed()) << c.name;
        } else {
            EXPECT_FALSE(tip->isVisible()) << c.name;
        }
    }
}

// The paint cuts a text exactly where the cell's tip says it does not fit, in the room the cell's
// margins leave, and the text the trader reads is the one the paint draws.
TEST(TableCellTip, ATextIsCutOnlyWhereItDoesNotFitItsCell)
{
    Body body(1, TableOptions::kDefault | ElidedTextTip);
    CBaseHpfTablePanelColumn* column = body.column(0);
    CUIResMgr* res = CUIResMgr::getInstance();
    // The room for text is the row's width less one margin on the left and the other on the right.
    // The next check ties it to the column's own text rect, as all the cases below are built from
    // it.
    const int room = column->rowRect(0).width() - res->size(QStringLiteral("siz_hpf_table_cell_margin_x")) -
                     res->size(QStringLiteral("siz_hpf_table_cell_margin_y"));
    ASSERT_EQ(column->textRect(column->rowRect(0)).width(), room);
    const QFontMetrics metrics(column->columnFont());
    QString fits;
    // Adds characters while one more still fits, so fits is the longest such text and one more is
    // too wide. With a room of 95 and characters of 12, that would be 7 characters for 84, since 8
    // need 96.
    while (metrics.horizontalAdvance(fits + QStringLiteral("中")) <= room) {
        fits += QStringLiteral("中");
    }
    // A column narrower than one character would leave this empty and make the first case
    // meaningless.
    ASSERT_FALSE(fits.isEmpty());
    struct Case
    {
        const char* name;
        QString text;
        bool cut;
    };
    const Case cases[] = {
        {"as wide as the room", fits, false},
        {"one character over", fits + QStringLiteral("中"), true},
        {"short", QStringLiteral("中国"), false},
    };
    for (const Case& c : cases) {
        body.model.updateRow(BodyRow::make(QStringLiteral("k000"), {c.text, QStringLiteral("b0")}));
        // An open tip stays over a cell whose text fits, so one left by the previous case would
        // make this one look cut.
        column->tipWidget()->hide();
        // Forces a paint with the new text before the shown text is read.
        body.grab(0);
        const QString shown = column->shownText(0);
        if (c.cut) {
            EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << c.name << ": " << shown.toStdString();
            // Without its three dots, the shown text must be the beginning of the full one.
            EXPECT_TRUE(c.text.startsWith(shown.chopped(3))) << c.name;
        } else {
            EXPECT_EQ(shown, c.text) << c.name;
        }
        hover(column, body.rowPoint(0, 0));
        EXPECT_EQ(column->tipWidget()->isVisible(), c.cut) << c.name;
        // Moves the pointer to the bottom of the column, away from the only row, so the next case
        // enters the cell afresh.
        hover(column, QPoint(1, column->height() - 1));
    }
}

TEST(TableCellTip, TipWidthFollowsTheText)
{
    // Stands alone, without a column, and starts with no text and no width.
    CBaseTableTipWidget tip;
    EXPECT_EQ(tip.width(), 0);
    EXPECT_EQ(tip.objectName(), QStringLiteral("TipWidget"));
    tip.setTipText(QStringLiteral("abc"));
    EXPECT_EQ(tip.width(), QFontMetrics(tip.tipFont()).horizontalAdvance(QStringLiteral("abc")) + 20);
    tip.setTipText(QString());
    // Empty text gives 0, not the bare 20 pixels of padding, and setting it also undoes the width
    // of the previous text.
    EXPECT_EQ(tip.width(), 0);
}

}  // namespace
}  // namespace norva::pylon::uicore
