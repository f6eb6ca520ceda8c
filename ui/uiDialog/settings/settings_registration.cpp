#include "ui/uiDialog/settings/settings_registration.h"

#include "ui/uiDialog/settings/settings_menu_widget.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiMain/main_menu_popup.h"
#include "ui/uiMain/main_window.h"
#include "ui/uiMain/page_create_factory.h"

namespace norva::pylon::ui {

void registerSettingsPages()
{
    CPageCreateFactory::getInstance()->registerPage(
        CPageCreateFactory::PageSettings, [](QWidget* parent) -> uicore::CCommonDialog* {
            // A top-level window: the main window keeps it, but it has no parent. The main window
            // relays its settings to every window.
            auto* page = new CSettingsPage(nullptr);
            if (auto* window = qobject_cast<CMainWindow*>(parent)) {
                QObject::connect(page, &CSettingsPage::sigDataChanged, window, &CMainWindow::sigSettingDataChanged);
                QObject::connect(page, &CSettingsPage::sigSaftySettingChanged, window,
                                 &CMainWindow::slotSaftySettingChanged);
            }
            return page;
        });
    setMainMenuPopupMaker([](QWidget* parent) -> QWidget* { return new CSettingsMenuWidget(parent); });
}

}  // namespace norva::pylon::ui
