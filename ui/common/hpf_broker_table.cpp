/*
 * Supplies the rows, the row model and the table widget for one side of a broker queue. The model
 * copies the house broker ids from the system configuration when it is made, and rowBackground
 * checks each row's broker id against that copy to pick its colour. The row object gives the texts
 * and the text colours. CBrokerTable::setModel then reads the column types from the attached model
 * to align header and cells, so alignment follows the model and not the table.
 */
#include "ui/common/hpf_broker_table.h"

#include <cfloat>
#include <climits>

#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_options.h"
#include "ui/common/hpf_data_table.h"

namespace norva::pylon::ui {

namespace {

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

}  // namespace

// CHpfBrokerData

CHpfBrokerData::CHpfBrokerData(std::string levelLabel, std::string brokerId, std::string brokerName, int side,
                               QString key)
    : m_strLevelLabel(std::move(levelLabel)), m_strBrokerId(std::move(brokerId)),
      m_strBrokerName(std::move(brokerName)), m_nSide(side), m_key(std::move(key))
{
}

QString CHpfBrokerData::text(int column) const
{
    switch (column) {
    case 0:
        return QString::fromStdString(m_strLevelLabel);
    case 1:
        return QString::fromStdString(m_strBrokerId);
    case 2:
        return QString::fromStdString(m_strBrokerName);
    default:
        return QStringLiteral("-");
    }
}

// No column holds a number, so each numeric getter answers with the largest value of its type,
// whatever the column.
int CHpfBrokerData::intValue(int column) const
{
    Q_UNUSED(column);
    return INT_MAX;
}

double CHpfBrokerData::doubleValue(int column) const
{
    Q_UNUSED(column);
    return DBL_MAX;
}

qint64 CHpfBrokerData::int64Value(int column) const
{
    Q_UNUSED(column);
    return LLONG_MAX;
}

const QColor& CHpfBrokerData::textColor(int column) const
{
    if (column != 0) {
        return skinColor("clr_noChange");
    }
    // The two flags are compared so that a non-zero colour mode exchanges the colours of the
    // sides: a bid in mode 0 gives true != false and takes "clr_ratio_buy", a bid in mode 1 gives
    // true != true and takes "clr_ratio_sell".
    const bool bid = m_nSide == SideBid;
    const bool swapped = upColorMode() != 0;
    return skinColor(bid != swapped ? "clr_ratio_buy" : "clr_ratio_sell");
}

void CHpfBrokerData::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    Q_UNUSED(column);
    Q_UNUSED(viewIndex);
    backgroundKey.clear();
    frameKey.clear();
}

int CHpfBrokerData::columnType(int column) const
{
    return column >= 0 && column <= 2 ? QMetaType::QString : 0;
}

// CHpfBrokerModel

CHpfBrokerModel::CHpfBrokerModel(bool appendMode)
    : CStripedHpfTableModel(appendMode),
      m_houseIds(cfg::CConfigureMgr::getInstance()->getSystemItem()->getHouseBrokerIds())
{
}

QString CHpfBrokerModel::headerText(int column) const
{
    Q_UNUSED(column);
    return QString();
}

int CHpfBrokerModel::columnType(int column) const
{
    return column >= 0 && column <= 2 ? QMetaType::QString : 0;
}

const QColor* CHpfBrokerModel::rowBackground(int viewIndex) const
{
    // The cast gives null for a missing row or one of another type; such a row gets the plain
    // background, as does every broker outside the house list.
    const auto row = std::dynamic_pointer_cast<CHpfBrokerData>(rowAt(viewIndex));
    const bool house = row && isHouseBroker(row->brokerId());
    return &skinColor(house ? "clr_broker_norva_highlight" : "clr_table_background");
}

bool CHpfBrokerModel::isHouseBroker(const std::string& brokerId) const
{
    // The length test comes before the list, so a configured id of any other length never matches,
    // even when the texts are equal.
    if (brokerId.size() != 3) {
        return false;
    }
    for (const std::string& id : m_houseIds) {
        if (id == brokerId) {
            return true;
        }
    }
    return false;
}

// CBrokerTable

CBrokerTable::CBrokerTable(int id, QWidget* parent) : CBaseHighPerformanceTable(id, parent, 16)
{
    setHeaderBackground(QStringLiteral("img_table_column_header_bg"), 1, 2, 2, 16);
    setHeaderHeight(0);
    setRowHeight(uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_broker_table_item_height")));
    setNumberColumnStyle("clr_table_text_default", "fnt_table_number_default", Qt::AlignCenter);
    setTableOptions(tableOptions().with(uicore::ElidedTextTip));
}

void CBrokerTable::setModel(uicore::IBaseHpfTableModel* model)
{
    // The base class must hold the new model first; passing null ends here, with no columns to
    // align.
    CBaseHighPerformanceTable::setModel(model);
    if (model == nullptr) {
        return;
    }
    for (int i = 0; i < model->columnCount(); ++i) {
        const bool number = isNumberColumnType(model->columnType(i));
        if (header() != nullptr) {
            if (uicore::CBaseTableHeaderCell* cell = header()->cellOf(i)) {
                cell->setTextFlags(number ? 0x182 : 0x181);
            }
        }
        // Cell alignment is set even when there is no header. CHpfBrokerModel reports QString for
        // its three columns, so they all take the text values 0x181 and 0x81.
        setColumnAlignment(i, number ? 0x82 : 0x81, true);
    }
}

}  // namespace norva::pylon::ui
