/*
 * Runs a table's header row: it keeps the column cells in display order, places them, and turns
 * mouse input into messages about resizing, dragging, clicks and menus. Column ids stay fixed
 * while positions change, so a map from id to position has to be renumbered after each reorder.
 * Locked columns form a block at the front whose length is counted separately. Changes to the
 * cells flow through the visible list, then the content width, then the layout, which handles
 * scrolling and right-to-left mirroring in one place. Resizes and drops are only announced; the
 * receiver of the message has to apply them.
 */
#include "core/UiCore/Table/table_header.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_geometry.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

// Reach in pixels to either side of a column border, inclusive, within which a press grabs it for
// resizing.
constexpr int kResizeReach = 8;
// The pointer must move more than this many pixels from the press before it becomes a drag; a
// smaller move can still end as a click.
constexpr int kDragThreshold = 10;
constexpr int kShiftIntervalMs = 20;

// Negative values survive the trip: -1 travels as 0xFFFFFFFF and fromWire gives -1 back, which the
// messages use for "no column".
std::uint32_t wire(int value)
{
    return static_cast<std::uint32_t>(value);
}

int fromWire(std::uint32_t value)
{
    return static_cast<int>(value);
}

// Mirrored, the far edge is the left one: a column it would cut is moved out of view, so the side
// shows whole columns only and the strip stays empty until a scroll brings the column in whole.
// Returns where the whole columns begin.
int hideCutAtFarEdge(const QList<CBaseTableHeaderCell*>& cells, int gridWidth)
{
    int wholeFrom = 0;
    for (CBaseTableHeaderCell* cell : cells) {
        // Locked cells are exempt. A cell at x -30 that is 100 wide, with grid 1, is moved to
        // -100, and the strip up to 69 is reported so that the filler can paint it.
        if (cell->isCellVisible() && !cell->isLocked() && cell->x() < 0 && cell->x() + cell->width() > 0) {
            wholeFrom = std::max(wholeFrom, cell->x() + cell->width() - gridWidth);
            cell->move(-cell->width(), 0);
        }
    }
    return wholeFrom;
}

}  // namespace

CBaseTableHeader::CBaseTableHeader(int tableId, QWidget* parent) : CBaseWidget(parent), m_nTableId(tableId)
{
    Q_UNUSED(m_nTableId);
    setObjectName(QStringLiteral("xub_basetableheader"));
    m_nCellHeight = height() - 2 * m_nGridWidth;
    m_pNumberCell = new CBaseTableNumberCell(m_strCellImage, m_cuts[0], m_cuts[1], m_cuts[2], m_cuts[3], this);
    m_pNumberCell->setTableOptions(m_nTableOptions);
    // Locked like the columns of the front block, although it is never part of m_cells or of
    // m_nLockedCount.
    m_pNumberCell->setLocked(true);
    m_pNumberCell->setContentWidth(m_nNumberCellWidth);
    m_pFillerCell = new CBaseTablePlaceHolderCell(m_strCellImage, m_cuts[0], m_cuts[1], m_cuts[2], m_cuts[3], this);
    m_pFillerCell->setTableOptions(m_nTableOptions);
    m_pDragTimer = new QTimer(this);
    connect(m_pDragTimer, &QTimer::timeout, this, &CBaseTableHeader::onDragTimerTimeout);
}

CBaseTableHeader::~CBaseTableHeader()
{
    for (CBaseTableHeaderCell* cell : m_cells) {
        recycleCell(cell);
    }
}

CBaseTableHeaderCell* CBaseTableHeader::takeCell(int columnId)
{
    // take() removes the entry from the pool and yields null for an unknown id, in which case a
    // new cell is built.
    CBaseTableHeaderCell* cell = m_recycled.take(columnId);
    if (cell != nullptr) {
        cell->setCellImage(m_strCellImage, m_cuts[0], m_cuts[1], m_cuts[2], m_cuts[3]);
        cell->setParent(this);
    } else {
        cell = new CBaseTableHeaderCell(m_strCellImage, columnId, m_cuts[0], m_cuts[1], m_cuts[2], m_cuts[3], this);
    }
    // A pooled cell may still carry the visibility of its earlier use, so both paths start visible
    // and unlocked.
    cell->setCellVisible(true);
    cell->setLocked(false);
    CUIResMgr* skin = CUIResMgr::getInstance();
    cell->setTextMargins(skin->size(QStringLiteral("siz_hpf_table_cell_margin_x")),
                         skin->size(QStringLiteral("siz_hpf_table_cell_margin_t")),
                         skin->size(QStringLiteral("siz_hpf_table_cell_margin_y")),
                         skin->size(QStringLiteral("siz_hpf_table_cell_margin_b")));
    return cell;
}

void CBaseTableHeader::recycleCell(CBaseTableHeaderCell* cell)
{
    // The cell goes into the pool under its id, so the same id later gets the same widget back. It
    // is not taken out of m_cells or m_positions; the caller has to do that.
    m_recycled.insert(cell->columnId(), cell);
    cell->setFilterable(false);
    cell->setLocked(false);
    cell->setText(QString());
    cell->hide();
}

void CBaseTableHeader::styleCell(CBaseTableHeaderCell* cell)
{
    cell->setContentHeight(m_nCellHeight);
    cell->setBorder(m_pGridKey, m_nGridWidth);
    cell->setCellImage(m_strCellImage, m_cuts[0], m_cuts[1], m_cuts[2], m_cuts[3]);
    cell->setTextStyle(m_pTextColorKey, m_pFontKey);
}

void CBaseTableHeader::afterCellChange()
{
    // The order matters: the width and the layout follow from the current cells, and the hit test
    // needs the rebuilt list. The number cell is raised last because newly created cells stack
    // above it, and scrolled columns must pass beneath it.
    rebuildVisibleCells();
    updateContentWidth();
    layoutCells();
    m_pNumberCell->raise();
}

void CBaseTableHeader::setCellCount(int n)
{
    // Only grows the header: with n at or below the present count no cell is added or removed, and
    // the cells are just styled again.
    while (m_cells.size() < n) {
        // Pooled ids are reused first, lowest first. Otherwise the search starts at the count:
        // with ids 0, 1 and 3 in use, 3 is taken, so the new column gets 4.
        int id = m_recycled.isEmpty() ? m_cells.size() : m_recycled.firstKey();
        while (m_recycled.isEmpty() && m_positions.contains(id)) {
            ++id;  // a free id: the count may name a column that is still there
        }
        CBaseTableHeaderCell* cell = takeCell(id);
        cell->setTableOptions(m_nTableOptions);
        // Must come before the append, while the size still equals the index the new cell will
        // get.
        m_positions.insert(id, m_cells.size());
        m_cells.append(cell);
    }
    for (CBaseTableHeaderCell* cell : m_cells) {
        styleCell(cell);
    }
    styleCell(m_pFillerCell);
    styleCell(m_pNumberCell);
    afterCellChange();
}

int CBaseTableHeader::addCell()
{
    int id = m_recycled.isEmpty() ? m_cells.size() : m_recycled.firstKey();
    while (m_recycled.isEmpty() && m_positions.contains(id)) {
        ++id;
    }
    CBaseTableHeaderCell* cell = takeCell(id);
    cell->setTableOptions(m_nTableOptions);
    m_positions.insert(id, m_cells.size());
    m_cells.append(cell);
    styleCell(cell);
    afterCellChange();
    return id;
}

void CBaseTableHeader::removeCell(int columnId)
{
    CBaseTableHeaderCell* cell = cellOf(columnId);
    if (cell != nullptr) {
        // Has to be read before recycleCell, which clears the lock; the count must always match
        // the length of the locked block.
        if (cell->isLocked()) {
            --m_nLockedCount;
        }
        recycleCell(cell);
        // The position is looked up while the map still holds the old numbering; renumberPositions
        // then closes the gap.
        m_cells.removeAt(m_positions.value(columnId));
        renumberPositions();
    }
    afterCellChange();
}

void CBaseTableHeader::clearCells()
{
    for (CBaseTableHeaderCell* cell : m_cells) {
        recycleCell(cell);
    }
    m_nLockedCount = 0;
    m_cells.clear();
    m_visibleCells.clear();
    m_positions.clear();
    afterCellChange();
}

void CBaseTableHeader::renumberPositions()
{
    // Rebuilds the map as the exact inverse of m_cells. Any change to the order or the number of
    // cells needs this, or cellOf would return the wrong cell.
    m_positions.clear();
    for (int i = 0; i < m_cells.size(); ++i) {
        m_positions.insert(m_cells[i]->columnId(), i);
    }
}

void CBaseTableHeader::moveCell(int from, int to)
{
    // Out-of-range or equal positions are ignored. Neither the locked block nor the visible list
    // is looked after here, so callers keep the block intact and call rebuildVisibleCells.
    if (from == to || from < 0 || to < 0 || from >= m_cells.size() || to >= m_cells.size()) {
        return;
    }
    m_cells.move(from, to);
    renumberPositions();
}

void CBaseTableHeader::moveCellAndRelayout(int from, int to)
{
    moveCell(from, to);
    rebuildVisibleCells();
    layoutCells();
    update();
}

void CBaseTableHeader::setColumnLocked(int columnId, bool locked)
{
    CBaseTableHeaderCell* cell = cellOf(columnId);
    if (cell == nullptr) {
        return;
    }
    const bool wasLocked = cell->isLocked();
    // Only a change moves the cell: moving an already locked cell to the block's end would
    // leave an unlocked one inside the block.
    if (locked && !wasLocked) {
        // With 2 locked columns, locking position 5 moves it to 2 and the block grows to 3
        // columns, 0 to 2.
        moveCell(positionOf(columnId), m_nLockedCount);
        ++m_nLockedCount;
    } else if (!locked && wasLocked) {
        // The cell goes to the last place of the block, which then shrinks by one, so it becomes
        // the first unlocked column.
        moveCell(positionOf(columnId), m_nLockedCount - 1);
        --m_nLockedCount;
    }
    cell->setLocked(locked);
    rebuildVisibleCells();
    layoutCells();
    update();
}

void CBaseTableHeader::setColumnVisible(int columnId, bool visible)
{
    if (CBaseTableHeaderCell* cell = cellOf(columnId)) {
        // A hidden column keeps its position and id; it only drops out of the visible list, the
        // content width and the layout.
        cell->setCellVisible(visible);
        rebuildVisibleCells();
        updateContentWidth();
    }
}

void CBaseTableHeader::setColumnWidth(int columnId, int width)
{
    if (CBaseTableHeaderCell* cell = cellOf(columnId)) {
        // This width is without borders, unlike the one in a layout string, which includes them.
        cell->setContentWidth(width);
        updateContentWidth();
    }
}

void CBaseTableHeader::setColumnText(int columnId, const QString& text)
{
    if (CBaseTableHeaderCell* cell = cellOf(columnId)) {
        cell->setText(text);
    }
}

QString CBaseTableHeader::columnText(int columnId) const
{
    const CBaseTableHeaderCell* cell = cellOf(columnId);
    return cell != nullptr ? cell->text() : QString();
}

void CBaseTableHeader::setColumnIcon(int columnId, const QString& imageKey)
{
    if (CBaseTableHeaderCell* cell = cellOf(columnId)) {
        cell->setSortIcon(imageKey);
    }
}

void CBaseTableHeader::setColumnFilterable(int columnId, bool filterable)
{
    if (CBaseTableHeaderCell* cell = cellOf(columnId)) {
        cell->setFilterable(filterable);
    }
}

void CBaseTableHeader::setColumnFiltered(int columnId, bool filtered)
{
    if (CBaseTableHeaderCell* cell = cellOf(columnId)) {
        cell->setFiltered(filtered);
    }
}

void CBaseTableHeader::setColumnArrow(int columnId, bool alwaysShown, bool pressRequestsMenu)
{
    if (CBaseTableHeaderCell* cell = cellOf(columnId)) {
        cell->setArrow(alwaysShown, pressRequestsMenu);
    }
}

void CBaseTableHeader::setTableOptions(unsigned int flags)
{
    m_nTableOptions = flags;
    for (CBaseTableHeaderCell* cell : m_cells) {
        cell->setTableOptions(flags);
    }
    m_pFillerCell->setTableOptions(flags);
    m_pNumberCell->setTableOptions(flags);
    rebuildVisibleCells();
    updateContentWidth();
}

void CBaseTableHeader::setFontPixelSize(int pixels)
{
    for (CBaseTableHeaderCell* cell : m_cells) {
        cell->setFontPixelSize(pixels);
    }
    m_pFillerCell->setFontPixelSize(pixels);
    m_pNumberCell->setFontPixelSize(pixels);
}

void CBaseTableHeader::setCellHeight(int height)
{
    m_nCellHeight = height;
    for (CBaseTableHeaderCell* cell : m_cells) {
        cell->setContentHeight(height);
    }
    m_pFillerCell->setContentHeight(height);
    m_pNumberCell->setContentHeight(height);
    // The header is as high as a cell plus its top and bottom borders: 24 with grid 1 gives 26. A
    // height of 0 or less collapses it.
    resize(width(), height > 0 ? height + 2 * m_nGridWidth : 0);
    // A table without a header row: its cells (their borders alone are 2 px high) are not shown.
    if (height <= 0 && !isHidden()) {
        // The flag records that the hiding was done here, so a later positive height does not show
        // a header that was hidden for another reason.
        m_bHiddenForNoHeight = true;
        hide();
    } else if (height > 0 && m_bHiddenForNoHeight) {
        m_bHiddenForNoHeight = false;
        show();
    }
}

void CBaseTableHeader::setCellImage(const QString& imageKey, int x1, int x2, int y1, int y2)
{
    m_strCellImage = imageKey;
    m_cuts[0] = x1;
    m_cuts[1] = x2;
    m_cuts[2] = y1;
    m_cuts[3] = y2;
    for (CBaseTableHeaderCell* cell : m_cells) {
        cell->setCellImage(imageKey, x1, x2, y1, y2);
    }
    m_pFillerCell->setCellImage(imageKey, x1, x2, y1, y2);
    m_pNumberCell->setCellImage(imageKey, x1, x2, y1, y2);
}

void CBaseTableHeader::setTextStyle(const char* colorKey, const char* fontKey)
{
    m_pTextColorKey = colorKey;
    m_pFontKey = fontKey;
    for (CBaseTableHeaderCell* cell : m_cells) {
        cell->setTextStyle(colorKey, fontKey);
    }
    m_pFillerCell->setTextStyle(colorKey, fontKey);
    m_pNumberCell->setTextStyle(colorKey, fontKey);
}

void CBaseTableHeader::setGridLine(const char* colorKey, int width)
{
    m_pGridKey = colorKey;
    m_nGridWidth = width;
    for (CBaseTableHeaderCell* cell : m_cells) {
        cell->setBorder(colorKey, width);
    }
    m_pFillerCell->setBorder(colorKey, width);
    m_pNumberCell->setBorder(colorKey, width);
    updateContentWidth();
    // The parameter hides the width() method, hence this->. The layout is repeated below because a
    // hidden widget gets its resize event only when shown, and the filler takes its height from
    // the header.
    resize(this->width(), m_nCellHeight > 0 ? m_nCellHeight + 2 * width : 0);
    layoutCells();
    update();
}

void CBaseTableHeader::setScrollOffset(int x)
{
    m_nHorizontalOffset = x;
    layoutCells();
}

void CBaseTableHeader::setNumberCellWidth(int width)
{
    m_nNumberCellWidth = width;
    if ((m_nTableOptions & RowNumbers) != 0) {
        m_pNumberCell->setContentWidth(width);
    }
    updateContentWidth();
}

void CBaseTableHeader::applyLayoutString(const QString& text)
{
    // Reads entries of the form id-flags-width, separated by commas, and puts the columns in that
    // order. In "2-3-100,0-1-80" column 2 comes first, visible (bit 1) and locked (bit 2), 100
    // wide with borders; column 0 follows, visible, unlocked and 80 wide.
    m_nLockedCount = 0;
    int i = 0;
    bool unlockedSeen = false;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char('-'));
        // A negative number adds a dash and thus a fourth part, so such an entry is dropped as
        // well.
        if (parts.size() != 3) {
            continue;
        }
        bool okId = false;
        bool okFlags = false;
        bool okWidth = false;
        const int id = parts[0].trimmed().toInt(&okId);
        const int flags = parts[1].trimmed().toInt(&okFlags);
        const int width = parts[2].trimmed().toInt(&okWidth);
        CBaseTableHeaderCell* cell = okId ? cellOf(id) : nullptr;
        // A rejected entry does not advance i, so the next valid one takes its place and no gap
        // arises.
        if (!okFlags || !okWidth || cell == nullptr || id < 0 || id >= m_cells.size() || width <= 0 ||
            i >= m_cells.size()) {
            continue;
        }
        moveCell(positionOf(id), i);
        cell->setCellVisible((flags & 1) != 0);
        // A lock is honoured only while no unlocked column has come before; otherwise the locked
        // columns would not form one block at the front.
        const bool locked = (flags & 2) != 0 && !unlockedSeen;
        unlockedSeen = unlockedSeen || !locked;
        cell->setLocked(locked);
        cell->setContentWidth(width - 2 * cell->borderWidth());
        if (locked) {
            ++m_nLockedCount;
        }
        ++i;
    }
    // Only the visible list is brought up to date; placing the cells and announcing the width
    // happen in updateContentWidth.
    rebuildVisibleCells();
}

CBaseTableHeaderCell* CBaseTableHeader::cellOf(int columnId) const
{
    const auto it = m_positions.constFind(columnId);
    // An unknown id gives null, and the setters and getters above and below rely on that to ignore
    // it.
    return it == m_positions.cend() ? nullptr : cellAt(it.value());
}

CBaseTableHeaderCell* CBaseTableHeader::cellAt(int position) const
{
    return position >= 0 && position < m_cells.size() ? m_cells[position] : nullptr;
}

int CBaseTableHeader::columnIdAt(int position) const
{
    const CBaseTableHeaderCell* cell = cellAt(position);
    return cell != nullptr ? cell->columnId() : -1;
}

int CBaseTableHeader::positionOf(int columnId) const
{
    return m_positions.value(columnId, -1);
}

bool CBaseTableHeader::isColumnLocked(int columnId) const
{
    const CBaseTableHeaderCell* cell = cellOf(columnId);
    return cell != nullptr && cell->isLocked();
}

bool CBaseTableHeader::isColumnVisible(int columnId) const
{
    const CBaseTableHeaderCell* cell = cellOf(columnId);
    return cell != nullptr && cell->isCellVisible();
}

int CBaseTableHeader::numberCellWidth() const
{
    if ((m_nTableOptions & RowNumbers) == 0 || m_pNumberCell == nullptr) {
        return 0;
    }
    // The full width with both borders, or 0 while row numbers are off, so callers can add it
    // without a test of their own.
    return m_pNumberCell->contentWidth() + 2 * m_pNumberCell->borderWidth();
}

QSize CBaseTableHeader::columnFitSize(int columnId) const
{
    const int margin = CUIResMgr::getInstance()->size(QStringLiteral("siz_table_column_x_min_margin"));
    const CBaseTableHeaderCell* cell = cellOf(columnId);
    if (cell == nullptr) {
        // An unknown column still yields the two margins as width, with height 0.
        return {2 * margin, 0};
    }
    const QSize hint = cell->minimumSizeHint();
    return {hint.width() + 2 * margin, hint.height()};
}

int CBaseTableHeader::titleWidth(int columnId, int pixelSize) const
{
    const CBaseTableHeaderCell* cell = cellOf(columnId);
    return cell != nullptr ? cell->titleWidth(pixelSize) : 0;
}

QStringList CBaseTableHeader::clippedTitles() const
{
    QStringList titles;
    for (const CBaseTableHeaderCell* cell : m_visibleCells) {
        if (cell->isCellVisible() && cell->titleClipped()) {
            titles << cell->text();
        }
    }
    return titles;
}

int CBaseTableHeader::positionAtX(int x) const
{
    // Binary search over the visible cells for the one at x, returning its position in m_cells or
    // -1. Each cell is widened by the grid width on both sides, so at a shared border either
    // neighbour may match and the first one probed wins.
    int low = 0;
    int high = m_visibleCells.size() - 1;
    // The visible list is in logical x order, whichever way the cells are laid out.
    const int at = logicalX(x);
    while (low <= high) {
        const int mid = (low + high) / 2;
        const CBaseTableHeaderCell* cell = m_visibleCells[mid];
        const int left = logicalLeft(cell);
        const int right = left + cell->width() - 1;
        if (at < left - m_nGridWidth) {
            high = mid - 1;
        } else if (at > right + m_nGridWidth) {
            low = mid + 1;
        } else {
            int index = mid;
            // A hit on the number cell answers for the first column after it; with nothing after
            // it the result is -1.
            if (index == 0 && m_visibleCells[0] == m_pNumberCell) {
                index = 1;
            }
            return index < m_visibleCells.size() ? positionOf(m_visibleCells[index]->columnId()) : -1;
        }
    }
    return -1;
}

int CBaseTableHeader::pressedColumnId() const
{
    // Uses the x of the last mouse press, so the answer is where that press fell, even if the
    // pointer has moved since.
    return columnIdAt(positionAtX(m_nHeaderPressX));
}

void CBaseTableHeader::rebuildVisibleCells()
{
    m_visibleCells.clear();
    // The number cell takes part only while it is shown: hidden, it would answer for the first
    // column at a place where it is not.
    if ((m_nTableOptions & RowNumbers) != 0) {
        m_visibleCells.append(m_pNumberCell);
    }
    for (CBaseTableHeaderCell* cell : m_cells) {
        if (cell->isCellVisible()) {
            m_visibleCells.append(cell);
        }
    }
    // The filler goes last, as it starts where the columns end; this keeps the list in the x order
    // that positionAtX needs.
    if ((m_nTableOptions & HeaderFiller) != 0) {
        m_visibleCells.append(m_pFillerCell);
    }
}

void CBaseTableHeader::updateContentWidth()
{
    // Neighbours share a border, so each cell adds its width less one grid line and the first line
    // is counted once: two cells of 100 with grid 1 make 1 + 99 + 99 = 199. The filler is not
    // counted.
    int content = m_nGridWidth;
    if ((m_nTableOptions & RowNumbers) != 0) {
        content += m_pNumberCell->width() - m_nGridWidth;
    }
    for (const CBaseTableHeaderCell* cell : m_cells) {
        if (cell->isCellVisible()) {
            content += cell->width() - m_nGridWidth;
        }
    }
    m_nContentWidth = content;
    // The cells are placed before the message goes out, so a receiver that asks for positions gets
    // the new ones.
    layoutCells();
    deliverMsg(msg::MsgHeaderContentWidth, wire(-1), wire(content), QString(), nullptr);
}

bool CBaseTableHeader::isMirrored() const
{
    return (m_nTableOptions & RightToLeft) != 0;
}

void CBaseTableHeader::moveToLogical(QWidget* widget, int logicalX)
{
    // Logical x counts from the side where the columns start. In a mirrored header 300 wide, a
    // cell 100 wide at logical 0 goes to x 200; logicalLeft turns that back into 0.
    widget->move(isMirrored() ? width() - logicalX - widget->width() : logicalX, 0);
}

int CBaseTableHeader::logicalLeft(const QWidget* widget) const
{
    return isMirrored() ? width() - widget->x() - widget->width() : widget->x();
}

int CBaseTableHeader::logicalX(int x) const
{
    // Mirrors a pixel and not an edge, hence the -1: in a width of 300, pixel 299 becomes 0.
    return isMirrored() ? width() - 1 - x : x;
}

void CBaseTableHeader::placeCell(CBaseTableHeaderCell* cell, int& x)
{
    // x already has the scroll offset taken off; adding it back keeps a locked cell in place while
    // the others scroll. The step then lets the next cell overlap by one grid line.
    moveToLogical(cell, cell->isLocked() ? x + m_nHorizontalOffset : x);
    x += cell->width() - m_nGridWidth;
}

void CBaseTableHeader::layoutCells()
{
    int x = -m_nHorizontalOffset;
    if ((m_nTableOptions & RowNumbers) != 0 && m_pNumberCell->isCellVisible()) {
        moveToLogical(m_pNumberCell, x + m_nHorizontalOffset);
        x += m_pNumberCell->width() - m_nGridWidth;
    }
    // Outside a drag the cells simply follow m_cells. During one they follow the slots, so a
    // layout caused by scrolling keeps the shifted order.
    if (m_nDragState != 3) {
        for (CBaseTableHeaderCell* cell : m_cells) {
            if (cell->isCellVisible()) {
                placeCell(cell, x);
            }
        }
    } else {
        const CBaseTableHeaderCell* dragged = draggedCell();
        for (int s = 0; s < m_cells.size(); ++s) {
            // Slots carry the positions from the start of the drag, so hidden columns leave holes
            // in the numbering; a slot without an entry is passed over.
            const auto it = m_reverseSlots.constFind(s);
            if (it != m_reverseSlots.cend()) {
                if (CBaseTableHeaderCell* cell = cellAt(it.value())) {
                    placeCell(cell, x);
                }
            } else if (s == m_nCurrentSlot && dragged != nullptr) {
                // The dragged cell follows the pointer and is not placed, but its slot is kept
                // open at its width.
                x += dragged->width() - m_nGridWidth;
            }
        }
    }
    coverUnderLocked();
    // Must follow the placing, since it reads the final x of each cell. It is left out during a
    // drag, where it could push the dragged cell out of view.
    const int wholeFrom = isMirrored() && m_nDragState != 3 ? hideCutAtFarEdge(m_cells, m_nGridWidth) : 0;
    if ((m_nTableOptions & HeaderFiller) != 0) {
        // The filler takes what the columns leave free. Mirrored, that lies at the left, and it
        // also covers the strip of a column that was moved out of view.
        const int fill = std::max(std::max(width() - x, 0), wholeFrom);
        m_pFillerCell->setGeometry(isMirrored() ? 0 : x, 0, fill, height());
    }
    rebuildGeometryMaps();
}

void CBaseTableHeader::coverUnderLocked()
{
    // Left to right only: mirrored, the cells are cut at the far edge instead.
    int edge = 0;
    if (!isMirrored()) {
        if ((m_nTableOptions & RowNumbers) != 0 && m_pNumberCell->isCellVisible()) {
            edge = m_pNumberCell->x() + m_pNumberCell->width() - m_nGridWidth;
        }
        for (const CBaseTableHeaderCell* cell : m_cells) {
            if (cell->isLocked() && cell->isCellVisible()) {
                edge = std::max(edge, cell->x() + cell->width() - m_nGridWidth);
            }
        }
    }
    for (CBaseTableHeaderCell* cell : m_cells) {
        // Tells each unlocked cell how many of its left pixels lie beneath the locked block: with
        // the block ending at 120 and the cell at x 90, 30 are covered. Locked cells get 0.
        cell->setCoveredLeft(cell->isLocked() ? 0 : std::max(edge - cell->x(), 0));
    }
}

void CBaseTableHeader::rebuildGeometryMaps()
{
    m_xMap.clear();
    m_widthMap.clear();
    for (const CBaseTableHeaderCell* cell : m_cells) {
        m_xMap.insert(cell->columnId(), cell->x());
        m_widthMap.insert(cell->columnId(), cell->width());
    }
}

void CBaseTableHeader::rebuildReverseSlots()
{
    m_reverseSlots.clear();
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) {
        // Turns position-to-slot into slot-to-position for layoutCells. No two cells share a slot,
        // so nothing is lost.
        m_reverseSlots.insert(it.value(), it.key());
    }
}

void CBaseTableHeader::retranslateUi()
{
    m_pNumberCell->retranslate();
}

bool CBaseTableHeader::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgButtonPress:
        // Column 0 can be dragged only with FirstColumnMovable set; the message counts as handled
        // either way.
        if (fromWire(w) != 0 || (m_nTableOptions & FirstColumnMovable) != 0) {
            beginDrag(fromWire(w), fromWire(l));
        }
        return true;
    case msg::MsgButtonDragMove:
        if ((m_nTableOptions & ColumnMove) != 0 && m_nDragState >= 2) {
            const int x = fromWire(l);
            // The threshold applies only until the drag has begun; afterwards each move counts,
            // also one back to the start.
            if (m_nDragState == 3 || std::abs(x - m_nPressX) > kDragThreshold) {
                m_nDragState = 3;
                dragTo(x);
            }
        }
        return true;
    case msg::MsgButtonRelease:
        endDrag();
        return true;
    case msg::MsgCommand:
        // endDrag returns true only if the press never became a drag, so dropping a column does
        // not also count as a click on it.
        if (endDrag()) {
            deliverMsg(msg::MsgHeaderClicked, wire(-1), w, QString(), nullptr);
        }
        return true;
    case msg::MsgButtonLeave:
        if (fromWire(l) == 3) {
            endDrag();
        }
        return true;
    case msg::MsgHeaderArrow:
        deliverMsg(msg::MsgColumnMenu, w, 0, QString(), nullptr);
        return true;
    default:
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }
}

void CBaseTableHeader::beginDrag(int columnId, int pressX)
{
    CBaseTableHeaderCell* cell = cellOf(columnId);
    if ((m_nTableOptions & ColumnMove) == 0 || columnId < 0 || cell == nullptr || !cell->isCellVisible()) {
        return;
    }
    // State 2 means pressed but not yet moving; 3 means dragging; 0 means idle. Only state 3
    // changes the layout.
    m_nDragState = 2;
    m_nDragPosition = positionOf(columnId);
    m_nCurrentSlot = m_nDragPosition;
    m_nPressX = pressX;
    m_slots.clear();
    m_nextSlots.clear();
    for (int i = 0; i < m_cells.size(); ++i) {
        // Each other visible column starts in the slot of its own position; the dragged one is
        // tracked by m_nCurrentSlot alone.
        if (i != m_nDragPosition && m_cells[i]->isCellVisible()) {
            m_slots.insert(i, i);
        }
    }
    rebuildReverseSlots();
    const bool inLockedBlock = m_nDragPosition < m_nLockedCount;
    for (int i = 0; i < m_cells.size(); ++i) {
        if (i == m_nDragPosition) {
            continue;
        }
        // Lowering the others puts the dragged cell on top. For an unlocked column the locked
        // cells are left alone, so it slides beneath the block.
        if (i >= m_nLockedCount || inLockedBlock) {
            m_cells[i]->lower();
        }
    }
    // Keeps the moves coming while the pointer is outside the cell; endDrag has to release the
    // grab.
    cell->grabMouse();
    deliverMsg(msg::MsgColumnDragStart, wire(m_nDragPosition), 0, QString(), nullptr);
}

void CBaseTableHeader::dragTo(int x)
{
    if (m_nDragState != 3) {
        return;
    }
    CBaseTableHeaderCell* dragged = draggedCell();
    deliverMsg(msg::MsgColumnDragMove2, 0, 0, QString(), nullptr);
    if (dragged == nullptr) {
        return;
    }
    if (x != m_nPressX) {
        // x is relative to the dragged cell. Moving the cell by the difference brings the pointer
        // back to m_nPressX within it, so the press point must not be updated.
        dragged->move(dragged->x() + x - m_nPressX, dragged->y());
        update();
        deliverMsg(msg::MsgColumnDragMove, wire(m_nDragPosition), wire(dragged->mapToGlobal(QPoint(0, 0)).x()),
                   QString::number(m_nPressX), nullptr);
    }
    bool autoScrolling = false;
    // The receiver answers by writing through the data pointer to this local, so the message has
    // to be handled before the call returns.
    deliverMsg(msg::MsgAutoScrollQuery, wire(-1), 0, QString(), &autoScrolling);
    if (autoScrolling) {
        // During auto scroll the cells are placed by layoutCells, so a running shift is committed
        // at once and not animated further.
        finishShift();
        return;
    }
    // The header needs the pointer in its own coordinates here, whereas x is relative to the
    // moving cell.
    const int cursorX = mapFromGlobal(QCursor::pos()).x();
    // Only column cells have slots: over the number or the filler cell the target stays.
    for (int i = 0; i < m_cells.size(); ++i) {
        const CBaseTableHeaderCell* cell = m_cells[i];
        if (i == m_nDragPosition || !cell->isCellVisible()) {
            continue;
        }
        if (cell->x() < cursorX && cursorX <= cell->x() + cell->width() - 1) {
            int target = m_slots.value(i, -1);
            // Keeps the column in its own block: with 2 locked columns, an unlocked one held over
            // slot 0 gets target 2, and a locked one held over slot 4 gets target 1.
            if (m_nDragPosition < m_nLockedCount) {
                target = std::min(target, m_nLockedCount - 1);
            } else {
                target = std::max(target, m_nLockedCount);
            }
            // Stored even if a shift is still running and startShift returns at once; the timer
            // picks it up when that shift ends.
            m_nTargetSlot = target;
            startShift(target, m_nCurrentSlot, dragged->width() - m_nGridWidth);
            break;
        }
    }
}

void CBaseTableHeader::startShift(int newSlot, int oldSlot, int width)
{
    // One shift runs at a time, and INT_MAX stands for no target, as set by endDrag.
    if (m_pDragTimer == nullptr || m_bShifting || newSlot == oldSlot || newSlot == INT_MAX) {
        return;
    }
    m_shiftingCells.clear();
    m_nextSlots = header_drag::shiftedSlots(m_slots, newSlot, oldSlot, &m_shiftingCells);
    // Moving to a lower slot pushes the others up by the dragged width, and the reverse. For 99 px
    // the step is 19, so five ticks move 95 px and a sixth the remaining 4.
    m_nShiftRemaining = newSlot < oldSlot ? width : -width;
    m_nShiftStep = m_nShiftRemaining / 5;
    // Set before the animation ends, so a release in the middle of it already drops at the new
    // slot.
    m_nCurrentSlot = newSlot;
    m_bShifting = true;
    m_pDragTimer->start(kShiftIntervalMs);
}

void CBaseTableHeader::onDragTimerTimeout()
{
    if (!m_bShifting) {
        m_pDragTimer->stop();
        return;
    }
    const int move = header_drag::tickMove(m_nShiftStep, m_nShiftRemaining);
    for (int position : m_shiftingCells) {
        CBaseTableHeaderCell* cell = cellAt(position);
        if (position == m_nDragPosition || cell == nullptr || !cell->isCellVisible()) {
            continue;
        }
        // The sign is turned only for the widget; the message carries the logical move, and so
        // does the remaining count.
        cell->move(cell->x() + (isMirrored() ? -move : move), cell->y());
        deliverMsg(msg::MsgColumnShiftStep, wire(position), wire(move), QString(), nullptr);
    }
    m_nShiftRemaining -= move;
    update();
    if (m_nShiftRemaining == 0) {
        finishShift();
        if (const CBaseTableHeaderCell* dragged = draggedCell()) {
            // The pointer may have reached another column during the shift. This goes on to the
            // latest target and does nothing if that is already the current slot.
            startShift(m_nTargetSlot, m_nCurrentSlot, dragged->width() - m_nGridWidth);
        }
    }
}

void CBaseTableHeader::finishShift()
{
    if (!m_bShifting) {
        return;
    }
    m_pDragTimer->stop();
    if (!m_nextSlots.isEmpty()) {
        // The new slots take effect here, also when a shift is cut short. The cells themselves are
        // not moved, so those still under way stay put until the next layout.
        m_slots = m_nextSlots;
        rebuildReverseSlots();
        m_nextSlots.clear();
    }
    m_shiftingCells.clear();
    m_nShiftRemaining = -1;
    m_nShiftStep = -1;
    m_bShifting = false;
}

bool CBaseTableHeader::endDrag()
{
    const int state = m_nDragState;
    if (state == 2 || state == 3) {
        finishShift();
        if (CBaseTableHeaderCell* dragged = draggedCell()) {
            dragged->releaseMouse();
            // Idle before the message is sent, so a layout made by the receiver follows m_cells
            // and no longer the slots.
            m_nDragState = 0;
            if (state == 3) {
                // The cells are not reordered here; the receiver gets the column id and the slot
                // it was dropped on.
                deliverMsg(msg::MsgColumnDrop, wire(dragged->columnId()), wire(m_nCurrentSlot), QString(), nullptr);
            }
        }
        m_nDragState = 0;
    }
    m_nDragPosition = -1;
    m_nPressX = -1;
    m_nTargetSlot = INT_MAX;
    return state == 2;
}

void CBaseTableHeader::mousePressEvent(QMouseEvent* event)
{
    m_nHeaderPressX = event->pos().x();
    // The border that resizes a cell is its far one: the left border when mirrored.
    const int x = logicalX(event->pos().x());
    // State 1 is set by a mouse move, so a press can grab a border only after the pointer has
    // moved over the header since the last release.
    if (m_nResizeState == 1 && (m_nTableOptions & ColumnResize) != 0) {
        QVector<QPair<int, int>> spans;
        QVector<int> positions;
        for (const CBaseTableHeaderCell* cell : m_visibleCells) {
            // The number and filler cells are not real columns and must not be resized. Both lists
            // grow together, so a hit index in spans also picks the position.
            if (cell->columnId() >= 0 && positionOf(cell->columnId()) >= 0) {
                spans.append({logicalLeft(cell), cell->width()});
                positions.append(positionOf(cell->columnId()));
            }
        }
        const int hit = nearestRightEdge(spans, x, kResizeReach);
        if (hit >= 0) {
            m_nResizeState = 3;
            m_nResizePosition = positions[hit];
            // Remembers how far from the border the press fell: for a column at 0 with width 100
            // and a press at 103, it is 3. A move to 153 then gives 153 - 3 - 0 = 150, so the
            // width does not jump at the start.
            m_nResizeGrabOffset = x - (spans[hit].first + spans[hit].second - 1) - 1;
            setCursorShape(Qt::SplitHCursor);
            setCursor(Qt::SplitHCursor);
            grabMouse();
        }
    }
    if (event->button() == Qt::LeftButton) {
        deliverMsg(msg::MsgColumnMenu, wire(pressedColumnId()), 0, QString(), nullptr);
    }
    CBaseWidget::mousePressEvent(event);
}

void CBaseTableHeader::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nResizeState != 3) {
        // While the timer animates a column shift, the border grab is not armed.
        if (!m_pDragTimer->isActive()) {
            m_nResizeState = 1;
        }
    } else if (!m_pDragTimer->isActive()) {
        if (const CBaseTableHeaderCell* cell = cellAt(m_nResizePosition)) {
            const int w = logicalX(event->pos().x()) - m_nResizeGrabOffset - logicalLeft(cell);
            // Only asks for the new width, which includes the borders and is never below the
            // cell's minimum hint; the cell itself is not resized here.
            deliverMsg(msg::MsgColumnResized, wire(cell->columnId()),
                       wire(std::max(w, cell->minimumSizeHint().width())), QString(), nullptr);
        }
    }
    CBaseWidget::mouseMoveEvent(event);
}

void CBaseTableHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // The mouse was grabbed only in state 3, so only then is it released.
    if (m_nResizeState == 3) {
        releaseMouse();
    }
    m_nResizeState = 0;
    m_nResizePosition = -1;
    m_nResizeGrabOffset = -1;
    setCursorShape(Qt::ArrowCursor);
    setCursor(Qt::ArrowCursor);
    CBaseWidget::mouseReleaseEvent(event);
}

void CBaseTableHeader::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    // The filler's size depends on the header's width, and so does each cell's x when mirrored.
    layoutCells();
}

void CBaseTableHeader::contextMenuEvent(QContextMenuEvent* event)
{
    Q_UNUSED(event);
    // Takes the column from the last press and not from this event's own position.
    deliverMsg(msg::MsgColumnMenu, wire(pressedColumnId()), 0, QString(), nullptr);
}

}  // namespace norva::pylon::uicore
