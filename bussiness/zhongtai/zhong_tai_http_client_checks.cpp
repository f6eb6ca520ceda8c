// The requests of the login sequence and of the client's two timers: the agreement status and the
// three declaration posts, the device-login check, the HK level-1 permission and the notice poll.

#include <algorithm>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QThread>
#include <nlohmann/json.hpp>

#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_json.h"
#include "client_msg_def.pb.h"
#include "common/http/http_client.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/url_join.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::zhongtai {

namespace {

using nlohmann::json;
using namespace json_read;
using datacenter::NoticeTask;

std::string accountBase()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem()->getAccount();
}

cfg::CSettingsConfigureItem* settingsItem()
{
    return cfg::CConfigureMgr::getInstance()->getSettingsItem();
}

// -1 (as when the settings are not open) without a settings item.
int storedDevice()
{
    auto* settings = settingsItem();
    return settings != nullptr ? settings->getDevice() : -1;
}

void storeDevice(int value)
{
    if (auto* settings = settingsItem()) {
        settings->setDevice(value);
    }
}

std::string simplified(const std::string& text)
{
    return QString::fromStdString(text).simplified().toStdString();
}

// Copies the members of source that are present and not null; a present member must be a string.
// The record is made only when one member is set.
template <typename Fill>
void copyTexts(const json& source, const char* const (&keys)[3], Fill&& record)
{
    datacenter::MultiLanguate* texts = nullptr;
    for (int i = 0; i < 3; ++i) {
        const auto it = source.find(keys[i]);
        if (it == source.end() || it->is_null()) {
            continue;
        }
        const std::string text = it->get<std::string>();
        if (texts == nullptr) {
            texts = record();
        }
        if (i == 0) {
            texts->set_cncontent(text);
        } else if (i == 1) {
            texts->set_tccontent(text);
        } else {
            texts->set_encontent(text);
        }
    }
}

bool sameTexts(const datacenter::MultiLanguate& a, const datacenter::MultiLanguate& b)
{
    return a.cncontent() == b.cncontent() && a.tccontent() == b.tccontent() && a.encontent() == b.encontent();
}

bool sameNotice(const NoticeTask& a, const NoticeTask& b)
{
    return a.notice_id() == b.notice_id() && sameTexts(a.notice_title(), b.notice_title()) &&
           sameTexts(a.notice_content(), b.notice_content());
}

}  // namespace

std::shared_ptr<datacenter::CUserData> CZhongTaiHttpClient::currentUser() const
{
    const auto center = dataCenter();
    auto user = center ? center->getUserData(std::string()) : nullptr;
    return user ? user : userData();
}

// ---- agreements and declarations ----

int CZhongTaiHttpClient::GetBatchStatus()
{
    const json body = {
        {"deviceCode", ""},
        {"items", json::array({json{{"clauseVersion", ""}, {"type", "US_LOGIN_AGREEMENT"}},
                               json{{"clauseVersion", ""}, {"type", "FUTURE_SUBSCRIBE_AGREEMENT"}}})},
        {"platform", kPlatform},
        {"platformVersion", kProgramVersion},
    };
    Request request;
    request.method = http::HTTP_POST;
    request.url = cfg::joinUrl(accountBase(), "/agreement/batch/status");
    request.body = body.dump();
    request.logBody = false;
    request.reqId = ID_BATCH_STATUS_REQ;
    request.logResult = true;
    return perform(request);
}

void CZhongTaiHttpClient::paraseBatchStatusData(const nlohmann::json& doc)
{
    NLOG_INFO << "ID_BATCH_STATUS_REQ -->>";
    try {
        if (!codeIs200(doc)) {
            return;
        }
        const json* data = objectMember(doc, "data");
        if (data == nullptr) {
            return;
        }
        // Built whole before it is stored: a faulty reply keeps the earlier record.
        auto record = std::make_shared<datacenter::CBatchAgreementInfo>();
        record->set_devicecode("");
        if (const json* items = arrayMember(*data, "items")) {
            for (const json& element : *items) {
                auto* item = record->add_items();
                item->set_clauseversion(element.at("clauseVersion").get<std::string>());
                item->set_needagreeable(element.at("needAgreeAble").get<bool>());
                item->set_type(element.at("type").get<std::string>());
            }
        }
        record->set_needagreeable(data->at("needAgreeAble").get<bool>());
        record->set_platform(kPlatform);
        const auto user = userData();
        const auto token = user ? user->getLoginToken() : nullptr;
        if (!token) {
            NLOG_ERR << " no logged-in user; agreement status dropped";
            return;
        }
        record->set_user_name(token->user_name());
        user->setData(typeIdOf<datacenter::CBatchAgreementInfo>(), record->user_name(), record);
    } catch (const std::exception& e) {
        NLOG_ERR << "paraseBatchStatusData " << e.what();
    }
}

int CZhongTaiHttpClient::postDeclaration(const char* path, const nlohmann::json& body, bool refreshStatus)
{
    int result = kNotPerformed;
    try {
        Request request;
        request.method = http::HTTP_POST;
        request.url = cfg::joinUrl(accountBase(), path);
        request.body = body.dump();  // throws on text that is not UTF-8
        request.logBody = false;     // the user's personal answers
        result = perform(request);
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what();
        callResult() = http::CHttpCallResult{std::string(), kNotPerformed, std::string()};
        return kNotPerformed;
    }
    if (result == 0 && refreshStatus) {
        GetBatchStatus();
    }
    return result;
}

int CZhongTaiHttpClient::FuturesAgreement(const std::shared_ptr<datacenter::CFutureAgreementInfo>& info)
{
    if (!info) {
        return 0;
    }
    const json body = {
        {"address", info->address()},
        {"platform", kPlatform},
        {"platformVersion", kProgramVersion},
        {"userName", info->name()},
    };
    return postDeclaration("/norva/futures/agreement", body, true);
}

int CZhongTaiHttpClient::UsStockIdentification(const std::shared_ptr<datacenter::CIdentificationInfo>& info)
{
    if (!info) {
        return 0;
    }
    // isRead and user_name stay home.
    const json body = {
        {"companyAddress", info->companyaddress()},
        {"companyIndustry", info->companyindustry()},
        {"companyname", info->companyname()},
        {"futuresWork", info->futureswork()},
        {"isBusiness", info->isbusiness()},
        {"isNeedRegister", info->isneedregister()},
        {"isNonPersonalUse", info->isnonpersonaluse()},
        {"isPartner", info->ispartner()},
        {"isSame", info->issame()},
        {"isSureNonProfessionalUser", info->issurenonprofessionaluser()},
        {"isYes", info->isyes()},
        {"platform", kPlatform},
        {"platformVersion", kProgramVersion},
        {"profession", info->profession()},
    };
    return postDeclaration("/norva/futures/identification", body, true);
}

int CZhongTaiHttpClient::DueDiligence(const std::shared_ptr<datacenter::CDueDiligenceInfo>& info)
{
    if (!info) {
        return 0;
    }
    return postDeclaration("/norva/due-diligence/application", json{{"fileDiff", info->filediff()}}, false);
}

void CZhongTaiHttpClient::FuturesAgreement(std::shared_ptr<google::protobuf::Message> request)
{
    const auto info = std::dynamic_pointer_cast<datacenter::CFutureAgreementInfo>(request);
    if (request && !info) {
        NLOG_ERR << " not a futures agreement record; nothing sent";
    }
    FuturesAgreement(info);
}

void CZhongTaiHttpClient::UsStockIdentification(std::shared_ptr<google::protobuf::Message> request)
{
    const auto info = std::dynamic_pointer_cast<datacenter::CIdentificationInfo>(request);
    if (request && !info) {
        NLOG_ERR << " not an identification record; nothing sent";
    }
    UsStockIdentification(info);
}

void CZhongTaiHttpClient::DueDiligence(std::shared_ptr<google::protobuf::Message> request)
{
    const auto info = std::dynamic_pointer_cast<datacenter::CDueDiligenceInfo>(request);
    if (request && !info) {
        NLOG_ERR << " not a due-diligence record; nothing sent";
    }
    DueDiligence(info);
}

void CZhongTaiHttpClient::paraseUsStocksIdentificationData(const nlohmann::json& doc)
{
    try {
        if (!codeIs200(doc)) {
            return;
        }
        const auto user = userData();
        const auto token = user ? user->getLoginToken() : nullptr;
        const auto data = doc.find("data");
        if (!token || data == doc.end() || !(data->is_object() || data->is_array())) {
            return;
        }
        const int typeId = typeIdOf<datacenter::CIdentificationInfo>();
        for (const json& element : *data) {
            auto info = std::make_shared<datacenter::CIdentificationInfo>();
            info->set_isbusiness(element.at("isBusiness").get<bool>());
            info->set_ispartner(element.at("isPartner").get<bool>());
            info->set_isneedregister(element.at("isNeedRegister").get<bool>());
            info->set_isnonpersonaluse(element.at("isNonPersonalUse").get<bool>());
            info->set_isyes(element.at("isYes").get<bool>());
            info->set_issurenonprofessionaluser(element.at("isSureNonProfessionalUser").get<bool>());
            info->set_issame(element.at("isSame").get<bool>());
            info->set_profession(element.at("profession").get<std::string>());
            info->set_companyname(element.at("companyname").get<std::string>());
            info->set_companyindustry(element.at("companyIndustry").get<std::string>());
            info->set_companyaddress(element.at("companyAddress").get<std::string>());
            info->set_futureswork(element.at("futuresWork").get<std::string>());
            info->set_user_name(token->user_name());
            user->setData(typeId, info->user_name(), info);
        }
    } catch (const std::exception& e) {
        NLOG_ERR << "paraseUsStocksIdentificationData " << e.what();
    }
}

// ---- device-login check ----

int CZhongTaiHttpClient::QuereyDeveiceLevel()
{
    if (!m_isReady) {
        return kNotPerformed;
    }
    std::string refresh = "TIMER";
    if (storedDevice() != 0) {
        refresh = "MANUAL";
        storeDevice(0);
    }
    if (m_firstDeviceCheck.exchange(false)) {
        refresh = "MANUAL";
        storeDevice(0);
    }
    const auto center = dataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    const auto token = user ? user->getLoginToken() : nullptr;
    const json body = {
        {"deviceId", token ? token->deviceid() : std::string()},
        {"platform", kPlatform},
        {"refresh", refresh},
        {"version", kProgramVersion},
    };
    Request request;
    request.method = http::HTTP_POST;
    request.url = cfg::joinUrl(accountBase(), "/device/login/check/id");
    request.acceptLanguage = true;
    request.reqId = ID_DEVICE_LOGIN_CHECK_REQ;
    request.logFunction = "QuereyDeveiceLevel";
    try {
        request.body = body.dump();
    } catch (const json::exception& e) {
        NLOG_ERR << " device id is not UTF-8; check not sent: " << e.what();
        callResult() = http::CHttpCallResult{std::string(), kNotPerformed, std::string()};
        return kNotPerformed;
    }
    return perform(request);
}

void CZhongTaiHttpClient::parseDeviceUseData(const nlohmann::json& doc)
{
    try {
        if (!codeIs200(doc)) {
            return;
        }
        const json* data = objectMember(doc, "data");
        if (data == nullptr) {
            return;
        }
        const auto access = data->find("newDeviceAccess");
        if (access == data->end() || access->is_null() || !access->get<bool>()) {
            return;
        }
        if (const auto user = currentUser()) {
            user->setNewDeviceAccess(true);
        }
        // Runs nested, on this thread; with the flag set a level-2 user asks with demotion.
        QuereyHKlevel1Premision();
        emit ChangeQuoteDevicesignal();
        emit UpdateCountUI();
        const auto platform = data->find("platform");
        if (platform != data->end() && !platform->is_null()) {
            const QString text = QString::fromStdString(platform->get<std::string>());
            {
                std::lock_guard<std::mutex> lock(m_handleMutex);
                m_newDevicePlatform = text;
            }
            emit NewDeviceLoginsignal(text);
        }
        storeDevice(1);
        // The timer lives on the GUI thread. The login path's check runs before the timers start;
        // the queued stop still reaches the timer ahead of a later start posted from that path.
        QTimer* timer = m_deviceTimer.get();
        if (QThread::currentThread() == timer->thread()) {
            timer->stop();
        } else {
            QMetaObject::invokeMethod(
                timer, [timer]() { timer->stop(); }, Qt::QueuedConnection);
        }
    } catch (const std::exception& e) {
        NLOG_ERR << "parseDeviceUseData " << e.what();
    }
}

// ---- HK level-1 permission ----

std::string CZhongTaiHttpClient::marketRelegation() const
{
    const auto user = currentUser();
    return m_hkQuoteLevel == 2 && user && user->isNewDeviceAccess() ? "true" : "false";
}

int CZhongTaiHttpClient::sendLevel1(const char* path, unsigned int reqId, const char* function)
{
    Request request;
    request.url = cfg::joinUrl(accountBase(), std::string(path) + "?isMarketRelegation=" + marketRelegation());
    request.reqId = reqId;
    request.logFunction = function;
    return perform(request);
}

int CZhongTaiHttpClient::QuereyHKlevel1Premision()
{
    return sendLevel1("/norva/hk-stock/level-1/info", ID_QUERY_HK_LEVEL1_REQ, "QuereyHKlevel1Premision");
}

int CZhongTaiHttpClient::UseHKlevel1Premision()
{
    return sendLevel1("/norva/hk-stock/level-1/use", ID_USE_HK_LEVEL1_REQ, "UseHKlevel1Premision");
}

namespace {

// "data"."count" of a level-1 reply; false when the reply carries none.
bool level1Count(const json& doc, std::int32_t* count)
{
    if (!codeIs200(doc)) {
        return false;
    }
    const json* data = objectMember(doc, "data");
    if (data == nullptr) {
        return false;
    }
    const auto it = data->find("count");
    if (it == data->end() || it->is_null()) {
        return false;
    }
    *count = integerOf<std::int32_t>(*it);
    return true;
}

}  // namespace

void CZhongTaiHttpClient::parseQuHKLevel1PremisionData(const nlohmann::json& doc)
{
    NLOG_INFO << "QuereyHKlevel1Premision -->>";
    try {
        std::int32_t count = 0;
        const auto user = currentUser();
        if (!level1Count(doc, &count) || !user) {
            return;
        }
        // No use left demotes at once.
        user->setHKLevel1Count(count != 0 ? count : -1);
        if (count == 0) {
            emit ChangeQuoteLevel();
        }
        emit UpdateCountUI();
    } catch (const std::exception& e) {
        NLOG_ERR << "parseQuHKLevel1PremisionData " << e.what();
    }
}

void CZhongTaiHttpClient::parseUseHKLevel1PremisionData(const nlohmann::json& doc)
{
    NLOG_INFO << "-->>";
    try {
        std::int32_t count = 0;
        const auto user = currentUser();
        if (!level1Count(doc, &count) || !user) {
            return;
        }
        user->setHKLevel1Count(count);
        // The first reply below 1 passes; from the second on the user is demoted.
        if (count < 1 && m_level1ZeroUseCount.fetch_add(1) + 1 >= 2) {
            user->setHKLevel1Count(-1);
            emit ChangeQuoteLevel();
        }
        emit UpdateCountUI();
    } catch (const std::exception& e) {
        NLOG_ERR << "parseUseHKLevel1PremisionData " << e.what();
    }
}

// ---- notices ----

int CZhongTaiHttpClient::QuereyNotice()
{
    if (!m_isReady) {
        return kNotPerformed;
    }
    Request request;
    request.url = cfg::joinUrl(accountBase(), "/norva/todotask/list");
    request.acceptLanguage = true;
    request.setHeaders = {
        {"Authorization", ""},
        {"appVersion", cfg::CConfigureMgr::getInstance()->getSystemItem()->getAppversion() ? "GLOBAL" : "CHINA"},
    };
    request.reqId = ID_NOTICE_LIST_REQ;
    return perform(request);
}

void CZhongTaiHttpClient::parseNoticeData(const nlohmann::json& doc)
{
    static const char* const kTitleKeys[3] = {"cnTitle", "tcTitle", "enTitle"};
    static const char* const kContentKeys[3] = {"cnContent", "tcContent", "enContent"};
    try {
        if (!codeIs200(doc)) {
            return;
        }
        const json* data = arrayMember(doc, "data");
        const auto user = userData();
        if (data == nullptr || !user) {
            return;
        }
        const int typeId = typeIdOf<NoticeTask>();
        {
            std::lock_guard<std::mutex> lock(m_noticeMutex);
            m_noticeIds.clear();
        }
        for (const json& item : *data) {
            if (m_bClosed.load()) {
                // Before the withdrawal pass: the notices not read yet are no withdrawn ones.
                NLOG_INFO << " notices left: the client is closed";
                return;
            }
            if (item.at("toDoBusiness").get<std::string>() != "NOTICE") {
                continue;
            }
            auto task = std::make_shared<NoticeTask>();
            task->set_notice_id(item.at("reqId").get<std::string>());
            {
                std::lock_guard<std::mutex> lock(m_noticeMutex);
                m_noticeIds.append(QString::fromStdString(task->notice_id()));
            }
            if (const json* title = objectMember(item, "titleMultiLanguage")) {
                copyTexts(*title, kTitleKeys, [&task]() { return task->mutable_notice_title(); });
                if (task->has_notice_title()) {
                    auto* texts = task->mutable_notice_title();
                    texts->set_cncontent(simplified(texts->cncontent()));
                    texts->set_tccontent(simplified(texts->tccontent()));
                    texts->set_encontent(simplified(texts->encontent()));
                }
            }
            const json* frame = objectMember(item, "frameConfig");
            if (const json* content = frame ? objectMember(*frame, "contentMultiLanguate") : nullptr) {
                copyTexts(*content, kContentKeys, [&task]() { return task->mutable_notice_content(); });
            }
            bool known = false;
            {
                std::lock_guard<std::mutex> lock(m_noticeMutex);
                known = std::any_of(m_noticeTasks.begin(), m_noticeTasks.end(),
                                    [&task](const auto& stored) { return sameNotice(*stored, *task); });
                if (!known) {
                    m_noticeTasks.append(task);
                }
            }
            if (!known) {
                user->setData(typeId, task->notice_id(), task);
            }
        }
        // Every published notice the reply no longer lists is withdrawn (comparing the counts
        // alone kept a withdrawn notice when another was listed twice).
        std::vector<std::shared_ptr<NoticeTask>> gone;
        {
            std::lock_guard<std::mutex> lock(m_noticeMutex);
            for (auto it = m_noticeTasks.begin(); it != m_noticeTasks.end();) {
                if (m_noticeIds.contains(QString::fromStdString((*it)->notice_id()))) {
                    ++it;
                } else {
                    gone.push_back(*it);
                    it = m_noticeTasks.erase(it);
                }
            }
        }
        for (const auto& task : gone) {
            user->removeData(typeId, task->notice_id(), task);
        }
        if (!gone.empty()) {
            emit UpdateNoticeUI();
        }
    } catch (const std::exception& e) {
        NLOG_ERR << "parseNoticeData " << e.what();
    }
}

}  // namespace norva::pylon::zhongtai
