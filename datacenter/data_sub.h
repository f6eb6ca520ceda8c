#pragma once

#include <absl/container/flat_hash_map.h>
#include <google/protobuf/message.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/msg/message_type_registry.h"
#include "datacenter/data_key.h"
#include "datacenter/left_right.h"
#include "datacenter/sub_table.h"

namespace norva::pylon::datacenter {

using Record = std::shared_ptr<google::protobuf::Message>;
using RecordCallback = std::function<void(const Record&)>;
using RecordTable = utils::SubTable<tradecommon::IDataKey, Record>;
using RecordHandle = std::shared_ptr<RecordTable::SubRequest>;
// Told the (type id, key) the record is stored under, in every-key rounds too.
using KeyedRecordCallback = RecordTable::KeyedCallback;

namespace detail {
// The registry's id of the prototype's class; `numbered` tells whether the registry has placed
// the class's schema file (false before InitMessageTypeRegistry, and for the file numbered 0).
int registryTypeId(const google::protobuf::Message& prototype, bool& numbered);
}  // namespace detail

// Message-type id of the generated class T. Kept once the registry has numbered T's schema
// file, so a store used before InitMessageTypeRegistry does not keep a wrong id for the life of
// the process; until then it is asked again on every call. Any thread.
template <class T>
int recordTypeId()
{
    static std::atomic<int> s_nId{-1};
    int id = s_nId.load(std::memory_order_acquire);
    if (id >= 0) {
        return id;
    }
    bool numbered = false;
    id = detail::registryTypeId(T::default_instance(), numbered);
    if (numbered) {
        s_nId.store(id, std::memory_order_release);
    }
    return id;
}

// Publish/subscribe store: the latest record of each (type id, key text), and subscribers called
// on the writer's thread with each record set, key subscribers first, then every-key subscribers.
// The records are kept in two copies behind a CLeftRight: reads never wait, writes are exclusive
// and whole for readers. The writers' lock of the two copies, the subscriber table's lock and
// the update-order lock are never held together, and none is held while a callback or a
// caller's function runs. Published records are shared and must never be changed in place: use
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
    // A whole answer for the type: each listed record is set in turn; a stored record of the type
    // that the answer does not list leaves the store, and `gone` of it (the copy that tells the
    // readers it is no longer held; none when it gives none) is published under its key.
    void replaceData(int type, const std::vector<std::pair<std::string, Record>>& listed,
                     const std::function<Record(const Record&)>& gone);
    // In ascending key order; the records are copied out of the store, then sorted.
    virtual std::vector<Record> getDataList(int type);
    virtual void setKlineData(std::string key, Record record);
    virtual void setKlineDataMin(std::string key, Record record);

    // Replays a record stored under exactly (type, key) before returning (never for TradeTick).
    RecordHandle subscribe(int type, std::string key, RecordCallback callback);
    // The same, with a callback that is told the key each record is stored under.
    RecordHandle subscribeKeyed(int type, std::string key, KeyedRecordCallback callback);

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
    // (a new T when none or of another class) and runs `change` on the copy with no lock held,
    // then stores the copy only if the store still holds the record it was made from; otherwise
    // it starts again from the newer record, so `change` may run more than once and must touch
    // nothing but the copy. Concurrent updates of one key keep every change, and reach every
    // subscriber in the order they were stored: a record overtaken by a newer one before its turn
    // is skipped, and one may be delivered on the thread of a concurrent updater of the key.
    // Returns the stored copy.
    template <class T, class Change>
    std::shared_ptr<T> updateDataAs(const std::string& key, Change&& change)
    {
        const int type = recordTypeId<T>();
        while (true) {
            bool present = false;
            const Record base = lookup(type, key, present);
            auto current = std::dynamic_pointer_cast<T>(base);
            auto copy = current ? std::make_shared<T>(*current) : std::make_shared<T>();
            change(*copy);
            std::uint64_t version = 0;
            if (storeIfUnchanged(type, key, present, base, copy, version)) {
                publishInOrder(type, key, copy, version);
                return copy;
            }
        }
    }

    // Diagnostic dump of the subscriber table; calls every subscriber with an empty record.
    void printTestTable();

protected:
    // Publishes on (type, key) and, for a non-empty key, on (type, "").
    void publishRecord(int type, const std::string& key, const Record& record);

    // The two copies of the store; derived stores keep their tables beside the store in two
    // copies too, read and changed through the same guard, so that they change with the store.
    // The *At helpers work on one side: finding inside a read, the rest inside a write's change.
    CLeftRight& sides() { return m_leftRight; }
    // Files a record. Derived stores that keep tables beside the store (the watch-list order)
    // extend it and call the base.
    virtual void storeAt(int side, int type, const std::string& key, const Record& record);
    void removeAt(int side, int type, const std::string& key);
    void clearAt(int side, int type);
    Record findAt(int side, int type, const std::string& key, bool& present) const;

private:
    // One publisher at a time per key for updateDataAs; the newest waiting record is kept.
    struct OrderSlot
    {
        bool m_bDelivering = false;
        std::uint64_t m_nDelivered = 0;
        std::uint64_t m_nPending = 0;
        Record m_pPending;
    };

    Record lookup(int type, const std::string& key, bool& present);
    bool storeIfUnchanged(int type, const std::string& key, bool present, const Record& base,
                          const Record& copy, std::uint64_t& version);
    void publishInOrder(int type, const std::string& key, Record record, std::uint64_t version);
    void replay(int type, const std::string& key);

    // Keys and records side by side in one array: a burst of new keys (a day's fills) costs no
    // node per key, and growing moves the array instead of chasing nodes.
    using Store = std::unordered_map<int, absl::flat_hash_map<std::string, Record>>;

    std::shared_ptr<RecordTable> m_pTable;
    CLeftRight m_leftRight;
    // Hashed for the lookups that every thread makes; lists and maps are sorted when asked for.
    std::array<Store, 2> m_mapStore;
    // Numbers the stores of updateDataAs; changed under the writers' lock only.
    std::uint64_t m_nUpdateVersion = 0;
    std::mutex m_orderMutex;
    std::map<tradecommon::IDataKey, OrderSlot> m_mapOrder;
};

}  // namespace norva::pylon::datacenter
