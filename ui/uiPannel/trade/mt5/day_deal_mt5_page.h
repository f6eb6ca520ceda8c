#pragma once

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::pylon::ui {

// One MT5 deal of today: 13 columns, keyed by its deal ticket (the fills of one order stay apart).
class CTodayDealMt5Data : public CMt5DealRow
{
public:
    using CMt5DealRow::CMt5DealRow;

    QString text(int column) const override;
    QString dataText(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
};

class CTodayDealMt5Model : public CTradeColumnsModel
{
public:
    CTodayDealMt5Model();
};

// "当日成交" of the MT5 tab page: the buy and sell deals of the current forex account executed
// today, from the deal list of the account load (503) and the deal pushes (602), newest first.
// A pushed deal of another day only replaces a row it already has; rows stay across midnight
// until the logout. GUI thread.
class CTodayDealMt5Page : public CTradeListPage
{
    Q_OBJECT

public:
    explicit CTodayDealMt5Page(CTradeLoginServices services, QWidget* parent = nullptr);

    int rowCount() const;

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 12; }

private:
    void updateDealRow(const std::shared_ptr<norva::mt5::ClientTradeRsp>& deal, bool refresh);
};

}  // namespace norva::pylon::ui
