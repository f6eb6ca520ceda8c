/*
 * Replaces the local database in tests with two in-memory stores, one message of instruments and
 * one map of plate lists by table name. A test may fill the stores first with the hold methods,
 * lets the code under test call the ISqliteCli operations, then reads back the stores or the call
 * log. One mutex guards the stores and the log together, so a call and its effect appear as one
 * step to other threads. K-line calls are only logged and nothing of them is kept.
 */
#pragma once

// An in-memory stand-in for the local cache's instrument and plate operations: it keeps what was
// persisted, answers the reads from it, and records every call with its table name in order.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bussiness/services/i_sqlite_cli.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "quote_msg_def.pb.h"

namespace bussiness_test {

// Reads hand out copies, so a caller may change a reply or keep it past a later delete without
// touching the stores.
class CFakeSqliteCli : public norva::pylon::db::ISqliteCli
{
public:
    using SyncInstrRsp = norva::quote::SyncInstrRsp;
    using PlateList = norva::quote::QueryPlateSharedListMsgRsp;

    void Init(const QString&, const QString&, int) override { add("Init"); }

    std::shared_ptr<SyncInstrRsp> ReqInstruments() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back("ReqInstruments");
        return std::make_shared<SyncInstrRsp>(m_instruments);
    }
    // Appends to what is held and does not look for duplicates: persisting 2 and then 3
    // instruments leaves 5, even when some are the same. A null argument changes nothing and is
    // logged with the count -1, which keeps it apart from an empty list, logged with 0.
    void PersistInstruments(std::shared_ptr<SyncInstrRsp> instruments) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back("PersistInstruments " + std::to_string(instruments ? instruments->instruments_size() : -1));
        if (instruments) {
            m_instruments.mutable_instruments()->MergeFrom(instruments->instruments());
        }
    }
    bool DeleteInstruments() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back("DeleteInstruments");
        m_instruments.Clear();
        return true;
    }
    // An empty table name asks for the plates of all tables, joined in the map's name order. A
    // name that is not held gives an empty list, not null.
    std::shared_ptr<PlateList> ReqPlateSharedList(const std::string& table) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back("ReqPlateSharedList " + table);
        auto out = std::make_shared<PlateList>();
        for (const auto& [name, list] : m_plates) {
            if (table.empty() || table == name) {
                out->mutable_infos()->MergeFrom(list.infos());
            }
        }
        return out;
    }
    void PersistPlateSharedList(std::shared_ptr<PlateList> plates) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string names;
        if (plates) {
            for (const auto& info : plates->infos()) {
                // The table name comes from the proxy's own function, so the keys here match the
                // names the proxy uses when it asks for a table.
                const std::string name =
                    norva::pylon::proxy::CProxyQuoteClient::plateTableName(info.zone(), info.plate_type());
                *m_plates[name].add_infos() = info;
                if (names.find(name) == std::string::npos) {
                    names += " " + name;
                }
            }
        }
        // The log line is written after the loop because it carries the table names gathered
        // there, each with a space in front. A null argument logs the bare operation name.
        m_calls.push_back("PersistPlateSharedList" + names);
    }
    bool DeletePlateSharedList() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back("DeletePlateSharedList");
        m_plates.clear();
        return true;
    }
    // The request is ignored and the reply is an empty message, not null, so a caller finds no
    // cached K-lines.
    std::shared_ptr<norva::quote::QueryKLineMsgRsp> ReqKline(std::shared_ptr<norva::quote::QueryKLineMsgReq>) override
    {
        add("ReqKline");
        return std::make_shared<norva::quote::QueryKLineMsgRsp>();
    }
    void PersistKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp>) override { add("PersistKline"); }
    void DelKline(std::shared_ptr<norva::quote::QueryKLineMsgRsp>) override { add("DelKline"); }

    // Fills the cache as a previous run would have.
    void holdInstruments(const SyncInstrRsp& instruments)
    {
        // Replaces the instruments held, unlike PersistInstruments, and leaves no entry in the
        // call log.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_instruments = instruments;
    }
    void holdPlates(const PlateList& plates)
    {
        // Adds to the plates already held, without a log entry, so the log shows only what the
        // code under test did.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& info : plates.infos()) {
            *m_plates[norva::pylon::proxy::CProxyQuoteClient::plateTableName(info.zone(), info.plate_type())]
                 .add_infos() = info;
        }
    }
    int instrumentCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_instruments.instruments_size();
    }
    std::vector<std::string> plateTables()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& [name, list] : m_plates) {
            out.push_back(name);
        }
        return out;
    }
    std::vector<std::string> calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    void clearCalls()
    {
        // Empties the log alone; the instruments and plates stay, so a test can look at the calls
        // of a second phase by themselves.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

private:
    void add(const std::string& call)
    {
        // Takes the lock itself, and std::mutex is not recursive, so a method that already holds
        // m_mutex must push to m_calls directly, as the ones above do.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_calls;
    SyncInstrRsp m_instruments;
    std::map<std::string, PlateList> m_plates;
};

}  // namespace bussiness_test
