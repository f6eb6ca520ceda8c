/*
 * Checks radio buttons, a progress bar, a button group and a slider at fixed sizes, so that
 * expected positions can be worked out by hand. Input goes in as clicks, drags and setter calls;
 * results are read from the recording host's messages, from the widgets' state and from pixels in
 * the probe skin's colours. Widgets made with new belong to the host, directly or through the
 * group, and the pointers kept beside it own nothing. Bar and slider both come out at 2 px per
 * unit of a 0 to 100 range, which the numbers below build on.
 */
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionButton>

#include "core/UiCore/Widgets/base_slider.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/progress_bar.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/push_button_group.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "support/probe_skin.h"
#include "widget_events.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;
using test::RecordedMsg;

// Lets the style say where the indicator is drawn, so the tests do not depend on its margins. The
// option must be filled from the radio button first, because the style derives the rectangle from
// it. The point is in the button's own coordinates.
QPoint indicatorCentre(QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
}

TEST(RadioButton, ClickReportsToggleThenClickProgramOnlyToggle)
{
    CRecordingHost host;
    host.resize(200, 60);
    auto* radio = new CRadioButton(QStringLiteral("全选"), 9, &host);
    radio->move(10, 10);
    host.show();
    const std::set<std::uint32_t> codes = {msg::MsgRadioToggled, msg::MsgRadioClicked};

    test::click(radio, indicatorCentre(radio));
    ASSERT_TRUE(radio->isChecked());
    // 73 is the toggle and 74 the click, so the new state is reported before the click.
    EXPECT_EQ(test::codesOf(host, codes), (std::vector<std::uint32_t>{73, 74}));
    for (const RecordedMsg& message : host.messages()) {
        if (codes.count(message.code) != 0) {
            EXPECT_EQ(message.w, 9U);
            EXPECT_EQ(message.l, 1U);
            EXPECT_TRUE(message.text.isEmpty());
            EXPECT_EQ(message.data, nullptr);
        }
    }

    host.clear();
    // A lone radio button can be unchecked this way, whereas Qt refuses to uncheck the checked
    // member of an exclusive group. No click is reported, since the program made the change.
    radio->setChecked(false);
    EXPECT_EQ(test::codesOf(host, codes), (std::vector<std::uint32_t>{73}));
    EXPECT_EQ(host.of(msg::MsgRadioToggled).back().l, 0U);
}

TEST(RadioButton, IndicatorShowsTheSkinImageOfTheState)
{
    CRecordingHost host;
    host.resize(200, 60);
    auto* radio = new CRadioButton(QStringLiteral("A"), 1, &host);
    host.show();
    const QPoint centre = indicatorCentre(radio);
    const int unchecked = test::probeImageIndex(QStringLiteral("norva_radio_uncheck_normal"));
    const int checked = test::probeImageIndex(QStringLiteral("norva_radio_check_normal"));
    ASSERT_GE(unchecked, 0);
    ASSERT_GE(checked, 0);
    // The two states use two images, each at frame 0, and not two frames of one strip.
    EXPECT_EQ(radio->grab().toImage().pixelColor(centre), test::probeImageColor(unchecked, 0));
    radio->setChecked(true);
    EXPECT_EQ(radio->grab().toImage().pixelColor(centre), test::probeImageColor(checked, 0));
}

struct ProgressFixture : ::testing::Test
{
    ProgressFixture()
    {
        bar.resize(200, 20);
        bar.setRange(0, 100);
        bar.setBgImage(QStringLiteral("img_money_transfer_slider_bg"), 4, 9, 1, 7);
        bar.setChunkImage(QStringLiteral("img_money_transfer_slider_progress"), 2, 141, 1, 5);
        bar.setImageMode(true);
    }
    // Renders the bar afresh on each call, so a check sees the latest value without waiting for a
    // repaint. Row 10 is the middle of the 20 px height.
    QColor at(int x) { return bar.grab().toImage().pixelColor(x, 10); }

    CProgressBar bar{3};
    const QColor bg = test::probeImageColor(test::probeImageIndex(QStringLiteral("img_money_transfer_slider_bg")), 0);
    const QColor chunk =
        test::probeImageColor(test::probeImageIndex(QStringLiteral("img_money_transfer_slider_progress")), 0);
};

TEST_F(ProgressFixture, FillFollowsTheValueAndTheDirection)
{
    bar.setValue(50);
    // 50 of 100 fills 100 of the 200 px, so x = 50 is inside the fill and x = 150 outside.
    // Inverted, the filled half is the right one.
    EXPECT_EQ(at(50), chunk);
    EXPECT_EQ(at(150), bg);
    bar.setInvertedAppearance(true);
    EXPECT_EQ(at(50), bg);
    EXPECT_EQ(at(150), chunk);
}

TEST_F(ProgressFixture, EmptyValueOrEmptyRangeDrawsOnlyTheBackground)
{
    bar.setValue(0);
    EXPECT_EQ(at(50), bg);
    // One pixel from the edge catches a sliver of the chunk drawn although the bar is empty.
    EXPECT_EQ(at(1), bg);
    // Equal ends leave no length to divide the value by, and the bar must then show no fill at
    // all.
    bar.setRange(40, 40);
    bar.setValue(40);
    EXPECT_EQ(at(50), bg);
    EXPECT_EQ(at(150), bg);
}

TEST(ProgressBar, ChunkGeometry)
{
    struct Case
    {
        int minimum, maximum, value, end;
        bool inverted;
        QRect chunk, endRect;
    };
    // At 200 px, 50 of 100 covers 100 px, and the end piece is taken out of that: with end 10 the
    // chunk is 90 wide and the end piece starts at 90. Inverted, 25 of 100 covers 150 to 200, with
    // the end piece at 150 and the chunk from 160. An empty range gives null rectangles, while a
    // value below the minimum gives rectangles of width 0 but full height.
    const Case cases[] = {
        {0, 100, 50, 0, false, QRect(0, 0, 100, 20), QRect(100, 0, 0, 20)},
        {0, 100, 50, 10, false, QRect(0, 0, 90, 20), QRect(90, 0, 10, 20)},
        {0, 100, 25, 10, true, QRect(160, 0, 40, 20), QRect(150, 0, 10, 20)},
        {0, 100, 100, 0, false, QRect(0, 0, 200, 20), QRect(200, 0, 0, 20)},
        {5, 5, 5, 10, false, QRect(), QRect()},
        // Qt's reset value lies below the minimum.
        {0, 100, -1, 0, false, QRect(0, 0, 0, 20), QRect(0, 0, 0, 20)},
    };
    for (const Case& c : cases) {
        QRect chunk;
        QRect end;
        CProgressBar::chunkRects(200, 20, c.minimum, c.maximum, c.value, c.end, c.inverted, &chunk, &end);
        EXPECT_EQ(chunk, c.chunk) << c.value;
        EXPECT_EQ(end, c.endRect) << c.value;
    }
}

struct GroupFixture : ::testing::Test
{
    GroupFixture()
    {
        host.resize(400, 60);
        group = new CPushButtonGroup(CWidgetList::Horizontal, 2, &host);
        group->setGeometry(0, 0, 400, 30);
        for (int id = 1; id <= 3; ++id) {
            // The group is the parent, so Qt deletes the buttons with it. The button with id n is
            // buttons[n - 1].
            auto* button = new CPushButton(QStringLiteral("img_btn_small_normal"), 4, id, 7, 30, 6, 15, group);
            button->resize(80, 30);
            group->addButton(button, false);
            buttons.push_back(button);
        }
        // A null button must be ignored: the count checked below stays 3.
        group->addButton(nullptr, true);
        host.show();
    }

    CRecordingHost host;
    CPushButtonGroup* group = nullptr;
    std::vector<CPushButton*> buttons;
};

TEST_F(GroupFixture, ClickUnchecksTheOthersAndStillReachesTheOwner)
{
    EXPECT_EQ(group->count(), 3);
    // Checking by id sends no command, which is why exactly one is expected after the click.
    group->setCheckedId(1);
    EXPECT_TRUE(buttons[0]->isChecked());
    test::click(buttons[1], QPoint(20, 15));
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[2]->isChecked());
    // The group acts on the command and lets it travel on, so the owner hears of the click too.
    ASSERT_EQ(host.of(msg::MsgCommand).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgCommand).back().w, 2U);
}

TEST_F(GroupFixture, UnknownIdUnchecksAllAndForeignSendersAreIgnored)
{
    group->setCheckedId(3);
    EXPECT_TRUE(buttons[2]->isChecked());
    // 77 belongs to no button, so the previous choice is cleared and nothing takes its place.
    group->setCheckedId(77);
    for (CPushButton* button : buttons) {
        EXPECT_FALSE(button->isChecked());
    }
    // A command whose data is not one of the group's buttons is passed on untouched.
    group->setCheckedId(1);
    // The address of an int plays the foreign sender. The group may compare this pointer with its
    // buttons but must not use it as a widget, which would be undefined behaviour.
    int notAWidget = 0;
    EXPECT_FALSE(group->handleMsg(msg::MsgCommand, 1, 0, QString(), &notAWidget));
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_FALSE(group->handleMsg(msg::MsgCommand, 1, 0, QString(), nullptr));
}

}  // namespace
}  // namespace norva::pylon::uicore

namespace norva::pylon::uicore {
namespace {

struct SliderFixture : ::testing::Test
{
    SliderFixture()
    {
        host.resize(300, 80);
        slider = new CBaseSlider(21, 0, &host);
        slider->setGrooveImage(QStringLiteral("img_money_transfer_slider_bg"), 4, 9, 1, 7);
        slider->setFillImage(QStringLiteral("img_money_transfer_slider_progress"), 2, 141, 1, 5);
        slider->setGrooveHeight(8);
        slider->setIndicatorImage(QStringLiteral("img_money_transfer_slider_indicator"));
        slider->setStep(5);
        // Inset 17 on each side (half the 32 px indicator, plus one): a 200 px track.
        slider->setGeometry(0, 30, 234, 40);
        host.show();
    }
    // Both arguments are x positions in the slider, where a value v lies at 17 + 2 * v, so 12 is
    // at 41. The height is read again for each event, from the handle rectangle as it stands at
    // that moment.
    void drag(int from, int to)
    {
        test::sendMouse(slider, QEvent::MouseButtonPress, QPoint(from, slider->handleRect().center().y()));
        test::sendMouse(slider, QEvent::MouseMove, QPoint(to, slider->handleRect().center().y()));
        test::sendMouse(slider, QEvent::MouseButtonRelease, QPoint(to, slider->handleRect().center().y()));
    }

    CRecordingHost host;
    CBaseSlider* slider = nullptr;
};

TEST_F(SliderFixture, DragSnapsToTheStepAndReportsEachMove)
{
    // The fixture sets no handle image, and without one the slider cannot be dragged, as the next
    // test shows.
    slider->setHandleImage(QStringLiteral("img_money_transfer_slider_slider"));
    ASSERT_EQ(slider->sideInset(), 17);
    ASSERT_EQ(slider->trackLength(), 200);
    const int start = slider->positionOf(0);
    EXPECT_EQ(start, 17);
    // 12 / 5 = 2.4 rounds to 2 steps, giving 10. The following drag ends at 13, and 2.6 rounds to
    // 3 steps, giving 15.
    drag(start, slider->positionOf(12));
    EXPECT_EQ(slider->value(), 10);
    drag(slider->positionOf(10), slider->positionOf(13));
    EXPECT_EQ(slider->value(), 15);
    const std::vector<RecordedMsg> moves = host.of(msg::MsgSliderMoved);
    // One message for each of the two moves; press and release add none.
    ASSERT_EQ(moves.size(), 2U);
    EXPECT_EQ(moves[0].w, 21U);
    EXPECT_EQ(moves[0].l, 10U);
    EXPECT_EQ(moves[1].l, 15U);
    EXPECT_FALSE(slider->isDragging());
    EXPECT_EQ(slider->indicator()->text(), QStringLiteral("15"));
    // The indicator sits centred on the value, on top of the handle.
    EXPECT_EQ(slider->indicator()->geometry().center().x() + 1, slider->positionOf(15));
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives the edge below it. The +
    // 1 on the centre is similar: with an even width of 32 px, center() lands on the left one of
    // the two middle pixels.
    EXPECT_EQ(slider->indicator()->geometry().bottom() + 1, slider->handleRect().top());
    // Past either end the value stays in the range.
    drag(slider->positionOf(15), 1000);
    EXPECT_EQ(slider->value(), 100);
}

TEST_F(SliderFixture, RangeGuardsValueAsStoredAndNoHandleNoDrag)
{
    // Without a handle image the same gesture starts no drag, changes no value and sends no
    // message.
    drag(slider->positionOf(0), slider->positionOf(50));
    EXPECT_FALSE(slider->isDragging());
    EXPECT_TRUE(host.of(msg::MsgSliderMoved).empty());
    EXPECT_EQ(slider->value(), 0);

    // The range must keep a positive length. 0 equals the minimum and -5 lies below it, so both
    // are refused and 100 stays; a minimum of 100 is refused for the same reason.
    slider->setMaximum(0);
    slider->setMaximum(-5);
    EXPECT_EQ(slider->maximum(), 100);
    slider->setMinimum(100);
    EXPECT_EQ(slider->minimum(), 0);

    // A value set by the program is stored unclamped and without a message. The new maximum then
    // pulls it in, from 150 to 120.
    slider->setValue(150);
    EXPECT_EQ(slider->value(), 150);
    EXPECT_TRUE(host.of(msg::MsgSliderMoved).empty());
    slider->setMaximum(120);
    EXPECT_EQ(slider->value(), 120);
}

TEST_F(SliderFixture, FillGrowsWithTheValueInPixels)
{
    const QColor groove =
        test::probeImageColor(test::probeImageIndex(QStringLiteral("img_money_transfer_slider_bg")), 0);
    const QColor fill =
        test::probeImageColor(test::probeImageIndex(QStringLiteral("img_money_transfer_slider_progress")), 0);
    // The fill for 50 ends at 17 + 100 = 117. The samples at 67 and 167 lie 50 px to either side,
    // clear of rounding at the border.
    slider->setValue(50);
    const int y = slider->grooveRect().center().y();
    const QImage image = slider->grab().toImage();
    EXPECT_EQ(image.pixelColor(slider->positionOf(25), y), fill);
    EXPECT_EQ(image.pixelColor(slider->positionOf(75), y), groove);
}

}  // namespace
}  // namespace norva::pylon::uicore
