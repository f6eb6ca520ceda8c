/*
 * Decides which trade client serves an account and starts its login or names its reset dialog.
 * Callers pass an account number, accountInfoOf finds its record, and tradeLoginRoute or
 * resetRoute turns the record's market into a route. startTradeLogin joins these steps and makes
 * the client call. The functions keep no state of their own; everything comes from the
 * CTradeLoginServices passed in.
 */
#include "ui/uiDialog/account_login/trade_login_services.h"

#include "bussiness/bussiness_center.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/secret_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

CTradeLoginServices CTradeLoginServices::fromCenter(bussiness::CBussinessCenter* center)
{
    if (center == nullptr) {
        center = bussiness::CBussinessCenter::getInstance();
    }
    // The struct shares ownership of all three, so a form that holds it keeps them alive. A
    // pointer may be null, and users of the struct test it before a call.
    CTradeLoginServices services;
    services.dataCenter = center->getDataCenter();
    services.zhongTai = center->zhongTaiTradeClient();
    services.oms = center->omsTradeClient();
    return services;
}

// Markets are compared as exact strings, and an unknown or empty one gives None. Only futures
// accounts have a choice of client, made by is_connect_gts.
ETradeLoginRoute tradeLoginRoute(const datacenter::CAccountInfo& info)
{
    if (info.type() == "FUTURES") {
        // A record without its futures part reads the part's defaults: socket.io.
        return info.future().is_connect_gts() ? ETradeLoginRoute::OmsFutures : ETradeLoginRoute::SioFutures;
    }
    if (info.type() == "STOCK") {
        return ETradeLoginRoute::Stock;
    }
    if (info.type() == "FOREX") {
        return ETradeLoginRoute::Forex;
    }
    return ETradeLoginRoute::None;
}

// The record's market is tried first, then the prefix of the type key; a record with an unknown
// market also falls through to the key. With no record, "FUTURES_MARGIN" gives Futures, while
// "MT5" matches neither prefix and gives Forex, as does an empty key.
EResetRoute resetRoute(const datacenter::CAccountInfo* info, const QString& typeKey)
{
    if (info != nullptr) {
        if (info->type() == "FUTURES") {
            return EResetRoute::Futures;
        }
        if (info->type() == "STOCK") {
            return EResetRoute::Securities;
        }
        if (info->type() == "FOREX") {
            return EResetRoute::Forex;
        }
    }
    if (typeKey.startsWith(QLatin1String("FUTURES_"))) {
        return EResetRoute::Futures;
    }
    if (typeKey.startsWith(QLatin1String("SECURITIES_"))) {
        return EResetRoute::Securities;
    }
    return EResetRoute::Forex;
}

std::shared_ptr<datacenter::CAccountInfo> accountInfoOf(const CTradeLoginServices& services, const QString& account)
{
    const QString number = account.trimmed();
    if (!services.dataCenter || number.isEmpty()) {
        return nullptr;
    }
    const auto store = services.dataCenter->getAccount(number.toStdString());
    return store ? store->getAccountInfo() : nullptr;
}

bool isPasswordValid(const QString& password)
{
    // An empty password passes, so callers test for that separately.
    return !password.contains(QLatin1Char(' '));
}

bool startTradeLogin(const CTradeLoginServices& services, const QString& account, const QString& password)
{
    if (account.trimmed().isEmpty() || password.isEmpty()) {
        return false;
    }
    const auto info = accountInfoOf(services, account);
    if (!info) {
        return false;
    }
    // The number is trimmed because the lookup used the trimmed form too; the password is passed
    // on exactly as typed.
    const std::string number = account.trimmed().toStdString();
    std::string pwd = password.toStdString();
    const ETradeLoginRoute route = tradeLoginRoute(*info);
    if (route == ETradeLoginRoute::OmsFutures && services.oms) {
        services.oms->DoInitLogin(number, pwd, std::string());
    } else if (route == ETradeLoginRoute::OmsFutures || !services.zhongTai) {
        NLOG_WARN << " no trade client for the login of " << number;
    } else if (route == ETradeLoginRoute::SioFutures) {
        services.zhongTai->DoInitLogin(number, pwd, std::string());
    } else if (route == ETradeLoginRoute::Stock) {
        services.zhongTai->DoStockInitLogin(number, pwd);
    } else if (route == ETradeLoginRoute::Forex) {
        services.zhongTai->DoMt5InitLogin(number, pwd);
    } else {
        NLOG_WARN << " account " << number << " of market " << info->type() << " has no trade login";
    }
    // Placed after the whole chain, so the copy is wiped on the branches that only log as well.
    utils::CSecretText::wipe(pwd);
    return true;
}

}  // namespace norva::pylon::ui
