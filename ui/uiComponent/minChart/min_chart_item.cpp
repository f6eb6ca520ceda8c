/*
 * Draws an intraday price chart as one graphics item and holds the points, range and texts behind
 * it. addData stores a point, widens the price range and has computeScale derive the grid values
 * and the limits that priceToY maps with. Setters store state for a later repaint, and paint draws
 * it in a fixed order, from background and header to chart, time axis, hover marker and overlay.
 * drawChart writes the pixel position of the points it draws back into them, and drawTimeAxis and
 * hoverAt read those positions. The grid, scale labels and shaded area are kept as images and
 * rebuilt when their inputs change.
 */
#include "ui/uiComponent/minChart/min_chart_item.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <iterator>
#include <limits>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::ui {

namespace {

constexpr int kHeaderHeight = 60;
constexpr int kHkPointCount = 330;
constexpr int kScaleCount = 9;
// Zero-based positions in the point list, in rising order because drawTimeAxis only steps its
// iterator forward. With one bar a minute from 09:31 and no bars from 12:01 to 13:00, position 59
// is 10:30, 149 is 12:00 and 209 is 14:00.
constexpr int kAxisPositions[] = {59, 119, 149, 209, 269, 329, 389};

// Hands on the reference that the resource manager returns; callers copy the colour or use it at
// once.
const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

const QFont& skinFont(const char* key)
{
    return uicore::CUIResMgr::getInstance()->font(QLatin1String(key));
}

// Falls back to skin 0 when there is no user item, so the constructor can always read a set of
// colours.
int savedSkin()
{
    const cfg::CUserConfigureItem* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    return users != nullptr ? users->getSkin() : 0;
}

// The remainders strip the date digits: a time ending in 133005 gives 13 * 3600 + 30 * 60 + 5 =
// 48605.
int secondsOfDay(quint64 time)
{
    const int hh = static_cast<int>((time / 10000) % 100);
    const int mm = static_cast<int>((time / 100) % 100);
    const int ss = static_cast<int>(time % 100);
    return hh * 3600 + mm * 60 + ss;
}

// Seconds are cut off, not rounded: a time ending in 093159 reads 09:31.
QString clockText(quint64 time)
{
    return QString::asprintf("%02d:%02d", static_cast<int>((time / 10000) % 100), static_cast<int>((time / 100) % 100));
}

}  // namespace

CMinChartItem::CMinChartItem(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // The exposed rectangle tells a header-band repaint from a whole one.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    readColors(savedSkin());
}

CMinChartItem::~CMinChartItem() = default;

// Copies the colours into members, so a skin change reaches the chart only through another call.
// Both caches go stale here: the layer has the old colours painted in, and the prepared axis texts
// were laid out with a font that belongs to the skin.
void CMinChartItem::readColors(int skin)
{
    m_bgColor = skinColor("clr_table_background");
    m_lineColor = skinColor("clr_table_split_line");
    m_riseColor = skinColor("clr_rise");
    m_fallColor = skinColor("clr_fall");
    m_textColor = skinColor(skin != 0 ? "clr_lineedit_border" : "clr_default");
    m_bLayerValid = false;
    m_axisTexts.clear();
}

void CMinChartItem::setSize(int width, int height)
{
    // Must come before the bounding rectangle changes, because the scene still needs the old one
    // for its index and for repainting the area left behind.
    prepareGeometryChange();
    m_rectBound = QRectF(0, 0, width, height);
    // The margins leave room for the price labels on the left, the percent labels on the right,
    // the header above and the time axis below. An item of 600 x 300 gets a chart area of 425 x
    // 234 that starts at (94, 40).
    m_rectChart = m_rectBound.adjusted(94, 40, -81, -26);
}

void CMinChartItem::addData(double price, double average, double extra, quint64 time)
{
    auto point = std::make_shared<ST_DataInfo>();
    point->price = price;
    point->average = average;
    point->extra = extra;
    point->time = time;
    // A point with a known time replaces the old one, so a bar that is still changing can be sent
    // repeatedly. Neither this nor dropping the oldest point recomputes the range from the points
    // that remain.
    m_mapData.insert(time, point);
    if (m_mapData.size() > kMaxPoints) {
        m_mapData.erase(m_mapData.begin());
    }

    // Zero stands for "no minimum yet"; without this the first std::min would pin the lower bound
    // at 0.
    if (m_dMin == 0) {
        m_dMin = price;
    }
    m_dMax = std::max({m_dMax, price, average});
    m_dMin = std::min({m_dMin, price, average});
    // Pulls the reference price into the range so that its level stays on the scale. Points
    // between 101 and 103 with a previous close of 100 give a range of 100 to 103.
    if (m_dMin > m_dPrevClose) {
        m_dMin = m_dPrevClose;
    } else if (m_dMax < m_dPrevClose) {
        m_dMax = m_dPrevClose;
    }
    // computeScale appends to the vector, so the old values have to go first.
    m_vecScale.clear();
    computeScale(m_dMin, m_dMax, kScaleCount, m_vecScale);
    NLOG_DEBUG << "prev close " << m_dPrevClose << " price " << price << " average " << average << " extra " << extra
               << " time " << time << " points " << m_mapData.size();
    update();
}

// Equal bounds (a flat day on its reference price) would make a zero step and divide by zero in
// priceToY: they are widened to 1 % of the value either side (1 when the value is 0).
void CMinChartItem::computeScale(double min, double max, int count, std::vector<double>& values)
{
    if (min > max || count <= 0) {
        return;
    }
    if (min == max) {
        const double half = min == 0 ? 1.0 : std::fabs(min) * 0.01;
        min -= half;
        max += half;
    }
    // count 1 or 2 would divide by zero or below: one step over the whole range instead.
    const double step = count > 2 ? (max - min) / (count - 2) : (max - min);
    // One value goes below the minimum, the rest run up to the maximum. For 10 to 17 and count 9
    // the step is 1 and the values are 9, 10 and so on to 17.
    values.push_back(min - step);
    for (int i = 0; i <= count - 3; ++i) {
        values.push_back(min + i * step);
    }
    values.push_back(values.back() + step);
    // One more step of free space at both ends keeps the outer grid lines off the border: in the
    // same example the chart spans 8 to 18.
    m_dBottom = values.front() - step;
    m_dTop = values.back() + step;
}

double CMinChartItem::priceToY(double value) const
{
    const double height = m_rectChart.height();
    // Equal limits mean that no scale has been computed yet, as after clearData; the middle of the
    // chart is returned instead of dividing by zero.
    if (m_dTop == m_dBottom) {
        return height / 2;
    }
    // Pixel y grows downwards, so the value is measured up from the bottom. With limits 8 and 18
    // and a height of 100, the value 17 lands at y 10.
    return height - height * (value - m_dBottom) / (m_dTop - m_dBottom);
}

int CMinChartItem::minutesFromStart(const QTime& start, quint64 time, int pointCount)
{
    const int seconds = secondsOfDay(time);
    int minutes = 0;
    if (start.isValid()) {
        minutes = (seconds - start.msecsSinceStartOfDay() / 1000) / 60;
        // A session that runs past midnight: with a start of 21:00, the time 01:00 gives -1200,
        // and adding a day makes it 240.
        if (minutes < 0) {
            minutes += 1440;
        }
    }
    // Takes the lunch hour out of the axis so that the afternoon joins the morning. With a start
    // of 09:30, 13:01 is 211 minutes away and becomes 151, right after 12:00 at 150. Exactly
    // 12:00:00 is not shifted.
    if (pointCount == kHkPointCount && seconds > 12 * 3600) {
        minutes -= 60;
    }
    return minutes;
}

QString CMinChartItem::percentText(double value, double reference)
{
    if (reference == 0) {
        return QStringLiteral("--");
    }
    // 102 against 100 gives 2.00%, and 98 gives -2.00%.
    return QString::number((value - reference) / reference * 100, 'f', 2) + QLatin1Char('%');
}

QColor CMinChartItem::riseFallColor(double value, double reference) const
{
    // Any mode other than 0 swaps the two colours; drawHeader applies the same rule to the
    // direction.
    const QColor& rise = m_nRiseFallMode == 0 ? m_riseColor : m_fallColor;
    const QColor& fall = m_nRiseFallMode == 0 ? m_fallColor : m_riseColor;
    if (value > reference) {
        return rise;
    }
    if (value < reference) {
        return fall;
    }
    return skinColor("clr_noChange");
}

// Takes scene coordinates and picks the point under the pointer from the positions stored by the
// last drawChart, so a point not painted yet cannot be found by its place.
void CMinChartItem::hoverAt(const QPointF& scenePoint)
{
    const QPointF point = mapFromScene(scenePoint);
    if (!m_rectChart.contains(point)) {
        m_bHover = false;
    } else {
        m_bHover = true;
        const double x = point.x() - m_rectChart.left();
        for (const DataInfoPtr& data : m_mapData) {
            // Both sides are whole pixels when the pointer position is, since drawChart rounds and
            // the chart's left edge is a whole number; hence the exact comparison. If several
            // points share a pixel column the earliest wins. If none matches, the marker stays on
            // the last point found while the value box still follows the pointer.
            if (data->pricePos.x() == x) {
                m_hoverPricePos = data->pricePos;
                m_hoverAveragePos = data->averagePos;
                m_nHoverTime = data->time;
                break;
            }
        }
        m_mousePos = point;
    }
    update();
}

void CMinChartItem::SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& /*instrument*/) {}

void CMinChartItem::setOrderLevels(double /*stopLoss*/, double /*takeProfit*/, double /*orderPrice*/) {}

void CMinChartItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    drawBackground(painter);
    drawHeader(painter);
    // A header-band repaint (a snapshot's texts) touches nothing below the band.
    if (option != nullptr && option->exposedRect.bottom() <= kHeaderHeight && option->exposedRect != m_rectBound) {
        return;
    }
    // drawChart must run first: it moves the painter's origin to the corner of the chart area and
    // stores the point positions. The three calls after it draw in those shifted coordinates.
    drawChart(painter);
    drawTimeAxis(painter);
    drawHover(painter);
    drawOverlay(painter);
}

void CMinChartItem::drawBackground(QPainter* painter)
{
    // The layer is compared with the inputs it was painted from, so setters need not invalidate it
    // themselves. Colours are not part of the comparison, which is why readColors clears the valid
    // flag.
    if (!m_bLayerValid || m_layerScale != m_vecScale || m_dLayerPrevClose != m_dPrevClose ||
        m_nLayerMode != m_nRiseFallMode || m_layerBound != m_rectBound) {
        const QSize size = m_rectBound.size().toSize();
        if (size.isEmpty()) {
            return;
        }
        m_layer = QPixmap(size);
        // This painter lives only inside the block, so it has finished with the pixmap before the
        // pixmap is drawn below.
        QPainter layer(&m_layer);
        paintStaticLayer(&layer);
        m_layerScale = m_vecScale;
        m_dLayerPrevClose = m_dPrevClose;
        m_nLayerMode = m_nRiseFallMode;
        m_layerBound = m_rectBound;
        m_bLayerValid = true;
    }
    painter->drawPixmap(m_rectBound.topLeft(), m_layer);
}

void CMinChartItem::paintStaticLayer(QPainter* painter)
{
    painter->fillRect(m_rectBound, m_bgColor);
    painter->setPen(m_lineColor);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_rectChart);
    painter->translate(m_rectChart.topLeft());
    const double width = m_rectChart.width();
    const QFont& font = skinFont("fnt_12");
    const QFontMetrics metrics(font);
    painter->setFont(font);
    // A short chart keeps every grid line, and only the labels that stay clear of the last one
    // written: the scale never reads as one smear of digits.
    double written = std::numeric_limits<double>::lowest();
    m_scaleLabels.clear();
    for (double value : m_vecScale) {
        const double y = priceToY(value);
        // The values rise, so y moves up the chart. Nine values span ten steps: at a height of 100
        // the lines are 10 px apart, and a 15 px font labels every second one. The lowest possible
        // start value lets the first label through.
        if (std::abs(y - written) >= metrics.height()) {
            written = y;
            painter->setPen(riseFallColor(value, m_dPrevClose));
            const QString text = QString::number(value, 'f', 3);
            m_scaleLabels << text;
            painter->drawText(QPointF(-metrics.horizontalAdvance(text) - 5, y + 4), text);
            painter->drawText(QPointF(width + 5, y + 4), percentText(value, m_dPrevClose));
        }
        painter->setPen(m_lineColor);
        painter->drawLine(QPointF(0, y), QPointF(width, y));
    }
}

void CMinChartItem::drawHeader(QPainter* painter)
{
    const QFont& font = skinFont("fnt_12");
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(m_textColor);
    painter->drawText(QPointF(20, 25), m_strName);
    QColor color = skinColor("clr_noChange");
    // Direction 0 takes the rise colour and 1 the fall colour; any other value, such as the
    // initial 2, stays neutral.
    if (m_nDirection == 0) {
        color = m_nRiseFallMode == 0 ? m_riseColor : m_fallColor;
    } else if (m_nDirection == 1) {
        color = m_nRiseFallMode == 0 ? m_fallColor : m_riseColor;
    }
    painter->setPen(color);
    // The name starts at x 20, so 35 past its width leaves a gap of 15, the same as between the
    // other texts.
    double x = metrics.horizontalAdvance(m_strName) + 35;
    painter->drawText(QPointF(x, 25), m_strPrice);
    x += metrics.horizontalAdvance(m_strPrice) + 15;
    painter->drawText(QPointF(x, 25), m_strChange);
    x += metrics.horizontalAdvance(m_strChange) + 15;
    painter->drawText(QPointF(x, 25), m_strRatio);
}

// The scale labels and the grid lines come with the background's layer.
void CMinChartItem::drawChart(QPainter* painter)
{
    // Comes before the empty check because an overlay relies on the shifted origin even when there
    // are no points.
    painter->translate(m_rectChart.topLeft());
    const double width = m_rectChart.width();
    const double height = m_rectChart.height();
    if (m_mapData.isEmpty()) {
        return;
    }

    QPolygonF priceLine;
    QPolygonF averageLine;
    priceLine.reserve(std::min(m_mapData.size(), m_nPointCount));
    averageLine.reserve(priceLine.capacity());
    // One step less than the point count, so that minute 1 sits on the left edge and the last
    // minute on the right one. With 330 points and a width of 425 a step is about 1.29 px.
    const double stepX = m_nPointCount > 1 ? width / (m_nPointCount - 1) : 0;
    int drawn = 0;
    for (const DataInfoPtr& data : m_mapData) {
        // Points beyond the count are left out from the late end, as the map runs in time order;
        // drawTimeAxis applies the same limit.
        if (drawn >= m_nPointCount) {
            break;
        }
        ++drawn;
        const int minutes = minutesFromStart(m_startTime, data->time, m_nPointCount);
        const double x = (minutes - 1) * stepX;
        // Rounding to whole pixels is what lets hoverAt find a point by comparing x exactly.
        data->pricePos = QPointF(std::round(x), std::round(priceToY(data->price)));
        data->averagePos = QPointF(std::round(x), std::round(priceToY(data->average)));
        priceLine << data->pricePos;
        averageLine << data->averagePos;
    }

    QPainterPath area;
    area.addPolygon(priceLine);
    // Closes the price line into an area: down to the bottom edge under the last point, back to
    // below the first, and up again.
    area.lineTo(priceLine.back().x(), height);
    area.lineTo(priceLine.front().x(), height);
    area.closeSubpath();
    // The gradient drawn once per size into an image: filling with it costs a copy per pixel,
    // not a gradient's colour.
    const QSize areaSize(static_cast<int>(std::ceil(width)) + 1, static_cast<int>(std::ceil(height)) + 1);
    // Size is the only key needed, because the line colour is fixed and does not follow the skin.
    // The extra pixel covers points that lie exactly on the right or bottom edge.
    if (m_areaFill.size() != areaSize) {
        m_areaFill = QImage(areaSize, QImage::Format_ARGB32_Premultiplied);
        m_areaFill.fill(Qt::transparent);
        QLinearGradient gradient(0, 0, 0, height);
        QColor topColor = priceLineColor();
        topColor.setAlpha(60);
        QColor bottomColor = priceLineColor();
        bottomColor.setAlpha(5);
        gradient.setColorAt(0, topColor);
        gradient.setColorAt(1, bottomColor);
        QPainter fill(&m_areaFill);
        fill.fillRect(QRectF(QPointF(0, 0), areaSize), gradient);
    }
    painter->setPen(Qt::NoPen);
    // An image brush starts at the painter's origin, which is the chart corner here, so the
    // gradient lines up with the chart.
    painter->setBrush(QBrush(m_areaFill));
    painter->drawPath(area);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(priceLineColor());
    painter->drawPolyline(priceLine);
    painter->setPen(averageLineColor());
    painter->drawPolyline(averageLine);
}

void CMinChartItem::drawTimeAxis(QPainter* painter)
{
    m_axisLabels.clear();
    if (m_mapData.isEmpty()) {
        return;
    }
    const double height = m_rectChart.height();
    painter->setFont(skinFont("fnt_10"));
    painter->setPen(m_textColor);
    const quint64 first = m_mapData.firstKey();
    // Month and day are cut out of the digits of the oldest point's time.
    const QString date = QString::asprintf("%02d/%02d", static_cast<int>((first / 100000000) % 100),
                                           static_cast<int>((first / 1000000) % 100));
    painter->drawText(QPointF(0, height + 15), date);
    // On a narrow chart the labels half an hour apart would run into each other: a label that
    // would touch the one before it (or the date) is left out.
    const QFontMetricsF metrics(painter->font());
    constexpr double kLabelGap = 2;
    double taken = metrics.horizontalAdvance(date);
    // List positions, not times; only points the chart drew have a position.
    const int drawn = std::min(m_mapData.size(), m_nPointCount);
    auto it = m_mapData.cbegin();
    int at = 0;
    for (int position : kAxisPositions) {
        if (position >= drawn) {
            break;
        }
        // Moves on from the previous label's point; a map iterator has no direct access by
        // position.
        it = std::next(it, position - at);
        at = position;
        const QString text = clockText((*it)->time);
        const QRectF box((*it)->pricePos.x() - 20, height + 4, 36, 15);
        const double half = metrics.horizontalAdvance(text) / 2;
        // The skipped label leaves the taken edge unchanged, so the next one is measured against
        // the last text actually drawn.
        if (box.center().x() - half < taken + kLabelGap) {
            continue;
        }
        drawCentredText(painter, box, text);
        taken = box.center().x() + half;
        m_axisLabels << text;
    }
}

void CMinChartItem::drawCentredText(QPainter* painter, const QRectF& box, const QString& text)
{
    // Emptying happens before the lookup, so the iterator used below stays valid.
    if (m_axisTexts.size() > 512) {
        m_axisTexts.clear();
    }
    // The key is the text alone, without the font. Callers must therefore share one font, as the
    // time axis does; another font would need its own entry.
    auto it = m_axisTexts.find(text);
    if (it == m_axisTexts.end()) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), painter->font());
        it = m_axisTexts.insert(text, prepared);
    }
    const QSizeF size = it->size();
    painter->drawStaticText(QPointF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2), *it);
}

void CMinChartItem::drawHover(QPainter* painter)
{
    // The emptiness check hides the marker after clearData, which leaves the hover flag as it was.
    if (!m_bHover || m_mapData.isEmpty()) {
        return;
    }
    const QColor boxColor(61, 69, 77);
    QPen dot(priceLineColor(), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(dot);
    painter->drawPoint(m_hoverPricePos);
    dot.setColor(averageLineColor());
    painter->setPen(dot);
    painter->drawPoint(m_hoverAveragePos);

    const double height = m_rectChart.height();
    const QRectF timeBox(m_hoverPricePos.x() - 20, height + 4, 36, 15);
    painter->fillRect(timeBox, boxColor);
    painter->setFont(skinFont("fnt_10"));
    painter->setPen(m_textColor);
    painter->drawText(timeBox, Qt::AlignCenter, clockText(m_nHoverTime));

    // The reverse of priceToY for the pointer's height: halfway down a chart with limits 8 and 18
    // reads 13.000. The pointer is in item coordinates, so the chart's top is subtracted, while
    // the stored point positions are already relative to it.
    const double ratio = height > 0 ? (m_mousePos.y() - m_rectChart.top()) / height : 0;
    const QString value = QString::number(m_dTop - (m_dTop - m_dBottom) * ratio, 'f', 3);
    const QFont& font = skinFont("fnt_12");
    const int textWidth = QFontMetrics(font).horizontalAdvance(value);
    const QRectF valueBox(-textWidth - 10, m_mousePos.y() - 4 - m_rectChart.top(), textWidth + 4, 15);
    painter->fillRect(valueBox, boxColor);
    painter->setFont(font);
    painter->drawText(valueBox, Qt::AlignCenter, value);
}

// Called last, with the origin at the chart corner, so that an override draws on top of everything
// else.
void CMinChartItem::drawOverlay(QPainter* /*painter*/) {}

void CMinChartItem::setName(const QString& text)
{
    m_strName = text;
    // Asks for the header band only, so that paint can stop after the header texts.
    update(QRectF(0, 0, m_rectBound.width(), kHeaderHeight));
}

void CMinChartItem::setPrice(const QString& text, int direction)
{
    m_strPrice = text;
    m_nDirection = direction;
    update(QRectF(0, 0, m_rectBound.width(), kHeaderHeight));
}

void CMinChartItem::setChange(const QString& text)
{
    m_strChange = text;
    update(QRectF(0, 0, m_rectBound.width(), kHeaderHeight));
}

void CMinChartItem::setRatio(const QString& text)
{
    m_strRatio = text;
    update(QRectF(0, 0, m_rectBound.width(), kHeaderHeight));
}

void CMinChartItem::setPrevClose(double price)
{
    // Zero cannot erase a known reference; clearData does that. The price range is not recomputed
    // here and takes in the new reference with the next addData.
    if (price == m_dPrevClose || price == 0) {
        return;
    }
    m_dPrevClose = price;
    update();
}

void CMinChartItem::setStartTime(const QTime& time)
{
    if (!m_startTime.isValid()) {
        m_startTime = time;
    }
}

void CMinChartItem::setPointCount(int count)
{
    // Changes the x step and the number of points drawn, and takes effect with the next repaint.
    m_nPointCount = count;
}

void CMinChartItem::clearData()
{
    // Zero bounds and an invalid start time bring back the "nothing known yet" state that addData
    // and setStartTime test for. The header texts, the point count and the colour mode are kept.
    m_mapData.clear();
    m_dMax = 0;
    m_dMin = 0;
    m_dPrevClose = 0;
    m_dTop = 0;
    m_dBottom = 0;
    m_vecScale.clear();
    m_startTime = QTime();
    update();
}

void CMinChartItem::clearHover()
{
    m_bHover = false;
    update();
}

void CMinChartItem::setRiseFallMode(int mode)
{
    m_nRiseFallMode = mode;
    update();
}

void CMinChartItem::updateSkin(int skin)
{
    readColors(skin);
    update();
}

}  // namespace norva::pylon::ui
