#pragma once

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/future/future_row_support.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::trade_gateway {
class MatchInfo;
}

namespace norva::pylon::ui {

// One deal of the day: 9 columns, keyed by its match number.
class CTodayDealData : public CFutureDealRow<norva::trade_gateway::MatchInfo>
{
public:
    using CFutureDealRow::CFutureDealRow;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
};

class CTodayDealModel : public CTradeColumnsModel
{
public:
    CTodayDealModel();
};

// 当日成交: the current futures account's deals of the day, live; a cancelled deal (status 5)
// is taken off and never listed. Sorted by fill time, newest first. GUI thread.
class CTodayDealPage : public CTradeListPage
{
    Q_OBJECT

public:
    explicit CTodayDealPage(CTradeLoginServices services, QWidget* parent = nullptr);

    void loadCurrentData() { reloadData(); }

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    int sortColumn() const override { return 8; }
};

}  // namespace norva::pylon::ui
