#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "ui/uiPannel/trade/common/panel_logined_of.h"

namespace norva::ayers_gateway {
class QryClientOrderSubRsp;
}
namespace norva::trade_gateway {
class InsertOrderReq;
}

namespace norva::pylon::ui {

class COderParamPanelStocksLogined;
class CStocksTabControlPage;

// What a result of the securities gateway shows.
using CStockTipContent = CTradeTipContent;
// From a request's error, or a pushed order or trade carrier of type nType (405, 407, 409, 6).
CStockTipContent stockTipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int nType);

// The trade panel's body while the current account is a securities account; the market picked in
// the trade panel (15 Hong Kong, 17 US) goes to every page, also when picked before the first
// activation, which has the socket.io client reload the stock account. On "确定" the order the
// form showed goes once to the socket.io client with the pre-market choice it showed; trades come
// back as the global popup. GUI thread.
class CPanelStocksLogined : public CPanelConfirmedOf<COderParamPanelStocksLogined, CStocksTabControlPage>
{
    Q_OBJECT

public:
    // owner: the trade panel whose mask shows the form and the result view.
    CPanelStocksLogined(QWidget* owner, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CPanelStocksLogined() override;

    int exchange() const { return m_nExchange; }

    void setTradeType(int category, int exchange) override;
    void resetTicket() override { resetOrderParam(); }
    void onTableAction(void* row, int action) override;
    void setBuyingPower(const QString& text) override;
    bool isUsOrder(void* row) override;
    void showFastOrderForm(double quantity, bool sell, double price) override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    void resetOrderParam();
    bool checkOrder() override;
    // The order being changed or cancelled; empty otherwise.
    const std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp>& currentOrder() const { return m_pCurrentOrder; }

public slots:
    void slotTipMessage(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error,
                        int nType) override;
    void slotOrerNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error,
                        int nType) override;

protected:
    COderParamPanelStocksLogined* createTicket() override;
    // The tabs in the market picked so far, then the account's reload.
    void onFirstActivation() override;
    void showConfirmForm(int action) override;
    void startOrderCommand(int action, const uicore::IBaseHpfTableData* row) override;

private:
    // True when the form's answer was consumed (a lot refused: the form stays).
    bool onFormResult(int action);
    // A quantity of no whole lots of the ticket's stock is told and goes nowhere: true.
    bool refusesOddLot(const norva::trade_gateway::InsertOrderReq& request);
    bool isStillPending() const;
    void onOrderResult(const data::IMessagePtr& reply, const data::IMessagePtr& error, int nType);
    // The callback of a request whose reply is of type nType.
    std::function<void(data::IMessagePtr, data::IMessagePtr, const bool&)> resultCallback(int nType);

    int m_nExchange = 15;
    int m_nFastSide = 0;
    double m_dFastQuantity = 0;
    // The price the quick box's half showed at the press; NaN for none.
    double m_dFastPrice = std::numeric_limits<double>::quiet_NaN();
    // The pre-market choice the form showed.
    bool m_bArmedPreMarket = false;
    std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp> m_pCurrentOrder;
};

// Registers the stock panel with the trading widget's makers (kind 1); other kinds keep theirs.
void registerStocksTradePanel();

}  // namespace norva::pylon::ui
