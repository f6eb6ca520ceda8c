#pragma once

#include <QDate>

#include <functional>
#include <memory>
#include <string>

namespace norva::pylon::datacenter {

class CCustomCode;

// Helpers that the stores take from the quote and configuration layers above them. The
// application registers the shared implementations at start-up, before the first store exists;
// tests register their own. Unset helpers fall back to: today = the local date, show-MT5 = the
// system configuration's "is_show_mt5", watch-list key = empty text, HK stock = false.
struct DataCenterHelpers
{
    std::function<QDate()> m_fnToday;
    std::function<bool()> m_fnIsShowMt5;
    std::function<std::string(const std::shared_ptr<CCustomCode>&)> m_fnCustomCodeKey;
    std::function<bool(int exchange, int category, bool allowIndex)> m_fnIsHkStock;
};

// GUI thread, during start-up (or a test's set-up), while no store is in use.
void setDataCenterHelpers(DataCenterHelpers helpers);

// Any thread.
QDate dataCenterToday();
bool dataCenterShowMt5();
std::string dataCenterCustomCodeKey(const std::shared_ptr<CCustomCode>& code);
bool dataCenterIsHkStock(int exchange, int category, bool allowIndex);

}  // namespace norva::pylon::datacenter
