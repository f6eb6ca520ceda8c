/*
 * Checks that the wheel turns a control only after it was focused by mouse or Tab, and otherwise
 * scrolls the area that holds it. Each maker function builds one kind of control with a starting
 * value and returns it with the widget to turn the wheel over and a way to read what it shows. The
 * test builds a new window for each case, gives focus with a certain reason, sends one notch, and
 * compares the shown value and the scroll bar with their state just before.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/validators.h"
#include "core/UiCore/Widgets/wheel_guard.h"
#include "support/wheel_notch.h"

namespace norva::pylon::uicore {
namespace {

// A control of a ticket, the widget the pointer lies over, and what it shows.
struct Control
{
    QWidget* widget;
    // Differs from widget where a line edit covers the control, since the wheel event then arrives
    // at that child first.
    QWidget* under;
    // Reads the control at the time of the call, so one function serves before and after the
    // notch. It holds a plain pointer and must not be called once the window is gone.
    std::function<QString()> shown;
};

Control makeDropDown(QWidget* parent)
{
    // QComboBox selects the first item added to an empty box, so a notch down has a next item to
    // go to.
    auto* box = new CComboBox(1, parent);
    box->addItems({QStringLiteral("当日有效"), QStringLiteral("限期有效"), QStringLiteral("长期有效")});
    return {box, box, [box] { return box->currentText(); }};
}

Control makeOrderTypes(QWidget* parent)
{
    auto* box = new COrderTypeComboBox(2, parent);
    box->resetGroups();
    box->addNormalItems({QStringLiteral("限价单"), QStringLiteral("竞价市价单")});
    box->setCurrentIndex(1);
    return {box, box, [box] { return box->currentText(); }};
}

Control makeAccounts(QWidget* parent)
{
    auto* box = new CAccountComboBox(3, parent);
    box->addItems({QStringLiteral("S2001"), QStringLiteral("F1001"), QStringLiteral("M3001")});
    return {box, box->lineEdit(), [box] { return box->currentText(); }};
}

Control makeSavedNames(QWidget* parent)
{
    auto* box = new CCustomComboBox(4, parent);
    box->addItem(QStringLiteral("13800000000"));
    box->addItem(QStringLiteral("13900000000"));
    box->setCurrentIndex(0);
    // Tells only whether the first name is still chosen, which is enough to see a change.
    return {box, box->edit(), [box] { return box->currentIndex() == 0 ? QStringLiteral("first") : QStringLiteral("other"); }};
}

Control makeSteppedField(QWidget* parent)
{
    auto* edit = new CLineEdit(5, parent);
    edit->setValidator(new CIntValidator(1, 999999999, edit));
    edit->setUnits({QString()});
    edit->setUnitStep(QString(), {true, 1});
    // 10 lies away from both ends of the validator's range, so a notch in either direction is not
    // lost to clamping.
    edit->setIntValue(10);
    return {edit, edit, [edit] { return edit->text(); }};
}

// A drop-down or a stepped field the trader has not taken keeps its choice under a passing wheel,
// which scrolls what holds it and gives it no focus; once taken by a click or the keyboard, the
// notch turns it and nothing scrolls. The focus a window hands its first field on activation, or
// the program moves, takes nothing.
TEST(WheelGuard, OnlyATakenControlTurnsAndAPassingWheelScrolls)
{
    enum Focus { Elsewhere, ByClick, ByTab, ByActivation, ByProgram };
    struct Case
    {
        const char* name;
        Control (*make)(QWidget*);
        Focus focus;
    };
    const std::vector<Case> cases = {
        {"a drop-down passed over", makeDropDown, Elsewhere},
        {"a drop-down clicked", makeDropDown, ByClick},
        {"a drop-down come to by Tab", makeDropDown, ByTab},
        {"a drop-down the window focused first", makeDropDown, ByActivation},
        {"a drop-down the program focused", makeDropDown, ByProgram},
        {"the order types passed over", makeOrderTypes, Elsewhere},
        {"the order types clicked", makeOrderTypes, ByClick},
        {"the account chooser passed over", makeAccounts, Elsewhere},
        {"the account chooser clicked", makeAccounts, ByClick},
        {"saved names passed over", makeSavedNames, Elsewhere},
        {"saved names clicked", makeSavedNames, ByClick},
        {"a stepped field passed over", makeSteppedField, Elsewhere},
        {"a stepped field the window focused first", makeSteppedField, ByActivation},
        {"a stepped field come to by Tab", makeSteppedField, ByTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window owns the area, the column and the control through Qt's parent links, so they
        // go with it at the end of each pass and no focus or scroll position carries over.
        QWidget window;
        window.resize(380, 140);
        auto* area = new QScrollArea(&window);
        area->setGeometry(0, 0, 360, 120);
        auto* column = new QWidget;
        // The column is far taller than the 120 pixels of the area, so there is room to scroll
        // down from the top.
        column->resize(340, 1000);
        auto* chart = new QLineEdit(column);
        chart->setGeometry(10, 900, 100, 24);
        const Control control = c.make(column);
        control.widget->setGeometry(10, 10, 200, 26);
        area->setWidget(column);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus takes effect only in an active window, and activation may itself hand focus out.
        // Waiting here lets the reason set below come last.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        switch (c.focus) {
        case Elsewhere:
            // The reason is the same as for a click on the control, but another field gets it, so
            // the control must stay untaken.
            chart->setFocus(Qt::MouseFocusReason);
            break;
        case ByClick:
            control.widget->setFocus(Qt::MouseFocusReason);
            break;
        case ByTab:
            control.widget->setFocus(Qt::TabFocusReason);
            break;
        case ByActivation:
            control.widget->setFocus(Qt::ActiveWindowFocusReason);
            break;
        case ByProgram:
            control.widget->setFocus(Qt::OtherFocusReason);
            break;
        }
        QApplication::processEvents();
        const bool taken = c.focus == ByClick || c.focus == ByTab;
        // Checked before the wheel turns, since the expectations below mean nothing if the focus
        // did not arrive as the case intends.
        ASSERT_EQ(CWheelGuard::isTaken(control.widget), taken);
        const QString before = control.shown();
        // Read after the events are processed, so that scrolling caused by the focus change is not
        // mistaken for the wheel's.
        const int scrolled = area->verticalScrollBar()->value();

        test::turnWheel(control.under, QPoint(20, 10));
        QApplication::processEvents();

        // Qt focuses a widget with this policy when the wheel turns over it, so merely scrolling
        // past would move the focus there.
        EXPECT_NE(control.widget->focusPolicy(), Qt::WheelFocus);
        EXPECT_EQ(CWheelGuard::isTaken(control.widget), taken) << "the wheel hands no focus over";
        if (taken) {
            EXPECT_NE(control.shown(), before) << "a taken control turns";
            EXPECT_EQ(area->verticalScrollBar()->value(), scrolled) << "and the notch scrolls nothing";
        } else {
            EXPECT_EQ(control.shown(), before) << "a passing wheel changes nothing";
            EXPECT_GT(area->verticalScrollBar()->value(), scrolled) << "it scrolls what holds it";
        }
    }
}

}  // namespace
}  // namespace norva::pylon::uicore
