/*
 * Reads the clocks and converts between times, packed digits and text. Both Hong Kong formatters
 * go through hkFields, which shifts the time by eight hours and lets gmtime_r split it into
 * fields, and they return an empty string when it fails. GetTickCountMs and GetTickCountSeconds
 * follow the system clock, while GetTickCountSec counts from a steady-clock point taken at load.
 */
#include "common/utils/time_utils.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

namespace norva::pylon::utils {
namespace {

constexpr std::int64_t kHkOffsetSeconds = 28800;

// Taken while the program loads, so the count is the time since the program started.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

bool hkFields(std::int64_t seconds, std::tm& fields)
{
    // Adding the offset near the top of the range would overflow a signed integer, which is
    // undefined behaviour, so such times are refused first.
    if (seconds > std::numeric_limits<std::int64_t>::max() - kHkOffsetSeconds) {
        return false;
    }
    const std::time_t shifted = static_cast<std::time_t>(seconds + kHkOffsetSeconds);
    static_assert(sizeof(std::time_t) >= 8, "Hong Kong times need a 64-bit time_t");
    return gmtime_r(&shifted, &fields) != nullptr;
}

std::string twoDigits(int value)
{
    std::string text = std::to_string(value);
    if (text.size() == 1) {
        text.insert(0, "0");
    }
    return text;
}

}  // namespace

double GetTickCountMs()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double GetTickCountSeconds()
{
    return GetTickCountMs() / 1000.0;
}

double GetTickCountSec()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now() - kProcessStart).count()) / 1000.0;
}

std::string formatHkTime(std::int64_t seconds, const std::string& separator)
{
    std::tm t{};
    if (!hkFields(seconds, t)) {
        return std::string();
    }
    char head[16];
    char tail[16];
    std::snprintf(head, sizeof(head), "%02d/%02d", t.tm_mon + 1, t.tm_mday);
    std::snprintf(tail, sizeof(tail), "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return head + separator + tail;
}

std::string formatHkClock(std::int64_t seconds)
{
    std::tm t{};
    if (!hkFields(seconds, t)) {
        return std::string();
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string formatHourMinute(int hhmmss)
{
    // 93000 / 10000 is 9 and 93000 / 100 % 100 is 30, which gives "09:30"; the seconds are
    // dropped.
    return twoDigits(hhmmss / 10000) + ":" + twoDigits(hhmmss / 100 % 100);
}

std::int64_t dateTimeTextToNumber(const std::string& text)
{
    std::int64_t value = 0;
    for (char c : text) {
        if (c == '-' || c == ' ' || c == ':') {
            continue;
        }
        // Any other character ends the number: "2023-06-13T09:30" stops at the T and gives
        // 20230613.
        if (c < '0' || c > '9') {
            break;
        }
        const int digit = c - '0';
        // Tested before the multiplication so that value * 10 + digit can't overflow; a longer
        // number saturates at the int64 maximum.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            return std::numeric_limits<std::int64_t>::max();
        }
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace norva::pylon::utils
