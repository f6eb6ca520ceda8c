#pragma once

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/future/future_row_support.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::trade_gateway {
class FutureOrderInfo;
}

namespace norva::pylon::ui {

// One order of the day: 18 columns, keyed by instrument code and order number.
class CTodayOrderData : public CBaseTradeData
{
public:
    // center: for the contract lookup, made once here.
    CTodayOrderData(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order, datacenter::IDataCenter* center);
    ~CTodayOrderData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& order() const { return m_pOrder; }

private:
    QString textOf(int column, bool exchangeTest) const;

    std::shared_ptr<norva::trade_gateway::FutureOrderInfo> m_pOrder;
    future_rows::InstrumentPtr m_pInstrument;
};

class CTodayOrderModel : public CTradeColumnsModel
{
public:
    CTodayOrderModel();
};

// 当日委托: the current futures account's orders of the day, live; a BOOKTRADE order cancelled
// is taken off and never listed. Sorted by order time, newest first. GUI thread.
class CTodayOrderPage : public CTradeListPage
{
    Q_OBJECT

public:
    explicit CTodayOrderPage(CTradeLoginServices services, QWidget* parent = nullptr);

    void loadCurrentData() { reloadData(); }

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 14; }
};

}  // namespace norva::pylon::ui
