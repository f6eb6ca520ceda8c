#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

class QHBoxLayout;

namespace norva::ayers_gateway {
class QryClientOrderSubRsp;
}
namespace norva::trade_gateway {
class InsertOrderReq;
}
namespace norva::pylon::uicore {
class IBaseHpfTableData;
}

namespace norva::pylon::ui {

class COderParamPanelStocksLogined;
class CPanelTrade;
class CStocksTabControlPage;
class CTradeBackDataWidget;
class CTradeFormWidget;

// What a result of the securities gateway shows: the result view's map or the popup's rows.
struct CStockTipContent
{
    QString heading;
    QString detail;
    QString title;
    QString icon;
    QVector<QPair<QString, QString>> rows;
    QMap<int, QString> values;
    bool failure = false;
};
// From a request's error, or a pushed order or trade carrier of type nType (405, 407, 409, 6).
CStockTipContent stockTipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int nType);

// The trade panel's body while the current account is a securities account: the stock tab page
// beside the stock order ticket. On its first activation once the windows are up it builds the
// tab page and, with a stock account logged in, has the trade client reload the account, which
// makes the pages subscribe again. The market picked in the trade panel (15 Hong Kong, 17 US) goes
// to every page. It is where stock orders leave the interface: a ticket's order is checked, shown
// in the confirmation form on the trade panel's mask and, on "确定", the request the form showed
// goes to the socket.io client once; failures and the order pushes come back as the result view
// or, for trades, the global popup. GUI thread.
class CPanelStocksLogined : public uicore::CBaseWidget, public ILoggedInTradePanel
{
    Q_OBJECT

public:
    // owner: the trade panel whose mask shows the form and the result view.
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
    void resetTicket() override { resetOrderParam(); }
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

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    void resetOrderParam();
    COderParamPanelStocksLogined* ticket() const { return m_pTicket; }
    CTradeFormWidget* confirmForm() const;
    CTradeBackDataWidget* resultView() const;
    // False after telling the user why the ticket's order may not go out.
    bool checkOrder();
    // The order being changed or cancelled; empty otherwise.
    const std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp>& currentOrder() const { return m_pCurrentOrder; }

signals:
    void sigTipMessge(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error, int nType);

public slots:
    void slotTipMessage(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error, int nType);
    void slotOrerNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error, int nType);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The first activation's work: the tabs in the market picked so far, then the account's reload.
    void activate();
    void showConfirmForm(int action);
    // True when the form's answer was consumed (a lot refused: the form stays).
    bool onFormResult(int action);
    void startOrderCommand(int action, const uicore::IBaseHpfTableData* row);
    bool isStillPending() const;
    void hideMask();
    void onOrderResult(const data::IMessagePtr& reply, const data::IMessagePtr& error, int nType);
    // The callback of a request whose reply is of type nType.
    std::function<void(data::IMessagePtr, data::IMessagePtr, const bool&)> resultCallback(int nType);

    bool m_bInitialised = false;
    QWidget* m_pOwner;
    CTradeLoginServices m_services;
    CStocksTabControlPage* m_pTabPage = nullptr;
    QHBoxLayout* m_pRowLayout = nullptr;
    int m_nExchange = 15;
    CPanelTrade* m_pTradePanel = nullptr;
    COderParamPanelStocksLogined* m_pTicket = nullptr;
    // On the trade panel's mask, which may go first.
    QPointer<CTradeFormWidget> m_pForm;
    QPointer<CTradeBackDataWidget> m_pResult;
    int m_nFastSide = 0;
    double m_dFastQuantity = 0;
    // Set when the form is shown, taken by its first answer: a second "确定" sends nothing.
    int m_nArmedAction = 0;
    // The pre-market choice the form showed.
    bool m_bArmedPreMarket = false;
    std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp> m_pCurrentOrder;
    data::IMessagePtr m_pLastMessage;
    data::IMessagePtr m_pLastError;
    int m_nLastType = 0;
};

// Registers the stock panel with the trading widget's makers (kind 1); other kinds keep theirs.
void registerStocksTradePanel();

}  // namespace norva::pylon::ui
