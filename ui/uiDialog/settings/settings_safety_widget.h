#pragma once

#include <QPointer>

#include <memory>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::oms {
class COmsTrdClient;
}
namespace norva::pylon::uicore {
class CCheckBox;
class CLabel;
class CLineEdit;
class CPushButton;
class CWidgetList;
}  // namespace norva::pylon::uicore
namespace norva::pylon::zhongtai {
class CZhongTaiClient;
}

namespace norva::pylon::ui {

class CChangePwdDialog;
class CChangeTradePwdDialog;
class CTradeAccountLoginWidget;
class CTradeVertificateWidget;

// The safety page of the settings dialog (item 2003): the links to the login-password reset and
// to the trade-password changes (futures first logs a futures account in), and the idle lock
// (switch and 1 to 30 minutes) that "确定" and "应用" store, delivering 5000008. GUI thread.
class CSettingsSafetyWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum Control
    {
        IdLoginPwd = 1001,
        IdFuturesPwd = 1002,
        IdStockPwd = 1003,
        IdVerifyForm = 1004,
        IdLoginForm = 1005,
        IdForexPwd = 1006,
        IdLockSwitch = 55556,
        IdLockMinutes = 55557,
        // The lock row's texts after the minutes: part of the switch's sentence, a click toggles it.
        IdLockText = 55558,
    };

    explicit CSettingsSafetyWidget(QWidget* parent = nullptr);
    ~CSettingsSafetyWidget() override;

    void retranslateUi() override;
    using CBaseWidget::updateSkin;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CLabel* link(int id) const;
    uicore::CLabel* forexDescription() const { return m_pForexText; }
    uicore::CCheckBox* lockSwitch() const { return m_pLockSwitch; }
    uicore::CLineEdit* minutesEdit() const { return m_pMinutes; }
    uicore::CLabel* minutesText() const { return m_pMinutesText; }
    uicore::CLabel* secondLine() const { return m_pSecondLine; }
    uicore::CLabel* rangeHint() const { return m_pRangeHint; }
    uicore::CPushButton* button(int id) const;
    uicore::CWidgetList* buttonRow() const { return m_pButtonRow; }
    CChangePwdDialog* resetDialog() const;
    CChangeTradePwdDialog* tradePwdDialog() const { return m_pTradePwdDialog; }
    CTradeAccountLoginWidget* loginForm() const { return m_pLoginForm; }
    CTradeVertificateWidget* verifyForm() const { return m_pVerifyForm; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);

private:
    void loadSettings();
    // The minutes read as the ticket cells read numbers, and from 1 to 30.
    bool minutesInRange() const;
    bool storeSettings();
    void showRangeHint();
    void onLinkClicked(int id);
    // Accounts of the link's market, and how many of them count as logged in.
    std::pair<int, int> countAccounts(int id) const;
    void openTradePwdDialog(int market);
    void openFuturesLogin();
    void showVerification();
    void sendVerificationCode(const QString& code);
    bool currentIsFutures() const;
    void placeOverPage(QWidget* form);

    uicore::CLabel* m_pLoginPwdText;
    uicore::CLabel* m_pFuturesText;
    uicore::CLabel* m_pStockText;
    uicore::CLabel* m_pForexText;
    uicore::CLabel* m_pLockHeading;
    uicore::CLabel* m_pMinutesText;
    uicore::CLabel* m_pSecondLine;
    uicore::CLabel* m_pRangeHint;
    uicore::CLabel* m_pLoginPwdLink;
    uicore::CLabel* m_pFuturesLink;
    uicore::CLabel* m_pStockLink;
    uicore::CLabel* m_pForexLink;
    uicore::CCheckBox* m_pLockSwitch;
    uicore::CLineEdit* m_pMinutes;
    uicore::CPushButton* m_buttons[3];
    uicore::CWidgetList* m_pButtonRow;
    uicore::CWidgetList* m_pPage = nullptr;
    uicore::CWidgetList* m_pFirstRow = nullptr;
    uicore::CWidgetList* m_pSecondRow = nullptr;
    QPointer<CChangePwdDialog> m_pResetDialog;
    CChangeTradePwdDialog* m_pTradePwdDialog = nullptr;
    CTradeAccountLoginWidget* m_pLoginForm = nullptr;
    CTradeVertificateWidget* m_pVerifyForm = nullptr;
    std::shared_ptr<zhongtai::CZhongTaiClient> m_zhongTai;
    std::shared_ptr<oms::COmsTrdClient> m_oms;
    bool m_bPwdChanged = false;
};

}  // namespace norva::pylon::ui
