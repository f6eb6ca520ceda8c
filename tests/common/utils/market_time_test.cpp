/*
 * Checks that market dates and times come out at UTC+8 whatever TZ says. One test converts fixed
 * epoch milliseconds under four zones, the other sets the current market date against the current
 * market time. TZ belongs to the whole process, so the first test clears it again at its end.
 */
#include "common/utils/market_time.h"

#include <stdlib.h>
#include <time.h>

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace norva::pylon::uicore;

// The market's day turns at Beijing's midnight, 16:00 UTC, whatever zone the machine keeps.
TEST(MarketTime, DatesInBeijingTimeWhateverTheZone)
{
    struct Row
    {
        const char* name;
        qint64 msecs;
        const char* dateTime;  // yyyy-MM-dd hh:mm:ss at UTC+8
    };
    const Row rows[] = {
        {"before_beijing_midnight", 1798732799000LL, "2026-12-31 23:59:59"},  // 15:59:59 UTC
        {"beijing_midnight", 1798732800000LL, "2027-01-01 00:00:00"},         // 16:00:00 UTC
        {"utc_evening_next_day", 1798740000000LL, "2027-01-01 02:00:00"},     // 18:00:00 UTC
        {"epoch", 0, "1970-01-01 08:00:00"},
    };
    for (const char* zone : {"Asia/Shanghai", "America/New_York", "UTC", "Pacific/Kiritimati"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(zone) + " " + row.name);
            const QDateTime at = marketDateTime(row.msecs);
            EXPECT_EQ(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(), row.dateTime);
            EXPECT_EQ(at.offsetFromUtc(), kMarketOffsetSeconds);
            // The text alone would not show a shifted instant, so the value must also convert back
            // to the same milliseconds.
            EXPECT_EQ(at.toMSecsSinceEpoch(), row.msecs);
        }
    }
    ::unsetenv("TZ");
    ::tzset();
}

TEST(MarketTime, TodayIsTheDateOfNow)
{
    // The date is read on both sides of now, because midnight may pass between the calls; one
    // reading could then differ from now's date with nothing wrong.
    const QDate before = marketToday();
    const QDateTime now = marketNow();
    const QDate after = marketToday();
    EXPECT_TRUE(now.date() == before || now.date() == after);
    EXPECT_EQ(now.offsetFromUtc(), kMarketOffsetSeconds);
}

}  // namespace
