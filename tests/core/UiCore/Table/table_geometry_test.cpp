#include <gtest/gtest.h>

#include <QPair>

#include "core/UiCore/Table/table_geometry.h"

namespace norva::pylon::uicore {
namespace {

struct GeometryCase
{
    RowGeometry geometry;
    int first;
    int lastData;
    int lastPainted;
    int contentHeight;
};

TEST(RowGeometry, VisibleRowsFollowTheOffset)
{
    const GeometryCase cases[] = {
        // 100 rows in 200 px at offset 105: 99 - (2101 - 105 - 200) / 21.
        {{100, 20, 1, 105, 200}, 5, 14, 14, 2101},
        // 3 rows in 200 px: the empty slots below the data down to the bottom edge.
        {{3, 20, 1, 0, 200}, 0, 2, 9, 64},
        {{0, 20, 1, 0, 200}, 0, -1, 9, 1},
        {{100, 20, 1, 0, 200}, 0, 9, 9, 2101},
        {{100, 20, 1, 1901, 200}, 90, 99, 99, 2101},
        {{10, 16, 0, 0, 48}, 0, 2, 2, 160},
    };
    for (const GeometryCase& c : cases) {
        EXPECT_EQ(c.geometry.firstVisibleRow(), c.first) << c.geometry.rowCount << " " << c.geometry.verticalOffset;
        EXPECT_EQ(c.geometry.lastDataRow(), c.lastData) << c.geometry.rowCount << " " << c.geometry.verticalOffset;
        EXPECT_EQ(c.geometry.lastPaintedRow(), c.lastPainted) << c.geometry.rowCount;
        EXPECT_EQ(c.geometry.contentHeight(), c.contentHeight);
    }
}

TEST(RowGeometry, RowsAndRectangles)
{
    RowGeometry g{100, 20, 1, 0, 200};
    EXPECT_EQ(g.rowAt(0), 0);  // (0 - 1) / 21 truncates toward zero
    EXPECT_EQ(g.rowAt(21), 0);
    EXPECT_EQ(g.rowAt(22), 1);
    EXPECT_EQ(g.rowRect(2, 102), QRect(1, 43, 100, 20));
    EXPECT_EQ(g.fullRowRect(2, 102), QRect(0, 43, 102, 20));
    g.verticalOffset = 30;
    EXPECT_EQ(g.rowRect(2, 102).top(), 13);
    EXPECT_EQ(g.rowAt(0), 1);
}

TEST(RowGeometry, AlignedRunOrigin)
{
    const QRect r(10, 5, 50, 19);
    const QSize run(30, 16);
    EXPECT_EQ(alignedRunOrigin(r, run, Qt::AlignLeft | Qt::AlignVCenter), QPoint(10, 6));  // 0x81: 1 px down
    EXPECT_EQ(alignedRunOrigin(r, run, Qt::AlignRight | Qt::AlignVCenter), QPoint(30, 6));  // ends at r.right + 1
    EXPECT_EQ(alignedRunOrigin(r, run, Qt::AlignCenter), QPoint(20, 6));
    EXPECT_EQ(alignedRunOrigin(r, run, Qt::AlignHCenter | Qt::AlignBottom), QPoint(20, 8));
    EXPECT_EQ(alignedRunOrigin(r, run, Qt::AlignLeft | Qt::AlignTop), QPoint(10, 5));
    // Right wins over centre, bottom over centre.
    EXPECT_EQ(alignedRunOrigin(r, run, Qt::AlignRight | Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter),
              QPoint(30, 8));
}

TEST(HeaderDrag, TickMovesNeverOvershoot)
{
    struct Case
    {
        int step;
        int remaining;
        int move;
    };
    const Case cases[] = {{2, 12, 2}, {2, 1, 1}, {0, 3, 1}, {-2, -12, -2}, {-2, -1, -1}, {0, -3, -1}, {5, 3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(header_drag::tickMove(c.step, c.remaining), c.move) << c.step << " " << c.remaining;
    }
    // A 12 px shift: step 12 / 5 = 2, six ticks; a 3 px shift: step 0, one pixel a tick.
    for (const auto& [width, ticks] : {QPair<int, int>{12, 6}, {3, 3}, {-12, 6}}) {
        int remaining = width;
        int count = 0;
        while (remaining != 0) {
            remaining -= header_drag::tickMove(width / 5, remaining);
            ++count;
        }
        EXPECT_EQ(count, ticks) << width;
    }
}

TEST(HeaderDrag, SlotsShiftTowardsTheOldPlace)
{
    // Cells at positions 0, 1, 3 and 4 (2 is dragged), slots equal to positions.
    const QMap<int, int> slots{{0, 0}, {1, 1}, {3, 3}, {4, 4}};
    std::set<int> shifting;
    // Dragged from slot 2 to slot 0: cells in slots 0 and 1 move right.
    QMap<int, int> next = header_drag::shiftedSlots(slots, 0, 2, &shifting);
    EXPECT_EQ(next, (QMap<int, int>{{0, 1}, {1, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(shifting, (std::set<int>{0, 1}));
    // Dragged from slot 2 to slot 4: cells in slots 3 and 4 move left.
    shifting.clear();
    next = header_drag::shiftedSlots(slots, 4, 2, &shifting);
    EXPECT_EQ(next, (QMap<int, int>{{0, 0}, {1, 1}, {3, 2}, {4, 3}}));
    EXPECT_EQ(shifting, (std::set<int>{3, 4}));
}

TEST(HeaderResize, NearestRightEdgeWins)
{
    // Cells of width 50 overlapping by one pixel: right edges + 1 at 50, 99, 148.
    const QVector<QPair<int, int>> spans{{0, 50}, {49, 50}, {98, 50}};
    struct Case
    {
        int x;
        int hit;
    };
    const Case cases[] = {{50, 0}, {42, 0}, {41, -1}, {58, 0}, {59, -1}, {95, 1}, {148, 2}, {156, 2}, {157, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(nearestRightEdge(spans, c.x, 8), c.hit) << c.x;
    }
    // Two edges 10 px apart: the nearer wins, the earlier on a tie.
    const QVector<QPair<int, int>> narrow{{0, 40}, {39, 11}};
    EXPECT_EQ(nearestRightEdge(narrow, 44, 8), 0);
    EXPECT_EQ(nearestRightEdge(narrow, 45, 8), 0);  // 5 from 40, 5 from 50
    EXPECT_EQ(nearestRightEdge(narrow, 46, 8), 1);
}

}  // namespace
}  // namespace norva::pylon::uicore
