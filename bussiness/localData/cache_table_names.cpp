#include "bussiness/localData/cache_table_names.h"

#include <google/protobuf/descriptor.h>

#include <initializer_list>
#include <string_view>

#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "common_type_def.pb.h"

namespace norva::pylon::db {
namespace gp = google::protobuf;

namespace {

using utils::GetEnumValueName;

// Whether text is the parts joined by "_", each part a value name of its enum or empty. Value
// names hold "_" themselves, so every split is tried.
bool matchesParts(std::string_view text, const gp::EnumDescriptor* const* enums, int count)
{
    const gp::EnumDescriptor* first = enums[0];
    auto rest = [&](std::string_view part) {
        if (text.substr(0, part.size()) != part) {
            return false;
        }
        const std::string_view after = text.substr(part.size());
        if (count == 1) {
            return after.empty();
        }
        return !after.empty() && after.front() == '_' && matchesParts(after.substr(1), enums + 1, count - 1);
    };
    if (rest(std::string_view())) {
        return true;
    }
    for (int i = 0; i < first->value_count(); ++i) {
        if (rest(first->value(i)->name())) {
            return true;
        }
    }
    return false;
}

bool matchesName(const std::string& name, std::string_view prefix,
                 std::initializer_list<const gp::EnumDescriptor*> enums)
{
    const std::string_view text(name);
    return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix &&
           matchesParts(text.substr(prefix.size()), enums.begin(), static_cast<int>(enums.size()));
}

}  // namespace

std::string instrumentTableName(const norva::common::InstrumentInfo& instrument)
{
    const auto& base = instrument.base();
    const auto& product = instrument.proc();
    return "I_" + GetEnumValueName(base, "exchange", base.exchange()) + "_" +
           GetEnumValueName(product, "category_type", product.category_type()) + "_" +
           GetEnumValueName(product, "product_type", product.product_type());
}

std::string plateTableName(const norva::common::PlateSharedInfo& plate)
{
    return "P_" + GetEnumValueName(plate, "zone", plate.zone()) + "_" +
           GetEnumValueName(plate, "plate_type", plate.plate_type());
}

std::string klineTableName(const gp::Message& message)
{
    const gp::Descriptor* descriptor = message.GetDescriptor();
    const gp::Reflection* reflection = message.GetReflection();
    auto part = [&](const char* fieldName) {
        const gp::FieldDescriptor* field = descriptor->FindFieldByName(fieldName);
        const int number = field && field->cpp_type() == gp::FieldDescriptor::CPPTYPE_ENUM
                               ? reflection->GetEnumValue(message, field)
                               : 0;
        return GetEnumValueName(message, fieldName, number);
    };
    return "K_" + part("peroid_type") + "_" + part("exchange");
}

bool isInstrumentTableName(const std::string& name)
{
    return matchesName(name, "I_",
                       {norva::common::ExchangeType_descriptor(), norva::common::CategoryType_descriptor(),
                        norva::common::ProductType_descriptor()});
}

bool isPlateTableName(const std::string& name)
{
    return matchesName(name, "P_",
                       {norva::common::ZoneType_descriptor(), norva::common::PlateType_descriptor()});
}

}  // namespace norva::pylon::db
