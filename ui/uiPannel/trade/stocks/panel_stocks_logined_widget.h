#pragma once

#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

class QHBoxLayout;

namespace norva::pylon::ui {

class CStocksTabControlPage;

// The trade panel's body while the current account is a securities account: the stock tab page
// (its ticket joins it beside the tabs). On its first activation once the windows are up it
// builds the tab page and, with a stock account logged in, has the trade client reload the
// account, which makes the pages subscribe again. The market picked in the trade panel (15 Hong
// Kong, 17 US) goes to every page. GUI thread.
class CPanelStocksLogined : public uicore::CBaseWidget, public ILoggedInTradePanel
{
    Q_OBJECT

public:
    // owner: the trade panel that shows this widget; not used yet.
    CPanelStocksLogined(QWidget* owner, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CPanelStocksLogined() override;

    CStocksTabControlPage* tabPage() const { return m_pTabPage; }
    bool isInitialised() const { return m_bInitialised; }
    int exchange() const { return m_nExchange; }

    QWidget* widget() override { return this; }
    void createUI() override;
    void setTradeType(int category, int exchange) override;
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    void setPrice(const QString& price) override;
    void showRowsForOrderType(int orderType) override;
    void resetTicket() override {}
    void closeConfirmForm() override {}
    data::IMessagePtr getCurrentInstrument() override { return nullptr; }
    bool isOrderParamVisible() override { return false; }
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

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The first activation's work: the tabs in the market picked so far, then the account's reload.
    void activate();

    bool m_bInitialised = false;
    QWidget* m_pOwner;
    CTradeLoginServices m_services;
    CStocksTabControlPage* m_pTabPage = nullptr;
    QHBoxLayout* m_pRowLayout = nullptr;
    int m_nExchange = 15;
};

// Registers the stock panel with the trading widget's makers (kind 1); other kinds keep theirs.
void registerStocksTradePanel();

}  // namespace norva::pylon::ui
