// Account-data loading of the socket.io trade client against the scripted trade gateway: the
// throttle of trade_fund_req_Interva, the routes and series of the fetches and refreshes, and the
// query builders.

#include "bussiness/zhongtai/trade_gateway_fixture.h"
#include "support/hkfe_month.h"

namespace trade_test {
namespace {

using Codes = std::vector<std::pair<int, std::string>>;

class TradeAccountTest : public TradeGatewayTest
{
protected:
    void SetUp() override
    {
        TradeGatewayTest::SetUp();
        start();
        m_dataCenter->setCurrentAccount("F1001");
        m_dataCenter->setCurrentAccount("S2001");
    }
};

// Unforced fetches of one account at 0, 500 and 2,500 ms with the default 2,000 ms: the second
// sends nothing; status 11 only for another account; a forced fetch is never throttled.
TEST_F(TradeAccountTest, FuturesThrottle)
{
    connectAndAuth();
    const auto t0 = std::chrono::steady_clock::now();
    m_client->DoFetchAccData("", false);
    std::this_thread::sleep_until(t0 + 500ms);
    m_client->DoFetchAccData("F1001", false);
    std::this_thread::sleep_until(t0 + 2500ms);
    m_client->DoFetchAccData("", false);
    const auto sent = commands("/futures", 1500ms);
    ASSERT_EQ(types(sent), (std::vector<std::string>{"QUERY_FREE_BALANCE_REQ", "QUERY_FREE_POSITION_SUM_REQ",
                                                     "QUERY_FREE_BALANCE_REQ", "QUERY_FREE_POSITION_SUM_REQ"}))
        << "the 500 ms fetch was throttled, the 2,500 ms one was not";
    EXPECT_GE(sent[1].atMs - sent[0].atMs, kMinGapMs);
    EXPECT_GE(sent[2].atMs - sent[0].atMs, 2000);
    EXPECT_EQ(codes(), (Codes{{11, ""}}));
    // The 157 reply is dispatched as 168: the positions are filed.
    const auto store = account("F1001");
    ASSERT_TRUE(WaitUntil([&] { return store->getData(typeId<tg::PositionInfo>(), norva::test::hkfeMonthCode("HSI")) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return store->getData(typeId<tg::FutureBalance>(), "HKDSum") != nullptr; }));

    m_client->DoFetchAccData("", true);
    EXPECT_EQ(commands("/futures", 1000ms).size(), 2u) << "forced";
    m_client->DoFetchAccData("F2002", false);
    EXPECT_EQ(commands("/futures", 1000ms).size(), 2u);
    EXPECT_EQ(codes(), (Codes{{11, ""}, {11, ""}})) << "another account";

    // A logged-in account: exactly one balance query, from this thread.
    setLogin("F1001", true, 9001);
    m_client->DoFetchAccData("F1001", true);
    EXPECT_EQ(types(commands("/futures", 800ms)), (std::vector<std::string>{"QUERY_BALANCE_REQ"}));
}

// Stock fetches: the same throttle with status 12; three queries for a logged-out account, five
// for a logged-in one; the builder always queries the current stock account.
TEST_F(TradeAccountTest, StockSeries)
{
    connectAndAuth();
    m_client->DoStockFetchAccData("", false, false);
    const auto loggedOut = commands("/stock", 1500ms);
    EXPECT_EQ(types(loggedOut), (std::vector<std::string>{"PORTFOLIO_REQ", "CCY_ENQ_REQ", "CLIENT_BALANCE_REQ"}));
    EXPECT_EQ(codes(), (Codes{{12, ""}}));
    m_client->DoStockFetchAccData("", false, false);
    EXPECT_TRUE(commands("/stock", 500ms).empty()) << "throttled";

    setLogin("S2001", true, 7001);
    m_client->core().withSession([](auto& s) { s.m_nStockSessionNo = 7001; });
    m_client->DoStockFetchAccData("S9999", false, false);
    const auto loggedIn = commands("/stock", 2500ms);
    EXPECT_EQ(types(loggedIn), (std::vector<std::string>{"PORTFOLIO_REQ", "CCY_ENQ_REQ", "CLIENT_BALANCE_REQ",
                                                         "CLIENT_ORDER_REQ", "CLIENT_TRADE_REQ"}));
    for (const auto& cmd : loggedIn) {
        EXPECT_EQ(cmd.inner["client_acc_code"], "S2001") << cmd.type;
    }
    EXPECT_EQ(codes(), (Codes{{12, ""}, {12, ""}}));
    EXPECT_FALSE(loggedIn[1].inner.contains("session_no")) << "CCY_ENQ_REQ carries the account only";
    EXPECT_EQ(loggedIn[0].inner["session_no"], "7001");

    // IPO_ENQ_REQ: the account code and a session number of 0; its status when asked for.
    clearStatuses();
    m_client->DoStockReqAccData(ag::IPO_ENQ_REQ, false, true);
    const CCommand ipo = command("/stock");
    EXPECT_EQ(ipo.type, "IPO_ENQ_REQ");
    EXPECT_EQ(ipo.inner["client_acc_code"], "S2001");
    EXPECT_FALSE(ipo.inner.contains("session_no"));
    EXPECT_EQ(codes(), (Codes{{8, "正在加载账号资金数据..."}}));
    m_client->DoStockReqAccData(9999, false, true);
    m_client->DoReqAccData(9999, false, true);
    EXPECT_TRUE(commands("/stock", 300ms).empty());
    EXPECT_EQ(codes().size(), 1u) << "an unknown type sends and reports nothing";
}

// Refreshes: nothing while logged out; with re-selection 21, otherwise 11 (12), then the full
// series with the record's session; the blocking form dispatches its own replies.
TEST_F(TradeAccountTest, Refreshes)
{
    connectAndAuth();
    m_client->DoRefreshAccData(false, true);
    m_client->DoStockRefreshAccData(false, false);
    EXPECT_TRUE(codes().empty());
    EXPECT_TRUE(commands("/futures", 300ms).empty());

    setLogin("F1001", true, 9001);
    m_client->DoRefreshAccData(false, true);
    const auto full = commands("/futures", 2000ms);
    EXPECT_EQ(types(full), (std::vector<std::string>{"QUERY_BALANCE_REQ", "QUERY_POSITION_SUM_REQ", "QUERY_ORDER_REQ",
                                                     "QUERY_MATCH_REQ"}));
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full[0].inner["session_id"], "9001");
    EXPECT_EQ(codes(), (Codes{{21, ""}}));

    setLogin("S2001", true, 7001);
    const auto store = account("S2001");
    m_client->DoStockRefreshAccData(true, false);
    EXPECT_EQ(commands("/stock", 2500ms).size(), 5u);
    EXPECT_EQ(codes(), (Codes{{21, ""}, {12, ""}}));
    ASSERT_TRUE(WaitUntil([&] { return store->getData(typeId<ag::PortfolioRsp>(), "S2001") != nullptr; }));
    EXPECT_TRUE(store->getData(typeId<ag::CcyEnqSubRsp>(), "USD"));
    EXPECT_TRUE(store->getData(typeId<ag::ClientBalanceSubRsp>(), "HKD"));
}

// With the link closed a fetch connects first; the first connect fetches only its market, a
// reconnection runs the same completion again and fetches the other market with force.
TEST_F(TradeAccountTest, FetchConnectsFirst)
{
    m_client->DoFetchAccData("", false);
    EXPECT_EQ(types(commands("/futures", 1500ms)),
              (std::vector<std::string>{"QUERY_FREE_BALANCE_REQ", "QUERY_FREE_POSITION_SUM_REQ"}));
    EXPECT_TRUE(commands("/stock", 500ms).empty()) << "the first connect fetches one market";
    tell({"drop"});
    const auto again = commands("/futures", 4000ms);
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(commands("/stock", 2000ms).size(), 3u) << "a reconnection fetches the stock account too";
}

// A fetch whose link cannot be opened: the stock fetch reports it, the futures fetch only logs;
// the fetch time is renewed all the same, so an unforced repeat stays throttled.
TEST_F(TradeAccountTest, FetchWithTheGatewayDown)
{
    tell({"stop"});
    m_client->DoStockFetchAccData("", false, false);
    ASSERT_TRUE(waitForStatus(1, "链接失败,原因:断开链接"));
    clearStatuses();
    m_client->DoFetchAccData("", false);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(codes(), (Codes{{11, ""}}));
    m_client->DoStockFetchAccData("", false, false);
    EXPECT_EQ(codes(), (Codes{{11, ""}})) << "throttled: no new connect, no status";
}

}  // namespace
}  // namespace trade_test
