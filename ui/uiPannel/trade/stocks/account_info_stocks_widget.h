#pragma once

#include <QString>

#include <array>
#include <atomic>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/labels.h"
#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

namespace norva::pylon::uicore {
class CComboBox;
class CLabel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CTradeAccountItem;

// The account bar's summary of the stock account: a market selector (港股 15, 美股 17) and five
// figures of that market's zone of the current stock account's record (total assets, market value,
// buying power, net cash, floating profit). Each shown record passes its buying power on (5000034);
// a market pick goes up as 5000032 and shows the stored record's figures of the new market at once.
// Records of any other account change nothing. GUI thread, except slotLoginStatus (any thread).
class CAccountInfoStocksWidget : public uicore::CImageWidget, public ITradeAccountSummary
{
    Q_OBJECT

public:
    enum
    {
        kTotalAssets,
        kTotalMarket,
        kBuyingPower,
        kNetCash,
        kProfit,
    };

    explicit CAccountInfoStocksWidget(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CAccountInfoStocksWidget() override;

    int market() const { return m_nMarket; }
    QString figureText(int row) const;
    CTradeAccountItem* figure(int row) const;
    uicore::CComboBox* marketCombo() const { return m_pMarket; }

    void setAccountInfo(const data::IMessagePtr& record);
    void resetData();
    void onMarketChanged(int index);

    QWidget* widget() override { return this; }
    void clearData() override;
    void sessionChanged() override;
    void updateAccountData(data::IMessagePtr record) override { setAccountInfo(record); }
    void retranslateUi() override;
    QComboBox* marketSelector() override;

signals:
    void sigLogSuccess(bool bSuccess);

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotLogSuccess(bool bSuccess);

private:
    CTradeLoginServices m_services;
    uicore::CLabel* m_pMarketCaption = nullptr;
    uicore::CComboBox* m_pMarket = nullptr;
    std::array<CTradeAccountItem*, 5> m_figures{};
    int m_nMarket = 15;
    std::atomic<bool> m_bLoggedOut{true};
};

// The account bar's stock summary (kind 1); other kinds keep their makers.
void registerStocksAccountSummary();

}  // namespace norva::pylon::ui
