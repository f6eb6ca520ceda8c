// The confirmation form over the real data center with a recording quote proxy: rows, heights and
// texts per market and order type, titles, the buttons' 5000001, the warnings with stored quotes
// and account figures, the fee reply, and the feed held and released at the proxy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ayers_data.pb.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/user_data/user_data.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "support/recording_host.h"
#include "support/message_boxes.h"
#include "support/recording_quote_proxy.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace ag = norva::ayers_gateway;
using norva::common::InstrumentInfo;
using norva::trade_gateway::InsertOrderReq;
using InstrumentPtr = std::shared_ptr<InstrumentInfo>;

// Exchange numbers as the instrument records and stockReq use them. futuresReq takes the trade
// side's own numbering, where 6 goes with kHkfe and 4 with kCme, so the two must not be mixed.
constexpr int kHkfe = 16;
constexpr int kCme = 13;
constexpr int kSehk = 15;
constexpr int kNasdaq = 36;
constexpr int kFx = 39;

using norva::test::CRecordingProxy;

// Builds an instrument whose other names derive from its code: HSIF5 gets the internal code HSIF5I
// and the name HSIF5名. Futures requests look it up by the internal code, stock requests by the
// plain one.
InstrumentPtr instrument(int exchange, const std::string& code, int category, int precision)
{
    auto info = std::make_shared<InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_internal_code(code + "I");
    info->mutable_base()->set_cn_simple_name(code + "名");
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    info->set_precision(static_cast<std::uint32_t>(precision));
    // A product type is set for category 2 alone, the one both futures here use.
    if (category == 2) {
        info->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
    }
    return info;
}

// One set for all the tests. The two SEHK stocks differ just in their code, so switching between
// them shows what the form carries over.
std::vector<InstrumentPtr> instruments()
{
    auto hsi = instrument(kHkfe, "HSIF5", 2, 0);
    auto es = instrument(kCme, "ESM5", 2, 2);
    auto hk = instrument(kSehk, "00001", 1, 3);
    // The lot of 100 and the spread "01" are what the lot and price-step warnings for 00001 are
    // worked out from.
    hk->mutable_stock()->set_lotsize(100);
    hk->mutable_stock()->set_spread("01");
    auto other = instrument(kSehk, "00002", 1, 3);
    other->mutable_stock()->set_lotsize(100);
    other->mutable_stock()->set_spread("01");
    auto apple = instrument(kNasdaq, "AAPL", 1, 3);
    apple->mutable_stock()->set_lotsize(1);
    auto euro = instrument(kFx, "EURUSD", 3, 5);
    euro->mutable_forex()->set_volume_step(500);
    return {hsi, es, hk, other, apple, euro};
}

// A futures buy with every optional figure filled in: trigger, tolerance and price step. What a
// form shows can then differ only through the order type, not through a missing value.
std::shared_ptr<InsertOrderReq> futuresReq(int type, int tradeExchange = 6, const std::string& code = "HSIF5I")
{
    auto req = std::make_shared<InsertOrderReq>();
    req->set_exchange(static_cast<norva::trade::common::ExchangeType>(tradeExchange));
    req->set_instr_code(code);
    req->set_direct(static_cast<norva::trade_gateway::BSDirectType>(1));
    req->set_order_type(static_cast<norva::trade_gateway::OrderTypeType>(type));
    // With precision 0 the integers are the prices themselves, 20000 and 19990. A test that sets
    // another precision has to scale its price as well.
    req->set_precision(0);
    req->set_price(20000);
    req->set_stop_price(19990);
    req->set_vol(2);
    req->set_toler(5);
    req->set_price_step(3);
    req->set_is_add_one("N");
    return req;
}

// A limit order for a stock, with the price given in plain units and stored in thousandths to
// match the precision of 3.
std::shared_ptr<InsertOrderReq> stockReq(const std::string& code, double price, std::uint32_t vol, int side = 1,
                                         int exchange = kSehk)
{
    auto req = std::make_shared<InsertOrderReq>();
    req->set_exchange(static_cast<norva::trade::common::ExchangeType>(exchange));
    req->set_instr_code(code);
    req->set_direct(static_cast<norva::trade_gateway::BSDirectType>(side));
    req->set_order_type(static_cast<norva::trade_gateway::OrderTypeType>(3));
    req->set_precision(3);
    // Rounded, not truncated: a decimal such as 12.345 has no exact binary form, and its product
    // with 1000 may land just below 12345.
    req->set_price(std::llround(price * 1000));
    req->set_vol(vol);
    req->set_time_codition(static_cast<norva::trade_gateway::TimeInForceType>(1));
    return req;
}

// Gives each test its own data center, user, stock account and recording proxy. Tests act by
// storing records, filling a form and clicking, then read the form's widgets, the proxy's calls
// and the messages the host received.
class TradeFormTest : public ::testing::Test
{
protected:
    TradeFormTest()
    {
        // A static initialiser runs once per process, which suits the registry and the helpers:
        // both are global, while everything below it is made anew for each test.
        static const bool once = [] {
            utils::InitMessageTypeRegistry();
            datacenter::DataCenterHelpers helpers;
            helpers.m_fnIsShowMt5 = [] { return true; };
            datacenter::setDataCenterHelpers(std::move(helpers));
            return true;
        }();
        Q_UNUSED(once);
        center = std::make_shared<datacenter::CDataCenter>();
        center->getContractData()->Initialize(instruments(), false);
        user = center->createUserData("form-user");
        center->setUserData("form-user", user);
        account = std::make_shared<datacenter::CAccountData>(64);
        auto info = std::make_shared<datacenter::CAccountInfo>();
        info->set_tradeaccountnumber("S2001");
        info->set_type("STOCK");
        account->setAccountInfo(info);
        center->addAccount("S2001", account);
        center->setCurrentAccount("S2001");
        // 77 is the subscriber id this proxy gives out; TearDown looks for it in the recorded
        // calls.
        proxy = std::make_shared<CRecordingProxy>(center, 77);
        host.resize(700, 700);
        host.show();
    }

    // Every subscription goes out under the form's own subscriber, with its data.
    void TearDown() override
    {
        // The proxy records releases beside subscriptions, so both are held to the same id and
        // type.
        for (const auto& call : proxy->calls) {
            EXPECT_EQ(call.id, 77);
            EXPECT_EQ(call.type, pbq::SUB_WITH_MSG_DATA);
        }
    }

    // The form gets no trade client, so tests pass fee replies straight to slotPredictData.
    CTradeFormWidget* makeForm(int market)
    {
        auto* form = new CTradeFormWidget(market, &host, {center, proxy, nullptr});
        form->show();
        return form;
    }

    // Rows shown, in id order.
    static std::vector<int> shownRows(const CTradeFormWidget* form)
    {
        std::vector<int> shown;
        for (int id = 1; id <= 14; ++id) {
            // Not every id from 1 to 14 needs to have a row in a given form; row() gives null for
            // one that has none.
            if (CAttributeItem* item = form->row(id); item != nullptr && item->isVisibleTo(form)) {
                shown.push_back(id);
            }
        }
        return shown;
    }

    // Files a snapshot the way the form looks it up, under exchange, code and a fixed "_0", for
    // example SEHK_00001_0. last is scaled by precision: 388400 at 3 is 388.4. level does not
    // enter the key, so a snapshot of another level replaces the one stored before it.
    void storeSnapshot(const std::string& exchange, const std::string& code, std::int64_t last, int precision,
                       int level = 0)
    {
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_exchange(
            static_cast<norva::common::ExchangeType>(utils::GetExchangeByName(exchange)));
        snapshot->mutable_common_info()->set_instr_code(code);
        snapshot->mutable_common_info()->set_precision(static_cast<std::uint32_t>(precision));
        snapshot->set_last(last);
        snapshot->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
        user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), exchange + "_" + code + "_0", snapshot);
    }

    // Stores what the buying-power check reads: the available amount under the account number and
    // the HKD rate under the currency's name. Both stay in the account until removed, so a test
    // running several cases has to clear them.
    void storeBuyingPower(double availPp, double rate)
    {
        auto portfolio = std::make_shared<ag::PortfolioRsp>();
        portfolio->set_client_acc_code("S2001");
        portfolio->set_avail_pp(availPp);
        account->setData(datacenter::recordTypeId<ag::PortfolioRsp>(), "S2001", portfolio);
        auto ccy = std::make_shared<ag::CcyEnqSubRsp>();
        ccy->set_ccy(ag::HKD);
        ccy->set_rate(rate);
        account->setData(datacenter::recordTypeId<ag::CcyEnqSubRsp>(), "HKD", ccy);
    }

    std::shared_ptr<datacenter::CDataCenter> center;
    std::shared_ptr<datacenter::CUserData> user;
    std::shared_ptr<datacenter::CAccountData> account;
    std::shared_ptr<CRecordingProxy> proxy;
    // Declared last and so destroyed first, while the proxy and the data center that the forms
    // were built with still exist.
    test::CRecordingHost host;
};

TEST_F(TradeFormTest, FuturesRowsAndHeightsFollowTheOrderType)
{
    // rows are the ids expected to be visible, in rising order as shownRows returns them. A null
    // typeText or price means that the case leaves that text unchecked.
    struct Case
    {
        const char* name;
        int type;
        int mode;
        std::vector<int> rows;
        int height;
        const char* typeText;
        const char* price;
    };
    // HKFE: the "T" line adds 15 to the reset 320.
    const Case cases[] = {
        {"limit", 2, 0, {2, 3, 5, 8, 9}, 335, nullptr, "20000"},
        {"stop limit", 4, 0, {2, 3, 4, 5, 8, 9}, 350, nullptr, "20000"},
        {"stop market", 3, 0, {2, 3, 4, 5, 8, 9}, 350, nullptr, "市价"},
        {"HKFE's auction market order", 11, 0, {2, 3, 5, 8, 9}, 335, nullptr, "市价"},
        {"conditional falling", 17, 1, {2, 3, 4, 8, 9, 12}, 365, "限价跌势触发", nullptr},
        {"conditional rising", 17, 0, {2, 3, 4, 8, 9, 12}, 365, "限价升势触发", nullptr},
        {"trailing stop", 18, 0, {2, 3, 4, 8, 9, 12, 13}, 380, "追踪止损单", nullptr},
    };
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketFutures);
    // Registration happens once, when the form is built, and not again with each fill.
    EXPECT_EQ(proxy->registered, (std::vector<std::pair<std::string, bool>>{{"CTradeFormWidget", false}}));
    // One form takes all the cases in turn, so a row or some height left over from the previous
    // order type would fail the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto req = futuresReq(c.type);
        req->set_mode(c.mode);
        form->setOrderInfo(req, true, 19);
        EXPECT_EQ(shownRows(form), c.rows);
        EXPECT_EQ(form->height(), c.height);
        EXPECT_EQ(form->width(), 300);
        // The internal code of the request finds the instrument (shown by the shipped setting).
        EXPECT_EQ(form->instrumentText()->text(), QStringLiteral("HSIF5名(HSIF5I)"));
        EXPECT_TRUE(form->okButton()->isEnabled());
        EXPECT_EQ(form->row(2)->value(), QStringLiteral("买入"));
        EXPECT_EQ(form->row(2)->valueColor(), QStringLiteral("clr_rise"));
        // The trigger and, two lines on, the tolerance are checked in all cases, even where rows 4
        // and 12 are hidden: values are written whatever the visibility.
        EXPECT_EQ(form->row(4)->value(), QStringLiteral("19990"));
        EXPECT_EQ(form->row(8)->value(), QStringLiteral("2"));
        EXPECT_EQ(form->row(12)->value(), QStringLiteral("5"));
        EXPECT_EQ(form->row(9)->value(), QStringLiteral("当日有效"));
        if (c.typeText != nullptr) {
            EXPECT_EQ(form->row(3)->value(), QString::fromUtf8(c.typeText));
        }
        if (c.price != nullptr) {
            EXPECT_EQ(form->row(5)->value(), QString::fromUtf8(c.price));
        }
        EXPECT_TRUE(form->tPlusOneText()->isVisibleTo(form));
        EXPECT_EQ(form->tPlusOneText()->text(), QStringLiteral("T"));
        EXPECT_FALSE(form->warningPanel()->isVisibleTo(form));
        EXPECT_FALSE(form->noteLabel()->isVisibleTo(form));
    }
    // Trailing stop against limit: 45 taller.
    form->setOrderInfo(futuresReq(2), true, 19);
    const int limit = form->height();
    form->setOrderInfo(futuresReq(18), true, 19);
    // 380 against 335. Measured on the same form after the whole series, which also shows that
    // heights do not add up from fill to fill.
    EXPECT_EQ(form->height() - limit, 45);

    // "Y" is T+1; a CME order has no T line and keeps the reset height.
    auto addOne = futuresReq(2);
    addOne->set_is_add_one("Y");
    form->setOrderInfo(addOne, true, 19);
    EXPECT_EQ(form->tPlusOneText()->text(), QStringLiteral("T+1"));
    auto cme = futuresReq(2, 4, "ESM5I");
    cme->set_precision(2);
    // At precision 2 this is 5125.25, the text expected for row 5 below.
    cme->set_price(512525);
    form->setOrderInfo(cme, true, 19);
    EXPECT_FALSE(form->tPlusOneText()->isVisibleTo(form));
    EXPECT_EQ(form->height(), 320);
    EXPECT_EQ(form->row(5)->value(), QStringLiteral("5125.25"));
}

// A code that is not in the contract data gives a form that names it, shows no values, keeps the
// plain height of 320 and leaves the confirm button disabled. The proxy must see no call, as there
// is nothing to subscribe.
TEST_F(TradeFormTest, AnUnknownInstrumentShowsItsCodeAndCannotBeConfirmed)
{
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketFutures);
    form->setOrderInfo(futuresReq(2, 6, "NOPE"), true, 19);
    EXPECT_EQ(form->instrumentText()->text(), QStringLiteral("NOPE"));
    EXPECT_FALSE(form->okButton()->isEnabled());
    for (int id = 1; id <= 14; ++id) {
        if (CAttributeItem* item = form->row(id)) {
            EXPECT_TRUE(item->value().isEmpty()) << id;
        }
    }
    EXPECT_EQ(form->height(), 320);
    EXPECT_TRUE(proxy->calls.empty());
    // The next fill with a known instrument can be confirmed again.
    form->setOrderInfo(futuresReq(2), true, 19);
    // Disabled is a state of the fill and not of the form, so the next known instrument has to
    // lift it.
    EXPECT_TRUE(form->okButton()->isEnabled());
}

// The action number picks the title: 17 a change, 18 a cancellation, which alone takes the warning
// colour, 19 and 37 an order. The same number is what the confirm button reports.
TEST_F(TradeFormTest, TitlesAndButtonsTellThePanel)
{
    struct Case
    {
        int action;
        const char* title;
        const char* color;
    };
    const Case cases[] = {{17, "改单确认", "clr_default"},
                          {18, "订单撤销确认", "clr_rise"},
                          {19, "下单确认", "clr_default"},
                          {37, "下单确认", "clr_default"}};
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketFutures);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        form->setOrderInfo(futuresReq(2), true, c.action);
        EXPECT_EQ(form->titleText()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(form->titleText()->currentColorKey(), QString::fromLatin1(c.color));
    }
    // The button is placed from the right edge of the 300 wide form: 300 - 30 - 8 = 262.
    EXPECT_EQ(form->closeButton()->pos(), QPoint(300 - 30 - 8, 15));

    form->setOrderInfo(futuresReq(2), true, 37);
    // Held by pointer, so the comparison after the clicks tells whether the form still has the
    // very same object and not merely an equal one.
    const std::shared_ptr<InsertOrderReq> shown = form->confirmedOrderReq();
    // Drops what the fills may have sent, so that the list below holds the four actions alone.
    host.clear();
    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    QTest::mouseClick(form->closeButton(), Qt::LeftButton);
    form->closeForm();
    std::vector<std::uint32_t> ws;
    for (const auto& m : host.of(CTradeFormWidget::kFormMsg)) {
        ws.push_back(m.w);
        EXPECT_EQ(m.l, 0u);
    }
    // One message for each action, in order. The confirm button sends the action of the last fill
    // as w, while cancel, the close button and closeForm send 0, so the receiver can tell a
    // confirmation by a w other than 0.
    EXPECT_EQ(ws, (std::vector<std::uint32_t>{37, 0, 0, 0}));
    // What "确定" confirmed is the request shown, not one the panel could have changed since.
    EXPECT_EQ(form->confirmedOrderReq(), shown);
    EXPECT_EQ(shown->order_type(), 2);
}

TEST_F(TradeFormTest, SidesTakeTheUsersRiseColourAndALanguageChangeFillsAgain)
{
    QTemporaryDir folder;
    // Loads a settings file with the given mode, one file name per mode. The ASSERT works here
    // because the lambda returns void, but it ends the lambda and not the test.
    const auto upColor = [&](int mode) {
        const QString path = folder.path() + QStringLiteral("/setting%1.ini").arg(mode);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Common]\nupColor=%1\n").arg(mode).toUtf8());
        file.close();
        cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(path.toStdString());
    };
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketFutures);
    upColor(1);
    form->setOrderInfo(futuresReq(4), true, 19);
    EXPECT_EQ(form->row(2)->valueColor(), QStringLiteral("clr_fall"));
    // Changing the setting does not recolour the form by itself; the refill in retranslateUi does.
    // It also leaves the shared settings at 0 for the tests that follow.
    upColor(0);
    const int height = form->height();
    form->retranslateUi();
    EXPECT_EQ(form->row(2)->valueColor(), QStringLiteral("clr_rise"));
    EXPECT_EQ(form->row(4)->titleWidget()->text(), QStringLiteral("触发价"));
    EXPECT_EQ(form->row(5)->value(), QStringLiteral("20000"));
    // The refill starts again from the reset height, so what the T line and the trigger row add is
    // not added twice.
    EXPECT_EQ(form->height(), height);
    // The refill hands its feed over: released, then taken again.
    ASSERT_EQ(proxy->calls.size(), 3u);
    EXPECT_FALSE(proxy->calls[1].subscribe);
    EXPECT_TRUE(proxy->calls[2].subscribe);
}

TEST_F(TradeFormTest, TheMarketIconFollowsExchangeAndCategory)
{
    struct Case
    {
        int exchange;
        int category;
        const char* key;
    };
    // Tested in this order: futures, HK options, HK stocks and indexes, US stocks, forex; else kept.
    const Case cases[] = {{kHkfe, 2, "com_fut"}, {kHkfe, 4, "com_opt"}, {kSehk, 1, "com_hk"}, {kSehk, 8, "com_hk"},
                          {kNasdaq, 1, "com_us"}, {kFx, 3, "com_fx"},     {14, 1, "com_fx"}};
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketStock);
    // The order of the cases matters: exchange 14 matches no rule and keeps com_fx from the forex
    // case just before it. Moved elsewhere it would need another key.
    for (const Case& c : cases) {
        form->setMarketIcon(c.exchange, c.category);
        EXPECT_EQ(form->marketIcon()->property("imageKey").toString(), QString::fromLatin1(c.key))
            << c.exchange << "/" << c.category;
    }
}

// The request is changed by its owner after the fill. If the form kept the caller's pointer,
// confirming would hand on 99 while the row still shows 2.
TEST_F(TradeFormTest, TheFormKeepsItsOwnCopyOfTheRequest)
{
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketFutures);
    auto req = futuresReq(2);
    form->setOrderInfo(req, true, 19);
    req->set_vol(99);  // a refill of the ticket after the form was shown
    EXPECT_EQ(form->confirmedOrderReq()->vol(), 2u);
    EXPECT_EQ(form->row(8)->value(), QStringLiteral("2"));
}

TEST_F(TradeFormTest, StockRowsPricesAndThePreMarketRow)
{
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketStock);
    form->setOrderInfo(stockReq("00001", 12.34, 1000), true, 19);
    // A new SEHK order has the fee and amount rows, 10 and 11, together with the note, which is
    // part of why it stands at 400.
    EXPECT_EQ(shownRows(form), (std::vector<int>{2, 3, 5, 8, 9, 10, 11}));
    EXPECT_EQ(form->row(5)->value(), QStringLiteral("12.340"));
    EXPECT_EQ(form->row(3)->value(), QStringLiteral("限价盘"));
    EXPECT_EQ(form->row(10)->value(), QStringLiteral("--"));
    EXPECT_TRUE(form->noteLabel()->isVisibleTo(form));
    EXPECT_EQ(form->height(), 400);

    // The same form turned into a change of a Nasdaq order: fee, amount and note go away again and
    // row 14 appears. The bool given to setOrderInfo is what that row spells out, false as 不允许 and
    // true as 允许.
    form->setOrderInfo(stockReq("AAPL", 187.5, 10, 2, kNasdaq), false, 17);
    EXPECT_EQ(shownRows(form), (std::vector<int>{2, 3, 5, 8, 9, 14}));
    // The request has precision 3 in both fills, yet this price is shown with two decimals and the
    // SEHK one with three, so the market decides too.
    EXPECT_EQ(form->row(5)->value(), QStringLiteral("187.50"));
    EXPECT_EQ(form->row(14)->value(), QStringLiteral("不允许"));
    EXPECT_EQ(form->row(2)->valueColor(), QStringLiteral("clr_fall"));
    EXPECT_FALSE(form->noteLabel()->isVisibleTo(form));
    EXPECT_EQ(form->height(), 335);
    form->setOrderInfo(stockReq("AAPL", 187.5, 10, 2, kNasdaq), true, 17);
    EXPECT_EQ(form->row(14)->value(), QStringLiteral("允许"));
}

// The fee is added to what a buy costs and taken from what a sell brings. For 12.345 * 1000 =
// 12,345 and a fee of 45.60 that gives 12,390.60 and 12,299.40.
TEST_F(TradeFormTest, TheFeeReplyFillsFeeAndAmount)
{
    struct Case
    {
        int side;
        const char* amount;
    };
    for (const Case& c : {Case{1, "12,390.60"}, Case{2, "12,299.40"}}) {
        SCOPED_TRACE(c.side);
        CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketStock);
        // Before any fill a reply is ignored.
        auto charge = std::make_shared<ag::OrderChargeRsp>();
        charge->set_charge(45.6);
        // There is no request yet to price, so the reply must leave no trace; after the fill the
        // fee still reads "--".
        form->slotPredictData(charge);
        form->setOrderInfo(stockReq("00001", 12.345, 1000, c.side), true, 19);
        EXPECT_EQ(form->row(10)->value(), QStringLiteral("--"));
        // The slot takes a general message, so one of another type has to be told apart and
        // dropped.
        form->slotPredictData(std::make_shared<ag::PortfolioRsp>());
        EXPECT_EQ(form->row(10)->value(), QStringLiteral("--"));
        form->slotPredictData(charge);
        EXPECT_EQ(form->row(10)->value(), QStringLiteral("45.60"));
        EXPECT_EQ(form->row(11)->value(), QString::fromLatin1(c.amount));
        delete form;
    }
}

// A market order (竞价市价盘) carries no price: its amount is the market's price now times the
// quantity with the fee, and says it cannot be made while there is no price; never the fee alone.
TEST_F(TradeFormTest, AMarketOrderIsEstimatedAtThePriceNow)
{
    struct Case
    {
        int side;
        const char* amount;
    };
    // At 388.4 for 100 shares the value is 38,840; the fee of 45.60 makes it 38,885.60 for a buy
    // and 38,794.40 for a sell.
    for (const Case& c : {Case{1, "38,885.60"}, Case{2, "38,794.40"}}) {
        SCOPED_TRACE(c.side);
        // The first pass leaves its snapshot in the user's store; without this the second side
        // would start with a price and not show "--".
        user->removeData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "SEHK_00002_0", nullptr);
        CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketStock);
        auto req = stockReq("00002", 0, 100, c.side);
        req->set_order_type(static_cast<norva::trade_gateway::OrderTypeType>(2));
        form->setOrderInfo(req, true, 19);
        EXPECT_EQ(form->row(5)->value(), QStringLiteral("市价"));
        auto charge = std::make_shared<ag::OrderChargeRsp>();
        charge->set_charge(45.6);
        form->slotPredictData(charge);
        EXPECT_EQ(form->row(10)->value(), QStringLiteral("45.60"));
        // The fee is known but there is no price yet, so the amount stays open while the fee row
        // is already filled.
        EXPECT_EQ(form->row(11)->value(), QStringLiteral("--"));
        storeSnapshot("SEHK", "00002", 388400, 3);
        // No second fee reply is sent: the arriving quote alone must make the form work out the
        // amount from the fee it kept. The change comes through the event loop, hence the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->row(11)->value() == QLatin1String(c.amount); }, 5000))
            << form->row(11)->value().toStdString();
        delete form;
    }
}

TEST_F(TradeFormTest, WarningsFromStoredQuotesAndAccountFigures)
{
    struct Case
    {
        const char* name;
        // 0 is the stock form and 1 the futures form; it also picks which instrument the snapshot
        // is stored for.
        int market;
        std::shared_ptr<InsertOrderReq> req;
        int action;
        std::int64_t last;  // stored snapshot's last (scaled by its precision), 0 for none
        int precision;
        // Whether the account is given buying power of 9999 at a rate of 1. An order for 10.00 *
        // 1000 = 10,000 is then just over it, and the same order as a sell passes.
        bool power;
        // The text expected, empty for no warning.
        const char* warning;
    };
    auto futuresAt = [](int type, int side, std::int64_t price, std::int64_t trigger) {
        auto req = futuresReq(type);
        req->set_direct(static_cast<norva::trade_gateway::BSDirectType>(side));
        req->set_price(price);
        req->set_stop_price(trigger);
        return req;
    };
    // At a step of 0.02, 10.03 falls between two steps. From a last of 15.000, the prices 15.50
    // and 14.50 are 25 steps away and are warned about, while 15.46 is 23 away and is not. 150
    // shares leave half a lot of 100. For futures 20600 / 20000 is exactly 3% and already warns;
    // 20580 is 2.9% and does not. A buy stop equal to the last price warns, and the checks that
    // need a last price are silent without one.
    const Case cases[] = {
        {"off the tick grid", 0, stockReq("00001", 10.03, 100), 19, 0, 3, false, "委托价格必须是0.02的整数倍，是否继续？"},
        {"on the tick grid", 0, stockReq("00001", 10.02, 100), 19, 0, 3, false, ""},
        {"24 steps below the price", 0, stockReq("00001", 15.50, 100), 19, 15000, 3, false,
         "价格输入范围不可超过现价上下24个价位"},
        {"24 steps above the price", 0, stockReq("00001", 14.50, 100), 19, 15000, 3, false,
         "价格输入范围不可超过现价上下24个价位"},
        {"inside the band", 0, stockReq("00001", 15.46, 100), 19, 15000, 3, false, ""},
        {"off the lot grid", 0, stockReq("00001", 10.00, 150), 19, 0, 3, false, "请输入正确数量(每手股数100)"},
        {"above buying power", 0, stockReq("00001", 10.00, 1000), 19, 0, 3, true, "委托数量超过可买数，是否继续？"},
        {"a sell is not checked", 0, stockReq("00001", 10.00, 1000, 2), 19, 0, 3, true, ""},
        {"limit 3% above last", 1, futuresAt(2, 1, 20600, 0), 19, 20000, 0, false, "下单已偏离高市价3%，是否继续？"},
        {"limit 2.9% above last", 1, futuresAt(2, 1, 20580, 0), 19, 20000, 0, false, ""},
        {"buy stop at last", 1, futuresAt(3, 1, 0, 20000), 19, 20000, 0, false,
         "该止损单发出后可能会立即触发或下单失败，是否继续？"},
        {"sell stop at last", 1, futuresAt(3, 2, 0, 20000), 19, 20000, 0, false, ""},
        {"no last price", 1, futuresAt(2, 1, 30000, 0), 19, 0, 0, false, ""},
        {"a cancellation", 1, futuresAt(2, 1, 30000, 0), 18, 20000, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data center, so the quotes and the portfolio of the previous case
        // are removed before the next form is made. A price left behind would set off a warning
        // that the case does not expect.
        user->removeData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "SEHK_00001_0", nullptr);
        user->removeData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "HKFE_HSIF5_0", nullptr);
        if (c.last != 0) {
            storeSnapshot(c.market == 0 ? "SEHK" : "HKFE", c.market == 0 ? "00001" : "HSIF5", c.last, c.precision);
        }
        account->removeData(datacenter::recordTypeId<ag::PortfolioRsp>(), "S2001", nullptr);
        if (c.power) {
            storeBuyingPower(9999, 1);
        }
        CTradeFormWidget* form = makeForm(c.market);
        form->setOrderInfo(c.req, true, c.action);
        // Lets updates queued by the fill arrive before the warning is read.
        QApplication::processEvents();
        const QString expected = QString::fromUtf8(c.warning);
        EXPECT_EQ(form->checkWarnings(), expected);
        EXPECT_EQ(form->warningPanel()->isVisibleTo(form), !expected.isEmpty());
        // The warning panel adds 60 to the height the rows alone give; without a warning the two
        // heights are equal.
        EXPECT_EQ(form->height() - form->baseHeight(), expected.isEmpty() ? 0 : 60);
        if (!expected.isEmpty()) {
            EXPECT_EQ(form->warningLabel()->text(), expected);
        }
        delete form;
    }
}

TEST_F(TradeFormTest, PushedQuotesMoveTheReferenceAndTheWarning)
{
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketFutures);
    form->setOrderInfo(futuresReq(2), true, 19);  // limit 20000
    // Nothing is stored for HSIF5 yet, so there is no reference price and the limit cannot be
    // judged against one.
    EXPECT_EQ(form->referencePrice(), CTradeFormWidget::kNoPrice);
    EXPECT_FALSE(form->warningPanel()->isVisibleTo(form));
    const int base = form->height();
    // 20000 is about 5.3% above 19000, past the 3% limit, so the warning appears without a new
    // fill.
    storeSnapshot("HKFE", "HSIF5", 19000, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->referencePrice() == 19000.0; }, 5000));
    EXPECT_EQ(form->warningLabel()->text(), QStringLiteral("下单已偏离高市价3%，是否继续？"));
    EXPECT_EQ(form->height(), base + 60);
    // A snapshot of the other quote level is not this user's.
    storeSnapshot("HKFE", "HSIF5", 20000, 0, 1);
    QApplication::processEvents();
    EXPECT_EQ(form->referencePrice(), 19000.0);
    storeSnapshot("HKFE", "HSIF5", 19990, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->referencePrice() == 19990.0; }, 5000));
    EXPECT_FALSE(form->warningPanel()->isVisibleTo(form));
    // Taking the warning away gives back exactly the 60 it added.
    EXPECT_EQ(form->height(), base);
}

TEST_F(TradeFormTest, TheFeedIsHeldUntilAButtonAndReleasedWhole)
{
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketStock);
    // Stored before the fill, so the form must pick up a quote that is already there and not just
    // later ones. 15000 at precision 3 is 15.0.
    storeSnapshot("SEHK", "00001", 15000, 3);
    form->setOrderInfo(stockReq("00001", 15.0, 100), true, 19);
    ASSERT_EQ(proxy->calls.size(), 1u);
    // One call carries the three kinds of quote, each for the one code. The releases are compared
    // with the same map, so a kind left out of a release would be noticed.
    const std::map<int, std::vector<std::string>> kinds{{1, {"00001"}}, {2, {"00001"}}, {3, {"00001"}}};
    EXPECT_TRUE(proxy->calls[0].subscribe);
    EXPECT_EQ(proxy->calls[0].codes, kinds);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->referencePrice() == 15.0; }, 5000));

    // Confirming ends the feed at once, although the form itself lives on and is filled again
    // below.
    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    ASSERT_EQ(proxy->calls.size(), 2u);
    EXPECT_FALSE(proxy->calls[1].subscribe);
    EXPECT_EQ(proxy->calls[1].codes, kinds);
    // A second button message releases nothing more.
    form->closeForm();
    // The release clears what the form holds, so closing again finds nothing to give back.
    EXPECT_EQ(proxy->calls.size(), 2u);

    // Another instrument starts without the previous price; nothing is stored for it.
    form->setOrderInfo(stockReq("00002", 15.0, 100), true, 19);
    ASSERT_EQ(proxy->calls.size(), 3u);
    EXPECT_EQ(proxy->calls[2].codes.at(3), std::vector<std::string>{"00002"});
    QApplication::processEvents();
    // The price of 00001 was 15.0; kept for 00002 it would be judged against the wrong instrument.
    EXPECT_EQ(form->referencePrice(), CTradeFormWidget::kNoPrice);
    // A refill without a button releases the earlier feed first; destruction releases the last.
    form->setOrderInfo(stockReq("00001", 15.0, 100), true, 19);
    // The refill adds two calls, the release of 00002 and then the subscription of 00001. The
    // order is checked, as the fourth call must be the release.
    ASSERT_EQ(proxy->calls.size(), 5u);
    EXPECT_FALSE(proxy->calls[3].subscribe);
    EXPECT_EQ(proxy->calls[3].codes.at(1), std::vector<std::string>{"00002"});
    EXPECT_TRUE(proxy->calls[4].subscribe);
    delete form;
    // Deleting a form that was not closed must release its feed, or the proxy would keep a
    // subscription without an owner.
    ASSERT_EQ(proxy->calls.size(), 6u);
    EXPECT_FALSE(proxy->calls[5].subscribe);
    EXPECT_EQ(proxy->calls[5].codes, kinds);
}

// Goes through a market order, a pending order and the cancellation of a working order on one
// form. The precision handed in beside the order sets the decimals: 1.07 at 5 is shown as 1.07000.
TEST_F(TradeFormTest, Mt5OrdersAndChanges)
{
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketMt5);
    form->setOrderInfo(stockReq("00001", 10.0, 100), true, 19);  // ignored by an MT5 form
    EXPECT_TRUE(form->instrumentText()->text().isEmpty());

    auto order = std::make_shared<norva::mt5::OrderAddReq>();
    order->set_symbol("EURUSD");
    order->set_type(static_cast<norva::mt5::EnOrderType>(6));
    // Action 200 is shown as a market order, without the price and validity rows; 201, set further
    // down on the same object, brings in rows 5 and 9.
    order->set_action(static_cast<norva::mt5::EnTradeActions>(200));
    // Volumes are counted in ten-thousandths of a lot: 500 is shown as 0.05 and 5700 as 0.57.
    order->set_volume(500);
    order->set_price_order(1.08255);
    order->set_price_sl(1.07);
    form->setMt5OrderInfo(order, 5, 36);
    EXPECT_EQ(shownRows(form), (std::vector<int>{2, 3, 6, 7, 8}));
    EXPECT_EQ(form->row(8)->value(), QStringLiteral("0.05"));
    EXPECT_EQ(form->row(2)->value(), QStringLiteral("买入止损限价"));
    EXPECT_EQ(form->row(2)->valueColor(), QStringLiteral("clr_rise"));
    EXPECT_EQ(form->row(3)->value(), QStringLiteral("市价"));
    EXPECT_EQ(form->row(6)->value(), QStringLiteral("1.07000"));
    EXPECT_EQ(form->instrumentText()->text(), QStringLiteral("EURUSD"));
    EXPECT_EQ(form->row(8)->titleWidget()->text(), QStringLiteral("交易量"));
    EXPECT_EQ(form->row(5)->titleWidget()->text(), QStringLiteral("价位"));

    order->set_action(static_cast<norva::mt5::EnTradeActions>(201));
    form->setMt5OrderInfo(order, 5, 19);
    EXPECT_EQ(shownRows(form), (std::vector<int>{2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(form->row(9)->value(), QStringLiteral("取消前有效"));
    EXPECT_EQ(form->row(5)->value(), QStringLiteral("1.08255"));
    host.clear();
    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    ASSERT_EQ(host.of(CTradeFormWidget::kFormMsg).size(), 1u);
    // 19 comes from the latest fill and not from the first, which was made with 36.
    EXPECT_EQ(host.of(CTradeFormWidget::kFormMsg)[0].w, 19u);
    EXPECT_EQ(form->confirmedMt5Req()->volume(), 500u);

    auto working = std::make_shared<norva::mt5::QueryOrderRsp>();
    working->set_order(700);
    working->set_symbol("EURUSD");
    working->set_type(static_cast<norva::mt5::EnOrderType>(3));
    working->set_volume_intial(5700);
    form->setMt5OrderChangeInfo(working, 5, 18);
    // An order that already exists has a number, so row 1 joins the rows of a pending order.
    EXPECT_EQ(shownRows(form), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(form->row(1)->value(), QStringLiteral("700"));
    EXPECT_EQ(form->row(3)->value(), QStringLiteral("挂单"));
    EXPECT_EQ(form->row(8)->value(), QStringLiteral("0.57"));
    EXPECT_EQ(form->titleText()->text(), QStringLiteral("订单撤销确认"));
    // MT5 forms take no feed from this quote proxy, in contrast to the stock and futures forms.
    EXPECT_TRUE(proxy->calls.empty());
}

// A form left open past the expiry it shows refuses "确定" with the expiry's rule, nothing handed
// on, and stays; a deletion goes whatever the expiry, as does an expiry still ahead.
TEST_F(TradeFormTest, AnMt5ExpiryGoneWhileTheFormStoodIsRefusedAtOk)
{
    CTradeFormWidget* form = makeForm(CTradeFormWidget::MarketMt5);
    // Read once so that the cases share a base. One second back is already past when the form is
    // confirmed, and 60 seconds ahead leaves time for the whole series to run.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // A working order with a given kind of validity and expiry. Kinds 2 and 3 are checked against
    // the expiry; kind 0 has none, so its expiration of 0 must not be taken for a time long past.
    const auto working = [](int validity, std::int64_t expiration) {
        auto order = std::make_shared<norva::mt5::QueryOrderRsp>();
        order->set_order(700);
        order->set_symbol("EURUSD");
        order->set_type(static_cast<norva::mt5::EnOrderType>(2));
        order->set_type_time(static_cast<norva::mt5::EnOrderTime>(validity));
        order->set_time_expiration(static_cast<std::uint64_t>(expiration));
        return order;
    };
    // The same figures as a new pending order, to show that both ways of filling the form lead to
    // the same check.
    const auto placed = [](int validity, std::int64_t expiration) {
        auto order = std::make_shared<norva::mt5::OrderAddReq>();
        order->set_symbol("EURUSD");
        order->set_action(static_cast<norva::mt5::EnTradeActions>(201));
        order->set_type(static_cast<norva::mt5::EnOrderType>(2));
        order->set_type_time(static_cast<norva::mt5::EnOrderTime>(validity));
        order->set_time_expiration(expiration);
        return order;
    };
    const struct
    {
        const char* name;
        // Fills the form when called, not when the table is built, so each case is shown right
        // before it is confirmed.
        std::function<void()> show;
        bool refused;
    } cases[] = {
        {"a change at a minute gone", [&] { form->setMt5OrderChangeInfo(working(2, now - 1), 5, 17); }, true},
        {"a change of a day gone", [&] { form->setMt5OrderChangeInfo(working(3, now - 1), 5, 17); }, true},
        {"a change a minute ahead", [&] { form->setMt5OrderChangeInfo(working(2, now + 60), 5, 17); }, false},
        {"a change till cancelled", [&] { form->setMt5OrderChangeInfo(working(0, 0), 5, 17); }, false},
        {"a deletion of an order gone", [&] { form->setMt5OrderChangeInfo(working(2, now - 1), 5, 18); }, false},
        {"a new order at a minute gone", [&] { form->setMt5OrderInfo(placed(2, now - 1), 5, 19); }, true},
        {"a new order a minute ahead", [&] { form->setMt5OrderInfo(placed(2, now + 60), 5, 19); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // Cleared after the fill, so that the count below covers the confirmation alone.
        host.clear();
        // The confirm button's message is delivered directly, and the texts of the message boxes
        // raised during it are collected. The arguments stand for a click on kOkId.
        const QStringList words = norva::test::boxesWhile(
            [form] { form->handleMsg(5, static_cast<std::uint32_t>(CTradeFormWidget::kOkId), 0, QString(), nullptr); });
        EXPECT_EQ(words, c.refused ? QStringList{QStringLiteral("过期时间必须晚于当前时间")} : QStringList());
        // A refusal shows one box and sends nothing, while an accepted confirmation sends one
        // message and shows no box. Both are checked, since a box followed by the message would
        // still hand the order on.
        EXPECT_EQ(host.of(CTradeFormWidget::kFormMsg).size(), c.refused ? 0u : 1u);
    }
}

}  // namespace
}  // namespace norva::pylon::ui
