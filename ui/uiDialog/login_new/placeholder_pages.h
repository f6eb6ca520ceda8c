#pragma once

#include <QPixmap>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CCustomComboBox;
class CLabel;
class CLineEdit;
class CPushButton;
}

// The login dialog's other pages as far as its flows reach them: the fields and operations the
// dialog reads and calls, a message line, and for the reset pages the way back. Their own controls
// and input checks come later; until then they send no login or reset of their own. GUI thread.
namespace norva::pylon::ui {

// A page with a page kind and a message line ("login_message").
class CLoginPageBase : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    CLoginPageBase(int pageKind, QWidget* parent);

    int pageKind() const { return m_nPageKind; }
    void setStatusMessage(const QString& text);
    void setStatusMessageVisible(bool visible);
    QString statusMessage() const;
    bool isStatusMessageVisible() const;

protected:
    uicore::CLineEdit* addField(int id, const QString& hint);
    uicore::CLineEdit* messageLine() const { return m_pMessage; }
    QWidget* column() const { return m_pColumn; }

private:
    int m_nPageKind;
    QWidget* m_pColumn;
    uicore::CLineEdit* m_pMessage;
};

// SMS-code login.
class CRegisterWidget : public CLoginPageBase
{
    Q_OBJECT

public:
    CRegisterWidget(int pageKind, QWidget* parent = nullptr);

    QString fullPhoneNumber() const;
    QString regionCode() const;
    QString phoneNumber() const;
    QString verifyCode() const;
    void setRegionCode(const QString& code);
    void setPhoneNumber(const QString& number);
    void showStatusMessage(const QString& text);
    void resetPage();
    void retranslateUi() override;

private:
    uicore::CCustomComboBox* m_pRegion;
    uicore::CLineEdit* m_pPhone;
    uicore::CLineEdit* m_pCode;
};

// Password reset by phone (CFindPwdWidget) or by e-mail (CEmailFindPwdWidget).
class CResetPageBase : public CLoginPageBase
{
    Q_OBJECT

public:
    CResetPageBase(int pageKind, QWidget* parent);

    QString verifyCode() const;
    QString newPassword() const;
    void showStatusMessage(const QString& text);
    void updateTitle();
    QString title() const;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void resetCommon();
    uicore::CLineEdit* m_pCode = nullptr;
    uicore::CLineEdit* m_pPassword = nullptr;

private:
    uicore::CLabel* m_pTitle;
    uicore::CPushButton* m_pBack = nullptr;
};

class CFindPwdWidget : public CResetPageBase
{
    Q_OBJECT

public:
    CFindPwdWidget(int pageKind, QWidget* parent = nullptr);

    QString regionCode() const;
    QString phoneNumber() const;
    void resetFields();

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

private:
    uicore::CLineEdit* m_pEmail;
};

// E-mail and password login.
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
    bool isRememberPassword() const { return m_bRemember; }
    void clearInputs();
    void loadSavedUsers();

private:
    uicore::CLineEdit* m_pEmail;
    uicore::CLineEdit* m_pPassword;
    bool m_bRemember = false;
};

// QR-code login: a view the dialog drives.
class CQRCodeLoginWidget : public CLoginPageBase
{
    Q_OBJECT

public:
    CQRCodeLoginWidget(int pageKind, QWidget* parent = nullptr);

    void setQRCode(const QString& text);
    QString qrCode() const { return m_strCode; }
    void setRefreshVisible(bool visible);
    void setScanSuccessVisible(bool visible);
    bool isRefreshVisible() const { return m_bRefresh; }
    bool isScanSuccessVisible() const { return m_bScanSuccess; }
    void setAutoLogin(bool on);

public slots:
    void slotQRCodeSuccess();

private:
    QString m_strCode;
    bool m_bRefresh = false;
    bool m_bScanSuccess = false;
};

// "修改成功": shown by no transition of the login dialog yet.
class CChangePwdSuccessWidget : public CLoginPageBase
{
    Q_OBJECT

public:
    CChangePwdSuccessWidget(int pageKind, QWidget* parent = nullptr);
};

}  // namespace norva::pylon::ui
