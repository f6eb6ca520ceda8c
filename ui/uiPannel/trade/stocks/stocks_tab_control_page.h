#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::uicore {
class CBaseTabPage;
class CStandardTabControl;
class IBaseHpfTableModel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHisDealStocksPage;
class CHisOrderStocksPage;
class CPendingOrderStocksPage;
class CTodayDealStocksPage;
class CTodayOrderStocksPage;

// The stock trade pages of one securities account in two levels of tabs: 持仓, 订单 (当前挂单,
// 当日成交, 当日委托) and 交易历史 (历史委托, 历史成交). The pages follow one market (15 Hong Kong,
// 17 US); the position and pending counts show in the tab titles. A double-clicked row's
// instrument goes up as 41 (w 0, l the main tab, "SEHK00700") or, in the account overview (panel
// mode 292), as 5000011 (292, 2, "SEHK_00700"). GUI thread.
class CStocksTabControlPage : public uicore::CBaseWidget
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
    };

    explicit CStocksTabControlPage(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CStocksTabControlPage() override;

    void setPanelMode(int mode) { m_nPanelMode = mode; }
    void setHostKind(int kind) { m_nPanelMode = kind; }
    int panelMode() const { return m_nPanelMode; }

    // Builds every tab and page once and loads what the stock account holds into the positions,
    // the day's deals and orders and the pending orders.
    void initTabs();
    // The market filter of every page: 15 Hong Kong, 17 US.
    void setExchange(int exchange);
    // The account overview's market tab (1 Hong Kong, 2 US), for the history pages' prompt.
    void setMarket(int tab);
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

    // "EXCHANGE_CODE" of the instrument of that exchange and code; empty when the contract data
    // does not know it.
    QString instrumentKey(int exchange, const std::string& code) const;

    uicore::CStandardTabControl* mainTabs() const { return m_pMainTabs; }
    uicore::CStandardTabControl* orderTabs() const { return m_pOrderTabs; }
    uicore::CStandardTabControl* historyTabs() const { return m_pHistoryTabs; }
    QWidget* positionPage() const { return m_pPositions; }
    CPendingOrderStocksPage* pendingOrderPage() const { return m_pPending; }
    CTodayDealStocksPage* todayDealPage() const { return m_pTodayDeals; }
    CTodayOrderStocksPage* todayOrderPage() const { return m_pTodayOrders; }
    CHisOrderStocksPage* hisOrderPage() const { return m_pHisOrders; }
    CHisDealStocksPage* hisDealPage() const { return m_pHisDeals; }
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
    QWidget* m_pPositions = nullptr;
    CPendingOrderStocksPage* m_pPending = nullptr;
    CTodayDealStocksPage* m_pTodayDeals = nullptr;
    CTodayOrderStocksPage* m_pTodayOrders = nullptr;
    CHisOrderStocksPage* m_pHisOrders = nullptr;
    CHisDealStocksPage* m_pHisDeals = nullptr;
    int m_nPanelMode = 0;
    QHash<int, uicore::CBaseTabPage*> m_tabs;
    int m_nPositionCount = 0;
    int m_nPendingCount = 0;
};

}  // namespace norva::pylon::ui
