// The modify-order dialog: the stop-level table of every pending type checked against the same
// rules in Python, the validity and its expiry (never one gone), the step onto the Bid, the edited
// record.
#include <QDateTime>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include "common/utils/market_time.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "mt5_dialogs_fixture.h"
#include "support/wheel_notch.h"
#include "ui/uiDialog/mt5_dialogs/trade_modify_order_dlg.h"

namespace norva::test::mt5dlg {
namespace {

using pylon::ui::CTradeModifyOrderDlg;

// The type is a plain number so that tables and loops can run over it: 2 buy limit, 3 sell limit,
// 4 buy stop, 5 sell stop, 6 and 7 the stop limits. Stops, trigger price and expiry time are left
// unset; a test that needs one sets it on the record before setOrder.
std::shared_ptr<norva::mt5::QueryOrderRsp> order(int type, double price, const char* symbol = "EURUSD")
{
    auto o = std::make_shared<norva::mt5::QueryOrderRsp>();
    o->set_order(7001);
    o->set_symbol(symbol);
    o->set_digits(5);
    o->set_type(static_cast<norva::mt5::EnOrderType>(type));
    o->set_type_time(norva::mt5::ORDER_TIME_GTC);
    o->set_price_order(price);
    // The same 1.10000 as the Bid the tests publish. It is also the market price the table expects
    // for a symbol without an instrument.
    o->set_price_current(1.10000);
    // Volume counts in 1/10000 of a lot, so 2500 is the 0.25 the summary shows.
    o->set_volume_intial(2500);
    return o;
}

// The rules of the modify-order dialog, written out once more in Python.
const char kModifyOrderRules[] = R"PY(
import math, sys
TABLE = {2: ("ask", 1, -1), 3: ("bid", -1, 1), 4: ("ask", 1, 1), 5: ("bid", -1, -1), 6: ("ask", 1, 0), 7: ("bid", -1, 0)}
for line in sys.stdin:
    t, digits, bid, ask, level, p0, p, l, sl, tp = line.split()
    t, digits, level = int(t), int(digits), int(level)
    bid, ask, p0, p, l, sl, tp = map(float, (bid, ask, p0, p, l, sl, tp))
    pts = lambda x: int(math.trunc(x * 10.0 ** digits + 0.000001))
    if t not in TABLE:
        print(0)
        continue
    which, a, b = TABLE[t]
    m = ask if which == "ask" else bid
    changed = p != p0 or l != 0 or sl != 0 or tp != 0
    # A price of 0 is no price, for the order as for a stop limit's limit.
    if b != 0:
        ok = (p != 0 and b * (pts(p) - pts(m)) >= level and (sl == 0 or a * (pts(p) - pts(sl)) >= level)
              and (tp == 0 or a * (pts(tp) - pts(p)) >= level))
    else:
        ok = (p != 0 and l != 0 and a * (pts(p) - pts(m)) >= level and a * (pts(p) - pts(l)) >= level
              and (sl == 0 or a * (pts(l) - pts(sl)) >= level) and (tp == 0 or a * (pts(tp) - pts(l)) >= level))
    print(1 if ok and changed else 0)
)PY";

// 确定 pressed: the words of the boxes it raised; a refusal leaves the dialog open.
QStringList refusalsOfOk(CTradeModifyOrderDlg& dialog)
{
    // Set when the dialog finishes while the press is handled, so that a refusal which raises a
    // box and still closes the dialog is caught.
    bool ended = false;
    QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
    // The press goes straight to handleMsg and not through the button, so it arrives even when the
    // button is grey. Tests that care about the button check it separately.
    const QStringList words = boxesWhile([&dialog] {
        dialog.handleMsg(5, static_cast<std::uint32_t>(CTradeModifyOrderDlg::kOkId), 0, QString(), nullptr);
    });
    // Fails only when both happened: a press without a box may close the dialog, and then the
    // returned list is empty.
    EXPECT_FALSE(ended && !words.isEmpty()) << "a refused change closed the dialog";
    return words;
}

using ModifyOrderTest = Mt5World;

// Each row is played through a dialog of its own, and the state of its button is compared with the
// verdict of the Python rules. Many rows come in pairs around a bound: for a buy limit, 1.10000 is
// 10 points under the Ask of 1.10010 and passes, while 1.10001 is 9 points under and fails.
TEST_F(ModifyOrderTest, PricesKeepTheStopLevelOnTheSideOfTheirType)
{
    struct Case
    {
        // loaded is the price the order arrives with and price the one then entered. Equal values
        // with no limit or stops mean nothing was changed, which must leave the button grey. A 0
        // in limit, sl or tp means none.
        int type;
        const char* symbol;
        double loaded;
        double price;
        double limit;
        double sl;
        double tp;
    };
    // Bid 1.10000 and Ask 1.10010 where quotes arrive; XAUUSD has none (market 1.10000, 10 points).
    const Case cases[] = {
        {2, "EURUSD", 1.09900, 1.09990, 0, 0, 0},        {2, "EURUSD", 1.09900, 1.10000, 0, 0, 0},
        {2, "EURUSD", 1.09900, 1.10001, 0, 0, 0},        {2, "EURUSD", 1.09900, 1.09990, 0, 1.09985, 0},
        {2, "EURUSD", 1.09900, 1.09990, 0, 1.09980, 1.10000}, {2, "EURUSD", 1.09900, 1.09990, 0, 0, 1.09999},
        {2, "EURUSD", 1.09990, 1.09990, 0, 0, 0},        {3, "EURUSD", 1.10100, 1.10010, 0, 0, 0},
        {3, "EURUSD", 1.10100, 1.10009, 0, 0, 0},        {3, "EURUSD", 1.10100, 1.10050, 0, 1.10060, 1.10040},
        {4, "EURUSD", 1.10100, 1.10020, 0, 0, 0},        {4, "EURUSD", 1.10100, 1.10019, 0, 0, 0},
        {5, "EURUSD", 1.09900, 1.09990, 0, 0, 0},        {5, "EURUSD", 1.09900, 1.09991, 0, 0, 0},
        {6, "EURUSD", 1.10100, 1.10050, 1.10030, 0, 0},  {6, "EURUSD", 1.10100, 1.10050, 1.10045, 0, 0},
        {6, "EURUSD", 1.10100, 1.10050, 1.10030, 1.10020, 1.10040}, {7, "EURUSD", 1.09900, 1.09950, 1.09970, 0, 0},
        {7, "EURUSD", 1.09900, 1.09995, 1.10010, 0, 0},  {2, "XAUUSD", 1.09900, 1.09990, 0, 0, 0},
        {2, "XAUUSD", 1.09900, 1.09991, 0, 0, 0},        {2, "GBPUSD", 1.09900, 1.09995, 0, 0, 0},
        {2, "GBPUSD", 1.09900, 1.09996, 0, 0, 0},        {0, "EURUSD", 1.09900, 1.09990, 0, 0, 0},
        {1, "EURUSD", 1.09900, 1.09990, 0, 0, 0},        {8, "EURUSD", 1.09900, 1.09990, 0, 0, 0},
        // No price: far enough under the Ask in points, and still none (the ticket refuses it too).
        {2, "EURUSD", 1.07500, 0, 0, 0, 0},              {5, "EURUSD", 1.09900, 0, 0, 0, 0},
        {2, "XAUUSD", 1.07500, 0, 0, 0, 0},              {6, "EURUSD", 1.10100, 1.10050, 0, 0, 0},
        {7, "EURUSD", 1.09900, 0, 0, 0, 0},
    };
    std::vector<std::string> input;
    std::vector<int> enabled;
    for (const Case& c : cases) {
        CTradeModifyOrderDlg dialog;
        auto record = order(c.type, c.loaded, c.symbol);
        record->set_price_trigger(c.type == 6 || c.type == 7 ? 0.0 : 0.0);
        dialog.setOrder(record);
        // Published after setOrder, so the dialog has its symbol when the quote arrives. XAUUSD is
        // published as well, but no instrument is loaded for it, and the row expects the order's
        // own current price to be used.
        publishSnapshot(c.symbol, 110000, 110010);
        const bool quoted = std::string(c.symbol) != "XAUUSD";
        // Level 15 moves the bound for GBPUSD: under the Ask of 1.10010, 1.09995 is just far
        // enough and 1.09996 is one point short.
        const int level = std::string(c.symbol) == "GBPUSD" ? 15 : 10;
        EXPECT_EQ(dialog.stopLevel(), level) << c.symbol;
        dialog.priceCell()->setDoubleValue(c.price);
        dialog.stopLimitCell()->setDoubleValue(c.limit);
        dialog.stopLossCell()->setDoubleValue(c.sl);
        dialog.takeProfitCell()->setDoubleValue(c.tp);
        std::ostringstream line;
        // Ten significant digits carry a price of five decimals whole into the program's input.
        line.precision(10);
        // The fields must keep the order in which the program splits them: type, digits, Bid, Ask,
        // level, loaded price, price, limit, stop loss, take profit. For a symbol without a quote
        // Bid and Ask are both 1.10000.
        line << c.type << " 5 1.10000 " << (quoted ? 1.10010 : 1.10000) << ' ' << level << ' ' << c.loaded << ' '
             << c.price << ' ' << c.limit << ' ' << c.sl << ' ' << c.tp;
        input.push_back(line.str());
        enabled.push_back(dialog.okButton()->isEnabled() ? 1 : 0);
    }
    // One run judges all the rows, so Python starts once. The program truncates prices to points
    // after adding a millionth, because 1.0999 times 100000 can come out just under 109990 in
    // floating point and would lose a point.
    const auto oracle = runPython(kModifyOrderRules, input);
    // Has to stop the test: with a line missing, the loop below would read past the end of the
    // answers.
    ASSERT_EQ(oracle.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        EXPECT_EQ(std::to_string(enabled[i]), oracle[i]) << input[i];
    }
    // The lines the rules name, by hand: 1.09990 passes under the Ask, 1.09991 not, SL 1.09985
    // fails, an unchanged order stays disabled, market types never enable.
    EXPECT_EQ(oracle[0], "1");
    // These lines check the Python verdicts themselves, since the loop above would also pass if
    // the dialog and the program shared a mistake. The indexes are positions in the table, so new
    // rows belong at its end.
    EXPECT_EQ(oracle[2], "0");
    // The stop loss at 1.09985 is only 5 points under the price of 1.09990, where 10 are needed.
    EXPECT_EQ(oracle[3], "0");
    EXPECT_EQ(oracle[6], "0");
    // Without a quote the bound is measured from 1.10000: 1.09990 keeps the 10 points and 1.09991
    // keeps 9.
    EXPECT_EQ(oracle[19], "1");
    EXPECT_EQ(oracle[20], "0");
    EXPECT_EQ(oracle[23] + oracle[24] + oracle[25], "000");
    // In these rows the price is 0, or the limit of a stop limit order is. The distance alone
    // would let some of them pass, as 0 lies far under the Ask, so the test for no price has to
    // come on its own.
    EXPECT_EQ(oracle[26] + oracle[27] + oracle[28] + oracle[29] + oracle[30], "00000");
}

// The rule that greys 修改 is told in the hint, in the ticket's words with the bound to keep (Bid
// 1.10000, Ask 1.10010, 10 points); prices that keep it leave the stop level's hint.
TEST_F(ModifyOrderTest, TheHintTellsTheRuleThePricesBreak)
{
    // The bound in each hint is the market price moved by 10 points: a sell limit may not go below
    // the Bid plus 10, 1.10010, and a buy stop not below the Ask plus 10, 1.10020. A stop loss is
    // measured from the order's price, so 1.09900 gives 1.09890.
    const struct
    {
        int type;
        double price;
        double stopLoss;
        const char* hint;
    } cases[] = {
        {3, 1.09950, 0, "卖出限价的价位不可低于1.10010"},
        {2, 1.10005, 0, "买入限价的价位不可高于1.10000"},
        {4, 1.10015, 0, "买入止损的价位不可低于1.10020"},
        {5, 1.09995, 0, "卖出止损的价位不可高于1.09990"},
        {2, 1.09900, 1.09895, "止损不可高于1.09890"},
        {2, 1.09900, 0, "止损价位和止盈价位的设定必须与现在市场价位相差10点"},
        {3, 1.10050, 0, "止损价位和止盈价位的设定必须与现在市场价位相差10点"},
    };
    for (const auto& c : cases) {
        CTradeModifyOrderDlg dialog;
        // The loaded price differs from the one each row enters, so every row is a real change and
        // the hint is not that of an untouched order.
        dialog.setOrder(order(c.type, c.type == 3 || c.type == 4 ? 1.10100 : 1.09800));
        publishSnapshot("EURUSD", 110000, 110010);
        dialog.priceCell()->setDoubleValue(c.price);
        dialog.stopLossCell()->setDoubleValue(c.stopLoss);
        EXPECT_EQ(dialog.hintLabel()->text(), QString::fromUtf8(c.hint)) << c.type << " " << c.price;
    }
}

// The price of 1.09990 already keeps the stop level, 20 points under the Ask, and stays as loaded.
// The button is therefore grey only for want of a change, and the validity alone must turn it on.
TEST_F(ModifyOrderTest, ChangingOnlyTheValidityToADayEnablesAndExpiresAtMidnight)
{
    CTradeModifyOrderDlg dialog;
    dialog.setOrder(order(2, 1.09990));
    publishSnapshot("EURUSD", 110000, 110010);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.dateEdit()->isEnabled());
    // The entries of the validity are 0 until cancelled, 1 the day, 2 a date and time, 3 a date.
    dialog.validityCombo()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    const auto fields = protocDecode(*dialog.getModifyReq());
    EXPECT_EQ(fields.at("type_time"), "ORDER_TIME_DAY");
    // The expected expiry is the last second of today in Hong Kong: midnight plus 86399 seconds is
    // 23:59:59. Python works it out from the zone's name, apart from the date code of the dialog.
    const auto midnight = runPython("import datetime, zoneinfo\n"
                                    "z = zoneinfo.ZoneInfo('Asia/Hong_Kong')\n"
                                    "d = datetime.datetime.now(z).date()\n"
                                    "print(int(datetime.datetime(d.year, d.month, d.day, tzinfo=z).timestamp()) + 86399)\n",
                                    {});
    ASSERT_EQ(midnight.size(), 1u);
    EXPECT_EQ(fields.at("time_expiration"), midnight[0]);
    // protoc prints a double without trailing zeros, so 1.09990 reads 1.0999.
    EXPECT_EQ(fields.at("price_order"), "1.0999");
    EXPECT_EQ(fields.at("type"), "OP_BUY_LIMIT");
}

// A wheel passing over the dialog turns no 期限 and steps no price; the 期限 taken turns.
TEST_F(ModifyOrderTest, APassingWheelTurnsNoValidityNorPrice)
{
    CTradeModifyOrderDlg dialog;
    dialog.setOrder(order(2, 1.09990));
    publishSnapshot("EURUSD", 110000, 110010);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Focus takes effect only in an active window, and the last step relies on the validity having
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // A field of the test's own, which gives the wheel helper a widget that is none of the
    // dialog's.
    auto* elsewhere = new QLineEdit(&dialog);
    elsewhere->setGeometry(0, 0, 8, 8);
    elsewhere->show();
    const int validity = dialog.validityCombo()->currentIndex();
    const PassingWheel wheel = passWheelOver(&dialog, elsewhere);
    // Guards against an empty pass: if no widget had been reached, the check that nothing changed
    // would prove nothing.
    EXPECT_GE(wheel.passed, 3) << "期限, 价格 and the stops at least";
    EXPECT_TRUE(wheel.changed.isEmpty()) << wheel.changed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog.validityCombo()->currentIndex(), validity);
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "nothing changed, nothing to send";
    dialog.validityCombo()->setFocus(Qt::TabFocusReason);
    // 120 is one notch of a wheel. The order is loaded as good till cancelled, the first entry, so
    // the notch goes towards the later ones.
    turnWheel(dialog.validityCombo(), QPoint(5, 5), -120);
    EXPECT_NE(dialog.validityCombo()->currentIndex(), validity);
}

// A price typed that the field would have dropped a key of stays as typed, and 修改 says so by the
// field's name: "1e3" is never 13, a sixth decimal never cut away; the dialog stays for the value.
TEST_F(ModifyOrderTest, APriceTypedThatIsNoneIsRefusedByName)
{
    struct Case
    {
        const char* name;
        int field;  // 0 价位, 1 止损, 2 止盈
        const char* typed;
        const char* word;
    } const cases[] = {
        {"an exponent for the price", 0, "1e3", "请输入正确的价位"},
        {"a sixth decimal of the price", 0, "1.099005", "价位仅支持小数点后5位"},
        {"an exponent for the stop loss", 1, "1e0", "请输入正确的止损"},
        {"a letter in the take profit", 2, "1.2a", "请输入正确的止盈"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTradeModifyOrderDlg dialog;
        dialog.setOrder(order(2, 1.09990));
        publishSnapshot("EURUSD", 110000, 110010);
        dialog.show();
        pylon::uicore::CParameterCell* cell =
            c.field == 0 ? dialog.priceCell() : c.field == 1 ? dialog.stopLossCell() : dialog.takeProfitCell();
        // The keys go through the editor as a trader's would, since setDoubleValue could not bring
        // in a text that is no number. Selecting everything first makes them replace the loaded
        // price and not add to it; Tab then leaves the field, which ends the edit.
        cell->editor()->setFocus(Qt::MouseFocusReason);
        cell->editor()->selectAll();
        QTest::keyClicks(cell->editor(), QString::fromLatin1(c.typed));
        QTest::keyClick(cell->editor(), Qt::Key_Tab);
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.typed)) << "the field reads what was typed";
        // refusalsOfOk would get its answer from a grey button too, so that the trader can press
        // at all is checked here.
        ASSERT_TRUE(dialog.okButton()->isEnabled()) << "the press is where the trader is told";
        EXPECT_EQ(refusalsOfOk(dialog), QStringList{QString::fromUtf8(c.word)});
    }
}

TEST_F(ModifyOrderTest, ValidityShowsTheEditsItNeeds)
{
    CTradeModifyOrderDlg dialog;
    dialog.setOrder(order(2, 1.09990));
    // A child of a hidden dialog is never visible, so without this the isVisible checks on the
    // time would fail for the wrong reason.
    dialog.show();
    dialog.validityCombo()->setCurrentIndex(2);
    EXPECT_TRUE(dialog.dateEdit()->isEnabled());
    EXPECT_TRUE(dialog.timeEdit()->isVisible());
    // With a date alone the order needs no time, so the time edit goes while the date stays open.
    dialog.validityCombo()->setCurrentIndex(3);
    EXPECT_TRUE(dialog.dateEdit()->isEnabled());
    EXPECT_FALSE(dialog.timeEdit()->isVisible());
    dialog.validityCombo()->setCurrentIndex(0);
    EXPECT_FALSE(dialog.dateEdit()->isEnabled());
}

TEST_F(ModifyOrderTest, ASpecifiedExpiryIsLoadedAndChangedByItsDate)
{
    auto record = order(2, 1.09990);
    record->set_type_time(norva::mt5::ORDER_TIME_SPECIFIED);
    const QDateTime now = QDateTime::currentDateTime();
    // 37 seconds past a minute.
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch(now.addDays(3).toSecsSinceEpoch() / 60 * 60 + 37);
    record->set_time_expiration(static_cast<std::uint64_t>(expiry.toSecsSinceEpoch()));
    CTradeModifyOrderDlg dialog;
    dialog.setOrder(record);
    publishSnapshot("EURUSD", 110000, 110010);
    EXPECT_EQ(dialog.dateEdit()->date(), expiry.date());
    EXPECT_EQ(dialog.validityCombo()->currentIndex(), 2);
    // The time edit shows minutes; the loaded seconds stay with an untouched expiry.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // Another field is changed so that there is something to send, while the expiry stays
    // untouched. 1.09980 is 30 points under the Ask and keeps the stop level.
    dialog.priceCell()->setDoubleValue(1.09980);
    ASSERT_TRUE(dialog.okButton()->isEnabled());
    // To the second: an expiry rebuilt from the date and time edits would come out 37 seconds
    // earlier.
    EXPECT_EQ(protocDecode(*dialog.getModifyReq()).at("time_expiration"), std::to_string(expiry.toSecsSinceEpoch()));
    dialog.dateEdit()->setDate(expiry.date().addDays(1));
    EXPECT_TRUE(dialog.okButton()->isEnabled()) << "the next re-check sees the new date";
}

TEST_F(ModifyOrderTest, AnExpiryGoneIsNeitherOfferedNorTaken)
{
    // Beijing's day and time, whatever the machine's zone: the pickers start there.
    const QDateTime now = pylon::uicore::marketNow();
    const QDate today = now.date();
    // The start of the running minute plus 60 seconds: 14:05:42 gives 14:06. QTime wraps at
    // midnight, so 23:59:10 gives 00:00, which is earlier than now; the check further down is
    // skipped then.
    const QTime nextMinute = QTime(now.time().hour(), now.time().minute()).addSecs(60);
    struct Case
    {
        const char* name;
        int validity;
        QDate date;
        // An invalid QTime leaves the time edit alone, for the validities that take no time.
        QTime time;
        bool taken;
    };
    // The bound is the present moment. The running minute starts at or before now, so it counts as
    // gone, while a date alone is good for the whole of today. The hour ago takes its date from
    // the same moment as its time, because just after midnight that is yesterday.
    const Case cases[] = {
        {"指定 yesterday", 2, today.addDays(-1), QTime(23, 59), false},
        {"指定 an hour ago", 2, now.addSecs(-3600).date(), now.addSecs(-3600).time(), false},
        {"指定 in the minute now running", 2, today, QTime(now.time().hour(), now.time().minute()), false},
        {"指定 tomorrow at this time", 2, today.addDays(1), now.time(), true},
        {"指定日 yesterday", 3, today.addDays(-1), QTime(), false},
        {"指定日 today", 3, today, QTime(), true},
        {"当天", 1, today, QTime(), true},
    };
    for (const Case& c : cases) {
        CTradeModifyOrderDlg dialog;
        dialog.setOrder(order(2, 1.09990));
        publishSnapshot("EURUSD", 110000, 110010);
        dialog.validityCombo()->setCurrentIndex(c.validity);
        dialog.dateEdit()->setDate(c.date);
        if (c.time.isValid()) {
            dialog.timeEdit()->setTime(c.time);
        }
        // The price stays as loaded, so the change to the validity is what makes the order worth
        // sending, and only a gone expiry can grey the button here.
        EXPECT_EQ(dialog.okButton()->isEnabled(), c.taken) << c.name;
        // A gone expiry greys 修改 with its rule's word where the stop level's stands otherwise.
        EXPECT_EQ(dialog.hintLabel()->text(), c.taken ? QStringLiteral("止损价位和止盈价位的设定必须与现在市场价位相差10点")
                                                      : QStringLiteral("过期时间必须晚于当前时间"))
            << c.name;
    }
    {
        // A press that still comes after the minute went (no quote since to grey the button) is
        // refused with the rule's word, and the dialog stays.
        CTradeModifyOrderDlg dialog;
        dialog.setOrder(order(2, 1.09990));
        publishSnapshot("EURUSD", 110000, 110010);
        dialog.validityCombo()->setCurrentIndex(2);
        dialog.dateEdit()->setDate(today.addDays(-1));
        dialog.show();
        // The button is already grey here; the press reaches the dialog through handleMsg, so the
        // refusal has to come from a check made on the press itself.
        EXPECT_EQ(refusalsOfOk(dialog), QStringList{QStringLiteral("过期时间必须晚于当前时间")});
    }

    // The calendar starts at today, the time pad at the next minute today and anywhere on a later day.
    CTradeModifyOrderDlg dialog;
    dialog.setOrder(order(2, 1.09990));
    publishSnapshot("EURUSD", 110000, 110010);
    dialog.validityCombo()->setCurrentIndex(2);
    // The calendar's lower limit covers only days picked from it. setDate below still brings in
    // yesterday, and the dialog has to refuse that by itself.
    EXPECT_EQ(dialog.dateEdit()->calendar()->grid()->minimumDate(), today);
    if (nextMinute > now.time()) {
        EXPECT_EQ(dialog.timeEdit()->time(), nextMinute) << "指定 offers the first minute still ahead";
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        const auto fields = protocDecode(*dialog.getModifyReq());
        // Compared with the moment taken at the start of the test, as the exact expiry depends on
        // the minute in which the dialog was opened.
        EXPECT_GT(std::stoll(fields.at("time_expiration")), now.toSecsSinceEpoch());
    }
    dialog.dateEdit()->setDate(today.addDays(-1));
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "a day gone typed into the date";
}

TEST_F(ModifyOrderTest, StopLimitRowOnlyForStopLimitOrders)
{
    for (int type = 2; type <= 7; ++type) {
        auto record = order(type, 1.10050);
        // Set for the plain types as well, so that their 0 shows the dialog leaving the trigger
        // price out and not a record that had none.
        record->set_price_trigger(1.10030);
        CTradeModifyOrderDlg dialog;
        dialog.setOrder(record);
        const bool stopLimit = type == 6 || type == 7;
        EXPECT_EQ(dialog.stopLimitRow()->isEnabled(), stopLimit) << type;
        EXPECT_DOUBLE_EQ(dialog.stopLimitCell()->doubleValue(), stopLimit ? 1.10030 : 0) << type;
    }
}

TEST_F(ModifyOrderTest, AnEmptyStopLossStepsOntoTheBid)
{
    CTradeModifyOrderDlg dialog;
    dialog.setOrder(order(2, 1.09990));
    publishSnapshot("EURUSD", 110000, 110010);
    // The first step on an empty stop goes to the Bid and not to one point above zero. The Ask is
    // 1.10010, so 1.10000 also shows which side was taken.
    dialog.stopLossCell()->rightStepButton()->click();
    EXPECT_DOUBLE_EQ(dialog.stopLossCell()->doubleValue(), 1.10000);
    // The left button, which steps down, lands on the same price: from an empty cell the direction
    // makes no difference.
    dialog.takeProfitCell()->leftStepButton()->click();
    EXPECT_DOUBLE_EQ(dialog.takeProfitCell()->doubleValue(), 1.10000);
}

// A price the trader empties stays empty and "修改" refuses it by its name, the dialog open; an
// emptied stop loss is none.
TEST_F(ModifyOrderTest, AnEmptiedPriceIsRefusedByItsNameAndAnEmptiedStopIsNone)
{
    // A field left empty is not the same as one holding 0. A price of 0 greys the button, as the
    // table of the first test shows, while an emptied price leaves it enabled so that the press
    // can name the field.
    struct Case
    {
        const char* name;
        int type;
        bool stopLimit;
        const char* word;
    } const cases[] = {{"a buy limit's price", 2, false, "请输入价位"},
                       {"a sell limit's price", 3, false, "请输入价位"},
                       {"a stop-limit's limit", 6, true, "请输入停损限价"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTradeModifyOrderDlg dialog;
        auto record = order(c.type, c.type == 3 ? 1.10100 : 1.10100);
        record->set_price_trigger(1.10080);
        // The stop loss lies on the losing side of each type, above the price for the sell limit
        // and below it for the buys.
        record->set_price_sl(c.type == 3 ? 1.10200 : 1.09000);
        dialog.setOrder(record);
        publishSnapshot("EURUSD", 110000, 110010);
        dialog.show();
        pylon::uicore::CParameterCell* cell = c.stopLimit ? dialog.stopLimitCell() : dialog.priceCell();
        cell->editor()->setFocus();
        cell->editor()->selectAll();
        QTest::keyClick(cell->editor(), Qt::Key_Backspace);
        QTest::keyClick(cell->editor(), Qt::Key_Tab);
        EXPECT_EQ(cell->text(), QString()) << "no 0 in the emptied cell";
        // Checked apart from the refusal, because the press below is handed to the dialog directly
        // and would get through a grey button.
        ASSERT_TRUE(dialog.okButton()->isEnabled()) << "the press is where the trader is told";
        EXPECT_EQ(refusalsOfOk(dialog), QStringList{QString::fromUtf8(c.word)});
        // Given a price again, the rules of the stops decide as before.
        cell->setDoubleValue(c.stopLimit ? 1.10080 : 1.10100);
        dialog.handleMsg(96, 0, 0, QString(), nullptr);
        // The cell holds the loaded value again, 1.10080 for the limit or 1.10100 for the price,
        // so the order equals the one that came in and there is nothing to send.
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << "unchanged";
    }

    CTradeModifyOrderDlg dialog;
    auto record = order(2, 1.09900);
    // The order must arrive with a stop loss, as only then is emptying the cell a change that
    // enables the button.
    record->set_price_sl(1.09000);
    dialog.setOrder(record);
    publishSnapshot("EURUSD", 110000, 110010);
    dialog.show();
    auto* stopLoss = dialog.stopLossCell()->editor();
    stopLoss->setFocus();
    stopLoss->selectAll();
    QTest::keyClick(stopLoss, Qt::Key_Backspace);
    QTest::keyClick(stopLoss, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(dialog.stopLossCell()->doubleValue(), 0);
    // For a stop, empty is a valid answer meaning none, so the cell must not report a missing
    // value as an emptied price does.
    EXPECT_FALSE(dialog.stopLossCell()->isMissing());
    EXPECT_TRUE(dialog.okButton()->isEnabled()) << "the stop loss taken away";
    // The 0 in the request is what takes the stop loss off the order.
    EXPECT_DOUBLE_EQ(dialog.getModifyReq()->price_sl(), 0);
}

TEST_F(ModifyOrderTest, SummaryHintAndButtons)
{
    CTradeModifyOrderDlg unknown;
    unknown.setOrder(order(2, 1.09990, "XAUUSD"));
    // No instrument is loaded for XAUUSD, so the dialog falls back to 10 points, and the hint
    // names the same number.
    EXPECT_EQ(unknown.stopLevel(), 10);
    EXPECT_EQ(unknown.hintLabel()->text(), QStringLiteral("止损价位和止盈价位的设定必须与现在市场价位相差10点"));
    CTradeModifyOrderDlg dialog;
    dialog.setOrder(order(3, 1.1015));
    EXPECT_EQ(dialog.size(), QSize(386, 580));
    EXPECT_EQ(dialog.summaryLabel()->text(), QStringLiteral("#7001 卖出限价 0.25 EURUSD 1.1015"));
    // The entries of the direction follow the numbers of the order types, so type 3, a sell limit,
    // stands at index 3.
    EXPECT_EQ(dialog.directionCombo()->currentIndex(), 3);
    for (int button : {CTradeModifyOrderDlg::kOkId, CTradeModifyOrderDlg::kCancelId, 101}) {
        // Queued before exec, the press runs inside the event loop that exec starts. exec blocks
        // until the dialog ends, so a press sent afterwards would never come.
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            dialog.handleMsg(5, static_cast<std::uint32_t>(button), 0, QString(), nullptr);
        });
        // The id of the pressed button comes back as the dialog's result, which is how a caller
        // tells the buttons apart. The same dialog is run again for each id, so ending it must
        // leave it usable.
        EXPECT_EQ(dialog.exec(), button);
    }
}

}  // namespace
}  // namespace norva::test::mt5dlg
