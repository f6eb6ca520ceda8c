#pragma once

// The accounts a trade link has logged in, one per market, each with the password its last login
// went out with, so that the link's return can log them in again: a gateway may end every session
// of a link that drops. Each password stays in its wiping holder and goes when its market's
// account logs out, is refused or another login of the market replaces it. Any thread.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace norva::pylon::utils {
class CSecretText;
}

namespace norva::pylon::zhongtai {

enum class ETradeMarket
{
    Futures,
    Stock,
    Mt5,
    None,  // no market of its own
};

class CLinkLogins
{
public:
    struct CLogin
    {
        ETradeMarket market = ETradeMarket::None;
        std::string account;
        std::shared_ptr<const utils::CSecretText> pwd;
    };

    // A login of the market's account goes out with pwd: it replaces the market's one before.
    void asked(ETradeMarket market, const std::string& account, const std::string& pwd);
    // The market's account is not to be logged in again: logged out, refused or taken over.
    void forget(ETradeMarket market);
    // The market's entry, empty when it has none.
    CLogin of(ETradeMarket market) const;
    std::vector<CLogin> held() const;

private:
    mutable std::mutex m_mutex;
    std::map<ETradeMarket, CLogin> m_logins;
};

}  // namespace norva::pylon::zhongtai
