/*
 * Holds one account's information record and its table of trade subscribers. Readers get a shared
 * pointer under a shared lock, and writers replace the pointer rather than edit the record in
 * place. Both ways of writing pass through noteLogin, which sessionEnded relies on to tell an
 * ended session from an account that has not logged in yet.
 */
#include "datacenter/account_data.h"

#include "datacenter/copy_on_write.h"

namespace norva::pylon::datacenter {

CAccountData::CAccountData(int capacity)
    : m_nCapacity(capacity), m_pTradeTable(std::make_shared<TradeDataTable>())
{
}

CAccountData::~CAccountData() = default;

std::shared_ptr<CAccountInfo> CAccountData::getAccountInfo() const
{
    std::shared_lock<std::shared_mutex> lock(m_infoMutex);
    return m_pAccountInfo;
}

void CAccountData::setAccountInfo(std::shared_ptr<CAccountInfo> info)
{
    noteLogin(info);
    std::unique_lock<std::shared_mutex> lock(m_infoMutex);
    m_pAccountInfo = std::move(info);
}

std::shared_ptr<CAccountInfo> CAccountData::updateAccountInfo(
    const std::function<void(CAccountInfo&)>& change)
{
    auto info = updateCopyOnWrite(m_infoMutex, m_pAccountInfo, change);
    noteLogin(info);
    return info;
}

void CAccountData::noteLogin(const std::shared_ptr<CAccountInfo>& info)
{
    // The flag is only ever set, so a later record that is not logged in leaves it standing and
    // makes sessionEnded true.
    if (info && info->is_login()) {
        m_bLoggedInOnce = true;
    }
}

bool CAccountData::sessionEnded() const
{
    if (!m_bLoggedInOnce) {
        return false;
    }
    const auto info = getAccountInfo();
    return !info || !info->is_login();
}

TradeDataHandle CAccountData::subscribeTradeData(int type, std::string key, TradeDataCallback callback)
{
    return TradeDataTable::subscribe(m_pTradeTable, tradecommon::IDataKey(type, std::move(key)),
                                     std::move(callback));
}

void CAccountData::detach()
{
    m_pTradeTable->clear();
}

size_t CAccountData::tradeSubscriptionCount() const
{
    return m_pTradeTable->subscriptionCount();
}

}  // namespace norva::pylon::datacenter
