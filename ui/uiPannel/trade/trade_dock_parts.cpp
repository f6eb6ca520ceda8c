#include "ui/uiPannel/trade/trade_dock_parts.h"

#include <QObject>

#include "common_msg_def.pb.h"
#include "ui/uiMain/ui_manager.h"
#include "ui/uiPannel/report/report_page_obj.h"
#include "ui/uiPannel/trade/trade_chart_placeholder.h"
#include "ui/uiPannel/trade/trade_outline_standin.h"

namespace norva::pylon::ui {

namespace {

// The instrument page as the dock's right part; a child of the page, gone with it.
class CReportPagePart : public QObject, public ITradeDockReport
{
public:
    explicit CReportPagePart(CReportPageObj* page) : QObject(page), m_pPage(page) {}

    QWidget* widget() override { return m_pPage; }
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override { m_pPage->SetCode(instrument); }
    void setSessionType(int sessionType) override { m_pPage->setSessionType(sessionType); }
    void createWeb() override { m_pPage->createWeb(); }
    void releaseWeb() override { m_pPage->releaseWeb(); }
    void settingDataChanged(int type, int value) override { m_pPage->slotSettingDataChanged(type, value); }
    void timerTick(int timerId) override { m_pPage->timerTick(timerId); }

private:
    CReportPageObj* m_pPage;
};

}  // namespace

CTradeDockMakers& tradeDockMakers()
{
    static CTradeDockMakers makers;
    return makers;
}

ITradeDockChart* makeTradeDockChart(QWidget* parent)
{
    if (tradeDockMakers().chart) {
        if (ITradeDockChart* chart = tradeDockMakers().chart(parent)) {
            return chart;
        }
    }
    return new CChartPanelPlaceholder(0, QStringLiteral("index"), 0, parent);
}

ITradeDockOutline* makeTradeDockOutline(QWidget* parent)
{
    if (tradeDockMakers().outline) {
        if (ITradeDockOutline* outline = tradeDockMakers().outline(parent)) {
            return outline;
        }
    }
    return new CQuoteOutlineStandIn(parent);
}

ITradeDockReport* makeTradeDockReport(QWidget* parent)
{
    if (tradeDockMakers().report) {
        if (ITradeDockReport* report = tradeDockMakers().report(parent)) {
            return report;
        }
    }
    return new CReportPagePart(new CReportPageObj(0, parent));
}

bool tradeDockUiRunning()
{
    if (tradeDockMakers().uiRunning) {
        return tradeDockMakers().uiRunning();
    }
    return CUiManager::getInstance()->isRunning();
}

}  // namespace norva::pylon::ui
