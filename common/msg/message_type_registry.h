#pragma once

// Message-type ids of the wire messages and the enum and display helpers built on the
// schemas' descriptors. The id of a message is the base number of its schema file (200 per
// position in a fixed file table) plus the message's index in that file. The registry reads
// the generated descriptor pool only, so a schema family that is not linked simply gets no
// entry. All functions are free, stateless apart from the registry table, and callable from
// any thread once InitMessageTypeRegistry has run during start-up.

#include <memory>
#include <string>

namespace google::protobuf {
class FieldDescriptor;
class Message;
class Reflection;
}  // namespace google::protobuf

namespace norva::pylon::utils {

// Fills the registry table from the schema file table. GUI thread, once during start-up,
// before any network client exists; later lookups read the table without a lock.
void InitMessageTypeRegistry();

// Id of the message's concrete type; -1 for an empty pointer. A message of a file outside the
// registry counts with base 0. Any thread.
int GetMessageTypeId(std::shared_ptr<google::protobuf::Message> message);

// Schema name of `number` in the enum type of the message's enum field `fieldName` ("SEHK"
// for 15 in "exchange"); empty when the enum has no such value or the field is not an enum
// field of the message. Any thread.
std::string GetEnumValueName(const google::protobuf::Message& message, const std::string& fieldName,
                             int number);

// Number of the value `valueName` in the enum type of the message's enum field `fieldName`;
// 0 when there is none. Any thread.
int GetEnumValueByName(const google::protobuf::Message& message, const std::string& fieldName,
                       const std::string& valueName);

// One singular field as text, independent of the process locale: integers in decimal, double
// with six decimals ("1.500000"), bool "1"/"0", enum by value name, string and bytes as they
// are; float, message and repeated fields give an empty text. For keys and logs only. Any
// thread.
std::string GetFieldValueString(const google::protobuf::Message& message,
                                const google::protobuf::Reflection* reflection,
                                const google::protobuf::FieldDescriptor* field);

// Name of the exchange of a common InstrBaseInfo (its field "exchange"), "SEHK" for 15. Any
// thread.
std::string GetExchangeName(const google::protobuf::Message& instrBaseInfo);

// Number of the common ExchangeType value of that name; 0 (UNKNOWN) for an unknown name. Any
// thread.
int GetExchangeByName(const std::string& name);

// Translated display texts (UTF-8) of a common ExchangeType / ProductType number; "-" for a
// number outside the table. Any thread.
std::string GetExchangeChineseName(int exchange);
std::string GetProductTypeChineseName(int productType);

}  // namespace norva::pylon::utils
