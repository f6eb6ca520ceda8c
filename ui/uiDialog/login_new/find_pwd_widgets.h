#pragma once

#include "ui/uiDialog/login_new/login_page_base.h"

namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

class CCodeCountdown;
class CPassword_LineEdit;

// The two password reset pages, by phone (CFindPwdWidget) and by e-mail (CEmailFindPwdWidget):
// target, code with its countdown, the new password twice, OK, the link to the other page, the
// message line and "返回登录". A page only checks its input; the dialog sends the code request and
// the reset and reports back through showStatusMessage. GUI thread.
class CResetPageBase : public CLoginPageBase
{
    Q_OBJECT

public:
    // The control ids and texts in which the twins differ.
    struct Ids
    {
        std::uint32_t title;
        std::uint32_t code;
        std::uint32_t password;
        std::uint32_t confirmation;
        std::uint32_t ok;
        std::uint32_t link;
        std::uint32_t message;
        std::uint32_t codeButton;
        int linkWidth;
        const char* timerName;
    };

    QString verifyCode() const;
    QString newPassword() const;
    // A server's answer: shown, and the code button is usable again.
    void showStatusMessage(const QString& text);
    // "公司账户重置密码" or "个人账户重置密码" by the account kind chosen on the dialog.
    void updateTitle();
    QString title() const;

    uicore::CLabel* titleLabel() const { return m_pTitle; }
    uicore::CLineEdit* codeField() const { return m_pCode; }
    CPassword_LineEdit* passwordField() const { return m_pPassword; }
    uicore::CLineEdit* confirmationField() const { return m_pConfirm; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CPushButton* backButton() const { return m_pBack; }
    uicore::CLabel* linkLabel() const { return m_pLink; }
    uicore::CLabel* codeButton() const;
    CCodeCountdown* countdown() const { return m_pCountdown; }

    void retranslateUi() override;

public slots:
    void slotTimeOut();

protected:
    CResetPageBase(int pageKind, const Ids& ids, QWidget* parent);

    // Lays the page out around the page's own target row.
    void buildPage(QWidget* targetRow);
    // Empties code and passwords and hides the message line.
    void resetCommon();
    // The checks after the target's own: code, both passwords, their match, the rule.
    bool checkCodeAndPasswords(bool ruleOk);
    bool passwordsMatch() const { return m_bMatch; }
    void updateMatch();
    // Handles what the twins handle alike: back, the password fields' changes.
    bool handleCommon(std::uint32_t code, std::uint32_t w, const QString& text);
    uicore::CWidgetList* column() const { return m_pColumn; }
    const Ids& ids() const { return m_ids; }
    // The link to the other reset page, as wide as its text.
    void setLinkText(const QString& text);

private:
    Ids m_ids;
    uicore::CWidgetList* m_pColumn;
    uicore::CLabel* m_pTitle;
    uicore::CLineEdit* m_pCode;
    CPassword_LineEdit* m_pPassword;
    uicore::CLineEdit* m_pConfirm;
    uicore::CPushButton* m_pOk;
    uicore::CLabel* m_pLink;
    uicore::CPushButton* m_pBack;
    CCodeCountdown* m_pCountdown;
    bool m_bMatch = false;
};

class CFindPwdWidget : public CResetPageBase
{
    Q_OBJECT

public:
    CFindPwdWidget(int pageKind, QWidget* parent = nullptr);

    QString regionCode() const;
    QString phoneNumber() const;
    void resetFields();
    // The rules of the region box's current code.
    void updatePhoneValidator();
    bool isPhoneComplete() const;

    uicore::CCustomComboBox* regionBox() const { return m_pRegion; }
    uicore::CLineEdit* phoneField() const { return m_pPhone; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    uicore::CCustomComboBox* m_pRegion;
    uicore::CLineEdit* m_pPhone;
};

class CEmailFindPwdWidget : public CResetPageBase
{
    Q_OBJECT

public:
    CEmailFindPwdWidget(int pageKind, QWidget* parent = nullptr);

    QString email() const;
    void resetFields();

    uicore::CLineEdit* emailField() const { return m_pEmail; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    bool checkEmail();

    uicore::CLineEdit* m_pEmail;
    bool m_bRuleOk = false;  // the rule on the new password when it last changed
};

}  // namespace norva::pylon::ui
