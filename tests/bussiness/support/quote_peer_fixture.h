/*
 * Runs a scripted quote server as a child process and builds the process-wide state that a quote
 * connection reads. The server's output lines are parsed on a reader thread into a guarded list,
 * while the test thread sends commands and queries copies of that list. Waiting is done by polling
 * with Qt events running, because timers on the test thread would otherwise not fire. QuoteWorld
 * sets up configuration, registry and helpers before it makes the data center, and stops its loop
 * before its members go away.
 */
#pragma once

// The quote stand-in (tests/peers/quote_peer.js) with its reports collected on a reader thread,
// and the world a quote connection needs: a running loop, the type registry, a configuration
// and a data center whose logged-in user has a name, a market token and rights.

#include <signal.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/peer_process.h"
#include "system_config_fixture.h"

namespace bussiness_test {

using nlohmann::json;

// The reader thread is the one reader of the process output and the test thread polls what it has
// collected. Tests therefore see a report some time after it was sent and have to wait for it, not
// read it at once.
class CQuotePeer
{
public:
    // extra: further options of the stand-in ("--serve", "--port", "0" for its steady pushes).
    explicit CQuotePeer(const std::vector<std::string>& extra = {})
        : m_peer("quote_peer.js", withFixtures(extra))
    {
        // Started in the constructor body and not in the initializer list: m_reader is declared
        // before m_mutex and m_reports, so a thread started there could use them before they
        // exist.
        m_reader = std::thread([this] {
            for (;;) {
                // The wait is kept short so that the loop comes back to m_bStop. An empty line
                // counts as nothing read, and a line that arrives once the stop flag is set is
                // dropped.
                const std::string line = m_peer.readLine(std::chrono::milliseconds(200));
                if (m_bStop) {
                    return;
                }
                if (line.empty()) {
                    continue;
                }
                // With exceptions turned off a line that is not JSON gives a discarded value and
                // is skipped. A parse exception leaving this thread would end the whole test
                // process.
                auto parsed = json::parse(line, nullptr, false);
                if (parsed.is_discarded()) {
                    continue;
                }
                // The arrival time in seconds on the steady clock, which replaces an "at" the
                // report may have had. Compare it only with other steady clock readings, not with
                // wall time.
                parsed["at"] = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
                std::lock_guard<std::mutex> lock(m_mutex);
                m_reports.push_back(std::move(parsed));
            }
        });
    }
    ~CQuotePeer()
    {
        // The flag has to be set before the join or the reader would never leave its loop. The
        // join has to finish before the members are destroyed, since the thread uses the process,
        // the mutex and the list.
        m_bStop = true;
        m_reader.join();
    }

    int port() const { return m_peer.port(); }
    std::string address() const { return "ws://127.0.0.1:" + std::to_string(port()); }
    void control(const json& command) { m_peer.writeLine(command.dump()); }

    std::vector<json> reports(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<json> out;
        for (const auto& report : m_reports) {
            if (report.value("event", "") == event) {
                out.push_back(report);
            }
        }
        return out;
    }
    // The carriers of one type name, in arrival order.
    std::vector<json> carriers(const std::string& typeName)
    {
        std::vector<json> out;
        for (auto& report : reports("carrier")) {
            if (report.value("typeName", "") == typeName) {
                out.push_back(report);
            }
        }
        return out;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.clear();
    }
    // Waits until the control line was taken (its "ok" report).
    void controlAndWait(const json& command)
    {
        // Counted before the command goes out: if the "ok" arrived before the count was taken, it
        // would be part of it and the wait would run to its timeout.
        const size_t before = reports("ok").size();
        control(command);
        WaitQt([&] { return reports("ok").size() > before; });
    }

    // Waits while the calling thread's Qt events run (the flush timers live there).
    static bool WaitQt(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        // The condition is tested before the clock and once more at the deadline, so it is
        // evaluated even with a zero timeout, and a result that arrives during the last pause
        // still counts.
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

private:
    static std::vector<std::string> withFixtures(std::vector<std::string> args)
    {
        // The fixture folder goes in front and the caller's options keep their order: {"--serve"}
        // becomes {"--fixtures", folder, "--serve"}.
        args.insert(args.begin(), {"--fixtures", std::string(NORVA_QUOTE_PEER_FIXTURES)});
        return args;
    }

    norva::test::CPeerProcess m_peer;
    // Atomic because the destroying thread writes it while the reader polls it without taking the
    // mutex.
    std::atomic<bool> m_bStop{false};
    std::thread m_reader;
    std::mutex m_mutex;
    std::vector<json> m_reports;
};

// An instrument of the tests.
inline std::shared_ptr<norva::common::InstrumentInfo> makeInstrument(int exchange, const std::string& code,
                                                                     int category, const std::string& product = "")
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    instrument->mutable_proc()->set_code(product);
    return instrument;
}

// The market record "sub" (or another key) with rights given as (market type, "REAL"/"DELAYED").
inline std::shared_ptr<norva::pylon::datacenter::CMarket> makeMarket(
    const std::string& key, const std::string& token, const std::vector<std::pair<std::string, std::string>>& rights)
{
    auto market = std::make_shared<norva::pylon::datacenter::CMarket>();
    market->set_market(key);
    market->set_accesstoken(token);
    for (const auto& [type, level] : rights) {
        auto* right = market->add_rights();
        right->set_markettype(type);
        right->set_type(level);
    }
    return market;
}

// Make it before the connection under test and keep it alive longer, as the connection works on
// its loop and data center.
struct QuoteWorld
{
    QuoteWorld()
    {
        // Writing to a socket whose other end has closed raises SIGPIPE, which by default kills
        // the process. Ignored, the write fails with an error instead.
        signal(SIGPIPE, SIG_IGN);
        SystemConfig config;
        config.env = "DEV";
        loadSystemConfig(config);
        norva::pylon::utils::InitMessageTypeRegistry();
        norva::pylon::datacenter::DataCenterHelpers helpers;
        // The data center gets its Hong Kong stock test through this hook, filled here with the
        // real predicate and installed before the data center is made.
        helpers.m_fnIsHkStock = [](int exchange, int category, bool withIndex) {
            return norva::pylon::tradehelper::isHkStock(exchange, category, withIndex);
        };
        norva::pylon::datacenter::setDataCenterHelpers(std::move(helpers));
        m_loop.Initialize(1);
        m_loop.Start();
        m_dataCenter = std::make_shared<norva::pylon::datacenter::CDataCenter>();
        m_user = std::make_shared<norva::pylon::datacenter::CUserData>(3000);
        auto token = std::make_shared<norva::pylon::datacenter::CUserBaseInfo>();
        token->set_user_name("trader01");
        token->set_access_token("access-secret");
        m_user->setLoginToken(token);
        // Needs m_user, so it comes after its creation. The mix of levels gives tests a delayed
        // market and real-time ones without further setup.
        setRights({{"HK_STOCK", "DELAYED"}, {"US_STOCK", "REAL"}, {"HK_FUTURES", "REAL"}});
        m_dataCenter->setUserData("trader01", m_user);
        // One instrument for each of the three markets that have rights above. The future also
        // carries its product code "HSI", which the stocks leave empty.
        m_dataCenter->getContractData()->Initialize(
            {makeInstrument(norva::common::SEHK, "00700", norva::common::STOCKS),
             makeInstrument(norva::common::NASDAQ, "AAPL", norva::common::STOCKS),
             makeInstrument(norva::common::HKFE, "HSImain", norva::common::FUTURE, "HSI")},
            false);
    }
    ~QuoteWorld() { m_loop.Release(); }

    void setRights(const std::vector<std::pair<std::string, std::string>>& rights, const std::string& key = "sub")
    {
        const int type = norva::pylon::datacenter::recordTypeId<norva::pylon::datacenter::CMarket>();
        // The token is derived from the key, "market-token-sub" for the default, so a test can
        // tell from a token which record it was taken from.
        m_user->setData(type, key, makeMarket(key, "market-token-" + key, rights));
    }

    norva::event_wrap::CEvLoop m_loop;
    std::shared_ptr<norva::pylon::datacenter::CDataCenter> m_dataCenter;
    std::shared_ptr<norva::pylon::datacenter::CUserData> m_user;
};

}  // namespace bussiness_test
