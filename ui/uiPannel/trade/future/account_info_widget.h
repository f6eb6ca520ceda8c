#pragma once

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"
#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

namespace norva::trade_gateway {
class FutureBalance;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CComboBox;
class CLabel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CTradeAccountItem;

// The account bar's summary of the current futures account: a currency view (the base-currency
// summary "基币汇总-HKD" and one item per currency balance of the account) and five figures,
// equity, position P/L, available margin, close P/L and risk rate, from the account record's entry
// of the chosen view. Records of any other account change nothing. GUI thread.
class CAccountInfoWidget : public uicore::CImageWidget, public ITradeAccountSummary
{
    Q_OBJECT

public:
    static constexpr int kCurrencyId = 304;

    explicit CAccountInfoWidget(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CAccountInfoWidget() override;

    // Row 0 equity, 1 position P/L, 2 available margin, 3 close P/L, 4 risk rate.
    QString figureText(int row) const;
    uicore::CComboBox* currencyCombo() const { return m_pCurrency; }

    QWidget* widget() override { return this; }
    void clearData() override;
    void sessionChanged() override;
    void updateAccountData(data::IMessagePtr record) override { slotUpdateData(std::move(record)); }
    void retranslateUi() override;
    bool handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result) override;

    void updateCurrencyList();
    void showSumBalance(const std::shared_ptr<norva::trade_gateway::FutureBalance>& balance);

signals:
    void sigUpdateData(norva::pylon::data::IMessagePtr messagePtr);
    void sigLogSuccess(bool bSuccess);

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotLogSuccess(bool bSuccess);
    void slotUpdateData(norva::pylon::data::IMessagePtr messagePtr);

private:
    void subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    std::shared_ptr<datacenter::CAccountInfo> currentInfo() const;
    void clearFigures();

    CTradeLoginServices m_services;
    uicore::CLabel* m_pCurrencyCaption = nullptr;
    uicore::CComboBox* m_pCurrency = nullptr;
    std::array<CTradeAccountItem*, 5> m_figures{};
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    std::string m_strAccount;
};

}  // namespace norva::pylon::ui
