#pragma once

#include <memory>
#include <string>

namespace norva::quote {
class SyncInstrRsp;
class QueryPlateSharedListMsgRsp;
}  // namespace norva::quote

namespace norva::pylon::db {

// The local cache's SQLite client as the business center and the quote proxy use it. Construction
// opens nothing: the cache file is opened by the local cache's own initialisation.
class ISqliteCli
{
public:
    virtual ~ISqliteCli();

    // Every cached instrument (the tables listed in "all_instrument_table_name"); an empty list
    // when nothing is cached.
    virtual std::shared_ptr<norva::quote::SyncInstrRsp> ReqInstruments() = 0;
    // One transaction; records the table names in "all_instrument_table_name".
    virtual void PersistInstruments(std::shared_ptr<norva::quote::SyncInstrRsp> instruments) = 0;
    virtual void DeleteInstruments() = 0;
    // The plate records of every listed plate table for an empty name, else of that table.
    virtual std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> ReqPlateSharedList(
        const std::string& tableName) = 0;
    // One transaction into the tables "P_" + zone + "_" + plate type; adds missing names to
    // "all_plate_table_name".
    virtual void PersistPlateSharedList(std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> plates) = 0;
    virtual void DeletePlateSharedList() = 0;
};

}  // namespace norva::pylon::db
