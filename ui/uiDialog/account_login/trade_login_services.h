#pragma once

#include <QString>

#include <memory>
#include <string>

namespace norva::pylon::bussiness {
class CBussinessCenter;
}
namespace norva::pylon::datacenter {
class IDataCenter;
class CAccountInfo;
}
namespace norva::pylon::zhongtai {
class CZhongTaiClient;
}
namespace norva::pylon::oms {
class COmsTrdClient;
}

namespace norva::pylon::ui {

// What the trade-account forms work with: the data center's accounts and the two trade clients.
// The forms take the business center's unless given others (tests, embedding pages of their own).
struct CTradeLoginServices
{
    std::shared_ptr<datacenter::IDataCenter> dataCenter;
    std::shared_ptr<zhongtai::CZhongTaiClient> zhongTai;
    std::shared_ptr<oms::COmsTrdClient> oms;

    // The process-wide center's when center is null. GUI thread.
    static CTradeLoginServices fromCenter(bussiness::CBussinessCenter* center = nullptr);
};

// The trade client and entry a login of an account goes to.
enum class ETradeLoginRoute
{
    None,
    OmsFutures,  // a futures account flagged is_connect_gts
    SioFutures,
    Stock,
    Forex,
};
ETradeLoginRoute tradeLoginRoute(const datacenter::CAccountInfo& info);

// The dialog a reset of an account's trade password opens, by the account's market (its type key
// when the record is missing), never by a caption.
enum class EResetRoute
{
    Futures,
    Securities,
    Forex,
};
EResetRoute resetRoute(const datacenter::CAccountInfo* info, const QString& typeKey);

// The record of an account number (trimmed); null when the data center does not hold it.
std::shared_ptr<datacenter::CAccountInfo> accountInfoOf(const CTradeLoginServices& services, const QString& account);

// A password holds no blank anywhere.
bool isPasswordValid(const QString& password);

// Starts the login of the account on the client that serves it. False when the account or the
// password is empty or the account's record is missing; true otherwise, also when no request
// could go (an unknown market, a missing client: logged). The password goes only to the client's
// call; the working copy is wiped. GUI thread.
bool startTradeLogin(const CTradeLoginServices& services, const QString& account, const QString& password);

}  // namespace norva::pylon::ui
