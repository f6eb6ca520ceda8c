// The login roads of the facade: password, SMS code, QR code, automatic QR code and offline, the
// steps they share, the token renewal and the account-security calls.

#include <functional>

#include <QDateTime>
#include <QDebug>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/i_oms_trd_client.h"
#include "bussiness/services/i_zhongtai_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/password_hash.h"
#include "common/utils/secret_text.h"
#include "configure/configure_mgr.h"
#include "configure/user_settings_file.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::proxy {

namespace {

// Marks a login that began with a QR code. Only qrCodeLoginTask passes it on; the password and SMS
// roads pass an empty marker, so loginStepTwo emits sigQRCodeSuccess for QR logins alone.
constexpr const char* kQrMarker = "QRcode";

// Local time to the millisecond, used in log lines so that the duration of each login step can be
// read from the log.
std::string now()
{
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz").toStdString();
}

std::string loginType()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem()->getLonginType();
}

// The worker closures capture this shared pointer instead of the plain string. A std::function
// must be copyable, and copies of the closure then share one secret object, which is opened with
// text() only at the request itself.
std::shared_ptr<const utils::CSecretText> secret(const std::string& text)
{
    return std::make_shared<const utils::CSecretText>(text);
}

}  // namespace

namespace {

// The settings file of the user the account information names, open before the login's checks
// read it.
void openUserSettings(const std::shared_ptr<datacenter::IDataCenter>& dataCenter)
{
    const auto user = dataCenter->getUserData(std::string());
    // A missing user or missing account information leaves the name empty rather than
    // dereferencing null, and isProfileName then judges it like any other name.
    const auto profile = user ? user->getAccountInfo() : nullptr;
    const QString premobile = profile ? QString::fromStdString(profile->premobile()) : QString();
    // Without a name of its own the user gets a file only after the login (the fallback folder).
    if (!cfg::CSettingsConfigureItem::isProfileName(premobile)) {
        NLOG_INFO << "no profile name in the account information yet; the settings open after the login";
        return;
    }
    cfg::openUserSettings(premobile);
}

}  // namespace

// Gives the three service clients one and the same user object, the one the data center returns at
// this moment. They must not be left on different objects, since they act for one login.
void CProxyClient::handOutUserData()
{
    const auto user = m_dataCenter->getUserData("");
    m_zhongTaiHttpCli->SetUserData(user);
    m_zhongTaiCli->SetUserData(user);
    m_omsTrdCli->SetUserData(user);
}

// Starting a login makes every older one stale at once, even while the new task still waits for
// the worker. If generation 4 is running, the new login gets 5 and current(4) is false from then
// on, so the steps of 4 stop at their next check.
unsigned CProxyClient::beginLogin()
{
    m_bLoginFailed = false;
    return ++m_nLoginGeneration;
}

void CProxyClient::AbandonLogin()
{
    // The generation moves before the requests are cancelled. A request that returns because of
    // the cancellation then finds its login outdated; in the other order its failure could still
    // be shown as a login error.
    ++m_nLoginGeneration;
    m_authCli->CancelRequests();
    // This client arrives through a setter after construction, so it may still be null here.
    if (m_zhongTaiHttpCli) {
        m_zhongTaiHttpCli->CancelRequests();
    }
}

void CProxyClient::FailLogin()
{
    // Set before the generation moves, so whoever sees the login ended already finds loginFailed
    // true. AbandonLogin leaves the flag alone and beginLogin clears it.
    m_bLoginFailed = true;
    AbandonLogin();
}

// The gate for the statuses of the login steps, so a step may report without a check of its own.
// Signals emitted directly, such as sigQRCodeSuccess, do not pass here and need their own call of
// current.
void CProxyClient::emitLoginStatus(unsigned generation, EProxyConnectionStatus status, const QString& text)
{
    if (!current(generation)) {
        NLOG_INFO << " status " << static_cast<int>(status) << " of an abandoned login dropped";
        return;
    }
    emitStatus(status, text);
}

int CProxyClient::UserLogin(const std::string& name, const std::string& password,
                            const std::string& companyId)
{
    m_nLoginState = 0;
    const unsigned generation = beginLogin();
    // The closure owns copies of the arguments, because the caller's references may be gone by the
    // time the worker runs it.
    post([this, generation, name, pw = secret(password), companyId] {
        if (!current(generation)) {
            return;
        }
        // With "NO" configured the authentication client is not asked at all and offlineLogin
        // builds the user data itself.
        if (loginType() == "NO") {
            offlineLogin(generation, name, pw);
            return;
        }
        emitLoginStatus(generation, PCS_LOGGING_IN, tr("正在登录..."));
        NLOG_INFO << "start login time:" << now();
        const int result = m_authCli->UserLogin(name, pw->text(), 0, companyId);
        // The request can take long, so the generation is checked again after it. Without this an
        // abandoned login would go on to commonLoginProcess and hand its user data to the service
        // clients.
        if (!current(generation)) {
            NLOG_INFO << " the answer of an abandoned login dropped";
            return;
        }
        if (result == 0) {
            commonLoginProcess(generation, name, std::string());
        } else if (result == 2011102) {
            const auto [code, text] = lastError();
            // The server's text serves as the translation key at run time; tr returns a text
            // without a translation unchanged.
            emitLoginStatus(generation, PCS_NEED_SMS, tr(text.toUtf8().constData()));
            NLOG_ERR << " PCS_NEED_SMS: " << now();
        } else if (result == auth::CAuthClient::kChooseCompany) {
            emitLoginStatus(generation, PCS_COMPANY_ID, QString());
        } else {
            // The last error belongs to the calling thread, so it is read here on the worker,
            // before a further request can replace it.
            const auto [code, text] = lastError();
            emitLoginStatus(generation, PCS_ERROR, tr(text.toUtf8().constData()));
            NLOG_ERR << " PCS_ERROR: " << now();
        }
    });
    return 0;
}

// Does the work of all login steps in one task and reports only the closing status,
// PCS_CUSTOM_SYNCED. The password enters the user data as a hash, not as text.
void CProxyClient::offlineLogin(unsigned generation, const std::string& name, const Secret& password)
{
    auto token = std::make_shared<datacenter::CUserBaseInfo>();
    token->set_user_name(name);
    token->set_psw(utils::MakePasswordHash(password->text()));
    auto user = std::make_shared<datacenter::CUserData>(3000);
    user->setLoginToken(token);
    // The user is registered before openUserSettings, which looks it up in the data center, and
    // before the middle-office calls below, which run for this user.
    m_dataCenter->setUserData(name, user);
    m_zhongTaiHttpCli->SetUserData(user);
    m_zhongTaiCli->SetUserData(user);
    m_omsTrdCli->SetUserData(user);
    m_zhongTaiHttpCli->GetAccountInfo();
    openUserSettings(m_dataCenter);
    m_zhongTaiHttpCli->QuereyHKlevel1Premision();
    m_zhongTaiHttpCli->UpdateHKMarketLevel();
    m_zhongTaiHttpCli->QuereyDeveiceLevel();
    m_zhongTaiHttpCli->QuereyNotice();
    emitLoginStatus(generation, PCS_CUSTOM_SYNCED, tr("正在同步自选列表..."));
}

// Here the password, SMS and QR roads meet. The user data must already be registered under this
// name; if it is not, the login ends with PCS_ERROR. The next step is posted instead of called,
// which frees the worker between steps.
void CProxyClient::commonLoginProcess(unsigned generation, const std::string& name, const std::string& marker)
{
    const auto user = m_dataCenter->getUserData(name);
    if (!user) {
        NLOG_ERR << " no user data for " << name;
        emitLoginStatus(generation, PCS_ERROR, QString::fromStdString(m_authCli->errorText(-2)));
        return;
    }
    m_zhongTaiHttpCli->SetUserData(user);
    m_zhongTaiCli->SetUserData(user);
    m_omsTrdCli->SetUserData(user);
    emitLoginStatus(generation, PCS_GETDATA, tr("正在获取账号列表..."));
    emitLoginStatus(generation, PCS_USER_ID, QString::fromStdString(name));
    emitLoginStatus(generation, PCS_GETDATA, tr("正在获取用户信息、交易信息..."));
    NLOG_INFO << "start get account info time:" << now();
    post([this, generation, name, marker] { loginStepTwo(generation, name, marker); });
}

void CProxyClient::loginStepTwo(unsigned generation, const std::string& /*name*/, const std::string& marker)
{
    if (!current(generation)) {
        return;
    }
    const int account = m_zhongTaiHttpCli->GetAccountInfo();
    // Stands before the test of the result: a cancelled request fails too, and that must not be
    // logged and shown as an account error.
    if (!current(generation)) {
        return;
    }
    if (account != 0) {
        // Without its accounts and quote grants the login cannot go on; the reason is logged.
        std::string reason;
        m_zhongTaiHttpCli->GetErrorInfo(reason);
        NLOG_ERR << " account information failed: " << account << " " << reason;
        emitLoginStatus(generation, PCS_ERROR, tr("获取账号信息失败"));
        return;
    }
    // Only possible after GetAccountInfo has succeeded, because the folder name comes from the
    // account information.
    openUserSettings(m_dataCenter);
    // Each call of the rest reports its own result; none of them ends the login.
    const std::function<void()> calls[] = {
        [this] { m_zhongTaiHttpCli->GetBatchStatus(); },
        [this] { m_zhongTaiHttpCli->QuereyHKlevel1Premision(); },
        [this] { m_zhongTaiHttpCli->UpdateHKMarketLevel(); },
        [this] { m_zhongTaiHttpCli->QuereyDeveiceLevel(); },
        [this] { m_zhongTaiHttpCli->QuereyNotice(); },
    };
    // The check before each call limits what an abandoned login still sends. Abandoned during the
    // second call, it skips the remaining three.
    for (const auto& call : calls) {
        if (!current(generation)) {
            return;
        }
        call();
    }
    emitLoginStatus(generation, PCS_USERINFO_READY, QString());
    emitLoginStatus(generation, PCS_GETDATA, tr("正在同步自选列表..."));
    if (marker == kQrMarker && current(generation)) {
        emit sigQRCodeSuccess();
    }
    NLOG_INFO << "start query custom code time:" << now();
    post([this, generation] { loginStepThree(generation); });
}

// The last step. PCS_CUSTOM_SYNCED follows once the watch-lists have been queried, whatever those
// queries brought.
void CProxyClient::loginStepThree(unsigned generation)
{
    if (!current(generation)) {
        return;
    }
    queryWatchLists(generation);
    emitLoginStatus(generation, PCS_CUSTOM_SYNCED, QString());
}

void CProxyClient::queryWatchLists(unsigned generation)
{
    // The all-markets list first, the forex one after it: the order the lists show.
    m_zhongTaiHttpCli->QueryCustomCode("ALL");
    // The generation is checked again because the first query may have taken long.
    if (cfg::CConfigureMgr::getInstance()->getSystemItem()->getIsShowMt5() && current(generation)) {
        m_zhongTaiHttpCli->QueryCustomCode("FOREX");
    }
}

int CProxyClient::UserSmsCodeLogin(const std::string& name, const std::string& smsCode,
                                   const std::string& companyId)
{
    const unsigned generation = beginLogin();
    post([this, generation, name, code = secret(smsCode), companyId] {
        if (!current(generation)) {
            return;
        }
        emitLoginStatus(generation, PCS_LOGGING_IN, tr("正在登录..."));
        NLOG_INFO << "start login time:" << now();
        const int result = m_authCli->UserSmsCodeLogin(name, code->text(), companyId);
        if (!current(generation)) {
            NLOG_INFO << " the answer of an abandoned login dropped";
            return;
        }
        // kNeedSetPassword counts as an accepted login here and runs the same steps as 0.
        if (result == 0 || result == auth::CAuthClient::kNeedSetPassword) {
            commonLoginProcess(generation, name, std::string());
        } else if (result == auth::CAuthClient::kChooseCompany) {
            emitLoginStatus(generation, PCS_COMPANY_ID, QString());
        } else {
            const auto [errCode, text] = lastError();
            emitLoginStatus(generation, PCS_ERROR, tr(text.toUtf8().constData()));
        }
    });
    return 0;
}

// Runs on the worker already: QRCodeLogin posts it, QRcodeAutoLogin calls it from within its own
// task. It sends no credentials, so the user data for userId must be in the data center
// beforehand.
void CProxyClient::qrCodeLoginTask(unsigned generation, const std::string& userId)
{
    if (!current(generation)) {
        return;
    }
    emitLoginStatus(generation, PCS_LOGGING_IN, tr("正在登录..."));
    NLOG_INFO << "start login time:" << now();
    commonLoginProcess(generation, userId, kQrMarker);
}

int CProxyClient::QRCodeLogin(const std::string& userId)
{
    const unsigned generation = beginLogin();
    post([this, generation, userId] { qrCodeLoginTask(generation, userId); });
    return 0;
}

int CProxyClient::QRcodeAutoLogin(const std::string& refreshToken, const std::string& userId)
{
    const unsigned generation = beginLogin();
    post([this, generation, token = secret(refreshToken), userId] {
        if (!current(generation)) {
            return;
        }
        // The renewal comes first because commonLoginProcess afterwards looks up the data of this
        // user. If it fails, the user gets a fixed text and the QR steps do not start.
        const int result = m_authCli->UserQRCodeAutoLogin(token->text(), userId);
        if (!current(generation)) {
            return;
        }
        if (result != 0) {
            NLOG_ERR << " QR auto login result:" << result;
            emitLoginStatus(generation, PCS_ERROR, tr("自动登录失败,请重新扫码登录"));
            return;
        }
        qrCodeLoginTask(generation, userId);
    });
    return 0;
}

int CProxyClient::GetQRCode()
{
    post([this] {
        m_authCli->GetQRCode();
        const auto [code, text] = lastError();
        emit sigGetQRCode(code, text);
    });
    return 0;
}

// One worker task waits for both phases, first the scan, then the confirmation, and so can emit
// the signal twice. kPollStopped in either phase ends the task without a further signal.
int CProxyClient::GetQRCodeState(const std::string& state, const std::string& code)
{
    post([this, state, code] {
        int phase = 1;
        const int scanned = m_authCli->GetQRCodeState(state, code, phase);
        if (scanned == auth::CAuthClient::kPollStopped) {
            return;  // a newer code or the release ended the wait
        }
        const auto [errCode, text] = lastError();
        if (scanned == 1) {
            emit sigGetQRCodeState(1, errCode, text);
        }
        phase = 2;
        const int confirmed = m_authCli->GetQRCodeState(state, code, phase);
        if (confirmed == auth::CAuthClient::kPollStopped) {
            return;
        }
        // The confirmation's own failure (an expired code after the scan): with the scan's
        // result the page would wait on a dead code.
        const auto [confirmErr, confirmText] = lastError();
        // The confirmation's error wins when there is one. With a scan error of 0 and a
        // confirmation error of 5 the page gets 5 and its text; with a confirmation error of 0 it
        // gets the scan's pair.
        emit sigGetQRCodeState(confirmed, confirmErr != 0 ? confirmErr : errCode, confirmErr != 0 ? confirmText : text);
    });
    return 0;
}

int CProxyClient::UserSendSms(const std::string& target, int type)
{
    post([this, target, type] {
        m_authCli->UserSendSms(target, type);
        const auto [code, text] = lastError();
        emit sigSendSMS(code, text);
    });
    return 0;
}

int CProxyClient::InitPassword(const std::string& password)
{
    post([this, pw = secret(password)] {
        m_authCli->InitPassword(pw->text());
        const auto [code, text] = lastError();
        emit sigSetPassWord(code, text);
    });
    return 0;
}

// The two resets differ only in their request and in the signal that reports it, so both are
// passed in: reset as a closure holding the secrets, done as a pointer to the signal. The name is
// only for the debug output.
void CProxyClient::postPasswordReset(std::function<int()> reset, const char* name,
                                     void (CProxyClient::*done)(int, QString))
{
    post([this, reset = std::move(reset), name, done] {
        if (reset() == auth::CAuthClient::kChooseCompany) {
            // The company is picked first, then the reset repeats with its id.
            qDebug() << "PCS_COMPANY_ID==========" << name;
            // Sent without a generation, since a password reset belongs to no login and must not
            // be dropped when one is abandoned.
            emitStatus(PCS_COMPANY_ID, QString());
            return;
        }
        const auto [errCode, text] = lastError();
        emit(this->*done)(errCode, text);
    });
}

int CProxyClient::FindPassword(const std::string& phone, const std::string& smsCode,
                               const std::string& newPassword, const std::string& companyId)
{
    postPasswordReset(
        [this, phone, code = secret(smsCode), pw = secret(newPassword), companyId] {
            return m_authCli->FindPassword(phone, code->text(), pw->text(), companyId);
        },
        "FindPassword", &CProxyClient::sigFindPassWord);
    return 0;
}

int CProxyClient::FindEmailPassword(const std::string& email, const std::string& code,
                                    const std::string& newPassword, const std::string& companyId)
{
    postPasswordReset(
        [this, email, mailCode = secret(code), pw = secret(newPassword), companyId] {
            return m_authCli->FindEmailPassword(email, mailCode->text(), pw->text(), companyId);
        },
        "FindEmailPassword", &CProxyClient::sigFindEmailPassWord);
    return 0;
}

// Checks the password without beginLogin, so it neither ends a running login nor enters the login
// steps; the outcome goes only to sigLockLoginStatus.
int CProxyClient::LockLogin(const std::string& name, const std::string& password,
                            const std::string& companyId)
{
    post([this, name, pw = secret(password), companyId] {
        m_authCli->UserLogin(name, pw->text(), 1, companyId);
        const auto [code, text] = lastError();
        emit sigLockLoginStatus(code, text);
    });
    return 0;
}

int CProxyClient::RefreshToken(const std::string& /*userId*/)
{
    post([this] {
        const auto user = m_dataCenter->getUserData("");
        if (!user || !user->getLoginToken()) {
            NLOG_INFO << " token renewal: nobody logged in";
            return;
        }
        const auto token = user->getLoginToken();
        if (token->refresh_token().empty()) {
            // A failed login forgot its tokens: there is nothing to renew.
            NLOG_INFO << " token renewal: no refresh token";
            return;
        }
        const int result = m_authCli->RefreshToken(token->refresh_token());
        // A renewal is not part of a login, so the expiry is emitted without a generation check.
        if (result != 0) {
            emitStatus(PCS_LOGIN_EXPIRED, QString());
        }
        // Done after a failed renewal as well, so the clients hold what the data center has
        // afterwards in either case.
        handOutUserData();
        NLOG_INFO << " token renewal for " << token->user_name() << " result:" << result;
    });
    return 0;
}

}  // namespace norva::pylon::proxy
