#pragma once

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/his_query_bar.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::trade_gateway {
class HisOrderInfo;
}

namespace norva::pylon::ui {

// One order of a history answer.
class CHisOrderData : public CBaseTradeData
{
public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    CHisOrderData(std::shared_ptr<norva::trade_gateway::HisOrderInfo> order, InstrumentPtr instrument);

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    // A booked trade that was cancelled: never shown.
    bool hidden() const;

private:
    double price(double raw) const;

    std::shared_ptr<norva::trade_gateway::HisOrderInfo> m_pOrder;
    InstrumentPtr m_pInstrument;
};

// The 17 columns of the history-order page.
class CHisOrderModel : public CTradeColumnsModel
{
public:
    CHisOrderModel();
};

// "历史委托": a start date, an end date (at most 90 days apart, none after today) and "查询" over the
// futures account's orders of those days, newest first. The page shows the answers to its own
// queries, and only those for the current futures account. GUI thread.
class CHisOrderPage : public CTradeListPage, public CHisQueryHost
{
    Q_OBJECT

public:
    explicit CHisOrderPage(CTradeLoginServices services, QWidget* parent = nullptr);
    ~CHisOrderPage() override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void retranslateUi() override;

protected:
    void setupUi() override;
    int recordType() const override;
    // No replay of what the store held: the page shows what its queries bring.
    std::vector<data::IMessagePtr> storedRecords(datacenter::CAccountData& store) override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 13; }

private:
    void query(const QDate& start, const QDate& end);
};

}  // namespace norva::pylon::ui
