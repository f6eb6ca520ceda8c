#pragma once

#include <QStringList>
#include <QVariant>

#include "core/UiCore/Widgets/combo_box.h"

namespace norva::pylon::uicore {

// The order kinds in two groups, each under a header item that cannot be chosen: "普通订单"
// (normal orders) first, then "高级订单" (advanced orders). GUI thread.
class COrderTypeComboBox : public CComboBox
{
    Q_OBJECT

public:
    explicit COrderTypeComboBox(int id, QWidget* parent = nullptr);

    // On an empty box: the two headers as items 0 and 1, both disabled.
    void resetGroups();
    // The advanced header's index, -1 when there is none.
    int advancedHeaderIndex() const;
    // Just above the advanced header, after the normal items added before.
    void addNormalItems(const QStringList& texts);
    void addAdvancedItems(const QStringList& texts);
    // n counts inside a group from 0.
    void setNormalItemData(int n, const QVariant& value, int role);
    void setAdvancedItemData(int n, const QVariant& value, int role);
    QVariant itemDataAt(int index, int role) const { return itemData(index, role); }
};

}  // namespace norva::pylon::uicore
