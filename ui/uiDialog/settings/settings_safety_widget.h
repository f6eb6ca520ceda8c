#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

// The safety page of the settings dialog (item 2003). For now only its title; its settings
// deliver code 5000008 up to the dialog when they change. GUI thread.
class CSettingsSafetyWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CSettingsSafetyWidget(QWidget* parent = nullptr);

    void retranslateUi() override;
    using CBaseWidget::updateSkin;
    void updateSkin() override;

private:
    uicore::CSimpleTextWidget* m_pTitle;
};

}  // namespace norva::pylon::ui
