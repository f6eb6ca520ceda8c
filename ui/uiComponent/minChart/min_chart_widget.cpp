/*
 * Shows one chart item in a graphics view and passes calls on to it. The constructor builds the
 * scene, the item and the data helper once, and the other methods rely on all three being there.
 * Instrument and name requests go to the helper, while prices, texts, times and colours go
 * straight to the item. Mouse, focus and resize events are turned into hover and size calls before
 * the base class handles them.
 */
#include "ui/uiComponent/minChart/min_chart_widget.h"

#include <QMouseEvent>

#include "configure/configure_mgr.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "ui/uiComponent/minChart/min_chart_data_helper.h"
#include "ui/uiComponent/minChart/min_chart_item.h"

namespace norva::pylon::ui {

namespace {

// The user's rise/fall setting; without an open settings file rises keep the rise colour.
int configuredColorMode()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    // A stored -1 counts as 0, the mode in which rises keep the rise colour; other values pass
    // through unchanged.
    return mode == -1 ? 0 : mode;
}

}  // namespace

CMinChartWidget::CMinChartWidget(int subscriberId, QWidget* parent)
    : QGraphicsView(parent), m_nSubscriberId(subscriberId)
{
    // Inside a constructor a virtual call stays in this class, so an override of initUi in a
    // derived class does not run here.
    initUi();
}

CMinChartWidget::~CMinChartWidget() = default;

void CMinChartWidget::applyLook()
{
    auto* skin = uicore::CUIResMgr::getInstance();
    setStyleSheet(QStringLiteral("background-color:transparent;border:1px solid %1;")
                      .arg(skin->colorString(QStringLiteral("clr_table_split_line"))));
    if (m_pScene != nullptr) {
        m_pScene->setBackgroundBrush(skin->color(QStringLiteral("clr_table_background")));
    }
}

void CMinChartWidget::initUi()
{
    setRenderHint(QPainter::Antialiasing, false);
    // The view then does not restore the painter after an item, although the chart moves the
    // origin and changes pen, brush and font. Anything painted after the item must set its own
    // state.
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // Without tracking, move events arrive only while a button is held and the hover marker would
    // not follow the pointer.
    setMouseTracking(true);
    // The scene is kept 5 px smaller than the view: no scroll bars, and the item at the corner.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scene's background and the item cover the viewport: nothing under it needs painting.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_pScene = new QGraphicsScene(this);
    setScene(m_pScene);
    // Runs after the scene exists, since applyLook skips the background brush without one.
    applyLook();
    m_pItem = new CMinChartItem;
    // The scene takes ownership of the item; the scene itself belongs to this widget.
    m_pScene->addItem(m_pItem);
    m_pItem->setPos(0, 0);
    m_pDataHelper = new CMinChartDataHelper(m_nSubscriberId, this);
    m_pDataHelper->setChartWidget(this);
    m_pItem->setRiseFallMode(configuredColorMode());
}

void CMinChartWidget::refreshName()
{
    m_pDataHelper->refreshName();
}

void CMinChartWidget::setCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    m_pDataHelper->setInstrument(instrument);
}

void CMinChartWidget::setRiseFallMode(int mode)
{
    m_pItem->setRiseFallMode(mode);
}

void CMinChartWidget::updateSkin(int skin)
{
    applyLook();
    m_pItem->updateSkin(skin);
}

void CMinChartWidget::clearChart()
{
    // Header texts stay until new ones are set.
    m_pItem->clearData();
}

void CMinChartWidget::setName(const QString& text)
{
    m_pItem->setName(text);
}

void CMinChartWidget::setPrice(const QString& text, int direction)
{
    m_pItem->setPrice(text, direction);
}

void CMinChartWidget::setChange(const QString& text)
{
    m_pItem->setChange(text);
}

void CMinChartWidget::setRatio(const QString& text)
{
    m_pItem->setRatio(text);
}

void CMinChartWidget::setPrevClose(double price)
{
    m_pItem->setPrevClose(price);
}

void CMinChartWidget::addData(double price, double average, double extra, quint64 time)
{
    m_pItem->addData(price, average, extra, time);
}

void CMinChartWidget::setPointCount(int count)
{
    m_pItem->setPointCount(count);
}

void CMinChartWidget::setStartTime(const QTime& time)
{
    m_pItem->setStartTime(time);
}

void CMinChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The item expects scene coordinates and converts them to its own.
    m_pItem->hoverAt(mapToScene(event->pos()));
    QGraphicsView::mouseMoveEvent(event);
}

void CMinChartWidget::focusOutEvent(QFocusEvent* event)
{
    m_pItem->clearHover();
    QGraphicsView::focusOutEvent(event);
}

void CMinChartWidget::resizeEvent(QResizeEvent* event)
{
    m_pScene->setSceneRect(0, 0, width() - 5, height() - 5);
    // The new size makes the item rebuild its cached layer with the next repaint.
    m_pItem->setSize(width(), height());
    QGraphicsView::resizeEvent(event);
}

}  // namespace norva::pylon::ui
