#pragma once

// The page channel's tests: a configuration of their own, a logged-in user's records, free
// ports, and peers (Node pages, a browser) read while the Qt event loop runs.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "datacenter/data_center.h"
#include "peers/peer_process.h"

namespace h5_test {

namespace dc = norva::pylon::datacenter;

inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A peer's report lines, read while the event loop runs.
class CPeerLines
{
public:
    explicit CPeerLines(norva::test::CPeerProcess& peer) : m_peer(peer) {}

    // The first line from the start that begins with prefix ("" after the time-out); the lines
    // read on the way are kept for all().
    std::string waitFor(const std::string& prefix, int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            for (std::size_t i = m_nSeen; i < m_lines.size(); ++i) {
                if (m_lines[i].rfind(prefix, 0) == 0) {
                    m_nSeen = i + 1;
                    return m_lines[i];
                }
            }
            if (clock.elapsed() > ms) {
                return std::string();
            }
            pump(20);
        }
    }
    // Runs the event loop for ms, gathering lines.
    void pump(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const std::string line = m_peer.readLine(std::chrono::milliseconds(5));
            if (!line.empty()) {
                m_lines.push_back(line);
            }
        } while (clock.elapsed() < ms);
    }
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& line : m_lines) {
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
    const std::vector<std::string>& all() const { return m_lines; }

private:
    norva::test::CPeerProcess& m_peer;
    std::vector<std::string> m_lines;
    std::size_t m_nSeen = 0;
};

// The process-wide configuration over a folder of the test's: sys_config.xml with the news and IPO
// addresses, the per-user settings (skin, rise colour) and the user's language.
class CH5Config
{
public:
    CH5Config()
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("config"));
        QDir(m_folder.path()).mkpath(QStringLiteral("profiles"));
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setFilePath(m_folder.path() +
                                                                                    "/profiles/userCfg.dat");
    }
    void writeSystem(const QString& newsInfo, const QString& ipoUrl, int allowPlainHttp = 0)
    {
        QFile file(m_folder.path() + "/config/sys_config.xml");
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"PRO\" longinType=\"\">\n"
                           "<Systems><item name=\"allow_plain_http\">%3</item></Systems>\n"
                           "<Environment name=\"PRO\"><Urls><ZhongTai>"
                           "<item name=\"account\">https://mo.example.test/account</item></ZhongTai><Other>"
                           "<item name=\"news_info\">%1</item>"
                           "<item name=\"self_hk_stock_ipo_url\">%2</item>"
                           "</Other></Urls></Environment>\n</Root>\n")
                .arg(newsInfo, ipoUrl)
                .arg(allowPlainHttp)
                .toUtf8());
        file.close();
        norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(m_folder.path().toStdString());
    }
    void writeSettings(int skin, int upColor, int language)
    {
        const QString path = m_folder.path() + QStringLiteral("/setting%1.ini").arg(++m_nSettings);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QStringLiteral("[Common]\nskin=%1\nupColor=%2\n").arg(skin).arg(upColor).toUtf8());
        file.close();
        auto* mgr = norva::pylon::cfg::CConfigureMgr::getInstance();
        mgr->getSettingsItem()->initSettings(path.toStdString());
        mgr->getUserItem()->setLanguage(language);
    }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    int m_nSettings = 0;
};

// A logged-in user: the login token, the quote access records and the watch-list.
struct CLoggedUser
{
    CLoggedUser()
    {
        static const bool registry = [] {
            norva::pylon::utils::InitMessageTypeRegistry();
            return true;
        }();
        (void)registry;
        dataCenter = std::make_shared<dc::CDataCenter>();
        user = dataCenter->createUserData(std::string());
        dataCenter->setUserData("user", user);
    }
    void setToken(const std::string& deviceId, const std::string& accessToken)
    {
        auto token = std::make_shared<dc::CUserBaseInfo>();
        token->set_deviceid(deviceId);
        token->set_access_token(accessToken);
        user->setLoginToken(token);
    }
    void addMarket(const std::string& name, const std::string& token,
                   const std::vector<std::pair<std::string, std::string>>& rights)
    {
        auto market = std::make_shared<dc::CMarket>();
        market->set_market(name);
        market->set_ip("127.0.0.1");
        market->set_port(18001);
        market->set_accesstoken(token);
        market->set_expiresin(7200);
        for (const auto& [marketType, type] : rights) {
            auto* right = market->add_rights();
            right->set_markettype(marketType);
            right->set_type(type);
        }
        user->setData(norva::pylon::utils::GetMessageTypeId(market), name, market);
    }
    void addWatch(int exchange, const std::string& code)
    {
        auto entry = std::make_shared<dc::CCustomCode>();
        entry->set_exchange(exchange);
        entry->set_instr_code(code);
        user->setData(norva::pylon::utils::GetMessageTypeId(entry), std::to_string(exchange) + "_" + code,
                      entry);
    }

    std::shared_ptr<dc::CDataCenter> dataCenter;
    std::shared_ptr<dc::CUserData> user;
};

}  // namespace h5_test
