// MT5 pushes as a table: bookkeeping before, the push, then the notices, the store and the
// bookkeeping after. The client is connected to the scripted gateway, which answers the balance
// and order queries that pushes cause.

#include "bussiness/zhongtai/mt5_fixture.h"

namespace trade_test {
namespace {

using Codes = std::vector<std::pair<int, std::string>>;
using norva::pylon::zhongtai::CTradeSession;

// The position id decides part of the outcome: the table expects order 103 with position 52 to
// mark 52 as closing. Tests where no position matters pass 0. Passing another account, such as
// M9999, gives a well-formed push that is not for the current forex account.
std::string orderPush(uint64_t order, uint64_t positionId, const std::string& account = "M3001")
{
    mt5::PushClientOrder push;
    push.set_client_acc_code(account);
    push.mutable_order()->set_order(order);
    push.mutable_order()->set_position_id(positionId);
    return carrierBytes(mt5::PUSH_ORDER, push);
}

// The deal number is the key under which the deal is later looked up in the store, so two deals of
// one order (201 and 202 of order 103) need different deal numbers. The position id links the deal
// to the closing set that an earlier order push filled.
std::string tradePush(uint64_t deal, uint64_t order, uint64_t positionId,
                      const std::string& account = "M3001")
{
    mt5::PushClientTrade push;
    push.set_client_acc_code(account);
    push.mutable_trade()->set_deal(deal);
    push.mutable_trade()->set_order(order);
    push.mutable_trade()->set_position_id(positionId);
    return carrierBytes(mt5::PUSH_TRADE, push);
}

// Action and reason are independent inputs: a delete can still carry action 0, which the
// closed-position row relies on.
std::string positionPush(uint64_t position, int action, int reason, const std::string& account = "M3001")
{
    mt5::PushClientPosition push;
    push.set_client_acc_code(account);
    push.mutable_position()->set_position(position);
    push.mutable_position()->set_action(static_cast<mt5::EnPositionAction>(action));
    push.set_push_reason(static_cast<mt5::PositionPushReason>(reason));
    return carrierBytes(mt5::PUSH_POSITION, push);
}

// Session 5001 is the number loggedIn() books by default. The foreign-account row keeps that
// session and varies only the account, so the account alone has to tell the two cases apart.
std::string duplicatePush(const std::string& account = "M3001")
{
    mt5::NotificationDuplicateRsp push;
    push.set_session_no(5001);
    push.set_client_acc_code(account);
    return carrierBytes(mt5::PUSH_DUPLICATE_IO, push);
}

class Mt5PushesTest : public Mt5Test
{
protected:
    // The base SetUp has to run first, because it registers account M3001 and its store, which
    // startLoggedIn() then marks as logged in. Tests that need other timings derive from Mt5Test
    // directly, since here the client is already started with the defaults.
    void SetUp() override
    {
        Mt5Test::SetUp();
        startLoggedIn();
    }

    // Returns a copy, so a row's checks see the bookkeeping as it was when the copy was taken, not
    // later changes.
    CTradeSession session() { return m_client->core().session(); }
    // Edits the live session through withSession(), the same way loggedIn() does; changing the
    // result of session() would only alter a copy.
    void book(const std::function<void(CTradeSession&)>& change)
    {
        m_client->core().withSession([&](CTradeSession& s) { change(s); });
    }
    // Counts lines containing the text over everything captured so far, not just since the last
    // push, so an exact count also depends on the rows that ran earlier.
    size_t logLines(const std::string& text)
    {
        const auto lines = bussiness_test::CLogCapture::current()->lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

// Compared character for character with the text of status 104. It tells the user that the forex
// account was logged in on another device.
const std::string kElsewhere = "您的外汇交易账号在其他设备登录，请检查是否您本人操作！";

// The rows are one sequence on one client and one store, so their order matters. Order 101 is
// silent the second time because the first row recorded it; 103 puts position 52 in the closing
// set, deal 201 takes it out, and deal 202 then finds it gone. The duplicate login comes last
// because it logs the account out.
TEST_F(Mt5PushesTest, PushTable)
{
    // Subscribed before the first push so that the reversed record of a closed position is caught;
    // that record never stays in the store, so it can't be looked up afterwards.
    CPositionSides positions(m_store);
    // A do-nothing function rather than nullptr, because the loop calls before unconditionally and
    // calling an empty std::function throws. Only after is tested first and may be null.
    const auto none = [](CTradeSession&) {};
    struct Row
    {
        const char* name;
        std::function<void(CTradeSession&)> before;
        std::string push;
        std::vector<int> notices;
        // The exact list of status codes and texts for this push alone, in order; empty means that
        // no status may be raised.
        Codes statuses;
        bool balance;                                     // a forced balance request follows
        std::function<void(const CTradeSession&)> after;  // bookkeeping and store checks
    };
    const Row rows[] = {
        {"first push while adding",
         [](CTradeSession& s) { s.m_bMt5OrderAdding = true; },
         orderPush(101, 51),
         {405},
         {},
         true,
         [&](const CTradeSession& s) {
             // The adding flag is used up by one push: it turns the notice into 405 and is then
             // cleared, which is why order 103 further down yields 505 without any setup.
             EXPECT_FALSE(s.m_bMt5OrderAdding);
             EXPECT_EQ(s.m_setNotifiedOrder.count("101"), 1u);
             // An order that was being added must not mark its position as closing, unlike the
             // same kind of push with the flag clear.
             EXPECT_EQ(s.m_setClosingPosition.count(51), 0u);
             EXPECT_TRUE(stored<mt5::QueryOrderRsp>("101"));
             EXPECT_TRUE(stored<mt5::TradeMsgCarrier>("601"));
         }},
        {"same order again", none, orderPush(101, 51), {}, {}, false, nullptr},
        {"push after a cancel",
         [](CTradeSession& s) {
             // With 102 already in the notified set, a push would be silent, as for the repeated
             // 101. The pending entry overrides that, and the notice takes the type stored in the
             // map, here 407.
             s.m_setNotifiedOrder.insert("102");
             s.m_setPendingOrder.insert("102");
             s.m_mapPendingOrderType["102"] = 407;
         },
         orderPush(102, 0),
         {407},
         {},
         true,
         [&](const CTradeSession& s) {
             // Both pending entries have to go together; a leftover would make the next push of
             // this order announce the cancel again.
             EXPECT_EQ(s.m_setPendingOrder.count("102"), 0u);
             EXPECT_EQ(s.m_mapPendingOrderType.count("102"), 0u);
             EXPECT_TRUE(WaitUntil([&] { return logLines(" 改单撤单成功 ") == 1; }));
         }},
        {"push after a modify",
         [](CTradeSession& s) {
             // Same path as the cancel, with 409 in the map, which shows that the notice follows
             // the booked type and is not fixed.
             s.m_setNotifiedOrder.insert("104");
             s.m_setPendingOrder.insert("104");
             s.m_mapPendingOrderType["104"] = 409;
         },
         orderPush(104, 0),
         {409},
         {},
         true,
         nullptr},
        {"first push with the flag clear",
         none,
         orderPush(103, 52),
         {505},
         {},
         true,
         [&](const CTradeSession& s) {
             // Position 52 stays in the closing set for the next row, whose deal 201 has to find
             // it there.
             EXPECT_EQ(s.m_setClosingPosition.count(52), 1u);
             EXPECT_EQ(s.m_setNotifiedOrder.count("103"), 1u);
         }},
        {"deal of the position being closed",
         none,
         tradePush(201, 103, 52),
         {},
         {},
         true,
         [&](const CTradeSession& s) {
             // The first deal of a closing position is stored and removes the mark but gives no
             // notice. With the mark gone, deal 202 of the same position is announced as 602.
             EXPECT_EQ(s.m_setClosingPosition.count(52), 0u);
             EXPECT_TRUE(stored<mt5::ClientTradeRsp>("201"));
             EXPECT_TRUE(stored<mt5::TradeMsgCarrier>("602"));
         }},
        {"later deal of that position",
         none,
         tradePush(202, 103, 52),
         {602},
         {},
         true,
         [&](const CTradeSession&) {
             // Two deals of one order: both stay.
             EXPECT_TRUE(stored<mt5::ClientTradeRsp>("201"));
             EXPECT_TRUE(stored<mt5::ClientTradeRsp>("202"));
         }},
        {"position being modified",
         [](CTradeSession& s) { s.m_setModifyingPosition.insert(53); },
         positionPush(53, 0, mt5::POSITION_UPDATE),
         {411},
         {},
         true,
         [&](const CTradeSession& s) {
             // The mark is good for one notice: the next row pushes position 53 again and expects
             // no notice, though still a balance request.
             EXPECT_EQ(s.m_setModifyingPosition.count(53), 0u);
             EXPECT_TRUE(stored<mt5::PositionRsp>("53"));
         }},
        {"that position again", none, positionPush(53, 0, mt5::POSITION_UPDATE), {}, {}, true, nullptr},
        {"position closed",
         none,
         positionPush(54, 0, mt5::POSITION_DELETE),
         {},
         {},
         true,
         [&](const CTradeSession&) {
             // The delete was pushed with action 0, yet the subscriber must see 54 with side 1 and
             // the store must hold nothing under that key.
             EXPECT_FALSE(stored<mt5::PositionRsp>("54")) << "no phantom open position";
             ASSERT_FALSE(positions.sides().empty());
             EXPECT_EQ(positions.sides().back(), (std::pair<std::string, int>{"54", 1})) << "published reversed";
         }},
        {"another account's order",
         [](CTradeSession& s) { s.m_bMt5OrderAdding = true; },
         orderPush(105, 55, "M9999"),
         {},
         {},
         false,
         [&](const CTradeSession& s) {
             // The flag was set just before this push, so finding it still set proves that a
             // foreign order can't use up this account's pending add. The next row clears it
             // again.
             EXPECT_TRUE(s.m_bMt5OrderAdding);
             EXPECT_FALSE(stored<mt5::QueryOrderRsp>("105"));
             const auto carrier = stored<mt5::TradeMsgCarrier>("601");
             ASSERT_TRUE(carrier);
             // Key 601 holds one carrier for the whole store, so the account inside it shows
             // whether the foreign push replaced the one left by an earlier own order.
             mt5::PushClientOrder kept;
             ASSERT_TRUE(kept.ParseFromString(carrier->data()));
             EXPECT_EQ(kept.client_acc_code(), kForex) << "this account's 601 stays";
         }},
        {"another account's deal",
         [](CTradeSession& s) { s.m_bMt5OrderAdding = false; },
         tradePush(203, 105, 55, "M9999"),
         {},
         {},
         false,
         [&](const CTradeSession&) {
             EXPECT_FALSE(stored<mt5::ClientTradeRsp>("203"));
             mt5::PushClientTrade kept;
             ASSERT_TRUE(kept.ParseFromString(stored<mt5::TradeMsgCarrier>("602")->data()));
             EXPECT_EQ(kept.client_acc_code(), kForex);
         }},
        {"another account's position",
         [](CTradeSession& s) { s.m_setModifyingPosition.insert(56); },
         positionPush(56, 0, mt5::POSITION_ADD, "M9999"),
         {},
         {},
         false,
         [&](const CTradeSession& s) {
             // Position 56 was marked as being modified beforehand; both the store and the mark
             // must ignore a foreign push with the same number.
             EXPECT_FALSE(stored<mt5::PositionRsp>("56"));
             EXPECT_EQ(s.m_setModifyingPosition.count(56), 1u);
         }},
        {"another account's duplicate login",
         none,
         duplicatePush("M9999"),
         {},
         {},
         false,
         [&](const CTradeSession&) { EXPECT_TRUE(info(kForex)->is_login()); }},
        {"duplicate login",
         none,
         duplicatePush(),
         {},
         {{13, ""}, {104, kElsewhere}},
         false,
         [&](const CTradeSession&) { EXPECT_FALSE(info(kForex)->is_login()); }},
        {"duplicate login again", none, duplicatePush(), {}, {}, false, nullptr},
    };
    // The expected totals come from the table itself. As it stands they are 9 balance requests and
    // 5 order queries: 101 twice, 102, 104 and 103, with the foreign 105 left out.
    int balances = 0;
    int ownOrders = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        book(row.before);
        // Cleared after the bookkeeping and right before the push, so the comparisons below cover
        // this row only.
        clearNotices();
        clearStatuses();
        mt5Client().push(row.push);
        // Checked without waiting: the push runs on this thread and the recorder is connected
        // directly, so the notices must be there when push() returns.
        EXPECT_EQ(notices(), row.notices);
        EXPECT_EQ(codes(), row.statuses);
        if (row.after) {
            row.after(session());
        }
        balances += row.balance ? 1 : 0;
        mt5::TradeMsgCarrier carrier;
        carrier.ParseFromString(row.push);
        mt5::PushClientOrder order;
        // The type is tested before the inner parse because deal and position payloads are other
        // messages. The repeated 101 counts here although it asks for no balance.
        ownOrders += carrier.type() == mt5::PUSH_ORDER && order.ParseFromString(carrier.data()) &&
                     order.client_acc_code() == kForex;
    }
    // Every announcing push asked for the balance (forced: never throttled); every own order push
    // queried the working orders again after its delay.
    const auto sent = mt5Commands(2000ms);
    // Only read after the 2000 ms window, which leaves ample room for the 100 ms repeat delay set
    // by mt5Timings().
    const auto count = [&](const std::string& type) {
        return std::count_if(sent.begin(), sent.end(), [&](const CCommand& c) { return c.type == type; });
    };
    EXPECT_EQ(count("CLIENT_BALANCE_REQ"), balances);
    EXPECT_EQ(count("CLIENT_ORDER_REQ"), ownOrders);
    for (const auto& c : sent) {
        EXPECT_EQ(c.inner.value("client_acc_code", ""), kForex);
    }
}

// A notice carries the push's own carrier.
TEST_F(Mt5PushesTest, NoticeCarriesThePush)
{
    const std::string bytes = orderPush(110, 0);
    mt5Client().push(bytes);
    const auto recorded = noticeRecords();
    // Has to be an assertion that stops the test, since the next step indexes the first record.
    ASSERT_EQ(recorded.size(), 1u);
    const auto carrier = std::dynamic_pointer_cast<mt5::TradeMsgCarrier>(recorded[0].record);
    ASSERT_TRUE(carrier);
    EXPECT_EQ(carrier->SerializeAsString(), bytes);
    // Compares pointers, not contents: the notice and the store share one carrier object.
    EXPECT_EQ(stored<mt5::TradeMsgCarrier>("601"), carrier);
}

// Hostile pushes change nothing and are logged.
TEST_F(Mt5PushesTest, BadPushesChangeNothing)
{
    mt5::PushClientOrder order;
    order.set_client_acc_code(kForex);
    order.mutable_order()->set_order(120);
    const std::string good = carrierBytes(mt5::PUSH_ORDER, order);
    std::string cutInner = order.SerializeAsString();
    // Both fields set here are length-prefixed, so dropping the last byte leaves a length that
    // runs past the end and the inner parse fails, while the carrier around it stays valid.
    cutInner.resize(cutInner.size() - 1);
    mt5::TradeMsgCarrier cut;
    cut.set_type(mt5::PUSH_ORDER);
    cut.set_data(cutInner);
    mt5::TradeMsgCarrier unknown;
    unknown.set_type(static_cast<mt5::RequestType>(650));
    unknown.set_data(order.SerializeAsString());
    // Apart from the first and the empty case, the inputs are built around order 120, so one
    // lookup of that key shows whether something slipped through.
    const std::string cases[] = {
        std::string("\xff\xff\xff", 3),              // not a carrier
        good.substr(0, good.size() - 2),             // carrier cut short
        carrierBytes(mt5::PUSH_ORDER, order, 9996),  // a failed push
        cut.SerializeAsString(),                     // inner message cut short
        unknown.SerializeAsString(),                 // a type no one handles
        std::string(),                               // empty
    };
    for (const auto& bytes : cases) {
        mt5Client().push(bytes);
    }
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(stored<mt5::QueryOrderRsp>("120"));
    EXPECT_FALSE(stored<mt5::TradeMsgCarrier>("601"));
    EXPECT_TRUE(codes().empty());
    // Only a lower bound, because not each of these inputs has to be reported as a parse error.
    EXPECT_TRUE(WaitUntil([&] { return logLines(" Parse Error") >= 2; }));
    // A good one afterwards is handled.
    mt5Client().push(good);
    // The notice also proves that the bad pushes left no trace of order 120 in the notified set;
    // otherwise this one would be silent like a repeated order.
    EXPECT_EQ(notices(), std::vector<int>{505});
}

// Without a current forex account a push changes nothing.
TEST_F(Mt5PushesTest, NoForexAccountNoChange)
{
    // Removes the account after login, so the client is still connected but has no account to
    // match a push against.
    m_dataCenter->clearAccounts();
    mt5Client().push(orderPush(130, 0));
    mt5Client().push(duplicatePush());
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(codes().empty());
    // Still readable because the fixture keeps its own shared pointer to the store after the data
    // center has dropped the account.
    EXPECT_FALSE(stored<mt5::QueryOrderRsp>("130"));
}

// The re-query after an order push waits on a timer, not on a worker: a burst of pushes holds no
// worker back, so a refresh's series goes out before the first re-query.
TEST_F(Mt5Test, OrderRequeryHoldsNoWorker)
{
    CTradeTimings timings = mt5Timings();
    // Long enough that the re-queries of the whole burst are still waiting when the refresh below
    // is requested.
    timings.accountRepeatMs = 1500;
    startLoggedIn(timings);
    for (uint64_t order = 300; order < 316; ++order) {
        mt5Client().push(orderPush(order, 0));
    }
    m_client->DoMt5RefreshAccData(false, false);
    // The window must outlast the 1500 ms delay, or the re-queries would be missing from the count
    // at the end.
    const auto sent = mt5Commands(3500ms);
    const auto first = [&](const std::string& type) {
        // Gives the index of the first command of this type, or sent.size() if there is none. That
        // is why POSITION_REQ is first checked to be below the size before the two positions are
        // compared.
        return std::find_if(sent.begin(), sent.end(), [&](const CCommand& c) { return c.type == type; }) -
               sent.begin();
    };
    ASSERT_LT(first("POSITION_REQ"), static_cast<long>(sent.size()));
    EXPECT_LT(first("POSITION_REQ"), first("CLIENT_ORDER_REQ"));
    const auto requeries = std::count_if(sent.begin(), sent.end(),
                                         [](const CCommand& c) { return c.type == "CLIENT_ORDER_REQ"; });
    // Orders 300 to 315 make 16 pushes, each with its own re-query even in a burst; the refresh
    // adds one, so 17.
    EXPECT_EQ(requeries, 16 + 1) << "one per push, and the series' own";
}

}  // namespace
}  // namespace trade_test
