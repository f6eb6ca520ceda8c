#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/self/self_account_base.h"

class QStackedLayout;

namespace norva::pylon::datacenter {
class CAccountData;
class CGuiRecordRelay;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::ui {

class CAcInfoItem;
class CQRCodeDialog;
class CSelfTradeInfoWidget;
class CTextItem;

// The futures tab of the account overview: the current futures account's equity, profit and
// loss, margins and withdrawable funds as the data center holds them, today's deal count, and the
// account's trade pages below; the promotion page without a futures account. The lock logs the
// current futures account in (the overlay's form) or out, the refresh reloads it, each on the
// client that serves it. Records of any other account change nothing. GUI thread.
class CSelfAccountFutureWidget : public CSelfAccountBase
{
    Q_OBJECT

public:
    static constexpr int kEyeId = EyeId;
    // The large items in row order, then the small ones in grid order.
    enum Large
    {
        Equity,
        PositionProfit,
        MaxAvailable,
        WithDraw,
        RiskRate,
        LargeCount
    };
    enum Small
    {
        Currency,
        SmallPositionProfit,
        CloseProfit,
        DealCount,
        InitialMargin,
        MaintenanceMargin,
        SmallCount
    };
    using Clock = std::function<QDateTime()>;

    CSelfAccountFutureWidget(int widgetId, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CSelfAccountFutureWidget() override;

    void showLoginForm(bool show) override;
    void onSettingChanged(int kind, int value) override;
    void setTradeInfoMarket(int market) override { Q_UNUSED(market); }
    // Builds the figures and the trade pages and subscribes the open accounts' records; once.
    void createLoggedInUI() override;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    void retranslateUi() override;
    void updateCurrencyList(bool force);

    CAcInfoItem* largeItem(int index) const { return m_large[static_cast<size_t>(index)]; }
    CTextItem* smallItem(int index) const { return m_small[static_cast<size_t>(index)]; }
    CSelfTradeInfoWidget* tradeInfo() const { return m_pTradeInfo; }
    CQRCodeDialog* qrCodeDialog() const { return m_pQrDialog; }
    QWidget* contentPage() const { return m_pContent; }
    QString updateTime() const { return updateTimeLine(); }
    bool amountsHidden() const { return m_bHidden; }
    bool hasAccounts() const { return m_bHasAccounts; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);
    void sigUpdateMatchInfoData(norva::pylon::data::IMessagePtr messagePtr);
    void sigHideMask();

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);
    void slotUpdateMatchInfoData(norva::pylon::data::IMessagePtr messagePtr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildContent();
    std::shared_ptr<datacenter::CAccountData> currentFutureStore() const;
    void subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    void subscribeDeals(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    void setHidden(bool hidden);
    void showLatestDeal();
    void onLock();
    void onRefresh();

    Clock m_clock;
    bool m_bHidden = false;
    CQRCodeDialog* m_pQrDialog = nullptr;
    uicore::CBaseWidget* m_pContent = nullptr;
    std::array<CAcInfoItem*, LargeCount> m_large{};
    std::array<CTextItem*, SmallCount> m_small{};
    QStackedLayout* m_pStack = nullptr;
    CSelfTradeInfoWidget* m_pTradeInfo = nullptr;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pAccountRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pDealRelay;
    // type id -> account number -> handle; a new handle of the same pair ends the older one.
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    bool m_bHasAccounts = false;
    std::string m_strCurrencyAccount;
};

}  // namespace norva::pylon::ui
