// The OMS futures trade client against the ws stand-in with its fixture accounts and the real
// data center: the login and its carriers, the OMS texts, reconnections that log in again, an
// unreachable gateway, another account logged in during the retry, the heartbeat of the accounts
// flagged is_connect_gts, stock requests that stay off the link, a log without the password, and
// trade-password resets that open the link without a login.

#include <QDateTime>
#include <QTimer>

#include <deque>

#include "ayers_data.pb.h"
#include "bussiness/omsClient/oms_fixture.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "datacenter/account_data.h"
#include "datacenter/user_data/user_data.h"

namespace oms_test {
namespace {

using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::oms::COmsLinkOptions;
using norva::pylon::oms::COmsTrdClient;
namespace dc = norva::pylon::datacenter;
namespace ag = norva::ayers_gateway;

// The fixture gateway's password; no log line may hold it.
const char* const kPassword = "Pw#7788x";

using Codes = std::vector<std::pair<int, std::string>>;

class OmsTrdClientTest : public OmsWorldTest
{
protected:
    void SetUp() override
    {
        OmsWorldTest::SetUp();
        for (const auto& [number, type, gts] : {std::tuple{"F1001", "FUTURES", true}, std::tuple{"S2001", "STOCK", false}}) {
            auto info = std::make_shared<dc::CAccountInfo>();
            info->set_tradeaccountnumber(number);
            info->set_type(type);
            info->set_tradeaccounttype(std::string(type) == "FUTURES" ? "FUTURES_MARGIN" : "STOCK_OPTIONS_CASH");
            if (std::string(type) == "FUTURES") {
                info->mutable_future()->set_is_connect_gts(gts);
            }
            auto store = std::make_shared<dc::CAccountData>(3000);
            store->setAccountInfo(info);
            m_dataCenter->addAccount(number, store);
        }
        m_user = std::make_shared<dc::CUserData>(100);
        auto login = std::make_shared<dc::CUserBaseInfo>();
        login->set_access_token("oms-token");
        login->set_deviceid("dev-42");
        m_user->setLoginToken(login);
    }

    void start(int reconnectMs = 3000, int heartbeatMs = 45000, int resetLinkWaitMs = 15000)
    {
        m_peer = std::make_unique<COmsPeer>(std::vector<std::string>{"--fixtures"});
        ASSERT_GT(m_peer->port(), 0);
        COmsLinkOptions link;
        link.requestTimeoutSecond = 5;
        link.reconnectMs = reconnectMs;
        norva::pylon::zhongtai::CTradeTimings timings;
        timings.requestTimeoutSecond = 5;
        timings.accountSeriesPauseMs = 50;
        timings.heartbeatIntervalMs = heartbeatMs;
        timings.resetLinkWaitMs = resetLinkWaitMs;
        m_client = std::make_unique<COmsTrdClient>(&m_loop, m_peer->address(), link, timings, m_dataCenter);
        m_client->SetUserData(m_user);
        const auto record = [this](bool connect) {
            return [this, connect](EInitAccStatus status, const QString& text) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_codes.emplace_back(connect ? status + 100 : status, text.toStdString());
            };
        };
        QObject::connect(m_client.get(), &COmsTrdClient::sigLoginStatus, m_client.get(), record(false),
                         Qt::DirectConnection);
        QObject::connect(m_client.get(), &COmsTrdClient::sigConnectStatus, m_client.get(), record(true),
                         Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &COmsTrdClient::sigOrderNotify, m_client.get(),
            [this](IMessagePtr data, IMessagePtr error, int type) {
                const auto* order = dynamic_cast<const tg::FutureOrderInfo*>(data.get());
                std::lock_guard<std::mutex> lock(m_mutex);
                m_notices.emplace_back(type, order != nullptr ? order->order_no() : (error ? "error" : ""));
            },
            Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &COmsTrdClient::sigResetPwdRsp, m_client.get(),
            [this](IMessagePtr data) {
                const auto* reply = dynamic_cast<const ag::ResetPasswordRsp*>(data.get());
                std::lock_guard<std::mutex> lock(m_mutex);
                m_resets.emplace_back("ok", reply != nullptr ? reply->client_acc_code() : "?");
            },
            Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &COmsTrdClient::sigResetPwdAccountErrorRsp, m_client.get(),
            [this](QString account, QString text) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_resets.emplace_back(account.toStdString(), text.toStdString());
            },
            Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &COmsTrdClient::sigReconnect, m_client.get(),
            [this](int count) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_reconnects.push_back(count);
            },
            Qt::DirectConnection);
    }
    void TearDown() override
    {
        m_client.reset();
        m_peer.reset();
        OmsWorldTest::TearDown();
    }

    Codes codes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_codes;
    }
    std::vector<std::pair<int, std::string>> notices()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_notices;
    }
    std::vector<std::pair<std::string, std::string>> resets()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_resets;
    }
    void resetF1001()
    {
        auto request = std::make_shared<tg::ResetPassWordReq>();
        request->set_account("F1001");
        request->set_email("f1001@example.com");
        m_client->DoResetFuturePwd(request);
    }
    std::vector<int> reconnects()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reconnects;
    }
    bool waitForStatus(int code, const std::string& text, size_t times = 1, std::chrono::milliseconds timeout = 15s)
    {
        return WaitUntil(
            [&] {
                size_t n = 0;
                for (const auto& c : codes()) {
                    n += c.first == code && c.second == text;
                }
                return n >= times;
            },
            timeout);
    }
    // The carriers of one type name the gateway received, in order.
    std::vector<json> carriers(const std::string& type)
    {
        std::vector<json> out;
        for (const json& c : m_peer->carriers()) {
            if (c["carrier"].value("type", "") == type) {
                out.push_back(c);
            }
        }
        return out;
    }
    bool waitCarriers(const std::string& type, size_t n, std::chrono::milliseconds timeout = 15s)
    {
        return WaitQt([&] { return carriers(type).size() >= n; }, timeout);
    }
    std::shared_ptr<dc::CAccountInfo> info(const std::string& number)
    {
        const auto store = m_dataCenter->getAccount(number);
        return store ? store->getAccountInfo() : nullptr;
    }
    void loginF1001()
    {
        m_client->DoInitLogin("F1001", kPassword, "");
        ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    }

    std::shared_ptr<dc::CUserData> m_user;
    std::unique_ptr<COmsPeer> m_peer;
    std::unique_ptr<COmsTrdClient> m_client;
    std::mutex m_mutex;
    Codes m_codes;
    std::vector<std::pair<std::string, std::string>> m_resets;  // ("ok", account) or (account, failure)
    std::vector<std::pair<int, std::string>> m_notices;
    std::vector<int> m_reconnects;
    // Answer collectors outlive the client.
    CAnswers& fresh() { return m_answerStore.emplace_back(); }
    std::deque<CAnswers> m_answerStore;
};

TEST_F(OmsTrdClientTest, LoginGoesOverTheLinkWithTheOmsTexts)
{
    start();
    const double before = static_cast<double>(QDateTime::currentDateTime().addDays(1).toMSecsSinceEpoch()) * 1000.0;
    loginF1001();
    ASSERT_TRUE(waitCarriers("QUERY_BALANCE_REQ", 1));
    EXPECT_EQ(codes(), (Codes{{5, "正在建立链接..."},
                              {7, "正在尝试登录..."},
                              {8, "登录成功,正在初始化账号数据..."},
                              {21, "登录成功..."},
                              {8, "正在加载账号资金数据..."}}));
    const json login = carriers("LOGIN_REQ").at(0);
    const double seriesId = std::stod(login["carrier"]["series_id"].get<std::string>());
    EXPECT_GE(seriesId, before);
    EXPECT_LE(seriesId, before + 60e6);
    EXPECT_EQ(login["carrier"]["platform"], "PC");
    EXPECT_EQ(login["carrier"]["device_id"], "dev-42");
    EXPECT_EQ(login["inner"]["account"], "F1001");
    EXPECT_EQ(login["inner"]["pwd"], kPassword);
    EXPECT_FALSE(login["inner"].contains("ip_address"));
    EXPECT_FALSE(login["carrier"].contains("version"));
    const auto record = info("F1001");
    EXPECT_TRUE(record->is_login());
    EXPECT_EQ(record->session_id(), 9001u);
    EXPECT_TRUE(record->future().is_oms_account());
    // The series of the login: positions, orders, matches, balance, all with the session.
    for (const char* type : {"QUERY_POSITION_SUM_REQ", "QUERY_ORDER_REQ", "QUERY_MATCH_REQ", "QUERY_BALANCE_REQ"}) {
        ASSERT_EQ(carriers(type).size(), 1u) << type;
        EXPECT_EQ(carriers(type)[0]["inner"]["session_id"], "9001") << type;
    }
    const auto store = m_dataCenter->getAccount("F1001");
    EXPECT_TRUE(WaitUntil([&] { return store->getData(dc::recordTypeId<tg::MatchInfo>(), "M-2") != nullptr; }));

    // A refused login: the OMS text with ASCII comma and colon.
    m_client->DoLoginReq("F1001", "wrong", "", [this](IMessagePtr rsp, IMessagePtr error, const bool& first) {
        m_client->onRespone(rsp, error, first, tg::LOGIN_RSP, nullptr);
    });
    EXPECT_TRUE(waitForStatus(17, "登录失败,原因:账号或密码错误"));
    EXPECT_EQ(m_peer->count("connect"), 1u);
}

TEST_F(OmsTrdClientTest, ADropLogsTheAccountInAgainAndALoginDuringTheRetryTakesOver)
{
    start();
    loginF1001();
    ASSERT_TRUE(m_peer->tell({"drop"}));
    const auto dropped = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitForStatus(1, "链接失败,原因:断开链接"));
    ASSERT_TRUE(WaitUntil([&] { return reconnects() == std::vector<int>{1}; }));
    ASSERT_TRUE(m_peer->waitCount("connect", 2, 10s));
    ASSERT_TRUE(waitCarriers("LOGIN_REQ", 2));
    const double gap = std::chrono::duration<double>(std::chrono::steady_clock::now() - dropped).count();
    EXPECT_GE(gap, 2.9);
    EXPECT_LE(gap, 8.0);  // 3 to 4 s unloaded
    EXPECT_TRUE(waitForStatus(7, "正在尝试登录...", 2));
    const json again = carriers("LOGIN_REQ")[1];
    EXPECT_EQ(again["inner"]["account"], "F1001");
    EXPECT_EQ(again["inner"]["pwd"], kPassword);
    ASSERT_TRUE(waitForStatus(21, "登录成功...", 2));

    // Another drop; while the link retries another account logs in: that one goes out.
    ASSERT_TRUE(m_peer->tell({"drop"}));
    ASSERT_TRUE(waitForStatus(1, "链接失败,原因:断开链接", 2));
    m_client->DoInitLogin("F9999", kPassword, "");
    EXPECT_TRUE(waitForStatus(5, "正在建立链接...", 2));
    ASSERT_TRUE(waitCarriers("LOGIN_REQ", 3, 10s));
    std::this_thread::sleep_for(300ms);
    const auto logins = carriers("LOGIN_REQ");
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_EQ(logins[2]["inner"]["account"], "F9999");
    EXPECT_EQ(m_peer->count("connect"), 3u);
}

TEST_F(OmsTrdClientTest, AnUnreachableGatewayIsToldOnceAndTheLoginGoesAheadWhenItIsUp)
{
    start(300);
    ASSERT_TRUE(m_peer->tell({"stop"}));
    m_client->DoInitLogin("F1001", kPassword, "");
    ASSERT_TRUE(waitForStatus(1, "链接失败,原因:断开链接"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(codes(), (Codes{{5, "正在建立链接..."}, {1, "链接失败,原因:断开链接"}}));
    ASSERT_TRUE(m_peer->tell({"restart"}));
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    EXPECT_EQ(carriers("LOGIN_REQ").size(), 1u);
}

TEST_F(OmsTrdClientTest, HeartbeatsServeTheFlaggedAccountAndStockStaysOffTheLink)
{
    start(3000, 400);
    loginF1001();
    ASSERT_TRUE(waitCarriers("ACCOUNT_HEARTBEAT_REQ", 2, 10s));
    const auto beats = carriers("ACCOUNT_HEARTBEAT_REQ");
    EXPECT_EQ(beats[0]["inner"]["account"], "F1001");
    EXPECT_EQ(beats[0]["inner"]["session_id"], "9001");
    EXPECT_GE(beats[1]["at"].get<int64_t>() - beats[0]["at"].get<int64_t>(), 300);
    // Not flagged: the socket.io client serves it, this one sends nothing.
    m_dataCenter->getAccount("F1001")->updateAccountInfo(
        [](dc::CAccountInfo& record) { record.mutable_future()->set_is_connect_gts(false); });
    WaitQt([] { return false; }, 600ms);
    const size_t settled = carriers("ACCOUNT_HEARTBEAT_REQ").size();
    WaitQt([] { return false; }, 1200ms);
    EXPECT_EQ(carriers("ACCOUNT_HEARTBEAT_REQ").size(), settled);

    // A logged-in stock account: its heartbeat and its fetch build nothing for this link.
    m_dataCenter->setCurrentAccount("S2001");
    m_dataCenter->getAccount("S2001")->updateAccountInfo([](dc::CAccountInfo& record) { record.set_is_login(true); });
    const size_t sent = m_peer->count("cmd");
    m_client->onHeartBeat();
    m_client->DoStockFetchAccData("S2001", false, true);
    m_client->DoStockReqAccData(norva::ayers_gateway::PORTFOLIO_REQ, true, false);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(m_peer->count("cmd"), sent);
    EXPECT_EQ(m_peer->count("badcmd"), 0u);
    EXPECT_EQ(m_client->trade().core().session().m_strStockAccount, "S2001");
}

std::shared_ptr<tg::InsertOrderReq> LimitOrder()
{
    auto order = std::make_shared<tg::InsertOrderReq>();
    order->set_instr_code("HSIF5");
    order->set_exchange(static_cast<norva::trade::common::ExchangeType>(6));
    order->set_direct(static_cast<tg::BSDirectType>(1));
    order->set_order_type(tg::LIMIT);
    order->set_price(2345600);
    order->set_precision(2);
    order->set_vol(1);
    return order;
}

// The program's close releases the event loops while an account is still logged in: the
// heartbeat timer that keeps running on the GUI thread until the exit sends nothing on them, and
// neither does an order.
TEST_F(OmsTrdClientTest, NothingIsWrittenOnReleasedLoops)
{
    start(3000, 150);
    loginF1001();
    ASSERT_TRUE(waitCarriers("ACCOUNT_HEARTBEAT_REQ", 1, 10s));
    m_loop.Release();
    const size_t before = carriers("ACCOUNT_HEARTBEAT_REQ").size();
    WaitQt([] { return false; }, 900ms);
    m_client->onHeartBeat();
    m_client->DoInsertOrdReq(LimitOrder(), nullptr);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(carriers("ACCOUNT_HEARTBEAT_REQ").size(), before);
    EXPECT_TRUE(carriers("INSERT_ORDER_REQ").empty());
    // As in the program, the client is not taken down after its loops (its socket went with
    // them); its heartbeat stops here instead of at the exit.
    if (auto* beat = m_client->trade().findChild<QTimer*>(QStringLiteral("zhongtaiHeartBeat"))) {
        beat->stop();
    }
    (void)m_client.release();
}

// Orders over the link: an insert while it is down reaches its ticket; the first push of the new
// order announces the insert; a refused cancel reaches its callback as 193 and leaves nothing
// pending; a failed order of an unknown number is not announced.
TEST_F(OmsTrdClientTest, OrdersKeepTheirBookkeepingOverTheLink)
{
    start();
    CAnswers& down = fresh();
    m_client->DoInsertOrdReq(LimitOrder(), down.callback());
    ASSERT_EQ(down.count(), 1u);
    ASSERT_TRUE(down.at(0).error);
    EXPECT_EQ(down.at(0).error->err_id(), 3u);
    EXPECT_EQ(down.at(0).error->err_type(), static_cast<uint64_t>(tg::INSERT_ORDER_RSP));
    EXPECT_FALSE(m_client->trade().core().session().m_bOrderAdding);
    EXPECT_TRUE(m_client->trade().core().session().m_mapSeriesOrder.empty());

    loginF1001();
    CAnswers& placed = fresh();
    m_client->DoInsertOrdReq(LimitOrder(), placed.callback());
    ASSERT_TRUE(WaitUntil([&] { return !notices().empty(); }));
    EXPECT_EQ(notices()[0], (std::pair<int, std::string>{tg::INSERT_ORDER_RSP, "OMS-1"}));
    const json insert = carriers("INSERT_ORDER_REQ").at(0);
    EXPECT_EQ(insert["inner"]["account"], "F1001");
    EXPECT_EQ(insert["inner"]["session_id"], "9001");
    EXPECT_FALSE(m_client->trade().core().session().m_bOrderAdding);

    ASSERT_TRUE(m_peer->tell({"fixtures", false}));
    auto working = std::make_shared<tg::FutureOrderInfo>();
    working->set_account("F1001");
    working->set_order_no("OMS-1");
    CAnswers& cancelled = fresh();
    m_client->DoCancelOrdReq(working, cancelled.callback());
    ASSERT_TRUE(waitCarriers("CANCEL_ORDER_REQ", 1));
    EXPECT_EQ(m_client->trade().core().session().m_setPendingOrder.count("OMS-1"), 1u);
    const std::string series = carriers("CANCEL_ORDER_REQ")[0]["carrier"]["series_id"];
    ASSERT_TRUE(m_peer->tell({"reply", series, {{"code", 5}, {"msg", "order finished"}}, tg::CANCEL_ORDER_RSP}));
    ASSERT_TRUE(cancelled.waitFor(1));
    ASSERT_TRUE(cancelled.at(0).error);
    EXPECT_EQ(cancelled.at(0).error->err_type(), static_cast<uint64_t>(tg::CANCEL_ORDER_RSP));
    EXPECT_EQ(cancelled.at(0).error->err_msg(), "order finished");
    const auto session = m_client->trade().core().session();
    EXPECT_TRUE(session.m_setPendingOrder.empty());
    EXPECT_EQ(session.m_mapSeriesOrder.count(std::stoull(series)), 0u);

    // A failed order the client never announced: nothing.
    const size_t before = notices().size();
    tg::FutureOrderInfo failed;
    failed.set_account("F1001");
    failed.set_order_no("NEVER-SEEN");
    failed.set_state(tg::FAIL);
    tg::TradeMsgCarrier push;
    push.set_type(tg::PUSH_ORDER);
    push.set_data(failed.SerializeAsString());
    ASSERT_TRUE(m_peer->tell({"raw", Hex(push.SerializeAsString())}));
    WaitQt([] { return false; }, 500ms);
    EXPECT_EQ(notices().size(), before);
}

// Sessions that end with their link: after a drop the account is logged in again and stays so;
// nothing of the old session goes out, and a later order carries the new one.
TEST_F(OmsTrdClientTest, ADropWithSessionsOfTheLinkKeepsTheAccountLoggedIn)
{
    start(500);
    ASSERT_TRUE(m_peer->tell({"sessions", true}));
    loginF1001();
    ASSERT_TRUE(waitCarriers("QUERY_BALANCE_REQ", 1));
    const uint64_t first = info("F1001")->session_id();
    const size_t mark = codes().size();
    const size_t sent = m_peer->carriers().size();
    ASSERT_TRUE(m_peer->tell({"drop"}));
    ASSERT_TRUE(waitForStatus(21, "登录成功...", 2));
    ASSERT_TRUE(waitCarriers("QUERY_BALANCE_REQ", 2));
    WaitQt([] { return false; }, 1500ms);
    const uint64_t second = info("F1001")->session_id();
    EXPECT_NE(second, first);
    EXPECT_TRUE(info("F1001")->is_login());
    const Codes all = codes();
    EXPECT_EQ(Codes(all.begin() + static_cast<long>(mark), all.end()),
              (Codes{{1, "链接失败,原因:断开链接"},
                     {7, "正在尝试登录..."},
                     {8, "登录成功,正在初始化账号数据..."},
                     {21, "登录成功..."},
                     {8, "正在加载账号资金数据..."}}))
        << "no reset, no dropped account";
    std::vector<std::string> after;
    const auto carried = m_peer->carriers();
    for (size_t i = sent; i < carried.size(); ++i) {
        after.push_back(carried[i]["carrier"].value("type", ""));
        if (after.back() != "LOGIN_REQ") {
            EXPECT_EQ(carried[i]["inner"].value("session_id", ""), std::to_string(second)) << after.back();
        }
    }
    EXPECT_EQ(after, (std::vector<std::string>{"LOGIN_REQ", "QUERY_POSITION_SUM_REQ", "QUERY_ORDER_REQ",
                                               "QUERY_MATCH_REQ", "QUERY_BALANCE_REQ"}));

    CAnswers& placed = fresh();
    m_client->DoInsertOrdReq(LimitOrder(), placed.callback());
    ASSERT_TRUE(WaitUntil([&] { return !notices().empty(); }));
    EXPECT_EQ(notices()[0].first, tg::INSERT_ORDER_RSP);
    EXPECT_EQ(carriers("INSERT_ORDER_REQ").at(0)["inner"]["session_id"], std::to_string(second));
    EXPECT_EQ(placed.count(), 0u);
}

// The reply to an insert is lost in a drop and its pushes follow the re-login: the order is
// announced and filed, and its ticket never hears of a failure, also after the time-out.
TEST_F(OmsTrdClientTest, AnInsertWhoseReplyIsLostIsAnsweredByItsPushes)
{
    start(500);
    loginF1001();
    ASSERT_TRUE(m_peer->tell({"withhold", tg::INSERT_ORDER_REQ, "login"}));
    CAnswers& ticket = fresh();
    m_client->DoInsertOrdReq(LimitOrder(), ticket.callback());
    ASSERT_TRUE(waitCarriers("INSERT_ORDER_REQ", 1));
    ASSERT_TRUE(m_peer->tell({"drop"}));
    ASSERT_TRUE(WaitUntil([&] { return notices().size() >= 2; }));
    EXPECT_EQ(notices()[0], (std::pair<int, std::string>{tg::INSERT_ORDER_RSP, "OMS-1"}));
    EXPECT_EQ(notices()[1].first, tg::PUSH_MATCH);
    const auto store = m_dataCenter->getAccount("F1001");
    const auto filed = [&] { return store->getDataAs<tg::FutureOrderInfo>(dc::recordTypeId<tg::FutureOrderInfo>(), "OMS-1"); };
    ASSERT_TRUE(WaitUntil([&] { return filed() && filed()->state() == tg::FINISHED; }));
    // Past the request's time-out (5 s here).
    WaitQt([] { return false; }, 6s);
    EXPECT_EQ(ticket.count(), 0u) << "a filled order is never told failed";
    EXPECT_EQ(filed()->state(), tg::FINISHED);
}

// A cancel left unanswered, a second one that ends the order: the first one's time-out comes
// after the order is gone and tells its ticket nothing, and nothing of it stays pending.
TEST_F(OmsTrdClientTest, ALateTimeOutOfACancelOfAnOrderThatEndedTellsNothing)
{
    start(500);
    loginF1001();
    ASSERT_TRUE(m_peer->tell({"orders", "queued"}));
    m_client->DoInsertOrdReq(LimitOrder(), fresh().callback());
    const auto store = m_dataCenter->getAccount("F1001");
    const auto filed = [&] { return store->getDataAs<tg::FutureOrderInfo>(dc::recordTypeId<tg::FutureOrderInfo>(), "OMS-1"); };
    ASSERT_TRUE(WaitUntil([&] { return filed() && filed()->state() == tg::QUEUED; }));

    ASSERT_TRUE(m_peer->tell({"withhold", tg::CANCEL_ORDER_REQ, "never"}));
    CAnswers& first = fresh();
    m_client->DoCancelOrdReq(std::make_shared<tg::FutureOrderInfo>(*filed()), first.callback());
    ASSERT_TRUE(waitCarriers("CANCEL_ORDER_REQ", 1));
    CAnswers& second = fresh();
    m_client->DoCancelOrdReq(std::make_shared<tg::FutureOrderInfo>(*filed()), second.callback());
    ASSERT_TRUE(waitCarriers("CANCEL_ORDER_REQ", 2));
    ASSERT_TRUE(WaitUntil([&] { return filed()->state() == tg::CANCELED; }));
    // Past the first one's time-out (5 s here).
    WaitQt([] { return false; }, 6s);
    EXPECT_EQ(first.count(), 0u) << "a cancelled order is never told a failed cancel";
    EXPECT_EQ(second.count(), 0u);
    const auto session = m_client->trade().core().session();
    EXPECT_TRUE(session.m_mapSeriesOrder.empty());
    EXPECT_EQ(session.m_setPendingOrder.count("OMS-1"), 0u);
    EXPECT_EQ(filed()->state(), tg::CANCELED);
}

TEST_F(OmsTrdClientTest, TheLogHoldsNoPassword)
{
    const size_t mark = LogMark();
    start();
    loginF1001();
    m_client->DoLogoutReq();
    ASSERT_TRUE(waitForStatus(14, "登出成功"));
    m_client.reset();
    EXPECT_GE(WaitLogLines(mark, {"LOGOUT_RSP"}, 1), 1u);
    EXPECT_TRUE(LogLines(mark, {kPassword}).empty());
    EXPECT_FALSE(LogLines(mark, {"LOGIN_REQ"}).empty());
}

// A fetch of a logged-out account opens the link; the link ending later, by the terminal's close
// or a drop, is no failed connect of that fetch: no ERR line for it.
TEST_F(OmsTrdClientTest, AFetchOverAnOpenedLinkLogsNoFailureWhenTheLinkEnds)
{
    const size_t mark = LogMark();
    start();
    m_dataCenter->setCurrentAccount("F1001");
    m_client->DoFetchAccData("", true);
    ASSERT_TRUE(waitCarriers("QUERY_FREE_BALANCE_REQ", 1));
    m_peer.reset();
    ASSERT_TRUE(WaitUntil([&] { return !reconnects().empty(); }));
    m_client.reset();
    EXPECT_EQ(LogLines(mark, {"[ERR]", "futures fetch"}), std::vector<std::string>{});
    EXPECT_EQ(LogLines(mark, {"futures fetch: the link closed"}).size(), 1u);
}

// A forgotten password is reset before any login: the link opens for it, the reset goes out once
// without a login, and a later login still becomes the link's own.
TEST_F(OmsTrdClientTest, AResetOfANeverLoggedInAccountOpensTheLinkAndGoesOutOnce)
{
    start();
    resetF1001();
    ASSERT_TRUE(waitCarriers("RESET_PWD_REQ", 1));
    const json reset = carriers("RESET_PWD_REQ")[0];
    EXPECT_EQ(reset["inner"]["account"], "F1001");
    EXPECT_EQ(reset["inner"]["email"], "f1001@example.com");
    EXPECT_TRUE(carriers("LOGIN_REQ").empty());
    const std::string series = reset["carrier"]["series_id"];
    ASSERT_TRUE(m_peer->tell({"reply", series, {{"code", 0}}, tg::RESET_PWD_RSP, "ResetPassWordRsp",
                              {{"account", "F1001"}}}));
    ASSERT_TRUE(WaitUntil([&] { return resets().size() == 1; }));
    EXPECT_EQ(resets()[0], std::make_pair(std::string("ok"), std::string("F1001")));

    // A refused reset names its account.
    resetF1001();
    ASSERT_TRUE(waitCarriers("RESET_PWD_REQ", 2));
    const std::string second = carriers("RESET_PWD_REQ")[1]["carrier"]["series_id"];
    ASSERT_TRUE(m_peer->tell({"reply", second, {{"code", 5}, {"msg", "no such e-mail"}}, tg::RESET_PWD_RSP}));
    ASSERT_TRUE(WaitUntil([&] { return resets().size() == 2; }));
    EXPECT_EQ(resets()[1].first, "F1001");
    EXPECT_EQ(resets()[1].second.rfind("修改失败,原因:", 0), 0u) << resets()[1].second;

    loginF1001();
    ASSERT_TRUE(m_peer->tell({"drop"}));
    ASSERT_TRUE(waitCarriers("LOGIN_REQ", 2));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(carriers("RESET_PWD_REQ").size(), 2u);
    EXPECT_EQ(m_peer->count("connect"), 2u);
}

// A gateway that cannot be reached fails the reset after the bounded wait, with nothing sent; a
// garbled answer fails it by its time-out; the gateway back, the next reset is answered.
TEST_F(OmsTrdClientTest, AResetFailsBoundedWithoutALinkOrAGoodAnswerAndTheNextGoesThrough)
{
    start(300, 45000, 1500);
    ASSERT_TRUE(m_peer->tell({"stop"}));
    const auto asked = std::chrono::steady_clock::now();
    resetF1001();
    ASSERT_TRUE(WaitUntil([&] { return resets().size() == 1; }, 10s));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_GE(waited, 1.4);
    EXPECT_LE(waited, 6.0);
    EXPECT_EQ(resets()[0], std::make_pair(std::string("F1001"), std::string("修改失败,原因:无法连接交易服务器")));

    ASSERT_TRUE(m_peer->tell({"restart"}));
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(carriers("RESET_PWD_REQ").empty()) << "a failed reset went out later";

    resetF1001();
    ASSERT_TRUE(waitCarriers("RESET_PWD_REQ", 1));
    ASSERT_TRUE(m_peer->tell({"raw", "ffffffff0a0b0c"}));
    ASSERT_TRUE(WaitUntil([&] { return resets().size() == 2; }, 15s));
    EXPECT_EQ(resets()[1].first, "F1001");

    resetF1001();
    ASSERT_TRUE(waitCarriers("RESET_PWD_REQ", 2));
    const std::string series = carriers("RESET_PWD_REQ")[1]["carrier"]["series_id"];
    ASSERT_TRUE(m_peer->tell({"reply", series, {{"code", 0}}, tg::RESET_PWD_RSP, "ResetPassWordRsp",
                              {{"account", "F1001"}}}));
    ASSERT_TRUE(WaitUntil([&] { return resets().size() == 3; }));
    EXPECT_EQ(resets()[2].first, "ok");
    EXPECT_EQ(carriers("RESET_PWD_REQ").size(), 2u);
}

}  // namespace
}  // namespace oms_test
