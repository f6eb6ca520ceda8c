#pragma once

// The dialogs beside a logged-in terminal against the real login facade, the authentication and
// middle-office stand-ins: a business center on logged stand-in services, a logged-in user put
// into its data center, and helpers that run the event loop until something happened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "client_msg_def.pb.h"
#include "configure/config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"

namespace exemption_test {

// The condition is checked before the clock, so one that already holds returns true without
// running any event. The limit is checked between rounds only, so a handler that blocks can
// overrun it.
inline bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs the event loop for ms whatever happens.
inline void settle(int ms)
{
    // Meant for showing that something does not happen: a late request or box gets its chance
    // before the test looks.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Calls act once, from the event loop, as soon as ready() holds: for what happens inside a modal
// loop.
inline void whenReady(QObject* context, std::function<bool()> ready, std::function<void()> act)
{
    // The timer belongs to context. If context is destroyed before ready() holds, the timer goes
    // with it and act is never called.
    auto* timer = new QTimer(context);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, context, [timer, ready = std::move(ready), act = std::move(act)] {
        if (ready()) {
            // Stopped before act() runs, because act() may run the event loop itself, as click()
            // does, and the timer would then fire again and act twice. deleteLater() is used since
            // the timer is still inside its own signal here.
            timer->stop();
            timer->deleteLater();
            act();
        }
    });
    timer->start();
}

// One report from the middle-office failure sink, kept in the order of arrival.
struct Failure
{
    int code;
    QString text;
};

// Logged stand-ins, but the real middle-office client: the dialogs' posts reach its stand-in.
class CMiddleOfficeFactory : public norva::pylon::bussiness::CLoggedServiceFactory
{
public:
    // Replaces this one service only; the others stay as the base factory makes them.
    std::shared_ptr<norva::pylon::zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() override
    {
        return std::make_shared<norva::pylon::zhongtai::CZhongTaiHttpClient>();
    }
};

class ExemptionFixture : public config_test::ConfigTest
{
protected:
    static void SetUpTestSuite()
    {
        s_auth = new bussiness_test::CAuthPeer;
        s_office = new bussiness_test::CAuthPeer("middle_office_peer.js");
    }
    static void TearDownTestSuite()
    {
        delete s_auth;
        delete s_office;
        s_auth = s_office = nullptr;
    }

    void SetUp() override
    {
        ConfigTest::SetUp();
        // A failed assertion in SetUp skips the test body, but TearDown still runs and has to cope
        // with a center that was never made.
        ASSERT_TRUE(s_auth->ok());
        ASSERT_TRUE(s_office->ok());
        s_auth->reset();
        s_office->reset();
        bussiness_test::SystemConfig config;
        config.account = s_office->url() + "/account";
        config.info = s_office->url() + "/info";
        config.operation = s_office->url() + "/operation";
        config.otherUrls = extraUrls();
        s_auth->configure(config);
        users()->setFilePath(appFolder() + "/profiles/userCfg.dat");
        users()->setSecretVault(m_vault);
        users()->Init(appFolderUtf8());
        // The user settings are a singleton that outlives the test, so the language is put back to
        // 0 before each one.
        users()->setLanguage(0);
        m_center = std::make_unique<norva::pylon::bussiness::CBussinessCenter>(std::make_shared<CMiddleOfficeFactory>());
        m_center->Init();
        // The dialogs get a raw pointer; m_center keeps the ownership.
        norva::pylon::ui::setDialogCenter(m_center.get());
        norva::pylon::ui::setMiddleOfficeFailureSink(
            [this](int code, const QString& text) { m_failures.push_back({code, text}); });
    }

    void TearDown() override
    {
        // The sink holds this and the dialog center is a raw pointer, so both go before m_center
        // is reset.
        norva::pylon::ui::setMiddleOfficeFailureSink({});
        norva::pylon::ui::setDialogCenter(nullptr);
        m_center.reset();
        ConfigTest::TearDown();
    }

    // Extra addresses for the served configuration. SetUp reads them before the center starts, so
    // a suite changes them by overriding this and not in a test body.
    virtual std::vector<std::pair<std::string, std::string>> extraUrls() const
    {
        return {{"internal_qrcode_open_account", "https://open.test/internal_qrcode_open_account"},
                {"hk_qrcode_open_account", "https://open.test/hk_qrcode_open_account"}};
    }

    static norva::pylon::cfg::CUserConfigureItem* users()
    {
        return norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    }

    // A logged-in user: login account, stored password hash, phone number (as the key and as its
    // region and number) and e-mail.
    std::shared_ptr<norva::pylon::datacenter::CUserData> login(const std::string& name, const std::string& hash,
                                                              const std::string& premobile = "8613800138000",
                                                              const std::string& email = "zhang@norva.test",
                                                              const std::string& areaCode = "86",
                                                              const std::string& mobile = "13800138000")
    {
        // The same user object goes to the data center and to the middle-office client. An empty
        // hash stands for a login without a stored password. Tests may call this again to go on
        // with another account.
        auto user = std::make_shared<norva::pylon::datacenter::CUserData>(3000);
        auto token = std::make_shared<norva::pylon::datacenter::CUserBaseInfo>();
        token->set_user_name(name);
        token->set_psw(hash);
        token->set_access_token("acc-tok-7f3a");
        token->set_refresh_token("ref-tok-91bd");
        user->setLoginToken(token);
        auto profile = std::make_shared<norva::pylon::datacenter::CUserConfigInfo>();
        profile->set_premobile(premobile);
        profile->set_phoneareacode(areaCode);
        profile->set_mobile(mobile);
        profile->set_email(email);
        user->setAccountInfo(profile);
        m_center->getDataCenter()->setUserData(name, user);
        m_center->getProxyClient()->getZhongTaiHttpClient()->SetUserData(user);
        return user;
    }

    // Returns copies of the office requests whose path matches exactly, in the order of the log.
    std::vector<bussiness_test::Recorded> officeRequests(const std::string& path) const
    {
        std::vector<bussiness_test::Recorded> out;
        for (const auto& request : s_office->requests()) {
            if (request.path == path) {
                out.push_back(request);
            }
        }
        return out;
    }
    // A login and a token refresh share this path, so a caller who wants logins alone has to look
    // at grant_type.
    std::vector<bussiness_test::Recorded> tokenRequests() const
    {
        std::vector<bussiness_test::Recorded> out;
        for (const auto& request : s_auth->requests()) {
            if (request.path == "/v2/token") {
                out.push_back(request);
            }
        }
        return out;
    }

    static bussiness_test::CAuthPeer* s_auth;
    static bussiness_test::CAuthPeer* s_office;
    std::unique_ptr<norva::pylon::bussiness::CBussinessCenter> m_center;
    std::vector<Failure> m_failures;
};

// Being inline, the definition may stand in a header that more than one test file includes.
inline bussiness_test::CAuthPeer* ExemptionFixture::s_auth = nullptr;
inline bussiness_test::CAuthPeer* ExemptionFixture::s_office = nullptr;

}  // namespace exemption_test
