// The business center's quote start-up after a login against two quote stand-ins, "sub" and
// "history", whose ports the test (as the middle office) stores in the user's market list; the
// test emits the facade's statuses 7 and 9 itself.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/services/logged_services.h"
#include "bussiness/support/fake_sqlite_cli.h"
#include "bussiness/support/login_status_record.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "common/net/log_capture.h"
#include "datacenter/i_data_center.h"

namespace {

using namespace norva::pylon;
using bussiness_test::CFakeSqliteCli;
using bussiness_test::CQuotePeer;
using bussiness_test::json;
using namespace std::chrono_literals;
namespace pbq = norva::quote;

using bussiness_test::Status;

// The middle office's pass-throughs of a login, with the thread each ran on.
class CMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    // The overrides send nothing: each one notes its name through add, and the two that have a
    // result return 0, so the login sees its queries accepted.
    int QueryIpoCenter() override
    {
        add("QueryIpoCenter");
        return 0;
    }
    int QueryErrorCodeListAsync() override
    {
        add("QueryErrorCodeList");
        return 0;
    }
    void QueryBrokerListAsync() override { add("QueryBrokerList"); }

    // Returns a copy taken under the lock, because the center may still be adding calls from
    // another thread while the test goes through the list.
    std::vector<std::pair<std::string, std::thread::id>> calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    void add(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // add runs on the caller's thread, so this id is that of the thread the center made the
        // query on. The first login test compares it with the quote loop's thread.
        m_calls.emplace_back(call, std::this_thread::get_id());
    }
    std::mutex m_mutex;
    std::vector<std::pair<std::string, std::thread::id>> m_calls;
};

// Hands the center the same middle office and cache at each request. The test keeps hold of both,
// so it can fill the cache before a login and read afterwards what the login left in it. They also
// outlive a center that start replaces.
class CFactory : public bussiness::CLoggedServiceFactory
{
public:
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() override { return m_middleOffice; }
    std::shared_ptr<db::ISqliteCli> createSqliteCli() override { return m_cache; }
    std::shared_ptr<CMiddleOffice> m_middleOffice = std::make_shared<CMiddleOffice>();
    std::shared_ptr<CFakeSqliteCli> m_cache = std::make_shared<CFakeSqliteCli>();
};

class QuoteStartupTest : public ::testing::Test
{
protected:
    // A peer that drops the link while a frame is written must not end the process, as the
    // program's own start-up ignores SIGPIPE.
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
    void SetUp() override { start("PRO"); }
    void TearDown() override
    {
        // The facade last: the center's end waits for its worker through it.
        m_facade.reset();
        m_center.reset();
        // Lets the GUI thread deliver what the teardown left in its queue, so that it does not run
        // into the next test.
        QCoreApplication::processEvents();
    }

    // Builds a center for the given environment and can be called again inside a test, as the
    // "UAT" test does over the "PRO" center from SetUp. The recorded statuses are not cleared, but
    // m_user is replaced, so markets has to be called after it.
    void start(const std::string& env)
    {
        // The same order as in TearDown: the old facade goes before the old center.
        m_facade.reset();
        m_center.reset();
        bussiness_test::SystemConfig config;
        config.env = env;
        // The configuration is loaded before the center is made, so that the environment is in
        // place when Init runs.
        bussiness_test::loadSystemConfig(config);
        utils::InitMessageTypeRegistry();
        m_center = std::make_unique<bussiness::CBussinessCenter>(m_factory);
        quote::QuoteClientOptions options;
        // Short times keep the failures quick: a request without an answer gives up after 2 s and
        // a lost link is retried after 40 ms, both well inside the 20 s that waitStatus allows.
        options.requestTimeoutSecond = 2;
        options.reconnectMs = 40;
        m_center->setQuoteClientOptions(options);
        m_center->setReSubscribeIntervalMs(30);
        m_center->Init();
        m_facade = m_center->getProxyClient();
        // The direct connection runs the slot on the emitting thread at the moment of the emit.
        // The list therefore keeps the order of the emits, which a queued delivery mixed with the
        // test's own records would not, and record needs its lock.
        QObject::connect(
            m_facade.get(), &proxy::CProxyClient::sigLoginStatus, m_facade.get(),
            [this](proxy::EProxyConnectionStatus status, QString text) {
                // The test's own 7 and 9 are recorded as they are sent, before the center's slot.
                if (status != proxy::PCS_USERINFO_READY && status != proxy::PCS_CUSTOM_SYNCED) {
                    record(m_statuses, status, text);
                }
            },
            Qt::DirectConnection);
        QObject::connect(
            m_facade.get(), &proxy::CProxyClient::sigConnectStatus, m_facade.get(),
            [this](proxy::EProxyConnectionStatus status, QString text) {
                record(m_connects, status, text);
                if (status == proxy::PCS_SUCCESS) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    // Remembers the thread that reported a connected link. The first login test
                    // takes it for the quote loop's thread and checks that no middle office query
                    // ran there.
                    m_connectThread = std::this_thread::get_id();
                }
            },
            Qt::DirectConnection);
        auto user = std::make_shared<datacenter::CUserData>(3000);
        auto token = std::make_shared<datacenter::CUserBaseInfo>();
        token->set_user_name("trader01");
        user->setLoginToken(token);
        // The user is stored under the same name as in its login token, and m_user keeps the
        // object so that markets can add to it later.
        m_center->getDataCenter()->setUserData("trader01", user);
        m_user = user;
    }
    void markets(bool sub, bool history)
    {
        const int type = datacenter::recordTypeId<datacenter::CMarket>();
        // The name serves both as the market's name and as its key in the user's data.
        for (auto [name, wanted, peer] : {std::make_tuple("sub", sub, &m_sub), std::make_tuple("history", history, &m_qry)}) {
            if (!wanted) {
                continue;
            }
            auto market = bussiness_test::makeMarket(name, std::string("token-") + name, {{"HK_STOCK", "REAL"}});
            market->set_ip("127.0.0.1");
            market->set_port(peer->port());
            m_user->setData(type, name, market);
        }
    }
    void record(std::vector<Status>& list, int status, const QString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        list.push_back(Status{status, text.toStdString()});
    }
    // Gives a snapshot, so the caller can search or compare it without holding the lock while new
    // statuses come in.
    std::vector<Status> statuses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses;
    }
    std::vector<Status> connects()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_connects;
    }
    void emitStatus(proxy::EProxyConnectionStatus status)
    {
        // Recorded before the emit, because the center may answer 7 during the emit itself.
        // Without any market the list must read 7, 15, 9; recording afterwards could put the 15 in
        // front of its cause.
        record(m_statuses, status, QString());
        emit m_facade->sigLoginStatus(status, QString());
    }
    void login()
    {
        // The order matters: 7 makes the center read the markets and create the quote connections,
        // and 9 then starts the quote login on them.
        emitStatus(proxy::PCS_USERINFO_READY);
        emitStatus(proxy::PCS_CUSTOM_SYNCED);
    }
    // Runs the GUI thread until a status matches, then a moment more.
    bool waitStatus(const std::function<bool(const Status&)>& match, std::chrono::milliseconds timeout = 20s)
    {
        const bool seen = CQuotePeer::WaitQt(
            [&] {
                // Each poll looks through the whole list, so a status that came before the call
                // matches at once. To wait for a new one, a test has to compare against a size it
                // took earlier.
                const auto list = statuses();
                return std::any_of(list.begin(), list.end(), match);
            },
            timeout);
        // The condition is never true, so this runs the event loop for the full 200 ms. Statuses
        // that follow the awaited one still reach the list, and an exact comparison afterwards
        // notices a surplus. The result stays that of the first wait.
        CQuotePeer::WaitQt([] { return false; }, 200ms);
        return seen;
    }
    // Matches on the number alone, whatever the text.
    bool waitStatus(int status) { return waitStatus([status](const Status& s) { return s.status == status; }); }
    // The carrier type names the stand-in saw, heartbeats left out.
    static std::vector<std::string> sequence(CQuotePeer& peer)
    {
        std::vector<std::string> out;
        for (const auto& carrier : peer.reports("carrier")) {
            // Heartbeats come by the clock, so leaving them in would shift the positions that the
            // tests check by index.
            if (carrier.value("typeName", "") != "HEARTBEAT_REQ") {
                out.push_back(carrier.value("typeName", ""));
            }
        }
        return out;
    }

    CQuotePeer m_sub;
    CQuotePeer m_qry;
    std::shared_ptr<CFactory> m_factory = std::make_shared<CFactory>();
    // The members after this one are destroyed before it, among them the mutex and the lists that
    // the slots write to. TearDown therefore has to reset the facade and the center itself, while
    // those members still exist.
    std::unique_ptr<bussiness::CBussinessCenter> m_center;
    std::shared_ptr<proxy::CProxyClient> m_facade;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::mutex m_mutex;
    std::vector<Status> m_statuses;
    std::vector<Status> m_connects;
    std::thread::id m_connectThread;
};

// The complete list of statuses of a good login, compared in number, text and order. The plate
// text stands twice because it is sent twice; a third one or a missing one fails the comparison.
const std::vector<Status> kLoginRoad{{7, ""},
                                     {9, ""},
                                     {10, "正在初始化订阅服务..."},
                                     {6, "正在同步合约列表..."},
                                     {6, "正在同步板块成分股列表..."},
                                     {6, "正在同步板块成分股列表..."},
                                     {6, "正在获取新股汇总信息..."},
                                     {6, "正在初始化查询服务..."},
                                     {13, "成功登录..."}};

}  // namespace

TEST_F(QuoteStartupTest, ALoginWithAnEmptyCacheLoadsEveryListAndEndsLoggedIn)
{
    markets(true, true);
    login();
    ASSERT_TRUE(waitStatus(13));
    EXPECT_EQ(statuses(), kLoginRoad);
    // Both links report 13 here, the subscription link first. These are the connect statuses and
    // are kept apart from the 13 that ends the login.
    EXPECT_EQ(connects(), (std::vector<Status>{{13, "行情中心连接成功..."}, {13, "查询中心连接成功..."}}));
    EXPECT_EQ(m_facade->getLoginState(), 1);

    auto sent = sequence(m_sub);
    // Ten is the fixed start of the sequence: one login, one instrument request and eight plate
    // requests. The checks by index below rely on it.
    ASSERT_GE(sent.size(), 10u);
    EXPECT_EQ(sent[0], "LOGIN_REQ");
    EXPECT_EQ(sent[1], "SYNC_INSTR_REQ");
    EXPECT_EQ(m_sub.carriers("SYNC_INSTR_REQ")[0]["body"], json::parse(R"({"type":"ALL_INSTR"})"));
    const auto plates = m_sub.carriers("QUERY_PLATE_SHARED_LIST_REQ");
    ASSERT_EQ(plates.size(), 8u);
    // The plate requests must go out in this order. Entry i is carrier 2 + i, so HK ETF, entry 4,
    // is the seventh carrier sent.
    const std::vector<std::pair<std::string, std::string>> order{
        {"HK", "RED_SHIPS"}, {"HK", "MAIN"}, {"HK", "GME"}, {"HK", "LISTED_NEW_SHARES"},
        {"HK", "ETF"},       {"US", "CHINA_CONCEPT_STOCK"}, {"US", "START_STOCK"}, {"US", "ETF"}};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(sent[2 + i], "QUERY_PLATE_SHARED_LIST_REQ");
        EXPECT_EQ(plates[i]["body"]["zone"], order[i].first) << i;
        EXPECT_EQ(plates[i]["body"]["plateType"], order[i].second) << i;
    }
    // Then the option chains of the fixture's futures, none of the CUSmain group (CUS, CUS1).
    const auto chains = m_sub.carriers("QUERY_OPTION_CHAIN_REQ");
    ASSERT_FALSE(chains.empty());
    // Index 10 is the first carrier after the eight plate requests; from there on nothing but
    // option chains may follow.
    for (size_t i = 10; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i], "QUERY_OPTION_CHAIN_REQ") << i;
    }
    for (const auto& chain : chains) {
        EXPECT_NE(chain["body"].value("series", ""), "CUS") << chain.dump();
    }
    // Series and month are joined into one key, the same "HSI202701" under which the answer is
    // looked up in the user's data further down.
    EXPECT_TRUE(std::any_of(chains.begin(), chains.end(),
                            [](const json& c) { return c["body"].value("series", "") + c["body"].value("month", "") == "HSI202701"; }));
    // "history" is connected and never logged in.
    EXPECT_EQ(m_qry.reports("connection").size(), 1u);
    EXPECT_TRUE(m_qry.carriers("LOGIN_REQ").empty());
    EXPECT_TRUE(m_qry.carriers("SYNC_INSTR_REQ").empty());

    // The lists reached the contract tables and the cache.
    auto contracts = m_center->getDataCenter()->getContractData();
    // CUSmain is left out of the option chains but must still be in the contract tables.
    EXPECT_TRUE(contracts->findInstrument(norva::common::HKFE, "CUSmain"));
    EXPECT_EQ(m_factory->m_cache->plateTables().size(), 8u);
    EXPECT_GT(m_factory->m_cache->instrumentCount(), 10);
    EXPECT_TRUE(m_user->getData(datacenter::recordTypeId<pbq::QueryOptionsChainRsp>(), "HSI202701"));

    // The IPO query in the chain; the queries after the login on the worker, not the quote loop.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_factory->m_middleOffice->calls().size() >= 3; }));
    const auto calls = m_factory->m_middleOffice->calls();
    // The lambda is called at once, so the lock is held just for copying the id and not during the
    // checks that follow.
    const auto loopThread = [&] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_connectThread;
    }();
    std::vector<std::string> names;
    for (const auto& [name, thread] : calls) {
        names.push_back(name);
        EXPECT_NE(thread, loopThread) << name;
    }
    // The IPO query belongs to the login chain and comes first; the other two follow once the
    // login is done.
    EXPECT_EQ(names, (std::vector<std::string>{"QueryIpoCenter", "QueryErrorCodeList", "QueryBrokerList"}));
}

TEST_F(QuoteStartupTest, ACachedLoginAsksNoListAndTheRefreshReplacesThemAll)
{
    CFakeSqliteCli::SyncInstrRsp cached;
    // A stock only the cache holds: the server's lists do not have it.
    *cached.add_instruments() = *bussiness_test::makeInstrument(norva::common::SEHK, "09999", norva::common::STOCKS);
    // The cache has to be filled before login, since the login decides there whether it asks the
    // server for the lists.
    m_factory->m_cache->holdInstruments(cached);
    CFakeSqliteCli::PlateList plates;
    // One entry is added for each zone and type pair the client itself lists, so no pair is
    // missing from the cache and none has to be asked for.
    for (const auto& [zone, type] : proxy::CProxyQuoteClient::plateListPairs()) {
        auto* info = plates.add_infos();
        info->set_zone(static_cast<norva::common::ZoneType>(zone));
        info->set_plate_type(static_cast<norva::common::PlateType>(type));
        info->add_info()->set_instr_code("CACHED");
    }
    m_factory->m_cache->holdPlates(plates);
    markets(true, true);
    login();
    ASSERT_TRUE(waitStatus(13));
    // The statuses are the same as with an empty cache, although the next two checks show that
    // neither list was requested.
    EXPECT_EQ(statuses(), kLoginRoad);
    EXPECT_TRUE(m_sub.carriers("SYNC_INSTR_REQ").empty());
    EXPECT_TRUE(m_sub.carriers("QUERY_PLATE_SHARED_LIST_REQ").empty());
    auto contracts = m_center->getDataCenter()->getContractData();
    EXPECT_TRUE(contracts->findInstrument(norva::common::SEHK, "09999"));

    // Asks for the lists although the cache is full. The requests counted below can therefore come
    // from this call alone.
    m_center->getProxyQuoteClient()->SyncListsFromServer();
    // The cache started with a single instrument, so more than ten means that the server's list
    // has been written over it.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_factory->m_cache->instrumentCount() > 10; }));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_sub.carriers("QUERY_PLATE_SHARED_LIST_REQ").size() == 8; }));
    // One request in total: the login made none and the refresh made one.
    EXPECT_EQ(m_sub.carriers("SYNC_INSTR_REQ").size(), 1u);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_factory->m_cache->plateTables().size() == 8; }));
    // The server's lists replace the cached ones once their load has been filed, which a busy
    // machine may finish after the cache has its tables.
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return !contracts->findInstrument(norva::common::SEHK, "09999"); }));
    std::vector<datacenter::InstrBasePtr> red;
    contracts->getPlateInstruments(norva::common::HK, norva::common::RED_SHIPS, red);
    // The fixture's red chips, in its order.
    std::vector<std::string> codes;
    for (const auto& instrument : red) {
        codes.push_back(instrument->instr_code());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"00700", "00941", "00883"}));
}

struct FailureRow
{
    const char* name;
    bool sub;
    bool history;
    json script;  // for the "sub" stand-in; null: none
    std::vector<Status> tail;  // the statuses after 7 and 9 (or after 10 when the login runs)
};

void PrintTo(const FailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class QuoteStartupFailures : public QuoteStartupTest, public ::testing::WithParamInterface<FailureRow>
{
};

TEST_P(QuoteStartupFailures, EndWithTheirStatuses)
{
    const auto& row = GetParam();
    markets(row.sub, row.history);
    if (!row.script.is_null()) {
        // The row is shared and constant, so the command name is added to a copy. The rows
        // themselves give just the request type and how to answer it.
        auto script = row.script;
        script["cmd"] = "script";
        m_sub.controlAndWait(script);
    }
    login();
    // A failure of the market list ends the login at once: no later status hides its text.
    waitStatus([&row](const Status& s) { return s == row.tail.back() && row.tail.back().status == 15; },
               row.tail.back().status == 15 ? 20s : 1s);
    // The three rows without a complete market list end in 9, so the wait above finds no match and
    // simply runs for its 1 s. Anything sent in that time shows up in this comparison.
    auto seen = statuses();
    EXPECT_EQ(seen, row.tail);
    EXPECT_EQ(m_facade->getLoginState(), 0);
    // A refused quote login is no link: never "connected", and disconnected with its reason.
    const std::string refused = "订阅服务登录失败";
    // Tests the beginning of the text, because the refusal carries the server's message and code
    // behind it. The three rows with a retCode match; the row with the unreadable answer also ends
    // in 15 but its text differs after "订阅服务登录", so it is passed over.
    if (!row.tail.empty() && row.tail.back().text.compare(0, refused.size(), refused) == 0) {
        EXPECT_EQ(connects(), (std::vector<Status>{{15, row.tail.back().text}}));
    }
}

// The row's name becomes the end of the test's name. Among the refusals, codes 27060028 and
// 27060027 bring a 19 before the 15, while code 2 brings the 15 alone.
INSTANTIATE_TEST_SUITE_P(
    Table, QuoteStartupFailures,
    ::testing::Values(
        FailureRow{"noMarkets", false, false, nullptr,
                   {{7, ""}, {15, "获取账号信息失败"}, {9, ""}}},
        FailureRow{"onlySub", true, false, nullptr,
                   {{7, ""}, {15, "获取查询地址失败"}, {9, ""}}},
        FailureRow{"onlyHistory", false, true, nullptr,
                   {{7, ""}, {15, "获取订阅地址失败"}, {9, ""}}},
        FailureRow{"tokenExpired", true, true, {{"type", pbq::LOGIN_REQ}, {"retCode", 27060028}, {"retMsg", "expired"}},
                   {{7, ""}, {9, ""}, {10, "正在初始化订阅服务..."}, {19, ""},
                    {15, "订阅服务登录失败,错误信息:expired,错误码:27060028"}}},
        FailureRow{"tokenInvalid", true, true, {{"type", pbq::LOGIN_REQ}, {"retCode", 27060027}, {"retMsg", "bad"}},
                   {{7, ""}, {9, ""}, {10, "正在初始化订阅服务..."}, {19, ""},
                    {15, "订阅服务登录失败,错误信息:bad,错误码:27060027"}}},
        FailureRow{"refused", true, true, {{"type", pbq::LOGIN_REQ}, {"retCode", 2}, {"retMsg", "no"}},
                   {{7, ""}, {9, ""}, {10, "正在初始化订阅服务..."}, {15, "订阅服务登录失败,错误信息:no,错误码:2"}}},
        FailureRow{"notALoginAnswer", true, true, {{"type", pbq::LOGIN_REQ}, {"mode", "badData"}},
                   {{7, ""}, {9, ""}, {10, "正在初始化订阅服务..."}, {15, "订阅服务登录返回解析失败..."}}},
        FailureRow{"loginTimeOut", true, true, {{"type", pbq::LOGIN_REQ}, {"mode", "none"}},
                   {{7, ""}, {9, ""}, {10, "正在初始化订阅服务..."}, {15, "已超时"}}},
        FailureRow{"instrumentsTimeOut", true, true, {{"type", pbq::SYNC_INSTR_REQ}, {"mode", "none"}},
                   {{7, ""}, {9, ""}, {10, "正在初始化订阅服务..."}, {6, "正在同步合约列表..."}, {15, "合约列表获取失败"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuoteStartupTest, TenLossesDuringTheLoginAreReconnectsAndTheEleventhFails)
{
    markets(true, true);
    m_sub.controlAndWait({{"cmd", "acceptDrop"}, {"ms", 60000}});
    login();
    ASSERT_TRUE(waitStatus(12));
    std::vector<Status> reconnects;
    for (const auto& status : statuses()) {
        if (status.status == 11 || status.status == 12) {
            reconnects.push_back(status);
        }
    }
    // Ten reconnects and at least one final failure. More failures may follow, so the number is a
    // lower bound.
    ASSERT_GE(reconnects.size(), 11u);
    // The text counts from 1 while the list starts at 0: reconnects[2] must say "正在第3次重连订阅服务...".
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(reconnects[i - 1],
                  (Status{11, "正在初始化订阅服务...\n正在第" + std::to_string(i) + "次重连订阅服务..."}));
    }
    // Once the failure has been reported, no further status may go back to 11.
    for (size_t i = 10; i < reconnects.size(); ++i) {
        EXPECT_EQ(reconnects[i], (Status{12, "订阅服务重连失败"}));
    }
}

TEST_F(QuoteStartupTest, ARefusedConnectCountsNoLossAndTheLoginGoesOn)
{
    markets(true, true);
    // With 40 ms between attempts, a refusal of 600 ms spans more than one of them. The statuses
    // must still equal those of an undisturbed login, so no 11 may appear.
    m_sub.controlAndWait({{"cmd", "refuse"}, {"ms", 600}});
    login();
    ASSERT_TRUE(waitStatus(13));
    EXPECT_EQ(statuses(), kLoginRoad);
}

TEST_F(QuoteStartupTest, ALossAfterTheLoginIsReportedAndTheReconnectLogsInAgain)
{
    markets(true, true);
    login();
    ASSERT_TRUE(waitStatus(13));
    // Marks where the login's statuses end; what lies behind this index was caused by the drop.
    const size_t before = statuses().size();
    m_sub.controlAndWait({{"cmd", "drop"}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_sub.carriers("LOGIN_REQ").size() == 2; }));
    // The chain runs again up to the query connection, which answers at once.
    const Status queryUp{13, "查询中心连接成功..."};
    ASSERT_TRUE(CQuotePeer::WaitQt([&] {
        const auto links = connects();
        // One such status is from the login and the second from the chain's repeat after the
        // reconnect.
        return std::count(links.begin(), links.end(), queryUp) == 2;
    }));
    CQuotePeer::WaitQt([] { return false; }, 200ms);
    const auto after = statuses();
    const std::vector<Status> added(after.begin() + static_cast<long>(before), after.end());
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added[0], (Status{15, "行情中心连接失败..."}));
    for (const auto& status : added) {
        // 11 and 12 belong to losses during the login. A loss after it is reported as 15 and must
        // not use up the login's ten reconnects in the statuses.
        EXPECT_NE(status.status, 11);
        EXPECT_NE(status.status, 12);
    }
    const auto links = connects();
    EXPECT_NE(std::find(links.begin(), links.end(), Status{15, "行情中心连接失败..."}), links.end());
    EXPECT_EQ(links.back(), queryUp);
}

TEST_F(QuoteStartupTest, AQueryLinkBackAfterARefusedLoginSaysNoLoginAndNoLink)
{
    markets(true, true);
    login();
    ASSERT_TRUE(waitStatus(13));
    // New sessions: the subscription link's login is refused, then the query link comes back.
    m_sub.controlAndWait({{"cmd", "script"}, {"type", pbq::LOGIN_REQ}, {"retCode", 27060027}, {"retMsg", "token invalid"}});
    m_sub.controlAndWait({{"cmd", "drop"}});
    const Status refused{15, "订阅服务登录失败,错误信息:token invalid,错误码:27060027"};
    // Waits until the refusal is the latest connect status, so the marks taken next do not count
    // it among the effects of the query link's drop.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] {
        const auto links = connects();
        return !links.empty() && links.back() == refused;
    }));
    const size_t queryBefore = m_qry.reports("connection").size();
    const size_t linksBefore = connects().size();
    const size_t before = statuses().size();
    m_qry.controlAndWait({{"cmd", "drop"}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_qry.reports("connection").size() > queryBefore; }));
    CQuotePeer::WaitQt([] { return false; }, 500ms);
    const auto links = connects();
    // The loop accepts an empty range: the query link may report a loss or nothing at all, but not
    // a 13.
    for (size_t i = linksBefore; i < links.size(); ++i) {
        EXPECT_EQ(links[i].status, 15) << links[i].text;
    }
    const auto after = statuses();
    for (size_t i = before; i < after.size(); ++i) {
        EXPECT_NE(after[i].status, 13) << after[i].text;
    }
}

TEST_F(QuoteStartupTest, TheReSubscriptionCheckRetriesAtMostTenRoundsAndStopsWhenAnswered)
{
    auto request = std::make_shared<pbq::QueryTradeStatusMsgReq>();
    request->set_exchange(norva::common::HKFE);
    markets(true, true);
    emitStatus(proxy::PCS_USERINFO_READY);
    // Asked between 7 and 9, when the quote client exists but has not logged in, so the request is
    // there for the pass that the login answer starts.
    m_center->getProxyQuoteClient()->QueryQuoteData(request, pbq::QUERY_TRADE_STATUS_REQ, nullptr);
    // Never answered: every round counts as failed.
    m_sub.controlAndWait({{"cmd", "script"}, {"type", pbq::QUERY_TRADE_STATUS_REQ}, {"mode", "none"}});
    emitStatus(proxy::PCS_CUSTOM_SYNCED);
    ASSERT_TRUE(waitStatus(13));
    // The count of rounds left falls to 0 when the retries are used up. The 500 ms after it would
    // show a round too many.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_center->reSubscribeLeftCount() == 0; }));
    CQuotePeer::WaitQt([] { return false; }, 500ms);
    // The pass of the login answer and ten retries.
    EXPECT_EQ(m_sub.carriers("QUERY_TRADE_STATUS_REQ").size(), 11u);

    // A pass whose subscription replies come without failure needs no retry: after the next
    // login answer only its own pass goes out.
    auto proxy = m_center->getProxyQuoteClient();
    const int subscriber = proxy->RegisterSubscriber("test", false);
    proxy->Subscribe(subscriber,
                     {{pbq::SUB_SNAPSHOT, {bussiness_test::makeInstrument(norva::common::SEHK, "00700", norva::common::STOCKS)}}},
                     pbq::SUB_WITH_MSG_DATA, nullptr, true, pbq::INTRADAY);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_sub.carriers("SUBSCRIBE_REQ").size() == 1; }));
    CQuotePeer::WaitQt([] { return false; }, 200ms);
    // A longer interval than the 30 ms from start, so that a retry would stand clearly apart from
    // the login's own pass: it would fall at about 1.5 s, inside the 2.5 s watched below.
    m_center->setReSubscribeIntervalMs(1500);
    m_sub.controlAndWait({{"cmd", "drop"}});
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_sub.carriers("LOGIN_REQ").size() == 2; }));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return m_sub.carriers("SUBSCRIBE_REQ").size() == 2; }));
    CQuotePeer::WaitQt([] { return false; }, 2500ms);
    // The first subscription and its repeat after the reconnect.
    EXPECT_EQ(m_sub.carriers("SUBSCRIBE_REQ").size(), 2u);
    // The 11 from before and one from the new pass, although this query is still left without an
    // answer.
    EXPECT_EQ(m_sub.carriers("QUERY_TRADE_STATUS_REQ").size(), 12u);
    // The second login has set the count back to 10 and no retry has taken from it.
    EXPECT_EQ(m_center->reSubscribeLeftCount(), 10);
}

TEST_F(QuoteStartupTest, ALoginAfterReleaseMakesNewConnectionsOutsideDev)
{
    // Neither "DEV", "QA" nor "PRO": Init must not mark the connections allocated.
    start("UAT");
    markets(true, true);
    // Status 7 alone is enough to create both connections, so no 9 is sent in this test.
    emitStatus(proxy::PCS_USERINFO_READY);
    const auto sub = m_center->getSubQuoteClient();
    const auto qry = m_center->getQryQuoteClient();
    ASSERT_TRUE(sub && qry);
    m_center->Release();
    m_center->Init();
    emitStatus(proxy::PCS_USERINFO_READY);
    ASSERT_TRUE(m_center->getSubQuoteClient());
    // The center must not hand out the released connections again after the second Init.
    EXPECT_NE(m_center->getSubQuoteClient(), sub);
    EXPECT_NE(m_center->getQryQuoteClient(), qry);
    EXPECT_FALSE(m_center->getSubQuoteClient()->isReleased());
    // The proxy client has to be moved to the new connections too, otherwise its requests would go
    // to the released ones.
    EXPECT_EQ(m_center->getProxyQuoteClient()->quoteCli(), m_center->getSubQuoteClient());
    EXPECT_EQ(m_center->getProxyQuoteClient()->qryQuoteCli(), m_center->getQryQuoteClient());
}

namespace {

// What the stand-in's link conn is subscribed to after the carriers it got, in order.
std::set<std::string> subscribedOn(CQuotePeer& peer, int conn)
{
    std::set<std::string> held;
    for (const auto& carrier : peer.reports("carrier")) {
        // A new link starts with no subscriptions, so requests from earlier links must not be
        // mixed in.
        if (carrier.value("conn", 0) != conn) {
            continue;
        }
        const std::string type = carrier.value("typeName", "");
        if (type != "SUBSCRIBE_REQ" && type != "UNSUBSCRIBE_REQ") {
            continue;
        }
        for (const auto& info : carrier["body"]["baseInfo"]) {
            if (type == "SUBSCRIBE_REQ") {
                held.insert(info.value("code", ""));
            } else {
                held.erase(info.value("code", ""));
            }
        }
    }
    return held;
}

// The link of the latest quote login.
int loginConn(CQuotePeer& peer)
{
    const auto logins = peer.carriers("LOGIN_REQ");
    // 0 stands for no login yet. The tests take 1 as the first link and require a higher number
    // after a reconnect.
    return logins.empty() ? 0 : logins.back().value("conn", 0);
}

}  // namespace

// Starts each test with a finished login and one registered subscriber, so that its tests deal
// with nothing but subscriptions and lost links.
class QuoteResubscribeTest : public QuoteStartupTest
{
protected:
    void SetUp() override
    {
        QuoteStartupTest::SetUp();
        markets(true, true);
        login();
        // A fatal failure in SetUp keeps the test body from running, so no test gets to use
        // m_proxy while it is unset.
        ASSERT_TRUE(waitStatus(13));
        m_proxy = m_center->getProxyQuoteClient();
        m_page = m_proxy->RegisterSubscriber("page", false);
    }
    // Subscribes or unsubscribes one stock, depending on on. Apart from on the arguments are the
    // same both ways, so the unsubscribe names exactly what was subscribed.
    void subscribe(int id, const std::string& code, bool on)
    {
        auto instrument = bussiness_test::makeInstrument(norva::common::SEHK, code, norva::common::STOCKS);
        m_proxy->Subscribe(id, {{pbq::SUB_SNAPSHOT, {instrument}}}, pbq::SUB_WITH_MSG_DATA, nullptr, on,
                           pbq::INTRADAY);
    }
    // The reconnect has logged in again and its re-subscription pass went out.
    bool reconnected(size_t subscriptions)
    {
        const bool again = CQuotePeer::WaitQt([&] {
            // Read anew in each poll, because the latest login moves to another link when the
            // reconnect succeeds.
            const int conn = loginConn(m_sub);
            // At least the given number is enough to go on. A surplus does not make the wait time
            // out; the tests find it when they compare the set, and the 300 ms that follow give it
            // time to arrive.
            return m_sub.carriers("LOGIN_REQ").size() >= 2 && subscribedOn(m_sub, conn).size() >= subscriptions;
        });
        CQuotePeer::WaitQt([] { return false; }, 300ms);
        return again;
    }

    std::shared_ptr<proxy::CProxyQuoteClient> m_proxy;
    int m_page = 0;
};

// The first reply was cut: the subscription stayed unrecorded, so the reconnect did not bring it
// back and the user's unsubscribe never reached the server.
TEST_F(QuoteResubscribeTest, ACutSubscribeReplyStillLeavesTheServerWithWhatTheSubscribersHold)
{
    // Cuts one reply only: the subscription of 00700 is hit and that of 00005 is answered as
    // usual.
    m_sub.controlAndWait({{"cmd", "script"}, {"type", pbq::SUBSCRIBE_REQ}, {"mode", "cut"}, {"times", 1}});
    subscribe(m_page, "00700", true);
    subscribe(m_page, "00005", true);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return subscribedOn(m_sub, 1).size() == 2; }));
    m_sub.controlAndWait({{"cmd", "drop"}});
    ASSERT_TRUE(reconnected(2));
    const int conn = loginConn(m_sub);
    // Makes sure that the set compared next is that of the new link, not what link 1 still has in
    // the records.
    ASSERT_GT(conn, 1);
    EXPECT_EQ(subscribedOn(m_sub, conn), (std::set<std::string>{"00005", "00700"}));

    // The unsubscribe has to reach the server on the new link as well, which shows that the client
    // knows it holds 00700 there.
    subscribe(m_page, "00700", false);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return subscribedOn(m_sub, conn).size() == 1; }));
    EXPECT_EQ(subscribedOn(m_sub, conn), std::set<std::string>{"00005"});
}

// Says at which moment the link is lost, seen from the user's unsubscribe.
struct DropRow
{
    const char* name;
    bool whileDown;  // the unsubscribe is made while the link is down, else it is cut by the drop
};

class QuoteUnsubscribeDuringADrop : public QuoteResubscribeTest, public ::testing::WithParamInterface<DropRow>
{
};

// The unsubscribe was lost with the link and its record stayed: every reconnect subscribed the
// instrument the user had left again.
TEST_P(QuoteUnsubscribeDuringADrop, TheReconnectSubscribesExactlyWhatTheSubscribersHold)
{
    subscribe(m_page, "00700", true);
    subscribe(m_page, "00005", true);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return subscribedOn(m_sub, 1).size() == 2; }));
    auto cli = m_center->getSubQuoteClient();
    if (GetParam().whileDown) {
        // The refusal is set before the drop. With a reconnect after 40 ms the link could
        // otherwise be back before the unsubscribe is made.
        m_sub.controlAndWait({{"cmd", "refuse"}, {"ms", 1500}});
        m_sub.controlAndWait({{"cmd", "drop"}});
        // Waits until the client itself has noticed the loss, so that the unsubscribe is really
        // made without a link.
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !cli->isConnected(); }));
        subscribe(m_page, "00005", false);
    } else {
        m_sub.controlAndWait({{"cmd", "script"}, {"type", pbq::UNSUBSCRIBE_REQ}, {"mode", "drop"}, {"times", 1}});
        subscribe(m_page, "00005", false);
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !m_sub.reports("closed").empty(); }));
    }
    ASSERT_TRUE(reconnected(1));
    const int conn = loginConn(m_sub);
    ASSERT_GT(conn, 1);
    EXPECT_EQ(subscribedOn(m_sub, conn), std::set<std::string>{"00700"});
    // Looks at each subscribe request of the new link. The set above would not show 00005 being
    // subscribed again and then taken back.
    for (const auto& carrier : m_sub.carriers("SUBSCRIBE_REQ")) {
        if (carrier.value("conn", 0) == conn) {
            EXPECT_EQ(carrier["body"]["baseInfo"][0].value("code", ""), "00700") << carrier.dump();
        }
    }
    // And nothing of the old link is written on the new one.
    EXPECT_TRUE(m_sub.carriers("UNSUBSCRIBE_REQ").size() <= (GetParam().whileDown ? 0u : 1u));
}

INSTANTIATE_TEST_SUITE_P(Rows, QuoteUnsubscribeDuringADrop,
                         ::testing::Values(DropRow{"whileDown", true}, DropRow{"cutByTheDrop", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Released quote connections end their links with a close frame: the server sees 1000, not a cut.
TEST_F(QuoteStartupTest, ReleaseClosesBothQuoteLinksNormally)
{
    markets(true, true);
    login();
    ASSERT_TRUE(waitStatus(13));
    m_center->Release();
    for (CQuotePeer* peer : {&m_sub, &m_qry}) {
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !peer->reports("closed").empty(); }));
        EXPECT_EQ(peer->reports("closed")[0].value("code", 0), 1000);
    }
}

// The links' end at the release (every close) is no failure: no error line, no status.
TEST_F(QuoteStartupTest, TheLinksEndAtTheReleaseLogsNoFailure)
{
    markets(true, true);
    login();
    ASSERT_TRUE(waitStatus(13));
    // Attached after the login, so that the captured lines are those of the release.
    auto capture = CLogCapture::attach();
    m_center->Release();
    for (CQuotePeer* peer : {&m_sub, &m_qry}) {
        // Both closes have to be seen before the capture ends, otherwise a line written while a
        // link closes could be missed.
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !peer->reports("closed").empty(); }));
    }
    for (const std::string& line : capture->finish()) {
        // Two checks for each line: the text of a failed connection at any level, and the mark of
        // an error line with any text.
        EXPECT_EQ(line.find("连接失败"), std::string::npos) << line;
        EXPECT_EQ(line.find("[ERR]"), std::string::npos) << line;
    }
}
