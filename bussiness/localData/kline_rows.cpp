#include "bussiness/localData/kline_rows.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cinttypes>
#include <cstdio>

#include "common/db/sqlite_db.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::db {
namespace gp = google::protobuf;

namespace {

constexpr const char* kKeyField = "KLineKey";
constexpr int kSqliteInteger = 1;

const gp::Descriptor* klineDescriptor()
{
    return norva::quote::KlineData::descriptor();
}

const char* declaredType(const gp::FieldDescriptor* field)
{
    switch (field->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32:
    case gp::FieldDescriptor::CPPTYPE_ENUM:
        return "INTEGER";
    case gp::FieldDescriptor::CPPTYPE_INT64:
        return "BIGINT";
    case gp::FieldDescriptor::CPPTYPE_UINT32:
        return "INTEGER UNSIGNED";
    case gp::FieldDescriptor::CPPTYPE_UINT64:
        return "BIGINT UNSIGNED";
    case gp::FieldDescriptor::CPPTYPE_DOUBLE:
        return "DOUBLE";
    case gp::FieldDescriptor::CPPTYPE_BOOL:
        return "BOOLEAN";
    case gp::FieldDescriptor::CPPTYPE_STRING:
        return "varchar(50)";
    default:
        return "";
    }
}

// A column's integer: SQLite's own when it stores an integer, else the leading decimal number of
// its text (both give the same for an integer).
std::int64_t columnInteger(const CSqliteQuery& query, int index)
{
    return query.columnType(index) == kSqliteInteger ? query.columnInt64(index) : leadingInteger(query.columnText(index));
}

}  // namespace

std::string klineCreateStatement(const std::string& table)
{
    const gp::Descriptor* descriptor = klineDescriptor();
    std::string statement = "CREATE TABLE " + table + "(" + "code varchar(50)," + "exchange INTEGER,";
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const gp::FieldDescriptor* field = descriptor->field(i);
        if (i > 0) {
            statement += ",";
        }
        statement += field->name() + " " + declaredType(field);
    }
    return statement + ",PRIMARY KEY (code,KLineKey));";
}

std::string klineInsertStatement(const std::string& table)
{
    const gp::Descriptor* descriptor = klineDescriptor();
    std::string names;
    std::string marks;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        names += (i > 0 ? "," : "") + descriptor->field(i)->name();
        marks += i + 1 < descriptor->field_count() ? "?," : "?";
    }
    return "INSERT OR REPLACE INTO " + table + " (code,exchange," + names + ")" + " values(?,?," + marks + ")" + ";";
}

void bindKlineFields(CSqliteStatement& statement, const norva::quote::KlineData& kline)
{
    const gp::Descriptor* descriptor = klineDescriptor();
    const gp::Reflection* reflection = kline.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const gp::FieldDescriptor* field = descriptor->field(i);
        const int index = i + 3;
        if (field->name() == kKeyField) {
            // As its unsigned decimal text; the column's integer affinity stores it as an integer.
            char text[24];
            std::snprintf(text, sizeof(text), "%" PRIu64, reflection->GetUInt64(kline, field));
            statement.bindText(index, text);
            continue;
        }
        switch (field->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            statement.bindInt(index, reflection->GetInt32(kline, field));
            break;
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            statement.bindInt(index, reflection->GetBool(kline, field) ? 1 : 0);
            break;
        case gp::FieldDescriptor::CPPTYPE_ENUM:
            statement.bindInt(index, reflection->GetEnumValue(kline, field));
            break;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            statement.bindInt64(index, reflection->GetInt64(kline, field));
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            statement.bindInt64(index, reflection->GetUInt32(kline, field));
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            statement.bindInt64(index, static_cast<std::int64_t>(reflection->GetUInt64(kline, field)));
            break;
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            statement.bindDouble(index, reflection->GetDouble(kline, field));
            break;
        case gp::FieldDescriptor::CPPTYPE_STRING:
            statement.bindText(index, reflection->GetString(kline, field).c_str());
            break;
        default:
            break;
        }
    }
}

CKlineColumns::CKlineColumns(const CSqliteQuery& query)
{
    const gp::Descriptor* descriptor = klineDescriptor();
    for (int index = 0; index < query.columnCount(); ++index) {
        const char* name = query.columnName(index);
        const gp::FieldDescriptor* field = name ? descriptor->FindFieldByName(name) : nullptr;
        if (field == nullptr) {
            continue;
        }
        switch (field->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT64:
        case gp::FieldDescriptor::CPPTYPE_UINT64:
        case gp::FieldDescriptor::CPPTYPE_ENUM:
            m_vecColumns.push_back({index, field});
            break;
        default:
            break;
        }
    }
}

void CKlineColumns::read(const CSqliteQuery& query, norva::quote::KlineData& kline) const
{
    const gp::Reflection* reflection = kline.GetReflection();
    for (const Column& column : m_vecColumns) {
        const std::int64_t value = columnInteger(query, column.index);
        switch (column.field->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT64:
            reflection->SetInt64(&kline, column.field, value);
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            reflection->SetUInt64(&kline, column.field, static_cast<std::uint64_t>(value));
            break;
        default:
            reflection->SetEnumValue(&kline, column.field, static_cast<int>(value));
            break;
        }
    }
}

}  // namespace norva::pylon::db
