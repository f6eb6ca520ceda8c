#pragma once

// The trade-account forms on the real data center and, where a test asks for them, the real
// trade clients against the scripted socket.io gateway and the OMS gateway stand-ins, whose
// decoded carriers are the wire oracle. Helpers run the event loop until something happened.

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/meta_types.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/support/system_config_fixture.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/peer_process.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

// gtest shows QStrings as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace trade_login_test {

using nlohmann::json;
namespace dc = norva::pylon::datacenter;
namespace ui = norva::pylon::ui;

// The stand-ins' fixture trade password.
inline const char* const kPassword = "Pw#7788x";

// Runs the event loop until done() holds or the time is up; the last answer of done().
inline bool waitFor(const std::function<bool()>& done, int ms = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Calls act once, from the event loop, as soon as ready() holds: for what runs inside a modal loop.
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

// The open modal widget as T, null when none or another.
template <class T>
T* modal()
{
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// The text of the next message box, which is closed with its first button; empty when none came.
struct CBoxWatch
{
    QString title;
    QString text;
    QWidget* parent = nullptr;
    bool seen = false;
    void arm(QObject* context)
    {
        whenReady(context, [] { return modal<norva::pylon::uicore::CMessageBox>() != nullptr; },
                  [this] {
                      auto* box = modal<norva::pylon::uicore::CMessageBox>();
                      title = box->windowTitle();
                      text = box->textWidget()->text();
                      parent = box->parentWidget();
                      seen = true;
                      box->buttons().first()->click();
                  });
    }
};

// A stand-in with its report lines collected on a reader thread.
class CReportingPeer
{
public:
    CReportingPeer(const std::string& script, std::vector<std::string> args) : m_peer(script, std::move(args))
    {
        m_reader = std::thread([this] {
            while (!m_bStop) {
                const std::string line = m_peer.readLine(std::chrono::milliseconds(200));
                if (!line.empty()) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_lines.push_back(line);
                }
            }
        });
    }
    ~CReportingPeer()
    {
        m_bStop = true;
        m_reader.join();
    }
    int port() const { return m_peer.port(); }
    // The JSON after "PREFIX " of every line so far with that prefix.
    std::vector<json> reports(const std::string& prefix)
    {
        std::vector<json> out;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& line : m_lines) {
            if (line.rfind(prefix + " ", 0) == 0) {
                out.push_back(json::parse(line.substr(prefix.size() + 1), nullptr, false));
            }
        }
        return out;
    }
    // The carriers of this type the stand-in decoded (prefix "cmd" or "cmd NSP").
    std::vector<json> carriers(const std::string& prefix, const std::string& type)
    {
        std::vector<json> out;
        for (const json& cmd : reports(prefix)) {
            if (cmd.is_object() && cmd["carrier"].value("type", "") == type) {
                out.push_back(cmd);
            }
        }
        return out;
    }
    // Waits (running the event loop) for the first carrier of this type; null when none came.
    json waitCarrier(const std::string& prefix, const std::string& type, size_t index = 0, int ms = 15000)
    {
        waitFor([&] { return carriers(prefix, type).size() > index; }, ms);
        const auto found = carriers(prefix, type);
        return found.size() > index ? found[index] : json();
    }
    bool tell(const json& command)
    {
        const std::string done = "done " + command[0].get<std::string>();
        const auto doneCount = [&] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return std::count(m_lines.begin(), m_lines.end(), done);
        };
        const auto before = doneCount();
        return m_peer.writeLine(command.dump()) && waitFor([&] { return doneCount() > before; });
    }

private:
    norva::test::CPeerProcess m_peer;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::thread m_reader;
};

struct CAccountRow
{
    const char* number;
    const char* market;    // "FUTURES", "STOCK", "FOREX"
    const char* typeKey;   // "FUTURES_MARGIN", "SECURITIES_CASH", "MT5"
    const char* status;    // "OPEN", "CLOSE", "STOP"
    bool connectGts = false;
    bool omsAccount = false;
    bool loggedIn = false;
};

class TradeLoginTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        signal(SIGPIPE, SIG_IGN);
        norva::pylon::utils::InitMessageTypeRegistry();
        static const bool s_registered = [] {
            norva::pylon::bussiness::registerMetaTypes();
            return true;
        }();
        (void)s_registered;
        static QTemporaryDir s_userFolder;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->Init(s_userFolder.path().toStdString());
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(0);
    }

    void SetUp() override
    {
        ASSERT_EQ(m_loop.Initialize(1), 0);
        ASSERT_EQ(m_loop.Start(), 0);
        m_dataCenter = std::make_shared<dc::CDataCenter>();
        m_user = std::make_shared<dc::CUserData>(100);
        auto login = std::make_shared<dc::CUserBaseInfo>();
        login->set_access_token("trade-token");
        login->set_deviceid("dev-42");
        m_user->setLoginToken(login);
        auto record = std::make_shared<dc::CUserConfigInfo>();
        record->set_email("chan@example.hk");
        record->set_mobile("85261234567");
        m_user->setAccountInfo(record);
        m_dataCenter->setUserData("85260000001", m_user);
    }

    void TearDown() override
    {
        m_zhongTai.reset();
        m_oms.reset();
        m_trade.reset();
        m_omsPeer.reset();
        m_loop.Release();
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
        }
    }

    void addAccounts(const std::vector<CAccountRow>& accounts)
    {
        for (const CAccountRow& row : accounts) {
            auto info = std::make_shared<dc::CAccountInfo>();
            info->set_tradeaccountnumber(row.number);
            info->set_type(row.market);
            info->set_tradeaccounttype(row.typeKey);
            info->set_status(row.status);
            info->set_is_login(row.loggedIn);
            if (std::string(row.market) == "FUTURES") {
                info->mutable_future()->set_is_connect_gts(row.connectGts);
                info->mutable_future()->set_is_oms_account(row.omsAccount);
            }
            auto store = std::make_shared<dc::CAccountData>(100);
            store->setAccountInfo(info);
            m_dataCenter->addAccount(row.number, store);
        }
    }

    // Both gateways on free ports and the two trade clients pointed at them.
    void startClients()
    {
        m_trade = std::make_unique<CReportingPeer>("trade_gateway.js", std::vector<std::string>{"--fixtures"});
        m_omsPeer = std::make_unique<CReportingPeer>("oms_gateway.js", std::vector<std::string>{"--fixtures"});
        ASSERT_GT(m_trade->port(), 0);
        ASSERT_GT(m_omsPeer->port(), 0);
        bussiness_test::SystemConfig config;
        config.tradeChannel = "http://127.0.0.1:" + std::to_string(m_trade->port());
        config.futureOmsTrade = "ws://127.0.0.1:" + std::to_string(m_omsPeer->port());
        bussiness_test::loadSystemConfig(config);
        norva::pylon::zhongtai::CTradeTimings timings;
        timings.requestTimeoutSecond = 5;
        timings.mt5TimeoutSecond = 5;
        timings.accountSeriesPauseMs = 50;
        m_zhongTai = std::make_shared<norva::pylon::zhongtai::CZhongTaiClient>(&m_loop, std::string(), timings,
                                                                              m_dataCenter);
        m_zhongTai->SetUserData(m_user);
        norva::pylon::oms::COmsLinkOptions link;
        link.requestTimeoutSecond = 5;
        link.reconnectMs = 300;
        m_oms = std::make_shared<norva::pylon::oms::COmsTrdClient>(&m_loop, config.futureOmsTrade, link, timings,
                                                                  m_dataCenter);
        m_oms->SetUserData(m_user);
    }

    ui::CTradeLoginServices services() const { return {m_dataCenter, m_zhongTai, m_oms}; }

    // Installs the compiled translation of the language ("zh_CN", "zh_HK", "en_US").
    void useLanguage(const QString& language)
    {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
        }
        m_translator = std::make_unique<QTranslator>();
        ASSERT_TRUE(m_translator->load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(language)));
        QCoreApplication::installTranslator(m_translator.get());
    }

    norva::event_wrap::CEvLoop m_loop;
    std::shared_ptr<dc::CDataCenter> m_dataCenter;
    std::shared_ptr<dc::CUserData> m_user;
    std::unique_ptr<CReportingPeer> m_trade;
    std::unique_ptr<CReportingPeer> m_omsPeer;
    std::shared_ptr<norva::pylon::zhongtai::CZhongTaiClient> m_zhongTai;
    std::shared_ptr<norva::pylon::oms::COmsTrdClient> m_oms;
    std::unique_ptr<QTranslator> m_translator;
};

}  // namespace trade_login_test
