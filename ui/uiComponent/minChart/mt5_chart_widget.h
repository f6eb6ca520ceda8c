#pragma once

#include "ui/uiComponent/minChart/min_chart_widget.h"

namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CMT5ChartItem;

// The MT5 trade panel's tick chart: the minute chart's view with a CMT5ChartItem, a title box
// and a hide button (id 119, climbing the message chain; the panel hides the chart). The panel
// registers "mt5_minchart" at the quote proxy, passes the id and gives the widget a fixed width of
// 240. GUI thread.
class CMt5ChartWidget : public CMinChartWidget
{
    Q_OBJECT

public:
    static constexpr int kHideButtonId = 119;

    CMt5ChartWidget(int subscriberId, QWidget* parent = nullptr);
    ~CMt5ChartWidget() override;

    void refreshName() override;
    void setCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument) override;
    void initUi() override;
    void setOrderLevels(double stopLoss, double takeProfit, double orderPrice);

    CMT5ChartItem* mt5Item() const { return m_pMt5Item; }
    uicore::CPushButton* hideButton() const { return m_pHideButton; }
    uicore::CSimpleTextWidget* titleText() const { return m_pTitle; }

private:
    CMT5ChartItem* m_pMt5Item = nullptr;
    uicore::CWidgetList* m_pTitleBox = nullptr;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    uicore::CPushButton* m_pHideButton = nullptr;
};

}  // namespace norva::pylon::ui
