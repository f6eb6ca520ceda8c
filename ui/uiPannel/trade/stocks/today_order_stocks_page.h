#pragma once

#include <memory>

#include "ui/uiPannel/trade/stocks/stock_list_page.h"
#include "ui/uiPannel/trade/stocks/stock_order_row.h"

namespace norva::ayers_gateway {
class QryClientOrderSubRsp;
}

namespace norva::pylon::ui {

// One order of the day: 16 columns. The row keeps the creation time of the first version of the
// order the page showed; the record itself stays as the gateway sent it.
class CTodayOrderStocksData : public CStockOrderListRow<norva::ayers_gateway::QryClientOrderSubRsp>
{
public:
    CTodayOrderStocksData(std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp> order,
                          stock_rows::InstrumentPtr instrument);

    QString text(int column) const override;

    const std::string& createTime() const { return m_strCreateTime; }
    void keepCreateTime(const std::string& time) { m_strCreateTime = time; }

private:
    std::string m_strCreateTime;
};

class CTodayOrderStocksModel : public CTradeColumnsModel
{
public:
    CTodayOrderStocksModel();
};

// "当日委托": every order of the day of the stock account in the page's market, whatever its
// state; one row per order number. Sorted by order time, newest first. GUI thread.
class CTodayOrderStocksPage : public CStockListPage
{
    Q_OBJECT

public:
    explicit CTodayOrderStocksPage(CTradeLoginServices services, QWidget* parent = nullptr);

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 2; }
};

}  // namespace norva::pylon::ui
