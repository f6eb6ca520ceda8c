// The socket.io trade client under the gateway's scripted faults: a drop after login with sessions
// that end with their connection, an insert whose reply is lost in a drop (its pushes after the
// re-login, or none at all), an order-push flood, cut order and position pushes, and namespaces
// that are never acknowledged or refused; the stock account's lost inserts and push flood. Each
// case checks what the trader sees (statuses, the ticket's callback, the stored orders) and what
// reached the gateway.

#include "bussiness/zhongtai/trade_order_fixture.h"

#include <algorithm>

#include "client_type_def.pb.h"

namespace trade_test {
namespace {

namespace tc = norva::trade::common;
using Codes = std::vector<std::pair<int, std::string>>;

std::shared_ptr<tg::InsertOrderReq> futuresOrder()
{
    auto order = std::make_shared<tg::InsertOrderReq>();
    order->set_exchange(tc::HKFE);
    order->set_instr_code("HSIF5");
    order->set_order_type(tg::LIMIT);
    order->set_direct(tg::BUY);
    order->set_price(25000);
    order->set_vol(2);
    return order;
}

// A limit over the stand-in's book for 00700 (the world's market stands at 388.2 to 388.6): it
// fills as it comes, at the book's best ask.
std::shared_ptr<tg::InsertOrderReq> stockOrder()
{
    auto order = std::make_shared<tg::InsertOrderReq>();
    order->set_exchange(static_cast<tc::ExchangeType>(15));
    order->set_instr_code("00700");
    order->set_direct(static_cast<tg::BSDirectType>(ag::BUY));
    order->set_order_type(static_cast<tg::OrderTypeType>(ag::ENHANCED_PRICE_LMT_ODR));
    order->set_time_codition(static_cast<tg::TimeInForceType>(ag::GFD));
    order->set_price(40000);
    order->set_precision(2);
    order->set_vol(100);
    return order;
}

class TradeLinkFaultsTest : public TradeOrderTest
{
protected:
    // The ticket's callback: the texts it was given.
    ResponseCallback ticket()
    {
        return [this](IMessagePtr, IMessagePtr error, const bool&) {
            const auto failure = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ticket.push_back(failure ? std::to_string(failure->err_type()) + " " + failure->err_msg() : "-");
        };
    }
    std::vector<std::string> ticketCalls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ticket;
    }

    void loginF1001()
    {
        m_client->DoInitLogin("F1001", kPassword, "");
        ASSERT_TRUE(waitForStatus(21, "登录成功..."));
        // The login's series ends with the balance query.
        while (true) {
            const CCommand cmd = command("/futures");
            ASSERT_FALSE(cmd.type.empty());
            if (cmd.type == "QUERY_BALANCE_REQ") {
                break;
            }
        }
    }

    // The carriers of every namespace until the window ends, as "NSP TYPE".
    std::vector<std::string> everyCommand(std::chrono::milliseconds window)
    {
        std::vector<std::string> out;
        const auto deadline = std::chrono::steady_clock::now() + window;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string line = m_peer->readLine(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (line.rfind("cmd ", 0) == 0) {
                const size_t space = line.find(' ', 4);
                const auto cmd = nlohmann::json::parse(line.substr(space + 1));
                out.push_back(line.substr(4, space - 4) + " " + cmd["carrier"].value("type", ""));
            }
        }
        return out;
    }

    void loginS2001()
    {
        m_client->DoStockInitLogin("S2001", kPassword);
        ASSERT_TRUE(WaitUntil([&] { return info("S2001")->is_login(); }));
        commands("/stock", 1500ms);  // its login's series
    }

    std::shared_ptr<ag::QryClientOrderSubRsp> storedStockOrder(const std::string& no)
    {
        return account("S2001")->getDataAs<ag::QryClientOrderSubRsp>(typeId<ag::QryClientOrderSubRsp>(), no);
    }

    std::shared_ptr<tg::FutureOrderInfo> storedOrder(const std::string& no)
    {
        return account("F1001")->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), no);
    }

    std::vector<std::string> m_ticket;
};

// A drop after login, with sessions that end with their connection: the same continuation logs
// the account in again and it stays logged in. Nothing built with the old session goes out, no
// market that was not logged in is queried, and a later order carries the new session.
TEST_F(TradeLinkFaultsTest, ReloginAfterADropKeepsTheAccountLoggedIn)
{
    startGateway();
    tell({"sessions", true});
    loginF1001();
    const uint64_t first = info("F1001")->session_id();
    clearStatuses();
    tell({"drop"});
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    std::vector<std::string> after = everyCommand(2500ms);
    const uint64_t second = info("F1001")->session_id();
    EXPECT_NE(second, first);
    EXPECT_EQ(session().m_nSessionId, second);
    EXPECT_TRUE(info("F1001")->is_login());
    EXPECT_EQ(codes(), (Codes{{1, "链接失败,原因:断开链接"},
                              {7, "正在尝试登录..."},
                              {8, "登录成功,正在初始化账号数据..."},
                              {21, "登录成功..."},
                              {8, "正在加载账号资金数据..."}}))
        << "no reset, no dropped account";
    // The login and its own series only: nothing for the stock and forex accounts never logged in.
    EXPECT_EQ(after, (std::vector<std::string>{"/futures LOGIN_REQ", "/futures QUERY_POSITION_SUM_REQ",
                                               "/futures QUERY_ORDER_REQ", "/futures QUERY_MATCH_REQ",
                                               "/futures QUERY_BALANCE_REQ"}));

    m_client->DoInsertOrdReq(futuresOrder(), ticket());
    const CCommand insert = command("/futures");
    EXPECT_EQ(insert.type, "INSERT_ORDER_REQ");
    EXPECT_EQ(insert.inner.value("session_id", ""), std::to_string(second));
    ASSERT_TRUE(waitForNotices(2));
    EXPECT_EQ(notices()[0].type, 191) << "the order is accepted";
    EXPECT_TRUE(ticketCalls().empty());

    // A "session check failed" answer to a request of the old session changes nothing; one to
    // the current session drops the account.
    bookkeep([&](norva::pylon::zhongtai::CTradeSession& s) {
        s.m_mapSentSessions[5151] = {first, 0};
        s.m_mapSentSessions[5252] = {second, 0};
    });
    clearStatuses();
    futures(nullptr, failure(9997, "session check failed", tg::QUERY_ORDER_RSP, 5151), tg::QUERY_ORDER_RSP);
    EXPECT_TRUE(info("F1001")->is_login());
    EXPECT_EQ(codes(), Codes{});
    futures(nullptr, failure(9997, "session check failed", tg::QUERY_ORDER_RSP, 5252), tg::QUERY_ORDER_RSP);
    EXPECT_FALSE(info("F1001")->is_login());
    EXPECT_EQ(codes(), (Codes{{11, ""}, {102, "您的期货交易账号已掉线，请重新登录！"}}));
}

// A drop of a link opened by a fetch, with S2001 and M3001 logged in while it was up (no login of
// theirs waits for the link) and F1001 logged in on the other link (flagged is_connect_gts), with
// sessions that end with their connection: once the link is back both its accounts log in again,
// the later queries carry the new sessions, nothing reaches the gateway for F1001, and no account
// is told dropped or locked; so too when a fetch asked while the link was down answers its return.
// A lock before the next drop is not undone by it; a login of the link's return that the gateway
// refuses leaves the account told dropped.
TEST_F(TradeLinkFaultsTest, TheLinksReturnLogsItsAccountsInAgainAndLeavesTheOtherLinksAlone)
{
    startGateway();
    tell({"sessions", true});
    auto forex = std::make_shared<dc::CAccountInfo>(fixture<dc::CAccountInfo>("forex_account"));
    auto forexStore = std::make_shared<dc::CAccountData>(3000);
    forexStore->setAccountInfo(forex);
    m_dataCenter->addAccount("M3001", forexStore);
    m_dataCenter->setCurrentFxAccount("M3001");
    setLogin("F1001", true, 9001, true);
    m_dataCenter->setCurrentFutureAccount("F1001");

    m_client->DoStockFetchAccData(std::string(), false, true);
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
    commands("/stock", 1500ms);
    m_client->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(WaitUntil([&] { return info("S2001")->is_login(); }));
    m_client->DoMt5InitLogin("M3001", kPassword);
    ASSERT_TRUE(WaitUntil([&] { return info("M3001")->is_login(); }));
    everyCommand(1500ms);
    const int64_t stockFirst = session().m_nStockSessionNo;
    ASSERT_NE(stockFirst, 0);

    clearStatuses();
    tell({"drop"});
    ASSERT_TRUE(WaitUntil([&] { return session().m_nStockSessionNo != stockFirst && info("S2001")->is_login(); }, 20s));
    const std::vector<std::string> after = everyCommand(2500ms);
    const auto has = [&after](const std::string& what) {
        return std::find(after.begin(), after.end(), what) != after.end();
    };
    EXPECT_TRUE(has("/stock CLIENT_AUTH_REQ")) << ::testing::PrintToString(after);
    EXPECT_TRUE(has("/mt5 LOGIN_REQ")) << ::testing::PrintToString(after);
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const std::string& c) { return c.rfind("/futures", 0) == 0; }))
        << "F1001 is the other link's: " << ::testing::PrintToString(after);
    EXPECT_TRUE(info("S2001")->is_login());
    EXPECT_TRUE(info("M3001")->is_login());
    EXPECT_TRUE(info("F1001")->is_login());
    for (const auto& code : codes()) {
        EXPECT_TRUE(code.first != 102 && code.first != 103 && code.first != 104 && code.first != 11 &&
                    code.first != 12 && code.first != 17)
            << code.first << " " << code.second;
    }
    // The next stock query carries the new session.
    m_client->DoStockReqAccData(ag::CLIENT_BALANCE_REQ, false, false);
    const CCommand balance = command("/stock");
    ASSERT_EQ(balance.type, "CLIENT_BALANCE_REQ");
    EXPECT_EQ(balance.inner.value("session_no", ""), std::to_string(session().m_nStockSessionNo));

    // A fetch asked while the link is down, whose connect answers its return, still has the
    // logged-in S2001 log in again, not read with the session gone.
    const int64_t stockSecond = session().m_nStockSessionNo;
    tell({"stop"});
    ASSERT_TRUE(WaitUntil([&] { return !m_client->IsConnected(); }, 10s));
    m_client->DoStockFetchAccData(std::string(), false, true);
    tell({"restart"});
    ASSERT_TRUE(WaitUntil([&] { return session().m_nStockSessionNo != stockSecond; }, 20s));
    EXPECT_TRUE(info("S2001")->is_login());
    everyCommand(1500ms);

    // Locked by the trader, S2001 stays locked across the next drop; M3001 logs in again.
    m_client->DoStockLogoutReq();
    ASSERT_TRUE(WaitUntil([&] { return !info("S2001")->is_login(); }));
    everyCommand(1000ms);
    tell({"drop"});
    const std::vector<std::string> second = everyCommand(5000ms);
    EXPECT_TRUE(std::find(second.begin(), second.end(), "/mt5 LOGIN_REQ") != second.end())
        << ::testing::PrintToString(second);
    EXPECT_TRUE(std::find(second.begin(), second.end(), "/stock CLIENT_AUTH_REQ") == second.end())
        << ::testing::PrintToString(second);
    EXPECT_FALSE(info("S2001")->is_login());

    // The gateway refuses the login of a return: the account's session is gone with the link.
    setLogin("S2001", true, 7001);
    clearStatuses();
    bookkeep([](norva::pylon::zhongtai::CTradeSession& s) { s.m_bStockRelogin = true; });
    stock(nullptr, failure(1002, "password changed", ag::CLIENT_AUTH_RSP), ag::CLIENT_AUTH_RSP);
    EXPECT_FALSE(info("S2001")->is_login());
    EXPECT_EQ(codes(), (Codes{{17, "登录失败，原因：password changed"},
                              {12, ""},
                              {103, "您的证券交易账号已掉线，请重新登录！"}}));
}

// The reply to an insert is lost in a drop; the order's pushes come after the re-login: the
// ticket sees the order announced and filled, never a failure, also after the request's time-out.
TEST_F(TradeLinkFaultsTest, AnInsertWhoseReplyIsLostIsAnsweredByItsPushes)
{
    startGateway();
    loginF1001();
    tell({"withhold", "/futures", tg::INSERT_ORDER_REQ, "login"});
    m_client->DoInsertOrdReq(futuresOrder(), ticket());
    EXPECT_EQ(command("/futures").type, "INSERT_ORDER_REQ");
    tell({"drop"});
    ASSERT_TRUE(waitForNotices(2));
    const OrderNotices placed = notices();
    EXPECT_EQ(placed[0].type, 191);
    EXPECT_EQ(placed[1].type, 261);
    const std::string no = placed[0].data;
    EXPECT_EQ(no.rfind("FO-", 0), 0u) << no;
    ASSERT_TRUE(WaitUntil([&] {
        const auto order = storedOrder(no);
        return order && order->state() == tg::FINISHED;
    }));
    // Past the request's time-out (4 s here).
    std::this_thread::sleep_for(5s);
    EXPECT_TRUE(ticketCalls().empty()) << "a filled order is never told failed";
    EXPECT_TRUE(session().m_mapSeriesOrder.empty());
    EXPECT_EQ(storedOrder(no)->state(), tg::FINISHED);
}

// No reply and no push at all: at the time-out the ticket is told the state is unknown, and one
// order query goes out.
TEST_F(TradeLinkFaultsTest, AnInsertWithNoAnswerAtAllIsUnknownAndQueried)
{
    startGateway();
    loginF1001();
    tell({"withhold", "/futures", tg::INSERT_ORDER_REQ, "never"});
    clearStatuses();
    m_client->DoInsertOrdReq(futuresOrder(), ticket());
    const CCommand insert = command("/futures");
    EXPECT_EQ(insert.type, "INSERT_ORDER_REQ");
    ASSERT_TRUE(WaitUntil([&] { return !ticketCalls().empty(); }, 10s));
    EXPECT_EQ(ticketCalls(), (std::vector<std::string>{"191 委托状态未知，请查询委托"}));
    const std::vector<CCommand> after = commands("/futures", 2500ms);
    EXPECT_EQ(types(after), (std::vector<std::string>{"QUERY_ORDER_REQ"}));
    EXPECT_EQ(codes(), Codes{}) << "no failure status";
    EXPECT_TRUE(notices().empty());
}

// An order-push flood: the order list is queried at most once a second, the last query after the
// last push; an order placed after the flood is filed.
TEST_F(TradeLinkFaultsTest, AnOrderPushFloodQueriesTheOrdersOnceASecond)
{
    startGateway();
    loginF1001();
    tell({"blast", "/futures", 3000, tg::PUSH_ORDER, "FutureOrderInfo",
          {{"account", "F1001"}, {"exchange", "HKFE"}, {"instr_code", "HSIF5"}, {"order_no", "FL-#"},
           {"state", "QUEUED"}}});
    ASSERT_TRUE(WaitUntil([&] { return storedOrder("FL-2999") != nullptr; }, 30s));
    std::vector<CCommand> queries;
    for (const CCommand& cmd : commands("/futures", 3500ms)) {
        if (cmd.type == "QUERY_ORDER_REQ") {
            queries.push_back(cmd);
        }
    }
    ASSERT_FALSE(queries.empty());
    for (size_t i = 1; i < queries.size(); ++i) {
        EXPECT_GE(queries[i].atMs - queries[i - 1].atMs, 900) << "query " << i;
    }
    EXPECT_TRUE(next("cmd /futures", 1500ms).is_null()) << "nothing owed after the last query";

    m_client->DoInsertOrdReq(futuresOrder(), ticket());
    ASSERT_TRUE(waitForNotices(2, 5s));
    EXPECT_EQ(notices().back().type, 261);
    EXPECT_TRUE(storedOrder(notices()[notices().size() - 2].data));
}

// A cut order push is dropped, and the order list fetched instead: the order it told of is
// present and current. A cut position push starts the position query, a cut stock order push the
// stock account's series.
TEST_F(TradeLinkFaultsTest, ACutOrderPushIsFetchedInstead)
{
    startGateway();
    loginF1001();
    m_client->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(WaitUntil([&] { return info("S2001")->is_login(); }));
    commands("/stock", 1500ms);  // its login's series
    tell({"fixtures", false});
    const nlohmann::json order = {{"account", "F1001"}, {"exchange", "HKFE"}, {"instr_code", "HSIF5"},
                                  {"order_no", "CUT-1"}, {"state", "FINISHED"}, {"vol", 2}};
    tell({"cutnotice", "/futures", tg::PUSH_ORDER, "FutureOrderInfo", order, 12});
    const CCommand query = command("/futures", 5s);
    ASSERT_EQ(query.type, "QUERY_ORDER_REQ");
    EXPECT_FALSE(storedOrder("CUT-1")) << "nothing filed half read";
    tell({"reply", "/futures", std::to_string(query.seriesId), nlohmann::json::object(), tg::QUERY_ORDER_RSP,
          "QueryOrderRsp", {{"account", "F1001"}, {"orders", {order}}}});
    ASSERT_TRUE(WaitUntil([&] { return storedOrder("CUT-1") != nullptr; }));
    EXPECT_EQ(storedOrder("CUT-1")->state(), tg::FINISHED);

    tell({"cutnotice", "/futures", tg::PUSH_POSITION_SUMMARY, "PositionInfo",
          {{"account", "F1001"}, {"exchange", "HKFE"}, {"instr_code", "HSIF5"}, {"position", 3}}, 5});
    EXPECT_EQ(command("/futures", 5s).type, "QUERY_POSITION_SUM_REQ");

    tell({"cutnotice", "/stock", ag::PUSH_ORDER, "QryClientOrderSubRsp",
          {{"client_acc_code", "S2001"}, {"order_no", "SCUT-1"}, {"order_status", "FEX"}}, 6});
    EXPECT_EQ(command("/stock", 5s).type, "PORTFOLIO_REQ");
    EXPECT_FALSE(account("S2001")->getData(typeId<ag::QryClientOrderSubRsp>(), "SCUT-1"));
}

// A stock insert whose reply is lost in a drop, with sessions that end with their connection: the
// account is logged in again, the order's pushes after the re-login announce it and its trade,
// never a failure past the time-out. A "not logged in" answer of the old session changes nothing;
// a later order carries the new session and is accepted.
TEST_F(TradeLinkFaultsTest, AStockInsertWhoseReplyIsLostIsAnsweredByItsPushes)
{
    startGateway();
    tell({"sessions", true});
    loginS2001();
    const int64_t first = session().m_nStockSessionNo;
    tell({"withhold", "/stock", ag::ORDER_ACTION_ADD_REQ, "login"});
    m_client->DoStockInsertOrdReq(stockOrder(), false, ticket());
    EXPECT_EQ(command("/stock").type, "ORDER_ACTION_ADD_REQ");
    clearStatuses();
    tell({"drop"});
    ASSERT_TRUE(waitForNotices(2));
    const OrderNotices placed = notices();
    EXPECT_EQ(placed[0].type, ag::ORDER_ACTION_ADD_RSP);
    EXPECT_EQ(placed[1].type, ag::PUSH_TRADE);
    const std::string no = placed[0].data.substr(std::string("carrier:").size());
    EXPECT_EQ(no.rfind("SO-", 0), 0u) << no;
    ASSERT_TRUE(WaitUntil([&] {
        const auto order = storedStockOrder(no);
        return order && order->order_status() == ag::FEX;
    }));
    const int64_t second = session().m_nStockSessionNo;
    EXPECT_NE(second, first);
    // Past the request's time-out (4 s here).
    std::this_thread::sleep_for(5s);
    EXPECT_TRUE(ticketCalls().empty()) << "a filled order is never told failed";
    EXPECT_TRUE(session().m_mapSeriesOrder.empty());
    EXPECT_TRUE(session().m_setStockInsert.empty());
    EXPECT_TRUE(info("S2001")->is_login()) << ::testing::PrintToString(codes());
    for (const auto& code : codes()) {
        EXPECT_NE(code.first, 12) << code.second;
    }

    bookkeep([&](norva::pylon::zhongtai::CTradeSession& s) { s.m_mapSentSessions[6161] = {0, first}; });
    clearStatuses();
    stock(nullptr, failure(9997, "session check failed", ag::CLIENT_ORDER_RSP, 6161), ag::CLIENT_ORDER_RSP);
    EXPECT_TRUE(info("S2001")->is_login());
    EXPECT_EQ(codes(), Codes{});

    takeNotices();
    commands("/stock", 1500ms);
    m_client->DoStockInsertOrdReq(stockOrder(), false, ticket());
    const CCommand insert = command("/stock");
    ASSERT_EQ(insert.type, "ORDER_ACTION_ADD_REQ");
    EXPECT_EQ(insert.inner.value("session_no", ""), std::to_string(second));
    ASSERT_TRUE(waitForNotices(2));
    EXPECT_EQ(notices()[0].type, ag::ORDER_ACTION_ADD_RSP) << "the order is accepted";
    EXPECT_TRUE(ticketCalls().empty());
    EXPECT_TRUE(session().m_setStockInsert.empty());
}

// A stock insert with no reply and no push: at the time-out the ticket is told the state is
// unknown and the account's orders are fetched once; the order's first push still announces it.
TEST_F(TradeLinkFaultsTest, AStockInsertWithNoAnswerAtAllIsUnknownAndQueried)
{
    startGateway();
    loginS2001();
    tell({"withhold", "/stock", ag::ORDER_ACTION_ADD_REQ, "never"});
    clearStatuses();
    m_client->DoStockInsertOrdReq(stockOrder(), false, ticket());
    EXPECT_EQ(command("/stock").type, "ORDER_ACTION_ADD_REQ");
    ASSERT_TRUE(WaitUntil([&] { return !ticketCalls().empty(); }, 10s));
    EXPECT_EQ(ticketCalls(), (std::vector<std::string>{"405 委托状态未知，请查询委托"}));
    const std::vector<CCommand> after = commands("/stock", 2500ms);
    EXPECT_EQ(types(after), (std::vector<std::string>{"PORTFOLIO_REQ", "CCY_ENQ_REQ", "CLIENT_BALANCE_REQ",
                                                      "CLIENT_ORDER_REQ", "CLIENT_TRADE_REQ"}));
    EXPECT_EQ(codes(), Codes{}) << "no failure status";
    EXPECT_TRUE(notices().empty());

    tell({"notice", "/stock", ag::PUSH_ORDER, "QryClientOrderSubRsp",
          {{"client_acc_code", "S2001"}, {"order_no", "SLATE-1"}, {"order_status", "QUEUED"}}});
    ASSERT_TRUE(waitForNotices(1));
    EXPECT_EQ(notices()[0], (COrderNotice{ag::ORDER_ACTION_ADD_RSP, "carrier:SLATE-1", "-"}));
    EXPECT_EQ(ticketCalls().size(), 1u);
}

// A stock push flood: every push is filed, the account is fetched at most once a second, the
// last fetch after the last push; an order placed after the flood is announced and filed.
TEST_F(TradeLinkFaultsTest, AStockPushFloodFetchesTheAccountOnceASecond)
{
    startGateway();
    loginS2001();
    tell({"blast", "/stock", 3000, ag::PUSH_ORDER, "QryClientOrderSubRsp",
          {{"client_acc_code", "S2001"}, {"order_no", "SL-#"}, {"order_status", "QUEUED"}}});
    tell({"blast", "/stock", 1000, ag::PUSH_TRADE, "QryClientOrderSubRsp",
          {{"client_acc_code", "S2001"}, {"order_no", "SL-#"}, {"order_status", "FEX"}}});
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto order = storedStockOrder("SL-999");
            return order && order->order_status() == ag::FEX && storedStockOrder("SL-2999");
        },
        30s));
    std::vector<CCommand> fetches;
    for (const CCommand& cmd : commands("/stock", 3500ms)) {
        if (cmd.type == "PORTFOLIO_REQ") {
            fetches.push_back(cmd);
        }
    }
    ASSERT_FALSE(fetches.empty());
    for (size_t i = 1; i < fetches.size(); ++i) {
        EXPECT_GE(fetches[i].atMs - fetches[i - 1].atMs, 900) << "fetch " << i;
    }
    EXPECT_TRUE(next("cmd /stock", 1500ms).is_null()) << "nothing owed after the last fetch";
    const OrderNotices flood = takeNotices();
    EXPECT_EQ(std::count_if(flood.begin(), flood.end(), [](const auto& n) { return n.type == ag::PUSH_TRADE; }),
              1000);

    m_client->DoStockInsertOrdReq(stockOrder(), false, ticket());
    ASSERT_TRUE(waitForNotices(2, 5s));
    EXPECT_EQ(notices()[0].type, ag::ORDER_ACTION_ADD_RSP);
    EXPECT_TRUE(storedStockOrder(notices()[0].data.substr(std::string("carrier:").size())));
    EXPECT_TRUE(ticketCalls().empty());
}

// A namespace never acknowledged, or refused: the login fails within 10 s with its own text,
// never at the request time-out.
TEST_F(TradeLinkFaultsTest, NamespacesThatNeverOpenFailTheLogin)
{
    struct CCase
    {
        const char* mode;
        const char* text;
        double atMostS;
    };
    for (const CCase& c : {CCase{"refuse", "交易通道拒绝连接:/futures namespace refused", 3},
                           CCase{"silent", "交易通道未应答:/futures", 13}}) {
        SCOPED_TRACE(c.mode);
        // A request time-out longer than the namespace's.
        CTradeTimings timings = fastTimings();
        timings.requestTimeoutSecond = 30;
        start({"--fixtures"}, timings);
        wire();
        tell({"namespace", "/futures", c.mode});
        clearStatuses();
        const auto begun = std::chrono::steady_clock::now();
        m_client->DoInitLogin("F1001", kPassword, "");
        ASSERT_TRUE(WaitUntil(
            [&] {
                for (const auto& s : codes()) {
                    if ((s.first == 17 || s.first == 1) && s.second.find(c.text) != std::string::npos) {
                        return true;
                    }
                }
                return false;
            },
            20s))
            << ::testing::PrintToString(codes());
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        EXPECT_LE(took, c.atMostS);
        std::this_thread::sleep_for(1s);
        for (const auto& s : codes()) {
            EXPECT_EQ(s.second.find("已超时"), std::string::npos) << s.second;
            EXPECT_NE(s.first, 21);
        }
        EXPECT_EQ(codes().front(), (std::pair<int, std::string>{5, "正在建立链接..."}));
        m_client.reset();
        m_peer.reset();
        m_lines.clear();
    }
}

}  // namespace
}  // namespace trade_test
