#pragma once

#include <QString>

#include <array>

#include "bussiness/services/login_status.h"
#include "ui/uiPannel/self/self_account_base.h"

class QGridLayout;
class QVBoxLayout;

namespace norva::pylon::ui {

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

    void onSettingChanged(int kind, int value) override;
    void setTradeInfoMarket(int market) override;
    void createLoggedInUI() override;
    using CSelfAccountBase::updateSkin;
    void updateSkin(int a, int b) override;

    // "HK" or "US": the zone of the record's entries this summary shows.
    const char* zone() const;
    CAcInfoItem* largeItem(int index) const { return m_large[static_cast<size_t>(index)]; }
    // Null for a figure the summary does not show.
    CTextItem* smallItem(int index) const { return m_small[static_cast<size_t>(index)]; }
    CQRCodeDialog* qrCodeDialog() const { return m_pQrDialog; }

signals:
    void sigUpdateData();

public slots:
    void slotUpdateData() {}
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);

protected:
    // market: 0 Hong Kong, 1 US.
    CSelfAccountStockWidget(int widgetId, int market, QWidget* parent, CTradeLoginServices services);

private:
    QString translated(const char* caption) const override { return tr(caption); }
    QString summaryTitle() const override;
    void buildContent() override;
    void showFigures(const datacenter::CAccountInfo& record) override;
    void onRefresh() override;
    bool hongKong() const { return m_nMarket == HongKong; }

    std::array<CAcInfoItem*, LargeCount> m_large{};
    QGridLayout* m_pGrid = nullptr;
    std::array<CTextItem*, SmallCount> m_small{};
    QVBoxLayout* m_pColumn = nullptr;
    QWidget* m_pGapUnderTiles = nullptr;
    QWidget* m_pGapUnderGrid = nullptr;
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
