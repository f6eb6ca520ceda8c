#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

class QHBoxLayout;

namespace norva::pylon::ui {

class CPanelTrade;
class CTradeBackDataWidget;
class CTradeFormWidget;

// What a result of the futures or securities gateway shows: the result view's map or the popup's rows.
struct CTradeTipContent
{
    QString heading;
    QString detail;
    QString title;
    QString icon;
    QVector<QPair<QString, QString>> rows;
    QMap<int, QString> values;
    bool failure = false;
};

// What the logged-in panels of the three markets share: the confirmation form and the result view,
// which live on the trade panel's mask and still answer this panel; the first activation once the
// windows are up; the row of the tab page and the ticket; the trade client's order pushes reaching
// slotOrerNotify and sigTipMessge reaching slotTipMessage. A new instrument in the ticket closes a
// shown confirmation while the market's account is logged in; a result on the mask stays. Each
// market's panel gives its ticket, tab page and order road. GUI thread.
class CPanelLoginedBase : public uicore::CBaseWidget, public ILoggedInTradePanel
{
    Q_OBJECT

public:
    ~CPanelLoginedBase() override;

    bool isInitialised() const { return m_bInitialised; }
    CTradeFormWidget* confirmForm() const;
    CTradeBackDataWidget* resultView() const;

    QWidget* widget() override { return this; }
    // Nothing unless the market's panel takes it.
    void setTradeType(int category, int exchange) override;
    void closeConfirmForm() override;
    void setTicketGap(int gap) override;
    void setRightMargin(int margin) override;
    // Nothing unless the market's panel takes it.
    void setBuyingPower(const QString& text) override;
    // False unless the market's panel has US orders.
    bool isUsOrder(void* row) override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigTipMessge(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error, int nType);

public slots:
    // A request's failure or a push of the market: the result view, or the global popup.
    virtual void slotTipMessage(norva::pylon::data::IMessagePtr messagePtr, norva::pylon::data::IMessagePtr error,
                                int nType) = 0;
    // The socket.io client's order pushes; those of the market go on as sigTipMessge.
    virtual void slotOrerNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error,
                                int nType) = 0;

protected:
    // kind: the panel's account kind (ETradeKind); owner: the trade panel whose mask shows the form
    // and the result view, when it is one; parent: the trading widget's page stack.
    CPanelLoginedBase(int kind, QWidget* owner, QWidget* parent, CTradeLoginServices services);

    void showEvent(QShowEvent* event) override;

    // The form of the kind's market and the result view with those rows, hidden, on the mask.
    void createMaskWidgets(const QList<int>& resultItems);
    // The tab page in its column, first in the row (m_pRowLayout) that fills the panel.
    QHBoxLayout* createRow(QWidget* tabPage, int spacing);
    // The form or the result view on the mask; without a trade panel here, one of the two at a time.
    void showOnMask(QWidget* widget);
    // The mask and the form go; the result view stays for its own close.
    void hideMask();
    // A tip: a push (a fill, a trade, a deal) in the global popup, anything else in the result
    // view on the mask.
    void showTip(const CTradeTipContent& tip, bool push);
    // True when the current account of the kind is logged in.
    bool isAccountLoggedIn() const;

    virtual bool hasPages() const = 0;
    // Once, at the first activation or show after the pages exist and the windows are up.
    virtual void onFirstActivation() = 0;

    const int m_nKind;
    bool m_bInitialised = false;
    QWidget* m_pOwner;
    CTradeLoginServices m_services;
    CPanelTrade* m_pTradePanel = nullptr;
    QHBoxLayout* m_pRowLayout = nullptr;
    // On the trade panel's mask, which may go first.
    QPointer<CTradeFormWidget> m_pForm;
    QPointer<CTradeBackDataWidget> m_pResult;
    // Set when the form is shown, taken by its first answer: a second "确定" sends nothing.
    int m_nArmedAction = 0;
    // The last tip, shown again in a new language.
    data::IMessagePtr m_pLastMessage;
    data::IMessagePtr m_pLastError;
    int m_nLastType = 0;

private:
    // The first activation builds the ticket and the pages for the panel as shown: one made while
    // hidden (a focus passed up from a page before the switch) left a later shown ticket blank.
    void activate();
};

// Has tradePanelMakers() make the panel of that kind with make; other kinds keep their maker.
void registerLoggedInPanel(int kind, std::function<ILoggedInTradePanel*(QWidget* owner, QWidget* parent)> make);
// The same for the account bar's summary of that kind.
void registerAccountSummary(int kind, std::function<ITradeAccountSummary*(QWidget* parent)> make);

}  // namespace norva::pylon::ui
