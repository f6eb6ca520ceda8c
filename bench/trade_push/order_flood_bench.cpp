// The trade gateway stand-in, its fixture accounts answering, writes 100,000 PUSH_ORDER pushes of
// the logged-in futures account onto "/futures" at once (framed beforehand, so that the reader
// limits the rate): first each of another order, then all of one order. Measured for each flood:
// the order queries the socket.io trade client sends for it (the most in any second, by the
// stand-in's clock), the growth of the process's peak resident memory from just before the flood
// until its last push is filed and its queries are done (the first flood's include the 100,000
// orders the account then holds), and how long an order placed right after it takes to be filed.

#include <signal.h>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/support/system_config_fixture.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/peak_rss.h"
#include "peers/peer_process.h"
#include "trade_msg_def.pb.h"

using Clock = std::chrono::steady_clock;
using norva::test::CPeerProcess;
using namespace std::chrono_literals;
namespace dc = norva::pylon::datacenter;
namespace tg = norva::trade_gateway;
namespace zt = norva::pylon::zhongtai;

namespace {

constexpr int kPushes = 100000;
const char* const kAccount = "F1001";
const char* const kPassword = "Pw#7788x";  // the fixture accounts'

// The flood: every push of another order ("FL-0" on), or of one order over and over ("FL-1").
std::string blast(bool distinct)
{
    return std::string(R"(["blast","/futures",)") + std::to_string(kPushes) +
           R"(,260,"FutureOrderInfo",{"account":"F1001","exchange":"HKFE","instr_code":"HSIF5","order_no":)" +
           (distinct ? R"("FL-#")" : R"("FL-1","usr_data":"#")") + R"(,"state":"QUEUED","vol":1,"price":"25000"}])";
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::shared_ptr<dc::CDataCenter> makeCenter()
{
    auto center = std::make_shared<dc::CDataCenter>();
    auto info = std::make_shared<dc::CAccountInfo>();
    info->set_tradeaccountnumber(kAccount);
    info->set_tradeaccounttype("FUTURES_MARGIN");
    info->set_type("FUTURES");
    auto store = std::make_shared<dc::CAccountData>(3000);
    store->setAccountInfo(info);
    center->addAccount(kAccount, store);
    center->setCurrentAccount(kAccount);
    return center;
}

}  // namespace

NORVA_SMALL_ASAN_QUARANTINE

int main()
{
    signal(SIGPIPE, SIG_IGN);
    bussiness_test::ensureApplication();
    norva::pylon::utils::InitMessageTypeRegistry();
    QTemporaryDir folder;
    norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->Init(folder.path().toStdString());
    norva::logutils::norva_logger::instance().initialize(
        std::make_shared<norva::logutils::NorvaLogFileWriter>(folder.path().toStdString() + "/order_flood.log"),
        norva::logutils::LEVEL_INFO);

    CPeerProcess gateway("trade_gateway.js", {"--fixtures"});
    if (gateway.port() == 0) {
        std::printf("order_flood: the gateway stand-in did not start (run scripts/setup.sh)\n");
        return 1;
    }
    bussiness_test::SystemConfig config;
    config.tradeChannel = "http://127.0.0.1:" + std::to_string(gateway.port());
    bussiness_test::loadSystemConfig(config);
    norva::event_wrap::CEvLoop loop;
    if (loop.Initialize(1) != 0 || loop.Start() != 0) {
        std::printf("order_flood: no event loop\n");
        return 1;
    }
    const auto center = makeCenter();
    auto user = std::make_shared<dc::CUserData>(100);
    auto login = std::make_shared<dc::CUserBaseInfo>();
    login->set_access_token("bench-token");
    login->set_deviceid("bench-device");
    user->setLoginToken(login);

    std::atomic<int> flood{0};
    std::atomic<int64_t> placedAtUs{0};
    std::atomic<int64_t> filedAtUs{0};
    const auto sinceStartUs = [start = Clock::now()] {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    };
    const auto handle = center->getCurrentFutureAccount()->subscribeKeyed(
        dc::recordTypeId<tg::FutureOrderInfo>(), std::string(),
        [&](const norva::pylon::tradecommon::IDataKey& key, const dc::Record& record) {
            if (!record) {
                return;
            }
            if (key.m_strKey.rfind("FL-", 0) == 0) {
                ++flood;
            } else if (key.m_strKey.rfind("FO-", 0) == 0 && filedAtUs.load() == 0) {
                filedAtUs = sinceStartUs();
            }
        });

    int status = 0;
    {
        zt::CZhongTaiClient client(&loop, std::string(), zt::CTradeTimings(), center);
        client.SetUserData(user);
        client.DoInitLogin(kAccount, kPassword, "");
        const auto info = [&] { return center->getAccount(kAccount)->getAccountInfo(); };
        if (!waitFor([&] { return info() && info()->is_login(); }, 30s)) {
            std::printf("order_flood: the login did not complete\n");
            return 1;
        }
        // The login's own queries, 200 ms apart.
        std::this_thread::sleep_for(2s);

        for (const bool distinct : {true, false}) {
            flood = 0;
            filedAtUs = 0;
            norva::test::CPeakRss rss;
            gateway.writeLine(blast(distinct));
            const bool allFiled = waitFor([&] { return flood.load() >= kPushes; }, 300s);
            // The order placed right after the flood.
            auto order = std::make_shared<tg::InsertOrderReq>();
            order->set_exchange(norva::trade::common::HKFE);
            order->set_instr_code("HSIF5");
            order->set_order_type(tg::LIMIT);
            order->set_direct(tg::BUY);
            order->set_price(25000);
            order->set_vol(1);
            placedAtUs = sinceStartUs();
            client.DoInsertOrdReq(order, nullptr);
            const bool orderFiled = waitFor([&] { return filedAtUs.load() != 0; }, 30s);
            // The queries a burst still owes come within a second or two.
            std::this_thread::sleep_for(3s);
            const long long growth = rss.growthBytes();

            // The order queries by the stand-in's clock (the first flood's lines begin with the
            // login's own query, seconds before the flood).
            std::vector<int64_t> queries;
            for (std::string line = gateway.readLine(500ms); !line.empty(); line = gateway.readLine(500ms)) {
                if (line.rfind("cmd /futures ", 0) != 0) {
                    continue;
                }
                const auto cmd = nlohmann::json::parse(line.substr(13), nullptr, false);
                if (cmd.is_object() && cmd["carrier"].value("type", "") == "QUERY_ORDER_REQ") {
                    queries.push_back(cmd.value("at", int64_t(0)));
                }
            }
            size_t mostInASecond = 0;
            for (size_t i = 0; i < queries.size(); ++i) {
                size_t n = 0;
                for (size_t j = i; j < queries.size() && queries[j] - queries[i] < 1000; ++j) {
                    ++n;
                }
                mostInASecond = std::max(mostInASecond, n);
            }
            const double filedMs = orderFiled ? (filedAtUs.load() - placedAtUs.load()) / 1000.0 : -1;
            std::printf("order_flood: %d PUSH_ORDER pushes of one logged-in futures account on /futures, pre-framed, %s\n",
                        kPushes, distinct ? "each of another order" : "all of one order");
            std::printf("  all filed: %s\n", allFiled ? "yes" : "no");
            std::printf("  order queries: %zu, at most %zu in any second (target <= 1: %s)\n", queries.size(),
                        mostInASecond, mostInASecond <= 1 ? "met" : "missed");
            std::printf("  peak resident memory growth: %.1f MiB (target < 64: %s)\n", growth / 1048576.0,
                        growth < 64ll * 1048576 ? "met" : "missed");
            std::printf("  an order placed right after the flood filed in %.0f ms (target < 1000: %s)\n", filedMs,
                        orderFiled && filedMs < 1000 ? "met" : "missed");
            status = allFiled && orderFiled ? status : 1;
        }
        client.Release();
    }
    loop.Release();
    norva::logutils::norva_logger::instance().shutdown();
    return status;
}
