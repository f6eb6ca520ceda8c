/*
 * Checks the SQLite wrapper against real database files in scratch directories, including the
 * exact text and code of the exceptions it throws. Most tests share a fixture that opens a new
 * database with one table; they act through the connection and then compare return values or read
 * the file back with sqliteShell, so a write is not judged by the wrapper's own reading code.
 * Failures pass through thrownText, which turns an exception into a comparable string. Two kinds
 * are kept apart: the wrapper's own checks carry code 1000, while failures inside SQLite carry
 * SQLite's result code.
 */
#include "common/db/sqlite_db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "common/net/log_capture.h"
#include "support/sqlite_shell.h"

using norva::pylon::db::CSqliteDB;
using norva::pylon::db::CSqliteException;
using norva::pylon::db::CSqliteQuery;
using norva::pylon::db::CSqliteStatement;
using norva::pylon::db::CSqliteTransaction;
using norva::pylon::db::leadingInteger;
using norva::test::CScratchDir;
using norva::test::sqliteShell;

namespace {

// Runs the call and returns the text of the exception it throws ("" when none).
template <class Call>
std::string thrownText(Call call, int* code = nullptr)
{
    // Only CSqliteException is turned into text; an exception of another type passes through and
    // fails the test in the framework.
    try {
        call();
    } catch (const CSqliteException& e) {
        // The code is written only when something is thrown, so a variable reused over several
        // calls keeps its old value if a later call succeeds.
        if (code) {
            *code = e.code();
        }
        return e.message();
    }
    return "";
}

class SqliteDbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The path is kept because sqliteShell and the raw SQLite calls open the same file again
        // beside m_db.
        m_path = m_dir.file("test.db");
        m_db.open(m_path.c_str());
        // The column value has no declared type, so SQLite stores integers, reals, texts and blobs
        // in it unconverted, which the typeof checks rely on. The primary key gives the tests a
        // simple way to fail: a second row with the same id ends in constraint code 19.
        m_db.execDML("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, value);");
    }

    // Members are destroyed in reverse order, so the connection goes before the directory that
    // holds its file. Keep m_dir declared ahead of m_db.
    CScratchDir m_dir;
    std::string m_path;
    CSqliteDB m_db;
};

}  // namespace

TEST(SqliteExceptionTest, TextIsNameCodeAndDetail)
{
    struct Case
    {
        const char* label;
        int code;
        const char* detail;
        const char* text;
    };
    // The rows sit on the edges of the name lookup: 25 still has a name and 26 does not, 100, 101
    // and 1000 have one, 1001 and -1 do not. A null detail prints like an empty one, and percent
    // signs in a detail must come out as plain text rather than act as a format.
    const std::vector<Case> cases = {
        {"layer", 1000, "Database not open", "DB_LAYER_ERROR[1000]: Database not open"},
        {"ok", 0, "", "SQLITE_OK[0]: "},
        {"constraint", 19, "UNIQUE constraint failed: t.id",
         "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id"},
        {"last primary", 25, "x", "SQLITE_RANGE[25]: x"},
        {"notadb", 26, "file is not a database", "UNKNOWN_ERROR[26]: file is not a database"},
        {"row", 100, "", "SQLITE_ROW[100]: "},
        {"done", 101, "", "SQLITE_DONE[101]: "},
        {"above layer", 1001, "", "UNKNOWN_ERROR[1001]: "},
        {"negative", -1, "", "UNKNOWN_ERROR[-1]: "},
        {"null detail", 1, nullptr, "SQLITE_ERROR[1]: "},
        {"percent kept", 1, "100% %s", "SQLITE_ERROR[1]: 100% %s"},
    };
    for (const Case& c : cases) {
        const CSqliteException e(c.code, c.detail);
        EXPECT_EQ(e.code(), c.code) << c.label;
        EXPECT_STREQ(e.message(), c.text) << c.label;
    }

    const CSqliteException original(19, "detail");
    CSqliteException copy(original);
    EXPECT_STREQ(copy.message(), original.message());
    // This compares the two pointers, not the characters: a copy must hold its own buffer, so that
    // its text does not depend on the original's lifetime.
    EXPECT_NE(copy.message(), original.message());
    CSqliteException assigned(1, "other");
    // Assignment has to replace both parts, the code 1 and the text built from "other".
    assigned = original;
    EXPECT_EQ(assigned.code(), 19);
    EXPECT_STREQ(assigned.message(), "SQLITE_CONSTRAINT[19]: detail");
}

TEST(SqliteLeadingIntegerTest, ReadsTheLeadingDecimalNumber)
{
    struct Case
    {
        const char* text;
        std::int64_t value;
    };
    // Leading white space is skipped, one sign is accepted and reading stops at the first
    // character that is not a digit, so "  42abc" gives 42 and "1.9" gives 1. Without digits the
    // result is 0. Numbers beyond 64 bits stop at the nearest limit instead of wrapping: twenty
    // nines give INT64_MAX.
    const std::vector<Case> cases = {
        {"42", 42},
        {"  42abc", 42},
        {"\t\n-7", -7},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"1.9", 1},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"99999999999999999999", INT64_MAX},
        {"-99999999999999999999", INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leadingInteger(c.text), c.value) << "'" << c.text << "'";
    }
    // Null is tested outside the table because the loop's failure message streams c.text, which
    // needs a real string.
    EXPECT_EQ(leadingInteger(nullptr), 0);
}

TEST(SqliteDbClosedTest, LayerChecksComeBeforeSqlite)
{
    // Attached before the first call, so that a log line from any of the checks below would be
    // caught by the last expectation.
    auto capture = CLogCapture::attach();
    CSqliteDB db;
    int code = 0;
    EXPECT_EQ(thrownText([&] { db.execDML("CREATE TABLE x(a);"); }, &code),
              "DB_LAYER_ERROR[1000]: Database not open");
    EXPECT_EQ(code, 1000);
    EXPECT_EQ(thrownText([&] { db.execSelect("SELECT 1;"); }), "DB_LAYER_ERROR[1000]: Database not open");
    EXPECT_EQ(thrownText([&] { db.prepareStatement("SELECT 1;"); }),
              "DB_LAYER_ERROR[1000]: Database not open");
    EXPECT_EQ(thrownText([&] { db.hasTable("x"); }), "DB_LAYER_ERROR[1000]: Database not open");
    // Unlike the calls above, this query answers false on a closed connection instead of throwing.
    EXPECT_FALSE(db.inTransaction());
    db.close();  // closing a closed connection does nothing

    // Connection and statement are both null here, and the message shows that the connection is
    // checked first. With an open connection and no statement, execute reports the null virtual
    // machine pointer instead.
    CSqliteStatement empty(nullptr, nullptr);
    EXPECT_EQ(thrownText([&] { empty.execute(); }), "DB_LAYER_ERROR[1000]: Database not open");
    // Nothing is logged for the layer's own checks.
    EXPECT_TRUE(capture->finish().empty());
}

TEST(SqliteDbClosedTest, FailedOpenReportsSqliteAndLaterCallsFailThroughSqlite)
{
    CScratchDir dir;
    CSqliteDB db;
    // SQLite creates a missing file but not missing folders, so opening this path fails.
    const std::string path = dir.file("missing/folder/test.db");
    int code = 0;
    EXPECT_EQ(thrownText([&] { db.open(path.c_str()); }, &code),
              "SQLITE_CANTOPEN[14]: unable to open database file");
    EXPECT_EQ(code, 14);
    // A failed sqlite3_open normally still hands back a handle, and isOpen reports true for it.
    // Later calls therefore pass the wrapper's open check and fail inside SQLite, so isOpen alone
    // does not prove that the database can be used.
    EXPECT_TRUE(db.isOpen());
    // Cleared because thrownText leaves it alone when nothing is thrown; the 14 from the failed
    // open would otherwise remain.
    code = 0;
    EXPECT_NE(thrownText([&] { db.execDML("CREATE TABLE x(a);"); }, &code), "");
    EXPECT_NE(code, 1000);
}

TEST_F(SqliteDbTest, ExecDmlCountsChangesAndLogsSqliteFailures)
{
    // The result counts changed rows, not statements: one INSERT with two value lists gives 2.
    EXPECT_EQ(m_db.execDML("INSERT INTO t(id, name) VALUES (1, 'a'), (2, 'b');"), 2);
    EXPECT_EQ(m_db.execDML("UPDATE t SET value = 5;"), 2);
    EXPECT_EQ(sqliteShell(m_path, "SELECT id, name, value FROM t ORDER BY id;"), "1|a|5\n2|b|5");

    // Attached only after the successful statements, so the two lines counted below belong to the
    // two failures.
    auto capture = CLogCapture::attach();
    int code = 0;
    EXPECT_EQ(thrownText([&] { m_db.execDML("INSERT INTO t(id) VALUES (1);"); }, &code),
              "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id");
    EXPECT_EQ(code, 19);
    EXPECT_EQ(thrownText([&] { m_db.execDML("NOT SQL;"); }), "SQLITE_ERROR[1]: near \"NOT\": syntax error");
    const auto lines = capture->finish();
    // An ASSERT, since the checks below index lines[0] and lines[1] and must not run on a shorter
    // list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" ERR CODE:19 ERR MSG:UNIQUE constraint failed: t.id"), std::string::npos)
        << lines[0];
    // The line is logged at INFO level although its text speaks of an error.
    EXPECT_NE(lines[0].find("INFO"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" ERR CODE:1 ERR MSG:near \"NOT\": syntax error"), std::string::npos) << lines[1];
}

TEST_F(SqliteDbTest, CursorWalksRowsAndChecksIndexes)
{
    // The three rows put a real, a blob and a NULL into value, and a NULL into name, so the walk
    // meets all five SQLite storage types.
    m_db.execDML("INSERT INTO t VALUES (1, 'one', 1.5), (2, NULL, x'00ff'), (3, 'three', NULL);");
    CSqliteQuery query = m_db.execSelect("SELECT id, name, value FROM t ORDER BY id;");
    EXPECT_EQ(query.columnCount(), 3);
    EXPECT_STREQ(query.columnName(1), "name");

    std::vector<std::vector<int>> types;
    std::vector<std::string> names;
    while (!query.atEnd()) {
        types.push_back({query.columnType(0), query.columnType(1), query.columnType(2)});
        // A NULL column comes back as a null pointer, which must not be made into a std::string;
        // hence the placeholder below.
        const char* name = query.columnText(1);
        names.push_back(name ? name : "<null>");
        // The second argument is the result for a NULL column: row 3 gives -9, while rows 1 and 2
        // give the same number as the call without a default.
        EXPECT_EQ(query.columnInt(2, -9), query.columnType(2) == SQLITE_NULL ? -9 : query.columnInt(2));
        query.moveNext();
    }
    // SQLite's type codes are 1 integer, 2 float, 3 text, 4 blob and 5 null, so row 2 reads {1, 5,
    // 4}: integer id, null name, blob value.
    EXPECT_EQ(types, (std::vector<std::vector<int>>{{1, 3, 2}, {1, 5, 4}, {1, 3, 5}}));
    EXPECT_EQ(names, (std::vector<std::string>{"one", "<null>", "three"}));
    query.release();
    query.release();  // a released cursor does nothing
    // After release the cursor has no statement left, so stepping or asking for the end throws
    // rather than touching a finalized one.
    EXPECT_EQ(thrownText([&] { query.atEnd(); }), "DB_LAYER_ERROR[1000]: Null Virtual Machine pointer");
    EXPECT_EQ(thrownText([&] { query.moveNext(); }), "DB_LAYER_ERROR[1000]: Null Virtual Machine pointer");

    CSqliteQuery empty = m_db.execSelect("SELECT id FROM t WHERE id > 10;");
    // A result without rows is at its end at once, yet its column count is known, because columns
    // belong to the statement and not to a row.
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(empty.columnCount(), 1);

    CSqliteQuery row = m_db.execSelect("SELECT id, name FROM t;");
    // With two columns the valid indexes are 0 and 1, so -1 and 2 are the nearest values on either
    // side.
    for (const int index : {-1, 2}) {
        EXPECT_EQ(thrownText([&] { row.columnText(index); }),
                  "DB_LAYER_ERROR[1000]: Invalid field index requested");
        EXPECT_EQ(thrownText([&] { row.columnName(index); }),
                  "DB_LAYER_ERROR[1000]: Invalid field index requested");
        EXPECT_EQ(thrownText([&] { row.columnType(index); }),
                  "DB_LAYER_ERROR[1000]: Invalid field index requested");
    }
}

TEST_F(SqliteDbTest, ScalarQueriesAndPrepareFailures)
{
    m_db.execDML("INSERT INTO t VALUES (1, ' 42x', NULL);");
    EXPECT_EQ(m_db.execSingleInt("SELECT count(*) FROM t;"), 1);
    // A text result goes through the leading number rule: ' 42x' gives 42. A NULL gives 0, so the
    // caller cannot tell it from a stored zero; only a result with no row at all throws.
    EXPECT_EQ(m_db.execSingleInt("SELECT name FROM t;"), 42);
    EXPECT_EQ(m_db.execSingleInt("SELECT value FROM t;"), 0);
    int code = 0;
    EXPECT_EQ(thrownText([&] { m_db.execSingleInt("SELECT id FROM t WHERE id = 7;"); }, &code),
              "DB_LAYER_ERROR[1000]: Invalid scalar query");
    EXPECT_EQ(code, 1000);
    // A text SQLite cannot prepare: its code and an empty detail.
    EXPECT_EQ(thrownText([&] { m_db.prepareStatement("SELEC 1;"); }), "SQLITE_ERROR[1]: ");
    // The unknown table is noticed while preparing, so this fails like the misspelt keyword above
    // and not at the first step.
    EXPECT_EQ(thrownText([&] { m_db.execSelect("SELECT * FROM missing;"); }), "SQLITE_ERROR[1]: ");
    // An empty text prepares to no statement.
    CSqliteStatement none = m_db.prepareStatement("");
    EXPECT_EQ(thrownText([&] { none.bindInt(1, 1); }), "DB_LAYER_ERROR[1000]: Null Virtual Machine pointer");
    EXPECT_EQ(thrownText([&] { none.bindText(1, "a"); }),
              "DB_LAYER_ERROR[1000]: Null Virtual Machine pointer");
    EXPECT_EQ(thrownText([&] { none.execute(); }), "DB_LAYER_ERROR[1000]: Null Virtual Machine pointer");
}

TEST_F(SqliteDbTest, HasTableBindsItsName)
{
    EXPECT_TRUE(m_db.hasTable("t"));
    EXPECT_FALSE(m_db.hasTable("T_MISSING"));
    // The name is compared as a value. Pasted into the SQL text, this one would make the condition
    // true for every row and the answer would be wrong.
    EXPECT_FALSE(m_db.hasTable("x' OR '1'='1"));
    EXPECT_FALSE(m_db.hasTable("t'; DROP TABLE t; --"));
    // A quote in a table name is legal in SQLite, and the lookup has to find such a table too.
    m_db.execDML("CREATE TABLE \"a'b\"(x);");
    EXPECT_TRUE(m_db.hasTable("a'b"));
    // Shows that the DROP TABLE text above was never run as SQL.
    EXPECT_TRUE(m_db.hasTable("t"));
}

TEST_F(SqliteDbTest, StatementsBindRunRewindAndReport)
{
    // One statement serves the whole test. Its three parameters are numbered from 1, so the valid
    // indexes are 1 to 3.
    CSqliteStatement insert = m_db.prepareStatement("INSERT INTO t(id, name, value) VALUES (?, ?, ?);");
    insert.bindInt(1, 1);
    insert.bindText(2, "O'X");
    // Too large for 32 bits, so a value cut down on its way into the database would show in the
    // final comparison.
    insert.bindInt64(3, 4102444800123LL);
    EXPECT_EQ(insert.execute(), 1);
    insert.rewind();
    // Bound values stay bound: only the key changes.
    insert.bindInt(1, 2);
    EXPECT_EQ(insert.execute(), 1);
    // No rewind comes before this bind. SQLite refuses to bind to a statement that was stepped and
    // not reset, so execute must leave the statement reset after a successful run.
    insert.bindInt(1, 3);
    insert.bindDouble(3, 0.25);
    EXPECT_EQ(insert.execute(), 1);

    int code = 0;
    insert.bindInt(1, 1);
    EXPECT_EQ(thrownText([&] { insert.execute(); }, &code),
              "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id");
    EXPECT_EQ(code, 19);
    // The failed run was reset, so the statement runs again.
    insert.bindInt(1, 4);
    EXPECT_EQ(insert.execute(), 1);
    EXPECT_EQ(thrownText([&] { insert.bindInt(9, 1); }, &code), "SQLITE_RANGE[25]: Error binding int param");
    EXPECT_EQ(thrownText([&] { insert.bindInt64(0, 1); }), "SQLITE_RANGE[25]: Error binding int64 param");
    EXPECT_EQ(thrownText([&] { insert.bindDouble(4, 1); }), "SQLITE_RANGE[25]: Error binding double param");
    EXPECT_EQ(thrownText([&] { insert.bindText(4, "a"); }), "SQLITE_RANGE[25]: Error binding string param");
    EXPECT_EQ(thrownText([&] { insert.bindBlob(4, "a"); }), "SQLITE_RANGE[25]: Error binding blob param");
    insert.release();
    insert.release();
    EXPECT_EQ(thrownText([&] { insert.bindInt(1, 1); }),
              "DB_LAYER_ERROR[1000]: Null Virtual Machine pointer");

    // Row 2 got only a new id and repeats the name and number of row 1; row 4 repeats the 0.25
    // bound for row 3. The failed run with id 1 left nothing behind.
    EXPECT_EQ(sqliteShell(m_path, "SELECT id, name, value, typeof(value) FROM t ORDER BY id;"),
              "1|O'X|4102444800123|integer\n2|O'X|4102444800123|integer\n3|O'X|0.25|real\n4|O'X|0.25|real");
}

TEST_F(SqliteDbTest, BlobsKeepZeroBytesAndBoundQueriesBorrowTheirStatement)
{
    // The length is given because a string built from the literal alone would end at the first
    // zero byte and hold one byte instead of five.
    const std::string bytes("\x0a\x00\x12\x00\xff", 5);
    CSqliteStatement insert = m_db.prepareStatement("INSERT INTO t(id, name, value) VALUES (?, ?, ?);");
    insert.bindInt(1, 1);
    insert.bindText(2, "blob");
    insert.bindBlob(3, bytes);
    insert.execute();
    insert.rewind();
    insert.bindInt(1, 2);
    insert.bindText(2, "empty");
    // A default string_view has a null data pointer, for which a plain sqlite3_bind_blob would
    // store NULL. The expected "2|blob|0|" demands an empty blob instead.
    insert.bindBlob(3, std::string_view());
    insert.execute();
    insert.release();
    EXPECT_EQ(sqliteShell(m_path, "SELECT id, typeof(value), length(value), hex(value) FROM t ORDER BY id;"),
              "1|blob|5|0A001200FF\n2|blob|0|");
    // Stored as text from outside the wrapper, to show that columnBytes also reads a column that
    // is not a blob.
    sqliteShell(m_path, "INSERT INTO t VALUES (3, 'text', 'plain');");

    CSqliteStatement select = m_db.prepareStatement("SELECT value FROM t WHERE name = ?;");
    std::vector<std::string> values;
    for (const char* name : {"blob", "empty", "text", "none"}) {
        select.bindText(1, name);
        CSqliteQuery query = select.execQuery();
        // The bytes are copied into a string before the cursor is released and the statement
        // rewound, since SQLite's column memory does not outlast a reset. "<end>" keeps a missing
        // row apart from an empty value.
        values.push_back(query.atEnd() ? "<end>" : std::string(query.columnBytes(0)));
        query.release();  // a borrowed statement is left to its owner
        // Needed before the next bindText, because SQLite rejects a bind on a statement that is
        // still in the middle of its rows.
        select.rewind();
    }
    EXPECT_EQ(values, (std::vector<std::string>{bytes, "", "plain", "<end>"}));
}

TEST_F(SqliteDbTest, DestroyingAStatementWhoseFinalizeFailsRaisesNothing)
{
    // A plain SQLite handle of the test's own, so that a statement can be driven into a failed
    // state before the wrapper receives it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "INSERT INTO t(id) VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_stmt* failing = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO t(id) VALUES (1);", -1, &failing, nullptr), SQLITE_OK);
    // After a failed step sqlite3_finalize returns the same error again, which is how the clean-up
    // below comes to fail.
    ASSERT_EQ(sqlite3_step(failing), SQLITE_CONSTRAINT);
    {
        // The wrapper finalizes the statement when this scope ends. The error has to be dropped
        // there, because an exception leaving a destructor would end the program.
        CSqliteStatement statement(raw, failing);
    }
    sqlite3_stmt* second = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO t(id) VALUES (1);", -1, &second, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(second), SQLITE_CONSTRAINT);
    CSqliteStatement released(raw, second);
    int code = 0;
    // An explicit release meets the same failure but reports it, as its caller can handle an
    // exception.
    EXPECT_EQ(thrownText([&] { released.release(); }, &code),
              "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id");
    EXPECT_EQ(code, 19);
    // The wrapper object is still in scope here. sqlite3_close_v2 can be called in that state, as
    // it puts off the real close while any statement is unfinalized.
    sqlite3_close_v2(raw);
}

TEST_F(SqliteDbTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Construction begins the transaction and destruction ends it. After a commit the
        // destructor must leave the data alone, which the row 1 found at the end confirms.
        CSqliteTransaction transaction(m_db);
        m_db.execDML("INSERT INTO t(id) VALUES (1);");
        EXPECT_TRUE(m_db.inTransaction());
        transaction.commit();
    }
    EXPECT_FALSE(m_db.inTransaction());
    try {
        CSqliteTransaction transaction(m_db);
        m_db.execDML("INSERT INTO t(id) VALUES (2);");
        // The duplicate key throws before commit is reached. Unwinding destroys the transaction
        // before the handler runs, and that rolls row 2 back.
        m_db.execDML("INSERT INTO t(id) VALUES (1);");
        transaction.commit();
        ADD_FAILURE() << "the duplicate key was accepted";
    } catch (const CSqliteException& e) {
        EXPECT_EQ(e.code(), 19);
    }
    EXPECT_FALSE(m_db.inTransaction());
    // The next transaction begins normally and row 2 is gone.
    CSqliteTransaction next(m_db);
    next.commit();
    EXPECT_EQ(sqliteShell(m_path, "SELECT group_concat(id) FROM t;"), "1");
}

TEST(SqliteDbDamagedTest, AFileThatIsNotADatabaseFailsWithItsCode)
{
    CScratchDir dir;
    const std::string path = dir.file("damaged.db");
    {
        // The inner block closes the stream, so all bytes are in the file before SQLite opens it.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 4096; ++i) {
            // The first byte is 0 * 31 + 7 = 7, whereas a SQLite file starts with the text "SQLite
            // format 3", so the header check is bound to fail.
            out.put(static_cast<char>(i * 31 + 7));
        }
    }
    CSqliteDB db;
    db.open(path.c_str());  // SQLite reads nothing yet
    int code = 0;
    // The damage shows up at the first statement. hasTable gives an empty detail, like the other
    // failures to prepare, while execDML passes on SQLite's message; both keep code 26.
    EXPECT_EQ(thrownText([&] { db.hasTable("T_VERSION"); }, &code), "UNKNOWN_ERROR[26]: ");
    EXPECT_EQ(code, SQLITE_NOTADB);
    EXPECT_EQ(thrownText([&] { db.execDML("CREATE TABLE x(a);"); }, &code),
              "UNKNOWN_ERROR[26]: file is not a database");
}
