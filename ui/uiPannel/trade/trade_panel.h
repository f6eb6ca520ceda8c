#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::datacenter {
class CAccountInfo;
}

namespace norva::pylon::ui {

class CTradeAccountLoginNewWidget;
class CTradeVertificateWidget;
class CTradingWidget;
class ITradeDockChart;
class ITradeDockOutline;
class ITradeDockReport;

// The "trade" panel: the watch-list outline (252 px) | the chart over the trading widget | the
// instrument page (340 px), built once on the first activation after the windows are up or the
// first instrument. Over it lies the mask layer with the trade-account login form (2210), the
// second-verification form (2214) and the confirmation forms the logged-in panels add. It turns
// both trade clients' login and connection statuses into mask, form and ticket changes, password
// prompts and warnings; unlocks trading after a trade-channel check; places one-click orders from
// the chart's pad; and relays the group's instrument, prices, settings and row actions to its
// children. GUI thread.
class CPanelTrade : public ITradeDockableWidget
{
    Q_OBJECT

public:
    static constexpr int kLoginFormId = 2210;
    static constexpr int kVerifyFormId = 2214;

    explicit CPanelTrade(int instanceNumber, QWidget* parent = nullptr,
                         CTradeLoginServices services = CTradeLoginServices::fromCenter());
    ~CPanelTrade() override;

    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument);
    void dynamicCreatUI();
    void addMaskWidget(QWidget* widget);
    // Shows the mask with this one of the mask widgets visible.
    void showMaskWidget(QWidget* widget);
    // The login (or verification) form for the bar's account when that account is not logged in.
    void showLoginMask();

    void setParam(const QString& param) override { Q_UNUSED(param); }
    QString getParam() override { return QString(); }
    void refresh() override;
    // Shown at the start (its view the one stored): the activation that came while the windows
    // were still being set up builds nothing, so the body and its pages are activated now.
    void onUiStarted() override;
    void onTimerTick(int timerId) override;
    void timerTick(int timerId, int a, int b);
    void updateSkin(int a, int b) override;
    void updateSkin() override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    bool isBodyBuilt() const { return m_bBodyBuilt; }
    std::shared_ptr<norva::common::InstrumentInfo> currentInstrument() const { return m_pInstrument; }
    CTradingWidget* tradingWidget() const { return m_pTradingWidget; }
    ITradeDockChart* chartPanel() const { return m_pChart; }
    ITradeDockReport* reportPage() const { return m_pReport; }
    ITradeDockOutline* quoteOutline() const { return m_pOutline; }
    QWidget* maskLayer() const { return m_pMask; }
    const QList<QWidget*>& maskWidgets() const { return m_maskWidgets; }
    CTradeAccountLoginNewWidget* loginForm() const { return m_pLoginForm; }
    CTradeVertificateWidget* verificationForm() const { return m_pVerifyForm; }
    QWidget* splitStrip() const { return m_pSplit; }
    // The mask is up with this mask widget among its visible ones (also while the panel is hidden).
    bool isMaskShowing(const QWidget* widget) const;

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigDataChangePrice(QString qsPrice);
    void sigTypeChange(int type);
    void sigGlobalEvent(int event);

public slots:
    void slotOrderHisClicked(int type);
    void slotShowTradingPage(int i);
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void slotPriceDataChange(QString qsPrice);
    void slotSelfTradeClicked(int type);
    void slotDealUpdatePwdRsp(QString error);
    void slotSettingDataChanged(int type, int value);
    void slotTradeModifyClicked(QString type, void* row);
    void slotTradeCancelClicked(QString type, void* row);
    void slotHoldTradeModifyClicked(QString type, void* row);
    void slotHoldTradeCancelClicked(QString type, void* row);
    void slotHoldTradeAllCancelClicked(QString type, void* row);
    void KeyChangeSLOT(int key);
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotChartReleaseWeb();
    void slotChartCreateWeb();

private:
    void ensureBody();
    // The account the bar shows, else the data center's current one; null when none.
    std::shared_ptr<datacenter::CAccountInfo> chosenAccount() const;
    int currentKind() const;
    bool isTradeChannelUp() const;
    bool placeOneClickOrder(bool sell);
    void openTypedInstrument(const QString& text);
    void sendVerificationCode(const QString& code);
    void onLoggedIn(int kind);
    // True when the status-17 handling ended; description may become the reason alone.
    bool onLoginFailed(int kind, QString& description);
    void showFormTips(int status, const QString& description);
    void showPanelUnlockRow(int kind);
    void hideTradePasswordDialog();
    void showTradingWidget();
    void toggle(QWidget* widget);
    void showSystemWarning(const QString& heading, const QString& text);

    bool m_bBodyBuilt = false;
    bool m_bInstrumentInit = false;
    CTradingWidget* m_pTradingWidget = nullptr;
    ITradeDockChart* m_pChart = nullptr;
    ITradeDockReport* m_pReport = nullptr;
    ITradeDockOutline* m_pOutline = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    QWidget* m_pMask = nullptr;
    QList<QWidget*> m_maskWidgets;
    CTradeAccountLoginNewWidget* m_pLoginForm = nullptr;
    CTradeVertificateWidget* m_pVerifyForm = nullptr;
    QWidget* m_pSplit = nullptr;
    CTradeLoginServices m_services;
};

}  // namespace norva::pylon::ui
