// Series ids: Qt's local-time arithmetic value for value (the local date and time now moved
// forward by the request counter in days, ms since the epoch, times 1,000), in zones of one
// offset, where no zone is consulted, and in zones with summer time, around their changes.

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bussiness/zhongtai/series_id_clock.h"

namespace {

using norva::pylon::zhongtai::CSeriesIdClock;

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kHourMs = 3600000;

// TZ for the scope of a case.
class CZone
{
public:
    explicit CZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~CZone()
    {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

uint64_t qtId(int64_t nowMs, int64_t counter)
{
    return static_cast<uint64_t>(
               QDateTime::fromMSecsSinceEpoch(nowMs, Qt::LocalTime).addDays(counter).toMSecsSinceEpoch()) *
           1000u;
}

std::vector<int64_t> counters()
{
    std::vector<int64_t> out;
    for (int64_t n = 0; n <= 800; ++n) {
        out.push_back(n);
    }
    // Past 2037, where Qt approximates summer time, and far ahead.
    for (const int64_t n : {4000, 5248, 5459, 5612, 20000, 100000, 200000, 1000000}) {
        out.push_back(n);
    }
    return out;
}

TEST(SeriesIdClock, SameValuesAsQtLocalTime)
{
    // London changes at 2026-03-29 and 2026-10-25 01:00 UTC, New York at 2026-03-08 07:00 and
    // 2026-11-01 06:00 UTC.
    const int64_t londonSpring = 1774746000000;
    const int64_t londonAutumn = 1792890000000;
    const int64_t yorkSpring = 1772953200000;
    const int64_t yorkAutumn = 1793512800000;
    const auto around = [](int64_t change) {
        return std::vector<int64_t>{change - kHourMs - 1, change - 1, change, change + kHourMs / 2, change + kHourMs};
    };
    struct Row
    {
        const char* zone;
        bool fixed;
        std::vector<int64_t> nows;
    };
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    std::vector<Row> rows = {
        {"UTC", true, {now, londonSpring, 1798372800123}},
        {"Asia/Hong_Kong", true, {now, londonAutumn, 1798372800123}},
        {"Europe/London", false, around(londonSpring)},
        {"America/New_York", false, around(yorkAutumn)},
    };
    for (const int64_t t : around(londonAutumn)) {
        rows[2].nows.push_back(t);
    }
    for (const int64_t t : around(yorkSpring)) {
        rows[3].nows.push_back(t);
    }
    for (const Row& row : rows) {
        const CZone zone(row.zone);
        for (const int64_t t : row.nows) {
            CSeriesIdClock clock;
            EXPECT_EQ(clock.fixedOffset(t), row.fixed) << row.zone << " at " << t;
            for (const int64_t n : counters()) {
                ASSERT_EQ(clock.make(t, n), qtId(t, n)) << row.zone << " at " << t << " counter " << n;
            }
        }
    }
}

// The id's form, with literal values: ms of the moved local time, times 1,000; a day across a
// change to summer time is 23 hours long.
TEST(SeriesIdClock, FormOfTheId)
{
    {
        const CZone zone("Asia/Hong_Kong");
        CSeriesIdClock clock;
        // 2026-12-27 20:00:00.123 in Hong Kong, three days on.
        EXPECT_EQ(clock.make(1798372800123, 3), uint64_t(1798372800123 + 3 * kDayMs) * 1000u);
        EXPECT_EQ(clock.make(1798372800123, 3) % 1000u, 0u);
    }
    {
        const CZone zone("Europe/London");
        CSeriesIdClock clock;
        // 2026-03-28 12:00 GMT, one day on: 2026-03-29 12:00 BST, 11:00 UTC.
        EXPECT_EQ(clock.make(1774699200000, 1), uint64_t(1774699200000 + kDayMs - kHourMs) * 1000u);
        EXPECT_EQ(clock.make(1774699200000, 0), uint64_t(1774699200000) * 1000u);
    }
    // A clock follows a change of the zone within its re-check interval.
    CSeriesIdClock clock;
    {
        const CZone zone("UTC");
        EXPECT_TRUE(clock.fixedOffset(1774699200000));
    }
    {
        const CZone zone("Europe/London");
        EXPECT_TRUE(clock.fixedOffset(1774699200000 + 1000)) << "not yet checked again";
        EXPECT_FALSE(clock.fixedOffset(1774699200000 + CSeriesIdClock::kRecheckMs));
        EXPECT_EQ(clock.make(1774699200000 + CSeriesIdClock::kRecheckMs, 1),
                  qtId(1774699200000 + CSeriesIdClock::kRecheckMs, 1));
    }
}

}  // namespace
