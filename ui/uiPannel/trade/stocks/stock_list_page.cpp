/*
 * Rebuilds a stock page's rows for one market by replaying the current account's stored records
 * through the subclass's UpdateData.
 */
#include "ui/uiPannel/trade/stocks/stock_list_page.h"

#include "datacenter/account_data.h"
#include "ui/uiPannel/trade/stocks/stock_row_support.h"

namespace norva::pylon::ui {

CStockListPage::CStockListPage(QString slowLogName, CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Stock, std::move(slowLogName), std::move(services), parent)
{
}

void CStockListPage::SetExType(int exchange)
{
    // Stored before the account check, so a market chosen without an account still applies at the
    // next reloadData().
    m_nMarket = exchange;
    const auto store = currentKindAccount();
    if (!store) {
        return;
    }
    ensureSetUp();
    clearRows();
    for (const data::IMessagePtr& record : storedRecords(*store)) {
        if (record) {
            // False avoids a repaint per record.
            UpdateData(record, false);
        }
    }
    repaintRows();
}

void CStockListPage::reloadData()
{
    SetExType(m_nMarket);
}

bool CStockListPage::inMarket(int exchange) const
{
    return stock_rows::inMarket(m_nMarket, exchange);
}

}  // namespace norva::pylon::ui
