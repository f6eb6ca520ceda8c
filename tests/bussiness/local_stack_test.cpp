// A login through the facade with the real services against the local stack of stand-ins
// (tests/peers/serve_all.js) on the ports a configuration names, as scripts/run.sh starts it.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <mutex>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/service_factory.h"
#include "bussiness/support/fake_sqlite_cli.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "datacenter/i_data_center.h"
#include "peers/peer_process.h"
#include "support/hkfe_month.h"

namespace {

using namespace norva::pylon;
using namespace std::chrono_literals;

// Free loopback ports, held until all are chosen so none is given twice.
std::vector<int> freePorts(int count)
{
    std::vector<int> fds;
    std::vector<int> ports;
    for (int i = 0; i < count; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        fds.push_back(fd);
        ports.push_back(ntohs(address.sin_port));
    }
    for (int fd : fds) {
        close(fd);
    }
    return ports;
}

// The real services but the cache, which stays in memory.
class CFactory : public bussiness::CServiceFactory
{
public:
    std::shared_ptr<db::ISqliteCli> createSqliteCli() override { return m_cache; }
    std::shared_ptr<bussiness_test::CFakeSqliteCli> m_cache = std::make_shared<bussiness_test::CFakeSqliteCli>();
};

}  // namespace

TEST(LocalStackTest, APasswordLoginReachesStatusThirteenWithTheFixtureLists)
{
    // The login opens the user's settings file below the data folder: the test's own.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const auto ports = freePorts(8);
    const auto url = [](const char* scheme, int port) { return std::string(scheme) + "://127.0.0.1:" + std::to_string(port); };
    bussiness_test::SystemConfig config;
    config.login = url("http", ports[0]);
    config.account = url("http", ports[1]) + "/account";
    config.info = url("http", ports[1]) + "/info";
    config.operation = url("http", ports[1]) + "/operation";
    config.quoteChannel = url("ws", ports[2]);
    config.queryQuoteChannel = url("ws", ports[3]);
    config.tradeChannel = url("http", ports[4]);
    config.futureOmsTrade = url("ws", ports[5]);
    const QString file = bussiness_test::loadSystemConfig(config);
    utils::InitMessageTypeRegistry();
    norva::test::CPeerProcess stack("serve_all.js", {"--config", file.toStdString(), "--stdin", "--files-port", std::to_string(ports[6]), "--installer-port", std::to_string(ports[7])});
    ASSERT_EQ(stack.port(), ports[2]);

    auto factory = std::make_shared<CFactory>();
    bussiness::CBussinessCenter center(factory);
    center.Init();
    auto facade = center.getProxyClient();
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> statuses;
    QObject::connect(
        facade.get(), &proxy::CProxyClient::sigLoginStatus, facade.get(),
        [&](proxy::EProxyConnectionStatus status, QString text) {
            std::lock_guard<std::mutex> lock(mutex);
            statuses.emplace_back(status, text.toStdString());
        },
        Qt::DirectConnection);
    const auto last = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return statuses.empty() ? 0 : statuses.back().first;
    };
    facade->UserLogin("85260000001", "Norva2026", "");
    ASSERT_TRUE(bussiness_test::CQuotePeer::WaitQt([&] { return last() == 13 || last() == 15; }, 60s));
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(statuses.back(), (std::pair<int, std::string>{13, "成功登录..."}));
        // Every step of the facade and the center; no failure on the way.
        for (const auto& [status, text] : statuses) {
            EXPECT_NE(status, 15) << text;
        }
    }
    auto contracts = center.getDataCenter()->getContractData();
    // One broker: the middle office lists the accounts the trade gateways know, and the contract
    // list holds what their positions and orders name, with the fixture's trading figures.
    auto dataCenter = center.getDataCenter();
    EXPECT_EQ(dataCenter->getAccountMap().size(), 3u);
    for (const char* number : {"S2001", "F1001", "M3001"}) {
        EXPECT_TRUE(dataCenter->getAccount(number)) << number;
    }
    const auto tencent = contracts->findInstrument(norva::common::SEHK, "00700");
    EXPECT_TRUE(tencent && tencent->precision() == 3u && tencent->lot_size() == 100u &&
                tencent->stock().spread() == "01");
    // The futures records' codes name this month's contract.
    const std::string month = QDate::currentDate().toString("yyMM").toStdString();
    for (const std::string& code : {std::string("HSIC5"), norva::test::hkfeMonthCode("HSI")}) {
        const auto future = contracts->findInstrumentByCounterCode(norva::common::HKFE, code);
        EXPECT_TRUE(future && future->base().instr_code() == "HSI" + month &&
                    future->future().contract_multiplier() == 50u)
            << code;
    }
    EXPECT_TRUE(contracts->findInstrument(norva::common::HKFE, "XYZ"));
    for (const char* symbol : {"EURUSD", "USDJPY", "XAUUSD"}) {
        EXPECT_TRUE(contracts->findInstrument(norva::common::FX, symbol)) << symbol;
    }
    std::vector<datacenter::InstrBasePtr> etf;
    contracts->getPlateInstruments(norva::common::US, norva::common::ETF, etf);
    ASSERT_EQ(etf.size(), 1u);
    EXPECT_EQ(etf[0]->instr_code(), "SPY");
    EXPECT_EQ(factory->m_cache->plateTables().size(), 8u);
    center.Release();
}
