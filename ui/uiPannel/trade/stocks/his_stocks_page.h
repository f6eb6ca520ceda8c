#pragma once

#include <QDate>

#include <memory>

#include "ui/uiPannel/trade/common/his_query_bar.h"
#include "ui/uiPannel/trade/stocks/stock_list_page.h"
#include "ui/uiPannel/trade/stocks/stock_order_row.h"

namespace norva::ayers_gateway {
class MultiOrderSubRsp;
}

namespace norva::pylon::ui {

// What the two stock history pages share: a start and an end date (at most 90 days apart, none
// after today; start today − 6 days, end today) and "查询" above the table. The answer arrives as
// the stock account's reply in the store; a reply for another account is dropped. Orders of today
// belong to the day's pages and are never listed. GUI thread.
class CStockHisPage : public CStockListPage, public CHisQueryHost
{
    Q_OBJECT

public:
    using Ids = CHisQueryBar::Ids;

    // trades: the history-deal query (508), else the history-order query (506).
    CStockHisPage(QString slowLogName, Ids ids, bool trades, CTradeLoginServices services, QWidget* parent);
    ~CStockHisPage() override;

    // The account overview's market tab: 0 none, 1 Hong Kong, 2 US; the empty-result prompt only
    // comes on the page of the selected market.
    void setActiveMarketTab(int tab) { m_nActiveMarketTab = tab; }
    int activeMarketTab() const { return m_nActiveMarketTab; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void retranslateUi() override;

protected:
    void setupUi() override;
    std::vector<data::IMessagePtr> storedRecords(datacenter::CAccountData& store) override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;

    // The table and its columns, after the bar.
    virtual void setupTable() = 0;
    // The account and the orders of a reply of the page's type; false for another type.
    virtual bool replyOrders(const data::IMessagePtr& record, std::string& account,
                             std::vector<std::shared_ptr<norva::ayers_gateway::MultiOrderSubRsp>>& orders) const = 0;
    // Whether a new order may be listed (its date in range and not today, its state).
    virtual bool admits(const norva::ayers_gateway::MultiOrderSubRsp& order) const = 0;
    virtual uicore::HpfRowPtr makeRow(std::shared_ptr<norva::ayers_gateway::MultiOrderSubRsp> order) const = 0;

    // The date of a "yyyy-MM-dd hh:mm:ss" time lies in the range and is not today.
    bool inRange(const std::string& time) const;
    // Whether typed dates are allowed (the deal page's edits).
    virtual bool typedDates() const { return false; }

private:
    void query(const QDate& start, const QDate& end);
    bool promptsHere() const;

    Ids m_ids;
    bool m_bTrades;
    int m_nActiveMarketTab = 0;
};

// One order of a history answer: 15 columns.
class CHisOrderStocksData : public CStockOrderListRow<norva::ayers_gateway::MultiOrderSubRsp>
{
public:
    using CStockOrderListRow::CStockOrderListRow;

    QString text(int column) const override;
};

class CHisOrderStocksModel : public CTradeColumnsModel
{
public:
    CHisOrderStocksModel();
};

// "历史委托": the stock account's orders created in the range, newest first.
class CHisOrderStocksPage : public CStockHisPage
{
    Q_OBJECT

public:
    explicit CHisOrderStocksPage(CTradeLoginServices services, QWidget* parent = nullptr);

protected:
    int recordType() const override;
    int sortColumn() const override { return 2; }
    void setupTable() override;
    bool replyOrders(const data::IMessagePtr& record, std::string& account,
                     std::vector<std::shared_ptr<norva::ayers_gateway::MultiOrderSubRsp>>& orders) const override;
    bool admits(const norva::ayers_gateway::MultiOrderSubRsp& order) const override;
    uicore::HpfRowPtr makeRow(std::shared_ptr<norva::ayers_gateway::MultiOrderSubRsp> order) const override;
};

// One executed order of a history answer: 8 columns.
class CHisDealStocksData : public CStockDealRow<norva::ayers_gateway::MultiOrderSubRsp>
{
public:
    using CStockDealRow::CStockDealRow;

    QString text(int column) const override;
};

class CHisDealStocksModel : public CTradeColumnsModel
{
public:
    CHisDealStocksModel();
};

// "历史成交": the stock account's orders that executed in the range (by their last update), newest
// first; the dates may be typed as well as picked.
class CHisDealStocksPage : public CStockHisPage
{
    Q_OBJECT

public:
    explicit CHisDealStocksPage(CTradeLoginServices services, QWidget* parent = nullptr);

protected:
    int recordType() const override;
    int sortColumn() const override { return 6; }
    void setupTable() override;
    bool replyOrders(const data::IMessagePtr& record, std::string& account,
                     std::vector<std::shared_ptr<norva::ayers_gateway::MultiOrderSubRsp>>& orders) const override;
    bool admits(const norva::ayers_gateway::MultiOrderSubRsp& order) const override;
    uicore::HpfRowPtr makeRow(std::shared_ptr<norva::ayers_gateway::MultiOrderSubRsp> order) const override;
    bool typedDates() const override { return true; }
};

}  // namespace norva::pylon::ui
