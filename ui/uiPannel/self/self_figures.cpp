/*
 * Turns one futures currency entry, or a point in time, into texts ready for display. The
 * functions keep no state, so they can be called in any order.
 */
#include "ui/uiPannel/self/self_figures.h"

#include <QCoreApplication>

#include <cfloat>
#include <cmath>

#include "client_msg_def.pb.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::ui {

namespace {

const QString kNoFigure = QStringLiteral("--");

QString orNoFigure(const QString& text)
{
    return text.isEmpty() ? kNoFigure : text;
}

}  // namespace

QString figureAmount(double value)
{
    return uicore::formatNumber(value, 2, uicore::FormatThousands);
}

FutureLargeFigures futureLargeFigures(const datacenter::CAccountFutureInfo& entry)
{
    FutureLargeFigures figures;
    figures.equity = figureAmount(entry.equity());
    figures.positionProfit = figureAmount(entry.position_profit());
    // A zero shows as "--", and so does a value too large to format; the plain amounts keep the
    // empty text in that case.
    figures.maxAvailable = entry.max_available() == 0.0 ? kNoFigure : orNoFigure(figureAmount(entry.max_available()));
    figures.withDraw = figureAmount(entry.with_draw());
    const double risk = entry.risk_rate();
    // Doubles next to DBL_MAX lie far more than 1e-10 away from it, so the tolerance lets only
    // DBL_MAX itself through.
    if (risk == 0.0 || std::fabs(risk - DBL_MAX) <= 1e-10) {
        figures.riskRate = kNoFigure;
    } else {
        figures.riskRate =
            orNoFigure(uicore::formatNumber(risk, 2, uicore::FormatPercent).remove(QLatin1Char('%')));
    }
    return figures;
}

FutureSmallFigures futureSmallFigures(const datacenter::CAccountFutureInfo& entry)
{
    return {figureAmount(entry.position_profit()), figureAmount(entry.close_profit()),
            figureAmount(entry.initial_margin()), figureAmount(entry.maintenance_margin())};
}

bool futureZoneMatches(const QString& zone, bool baseChosen, int chosenCurrency)
{
    if (baseChosen) {
        return zone == QLatin1String("ALL");
    }
    bool ok = false;
    const int currency = zone.toInt(&ok, 10);
    // Zone "2" matches choice 2. "ALL" does not parse and counts as 0, so it matches only choice 0
    // here.
    return (ok ? currency : 0) == chosenCurrency;
}

QString updateTimeText(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    return QStringLiteral("%1: %2")
        .arg(QCoreApplication::translate("CSelfAccountBase", "更新时间"),
             QString::asprintf("%02d-%02d %02d:%02d:%02d", date.month(), date.day(), time.hour(), time.minute(),
                               time.second()));
}

}  // namespace norva::pylon::ui
