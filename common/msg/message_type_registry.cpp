/*
 * Derives numeric message ids and readable field texts from protobuf descriptors. Start-up stores
 * a base number for each schema file it finds, keyed by file descriptor, and an id is that base
 * plus the message's index, so the order of the file list is part of each id. The enum helpers
 * find a field by name and then search its enum type by number or by name, while the field-to-text
 * conversion reads values through reflection. The exchange lookups keep the descriptors they have
 * found between calls. The display names come from two tables indexed by number and pass through
 * Qt's translation.
 */
#include "common/msg/message_type_registry.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QCoreApplication>

#include <array>
#include <charconv>
#include <cstdint>
#include <map>

#include "common/log/norva_log.h"

namespace norva::pylon::utils {
namespace gp = google::protobuf;

namespace {

// Position x 200 is the file's base number. "quote_inner_msg_def.proto" is not built, so its
// lookup fails and base 400 stays unused.
constexpr std::array<const char*, 10> kSchemaFiles = {
    "common_msg_def.proto",
    "quote_msg_def.proto",
    "quote_inner_msg_def.proto",
    "trade_common_msg_def.proto",
    "trade_msg_def.proto",
    "ayers_data.proto",
    "mt5_msg.proto",
    "client_msg_def.proto",
    "base_msg_def.proto",
    "calc_msg_def.proto",
};
// The ranges of two files stay apart while a file has at most 200 top-level messages: position 3
// starts at 600 and position 4 at 800, so index 200 in the former would also give 800.
constexpr int kFileBaseStep = 200;

// Written only by InitMessageTypeRegistry during start-up, read without a lock afterwards.
std::map<const gp::FileDescriptor*, int32_t>& registryTable()
{
    // A function-local static is built on first use, so the table does not depend on the order in
    // which globals are constructed.
    static std::map<const gp::FileDescriptor*, int32_t> table;
    return table;
}

// Shared guard of the enum helpers: a null descriptor, an unknown field name and a field of
// another type all end in one warning and nullptr, which the callers turn into an empty name or 0.
const gp::EnumDescriptor* enumTypeOf(const gp::Descriptor* descriptor, const std::string& fieldName)
{
    const gp::FieldDescriptor* field = descriptor ? descriptor->FindFieldByName(fieldName) : nullptr;
    if (field == nullptr || field->cpp_type() != gp::FieldDescriptor::CPPTYPE_ENUM) {
        NLOG_WARN << "no enum field " << fieldName << " in "
                  << (descriptor ? descriptor->full_name() : std::string("?"));
        return nullptr;
    }
    return field->enum_type();
}

template <typename T>
std::string integerText(T value)
{
    // The longest 64-bit values take 20 characters, for example -9223372036854775808, so the
    // conversion cannot run out of room. to_chars writes no terminating zero, hence the string
    // built up to result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Equivalent of printf "%f", but always with a '.' whatever the process locale says.
std::string doubleText(double value)
{
    // The largest double has 309 digits before the point in fixed notation; with sign, point and
    // six decimals that makes 317 characters.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) {
        return std::string();
    }
    return std::string(buffer, result.ptr);
}

// An entry's position is its exchange number: 0 is the unknown entry, 15 the Hong Kong securities
// exchange. Inserting or reordering entries would rename the numbers behind them.
// QT_TRANSLATE_NOOP only marks a text for Qt's translation tools; the lookup itself happens in
// displayText.
constexpr std::array<const char*, 35> kExchangeTexts = {
    QT_TRANSLATE_NOOP("QObject", "未知"),
    QT_TRANSLATE_NOOP("QObject", "上海期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "大连商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "郑州商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "中国金融期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "上海能源交易所"),
    QT_TRANSLATE_NOOP("QObject", "上海证券交易所"),
    QT_TRANSLATE_NOOP("QObject", "深圳证券交易所"),
    QT_TRANSLATE_NOOP("QObject", "渤海商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "上海黄金交易所"),
    QT_TRANSLATE_NOOP("QObject", "纽约商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "纽约黄金交易所"),
    QT_TRANSLATE_NOOP("QObject", "芝加哥商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "芝加哥商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "新加坡交易所"),
    QT_TRANSLATE_NOOP("QObject", "香港证券交易所"),
    QT_TRANSLATE_NOOP("QObject", "香港期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "美国证券交易所"),
    QT_TRANSLATE_NOOP("QObject", "澳大利亚证券交易所"),
    QT_TRANSLATE_NOOP("QObject", "马来西亚衍生品交易所"),
    QT_TRANSLATE_NOOP("QObject", "芝加哥期权交易所"),
    QT_TRANSLATE_NOOP("QObject", "迪拜黄金与商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "迪拜商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "欧洲衍生商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "泛欧交易所"),
    QT_TRANSLATE_NOOP("QObject", "ICE加拿大期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "ICE欧洲期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "ICE新加坡交易所"),
    QT_TRANSLATE_NOOP("QObject", "ICE美国期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "伦敦金属交易所"),
    QT_TRANSLATE_NOOP("QObject", "大阪交易所"),
    QT_TRANSLATE_NOOP("QObject", "台湾期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "泰国期货交易所"),
    QT_TRANSLATE_NOOP("QObject", "东京商品交易所"),
    QT_TRANSLATE_NOOP("QObject", "东京证券交易所"),
};

// Indexed by product type number, counted across the rows: 5 is the second text of the third row,
// commodity futures.
constexpr std::array<const char*, 9> kProductTypeTexts = {
    QT_TRANSLATE_NOOP("QObject", "未知类型"),     QT_TRANSLATE_NOOP("QObject", "指数期货"),
    QT_TRANSLATE_NOOP("QObject", "个股期货"),     QT_TRANSLATE_NOOP("QObject", "外汇期货"),
    QT_TRANSLATE_NOOP("QObject", "利率期货"),     QT_TRANSLATE_NOOP("QObject", "商品期货"),
    QT_TRANSLATE_NOOP("QObject", "能源化工期货"), QT_TRANSLATE_NOOP("QObject", "金属期货"),
    QT_TRANSLATE_NOOP("QObject", "农产品期货"),
};

// N is deduced from the table passed in, so the bound follows each table's size: with the nine
// product types, 8 gives a text and 9 gives "-".
template <size_t N>
std::string displayText(const std::array<const char*, N>& table, int number)
{
    if (number < 0 || static_cast<size_t>(number) >= N) {
        return "-";
    }
    // The source text is the lookup key within the context "QObject", which must match the context
    // in the tables' markers. Without a loaded translation Qt returns the source text itself.
    return QCoreApplication::translate("QObject", table[static_cast<size_t>(number)]).toUtf8().toStdString();
}

// FindMessageTypeByName needs the fully qualified name, package included.
constexpr const char* kInstrBaseInfoType = "norva.common.InstrBaseInfo";
constexpr const char* kExchangeField = "exchange";

}  // namespace

void InitMessageTypeRegistry()
{
    const gp::DescriptorPool* pool = gp::DescriptorPool::generated_pool();
    auto& table = registryTable();
    for (size_t i = 0; i < kSchemaFiles.size(); ++i) {
        // A file that is not found leaves a gap but moves no other base, because the base comes
        // from i and not from the number of entries: "client_msg_def.proto" at position 7 gets
        // 1400 either way.
        const gp::FileDescriptor* file = pool->FindFileByName(kSchemaFiles[i]);
        if (file != nullptr) {
            table[file] = static_cast<int32_t>(i) * kFileBaseStep;
        }
    }
}

// The id depends on the concrete type alone, not on field contents: the third message (index 2) of
// "trade_msg_def.proto" at position 4 gives 800 + 2 = 802.
int GetMessageTypeId(std::shared_ptr<gp::Message> message)
{
    if (!message) {
        return -1;
    }
    const gp::Descriptor* descriptor = message->GetDescriptor();
    const auto& table = registryTable();
    auto found = table.find(descriptor->file());
    // Base 0 is also the base of the first schema file, so an id below 200 does not show by itself
    // whether the message's file is registered.
    const int base = found == table.end() ? 0 : found->second;
    // index() is the position among the parent's nested messages, or among the file's top-level
    // messages for a message without a parent.
    return base + descriptor->index();
}

// Only the message's type is used here; `number` need not be the value its field currently holds.
std::string GetEnumValueName(const gp::Message& message, const std::string& fieldName, int number)
{
    const gp::EnumDescriptor* enumType = enumTypeOf(message.GetDescriptor(), fieldName);
    const gp::EnumValueDescriptor* value = enumType ? enumType->FindValueByNumber(number) : nullptr;
    return value ? value->name() : std::string();
}

// A value numbered 0 gives the same result as an unknown name, so the result alone does not tell
// the two apart.
int GetEnumValueByName(const gp::Message& message, const std::string& fieldName, const std::string& valueName)
{
    const gp::EnumDescriptor* enumType = enumTypeOf(message.GetDescriptor(), fieldName);
    const gp::EnumValueDescriptor* value = enumType ? enumType->FindValueByName(valueName) : nullptr;
    return value ? value->number() : 0;
}

std::string GetFieldValueString(const gp::Message& message, const gp::Reflection* reflection,
                                const gp::FieldDescriptor* field)
{
    // Protobuf treats reading a field of another message type, or a repeated field through a
    // singular getter, as a fatal error, so both are ruled out before any getter is called.
    if (reflection == nullptr || field == nullptr || field->containing_type() != message.GetDescriptor() ||
        field->is_repeated()) {
        return std::string();
    }
    switch (field->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            return integerText(reflection->GetInt32(message, field));
        case gp::FieldDescriptor::CPPTYPE_INT64:
            return integerText(reflection->GetInt64(message, field));
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            return integerText(reflection->GetUInt32(message, field));
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            return integerText(reflection->GetUInt64(message, field));
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            return doubleText(reflection->GetDouble(message, field));
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            return reflection->GetBool(message, field) ? "1" : "0";
        case gp::FieldDescriptor::CPPTYPE_ENUM: {
            // GetEnumValue returns the raw number, which may have no name in the schema when the
            // enum is open; the text is empty then.
            const gp::EnumValueDescriptor* value =
                field->enum_type()->FindValueByNumber(reflection->GetEnumValue(message, field));
            return value ? value->name() : std::string();
        }
        // Protobuf maps bytes fields to this C++ type as well, so the text may contain zero bytes
        // or not be valid UTF-8.
        case gp::FieldDescriptor::CPPTYPE_STRING:
            return reflection->GetString(message, field);
        case gp::FieldDescriptor::CPPTYPE_FLOAT:
        case gp::FieldDescriptor::CPPTYPE_MESSAGE:
            return std::string();
    }
    // Reached only for a type outside the listed enumerators. Leaving out a default case lets the
    // compiler warn when an enumerator is not handled.
    return std::string();
}

std::string GetExchangeName(const gp::Message& instrBaseInfo)
{
    // The lists build instrument keys for every visible row each second: the field found by name
    // for the type asked last on this thread is kept, almost always the one instrument type.
    thread_local const gp::Descriptor* t_descriptor = nullptr;
    // Both halves of the cache belong to one thread, so they need no lock and no other thread can
    // see one changed without the other.
    thread_local const gp::FieldDescriptor* t_field = nullptr;
    const gp::Descriptor* descriptor = instrBaseInfo.GetDescriptor();
    if (descriptor != t_descriptor) {
        // A failed search is kept too: the null field stays paired with its descriptor, and the
        // next call for that type goes straight to the warning.
        t_field = descriptor->FindFieldByName(kExchangeField);
        t_descriptor = descriptor;
    }
    const gp::FieldDescriptor* field = t_field;
    // Tested on each call because the cache holds whatever field bears the name; GetEnumValue on a
    // non-enum or repeated field would be fatal.
    if (field == nullptr || field->cpp_type() != gp::FieldDescriptor::CPPTYPE_ENUM || field->is_repeated()) {
        NLOG_WARN << "no exchange field in " << descriptor->full_name();
        return std::string();
    }
    const int number = instrBaseInfo.GetReflection()->GetEnumValue(instrBaseInfo, field);
    const gp::EnumValueDescriptor* value = field->enum_type()->FindValueByNumber(number);
    return value ? value->name() : std::string();
}

int GetExchangeByName(const std::string& name)
{
    // Looked up once: every trade record's instrument code passes here.
    static const gp::EnumDescriptor* const s_exchanges = []() -> const gp::EnumDescriptor* {
        // C++ runs this initialiser once even if several threads arrive together. A null result is
        // kept as well, so later calls then return 0 without searching again.
        const gp::Descriptor* descriptor =
            gp::DescriptorPool::generated_pool()->FindMessageTypeByName(kInstrBaseInfoType);
        return descriptor ? enumTypeOf(descriptor, kExchangeField) : nullptr;
    }();
    if (s_exchanges == nullptr) {
        NLOG_WARN << kInstrBaseInfoType << " is not linked";
        return 0;
    }
    const gp::EnumDescriptor* enumType = s_exchanges;
    const gp::EnumValueDescriptor* value = enumType ? enumType->FindValueByName(name) : nullptr;
    return value ? value->number() : 0;
}

std::string GetExchangeChineseName(int exchange)
{
    return displayText(kExchangeTexts, exchange);
}

std::string GetProductTypeChineseName(int productType)
{
    return displayText(kProductTypeTexts, productType);
}

}  // namespace norva::pylon::utils
