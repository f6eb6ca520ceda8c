#pragma once

#include <array>
#include <memory>
#include <utility>

#include "datacenter/data_sub.h"
#include "datacenter/gui_relay.h"
#include "ui/uiComponent/minChart/min_chart_item.h"

namespace norva::quote {
class QuoteSnapshot;
}

namespace norva::pylon::ui {

// The MT5 panel's narrow live chart: bid and ask of the latest snapshots as two lines, one point
// per snapshot 5 px apart (rolling at the width), tagged at the right edge, with the stop-loss,
// take-profit and order price lines of the ticket. It keeps its instrument's snapshots
// subscribed at the proxy under the subscriber id it is given, releasing the previous instrument
// at each SetCode and at destruction. No hover marker. GUI thread.
class CMT5ChartItem : public CMinChartItem
{
    Q_OBJECT

public:
    enum Level
    {
        LevelMax = 0,
        LevelMin = 1,
        LevelAsk = 2,
        LevelBid = 3,
        LevelStopLoss = 4,
        LevelTakeProfit = 5,
        LevelOrderPrice = 6,
    };
    // A level counts only above this.
    static constexpr double kLevelFloor = 0.1;
    static QColor bidColor() { return QColor(62, 200, 100); }
    static QColor askColor() { return QColor(255, 73, 74); }
    // The height of a price tag at the right edge.
    static constexpr int kTagHeight = 14;
    // The rows (bid, ask) of the two tags for the lines' y: the lines' own while they lie at least
    // gap apart, else spread around their middle to gap apart, so that the tags never overprint.
    static std::pair<double, double> tagRows(double bidY, double askY, double gap);

    explicit CMT5ChartItem(int subscriberId, QGraphicsItem* parent = nullptr);
    ~CMT5ChartItem() override;

    void setSize(int width, int height) override;
    // bid, ask, the instrument's decimals, the snapshot's time.
    void addData(double bid, double ask, double decimals, quint64 time) override;
    void hoverAt(const QPointF& scenePoint) override;
    void SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument) override;
    void setOrderLevels(double stopLoss, double takeProfit, double orderPrice) override;
    void drawBackground(QPainter* painter) override;
    void drawChart(QPainter* painter) override;
    void drawOverlay(QPainter* painter) override;
    // bid as min, ask as max; nothing when ask < bid or count <= 0.
    void computeScale(double bid, double ask, int count, std::vector<double>& values) override;

    double level(int index) const { return m_levels[static_cast<size_t>(index)]; }
    const std::shared_ptr<norva::common::InstrumentInfo>& instrument() const { return m_pInstrument; }

signals:
    void sigUpdateSnapshotData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot);

public slots:
    void slotUpdateSnapshotData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot);

private:
    void computeRange();
    int decimals() const;

    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    datacenter::RecordHandle m_snapshotHandle;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::array<double, 7> m_levels{};
    int m_nSubscriberId;
};

}  // namespace norva::pylon::ui
