/*
 * Gives the panels' tables a shared look and shared message handling, with column alignment
 * derived from the attached model. The constructor sets the look and makes a built-in model that
 * the table owns, while setModel attaches a model belonging to someone else. The two price
 * variants attach first and then call alignColumns, which reads the column types back from the
 * attached model. Refreshing runs through the virtual refreshData, and handleMsg prepares the
 * context menu before the base class gets the message.
 */
#include "ui/common/hpf_data_table.h"

#include <QAction>
#include <QMenu>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::ui {

namespace {

// The entries that act on a row: shown only while the table has a current row.
const char* const kRowActions[] = {QT_TRANSLATE_NOOP("norva::pylon::ui::CHpfDataTable", "删除自选"),
                                   QT_TRANSLATE_NOOP("norva::pylon::ui::CHpfDataTable", "添加自选"),
                                   QT_TRANSLATE_NOOP("norva::pylon::ui::CHpfDataTable", "快捷交易")};

}  // namespace

// Only these two types count, so a 64-bit integer column is aligned as text.
bool isNumberColumnType(int columnType)
{
    return columnType == QMetaType::Int || columnType == QMetaType::Double;
}

// CHpfDataModel

CHpfDataModel::CHpfDataModel() : CStripedHpfTableModel(true) {}

QString CHpfDataModel::headerText(int column) const
{
    Q_UNUSED(column);
    return QString();
}

// 0 is neither Int nor Double, so isNumberColumnType is false for it.
int CHpfDataModel::columnType(int column) const
{
    Q_UNUSED(column);
    return 0;
}

// CHpfDataTable

CHpfDataTable::CHpfDataTable(int id, std::string key, QWidget* parent, int options)
    : CBaseHighPerformanceTable(id, parent, static_cast<unsigned int>(options))
{
    Q_UNUSED(key);
    setBackgroundKeys("clr_table_background", "clr_table_number_background");
    setGridLine("clr_table_split_line", 1, 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
    setHeaderBackground(QStringLiteral("norva_panel_bg_white"), 1, 2, 2, 16);
    uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    setHeaderHeight(skin->size(QStringLiteral("size_standard_table_header_height")));
    setRowHeight(skin->size(QStringLiteral("size_standard_table_item_height")));
    setHeaderTextStyle("clr_table_header_default", "fnt_table_text_default");
    setNumberColumnStyle("clr_table_text_default", "fnt_table_number_default", Qt::AlignCenter);
    setSelectionKeys("clr_table_background_selected", "clr_table_background_selected_no_focus");
    setStatisticsBorder("clr_table_stat_border", 0);
    setStatisticsRowHeight(skin->size(QStringLiteral("size_standard_table_item_height")));
    setStatisticsBackgroundKeys("clr_table_stat_background", "clr_table_stat_title_background");
    setStatisticsTitleStyle("clr_table_text_default", "fnt_table_stat_text_default");
    setStatisticsTitleMargin(skin->size(QStringLiteral("size_standard_table_stat_text_margin")));
    setTableOptions(tableOptions().with(uicore::ElidedTextTip));
    // Made here but not attached by this constructor, which is why the destructor compares it with
    // model() before detaching.
    m_pDataModel = new CHpfDataModel;
}

CHpfDataTable::~CHpfDataTable()
{
    // The panel must not paint from the built-in model once it is gone.
    if (model() == m_pDataModel) {
        CBaseHighPerformanceTable::setModel(nullptr);
    }
    // Deleted only after the detach above; an owner's model that is still attached is left alone.
    delete m_pDataModel;
}

void CHpfDataTable::clearTable()
{
    m_pDataModel->clear();
    // -1 means no current row, the same value handleMsg tests for. Rows and selection are both
    // reset before the refresh, so the repaint sees neither.
    selectRow(-1);
    refreshData();
}

// clearTable and refresh both come through here, so an override changes what they do as well.
void CHpfDataTable::refreshData()
{
    refreshTable();
}

void CHpfDataTable::refresh()
{
    refreshData();
}

void CHpfDataTable::setModel(uicore::IBaseHpfTableModel* model)
{
    CBaseHighPerformanceTable::setModel(model);
}

// Works on the model attached at the time of the call and does nothing without one, so it has to
// run again after each change of model.
void CHpfDataTable::alignColumns(int numberHeader, int numberCell, int textHeader, int textCell)
{
    uicore::IBaseHpfTableModel* rows = model();
    if (rows == nullptr) {
        return;
    }
    for (int i = 0; i < rows->columnCount(); ++i) {
        const bool number = isNumberColumnType(rows->columnType(i));
        if (header() != nullptr) {
            if (uicore::CBaseTableHeaderCell* cell = header()->cellOf(i)) {
                cell->setTextFlags(number ? numberHeader : textHeader);
            }
        }
        setColumnAlignment(i, number ? numberCell : textCell, true);
    }
}

bool CHpfDataTable::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // This notice stops here: it is passed on with this table's id and pointer, and the base class
    // does not see it.
    if (code == uicore::msg::MsgActiveColumnPainted) {
        deliverMsg(uicore::msg::MsgActiveColumnPainted, static_cast<std::uint32_t>(tableId()), 0, QString(), this);
        return true;
    }
    if (code == uicore::msg::MsgTableContextMenu && contextMenu() != nullptr) {
        // A right press on a row makes it the table's row, as a click does: the menu's row
        // actions then act on the row it opened over, not on the one clicked before.
        if (uicore::CBaseHpfTablePanel* panel = hpfPanel()) {
            const int row = panel->hoverRow();
            // hoverRow is a position in the view while currentRow is a row id, so the position is
            // converted with rowId before comparing. The range test keeps out -1 and positions
            // past the last row.
            if (row >= 0 && row < panel->rowCount() && panel->rowId(row) != currentRow()) {
                panel->selectRow(panel->rowId(row));
            }
        }
        // Read after the selection above: with no current row before, a right press on a row can
        // still bring up the row entries.
        const bool hasRow = currentRow() != -1;
        for (QAction* action : contextMenu()->actions()) {
            for (const char* source : kRowActions) {
                // Entries are recognised by their translated text, so a menu entry must carry the
                // same translation as tr gives here; one with any other text keeps its visibility.
                if (action->text() == tr(source)) {
                    action->setVisible(hasRow);
                }
            }
        }
    }
    return CBaseHighPerformanceTable::handleMsg(code, w, l, text, data);
}

// The variants

CPriceDataTable::CPriceDataTable(int id, QWidget* parent, int options) : CHpfDataTable(id, std::string(), parent, options)
{
}

void CPriceDataTable::setModel(uicore::IBaseHpfTableModel* model)
{
    CHpfDataTable::setModel(model);
    if (model != nullptr) {
        // Differs from the mini variant only in the header flags, which lack the 0x80 bit (Qt's
        // vertical centring); the cell values are the same.
        alignColumns(0x102, 0x82, 0x101, 0x81);
    }
}

CMiniPriceDataTable::CMiniPriceDataTable(int id, QWidget* parent, int options)
    : CHpfDataTable(id, std::string(), parent, options)
{
}

void CMiniPriceDataTable::setModel(uicore::IBaseHpfTableModel* model)
{
    CHpfDataTable::setModel(model);
    if (model != nullptr) {
        alignColumns(0x182, 0x82, 0x181, 0x81);
    }
}

}  // namespace norva::pylon::ui
