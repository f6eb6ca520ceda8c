// Futures and stock logins and logouts of the socket.io trade client against the scripted trade
// gateway with its fixture accounts: the status sequences, the wire requests, the account data
// that follows, the connect continuations across reconnections, the heartbeat and the log.

#include "bussiness/zhongtai/trade_gateway_fixture.h"
#include "support/hkfe_month.h"

#include <QTimer>


namespace trade_test {
namespace {

using Codes = std::vector<std::pair<int, std::string>>;

using TradeSessionTest = TradeGatewayTest;

// Disconnected: connect (5), log in (7) with the "auth" address and no new password, accepted (8,
// 21); then the account series, paced, the balance query announced by its status; every reply
// lands in the account's store and the store reaches the quote client.
TEST_F(TradeSessionTest, FuturesLoginWhileDisconnected)
{
    start();
    const auto store = account("F1001");
    CFiled<tg::FutureOrderInfo> orders(store);
    m_client->DoInitLogin("F1001", kPassword, "");
    const CCommand login = command("/futures");
    ASSERT_EQ(login.type, "LOGIN_REQ");
    EXPECT_EQ(login.inner["account"], "F1001");
    EXPECT_EQ(login.inner["pwd"], kPassword);
    EXPECT_EQ(login.inner["ip_address"], "1.2.3.4");
    EXPECT_FALSE(login.inner.contains("new_pwd"));
    EXPECT_FALSE(login.inner.contains("change_pwd"));

    std::vector<CCommand> series;
    for (int i = 0; i < 4; ++i) {
        series.push_back(command("/futures"));
    }
    const std::vector<std::string> types = {"QUERY_POSITION_SUM_REQ", "QUERY_ORDER_REQ", "QUERY_MATCH_REQ",
                                            "QUERY_BALANCE_REQ"};
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(types[i]);
        EXPECT_EQ(series[i].type, types[i]);
        EXPECT_EQ(series[i].inner["account"], "F1001");
        EXPECT_EQ(series[i].inner["session_id"], "9001");
        if (i > 0) {
            EXPECT_GE(series[i].atMs - series[i - 1].atMs, kMinGapMs);
        }
    }
    ASSERT_TRUE(waitForStatus(8, "正在加载账号资金数据..."));
    EXPECT_EQ(codes(), (Codes{{5, "正在建立链接..."},
                              {7, "正在尝试登录..."},
                              {8, "登录成功,正在初始化账号数据..."},
                              {21, "登录成功..."},
                              {8, "正在加载账号资金数据..."}}));

    const auto record = info("F1001");
    EXPECT_TRUE(record->is_login());
    EXPECT_EQ(record->session_id(), 9001u);
    EXPECT_TRUE(record->future().is_oms_account());
    EXPECT_EQ(m_dataCenter->getCurrentFutureAccount(), store);
    ASSERT_FALSE(quoteAccounts().empty());
    EXPECT_EQ(quoteAccounts().front(), store);
    EXPECT_TRUE(store->getData(typeId<tg::UsrLoginRsp>(), "F1001"));

    // Orders [A, B, C] filed C, B, A with converted codes; the balance total always, the
    // currencies of the own account only; positions under their contract code.
    ASSERT_TRUE(WaitUntil([&] { return store->getData(typeId<tg::QueryFutureBalanceRsp>(), "F1001") != nullptr; }));
    EXPECT_EQ(orders.keys(), (std::vector<std::string>{"O-C", "O-B", "O-A"}));
    const auto order = store->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), "O-A");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->instr_code(), "HSI2501") << "counter code HSIC5, the main contract skipped";
    for (const char* key : {"HKDSum", "HKD", "USD"}) {
        EXPECT_TRUE(store->getData(typeId<tg::FutureBalance>(), key)) << key;
    }
    EXPECT_FALSE(store->getData(typeId<tg::FutureBalance>(), "CNY")) << "another account's balance";
    // The stand-in's position is this month's contract, which the table of 2025 lacks: filed under
    // its own code.
    EXPECT_TRUE(store->getData(typeId<tg::PositionInfo>(), norva::test::hkfeMonthCode("HSI")));
    EXPECT_TRUE(store->getData(typeId<tg::PositionInfo>(), "XYZ"));
    EXPECT_TRUE(store->getData(typeId<tg::MatchInfo>(), "M-2"));
}

// With the gateway down the login reports the failure, then goes ahead once it is back; a login
// continuation answers every reconnection with a new login.
TEST_F(TradeSessionTest, GatewayDownThenBack)
{
    start();
    tell({"stop"});
    m_client->DoInitLogin("F1001", kPassword, "");
    ASSERT_TRUE(waitForStatus(1, "链接失败,原因:断开链接"));
    EXPECT_EQ(codes().front(), (std::pair<int, std::string>{5, "正在建立链接..."}));
    tell({"restart"});
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    EXPECT_EQ(command("/futures").type, "LOGIN_REQ");

    // A dropped link: the same continuation logs in again with the kept password.
    tell({"drop"});
    CCommand again;
    for (int i = 0; i < 8 && again.type != "LOGIN_REQ"; ++i) {
        again = command("/futures");
    }
    EXPECT_EQ(again.type, "LOGIN_REQ");
    EXPECT_EQ(again.inner["pwd"], kPassword);
}

// A two-factor code on the carrier is a failed login; inside a good carrier it asks for the
// second factor and the account stays logged out with the session kept.
TEST_F(TradeSessionTest, TwoFactorCode)
{
    start({});
    connectAndAuth();
    m_client->DoInitLogin("F1001", kPassword, "");
    const CCommand login = command("/futures");
    tell({"reply", "/futures", std::to_string(login.seriesId), {{"code", 10003}, {"msg", "2fa"}}, 104});
    ASSERT_TRUE(waitForStatus(17, "登录失败，原因：需要动态认证"));
    EXPECT_EQ(codes(), (Codes{{7, "正在尝试登录..."}, {17, "登录失败，原因：需要动态认证"}}));

    clearStatuses();
    tell({"fixtures", true});
    m_client->DoInitLogin("F2FA", kPassword, "");
    ASSERT_TRUE(waitForStatus(9, "需要动态认证"));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(codes(), (Codes{{7, "正在尝试登录..."}, {9, "需要动态认证"}}));
    const auto record = info("F2FA");
    ASSERT_TRUE(record) << "an unknown number gets a store of its own";
    EXPECT_FALSE(record->is_login());
    EXPECT_EQ(record->session_id(), 9002u);
    EXPECT_EQ(record->type(), "FUTURES");
    EXPECT_NE(m_dataCenter->getCurrentFutureAccount(), account("F2FA")) << "registered, not current";
}

// Logout: 11 then 14 and the session gone; a 9996 on a logged-in account is a dropped session;
// stock 12 then 15.
TEST_F(TradeSessionTest, Logouts)
{
    start();
    m_client->DoInitLogin("F1001", kPassword, "");
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    clearStatuses();
    m_client->DoLogoutReq();
    ASSERT_TRUE(waitForStatus(14, "登出成功"));
    EXPECT_EQ(codes(), (Codes{{11, ""}, {14, "登出成功"}}));
    EXPECT_FALSE(info("F1001")->is_login());
    EXPECT_EQ(info("F1001")->session_id(), 0u);
    EXPECT_EQ(m_client->core().session().m_nSessionId, 0u);
    EXPECT_TRUE(m_client->core().session().m_strAccount.empty());
    EXPECT_EQ(m_dataCenter->getCurrentAccount(), account("F1001")) << "the logged-out account stays selected";
    const auto sunk = quoteAccounts();
    ASSERT_GE(sunk.size(), 3u);
    EXPECT_FALSE(sunk[sunk.size() - 2]) << "first an empty store, then the logged-out one";
    EXPECT_EQ(sunk.back(), account("F1001"));

    // 9996 on a logged-in account: offline, no 18.
    setLogin("F1001", true, 9001);
    clearStatuses();
    tell({"fixtures", false});
    m_client->DoLogoutReq();
    const CCommand logout = command("/futures");
    ASSERT_EQ(logout.type, "LOGOUT_REQ");
    tell({"reply", "/futures", std::to_string(logout.seriesId), {{"code", 9996}, {"msg", "not logged in"}}, 106});
    ASSERT_TRUE(waitForStatus(102, "您的期货交易账号已掉线，请重新登录！"));
    EXPECT_EQ(codes(), (Codes{{11, ""}, {102, "您的期货交易账号已掉线，请重新登录！"}}));
    EXPECT_FALSE(info("F1001")->is_login());
    EXPECT_TRUE(m_client->core().session().m_bLogoutPending) << "a 9996 leaves the logout pending";

    tell({"fixtures", true});
    clearStatuses();
    m_client->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    clearStatuses();
    m_client->DoStockLogoutReq();
    ASSERT_TRUE(waitForStatus(15, "登出成功"));
    EXPECT_EQ(codes(), (Codes{{12, ""}, {15, "登出成功"}}));
    EXPECT_FALSE(info("S2001")->is_login());
    EXPECT_EQ(m_client->core().session().m_nStockSessionNo, 0);
}

// A logout continuation acts on its first answer only: later reconnections answer it again and
// must not log out an account that logged in meanwhile.
TEST_F(TradeSessionTest, LogoutContinuationRunsOnce)
{
    start();
    m_client->DoLogoutReq();
    EXPECT_TRUE(codes().empty()) << "a logout while disconnected reports nothing";
    ASSERT_EQ(command("/futures").type, "LOGOUT_REQ");
    ASSERT_TRUE(waitForStatus(14, "登出成功"));
    int logouts = 0;
    // Every gateway line up to the next one with this prefix; LOGOUT_REQ carriers counted.
    const auto until = [&](const std::string& prefix, std::chrono::milliseconds timeout = 15s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string line = m_peer->readLine(200ms);
            logouts += line.rfind("cmd /futures ", 0) == 0 && line.find("LOGOUT_REQ") != std::string::npos;
            if (line.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(m_peer->writeLine(nlohmann::json({"drop"}).dump()));
        ASSERT_TRUE(until("connect /futures"));
    }
    ASSERT_TRUE(m_peer->writeLine(nlohmann::json({"auth", R"({"code":200,"clientIp":"1.2.3.4"})"}).dump()));
    ASSERT_TRUE(until("done auth"));
    until("never", 1500ms);
    EXPECT_EQ(logouts, 0) << "no second LOGOUT_REQ";
}

// The stock login: 104 with the account, password and address; 8 and 21; then the order, trade
// and portfolio queries, the last announced by status 8.
TEST_F(TradeSessionTest, StockLogin)
{
    start();
    m_client->DoStockInitLogin("S2001", kPassword);
    const CCommand login = command("/stock");
    ASSERT_EQ(login.type, "CLIENT_AUTH_REQ");
    EXPECT_EQ(login.inner["client_acc_code"], "S2001");
    EXPECT_EQ(login.inner["pwd"], kPassword);
    EXPECT_EQ(login.inner["ip_address"], "1.2.3.4");
    const std::vector<std::string> types = {"CLIENT_ORDER_REQ", "CLIENT_TRADE_REQ", "PORTFOLIO_REQ"};
    int64_t last = 0;
    for (const auto& type : types) {
        SCOPED_TRACE(type);
        const CCommand query = command("/stock");
        EXPECT_EQ(query.type, type);
        EXPECT_EQ(query.inner["session_no"], "7001");
        EXPECT_EQ(query.inner["client_acc_code"], "S2001");
        if (last != 0) {
            EXPECT_GE(query.atMs - last, kMinGapMs);
        }
        last = query.atMs;
    }
    ASSERT_TRUE(waitForStatus(8, "正在加载账号资金数据..."));
    EXPECT_EQ(codes(), (Codes{{5, "正在建立链接..."},
                              {7, "正在尝试登录..."},
                              {8, "登录成功,正在初始化账号数据..."},
                              {21, "登录成功..."},
                              {8, "正在加载账号资金数据..."}}));
    const auto record = info("S2001");
    EXPECT_TRUE(record->is_login());
    EXPECT_EQ(record->session_id(), 7001u);
    EXPECT_EQ(m_dataCenter->getCurrentStockAccount(), account("S2001"));
    const auto store = account("S2001");
    // The portfolio answer files its summary first and its products last.
    ASSERT_TRUE(WaitUntil([&] { return store->getData(typeId<ag::PortfolioProductRsp>(), "00700") != nullptr; }));
    EXPECT_TRUE(store->getData(typeId<ag::PortfolioRsp>(), "S2001"));
    EXPECT_TRUE(store->getData(typeId<ag::ClientAuthRsp>(), "S2001"));

    // Inactive accounts: the exact code gets its "#" prefix, a longer one the plain text.
    struct Row
    {
        const char* account;
        std::string text;
    };
    for (const Row& row : {Row{"SINACT", "Error.InactiveUserLogin#登录失败，原因：inactive"},
                           Row{"SINACTX", "登录失败，原因：inactive"}}) {
        SCOPED_TRACE(row.account);
        clearStatuses();
        m_client->DoStockInitLogin(row.account, kPassword);
        ASSERT_TRUE(waitForStatus(17, row.text));
    }
}

// The heartbeat: the futures account served by this link (not is_connect_gts), logged in, with
// the link up; the stock heartbeat on its own; the timer's name and period.
TEST_F(TradeSessionTest, Heartbeat)
{
    start();
    const QTimer* timer = m_client->findChild<QTimer*>("zhongtaiHeartBeat");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 45000);
    EXPECT_TRUE(timer->isActive());
    m_dataCenter->setCurrentAccount("F1001");
    m_dataCenter->setCurrentAccount("S2001");
    m_client->core().withSession([](auto& s) {
        s.m_strAccount = "F1001";
        s.m_nSessionId = 9001;
        s.m_nStockSessionNo = 7001;
    });
    struct Row
    {
        bool futuresLogin;
        bool connectGts;
        bool stockLogin;
        bool connected;
        bool futuresSent;
        bool stockSent;
    };
    const Row rows[] = {
        {true, false, false, false, false, false}, {true, false, true, false, false, false},
        {true, false, false, true, true, false},   {true, true, false, true, false, false},
        {false, false, false, true, false, false}, {false, false, true, true, false, true},
        {true, true, true, true, false, true},     {true, false, true, true, true, true},
    };
    bool connected = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.futuresLogin << row.connectGts << row.stockLogin << row.connected);
        if (row.connected && !connected) {
            connectAndAuth();
            connected = true;
        }
        setLogin("F1001", row.futuresLogin, 9001, row.connectGts);
        setLogin("S2001", row.stockLogin, 7001);
        m_client->onHeartBeat();
        if (row.futuresSent) {
            const CCommand beat = command("/futures", 5s);
            EXPECT_EQ(beat.type, "ACCOUNT_HEARTBEAT_REQ");
            EXPECT_EQ(beat.inner["account"], "F1001");
            EXPECT_EQ(beat.inner["session_id"], "9001");
        }
        if (row.stockSent) {
            const CCommand beat = command("/stock", 5s);
            EXPECT_EQ(beat.type, "ACCT_HEART_BEATING_REQ");
            EXPECT_EQ(beat.inner["client_acc_code"], "S2001");
        }
        if (!row.futuresSent) {
            EXPECT_TRUE(next("cmd /futures", 300ms).is_null());
        }
        if (!row.stockSent) {
            EXPECT_TRUE(next("cmd /stock", 300ms).is_null());
        }
    }
}

// After futures and stock logins, failures and logouts the log folder holds no password.
TEST_F(TradeSessionTest, LogHoldsNoPassword)
{
    CFileLog log;
    start();
    m_client->DoInitLogin("F1001", kPassword, "new-Pw#7788x-2");
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    m_client->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(WaitUntil([&] { return info("S2001")->is_login(); }));
    m_client->DoStockInitLogin("S2001", "Pw#7788x-wrong");
    ASSERT_TRUE(waitForStatus(17, "登录失败，原因：账号或密码错误"));
    m_client->DoLogoutReq();
    ASSERT_TRUE(waitForStatus(14, "登出成功"));
    m_client.reset();
    log.finish();
    EXPECT_TRUE(log.holds("LOGIN_REQ id= ")) << "the log was written";
    EXPECT_TRUE(log.holds("CLIENT_AUTH_REQ SessionID"));
    EXPECT_FALSE(log.holds("7788x"));
}

}  // namespace
}  // namespace trade_test
