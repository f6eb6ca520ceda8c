// MT5 requests against the scripted gateway with the real data center: the login road with its
// statuses and post-login series, time-outs, orders answered by their pushes, the close of a
// position checked by protoc, the balance throttle, queries and the passwords.

#include <QDate>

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
    // The fixture's answers: two fills of order 700 and a deposit are three deals.
    ASSERT_TRUE(WaitUntil([&] { return stored<mt5::ClientBalanceRsp>(kForex) != nullptr; }));
    EXPECT_EQ(m_store->getDataList(typeId<mt5::ClientTradeRsp>()).size(), 3u);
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

}  // namespace
}  // namespace trade_test
