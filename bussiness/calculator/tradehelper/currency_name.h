#pragma once

#include <string>

namespace google::protobuf {
class Message;
}

namespace norva::pylon::tradehelper {

// The enum value name of the record's "currency" field ("HKD"): the store key of a futures
// balance. Empty when the record has no such enum field. Any thread.
std::string GetCurrencyName(const google::protobuf::Message& record);

}  // namespace norva::pylon::tradehelper
