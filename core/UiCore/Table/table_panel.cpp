/*
 * Keeps a table's body as a row of column widgets that follow the header: a column's position here
 * must be its position there, and x, width, locking and visibility are read from it.
 * IBaseTablePanel holds settings the columns share, which initColumn gives to a column that joins,
 * and turns keys into selection or scroll messages. CBaseHpfTablePanel adds the model, sorting,
 * hover and row dragging, where a press arms the drag, moves show a floating image and the release
 * asks the model to move the row. The row-number column is kept apart and answers for row count,
 * current row and selection.
 */
#include "core/UiCore/Table/table_panel.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_tip_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

// One application filter for every table panel: a filter of each panel's own put every event of
// the program through all of them. A release on a cell's tip goes to each panel, the latest
// made first, as the panels' own filters had it. GUI thread.
class CTipReleaseFilter : public QObject
{
public:
    // Made with the first panel, owned by the application.
    static CTipReleaseFilter* instance()
    {
        // slot() turns null by itself when the application deletes the filter, so a new one is
        // made just while an application exists to own it.
        if (slot().isNull() && qApp != nullptr) {
            slot() = new CTipReleaseFilter(qApp);
            qApp->installEventFilter(slot());
        }
        return slot().data();
    }
    // Never makes one: a panel may outlive the application's filter.
    static CTipReleaseFilter* existing() { return slot().data(); }

    void add(CBaseHpfTablePanel* panel) { m_panels.prepend(panel); }
    void remove(const CBaseHpfTablePanel* panel)
    {
        // Entries already cleared go along with this panel's. The address has to be compared too,
        // because a panel that calls this from its destructor may still be set in its entry.
        m_panels.erase(std::remove_if(m_panels.begin(), m_panels.end(),
                                      [panel](const QPointer<CBaseHpfTablePanel>& p) { return p.isNull() || p == panel; }),
                       m_panels.end());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type test comes first because the event is cast to QMouseEvent below.
        if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("TipWidgetWindow")) {
            // A replay may delete panels.
            const QList<QPointer<CBaseHpfTablePanel>> panels = m_panels;
            // Looping over the copy keeps the loop valid when a panel's destructor changes
            // m_panels; a panel deleted meanwhile shows as null and is skipped.
            for (const QPointer<CBaseHpfTablePanel>& panel : panels) {
                if (panel) {
                    panel->replayTipRelease(static_cast<const QMouseEvent*>(event));
                }
            }
        }
        // False lets the release go on to the tip window itself: the panels listen in and do not
        // consume it.
        return false;
    }

private:
    explicit CTipReleaseFilter(QObject* parent) : QObject(parent) {}
    static QPointer<CTipReleaseFilter>& slot()
    {
        static QPointer<CTipReleaseFilter> s_filter;
        return s_filter;
    }

    QList<QPointer<CBaseHpfTablePanel>> m_panels;
};

std::uint32_t wire(int value)
{
    // -1 travels as 0xFFFFFFFF and becomes -1 again through the cast on the receiving side, as
    // handleMsg does with w for MsgColumnRepaint.
    return static_cast<std::uint32_t>(value);
}

// 9, 99, 999 ... for the digits of n; 0 for an empty table.
int largestWithDigitsOf(int n)
{
    if (n <= 0) {
        return 0;
    }
    int largest = 9;
    // For 100 the steps are 9, 99, 999. The second test stops the loop before the multiplication
    // could pass INT_MAX: 99999999 still grows to 999999999, which is the largest result for any
    // n.
    while (largest < n && largest < INT_MAX / 10) {
        largest = largest * 10 + 9;
    }
    return largest;
}

}  // namespace

CDragFolatWidget::CDragFolatWidget() : CBaseWidget(nullptr)
{
    setObjectName(QStringLiteral("drag_folat_widget"));
    setWindowOpacity(0.7);
    // Without a parent this is a window of its own, so it can follow the pointer past the panel's
    // edges. The frameless flag also matters to the translucent background, which Windows does not
    // give to framed windows.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setMouseTracking(true);
}

void CDragFolatWidget::setRowImage(const QPixmap& image)
{
    m_rowImage = image;
    update();
}

void CDragFolatWidget::paintEvent(QPaintEvent* event)
{
    CBaseWidget::paintEvent(event);
    if (!m_rowImage.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_rowImage);
    }
}

IBaseTablePanel::IBaseTablePanel(int tableId, CBaseTableHeader* header, QWidget* parent)
    : CBaseWidget(parent), m_nTableId(tableId), m_pHeader(header)
{
    setObjectName(QStringLiteral("xub_i_basetablepanel"));
    // Strong focus lets a click or Tab bring the keyboard here, which keyPressEvent depends on.
    setFocusPolicy(Qt::StrongFocus);
}

IBaseTablePanel::~IBaseTablePanel()
{
    // The panel owns both painters and the columns borrow them, so whoever deletes a painter must
    // hand the columns a new one, as setCellPainter does.
    delete m_pCellPainter;
    delete m_pNumberPainter;
}

// Does nothing here: CBaseHpfTablePanel overrides it, looks the column up and sets its font size.
void IBaseTablePanel::setColumnFontSize(int columnId, int pixelSize, bool repaint)
{
    Q_UNUSED(columnId);
    Q_UNUSED(pixelSize);
    Q_UNUSED(repaint);
}

void IBaseTablePanel::setBackgroundKeys(const char* backgroundKey, const char* numberBackgroundKey)
{
    // Data columns take the first key and the number column the second. Both are kept: initColumn
    // hands the first to a column that joins later, and setColumnCount gives the second to the
    // number column again.
    m_pBackgroundKey = backgroundKey;
    m_pNumberBackgroundKey = numberBackgroundKey;
    for (IBaseTablePanelColumn* column : m_columns) {
        column->setBackgroundKey(backgroundKey);
    }
    if (m_pNumberColumn != nullptr) {
        m_pNumberColumn->setBackgroundKey(numberBackgroundKey);
    }
}

void IBaseTablePanel::setGridLine(const char* gridKey, int width, const char* sortSplitKey,
                                  const char* inactiveSortSplitKey)
{
    m_pGridKey = gridKey;
    m_nGridWidth = width;
    m_pSortSplitKey = sortSplitKey;
    m_pInactiveSortSplitKey = inactiveSortSplitKey;
    forEachColumn([&](IBaseTablePanelColumn* column) {
        column->setGridLine(gridKey, width, sortSplitKey, inactiveSortSplitKey);
    });
    // The line width is part of the locked edge in showScrollingSpans, so the columns have to be
    // placed again.
    relayout();
}

void IBaseTablePanel::setMotionKeys(const char* neutralKey, const char* riseKey, const char* fallKey)
{
    forEachColumn([&](IBaseTablePanelColumn* column) { column->setMotionKeys(neutralKey, riseKey, fallKey); });
}

void IBaseTablePanel::setRowHeight(int pixels)
{
    // Heights below 16 become 16, so a call with 0 cannot leave mousePressEvent dividing by zero.
    m_nRowHeight = std::max(pixels, 16);
    forEachColumn([&](IBaseTablePanelColumn* column) { column->setRowHeight(m_nRowHeight); });
    relayout();
}

IBaseTablePanelColumn* IBaseTablePanel::takeColumn(int columnId)
{
    // A column dropped earlier under the same id comes back with the state it had then, so
    // setColumnCount and addColumn run initColumn on it before appending it. The entry leaves
    // m_recycled at once, which keeps one widget from standing at two positions.
    IBaseTablePanelColumn* column = m_recycled.value(columnId);
    if (column != nullptr) {
        m_recycled.remove(columnId);
        column->setParent(this);
    } else {
        column = createColumn(columnId);
    }
    // recycleColumn hid a returning column, and a new child of a parent already on screen stays
    // hidden until it is shown.
    column->show();
    return column;
}

void IBaseTablePanel::clearColumns()
{
    for (IBaseTablePanelColumn* column : m_columns) {
        // The widgets are hidden and kept by id instead of being deleted, so a later takeColumn
        // with the same id finds them again.
        recycleColumn(column);
    }
    m_columns.clear();
    if (m_pNumberColumn != nullptr) {
        m_pNumberColumn->raise();
    }
    relayout();
}

void IBaseTablePanel::setColumnCount(int n)
{
    // Grows the panel and never shrinks it: with 3 columns, n = 5 adds the ids 3 and 4, while n =
    // 2 removes nothing. The next id is the current size, so this suits tables whose ids run 0, 1,
    // 2 without gaps; addColumn leaves the id to its caller.
    while (m_columns.size() < n) {
        IBaseTablePanelColumn* column = takeColumn(m_columns.size());
        initColumn(column);
        m_columns.append(column);
    }
    if (m_pNumberColumn != nullptr) {
        // New child widgets stack above older ones, so the number column is raised again to stay
        // over the columns that scroll beneath it.
        m_pNumberColumn->raise();
        m_pNumberColumn->setCellPainter(m_pNumberPainter);
        m_pNumberColumn->setBackgroundKey(m_pNumberBackgroundKey);
    }
    relayout();
}

void IBaseTablePanel::addColumn(int columnId)
{
    IBaseTablePanelColumn* column = takeColumn(columnId);
    initColumn(column);
    m_columns.append(column);
    relayout();
}

void IBaseTablePanel::removeColumn(int position)
{
    if (position < 0 || position >= m_columns.size()) {
        return;
    }
    // The positions after this one drop by one. The header has to lose the same cell, as
    // layoutColumns pairs cells and columns by position.
    recycleColumn(m_columns.takeAt(position));
    relayout();
}

IBaseTablePanelColumn* IBaseTablePanel::columnAt(int position) const
{
    // A position out of range gives null, which the readers below turn into INT_MAX, LLONG_MAX,
    // DBL_MAX, an empty text or 0. Callers must know these values from real cell contents.
    return position >= 0 && position < m_columns.size() ? m_columns[position] : nullptr;
}

int IBaseTablePanel::cellInt(int viewIndex, int position) const
{
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->cellInt(viewIndex) : INT_MAX;
}

qint64 IBaseTablePanel::cellInt64(int viewIndex, int position) const
{
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->cellInt64(viewIndex) : LLONG_MAX;
}

double IBaseTablePanel::cellDouble(int viewIndex, int position) const
{
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->cellDouble(viewIndex) : DBL_MAX;
}

QString IBaseTablePanel::cellText(int viewIndex, int position) const
{
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->cellText(viewIndex) : QString();
}

int IBaseTablePanel::columnType(int viewIndex, int position) const
{
    Q_UNUSED(viewIndex);
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->columnType() : 0;
}

int IBaseTablePanel::cellFlags(int viewIndex, int position) const
{
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->cellFlags(viewIndex) : 0;
}

void IBaseTablePanel::selectRow(int rowId)
{
    forEachColumn([&](IBaseTablePanelColumn* column) { column->selectRow(rowId); });
    // The columns select by row id while scrolling works on view indexes. The two can differ, so
    // the id is translated before it is passed on.
    ensureRowVisible(rowIndex(rowId));
}

void IBaseTablePanel::selectRowCentered(int rowId)
{
    forEachColumn([&](IBaseTablePanelColumn* column) { column->selectRow(rowId); });
    centerRow(rowIndex(rowId));
}

void IBaseTablePanel::toggleRowSelection(int rowId)
{
    forEachColumn([&](IBaseTablePanelColumn* column) { column->toggleRowSelection(rowId); });
    ensureRowVisible(rowIndex(rowId));
}

void IBaseTablePanel::extendSelection(int rowId)
{
    forEachColumn([&](IBaseTablePanelColumn* column) { column->extendSelection(rowId); });
    ensureRowVisible(rowIndex(rowId));
}

void IBaseTablePanel::setScrollOffsets(int horizontalOffset, int visibleWidth, int verticalOffset)
{
    Q_UNUSED(visibleWidth);
    // Both offsets are stored because initColumn gives the vertical one to columns that join
    // later. The horizontal one is not sent to the columns: their x comes from the header in
    // layoutColumns.
    m_nHorizontalOffset = horizontalOffset;
    m_nVerticalOffset = verticalOffset;
    forEachColumn([&](IBaseTablePanelColumn* column) { column->setVerticalOffset(verticalOffset); });
    relayout();
    deliverMsg(msg::MsgPanelResized, wire(m_nTableId), 0, QString(), nullptr);
}

void IBaseTablePanel::recycleColumn(IBaseTablePanelColumn* column)
{
    m_recycled.insert(column->columnId(), column);
    column->hide();
}

void IBaseTablePanel::initColumn(IBaseTablePanelColumn* column)
{
    // The painter matters most for a recycled column: setCellPainter updates the columns in
    // m_columns, so one lying in m_recycled may still point to a painter deleted since. A new
    // per-column setting belongs in this list too, or later columns would miss it.
    column->setCellPainter(m_pCellPainter);
    column->setTableOptions(m_nTableOptions);
    column->setBackgroundKey(m_pBackgroundKey);
    column->setGridLine(m_pGridKey, m_nGridWidth, m_pSortSplitKey, m_pInactiveSortSplitKey);
    column->setRowHeight(m_nRowHeight);
    column->setSelectionKeys(m_pFocusedKey, m_pUnfocusedKey);
    column->setSelectionUnderline(m_pUnderlineKey, m_bUnderlineMode);
    column->setVerticalOffset(m_nVerticalOffset);
}

void IBaseTablePanel::setColumnLocked(int position, bool locked)
{
    if (IBaseTablePanelColumn* column = columnAt(position)) {
        column->setLocked(locked);
    }
}

void IBaseTablePanel::setTableOptions(unsigned int flags)
{
    m_nTableOptions = flags;
    forEachColumn([&](IBaseTablePanelColumn* column) { column->setTableOptions(flags); });
    // RightToLeft is one of the flags and decides at which end the number column stands and how
    // the spans are cut.
    relayout();
}

void IBaseTablePanel::setSelectionKeys(const char* focusedKey, const char* unfocusedKey)
{
    m_pFocusedKey = focusedKey;
    m_pUnfocusedKey = unfocusedKey;
    forEachColumn([&](IBaseTablePanelColumn* column) { column->setSelectionKeys(focusedKey, unfocusedKey); });
}

void IBaseTablePanel::setCellPainter(CBaseTableCellPainter* painter)
{
    // Setting the current painter again must change nothing, as the delete below would free the
    // very object about to be handed out.
    if (painter == m_pCellPainter) {
        return;
    }
    delete m_pCellPainter;
    delete m_pNumberPainter;
    m_pCellPainter = painter;
    // The number column draws with a plain CBaseTableCellPainter, whatever painter the data
    // columns get. It needs a new one here because the old one has just been deleted.
    m_pNumberPainter = new CBaseTableCellPainter;
    for (IBaseTablePanelColumn* column : m_columns) {
        column->setCellPainter(m_pCellPainter);
    }
    if (m_pNumberColumn != nullptr) {
        m_pNumberColumn->setCellPainter(m_pNumberPainter);
    }
}

void IBaseTablePanel::setColumnLockedAt(int position, bool locked)
{
    setColumnLocked(position, locked);
    if (columnAt(position) == nullptr || m_pHeader == nullptr) {
        return;
    }
    const int lockedCount = m_pHeader->lockedCount();
    // The header must have counted the change already. Locking position 4 beside two locked
    // columns makes lockedCount 3 and the target 2, the last locked place. Unlocking position 0 of
    // three makes lockedCount 2 and the target 2, the first scrolling place.
    const int target = locked ? lockedCount - 1 : lockedCount;
    if (target >= 0 && target < m_columns.size() && target != position) {
        m_columns.move(position, target);
    }
    // The mark goes by the count and not by target: after an unlock the moved column stands just
    // behind the last locked one.
    markLastLocked(lockedCount - 1);
    relayout();
}

void IBaseTablePanel::setColumnVisibleAt(int position, bool visible)
{
    if (IBaseTablePanelColumn* column = columnAt(position)) {
        column->setColumnVisible(visible);
    }
    relayout();
}

void IBaseTablePanel::setColumnWidthAt(int position, int width)
{
    if (IBaseTablePanelColumn* column = columnAt(position)) {
        column->setColumnWidth(width);
    }
}

void IBaseTablePanel::moveColumn(int from, int to)
{
    if (from != to && columnAt(from) != nullptr && columnAt(to) != nullptr) {
        m_columns.move(from, to);
        // A move among the locked columns can change which of them stands last, so the mark is set
        // again.
        if (m_columns[to]->isLocked() && m_pHeader != nullptr) {
            markLastLocked(m_pHeader->lockedCount() - 1);
        }
    }
    relayout();
}

void IBaseTablePanel::markLastLocked(int position)
{
    for (int i = 0; i < m_columns.size(); ++i) {
        m_columns[i]->setSeparatorMark(i == position);
    }
    if (m_pNumberColumn != nullptr) {
        // With no locked column the position is -1 and the number column takes the mark, being
        // then the last one that does not scroll.
        m_pNumberColumn->setSeparatorMark(position < 0);
    }
}

void IBaseTablePanel::syncColumnsToHeader()
{
    if (m_columns.isEmpty() || m_pHeader == nullptr) {
        return;
    }
    for (int i = 0; i < m_pHeader->cellCount() && i < m_columns.size(); ++i) {
        const int id = m_pHeader->columnIdAt(i);
        // Positions before i are settled, so the search starts at i and the move shifts the
        // columns in between by one. With columns 0, 1, 2 and a header order of 2, 0, 1 the first
        // pass pulls 2 to the front, and the others then fit already.
        for (int j = i; j < m_columns.size(); ++j) {
            if (m_columns[j]->columnId() == id) {
                if (j != i) {
                    m_columns.move(j, i);
                }
                break;
            }
        }
        setColumnLocked(i, m_pHeader->isColumnLocked(id));
        m_columns[i]->setColumnVisible(m_pHeader->isColumnVisible(id));
        relayout();
    }
    // The mark is set by position, so it has to wait until the order is final.
    markLastLocked(m_pHeader->lockedCount() - 1);
}

void IBaseTablePanel::layoutColumns(const QSize& size)
{
    if (m_pHeader == nullptr) {
        return;
    }
    if (m_pNumberColumn != nullptr) {
        // Mirrored, the number column stands at the right edge, below its header cell.
        const int numberWidth = m_pHeader->numberCellWidth();
        const int x = (m_nTableOptions & RightToLeft) != 0 ? size.width() - numberWidth : 0;
        m_pNumberColumn->setGeometry(x, 0, numberWidth, size.height());
    }
    // The shorter of the two lists ends the loop, so neither is read past its end while the header
    // has more or fewer cells than the panel has columns.
    for (int i = 0; i < m_pHeader->cellCount() && i < m_columns.size(); ++i) {
        const int id = m_pHeader->columnIdAt(i);
        m_columns[i]->setGeometry(m_pHeader->xOf(id), 0, m_pHeader->widthOf(id), size.height());
    }
    // The spans are worked out from the columns' x and width, so this must come after the geometry
    // is set.
    showScrollingSpans(size.width());
}

void IBaseTablePanel::showScrollingSpans(int panelWidth)
{
    // The locked columns (and the row numbers) cover one end of the panel, their split lines
    // shared with their neighbours.
    const bool mirrored = (m_nTableOptions & RightToLeft) != 0;
    // Example, left to right with a grid width of 1: a locked column at 0 with width 100 puts the
    // edge at 99. In a panel of 500, a scrolling column at 60 with width 80 then shows from 39 to
    // 80 in its own coordinates.
    int lockedEdge = mirrored ? panelWidth : 0;
    const auto cover = [&](const QWidget* column) {
        lockedEdge = mirrored ? std::min(lockedEdge, column->x() + m_nGridWidth)
                              : std::max(lockedEdge, column->x() + column->width() - m_nGridWidth);
    };
    // A number column of width 0 covers nothing. isHidden asks about the column alone, so the test
    // also works before the panel is on screen, when isVisible would be false for its children.
    if (m_pNumberColumn != nullptr && !m_pNumberColumn->isHidden() && m_pNumberColumn->width() > 0) {
        cover(m_pNumberColumn);
    }
    for (IBaseTablePanelColumn* column : m_columns) {
        if (column->isLocked() && !column->isHidden()) {
            cover(column);
        }
    }
    for (IBaseTablePanelColumn* column : m_columns) {
        if (column->isLocked()) {
            // A locked column is not covered by the others, so its span is left open.
            column->setShownSpan(0, INT_MAX);
            continue;
        }
        const int x = column->x();
        const int left = mirrored ? -x : lockedEdge - x;
        const int right = mirrored ? lockedEdge - x : panelWidth - x;
        // A column wholly under the locked ones ends with left beyond right: at 10 with width 50
        // and the edge at 99 the span runs from 89 to 50 and holds nothing. Mirrored, the edge
        // bounds the right side instead: an edge of 401 and a column at 380 give 21.
        column->setShownSpan(std::max(left, 0), std::min(right, column->width()));
    }
}

void IBaseTablePanel::beginHeaderDrag(int position)
{
    const int lockedCount = m_pHeader != nullptr ? m_pHeader->lockedCount() : 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        // A dragged scrolling column has to pass over its scrolling neighbours but under the
        // locked ones, so the locked ones are not lowered for it. A dragged locked column passes
        // over all the other data columns.
        if (i != position && (i >= lockedCount || position < lockedCount)) {
            m_columns[i]->lower();
        }
    }
}

void IBaseTablePanel::followHeaderDrag(int position, int globalX)
{
    if (IBaseTablePanelColumn* column = columnAt(position)) {
        // The drag comes as a screen position because header and panel need not share an origin.
        // The column follows in x and keeps its y.
        column->move(mapFromGlobal(QPoint(globalX, 0)).x(), column->y());
    }
}

void IBaseTablePanel::shiftColumn(int position, int dx)
{
    if (IBaseTablePanelColumn* column = columnAt(position)) {
        // dx counts in reading direction: with RightToLeft a dx of 10 moves the column 10 pixels
        // to the left.
        column->move(column->x() + ((m_nTableOptions & RightToLeft) != 0 ? -dx : dx), column->y());
    }
}

int IBaseTablePanel::contentHeight() const
{
    // The number column speaks for the whole table, since the data columns share its rows. Without
    // one the height is 0, and ensureRowVisible then returns at once.
    return m_pNumberColumn != nullptr ? m_pNumberColumn->contentHeight() : 0;
}

int IBaseTablePanel::headerContentWidth() const
{
    return m_pHeader != nullptr ? m_pHeader->contentWidth() : 0;
}

int IBaseTablePanel::currentRow() const
{
    // This is a row id, which the key handlers turn into a view index with rowIndex before they
    // count with it.
    return m_pNumberColumn != nullptr ? m_pNumberColumn->currentRow() : -1;
}

std::set<int> IBaseTablePanel::selectedRows() const
{
    return m_pNumberColumn != nullptr ? m_pNumberColumn->selectedRows() : std::set<int>();
}

int IBaseTablePanel::visibleRowsFitWidth(int position) const
{
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->visibleContentWidth() : 0;
}

int IBaseTablePanel::allRowsFitWidth(int position) const
{
    const IBaseTablePanelColumn* column = columnAt(position);
    return column != nullptr ? column->contentWidth() : 0;
}

void IBaseTablePanel::ensureRowVisible(int viewIndex)
{
    const int h = contentHeight();
    if (height() >= h) {
        return;
    }
    const int pitch = m_nRowHeight + m_nGridWidth;
    // Scrolls by the least that brings the row in. Without WholeRowScroll, a row height of 24, a
    // line of 1 and a panel of 200, row 10 has its top at 251 and needs an offset of at least 75.
    // An offset of 0 then asks for 75, 300 asks for 251, and 100 asks for nothing.
    const int top = std::clamp(viewIndex * pitch + m_nGridWidth, 0, h);
    int bottom = m_nRowHeight + top - height();
    if ((m_nTableOptions & WholeRowScroll) != 0) {
        bottom -= bottom % pitch;
    }
    const int low = std::clamp(bottom, 0, h);
    if (m_nVerticalOffset < low) {
        // The offset is not changed here but asked for with a message; it changes in
        // setScrollOffsets.
        deliverMsg(msg::MsgEnsureRowVisible, wire(-1), wire(low), QString(), nullptr);
    } else if (m_nVerticalOffset > top) {
        deliverMsg(msg::MsgEnsureRowVisible, wire(-1), wire(top), QString(), nullptr);
    }
}

void IBaseTablePanel::centerRow(int viewIndex)
{
    if (m_pNumberColumn == nullptr) {
        return;
    }
    const int f = m_pNumberColumn->firstVisibleRow();
    const int l = m_pNumberColumn->lastDataRow();
    const int d = (l - f) / 2;
    // Brings the row half a screen further out into view, so the wanted one lands near the middle.
    // With rows 10 to 20 showing, d is 5: row 40 asks for row 45, and row 3 asks for -2, which
    // ensureRowVisible clamps to the top.
    ensureRowVisible(viewIndex < (f + l) / 2 ? viewIndex - d : viewIndex + d);
}

int IBaseTablePanel::pageRowCount() const
{
    // The line above the first row is taken off before dividing: 200 pixels with a row height of
    // 24 and a line of 1 give 199 / 25, so 7 whole rows.
    return (std::min(height(), contentHeight()) - m_nGridWidth) / (m_nRowHeight + m_nGridWidth);
}

void IBaseTablePanel::selectWithModifiers(int viewIndex, Qt::KeyboardModifiers modifiers)
{
    const int id = rowId(viewIndex);
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    // Control alone toggles the row and Shift alone extends the selection to it. Both together, or
    // a table without MultiSelection, fall through to selecting this one row, and the message text
    // there still tells whether Control was held.
    if ((m_nTableOptions & MultiSelection) != 0 && control != shift) {
        if (control) {
            toggleRowSelection(id);
            deliverMsg(msg::MsgMultiSelection, wire(m_nTableId), wire(id), QStringLiteral("1"), nullptr);
        } else {
            extendSelection(id);
            deliverMsg(msg::MsgMultiSelection, wire(m_nTableId), wire(id), QStringLiteral("0"), nullptr);
        }
        return;
    }
    selectRow(id);
    deliverMsg(msg::MsgRowSelected, wire(m_nTableId), wire(id), control ? QStringLiteral("1") : QStringLiteral("0"),
               nullptr);
}

void IBaseTablePanel::setColumnsTag(int tag)
{
    m_nColumnsTag = tag;
    // The columns take the low 8 bits: 257 reaches them as 1.
    forEachColumn([tag](IBaseTablePanelColumn* column) { column->setTag(static_cast<unsigned char>(tag)); });
}

void IBaseTablePanel::stepSelection(QKeyEvent* event)
{
    if (m_pNumberColumn == nullptr) {
        return;
    }
    const int count = m_pNumberColumn->rowCount();
    const int cur = rowIndex(currentRow());
    const int key = event->key();
    if ((m_nTableOptions & WholeRowScroll) != 0) {
        const int f = m_pNumberColumn->firstVisibleRow();
        const int l = m_pNumberColumn->lastDataRow();
        // With WholeRowScroll the page keys scroll without selecting, so the current row can be
        // out of sight. A step then starts from the rows in view and not from the current row.
        if (cur < f || cur > l) {
            const int pitch = m_nRowHeight + m_nGridWidth;
            if (key == Qt::Key_Down) {
                selectWithModifiers(f, event->modifiers());
            } else if (key == Qt::Key_Up) {
                // The remainder is the height of the row cut off at the bottom. With a pitch of
                // 25, a panel of 190 leaves 15, more than half a row, and l is taken; a panel of
                // 205 leaves 5, and the row above it is taken.
                selectWithModifiers(height() % pitch > pitch / 2 ? l : l - 1, event->modifiers());
            }
            return;
        }
    }
    if (key == Qt::Key_Up && cur > 0) {
        selectWithModifiers(cur - 1, event->modifiers());
    } else if (key == Qt::Key_Down && cur >= 0 && cur < count - 1) {
        selectWithModifiers(cur + 1, event->modifiers());
    }
}

bool IBaseTablePanel::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgLineEditingFinished) {
        // The keyboard comes back from the finished editor, so that the arrow keys work on rows
        // again. Returning true ends the message here.
        setFocus(Qt::TabFocusReason);
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void IBaseTablePanel::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton && isMouseUnclaimed()) {
        deliverMsg(msg::MsgTableContextMenu, wire(m_nTableId), 0, QString(), nullptr);
    }
}

void IBaseTablePanel::keyPressEvent(QKeyEvent* event)
{
    // Qt's handler leaves the event ignored, so the key reaches the table afterwards too.
    QWidget::keyPressEvent(event);
    const int count = m_pNumberColumn != nullptr ? m_pNumberColumn->rowCount() : 0;
    const int cur = rowIndex(currentRow());
    switch (event->key()) {
    case Qt::Key_Delete:
        // Without a selection there is no row to delete: row 0 would be reported as chosen.
        if (currentRow() >= 0) {
            deliverMsg(msg::MsgDeleteKey, wire(m_nTableId), wire(rowId(cur)), QString(), nullptr);
        }
        break;
    case Qt::Key_Up:
        if (cur > 0) {
            stepSelection(event);
        }
        break;
    case Qt::Key_Down:
        if (cur >= 0 && cur < count - 1) {
            stepSelection(event);
        }
        break;
    case Qt::Key_Home:
        // Home and End move an existing selection; without a current row they do nothing, whereas
        // the page keys below can start one.
        if (cur >= 0 && count > 0) {
            selectWithModifiers(0, event->modifiers());
        }
        break;
    case Qt::Key_End:
        if (cur >= 0 && count > 0) {
            selectWithModifiers(count - 1, event->modifiers());
        }
        break;
    case Qt::Key_PageUp:
        // With WholeRowScroll a page moves the view by the panel's height and leaves the selection
        // alone. Otherwise the selection moves by pageRowCount rows and stops at the ends: from
        // row 5, with 7 rows to a page, it goes to row 0.
        if ((m_nTableOptions & WholeRowScroll) != 0) {
            deliverMsg(msg::MsgEnsureRowVisible, wire(-1), wire(std::max(m_nVerticalOffset - height(), 0)),
                       QString(), nullptr);
        } else if (count > 0) {
            selectWithModifiers(std::max(cur - pageRowCount(), 0), event->modifiers());
        }
        break;
    case Qt::Key_PageDown:
        if ((m_nTableOptions & WholeRowScroll) != 0) {
            deliverMsg(msg::MsgEnsureRowVisible, wire(-1),
                       wire(std::min(m_nVerticalOffset + height(), contentHeight())), QString(), nullptr);
        } else if (count > 0) {
            selectWithModifiers(std::min(cur + pageRowCount(), count - 1), event->modifiers());
        }
        break;
    default:
        break;
    }
}

void IBaseTablePanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    deliverMsg(msg::MsgFocusIn, 0, 0, QString(), nullptr);
    forEachColumn([](IBaseTablePanelColumn* column) { column->setFocused(true); });
}

void IBaseTablePanel::focusOutEvent(QFocusEvent* event)
{
    CBaseWidget::focusOutEvent(event);
    forEachColumn([](IBaseTablePanelColumn* column) { column->setFocused(false); });
}

void IBaseTablePanel::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    relayout();
    deliverMsg(msg::MsgPanelResized, wire(m_nTableId), 0, QString(), nullptr);
}

CBaseHpfTablePanel::CBaseHpfTablePanel(int tableId, CBaseTableHeader* header, QWidget* parent)
    : IBaseTablePanel(tableId, header, parent), m_pDragWidget(new CDragFolatWidget)
{
    // The number column has the id -1, is locked from the start and stands outside m_columns. It
    // therefore has no position, and clearColumns does not recycle it.
    auto* number = new CHpfTableNumberColumn(tableId, -1, header, this);
    number->setTableOptions(tableOptions());
    number->setLocked(true);
    number->addColumnKind(CBaseHpfTablePanelColumn::NumberColumn);
    setNumberColumn(number);
    // Sender and receiver are the same object, so the slot runs inside the emit. rowDragMove
    // relies on this, as it clears m_bFirstMove right after.
    connect(this, &CBaseHpfTablePanel::sigStartDrag, this, &CBaseHpfTablePanel::slotStartDrag);
    if (CTipReleaseFilter* filter = CTipReleaseFilter::instance()) {
        filter->add(this);
    }
}

CBaseHpfTablePanel::~CBaseHpfTablePanel()
{
    if (CTipReleaseFilter* filter = CTipReleaseFilter::existing()) {
        filter->remove(this);
    }
    // The drag widget was made without a parent, so no other widget would delete it.
    delete m_pDragWidget;
}

CBaseHpfTablePanelColumn* CBaseHpfTablePanel::hpfNumberColumn() const
{
    return static_cast<CBaseHpfTablePanelColumn*>(numberColumn());
}

void CBaseHpfTablePanel::setColumnFontSize(int columnId, int pixelSize, bool repaint)
{
    if (CBaseHpfTablePanelColumn* column = columnOf(columnId)) {
        column->setFontPixelSize(pixelSize, repaint);
    }
}

void CBaseHpfTablePanel::clearColumns()
{
    // Offsets and rows are reset while the columns are still in the panel; the base call below
    // moves them to m_recycled.
    setScrollOffsets(0, 0, 0);
    forEachColumn([](IBaseTablePanelColumn* column) {
        static_cast<CBaseHpfTablePanelColumn*>(column)->resetRows();
        column->update();
    });
    IBaseTablePanel::clearColumns();
}

int CBaseHpfTablePanel::cellInt(int viewIndex, int position) const
{
    return IBaseTablePanel::cellInt(viewIndex, position);
}

qint64 CBaseHpfTablePanel::cellInt64(int viewIndex, int position) const
{
    return IBaseTablePanel::cellInt64(viewIndex, position);
}

double CBaseHpfTablePanel::cellDouble(int viewIndex, int position) const
{
    return IBaseTablePanel::cellDouble(viewIndex, position);
}

QString CBaseHpfTablePanel::cellText(int viewIndex, int position) const
{
    return IBaseTablePanel::cellText(viewIndex, position);
}

void CBaseHpfTablePanel::toggleSort(int columnId)
{
    // The stored order is the previous sort column's: the first click on an unsorted table sorts
    // descending.
    setSortIndicator(columnId, sortOrder() == 1 ? 0 : 1);
}

void CBaseHpfTablePanel::setSortIndicator(int columnId, int order)
{
    if ((tableOptions() & Sorting) == 0) {
        return;
    }
    // The old column's arrow is removed before storeSort, since afterwards sortColumn() no longer
    // names it. Sorting the same column again skips this and just replaces the arrow.
    if (columnId != sortColumn()) {
        if (header() != nullptr && sortColumn() >= 0) {
            header()->setColumnIcon(sortColumn(), QString());
        }
        for (IBaseTablePanelColumn* column : columns()) {
            column->setSortMark(false);
        }
    }
    storeSort(columnId, order);
    if (CBaseHpfTablePanelColumn* column = columnOf(columnId)) {
        if (header() != nullptr) {
            header()->setColumnIcon(columnId, order == 0 ? QStringLiteral("img_table_sort_ascending")
                                                         : QStringLiteral("img_table_sort_descending"));
        }
        column->sortModel(columnId, order);
        column->setSortMark(true);
        update();
    }
}

void CBaseHpfTablePanel::selectRow(int rowId)
{
    IBaseTablePanel::selectRow(rowId);
}

void CBaseHpfTablePanel::selectRowCentered(int rowId)
{
    IBaseTablePanel::selectRowCentered(rowId);
}

IBaseTablePanelColumn* CBaseHpfTablePanel::createColumn(int columnId)
{
    auto* column = new CBaseHpfTablePanelColumn(tableId(), columnId, header(), this);
    column->setTableOptions(tableOptions() & ~static_cast<unsigned int>(RowNumbers));
    column->addColumnKind(CBaseHpfTablePanelColumn::DataColumn);
    return column;
}

void CBaseHpfTablePanel::initColumn(IBaseTablePanelColumn* column)
{
    IBaseTablePanel::initColumn(column);
    auto* hpf = static_cast<CBaseHpfTablePanelColumn*>(column);
    if ((hpf->columnKind() & CBaseHpfTablePanelColumn::DataColumn) != 0) {
        // A recycled column can hold an earlier model, and clearColumns has reset its rows, so
        // both are given again.
        hpf->setModel(m_pModel);
        hpf->setRowCount(m_nRowCount);
    }
}

CBaseHpfTablePanelColumn* CBaseHpfTablePanel::columnOf(int columnId) const
{
    if (header() == nullptr) {
        return nullptr;
    }
    // Goes from the id to the header's position and from there to the column, so the answer is
    // right just while both have the same order. After the header's order changes,
    // syncColumnsToHeader must run first. The cast relies on createColumn making this type.
    return static_cast<CBaseHpfTablePanelColumn*>(columnAt(header()->positionOf(columnId)));
}

CBaseTableColumnWidgetDelegate* CBaseHpfTablePanel::columnDelegateOf(int columnId) const
{
    const CBaseHpfTablePanelColumn* column = columnOf(columnId);
    return column != nullptr ? column->delegate() : nullptr;
}

void CBaseHpfTablePanel::setColumnDelegate(int columnId, CBaseTableColumnWidgetDelegate* delegate)
{
    if (CBaseHpfTablePanelColumn* column = columnOf(columnId)) {
        column->setDelegate(delegate);
    }
}

void CBaseHpfTablePanel::setModel(IBaseHpfTableModel* model)
{
    // The pointer is kept because initColumn hands it to columns that join after this call.
    m_pModel = model;
    for (IBaseTablePanelColumn* column : columns()) {
        static_cast<CBaseHpfTablePanelColumn*>(column)->setModel(model);
    }
}

void CBaseHpfTablePanel::setHoverRow(int row)
{
    // The last real row is remembered apart, so it survives the -1 that leaveEvent sets.
    if (row != -1) {
        m_nLastHoverRow = row;
    }
    if (row != m_nHoverRow) {
        m_nHoverRow = row;
        forEachColumn([row](IBaseTablePanelColumn* column) { column->setHoverRow(row); });
        update();
    }
}

void CBaseHpfTablePanel::setRowCount(int n)
{
    // Compared before m_nRowCount changes. From 99 to 100 rows the widest number goes from 99 to
    // 999 and the number column is measured again; from 100 to 500 it stays 999 and no width
    // message is sent.
    const bool widthChanges = largestWithDigitsOf(n) != largestWithDigitsOf(m_nRowCount);
    m_nRowCount = n;
    forEachColumn([n](IBaseTablePanelColumn* column) { static_cast<CBaseHpfTablePanelColumn*>(column)->setRowCount(n); });
    if (widthChanges) {
        refreshNumberColumnWidth();
    }
}

void CBaseHpfTablePanel::refreshRowCount()
{
    if (m_pModel != nullptr) {
        setRowCount(m_pModel->rowCount());
    }
}

std::pair<int, int> CBaseHpfTablePanel::paintedRowRange() const
{
    const IBaseTablePanelColumn* column = numberColumn() != nullptr ? numberColumn() : columnAt(0);
    if (column == nullptr) {
        // A last row below the first makes an empty range, so a loop over it does nothing.
        return {0, -1};
    }
    const RowGeometry rows = column->geometry();
    return {rows.firstVisibleRow(), rows.lastPaintedRow()};
}

void CBaseHpfTablePanel::updateRows(const std::vector<int>& viewIndexes)
{
    const IBaseTablePanelColumn* column = numberColumn() != nullptr ? numberColumn() : columnAt(0);
    if (column == nullptr) {
        update();
        return;
    }
    // Every column shares the rows' geometry and stands at the top of the panel: one band per
    // row across them all, its grid line below it included.
    const RowGeometry rows = column->geometry();
    const int first = rows.firstVisibleRow();
    const int last = rows.lastPaintedRow();
    QRegion region;
    for (int row : viewIndexes) {
        // Rows out of view are dropped; if none is left, the region stays empty and no repaint is
        // asked for.
        if (row >= first && row <= last) {
            region += QRect(0, rows.rowTop(row), width(), rows.pitch());
        }
    }
    if (!region.isEmpty()) {
        update(region);
    }
}

int CBaseHpfTablePanel::rowCount() const
{
    return numberColumn() != nullptr ? numberColumn()->rowCount() : 0;
}

void CBaseHpfTablePanel::setColumnAlignment(int columnId, int alignment, bool repaint)
{
    if (CBaseHpfTablePanelColumn* column = columnOf(columnId)) {
        column->setAlignment(alignment, repaint);
    }
}

void CBaseHpfTablePanel::setColumnFont(int columnId, const QFont* font, bool repaint)
{
    if (CBaseHpfTablePanelColumn* column = columnOf(columnId)) {
        column->setColumnFont(font, repaint);
    }
}

void CBaseHpfTablePanel::setNumberColumnStyle(const char* colorKey, const char* fontKey, int alignment)
{
    if (CBaseHpfTablePanelColumn* number = hpfNumberColumn()) {
        number->setTextStyle(colorKey, fontKey);
        number->setAlignment(alignment, true);
    }
    // The font key has to be set before the refresh, because numberColumnWidth measures the digits
    // in that font.
    setNumberFontKey(fontKey);
    refreshNumberColumnWidth();
}

void CBaseHpfTablePanel::refreshNumberColumnWidth()
{
    const int w = numberColumnWidth();
    // The message goes out before numberCellWidth is read below, so a header that takes its width
    // from the message is read after the change.
    deliverMsg(msg::MsgNumberColumnWidth, wire(-1), wire(w), QString(), nullptr);
    if (numberColumn() != nullptr) {
        numberColumn()->setColumnWidth(w);
        numberColumn()->resize(header() != nullptr ? header()->numberCellWidth() : w, height());
    }
}

int CBaseHpfTablePanel::numberColumnWidth() const
{
    if ((tableOptions() & RowNumbers) == 0 || numberColumn() == nullptr) {
        return 0;
    }
    // Measures the widest number with as many digits, not the row count itself: 120 rows are
    // measured as 999. That keeps the width steady while rows come and go. 12 pixels are added,
    // and 50 is the least.
    const QString text = QString::number(largestWithDigitsOf(numberColumn()->rowCount()));
    const QFont& font = CUIResMgr::getInstance()->font(QString::fromLatin1(numberFontKey() != nullptr ? numberFontKey() : ""));
    return std::max(QFontMetrics(font).horizontalAdvance(text) + 12, 50);
}

int CBaseHpfTablePanel::rowAtY(int y) const
{
    return numberColumn() != nullptr ? numberColumn()->rowAt(y) : -1;
}

int CBaseHpfTablePanel::validRowAt(const QPoint& pos, int* columnId) const
{
    const int position = header() != nullptr ? header()->positionAtX(pos.x()) : -1;
    const IBaseTablePanelColumn* column = columnAt(position);
    if (column == nullptr) {
        return -1;
    }
    const int row = column->rowAt(pos.y());
    // A point below the last row of data gives -1 like one beside the columns, and columnId is
    // then left untouched, so callers must preset it.
    if (row < 0 || row >= m_nRowCount) {
        return -1;
    }
    if (columnId != nullptr) {
        *columnId = column->columnId();
    }
    return row;
}

bool CBaseHpfTablePanel::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgMouseMove:
        if (data != nullptr) {
            const auto* record = static_cast<const MouseMsgRecord*>(data);
            if (record->event != nullptr) {
                // Moves can also reach the panel as messages, and a row drag has to follow those
                // too. The base class still gets the message afterwards.
                rowDragMove(record->event->pos().y(), record->event->globalPos());
            }
        }
        return IBaseTablePanel::handleMsg(code, w, l, text, data);
    case msg::MsgColumnRepaint:
        if (static_cast<int>(w) == sortColumn()) {
            const CBaseTableColumnWidgetDelegate* delegate = columnDelegateOf(sortColumn());
            // The values the rows were sorted by may have changed. The stored order is applied
            // again and not toggled, and a delegate that does not refresh the sort leaves the rows
            // where they are.
            if (delegate != nullptr && delegate->refreshesSort()) {
                setSortIndicator(sortColumn(), sortOrder());
            }
        }
        return true;
    default:
        return IBaseTablePanel::handleMsg(code, w, l, text, data);
    }
}

void CBaseHpfTablePanel::mousePressEvent(QMouseEvent* event)
{
    int columnId = -1;
    const int row = validRowAt(event->pos(), &columnId);
    if (isMouseUnclaimed() && event->button() == Qt::LeftButton) {
        if ((tableOptions() & RowDrag) != 0 && row >= 0) {
            // The press just arms the drag: no image shows until a move arrives while m_bPressed
            // is set. m_bFirstMove tells that move to take the picture of the row.
            m_bPressed = true;
            m_bFirstMove = true;
            m_pressPos = event->pos();
            m_nPressRow = rowAtY(event->pos().y());
            m_nPressX = event->pos().x();
            m_nPressOffset = event->pos().y() - (event->pos().y() / rowHeight()) * rowHeight();
        }
        if (row >= 0) {
            selectWithModifiers(row, event->modifiers());
            // Qt's default double click handler calls this one, hence the type test. This message
            // carries the view index, while those of selectWithModifiers carry the row id.
            const std::uint32_t code =
                event->type() == QEvent::MouseButtonDblClick ? msg::MsgRowDoubleClicked : msg::MsgRowPressed;
            deliverMsg(code, wire(tableId()), wire(row), QString::number(columnId), nullptr);
        }
    }
    setHoverRow(row);
    IBaseTablePanel::mousePressEvent(event);
}

void CBaseHpfTablePanel::mouseMoveEvent(QMouseEvent* event)
{
    setHoverRow(validRowAt(event->pos(), nullptr));
    rowDragMove(event->pos().y(), event->globalPos());
    IBaseTablePanel::mouseMoveEvent(event);
}

void CBaseHpfTablePanel::mouseReleaseEvent(QMouseEvent* event)
{
    rowDrop(event);
    IBaseTablePanel::mouseReleaseEvent(event);
}

void CBaseHpfTablePanel::leaveEvent(QEvent* event)
{
    IBaseTablePanel::leaveEvent(event);
    setHoverRow(-1);
}

void CBaseHpfTablePanel::rowDragMove(int y, const QPoint& globalPos)
{
    if (!m_bPressed) {
        return;
    }
    int target = 0;
    // The difference stands for the top edge of the dragged row. Once that is at or above the
    // panel's top, the target is row 0 and the floating image stays where it was.
    if (y - m_nPressOffset > 0) {
        emit sigStartDrag(globalPos, m_bFirstMove);
        // Cleared after the emit, because slotStartDrag reads this member and not its argument to
        // decide whether to take the picture.
        m_bFirstMove = false;
        target = rowAtY(y - m_nPressOffset);
    }
    const auto* first = static_cast<const CBaseHpfTablePanelColumn*>(columnAt(0));
    // Column 0 is asked for all of them, as they get the same target; moves that bring no new
    // target tell the columns nothing.
    if (first != nullptr && first->isNewDropRow(target)) {
        forEachColumn([target](IBaseTablePanelColumn* column) {
            static_cast<CBaseHpfTablePanelColumn*>(column)->setDropIndicator(true, target);
        });
    }
}

void CBaseHpfTablePanel::slotStartDrag(QPoint globalPos, bool first)
{
    Q_UNUSED(globalPos);
    Q_UNUSED(first);
    if (m_bFirstMove) {
        // The row pitch counted with a 1 pixel line and without the scroll offset.
        const int k = m_pressPos.y() / (rowHeight() + 1);
        // With a row height of 24, a press at y 60 gives k = 2 and a strip from 50 that is 26
        // high: the row with the lines above and below it. The strip for k = 0 starts at 1 and is
        // 25 high.
        const QRect area = k == 0 ? QRect(0, 1, width(), rowHeight() + 1)
                                  : QRect(0, k * (rowHeight() + 1), width(), rowHeight() + 2);
        m_pDragWidget->resize(width(), rowHeight() + 2);
        const QPixmap image = grab(area);
        if (!image.isNull()) {
            m_pDragWidget->setRowImage(image.copy());
        }
    }
    m_pDragWidget->show();
    // The image follows the pointer in y, less the offset at which the row was grabbed, and keeps
    // to the panel's left edge in x.
    m_pDragWidget->move(mapToGlobal(QPoint(0, 0)).x(), QCursor::pos().y() - m_nPressOffset);
}

void CBaseHpfTablePanel::rowDrop(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pDragWidget->hide();
    // The flag is saved and then cleared before the model is touched, so a move that arrives
    // during the drop finds no drag under way.
    const bool wasPressed = m_bPressed;
    m_bPressed = false;
    const int y = event->pos().y();
    // A release that no row press of this panel began moves nothing.
    if (wasPressed && std::abs(y - m_pressPos.y()) > rowHeight() && m_pModel != nullptr) {
        int target = 0;
        if (y > m_pressPos.y()) {
            target = rowAtY(y - m_nPressOffset);
        } else {
            // Upward, the target is the row after the one under the dragged row's top edge: over
            // row 2 it is 3. An edge at or above the panel's top gives 0.
            target = y - m_nPressOffset <= 0 ? 0 : rowAtY(y - m_nPressOffset) + 1;
        }
        const int count = m_pModel->rowCount();
        // A release below the data can name a row past the end; the model is then left as it is.
        if (m_nPressRow >= 0 && m_nPressRow < count && target >= 0 && target < count) {
            m_pModel->moveRow(m_nPressRow, target);
            selectRow(target);
            setRowCount(m_pModel->rowCount());
        }
    }
    // This runs for a left release that moved nothing as well, so no drop mark stays behind.
    forEachColumn([](IBaseTablePanelColumn* column) {
        static_cast<CBaseHpfTablePanelColumn*>(column)->setDropIndicator(false, -1);
    });
}

void CBaseHpfTablePanel::replayTipRelease(const QMouseEvent* release)
{
    // The tip is a window of its own, so positions in its event do not fit this panel; the
    // cursor's screen position is mapped instead.
    const QPoint pos = mapFromGlobal(QCursor::pos());
    QMouseEvent replay(QEvent::MouseButtonRelease, pos, QCursor::pos(), release->button(), release->buttons(),
                       release->modifiers() | Qt::ControlModifier);
    // The handler is called directly, so the replay does not pass through the application filter
    // again. In a panel where no row press began, rowDrop moves nothing and just hides the drag
    // image and clears the drop mark, so the filter can replay to all panels.
    mouseReleaseEvent(&replay);
}

}  // namespace norva::pylon::uicore
