#pragma once

#include "ui/uiDialog/login_new/login_page_base.h"

namespace norva::pylon::cfg {
struct CSavedUser;
}
namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

class CPassword_LineEdit;

// The e-mail and password login page: the addresses of earlier e-mail logins in its box, a
// remembered password, the three choices shared through the saved-user list, the input checks, and
// the saved user stored before the login goes up to the dialog. A password below the strength rule
// is never sent: the user is offered the e-mail reset page instead. GUI thread.
class CEmailLoginWidget : public CLoginPageBase
{
    Q_OBJECT

public:
    CEmailLoginWidget(int pageKind, QWidget* parent = nullptr);

    QString email() const;
    QString password() const;
    void setEmail(const QString& email);
    void setPassword(const QString& password);
    void setRememberPassword(bool on);
    bool isRememberPassword() const;
    void clearInputs();
    void loadSavedUsers();
    void storeChoices();

    uicore::CCustomComboBox* emailBox() const { return m_pEmail; }
    CPassword_LineEdit* passwordField() const { return m_pPassword; }
    uicore::CCheckBox* rememberBox() const { return m_pRemember; }
    uicore::CCheckBox* autoLoginBox() const { return m_pAutoLogin; }
    uicore::CCheckBox* agreementBox() const { return m_agreement.box; }
    uicore::CPushButton* loginButton() const { return m_pLogin; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void login(const QString& text);
    void takeChosenEmail();
    // Fills address and password from a saved user; its automatic login brings the other choices.
    void takeSavedUser(const cfg::CSavedUser& user);
    void hideMessage();

    uicore::CCustomComboBox* m_pEmail;
    CPassword_LineEdit* m_pPassword;
    uicore::CWidgetList* m_pChoices;
    uicore::CCheckBox* m_pRemember;
    uicore::CCheckBox* m_pAutoLogin;
    uicore::CPushButton* m_pLogin;
    uicore::CLabel* m_pForgot;
    uicore::CPushButton* m_pPhoneLogin;
    AgreementRow m_agreement;
};

}  // namespace norva::pylon::ui
