#pragma once

#include <QDateTime>

namespace norva::pylon::uicore {

// Market times are shown in Beijing time (UTC+8, no daylight saving since 1991), the zone the status
// bar names, whatever the machine's zone. A fixed offset is exact and spares the zone database a
// lookup at every call. Any thread.
constexpr int kMarketOffsetSeconds = 8 * 3600;

// The instant (milliseconds since 1970-01-01 UTC) with its date and time fields at UTC+8.
QDateTime marketDateTime(qint64 msecsSinceEpoch);
// Now, at UTC+8.
QDateTime marketNow();
// Today's date at UTC+8: the trading day's date, which the broker dates orders and deals in.
QDate marketToday();

}  // namespace norva::pylon::uicore
