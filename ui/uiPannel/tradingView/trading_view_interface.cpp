/*
 * Answers the chart page's configuration, time and symbol requests, and finds the highest and
 * lowest price among the bars in view. The price scale and instrument are pushed in through the
 * base class and read back under its mutex, so pushes and answers may come from different threads.
 * History answers file each real bar through recordRange, and onVisibleRangeChange searches that
 * store, so a range can be found only after history was answered for the same symbol and
 * resolution. onIntradayChange stores the session type that decides which path a later history
 * request takes.
 */
#include "ui/uiPannel/tradingView/trading_view_interface.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QStringList>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/utils/format_utils.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"

namespace norva::pylon::ui {

namespace {

// Sent both in the configuration and with each symbol. Each name needs a row in the resolution
// table of the history answers, or choosing it yields no data.
QJsonArray supportedResolutions()
{
    return QJsonArray{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("15"), QStringLiteral("30"),
                      QStringLiteral("60"), QStringLiteral("1D"), QStringLiteral("1W")};
}

// A page message as a JSON object whose "function" is `function`; false otherwise.
bool pageMessage(const QString& message, const QString& function, QJsonObject& object)
{
    // Text that does not parse gives a null document, which is no object. The output is filled
    // even when the function name differs, so callers must go by the return value.
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8());
    if (!document.isObject()) {
        return false;
    }
    object = document.object();
    return object.value(QStringLiteral("function")).toString() == function;
}

}  // namespace

TVInterfaceBase::TVInterfaceBase(QObject* parent) : QObject(parent) {}

TVInterfaceBase::~TVInterfaceBase() = default;

void TVInterfaceBase::setPriceScale(int priceScale)
{
    QMutexLocker lock(&m_mutex);
    m_nPriceScale = priceScale;
}

int TVInterfaceBase::priceScale() const
{
    QMutexLocker lock(&m_mutex);
    return m_nPriceScale;
}

void TVInterfaceBase::setInstrument(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // The previous instrument is released while the mutex is held; if this was its last owner, it
    // is destroyed here.
    QMutexLocker lock(&m_mutex);
    m_pInstrument = std::move(instrument);
}

std::shared_ptr<norva::common::InstrumentInfo> TVInterfaceBase::instrument() const
{
    // The caller gets its own shared pointer, so the instrument outlives a later push for as long
    // as the caller keeps it.
    QMutexLocker lock(&m_mutex);
    return m_pInstrument;
}

TradingViewInterface::TradingViewInterface(QObject* parent) : TVInterfaceBase(parent)
{
    // Without a system configuration item gap filling keeps its default, off.
    if (const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem()) {
        m_bGapFill = system->getKlineBudian();
    }
}

TradingViewInterface::~TradingViewInterface() = default;

CChartDataHelper* TradingViewInterface::helper()
{
    // A helper given through setHelper takes precedence over the process-wide one. Neither is
    // owned here.
    return m_pHelper ? m_pHelper : CChartDataHelper::instance();
}

QJsonObject TradingViewInterface::onConfig()
{
    QJsonObject config;
    config.insert(QStringLiteral("supports_search"), true);
    config.insert(QStringLiteral("supports_group_request"), false);
    config.insert(QStringLiteral("supports_marks"), false);
    config.insert(QStringLiteral("supports_time"), true);
    config.insert(QStringLiteral("supported_resolutions"), supportedResolutions());
    return config;
}

QString TradingViewInterface::onTime()
{
    return QString::number(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
}

// The code the instrument pages show for the symbol last pushed: the exchange's own where the
// configuration says so (a futures page reads HSIF5 for HSI2612); empty for any other symbol.
QString TradingViewInterface::shownCode(const QString& symbol) const
{
    // One copy is taken and used throughout, so a push in the middle cannot mix two instruments.
    const auto pushed = instrument();
    if (!pushed) {
        return QString();
    }
    const QString prefix = QString::fromStdString(utils::GetExchangeName(pushed->base())) + QLatin1Char('|');
    // The comparison is on the full "exchange|code" text, so the caller must pass a decoded
    // symbol.
    if (symbol != prefix + QString::fromStdString(pushed->base().instr_code())) {
        return QString();
    }
    return QString::fromStdString(tradehelper::isShowInternalCode(pushed) ? pushed->base().internal_code()
                                                                          : pushed->base().instr_code());
}

// The symbol is echoed as it came, still encoded, while the description is looked up with the
// decoded form. A request without a symbol gets an answer with an empty name.
QJsonObject TradingViewInterface::onSymbols(const CHttpRequest& request)
{
    QString symbol;
    for (const QString& part : request.url.query().split(QLatin1Char('&'))) {
        const QStringList fields = part.split(QLatin1Char('='));
        if (fields.size() == 2 && fields[0] == QLatin1String("symbol")) {
            symbol = fields[1];
        }
    }
    QJsonObject answer;
    answer.insert(QStringLiteral("name"), symbol);
    answer.insert(QStringLiteral("exchange-traded"), QString());
    answer.insert(QStringLiteral("exchange-listed"), QString());
    answer.insert(QStringLiteral("timezone"), QString());
    answer.insert(QStringLiteral("minmov"), 1);
    answer.insert(QStringLiteral("minmov2"), 0);
    answer.insert(QStringLiteral("pointvalue"), 1);
    answer.insert(QStringLiteral("session"), QString());
    answer.insert(QStringLiteral("has_intraday"), true);
    answer.insert(QStringLiteral("has_no_volume"), false);
    answer.insert(QStringLiteral("description"), shownCode(decodeSymbol(symbol)));
    answer.insert(QStringLiteral("type"), QStringLiteral("stock"));
    // The smallest price step is minmov / pricescale, so the default of 100 with minmov 1 gives
    // 0.01.
    answer.insert(QStringLiteral("pricescale"), priceScale());
    answer.insert(QStringLiteral("ticker"), QString());
    answer.insert(QStringLiteral("has_weekly_and_monthly"), true);
    answer.insert(QStringLiteral("supported_resolutions"), supportedResolutions());
    return answer;
}

// Takes the recorded bars from the first at or after beginTime up to, but not including, the first
// at or after endTime. With bars at 100, 200 and 300, a view from 150 to 300 compares the bar at
// 200 alone.
QJsonObject TradingViewInterface::onVisibleRangeChange(QString message, QString symbol)
{
    QJsonObject object;
    if (!pageMessage(message, QStringLiteral("onVisibleRangeChanged"), object)) {
        return {};
    }
    const int beginTime = object.value(QStringLiteral("beginTime")).toInt();
    const int endTime = object.value(QStringLiteral("endTime")).toInt();
    const QString resolution = object.value(QStringLiteral("resolution")).toString();
    NLOG_DEBUG << "symbol: ----------------------start" << symbol;
    // find is used at both levels so that asking about an unknown symbol or resolution leaves no
    // empty entry in the store.
    const auto bySymbol = m_mapBarRange.find(symbol);
    if (bySymbol == m_mapBarRange.end()) {
        return {};
    }
    const auto byResolution = bySymbol->second.find(resolution);
    if (byResolution == bySymbol->second.end()) {
        return {};
    }
    const auto& bars = byResolution->second;
    const auto first = bars.lower_bound(beginTime);
    const auto stop = bars.lower_bound(endTime);
    // Both ends must hit a recorded bar: a view that ends after the last one gets no answer. A
    // begin later than the end is refused too, as the loop below would run past its stop.
    if (first == bars.end() || stop == bars.end() || stop->first < first->first) {
        return {};
    }
    // Whether both bounds hit a bar exactly changes only the log text.
    const bool exact = first->first == beginTime && stop->first == endTime;
    NLOG_DEBUG << (exact ? "symbol: -------------------33333333---end" : "symbol: -------------------111122222---end")
               << symbol;
    // Starting from the first bar gives a result even when first and stop are the same and the
    // loop does not run. The strict comparisons keep the earliest bar on equal prices.
    auto maxRecord = first;
    auto minRecord = first;
    for (auto it = first; it != stop; ++it) {
        if (it->second.high > maxRecord->second.high) {
            maxRecord = it;
        }
        if (it->second.low < minRecord->second.low) {
            minRecord = it;
        }
    }
    NLOG_DEBUG << (exact ? "symbol: ----------------------end" : "symbol: ----------------3333333------end") << symbol;
    const TvBarRange& high = maxRecord->second;
    const TvBarRange& low = minRecord->second;
    QJsonObject answer;
    answer.insert(QStringLiteral("function"), QStringLiteral("getPriceRance"));
    answer.insert(QStringLiteral("maxPriceStr"), uicore::formatNumber(high.high, high.decimals));
    answer.insert(QStringLiteral("maxPrice"), high.high);
    answer.insert(QStringLiteral("maxPriceTime"), static_cast<qint64>(high.time));
    answer.insert(QStringLiteral("minPriceStr"), uicore::formatNumber(low.low, low.decimals));
    answer.insert(QStringLiteral("minPrice"), low.low);
    answer.insert(QStringLiteral("minPriceTime"), static_cast<qint64>(low.time));
    return answer;
}

// Stores the page's session type, then asks the helper for that session's minute data. The result
// is empty in every case, so the page gets no direct answer; the new type shows in its next
// history request.
QJsonObject TradingViewInterface::onIntradayChange(QString message, QString symbol, QString pageName)
{
    QJsonObject object;
    if (!pageMessage(message, QStringLiteral("onIntradayChange"), object)) {
        return {};
    }
    const int type = object.value(QStringLiteral("type")).toInt();
    // onHistory looks the type up by its page id, so the name given here must be that same id. A
    // message without a type stores 0, which means no session.
    m_mapPageSessionType.insert(pageName, type);
    const QStringList fields = symbol.split(QLatin1Char('|'));
    const std::string exchange = fields.first().toStdString();
    const std::string code = fields.last().toStdString();
    helper()->queryKMinData(utils::GetExchangeByName(exchange), code, type);
    return {};
}

// Missing levels of the store are created on the way. A bar answered again for the same time
// replaces the old record, so a bar that is still changing keeps its latest high and low.
void TradingViewInterface::recordRange(const QString& symbol, const QString& resolution, std::int64_t time,
                                       double low, double high, int decimals)
{
    TvBarRange range;
    range.symbol = symbol;
    range.time = time;
    range.low = low;
    range.high = high;
    range.decimals = decimals;
    m_mapBarRange[symbol][resolution][static_cast<int>(time)] = range;
}

}  // namespace norva::pylon::ui
