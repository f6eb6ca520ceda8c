// The history answers of the datafeed: bars of a symbol and resolution in the UDF form.

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>
#include <QThread>
#include <QTimeZone>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/number_utils.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/format_utils.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"
#include "ui/uiPannel/tradingView/trading_view_interface.h"

namespace norva::pylon::ui {

namespace {

// Gap filling works in these two units: a filler every 900 s, and gaps of 86400 s or more are left
// unfilled.
constexpr std::int64_t kFifteenMinutes = 900;
constexpr std::int64_t kDay = 86400;

// One row of the resolution table: the name the page sends, the length of a bar in seconds and the
// quote period the K-line helper is asked for.
struct Resolution
{
    const char* text;
    std::int64_t step;
    int period;
};

// A resolution without a row here gets a no-data answer from onHistory. chartTimeOf compares the
// same names on its own and supportedResolutions lists them for the page, so a new row needs an
// entry in both.
constexpr Resolution kResolutions[] = {
    {"1", 60, norva::quote::MINUTE},        {"5", 300, norva::quote::FIVE_MIN},
    {"15", 900, norva::quote::FIFTEEN_MIN}, {"30", 1800, norva::quote::THIRTY_MIN},
    {"60", 3600, norva::quote::HOUR},       {"1D", 86400, norva::quote::DAY},
    {"1W", 604800, norva::quote::WEEK},
};

// The match is exact, so "1d" does not find "1D". The pointer leads into the constant table and
// stays valid; null means unknown.
const Resolution* resolutionOf(const QString& text)
{
    for (const Resolution& resolution : kResolutions) {
        if (text == QLatin1String(resolution.text)) {
            return &resolution;
        }
    }
    return nullptr;
}

// A yyyyMMddhhmmss number as a date-time in the machine's zone, in Unix seconds; false when it is
// no date-time. The zone is asked once per hour of keys (a history answer reads thousands of keys
// in a row); offsets change on whole hours.
bool localSeconds(std::uint64_t key, std::int64_t& seconds)
{
    // This admits exactly fourteen digits, which also keeps the year below within 1000 to 9999 and
    // every part within int.
    if (key < 10000000000000ULL || key > 99999999999999ULL) {
        return false;
    }
    // The digits are peeled off from the right: 20240315093000 gives second 0, minute 30, hour 9,
    // day 15, month 3, year 2024.
    const int second = static_cast<int>(key % 100);
    const int minute = static_cast<int>(key / 100 % 100);
    const int hour = static_cast<int>(key / 10000 % 100);
    const int day = static_cast<int>(key / 1000000 % 100);
    const int month = static_cast<int>(key / 100000000 % 100);
    const int year = static_cast<int>(key / 10000000000ULL);
    const QDate date(year, month, day);
    // Fourteen digits may still name no moment, such as 30 February or hour 24.
    if (!date.isValid() || !QTime::isValid(hour, minute, second)) {
        return false;
    }
    // The cache is per thread, so chartTimeOf can be called on any thread without a lock. The
    // initial 0 matches no real key, as the range check above leaves key / 10000 at a thousand
    // million or more.
    thread_local std::uint64_t s_hourKey = 0;
    thread_local std::int64_t s_hourStart = 0;
    thread_local QByteArray s_zone;
    const QByteArray zone = qgetenv("TZ");
    // For 20240315093000 the hour key is 2024031509. The TZ variable is compared too, or a change
    // of zone would go on using the old zone's hour start.
    if (key / 10000 != s_hourKey || zone != s_zone) {
        s_hourStart = QDateTime(date, QTime(hour, 0)).toSecsSinceEpoch();
        s_hourKey = key / 10000;
        s_zone = zone;
    }
    // Minutes and seconds are added to the cached hour: 09:30:00 is the start of 09:00 plus 1800.
    seconds = s_hourStart + minute * 60 + second;
    return true;
}

// hhmmss of a Unix second in the machine's zone.
int localTimeOfDay(std::int64_t seconds)
{
    // The result is a plain number without leading zeros, ready to compare with a trading span:
    // 09:45:00 gives 94500 and 00:15:00 gives 1500.
    const QTime time = QDateTime::fromSecsSinceEpoch(seconds).time();
    return time.hour() * 10000 + time.minute() * 100 + time.second();
}

// The start is excluded and the end included. In a span from 93000 to 113000, 93000 is outside
// while 94500 and 113000 are inside.
bool spanContains(const norva::common::TradingTimespin& span, int hhmmss)
{
    const auto start = static_cast<int>(span.start());
    const auto end = static_cast<int>(span.end());
    if (start < end) {
        return start < hhmmss && hhmmss <= end;
    }
    // A start not below the end means the span crosses midnight: from 210000 to 30000, both 233000
    // and 20000 are inside and 120000 is not. Equal bounds hold every time of day.
    return hhmmss > start || hhmmss <= end;
}

QString localText(std::uint64_t seconds)
{
    return uicore::formatDateTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds)));
}

// Collects bars as six parallel arrays, where one index is one bar. append writes to all six, so
// they keep the same length; adding to one alone would shift its values against the times.
struct Bars
{
    QJsonArray t, o, h, l, c, v;
    // lastTime and lastLow describe the bar appended last and mean nothing while empty() is true,
    // so callers test that first.
    std::int64_t lastTime = 0;
    double lastLow = 0;
    bool empty() const { return t.isEmpty(); }
    void append(std::int64_t time, double open, double high, double low, double close, std::uint64_t volume)
    {
        t.append(static_cast<qint64>(time));
        o.append(open);
        h.append(high);
        l.append(low);
        c.append(close);
        v.append(static_cast<qint64>(volume));
        lastTime = time;
        lastLow = low;
    }
    // Says "ok" even without bars; callers check empty() and send noData instead.
    QJsonObject answer() const
    {
        QJsonObject out;
        out.insert(QStringLiteral("s"), QStringLiteral("ok"));
        out.insert(QStringLiteral("t"), t);
        out.insert(QStringLiteral("o"), o);
        out.insert(QStringLiteral("h"), h);
        out.insert(QStringLiteral("l"), l);
        out.insert(QStringLiteral("c"), c);
        out.insert(QStringLiteral("v"), v);
        return out;
    }
};

}  // namespace

// Minute keys become the local moment they name, hourly keys lose their seconds, and daily and
// weekly keys become a UTC date. The output is written only when the result is true.
bool TradingViewInterface::chartTimeOf(const QString& resolution, std::uint64_t key, std::int64_t& time)
{
    if (resolution == QLatin1String("1") || resolution == QLatin1String("5") || resolution == QLatin1String("15") ||
        resolution == QLatin1String("30")) {
        return localSeconds(key, time);
    }
    if (resolution == QLatin1String("60")) {
        return localSeconds(key / 100 * 100, time);
    }
    const bool weekly = resolution == QLatin1String("1W");
    if (resolution == QLatin1String("1D") || weekly) {
        // UTC midnight of the key's own date: a daily bar keeps its day in every zone. A week is
        // dated by its Monday, as the server keys it (a key on another day of it reads that Monday).
        std::int64_t local = 0;
        // The local time is thrown away; the call is here to reject a bad key before its digits
        // are used as a date.
        if (!localSeconds(key, local)) {
            return false;
        }
        QDate date(static_cast<int>(key / 10000000000ULL), static_cast<int>(key / 100000000 % 100),
                   static_cast<int>(key / 1000000 % 100));
        if (weekly) {
            // dayOfWeek runs from 1 for Monday to 7 for Sunday. Friday 2024-03-15 is 5, so it
            // moves by -4 days to Monday 2024-03-11.
            date = date.addDays(1 - date.dayOfWeek());
        }
        time = QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        return true;
    }
    return false;
}

// Works on its own copy. "A%2526B" becomes "A&B", while "%2520" is removed rather than turned into
// a space. Sequences encoded once are left as they are.
QString TradingViewInterface::decodeSymbol(QString symbol)
{
    symbol.replace(QLatin1String("%252B"), QLatin1String("+"));
    symbol.replace(QLatin1String("%2520"), QString());
    symbol.replace(QLatin1String("%2526"), QLatin1String("&"));
    symbol.replace(QLatin1String("%2523"), QLatin1String("#"));
    symbol.replace(QLatin1String("%253D"), QLatin1String("="));
    return symbol;
}

// A part without exactly one equals sign is skipped, and a repeated field keeps its last value.
// Text that is no number reads as 0, which the callers treat as a missing bound.
TradingViewInterface::Query TradingViewInterface::readQuery(const CHttpRequest& request)
{
    Query query;
    for (const QString& part : request.url.query().split(QLatin1Char('&'))) {
        const QStringList fields = part.split(QLatin1Char('='));
        if (fields.size() != 2) {
            continue;
        }
        if (fields[0] == QLatin1String("symbol")) {
            query.symbol = fields[1];
        } else if (fields[0] == QLatin1String("resolution")) {
            query.resolution = fields[1];
        } else if (fields[0] == QLatin1String("from")) {
            query.from = fields[1].toULongLong();
        } else if (fields[0] == QLatin1String("to")) {
            query.to = fields[1].toULongLong();
        }
    }
    return query;
}

QJsonObject TradingViewInterface::noData()
{
    QJsonObject answer;
    answer.insert(QStringLiteral("s"), QStringLiteral("no_data"));
    answer.insert(QStringLiteral("nextTime"), 0);
    return answer;
}

QJsonObject TradingViewInterface::loadFailed()
{
    QJsonObject answer;
    answer.insert(QStringLiteral("s"), QStringLiteral("error"));
    answer.insert(QStringLiteral("errmsg"), QStringLiteral("K-lines could not be loaded"));
    return answer;
}

// Checks the request, hands US pages with a session type to onHistoryUS, asks the helper for bars,
// waiting if there are few, and turns them into chart times and prices. The waits block the
// calling thread.
QJsonObject TradingViewInterface::onHistory(const CHttpRequest& request, QString pageId)
{
    const Query query = readQuery(request);
    if (query.symbol.trimmed().isEmpty() || query.resolution.isEmpty() || query.from == 0 || query.to == 0) {
        return noData();
    }
    NLOG_DEBUG << " " << request.url.query();
    const Resolution* resolution = resolutionOf(query.resolution);
    if (!resolution) {
        return noData();
    }
    // The order test comes first because the unsigned subtraction would wrap. For resolution "5",
    // 3000 steps are 900000 s, a little over ten days; the division rounds down, so part of a
    // further step still passes.
    if (query.to < query.from || (query.to - query.from) / static_cast<std::uint64_t>(resolution->step) > kMaxSteps) {
        return noData();
    }
    // Each bound times 1000 stays within 64 bits.
    if (query.to > UINT64_MAX / 1000) {
        // Testing the upper bound is enough, as the lower one is known not to exceed it.
        return noData();
    }
    const QString trace = QStringLiteral("onHistory[S:") + query.symbol + QStringLiteral(", R:") + query.resolution +
                          QStringLiteral(",T:") + localText(query.from) + QStringLiteral("->") + localText(query.to) +
                          QStringLiteral(", NT:") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) +
                          QStringLiteral("]");
    const QString symbol = decodeSymbol(query.symbol);
    const QStringList fields = symbol.split(QLatin1Char('|'));
    // The exchange is the text before the bar sign. split returns at least one field, so first()
    // has something to return even without a separator.
    const int exchange = utils::GetExchangeByName(fields.first().toStdString());
    const int sessionType = m_mapPageSessionType.value(pageId, 0);
    // The type is what onIntradayChange stored for this page, 0 if nothing was. The US path reads
    // the request again and does not use its resolution.
    if (tradehelper::isUsExchange(exchange) && sessionType != 0) {
        return onHistoryUS(request, sessionType, pageId);
    }

    CChartDataHelper* source = helper();
    const std::string symbolText = symbol.toStdString();
    const std::string resolutionText = query.resolution.toStdString();
    // Kept as a lambda because the wait loop repeats the same question. The helper is given
    // milliseconds, the query holds seconds.
    auto ask = [&] {
        return source->getKDataFromDataCenter(symbolText, resolution->period, resolutionText, query.from * 1000,
                                              query.to * 1000);
    };
    ChartKlineList bars = ask();
    NLOG_DEBUG << " " << trace << " K Size:" << static_cast<std::uint64_t>(bars.size());
    // Too few bars may mean a fetch still on its way; the waits are a budget shared by requests.
    // A fetch that failed is on no way: it is told at once, not after the waits.
    while (bars.size() < static_cast<std::size_t>(kFewBars) && !source->lastFetchFailed()) {
        QThread::msleep(static_cast<unsigned long>(m_nRetryWaitMs));
        bars = ask();
        // The value before the increment is compared. From 0, the waits see 0, 1, 2, 3, 4 and then
        // 5, which exceeds the budget of 4, so the sixth wait is the last and the counter
        // restarts. If enough bars arrive earlier the counter stays, and the next request has
        // fewer waits left.
        const int before = m_nRetryCount++;
        if (before > kRetryBudget) {
            m_nRetryCount = 0;
            break;
        }
    }
    // A fetch that failed leaves the store short: the page tells the failure rather than an
    // empty day, or a stray pushed bar as if it were the history.
    if (bars.size() < static_cast<std::size_t>(kFewBars) && source->lastFetchFailed()) {
        NLOG_ERR << " " << trace << " could not be loaded; " << static_cast<std::uint64_t>(bars.size())
                 << " bars held";
        return loadFailed();
    }

    // Prices arrive as whole numbers and are divided by a power of ten: with precision 2, 12345
    // becomes 123.45. A negative precision counts as 0.
    const int decimals = source->getPrecision(symbolText);
    const double scale = uicore::powerOfTen(static_cast<std::uint64_t>(decimals < 0 ? 0 : decimals));
    // Holding this pointer for the whole loop keeps the instrument alive if another thread pushes
    // a new one meanwhile. Without an instrument no gap is filled.
    const auto spanOwner = instrument();
    Bars out;
    for (const auto& bar : bars) {
        std::int64_t time = 0;
        if (!chartTimeOf(query.resolution, bar->klinekey(), time)) {
            // Answered in place, a step after the one before, so the times still rise.
            time = out.empty() ? 0 : out.lastTime + resolution->step;
            NLOG_ERR << " bar key " << bar->klinekey() << " of " << symbol << " is no date-time; answered at " << time;
        }
        // Fillers go in before the current bar is appended, while lastTime still belongs to the
        // bar before the gap. The first bar has nothing before it to fill from.
        if (resolution->period == norva::quote::FIFTEEN_MIN && m_bGapFill && !out.empty()) {
            const std::int64_t gap = time - out.lastTime;
            int fillers = 0;
            // A gap of exactly 900 s is two neighbouring bars. From 10:00 to 11:00 the gap is 3600
            // s and the candidates are 10:15, 10:30 and 10:45.
            if (gap >= kFifteenMinutes + 1 && gap <= kDay - 1 && spanOwner) {
                // The start is read once; append moves lastTime during the loop, but g advances on
                // its own.
                for (std::int64_t g = out.lastTime + kFifteenMinutes; g < time; g += kFifteenMinutes) {
                    const int hhmmss = localTimeOfDay(g);
                    // One filler per time, however many spans hold it: UDF times must rise.
                    for (const auto& span : spanOwner->proc().trade()) {
                        if (!spanContains(span, hhmmss)) {
                            continue;
                        }
                        // A filler is flat at the previous low with no volume. append stores that
                        // same low again, so a whole run of fillers keeps the low of the real bar
                        // before it.
                        const double flat = out.lastLow;
                        out.append(g, flat, flat, flat, flat, 0);
                        ++fillers;
                        NLOG_DEBUG << " S:" << symbol << " Cur:" << bar->klinekey() << " BUDIAN:"
                                   << QDateTime::fromSecsSinceEpoch(g).toString(QStringLiteral("yyyyMMddhhmmss"))
                                   << " [nStart:" << span.start() << " < " << hhmmss << " < " << " nEnd:" << span.end()
                                   << "]";
                        break;
                    }
                }
            }
            NLOG_DEBUG << " S:" << symbol << " nBuDianCnt:" << fillers;
        }
        const double low = static_cast<double>(bar->low()) / scale;
        const double high = static_cast<double>(bar->high()) / scale;
        out.append(time, static_cast<double>(bar->open()) / scale, high, low, static_cast<double>(bar->close()) / scale,
                   bar->curr_vol());
        // Only real bars are recorded here, so fillers do not take part in the visible price
        // range.
        recordRange(symbol, query.resolution, time, low, high, decimals);
    }
    return out.empty() ? noData() : out.answer();
}

// Serves minute bars of one US session. It applies no resolution or step limit, and otherwise
// builds the answer as onHistory does.
QJsonObject TradingViewInterface::onHistoryUS(const CHttpRequest& request, int sessionType, QString pageId)
{
    const Query query = readQuery(request);
    // Both bounds are tested against overflow because their order is not checked here.
    if (query.symbol.trimmed().isEmpty() || query.from == 0 || query.to == 0 || query.from > UINT64_MAX / 1000 ||
        query.to > UINT64_MAX / 1000) {
        return noData();
    }
    const QString symbol = decodeSymbol(query.symbol);
    CChartDataHelper* source = helper();
    const std::string symbolText = symbol.toStdString();
    const ChartKlineMinList bars =
        source->getUsSessionKData(symbolText, sessionType, query.from * 1000, query.to * 1000, pageId);
    const int decimals = source->getPrecision(symbolText);
    const double scale = uicore::powerOfTen(static_cast<std::uint64_t>(decimals < 0 ? 0 : decimals));
    Bars out;
    for (const auto& bar : bars) {
        std::int64_t time = 0;
        // The seconds are cut off: 20240315093042 is read as 20240315093000. A time that cannot be
        // read is placed 60 s after the previous bar.
        if (!localSeconds(bar->update_date_time() / 100 * 100, time)) {
            time = out.empty() ? 0 : out.lastTime + 60;
            NLOG_ERR << " minute bar time " << bar->update_date_time() << " of " << symbol
                     << " is no date-time; answered at " << time;
        }
        const double low = static_cast<double>(bar->low()) / scale;
        const double high = static_cast<double>(bar->high()) / scale;
        out.append(time, static_cast<double>(bar->open()) / scale, high, low, static_cast<double>(bar->close()) / scale,
                   bar->vol());
        // These are minute bars, so their range is filed under "1".
        recordRange(symbol, QStringLiteral("1"), time, low, high, decimals);
    }
    return out.empty() ? noData() : out.answer();
}

}  // namespace norva::pylon::ui
