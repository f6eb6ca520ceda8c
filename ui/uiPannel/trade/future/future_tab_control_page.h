#pragma once

#include <QString>
#include <QVector>

#include "ui/uiPannel/trade/common/trade_group_tab_page.h"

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
class CFutureTabControlPage : public CTradeGroupTabPage
{
public:
    explicit CFutureTabControlPage(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CFutureTabControlPage() override;

    // Builds every tab and page once and loads the stored data of positions, funds, today's deals
    // and orders and the pending orders.
    void initTabs();
    void selectPendingOrder(const QString& key);
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    CTodayOrderPage* todayOrderPage() const { return m_pTodayOrders; }
    CTodayDealPage* todayDealPage() const { return m_pTodayDeals; }
    CHisDealPage* hisDealPage() const { return m_pHisDeals; }
    CFundInquiryPage* fundPage() const { return m_pFunds; }
    CPostionPage* positionPage() const { return m_pPositions; }
    CPendingOrderPage* pendingOrderPage() const { return m_pPending; }
    CHisOrderPage* hisOrderPage() const { return m_pHisOrders; }

protected:
    QVector<Entry> tabTable() const override;
    QWidget* createPage(int id, QWidget* parent) override;
    CTradeListPage* pendingList() const override;

private:
    CPostionPage* m_pPositions = nullptr;
    CPendingOrderPage* m_pPending = nullptr;
    CTodayDealPage* m_pTodayDeals = nullptr;
    CTodayOrderPage* m_pTodayOrders = nullptr;
    CFundInquiryPage* m_pFunds = nullptr;
    CHisOrderPage* m_pHisOrders = nullptr;
    CHisDealPage* m_pHisDeals = nullptr;
};

}  // namespace norva::pylon::ui
