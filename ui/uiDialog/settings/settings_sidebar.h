#pragma once

#include <map>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CImageWidget;
class CPushButton;
class CPushButtonGroup;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The settings dialog's column of page items: checkable buttons of which exactly one is selected,
// and a vertical divider on their right. A click climbs on as code 5 with the item id. GUI thread.
class CSidebar : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CSidebar(QWidget* parent = nullptr);

    void addItem(int id, const QString& text);
    // Selects (and raises) the item, deselects the others.
    void setCurrentItem(int id);
    // Both do nothing for an id no item has.
    void setItemText(int id, const QString& text);
    void setItemVisible(int id, bool visible);

    uicore::CPushButton* item(int id) const;
    // The id of the selected item, -1 when none.
    int currentItem() const;
    bool isItem(const void* data) const;

private:
    uicore::CWidgetList* m_pRow;
    uicore::CPushButtonGroup* m_pGroup;
    uicore::CImageWidget* m_pDivider;
    std::map<int, uicore::CPushButton*> m_items;
};

}  // namespace norva::pylon::ui
