#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::datacenter {

using KlinePtr = std::shared_ptr<norva::quote::KlineData>;
using KlineMinPtr = std::shared_ptr<norva::quote::KlineDataMin>;
// A loaded K-line time range, both ends included.
using KlineRange = std::pair<std::int64_t, std::int64_t>;

// Sorted insertions of a bar (by KLineKey / update_date_time), replacing a bar with the same
// key. No lock.
void AppendKLineData(std::list<KlinePtr>& list, const KlinePtr& bar);
void AppendKLineDataMin(std::list<KlineMinPtr>& list, const KlineMinPtr& bar);
// Merges a loaded range into a sorted list of disjoint ranges. No lock.
void mergeKlineFinishTimePair(std::vector<KlineRange>& list, KlineRange range);

// The logged-in user's store: its records, the watch-list order, the K-line and minute caches,
// the loaded ranges and the market-right answers. Each typed member has its own reader/writer
// lock held only while the value is copied; the watch-list order and the caches are kept in two
// copies beside the store's and change with it (reads never wait). At most one lock is held at a
// time and none during a callback. Any thread.
class CUserData : public CDataSub
{
public:
    explicit CUserData(int capacity);
    ~CUserData() override;

    std::shared_ptr<CUserBaseInfo> getLoginToken() const;
    void setLoginToken(std::shared_ptr<CUserBaseInfo> token);
    // Copy-on-write change of the login token (a new record when none is set), with no lock held
    // while `change` runs (updateCopyOnWrite): it may run more than once.
    std::shared_ptr<CUserBaseInfo> updateLoginToken(const std::function<void(CUserBaseInfo&)>& change);
    std::shared_ptr<CUserConfigInfo> getAccountInfo() const;
    void setAccountInfo(std::shared_ptr<CUserConfigInfo> info);
    std::int32_t getHKLevel1Count() const;
    void setHKLevel1Count(std::int32_t count);
    bool isNewDeviceAccess() const;
    void setNewDeviceAccess(bool newDevice);

    // setData of a watch-list entry, whose key, when the list does not hold it yet, goes first
    // instead of last (where an added entry stands on the lists); any other type as setData.
    void setDataFirst(int type, std::string key, Record record);
    void removeData(int type, std::string key, Record record) override;
    void clearData(int type) override;
    std::vector<Record> getDataList(int type) override;
    void setKlineData(std::string key, Record record) override;
    void setKlineDataMin(std::string key, Record record) override;

    void getKlineData(int type, const std::string& key, std::int32_t period, std::vector<KlinePtr>& out);
    void getKlineDataMin(int type, const std::string& key, std::vector<KlineMinPtr>& out);
    void clearKlineDataMin(int type, const std::string& key);
    void updateKlineFinishTimePair(const std::string& key, std::int32_t period, KlineRange range);
    std::int64_t getKlineFinishStart(const std::string& key, std::int32_t period, std::int64_t time);

    static std::string getMarketTypeKey(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    bool hasMarketRight(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, bool useOld);
    bool hasMarketTypeRight(const std::string& marketType, bool useOld);
    int getMarketRightLevel(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, bool useOld);
    int getQuoteRightLevel(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    int getMarketTypeRightLevel(const std::string& marketType, bool useOld);

protected:
    // Keeps the watch-list order beside the store: a CCustomCode takes the place of the entry
    // stored under its key, or goes to the end.
    void storeAt(int side, int type, const std::string& key, const Record& record) override;

private:
    int m_nCapacity;
    mutable std::shared_mutex m_tokenMutex;
    std::shared_ptr<CUserBaseInfo> m_pLoginToken;
    mutable std::shared_mutex m_profileMutex;
    std::shared_ptr<CUserConfigInfo> m_pAccountInfo;
    mutable std::shared_mutex m_countMutex;
    std::int32_t m_nHKLevel1Count = -1;
    mutable std::shared_mutex m_deviceMutex;
    bool m_bNewDeviceAccess = false;

    // A watch-list entry beside the key it is stored under.
    using WatchEntry = std::pair<std::string, Record>;
    template <class T>
    using Sides = std::array<T, 2>;

    // Two copies each, one per side of the store (CDataSub::sides), changed with the store.
    Sides<std::map<int, std::vector<WatchEntry>>> m_mapWatchOrder;
    Sides<std::map<std::string, std::map<std::int32_t, std::list<KlinePtr>>>> m_mapKline;
    Sides<std::map<std::string, std::list<KlineMinPtr>>> m_mapKlineMin;
    Sides<std::map<std::string, std::map<std::int32_t, std::vector<KlineRange>>>> m_mapLoadedRanges;
};

}  // namespace norva::pylon::datacenter
