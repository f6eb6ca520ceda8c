/*
 * Implements a table column widget in two layers: a base holding geometry, tip, delegate and event
 * forwarding, and a model-backed column adding cell access, fonts and selection, with a row-number
 * variant on top. Row positions come from a geometry value built on demand out of the row height,
 * grid width, scroll offset and widget height. A mouse event reaches the delegate first, then the
 * base, which on a move shows a tip for cut text and reports the hovered row, and is then ignored
 * so the parent gets it. Selection is the union of picked rows and a range grown from an anchor.
 * Setters store state and request a repaint, while font changes must also rebuild the metrics that
 * tips and width measuring rely on.
 */
#include "core/UiCore/Table/table_panel_column.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cfloat>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_tip_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

int skinSize(const char* key)
{
    return CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

const QFont& defaultColumnFont()
{
    return CUIResMgr::getInstance()->font(QStringLiteral("fnt_default_normal"));
}

}  // namespace

// The margins are read from the skin once, here. The resize before them needs only the default
// column and grid widths, so a new column is 100 + 2 * 1 = 102 pixels wide.
IBaseTablePanelColumn::IBaseTablePanelColumn(int tableId, int columnId, CBaseTableHeader* header, QWidget* parent)
    : CBaseWidget(parent), m_nTableId(tableId), m_nColumnId(columnId), m_pHeader(header)
{
    Q_UNUSED(m_nTableId);
    Q_UNUSED(m_pHeader);
    setObjectName(QStringLiteral("xub_i_basetablepanelcolumn"));
    setFocusPolicy(Qt::NoFocus);
    resizeToContent();
    m_nMarginLeft = skinSize("siz_hpf_table_cell_margin_x");
    m_nMarginTop = skinSize("siz_hpf_table_cell_margin_t");
    m_nMarginRight = skinSize("siz_hpf_table_cell_margin_y");
    m_nMarginBottom = skinSize("siz_hpf_table_cell_margin_b");
}

// The delegate belongs to the column and is deleted by hand; the tip is a Qt child, so the
// widget's own destruction takes it.
IBaseTablePanelColumn::~IBaseTablePanelColumn()
{
    delete m_pDelegate;
}

// The widget is wider than the column by one grid line on each side; the height is left as it is.
// Whatever changes the column width or the grid width has to call this.
void IBaseTablePanelColumn::resizeToContent()
{
    resize(m_nColumnWidth + 2 * m_nGridWidth, height());
}

void IBaseTablePanelColumn::setFontPixelSize(int pixelSize, bool repaint)
{
    Q_UNUSED(pixelSize);
    Q_UNUSED(repaint);
}

void IBaseTablePanelColumn::setTableOptions(unsigned int flags)
{
    m_nTableOptions = flags;
}

void IBaseTablePanelColumn::setBackgroundKey(const char* key)
{
    m_pBackgroundKey = key;
    update();
}

void IBaseTablePanelColumn::setMotionKeys(const char* neutralKey, const char* riseKey, const char* fallKey)
{
    m_pFlashNeutralKey = neutralKey;
    m_pFlashRiseKey = riseKey;
    m_pFlashFallKey = fallKey;
    update();
}

// The wish is kept apart from Qt's isVisible(), which is also false while a parent is hidden.
void IBaseTablePanelColumn::setColumnVisible(bool visible)
{
    m_bVisible = visible;
    if (visible) {
        showWithParent(this);
    } else {
        hide();
    }
}

void IBaseTablePanelColumn::setTextStyle(const char* colorKey, const char* fontKey)
{
    Q_UNUSED(colorKey);
    Q_UNUSED(fontKey);
}

// This layer holds no selection: selectedRows is empty and the selection steps only repaint. A
// column that keeps a selection overrides them together.
void IBaseTablePanelColumn::selectRow(int row)
{
    Q_UNUSED(row);
    update();
}

std::set<int> IBaseTablePanelColumn::selectedRows() const
{
    return {};
}

void IBaseTablePanelColumn::toggleRowSelection(int row)
{
    Q_UNUSED(row);
    update();
}

void IBaseTablePanelColumn::extendSelection(int row)
{
    Q_UNUSED(row);
    update();
}

int IBaseTablePanelColumn::fitMargin()
{
    return skinSize("siz_table_column_x_min_margin");
}

// A delegate's ideal width is taken as it is, without margins. Otherwise each row is measured, so
// the cost grows with the row count, and no rows give 0. With a fit margin of 4, a widest text of
// 50 pixels gives 50 + 2 * 4 = 58.
int IBaseTablePanelColumn::contentWidth() const
{
    if (m_pDelegate != nullptr) {
        return m_pDelegate->idealWidth();
    }
    const int margin = fitMargin();
    int widest = 0;
    for (int i = 0; i < rowCount(); ++i) {
        widest = std::max(widest, cellSizeHint(dataRowIndex(i)).width() + 2 * margin);
    }
    return widest;
}

// As contentWidth, but over the rows in sight only, so the result can change with scrolling.
int IBaseTablePanelColumn::visibleContentWidth() const
{
    if (m_pDelegate != nullptr) {
        return m_pDelegate->idealWidth();
    }
    const int margin = skinSize("siz_table_column_x_min_margin");
    const int last = lastDataRow();
    // The last data row is inclusive, so 11 gives an end of 12. With 0 or less the end is the
    // number of whole row pitches that fit the widget: a height of 200 and a pitch of 20 give 10.
    const int end = last > 0 ? last + 1 : height() / geometry().pitch();
    int widest = 0;
    for (int i = firstVisibleRow(); i < end; ++i) {
        widest = std::max(widest, cellSizeHint(dataRowIndex(i)).width() + 2 * margin);
    }
    return widest;
}

void IBaseTablePanelColumn::setVerticalOffset(int pixels)
{
    m_nVerticalOffset = pixels;
    update();
}

void IBaseTablePanelColumn::setGridLine(const char* gridKey, int gridWidth, const char* sortSplitKey,
                                        const char* inactiveSortSplitKey)
{
    m_pGridKey = gridKey;
    m_nGridWidth = gridWidth;
    m_pSortSplitKey = sortSplitKey;
    m_pInactiveSortSplitKey = inactiveSortSplitKey;
    Q_UNUSED(m_pSortSplitKey);
    Q_UNUSED(m_pInactiveSortSplitKey);
    // The grid width is part of both the widget's width and the tip's height, so both are brought
    // up to date here.
    resizeToContent();
    if (m_pTip != nullptr) {
        m_pTip->setFixedHeight(m_nRowHeight + 2 * m_nGridWidth);
    }
    update();
}

void IBaseTablePanelColumn::setRowHeight(int pixels)
{
    // Rows are never lower than 16 pixels: a request for 10 gives 16, and with a grid width of 1
    // the tip becomes 16 + 2 * 1 = 18 high.
    m_nRowHeight = std::max(pixels, 16);
    if (m_pTip != nullptr) {
        m_pTip->setFixedHeight(m_nRowHeight + 2 * m_nGridWidth);
    }
    update();
}

void IBaseTablePanelColumn::setColumnWidth(int pixels)
{
    m_nColumnWidth = pixels;
    resizeToContent();
}

void IBaseTablePanelColumn::setSelectionKeys(const char* focusedKey, const char* unfocusedKey)
{
    m_pFocusedKey = focusedKey;
    m_pUnfocusedKey = unfocusedKey;
    update();
}

void IBaseTablePanelColumn::setSelectionUnderline(const char* underlineKey, bool underlineMode)
{
    m_pUnderlineKey = underlineKey;
    m_bUnderlineMode = underlineMode;
    update();
}

void IBaseTablePanelColumn::setFocused(bool focused)
{
    m_bFocused = focused;
    update();
}

void IBaseTablePanelColumn::setSeparatorMark(bool mark)
{
    if (m_bSeparatorMark != mark) {
        m_bSeparatorMark = mark;
        update();
    }
}

void IBaseTablePanelColumn::setShownSpan(int left, int right)
{
    if (left != m_nShownLeft || right != m_nShownRight) {
        m_nShownLeft = left;
        m_nShownRight = right;
        update();
    }
}

// Stacking order does the overlap: a locked column is raised over its siblings and an unlocked one
// lowered beneath them, so scrolling columns pass under the locked ones. The flag also makes
// hitRowRect return the full row rectangle.
void IBaseTablePanelColumn::setLocked(bool locked)
{
    m_bLocked = locked;
    if (locked) {
        raise();
    } else {
        lower();
    }
}

void IBaseTablePanelColumn::setHoverRow(int row)
{
    if (m_nHoverRow != row) {
        m_nHoverRow = row;
        update();
    }
}

// Takes ownership and deletes the delegate held before; null just removes it. Passing the current
// one must return early, or it would be deleted and then kept as a dangling pointer.
void IBaseTablePanelColumn::setDelegate(CBaseTableColumnWidgetDelegate* delegate)
{
    if (delegate == m_pDelegate) {
        return;
    }
    delete m_pDelegate;
    m_pDelegate = delegate;
    if (delegate != nullptr) {
        // Makes this column the next receiver of the delegate's messages, which is how they arrive
        // in handleMsg.
        delegate->setNextDeliver(this);
    }
    update();
}

// The lowest selected row, since the set is ordered, and not the one clicked last: rows 3 and 7
// give 3. It is -1 when nothing is selected.
int IBaseTablePanelColumn::currentRow() const
{
    const std::set<int> rows = selectedRows();
    return rows.empty() ? -1 : *rows.begin();
}

// Hides QWidget::geometry(): inside this class the plain name means the row layout, not the
// widget's rectangle. It is a snapshot, so fetch it again after a change of scroll offset, row
// height or size.
RowGeometry IBaseTablePanelColumn::geometry() const
{
    return RowGeometry{rowCount(), m_nRowHeight, m_nGridWidth, m_nVerticalOffset, height()};
}

CBaseTableTipWidget* IBaseTablePanelColumn::tipWidget()
{
    // Made at the first cut text hovered: a table has a column for each field, few show a tip.
    if (m_pTip == nullptr) {
        m_pTip = new CBaseTableTipWidget(this);
        // setRowHeight and setGridLine reach only a tip that exists already, so a new one has to
        // take the current height here.
        m_pTip->setFixedHeight(m_nRowHeight + 2 * m_nGridWidth);
        m_pTip->hide();
    }
    return m_pTip;
}

// Places the tip in global coordinates, starting one pixel above the cell. The cell is remembered
// in column coordinates for wheelEvent to test the cursor against.
void IBaseTablePanelColumn::showTip(const QString& text, const QFont& font, const QRect& cell)
{
    m_tipCell = cell;
    tipWidget()->setTipFont(font);
    m_pTip->setTipText(text);
    QPoint position = mapToGlobal(QPoint(cell.left(), cell.top() - 1));
    const QScreen* shown = screen();
    const QRect area = shown != nullptr ? shown->availableGeometry() : QRect();
    if (area.isValid()) {
        // The right edge is handled first and the left one last, so a tip wider than the screen
        // starts at the left edge. With a right edge of 1919, a tip 300 wide wanted at 1800 moves
        // to 1619.
        if (position.x() + m_pTip->width() > area.right()) {
            position.setX(area.right() - m_pTip->width());
        }
        if (position.x() < area.left()) {
            position.setX(area.left());
        }
    }
    m_pTip->move(position);
    m_pTip->show();
    m_pTip->raise();
    // The chain may have changed since the last tip (a column's table docked elsewhere).
    for (QWidget* widget = this; widget != nullptr; widget = widget->parentWidget()) {
        // Installing the same filter again does not double it: Qt moves the existing entry.
        // Repeating this at each tip is therefore harmless.
        widget->installEventFilter(this);
    }
}

// Only watches and never consumes an event itself; each one goes on to the base class.
bool IBaseTablePanelColumn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize) && m_pTip != nullptr && m_pTip->isVisible() &&
        watched != m_pTip) {
        // Hiding first also makes the further moves and resizes of the same burst fail the
        // visibility test above, so they queue no second follow-up.
        m_pTip->hide();
        // After the layouts of the move or resize have placed the column.
        QTimer::singleShot(0, this, [this] { followTip(); });
    }
    return CBaseWidget::eventFilter(watched, event);
}

// The tip is already hidden when this runs, so doing nothing leaves it hidden. It comes back only
// if the cursor is over the column, no popup is open and the text there is still cut.
void IBaseTablePanelColumn::followTip()
{
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (isVisible() && rect().contains(at) && QApplication::activePopupWidget() == nullptr) {
        showTipIfElided(dataRowIndex(rowAt(at.y())));
    }
}

// The tip is a window, so its geometry is in screen coordinates and can be compared with the
// cursor position directly.
bool IBaseTablePanelColumn::tipCoversCursor() const
{
    return m_pTip != nullptr && m_pTip->geometry().contains(QCursor::pos());
}

// Four consecutive codes are sent on under the same code with l and text unchanged. The delegate's
// own w and data are dropped: w is replaced by the column id and data by null.
bool IBaseTablePanelColumn::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code >= msg::MsgDelegateValue1 && code <= msg::MsgDelegateValue1 + 3) {
        deliverMsg(code, static_cast<std::uint32_t>(m_nColumnId), l, text, nullptr);
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void IBaseTablePanelColumn::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void IBaseTablePanelColumn::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void IBaseTablePanelColumn::mouseMoveEvent(QMouseEvent* event)
{
    const int row = dataRowIndex(rowAt(event->pos().y()));
    showTipIfElided(row);
    // Row and column travel as unsigned values, so a row of -1 arrives as 4294967295 and the
    // receiver has to cast it back.
    deliverMsg(msg::MsgColumnRowHover, static_cast<std::uint32_t>(m_nColumnId), static_cast<std::uint32_t>(row),
               QString(), nullptr);
    event->ignore();
}

void IBaseTablePanelColumn::wheelEvent(QWheelEvent* event)
{
    // The QWidget handler ignores the event, which lets it climb to the parent for scrolling.
    QWidget::wheelEvent(event);
    // The remembered cell is in column coordinates and is mapped to the screen for the test; the
    // tip stays only while the cursor is still within that cell.
    if (m_pTip != nullptr && !QRect(mapToGlobal(m_tipCell.topLeft()), m_tipCell.size()).contains(QCursor::pos())) {
        m_pTip->hide();
    }
}

void IBaseTablePanelColumn::focusInEvent(QFocusEvent* event)
{
    // A column that takes no focus hands the event to its parent at once; one given another policy
    // handles it itself.
    if (focusPolicy() == Qt::NoFocus) {
        if (parentWidget() != nullptr) {
            QCoreApplication::sendEvent(parentWidget(), event);
        }
        return;
    }
    CBaseWidget::focusInEvent(event);
}

void IBaseTablePanelColumn::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    // A tip opening under the cursor makes the column receive a leave event. Hiding it then would
    // bring the cursor back over the column and show it again, so the tip would flicker.
    if (m_pTip != nullptr && !tipCoversCursor()) {
        m_pTip->hide();
    }
    update();
}

void IBaseTablePanelColumn::hideEvent(QHideEvent* event)
{
    // The tip is a window of its own: it would stay on the screen over a column that is gone.
    if (m_pTip != nullptr) {
        m_pTip->hide();
    }
    CBaseWidget::hideEvent(event);
}

CBaseHpfTablePanelColumn::CBaseHpfTablePanelColumn(int tableId, int columnId, CBaseTableHeader* header,
                                                   QWidget* parent)
    : IBaseTablePanelColumn(tableId, columnId, header, parent)
{
    rebuildMetrics();
    setFocusPolicy(Qt::NoFocus);
    setColumnVisible(true);
}

CBaseHpfTablePanelColumn::~CBaseHpfTablePanelColumn() = default;

// Must run after each change of m_pFont, or tips and widths are measured in the old font. The
// counter is shared by all columns and is not atomic, so this belongs to the GUI thread. Stamps
// start at 1 and are not reused: two columns with the same font still differ, and a width kept
// under an old stamp is recognisably stale.
void CBaseHpfTablePanelColumn::rebuildMetrics()
{
    static std::uint64_t s_nStamps = 0;
    m_pMetrics = std::make_unique<QFontMetrics>(m_pFont != nullptr ? *m_pFont : defaultColumnFont());
    m_nMetricsStamp = ++s_nStamps;
}

void CBaseHpfTablePanelColumn::setFontPixelSize(int pixelSize, bool repaint)
{
    // Works on a copy, because columnFont refers to a font other columns may share. The column
    // then keeps a pointer to the registered font, which has to stay valid as long as it is used
    // here.
    QFont font = columnFont();
    font.setPixelSize(pixelSize);
    m_pFont = &CUIResMgr::getInstance()->registerFont(font);
    rebuildMetrics();
    if (repaint) {
        update();
    }
}

void CBaseHpfTablePanelColumn::setBackgroundKey(const char* key)
{
    IBaseTablePanelColumn::setBackgroundKey(key);
    // The colour is resolved now and kept as a pointer; null leaves none. The base has already
    // requested the repaint, but that runs later from the event loop and so sees the new colour.
    m_pBackgroundColor = key != nullptr ? &CUIResMgr::getInstance()->color(QString::fromLatin1(key)) : nullptr;
}

// Makes this row the whole selection and the anchor for extendSelection. A row of -1 clears the
// selection: the range then holds -1, but an anchor of -1 makes the readers ignore the range.
void CBaseHpfTablePanelColumn::selectRow(int row)
{
    m_pickedRows.clear();
    m_rangeRows.clear();
    m_nAnchorRow = row;
    m_rangeRows.insert(row);
    update();
}

std::set<int> CBaseHpfTablePanelColumn::selectedRows() const
{
    std::set<int> rows = m_pickedRows;
    if (m_nAnchorRow != -1) {
        rows.insert(m_rangeRows.begin(), m_rangeRows.end());
    }
    return rows;
}

// First folds the current range into the picked rows, then removes the row or starts a new range
// of one. After selectRow(2), toggling 5 gives picked {2} and range {5}; toggling 2 then merges to
// {2, 5} and removes 2, leaving {5}. The anchor is now 2 although that row is not selected, so a
// following extension starts there.
void CBaseHpfTablePanelColumn::toggleRowSelection(int row)
{
    if (m_nAnchorRow != -1 && !m_rangeRows.empty()) {
        m_pickedRows.insert(m_rangeRows.begin(), m_rangeRows.end());
    }
    if (m_pickedRows.count(row) != 0) {
        m_pickedRows.erase(row);
        m_nAnchorRow = row;
        m_rangeRows.clear();
    } else {
        m_nAnchorRow = row;
        m_rangeRows = {row};
    }
    update();
}

// Rebuilds the range between anchor and row, both included, and leaves the anchor and the picked
// rows alone, so repeated steps can shrink or turn it. With anchor 5, row 2 gives 2 to 5 and then
// row 7 gives 5 to 7. Without an anchor the selection does not change.
void CBaseHpfTablePanelColumn::extendSelection(int row)
{
    if (m_nAnchorRow != -1) {
        m_rangeRows.clear();
        for (int i = std::min(m_nAnchorRow, row); i <= std::max(m_nAnchorRow, row); ++i) {
            m_rangeRows.insert(i);
        }
    }
    update();
}

// The same rule as selectedRows for one row, without building a set. Change the two together.
bool CBaseHpfTablePanelColumn::isRowSelected(int row) const
{
    return m_pickedRows.count(row) != 0 || (m_nAnchorRow != -1 && m_rangeRows.count(row) != 0);
}

// Without a model this and the two wider getters return the largest value of their type, not 0, so
// an absent value differs from a real zero.
int CBaseHpfTablePanelColumn::cellInt(int row) const
{
    return m_pModel != nullptr ? m_pModel->cellInt(row, columnId()) : INT_MAX;
}

qint64 CBaseHpfTablePanelColumn::cellInt64(int row) const
{
    return m_pModel != nullptr ? m_pModel->cellInt64(row, columnId()) : LLONG_MAX;
}

double CBaseHpfTablePanelColumn::cellDouble(int row) const
{
    return m_pModel != nullptr ? m_pModel->cellDouble(row, columnId()) : DBL_MAX;
}

// With a delegate the text comes from the row's key, not from the model's cell. If the model has
// no such row, the model's own cell text is used even then.
QString CBaseHpfTablePanelColumn::cellText(int row) const
{
    if (m_pModel == nullptr) {
        return QString();
    }
    if (delegate() != nullptr) {
        if (const HpfRowPtr rowObject = m_pModel->rowAt(row)) {
            return delegate()->keyText(rowObject->key());
        }
    }
    return m_pModel->cellText(row, columnId());
}

int CBaseHpfTablePanelColumn::columnType() const
{
    return m_pModel != nullptr ? m_pModel->columnType(columnId()) : 0;
}

// Flags belong to the column, so the row makes no difference.
int CBaseHpfTablePanelColumn::cellFlags(int row) const
{
    Q_UNUSED(row);
    return m_pModel != nullptr ? m_pModel->cellFlags(columnId()) : 0;
}

void CBaseHpfTablePanelColumn::showTipIfElided(int row)
{
    if (m_bDragging) {
        return;
    }
    const int r = tipRowIndex(row);
    const QRect cell = fullRowRect(r);
    // The band leaves out half a row at the top and at the bottom. With rows of 20 in a height of
    // 200 it covers y 10 to 189, so a row of which only y 0 to 7 is in sight gets no tip.
    const QRect wholeRows(0, rowHeight() / 2, width(), height() - rowHeight());
    if (!cell.intersects(wholeRows) || !m_pMetrics || (tableOptions() & ElidedTextTip) == 0) {
        return;
    }
    const QString text = cellText(r);
    if (text.isEmpty()) {
        return;
    }
    // The room the paint cuts the text in.
    const int available = textRect(hitRowRect(r)).width();
    // The delegate measures its own text, as it may lay it out differently. Text that fits exactly
    // is not cut: 80 needed in 80 gives no tip, 81 does.
    const int needed = delegate() != nullptr ? delegate()->textWidth(text) : m_pMetrics->horizontalAdvance(text);
    if (available < needed) {
        showTip(text, columnFont(), cell);
    }
}

QSize CBaseHpfTablePanelColumn::cellSizeHint(int row) const
{
    if (delegate() != nullptr) {
        const QSize hint = delegate()->sizeHint(row);
        // A width of 0 means the delegate has no hint, and the model's text is measured instead.
        // With a real hint the height is that of the whole column, not of a cell, so only the
        // width is of use for measuring.
        if (hint.width() != 0) {
            return {hint.width(), height()};
        }
    }
    if (m_pMetrics && m_pModel != nullptr) {
        return m_pMetrics->size(0, m_pModel->cellText(row, columnId()));
    }
    return {0, 0};
}

// Measures as cellSizeHint does but from a row object, without asking the model. The result holds
// only for the current metricsStamp, and margins have to be added by the caller.
int CBaseHpfTablePanelColumn::rowTextWidth(const IBaseHpfTableData& row) const
{
    return m_pMetrics ? m_pMetrics->size(0, row.text(columnId())).width() : 0;
}

// The model is not owned and must outlive its use here, or be replaced by null. The row count and
// the selection stay as they were.
void CBaseHpfTablePanelColumn::setModel(IBaseHpfTableModel* model)
{
    m_pModel = model;
    update();
}

// The column does not ask the model how many rows it has, so this count has to be kept in step
// with the model's.
void CBaseHpfTablePanelColumn::setRowCount(int n)
{
    m_nRowCount = n;
    update();
}

void CBaseHpfTablePanelColumn::setAlignment(int alignment, bool repaint)
{
    m_nAlignment = alignment;
    if (repaint) {
        update();
    }
}

void CBaseHpfTablePanelColumn::setColumnFont(const QFont* font, bool repaint)
{
    m_pFont = font != nullptr ? &CUIResMgr::getInstance()->registerFont(*font) : nullptr;
    // Done even when no repaint is asked for, since tips and widths are measured between paints
    // too.
    rebuildMetrics();
    if (repaint) {
        update();
    }
}

const QFont& CBaseHpfTablePanelColumn::columnFont() const
{
    return m_pFont != nullptr ? *m_pFont : defaultColumnFont();
}

// Repaints on each call, changed or not; isNewDropRow lets a caller skip the steps that stay on
// one row. While dragging is set, showTipIfElided shows nothing.
void CBaseHpfTablePanelColumn::setDropIndicator(bool dragging, int dropRow)
{
    m_bDragging = dragging;
    m_nDropRow = dropRow;
    update();
}

// Empties the selection and the delegate's rows but leaves the model and fonts alone. It requests
// no repaint; setRowCount does when a new count is set.
void CBaseHpfTablePanelColumn::resetRows()
{
    m_pickedRows.clear();
    m_rangeRows.clear();
    m_nRowCount = 0;
    if (delegate() != nullptr) {
        delegate()->clearRows();
    }
}

void CBaseHpfTablePanelColumn::sortModel(int columnId, int order)
{
    if (m_pModel != nullptr) {
        m_pModel->sortByColumn(columnId, order);
    }
}

bool CBaseHpfTablePanelColumn::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                         void* data)
{
    switch (code) {
    case msg::MsgColumnRepaint:
        update();
        return false;
    case msg::MsgLineEditingFinished:
    case msg::MsgLineFocusOut:
        return true;
    default:
        return IBaseTablePanelColumn::handleMsg(code, w, l, text, data);
    }
}

// Finds the row under the cursor and gives the delegate its key instead of its index, so the
// delegate does not depend on the row's position. Where the model has no row, such as below the
// last one, the delegate hears nothing.
void CBaseHpfTablePanelColumn::routeToDelegate(QMouseEvent* event, MouseKind kind)
{
    if (delegate() == nullptr || m_pModel == nullptr) {
        return;
    }
    const int row = rowAt(event->pos().y());
    const HpfRowPtr rowObject = m_pModel->rowAt(row);
    if (!rowObject) {
        return;
    }
    const QString key = rowObject->key();
    switch (kind) {
    case MouseKind::Press:
        delegate()->mousePress(key, hitRowRect(row), event);
        break;
    case MouseKind::Release:
        delegate()->mouseRelease(key, hitRowRect(row), event);
        break;
    case MouseKind::Move:
        delegate()->mouseMove(key, hitRowRect(row), event);
        break;
    }
}

void CBaseHpfTablePanelColumn::mousePressEvent(QMouseEvent* event)
{
    routeToDelegate(event, MouseKind::Press);
    // Runs after the delegate and ignores the event whatever the delegate did with it, so a
    // delegate cannot keep a press from the parent.
    IBaseTablePanelColumn::mousePressEvent(event);
}

void CBaseHpfTablePanelColumn::mouseReleaseEvent(QMouseEvent* event)
{
    routeToDelegate(event, MouseKind::Release);
    IBaseTablePanelColumn::mouseReleaseEvent(event);
}

void CBaseHpfTablePanelColumn::mouseMoveEvent(QMouseEvent* event)
{
    routeToDelegate(event, MouseKind::Move);
    IBaseTablePanelColumn::mouseMoveEvent(event);
}

CHpfTableNumberColumn::CHpfTableNumberColumn(int tableId, int columnId, CBaseTableHeader* header, QWidget* parent)
    : CBaseHpfTablePanelColumn(tableId, columnId, header, parent)
{
}

// The base constructor made the column visible, so it stays shown until the first call here
// without RowNumbers.
void CHpfTableNumberColumn::setTableOptions(unsigned int flags)
{
    CBaseHpfTablePanelColumn::setTableOptions(flags);
    setColumnVisible((flags & RowNumbers) != 0);
}

void CBaseHpfTablePanelColumn::applyTextStyle(const char* colorKey, const char* fontKey)
{
    CUIResMgr* skin = CUIResMgr::getInstance();
    setTextColor(colorKey != nullptr ? &skin->color(QString::fromLatin1(colorKey)) : nullptr);
    const QFont* font = fontKey != nullptr ? &skin->font(QString::fromLatin1(fontKey)) : nullptr;
    // Setting the colour requests no repaint, so the one forced here serves both. A null font key
    // brings back the default font.
    setColumnFont(font, true);
}

void CHpfTableNumberColumn::setTextStyle(const char* colorKey, const char* fontKey)
{
    applyTextStyle(colorKey, fontKey);
}

// Goes past the model-backed column straight to the widget base, so a press here reaches no
// delegate.
void CHpfTableNumberColumn::mousePressEvent(QMouseEvent* event)
{
    CBaseWidget::mousePressEvent(event);
}

// Skips the delegate, the tip and the hover message of the other columns.
void CHpfTableNumberColumn::mouseMoveEvent(QMouseEvent* event)
{
    CBaseWidget::mouseMoveEvent(event);
}

void CHpfTableNumberColumn::focusOutEvent(QFocusEvent* event)
{
    event->ignore();
}

void CHpfTableNumberColumn::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
}

}  // namespace norva::pylon::uicore
