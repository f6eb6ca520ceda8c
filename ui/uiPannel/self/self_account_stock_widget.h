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

class QGridLayout;
class QStackedLayout;
class QVBoxLayout;

namespace norva::pylon::datacenter {
class CAccountData;
class CGuiRecordRelay;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::ui {

class CAcInfoItem;
class CQRCodeDialog;
class CSelfTradeInfoWidget;
class CTextItem;

// The Hong Kong and US tabs of the account overview: the current stock account's figures of the
// summary's zone ("HK" or "US") as the data center holds them, and the account's trade pages
// below; the promotion page without a stock account. Both summaries show the same account; a
// record of any other account, or one without the zone, changes no figure. The lock logs the
// stock account in (the overlay's form) or out, the refresh reloads it or, not logged in, asks for
// its data. GUI thread; the clients' statuses arrive queued.
class CSelfAccountStockWidget : public CSelfAccountBase
{
    Q_OBJECT

public:
    enum Large
    {
        TotalAssets,
        TotalMarket,
        BuyingPower,
        PositionProfit,
        LargeCount
    };
    // Every small figure of the family; the US summary has no IpoHold.
    enum Small
    {
        Frozen,
        WithDraw,
        MarginCall,
        IpoHold,
        MarginValue,
        NetCash,
        LoanLimit,
        SmallCount
    };
    using Clock = std::function<QDateTime()>;

    ~CSelfAccountStockWidget() override;

    void showLoginForm(bool show) override;
    void onSettingChanged(int kind, int value) override;
    void setTradeInfoMarket(int market) override;
    void createLoggedInUI() override;
    void retranslateUi() override;
    using CSelfAccountBase::updateSkin;
    void updateSkin(int a, int b) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // "HK" or "US": the zone of the record's entries this summary shows.
    const char* zone() const;
    CAcInfoItem* largeItem(int index) const { return m_large[static_cast<size_t>(index)]; }
    // Null for a figure the summary does not show.
    CTextItem* smallItem(int index) const { return m_small[static_cast<size_t>(index)]; }
    CSelfTradeInfoWidget* tradeInfo() const { return m_pTradeInfo; }
    CQRCodeDialog* qrCodeDialog() const { return m_pQrDialog; }
    QWidget* contentPage() const { return m_pContent; }
    QString updateTime() const { return updateTimeLine(); }
    bool hasAccounts() const { return m_bHasAccounts; }

signals:
    void sigUpdateData();
    void sigUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);
    void sigHideMask();

public slots:
    void slotUpdateData() {}
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);

protected:
    // market: 0 Hong Kong, 1 US.
    CSelfAccountStockWidget(int widgetId, int market, QWidget* parent, CTradeLoginServices services);
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildContent();
    const char* titleText() const;
    void subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    void setHidden(bool hidden);
    void onRefresh();
    bool hongKong() const { return m_nMarket == HongKong; }

    Clock m_clock;
    CQRCodeDialog* m_pQrDialog = nullptr;
    uicore::CBaseWidget* m_pContent = nullptr;
    std::array<CAcInfoItem*, LargeCount> m_large{};
    QGridLayout* m_pGrid = nullptr;
    std::array<CTextItem*, SmallCount> m_small{};
    QVBoxLayout* m_pColumn = nullptr;
    QWidget* m_pGapUnderTiles = nullptr;
    QWidget* m_pGapUnderGrid = nullptr;
    QStackedLayout* m_pStack = nullptr;
    CSelfTradeInfoWidget* m_pTradeInfo = nullptr;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pAccountRelay;
    // type id -> account number -> handle; a new handle of the same pair ends the older one.
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    bool m_bHasAccounts = false;
};

// The Hong Kong tab: the "HK" zone in HKD, with the IPO deposit; its build refreshes the logged-in
// stock account with announcement, so every listener takes it as current.
class CSelfAccountHKStockWidget : public CSelfAccountStockWidget
{
    Q_OBJECT
public:
    explicit CSelfAccountHKStockWidget(int widgetId, QWidget* parent = nullptr, CTradeLoginServices services = {})
        : CSelfAccountStockWidget(widgetId, HongKong, parent, std::move(services))
    {
    }
};

// The US tab: the "US" zone in USD.
class CSelfAccountUSStockWidget : public CSelfAccountStockWidget
{
    Q_OBJECT
public:
    explicit CSelfAccountUSStockWidget(int widgetId, QWidget* parent = nullptr, CTradeLoginServices services = {})
        : CSelfAccountStockWidget(widgetId, Us, parent, std::move(services))
    {
    }
};

}  // namespace norva::pylon::ui
