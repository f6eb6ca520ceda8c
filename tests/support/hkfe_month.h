#pragma once

#include <ctime>
#include <string>

namespace norva::test {

// This month's HKFE contract code of a root by the Hong Kong date ("HSI" -> "HSIF7" in January
// 2027), as the stand-ins' fixtures name the month their futures records trade.
inline std::string hkfeMonthCode(const std::string& root)
{
    const std::time_t hongKong = std::time(nullptr) + 8 * 3600;
    std::tm day{};
    gmtime_r(&hongKong, &day);
    return root + "FGHJKMNQUVXZ"[day.tm_mon] + std::to_string((1900 + day.tm_year) % 10);
}

}  // namespace norva::test
