/*
 * Runs the HTTPS client against a scripted peer process and gives its tests shared JSON builders
 * and lookups. SetUp writes the peer's addresses into the configuration, installs the key helper
 * and the settings file, and then builds the data center and the client that is handed it. login()
 * gives one user object to both, so a test can call the client and read the outcome through
 * stored(). The reply builders nest into each other to script what the peer sends, and
 * headerNames() reads back what it recorded.
 */
#pragma once

// The middle-office client against its HTTPS stand-in, with the real data center, a logged-in
// user and a per-user settings file.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"

namespace zhongtai_test {

using namespace norva::pylon;
using nlohmann::json;

// Access token, two market tokens and a marker planted in reply bodies: no log line may hold one.
inline const char* const kAccessToken = bussiness_test::kSecrets[3];
inline const char* const kMarketToken = bussiness_test::kSecrets[5];
inline const char* const kHistoryToken = bussiness_test::kSecrets[6];
inline const char* const kBodyMarker = bussiness_test::kSecrets[7];

// stdout of /usr/bin/python3 -c script args...
inline std::string python(const std::string& script, const QStringList& args = {})
{
    QProcess process;
    // Script and arguments are separate argv entries with no shell between, so quotes and blanks
    // in them need no escaping.
    process.start("/usr/bin/python3", QStringList{"-c", QString::fromStdString(script)} + args);
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

inline std::shared_ptr<norva::common::InstrumentInfo> instrument(int exchange, int category, const std::string& code,
                                                              const std::string& name = "")
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_cn_simple_name(name);
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    return info;
}

inline json replyOf(int status, json body, const std::string& reason = "")
{
    // A reason is added as a key of its own; without one the key is absent rather than empty.
    json reply = {{"status", status}, {"body", std::move(body)}};
    if (!reason.empty()) {
        reply["reason"] = reason;
    }
    return reply;
}

class MiddleOfficeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.ok());
        configure(1, 1);
        datacenter::DataCenterHelpers helpers;
        helpers.m_fnCustomCodeKey = [](const std::shared_ptr<datacenter::CCustomCode>& code) {
            return tradehelper::MakeCustomCodeKey(code);
        };
        datacenter::setDataCenterHelpers(std::move(helpers));
        ASSERT_TRUE(m_settingsFolder.isValid());
        // The configuration manager is one object for the process, so each test points it at its
        // own folder.
        cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(settingsFile());
        m_dataCenter = std::make_shared<datacenter::CDataCenter>();
        m_client = std::make_unique<zhongtai::CZhongTaiHttpClient>();
        m_client->SetDataCenter(m_dataCenter);
    }

    // The header table is the process's: a login here must not reach the next test's client.
    void TearDown() override { zhongtai::CZhongTaiHttpClient::clearUserHeadsForTests(); }

    // account "peer": the stand-in's.
    void configure(int isShowMt5, int isConnectGts, const std::string& account = "peer")
    {
        bussiness_test::SystemConfig config;
        config.isShowMt5 = isShowMt5;
        config.isConnectGts = isConnectGts;
        // Any text other than "peer" is used as the account address itself, while info and
        // operation stay with the peer.
        config.account = account == "peer" ? m_peer.url() + "/account" : account;
        config.info = m_peer.url() + "/info";
        config.operation = m_peer.url() + "/operation";
        m_peer.configure(config);
    }

    // A logged-in user with the given access token; the client is handed its data.
    std::shared_ptr<datacenter::CUserData> login(const std::string& token = kAccessToken)
    {
        auto user = std::make_shared<datacenter::CUserData>(3000);
        auto record = std::make_shared<datacenter::CUserBaseInfo>();
        record->set_user_name("85260000001");
        record->set_deviceid("DEV-42");
        record->set_access_token(token);
        user->setLoginToken(record);
        // The data center and the client get the same pointer, which is also returned for the test
        // to look into.
        m_dataCenter->setUserData("85260000001", user);
        m_client->SetUserData(user);
        return user;
    }

    std::string settingsFile() const { return (m_settingsFolder.path() + "/setting.ini").toStdString(); }

    template <typename T>
    static int typeId()
    {
        return utils::GetMessageTypeId(std::make_shared<T>());
    }

    std::shared_ptr<datacenter::CCustomCode> stored(const std::shared_ptr<datacenter::CUserData>& user,
                                                    const std::string& key) const
    {
        // The cast gives null for a null entry and for one of another class, so a test can check
        // the pointer alone.
        return std::dynamic_pointer_cast<datacenter::CCustomCode>(user->getData(typeId<datacenter::CCustomCode>(), key));
    }

    // Declared first and so destroyed last: the client goes while the peer still exists.
    bussiness_test::CAuthPeer m_peer{"middle_office_peer.js"};
    QTemporaryDir m_settingsFolder;
    std::shared_ptr<datacenter::CDataCenter> m_dataCenter;
    std::unique_ptr<zhongtai::CZhongTaiHttpClient> m_client;
};

// The names of a recorded request's headers in arrival order.
inline std::vector<std::string> headerNames(const bussiness_test::Recorded& request)
{
    std::vector<std::string> names;
    // The list is flat, name then value: Host, a, Accept, b gives Host and Accept. Comparing i + 1
    // also holds for an empty list, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < request.rawHeaders.size(); i += 2) {
        names.push_back(request.rawHeaders[i].get<std::string>());
    }
    return names;
}

// One entry of a watch-list reply.
inline json watchEntry(const std::string& code, const std::string& exchange, const std::string& tab, json no)
{
    // The number comes as JSON, so a test can pass a text or null as well. The marker serves as
    // the name, which makes a logged body easy to find. Code X gives the id "N-X".
    return {{"code", code},          {"exchangeType", exchange}, {"marketTab", tab},
            {"name", kBodyMarker},   {"no", std::move(no)},      {"deleted", false},
            {"lastUpdTime", "2026-01-02 10:00:00"}, {"nextNo", 0}, {"preNo", 0},
            {"norvaId", {{"id", "N-" + code}}}};
}

inline json datasReply(json datas, int code = 200)
{
    // This code is inside the body and independent of the HTTP status given to replyOf().
    return {{"code", code}, {"data", {{"datas", std::move(datas)}}}};
}

}  // namespace zhongtai_test
