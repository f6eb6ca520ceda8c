#pragma once

#include "ui/uiDialog/login_new/login_page_base.h"

namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

class CCodeCountdown;

// The SMS-code login page, which also registers a number on its first login: region, number and
// code, the code countdown, the agreement row; it checks only that number and code are filled in
// and the agreement is given, then sends the code request or the login up to the dialog. It never
// stores a saved user. GUI thread.
class CRegisterWidget : public CLoginPageBase
{
    Q_OBJECT

public:
    CRegisterWidget(int pageKind, QWidget* parent = nullptr);

    // Region and number with every "+" removed.
    QString fullPhoneNumber() const;
    QString regionCode() const;
    QString phoneNumber() const;
    QString verifyCode() const;
    void setRegionCode(const QString& code);
    void setPhoneNumber(const QString& number);
    // A server's answer: shown, and the code button is usable again.
    void showStatusMessage(const QString& text);
    void resetPage();

    uicore::CCustomComboBox* regionBox() const { return m_pRegion; }
    uicore::CLineEdit* phoneField() const { return m_pPhone; }
    uicore::CLineEdit* codeField() const { return m_pCode; }
    uicore::CLabel* codeButton() const;
    uicore::CPushButton* loginButton() const { return m_pLogin; }
    uicore::CCheckBox* agreementBox() const { return m_agreement.box; }
    CCodeCountdown* countdown() const { return m_pCountdown; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotTimeOut();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followNumber();

    uicore::CCustomComboBox* m_pRegion;
    uicore::CLineEdit* m_pPhone;
    uicore::CLineEdit* m_pCode;
    uicore::CPushButton* m_pLogin;
    uicore::CLabel* m_pFirstLogin;
    uicore::CPushButton* m_pPasswordLogin;
    AgreementRow m_agreement;
    CCodeCountdown* m_pCountdown;
};

}  // namespace norva::pylon::ui
