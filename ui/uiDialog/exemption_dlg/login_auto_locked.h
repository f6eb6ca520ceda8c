#pragma once

#include <QPointer>
#include <QString>

#include <functional>

#include "core/UiCore/Widgets/common_dialog.h"

class QDialog;

namespace norva::pylon::uicore {
class CLabel;
class CLineEdit;
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The idle lock over a logged-in terminal: it ends (exec 1) only when the login password is given
// again. The typed text is checked against the salted hash of the login record; a login kept
// without one (SMS and QR logins) or an account with "-" is checked by the authentication
// service instead, one check at a time. A wrong local attempt makes the next wait 1 s, doubling
// up to 30 s. Neither Escape nor a close request of the window manager ends it. The typed text
// goes only to the check and is wiped after. GUI thread.
class CLoginAutoLocked : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum
    {
        IdUnlock = 55568,
        IdPassword = 55569,
        IdForgot = 55570,
    };
    enum Mode
    {
        ModePhone = 1,
        ModeEmail = 2,
        ModeServer = 3,
    };
    static constexpr qint64 kFirstBackOffMs = 1000;
    static constexpr qint64 kMaxBackOffMs = 30000;

    // The password-recovery dialog in its lock variant; exec 0 after a completed reset.
    using RecoveryDialogMaker = std::function<QDialog*()>;
    static void setRecoveryDialogMaker(RecoveryDialogMaker maker);
    // Milliseconds of a monotonic clock; tests inject their own. Empty restores the steady clock.
    static void setClock(std::function<qint64()> clock);

    explicit CLoginAutoLocked(QWidget* parent = nullptr);
    ~CLoginAutoLocked() override;

    int mode() const { return m_nMode; }
    bool checkPending() const { return m_bPending; }
    uicore::CLineEdit* passwordEdit() const { return m_pPassword; }
    uicore::CPushButton* unlockButton() const { return m_pUnlock; }
    uicore::CSimpleTextWidget* accountLine() const { return m_pAccount; }
    uicore::CSimpleTextWidget* errorLine() const { return m_pError; }
    uicore::CLabel* forgotLink() const { return m_pForgot; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void slotShowLockLoginStatus(int code, QString text);
    // Only the unlock ends the lock.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool unlockCheck();
    void showError(const QString& text);
    void finish();
    void openRecovery();

    uicore::CPushButton* m_pUnlock = nullptr;
    uicore::CSimpleTextWidget* m_pAccount = nullptr;
    uicore::CSimpleTextWidget* m_pPwdCaption = nullptr;
    uicore::CLineEdit* m_pPassword = nullptr;
    uicore::CSimpleTextWidget* m_pError = nullptr;
    uicore::CLabel* m_pForgot = nullptr;
    bool m_bAltDown = false;
    bool m_bErrorShown = false;
    bool m_bPwdReset = false;
    bool m_bPending = false;
    bool m_bEnding = false;
    QPointer<QDialog> m_pRecovery;
    int m_nMode = ModePhone;
    qint64 m_nBackOffMs = 0;
    qint64 m_nNextTryMs = 0;
};

}  // namespace norva::pylon::ui
