// The settings pages' whole-number field reads numbers as the ticket cells do: what is typed or
// pasted stays as typed, a key Qt would refuse is told to the page, the number is read whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <optional>
#include <vector>

#include "core/UiCore/Widgets/line_edit.h"
#include "ui/uiDialog/settings/settings_number_field.h"

namespace norva::pylon::ui {
namespace {

// Each character as a key with its text, as an input method hands it over (QTest only types ASCII).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

TEST(SettingsNumberField, ReadsNumbersAsTheTicketCellsDo)
{
    enum Road { Typed, Pasted };
    struct Case
    {
        const char* name;
        Road road;
        const char* input;
        const char* shown;
        bool refused;
        std::optional<int> value;
    };
    const std::vector<Case> cases = {
        {"ten typed", Typed, "10", "10", false, 10},
        {"ten pasted", Pasted, "10", "10", false, 10},
        // A key refused stays as typed, told, and is no number for the page to take.
        {"full-width ten pasted", Pasted, "１０", "１０", true, std::nullopt},
        {"full-width ten typed", Typed, "１０", "１０", true, std::nullopt},
        {"spaces around a number", Pasted, " 7 ", "7", false, 7},
        {"a separator inside", Pasted, "1,0", "1,0", false, std::nullopt},
        {"grouped as the program writes it", Pasted, "1,000", "1,000", false, 1000},
        {"a minus", Typed, "-", "-", true, std::nullopt},
        {"a letter", Typed, "a", "a", true, std::nullopt},
        {"minus five", Typed, "-5", "-5", true, -5},
        {"a decimal, kept as pasted for the page to refuse, never read as another number", Pasted, "2.5", "2.5", true,
         std::nullopt},
        {"out of any page's range, kept for the page to refuse", Typed, "45", "45", false, 45},
        {"nothing", Typed, "", "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        int refusals = 0;
        uicore::CLineEdit* field = makeWholeNumberField(2003, &host, [&refusals] { ++refusals; });
        host.show();
        EXPECT_EQ(field->size(), QSize(36, 18));
        field->setText(QStringLiteral("3"));
        field->setFocus();
        field->selectAll();
        if (c.road == Pasted) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.input));
            field->paste();
        } else if (*c.input == '\0') {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            typeText(field, QString::fromUtf8(c.input));
        }
        EXPECT_EQ(field->text().toStdString(), c.shown);
        EXPECT_EQ(refusals > 0, c.refused);
        EXPECT_EQ(wholeNumberOf(field), c.value);
    }
    EXPECT_EQ(wholeNumberOf(nullptr), std::nullopt);
}

}  // namespace
}  // namespace norva::pylon::ui
