#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/UiCore/Table/table_geometry.h"
#include "core/UiCore/Widgets/base_widget.h"

class QStaticText;

class QPainter;

namespace norva::pylon::uicore {

class CBaseTableCellPainter;
class CBaseTableColumnWidgetDelegate;
class CBaseTableHeader;
class CBaseTableTipWidget;
class IBaseHpfTableData;
class IBaseHpfTableModel;

// One column of a table body: paints the visible rows of one model column, holds the table's
// selection (the panel sends every selection step to every column, so all hold the same sets),
// shows the whole text of a cut cell in a tip and hands the mouse to an optional delegate. Presses
// and releases are ignored after the delegate saw them, so the panel turns them into selection
// steps. Colour keys are pointers to constant key texts of the caller, looked up when painted.
// GUI thread; a paint takes the rows of its visible slots under one short shared lock of the model
// and reads the cells from the rows; other model reads take the lock per call.
class IBaseTablePanelColumn : public CBaseWidget
{
public:
    IBaseTablePanelColumn(int tableId, int columnId, CBaseTableHeader* header, QWidget* parent);
    ~IBaseTablePanelColumn() override;

    virtual void setFontPixelSize(int pixelSize, bool repaint);
    virtual void setTableOptions(unsigned int flags);
    virtual void setBackgroundKey(const char* key);
    virtual void setMotionKeys(const char* neutralKey, const char* riseKey, const char* fallKey);
    virtual void setColumnVisible(bool visible);
    virtual void setTextStyle(const char* colorKey, const char* fontKey);
    virtual int rowCount() const = 0;
    virtual void selectRow(int row);
    virtual std::set<int> selectedRows() const;
    virtual void toggleRowSelection(int row);
    virtual void extendSelection(int row);
    virtual bool reservedFlag() const { return false; }
    virtual int cellInt(int row) const = 0;
    virtual qint64 cellInt64(int row) const = 0;
    virtual double cellDouble(int row) const = 0;
    virtual QString cellText(int row) const = 0;
    // The text as the cell shows it (cut ones end in "...").
    virtual QString shownText(int row) const { return cellText(row); }
    virtual int columnType() const = 0;
    virtual int cellFlags(int row) const = 0;
    virtual int tipRowIndex(int row) const = 0;
    virtual int dataRowIndex(int row) const = 0;
    virtual int contentWidth() const;
    virtual int visibleContentWidth() const;
    // The room contentWidth gives on either side of a cell's text.
    static int fitMargin();
    virtual void setVerticalOffset(int pixels);
    virtual void showTipIfElided(int row) = 0;
    virtual QSize cellSizeHint(int row) const = 0;

    void setCellPainter(CBaseTableCellPainter* painter) { m_pCellPainter = painter; }
    void setGridLine(const char* gridKey, int gridWidth, const char* sortSplitKey, const char* inactiveSortSplitKey);
    void setRowHeight(int pixels);
    void setColumnWidth(int pixels);
    void setSelectionKeys(const char* focusedKey, const char* unfocusedKey);
    void setSelectionUnderline(const char* underlineKey, bool underlineMode);
    void setFocused(bool focused);
    void setSeparatorMark(bool mark);
    void setLocked(bool locked);
    bool isLocked() const { return m_bLocked; }
    // The part of the column in sight, from left to right in its own coordinates: a scrolling
    // column partly under the locked ones or past the panel's edge lays its texts out and cuts
    // them there, so no text runs on under a neighbour.
    void setShownSpan(int left, int right);
    int shownLeft() const { return m_nShownLeft; }
    int shownRight() const { return m_nShownRight; }
    void setSortMark(bool mark) { m_bSortMark = mark; }
    void setTag(unsigned char tag) { m_nTag = tag; }
    unsigned char tag() const { return m_nTag; }
    void setHoverRow(int row);
    unsigned int tableOptions() const { return m_nTableOptions; }
    void setDelegate(CBaseTableColumnWidgetDelegate* delegate);
    CBaseTableColumnWidgetDelegate* delegate() const { return m_pDelegate; }
    int currentRow() const;
    int columnId() const { return m_nColumnId; }
    int hoverRow() const { return m_nHoverRow; }
    int verticalOffset() const { return m_nVerticalOffset; }
    int rowHeight() const { return m_nRowHeight; }
    int gridWidth() const { return m_nGridWidth; }
    int columnWidth() const { return m_nColumnWidth; }
    bool isColumnVisible() const { return m_bVisible; }
    bool isFocused() const { return m_bFocused; }
    bool separatorMark() const { return m_bSeparatorMark; }
    CBaseTableTipWidget* tipWidget();

    RowGeometry geometry() const;
    int rowAt(int y) const { return geometry().rowAt(y); }
    QRect rowRect(int row) const { return geometry().rowRect(row, width()); }
    QRect fullRowRect(int row) const { return geometry().fullRowRect(row, width()); }
    QRect hitRowRect(int row) const { return m_bLocked ? fullRowRect(row) : rowRect(row); }
    int contentHeight() const { return geometry().contentHeight(); }
    int firstVisibleRow() const { return geometry().firstVisibleRow(); }
    int lastDataRow() const { return geometry().lastDataRow(); }
    int lastPaintedRow() const { return geometry().lastPaintedRow(); }
    void showTip(const QString& text, const QFont& font, const QRect& cell);

    // 190 to 193 from the delegate climb on with the column id as w.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A shown tip follows its cell: a move of the column or of any widget it lies in (the main
    // window resized or moved) takes it away from where it was placed.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void resizeToContent();
    int cellMarginLeft() const { return m_nMarginLeft; }
    int cellMarginTop() const { return m_nMarginTop; }
    int cellMarginRight() const { return m_nMarginRight; }
    int cellMarginBottom() const { return m_nMarginBottom; }
    const char* selectionUnderlineKey() const { return m_pUnderlineKey; }
    const char* focusedSelectionKey() const { return m_pFocusedKey; }
    const char* unfocusedSelectionKey() const { return m_pUnfocusedKey; }
    const char* backgroundKey() const { return m_pBackgroundKey; }
    const char* gridLineKey() const { return m_pGridKey; }
    bool underlineMode() const { return m_bUnderlineMode; }
    bool tipCoversCursor() const;

private:
    // The tip put over the cell under the cursor again, or hidden when the cursor left the column.
    void followTip();

    int m_nTableId;
    int m_nColumnId;
    bool m_bSeparatorMark = false;
    int m_nHoverRow = -1;
    int m_nVerticalOffset = 0;
    unsigned int m_nTableOptions = 0x584FFB;
    CBaseTableCellPainter* m_pCellPainter = nullptr;  // the panel's
    CBaseTableHeader* m_pHeader;                      // not owned
    const char* m_pUnderlineKey = nullptr;
    const char* m_pFocusedKey = nullptr;
    const char* m_pUnfocusedKey = nullptr;
    const char* m_pBackgroundKey = nullptr;
    const char* m_pGridKey = nullptr;
    const char* m_pSortSplitKey = nullptr;
    const char* m_pInactiveSortSplitKey = nullptr;
    const char* m_pFlashRiseKey = "clr_table_motion_rise_bg1";
    const char* m_pFlashFallKey = "clr_table_motion_fall_bg1";
    const char* m_pFlashNeutralKey = "clr_table_motion_bg1";
    unsigned char m_nTag = 0;
    int m_nColumnWidth = 100;
    int m_nGridWidth = 1;
    int m_nRowHeight = 20;
    int m_nMarginLeft = 0;
    int m_nMarginTop = 0;
    int m_nMarginRight = 0;
    int m_nMarginBottom = 0;
    bool m_bVisible = false;
    bool m_bLocked = false;
    int m_nShownLeft = 0;
    int m_nShownRight = INT_MAX;
    bool m_bSortMark = false;
    bool m_bUnderlineMode = false;
    bool m_bFocused = false;
    CBaseTableTipWidget* m_pTip = nullptr;               // a Qt child window
    CBaseTableColumnWidgetDelegate* m_pDelegate = nullptr;  // owned
    QRect m_tipCell;
};

// The column of the high-performance table: reads the row model, keeps the selection sets and
// the drop mark of a row drag, and paints the visible row slots.
class CBaseHpfTablePanelColumn : public IBaseTablePanelColumn
{
public:
    enum ColumnKind
    {
        DataColumn = 1,
        NumberColumn = 2,
    };

    CBaseHpfTablePanelColumn(int tableId, int columnId, CBaseTableHeader* header, QWidget* parent);
    ~CBaseHpfTablePanelColumn() override;

    void setFontPixelSize(int pixelSize, bool repaint) override;
    void setBackgroundKey(const char* key) override;
    int rowCount() const override { return m_nRowCount; }
    void selectRow(int row) override;
    std::set<int> selectedRows() const override;
    void toggleRowSelection(int row) override;
    void extendSelection(int row) override;
    int cellInt(int row) const override;
    qint64 cellInt64(int row) const override;
    double cellDouble(int row) const override;
    QString cellText(int row) const override;
    int columnType() const override;
    int cellFlags(int row) const override;
    int tipRowIndex(int row) const override { return row; }
    int dataRowIndex(int row) const override { return row; }
    void showTipIfElided(int row) override;
    QSize cellSizeHint(int row) const override;
    // The area of a cell its text is drawn and cut in: the cell less its margins, as the header's,
    // inside the part of the column in sight.
    QRect textRect(const QRect& cell) const;
    // The cell's text as painted: whole, or its leading characters and "..." when cut.
    QString shownText(int row) const override;
    // The width the paint lays a text out in, glyph by glyph: what a cell's text room must hold.
    static int paintedWidth(const QString& text, const QFont& font);
    // What contentWidth measures of one row of this column (no delegate): its text, margins aside.
    int rowTextWidth(const IBaseHpfTableData& row) const;
    // Names the font rowTextWidth measures in: each font set gets a stamp of its own.
    std::uint64_t metricsStamp() const { return m_nMetricsStamp; }

    void setModel(IBaseHpfTableModel* model);
    IBaseHpfTableModel* model() const { return m_pModel; }
    void setRowCount(int n);
    void addColumnKind(int kind) { m_nColumnKind |= kind; }
    int columnKind() const { return m_nColumnKind; }
    void setAlignment(int alignment, bool repaint);
    int alignment() const { return m_nAlignment; }
    void setColumnFont(const QFont* font, bool repaint);
    const QFont& columnFont() const;
    bool isRowSelected(int row) const;
    void setDropIndicator(bool dragging, int dropRow);
    bool isNewDropRow(int row) const { return row != m_nDropRow; }
    int dropRow() const { return m_nDropRow; }
    void resetRows();
    void sortModel(int columnId, int order);
    int anchorRow() const { return m_nAnchorRow; }

    // 52 repaints and climbs on; 80 and 83 end here.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void setTextColor(const QColor* color) { m_pTextColor = color; }
    // Null when the column has none; the painters then take "clr_default".
    const QColor* textColor() const { return m_pTextColor; }
    // Colour and font of these keys; a null key leaves none (the defaults).
    void applyTextStyle(const char* colorKey, const char* fontKey);

private:
    enum class MouseKind
    {
        Press,
        Release,
        Move,
    };
    struct PaintFrame;
    void routeToDelegate(QMouseEvent* event, MouseKind kind);
    void rebuildMetrics();
    void paintCell(QPainter& painter, PaintFrame& frame, const QRect& rect, int row, const char* selectionKey,
                   const char* selectionTextKey, int lastRow);
    void paintFlash(QPainter& painter, const QRect& rect, const QString& fillKey, const QString& borderKey);
    void drawText(QPainter& painter, PaintFrame& frame, const QRect& r, int row, const char* selectionTextKey);
    // The glyphs of text, one static text a character; lengths gets each one's length in text.
    static void textRun(const QString& text, const QFont& font, std::array<const QStaticText*, 128>& ascii,
                        std::vector<const QStaticText*>& run, std::vector<int>* lengths);

    IBaseHpfTableModel* m_pModel = nullptr;  // not owned
    std::vector<std::shared_ptr<IBaseHpfTableData>> m_paintRows;  // during a paint: the visible rows
    int m_nRowCount = 1;
    int m_nColumnKind = 0;
    const QColor* m_pTextColor = nullptr;        // the resource manager's
    const QColor* m_pBackgroundColor = nullptr;  // the resource manager's
    const QFont* m_pFont = nullptr;              // registered with the resource manager
    int m_nAlignment = Qt::AlignCenter;
    std::unique_ptr<QFontMetrics> m_pMetrics;
    std::uint64_t m_nMetricsStamp = 0;
    std::set<int> m_rangeRows;
    std::set<int> m_pickedRows;
    int m_nAnchorRow = -1;
    bool m_bDragging = false;
    int m_nDropRow = -1;
};

// The row-number column at the left edge of every high-performance panel (column id -1): shown only
// with the option RowNumbers, paints the row numbers and ignores the mouse.
class CHpfTableNumberColumn : public CBaseHpfTablePanelColumn
{
public:
    CHpfTableNumberColumn(int tableId, int columnId, CBaseTableHeader* header, QWidget* parent);

    void setTableOptions(unsigned int flags) override;
    void setTextStyle(const char* colorKey, const char* fontKey) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace norva::pylon::uicore
