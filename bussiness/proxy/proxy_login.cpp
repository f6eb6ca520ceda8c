// The login roads of the facade: password, SMS code, QR code, automatic QR code and offline, the
// steps they share, the token renewal and the account-security calls.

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

constexpr const char* kQrMarker = "QRcode";

std::string now()
{
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz").toStdString();
}

std::string loginType()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem()->getLonginType();
}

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

void CProxyClient::handOutUserData()
{
    const auto user = m_dataCenter->getUserData("");
    m_zhongTaiHttpCli->SetUserData(user);
    m_zhongTaiCli->SetUserData(user);
    m_omsTrdCli->SetUserData(user);
}

int CProxyClient::UserLogin(const std::string& name, const std::string& password,
                            const std::string& companyId)
{
    m_nLoginState = 0;
    post([this, name, pw = secret(password), companyId] {
        if (loginType() == "NO") {
            offlineLogin(name, pw);
            return;
        }
        emitStatus(PCS_LOGGING_IN, tr("正在登录..."));
        NLOG_INFO << "start login time:" << now();
        const int result = m_authCli->UserLogin(name, pw->text(), 0, companyId);
        if (result == 0) {
            commonLoginProcess(name, std::string());
        } else if (result == 2011102) {
            const auto [code, text] = lastError();
            emitStatus(PCS_NEED_SMS, tr(text.toUtf8().constData()));
            NLOG_ERR << " PCS_NEED_SMS: " << now();
        } else if (result == auth::CAuthClient::kChooseCompany) {
            emitStatus(PCS_COMPANY_ID, QString());
        } else {
            const auto [code, text] = lastError();
            emitStatus(PCS_ERROR, tr(text.toUtf8().constData()));
            NLOG_ERR << " PCS_ERROR: " << now();
        }
    });
    return 0;
}

void CProxyClient::offlineLogin(const std::string& name, const Secret& password)
{
    auto token = std::make_shared<datacenter::CUserBaseInfo>();
    token->set_user_name(name);
    token->set_psw(utils::MakePasswordHash(password->text()));
    auto user = std::make_shared<datacenter::CUserData>(3000);
    user->setLoginToken(token);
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
    emitStatus(PCS_CUSTOM_SYNCED, tr("正在同步自选列表..."));
}

void CProxyClient::commonLoginProcess(const std::string& name, const std::string& marker)
{
    const auto user = m_dataCenter->getUserData(name);
    if (!user) {
        NLOG_ERR << " no user data for " << name;
        emitStatus(PCS_ERROR, QString::fromStdString(m_authCli->errorText(-2)));
        return;
    }
    m_zhongTaiHttpCli->SetUserData(user);
    m_zhongTaiCli->SetUserData(user);
    m_omsTrdCli->SetUserData(user);
    emitStatus(PCS_GETDATA, tr("正在获取账号列表..."));
    emitStatus(PCS_USER_ID, QString::fromStdString(name));
    emitStatus(PCS_GETDATA, tr("正在获取用户信息、交易信息..."));
    NLOG_INFO << "start get account info time:" << now();
    post([this, name, marker] { loginStepTwo(name, marker); });
}

void CProxyClient::loginStepTwo(const std::string& /*name*/, const std::string& marker)
{
    m_zhongTaiHttpCli->GetAccountInfo();
    openUserSettings(m_dataCenter);
    m_zhongTaiHttpCli->GetBatchStatus();
    m_zhongTaiHttpCli->QuereyHKlevel1Premision();
    m_zhongTaiHttpCli->UpdateHKMarketLevel();
    m_zhongTaiHttpCli->QuereyDeveiceLevel();
    m_zhongTaiHttpCli->QuereyNotice();
    emitStatus(PCS_USERINFO_READY, QString());
    emitStatus(PCS_GETDATA, tr("正在同步自选列表..."));
    if (marker == kQrMarker) {
        emit sigQRCodeSuccess();
    }
    NLOG_INFO << "start query custom code time:" << now();
    post([this] { loginStepThree(); });
}

void CProxyClient::loginStepThree()
{
    m_zhongTaiHttpCli->QueryCustomCode("ALL");
    if (cfg::CConfigureMgr::getInstance()->getSystemItem()->getIsShowMt5()) {
        m_zhongTaiHttpCli->QueryCustomCode("FOREX");
    }
    emitStatus(PCS_CUSTOM_SYNCED, QString());
}

int CProxyClient::UserSmsCodeLogin(const std::string& name, const std::string& smsCode,
                                   const std::string& companyId)
{
    post([this, name, code = secret(smsCode), companyId] {
        emitStatus(PCS_LOGGING_IN, tr("正在登录..."));
        NLOG_INFO << "start login time:" << now();
        const int result = m_authCli->UserSmsCodeLogin(name, code->text(), companyId);
        if (result == 0 || result == auth::CAuthClient::kNeedSetPassword) {
            commonLoginProcess(name, std::string());
        } else if (result == auth::CAuthClient::kChooseCompany) {
            emitStatus(PCS_COMPANY_ID, QString());
        } else {
            const auto [errCode, text] = lastError();
            emitStatus(PCS_ERROR, tr(text.toUtf8().constData()));
        }
    });
    return 0;
}

void CProxyClient::qrCodeLoginTask(const std::string& userId)
{
    emitStatus(PCS_LOGGING_IN, tr("正在登录..."));
    NLOG_INFO << "start login time:" << now();
    commonLoginProcess(userId, kQrMarker);
}

int CProxyClient::QRCodeLogin(const std::string& userId)
{
    post([this, userId] { qrCodeLoginTask(userId); });
    return 0;
}

int CProxyClient::QRcodeAutoLogin(const std::string& refreshToken, const std::string& userId)
{
    const int result = m_authCli->UserQRCodeAutoLogin(refreshToken, userId);
    if (result != 0) {
        emitStatus(PCS_ERROR, tr("自动登录失败,请重新扫码登录"));
        NLOG_ERR << " QR auto login result:" << result;
        return result;
    }
    post([this, userId] { qrCodeLoginTask(userId); });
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

void CProxyClient::postPasswordReset(std::function<int()> reset, const char* name,
                                     void (CProxyClient::*done)(int, QString))
{
    post([this, reset = std::move(reset), name, done] {
        if (reset() == auth::CAuthClient::kChooseCompany) {
            // The company is picked first, then the reset repeats with its id.
            qDebug() << "PCS_COMPANY_ID==========" << name;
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
        const int result = m_authCli->RefreshToken(token->refresh_token());
        if (result != 0) {
            emitStatus(PCS_LOGIN_EXPIRED, QString());
        }
        handOutUserData();
        NLOG_INFO << " token renewal for " << token->user_name() << " result:" << result;
    });
    return 0;
}

}  // namespace norva::pylon::proxy
