#pragma once

#include <cstdint>
#include <string>

namespace norva::pylon::utils {

// The system clock in whole milliseconds since 1970-01-01 UTC. It follows changes of the system
// clock, so a duration measured across such a change is off by the change. Any thread.
double GetTickCountMs();
// The same time in seconds, the milliseconds as the fraction. Any thread.
double GetTickCountSeconds();
// Seconds since the program started on the steady clock, in whole milliseconds divided by 1000:
// for durations and ticks that a change of the system clock must not move. Any thread.
double GetTickCountSec();

// Hong Kong times: the UTC time plus 8 hours read as UTC calendar fields, so the machine's
// time-zone data is never used. Seconds are a 64-bit count since 1970-01-01 UTC. Any thread.

// "MM/dd" + separator + "hh:mm:ss"; empty when the time is outside the calendar's range.
std::string formatHkTime(std::int64_t seconds, const std::string& separator);
// "hh:mm:ss"; empty when the time is outside the calendar's range.
std::string formatHkClock(std::int64_t seconds);
// A time of day given as the number hhmmss to "hh:mm".
std::string formatHourMinute(int hhmmss);
// Drops every "-", " " and ":" and reads the leading decimal digits of the rest: "2023-06-13 09:30:00"
// gives 20230613093000, "09:30:00" gives 93000, a text without leading digits gives 0.
std::int64_t dateTimeTextToNumber(const std::string& text);

}  // namespace norva::pylon::utils
