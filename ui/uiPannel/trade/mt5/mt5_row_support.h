#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}

namespace norva::pylon::ui::mt5_rows {

// A price or amount with the record's own decimals and thousands separators.
QString price(double value, std::uint32_t digits);
// A volume in 1/10000 of a trading unit, in units with 2 decimals.
double lots(std::uint64_t volume);
QString lotsText(std::uint64_t volume);
// Seconds since 1970 as local "yyyy-MM-dd hh:mm:ss" / "yyyy-MM-dd".
QString localDateTime(std::int64_t seconds);
QString localDate(std::int64_t seconds);
// The value printed with 2 fixed decimals and read back.
double roundedToCents(double value);
// The rise-colour setting (1 swaps rise and fall); 0 without settings.
int upColorSetting();
// The forex instrument of the code, over all exchanges; null when the contract data lacks it.
std::shared_ptr<norva::common::InstrumentInfo> findInstrument(datacenter::IDataCenter* center, const std::string& code);

}  // namespace norva::pylon::ui::mt5_rows
