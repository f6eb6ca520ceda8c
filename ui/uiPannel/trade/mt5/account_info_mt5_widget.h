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

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CComboBox;
class CLabel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CTradeAccountItem;

// The account bar's summary of the MT5 account: the currency and five figures of the current
// forex account's record (balance, equity, margin, margin level, position profit), redrawn on
// each publication of the record, which the account calculator and the positions page write.
// Records of any other account change nothing. GUI thread.
class CAccountInfoMt5Widget : public uicore::CImageWidget, public ITradeAccountSummary
{
    Q_OBJECT

public:
    explicit CAccountInfoMt5Widget(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CAccountInfoMt5Widget() override;

    // The figure texts in row order; the combo's items.
    QString figureText(int row) const;
    uicore::CComboBox* currencyCombo() const { return m_pCurrency; }
    // Account numbers whose record is subscribed.
    size_t subscriptionCount() const;

    QWidget* widget() override { return this; }
    void clearData() override;
    void sessionChanged() override;
    void updateAccountData(data::IMessagePtr record) override { slotUpdateData(std::move(record)); }
    void retranslateUi() override;

    void clearFigures();

signals:
    void sigUpdateData(norva::pylon::data::IMessagePtr messagePtr);

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotLogSuccess(bool bSuccess);
    void slotUpdateData(norva::pylon::data::IMessagePtr messagePtr);

private:
    void subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    void fillCurrency();
    std::string currentFxNumber() const;

    CTradeLoginServices m_services;
    uicore::CLabel* m_pCurrencyCaption = nullptr;
    uicore::CComboBox* m_pCurrency = nullptr;
    std::array<CTradeAccountItem*, 5> m_figures{};
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    std::string m_strAccount;
};

// The trading widget's MT5 panel and the account bar's MT5 summary (kind 3); other kinds keep
// their makers.
void registerMt5TradePanel();

}  // namespace norva::pylon::ui
