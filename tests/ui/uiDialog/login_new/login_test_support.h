#pragma once

// The login dialog against the real login facade and the authentication stand-in: a business
// center on logged stand-in services, the saved-user list in a fresh application folder with an
// in-memory keyring, and helpers that run the event loop until something happened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "common/utils/encrypted_file.h"
#include "configure/config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"

namespace login_test {

// Runs the event loop until done() holds or the time is up; the last answer of done().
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

// Calls act once, from the event loop, as soon as ready() holds (checked every 20 ms): for
// what happens inside a modal loop.
inline void whenReady(QObject* context, std::function<bool()> ready, std::function<void()> act)
{
    auto* timer = new QTimer(context);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, context, [timer, ready = std::move(ready), act = std::move(act)] {
        if (ready()) {
            timer->stop();
            timer->deleteLater();
            act();
        }
    });
    timer->start();
}

class LoginDialogFixture : public config_test::ConfigTest
{
protected:
    static void SetUpTestSuite() { s_peer = new bussiness_test::CAuthPeer; }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }

    void SetUp() override
    {
        ConfigTest::SetUp();
        ASSERT_TRUE(s_peer->ok());
        s_peer->reset();
        s_peer->configure();
        users()->setFilePath(userFile());
        users()->setSecretVault(m_vault);
        writeUsers(nlohmann::json::object({{"isPhone", 1}}), {});
        m_center = std::make_unique<norva::pylon::bussiness::CBussinessCenter>(
            std::make_shared<norva::pylon::bussiness::CLoggedServiceFactory>());
        m_center->Init();
    }

    void TearDown() override
    {
        m_center.reset();
        ConfigTest::TearDown();
    }

    static norva::pylon::cfg::CUserConfigureItem* users()
    {
        return norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    }
    QString userFile() const { return appFolder() + "/profiles/userCfg.dat"; }

    // Writes a saved-user file (header members over the defaults, then the records) and reads
    // it in, as a start of the terminal would.
    void writeUsers(const nlohmann::json& header, const std::vector<nlohmann::json>& records)
    {
        nlohmann::json top = {{"Skin", 0}, {"language", 0}, {"change", 0},
                              {"isPhone", 1}, {"company", 0}, {"lastUpdateKlineFlag", ""}};
        for (auto it = header.begin(); it != header.end(); ++it) {
            top[it.key()] = it.value();
        }
        nlohmann::json array = nlohmann::json::array({top});
        for (nlohmann::json record : records) {
            for (const char* key : {"type", "namePre", "name", "psw", "autologin", "qrcodeRefreshToken",
                                    "qrcodeUserID", "premobile", "companyUuID"}) {
                if (!record.contains(key)) {
                    record[key] = "";
                }
            }
            array.push_back(record);
        }
        QDir().mkpath(QFileInfo(userFile()).absolutePath());
        ASSERT_TRUE(norva::pylon::utils::writeEncryptedFile(userFile().toStdString(), array.dump()));
        users()->Init(appFolderUtf8());
    }

    // The saved-user file as the openssl command line decrypts it.
    nlohmann::json readUsers() const
    {
        return nlohmann::json::parse(config_test::decryptWithOpenssl(userFile()).toStdString(), nullptr, false);
    }

    std::vector<bussiness_test::Recorded> tokenRequests() const
    {
        std::vector<bussiness_test::Recorded> out;
        for (const auto& request : s_peer->requests()) {
            if (request.path == "/v2/token") {
                out.push_back(request);
            }
        }
        return out;
    }

    std::shared_ptr<norva::pylon::proxy::CProxyClient> facade() const { return m_center->getProxyClient(); }

    static bussiness_test::CAuthPeer* s_peer;
    std::unique_ptr<norva::pylon::bussiness::CBussinessCenter> m_center;
};

inline bussiness_test::CAuthPeer* LoginDialogFixture::s_peer = nullptr;

}  // namespace login_test
