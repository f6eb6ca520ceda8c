// Futures and stock pushes of the socket.io trade client: sequences as tables (bookkeeping
// before, the pushes, the notifications and bookkeeping after), filing, the account refreshes
// and order re-queries they start on the wire, the position-summary window, takeovers, hostile
// bytes, and whole order round trips against the gateway's fixture accounts.

#include "bussiness/zhongtai/trade_order_fixture.h"

namespace trade_test {
namespace {

namespace tc = norva::trade::common;
using norva::pylon::zhongtai::CTradeSession;

// One state of the session's order bookkeeping, used both to set it before a row's pushes and to
// check it after them. The table rows fill it by position, so the order of the members must not
// change.
struct CBooked
{
    // True while a placed order still waits for its number. The first push of a number not yet in
    // notified clears it.
    bool adding = false;
    // Numbers of orders with a cancel or modify under way. A push that settles the action takes
    // its number out.
    std::set<std::string> pending;
    // The notice type each pending action will give: 8 or 9 for a futures cancel or modify, 407 or
    // 409 for a stock one. A pending number may have no entry here, which one futures row checks.
    std::map<std::string, int> types;
    // Order numbers already announced. A push for one of them cannot be taken for the answer to a
    // new order.
    std::set<std::string> notified;
};

// Overwrites all four parts, so a row inherits nothing from the row before. Futures and stocks
// have an adding flag each but share the three containers, so stock selects only the flag.
void apply(CTradeSession& s, const CBooked& b, bool stock)
{
    (stock ? s.m_bStockOrderAdding : s.m_bOrderAdding) = b.adding;
    s.m_setPendingOrder = b.pending;
    s.m_mapPendingOrderType = b.types;
    s.m_setNotifiedOrder = b.notified;
}

// The counterpart of apply. It uses EXPECT and not ASSERT, so one run shows every part that
// differs, and the row's remaining checks still run.
void expectBooked(const CTradeSession& s, const CBooked& b, bool stock)
{
    EXPECT_EQ(stock ? s.m_bStockOrderAdding : s.m_bOrderAdding, b.adding);
    EXPECT_EQ(s.m_setPendingOrder, b.pending);
    EXPECT_EQ(s.m_mapPendingOrderType, b.types);
    EXPECT_EQ(s.m_setNotifiedOrder, b.notified);
}

// One futures order push as a table row writes it. Only the number and the state are required; the
// defaults describe an error-free push for the account the tests log in.
struct COrderPush
{
    std::string no;
    tg::OrderStatusType state;
    uint32_t errorCode = 0;
    std::string errorText = {};
    // A row overrides this with F-OTHER to show that a push for an account other than the
    // logged-in one has no effect.
    std::string account = "F1001";
    std::string instrCode = "HSIF5";
};

// Packs the order in two layers, as the client receives it: the serialized order is the data of a
// carrier that names the push type. Side, price, volume and precision are left unset, and tests
// below depend on that, such as the failed order that has to take them from the stored one.
std::string orderPush(const COrderPush& p)
{
    tg::FutureOrderInfo order;
    order.set_account(p.account);
    order.set_order_no(p.no);
    order.set_state(p.state);
    order.set_exchange(tc::HKFE);
    order.set_instr_code(p.instrCode);
    order.set_error_code(p.errorCode);
    order.set_error_text(p.errorText);
    tg::TradeMsgCarrier carrier;
    carrier.set_type(tg::PUSH_ORDER);
    carrier.set_data(order.SerializeAsString());
    return carrier.SerializeAsString();
}

// A limit buy of one contract for the round trip. Account and session are not set here.
std::shared_ptr<tg::InsertOrderReq> futuresOrder()
{
    auto order = std::make_shared<tg::InsertOrderReq>();
    order->set_exchange(tc::HKFE);
    order->set_instr_code("HSIF5");
    order->set_order_type(tg::LIMIT);
    order->set_direct(tg::BUY);
    order->set_price(25000);
    order->set_vol(1);
    return order;
}

// Connected to a gateway whose fixture accounts answer the refreshes the pushes start.
class TradePushesTest : public TradeOrderTest
{
protected:
    // The gateway has to be up before the client connects to it. Logins are left to the tests,
    // since some need the futures account and others the stock one.
    void SetUp() override
    {
        TradeOrderTest::SetUp();
        startGateway();
        connectAndAuth();
        seatSessions();
    }
};

// Futures order pushes resolve the pending actions into notifications with the exact types.
TEST_F(TradePushesTest, FuturesOrderPushTable)
{
    setLogin("F1001", true, 9001);
    // One scenario: the bookkeeping before, the pushes in their order, then the exact notices and
    // the bookkeeping left over.
    struct Row
    {
        std::string name;
        // Selects how a pending action is settled. In the oms rows a single push settles it; in
        // the others the order must first show CANCELING or MODIFYING, and the state after that
        // gives the notice.
        bool oms;
        CBooked before;
        std::vector<COrderPush> pushes;
        OrderNotices expected;
        CBooked after;
    };
    // A notice reads type, order number, error text, with a dash for a part that is absent. In the
    // first row OLD is already notified and leaves the adding flag alone, N1 is new and gives 191,
    // and its FINISHED push adds nothing. A refused cancel turns 8 into 193, a refused modify
    // turns 9 into 195, and a refusal of no recorded kind falls back to 191. Code 1001 has a text
    // in the client's table, which replaces the gateway's; 77 has none.
    const std::vector<Row> rows = {
        {"insert: the first push of a new number", false, {true, {}, {}, {"OLD"}},
         {{"OLD", tg::QUEUED}, {"N1", tg::QUEUED}, {"N1", tg::FINISHED}},
         {{191, "N1", "-"}},
         {false, {}, {}, {"OLD", "N1"}}},
        {"oms cancel answered without a code", true, {false, {"C1"}, {{"C1", 8}}, {"C1"}},
         {{"C1", tg::CANCELED}},
         {{8, "C1", "-"}},
         {false, {}, {}, {"C1"}}},
        {"oms cancel refused: the table's text", true, {false, {"C1"}, {{"C1", 8}}, {"C1"}},
         {{"C1", tg::QUEUED, 1001, "gateway text"}},
         {{193, "-", "资金不足"}},
         {false, {}, {}, {"C1"}}},
        {"oms modify refused: no table text keeps the gateway's", true, {false, {"M1"}, {{"M1", 9}}, {"M1"}},
         {{"M1", tg::QUEUED, 77, "gateway text"}},
         {{195, "-", "gateway text"}},
         {false, {}, {}, {"M1"}}},
        {"oms action of no recorded kind", true, {false, {"P1"}, {{"OTHER", 8}}, {"P1"}},
         {{"P1", tg::QUEUED, 77, "why"}},
         {{191, "-", "why"}},
         {false, {}, {{"OTHER", 8}}, {"P1"}}},
        {"not oms: state 8, then 10 gives one 8", false, {false, {"C1"}, {}, {"C1"}},
         {{"C1", tg::CANCELING}, {"C1", tg::CANCELED}},
         {{8, "C1", "-"}},
         {false, {}, {}, {"C1"}}},
        {"not oms: modifying then queued gives one 9", false, {false, {"M1"}, {}, {"M1"}},
         {{"M1", tg::MODIFYING}, {"M1", tg::QUEUED}, {"M1", tg::QUEUED}},
         {{9, "M1", "-"}},
         {false, {}, {}, {"M1"}}},
        {"failed order of no action: announced with the table's text", false, {},
         {{"F1", tg::FAIL, 1001, "gateway text"}},
         {{191, "F1", "-"}},
         {false, {}, {}, {"F1"}}},
        {"another account's push changes nothing", false, {true, {"C1"}, {{"C1", 8}}, {}},
         {{"X", tg::FAIL, 0, "", "F-OTHER"}, {"C1", tg::CANCELED, 0, "", "F-OTHER"}},
         {},
         {true, {"C1"}, {{"C1", 8}}, {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setOms(row.oms);
        bookkeep([&](CTradeSession& s) { apply(s, row.before, false); });
        // Called only to empty the list, so that the comparison below sees this row's notices
        // alone.
        takeNotices();
        for (const auto& push : row.pushes) {
            CPushAccess::futures(*m_client, orderPush(push));
        }
        // The whole list is compared, so a surplus or repeated notice fails the row just as a
        // missing one does.
        EXPECT_EQ(takeNotices(), row.expected);
        expectBooked(session(), row.after, false);
    }
    // This list grows over the whole table, as taking the notices does not clear it. The three
    // refused actions appear in row order; the failed order F1 is absent because its notice
    // carries a number and not an error text.
    EXPECT_EQ(m_noticeErrTypes, (std::vector<int>{193, 195, 191}));
    // The notice for F1 shows no text, so whoever displays the failure has to read it from the
    // filed order. That makes the filed text matter here.
    const auto failed = account("F1001")->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), "F1");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error_text(), "资金不足") << "filed with the table's text";
}

// A failed order pushed without a code takes the stored order's code, side, price, precision
// and volume; the instrument code of an order is converted before filing.
TEST_F(TradePushesTest, FailedOrderTakesTheStoredOrder)
{
    setLogin("F1001", true, 9001);
    const auto store = account("F1001");
    auto stored = std::make_shared<tg::FutureOrderInfo>();
    stored->set_order_no("F2");
    // Already in the converted form, so the comparison below also shows that a code taken from the
    // stored order is left as it is.
    stored->set_instr_code("HSI2501");
    stored->set_direct(tg::SELL);
    stored->set_price(25000);
    stored->set_precision(0);
    stored->set_vol(4);
    store->setData(typeId<tg::FutureOrderInfo>(), "F2", stored);
    // The empty instrument code is what the stored order has to fill in. With error code 0 no
    // table text applies, and the gateway's own "rejected" is kept.
    CPushAccess::futures(*m_client, orderPush({"F2", tg::FAIL, 0, "rejected", "F1001", ""}));
    // Read from the store again, because the push may file a new record in place of the one set
    // above.
    const auto filed = store->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), "F2");
    ASSERT_TRUE(filed);
    EXPECT_EQ(filed->instr_code(), "HSI2501");
    EXPECT_EQ(filed->direct(), tg::SELL);
    EXPECT_EQ(filed->price(), 25000);
    EXPECT_EQ(filed->vol(), 4u);
    EXPECT_EQ(filed->error_text(), "rejected");
    EXPECT_EQ(notices(), (OrderNotices{{191, "F2", "-"}}));

    // No order G1 is stored, so the HSI2501 found below can only come from converting the code in
    // the push.
    CPushAccess::futures(*m_client, orderPush({"G1", tg::QUEUED, 0, "", "F1001", "HSIC5"}));
    EXPECT_EQ(store->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), "G1")->instr_code(), "HSI2501");
}

// A modify pushed as the order number, the new price and volume only: the held order keeps its
// contract, side, type, times and T+1 flag, and takes what the push carries.
TEST_F(TradePushesTest, APartialOrderPushUpdatesTheHeldOrder)
{
    setLogin("F1001", true, 9001);
    const auto store = account("F1001");
    // The test keeps this pointer so that it can check at the end that the record was left
    // untouched after the push.
    auto held = std::make_shared<tg::FutureOrderInfo>();
    held->set_account("F1001");
    held->set_order_no("P1");
    held->set_exchange(tc::HKFE);
    held->set_instr_code("HSI2501");
    held->set_direct(tg::SELL);
    held->set_order_type(tg::LIMIT);
    held->set_price(25000);
    held->set_vol(4);
    held->set_is_add_one("Y");
    held->set_insert_time("2026-12-30 10:02:41");
    store->setData(typeId<tg::FutureOrderInfo>(), "P1", held);
    // Built by hand because orderPush sets the exchange and the instrument code, and this push
    // must lack both.
    tg::FutureOrderInfo change;
    change.set_account("F1001");
    change.set_order_no("P1");
    change.set_state(tg::QUEUED);
    change.set_price(25100);
    change.set_vol(2);
    tg::TradeMsgCarrier carrier;
    carrier.set_type(tg::PUSH_ORDER);
    carrier.set_data(change.SerializeAsString());
    CPushAccess::futures(*m_client, carrier.SerializeAsString());
    // This has to be a different object from held: it shows the price 25100 while held still shows
    // 25000.
    const auto filed = store->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), "P1");
    ASSERT_TRUE(filed);
    EXPECT_EQ(filed->instr_code(), "HSI2501");
    EXPECT_EQ(filed->exchange(), tc::HKFE);
    EXPECT_EQ(filed->direct(), tg::SELL);
    EXPECT_EQ(filed->order_type(), tg::LIMIT);
    EXPECT_EQ(filed->is_add_one(), "Y");
    EXPECT_EQ(filed->insert_time(), "2026-12-30 10:02:41");
    EXPECT_EQ(filed->state(), tg::QUEUED);
    EXPECT_EQ(filed->price(), 25100);
    EXPECT_EQ(filed->vol(), 2u);
    // The held record itself is never changed: it may be on screen.
    EXPECT_EQ(held->price(), 25000);

    // A whole order replaces the held one as it stands.
    CPushAccess::futures(*m_client, orderPush({"P1", tg::CANCELED, 0, "", "F1001", "HSIC5"}));
    const auto whole = store->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), "P1");
    EXPECT_EQ(whole->state(), tg::CANCELED);
    // orderPush sets no price, so 0 shows that the 25100 filed before was not merged into this
    // push. The empty T+1 flag shows the same for the held "Y".
    EXPECT_EQ(whole->price(), 0);
    EXPECT_EQ(whole->is_add_one(), "");
}

// Matches, contact lists, takeovers and hostile bytes.
TEST_F(TradePushesTest, FuturesOtherPushes)
{
    setLogin("F1001", true, 9001);
    const auto store = account("F1001");
    tg::MatchInfo match;
    match.set_account("F1001");
    match.set_match_no("MX");
    match.set_exchange(tc::HKFE);
    match.set_instr_code("HSIF5");
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_MATCH, match));
    // The same record is sent again with a new number and a foreign account, so the account alone
    // can explain why MY is neither announced nor filed.
    match.set_account("F-OTHER");
    match.set_match_no("MY");
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_MATCH, match));
    EXPECT_EQ(takeNotices(), (OrderNotices{{261, "MX", "-"}}));
    EXPECT_EQ(store->getDataAs<tg::MatchInfo>(typeId<tg::MatchInfo>(), "MX")->instr_code(), "HSI2501");
    EXPECT_FALSE(store->getData(typeId<tg::MatchInfo>(), "MY"));

    tg::ContactInfo contact;
    // Not the logged-in account: contact lists are exempt from the account check that the matches
    // above go through. The list is filed under its own account.
    contact.set_account("F-2FA");
    contact.add_contact("13800138000");
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_2FA_CONTACTINFO, contact));
    EXPECT_TRUE(store->getData(typeId<tg::ContactInfo>(), "F-2FA")) << "filed whatever its account";

    // Hostile or failed carriers: nothing filed, nothing announced.
    for (const std::string& bytes : {std::string("\xff\xff\xff", 3), futuresPush(tg::PUSH_MATCH, match, 5),
                                     std::string("\x10\x84\x02\x2a\x04\x0a\x05\x46\x31", 9)}) {
        CPushAccess::futures(*m_client, bytes);
    }
    EXPECT_EQ(notices(), OrderNotices{});

    // A whole carrier whose record is cut inside the match number: dropped, not filed half read;
    // the same record whole right after it is filed and announced.
    match.set_account("F1001");
    match.set_match_no("MCUT");
    const std::string whole = match.SerializeAsString();
    // Cuts two characters into the number, so the bytes end in "MC" while the field's length still
    // promises four characters, and parsing must fail.
    const std::string cut = whole.substr(0, whole.find("MCUT") + 2);
    for (const int type : {tg::PUSH_MATCH, tg::PUSH_ORDER, tg::PUSH_POSITION_SUMMARY, tg::PUSH_2FA_CONTACTINFO}) {
        // The carrier itself is sound and parses. The damage shows only when its data is parsed,
        // so the result of that second parse has to be checked for each push type.
        tg::TradeMsgCarrier damaged;
        damaged.set_type(static_cast<tg::TradeMsgType>(type));
        damaged.set_data(cut);
        CPushAccess::futures(*m_client, damaged.SerializeAsString());
    }
    EXPECT_EQ(notices(), OrderNotices{});
    // A parser that fails may leave the fields it has read so far in the record, so a half-read
    // match would be found under the shortened number.
    EXPECT_FALSE(store->getData(typeId<tg::MatchInfo>(), "MC"));
    // Contact lists are filed by account, so this is the key a half-read one would have been
    // given.
    EXPECT_FALSE(store->getData(typeId<tg::ContactInfo>(), "F1001"));
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_MATCH, match));
    EXPECT_EQ(takeNotices(), (OrderNotices{{261, "MCUT", "-"}}));
    EXPECT_TRUE(store->getData(typeId<tg::MatchInfo>(), "MCUT"));

    // Takeover: not while a logout runs, not for another account, once for this one.
    clearStatuses();
    tg::AccountDisConnect takeover;
    takeover.set_account("F1001");
    // While the client is logging out itself, a disconnect notice for the account must not be told
    // to the user as a takeover. The flag is reset right after, so the next push is judged by its
    // account alone.
    bookkeep([](CTradeSession& s) { s.m_bLogoutPending = true; });
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_ACCOUNT_DISCONNECT, takeover));
    bookkeep([](CTradeSession& s) { s.m_bLogoutPending = false; });
    takeover.set_account("F-OTHER");
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_ACCOUNT_DISCONNECT, takeover));
    EXPECT_TRUE(info("F1001")->is_login());
    EXPECT_TRUE(codes().empty());
    takeover.set_account("F1001");
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_ACCOUNT_DISCONNECT, takeover));
    // The second push finds the account already logged out, so 11 and 102 must still appear just
    // once each.
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_ACCOUNT_DISCONNECT, takeover));
    EXPECT_FALSE(info("F1001")->is_login());
    EXPECT_EQ(codes(), (std::vector<std::pair<int, std::string>>{
                           {11, ""}, {102, "您的期货交易账号在其他设备登录，请检查是否您本人操作！"}}));
}

// On the wire: a forced balance query after each notice, the order query a second after each
// order push (a timer: the worker is free meanwhile), and the position-summary window: pushes at
// 0 and 300 ms give one query at once and one at the window's end.
TEST_F(TradePushesTest, FuturesPushRefreshesOnTheWire)
{
    setLogin("F1001", true, 9001);
    // A failed order is announced, and the notice is what starts the balance query; the order
    // query follows from the push itself.
    CPushAccess::futures(*m_client, orderPush({"R1", tg::FAIL, 0, "x"}));
    const CCommand balance = command("/futures");
    EXPECT_EQ(balance.type, "QUERY_BALANCE_REQ");
    // The longer wait leaves room for the one-second timer and a slow machine.
    const CCommand orders = command("/futures", 5s);
    EXPECT_EQ(orders.type, "QUERY_ORDER_REQ");
    // The limit is below one second because the gap is measured from the arrival of the balance
    // query, which itself comes some time after the push.
    EXPECT_GE(orders.atMs - balance.atMs, 700);

    tg::PositionInfo position;
    position.set_account("F1001");
    position.set_exchange(tc::HKFE);
    position.set_instr_code("HSIF5");
    const std::string push = futuresPush(tg::PUSH_POSITION_SUMMARY, position);
    CPushAccess::futures(*m_client, push);
    // Puts the second push inside the window that the first one opened.
    std::this_thread::sleep_for(300ms);
    CPushAccess::futures(*m_client, push);
    const CCommand first = command("/futures");
    const CCommand trailing = command("/futures", 5s);
    EXPECT_EQ(first.type, "QUERY_POSITION_SUM_REQ");
    EXPECT_EQ(trailing.type, "QUERY_POSITION_SUM_REQ");
    // Had the push at 300 ms been answered at once, the gap would be about 300 ms. At least 600 ms
    // shows that its query was held back.
    EXPECT_GE(trailing.atMs - first.atMs, 600);
    EXPECT_TRUE(next("cmd /futures", 1500ms).is_null()) << "nothing more after the window";
    position.set_account("F-OTHER");
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_POSITION_SUMMARY, position));
    EXPECT_TRUE(next("cmd /futures", 500ms).is_null()) << "another account's position";
}

// Forced balance queries of a burst of notices: one in flight per account; notices meanwhile owe
// one more, sent when the answer comes, so the balance is always fetched after the last notice.
TEST_F(TradePushesTest, ForcedBalanceQueriesCoalesce)
{
    setLogin("F1001", true, 9001);
    // Stops the gateway's automatic answers. The first query then stays in flight for as long as
    // the test wants, which the coalescing checks depend on.
    tell({"fixtures", false});
    tg::MatchInfo match;
    match.set_account("F1001");
    match.set_exchange(tc::HKFE);
    match.set_instr_code("HSIF5");
    // Each call sends a match with a number of its own, so each gives a notice and asks for a
    // forced balance query.
    const auto notice = [&](const std::string& no) {
        match.set_match_no(no);
        CPushAccess::futures(*m_client, futuresPush(tg::PUSH_MATCH, match));
    };
    // Answers by the query's own series number, which is how the client can tell that this very
    // query is done.
    const auto answer = [&](const CCommand& query) {
        tell({"reply", "/futures", std::to_string(query.seriesId), nlohmann::json::object(), tg::QUERY_BALANCE_RSP,
              "QueryFutureBalanceRsp", nlohmann::json::object()});
    };
    notice("B1");
    const CCommand first = command("/futures");
    EXPECT_EQ(first.type, "QUERY_BALANCE_REQ");
    // Three notices while the first query is unanswered. They must leave a single debt, not a
    // count of three.
    for (const char* no : {"B2", "B3", "B4"}) {
        notice(no);
    }
    EXPECT_TRUE(next("cmd /futures", 500ms).is_null()) << "one query in flight";
    // B1 to B4 are all told to the user: only the queries are merged, never the notices.
    EXPECT_EQ(takeNotices().size(), 4u) << "every notice announced";
    answer(first);
    const CCommand trailing = command("/futures");
    EXPECT_EQ(trailing.type, "QUERY_BALANCE_REQ") << "owed by the notices after the first query";
    // A higher series number shows a fresh request sent after the answer, not the first one sent
    // again.
    EXPECT_GT(trailing.seriesId, first.seriesId);
    EXPECT_TRUE(next("cmd /futures", 500ms).is_null()) << "one trailing query for three notices";
    // Nothing was announced since the trailing query went out, so its answer must not start
    // another; otherwise the queries would never end.
    answer(trailing);
    EXPECT_TRUE(next("cmd /futures", 500ms).is_null()) << "nothing owed after the answer";
    notice("B5");
    // The account must be back in its idle state: a flag left set by the earlier queries would
    // hold this one back for good.
    EXPECT_EQ(command("/futures", 5s).type, "QUERY_BALANCE_REQ") << "a later notice queries at once";
}

// One stock order push as a table row writes it. The action and last action codes matter only to
// the modify and cancel rows and default to none.
struct CStockPush
{
    std::string no;
    ag::OrderStatus status;
    ag::CrActionCode action = ag::UNKNOWN_CRACTIONCODE;
    std::string last = {};
    // Empty by default, and such a push is still taken for the logged-in account. Only a
    // different, named account gets it dropped.
    std::string account = {};
};

// The same two layers as orderPush, with the stock gateway's own message types.
std::string stockOrderPush(const CStockPush& p)
{
    ag::QryClientOrderSubRsp order;
    order.set_order_no(p.no);
    order.set_order_status(p.status);
    order.set_cr_action_code(p.action);
    order.set_last_order_action_code(p.last);
    order.set_client_acc_code(p.account);
    ag::TradeMsgCarrier carrier;
    carrier.set_type(ag::PUSH_ORDER);
    carrier.set_data(order.SerializeAsString());
    return carrier.SerializeAsString();
}

// Stock order pushes: the insert, modify and cancel resolutions, and their edge cases.
TEST_F(TradePushesTest, StockOrderPushTable)
{
    setLogin("S2001", true, 7001);
    // The pushes below carry no error text, so this wording has to come from the client.
    const std::string reject = "提交的订单已被系统拒绝。";
    // As in the futures table, but without the oms switch.
    struct Row
    {
        std::string name;
        CBooked before;
        std::vector<CStockPush> pushes;
        OrderNotices expected;
        CBooked after;
    };
    // The types are 405 for an insert, 409 for a modify and 407 for a cancel. Unlike futures, a
    // refusal keeps its type and gives the text in place of the number. For a modify, UPDATE means
    // still in progress, so M1 stays pending until a push without it; RejectCR ends the action
    // even under UPDATE. For a cancel, QUEUED proves nothing yet, while FEX ends the wait because
    // the order can no longer be working.
    const std::vector<Row> rows = {
        {"insert: once, for the first new number", {true, {}, {}, {"OLD"}},
         {{"OLD", ag::QUEUED}, {"N1", ag::QUEUED}, {"N1", ag::FEX}},
         {{405, "carrier:N1", "-"}},
         {false, {}, {}, {"OLD", "N1"}}},
        {"modify: UPDATE waits, then done", {false, {"M1"}, {{"M1", 409}}, {"M1"}},
         {{"M1", ag::QUEUED, ag::UPDATE}, {"M1", ag::QUEUED}},
         {{409, "carrier:M1", "-"}},
         {false, {}, {}, {"M1"}}},
        {"modify: ExchangeCancel stays pending", {false, {"M1"}, {{"M1", 409}}, {"M1"}},
         {{"M1", ag::QUEUED, ag::UNKNOWN_CRACTIONCODE, "ExchangeCancel"}},
         {},
         {false, {"M1"}, {{"M1", 409}}, {"M1"}}},
        {"modify: RejectCR under UPDATE", {false, {"M1"}, {{"M1", 409}}, {"M1"}},
         {{"M1", ag::QUEUED, ag::UPDATE, "RejectCR"}},
         {{409, "-", reject}},
         {false, {}, {}, {"M1"}}},
        {"cancel: QUEUED waits, FEX completes", {false, {"C1"}, {{"C1", 407}}, {"C1"}},
         {{"C1", ag::QUEUED}, {"C1", ag::FEX}},
         {{407, "carrier:C1", "-"}},
         {false, {}, {}, {"C1"}}},
        {"cancel: RejectCR while working", {false, {"C1"}, {{"C1", 407}}, {"C1"}},
         {{"C1", ag::PEX, ag::UNKNOWN_CRACTIONCODE, "RejectCR"}},
         {{407, "-", reject}},
         {false, {}, {}, {"C1"}}},
        {"an order of no action: nothing", {}, {{"Z1", ag::CAN}}, {}, {}},
        {"another account's push is dropped", {true, {"C9"}, {{"C9", 407}}, {}},
         {{"C9", ag::CAN, ag::UNKNOWN_CRACTIONCODE, "", "S-OTHER"}},
         {},
         {true, {"C9"}, {{"C9", 407}}, {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The last argument selects the stock adding flag; the pending containers are the ones the
        // futures table uses too.
        bookkeep([&](CTradeSession& s) { apply(s, row.before, true); });
        takeNotices();
        for (const auto& push : row.pushes) {
            CPushAccess::stock(*m_client, stockOrderPush(push));
        }
        EXPECT_EQ(takeNotices(), row.expected);
        expectBooked(session(), row.after, true);
    }
    // The two RejectCR rows in table order. The types equal those of the successful notices, so
    // only the error text tells a refusal apart.
    EXPECT_EQ(m_noticeErrTypes, (std::vector<int>{409, 407}));
    const auto store = account("S2001");
    // An order is filed even when it settles no action and gives no notice.
    EXPECT_TRUE(store->getData(typeId<ag::QryClientOrderSubRsp>(), "Z1")) << "filed";
    EXPECT_FALSE(store->getData(typeId<ag::QryClientOrderSubRsp>(), "C9")) << "another account's";
}

// Trades, cash movements and duplicate logins, each dropped for another account.
TEST_F(TradePushesTest, StockOtherPushes)
{
    setLogin("S2001", true, 7001);
    // The session number that the duplicate-login pushes further down are compared with.
    bookkeep([](CTradeSession& s) { s.m_nStockSessionNo = 7001; });
    const auto store = account("S2001");
    // A trade push carries the same message type as an order push; only the carrier's type tells
    // them apart.
    ag::QryClientOrderSubRsp trade;
    trade.set_order_no("T1");
    trade.set_client_acc_code("S2001");
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_TRADE, trade));
    trade.set_order_no("T2");
    trade.set_client_acc_code("S-OTHER");
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_TRADE, trade));
    EXPECT_EQ(takeNotices(), (OrderNotices{{6, "carrier:T1", "-"}}));
    EXPECT_FALSE(store->getData(typeId<ag::QryClientOrderSubRsp>(), "T2"));

    // A cash movement is filed under its account number and gives no notice.
    ag::NotificationCashIoRsp cash;
    cash.set_client_acc_code("S2001");
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_CASH_IO, cash));
    cash.set_client_acc_code("S-OTHER");
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_CASH_IO, cash));
    EXPECT_TRUE(store->getData(typeId<ag::NotificationCashIoRsp>(), "S2001"));
    EXPECT_FALSE(store->getData(typeId<ag::NotificationCashIoRsp>(), "S-OTHER"));
    EXPECT_EQ(notices(), OrderNotices{});

    // Own session, another account's, then another session twice: one logout, statuses once.
    clearStatuses();
    ag::NotificationDuplicateRsp duplicate;
    // The client's own session: a push that names it reports this very login and must not end it.
    duplicate.set_session_no(7001);
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_DUPLICATE_LOGIN, duplicate));
    duplicate.set_session_no(7999);
    // The session now differs, so it is the foreign account that keeps the login alive here.
    duplicate.set_client_acc_code("S-OTHER");
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_DUPLICATE_LOGIN, duplicate));
    EXPECT_TRUE(info("S2001")->is_login());
    duplicate.set_client_acc_code("S2001");
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_DUPLICATE_LOGIN, duplicate));
    // The last push names no account and would count for the current one, but S2001 is already
    // logged out by then, so nothing is told twice.
    duplicate.clear_client_acc_code();
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_DUPLICATE_LOGIN, duplicate));
    EXPECT_FALSE(info("S2001")->is_login());
    // The stock counterparts of the futures statuses 11 and 102.
    EXPECT_EQ(codes(), (std::vector<std::pair<int, std::string>>{
                           {12, ""}, {103, "您的证券交易账号在其他设备登录，请检查是否您本人操作！"}}));

    for (const std::string& bytes : {std::string("\x0a\xff", 2), std::string()}) {
        CPushAccess::stock(*m_client, bytes);
    }
    EXPECT_EQ(notices(), OrderNotices{});

    // Whole carriers whose records are cut: dropped, nothing filed or announced; the trade whole
    // right after them is filed and announced.
    trade.set_order_no("TCUT");
    trade.set_client_acc_code("S2001");
    const std::string whole = trade.SerializeAsString();
    // As in the futures test, the bytes end in "TC" inside a field that promises four characters,
    // so a half-read trade would be filed under "TC".
    const std::string cut = whole.substr(0, whole.find("TCUT") + 2);
    for (const int type : {ag::PUSH_ORDER, ag::PUSH_TRADE, ag::PUSH_CASH_IO, ag::PUSH_DUPLICATE_LOGIN}) {
        ag::TradeMsgCarrier damaged;
        damaged.set_type(static_cast<ag::RequestType>(type));
        damaged.set_data(cut);
        CPushAccess::stock(*m_client, damaged.SerializeAsString());
    }
    EXPECT_EQ(notices(), OrderNotices{});
    EXPECT_FALSE(store->getData(typeId<ag::QryClientOrderSubRsp>(), "TC"));
    CPushAccess::stock(*m_client, stockPush(ag::PUSH_TRADE, trade));
    EXPECT_EQ(takeNotices(), (OrderNotices{{6, "carrier:TCUT", "-"}}));
    EXPECT_TRUE(store->getData(typeId<ag::QryClientOrderSubRsp>(), "TCUT"));
}

// Whole round trips with the gateway's fixture accounts: log in, place, see the order, its deal
// and the refreshes; cancel and see the cancel confirmed. Futures, then stocks.
TEST_F(TradePushesTest, OrderRoundTrips)
{
    m_client->DoInitLogin("F1001", kPassword, "");
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    const auto store = account("F1001");
    CFiled<tg::FutureOrderInfo> filed(store);
    m_client->DoInsertOrdReq(futuresOrder(), nullptr);
    // Two notices come from one placement: the order's acceptance and then its deal.
    ASSERT_TRUE(waitForNotices(2));
    const OrderNotices placed = takeNotices();
    // Stops the test here if the count is wrong, since both entries are indexed below.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].type, 191);
    EXPECT_EQ(placed[1].type, 261);
    // The number is assigned by the gateway, so the notice is the test's only source for it.
    const std::string no = placed[0].data;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(no.rfind("FO-", 0), 0u) << no;
    // The data of a deal notice is the key under which the match is filed.
    EXPECT_TRUE(store->getData(typeId<tg::MatchInfo>(), placed[1].data));
    EXPECT_FALSE(session().m_bOrderAdding);

    // The login made the account OMS-flagged: the cancel's push confirms it as 8.
    m_client->DoCancelOrdReq(store->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), no), nullptr);
    ASSERT_TRUE(waitForNotices(1));
    EXPECT_EQ(takeNotices(), (OrderNotices{{8, no, "-"}}));
    EXPECT_TRUE(session().m_setPendingOrder.empty());

    m_client->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(WaitUntil([&] { return info("S2001")->is_login(); }));
    auto stock = std::make_shared<tg::InsertOrderReq>();
    // Stock orders use the futures request type, so the stock gateway's exchange value travels
    // inside the other enum and needs the cast.
    stock->set_exchange(static_cast<tc::ExchangeType>(ag::SEHK));
    stock->set_instr_code("00700");
    stock->set_direct(tg::BUY);
    // Over the stand-in's book for 00700 (the world's market stands at 388.2 to 388.6): the buy
    // fills as it comes.
    stock->set_price(4000);
    // One decimal place, so the price 4000 means 400.0, above the 388.6 at the top of the range.
    stock->set_precision(1);
    stock->set_vol(100);
    m_client->DoStockInsertOrdReq(stock, true, nullptr);
    ASSERT_TRUE(waitForNotices(2));
    const OrderNotices stockPlaced = takeNotices();
    EXPECT_EQ(stockPlaced[0].type, 405);
    EXPECT_EQ(stockPlaced[1].type, 6);
    // Stock notices name the order as "carrier:" and the number; the cancel needs the bare number.
    const std::string stockNo = stockPlaced[0].data.substr(std::string("carrier:").size());
    // A record with nothing but the number is enough to ask for the cancel.
    auto working = std::make_shared<ag::QryClientOrderSubRsp>();
    working->set_order_no(stockNo);
    m_client->DoStockCancelOrdReq(working, nullptr);
    ASSERT_TRUE(waitForNotices(1));
    // Type 407 with the number and no error text is a confirmed cancel; a refusal would carry the
    // text in place of the number.
    EXPECT_EQ(takeNotices(), (OrderNotices{{407, "carrier:" + stockNo, "-"}}));
}

}  // namespace
}  // namespace trade_test
