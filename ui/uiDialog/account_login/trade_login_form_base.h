#pragma once

#include <memory>

#include "core/UiCore/Widgets/labels.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

class QTimer;

namespace norva::pylon::uicore {
class CLineEdit;
class CPushButton;
}

namespace norva::pylon::ui {

class CForgetPswFuture;
class CForgetPswStocks;

// What the two trade-account login forms share: the password field and its checks, the login
// sent to the client that serves the account, the reset link with its dialogs and 60 s lock, the
// close button, the tip line and the messages to the owner (5000000 a login was sent, 5000001
// close me, both with the form id as w). The form never waits for the login: the client reports
// to the owner, which calls back (setTipText, setPasswordLinkMode, startResetCountdown).
// GUI thread.
class CTradeLoginFormBase : public uicore::CImageWidget
{
    Q_OBJECT

public:
    enum
    {
        CloseId = 101,
        LoginId = 1100,
        ResetLinkId = 1101,
        PasswordId = 1102,
        AccountBoxId = 1103,
    };
    static constexpr int kResetLockSeconds = 60;

    ~CTradeLoginFormBase() override;

    void setCloseButtonVisible(bool visible);
    // true "忘记密码?", false "重置密码?" (the owners' choice after a login of an inactive user).
    void setPasswordLinkMode(bool forgot);
    bool passwordLinkMode() const { return m_bLinkMode; }
    // Shows the text under the button (plain text) and fits the form's height to it.
    void setTipText(const QString& text);
    void startResetCountdown();
    // The account number the form logs in; empty when none.
    virtual QString getCurrentAccount() const = 0;
    // The current account is a forex (MT5) account: by its record's market or its type key.
    bool isForexAccount() const;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void retranslateUi() override;

    int id() const { return m_nId; }
    int marketKind() const { return m_nMarketKind; }
    uicore::CLineEdit* passwordField() const { return m_pPassword; }
    uicore::CPushButton* loginButton() const { return m_pLogin; }
    uicore::CPushButton* resetLink() const { return m_pResetLink; }
    uicore::CPushButton* closeButton() const { return m_pClose; }
    QLabel* tipLabel() const { return m_pTip; }
    QTimer* countdownTimer() const { return m_pTimer; }
    int countdownSeconds() const { return m_nSeconds; }
    CForgetPswFuture* futureResetDialog() const { return m_pFutureReset; }
    CForgetPswStocks* stocksResetDialog() const { return m_pStocksReset; }
    const CTradeLoginServices& services() const { return m_services; }
    // The form's height for a tip label of this height.
    virtual int heightForTip(int labelHeight) const = 0;

public slots:
    void slotTimeOut();
    void slotDealResetPwdRsp();

protected:
    CTradeLoginFormBase(int id, int marketKind, CTradeLoginServices services, QWidget* parent);

    // The type key of the current account ("FUTURES_MARGIN", "MT5", ...); empty when unknown.
    virtual QString currentAccountTypeKey() const = 0;

    // Clears the password and the tip and runs the logged-in and open tests of the account.
    void refreshAccountState();
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onLoginClicked();
    void onEnter();
    void onResetLink();
    void runStocksReset(const std::string& market, const QString& account);
    void showPasswordTip(const QString& text);
    void sendLoginSent();
    QString linkText() const;

protected:
    const int m_nMarketKind;
    const int m_nId;
    const CTradeLoginServices m_services;
    QLabel* m_pTip;
    uicore::CLineEdit* m_pPassword;
    uicore::CPushButton* m_pLogin;
    uicore::CPushButton* m_pResetLink;
    uicore::CPushButton* m_pClose;

private:
    CForgetPswFuture* m_pFutureReset = nullptr;
    CForgetPswStocks* m_pStocksReset = nullptr;
    QTimer* m_pTimer;
    int m_nSeconds = kResetLockSeconds;
    bool m_bLinkMode = true;
};

}  // namespace norva::pylon::ui
