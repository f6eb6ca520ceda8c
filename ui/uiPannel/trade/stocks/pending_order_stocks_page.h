#pragma once

#include <memory>

#include "ui/uiPannel/trade/stocks/stock_list_page.h"
#include "ui/uiPannel/trade/stocks/stock_order_row.h"

namespace norva::ayers_gateway {
class QryClientOrderSubRsp;
}
namespace norva::pylon::uicore {
class CBaseTableColumnMultiButtonsDelegate;
}

namespace norva::pylon::ui {

// One working stock order: 16 columns, the buttons in column 2.
class CPendingOrderStocksData : public CStockOrderFiguresRow<norva::ayers_gateway::QryClientOrderSubRsp, 3>
{
public:
    using CStockOrderFiguresRow::CStockOrderFiguresRow;

    QString text(int column) const override;
};

class CPendOrderStocksModel : public CTradeColumnsModel
{
public:
    CPendOrderStocksModel();
};

// Whether an order still works: a pending state, except a US order partly executed whose last
// action is exactly "Cancel" (its rest is cancelled).
bool isWorkingStockOrder(const norva::ayers_gateway::QryClientOrderSubRsp& order);

// "当前挂单": the stock account's working orders in the page's market, one row per order number,
// with "改单" and "撤单". A button acts on the order whose row it belongs to (whatever row is
// current by then), made current and sent up as 5000020 or 5000021 with "STOCK"; an order that
// finishes leaves the page. The count goes up as 5000029 whenever a row comes or goes. GUI thread.
class CPendingOrderStocksPage : public CStockListPage
{
    Q_OBJECT

public:
    explicit CPendingOrderStocksPage(CTradeLoginServices services, QWidget* parent = nullptr);
    ~CPendingOrderStocksPage() override;

    void selectRowByData(const QString& key);
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CBaseTableColumnMultiButtonsDelegate* buttons() const { return m_pButtons; }

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 8; }
    void clearRows() override;

private:
    void sendCount();
    void removeShown(const QString& key);

    uicore::CBaseTableColumnMultiButtonsDelegate* m_pButtons = nullptr;
};

}  // namespace norva::pylon::ui
