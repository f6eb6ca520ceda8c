/*
 * Works out which table rows are in view and where they lie, where aligned runs start, and how the
 * header's cells shift during a column drag. All of it is plain arithmetic on arguments or struct
 * fields; no widget is touched.
 */
#include "core/UiCore/Table/table_geometry.h"

#include <QPair>

#include <algorithm>
#include <cstdlib>

namespace norva::pylon::uicore {

int RowGeometry::firstVisibleRow() const
{
    return contentHeight() <= widgetHeight ? 0 : verticalOffset / pitch();
}

int RowGeometry::lastDataRow() const
{
    const int content = contentHeight();
    if (content <= widgetHeight) {
        return rowCount - 1;
    }
    // 10 rows of pitch 21 with grid 1 make 211 px; in 100 px at offset 0, (211 - 100) / 21 = 5
    // rows lie wholly below, so the last is row 4.
    return rowCount - 1 - (content - verticalOffset - widgetHeight) / pitch();
}

int RowGeometry::lastPaintedRow() const
{
    const int content = contentHeight();
    if (content <= widgetHeight) {
        // Adding pitch() - 1 rounds up, so a partly visible empty slot counts too.
        return rowCount - 1 + (widgetHeight - 1 + pitch() + verticalOffset - content) / pitch();
    }
    return lastDataRow();
}

QRect RowGeometry::rowRect(int row, int widgetWidth) const
{
    return QRect(gridWidth, rowTop(row), widgetWidth - 2 * gridWidth, rowHeight);
}

QRect RowGeometry::fullRowRect(int row, int widgetWidth) const
{
    return QRect(0, rowTop(row), widgetWidth, rowHeight);
}

QPoint alignedRunOrigin(const QRect& r, const QSize& run, int alignment)
{
    int x = r.left();
    if ((alignment & Qt::AlignRight) != 0) {
        x = r.left() + r.width() - run.width();
    } else if ((alignment & Qt::AlignHCenter) != 0) {
        x = r.left() + (r.width() - run.width()) / 2;
    }
    int y = r.top();
    if ((alignment & Qt::AlignBottom) != 0) {
        y = r.top() + r.height() - run.height();
    } else if ((alignment & Qt::AlignVCenter) != 0) {
        y = r.top() + (r.height() - run.height()) / 2;
    }
    return {x, y};
}

namespace header_drag {

int tickMove(int step, int remaining)
{
    // A step of 0, as from 3 / 5, still moves 1 px, so the animation ends.
    if (remaining > 0) {
        return std::min(std::max(step, 1), remaining);
    }
    return std::min(std::max(step, remaining), -1);
}

QMap<int, int> shiftedSlots(const QMap<int, int>& slots, int newSlot, int oldSlot, std::set<int>* shifting)
{
    QMap<int, int> next;
    for (auto it = slots.cbegin(); it != slots.cend(); ++it) {
        const int s = it.value();
        int moved = s;
        // Dragging from slot 1 to 3 turns slots 2 and 3 into 1 and 2, which leaves 3 free.
        if (oldSlot < newSlot && s > oldSlot && s <= newSlot) {
            moved = s - 1;
        } else if (newSlot < oldSlot && s >= newSlot && s < oldSlot) {
            moved = s + 1;
        }
        // Keys are only added here; the caller empties the set beforehand.
        if (moved != s && shifting != nullptr) {
            shifting->insert(it.key());
        }
        next.insert(it.key(), moved);
    }
    return next;
}

}  // namespace header_drag

int nearestRightEdge(const QVector<QPair<int, int>>& spans, int x, int maxDistance)
{
    int best = -1;
    int bestDistance = maxDistance + 1;
    for (int i = 0; i < spans.size(); ++i) {
        const int right = spans[i].first + spans[i].second - 1;
        const int d = std::abs(x - (right + 1));
        if (d <= maxDistance && d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace norva::pylon::uicore
