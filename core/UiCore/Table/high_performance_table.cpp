/*
 * Joins a header, a body panel fed by a row model and a statistics row into one table widget.
 * Column changes go to the base table and are repeated on the statistics row, whose existing
 * columns are addressed by position while the table uses ids; both must stay in step or cells end
 * up under the wrong header. After a change of model, filter or language the row counts and scroll
 * bars are refreshed. Scrolling and header drags arrive as messages and are applied to the body
 * and the statistics row together.
 */
#include "core/UiCore/Table/high_performance_table.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/hpf_text_width_tally.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_stat_row.h"
#include "core/UiCore/Table/table_tip_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/scroll_bar.h"

namespace norva::pylon::uicore {

// Null when the panel is of another type or not set, so callers test the result before using it.
CBaseHpfTablePanel* IBaseTable::hpfPanel() const
{
    return dynamic_cast<CBaseHpfTablePanel*>(m_pPanel);
}

// Updates the row count before the scroll bars, so the bars are laid out for the new number of
// rows. Both casts fail for a table without these parts, and the call then does nothing.
void IBaseTable::refreshTable()
{
    if (CBaseHpfTablePanel* panel = hpfPanel()) {
        panel->refreshRowCount();
        layoutScrollBars(size());
    }
    if (auto* table = dynamic_cast<CBaseHighPerformanceTable*>(this)) {
        if (CHpfTableStatWidget* stat = table->statisticsRow()) {
            stat->refreshRowCount();
        }
    }
}

// Body and statistics row share the table's header. The statistics row starts hidden and appears
// when setTableOptions receives the StatisticsRow flag.
CBaseHighPerformanceTable::CBaseHighPerformanceTable(int tableId, QWidget* parent, unsigned int menuFlags)
    : IBaseTable(tableId, parent, menuFlags)
{
    setPanel(new CBaseHpfTablePanel(tableId, header(), this));
    m_pStatRow = new CHpfTableStatWidget(tableId, header(), this);
    m_pStatRow->setCellPainter(new CBaseTableCellPainter);
    m_pStatRow->hide();
    verticalScrollBar()->setMinimumHandleLength(10);
}

CBaseHighPerformanceTable::~CBaseHighPerformanceTable() = default;

void CBaseHighPerformanceTable::refresh()
{
    refreshTable();
}

// Columns are rebuilt from the model before the panel and the statistics row receive it, so both
// find their columns in place. A null model leaves the table without columns.
void CBaseHighPerformanceTable::setModel(IBaseHpfTableModel* model)
{
    clearColumns();
    if (model != nullptr) {
        setColumnCount(model->columnCount());
        for (int i = 0; i < columnCount(); ++i) {
            setHeaderText(i, model->headerText(i));
        }
    }
    if (CBaseHpfTablePanel* panel = hpfPanel()) {
        panel->setModel(model);
    }
    m_pStatRow->setModel(model);
    if (m_pWidths) {
        m_pWidths->setModel(model);
    }
    refreshTable();
}

IBaseHpfTableModel* CBaseHighPerformanceTable::model() const
{
    const CBaseHpfTablePanel* panel = hpfPanel();
    return panel != nullptr ? panel->model() : nullptr;
}

void CBaseHighPerformanceTable::setColumnAlignment(int column, int alignment, bool repaint)
{
    if (CBaseHpfTablePanel* panel = hpfPanel()) {
        panel->setColumnAlignment(column, alignment, repaint);
    }
}

void CBaseHighPerformanceTable::setColumnFont(int column, const QFont& font, bool repaint)
{
    if (CBaseHpfTablePanel* panel = hpfPanel()) {
        panel->setColumnFont(column, &font, repaint);
    }
}

void CBaseHighPerformanceTable::setStatisticsBackgroundKeys(const char* rowKey, const char* titleKey)
{
    m_pStatRow->setBackgroundKeys(rowKey, titleKey);
}

void CBaseHighPerformanceTable::setStatisticsRowHeight(int pixels)
{
    m_pStatRow->setRowHeight(pixels);
    // Without the flag the row takes no space in the layout, so the new height matters only once
    // it is shown.
    if (tableOptions().testFlag(StatisticsRow)) {
        relayout();
    }
}

void CBaseHighPerformanceTable::setStatisticsBorder(const char* colorKey, int width)
{
    m_pStatRow->setBorder(colorKey, width);
    if (tableOptions().testFlag(StatisticsRow)) {
        relayout();
    }
}

void CBaseHighPerformanceTable::setStatisticsTitleStyle(const char* colorKey, const char* fontKey)
{
    m_pStatRow->setTitleStyle(colorKey, fontKey);
}

void CBaseHighPerformanceTable::setStatisticsTitleMargin(int pixels)
{
    m_pStatRow->setTitleMargin(pixels);
}

// Headers and rows are reloaded before the refresh, so it works with the new texts. Without a
// model the call ends before the base class is reached.
void CBaseHighPerformanceTable::retranslateUi()
{
    IBaseHpfTableModel* rows = model();
    if (rows == nullptr) {
        return;
    }
    for (int i = 0; i < columnCount(); ++i) {
        setHeaderText(i, rows->headerText(i));
    }
    rows->reloadRows();
    // Rows keep their objects but not their texts in another language.
    if (m_pWidths) {
        m_pWidths->invalidate();
    }
    refresh();
    IBaseTable::retranslateUi();
}

void CBaseHighPerformanceTable::applyLayoutText(const QString& text)
{
    IBaseTable::applyLayoutText(text);
    if (!text.isEmpty()) {
        // Runs after the base has applied the text, so the statistics row copies the finished
        // header. An empty text needs no sync.
        m_pStatRow->syncColumnsToHeader();
    }
}

void CBaseHighPerformanceTable::setTableOptions(TableOptions options)
{
    IBaseTable::setTableOptions(options);
    // The null check covers a call that comes before the constructor has created the statistics
    // row.
    if (m_pStatRow != nullptr) {
        m_pStatRow->setTableOptions(options.value());
        m_pStatRow->setVisible(options.testFlag(StatisticsRow));
        relayout();
    }
}

void CBaseHighPerformanceTable::clearColumns()
{
    IBaseTable::clearColumns();
    m_pStatRow->clearColumns();
    relayout();
}

void CBaseHighPerformanceTable::setColumnCount(int n)
{
    // Read before the base call, which changes columnCount().
    const bool grows = columnCount() < n;
    IBaseTable::setColumnCount(n);
    if (grows) {
        m_pStatRow->setColumnCount(n);
        m_pStatRow->setTableOptions(tableOptions().value());
        relayout();
    }
}

int CBaseHighPerformanceTable::addColumn()
{
    const int id = IBaseTable::addColumn();
    // A negative id means no column was added, so the statistics row must not get one either.
    if (id >= 0) {
        m_pStatRow->addColumn(id);
        m_pStatRow->setTableOptions(tableOptions().value());
        relayout();
    }
    return id;
}

void CBaseHighPerformanceTable::removeColumn(int column)
{
    // Taken before the removal, because the id has no position afterwards and the statistics row
    // needs the old one.
    const int position = columnPosition(column);
    IBaseTable::removeColumn(column);
    m_pStatRow->removeColumn(position);
    relayout();
}

int CBaseHighPerformanceTable::rowCount() const
{
    if (const IBaseHpfTableModel* rows = model()) {
        return rows->allRows().size();
    }
    return IBaseTable::rowCount();
}

void CBaseHighPerformanceTable::setColumnVisible(int column, bool visible)
{
    IBaseTable::setColumnVisible(column, visible);
    m_pStatRow->setColumnVisibleAt(columnPosition(column), visible);
}

void CBaseHighPerformanceTable::setColumnLocked(int column, bool locked)
{
    // The statistics row still has the old column order at this point, so it needs the position
    // from before the lock.
    const int before = columnPosition(column);
    IBaseTable::setColumnLocked(column, locked);
    m_pStatRow->setColumnLockedAt(before, locked);
}

// Passes the old position on: a column moved from position 1 to 4 becomes moveColumn(1, 4) on the
// statistics row.
void CBaseHighPerformanceTable::moveColumn(int column, int position)
{
    const int before = columnPosition(column);
    IBaseTable::moveColumn(column, position);
    m_pStatRow->moveColumn(before, position);
}

void CBaseHighPerformanceTable::setColumnWidth(int column, int width)
{
    IBaseTable::setColumnWidth(column, width);
    m_pStatRow->setColumnWidthAt(columnPosition(column), width);
    relayout();
}

QString CBaseHighPerformanceTable::filterText(int row, int column) const
{
    if (const IBaseHpfTableModel* rows = model()) {
        return rows->cellText(row, column);
    }
    return IBaseTable::cellText(row, column);
}

// Hands over the entry of the column filtered last; without a stored entry the model is left
// alone. The refresh follows because filtering can change the number of rows.
void CBaseHighPerformanceTable::applyColumnFilter()
{
    IBaseHpfTableModel* rows = model();
    const auto entry = columnFilters().constFind(lastFilteredColumn());
    if (hpfPanel() == nullptr || rows == nullptr || entry == columnFilters().cend()) {
        return;
    }
    rows->setColumnFilter(lastFilteredColumn(), entry.value());
    refreshTable();
}

// All or nothing: for columns 2 and 5 with no stored entry for 5, the model is not called at all,
// so 2 is not applied either. ids and entries run in parallel, with the same index for the same
// column.
void CBaseHighPerformanceTable::applyFilters(QList<int> columns)
{
    if (hpfPanel() == nullptr) {
        return;
    }
    std::vector<int> ids;
    std::vector<ColumnFilterEntry> entries;
    for (int column : columns) {
        const auto entry = columnFilters().constFind(column);
        if (entry == columnFilters().cend()) {
            return;
        }
        ids.push_back(column);
        entries.push_back(entry.value());
    }
    if (IBaseHpfTableModel* rows = model()) {
        rows->applyFilter(std::move(ids), std::move(entries));
        refreshTable();
    }
}

void CBaseHighPerformanceTable::showColumnFilter(int column, const QRect& cell)
{
    openFilterPopup(column, cell, filterValues(column));
}

// Returns the distinct texts of a column in the order the rows first show them: Buy, Sell, Buy
// gives Buy, Sell. The set makes the test fast, the list keeps the order.
QStringList CBaseHighPerformanceTable::filterValues(int column) const
{
    QStringList values;
    const IBaseHpfTableModel* rows = model();
    if (rows == nullptr) {
        return values;
    }
    QSet<QString> seen;
    for (const HpfRowPtr& row : rows->allRows()) {
        if (!row) {
            continue;
        }
        const QString text = row->text(column);
        if (!seen.contains(text)) {
            seen.insert(text);
            values.append(text);
        }
    }
    return values;
}

// The model needs the delegate too, as it reads sort and filter values from it. Set delegates
// after setModel, which clears the columns.
void CBaseHighPerformanceTable::setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* delegate)
{
    IBaseTable::setColumnDelegate(column, delegate);
    if (IBaseHpfTableModel* rows = model()) {
        rows->setColumnDelegate(column, delegate);
    }
}

// The widest of header cell, body rows and statistics row decides, and the result is never
// negative.
int CBaseHighPerformanceTable::fitColumnWidth(int column)
{
    const int position = columnPosition(column);
    int widest = IBaseTable::headerCellWidth(column);
    widest = std::max(widest, rowsFitWidth(column, position));
    widest = std::max(widest, m_pStatRow->allRowsFitWidth(position));
    return std::max(widest, 0);
}

// Uses the running width tally where it can and lets the panel measure the rows otherwise. The
// tally holds text widths, so a column drawn by a delegate, or one not registered with
// trackFitWidth, takes the panel's way.
int CBaseHighPerformanceTable::rowsFitWidth(int column, int position)
{
    if (panel() == nullptr) {
        return 0;
    }
    const CBaseHpfTablePanel* body = hpfPanel();
    const CBaseHpfTablePanelColumn* cells = body != nullptr ? body->columnOf(column) : nullptr;
    if (!m_pWidths || cells == nullptr || cells->delegate() != nullptr || !m_pWidths->counts(column)) {
        return panel()->allRowsFitWidth(position);
    }
    const int text = m_pWidths->widest(column, cells->metricsStamp());
    // The margin applies on both sides: a text of 50 with a margin of 4 would give 58. A negative
    // tally result gives 0, without margins.
    return text < 0 ? 0 : text + 2 * IBaseTablePanelColumn::fitMargin();
}

// Creates the tally on first use. Its callback looks the column up by id each time instead of
// keeping a pointer, so a column that is gone measures 0. The table owns the tally, so the
// captured this stays valid for it.
void CBaseHighPerformanceTable::trackFitWidth(int column)
{
    if (!m_pWidths) {
        m_pWidths = std::make_unique<CHpfTextWidthTally>([this](const IBaseHpfTableData& row, int id) {
            const CBaseHpfTablePanel* body = hpfPanel();
            const CBaseHpfTablePanelColumn* cells = body != nullptr ? body->columnOf(id) : nullptr;
            return cells != nullptr ? cells->rowTextWidth(row) : 0;
        });
        m_pWidths->setModel(model());
    }
    m_pWidths->addColumn(column);
}

void CBaseHighPerformanceTable::updateSkin(int a, int b)
{
    IBaseTable::updateSkin(a, b);
    if (m_pWidths) {
        // Another skin can bring other fonts, so the stored widths have to be measured again.
        m_pWidths->invalidate();
    }
}

int CBaseHighPerformanceTable::fitVisibleColumnWidth(int column)
{
    const int position = columnPosition(column);
    int widest = IBaseTable::headerCellWidth(column);
    widest = std::max(widest, panel() != nullptr ? panel()->visibleRowsFitWidth(position) : 0);
    widest = std::max(widest, m_pStatRow->visibleRowsFitWidth(position));
    return std::max(widest, 0);
}

int CBaseHighPerformanceTable::statisticsRowHeight() const
{
    return m_pStatRow != nullptr && tableOptions().testFlag(StatisticsRow) ? m_pStatRow->height() : 0;
}

void CBaseHighPerformanceTable::layoutStatisticsRow(const QSize& size)
{
    if (m_pStatRow == nullptr || !tableOptions().testFlag(StatisticsRow)) {
        return;
    }
    // Takes the offset of the horizontal scroll bar so that the cells stay under their headers; a
    // hidden bar means no offset.
    const int x = isHorizontalBarShown() ? horizontalScrollBar()->value() : 0;
    const int s = m_pStatRow->height();
    const int width = size.width() - verticalBarSpace();
    // Sits at the bottom, just above the horizontal bar: height 400 with a 24 pixel row and 10
    // pixels for the bar gives y = 366.
    m_pStatRow->setGeometry(0, size.height() - s - horizontalBarSpace(), width, s);
    m_pStatRow->setScrollOffsets(x, std::min(m_pStatRow->width(), width), 0);
}

// Scroll bars come first because the later steps depend on which bars are shown and on their
// values. Raising them at the end keeps them above the other parts.
void CBaseHighPerformanceTable::layoutTable(const QSize& size)
{
    layoutScrollBars(size);
    layoutHeader(size);
    layoutPanel(size);
    layoutStatisticsRow(size);
    if (isHorizontalBarShown()) {
        horizontalScrollBar()->raise();
    }
    if (isVerticalBarShown()) {
        verticalScrollBar()->raise();
    }
    update();
}

bool CBaseHighPerformanceTable::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                          void* data)
{
    // Signed values travel as unsigned parameters; the cast turns 4294967295 back into -1, as a
    // drag or shift to the left may need.
    const int wi = static_cast<int>(w);
    const int li = static_cast<int>(l);
    switch (code) {
    case msg::MsgScroll:
        // Bar 0 moves the header, body and statistics row sideways; bar 1 moves the body alone, so
        // the other two stay in place.
        if (wi == 0) {
            layoutHeader(size());
            layoutPanel(size());
            layoutStatisticsRow(size());
        } else if (wi == 1) {
            layoutPanel(size());
        }
        deliverMsg(msg::MsgScroll, static_cast<std::uint32_t>(tableId()), w, QString::number(li), nullptr);
        return true;
    case msg::MsgHeaderContentWidth:
        if (panel() != nullptr && m_pStatRow != nullptr) {
            // Body and statistics columns are both laid out again before the relayout, so they
            // follow the header's new width together.
            panel()->layoutColumns(panel()->size());
            m_pStatRow->layoutColumns(m_pStatRow->size());
        }
        relayout();
        return true;
    case msg::MsgColumnDragStart:
    case msg::MsgColumnDragMove:
    case msg::MsgColumnShiftStep:
        if (panel() == nullptr || m_pStatRow == nullptr) {
            return IBaseTable::handleMsg(code, w, l, text, data);
        }
        // Each header step goes to both parts, so their columns move side by side during a drag.
        for (IBaseTablePanel* body : {panel(), static_cast<IBaseTablePanel*>(m_pStatRow)}) {
            if (body == nullptr) {
                continue;
            }
            if (code == msg::MsgColumnDragStart) {
                body->beginHeaderDrag(wi);
            } else if (code == msg::MsgColumnDragMove) {
                body->followHeaderDrag(wi, li);
            } else {
                body->shiftColumn(wi, li);
            }
        }
        return true;
    default:
        return IBaseTable::handleMsg(code, w, l, text, data);
    }
}

}  // namespace norva::pylon::uicore
