#include "common/db/sqlite_db.h"

#include <QString>
#include <cerrno>

#include "platform/durable_file.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

#include "common/log/norva_log.h"

namespace norva::pylon::db {

namespace {

constexpr const char* kNotOpen = "Database not open";
constexpr const char* kNullStatement = "Null Virtual Machine pointer";
constexpr const char* kBadIndex = "Invalid field index requested";

constexpr const char* kPrimaryNames[] = {
    "SQLITE_OK",       "SQLITE_ERROR",   "SQLITE_INTERNAL", "SQLITE_PERM",     "SQLITE_ABORT",
    "SQLITE_BUSY",     "SQLITE_LOCKED",  "SQLITE_NOMEM",    "SQLITE_READONLY", "SQLITE_INTERRUPT",
    "SQLITE_IOERR",    "SQLITE_CORRUPT", "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN",
    "SQLITE_PROTOCOL", "SQLITE_EMPTY",   "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
    "SQLITE_MISMATCH", "SQLITE_MISUSE",  "SQLITE_NOLFS",    "SQLITE_AUTH",     "SQLITE_FORMAT",
    "SQLITE_RANGE",
};

[[noreturn]] void throwWithMessage(int code, sqlite3* db)
{
    if ((code & 0xff) == SQLITE_FULL && db != nullptr) {
        // The journal keeps the database as it was; the user still learns the disk is full.
        const char* file = sqlite3_db_filename(db, "main");
        norva::platform::reportSaveFailure(QString::fromUtf8(file != nullptr ? file : ""), ENOSPC);
    }
    throw CSqliteException(code, db ? sqlite3_errmsg(db) : nullptr);
}

}  // namespace

// ---- CSqliteException ----

CSqliteException::CSqliteException(int code, const char* detail)
    : m_nCode(code), m_szMessage(sqlite3_mprintf("%s[%d]: %s", codeName(code), code, detail ? detail : ""))
{
}

CSqliteException::CSqliteException(const CSqliteException& other)
    : m_nCode(other.m_nCode), m_szMessage(sqlite3_mprintf("%s", other.message()))
{
}

CSqliteException& CSqliteException::operator=(const CSqliteException& other)
{
    if (this != &other) {
        char* copy = sqlite3_mprintf("%s", other.message());
        sqlite3_free(m_szMessage);
        m_szMessage = copy;
        m_nCode = other.m_nCode;
    }
    return *this;
}

CSqliteException::~CSqliteException()
{
    sqlite3_free(m_szMessage);
}

const char* CSqliteException::codeName(int code)
{
    constexpr int kNamed = static_cast<int>(sizeof(kPrimaryNames) / sizeof(kPrimaryNames[0]));
    if (code >= 0 && code < kNamed) {
        return kPrimaryNames[code];
    }
    switch (code) {
        case SQLITE_ROW:
            return "SQLITE_ROW";
        case SQLITE_DONE:
            return "SQLITE_DONE";
        case kDbLayerError:
            return "DB_LAYER_ERROR";
        default:
            return "UNKNOWN_ERROR";
    }
}

// ---- CSqliteQuery ----

CSqliteQuery::CSqliteQuery(sqlite3* db, sqlite3_stmt* statement, bool atEnd, bool ownsStatement)
    : m_pDB(db),
      m_pStatement(statement),
      m_bAtEnd(atEnd),
      m_nColumnCount(statement ? sqlite3_column_count(statement) : 0),
      m_bOwnsStatement(ownsStatement)
{
}

CSqliteQuery::CSqliteQuery(CSqliteQuery&& other) noexcept
    : m_pDB(other.m_pDB),
      m_pStatement(std::exchange(other.m_pStatement, nullptr)),
      m_bAtEnd(other.m_bAtEnd),
      m_nColumnCount(other.m_nColumnCount),
      m_bOwnsStatement(other.m_bOwnsStatement)
{
}

CSqliteQuery& CSqliteQuery::operator=(CSqliteQuery&& other) noexcept
{
    if (this != &other) {
        try {
            release();
        } catch (const CSqliteException&) {
        }
        m_pDB = other.m_pDB;
        m_pStatement = std::exchange(other.m_pStatement, nullptr);
        m_bAtEnd = other.m_bAtEnd;
        m_nColumnCount = other.m_nColumnCount;
        m_bOwnsStatement = other.m_bOwnsStatement;
    }
    return *this;
}

CSqliteQuery::~CSqliteQuery()
{
    try {
        release();
    } catch (const CSqliteException&) {
    }
}

void CSqliteQuery::checkStatement() const
{
    if (m_pStatement == nullptr) {
        throw CSqliteException(kDbLayerError, kNullStatement);
    }
}

void CSqliteQuery::checkIndex(int index) const
{
    if (index < 0 || index > m_nColumnCount - 1) {
        throw CSqliteException(kDbLayerError, kBadIndex);
    }
}

bool CSqliteQuery::atEnd() const
{
    checkStatement();
    return m_bAtEnd;
}

void CSqliteQuery::moveNext()
{
    checkStatement();
    const int step = sqlite3_step(m_pStatement);
    if (step == SQLITE_DONE) {
        m_bAtEnd = true;
        return;
    }
    if (step == SQLITE_ROW) {
        return;
    }
    // A borrowed statement stays with its owner, who finalizes it; here it is only reset.
    sqlite3_stmt* statement = std::exchange(m_pStatement, nullptr);
    const int result = m_bOwnsStatement ? sqlite3_finalize(statement) : sqlite3_reset(statement);
    throwWithMessage(result != SQLITE_OK ? result : step, m_pDB);
}

int CSqliteQuery::columnCount() const
{
    checkStatement();
    return m_nColumnCount;
}

const char* CSqliteQuery::columnName(int index) const
{
    checkStatement();
    checkIndex(index);
    return sqlite3_column_name(m_pStatement, index);
}

const char* CSqliteQuery::columnText(int index) const
{
    checkStatement();
    checkIndex(index);
    return reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, index));
}

int CSqliteQuery::columnType(int index) const
{
    checkStatement();
    checkIndex(index);
    return sqlite3_column_type(m_pStatement, index);
}

int CSqliteQuery::columnInt(int index, int nullValue) const
{
    return columnType(index) == SQLITE_NULL ? nullValue : sqlite3_column_int(m_pStatement, index);
}

std::int64_t CSqliteQuery::columnInt64(int index, std::int64_t nullValue) const
{
    return columnType(index) == SQLITE_NULL
               ? nullValue
               : static_cast<std::int64_t>(sqlite3_column_int64(m_pStatement, index));
}

std::int64_t CSqliteQuery::columnInteger(int index) const
{
    checkStatement();
    checkIndex(index);
    if (sqlite3_column_type(m_pStatement, index) == SQLITE_INTEGER) {
        return static_cast<std::int64_t>(sqlite3_column_int64(m_pStatement, index));
    }
    return leadingInteger(reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, index)));
}

std::string_view CSqliteQuery::columnBytes(int index) const
{
    checkStatement();
    checkIndex(index);
    // The blob first, then its length: SQLite's documented order.
    const void* data = sqlite3_column_blob(m_pStatement, index);
    const int size = sqlite3_column_bytes(m_pStatement, index);
    if (data == nullptr || size <= 0) {
        return {};
    }
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

void CSqliteQuery::release()
{
    if (m_pStatement == nullptr || !m_bOwnsStatement) {
        m_pStatement = nullptr;
        return;
    }
    const int result = sqlite3_finalize(std::exchange(m_pStatement, nullptr));
    if (result != SQLITE_OK) {
        throwWithMessage(result, m_pDB);
    }
}

// ---- CSqliteStatement ----

CSqliteStatement::CSqliteStatement(sqlite3* db, sqlite3_stmt* statement) : m_pDB(db), m_pStatement(statement)
{
}

CSqliteStatement::CSqliteStatement(CSqliteStatement&& other) noexcept
    : m_pDB(other.m_pDB), m_pStatement(std::exchange(other.m_pStatement, nullptr))
{
}

CSqliteStatement& CSqliteStatement::operator=(CSqliteStatement&& other) noexcept
{
    if (this != &other) {
        if (m_pStatement != nullptr) {
            sqlite3_finalize(m_pStatement);
        }
        m_pDB = other.m_pDB;
        m_pStatement = std::exchange(other.m_pStatement, nullptr);
    }
    return *this;
}

CSqliteStatement::~CSqliteStatement()
{
    if (m_pStatement != nullptr) {
        sqlite3_finalize(m_pStatement);
    }
}

void CSqliteStatement::checkStatement() const
{
    if (m_pStatement == nullptr) {
        throw CSqliteException(kDbLayerError, kNullStatement);
    }
}

void CSqliteStatement::bindInt(int index, int value)
{
    checkStatement();
    const int result = sqlite3_bind_int(m_pStatement, index, value);
    if (result != SQLITE_OK) {
        throw CSqliteException(result, "Error binding int param");
    }
}

void CSqliteStatement::bindDouble(int index, double value)
{
    checkStatement();
    const int result = sqlite3_bind_double(m_pStatement, index, value);
    if (result != SQLITE_OK) {
        throw CSqliteException(result, "Error binding double param");
    }
}

void CSqliteStatement::bindText(int index, const char* value)
{
    checkStatement();
    const int result = sqlite3_bind_text(m_pStatement, index, value, -1, SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
        throw CSqliteException(result, "Error binding string param");
    }
}

void CSqliteStatement::bindInt64(int index, std::int64_t value)
{
    checkStatement();
    const int result = sqlite3_bind_int64(m_pStatement, index, static_cast<sqlite3_int64>(value));
    if (result != SQLITE_OK) {
        throw CSqliteException(result, "Error binding int64 param");
    }
}

void CSqliteStatement::bindBlob(int index, std::string_view bytes)
{
    checkStatement();
    // An empty value is still a (zero-length) BLOB, not NULL.
    static const char kEmpty = 0;
    const int result = sqlite3_bind_blob64(m_pStatement, index, bytes.empty() ? &kEmpty : bytes.data(),
                                           static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
        throw CSqliteException(result, "Error binding blob param");
    }
}

int CSqliteStatement::execute()
{
    if (m_pDB == nullptr) {
        throw CSqliteException(kDbLayerError, kNotOpen);
    }
    checkStatement();
    const int step = sqlite3_step(m_pStatement);
    if (step == SQLITE_DONE) {
        const int changes = sqlite3_changes(m_pDB);
        const int reset = sqlite3_reset(m_pStatement);
        if (reset != SQLITE_OK) {
            throwWithMessage(reset, m_pDB);
        }
        return changes;
    }
    // The message is read before the reset, which may replace it.
    const CSqliteException failure(step, sqlite3_errmsg(m_pDB));
    sqlite3_reset(m_pStatement);
    throw failure;
}

CSqliteQuery CSqliteStatement::execQuery()
{
    if (m_pDB == nullptr) {
        throw CSqliteException(kDbLayerError, kNotOpen);
    }
    checkStatement();
    const int step = sqlite3_step(m_pStatement);
    if (step == SQLITE_DONE || step == SQLITE_ROW) {
        return CSqliteQuery(m_pDB, m_pStatement, step == SQLITE_DONE, false);
    }
    const CSqliteException failure(step, sqlite3_errmsg(m_pDB));
    sqlite3_reset(m_pStatement);
    throw failure;
}

void CSqliteStatement::rewind()
{
    if (m_pStatement == nullptr) {
        return;
    }
    const int result = sqlite3_reset(m_pStatement);
    if (result != SQLITE_OK) {
        throwWithMessage(result, m_pDB);
    }
}

void CSqliteStatement::release()
{
    if (m_pStatement == nullptr) {
        return;
    }
    const int result = sqlite3_finalize(std::exchange(m_pStatement, nullptr));
    if (result != SQLITE_OK) {
        throwWithMessage(result, m_pDB);
    }
}

// ---- CSqliteDB ----

CSqliteDB::CSqliteDB() = default;

CSqliteDB::~CSqliteDB()
{
    close();
}

void CSqliteDB::checkOpen() const
{
    if (m_pDB == nullptr) {
        throw CSqliteException(kDbLayerError, kNotOpen);
    }
}

void CSqliteDB::open(const char* path)
{
    close();
    // No per-call mutex inside SQLite: the layer's contract is one thread at a time per
    // connection, which its owner's lock guarantees.
    const int result = sqlite3_open_v2(
        path, &m_pDB, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // The handle stays: later calls fail through SQLite, with its message.
        throwWithMessage(result, m_pDB);
    }
    sqlite3_busy_timeout(m_pDB, m_nBusyTimeoutMs);
}

void CSqliteDB::close()
{
    if (m_pDB != nullptr) {
        // A statement still held keeps the connection alive until it is finalized.
        sqlite3_close_v2(m_pDB);
        m_pDB = nullptr;
    }
}

bool CSqliteDB::inTransaction() const
{
    return m_pDB != nullptr && sqlite3_get_autocommit(m_pDB) == 0;
}

int CSqliteDB::execDML(const char* sql)
{
    checkOpen();
    char* error = nullptr;
    const int result = sqlite3_exec(m_pDB, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        const char* text = error ? error : sqlite3_errmsg(m_pDB);
        NLOG_INFO << " ERR CODE:" << result << " ERR MSG:" << text;
        const CSqliteException failure(result, text);
        sqlite3_free(error);
        throw failure;
    }
    return sqlite3_changes(m_pDB);
}

sqlite3_stmt* CSqliteDB::compile(const char* sql)
{
    checkOpen();
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(m_pDB, sql, -1, &statement, nullptr);
    if (result != SQLITE_OK) {
        throw CSqliteException(result, "");
    }
    return statement;
}

CSqliteQuery CSqliteDB::execSelect(const char* sql)
{
    sqlite3_stmt* statement = compile(sql);
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE || step == SQLITE_ROW) {
        return CSqliteQuery(m_pDB, statement, step == SQLITE_DONE, true);
    }
    const int result = sqlite3_finalize(statement);
    throwWithMessage(result != SQLITE_OK ? result : step, m_pDB);
}

int CSqliteDB::execSingleInt(const char* sql)
{
    CSqliteQuery query = execSelect(sql);
    if (query.atEnd() || query.columnCount() < 1) {
        throw CSqliteException(kDbLayerError, "Invalid scalar query");
    }
    const std::int64_t value = leadingInteger(query.columnText(0));
    query.release();
    return static_cast<int>(value);
}

CSqliteStatement CSqliteDB::prepareStatement(const char* sql)
{
    return CSqliteStatement(m_pDB, compile(sql));
}

bool CSqliteDB::hasTable(const char* name)
{
    CSqliteStatement statement =
        prepareStatement("select count(*) from sqlite_master where type='table' and name=?");
    statement.bindText(1, name ? name : "");
    CSqliteQuery query = statement.execQuery();
    const bool found = !query.atEnd() && leadingInteger(query.columnText(0)) > 0;
    query.release();
    statement.release();
    return found;
}

// ---- CSqliteTransaction ----

CSqliteTransaction::CSqliteTransaction(CSqliteDB& db) : m_db(db)
{
    m_db.execDML("BEGIN TRANSACTION;");
}

CSqliteTransaction::~CSqliteTransaction()
{
    // SQLite may have rolled back by itself (a full disk, an interrupt); then nothing is open.
    if (m_bDone || !m_db.inTransaction()) {
        return;
    }
    try {
        m_db.execDML("ROLLBACK TRANSACTION;");
    } catch (const CSqliteException&) {
    }
}

void CSqliteTransaction::commit()
{
    m_db.execDML("COMMIT TRANSACTION; ");
    m_bDone = true;
}

std::int64_t leadingInteger(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    // Accumulated as a negative number so that INT64_MIN fits.
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const int digit = *text - '0';
        if (value < (INT64_MIN + digit) / 10) {
            value = INT64_MIN;
            for (; *text >= '0' && *text <= '9'; ++text) {
            }
            break;
        }
        value = value * 10 - digit;
    }
    if (negative) {
        return value;
    }
    return value == INT64_MIN ? INT64_MAX : -value;
}

}  // namespace norva::pylon::db
