#pragma once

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

    TradeDataHandle subscribeTradeData(int type, std::string key, TradeDataCallback callback);
    // Ends every subscription of the trade-common table.
    void detach();
    size_t tradeSubscriptionCount() const;

private:
    int m_nCapacity;
    mutable std::shared_mutex m_infoMutex;
    std::shared_ptr<CAccountInfo> m_pAccountInfo;
    std::shared_ptr<TradeDataTable> m_pTradeTable;
};

}  // namespace norva::pylon::datacenter
