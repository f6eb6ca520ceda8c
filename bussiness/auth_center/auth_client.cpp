#include "bussiness/auth_center/auth_client.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include "auth_settings.h"
#include "bussiness/auth_center/auth_form.h"
#include "client_msg_def.pb.h"
#include "common/http/http_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/device_info.h"
#include "common/utils/secret_text.h"
#include "configure/configure_mgr.h"
#include "configure/url_join.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::auth {

namespace {

using nlohmann::json;

cfg::CSystemConfigureItem* systemItem()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem();
}

}  // namespace

CAuthClient::CAuthClient(std::shared_ptr<datacenter::IDataCenter> dataCenter)
    : m_dataCenter(std::move(dataCenter)), m_userInfo(std::make_shared<datacenter::CUserBaseInfo>())
{
    m_authorization =
        systemItem()->getEnv() == "PRO" ? settings::kProductionCredential : settings::kDefaultCredential;
    InitErrorMap();
}

CAuthClient::~CAuthClient()
{
    StopQRCodePoll();
}

CAuthClient::Request::~Request()
{
    utils::CSecretText::wipe(body);
}

int CAuthClient::perform(const Request& request, int* sent)
{
    const std::string url = cfg::joinUrl(systemItem()->getLogin(), request.path);
    const std::string logged = request.logQuery ? url : url.substr(0, url.find('?'));
    http::CHttpCallResult& record = callResult();
    record = http::CHttpCallResult();
    if (sent != nullptr) {
        *sent = 1;
    }
    if (systemItem()->getLogin().empty()) {
        // A missing or malformed sys_config.xml names no server: say which file, not "unknown".
        const std::string file = systemItem()->getConfigFile();
        NLOG_ERR << " api:" << request.path << " refused: " << file << " names no login server";
        record.m_errCode = kConfigError;
        record.m_errMsg = QCoreApplication::translate("QObject", "配置文件错误：").toStdString() + file;
        return record.m_errCode;
    }
    if (!http::PlainLinkAllowed(url, systemItem()->getAllowPlainHttp())) {
        NLOG_ERR << " api:" << logged << " refused: plain http to a host that is not loopback";
        record.m_errMsg = "plain http refused";
        return checkResult(record, 1, false);
    }
    http::CHttpClient client;
    for (const auto& [name, value] : request.headers) {
        client.AddHeader(name, value);
    }
    if (cfg::CConfigureMgr::getInstance()->getUserItem()->getCompany() != 0) {
        client.AddHeader("UserType", "Company");
    }
    client.SetBody(request.body);
    client.SetTimeoutSeconds(m_nTimeoutSecond.load());
    const unsigned epoch = m_nCancelEpoch.load();
    client.SetCancelCheck([this, epoch, &request] {
        return m_nCancelEpoch.load() != epoch || (request.cancelled && request.cancelled());
    });
    if (request.log) {
        NLOG_INFO << " api:" << logged;
    }
    const int nRet = client.Start(url, storingCallback(), request.method) ? 1 : 0;
    if (sent != nullptr) {
        *sent = nRet;
    }
    return checkError(nRet, false);
}

std::string CAuthClient::bearer() const
{
    return "Bearer " + getUserInfo()->access_token();
}

std::string CAuthClient::macAddress()
{
    char buffer[16] = {0};
    utils::GetMacAddress(buffer, sizeof(buffer));
    return buffer;
}

void CAuthClient::changeUserInfo(const std::function<void(datacenter::CUserBaseInfo&)>& change)
{
    std::shared_ptr<datacenter::CUserData> registered;
    std::shared_ptr<datacenter::CUserBaseInfo> next;
    {
        std::lock_guard<std::mutex> lock(m_userMutex);
        next = std::make_shared<datacenter::CUserBaseInfo>(*m_userInfo);
        change(*next);
        m_userInfo = next;
        registered = m_registered.lock();
    }
    if (registered) {
        // The registered user sees the change at once, through its own copy-on-write record.
        registered->updateLoginToken([&next](datacenter::CUserBaseInfo& token) { token.CopyFrom(*next); });
    }
}

void CAuthClient::ForgetTokens()
{
    changeUserInfo([](datacenter::CUserBaseInfo& info) {
        info.clear_access_token();
        info.clear_refresh_token();
        info.clear_over_time();
    });
}

void CAuthClient::registerUser()
{
    storeUser(std::make_shared<datacenter::CUserData>(3000));
}

void CAuthClient::storeUser(const std::shared_ptr<datacenter::CUserData>& user)
{
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_userMutex);
        user->setLoginToken(m_userInfo);
        name = m_userInfo->user_name();
        m_registered = user;
    }
    m_dataCenter->setUserData(name, user);
}

std::shared_ptr<datacenter::CUserBaseInfo> CAuthClient::getUserInfo() const
{
    std::lock_guard<std::mutex> lock(m_userMutex);
    return std::make_shared<datacenter::CUserBaseInfo>(*m_userInfo);
}

void CAuthClient::setNeedPwd(bool needPwd)
{
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_needPwd = needPwd;
}

bool CAuthClient::isNeedPwd() const
{
    std::lock_guard<std::mutex> lock(m_userMutex);
    return m_needPwd;
}

void CAuthClient::ClearCompanyList()
{
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_companyList.clear();
}

std::vector<std::shared_ptr<datacenter::ST_CompanyData>> CAuthClient::getCompanyList() const
{
    std::lock_guard<std::mutex> lock(m_userMutex);
    return m_companyList;
}

void CAuthClient::setLastCode(int code)
{
    callResult().m_errCode = code;
}

int CAuthClient::GetErrorInfo(std::string& text)
{
    http::CHttpCallResult& record = callResult();
    // A reply that does not parse reads as "data cannot be parsed".
    text = errorText(record.m_errCode == kInvalidJson ? -2 : record.m_errCode);
    if (text.empty()) {
        text = failureText(record);
    }
    record.m_errMsg = text;
    return record.m_errCode;
}

int CAuthClient::UserSendSms(const std::string& target, const int& type)
{
    NLOG_INFO << "start request SMS code...";
    const int language = cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    const char* acceptLanguage = language == 1 ? "zh-HK" : language == 2 ? "en-US" : "zh-CN";
    std::string deviceId = getUserInfo()->deviceid();
    if (deviceId.empty()) {
        deviceId = macAddress();
        changeUserInfo([&deviceId](datacenter::CUserBaseInfo& info) { info.set_deviceid(deviceId); });
    }
    const std::string address = target.empty() ? getUserInfo()->user_name() : target;
    Request request;
    request.method = http::HTTP_GET;
    request.path = type == 3 ? "/v2/email-code?" : "/v2/sms-code?";
    request.path +=
        form::pair("device_id=", deviceId) + form::pair(type == 3 ? "&email=" : "&phone=", address);
    static const char* const kSendTypes[] = {"&send_type=login", "&send_type=find_pwd",
                                             "&send_type=update_phone", "&send_type=find_pwd"};
    if (type >= 0 && type <= 3) {
        request.path += kSendTypes[type];
    }
    request.headers = {{"Content-type", form::kForm},
                       {"Authorization", clientAuthorization()},
                       {"Accept-Language", acceptLanguage}};
    return perform(request);
}

int CAuthClient::InitPassword(const std::string& password)
{
    Request request;
    request.method = http::HTTP_POST;
    request.path = "/v2/password";
    request.body = form::pair("&password=", password);
    request.headers = {{"Content-type", form::kForm}, {"Authorization", bearer()}};
    return perform(request);
}

int CAuthClient::GetUserDevices()
{
    Request request;
    request.method = http::HTTP_GET;
    request.path = "/v2/devices";
    request.headers = {{"x-api-key", settings::kDeviceApiKey}, {"Authorization", bearer()}};
    const int nRet = perform(request);
    if (nRet != 0) {
        return nRet;
    }
    const std::string body = rsp();
    NLOG_INFO << " " << body;
    const json reply = json::parse(body, nullptr, false);
    const json data = form::member(reply, "data");
    if (!reply.is_object() || (!form::isEmptyValue(data) && !data.is_object())) {
        setLastCode(kInvalidJson);
        return kInvalidJson;
    }
    const json list = form::member(data, "device_list");
    if (form::isEmptyValue(list)) {
        return 0;
    }
    if (!list.is_array()) {
        setLastCode(kInvalidJson);
        return kInvalidJson;
    }
    // Every element is checked before anything is stored.
    const std::string mac = macAddress();
    std::vector<std::shared_ptr<datacenter::DevicesItems>> devices;
    for (const json& element : list) {
        const json id = form::member(element, "device_id");
        const json at = form::member(element, "operated_at");
        const json name = form::member(element, "device_name");
        if (!id.is_string() || !at.is_string() || !name.is_string()) {
            NLOG_ERR << " device list element without its texts";
            setLastCode(kInvalidJson);
            return kInvalidJson;
        }
        auto device = std::make_shared<datacenter::DevicesItems>();
        device->set_device_id(id.get<std::string>());
        device->set_operated_at(at.get<std::string>());
        device->set_device_name(name.get<std::string>());
        device->set_islocaldevice(device->device_id() == mac);
        devices.push_back(std::move(device));
    }
    const auto user = m_dataCenter->getUserData("");
    if (devices.empty()) {
        return 0;
    }
    if (!user) {
        NLOG_ERR << " device list without a logged-in user; nothing stored";
        return 0;
    }
    const int typeId = utils::GetMessageTypeId(devices.front());
    for (const auto& device : devices) {
        user->setData(typeId, device->device_id(), device);
    }
    return 0;
}

int CAuthClient::DelUserDevices(std::string deviceId)
{
    Request request;
    request.method = http::HTTP_DELETE;
    request.path = "/v2/device";
    request.body = json{{"device_id", std::move(deviceId)}}.dump();
    request.headers = {{"Content-type", "application/json;charset=UTF-8"}, {"Authorization", bearer()}};
    int sent = 1;
    const int nRet = perform(request, &sent);
    NLOG_INFO << " ret = " << sent;
    return nRet;
}

}  // namespace norva::pylon::auth
