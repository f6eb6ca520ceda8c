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
class CTodayDealData : public CBaseTradeData
{
public:
    CTodayDealData(std::shared_ptr<norva::trade_gateway::MatchInfo> deal, datacenter::IDataCenter* center);
    ~CTodayDealData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

private:
    std::shared_ptr<norva::trade_gateway::MatchInfo> m_pDeal;
    future_rows::InstrumentPtr m_pInstrument;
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
