/*
 * Hands factories for four dialogs to the hooks that open them, so registration itself builds no
 * dialog and each factory call makes a new one.
 */
#include "ui/uiDialog/exemption_dlg/exemption_registration.h"

#include "application/application.h"
#include "ui/uiDialog/exemption_dlg/diligence_dlg.h"
#include "ui/uiDialog/exemption_dlg/login_auto_locked.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"
#include "ui/uiDialog/exemption_dlg/notices_info_dialg.h"
#include "ui/uiDialog/settings/settings_change_pwd_dialog.h"
#include "ui/uiMain/main_window_hooks.h"

namespace norva::pylon::ui {

void registerExemptionDialogs()
{
    // The lock's "忘记登录密码": the reset dialog in its lock variant, 0 after a completed reset.
    CLoginAutoLocked::setRecoveryDialogMaker([]() -> QDialog* {
        auto* dialog = new CChangePwdDialog(dialogCenter());
        // Set before the dialog is returned, so the opener already gets the lock variant.
        dialog->setFromAutoLocked(true);
        return dialog;
    });
    setIdleLockDialogMaker([](QWidget* parent) -> QDialog* { return new CLoginAutoLocked(parent); });
    setNoticesDialogMaker([](QWidget* parent, const QString& title) -> QDialog* {
        auto* dialog = new CNoticesInfoDialg(parent);
        // The notice is chosen by title before the caller receives the dialog.
        dialog->showNotice(title);
        return dialog;
    });
    // This hook passes no parent, so no Qt parent will delete the dialog.
    main::startRoutineHooks().createDueDiligenceDialog = []() -> QDialog* { return new CDiligenceDlg(nullptr); };
}

}  // namespace norva::pylon::ui
