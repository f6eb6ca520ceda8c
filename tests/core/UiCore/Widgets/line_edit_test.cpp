/*
 * Drives a line edit widget through simulated keys, clicks, wheel turns and direct setter calls,
 * then checks its text and the messages it sends. Most tests share a fixture in which a recording
 * host is the parent of the edit and collects those messages, so a test acts on the edit, then
 * asks the host what arrived under a message code. The host accumulates until it is cleared, so
 * tests that count messages either clear it first or count from the start of the test. Steps
 * depend on two settings made beforehand: a validator for range and decimals, and a unit step for
 * the amount. The colour test builds its own window, and the password test sends the shared logger
 * to a temporary file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>
#include <QTimer>

#include <cfloat>
#include <climits>
#include <memory>
#include <vector>

#include "common/log/norva_async_logger.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/validators.h"
#include "core/UiCore/Widgets/wheel_guard.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// The edit is built with this id, and the tests expect it back in the w field of the edit's own
// messages.
constexpr int kEditId = 7;

// Gives each test a fresh, shown host with one edit inside it. The edit is not deleted here
// because the host is its parent.
class LineEditTest : public ::testing::Test
{
protected:
    LineEditTest()
    {
        host.resize(300, 60);
        edit = new CLineEdit(kEditId, &host);
        edit->setGeometry(10, 10, 200, 26);
        host.show();
    }

    // Installs a validator that sets decimals alone, with no range or step. The edit is passed as
    // its parent because setValidator does not take ownership; the parent link frees it.
    void useDoubleValidator(int decimals)
    {
        auto* validator = new CDoubleValidator(edit);
        validator->setDecimals(decimals);
        edit->setValidator(validator);
    }

    // Replaces the unit list with this one unit and sets the amount one step adds or takes. A
    // validator's own step does not have to be set for this: tests with useDoubleValidator move by
    // this amount alone.
    void stepBy(const QString& unit, double step)
    {
        edit->setUnits({unit});
        edit->setUnitStep(unit, {true, step});
    }

    CRecordingHost host;
    CLineEdit* edit = nullptr;
};

TEST_F(LineEditTest, ValuesGroupingAndMissingValues)
{
    EXPECT_EQ(edit->valueType(), CLineEdit::ValueText);
    // Covers the second constructor, which must start with the same value type as the first.
    CLineEdit grid(1, "img_lineedit_btn", 2, 4, 2, 4);
    EXPECT_EQ(grid.valueType(), CLineEdit::ValueText);

    edit->setDigitGrouping(true);
    edit->setIntValue(1234567);
    EXPECT_EQ(edit->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(edit->intValue(), 1234567);
    EXPECT_EQ(edit->valueType(), CLineEdit::ValueInt);
    // The tool tip holds the shown text converted to rich text, so the expected value goes through
    // the same conversion.
    EXPECT_EQ(edit->toolTip(), Qt::convertFromPlainText(QStringLiteral("1,234,567")));
    // INT_MAX stands for a missing value: the field goes empty and reads back as 0 instead of
    // showing 2,147,483,647.
    edit->setIntValue(INT_MAX);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(edit->intValue(), 0);

    useDoubleValidator(2);
    // Two decimals pad 12345.5 to "12,345.50", and reading it back drops the separators again.
    edit->setDoubleValue(12345.5);
    EXPECT_EQ(edit->text(), QStringLiteral("12,345.50"));
    EXPECT_DOUBLE_EQ(edit->doubleValue(), 12345.5);
    // DBL_MAX is the missing value for doubles, as INT_MAX is for integers.
    edit->setDoubleValue(DBL_MAX);
    EXPECT_TRUE(edit->text().isEmpty());

    // Without grouping of its own a number pasted grouped as the program writes it reads as that
    // number; separators anywhere else make none.
    edit->setDigitGrouping(false);
    edit->setText(QStringLiteral("1,000.5"));
    EXPECT_DOUBLE_EQ(edit->doubleValue(), 1000.5);
    edit->setText(QStringLiteral("19,800"));
    EXPECT_EQ(edit->intValue(), 19800);
    // Only two digits follow the comma, so this is not a grouped number. It must read as 0, not as
    // 1 or 100.
    edit->setText(QStringLiteral("1,00"));
    EXPECT_EQ(edit->intValue(), 0);
    EXPECT_DOUBLE_EQ(edit->doubleValue(), 0);

    // Typed markup stays text in the tool tip.
    edit->setStringValue(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(edit->valueType(), CLineEdit::ValueText);
    EXPECT_FALSE(edit->toolTip().contains(QStringLiteral("<b>")));
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("&lt;b&gt;")));
}

TEST_F(LineEditTest, LeadingDotIsCompletedWhenEditingFinishes)
{
    useDoubleValidator(2);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral(".5"));
    // Drops the messages caused by typing, so the counts below belong to the Return key alone.
    host.clear();
    // keyClick sends a press and a release, so this one call leads to the pressed, released,
    // finished and navigation messages checked below.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("0.50"));
    const auto finished = host.of(msg::MsgLineEditingFinished);
    ASSERT_EQ(finished.size(), 1U);
    // The finished message must carry the completed text, not the ".5" that was typed; an owner
    // reading the message would otherwise disagree with the field.
    EXPECT_EQ(finished[0].text, QStringLiteral("0.50"));
    EXPECT_EQ(finished[0].w, static_cast<std::uint32_t>(kEditId));
    EXPECT_EQ(host.of(msg::MsgLineReturnPressed).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgLineEnterReleased).size(), 1U);
    const auto navigation = host.of(msg::MsgLineNavigationKey);
    ASSERT_EQ(navigation.size(), 1U);
    EXPECT_EQ(navigation[0].l, 1U);
}

TEST_F(LineEditTest, StepKeysWheelAndNavigation)
{
    useDoubleValidator(2);
    stepBy(QStringLiteral("元"), 0.05);
    edit->setFocus();
    // An empty field takes the key as typing.
    QTest::keyClick(edit, '+');
    EXPECT_EQ(edit->text(), QStringLiteral("+"));

    // The plus went in as a character, so no step may have been reported to the host.
    EXPECT_TRUE(host.of(msg::MsgLineStep).empty());

    edit->setDoubleValue(1.2);
    EXPECT_EQ(edit->text(), QStringLiteral("1.20"));
    host.clear();
    // With a step of 0.05 the value goes 1.20, 1.25, 1.30 and back to 1.25. The equals key counts
    // as a step up, just as plus does.
    QTest::keyClick(edit, '+');
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));
    QTest::keyClick(edit, '=');
    EXPECT_EQ(edit->text(), QStringLiteral("1.30"));
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));
    // Each key is told as its step button is, so the owner sets the step for the value shown first.
    std::vector<std::uint32_t> steps;
    for (const auto& m : host.of(msg::MsgLineStep)) {
        steps.push_back(m.l);
        EXPECT_EQ(m.w, static_cast<std::uint32_t>(kEditId));
    }
    // 1000 reports a step up and 1001 a step down, in the order the keys were pressed.
    EXPECT_EQ(steps, (std::vector<std::uint32_t>{1000U, 1000U, 1001U}));

    host.clear();
    // The wheel steps a field the trader took by a click.
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // The edit already has focus, and setting focus again on a focused widget does nothing.
    // Clearing it first makes the mouse reason reach the edit.
    edit->clearFocus();
    edit->setFocus(Qt::MouseFocusReason);
    // An angle delta of 120 is one notch of a common wheel, and a positive value turns it up, so a
    // single step is expected.
    QWheelEvent wheel(QPointF(20, 10), edit->mapToGlobal(QPoint(20, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
    EXPECT_EQ(edit->text(), QStringLiteral("1.30"));
    ASSERT_EQ(host.of(msg::MsgLineStep).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgLineStep)[0].l, 1000U);

    host.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Up);
    const auto navigation = host.of(msg::MsgLineNavigationKey);
    ASSERT_GE(navigation.size(), 2U);
    // Tab is reported with 1, as Return is, and Up with 0. The last entry is read for Up because
    // more than two messages are allowed.
    EXPECT_EQ(navigation[0].l, 1U);
    EXPECT_EQ(navigation.back().l, 0U);

    // Integers step by the whole step.
    edit->setValidator(nullptr);
    stepBy(QStringLiteral("股"), 100);
    edit->setIntValue(1200);
    // The Tab above may have moved the focus away, so it is taken back before the key.
    edit->setFocus();
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("1100"));
}

// A step by key, button or wheel stops at the end of the validator's range: at 0.001 a "-" leaves
// 0.001, never 0.000 that the field refuses.
TEST_F(LineEditTest, AStepStopsAtTheEndOfTheRange)
{
    enum Road { Key, Button, Wheel };
    // One step from a known value. The whole flag picks the integer or the double validator,
    // before is the starting value, and shown is the exact text expected after the step.
    struct Case
    {
        const char* name;
        bool whole;
        double bottom;
        double top;
        double step;
        double before;
        bool up;
        Road road;
        const char* shown;
    };
    // From 150 a step of 100 down would give 50, under the bottom of 100, so the field stops at
    // 100. The stop loss row has a bottom of 0, so there 0.00001 may step down to 0.00000. The
    // trailing zeros matter, since the texts are compared as strings.
    const std::vector<Case> cases = {
        {"a lot at the bottom, key", true, 1, 999999999, 1, 1, false, Key, "1"},
        {"a lot at the bottom, button", true, 1, 999999999, 1, 1, false, Button, "1"},
        {"a lot at the bottom, wheel", true, 1, 999999999, 1, 1, false, Wheel, "1"},
        {"a lot over the bottom stops on it", true, 100, 10000, 100, 150, false, Key, "100"},
        {"a lot at the top", true, 1, 10, 1, 10, true, Key, "10"},
        {"a lot inside", true, 1, 10, 1, 5, false, Key, "4"},
        {"a price at the bottom, key", false, 0.001, 10000000, 0.001, 0.001, false, Key, "0.001"},
        {"a price at the bottom, button", false, 0.001, 10000000, 0.001, 0.001, false, Button, "0.001"},
        {"a price a tick over the bottom", false, 0.001, 10000000, 0.001, 0.002, false, Key, "0.001"},
        {"a price at the top", false, 0.001, 10000000, 0.001, 10000000, true, Wheel, "10000000.000"},
        {"a stop loss steps onto 0", false, 0, 10000000, 0.00001, 0.00001, false, Key, "0.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.whole) {
            edit->setValidator(new CIntValidator(static_cast<int>(c.bottom), static_cast<int>(c.top), edit));
            stepBy(QString(), c.step);
            edit->setIntValue(static_cast<int>(c.before));
        } else {
            auto* validator = new CDoubleValidator(edit);
            validator->setBottom(c.bottom);
            validator->setTop(c.top);
            // No decimals are set here. They follow from the step, so 0.001 shows three places and
            // 0.00001 shows five.
            validator->setStep(c.step);
            edit->setValidator(validator);
            // The same step is given twice for different ends: the validator's sets the decimals,
            // the unit's is the amount moved.
            stepBy(QString(), c.step);
            edit->setDoubleValue(c.before);
        }
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // From the second pass on the edit may still hold the focus, so it is released and taken
        // anew by mouse; the wheel cases need that.
        edit->clearFocus();
        edit->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(CWheelGuard::isTaken(edit)) << "the wheel steps only a field the trader took";
        // Puts the cursor behind the last digit with nothing selected, so these cases differ from
        // those that step over a selection.
        edit->setCursorPosition(edit->text().size());
        if (c.road == Key) {
            QTest::keyClick(edit, c.up ? '+' : '-');
        } else if (c.road == Button) {
            QTest::qWait(200);  // past the button's click debounce
            QTest::mouseClick(c.up ? edit->rightStepButton() : edit->leftStepButton(), Qt::LeftButton);
        } else {
            QWheelEvent wheel(QPointF(20, 10), edit->mapToGlobal(QPoint(20, 10)), QPoint(),
                              QPoint(0, c.up ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(edit, &wheel);
        }
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        // The validators are children of the edit and would pile up until it is destroyed. The
        // next pass installs its own.
        delete edit->validator();
    }
}

// A step over a selected value leaves the new value selected: the digit typed next replaces it.
// A "-" over the whole value and then a digit is a number below zero typed, not a step and
// another number ("-5" never reads 5); a field that keeps what is typed keeps it to be refused.
TEST_F(LineEditTest, AStepOverASelectionKeepsItForTheNextKey)
{
    // The keys are typed one after another over a fully selected value. The keep flag goes to
    // setKeepOutOfRange and decides whether text outside the range may stay in the field.
    struct Case
    {
        const char* name;
        bool whole;
        double before;
        double step;
        bool keep;
        const char* keys;
        const char* shown;
    };
    // In the "+5" row 12 steps to 13, which stays selected, and the 5 replaces it. In the "-+" row
    // 850 goes to 849 and back. The integer rows have a range that includes -5, while the decimal
    // rows start at 0.01, so their negative text stays because keep is true.
    const std::vector<Case> cases = {
        {"lots, -5", true, 12, 1, false, "-5", "-5"},
        {"lots, +5", true, 12, 1, false, "+5", "5"},
        {"a price, -5", true, 850, 1, false, "-5", "-5"},
        {"a price from 0.01, --5, kept", false, 19.8, 0.01, true, "--5", "-5"},
        {"a price from 0.01, -.5, kept", false, 19.8, 0.01, true, "-.5", "-.5"},
        {"a price, -, then +", true, 850, 1, false, "-+", "850"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.whole) {
            auto* validator = new CIntValidator(-10000000, 10000000, edit);
            validator->setKeepOutOfRange(c.keep);
            edit->setValidator(validator);
            stepBy(QString(), c.step);
            edit->setIntValue(static_cast<int>(c.before));
        } else {
            auto* validator = new CDoubleValidator(edit);
            validator->setBottom(0.01);
            validator->setTop(10000000);
            validator->setStep(c.step);
            validator->setKeepOutOfRange(c.keep);
            edit->setValidator(validator);
            stepBy(QString(), c.step);
            edit->setDoubleValue(c.before);
        }
        edit->setFocus();
        // The selection must be made after the value is set and before the first key, since it is
        // what makes the next digit replace the number.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        delete edit->validator();
    }

    // A value not selected takes the next digit behind it, as typing does.
    edit->setValidator(new CIntValidator(1, 999999999, edit));
    stepBy(QString(), 1);
    edit->setIntValue(12);
    edit->setFocus();
    edit->deselect();
    edit->setCursorPosition(edit->text().size());
    // The minus steps 12 down to 11 and the 5 is appended behind it, giving 115.
    QTest::keyClicks(edit, QStringLiteral("-5"));
    EXPECT_EQ(edit->text(), QStringLiteral("115"));

    // The step button over a selection keeps it too.
    edit->setIntValue(12);
    edit->selectAll();
    QTest::qWait(200);
    QTest::mouseClick(edit->leftStepButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("11"));
    // The new value must be selected as a whole, so that a digit typed after the click replaces
    // it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("11"));
}

TEST_F(LineEditTest, HeldStepButtonRepeatsAndAShortClickStepsOnce)
{
    useDoubleValidator(2);
    stepBy(QStringLiteral("元"), 0.05);
    edit->setDoubleValue(1.2);
    // The right button steps up and the left one down.
    CLineEditButton* up = edit->rightStepButton();
    ASSERT_TRUE(up->isVisible());
    // The repeat timer is reached as a QTimer child of the edit. findChild returns the first
    // match, so another QTimer added under the edit could be picked up here instead.
    auto* timer = edit->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);

    // A short click: one step, and the release reaches the host as code 4.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));
    ASSERT_EQ(host.of(msg::MsgButtonRelease).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgButtonRelease)[0].l, static_cast<std::uint32_t>(CLineEdit::IncreaseButtonId));
    ASSERT_EQ(host.of(msg::MsgLineStep).size(), 1U);
    EXPECT_FALSE(timer->isActive());

    // Held: nothing before the first tick at 500 ms, then every 80 ms.
    QTest::qWait(200);  // past the button's click debounce
    QTest::mousePress(up, Qt::LeftButton);
    // The press starts the timer but does not step yet, so the text is still 1.25.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));
    // The limits lie between two steps: 1.26 is passed when 1.25 becomes 1.30, and 1.31 when it
    // becomes 1.35. This avoids comparing doubles for equality. After the first repeat the
    // interval has dropped from 500 to 80.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->doubleValue() > 1.26; }, 5000));
    EXPECT_EQ(timer->interval(), 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->doubleValue() > 1.31; }, 5000));
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    // How many repeats ran before the release depends on timing, so the text is remembered instead
    // of expecting a fixed value.
    const QString released = edit->text();
    QTest::qWait(200);
    EXPECT_EQ(edit->text(), released);  // the click after the release adds nothing
    // One release from the short click and one from the hold, as the host was not cleared in
    // between.
    EXPECT_EQ(host.of(msg::MsgButtonRelease).size(), 2U);
}

TEST_F(LineEditTest, UnitButtonCyclesTheUnits)
{
    edit->setUnits({QStringLiteral("A"), QStringLiteral("B")});
    CLineEditButton* button = edit->unitButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("A"));
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("B"));
    EXPECT_EQ(edit->currentUnit(), QStringLiteral("B"));
    // The message carries the newly chosen unit as text, and its data pointer is null.
    ASSERT_EQ(host.of(msg::MsgLineUnitCycled).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgLineUnitCycled)[0].text, QStringLiteral("B"));
    EXPECT_EQ(host.of(msg::MsgLineUnitCycled)[0].data, nullptr);
    QTest::qWait(200);
    // A click on the last unit wraps round to the first.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("A"));

    edit->setUnitsVisible(false);
    EXPECT_FALSE(button->isVisible());
    edit->setUnitsVisible(true);
    // A single unit leaves nothing to cycle, so the button stays hidden although units are
    // visible, yet the unit itself is still current.
    edit->setUnits({QStringLiteral("手")});
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(edit->currentUnit(), QStringLiteral("手"));
    edit->setUnits({QString()});
    EXPECT_TRUE(edit->currentUnit().isEmpty());
}

// The application's style sheet gives every widget a text colour; a line edit given a colour key
// draws its text in that key's colour all the same, also after its own sheet changes.
TEST(LineEditColour, TheColourKeyHoldsAgainstTheStyleSheets)
{
    QWidget top;
    // The sheet is set on the parent and so reaches the edit by inheritance, as an application's
    // sheet would.
    top.setStyleSheet(QStringLiteral("QWidget { color: #123456; }"));
    top.resize(360, 40);
    auto* edit = new CLineEdit(1, &top);
    edit->setGeometry(0, 0, 320, 30);
    edit->setTextColorKey(QStringLiteral("clr_rise"));
    const QColor rise = CUIResMgr::getInstance()->color(QStringLiteral("clr_rise"));
    // If the skin's colour equalled the sheet's, the checks below would pass whichever of the two
    // won.
    ASSERT_NE(rise, QColor(0x12, 0x34, 0x56));
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    EXPECT_EQ(edit->palette().color(QPalette::Text), rise);
    edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;padding:0px;border:none;}"));
    // The given sheet must remain at the front; comparing the start alone allows the edit to add
    // rules of its own behind it.
    EXPECT_TRUE(edit->styleSheet().startsWith(QStringLiteral("QLineEdit{background:transparent;")));
    // A large font and wide letters give strokes with solid inner pixels. Smoothed edges blend
    // with the background and would not match the colour exactly.
    edit->setFont(QFont(edit->font().family(), 20));
    edit->setText(QStringLiteral("WWWW"));
    const QImage shot = edit->grab().toImage();
    int risePixels = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            risePixels += shot.pixelColor(x, y) == rise ? 1 : 0;
        }
    }
    // The palette may name the right colour while a style sheet paints another, so the drawn
    // pixels are counted as well.
    EXPECT_GT(risePixels, 20);
}

TEST_F(LineEditTest, ValidationTips)
{
    // Tips are off until asked for, so the first call must not create a tip widget. The slots are
    // called directly, without a validator sending the signal.
    edit->slotIntInvalidate(1, 100);
    EXPECT_EQ(edit->findChild<CMessageTip*>(), nullptr);
    edit->setValidationTips(true);
    edit->slotIntInvalidate(1, 100);
    auto* tip = edit->findChild<CMessageTip*>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), QStringLiteral("请输入 1 到 100 之间的整数"));
    EXPECT_TRUE(tip->isVisible());
    struct IntCase
    {
        int bottom;
        int top;
        const char* tip;
    };
    // A top of INT_MAX means no upper limit, so the text names the bottom alone. When bottom and
    // top are equal the tip names that single number.
    const IntCase ints[] = {
        {1, 100, "请输入 1 到 100 之间的整数"},
        {1, INT_MAX, "请输入不小于 1 的整数"},
        {5, 5, "只能输入整数 5"},
    };
    for (const IntCase& c : ints) {
        edit->slotIntInvalidate(c.bottom, c.top);
        EXPECT_EQ(edit->lastValidationTip(), QString::fromUtf8(c.tip));
    }
    edit->slotDoubleInvalidate(0.01, DBL_MAX);
    EXPECT_EQ(edit->lastValidationTip(), QStringLiteral("请输入不小于 0.01 的浮点数"));
    // With no validator set the bounds are shown with two decimals, so 99.5 appears as 99.50.
    edit->slotDoubleInvalidate(0.01, 99.5);
    EXPECT_EQ(edit->lastValidationTip(), QStringLiteral("请输入 0.01 到 99.50 之间的浮点数"));
    // 1.234 is above the bottom of 0.01 but has three decimals where two are allowed, so the tip
    // speaks of the decimals and not of the range.
    edit->setText(QStringLiteral("1.234"));
    edit->slotDoubleInvalidate(0.01, DBL_MAX);
    EXPECT_EQ(edit->lastValidationTip(), QStringLiteral("仅支持小数点后2位"));

    edit->slotIntInvalidMinStep(100);
    EXPECT_EQ(edit->lastValidationTip(), QStringLiteral("您输入的数据必须是 100 的整数倍"));
    // The step is shown with at least three decimals, so 0.05 becomes 0.050, and with more where
    // needed, so 0.0001 keeps its four.
    edit->slotDoubleInvalidMinStep(0.05);
    EXPECT_EQ(edit->lastValidationTip(), QStringLiteral("您输入的数据必须是 0.050 的整数倍"));
    edit->slotDoubleInvalidMinStep(0.0001);
    EXPECT_EQ(edit->lastValidationTip(), QStringLiteral("您输入的数据必须是 0.0001 的整数倍"));

    // A validator's step sets the decimals of the bounds.
    auto* validator = new CDoubleValidator(edit);
    validator->setStep(0.001);
    edit->setValidator(validator);
    // One decimal is within the three that the step of 0.001 allows, so the tip is again about the
    // range, with 0.5 written as 0.500.
    edit->setText(QStringLiteral("1.5"));
    edit->slotDoubleInvalidate(0.5, DBL_MAX);
    EXPECT_EQ(edit->lastValidationTip(), QStringLiteral("请输入不小于 0.500 的浮点数"));
}

TEST_F(LineEditTest, PasswordTextReachesNoLogLine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("norva_pylon_test.log")).toStdString();
    auto& logger = logutils::norva_logger::instance();
    // The logger is one shared instance. It is sent to a file in the temporary folder at debug
    // level, so that detailed lines are searched too.
    logger.initialize(std::make_shared<logutils::NorvaLogFileWriter>(path), logutils::LEVEL_DEBUG);
    // A marker line. Finding it later proves that the log was written; an empty file would pass
    // the password checks without showing anything.
    NLOG_INFO << "password edit test";

    edit->setEchoMode(QLineEdit::Password);
    // An ordinary edit shows its value in the tool tip. Here the caller's tip must survive the
    // typing, or the password could be read by hovering.
    edit->setToolTip(QStringLiteral("密码"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Zq7!secret"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Tab);
    edit->clearFocus();
    EXPECT_EQ(edit->toolTip(), QStringLiteral("密码"));
    // The edits still reach the host as messages, which shows that the keys were really taken by
    // the field.
    EXPECT_FALSE(host.of(msg::MsgLineTextEdited).empty());
    // The logger must be shut down before the file is read, because lines logged through it may be
    // written later than the call that made them.
    logger.shutdown();

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    EXPECT_TRUE(log.contains("password edit test"));
    EXPECT_FALSE(log.contains("Zq7!secret"));
    // A part of the password is searched for as well, to catch a line holding a cut or partly
    // masked copy.
    EXPECT_FALSE(log.contains("secret"));
}

}  // namespace
}  // namespace norva::pylon::uicore
