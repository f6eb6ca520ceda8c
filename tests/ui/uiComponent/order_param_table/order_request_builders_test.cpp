// The ticket's requests as the gateways read them: built from a ticket of real rows, serialised and
// decoded by protoc; Python's decimal is the oracle of the price scaling.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "mt5_msg.pb.h"
#include "order_param_fixture.h"
#include "support/python_lines.h"
#include "trade_msg_def.pb.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/order_param_table/order_param_panel.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

namespace norva::test::ticket {
namespace {

namespace op = pylon::ui::order_param;
using pylon::ui::COrderParamPage;
using pylon::ui::COrderParamPanel;
using pylon::uicore::CParameterCell;
using Fields = std::map<std::string, std::string>;

// Serialises the request and lets protoc print it against the gateway's own schema, giving a map
// from field name to printed text. Strings keep their quotes ("\"F1001\"" for the account), enums
// appear by name where the value has one, and a field at its zero value is not in the map at all.
Fields decodeInsert(const norva::trade_gateway::InsertOrderReq& request)
{
    return protocDecode(request, "proto/Trade/esunny", "trade_msg_def.proto");
}

// The same decoding against the MT5 schema. Doubles come out in protoc's shortest form, so a stop
// loss of 1.0 reads "1" and a bid of 1.10500 reads "1.105"; the expected texts must be written
// that way.
Fields decodeMt5(const norva::mt5::OrderAddReq& request)
{
    return protocDecode(request, "proto/Trade/mt5", "mt5_msg.proto");
}

// A futures or stock ticket with every row the builders read.
class Ticket
{
public:
    // Builds a visible panel whose rows carry the ids the request builders look up. The two kinds
    // differ in the order-type row alone: futures get a grouped combo with header rows, stocks a
    // plain one, and both are reached through orderType afterwards. A new ticket has no instrument
    // and no side until choose() and press() are called.
    explicit Ticket(bool futures)
    {
        host.resize(400, 900);
        panel = new COrderParamPanel(&host, false);
        panel->setGeometry(0, 0, 400, 900);
        page = panel->addTabPage(QString(), op::kTicketPage, QString(), QString());
        page->addCodeRow(QStringLiteral("代码"), op::kCode, true);
        QWidget* type = futures ? page->addOrderTypeRow(QStringLiteral("类型"), op::kOrderType, true)
                                : page->addComboRow(QStringLiteral("类型"), op::kOrderType, true);
        orderType = qobject_cast<pylon::uicore::CComboBox*>(type);
        if (futures) {
            auto* grouped = qobject_cast<pylon::uicore::COrderTypeComboBox*>(type);
            // The groups are cleared before they are filled, as the item data below is addressed
            // by position inside a group. That position is not the combo row: headers take rows 0
            // and 3, so normal item 0 is row 1 and advanced item 2 is row 6, which is what
            // setCurrentIndex needs.
            grouped->resetGroups();
            grouped->addNormalItems({QStringLiteral("限价单"), QStringLiteral("市价单")});
            grouped->setNormalItemData(0, 2, Qt::UserRole);
            grouped->setNormalItemData(1, 1, Qt::UserRole);
            grouped->addAdvancedItems({QStringLiteral("限价升势触发"), QStringLiteral("限价跌势触发"),
                                       QStringLiteral("追踪止损单")});
            // Values 17 and 37 both leave as order_type 17 and differ in mode: 17 sends mode 0,
            // which is absent on the wire, and 37 sends mode 1. FuturesTicketFields checks both.
            grouped->setAdvancedItemData(0, 17, Qt::UserRole);
            grouped->setAdvancedItemData(1, 37, Qt::UserRole);
            grouped->setAdvancedItemData(2, 18, Qt::UserRole);
        } else {
            // The first item added becomes the current one, so a stock ticket sends 4 unless a
            // test selects row 1.
            orderType->addItem(QStringLiteral("增强限价盘"), 4);
            orderType->addItem(QStringLiteral("竞价市价盘"), 2);
        }
        // The range reaches below zero because a calendar spread may trade at a negative price; -5
        // on HKFEHSIF5-G5 is accepted by the ticket check. The step of 0.00001 sets five decimals,
        // and a sixth typed one is refused by name.
        price = page->addRealParamCellRow(QStringLiteral("价格"), op::kPrice, QString(), -10000000, 10000000, 0.00001,
                                          nullptr, 6, true);
        // A whole-number cell, unlike the price: typed decimals are refused at the check. The
        // upper bound of 100000000 is what turns away a quantity of twelve digits.
        quantity = page->addParamCellRow(QStringLiteral("数量"), op::kQuantity, QString(), 0, 100000000, 1, nullptr, 2, true);
        validity = qobject_cast<pylon::uicore::CComboBox*>(page->addComboRow(QStringLiteral("期限"), op::kValidity, true));
        // Tests pick validity by row: row 0 is the default day order and row 1 carries the value
        // 2, which goes out as GTD.
        validity->addItem(QStringLiteral("当日有效"), 0);
        validity->addItem(QStringLiteral("指定日期"), 2);
        trigger = page->addRealParamCellRow(QStringLiteral("触发价"), op::kTrigger, QString(), 0, 10000000, 0.00001,
                                            nullptr, 6, true);
        // The spread is counted in ticks, not in price units, and may be negative. On a tick of
        // 0.5 a value of 3 moves the price by 1.5.
        spread = page->addParamCellRow(QStringLiteral("价差"), op::kSpread, QString(), -100, 100, 1, nullptr, 2, false);
        chase = page->addRealParamCellRow(QStringLiteral("追价"), op::kChase, QString(), 0, 10000000, 0.00001, nullptr,
                                          6, false);
        gradient = page->addRealParamCellRow(QStringLiteral("梯度"), op::kGradient, QString(), 0, 10000000, 0.00001,
                                             nullptr, 6, false);
        date = qobject_cast<pylon::uicore::CSoftCalendarLineEdit*>(page->addDateRow(QStringLiteral("时间"), op::kDate, false));
        tPlusOne = qobject_cast<pylon::uicore::CCheckBox*>(page->addCheckRow(
            QStringLiteral("HK T+1"), op::kTPlusOne, 2, QStringLiteral("卖1："), 371, QStringLiteral("0"), op::kBestAsk, false));
        QList<pylon::uicore::CPushButton*> sides;
        page->addButtonRow(sides, QString(),
                           {{op::kBuy, {QStringLiteral("买入"), QStringLiteral("bg_button_blue")}},
                            {op::kSell, {QStringLiteral("卖出"), QStringLiteral("bg_button_orange")}}},
                           10, true, false);
        page->showRowsForOrderType(op::kBuy);
        host.show();
        // Rows built hidden are the ticket's to show.
        for (int id : {op::kSpread, op::kChase, op::kGradient, op::kDate, op::kTPlusOne}) {
            // Visibility is part of the ticket's input, as the builders leave out what a hidden
            // row holds. A test that wants one of these five values on the wire must call
            // showRow() for it as well as fill its cell.
            page->getParamRow(id)->hide();
        }
        QApplication::processEvents();
    }

    // The key is the market's prefix and the code run together, such as "HKFEHSIF5" or
    // "SEHK00700". The tests choose the instrument before they fill the cells, since price scale,
    // tick and lot rules come from it.
    void choose(const char* key) { page->codeEntry()->setCode(QString::fromLatin1(key), false); }
    // A real click on the button, so that the page records the side the way it does for a trader.
    // GetOrderReqByParam reads the side from there; without a press the request has no direct and
    // the spread is not applied.
    void press(int side) { QTest::mouseClick(page->getButton(side), Qt::LeftButton); }
    // Events are processed at once so that the row has its new state before the next builder or
    // check reads it.
    void showRow(int id, bool on)
    {
        page->getParamRow(id)->setVisible(on);
        QApplication::processEvents();
    }

    // The host is held by value and is the parent of the panel, so its destruction takes the panel
    // and the rows with it. The pointers below own nothing and must not be used after the ticket
    // is gone or deleted by hand.
    CRecordingHost host;
    COrderParamPanel* panel = nullptr;
    COrderParamPage* page = nullptr;
    pylon::uicore::CComboBox* orderType = nullptr;
    pylon::uicore::CComboBox* validity = nullptr;
    CParameterCell* price = nullptr;
    CParameterCell* quantity = nullptr;
    CParameterCell* trigger = nullptr;
    CParameterCell* spread = nullptr;
    CParameterCell* chase = nullptr;
    CParameterCell* gradient = nullptr;
    pylon::uicore::CSoftCalendarLineEdit* date = nullptr;
    pylon::uicore::CCheckBox* tPlusOne = nullptr;
};

using BuilderTest = TicketWorld;

// Python's decimal: value x 10^p rounded half-even to p decimals as text, then cut; the ticket
// formats with round half away from zero, so the cases keep clear of exact halves at p decimals.
std::vector<std::string> pythonOut(const std::string& script, const std::string& input = std::string())
{
    std::vector<std::string> out;
    // Empty lines are dropped so that the newline ending the output does not add a result. Both
    // callers assert the number of lines before they index into them.
    for (const QByteArray& line : pythonLines(script.c_str(), QByteArray::fromStdString(input))) {
        if (!line.isEmpty()) {
            out.push_back(line.toStdString());
        }
    }
    return out;
}

// Exact decimal arithmetic: value x 10^p rounded half up to p decimals, then cut toward zero.
std::vector<std::string> decimalOracle(const std::vector<std::pair<std::string, int>>& cases)
{
    std::string input;
    for (const auto& [value, p] : cases) {
        // One "value p" line goes in for each case and the order is kept, so result i belongs to
        // case i. The value travels as decimal text and never becomes a double on its way to the
        // oracle.
        input += value + " " + std::to_string(p) + "\n";
    }
    // Two steps, and the order matters. 23.455 at p 2 scales to 2345.5, is already exact at two
    // decimals, and is cut to 2345. 23.45999 scales to 2345.999, rounds to 2346.00 and is cut to
    // 2346. At p 0 the rounding is to whole units, so 23455.6 becomes 23456.
    return pythonOut("import sys\nfrom decimal import Decimal, ROUND_HALF_UP\n"
                     "for line in sys.stdin:\n"
                     "    v, p = line.split()\n"
                     "    s = Decimal(v) * (Decimal(10) ** int(p))\n"
                     "    print(int(s.quantize(Decimal(1).scaleb(-int(p)), rounding=ROUND_HALF_UP)))\n",
                     input);
}

// Feeds the same decimal text to the ticket, as a double, and to the oracle, as an exact decimal,
// and expects one integer from both. Price, trigger, chase and gradient are all compared, so a row
// scaled by another rule than the price shows up here.
TEST_F(BuilderTest, FuturesPricesTriggersAndTrailingAmountsScaleLikeThePrice)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* price;
        const char* trigger;  // also the chase and the gradient
        std::int64_t wantPrice;
        std::int64_t wantTrigger;
    };
    // Values were picked where doubles fall just short. 0.57 times 100 is 56.99999999999999 in
    // binary, and 0.29 and 1.13 behave alike, so a plain cut would send 56, 28 and 112. The
    // rounding before the cut is what gives 57, 29 and 113.
    const Case cases[] = {
        {"p2 rounds 2345.5 down to 2345", "HKFEHSIF5", "23.455", "0.29", 2345, 29},
        {"p2 2345.999 is 2346", "HKFEHSIF5", "23.45999", "1.13", 2346, 113},
        {"p0 23455.6 is 23456", "HKFEMHIF5", "23455.6", "23455.6", 23456, 23456},
        {"p2 0.57 is 57, not 56", "CMEESM5", "0.57", "0.57", 57, 57},
    };
    std::vector<std::pair<std::string, int>> oracleCases;
    for (const Case& c : cases) {
        // The scale is stated here by hand: no decimals for the MHI contract, two for the others.
        // A case with another contract needs its own scale here, or the oracle answers for the
        // wrong one.
        const int p = std::string(c.key) == "HKFEMHIF5" ? 0 : 2;
        oracleCases.emplace_back(c.price, p);
        oracleCases.emplace_back(c.trigger, p);
    }
    const std::vector<std::string> oracle = decimalOracle(oracleCases);
    // Two results per case, price then trigger. A shorter list would make the indexing below run
    // past its end, hence the assertion.
    ASSERT_EQ(oracle.size(), 2 * std::size(cases));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticket ticket(true);
        ticket.choose(c.key);
        // These two rows start hidden, and toler and price_step are sent from them only when they
        // show.
        ticket.showRow(op::kChase, true);
        ticket.showRow(op::kGradient, true);
        ticket.price->setDoubleValue(std::stod(c.price));
        ticket.trigger->setDoubleValue(std::stod(c.trigger));
        ticket.chase->setDoubleValue(std::stod(c.trigger));
        ticket.gradient->setDoubleValue(std::stod(c.trigger));
        ticket.quantity->setIntValue(2);
        ticket.press(op::kBuy);
        const auto request = ticket.panel->GetOrderReqByParam(true);
        ASSERT_TRUE(request);
        const Fields wire = decodeInsert(*request);
        EXPECT_EQ(wire.at("price"), std::to_string(c.wantPrice));
        // The same field is held against the literal and against the oracle, so a mistake in
        // either expectation cannot pass unnoticed.
        EXPECT_EQ(wire.at("price"), oracle[row]);
        EXPECT_EQ(wire.at("stop_price"), std::to_string(c.wantTrigger));
        EXPECT_EQ(wire.at("stop_price"), oracle[row + 1]);
        EXPECT_EQ(wire.at("toler"), std::to_string(c.wantTrigger));
        EXPECT_EQ(wire.at("price_step"), std::to_string(c.wantTrigger));
        // Steps over this case's price and trigger pair: even entries are prices, odd ones
        // triggers.
        row += 2;
    }
}

// Fills the same numbers each time and varies contract, order type, side and spread, then reads
// every header field of the decoded request. It shows how the side steers the spread and how a
// combo row turns into order type and mode.
TEST_F(BuilderTest, FuturesTicketFields)
{
    struct Case
    {
        const char* name;
        const char* key;
        int typeIndex;  // row of the order-type combo
        int side;       // -1 none
        bool spreadShown;
        const char* exchange;
        const char* orderType;
        const char* mode;  // "" absent (0)
        const char* direct;
        const char* price;
    };
    // Row 0 heads the normal group: 1 限价单, 2 市价单; row 3 the advanced: 4 升势, 5 跌势, 6 追踪止损单.
    const Case cases[] = {
        {"HKFE buy with the spread +3 ticks of 0.5", "HKFEHSIF5", 1, op::kBuy, true, "HKFE", "2", "", "BUY", "10150"},
        {"HKFE sell with the spread -3 ticks", "HKFEHSIF5", 1, op::kSell, true, "HKFE", "2", "", "SELL", "9850"},
        {"no side: no offset and no direct", "HKFEHSIF5", 1, -1, true, "HKFE", "2", "", "", "10000"},
        {"CME goes out as 4", "CMEESM5", 2, op::kBuy, false, "CME", "1", "", "BUY", "10000"},
        {"item 17 is SO rising, mode 0", "HKFEHSIF5", 4, op::kBuy, false, "HKFE", "17", "", "BUY", "10000"},
        {"item 37 is SO falling, mode 1", "HKFEHSIF5", 5, op::kSell, false, "HKFE", "17", "1", "SELL", "10000"},
    };
    // The spread works against the sign of the side: 3 ticks of 0.5 make 1.5, so a buy at 100 goes
    // out at 101.5, scaled to 10150, and a sell at 98.5, scaled to 9850. With no side there is no
    // direction to shift in, and 100 stays 10000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticket ticket(true);
        ticket.choose(c.key);
        ticket.orderType->setCurrentIndex(c.typeIndex);
        ticket.price->setDoubleValue(100);
        ticket.quantity->setIntValue(3);
        ticket.spread->setIntValue(3);
        ticket.showRow(op::kSpread, c.spreadShown);
        // The trigger row is one the constructor leaves showing, so it has to be hidden for the
        // stop_price expectation below.
        ticket.showRow(op::kTrigger, false);
        if (c.side != -1) {
            ticket.press(c.side);
        }
        const auto request = ticket.panel->GetOrderReqByParam(true);
        ASSERT_TRUE(request);
        // Not const, because operator[] gives "" for a field that is not on the wire and that is
        // how absence is compared. It also inserts the key, so stop_price and expire_datetime,
        // which are tested with count(), must not be read through operator[] first.
        Fields wire = decodeInsert(*request);
        EXPECT_EQ(wire["session_id"], "4242");
        EXPECT_EQ(wire["account"], "\"F1001\"");
        EXPECT_EQ(wire["instr_code"], "\"" + ticket.page->getCurrentInstrument()->base().internal_code() + "\"")
            << "the internal code";
        EXPECT_EQ(wire["exchange"], c.exchange);
        // protoc prints this enum by name while the case holds the number, so the number is turned
        // into its name for the wire and compared as a number on the message itself.
        EXPECT_EQ(wire["order_type"],
                  norva::trade_gateway::OrderTypeType_Name(static_cast<norva::trade_gateway::OrderTypeType>(std::stoi(c.orderType))));
        EXPECT_EQ(std::to_string(request->order_type()), c.orderType);
        EXPECT_EQ(wire["mode"], c.mode);
        EXPECT_EQ(wire["direct"], c.direct);
        EXPECT_EQ(wire["price"], c.price);
        EXPECT_EQ(wire["vol"], "3");
        // The precision tells the reader how to undo the scaling: 10150 with precision 2 is
        // 101.50.
        EXPECT_EQ(wire["precision"], "2");
        EXPECT_EQ(wire["vol_cond_type"], "ALL_VOL");
        EXPECT_EQ(wire.count("stop_price"), 0u) << "a hidden trigger is not sent";
        EXPECT_EQ(wire["is_add_one"], "\"N\"") << "a hidden T+1 box";
        EXPECT_EQ(wire.count("expire_datetime"), 0u);
        // Only the length is compared, as the text follows the clock of the run.
        EXPECT_EQ(request->local_time().size(), 19u);
    }
}

// The date and the T+1 box count when their rows show, so both rows are shown as well as filled.
// Choosing the dated validity alone would set GTD without giving the date row a chance to speak.
TEST_F(BuilderTest, FuturesValidityDateAndTPlusOne)
{
    Ticket ticket(true);
    ticket.choose("HKFEHSIF5");
    ticket.validity->setCurrentIndex(1);
    ticket.showRow(op::kDate, true);
    ticket.date->setDate(QDate(2026, 3, 5));
    ticket.showRow(op::kTPlusOne, true);
    ticket.tPlusOne->setChecked(true);
    const Fields wire = decodeInsert(*ticket.panel->GetOrderReqByParam(true));
    EXPECT_EQ(wire.at("time_codition"), "GTD");
    EXPECT_EQ(wire.at("expire_datetime"), "\"2026-03-05\"");
    EXPECT_EQ(wire.at("is_add_one"), "\"Y\"");
}

TEST_F(BuilderTest, StockTicketPrecisionAndExchange)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* code;
        const char* exchange;
        const char* precision;
        const char* price;
    };
    // The scale comes from the market: 12.34 at three decimals is 12340 in Hong Kong and 1234 at
    // two decimals on NASDAQ. The exchange is an enum, and 15 and 36 have no name in this schema,
    // so protoc prints the bare number where the futures cases read HKFE or CME.
    const Case cases[] = {
        {"SEHK: 3 decimals, exchange 15", "SEHK00700", "\"00700\"", "15", "3", "12340"},
        {"NASDAQ: 2 decimals, exchange 36", "NASDAQAAPL", "\"AAPL\"", "36", "2", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticket ticket(false);
        ticket.choose(c.key);
        ticket.price->setDoubleValue(12.34);
        ticket.quantity->setIntValue(500);
        ticket.press(op::kBuy);
        const auto request = ticket.panel->GetOrderReqByParam(false);
        const Fields wire = decodeInsert(*request);
        EXPECT_EQ(wire.at("instr_code"), c.code);
        EXPECT_EQ(wire.at("exchange"), c.exchange);
        EXPECT_EQ(wire.at("precision"), c.precision);
        EXPECT_EQ(wire.at("price"), c.price);
        EXPECT_EQ(request->order_type(), 4) << "the stock ticket's own code";
        EXPECT_EQ(wire.at("vol"), "500");
    }
    // The HK spread table's tick at the price: 12.34 is in the 0.02 band, two ticks up.
    Ticket ticket(false);
    // The stock's tick depends on the price, unlike the fixed 0.5 of the future above: 12.34 plus
    // two ticks of 0.02 is 12.38, sent as 12380 at three decimals.
    ticket.choose("SEHK00700");
    ticket.price->setDoubleValue(12.34);
    ticket.spread->setIntValue(2);
    ticket.showRow(op::kSpread, true);
    ticket.press(op::kBuy);
    EXPECT_EQ(decodeInsert(*ticket.panel->GetOrderReqByParam(false)).at("price"), "12380");
}

TEST_F(BuilderTest, FastBuildersTakeTheCallersQuantityAndSide)
{
    Ticket futures(true);
    futures.choose("HKFEHSIF5");
    futures.price->setDoubleValue(23.45);
    futures.showRow(op::kChase, true);
    futures.chase->setDoubleValue(0.29);
    // No side button is pressed and the quantity cell is left alone: both come from the arguments.
    // The last one is true for a sell. A fractional quantity is cut, not rounded, so 3.9 lots go
    // out as 3.
    Fields wire = decodeInsert(*pylon::ui::GetFutureReqByFast(futures.panel, 3.9, true));
    EXPECT_EQ(wire.at("vol"), "3");
    EXPECT_EQ(wire.at("direct"), "SELL");
    EXPECT_EQ(wire.at("price"), "2345");
    EXPECT_EQ(wire.at("toler"), "29");
    EXPECT_EQ(wire.at("exchange"), "HKFE");

    Ticket stocks(false);
    stocks.choose("SEHK00700");
    stocks.price->setDoubleValue(12.34);
    // The chase row is shown and filled on purpose, to prove that the stock builder leaves it out
    // where the futures builder above sends it as toler.
    stocks.showRow(op::kChase, true);
    stocks.chase->setDoubleValue(0.29);
    wire = decodeInsert(*pylon::ui::GetStockReqByFast(stocks.panel, 1000, false));
    EXPECT_EQ(wire.at("vol"), "1000");
    EXPECT_EQ(wire.at("direct"), "BUY");
    EXPECT_EQ(wire.count("toler"), 0u) << "the fast stock order has no chase";
    // A hostile quantity never wraps into a huge order.
    EXPECT_EQ(pylon::ui::GetStockReqByFast(stocks.panel, -5, false)->vol(), 0u);
    // The quantity arrives as a double and leaves as an unsigned 32-bit number. Converting -5 or
    // 1e20 directly is undefined in C++, so the value has to be bounded first: below zero becomes
    // 0, and above the range becomes 4294967295, the largest the field holds.
    EXPECT_EQ(pylon::ui::GetStockReqByFast(stocks.panel, 1e20, false)->vol(), 4294967295u);

    // The builders return an empty result when there is no instrument or no panel, so a caller has
    // to test the result before reading through it.
    Ticket empty(true);
    EXPECT_FALSE(empty.panel->GetOrderReqByParam(true)) << "no instrument chosen";
    EXPECT_FALSE(pylon::ui::GetFutureReqByFast(empty.panel, 1, false));
    EXPECT_FALSE(pylon::ui::GetFutureReqByFast(nullptr, 1, false));
}

// A quick box's half: its price, on the instrument's grid for its side (a buy rounded down, a sell
// up: never worse than the press), stands for the ticket's where the ticket's order type carries
// one; the ticket's type, validity and quantity rule stay.
TEST_F(BuilderTest, FastBuildersTakeThePriceTheHalfShowedOnTheInstrumentsGrid)
{
    // NaN is how a caller says that its half showed no price. It compares unequal to everything,
    // itself included, so it has to be recognised with isnan and not with ==.
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        bool futures;
        const char* key;
        double ticketPrice;
        double shown;
        bool sell;
        const char* how;  // "" limit, "market" the price cell reads 市价, "disabled", "spread" two ticks
        const char* wantPrice;  // "" for none on the wire
    };
    // The grid step is that of the price's band. 391.3 lies between 391.2 and 391.4, so a buy
    // takes the lower and a sell the upper; 77.601 sold goes up to 77.65. A price on the grid must
    // not move: 391.4 has no exact binary form, and a bare floor on the division by 0.2 could drop
    // it one step. On a future with a tick of 0.5, 23456.3 becomes 23456.5 for a sell and 23456.0
    // for a buy.
    const Case cases[] = {
        {"HK buy at its half, not the ticket's", false, "SEHK00700", 388.6, 388.4, false, "", "388400"},
        {"HK sell rounds to the 0.2 band", false, "SEHK00700", 388.6, 388.3999, true, "", "388400"},
        {"HK buy off the grid rounds down", false, "SEHK00700", 388.6, 391.3, false, "", "391200"},
        {"HK sell off the grid rounds up", false, "SEHK00700", 388.6, 391.3, true, "", "391400"},
        {"HK on the grid stays, whatever its binary form", false, "SEHK00700", 388.6, 391.4, false, "", "391400"},
        {"HK buy 77.649 rounds down to the 0.05 band", false, "SEHK00700", 77.6, 77.649, false, "", "77600"},
        {"HK sell 77.601 rounds up to the 0.05 band", false, "SEHK00700", 77.6, 77.601, true, "", "77650"},
        {"US buy rounds down to a cent", false, "NASDAQAAPL", 570.0, 571.3349, false, "", "57133"},
        {"US sell rounds up to a cent", false, "NASDAQAAPL", 570.0, 571.3349, true, "", "57134"},
        {"the ticket's spread adds nothing to the half's", false, "SEHK00700", 12.2, 12.34, false, "spread", "12340"},
        {"a market order keeps its own", false, "SEHK00700", 388.6, 388.4, false, "market", ""},
        {"no price shown keeps the ticket's", false, "SEHK00700", 388.6, none, false, "", "388600"},
        {"futures sell up to its 0.5 tick", true, "HKFEHSIF5", 23450.0, 23456.3, true, "", "2345650"},
        {"futures buy down to its 0.5 tick", true, "HKFEHSIF5", 23450.0, 23456.3, false, "", "2345600"},
        {"a futures price row disabled keeps the ticket's", true, "HKFEHSIF5", 23450.0, 23456.5, false, "disabled",
         "2345000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticket ticket(c.futures);
        ticket.choose(c.key);
        ticket.price->setDoubleValue(c.ticketPrice);
        // Row 1 is not the default, so the validity is present on the wire and the comparison
        // further down does not merely match two absent fields.
        ticket.validity->setCurrentIndex(1);
        const std::string how = c.how;
        if (how == "market") {
            // Row 1 is the market type on a stock ticket's plain combo. On the grouped futures
            // combo the same row is the limit order, so a "market" case has to be a stock one.
            ticket.orderType->setCurrentIndex(1);
            ticket.price->setTextRule(QString());
            // With 市价 in the price cell the request carries no price at all, although the half
            // offered 388.4.
            ticket.price->setTextValue(QStringLiteral("市价"));
        } else if (how == "disabled") {
            // A disabled price row also shuts out the half's price, but here the ticket's own
            // number is still sent: 23450 becomes 2345000.
            ticket.page->setParamEnabled(op::kPrice, false);
        } else if (how == "spread") {
            // Set and shown, so an ordinary order would move by two ticks. The half's 12.34 must
            // still go out as 12340, neither shifted by the spread nor replaced by the ticket's
            // 12.2.
            ticket.spread->setIntValue(2);
            ticket.showRow(op::kSpread, true);
        }
        const auto request = c.futures ? pylon::ui::GetFutureReqByFast(ticket.panel, 2, c.sell, c.shown)
                                       : pylon::ui::GetStockReqByFast(ticket.panel, 500, c.sell, c.shown);
        ASSERT_TRUE(request);
        Fields wire = decodeInsert(*request);
        EXPECT_EQ(wire["price"], c.wantPrice);
        EXPECT_EQ(wire["direct"], c.sell ? "SELL" : "BUY");
        // The ordinary builder on the same ticket serves as the reference for validity and order
        // type. Its price and side are not compared, as those are what the fast call replaces.
        EXPECT_EQ(wire["time_codition"], decodeInsert(*ticket.panel->GetOrderReqByParam(c.futures))["time_codition"])
            << "the ticket's validity";
        EXPECT_EQ(request->order_type(), ticket.panel->GetOrderReqByParam(c.futures)->order_type());
    }
}

// The MT5 ticket's rows.
class Mt5Ticket
{
public:
    // Builds the MT5 form, takes FXEURUSD and gives the page a quote, so a request can be made as
    // soon as the constructor returns. Without withTime there is no time row, the time pointer
    // stays null, and the request then carries no expiry.
    explicit Mt5Ticket(bool withTime)
    {
        host.resize(400, 900);
        panel = new COrderParamPanel(&host, false);
        panel->setGeometry(0, 0, 400, 900);
        page = panel->addTabPage(QString(), op::kTicketPage, QString(), QString());
        page->addCodeRow(QStringLiteral("品种"), op::kCode, true);
        action = qobject_cast<pylon::uicore::CComboBox*>(page->addComboRow(QStringLiteral("类型"), op::kMt5Type, true));
        // The action decides which rows count. At market the side button picks buy or sell and the
        // price is the page's bid or ask; for a pending order the direction combo gives the type
        // and the price cell gives the price.
        action->addItem(QStringLiteral("市价"), 200);
        action->addItem(QStringLiteral("挂单"), 201);
        direction = qobject_cast<pylon::uicore::CComboBox*>(page->addComboRow(QStringLiteral("方向"), op::kMt5Direction, true));
        // The item data selects the type on the wire: 2 goes out as OP_BUY_LIMIT and 6 as
        // OP_BUY_STOP_LIMIT. The latter is the one that also sends the stop-limit cell, as
        // price_trigger.
        direction->addItem(QStringLiteral("Buy Limit"), 2);
        direction->addItem(QStringLiteral("Buy Stop Limit"), 6);
        // Lots with two decimals, as the step says; a third typed decimal is refused at the check.
        // On the wire a lot is 10000 units, so 0.57 is 5700.
        volume = page->addRealParamCellRow(QStringLiteral("交易量"), op::kMt5Volume, QString(), 0, 1000000, 0.01, nullptr, 6, true);
        price = page->addRealParamCellRow(QStringLiteral("价位"), op::kMt5Price, QString(), 0, 10000000, 0.00001, nullptr, 6, true);
        stopLimit = page->addRealParamCellRow(QStringLiteral("停损限价"), op::kMt5StopLimit, QString(), 0, 10000000, 0.00001,
                                              nullptr, 6, true);
        stopLoss = page->addRealParamCellRow(QStringLiteral("止损"), op::kMt5StopLoss, QString(), 0, 10000000, 0.00001,
                                             nullptr, 6, true);
        deviation = page->addParamCellRow(QStringLiteral("偏差"), op::kMt5Deviation, QString(), 0, 1000, 1, nullptr, 2, true);
        validity = qobject_cast<pylon::uicore::CComboBox*>(page->addComboRow(QStringLiteral("期限"), op::kMt5Validity, true));
        validity->addItem(QStringLiteral("当日有效"), 1);
        date = qobject_cast<pylon::uicore::CSoftCalendarLineEdit*>(page->addDateRow(QString(), op::kMt5Date, true));
        if (withTime) {
            time = qobject_cast<pylon::uicore::CSoftTimeLineEdit*>(page->addTimeRow(QString(), op::kMt5Time, true));
        }
        QList<pylon::uicore::CPushButton*> buttons;
        page->addButtonRow(buttons, QString(),
                           {{op::kBuy, {QStringLiteral("买入"), QStringLiteral("bg_button_blue")}},
                            {op::kSell, {QStringLiteral("卖出"), QStringLiteral("bg_button_orange")}}},
                           10, true, true);
        host.show();
        page->codeEntry()->setCode(QStringLiteral("FXEURUSD"), false);
        // The bid is 1.10500 and the ask 1.10520. They differ so that a request which took the
        // wrong side of the quote is seen.
        page->setMt5Quote(1.10500, 1.10520);
        QApplication::processEvents();
    }

    CRecordingHost host;
    COrderParamPanel* panel = nullptr;
    COrderParamPage* page = nullptr;
    pylon::uicore::CComboBox* action = nullptr;
    pylon::uicore::CComboBox* direction = nullptr;
    pylon::uicore::CComboBox* validity = nullptr;
    CParameterCell* volume = nullptr;
    CParameterCell* price = nullptr;
    CParameterCell* stopLimit = nullptr;
    CParameterCell* stopLoss = nullptr;
    CParameterCell* deviation = nullptr;
    pylon::uicore::CSoftCalendarLineEdit* date = nullptr;
    pylon::uicore::CSoftTimeLineEdit* time = nullptr;
};

// Runs market and pending orders through the ordinary builder, then one-click orders through the
// fast one. The price cell holds 1.1, which is neither bid nor ask, so the decoded price tells
// which source the builder used.
TEST_F(BuilderTest, Mt5TicketRequests)
{
    // The day's end in Hong Kong, where the test main pins TZ.
    const std::vector<std::string> zone = pythonOut(
        "from datetime import datetime\nfrom zoneinfo import ZoneInfo\n"
        "print(int(datetime(2024, 3, 1, tzinfo=ZoneInfo('Asia/Hong_Kong')).timestamp()) + 86399)\n");
    // Midnight of 1 March 2024 in Hong Kong is 1709222400, and 86399 seconds later is the last
    // second of that day. The literal is checked as well, so that a machine without working zone
    // data fails here and not in the cases below.
    ASSERT_EQ(zone.size(), 1u);
    ASSERT_EQ(zone[0], "1709308799");

    struct Case
    {
        const char* name;
        int action;     // combo row
        int direction;  // combo row
        int side;
        bool withTime;
        // Just the fields that matter to the case; "" means absent. A market buy has the type's
        // zero value, so its type is expected as "".
        Fields want;
    };
    const Case cases[] = {
        {"market sell takes the bid", 0, 0, op::kSell, true,
         {{"action", "TA_DEALER_POS_EXECUTE"}, {"type", "OP_SELL"}, {"type_fill", "ORDER_FILL_IOC"},
          {"price_order", "1.105"}, {"volume", "5700"}}},
        {"market buy takes the ask", 0, 0, op::kBuy, true,
         {{"type", ""}, {"type_fill", "ORDER_FILL_IOC"}, {"price_order", "1.1052"}}},
        {"buy limit takes cell 344, valid for the day", 1, 0, op::kBuy, true,
         {{"type", "OP_BUY_LIMIT"}, {"type_fill", "ORDER_FILL_RETURN"}, {"price_order", "1.1"},
          {"type_time", "ORDER_TIME_DAY"}, {"time_expiration", zone[0]}, {"price_trigger", ""}}},
        {"without the time edit no expiry", 1, 0, op::kBuy, false,
         {{"type_time", "ORDER_TIME_DAY"}, {"time_expiration", ""}}},
        {"buy stop limit carries its trigger", 1, 1, op::kBuy, true,
         {{"type", "OP_BUY_STOP_LIMIT"}, {"price_trigger", "1.2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mt5Ticket ticket(c.withTime);
        // The constructor's code has to have been found among the test instruments; every later
        // expectation depends on it.
        ASSERT_TRUE(ticket.page->getCurrentInstrument());
        ticket.action->setCurrentIndex(c.action);
        ticket.direction->setCurrentIndex(c.direction);
        ticket.volume->setDoubleValue(0.57);
        ticket.price->setDoubleValue(1.1);
        ticket.stopLimit->setDoubleValue(1.2);
        ticket.stopLoss->setDoubleValue(1.0);
        ticket.deviation->setIntValue(15);
        ticket.date->setDate(QDate(2024, 3, 1));
        // The side is clicked after the cells are filled, in the order a trader would work. At
        // market this click alone decides between OP_SELL at the bid and a buy at the ask.
        QTest::mouseClick(ticket.page->getButton(c.side), Qt::LeftButton);
        const auto request = ticket.panel->GetMT5OrderReqByParam();
        ASSERT_TRUE(request);
        Fields wire = decodeMt5(*request);
        EXPECT_EQ(wire["client_acc_code"], "\"F1001\"");
        EXPECT_EQ(wire["session_no"], "4242");
        EXPECT_EQ(wire["symbol"], "\"EURUSD\"");
        EXPECT_EQ(wire["price_sl"], "1");
        EXPECT_EQ(wire["price_deviation"], "15");
        for (const auto& [field, value] : c.want) {
            EXPECT_EQ(wire[field], value) << field;
        }
    }

    // A fresh ticket with its action still at row 0, so the fast orders are market ones. No cell
    // is filled and no side pressed: lots and side are the caller's, and the price is the quote
    // set by the constructor until a call brings its own.
    Mt5Ticket fast(true);
    Fields wire = decodeMt5(*pylon::ui::GetMT5ReqByFast(fast.panel, 0.57, true));
    EXPECT_EQ(wire["volume"], "5700") << "0.57 lot, not 5699";
    EXPECT_EQ(wire["type"], "OP_SELL");
    EXPECT_EQ(wire["type_fill"], "ORDER_FILL_IOC");
    EXPECT_EQ(wire["price_order"], "1.105");
    EXPECT_EQ(wire["price_sl"], "") << "the fast order has no stop loss";
    wire = decodeMt5(*pylon::ui::GetMT5ReqByFast(fast.panel, 1.13, false));
    EXPECT_EQ(wire["volume"], "11300");
    EXPECT_EQ(wire["price_order"], "1.1052");
    // The half's bid or ask at the press, at the instrument's five digits, over the page's now.
    wire = decodeMt5(*pylon::ui::GetMT5ReqByFast(fast.panel, 1.13, false, 1.1061249));
    EXPECT_EQ(wire["price_order"], "1.10612");
    // 1.10498 already has five digits and must stay. The sell after it has a sixth and goes up to
    // 1.10499, so rounding up must tell a real remainder from the noise of the binary form.
    EXPECT_EQ(decodeMt5(*pylon::ui::GetMT5ReqByFast(fast.panel, 0.57, true, 1.10498))["price_order"], "1.10498");
    EXPECT_EQ(decodeMt5(*pylon::ui::GetMT5ReqByFast(fast.panel, 0.57, true, 1.104981))["price_order"], "1.10499")
        << "a sell off the grid rounds up";
}

// checkOrderParam returns true when something is wrong and it has told the trader, false when the
// order may go on. The cases vary one fault at a time and compare both the result and the message.
TEST_F(BuilderTest, TheTicketCheckTellsWhatIsWrong)
{
    struct Case
    {
        const char* name;
        const char* key;  // "" none
        int typeIndex;
        const char* price;  // "text" for 市价
        int quantity;
        double trigger;
        double gradient;
        const char* message;  // "" passes
    };
    const Case cases[] = {
        {"no instrument", "", 1, "1", 1, 0, 0, "请选中要下单的合约！"},
        {"price 0", "HKFEHSIF5", 1, "0", 1, 0, 0, "请输入正确的委托价格"},
        {"a spread at -5 passes", "HKFEHSIF5-G5", 1, "-5", 1, 0, 0, ""},
        {"市价 skips the price", "HKFEHSIF5", 2, "text", 1, 0, 0, ""},
        {"quantity 0", "HKFEHSIF5", 1, "10", 0, 0, 0, "请输入正确的委托数量"},
        {"trailing stop without a trigger", "HKFEHSIF5", 6, "10", 1, 0, 5, "追踪止损单 触发价不可小于等于零"},
        {"trailing stop without a gradient", "HKFEHSIF5", 6, "10", 1, 5, 0, "追踪止损单 梯度不可小于等于零"},
        {"trailing stop filled", "HKFEHSIF5", 6, "10", 1, 5, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticket ticket(true);
        // Without choose() the ticket holds no instrument, which is the first case.
        if (*c.key != '\0') {
            ticket.choose(c.key);
        }
        ticket.orderType->setCurrentIndex(c.typeIndex);
        if (std::string(c.price) == "text") {
            ticket.price->setTextRule(QString());
            ticket.price->setTextValue(QStringLiteral("市价"));
        } else {
            ticket.price->setDoubleValue(std::stod(c.price));
        }
        ticket.quantity->setIntValue(c.quantity);
        ticket.trigger->setDoubleValue(c.trigger);
        ticket.gradient->setDoubleValue(c.gradient);
        QString shown;
        if (*c.message != '\0') {
            // Set up before the check, because the message is shown and answered inside that call:
            // shown is read right after it returns. For a case that passes nothing is set up and
            // shown must remain empty.
            answerNextBox(&shown);
        }
        EXPECT_EQ(ticket.panel->checkOrderParam(), *c.message != '\0');
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
    }
}

// The ticket's code box showing another contract's code, typed and not taken: the check says so
// and no order is formed for the contract held; 买入 pressed gives the code up visibly first;
// Return on the code takes it and the order is for it.
TEST_F(BuilderTest, NoOrderForTheHeldContractWhileTheBoxShowsAnotherCode)
{
    Ticket ticket(true);
    ticket.choose("HKFEMHIF5");
    // The MHI contract is chosen once just to learn how the box spells it. Typing this text later
    // stands for a trader who enters another code while the ticket holds HSI.
    const QString typed = ticket.page->codeEntry()->lineEdit()->text();
    ticket.choose("HKFEHSIF5");
    ticket.price->setDoubleValue(10);
    ticket.quantity->setIntValue(1);
    // Shows that the ticket is complete before anything is typed, so a refusal further down is due
    // to the code box and not to an empty field.
    ASSERT_TRUE(ticket.panel->GetOrderReqByParam(true));
    ticket.host.activateWindow();
    // Widgets receive keyboard focus only in an active window, and the rest of this test depends
    // on the code box having and losing it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ticket.host));
    auto* box = ticket.page->codeEntry()->lineEdit();
    // Selected first: a box focused over a code lists it at once.
    box->selectAll();
    box->setFocus();
    QTest::keyClicks(box, typed, Qt::NoModifier, 15);
    ASSERT_TRUE(box->hasFocus());

    // 买入 pressed over the typed code: the box shows the held contract again before the click,
    // which forms for the contract shown.
    QString formed;
    auto* buy = ticket.page->getButton(op::kBuy);
    // The request is built inside the click, as that is the moment at which a real order would
    // form. The slot notes the request's code and the text in the box together, so the two can be
    // seen to agree. It refers to locals of this test and is disconnected right after the click.
    const auto connection = QObject::connect(buy, &QPushButton::clicked, [&] {
        const auto request = ticket.panel->GetOrderReqByParam(true);
        formed = request ? QString::fromStdString(request->instr_code()) + " " + box->text() : QString();
    });
    QTest::mouseClick(buy, Qt::LeftButton);
    QObject::disconnect(connection);
    // The request's code first, the box's text second: both are the held HSI contract, and the
    // typed MHI code is gone.
    EXPECT_EQ(formed, QStringLiteral("HSIF5I HSIF5I"));

    // Typed and not taken: the check says so, and no builder forms an order.
    // Selected first: a box focused over a code lists it at once.
    box->selectAll();
    box->setFocus();
    QTest::keyClicks(box, typed, Qt::NoModifier, 15);
    // This time nothing is clicked, so the box keeps the typed code and the focus. The ordinary
    // and the fast builder both refuse, the fast one even though the caller supplies a price.
    EXPECT_FALSE(ticket.panel->GetOrderReqByParam(true));
    EXPECT_FALSE(GetFutureReqByFast(ticket.panel, 1, false, 10));
    QString shown;
    answerNextBox(&shown);
    EXPECT_TRUE(ticket.panel->checkOrderParam());
    EXPECT_EQ(shown, QStringLiteral("代码未选定，请按回车确认代码"));

    // Selected first: a box focused over a code lists it at once.
    box->selectAll();
    box->setFocus();
    QTest::keyClicks(box, typed, Qt::NoModifier, 15);
    // Return is what turns the typed text into the chosen contract. From then on the builder works
    // again, now for MHI.
    QTest::keyClick(box, Qt::Key_Return);
    const auto request = ticket.panel->GetOrderReqByParam(true);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->instr_code(), "MHIF5I");
}

// A field the trader empties is refused by the name its row shows, before any other word of the
// check, and no default stands in for it; a field that is hidden or shows 市价 is not asked for.
TEST_F(BuilderTest, AnEmptiedFieldIsRefusedByItsName)
{
    // Names the cell that the case empties; the others keep valid values.
    enum Emptied { Price, Quantity, Trigger };
    struct Case
    {
        const char* name;
        const char* key;
        Emptied emptied;
        bool triggerShown;
        bool marketText;
        const char* message;  // "" passes
    };
    // The rule that a spread may be priced at 0 or below does not excuse an empty price: it is
    // refused like the others, and is not read as 0.
    const Case cases[] = {
        {"a futures price", "HKFEHSIF5", Price, true, false, "请输入价格"},
        {"a spread's price, which may be 0 or less", "HKFEHSIF5-G5", Price, true, false, "请输入价格"},
        {"a stock price", "SEHK00700", Price, true, false, "请输入价格"},
        {"the lots", "HKFEHSIF5", Quantity, true, false, "请输入数量"},
        {"a stock quantity", "SEHK00700", Quantity, true, false, "请输入数量"},
        {"a trigger shown", "HKFEHSIF5", Trigger, true, false, "请输入触发价"},
        {"a trigger hidden", "HKFEHSIF5", Trigger, false, false, ""},
        {"a price showing 市价", "HKFEHSIF5", Price, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // rfind with position 0 is a prefix test: HKFE keys get the futures ticket, the rest the
        // stock one.
        Ticket ticket(std::string(c.key).rfind("HKFE", 0) == 0);
        ticket.choose(c.key);
        // All three cells start out valid, so that the emptied one is the sole reason for a
        // refusal.
        ticket.price->setDoubleValue(10);
        ticket.quantity->setIntValue(1);
        ticket.trigger->setDoubleValue(5);
        CParameterCell* cell = c.emptied == Price ? ticket.price : c.emptied == Quantity ? ticket.quantity : ticket.trigger;
        cell->editor()->setFocus();
        cell->editor()->selectAll();
        // Emptied through the keyboard, with Tab to end the edit, since leaving the field is where
        // a cell could put a default back.
        QTest::keyClick(cell->editor(), Qt::Key_Delete);
        QTest::keyClick(cell->editor(), Qt::Key_Tab);
        EXPECT_TRUE(cell->text().isEmpty()) << "the emptied cell reads " << cell->text().toStdString();
        // Hidden after the cell is emptied and not before, because an editor in a hidden row would
        // not take the focus.
        ticket.showRow(op::kTrigger, c.triggerShown);
        if (c.marketText) {
            ticket.price->setTextRule(QString());
            ticket.price->setTextValue(QStringLiteral("市价"));
        }
        QString shown;
        if (*c.message != '\0') {
            answerNextBox(&shown);
        }
        ticket.press(op::kBuy);
        EXPECT_EQ(ticket.panel->checkOrderParam(), *c.message != '\0');
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
    }

    // The MT5 volume emptied: the ticket says so; a one-click order brings its own lots.
    Mt5Ticket mt5(false);
    mt5.page->codeEntry()->setCode(QStringLiteral("FXEURUSD"), false);
    // clear() does not announce the end of an edit, so the handler is called directly to let the
    // cell settle as it would when the trader leaves it.
    mt5.volume->editor()->clear();
    mt5.volume->onEditingFinished();
    EXPECT_TRUE(mt5.volume->text().isEmpty());
    QString shown;
    answerNextBox(&shown);
    EXPECT_TRUE(mt5.panel->checkOrderParam());
    EXPECT_EQ(shown, QStringLiteral("请输入交易量"));
    // False means the order may go on: the one-click check looks at the 0.2 it is given, not at
    // the empty cell.
    EXPECT_FALSE(mt5.panel->checkMt5FastOrder(0.2));
}

// A quantity typed with decimals stays that number and is refused by its name, on every market whose
// quantity is whole: no whole number (0.5 read as 5) goes in its place. Whole ones go as typed, and
// the MT5 volume keeps its decimal lots.
TEST_F(BuilderTest, ATypedDecimalQuantityIsRefusedNeverReadAsAnother)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* typed;
        const char* shown;
        const char* vol;  // "" refused
    };
    // Leaving the cell tidies the text without changing the number: ".5" reads 0.5 and is refused,
    // "3." reads 3 and is sent as 3. A half must not be rounded, cut or lose its point, as 150.5
    // would turn into 150 or 1505 shares.
    const Case cases[] = {
        {"a US stock, half a share", "NASDAQAAPL", "0.5", "0.5", ""},
        {"a US stock, a point first", "NASDAQAAPL", ".5", "0.5", ""},
        {"a US stock, a point and no decimals", "NASDAQAAPL", "3.", "3", "3"},
        {"a US stock, whole shares", "NASDAQAAPL", "5", "5", "5"},
        {"a Hong Kong stock, a lot and a half", "SEHK00700", "150.5", "150.5", ""},
        {"a Hong Kong stock, whole shares", "SEHK00700", "100", "100", "100"},
        {"a future, two and a half lots", "HKFEHSIF5", "2.5", "2.5", ""},
        {"a future, whole lots", "HKFEHSIF5", "2", "2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool futures = std::string(c.key).rfind("HKFE", 0) == 0;
        Ticket ticket(futures);
        ticket.choose(c.key);
        ticket.price->setDoubleValue(10);
        ticket.quantity->editor()->setFocus();
        ticket.quantity->editor()->selectAll();
        QTest::keyClicks(ticket.quantity->editor(), QString::fromLatin1(c.typed));
        QTest::keyClick(ticket.quantity->editor(), Qt::Key_Tab);
        EXPECT_EQ(ticket.quantity->text(), QString::fromLatin1(c.shown)) << "the cell reads the number typed";
        // An empty vol marks a refusal. It decides three things below: whether a message box is
        // awaited, what the check returns, and whether a request is decoded at all.
        const bool refused = *c.vol == '\0';
        QString shown;
        if (refused) {
            answerNextBox(&shown);
        }
        ticket.press(op::kBuy);
        EXPECT_EQ(ticket.panel->checkOrderParam(), refused);
        EXPECT_EQ(shown, refused ? QStringLiteral("数量仅支持整数") : QString());
        if (!refused) {
            // Only for accepted quantities: the number that reaches the wire has to be the one
            // typed.
            EXPECT_EQ(decodeInsert(*ticket.panel->GetOrderReqByParam(futures)).at("vol"), c.vol);
        }
    }

    // Lots of an MT5 symbol have decimals: half a lot is one.
    Mt5Ticket mt5(false);
    mt5.page->codeEntry()->setCode(QStringLiteral("FXEURUSD"), false);
    mt5.volume->editor()->setFocus();
    mt5.volume->editor()->selectAll();
    QTest::keyClicks(mt5.volume->editor(), QStringLiteral("0.5"));
    QTest::keyClick(mt5.volume->editor(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(mt5.volume->doubleValue(), 0.5);
    // The cell holds 0.5 and still reports no fraction, since decimals belong to this row; the
    // flag must not block MT5 lots as it would a quantity of shares.
    EXPECT_FALSE(mt5.volume->holdsFraction());
}

// A key the field would have dropped stays as typed on every market, and the press refuses what
// no order carries, by the field's name: "1e3" is never read as 13 (nor 1000), "-5" never as 5,
// twelve digits never cut to nine, a fourth decimal of a price never cut to three.
TEST_F(BuilderTest, AKeyRefusedIsKeptAndThePressRefusesItByName)
{
    enum Field { Price, Quantity };
    struct Case
    {
        const char* name;
        const char* key;
        Field field;
        const char* typed;
        const char* refusal;
    };
    // Three kinds of refusal. Text that is not a plain number, such as "1e3" or "1a00", asks for a
    // correct value under the row's name. A number outside the range, such as -5 or twelve digits,
    // gets the quantity message or, for the price, the range itself. A sixth decimal of a price is
    // told how many are allowed.
    const Case cases[] = {
        {"US lots with an exponent", "NASDAQAAPL", Quantity, "1e3", "请输入正确的数量"},
        {"US lots below zero", "NASDAQAAPL", Quantity, "-5", "请输入正确的委托数量"},
        {"US lots of twelve digits", "NASDAQAAPL", Quantity, "123456789012", "请输入正确的委托数量"},
        {"a US price with an exponent", "NASDAQAAPL", Price, "1e3", "请输入正确的价格"},
        {"a Hong Kong price with a sixth decimal", "SEHK00700", Price, "388.123456", "价格仅支持小数点后5位"},
        {"Hong Kong lots with a letter", "SEHK00700", Quantity, "1a00", "请输入正确的数量"},
        {"futures lots with an exponent", "HKFEHSIF5", Quantity, "2e1", "请输入正确的数量"},
        {"a futures price of twelve digits", "HKFEHSIF5", Price, "123456789012", "请输入 -10000000.00000 到 10000000.00000 之间的浮点数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticket ticket(std::string(c.key).rfind("HKFE", 0) == 0);
        ticket.choose(c.key);
        // Valid values go in first, so the typed text is the only thing the check can object to,
        // and a cell that fell back to its old value would be caught by the text comparison.
        ticket.price->setDoubleValue(10);
        ticket.quantity->setIntValue(1);
        CParameterCell* cell = c.field == Price ? ticket.price : ticket.quantity;
        cell->editor()->setFocus(Qt::MouseFocusReason);
        cell->editor()->selectAll();
        QTest::keyClicks(cell->editor(), QString::fromLatin1(c.typed));
        QTest::keyClick(cell->editor(), Qt::Key_Tab);
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.typed)) << "the cell reads what was typed";
        QString shown;
        // No condition is needed here, as each of these cases is refused.
        answerNextBox(&shown);
        EXPECT_TRUE(ticket.panel->checkOrderParam());
        EXPECT_EQ(shown.toStdString(), c.refusal);
    }

    // The MT5 volume: an exponent and a third decimal stay, refused by name.
    for (const char* typed : {"1e2", "0.125"}) {
        SCOPED_TRACE(typed);
        Mt5Ticket mt5(false);
        mt5.volume->editor()->setFocus(Qt::MouseFocusReason);
        mt5.volume->editor()->selectAll();
        QTest::keyClicks(mt5.volume->editor(), QString::fromLatin1(typed));
        QTest::keyClick(mt5.volume->editor(), Qt::Key_Tab);
        EXPECT_EQ(mt5.volume->text(), QString::fromLatin1(typed));
        QString shown;
        answerNextBox(&shown);
        EXPECT_TRUE(mt5.panel->checkOrderParam());
        // The same split as above: "1e2" is not accepted as a number, while "0.125" is one and has
        // a decimal more than the volume's step of 0.01 allows.
        EXPECT_EQ(shown, std::string(typed) == "1e2" ? QStringLiteral("请输入正确的交易量") : QStringLiteral("交易量仅支持小数点后2位"));
    }
}

// An MT5 order needs a volume, and no less than its symbol's minimum; a one-click order is checked
// by its own volume, not the ticket's.
TEST_F(BuilderTest, TheMt5TicketRefusesANoOrTooSmallVolume)
{
    struct Case
    {
        const char* name;
        const char* key;
        double lots;
        const char* message;  // "" passes
    };
    // 0.00004 lots are 0.4 of a ten-thousandth unit and would go out as 0, so they count as no
    // volume. FXGBPUSD has a minimum of 0.10: 0.05 is refused with that figure in the message, and
    // exactly 0.1 passes, so the limit itself is allowed.
    const Case cases[] = {
        {"no volume", "FXEURUSD", 0, "请输入正确的交易量"},
        {"less than a unit is none", "FXEURUSD", 0.00004, "请输入正确的交易量"},
        {"any volume of a symbol without a minimum", "FXEURUSD", 0.01, ""},
        {"below the minimum", "FXGBPUSD", 0.05, "交易量不可小于最小交易量0.10"},
        {"the minimum", "FXGBPUSD", 0.1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mt5Ticket ticket(false);
        // Replaces the FXEURUSD that the constructor chose, so the minimum checked is that of the
        // case's symbol.
        ticket.page->codeEntry()->setCode(QString::fromLatin1(c.key), false);
        ticket.volume->setDoubleValue(c.lots);
        QString shown;
        if (*c.message != '\0') {
            answerNextBox(&shown);
        }
        EXPECT_EQ(ticket.panel->checkOrderParam(), *c.message != '\0');
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
    }

    Mt5Ticket fast(false);
    // The ticket's own volume is made invalid on purpose. The one-click check passes with 0.2 and
    // refuses 0, so its answer follows the argument alone.
    fast.volume->setDoubleValue(0);
    EXPECT_FALSE(fast.panel->checkMt5FastOrder(0.2)) << "the one-click volume counts";
    QString shown;
    answerNextBox(&shown);
    EXPECT_TRUE(fast.panel->checkMt5FastOrder(0));
    EXPECT_EQ(shown, QStringLiteral("请输入正确的交易量"));
}

// checkStockLotSize returns the lot size when the quantity is not a multiple of it, so that the
// caller can name it, and -1 when there is nothing to object to. The test covers a broken lot,
// whole lots, an instrument without a lot size and one that is not a stock.
TEST_F(BuilderTest, LotSizeCheck)
{
    struct Case
    {
        const char* name;
        const char* key;
        int quantity;
        std::int64_t want;
    };
    // 1200 leaves 200 over lots of 500, so 500 comes back; 1500 leaves nothing, so -1. A lot size
    // of 0 must be caught before the division, since an integer remainder by zero is undefined.
    // The future gives -1 even on a stock ticket, so the instrument decides and not the kind of
    // ticket.
    const Case cases[] = {
        {"1200 of lots of 500", "SEHK00700", 1200, 500},
        {"1500 is three lots", "SEHK00700", 1500, -1},
        {"lot size 0", "SEHK00001", 7, -1},
        {"a future", "HKFEHSIF5", 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticket ticket(false);
        ticket.choose(c.key);
        ticket.quantity->setIntValue(c.quantity);
        EXPECT_EQ(ticket.panel->checkStockLotSize(), c.want);
    }
}

}  // namespace
}  // namespace norva::test::ticket
