#pragma once

// The OMS gateway stand-in (tests/peers/oms_gateway.js) with its report lines collected on a
// reader thread, answer collectors for the link's callbacks, and the world a link needs: a
// running loop, the type registry, the configuration and a data center.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "base_msg_def.pb.h"
#include "bussiness/omsClient/oms_client.h"
#include "bussiness/support/answer_collector.h"
#include "bussiness/support/system_config_fixture.h"
#include "common/log/log_test_support.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "datacenter/data_center.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/peer_process.h"
#include "peers/wait_until.h"
#include "trade_msg_def.pb.h"

namespace oms_test {

using namespace std::chrono_literals;
using nlohmann::json;
using norva::pylon::data::IMessagePtr;
using norva::test::WaitUntil;
namespace tg = norva::trade_gateway;

// Waits while the calling thread's Qt events run (timers made on it, such as the heartbeat).
inline bool WaitQt(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Every line the executable's logger writes, at DEBUG.
inline const std::shared_ptr<norva::logutils::test::CMemoryWriter>& LogWriter()
{
    static const auto s_writer = std::make_shared<norva::logutils::test::CMemoryWriter>();
    return s_writer;
}
class CLogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { norva::logutils::norva_logger::instance().initialize(LogWriter(), norva::logutils::LEVEL_DEBUG); }
    void TearDown() override { norva::logutils::norva_logger::instance().shutdown(); }
};
inline const auto* const g_logEnvironment = ::testing::AddGlobalTestEnvironment(new CLogEnvironment);
// The lines written since mark (a count of lines) that hold every one of texts.
inline std::vector<std::string> LogLines(size_t mark, const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    const std::vector<std::string> lines = LogWriter()->lines();
    for (size_t i = mark; i < lines.size(); ++i) {
        bool all = true;
        for (const std::string& text : texts) {
            all = all && lines[i].find(text) != std::string::npos;
        }
        if (all) {
            out.push_back(lines[i]);
        }
    }
    return out;
}
// The lines' count once it reached n (the writer runs behind the callers), or after 10 s.
inline size_t WaitLogLines(size_t mark, const std::vector<std::string>& texts, size_t n)
{
    WaitUntil([&] { return LogLines(mark, texts).size() >= n; });
    return LogLines(mark, texts).size();
}
inline size_t LogMark()
{
    return LogWriter()->lines().size();
}

class COmsPeer
{
public:
    explicit COmsPeer(std::vector<std::string> args = {}) : m_peer("oms_gateway.js", std::move(args))
    {
        m_reader = std::thread([this] {
            while (!m_bStop) {
                const std::string line = m_peer.readLine(200ms);
                if (!line.empty()) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_lines.push_back(line);
                }
            }
        });
    }
    ~COmsPeer()
    {
        m_bStop = true;
        m_reader.join();
    }
    COmsPeer(const COmsPeer&) = delete;
    COmsPeer& operator=(const COmsPeer&) = delete;

    int port() const { return m_peer.port(); }
    std::string address(const std::string& scheme = "ws://", const std::string& host = "127.0.0.1") const
    {
        return scheme + host + ":" + std::to_string(port());
    }

    // The JSON after "PREFIX " of every report line so far with that prefix.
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
    size_t count(const std::string& prefix) { return reports(prefix).size(); }
    bool waitCount(const std::string& prefix, size_t n, std::chrono::milliseconds timeout = 15s)
    {
        return WaitUntil([&] { return count(prefix) >= n; }, timeout);
    }
    // The carriers the gateway received, in order.
    std::vector<json> carriers() { return reports("cmd"); }
    bool tell(const json& command)
    {
        const std::string done = "done " + command[0].get<std::string>();
        const auto doneCount = [&] {
            std::lock_guard<std::mutex> lock(m_mutex);
            size_t n = 0;
            for (const std::string& line : m_lines) {
                n += line == done;
            }
            return n;
        };
        const size_t before = doneCount();
        return m_peer.writeLine(command.dump()) && WaitUntil([&] { return doneCount() > before; }, 15s);
    }

private:
    norva::test::CPeerProcess m_peer;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::thread m_reader;
};

using bussiness_test::CAnswer;
using bussiness_test::CAnswers;

// A futures carrier of this type holding data.
inline std::shared_ptr<tg::TradeMsgCarrier> Carrier(int type, const std::string& data = std::string())
{
    auto carrier = std::make_shared<tg::TradeMsgCarrier>();
    carrier->set_type(static_cast<tg::TradeMsgType>(type));
    carrier->set_data(data);
    carrier->set_platform("PC");
    return carrier;
}

// The serialised carrier, as hex, of a reply the stand-in sends with ["raw", hex].
inline std::string Hex(const std::string& bytes)
{
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class OmsWorldTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        signal(SIGPIPE, SIG_IGN);
        bussiness_test::ensureApplication();
        norva::pylon::utils::InitMessageTypeRegistry();
        static QTemporaryDir s_userFolder;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->Init(s_userFolder.path().toStdString());
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(0);
        bussiness_test::loadSystemConfig(bussiness_test::SystemConfig());
    }

    void SetUp() override
    {
        ASSERT_EQ(m_loop.Initialize(1), 0);
        ASSERT_EQ(m_loop.Start(), 0);
        m_dataCenter = std::make_shared<norva::pylon::datacenter::CDataCenter>();
    }

    void TearDown() override { m_loop.Release(); }

    static void setAllowPlain(bool allow)
    {
        bussiness_test::SystemConfig config;
        config.allowPlainHttp = allow ? 1 : 0;
        bussiness_test::loadSystemConfig(config);
    }

    norva::event_wrap::CEvLoop m_loop;
    std::shared_ptr<norva::pylon::datacenter::CDataCenter> m_dataCenter;
};

}  // namespace oms_test
