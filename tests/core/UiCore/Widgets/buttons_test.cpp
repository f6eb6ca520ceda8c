/*
 * Checks buttons, check boxes, simple texts and parameter actions by what comes out of them:
 * messages at a recording host, signals, captions and pixels. The fixtures put one widget into a
 * shown host, which owns it; a test then clicks, drags or changes state and compares the message
 * codes in order. codesOf() keeps just the codes asked for, so unrelated messages do not disturb
 * the comparison. Pixel checks rely on the probe skin, which has a known colour for an image and a
 * frame of it.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPainter>
#include <QSignalSpy>

#include "common/utils/time_utils.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "support/probe_skin.h"
#include "widget_events.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;
using test::RecordedMsg;

struct ButtonFixture : ::testing::Test
{
    ButtonFixture()
    {
        host.resize(300, 100);
        // The 42 is the button's id, which comes back as w of its commands.
        button = new CPushButton(QStringLiteral("img_btn_small_normal"), 4, 42, 7, 30, 6, 15, &host);
        button->setGeometry(10, 10, 120, 30);
        button->setText(QStringLiteral("OK"));
        host.show();
    }
    std::vector<RecordedMsg> of(std::uint32_t code) const { return host.of(code); }

    CRecordingHost host;
    CPushButton* button = nullptr;
    const QPoint inside{60, 15};
};

TEST_F(ButtonFixture, ClicksCloserThanTheDebounceCountOnce)
{
    test::click(button, inside);
    // The gap is measured instead of assumed, since qWait(100) may take longer on a busy machine.
    // At 105 ms the second click is dropped and the final total is 2; at 180 ms it counts and the
    // total is 3.
    const double first = utils::GetTickCountMs();
    QTest::qWait(100);
    test::click(button, inside);
    const double gap = utils::GetTickCountMs() - first;
    if (gap < 150) {
        EXPECT_EQ(of(msg::MsgCommand).size(), 1U);
    }
    // 200 ms lies past the 150 ms limit, so the third click counts whichever way the second one
    // went.
    QTest::qWait(200);
    test::click(button, inside);
    ASSERT_EQ(of(msg::MsgCommand).size(), gap < 150 ? 2U : 3U);
    const RecordedMsg command = of(msg::MsgCommand).back();
    EXPECT_EQ(command.w, 42U);
    EXPECT_EQ(command.text, QStringLiteral("OK"));
    // The data is the address of the QObject part. With several base classes it can differ from
    // the button's own address, so a receiver must cast back to QObject* first.
    EXPECT_EQ(command.data, static_cast<void*>(static_cast<QObject*>(button)));
}

TEST_F(ButtonFixture, ToggleReportsClickBeforeReleaseWithTheNewState)
{
    button->setCheckMode(CPushButton::CheckToggle);
    test::click(button, inside);
    const std::set<std::uint32_t> clicks = {msg::MsgButtonPress, msg::MsgCommand, msg::MsgButtonRelease};
    // 1 is the press, 5 the command and 4 the release.
    EXPECT_EQ(test::codesOf(host, clicks), (std::vector<std::uint32_t>{1, 5, 4}));
    // In l, 4 means checked and 0 unchecked. Command and release both carry the state after the
    // click, while the press carries the position: x in l and y as text.
    EXPECT_EQ(of(msg::MsgCommand).back().l, 4U);
    EXPECT_EQ(of(msg::MsgButtonRelease).back().l, 4U);
    EXPECT_EQ(of(msg::MsgButtonPress).back().l, 60U);
    EXPECT_EQ(of(msg::MsgButtonPress).back().text, QStringLiteral("15"));
    EXPECT_TRUE(button->isChecked());

    host.clear();
    // Without this wait the second click would fall within the debounce and send no command.
    QTest::qWait(200);
    test::click(button, inside);
    EXPECT_EQ(test::codesOf(host, clicks), (std::vector<std::uint32_t>{1, 5, 4}));
    EXPECT_EQ(of(msg::MsgCommand).back().l, 0U);
    EXPECT_EQ(of(msg::MsgButtonRelease).back().l, 0U);
}

TEST_F(ButtonFixture, DragOutReleasesWithoutClick)
{
    test::sendMouse(button, QEvent::MouseButtonPress, inside);
    // (200, 80) lies outside the 120 x 30 button, so the release there must not become a click.
    // Code 5 is in the filter below precisely so that its absence is checked.
    test::sendMouse(button, QEvent::MouseMove, QPoint(200, 80));
    test::sendMouse(button, QEvent::MouseButtonRelease, QPoint(200, 80));
    EXPECT_EQ(test::codesOf(host, {1, 3, 4, 5}), (std::vector<std::uint32_t>{1, 3, 4}));
    EXPECT_EQ(of(msg::MsgButtonRelease).back().l, 0U);
}

TEST_F(ButtonFixture, LatchedAndMenuButtonsSendNoCommand)
{
    button->setCheckMode(CPushButton::CheckLatch);
    button->setChecked(true);
    host.clear();
    test::sendMouse(button, QEvent::MouseMove, inside, Qt::NoButton);
    test::click(button, inside);
    // A latched button that is already checked reports neither hover nor press; only the release
    // comes through, still as checked.
    EXPECT_EQ(test::codesOf(host, {1, 2, 3, 4, 5}), (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(of(msg::MsgButtonRelease).back().l, 4U);

    auto* other = new CPushButton(QStringLiteral("img_btn_small_normal"), 43, &host);
    other->setGeometry(150, 10, 60, 24);
    QMenu menu;
    menu.addAction(QStringLiteral("a"));
    other->setDropMenu(&menu);
    host.clear();
    test::click(other, QPoint(5, 5));
    // click() has to return while the menu is open. A menu run by a blocking exec() would hold the
    // test here.
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    EXPECT_TRUE(test::codesOf(host, {1, 5}).empty());
}

TEST_F(ButtonFixture, CountdownDisablesAndRestoresTheCaption)
{
    button->setText(QStringLiteral("获取验证码"));
    button->startCountdown(2);
    EXPECT_EQ(button->text(), QStringLiteral("获取验证码（2s）"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->state(), CPushButton::StateDisabled);
    // Each step is due after about a second, and the 3 s limit leaves room for a slow machine.
    EXPECT_TRUE(test::waitFor([&] { return button->text() == QStringLiteral("获取验证码（1s）"); }, 3000));
    EXPECT_TRUE(test::waitFor([&] { return button->isEnabled(); }, 3000));
    EXPECT_EQ(button->text(), QStringLiteral("获取验证码"));
    EXPECT_EQ(button->state(), CPushButton::StateNormal);
    button->startCountdown(0);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ButtonFixture, StripFollowsTheStateInPixels)
{
    const int index = test::probeImageIndex(QStringLiteral("img_btn_small_normal"));
    ASSERT_GE(index, 0);
    const QColor normal = test::probeImageColor(index, 0);
    EXPECT_EQ(button->grab().toImage().pixelColor(2, 2), normal);
    test::sendMouse(button, QEvent::MouseMove, inside, Qt::NoButton);
    EXPECT_EQ(button->state(), CPushButton::StateHover);
    // The frames compared here are 0 for normal, 1 for hover and 3 for disabled.
    EXPECT_EQ(button->grab().toImage().pixelColor(2, 2), test::probeImageColor(index, 1));
    button->setEnabled(false);
    EXPECT_EQ(button->grab().toImage().pixelColor(2, 2), test::probeImageColor(index, 3));
    button->setEnabled(true);
    // The pointer never left, so enabling leads back to hover and not to normal.
    EXPECT_EQ(button->state(), CPushButton::StateHover);
}

TEST(ButtonPresets, SmallStylesPickImageAndFocusDash)
{
    // Style 7 falls back to the normal image with an empty dash colour, while style 2 selects the
    // warning pair.
    CSmallNormalButton unknown(1, false, 7);
    EXPECT_EQ(unknown.backgroundKey(), QStringLiteral("img_btn_small_normal"));
    EXPECT_STREQ(unknown.focusDashColorKey(), "");
    CSmallNormalButton warning(1, false, 2);
    EXPECT_EQ(warning.backgroundKey(), QStringLiteral("img_btn_small_warning"));
    EXPECT_STREQ(warning.focusDashColorKey(), "clr_btn_focus_dash_warning");
    const int index = test::probeImageIndex(QStringLiteral("img_btn_small_normal"));
    // Style 7 paints the normal strip and, focused, no dashed rectangle at (2, 2).
    unknown.setFocus();
    const QImage face = unknown.grab().toImage();
    EXPECT_EQ(face.pixelColor(2, 2), test::probeImageColor(index, 0));
    // Nothing has resized the button, so its face must be as large as one frame of the strip.
    EXPECT_EQ(face.size(), CNStateJiuGongImage(false, QStringLiteral("img_btn_small_normal"), 4, 7, 30, 6, 15).stateSize());
}

struct CheckFixture : ::testing::Test
{
    CheckFixture()
    {
        box = new CCheckBox(7, QStringLiteral("记住"), &host);
        host.resize(200, 60);
        host.show();
    }
    CRecordingHost host;
    CCheckBox* box = nullptr;
};

TEST_F(CheckFixture, UserClickSendsStateThenClick)
{
    std::vector<std::uint32_t> order;
    bool clickedChecked = false;
    QObject::connect(box, &CCheckBox::sigClicked, [&](int id, const QString&, bool checked) {
        EXPECT_EQ(id, 7);
        clickedChecked = checked;
        order.push_back(1000);
    });
    // Changing the caption first shows that the click message keeps the one given to the
    // constructor.
    box->setText(QStringLiteral("changed"));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    for (const RecordedMsg& message : host.messages()) {
        // 1000 marks the signal. The click message goes behind it and other messages in front, so
        // any additional message lengthens the list and fails the comparison.
        order.insert(message.code == msg::MsgCheckClicked ? order.end() : order.begin(), message.code);
    }
    EXPECT_TRUE(clickedChecked);
    ASSERT_EQ(host.of(msg::MsgCheckStateChanged).size(), 1U);
    ASSERT_EQ(host.of(msg::MsgCheckClicked).size(), 1U);
    // The state message carries Qt::Checked, which is 2; the click message carries a plain flag of
    // 1.
    EXPECT_EQ(host.of(msg::MsgCheckStateChanged)[0].l, 2U);
    EXPECT_EQ(host.of(msg::MsgCheckClicked)[0].l, 1U);
    EXPECT_EQ(host.of(msg::MsgCheckClicked)[0].text, QStringLiteral("记住"));
    EXPECT_EQ(order, (std::vector<std::uint32_t>{59, 1000, 58}));

    host.clear();
    // A change made by the program reports the new state but no click.
    box->setChecked(false);
    EXPECT_EQ(test::codesOf(host, {58, 59}), (std::vector<std::uint32_t>{59}));
    EXPECT_EQ(host.messages().back().l, 0U);
}

TEST_F(CheckFixture, FocusMessages)
{
    test::sendFocus(box, QEvent::FocusIn);
    EXPECT_EQ(test::codesOf(host, {0, 60, 61}), (std::vector<std::uint32_t>{0, 60}));
    EXPECT_EQ(host.of(msg::MsgCheckFocusIn)[0].w, 7U);
    host.clear();
    test::sendFocus(box, QEvent::FocusOut);
    EXPECT_EQ(test::codesOf(host, {0, 60, 61}), (std::vector<std::uint32_t>{61}));
}

TEST(SimpleText, ElideAndWrap)
{
    CSimpleText wide(QStringLiteral("abcdefghij"), QStringLiteral("clr_default"), QStringLiteral("fnt_default"));
    // Nothing fits into width 0, yet the first character is kept in front of the dots.
    wide.elide(0, QStringLiteral("..."));
    EXPECT_EQ(wide.text(), QStringLiteral("a..."));

    CSimpleText probe(QStringLiteral("abcdefghij"), QStringLiteral("clr_default"), QStringLiteral("fnt_default"));
    // Measures the expected result in the same font and uses its width as the limit. A text
    // exactly as wide as the limit must fit, so "efghij" is cut and no more.
    const int exact = CSimpleText(QStringLiteral("abcd..."), QStringLiteral("clr_default"), QStringLiteral("fnt_default"))
                          .sizeHint()
                          .width();
    probe.elide(exact, QStringLiteral("..."));
    EXPECT_EQ(probe.text(), QStringLiteral("abcd..."));

    const QString longText = QStringLiteral("a long line of words that cannot fit");
    CSimpleText oneLine(longText, QStringLiteral("clr_default"), QStringLiteral("fnt_default"));
    // Shortening with an ellipsis returns false. The same text, width and line count with an empty
    // ellipsis return true and leave a plain prefix.
    EXPECT_FALSE(oneLine.wrap(60, 1, QStringLiteral("…")));
    EXPECT_TRUE(oneLine.text().endsWith(QStringLiteral("…")));
    EXPECT_FALSE(oneLine.text().contains(QLatin1Char('\n')));
    CSimpleText cut(longText, QStringLiteral("clr_default"), QStringLiteral("fnt_default"));
    EXPECT_TRUE(cut.wrap(60, 1, QString()));
    EXPECT_TRUE(longText.startsWith(cut.text()));

    CSimpleText blank(QStringLiteral("one\n\ntwo"), QStringLiteral("clr_default"), QStringLiteral("fnt_default"));
    EXPECT_TRUE(blank.wrap(500, 5, QString()));
    // The empty line is dropped and the remaining break is written as a carriage return plus line
    // feed.
    EXPECT_EQ(blank.text(), QStringLiteral("one\r\ntwo"));

    CSimpleText twoLines(QStringLiteral("a\nb"), QStringLiteral("clr_default"), QStringLiteral("fnt_default"));
    const QSize one = CSimpleText(QStringLiteral("a"), QStringLiteral("clr_default"), QStringLiteral("fnt_default")).sizeHint();
    EXPECT_GT(twoLines.sizeHint().height(), one.height() * 3 / 2);
}

TEST(ParameterAction, ReportsIdAndParameter)
{
    CParameterAction action(QStringLiteral("Lock"), 99, QStringLiteral("lock"));
    // The string form picks the three-argument overload, as QAction has a triggered(bool) of its
    // own. Argument 0 is the flag, 1 the id and 2 the parameter.
    QSignalSpy spy(&action, SIGNAL(triggered(bool, int, QString)));
    action.trigger();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0].at(1).toInt(), 99);
    EXPECT_EQ(spy[0].at(2).toString(), QStringLiteral("lock"));
}

}  // namespace
}  // namespace norva::pylon::uicore
