/*
 * Turns the present time and a request counter into a series id. make asks fixedOffset whether
 * plain multiplication is enough and otherwise lets Qt move the local date; the cached verdict is
 * shared under a mutex.
 */
#include "bussiness/zhongtai/series_id_clock.h"

#include <QDateTime>
#include <QTimeZone>

namespace norva::pylon::zhongtai {

namespace {

constexpr int64_t kDayMs = 86400000;

// Moves by calendar days, not by 24 hours: across a spring clock change one day can add 82,800,000
// ms instead of 86,400,000.
int64_t qtMovedForward(int64_t nowMs, int64_t days)
{
    return QDateTime::fromMSecsSinceEpoch(nowMs, Qt::LocalTime).addDays(days).toMSecsSinceEpoch();
}

}  // namespace

CSeriesIdClock& CSeriesIdClock::instance()
{
    static CSeriesIdClock clock;
    return clock;
}

bool CSeriesIdClock::fixedOffsetFrom(int64_t nowMs)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid()) {
        return false;
    }
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
    if (zone.hasTransitions() && zone.nextTransition(now).atUtc.isValid()) {
        return false;
    }
    // Compares two dates half a year apart, so that summer and winter time show up as different.
    if (zone.hasDaylightTime() && zone.isDaylightTime(now) != zone.isDaylightTime(now.addDays(183))) {
        return false;
    }
    // Qt's local time (the C library's zone) must agree with the zone read here: every second
    // week for two years, and far ahead, where Qt approximates.
    for (int64_t days = 0; days <= 730; days += 13) {
        if (qtMovedForward(nowMs, days) != nowMs + days * kDayMs) {
            return false;
        }
    }
    for (const int64_t days : {5000, 20000, 100000, 1000000}) {
        if (qtMovedForward(nowMs, days) != nowMs + days * kDayMs) {
            return false;
        }
    }
    return true;
}

bool CSeriesIdClock::fixedOffset(int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The last test catches a system clock that was set back, which would otherwise keep the old
    // verdict for too long.
    if (!m_bChecked || nowMs - m_nCheckedMs >= kRecheckMs || nowMs < m_nCheckedMs) {
        m_bFixed = fixedOffsetFrom(nowMs);
        m_nCheckedMs = nowMs;
        m_bChecked = true;
    }
    return m_bFixed;
}

uint64_t CSeriesIdClock::make(int64_t nowMs, int64_t counter)
{
    // With a fixed offset, nowMs 1,700,000,000,000 and counter 2 give 1,700,172,800,000 ms, so the
    // id is 1,700,172,800,000,000.
    const int64_t ms = fixedOffset(nowMs) ? nowMs + counter * kDayMs : qtMovedForward(nowMs, counter);
    return static_cast<uint64_t>(ms) * 1000u;
}

}  // namespace norva::pylon::zhongtai
