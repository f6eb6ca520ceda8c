#pragma once

#include <google/protobuf/message.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/msg/message_type_registry.h"
#include "datacenter/data_key.h"
#include "datacenter/sub_table.h"

namespace norva::pylon::datacenter {

using Record = std::shared_ptr<google::protobuf::Message>;
using RecordCallback = std::function<void(const Record&)>;
using RecordTable = utils::SubTable<tradecommon::IDataKey, Record>;
using RecordHandle = std::shared_ptr<RecordTable::SubRequest>;

// Message-type id of the generated class T, taken once from a default instance. The type
// registry must be initialised before the first call. Any thread.
template <class T>
int recordTypeId()
{
    static const int s_nId = utils::GetMessageTypeId(std::make_shared<T>());
    return s_nId;
}

// Publish/subscribe store: the latest record of each (type id, key text), and subscribers called
// on the writer's thread with each record set, key subscribers first, then every-key subscribers.
// Lock order: the store lock and the table lock are never held together, and no lock is held
// while a callback runs. Published records are shared and must never be changed in place: use
// updateDataAs to change a copy and store it. Every public method: any thread.
class CDataSub
{
public:
    CDataSub();
    virtual ~CDataSub();
    CDataSub(const CDataSub&) = delete;
    CDataSub& operator=(const CDataSub&) = delete;

    virtual void setData(int type, std::string key, Record record);
    virtual void removeData(int type, std::string key, Record record);
    virtual void clearData(int type);
    virtual std::vector<Record> getDataList(int type);
    virtual void setKlineData(std::string key, Record record);
    virtual void setKlineDataMin(std::string key, Record record);

    // Replays a record stored under exactly (type, key) before returning (never for TradeTick).
    RecordHandle subscribe(int type, std::string key, RecordCallback callback);

    Record getData(int type, const std::string& key);
    std::map<std::string, Record> getDataMap(int type);

    template <class T>
    std::shared_ptr<T> getDataAs(int type, const std::string& key)
    {
        return std::dynamic_pointer_cast<T>(getData(type, key));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> getDataListAs(int type)
    {
        std::vector<std::shared_ptr<T>> out;
        for (auto& record : getDataList(type)) {
            out.push_back(std::dynamic_pointer_cast<T>(record));
        }
        return out;
    }

    // Copy-on-write change of the record of T under (type id of T, key): copies the stored record
    // (a new T when none or of another class), runs `change` on the copy, stores the copy with
    // setData and returns it. Concurrent updates of one key do not lose each other's changes.
    template <class T, class Change>
    std::shared_ptr<T> updateDataAs(const std::string& key, Change&& change)
    {
        const int type = recordTypeId<T>();
        std::shared_ptr<T> copy;
        {
            std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
            auto current = std::dynamic_pointer_cast<T>(findLocked(type, key));
            copy = current ? std::make_shared<T>(*current) : std::make_shared<T>();
            change(*copy);
            storeLocked(type, key, copy);
        }
        publishRecord(type, key, copy);
        return copy;
    }

    // Diagnostic dump of the subscriber table; calls every subscriber with an empty record.
    void printTestTable();

protected:
    // Publishes on (type, key) and, for a non-empty key, on (type, "").
    void publishRecord(int type, const std::string& key, const Record& record);

    // The store lock; derived stores guard their own tables with it too.
    std::recursive_mutex& storeMutex() { return m_storeMutex; }
    // Files a record; the caller holds the store lock. Derived stores that keep tables beside
    // the store (the watch-list order) extend it and call the base.
    virtual void storeLocked(int type, const std::string& key, Record record);
    Record findLocked(int type, const std::string& key) const;

private:
    std::shared_ptr<RecordTable> m_pTable;
    std::recursive_mutex m_storeMutex;
    // Hashed for the lookups that every thread makes; lists and maps are sorted when asked for.
    std::unordered_map<int, std::unordered_map<std::string, Record>> m_mapStore;
};

}  // namespace norva::pylon::datacenter
