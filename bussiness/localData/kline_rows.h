#pragma once

// The K-line tables' rows, derived from the KlineData schema: one column per field in declaration
// order after "code" and "exchange", declared by the field's value kind, primary key
// (code, KLineKey). Stateless apart from the column map of one cursor; any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace norva::quote {
class KlineData;
}  // namespace norva::quote

namespace norva::pylon::db {

class CSqliteQuery;
class CSqliteStatement;

std::string klineCreateStatement(const std::string& table);
// "INSERT OR REPLACE INTO table (code,exchange,<fields>) values(?,?,...);"
std::string klineInsertStatement(const std::string& table);
// Binds the fields to parameters 3 onward (parameters 1 and 2 are code and exchange).
void bindKlineFields(CSqliteStatement& statement, const norva::quote::KlineData& kline);

// Which column of a cursor fills which field, found once from the column names.
class CKlineColumns
{
public:
    explicit CKlineColumns(const CSqliteQuery& query);
    // Copies the current row's fields; columns that are not fields (code, exchange) are skipped.
    void read(const CSqliteQuery& query, norva::quote::KlineData& kline) const;

private:
    using Setter = void (*)(norva::quote::KlineData&, std::int64_t);
    struct Column
    {
        int index;
        Setter setter;
    };
    std::vector<Column> m_vecColumns;
};

}  // namespace norva::pylon::db
