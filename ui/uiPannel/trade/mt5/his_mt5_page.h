#pragma once

#include <QDate>

#include <memory>
#include <vector>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/his_query_bar.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::mt5 {
class ClientTradeRsp;
class QueryOrderRsp;
}  // namespace norva::mt5

namespace norva::pylon::ui {

// What the three MT5 history pages share: "开始时间" and "结束时间" (today − 6 and today at
// first, never after today, at most 90 days apart) and "查询" above the table. A query asks the
// trade client for the account's deals (508) or orders (506) of the period; the reply arrives as
// the forex account's list in its store, and a list of another account is dropped. The deals
// and positions pages share each deals reply. After a reply that leaves the shown page empty
// the page says "该时间段内无数据". GUI thread.
class CHisMt5Page : public CTradeListPage, public CHisQueryHost
{
    Q_OBJECT

public:
    using Ids = CHisQueryBar::Ids;

    // deals: the deals query (508), else the orders query (506); typed: the dates may be typed.
    CHisMt5Page(QString slowLogName, Ids ids, bool deals, bool typed, CTradeLoginServices services,
                QWidget* parent);
    ~CHisMt5Page() override;

    // The current tab of the MT5 tab page's history tabs (0 positions, 1 orders, 2 deals).
    void setHisTabIndex(int index) { m_nHisTabIndex = index; }
    int hisTabIndex() const { return m_nHisTabIndex; }
    int rowCount() const;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void retranslateUi() override;

protected:
    void setupUi() override;
    std::vector<data::IMessagePtr> storedRecords(datacenter::CAccountData& store) override;

    // The table and its columns, after the bar.
    virtual void setupTable() = 0;
    // What else the empty-reply tip needs beyond the page being shown and empty.
    virtual bool tipsHere() const { return true; }
    virtual void queryStarted() {}
    // A reply list of the forex account shown now, and rows may be written.
    bool acceptsReply(const std::string& account) const;
    bool rowsAllowed() const;
    // Refresh, sort, and the tip when the reply left the page empty.
    void replyDone();

private:
    void query(const QDate& start, const QDate& end);

    Ids m_ids;
    bool m_bDeals;
    bool m_bTyped;
    int m_nHisTabIndex = 0;
};

// One history deal: 15 columns.
class CHisDealMt5Data : public CMt5DealRow
{
public:
    using CMt5DealRow::CMt5DealRow;

    QString text(int column) const override;
    QString dataText(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
};

class CHisDealMt5Model : public CTradeColumnsModel
{
public:
    CHisDealMt5Model();
};

// "历史成交": one row per deal of the period.
class CHisDealMt5Page : public CHisMt5Page
{
    Q_OBJECT

public:
    explicit CHisDealMt5Page(CTradeLoginServices services, QWidget* parent = nullptr);

protected:
    void setupTable() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 13; }
    bool tipsHere() const override { return hisTabIndex() == 2; }
};

// One history order: 10 columns, keyed by its ticket.
class CHisOrderMt5Data : public CBaseTradeData
{
public:
    explicit CHisOrderMt5Data(std::shared_ptr<norva::mt5::QueryOrderRsp> order);

    QString text(int column) const override;
    QString dataText(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

private:
    std::shared_ptr<norva::mt5::QueryOrderRsp> m_pOrder;
};

class CHisOrderMt5Model : public CTradeColumnsModel
{
public:
    CHisOrderMt5Model();
};

// "历史订单": one row per order of the period.
class CHisOrderMt5Page : public CHisMt5Page
{
    Q_OBJECT

public:
    explicit CHisOrderMt5Page(CTradeLoginServices services, QWidget* parent = nullptr);

protected:
    void setupTable() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 8; }
};

// A closed position: its opening deals, then its closing deals, in the order of the reply.
struct CMt5DealGroup
{
    std::vector<std::shared_ptr<norva::mt5::ClientTradeRsp>> opening;
    std::vector<std::shared_ptr<norva::mt5::ClientTradeRsp>> closing;
};

// The closed positions of a deal list: one group per position with an opening and a closing
// deal, in the order of its first opening deal.
std::vector<CMt5DealGroup> groupClosedPositions(
    const std::vector<std::shared_ptr<norva::mt5::ClientTradeRsp>>& deals);

// One closed position: 13 columns, keyed by its position ticket. Prices are the averages of the
// opening and of the closing deals, each weighted by its volume.
class CHisPositionMt5Data : public CBaseTradeData
{
public:
    explicit CHisPositionMt5Data(CMt5DealGroup group);

    QString text(int column) const override;
    QString dataText(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    double openPrice() const;
    double closePrice() const;
    std::uint64_t openedVolume() const;
    std::uint64_t closedVolume() const;

private:
    bool valid() const { return !m_group.opening.empty() && !m_group.closing.empty(); }
    const norva::mt5::ClientTradeRsp& first() const { return *m_group.opening.front(); }
    template <class F>
    double sum(F&& field) const;

    CMt5DealGroup m_group;
};

class CHisPositionMt5Model : public CTradeColumnsModel
{
public:
    CHisPositionMt5Model();
};

// "历史持仓": the positions closed in the period, built from the deals reply.
class CHisPositionMt5Page : public CHisMt5Page
{
    Q_OBJECT

public:
    explicit CHisPositionMt5Page(CTradeLoginServices services, QWidget* parent = nullptr);

    bool queryPending() const { return m_bQueryPending; }

protected:
    void setupTable() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 11; }
    bool tipsHere() const override { return m_bQueryPending && hisTabIndex() == 0; }
    void queryStarted() override { m_bQueryPending = true; }

private:
    bool m_bQueryPending = false;
};

}  // namespace norva::pylon::ui
