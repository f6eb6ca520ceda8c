/*
 * Builds the SQL for K-line tables and moves KlineData messages into and out of their rows. The
 * create statement, the insert statement and the binding all walk the descriptor in the same index
 * order, and that shared order is what puts each value under its own column. Writing goes through
 * reflection, so a new schema field joins the statements by itself. Reading goes through
 * CKlineColumns, which pairs column names with a fixed setter table once per cursor and then
 * copies row after row without comparing names again.
 */
#include "bussiness/localData/kline_rows.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/db/sqlite_db.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::db {
namespace gp = google::protobuf;

namespace {

// Must match the schema's spelling of the field, and the same name stands as a literal in the
// primary key clause and in the setter table. bindKlineFields reads the field with GetUInt64, so
// it has to stay a uint64.
constexpr const char* kKeyField = "KLineKey";

const gp::Descriptor* klineDescriptor()
{
    return norva::quote::KlineData::descriptor();
}

// The declared type matters to SQLite mainly through its affinity: a name containing INT stores
// integers, varchar stores text without enforcing the 50, and DOUBLE stores reals. Kinds not
// listed get an empty type, which SQLite accepts as a column with no declared type.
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

}  // namespace

// The table name goes into the text unquoted, so callers must pass a plain identifier. With two
// int64 fields a and KLineKey and table t the result is "CREATE TABLE t(code varchar(50),exchange
// INTEGER,a BIGINT,KLineKey BIGINT,PRIMARY KEY (code,KLineKey));".
std::string klineCreateStatement(const std::string& table)
{
    const gp::Descriptor* descriptor = klineDescriptor();
    std::string statement = "CREATE TABLE " + table + "(" + "code varchar(50)," + "exchange INTEGER,";
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const gp::FieldDescriptor* field = descriptor->field(i);
        // The fixed text already ends with a comma after exchange, so the first field adds none.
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
    // Names and marks grow in step, one mark per field. For fields a, b and c they end as "a,b,c"
    // and "?,?,?", which with the two fixed marks gives five parameters.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        names += (i > 0 ? "," : "") + descriptor->field(i)->name();
        marks += i + 1 < descriptor->field_count() ? "?," : "?";
    }
    return "INSERT OR REPLACE INTO " + table + " (code,exchange," + names + ")" + " values(?,?," + marks +
           ")" + ";";
}

void bindKlineFields(CSqliteStatement& statement, const norva::quote::KlineData& kline)
{
    const gp::Descriptor* descriptor = klineDescriptor();
    const gp::Reflection* reflection = kline.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const gp::FieldDescriptor* field = descriptor->field(i);
        // SQLite numbers parameters from 1 and the first two are taken, so field 0 goes to
        // parameter 3 and field 4 to parameter 7. The caller binds 1 and 2 itself.
        const int index = i + 3;
        if (field->name() == kKeyField) {
            // As its unsigned decimal text; the column's integer affinity stores it as an integer.
            char text[24];
            // The largest uint64 has 20 digits, so with the terminator it needs 21 of the 24
            // bytes.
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
                // Widened to 64 bits so that values above 2147483647, such as 3000000000, stay
                // positive.
                statement.bindInt64(index, reflection->GetUInt32(kline, field));
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT64:
                // SQLite integers are signed, so a value above 2^63-1 is stored as a negative
                // number with the same bits. The setters for unsigned fields cast back and recover
                // it.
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
    using norva::quote::KlineData;
    // The columns a read copies, each by the generated setter (reflection costs a chart read
    // about a third of its time); every other column (code, exchange) is skipped.
    static const std::pair<const char*, Setter> kSetters[] = {
        {"high", [](KlineData& k, std::int64_t v) { k.set_high(v); }},
        {"open", [](KlineData& k, std::int64_t v) { k.set_open(v); }},
        {"low", [](KlineData& k, std::int64_t v) { k.set_low(v); }},
        {"close", [](KlineData& k, std::int64_t v) { k.set_close(v); }},
        {"curr_vol", [](KlineData& k, std::int64_t v) { k.set_curr_vol(static_cast<std::uint64_t>(v)); }},
        {"vol", [](KlineData& k, std::int64_t v) { k.set_vol(static_cast<std::uint64_t>(v)); }},
        {"open_interest", [](KlineData& k, std::int64_t v) { k.set_open_interest(static_cast<std::uint64_t>(v)); }},
        {"amount", [](KlineData& k, std::int64_t v) { k.set_amount(v); }},
        {"rise_fall", [](KlineData& k, std::int64_t v) { k.set_rise_fall(v); }},
        {"r_f_ratio", [](KlineData& k, std::int64_t v) { k.set_r_f_ratio(v); }},
        {"settlement_price", [](KlineData& k, std::int64_t v) { k.set_settlement_price(v); }},
        {"pre_settlement", [](KlineData& k, std::int64_t v) { k.set_pre_settlement(v); }},
        {"pre_close", [](KlineData& k, std::int64_t v) { k.set_pre_close(v); }},
        {"update_date_time",
         [](KlineData& k, std::int64_t v) { k.set_update_date_time(static_cast<std::uint64_t>(v)); }},
        {"peroid_type",
         [](KlineData& k, std::int64_t v) {
             // Narrowed to 32 bits first, the width of a protobuf enum value, and then turned into
             // the enum.
             k.set_peroid_type(static_cast<norva::quote::KLinePeriodType>(static_cast<std::int32_t>(v)));
         }},
        {"KLineKey", [](KlineData& k, std::int64_t v) { k.set_klinekey(static_cast<std::uint64_t>(v)); }},
        {"total_amount", [](KlineData& k, std::int64_t v) { k.set_total_amount(v); }},
        {"incr_open_interrest", [](KlineData& k, std::int64_t v) { k.set_incr_open_interrest(v); }},
    };
    // Column indexes count from 0, unlike bind parameters: in a table made by klineCreateStatement
    // code is 0, exchange is 1 and the first field is 2. Names must match exactly, including case.
    // A field the cursor has no column for simply gets no entry.
    for (int index = 0; index < query.columnCount(); ++index) {
        const char* name = query.columnName(index);
        for (const auto& [column, setter] : kSetters) {
            if (name != nullptr && std::strcmp(name, column) == 0) {
                m_vecColumns.push_back({index, setter});
                break;
            }
        }
    }
}

// The query must stand on a row and have the same column layout as the one given to the
// constructor, because only the stored indexes are used. Fields without a column keep the value
// they had in kline.
void CKlineColumns::read(const CSqliteQuery& query, norva::quote::KlineData& kline) const
{
    for (const Column& column : m_vecColumns) {
        column.setter(kline, query.columnInteger(column.index));
    }
}

}  // namespace norva::pylon::db
