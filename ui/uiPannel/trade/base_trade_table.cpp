/*
 * Supplies neutral defaults for trade rows, a model described by a list of columns, and a table
 * that keeps chosen columns locked and readable. Width fitting centres on fitKept, which runs
 * after columns are locked, at every repaintRows and on a language change, and emits
 * leastWidthChanged only when it gave a column a new width. lockedWidth and widestScrolling
 * measure the header as it stands, and leastWidth adds the two.
 */
#include "ui/uiPannel/trade/base_trade_table.h"

#include <QCoreApplication>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/scroll_bar.h"

namespace norva::pylon::ui {

QString CBaseTradeData::text(int column) const
{
    Q_UNUSED(column);
    return QStringLiteral("-");
}

QString CBaseTradeData::dataText(int column) const
{
    Q_UNUSED(column);
    return QString();
}

int CBaseTradeData::intValue(int column) const
{
    Q_UNUSED(column);
    return 0;
}

double CBaseTradeData::doubleValue(int column) const
{
    Q_UNUSED(column);
    return 0.0;
}

qint64 CBaseTradeData::int64Value(int column) const
{
    Q_UNUSED(column);
    return 0;
}

const QColor& CBaseTradeData::textColor(int column) const
{
    Q_UNUSED(column);
    return noChangeColor();
}

// Leaves both keys as the caller passed them, so a row without its own style keeps the caller's
// choice.
void CBaseTradeData::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    Q_UNUSED(column);
    Q_UNUSED(viewIndex);
    Q_UNUSED(backgroundKey);
    Q_UNUSED(frameKey);
}

QString CBaseTradeData::key() const
{
    return QString();
}

const QColor& CBaseTradeData::sideColor(bool rise) const
{
    // With mode 0 a rise gives true != false, hence clr_rise; with any other mode it gives true !=
    // true, hence clr_fall. A fall takes the opposite colour in each case.
    const bool swapped = upColorMode() != 0;
    return uicore::CUIResMgr::getInstance()->color(rise != swapped ? QStringLiteral("clr_rise")
                                                                   : QStringLiteral("clr_fall"));
}

const QColor& CBaseTradeData::noChangeColor()
{
    return uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_noChange"));
}

// The context and the column titles are kept as pointers, not copied, so their strings must
// outlive the model; string literals do.
CTradeColumnsModel::CTradeColumnsModel(const char* context, std::vector<Column> columns, bool appendMode)
    : CStripedHpfTableModel(appendMode), m_pContext(context), m_columns(std::move(columns))
{
}

QString CTradeColumnsModel::headerText(int column) const
{
    if (column < 0 || column >= columnCount()) {
        return QString();
    }
    // Looked up at each call, so a title follows a language change without a new model.
    return QCoreApplication::translate(m_pContext, m_columns[static_cast<size_t>(column)].title);
}

int CTradeColumnsModel::columnType(int column) const
{
    return column < 0 || column >= columnCount() ? 0 : m_columns[static_cast<size_t>(column)].type;
}

CBaseTradeTable::CBaseTradeTable(int kind, std::string name, QWidget* parent)
    : CHpfDataTable(kind, std::move(name), parent, 16)
{
    setGridLine("clr_table_split_line_gray", 1, 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
    relayout();
}

CBaseTradeTable::~CBaseTradeTable() = default;

void CBaseTradeTable::setModel(uicore::IBaseHpfTableModel* model)
{
    CHpfDataTable::setModel(model);
    // Columns can be aligned only once the base holds the model; a null model has none to align.
    if (model != nullptr) {
        alignColumns(0x102, 0x82, 0x101, 0x81);
    }
}

void CBaseTradeTable::repaintRows()
{
    refreshTable();
    // The rows' texts may ask the locked columns for more room.
    fitKept();
    if (uicore::CBaseHpfTablePanel* body = hpfPanel()) {
        body->update();
    }
    update();
}

void CBaseTradeTable::keepInView(std::initializer_list<int> columns)
{
    // Later calls add to m_kept. A column given twice is stored twice, but its second fit finds
    // the same width and does nothing.
    for (const int column : columns) {
        setColumnLocked(column, true);
        m_kept.push_back(column);
        // Refitted at every repaint: by what changed, not by every row.
        trackFitWidth(column);
    }
    fitKept();
}

void CBaseTradeTable::fitKept()
{
    bool changed = false;
    // Compares with the width last given here, not with the current one. A repaint that needs no
    // new width therefore changes nothing, and a width set elsewhere stays until the needed one
    // changes.
    const auto fit = [this, &changed](int column, int width) {
        const auto given = m_fitted.find(column);
        if (given == m_fitted.end() || given->second != width) {
            setColumnWidth(column, width);
            m_fitted[column] = width;
            changed = true;
        }
    };
    for (const int column : m_kept) {
        // A needed width of 50 becomes 66, one of 120 stays 120.
        fit(column, std::max(kKeptColumnWidth, fitColumnWidth(column)));
    }
    // A scrolling column of buttons shows them whole, each with its label, up to the room the
    // widest other scrolling column already asks for.
    const uicore::CBaseTableHeader* cells = header();
    // Taken once before the loop; columns with a delegate are left out of it, so widening one does
    // not raise the limit for the next.
    const int room = widestScrolling();
    for (int position = cells != nullptr ? cells->lockedCount() : 0; cells != nullptr && position < cells->cellCount();
         ++position) {
        const int column = cells->columnIdAt(position);
        const uicore::CBaseTableColumnWidgetDelegate* buttons = columnDelegate(column);
        // Only widens. With buttons asking for 140 in a column of 80, a room of 100 gives 100 and
        // a room of 200 gives 140; a column already as wide as the room is left alone.
        if (buttons != nullptr && buttons->idealWidth() > columnWidth(column) && columnWidth(column) < room) {
            fit(column, std::min(buttons->idealWidth(), room));
        }
    }
    // One signal for the whole pass, after the last width is set, so a listener reads final values
    // from leastWidth.
    if (changed) {
        emit leastWidthChanged();
    }
}

void CBaseTradeTable::retranslateUi()
{
    CHpfDataTable::retranslateUi();
    // After the base, so that the fit measures the titles in the new language.
    fitKept();
}

int CBaseTradeTable::lockedWidth() const
{
    const uicore::CBaseTableHeader* cells = header();
    if (cells == nullptr) {
        return 0;
    }
    // The locked columns lie side by side from the row numbers on.
    int end = cells->numberCellWidth();
    // Takes the furthest right edge of the visible locked columns. Row numbers 40 wide, then
    // columns of 66 and 80, end at 186; hidden columns add nothing.
    for (int position = 0; position < cells->lockedCount() && position < cells->cellCount(); ++position) {
        const int column = cells->columnIdAt(position);
        if (cells->isColumnVisible(column)) {
            end = std::max(end, cells->xOf(column) + cells->widthOf(column));
        }
    }
    // The bar's width counts whether or not it is showing, so the result does not jump when rows
    // start to overflow.
    return end + verticalScrollBar()->width();
}

int CBaseTradeTable::widestScrolling() const
{
    const uicore::CBaseTableHeader* cells = header();
    if (cells == nullptr) {
        return 0;
    }
    // Stays 0 when no visible column without a delegate scrolls; fitKept then widens no column of
    // buttons.
    int widest = 0;
    for (int position = cells->lockedCount(); position < cells->cellCount(); ++position) {
        const int column = cells->columnIdAt(position);
        if (!cells->isColumnVisible(column)) {
            continue;
        }
        // A column of buttons widens to what the others ask, never past it.
        if (columnDelegate(column) == nullptr) {
            widest = std::max(widest, cells->widthOf(column));
        }
    }
    return widest;
}

int CBaseTradeTable::leastWidth() const
{
    return lockedWidth() + widestScrolling();
}

}  // namespace norva::pylon::ui
