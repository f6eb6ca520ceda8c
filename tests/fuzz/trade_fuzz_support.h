#pragma once

// What the trade client targets share: the process set-up with the user settings their reply
// texts read, logged-in accounts, instruments and user for a fresh data center, and the carrier
// parse their dispatch does before a completion runs.

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "datacenter/data_center.h"
#include "fuzz/client_fuzz_support.h"

namespace fuzz {

// True the first time, as setUpClientProcess.
inline bool setUpTradeProcess()
{
    if (!setUpClientProcess()) {
        return false;
    }
    // The reply texts read the interface language from the user settings.
    static QTemporaryDir s_userFolder(config_test::processRoot().path() + "/user-XXXXXX");
    auto* userItem = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    userItem->Init(s_userFolder.path().toStdString());
    userItem->setLanguage(0);
    return true;
}

// An open, logged-in account added to center.
inline std::shared_ptr<norva::pylon::datacenter::CAccountData> loggedInAccount(
    norva::pylon::datacenter::CDataCenter& center, const std::string& number, const std::string& type)
{
    auto info = std::make_shared<norva::pylon::datacenter::CAccountInfo>();
    info->set_status("OPEN");
    info->set_tradeaccountnumber(number);
    info->set_type(type);
    info->set_is_login(true);
    auto store = std::make_shared<norva::pylon::datacenter::CAccountData>(3000);
    store->setAccountInfo(info);
    center.addAccount(number, store);
    return store;
}

// The instruments the trade targets' records name: an HKFE future and an SEHK stock.
inline void loadInstruments(norva::pylon::datacenter::CDataCenter& center)
{
    const auto instrument = [](int exchange, const std::string& code, int category) {
        auto info = std::make_shared<norva::common::InstrumentInfo>();
        info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
        info->mutable_base()->set_instr_code(code);
        info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
        return info;
    };
    center.getContractData()->Initialize({instrument(norva::common::HKFE, "HSI2601", norva::common::FUTURE),
                                          instrument(norva::common::SEHK, "00700", norva::common::STOCKS)},
                                         false);
}

// A user with a login token, for the client's SetUserData.
inline std::shared_ptr<norva::pylon::datacenter::CUserData> loggedInUser()
{
    auto user = std::make_shared<norva::pylon::datacenter::CUserData>(100);
    auto login = std::make_shared<norva::pylon::datacenter::CUserBaseInfo>();
    login->set_access_token("fuzz-token");
    login->set_deviceid("fuzz-device");
    user->setLoginToken(login);
    return user;
}

// The carrier, or null for bytes that do not parse (what the client's own carrier parse drops).
template <class Carrier>
std::shared_ptr<Carrier> parsedOr(const std::string& bytes)
{
    auto carrier = std::make_shared<Carrier>();
    return carrier->ParseFromString(bytes) ? carrier : nullptr;
}

}  // namespace fuzz
