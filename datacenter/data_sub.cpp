/*
 * Keeps the latest record of each type and key in two mirrored maps and hands records to
 * subscribers on the calling thread. A plain write changes both maps under the guard, then
 * publishes once the guard is released. Copy-on-write updates go from lookup through
 * storeIfUnchanged to publishInOrder, where a version number taken at the store decides the order
 * of delivery. Removing or clearing tells subscribers nothing; replaceData publishes a farewell
 * record itself.
 */
#include "datacenter/data_sub.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <typeinfo>

#include "common/log/norva_log.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::datacenter {

namespace {

std::string demangledName(const std::type_info& info)
{
    int status = 0;
    char* text = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    if (status != 0 || text == nullptr) {
        return info.name();
    }
    // The demangler allocates its text with malloc, so it is copied and then released with free.
    std::string name(text);
    std::free(text);
    return name;
}

}  // namespace

namespace detail {

int registryTypeId(const google::protobuf::Message& prototype, bool& numbered)
{
    // An owner-less alias of the default instance: the registry only reads it.
    const int id = utils::GetMessageTypeId(
        std::shared_ptr<google::protobuf::Message>(std::shared_ptr<void>(),
                                                   const_cast<google::protobuf::Message*>(&prototype)));
    // Before the registry is built every file counts with base 0, so the id is the bare index.
    numbered = id != prototype.GetDescriptor()->index();
    return id;
}

}  // namespace detail

CDataSub::CDataSub() : m_pTable(std::make_shared<RecordTable>()) {}

CDataSub::~CDataSub() = default;

// KlineData is left wholly to setKlineData, publishing included, whereas KlineDataMin is only
// stored by its hook and still published here. Both hooks are empty in this class, so without an
// override the first is dropped and the second reaches subscribers but is not kept.
void CDataSub::setData(int type, std::string key, Record record)
{
    if (type == recordTypeId<norva::quote::KlineData>()) {
        setKlineData(std::move(key), std::move(record));
        return;
    }
    if (type == recordTypeId<norva::quote::KlineDataMin>()) {
        setKlineDataMin(key, record);
    } else {
        // The change runs for both sides, so it must copy the record and not move from it.
        m_leftRight.write([&](int side) { storeAt(side, type, key, record); });
    }
    publishRecord(type, key, record);
}

void CDataSub::storeAt(int side, int type, const std::string& key, const Record& record)
{
    m_mapStore[side][type].insert_or_assign(key, record);
}

void CDataSub::removeAt(int side, int type, const std::string& key)
{
    auto typeIt = m_mapStore[side].find(type);
    if (typeIt != m_mapStore[side].end()) {
        typeIt->second.erase(key);
    }
}

void CDataSub::clearAt(int side, int type)
{
    auto typeIt = m_mapStore[side].find(type);
    if (typeIt != m_mapStore[side].end()) {
        typeIt->second.clear();
    }
}

// Uses find and never operator[], because a read must not insert into a map that other threads are
// reading. The present flag separates a stored null record from a missing one, as both return
// null.
Record CDataSub::findAt(int side, int type, const std::string& key, bool& present) const
{
    present = false;
    auto typeIt = m_mapStore[side].find(type);
    if (typeIt == m_mapStore[side].end()) {
        return nullptr;
    }
    auto it = typeIt->second.find(key);
    if (it == typeIt->second.end()) {
        return nullptr;
    }
    present = true;
    return it->second;
}

Record CDataSub::lookup(int type, const std::string& key, bool& present)
{
    return m_leftRight.read([&](int side) { return findAt(side, type, key, present); });
}

// The comparison and the store happen under one hold of the writers' lock, so no other write fits
// between them. The caller keeps base alive, so its address cannot be reused by a newer record.
bool CDataSub::storeIfUnchanged(int type, const std::string& key, bool present, const Record& base,
                                const Record& copy, std::uint64_t& version)
{
    return m_leftRight.writeIf(
        [&](int side) {
            bool nowPresent = false;
            const Record now = findAt(side, type, key, nowPresent);
            // Records are never changed in place, so the same pointer means the same record.
            if (nowPresent != present || now != base) {
                return false;
            }
            // Numbered under the writers' lock, so version order is store order. The first version
            // is 1, above the 0 that a new slot starts with.
            version = ++m_nUpdateVersion;
            return true;
        },
        [&](int side) { storeAt(side, type, key, copy); });
}

// Example: while one thread delivers version 5, version 7 arrives and is parked, then 6 arrives
// and is dropped because 7 is newer. The first thread finishes 5 and goes on to deliver 7.
void CDataSub::publishInOrder(int type, const std::string& key, Record record, std::uint64_t version)
{
    const tradecommon::IDataKey id(type, key);
    {
        std::lock_guard<std::mutex> lock(m_orderMutex);
        OrderSlot& slot = m_mapOrder[id];
        if (version <= slot.m_nDelivered) {
            return;
        }
        if (slot.m_bDelivering) {
            // The publisher at work delivers it after its round, unless a newer one comes first.
            if (version > slot.m_nPending) {
                slot.m_nPending = version;
                slot.m_pPending = std::move(record);
            }
            // The caller returns before its record is delivered. This also keeps a callback that
            // updates its own key from recursing into another delivery.
            return;
        }
        slot.m_bDelivering = true;
        // Marked before the callbacks run, so an older version arriving meanwhile is already
        // refused.
        slot.m_nDelivered = version;
    }
    while (true) {
        try {
            publishRecord(type, key, record);
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_orderMutex);
            OrderSlot& slot = m_mapOrder[id];
            // Without this release, later updates of the key would be parked with no publisher
            // left to deliver them.
            slot.m_bDelivering = false;
            slot.m_pPending.reset();
            throw;
        }
        std::lock_guard<std::mutex> lock(m_orderMutex);
        OrderSlot& slot = m_mapOrder[id];
        // Looking for a parked record and giving up the slot share one lock, so none can be parked
        // in between and left behind.
        if (slot.m_nPending <= slot.m_nDelivered) {
            slot.m_bDelivering = false;
            return;
        }
        slot.m_nDelivered = slot.m_nPending;
        record = std::move(slot.m_pPending);
        slot.m_pPending.reset();
    }
}

void CDataSub::publishRecord(int type, const std::string& key, const Record& record)
{
    const tradecommon::IDataKey source(type, key);
    m_pTable->publish(source, record, source);
    // An empty key is itself the every-key entry, so a second round would call the same
    // subscribers twice.
    if (!key.empty()) {
        m_pTable->publish(tradecommon::IDataKey(type, std::string()), record, source);
    }
}

void CDataSub::removeData(int type, std::string key, Record /*record*/)
{
    m_leftRight.write([&](int side) { removeAt(side, type, key); });
}

// With A, B and C stored and B and D listed, B and D are set and published first, then A and C are
// removed. An empty list removes every record of the type. The steps are separate writes, so
// readers can see a mixture on the way.
void CDataSub::replaceData(int type, const std::vector<std::pair<std::string, Record>>& listed,
                           const std::function<Record(const Record&)>& gone)
{
    std::set<std::string> keys;
    for (const auto& [key, record] : listed) {
        keys.insert(key);
        setData(type, key, record);
    }
    // Iterates over a copy, so removing entries and running callbacks cannot invalidate the loop.
    for (const auto& [key, record] : getDataMap(type)) {
        if (keys.count(key) > 0) {
            continue;
        }
        // Gone from the store before it is told: a reader loading the store never sees it held.
        removeData(type, key, nullptr);
        if (const Record told = gone ? gone(record) : nullptr) {
            publishRecord(type, key, told);
        }
    }
}

void CDataSub::clearData(int type)
{
    m_leftRight.write([&](int side) { clearAt(side, type); });
}

namespace {

using Entries = std::vector<std::pair<std::string, Record>>;

}  // namespace

std::vector<Record> CDataSub::getDataList(int type)
{
    // Copied out of the side being read, sorted after.
    Entries entries = m_leftRight.read([&](int side) {
        auto typeIt = m_mapStore[side].find(type);
        return typeIt == m_mapStore[side].end() ? Entries() : Entries(typeIt->second.begin(), typeIt->second.end());
    });
    // The hash table has no defined order, hence the sort; its keys are unique, so there are no
    // ties.
    std::sort(entries.begin(), entries.end(),
              [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    std::vector<Record> out;
    out.reserve(entries.size());
    for (auto& entry : entries) {
        out.push_back(std::move(entry.second));
    }
    return out;
}

void CDataSub::setKlineData(std::string /*key*/, Record /*record*/) {}

void CDataSub::setKlineDataMin(std::string /*key*/, Record /*record*/) {}

// Publishes through the shared table, so existing subscribers of the key and of the whole type
// receive the stored record again, not just the new one. An empty key replays only a record stored
// under the empty key itself.
void CDataSub::replay(int type, const std::string& key)
{
    if (type == recordTypeId<norva::quote::TradeTick>()) {
        return;
    }
    bool stored = false;
    const Record record = lookup(type, key, stored);
    if (stored) {
        publishRecord(type, key, record);
    }
}

RecordHandle CDataSub::subscribe(int type, std::string key, RecordCallback callback)
{
    // Subscribes before looking up the stored record: a record set in between is then not missed,
    // though it may arrive twice. The callback can run before the caller has the handle.
    RecordHandle handle =
        RecordTable::subscribe(m_pTable, tradecommon::IDataKey(type, key), std::move(callback));
    replay(type, key);
    return handle;
}

RecordHandle CDataSub::subscribeKeyed(int type, std::string key, KeyedRecordCallback callback)
{
    RecordHandle handle =
        RecordTable::subscribeKeyed(m_pTable, tradecommon::IDataKey(type, key), std::move(callback));
    replay(type, key);
    return handle;
}

Record CDataSub::getData(int type, const std::string& key)
{
    bool present = false;
    return lookup(type, key, present);
}

std::map<std::string, Record> CDataSub::getDataMap(int type)
{
    Entries entries = m_leftRight.read([&](int side) {
        auto typeIt = m_mapStore[side].find(type);
        return typeIt == m_mapStore[side].end() ? Entries() : Entries(typeIt->second.begin(), typeIt->second.end());
    });
    // Moves from the local copy only; the store's own entries stay intact.
    return std::map<std::string, Record>(std::make_move_iterator(entries.begin()),
                                         std::make_move_iterator(entries.end()));
}

void CDataSub::printTestTable()
{
    const RecordTable::Map table = m_pTable->snapshot();
    for (const auto& entry : table) {
        NLOG_INFO << " StructId:" << entry.first.m_nTypeId << " key:" << entry.first.m_strKey;
        for (const auto& info : entry.second) {
            const std::type_info& target = info->callableType();
            NLOG_INFO << " fun:" << demangledName(target) << " raw n:" << target.name();
            if (info->hasCallback()) {
                // Record() is a null pointer, not an empty message, so callbacks have to check it
                // before use. A subscriber to every key is told the empty key here.
                info->call(entry.first, Record());
            }
        }
    }
}

}  // namespace norva::pylon::datacenter
