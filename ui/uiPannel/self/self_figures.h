#pragma once

#include <QDateTime>
#include <QString>

namespace norva::pylon::datacenter {
class CAccountFutureInfo;
}

namespace norva::pylon::ui {

// The texts of the futures summary's figures, worked out from one currency entry of the
// account record so the widgets only place them.
struct FutureLargeFigures
{
    QString equity;
    QString positionProfit;
    QString maxAvailable;
    QString withDraw;
    QString riskRate;  // a percentage without its sign: the tile's unit is "%"
};

struct FutureSmallFigures
{
    QString positionProfit;
    QString closeProfit;
    QString initialMargin;
    QString maintenanceMargin;
};

// Two decimals with thousands separators: -1234567.891 -> "-1,234,567.89"; empty for a value
// too large to show.
QString figureAmount(double value);
FutureLargeFigures futureLargeFigures(const datacenter::CAccountFutureInfo& entry);
FutureSmallFigures futureSmallFigures(const datacenter::CAccountFutureInfo& entry);
// Whether an entry of the record belongs to the chosen currency: "ALL" while the base currency
// is chosen, else the zone's currency number (0 when it is not one) against the choice's.
bool futureZoneMatches(const QString& zone, bool baseChosen, int chosenCurrency);
// "更新时间: 06-13 09:30:05".
QString updateTimeText(const QDateTime& now);

}  // namespace norva::pylon::ui
