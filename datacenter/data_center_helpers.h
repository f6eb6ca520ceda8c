#pragma once

#include <QDate>

#include <functional>
#include <memory>
#include <string>

namespace norva::pylon::datacenter {

class CCustomCode;

// Helpers that the stores take from the quote and configuration layers above them. An unset
// helper falls back to the rule it stands for: today = Beijing's date, the broker's trading day
// whatever the machine's zone; show-MT5 = the system configuration's "is_show_mt5", watch-list
// key = the name of the entry's exchange, "_" and its code, HK stock = exchange SEHK with category
// STOCKS (or INDEX when indexes are allowed).
struct DataCenterHelpers
{
    std::function<QDate()> m_fnToday;
    std::function<bool()> m_fnIsShowMt5;
    std::function<std::string(const std::shared_ptr<CCustomCode>&)> m_fnCustomCodeKey;
    std::function<bool(int exchange, int category, bool allowIndex)> m_fnIsHkStock;
};

// Registers the helpers once for the life of the process, at start-up; a later call is refused
// with a logged error and answers false, and the first helpers stay. Any thread.
bool setDataCenterHelpers(DataCenterHelpers helpers);

// Any thread.
QDate dataCenterToday();
bool dataCenterShowMt5();
std::string dataCenterCustomCodeKey(const std::shared_ptr<CCustomCode>& code);
bool dataCenterIsHkStock(int exchange, int category, bool allowIndex);

}  // namespace norva::pylon::datacenter
