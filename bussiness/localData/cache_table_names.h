#pragma once

// Names of the cache's data tables. Every part of a name is the schema name of an enum value
// (empty for a number outside the enum), so a built name holds only letters, digits and "_":
//   instruments  "I_" exchange "_" category "_" product     I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES
//   plates       "P_" zone "_" plate type                   P_HK_ETF
//   K-lines      "K_" period "_" exchange                   K_DAY_SEHK
// A name read back from the file is put into a statement only when the same rules can build it.
// All functions are stateless; any thread.

#include <string>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace norva::common {
class InstrumentInfo;
class PlateSharedInfo;
}  // namespace norva::common

namespace norva::pylon::db {

std::string instrumentTableName(const norva::common::InstrumentInfo& instrument);
std::string plateTableName(const norva::common::PlateSharedInfo& plate);
// From the fields "peroid_type" and "exchange" of a K-line request or response.
std::string klineTableName(const google::protobuf::Message& message);

bool isInstrumentTableName(const std::string& name);
bool isPlateTableName(const std::string& name);

}  // namespace norva::pylon::db
