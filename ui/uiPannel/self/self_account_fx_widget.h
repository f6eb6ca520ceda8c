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
class QTimer;

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}

namespace norva::pylon::ui {

class CAcInfoItem;
class CSelfTradeInfoWidget;
class CTextItem;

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
    using Clock = std::function<QDateTime()>;

    CSelfAccountFxWidget(int widgetId, QWidget* parent = nullptr, CTradeLoginServices services = {},
                         int balanceIntervalMs = kBalanceIntervalMs);
    ~CSelfAccountFxWidget() override;

    void showLoginForm(bool show) override;
    void onSettingChanged(int kind, int value) override
    {
        Q_UNUSED(kind);
        Q_UNUSED(value);
    }
    void setTradeInfoMarket(int market) override { Q_UNUSED(market); }
    void createLoggedInUI() override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Asks for the current forex account's balance; nothing without its record.
    void requestBalance();

    void setClock(Clock clock) { m_clock = std::move(clock); }
    CAcInfoItem* largeItem(int index) const { return m_large[static_cast<size_t>(index)]; }
    CTextItem* smallItem(int index) const { return m_small[static_cast<size_t>(index)]; }
    CSelfTradeInfoWidget* tradeInfo() const { return m_pTradeInfo; }
    QWidget* contentPage() const { return m_pContent; }
    QTimer* balanceTimer() const { return m_pTimer; }
    QString updateTime() const { return updateTimeLine(); }
    bool hasAccounts() const { return m_bHasAccounts; }

signals:
    void sigUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);
    void sigHideMask();

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildContent();
    void subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    void setHidden(bool hidden);

    Clock m_clock;
    const int m_nBalanceIntervalMs;
    uicore::CBaseWidget* m_pContent = nullptr;
    std::array<CAcInfoItem*, LargeCount> m_large{};
    std::array<CTextItem*, SmallCount> m_small{};
    QStackedLayout* m_pStack = nullptr;
    CSelfTradeInfoWidget* m_pTradeInfo = nullptr;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pAccountRelay;
    // type id -> account number -> handle; a new handle of the same pair ends the older one.
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    bool m_bHasAccounts = false;
    QTimer* m_pTimer = nullptr;
};

}  // namespace norva::pylon::ui
