#pragma once

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "ui/uiMain/main_window_hooks.h"

class QTextEdit;

namespace norva::pylon::bussiness {
class CBussinessCenter;
}
namespace norva::pylon::uicore {
class CLabel;
class CLineEdit;
class CPushButton;
}

namespace norva::pylon::ui {

class CPassword_LineEdit;

// The set-password page for a user whose account has no login password yet: the bound mobile
// number masked, the new password twice, OK (sends it through the login facade and closes) and
// "先不设置密码". The main window runs it modally once and brings it back with the server's text
// after a failure. The password leaves the page only in the facade's call. GUI thread.
class CChangePassWordWidget : public uicore::CCommonDialog, public ISetPasswordPage
{
    Q_OBJECT

public:
    // The owner id the main window gives the page.
    static constexpr int kMainWindowOwner = 11;

    // Null center: the process-wide business center.
    CChangePassWordWidget(int ownerId, QWidget* parent, bussiness::CBussinessCenter* center = nullptr);

    void setMessageVisible(bool visible);
    void setMessage(const QString& message);
    // After a failed attempt: the server's text on the message line.
    void showSetPasswordError(const QString& text) override;
    int ownerId() const { return m_nOwnerId; }

    // "138****5678" from "13812345678": the first three and the last four characters.
    static QString maskMobile(const QString& mobile);

    QTextEdit* phoneHint() const { return m_pPhoneHint; }
    CPassword_LineEdit* passwordField() const { return m_pPassword; }
    uicore::CLineEdit* confirmationField() const { return m_pConfirm; }
    uicore::CLineEdit* messageLine() const { return m_pMessage; }
    uicore::CLabel* skipLink() const { return m_pSkip; }
    uicore::CPushButton* okButton() const { return m_pOk; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    void buildUi();
    void writePhoneHint();
    void submit();

    bussiness::CBussinessCenter* m_pCenter;
    uicore::CLineEdit* m_pMessage = nullptr;
    QTextEdit* m_pPhoneHint = nullptr;
    CPassword_LineEdit* m_pPassword = nullptr;
    uicore::CLineEdit* m_pConfirm = nullptr;
    uicore::CLabel* m_pSkip = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    bool m_bEqual = false;
    int m_nOwnerId;
    bool m_bPasswordEntered = false;
    bool m_bConfirmEntered = false;
};

// "修改成功" with "去登录" (5, 115 up to the login dialog). Built into the dialog's page stack; no
// flow of the dialog shows it.
class CChangePwdSuccessWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    CChangePwdSuccessWidget(int pageId, QWidget* parent = nullptr);

    int pageId() const { return m_nPageId; }
    void retranslateUi() override;

private:
    uicore::CLabel* m_pTitle;
    uicore::CLabel* m_pFirstLine;
    uicore::CLabel* m_pSecondLine;
    uicore::CPushButton* m_pButton;
    int m_nPageId;
};

}  // namespace norva::pylon::ui
