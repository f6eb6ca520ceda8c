#pragma once

#include <QGraphicsView>
#include <QTime>

#include <memory>

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::ui {

class CMinChartDataHelper;
class CMinChartItem;

// The reusable intraday minute chart: a view whose scene holds one CMinChartItem, fed by the
// CMinChartDataHelper it owns. The owner registers a subscriber name at the quote proxy
// ("HK_hotspot_minchart", ...) and passes the id, then calls setCode. GUI thread.
class CMinChartWidget : public QGraphicsView
{
    Q_OBJECT

public:
    CMinChartWidget(int subscriberId, QWidget* parent = nullptr);
    ~CMinChartWidget() override;

    virtual void refreshName();
    virtual void setCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    virtual void initUi();

    void setRiseFallMode(int mode);
    void updateSkin(int skin);
    void clearChart();
    void setName(const QString& text);
    void setPrice(const QString& text, int direction);
    void setChange(const QString& text);
    void setRatio(const QString& text);
    void setPrevClose(double price);
    void addData(double price, double average, double extra, quint64 time);
    void setPointCount(int count);
    void setStartTime(const QTime& time);

    CMinChartItem* item() const { return m_pItem; }
    CMinChartDataHelper* dataHelper() const { return m_pDataHelper; }
    QGraphicsScene* chartScene() const { return m_pScene; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void applyLook();

    QGraphicsScene* m_pScene = nullptr;
    CMinChartItem* m_pItem = nullptr;
    CMinChartDataHelper* m_pDataHelper = nullptr;
    int m_nSubscriberId;
};

}  // namespace norva::pylon::ui
