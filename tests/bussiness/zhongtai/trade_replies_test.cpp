// The futures and stock reply dispatchers called as the request path calls them: the filing keys
// of every reply, the failure tables by type, replies whose data does not parse, and the mends.

#include "bussiness/zhongtai/trade_gateway_fixture.h"

#include <algorithm>

namespace trade_test {
namespace {

using Codes = std::vector<std::pair<int, std::string>>;
using FCarrier = tg::TradeMsgCarrier;
using SCarrier = ag::TradeMsgCarrier;

// Adds two logged-in accounts, futures F1001 and stock S2001, and a text log of the client's
// password signals to the base fixture. Tests push a reply or a failure in through futures() or
// stock(), then read the outcome from three places: the account store, codes() for the reported
// statuses, and signalled() for the password signals. Both accounts live in one client, so a test
// can mix the two families and still check each store on its own.
class TradeRepliesTest : public TradeGatewayTest
{
protected:
    void SetUp() override
    {
        TradeGatewayTest::SetUp();
        // The client has to exist before the connections below, which use it both as sender and as
        // context object.
        makeClient();
        m_dataCenter->setCurrentAccount("F1001");
        m_dataCenter->setCurrentAccount("S2001");
        // The session ids matter later: the parse tests expect F1001 still to hold 9001 after a
        // broken login reply that carried another id.
        setLogin("F1001", true, 9001);
        setLogin("S2001", true, 7001);
        // Direct connections run the lambda inside the emit, on the emitting thread, so a signal
        // is in the log by the time the dispatcher returns and no event loop has to be spun. Each
        // line starts with a word for its signal ("pwd", "reset", "reset error", "update error"),
        // which lets one ordered list cover all four.
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigChangeTradePwdRsp, m_client.get(),
            [this](IMessagePtr data, int type) { record("pwd " + std::to_string(type) + " " + textOf(data)); },
            Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigResetPwdRsp, m_client.get(),
            [this](IMessagePtr data) { record("reset " + textOf(data)); }, Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigResetPwdErrorRsp, m_client.get(),
            [this](QString text) { record("reset error " + text.toStdString()); }, Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigUpdatePwdErrorRsp, m_client.get(),
            [this](QString text) { record("update error " + text.toStdString()); }, Qt::DirectConnection);
    }

    // Reduces a signal's payload to something comparable: the message of an ErrorMsg, otherwise
    // the full protobuf type name. A failure thus reads "pwd 108 session校验失败" and a success "pwd
    // 108 norva.trade_gateway.ModPassWordRsp".
    static std::string textOf(const IMessagePtr& data)
    {
        if (const auto error = std::dynamic_pointer_cast<norva::base::ErrorMsg>(data)) {
            return error->err_msg();
        }
        // A null payload also fails the cast above and ends here, so it is recorded as "null"
        // instead of being dereferenced.
        return data ? data->GetTypeName() : "null";
    }
    // Runs on whichever thread emits the signal while the test thread may be reading, hence the
    // lock.
    void record(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_signals.push_back(text);
    }
    // Empties the log as it reads it, so each call returns only what was signalled since the last
    // one. The table tests rely on this to keep one row's signals out of the next; calling it
    // twice for one row would lose them.
    std::vector<std::string> signalled()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_signals, {});
    }
    std::shared_ptr<dc::CAccountData> futuresStore() { return account("F1001"); }
    std::shared_ptr<dc::CAccountData> stockStore() { return account("S2001"); }

    std::vector<std::string> m_signals;
};

// The amount is the same 100 for every balance; the filing tests tell balances apart by account
// and currency alone.
tg::FutureBalance balance(const std::string& account, norva::trade::common::CurrencyType currency)
{
    tg::FutureBalance b;
    b.set_account(account);
    b.set_currency(currency);
    b.set_balance(100);
    return b;
}

// Every futures reply filed under its keys: the balance total always, currencies of the own
// account only, lists as copies (orders and matches last to first), codes converted, history
// lists rebuilt for the own account, order replies under "unknow".
TEST_F(TradeRepliesTest, FuturesFilingKeys)
{
    const auto store = futuresStore();
    // The recorders are set up before any reply is dispatched and keep the sequence of filings,
    // repeats included. A lookup in the store shows only the final record of a key, so it could
    // not prove the order C, B, A.
    CFiled<tg::FutureOrderInfo> orders(store);
    CFiled<tg::MatchInfo> matches(store);

    // Three balances for three outcomes: the HKD total is expected under "HKDSum", the USD one
    // under "USD", and the CNY one belongs to F2002 and must not appear in the store of F1001.
    tg::QueryFutureBalanceRsp balances;
    balances.set_account("F1001");
    *balances.mutable_sum_balance() = balance("F1001", norva::trade::common::HKD);
    *balances.add_balances() = balance("F1001", norva::trade::common::USD);
    *balances.add_balances() = balance("F2002", norva::trade::common::CNY);
    tg::QueryOrderRsp orderList;
    for (const char* no : {"A", "B", "C"}) {
        auto* order = orderList.add_orders();
        order->set_order_no(no);
        order->set_exchange(norva::trade::common::HKFE);
        order->set_instr_code("HSIF5");
    }
    tg::QueryPositionSummaryRsp positions;
    // This position has no exchange and keeps its code as key. The next one names HKFE, so HSIC5
    // is expected under HSI2501 and no longer under the code the server sent.
    positions.add_positions()->set_instr_code("XYZ");
    auto* known = positions.add_positions();
    known->set_exchange(norva::trade::common::HKFE);
    known->set_instr_code("HSIC5");
    tg::QueryMatchRsp matchList;
    matchList.add_matchs()->set_match_no("M1");
    matchList.add_matchs()->set_match_no("M2");
    tg::QueryHisOrderRsp hisOrders;
    hisOrders.set_account("F1001");
    // Gives the reply a ret that the filed list must lack; has_ret() being false further down
    // shows that a new message was built and the received one was not stored.
    hisOrders.mutable_ret()->set_msg("dropped from the rebuilt list");
    for (const char* no : {"HA", "HB", "HC"}) {
        auto* order = hisOrders.add_orders();
        order->set_order_no(no);
        order->set_exchange(norva::trade::common::HKFE);
        order->set_instr_code("HSIF5");
    }
    // No account is set here, unlike in the order history above, yet the rebuilt list is expected
    // under F1001: the key cannot come from the reply itself.
    tg::QueryHisMatchRsp hisMatches;
    hisMatches.add_matchs()->set_match_no("HM1");
    hisMatches.add_matchs()->set_match_no("HM2");
    tg::InsertOrderRsp insert;
    insert.set_exchange(norva::trade::common::HKFE);
    insert.set_instr_code("HSIF5");

    futures(reply<FCarrier>(tg::QUERY_BALANCE_RSP, balances), nullptr, tg::QUERY_BALANCE_RSP);
    futures(reply<FCarrier>(tg::QUERY_ORDER_RSP, orderList), nullptr, tg::QUERY_ORDER_RSP);
    // The reply to 157 comes as 168 and is filed like 129.
    futures(reply<FCarrier>(tg::QUERY_FREE_POSITION_SUM_RSP, positions), nullptr, tg::QUERY_FREE_POSITION_SUM_RSP);
    futures(reply<FCarrier>(tg::QUERY_MATCH_RSP, matchList), nullptr, tg::QUERY_MATCH_RSP);
    futures(reply<FCarrier>(tg::QUERY_HIS_ORDER_RSP, hisOrders), nullptr, tg::QUERY_HIS_ORDER_RSP);
    futures(reply<FCarrier>(tg::QUERY_HIS_MATCH_RSP, hisMatches), nullptr, tg::QUERY_HIS_MATCH_RSP);
    futures(reply<FCarrier>(tg::INSERT_ORDER_RSP, insert), nullptr, tg::INSERT_ORDER_RSP);
    // Cancel and modify replies with no fields set are still filed, so "unknow" does not depend on
    // anything they contain.
    futures(reply<FCarrier>(tg::CANCEL_ORDER_RSP, tg::CancelOrderRsp()), nullptr, tg::CANCEL_ORDER_RSP);
    futures(reply<FCarrier>(tg::MOD_ORDER_RSP, tg::ModOrderRsp()), nullptr, tg::MOD_ORDER_RSP);

    // One lookup in the store. Rows with present false matter as much as the others: they catch a
    // record filed under a foreign currency or an unconverted code.
    struct Row
    {
        int type;
        std::string key;
        bool present;
    };
    const std::vector<Row> rows = {
        {typeId<tg::FutureBalance>(), "HKDSum", true},     {typeId<tg::FutureBalance>(), "USD", true},
        {typeId<tg::FutureBalance>(), "CNY", false},       {typeId<tg::QueryFutureBalanceRsp>(), "F1001", true},
        {typeId<tg::PositionInfo>(), "HSI2501", true},      {typeId<tg::PositionInfo>(), "XYZ", true},
        {typeId<tg::PositionInfo>(), "HSIC5", false},       {typeId<tg::HisOrderInfo>(), "HB", true},
        {typeId<tg::HisMatchInfo>(), "HM2", true},          {typeId<tg::QueryHisMatchRsp>(), "F1001", true},
        {typeId<tg::InsertOrderRsp>(), "unknow", true},     {typeId<tg::CancelOrderRsp>(), "unknow", true},
        {typeId<tg::ModOrderRsp>(), "unknow", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store->getData(row.type, row.key) != nullptr, row.present);
    }
    // The replies listed A, B, C and M1, M2; filing runs from the last element to the first, so
    // subscribers see the reverse.
    EXPECT_EQ(orders.keys(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(matches.keys(), (std::vector<std::string>{"M2", "M1"}));
    EXPECT_EQ(store->getDataAs<tg::FutureOrderInfo>(typeId<tg::FutureOrderInfo>(), "A")->instr_code(), "HSI2501");
    EXPECT_EQ(store->getDataAs<tg::InsertOrderRsp>(typeId<tg::InsertOrderRsp>(), "unknow")->instr_code(), "HSI2501");
    // The rebuilt order history is itself reversed, HC first and HA last, with codes converted
    // from HSIF5 to HSI2501. The match history below keeps the server's order, HM1 first, so the
    // two must not be given one shared rebuild order.
    const auto rebuilt = store->getDataAs<tg::QueryHisOrderRsp>(typeId<tg::QueryHisOrderRsp>(), "F1001");
    ASSERT_TRUE(rebuilt);
    ASSERT_EQ(rebuilt->orders_size(), 3);
    EXPECT_EQ(rebuilt->orders(0).order_no(), "HC");
    EXPECT_EQ(rebuilt->orders(2).order_no(), "HA");
    EXPECT_EQ(rebuilt->orders(0).instr_code(), "HSI2501");
    EXPECT_FALSE(rebuilt->has_ret());
    const auto rebuiltMatches = store->getDataAs<tg::QueryHisMatchRsp>(typeId<tg::QueryHisMatchRsp>(), "F1001");
    EXPECT_EQ(rebuiltMatches->matchs(0).match_no(), "HM1");
    // None of the successful replies above may report a status.
    EXPECT_TRUE(codes().empty());
}

// Every stock reply filed under its keys, elements after their list.
TEST_F(TradeRepliesTest, StockFilingKeys)
{
    const auto store = stockStore();
    // Repeated filings under one key are the point here: the store ends with one IPO record, while
    // the recorder shows that all three were filed.
    CFiled<ag::IpoEnqSubRsp> ipo(store);
    CFiled<ag::MultiOrderSubRsp> history(store);

    ag::ClientBalanceRsp balances;
    balances.set_client_acc_code("S2001");
    balances.add_bals()->set_ccy(ag::HKD);
    // Without a currency the balance cannot be keyed by name and is expected under "CurrencyNA"
    // instead of being dropped.
    balances.add_bals();  // ccy 0
    ag::CcyEnqRsp rates;
    rates.set_client_acc_code("S2001");
    rates.add_ccy()->set_ccy(ag::USD);
    ag::OrderChargeRsp charge;
    charge.set_client_acc_code("S2001");
    // The enquiry names no account and its elements get the key "unknow", so I1, I2 and I3 replace
    // one another and I3 is the one left. The list itself is not expected in the store.
    ag::IpoEnqRsp ipos;
    for (const char* code : {"I1", "I2", "I3"}) {
        ipos.add_sub()->set_product_code(code);
    }
    ag::PortfolioRsp portfolio;
    portfolio.set_client_acc_code("S2001");
    portfolio.add_cash()->set_ccy(ag::USD);
    // Limits are keyed by the number of their code, not its name: LOAN gives "1", and the limit
    // added next with no code gives "0".
    portfolio.add_limit()->set_limit_code(ag::LOAN);
    portfolio.add_limit();
    portfolio.add_product()->set_product_code("00700");
    ag::MultiOrderRsp multi;
    multi.set_client_acc_code("S2001");
    // History elements are keyed by updated_time, not by order number. H1 and H2 share one time on
    // purpose, so the second filing replaces the first and H2 remains.
    for (const char* no : {"H1", "H2"}) {
        auto* order = multi.add_orders();
        order->set_updated_time("2026-12-01 10:00:00");
        order->set_order_no(no);
    }
    ag::MultiTradeRsp multiTrade;
    multiTrade.set_client_acc_code("S2001");
    multiTrade.add_orders()->set_updated_time("2026-12-02 10:00:00");

    stock(reply<SCarrier>(ag::CLIENT_BALANCE_RSP, balances), nullptr, ag::CLIENT_BALANCE_RSP);
    stock(reply<SCarrier>(ag::CCY_ENQ_RSP, rates), nullptr, ag::CCY_ENQ_RSP);
    stock(reply<SCarrier>(ag::ORDER_CHARGE_RSP, charge), nullptr, ag::ORDER_CHARGE_RSP);
    stock(reply<SCarrier>(ag::IPO_ENQ_RSP, ipos), nullptr, ag::IPO_ENQ_RSP);
    stock(reply<SCarrier>(ag::PORTFOLIO_RSP, portfolio), nullptr, ag::PORTFOLIO_RSP);
    stock(reply<SCarrier>(ag::MULTI_ORDER_RSP, multi), nullptr, ag::MULTI_ORDER_RSP);
    stock(reply<SCarrier>(ag::MULTI_TRADE_RSP, multiTrade), nullptr, ag::MULTI_TRADE_RSP);
    // Same message type as the portfolio above but under an account code of its own, so a record
    // under "HOLD" would show that the hold reply had been filed.
    ag::PortfolioRsp hold;
    hold.set_client_acc_code("HOLD");
    stock(reply<SCarrier>(ag::PORTFOLIO_HOLD_RSP, hold), nullptr, ag::PORTFOLIO_HOLD_RSP);

    struct Row
    {
        int type;
        std::string key;
        bool present;
    };
    const std::vector<Row> rows = {
        {typeId<ag::ClientBalanceRsp>(), "S2001", true},  {typeId<ag::ClientBalanceSubRsp>(), "HKD", true},
        {typeId<ag::ClientBalanceSubRsp>(), "CurrencyNA", true}, {typeId<ag::CcyEnqRsp>(), "S2001", true},
        {typeId<ag::CcyEnqSubRsp>(), "USD", true},        {typeId<ag::OrderChargeRsp>(), "S2001", true},
        {typeId<ag::IpoEnqSubRsp>(), "unknow", true},     {typeId<ag::IpoEnqRsp>(), "", false},
        {typeId<ag::PortfolioRsp>(), "S2001", true},      {typeId<ag::PortfolioCashRsp>(), "USD", true},
        {typeId<ag::PortfolioLimitRsp>(), "1", true},     {typeId<ag::PortfolioLimitRsp>(), "0", true},
        {typeId<ag::PortfolioProductRsp>(), "00700", true}, {typeId<ag::MultiOrderRsp>(), "S2001", true},
        {typeId<ag::MultiTradeRsp>(), "S2001", true},     {typeId<ag::PortfolioRsp>(), "HOLD", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store->getData(row.type, row.key) != nullptr, row.present);
    }
    EXPECT_EQ(ipo.keys(), (std::vector<std::string>{"unknow", "unknow", "unknow"}));
    EXPECT_EQ(store->getDataAs<ag::IpoEnqSubRsp>(typeId<ag::IpoEnqSubRsp>(), "unknow")->product_code(), "I3");
    // Two elements from the order history and one from the trade history; both lists file their
    // elements as the same record type, although only two distinct keys remain in the store.
    EXPECT_EQ(history.keys().size(), 3u);
    EXPECT_EQ(store->getDataAs<ag::MultiOrderSubRsp>(typeId<ag::MultiOrderSubRsp>(), "2026-12-01 10:00:00")->order_no(),
              "H2")
        << "the same updated_time replaces";
}

// A position list is whole, for either market: a stored position it no longer lists leaves the
// store and is told once as holding nothing (the pages drop its row); the listed ones are filed
// as answered.
TEST_F(TradeRepliesTest, PositionListsAreWhole)
{
    // One notice as a subscriber saw it. held adds up the quantities that must all be zero for a
    // dropped position, and stored tells whether the store still had the record at the moment of
    // the notice, which fixes the order: removal first, notice after.
    struct Told
    {
        std::string key;
        int64_t held;
        bool stored;
        bool operator==(const Told& o) const { return key == o.key && held == o.held && stored == o.stored; }
    };
    // Futures: HSIC5 held before, the list lacks it; 129 and 168 alike.
    for (const int type : {tg::QUERY_POSITION_SUM_RSP, tg::QUERY_FREE_POSITION_SUM_RSP}) {
        SCOPED_TRACE(type);
        const auto store = futuresStore();
        // Holds 3 with a profit of 54200, so an unchanged copy would be told as 54203. Only a
        // notice with both fields cleared gives the expected 0.
        auto stale = std::make_shared<tg::PositionInfo>();
        stale->set_instr_code("HSIC5");
        stale->set_position(3);
        stale->set_position_profit(54200);
        store->setData(typeId<tg::PositionInfo>(), "HSIC5", stale);
        std::vector<Told> told;
        // Subscribes after the seeding, so that told holds only what the reply causes. The
        // callback keeps references to told and store, which therefore have to outlive the
        // subscription.
        auto handle = store->subscribeKeyed(typeId<tg::PositionInfo>(), std::string(),
                                            [&](const norva::pylon::tradecommon::IDataKey& key, const dc::Record& r) {
                                                const auto p = std::dynamic_pointer_cast<tg::PositionInfo>(r);
                                                // The -1 marks a null record or one of another type,
                                                // so neither can pass for a position of zero.
                                                told.push_back({key.m_strKey, p ? p->position() + p->position_profit() : -1,
                                                                store->getData(key.m_nTypeId, key.m_strKey) != nullptr});
                                            });
        tg::QueryPositionSummaryRsp positions;
        auto* listed = positions.add_positions();
        listed->set_instr_code("XYZ");
        listed->set_position(2);
        futures(reply<FCarrier>(type, positions), nullptr, static_cast<tg::TradeMsgType>(type));
        // Listed positions are told before dropped ones. XYZ arrives with 2 and is in the store;
        // HSIC5 follows with 0 and is already gone from it.
        EXPECT_EQ(told, (std::vector<Told>{{"XYZ", 2, true}, {"HSIC5", 0, false}}));
        EXPECT_EQ(store->getDataList(typeId<tg::PositionInfo>()).size(), 1u);
        // Both passes use the same store, so XYZ is taken out to let the second reply type start
        // from the seeded HSIC5 alone.
        store->removeData(typeId<tg::PositionInfo>(), "XYZ", nullptr);
    }
    // Stock: 00005 held before, the portfolio lists 00700 only.
    const auto store = stockStore();
    auto stale = std::make_shared<ag::PortfolioProductRsp>();
    stale->set_product_code("00005");
    stale->set_qty(400);
    // Total and sellable quantity are both set, 800 together, so clearing just one of them would
    // still show as 400 in the notice.
    stale->set_avail_sell_qty(400);
    store->setData(typeId<ag::PortfolioProductRsp>(), "00005", stale);
    std::vector<Told> told;
    auto handle = store->subscribeKeyed(typeId<ag::PortfolioProductRsp>(), std::string(),
                                        [&](const norva::pylon::tradecommon::IDataKey& key, const dc::Record& r) {
                                            const auto p = std::dynamic_pointer_cast<ag::PortfolioProductRsp>(r);
                                            told.push_back({key.m_strKey, p ? p->qty() + p->avail_sell_qty() : -1,
                                                            store->getData(key.m_nTypeId, key.m_strKey) != nullptr});
                                        });
    ag::PortfolioRsp portfolio;
    portfolio.set_client_acc_code("S2001");
    auto* product = portfolio.add_product();
    product->set_product_code("00700");
    product->set_qty(100);
    stock(reply<SCarrier>(ag::PORTFOLIO_RSP, portfolio), nullptr, ag::PORTFOLIO_RSP);
    EXPECT_EQ(told, (std::vector<Told>{{"00700", 100, true}, {"00005", 0, false}}));
    EXPECT_EQ(store->getDataList(typeId<ag::PortfolioProductRsp>()).size(), 1u);
}

// The futures deal list is whole: a stored deal the server's answer lacks (the trader's own of a
// server that came back without it) leaves the store and is told once as cancelled, which the deal
// pages drop; the listed ones are filed as answered, in the answer's order from its last.
TEST_F(TradeRepliesTest, TheFuturesDealListIsWhole)
{
    // Same idea as for positions, but a dropped deal is recognised by its status, so that is what
    // gets compared.
    struct Told
    {
        std::string key;
        int status;
        bool stored;
        bool operator==(const Told& o) const { return key == o.key && status == o.status && stored == o.stored; }
    };
    const auto store = futuresStore();
    // A filled deal that none of the answers below contains. It has to turn from FILL to CANCEL in
    // the notice, so a plain resend of the stored record would fail the test.
    auto own = std::make_shared<tg::MatchInfo>();
    own->set_match_no("OWN-7");
    own->set_status(tg::TRADE_STATUS_FILL);
    own->set_vol(2);
    store->setData(typeId<tg::MatchInfo>(), "OWN-7", own);
    std::vector<Told> told;
    auto handle = store->subscribeKeyed(typeId<tg::MatchInfo>(), std::string(),
                                        [&](const norva::pylon::tradecommon::IDataKey& key, const dc::Record& r) {
                                            const auto m = std::dynamic_pointer_cast<tg::MatchInfo>(r);
                                            told.push_back({key.m_strKey, m ? static_cast<int>(m->status()) : -1,
                                                            store->getData(key.m_nTypeId, key.m_strKey) != nullptr});
                                        });
    tg::QueryMatchRsp deals;
    for (const char* no : {"M1", "M2"}) {
        auto* deal = deals.add_matchs();
        deal->set_match_no(no);
        deal->set_status(tg::TRADE_STATUS_FILL);
    }
    futures(reply<FCarrier>(tg::QUERY_MATCH_RSP, deals), nullptr, tg::QUERY_MATCH_RSP);
    // M2 and M1 come first, last to first as in the answer, and the cancelled OWN-7 after them,
    // when the store no longer has it.
    EXPECT_EQ(told, (std::vector<Told>{{"M2", tg::TRADE_STATUS_FILL, true},
                                       {"M1", tg::TRADE_STATUS_FILL, true},
                                       {"OWN-7", tg::TRADE_STATUS_CANCEL, false}}));
    EXPECT_EQ(store->getDataList(typeId<tg::MatchInfo>()).size(), 2u);
    // The same answer again tells the listed ones only.
    told.clear();
    // Two notices, M2 and M1 once more: listed deals are told on every answer even when unchanged,
    // while OWN-7 left the store the first time and must not be cancelled again.
    futures(reply<FCarrier>(tg::QUERY_MATCH_RSP, deals), nullptr, tg::QUERY_MATCH_RSP);
    EXPECT_EQ(told.size(), 2u);
    // An empty answer empties the list.
    told.clear();
    futures(reply<FCarrier>(tg::QUERY_MATCH_RSP, tg::QueryMatchRsp()), nullptr, tg::QUERY_MATCH_RSP);
    // Here the two notices are for M1 and M2 being dropped, as the answer lists nothing. An empty
    // answer is therefore a valid full list and not a reason to leave the store alone.
    EXPECT_EQ(told.size(), 2u);
    EXPECT_TRUE(store->getDataList(typeId<tg::MatchInfo>()).empty());
}

// The IPO list is filed as the enquiry is, one record per IPO with its quantity list; the replies to
// an IPO application and cancellation are logged and file nothing; none of them goes unlogged.
TEST_F(TradeRepliesTest, IpoRepliesAreFiledAndLogged)
{
    const auto store = stockStore();
    CFiled<ag::IpoRsp> ipos(store);
    ag::IpoMasterRsp master;
    master.set_client_acc_code("S2001");
    for (const char* id : {"IPO-1", "IPO-2"}) {
        auto* ipo = master.add_ipo();
        ipo->set_id(id);
        ipo->set_product_code(std::string("0") + id);
        // Two quantities per IPO, so the test can tell that the nested list is filed whole: the
        // second entry of the last record must still be 1000.
        ipo->add_ipo_qtr()->set_qty(500);
        ipo->add_ipo_qtr()->set_qty(1000);
    }
    ag::OrderActionRsp action;
    action.set_client_acc_code("S2001");
    action.set_order_no("IPO-ORDER-9");

    // Sent before the filled list, while the recorder is still empty, so any filing it caused
    // would be visible.
    stock(reply<SCarrier>(ag::IPO_MASTER_RSP, ag::IpoMasterRsp()), nullptr, ag::IPO_MASTER_RSP);
    EXPECT_TRUE(ipos.keys().empty()) << "an empty list files nothing";
    stock(reply<SCarrier>(ag::IPO_MASTER_RSP, master), nullptr, ag::IPO_MASTER_RSP);
    stock(reply<SCarrier>(ag::IPO_ADD_RSP, action), nullptr, ag::IPO_ADD_RSP);
    stock(reply<SCarrier>(ag::IPO_CANCEL_RSP, action), nullptr, ag::IPO_CANCEL_RSP);

    // Both records use the key "unknow", so a subscriber is told of each, but the store ends up
    // with IPO-2 only.
    EXPECT_EQ(ipos.keys(), (std::vector<std::string>{"unknow", "unknow"}));
    const auto last = store->getDataAs<ag::IpoRsp>(typeId<ag::IpoRsp>(), "unknow");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id(), "IPO-2");
    ASSERT_EQ(last->ipo_qtr_size(), 2);
    EXPECT_EQ(last->ipo_qtr(1).qty(), 1000);
    EXPECT_FALSE(store->getData(typeId<ag::IpoMasterRsp>(), "S2001")) << "the list itself is not filed";
    // Checked under the account code and under the fallback key, the two keys used for filed
    // replies elsewhere in this test file.
    EXPECT_FALSE(store->getData(typeId<ag::OrderActionRsp>(), "S2001"));
    EXPECT_FALSE(store->getData(typeId<ag::OrderActionRsp>(), "unknow"));

    // The logger writes on its own thread.
    const auto logged = [](const std::string& what, const std::string& detail) {
        // Reads the captured lines afresh on each try until one matches or the wait gives up.
        return WaitUntil([&] {
            const auto lines = bussiness_test::CLogCapture::current()->lines();
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                // Both fragments must be in the same line; a type name in one line and the order
                // number in another would not show that this reply was logged.
                return line.find(what) != std::string::npos && line.find(detail) != std::string::npos;
            });
        });
    };
    EXPECT_TRUE(logged(" IPO_MASTER_RSP ", "IPO-2"));
    EXPECT_TRUE(logged(" IPO_ADD_RSP ", "IPO-ORDER-9"));
    EXPECT_TRUE(logged(" IPO_CANCEL_RSP ", "IPO-ORDER-9"));
    EXPECT_TRUE(codes().empty());

    // A reply of a type nobody handles leaves a line too.
    stock(rawReply<SCarrier>(ag::IPO_ADD_ADMIN_RSP, "x"), nullptr, ag::IPO_ADD_ADMIN_RSP);
    EXPECT_TRUE(logged(" not handled", " type 411 "));
}

// The order and trade lists keep what the stored record of the order knows: the charge only when
// the new element has none; the trade list the order's terms and an executed order's FEX.
TEST_F(TradeRepliesTest, StockOrderRecordsCarryOver)
{
    const auto store = stockStore();
    const int type = typeId<ag::QryClientOrderSubRsp>();
    // Puts a complete earlier record of SO-1 in place before each row, overwriting what the
    // previous row left. Its quantity of 100 is what the rows look for to tell whether the order's
    // terms were carried over.
    const auto seed = [&](double charge, ag::OrderStatus status) {
        auto record = std::make_shared<ag::QryClientOrderSubRsp>();
        record->set_order_no("SO-1");
        record->set_charge(charge);
        record->set_qty(100);
        record->set_price(350.2);
        record->set_last_order_action_code("Add");
        record->set_order_status(status);
        store->setData(type, "SO-1", record);
    };
    // reply, newCharge and newStatus describe the incoming element; charge, status and qty what
    // the store must hold afterwards.
    struct Row
    {
        const char* name;
        int reply;
        double newCharge;
        ag::OrderStatus newStatus;
        double charge;
        ag::OrderStatus status;
        int qty;
    };
    const Row rows[] = {
        {"order list, no charge of its own", ag::CLIENT_ORDER_RSP, 0, ag::PEX, 12.5, ag::PEX, 0},
        {"order list, a newer charge", ag::CLIENT_ORDER_RSP, 3.5, ag::PEX, 3.5, ag::PEX, 0},
        {"trade list, executed stays FEX", ag::CLIENT_TRADE_RSP, 0, ag::PEX, 0, ag::FEX, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // With 12.5 stored, an order list without a charge keeps 12.5 and one with 3.5 stores 3.5;
        // both take over the new PEX status. The trade row is seeded with FEX instead, because
        // only an executed order shows that an incoming PEX does not set it back. Its charge
        // becomes 0, so the trade list does not carry the charge.
        seed(12.5, row.reply == ag::CLIENT_TRADE_RSP ? ag::FEX : ag::NEW);
        ag::QryClientOrderRsp list;
        list.set_client_acc_code("S2001");
        auto* element = list.add_orders();
        // Quantity stays unset in the element. A stored 100 can therefore only come from the
        // earlier record, and 0 means the order list replaced the terms with its own.
        element->set_order_no("SO-1");
        element->set_charge(row.newCharge);
        element->set_order_status(row.newStatus);
        stock(reply<SCarrier>(row.reply, list), nullptr, row.reply);
        const auto stored = store->getDataAs<ag::QryClientOrderSubRsp>(type, "SO-1");
        EXPECT_DOUBLE_EQ(stored->charge(), row.charge);
        EXPECT_EQ(stored->order_status(), row.status);
        EXPECT_EQ(stored->qty(), row.qty);
    }
}

// Failures by expected type: the status each reports, the notices of a lost session given once,
// and no status where the Part has none.
TEST_F(TradeRepliesTest, FailureTables)
{
    // One failure and everything it may cause. statuses lists the expected code and text pairs in
    // order, so an empty list means that nothing at all may be reported.
    struct Row
    {
        const char* name;
        bool futuresFamily;
        int type;
        uint64_t errId;
        Codes statuses;
        std::vector<std::string> signalled;
        uint64_t errType = 0;
        bool loginFirst = false;  // both accounts logged in before the row
    };
    const std::string dropped = "您的期货交易账号已掉线，请重新登录！";
    const std::string stockDropped = "您的证券交易账号已掉线，请重新登录！";
    // The order of the rows is part of the test. A row named "again" needs the login already lost
    // in the row before it and expects silence; moved or run alone it would mean something else.
    // The two stock password rows share id 3 and differ only in err_type: with 201, the type the
    // signal also carries, the text becomes 原始密码错误, with 0 the original "gw" is passed on.
    const std::vector<Row> rows = {
        {"futures login", true, tg::LOGIN_RSP, 12, {{17, "登录失败，原因：gw"}}, {}},
        {"futures login 10003", true, tg::LOGIN_RSP, 10003, {{17, "登录失败，原因：需要动态认证"}}, {}},
        {"futures logout", true, tg::LOGOUT_RSP, 12, {{18, "登出失败,原因:gw"}}, {}},
        {"futures logout 9996", true, tg::LOGOUT_RSP, 9996, {{11, ""}, {102, dropped}}, {}, 0, true},
        {"futures logout 9996 again", true, tg::LOGOUT_RSP, 9996, {}, {}},
        {"verification", true, tg::VERTIFICATE_CODE_RSP, 10016, {{9, "没有绑定二次认证信息"}}, {}},
        {"history orders", true, tg::QUERY_HIS_ORDER_RSP, 12, {{26, "查询失败，原因：gw"}}, {}},
        {"history matches", true, tg::QUERY_HIS_MATCH_RSP, 9996, {{26, "查询失败，原因：用户未登录"}}, {}},
        {"orders, link lost", true, tg::QUERY_ORDER_RSP, 3, {{0, "gw"}}, {}},
        {"orders, timed out", true, tg::QUERY_ORDER_RSP, 1, {}, {}},
        {"balance 9997", true, tg::QUERY_BALANCE_RSP, 9997, {{11, ""}, {102, dropped}}, {}, 0, true},
        {"password", true, tg::MOD_PWD_RSP, 9997, {}, {"pwd 108 session校验失败"}},
        {"reset, none pending", true, tg::RESET_PWD_RSP, 12, {}, {}},
        {"stock login", false, ag::CLIENT_AUTH_RSP, 9995, {{17, "登录失败，原因：连接失败"}}, {}},
        {"stock logout", false, ag::CLIENT_LOGOUT_RSP, 12, {{18, "登出失败,原因:gw"}}, {}},
        {"stock logout 9996", false, ag::CLIENT_LOGOUT_RSP, 9996, {{12, ""}, {103, stockDropped}}, {}, 0, true},
        {"stock balance 9997", false, ag::CLIENT_BALANCE_RSP, 9997, {{12, ""}, {103, stockDropped}}, {}, 0, true},
        {"stock balance 9997 again", false, ag::CLIENT_BALANCE_RSP, 9997, {}, {}},
        {"stock history", false, ag::MULTI_TRADE_RSP, 12, {{26, "查询失败,原因:gw"}}, {}},
        {"stock password, gateway code 3", false, ag::CHG_PWD_RSP, 3, {}, {"pwd 201 原始密码错误"}, 201},
        {"stock password, link lost", false, ag::CHG_PWD_RSP, 3, {}, {"pwd 201 gw"}, 0},
        {"password date", false, ag::UPDATE_PWD_DATE_RSP, 9996, {}, {"update error gw"}},
        {"stock reset, none pending", false, ag::RESET_PWD_RSP, 12, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The lost-session notice is given only while the account counts as logged in, and an
        // earlier row may have ended that, so rows that expect the notice restore both logins
        // first.
        if (row.loginFirst) {
            setLogin("F1001", true, 9001);
            setLogin("S2001", true, 7001);
        }
        clearStatuses();
        const auto error = failure(row.errId, "gw", row.errType);
        if (row.futuresFamily) {
            futures(nullptr, error, row.type);
        } else {
            stock(nullptr, error, row.type);
        }
        EXPECT_EQ(codes(), row.statuses);
        EXPECT_EQ(signalled(), row.signalled);
        // Several rows expect a prefixed or replaced text, such as 登录失败，原因：gw. It has to be built
        // apart from the record, which must still read "gw" afterwards.
        EXPECT_EQ(error->err_msg(), "gw") << "the shared error record is never changed";
    }
    // The 9997 failure of the stock balance logged the account out, and no row after it logs in
    // again.
    EXPECT_FALSE(info("S2001")->is_login());

    // A reset in flight is told once, then the flag is gone.
    for (bool futuresFamily : {true, false}) {
        // One flag serves both families, so it is set again for each pass. The table rows without
        // a pending reset have already shown that the same failure signals nothing when the flag
        // is off.
        m_client->core().withSession([](auto& s) { s.m_bResetPwd = true; });
        // The second, identical failure must add nothing: signalled() is read once after both and
        // expects a single entry.
        for (int i = 0; i < 2; ++i) {
            if (futuresFamily) {
                futures(nullptr, failure(12, "gw"), tg::RESET_PWD_RSP);
            } else {
                stock(nullptr, failure(12, "gw"), ag::RESET_PWD_RSP);
            }
        }
        EXPECT_EQ(signalled(), (std::vector<std::string>{"reset error 修改失败,原因:gw"}));
    }
}

// A failed order request reaches its caller with the reply type as err_type and ends its
// bookkeeping; other failures call no callback.
TEST_F(TradeRepliesTest, OrderFailuresReachTheirCaller)
{
    CAnswers& answers = fresh();
    // Sets up requests in flight: series 1 is an add that has no order number yet, 2 a cancel of
    // SO-9 and 3 a change of FO-9. The last two orders are also marked pending. Each failure below
    // carries its series number as the last argument, which is how its entry is found and removed.
    m_client->core().withSession([](auto& s) {
        s.m_mapSeriesOrder[1] = "";
        s.m_mapSeriesOrder[2] = "SO-9";
        s.m_mapSeriesOrder[3] = "FO-9";
        s.m_setPendingOrder = {"SO-9", "FO-9"};
        s.m_bStockOrderAdding = true;
        s.m_bOrderAdding = true;
    });
    stock(nullptr, failure(12, "gw", 0, 1), ag::ORDER_ACTION_ADD_RSP, answers.callback());
    stock(nullptr, failure(12, "gw", 0, 2), ag::ORDER_ACTION_CANCEL_RSP, answers.callback());
    futures(nullptr, failure(12, "gw", 0, 3), tg::MOD_ORDER_RSP, answers.callback());
    // Gets a callback like the others but is not an order request, so the count below must stay at
    // 3.
    stock(nullptr, failure(12, "gw", 0, 4), ag::CLIENT_BALANCE_RSP, answers.callback());
    // Has to stop the test on a mismatch, because the lines below index the answers by position.
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.at(0).error->err_type(), static_cast<uint64_t>(ag::ORDER_ACTION_ADD_RSP));
    EXPECT_EQ(answers.at(1).error->err_type(), static_cast<uint64_t>(ag::ORDER_ACTION_CANCEL_RSP));
    EXPECT_EQ(answers.at(2).error->err_type(), static_cast<uint64_t>(tg::MOD_ORDER_RSP));
    EXPECT_FALSE(answers.at(1).first);
    const auto session = m_client->core().session();
    EXPECT_TRUE(session.m_mapSeriesOrder.empty());
    // SO-9 and FO-9 must leave the pending set when their cancel or change fails; a failed request
    // may not keep its order marked.
    EXPECT_TRUE(session.m_setPendingOrder.empty());
    EXPECT_FALSE(session.m_bStockOrderAdding);
    EXPECT_TRUE(session.m_bOrderAdding) << "only a failed insert clears it";
}

// Replies whose data does not parse file nothing; login, logout, query and password replies
// take the failure path with 9998, order replies stop there.
TEST_F(TradeRepliesTest, RepliesThatDoNotParse)
{
    // Carries a session id that differs from the 9001 set up for F1001, so any field leaking out
    // of the broken reply would show.
    tg::UsrLoginRsp login;
    login.set_account("F1001");
    login.set_session_id(123456789);
    const std::string whole = login.SerializeAsString();
    // Cutting one byte leaves the last field incomplete. The parse fails only at the very end,
    // when earlier fields may already have been read into the message, so a result taken without
    // checking the parse would look like a real login.
    const std::string truncated = whole.substr(0, whole.size() - 1);
    // Every byte has its high bit set, so the first protobuf tag never ends and parsing fails at
    // once.
    const std::string garbage = "\xff\xff\xff\xff";
    tg::QueryOrderRsp badText;
    badText.add_orders()->set_order_no("O-1");
    std::string invalidUtf8 = badText.SerializeAsString();
    // The replacement is also three bytes long, which keeps the length prefixes right. The
    // structure stays valid and only the text is not UTF-8: 0xc3 must be followed by a
    // continuation byte and 0x28 is none.
    invalidUtf8.replace(invalidUtf8.find("O-1"), 3, "\xc3\x28\x41");

    // statuses are those of the failure path for the reply's type, with the parse error's text as
    // the reason. Types that report no status there, such as balance or portfolio, have an empty
    // list.
    struct Row
    {
        const char* name;
        bool futuresFamily;
        int type;
        std::string bytes;
        Codes statuses;
    };
    const std::vector<Row> rows = {
        {"truncated login", true, tg::LOGIN_RSP, truncated, {{17, "登录失败，原因：解析请求信息失败"}}},
        {"logout", true, tg::LOGOUT_RSP, garbage, {{18, "登出失败,原因:解析请求信息失败"}}},
        {"balance", true, tg::QUERY_BALANCE_RSP, garbage, {}},
        {"orders with a bad text", true, tg::QUERY_ORDER_RSP, invalidUtf8, {}},
        {"history", true, tg::QUERY_HIS_ORDER_RSP, garbage, {{26, "查询失败，原因：解析请求信息失败"}}},
        {"verification", true, tg::VERTIFICATE_CODE_RSP, garbage, {{9, "解析请求信息失败"}}},
        {"insert", true, tg::INSERT_ORDER_RSP, garbage, {}},
        {"stock login", false, ag::CLIENT_AUTH_RSP, garbage, {{17, "登录失败，原因：解析请求信息失败"}}},
        {"stock logout", false, ag::CLIENT_LOGOUT_RSP, garbage, {{18, "登出失败,原因:解析请求信息失败"}}},
        {"stock portfolio", false, ag::PORTFOLIO_RSP, garbage, {}},
        {"stock trades", false, ag::CLIENT_TRADE_RSP, garbage, {}},
        {"stock order action", false, ag::ORDER_ACTION_ADD_RSP, garbage, {}},
        {"IPO list", false, ag::IPO_MASTER_RSP, garbage, {}},
        {"IPO application", false, ag::IPO_ADD_RSP, garbage, {}},
    };
    // Taken before the rows so that the order count is compared with its own starting value at the
    // end.
    const auto futuresBefore = futuresStore()->getDataMap(typeId<tg::FutureOrderInfo>()).size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearStatuses();
        CAnswers& answers = fresh();
        m_client->core().withSession([](auto& s) { s.m_mapSeriesOrder[77] = ""; });
        if (row.futuresFamily) {
            futures(rawReply<FCarrier>(row.type, row.bytes), nullptr, row.type, answers.callback());
        } else {
            stock(rawReply<SCarrier>(row.type, row.bytes), nullptr, row.type, answers.callback());
        }
        EXPECT_EQ(codes(), row.statuses);
        // Only the two order replies in the table are checked for silence towards the caller; for
        // the other types this test makes no claim about the callback.
        if (row.type == tg::INSERT_ORDER_RSP || row.type == ag::ORDER_ACTION_ADD_RSP) {
            EXPECT_EQ(answers.count(), 0u) << "an order reply stops at the parse error";
        }
    }
    // The checks after the loop cover all rows together: a single record filed by any of the
    // unreadable replies would show in one of these maps.
    EXPECT_EQ(m_client->core().session().m_nSessionId, 0u) << "no session from a truncated login";
    EXPECT_TRUE(info("F1001")->is_login()) << "the account record untouched";
    EXPECT_EQ(info("F1001")->session_id(), 9001u);
    EXPECT_FALSE(futuresStore()->getData(typeId<tg::UsrLoginRsp>(), "F1001"));
    EXPECT_EQ(futuresStore()->getDataMap(typeId<tg::FutureOrderInfo>()).size(), futuresBefore);
    EXPECT_TRUE(futuresStore()->getDataMap(typeId<tg::FutureBalance>()).empty());
    EXPECT_TRUE(stockStore()->getDataMap(typeId<ag::PortfolioRsp>()).empty());
    EXPECT_TRUE(stockStore()->getDataMap(typeId<ag::QryClientOrderSubRsp>()).empty());
    EXPECT_TRUE(stockStore()->getDataMap(typeId<ag::IpoRsp>()).empty());
}

// The password-date renewal ends the reminder and never forces a change; a verification reply
// reports its own code.
TEST_F(TradeRepliesTest, PasswordDateAndVerificationReplies)
{
    const auto store = stockStore();
    // Run with force_change_pwd both off and on, since clearing the reminder must leave that flag
    // exactly as it was.
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        auto auth = std::make_shared<ag::ClientAuthRsp>();
        auth->set_client_acc_code("S2001");
        auth->set_alert_change_pwd(true);
        auth->set_force_change_pwd(forced);
        // The test keeps its own pointer to the record it publishes. After the reply the store
        // must return a record with the reminder off while this one still has it on, so the change
        // has to go into a copy that replaces it.
        store->setData(typeId<ag::ClientAuthRsp>(), "S2001", auth);
        stock(reply<SCarrier>(ag::UPDATE_PWD_DATE_RSP, ag::UpdatePasswordDateRsp()), nullptr, ag::UPDATE_PWD_DATE_RSP);
        const auto stored = store->getDataAs<ag::ClientAuthRsp>(typeId<ag::ClientAuthRsp>(), "S2001");
        EXPECT_FALSE(stored->alert_change_pwd());
        EXPECT_EQ(stored->force_change_pwd(), forced);
        EXPECT_TRUE(auth->alert_change_pwd()) << "the published record is never changed in place";
    }

    // The reply arrives intact here and the code is inside it. Status 9 is reported either way:
    // with empty text for 0, and for 10016 with the same text as when that code comes as a
    // failure.
    for (int code : {0, 10016}) {
        SCOPED_TRACE(code);
        clearStatuses();
        tg::VertificateCodeRsp verification;
        verification.mutable_ret()->set_code(static_cast<tg::TreadeRetCode>(code));
        // Never expected in the status, so the client's own wording wins over the server's for
        // both codes.
        verification.mutable_ret()->set_msg("server text");
        futures(reply<FCarrier>(tg::VERTIFICATE_CODE_RSP, verification), nullptr, tg::VERTIFICATE_CODE_RSP);
        EXPECT_EQ(codes(), (Codes{{9, code == 0 ? "" : "没有绑定二次认证信息"}}));
    }

    // Password and reset replies go to their dialogs.
    futures(reply<FCarrier>(tg::MOD_PWD_RSP, tg::ModPassWordRsp()), nullptr, tg::MOD_PWD_RSP);
    futures(reply<FCarrier>(tg::RESET_PWD_RSP, tg::ResetPassWordRsp()), nullptr, tg::RESET_PWD_RSP);
    stock(reply<SCarrier>(ag::CHG_PWD_RSP, ag::ChangePasswordRsp()), nullptr, ag::CHG_PWD_RSP);
    // Signals come in the order the replies were sent. The futures reset reply reaches its signal
    // as the stock gateway's ResetPasswordRsp, so receivers of that signal see the stock type even
    // for a futures account; the two change replies keep their own types and are told apart by 108
    // and 201.
    EXPECT_EQ(signalled(), (std::vector<std::string>{"pwd 108 norva.trade_gateway.ModPassWordRsp",
                                                   "reset norva.ayers_gateway.ResetPasswordRsp",
                                                   "pwd 201 norva.ayers_gateway.ChangePasswordRsp"}));
}

}  // namespace
}  // namespace trade_test
