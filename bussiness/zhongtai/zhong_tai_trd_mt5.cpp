// MT5 requests of the socket.io trade client: login and logout with their connect continuations,
// the throttled balance, orders, queries, the account-data series and the MT5 passwords.

#include <QDate>

#include <atomic>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/mt5_carrier_text.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/secret_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::zhongtai {

namespace {

namespace mt5 = norva::mt5;
using bussiness::EInitAccStatus;
using utils::CSecretText;

const char* const kChannel = "/mt5";
const char* const kForex = "FOREX";

std::shared_ptr<datacenter::CAccountInfo> infoOf(const std::shared_ptr<datacenter::CAccountData>& store)
{
    return store ? store->getAccountInfo() : nullptr;
}

void logConnectError(const data::IMessagePtr& error)
{
    NLOG_ERR << " connect failed " << utils::messageToSingleLine(error);
}

// Wipes the passwords of a request the continuation keeps, with the copy.
struct CPasswordCapture
{
    explicit CPasswordCapture(const mt5::ChangePasswordReq& request) : shown(request)
    {
        oldPwd = std::make_unique<CSecretText>(request.old_password());
        newPwd = std::make_unique<CSecretText>(request.new_password());
        CSecretText::wipe(*shown.mutable_old_password());
        CSecretText::wipe(*shown.mutable_new_password());
    }
    mt5::ChangePasswordReq shown;  // without the passwords
    std::unique_ptr<CSecretText> oldPwd;
    std::unique_ptr<CSecretText> newPwd;
};

}  // namespace

// ---- sending ----

ResponseCallback CZhongTaiClient::mt5Completion(mt5::RequestType type, ResponseCallback callback)
{
    return [this, type, callback = std::move(callback)](data::IMessagePtr reply, data::IMessagePtr error,
                                                        const bool& first) {
        onMt5Respone(std::move(reply), std::move(error), first, type, callback);
    };
}

int64_t CZhongTaiClient::sendMt5(int type, const google::protobuf::Message& inner, bool sync,
                                 ResponseCallback callback, data::IMessagePtr* sent)
{
    const auto expected = static_cast<mt5::RequestType>(type + 1);
    const data::IMessagePtr carrier = m_core.makeCarrier<mt5::TradeMsgCarrier>(type, inner);
    if (sent != nullptr) {
        *sent = carrier;
    }
    // No wait can end on a thread that delivers answers: there the request goes asynchronous.
    if (!sync || isAnsweringThread()) {
        return emitRequest(kChannel, carrier, mt5Completion(expected, std::move(callback)));
    }
    data::IMessagePtr reply;
    try {
        reply = syncRequest(kChannel, carrier);
    } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
        onMt5Respone(nullptr, error, true, expected, nullptr);
        return 0;
    }
    onMt5Respone(reply, nullptr, true, expected, nullptr);
    return 0;
}

// ---- login and logout ----

void CZhongTaiClient::DoMt5InitLogin(const std::string& account, const std::string& pwd)
{
    if (IsConnected()) {
        m_core.withSession([](CTradeSession& s) { s.m_bMt5Relogin = false; });
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        DoMt5LoginReq(account, pwd, mt5Completion(mt5::LOGIN_RSP));
        return;
    }
    hostLoginStatus(bussiness::IAS_CONNECTING, tr("正在建立链接..."));
    DoConnect(mt5LoginContinuation(account, pwd));
}

void CZhongTaiClient::DoMt5LoginReq(const std::string& account, const std::string& pwd,
                                    ResponseCallback callback)
{
    if (const auto center = m_core.dataCenter()) {
        center->setCurrentFxAccount(account);
    }
    m_core.withSession([&](CTradeSession& s) { s.m_strMt5Account = account; });
    m_logins.asked(ETradeMarket::Mt5, account, pwd);
    mt5::ClientLoginReq login;
    login.set_client_acc_code(account);
    login.set_password(pwd);
    login.set_ip(clientIp());
    const auto carrier = m_core.makeCarrier<mt5::TradeMsgCarrier>(mt5::LOGIN_REQ, login);
    CSecretText::wipe(*login.mutable_password());
    const int64_t id = emitRequest(kChannel, carrier, std::move(callback));
    NLOG_INFO << " id =" << id << " " << mt5CarrierText(*carrier);
}

ResponseCallback CZhongTaiClient::mt5LoginContinuation(const std::string& account, const std::string& pwd)
{
    // Taken by the first success; the link logs the account in again after a loss of it.
    using CHeld = CLinkLogins::CLogin;
    auto slot = std::make_shared<std::shared_ptr<const CHeld>>(
        std::make_shared<const CHeld>(CHeld{ETradeMarket::Mt5, account, std::make_shared<const CSecretText>(pwd)}));
    return connectContinuation([this, slot](const data::IMessagePtr&, const data::IMessagePtr& error, bool) {
        if (error) {
            reportConnectFailure(error, true);
            return ETradeMarket::None;
        }
        const auto held = std::atomic_exchange(slot.get(), std::shared_ptr<const CHeld>());
        if (!held) {
            return ETradeMarket::None;
        }
        m_core.withSession([](CTradeSession& s) { s.m_bMt5Relogin = false; });
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        DoMt5LoginReq(held->account, held->pwd->text(), mt5Completion(mt5::LOGIN_RSP));
        return ETradeMarket::Mt5;
    });
}

void CZhongTaiClient::DoMt5LogoutReq()
{
    m_logins.forget(ETradeMarket::Mt5);
    if (IsConnected()) {
        sendMt5Logout();
        return;
    }
    DoConnect(connectContinuation(firstAnswerOnly([this](const data::IMessagePtr& error) {
        if (error) {
            logConnectError(error);
            return ETradeMarket::None;
        }
        sendMt5Logout();
        return ETradeMarket::Mt5;
    })));
}

void CZhongTaiClient::sendMt5Logout()
{
    const auto [account, sessionNo] = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strMt5Account, s.m_nMt5SessionNo); });
    if (const auto center = m_core.dataCenter()) {
        center->setCurrentAccount(account);
    }
    mt5::ClientLogoutReq logout;
    logout.set_client_acc_code(account);
    logout.set_session_no(sessionNo);
    logout.set_ip(clientIp());
    const data::IMessagePtr carrier = m_core.makeCarrier<mt5::TradeMsgCarrier>(mt5::LOGOUT_REQ, logout);
    const int64_t id = emitRequest(kChannel, carrier, mt5Completion(mt5::LOGOUT_RSP));
    NLOG_INFO << " id =" << id << " " << utils::messageToSingleLine(carrier);
}

// ---- balance ----

void CZhongTaiClient::DoMt5ClientBalanceReq(std::string account, bool sync, bool force)
{
    const auto info = infoOf(m_core.dataCenter() ? m_core.dataCenter()->getCurrentFxAccount() : nullptr);
    if (!info) {
        return;
    }
    if (account.empty()) {
        account = info->tradeaccountnumber();
    }
    if (!passThrottle(info, account, force, &CTradeSession::m_strMt5Account,
                      &CTradeSession::m_dMt5BalanceReqTime, bussiness::IAS_FX_RESET)) {
        return;
    }
    if (info->is_login() || IsConnected()) {
        sendMt5Balance(account, info->is_login(), sync);
        return;
    }
    DoConnect(mt5BalanceContinuation(account, sync));
}

void CZhongTaiClient::sendMt5Balance(const std::string& account, bool loggedIn, bool sync)
{
    mt5::ClientBalanceReq balance;
    balance.set_client_acc_code(account);
    const int64_t sessionNo = m_core.withSession([](CTradeSession& s) { return s.m_nMt5SessionNo; });
    balance.set_session_no(sessionNo);
    const int type = loggedIn ? mt5::CLIENT_BALANCE_REQ : mt5::CLIENT_BALANCE_NOLOGIN_REQ;
    const int64_t id = sendMt5(type, balance, sync, nullptr);
    if (id == 0) {
        return;
    }
    if (loggedIn) {
        NLOG_INFO << " id=" << id << ", SessionID=" << sessionNo << ", "
                  << utils::messageToSingleLine(balance);
    } else {
        NLOG_INFO << " id " << id << " CLIENT_BALANCE_NOLOGIN_REQ " << utils::messageToSingleLine(balance);
    }
}

ResponseCallback CZhongTaiClient::mt5BalanceContinuation(const std::string& account, bool sync)
{
    return connectContinuation([this, account, sync](const data::IMessagePtr&, const data::IMessagePtr& error, bool) {
        if (error) {
            reportConnectFailure(error, false);
            return ETradeMarket::None;
        }
        // Logged in, the account is the link's to log in again or read; else its balance is asked here.
        if (loggedInHere(ETradeMarket::Mt5)) {
            return ETradeMarket::None;
        }
        sendMt5Balance(account, false, sync);
        return ETradeMarket::Mt5;
    });
}

// ---- orders ----

void CZhongTaiClient::DoMt5OrderAddReq(std::shared_ptr<const mt5::OrderAddReq> order,
                                       ResponseCallback callback)
{
    if (!order) {
        return;
    }
    mt5::OrderAddReq request(*order);
    m_core.withSession([&](CTradeSession& s) {
        s.m_bMt5OrderAdding = true;
        request.set_session_no(s.m_nMt5SessionNo);
        request.set_client_acc_code(s.m_strMt5Account);
    });
    const int64_t id = sendMt5(mt5::ORDER_ACTION_ADD_REQ, request, false, std::move(callback));
    NLOG_INFO << " id=" << id << ", SessionID=" << request.session_no() << ", "
              << utils::messageToSingleLine(request);
}

void CZhongTaiClient::DoMt5ClsPosReq(std::shared_ptr<const mt5::PositionRsp> position,
                                     ResponseCallback callback)
{
    if (!position) {
        return;
    }
    mt5::OrderAddReq request;
    const uint64_t ticket = position->position();
    m_core.withSession([&](CTradeSession& s) {
        request.set_client_acc_code(s.m_strMt5Account);
        request.set_session_no(s.m_nMt5SessionNo);
        // Before the send: the deal push of the close may come before emitRequest returns.
        s.m_setClosingPosition.insert(ticket);
    });
    request.set_action(mt5::TA_DEALER_POS_EXECUTE);
    request.set_type(position->action() == mt5::POSITION_BUY ? mt5::OP_SELL : mt5::OP_BUY);
    request.set_volume(position->volume());
    request.set_symbol(position->symbol());
    request.set_price_order(position->price_current());
    request.set_position(ticket);
    // A close that fails leaves later deals of the position announced again.
    auto forget = forgetOnFailure([ticket](CTradeSession& s) { s.m_setClosingPosition.erase(ticket); },
                                  std::move(callback));
    const int64_t id = sendMt5(mt5::ORDER_ACTION_ADD_REQ, request, false, std::move(forget));
    NLOG_INFO << " series_id= " << id;
}

namespace {

std::string currentFxNumber(const std::shared_ptr<datacenter::IDataCenter>& center)
{
    const auto info = infoOf(center ? center->getCurrentFxAccount() : nullptr);
    return info ? info->tradeaccountnumber() : std::string();
}

// A cancel or modify of order: the current forex account's number as the client's, the session,
// and the order pending until a push confirms it as `confirm`. The order's key.
template <class Request>
std::string pendOrder(CTradeClientCore& core, Request& request, const mt5::QueryOrderRsp& order, int confirm)
{
    const std::string current = currentFxNumber(core.dataCenter());
    const std::string key = std::to_string(order.order());
    core.withSession([&](CTradeSession& s) {
        if (!current.empty()) {
            s.m_strMt5Account = current;
        }
        request.set_client_acc_code(s.m_strMt5Account);
        request.set_session_no(s.m_nMt5SessionNo);
        // Before the send: the confirming push may come before emitRequest returns.
        s.m_setPendingOrder.insert(key);
        s.m_setNotifiedOrder.insert(key);
        s.m_mapPendingOrderType[key] = confirm;
    });
    return key;
}

std::function<void(CTradeSession&)> unpend(const std::string& key)
{
    return [key](CTradeSession& s) {
        s.m_setPendingOrder.erase(key);
        s.m_mapPendingOrderType.erase(key);
    };
}

}  // namespace

void CZhongTaiClient::DoMt5DeleteOrdReq(std::shared_ptr<const mt5::QueryOrderRsp> order,
                                        ResponseCallback callback)
{
    if (!order) {
        return;
    }
    mt5::OrderCancelReq request;
    const std::string key = pendOrder(m_core, request, *order, mt5::ORDER_ACTION_CANCEL_RSP);
    request.set_type(order->type());
    request.set_symbol(order->symbol());
    request.set_order(order->order());
    const int64_t id = sendMt5(mt5::ORDER_ACTION_CANCEL_REQ, request, false,
                               forgetOnFailure(unpend(key), std::move(callback)));
    NLOG_INFO << " id=" << id << ", SessionID=" << request.session_no() << ", "
              << utils::messageToSingleLine(*order);
}

void CZhongTaiClient::DoMt5ModOrdReq(std::shared_ptr<const mt5::QueryOrderRsp> order,
                                     ResponseCallback callback)
{
    if (!order) {
        return;
    }
    mt5::OrderModifyReq request;
    const std::string key = pendOrder(m_core, request, *order, mt5::ORDER_ACTION_MODIFY_RSP);
    request.set_type(order->type());
    request.set_symbol(order->symbol());
    request.set_order(order->order());
    request.set_price_order(order->price_order());
    request.set_price_trigger(order->price_trigger());
    request.set_price_sl(order->price_sl());
    request.set_price_tp(order->price_tp());
    request.set_type_time(order->type_time());
    request.set_time_expiration(order->time_expiration());
    request.set_comment(order->comment());
    request.set_volume(order->volume_intial());
    const int64_t id = sendMt5(mt5::ORDER_ACTION_MODIFY_REQ, request, false,
                               forgetOnFailure(unpend(key), std::move(callback)));
    NLOG_INFO << " id=" << id << ", SessionID=" << request.session_no() << ", "
              << utils::messageToSingleLine(*order);
}

ResponseCallback CZhongTaiClient::forgetOnFailure(std::function<void(CTradeSession&)> forget,
                                                  ResponseCallback callback)
{
    return [this, forget = std::move(forget), callback = std::move(callback)](
               data::IMessagePtr reply, data::IMessagePtr error, const bool& first) {
        if (error) {
            m_core.withSession(forget);
        }
        if (callback) {
            callback(std::move(reply), std::move(error), first);
        }
    };
}

void CZhongTaiClient::DoMt5ModPosReq(std::shared_ptr<const mt5::PositionRsp> position,
                                     ResponseCallback callback)
{
    if (!position) {
        return;
    }
    mt5::PositionModifyReq request;
    const uint64_t ticket = position->position();
    m_core.withSession([&](CTradeSession& s) {
        request.set_client_acc_code(s.m_strMt5Account);
        request.set_session_no(s.m_nMt5SessionNo);
        s.m_setModifyingPosition.insert(ticket);
    });
    request.set_symbol(position->symbol());
    request.set_position(ticket);
    request.set_price_sl(position->price_sl());
    request.set_price_tp(position->price_tp());
    auto forget = forgetOnFailure([ticket](CTradeSession& s) { s.m_setModifyingPosition.erase(ticket); },
                                  std::move(callback));
    data::IMessagePtr shown;
    const int64_t id = sendMt5(mt5::POSITION_ACTION_MODIRY_REQ, request, false, std::move(forget), &shown);
    NLOG_INFO << " series_id= " << id << utils::messageToSingleLine(request) << "reqPtr "
              << utils::messageToSingleLine(shown);
}

// ---- queries ----

namespace {

template <class T>
T accountQuery(const std::string& account, int64_t sessionNo)
{
    T query;
    query.set_session_no(sessionNo);
    query.set_client_acc_code(account);
    return query;
}

}  // namespace

void CZhongTaiClient::DoMt5OrderReq(const std::string& account, bool sync)
{
    const int64_t sessionNo = m_core.withSession([](CTradeSession& s) { return s.m_nMt5SessionNo; });
    const auto query = accountQuery<mt5::ClientOrderReq>(account, sessionNo);
    const int64_t id = sendMt5(mt5::CLIENT_ORDER_REQ, query, sync, nullptr);
    if (id != 0) {
        NLOG_INFO << " id=" << id << ", SessionID=" << sessionNo << ", " << utils::messageToSingleLine(query);
    }
}

void CZhongTaiClient::DoMt5DealReq(const std::string& account, bool sync)
{
    const int64_t sessionNo = m_core.withSession([](CTradeSession& s) { return s.m_nMt5SessionNo; });
    const auto query = accountQuery<mt5::ClientTradeReq>(account, sessionNo);
    const int64_t id = sendMt5(mt5::CLIENT_TRADE_REQ, query, sync, nullptr);
    if (id != 0) {
        NLOG_INFO << " id=" << id << ", SessionID=" << sessionNo << ", " << utils::messageToSingleLine(query);
    }
}

void CZhongTaiClient::DoMt5PositionReq(const std::string& account, bool sync)
{
    const int64_t sessionNo = m_core.withSession([](CTradeSession& s) { return s.m_nMt5SessionNo; });
    const int64_t id =
        sendMt5(mt5::POSITION_REQ, accountQuery<mt5::QueryPositionReq>(account, sessionNo), sync, nullptr);
    if (id != 0) {
        NLOG_INFO << " POSITION_REQ -- sessionID= " << id;
    }
}

void CZhongTaiClient::DoMt5HisDealOrderReq(const QDate& from, const QDate& to, bool deals)
{
    const std::string current = currentFxNumber(m_core.dataCenter());
    // Named copies, not a structured binding: the lambda below captures them (clang 14 refuses
    // to capture a binding).
    const auto session = m_core.withSession([&](CTradeSession& s) {
        if (!current.empty()) {
            s.m_strMt5Account = current;
        }
        return std::make_pair(s.m_strMt5Account, s.m_nMt5SessionNo);
    });
    const std::string account = session.first;
    const int64_t sessionNo = session.second;
    if (account.empty() || !from.isValid() || !to.isValid()) {
        return;
    }
    const auto day = [](const QDate& date) {
        return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day()).toStdString();
    };
    const auto fill = [&](auto query) {
        query.set_session_no(sessionNo);
        query.set_client_acc_code(account);
        query.set_from_trade_date(day(from));
        query.set_to_trade_date(day(to));
        return query;
    };
    if (deals) {
        sendMt5(mt5::MULTI_TRADE_REQ, fill(mt5::MultiTradeReq()), false, nullptr);
    } else {
        sendMt5(mt5::MULTI_ORDER_REQ, fill(mt5::MultiOrderReq()), false, nullptr);
    }
    NLOG_INFO << " sessionID=" << sessionNo;
}

void CZhongTaiClient::DoMt5HeartReq()
{
    std::vector<datacenter::AccountPtr> accounts;
    if (const auto center = m_core.dataCenter()) {
        center->getAccountsByMarket(kForex, accounts);
    }
    const auto first = accounts.empty() ? nullptr : infoOf(accounts.front());
    mt5::ClientHeartReq heart;
    heart.set_client_acc_code(first ? first->tradeaccountnumber() : std::string());
    heart.set_session_no(m_core.withSession([](CTradeSession& s) { return s.m_nMt5SessionNo; }));
    data::IMessagePtr shown;
    const int64_t id = sendMt5(mt5::ACCT_HEART_BEATING_REQ, heart, false, nullptr, &shown);
    NLOG_INFO << " id " << id << " ACCT_HEART_BEATING_REQ " << utils::messageToSingleLine(shown);
}

// ---- account data ----

void CZhongTaiClient::DoMt5ReqAccData(int type, bool sync)
{
    const std::string current = currentFxNumber(m_core.dataCenter());
    const std::string account = m_core.withSession([&](CTradeSession& s) {
        if (!current.empty()) {
            s.m_strMt5Account = current;
        }
        return s.m_strMt5Account;
    });
    switch (type) {
        case mt5::ACCT_HEART_BEATING_REQ:
            DoMt5HeartReq();
            break;
        case mt5::CLIENT_ORDER_REQ:
            DoMt5OrderReq(account, sync);
            break;
        case mt5::CLIENT_TRADE_REQ:
            DoMt5DealReq(account, sync);
            break;
        case mt5::POSITION_REQ:
            DoMt5PositionReq(account, sync);
            break;
        case mt5::CLIENT_BALANCE_REQ:
            DoMt5ClientBalanceReq(account, sync, true);
            break;
        default:
            break;
    }
}

void CZhongTaiClient::runMt5Series(bool sync)
{
    DoMt5ReqAccData(mt5::POSITION_REQ, sync);
    pause();
    DoMt5ReqAccData(mt5::CLIENT_ORDER_REQ, sync);
    pause();
    DoMt5ReqAccData(mt5::CLIENT_TRADE_REQ, sync);
    pause();
    DoMt5ReqAccData(mt5::CLIENT_BALANCE_REQ, sync);
}

void CZhongTaiClient::DoMt5RefreshAccData(bool sync, bool reselect)
{
    const auto info = infoOf(m_core.dataCenter() ? m_core.dataCenter()->getCurrentFxAccount() : nullptr);
    if (!info || !info->is_login()) {
        return;
    }
    m_core.withSession([&](CTradeSession& s) {
        s.m_strMt5Account = info->tradeaccountnumber();
        s.m_nMt5SessionNo = static_cast<int64_t>(info->session_id());
    });
    if (reselect) {
        m_core.dataCenter()->setCurrentAccount(info->tradeaccountnumber());
        hostLoginStatus(bussiness::IAS_LOGGED_IN, QString());
    } else {
        hostLoginStatus(bussiness::IAS_FX_RESET, QString());
    }
    m_asyTask->post([this, sync]() { runMt5Series(sync); });
}

// ---- passwords ----

void CZhongTaiClient::DoChangePsw(std::shared_ptr<const mt5::ChangePasswordReq> request, bool sync)
{
    if (!request) {
        return;
    }
    auto held = std::make_shared<const CPasswordCapture>(*request);
    const auto send = [this, held, sync]() {
        mt5::ChangePasswordReq filled(held->shown);
        filled.set_old_password(held->oldPwd->text());
        filled.set_new_password(held->newPwd->text());
        const int64_t id = sendMt5(mt5::CHG_PWD_REQ, filled, sync, nullptr);
        CSecretText::wipe(*filled.mutable_old_password());
        CSecretText::wipe(*filled.mutable_new_password());
        if (id != 0) {
            NLOG_INFO << " id " << id << " CHG_PWD_REQ " << utils::messageToSingleLine(held->shown);
        }
    };
    if (IsConnected()) {
        send();
        return;
    }
    // No status here: the dialog shows its own progress.
    DoConnect(connectContinuation(firstAnswerOnly([this, held, send](const data::IMessagePtr& error) {
        if (error) {
            reportConnectFailure(error, false);
            return ETradeMarket::None;
        }
        send();
        NLOG_INFO << " " << utils::messageToSingleLine(held->shown);
        return ETradeMarket::None;
    })));
}

void CZhongTaiClient::DoResetPsw(std::shared_ptr<const mt5::ResetPasswordReq> request, bool sync)
{
    if (!request) {
        return;
    }
    m_core.withSession([](CTradeSession& s) { s.m_bResetPwd = true; });
    auto held = std::make_shared<const mt5::ResetPasswordReq>(*request);
    const auto send = [this, held, sync]() {
        data::IMessagePtr shown;
        const int64_t id = sendMt5(mt5::RESET_PWD_REQ, *held, sync, nullptr, &shown);
        if (id != 0) {
            NLOG_INFO << " id " << id << " RESET_PWD_REQ " << utils::messageToSingleLine(shown);
        }
        return shown;
    };
    if (IsConnected()) {
        send();
        return;
    }
    DoConnect(connectContinuation(firstAnswerOnly([this, send](const data::IMessagePtr& error) {
        if (error) {
            reportConnectFailure(error, false);
            return ETradeMarket::None;
        }
        const data::IMessagePtr shown = send();
        NLOG_INFO << " " << utils::messageToSingleLine(shown);
        return ETradeMarket::None;
    })));
}

}  // namespace norva::pylon::zhongtai
