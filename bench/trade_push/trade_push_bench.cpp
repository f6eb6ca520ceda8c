// The trade gateway stand-in writes 100,000 PUSH_MATCH pushes of the logged-in futures account
// onto "/futures" at once (framed beforehand, so that the reader limits the rate). Measured, first
// to last: the pushes per second the socket.io trade client files (one data-center subscriber
// sees each record) and announces (sigOrderNotify), beside the bare socket.io client's receive
// rate of the same pushes, in alternating runs of the same process. The client does all a push
// asks of it, the forced balance query after its notices included (one in flight per account; the
// stand-in answers none here), and logs at INFO to a file.

#include <signal.h>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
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
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/peer_process.h"
#include "trade_msg_def.pb.h"

using Clock = std::chrono::steady_clock;
using norva::test::CPeerProcess;
using namespace std::chrono_literals;
namespace dc = norva::pylon::datacenter;
namespace tg = norva::trade_gateway;
namespace zt = norva::pylon::zhongtai;

namespace {

// Shared by the blast request and by CCounter, so the number asked for and the number waited for
// can't drift apart.
constexpr int kPushes = 100000;
// Odd, so median() returns a rate that one run really measured.
constexpr int kRuns = 3;
const char* const kAccount = "F1001";
// The account in the payload has to stay equal to kAccount, and its instr_code equals the
// internal_code of the contract makeCenter() files.
const std::string kBlast = std::string(R"(["blast","/futures",)") + std::to_string(kPushes) +
                           R"(,261,"MatchInfo",{"account":"F1001","exchange":"HKFE","instr_code":"HSIF5",)"
                           R"("match_no":"M-#","order_no":"O-1","vol":"1","price":"25000","precision":0}])";

// Takes its own copy because it sorts. The element at size / 2 is the middle one for an odd count:
// 9, 7, 8 sorts to 7, 8, 9 and gives index 1, so 8. An even count gives the upper of the two
// middle values.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// First-to-last counter of kPushes events.
class CCounter
{
public:
    // The atomic increment hands each call its own n, so exactly one call stamps the first time
    // and one the last, whichever threads they run on. Hits past kPushes only raise the count.
    void hit()
    {
        const int n = ++m_nCount;
        if (n == 1) {
            m_first = Clock::now();
        }
        if (n == kPushes) {
            m_last = Clock::now();
            // Taking the mutex before notifying keeps the wakeup from falling between a waiter's
            // check of the count and its going to sleep.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done.notify_all();
        }
    }
    // Events per second, 0 when they did not all come.
    double wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is tested before sleeping, so a wait that starts after all the events came
        // returns at once.
        if (!m_done.wait_for(lock, 180s, [this] { return m_nCount.load() >= kPushes; })) {
            std::printf("  only %d of %d arrived\n", m_nCount.load(), kPushes);
            return 0;
        }
        // Uses the two stamps and not the time spent waiting: 100,000 events with 2 s between
        // first and last give 50,000 per second, however late wait() was called.
        return kPushes / std::chrono::duration<double>(m_last - m_first).count();
    }
    int count() const { return m_nCount.load(); }

private:
    std::atomic<int> m_nCount{0};
    // Written once each, by hit 1 and by hit kPushes.
    Clock::time_point m_first;
    Clock::time_point m_last;
    std::mutex m_mutex;
    std::condition_variable m_done;
};

// Gives the receive rate of a plain client that only counts binary "trdNotice" messages, without
// parsing them. A link that isn't joined within 20 s, or a push that doesn't come, gives 0.
double runBare(CPeerProcess& gateway, const std::string& url)
{
    // Outside the inner block, so that it outlives the client whose handler counts into it.
    CCounter received;
    {
        sio::client client;
        std::mutex mutex;
        std::condition_variable joined;
        bool isJoined = false;
        sio::socket::ptr socket = client.socket("/futures");
        socket->on("trdNotice", [&received](const std::string&, const sio::message::ptr& msg, bool, sio::message::list&) {
            if (msg && msg->get_flag() == sio::message::flag::binary) {
                received.hit();
            }
        });
        client.set_socket_open_listener([&](const std::string& nsp) {
            std::lock_guard<std::mutex> lock(mutex);
            // Once set it stays set: the listener is called with a namespace name, and an opening
            // of another one must not undo the join.
            isJoined = isJoined || nsp == "/futures";
            joined.notify_all();
        });
        // Called after the handler and the listener are in place, so neither the join nor a push
        // can come before them.
        client.connect(url, {}, {});
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!joined.wait_for(lock, 20s, [&] { return isJoined; })) {
                return 0;
            }
        }
        gateway.writeLine(kBlast);
        const double rate = received.wait();
        client.close();
        gateway.waitLine("disconnect /futures", 20s);
        return rate;
    }
}

std::shared_ptr<dc::CDataCenter> makeCenter()
{
    auto center = std::make_shared<dc::CDataCenter>();
    auto info = std::make_shared<dc::CAccountInfo>();
    info->set_tradeaccountnumber(kAccount);
    info->set_tradeaccounttype("FUTURES_MARGIN");
    info->set_type("FUTURES");
    info->set_is_login(true);
    // runClient() writes the same number and account into the client's session; change them
    // together.
    info->set_session_id(9001);
    auto store = std::make_shared<dc::CAccountData>(3000);
    store->setAccountInfo(info);
    center->addAccount(kAccount, store);
    center->setCurrentAccount(kAccount);
    auto contract = std::make_shared<norva::common::InstrumentInfo>();
    contract->mutable_base()->set_exchange(norva::common::HKFE);
    contract->mutable_base()->set_instr_code("HSI2501");
    contract->mutable_base()->set_internal_code("HSIF5");
    contract->mutable_base()->set_counter_code("HSIC5");
    center->getContractData()->Initialize({contract}, false);
    return center;
}

// Runs the whole trade client against a fresh data center and user. The rate returned is the
// slower of filing and announcing, and 0 when either falls short of kPushes.
double runClient(CPeerProcess& gateway, norva::event_wrap::CEvLoop& loop)
{
    const auto center = makeCenter();
    auto user = std::make_shared<dc::CUserData>(100);
    auto login = std::make_shared<dc::CUserBaseInfo>();
    login->set_access_token("bench-token");
    login->set_deviceid("bench-device");
    user->setLoginToken(login);
    CCounter filed;
    CCounter announced;
    const auto handle = center->getCurrentFutureAccount()->subscribeKeyed(
        dc::recordTypeId<tg::MatchInfo>(), std::string(),
        [&filed](const norva::pylon::tradecommon::IDataKey&, const dc::Record& record) {
            // An empty record isn't a filed push and isn't counted.
            if (record) {
                filed.hit();
            }
        });
    double rate = 0;
    {
        zt::CZhongTaiClient client(&loop, std::string(), zt::CTradeTimings(), center);
        client.SetUserData(user);
        // The session is filled in by hand to match the account makeCenter() marks as logged in,
        // since this run makes no login request of its own.
        client.core().withSession([](zt::CTradeSession& s) {
            s.m_strAccount = kAccount;
            s.m_nSessionId = 9001;
        });
        // The direct connection runs the counter on the thread that emits. This thread blocks in
        // wait() and runs no Qt event loop, so a call queued to it would not be delivered. Other
        // notice types are left out of the count.
        QObject::connect(
            &client, &zt::CZhongTaiClient::sigOrderNotify, &client,
            [&announced](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, int type) {
                if (type == tg::PUSH_MATCH) {
                    announced.hit();
                }
            },
            Qt::DirectConnection);
        // Atomic because the callback may run on another thread than the polling below. One call
        // without an error sets it, and a later error doesn't clear it.
        std::atomic<bool> connected{false};
        client.DoConnect([&connected](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr error,
                                      const bool&) { connected = connected || !error; });
        if (gateway.waitLine("connect /futures", 20s).empty()) {
            return 0;
        }
        const auto deadline = Clock::now() + 20s;
        while (!(connected && client.IsConnected()) && Clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        std::this_thread::sleep_for(200ms);
        gateway.writeLine(kBlast);
        // Waiting for the two in turn doesn't skew the second rate, as each counter keeps its own
        // stamps.
        const double filedRate = filed.wait();
        const double announcedRate = announced.wait();
        // 60,000 filed and 45,000 announced per second count as 45,000.
        rate = std::min(filedRate, announcedRate);
        client.Release();
    }
    gateway.waitLine("disconnect /futures", 20s);
    return rate;
}

}  // namespace

int main()
{
    // A write to a pipe or socket whose other end has gone then fails with an error instead of
    // ending the process.
    signal(SIGPIPE, SIG_IGN);
    bussiness_test::ensureApplication();
    norva::pylon::utils::InitMessageTypeRegistry();
    // Holds the user settings and the log, and is deleted with its contents when main ends.
    QTemporaryDir folder;
    norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->Init(folder.path().toStdString());
    norva::logutils::norva_logger::instance().initialize(
        std::make_shared<norva::logutils::NorvaLogFileWriter>(folder.path().toStdString() + "/trade_push.log"),
        norva::logutils::LEVEL_INFO);

    CPeerProcess gateway("trade_gateway.js", {});
    if (gateway.port() == 0) {
        std::printf("trade_push: the gateway stand-in did not start (run scripts/setup.sh)\n");
        return 1;
    }
    gateway.writeLine(R"(["quiet",true])");
    const std::string url = "http://127.0.0.1:" + std::to_string(gateway.port());
    bussiness_test::SystemConfig config;
    // runClient() isn't handed the url as runBare() is; the address goes into the system config
    // before the first client is built.
    config.tradeChannel = url;
    bussiness_test::loadSystemConfig(config);
    // One loop serves the clients of all runs, so its start-up is not part of any rate.
    norva::event_wrap::CEvLoop loop;
    if (loop.Initialize(1) != 0 || loop.Start() != 0) {
        std::printf("trade_push: no event loop\n");
        return 1;
    }

    std::printf("trade_push: %d PUSH_MATCH pushes of the logged-in futures account on /futures, pre-framed\n",
                kPushes);
    std::vector<double> bare;
    std::vector<double> client;
    for (int run = 0; run < kRuns; ++run) {
        double a = 0;
        double b = 0;
        // Alternate which goes first.
        if (run % 2 == 0) {
            b = runBare(gateway, url);
            a = runClient(gateway, loop);
        } else {
            a = runClient(gateway, loop);
            b = runBare(gateway, url);
        }
        // A bare rate of 0 prints a ratio of 0.00 instead of dividing by it.
        std::printf("  run %d: trade client %.0f pushes/s filed and announced, bare socket.io %.0f pushes/s (ratio %.2f)\n",
                    run + 1, a, b, b > 0 ? a / b : 0.0);
        client.push_back(a);
        bare.push_back(b);
    }
    // The medians are taken separately, so the ratio may pair different runs: client 40, 50, 60
    // and bare 100, 80, 90 give 50 / 90 = 0.56, though no single run had that ratio.
    const double clientRate = median(client);
    const double bareRate = median(bare);
    const double ratio = bareRate > 0 ? clientRate / bareRate : 0.0;
    // The target is only reported: a miss still ends with exit code 0.
    std::printf("median of %d: trade client %.0f pushes/s, bare socket.io %.0f pushes/s, ratio %.2f (target >= 0.5: %s)\n",
                kRuns, clientRate, bareRate, ratio, ratio >= 0.5 ? "met" : "missed");
    loop.Release();
    // Shut down while the temporary folder with the log file still exists.
    norva::logutils::norva_logger::instance().shutdown();
    return 0;
}
