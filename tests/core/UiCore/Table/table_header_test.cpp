/*
 * Drives a table header inside a hosted test window, by real mouse events or by messages handed
 * straight to the header, and checks the messages it sends and the column layout that results.
 * Each test builds its own Header, whose constructor lays the host out and then clears what was
 * recorded, so message counts start at zero. The host also stands in for the table: it applies
 * resizes and drops to the header and the panel, which is why a test can go on to check widths and
 * positions. Cells shift on a timer, so drag tests must let the event loop run before they release
 * the button.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/table_body_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CTableBodyHost;

// Looks cells up by column id, not by position, so cell(2) still gives the same column after a
// drop has moved it to position 0.
struct Header
{
    // The header and the panel get the same options before the first layout, and clear() comes
    // last so that messages sent while showing and laying out are not counted by the tests.
    explicit Header(int columns, unsigned int options = TableOptions::kDefault) : host(columns)
    {
        host.resize(700, 200);
        host.header()->setTableOptions(options);
        host.panel()->setTableOptions(options);
        host.show();
        host.relayout();
        host.clear();
    }

    CBaseTableHeader* header() const { return host.header(); }
    CBaseTableHeaderCell* cell(int columnId) const { return host.header()->cellOf(columnId); }
    std::size_t count(std::uint32_t code) const { return host.of(code).size(); }

    CTableBodyHost host;
};

// Delivers one event to the widget synchronously, whatever widget lies under the real cursor. The
// position is local to the widget; held is the button state after the event, so a release passes
// Qt::NoButton.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons held)
{
    // In Qt a move has no button of its own; the buttons down during it are told by the held set
    // alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Polls the condition and runs the event loop for 10 ms between checks, so that timers can tick. A
// condition that already holds returns at once, and it is tested once more before the time limit
// is looked at.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// The pointer to a global point while the left button is held on the cell.
void dragCellTo(QWidget* cell, const QPoint& global)
{
    QCursor::setPos(global);
    // The local position is worked out at the time of the call because the dragged cell follows
    // the pointer: a local point kept from before the last move would name another global point.
    sendMouse(cell, QEvent::MouseMove, cell->mapFromGlobal(global), Qt::LeftButton);
}

// Exactly 10 px is still a click. The state stays at 2 instead of reaching the 3 of a real drag,
// and the release sends the header click and no drop.
TEST(TableHeader, ClickWithinTenPixelsSortsAndDropsNothing)
{
    Header h(4);
    CBaseTableHeaderCell* cell = h.cell(1);
    const QPoint press = cell->rect().center();
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(h.count(msg::MsgColumnDragStart), 1u);
    EXPECT_EQ(h.host.of(msg::MsgColumnDragStart).back().w, 1u);  // the position
    dragCellTo(cell, cell->mapToGlobal(press + QPoint(10, 0)));
    EXPECT_EQ(h.header()->dragState(), 2);
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, press + QPoint(10, 0));
    ASSERT_EQ(h.count(msg::MsgHeaderClicked), 1u);
    EXPECT_EQ(h.host.of(msg::MsgHeaderClicked).back().l, 1u);
    EXPECT_EQ(h.count(msg::MsgColumnDrop), 0u);
    EXPECT_EQ(h.header()->dragState(), 0);
}

// A header click is the outcome of a press that could have become a drag, so a press that starts
// no drag sends no click either.
TEST(TableHeader, WithoutColumnMoveClicksNeverSort)
{
    Header h(4, TableOptions::kDefault & ~ColumnMove);
    CBaseTableHeaderCell* cell = h.cell(2);
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    EXPECT_EQ(h.count(msg::MsgColumnDragStart), 0u);
    EXPECT_EQ(h.count(msg::MsgHeaderClicked), 0u);

    // Without FirstColumnMovable column 0 neither moves nor sorts; the others do.
    Header first(4, TableOptions::kDefault & ~FirstColumnMovable);
    QTest::mouseClick(first.cell(0), Qt::LeftButton, Qt::NoModifier, first.cell(0)->rect().center());
    EXPECT_EQ(first.count(msg::MsgHeaderClicked), 0u);
    QTest::mouseClick(first.cell(1), Qt::LeftButton, Qt::NoModifier, first.cell(1)->rect().center());
    EXPECT_EQ(first.count(msg::MsgHeaderClicked), 1u);
}

TEST(TableHeader, DragOntoTheFirstCellDropsAtSlotZero)
{
    Header h(4);
    CBaseTableHeaderCell* cell = h.cell(2);
    const QPoint press = cell->rect().center();
    const QPoint start = cell->mapToGlobal(press);
    const QPoint target = h.cell(0)->mapToGlobal(h.cell(0)->rect().center());
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, press);
    int moves = 0;
    // The first step is 20 px, already beyond the 10 px click range, so every move of the loop
    // counts as a drag move. The loop stops short of the target, which the move after it hits
    // exactly.
    for (int x = start.x() - 20; x > target.x(); x -= 20) {
        dragCellTo(cell, QPoint(x, start.y()));
        ++moves;
        // Leaves the shift timer time to tick between moves, as it would in a drag by hand.
        QTest::qWait(40);
    }
    dragCellTo(cell, target);
    ++moves;
    EXPECT_EQ(h.header()->dragState(), 3);
    // Each move past the threshold: 30, the cell follows (27) and the auto-scroll question (29).
    // (Placing the cursor adds moves of its own that find the cell already under it: no 27.)
    EXPECT_EQ(h.count(msg::MsgColumnDragMove), static_cast<std::size_t>(moves));
    EXPECT_GE(h.count(msg::MsgColumnDragMove2), static_cast<std::size_t>(moves));
    EXPECT_EQ(h.count(msg::MsgAutoScrollQuery), h.count(msg::MsgColumnDragMove2));
    // The text is the x of the press within the cell, which stays the same however far the pointer
    // has gone.
    EXPECT_EQ(h.host.of(msg::MsgColumnDragMove).back().text, QString::number(press.x()));
    // The release must wait until the cells have finished shifting and the current slot is 0,
    // since the drop reports a slot.
    ASSERT_TRUE(waitFor([&] { return !h.header()->isShifting() && h.header()->currentSlot() == 0; }, 3000));
    EXPECT_GT(h.count(msg::MsgColumnShiftStep), 0u);
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, cell->mapFromGlobal(target));
    ASSERT_EQ(h.count(msg::MsgColumnDrop), 1u);
    EXPECT_EQ(h.host.of(msg::MsgColumnDrop).back().w, 2u);
    EXPECT_EQ(h.host.of(msg::MsgColumnDrop).back().l, 0u);
    EXPECT_EQ(h.count(msg::MsgHeaderClicked), 0u);
    // The stand-in moved the column in the header and the panel, which line up again.
    EXPECT_EQ(h.header()->columnIdAt(0), 2);
    // The old first column has made room and stands second, and below both panel columns must
    // start at the x of their header cells.
    EXPECT_EQ(h.header()->columnIdAt(1), 0);
    EXPECT_EQ(h.host.panel()->columnAt(0)->columnId(), 2);
    EXPECT_EQ(h.host.panel()->columnAt(0)->x(), h.header()->xOf(2));
    EXPECT_EQ(h.host.panel()->columnAt(1)->x(), h.header()->xOf(0));
}

TEST(TableHeader, ShiftOfTwelvePixelsRunsSixTicks)
{
    Header h(3);
    for (int id = 0; id < 3; ++id) {
        h.host.setColumnWidth(id, 11);  // cells 13 wide: a shift of 13 - 1 px
    }
    // Setting the widths may have been recorded too; only the messages of the drag are to be
    // counted.
    h.host.clear();
    CBaseTableHeader* header = h.header();
    CBaseTableHeaderCell* dragged = h.cell(1);
    const int x0 = h.cell(0)->x();
    // The cells are too narrow for a press outside their edge zones: their messages are sent.
    header->handleMsg(msg::MsgButtonPress, 1, 6, QString(), dragged);
    QCursor::setPos(h.cell(0)->mapToGlobal(QPoint(6, 5)));
    // The press was at x 6 in the cell, so 6 - 12 = -6 is 12 px to the left, just past the 10 px
    // click range.
    header->handleMsg(msg::MsgButtonDragMove, 1, 6 - 12, QString(), dragged);
    EXPECT_TRUE(header->isShifting());
    EXPECT_EQ(header->dragTimer()->interval(), 20);
    ASSERT_TRUE(waitFor([&] { return !header->isShifting(); }, 3000));
    const auto steps = h.host.of(msg::MsgColumnShiftStep);
    // The shift is 12 px and each tick moves 12 / 5 = 2 px, which makes six steps. The messages
    // name the shifted cell in w and the pixels of the step in l.
    ASSERT_EQ(steps.size(), 6u);
    for (const test::RecordedMsg& step : steps) {
        EXPECT_EQ(step.w, 0u);
        EXPECT_EQ(step.l, 2u);
    }
    EXPECT_EQ(h.cell(0)->x(), x0 + 12);
    header->handleMsg(msg::MsgButtonRelease, 1, 0, QString(), dragged);
    ASSERT_EQ(h.count(msg::MsgColumnDrop), 1u);
    EXPECT_EQ(h.host.of(msg::MsgColumnDrop).back().l, 0u);
    EXPECT_EQ(header->columnIdAt(0), 1);
}

TEST(TableHeader, BorderDragResizes)
{
    Header h(4);
    CBaseTableHeader* header = h.header();
    CBaseTableHeaderCell* cell = h.cell(1);
    // Neighbouring cells overlap by one pixel, and distances to a border are measured from the
    // right edge + 1.
    const int edge = cell->x() + cell->width();  // right edge + 1
    const int y = cell->height() / 2;
    sendMouse(header, QEvent::MouseMove, QPoint(edge + 3, y), Qt::NoButton);
    EXPECT_EQ(header->resizeState(), 1);
    sendMouse(header, QEvent::MouseButtonPress, QPoint(edge + 3, y), Qt::LeftButton);
    // The state is 1 after a bare move, 3 while a border is held and 0 after the release.
    EXPECT_EQ(header->resizeState(), 3);
    const int width = cell->width();
    // The pointer goes from edge + 3 to edge + 23, so the width grows by the 20 px moved; the 3 px
    // by which the press missed the border do not count.
    sendMouse(header, QEvent::MouseMove, QPoint(edge + 23, y), Qt::LeftButton);
    ASSERT_EQ(h.count(msg::MsgColumnResized), 1u);
    EXPECT_EQ(h.host.of(msg::MsgColumnResized).back().w, 1u);
    EXPECT_EQ(h.host.of(msg::MsgColumnResized).back().l, static_cast<std::uint32_t>(width + 20));
    EXPECT_EQ(cell->width(), width + 20);  // the stand-in applied it
    // Never below the caption's width.
    cell->setText(QStringLiteral("一个很长的列名"));
    // Following the pointer alone would give 2 - 3 = -1 px here, so the minimum of the new, longer
    // caption has to take over.
    sendMouse(header, QEvent::MouseMove, QPoint(cell->x() + 2, y), Qt::LeftButton);
    EXPECT_EQ(h.host.of(msg::MsgColumnResized).back().l, static_cast<std::uint32_t>(cell->minimumSizeHint().width()));
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(cell->x() + 2, y), Qt::NoButton);
    EXPECT_EQ(header->resizeState(), 0);

    // A press 9 px from every edge starts nothing.
    sendMouse(header, QEvent::MouseMove, QPoint(0, y), Qt::NoButton);
    const CBaseTableHeaderCell* third = h.cell(2);
    // With the right edge + 1 at x + width, this point lies 9 px before it, one more than the 8 px
    // reach, and the press leaves the state at 1.
    sendMouse(header, QEvent::MouseButtonPress, QPoint(third->x() + third->width() - 1 - 8, y), Qt::LeftButton);
    EXPECT_EQ(header->resizeState(), 1);
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(0, y), Qt::NoButton);

    // A press in a cell's edge zone is the header's, not the cell's.
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(3, y));
    // Local x 3 is within reach of the right border of the column before it.
    EXPECT_EQ(h.count(msg::MsgColumnDragStart), 0u);
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, QPoint(3, y));
}

TEST(TableHeader, LayoutStringPlacesSizesAndLocks)
{
    Header h(6);
    CBaseTableHeader* header = h.header();
    // An entry is column id, flags and width. In the flags 1 means visible and 2 locked, so 3 asks
    // for both, but a lock counts only while no unlocked entry has come before it.
    header->applyLayoutString(QStringLiteral("3-1-80,0-3-60"));
    EXPECT_EQ(header->columnIdAt(0), 3);
    EXPECT_EQ(h.cell(3)->width(), 80);
    EXPECT_TRUE(header->isColumnVisible(3));
    EXPECT_FALSE(header->isColumnLocked(3));
    EXPECT_EQ(header->columnIdAt(1), 0);
    EXPECT_EQ(h.cell(0)->width(), 60);
    EXPECT_FALSE(header->isColumnLocked(0));  // an unlocked entry came first
    EXPECT_EQ(header->lockedCount(), 0);

    // Locked entries first lock; damaged entries are skipped without taking a place.
    header->applyLayoutString(QStringLiteral("5-3-70,x-1-80,4-1,9-1-50,2-1-0,1-2-90, 4 - 1 - 40"));
    EXPECT_EQ(header->columnIdAt(0), 5);
    EXPECT_TRUE(header->isColumnLocked(5));
    EXPECT_EQ(header->columnIdAt(1), 1);
    EXPECT_FALSE(header->isColumnVisible(1));
    EXPECT_TRUE(header->isColumnLocked(1));  // flags 2: hidden, locked, no unlocked entry before it
    EXPECT_EQ(header->lockedCount(), 2);
    // Skipped were a name for an id, an entry of two fields, an unknown column 9 and a width of 0.
    // Column 4 follows directly at position 2, its entry read despite the spaces.
    EXPECT_EQ(header->columnIdAt(2), 4);
    EXPECT_FALSE(header->isColumnLocked(4));
    EXPECT_EQ(h.cell(4)->width(), 40);
}

TEST(TableHeader, LockedColumnTools)
{
    Header h(4);
    CBaseTableHeader* header = h.header();
    header->setColumnLocked(2, true);
    // Locking moves the column to the front, where the locked columns stand together.
    EXPECT_EQ(header->positionOf(2), 0);
    EXPECT_EQ(header->lockedCount(), 1);
    CBaseTableHeaderCellToolWidget* tool = h.cell(2)->tool();
    // A locked column cannot be hidden, and the lock button shows what a click would do, not the
    // present state.
    EXPECT_FALSE(tool->hideButton()->isEnabled());
    EXPECT_EQ(tool->lockButton()->toolTipText(), QStringLiteral("解锁列"));
    EXPECT_EQ(tool->lockButton()->backgroundKey(), QStringLiteral("img_column_header_unlock"));
    // Locking it again moves nothing.
    header->setColumnLocked(2, true);
    EXPECT_EQ(header->lockedCount(), 1);
    EXPECT_EQ(header->positionOf(2), 0);
    header->setColumnLocked(2, false);
    EXPECT_EQ(header->lockedCount(), 0);
    EXPECT_TRUE(h.cell(2)->tool()->hideButton()->isEnabled());
    EXPECT_EQ(tool->lockButton()->toolTipText(), QStringLiteral("锁定列"));

    // The tool's clicks ask the table: 21 with 1 to lock, 20 to hide.
    tool->show();
    tool->lockButton()->show();
    QTest::mouseClick(tool->lockButton(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(h.count(msg::MsgLockColumn), 1u);
    EXPECT_EQ(h.host.of(msg::MsgLockColumn).back().w, 2u);
    // The column is unlocked at this point, so the click asks to lock it.
    EXPECT_EQ(h.host.of(msg::MsgLockColumn).back().l, 1u);
    QTest::mouseClick(tool->hideButton(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(h.count(msg::MsgHideColumn), 1u);

    // The number and filler cells keep no cell-only options.
    EXPECT_EQ(header->numberCell()->tableOptions() & 0x7F0u, 0u);
    // The mask covers bits 4 to 10.
    EXPECT_EQ(header->fillerCell()->tableOptions() & 0x7F0u, 0u);
}

TEST(TableHeader, NumberCellCountsAsTheFirstColumn)
{
    Header h(3);
    CBaseTableHeader* header = h.header();
    // The number cell lies left of every column and answers with the first shown one; past the
    // last cell the answer is -1.
    EXPECT_EQ(header->positionAtX(2), 0);
    EXPECT_EQ(header->positionAtX(h.cell(1)->x() + 5), 1);
    EXPECT_EQ(header->positionAtX(h.cell(2)->x() + h.cell(2)->width() + 5), -1);
    header->setColumnVisible(0, false);
    // Positions go on counting hidden columns, so the first shown column is now at 1.
    EXPECT_EQ(header->positionAtX(2), 1);
    // Content width: grid + every shown cell less the overlap.
    const int expected = 1 + (header->numberCellWidth() - 1) + (h.cell(1)->width() - 1) + (h.cell(2)->width() - 1);
    EXPECT_EQ(header->contentWidth(), expected);
    // Hiding the column must also have reported the new width, so the last message carries the
    // same number.
    EXPECT_EQ(static_cast<int>(h.host.of(msg::MsgHeaderContentWidth).back().l), expected);
}

TEST(TableHeader, FilterIconStaysWhileFiltered)
{
    Header h(3, TableOptions::kDefault | FilterIcon);
    CBaseTableHeaderCell* cell = h.cell(1);
    h.header()->setColumnFilterable(1, true);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(cell, &enter);
    EXPECT_TRUE(cell->filterIcon()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    EXPECT_FALSE(cell->filterIcon()->isVisible());
    h.header()->setColumnFiltered(1, true);
    // The same leave event that hid the icon before must keep it now that the column is filtered.
    QApplication::sendEvent(cell, &leave);
    EXPECT_TRUE(cell->filterIcon()->isVisible());
    // A press on the icon asks for the filter only with ColumnFilter.
    QTest::mouseClick(cell->filterIcon(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(h.count(msg::MsgFilterRequested), 1u);
    h.header()->setTableOptions((TableOptions::kDefault | FilterIcon) & ~ColumnFilter);
    QTest::mouseClick(cell->filterIcon(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The count runs from the start of the test, so still 1 means that this click asked for
    // nothing.
    EXPECT_EQ(h.count(msg::MsgFilterRequested), 1u);
}

}  // namespace
}  // namespace norva::pylon::uicore
