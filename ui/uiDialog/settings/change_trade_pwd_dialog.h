#pragma once

#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/common_dialog.h"

class QTimer;

namespace norva::pylon::bussiness {
class CBussinessCenter;
}
namespace norva::pylon::datacenter {
class CAccountInfo;
class IDataCenter;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::oms {
class COmsTrdClient;
}
namespace norva::pylon::uicore {
class CComboBox;
class CLabel;
class CPushButton;
class CRadioButton;
}  // namespace norva::pylon::uicore
namespace norva::pylon::zhongtai {
class CZhongTaiClient;
}

namespace norva::pylon::ui {

class CPassword_LineEdit;

// Changes the trade password of one account of a market (1002 futures, 1003 securities, 1006
// forex): the market's accounts, the old password, the new one twice by the market's rule, the
// change through the client that serves the selected account, the gateway's answer and, after a
// success, the logout of that account. Only the answer for the account sent counts, and only
// while the change is pending. Passwords stay in the fields and the request. GUI thread.
class CChangeTradePwdDialog : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum Market
    {
        Futures = 1002,
        Securities = 1003,
        Forex = 1006,
    };

    // The data center and the two trade clients; empty members are the business center's.
    struct Services
    {
        std::shared_ptr<datacenter::IDataCenter> dataCenter;
        std::shared_ptr<zhongtai::CZhongTaiClient> zhongTai;
        std::shared_ptr<oms::COmsTrdClient> oms;
    };

    // A change unanswered this long (ms) is told as such, as a pending server request fails.
    static constexpr int kAnswerWaitMs = 90000;

    explicit CChangeTradePwdDialog(QWidget* parent = nullptr, Services services = {});
    // The wait of the dialogs made after it; tests only.
    static void setAnswerWaitForTests(int ms);

    void setAccountType(int market);
    int accountType() const { return m_nMarket; }
    // The market's rule on a text (lengths in characters; letters A-Z, a-z, digits 0-9).
    static bool passesRule(int market, const QString& text);

    uicore::CComboBox* accountBox() const { return m_pAccounts; }
    CPassword_LineEdit* oldPasswordField() const { return m_pOld; }
    CPassword_LineEdit* newPasswordField() const { return m_pNew; }
    CPassword_LineEdit* confirmationField() const { return m_pConfirm; }
    uicore::CPushButton* confirmButton() const { return m_pSubmit; }
    uicore::CRadioButton* mainPasswordButton() const { return m_pMain; }
    uicore::CRadioButton* readOnlyPasswordButton() const { return m_pReadOnly; }
    bool isPending() const { return m_bPending; }
    // The rule failure text or "密码中不能包含空格" the submit would show; empty when it would send.
    QString lastTip() const { return m_sLastTip; }

    void updateSkin() override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotDealChangeTradePwdRsp(norva::pylon::data::IMessagePtr messagePtr, int nType);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyEditStyle();
    bool checkPwdRule(CPassword_LineEdit* field);
    void setInputDisabled(bool disabled);
    void onAccountSelected();
    void submit();
    void setPending(bool pending);
    void answerTimedOut();
    void tellTimedOut();
    void tip(QWidget* field, const QString& text);
    std::shared_ptr<datacenter::CAccountInfo> accountOf(const QString& number) const;
    void logout(const datacenter::CAccountInfo& account);

    Services m_services;
    uicore::CComboBox* m_pAccounts;
    CPassword_LineEdit* m_pOld;
    uicore::CRadioButton* m_pMain;
    uicore::CRadioButton* m_pReadOnly;
    CPassword_LineEdit* m_pNew;
    CPassword_LineEdit* m_pConfirm;
    uicore::CPushButton* m_pSubmit;
    uicore::CLabel* m_pAccountHeading;
    uicore::CLabel* m_pOldHeading;
    uicore::CLabel* m_pNewHeading;
    QWidget* m_pRadioRow;
    bool m_bSame = false;
    bool m_bNewRule = false;
    bool m_bConfirmRule = false;
    bool m_bPending = false;
    bool m_bSpace = false;
    int m_nMarket = Futures;
    int m_nForexKind = 0;
    QString m_sSentAccount;  // the account of the pending change
    QString m_sLastTip;
    QTimer* m_pAnswerTimer;
    static int s_nAnswerWaitMs;
};

}  // namespace norva::pylon::ui
