/*
 * Keeps the latest login of each market in a map guarded by one mutex. Readers receive copies that
 * share the password holder, so an entry can be replaced or forgotten while a copy is still in
 * use.
 */
#include "bussiness/zhongtai/link_logins.h"

#include "common/utils/secret_text.h"

namespace norva::pylon::zhongtai {

void CLinkLogins::asked(ETradeMarket market, const std::string& account, const std::string& pwd)
{
    if (market == ETradeMarket::None) {
        return;
    }
    // Built before the lock is taken, so copying the password does not hold up other threads.
    CLogin login{market, account, std::make_shared<const utils::CSecretText>(pwd)};
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logins[market] = std::move(login);
}

void CLinkLogins::forget(ETradeMarket market)
{
    CLogin gone;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_logins.find(market);
        if (it == m_logins.end()) {
            return;
        }
        gone = std::move(it->second);
        m_logins.erase(it);
    }
    // The holder wipes the password with its last copy, outside the lock.
}

// A market without an entry gives market None, an empty account and a null pwd, so test before
// dereferencing pwd.
CLinkLogins::CLogin CLinkLogins::of(ETradeMarket market) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_logins.find(market);
    return it == m_logins.end() ? CLogin() : it->second;
}

// The map orders entries by enum value: Futures, then Stock, then Mt5.
std::vector<CLinkLogins::CLogin> CLinkLogins::held() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CLogin> out;
    out.reserve(m_logins.size());
    for (const auto& entry : m_logins) {
        out.push_back(entry.second);
    }
    return out;
}

}  // namespace norva::pylon::zhongtai
