// Futures and stock logins and logouts of the socket.io trade client, and their connect
// continuations.

#include <algorithm>
#include <atomic>
#include <mutex>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/secret_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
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
    // A new password, once the login goes through, is the account's password.
    m_logins.asked(ETradeMarket::Futures, account, newPwd.empty() ? pwd : newPwd);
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
    m_logins.asked(ETradeMarket::Stock, account, pwd);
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
    // The trader locks the account: the link's return must not log it in again.
    m_logins.forget(ETradeMarket::Futures);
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
    m_logins.forget(ETradeMarket::Stock);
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
// A login continuation logs its account in on the first success of its connect; every account the
// link logged in is logged in again by the link itself once it comes back (onLinkUp), whichever
// continuation answers then. A logout continuation acts on its first answer only, so a later
// reconnection cannot log out an account logged in since.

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

ResponseCallback CZhongTaiClient::connectContinuation(ConnectStep step)
{
    auto succeeded = std::make_shared<std::atomic<bool>>(false);
    return [this, step = std::move(step), succeeded](data::IMessagePtr reply, data::IMessagePtr error,
                                                     const bool& first) {
        if (error) {
            if (step) {
                step(reply, error, first);
            }
            return;
        }
        const bool firstSuccess = !succeeded->exchange(true);
        const ETradeMarket own = step ? step(reply, error, firstSuccess) : ETradeMarket::None;
        // A later answer of the same connect is the link made anew.
        onLinkUp(own, !firstSuccess);
    };
}

CZhongTaiClient::ConnectStep CZhongTaiClient::firstAnswerOnly(std::function<ETradeMarket(const data::IMessagePtr&)> act)
{
    // The action (and what it holds, a password too) goes with its first answer.
    struct CShot
    {
        std::mutex mutex;
        std::function<ETradeMarket(const data::IMessagePtr&)> act;
    };
    auto shot = std::make_shared<CShot>();
    shot->act = std::move(act);
    return [shot](const data::IMessagePtr&, const data::IMessagePtr& error, bool) {
        std::function<ETradeMarket(const data::IMessagePtr&)> run;
        {
            std::lock_guard<std::mutex> lock(shot->mutex);
            run = std::move(shot->act);
            shot->act = nullptr;
        }
        return run ? run(error) : ETradeMarket::None;
    };
}

ResponseCallback CZhongTaiClient::futuresLoginContinuation(const std::string& account, const std::string& pwd,
                                                           const std::string& newPwd, bool once)
{
    // Taken by the first success: the passwords stay no longer than the login needs them.
    auto slot = std::make_shared<std::shared_ptr<const CLoginCapture>>(capture(account, pwd, newPwd));
    return connectContinuation([this, slot, once](const data::IMessagePtr&, const data::IMessagePtr& error, bool) {
        if (error) {
            if (once && !std::atomic_exchange(slot.get(), std::shared_ptr<const CLoginCapture>())) {
                return ETradeMarket::None;
            }
            // Every error is logged, also one that is not an ErrorMsg.
            if (!reportConnectFailure(error, false)) {
                logError(error);
            }
            return ETradeMarket::None;
        }
        const auto held = std::atomic_exchange(slot.get(), std::shared_ptr<const CLoginCapture>());
        if (!held) {
            return ETradeMarket::None;
        }
        m_core.withSession([](CTradeSession& s) { s.m_bFuturesRelogin = false; });
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        DoLoginReq(held->account, held->pwd->text(), held->newPwd->text(), futuresCompletion(tg::LOGIN_RSP));
        return ETradeMarket::Futures;
    });
}

ResponseCallback CZhongTaiClient::stockLoginContinuation(const std::string& account, const std::string& pwd)
{
    auto slot = std::make_shared<std::shared_ptr<const CLoginCapture>>(capture(account, pwd, std::string()));
    return connectContinuation([this, slot](const data::IMessagePtr&, const data::IMessagePtr& error, bool) {
        if (error) {
            reportConnectFailure(error, true);
            return ETradeMarket::None;
        }
        const auto held = std::atomic_exchange(slot.get(), std::shared_ptr<const CLoginCapture>());
        if (!held) {
            return ETradeMarket::None;
        }
        m_core.withSession([](CTradeSession& s) { s.m_bStockRelogin = false; });
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        DoStockLoginReq(held->account, held->pwd->text(), stockCompletion(ag::CLIENT_AUTH_RSP));
        return ETradeMarket::Stock;
    });
}

ResponseCallback CZhongTaiClient::logoutContinuation(bool stock)
{
    return connectContinuation(firstAnswerOnly([this, stock](const data::IMessagePtr& error) {
        if (error) {
            logError(error);
            return ETradeMarket::None;
        }
        if (stock) {
            sendStockLogout();
            return ETradeMarket::Stock;
        }
        sendLogout();
        return ETradeMarket::Futures;
    }));
}

// ---- the link's return ----

void CZhongTaiClient::onLinkDropped()
{
    m_bLinkLost = true;
}

bool CZhongTaiClient::loggedInHere(ETradeMarket market) const
{
    const auto center = m_core.dataCenter();
    if (!center) {
        return false;
    }
    std::shared_ptr<datacenter::CAccountData> store;
    switch (market) {
    case ETradeMarket::Futures:
        store = center->getCurrentFutureAccount();
        break;
    case ETradeMarket::Stock:
        store = m_variation.stockOnLink ? center->getCurrentStockAccount() : nullptr;
        break;
    case ETradeMarket::Mt5:
        store = m_variation.mt5OnLink ? center->getCurrentFxAccount() : nullptr;
        break;
    case ETradeMarket::None:
        break;
    }
    const auto info = store ? store->getAccountInfo() : nullptr;
    return info && info->is_login() && (market != ETradeMarket::Futures || m_variation.servesFutures(*info));
}

void CZhongTaiClient::onLinkUp(ETradeMarket own, bool again)
{
    std::vector<ETradeMarket> skip{own};
    if (m_bLinkLost.exchange(false) || again) {
        // A link that comes back is never the first connect.
        m_core.withSession([](CTradeSession& s) { s.m_bFirstConnect = false; });
        const auto center = m_core.dataCenter();
        for (const CLinkLogins::CLogin& login : m_logins.held()) {
            if (login.market == own) {
                continue;
            }
            const auto store = center ? center->getAccount(login.account) : nullptr;
            const auto info = store ? store->getAccountInfo() : nullptr;
            if (!info || !info->is_login() || !loggedInHere(login.market)) {
                // Logged out, dropped or taken over meanwhile: not logged in behind the trader's back.
                m_logins.forget(login.market);
                continue;
            }
            loginAgain(login);
            skip.push_back(login.market);
        }
    }
    refetchAfterConnect(skip);
}

bool CZhongTaiClient::firstConnectDone() const
{
    return !m_core.session().m_bFirstConnect;
}

void CZhongTaiClient::loginAgain(const CLinkLogins::CLogin& login)
{
    if (!login.pwd) {
        return;
    }
    NLOG_INFO << " the link is back: " << login.account << " logs in again";
    hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
    switch (login.market) {
    case ETradeMarket::Futures:
        m_core.withSession([](CTradeSession& s) { s.m_bFuturesRelogin = true; });
        DoLoginReq(login.account, login.pwd->text(), std::string(), futuresCompletion(tg::LOGIN_RSP));
        break;
    case ETradeMarket::Stock:
        m_core.withSession([](CTradeSession& s) { s.m_bStockRelogin = true; });
        DoStockLoginReq(login.account, login.pwd->text(), stockCompletion(ag::CLIENT_AUTH_RSP));
        break;
    case ETradeMarket::Mt5:
        m_core.withSession([](CTradeSession& s) { s.m_bMt5Relogin = true; });
        DoMt5LoginReq(login.account, login.pwd->text(), mt5Completion(norva::mt5::LOGIN_RSP));
        break;
    case ETradeMarket::None:
        break;
    }
}

void CZhongTaiClient::refetchAfterConnect(const std::vector<ETradeMarket>& skip)
{
    const bool first = m_core.withSession([](CTradeSession& s) { return std::exchange(s.m_bFirstConnect, false); });
    if (first) {
        return;
    }
    // Only the markets of this link still logged in: another's fetch would report a reset it never
    // had, and another link's account is not this link's to read. A market logging in is loaded by
    // its login reply, with the new session.
    struct CLoggingIn
    {
        bool futures;
        bool stock;
        bool mt5;
    };
    const CLoggingIn pending = m_core.withSession([](CTradeSession& s) {
        return CLoggingIn{s.m_bFuturesLoginPending, s.m_bStockLoginPending, s.m_bMt5Relogin};
    });
    const auto skipped = [&skip, pending](ETradeMarket market) {
        const bool loggingIn = market == ETradeMarket::Futures ? pending.futures
                               : market == ETradeMarket::Stock ? pending.stock
                                                               : pending.mt5;
        return loggingIn || std::find(skip.begin(), skip.end(), market) != skip.end();
    };
    if (!skipped(ETradeMarket::Stock) && loggedInHere(ETradeMarket::Stock)) {
        DoStockFetchAccData(std::string(), false, true);
    }
    if (!skipped(ETradeMarket::Futures) && loggedInHere(ETradeMarket::Futures)) {
        // Everything the gap may have changed, as the stock fetch reads it: funds, positions, the
        // working orders and the day's fills.
        m_asyTask->post([this]() {
            runFuturesSeries({tg::QUERY_BALANCE_REQ, tg::QUERY_POSITION_SUM_REQ, tg::QUERY_ORDER_REQ, tg::QUERY_MATCH_REQ},
                             false);
        });
    }
    if (!skipped(ETradeMarket::Mt5)) {
        readMt5Again();
    }
}

ResponseCallback CZhongTaiClient::rebuildContinuation()
{
    return connectContinuation(nullptr);
}

bool CZhongTaiClient::readMt5Again()
{
    if (!loggedInHere(ETradeMarket::Mt5)) {
        return false;
    }
    // A fill in the gap moves the positions, orders and deals as well as the funds.
    m_asyTask->post([this]() { runMt5Series(false); });
    return true;
}

}  // namespace norva::pylon::zhongtai
