/*
 * Checks a time edit whose pad has an hour and a minute column of five labels, the middle one
 * being the chosen value. Wheel steps and label clicks go to a column, and the edit's text shows
 * the outcome at once. The columns wrap separately, with no carry from minutes to hours, and a
 * minimum time either refuses a step or raises the minutes. Most checks start from the time the
 * previous step left, so their order matters.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// Negative: rolled towards the user.
void wheel(QWidget* widget, int delta)
{
    // The wheel event is aimed at the widget's centre and sent synchronously, so the labels can be
    // read right after. A delta of 120 is one notch: positive steps back, negative steps forward.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

QStringList labels(const CTimeWidget* column)
{
    QStringList texts;
    for (int i = 0; i < 5; ++i) {
        texts << column->label(i)->text();
    }
    return texts;
}

void clickLabel(CTimeWidget* column, int index)
{
    // Stands in for a click on a label, whose ids run from 10090 at the top to 10094. Index 2 is
    // the current value, so 0 means two less and 4 two more.
    column->handleMsg(msg::MsgLabelClicked, static_cast<std::uint32_t>(10090 + index), 0, QString(), nullptr);
}

class SoftTimeTest : public ::testing::Test
{
protected:
    SoftTimeTest()
    {
        edit = new CSoftTimeLineEdit(4, &host);
        edit->setGeometry(10, 10, 160, 26);
        host.show();
    }

    CSoftTimeWidget* pad() const { return edit->timePad(); }
    CTimeWidget* hours() const { return pad()->hourColumn(); }
    CTimeWidget* minutes() const { return pad()->minuteColumn(); }

    CRecordingHost host;
    CSoftTimeLineEdit* edit = nullptr;
};

TEST_F(SoftTimeTest, WheelWrapsAndTheEditShowsHoursAndMinutes)
{
    ASSERT_NE(pad(), nullptr);
    EXPECT_EQ(pad()->keyboardType(), 5);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(labels(hours()), (QStringList{"11", "12", "13", "14", "15"}));
    edit->setTime(QTime(23, 5));
    EXPECT_EQ(edit->text(), QStringLiteral("23:05"));
    // From 23 the hour wraps to 00 and the minutes stay at 05.
    wheel(hours(), -120);
    EXPECT_EQ(labels(hours()), (QStringList{"22", "23", "00", "01", "02"}));
    EXPECT_EQ(edit->text(), QStringLiteral("00:05"));
    EXPECT_EQ(edit->time(), QTime(0, 5));
    wheel(hours(), 120);
    EXPECT_EQ(edit->text(), QStringLiteral("23:05"));
    // Six steps back from 05 pass 00 and end at 59; the hour is not lowered.
    wheel(minutes(), 120);
    wheel(minutes(), 120);
    wheel(minutes(), 120);
    wheel(minutes(), 120);
    wheel(minutes(), 120);
    wheel(minutes(), 120);
    EXPECT_EQ(edit->text(), QStringLiteral("23:59"));

    // Top label of a minute column showing 58 selects 56; the bottom one 00.
    edit->setTime(QTime(12, 58));
    EXPECT_EQ(labels(minutes()), (QStringList{"56", "57", "58", "59", "00"}));
    clickLabel(minutes(), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("12:56"));
    edit->setTime(QTime(12, 58));
    // 58 plus 2 wraps to 00, and the hour stays 12.
    clickLabel(minutes(), 4);
    EXPECT_EQ(edit->text(), QStringLiteral("12:00"));
}

TEST_F(SoftTimeTest, MinimumTimeRefusesEarlierValuesAndRaisesMinutes)
{
    edit->setTime(QTime(8, 0));
    edit->setMinimumTime(QTime(10, 30));
    // The edited time lay below the minimum: both columns move to it.
    EXPECT_EQ(edit->text(), QStringLiteral("10:30"));
    EXPECT_EQ(labels(hours())[2], QStringLiteral("10"));

    // Hour 9 lies below the minimum whatever the minutes, so the step is refused and nothing
    // moves.
    clickLabel(hours(), 1);  // 09
    EXPECT_EQ(edit->text(), QStringLiteral("10:30"));
    wheel(hours(), 120);  // back to 09
    EXPECT_EQ(edit->text(), QStringLiteral("10:30"));
    wheel(minutes(), 120);  // 29 at hour 10
    EXPECT_EQ(edit->text(), QStringLiteral("10:30"));

    wheel(hours(), -120);  // 11: any minute
    // Fifteen steps down from 30 give 15, which hour 11 allows.
    for (int i = 0; i < 15; ++i) {
        wheel(minutes(), 120);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("11:15"));
    // Hour 10 itself is allowed, so the step is taken and the minutes are raised, unlike the step
    // to 9.
    wheel(hours(), 120);  // back to 10 raises 15 to 30
    EXPECT_EQ(edit->text(), QStringLiteral("10:30"));
    EXPECT_EQ(labels(minutes())[2], QStringLiteral("30"));

    // An invalid minimum lifts the limits.
    edit->setMinimumTime(QTime());
    // The same step to 9 that was refused above now goes through.
    wheel(hours(), 120);
    EXPECT_EQ(edit->text(), QStringLiteral("09:30"));
}

TEST_F(SoftTimeTest, EarlierMinimumLeavesTheEditedTime)
{
    edit->setTime(QTime(14, 20));
    const QStringList before = labels(hours());
    edit->setMinimumTime(QTime(10, 30));
    EXPECT_EQ(labels(hours()), before);
    EXPECT_EQ(labels(minutes())[2], QStringLiteral("20"));
    EXPECT_EQ(edit->text(), QStringLiteral("14:20"));
    // The next step starts from the edited hour, not from the minimum.
    wheel(hours(), -120);
    // Starting from the minimum's hour would have given 11.
    EXPECT_EQ(edit->text(), QStringLiteral("15:20"));
    // The middle label's click climbs on.
    host.clear();
    // 10092 is the middle label, the hour already chosen, so the time stays.
    hours()->handleMsg(msg::MsgLabelClicked, 10092, 0, QString(), nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("15:20"));
}

}  // namespace
}  // namespace norva::pylon::uicore
