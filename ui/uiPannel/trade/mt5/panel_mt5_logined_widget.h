#pragma once

#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

class QHBoxLayout;

namespace norva::pylon::ui {

class CMt5TabControlPage;

// The trade panel's body while the current account is an MT5 account: the MT5 tab page (the
// chart and the ticket join it on the right). On its first activation once the windows are up it
// builds the tab pages and, with a forex account logged in, has the trade client load the account
// afresh, which makes the pages subscribe. GUI thread.
class CPanelMt5Logined : public uicore::CBaseWidget, public ILoggedInTradePanel
{
    Q_OBJECT

public:
    CPanelMt5Logined(QWidget* owner, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CPanelMt5Logined() override;

    CMt5TabControlPage* tabPage() const { return m_pTabPage; }
    bool isInitialised() const { return m_bInitialised; }

    QWidget* widget() override { return this; }
    void createUI() override;
    void setTradeType(int category, int exchange) override;
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    void setPrice(const QString& price) override;
    void showRowsForOrderType(int orderType) override;
    void resetTicket() override {}
    void closeConfirmForm() override {}
    data::IMessagePtr getCurrentInstrument() override { return nullptr; }
    bool isOrderParamVisible() override { return m_bTicketVisible; }
    void setOrderParamVisible(bool visible) override;
    void setTicketGap(int gap) override;
    void setRightMargin(int margin) override;
    void showOrderHistory() override;
    void onTableAction(void* row, int action) override;
    void settingDataChanged(int kind, int value) override;
    void retranslateUi() override;
    void setBuyingPower(const QString& text) override;
    bool isUsOrder(void* row) override;
    void showFastOrderForm(double quantity, bool sell) override;
    bool isChartVisible() override { return m_bChartVisible; }
    void setChartVisible(bool visible) override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();

    bool m_bInitialised = false;
    QWidget* m_pOwner;
    CTradeLoginServices m_services;
    CMt5TabControlPage* m_pTabPage = nullptr;
    // Right of the tabs: the gap the account bar lies over, the mini chart's column and the
    // ticket's (both empty until those widgets come).
    QWidget* m_pGap = nullptr;
    uicore::CBaseWidget* m_pChartArea = nullptr;
    uicore::CBaseWidget* m_pTicketArea = nullptr;
    bool m_bTicketVisible = true;
    bool m_bChartVisible = false;
    QHBoxLayout* m_pRowLayout = nullptr;
};

}  // namespace norva::pylon::ui
