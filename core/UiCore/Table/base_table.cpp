/*
 * Joins a header, a row panel, two scroll bars, a context menu and several popups into one table.
 * The header owns the column ids and their order, while much of the panel is addressed by
 * position, so column operations translate ids through columnPosition and change both sides
 * together. The child widgets report back through handleMsg, which turns their messages into calls
 * of the methods here. Most changes of size or columns end in a relayout, where layoutTable places
 * the scroll bars first, because header and panel take their offsets and free space from them.
 */
#include "core/UiCore/Table/base_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cfloat>
#include <climits>

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/table_column_setting.h"
#include "core/UiCore/Table/table_filter_popup.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_manager.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Table/table_popups.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/widget_geometry.h"

namespace norva::pylon::uicore {

namespace {

// Scrolling during a column drag: within 6 pixels of a side edge the table moves 10 pixels every
// 30 ms, about 333 pixels a second.
constexpr int kDragScrollEdge = 6;
constexpr int kDragScrollStep = 10;
constexpr int kDragScrollIntervalMs = 30;

// Message words are unsigned, while ids and positions are int. handleMsg casts back, so a -1
// travels as 4294967295 and arrives as -1 again.
std::uint32_t wire(int value)
{
    return static_cast<std::uint32_t>(value);
}

// The process-wide auto-fit flag; only onAutoAdjustToggled sets it.
bool g_bAutoFit = false;

// These strings are only marked for translation here and stay in the source language. makeAction
// translates them and keeps the original with the action, which retranslateUi needs later.
const char* const kFitText = QT_TRANSLATE_NOOP("IBaseTable", "自适应列宽");
const char* const kFormatText = QT_TRANSLATE_NOOP("IBaseTable", "调整格式");
const char* const kCustomizeText = QT_TRANSLATE_NOOP("IBaseTable", "定制列");
const char* const kCopyText = QT_TRANSLATE_NOOP("IBaseTable", "复制数据");
const char* const kPasteText = QT_TRANSLATE_NOOP("IBaseTable", "粘贴数据");
const char* const kDeleteSelectedText = QT_TRANSLATE_NOOP("IBaseTable", "删除选中");
const char* const kDeleteAllText = QT_TRANSLATE_NOOP("IBaseTable", "删除所有");
const char* const kLockText = QT_TRANSLATE_NOOP("IBaseTable", "锁定布局");
const char* const kUnlockText = QT_TRANSLATE_NOOP("IBaseTable", "解锁布局");

}  // namespace

// Builds the header, bars and menu, but not the panel, which is why the methods below test
// m_pPanel before they use it. Menu entries appear in the order they are made here, and the bits
// in menuFlags decide which of the optional ones exist at all; the others keep null pointers.
IBaseTable::IBaseTable(int tableId, QWidget* parent, unsigned int menuFlags)
    : CBaseWidget(parent), m_nTableId(tableId)
{
    setObjectName(QStringLiteral("xub_i_basetable"));
    CUIResMgr* skin = CUIResMgr::getInstance();
    const int barWidth = skin->size(QStringLiteral("siz_scroll_bar_width"));
    m_pHorizontalBar = new CScrollBar(0, CScrollBar::Horizontal, this);
    m_pHorizontalBar->resize(m_pHorizontalBar->width(), barWidth);
    m_pVerticalBar = new CScrollBar(1, CScrollBar::Vertical, this);
    m_pVerticalBar->resize(barWidth, m_pVerticalBar->height());
    m_pHorizontalBar->hide();
    m_pVerticalBar->hide();
    m_pHeader = new CBaseTableHeader(tableId, this);

    m_pMenu = new QMenu(this);
    if (m_options.testFlag(LayoutLockMenu)) {
        if ((menuFlags & MenuLockLayout) != 0) {
            m_pLockAction = makeAction(kLockText, &IBaseTable::onLockTriggered);
        }
        if ((menuFlags & MenuUnlockLayout) != 0) {
            m_pUnlockAction = makeAction(kUnlockText, &IBaseTable::onUnlockTriggerd);
        }
        if (m_pLockAction != nullptr || m_pUnlockAction != nullptr) {
            m_pLockSeparator = m_pMenu->addSeparator();
        }
    }
    m_pMenu->addSeparator();
    if ((menuFlags & MenuFitColumns) != 0) {
        m_pFitAction = makeAction(kFitText, &IBaseTable::onAdjustColumnWidthTriggered);
    }
    m_pMenu->addSeparator();
    if ((menuFlags & MenuFormat) != 0) {
        m_pFormatAction = makeAction(kFormatText, &IBaseTable::onAdjustFontTriggered);
    }
    if ((menuFlags & MenuCustomizeColumns) != 0) {
        m_pCustomizeAction = makeAction(kCustomizeText, &IBaseTable::onCustomizeColumnTriggered);
    }
    m_pMenu->addSeparator();
    // No export entry: nothing here can export, and an entry would report a success.
    if ((menuFlags & MenuCopy) != 0) {
        m_pCopyAction = makeAction(kCopyText, &IBaseTable::onCopyDataTriggered);
    }
    // The paste and delete actions are made whatever menuFlags says, since the table options and
    // not the flags decide whether they are shown.
    m_pPasteAction = makeAction(kPasteText, &IBaseTable::onPasteDataTriggered);
    m_pDeleteSelectedAction = makeAction(kDeleteSelectedText, &IBaseTable::onDelSelectionTriggered);
    m_pDeleteAllAction = makeAction(kDeleteAllText, &IBaseTable::onDelAllTriggered);
    // Empty options take the three paste and delete entries out of the menu again. The actions
    // remain children of the table, so a later setTableOptions can put them back. The qualified
    // name calls this class's own version, as no derived part exists yet during construction.
    IBaseTable::setTableOptions(TableOptions());

    m_pDragScrollTimer = new QTimer(this);
    connect(m_pDragScrollTimer, &QTimer::timeout, this, &IBaseTable::onMoveScrollTimerTimeout);
    CTableManager::getInstance()->registerTable(this);
    const QFont& font = skin->font(QStringLiteral("fnt_default_normal"));
    // pixelSize gives -1 for a font whose size was set in points; QFontInfo then supplies the
    // pixel size of the font really used.
    m_nFontPixelSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

IBaseTable::~IBaseTable()
{
    // Pairs with registerTable in the constructor, so the manager does not keep a pointer to a
    // destroyed table.
    CTableManager::getInstance()->unregisterTable(this);
}

namespace {

// Creates a popup at its first use and returns the same one afterwards. The pointer is taken by
// reference, so the member itself is filled in; it stays null until then, which retranslateUi
// checks. The parent owns the popup.
template <typename Popup>
Popup* madeHidden(Popup*& popup, QWidget* parent)
{
    if (popup == nullptr) {
        popup = new Popup(parent);
        popup->hide();
    }
    return popup;
}

}  // namespace

CBaseTableRowSettingWidget* IBaseTable::rowSettingPopup()
{
    return madeHidden(m_pRowPopup, this);
}

CBaseTableUiSettingWidget* IBaseTable::formatPopup()
{
    return madeHidden(m_pFormatPopup, this);
}

CBaseTableColumnFilterWidget* IBaseTable::filterPopup()
{
    return madeHidden(m_pFilterPopup, this);
}

CBaseTableColumnSettingWidget* IBaseTable::columnSettingPopup()
{
    return madeHidden(m_pColumnPopup, this);
}

QAction* IBaseTable::makeAction(const char* text, void (IBaseTable::*slot)(bool))
{
    auto* action = new QAction(QCoreApplication::translate("IBaseTable", text), this);
    // Keeps the untranslated text, the key for translating the action again when the language
    // changes.
    action->setData(QString::fromUtf8(text));
    connect(action, &QAction::triggered, this, slot);
    m_pMenu->addAction(action);
    return action;
}

// Can be called any number of times: the optional entries are first taken out and then added in a
// fixed order, so none appears twice and the order does not depend on earlier options. Before a
// panel exists the options are only stored and applied to menu and bars.
void IBaseTable::setTableOptions(TableOptions options)
{
    m_options = options;
    if (m_pMenu != nullptr) {
        for (QAction* action : {m_pPasteAction, m_pDeleteSelectedAction, m_pDeleteAllAction}) {
            if (action != nullptr) {
                m_pMenu->removeAction(action);
            }
        }
        if (options.testFlag(LayoutLockMenu)) {
            // Each action goes in directly before the fit entry, so the result reads lock, unlock,
            // separator, fit. Without a fit entry Qt appends them at the end.
            for (QAction* action : {m_pLockAction, m_pUnlockAction, m_pLockSeparator}) {
                if (action != nullptr) {
                    m_pMenu->removeAction(action);
                    m_pMenu->insertAction(m_pFitAction, action);
                }
            }
        }
        if (options.testFlag(PasteMenu)) {
            m_pMenu->addAction(m_pPasteAction);
        }
        if (options.testFlag(DeleteSelectedMenu)) {
            m_pMenu->addAction(m_pDeleteSelectedAction);
        }
        if (options.testFlag(DeleteAllMenu)) {
            m_pMenu->addAction(m_pDeleteAllAction);
        }
    }
    if (options.testFlag(RightToLeft)) {
        m_pHorizontalBar->setInverted(true);
    }
    if (m_pHeader != nullptr && m_pPanel != nullptr) {
        m_pHeader->setTableOptions(options.value());
        m_pPanel->setTableOptions(options.value());
        // WholeRowScroll may have changed, and with it the step of the vertical bar.
        updateVerticalStep();
        relayout();
    }
}

// One step is a whole row with its line or a single pixel. With rows of 24 pixels and a line of 1,
// WholeRowScroll gives a step of 25. Has to run again whenever the row height, the line width or
// the options change, as setRowHeight, setGridLine and setTableOptions do.
void IBaseTable::updateVerticalStep()
{
    if (m_pPanel == nullptr) {
        return;
    }
    m_pVerticalBar->setSingleStep(m_options.testFlag(WholeRowScroll) ? m_pPanel->rowHeight() + m_nRowLineWidth : 1);
}

void IBaseTable::setTableEnabled(bool enabled)
{
    if (m_pHeader != nullptr) {
        m_pHeader->setEnabled(enabled);
    }
    if (m_pPanel != nullptr) {
        m_pPanel->setEnabled(enabled);
    }
}

void IBaseTable::clearColumns()
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    m_pHeader->clearCells();
    m_pPanel->clearColumns();
    relayout();
}

// Only ever adds columns: a count equal to or below the present one changes nothing, and
// removeColumn or clearColumns must be used to shrink the table.
void IBaseTable::setColumnCount(int n)
{
    if (m_pHeader == nullptr || m_pPanel == nullptr || m_pHeader->cellCount() >= n) {
        return;
    }
    m_pHeader->setCellCount(n);
    m_pPanel->setColumnCount(n);
    // Options are handed out again so that the columns just created receive them too.
    m_pHeader->setTableOptions(m_options.value());
    m_pPanel->setTableOptions(m_options.value());
    relayout();
}

int IBaseTable::addColumn()
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return -1;
    }
    // The header assigns the id and the panel takes it over, which keeps both sides speaking of
    // the same column. Callers get -1 when header or panel does not exist.
    const int id = m_pHeader->addCell();
    m_pPanel->addColumn(id);
    m_pHeader->setTableOptions(m_options.value());
    m_pPanel->setTableOptions(m_options.value());
    relayout();
    return id;
}

void IBaseTable::removeColumn(int column)
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    // Read before the header drops the cell, since afterwards the id can no longer be turned into
    // a position for the panel.
    const int position = columnPosition(column);
    m_pHeader->removeCell(column);
    m_pPanel->removeColumn(position);
    relayout();
}

int IBaseTable::rowCount() const
{
    const CBaseHpfTablePanel* panel = hpfPanel();
    return panel != nullptr ? panel->rowCount() : 0;
}

void IBaseTable::setColumnVisible(int column, bool visible)
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    m_pHeader->setColumnVisible(column, visible);
    m_pPanel->setColumnVisibleAt(columnPosition(column), visible);
    relayout();
}

void IBaseTable::setColumnLocked(int column, bool locked)
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    // The panel is addressed by the place the column had before the header was told, so the right
    // one is reached even if locking moves the cell within the header.
    const int before = columnPosition(column);
    m_pHeader->setColumnLocked(column, locked);
    m_pPanel->setColumnLockedAt(before, locked);
    relayout();
}

// Takes a column id and a target position. Both sides make the same move from the same starting
// place, which keeps position n in the header and position n in the panel the same column.
void IBaseTable::moveColumn(int column, int position)
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    const int from = columnPosition(column);
    m_pHeader->moveCellAndRelayout(from, position);
    m_pPanel->moveColumn(from, position);
}

void IBaseTable::setColumnWidth(int column, int width)
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    m_pHeader->setColumnWidth(column, width);
    m_pPanel->setColumnWidthAt(columnPosition(column), width);
    relayout();
}

// Without a panel the typed getters return the largest value of their type and cellText an empty
// string, so callers have to treat INT_MAX, LLONG_MAX and DBL_MAX as no value.
int IBaseTable::cellInt(int row, int column) const
{
    return m_pPanel != nullptr ? m_pPanel->cellInt(row, columnPosition(column)) : INT_MAX;
}

qint64 IBaseTable::cellInt64(int row, int column) const
{
    return m_pPanel != nullptr ? m_pPanel->cellInt64(row, columnPosition(column)) : LLONG_MAX;
}

double IBaseTable::cellDouble(int row, int column) const
{
    return m_pPanel != nullptr ? m_pPanel->cellDouble(row, columnPosition(column)) : DBL_MAX;
}

QString IBaseTable::cellText(int row, int column) const
{
    return m_pPanel != nullptr ? m_pPanel->cellText(row, columnPosition(column)) : QString();
}

QVariantList IBaseTable::visibleCellTexts() const
{
    return visibleTexts(false);
}

QVariantList IBaseTable::visibleShownTexts() const
{
    return visibleTexts(true);
}

QStringList IBaseTable::clippedTitles() const
{
    return m_pHeader != nullptr ? m_pHeader->clippedTitles() : QStringList();
}

QStringList IBaseTable::visibleTitles() const
{
    return visibleColumnTitles(false);
}

QStringList IBaseTable::visibleShownTitles() const
{
    return visibleColumnTitles(true);
}

// Walks the panel's positions and asks the header for the id at each one, which relies on both
// having the same order. With asShown the title comes from the header cell as displayed, otherwise
// it is the column's full text.
QStringList IBaseTable::visibleColumnTitles(bool asShown) const
{
    QStringList titles;
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return titles;
    }
    for (int position = 0; position < m_pPanel->columnCount(); ++position) {
        const IBaseTablePanelColumn* column = m_pPanel->columnAt(position);
        if (column == nullptr || column->isHidden()) {
            continue;
        }
        const int id = m_pHeader->columnIdAt(position);
        if (!asShown) {
            titles << m_pHeader->columnText(id);
        } else {
            const CBaseTableHeaderCell* cell = m_pHeader->cellOf(id);
            // A column without a header cell still adds an empty string, so the titles keep in
            // step with the texts visibleTexts collects for the same columns.
            titles << (cell != nullptr ? cell->shownTitle() : QString());
        }
    }
    return titles;
}

QVariantList IBaseTable::visibleTexts(bool asShown) const
{
    QVariantList rows;
    const IBaseTablePanelColumn* numbers = m_pPanel != nullptr ? m_pPanel->numberColumn() : nullptr;
    if (numbers == nullptr) {
        return rows;
    }
    // The number column knows which rows are in view, and both ends are held within the data. With
    // a first visible row of 3, a last data row of 12 and 10 rows in all, rows 3 to 9 are read; in
    // an empty table last is below 0 and the loop does not run.
    const int last = std::min(numbers->lastDataRow(), rowCount() - 1);
    for (int row = std::max(numbers->firstVisibleRow(), 0); row <= last; ++row) {
        QStringList texts;
        for (int position = 0; position < m_pPanel->columnCount(); ++position) {
            const IBaseTablePanelColumn* column = m_pPanel->columnAt(position);
            if (column != nullptr && !column->isHidden()) {
                texts << (asShown ? column->shownText(row) : m_pPanel->cellText(row, position));
            }
        }
        rows << texts;
    }
    return rows;
}

QString IBaseTable::filterText(int row, int column) const
{
    return cellText(row, column);
}

int IBaseTable::columnType(int row, int column) const
{
    return m_pPanel != nullptr ? m_pPanel->columnType(row, columnPosition(column)) : 0;
}

int IBaseTable::cellFlags(int row, int column) const
{
    return m_pPanel != nullptr ? m_pPanel->cellFlags(row, columnPosition(column)) : 0;
}

bool IBaseTable::exportData()
{
    return false;
}

void IBaseTable::showColumnFilter(int column, const QRect& cell)
{
    if (m_pPanel == nullptr) {
        return;
    }
    // Collects each distinct text once, in row order: the list keeps that order and the set makes
    // the test for repeats quick. Rows with "B", "A", an empty text and "B" offer "B" and "A".
    QStringList values;
    QSet<QString> seen;
    for (int i = 0; i < rowCount(); ++i) {
        const QString text = filterText(m_pPanel->rowId(i), column);
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            values.append(text);
        }
    }
    openFilterPopup(column, cell, values);
}

void IBaseTable::openFilterPopup(int column, const QRect& cell, const QStringList& values)
{
    // value() on a column without a filter gives an empty entry and does not insert one, so
    // opening the popup leaves m_filters unchanged.
    const QSet<QString> checked = m_filters.value(column).values;
    filterPopup()->showFilter(cell.bottomLeft(), column, values, QStringList(checked.begin(), checked.end()),
                               [this](int filtered, int mode, QSet<QString> chosen) {
                                   setColumnFilter(filtered, mode, chosen);
                               });
}

// Stores the choice before applyColumnFilter, which gets no arguments and so depends on the
// members set here. An empty set of values removes the filter mark from the header, though the
// entry remains in m_filters. The message goes out last, when the filter has been applied.
void IBaseTable::setColumnFilter(int column, int mode, const QSet<QString>& values)
{
    m_filters[column] = ColumnFilterEntry{mode, values};
    if (m_pHeader != nullptr) {
        m_pHeader->setColumnFiltered(column, !values.isEmpty());
    }
    m_nLastFilteredColumn = column;
    applyColumnFilter();
    deliverMsg(msg::MsgColumnFilterSet, wire(m_nTableId), 0, QString(), nullptr);
}

// Gives several columns the same mode and values and then applies the filters once for all of
// them, rather than once per column. Unlike setColumnFilter it neither marks the header nor sends
// a message.
void IBaseTable::doMatch(const QList<int>& columns, int mode, const QSet<QString>& values)
{
    const double start = utils::GetTickCountMs();
    for (int column : columns) {
        m_filters[column] = ColumnFilterEntry{mode, values};
    }
    applyFilters(columns);
    NLOG_FUNC(::norva::logutils::LEVEL_INFO, "doMatch") << " time:" << (utils::GetTickCountMs() - start);
}

void IBaseTable::setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* delegate)
{
    if (CBaseHpfTablePanel* panel = hpfPanel()) {
        panel->setColumnDelegate(column, delegate);
    }
}

// The width fitAllColumnWidths gives a column; in this class it and fitVisibleColumnWidth look at
// the header cell alone, not at the cell contents.
int IBaseTable::fitColumnWidth(int column)
{
    return headerCellWidth(column);
}

int IBaseTable::fitVisibleColumnWidth(int column)
{
    return headerCellWidth(column);
}

void IBaseTable::setFontSize(int pixelSize)
{
    m_nFontPixelSize = pixelSize;
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    // The panel takes a column id here and not a position, so each position is translated first.
    // The number column is not among the header's cells and gets the size separately below.
    for (int position = 0; position < m_pHeader->cellCount(); ++position) {
        m_pPanel->setColumnFontSize(m_pHeader->columnIdAt(position), pixelSize, true);
    }
    m_pHeader->setFontPixelSize(pixelSize);
    if (m_pPanel->numberColumn() != nullptr) {
        m_pPanel->numberColumn()->setFontPixelSize(pixelSize, true);
    }
    relayout();
}

int IBaseTable::columnCount() const
{
    return m_pHeader != nullptr ? m_pHeader->cellCount() : 0;
}

// Turns a column id, which stays the same when columns are moved, into the place the column has
// now. The result is out of date after any move, lock or removal, so it should be looked up for
// each operation and not stored.
int IBaseTable::columnPosition(int column) const
{
    return m_pHeader != nullptr ? m_pHeader->positionOf(column) : -1;
}

CBaseTableColumnWidgetDelegate* IBaseTable::columnDelegate(int column) const
{
    const CBaseHpfTablePanel* panel = hpfPanel();
    return panel != nullptr ? panel->columnDelegateOf(column) : nullptr;
}

int IBaseTable::columnWidth(int column) const
{
    return m_pHeader != nullptr ? m_pHeader->widthOf(column) : 0;
}

int IBaseTable::headerCellWidth(int column) const
{
    return m_pHeader != nullptr ? m_pHeader->columnFitSize(column).width() : 0;
}

void IBaseTable::setSortIndicator(int column, int order)
{
    if (m_pPanel != nullptr) {
        m_pPanel->setSortIndicator(column, order);
    }
}

void IBaseTable::selectRow(int row)
{
    if (m_pPanel != nullptr) {
        m_pPanel->selectRow(row);
    }
}

int IBaseTable::currentRow() const
{
    return m_pPanel != nullptr ? m_pPanel->currentRow() : -1;
}

std::set<int> IBaseTable::selectedRowIds() const
{
    return m_pPanel != nullptr ? m_pPanel->selectedRows() : std::set<int>();
}

void IBaseTable::setRowHeight(int pixels)
{
    if (m_pPanel != nullptr) {
        m_pPanel->setRowHeight(pixels);
        updateVerticalStep();
    }
    relayout();
}

void IBaseTable::setGridLine(const char* colorKey, int rowLineWidth, int headerLineWidth, const char* sortSplitKey,
                             const char* inactiveSortSplitKey)
{
    // Both widths are stored even without header and panel, because the height calculations and
    // the scroll step read them from here.
    m_nRowLineWidth = rowLineWidth;
    m_nHeaderLineWidth = headerLineWidth;
    if (m_pHeader != nullptr && m_pPanel != nullptr) {
        m_pHeader->setGridLine(colorKey, headerLineWidth);
        m_pPanel->setGridLine(colorKey, rowLineWidth, sortSplitKey, inactiveSortSplitKey);
        updateVerticalStep();
    }
    relayout();
}

void IBaseTable::setBackgroundKeys(const char* tableKey, const char* numberColumnKey)
{
    // A null key is stored as an empty one, since this member is used for colour lookups at every
    // paint.
    m_strBackgroundKey = QString::fromLatin1(tableKey != nullptr ? tableKey : "");
    if (m_pPanel != nullptr) {
        m_pPanel->setBackgroundKeys(tableKey, numberColumnKey);
    }
    followBackgroundOpacity();
    update();
}

void IBaseTable::followBackgroundOpacity()
{
    // An opaque background covers every pixel of the table, so nothing need be painted under it
    // (a translucent one shows what is under it). An invalid colour fills opaque black.
    const bool opaque = CUIResMgr::getInstance()->color(m_strBackgroundKey).alpha() == 255;
    // Acts on a change only. paintEvent calls this method, so an unconditional update() would make
    // every paint request the next one.
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        update();
    }
}

void IBaseTable::setSelectionKeys(const char* focusedKey, const char* unfocusedKey)
{
    if (m_pPanel != nullptr) {
        m_pPanel->setSelectionKeys(focusedKey, unfocusedKey);
    }
}

void IBaseTable::setNumberColumnStyle(const char* colorKey, const char* fontKey, int alignment)
{
    Q_UNUSED(alignment);
    if (CBaseHpfTablePanel* panel = hpfPanel()) {
        // The panel sets colour, font and alignment in one call, so the alignment in force is read
        // first and passed back unchanged.
        const int kept = static_cast<CBaseHpfTablePanelColumn*>(panel->numberColumn())->alignment();
        panel->setNumberColumnStyle(colorKey, fontKey, kept);
    }
}

void IBaseTable::setHeaderHeight(int pixels)
{
    if (m_pHeader != nullptr) {
        m_pHeader->setCellHeight(pixels);
    }
    relayout();
}

void IBaseTable::setHeaderBackground(const QString& imageKey, int x1, int x2, int y1, int y2)
{
    if (m_pHeader != nullptr) {
        m_pHeader->setCellImage(imageKey, x1, x2, y1, y2);
    }
}

void IBaseTable::setHeaderTextStyle(const char* colorKey, const char* fontKey)
{
    if (m_pHeader != nullptr) {
        m_pHeader->setTextStyle(colorKey, fontKey);
    }
}

void IBaseTable::setHeaderText(int column, const QString& text)
{
    if (m_pHeader != nullptr) {
        m_pHeader->setColumnText(column, text);
    }
}

void IBaseTable::setColumnFilterable(int column, bool filterable)
{
    if (m_pHeader != nullptr) {
        m_pHeader->setColumnFilterable(column, filterable);
    }
}

void IBaseTable::setColumnArrow(int column, bool alwaysShown, bool pressRequestsMenu)
{
    if (m_pHeader != nullptr) {
        m_pHeader->setColumnArrow(column, alwaysShown, pressRequestsMenu);
    }
}

void IBaseTable::setColumnsTag(int tag)
{
    if (m_pPanel != nullptr) {
        m_pPanel->setColumnsTag(tag);
    }
}

QAction* IBaseTable::addMenuAction(const QString& text)
{
    if (m_pMenu == nullptr) {
        return nullptr;
    }
    // The action carries no source text in its data, so retranslateUi passes over it; whoever adds
    // it has to set a new text when the language changes.
    auto* action = new QAction(text, this);
    m_pMenu->addAction(action);
    return action;
}

void IBaseTable::fitAllColumnWidths()
{
    if (m_pHeader == nullptr) {
        return;
    }
    for (int position = 0; position < m_pHeader->cellCount(); ++position) {
        const int column = m_pHeader->columnIdAt(position);
        setColumnWidth(column, fitColumnWidth(column));
    }
    relayout();
}

// Builds the text for the clipboard: a line of titles, then one line per row, with fields parted
// by tabs and each line closed by a newline. Columns come in header order and hidden ones are left
// out, so with A and C visible and B hidden, a row of 1, 2, 3 becomes "1", a tab and "3".
QString IBaseTable::tableText() const
{
    if (m_pHeader == nullptr || m_pPanel == nullptr) {
        return QString();
    }
    QList<int> shown;
    for (int position = 0; position < m_pHeader->cellCount(); ++position) {
        const int column = m_pHeader->columnIdAt(position);
        if (m_pHeader->isColumnVisible(column)) {
            shown.append(column);
        }
    }
    QString text;
    QStringList fields;
    for (int column : shown) {
        fields.append(m_pHeader->columnText(column));
    }
    text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    const int rows = m_pPanel->numberColumn() != nullptr ? m_pPanel->numberColumn()->rowCount() : 0;
    for (int i = 0; i < rows; ++i) {
        // Turns the place in the list into the row id, by which the texts are then requested.
        const int id = m_pPanel->rowId(i);
        fields.clear();
        for (int column : shown) {
            fields.append(cellText(id, column));
        }
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void IBaseTable::copyToClipboard()
{
    QApplication::clipboard()->setText(tableText(), QClipboard::Clipboard);
}

// The panel begins one row line above the lower edge of the header, so the two overlap by that
// line. A header of 30 pixels with a line of 1 counts as 29.
int IBaseTable::headerAreaHeight() const
{
    return m_pHeader != nullptr ? m_pHeader->height() - m_nRowLineWidth : 0;
}

int IBaseTable::horizontalBarSpace() const
{
    return m_bHorizontalShown ? m_pHorizontalBar->height() : 0;
}

// m_bVerticalShown says that the rows do not fit, whether or not the bar may be seen. A disabled
// bar takes no width, yet it keeps its range and value, so the wheel can still scroll the table.
int IBaseTable::verticalBarSpace() const
{
    return m_bVerticalBarEnabled && m_bVerticalShown ? m_pVerticalBar->width() : 0;
}

// The height left for rows depends on m_bHorizontalShown, so layoutScrollBars must have settled
// the flags first. A table of 400 pixels with a header area of 29, a horizontal bar of 12 and no
// statistics row leaves 359. In a very low table the result is negative, which layoutPanel raises
// to 0.
int IBaseTable::rowAreaHeight(int tableHeight) const
{
    return tableHeight - headerAreaHeight() - horizontalBarSpace() - statisticsRowHeight();
}

// The table height at which this many rows just fit, with no room counted for a horizontal bar.
// Ten rows of 24 pixels with a line of 1, below a header area of 29 and without a statistics row,
// need 29 + 1 + 10 * 25 = 280.
int IBaseTable::heightForRows(int rows) const
{
    const int rowHeight = m_pPanel != nullptr ? m_pPanel->rowHeight() : 0;
    return headerAreaHeight() + statisticsRowHeight() + m_nRowLineWidth +
           rows * (rowHeight + m_nRowLineWidth);
}

// Decides which bars are needed and sets their range and place. Each bar takes room from the other
// direction, so one bar can make the second necessary, and both orders have to be tested before
// any geometry is set.
void IBaseTable::layoutScrollBars(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    const int a = m_pHeader != nullptr ? m_pHeader->contentWidth() : 0;
    const int b = m_pPanel != nullptr ? m_pPanel->contentHeight() : 0;
    const int hh = headerAreaHeight();
    const int d = statisticsRowHeight();
    m_bHorizontalShown = false;
    m_bVerticalShown = false;
    if (w < a) {
        m_bHorizontalShown = true;
        m_bVerticalShown = h - hh - d - m_pHorizontalBar->height() < b;
    }
    // Now the other order: the rows do not fit, so the width is tested again without the vertical
    // bar's share. Columns of 295 pixels fit a table of 300, but with a bar 10 wide only 290
    // remain and the horizontal bar appears as well.
    if (h - hh - d < b) {
        m_bVerticalShown = true;
        m_bHorizontalShown = w - m_pVerticalBar->width() < a;
    }
    m_pHorizontalBar->setVisible(m_bHorizontalShown);
    m_pVerticalBar->setVisible(m_bVerticalShown && m_bVerticalBarEnabled);
    const int margin = CUIResMgr::getInstance()->size(QStringLiteral("siz_table_scrollbar_margin"));
    if (m_bHorizontalShown) {
        const int w2 = w - verticalBarSpace();
        m_pHorizontalBar->setMinimum(0);
        // At this value the right end of the columns meets the right end of the view: 500 pixels
        // of columns in a view of 290 scroll up to 210.
        m_pHorizontalBar->setMaximum(a - w2);
        m_pHorizontalBar->setPageSize(w2);
        m_pHorizontalBar->setGeometry(margin, h - m_pHorizontalBar->height(), w - 2 * margin,
                                      m_pHorizontalBar->height());
    } else {
        // With everything in view the bar goes back to the start, so that it does not bring an old
        // offset along when it is needed again.
        m_pHorizontalBar->setValue(0, false);
    }
    if (m_bVerticalShown) {
        const int l = rowAreaHeight(h);
        const int fullHeader = m_pHeader != nullptr ? m_pHeader->height() : 0;
        m_pVerticalBar->setMinimum(0);
        m_pVerticalBar->setMaximum(b - l);
        m_pVerticalBar->setPageSize(l);
        // The bar starts below the whole header, not at the panel's top, which lies one row line
        // higher.
        m_pVerticalBar->setGeometry(w - m_pVerticalBar->width(), margin + fullHeader, m_pVerticalBar->width(),
                                    h - horizontalBarSpace() - fullHeader - margin);
    } else {
        m_pVerticalBar->setValue(0, false);
    }
}

void IBaseTable::layoutHeader(const QSize& size)
{
    if (m_pHeader == nullptr) {
        return;
    }
    m_pHeader->setGeometry(0, 0, size.width() - verticalBarSpace(), m_pHeader->height());
    m_pHeader->setScrollOffset(m_bHorizontalShown ? m_pHorizontalBar->value() : 0);
}

void IBaseTable::layoutPanel(const QSize& size)
{
    if (m_pPanel == nullptr) {
        return;
    }
    const int x = m_bHorizontalShown ? m_pHorizontalBar->value() : 0;
    int y = m_bVerticalShown ? m_pVerticalBar->value() : 0;
    const int pitch = m_pPanel->rowHeight() + m_nRowLineWidth;
    // Rounds the offset down to a row boundary: with a pitch of 25, an offset of 60 becomes 50. At
    // the maximum it stays as it is, since rounding there would leave the end of the last row out
    // of reach. The test for a positive pitch prevents a division by zero.
    if (m_options.testFlag(WholeRowScroll) && y != m_pVerticalBar->maximum() && pitch > 0) {
        y -= y % pitch;
    }
    const int width = size.width() - verticalBarSpace();
    m_pPanel->setGeometry(0, headerAreaHeight(), width, std::max(rowAreaHeight(size.height()), 0));
    m_pPanel->setScrollOffsets(x, std::min(m_pPanel->width(), size.width() - verticalBarSpace()), y);
}

// The order matters: header and panel read the flags and values that layoutScrollBars sets. The
// bars are raised at the end because they lie over parts of the other children.
void IBaseTable::layoutTable(const QSize& size)
{
    layoutScrollBars(size);
    layoutHeader(size);
    layoutPanel(size);
    if (m_bHorizontalShown) {
        m_pHorizontalBar->raise();
    }
    if (m_bVerticalShown) {
        m_pVerticalBar->raise();
    }
    update();
}

bool IBaseTable::isDragScrolling() const
{
    return m_pDragScrollTimer != nullptr && m_pDragScrollTimer->isActive();
}

// Reads "row height!font size!sort column!sort order". Missing or non-numeric leading fields leave
// the height or font size as it was, and the sort indicator is set only when there are four fields
// or more. "24!14!3!1" sets rows of 24, a font of 14 and indicator 3 with order 1, while "24"
// changes the height alone.
void IBaseTable::applyRowSettings(const QString& settings)
{
    const QStringList items = settings.split(QLatin1Char('!'));
    bool ok = false;
    const int rowHeight = items.value(0).toInt(&ok);
    if (ok) {
        setRowHeight(rowHeight);
    }
    const int fontSize = items.value(1).toInt(&ok);
    if (ok) {
        setFontSize(fontSize);
    }
    if (items.size() >= 4 && m_pPanel != nullptr) {
        m_pPanel->setSortIndicator(items[2].toInt(), items[3].toInt());
    }
}

void IBaseTable::applyLayoutText(const QString& text)
{
    if (text.isEmpty() || m_pHeader == nullptr || m_pPanel == nullptr) {
        return;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    // Four parts hold the row settings and layout in use, followed by the default pair; the latter
    // is joined again with its colon and stored for resetLayout and the column popup. Two parts
    // are row settings and layout only. Any other number is taken as a bare layout, of which the
    // last part counts. So "24!14:X:20!12:Y" applies X and keeps "20!12:Y" as the default.
    if (parts.size() == 4) {
        applyRowSettings(parts[0]);
        m_strDefaultLayout = parts[2] + QLatin1Char(':') + parts[3];
        m_pHeader->applyLayoutString(parts[1]);
    } else if (parts.size() == 2) {
        applyRowSettings(parts[0]);
        m_pHeader->applyLayoutString(parts[1]);
    } else {
        m_pHeader->applyLayoutString(parts.last());
    }
    // Only the header has read the layout text, so the panel's columns have to be brought in line
    // with it.
    m_pPanel->syncColumnsToHeader();
    m_pHeader->updateContentWidth();
}

void IBaseTable::resetLayout()
{
    if (m_pHeader != nullptr) {
        m_pHeader->applyLayoutString(m_strDefaultLayout);
    }
}

void IBaseTable::showColumnSettingPopup()
{
    // The call creates the popup if need be, so m_pColumnPopup may be used only after it. The
    // select-all state is brought up to date last, once the columns are loaded.
    columnSettingPopup()->loadFromHeader(m_pHeader);
    m_pColumnPopup->setDefaultLayout(m_strDefaultLayout);
    m_pColumnPopup->syncSelectAll();
    showPopup(m_pColumnPopup);
}

void IBaseTable::showPopup(QWidget* popup)
{
    // Popups open at the left edge just under the header, moved as needed to fit the screen. The
    // place is set before show(), so the popup does not appear elsewhere first.
    const QPoint anchor = mapToGlobal(QPoint(0, headerAreaHeight()));
    popup->move(fitPopupToScreen(anchor, this, popup));
    popup->show();
    popup->raise();
}

void IBaseTable::showRowSettingPopup()
{
    rowSettingPopup()->setRowHeight(m_pPanel != nullptr ? m_pPanel->rowHeight() : 0);
    showPopup(m_pRowPopup);
}

void IBaseTable::showFormatPopup()
{
    // Called for its effect: it makes sure m_pFormatPopup exists before the lines below use it.
    formatPopup();
    int pixels = m_nFontPixelSize;
    if (pixels == 0) {
        const QFont& font = CUIResMgr::getInstance()->font(QStringLiteral("fnt_default_normal"));
        pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    }
    m_pFormatPopup->setFontSize(pixels);
    m_pFormatPopup->setRowHeight(m_pPanel != nullptr ? m_pPanel->rowHeight() : 0);
    showPopup(m_pFormatPopup);
}

void IBaseTable::deliverDelete(const std::set<int>& rows)
{
    // The message carries a pointer to this local copy, which is valid only until deliverMsg
    // returns; a receiver that needs the ids for longer has to copy them.
    std::set<int> ids = rows;
    deliverMsg(msg::MsgDeleteRows, wire(m_nTableId), 0, QString(), &ids);
}

void IBaseTable::updateSkin(int a, int b)
{
    Q_UNUSED(a);
    Q_UNUSED(b);
    followBackgroundOpacity();
}

void IBaseTable::retranslateUi()
{
    // The actions made here are direct children of the table, with their source text as data.
    // Those without such data, like the ones from addMenuAction, keep their present text.
    for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString source = action->data().toString();
        if (!source.isEmpty()) {
            action->setText(QCoreApplication::translate("IBaseTable", source.toUtf8().constData()));
        }
    }
    if (m_pColumnPopup != nullptr) {
        m_pColumnPopup->retranslateUi();
    }
    if (m_pHeader != nullptr) {
        m_pHeader->retranslateUi();
    }
}

// Carries out what the child widgets report. The meaning of w and l depends on the code: often w
// is a column id and l the new value, both cast back to signed first. Codes handled here return
// true, except for MsgHeaderClicked, which toggles the sort and still returns false; unknown codes
// go to the base class.
bool IBaseTable::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    const int wi = static_cast<int>(w);
    const int li = static_cast<int>(l);
    switch (code) {
    case msg::MsgScroll:
        // 0 and 1 are the numbers the constructor gave the horizontal and vertical bar. Sideways
        // scrolling moves header and panel, while vertical scrolling leaves the header alone. The
        // bars keep their geometry, so a full relayout is not needed.
        if (wi == 0) {
            layoutHeader(size());
            layoutPanel(size());
        } else if (wi == 1) {
            layoutPanel(size());
        }
        return true;
    case msg::MsgColumnResized:
        setColumnWidth(wi, li);
        return true;
    case msg::MsgNumberColumnWidth:
        if (m_pHeader != nullptr) {
            m_pHeader->setNumberCellWidth(li);
        }
        return true;
    case msg::MsgEnsureRowVisible:
        // l is already a scroll offset and not a row number, so it becomes the bar's value
        // directly.
        m_pVerticalBar->setValue(li);
        return true;
    case msg::MsgHeaderContentWidth:
        if (m_pPanel != nullptr) {
            m_pPanel->layoutColumns(m_pPanel->size());
        }
        relayout();
        return true;
    case msg::MsgShowColumnSettings:
        showColumnSettingPopup();
        return true;
    case msg::MsgFitColumns:
        fitAllColumnWidths();
        return true;
    case msg::MsgShowRowSettings:
        showRowSettingPopup();
        return true;
    case msg::MsgHideColumn:
        // Despite the name of the code, a nonzero l shows the column and only 0 hides it.
        setColumnVisible(wi, l != 0);
        return true;
    case msg::MsgLockColumn:
        setColumnLocked(wi, l != 0);
        return true;
    case msg::MsgFilterRequested: {
        // The rectangle is optional; without it the popup opens at the mouse cursor, in screen
        // coordinates.
        const QRect cell = data != nullptr ? *static_cast<const QRect*>(data) : QRect(QCursor::pos(), QSize());
        showColumnFilter(wi, cell);
        return true;
    }
    case msg::MsgHeaderClicked:
        if (m_pPanel != nullptr) {
            m_pPanel->toggleSort(li);
        }
        return false;
    case msg::MsgColumnDragStart:
        if (m_pPanel != nullptr) {
            m_pPanel->beginHeaderDrag(wi);
        }
        return true;
    case msg::MsgColumnDragMove:
        if (m_pPanel != nullptr) {
            m_pPanel->followHeaderDrag(wi, li);
        }
        return true;
    case msg::MsgColumnShiftStep:
        if (m_pPanel != nullptr) {
            m_pPanel->shiftColumn(wi, li);
        }
        return true;
    case msg::MsgAutoScrollQuery: {
        // The sender asks whether the table is scrolling by itself during a drag. The answer is
        // only ever set to true, so the sender has to start with false.
        auto* answer = static_cast<bool*>(data);
        if (m_bHorizontalShown) {
            const int x = mapFromGlobal(QCursor::pos()).x();
            const int value = m_pHorizontalBar->value();
            bool start = false;
            // Mirrored, the columns further on lie to the left: the left edge scrolls forward.
            const bool mirrored = m_options.testFlag(RightToLeft);
            // In a table 400 pixels wide the left zone is x below 6 and the right zone x from 394
            // on. A pointer dragged outside the table counts as being in the zone on its side.
            const bool backEdge = mirrored ? x >= width() - kDragScrollEdge : x < kDragScrollEdge;
            const bool forwardEdge = mirrored ? x < kDragScrollEdge : x >= width() - kDragScrollEdge;
            // Scrolling starts only while there is room left in that direction.
            if (backEdge && value > m_pHorizontalBar->minimum()) {
                m_nDragScrollStep = -kDragScrollStep;
                start = true;
            } else if (forwardEdge && value < m_pHorizontalBar->maximum()) {
                m_nDragScrollStep = kDragScrollStep;
                start = true;
            }
            if (start) {
                m_pDragScrollTimer->start(kDragScrollIntervalMs);
            }
        }
        // Also true for a timer started by an earlier query, even if the pointer is in neither
        // zone now.
        if (m_pDragScrollTimer->isActive() && answer != nullptr) {
            *answer = true;
        }
        return true;
    }
    case msg::MsgColumnDragMove2: {
        const int x = mapFromGlobal(QCursor::pos()).x();
        // Stops the scrolling once the pointer is back between the two edge zones, which in a
        // table of 400 pixels means x from 6 to 393.
        if (m_pDragScrollTimer->isActive() && x > 5 && x < width() - kDragScrollEdge) {
            m_pDragScrollTimer->stop();
        }
        return true;
    }
    case msg::MsgColumnDrop:
        // The drag is over, so the timer must not go on moving the table. The message follows the
        // move, with the column id in l and the new position as text.
        m_pDragScrollTimer->stop();
        moveColumn(wi, li);
        deliverMsg(msg::MsgTableColumnMoved, wire(m_nTableId), w, QString::number(li), nullptr);
        return true;
    case msg::MsgTableLayout:
        applyLayoutText(text);
        // The same code goes out again with this table's id in w, so that the receiver can tell
        // which table the layout belongs to.
        deliverMsg(msg::MsgTableLayout, wire(m_nTableId), 0, text, nullptr);
        return true;
    case msg::MsgRowHeight:
        setRowHeight(li);
        return true;
    case msg::MsgFontPixelSize:
        setFontSize(li);
        return true;
    case msg::MsgTableContextMenu: {
        if (!m_options.testFlag(ContextMenu) || m_pMenu == nullptr) {
            return true;
        }
        const QList<QAction*> actions = m_pMenu->actions();
        // The menu always contains separators, so its list of actions is never empty. It opens
        // only if a visible entry with a text is left.
        const bool any = std::any_of(actions.begin(), actions.end(), [](const QAction* action) {
            return action->isVisible() && !action->isSeparator() && !action->text().isEmpty();
        });
        if (any) {
            m_pMenu->popup(QCursor::pos());
        }
        return true;
    }
    case msg::MsgFormatPopupHidden:
        if (m_pHeader != nullptr) {
            // The popup may have changed the font size, so the columns are fitted to their titles
            // anew.
            for (int position = 0; position < m_pHeader->cellCount(); ++position) {
                const int column = m_pHeader->columnIdAt(position);
                setColumnWidth(column, fitVisibleColumnWidth(column));
            }
        }
        relayout();
        return true;
    case msg::MsgColumnRowHover:
        deliverMsg(msg::MsgColumnRowHover, wire(m_nTableId), l, QString(), nullptr);
        return true;
    default:
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }
}

// Runs at each tick of the drag timer until the end of the range is reached. The last step is
// shortened to land exactly on it: from 205 with a maximum of 210 the step of 10 becomes 5, and
// from 4 down to 0 a step of -10 becomes -4.
void IBaseTable::onMoveScrollTimerTimeout()
{
    int step = m_nDragScrollStep;
    const int value = m_pHorizontalBar->value();
    const int limit = step > 0 ? m_pHorizontalBar->maximum() : m_pHorizontalBar->minimum();
    if (value == limit) {
        m_pDragScrollTimer->stop();
        return;
    }
    step = step > 0 ? std::min(step, limit - value) : std::max(step, limit - value);
    m_pHorizontalBar->setValue(value + step);
}

void IBaseTable::onCustomizeColumnTriggered(bool checked)
{
    Q_UNUSED(checked);
    showColumnSettingPopup();
}

void IBaseTable::onAdjustColumnWidthTriggered(bool checked)
{
    Q_UNUSED(checked);
    fitAllColumnWidths();
}

void IBaseTable::onAdjustRowHeightTriggered(bool checked)
{
    Q_UNUSED(checked);
    showRowSettingPopup();
}

void IBaseTable::onAutoAdjustToggled(bool on)
{
    g_bAutoFit = on;
    if (on) {
        fitAllColumnWidths();
    }
}

void IBaseTable::onExportDataTriggered(bool checked)
{
    Q_UNUSED(checked);
    exportData();
}

void IBaseTable::onCopyDataTriggered(bool checked)
{
    Q_UNUSED(checked);
    copyToClipboard();
}

void IBaseTable::onPasteDataTriggered(bool checked)
{
    // Without a handler the paste entry does nothing.
    if (m_pasteHandler) {
        m_pasteHandler(checked);
    }
}

void IBaseTable::onDelSelectionTriggered(bool checked)
{
    Q_UNUSED(checked);
    // A copy of the selection, so the loop is not disturbed if aboutToDeleteRow changes what is
    // selected. The table removes nothing itself here: it announces each row and then sends the
    // ids in one message.
    const std::set<int> rows = selectedRowIds();
    for (int id : rows) {
        aboutToDeleteRow(id);
    }
    deliverDelete(rows);
}

void IBaseTable::onDelAllTriggered(bool checked)
{
    Q_UNUSED(checked);
    // The ids have to be gathered before clearTable, since afterwards there are no rows left to
    // ask for them. Unlike the deletion of a selection, the table is emptied here before the
    // message goes out.
    std::set<int> rows;
    const int count = m_pPanel != nullptr && m_pPanel->numberColumn() != nullptr ? m_pPanel->numberColumn()->rowCount() : 0;
    for (int i = 0; i < count; ++i) {
        rows.insert(m_pPanel->rowId(i));
    }
    clearTable();
    deliverDelete(rows);
}

void IBaseTable::onLockTriggered(bool checked)
{
    Q_UNUSED(checked);
    // The 1 stands for locked, and onUnlockTriggerd sends 0 under the same code. The table only
    // reports the wish and changes nothing in itself.
    deliverMsg(msg::MsgLayoutLocked, wire(m_nTableId), 1, QString(), nullptr);
}

void IBaseTable::onUnlockTriggerd(bool checked)
{
    Q_UNUSED(checked);
    deliverMsg(msg::MsgLayoutLocked, wire(m_nTableId), 0, QString(), nullptr);
}

void IBaseTable::onAdjustFontTriggered(bool checked)
{
    Q_UNUSED(checked);
    showFormatPopup();
}

void IBaseTable::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor& background = CUIResMgr::getInstance()->color(m_strBackgroundKey);
    // Rectangle by rectangle of a paint of some rows: a fill under a clip of several rectangles
    // goes the raster engine's slow way.
    const QRegion& region = event->region();
    // Qt already clips painting to the region, so with one rectangle the whole table can be filled
    // and only the exposed part is touched.
    if (region.rectCount() <= 1) {
        painter.fillRect(rect(), background);
    } else {
        for (const QRect& part : region) {
            // Replaces the clip of the previous round, so the painter works with a single
            // rectangle each time.
            painter.setClipRect(part);
            painter.fillRect(part, background);
        }
    }
    // A theme loaded since may have changed the colour's opacity: right for the next paint.
    followBackgroundOpacity();
}

void IBaseTable::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    // The layout comes before both messages, so receivers find header, panel and bars in their new
    // places.
    layoutTable(size());
    deliverMsg(msg::MsgTableResized, wire(m_nTableId), 0, QString(), nullptr);
    deliverMsg(msg::MsgTableAfterResize, wire(m_nTableId), 0, QString(), nullptr);
}

void IBaseTable::keyPressEvent(QKeyEvent* event)
{
    // QWidget's handler ignores the event, so the keys used below are also passed on to the parent
    // widget.
    QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
        m_pHorizontalBar->stepBy(true);
        break;
    case Qt::Key_Right:
        m_pHorizontalBar->stepBy(false);
        break;
    case Qt::Key_Delete:
        if (m_options.testFlag(DeleteKey)) {
            onDelSelectionTriggered(false);
        }
        break;
    case Qt::Key_C:
        // Compares for equality, so Ctrl+C copies but Ctrl+Shift+C does not.
        if (event->modifiers() == Qt::ControlModifier) {
            copyToClipboard();
        }
        break;
    default:
        break;
    }
}

void IBaseTable::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    if (m_pVerticalBar == nullptr) {
        return;
    }
    const int delta = event->angleDelta().y();
    // A wheel notch is 120 units, and turning towards the user is negative. From 100 with a step
    // of 25, a delta of -240 gives two steps down and the value 150.
    const int value = m_pVerticalBar->value() + (delta / -120) * m_pVerticalBar->singleStep();
    m_pVerticalBar->setValue(value);
    // Strictly inside the range the event ends here. On reaching or passing either end it is
    // ignored, so that a scrollable parent can take over.
    if (value > m_pVerticalBar->minimum() && value < m_pVerticalBar->maximum()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace norva::pylon::uicore
