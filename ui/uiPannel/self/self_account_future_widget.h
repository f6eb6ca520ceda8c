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
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::datacenter {
class CAccountData;
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CAcInfoItem;
class CTextItem;
class CFutureTabControlPage;

// The futures tab of the account overview: the current futures account's equity, profit and
// loss, margins and withdrawable funds as the data center holds them, today's deal count, and the
// account's trade pages below. Records of any other account change nothing. GUI thread.
class CSelfAccountFutureWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    static constexpr int kEyeId = 40004;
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

    // Builds the figures and the trade pages and subscribes the open accounts' records; once.
    void createLoggedInUI();
    bool isBuilt() const { return m_bBuilt; }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void onSettingChanged(int kind, int value);
    void retranslateUi() override;

    CAcInfoItem* largeItem(int index) const { return m_large[static_cast<size_t>(index)]; }
    CTextItem* smallItem(int index) const { return m_small[static_cast<size_t>(index)]; }
    CFutureTabControlPage* tradeInfo() const { return m_pTradeInfo; }
    QString updateTime() const;
    bool amountsHidden() const { return m_bHidden; }
    void updateCurrencyList(bool force);

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);
    void sigUpdateMatchInfoData(norva::pylon::data::IMessagePtr messagePtr);

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);
    void slotUpdateMatchInfoData(norva::pylon::data::IMessagePtr messagePtr);

private:
    std::shared_ptr<datacenter::CAccountData> currentFutureStore() const;
    void subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    void subscribeDeals(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    void setHidden(bool hidden);
    void showDealCount();

    int m_nWidgetId;
    CTradeLoginServices m_services;
    Clock m_clock;
    bool m_bBuilt = false;
    bool m_bHidden = false;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    uicore::CSimpleTextWidget* m_pUpdateTime = nullptr;
    uicore::CPushButton* m_pEye = nullptr;
    std::array<CAcInfoItem*, LargeCount> m_large{};
    std::array<CTextItem*, SmallCount> m_small{};
    CFutureTabControlPage* m_pTradeInfo = nullptr;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pAccountRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pDealRelay;
    // type id -> account number -> handle; a new handle of the same pair ends the older one.
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    std::string m_strCurrencyAccount;
};

}  // namespace norva::pylon::ui
