/*
 * Drives a shortcut line edit with synthetic key presses, direct text and a context menu event,
 * and checks the text it shows, the signals it sends and what it refuses. Each test gets a fresh
 * field with a signal spy attached before any input, so signal counts start at zero. Two
 * parameterized suites reuse that fixture for tables of key combinations and of validator inputs.
 * The remaining tests depend on the order of their steps, because the field compares new text with
 * the text it last kept.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

#include <memory>

#include "configure/widgets/shortcuts_line_edit.h"

namespace norva::pylon::uicore {
namespace {

class ShortCutsLineEditTest : public ::testing::Test
{
protected:
    // Widgets need a QApplication, and a process may hold only one, so an existing instance is
    // reused. QApplication keeps references to argc and argv, which is why they are static.
    static void SetUpTestSuite()
    {
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char arg0[] = "configure_widgets_test";
            static char* argv[] = {arg0, nullptr};
            new QApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        m_field = std::make_unique<CShortCutsLineEdit>();
        m_spy = std::make_unique<QSignalSpy>(m_field.get(), &CShortCutsLineEdit::textChangeSignal);
    }

    // The event goes straight to the field, so it needs neither to be shown nor to have focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_field.get(), static_cast<Qt::Key>(key), modifiers);
    }

    std::unique_ptr<CShortCutsLineEdit> m_field;
    // Declared after the field so that it is destroyed first, while the object it watches still
    // exists.
    std::unique_ptr<QSignalSpy> m_spy;
};

struct KeyRow
{
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // An empty string means the key is ignored: the field starts empty and must stay so.
    const char* text;
};

class ShortCutsKeyTest : public ShortCutsLineEditTest, public ::testing::WithParamInterface<KeyRow>
{
};

TEST_P(ShortCutsKeyTest, KeyPressGivesTheKeyText)
{
    press(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(m_field->text().toStdString(), GetParam().text);
}

// The rows mark the boundaries: a digit needs a modifier, F12 is the last function key taken, and
// Meta is dropped. Two modifiers are kept in the order Ctrl, Shift, Alt, but all three together
// leave the bare letter. Row names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShortCutsKeyTest,
    ::testing::Values(
        KeyRow{"CtrlA", Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        KeyRow{"PlainA", Qt::Key_A, Qt::NoModifier, "A"},
        KeyRow{"AllThreeA", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, "A"},
        KeyRow{"ShiftAltZ", Qt::Key_Z, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+Z"},
        KeyRow{"CtrlShiftB", Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+B"},
        KeyRow{"CtrlAltC", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+C"},
        KeyRow{"DigitAloneIgnored", Qt::Key_5, Qt::NoModifier, ""},
        KeyRow{"CtrlDigit", Qt::Key_5, Qt::ControlModifier, "Ctrl+5"},
        KeyRow{"F5", Qt::Key_F5, Qt::NoModifier, "F5"},
        KeyRow{"CtrlF5", Qt::Key_F5, Qt::ControlModifier, "Ctrl+F5"},
        KeyRow{"F12", Qt::Key_F12, Qt::NoModifier, "F12"},
        KeyRow{"F13Ignored", Qt::Key_F13, Qt::NoModifier, ""},
        KeyRow{"SpaceIgnored", Qt::Key_Space, Qt::ControlModifier, ""},
        KeyRow{"MetaLetterAlone", Qt::Key_Q, Qt::MetaModifier, "Q"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortCutsLineEditTest, BackspaceEmptiesWithoutSignalAndKeepsThePreviousText)
{
    // The signal carries the previous text, then the new one.
    press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(m_spy->count(), 1);
    EXPECT_EQ(m_spy->at(0).at(0).toString(), "");
    EXPECT_EQ(m_spy->at(0).at(1).toString(), "Ctrl+A");
    press(Qt::Key_Backspace);
    EXPECT_TRUE(m_field->text().isEmpty());
    EXPECT_EQ(m_spy->count(), 1);
    press(Qt::Key_A, Qt::ControlModifier);  // the same text as the previous one: no signal
    EXPECT_EQ(m_field->text(), "Ctrl+A");
    EXPECT_EQ(m_spy->count(), 1);
    // Only the first of these two presses changes the text, so the count goes from 1 to 2.
    press(Qt::Key_B, Qt::ControlModifier);
    press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(m_spy->count(), 2);
}

TEST_F(ShortCutsLineEditTest, ReceiverCanRefuseTheNewText)
{
    press(Qt::Key_F2);
    // The connection is direct, so the refusal is set while the signal is still being emitted, in
    // time for the field to put F2 back.
    QObject::connect(m_field.get(), &CShortCutsLineEdit::textChangeSignal, m_field.get(),
                     [this](const QString&, const QString& text) {
                         if (text == "F3") {
                             m_field->setRestore(true);
                         }
                     });
    press(Qt::Key_F3);
    EXPECT_EQ(m_field->text(), "F2");
    EXPECT_EQ(m_field->previousText(), "F2");
    // The refusal covers one change only: F4 is accepted. The refused F3 was still signalled,
    // hence three signals.
    press(Qt::Key_F4);
    ASSERT_EQ(m_spy->count(), 3);
    EXPECT_EQ(m_spy->at(2).at(0).toString(), "F2");  // compared with the text kept
    EXPECT_EQ(m_field->text(), "F4");
}

TEST_F(ShortCutsLineEditTest, NoneTextAndChineseText)
{
    // Text set from code can replace the previous text without a signal.
    m_field->setText(QString::fromUtf8("无"));
    EXPECT_EQ(m_spy->count(), 0);
    EXPECT_EQ(m_field->previousText(), QString::fromUtf8("无"));
    // Other Chinese text empties the field, also silently.
    m_field->setText(QString::fromUtf8("Ctrl+中"));
    EXPECT_TRUE(m_field->text().isEmpty());
    EXPECT_EQ(m_spy->count(), 0);
}

struct ValidatorRow
{
    const char* name;
    const char* text;
    bool acceptable;
};

class ShortCutsValidatorTest : public ShortCutsLineEditTest,
                               public ::testing::WithParamInterface<ValidatorRow>
{
};

TEST_P(ShortCutsValidatorTest, FiltersTextFromOtherSources)
{
    QString text = QString::fromUtf8(GetParam().text);
    int pos = 0;
    // Intermediate counts as a refusal here, just like Invalid.
    const bool acceptable = m_field->validator()->validate(text, pos) == QValidator::Acceptable;
    EXPECT_EQ(acceptable, GetParam().acceptable);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShortCutsValidatorTest,
    ::testing::Values(ValidatorRow{"KeyText", "Ctrl+A", true}, ValidatorRow{"Hyphen", "a-b", true},
                      ValidatorRow{"Underscore", "_", true}, ValidatorRow{"Slash", "a/b", true},
                      ValidatorRow{"Space", "a b", false}, ValidatorRow{"Chinese", "中", false},
                      ValidatorRow{"Bracket", "[", false}, ValidatorRow{"Backslash", "\\\\", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortCutsLineEditTest, ContextMenuHasNoPasteAndKeepsTheClipboard)
{
    // Qt also disables Paste when the clipboard is empty, so it needs text for the disabled state
    // to prove anything.
    QApplication::clipboard()->setText("kept text");
    m_field->show();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), m_field->mapToGlobal(QPoint(2, 2)));
    // sendEvent returns only after the handler has finished, so the menu must open without
    // blocking to be found below.
    QApplication::sendEvent(m_field.get(), &event);
    QMenu* menu = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<QMenu*>(widget); candidate != nullptr && candidate->isVisible()) {
            menu = candidate;
        }
    }
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // The mnemonic marker is removed and only the start compared, since the action text may
        // also carry a shortcut. The action must exist but be disabled.
        if (action->text().remove('&').startsWith("Paste")) {
            paste = action;
        }
    }
    ASSERT_NE(paste, nullptr);
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_EQ(QApplication::clipboard()->text(), "kept text");
    menu->close();
}

}  // namespace
}  // namespace norva::pylon::uicore
