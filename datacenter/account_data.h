#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <shared_mutex>

#include "client_msg_def.pb.h"
#include "datacenter/data_sub.h"

namespace norva::pylon::datacenter {

using TradeDataCallback = std::function<void(const std::shared_ptr<tradecommon::IData>&)>;
using TradeDataTable = utils::SubTable<tradecommon::IDataKey, std::shared_ptr<tradecommon::IData>>;
using TradeDataHandle = std::shared_ptr<TradeDataTable::SubRequest>;

// The store of one trade account: its records, its information record and a subscriber table
// of trade-common records. Always held through a std::shared_ptr. Any thread.
class CAccountData : public CDataSub, public std::enable_shared_from_this<CAccountData>
{
public:
    explicit CAccountData(int capacity);
    ~CAccountData() override;

    std::shared_ptr<CAccountInfo> getAccountInfo() const;
    void setAccountInfo(std::shared_ptr<CAccountInfo> info);

    // Copy-on-write change of the information record (a new one when none is set), with no lock
    // held while `change` runs (updateCopyOnWrite): it may run more than once.
    std::shared_ptr<CAccountInfo> updateAccountInfo(const std::function<void(CAccountInfo&)>& change);

    // The account logged in since its store was made and is not logged in now (locked by the
    // trader, dropped, refused at a login again): what is stored of it is an ended session's and
    // no screen shows it as live. Cleared by its next login.
    bool sessionEnded() const;

    TradeDataHandle subscribeTradeData(int type, std::string key, TradeDataCallback callback);
    // Ends every subscription of the trade-common table.
    void detach();
    size_t tradeSubscriptionCount() const;

private:
    void noteLogin(const std::shared_ptr<CAccountInfo>& info);

    int m_nCapacity;
    std::atomic<bool> m_bLoggedInOnce{false};
    mutable std::shared_mutex m_infoMutex;
    std::shared_ptr<CAccountInfo> m_pAccountInfo;
    std::shared_ptr<TradeDataTable> m_pTradeTable;
};

}  // namespace norva::pylon::datacenter
