#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::cfg {
struct CSavedUser;
}
namespace norva::pylon::uicore {
class CCheckBox;
class CCustomComboBox;
class CLabel;
class CLineEdit;
class CPushButton;
class CWidgetList;
}

namespace norva::pylon::ui {

class CPassword_LineEdit;

// The phone and password page of the login dialog: region, number and password, the saved phone
// users in the number box, the three choices shared with the other pages through the saved-user
// list, and the input checks before a login goes up to the dialog. GUI thread.
class CMainInputWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    CMainInputWidget(int pageKind, QWidget* parent = nullptr);

    QString phoneNumber() const;
    QString regionCode() const;
    // Region and number with every "+" removed: the account the server knows.
    QString fullPhoneNumber() const;
    QString password() const;
    void setAccount(const QString& phoneNumber, const QString& regionCode);
    void setPassword(const QString& password);
    void setRememberPassword(bool on);
    void setStatusMessage(const QString& text);
    void setStatusMessageVisible(bool visible);
    bool isStatusMessageVisible() const;
    QString statusMessage() const;
    void clearInputs();
    void loadSavedUsers();
    void storeChoices();
    bool isPhoneComplete() const;
    void updatePhoneValidator();
    int pageKind() const { return m_nPageKind; }

    uicore::CCustomComboBox* phoneBox() const { return m_pPhone; }
    uicore::CCustomComboBox* regionBox() const { return m_pRegion; }
    CPassword_LineEdit* passwordField() const { return m_pPassword; }
    uicore::CCheckBox* rememberBox() const { return m_pRemember; }
    uicore::CCheckBox* autoLoginBox() const { return m_pAutoLogin; }
    uicore::CCheckBox* agreementBox() const { return m_pAgreement; }
    uicore::CPushButton* loginButton() const { return m_pLogin; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void applyStyle();
    void login(const QString& text);
    void fillFromSaved(bool matchRegion);
    void takeSavedUser(const cfg::CSavedUser& user);

    int m_nPageKind;
    uicore::CLineEdit* m_pMessage = nullptr;
    uicore::CCustomComboBox* m_pPhone = nullptr;
    uicore::CCustomComboBox* m_pRegion = nullptr;
    CPassword_LineEdit* m_pPassword = nullptr;
    uicore::CCheckBox* m_pRemember = nullptr;
    uicore::CCheckBox* m_pAutoLogin = nullptr;
    uicore::CCheckBox* m_pAgreement = nullptr;
    uicore::CLabel* m_pPrivacy = nullptr;
    uicore::CLabel* m_pAnd = nullptr;
    uicore::CLabel* m_pService = nullptr;
    uicore::CPushButton* m_pLogin = nullptr;
    uicore::CLabel* m_pRegister = nullptr;
    uicore::CLabel* m_pForgot = nullptr;
    uicore::CWidgetList* m_pChecks = nullptr;
    uicore::CWidgetList* m_pAgreementRow = nullptr;
    uicore::CWidgetList* m_pLinks = nullptr;
};

// The agreement links of the login pages: an anchor start tag the page built itself (no closing
// tag, the address never filled in) and the translated name.
QString agreementLinkText(const QString& name);
uicore::CLabel* makeAgreementLink(int id, int width, QWidget* parent);

}  // namespace norva::pylon::ui
