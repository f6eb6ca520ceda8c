#pragma once

#include <memory>

#include "ui/uiPannel/trade/stocks/stock_list_page.h"
#include "ui/uiPannel/trade/stocks/stock_order_row.h"

namespace norva::ayers_gateway {
class QryClientOrderSubRsp;
}

namespace norva::pylon::ui {

// One executed order of the day: 8 columns.
class CTodayDealStocksData : public CStockDealRow<norva::ayers_gateway::QryClientOrderSubRsp>
{
public:
    using CStockDealRow::CStockDealRow;

    QString text(int column) const override;
};

class CTodayDealStocksModel : public CTradeColumnsModel
{
public:
    CTodayDealStocksModel();
};

// "当日成交": one row per order of the day that executed at least in part, in the page's market,
// with its executed quantity, average price and charge. Sorted by the last update, newest first.
// GUI thread.
class CTodayDealStocksPage : public CStockListPage
{
    Q_OBJECT

public:
    explicit CTodayDealStocksPage(CTradeLoginServices services, QWidget* parent = nullptr);

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 6; }
};

}  // namespace norva::pylon::ui
