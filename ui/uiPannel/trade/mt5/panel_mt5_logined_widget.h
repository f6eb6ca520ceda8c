#pragma once

#include <memory>

#include "ui/uiPannel/trade/common/panel_logined_of.h"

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
class CTradeClsPosRetDlg;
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
class CPanelMt5Logined : public CPanelLoginedOf<COderParamPanelMt5Logined, CMt5TabControlPage>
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

    CMt5ChartWidget* chart() const { return m_pChart; }

    void createUI() override;
    void setTradeType(int category, int exchange) override;
    // As every panel's, and the mini chart follows.
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    void setPrice(const QString& price) override;
    // The ticket's rows of loggedInOrderType.
    void resetTicket() override;
    bool isOrderParamVisible() override;
    void setOrderParamVisible(bool visible) override;
    void setTicketGap(int gap) override;
    void setRightMargin(int margin) override;
    void showOrderHistory() override;
    void onTableAction(void* row, int action) override;
    void settingDataChanged(int kind, int value) override;
    void retranslateUi() override;
    void showFastOrderForm(double quantity, bool sell, double price) override;
    bool isChartVisible() override { return m_bChartVisible; }
    void setChartVisible(bool visible) override;
    void setRowRoom(int room) override;
    int loggedInOrderType() override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // The row actions, also reached through their messages.
    void cancelOrder(const uicore::IBaseHpfTableData* row);
    void modifyOrder(const uicore::IBaseHpfTableData* row);
    void closePosition(const uicore::IBaseHpfTableData* row);
    void modifyPosition(const uicore::IBaseHpfTableData* row);
    void closeAllPositions();

public slots:
    void slotTipMessage(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error,
                        int type) override;
    void slotOrerNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error,
                        int nType) override;
    void slotHideChart();

protected:
    void onFirstActivation() override;
    bool reselectsPage(int orderType) const override;

private:
    // True when an action goes out without the confirmation form.
    bool sendsDirectly() const;
    void orderFromTicket();
    void onFormResult(int action);
    void showStale(const QString& text);
    bool hasPendingRow(std::uint64_t order) const;
    // The chart asked for is shown while the others beside it fit the row's room, as the hot-spot
    // board's minute chart gives way to its histogram.
    void fitChart();
    int ticketDigits() const;
    void sendOrderAdd(const std::shared_ptr<norva::mt5::OrderAddReq>& request);
    void sendClose(const std::shared_ptr<norva::mt5::PositionRsp>& position);
    void sendDelete(const std::shared_ptr<norva::mt5::QueryOrderRsp>& order);
    void sendModifyOrder(const std::shared_ptr<norva::mt5::QueryOrderRsp>& order);
    void sendModifyPosition(const std::shared_ptr<norva::mt5::PositionRsp>& position);

    // Right of the tabs: the gap the account bar lies over, the mini chart's column and the
    // ticket's.
    QWidget* m_pGap = nullptr;
    uicore::CBaseWidget* m_pChartArea = nullptr;
    uicore::CBaseWidget* m_pTicketArea = nullptr;
    CMt5ChartWidget* m_pChart = nullptr;
    // Kept until the next change of an order: the form's confirmation comes after it closed.
    CTradeModifyOrderDlg* m_pModifyOrderDlg = nullptr;
    // Set only while the close-all results run.
    CTradeClsPosRetDlg* m_pClsPosRetDlg = nullptr;
    bool m_bTicketVisible = true;
    bool m_bChartVisible = false;
    bool m_bChartWanted = false;
    int m_nRowRoom = 0;  // 0: not placed in a row yet
    // The pending order whose summary the ticket shows, and its number: its line is made again in
    // a new language and goes when the order is cancelled.
    data::IMessagePtr m_pTicketOrder;
    QString m_strTicketOrder;
    double m_dFastVolume = 0;
    int m_nFastSide = 0;
};

}  // namespace norva::pylon::ui
