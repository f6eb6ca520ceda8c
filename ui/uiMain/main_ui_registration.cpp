#include "ui/uiMain/main_ui_registration.h"

#include "application/application.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "ui/uiMain/main_window.h"
#include "ui/uiMain/ui_manager.h"

namespace norva::pylon::ui {

void registerMainUi()
{
    main::StartRoutineHooks& hooks = main::startRoutineHooks();
    hooks.setLanguage = [](int language) { uicore::CUIResMgr::getInstance()->setLanguage(language); };
    hooks.initUi = [] {
        // The main windows host web views.
        uicore::allowGlWindows();
        CUiManager::getInstance()->init();
    };
    hooks.releaseForQuit = [] {
        if (auto* window = dynamic_cast<CMainWindow*>(CUiManager::getInstance()->mainWindowOfDefaultGroup())) {
            window->quitWithoutQuestion();
        }
    };
    hooks.showAllWindows = [] {
        CUiManager* manager = CUiManager::getInstance();
        if (manager->isRunning()) {
            manager->showAllWindows();
        }
    };
}

}  // namespace norva::pylon::ui
