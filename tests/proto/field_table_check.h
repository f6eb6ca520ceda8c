#pragma once

// Compares generated schema descriptors with field and enum tables written out by hand, so a
// renumbered, renamed, retyped or reordered field fails a test instead of a peer's parse.

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace norva::prototest {

struct FieldRow
{
    int number;
    const char* name;
    // Scalar type name, or the full name of the enum or message type; "repeated " in front
    // for a repeated field.
    const char* type;
    const char* oneof = nullptr;
};

struct MessageRow
{
    const char* name;
    std::vector<FieldRow> fields;
};

struct EnumRow
{
    const char* name;
    int count;
    // "A=0 B C=100 D": a value without "=n" takes the previous number + 1.
    const char* values;
};

inline std::string describeType(const google::protobuf::FieldDescriptor* field)
{
    using google::protobuf::FieldDescriptor;
    std::string text = field->is_repeated() ? "repeated " : "";
    switch (field->type()) {
        case FieldDescriptor::TYPE_ENUM:
            return text + field->enum_type()->full_name();
        case FieldDescriptor::TYPE_MESSAGE:
        case FieldDescriptor::TYPE_GROUP:
            return text + field->message_type()->full_name();
        default:
            return text + FieldDescriptor::TypeName(field->type());
    }
}

inline std::vector<std::pair<std::string, int>> parseEnumValues(const char* values)
{
    std::vector<std::pair<std::string, int>> result;
    std::istringstream in(values);
    std::string token;
    int next = 0;
    while (in >> token) {
        const auto eq = token.find('=');
        if (eq != std::string::npos) {
            next = std::stoi(token.substr(eq + 1));
            token.resize(eq);
        }
        result.emplace_back(token, next++);
    }
    return result;
}

// Every field of `descriptor`, in declaration order, against the row's table.
inline void expectFields(const google::protobuf::Descriptor* descriptor, const MessageRow& row)
{
    ASSERT_NE(descriptor, nullptr) << row.name;
    ASSERT_EQ(descriptor->field_count(), static_cast<int>(row.fields.size())) << row.name;
    EXPECT_EQ(descriptor->nested_type_count(), 0) << row.name;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        const FieldRow& want = row.fields[static_cast<size_t>(i)];
        SCOPED_TRACE(std::string(row.name) + "." + want.name);
        EXPECT_EQ(field->number(), want.number);
        EXPECT_EQ(field->name(), want.name);
        EXPECT_EQ(describeType(field), want.type);
        const auto* oneof = field->real_containing_oneof();
        EXPECT_EQ(oneof ? oneof->name() : std::string(), want.oneof ? want.oneof : "");
        EXPECT_FALSE(field->has_presence() && !oneof && !field->message_type()) << "proto3 optional";
    }
}

// The file's top-level messages in declaration order, which fixes base + index ids.
inline void expectMessageOrder(const google::protobuf::FileDescriptor* file,
                               const std::vector<MessageRow>& table)
{
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->message_type_count(), static_cast<int>(table.size())) << file->name();
    for (int i = 0; i < file->message_type_count(); ++i) {
        EXPECT_EQ(file->message_type(i)->name(), table[static_cast<size_t>(i)].name)
            << file->name() << " position " << i;
    }
}

// All values of an enum, compared as a set of (name, number) pairs.
inline void expectEnum(const google::protobuf::EnumDescriptor* descriptor, const EnumRow& row)
{
    ASSERT_NE(descriptor, nullptr) << row.name;
    const auto values = parseEnumValues(row.values);
    ASSERT_EQ(static_cast<int>(values.size()), row.count) << "table of " << row.name;
    EXPECT_EQ(descriptor->value_count(), row.count) << row.name;
    for (const auto& [name, number] : values) {
        const auto* value = descriptor->FindValueByName(name);
        ASSERT_NE(value, nullptr) << row.name << "." << name;
        EXPECT_EQ(value->number(), number) << row.name << "." << name;
    }
}

inline void PrintTo(const MessageRow& row, std::ostream* out)
{
    *out << row.name;
}
inline void PrintTo(const EnumRow& row, std::ostream* out)
{
    *out << row.name;
}

template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

}  // namespace norva::prototest
