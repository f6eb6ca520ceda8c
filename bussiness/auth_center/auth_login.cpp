// The operations that obtain tokens: password, SMS-code and automatic QR-code logins, the token
// renewal and the password resets.

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/auth_center/auth_form.h"
#include "client_msg_def.pb.h"
#include "common/http/http_client.h"
#include "common/log/norva_log.h"
#include "common/utils/device_info.h"
#include "common/utils/password_hash.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::auth {

namespace {

using nlohmann::json;

// The low 16 bits of a company id: booleans 0/1, integers as they are, decimals truncated.
bool companyId(const json& value, std::uint16_t& out)
{
    if (value.is_null()) {
        out = 0;
    } else if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
    } else if (value.is_number_unsigned()) {
        out = static_cast<std::uint16_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        out = static_cast<std::uint16_t>(static_cast<std::uint64_t>(value.get<std::int64_t>()));
    } else if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        if (!std::isfinite(number) || std::fabs(number) > 9.0e18) {
            return false;
        }
        out = static_cast<std::uint16_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
    } else {
        return false;
    }
    return true;
}

// A text member: absent or null leaves the value unset; another type fails.
bool optionalText(const json& object, const char* name, bool& present, std::string& out)
{
    const json value = form::member(object, name);
    present = !value.is_null();
    if (!present) {
        return true;
    }
    if (!value.is_string()) {
        return false;
    }
    out = value.get<std::string>();
    return true;
}

struct Tokens
{
    bool hasAccess = false;
    bool hasRefresh = false;
    bool hasExpiry = false;
    std::string access;
    std::string refresh;
    std::int32_t expiry = 0;
};

bool readTokens(const json& data, Tokens& tokens)
{
    if (!optionalText(data, "access_token", tokens.hasAccess, tokens.access) ||
        !optionalText(data, "refresh_token", tokens.hasRefresh, tokens.refresh)) {
        return false;
    }
    const json expiry = form::member(data, "expires_in");
    tokens.hasExpiry = !expiry.is_null();
    if (tokens.hasExpiry) {
        if (!expiry.is_number()) {
            return false;
        }
        const double seconds = expiry.get<double>();
        tokens.expiry = seconds <= 0 ? 0
                        : seconds >= std::numeric_limits<std::int32_t>::max()
                            ? std::numeric_limits<std::int32_t>::max()
                            : static_cast<std::int32_t>(seconds);
    }
    return true;
}

}  // namespace

int CAuthClient::ParseToken(const std::string& body)
{
    return takeTokens(body, true);
}

int CAuthClient::takeTokens(const std::string& body, bool requireCode200, bool requireWhole)
{
    const json reply = json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        return -1;
    }
    const json code = form::member(reply, "code");
    if (requireCode200 && !(code.is_number_integer() && code.get<std::int64_t>() == 200)) {
        return -1;
    }
    const json data = form::member(reply, "data");
    if (data.is_null()) {
        return requireWhole ? -1 : 0;
    }
    if (!data.is_object()) {
        return -1;
    }
    const json companies = form::member(data, "company_list");
    if (!companies.is_null() && !companies.is_array()) {
        return -1;
    }
    if (companies.is_array() && !companies.empty()) {
        std::vector<std::shared_ptr<datacenter::ST_CompanyData>> list;
        for (const json& element : companies) {
            auto company = std::make_shared<datacenter::ST_CompanyData>();
            bool present = false;
            if (!element.is_object() || !companyId(form::member(element, "id"), company->id) ||
                !optionalText(element, "name", present, company->name) ||
                !optionalText(element, "code", present, company->code) ||
                !optionalText(element, "category", present, company->category) ||
                !optionalText(element, "uuid", present, company->uuid) ||
                !optionalText(element, "created_at", present, company->created_at) ||
                !optionalText(element, "updated_at", present, company->updated_at)) {
                return -1;
            }
            list.push_back(std::move(company));
        }
        std::lock_guard<std::mutex> lock(m_userMutex);
        m_companyList = std::move(list);
        return kChooseCompany;
    }
    Tokens tokens;
    if (!readTokens(data, tokens)) {
        return -1;
    }
    if (requireWhole && (!tokens.hasAccess || tokens.access.empty() || !tokens.hasExpiry || tokens.expiry <= 0)) {
        NLOG_ERR << " token answer without the access token or its lifetime";
        return -1;
    }
    changeUserInfo([&tokens](datacenter::CUserBaseInfo& info) {
        if (tokens.hasAccess) {
            info.set_access_token(tokens.access);
        }
        if (tokens.hasRefresh) {
            info.set_refresh_token(tokens.refresh);
        }
        if (tokens.hasExpiry) {
            info.set_over_time(tokens.expiry);
        }
    });
    return 0;
}

void CAuthClient::setLoginUser(const std::string& name, const std::string& secret, const std::string& mac)
{
    // The password is kept only as its salted hash; a login without one (SMS code) keeps none,
    // so that nothing but the login password ever unlocks the idle lock.
    const std::string hash = secret.empty() ? std::string() : utils::MakePasswordHash(secret);
    changeUserInfo([&](datacenter::CUserBaseInfo& info) {
        info.set_user_name(name);
        info.set_psw(hash);
        info.set_deviceid(mac);
    });
}

int CAuthClient::UserLogin(const std::string& name, const std::string& password, int lockFlag,
                           const std::string& companyId)
{
    const std::string mac = macAddress();
    Request request;
    request.method = http::HTTP_POST;
    request.path = "/v2/token";
    request.body = std::string("scope=basic") + "&grant_type=password" +
                   "&login_type=" + form::loginType(name) + form::pair("&username=", name) +
                   "&pwd_type=secret" + form::pair("&password=", password) + form::pair("&device_id=", mac) +
                   form::pair("&device_name=", utils::GetLocalHostName()) +
                   form::optionalPair("&company_id=", companyId);
    request.headers = {{"Content-type", form::kForm}, {"Authorization", clientAuthorization()}};
    if (lockFlag == 0) {
        setLoginUser(name, password, mac);
    }
    const int nRet = perform(request);
    if (nRet != 0) {
        return nRet;
    }
    if (lockFlag != 0) {
        // The unlock keeps the login's account; the service has just accepted this password.
        const std::string hash = utils::MakePasswordHash(password);
        changeUserInfo([&hash](datacenter::CUserBaseInfo& info) { info.set_psw(hash); });
    }
    const int parsed = takeTokens(rsp(), true, true);
    if (parsed == kChooseCompany) {
        return parsed;
    }
    if (parsed != 0) {
        setLastCode(kInvalidJson);
        NLOG_ERR << " nRet:" << kInvalidJson;
        return kInvalidJson;
    }
    if (lockFlag == 0) {
        registerUser();
    }
    return 0;
}

int CAuthClient::UserSmsCodeLogin(const std::string& name, const std::string& smsCode,
                                  const std::string& companyId)
{
    NLOG_INFO << "start SMS code login...";
    const std::string held = getUserInfo()->user_name();
    const std::string mac = macAddress();
    Request request;
    request.method = http::HTTP_POST;
    request.path = "/v2/token";
    request.body = std::string("scope=basic&grant_type=password") + "&login_type=" + form::loginType(held) +
                   form::pair("&username=", name.empty() ? held : name) + "&pwd_type=sms_code" +
                   form::pair("&password=", smsCode) + form::pair("&device_id=", mac) +
                   form::pair("&device_name=", utils::GetLocalHostName()) +
                   form::optionalPair("&company_id=", companyId);
    request.headers = {{"Content-type", form::kForm}, {"Authorization", clientAuthorization()}};
    setLoginUser(name, std::string(), mac);
    const int nRet = perform(request);
    if (nRet == kNeedSetPassword) {
        // A first login: the reply carries the tokens beside its code.
        const json data = form::member(json::parse(rsp(), nullptr, false), "data");
        if (!form::member(data, "access_token").is_string() ||
            !form::member(data, "refresh_token").is_string() || takeTokens(rsp(), false, true) != 0) {
            NLOG_ERR << " first-login reply without tokens";
            setLastCode(kInvalidJson);
            return kInvalidJson;
        }
        setNeedPwd(true);
        registerUser();
        return kNeedSetPassword;
    }
    if (nRet != 0) {
        return nRet;
    }
    const json needPwd = form::member(form::member(json::parse(rsp(), nullptr, false), "data"), "need_pwd");
    if (!needPwd.is_null() && !needPwd.is_boolean()) {
        setLastCode(kInvalidJson);
        return kInvalidJson;
    }
    const int parsed = takeTokens(rsp(), true, true);
    if (parsed == kChooseCompany) {
        return parsed;
    }
    if (parsed != 0) {
        setLastCode(kInvalidJson);
        return kInvalidJson;
    }
    if (needPwd.is_boolean()) {
        setNeedPwd(needPwd.get<bool>());
    }
    registerUser();
    return 0;
}

int CAuthClient::RefreshToken(const std::string& refreshToken)
{
    NLOG_INFO << "start refresh token...";
    Request request;
    request.method = http::HTTP_POST;
    request.path = "/v2/token";
    request.body = std::string("grant_type=refresh_token&scope=basic") +
                   form::pair("&refresh_token=", refreshToken) + form::pair("&device_id=", macAddress());
    request.headers = {{"Content-type", form::kForm}, {"Authorization", clientAuthorization()}};
    const int nRet = perform(request);
    if (nRet != 0) {
        return nRet;
    }
    if (takeTokens(rsp(), true, true) != 0) {
        setLastCode(kInvalidJson);
        return kInvalidJson;
    }
    const auto user = m_dataCenter->getUserData("");
    if (!user) {
        NLOG_INFO << " token renewed with no user registered";
        return 0;
    }
    storeUser(user);
    return 0;
}

int CAuthClient::UserQRCodeAutoLogin(const std::string& refreshToken, const std::string& userId)
{
    const std::string mac = macAddress();
    changeUserInfo([&](datacenter::CUserBaseInfo& info) {
        info.set_deviceid(mac);
        info.set_user_name(userId);
        info.clear_psw();
    });
    registerUser();
    return RefreshToken(refreshToken);
}

int CAuthClient::resetPassword(const char* addressKey, const std::string& address, const std::string& code,
                               const std::string& newPassword, const char* validateType,
                               const std::string& companyId)
{
    const std::string mac = macAddress();
    NLOG_INFO << "device_id:" << mac;
    Request request;
    request.method = http::HTTP_PUT;
    request.path = "/v2/password";
    request.body = form::pair(addressKey, address) + form::pair("&sms_code=", code) +
                   form::pair("&password=", newPassword) + form::pair("&device_id=", mac) +
                   "&validate_type=" + validateType + form::optionalPair("&company_id=", companyId);
    request.headers = {{"Content-type", form::kForm}};
    const int nRet = perform(request);
    NLOG_INFO << " nRet= " << nRet;
    if (nRet != 0) {
        return nRet;
    }
    // The reset user's tokens, or a company to choose first; nobody is registered.
    const int parsed = ParseToken(rsp());
    if (parsed != 0 && parsed != kChooseCompany) {
        setLastCode(kInvalidJson);
        return kInvalidJson;
    }
    if (parsed == 0 && !getUserInfo()->user_name().empty()) {
        // The logged-in user's record holds the new password's hash, never the text, so that
        // the lock screen accepts the new password.
        const std::string hash = utils::MakePasswordHash(newPassword);
        changeUserInfo([&hash](datacenter::CUserBaseInfo& info) { info.set_psw(hash); });
    }
    return parsed;
}

int CAuthClient::FindPassword(const std::string& phone, const std::string& smsCode,
                              const std::string& newPassword, const std::string& companyId)
{
    return resetPassword("&phone_number=", phone, smsCode, newPassword, "phone", companyId);
}

int CAuthClient::FindEmailPassword(const std::string& email, const std::string& code,
                                   const std::string& newPassword, const std::string& companyId)
{
    return resetPassword("&email=", email, code, newPassword, "email", companyId);
}

}  // namespace norva::pylon::auth
