#pragma once

// The dialogs of the login, settings and notice subsystems that the main window runs. Each is
// registered by its own subsystem at start-up; until then the main window logs and goes on
// without it. GUI thread.

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace norva::base {
class VersionMsg;
}

namespace norva::pylon::uicore {
class CCommonDialog;
}

namespace norva::pylon::ui {

// The first-login set-password page (page kind 11). The main window makes it with itself as
// parent on its first maximise when the login facade says a password must be set, runs it with
// exec(), keeps it, and runs it again, with the error shown, after a failed set-password answer.
class ISetPasswordPage
{
public:
    virtual ~ISetPasswordPage() = default;
    // Makes the page's error text visible with this text.
    virtual void showSetPasswordError(const QString& text) = 0;
};
using SetPasswordPageMaker = std::function<uicore::CCommonDialog*(QWidget* parent)>;

// The idle-lock dialog, made with the lock overlay as parent and run with exec(): 1 when the user
// unlocked with the login password.
using IdleLockDialogMaker = std::function<QDialog*(QWidget* parent)>;

// The notices dialog, made with the main window as parent, told which notice to select by its
// title in the dialog's language, then run with exec().
using NoticesDialogMaker = std::function<QDialog*(QWidget* parent, const QString& selectTitle)>;

// The update page (page kind 2 of the page factory): the main window puts it into a mode, hands it
// the server's version record and runs it with exec(): 20001 when the installer was downloaded
// (the program ends for the install), 20005 to quit.
class IUpgradePage
{
public:
    virtual ~IUpgradePage() = default;
    // 0 a newer version is offered ("发现新版本"), 1 the program is up to date ("无需更新").
    virtual void setUpgradeMode(int mode) = 0;
    virtual void setVersionMessage(std::shared_ptr<norva::base::VersionMsg> version) = 0;
};

struct MainWindowDialogs
{
    SetPasswordPageMaker setPasswordPage;
    IdleLockDialogMaker idleLockDialog;
    NoticesDialogMaker noticesDialog;
};

// The registered makers; a subsystem sets its own member. Header-only, so a dialog can register
// without linking the main window.
inline MainWindowDialogs& mainWindowDialogs()
{
    static MainWindowDialogs s_dialogs;
    return s_dialogs;
}

inline void setSetPasswordPageMaker(SetPasswordPageMaker maker)
{
    mainWindowDialogs().setPasswordPage = std::move(maker);
}
inline void setIdleLockDialogMaker(IdleLockDialogMaker maker)
{
    mainWindowDialogs().idleLockDialog = std::move(maker);
}
inline void setNoticesDialogMaker(NoticesDialogMaker maker)
{
    mainWindowDialogs().noticesDialog = std::move(maker);
}

}  // namespace norva::pylon::ui
