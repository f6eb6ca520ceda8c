// Futures and stock order requests of the socket.io trade client against the scripted gateway:
// what goes on the wire (protobufjs on the gateway's side, protoc for the golden cases), the
// caller's records, the bookkeeping that ties replies and pushes to the requests, the requests
// that send nothing, and an insert made while the link is down.

#include "bussiness/zhongtai/trade_order_fixture.h"

namespace trade_test {
namespace {

namespace tc = norva::trade::common;
using norva::pylon::zhongtai::CTradeSession;

std::shared_ptr<tg::InsertOrderReq> futuresOrder(tc::ExchangeType exchange, tg::OrderTypeType type)
{
    auto order = std::make_shared<tg::InsertOrderReq>();
    order->set_exchange(exchange);
    order->set_order_type(type);
    order->set_instr_code("HSIF5");
    order->set_price(1999);
    order->set_precision(2);
    order->set_vol(3);
    order->set_direct(tg::BUY);
    order->set_session_id(1);
    order->set_account("typed by the ticket");
    return order;
}

std::shared_ptr<tg::FutureOrderInfo> workingOrder(const std::string& no, const std::string& account = "F1001")
{
    auto order = std::make_shared<tg::FutureOrderInfo>();
    order->set_order_no(no);
    order->set_account(account);
    order->set_exchange(tc::HKFE);
    order->set_instr_code("HSIF5");
    order->set_server_flag("SF");
    return order;
}

class TradeOrdersTest : public TradeOrderTest
{
protected:
    void SetUp() override
    {
        TradeOrderTest::SetUp();
        // The gateway only records: nothing answers, so the bookkeeping stays as the requests left it.
        startGateway({});
        connectAndAuth();
        seatSessions();
    }
};

// Inserts: an HKFE market order goes out as an auction order, the rest unchanged; the caller's
// record takes the client's session and account; one empty series entry per insert.
TEST_F(TradeOrdersTest, FuturesInsertsOnTheWire)
{
    struct Row
    {
        tc::ExchangeType exchange;
        tg::OrderTypeType type;
        std::string wireType;
    };
    const std::vector<Row> rows = {
        {tc::HKFE, tg::MARKET, "HKEX_AUCTION"},
        {tc::HKFE, tg::LIMIT, "LIMIT"},
        {tc::CME, tg::MARKET, "MARKET"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wireType);
        const auto order = futuresOrder(row.exchange, row.type);
        m_client->DoInsertOrdReq(order, nullptr);
        const CCommand sent = command("/futures");
        ASSERT_EQ(sent.type, "INSERT_ORDER_REQ");
        EXPECT_EQ(sent.inner["order_type"], row.wireType);
        EXPECT_EQ(sent.inner["session_id"], "9001");
        EXPECT_EQ(sent.inner["account"], "F1001");
        EXPECT_EQ(sent.inner["price"], "1999");
        EXPECT_EQ(order->session_id(), 9001u);
        EXPECT_EQ(order->account(), "F1001");
        const auto s = session();
        EXPECT_TRUE(s.m_bOrderAdding);
        ASSERT_EQ(s.m_mapSeriesOrder.count(sent.seriesId), 1u);
        EXPECT_EQ(s.m_mapSeriesOrder.at(sent.seriesId), "");
    }
}

// The golden insert, decoded by protoc from the bytes the gateway received.
TEST_F(TradeOrdersTest, FuturesInsertGoldenBytes)
{
    auto order = futuresOrder(tc::HKFE, tg::MARKET);
    order->set_time_codition(tg::GTD);
    order->set_expire_datetime("2026-12-31");
    order->set_vol_cond_type(tg::ALL_VOL);
    m_client->DoInsertOrdReq(order, nullptr);
    const nlohmann::json cmd = next("cmd /futures");
    ASSERT_FALSE(cmd.is_null());
    EXPECT_EQ(cmd["carrier"]["platform"], "PC");
    EXPECT_EQ(cmd["carrier"]["device_id"], "dev-42");
    EXPECT_EQ(protocDecode(cmd["carrier"]["data"], "Trade/esunny", "trade_msg_def.proto",
                           "norva.trade_gateway.InsertOrderReq"),
              "session_id: 9001\n"
              "account: \"F1001\"\n"
              "instr_code: \"HSIF5\"\n"
              "exchange: HKFE\n"
              "price: 1999\n"
              "vol: 3\n"
              "direct: BUY\n"
              "order_type: HKEX_AUCTION\n"
              "precision: 2\n"
              "time_codition: GTD\n"
              "expire_datetime: \"2026-12-31\"\n"
              "vol_cond_type: ALL_VOL\n");
}

// Cancels take the account from the order, modifies from the client and keep a market order's
// type; both book the order pending and announced; a pending type only for an OMS-flagged account.
TEST_F(TradeOrdersTest, FuturesCancelsAndModifies)
{
    for (const bool oms : {false, true}) {
        SCOPED_TRACE(oms ? "oms" : "not oms");
        setOms(oms);
        const std::string cancelled = oms ? "C-OMS" : "C-GW";
        m_client->DoCancelOrdReq(workingOrder(cancelled, "F-ELSEWHERE"), nullptr);
        const CCommand cancel = command("/futures");
        ASSERT_EQ(cancel.type, "CANCEL_ORDER_REQ");
        EXPECT_EQ(cancel.inner["account"], "F-ELSEWHERE");
        EXPECT_EQ(cancel.inner["session_id"], "9001");
        EXPECT_EQ(cancel.inner["order_no"], cancelled);
        EXPECT_EQ(cancel.inner["server_flag"], "SF");

        const std::string modified = oms ? "M-OMS" : "M-GW";
        auto values = futuresOrder(tc::CME, tg::MARKET);
        values->set_instr_code("");
        m_client->DoModOrdReq(workingOrder(modified, "F-ELSEWHERE"), values, nullptr);
        const CCommand modify = command("/futures");
        ASSERT_EQ(modify.type, "MOD_ORDER_REQ");
        EXPECT_EQ(modify.inner["account"], "F1001");
        EXPECT_EQ(modify.inner["order_no"], modified);
        EXPECT_EQ(modify.inner["server_flag"], "SF");
        EXPECT_EQ(modify.inner["orderReq"]["order_type"], "MARKET") << "HKFE market order kept";
        EXPECT_EQ(modify.inner["orderReq"]["exchange"], "HKFE");
        EXPECT_EQ(modify.inner["orderReq"]["instr_code"], "HSIF5");
        EXPECT_EQ(modify.inner["orderReq"]["session_id"], "9001");
        EXPECT_EQ(values->account(), "F1001");

        const auto s = session();
        for (const auto& [no, series, type] :
             {std::make_tuple(cancelled, cancel.seriesId, 8), std::make_tuple(modified, modify.seriesId, 9)}) {
            EXPECT_EQ(s.m_setPendingOrder.count(no), 1u) << no;
            EXPECT_EQ(s.m_setNotifiedOrder.count(no), 1u) << no;
            ASSERT_EQ(s.m_mapSeriesOrder.count(series), 1u) << no;
            EXPECT_EQ(s.m_mapSeriesOrder.at(series), no);
            if (oms) {
                ASSERT_EQ(s.m_mapPendingOrderType.count(no), 1u) << no;
                EXPECT_EQ(s.m_mapPendingOrderType.at(no), type);
            } else {
                EXPECT_EQ(s.m_mapPendingOrderType.count(no), 0u) << no;
            }
        }
    }
}

// A held order carries the quote code its pushes were converted to; its modify names the
// contract as the insert did, by the internal code, and a code the contracts do not know as held.
TEST_F(TradeOrdersTest, AModifyNamesTheContractByTheCodeTheInsertUsed)
{
    const struct
    {
        const char* name;
        const char* held;
        const char* sent;
    } rows[] = {
        {"converted quote code", "HSI2501", "HSIF5"},
        {"the gateway's own code", "HSIF5", "HSIF5"},
        {"a contract the data does not know", "XYZ9", "XYZ9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto order = workingOrder(std::string("M-") + row.held);
        order->set_instr_code(row.held);
        // The ticket's values name the contract too; the order decides.
        auto values = futuresOrder(tc::HKFE, tg::LIMIT);
        values->set_instr_code("HSI2501");
        m_client->DoModOrdReq(order, values, nullptr);
        const CCommand modify = command("/futures");
        ASSERT_EQ(modify.type, "MOD_ORDER_REQ");
        EXPECT_EQ(modify.inner["orderReq"]["instr_code"], row.sent);
    }
}

// Requests that send nothing: missing records, a history query without an account or with an
// invalid date. The next good request is the next thing on the wire.
TEST_F(TradeOrdersTest, RequestsThatSendNothing)
{
    m_client->DoInsertOrdReq(nullptr, nullptr);
    m_client->DoCancelOrdReq(nullptr, nullptr);
    m_client->DoModOrdReq(nullptr, futuresOrder(tc::HKFE, tg::LIMIT), nullptr);
    m_client->DoModOrdReq(workingOrder("X"), nullptr, nullptr);
    m_client->DoHisDealOrderReq(QDate(2026, 2, 30), QDate(2026, 3, 1), true);
    m_client->DoStockInsertOrdReq(nullptr, true, nullptr);
    m_client->DoStockModOrdReq(nullptr, futuresOrder(tc::HKFE, tg::LIMIT), nullptr);
    m_client->DoStockCancelOrdReq(nullptr, nullptr);
    m_client->DoStockOrderChargeReq(nullptr);
    m_client->DoStockHisDealOrderReq(QDate(), QDate(2026, 3, 1), false);
    bookkeep([](CTradeSession& s) { s.m_strAccount.clear(); });
    m_client->DoHisDealOrderReq(QDate(2026, 1, 2), QDate(2026, 3, 1), true);
    EXPECT_FALSE(session().m_bOrderAdding);
    EXPECT_FALSE(session().m_bStockOrderAdding);
    EXPECT_TRUE(session().m_mapSeriesOrder.empty());

    bookkeep([](CTradeSession& s) { s.m_strAccount = "F1001"; });
    m_client->DoHisDealOrderReq(QDate(2026, 1, 2), QDate(2026, 3, 1), false);
    const CCommand history = command("/futures");
    ASSERT_EQ(history.type, "QUERY_HIS_ORDER_REQ");
    EXPECT_EQ(history.inner["begin_date"], "2026-01-02");
    EXPECT_EQ(history.inner["end_date"], "2026-03-01");
    EXPECT_EQ(history.inner["account"], "F1001");
    EXPECT_EQ(history.inner["session_id"], "9001");
    m_client->DoHisDealOrderReq(QDate(2026, 1, 2), QDate(2026, 3, 1), true);
    EXPECT_EQ(command("/futures").type, "QUERY_HIS_MATCH_REQ");
    EXPECT_TRUE(next("cmd /stock", 300ms).is_null());
}

std::shared_ptr<tg::InsertOrderReq> stockOrder(int exchange, int64_t price, uint32_t precision)
{
    auto order = std::make_shared<tg::InsertOrderReq>();
    order->set_exchange(static_cast<tc::ExchangeType>(exchange));
    order->set_instr_code("00700");
    order->set_direct(static_cast<tg::BSDirectType>(ag::SELL));
    order->set_order_type(static_cast<tg::OrderTypeType>(ag::ENHANCED_PRICE_LMT_ODR));
    order->set_time_codition(static_cast<tg::TimeInForceType>(ag::GFD));
    order->set_price(price);
    order->set_precision(precision);
    order->set_vol(400);
    return order;
}

// Stock inserts: the scaled price, the US extended-hours flag, "PC"; the account refreshed from
// the data center's current stock account.
TEST_F(TradeOrdersTest, StockInsertsOnTheWire)
{
    bookkeep([](CTradeSession& s) { s.m_strStockAccount = "stale"; });
    struct Row
    {
        int exchange;
        int64_t price;
        uint32_t precision;
        bool extended;
        double wirePrice;
        std::string extendedTrading;  // empty: not on the wire
    };
    const std::vector<Row> rows = {
        {15, 12345, 2, true, 123.45, ""},
        {15, 12345, 0, false, 12345.0, ""},
        {36, 12345, 2, false, 123.45, "EXTENDED_TRADING_N"},
        {36, 12345, 2, true, 123.45, "EXTENDED_TRADING_Y"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.exchange) + "/" + std::to_string(row.precision));
        m_client->DoStockInsertOrdReq(stockOrder(row.exchange, row.price, row.precision), row.extended, nullptr);
        const CCommand sent = command("/stock");
        ASSERT_EQ(sent.type, "ORDER_ACTION_ADD_REQ");
        EXPECT_DOUBLE_EQ(sent.inner["price"].get<double>(), row.wirePrice);
        EXPECT_EQ(sent.inner["reference"], "PC");
        EXPECT_EQ(sent.inner["client_acc_code"], "S2001");
        EXPECT_EQ(sent.inner["session_no"], "7001");
        EXPECT_EQ(sent.inner["qty"], 400);
        EXPECT_EQ(sent.inner["bs_flag"], "SELL");
        if (row.extendedTrading.empty()) {
            EXPECT_FALSE(sent.inner.contains("extended_trading"));
        } else {
            EXPECT_EQ(sent.inner["extended_trading"], row.extendedTrading);
        }
        EXPECT_TRUE(session().m_bStockOrderAdding);
        EXPECT_EQ(session().m_mapSeriesOrder.at(sent.seriesId), "");
    }
}

TEST_F(TradeOrdersTest, StockInsertGoldenBytes)
{
    auto order = stockOrder(36, 12345, 2);
    order->set_time_codition(static_cast<tg::TimeInForceType>(ag::GTD));
    order->set_expire_datetime("2026-12-31");
    m_client->DoStockInsertOrdReq(order, false, nullptr);
    const nlohmann::json cmd = next("cmd /stock");
    ASSERT_FALSE(cmd.is_null());
    EXPECT_EQ(protocDecode(cmd["carrier"]["data"], "Trade/ayers", "ayers_data.proto",
                           "norva.ayers_gateway.OrderActionAddReq"),
              "session_no: 7001\n"
              "bs_flag: SELL\n"
              "client_acc_code: \"S2001\"\n"
              "exchange_code: NASDAQ\n"
              "product_code: \"00700\"\n"
              "order_type: ENHANCED_PRICE_LMT_ODR\n"
              "price: 123.45\n"
              "qty: 400\n"
              "reference: \"PC\"\n"
              "order_validity: GTD\n"
              "order_expiry_date: \"2026-12-31\"\n"
              "extended_trading: EXTENDED_TRADING_N\n");
}

// Stock modifies and cancels book their pending type for every account; the charge request is
// built from the order without refreshing the account; histories format their dates.
TEST_F(TradeOrdersTest, StockModifiesCancelsChargesAndHistories)
{
    auto working = std::make_shared<ag::QryClientOrderSubRsp>();
    working->set_order_no("SO-9");
    m_client->DoStockModOrdReq(working, stockOrder(15, 3502, 1), nullptr);
    const CCommand modify = command("/stock");
    ASSERT_EQ(modify.type, "ORDER_ACTION_UPDATE_REQ");
    EXPECT_DOUBLE_EQ(modify.inner["price"].get<double>(), 350.2);
    EXPECT_EQ(modify.inner["qty"], 400);
    EXPECT_EQ(modify.inner["order_no"], "SO-9");
    EXPECT_EQ(modify.inner["reference"], "PC");
    EXPECT_EQ(session().m_mapPendingOrderType.at("SO-9"), 409);
    EXPECT_EQ(session().m_mapSeriesOrder.at(modify.seriesId), "SO-9");

    working->set_order_no("SO-10");
    m_client->DoStockCancelOrdReq(working, nullptr);
    const CCommand cancel = command("/stock");
    ASSERT_EQ(cancel.type, "ORDER_ACTION_CANCEL_REQ");
    EXPECT_EQ(cancel.inner["order_no"], "SO-10");
    EXPECT_EQ(cancel.inner["client_acc_code"], "S2001");
    const auto s = session();
    EXPECT_EQ(s.m_mapPendingOrderType.at("SO-10"), 407);
    for (const char* no : {"SO-9", "SO-10"}) {
        EXPECT_EQ(s.m_setPendingOrder.count(no), 1u) << no;
        EXPECT_EQ(s.m_setNotifiedOrder.count(no), 1u) << no;
    }

    bookkeep([](CTradeSession& s) { s.m_strStockAccount = "kept for charges"; });
    m_client->DoStockOrderChargeReq(stockOrder(15, 105, 1));
    const CCommand charge = command("/stock");
    ASSERT_EQ(charge.type, "ORDER_CHARGE_REQ");
    EXPECT_EQ(charge.inner["client_acc_code"], "kept for charges");
    EXPECT_DOUBLE_EQ(charge.inner["price"].get<double>(), 10.5);
    EXPECT_EQ(charge.inner["qty"], 400);
    EXPECT_EQ(charge.inner["exchange_code"], "SEHK");
    EXPECT_EQ(charge.inner["product_code"], "00700");

    // The history refreshes the account first, also when its dates then stop it.
    m_client->DoStockHisDealOrderReq(QDate(2026, 13, 1), QDate(2026, 3, 1), true);
    EXPECT_EQ(session().m_strStockAccount, "S2001");
    m_client->DoStockHisDealOrderReq(QDate(2026, 1, 2), QDate(2026, 3, 1), true);
    const CCommand trades = command("/stock");
    ASSERT_EQ(trades.type, "MULTI_TRADE_REQ");
    EXPECT_EQ(trades.inner["from_trade_date"], "2026-01-02");
    EXPECT_EQ(trades.inner["to_trade_date"], "2026-03-01");
    m_client->DoStockHisDealOrderReq(QDate(2026, 1, 2), QDate(2026, 3, 1), false);
    EXPECT_EQ(command("/stock").type, "MULTI_ORDER_REQ");
}

// While the link is down the insert fails at once with error 3; the failure finds its booking,
// reaches the ticket's callback and ends the pending insert, so the next foreign order push is
// not taken for this insert. A cancel's failure ends its pending state the same way.
TEST_F(TradeOrderTest, OrdersWhileDisconnectedReachTheirTicket)
{
    startGateway({});
    seatSessions();
    setLogin("F1001", true, 9001);
    struct Row
    {
        std::string name;
        std::function<void(ResponseCallback)> send;
        int errType;
    };
    const std::vector<Row> rows = {
        {"futures insert", [&](ResponseCallback cb) { m_client->DoInsertOrdReq(futuresOrder(tc::HKFE, tg::LIMIT), cb); },
         tg::INSERT_ORDER_RSP},
        {"futures cancel", [&](ResponseCallback cb) { m_client->DoCancelOrdReq(workingOrder("C-1"), cb); },
         tg::CANCEL_ORDER_RSP},
        {"stock insert", [&](ResponseCallback cb) { m_client->DoStockInsertOrdReq(stockOrder(15, 1, 0), true, cb); },
         ag::ORDER_ACTION_ADD_RSP},
        {"stock modify",
         [&](ResponseCallback cb) {
             auto working = std::make_shared<ag::QryClientOrderSubRsp>();
             working->set_order_no("SO-M");
             m_client->DoStockModOrdReq(working, stockOrder(15, 1, 0), cb);
         },
         ag::ORDER_ACTION_UPDATE_RSP},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CAnswers& answers = fresh();
        row.send(answers.callback());
        ASSERT_EQ(answers.count(), 1u) << "answered before the call returned";
        ASSERT_TRUE(answers.at(0).error);
        EXPECT_EQ(answers.at(0).error->err_id(), 3u);
        EXPECT_EQ(answers.at(0).error->err_msg(), "链接已断开,无法发送请求");
        EXPECT_EQ(answers.at(0).error->err_type(), static_cast<uint64_t>(row.errType));
        const auto s = session();
        EXPECT_FALSE(s.m_bOrderAdding);
        EXPECT_FALSE(s.m_bStockOrderAdding);
        EXPECT_TRUE(s.m_setPendingOrder.empty());
        EXPECT_TRUE(s.m_mapSeriesOrder.empty());
    }
    tg::FutureOrderInfo foreign;
    foreign.set_account("F1001");
    foreign.set_order_no("PLACED-ELSEWHERE");
    foreign.set_state(tg::QUEUED);
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_ORDER, foreign));
    EXPECT_EQ(notices(), OrderNotices{});
}

}  // namespace
}  // namespace trade_test
