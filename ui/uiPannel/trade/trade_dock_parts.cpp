/*
 * Supplies the trade dock with its chart, outline and report parts behind small interfaces, so the
 * dock need not know the concrete panels. Each make function first tries the maker registered in
 * tradeDockMakers() and otherwise builds the real panel wrapped in an adapter that forwards the
 * calls. A replacement must therefore be registered before the part is made; parts that already
 * exist are not affected.
 */
#include "ui/uiPannel/trade/trade_dock_parts.h"

#include <QObject>

#include "common_msg_def.pb.h"
#include "ui/uiMain/ui_manager.h"
#include "ui/uiPannel/quote/outline/panel_quote_outline.h"
#include "ui/uiPannel/report/report_page_obj.h"
#include "ui/uiPannel/tradingView/chart_panel.h"

namespace norva::pylon::ui {

namespace {

// The instrument page as the dock's right part; a child of the page, gone with it.
class CReportPagePart : public QObject, public ITradeDockReport
{
public:
    // The page becomes the QObject parent, so the page deletes the adapter and not the other way
    // round. Deleting only the adapter leaves the page alive, and a pointer to the adapter must
    // not be used after the page is gone.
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

// The chart panel above the trading widget; a child of the panel, gone with it.
class CChartPanelPart : public QObject, public ITradeDockChart
{
public:
    explicit CChartPanelPart(CChartPanel* chart) : QObject(chart), m_pChart(chart) {}

    QWidget* widget() override { return m_pChart; }
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override
    {
        m_pChart->SetCode(std::move(instrument));
    }
    void setIntervalByKey(int key) override { m_pChart->setIntervalByKey(key); }
    void SetIntraday(int type) override { m_pChart->SetIntraday(type); }
    void createWeb() override { m_pChart->createWeb(); }
    void releaseWeb() override { m_pChart->releaseWeb(); }
    void ChangeUpColor(int mode, bool force) override { m_pChart->ChangeUpColor(mode, force); }
    double orderQuantity() override { return m_pChart->orderQuantity(); }
    double orderPrice(bool sell, const norva::common::InstrumentInfo& instrument) override
    {
        return m_pChart->orderPrice(sell, instrument);
    }
    void retranslate() override { m_pChart->retranslateUi(); }

private:
    CChartPanel* m_pChart;
};

// The watch-list outline at the left edge; a child of the outline, gone with it.
class CQuoteOutlinePart : public QObject, public ITradeDockOutline
{
public:
    explicit CQuoteOutlinePart(CPanelQuoteOutline* outline) : QObject(outline), m_pOutline(outline) {}

    QWidget* widget() override { return m_pOutline; }
    void addRecentlyViewed(std::shared_ptr<norva::common::InstrumentInfo> instrument) override
    {
        m_pOutline->addRecentlyViewed(instrument);
    }
    void settingDataChanged(int type, int value) override { m_pOutline->slotSettingDataChanged(type, value); }
    void timerTick(int timerId, int a, int b) override
    {
        // The outline's tick takes only the timer id, so the two extra values of the interface end
        // here.
        Q_UNUSED(a);
        Q_UNUSED(b);
        m_pOutline->timerTick(timerId);
    }

private:
    CPanelQuoteOutline* m_pOutline;
};

}  // namespace

CTradeDockMakers& tradeDockMakers()
{
    // Built on the first call and shared by reference, so what a caller sets here is seen by the
    // functions below from then on.
    static CTradeDockMakers makers;
    return makers;
}

ITradeDockChart* makeTradeDockChart(QWidget* parent)
{
    if (tradeDockMakers().chart) {
        // A maker may return null to decline, and the real chart panel is then built as if none
        // were set.
        if (ITradeDockChart* chart = tradeDockMakers().chart(parent)) {
            return chart;
        }
    }
    // The caller receives the adapter, not the panel; the panel itself is reached through widget()
    // and belongs to the given parent.
    return new CChartPanelPart(new CChartPanel(0, QStringLiteral("index"), 0, parent));
}

ITradeDockOutline* makeTradeDockOutline(QWidget* parent)
{
    if (tradeDockMakers().outline) {
        if (ITradeDockOutline* outline = tradeDockMakers().outline(parent)) {
            return outline;
        }
    }
    return new CQuoteOutlinePart(new CPanelQuoteOutline(0, parent));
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
        // Unlike a null part from a maker, a false answer is final: CUiManager is asked only when
        // no function is set.
        return tradeDockMakers().uiRunning();
    }
    return CUiManager::getInstance()->isRunning();
}

}  // namespace norva::pylon::ui
