/*
 * Drives the level popup with synthetic mouse and window events and watches its selection signal
 * through a QSignalSpy. Each test builds its own shown popup with options 1, 5 and 10, of which 10
 * is already marked without a signal. The tests then check both sides of a choice: what was
 * emitted, and which options are left marked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "core/UiCore/Widgets/push_button.h"
#include "ui/common/gear_selector_widget.h"

namespace norva::pylon::ui {
namespace {

// The order book's level choice.
struct Popup
{
    Popup()
    {
        popup.addItem(1, QStringLiteral("icon_arrow"), QStringLiteral("一档"), 1);
        popup.addItem(5, QStringLiteral("icon_arrow"), QStringLiteral("五档"), 1);
        popup.addItem(10, QStringLiteral("icon_arrow"), QStringLiteral("十档"), 1);
        popup.setCurrentItem(10, false);
        popup.move(40, 40);
        popup.show();
        // Lets pending show and layout events run, so the options have their final geometry before
        // a test computes click points from it.
        QApplication::processEvents();
    }

    // Counts over all options, which reveals a previous choice that kept its mark; looking at the
    // new option alone would not.
    int selectedCount() const
    {
        int count = 0;
        for (const CSelectorItem* item : popup.items()) {
            count += item->isSelected() ? 1 : 0;
        }
        return count;
    }

    CGearSelectorWidget popup{nullptr};
};

// The event goes straight to the widget, even for a position outside it, and is handled before the
// call returns. `buttons` is the state after the event, so a release passes NoButton.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(GearSelector, AClickEmitsTheIdOnceAndLeavesOneOptionSelected)
{
    Popup p;
    ASSERT_TRUE(p.popup.windowFlags().testFlag(Qt::Popup));
    QSignalSpy chosen(&p.popup, &CGearSelectorWidget::sigSelected);
    CSelectorItem* five = p.popup.findItem(5);
    ASSERT_NE(five, nullptr);
    // Without a height the click point below would not lie inside the option.
    ASSERT_GT(five->height(), 0);
    // On the option's own area, right of its text.
    QTest::mouseClick(five, Qt::LeftButton, Qt::NoModifier, QPoint(five->width() - 4, five->height() / 2));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 5);
    EXPECT_TRUE(five->isSelected());
    EXPECT_EQ(p.selectedCount(), 1);

    // The icon's click is a choice too.
    CSelectorItem* one = p.popup.findItem(1);
    // The click lands on a child of the option, yet must add exactly one signal, taking the count
    // from 1 to 2.
    QTest::mouseClick(one->iconButton(), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(1).at(0).toInt(), 1);
    EXPECT_TRUE(one->isSelected());
    EXPECT_EQ(p.selectedCount(), 1);
}

TEST(GearSelector, PressDragOutAndReleaseSelectsNothing)
{
    Popup p;
    QSignalSpy chosen(&p.popup, &CGearSelectorWidget::sigSelected);
    CSelectorItem* one = p.popup.findItem(1);
    const QPoint inside(one->width() - 4, one->height() / 2);
    // Three heights down is below the option's own area: with a height of 30, y is 90 where the
    // option ends at 30.
    const QPoint outside(one->width() / 2, one->height() * 3);
    sendMouse(one, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_TRUE(one->isPressed());
    sendMouse(one, QEvent::MouseMove, outside, Qt::LeftButton);
    // The pressed state must already drop when the pointer leaves, not only at the release.
    EXPECT_FALSE(one->isPressed());
    sendMouse(one, QEvent::MouseButtonRelease, outside, Qt::NoButton);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_FALSE(one->isSelected());
    EXPECT_TRUE(p.popup.findItem(10)->isSelected());
}

TEST(GearSelector, SetCurrentItemMarksAndNotifiesOnlyWhenAsked)
{
    Popup p;
    QSignalSpy chosen(&p.popup, &CGearSelectorWidget::sigSelected);
    p.popup.setCurrentItem(5, false);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(p.popup.findItem(5)->isSelected());
    EXPECT_EQ(p.selectedCount(), 1);
    p.popup.setCurrentItem(1, true);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    // No option has the id 7: the old mark is removed and none replaces it, so the popup ends with
    // nothing selected.
    p.popup.setCurrentItem(7, false);
    EXPECT_EQ(p.selectedCount(), 0);
    EXPECT_EQ(p.popup.findItem(7), nullptr);
}

TEST(GearSelector, LosingActivationClosesThePopupWithoutAChoice)
{
    Popup p;
    QSignalSpy chosen(&p.popup, &CGearSelectorWidget::sigSelected);
    ASSERT_TRUE(p.popup.isVisible());
    // Sent by hand, so the test needs no second window to take the activation away.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&p.popup, &deactivate);
    EXPECT_FALSE(p.popup.isVisible());
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(p.popup.findItem(10)->isSelected());
}

TEST(GearSelector, OptionsStandInAddedOrderWithTheirTexts)
{
    Popup p;
    ASSERT_EQ(p.popup.items().size(), 3);
    EXPECT_EQ(p.popup.items()[0]->textLabel()->text(), QStringLiteral("一档"));
    EXPECT_EQ(p.popup.items()[2]->textLabel()->text(), QStringLiteral("十档"));
    EXPECT_LT(p.popup.items()[0]->y(), p.popup.items()[1]->y());
    EXPECT_EQ(p.popup.items()[0]->iconButton()->x(), 6);
    // The icon starts 6 px in and the text 3 px after it: an icon 16 wide puts the text at 25.
    EXPECT_EQ(p.popup.items()[0]->textLabel()->x(), 6 + p.popup.items()[0]->iconButton()->width() + 3);
}

}  // namespace
}  // namespace norva::pylon::ui
