#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <climits>
#include <set>

#include "core/UiCore/Widgets/base_widget.h"

class QTimer;

namespace norva::pylon::uicore {

class CBaseTableHeaderCell;
class CBaseTableNumberCell;
class CBaseTablePlaceHolderCell;

// The header row of a table: one cell per column in display order, a row-number cell at the left
// and an optional filler at the right; which columns are locked at the left, visible or hidden and
// how wide. It lays the cells out (the panel takes every column's x and width from it), lets the
// user resize a column by its border and move one by dragging its cell (the other cells shift
// aside in a short animation), and reports everything as messages; the table answers by calling
// the header's and the panel's operations. Removed cells are kept for reuse by column id.
// GUI thread.
class CBaseTableHeader : public CBaseWidget
{
    Q_OBJECT

public:
    CBaseTableHeader(int tableId, QWidget* parent);
    ~CBaseTableHeader() override;

    void setCellCount(int n);
    int addCell();
    void removeCell(int columnId);
    void clearCells();
    void moveCell(int from, int to);
    void moveCellAndRelayout(int from, int to);
    void setColumnLocked(int columnId, bool locked);
    void setColumnVisible(int columnId, bool visible);
    void setColumnWidth(int columnId, int width);
    void setColumnText(int columnId, const QString& text);
    QString columnText(int columnId) const;
    void setColumnIcon(int columnId, const QString& imageKey);
    void setColumnFilterable(int columnId, bool filterable);
    void setColumnFiltered(int columnId, bool filtered);
    void setColumnArrow(int columnId, bool alwaysShown, bool pressRequestsMenu);
    void setTableOptions(unsigned int flags);
    unsigned int tableOptions() const { return m_nTableOptions; }
    void setFontPixelSize(int pixels);
    void setCellHeight(int height);
    void setCellImage(const QString& imageKey, int x1, int x2, int y1, int y2);
    void setTextStyle(const char* colorKey, const char* fontKey);
    void setGridLine(const char* colorKey, int width);
    void setScrollOffset(int x);
    void setNumberCellWidth(int width);
    // "id-flags-width" entries joined by ","; flags bit 0 visible, bit 1 locked.
    void applyLayoutString(const QString& text);
    // Recomputes the content width, lays out and delivers 16.
    void updateContentWidth();

    int cellCount() const { return m_cells.size(); }
    CBaseTableHeaderCell* cellOf(int columnId) const;
    CBaseTableHeaderCell* cellAt(int position) const;
    int columnIdAt(int position) const;
    int positionOf(int columnId) const;
    int xOf(int columnId) const { return m_xMap.value(columnId, 0); }
    int widthOf(int columnId) const { return m_widthMap.value(columnId, 0); }
    bool isColumnLocked(int columnId) const;
    bool isColumnVisible(int columnId) const;
    int lockedCount() const { return m_nLockedCount; }
    int contentWidth() const { return m_nContentWidth; }
    int gridWidth() const { return m_nGridWidth; }
    int numberCellWidth() const;
    QSize columnFitSize(int columnId) const;
    // The advance of a column's title at that pixel size (0: the cell's own), 0 without the column.
    int titleWidth(int columnId, int pixelSize = 0) const;
    // The titles of the shown columns that their cells cut, in column order.
    QStringList clippedTitles() const;
    // The position of the column under x (the number cell counts as the first visible column),
    // -1 when none.
    int positionAtX(int x) const;
    int pressedColumnId() const;
    CBaseTableNumberCell* numberCell() const { return m_pNumberCell; }
    CBaseTablePlaceHolderCell* fillerCell() const { return m_pFillerCell; }
    int dragState() const { return m_nDragState; }
    int resizeState() const { return m_nResizeState; }
    int currentSlot() const { return m_nCurrentSlot; }
    bool isShifting() const { return m_bShifting; }
    QTimer* dragTimer() const { return m_pDragTimer; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private slots:
    void onDragTimerTimeout();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CBaseTableHeaderCell* takeCell(int columnId);
    void recycleCell(CBaseTableHeaderCell* cell);
    void styleCell(CBaseTableHeaderCell* cell);
    void rebuildVisibleCells();
    void layoutCells();
    void placeCell(CBaseTableHeaderCell* cell, int& x);
    // Right-to-left order: every place is laid out as from the left and then reflected, so that
    // position 0 stands at the right edge. Logical x counts from the far edge (the right one when
    // mirrored): the x of a widget's near edge, or of a pixel.
    bool isMirrored() const;
    void moveToLogical(QWidget* widget, int logicalX);
    int logicalLeft(const QWidget* widget) const;
    int logicalX(int x) const;
    // Tells each scrolling cell how much of it lies under the locked ones.
    void coverUnderLocked();
    void rebuildGeometryMaps();
    void renumberPositions();
    void rebuildReverseSlots();
    void afterCellChange();
    void beginDrag(int columnId, int pressX);
    void dragTo(int x);
    void startShift(int newSlot, int oldSlot, int width);
    void finishShift();
    bool endDrag();
    CBaseTableHeaderCell* draggedCell() const { return cellAt(m_nDragPosition); }

    int m_nTableId;
    CBaseTableNumberCell* m_pNumberCell;
    CBaseTablePlaceHolderCell* m_pFillerCell;
    QList<CBaseTableHeaderCell*> m_cells;
    QList<CBaseTableHeaderCell*> m_visibleCells;
    QMap<int, CBaseTableHeaderCell*> m_recycled;
    unsigned int m_nTableOptions = 0x584FFB;
    int m_nNumberCellWidth = 20;
    int m_nGridWidth = 1;
    const char* m_pGridKey = nullptr;
    QMap<int, int> m_positions;
    QString m_strCellImage;
    int m_cuts[4] = {-1, -1, -1, -1};
    const char* m_pTextColorKey = nullptr;
    const char* m_pFontKey = nullptr;
    int m_nCellHeight = 0;
    bool m_bHiddenForNoHeight = false;
    int m_nResizeState = 0;
    int m_nResizePosition = -1;
    int m_nResizeGrabOffset = -1;
    int m_nDragState = 0;
    int m_nDragPosition = -1;
    int m_nPressX = -1;
    int m_nHorizontalOffset = 0;
    int m_nContentWidth = 0;
    int m_nLockedCount = 0;
    QMap<int, int> m_xMap;
    QMap<int, int> m_widthMap;
    QMap<int, int> m_slots;
    QMap<int, int> m_reverseSlots;
    QMap<int, int> m_nextSlots;
    std::set<int> m_shiftingCells;
    int m_nTargetSlot = INT_MAX;
    int m_nCurrentSlot = -1;
    int m_nShiftRemaining = 0;
    int m_nShiftStep = 0;
    bool m_bShifting = false;
    QTimer* m_pDragTimer;
    int m_nHeaderPressX = -1;
};

}  // namespace norva::pylon::uicore
