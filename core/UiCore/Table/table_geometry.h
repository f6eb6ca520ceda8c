#pragma once

#include <QMap>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

#include <set>

namespace norva::pylon::uicore {

// The row arithmetic of a table body: every column and the panel place and hit-test rows with
// these, so painting never walks per-row layout objects. Row slot i starts at
// y = i * pitch + grid - offset.
struct RowGeometry
{
    int rowCount = 0;
    int rowHeight = 20;
    int gridWidth = 1;
    int verticalOffset = 0;
    int widgetHeight = 0;

    int pitch() const { return rowHeight + gridWidth; }
    int contentHeight() const { return gridWidth + rowCount * pitch(); }
    // Integer division truncating toward zero, so y 0 at offset 0 is row 0.
    int rowAt(int y) const { return (verticalOffset + y - gridWidth) / pitch(); }
    int rowTop(int row) const { return row * pitch() + gridWidth - verticalOffset; }
    int firstVisibleRow() const;
    int lastDataRow() const;
    // Below the data, the empty slots down to the bottom edge.
    int lastPaintedRow() const;
    QRect rowRect(int row, int widgetWidth) const;
    QRect fullRowRect(int row, int widgetWidth) const;
};

// Where a glyph run of the size lands in r for Qt alignment flags (right before centre, bottom
// before centre; divisions truncate).
QPoint alignedRunOrigin(const QRect& r, const QSize& run, int alignment);

// The header's column-drag arithmetic.
namespace header_drag {

// Pixels one timer tick moves: at least one, never past what remains.
int tickMove(int step, int remaining);

// Slot map after moving the dragged cell from slot oldSlot to newSlot: every cell between the two
// moves one slot towards the old place; the moved cells are returned in shifting.
QMap<int, int> shiftedSlots(const QMap<int, int>& slots, int newSlot, int oldSlot, std::set<int>* shifting);

}  // namespace header_drag

// The header's border hit: among the spans (left, width), the one whose right edge + 1 is
// nearest to x within maxDistance; the earlier on a tie; -1 when none.
int nearestRightEdge(const QVector<QPair<int, int>>& spans, int x, int maxDistance);

}  // namespace norva::pylon::uicore
