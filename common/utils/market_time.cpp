/*
 * Turns epoch milliseconds into date-times at one fixed UTC+8 offset; the current time and today's
 * date derive from that conversion.
 */
#include "common/utils/market_time.h"

namespace norva::pylon::uicore {

QDateTime marketDateTime(qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, kMarketOffsetSeconds);
}

QDateTime marketNow()
{
    return marketDateTime(QDateTime::currentMSecsSinceEpoch());
}

QDate marketToday()
{
    return marketNow().date();
}

}  // namespace norva::pylon::uicore
