#pragma once

#include <functional>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/common_dialog.h"

class QStackedWidget;

namespace norva::pylon::bussiness {
class CBussinessCenter;
}

namespace norva::pylon::ui {

class CChangeEmailLoginPwdDialog;
class CChangeLoginPwdDialog;

// "派隆登录密码修改成功，请重新登录": any close of it restarts the program (the main window's
// release steps, then exit 10008), so that the user logs in with the new password. GUI thread.
class CChangeLoginPwdSuccessDialog : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CChangeLoginPwdSuccessDialog(QWidget* parent = nullptr);

    // Tests: what a close runs instead of the restart; empty restores it.
    static void setRestart(std::function<void()> restart);

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_bRestarted = false;
};

// "重置密码": the phone and e-mail reset pages, the company chooser when the service asks for one,
// and the outcome: a message box for a failure, the restart notice for a success, or from the
// idle lock "重置成功" and a close. The opener deletes it at the next opening. GUI thread.
class CChangePwdDialog : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    static constexpr int kPhonePageId = 0x10000003;
    static constexpr int kEmailPageId = 0x10000005;

    explicit CChangePwdDialog(bussiness::CBussinessCenter* center = nullptr);
    ~CChangePwdDialog() override;

    void setFromAutoLocked(bool fromLock) { m_bFromAutoLocked = fromLock; }
    bool fromAutoLocked() const { return m_bFromAutoLocked; }

    QStackedWidget* stack() const { return m_pStack; }
    CChangeLoginPwdDialog* phonePage() const { return m_pPhonePage; }
    CChangeEmailLoginPwdDialog* emailPage() const { return m_pEmailPage; }
    CChangeLoginPwdSuccessDialog* successDialog() const { return m_pSuccess; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotShowFindPwdStatus(int nErr, QString description);
    void slotShowFindEmailPwdStatus(int nErr, QString description);
    void slotShowLoginStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);

protected:
    bool event(QEvent* event) override;

private:
    void showResult(int nErr, const QString& description);

    bussiness::CBussinessCenter* m_pCenter;
    QStackedWidget* m_pStack;
    CChangeLoginPwdDialog* m_pPhonePage;
    CChangeEmailLoginPwdDialog* m_pEmailPage;
    CChangeLoginPwdSuccessDialog* m_pSuccess = nullptr;
    bool m_bFromAutoLocked = false;
};

}  // namespace norva::pylon::ui
