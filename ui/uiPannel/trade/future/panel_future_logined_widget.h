#pragma once

#include <limits>

#include "ui/uiPannel/trade/common/panel_logined_of.h"

namespace norva::trade_gateway {
class FutureOrderInfo;
class InsertOrderReq;
}  // namespace norva::trade_gateway

namespace norva::pylon::ui {

class CFutureTabControlPage;
class COderParamPanelHKFutureLogined;

// What a result of the futures gateway shows.
using CFutureTipContent = CTradeTipContent;
// From a request's error, or a pushed order or fill of type nType. GUI thread (contract data).
CFutureTipContent futureTipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int nType);

// The trade panel's body while the current account is a futures account. Its first activation
// has the futures account's own trade client reload the account, which makes the pages subscribe
// again. On "确定" the order the form showed goes to the OMS client when the current futures
// account is flagged is_connect_gts, else to the socket.io client; the pushes of both come back,
// fills as the global popup. A new instrument in the ticket also ends a modification. GUI thread.
class CPanelFutureLogined : public CPanelConfirmedOf<COderParamPanelHKFutureLogined, CFutureTabControlPage>
{
    Q_OBJECT

public:
    // owner: the trade panel that shows this widget.
    CPanelFutureLogined(QWidget* owner, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CPanelFutureLogined() override;

    void resetTicket() override { resetOrderParam(); }
    void onTableAction(void* row, int action) override;
    void showFastOrderForm(double quantity, bool sell, double price) override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    void resetOrderParam();
    void setCodeInputKind(int kind);
    bool checkOrder() override;
    // The order being changed or cancelled; empty otherwise.
    const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& currentOrder() const { return m_pCurrentOrder; }
    // True when the current futures account sends through the OMS client.
    bool usesOms() const;

public slots:
    void slotTipMessage(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error,
                        int nType) override;
    void slotOrerNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error,
                        int nType) override;

protected:
    COderParamPanelHKFutureLogined* createTicket() override;
    void onFirstActivation() override;
    void showConfirmForm(int action) override;
    void startOrderCommand(int action, const uicore::IBaseHpfTableData* row) override;

private:
    void onFormResult(int action);
    bool isStillPending() const;
    void insertOrder(const std::shared_ptr<norva::trade_gateway::InsertOrderReq>& request);
    void onOrderResult(const data::IMessagePtr& reply, const data::IMessagePtr& error);

    bool m_bFastSell = false;
    double m_dFastQuantity = 0;
    // The price the quick box's half showed at the press; NaN for none.
    double m_dFastPrice = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<norva::trade_gateway::FutureOrderInfo> m_pCurrentOrder;
};

// Registers the futures panel and the account bar's futures summary (kind 2); other kinds keep theirs.
void registerFuturesTradePanel();

}  // namespace norva::pylon::ui
