#pragma once

#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::pylon::uicore {

class CPushButton;

// A row or column of latching push buttons of which one is checked at a time. A click unchecks
// the others and raises the clicked one; the click still climbs on to the group's owner. GUI thread.
class CPushButtonGroup : public CWidgetList
{
    Q_OBJECT

public:
    CPushButtonGroup(int orientation, int spacing, QWidget* parent = nullptr);

    // With the stretch flag the button shares the free length, else it keeps its current size.
    void addButton(CPushButton* button, bool stretch);
    // An id no button has unchecks all.
    void setCheckedId(int id);

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    CPushButton* buttonAt(int index) const;
};

}  // namespace norva::pylon::uicore
