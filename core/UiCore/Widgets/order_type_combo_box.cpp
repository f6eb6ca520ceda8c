/*
 * Keeps both groups in one flat list by counting from the advanced header, which is looked up by
 * its caption on each call, so resetGroups has to come first.
 */
#include "core/UiCore/Widgets/order_type_combo_box.h"

namespace norva::pylon::uicore {

namespace {

// The item-flags role of the standard item model: flags 0 make a disabled, unselectable item.
constexpr int kFlagsRole = Qt::UserRole - 1;

}  // namespace

COrderTypeComboBox::COrderTypeComboBox(int id, QWidget* parent) : CComboBox(id, parent) {}

void COrderTypeComboBox::resetGroups()
{
    addItem(tr("普通订单"));
    addItem(tr("高级订单"));
    setItemData(0, 0, kFlagsRole);
    setItemData(1, 0, kFlagsRole);
}

int COrderTypeComboBox::advancedHeaderIndex() const
{
    return findText(tr("高级订单"), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void COrderTypeComboBox::addNormalItems(const QStringList& texts)
{
    // Inserting pushes the header down: two items move it from 1 to 3, where the next batch goes
    // in.
    insertItems(advancedHeaderIndex(), texts);
}

void COrderTypeComboBox::addAdvancedItems(const QStringList& texts)
{
    addItems(texts);
}

void COrderTypeComboBox::setNormalItemData(int n, const QVariant& value, int role)
{
    setItemData(n + 1, value, role);
}

void COrderTypeComboBox::setAdvancedItemData(int n, const QVariant& value, int role)
{
    // With the header at 3, n 0 is item 4.
    setItemData(n + advancedHeaderIndex() + 1, value, role);
}

}  // namespace norva::pylon::uicore
