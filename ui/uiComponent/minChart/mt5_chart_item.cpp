#include "ui/uiComponent/minChart/mt5_chart_item.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/uiComponent/minChart/min_chart_data_helper.h"

namespace norva::pylon::ui {

namespace pbq = norva::quote;

namespace {

constexpr int kPointSpacing = 5;
constexpr int kScaleCount = 10;
constexpr int kTop = 37;
constexpr int kRight = 57;

const QFont& skinFont(const char* key)
{
    return uicore::CUIResMgr::getInstance()->font(QLatin1String(key));
}

bool sameInstrument(const norva::common::InstrumentInfo& a, const norva::common::InstrumentInfo& b)
{
    return a.base().exchange() == b.base().exchange() && a.base().instr_code() == b.base().instr_code();
}

}  // namespace

CMT5ChartItem::CMT5ChartItem(int subscriberId, QGraphicsItem* parent)
    : CMinChartItem(parent), m_nSubscriberId(subscriberId)
{
    connect(this, &CMT5ChartItem::sigUpdateSnapshotData, this, &CMT5ChartItem::slotUpdateSnapshotData);
}

CMT5ChartItem::~CMT5ChartItem()
{
    if (m_pInstrument) {
        subscribeChartQuotes(m_nSubscriberId, m_pInstrument, false);
    }
}

void CMT5ChartItem::setSize(int width, int height)
{
    prepareGeometryChange();
    m_rectBound = QRectF(0, 0, width, height);
    m_rectChart = m_rectBound.adjusted(0, kTop, -kRight, 0);
}

int CMT5ChartItem::decimals() const
{
    return m_pInstrument ? static_cast<int>(m_pInstrument->forex().digits()) : 0;
}

void CMT5ChartItem::SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    NLOG_INFO << " SetCode " << (instrument ? instrument->ShortDebugString() : std::string("(none)"));
    const auto previous = m_pInstrument;
    m_pInstrument = instrument;
    const auto center = minChartDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user || !instrument) {
        return;
    }
    const auto right = user->hasMarketRight(instrument, false) ? pbq::REAL_QUOTE_MSG : pbq::DELAY_QUOTE_MSG;
    for (int index : {LevelMax, LevelMin, LevelStopLoss, LevelTakeProfit, LevelOrderPrice}) {
        m_levels[static_cast<size_t>(index)] = 0;
    }
    clearData();

    // A new relay: a snapshot of the previous instrument still queued goes with the old one.
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) {
                if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(record)) {
                    net::CSlowLog slow(300, -50, QStringLiteral("CMT5ChartItem::SetCode"));
                    emit sigUpdateSnapshotData(snapshot);
                }
            });
    auto key = std::make_shared<pbq::QuoteSnapshot>();
    key->mutable_common_info()->set_exchange(instrument->base().exchange());
    key->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    key->set_sub_quote_type(right);
    m_snapshotHandle = datacenter::CGuiRecordRelay::subscribeLatest(
        m_pRelay, user, datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(key));

    if (previous && sameInstrument(*previous, *instrument)) {
        return;
    }
    if (previous) {
        subscribeChartQuotes(m_nSubscriberId, previous, false);
    }
    subscribeChartQuotes(m_nSubscriberId, instrument, true);
}

void CMT5ChartItem::slotUpdateSnapshotData(std::shared_ptr<pbq::QuoteSnapshot> snapshot)
{
    if (!snapshot || !m_pInstrument || !tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return;
    }
    const double p = std::pow(10.0, m_pInstrument->precision());
    const auto& forex = snapshot->forexs();
    setPrevClose(static_cast<double>(forex.asklow()) / p);
    addData(static_cast<double>(forex.bid()) / p, static_cast<double>(forex.ask()) / p, decimals(),
            snapshot->source_update_time());
}

void CMT5ChartItem::addData(double bid, double ask, double decimals, quint64 time)
{
    const int capacity = static_cast<int>(m_rectChart.width() / kPointSpacing);
    if (capacity <= 0) {
        return;
    }
    if (!m_mapData.isEmpty() && m_mapData.size() >= capacity - 5) {
        m_mapData.erase(m_mapData.begin());
    }
    auto point = std::make_shared<ST_DataInfo>();
    point->price = bid;
    point->average = ask;
    point->extra = decimals;
    point->time = time;
    m_mapData.insert(time, point);
    m_dMax = ask;
    m_dMin = bid;
    m_vecScale.clear();
    computeScale(m_dMin, m_dMax, kScaleCount, m_vecScale);
    update();
}

void CMT5ChartItem::hoverAt(const QPointF& /*scenePoint*/) {}

void CMT5ChartItem::computeRange()
{
    double high = std::max(m_levels[LevelAsk], m_levels[LevelBid]);
    double low = std::min(m_levels[LevelAsk], m_levels[LevelBid]);
    for (const DataInfoPtr& point : m_mapData) {
        high = std::max(high, point->average);
        low = std::min(low, point->price);
    }
    for (int index : {LevelStopLoss, LevelTakeProfit, LevelOrderPrice}) {
        const double value = m_levels[static_cast<size_t>(index)];
        if (value > kLevelFloor) {
            high = std::max(high, value);
            low = std::min(low, value);
        }
    }
    m_levels[LevelMax] = high;
    m_levels[LevelMin] = low;
}

void CMT5ChartItem::computeScale(double bid, double ask, int count, std::vector<double>& values)
{
    if (ask < bid || count <= 0) {
        return;
    }
    m_levels[LevelAsk] = ask;
    m_levels[LevelBid] = bid;
    if (m_levels[LevelMax] == 0) {
        m_levels[LevelMax] = ask;
    }
    if (m_levels[LevelMin] == 0) {
        m_levels[LevelMin] = bid;
    }
    computeRange();
    double high = m_levels[LevelMax];
    double low = m_levels[LevelMin];
    // A range of one price (bid = ask, no other level) is widened so the scale has a height.
    if (high == low) {
        const double half = low == 0 ? 1.0 : std::fabs(low) * 0.01;
        low -= half;
        high += half;
    }
    const double step = (high - low) / count * 1.4;
    values.push_back(low - step);
    for (int i = 0; i <= count - 3; ++i) {
        values.push_back(low + i * step);
    }
    values.push_back(values.back() + step);
    m_dBottom = values.front() - step;
    m_dTop = values.back() + step;
}

void CMT5ChartItem::setOrderLevels(double stopLoss, double takeProfit, double orderPrice)
{
    m_levels[LevelStopLoss] = stopLoss;
    m_levels[LevelTakeProfit] = takeProfit;
    m_levels[LevelOrderPrice] = orderPrice;
    computeRange();
    update();
}

void CMT5ChartItem::drawBackground(QPainter* painter)
{
    painter->fillRect(m_rectChart, m_bgColor);
    painter->setPen(m_lineColor);
    const double width = m_rectChart.width();
    painter->drawLine(QPointF(width, m_rectBound.bottom()), QPointF(width, kTop));
    painter->drawLine(QPointF(0, 34), QPointF(m_rectBound.width(), 34));
}

void CMT5ChartItem::drawChart(QPainter* painter)
{
    painter->translate(m_rectChart.topLeft());
    const double width = m_rectChart.width();
    const QFont& font = skinFont("fnt_12");
    const QFontMetrics metrics(font);
    painter->setFont(font);
    if (!m_pInstrument) {
        return;
    }
    const int digits = decimals();
    for (double value : m_vecScale) {
        painter->setPen(riseFallColor(value, m_dPrevClose));
        painter->drawText(QPointF(width + 5, priceToY(value) + 4), QString::number(value, 'f', digits));
    }
    if (m_mapData.isEmpty()) {
        return;
    }
    QPolygonF bidLine;
    QPolygonF askLine;
    int i = 0;
    for (const DataInfoPtr& point : m_mapData) {
        const double x = kPointSpacing * i++;
        point->pricePos = QPointF(std::round(x), std::round(priceToY(point->price)));
        point->averagePos = QPointF(std::round(x), std::round(priceToY(point->average)));
        bidLine << point->pricePos;
        askLine << point->averagePos;
    }
    const DataInfoPtr& last = m_mapData.last();
    const double bidY = last->pricePos.y();
    const double askY = last->averagePos.y();
    bidLine << QPointF(width, bidY);
    askLine << QPointF(width, askY);
    painter->setPen(bidColor());
    painter->drawPolyline(bidLine);
    painter->setPen(askColor());
    painter->drawPolyline(askLine);

    const int tagDigits = static_cast<int>(last->extra);
    const int h = metrics.height();
    const auto [bidRow, askRow] = tagRows(bidY, askY, std::max(kTagHeight, h));
    const QColor white(255, 255, 255);
    const QRectF bidBox(width + 3, bidRow + 2, 50, kTagHeight);
    const QRectF askBox(width + 3, askRow + 2, 50, kTagHeight);
    painter->fillRect(bidBox, bidColor());
    painter->fillRect(askBox, askColor());
    painter->setPen(white);
    painter->drawText(bidBox.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::number(last->price, 'f', tagDigits));
    painter->drawText(askBox.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::number(last->average, 'f', tagDigits));
    // The words end just inside the plot, whatever their length in the language.
    const QString sell = tr("卖出");
    const QString buy = tr("买入");
    painter->drawText(QPointF(width - 2 - metrics.horizontalAdvance(sell), bidRow - h + 10), sell);
    painter->drawText(QPointF(width - 2 - metrics.horizontalAdvance(buy), askRow - h + 10), buy);
}

std::pair<double, double> CMT5ChartItem::tagRows(double bidY, double askY, double gap)
{
    const double apart = std::abs(bidY - askY);
    if (apart >= gap) {
        return {bidY, askY};
    }
    // Spread around their middle; the higher line's tag stays the upper one.
    const double middle = (bidY + askY) / 2;
    const double half = gap / 2;
    return bidY >= askY ? std::make_pair(middle + half, middle - half) : std::make_pair(middle - half, middle + half);
}

void CMT5ChartItem::drawOverlay(QPainter* painter)
{
    if (!m_pInstrument) {
        return;
    }
    struct Line
    {
        int level;
        QColor color;
        const char* label;
    };
    const Line lines[] = {{LevelStopLoss, QColor(96, 100, 156), "SL"},
                          {LevelTakeProfit, QColor(89, 100, 255), "TP"},
                          {LevelOrderPrice, QColor(89, 189, 255), "price"}};
    const double width = m_rectChart.width();
    const int digits = decimals();
    painter->setFont(skinFont("fnt_12"));
    for (const Line& line : lines) {
        const double value = m_levels[static_cast<size_t>(line.level)];
        if (value <= kLevelFloor) {
            continue;
        }
        const double y = priceToY(value);
        painter->setPen(line.color);
        painter->drawLine(QPointF(0, y + 7), QPointF(width, y + 7));
        const QRectF box(width + 3, y + 5, 50, 14);
        painter->fillRect(box, line.color);
        painter->setPen(QColor(255, 255, 255));
        painter->drawText(box.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(value, 'f', digits));
        painter->drawText(QPointF(5, y + 4), QLatin1String(line.label));
    }
}

}  // namespace norva::pylon::ui
