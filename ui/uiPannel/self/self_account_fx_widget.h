#pragma once

#include <QString>

#include <array>

#include "bussiness/services/login_status.h"
#include "ui/uiPannel/self/self_account_base.h"

class QTimer;

namespace norva::pylon::ui {

// The forex tab of the account overview: the current MT5 account's net value, margins, margin
// level and profit as the data center holds them, kept fresh by asking for the balance on a timer
// (10 s), and the account's trade pages below; the promotion page without a forex account. The
// figures carry no rise/fall mode: a margin level under 60 and a loss show in the rise colour.
// A record of any other account changes no figure. GUI thread; the client's statuses arrive queued.
class CSelfAccountFxWidget : public CSelfAccountBase
{
    Q_OBJECT

public:
    static constexpr int kBalanceIntervalMs = 10000;
    enum Large
    {
        NetValue,
        MarginFree,
        MarginLevel,
        Profit,
        LargeCount
    };
    enum Small
    {
        Balance,
        Margin,
        SmallCount
    };

    CSelfAccountFxWidget(int widgetId, QWidget* parent = nullptr, CTradeLoginServices services = {},
                         int balanceIntervalMs = kBalanceIntervalMs);

    void onSettingChanged(int kind, int value) override
    {
        Q_UNUSED(kind);
        Q_UNUSED(value);
    }
    void setTradeInfoMarket(int market) override { Q_UNUSED(market); }
    void createLoggedInUI() override;

    // Asks for the current forex account's balance; nothing without its record.
    void requestBalance();

    CAcInfoItem* largeItem(int index) const { return m_large[static_cast<size_t>(index)]; }
    CTextItem* smallItem(int index) const { return m_small[static_cast<size_t>(index)]; }
    QTimer* balanceTimer() const { return m_pTimer; }

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);

private:
    QString translated(const char* caption) const override { return tr(caption); }
    QString summaryTitle() const override { return tr("外汇交易账户"); }
    void buildContent() override;
    void showFigures(const datacenter::CAccountInfo& record) override;
    void onRefresh() override { requestBalance(); }

    const int m_nBalanceIntervalMs;
    std::array<CAcInfoItem*, LargeCount> m_large{};
    std::array<CTextItem*, SmallCount> m_small{};
    QTimer* m_pTimer = nullptr;
};

}  // namespace norva::pylon::ui
