/*
 * Drives real CParameterCell widgets with keys, pastes, clicks, wheel events and focus changes,
 * then checks the text left in the editor, the tips on the screen and the messages the host
 * recorded. Most tests walk a table: each row builds a cell, sets a rule and a starting value,
 * acts once, compares, and removes the cell. Setting a rule can itself fill the editor and send
 * messages, so a test clears the tips or the host's record after the setup and just before the
 * step it measures. Tips are top-level windows shared by the whole application, so leftovers of
 * one row would otherwise count in the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/validators.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// Shared by all cells here, so with two cells on one host the w of a message does not tell which
// of them sent it.
constexpr int kCellId = 42;

// Looks through the top-level widgets because a tip is a window of its own, not a child inside the
// host. It returns the first match in whatever order Qt lists them, so it proves that a tip
// stands, not that it stands alone; shownTips() serves for that. The result is null when no tip is
// visible, so assert on it before reading its text.
CMessageTip* visibleTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* tip = qobject_cast<CMessageTip*>(widget);
        if (tip != nullptr && tip->isVisible() && tip->objectName() == QLatin1String("xub_messagetip")) {
            return tip;
        }
    }
    return nullptr;
}

void closeTips()
{
    // topLevelWidgets() returns its list by value, so deleting a tip does not change the list
    // being walked. Hidden tips go as well as visible ones.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<CMessageTip*>(widget) != nullptr) {
            delete widget;
        }
    }
}

// Each test gets a fresh fixture and so a host without cells or messages. The destructor body runs
// before the host member is destroyed, so the tips go first, while the host and its cells still
// stand.
class ParameterCellTest : public ::testing::Test
{
protected:
    ParameterCellTest() { host.resize(400, 200); }
    ~ParameterCellTest() override { closeTips(); }

    // The cell is a child of the host, which deletes it at the end unless the test does so
    // earlier. A list with one null string gives a cell with a single unnamed unit, which the
    // tests then address as QString(). Every cell lands on the same rectangle, so a test that
    // needs two side by side must move one. The host is shown too, because a child is not visible
    // before its parent is.
    CParameterCell* makeCell(const QStringList& units)
    {
        auto* cell = new CParameterCell(kCellId, QStringLiteral("价格"), units, &host);
        cell->setGeometry(10, 10, 300, 30);
        cell->show();
        host.show();
        return cell;
    }

    CRecordingHost host;
};

TEST_F(ParameterCellTest, RangeAndStepTipsBelowTheEditorLongEnoughToBeRead)
{
    // Type 2 takes the integer rule and type 6 the floating one. The limits are doubles so that
    // one table serves both; INT_MAX fits a double exactly, so the cast back to int loses nothing.
    struct Case
    {
        const char* name;
        int type;
        double min;
        double max;
        double step;
        const char* typed;
        const char* tip;
    };
    // The wording follows the shape of the range: 5 to 5 names the one number, INT_MAX or DBL_MAX
    // as the top leaves the upper end out, and the rest name both ends. The decimals of a floating
    // range follow the step: 0.01 gives 99999.00, 0.1 gives 1.0, and a step of 0 gives two, as in
    // 10.00. A multiple is checked apart from the range: 12 lies inside 0 to 1000 but leaves 2
    // when divided by 5.
    const std::vector<Case> cases = {
        {"int single value", 2, 5, 5, 0, "77", "只能输入整数 5"},
        {"int open top", 2, 1, INT_MAX, 0, "-", "请输入不小于 1 的整数"},
        {"double with step", 6, 0.01, 99999, 0.01, "100000", "请输入 0.01 到 99999.00 之间的浮点数"},
        {"int step", 2, 0, 1000, 5, "12", "您输入的数据必须是 5 的整数倍"},
        {"double step", 6, 0, 1000, 0.5, "1.2", "您输入的数据必须是 0.500 的整数倍"},
        {"double no step", 6, 0, 10, 0, "111", "请输入 0.00 到 10.00 之间的浮点数"},
        {"double open top", 6, 1, DBL_MAX, 0.1, "-", "请输入不小于 1.0 的浮点数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeTips();
        CParameterCell* cell = makeCell({QString()});
        if (c.type == 2) {
            cell->setIntRange(QString(), static_cast<int>(c.min), static_cast<int>(c.max), static_cast<int>(c.step));
        } else {
            cell->setDoubleRange(QString(), c.min, c.max, c.step);
        }
        // A rule set on an empty editor puts a value there, so the editor is emptied after the
        // rule, or the typed keys would be added to that value. The tips are closed next so that
        // only those caused by the typing are seen.
        cell->editor()->clear();
        closeTips();
        // Typed keys the validator rejects, then the end of editing with its repair.
        QTest::keyClicks(cell->editor(), QString::fromUtf8(c.typed));
        // keyClicks() sends no key that ends the editing, so the end is called by hand.
        cell->onEditingFinished();
        QStringList texts;
        // The tip's top left corner must meet the editor's bottom left one. The point is in global
        // coordinates because the tip is a window and its geometry is relative to the screen.
        const QPoint corner = cell->editor()->mapToGlobal(QPoint(0, cell->editor()->height()));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* tip = qobject_cast<CMessageTip*>(widget);
            if (tip != nullptr && tip->isVisible()) {
                texts << tip->text();
                EXPECT_EQ(tip->objectName(), QStringLiteral("xub_messagetip"));
                EXPECT_TRUE(tip->isWindow());
                EXPECT_EQ(tip->geometry().topLeft(), corner);
            }
        }
        // Asks only that the expected tip is among the visible ones, since both the keys and the
        // end of editing may have spoken.
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.tip))) << texts.join(QLatin1Char('|')).toStdString();
        delete cell;
    }
    // The last one stays to be read while typing on, then closes on its own.
    CParameterCell* cell = makeCell({QString()});
    cell->setIntRange(QString(), 5, 5, 0);
    closeTips();
    // A value the owner sets is not told: only what the trader typed (the editor modified) is.
    cell->slotIntInvalidate(5, 5);
    EXPECT_EQ(visibleTip(), nullptr);
    // QLineEdit sets this flag when the user edits and clears it in setText(). Nothing is typed
    // here, so it is set by hand; the same slot call that was silent above must now show a tip.
    cell->editor()->setModified(true);
    cell->slotIntInvalidate(5, 5);
    ASSERT_NE(visibleTip(), nullptr);
    // qWait() keeps the event loop running, so a closing timer can fire meanwhile. The tip must
    // still stand after 2 seconds and be gone within 4 more, which bounds its life without fixing
    // the exact time.
    QTest::qWait(2000);
    EXPECT_NE(visibleTip(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return visibleTip() == nullptr; }, 4000));
}

// doubleRangeTip() gets the same 0 and 5 each time and still gives different texts, because it
// takes the decimals from the step of the rule set last: 0.5 gives 0.0 and 5.0.
TEST_F(ParameterCellTest, TipBuildersAndDecimals)
{
    CParameterCell* cell = makeCell({QString()});
    EXPECT_EQ(cell->intRangeTip(1, 9).toStdString(), "请输入 1 到 9 之间的整数");
    cell->setDoubleRange(QString(), 0, 5, 0.5);
    EXPECT_EQ(cell->doubleRangeTip(0, 5).toStdString(), "请输入 0.0 到 5.0 之间的浮点数");
    // DBL_MAX as the step counts as no step, so the text falls back to two decimals.
    cell->setDoubleRange(QString(), 0, 5, DBL_MAX);
    EXPECT_EQ(cell->doubleRangeTip(0, 5).toStdString(), "请输入 0.00 到 5.00 之间的浮点数");
    // A step of almost nothing is no step: two decimals, not eleven.
    cell->setDoubleRange(QString(), 0, 5, 1e-12);
    EXPECT_EQ(cell->doubleRangeTip(0, 5).toStdString(), "请输入 0.00 到 5.00 之间的浮点数");
    cell->setDoubleRange(QString(), 0, 5, 0.0001);
    cell->slotDoubleInvalidMinStep(0.0001);
    ASSERT_NE(visibleTip(), nullptr);
    // The step is written with as many decimals as it needs: 0.0001 gets four, where the three
    // used for 0.500 would show it as 0.000.
    EXPECT_EQ(visibleTip()->text().toStdString(), "您输入的数据必须是 0.0001 的整数倍");
    // A disabled or hidden editor shows nothing.
    closeTips();
    cell->editor()->setEnabled(false);
    cell->slotIntInvalidate(1, 2);
    EXPECT_EQ(visibleTip(), nullptr);
    cell->editor()->setEnabled(true);
    cell->hide();
    cell->slotIntInvalidate(1, 2);
    EXPECT_EQ(visibleTip(), nullptr);
}

// An end of editing runs in a fixed order: commitData, closeEditor, sigEditingFinished, then
// MsgParameterEdited to the host. A navigation key runs that whole sequence first and only then
// sends its own message, so an owner that moves on has already heard of the value.
TEST_F(ParameterCellTest, EndOfEditingOrderAndNavigationKeys)
{
    CParameterCell* cell = makeCell({QString()});
    cell->setIntRange(QString(), 0, 100, 0);
    cell->setIntValue(12);
    std::vector<std::string> order;
    QObject::connect(cell, &CParameterCell::commitData, [&](QWidget* w) {
        EXPECT_EQ(w, cell);
        order.push_back("commit");
    });
    QObject::connect(cell, &CParameterCell::closeEditor, [&](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
        EXPECT_EQ(hint, QAbstractItemDelegate::NoHint);
        order.push_back("close");
    });
    QObject::connect(cell, &CParameterCell::sigEditingFinished, [&](const QString& text) {
        EXPECT_EQ(text, QStringLiteral("12"));
        // Checked inside the slot because the signals and the host's messages are kept in separate
        // records, whose order relative to each other could not be read afterwards.
        EXPECT_TRUE(host.of(msg::MsgParameterEdited).empty());  // 91 comes last
        order.push_back("finished");
    });
    // Setting the rule on the empty editor has already sent MsgParameterEdited, which would fail
    // the check inside the slot above.
    host.clear();
    cell->onEditingFinished();  // unchanged text
    // The text is still the 12 that was set, yet all three signals come: the end of editing is
    // told whether or not the value changed.
    ASSERT_EQ(order, (std::vector<std::string>{"commit", "close", "finished"}));
    ASSERT_EQ(host.of(msg::MsgParameterEdited).size(), 1u);
    EXPECT_EQ(host.of(msg::MsgParameterEdited)[0].w, static_cast<std::uint32_t>(kCellId));

    // l gives the direction of the move: 0 for Up, 1 for Down, Tab and both Enter keys.
    struct Key
    {
        Qt::Key key;
        std::uint32_t l;
    };
    for (const Key& k : {Key{Qt::Key_Up, 0}, Key{Qt::Key_Return, 1}, Key{Qt::Key_Enter, 1}, Key{Qt::Key_Down, 1},
                         Key{Qt::Key_Tab, 1}}) {
        SCOPED_TRACE(k.key);
        host.clear();
        // The slots connected above go on appending to this one vector, so it must be emptied for
        // each key.
        order.clear();
        QTest::keyClick(cell->editor(), k.key);
        const auto nav = host.of(msg::MsgLineNavigationKey);
        ASSERT_EQ(nav.size(), 1u);
        EXPECT_EQ(nav[0].w, static_cast<std::uint32_t>(kCellId));
        EXPECT_EQ(nav[0].l, k.l);
        // Three entries mean one end of editing. QLineEdit reports Return on its own as well, and
        // a cell that ended twice would leave six entries here.
        EXPECT_EQ(order.size(), 3u);
        // 91 comes before the navigation code.
        std::vector<std::uint32_t> codes;
        // The host keeps messages in the order they arrive. Only the two codes of interest are
        // picked out, so other messages in between do not disturb the comparison.
        for (const auto& m : host.messages()) {
            if (m.code == msg::MsgParameterEdited || m.code == msg::MsgLineNavigationKey) {
                codes.push_back(m.code);
            }
        }
        EXPECT_EQ(codes, (std::vector<std::uint32_t>{msg::MsgParameterEdited, msg::MsgLineNavigationKey}));
    }
    // Left and Right stay with the editor.
    host.clear();
    // The text is "12", so position 2 is its end and Left must bring the cursor to 1.
    cell->editor()->setCursorPosition(2);
    QTest::keyClick(cell->editor(), Qt::Key_Left);
    EXPECT_EQ(cell->editor()->cursorPosition(), 1);
    EXPECT_TRUE(host.of(msg::MsgLineNavigationKey).empty());
}

// Each unit has its own rule, and only the current unit's rule acts on the editor. Switching from
// A to B brings B's rule into force and repairs the text: 500 fits A's 0 to 1000, but B ends at
// 100, so 100 is left.
TEST_F(ParameterCellTest, UnitsSwitchRulesAndRepairs)
{
    CParameterCell* cell = makeCell({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(cell->editor()->currentUnit(), QStringLiteral("A"));
    cell->setIntRange(QStringLiteral("A"), 0, 1000, 0);
    cell->setIntValue(500);
    // The validator's address is kept to show that a rule for a unit not in use leaves the
    // editor's validator in place.
    const QValidator* before = cell->editor()->validator();
    cell->setIntRange(QStringLiteral("B"), 0, 100, 0);
    EXPECT_EQ(cell->editor()->validator(), before);  // B waits until it is current
    EXPECT_EQ(cell->valueType(QStringLiteral("B")), 2);
    // An unknown unit answers 2, the integer type, just like one that was given an integer range.
    EXPECT_EQ(cell->valueType(QStringLiteral("none")), 2);

    QSignalSpy clicked(cell, &CParameterCell::sigUnitClicked);
    host.clear();
    ASSERT_NE(cell->editor()->unitButton(), nullptr);
    QTest::mouseClick(cell->editor()->unitButton(), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the unit switched to, not the one left.
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("B"));
    std::vector<std::uint32_t> codes;
    for (const auto& m : host.messages()) {
        if (m.code == msg::MsgParameterCell || m.code == msg::MsgParameterEdited) {
            EXPECT_EQ(m.w, static_cast<std::uint32_t>(kCellId));
            codes.push_back(m.code);
        }
    }
    // The owner hears of the unit change first and of the edited value after it, so it can read
    // the new value under the new unit.
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{msg::MsgParameterCell, msg::MsgParameterEdited}));
    EXPECT_EQ(cell->text(), QStringLiteral("100"));

    // The text rule keeps the validator it found.
    const QValidator* intValidator = cell->editor()->validator();
    cell->setTextRule(QStringLiteral("B"));
    EXPECT_EQ(cell->editor()->validator(), intValidator);
    // 10 is the type of the text rule. The type changes even though the validator on the editor
    // stays the same object.
    EXPECT_EQ(cell->valueType(QStringLiteral("B")), 10);
}

// Covers what a cell holds when nobody gave it a value: a range set on an empty editor fills in an
// acceptable one and tells the owner exactly once.
TEST_F(ParameterCellTest, RuleAppliedToEmptyEditorAndDefaults)
{
    CParameterCell* cell = makeCell({QString()});
    host.clear();
    cell->setIntRange(QString(), 3, 9, 0);
    EXPECT_FALSE(cell->text().isEmpty());
    int position = 0;
    // validate() takes the text and the cursor position by reference and may change both, so it is
    // given copies and not the cell's own text.
    QString shown = cell->text();
    EXPECT_EQ(cell->editor()->validator()->validate(shown, position), QValidator::Acceptable);
    EXPECT_EQ(host.of(msg::MsgParameterEdited).size(), 1u);

    // A unit never given a range holds an enabled integer rule 0..0.
    CParameterCell* other = makeCell({QStringLiteral("X"), QStringLiteral("Y")});
    other->setCurrentUnit(QStringLiteral("Y"));
    ASSERT_NE(other->editor()->validator(), nullptr);
    QString one = QStringLiteral("1");
    QString zero = QStringLiteral("0");
    EXPECT_NE(other->editor()->validator()->validate(one, position), QValidator::Acceptable);
    EXPECT_EQ(other->editor()->validator()->validate(zero, position), QValidator::Acceptable);

    // Not a number ends as the validator's default; over the top becomes the top.
    cell->editor()->setText(QStringLiteral("abc"));
    cell->onEditingFinished();
    shown = cell->text();
    EXPECT_EQ(cell->editor()->validator()->validate(shown, position), QValidator::Acceptable);
    cell->editor()->setText(QStringLiteral("99"));
    cell->onEditingFinished();
    EXPECT_EQ(cell->text(), QStringLiteral("9"));
}

TEST_F(ParameterCellTest, MessagesFromTheEditorCarryTheCellId)
{
    CParameterCell* cell = makeCell({QString()});
    cell->setUnitStep(QString(), {true, 1});
    cell->setIntRange(QString(), 0, 100, 0);
    host.clear();
    // A change made by the program is reported too: setText() alone must send
    // MsgParameterTextChanged with the cell's id in w.
    cell->editor()->setText(QStringLiteral("5"));
    ASSERT_FALSE(host.of(msg::MsgParameterTextChanged).empty());
    EXPECT_EQ(host.of(msg::MsgParameterTextChanged)[0].w, static_cast<std::uint32_t>(kCellId));
    host.clear();
    cell->setFocus();
    QApplication::processEvents();
    // Focus given to the cell must pass on to its editor. A widget has focus only in the active
    // window, so the second half lets the check pass where the platform did not activate the host.
    EXPECT_TRUE(cell->editor()->hasFocus() || !cell->isActiveWindow());
}

// Tab ends the editing, tells it, and moves on: what is typed next lands in the next field.
TEST_F(ParameterCellTest, TabMovesTheFocusOnAndShiftTabBack)
{
    CParameterCell* price = makeCell({QString()});
    CParameterCell* quantity = makeCell({QString()});
    // makeCell() puts both cells in one place, so the second is moved below. Qt's default tab
    // order follows the order of creation, so Tab goes from price to quantity.
    quantity->setGeometry(10, 60, 300, 30);
    price->setDoubleRange(QString(), 0.001, 1000, 0.001);
    quantity->setIntRange(QString(), 1, 999999999, 1);
    price->setDoubleValue(350.4);
    quantity->setIntValue(100);
    host.activateWindow();
    // Without an active window hasFocus() stays false everywhere and the checks on the focus would
    // mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    price->editor()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(price->editor()->hasFocus());
    host.clear();
    // Keys go to whatever widget has the focus, as real ones do, and not to a fixed editor. If Tab
    // failed to move on, the 9 below would land in the price and show up there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(host.of(msg::MsgLineNavigationKey).size(), 1u);
    EXPECT_TRUE(quantity->editor()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    EXPECT_EQ(price->text(), QStringLiteral("350.400"));
    // The 9 replaces the 100 and is not added to it, because QLineEdit selects its whole text when
    // Tab brings the focus.
    EXPECT_EQ(quantity->text(), QStringLiteral("9"));
    // Shift+Tab comes back through the cell to the field before, not to the same one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(price->editor()->hasFocus());
}

// A typed value the cell cannot take is told where the trader types; with the owner refusing
// out-of-range numbers itself, the number stays as typed.
TEST_F(ParameterCellTest, ARefusedKeyAClampOrACutIsTold)
{
    // keep is passed to setKeepOutOfRange(): with it a bad value stays as typed, without it the
    // end of editing repairs it. An empty tip means here that tips are not checked for that row,
    // while an empty refusal is compared like any other.
    struct Case
    {
        const char* name;
        int type;
        double min;
        double max;
        double step;
        bool keep;
        const char* before;
        const char* typed;
        const char* shown;
        const char* tip;
        const char* refusal;  // what the owner says at the press, the field named 数量
    };
    // The first two rows differ only in keep: a typed 0 under a range from 1 stays 0 with it and
    // becomes 1 without it. Both show the same range tip, so the trader is told either way.
    const std::vector<Case> cases = {
        {"zero lots kept", 2, 1, 999999999, 1, true, "", "0", "0", "请输入 1 到 999999999 之间的整数", ""},
        {"zero lots clamped", 2, 1, 999999999, 1, false, "", "0", "1", "请输入 1 到 999999999 之间的整数", ""},
        // Kept as typed and told: dropping the point would make it another quantity.
        {"a dot in lots", 2, 1, 999999999, 1, true, "", "1.5", "1.5", "仅支持整数", "数量仅支持整数"},
        {"a price below the range", 6, 0.001, 10000000, 0.001, true, "", "0", "0",
         "请输入 0.001 到 10000000.000 之间的浮点数", ""},
        // Each key refused is kept, never dropped so that the keys after it make another number.
        {"a fourth decimal", 6, 0.001, 10000000, 0.001, true, "", "350.2345", "350.2345", "仅支持小数点后3位",
         "数量仅支持小数点后3位"},
        {"an exponent in lots", 2, 1, 999999999, 1, true, "", "1e3", "1e3", "请输入 1 到 999999999 之间的整数",
         "请输入正确的数量"},
        {"an exponent in a price", 6, 0.001, 10000000, 0.001, true, "", "1e3", "1e3",
         "请输入 0.001 到 10000000.000 之间的浮点数", "请输入正确的数量"},
        {"minus five lots", 2, 1, 999999999, 1, true, "", "-5", "-5", "请输入 1 到 999999999 之间的整数", ""},
        {"a twelve-digit quantity", 2, 1, 999999999, 1, true, "", "123456789012", "123456789012",
         "请输入 1 到 999999999 之间的整数", ""},
        {"a twelve-digit price", 6, 0.001, 10000000, 0.001, true, "", "123456789012", "123456789012",
         "请输入 0.001 到 10000000.000 之间的浮点数", ""},
        {"minus steps down", 2, 0, 1000000, 1, true, "200", "-", "100", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeTips();
        CParameterCell* cell = makeCell({QString()});
        cell->setKeepOutOfRange(c.keep);
        if (c.type == 2) {
            cell->setIntRange(QString(), static_cast<int>(c.min), static_cast<int>(c.max), static_cast<int>(c.step));
            // The unit step is what "-" moves by, so 200 becomes 100. With nothing in the editor
            // there is no value to step, and "-" stays a character, as in the row with "-5".
            cell->setUnitStep(QString(), {true, 100});
        } else {
            cell->setDoubleRange(QString(), c.min, c.max, c.step);
        }
        if (*c.before != '\0') {
            cell->setIntValue(QString::fromUtf8(c.before).toInt());
        } else {
            // The range set above has filled the empty editor, so it is cleared again for the rows
            // that type from nothing.
            cell->editor()->clear();
        }
        cell->editor()->setCursorPosition(cell->editor()->text().size());
        closeTips();
        QTest::keyClicks(cell->editor(), QString::fromUtf8(c.typed));
        cell->onEditingFinished();
        QApplication::processEvents();
        EXPECT_EQ(cell->text().toStdString(), c.shown);
        QStringList texts;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* tip = qobject_cast<CMessageTip*>(widget); tip != nullptr && tip->isVisible()) {
                texts << tip->text();
            }
        }
        if (*c.tip != '\0') {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.tip))) << texts.join(QLatin1Char('|')).toStdString();
        }
        // What stays out of range is what the owner's check refuses.
        const double shown = QString::fromUtf8(c.shown).toDouble();
        // Two separate checks share the work. outOfRangeTip() speaks for a kept number outside the
        // limits, such as 0 or -5 under a minimum of 1. typedRefusalTip() speaks for a wrong form,
        // such as 1.5 in lots or 1e3, although 1.5 and 1000 lie inside the range. In this table no
        // row sets off both, and a clamped value sets off neither.
        EXPECT_EQ(cell->outOfRangeTip().isEmpty(), !(c.keep && (shown < c.min || shown > c.max)));
        EXPECT_EQ(cell->typedRefusalTip(QStringLiteral("数量")).toStdString(), c.refusal);
        delete cell;
    }
}

// The texts of the tips on the screen.
QStringList shownTips()
{
    // Takes every visible CMessageTip, so a second tip appears as an extra entry instead of being
    // missed.
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* tip = qobject_cast<CMessageTip*>(widget); tip != nullptr && tip->isVisible()) {
            texts << tip->text();
        }
    }
    return texts;
}

// Each tip says why the cell did what it did, and a new one takes the place of the last.
TEST_F(ParameterCellTest, ATipTellsWhyAndStandsAlone)
{
    // Typed sends 19800 as keys for an integer rule and leaves the editor empty for a floating
    // one. Whole sets it with setIntValue(). Floating sets it under a floating rule that an
    // integer rule then replaces.
    enum Before { Typed, Whole, Floating };
    struct Case
    {
        const char* name;
        int type;
        double min;
        double max;
        double step;
        Before before;  // how 19800 came into the cell, when it did
        const char* input;
        bool pasted;
        const char* shown;
        const char* tip;  // the one tip shown, or none
    };
    // The editing is never ended in this test, so each tip must come from the keys or the paste
    // itself. "-" over 19800 steps to 19799, and a dot after it gives "19799." with the dot's tip
    // in place of the minus one. Ten refused letters must leave one tip, not ten.
    const std::vector<Case> cases = {
        {"minus over a price with negatives", 2, -10000000, 10000000, 1, Whole, "-", false, "19799",
         "“-”为减少一档，不是负号"},
        {"minus after a floating value", 2, -10000000, 10000000, 1, Floating, "-", false, "19799",
         "“-”为减少一档，不是负号"},
        {"minus over a typed price", 2, -10000000, 10000000, 1, Typed, "-", false, "19799", "“-”为减少一档，不是负号"},
        {"a dot in a whole-point price", 2, -10000000, 10000000, 1, Whole, ".", false, "19800.", "仅支持整数"},
        {"minus then a dot", 2, -10000000, 10000000, 1, Whole, "-.", false, "19799.", "仅支持整数"},
        {"a pasted volume with spaces", 6, 0, 10000000, 0.1, Typed, " 0.3 ", true, "0.3", ""},
        {"a typed space after the volume", 6, 0, 10000000, 0.1, Typed, "0.3 ", false, "0.3", ""},
        // Kept as typed, each told: the owner refuses what no order can carry.
        {"a pasted second decimal", 6, 0, 10000000, 0.1, Typed, "0.35", true, "0.35", "仅支持小数点后1位"},
        {"a letter after a price's decimals", 6, 0.001, 10000000, 0.001, Typed, "350.234a", false, "350.234a",
         "请输入 0.001 到 10000000.000 之间的浮点数"},
        {"ten refused keys", 2, -10000000, 10000000, 1, Whole, "abcdefghij", false, "19800abcdefghij",
         "请输入 -10000000 到 10000000 之间的整数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeTips();
        CParameterCell* cell = makeCell({QString()});
        cell->setKeepOutOfRange(true);
        // The rule changes from floating to integer while the value stands in the cell. 19800 must
        // survive that as a whole number, or "-" would not give 19799.
        if (c.before == Floating) {
            // The futures price: built floating, then given the whole tick of its contract.
            cell->setDoubleRange(QString(), c.min, c.max, 1);
            cell->setUnitStep(QString(), {true, 1});
            cell->setDoubleValue(19800);
        }
        if (c.type == 2) {
            cell->setIntRange(QString(), static_cast<int>(c.min), static_cast<int>(c.max), static_cast<int>(c.step));
        } else {
            cell->setDoubleRange(QString(), c.min, c.max, c.step);
        }
        // The unit step equals the rule's own step, so one "-" moves by exactly one tick.
        cell->setUnitStep(QString(), {true, c.step});
        cell->editor()->setFocus();
        if (c.before == Whole) {
            cell->setIntValue(19800);
        } else if (c.before == Typed) {
            cell->editor()->clear();
            if (c.type == 2) {
                QTest::keyClicks(cell->editor(), QStringLiteral("19800"));
            }
        }
        cell->editor()->setCursorPosition(cell->editor()->text().size());
        closeTips();
        if (c.pasted) {
            // The clipboard belongs to the whole application and keeps its text between rows, so
            // it is filled just before each paste.
            QApplication::clipboard()->setText(QString::fromUtf8(c.input));
            cell->editor()->paste();
        } else {
            QTest::keyClicks(cell->editor(), QString::fromUtf8(c.input));
        }
        QApplication::processEvents();
        EXPECT_EQ(cell->text().toStdString(), c.shown);
        const QStringList tips = shownTips();
        if (*c.tip == '\0') {
            EXPECT_TRUE(tips.isEmpty()) << tips.join(QLatin1Char('|')).toStdString();
        } else {
            // Comparing the joined texts checks the wording and the number of tips at once: a
            // second tip would add a "|" and its own text.
            EXPECT_EQ(tips.join(QLatin1Char('|')).toStdString(), c.tip);
        }
        delete cell;
    }
}

// A number pasted as the ticket writes it elsewhere is that number when the cell lets it go, by
// the focus leaving or by a key. A text that is none leaves the last good value in a cell that
// repairs, and stays as pasted in one that keeps what the trader gave it (a ticket's, whose press
// refuses it); either says so.
TEST_F(ParameterCellTest, AGroupedNumberIsThatNumberAndNoNumberKeepsTheLastGoodOne)
{
    enum End { FocusOut, Return };
    struct Case
    {
        const char* name;
        int type;
        double min;
        double max;
        double step;
        bool keep;
        const char* before;
        const char* pasted;
        End end;
        const char* shown;
        bool tip;
    };
    // Well-placed separators are dropped when the editing ends, and no decimals are added:
    // "1,000.5" becomes "1000.5", not "1000.500". "1,00" is not grouped in threes and so is no
    // number: a keeping cell leaves it as it is, a repairing one goes back to the 350.200 it held
    // before.
    const std::vector<Case> cases = {
        {"a stock price", 6, 0.001, 10000000, 0.001, true, "350.200", "1,000.5", FocusOut, "1000.5", false},
        {"a stock price by Return", 6, 0.001, 10000000, 0.001, true, "350.200", "1,000.5", Return, "1000.5", false},
        {"a stock quantity", 2, 0, 1000000, 1, true, "100", "1,000", FocusOut, "1000", false},
        {"a futures price", 2, -10000000, 10000000, 1, true, "19700", "19,800", FocusOut, "19800", false},
        {"a futures quantity", 2, 1, 1000000, 1, true, "2", "1,000", Return, "1000", false},
        {"a forex volume", 6, 0, 10000000, 0.1, true, "0.1", "1,000", FocusOut, "1000", false},
        {"misplaced separators, kept", 6, 0.001, 10000000, 0.001, true, "350.200", "1,00", FocusOut, "1,00", true},
        {"misplaced separators, repaired", 6, 0.001, 10000000, 0.001, false, "350.200", "1,00", FocusOut, "350.200",
         true},
        {"misplaced in a quantity, kept", 2, 0, 1000000, 1, true, "100", "1,0,0", FocusOut, "1,0,0", true},
        {"misplaced by Return, kept", 2, 1, 1000000, 1, true, "2", "10,00", Return, "10,00", true},
        {"a lone point, kept", 6, 0, 10000000, 0.1, true, "0.5", ".", FocusOut, ".", true},
        {"a lone point, repaired", 6, 0, 10000000, 0.1, false, "0.5", ".", FocusOut, "0.5", true},
        {"a lone minus, kept", 2, -10000000, 10000000, 1, true, "19700", "-", FocusOut, "-", true},
        {"a lone minus, repaired", 2, -10000000, 10000000, 1, false, "19700", "-", FocusOut, "19700", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeTips();
        CParameterCell* cell = makeCell({QString()});
        // A tip of the case before took the activation.
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // The second cell exists to take the focus away. It is moved down so that it does not
        // cover the first.
        CParameterCell* next = makeCell({QString()});
        next->setGeometry(10, 60, 300, 30);
        cell->setKeepOutOfRange(c.keep);
        if (c.type == 2) {
            cell->setIntRange(QString(), static_cast<int>(c.min), static_cast<int>(c.max), static_cast<int>(c.step));
            cell->setIntValue(QString::fromLatin1(c.before).toInt());
        } else {
            cell->setDoubleRange(QString(), c.min, c.max, c.step);
            cell->setDoubleValue(QString::fromLatin1(c.before).toDouble());
        }
        ASSERT_EQ(cell->text().toStdString(), c.before);
        cell->editor()->setFocus();
        QApplication::processEvents();
        // With everything selected the paste replaces the old value; otherwise the two would run
        // together.
        cell->editor()->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        cell->editor()->paste();
        ASSERT_EQ(cell->text().toStdString(), c.pasted) << "the editor takes the paste as it stands";
        // Whatever the paste itself showed or sent is dropped here, so the checks below see only
        // what the end of editing does.
        closeTips();
        host.clear();
        if (c.end == FocusOut) {
            next->editor()->setFocus();
        } else {
            QTest::keyClick(cell->editor(), Qt::Key_Return);
        }
        QApplication::processEvents();
        EXPECT_EQ(cell->text().toStdString(), c.shown);
        EXPECT_FALSE(host.of(msg::MsgParameterEdited).empty()) << "the owner hears of the end";
        const QStringList tips = shownTips();
        if (c.tip) {
            ASSERT_EQ(tips.size(), 1) << tips.join(QLatin1Char('|')).toStdString();
            // Only the opening words are compared, because the numbers after them differ from row
            // to row.
            EXPECT_TRUE(tips[0].startsWith(QStringLiteral("请输入 "))) << tips[0].toStdString();
        } else {
            EXPECT_TRUE(tips.isEmpty()) << tips.join(QLatin1Char('|')).toStdString();
        }
        delete next;
        delete cell;
    }
}

// "-" over a value it can step tells nothing; a step that cannot go on stops at the end of the range
// and says why with the range.
TEST_F(ParameterCellTest, MinusTellsTheRangeOnlyWhenItLeavesItOrCannotStep)
{
    // An empty tip is a real expectation here: the row then fails if any tip is visible.
    struct Case
    {
        const char* name;
        int type;
        double min;
        double step;
        const char* before;
        const char* shown;
        const char* tip;
    };
    // Reaching the bottom is an ordinary step: 100 less 100 gives 0 with no tip, and 0.002 less
    // 0.001 gives 0.001. Only the next press, which cannot move, brings the range tip and leaves
    // the value alone.
    const std::vector<Case> cases = {
        {"a quantity inside", 2, 0, 100, "300", "200", ""},
        {"a quantity onto the bottom", 2, 0, 100, "100", "0", ""},
        {"a quantity at the bottom", 2, 0, 100, "0", "0", "请输入 0 到 1000000 之间的整数"},
        {"a price inside", 6, 0.001, 0.02, "20.00", "19.98", ""},
        {"a price at the bottom", 6, 0.001, 0.001, "0.001", "0.001", "请输入 0.001 到 1000000.000 之间的浮点数"},
        {"a price a tick over the bottom", 6, 0.001, 0.001, "0.002", "0.001", ""},
        {"a stop loss inside", 6, 0, 0.00001, "1.08500", "1.08499", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeTips();
        CParameterCell* cell = makeCell({QString()});
        cell->setKeepOutOfRange(true);
        if (c.type == 2) {
            cell->setIntRange(QString(), static_cast<int>(c.min), 1000000, 1);
            cell->setIntValue(QString::fromLatin1(c.before).toInt());
        } else {
            cell->setDoubleRange(QString(), c.min, 1000000, c.step);
            cell->setDoubleValue(QString::fromLatin1(c.before).toDouble());
        }
        // For quantities the unit step of 100 differs from the range step of 1: "-" moves by the
        // first, while the second says which numbers are valid. For prices the two are the same.
        cell->setUnitStep(QString(), {true, c.step});
        cell->editor()->setFocus();
        closeTips();
        QTest::keyClick(cell->editor(), '-');
        QApplication::processEvents();
        EXPECT_EQ(cell->text().toStdString(), c.shown);
        EXPECT_EQ(shownTips().join(QLatin1Char('|')).toStdString(), c.tip);
        delete cell;
    }
}

// A required cell the trader empties stays empty whatever ends the editing, and says it is
// missing; an optional one emptied reads the rule's value again (none for a stop loss).
TEST_F(ParameterCellTest, AnEmptiedRequiredCellStaysEmptyAndIsMissing)
{
    // RuleAgain ends the editing and then sets the same range once more. A range set on an empty
    // editor normally fills it, so this is the path on which a required cell could get a value
    // nobody typed.
    enum End { TabKey, ReturnKey, FocusOut, RuleAgain };
    struct Case
    {
        const char* name;
        int type;
        double min;
        double max;
        double step;
        const char* before;
        bool required;
        End end;
        const char* shown;
    };
    // The optional rows show what the rule puts back: the bottom of the range, written with the
    // decimals of the step. That is 1 for lots from 1, and 0.00000 for a range from 0 with a step
    // of 0.00001.
    const std::vector<Case> cases = {
        {"a stock price, Tab", 6, 0.001, 10000000, 0.001, "388.000", true, TabKey, ""},
        {"a stock price, Return", 6, 0.001, 10000000, 0.001, "388.000", true, ReturnKey, ""},
        {"a US price, a click away", 6, 0.01, 10000000, 0.01, "180.00", true, FocusOut, ""},
        {"lots, Tab", 2, 1, 999999999, 1, "3", true, TabKey, ""},
        {"lots, a click away", 2, 1, 999999999, 1, "3", true, FocusOut, ""},
        {"lots, the rule set again", 2, 1, 999999999, 1, "3", true, RuleAgain, ""},
        {"a futures price, the rule set again", 6, -10000000, 10000000, 1, "19800", true, RuleAgain, ""},
        {"a stop loss, Tab", 6, 0, 10000000, 0.00001, "1.08000", false, TabKey, "0.00000"},
        {"lots not required, Tab", 2, 1, 999999999, 1, "3", false, TabKey, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeTips();
        CParameterCell* cell = makeCell({QString()});
        cell->setKeepOutOfRange(true);
        if (c.type == 2) {
            cell->setIntRange(QString(), static_cast<int>(c.min), static_cast<int>(c.max), static_cast<int>(c.step));
        } else {
            cell->setDoubleRange(QString(), c.min, c.max, c.step);
        }
        cell->setUnitStep(QString(), {true, c.step});
        cell->setRequired(c.required);
        if (c.type == 2) {
            cell->setIntValue(QString::fromLatin1(c.before).toInt());
        } else {
            cell->setDoubleValue(QString::fromLatin1(c.before).toDouble());
        }
        ASSERT_EQ(cell->text().toStdString(), c.before);
        // A plain field outside the cell for the focus to go to. It lives on the stack and is
        // destroyed at the end of each row, so it leaves its parent before the host is destroyed.
        QLineEdit other(&host);
        other.setGeometry(10, 100, 100, 20);
        other.show();
        cell->editor()->setFocus();
        cell->editor()->selectAll();
        // Emptied with a key as a trader does it, so the editor counts the change as the user's
        // and not the program's.
        QTest::keyClick(cell->editor(), Qt::Key_Backspace);
        ASSERT_TRUE(cell->editor()->text().isEmpty());
        switch (c.end) {
        case TabKey:
            QTest::keyClick(cell->editor(), Qt::Key_Tab);
            break;
        case ReturnKey:
            QTest::keyClick(cell->editor(), Qt::Key_Return);
            break;
        case FocusOut:
            other.setFocus(Qt::MouseFocusReason);
            break;
        case RuleAgain:
            cell->onEditingFinished();
            if (c.type == 2) {
                cell->setIntRange(QString(), static_cast<int>(c.min), static_cast<int>(c.max), static_cast<int>(c.step));
            } else {
                cell->setDoubleRange(QString(), c.min, c.max, c.step);
            }
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(cell->text().toStdString(), c.shown);
        // Missing and required agree in every row, because an optional cell has its value back by
        // now and a required one is still empty.
        EXPECT_EQ(cell->isMissing(), c.required);
        // Nothing it put there by itself, so nothing to tell.
        EXPECT_TRUE(shownTips().isEmpty()) << shownTips().join(QLatin1Char('|')).toStdString();
        if (c.required) {
            // A step from nothing starts at the range's first value, and the cell holds a value again.
            QTest::qWait(200);
            QTest::mouseClick(cell->rightStepButton(), Qt::LeftButton);
            EXPECT_FALSE(cell->isMissing());
            EXPECT_FALSE(cell->text().isEmpty());
        }
        delete cell;
    }

    // A cell that shows text (a market order's "市价") is never missing.
    CParameterCell* price = makeCell({QString()});
    price->setDoubleRange(QString(), 0.001, 10000000, 0.001);
    price->setRequired(true);
    // The text rule takes the place of the price range on the same unit, while the cell stays
    // marked as required.
    price->setTextRule(QString());
    price->setTextValue(QString());
    EXPECT_FALSE(price->isMissing());
    EXPECT_EQ(CParameterCell::missingTip(QStringLiteral("价格")), QStringLiteral("请输入价格"));
    // Leading spaces in the field's name are dropped, so a label padded for layout still reads
    // well inside the sentence.
    EXPECT_EQ(CParameterCell::missingTip(QStringLiteral("   交易量")), QStringLiteral("请输入交易量"));
}

// The wheel over a cell the trader has not taken scrolls what holds it and leaves the cell as it
// is; a taken cell steps by it, and what holds it stays where it was.
TEST_F(ParameterCellTest, TheWheelStepsOnlyATakenCellAndElseScrolls)
{
    // taken tells whether the editor has the focus before the wheel turns, and scrolls whether the
    // area around the cell must move. In each row exactly one of the two happens.
    struct Case
    {
        const char* name;
        int type;
        bool taken;
        const char* after;  // the cell after a notch down
        bool scrolls;
    };
    // One notch down takes one unit step off a taken cell: 391.250 less 0.4 is 390.850, and 200
    // less 100 is 100. A cell passed over keeps its text exactly.
    const std::vector<Case> cases = {
        {"a price passed over", 6, false, "391.250", true},
        {"a quantity passed over", 2, false, "200", true},
        {"a price taken", 6, true, "390.850", false},
        {"a quantity taken", 2, true, "100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The area is rebuilt for each row. setWidget() makes it the owner of the column, so the
        // column, the field and the cell go with it at the end of the row and are not deleted by
        // hand.
        QScrollArea area(&host);
        area.setGeometry(0, 0, 360, 120);
        auto* column = new QWidget;
        // A column of 1000 in an area 120 high leaves plenty to scroll; without that the bar could
        // not move and the rows that scroll would fail.
        column->resize(340, 1000);
        // Holds the focus in the rows where the cell is passed over, so that the cell surely does
        // not have it.
        auto* other = new QLineEdit(column);
        other->setGeometry(10, 900, 100, 24);
        auto* cell = new CParameterCell(kCellId, QStringLiteral("价格"), QString(), column);
        cell->setGeometry(10, 10, 300, 30);
        cell->setKeepOutOfRange(true);
        if (c.type == 6) {
            cell->setDoubleRange(QString(), 0.001, 10000000, 0.001);
            cell->setUnitStep(QString(), {true, 0.4});
            cell->setDoubleValue(391.25);
        } else {
            cell->setIntRange(QString(), 0, 100000000, 1);
            cell->setUnitStep(QString(), {true, 100});
            cell->setIntValue(200);
        }
        area.setWidget(column);
        area.show();
        host.show();
        // Focus takes effect only in the active window, and the taken rows depend on it.
        QApplication::setActiveWindow(&host);
        (c.taken ? static_cast<QWidget*>(cell->editor()) : other)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(cell->editor()->hasFocus(), c.taken);
        // Read after the focus has been set and the events handled, so that a move they might
        // cause is not put down to the wheel.
        const int before = area.verticalScrollBar()->value();
        // As Qt hands a wheel of the pointer on (an event sent by hand goes to one widget only):
        // from the widget under it up its parents, until one takes it.
        const QPoint at(20, 10);
        // Each widget gets an event of its own, with the same global point turned into that
        // widget's coordinates. The walk ends at the first one that accepts it, or above the host
        // when none does.
        for (QWidget* under = cell->editor(); under != nullptr; under = under->parentWidget()) {
            const QPoint local = under->mapFromGlobal(cell->editor()->mapToGlobal(at));
            // An angle of 120 is one notch of an ordinary wheel, and the minus sign turns it
            // towards the user, which means down.
            QWheelEvent wheel(local, cell->editor()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // A new event starts out accepted. Without this, a widget that leaves it untouched
            // would seem to have taken it and the walk would stop too early.
            wheel.ignore();
            if (QApplication::sendEvent(under, &wheel) && wheel.isAccepted()) {
                break;
            }
        }
        QApplication::processEvents();
        EXPECT_EQ(cell->text().toStdString(), c.after);
        if (c.scrolls) {
            // Scrolling down raises the bar's value, so a greater value shows that the event got
            // past the cell to the area.
            EXPECT_GT(area.verticalScrollBar()->value(), before) << "the wheel goes on to the ticket";
        } else {
            EXPECT_EQ(area.verticalScrollBar()->value(), before) << "the step was the notch's whole work";
        }
    }
}

}  // namespace
}  // namespace norva::pylon::uicore
