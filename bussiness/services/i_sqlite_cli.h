#pragma once

#include <QString>

#include <memory>
#include <string>

namespace norva::quote {
class SyncInstrRsp;
class QueryKLineMsgReq;
class QueryKLineMsgRsp;
class QueryPlateSharedListMsgRsp;
}  // namespace norva::quote

namespace norva::pylon::db {

// The local cache's SQLite client as the business center, the quote proxy and the cache tasks use
// it. Construction opens nothing: the cache file is opened by Init. Every operation: any thread.
class ISqliteCli
{
public:
    virtual ~ISqliteCli();

    // Opens folder + name (the folder ends with a separator) and makes it afresh when it is too
    // old, too large, damaged or of another version. Throws CSqliteException (common/db) when the
    // file cannot be opened or its version row not written.
    virtual void Init(const QString& folder, const QString& name, int version) = 0;

    // Every cached instrument (the tables listed in "all_instrument_table_name"); an empty list
    // when nothing is cached.
    virtual std::shared_ptr<norva::quote::SyncInstrRsp> ReqInstruments() = 0;
    // One transaction; records the table names in "all_instrument_table_name".
    virtual void PersistInstruments(std::shared_ptr<norva::quote::SyncInstrRsp> instruments) = 0;
    // False when the tables could not be dropped (logged).
    virtual bool DeleteInstruments() = 0;
    // The plate records of every listed plate table for an empty name, else of that table.
    virtual std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> ReqPlateSharedList(
        const std::string& tableName) = 0;
    // One transaction into the tables "P_" + zone + "_" + plate type; adds missing names to
    // "all_plate_table_name".
    virtual void PersistPlateSharedList(std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> plates) = 0;
    virtual bool DeletePlateSharedList() = 0;

    // K-lines of one period and exchange: a window by count or date-time range, newest first for
    // WITH_FRONT windows, oldest first otherwise; never null.
    virtual std::shared_ptr<norva::quote::QueryKLineMsgRsp> ReqKline(
        std::shared_ptr<norva::quote::QueryKLineMsgReq> request) = 0;
    // Inserts or replaces the K-lines in one transaction.
    virtual void PersistKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp> klines) = 0;
    // Deletes every K-line of the code, period and exchange.
    virtual void DelKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp> klines) = 0;
};

}  // namespace norva::pylon::db
