#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::ui {

// What the trade dock asks of the chart above its trading widget. The widget is a message widget
// whose order-side pad climbs to the dock as (5, 10111 sell / 10112 buy); it may declare the
// signal sigDataChange(IMessagePtr), which the dock forwards. Owned by its widget. GUI thread.
class ITradeDockChart
{
public:
    virtual ~ITradeDockChart() = default;

    virtual QWidget* widget() = 0;
    virtual void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) = 0;
    // Keys 1-7: the intervals "1", "5", "15", "30", "60", "1D", "1W".
    virtual void setIntervalByKey(int key) = 0;
    virtual void SetIntraday(int type) = 0;
    virtual void createWeb() = 0;
    virtual void releaseWeb() = 0;
    virtual void ChangeUpColor(int mode, bool force) = 0;
    // The quantity of the order-side pad; 0 without one.
    virtual double orderQuantity() = 0;
    // The price the pad's sell or buy half shows for the instrument; NaN when it shows none or
    // shows another instrument.
    virtual double orderPrice(bool sell, const norva::common::InstrumentInfo& instrument) = 0;
    virtual void retranslate() = 0;
};

// The watch-list outline at the dock's left edge. Its widget may declare the signals
// sigShowTradingPage(int), sigDataChange(IMessagePtr), sigGlobalEvent(int), sigTypeChange(int),
// which the dock forwards. Owned by its widget. GUI thread.
class ITradeDockOutline
{
public:
    virtual ~ITradeDockOutline() = default;

    virtual QWidget* widget() = 0;
    virtual void addRecentlyViewed(std::shared_ptr<norva::common::InstrumentInfo> instrument) = 0;
    virtual void settingDataChanged(int type, int value) = 0;
    virtual void timerTick(int timerId, int a, int b) = 0;
};

// The instrument page at the dock's right edge. Its widget may declare the signals
// sigShowTradingPage(int), sigDataChange(IMessagePtr) and sigDataChange(QString), which the dock
// forwards. Owned by its widget. GUI thread.
class ITradeDockReport
{
public:
    virtual ~ITradeDockReport() = default;

    virtual QWidget* widget() = 0;
    virtual void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) = 0;
    virtual void setSessionType(int sessionType) = 0;
    virtual void createWeb() = 0;
    virtual void releaseWeb() = 0;
    virtual void settingDataChanged(int type, int value) = 0;
    virtual void timerTick(int timerId) = 0;
};

// Who makes the dock's pieces and tells whether the windows are up; empty members give the chart
// panel, the watch-list outline, the instrument page and the UI manager's running flag. Set by
// tests before any dock is made. GUI thread.
struct CTradeDockMakers
{
    std::function<ITradeDockChart*(QWidget* parent)> chart;
    std::function<ITradeDockOutline*(QWidget* parent)> outline;
    std::function<ITradeDockReport*(QWidget* parent)> report;
    std::function<bool()> uiRunning;
};
CTradeDockMakers& tradeDockMakers();

ITradeDockChart* makeTradeDockChart(QWidget* parent);
ITradeDockOutline* makeTradeDockOutline(QWidget* parent);
ITradeDockReport* makeTradeDockReport(QWidget* parent);
bool tradeDockUiRunning();

}  // namespace norva::pylon::ui
