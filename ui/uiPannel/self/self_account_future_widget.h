#pragma once

#include <QString>

#include <array>
#include <memory>
#include <string>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "ui/uiPannel/self/self_account_base.h"

namespace norva::pylon::ui {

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

    CSelfAccountFutureWidget(int widgetId, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CSelfAccountFutureWidget() override;

    void onSettingChanged(int kind, int value) override;
    void setTradeInfoMarket(int market) override { Q_UNUSED(market); }
    // Builds the figures and the trade pages and subscribes the open accounts' records; once.
    void createLoggedInUI() override;

    void retranslateUi() override;
    void updateCurrencyList(bool force);

    CAcInfoItem* largeItem(int index) const { return m_large[static_cast<size_t>(index)]; }
    CTextItem* smallItem(int index) const { return m_small[static_cast<size_t>(index)]; }
    CQRCodeDialog* qrCodeDialog() const { return m_pQrDialog; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigUpdateMatchInfoData(norva::pylon::data::IMessagePtr messagePtr);

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUpdateMatchInfoData(norva::pylon::data::IMessagePtr messagePtr);

private:
    QString translated(const char* caption) const override { return tr(caption); }
    QString summaryTitle() const override { return tr("期货交易账户"); }
    void buildContent() override;
    void showFigures(const datacenter::CAccountInfo& record) override;
    void onRefresh() override;
    void subscribeDeals(const std::shared_ptr<datacenter::CAccountData>& store);
    void showLatestDeal();

    std::array<CAcInfoItem*, LargeCount> m_large{};
    std::array<CTextItem*, SmallCount> m_small{};
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pDealRelay;
    std::string m_strCurrencyAccount;
};

}  // namespace norva::pylon::ui
