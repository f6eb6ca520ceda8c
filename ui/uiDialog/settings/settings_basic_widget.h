#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CCheckBox;
class CPushButton;
class CRadioButton;
class CSimpleTextWidget;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The first settings page: start at login and automatic login, the rise/fall colours, the
// language and the skin. Clicks only collect choices; "确定" (102) and "应用" (104) store them
// and announce the colour (5000006) and the language (5000005) up the chain; hiding the page
// drops them. GUI thread.
class CSettingsBasicWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum Control
    {
        IdRedRise = 1001,
        IdGreenRise = 1002,
        IdSimplified = 1003,
        IdTraditional = 1004,
        IdEnglish = 1005,
        IdDarkSkin = 1006,
        IdLightSkin = 1007,
        IdOpenLogin = 1008,
        IdAutoLogin = 1009,
    };

    explicit CSettingsBasicWidget(QWidget* parent = nullptr);

    void retranslateUi() override;
    using CBaseWidget::updateSkin;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CCheckBox* checkBox(int id) const;
    uicore::CRadioButton* radioButton(int id) const;
    uicore::CPushButton* button(int id) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void loadSettings();
    void clearChoices();
    void storeChoices();

    uicore::CWidgetList* m_lists[4];
    uicore::CSimpleTextWidget* m_titles[4];
    uicore::CCheckBox* m_pOpenLogin;
    uicore::CCheckBox* m_pAutoLogin;
    uicore::CRadioButton* m_radios[7];
    uicore::CPushButton* m_buttons[3];
    int m_nColorMode = -1;
    int m_nLanguage = -1;
    int m_nSkin = -1;
    int m_nAutoLogin = -1;
    int m_nOpenLogin = -1;
};

}  // namespace norva::pylon::ui
