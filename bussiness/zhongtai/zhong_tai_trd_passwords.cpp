// Trade-password changes and resets, the stock password-date renewal and the futures two-factor
// requests of the socket.io trade client. Passwords live only in the caller's request and, while
// a connection is awaited, in wiping holders; log lines carry neither passwords, codes nor the
// identity and contact data of a reset or a verification.

#include <algorithm>
#include <atomic>
#include <mutex>

#include "ayers_data.pb.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/utils/secret_text.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;
using utils::CSecretText;

// A request's text for the log with the named fields left out.
template <class T, class... Clear>
std::string shown(const T& request, Clear... clear)
{
    // Works on a copy, so the request keeps the fields it still has to send. Each pointer in the
    // pack is a clear method called on that copy, from left to right; the comma operator turns
    // each call into a 0 for the list. With &clear_old_pwd and &clear_new_pwd, both are gone
    // before the text is made.
    T copy(request);
    (void)std::initializer_list<int>{((copy.*clear)(), 0)...};
    return utils::messageToSingleLine(copy);
}

}  // namespace

// ---- changes ----

void CZhongTaiClient::DoChangeTradePwdReq(std::shared_ptr<tg::ModPassWordReq> request)
{
    if (!request) {
        return;
    }
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getAccount(request->account()) : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    // Only an account that is known and logged out takes the login path. If the data center has no
    // info for it, the change goes out as an ordinary request below.
    if (info && !info->is_login()) {
        // The gateway changes a logged-out account's password through its login.
        if (IsConnected()) {
            m_core.withSession([](CTradeSession& s) { s.m_bFuturesRelogin = false; });
            hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
            // Old and new password travel with the login, so the reply to wait for is LOGIN_RSP
            // and not MOD_PWD_RSP.
            DoLoginReq(request->account(), request->old_pwd(), request->new_pwd(), futuresCompletion(tg::LOGIN_RSP));
        } else {
            hostLoginStatus(bussiness::IAS_CONNECTING, tr("正在建立链接..."));
            // Its first answer only: a later reconnection must not send a password the change may
            // have made wrong.
            DoConnect(futuresLoginContinuation(request->account(), request->old_pwd(), request->new_pwd(), true));
        }
        return;
    }
    // Written into the caller's own object, which therefore holds the session id after the call.
    request->set_session_id(m_core.withSession([](CTradeSession& s) { return s.m_nSessionId; }));
    const int64_t id = emitRequest("/futures", m_core.makeCarrier<tg::TradeMsgCarrier>(tg::MOD_PWD_REQ, *request),
                                   futuresCompletion(tg::MOD_PWD_RSP));
    NLOG_INFO << " id " << id << " MOD_PWD_REQ " << " "
              << shown(*request, &tg::ModPassWordReq::clear_old_pwd, &tg::ModPassWordReq::clear_new_pwd);
}

// The single sending step for both ways of DoStockChangeTradePwdReq, straight away or after a
// connect. Returns the id of the request for the log line.
int64_t CZhongTaiClient::sendStockChangePwd(const ag::ChangePasswordReq& request)
{
    return emitRequest("/stock", m_core.makeCarrier<ag::TradeMsgCarrier>(ag::CHG_PWD_REQ, request),
                       stockCompletion(ag::CHG_PWD_RSP));
}

// Sends at once on an open link; otherwise it opens the link and sends from the continuation. The
// request given by the caller isn't changed.
void CZhongTaiClient::DoStockChangeTradePwdReq(std::shared_ptr<ag::ChangePasswordReq> request)
{
    if (!request) {
        return;
    }
    // Made once, before the branch, so the delayed path can log the request without having the
    // passwords in its text.
    const std::string text =
        shown(*request, &ag::ChangePasswordReq::clear_old_pwd, &ag::ChangePasswordReq::clear_new_pwd);
    if (IsConnected()) {
        const int64_t id = sendStockChangePwd(*request);
        NLOG_INFO << " id " << id << " CHG_PWD_REQ " << text;
        return;
    }
    hostLoginStatus(bussiness::IAS_CONNECTING, tr("正在建立链接..."));
    // The completion keeps the request without its passwords, and those in wiping holders.
    auto kept = std::make_shared<ag::ChangePasswordReq>(*request);
    kept->clear_old_pwd();
    kept->clear_new_pwd();
    auto oldPwd = std::make_shared<const CSecretText>(request->old_pwd());
    auto newPwd = std::make_shared<const CSecretText>(request->new_pwd());
    // A non-null error means the connect failed and the change is dropped; null means that the
    // link is up. firstAnswerOnly keeps a later reconnection from sending the same change again.
    // The holders are shared pointers, so they last as long as this completion does.
    DoConnect(connectContinuation(firstAnswerOnly([this, kept, oldPwd, newPwd, text](const data::IMessagePtr& error) {
        if (error) {
            // Logged here only if reportConnectFailure returns false.
            if (!reportConnectFailure(error, true)) {
                NLOG_ERR << " connect failed " << utils::messageToSingleLine(error);
            }
            return ETradeMarket::None;
        }
        hostLoginStatus(bussiness::IAS_LOGGING_IN, tr("正在尝试登录..."));
        // The passwords are put back into a local copy just for the send; kept stays without them.
        ag::ChangePasswordReq request(*kept);
        request.set_old_pwd(oldPwd->text());
        request.set_new_pwd(newPwd->text());
        const int64_t id = sendStockChangePwd(request);
        // Must follow sendStockChangePwd, which builds its carrier from this request: wiping
        // earlier would send spoiled passwords.
        CSecretText::wipe(*request.mutable_old_pwd());
        CSecretText::wipe(*request.mutable_new_pwd());
        NLOG_INFO << " id " << id << " CHG_PWD_REQ " << text;
        return ETradeMarket::None;
    })));
}

// ---- resets and the date renewal ----

struct CZhongTaiClient::CPendingReset
{
    // Kept for the failure notice and for m_mapResetAccounts, which ties the reply's series id
    // back to the account.
    std::string account;
    // Sends the prepared carrier and returns its series id. fireReset empties it after use.
    std::function<int64_t()> send;
    // Decides between sending and timing out: whichever first exchanges it to true acts, and the
    // other backs out. If the link comes up just as the timer fires, the reset is either sent or
    // reported as failed, not both.
    std::atomic<bool> done{false};
};

void CZhongTaiClient::DoResetFuturePwd(std::shared_ptr<tg::ResetPassWordReq> request)
{
    if (!request) {
        return;
    }
    m_core.withSession([](CTradeSession& s) { s.m_bResetPwd = true; });
    // Its other fields identify the person.
    NLOG_INFO << " RESET_PWD_REQ account: " << request->account();
    // Built now and captured by the closure, so a reset that waits for the link doesn't depend on
    // the caller's request staying unchanged.
    auto carrier = m_core.makeCarrier<tg::TradeMsgCarrier>(tg::RESET_PWD_REQ, *request);
    sendResetWhenLinked(request->account(), [this, carrier]() {
        return emitRequest("/futures", carrier, futuresCompletion(tg::RESET_PWD_RSP));
    });
}

// The stock twin of DoResetFuturePwd: same waiting and time-out, but sent to the stock namespace
// and keyed by the client account code.
void CZhongTaiClient::DoResetPwdReq(std::shared_ptr<ag::ResetPasswordReq> request)
{
    if (!request) {
        return;
    }
    m_core.withSession([](CTradeSession& s) { s.m_bResetPwd = true; });
    NLOG_INFO << " RESET_PWD_REQ account: " << request->client_acc_code();
    auto carrier = m_core.makeCarrier<ag::TradeMsgCarrier>(ag::RESET_PWD_REQ, *request);
    sendResetWhenLinked(request->client_acc_code(), [this, carrier]() {
        return emitRequest("/stock", carrier, stockCompletion(ag::RESET_PWD_RSP));
    });
}

// A reset leaves here in one of three ways: sent at once on an open link, sent by linkCameUp once
// the link is there, or failed by the timer. It has to be listed before the link is opened, or
// OnConnected could run without finding it.
void CZhongTaiClient::sendResetWhenLinked(const std::string& account, std::function<int64_t()> send)
{
    auto pending = std::make_shared<CPendingReset>();
    pending->account = account;
    pending->send = std::move(send);
    if (IsConnected()) {
        fireReset(pending);
        return;
    }
    // A forgotten password is reset before any login: the link is opened for it alone.
    {
        std::lock_guard<std::recursive_mutex> lock(m_resetMutex);
        m_vecPendingResets.push_back(pending);
    }
    // False means that the link came up in the meantime; m_bLinkWithoutLogin is then left as it
    // was.
    if (openLinkWithoutLogin()) {
        m_bLinkWithoutLogin = true;
    }
    // The timer holds only a weak pointer, so a reset that was sent and dropped from the list is
    // freed without waiting for the time-out.
    std::weak_ptr<CPendingReset> weak = pending;
    postAfter(m_timings.resetLinkWaitMs, [this, weak]() {
        const auto waiting = weak.lock();
        if (!waiting || waiting->done.exchange(true)) {
            return;
        }
        {
            // If linkCameUp has already swapped the entry out, nothing is found here, and its
            // fireReset stops at the done flag.
            std::lock_guard<std::recursive_mutex> lock(m_resetMutex);
            auto& list = m_vecPendingResets;
            list.erase(std::remove(list.begin(), list.end(), waiting), list.end());
        }
        NLOG_ERR << " RESET_PWD_REQ account: " << waiting->account << " link not up in "
                 << m_timings.resetLinkWaitMs << " ms";
        failReset(waiting->account, tr("修改失败,原因:") + tr("无法连接交易服务器"));
    });
    // The link may have come up before the reset was listed.
    if (IsConnected()) {
        // May overlap with the call from OnConnected without sending twice, since the swap hands
        // each entry to one caller only.
        linkCameUp();
    }
}

void CZhongTaiClient::fireReset(const std::shared_ptr<CPendingReset>& pending)
{
    if (pending->done.exchange(true)) {
        return;
    }
    // Listed before the send: the answer may come before emitRequest returns.
    std::lock_guard<std::recursive_mutex> lock(m_resetMutex);
    // The mutex stays held across the send, so takeResetAccount on another thread waits until the
    // id is mapped. Being recursive, it can also be taken again by this thread during the send.
    const int64_t id = pending->send();
    // Frees the closure and with it its hold on the carrier with the reset's data.
    pending->send = nullptr;
    // Ids of zero or below are not mapped; a negative one would turn into a huge key through the
    // cast.
    if (id > 0) {
        m_mapResetAccounts[static_cast<uint64_t>(id)] = pending->account;
    }
    NLOG_INFO << " id " << id << " RESET_PWD_REQ sent, account: " << pending->account;
}

void CZhongTaiClient::linkCameUp()
{
    std::vector<std::shared_ptr<CPendingReset>> ready;
    {
        std::lock_guard<std::recursive_mutex> lock(m_resetMutex);
        // Swapped out under the lock and sent after it is released. A reset listed later goes into
        // the emptied list and waits for its own turn.
        ready.swap(m_vecPendingResets);
    }
    for (const auto& pending : ready) {
        fireReset(pending);
    }
}

// Returns true only if it started a connect. The null continuation adds no step of its own, such
// as a login, once the link is up.
bool CZhongTaiClient::openLinkWithoutLogin()
{
    if (IsConnected()) {
        return false;
    }
    DoConnect(connectContinuation(nullptr));
    return true;
}

// The base class handles the connection first, then the waiting resets go out. A repeated call
// finds an empty list and sends nothing.
void CZhongTaiClient::OnConnected(const std::string& nsp)
{
    CZhongTaiSioClient::OnConnected(nsp);
    linkCameUp();
}

// Finds and removes in one locked step, so each mapped id yields its account once. An unknown or
// already taken id gives an empty string.
std::string CZhongTaiClient::takeResetAccount(uint64_t seriesId)
{
    std::lock_guard<std::recursive_mutex> lock(m_resetMutex);
    const auto it = m_mapResetAccounts.find(seriesId);
    if (it == m_mapResetAccounts.end()) {
        return std::string();
    }
    std::string account = it->second;
    m_mapResetAccounts.erase(it);
    return account;
}

// Emits both signals for each failure: one with the text alone, and one that also tells which
// account it concerns.
void CZhongTaiClient::failReset(const std::string& account, const QString& description)
{
    Q_EMIT sigResetPwdErrorRsp(description);
    Q_EMIT sigResetPwdAccountErrorRsp(QString::fromStdString(account), description);
}

// Works with the account and session number stored in the session and makes that account the data
// center's current one before the request goes out.
void CZhongTaiClient::DoStockUpdatePwdReq()
{
    const auto [account, sessionNo] = m_core.withSession(
        [](CTradeSession& s) { return std::make_pair(s.m_strStockAccount, s.m_nStockSessionNo); });
    if (const auto center = m_core.dataCenter()) {
        center->setCurrentAccount(account);
    }
    ag::UpdatePasswordDateReq renewal;
    renewal.set_client_acc_code(account);
    renewal.set_session_no(sessionNo);
    const int64_t id = emitRequest("/stock", m_core.makeCarrier<ag::TradeMsgCarrier>(ag::UPDATE_PWD_DATE_REQ, renewal),
                                   stockCompletion(ag::UPDATE_PWD_DATE_RSP));
    NLOG_INFO << " UPDATE_PWD_DATE_REQ " << " id " << id << " sessionID " << sessionNo << " acc: " << account;
}

// ---- verification ----

std::string CZhongTaiClient::refreshFuturesAccount()
{
    const auto center = m_core.dataCenter();
    const auto store = center ? center->getCurrentFutureAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    // Updates and reads the account in one withSession call. Without info from the data center the
    // stored account is returned, which may be empty.
    return m_core.withSession([&](CTradeSession& s) {
        if (info) {
            s.m_strAccount = info->tradeaccountnumber();
        }
        return s.m_strAccount;
    });
}

void CZhongTaiClient::DoVertifiCateReq(const std::string& contact)
{
    tg::VertificateCodeReq request;
    request.set_account(refreshFuturesAccount());
    request.set_contact(contact);
    const int64_t id =
        emitRequest("/futures", m_core.makeCarrier<tg::TradeMsgCarrier>(tg::VERTIFICATE_CODE_REQ, request),
                    futuresCompletion(tg::VERTIFICATE_CODE_RSP));
    // The contact is a mobile number or an e-mail address.
    NLOG_INFO << " id " << id << " VERTIFICATE_CODE_REQ " << shown(request, &tg::VertificateCodeReq::clear_contact);
}

// Submits the code for the current futures account; the reply is handled as a login reply, so the
// completion expects LOGIN_RSP.
void CZhongTaiClient::DoSetVertificateReq(const std::string& code)
{
    tg::SetVertificateCodeReq request;
    request.set_account(refreshFuturesAccount());
    request.set_vertificatecode(code);
    const auto carrier = m_core.makeCarrier<tg::TradeMsgCarrier>(tg::SET_VERTIFICATE_CODE_REQ, request);
    // Has to stand between makeCarrier and the log line: earlier, the carrier would lack the code;
    // later, the code would be printed, since the log takes this same request.
    CSecretText::wipe(*request.mutable_vertificatecode());
    // The gateway answers a submitted code with a login reply.
    const int64_t id = emitRequest("/futures", carrier, futuresCompletion(tg::LOGIN_RSP));
    NLOG_INFO << " id " << id << " SET_VERTIFICATE_CODE_REQ " << utils::messageToSingleLine(request);
}

}  // namespace norva::pylon::zhongtai
