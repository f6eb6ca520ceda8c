#pragma once

#include <memory>
#include <string>

namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common

namespace norva::pylon::tradehelper {

// The code a trader reads: the internal code where the configuration shows it (futures and
// options but main contracts) and the record has one, else the instrument code, which every
// record has; empty without a record. Reads the system configuration. Any thread.
std::string shownInstrumentCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);

}  // namespace norva::pylon::tradehelper
