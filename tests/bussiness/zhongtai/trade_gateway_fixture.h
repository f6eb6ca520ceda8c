#pragma once

// The socket.io trade client against the scripted trade gateway with the real data center: the
// fixture accounts and contracts (protobuf text encoded by protoc), the statuses the client
// reports, the account stores it hands to the quote client, and the gateway's own lines.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/support/answer_collector.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "bussiness/support/system_config_fixture.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/peer_process.h"
#include "peers/wait_until.h"
#include "trade_msg_def.pb.h"

namespace trade_test {

using namespace std::chrono_literals;
using norva::pylon::data::IMessagePtr;
using norva::pylon::zhongtai::CTradeTimings;
using norva::pylon::zhongtai::CZhongTaiClient;
using norva::pylon::zhongtai::ResponseCallback;
using norva::test::CPeerProcess;
using norva::test::WaitUntil;
namespace dc = norva::pylon::datacenter;
namespace tg = norva::trade_gateway;
namespace ag = norva::ayers_gateway;

// The fixture gateway's password; no log line may ever hold it.
inline const char* const kPassword = "Pw#7788x";

using bussiness_test::CAnswer;
using bussiness_test::CAnswers;

struct CStatus
{
    int code;
    std::string text;
    bool connect;  // sigConnectStatus rather than sigLoginStatus
    std::chrono::steady_clock::time_point at;
};

// A message parsed from the bytes protoc wrote for a fixture.
template <class T>
T fixture(const std::string& name)
{
    QFile file(QString(NORVA_ZT_FIXTURE_DIR) + "/" + QString::fromStdString(name) + ".bin");
    T message;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_TRUE(message.ParseFromString(file.readAll().toStdString())) << name;
    return message;
}

// The timings of a test: short time-outs, back-offs and reconnections; a series pause of pauseMs.
inline CTradeTimings FastTimings(int mt5TimeoutSecond, int pauseMs = 200)
{
    CTradeTimings timings;
    timings.requestTimeoutSecond = 4;
    timings.mt5TimeoutSecond = mt5TimeoutSecond;
    timings.rebuildBackoffMs = 300;
    timings.accountSeriesPauseMs = pauseMs;
    timings.sioOptions.reconnect_delay_ms = 200;
    timings.sioOptions.reconnect_delay_max_ms = 500;
    timings.sioOptions.close_grace_ms = 300;
    return timings;
}

// The log written to a file of a fresh folder while it lives; the executable's capture gets the
// logger back afterwards (it holds it: a second initialize would only change the level).
// holds(text): whether the folder's log holds text, read after finish().
class CFileLog
{
public:
    CFileLog()
    {
        norva::logutils::norva_logger::instance().shutdown();
        norva::logutils::norva_logger::instance().initialize(
            std::make_shared<norva::logutils::NorvaLogFileWriter>(m_folder.path().toStdString() + "/trade.log"),
            norva::logutils::LEVEL_DEBUG);
    }
    ~CFileLog() { finish(); }
    void finish()
    {
        if (m_bFinished) {
            return;
        }
        m_bFinished = true;
        norva::logutils::norva_logger::instance().shutdown();
        if (bussiness_test::CLogCapture* capture = bussiness_test::CLogCapture::current()) {
            capture->resume();
        }
    }
    bool holds(const std::string& text) const
    {
        return std::system(("grep -rqF '" + text + "' " + m_folder.path().toStdString()).c_str()) == 0;
    }

private:
    QTemporaryDir m_folder;
    bool m_bFinished = false;
};

template <class T>
int typeId()
{
    return dc::recordTypeId<T>();
}

// Keys of the records of type T filed in store, in the order they were published.
template <class T>
class CFiled
{
public:
    explicit CFiled(const std::shared_ptr<dc::CAccountData>& store)
    {
        m_handle = store->subscribeKeyed(typeId<T>(), std::string(),
                                         [this](const norva::pylon::tradecommon::IDataKey& key, const dc::Record& record) {
                                             if (!record) {
                                                 return;
                                             }
                                             std::lock_guard<std::mutex> lock(m_mutex);
                                             m_keys.push_back(key.m_strKey);
                                         });
    }
    std::vector<std::string> keys()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_keys;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_keys;
    dc::RecordHandle m_handle;
};

class TradeGatewayTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        signal(SIGPIPE, SIG_IGN);
        setenv("TZ", "Asia/Hong_Kong", 1);
        tzset();
        bussiness_test::ensureApplication();
        norva::pylon::utils::InitMessageTypeRegistry();
        static QTemporaryDir s_userFolder;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->Init(s_userFolder.path().toStdString());
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(0);
    }

    void SetUp() override
    {
        ASSERT_EQ(m_loop.Initialize(1), 0);
        ASSERT_EQ(m_loop.Start(), 0);
        m_dataCenter = std::make_shared<dc::CDataCenter>();
        for (const char* name : {"futures_account", "stock_account"}) {
            auto info = std::make_shared<dc::CAccountInfo>(fixture<dc::CAccountInfo>(name));
            auto store = std::make_shared<dc::CAccountData>(3000);
            store->setAccountInfo(info);
            m_dataCenter->addAccount(info->tradeaccountnumber(), store);
        }
        const auto contracts = fixture<norva::common::InstrumentInfos>("trade_contracts");
        std::vector<std::shared_ptr<norva::common::InstrumentInfo>> list;
        for (const auto& info : contracts.infos()) {
            list.push_back(std::make_shared<norva::common::InstrumentInfo>(info));
        }
        m_dataCenter->getContractData()->Initialize(list, false);
        m_user = std::make_shared<dc::CUserData>(100);
        auto login = std::make_shared<dc::CUserBaseInfo>();
        login->set_access_token("trade-token");
        login->set_deviceid("dev-42");
        m_user->setLoginToken(login);
    }

    void TearDown() override
    {
        m_client.reset();
        m_peer.reset();
        m_loop.Release();
    }

    static CTradeTimings fastTimings() { return FastTimings(2, kPauseMs); }

    // A gateway on a free port (its fixture accounts answering) and a client pointed at it.
    void start(std::vector<std::string> peerArgs = {"--fixtures"}, CTradeTimings timings = fastTimings())
    {
        m_peer = std::make_unique<CPeerProcess>("trade_gateway.js", std::move(peerArgs));
        ASSERT_GT(m_peer->port(), 0);
        bussiness_test::SystemConfig config;
        config.tradeChannel = "http://127.0.0.1:" + std::to_string(m_peer->port());
        bussiness_test::loadSystemConfig(config);
        makeClient(std::move(timings));
    }

    // A test may use a client class of its own.
    virtual std::unique_ptr<CZhongTaiClient> newClient(CTradeTimings timings)
    {
        return std::make_unique<CZhongTaiClient>(&m_loop, std::string(), std::move(timings), m_dataCenter);
    }

    void makeClient(CTradeTimings timings = fastTimings())
    {
        m_client = newClient(std::move(timings));
        m_client->SetUserData(m_user);
        m_client->SetQuoteAccountSink([this](std::shared_ptr<dc::CAccountData> account) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quoteAccounts.push_back(std::move(account));
        });
        const auto record = [this](bool connect) {
            return [this, connect](norva::pylon::bussiness::EInitAccStatus status, const QString& text) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_statuses.push_back({static_cast<int>(status), text.toStdString(), connect,
                                      std::chrono::steady_clock::now()});
            };
        };
        QObject::connect(m_client.get(), &CZhongTaiClient::sigLoginStatus, m_client.get(), record(false),
                         Qt::DirectConnection);
        QObject::connect(m_client.get(), &CZhongTaiClient::sigConnectStatus, m_client.get(), record(true),
                         Qt::DirectConnection);
    }

    std::vector<CStatus> statuses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses;
    }
    // (code, text) of the login statuses so far; connect statuses as code + 100.
    std::vector<std::pair<int, std::string>> codes()
    {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& s : statuses()) {
            out.emplace_back(s.connect ? s.code + 100 : s.code, s.text);
        }
        return out;
    }
    bool waitForStatus(int code, const std::string& text, std::chrono::milliseconds timeout = 15s)
    {
        return WaitUntil(
            [&] {
                for (const auto& s : codes()) {
                    if (s.first == code && s.second == text) {
                        return true;
                    }
                }
                return false;
            },
            timeout);
    }
    void clearStatuses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.clear();
    }
    std::vector<std::shared_ptr<dc::CAccountData>> quoteAccounts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_quoteAccounts;
    }

    void tell(const nlohmann::json& command)
    {
        ASSERT_TRUE(m_peer->writeLine(command.dump()));
        ASSERT_TRUE(m_peer->waitFor("done " + command[0].get<std::string>()));
    }

    // The JSON after "PREFIX " of the next such gateway line; null when none came in time. Lines
    // of other prefixes stay for later calls.
    nlohmann::json next(const std::string& prefix, std::chrono::milliseconds timeout = 15s)
    {
        const auto match = [&](const std::string& line) { return line.rfind(prefix + " ", 0) == 0; };
        for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
            if (match(*it)) {
                const std::string line = *it;
                m_lines.erase(it);
                return nlohmann::json::parse(line.substr(prefix.size() + 1));
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string line = m_peer->readLine(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (match(line)) {
                return nlohmann::json::parse(line.substr(prefix.size() + 1));
            }
            if (line.empty()) {
                break;
            }
            m_lines.push_back(line);
        }
        return nullptr;
    }

    // The next carrier sent on nsp: (type name, inner request, time it was seen here).
    struct CCommand
    {
        std::string type;
        nlohmann::json inner;
        uint64_t seriesId = 0;
        int64_t atMs = 0;  // the gateway's clock
    };
    CCommand command(const std::string& nsp, std::chrono::milliseconds timeout = 15s)
    {
        const nlohmann::json cmd = next("cmd " + nsp, timeout);
        CCommand out;
        if (cmd.is_null()) {
            return out;
        }
        out.type = cmd["carrier"].value("type", "");
        out.inner = cmd["inner"];
        out.seriesId = std::stoull(cmd["carrier"].value("series_id", "0"));
        out.atMs = cmd.value("at", int64_t(0));
        return out;
    }

    // The carriers seen on nsp within the window.
    std::vector<CCommand> commands(const std::string& nsp, std::chrono::milliseconds window)
    {
        std::vector<CCommand> out;
        const auto deadline = std::chrono::steady_clock::now() + window;
        while (std::chrono::steady_clock::now() < deadline) {
            CCommand cmd = command(nsp, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            deadline - std::chrono::steady_clock::now()));
            if (cmd.type.empty()) {
                break;
            }
            out.push_back(std::move(cmd));
        }
        return out;
    }
    static std::vector<std::string> types(const std::vector<CCommand>& cmds)
    {
        std::vector<std::string> out;
        for (const auto& c : cmds) {
            out.push_back(c.type);
        }
        return out;
    }

    // Connects and waits for the answer of the configured "auth".
    void connectAndAuth()
    {
        CAnswers& connected = fresh();
        m_client->DoConnect(connected.callback());
        ASSERT_TRUE(connected.waitFor(1));
        ASSERT_FALSE(connected.at(0).error);
        ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
        // Every namespace joined: a carrier sent now is not queued behind a join.
        std::this_thread::sleep_for(100ms);
    }

    std::shared_ptr<dc::CAccountData> account(const std::string& number) { return m_dataCenter->getAccount(number); }
    std::shared_ptr<dc::CAccountInfo> info(const std::string& number)
    {
        const auto store = account(number);
        return store ? store->getAccountInfo() : nullptr;
    }
    void setLogin(const std::string& number, bool isLogin, uint64_t session = 0, bool connectGts = false)
    {
        account(number)->updateAccountInfo([&](dc::CAccountInfo& record) {
            record.set_is_login(isLogin);
            record.set_session_id(session);
            if (record.type() == "FUTURES") {
                record.mutable_future()->set_is_connect_gts(connectGts);
            }
        });
    }

    // A reply carrier of either family with this inner message.
    template <class Carrier>
    static std::shared_ptr<Carrier> reply(int type, const google::protobuf::Message& inner, uint64_t seriesId = 77)
    {
        auto carrier = std::make_shared<Carrier>();
        carrier->set_series_id(seriesId);
        carrier->set_type(static_cast<decltype(carrier->type())>(type));
        carrier->set_data(inner.SerializeAsString());
        return carrier;
    }
    template <class Carrier>
    static std::shared_ptr<Carrier> rawReply(int type, const std::string& bytes, uint64_t seriesId = 77)
    {
        auto carrier = std::make_shared<Carrier>();
        carrier->set_series_id(seriesId);
        carrier->set_type(static_cast<decltype(carrier->type())>(type));
        carrier->set_data(bytes);
        return carrier;
    }
    static std::shared_ptr<norva::base::ErrorMsg> failure(uint64_t errId, const std::string& text, uint64_t type = 0,
                                                          uint64_t seriesId = 77)
    {
        auto error = std::make_shared<norva::base::ErrorMsg>();
        error->set_series_id(seriesId);
        error->set_err_id(errId);
        error->set_err_type(type);
        error->set_err_msg(text);
        return error;
    }
    void futures(const IMessagePtr& rsp, const IMessagePtr& error, int type, const ResponseCallback& callback = nullptr)
    {
        m_client->onRespone(rsp, error, true, static_cast<tg::TradeMsgType>(type), callback);
    }
    void stock(const IMessagePtr& rsp, const IMessagePtr& error, int type, const ResponseCallback& callback = nullptr)
    {
        m_client->onStockRespone(rsp, error, true, static_cast<ag::RequestType>(type), callback);
    }

    static constexpr int kPauseMs = 300;
    // The smallest gap the gateway may see between two paced queries: its clock reads them on
    // arrival, which a loaded machine delays unevenly.
    static constexpr int kMinGapMs = kPauseMs / 2;

    norva::event_wrap::CEvLoop m_loop;
    std::shared_ptr<dc::CDataCenter> m_dataCenter;
    std::shared_ptr<dc::CUserData> m_user;
    std::unique_ptr<CPeerProcess> m_peer;
    std::deque<std::string> m_lines;  // gateway lines read but not yet asked for
    // Answer collectors outlive the client, whose subscriptions may still answer until it goes.
    CAnswers& fresh() { return m_answerStore.emplace_back(); }
    std::deque<CAnswers> m_answerStore;
    std::unique_ptr<CZhongTaiClient> m_client;
    std::mutex m_mutex;
    std::vector<CStatus> m_statuses;
    std::vector<std::shared_ptr<dc::CAccountData>> m_quoteAccounts;
};

}  // namespace trade_test
