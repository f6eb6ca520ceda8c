#pragma once

// The series id of a trade request: the local date and time now, moved forward by the request
// counter in days, in ms since the epoch, times 1,000 (Qt's local-time arithmetic, value for
// value). Qt reads the time-zone file on each local-time conversion when TZ is unset, some 20 us
// a request; where local time keeps one offset from now on, moving forward by n days is exactly
// n times 86,400,000 ms, and no zone is consulted. Whether that holds is checked at most once a
// minute, so a change of the machine's zone is followed within a minute. Any thread.

#include <cstdint>
#include <mutex>

namespace norva::pylon::zhongtai {

class CSeriesIdClock
{
public:
    // The id of the counter's n-th request at nowMs (ms since the epoch).
    uint64_t make(int64_t nowMs, int64_t counter);
    // Whether ids at nowMs are computed without consulting the zone (checked again after a minute).
    bool fixedOffset(int64_t nowMs);
    // The process-wide clock of the trade clients.
    static CSeriesIdClock& instance();

    static constexpr int64_t kRecheckMs = 60000;

private:
    // True when local time keeps its present offset at every later date, as Qt computes it.
    static bool fixedOffsetFrom(int64_t nowMs);

    std::mutex m_mutex;
    bool m_bFixed = false;
    int64_t m_nCheckedMs = 0;
    bool m_bChecked = false;
};

}  // namespace norva::pylon::zhongtai
