#pragma once

#include <vector>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CPushButton;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The main menu beside the main side bar's "设置": seven commands. A click hides the menu, then
// hands the main window exactly one code 4 with the command id; the buttons' own events stop
// here, so a press dragged off an entry runs nothing. It hides when it loses the focus. GUI thread.
class CSettingsMenuWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CSettingsMenuWidget(QWidget* parent = nullptr);

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // In menu order.
    const std::vector<uicore::CPushButton*>& entries() const { return m_entries; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    uicore::CWidgetList* m_pList;
    std::vector<uicore::CPushButton*> m_entries;
};

}  // namespace norva::pylon::ui
