/*
 * Checks the texts made from Hong Kong times, hhmmss numbers and date strings, and three tick
 * counters. The text functions are run over tables of inputs and expected results, while the
 * counters are compared with Qt's clocks read around them. The Hong Kong test changes TZ for the
 * whole process and leaves it at Asia/Hong_Kong, so the tests after it run in that zone.
 */
#include "common/utils/time_utils.h"

#include <stdlib.h>
#include <time.h>

#include <gtest/gtest.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>

namespace {

using namespace norva::pylon::utils;

// One instant in seconds since the epoch with both expected texts; the separator shows up in the
// first text only.
struct HkRow
{
    const char* name;
    std::int64_t seconds;
    const char* separator;
    const char* time;   // formatHkTime
    const char* clock;  // formatHkClock
};

// 1686619805 is 01:30:05 UTC, hence 09:30:05 here. The rows above 2147483647 would come out wrong
// if the seconds passed through a signed 32-bit integer, and -1 covers times before the epoch.
const HkRow kHkRows[] = {
    {"epoch", 0, " ", "01/01 08:00:00", "08:00:00"},
    {"market_open", 1686619805, " ", "06/13 09:30:05", "09:30:05"},
    {"other_separator", 1686619805, " - ", "06/13 - 09:30:05", "09:30:05"},
    {"no_separator", 1686619805, "", "06/1309:30:05", "09:30:05"},
    {"hk_midnight", 1686585600, " ", "06/13 00:00:00", "00:00:00"},
    {"last_32bit_second", 2147483647, " ", "01/19 11:14:07", "11:14:07"},
    {"after_2038", 2147483648LL + 3600, " ", "01/19 12:14:08", "12:14:08"},
    {"year_2100", 4102444800LL, " ", "01/01 08:00:00", "08:00:00"},
    {"before_epoch", -1, " ", "01/01 07:59:59", "07:59:59"},
};

// Hong Kong times never read the machine's time zone.
TEST(HkTime, FormatsInHongKongTimeWhateverTheZone)
{
    for (const char* zone : {"Asia/Hong_Kong", "America/New_York", "UTC"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        for (const HkRow& row : kHkRows) {
            SCOPED_TRACE(std::string(zone) + " " + row.name);
            EXPECT_EQ(formatHkTime(row.seconds, row.separator), row.time);
            EXPECT_EQ(formatHkClock(row.seconds), row.clock);
        }
    }
    ::setenv("TZ", "Asia/Hong_Kong", 1);
    ::tzset();
}

TEST(HkTime, OutOfCalendarRangeGivesEmptyText)
{
    // Such seconds no longer fit 64 bits once turned into milliseconds; the answer must be empty
    // text, not a wrapped date.
    EXPECT_EQ(formatHkTime(INT64_MAX, " "), "");
    EXPECT_EQ(formatHkClock(INT64_MAX - 1000), "");
}

TEST(HourMinute, PadsEachPartToTwoDigits)
{
    struct Row
    {
        int hhmmss;
        const char* text;
    };
    // An integer has no leading zeros, so 93000 is 09:30:00 and 100 is 00:01:00. Seconds are cut,
    // not rounded: 235959 gives 23:59.
    const Row rows[] = {{93000, "09:30"},  {160500, "16:05"}, {0, "00:00"},
                        {235959, "23:59"}, {91500, "09:15"},  {100, "00:01"}};
    for (const Row& row : rows) {
        EXPECT_EQ(formatHourMinute(row.hhmmss), row.text) << row.hhmmss;
    }
}

TEST(DateTimeText, DropsSeparatorsAndReadsTheNumber)
{
    struct Row
    {
        const char* text;
        std::int64_t number;
    };
    // "-", ":" and spaces vanish, so the first row reads as 20230613093000. The "T" does not:
    // reading ends there with 20230613. Text without a leading digit gives 0, and a number too
    // large stops at INT64_MAX.
    const Row rows[] = {
        {"2023-06-13 09:30:00", 20230613093000LL},
        {"09:30:00", 93000},
        {"", 0},
        {"2023-06-13", 20230613},
        {"  12:00 ", 1200},
        {"abc", 0},
        {"2023-06-13T09:30:00", 20230613},
        {"99999999999999999999", INT64_MAX},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(dateTimeTextToNumber(row.text), row.number) << row.text;
    }
}

TEST(TickCount, IsTheSystemClockInWholeMilliseconds)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const double ms = GetTickCountMs();
    const double seconds = GetTickCountSeconds();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(ms, std::floor(ms));
    EXPECT_GE(ms, static_cast<double>(before));
    EXPECT_LE(ms, static_cast<double>(after));
    // The millisecond of slack on each side absorbs rounding in the seconds value.
    EXPECT_GE(seconds * 1000.0, static_cast<double>(before) - 1.0);
    EXPECT_LE(seconds * 1000.0, static_cast<double>(after) + 1.0);
}

// A steady count from the program's start, in whole milliseconds: never backwards, and it
// moves with a steady timer rather than with the calendar.
TEST(TickCount, SecondsAreSteadyWholeMillisecondsSinceTheStart)
{
    // Started before the first count and read after the second, so its span encloses theirs and
    // bounds the difference from above.
    QElapsedTimer steady;
    steady.start();
    const double first = GetTickCountSec();
    QThread::msleep(30);
    const double second = GetTickCountSec();
    const double elapsed = static_cast<double>(steady.elapsed()) / 1000.0;
    EXPECT_GE(first, 0.0);
    EXPECT_EQ(second * 1000.0, std::round(second * 1000.0));
    // Counts in whole milliseconds can make a 30 ms sleep look one shorter, hence 0.029.
    EXPECT_GE(second - first, 0.029);
    EXPECT_LE(second - first, elapsed + 0.002);
}

}  // namespace
