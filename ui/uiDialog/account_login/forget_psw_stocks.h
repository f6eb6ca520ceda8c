#pragma once

#include <memory>
#include <string>

#include "core/UiCore/Widgets/common_dialog.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace google::protobuf {
class Message;
}
namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

// The trade-password reset: OK asks the account's gateway for a new password, which it e-mails to
// the user's registered address; the answer is shown in a message box. Only the form that asked
// shows an answer, and only one of its own account. Kept by its owner and run again with exec.
class CForgetPswStocks : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum
    {
        OkId = 102,
        CancelId = 103,
    };

    explicit CForgetPswStocks(QWidget* parent = nullptr,
                              CTradeLoginServices services = CTradeLoginServices::fromCenter());

    void setAccount(const QString& account) { m_strAccount = account; }
    // "FUTURES", "FOREX" or empty for a securities account.
    void setAccountType(const std::string& market) { m_strMarket = market; }
    const QString& account() const { return m_strAccount; }
    const std::string& accountType() const { return m_strMarket; }
    bool isRequestPending() const { return m_bPending; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CLabel* messageLabel() const { return m_pMessage; }
    uicore::CSimpleTextWidget* emailLine() const { return m_pEmail; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CPushButton* cancelButton() const { return m_pCancel; }

public slots:
    void slotDealResetPwdRsp(std::shared_ptr<google::protobuf::Message> messagePtr);
    void slotDealResetPwdErrRsp(QString description);
    // The failure of one account's reset: taken only for the account asked.
    void slotDealResetPwdAccountErrRsp(QString account, QString description);

private:
    void sendRequest();

    CTradeLoginServices m_services;
    QString m_strAccount;
    QString m_strEmail;
    uicore::CLabel* m_pMessage;
    uicore::CSimpleTextWidget* m_pEmail;
    uicore::CPushButton* m_pOk;
    uicore::CPushButton* m_pCancel;
    std::string m_strMarket;
    bool m_bPending = false;
    // The account of the request in flight: an answer for another is not this reset's.
    std::string m_strPendingAccount;
};

}  // namespace norva::pylon::ui
