#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::pylon::uicore {
class CBaseTabPage;
class CStandardTabControl;
class IBaseHpfTableModel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CTodayOrderPage;
class CTodayDealPage;
class CHisDealPage;
class CFundInquiryPage;
class CHisOrderPage;
class CPendingOrderPage;
class CPostionPage;

// The futures trade pages in two levels of tabs: 持仓, 订单 (当前挂单, 当日成交, 当日委托),
// 交易历史 (历史委托, 历史成交) and 资金查询. A double-clicked row's instrument goes up as 41
// (w 0, l the main tab, "EXCHANGECODE") or, in the account overview (host kind 292), as 5000011
// (292, 2, "EXCHANGE_CODE"); the position and pending counts show in the tab titles. GUI thread.
class CFutureTabControlPage : public uicore::CBaseWidget
{
public:
    // Page ids of the tab table.
    enum
    {
        kTodayDeals = 16,
        kTodayOrders = 48,
        kHisDeals = 80,
        kHisOrders = 112,
        kPositions = 144,
        kPendingOrders = 176,
        kFunds = 208,
    };

    explicit CFutureTabControlPage(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CFutureTabControlPage() override;

    void setPanelMode(int mode) { m_nPanelMode = mode; }
    void setHostKind(int kind) { m_nPanelMode = kind; }
    int panelMode() const { return m_nPanelMode; }

    // Builds every tab and page once and loads the stored data of positions, funds, today's deals
    // and orders and the pending orders.
    void initTabs();
    // The look of a tab of a nested group (the stock tab page's groups share it).
    static void setTabStyle(uicore::CBaseTabPage* tab, bool withIcon);
    // -1 selects the current main tab again.
    void setCurrentPage(int index);
    void setOrderSubPage(int index);
    void showPendingPage();
    void selectPendingOrder(const QString& key);
    uicore::IBaseHpfTableModel* pendingOrderModel() const;
    uicore::HpfRowPtr currentPendingOrder() const;
    void settingDataChanged(int kind, int value);
    void retranslateUi() override;
    void updateSkin(int a, int b) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CStandardTabControl* mainTabs() const { return m_pMainTabs; }
    uicore::CStandardTabControl* orderTabs() const { return m_pOrderTabs; }
    uicore::CStandardTabControl* historyTabs() const { return m_pHistoryTabs; }
    CTodayOrderPage* todayOrderPage() const { return m_pTodayOrders; }
    CTodayDealPage* todayDealPage() const { return m_pTodayDeals; }
    CHisDealPage* hisDealPage() const { return m_pHisDeals; }
    CFundInquiryPage* fundPage() const { return m_pFunds; }
    CPostionPage* positionPage() const { return m_pPositions; }
    CPendingOrderPage* pendingOrderPage() const { return m_pPending; }
    CHisOrderPage* hisOrderPage() const { return m_pHisOrders; }
    // The page on screen: the current main tab's, or its group's current page.
    QWidget* shownPage() const;

private:
    struct Entry
    {
        int id;
        QString title;
    };
    static QVector<Entry> tabTable();
    QWidget* createPage(int id, QWidget* parent);
    void setCountTitle(int entry, int count);
    void forEachPage(const std::function<void(QWidget*)>& visit) const;

    CTradeLoginServices m_services;
    uicore::CStandardTabControl* m_pMainTabs = nullptr;
    uicore::CStandardTabControl* m_pOrderTabs = nullptr;
    uicore::CStandardTabControl* m_pHistoryTabs = nullptr;
    CPostionPage* m_pPositions = nullptr;
    CPendingOrderPage* m_pPending = nullptr;
    CTodayDealPage* m_pTodayDeals = nullptr;
    CTodayOrderPage* m_pTodayOrders = nullptr;
    CFundInquiryPage* m_pFunds = nullptr;
    CHisOrderPage* m_pHisOrders = nullptr;
    CHisDealPage* m_pHisDeals = nullptr;
    int m_nPanelMode = 0;
    QHash<int, uicore::CBaseTabPage*> m_tabs;
    int m_nPositionCount = 0;
    int m_nPendingCount = 0;
};

}  // namespace norva::pylon::ui
