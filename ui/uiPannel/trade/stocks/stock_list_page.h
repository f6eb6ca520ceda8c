#pragma once

#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::pylon::ui {

// A stock list page: it follows one market at a time (15 SEHK for Hong Kong, 17 for the US, whose
// pages show every US exchange) and rebuilds its rows from the stock account's store when the
// market changes. GUI thread.
class CStockListPage : public CTradeListPage
{
    Q_OBJECT

public:
    CStockListPage(QString slowLogName, CTradeLoginServices services, QWidget* parent = nullptr);

    int market() const { return m_nMarket; }
    // Stores the market, empties the page and replays what the current stock account holds; the
    // rows stay as they are without a stock account.
    virtual void SetExType(int exchange);
    // SetExType with the stored market.
    void reloadData() override;

protected:
    // Whether a record of that exchange is the page's.
    bool inMarket(int exchange) const;

private:
    int m_nMarket = 15;
};

}  // namespace norva::pylon::ui
