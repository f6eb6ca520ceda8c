#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

class QTimer;

namespace google::protobuf {
class Message;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CLineEdit;
class CPushButton;
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

// The futures accounts whose login asked for a second verification (process-wide; GUI thread).
std::set<std::string>& verificationRequiredAccounts();

// The second verification ("二次认证") of the current futures account after its login was
// answered with a code that asks for a second factor: where the code goes (from the stored login
// reply), "获取验证码" with its 60 s resend countdown, and "提交", which hands the trimmed code to
// the owner as 5000033 (w = id); the owner passes it to the trade client. The code goes nowhere
// else. GUI thread.
class CTradeVertificateWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    enum
    {
        CloseId = 101,
        SubmitId = 102,
        CodeFieldId = 188,
        GetCodeId = 0,
    };
    static constexpr int kResendSeconds = 60;

    CTradeVertificateWidget(int id, QWidget* parent = nullptr,
                            CTradeLoginServices services = CTradeLoginServices::fromCenter());
    ~CTradeVertificateWidget() override;

    // The current futures account into (true) or out of (false) verificationRequiredAccounts;
    // nothing without one.
    static void markVerificationRequired(bool required,
                                         const std::shared_ptr<datacenter::IDataCenter>& dataCenter = nullptr);

    void setErrorTip(const QString& text, bool error);
    void clearCode();

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void retranslateUi() override;

    const std::string& contact() const { return m_strContact; }
    int resendSeconds() const { return m_nSeconds; }
    QTimer* resendTimer() const { return m_pTimer; }
    QLabel* contactLine() const { return m_pContact; }
    QLabel* codeLabel() const { return m_pCodeLabel; }
    QLabel* messageText() const { return m_pMessage; }
    QLabel* errorIcon() const { return m_pErrorIcon; }
    uicore::CLineEdit* codeField() const { return m_pCode; }
    uicore::CPushButton* getCodeButton() const { return m_pGetCode; }
    uicore::CPushButton* submitButton() const { return m_pSubmit; }
    uicore::CPushButton* closeButton() const { return m_pClose; }

signals:
    void sigUsrLoginRsp(std::shared_ptr<google::protobuf::Message> ayersTradeData);

public slots:
    void slotUpdateTime();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void requestVerificationCode();
    void setCodeBackground(const char* key);
    void setGetCodeReady();

    uicore::CPushButton* m_pClose;
    QLabel* m_pTitle;
    QLabel* m_pContact;
    QLabel* m_pCodeLabel;
    uicore::CLineEdit* m_pCode;
    uicore::CPushButton* m_pGetCode;
    uicore::CPushButton* m_pSubmit;
    QLabel* m_pErrorIcon;
    QLabel* m_pMessage;
    QTimer* m_pTimer;
    int m_nSeconds = kResendSeconds;
    std::string m_strContact;
    const int m_nId;
    // Set when an OMS account's login reply arrived since the last show.
    std::atomic<bool> m_bOmsReply{false};
    const CTradeLoginServices m_services;
    // The stores call the relay on their writers' threads; it hands the replies to this thread.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::map<std::string, datacenter::RecordHandle> m_subscriptions;
};

}  // namespace norva::pylon::ui
