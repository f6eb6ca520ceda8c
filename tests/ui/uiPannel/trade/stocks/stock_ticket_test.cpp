// The stock ticket and the stock panel's order road on the business center's data center (the
// code input searches it), with the real socket.io client against the trade gateway stand-in
// where a case needs the wire: its protobufjs decoding and protoc's reading of the captured bytes
// are the oracles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <limits>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "quote_msg_def.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "support/chinese_texts.h"
#include "support/recording_host.h"
#include "support/wheel_notch.h"
#include "support/recording_quote_proxy.h"
#include "support/text_room.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/stocks/order_param_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/panel_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_pages_support.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"

namespace {

using namespace stock_pages_test;
using norva::pylon::ui::COderParamPanelStocksLogined;
using norva::pylon::ui::CPanelStocksLogined;
using norva::pylon::ui::CPendingOrderStocksData;
using norva::pylon::ui::CStockTipContent;
using norva::pylon::ui::stockTipContent;
using norva::pylon::uicore::CParameterCell;
using norva::test::CRecordingHost;
namespace op = norva::pylon::ui::order_param;
using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
using Ticket = COderParamPanelStocksLogined;

// Answers a trade status query with nothing, so the order services set in SetUp have a client to
// hand out and no status arrives through it. Its provider makes a new object on each call, so a
// member added here would not carry from one call to the next.
class CIdleTradeStatus : public norva::pylon::oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string&, int) override {}
};

// Builds on stock() and adds the lot size, which the ticket uses twice: as the quantity it starts
// with and as the step of the 数量 cell. With a lot of 400, choosing 00005 puts 400 in the cell and
// a step goes to the next multiple of 400.
InstrumentPtr lotted(norva::common::ExchangeType exchange, const char* code, const char* name, int lot)
{
    auto instrument = stock(exchange, code, name);
    instrument->mutable_stock()->set_lotsize(lot);
    return instrument;
}

// The whole contract table of these cases. The lots 100, 400 and 1 differ on purpose of the
// assertions: a lot left over from the instrument before shows as a wrong quantity. Changing a lot
// or a code here changes expected numbers throughout the cases, such as 9200 buyable shares of
// 00005.
std::vector<InstrumentPtr> ticketContracts()
{
    auto aapl = lotted(norva::common::NASDAQ, "AAPL", "苹果", 1);
    // The US price cases rest on these two decimals: 189.5 reads 189.50, and 233.02 travels in an
    // order request as the integer 23302. The Hong Kong prices here read with three, 380 as
    // 380.000.
    aapl->set_precision(2);
    // An index handed to the ticket, a five-digit figure with the market's three decimals.
    auto hsi = stock(norva::common::SEHK, "HSI", "恒生指数");
    // Made with stock() and not lotted(), so no lot size is set on it here; the case that chooses
    // it writes its own quantity into the cell.
    hsi->mutable_proc()->set_category_type(norva::common::INDEX);
    return {lotted(norva::common::SEHK, "00700", "腾讯控股", 100), lotted(norva::common::SEHK, "00005", "汇丰控股", 400), aapl,
            hsi};
}

// A decoded field as text, whether the stand-in wrote it as a number or a string.
std::string field(const json& object, const char* name)
{
    // The test for the key has to come before the lookup, since reading a missing key of a const
    // json object is not defined. An absent field gives an empty string, which is how the Hong
    // Kong order is shown to carry no extended_trading.
    if (!object.is_object() || !object.contains(name)) {
        return std::string();
    }
    const json& value = object[name];
    // dump() of a string would keep its quotation marks, so a string is taken out with get and
    // other values are dumped: the number 350.2 and the string "350.2" both compare equal to
    // "350.2".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Packs the order as serialized bytes under a request type, so what receives the carrier has to
// parse it back as it would a push. The type is an int because the cases are tables of bare
// numbers (405, 407, 409, 6); the cast does not check that the number is a declared value.
std::shared_ptr<ag::TradeMsgCarrier> carrierOf(const ag::QryClientOrderSubRsp& order, int type)
{
    auto carrier = std::make_shared<ag::TradeMsgCarrier>();
    carrier->set_type(static_cast<ag::RequestType>(type));
    carrier->set_data(order.SerializeAsString());
    return carrier;
}

// Puts the process-wide data center, settings and service providers into a known state before each
// test and takes its own providers away after it. A test first calls stockAccount(), then
// makePanel(), then choose(): cell(), step() and press() go through m_ticket, which is null until
// makePanel() has run. The helpers that change a choice run the event loop once, so the assertions
// after them see the settled ticket; choose() does not.
class StockTicketTest : public TradeLoginTest
{
protected:
    // Inherited by the wire fixture too, so it runs once for each of the two suites. The base
    // class's preparation comes first, and it has to be called by name because this static
    // function hides it.
    static void SetUpTestSuite()
    {
        TradeLoginTest::SetUpTestSuite();
        // Static, so the directory outlives the tests that read or write settings through this
        // path and is removed when the program ends. Both suites therefore use the same
        // setting.ini.
        static QTemporaryDir s_profile;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(
            s_profile.filePath(QStringLiteral("setting.ini")).toStdString());
    }

    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // The initialiser of a function-local static runs once, so Init is called for the first
        // test of the program while the rest of SetUp is repeated for each one. The bool exists
        // just to carry that single run.
        static const bool s_center = [] {
            norva::pylon::bussiness::CBussinessCenter::getInstance()->Init();
            return true;
        }();
        (void)s_center;
        // The concrete class is needed for calls such as clearAccounts and setUserData. The cast
        // gives null for another implementation, and the assertion then ends SetUp before the null
        // pointer is used.
        m_dataCenter = std::dynamic_pointer_cast<dc::CDataCenter>(
            norva::pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter());
        ASSERT_TRUE(m_dataCenter);
        // The center is shared by the whole program, so the accounts an earlier test added are
        // dropped before this one sets its own user data.
        m_dataCenter->clearAccounts();
        m_dataCenter->setUserData("85260000001", m_user);
        // The contracts are built anew for each test, so a change made to an instrument in one
        // test does not reach the next.
        m_dataCenter->getContractData()->Initialize(ticketContracts(), false);
        // AnInstrumentGivenBeforeTheRowsIsTakenWithThem installs a predicate that answers "not
        // ready". A failed ASSERT there returns before it is cleared, so it is cleared here again;
        // otherwise the next panel would start as one made before the windows are up.
        CCommonPage::setUiReady(nullptr);
        const std::shared_ptr<dc::IDataCenter> shared = m_dataCenter;
        // The provider is global and keeps its own shared pointer to the center, so it works
        // without the fixture. TearDown puts an empty one in its place.
        norva::pylon::tradehelper::setDataCenterProvider([shared] { return shared; });
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(shared, 9);
        // The proxy lambda captures this fixture, unlike the two beside it, and looks up m_proxy
        // at each call. It is valid just as long as the fixture lives, which is why TearDown has
        // to clear these services.
        norva::pylon::uicore::setSellOrBuyServices(
            {[shared] { return shared; },
             [this] { return std::static_pointer_cast<norva::pylon::proxy::CProxyQuoteClient>(m_proxy); },
             [] { return std::make_shared<CIdleTradeStatus>(); }});
    }

    void TearDown() override
    {
        // The host goes first and takes the panel with it, so the widgets are destroyed while the
        // services and the data center provider are still in place. m_panel and m_ticket dangle
        // from here on.
        m_host.reset();
        norva::pylon::uicore::setSellOrBuyServices({});
        norva::pylon::tradehelper::setDataCenterProvider({});
        // Comes after the widgets are gone, so no ticket is left to react to the accounts
        // disappearing.
        m_dataCenter->clearAccounts();
        TradeLoginTest::TearDown();
    }

    // Adds S2001 and makes it the current account. holding() and publish() write to S2001 by name,
    // so this has to run before them. login() passes false, as there the login through the gateway
    // is what has to set the flag.
    void stockAccount(bool loggedIn = true)
    {
        addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, loggedIn}});
        m_dataCenter->setCurrentAccount(std::string("S2001"));
    }

    // Builds the panel and its rows at once, for cases that are not about when they are built.
    // Those that are make the panel by hand, because the direct buildPage() call here would skip
    // what they check. The host is shown before the rows are built, and the event run at the end
    // lets layout and queued work finish before a test reads the ticket.
    void makePanel()
    {
        m_host = std::make_unique<CRecordingHost>();
        m_host->resize(1400, 900);
        // The host is the panel's parent and owns it, so the raw pointer needs no delete and is
        // good until m_host is reset or replaced.
        m_panel = new CPanelStocksLogined(m_host.get(), m_host.get(), services());
        m_panel->createUI();
        m_panel->setGeometry(0, 0, 1400, 900);
        m_host->show();
        m_ticket = m_panel->ticket();
        m_ticket->buildPage();
        QApplication::processEvents();
    }

    // The key is the exchange name joined to the code, as in SEHK00700; the contract table's own
    // lookup writes the same instrument SEHK_00700. Choosing another instrument also puts type,
    // validity and quantity back to that market's first values, so chooseType() and the cell
    // values have to come after it.
    void choose(const char* key) { m_ticket->setInstrumentCode(QString::fromLatin1(key), false); }
    // Picks by the number stored with the item and not by its text, so it works in any language.
    // In these cases 4 is the enhanced limit order Hong Kong starts with, 3 the limit order both
    // markets have and 2 the market order, whose price reads 市价.
    void chooseType(int code)
    {
        auto* list = m_ticket->orderTypeList();
        list->setCurrentIndex(list->findData(code));
        QApplication::processEvents();
    }
    // Also picks by stored number: 1 is sent as GFD, and kValidityDate is the choice that brings
    // the date row. The numbers do not follow the order of the list, which for Hong Kong is 1, 4,
    // 2, 3.
    void chooseValidity(int code)
    {
        auto* list = m_ticket->validityList();
        list->setCurrentIndex(list->findData(code));
        QApplication::processEvents();
    }
    CParameterCell* cell(int id) const { return m_ticket->cell(id); }
    // isVisibleTo asks whether the row would be seen if the ticket were, so the answer tells what
    // the ticket decided about the row and does not depend on the ticket's own parents being
    // shown.
    bool rowShown(int id) const { return m_ticket->ticketPage()->getParamRow(id)->isVisibleTo(m_ticket); }
    bool buttonShown(int id) const { return m_ticket->ticketPage()->getButton(id)->isVisibleTo(m_ticket); }
    // A press of the cell's step button, as the user makes it.
    void step(int id, bool up)
    {
        // Hands the editor the button's message directly, so neither focus nor mouse position
        // takes part. The key presses "+" and "-" take another road and have a test of their own.
        cell(id)->editor()->handleMsg(5, up ? 1000 : 1001, 0, QString(), nullptr);
        QApplication::processEvents();
    }
    // Gives the ticket the side button's message without a mouse click, for a case that reads
    // GetOrderReqByParam() itself. press() is the one to use where the click on the real button
    // matters.
    void side(int id) { m_ticket->handleMsg(5, static_cast<std::uint32_t>(id), 0, QString(), nullptr); }
    // Stores the record under the order's own number, so a later record takes the place of the
    // earlier one of the same order. The modify case uses this to fill SO-2 and then to put it
    // back to work.
    void publish(const std::shared_ptr<ag::QryClientOrderSubRsp>& record)
    {
        m_dataCenter->getAccount("S2001")->setData(dc::recordTypeId<ag::QryClientOrderSubRsp>(), record->order_no(), record);
    }
    // A real mouse click on the button. For 买入, 卖出 and 修改 it leads to the confirm form, and
    // nothing goes to the gateway until confirm() presses OK there.
    void press(int id)
    {
        QTest::mouseClick(m_ticket->ticketPage()->getButton(id), Qt::LeftButton);
        QApplication::processEvents();
    }
    void direction(int id)
    {
        // click() acts as the user's click and not as a bare setChecked(), so the ticket's
        // handling of the click runs along with the change of state.
        m_ticket->radio(id)->click();
        QApplication::processEvents();
    }
    // Replaces the account's portfolio with a single line of 00700. The sellable count comes first
    // and the held count second. Buying power is fixed at 100,000, the figure the buyable quantity
    // is worked out from, whichever instrument the ticket shows.
    void holding(int sellable, int held)
    {
        auto portfolio = std::make_shared<ag::PortfolioRsp>();
        portfolio->set_client_acc_code("S2001");
        portfolio->set_avail_pp(100000);
        auto* product = portfolio->add_product();
        product->set_product_code("00700");
        product->set_exchange_code(ag::SEHK);
        product->set_qty(held);
        product->set_avail_sell_qty(sellable);
        // Keyed by the account number, so each call overwrites the portfolio before it. The ticket
        // may show it a little later, which is why the cases wait for the new figure before they
        // go on.
        m_dataCenter->getAccount("S2001")->setData(dc::recordTypeId<ag::PortfolioRsp>(), "S2001", portfolio);
    }

    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    // The sole owner of the widget tree; the two pointers after it are borrowed from that tree and
    // must not be used once this is reset.
    std::unique_ptr<CRecordingHost> m_host;
    CPanelStocksLogined* m_panel = nullptr;
    Ticket* m_ticket = nullptr;
};

// One panel goes through Hong Kong, the US and Hong Kong again, so each choice has to replace all
// that the market before it left: the type list, the validities in their order, the pre-market
// row, the lot and its step. The second Hong Kong stock has a lot of 400 to tell its own lot from
// the 100 of the first.
TEST_F(StockTicketTest, TheMarketDecidesOrderTypesValiditiesAndLot)
{
    stockAccount();
    makePanel();
    struct Case
    {
        const char* key;
        QStringList types;
        QList<int> validities;
        bool preMarket;
        int quantity;
    } const cases[] = {
        {"SEHK00700",
         {QStringLiteral("增强限价盘"), QStringLiteral("特别限价盘"), QStringLiteral("限价盘"), QStringLiteral("竞价市价盘"),
          QStringLiteral("竞价限价盘")},
         {1, 4, 2, 3},
         false,
         100},
        {"NASDAQAAPL", {QStringLiteral("限价盘")}, {1, 2, 3}, true, 1},
        {"SEHK00005", {QStringLiteral("增强限价盘"), QStringLiteral("特别限价盘"), QStringLiteral("限价盘"),
                       QStringLiteral("竞价市价盘"), QStringLiteral("竞价限价盘")},
         {1, 4, 2, 3}, false, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        choose(c.key);
        ASSERT_TRUE(m_ticket->getCurrentInstrument());
        EXPECT_EQ(m_ticket->orderTypeTexts(), c.types);
        EXPECT_EQ(m_ticket->validityCodes(), c.validities);
        EXPECT_EQ(m_ticket->validityList()->currentText(), QStringLiteral("当日有效"));
        EXPECT_EQ(rowShown(op::kPreMarket), c.preMarket);
        EXPECT_EQ(cell(op::kQuantity)->intValue(), c.quantity);
        EXPECT_EQ(cell(op::kQuantity)->currentUnitStep().step, c.quantity) << "one lot a step";
        EXPECT_TRUE(buttonShown(op::kBuy));
        // Each market's first type and validity need no trigger, spread or date, so these rows
        // have to be hidden right after the choice.
        for (int id : {op::kTrigger, op::kSpread, op::kDate}) {
            EXPECT_FALSE(rowShown(id)) << id;
        }
    }
    // The US texts of the pre-market choice.
    EXPECT_EQ(m_ticket->radio(Ticket::kPreMarketYes)->text(), QStringLiteral("允许"));
    // The loop ends on a Hong Kong stock, with the pre-market row hidden; the texts are read from
    // the radios all the same, since they do not depend on the row being shown.
    EXPECT_EQ(m_ticket->radio(Ticket::kPreMarketNo)->text(), QStringLiteral("不允许"));
}

// A wheel passing over the ticket, the focus on the chart, turns none of its drop-downs (类型,
// 期限) and steps none of its cells, on either market; the account bar's market chooser neither.
TEST_F(StockTicketTest, APassingWheelTurnsNoDropDownOrCell)
{
    stockAccount();
    makePanel();
    // A plain line edit in the far corner plays the chart: it is there to hold the focus while the
    // wheel passes over the ticket, away from the controls under test.
    auto* chart = new QLineEdit(m_host.get());
    chart->setGeometry(1300, 850, 80, 24);
    chart->show();
    QApplication::setActiveWindow(m_host.get());
    // Keyboard focus needs an active window, so without this wait the chart might not hold it and
    // the case would check another situation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    for (const char* key : {"SEHK00700", "NASDAQAAPL"}) {
        SCOPED_TRACE(key);
        choose(key);
        QApplication::processEvents();
        const QString type = m_ticket->orderTypeList()->currentText();
        const QString validity = m_ticket->validityList()->currentText();
        const norva::test::PassingWheel wheel = norva::test::passWheelOver(m_ticket, chart);
        // Keeps the case from passing for want of controls: if the helper found none to turn the
        // wheel over, "nothing changed" would hold and prove nothing.
        EXPECT_GE(wheel.passed, 4) << "类型, 期限, 价格 and 数量 at least";
        EXPECT_TRUE(wheel.changed.isEmpty()) << wheel.changed.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_ticket->orderTypeList()->currentText(), type);
        EXPECT_EQ(m_ticket->validityList()->currentText(), validity);
    }
}

TEST_F(StockTicketTest, StepsGoToTheLotAndTheSpreadTable)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    struct Case
    {
        int from;
        bool up;
        int to;
    } const quantities[] = {{250, true, 300}, {250, false, 200}, {300, true, 400}, {300, false, 200}, {50, false, 0}};
    for (const Case& c : quantities) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
        // Set directly, so the cell can start from a quantity off the lot such as 250.
        cell(op::kQuantity)->setIntValue(c.from);
        step(op::kQuantity, c.up);
        EXPECT_EQ(cell(op::kQuantity)->intValue(), c.to);
    }
    struct PriceCase
    {
        const char* key;
        double from;
        bool up;
        double to;
    } const prices[] = {
        {"SEHK00700", 10.00, false, 9.99}, {"SEHK00700", 10.00, true, 10.02}, {"SEHK00700", 0.25, true, 0.255}, {"SEHK00700", 0.25, false, 0.249},
        {"SEHK00700", 350.2, true, 350.4}, {"NASDAQAAPL", 189.5, true, 189.51}, {"NASDAQAAPL", 189.5, false, 189.49},
    };
    for (const PriceCase& c : prices) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.from) + (c.up ? " up" : " down"));
        choose(c.key);
        // Has to follow choose(), because a new instrument sets up the price cell for its own
        // market.
        cell(op::kPrice)->setDoubleValue(c.from);
        step(op::kPrice, c.up);
        // Compared with a tolerance, because values such as 9.99 and 0.255 have no exact binary
        // form and a step is arithmetic on them.
        EXPECT_NEAR(cell(op::kPrice)->doubleValue(), c.to, 1e-9);
    }
}

// The "+" and "-" keys step as the buttons do, by the spread table at the price in the cell, not
// by the tick a button took last.
TEST_F(StockTicketTest, ThePriceKeysStepOnTheSpreadTableAtTheBandEdges)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    CParameterCell* price = cell(op::kPrice);
    // The button step from 20.00 to 20.05 leaves 0.05 as the last tick taken. The first case then
    // presses "-" at 20.00 and has to use the band below, 0.02, to reach 19.980; a remembered tick
    // would give 19.950.
    price->setDoubleValue(20.00);
    step(op::kPrice, true);
    ASSERT_NEAR(price->doubleValue(), 20.05, 1e-9);
    struct Case
    {
        const char* typed;
        const char* keys;
        const char* shown;
    } const cases[] = {
        {"20.00", "-", "19.980"}, {"9.99", "++", "10.020"}, {"10.00", "-", "9.990"}, {"0.25", "-", "0.249"},
        {"0.25", "+", "0.255"},   {"100", "+-", "100.000"}, {"20", "--", "19.960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.keys);
        price->editor()->setFocus();
        // With the old text selected, the first typed character replaces it. The step keys follow
        // while the typed text is still in the editor, so the step has to start from that text:
        // 9.99 with "++" takes 0.01 to 10.00 and then 0.02 to 10.02.
        price->editor()->selectAll();
        QTest::keyClicks(price->editor(), QString::fromLatin1(c.typed));
        QTest::keyClicks(price->editor(), QString::fromLatin1(c.keys));
        QApplication::processEvents();
        EXPECT_EQ(price->text().toStdString(), c.shown);
        // A step across a band edge must land on a price the cell accepts, so no range hint may
        // come up.
        EXPECT_TRUE(price->outOfRangeTip().isEmpty());
    }
}

// A number pasted as the ticket writes it is that number in the cell, the amount and what goes out.
TEST_F(StockTicketTest, AGroupedPriceAndQuantityAreTheirNumbers)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    // Goes through the clipboard because typing and pasting reach the editor by different ways,
    // and the group comma has to survive the paste.
    for (const auto& [id, pasted] : {std::pair{op::kPrice, "1,000.5"}, std::pair{op::kQuantity, "1,000"}}) {
        CParameterCell* each = cell(id);
        each->editor()->setFocus();
        each->editor()->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        each->editor()->paste();
        // Tab leaves the cell, which ends the edit before the numbers are read. The amount then
        // follows from both cells: 1,000.5 times 1,000 is 1,000,500.00. Were the comma read as the
        // end of the number, the price would be 1.
        QTest::keyClick(each->editor(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    EXPECT_DOUBLE_EQ(cell(op::kPrice)->doubleValue(), 1000.5);
    EXPECT_EQ(cell(op::kQuantity)->intValue(), 1000);
    EXPECT_EQ(m_ticket->tipText(Ticket::kAmount), QStringLiteral("1,000,500.00"));
}

// The buying power line is the one of the instrument's market, whichever market the account bar shows.
TEST_F(StockTicketTest, TheBuyingPowerIsTheInstrumentsMarkets)
{
    stockAccount();
    auto info = std::make_shared<dc::CAccountInfo>();
    info->set_tradeaccountnumber("S2001");
    for (const auto& [zone, power] : {std::pair{"HK", 64102.56}, std::pair{"US", 1234.5}}) {
        auto* entry = info->mutable_stock()->add_total_info();
        entry->set_zone(zone);
        entry->set_max_avail_buy(power);
    }
    // Stored before the panel is made, with one line for HK and one for US, so the ticket can find
    // either market's power by zone.
    m_dataCenter->getAccount("S2001")->setData(dc::recordTypeId<dc::CAccountInfo>(), "S2001", info);
    makePanel();
    struct Case
    {
        const char* key;
        const char* barShows;
        const char* shown;
    } const cases[] = {
        {"SEHK00700", "64,102.56", "64,102.56"},
        {"SEHK00700", "1,234.50", "64,102.56"},  // the bar switched to 美股
        {"NASDAQAAPL", "1,234.50", "1,234.50"},
        {"NASDAQAAPL", "64,102.56", "1,234.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.barShows);
        choose(c.key);
        // The text given here is the account bar's. While the account record has a line for the
        // instrument's market it must not win: 00700 keeps 64,102.56 even when the bar says
        // 1,234.50.
        m_panel->setBuyingPower(QString::fromLatin1(c.barShows));
        EXPECT_EQ(m_ticket->tipText(Ticket::kBuyingPower), QString::fromLatin1(c.shown));
    }
    // A record without the instrument's market tells nothing of it.
    info->mutable_stock()->mutable_total_info()->RemoveLast();
    // The removed line is the US one, added last, and the loop left AAPL in the ticket. The call
    // makes the ticket look again, and it has to show "--" and not the Hong Kong figure the bar
    // offers.
    m_panel->setBuyingPower(QStringLiteral("64,102.56"));
    EXPECT_EQ(m_ticket->tipText(Ticket::kBuyingPower), QStringLiteral("--"));
}

// A locked account's figures are its ended session's: the ticket shows none of them, whatever is
// stored or pushed of it, until the account is logged in again.
TEST_F(StockTicketTest, ALockedAccountShowsNoFigures)
{
    stockAccount();
    auto info = std::make_shared<dc::CAccountInfo>();
    info->set_tradeaccountnumber("S2001");
    auto* hk = info->mutable_stock()->add_total_info();
    hk->set_zone("HK");
    hk->set_max_avail_buy(64102.56);
    m_dataCenter->getAccount("S2001")->setData(dc::recordTypeId<dc::CAccountInfo>(), "S2001", info);
    makePanel();
    choose("SEHK00700");
    holding(500, 600);
    // The figures are first seen live, so that the "--" checked later is known to come from the
    // lock and not from data that had not arrived.
    ASSERT_TRUE(waitFor([&] { return m_ticket->tipText(Ticket::kSellable) == QStringLiteral("500"); }));
    ASSERT_EQ(m_ticket->tipText(Ticket::kBuyingPower), QStringLiteral("64,102.56"));

    const auto loggedIn = [&](bool on) {
        // Changes just the login flag and leaves the stored figures alone. That is the point of
        // the case: the numbers are still in the account, and the ticket has to hold them back by
        // looking at the flag.
        m_dataCenter->getAccount("S2001")->updateAccountInfo([on](dc::CAccountInfo& each) { each.set_is_login(on); });
    };
    const auto none = [&] {
        // The cast is there because kBuyable belongs to another enumeration, and the elements of a
        // braced list in a range-for must share one type.
        for (int id : {Ticket::kBuyingPower, Ticket::kSellable, Ticket::kHeld, static_cast<int>(op::kBuyable)}) {
            EXPECT_EQ(m_ticket->tipText(id), QStringLiteral("--")) << id;
        }
    };
    loggedIn(false);
    // Switches the panel to its locked rows after the flag has changed; the later call with kBuy
    // is its counterpart once the account is logged in again.
    m_panel->showRowsForOrderType(op::kUnlock);
    none();
    // A push that comes during the lock. It is stored and must not be shown, yet after the login
    // the ticket reads 400 and 600 without another push, so it must not be thrown away either.
    holding(400, 600);
    // There is nothing to wait for when nothing should change, so a fixed time gives a wrong
    // display the chance to appear before the check.
    QTest::qWait(200);
    none();
    // Going to another stock and back fills the ticket's lines anew from what is stored, another
    // way the locked figures could come out.
    choose("SEHK00005");
    choose("SEHK00700");
    none();
    // Nor a price typed while locked: 可买数量 is no figure of the ended session's buying power.
    cell(op::kPrice)->setDoubleValue(380.2);
    // Setting the cell from code is not a user's edit, so the message for a changed price is sent
    // by hand to start the calculation of 可买数量.
    m_ticket->handleMsg(91, op::kPrice, 0, QString(), nullptr);
    none();
    // A sell ratio is of the live sellable quantity: locked, none puts anything into 数量.
    direction(op::kSellRadio);
    const auto ratio = [&](int id) {
        // 7 is a marker that no ratio of these holdings gives. Finding it again means the click
        // left the cell alone; it must be written before each click, or a result of the click
        // before could pass for this one's.
        cell(op::kQuantity)->setIntValue(7);
        m_ticket->radio(id)->click();
        QApplication::processEvents();
        return cell(op::kQuantity)->intValue();
    };
    for (int id : {Ticket::kRatioAll, Ticket::kRatioHalf, Ticket::kRatioThird, Ticket::kRatioQuarter}) {
        EXPECT_EQ(ratio(id), 7) << id;
    }

    loggedIn(true);
    m_panel->showRowsForOrderType(op::kBuy);
    EXPECT_EQ(m_ticket->tipText(Ticket::kSellable), QStringLiteral("400"));
    EXPECT_EQ(m_ticket->tipText(Ticket::kHeld), QStringLiteral("600"));
    EXPECT_EQ(m_ticket->tipText(Ticket::kBuyingPower), QStringLiteral("64,102.56"));
    direction(op::kSellRadio);
    // The sellable quantity is the 400 pushed during the lock and not the 500 from before it. Half
    // of it is 200, already whole lots of 100.
    EXPECT_EQ(ratio(Ticket::kRatioAll), 400) << "logged in again, the live sellable quantity";
    EXPECT_EQ(ratio(Ticket::kRatioHalf), 200);
}

// A part of the sellable quantity is cut down to whole lots, while 全部 takes it as it is. With a
// lot of 100, a third of 1000 is 333 and gives 300, a quarter is 250 and gives 200, a third of 150
// is 50 and gives 0, and all of 150 stays 150, so an odd holding can be sold whole.
TEST_F(StockTicketTest, TheSellRatiosComeFromTheSellableQuantity)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    // Not held: no portfolio line of it.
    auto none = std::make_shared<ag::PortfolioRsp>();
    none->set_client_acc_code("S2001");
    m_dataCenter->getAccount("S2001")->setData(dc::recordTypeId<ag::PortfolioRsp>(), "S2001", none);
    // The ratio radios are disabled while the stock is not held. Waiting for that shows the empty
    // portfolio has reached the ticket before the "--" texts are read.
    ASSERT_TRUE(waitFor([&] { return !m_ticket->radio(Ticket::kRatioHalf)->isEnabled(); }));
    EXPECT_EQ(m_ticket->tipText(Ticket::kHeld), QStringLiteral("--"));
    EXPECT_EQ(m_ticket->tipText(Ticket::kSellable), QStringLiteral("--"));

    direction(op::kSellRadio);
    EXPECT_TRUE(buttonShown(op::kSell));
    EXPECT_FALSE(buttonShown(op::kBuy));
    EXPECT_TRUE(rowShown(Ticket::kRatioAll));
    struct Case
    {
        int sellable;
        int radio;
        int quantity;
    } const cases[] = {{1000, Ticket::kRatioHalf, 500},   {1000, Ticket::kRatioThird, 300},
                       {1000, Ticket::kRatioQuarter, 200}, {1000, Ticket::kRatioAll, 1000},
                       {150, Ticket::kRatioThird, 0},      {150, Ticket::kRatioAll, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sellable) + " radio " + std::to_string(c.radio));
        // Held is 100 more than sellable, so a ticket that mixed up the two lines, or took the
        // ratio from the held count, would show it.
        holding(c.sellable, c.sellable + 100);
        ASSERT_TRUE(waitFor([&] { return m_ticket->sellableQuantity() == c.sellable; }));
        EXPECT_EQ(m_ticket->tipText(Ticket::kSellable), QString::number(c.sellable));
        EXPECT_EQ(m_ticket->tipText(Ticket::kHeld), QString::number(c.sellable + 100));
        EXPECT_TRUE(m_ticket->radio(c.radio)->isEnabled());
        // A click on the ratio already checked (全部 comes checked) sets the quantity again.
        for (int click = 0; click < 2; ++click) {
            // Written before both clicks: the second click finds the radio already checked, and
            // only a ticket that acts on the click itself, not on a change of state, replaces the
            // 7 again.
            cell(op::kQuantity)->setIntValue(7);
            m_ticket->radio(c.radio)->click();
            QApplication::processEvents();
            EXPECT_TRUE(m_ticket->radio(c.radio)->isChecked());
            EXPECT_EQ(cell(op::kQuantity)->intValue(), c.quantity) << "click " << click;
        }
    }
    // Another account's portfolio changes nothing.
    addAccounts({{"S3003", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
    auto other = std::make_shared<ag::PortfolioRsp>();
    other->set_client_acc_code("S3003");
    // Handed to the slot directly, as a push would be. The record has no products, so taking it
    // for the current account would turn 150 into "--".
    m_ticket->slotBuySellVol(other);
    EXPECT_EQ(m_ticket->tipText(Ticket::kSellable), QStringLiteral("150"));
    direction(op::kBuyRadio);
    EXPECT_TRUE(buttonShown(op::kBuy));
    EXPECT_FALSE(rowShown(Ticket::kRatioAll));
}

// Where a cell is short the figure must still read whole: an index's 20007.440 handed to the
// ticket, and the largest counts of its other cells, each with every row shown.
TEST_F(StockTicketTest, EveryCellHoldsItsFigureWhole)
{
    stockAccount();
    makePanel();
    choose("SEHKHSI");
    // As the quote feed gives the ticket its instrument's first price.
    m_ticket->ticketPage()->setParamTip(op::kLastPrice, QStringLiteral("20007.440"));
    const struct
    {
        const char* name;
        int id;
        double value;
        const char* shown;
    } cases[] = {
        {"Price", op::kPrice, -1, "20007.440"},
        {"Trigger", op::kTrigger, 20007.44, "20007.440"},
        {"Spread", op::kSpread, 999999999, "999999999"},
        {"Quantity", op::kQuantity, 9999999, "9999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CParameterCell* each = cell(c.id);
        // The trigger and spread rows are hidden for the type chosen, so each row is shown by
        // force; its width has to be measured with the layout done, hence the event run after it.
        m_ticket->ticketPage()->getParamRow(c.id)->show();
        QApplication::processEvents();
        // A value of -1 means the cell is left alone: the price cell has to take 20007.440 by
        // itself from the last price given above, and writing it here would hide a failure of
        // that.
        if (c.value >= 0) {
            // Value type 2 is a whole-number cell, which gets the count as an int; the price and
            // trigger cells take a double and add their own decimals, 20007.44 reading 20007.440.
            each->valueType(QString()) == 2 ? each->setIntValue(static_cast<int>(c.value)) : each->setDoubleValue(c.value);
        }
        QApplication::processEvents();
        QLineEdit* edit = each->editor();
        ASSERT_EQ(edit->text().toStdString(), c.shown);
        // Compares the width left for text inside the editor with the width of the text in the
        // editor's own font, so the check holds for whatever font the machine running it has.
        EXPECT_GE(norva::test::textRoom(edit), edit->fontMetrics().horizontalAdvance(edit->text()));
    }
}

// The 代码 box names its instrument as the line under it does, in the language chosen, and again
// when the language changes.
TEST_F(StockTicketTest, TheCodeBoxNamesTheInstrumentInTheLanguage)
{
    auto* users = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    stockAccount();
    makePanel();
    choose("SEHK00700");
    // Reads the box anew at each call, so the same lambda serves before and after a change of
    // language.
    const auto boxName = [this] { return m_ticket->ticketPage()->codeEntry()->lineEdit()->units().join(QLatin1Char(' ')); };
    for (const auto& [language, name] : {std::pair{2, "腾讯控股(en)"}, std::pair{1, "腾讯控股(tc)"}, std::pair{0, "腾讯控股"}}) {
        SCOPED_TRACE(language);
        // Only stores the choice; the panel learns of it from the settingDataChanged call that
        // follows, so both are needed, in this order.
        users->setLanguage(language);
        m_panel->settingDataChanged(5000005, language);
        QApplication::processEvents();
        EXPECT_EQ(boxName().toStdString(), name);
        EXPECT_EQ(m_ticket->tipText(op::kName).toStdString(), name);
    }
    // An instrument taken in a language other than the first is named in it at once.
    users->setLanguage(2);
    // No setting change is announced to the panel here. The name has to come out in English
    // because choosing an instrument reads the stored language itself.
    choose("SEHK00005");
    EXPECT_EQ(boxName().toStdString(), "汇丰控股(en)");
    // The settings object is shared by the whole program, so the first language is put back for
    // the tests that follow.
    users->setLanguage(0);
}

TEST_F(StockTicketTest, TheAmountAndTheBuyingPowerLines)
{
    stockAccount();
    makePanel();
    // This account has no record of per-market figures, so here the bar's text is what the ticket
    // shows, unlike the case where such a record exists.
    m_panel->setBuyingPower(QStringLiteral("123,456.78"));
    choose("SEHK00005");
    cell(op::kPrice)->setDoubleValue(10.5);
    cell(op::kQuantity)->setIntValue(2000);
    // The cells were set from code, so the message for a changed quantity is sent by hand to have
    // the amount worked out: 10.5 times 2000 is 21,000.00.
    m_ticket->handleMsg(96, op::kQuantity, 0, QString(), nullptr);
    EXPECT_EQ(m_ticket->tipText(Ticket::kAmount), QStringLiteral("21,000.00"));
    EXPECT_EQ(m_ticket->tipText(Ticket::kBuyingPower), QStringLiteral("123,456.78"));
    // 100,000 of buying power at 10.5 in lots of 400; no price buys nothing that can be told.
    holding(0, 0);
    // 100,000 divided by 10.5 is 9523.8 shares; 23 whole lots of 400 fit in it, which makes 9200.
    // The portfolio's one line is of 00700 while the ticket shows 00005, so the figure rests on
    // the account's buying power and not on the holding.
    m_ticket->handleMsg(91, op::kPrice, 0, QString(), nullptr);
    EXPECT_EQ(m_ticket->tipText(op::kBuyable), QStringLiteral("9200"));
    cell(op::kPrice)->editor()->clear();
    m_ticket->handleMsg(91, op::kPrice, 0, QString(), nullptr);
    EXPECT_EQ(m_ticket->tipText(op::kBuyable), QStringLiteral("--"));
}

TEST_F(StockTicketTest, TheDateRowFollowsTheValidityCodeInEveryLanguage)
{
    stockAccount();
    makePanel();
    // Taken from the same function the calendar uses and read once, so the expected dates in all
    // three rounds are counted from one day.
    const QDate today = norva::pylon::uicore::calendarToday();
    for (const char* language : {"zh_CN", "zh_HK", "en_US"}) {
        SCOPED_TRACE(language);
        useLanguage(QString::fromLatin1(language));
        m_panel->retranslateUi();
        // Chosen again in each language, so that each round starts from the market's first
        // validity and not from the last one of the round before.
        choose("SEHK00700");
        chooseValidity(1);
        EXPECT_FALSE(rowShown(op::kDate));
        chooseValidity(Ticket::kValidityDate);
        ASSERT_TRUE(rowShown(op::kDate)) << m_ticket->validityList()->currentText().toStdString();
        if (std::string(language) == "en_US") {
            // The stock text of the code, another than the futures table's.
            EXPECT_EQ(m_ticket->validityList()->currentText(), QStringLiteral("Good till Date"));
        }
        auto* date = qobject_cast<norva::pylon::uicore::CSoftCalendarLineEdit*>(m_ticket->ticketPage()->getParamCell(op::kDate));
        // The date offered at first is tomorrow, the day after the calendar's today.
        EXPECT_EQ(date->date(), today.addDays(1));
        // The request is read directly from the ticket without pressing 买入, so the side is given
        // first.
        side(op::kBuy);
        const auto request = m_ticket->GetOrderReqByParam(false);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->time_codition(), 4);
        // The request carries the date in one fixed form whatever the language, as yyyy-MM-dd, and
        // not as the cell displays it.
        EXPECT_EQ(request->expire_datetime(), today.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        chooseValidity(2);
        EXPECT_FALSE(rowShown(op::kDate));
    }
}

// A ticket built in Chinese and switched to English keeps no Chinese caption (方向 was left).
TEST_F(StockTicketTest, ALanguageChangeReachesEveryCaption)
{
    stockAccount();
    makePanel();
    useLanguage(QStringLiteral("en_US"));
    // The language change as the terminal hands it on: the event to every window, the setting.
    QApplication::processEvents();
    // Follows the event run on purpose: the widgets have had their language event by then, and the
    // setting change has to reach the captions the ticket sets itself.
    m_ticket->onSettingChanged(5000005, 2);
    const QStringList left = norva::test::chineseTextsIn(m_ticket);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    // The list that drops from the code box is searched separately, so that captions which show up
    // just while it is open are covered as well.
    const QStringList list = norva::test::chineseTextsIn(m_ticket->ticketPage()->codeEntry()->popup());
    EXPECT_TRUE(list.isEmpty()) << list.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(m_ticket->ticketPage()->getCaption(op::kBuyRadio)->text(), QStringLiteral("Side"));
    // The application's language is shared, and the other cases compare Chinese texts.
    useLanguage(QStringLiteral("zh_CN"));
}

TEST_F(StockTicketTest, AMarketOrderOnOneStockLeavesTheNextOneNumeric)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    // The market type turns the price cell into a text: value type 10, reading 市价, in a disabled
    // row. The checks after it are there to see that state undone, by a new stock and by a new
    // type.
    chooseType(2);
    EXPECT_EQ(cell(op::kPrice)->valueType(QString()), 10);
    EXPECT_EQ(cell(op::kPrice)->text(), QStringLiteral("市价"));
    EXPECT_FALSE(m_ticket->ticketPage()->getParamRow(op::kPrice)->isEnabled());
    EXPECT_FALSE(rowShown(op::kSpread));
    // The next stock starts on its first type, and the price cell agrees with it.
    choose("SEHK00005");
    EXPECT_EQ(m_ticket->orderTypeList()->currentData().toInt(), 4);
    // Value type 6 is the numeric price cell. Type, cell and row are checked together because a
    // list on 4 with a cell still on 市价 would let no price be typed.
    EXPECT_EQ(cell(op::kPrice)->valueType(QString()), 6);
    EXPECT_TRUE(m_ticket->ticketPage()->getParamRow(op::kPrice)->isEnabled());
    EXPECT_DOUBLE_EQ(cell(op::kPrice)->rule(QString()).min.toDouble(), 0.001);
    // Back to a limit type on the same stock: the exchange's range again.
    chooseType(2);
    // Here the instrument stays the same, so the change of type alone has to bring back the
    // number, the row and the range.
    chooseType(3);
    EXPECT_EQ(cell(op::kPrice)->valueType(QString()), 6);
    EXPECT_TRUE(m_ticket->ticketPage()->getParamRow(op::kPrice)->isEnabled());
    choose("NASDAQAAPL");
    // The lowest price is the market's: 0.01 for the US stock, where Hong Kong's was 0.001.
    EXPECT_DOUBLE_EQ(cell(op::kPrice)->rule(QString()).min.toDouble(), 0.01);
}

// 改单 reads the order's price at its own market's decimals whatever order was loaded before:
// Hong Kong's three after a US order's two, and the US two after Hong Kong's three.
TEST_F(StockTicketTest, AModifiedOrdersPriceReadsItsOwnMarketsDecimals)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    // Makes a working buy of 100 with a number built from the code, as in SO-AAPL. The type 3 and
    // the validity 1 exist on both markets, so the exchange, the code and the price are all that
    // differ between the loads.
    const auto order = [](ag::ExchangeCode exchange, const char* code, double price) {
        auto made = std::make_shared<ag::QryClientOrderSubRsp>();
        made->set_order_no(std::string("SO-") + code);
        made->set_exchange_code(exchange);
        made->set_product_code(code);
        made->set_bs_flag(ag::BUY);
        made->set_order_type(static_cast<ag::OrderType>(3));
        made->set_order_validity(static_cast<ag::OrderValidity>(1));
        made->set_price(price);
        made->set_qty(100);
        return made;
    };
    struct Case
    {
        const char* name;
        ag::ExchangeCode exchange;
        const char* code;
        double price;
        const char* text;
    } const cases[] = {
        {"a US order", ag::NASDAQ, "AAPL", 233.02, "233.02"},
        {"Hong Kong's right after it", ag::SEHK, "00700", 380, "380.000"},
        {"Hong Kong's again", ag::SEHK, "00700", 380, "380.000"},
        {"a US order after Hong Kong's", ag::NASDAQ, "AAPL", 189.5, "189.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of these two calls is that of a modify: the order is loaded first, then the
        // ticket leaves the new-order mode. The cases run in sequence on one ticket, because what
        // is checked is whether the decimals of the order before are left behind.
        m_ticket->loadStockOrder(order(c.exchange, c.code, c.price), true);
        m_ticket->setNewOrderMode(false);
        QApplication::processEvents();
        EXPECT_EQ(cell(op::kPrice)->text(), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(cell(op::kPrice)->doubleValue(), c.price);
        // Back to a new order before the next load, so each case loads into a ticket that is not
        // already modifying.
        m_panel->resetTicket();
    }
}

// What a modify or a cancel loads is the order's; back to a new order, the trader's type and
// validity are his again, while the order's terms stay together: its side with its price and
// quantity (a buy's 350.200 and 200 under a sell was the ticket's state after 撤单), and the
// side button follows its direction.
TEST_F(StockTicketTest, ALoadedOrderLeavesTheTradersChoicesForTheNextOne)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    // The three choices differ from the order's (type 4, validity 1, buy), so after the reset it
    // can be told whose values are in the ticket.
    chooseType(3);
    chooseValidity(2);
    direction(op::kSellRadio);
    auto order = std::make_shared<ag::QryClientOrderSubRsp>();
    order->set_order_no("SO-9");
    order->set_exchange_code(ag::SEHK);
    order->set_product_code("00700");
    order->set_bs_flag(ag::BUY);
    order->set_order_type(static_cast<ag::OrderType>(4));
    order->set_order_validity(static_cast<ag::OrderValidity>(1));
    order->set_price(350.2);
    order->set_qty(200);
    // The order's pre-market flag over the trader's 不允许 for his next ones.
    order->set_extended_trading(ag::EXTENDED_TRADING_Y);
    m_ticket->radio(Ticket::kPreMarketNo)->setChecked(true);
    for (const bool modify : {true, false}) {
        SCOPED_TRACE(modify ? "modify" : "cancel");
        // Both uses load the same order; a modify then leaves the new-order mode while a cancel
        // stays in it, and the reset has to restore the trader's choices from either.
        m_ticket->loadStockOrder(order, modify);
        m_ticket->setNewOrderMode(!modify);
        EXPECT_EQ(m_ticket->orderTypeList()->currentData().toInt(), 4);
        EXPECT_EQ(m_ticket->validityList()->currentData().toInt(), 1);
        EXPECT_TRUE(m_ticket->radio(op::kBuyRadio)->isChecked());
        EXPECT_TRUE(m_ticket->isPreMarketAllowed()) << "the loaded order's own flag";
        // Type, validity and pre-market choice go back to the trader's. Price, quantity and side
        // stay the order's, 350.2, 200 and buy, since a price kept under the other side would be
        // an order nobody entered.
        m_panel->resetTicket();
        EXPECT_FALSE(m_ticket->isPreMarketAllowed()) << "the trader's choice again";
        EXPECT_EQ(m_ticket->orderTypeList()->currentData().toInt(), 3);
        EXPECT_EQ(m_ticket->validityList()->currentData().toInt(), 2);
        EXPECT_NEAR(cell(op::kPrice)->doubleValue(), 350.2, 1e-9);
        EXPECT_EQ(cell(op::kQuantity)->intValue(), 200);
        EXPECT_TRUE(m_ticket->radio(op::kBuyRadio)->isChecked());
        EXPECT_FALSE(m_ticket->radio(op::kSellRadio)->isChecked());
        EXPECT_EQ(m_ticket->side(), op::kBuy);
        EXPECT_TRUE(buttonShown(op::kBuy));
        EXPECT_FALSE(buttonShown(op::kSell));
        // The trader's sell again for the next round.
        direction(op::kSellRadio);
    }
}

TEST_F(StockTicketTest, ResultsOfRequestsAndPushes)
{
    auto error = std::make_shared<norva::base::ErrorMsg>();
    error->set_err_msg("提交的订单已被系统拒绝。");
    struct ErrorCase
    {
        int type;
        const char* heading;
    } const errors[] = {{409, "改单失败！"}, {407, "撤单失败！"}, {405, "委托失败！"}, {6, ""}};
    for (const ErrorCase& c : errors) {
        // The request type picks the heading: 409 a change, 407 a cancel, 405 a new order. Type 6
        // belongs to a trade push and has no failure heading, so it stays empty while the detail
        // is still given.
        const CStockTipContent tip = stockTipContent(error, error, c.type);
        EXPECT_EQ(tip.heading, QString::fromUtf8(c.heading)) << c.type;
        EXPECT_EQ(tip.detail, QStringLiteral("提交的订单已被系统拒绝。"));
        EXPECT_EQ(tip.title, QStringLiteral("系统警告"));
        EXPECT_EQ(tip.icon, QStringLiteral("norva_ico_fail"));
    }
    error->set_err_msg("<b>余额不足</b>");
    // The server's text must come through character for character, tags included, and not be taken
    // as markup.
    EXPECT_EQ(stockTipContent(error, error, 405).detail, QStringLiteral("<b>余额不足</b>")) << "plain text";
    // The client's own time-out (code 1): a new order's state is unknown, never a failure; an
    // unanswered cancel or modify stays told as failed.
    auto unanswered = std::make_shared<norva::base::ErrorMsg>();
    // The number is what marks the client's own time-out; the text alone does not decide. For 405
    // it turns the card into a warning of an unknown result, since the order may have reached the
    // market and a trader told "failed" could place it twice.
    unanswered->set_err_id(1);
    unanswered->set_err_msg("委托状态未知，请查询委托");
    struct UnansweredCase
    {
        int type;
        const char* heading;
        const char* icon;
    } const timedOut[] = {{405, "委托结果未知！", "img_global_msg_dialog_warning"},
                          {407, "撤单失败！", "norva_ico_fail"},
                          {409, "改单失败！", "norva_ico_fail"}};
    for (const UnansweredCase& c : timedOut) {
        const CStockTipContent tip = stockTipContent(nullptr, unanswered, c.type);
        EXPECT_EQ(tip.heading, QString::fromUtf8(c.heading)) << c.type;
        EXPECT_EQ(tip.icon, QString::fromUtf8(c.icon)) << c.type;
        // The unknown card's words end as the futures card's do, with "。".
        EXPECT_EQ(tip.detail, c.type == 405 ? QStringLiteral("委托状态未知，请查询委托。")
                                            : QStringLiteral("委托状态未知，请查询委托"))
            << c.type;
    }

    // Price and quantity differ for each purpose (189.5 and 10 ordered, 189.25 and 4 filled, 6
    // outstanding), so a card that reads the wrong field shows a number that gives it away.
    ag::QryClientOrderSubRsp order;
    order.set_product_code("AAPL");
    order.set_exchange_code(ag::NASDAQ);
    order.set_bs_flag(ag::SELL);
    order.set_order_type(ag::PRICE_LIMIT_ORDER);
    order.set_price(189.5);
    order.set_qty(10);
    order.set_exec_price(189.25);
    order.set_exec_qty(4);
    order.set_outstand_qty(6);
    struct Case
    {
        int type;
        int exchange;
        int orderType;
        int status;
        const char* action;
        const char* heading;
        const char* price;
        const char* quantity;
    } const cases[] = {
        {405, ag::NASDAQ, 3, 4, "", "委托已经提交成功", "189.50", "10"},
        {405, ag::SEHK, 4, 4, "", "委托已经提交成功", "189.500", "10"},
        {405, ag::SEHK, 2, 4, "", "委托已经提交成功", "市价", "10"},
        {407, ag::NASDAQ, 3, 6, "Cancel", "撤单响应成功", "189.50", "6"},
        {407, ag::NASDAQ, 3, 8, "Cancel", "撤单响应成功", "189.50", "10"},
        {409, ag::SEHK, 4, 4, "", "改单响应成功", "189.500", "10"},
        {6, ag::NASDAQ, 3, 6, "", "您的委托订单已成交", "189.25", "4"},
    };
    // The price follows the order's market and type: 189.50 for NASDAQ, 189.500 for SEHK, 市价 for
    // type 2. The quantity follows the event: a fill (6) tells the executed 4 at 189.25, a cancel
    // in status 6 the outstanding 6, and one in status 8 the whole 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.price);
        order.set_exchange_code(static_cast<ag::ExchangeCode>(c.exchange));
        order.set_order_type(static_cast<ag::OrderType>(c.orderType));
        order.set_order_status(static_cast<ag::OrderStatus>(c.status));
        order.set_last_order_action_code(c.action);
        const CStockTipContent tip = stockTipContent(carrierOf(order, c.type), nullptr, c.type);
        EXPECT_EQ(tip.heading, QString::fromUtf8(c.heading));
        EXPECT_EQ(tip.title, QStringLiteral("消息提示"));
        EXPECT_EQ(tip.values.value(0), QStringLiteral("AAPL"));
        EXPECT_EQ(tip.values.value(1), QStringLiteral("卖出"));
        EXPECT_EQ(tip.values.value(2), QString::fromUtf8(c.price));
        EXPECT_EQ(tip.values.value(3), QString::fromUtf8(c.quantity));
        ASSERT_EQ(tip.rows.size(), 4);
        EXPECT_EQ(tip.rows.at(0).first, QStringLiteral("代码:"));
        EXPECT_EQ(tip.rows.at(1).first, QStringLiteral("方向:"));
        EXPECT_EQ(tip.rows.at(2).first, QStringLiteral("价格:"));
        EXPECT_EQ(tip.rows.at(3).first, QStringLiteral("数量:"));
    }
    // Bytes that are no order show nothing.
    auto broken = std::make_shared<ag::TradeMsgCarrier>();
    // The length is given so the bytes are taken as they are. Three bytes of 0xff start a varint
    // that never ends, which protobuf refuses to parse, so the tip has no values.
    broken->set_data(std::string("\xff\xff\xff", 3));
    EXPECT_TRUE(stockTipContent(broken, nullptr, 405).values.isEmpty());

    // On the panel: a futures account current shows nothing; the stock account's 405 the result
    // view, its 6 the popup.
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    stockAccount();
    // stockAccount() has just made S2001 current, so the futures account is set again before the
    // panel is made.
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    makePanel();
    order.set_exchange_code(ag::SEHK);
    // The same carrier is sent twice, first under the futures account and then under the stock
    // account, so the account is the only thing that can make the difference.
    m_panel->slotOrerNotify(carrierOf(order, 405), nullptr, 405);
    QApplication::processEvents();
    EXPECT_FALSE(m_panel->resultView()->isVisible());
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    m_panel->slotOrerNotify(carrierOf(order, 405), nullptr, 405);
    QApplication::processEvents();
    EXPECT_TRUE(m_panel->resultView()->isVisible());
    // Put away so that the next check can tell the popup of a trade (6) from the result view of a
    // request (405).
    m_panel->resultView()->hide();
    m_panel->slotOrerNotify(carrierOf(order, 6), nullptr, 6);
    QApplication::processEvents();
    EXPECT_FALSE(m_panel->resultView()->isVisible());
    auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing();
    // The popup is one shared dialog that existing() finds without making it, so a null here means
    // the trade push opened none.
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->contentTitleText()->text(), QStringLiteral("您的委托订单已成交"));
    // The dialog is not part of the panel and would still be showing in a later test.
    popup->hide();
    // The client's refusal of a change.
    m_panel->slotOrerNotify(nullptr, error, 409);
    QApplication::processEvents();
    EXPECT_TRUE(m_panel->resultView()->isVisible());
}

// The trade panel hands its instrument over (the tool bar's code) before the panel's first
// activation has built the ticket's rows: the rows take it when they come, the last one winning.
// The quick box's order is the ticket's, at the ticket's instrument's own price: in the US
// post-market an instrument without a price of that session stands on its own intraday last,
// never on the price of the instrument before it, and so does the form the box opens.
TEST_F(StockTicketTest, TheQuickBoxsOrderIsAtItsInstrumentsOwnPrice)
{
    stockAccount();
    makePanel();
    // In this session a stock may have no price of its own yet, the situation in which the price
    // of the instrument before could slip through.
    m_ticket->ticketPage()->slotUsStockSessionType(norva::quote::POST_MARKET);
    // Stores a quote of the given last price as the feed would. The price is a whole number scaled
    // by the precision: 388600 with three decimals is 388.6, and 23302 with two is 233.02. Both
    // levels, 0 and 1, are written under the same key, such as SEHK_00700_0. In this helper 15
    // selects the SEHK prefix and any other exchange the NASDAQ one.
    const auto snapshot = [this](int exchange, const char* code, int precision, std::int64_t last) {
        for (int level : {0, 1}) {
            auto record = std::make_shared<norva::quote::QuoteSnapshot>();
            record->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
            record->mutable_common_info()->set_instr_code(code);
            record->mutable_common_info()->set_precision(static_cast<std::uint32_t>(precision));
            record->set_last(last);
            record->set_sub_quote_type(static_cast<norva::quote::SubQuoteMsgType>(level));
            const std::string key = std::string(exchange == 15 ? "SEHK_" : "NASDAQ_") + code + "_0";
            m_user->setData(dc::recordTypeId<norva::quote::QuoteSnapshot>(), key, record);
        }
        QApplication::processEvents();
    };
    choose("SEHK00700");
    snapshot(15, "00700", 3, 388600);
    ASSERT_DOUBLE_EQ(cell(op::kPrice)->doubleValue(), 388.6);
    choose("NASDAQAAPL");
    // Until AAPL's own quote comes the ticket has no last price for it; 0 stands for "none", and
    // the 388.6 of 00700 must be gone.
    EXPECT_DOUBLE_EQ(m_ticket->ticketPage()->lastPrice(), 0) << "no price of 00700's is AAPL's";
    snapshot(36, "AAPL", 2, 23302);
    EXPECT_DOUBLE_EQ(cell(op::kPrice)->doubleValue(), 233.02);
    // NaN as the price says that the quick box has none to give, so the form has to take the
    // ticket's own price.
    m_panel->showFastOrderForm(1, false, std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    const auto request = m_panel->confirmForm()->confirmedOrderReq();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->instr_code(), "AAPL");
    // The request holds the price as a scaled whole number too, 233.02 as 23302. The volume of 1
    // is the one passed to the form.
    EXPECT_EQ(request->price(), 23302);
    EXPECT_EQ(request->vol(), 1u);
    m_panel->confirmForm()->closeForm();
}

// The panel is handed its instruments while it has no rows to put them in. It keeps the last one,
// takes none of them into the ticket yet, and fills the rows from it when the first showing builds
// them.
TEST_F(StockTicketTest, AnInstrumentGivenBeforeTheRowsIsTakenWithThem)
{
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        const char* code;
        const char* title;
        int lot;
    };
    const Case cases[] = {
        {"one instrument", {"SEHK_00005"}, "00005", "汇丰控股", 400},
        {"the last of two", {"SEHK_00005", "SEHK_00700"}, "00700", "腾讯控股", 100},
    };
    stockAccount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As at the terminal's start: the panel is made before the windows are up.
        CCommonPage::setUiReady([] { return false; });
        // Replacing the host destroys the panel of the case before it, so each case starts with a
        // panel that has not been built.
        m_host = std::make_unique<CRecordingHost>();
        m_host->resize(1400, 900);
        m_panel = new CPanelStocksLogined(m_host.get(), m_host.get(), services());
        m_panel->createUI();
        m_ticket = m_panel->ticket();
        ASSERT_FALSE(m_panel->isInitialised());
        ASSERT_FALSE(m_ticket->isBuilt());
        for (const char* key : c.keys) {
            // Looked up in the contract table, whose keys join exchange and code with an
            // underscore.
            m_panel->SetCode(m_dataCenter->getContractData()->findInstrumentByKey(key));
        }
        // The ticket itself must not claim an instrument yet, since there are no cells to agree
        // with it.
        EXPECT_FALSE(m_ticket->getCurrentInstrument());
        // Has to come before the host is shown: the showing is what builds the page, and it does
        // so only once the pages count as ready.
        CCommonPage::setUiReady(nullptr);
        m_panel->setGeometry(0, 0, 1400, 900);
        m_host->show();
        QApplication::processEvents();
        ASSERT_TRUE(m_panel->isInitialised());
        ASSERT_TRUE(m_ticket->isBuilt());
        ASSERT_TRUE(m_ticket->getCurrentInstrument());
        EXPECT_EQ(m_ticket->getCurrentInstrument()->base().instr_code(), c.code);
        EXPECT_EQ(m_ticket->tipText(op::kName), QString::fromUtf8(c.title));
        // The lot tells that the whole choice was carried out and not just the name filled in: 400
        // for 00005 and 100 where 00700 came last.
        EXPECT_EQ(cell(op::kQuantity)->intValue(), c.lot);
        EXPECT_EQ(m_ticket->orderTypeTexts().size(), 5);
    }
}

// An activation that reaches the panel while it is hidden (a focus passed up before the trading
// widget shows it) builds nothing: the first showing builds the ticket whole, its rows shown.
TEST_F(StockTicketTest, AHiddenPanelIsBuiltOnItsFirstShowing)
{
    stockAccount();
    m_host = std::make_unique<CRecordingHost>();
    m_host->resize(1400, 900);
    m_panel = new CPanelStocksLogined(m_host.get(), m_host.get(), services());
    m_panel->createUI();
    m_panel->setGeometry(0, 0, 1400, 900);
    m_ticket = m_panel->ticket();
    // Hidden explicitly and before the host is shown, because Qt shows the children along with
    // their parent unless they were hidden by a call.
    m_panel->hide();
    m_host->show();
    QApplication::processEvents();
    // Sends the activation message that would otherwise build the page. The panel has to look at
    // its own visibility and leave the building to the show() below, so that the rows are not made
    // inside a hidden widget.
    m_panel->handleMsg(norva::pylon::uicore::msg::MsgFocusIn, 0, 0, QString(), nullptr);
    EXPECT_FALSE(m_panel->isInitialised());
    EXPECT_FALSE(m_ticket->isBuilt());
    m_panel->show();
    QApplication::processEvents();
    ASSERT_TRUE(m_panel->isInitialised());
    ASSERT_TRUE(m_ticket->isBuilt());
    choose("SEHK00700");
    EXPECT_TRUE(cell(op::kPrice)->isVisible());
    EXPECT_TRUE(buttonShown(op::kBuy));
}

TEST_F(StockTicketTest, RowCommandsWithoutAPendingRowDoNothing)
{
    stockAccount();
    makePanel();
    choose("SEHK00700");
    // 5000020 with 17 is a row's modify command and 5000021 with 18 its cancel. The row pointer is
    // null here; both must count as handled and leave the ticket, the form and the current order
    // untouched.
    EXPECT_TRUE(m_panel->handleMsg(5000020, 17, 0, QStringLiteral("STOCK"), nullptr));
    EXPECT_FALSE(m_ticket->isModifyMode());
    EXPECT_TRUE(buttonShown(op::kBuy));
    EXPECT_TRUE(m_panel->handleMsg(5000021, 18, 0, QStringLiteral("STOCK"), nullptr));
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    EXPECT_FALSE(m_panel->currentOrder());
}

// Adds the trade gateway to the ticket. A test calls login() first, then place() or a row command
// fills the ticket and opens the confirm form, confirm() presses OK, and sentAdd() or
// waitCarrier() returns what the gateway received. Between two presses of OK the cases wait 600
// ms, longer than the button ignores a repeated press.
class StockTicketWireTest : public StockTicketTest
{
protected:
    // Leaves a logged-in account, a built panel and a quiet wire. The account starts logged out so
    // that the wait proves the gateway's answer set the flag, and the panel is made after it so
    // that its first load runs under a live session.
    void login()
    {
        startClients();
        stockAccount(false);
        m_zhongTai->DoStockInitLogin("S2001", kPassword);
        ASSERT_TRUE(waitFor([&] { return m_dataCenter->getAccount("S2001")->getAccountInfo()->is_login(); }, 20000));
        m_dataCenter->setCurrentAccount(std::string("S2001"));
        makePanel();
        m_ticket->setNewOrderMode(true);
        // The panel's first showing reloads the account: its answers come before the test's records.
        ASSERT_TRUE(waitFor([&] { return m_trade->carriers("cmd /stock", "CLIENT_ORDER_REQ").size() >= 2; }, 20000));
        // Time for the answers to those requests to be stored; one that came later could overwrite
        // a record a test had just published.
        QTest::qWait(800);
    }

    // Fills the ticket in the order its parts depend on: the instrument resets the type, the type
    // decides whether the price cell takes a number, and the values come last. It ends with the
    // form open. For a buy the direction is left as the ticket has it, so a test that has sold
    // before must turn it back itself.
    void place(const char* key, int type, double price, int quantity, int sideId)
    {
        choose(key);
        chooseType(type);
        cell(op::kPrice)->setDoubleValue(price);
        cell(op::kQuantity)->setIntValue(quantity);
        if (sideId == op::kSell) {
            // The sell button is shown only with the sell direction, so this has to come before
            // the press.
            direction(op::kSellRadio);
        }
        press(sideId);
    }

    // OK on the form; with the answer awaited, its result view and popup are put away.
    void confirm(bool answered = true)
    {
        // With answered false it returns right after OK, for tests that want to look at the result
        // view or the popup themselves, or that expect no answer at all.
        ASSERT_TRUE(m_panel->confirmForm()->isVisible());
        QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
        QApplication::processEvents();
        if (!answered) {
            return;
        }
        ASSERT_TRUE(waitFor([&] { return m_panel->resultView()->isVisible(); }, 20000));
        m_panel->resultView()->hide();
        // A fill may follow the answer at once; the short wait lets its popup open, so that it is
        // closed here and does not cover the next order.
        QTest::qWait(200);
        if (auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing()) {
            popup->hide();
        }
    }

    // Counts the new orders the gateway has received from zero and waits up to 20 seconds for the
    // one asked for. A test that sends several keeps its own running index.
    json sentAdd(size_t index) { return m_trade->waitCarrier("cmd /stock", "ORDER_ACTION_ADD_REQ", index, 20000); }
};

TEST_F(StockTicketWireTest, AnEnhancedLimitBuyGoesOutAsShownAndOnce)
{
    login();
    place("SEHK00700", 4, 350.2, 100, op::kBuy);
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    // A price clicked while the form is open does not change what goes out.
    m_panel->setPrice(QStringLiteral("351"));
    // Three presses in all, two as a double click and one more. The form has to take the first and
    // ignore the others, or the trader would hold the position twice.
    QTest::mouseDClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    const json sent = sentAdd(0);
    ASSERT_TRUE(sent.is_object());
    const json& inner = sent["inner"];
    EXPECT_EQ(field(inner, "price"), "350.2");
    EXPECT_EQ(field(inner, "qty"), "100");
    EXPECT_EQ(field(inner, "bs_flag"), "BUY");
    EXPECT_EQ(field(inner, "order_type"), "ENHANCED_PRICE_LMT_ODR");
    EXPECT_EQ(field(inner, "order_validity"), "GFD");
    EXPECT_EQ(field(inner, "reference"), "PC");
    EXPECT_EQ(field(inner, "client_acc_code"), "S2001");
    EXPECT_EQ(field(inner, "product_code"), "00700");
    EXPECT_EQ(field(inner, "exchange_code"), "SEHK");
    EXPECT_EQ(field(inner, "extended_trading"), "") << "a Hong Kong order carries no pre-market flag";
    // A second order would arrive after the first was read, so the count is taken only after a
    // pause.
    QTest::qWait(500);
    EXPECT_EQ(m_trade->carriers("cmd /stock", "ORDER_ACTION_ADD_REQ").size(), 1u) << "one order however often OK was pressed";
    {
        QTemporaryFile bytes;
        ASSERT_TRUE(bytes.open());
        bytes.write(QByteArray::fromHex(QByteArray::fromStdString(sent["carrier"].value("data", ""))));
        bytes.flush();
        QProcess protoc;
        protoc.setStandardInputFile(bytes.fileName());
        protoc.start(QStringLiteral(NORVA_PROTOC), {QStringLiteral("-I" NORVA_SOURCE_DIR "/proto/Trade/ayers"),
                                                    QStringLiteral("--decode=norva.ayers_gateway.OrderActionAddReq"),
                                                    QStringLiteral("ayers_data.proto")});
        ASSERT_TRUE(protoc.waitForFinished(30000));
        const QString decoded = QString::fromUtf8(protoc.readAllStandardOutput());
        for (const char* line : {"price: 350.2", "qty: 100", "bs_flag: BUY", "order_type: ENHANCED_PRICE_LMT_ODR",
                                 "order_validity: GFD", "reference: \"PC\""}) {
            EXPECT_TRUE(decoded.contains(QString::fromLatin1(line))) << line << "\n" << decoded.toStdString();
        }
    }
    // The order's push tells it was placed; the limit under the market works until the market
    // falls to it, and its trade push comes as the popup.
    ASSERT_TRUE(waitFor([&] { return m_panel->resultView()->isVisible(); }, 20000));
    ASSERT_TRUE(m_trade->tell(json::array({"market", "/stock", "00700", 350.2})));
    ASSERT_TRUE(waitFor([&] {
        auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing();
        return popup != nullptr && popup->isVisible();
    }, 20000));
    EXPECT_EQ(norva::pylon::uicore::CGlobalMessageDialog::existing()->contentTitleText()->text(),
              QStringLiteral("您的委托订单已成交"));
}

TEST_F(StockTicketWireTest, TheUsPreMarketChoiceShownIsTheOneSent)
{
    login();
    struct Case
    {
        int radio;
        const char* flag;
    } const cases[] = {{Ticket::kPreMarketYes, "EXTENDED_TRADING_Y"}, {Ticket::kPreMarketNo, "EXTENDED_TRADING_N"}};
    size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        choose("NASDAQAAPL");
        // Set after the instrument is chosen. place() chooses the same instrument once more, so
        // the choice also has to outlast that repeat.
        m_ticket->radio(c.radio)->setChecked(true);
        place("NASDAQAAPL", 3, 189.5, 10, op::kBuy);
        ASSERT_TRUE(m_panel->confirmForm()->isVisible());
        // Flipped behind the form: the form's choice goes.
        m_ticket->radio(c.radio == Ticket::kPreMarketYes ? Ticket::kPreMarketNo : Ticket::kPreMarketYes)->setChecked(true);
        // The radio in the ticket now says the opposite of the form. What is sent must be the
        // request the form was opened with, as that is what the trader read and confirmed.
        confirm();
        const json sent = sentAdd(index++);
        ASSERT_TRUE(sent.is_object());
        EXPECT_EQ(field(sent["inner"], "extended_trading"), c.flag);
        EXPECT_EQ(field(sent["inner"], "exchange_code"), "NASDAQ");
        EXPECT_EQ(field(sent["inner"], "price"), "189.5");
    }
}

// 价格 emptied by the trader stays empty, Hong Kong and US alike: 买入 says so and nothing goes, the
// same press with a price typed sends that price. A "-" at the lowest price stays on it.
TEST_F(StockTicketWireTest, AnEmptiedPriceIsRefusedAndATypedOneGoes)
{
    login();
    struct Case
    {
        const char* key;
        const char* typed;
        const char* sent;
        const char* bottom;
    } const cases[] = {{"SEHK00700", "388.2", "388.2", "0.001"}, {"NASDAQAAPL", "189.5", "189.5", "0.01"}};
    size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        choose(c.key);
        // Type 3 is the limit order both markets have, so the same steps serve both rounds.
        chooseType(3);
        cell(op::kQuantity)->setIntValue(100);
        CParameterCell* price = cell(op::kPrice);
        price->editor()->setFocus();
        price->editor()->selectAll();
        QTest::keyClick(price->editor(), Qt::Key_Backspace);
        // Leaving the cell is the moment a default or the lowest price could be filled in, so the
        // text is checked after it.
        QTest::keyClick(price->editor(), Qt::Key_Tab);
        EXPECT_EQ(price->text(), QString()) << "no default in the emptied cell";
        CBoxWatch box;
        // Armed before the press, so that a box opened while the press is still being handled is
        // seen.
        box.arm(m_panel);
        press(op::kBuy);
        ASSERT_TRUE(waitFor([&] { return box.seen; }));
        EXPECT_EQ(box.text, QStringLiteral("请输入价格"));
        EXPECT_FALSE(m_panel->confirmForm()->isVisible());
        QTest::qWait(300);
        // The index equals the number of orders sent in the rounds before, so the refused press
        // must have added none: 0 in the first round and 1 in the second.
        EXPECT_EQ(m_trade->carriers("cmd /stock", "ORDER_ACTION_ADD_REQ").size(), index);

        // The lowest price: a "-" stays on it and 买入 has a price to send.
        price->editor()->setFocus();
        QTest::keyClicks(price->editor(), QString::fromLatin1(c.bottom));
        // One tick below 0.001 would be 0, which is no price. The cell has to keep its text and
        // not go empty, or 买入 would again have nothing to send.
        QTest::keyClick(price->editor(), '-');
        EXPECT_EQ(price->text(), QString::fromLatin1(c.bottom));

        price->editor()->selectAll();
        QTest::keyClicks(price->editor(), QString::fromLatin1(c.typed));
        QTest::keyClick(price->editor(), Qt::Key_Tab);
        press(op::kBuy);
        confirm();
        const json sent = sentAdd(index++);
        ASSERT_TRUE(sent.is_object());
        EXPECT_EQ(field(sent["inner"], "price"), c.sent);
        EXPECT_EQ(field(sent["inner"], "qty"), "100");
    }
}

TEST_F(StockTicketWireTest, AQuantityOffTheLotIsRefusedAndNothingGoes)
{
    login();
    // 150 is one and a half lots of 100. The form opens all the same, since the lot is checked
    // when OK is pressed and not before.
    place("SEHK00700", 4, 350.2, 150, op::kBuy);
    CBoxWatch box;
    box.arm(m_panel);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return box.seen; }));
    EXPECT_EQ(box.text, QStringLiteral("请输入正确数量(每手股数100)"));
    EXPECT_TRUE(m_panel->confirmForm()->isVisible()) << "the form stays";
    m_panel->confirmForm()->closeForm();
    // A one-click order of 150 with the ticket at 100: its own quantity is what is checked.
    cell(op::kQuantity)->setIntValue(100);
    m_panel->showFastOrderForm(150, false, std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    CBoxWatch fast;
    fast.arm(m_panel);
    // Past the button's debounce of the first press.
    QTest::qWait(600);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return fast.seen; }));
    EXPECT_EQ(fast.text, QStringLiteral("请输入正确数量(每手股数100)"));
    m_panel->confirmForm()->closeForm();
    QTest::qWait(500);
    // Covers both refused presses at once, after a pause in which an order would have arrived.
    EXPECT_TRUE(m_trade->carriers("cmd /stock", "ORDER_ACTION_ADD_REQ").empty());
    // The one-click order of two lots goes with its own quantity.
    cell(op::kPrice)->setDoubleValue(350.2);
    // 200 while the ticket still says 100, and a sell while its direction is buy: quantity and
    // side have to be those given to the form.
    m_panel->showFastOrderForm(200, true, std::numeric_limits<double>::quiet_NaN());
    QTest::qWait(600);
    // The first new order of this test to reach the gateway, so it is found at index 0.
    confirm();
    const json sent = sentAdd(0);
    EXPECT_EQ(field(sent["inner"], "qty"), "200");
    EXPECT_EQ(field(sent["inner"], "bs_flag"), "SELL");
}

// A quick box's half: the form and the order at the price the half showed at the press, on the
// market's grid, with the ticket's type, whatever 价格 is set to before 确定; a market order
// keeps its own price.
TEST_F(StockTicketWireTest, AFastOrderGoesAtThePriceOfTheHalfPressed)
{
    login();
    struct Case
    {
        const char* name;
        const char* key;
        int type;
        double shown;
        bool sell;
        const char* sent;  // nullptr: the ticket's own market order
    } const cases[] = {
        {"Hong Kong's buy half", "SEHK00700", 4, 351.4, false, "351.4"},
        {"Hong Kong's sell half, on the 0.2 band", "SEHK00700", 4, 349.79, true, "349.8"},
        {"a US buy half, a cent", "NASDAQAAPL", 3, 233.504, false, "233.5"},
        {"a market order", "SEHK00700", 2, 351.4, false, nullptr},
    };
    size_t index = 0;
    // The price shown by the half is put on the market's grid before it goes: 349.79 becomes
    // 349.8, the nearest multiple of 0.2, and 233.504 becomes 233.5, the nearest cent. 351.4 is on
    // the grid already and stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.key);
        chooseType(c.type);
        if (c.sent != nullptr) {
            // Skipped for the market order, whose price cell holds 市价 and takes no number.
            cell(op::kPrice)->setDoubleValue(350.2);
        }
        cell(op::kQuantity)->setIntValue(100);
        // Taken before the form opens, as the measure for it: the form must have the ticket's
        // order type, and for a market order the ticket's price too, whatever the half showed.
        const auto ticketOrder = m_ticket->GetOrderReqByParam(false);
        ASSERT_TRUE(ticketOrder);
        m_panel->showFastOrderForm(100, c.sell, c.shown);
        ASSERT_TRUE(m_panel->confirmForm()->isVisible());
        const auto shown = m_panel->confirmForm()->confirmedOrderReq();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->order_type(), ticketOrder->order_type());
        if (c.sent == nullptr) {
            EXPECT_EQ(shown->price(), ticketOrder->price());
        } else {
            // A price of 340 set in the ticket behind the open form; the order must still go at
            // the half's price.
            m_panel->setPrice(QStringLiteral("340"));
        }
        QTest::qWait(600);
        confirm();
        const json sent = sentAdd(index++);
        ASSERT_TRUE(sent.is_object());
        if (c.sent != nullptr) {
            EXPECT_EQ(field(sent["inner"], "price"), c.sent);
        }
        EXPECT_EQ(field(sent["inner"], "bs_flag"), c.sell ? "SELL" : "BUY");
        // Cuts the exchange name off the key, four letters for SEHK and six for NASDAQ, which
        // leaves the bare code.
        EXPECT_EQ(field(sent["inner"], "product_code"), std::string(c.key).substr(c.key[0] == 'S' ? 4 : 6));
    }
}

TEST_F(StockTicketWireTest, AChangeOffTheLotIsRefusedAsANewOrderIs)
{
    login();
    ASSERT_TRUE(waitFor([&] {
        return m_panel->tabPage()->pendingOrderModel() != nullptr &&
               m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2"));
    }, 20000));
    auto row = std::dynamic_pointer_cast<CPendingOrderStocksData>(
        m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2")));
    ASSERT_TRUE(row);
    // Passes the row as its table base class, the way a row taken straight from the model is
    // passed.
    m_panel->handleMsg(5000020, 17, 0, QStringLiteral("STOCK"), static_cast<norva::pylon::uicore::IBaseHpfTableData*>(row.get()));
    ASSERT_TRUE(m_ticket->isModifyMode());
    cell(op::kQuantity)->setIntValue(150);
    press(op::kModify);
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    CBoxWatch box;
    box.arm(m_panel);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return box.seen; }));
    EXPECT_EQ(box.text, QStringLiteral("请输入正确数量(每手股数100)"));
    EXPECT_TRUE(m_panel->confirmForm()->isVisible()) << "the form stays";
    // A refused change must leave the ticket in modify mode, so the trader can correct the
    // quantity without picking the row again.
    EXPECT_TRUE(m_ticket->isModifyMode()) << "the change is still the ticket's";
    QTest::qWait(500);
    EXPECT_TRUE(m_trade->carriers("cmd /stock", "ORDER_ACTION_UPDATE_REQ").empty());
    // Closed, the quantity made whole lots: the change goes with it.
    m_panel->confirmForm()->closeForm();
    // Three whole lots. The change goes out as an update of SO-2 and not as a new order.
    cell(op::kQuantity)->setIntValue(300);
    press(op::kModify);
    QTest::qWait(600);
    confirm(false);
    const json update = m_trade->waitCarrier("cmd /stock", "ORDER_ACTION_UPDATE_REQ", 0, 20000);
    ASSERT_TRUE(update.is_object());
    EXPECT_EQ(field(update["inner"], "order_no"), "SO-2");
    EXPECT_EQ(field(update["inner"], "qty"), "300");
}

TEST_F(StockTicketWireTest, ModifyAfterAFillIsRefusedModifyAndCancelSendTheRowsOrder)
{
    login();
    ASSERT_TRUE(waitFor([&] {
        return m_panel->tabPage()->pendingOrderModel() != nullptr &&
               m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2"));
    }, 20000));
    auto row = std::dynamic_pointer_cast<CPendingOrderStocksData>(
        m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2")));
    ASSERT_TRUE(row);
    // Kept for later: it is copied to make the filled record, and published again to bring the
    // order back to work.
    const auto working = row->order();

    // Modify: the ticket takes the order, then it is filled before 修改 is confirmed.
    const auto caption = [&]() -> QWidget* {
        // Finds the title by its text in the widget tree at each call, because the ticket gives no
        // accessor for it here. It depends on the Chinese caption.
        for (auto* text : m_ticket->findChildren<norva::pylon::uicore::CSimpleTextWidget*>()) {
            if (text->text() == QStringLiteral("交易")) {
                return text;
            }
        }
        return nullptr;
    };
    ASSERT_NE(caption(), nullptr);
    EXPECT_TRUE(caption()->isVisible());
    m_panel->handleMsg(5000020, 17, 0, QStringLiteral("STOCK"), static_cast<norva::pylon::uicore::IBaseHpfTableData*>(row.get()));
    EXPECT_TRUE(m_ticket->isModifyMode());
    EXPECT_TRUE(buttonShown(op::kModify));
    // "改单中" takes the title's place: the caption gives way, the hide button stays uncovered.
    const QRect banner = m_ticket->modifyingBanner()->geometry();
    EXPECT_FALSE(caption()->isVisible());
    EXPECT_TRUE(banner.contains(caption()->mapTo(m_ticket, caption()->rect().center())));
    QWidget* hide = nullptr;
    for (auto* button : m_ticket->findChildren<norva::pylon::uicore::CPushButton*>()) {
        if (button->id() == 301) {
            hide = button;
        }
    }
    ASSERT_NE(hide, nullptr);
    // Both rectangles are in the ticket's coordinates: the button's corner is mapped up to the
    // ticket, since its own geometry is relative to its direct parent.
    EXPECT_FALSE(banner.intersects(QRect(hide->mapTo(m_ticket, QPoint(0, 0)), hide->size())));
    EXPECT_NEAR(cell(op::kPrice)->doubleValue(), 350.2, 1e-9);
    EXPECT_EQ(cell(op::kQuantity)->intValue(), 200);
    // A copy, so that setting the status does not change the working record the panel may still
    // hold and the test needs again.
    auto filled = std::make_shared<ag::QryClientOrderSubRsp>(*working);
    filled->set_order_status(ag::FEX);
    publish(filled);
    // The order has to have left the pending list before 修改 is pressed, or the press could still
    // find it working.
    ASSERT_TRUE(waitFor([&] { return !m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2")); }));
    press(op::kModify);
    // The form opens and OK is accepted, and only then is the order found filled. The answer is a
    // popup and no request goes out, so there is no result view to wait for.
    confirm(false);
    auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentTitleText()->text(), QStringLiteral("订单已成交，改单失败"));
    popup->hide();
    EXPECT_FALSE(m_ticket->isModifyMode());
    EXPECT_TRUE(caption()->isVisible());
    QTest::qWait(300);
    EXPECT_TRUE(m_trade->carriers("cmd /stock", "ORDER_ACTION_UPDATE_REQ").empty());

    // Still working: the new price and quantity go.
    publish(working);
    ASSERT_TRUE(waitFor([&] { return m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2")) != nullptr; }));
    // The earlier row was dropped from the model when the order filled; the order's return has
    // made an entry that must be fetched anew.
    row = std::dynamic_pointer_cast<CPendingOrderStocksData>(m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2")));
    m_panel->handleMsg(5000020, 17, 0, QStringLiteral("STOCK"), static_cast<norva::pylon::uicore::IBaseHpfTableData*>(row.get()));
    cell(op::kPrice)->setDoubleValue(349.8);
    cell(op::kQuantity)->setIntValue(300);
    press(op::kModify);
    confirm(false);
    const json update = m_trade->waitCarrier("cmd /stock", "ORDER_ACTION_UPDATE_REQ", 0, 20000);
    ASSERT_TRUE(update.is_object());
    EXPECT_EQ(field(update["inner"], "order_no"), "SO-2");
    EXPECT_EQ(field(update["inner"], "price"), "349.8");
    EXPECT_EQ(field(update["inner"], "qty"), "300");
    // Modify mode ends with the sending and does not wait for the gateway's answer.
    EXPECT_FALSE(m_ticket->isModifyMode());
    // The change's answer on the mask first, telling the whole order as the gateway now holds it.
    ASSERT_TRUE(waitFor([&] { return m_panel->resultView()->isVisible(); }, 20000));
    // Compares the four rows of the result card: 0 the code, 1 the direction, 2 the price, 3 the
    // quantity. The texts are as displayed, so 349.8 is expected as 349.800.
    const auto cardShows = [this](const char* heading, const char* price, const char* quantity) {
        const auto* card = m_panel->resultView();
        EXPECT_EQ(card->headingLabel()->text(), QString::fromUtf8(heading));
        const std::pair<int, QString> rows[] = {{0, QStringLiteral("00700")}, {1, QStringLiteral("买入")},
                                                {2, QString::fromUtf8(price)}, {3, QString::fromUtf8(quantity)}};
        for (const auto& [id, text] : rows) {
            EXPECT_EQ(card->item(id)->value(), text) << heading << " row " << id;
        }
    };
    cardShows("改单响应成功", "349.800", "300");
    // Hidden so that the wait for the cancel's card does not end on the card of the change.
    m_panel->resultView()->hide();

    // Cancel from the row: the form stays until OK, then that row's order goes.
    ASSERT_TRUE(waitFor([&] { return m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2")) != nullptr; }));
    const auto cancelRow = m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("SO-2"));
    // cancelRow is a shared pointer held by the test, so the row stays alive during the call even
    // if the model replaces it.
    m_panel->handleMsg(5000021, 18, 0, QStringLiteral("STOCK"), cancelRow.get());
    QTest::qWait(300);
    EXPECT_TRUE(m_panel->confirmForm()->isVisible());
    // Choosing 撤单 in the row only opens the form; after a pause nothing may have gone out, because
    // OK is what sends the cancel.
    EXPECT_TRUE(m_trade->carriers("cmd /stock", "ORDER_ACTION_CANCEL_REQ").empty());
    confirm(false);
    const json cancel = m_trade->waitCarrier("cmd /stock", "ORDER_ACTION_CANCEL_REQ", 0, 20000);
    ASSERT_TRUE(cancel.is_object());
    EXPECT_EQ(field(cancel["inner"], "order_no"), "SO-2");
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    // Waits for the heading as well as for the view, so an answer still on its way from the change
    // cannot be taken for the cancel's.
    ASSERT_TRUE(waitFor([&] {
        return m_panel->resultView()->isVisible() &&
               m_panel->resultView()->headingLabel()->text() == QStringLiteral("撤单响应成功");
    }, 20000));
    // The cancel's card tells the order as it was changed, 349.800 and 300, and not the 350.2 and
    // 200 it was first placed with.
    cardShows("撤单响应成功", "349.800", "300");
}

}  // namespace
