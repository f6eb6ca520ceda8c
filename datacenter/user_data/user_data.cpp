#include "datacenter/user_data/user_data.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "common/log/norva_log.h"
#include "common_type_def.pb.h"
#include "datacenter/copy_on_write.h"
#include "datacenter/data_center_helpers.h"

namespace norva::pylon::datacenter {

namespace {

constexpr int kCategoryStocks = norva::common::STOCKS;
constexpr int kCategoryFuture = norva::common::FUTURE;
constexpr int kCategoryForex = norva::common::FOREX;
constexpr int kCategoryOpt = norva::common::OPT;
constexpr int kCategoryIndex = norva::common::INDEX;
constexpr int kGreyMarket = norva::common::GREY_MARKET;
const char* const kSubMarket = "sub";
const char* const kOldSubMarket = "oldSub";

// Walks from the back: history and pushes arrive oldest first, so a bar mostly goes last.
template <class Bar, class KeyOf>
void insertSorted(std::list<std::shared_ptr<Bar>>& list, const std::shared_ptr<Bar>& bar, KeyOf keyOf)
{
    const auto key = keyOf(*bar);
    auto it = list.end();
    while (it != list.begin() && key < keyOf(**std::prev(it))) {
        --it;
    }
    if (it != list.begin() && keyOf(**std::prev(it)) == key) {
        *std::prev(it) = bar;
    } else {
        list.insert(it, bar);
    }
}

}  // namespace

void AppendKLineData(std::list<KlinePtr>& list, const KlinePtr& bar)
{
    try {
        insertSorted(list, bar, [](const norva::quote::KlineData& item) { return item.klinekey(); });
    } catch (const std::exception& error) {
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "AppendKLineData") << error.what();
    }
}

void AppendKLineDataMin(std::list<KlineMinPtr>& list, const KlineMinPtr& bar)
{
    try {
        insertSorted(list, bar,
                     [](const norva::quote::KlineDataMin& item) { return item.update_date_time(); });
    } catch (const std::exception& error) {
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "AppendKLineDataMin") << error.what();
    }
}

void mergeKlineFinishTimePair(std::vector<KlineRange>& list, KlineRange range)
{
    const std::int64_t a = range.first;
    const std::int64_t b = range.second;
    if (list.empty()) {
        list.push_back(range);
        return;
    }
    std::int64_t start = a;
    size_t i = 0;
    while (true) {
        KlineRange& current = list[i];
        if (current.second < start) {
            if (i + 1 == list.size()) {
                list.push_back(range);
                return;
            }
            ++i;
        } else if (current.second == start) {
            current.second = b;
            if (i + 1 < list.size() && b >= list[i + 1].first) {
                current.second = list[i + 1].second;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1));
            }
            return;
        } else if (b < current.first) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), range);
            return;
        } else if (b == current.first) {
            current.first = start;
            return;
        } else if (b <= current.second) {
            return;
        } else {
            start = current.second;
        }
    }
}

CUserData::CUserData(int capacity) : m_nCapacity(capacity) {}

CUserData::~CUserData() = default;

std::shared_ptr<CUserBaseInfo> CUserData::getLoginToken() const
{
    std::shared_lock<std::shared_mutex> lock(m_tokenMutex);
    return m_pLoginToken;
}

void CUserData::setLoginToken(std::shared_ptr<CUserBaseInfo> token)
{
    std::unique_lock<std::shared_mutex> lock(m_tokenMutex);
    m_pLoginToken = std::move(token);
}

std::shared_ptr<CUserBaseInfo> CUserData::updateLoginToken(const std::function<void(CUserBaseInfo&)>& change)
{
    return updateCopyOnWrite(m_tokenMutex, m_pLoginToken, change);
}

std::shared_ptr<CUserConfigInfo> CUserData::getAccountInfo() const
{
    std::shared_lock<std::shared_mutex> lock(m_profileMutex);
    return m_pAccountInfo;
}

void CUserData::setAccountInfo(std::shared_ptr<CUserConfigInfo> info)
{
    std::unique_lock<std::shared_mutex> lock(m_profileMutex);
    m_pAccountInfo = std::move(info);
}

std::int32_t CUserData::getHKLevel1Count() const
{
    std::shared_lock<std::shared_mutex> lock(m_countMutex);
    return m_nHKLevel1Count;
}

void CUserData::setHKLevel1Count(std::int32_t count)
{
    std::unique_lock<std::shared_mutex> lock(m_countMutex);
    m_nHKLevel1Count = count;
}

bool CUserData::isNewDeviceAccess() const
{
    std::shared_lock<std::shared_mutex> lock(m_deviceMutex);
    return m_bNewDeviceAccess;
}

void CUserData::setNewDeviceAccess(bool newDevice)
{
    std::unique_lock<std::shared_mutex> lock(m_deviceMutex);
    m_bNewDeviceAccess = newDevice;
}

void CUserData::storeAt(int side, int type, const std::string& key, const Record& record)
{
    if (type == recordTypeId<CCustomCode>()) {
        auto& order = m_mapWatchOrder[side][type];
        auto it = std::find_if(order.begin(), order.end(), [&](const WatchEntry& entry) { return entry.first == key; });
        if (it == order.end()) {
            order.emplace_back(key, record);
        } else {
            it->second = record;
        }
    }
    CDataSub::storeAt(side, type, key, record);
}

void CUserData::setDataFirst(int type, std::string key, Record record)
{
    if (type != recordTypeId<CCustomCode>()) {
        setData(type, std::move(key), std::move(record));
        return;
    }
    sides().write([&](int side) {
        auto& order = m_mapWatchOrder[side][type];
        auto it = std::find_if(order.begin(), order.end(), [&](const WatchEntry& entry) { return entry.first == key; });
        if (it == order.end()) {
            order.emplace(order.begin(), key, record);
        } else {
            it->second = record;
        }
        CDataSub::storeAt(side, type, key, record);
    });
    publishRecord(type, key, record);
}

void CUserData::removeData(int type, std::string key, Record /*record*/)
{
    const bool watchList = type == recordTypeId<CCustomCode>();
    sides().write([&](int side) {
        if (watchList) {
            auto orderIt = m_mapWatchOrder[side].find(type);
            if (orderIt != m_mapWatchOrder[side].end()) {
                auto& order = orderIt->second;
                auto it = std::find_if(order.begin(), order.end(),
                                       [&](const WatchEntry& entry) { return entry.first == key; });
                if (it != order.end()) {
                    order.erase(it);
                }
            }
        }
        removeAt(side, type, key);
    });
}

void CUserData::clearData(int type)
{
    const bool watchList = type == recordTypeId<CCustomCode>();
    sides().write([&](int side) {
        if (watchList) {
            m_mapWatchOrder[side].erase(type);
        }
        clearAt(side, type);
    });
}

std::vector<Record> CUserData::getDataList(int type)
{
    if (type != recordTypeId<CCustomCode>()) {
        return CDataSub::getDataList(type);
    }
    return sides().read([&](int side) {
        std::vector<Record> out;
        auto it = m_mapWatchOrder[side].find(type);
        if (it != m_mapWatchOrder[side].end()) {
            out.reserve(it->second.size());
            for (const auto& entry : it->second) {
                out.push_back(entry.second);
            }
        }
        return out;
    });
}

void CUserData::setKlineData(std::string key, Record record)
{
    auto bar = std::dynamic_pointer_cast<norva::quote::KlineData>(record);
    if (!bar) {
        return;
    }
    const auto period = static_cast<std::int32_t>(bar->peroid_type());
    sides().write([&](int side) { AppendKLineData(m_mapKline[side][key][period], bar); });
}

void CUserData::setKlineDataMin(std::string key, Record record)
{
    auto bar = std::dynamic_pointer_cast<norva::quote::KlineDataMin>(record);
    if (!bar) {
        return;
    }
    sides().write([&](int side) { AppendKLineDataMin(m_mapKlineMin[side][key], bar); });
}

void CUserData::getKlineData(int type, const std::string& key, std::int32_t period,
                             std::vector<KlinePtr>& out)
{
    if (type != recordTypeId<norva::quote::KlineData>()) {
        return;
    }
    sides().read([&](int side) {
        auto keyIt = m_mapKline[side].find(key);
        if (keyIt == m_mapKline[side].end()) {
            return;
        }
        auto periodIt = keyIt->second.find(period);
        if (periodIt != keyIt->second.end()) {
            out.insert(out.end(), periodIt->second.begin(), periodIt->second.end());
        }
    });
}

void CUserData::getKlineDataMin(int type, const std::string& key, std::vector<KlineMinPtr>& out)
{
    if (type != recordTypeId<norva::quote::KlineDataMin>()) {
        return;
    }
    sides().read([&](int side) {
        auto it = m_mapKlineMin[side].find(key);
        if (it != m_mapKlineMin[side].end()) {
            out.insert(out.end(), it->second.begin(), it->second.end());
        }
    });
}

void CUserData::clearKlineDataMin(int type, const std::string& key)
{
    if (type != recordTypeId<norva::quote::KlineDataMin>()) {
        return;
    }
    sides().write([&](int side) {
        auto it = m_mapKlineMin[side].find(key);
        if (it != m_mapKlineMin[side].end()) {
            it->second.clear();
        }
    });
}

void CUserData::updateKlineFinishTimePair(const std::string& key, std::int32_t period, KlineRange range)
{
    sides().write([&](int side) {
        auto& periods = m_mapLoadedRanges[side][key];
        auto periodIt = periods.find(period);
        if (periodIt == periods.end()) {
            // The head range lies below every real time and never merges with a real range.
            periods.emplace(period, std::vector<KlineRange>{{-100, -1}, range});
        } else {
            mergeKlineFinishTimePair(periodIt->second, range);
        }
    });
    NLOG_DEBUG << sides().read([&](int side) {
        std::string text = key + " period:" + std::to_string(period);
        for (const auto& item : m_mapLoadedRanges[side].at(key).at(period)) {
            text += "  [" + std::to_string(item.first) + "---" + std::to_string(item.second) + "]";
        }
        return text;
    });
}

std::int64_t CUserData::getKlineFinishStart(const std::string& key, std::int32_t period, std::int64_t time)
{
    return sides().read([&](int side) {
        const auto& ranges = m_mapLoadedRanges[side];
        auto keyIt = ranges.find(key);
        if (keyIt == ranges.end()) {
            return time;
        }
        auto periodIt = keyIt->second.find(period);
        if (periodIt == keyIt->second.end()) {
            return time;
        }
        for (const auto& item : periodIt->second) {
            if (item.first <= time && time <= item.second) {
                return item.first;
            }
        }
        return time;
    });
}

std::string CUserData::getMarketTypeKey(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument) {
        return std::string();
    }
    const int category = instrument->proc().category_type();
    const int exchange = instrument->base().exchange();
    if (category == kCategoryStocks || category == kCategoryIndex) {
        if (exchange == 15) {
            return "HK_STOCK";
        }
        if (exchange == 17 || exchange == 35 || exchange == 36 || exchange == 37 || exchange == 38) {
            return "US_STOCK";
        }
    } else if (category == kCategoryFuture) {
        if (exchange == 16) {
            return "HK_FUTURES";
        }
        if (exchange == 14) {
            return "SINGAPORE_FUTURES";
        }
        if (exchange >= 10 && exchange <= 13) {
            return "CHICAGO_FUTURES";
        }
    } else if (category == kCategoryOpt && exchange == 16) {
        return "HK_FUTURES";
    }
    return std::string();
}

bool CUserData::hasMarketTypeRight(const std::string& marketType, bool useOld)
{
    auto market = getDataAs<CMarket>(recordTypeId<CMarket>(), useOld ? kOldSubMarket : kSubMarket);
    if (!market) {
        return false;
    }
    for (const auto& right : market->rights()) {
        if (right.markettype() != marketType) {
            continue;
        }
        if (right.type() == "REAL") {
            return true;
        }
        if (right.type() == "DELAYED") {
            return false;
        }
    }
    return false;
}

bool CUserData::hasMarketRight(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, bool useOld)
{
    if (!instrument) {
        return false;
    }
    const int category = instrument->proc().category_type();
    if (category == kCategoryStocks && instrument->stock().producttype() == kGreyMarket) {
        return true;
    }
    if (category == kCategoryForex) {
        return true;
    }
    const std::string marketType = getMarketTypeKey(instrument);
    return !marketType.empty() && hasMarketTypeRight(marketType, useOld);
}

int CUserData::getMarketRightLevel(const std::shared_ptr<norva::common::InstrumentInfo>& instrument,
                                   bool useOld)
{
    if (hasMarketRight(instrument, useOld)) {
        return 2;
    }
    if (!instrument) {
        return 0;
    }
    const int category = instrument->proc().category_type();
    const bool hkStock =
        dataCenterIsHkStock(instrument->base().exchange(), category, true) && category != kCategoryIndex;
    return hkStock && getHKLevel1Count() >= 0 ? 1 : 0;
}

int CUserData::getQuoteRightLevel(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (hasMarketRight(instrument, false)) {
        return 2;
    }
    if (!instrument) {
        return 0;
    }
    const bool hk =
        dataCenterIsHkStock(instrument->base().exchange(), instrument->proc().category_type(), true);
    return hk && getHKLevel1Count() >= 0 ? 1 : 0;
}

int CUserData::getMarketTypeRightLevel(const std::string& marketType, bool useOld)
{
    if (hasMarketTypeRight(marketType, useOld)) {
        return 2;
    }
    return getHKLevel1Count() >= 0 ? 1 : 0;
}

}  // namespace norva::pylon::datacenter
