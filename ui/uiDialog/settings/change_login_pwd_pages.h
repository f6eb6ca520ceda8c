#pragma once

#include "core/UiCore/Widgets/base_widget.h"

class QLineEdit;
class QTimer;

namespace norva::pylon::bussiness {
class CBussinessCenter;
}
namespace norva::pylon::uicore {
class CCustomComboBox;
class CLabel;
class CLineEdit;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CCodeCountdown;
class CPassword_LineEdit;

// One page of the login-password reset dialog: the account (phone or e-mail), the code with its
// 60-second button, the new password twice and "确认修改". The page checks its fields, asks the
// login facade for the code and sends the reset; the dialog shows the outcome. The new password
// lives only in the field and, on its way out, in the facade's wiping holder. GUI thread.
class CResetLoginPwdPage : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    // The ids and texts in which the twins differ.
    struct Ids
    {
        std::uint32_t code;
        std::uint32_t codeButton;
        std::uint32_t password;
        std::uint32_t confirmation;
        std::uint32_t confirm;
        std::uint32_t link;
        const char* timerName;
        const char* codeHint;
        const char* linkText;
        const char* ruleText;
        int codeType;  // of the code request: 1 SMS, 3 e-mail
    };

    QString codeText() const;
    QString getNewPwd() const;
    // The account the service knows: area code and number without "+", or the e-mail.
    virtual QString account() const = 0;
    // Sends the reset with the page's fields (the company id may be empty).
    void sendReset(const QString& companyId);

    uicore::CLineEdit* codeField() const { return m_pCode; }
    CPassword_LineEdit* passwordField() const { return m_pPassword; }
    uicore::CLineEdit* confirmationField() const { return m_pConfirm; }
    uicore::CPushButton* confirmButton() const { return m_pConfirmButton; }
    uicore::CLabel* codeButton() const;
    uicore::CLabel* switchLink() const { return m_pLink; }
    QTimer* countdownTimer() const;
    int countdown() const;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotTimeOut();

protected:

    CResetLoginPwdPage(int pageId, const Ids& ids, bussiness::CBussinessCenter* center, QWidget* parent);

    // Lays the page out under the account heading and its row.
    void buildPage(uicore::CLabel* heading, QWidget* accountRow);
    // The account's own checks before a code request or a reset: false after showing the tip.
    virtual bool checkAccount() = 0;
    virtual void callReset(const std::string& account, const std::string& code, const std::string& password,
                           const std::string& companyId) = 0;
    // The field whose text the password rule reads at submit, and how far left its tip stands.
    virtual QLineEdit* ruleField() const = 0;
    virtual int ruleTipShift() const { return 0; }
    bussiness::CBussinessCenter* center() const { return m_pCenter; }
    bool built() const { return m_bBuilt; }
    void setBuilt() { m_bBuilt = true; }

private:
    void requestCode();
    void submit();
    void onCodeSent(int nErr, const QString& description);

    bussiness::CBussinessCenter* m_pCenter;
    Ids m_ids;
    int m_nPageId;
    uicore::CLineEdit* m_pCode;
    CPassword_LineEdit* m_pPassword;
    uicore::CLineEdit* m_pConfirm;
    uicore::CPushButton* m_pConfirmButton;
    uicore::CLabel* m_pLink;
    CCodeCountdown* m_pCountdown;
    bool m_bSame = false;
    bool m_bBuilt = false;
    bool m_bCodeAsked = false;  // a code request of this page awaits its answer
};

// The reset by SMS code to the account's phone (page id 0x10000003).
class CChangeLoginPwdDialog : public CResetLoginPwdPage
{
    Q_OBJECT

public:
    explicit CChangeLoginPwdDialog(int pageId, QWidget* parent = nullptr, bussiness::CBussinessCenter* center = nullptr);

    // The stored area code (digits) and mobile as the page shows them: "+code" and the mobile
    // unchanged when the code is one of the five regions, else both empty.
    static std::pair<QString, QString> splitPhoneNumber(const QString& areaCode, const QString& mobile);

    QString getPhoneNumber() const;
    QString account() const override { return getPhoneNumber(); }
    void updatePhoneValidator();

    uicore::CCustomComboBox* areaBox() const { return m_pArea; }
    uicore::CLineEdit* phoneField() const { return m_pPhone; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotShowFindPwdStatus(int nErr, QString description);

protected:
    bool checkAccount() override;
    void callReset(const std::string& account, const std::string& code, const std::string& password,
                   const std::string& companyId) override;
    QLineEdit* ruleField() const override;

private:
    uicore::CCustomComboBox* m_pArea;
    uicore::CLineEdit* m_pPhone;
};

// The reset by e-mail code (page id 0x10000005).
class CChangeEmailLoginPwdDialog : public CResetLoginPwdPage
{
    Q_OBJECT

public:
    explicit CChangeEmailLoginPwdDialog(int pageId, QWidget* parent = nullptr,
                                        bussiness::CBussinessCenter* center = nullptr);

    QString getEmail() const;
    QString account() const override { return getEmail(); }
    uicore::CLineEdit* emailField() const { return m_pEmail; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotShowFindEmailPwdStatus(int nErr, QString description);

protected:
    bool checkAccount() override;
    void callReset(const std::string& account, const std::string& code, const std::string& password,
                   const std::string& companyId) override;
    QLineEdit* ruleField() const override;
    int ruleTipShift() const override { return -30; }

private:
    uicore::CLineEdit* m_pEmail;
};

}  // namespace norva::pylon::ui
