#pragma once

#include <QPointer>

#include <memory>

#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

class QHBoxLayout;

namespace norva::mt5 {
class OrderAddReq;
class PositionRsp;
class QueryOrderRsp;
}  // namespace norva::mt5
namespace norva::pylon::uicore {
class IBaseHpfTableData;
}

namespace norva::pylon::ui {

class CMt5ChartWidget;
class CMt5TabControlPage;
class COderParamPanelMt5Logined;
class CPanelTrade;
class CTradeBackDataWidget;
class CTradeClsPosRetDlg;
class CTradeFormWidget;
class CTradeModifyOrderDlg;

// The trade panel's body while the current account is an MT5 account: the MT5 tab page, the mini
// chart and the order ticket. On its first activation once the windows are up it builds the tab
// pages and, with a forex account logged in, has the trade client load the account afresh, which
// makes the pages subscribe. Every MT5 action leaves here as one request of the trade client: a
// ticket or one-click order, a change or deletion of a working order (shown in the confirmation
// form first unless mt5quicklyorder is 1; "确定" sends what the form showed, once), a change or
// close of a position and closing all (their dialogs confirm). Failures and requotes come back
// through each request's reply handler, successes as the client's order notices; they show in
// the result view, the close-all results or, for deals, the global popup. GUI thread.
class CPanelMt5Logined : public uicore::CBaseWidget, public ILoggedInTradePanel
{
    Q_OBJECT

public:
    // The trade client's request of each action, also the type of the tips that follow.
    enum ERequestType
    {
        kOrderAdd = 405,
        kOrderCancel = 407,
        kOrderModify = 409,
        kPositionModify = 411,
        kPositionClose = 505,
        kDealPush = 602,
    };
    // Actions of the confirmation form.
    enum EFormAction
    {
        kActionModifyOrder = 17,
        kActionCancelOrder = 18,
        kActionTicketOrder = 19,
        kActionFastOrder = 36,
    };

    CPanelMt5Logined(QWidget* owner, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CPanelMt5Logined() override;

    CMt5TabControlPage* tabPage() const { return m_pTabPage; }
    COderParamPanelMt5Logined* ticket() const { return m_pTicket; }
    CMt5ChartWidget* chart() const { return m_pChart; }
    CTradeFormWidget* confirmForm() const;
    CTradeBackDataWidget* resultView() const;
    bool isInitialised() const { return m_bInitialised; }

    QWidget* widget() override { return this; }
    void createUI() override;
    void setTradeType(int category, int exchange) override;
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    void setPrice(const QString& price) override;
    void showRowsForOrderType(int orderType) override;
    void resetTicket() override {}
    void closeConfirmForm() override;
    data::IMessagePtr getCurrentInstrument() override;
    bool isOrderParamVisible() override;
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
    int loggedInOrderType() override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // The row actions, also reached through their messages.
    void cancelOrder(const uicore::IBaseHpfTableData* row);
    void modifyOrder(const uicore::IBaseHpfTableData* row);
    void closePosition(const uicore::IBaseHpfTableData* row);
    void modifyPosition(const uicore::IBaseHpfTableData* row);
    void closeAllPositions();

signals:
    void sigTipMessge(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error,
                      int type);

public slots:
    void slotTipMessage(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error,
                        int type);
    void slotOrerNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error,
                        int nType);
    void slotHideChart();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    // True when an action goes out without the confirmation form.
    bool sendsDirectly() const;
    void orderFromTicket();
    void onFormResult(int action);
    void showOnMask(QWidget* widget);
    void hideMask();
    void showStale(const QString& text);
    bool hasPendingRow(std::uint64_t order) const;
    int ticketDigits() const;
    void sendOrderAdd(const std::shared_ptr<norva::mt5::OrderAddReq>& request);
    void sendClose(const std::shared_ptr<norva::mt5::PositionRsp>& position);
    void sendDelete(const std::shared_ptr<norva::mt5::QueryOrderRsp>& order);
    void sendModifyOrder(const std::shared_ptr<norva::mt5::QueryOrderRsp>& order);
    void sendModifyPosition(const std::shared_ptr<norva::mt5::PositionRsp>& position);

    bool m_bInitialised = false;
    QWidget* m_pOwner;
    CTradeLoginServices m_services;
    CPanelTrade* m_pTradePanel = nullptr;
    CMt5TabControlPage* m_pTabPage = nullptr;
    // Right of the tabs: the gap the account bar lies over, the mini chart's column and the
    // ticket's.
    QWidget* m_pGap = nullptr;
    uicore::CBaseWidget* m_pChartArea = nullptr;
    uicore::CBaseWidget* m_pTicketArea = nullptr;
    CMt5ChartWidget* m_pChart = nullptr;
    COderParamPanelMt5Logined* m_pTicket = nullptr;
    // On the trade panel's mask, which may go first.
    QPointer<CTradeFormWidget> m_pForm;
    QPointer<CTradeBackDataWidget> m_pResult;
    // Kept until the next change of an order: the form's confirmation comes after it closed.
    CTradeModifyOrderDlg* m_pModifyOrderDlg = nullptr;
    // Set only while the close-all results run.
    CTradeClsPosRetDlg* m_pClsPosRetDlg = nullptr;
    bool m_bTicketVisible = true;
    bool m_bChartVisible = false;
    QHBoxLayout* m_pRowLayout = nullptr;
    // The action the shown form confirms; taken by its first answer.
    int m_nArmedAction = 0;
    double m_dFastVolume = 0;
    int m_nFastSide = 0;
    data::IMessagePtr m_pLastMessage;
    data::IMessagePtr m_pLastError;
    int m_nLastType = 0;
};

}  // namespace norva::pylon::ui
