#pragma once

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <set>
#include <utility>
#include <vector>

#include "core/UiCore/Widgets/base_widget.h"

class QKeyEvent;

namespace norva::pylon::uicore {

class CBaseHpfTablePanelColumn;
class CBaseTableCellPainter;
class CBaseTableColumnWidgetDelegate;
class CBaseTableHeader;
class IBaseHpfTableModel;
class IBaseTablePanelColumn;

// The 70 % opaque frameless window that carries the image of a dragged row.
class CDragFolatWidget : public CBaseWidget
{
    Q_OBJECT

public:
    CDragFolatWidget();
    void setRowImage(const QPixmap& image);
    const QPixmap& rowImage() const { return m_rowImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_rowImage;
};

// The body of a table below its header: one column widget per table column, side by side in the
// header's order and geometry, and the row-number column at the left edge. It hands every column
// the shared settings and turns the mouse and the keys into selection steps, which every column
// applies alike, and into messages for the table (w = table id). It never scrolls itself: it asks
// the table with code 15 and waits for setScrollOffsets. Removed columns are hidden and kept for
// reuse by column id. Colour and font keys are pointers to constant key texts of the caller.
// GUI thread.
class IBaseTablePanel : public CBaseWidget
{
public:
    IBaseTablePanel(int tableId, CBaseTableHeader* header, QWidget* parent);
    ~IBaseTablePanel() override;

    virtual void setColumnFontSize(int columnId, int pixelSize, bool repaint);
    virtual void setBackgroundKeys(const char* backgroundKey, const char* numberBackgroundKey);
    virtual void setGridLine(const char* gridKey, int width, const char* sortSplitKey, const char* inactiveSortSplitKey);
    virtual void setMotionKeys(const char* neutralKey, const char* riseKey, const char* fallKey);
    virtual void setRowHeight(int pixels);
    virtual void clearColumns();
    virtual void setColumnCount(int n);
    virtual void addColumn(int columnId);
    virtual void removeColumn(int position);
    virtual int cellInt(int viewIndex, int position) const;
    virtual qint64 cellInt64(int viewIndex, int position) const;
    virtual double cellDouble(int viewIndex, int position) const;
    virtual QString cellText(int viewIndex, int position) const;
    virtual int columnType(int viewIndex, int position) const;
    virtual int cellFlags(int viewIndex, int position) const;
    virtual int rowIndex(int rowId) const = 0;
    virtual int rowId(int viewIndex) const = 0;
    virtual void toggleSort(int columnId) = 0;
    virtual void setSortIndicator(int columnId, int order) = 0;
    virtual void selectRow(int rowId);
    virtual void selectRowCentered(int rowId);
    virtual void toggleRowSelection(int rowId);
    virtual void extendSelection(int rowId);
    virtual void setScrollOffsets(int horizontalOffset, int visibleWidth, int verticalOffset);
    virtual IBaseTablePanelColumn* createColumn(int columnId) = 0;
    virtual void recycleColumn(IBaseTablePanelColumn* column);
    virtual void initColumn(IBaseTablePanelColumn* column);
    virtual void setColumnLocked(int position, bool locked);

    void setTableOptions(unsigned int flags);
    unsigned int tableOptions() const { return m_nTableOptions; }
    void setSelectionKeys(const char* focusedKey, const char* unfocusedKey);
    // Takes ownership; a default painter goes to the number column.
    void setCellPainter(CBaseTableCellPainter* painter);
    void setColumnLockedAt(int position, bool locked);
    void setColumnVisibleAt(int position, bool visible);
    void setColumnWidthAt(int position, int width);
    void moveColumn(int from, int to);
    void markLastLocked(int position);
    void syncColumnsToHeader();
    void layoutColumns(const QSize& size);
    void beginHeaderDrag(int position);
    void followHeaderDrag(int position, int globalX);
    void shiftColumn(int position, int dx);
    void stepSelection(QKeyEvent* event);
    void ensureRowVisible(int viewIndex);
    void centerRow(int viewIndex);
    int pageRowCount() const;
    void selectWithModifiers(int viewIndex, Qt::KeyboardModifiers modifiers);
    // A flag of the owner (the dock-active state) kept here and on every column.
    void setColumnsTag(int tag);
    int columnsTag() const { return m_nColumnsTag; }

    IBaseTablePanelColumn* numberColumn() const { return m_pNumberColumn; }
    IBaseTablePanelColumn* columnAt(int position) const;
    int columnCount() const { return m_columns.size(); }
    int rowHeight() const { return m_nRowHeight; }
    int gridWidth() const { return m_nGridWidth; }
    int contentHeight() const;
    int headerContentWidth() const;
    int currentRow() const;
    std::set<int> selectedRows() const;
    int visibleRowsFitWidth(int position) const;
    int allRowsFitWidth(int position) const;
    int verticalOffset() const { return m_nVerticalOffset; }
    int horizontalOffset() const { return m_nHorizontalOffset; }
    int sortColumn() const { return m_nSortColumn; }
    int sortOrder() const { return m_nSortOrder; }
    CBaseTableHeader* header() const { return m_pHeader; }
    int tableId() const { return m_nTableId; }

    // 80 gives the panel the keyboard focus.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    IBaseTablePanelColumn* takeColumn(int columnId);
    void relayout() { layoutColumns(size()); }
    // Tells each scrolling column the part of it in sight beside the locked ones.
    void showScrollingSpans(int panelWidth);
    // The data columns and then the number column.
    template <class F>
    void forEachColumn(F f) const
    {
        for (IBaseTablePanelColumn* column : m_columns) {
            f(column);
        }
        if (m_pNumberColumn != nullptr) {
            f(m_pNumberColumn);
        }
    }
    void setNumberColumn(IBaseTablePanelColumn* column) { m_pNumberColumn = column; }
    const QList<IBaseTablePanelColumn*>& columns() const { return m_columns; }
    void storeSort(int columnId, int order)
    {
        m_nSortColumn = columnId;
        m_nSortOrder = order;
    }
    const char* numberFontKey() const { return m_pNumberFontKey; }
    void setNumberFontKey(const char* key) { m_pNumberFontKey = key; }

private:
    int m_nTableId;
    unsigned int m_nTableOptions = 0x584FFB;
    CBaseTableHeader* m_pHeader;  // not owned
    IBaseTablePanelColumn* m_pNumberColumn = nullptr;  // a Qt child
    QList<IBaseTablePanelColumn*> m_columns;
    QMap<int, IBaseTablePanelColumn*> m_recycled;
    int m_nRowHeight = 20;
    int m_nGridWidth = 1;
    const char* m_pBackgroundKey = nullptr;
    const char* m_pNumberBackgroundKey = nullptr;
    const char* m_pGridKey = nullptr;
    const char* m_pSortSplitKey = nullptr;
    const char* m_pInactiveSortSplitKey = nullptr;
    CBaseTableCellPainter* m_pCellPainter = nullptr;    // owned
    CBaseTableCellPainter* m_pNumberPainter = nullptr;  // owned
    int m_nSortColumn = -1;
    int m_nSortOrder = -1;
    const char* m_pUnderlineKey = nullptr;
    const char* m_pFocusedKey = nullptr;
    const char* m_pUnfocusedKey = nullptr;
    const char* m_pNumberFontKey = nullptr;
    int m_nHorizontalOffset = 0;
    int m_nVerticalOffset = 0;
    bool m_bUnderlineMode = false;
    int m_nColumnsTag = 0;
};

// The panel of the high-performance table: the row model, the row count, the hover row, the
// number column, the sort indicators, selection by the mouse and the optional drag of a row to a
// new place. Row ids are view indexes.
class CBaseHpfTablePanel : public IBaseTablePanel
{
    Q_OBJECT

public:
    CBaseHpfTablePanel(int tableId, CBaseTableHeader* header, QWidget* parent);
    ~CBaseHpfTablePanel() override;

    void setColumnFontSize(int columnId, int pixelSize, bool repaint) override;
    void clearColumns() override;
    int cellInt(int viewIndex, int position) const override;
    qint64 cellInt64(int viewIndex, int position) const override;
    double cellDouble(int viewIndex, int position) const override;
    QString cellText(int viewIndex, int position) const override;
    int rowIndex(int rowId) const override { return rowId < 0 ? 0 : rowId; }
    int rowId(int viewIndex) const override { return viewIndex; }
    void toggleSort(int columnId) override;
    void setSortIndicator(int columnId, int order) override;
    void selectRow(int rowId) override;
    void selectRowCentered(int rowId) override;
    IBaseTablePanelColumn* createColumn(int columnId) override;
    void initColumn(IBaseTablePanelColumn* column) override;

    CBaseHpfTablePanelColumn* columnOf(int columnId) const;
    CBaseTableColumnWidgetDelegate* columnDelegateOf(int columnId) const;
    void setColumnDelegate(int columnId, CBaseTableColumnWidgetDelegate* delegate);
    void setModel(IBaseHpfTableModel* model);
    IBaseHpfTableModel* model() const { return m_pModel; }
    int hoverRow() const { return m_nHoverRow; }
    int lastHoverRow() const { return m_nLastHoverRow; }
    void setHoverRow(int row);
    void setRowCount(int n);
    void refreshRowCount();
    // Schedules a paint of these view rows alone, the whole width, those on screen; the rest of
    // the body stays as drawn. GUI thread.
    void updateRows(const std::vector<int>& viewIndexes);
    // The first and the last row slot a paint of the body covers now (the last may lie below the
    // data); first > last when there are no columns. GUI thread.
    std::pair<int, int> paintedRowRange() const;
    int rowCount() const;
    void setColumnAlignment(int columnId, int alignment, bool repaint);
    void setColumnFont(int columnId, const QFont* font, bool repaint);
    void setNumberColumnStyle(const char* colorKey, const char* fontKey, int alignment);
    void refreshNumberColumnWidth();
    int numberColumnWidth() const;
    int rowAtY(int y) const;
    CDragFolatWidget* dragWidget() const { return m_pDragWidget; }
    bool isRowDragPressed() const { return m_bPressed; }

    // 9 (a move from a column) runs the row-drag move and climbs on; 52 re-sorts when the sorted
    // column's delegate asks for it.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    // A mouse release on a cell's tip window, replayed here at the cursor with Control added.
    void replayTipRelease(const QMouseEvent* release);

signals:
    void sigStartDrag(QPoint globalPos, bool first);

public slots:
    void slotStartDrag(QPoint globalPos, bool first);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The view index under the point, -1 when no column or row is there.
    int validRowAt(const QPoint& pos, int* columnId) const;
    void rowDragMove(int y, const QPoint& globalPos);
    void rowDrop(QMouseEvent* event);
    CBaseHpfTablePanelColumn* hpfNumberColumn() const;

    int m_nRowCount = 0;
    IBaseHpfTableModel* m_pModel = nullptr;  // not owned
    QPoint m_pressPos;
    CDragFolatWidget* m_pDragWidget;  // owned, a window of its own
    int m_nPressRow = 0;
    int m_nPressX = 0;
    int m_nPressOffset = 0;
    bool m_bPressed = false;
    bool m_bFirstMove = false;
    int m_nHoverRow = -1;
    int m_nLastHoverRow = -1;
};

}  // namespace norva::pylon::uicore
