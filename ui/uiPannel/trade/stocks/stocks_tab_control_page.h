#pragma once

#include <QString>
#include <QVector>

#include <string>

#include "ui/uiPannel/trade/common/trade_group_tab_page.h"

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
class CStocksTabControlPage : public CTradeGroupTabPage
{
public:
    explicit CStocksTabControlPage(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CStocksTabControlPage() override;

    // Builds every tab and page once and loads what the stock account holds into the positions,
    // the day's deals and orders and the pending orders.
    void initTabs();
    // The market filter of every page: 15 Hong Kong, 17 US.
    void setExchange(int exchange);
    // The account overview's market tab (1 Hong Kong, 2 US), for the history pages' prompt.
    void setMarket(int tab);
    void selectPendingOrder(const QString& key);
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // "EXCHANGE_CODE" of the instrument of that exchange and code; empty when the contract data
    // does not know it.
    QString instrumentKey(int exchange, const std::string& code) const;

    QWidget* positionPage() const { return m_pPositions; }
    CPendingOrderStocksPage* pendingOrderPage() const { return m_pPending; }
    CTodayDealStocksPage* todayDealPage() const { return m_pTodayDeals; }
    CTodayOrderStocksPage* todayOrderPage() const { return m_pTodayOrders; }
    CHisOrderStocksPage* hisOrderPage() const { return m_pHisOrders; }
    CHisDealStocksPage* hisDealPage() const { return m_pHisDeals; }

protected:
    QVector<Entry> tabTable() const override;
    QWidget* createPage(int id, QWidget* parent) override;
    CTradeListPage* pendingList() const override;

private:
    QWidget* m_pPositions = nullptr;
    CPendingOrderStocksPage* m_pPending = nullptr;
    CTodayDealStocksPage* m_pTodayDeals = nullptr;
    CTodayOrderStocksPage* m_pTodayOrders = nullptr;
    CHisOrderStocksPage* m_pHisOrders = nullptr;
    CHisDealStocksPage* m_pHisDeals = nullptr;
};

}  // namespace norva::pylon::ui
