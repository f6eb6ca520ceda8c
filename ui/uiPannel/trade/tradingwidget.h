#pragma once

#include <QDialog>

#include <memory>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/labels.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

class QScrollBar;
class QStackedWidget;

namespace norva::trade_gateway {
class TradeMsgCarrier;
}
namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

class CChangeTradePwdDialog;
class CPanelNoAcc;
class CShrinkList;
class CTradeAccountBar;
class ILoggedInTradePanel;

// Declared beside the trading widget for the panels' confirmation forms; never made here.
class COrderConfirmBox : public QDialog
{
    Q_OBJECT

public:
    explicit COrderConfirmBox(QWidget* parent = nullptr) : QDialog(parent) {}

public slots:
    void clickedDetermineButton(bool checked) { Q_UNUSED(checked); accept(); }
    void clickedDetermineButton() { accept(); }
    void clickedCancelButton(bool checked) { Q_UNUSED(checked); reject(); }
    void clickedCancelButton() { reject(); }
};

// The trading half of the trade dock panel: the logged-in panel of the current account kind (or
// the no-account page), with the account bar, a refresh/hide button bar and the side strip floating
// over its right part. A panel whose parts need more than the widget's width keeps them, its row
// scrolling with the floating bars; a part that may give way (the MT5 chart) hides first. Routes instruments, prices and row actions to the panel of their kind, asks
// the trade clients for account data, logs the current account out on the bar's lock command
// (refused while the trade channel is down), sends verification codes and opens the trade-password
// dialog when a login reply asks for it. GUI thread.
class CTradingWidget : public uicore::CBaseBorderWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshId = 305;
    static constexpr int kHideId = 256;
    static constexpr int kButtonBarWidth = 60;

    CTradingWidget(QWidget* owner, QWidget* parent, CTradeLoginServices services = {});
    ~CTradingWidget() override;

    void createUI();
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument);
    void setPrice(const QString& price);
    void onTableAction(const QString& accountType, void* row, int action);
    void showOrderHistory(int market);
    void selectTradeMarket(int market);
    void ensureLoggedInPanel(int type);
    void fetchAllAccountData();
    void refreshCurrentAccount();
    void showTradingPage();
    void settingDataChanged(int kind, int value);
    void checkTradePassword(int dialogType, bool checkReply);
    void updateLayout(bool showAll);
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    void updateSkin(int a, int b) override;
    void updateSkin() override;
    void retranslateUi() override;

    QStackedWidget* pageStack() const { return m_pStack; }
    CPanelNoAcc* noAccountPage() const { return m_pNoAcc; }
    CTradeAccountBar* accountBar() const { return m_pAccountBar; }
    CShrinkList* sideStrip() const { return m_pShrinkList; }
    uicore::CBaseWidget* buttonBar() const { return m_pButtonBar; }
    uicore::CPushButton* hideButton() const { return m_pHideButton; }
    ILoggedInTradePanel* panel(int type) const;
    // The panel shown now; null for the no-account page.
    ILoggedInTradePanel* shownPanel() const;
    CChangeTradePwdDialog* tradePasswordDialog() const { return m_pTradePwdDialog; }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr instrument);
    void sigUpdateData(std::shared_ptr<norva::trade_gateway::TradeMsgCarrier> detailPtr);

public slots:
    void slotConnectStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A wheel no part under it took (over the account bar, a gap) moves a scrolling row.
    void wheelEvent(QWheelEvent* event) override;

private:
    void showNoAccountPage(int type);
    void setAccountAvailable(bool available);
    bool isSideWidgetVisible() const;
    void layoutForexChart(bool chartHidden);
    void switchAccountType(int type);
    void openAccountCommand();
    bool logoutCommand();
    void refreshButton();
    void sendVerificationCode(const QString& code);
    void showPanel(ILoggedInTradePanel* panel);
    bool isShown(const ILoggedInTradePanel* panel) const;
    bool futuresOnOms() const;
    // Both in the row's own coordinates: while it scrolls, they move with it.
    void placeBar(int x);
    void moveButtons(int x, int y);
    // What the shown panel's parts need side by side; 0 for the no-account page.
    int leastRowWidth() const;
    // The width the side parts are placed in: the widget's, or the row's while it is wider.
    int rowWidth() const;
    // The page stack at the row's width under its scroll bar, scrolled to the bar's value.
    void placeRow();
    // A scrolling row moved to show the ticket whole (an order loaded for a change).
    void showTicketInView();
    void relayout();
    int ticketWidth() const;
    int barWidthKey() const;

    QStackedWidget* m_pStack = nullptr;
    CPanelNoAcc* m_pNoAcc = nullptr;
    QWidget* m_pOwner;
    CTradeAccountBar* m_pAccountBar = nullptr;
    ILoggedInTradePanel* m_pFuturePanel = nullptr;
    ILoggedInTradePanel* m_pStockPanel = nullptr;
    ILoggedInTradePanel* m_pMt5Panel = nullptr;
    CShrinkList* m_pShrinkList = nullptr;
    CTradeLoginServices m_services;
    uicore::CPushButton* m_pRefreshButton = nullptr;
    uicore::CPushButton* m_pHideButton = nullptr;
    uicore::CBaseWidget* m_pButtonBar = nullptr;
    CChangeTradePwdDialog* m_pTradePwdDialog = nullptr;  // no parent; deleted here
    QScrollBar* m_pRowBar = nullptr;
    int m_nBarX = 0;
    int m_nButtonsX = 0;
    int m_nButtonsY = 0;
    int m_nLeastRow = 0;
    int m_nFuturesDialogType = 1002;
    int m_nStockDialogType = 1003;
    int m_nForexDialogType = 1006;
    bool m_bSettingCode = false;
    bool m_bPlaced = false;
};

}  // namespace norva::pylon::ui
