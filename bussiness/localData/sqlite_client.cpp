/*
 * Keeps instruments, plates and K-lines in a local SQLite file and rebuilds protobuf replies from
 * it. Init decides whether the existing file can stay or has to be replaced. Instruments and
 * plates are spread over tables whose names come from the records, and a list table stores those
 * names, so reading and deleting walk the list first. K-line tables have no list, as their name is
 * worked out from each message. Public methods lock m_mutex, a plain non-recursive mutex. The
 * helpers and the two-argument read overloads expect it to be held already and must not call a
 * public method.
 */
#include "bussiness/localData/sqlite_client.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <utility>
#include <vector>

#include "bussiness/localData/cache_table_names.h"
#include "bussiness/localData/kline_rows.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_qt.h"
#include "common/msg/message_type_registry.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::db {

using norva::quote::QueryKLineMsgReq;
using norva::quote::QueryKLineMsgRsp;
using norva::quote::QueryPlateSharedListMsgRsp;
using norva::quote::SyncInstrRsp;

namespace {

constexpr const char* kVersionTable = "T_VERSION";
// Holds a single row with id 1. Init compares its db_version with the version the program passes
// in.
constexpr const char* kVersionStatement =
    "CREATE TABLE T_VERSION(id INT PRIMARY KEY DEFAULT 1, db_version INT DEFAULT 0, data_version INT DEFAULT "
    "0);";
// A real table despite its name: it has one row per listed instrument table.
constexpr const char* kInstrumentList = "all_instrument_table_name";
constexpr const char* kInstrumentListStatement =
    "CREATE TABLE all_instrument_table_name(table_name varchar(50));";
constexpr const char* kPlateList = "all_plate_table_name";
constexpr const char* kPlateListStatement = "CREATE TABLE all_plate_table_name(table_name varchar(50));";
constexpr const char* kTableNameColumn = "table_name";
constexpr const char* kInstrColumn = "instr";

// SQLite's primary codes for a file that is no database or a damaged one.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADb = 26;

// A null column name counts as no match, so callers can pass a query's result straight in.
bool sameName(const char* column, const char* name)
{
    return column != nullptr && std::strcmp(column, name) == 0;
}

// Hands every "table_name" value of a list table's rows to `take`, then leaves the cursor at its end.
template <class Take>
void forEachListedName(CSqliteQuery& query, Take&& take)
{
    while (!query.atEnd()) {
        for (int column = 0; column < query.columnCount(); ++column) {
            const char* name = query.columnText(column);
            // Rows with a NULL name are passed over. Each take in this code turns the pointer into
            // a std::string before moveNext runs, so none keeps text of a row the cursor has left.
            if (sameName(query.columnName(column), kTableNameColumn) && name != nullptr) {
                take(name);
            }
        }
        query.moveNext();
    }
}

void logError(const CSqliteException& e)
{
    NLOG_ERR << " ERR MSG:" << e.message() << " ERR CODE:" << e.code();
}

// The table name of each record, in order.
template <class Records, class NameOf>
std::vector<std::string> tableNames(const Records& records, NameOf nameOf)
{
    // Entry i belongs to record i and repeated names are kept, because the persist methods look up
    // the table of a record by its index.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(records.size()));
    for (const auto& record : records) {
        names.push_back(nameOf(record));
    }
    return names;
}

std::string numberText(const google::protobuf::Message& message, const char* fieldName)
{
    // The name must be a field of the message. The resulting text is put into SQL without quotes,
    // so use it for numeric fields only.
    const auto* field = message.GetDescriptor()->FindFieldByName(fieldName);
    return utils::GetFieldValueString(message, message.GetReflection(), field);
}

}  // namespace

CSqliteCli::CSqliteCli() = default;

CSqliteCli::~CSqliteCli() = default;

// ---- the file ----

void CSqliteCli::Init(const QString& folder, const QString& name, int version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // No separator is added, so folder has to end with one: "cache/" and "a.db" give "cache/a.db",
    // but "cache" would give "cachea.db".
    const QString path = folder + name;
    const QString tag = QStringLiteral("[") + path + QStringLiteral("] ");

    bool deleted = false;
    const QFileInfo info(path);
    if (info.exists()) {
        // daysTo counts the midnights passed, so a file written at 23:55 is one day old at 00:05.
        const qint64 age = info.lastModified().daysTo(QDateTime::currentDateTime());
        const qint64 size = info.size();
        bool dropFile = false;
        // Age is tested first and size only when the age is acceptable. Both comparisons are
        // strict, so a file exactly at a limit stays.
        if (age > kMaxAgeDays) {
            dropFile = true;
            NLOG_INFO << tag << "db's modify day"
                      << " to now is " << age << ", greater than " << kMaxAgeDays
                      << ". So we delete it. Then create a new one.";
        } else if (size > kMaxSize) {
            dropFile = true;
            NLOG_INFO << tag << "db's size: " << size << " is greater than maxSize: " << kMaxSize
                      << ". So we delete it. Then create a new one.";
        }
        if (dropFile) {
            deleted = QFile::remove(path);
            if (!deleted) {
                NLOG_ERR << tag << "remove db failed.";
            }
        }
    }

    const QByteArray utf8Path = path.toUtf8();
    m_db.open(utf8Path.constData());
    // Only a file dropped just above gets its version table here, and it then passes the check
    // below. On a first run there was nothing to drop, so the check finds no version table and the
    // file is removed and made again further down.
    if (deleted) {
        if (QFile::exists(path)) {
            NLOG_INFO << tag << "create db ok.";
            createVersionTableLocked(version);
        } else {
            NLOG_ERR << tag << "create db failed.";
        }
    }

    bool valid = true;
    try {
        if (!m_db.hasTable(kVersionTable)) {
            NLOG_INFO << tag << kVersionTable
                      << " doesn't exist. It's old version db. So we delete it. Then create a new one.";
            valid = false;
        } else {
            const std::string select = std::string("select db_version from ") + kVersionTable;
            CSqliteQuery query = m_db.execSelect(select.c_str());
            // A version table without a row says nothing about the layout, so it is treated like a
            // wrong version.
            if (query.atEnd()) {
                NLOG_INFO << tag << "no version in db, version in pc:" << version
                          << ". So we delete it. Then create a new one.";
                valid = false;
            } else {
                const int stored = query.columnInt(0, 0);
                // Equality is required, so a file with a higher version is replaced as well:
                // stored 4 against a requested 3 does not pass.
                if (stored == version) {
                    NLOG_INFO << tag << "version in db:" << stored << ", version in pc:" << version
                              << ", they are equal.";
                } else {
                    NLOG_INFO << tag << "version in db:" << stored << ", version in pc:" << version
                              << ", they are not equal. So we delete it. Then create a new one.";
                    valid = false;
                }
            }
            // Released before the close below, because SQLite does not close a connection normally
            // while a statement on it is still unfinalized.
            query.release();
        }
    } catch (const CSqliteException& e) {
        logError(e);
        // The file holds only what can be fetched again: a damaged one is replaced rather than
        // left to disable the cache until it ages out.
        const int primary = e.code() & 0xff;
        // Other errors, such as a busy database, leave valid true and the file in place, since
        // they do not show that its content is damaged.
        if (primary == kSqliteNotADb || primary == kSqliteCorrupt) {
            valid = false;
        }
    }
    if (valid) {
        return;
    }

    // The connection is closed first because some platforms, Windows among them, refuse to delete
    // an open file.
    m_db.close();
    if (QFile::remove(path)) {
        NLOG_INFO << tag << "remove db ok.";
        m_db.open(utf8Path.constData());
        if (QFile::exists(path)) {
            NLOG_INFO << tag << "create db ok.";
            createVersionTableLocked(version);
        } else {
            NLOG_ERR << tag << "create db failed.";
        }
    } else {
        NLOG_ERR << tag << "remove db failed.";
        // The old file could not be removed, so it is opened again and the connection does not
        // stay closed.
        m_db.open(utf8Path.constData());
    }
}

void CSqliteCli::CreateTable(std::string name, std::string statement)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    createTableLocked(name, statement);
}

void CSqliteCli::CreateVersionTable(int version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    createVersionTableLocked(version);
}

// An existing table is left as it is, even if its columns differ from the statement. Errors end
// here in the log, so callers can't tell whether the table was made.
void CSqliteCli::createTableLocked(const std::string& name, const std::string& statement)
{
    try {
        if (!m_db.hasTable(name.c_str())) {
            NLOG_DEBUG << " >>>" << statement << "<<<";
            m_db.execDML(statement.c_str());
        }
    } catch (const CSqliteException& e) {
        logError(e);
    }
}

// Meant for a fresh file: the row always gets id 1, the primary key, so inserting a second time
// violates it. An exception from the insert is not caught here, unlike one from creating the
// table.
void CSqliteCli::createVersionTableLocked(int version)
{
    createTableLocked(kVersionTable, kVersionStatement);
    const QString insert =
        QStringLiteral("INSERT INTO T_VERSION(id, db_version, data_version) values(%1, %2, %3)")
            .arg(1)
            .arg(version)
            .arg(0);
    m_db.execDML(insert.toUtf8().constData());
}

// Lets exceptions through, unlike createTableLocked, so that a persist method stops before it
// writes rows to a table that was not created. The second log line appears only after success.
void CSqliteCli::createLogged(const std::string& statement)
{
    NLOG_DEBUG << " CMD:" << statement;
    m_db.execDML(statement.c_str());
    NLOG_DEBUG << " OK:" << statement;
}

void CSqliteCli::createRecordTablesLocked(const char* listTable, const char* listStatement,
                                          const std::vector<std::string>& tables, std::set<std::string>& known,
                                          const std::string& columns)
{
    if (!m_db.hasTable(listTable)) {
        createLogged(listStatement);
    }
    for (const std::string& table : tables) {
        // The set remembers names already handled, so hasTable is asked once per name: for the
        // names A, A and B it runs twice. The delete methods clear the set, as dropped tables have
        // to be created again.
        if (known.insert(table).second && !m_db.hasTable(table.c_str())) {
            createLogged("CREATE TABLE " + table + columns);
        }
    }
}

// Runs one insert per known name, including names from earlier calls. The same name is bound to
// every parameter: the instrument statement has one, while the plate statement has two, the value
// and its NOT EXISTS test. The row argument only numbers the log lines.
void CSqliteCli::listTableNamesLocked(const std::set<std::string>& names, const char* insert, int parameters,
                                      int row)
{
    CSqliteTransaction transaction(m_db);
    for (const std::string& name : names) {
        CSqliteStatement statement = m_db.prepareStatement(insert);
        NLOG_DEBUG << " " << insert;
        for (int parameter = 1; parameter <= parameters; ++parameter) {
            statement.bindText(parameter, name.c_str());
        }
        statement.execute();
        statement.release();
        NLOG_DEBUG << " SUCCESS ADD ROW" << row << " " << name;
        ++row;
    }
    // Reached only when each insert has gone through, since an exception leaves the function
    // before it.
    transaction.commit();
}

// ---- instruments ----

void CSqliteCli::PersistInstruments(std::shared_ptr<SyncInstrRsp> response)
{
    // A null response counts as size 0, so one test below covers both cases.
    const int count = response ? response->instruments_size() : 0;
    NLOG_DEBUG << " size:" << count;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (count == 0) {
        return;
    }
    try {
        const std::vector<std::string> tables = tableNames(response->instruments(), &instrumentTableName);
        createRecordTablesLocked(kInstrumentList, kInstrumentListStatement, tables, m_setInstrumentTables,
                                 "(code varchar(50) PRIMARY KEY,instr varchar(200));");

        int row = 0;
        {
            // The inner braces end this transaction before listTableNamesLocked starts its own,
            // because SQLite does not nest transactions.
            CSqliteTransaction transaction(m_db);
            for (int i = 0; i < count; ++i) {
                const auto& instrument = response->instruments(i);
                const std::string& table = tables[static_cast<std::size_t>(i)];
                // The SELECT yields a row only if the code is not in the table yet, so a stored
                // instrument is kept and not updated. New content for a known code gets in only
                // after DeleteInstruments. The code is bound twice, as parameter 1 for the value
                // and parameter 3 for the test.
                const std::string insert = "INSERT INTO " + table + " (code,instr)" + " SELECT ?,?" +
                                           " WHERE NOT EXISTS(SELECT * FROM " + table +
                                           " WHERE code = " + "?" + ")" + ";";
                CSqliteStatement statement = m_db.prepareStatement(insert.c_str());
                NLOG_DEBUG << " " << insert;
                const std::string& code = instrument.base().instr_code();
                // The code is the key of the row, so an instrument without one is passed over and
                // the row number does not advance.
                if (code.empty()) {
                    continue;
                }
                statement.bindText(1, code.c_str());
                // The whole message is stored as bytes next to its code. ReqInstruments reads this
                // column alone and parses it back.
                statement.bindBlob(2, instrument.SerializeAsString());
                statement.bindText(3, code.c_str());
                statement.execute();
                statement.release();
                NLOG_DEBUG << " SUCCESS ADD ROW" << row << " " << code;
                ++row;
            }
            transaction.commit();
        }
        listTableNamesLocked(m_setInstrumentTables,
                             "INSERT INTO all_instrument_table_name  (table_name) VALUES (?);", 1, row);
    } catch (const CSqliteException& e) {
        logError(e);
    }
}

// Never returns null. A database error, for instance because the list table does not exist yet, is
// logged at debug level and leaves the response with whatever was read so far.
std::shared_ptr<SyncInstrRsp> CSqliteCli::ReqInstruments()
{
    auto response = std::make_shared<SyncInstrRsp>();
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        const char* select = "SELECT  * FROM all_instrument_table_name";
        NLOG_DEBUG << " TRY EXE:" << select;
        CSqliteQuery query = m_db.execSelect(select);
        forEachListedName(query, [&](const char* table) { ReqInstruments(table, *response); });
        query.release();
    } catch (const CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
    return response;
}

void CSqliteCli::ReqInstruments(const std::string& tableName, SyncInstrRsp& response)
{
    // A table name can't be bound as a parameter and goes into the statement text, so only names
    // of the expected form get that far.
    if (!isInstrumentTableName(tableName)) {
        NLOG_DEBUG << " skipped a listed name that is no instrument table: " << tableName;
        return;
    }
    // Caught per table, so an error in one listed table does not keep the others from being read.
    try {
        const std::string select = "SELECT  * FROM " + tableName;
        NLOG_DEBUG << " TRY EXE:" << select;
        CSqliteQuery query = m_db.execSelect(select.c_str());
        while (!query.atEnd()) {
            for (int column = 0; column < query.columnCount(); ++column) {
                if (sameName(query.columnName(column), kInstrColumn)) {
                    // Parsed at once, because the view refers to the current row's data and
                    // moveNext comes next.
                    const std::string_view bytes = query.columnBytes(column);
                    // A record that does not parse whole keeps what was read before the fault.
                    (void)response.add_instruments()->ParseFromArray(bytes.data(),
                                                                     static_cast<int>(bytes.size()));
                }
            }
            query.moveNext();
        }
        query.release();
    } catch (const CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
}

bool CSqliteCli::DeleteInstruments()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        dropListedTables(kInstrumentList, &isInstrumentTableName);
        // Cleared only after the drops succeeded. Without it, the next PersistInstruments would
        // take the dropped tables for existing ones and skip creating them.
        m_setInstrumentTables.clear();
        return true;
    } catch (const CSqliteException& e) {
        logError(e);
        return false;
    }
}

void CSqliteCli::dropListedTables(const char* listTable, bool (*isValidName)(const std::string&))
{
    const std::string select = std::string("SELECT * FROM ") + listTable;
    NLOG_INFO << " TRY EXE:" << select;
    // The names are copied out and the cursor is released before the first drop, as SQLite refuses
    // to drop a table while a SELECT on the connection is still running.
    std::vector<std::string> names;
    CSqliteQuery query = m_db.execSelect(select.c_str());
    forEachListedName(query, [&](const char* name) { names.emplace_back(name); });
    for (std::size_t i = 0; i < names.size(); ++i) {
        NLOG_INFO << " strSQL:" << select;
    }
    query.release();

    for (const std::string& name : names) {
        // Stored names end up in a DROP statement, so one that does not look like a cache table is
        // left alone.
        if (!isValidName(name)) {
            NLOG_DEBUG << " skipped a listed name that is no cache table: " << name;
            continue;
        }
        // IF EXISTS lets a name that is listed twice, or whose table is already gone, pass without
        // an error.
        m_db.execDML(("DROP TABLE if EXISTS " + name).c_str());
    }
    // The list goes last: if a drop above raises an exception, the names are still there for
    // another attempt.
    m_db.execDML((std::string("DROP TABLE if EXISTS ") + listTable).c_str());
}

// ---- plates ----

void CSqliteCli::PersistPlateSharedList(std::shared_ptr<QueryPlateSharedListMsgRsp> response)
{
    const int count = response ? response->infos_size() : 0;
    NLOG_DEBUG << " size:" << count;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (count == 0) {
        return;
    }
    try {
        const std::vector<std::string> tables = tableNames(response->infos(), &plateTableName);
        // These tables have no primary key. The NOT EXISTS test on zone, plate and code in the
        // insert below is what keeps a member from being stored twice.
        createRecordTablesLocked(kPlateList, kPlateListStatement, tables, m_setPlateTables,
                                 "(zone BIGINT UNSIGNED,plate BIGINT UNSIGNED,code varchar(50),instr varchar(200));");

        {
            CSqliteTransaction transaction(m_db);
            for (int i = 0; i < count; ++i) {
                const auto& plate = response->infos(i);
                const std::string& table = tables[static_cast<std::size_t>(i)];
                // Parameters 1 to 4 are the new row and 5 to 7 repeat zone, plate and code for the
                // test, because each plain ? is a parameter of its own.
                const std::string insert = "INSERT INTO " + table + " (zone,plate,code,instr)" +
                                           " SELECT ?,?,?,?" + " WHERE NOT EXISTS(SELECT * FROM " + table +
                                           " WHERE zone = ?" + " AND plate = ?" + " AND code = ?" + ")" + ";";
                // Prepared once per plate, since the table name is part of the text, and then
                // reused for all its members.
                CSqliteStatement statement = m_db.prepareStatement(insert.c_str());
                NLOG_DEBUG << " " << insert;
                for (const auto& member : plate.info()) {
                    const char* code = member.instr_code().c_str();
                    statement.bindInt(1, plate.zone());
                    statement.bindInt(2, plate.plate_type());
                    statement.bindText(3, code);
                    statement.bindBlob(4, member.SerializeAsString());
                    statement.bindInt(5, plate.zone());
                    statement.bindInt(6, plate.plate_type());
                    statement.bindText(7, code);
                    statement.execute();
                    // SQLite accepts new bindings only after a statement that has run is reset, so
                    // this has to happen before the next member.
                    statement.rewind();
                }
                statement.release();
            }
            transaction.commit();
        }
        listTableNamesLocked(m_setPlateTables,
                             "INSERT INTO all_plate_table_name  (table_name) SELECT ? WHERE NOT "
                             "EXISTS(SELECT * FROM all_plate_table_name WHERE table_name = ?);",
                             2, 0);
    } catch (const CSqliteException& e) {
        logError(e);
    }
}

// An empty name reads every listed plate table, any other name just that one. A name that is not
// in the list gives an empty response and no error.
std::shared_ptr<QueryPlateSharedListMsgRsp> CSqliteCli::ReqPlateSharedList(const std::string& tableName)
{
    auto response = std::make_shared<QueryPlateSharedListMsgRsp>();
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        // The name is bound, never put into the statement text.
        std::string select = "SELECT  * FROM all_plate_table_name";
        if (!tableName.empty()) {
            select += " WHERE table_name = ?";
        }
        NLOG_DEBUG << " TRY EXE:" << select;
        CSqliteStatement statement = m_db.prepareStatement(select.c_str());
        // The same condition as above: the parameter exists only when the WHERE clause was added.
        if (!tableName.empty()) {
            statement.bindText(1, tableName.c_str());
        }
        CSqliteQuery query = statement.execQuery();
        forEachListedName(query, [&](const char* table) { ReqPlateSharedList(table, *response); });
        query.release();
        statement.release();
    } catch (const CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
    return response;
}

// One table becomes one entry with a member per row. The entry is added at the first row, so an
// empty table leaves no trace in the response.
void CSqliteCli::ReqPlateSharedList(const std::string& tableName, QueryPlateSharedListMsgRsp& response)
{
    if (!isPlateTableName(tableName)) {
        NLOG_DEBUG << " skipped a listed name that is no plate table: " << tableName;
        return;
    }
    try {
        const std::string select = "SELECT  * FROM " + tableName;
        NLOG_DEBUG << " TRY EXE:" << select;
        CSqliteQuery query = m_db.execSelect(select.c_str());
        norva::common::PlateSharedInfo* entry = nullptr;
        while (!query.atEnd()) {
            // Fixed before the column loop, so it holds for the whole first row. Zone and plate
            // type are taken from that row alone, which relies on all rows of a table sharing
            // them.
            const bool first = entry == nullptr;
            if (first) {
                entry = response.add_infos();
            }
            for (int column = 0; column < query.columnCount(); ++column) {
                const char* name = query.columnName(column);
                if (sameName(name, kInstrColumn)) {
                    const std::string_view bytes = query.columnBytes(column);
                    (void)entry->add_info()->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
                } else if (first && sameName(name, "zone")) {
                    entry->set_zone(
                        static_cast<norva::common::ZoneType>(leadingInteger(query.columnText(column))));
                } else if (first && sameName(name, "plate")) {
                    entry->set_plate_type(
                        static_cast<norva::common::PlateType>(leadingInteger(query.columnText(column))));
                }
            }
            query.moveNext();
        }
        query.release();
    } catch (const CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
}

bool CSqliteCli::DeletePlateSharedList()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        dropListedTables(kPlateList, &isPlateTableName);
        // As with the instruments, the set is emptied only after a successful drop, so that the
        // tables are created again at the next persist.
        m_setPlateTables.clear();
        return true;
    } catch (const CSqliteException& e) {
        logError(e);
        return false;
    }
}

// ---- K-lines ----

std::shared_ptr<QueryKLineMsgRsp> CSqliteCli::ReqKline(std::shared_ptr<QueryKLineMsgReq> request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto response = std::make_shared<QueryKLineMsgRsp>();
    if (!request) {
        return response;
    }
    const std::string table = klineTableName(*request);
    // Numbers are written into the statement as decimal text. Only the code, which is free text,
    // is bound.
    const std::string start = numberText(*request, "start");
    std::string select;
    if (request->type() == norva::quote::BY_VOL) {
        // The outer statement carries the order too: SQLite keeps no inner order without it.
        const bool front = request->direct() == norva::quote::WITH_FRONT;
        // Both directions include the start itself. With WITH_FRONT, start 20240102093000 and vol
        // 3, the result is the three newest K-lines with a key up to 20240102093000, newest first.
        // The other direction gives the three oldest from that key on, oldest first.
        const std::string bound = std::string(front ? "KLineKey <= " : "KLineKey >= ") + start;
        const std::string order = front ? " ORDER BY KLineKey DESC" : " ORDER BY KLineKey ASC";
        select = "SELECT * FROM (SELECT * FROM " + table + " WHERE code = ? AND " + bound + order +
                 ") WHERE " + bound + order + " LIMIT " + numberText(*request, "vol") + ";";
    } else if (request->type() == norva::quote::BY_DATE_TIME) {
        // Both ends are included, and the rows come oldest first, unlike the count query towards
        // the front.
        select = "SELECT * FROM " + table + " WHERE code = ? AND KLineKey >= " + start +
                 " AND KLineKey <= " + numberText(*request, "end") + " ORDER BY KLineKey ASC;";
    } else {
        // Any other query type gives an empty response without touching the database.
        return response;
    }
    try {
        NLOG_DEBUG << " TRY EXE:" << select;
        CSqliteStatement statement = m_db.prepareStatement(select.c_str());
        // Each of the two statement forms has exactly one parameter, the code. In the count query
        // it stands in the inner SELECT.
        statement.bindText(1, request->code().c_str());
        CSqliteQuery query = statement.execQuery();
        // Built once, before the loop, so the column names are compared a single time however many
        // rows follow.
        const CKlineColumns columns(query);
        for (int row = 0; !query.atEnd(); ++row) {
            norva::quote::KlineData* kline = response->add_kdata();
            columns.read(query, *kline);
            NLOG_DEBUG << " OK,ROW" << row << ":[" << kline->ShortDebugString() << "]";
            query.moveNext();
        }
        query.release();
        statement.release();
    } catch (const CSqliteException& e) {
        // A K-line table that was never written ends up here as well, which makes it an ordinary
        // cache miss: the caller gets an empty response and the log stays at debug level.
        NLOG_DEBUG << " " << e.message();
    }
    return response;
}

void CSqliteCli::PersistKline(std::shared_ptr<QueryKLineMsgRsp> response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!response || response->kdata_size() == 0) {
        return;
    }
    try {
        const std::string table = klineTableName(*response);
        // Asked on every call, as there is no remembered set of names for K-line tables.
        if (!m_db.hasTable(table.c_str())) {
            createLogged(klineCreateStatement(table));
        }
        const std::string insert = klineInsertStatement(table);
        NLOG_DEBUG << " " << insert;
        const std::string exchangeName =
            utils::GetEnumValueName(*response, "exchange", static_cast<int>(response->exchange()));

        CSqliteTransaction transaction(m_db);
        // One prepared statement serves all rows. It replaces a row with the same code and
        // KLineKey, so a K-line fetched again with newer values overwrites the stored one, unlike
        // instruments and plates, where the first row stays.
        CSqliteStatement statement = m_db.prepareStatement(insert.c_str());
        int row = 0;
        for (const auto& source : response->kdata()) {
            // Works on a copy, so the period from the reply's header can be put into every row
            // while the caller's response stays unchanged.
            norva::quote::KlineData kline(source);
            kline.set_peroid_type(response->peroid_type());
            statement.bindText(1, response->code().c_str());
            statement.bindInt(2, response->exchange());
            // Fills parameters 3 onward, after the two bound just above. Both parts are needed for
            // each row.
            bindKlineFields(statement, kline);
            statement.execute();
            statement.rewind();
            NLOG_DEBUG << " SUCCESS ADD ROW" << row << " "
                       << "code"
                       << ":" << response->code() << ","
                       << "exchange"
                       << ":" << exchangeName << ","
                       << "KLineKey"
                       << ":" << kline.klinekey() << ",";
            ++row;
        }
        statement.release();
        transaction.commit();
    } catch (const CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
}

// Only the code and what klineTableName reads from the response matter. All rows of that code in
// the table go, not just the K-lines listed in kdata.
void CSqliteCli::DelKline(std::shared_ptr<QueryKLineMsgRsp> response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!response) {
        return;
    }
    try {
        const std::string table = klineTableName(*response);
        // Without the table there is nothing to delete, and the DELETE would only raise an error.
        if (!m_db.hasTable(table.c_str())) {
            return;
        }
        const std::string remove = "DELETE FROM " + table + " WHERE code = ?;";
        NLOG_DEBUG << " " << remove;
        CSqliteTransaction transaction(m_db);
        CSqliteStatement statement = m_db.prepareStatement(remove.c_str());
        statement.bindText(1, response->code().c_str());
        statement.execute();
        statement.rewind();
        transaction.commit();
        statement.release();
    } catch (const CSqliteException& e) {
        NLOG_DEBUG << " " << e.message();
    }
}

}  // namespace norva::pylon::db
