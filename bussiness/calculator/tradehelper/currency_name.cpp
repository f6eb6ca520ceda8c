/*
 * Looks the currency field up by name through protobuf reflection, so one function serves
 * unrelated message types and needs none of their headers.
 */
#include "bussiness/calculator/tradehelper/currency_name.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "common/msg/message_type_registry.h"

namespace norva::pylon::tradehelper {

std::string GetCurrencyName(const google::protobuf::Message& record)
{
    const auto* field = record.GetDescriptor()->FindFieldByName("currency");
    // GetEnumValue accepts only a singular enum field, hence these checks before it.
    if (field == nullptr || field->is_repeated() || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_ENUM) {
        return std::string();
    }
    return utils::GetEnumValueName(record, "currency", record.GetReflection()->GetEnumValue(record, field));
}

}  // namespace norva::pylon::tradehelper
