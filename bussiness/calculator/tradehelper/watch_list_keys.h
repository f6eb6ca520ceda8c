#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class CCustomCode;
class CUserData;
}  // namespace norva::pylon::datacenter

// The watch-list record key and list every holder of the user's watch-list shares, and the
// instrument's display name. Stateless; any thread.
namespace norva::pylon::tradehelper {

// Exchange name, "_", code ("SEHK_00700"); an exchange without a name gives "_00700"; "" for no
// record. The market tab is not part of the key.
std::string MakeCustomCodeKey(const std::shared_ptr<datacenter::CCustomCode>& code);
// The stored watch-list records in the store's order; an empty element where a stored record is
// not a watch-list record.
std::vector<std::shared_ptr<datacenter::CCustomCode>> GetCustomCodeList(
    const std::shared_ptr<datacenter::CUserData>& userData, int typeId);
// The first non-empty name in the order of the UI language; "--" without an instrument.
QString GetInstrDisplayName(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);

}  // namespace norva::pylon::tradehelper
