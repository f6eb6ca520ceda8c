// The QR-code login: fetching a code and polling its state.

#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "auth_settings.h"
#include "bussiness/auth_center/auth_client.h"
#include "bussiness/auth_center/auth_form.h"
#include "client_msg_def.pb.h"
#include "common/http/http_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/device_info.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::auth {

namespace {

using nlohmann::json;

constexpr const char* kStateAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kStateLength = 10;

// Ten characters of the alphabet from the system's random source (no modulo bias).
std::string randomState()
{
    std::string state;
    while (state.size() < static_cast<size_t>(kStateLength)) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
            return std::string();
        }
        for (unsigned char byte : bytes) {
            if (byte < 252 && state.size() < static_cast<size_t>(kStateLength)) {
                state.push_back(kStateAlphabet[byte % 36]);
            }
        }
    }
    return state;
}

}  // namespace

void CAuthClient::publishQRCode(const std::string& url, const std::string& code, const std::string& state,
                                const std::string& userId)
{
    auto info = std::make_shared<datacenter::QRCodeInfo>();
    info->set_qrcode_url(url);
    info->set_qrcode_code(code);
    info->set_qrcode_state(state);
    info->set_qrcode_userid(userId);
    m_dataCenter->getGlobalData()->setData(utils::GetMessageTypeId(info), "QRCode", info);
}

unsigned CAuthClient::startPollGeneration()
{
    std::lock_guard<std::mutex> lock(m_qrMutex);
    ++m_nQrGeneration;
    m_qrWake.notify_all();
    return m_nQrGeneration;
}

unsigned CAuthClient::pollGeneration()
{
    std::lock_guard<std::mutex> lock(m_qrMutex);
    return m_nQrGeneration;
}

void CAuthClient::StopQRCodePoll()
{
    startPollGeneration();
}

void CAuthClient::setQRCodePollInterval(std::chrono::milliseconds interval)
{
    std::lock_guard<std::mutex> lock(m_qrMutex);
    m_qrInterval = interval;
}

bool CAuthClient::waitForPollSlot(unsigned generation)
{
    std::unique_lock<std::mutex> lock(m_qrMutex);
    while (generation == m_nQrGeneration) {
        if (m_bPollRunning) {
            m_qrWake.wait(lock);
            continue;
        }
        const auto due = m_lastPollEnd + m_qrInterval;
        if (std::chrono::steady_clock::now() >= due) {
            m_bPollRunning = true;
            return true;
        }
        m_qrWake.wait_until(lock, due);
    }
    return false;
}

void CAuthClient::endPoll()
{
    std::lock_guard<std::mutex> lock(m_qrMutex);
    m_bPollRunning = false;
    m_lastPollEnd = std::chrono::steady_clock::now();
    m_qrWake.notify_all();
}

int CAuthClient::GetQRCode()
{
    startPollGeneration();
    const std::string state = randomState();
    if (state.empty()) {
        NLOG_ERR << " no random state for the QR code";
        setLastCode(-1);
        return -1;
    }
    Request request;
    request.method = http::HTTP_POST;
    request.path = "/v2/qrcode/code";
    request.body = std::string("client_id=qr_jkbwif") + form::pair("&redirect_uri=", settings::kQrRedirect) +
                   form::pair("&device_id=", macAddress()) + form::pair("&state=", state) +
                   form::pair("&device_name=", utils::GetLocalHostName());
    request.headers = {{"Content-type", form::kForm}, {"Authorization", settings::kDefaultCredential}};
    const int nRet = perform(request);
    if (nRet != 0) {
        return nRet;
    }
    const json reply = json::parse(rsp(), nullptr, false);
    const json data = form::member(reply, "data");
    if (reply.is_object() && form::isEmptyValue(data)) {
        return 0;
    }
    const json url = form::member(data, "redirect_uri");
    const json code = form::member(data, "code");
    if (!url.is_string() || !code.is_string()) {
        setLastCode(kInvalidJson);
        return kInvalidJson;
    }
    publishQRCode(url.get<std::string>(), code.get<std::string>(), state, std::string());
    return 0;
}

int CAuthClient::GetQRCodeState(const std::string& state, const std::string& code, int& phase)
{
    if (phase != 1 && phase != 2) {
        return 0;
    }
    // Phase 1 starts a new wait; phase 2 continues it unless a newer one came.
    const unsigned generation = phase == 1 ? startPollGeneration() : pollGeneration();
    Request request;
    request.method = http::HTTP_GET;
    request.path = "/v2/qrcode/status?" + form::pair("code=", code) + form::pair("&state=", state) +
                   (phase == 1 ? "&exp=1" : "&exp=2");
    request.headers = {{"Content-type", form::kForm}, {"Authorization", clientAuthorization()}};
    request.logQuery = false;
    request.log = phase == 1;
    // A newer wait ends this one's poll at once, so that only one poll is ever in flight.
    request.cancelled = [this, generation] { return pollGeneration() != generation; };
    for (;; request.log = false) {
        if (!waitForPollSlot(generation)) {
            return kPollStopped;
        }
        int sent = 1;
        const int checked = perform(request, &sent);
        endPoll();
        if (pollGeneration() != generation) {
            return kPollStopped;
        }
        if (checked != 0) {
            return sent;
        }
        const json reply = json::parse(rsp(), nullptr, false);
        const json data = form::member(reply, "data");
        if (!reply.is_object() || (!form::isEmptyValue(data) && !data.is_object())) {
            setLastCode(kInvalidJson);
            return kInvalidJson;
        }
        if (form::isEmptyValue(data)) {
            if (phase == 1) {
                return sent;
            }
            continue;
        }
        const json status = form::member(data, "status");
        if (!status.is_number_integer()) {
            setLastCode(kInvalidJson);
            return kInvalidJson;
        }
        const std::int64_t value = status.get<std::int64_t>();
        if (phase == 1 && (value == 1 || value == 4)) {
            return static_cast<int>(value);
        }
        if (phase == 2 && (value == 3 || value == 4)) {
            return static_cast<int>(value);
        }
        if (phase == 2 && value == 2) {
            const json userId = form::member(data, "userId");
            if (!userId.is_null() && !userId.is_string()) {
                setLastCode(kInvalidJson);
                return kInvalidJson;
            }
            const std::string id = userId.is_string() ? userId.get<std::string>() : std::string();
            publishQRCode(std::string(), std::string(), std::string(), id);
            const int parsed = takeTokens(rsp(), true, true);
            const std::string mac = macAddress();
            changeUserInfo([&](datacenter::CUserBaseInfo& info) {
                info.set_user_name(id);
                info.set_deviceid(mac);
                info.clear_psw();
            });
            if (parsed == 0) {
                registerUser();
            }
            return 2;
        }
    }
}

}  // namespace norva::pylon::auth
