// The MT5 order ticket: its rows by kind and login, the stops-level rule that gates 交易 (one
// table, also evaluated by python3 from the rule's own words), the expiry that must lie ahead,
// step seeding from the bid, the chart lines, the wheel filter and the button lock.
#include <QProcess>
#include <QFontMetrics>

#include <functional>
#include <vector>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

#include "common/utils/market_time.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/main_tabs_checks.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"
#include "ui/uiPannel/trade/mt5/mt5_ticket_support.h"
#include "support/wheel_notch.h"

namespace {

using namespace mt5_ticket_test;
using norva::pylon::ui::CMt5StopQuote;
using norva::pylon::ui::mt5StopDistanceOk;

constexpr int kFilling = 359;
constexpr int kTip = 360;

TEST_F(Mt5TicketTest, TheRowsFollowTheKindTheLoginAndTheExecutionMode)
{
    fxAccount(true);
    makePanel();
    ASSERT_TRUE(m_ticket->isBuilt());
    m_ticket->showRowsForKind();
    EXPECT_EQ(m_ticket->combo(op::kMt5Type)->currentText(), QStringLiteral("市价"));
    EXPECT_EQ(m_ticket->currentOrderKind(), 200);
    EXPECT_EQ(m_panel->loggedInOrderType(), 272);
    for (int id : {op::kCode, op::kMt5Type, op::kMt5Volume, op::kMt5StopLoss, op::kMt5TakeProfit, kFilling,
                   op::kMt5Bid, op::kMt5Ask, op::kBuy, op::kSell}) {
        EXPECT_TRUE(rowShown(id)) << id;
    }
    for (int id : {op::kMt5Direction, op::kMt5Price, op::kMt5StopLimit, op::kMt5Validity, op::kMt5Date,
                   op::kMt5Time, kTip, op::kMt5Deviation, op::kUnlock, op::kMt5Trade}) {
        EXPECT_FALSE(rowShown(id)) << id;
    }
    EXPECT_DOUBLE_EQ(cell(op::kMt5Volume)->doubleValue(), 0);
    auto* filling = m_ticket->combo(kFilling);
    EXPECT_EQ(filling->currentText(), QStringLiteral("全部或取消"));
    EXPECT_FALSE(filling->isEnabled());
    EXPECT_TRUE(
        filling->styleSheet().contains(QStringLiteral("QComboBox::down-arrow{width:0px;height:0px;}")));
    EXPECT_EQ(page()->getButton(op::kBuy)->text(), QStringLiteral("买入"));
    EXPECT_EQ(page()->getButton(op::kSell)->text(), QStringLiteral("卖出"));

    choose("FXEURUSD");
    ASSERT_TRUE(m_ticket->instrument());
    EXPECT_DOUBLE_EQ(cell(op::kMt5Volume)->doubleValue(), 0.1);
    EXPECT_TRUE(rowShown(kFilling));
    EXPECT_FALSE(rowShown(op::kMt5Deviation));

    // Pending: type, price, validity and date with 交易.
    kind(1);
    EXPECT_EQ(m_ticket->currentOrderKind(), 201);
    EXPECT_EQ(m_panel->loggedInOrderType(), 361);
    for (int id : {op::kMt5Direction, op::kMt5Price, op::kMt5Validity, op::kMt5Date, kTip, op::kMt5Trade}) {
        EXPECT_TRUE(rowShown(id)) << id;
    }
    for (int id : {kFilling, op::kMt5Deviation, op::kBuy, op::kMt5Time, -1, -2}) {
        EXPECT_FALSE(rowShown(id)) << id;
    }
    // 交易 takes the press; a price not yet given is refused at it.
    EXPECT_TRUE(tradeEnabled());
    EXPECT_FALSE(m_ticket->pendingRefusal().isEmpty());

    // Instant execution shows 偏差 and hides 成交类型; the choice returns to market.
    choose("FXUSDJPY");
    EXPECT_EQ(m_ticket->currentOrderKind(), 200);
    EXPECT_TRUE(rowShown(op::kMt5Deviation));
    EXPECT_FALSE(rowShown(kFilling));
    EXPECT_TRUE(rowShown(op::kBuy));
    EXPECT_FALSE(rowShown(op::kMt5Price));
    kind(1);
    EXPECT_FALSE(rowShown(op::kMt5Deviation));
    EXPECT_FALSE(rowShown(kFilling));

    // 指定 shows the time edit.
    auto* validity = m_ticket->combo(op::kMt5Validity);
    validity->setCurrentIndex(validity->findData(2));
    QApplication::processEvents();
    EXPECT_TRUE(rowShown(op::kMt5Time));
    EXPECT_TRUE(page()->getParamCell(op::kMt5Date)->isEnabled());
    validity->setCurrentIndex(validity->findData(0));
    QApplication::processEvents();
    EXPECT_FALSE(rowShown(op::kMt5Time));
    EXPECT_FALSE(page()->getParamCell(op::kMt5Date)->isEnabled());
}

TEST_F(Mt5TicketTest, WithTheAccountLockedOnlyUnlockShows)
{
    fxAccount(false);
    makePanel();
    m_ticket->showRowsForKind();
    EXPECT_TRUE(rowShown(op::kUnlock));
    EXPECT_EQ(page()->getButton(op::kUnlock)->text(), QStringLiteral("解锁交易"));
    for (int id : {op::kBuy, op::kSell, op::kMt5Trade}) {
        EXPECT_FALSE(rowShown(id)) << id;
    }
    kind(1);
    EXPECT_TRUE(rowShown(op::kUnlock));
    EXPECT_FALSE(rowShown(op::kMt5Trade));
}

TEST_F(Mt5TicketTest, ResetAndATabChangeShowTheLoggedInRows)
{
    fxAccount(true);
    makePanel();
    m_panel->showRowsForOrderType(271);
    ASSERT_TRUE(rowShown(op::kUnlock));
    m_panel->resetTicket();
    EXPECT_FALSE(rowShown(op::kUnlock));
    EXPECT_TRUE(rowShown(op::kBuy));
    // A change to the orders tab (1) leaves the ticket; any other shows the logged-in rows.
    m_panel->showRowsForOrderType(271);
    EXPECT_TRUE(m_panel->handleMsg(norva::pylon::uicore::msg::MsgTabChanged, 0, 1, QString(), nullptr));
    EXPECT_TRUE(rowShown(op::kUnlock));
    EXPECT_TRUE(m_panel->handleMsg(norva::pylon::uicore::msg::MsgTabChanged, 0, 2, QString(), nullptr));
    EXPECT_FALSE(rowShown(op::kUnlock));
    EXPECT_TRUE(rowShown(op::kBuy));
}

// One case of the rule: cell, pending type (2 to 7), value, reference, and whether it passes, at
// EURUSD digits 5, stop level 10, bid 1.10000, ask 1.10020.
struct StopCase
{
    const char* name;
    int cell;
    int type;
    double v;
    double r;
    bool passes;
};

const StopCase kStopCases[] = {
    {"buy limit at ask less 10 points", 344, 2, 1.10010, 0, true},
    {"buy limit one point closer", 344, 2, 1.10011, 0, false},
    {"sell limit at bid plus 10 points", 344, 3, 1.10010, 0, true},
    {"sell limit one point closer", 344, 3, 1.10009, 0, false},
    {"buy stop at ask plus 10 points", 344, 4, 1.10030, 0, true},
    {"buy stop one point closer", 344, 4, 1.10029, 0, false},
    {"sell stop at bid less 10 points", 344, 5, 1.09990, 0, true},
    {"sell stop one point closer", 344, 5, 1.09991, 0, false},
    {"buy stop-limit stop at ask plus 10", 344, 6, 1.10030, 0, true},
    {"sell stop-limit stop one point close", 344, 7, 1.09991, 0, false},
    {"price 0 never", 344, 2, 0, 0, false},
    {"price 0 never for a stop", 344, 4, 0, 0, false},
    {"buy stop-limit limit 10 below the stop", 345, 6, 1.10020, 1.10030, true},
    {"buy stop-limit limit above the stop", 345, 6, 1.10040, 1.10030, false},
    {"sell stop-limit limit 10 above the stop", 345, 7, 1.10000, 1.09990, true},
    {"stop-limit of a limit order", 345, 2, 1.10000, 1.10010, false},
    {"stop-limit 0", 345, 6, 0, 1.10030, false},
    {"stop loss of a buy limit 10 below", 352, 2, 1.10000, 1.10010, true},
    {"stop loss of a buy limit 9 below", 352, 2, 1.10001, 1.10010, false},
    {"stop loss 0", 352, 2, 0, 1.10010, true},
    {"stop loss of a sell limit 10 above", 352, 3, 1.10020, 1.10010, true},
    {"stop loss of a sell limit below", 352, 3, 1.10000, 1.10010, false},
    {"take profit of a buy stop 10 above", 353, 4, 1.10040, 1.10030, true},
    {"take profit of a buy stop 9 above", 353, 4, 1.10039, 1.10030, false},
    {"take profit 0", 353, 5, 0, 1.10000, true},
    {"take profit of a sell stop 10 below", 353, 5, 1.09980, 1.09990, true},
};

// The rule as its own words state it, evaluated by python3 over the same cases.
const char kPythonRule[] = R"PY(
import json, sys
bid, ask, digits, level = 1.10000, 1.10020, 5, 10
m = int(10 ** digits)
def pts(p):
    return int(p * m + 0.000001)
out = []
for cell, t, v, r in json.load(sys.stdin):
    i = t - 2
    buy = i in (0, 2, 4)
    if cell == 344:
        if v == 0:
            ok = False
        else:
            d = {0: pts(ask) - pts(v), 1: pts(v) - pts(bid)}.get(i, (pts(v) - pts(ask)) if buy else (pts(bid) - pts(v)))
            ok = d >= level
    elif cell == 345:
        ok = v != 0 and i in (4, 5) and ((pts(r) - pts(v)) if i == 4 else (pts(v) - pts(r))) >= level
    elif cell == 352:
        ok = v == 0 or ((pts(r) - pts(v)) if buy else (pts(v) - pts(r))) >= level
    else:
        ok = v == 0 or ((pts(v) - pts(r)) if buy else (pts(r) - pts(v))) >= level
    out.append(ok)
print(json.dumps(out))
)PY";

TEST_F(Mt5TicketTest, TheStopsLevelRuleAsOneTableAgreesWithPython)
{
    const CMt5StopQuote quote{1.10000, 1.10020, 5, 10};
    nlohmann::json cases = nlohmann::json::array();
    for (const StopCase& c : kStopCases) {
        cases.push_back({c.cell, c.type, c.v, c.r});
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kPythonRule)});
    ASSERT_TRUE(python.waitForStarted(30000));
    python.write(QByteArray::fromStdString(cases.dump()));
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    const auto evaluated =
        nlohmann::json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
    ASSERT_TRUE(evaluated.is_array()) << python.readAllStandardError().toStdString();
    ASSERT_EQ(evaluated.size(), std::size(kStopCases));
    for (size_t i = 0; i < std::size(kStopCases); ++i) {
        const StopCase& c = kStopCases[i];
        EXPECT_EQ(mt5StopDistanceOk(quote, c.cell, c.type - 2, c.v, c.r), c.passes) << c.name;
        EXPECT_EQ(evaluated[i].get<bool>(), c.passes) << "python: " << c.name;
    }
    EXPECT_FALSE(mt5StopDistanceOk(quote, 352, 6, 0, 1.1)) << "a type outside the pending list";
}

// Every pending kind against the side of the book it trades on (Bid 1.10000, Ask 1.10020, a stop
// level of 10 points): 交易 takes the press and a price that breaks the rule is refused with its
// words and the bound it must keep; one that keeps it forms the order.
TEST_F(Mt5TicketTest, APendingPriceOffTheBookIsRefusedAloudAtTheTradeButton)
{
    fxAccount(true);
    makePanel();
    choose("FXEURUSD");
    market(1.10000, 1.10020);
    kind(1);
    struct
    {
        const char* name;
        int type;
        double price;
        double stopLimit;
        double stopLoss;
        double takeProfit;
        const char* refusal;  // empty: the order passes
    } cases[] = {
        {"buy limit 1.10010", 2, 1.10010, 0, 0, 0, ""},
        {"buy limit 1.10011", 2, 1.10011, 0, 0, 0, "买入限价的价位不可高于1.10010"},
        {"sell limit 1.10010", 3, 1.10010, 0, 0, 0, ""},
        {"sell limit 1.10009", 3, 1.10009, 0, 0, 0, "卖出限价的价位不可低于1.10010"},
        {"sell limit below the market", 3, 1.09950, 0, 0, 0, "卖出限价的价位不可低于1.10010"},
        {"buy stop 1.10030", 4, 1.10030, 0, 0, 0, ""},
        {"buy stop 1.10029", 4, 1.10029, 0, 0, 0, "买入止损的价位不可低于1.10030"},
        {"sell stop 1.09990", 5, 1.09990, 0, 0, 0, ""},
        {"sell stop 1.09991", 5, 1.09991, 0, 0, 0, "卖出止损的价位不可高于1.09990"},
        {"buy stop limit above its stop", 6, 1.10030, 1.10040, 0, 0, "停损限价不可高于1.10020"},
        {"buy stop limit 1.10020", 6, 1.10030, 1.10020, 0, 0, ""},
        {"buy stop limit's stop under the Ask", 6, 1.10020, 1.10000, 0, 0, "买入止损限价的价位不可低于1.10030"},
        {"sell stop limit under its stop", 7, 1.09990, 1.09980, 0, 0, "停损限价不可低于1.10000"},
        {"sell stop limit 1.10000", 7, 1.09990, 1.10000, 0, 0, ""},
        {"stop loss 1.10000", 2, 1.10010, 0, 1.10000, 0, ""},
        {"stop loss 1.10001", 2, 1.10010, 0, 1.10001, 0, "止损不可高于1.10000"},
        {"take profit 1.10015", 2, 1.10010, 0, 0, 1.10015, "止盈不可低于1.10020"},
        {"sell's take profit 1.10005", 3, 1.10010, 0, 0, 1.10005, "止盈不可高于1.10000"},
        {"price 0", 2, 0, 0, 0, 0, "请输入正确的价位"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pendingType(c.type);
        cell(op::kMt5Price)->setDoubleValue(c.price);
        cell(op::kMt5StopLimit)->setDoubleValue(c.stopLimit);
        cell(op::kMt5StopLoss)->setDoubleValue(c.stopLoss);
        cell(op::kMt5TakeProfit)->setDoubleValue(c.takeProfit);
        QApplication::processEvents();
        EXPECT_TRUE(tradeEnabled());
        EXPECT_EQ(m_ticket->pendingRefusal(), QString::fromUtf8(c.refusal));
    }
    // The press itself: the refusal in a box and no form; a price that keeps the rule, no box.
    pendingType(3);
    cell(op::kMt5Price)->setDoubleValue(1.09950);
    cell(op::kMt5StopLimit)->setDoubleValue(0);
    cell(op::kMt5StopLoss)->setDoubleValue(0);
    cell(op::kMt5TakeProfit)->setDoubleValue(0);
    QApplication::processEvents();
    CBoxWatch refused;
    refused.arm(m_panel);
    press(op::kMt5Trade);
    ASSERT_TRUE(waitFor([&] { return refused.seen; }));
    EXPECT_EQ(refused.text, QStringLiteral("卖出限价的价位不可低于1.10010"));
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    cell(op::kMt5Price)->setDoubleValue(1.10050);
    QApplication::processEvents();
    ASSERT_TRUE(m_ticket->pendingRefusal().isEmpty());
    CBoxWatch taken;
    taken.arm(m_panel);
    press(op::kMt5Trade);
    QTest::qWait(300);
    EXPECT_FALSE(taken.seen) << taken.text.toStdString();
    // Without the book nothing can be held against it: the ticket waits for a quote.
    market(0, 0);
    EXPECT_EQ(m_ticket->pendingRefusal(), QStringLiteral("尚无报价，请稍候"));
}

TEST_F(Mt5TicketTest, APendingOrderExpiresOnlyAheadOfNowInBeijing)
{
    fxAccount(true);
    makePanel();
    choose("FXEURUSD");
    market(1.10000, 1.10020);
    kind(1);
    pendingType(2);
    cell(op::kMt5Price)->setDoubleValue(1.10010);
    QApplication::processEvents();
    ASSERT_TRUE(m_ticket->pendingRefusal().isEmpty());
    auto* validity = m_ticket->combo(op::kMt5Validity);
    auto* date = qobject_cast<norva::pylon::uicore::CSoftCalendarLineEdit*>(page()->getParamCell(op::kMt5Date));
    auto* time = qobject_cast<norva::pylon::uicore::CSoftTimeLineEdit*>(page()->getParamCell(op::kMt5Time));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(time, nullptr);
    const QDateTime now = norva::pylon::uicore::marketNow();
    const QDate today = now.date();
    // 指定 starts at the first minute still ahead, the calendar at today.
    validity->setCurrentIndex(validity->findData(2));
    QApplication::processEvents();
    EXPECT_EQ(date->calendar()->grid()->minimumDate(), today);
    const QTime minute(now.time().hour(), now.time().minute());
    if (minute != QTime(23, 59)) {
        EXPECT_EQ(time->time(), minute.addSecs(60));
        EXPECT_TRUE(m_ticket->pendingRefusal().isEmpty());
    }
    struct Case
    {
        const char* name;
        int validity;
        QDate date;
        QTime time;
        bool enabled;
    };
    const Case cases[] = {
        {"指定 yesterday", 2, today.addDays(-1), QTime(12, 0), false},
        // The pad offers no minute already running: the time typed moves to the first one ahead.
        {"指定 in the minute now running", 2, today, minute, minute != QTime(23, 59)},
        {"指定 tomorrow", 2, today.addDays(1), QTime(0, 0), true},
        {"指定日 yesterday", 3, today.addDays(-1), QTime(), false},
        {"指定日 today", 3, today, QTime(), true},
        {"取消前有效", 0, today.addDays(-1), QTime(), true},
    };
    for (const Case& c : cases) {
        validity->setCurrentIndex(validity->findData(c.validity));
        date->setDate(c.date);
        // The day picked first, then the time typed over the earliest the day offers.
        QApplication::processEvents();
        if (c.time.isValid()) {
            time->setTime(c.time);
        }
        // 交易 takes the press and a gone expiry is refused with its rule's words.
        EXPECT_TRUE(tradeEnabled()) << c.name;
        EXPECT_EQ(m_ticket->pendingRefusal(), c.enabled ? QString() : QStringLiteral("过期时间必须晚于当前时间"))
            << c.name;
        if (c.validity == 2 && c.date == today && c.time == minute && c.enabled) {
            EXPECT_EQ(time->time(), minute.addSecs(60)) << c.name;
        }
    }
}

// The volume's range starts at the least volume an order may carry, so its tip never offers 0.0;
// an emptied 交易量 or 价位 is refused at the press by its name, an emptied stop loss or take
// profit is none.
TEST_F(Mt5TicketTest, EmptiedFieldsAreRefusedByNameAndEmptiedStopsAreNone)
{
    fxAccount(true);
    makePanel();
    choose("FXEURUSD");
    market(1.10000, 1.10020);
    CParameterCell* volume = cell(op::kMt5Volume);
    EXPECT_EQ(volume->text(), QStringLiteral("0.1"));
    const auto empty = [](CParameterCell* each) {
        each->editor()->setFocus();
        each->editor()->selectAll();
        QTest::keyClick(each->editor(), Qt::Key_Backspace);
        QTest::keyClick(each->editor(), Qt::Key_Tab);
    };
    volume->editor()->setFocus();
    volume->editor()->selectAll();
    QTest::keyClicks(volume->editor(), QStringLiteral("0"));
    QTest::keyClick(volume->editor(), Qt::Key_Tab);
    EXPECT_EQ(volume->outOfRangeTip(), QStringLiteral("请输入 0.1 到 10000000.0 之间的浮点数"));
    // A "-" at the least volume stays on it.
    volume->setDoubleValue(0.1);
    volume->editor()->setFocus();
    volume->editor()->deselect();
    QTest::keyClick(volume->editor(), '-');
    EXPECT_EQ(volume->text(), QStringLiteral("0.1"));

    for (int id : {op::kMt5StopLoss, op::kMt5TakeProfit}) {
        cell(id)->setDoubleValue(1.09);
        empty(cell(id));
        EXPECT_DOUBLE_EQ(cell(id)->doubleValue(), 0) << id;
        EXPECT_FALSE(cell(id)->isMissing()) << id;
    }
    empty(volume);
    EXPECT_EQ(volume->text(), QString());
    CBoxWatch box;
    box.arm(m_panel);
    press(op::kBuy);
    ASSERT_TRUE(waitFor([&] { return box.seen; }));
    EXPECT_EQ(box.text, QStringLiteral("请输入交易量"));
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());

    // A pending order with its 价位 emptied: 交易 takes the press and says what is missing.
    volume->setDoubleValue(0.2);
    kind(1);
    pendingType(2);
    cell(op::kMt5Price)->setDoubleValue(1.09990);
    QApplication::processEvents();
    EXPECT_TRUE(tradeEnabled());
    empty(cell(op::kMt5Price));
    QApplication::processEvents();
    EXPECT_TRUE(tradeEnabled());
    CBoxWatch pending;
    pending.arm(m_panel);
    press(op::kMt5Trade);
    ASSERT_TRUE(waitFor([&] { return pending.seen; }));
    EXPECT_EQ(pending.text, QStringLiteral("请输入价位"));
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
}

TEST_F(Mt5TicketTest, AStepOnAnEmptyPriceCellLandsOnTheBid)
{
    fxAccount(true);
    makePanel();
    // Before an instrument nothing is seeded.
    m_ticket->handleMsg(norva::pylon::uicore::msg::MsgLineStep, op::kMt5Price, 1000, QString(), nullptr);
    EXPECT_DOUBLE_EQ(cell(op::kMt5Price)->doubleValue(), 0);
    choose("FXEURUSD");
    market(1.10000, 1.10020);
    kind(1);
    for (auto* button : {cell(op::kMt5Price)->rightStepButton(), cell(op::kMt5Price)->leftStepButton()}) {
        ASSERT_NE(button, nullptr);
        cell(op::kMt5Price)->setDoubleValue(0);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(cell(op::kMt5Price)->editor()->text(), QStringLiteral("1.10000"));
    }
    // A filled cell steps from its own value (after the button's click debounce).
    QTest::qWait(200);
    QTest::mouseClick(cell(op::kMt5Price)->rightStepButton(), Qt::LeftButton);
    EXPECT_NEAR(cell(op::kMt5Price)->doubleValue(), 1.10001, 1e-9);
}

TEST_F(Mt5TicketTest, TheChartLinesTheWheelAndTheLock)
{
    fxAccount(true);
    makePanel();
    choose("FXEURUSD");
    market(1.10000, 1.10020);
    m_host->clear();
    kind(1);
    cell(op::kMt5Price)->setDoubleValue(1.1001);
    cell(op::kMt5StopLoss)->setDoubleValue(1.1);
    cell(op::kMt5TakeProfit)->setDoubleValue(1.102);
    m_ticket->handleMsg(norva::pylon::uicore::msg::MsgParameterEdited, op::kMt5Price, 0, QString(), nullptr);
    EXPECT_DOUBLE_EQ(m_ticket->lineValues().price, 1.1001);
    EXPECT_DOUBLE_EQ(m_ticket->lineValues().stopLoss, 1.1);
    EXPECT_DOUBLE_EQ(m_ticket->lineValues().takeProfit, 1.102);
    kind(0);
    EXPECT_DOUBLE_EQ(m_ticket->lineValues().price, 0) << "a market order has no order line";

    // The wheel over the stop loss reaches it only for market orders.
    auto wheel = [&] {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        return m_ticket->eventFilter(cell(op::kMt5StopLoss)->editor(), &event);
    };
    EXPECT_FALSE(wheel());
    kind(1);
    EXPECT_TRUE(wheel());

    // The lock: 买入, 卖出 and 交易 come back after 300 ms.
    kind(0);
    m_ticket->lockTradeButtons(300);
    for (int id : {op::kBuy, op::kSell, op::kMt5Trade}) {
        EXPECT_FALSE(page()->getButton(id)->isEnabled()) << id;
    }
    QTest::qWait(150);
    EXPECT_FALSE(page()->getButton(op::kBuy)->isEnabled());
    ASSERT_TRUE(waitFor([&] { return page()->getButton(op::kBuy)->isEnabled(); }, 2000));
    EXPECT_TRUE(page()->getButton(op::kSell)->isEnabled());

    m_ticket->showTip(QStringLiteral("#1 买入限价 0.1 EURUSD 1.10010"));
    EXPECT_EQ(page()->getQuoteLabel(kTip)->text(), QStringLiteral("#1 买入限价 0.1 EURUSD 1.10010"));
}

// A wheel passing over the ticket, the focus on the chart, turns none of its drop-downs (类型,
// 方向, 期限) and steps none of its cells, for market and pending orders.
TEST_F(Mt5TicketTest, APassingWheelTurnsNoDropDownOrCell)
{
    fxAccount(true);
    makePanel();
    choose("FXEURUSD");
    market(1.10000, 1.10020);
    auto* chart = new QLineEdit(m_host.get());
    chart->setGeometry(1500, 850, 80, 24);
    chart->show();
    QApplication::setActiveWindow(m_host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        kind(index);
        const norva::test::PassingWheel wheel = norva::test::passWheelOver(m_ticket, chart);
        EXPECT_GE(wheel.passed, 4) << "类型, 方向, 期限 and 交易量 at least";
        EXPECT_TRUE(wheel.changed.isEmpty()) << wheel.changed.join(QLatin1Char('|')).toStdString();
    }
}

// The tip row tells the pending order just placed from the ticket, whole; a new order, another
// kind or another instrument shows nothing of it.
TEST_F(Mt5TicketTest, TheTipOfAnOrderIsWholeAndGoesWithTheNextOrder)
{
    fxAccount(true);
    makePanel();
    choose("FXEURUSD");
    kind(1);
    const QString summary = QStringLiteral("#1234567 卖出止损限价 10.00 EURUSD 1.10010");
    m_ticket->showTip(summary);
    QApplication::processEvents();
    ASSERT_TRUE(rowShown(kTip));
    auto* label = page()->getQuoteLabel(kTip);
    EXPECT_EQ(m_ticket->tipText(), summary);
    // No end of the text is cut: the label spans the row.
    QWidget* row = page()->getParamRow(kTip);
    EXPECT_GE(label->width(), row->width() - 2);
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(summary), label->width());

    struct Case
    {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"market kind", [&] { kind(0); }},
        {"another instrument", [&] { choose("FXUSDJPY"); }},
        {"the next order", [&] { m_ticket->handleMsg(5, op::kMt5Trade, 0, QString(), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose("FXEURUSD");
        kind(1);
        m_ticket->showTip(summary);
        c.act();
        kind(1);
        EXPECT_TRUE(m_ticket->tipText().isEmpty());
    }
    // Shown in the market kind, it waits hidden.
    kind(0);
    m_ticket->showTip(summary);
    EXPECT_FALSE(rowShown(kTip));
}

}  // namespace

namespace {

using namespace mt5_ticket_test;

TEST_F(Mt5TicketTest, TheTicketSpeaksTheUsersLanguage)
{
    fxAccount(false);
    makePanel();
    const struct
    {
        const char* language;
        const char* code;
        const char* volume;
        const char* unlock;
        const char* buy;
    } languages[] = {{"en_US", "Symbol", "Volume", "Unlock trading", "Buy"},
                     {"zh_HK", "品種", "交易量", "解鎖交易", "買入"}};
    for (const auto& l : languages) {
        useLanguage(QString::fromLatin1(l.language));
        m_panel->retranslateUi();
        EXPECT_EQ(page()->getCaption(op::kCode)->text(), QString::fromUtf8(l.code)) << l.language;
        EXPECT_EQ(page()->getCaption(op::kMt5Volume)->text(), QString::fromUtf8(l.volume)) << l.language;
        EXPECT_EQ(page()->getButton(op::kUnlock)->text(), QString::fromUtf8(l.unlock)) << l.language;
        EXPECT_EQ(page()->getButton(op::kBuy)->text(), QString::fromUtf8(l.buy)) << l.language;
        if (std::string(l.language) == "en_US") {
            const QStringList left = norva::test::chineseTextsIn(m_ticket);
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        }
    }
}

// On a window too narrow for the positions pane, the account bar's gap, the chart and the ticket
// side by side, the panel asks for the width that holds its main tabs whole beside the others.
TEST_F(Mt5TicketTest, AtItsLeastWidthThePanelHoldsItsMainTabsBesideTheChartAndTheTicket)
{
    CCommonPage::setUiReady([] { return true; });
    fxAccount(true);
    makePanel();
    ASSERT_TRUE(m_panel->isInitialised());
    m_panel->setChartVisible(true);
    const int gap = norva::pylon::uicore::CUIResMgr::getInstance()->size("size_trade_account_bar_width");
    trade_tabs_test::expectTheLeastWidthHoldsTheMainTabs(m_panel, gap);
    EXPECT_GE(m_panel->minimumSizeHint().width(),
              m_panel->tabPage()->mainTabs()->wholeRowWidth() + gap + 240 +
                  norva::pylon::uicore::CUIResMgr::getInstance()->size("siz_oder_param_width"));
}

}  // namespace

// The chart asked for shows while the tab page, the account bar's gap and the ticket fit the row's
// room beside it; one pixel short, it gives way and the panel asks 240 less, and it comes back
// with the room. Hidden by the trader, it stays hidden however wide the row.
TEST_F(Mt5TicketTest, TheChartGivesWayWhileTheRowLacksItsRoom)
{
    CCommonPage::setUiReady([] { return true; });
    fxAccount(true);
    makePanel();
    ASSERT_TRUE(m_panel->isInitialised());
    auto* area = m_panel->findChild<QWidget*>(QStringLiteral("mt5_chart_area"));
    ASSERT_NE(area, nullptr);
    m_panel->setChartVisible(false);
    const int others = m_panel->minimumSizeHint().width();
    m_panel->setChartVisible(true);
    ASSERT_TRUE(m_panel->isChartVisible());
    EXPECT_EQ(m_panel->minimumSizeHint().width(), others + 240);

    struct Case
    {
        int room;
        bool chart;
    };
    for (const Case& c : {Case{others + 240, true}, Case{others + 239, false}, Case{826, false},
                          Case{others + 600, true}, Case{others, false}}) {
        m_panel->setRowRoom(c.room);
        EXPECT_EQ(m_panel->isChartVisible(), c.chart) << c.room;
        EXPECT_EQ(area->isVisibleTo(m_panel), c.chart) << c.room;
        EXPECT_EQ(m_panel->minimumSizeHint().width(), others + (c.chart ? 240 : 0)) << c.room;
    }
    // Asked for again while short of room, it waits for the room.
    m_panel->setChartVisible(false);
    m_panel->setChartVisible(true);
    EXPECT_FALSE(m_panel->isChartVisible());
    m_panel->setRowRoom(others + 240);
    EXPECT_TRUE(m_panel->isChartVisible());
    m_panel->slotHideChart();
    m_panel->setRowRoom(others + 2000);
    EXPECT_FALSE(m_panel->isChartVisible());
    EXPECT_FALSE(area->isVisibleTo(m_panel));
}

// A 1920 px wide main window gives the trade panels a row of 1266 px. In every language, with
// every page set up and counts in the titles, the MT5 panel holds its tabs, its tables' telling
// columns and its query bars whole beside the chart in that row, and the chart shows.
TEST_F(Mt5TicketTest, AtFullScreenTheChartShowsInEveryLanguage)
{
    constexpr int kFullScreenRow = 1266;
    CCommonPage::setUiReady([] { return true; });
    fxAccount(true);
    makePanel();
    ASSERT_TRUE(m_panel->isInitialised());
    m_panel->setTicketGap(norva::pylon::uicore::CUIResMgr::getInstance()->size("size_trade_account_bar_width"));
    m_panel->setChartVisible(true);
    auto* page = m_panel->tabPage();
    for (CCommonPage* shown : page->findChildren<CCommonPage*>()) {
        shown->ensureSetUp();
    }
    for (const char* language : {"zh_CN", "zh_HK", "en_US"}) {
        useLanguage(QString::fromLatin1(language));
        m_panel->retranslateUi();
        page->handleMsg(5000028, 0, 3, QString(), nullptr);
        page->handleMsg(5000029, 0, 2, QString(), nullptr);
        QApplication::processEvents();
        m_panel->setRowRoom(kFullScreenRow);
        EXPECT_TRUE(m_panel->isChartVisible()) << language << " asks " << m_panel->minimumSizeHint().width();
        EXPECT_LE(m_panel->minimumSizeHint().width(), kFullScreenRow) << language;
    }
}
