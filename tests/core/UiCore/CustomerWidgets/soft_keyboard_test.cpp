/*
 * Drives line edits that carry a pop-up key pad and checks their text, where and when the pad is
 * open, and which messages reach the window holding them. The number given to makeEdit picks the
 * pad: 0 is the full shuffled keyboard, 1 has digits, a dot and a backspace, 2 has ready amounts,
 * 3 has multiples of a price step. Input goes in mostly as mouse clicks on keys found by their
 * caption, which the pad's operator turns into changes of the text. The recording host parents the
 * edits and keeps what they send up, so a test that counts messages clears it first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <set>
#include <vector>

#include "core/UiCore/CustomerWidgets/soft_pads.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/screen_list.h"
#include "core/UiCore/Widgets/validators.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// The pad's key with a caption.
template <class Key>
Key* keyOf(QWidget* pad, const QString& caption)
{
    // The search goes down through nested widgets, and the comparison is exact and case-sensitive.
    // A key is therefore found by what it shows at this moment: with Shift on, "A" is there to be
    // found and "a" is not.
    for (Key* key : pad->findChildren<Key*>()) {
        if (key->text() == caption) {
            return key;
        }
    }
    return nullptr;
}

// A click on a key as the user makes it; a key ignores a second click within 150 ms.
template <class Key>
void press(QWidget* pad, const QString& caption)
{
    Key* key = keyOf<Key>(pad, caption);
    // A fatal assertion in a helper leaves just the helper; the calling test runs on without the
    // key press.
    ASSERT_NE(key, nullptr) << caption.toStdString();
    QTest::mouseClick(key, Qt::LeftButton);
    // Ten milliseconds beyond the key's 150, so a second press of the same key counts. The wait
    // also runs the event loop.
    QTest::qWait(160);
}

class SoftKeyboardTest : public ::testing::Test
{
protected:
    SoftKeyboardTest()
    {
        host.setGeometry(100, 100, 400, 200);
    }
    // Done in the destructor because that runs even when an ASSERT leaves the test early; a fixed
    // screen would otherwise stay set for the tests after it.
    ~SoftKeyboardTest() override { setWindowScreens(nullptr); }

    CSoftKeyboardLineEdit* makeEdit(int type, const QStringList& units = {QString()})
    {
        // The host is the parent and deletes the edit. Edits made in one test get the same place,
        // so a later one lies over the earlier.
        auto* edit = new CSoftKeyboardLineEdit(&host, type, 9, units);
        edit->setGeometry(20, 150, 200, 26);
        edit->show();
        host.show();
        return edit;
    }

    CRecordingHost host;
};

TEST_F(SoftKeyboardTest, PadOpensBelowOrAboveTheEditAndToggles)
{
    CSoftKeyboardLineEdit* edit = makeEdit(1);
    ISoftKeyboardWidget* pad = edit->keyboard();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->objectName(), QStringLiteral("softkeyboard_interface"));
    EXPECT_TRUE(pad->isWindow());
    EXPECT_EQ(pad->parentWidget(), edit);
    EXPECT_FALSE(pad->isVisible());

    // The pad is a window of its own, so its position is in screen coordinates and the edit's
    // corner has to be mapped to them before comparing.
    const QPoint bottomLeft = edit->mapToGlobal(QPoint(0, edit->height()));
    setWindowScreens(std::make_shared<CFixedScreenList>(QVector<QRect>{QRect(0, 0, 1920, 1080)}, 0));
    edit->keyboardOperator()->toggleKeyboard();
    EXPECT_TRUE(pad->isVisible());
    EXPECT_TRUE(edit->keyboardOperator()->isKeyboardShown());
    EXPECT_EQ(pad->pos(), bottomLeft);
    edit->keyboardOperator()->toggleKeyboard();
    EXPECT_FALSE(pad->isVisible());

    // No room below: the pad's top is the edit's top minus the pad's height.
    setWindowScreens(std::make_shared<CFixedScreenList>(QVector<QRect>{QRect(0, 0, 1920, bottomLeft.y() + 10)}, 0));
    // The screen now ends 10 px below the edit. This time the pad is opened by its icon, so the
    // click's path is covered as well as the direct call.
    QTest::mouseClick(edit->softIconButton(), Qt::LeftButton);
    ASSERT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->pos(), QPoint(bottomLeft.x(), edit->mapToGlobal(QPoint(0, 0)).y() - pad->height()));
    // The icon's click stays with the edit.
    EXPECT_TRUE(host.of(msg::MsgCommand).empty());
}

TEST_F(SoftKeyboardTest, FocusInsideThePadKeepsItAnywhereElseClosesIt)
{
    CSoftKeyboardLineEdit* edit = makeEdit(1);
    auto* other = new QLineEdit(&host);
    other->setGeometry(250, 10, 100, 26);
    other->show();
    ISoftKeyboardWidget* pad = edit->keyboard();
    auto* inPad = new QLineEdit(pad);
    host.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());

    edit->keyboardOperator()->toggleKeyboard();
    // The pad is a separate window: without activating it first, its child could not become the
    // application's focus widget.
    pad->activateWindow();
    inPad->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), inPad);
    EXPECT_TRUE(pad->isVisible());

    // Focus returns to the edit first, so the step after it is a plain move between two children
    // of the same window.
    host.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(pad->isVisible());

    // From inside the pad straight to another window: the edit sees no focus event at all.
    edit->setFocus();
    edit->keyboardOperator()->toggleKeyboard();
    pad->activateWindow();
    inPad->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(pad->isVisible());
    // No parent makes this a top-level window, outside both the host and the pad.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    elsewhere.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
    EXPECT_FALSE(pad->isVisible());
}

TEST_F(SoftKeyboardTest, UnitButtonCyclesAndTellsTheOwner)
{
    CSoftKeyboardLineEdit* edit = makeEdit(1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_TRUE(edit->softUnitButton()->isVisible());
    // right() is the last column inside the icon, so the check lets icon and button share one
    // pixel column.
    EXPECT_LE(edit->softIconButton()->geometry().right(), edit->softUnitButton()->x());
    QStringList shown;
    QStringList passed;
    for (int i = 0; i < 3; ++i) {
        host.clear();
        QTest::mouseClick(edit->softUnitButton(), Qt::LeftButton);
        QTest::qWait(160);
        shown << edit->softUnitButton()->text();
        const auto commands = host.of(msg::MsgCommand);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].w, 1u);
        passed << commands[0].text;
    }
    // The button shows the next unit after a click, but the message carries the one it showed
    // before: the first click turns A into B and passes A.
    EXPECT_EQ(shown, (QStringList{"B", "C", "A"}));
    EXPECT_EQ(passed, (QStringList{"A", "B", "C"}));

    // One empty unit: the button exists but stays hidden and the icon sits at the right edge.
    CSoftKeyboardLineEdit* plain = makeEdit(1);
    EXPECT_FALSE(plain->softUnitButton()->isVisible());
    const QRect icon = plain->softIconButton()->geometry();
    // right() is inclusive, hence the extra 1. The gap at the right equals the one above a
    // vertically centred icon: a 16 px icon in this 26 px edit would leave 5 px.
    EXPECT_EQ(plain->width() - icon.right() - 1, (plain->height() - icon.height()) / 2);
}

TEST_F(SoftKeyboardTest, OperatorAppendsWhatTheValidatorAllows)
{
    struct Case
    {
        const char* name;
        int validator;  // 0 none, 1 integer, 2 floating
        QStringList keys;
        QString expected;
    };
    // The validator judges the text as it would be after the key, so a half-typed "1." must pass
    // for "1.5" to be reached. With none set, the backspace turns "1.5" into "1." and the 0 makes
    // it "1.0".
    const std::vector<Case> cases = {
        {"floating", 2, {"1", ".", "5"}, "1.5"},
        {"integer refuses the dot", 1, {"1", ".", "5"}, "15"},
        {"none", 0, {"1", ".", "5", "←", "0"}, "1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSoftKeyboardLineEdit* edit = makeEdit(1);
        if (c.validator == 1) {
            // Parented to the edit, the validator lives as long as the edit that uses it.
            edit->setValidator(new CIntValidator(0, 1000, edit));
        } else if (c.validator == 2) {
            auto* validator = new CDoubleValidator(edit);
            validator->setRange(0, 1000, 2);
            edit->setValidator(validator);
        }
        edit->keyboardOperator()->toggleKeyboard();
        for (const QString& key : c.keys) {
            press<CSoftPushKey>(edit->keyboard(), key);
        }
        EXPECT_EQ(edit->text(), c.expected);
    }
    // Appended at the end wherever the cursor stands.
    CSoftKeyboardLineEdit* edit = makeEdit(1);
    edit->setText(QStringLiteral("12"));
    edit->setCursorPosition(0);
    edit->keyboardOperator()->slotSelectText(QStringLiteral("3"));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

TEST_F(SoftKeyboardTest, FullKeyboardShuffledShiftAndCapsLock)
{
    CSoftKeyboardLineEdit* first = makeEdit(0);
    CSoftKeyboardLineEdit* second = makeEdit(0);
    auto* pad = qobject_cast<CSoftKeyboardWidget*>(first->keyboard());
    auto* other = qobject_cast<CSoftKeyboardWidget*>(second->keyboard());
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(pad->keyboardType(), 0);
    QStringList order;
    QStringList otherOrder;
    for (CSoftKeyboardKey* key : pad->keys()) {
        // Both texts joined make one entry per key, so the list records the order of the keys.
        order << key->primaryText() + key->text();
    }
    for (CSoftKeyboardKey* key : other->keys()) {
        otherOrder << key->primaryText() + key->text();
    }
    // Fifty keys in all. The 47 counted below carry characters; the other three are special keys.
    EXPECT_EQ(order.size(), 11 + 1 + 1 + 10 + 1 + 26);
    EXPECT_NE(order, otherOrder);  // 11! x 10! x 26! orders: a repeat is no real risk
    // Each key's two characters stand side by side here, as in "1!", so a wrongly paired key is
    // not found. The first eleven pairs run from 1 to the backquote, the last ten are the
    // punctuation keys.
    const QString all = QStringLiteral("1!2@3#4$5%6^7&8*9(0)`~-_=+[{]}\\|;:'\",<.>/?");
    std::set<QString> seen;
    for (CSoftKeyboardKey* key : pad->keys()) {
        if (key->keyType() != CSoftKeyboardKey::SpecialKey) {
            // insert() reports false for a character already seen, so one placed on two keys fails
            // here.
            EXPECT_TRUE(seen.insert(key->primaryText()).second) << key->primaryText().toStdString();
            if (key->keyType() != CSoftKeyboardKey::LetterKey) {
                EXPECT_TRUE(all.contains(key->primaryText() + key->secondaryText()));
            }
        }
    }
    EXPECT_EQ(seen.size(), 11u + 10u + 26u);

    first->keyboardOperator()->toggleKeyboard();
    // Shift lasts for one character: after the A the letters are small again and the button is
    // released.
    press<CSoftKeyboardKey>(pad, QStringLiteral("Shift"));
    EXPECT_EQ(keyOf<CSoftKeyboardKey>(pad, QStringLiteral("A")) != nullptr, true);
    press<CSoftKeyboardKey>(pad, QStringLiteral("A"));
    EXPECT_EQ(first->text(), QStringLiteral("A"));
    EXPECT_FALSE(pad->isShift());
    EXPECT_NE(keyOf<CSoftKeyboardKey>(pad, QStringLiteral("a")), nullptr);
    EXPECT_NE(keyOf<CSoftKeyboardKey>(pad, QStringLiteral("1")), nullptr);
    EXPECT_TRUE(keyOf<CSoftKeyboardKey>(pad, QStringLiteral("Shift"))->isChecked());

    press<CSoftKeyboardKey>(pad, QStringLiteral("Caps Lock"));
    ASSERT_TRUE(pad->isCaps());
    // Caps Lock raises letters but not symbols, so this key still shows and types 1, and the lock
    // outlasts the press.
    press<CSoftKeyboardKey>(pad, QStringLiteral("1"));
    EXPECT_EQ(first->text(), QStringLiteral("A1"));
    EXPECT_TRUE(pad->isCaps());
    EXPECT_NE(keyOf<CSoftKeyboardKey>(pad, QStringLiteral("Q")), nullptr);
    // Shift under Caps Lock clears it and shifts symbols too.
    press<CSoftKeyboardKey>(pad, QStringLiteral("Shift"));
    EXPECT_FALSE(pad->isCaps());
    EXPECT_NE(keyOf<CSoftKeyboardKey>(pad, QStringLiteral("!")), nullptr);
    press<CSoftKeyboardKey>(pad, QStringLiteral("Backspace"));
    EXPECT_EQ(first->text(), QStringLiteral("A"));
}

TEST_F(SoftKeyboardTest, AmountAndPriceStepPads)
{
    CSoftKeyboardLineEdit* edit = makeEdit(2);
    QSignalSpy set(edit, &CSoftKeyboardLineEdit::sigSetText);
    // Text already in place tells replacing from appending: an appended 15 would read "715".
    edit->setText(QStringLiteral("7"));
    edit->keyboardOperator()->toggleKeyboard();
    press<CSoftPushKey>(edit->keyboard(), QStringLiteral("15"));
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    // The spy was there before setText("7"), so a count of 1 also shows that setting the text from
    // code does not emit the signal.
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set[0][0].toString(), QStringLiteral("15"));

    struct Case
    {
        double step;
        bool negative;
        QString key;
        QString expected;
    };
    const QString times = QString(QChar(0x00D7));
    // The key's multiple times the step, written with the step's decimals: 3 x 0.5 is 1.5,
    // negative once the sign key is down, and 20 x 0.01 is 0.20 with its zero kept.
    for (const Case& c : {Case{0.5, true, times + "3", "-1.5"}, Case{0.01, false, times + "20", "0.20"},
                          Case{0.01, false, "C", "0.00"}}) {
        SCOPED_TRACE(c.expected.toStdString());
        QLineEdit target(&host);
        CSoftKeyboardOperator op;
        auto* pad = new CSoftRatioPadWidget(nullptr, c.step, QString());
        op.attachLineEdit(&target);
        op.attachKeyboard(pad);
        // The pad was made without a parent; attaching it hands it to the edit.
        EXPECT_EQ(pad->parentWidget(), &target);
        if (c.negative) {
            press<CSoftKeyboardKey>(pad, QString(QChar(0x2014)));
            EXPECT_TRUE(pad->signKey()->isShifted());
        }
        press<CSoftPushKey>(pad, c.key);
        EXPECT_EQ(target.text(), c.expected);
        // Detached while the edit and the pad both still exist; the locals are destroyed at the
        // end of each round.
        op.detach();
    }
    // The edit's own price-step pad has step 0, which the shared step rule writes with two decimals.
    CSoftKeyboardLineEdit* ratio = makeEdit(3);
    // Sent straight to the pad, with no click and without opening it. Five times a step of 0 is 0.
    ratio->keyboard()->handleMsg(msg::MsgCommand, 5, 0, times + "5", nullptr);
    EXPECT_EQ(ratio->text(), QStringLiteral("0.00"));
}

}  // namespace
}  // namespace norva::pylon::uicore
