// The MT5 reply dispatcher with the real data center: failures as tables of statuses and signals,
// order results as a table of callback calls, and the filing of each reply in the forex store.

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/mt5_fixture.h"

namespace trade_test {
namespace {

using Codes = std::vector<std::pair<int, std::string>>;

const std::string kTimeoutText = "网络连接超时,请在检查网络后,查看持仓信息;如有需要请联络客服";

class Mt5RepliesTest : public Mt5Test
{
protected:
    void SetUp() override
    {
        Mt5Test::SetUp();
        makeClient(mt5Timings());
    }
};

// Result codes of an order action: done or accepted calls nothing, a requote calls back with no
// error, any other code with an ErrorMsg of the code's text.
TEST_F(Mt5RepliesTest, DealResultCallbacks)
{
    struct Row
    {
        int type;
        bool hasResult;
        int code;
        bool called;
        bool withError;
    };
    const Row rows[] = {
        {405, true, 10009, false, false}, {405, true, 0, false, false},     {405, false, 0, false, false},
        {407, true, 1, false, false},     {409, true, 10002, false, false}, {411, true, 10003, false, false},
        {405, true, 10010, false, false}, {405, true, 10004, true, false},  {405, true, 10019, true, true},
        {407, true, 10006, true, true},   {411, true, 10013, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " code " + std::to_string(row.code));
        mt5::DealResultRsp result;
        result.set_client_acc_code(kForex);
        if (row.hasResult) {
            result.mutable_result()->set_result_ret_code(static_cast<mt5::EnMTAPIRetcode>(row.code));
        }
        CAnswers& answers = fresh();
        const auto carrier = reply<mt5::TradeMsgCarrier>(row.type, result);
        mt5Reply(carrier, nullptr, row.type, answers.callback());
        ASSERT_EQ(answers.count(), row.called ? 1u : 0u);
        if (!row.called) {
            continue;
        }
        EXPECT_EQ(answers.at(0).reply, carrier);
        EXPECT_FALSE(answers.at(0).first);
        ASSERT_EQ(answers.at(0).error != nullptr, row.withError);
        if (row.withError) {
            EXPECT_EQ(answers.at(0).error->err_id(), static_cast<uint64_t>(row.code));
            EXPECT_EQ(answers.at(0).error->err_type(), static_cast<uint64_t>(row.type));
            EXPECT_EQ(answers.at(0).error->err_msg(),
                      norva::pylon::tradehelper::getMt5RetcodeText(row.code).toStdString());
        }
    }
    // The text the order ticket shows for 10019.
    EXPECT_EQ(norva::pylon::tradehelper::getMt5RetcodeText(10019).toStdString(), "没有足够的钱款。");
    // Unreadable bytes decide nothing: the pushes tell what the server did.
    CAnswers& garbled = fresh();
    mt5Reply(rawReply<mt5::TradeMsgCarrier>(405, "\x0a\xff"), nullptr, 405, garbled.callback());
    EXPECT_EQ(garbled.count(), 0u);
    EXPECT_TRUE(codes().empty());
}

// Failures by expected type: the statuses, the password signals and the history lists.
TEST_F(Mt5RepliesTest, FailureTable)
{
    struct Row
    {
        const char* name;
        int type;
        uint64_t errId;
        uint64_t errType;
        std::string text;
        bool loggedIn;
        Codes statuses;
    };
    const std::string dropped = "您的外汇交易账号已掉线，请重新登录！";
    const Row rows[] = {
        {"login time-out", 101, 1, 0, "已超时", false, {{17, "登录失败，原因：" + kTimeoutText}}},
        {"login refused: a wrong password", 101, 9995, 101, "wrong", false, {{17, "登录失败，原因：密码错误"}}},
        {"login refused, the server's words", 101, 9990, 101, "服务器忙", false, {{17, "登录失败，原因：服务器忙"}}},
        {"logout refused", 103, 9990, 103, "server down", false, {{18, "登出失败,原因:server down"}}},
        {"logout 9996 not told", 103, 9996, 103, "x", false, {}},
        {"logout 9996 drops", 103, 9996, 103, "x", true, {{13, ""}, {104, dropped}}},
        {"query 9997 drops", 501, 9997, 501, "x", true, {{13, ""}, {104, dropped}}},
        {"balance 9997, not logged in", 511, 9997, 511, "x", false, {}},
        {"balance link lost", 511, 3, 0, "链接已断开,无法发送请求", false, {{0, "链接已断开,无法发送请求"}}},
        {"the gateway's 3 is no lost link", 501, 3, 501, "x", false, {}},
        {"history time-out", 507, 1, 0, "已超时", false, {{26, "查询失败,原因:" + kTimeoutText}}},
        {"deal history local",
         509,
         3,
         0,
         "链接已断开,无法发送请求",
         false,
         {{26, "查询失败,原因:链接已断开,无法发送请求"}, {0, "链接已断开,无法发送请求"}}},
        {"history refused", 507, 9990, 507, "no", false, {}},
        {"deal history refused", 509, 9990, 509, "no", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearStatuses();
        setLogin(kForex, row.loggedIn, 5001);
        mt5Reply(nullptr, failure(row.errId, row.text, row.errType), row.type);
        EXPECT_EQ(codes(), row.statuses);
        if (row.loggedIn) {
            EXPECT_FALSE(info(kForex)->is_login());
            EXPECT_EQ(info(kForex)->session_id(), 5001u) << "the session number is kept";
            clearStatuses();
            mt5Reply(nullptr, failure(row.errId, row.text, row.errType), row.type);
            EXPECT_EQ(codes(), Codes{}) << "told once";
        }
    }
    // A refused history query empties the history lists.
    const auto orders = stored<mt5::QryClientOrderRsp>(kForex);
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->orders_size(), 0);
    EXPECT_EQ(orders->client_acc_code(), kForex);
    ASSERT_TRUE(stored<mt5::QryClientTradeRsp>(kForex));
}

// The password answers: the gateway's 3 reads as a wrong old password, the client's own keeps
// its text; a reset failure is told once per reset.
TEST_F(Mt5RepliesTest, PasswordFailures)
{
    CSignalLog<IMessagePtr, int> changed(m_client.get(), &CZhongTaiClient::sigChangeTradePwdRsp);
    CSignalLog<QString> resetFailed(m_client.get(), &CZhongTaiClient::sigResetPwdErrorRsp);
    mt5Reply(nullptr, failure(3, "bad", 201), 201);
    mt5Reply(nullptr, failure(3, "链接已断开,无法发送请求", 0), 201);
    ASSERT_EQ(changed.count(), 2u);
    const auto first = std::dynamic_pointer_cast<norva::base::ErrorMsg>(std::get<0>(changed.calls()[0]));
    const auto second = std::dynamic_pointer_cast<norva::base::ErrorMsg>(std::get<0>(changed.calls()[1]));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->err_msg(), "原始密码错误");
    EXPECT_EQ(std::get<1>(changed.calls()[0]), 200);
    EXPECT_EQ(second->err_msg(), "链接已断开,无法发送请求");

    m_client->core().withSession([](norva::pylon::zhongtai::CTradeSession& s) { s.m_bResetPwd = true; });
    mt5Reply(nullptr, failure(9990, "mail server", 205), 205);
    mt5Reply(nullptr, failure(9990, "mail server", 205), 205);
    ASSERT_EQ(resetFailed.count(), 1u);
    EXPECT_EQ(std::get<0>(resetFailed.calls()[0]).toStdString(), "修改失败,原因:mail server");

    mt5::ChangePasswordRsp done;
    done.set_client_acc_code(kForex);
    mt5Reply(reply<mt5::TradeMsgCarrier>(201, done), nullptr, 201);
    ASSERT_EQ(changed.count(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<mt5::ChangePasswordRsp>(std::get<0>(changed.calls()[2])));
}

// A login reply that forces a password change logs nothing in and stores nothing.
TEST_F(Mt5RepliesTest, ForcedPasswordChangeLogsNothingIn)
{
    mt5::ClientLoginRsp login;
    login.set_client_acc_code(kForex);
    login.set_session_no(5001);
    login.set_status(mt5::LOGIN_FORCE_CHANGE_PWD);
    mt5Reply(reply<mt5::TradeMsgCarrier>(101, login), nullptr, 101);
    EXPECT_EQ(codes(), (Codes{{17, "登录失败，原因：需要强制修改密码"}}));
    EXPECT_FALSE(stored<mt5::ClientLoginRsp>(kForex));
    EXPECT_FALSE(info(kForex)->is_login());
    EXPECT_EQ(m_client->core().session().m_nMt5SessionNo, 0);

    // Bytes that do not parse are a failure, not a login without a session.
    clearStatuses();
    mt5Reply(rawReply<mt5::TradeMsgCarrier>(101, "\x1a\x05"), nullptr, 101);
    EXPECT_EQ(codes(), (Codes{{17, "登录失败，原因：解析请求信息失败"}}));
    EXPECT_FALSE(info(kForex)->is_login());
}

// Lists are filed last to first, deals under their own ticket, history lists reversed.
TEST_F(Mt5RepliesTest, QueryRepliesAreFiled)
{
    CFiled<mt5::QueryOrderRsp> orderKeys(m_store);
    mt5::QryClientOrderRsp orders;
    for (const uint64_t ticket : {11u, 12u, 13u}) {
        orders.add_orders()->set_order(ticket);
    }
    mt5Reply(reply<mt5::TradeMsgCarrier>(501, orders), nullptr, 501);
    EXPECT_EQ(orderKeys.keys(), (std::vector<std::string>{"13", "12", "11"}));
    EXPECT_TRUE(stored<mt5::TradeMsgCarrier>("501"));

    // Two fills of order 11 and a deposit without an order: three records.
    mt5::QryClientTradeRsp deals;
    for (const auto& [deal, order] :
         std::vector<std::pair<uint64_t, uint64_t>>{{21, 11}, {22, 11}, {23, 0}}) {
        auto* d = deals.add_trades();
        d->set_deal(deal);
        d->set_order(order);
    }
    mt5Reply(reply<mt5::TradeMsgCarrier>(503, deals), nullptr, 503);
    EXPECT_EQ(m_store->getDataList(typeId<mt5::ClientTradeRsp>()).size(), 3u);
    for (const char* key : {"21", "22", "23"}) {
        EXPECT_TRUE(stored<mt5::ClientTradeRsp>(key)) << key;
    }
    EXPECT_TRUE(stored<mt5::TradeMsgCarrier>("503"));

    mt5Reply(reply<mt5::TradeMsgCarrier>(507, orders), nullptr, 507);
    const auto history = stored<mt5::QryClientOrderRsp>(kForex);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->orders_size(), 3);
    EXPECT_EQ(history->orders(0).order(), 13u);
    EXPECT_EQ(history->orders(2).order(), 11u);
    EXPECT_EQ(history->client_acc_code(), kForex);
    mt5Reply(reply<mt5::TradeMsgCarrier>(509, deals), nullptr, 509);
    const auto dealHistory = stored<mt5::QryClientTradeRsp>(kForex);
    ASSERT_TRUE(dealHistory);
    ASSERT_EQ(dealHistory->trades_size(), 3);
    EXPECT_EQ(dealHistory->trades(0).deal(), 23u);

    mt5::ClientBalanceRsp balance;
    balance.set_client_acc_code(kForex);
    balance.mutable_account_info()->set_equity(1234.5);
    mt5Reply(reply<mt5::TradeMsgCarrier>(513, balance), nullptr, 513);
    ASSERT_TRUE(stored<mt5::ClientBalanceRsp>(kForex));
    EXPECT_EQ(stored<mt5::ClientBalanceRsp>(kForex)->account_info().equity(), 1234.5);

    // A cut list files nothing of itself.
    const size_t before = m_store->getDataList(typeId<mt5::QueryOrderRsp>()).size();
    std::string cut = orders.SerializeAsString();
    cut.resize(cut.size() - 1);
    mt5Reply(rawReply<mt5::TradeMsgCarrier>(501, cut), nullptr, 501);
    EXPECT_EQ(m_store->getDataList(typeId<mt5::QueryOrderRsp>()).size(), before);
    EXPECT_TRUE(codes().empty());
}

// A full position list ends the stored positions it no longer holds: removed, then published with
// the side reversed and no volume (the pages drop the row; one with no row shows nothing). The
// listed ones keep their own sides.
TEST_F(Mt5RepliesTest, PositionListEndsClosedPositions)
{
    for (const auto& [ticket, side] : std::vector<std::pair<uint64_t, int>>{{600, 0}, {601, 1}, {602, 0}}) {
        auto position = std::make_shared<mt5::PositionRsp>();
        position->set_position(ticket);
        position->set_action(static_cast<mt5::EnPositionAction>(side));
        position->set_volume(2000);
        position->set_profit(542);
        m_store->setData(typeId<mt5::PositionRsp>(), std::to_string(ticket), position);
    }
    CPositionSides published(m_store);
    std::vector<std::string> volumes;
    auto told = m_store->subscribeKeyed(typeId<mt5::PositionRsp>(), std::string(),
                                        [&](const norva::pylon::tradecommon::IDataKey& key, const dc::Record& record) {
                                            const auto p = std::dynamic_pointer_cast<mt5::PositionRsp>(record);
                                            // The store no longer holds a gone one when it is told.
                                            const bool held = m_store->getData(typeId<mt5::PositionRsp>(), key.m_strKey) != nullptr;
                                            volumes.push_back(key.m_strKey + " " + std::to_string(p ? p->volume() : 0) + " " +
                                                              std::to_string(p ? p->profit() : 0.0).substr(0, 3) +
                                                              (held ? " held" : " gone"));
                                        });
    mt5::QueryPositionRsp list;
    list.set_client_acc_code(kForex);
    for (const uint64_t ticket : {601u, 600u}) {
        auto* p = list.add_positions();
        p->set_position(ticket);
        p->set_action(mt5::POSITION_SELL);
        p->set_volume(1000);
    }
    mt5Reply(reply<mt5::TradeMsgCarrier>(505, list), nullptr, 505);
    EXPECT_EQ(published.sides(), (std::vector<std::pair<std::string, int>>{{"600", 1}, {"601", 1}, {"602", 1}}));
    EXPECT_EQ(volumes, (std::vector<std::string>{"600 1000 0.0 held", "601 1000 0.0 held", "602 0 0.0 gone"}));
    EXPECT_FALSE(stored<mt5::PositionRsp>("602"));
    EXPECT_EQ(m_store->getDataList(typeId<mt5::PositionRsp>()).size(), 2u);
}

// A working-order list is whole: a stored order it no longer holds (filled or cancelled while the
// link was down, or not held by a server that came back without it) leaves the store, nothing
// told of it; the listed ones are filed last to first, each with the list's own fields.
TEST_F(Mt5RepliesTest, OrderListIsWhole)
{
    using Orders = std::vector<std::pair<uint64_t, double>>;  // ticket, order price
    struct Row
    {
        const char* name;
        Orders stored;
        Orders listed;
        std::vector<std::string> told;  // keys published, in order
        std::vector<std::string> left;  // "ticket price" in the store after
    };
    const Row rows[] = {
        {"an order ended in the gap goes", {{800, 1.05}, {801, 1.06}}, {{801, 1.06}}, {"801"}, {"801 1.06"}},
        {"the list's own fields win", {{801, 1.05}}, {{801, 1.07}}, {"801"}, {"801 1.07"}},
        {"new orders join, last to first", {{800, 1.05}}, {{802, 1.02}, {803, 1.03}}, {"803", "802"},
         {"802 1.02", "803 1.03"}},
        {"an empty list empties", {{800, 1.05}, {801, 1.06}}, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_store->clearData(typeId<mt5::QueryOrderRsp>());
        for (const auto& [ticket, price] : row.stored) {
            auto order = std::make_shared<mt5::QueryOrderRsp>();
            order->set_order(ticket);
            order->set_state(mt5::ORDER_STATE_PLACED);
            order->set_price_order(price);
            m_store->setData(typeId<mt5::QueryOrderRsp>(), std::to_string(ticket), order);
        }
        CFiled<mt5::QueryOrderRsp> told(m_store);
        mt5::QryClientOrderRsp list;
        list.set_client_acc_code(kForex);
        for (const auto& [ticket, price] : row.listed) {
            auto* order = list.add_orders();
            order->set_order(ticket);
            order->set_state(mt5::ORDER_STATE_PLACED);
            order->set_price_order(price);
        }
        mt5Reply(reply<mt5::TradeMsgCarrier>(501, list), nullptr, 501);
        EXPECT_EQ(told.keys(), row.told);
        std::vector<std::string> left;
        for (const auto& order : m_store->getDataListAs<mt5::QueryOrderRsp>(typeId<mt5::QueryOrderRsp>())) {
            ASSERT_TRUE(order);
            left.push_back(std::to_string(order->order()) + " " +
                           QString::number(order->price_order()).toStdString());
        }
        EXPECT_EQ(left, row.left);
        EXPECT_TRUE(stored<mt5::TradeMsgCarrier>("501"));
    }
}

}  // namespace
}  // namespace trade_test
