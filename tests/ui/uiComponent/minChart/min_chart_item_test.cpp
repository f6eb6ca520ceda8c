// The minute chart item and its view, fed by hand: the scale, the time axis, the lines, the header
// and the hover marker, checked on grab() with the probe skin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPaintEvent>

#include <cmath>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "ui/uiComponent/minChart/min_chart_item.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"

namespace norva::pylon::ui {
namespace {

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

quint64 at(int hh, int mm, int ss = 0)
{
    return 20261228000000ULL + static_cast<quint64>(hh) * 10000 + static_cast<quint64>(mm) * 100 + static_cast<quint64>(ss);
}

// A complete Hong Kong day, 09:31 to 12:00 and 13:01 to 16:00, around a previous close of 380.
void feedHkDay(CMinChartWidget& chart)
{
    chart.setStartTime(QTime(9, 30));
    chart.setPointCount(330);
    chart.setPrevClose(380);
    double sum = 0;
    for (int i = 0; i < 330; ++i) {
        const int minute = 9 * 60 + 31 + i + (i >= 150 ? 60 : 0);
        const double price = 380 + 5 * std::sin(i / 20.0);
        sum += price;
        chart.addData(price, sum / (i + 1), 0.01, at(minute / 60, minute % 60));
    }
}

// The chart in a shown window, at 600 x 300.
struct Shown
{
    Shown() : chart(1)
    {
        chart.resize(600, 300);
        chart.show();
        QApplication::processEvents();
    }

    // Where item point p shows in the widget's grab.
    QPoint toWidget(const QPointF& p) const { return chart.viewport()->mapTo(&chart, chart.mapFromScene(p)); }

    CMinChartWidget chart;
};

void moveMouse(QWidget* widget, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

int countColour(const QImage& image, const QColor& colour, const QRect& within)
{
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            n += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

TEST(MinChartItem, ScaleOfNineValuesAroundTheRange)
{
    CMinChartItem item;
    item.setSize(600, 300);
    std::vector<double> values;
    item.computeScale(10, 17, 9, values);
    ASSERT_EQ(values.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(values[static_cast<size_t>(i)], 9 + i) << i;
    }
    EXPECT_DOUBLE_EQ(item.bottom(), 8);
    EXPECT_DOUBLE_EQ(item.top(), 18);
    EXPECT_DOUBLE_EQ(item.priceToY(18), 0);
    EXPECT_DOUBLE_EQ(item.priceToY(8), item.chartArea().height());

    // Nothing for an inverted range or no count.
    values.clear();
    item.computeScale(17, 10, 9, values);
    item.computeScale(10, 17, 0, values);
    EXPECT_TRUE(values.empty());
}

TEST(MinChartItem, RangeHoldsTheReferencePriceAndAFlatDayStaysFinite)
{
    struct Case
    {
        const char* name;
        double prevClose;
        std::vector<double> prices;
        double min, max;
    };
    const Case cases[] = {
        // A day above the previous close: the close is the low end, the second-lowest grid value.
        {"above", 100, {105, 107, 106}, 100, 107},
        {"below", 100, {95, 93}, 93, 100},
        // No reference price: the range reaches down to 0.
        {"no reference", 0, {50, 52}, 0, 52},
    };
    for (const Case& c : cases) {
        CMinChartItem item;
        item.setSize(600, 300);
        item.setPrevClose(c.prevClose);
        int minute = 31;
        for (double price : c.prices) {
            item.addData(price, price, 0, at(9, minute++));
        }
        EXPECT_DOUBLE_EQ(item.minValue(), c.min) << c.name;
        EXPECT_DOUBLE_EQ(item.maxValue(), c.max) << c.name;
        ASSERT_EQ(item.scaleValues().size(), 9u) << c.name;
        EXPECT_DOUBLE_EQ(item.scaleValues()[1], c.min) << c.name;
        EXPECT_DOUBLE_EQ(item.scaleValues()[8], c.max) << c.name;
    }

    // All points and the reference on one price: a non-empty range, finite positions.
    CMinChartItem flat;
    flat.setSize(600, 300);
    flat.setPrevClose(5);
    flat.addData(5, 5, 0, at(9, 31));
    flat.addData(5, 5, 0, at(9, 32));
    EXPECT_GT(flat.top(), flat.bottom());
    EXPECT_LE(flat.bottom(), 5 * 0.99);
    EXPECT_GE(flat.top(), 5 * 1.01);
    EXPECT_TRUE(std::isfinite(flat.priceToY(5)));
    EXPECT_TRUE(std::isfinite(flat.priceToY(7)));
    CMinChartItem zero;
    zero.setSize(600, 300);
    zero.addData(0, 0, 0, at(9, 31));
    EXPECT_GT(zero.top(), zero.bottom());
    EXPECT_TRUE(std::isfinite(zero.priceToY(0)));
}

TEST(MinChartItem, PercentLabelsWithoutAReferenceReadDashes)
{
    EXPECT_EQ(CMinChartItem::percentText(105, 100), QStringLiteral("5.00%"));
    EXPECT_EQ(CMinChartItem::percentText(95, 100), QStringLiteral("-5.00%"));
    EXPECT_EQ(CMinChartItem::percentText(50, 0), QStringLiteral("--"));
    // Painted with reference 0: no NaN reaches the painter (a crash or garbage otherwise).
    Shown shown;
    shown.chart.setStartTime(QTime(9, 30));
    shown.chart.addData(50, 51, 0, at(9, 31));
    shown.chart.addData(52, 51, 0, at(9, 32));
    const QImage image = shown.chart.grab().toImage();
    EXPECT_GT(countColour(image, CMinChartItem::priceLineColor(), image.rect()), 0);
}

TEST(MinChartItem, TimeAxisMinutes)
{
    const QTime open(9, 30);
    struct Case
    {
        const char* name;
        QTime start;
        quint64 time;
        int pointCount;
        int minutes;
    };
    const Case cases[] = {
        {"noon not shifted", open, at(12, 0, 0), 330, 150},
        {"a second after noon shifted", open, at(12, 0, 1), 330, 90},
        {"13:01", open, at(13, 1), 330, 151},
        {"US day keeps noon", open, at(13, 1), 390, 211},
        {"past midnight", QTime(21, 30), at(0, 30), 390, 180},
        {"seconds truncated", open, at(9, 31, 59), 390, 1},
        {"no start", QTime(), at(10, 0), 390, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMinChartItem::minutesFromStart(c.start, c.time, c.pointCount), c.minutes) << c.name;
    }
}

TEST(MinChartItem, HkDayDrawsLinesNameAndTimeLabels)
{
    Shown shown;
    feedHkDay(shown.chart);
    shown.chart.setName(QStringLiteral("腾讯控股"));
    shown.chart.setPrice(QStringLiteral("382.000"), 0);
    const QImage image = shown.chart.grab().toImage();
    CMinChartItem* item = shown.chart.item();
    const QRect area = QRect(shown.toWidget(item->chartArea().topLeft()), shown.toWidget(item->chartArea().bottomRight()));
    EXPECT_GT(countColour(image, CMinChartItem::priceLineColor(), area), 300);
    EXPECT_GT(countColour(image, CMinChartItem::averageLineColor(), area), 300);
    EXPECT_EQ(item->axisLabels(), (QStringList{QStringLiteral("10:30"), QStringLiteral("11:30"), QStringLiteral("12:00"),
                                                QStringLiteral("14:00"), QStringLiteral("15:00"), QStringLiteral("16:00")}));

    // 13:01 one step right of 12:00.
    const auto& points = item->points();
    const double step = item->chartArea().width() / 329;
    const double noon = points.value(at(12, 0))->pricePos.x();
    const double afterLunch = points.value(at(13, 1))->pricePos.x();
    EXPECT_NEAR(afterLunch - noon, step, 1.0);
    EXPECT_EQ(points.first()->pricePos.x(), 0);
    EXPECT_EQ(points.last()->pricePos.x(), std::round(item->chartArea().width()));

    // The name's ink starts at x 20 of the item, in the text colour's band of the header.
    const QColor background = skinColor("clr_table_background");
    int left = -1;
    const QPoint origin = shown.toWidget(QPointF(0, 0));
    for (int x = origin.x(); x < origin.x() + 60 && left < 0; ++x) {
        for (int y = origin.y() + 10; y < origin.y() + 30; ++y) {
            if (image.pixelColor(x, y) != background) {
                left = x - origin.x();
                break;
            }
        }
    }
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 23);
    // The price in the rise colour (direction 0, mode 0), then in the fall colour in mode 1.
    const QRect header(origin.x() + 80, origin.y(), 200, 40);
    EXPECT_GT(countColour(image, skinColor("clr_rise"), header), 0);
    shown.chart.setRiseFallMode(1);
    const QImage swapped = shown.chart.grab().toImage();
    EXPECT_EQ(countColour(swapped, skinColor("clr_rise"), header), 0);
    EXPECT_GT(countColour(swapped, skinColor("clr_fall"), header), 0);
}

TEST(MinChartItem, OnANarrowChartTimeLabelsThatWouldTouchAreLeftOut)
{
    // A US day of 390 minutes from 09:30 on a chart of 300 px: 11:30 and 12:00 stand about 20 px
    // apart, less than a label's width.
    Shown shown;
    shown.chart.resize(300, 300);
    QApplication::processEvents();
    shown.chart.setStartTime(QTime(9, 30));
    shown.chart.setPointCount(390);
    shown.chart.setPrevClose(100);
    for (int i = 0; i < 390; ++i) {
        const int minute = 9 * 60 + 31 + i;
        shown.chart.addData(100 + std::sin(i / 20.0), 100, 0.01, at(minute / 60, minute % 60));
    }
    shown.chart.grab();
    CMinChartItem* item = shown.chart.item();
    // Fewer labels, never the two half an hour apart side by side, but still a time scale.
    const QStringList narrow = item->axisLabels();
    EXPECT_LT(narrow.size(), 7) << narrow.join(' ').toStdString();
    EXPECT_GE(narrow.size(), 2) << narrow.join(' ').toStdString();
    EXPECT_FALSE(narrow.contains(QStringLiteral("11:30")) && narrow.contains(QStringLiteral("12:00")))
        << narrow.join(' ').toStdString();
    // At 600 px every label has room.
    shown.chart.resize(600, 300);
    QApplication::processEvents();
    shown.chart.grab();
    EXPECT_EQ(item->axisLabels().size(), 7);
}

TEST(MinChartItem, OnAShortChartScaleLabelsThatWouldTouchAreLeftOut)
{
    // A board of a laptop's window leaves the chart little more than its header and time axis: the
    // nine scale lines stay, their labels no closer than a line of their text.
    Shown shown;
    feedHkDay(shown.chart);
    shown.chart.grab();
    CMinChartItem* item = shown.chart.item();
    EXPECT_EQ(item->scaleLabels().size(), 9) << item->scaleLabels().join(' ').toStdString();
    shown.chart.resize(600, 130);
    QApplication::processEvents();
    shown.chart.grab();
    const QStringList labels = item->scaleLabels();
    const int line = QFontMetrics(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12"))).height();
    EXPECT_GE(labels.size(), 2) << labels.join(' ').toStdString();
    EXPECT_LE(labels.size(), static_cast<int>(item->chartArea().height() / line) + 1)
        << labels.join(' ').toStdString();
    for (int i = 1; i < labels.size(); ++i) {
        const double below = item->priceToY(labels[i - 1].toDouble());
        const double above = item->priceToY(labels[i].toDouble());
        EXPECT_GE(below - above, line - 1) << labels.join(' ').toStdString();
    }
}

TEST(MinChartItem, APointOfTheSameMinuteReplacesTheFirstAndClearForgetsAll)
{
    CMinChartItem item;
    item.setSize(600, 300);
    item.setStartTime(QTime(9, 30));
    item.setStartTime(QTime(13, 0));
    EXPECT_EQ(item.startTime(), QTime(9, 30));
    item.setPrevClose(10);
    item.setPrevClose(0);
    EXPECT_EQ(item.prevClose(), 10);
    item.addData(11, 10.5, 0, at(9, 31));
    item.addData(12, 11, 0, at(9, 31));
    ASSERT_EQ(item.points().size(), 1);
    EXPECT_EQ(item.points().first()->price, 12);
    item.clearData();
    EXPECT_TRUE(item.points().isEmpty());
    EXPECT_EQ(item.prevClose(), 0);
    EXPECT_EQ(item.maxValue(), 0);
    EXPECT_EQ(item.minValue(), 0);
    EXPECT_TRUE(item.scaleValues().empty());
    EXPECT_FALSE(item.startTime().isValid());
    item.setStartTime(QTime(13, 0));
    EXPECT_EQ(item.startTime(), QTime(13, 0));
}

TEST(MinChartItem, BarsOfEverNewTimesKeepAtMostTwoDaysOfPoints)
{
    CMinChartItem item;
    item.setSize(600, 300);
    for (int i = 0; i < CMinChartItem::kMaxPoints + 10; ++i) {
        item.addData(10 + i % 3, 10, 0, 20260101000000ULL + static_cast<quint64>(i) * 100);
    }
    EXPECT_EQ(item.points().size(), CMinChartItem::kMaxPoints);
    EXPECT_EQ(item.points().firstKey(), 20260101000000ULL + 10 * 100);
}

TEST(MinChartWidget, HoverFollowsTheMouseAndGoesWithTheFocus)
{
    Shown shown;
    feedHkDay(shown.chart);
    shown.chart.grab();  // a paint places the points
    CMinChartItem* item = shown.chart.item();
    const DataInfoPtr point = item->points().value(at(11, 0));
    const QPoint mouse = shown.chart.mapFromScene(item->chartArea().topLeft() + QPointF(point->pricePos.x(), 50));
    shown.chart.setFocus();
    moveMouse(shown.chart.viewport(), mouse);
    QApplication::processEvents();
    EXPECT_TRUE(item->hoverShown());
    EXPECT_EQ(item->hoverTime(), at(11, 0));
    // Between point columns the marker stays on the last matched point.
    moveMouse(shown.chart.viewport(), mouse + QPoint(0, 20));
    EXPECT_EQ(item->hoverTime(), at(11, 0));
    const QImage image = shown.chart.grab().toImage();
    EXPECT_GT(countColour(image, QColor(61, 69, 77), image.rect()), 100);
    // Leaving with the mouse keeps it; losing the focus hides it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(shown.chart.viewport(), &leave);
    EXPECT_TRUE(item->hoverShown());
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&shown.chart, &out);
    EXPECT_FALSE(item->hoverShown());
    // Outside the chart area (the header band) it stays hidden.
    moveMouse(shown.chart.viewport(), shown.chart.mapFromScene(QPointF(200, 10)));
    EXPECT_FALSE(item->hoverShown());
}

TEST(MinChartWidget, ResizeKeepsTheItemAtTheViewAndTheSceneFiveSmaller)
{
    Shown shown;
    shown.chart.resize(500, 260);
    QApplication::processEvents();
    EXPECT_EQ(shown.chart.item()->boundingRect(), QRectF(0, 0, 500, 260));
    EXPECT_EQ(shown.chart.item()->chartArea(), QRectF(94, 40, 500 - 94 - 81, 260 - 40 - 26));
    EXPECT_EQ(shown.chart.chartScene()->sceneRect(), QRectF(0, 0, 495, 255));
    EXPECT_EQ(shown.chart.chartScene()->backgroundBrush().color(), skinColor("clr_table_background"));
}

// Records the rectangles of the paint events a widget gets.
class CPaintRects : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            rects << static_cast<QPaintEvent*>(event)->rect();
        }
        return QObject::eventFilter(watched, event);
    }
    QVector<QRect> rects;
};

TEST(MinChartWidget, HeaderTextsRepaintOnlyTheHeaderBand)
{
    Shown shown;
    feedHkDay(shown.chart);
    QApplication::processEvents();
    CPaintRects paints;
    shown.chart.viewport()->installEventFilter(&paints);
    shown.chart.setPrice(QStringLiteral("381.000"), 0);
    shown.chart.setChange(QStringLiteral("+1.000"));
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_FALSE(paints.rects.isEmpty());
    for (const QRect& rect : paints.rects) {
        EXPECT_LE(rect.bottom(), 62) << rect.y() << " " << rect.height();
    }
    // A bar repaints the whole item.
    paints.rects.clear();
    shown.chart.addData(381, 380, 0, at(16, 0));
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_FALSE(paints.rects.isEmpty());
    EXPECT_GT(paints.rects.back().bottom(), 200);
    shown.chart.viewport()->removeEventFilter(&paints);
}

TEST(MinChartWidget, SkinChangeRereadsTheTextColour)
{
    CMinChartWidget chart(1);
    chart.updateSkin(1);
    EXPECT_EQ(chart.item()->textColor(), skinColor("clr_lineedit_border"));
    chart.updateSkin(0);
    EXPECT_EQ(chart.item()->textColor(), skinColor("clr_default"));
}

}  // namespace
}  // namespace norva::pylon::ui
