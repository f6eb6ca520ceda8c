#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <memory>
#include <vector>

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::ui {

// One chart point: one minute bar (or, on the MT5 chart, one snapshot).
struct ST_DataInfo
{
    double price = 0;
    quint64 time = 0;  // yyyyMMddhhmmss, also the map key
    double average = 0;
    double extra = 0;  // stored, never shown by the minute chart (the MT5 chart: its decimals)
    QPointF pricePos;  // whole pixels, in chart-area coordinates, written by the last paint
    QPointF averagePos;
};
using DataInfoPtr = std::shared_ptr<ST_DataInfo>;

// The intraday minute chart of one instrument: header texts, a price scale around the reference
// price with percent labels, the price and average lines with a shaded area on the day's time
// axis, and a hover marker. The only item of CMinChartWidget's scene. GUI thread.
class CMinChartItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // Fixed colours of the lines and the hover boxes.
    static QColor priceLineColor() { return QColor(79, 155, 255); }
    static QColor averageLineColor() { return QColor(255, 162, 0); }

    // Two days of minutes: a server that sends bars of ever new times cannot grow the chart
    // without end; beyond it the oldest point goes.
    static constexpr int kMaxPoints = 2 * 1440;

    explicit CMinChartItem(QGraphicsItem* parent = nullptr);
    ~CMinChartItem() override;

    virtual void setSize(int width, int height);
    virtual void addData(double price, double average, double extra, quint64 time);
    virtual void hoverAt(const QPointF& scenePoint);
    virtual void SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    virtual void setOrderLevels(double stopLoss, double takeProfit, double orderPrice);
    virtual void drawBackground(QPainter* painter);
    virtual void drawChart(QPainter* painter);
    virtual void drawOverlay(QPainter* painter);
    // Nothing when min > max or count <= 0; equal bounds are widened first (see the .cpp).
    virtual void computeScale(double min, double max, int count, std::vector<double>& values);

    QRectF boundingRect() const override { return m_rectBound; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setName(const QString& text);
    void setPrice(const QString& text, int direction);
    void setChange(const QString& text);
    void setRatio(const QString& text);
    // 0 and an unchanged value are ignored.
    void setPrevClose(double price);
    // Taken only while no valid start time is held.
    void setStartTime(const QTime& time);
    void setPointCount(int count);
    void clearData();
    void clearHover();
    void setRiseFallMode(int mode);
    void updateSkin(int skin);
    // Chart-area y of a value.
    double priceToY(double value) const;

    // Whole minutes from start to the time of day of a yyyyMMddhhmmss value, with the day wrap and
    // the Hong Kong lunch rule of a 330-point day.
    static int minutesFromStart(const QTime& start, quint64 time, int pointCount);
    // The percent label of a scale value against the reference: "--" without one.
    static QString percentText(double value, double reference);

    const QMap<quint64, DataInfoPtr>& points() const { return m_mapData; }
    const std::vector<double>& scaleValues() const { return m_vecScale; }
    double maxValue() const { return m_dMax; }
    double minValue() const { return m_dMin; }
    double top() const { return m_dTop; }
    double bottom() const { return m_dBottom; }
    double prevClose() const { return m_dPrevClose; }
    const QRectF& chartArea() const { return m_rectChart; }
    int pointCount() const { return m_nPointCount; }
    const QTime& startTime() const { return m_startTime; }
    int riseFallMode() const { return m_nRiseFallMode; }
    bool hoverShown() const { return m_bHover; }
    quint64 hoverTime() const { return m_nHoverTime; }
    const QString& name() const { return m_strName; }
    const QString& priceText() const { return m_strPrice; }
    const QString& changeText() const { return m_strChange; }
    const QString& ratioText() const { return m_strRatio; }
    int direction() const { return m_nDirection; }
    const QColor& textColor() const { return m_textColor; }
    // The texts of the time-axis labels the last paint drew, left to right (after the date).
    const QStringList& axisLabels() const { return m_axisLabels; }
    // The price labels of the scale the last layer wrote, bottom to top.
    const QStringList& scaleLabels() const { return m_scaleLabels; }

protected:
    // The colour of a value against the reference, by the rise/fall mode.
    QColor riseFallColor(double value, double reference) const;
    void readColors(int skin);

    QRectF m_rectBound;
    QRectF m_rectChart;
    QMap<quint64, DataInfoPtr> m_mapData;
    double m_dMax = 0;
    double m_dMin = 0;
    double m_dPrevClose = 0;
    double m_dTop = 0;
    double m_dBottom = 0;
    std::vector<double> m_vecScale;
    QString m_strName;
    QString m_strPrice;
    QString m_strChange;
    QString m_strRatio;
    int m_nDirection = 2;
    QColor m_bgColor;
    QColor m_lineColor;
    QColor m_riseColor;
    QColor m_fallColor;
    QColor m_textColor;
    QPointF m_hoverPricePos;
    QPointF m_hoverAveragePos;
    quint64 m_nHoverTime = 0;
    int m_nPointCount = 330;
    bool m_bHover = false;
    QPointF m_mousePos;
    int m_nRiseFallMode = 0;
    QTime m_startTime;
    QStringList m_axisLabels;
    QStringList m_scaleLabels;

private:
    QPixmap m_layer;
    bool m_bLayerValid = false;
    std::vector<double> m_layerScale;
    double m_dLayerPrevClose = 0;
    int m_nLayerMode = 0;
    QRectF m_layerBound;
    QHash<QString, QStaticText> m_axisTexts;
    QImage m_areaFill;

private:
    // The background, the chart area's outline, the grid and the scale labels change only with the
    // scale, the reference, the mode, the size or the skin: drawn once into a layer, then copied.
    void paintStaticLayer(QPainter* painter);
    // A text centred in a box through a prepared static text (the axis labels are few and the same
    // on every repaint); the cache is emptied when it grows past a few hundred texts.
    void drawCentredText(QPainter* painter, const QRectF& box, const QString& text);
    void drawHeader(QPainter* painter);
    void drawTimeAxis(QPainter* painter);
    void drawHover(QPainter* painter);
};

}  // namespace norva::pylon::ui
