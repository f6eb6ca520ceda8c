#include "datacenter/data_sub.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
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
    std::string name(text);
    std::free(text);
    return name;
}

}  // namespace

CDataSub::CDataSub() : m_pTable(std::make_shared<RecordTable>()) {}

CDataSub::~CDataSub() = default;

void CDataSub::setData(int type, std::string key, Record record)
{
    if (type == recordTypeId<norva::quote::KlineData>()) {
        setKlineData(std::move(key), std::move(record));
        return;
    }
    if (type == recordTypeId<norva::quote::KlineDataMin>()) {
        setKlineDataMin(key, record);
    } else {
        std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
        storeLocked(type, key, record);
    }
    publishRecord(type, key, record);
}

void CDataSub::storeLocked(int type, const std::string& key, Record record)
{
    m_mapStore[type][key] = std::move(record);
}

Record CDataSub::findLocked(int type, const std::string& key) const
{
    auto typeIt = m_mapStore.find(type);
    if (typeIt == m_mapStore.end()) {
        return nullptr;
    }
    auto it = typeIt->second.find(key);
    return it == typeIt->second.end() ? nullptr : it->second;
}

void CDataSub::publishRecord(int type, const std::string& key, const Record& record)
{
    tradecommon::IDataKey dataKey(type, key);
    m_pTable->publish(dataKey, record);
    if (!key.empty()) {
        dataKey.m_strKey.clear();
        m_pTable->publish(dataKey, record);
    }
}

void CDataSub::removeData(int type, std::string key, Record /*record*/)
{
    std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
    auto typeIt = m_mapStore.find(type);
    if (typeIt != m_mapStore.end()) {
        typeIt->second.erase(key);
    }
}

void CDataSub::clearData(int type)
{
    std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
    auto typeIt = m_mapStore.find(type);
    if (typeIt != m_mapStore.end()) {
        typeIt->second.clear();
    }
}

std::vector<Record> CDataSub::getDataList(int type)
{
    std::vector<std::pair<const std::string*, Record>> sorted;
    std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
    auto typeIt = m_mapStore.find(type);
    if (typeIt == m_mapStore.end()) {
        return {};
    }
    sorted.reserve(typeIt->second.size());
    for (const auto& entry : typeIt->second) {
        sorted.emplace_back(&entry.first, entry.second);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& lhs, const auto& rhs) { return *lhs.first < *rhs.first; });
    std::vector<Record> out;
    out.reserve(sorted.size());
    for (auto& entry : sorted) {
        out.push_back(std::move(entry.second));
    }
    return out;
}

void CDataSub::setKlineData(std::string /*key*/, Record /*record*/) {}

void CDataSub::setKlineDataMin(std::string /*key*/, Record /*record*/) {}

RecordHandle CDataSub::subscribe(int type, std::string key, RecordCallback callback)
{
    RecordHandle handle =
        RecordTable::subscribe(m_pTable, tradecommon::IDataKey(type, key), std::move(callback));
    if (type == recordTypeId<norva::quote::TradeTick>()) {
        return handle;
    }
    bool stored = false;
    Record record;
    {
        std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
        auto typeIt = m_mapStore.find(type);
        if (typeIt != m_mapStore.end()) {
            auto it = typeIt->second.find(key);
            if (it != typeIt->second.end()) {
                stored = true;
                record = it->second;
            }
        }
    }
    if (stored) {
        publishRecord(type, key, record);
    }
    return handle;
}

Record CDataSub::getData(int type, const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
    return findLocked(type, key);
}

std::map<std::string, Record> CDataSub::getDataMap(int type)
{
    std::lock_guard<std::recursive_mutex> lock(m_storeMutex);
    auto typeIt = m_mapStore.find(type);
    if (typeIt == m_mapStore.end()) {
        return {};
    }
    return std::map<std::string, Record>(typeIt->second.begin(), typeIt->second.end());
}

void CDataSub::printTestTable()
{
    const RecordTable::Map table = m_pTable->snapshot();
    for (const auto& entry : table) {
        NLOG_INFO << " StructId:" << entry.first.m_nTypeId << " key:" << entry.first.m_strKey;
        for (const auto& info : entry.second) {
            const std::type_info& target = info->m_callback.target_type();
            NLOG_INFO << " fun:" << demangledName(target) << " raw n:" << target.name();
            if (info->m_callback) {
                info->m_callback(Record());
            }
        }
    }
}

}  // namespace norva::pylon::datacenter
