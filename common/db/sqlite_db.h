#pragma once

// A thin object layer over the SQLite C interface: one connection, a forward-only cursor over the
// rows of a SELECT, prepared statements with positional parameters (counted from 1; columns count
// from 0), and one exception type for every failure. The layer holds no lock: a connection, its
// cursors and its statements are used by one thread at a time, which the owner guarantees.

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace norva::pylon::db {

// The layer's own errors carry this code; every other code is SQLite's result.
constexpr int kDbLayerError = 1000;

// Thrown by value, caught by reference. The text reads "NAME[code]: detail".
class CSqliteException
{
public:
    // A null detail counts as empty.
    CSqliteException(int code, const char* detail);
    CSqliteException(const CSqliteException& other);
    CSqliteException& operator=(const CSqliteException& other);
    virtual ~CSqliteException();

    int code() const { return m_nCode; }
    // Never null.
    const char* message() const { return m_szMessage ? m_szMessage : ""; }

    // "SQLITE_ERROR" for 1 ... "SQLITE_DONE" for 101, "DB_LAYER_ERROR" for 1000, else "UNKNOWN_ERROR".
    static const char* codeName(int code);

private:
    int m_nCode = 0;
    char* m_szMessage = nullptr;  // from sqlite3_mprintf
};

// Forward-only cursor. A cursor made by CSqliteDB::execSelect owns its statement and finalizes it;
// one made by CSqliteStatement::execQuery borrows the statement and must not outlive it.
class CSqliteQuery
{
public:
    CSqliteQuery(sqlite3* db, sqlite3_stmt* statement, bool atEnd, bool ownsStatement);
    CSqliteQuery(CSqliteQuery&& other) noexcept;
    CSqliteQuery& operator=(CSqliteQuery&& other) noexcept;
    CSqliteQuery(const CSqliteQuery&) = delete;
    CSqliteQuery& operator=(const CSqliteQuery&) = delete;
    // Releases; a failure is dropped.
    virtual ~CSqliteQuery();

    bool atEnd() const;
    void moveNext();
    int columnCount() const;
    const char* columnName(int index) const;
    // Null for an SQL NULL.
    const char* columnText(int index) const;
    // 1 integer, 2 float, 3 text, 4 blob, 5 null.
    int columnType(int index) const;
    int columnInt(int index, int nullValue = 0) const;
    std::int64_t columnInt64(int index, std::int64_t nullValue = 0) const;
    // SQLite's own value for a stored integer, else the leading decimal number of the text form
    // (0 for NULL); the same as reading the text, without making it for integers.
    std::int64_t columnInteger(int index) const;
    // The stored bytes with their stored length, zero bytes included; valid until the next step.
    std::string_view columnBytes(int index) const;
    void release();

private:
    void checkStatement() const;
    void checkIndex(int index) const;

    sqlite3* m_pDB = nullptr;
    sqlite3_stmt* m_pStatement = nullptr;
    bool m_bAtEnd = true;
    int m_nColumnCount = 0;
    bool m_bOwnsStatement = false;
};

class CSqliteStatement
{
public:
    CSqliteStatement(sqlite3* db, sqlite3_stmt* statement);
    CSqliteStatement(CSqliteStatement&& other) noexcept;
    CSqliteStatement& operator=(CSqliteStatement&& other) noexcept;
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;
    // Finalizes a held statement; a failure is dropped.
    virtual ~CSqliteStatement();

    void bindInt(int index, int value);
    void bindDouble(int index, double value);
    // Copied by SQLite at bind time, length up to the terminating zero.
    void bindText(int index, const char* value);
    void bindInt64(int index, std::int64_t value);
    // Stored as a BLOB of exactly these bytes, copied at bind time.
    void bindBlob(int index, std::string_view bytes);

    // Runs a statement that returns no rows; the number of rows changed. The statement is reset.
    int execute();
    // Steps a SELECT with its bound values; the cursor borrows this statement. Rewind before
    // binding again.
    CSqliteQuery execQuery();
    // Resets; bound values stay bound.
    void rewind();
    void release();

private:
    void checkStatement() const;

    sqlite3* m_pDB = nullptr;
    sqlite3_stmt* m_pStatement = nullptr;
};

// One connection. Polymorphic only for its destructor, which closes an open connection.
class CSqliteDB
{
public:
    static constexpr int kBusyTimeoutMs = 60000;

    CSqliteDB();
    CSqliteDB(const CSqliteDB&) = delete;
    CSqliteDB& operator=(const CSqliteDB&) = delete;
    virtual ~CSqliteDB();

    // UTF-8 path; creates the file when missing. A connection still open is closed first.
    void open(const char* path);
    void close();
    bool isOpen() const { return m_pDB != nullptr; }
    // True while a transaction begun on this connection is still open.
    bool inTransaction() const;

    // One or more statements without outside text in them; the rows changed.
    int execDML(const char* sql);
    CSqliteQuery execSelect(const char* sql);
    // Column 0 of the first row as a decimal integer.
    int execSingleInt(const char* sql);
    CSqliteStatement prepareStatement(const char* sql);
    // The name is bound, never put into the statement text.
    bool hasTable(const char* name);

private:
    void checkOpen() const;
    // Prepares the whole text (a tail is ignored); a failure throws SQLite's code, empty detail.
    sqlite3_stmt* compile(const char* sql);

    sqlite3* m_pDB = nullptr;
    int m_nBusyTimeoutMs = kBusyTimeoutMs;
};

// Opens a transaction and rolls it back on destruction unless commit() ran, so a failure between
// BEGIN and COMMIT never leaves it open on the connection.
class CSqliteTransaction
{
public:
    explicit CSqliteTransaction(CSqliteDB& db);
    CSqliteTransaction(const CSqliteTransaction&) = delete;
    CSqliteTransaction& operator=(const CSqliteTransaction&) = delete;
    ~CSqliteTransaction();

    void commit();

private:
    CSqliteDB& m_db;
    bool m_bDone = false;
};

// Leading blanks skipped, optional sign, decimal digits up to the first other character; 0 when
// there are none or the text is null. Saturates instead of overflowing.
std::int64_t leadingInteger(const char* text);

}  // namespace norva::pylon::db
