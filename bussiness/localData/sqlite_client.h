#pragma once

// The one client of the local market-data cache file: instruments, plate lists and K-lines of the
// quote service, kept so that lists and charts can be served from disk. Created once by the
// business center and shared; every data operation takes the client's one lock for its whole run,
// so any thread may call it. Operations report failure by what they return (an empty or short
// response, false from a delete) after logging, never by an exception; only Init lets a
// statement-layer exception out.

#include <QString>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bussiness/services/i_sqlite_cli.h"
#include "common/db/sqlite_db.h"

namespace norva::pylon::db {

class CSqliteCli : public ISqliteCli
{
public:
    // Days since the last change after which the file is dropped and made again.
    static constexpr int kMaxAgeDays = 180;
    // Bytes; a file of exactly this size is kept.
    static constexpr qint64 kMaxSize = 10737418240LL;

    CSqliteCli();
    ~CSqliteCli() override;
    CSqliteCli(const CSqliteCli&) = delete;
    CSqliteCli& operator=(const CSqliteCli&) = delete;

    // Opens folder + name (the folder ends with a separator and exists), drops a file that is too
    // old, too large, damaged or of another version, and makes a fresh one holding only the
    // version table. Throws CSqliteException when the file cannot be opened or the version row
    // not written. Any thread, once, before the data operations are used.
    void Init(const QString& folder, const QString& name, int version) override;
    // Runs the CREATE statement when the table is missing; failures are logged. Any thread.
    void CreateTable(std::string name, std::string statement);
    // The version table and its one row (1, version, 0); an insert failure throws. Any thread.
    void CreateVersionTable(int version);

    // Instruments, one table per exchange, category and product. Any thread.
    void PersistInstruments(std::shared_ptr<norva::quote::SyncInstrRsp> response) override;
    std::shared_ptr<norva::quote::SyncInstrRsp> ReqInstruments() override;
    // Drops every listed instrument table and the list; false (nothing forgotten) on a failure.
    bool DeleteInstruments() override;

    // Plate lists, one table per zone and plate type. Any thread.
    void PersistPlateSharedList(std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> response) override;
    // Of every listed plate table for an empty name, else of that one table.
    std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> ReqPlateSharedList(
        const std::string& tableName) override;
    bool DeletePlateSharedList() override;

    // K-lines, one table per period and exchange, keyed by code and KLineKey. Any thread.
    // A window by count (BY_VOL) or by date-time range (BY_DATE_TIME); WITH_FRONT windows come
    // newest first, everything else oldest first. Only kData is filled.
    std::shared_ptr<norva::quote::QueryKLineMsgRsp> ReqKline(
        std::shared_ptr<norva::quote::QueryKLineMsgReq> request) override;
    // Inserts or replaces every K-line in one transaction, under the response's period.
    void PersistKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp> response) override;
    // Deletes every K-line of the response's code, period and exchange.
    void DelKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp> response) override;

    // A K-line fix file (comma-separated, no quoting, LF line ends with an optional CR): one row
    // per line appended to rows, an empty line an empty row, a trailing comma no field. A file
    // that cannot be opened gives no rows. Touches neither the database nor the lock. Bounded:
    // a line above kMaxCsvLineBytes is skipped, and reading stops after kMaxCsvRows lines (ERR).
    static constexpr size_t kMaxCsvLineBytes = 4096;
    static constexpr size_t kMaxCsvRows = 200000;
    static void GetCsvFileData(std::string path, std::vector<std::vector<std::string>>& rows);

private:
    // These run under the caller's lock.
    void createTableLocked(const std::string& name, const std::string& statement);
    void createVersionTableLocked(int version);
    // Executes a CREATE statement with its " CMD:" and " OK:" lines.
    void createLogged(const std::string& statement);
    // Creates the list table when missing, then each table named for the first time in this run
    // (added to known) that the file lacks; columns follows "CREATE TABLE " + the name.
    void createRecordTablesLocked(const char* listTable, const char* listStatement,
                                  const std::vector<std::string>& tables, std::set<std::string>& known,
                                  const std::string& columns);
    // Writes every name, in ascending order, into a list table in one transaction: insert binds the
    // name to each of its parameters; the logged row counter goes on from row.
    void listTableNamesLocked(const std::set<std::string>& names, const char* insert, int parameters, int row);
    void ReqInstruments(const std::string& tableName, norva::quote::SyncInstrRsp& response);
    void ReqPlateSharedList(const std::string& tableName, norva::quote::QueryPlateSharedListMsgRsp& response);
    // Reads the names listed in the list table, drops the valid ones and the list itself.
    void dropListedTables(const char* listTable, bool (*isValidName)(const std::string&));

    CSqliteDB m_db;
    std::set<std::string> m_setInstrumentTables;
    std::set<std::string> m_setPlateTables;
    std::mutex m_mutex;
};

}  // namespace norva::pylon::db
