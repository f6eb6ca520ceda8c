// MT5 requests against the scripted gateway with the real data center: the login road with its
// statuses and post-login series, time-outs, orders answered by their pushes, the close of a
// position checked by protoc, the balance throttle, queries and the passwords.

#include <QDate>

#include <algorithm>

#include "bussiness/zhongtai/mt5_fixture.h"
#include "support/sqlite_shell.h"

namespace trade_test {
namespace {

using Codes = std::vector<std::pair<int, std::string>>;
using norva::pylon::zhongtai::CTradeSession;

const std::string kTimeoutText = "网络连接超时,请在检查网络后,查看持仓信息;如有需要请联络客服";

class Mt5RequestsTest : public Mt5Test
{
};

// Disconnected: 5, then 7 once connected, then the login carrying account, password and address;
// the reply gives 8 and 21 and the four queries follow, paced; no log line holds the password.
TEST_F(Mt5RequestsTest, LoginWhileDisconnected)
{
    startMt5();
    CFileLog log;
    m_client->DoMt5InitLogin(kForex, kPassword);
    const CCommand login = command("/mt5");
    ASSERT_EQ(login.type, "LOGIN_REQ");
    EXPECT_EQ(login.inner.value("client_acc_code", ""), kForex);
    EXPECT_EQ(login.inner.value("password", ""), kPassword);
    EXPECT_EQ(login.inner.value("ip", ""), "1.2.3.4");
    EXPECT_FALSE(login.inner.contains("type"));
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    EXPECT_EQ(codes(), (Codes{{5, "正在建立链接..."},
                              {7, "正在尝试登录..."},
                              {8, "登录成功,正在初始化账号数据..."},
                              {21, "登录成功..."}}));

    const auto series = mt5Commands(std::chrono::milliseconds(4 * kPauseMs) + 1500ms);
    ASSERT_EQ(types(series), (std::vector<std::string>{"POSITION_REQ", "CLIENT_ORDER_REQ", "CLIENT_TRADE_REQ",
                                                       "CLIENT_BALANCE_REQ"}));
    for (size_t i = 0; i < series.size(); ++i) {
        EXPECT_EQ(series[i].inner.value("client_acc_code", ""), kForex);
        EXPECT_EQ(series[i].inner.value("session_no", ""), "5001");
        if (i > 0) {
            EXPECT_GE(series[i].atMs - series[i - 1].atMs, kMinGapMs) << series[i].type;
        }
    }
    const auto record = info(kForex);
    EXPECT_TRUE(record->is_login());
    EXPECT_EQ(record->session_id(), 5001u);
    EXPECT_TRUE(stored<mt5::ClientLoginRsp>(kForex));
    EXPECT_EQ(m_dataCenter->getCurrentAccount(), m_store);
    ASSERT_FALSE(quoteAccounts().empty());
    EXPECT_EQ(quoteAccounts().back(), m_store);
    // The fixture's answers: two fills of order 700, a deposit and a sell of USDJPY are four deals.
    ASSERT_TRUE(WaitUntil([&] { return stored<mt5::ClientBalanceRsp>(kForex) != nullptr; }));
    EXPECT_EQ(m_store->getDataList(typeId<mt5::ClientTradeRsp>()).size(), 4u);
    EXPECT_EQ(m_store->getDataList(typeId<mt5::PositionRsp>()).size(), 2u);
    EXPECT_EQ(m_store->getDataList(typeId<mt5::QueryOrderRsp>()).size(), 3u);

    m_client.reset();
    log.finish();
    EXPECT_TRUE(log.holds("LOGIN_REQ"));
    EXPECT_FALSE(log.holds(kPassword));
}

// A failed connection: status 1 with the securities text, nothing sent.
TEST_F(Mt5RequestsTest, LoginConnectFails)
{
    bussiness_test::SystemConfig config;
    config.tradeChannel = "http://127.0.0.1:1";
    bussiness_test::loadSystemConfig(config);
    makeClient(mt5Timings());
    m_client->DoMt5InitLogin(kForex, kPassword);
    ASSERT_TRUE(WaitUntil([&] { return codes().size() >= 2; }));
    const auto got = codes();
    EXPECT_EQ(got[0], (std::pair<int, std::string>{5, "正在建立链接..."}));
    EXPECT_EQ(got[1].first, 1);
    EXPECT_EQ(got[1].second.rfind("链接失败,原因:", 0), 0u) << got[1].second;
}

// A logout continuation acts on its first connect answer only; a login continuation on every one,
// and from the second answer on it also fetches the other markets' logged-in accounts again; its
// own account is loaded by its login reply alone, with the new session.
TEST_F(Mt5RequestsTest, ConnectContinuations)
{
    startMt5();
    const nlohmann::json auth = {"auth", R"({"code":200,"clientIp":"1.2.3.4"})"};
    m_client->DoMt5InitLogin(kForex, kPassword);
    EXPECT_EQ(command("/mt5").type, "LOGIN_REQ");
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    const auto series = mt5Commands(std::chrono::milliseconds(4 * kPauseMs) + 800ms);  // the post-login series
    tell(auth);
    const auto again = mt5Commands(std::chrono::milliseconds(4 * kPauseMs) + 1200ms);
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[0].type, "LOGIN_REQ") << "logged in again";
    EXPECT_EQ(again[0].inner.value("password", ""), kPassword);
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (const auto& c : series) {
        first.push_back(c.type);
    }
    for (size_t i = 1; i < again.size(); ++i) {
        second.push_back(again[i].type);
    }
    EXPECT_EQ(second, first) << "the login's own series, no refetch of the MT5 balance before it";

    makeClient(mt5Timings());
    loggedIn();
    m_client->DoMt5LogoutReq();
    EXPECT_EQ(command("/mt5").type, "LOGOUT_REQ");
    ASSERT_TRUE(waitForStatus(16, "登出成功"));
    tell(auth);
    for (const auto& c : mt5Commands(1000ms)) {
        EXPECT_NE(c.type, "LOGOUT_REQ") << "acted once";
    }
}

// However the link was opened, once it is back a logged-in MT5 account is read again whole, also
// while another market's account is the one shown: positions, orders, deals and balance.
TEST_F(Mt5RequestsTest, ALinkBackReadsTheMt5AccountAgain)
{
    startMt5();
    struct Case
    {
        const char* name;
        std::function<void()> open;
        nlohmann::json cut;
    };
    const std::vector<Case> cases = {
        {"a stock fetch opened it", [this] { m_client->DoStockFetchAccData("", false, true); }, {"drop"}},
        {"a futures fetch opened it", [this] { m_client->DoFetchAccData("", true); }, {"drop"}},
        {"a futures login opened it", [this] { m_client->DoInitLogin("F1001", kPassword, ""); }, {"drop"}},
        {"an MT5 balance opened it", [this] { m_client->DoMt5ClientBalanceReq("", false, true); }, {"drop"}},
        {"it was made anew", [this] { m_client->DoFetchAccData("", true); }, {"close", "/"}},
    };
    const std::vector<std::string> whole = {"POSITION_REQ", "CLIENT_ORDER_REQ", "CLIENT_TRADE_REQ",
                                            "CLIENT_BALANCE_REQ"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeClient(mt5Timings());
        setLogin("F1001", false);
        m_dataCenter->setCurrentAccount("F1001");
        m_dataCenter->setCurrentAccount("S2001");
        if (std::string(c.name) == "an MT5 balance opened it") {
            setLogin(kForex, false);
            c.open();
            ASSERT_EQ(command("/mt5").type, "CLIENT_BALANCE_NOLOGIN_REQ");
            loggedIn();
        } else {
            loggedIn();
            c.open();
        }
        ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
        commands("/mt5", 1200ms);  // what the opening sent
        tell(c.cut);
        std::vector<std::string> again;
        for (size_t i = 0; i < whole.size(); ++i) {
            const CCommand cmd = command("/mt5", 12s);
            if (cmd.type.empty()) {
                break;
            }
            again.push_back(cmd.type);
            EXPECT_EQ(cmd.inner.value("client_acc_code", ""), kForex);
        }
        EXPECT_EQ(again, whole);
        EXPECT_TRUE(commands("/mt5", 600ms).empty()) << "read once";
    }
}

// The fixture's buy limit 700 fills at the stand-in while the link is down: once the account is
// read again the store holds the stand-in's working orders only, 701 and 702, and 700's position.
TEST_F(Mt5RequestsTest, AnOrderFilledWhileTheLinkWasDownLeavesTheStore)
{
    startMt5();
    makeClient(mt5Timings());
    setLogin(kForex, false);
    m_client->DoMt5ClientBalanceReq("", false, true);
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
    loggedIn();
    m_client->DoMt5RefreshAccData(false, false);
    const auto orders = [&] {
        std::vector<uint64_t> out;
        for (const auto& order : m_store->getDataListAs<mt5::QueryOrderRsp>(typeId<mt5::QueryOrderRsp>())) {
            out.push_back(order ? order->order() : 0);
        }
        return out;
    };
    ASSERT_TRUE(WaitUntil([&] { return orders() == std::vector<uint64_t>{700, 701, 702}; }, 10s));
    tell({"drop"});
    tell({"fill", "/mt5", "700"});
    ASSERT_TRUE(WaitUntil([&] { return stored<mt5::PositionRsp>("7000") != nullptr; }, 15s)) << "read again";
    EXPECT_TRUE(WaitUntil([&] { return orders() == std::vector<uint64_t>{701, 702}; }, 5s))
        << "the store holds " << ::testing::PrintToString(orders());
}

// No reply in time (scaled from 60 s): the time-out text, for a login as status 17, for an order
// in its callback, for a history query as status 26.
TEST_F(Mt5RequestsTest, TimeOuts)
{
    startMt5({}, 1);
    connectAndAuth();
    loggedIn();
    m_client->DoMt5LoginReq(kForex, kPassword, [this](IMessagePtr rsp, IMessagePtr error, const bool& first) {
        m_client->onMt5Respone(rsp, error, first, mt5::LOGIN_RSP, nullptr);
    });
    CAnswers& order = fresh();
    auto request = std::make_shared<mt5::OrderAddReq>();
    request->set_symbol("EURUSD");
    request->set_volume(5700);
    m_client->DoMt5OrderAddReq(request, order.callback());
    m_client->DoMt5HisDealOrderReq(QDate(2023, 6, 1), QDate(2023, 6, 13), false);
    ASSERT_TRUE(order.waitFor(1));
    ASSERT_TRUE(order.at(0).error);
    EXPECT_EQ(order.at(0).error->err_id(), 1u);
    EXPECT_EQ(order.at(0).error->err_type(), 405u);
    EXPECT_EQ(order.at(0).error->err_msg(), kTimeoutText);
    EXPECT_FALSE(m_client->core().session().m_bMt5OrderAdding);
    ASSERT_TRUE(waitForStatus(17, "登录失败，原因：" + kTimeoutText));
    ASSERT_TRUE(waitForStatus(26, "查询失败,原因:" + kTimeoutText));
    const auto history = command("/mt5");
    ASSERT_EQ(history.type, "LOGIN_REQ");
    EXPECT_EQ(command("/mt5").type, "ORDER_ACTION_ADD_REQ");
    const auto query = command("/mt5");
    ASSERT_EQ(query.type, "MULTI_ORDER_REQ");
    EXPECT_EQ(query.inner.value("from_trade_date", ""), "2023-06-01");
    EXPECT_EQ(query.inner.value("to_trade_date", ""), "2023-06-13");
}

// An order left unanswered (scaled from 60 s) may be working or filled: past its time-out the
// orders and the positions are read again, once each, so that the lists show what the gateway
// holds. A refused order reads nothing again.
TEST_F(Mt5RequestsTest, AnUnansweredOrderReadsTheOrdersAndPositionsAgain)
{
    startMt5({}, 1);
    connectAndAuth();
    loggedIn();
    CAnswers& order = fresh();
    auto request = std::make_shared<mt5::OrderAddReq>();
    request->set_symbol("EURUSD");
    request->set_volume(5700);
    m_client->DoMt5OrderAddReq(request, order.callback());
    ASSERT_EQ(command("/mt5").type, "ORDER_ACTION_ADD_REQ");
    ASSERT_TRUE(order.waitFor(1));
    ASSERT_TRUE(order.at(0).error);
    EXPECT_EQ(order.at(0).error->err_id(), 1u);
    std::vector<std::string> after;
    for (const CCommand& c : mt5Commands(2500ms)) {
        after.push_back(c.type);
    }
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::string>{"CLIENT_ORDER_REQ", "POSITION_REQ"}));

    CAnswers& refused = fresh();
    m_client->DoMt5OrderAddReq(request, refused.callback());
    const CCommand second = command("/mt5");
    ASSERT_EQ(second.type, "ORDER_ACTION_ADD_REQ");
    tell({"reply",
          "/mt5",
          std::to_string(second.seriesId),
          nlohmann::json::object(),
          405,
          "DealResultRsp",
          {{"client_acc_code", kForex}, {"result", {{"result_ret_code", 10019}}}}});
    ASSERT_TRUE(refused.waitFor(1));
    ASSERT_TRUE(refused.at(0).error);
    EXPECT_EQ(refused.at(0).error->err_id(), 10019u);
    EXPECT_TRUE(mt5Commands(2000ms).empty());
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

class Mt5OrdersTest : public Mt5Test
{
protected:
    void SetUp() override
    {
        Mt5Test::SetUp();
        startLoggedIn();
    }
    static std::shared_ptr<mt5::PositionRsp> position(uint64_t ticket, int side, uint64_t volume,
                                                      double price)
    {
        auto p = std::make_shared<mt5::PositionRsp>();
        p->set_position(ticket);
        p->set_symbol("USDJPY");
        p->set_action(static_cast<mt5::EnPositionAction>(side));
        p->set_volume(volume);
        p->set_price_current(price);
        p->set_price_open(150.5);
        return p;
    }
    bool waitNotices(size_t n)
    {
        return WaitUntil([&] { return notices().size() >= n; });
    }
    // The next carrier of this type; the others before it are dropped.
    CCommand commandOf(const std::string& type)
    {
        for (CCommand cmd = command("/mt5"); !cmd.type.empty(); cmd = command("/mt5")) {
            if (cmd.type == type) {
                return cmd;
            }
        }
        return CCommand();
    }
};

// Closing a sell position: an opposite buy of the whole volume at the current price, naming the
// ticket; the bytes decode with protoc to the golden text.
TEST_F(Mt5OrdersTest, CloseSellPosition)
{
    m_client->DoMt5ClsPosReq(position(601, mt5::POSITION_SELL, 12000, 151.25), nullptr);
    const nlohmann::json cmd = next("cmd /mt5");
    ASSERT_FALSE(cmd.is_null());
    EXPECT_EQ(cmd["carrier"].value("type", ""), "ORDER_ACTION_ADD_REQ");
    const auto& inner = cmd["inner"];
    EXPECT_EQ(inner.value("action", ""), "TA_DEALER_POS_EXECUTE");
    EXPECT_FALSE(inner.contains("type")) << "OP_BUY is the default";
    EXPECT_EQ(inner.value("volume", ""), "12000");
    EXPECT_EQ(inner.value("position", ""), "601");
    EXPECT_EQ(inner.value("price_order", 0.0), 151.25);
    const std::string decoded =
        norva::test::runShell("printf %s " + norva::test::shellQuote(cmd["carrier"].value("data", "")) +
                              " | xxd -r -p | protoc -I" +
                              norva::test::shellQuote(std::string(NORVA_SOURCE_DIR) + "/proto/Trade/mt5") +
                              " --decode=norva.mt5.OrderAddReq mt5_msg.proto");
    EXPECT_EQ(decoded,
              "client_acc_code: \"M3001\"\n"
              "session_no: 5001\n"
              "action: TA_DEALER_POS_EXECUTE\n"
              "volume: 12000\n"
              "symbol: \"USDJPY\"\n"
              "price_order: 151.25\n"
              "position: 601");
    // The gateway closes it: the order push announces 505, its deal is not announced again, the
    // position is published reversed and leaves the store.
    ASSERT_TRUE(waitNotices(1));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(notices(), std::vector<int>{505});
    EXPECT_TRUE(m_client->core().session().m_setClosingPosition.empty());
    EXPECT_FALSE(stored<mt5::PositionRsp>("601"));
    // A buy position closes with a sell.
    m_client->DoMt5ClsPosReq(position(602, mt5::POSITION_BUY, 5700, 1.0825), nullptr);
    const CCommand buy = commandOf("ORDER_ACTION_ADD_REQ");
    EXPECT_EQ(buy.inner.value("type", ""), "OP_SELL");
    EXPECT_EQ(buy.inner.value("volume", ""), "5700");
    // An empty record sends nothing.
    m_client->DoMt5ClsPosReq(nullptr, nullptr);
    m_client->DoMt5OrderAddReq(nullptr, nullptr);
    m_client->DoMt5DeleteOrdReq(nullptr, nullptr);
    m_client->DoMt5ModOrdReq(nullptr, nullptr);
    m_client->DoMt5ModPosReq(nullptr, nullptr);
    const auto rest = mt5Commands(800ms);
    for (const auto& c : rest) {
        EXPECT_NE(c.type, "ORDER_ACTION_ADD_REQ");
        EXPECT_NE(c.type, "ORDER_ACTION_CANCEL_REQ");
    }
}

// A new order is announced once as 405; a cancel and a modify of a working order by 407 and 409
// with the log line; a stop-loss change by 411. Every announcement asks for the balance.
TEST_F(Mt5OrdersTest, OrderActionsAreConfirmedByPushes)
{
    auto add = std::make_shared<mt5::OrderAddReq>();
    add->set_action(mt5::TA_DEALER_POS_EXECUTE);
    add->set_type(mt5::OP_BUY);
    add->set_symbol("EURUSD");
    add->set_volume(5700);
    add->set_price_order(1.0831);
    add->set_client_acc_code("someone else");
    add->set_session_no(1);
    m_client->DoMt5OrderAddReq(add, nullptr);
    const CCommand sent = command("/mt5");
    ASSERT_EQ(sent.type, "ORDER_ACTION_ADD_REQ");
    EXPECT_EQ(sent.inner.value("client_acc_code", ""), kForex) << "the client's own account";
    EXPECT_EQ(sent.inner.value("session_no", ""), "5001");
    EXPECT_EQ(add->client_acc_code(), "someone else") << "the caller's record is left alone";
    ASSERT_TRUE(waitNotices(2));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(notices(), (std::vector<int>{405, 602}));
    EXPECT_FALSE(m_client->core().session().m_bMt5OrderAdding);

    auto working = std::make_shared<mt5::QueryOrderRsp>();
    working->set_order(700);
    working->set_symbol("EURUSD");
    working->set_type(mt5::OP_BUY_LIMIT);
    working->set_volume_intial(5700);
    clearNotices();
    m_client->DoMt5DeleteOrdReq(working, nullptr);
    ASSERT_TRUE(waitNotices(1));
    EXPECT_EQ(notices(), std::vector<int>{407});
    // The fixture's sell limit USDJPY, moved to a price the market has not reached: it stays working.
    auto changed = std::make_shared<mt5::QueryOrderRsp>(*working);
    changed->set_order(701);
    changed->set_symbol("USDJPY");
    changed->set_type(mt5::OP_SELL_LIMIT);
    changed->set_price_order(153.0);
    clearNotices();
    m_client->DoMt5ModOrdReq(changed, nullptr);
    ASSERT_TRUE(waitNotices(1));
    EXPECT_EQ(notices(), std::vector<int>{409});
    EXPECT_TRUE(WaitUntil([&] {
        const auto lines = bussiness_test::CLogCapture::current()->lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                   return l.find(" 改单撤单成功 ") != std::string::npos;
               }) >= 2;
    }));
    auto stop = position(600, mt5::POSITION_BUY, 5700, 1.08);
    stop->set_price_sl(1.05);
    clearNotices();
    m_client->DoMt5ModPosReq(stop, nullptr);
    ASSERT_TRUE(waitNotices(1));
    EXPECT_EQ(notices(), std::vector<int>{411});

    // The requests as the gateway decoded them.
    std::vector<CCommand> all = mt5Commands(1500ms);
    const auto find = [&](const std::string& type) {
        for (const auto& c : all) {
            if (c.type == type) {
                return c;
            }
        }
        return CCommand();
    };
    const CCommand cancel = find("ORDER_ACTION_CANCEL_REQ");
    EXPECT_EQ(cancel.inner.value("order", ""), "700");
    EXPECT_EQ(cancel.inner.value("type", ""), "OP_BUY_LIMIT");
    const CCommand modify = find("ORDER_ACTION_MODIFY_REQ");
    EXPECT_EQ(modify.inner.value("order", ""), "701");
    EXPECT_EQ(modify.inner.value("volume", ""), "5700");
    EXPECT_EQ(modify.inner.value("price_order", 0.0), 153.0);
    const CCommand sl = find("POSITION_ACTION_MODIRY_REQ");
    EXPECT_EQ(sl.inner.value("position", ""), "600");
    EXPECT_EQ(sl.inner.value("price_sl", 0.0), 1.05);
    const auto balances = std::count_if(all.begin(), all.end(),
                                        [](const CCommand& c) { return c.type == "CLIENT_BALANCE_REQ"; });
    EXPECT_GE(balances, 3);
}

// A cancel the gateway refuses leaves no pending entry: the order's next push is not told as a
// cancel.
TEST_F(Mt5OrdersTest, RefusedCancelIsForgotten)
{
    tell({"fixtures", false});
    auto working = std::make_shared<mt5::QueryOrderRsp>();
    working->set_order(750);
    CAnswers& answers = fresh();
    m_client->DoMt5DeleteOrdReq(working, answers.callback());
    const CCommand cancel = command("/mt5");
    ASSERT_EQ(cancel.type, "ORDER_ACTION_CANCEL_REQ");
    tell({"reply",
          "/mt5",
          std::to_string(cancel.seriesId),
          nlohmann::json::object(),
          407,
          "DealResultRsp",
          {{"client_acc_code", kForex}, {"result", {{"result_ret_code", 10006}}}}});
    ASSERT_TRUE(answers.waitFor(1));
    ASSERT_TRUE(answers.at(0).error);
    EXPECT_EQ(answers.at(0).error->err_id(), 10006u);
    EXPECT_EQ(m_client->core().session().m_setPendingOrder.count("750"), 0u);
    mt5::PushClientOrder push;
    push.set_client_acc_code(kForex);
    push.mutable_order()->set_order(750);
    mt5Client().push(carrierBytes(mt5::PUSH_ORDER, push));
    EXPECT_TRUE(notices().empty());
}

// The balance: unforced requests of one account within trade_fund_req_Interva (2,000 ms) send one;
// a forced one always goes; an account not logged in asks with 512; another account first gets 13.
TEST_F(Mt5OrdersTest, BalanceThrottle)
{
    m_client->DoMt5ClientBalanceReq("", false, false);
    m_client->DoMt5ClientBalanceReq(kForex, false, false);
    auto sent = mt5Commands(800ms);
    ASSERT_EQ(types(sent), std::vector<std::string>{"CLIENT_BALANCE_REQ"});
    EXPECT_EQ(sent[0].inner.value("client_acc_code", ""), kForex);
    EXPECT_EQ(sent[0].inner.value("session_no", ""), "5001");
    m_client->DoMt5ClientBalanceReq("", false, true);
    EXPECT_EQ(types(mt5Commands(800ms)), std::vector<std::string>{"CLIENT_BALANCE_REQ"}) << "forced";
    EXPECT_TRUE(codes().empty());

    setLogin(kForex, false);
    m_client->DoMt5ClientBalanceReq("", false, true);
    EXPECT_EQ(types(mt5Commands(800ms)), std::vector<std::string>{"CLIENT_BALANCE_NOLOGIN_REQ"});
    ASSERT_TRUE(WaitUntil([&] { return stored<mt5::ClientBalanceRsp>(kForex) != nullptr; }));

    m_client->DoMt5ClientBalanceReq("M4004", false, false);
    sent = mt5Commands(800ms);
    ASSERT_EQ(types(sent), std::vector<std::string>{"CLIENT_BALANCE_NOLOGIN_REQ"});
    EXPECT_EQ(sent[0].inner.value("client_acc_code", ""), "M4004");
    EXPECT_EQ(codes(), (Codes{{13, ""}}));
    EXPECT_EQ(m_client->core().session().m_strMt5Account, "M4004");
    // Blocking: answered before the call returns.
    m_client->DoMt5ClientBalanceReq(kForex, true, true);
    EXPECT_EQ(m_client->core().session().m_strMt5Account, kForex);
}

// Not logged in and not connected: the client connects first, then asks with 512.
TEST_F(Mt5RequestsTest, BalanceConnectsFirst)
{
    startMt5();
    m_client->DoMt5ClientBalanceReq("", false, false);
    const CCommand sent = command("/mt5");
    EXPECT_EQ(sent.type, "CLIENT_BALANCE_NOLOGIN_REQ");
    EXPECT_EQ(sent.inner.value("client_acc_code", ""), kForex);
    ASSERT_TRUE(WaitUntil([&] { return stored<mt5::ClientBalanceRsp>(kForex) != nullptr; }));
    EXPECT_EQ(codes(), (Codes{{13, ""}})) << "the client had no MT5 account yet";
}

// Queries: the history only with an account and valid dates; the heartbeat names the first
// FOREX account, or none; a refresh tells 13 or, reselecting, 21, then the four queries.
TEST_F(Mt5OrdersTest, QueriesAndRefresh)
{
    m_client->DoMt5HisDealOrderReq(QDate(2023, 6, 1), QDate(), true);
    m_client->DoMt5HisDealOrderReq(QDate(2023, 2, 30), QDate(2023, 6, 1), true);
    m_client->DoMt5HisDealOrderReq(QDate(2023, 6, 1), QDate(2023, 6, 13), true);
    auto sent = mt5Commands(800ms);
    ASSERT_EQ(types(sent), std::vector<std::string>{"MULTI_TRADE_REQ"});
    EXPECT_EQ(sent[0].inner.value("from_trade_date", ""), "2023-06-01");
    EXPECT_EQ(sent[0].inner.value("to_trade_date", ""), "2023-06-13");

    m_client->DoMt5HeartReq();
    sent = mt5Commands(600ms);
    ASSERT_EQ(types(sent), std::vector<std::string>{"ACCT_HEART_BEATING_REQ"});
    EXPECT_EQ(sent[0].inner.value("client_acc_code", ""), kForex);

    m_client->DoMt5RefreshAccData(false, false);
    EXPECT_EQ(codes(), (Codes{{13, ""}}));
    sent = mt5Commands(std::chrono::milliseconds(4 * kPauseMs) + 1200ms);
    EXPECT_EQ(types(sent), (std::vector<std::string>{"POSITION_REQ", "CLIENT_ORDER_REQ", "CLIENT_TRADE_REQ",
                                                     "CLIENT_BALANCE_REQ"}));
    clearStatuses();
    m_dataCenter->setCurrentAccount("F1001");
    m_client->DoMt5RefreshAccData(true, true);
    EXPECT_EQ(codes(), (Codes{{21, ""}}));
    EXPECT_EQ(m_dataCenter->getCurrentAccount(), m_store);
    EXPECT_EQ(mt5Commands(std::chrono::milliseconds(4 * kPauseMs) + 1200ms).size(), 4u)
        << "blocking, on the worker";

    // Not logged in: nothing at all.
    clearStatuses();
    setLogin(kForex, false);
    m_client->DoMt5RefreshAccData(false, false);
    EXPECT_TRUE(codes().empty());

    m_dataCenter->clearAccounts();
    m_client->DoMt5HeartReq();
    sent = mt5Commands(600ms);
    ASSERT_EQ(types(sent), std::vector<std::string>{"ACCT_HEART_BEATING_REQ"});
    EXPECT_FALSE(sent[0].inner.contains("client_acc_code"));
}

// A logout: 13 then 16, the account logged out and handed to the quote client again.
TEST_F(Mt5OrdersTest, Logout)
{
    m_client->DoMt5LogoutReq();
    const CCommand sent = command("/mt5");
    ASSERT_EQ(sent.type, "LOGOUT_REQ");
    EXPECT_EQ(sent.inner.value("client_acc_code", ""), kForex);
    EXPECT_EQ(sent.inner.value("session_no", ""), "5001");
    EXPECT_EQ(sent.inner.value("ip", ""), "1.2.3.4");
    ASSERT_TRUE(waitForStatus(16, "登出成功"));
    EXPECT_EQ(codes(), (Codes{{13, ""}, {16, "登出成功"}}));
    EXPECT_FALSE(info(kForex)->is_login());
    EXPECT_EQ(info(kForex)->session_id(), 0u);
    const auto session = m_client->core().session();
    EXPECT_TRUE(session.m_strMt5Account.empty());
    EXPECT_EQ(session.m_nMt5SessionNo, 0);
    const auto handed = quoteAccounts();
    ASSERT_GE(handed.size(), 2u);
    EXPECT_EQ(handed[handed.size() - 2], nullptr);
    EXPECT_EQ(handed.back(), m_store);
}

// Passwords: a change while disconnected emits no status before connecting; a blocking change
// reached through the connect completion (the socket.io thread) still completes; a reset sets
// its flag, so its failure is told.
TEST_F(Mt5RequestsTest, Passwords)
{
    startMt5();
    CFileLog log;
    CSignalLog<IMessagePtr, int> changed(m_client.get(), &CZhongTaiClient::sigChangeTradePwdRsp);
    CSignalLog<IMessagePtr> reset(m_client.get(), &CZhongTaiClient::sigResetPwdRsp);
    auto request = std::make_shared<mt5::ChangePasswordReq>();
    request->set_client_acc_code(kForex);
    request->set_old_password(kPassword);
    request->set_new_password("New#pw55");
    request->set_password_type(mt5::USER_PASS_MAIN);
    m_client->DoChangePsw(request, true);
    EXPECT_TRUE(codes().empty()) << "no status before connecting";
    ASSERT_TRUE(WaitUntil([&] { return changed.count() >= 1; }));
    const auto first = changed.calls()[0];
    EXPECT_TRUE(std::dynamic_pointer_cast<mt5::ChangePasswordRsp>(std::get<0>(first)));
    EXPECT_EQ(std::get<1>(first), 200);
    const CCommand sent = command("/mt5");
    ASSERT_EQ(sent.type, "CHG_PWD_REQ");
    EXPECT_EQ(sent.inner.value("old_password", ""), kPassword);
    EXPECT_EQ(sent.inner.value("new_password", ""), "New#pw55");
    EXPECT_EQ(request->old_password(), kPassword) << "the caller's record is its own";

    // Connected, blocking on this thread: handled before the call returns; a wrong old password.
    request->set_old_password("wrong");
    m_client->DoChangePsw(request, true);
    ASSERT_EQ(changed.count(), 2u);
    const auto refused = std::dynamic_pointer_cast<norva::base::ErrorMsg>(std::get<0>(changed.calls()[1]));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->err_msg(), "原始密码错误");

    auto resetRequest = std::make_shared<mt5::ResetPasswordReq>();
    resetRequest->set_client_acc_code(kForex);
    m_client->DoResetPsw(resetRequest, false);
    EXPECT_TRUE(m_client->core().session().m_bResetPwd);
    ASSERT_TRUE(WaitUntil([&] { return reset.count() == 1; }));
    EXPECT_EQ(codes(), Codes{});

    m_client.reset();
    log.finish();
    EXPECT_TRUE(log.holds("CHG_PWD_REQ"));
    EXPECT_FALSE(log.holds(kPassword));
    EXPECT_FALSE(log.holds("New#pw55"));
}

// A password change whose connection fails tells status 1 with the futures table's text.
TEST_F(Mt5RequestsTest, PasswordConnectFails)
{
    bussiness_test::SystemConfig config;
    config.tradeChannel = "http://127.0.0.1:1";
    bussiness_test::loadSystemConfig(config);
    makeClient(mt5Timings());
    auto request = std::make_shared<mt5::ChangePasswordReq>();
    request->set_client_acc_code(kForex);
    m_client->DoChangePsw(request, false);
    ASSERT_TRUE(WaitUntil([&] { return !codes().empty(); }));
    EXPECT_EQ(codes()[0].first, 1);
    EXPECT_EQ(codes()[0].second.rfind("链接失败,原因:", 0), 0u);
}

}  // namespace
}  // namespace trade_test
