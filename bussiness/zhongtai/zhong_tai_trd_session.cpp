// Futures and stock logins and logouts of the socket.io trade client, and their connect
// continuations.

#include <atomic>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/secret_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;
using bussiness::EInitAccStatus;
using utils::CSecretText;

// What a login continuation keeps: the account and the passwords, each in a wiping holder that
// goes with the last copy of the continuation.
struct CLoginCapture
{
    std::string account;
    std::shared_ptr<const CSecretText> pwd;
    std::shared_ptr<const CSecretText> newPwd;
};

std::shared_ptr<const CLoginCapture> capture(const std::string& account, const std::string& pwd,
                                             const std::string& newPwd)
{
    auto held = std::make_shared<CLoginCapture>();
    held->account = account;
    held->pwd = std::make_shared<const CSecretText>(pwd);
    held->newPwd = std::make_shared<const CSecretText>(newPwd);
    return held;
}

}  // namespace

void CZhongTaiClient::DoInitLogin(const std::string& account, const std::string& pwd, const std::string& newPwd)
{
    // The login becomes the link's continuation also on a link that is up already (a fetch or a
    // reset opened it): after a loss it logs the account in again, and the new session reads
    // everything the gap may have changed. An up link answers it at once.
    m_bLinkWithoutLogin = false;
    if (!IsConnected()) {
        hostLoginStatus(bussiness::IAS_CONNECTING, tr("正在建立链接..."));
    }
    DoConnect(futuresLoginContinuation(account, pwd, newPwd));
}

void CZhongTaiClient::DoLoginReq(const std::string& account, const std::string& pwd, const std::string& newPwd,
                                 ResponseCallback callback)
{
    if (const auto center = m_core.dataCenter(); center && m_variation.loginSetsCurrentAccount) {
        center->setCurrentFutureAccount(account);
    }
    m_core.withSession([&](CTradeSession& s) {
        s.m_strAccount = account;
        s.m_bFuturesLoginPending = true;
    });
    tg::UsrLoginReq login;
    login.set_account(account);
    login.set_pwd(pwd);
    login.set_ip_address(clientIp());
    if (!newPwd.empty()) {
        login.set_new_pwd(newPwd);
        login.set_change_pwd(true);
    }
    auto carrier = m_core.makeCarrier<tg::TradeMsgCarrier>(tg::LOGIN_REQ, login);
    CSecretText::wipe(*login.mutable_pwd());
    CSecretText::wipe(*login.mutable_new_pwd());
    const int64_t id = emitRequest("/futures", carrier, std::move(callback));
    NLOG_INFO << " LOGIN_REQ id= " << id << " strAccount= " << account;
}

void CZhongTaiClient::DoStockInitLogin(const std::string& account, const std::string& pwd)
{
    if (IsConnected() && !m_bLinkWithoutLogin.exchange(false)) {
        m_core.withSession([](CTradeSession& s) { s.m_bStockRelogin = false; });
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        DoStockLoginReq(account, pwd, stockCompletion(ag::CLIENT_AUTH_RSP));
        return;
    }
    hostLoginStatus(bussiness::IAS_CONNECTING, tr("正在建立链接..."));
    DoConnect(stockLoginContinuation(account, pwd));
}

void CZhongTaiClient::DoStockLoginReq(const std::string& account, const std::string& pwd, ResponseCallback callback)
{
    if (const auto center = m_core.dataCenter()) {
        center->setCurrentStockAccount(account);
    }
    const int64_t sessionNo = m_core.withSession([&](CTradeSession& s) {
        s.m_strStockAccount = account;
        s.m_bStockLoginPending = true;
        return s.m_nStockSessionNo;
    });
    ag::ClientAuthReq login;
    login.set_client_acc_code(account);
    login.set_pwd(pwd);
    login.set_ip_address(clientIp());
    auto carrier = m_core.makeCarrier<ag::TradeMsgCarrier>(ag::CLIENT_AUTH_REQ, login);
    CSecretText::wipe(*login.mutable_pwd());
    const int64_t id = emitRequest("/stock", carrier, std::move(callback));
    NLOG_INFO << " id " << id << " CLIENT_AUTH_REQ SessionID " << sessionNo << " " << utils::messageToSingleLine(login);
}

void CZhongTaiClient::DoLogoutReq()
{
    if (!IsConnected()) {
        DoConnect(logoutContinuation(false));
        return;
    }
    sendLogout();
}

void CZhongTaiClient::sendLogout()
{
    const auto [account, sessionId] = m_core.withSession([](CTradeSession& s) {
        s.m_bLogoutPending = true;
        return std::make_pair(s.m_strAccount, s.m_nSessionId);
    });
    if (const auto center = m_core.dataCenter()) {
        center->setCurrentAccount(account);
    }
    tg::UsrLogoutReq logout;
    logout.set_account(account);
    logout.set_session_id(sessionId);
    const int64_t id = emitRequest("/futures", m_core.makeCarrier<tg::TradeMsgCarrier>(tg::LOGOUT_REQ, logout),
                                   futuresCompletion(tg::LOGOUT_RSP));
    NLOG_INFO << " id= " << id << " trade_gateway::LOGOUT_REQ strAccount= " << account << " SessionID= " << sessionId;
}

void CZhongTaiClient::DoStockLogoutReq()
{
    if (!IsConnected()) {
        DoConnect(logoutContinuation(true));
        return;
    }
    sendStockLogout();
}

void CZhongTaiClient::sendStockLogout()
{
    const auto [account, sessionNo] = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
    if (const auto center = m_core.dataCenter()) {
        center->setCurrentAccount(account);
    }
    ag::ClientLogoutReq logout;
    logout.set_client_acc_code(account);
    logout.set_session_no(sessionNo);
    logout.set_ip_address(clientIp());
    const int64_t id = emitRequest("/stock", m_core.makeCarrier<ag::TradeMsgCarrier>(ag::CLIENT_LOGOUT_REQ, logout),
                                   stockCompletion(ag::CLIENT_LOGOUT_RSP));
    NLOG_INFO << " id " << id << " CLIENT_LOGOUT_REQ SessionID " << sessionNo << " "
              << utils::messageToSingleLine(logout);
}

// ---- connect continuations ----
// A login continuation answers every connect answer (a reconnection logs in again); a logout
// continuation only its first, so a later reconnection cannot log out an account logged in since.

namespace {

void logError(const data::IMessagePtr& error)
{
    NLOG_ERR << " connect failed " << utils::messageToSingleLine(error);
}

}  // namespace

bool CZhongTaiClient::reportConnectFailure(const data::IMessagePtr& error, bool securities)
{
    const auto msg = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error);
    if (msg) {
        hostLoginStatus(bussiness::IAS_CONNECT_FAILED,
                        tr("链接失败,原因:") + tradehelper::getTradeErrorText(securities, static_cast<int>(msg->err_id()),
                                                                         QString::fromStdString(msg->err_msg())));
        logError(error);
    }
    return msg != nullptr;
}

ResponseCallback CZhongTaiClient::futuresLoginContinuation(const std::string& account, const std::string& pwd,
                                                           const std::string& newPwd)
{
    auto held = capture(account, pwd, newPwd);
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return [this, held, answered](data::IMessagePtr, data::IMessagePtr error, const bool&) {
        if (error) {
            // Every error is logged, also one that is not an ErrorMsg.
            if (!reportConnectFailure(error, false)) {
                logError(error);
            }
            return;
        }
        // Every later connect answer is the link's return, not the trader's login.
        const bool again = answered->exchange(true);
        m_core.withSession([again](CTradeSession& s) { s.m_bFuturesRelogin = again; });
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        DoLoginReq(held->account, held->pwd->text(), held->newPwd->text(), futuresCompletion(tg::LOGIN_RSP));
        refetchAfterConnect(ETradeMarket::Futures);
    };
}

ResponseCallback CZhongTaiClient::stockLoginContinuation(const std::string& account, const std::string& pwd)
{
    auto held = capture(account, pwd, std::string());
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return [this, held, answered](data::IMessagePtr, data::IMessagePtr error, const bool&) {
        if (error) {
            reportConnectFailure(error, true);
            return;
        }
        const bool again = answered->exchange(true);
        m_core.withSession([again](CTradeSession& s) { s.m_bStockRelogin = again; });
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        DoStockLoginReq(held->account, held->pwd->text(), stockCompletion(ag::CLIENT_AUTH_RSP));
        refetchAfterConnect(ETradeMarket::Stock);
    };
}

ResponseCallback CZhongTaiClient::logoutContinuation(bool stock)
{
    auto used = std::make_shared<std::atomic<bool>>(false);
    return [this, used, stock](data::IMessagePtr, data::IMessagePtr error, const bool&) {
        if (used->exchange(true)) {
            return;
        }
        if (error) {
            logError(error);
            return;
        }
        if (!stock) {
            sendLogout();
            return;
        }
        sendStockLogout();
        refetchAfterConnect(ETradeMarket::Stock);
    };
}

void CZhongTaiClient::refetchAfterConnect(ETradeMarket own)
{
    const bool first = m_core.withSession([](CTradeSession& s) {
        const bool was = s.m_bFirstConnect;
        s.m_bFirstConnect = false;
        return was;
    });
    if (first) {
        return;
    }
    // Only the markets still logged in: another's fetch would report a reset it never had. The
    // market this continuation logs in is loaded by its login reply, with the new session.
    const auto center = m_core.dataCenter();
    const auto loggedIn = [](const std::shared_ptr<datacenter::CAccountData>& store) {
        const auto info = store ? store->getAccountInfo() : nullptr;
        return info && info->is_login();
    };
    if (!center) {
        return;
    }
    if (own != ETradeMarket::Stock && loggedIn(center->getCurrentStockAccount())) {
        DoStockFetchAccData(std::string(), false, true);
    }
    if (own != ETradeMarket::Futures && loggedIn(center->getCurrentFutureAccount())) {
        // Everything the gap may have changed, as the stock fetch reads it: funds, positions, the
        // working orders and the day's fills.
        m_asyTask->post([this]() {
            runFuturesSeries({tg::QUERY_BALANCE_REQ, tg::QUERY_POSITION_SUM_REQ, tg::QUERY_ORDER_REQ, tg::QUERY_MATCH_REQ},
                             false);
        });
    }
    if (own != ETradeMarket::Mt5) {
        readMt5Again();
    }
}

ResponseCallback CZhongTaiClient::rebuildContinuation()
{
    return [this](data::IMessagePtr, data::IMessagePtr error, const bool&) {
        if (!error) {
            readAllAgain();
        }
    };
}

void CZhongTaiClient::readAllAgain()
{
    // A link that comes back is never the first connect.
    m_core.withSession([](CTradeSession& s) { s.m_bFirstConnect = false; });
    refetchAfterConnect(ETradeMarket::None);
}

bool CZhongTaiClient::readMt5Again()
{
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getCurrentFxAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!m_variation.refetchMt5 || !info || !info->is_login()) {
        return false;
    }
    // A fill in the gap moves the positions, orders and deals as well as the funds.
    m_asyTask->post([this]() { runMt5Series(false); });
    return true;
}

}  // namespace norva::pylon::zhongtai
