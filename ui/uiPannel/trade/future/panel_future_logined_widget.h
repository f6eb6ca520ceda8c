#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

class QHBoxLayout;

namespace norva::trade_gateway {
class FutureOrderInfo;
class InsertOrderReq;
}  // namespace norva::trade_gateway
namespace norva::pylon::uicore {
class IBaseHpfTableData;
}

namespace norva::pylon::ui {

class CFutureTabControlPage;
class COderParamPanelHKFutureLogined;
class CPanelTrade;
class CTradeBackDataWidget;
class CTradeFormWidget;

// What a result of the futures gateway shows: the result view's map or the popup's rows.
struct CFutureTipContent
{
    QString heading;
    QString detail;
    QString title;
    QString icon;
    QVector<QPair<QString, QString>> rows;
    QMap<int, QString> values;
    bool failure = false;
};
// From a request's error, or a pushed order or fill of type nType. GUI thread (contract data).
CFutureTipContent futureTipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int nType);

// The trade panel's body while the current account is a futures account: the futures tab page
// beside the order ticket. On its first activation once the windows are up it builds the tab page
// and, with a futures account logged in, has the account's trade client reload the account,
// which makes the pages subscribe again. It is where futures orders leave the interface: a
// ticket's order is checked, shown in the confirmation form on the trade panel's mask and, on
// "确定", the request the form showed goes to the OMS client when the current futures account is
// flagged is_connect_gts, else to the socket.io client; failures and the order pushes come back
// as the result view or, for fills, the global popup. GUI thread.
class CPanelFutureLogined : public uicore::CBaseWidget, public ILoggedInTradePanel
{
    Q_OBJECT

public:
    // owner: the trade panel that shows this widget; not used yet.
    CPanelFutureLogined(QWidget* owner, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CPanelFutureLogined() override;

    CFutureTabControlPage* tabPage() const { return m_pTabPage; }
    bool isInitialised() const { return m_bInitialised; }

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
    void setCodeInputKind(int kind);
    COderParamPanelHKFutureLogined* ticket() const { return m_pTicket; }
    CTradeFormWidget* confirmForm() const;
    CTradeBackDataWidget* resultView() const;
    // False after telling the user why the ticket's order may not go out.
    bool checkOrder();
    // The order being changed or cancelled; empty otherwise.
    const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& currentOrder() const { return m_pCurrentOrder; }
    // True when the current futures account sends through the OMS client.
    bool usesOms() const;

signals:
    void sigTipMessge(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error, int nType);

public slots:
    void slotTipMessage(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error, int nType);
    void slotOrerNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error, int nType);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The first activation's work: the tabs, then the account's reload.
    void activate();
    void refreshAccount();
    void showConfirmForm(int action);
    void onFormResult(int action);
    void startOrderCommand(int action, const uicore::IBaseHpfTableData* row);
    bool isStillPending() const;
    void hideMask();
    void insertOrder(const std::shared_ptr<norva::trade_gateway::InsertOrderReq>& request);
    void onOrderResult(const data::IMessagePtr& reply, const data::IMessagePtr& error);

    bool m_bInitialised = false;
    QWidget* m_pOwner;
    CTradeLoginServices m_services;
    CFutureTabControlPage* m_pTabPage = nullptr;
    QHBoxLayout* m_pRowLayout = nullptr;
    CPanelTrade* m_pTradePanel = nullptr;
    COderParamPanelHKFutureLogined* m_pTicket = nullptr;
    // On the trade panel's mask, which may go first.
    QPointer<CTradeFormWidget> m_pForm;
    QPointer<CTradeBackDataWidget> m_pResult;
    bool m_bFastSell = false;
    double m_dFastQuantity = 0;
    // Set when the form is shown, taken by its first answer: a second "确定" sends nothing.
    int m_nArmedAction = 0;
    std::shared_ptr<norva::trade_gateway::FutureOrderInfo> m_pCurrentOrder;
    data::IMessagePtr m_pLastMessage;
    data::IMessagePtr m_pLastError;
    int m_nLastType = 0;
};

// Registers the futures panel and the account bar's futures summary (kind 2); other kinds keep theirs.
void registerFuturesTradePanel();

}  // namespace norva::pylon::ui
