/*
 * Drives the dialogs users see with simulated clicks and keys: the common dialog's title bar,
 * message boxes with standard or custom buttons, and the single countdown popup. A modal call
 * blocks inside its own event loop, so its click is queued beforehand, mostly through
 * whenBoxShown(), which finds the box among the application's top-level windows. Hidden state and
 * the box list are shared by the whole process, as is the popup, so the fixtures restore them
 * after each test. The answers checked are a button's value, its position for custom captions,
 * CmdClose when closed, and 0 when asked while hidden.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/message_box_list.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// Static calls such as question() create their box internally and return only the answer, so the
// tests reach it through the top-level widgets. Hidden boxes are left out, which lets an empty
// result prove that the lock has taken them off the screen.
QList<CMessageBox*> visibleBoxes()
{
    QList<CMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<CMessageBox*>(widget); box != nullptr && box->isVisible()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Matches the exact caption and returns null when no button has it. Looking up by caption keeps
// the tests independent of button order.
CPushButton* buttonCaptioned(CMessageBox* box, const QString& caption)
{
    for (CMediumNormalButton* button : box->buttons()) {
        if (button->text() == caption) {
            return button;
        }
    }
    return nullptr;
}

// Runs check once the single visible box is up, from the event loop of its modal run.
void whenBoxShown(const std::function<void(CMessageBox*)>& check)
{
    // The function is captured by value because whenBoxShown() returns before the timer fires.
    // Waiting for exactly one box also keeps first() from picking a leftover of an earlier step.
    QTimer::singleShot(0, [check] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return visibleBoxes().size() == 1; }));
        check(visibleBoxes().first());
    });
}

// The host is a member, so it outlives the boxes that TearDown deletes.
class MessageBoxTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Unhiding comes first because notices asked for while hidden return to the screen only
        // now, and visibleBoxes() sees nothing that is hidden. Deleting before this step would
        // leave them in the list.
        CMessageBox::setAllHidden(false);
        for (CMessageBox* box : visibleBoxes()) {
            delete box;
        }
        QTest::qWait(0);
        EXPECT_EQ(CMessageBoxList::instance().size(), 0);
        EXPECT_EQ(CMessageBoxList::instance().shownCount(), 0);
    }
    CRecordingHost host;
};

TEST_F(MessageBoxTest, CommonDialogTitleBarAndCloseButton)
{
    CCommonDialog dialog(&host);
    dialog.resize(400, 300);
    dialog.setTitle(QStringLiteral("设置"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(dialog.titleText()->text(), QStringLiteral("设置"));
    const QPoint titleWithoutIcon = dialog.titleText()->pos();
    // Without an icon the title starts at x 14. Setting one below must push it to the right, so
    // the position is kept for comparison.
    EXPECT_EQ(titleWithoutIcon.x(), 14);
    dialog.setIcon(QStringLiteral("img_dock_title"));
    EXPECT_GT(dialog.titleText()->x(), titleWithoutIcon.x());
    CPushButton* close = dialog.closeButton();
    EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
    // In a dialog 400 px wide the button's right edge lands at 393 whatever its own width, because
    // that width is subtracted from the position.
    EXPECT_EQ(close->pos(), QPoint(400 - 4 - close->width() - 3, 5));

    auto* content = new CBaseWidget;
    dialog.setContentWidget(content, true, 4, 42, 4, 4);
    // Queued before exec(), which blocks until the click closes the dialog.
    QTimer::singleShot(0, [close] { QTest::mouseClick(close, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), CBaseDialog::CmdClose);
    EXPECT_TRUE(content->isActive());
}

TEST_F(MessageBoxTest, SizesButtonsAndCascade)
{
    CMessageBox empty(QString(), QStringLiteral("提示"), QString(), CMessageBox::Ok, 0, &host);
    EXPECT_EQ(empty.width(), 355);
    ASSERT_EQ(empty.buttons().size(), 1);
    EXPECT_EQ(empty.buttons()[0]->text(), QStringLiteral("确定"));

    // The empty middle caption produces no button, and values count the buttons that exist. C is
    // therefore the second button with value 1, not 2.
    CMessageBox custom(QString(), QStringLiteral("提示"), QStringLiteral("继续?"), QStringLiteral("A"), QString(),
                       QStringLiteral("C"), &host);
    ASSERT_EQ(custom.buttons().size(), 2);
    EXPECT_EQ(custom.buttonValues(), (QSet<int>{0, 1}));
    EXPECT_EQ(custom.buttons()[1]->text(), QStringLiteral("C"));
    EXPECT_EQ(custom.buttons()[1]->id(), 1);

    // Standard buttons in the table's order, not the caller's; the cancel button has the light look.
    CMessageBox standard(QString(), QStringLiteral("提示"), QStringLiteral("删除?"),
                         CMessageBox::Cancel | CMessageBox::Yes | CMessageBox::No, CMessageBox::No, &host);
    ASSERT_EQ(standard.buttons().size(), 3);
    EXPECT_EQ(standard.buttons()[0]->text(), QStringLiteral("是"));
    EXPECT_EQ(standard.buttons()[1]->text(), QStringLiteral("否"));
    // The default is the button passed as the fifth argument, not the first in the row.
    EXPECT_TRUE(standard.buttons()[1]->isDefault());
    EXPECT_EQ(standard.buttons()[2]->backgroundKey(), QStringLiteral("ico_white_btn"));
    EXPECT_LT(standard.buttons()[0]->x(), standard.buttons()[1]->x());
    EXPECT_EQ(standard.textWidget()->text(), QStringLiteral("删除?"));

    // A long text wraps at the limit of 700 px (plus the icon space).
    const QString longText(200, QChar(0x4E2D));
    CMessageBox wide(QString(), QStringLiteral("提示"), longText, CMessageBox::Ok, 0, &host);
    const int ihs = CUIResMgr::getInstance()->size(QStringLiteral("siz_message_box_icon_h_space"));
    EXPECT_EQ(wide.textWidget()->width(), 700 + ihs);
    EXPECT_GT(wide.textWidget()->height(), wide.textWidget()->textLineHeight());

    CMessageBox* boxes[3];
    QPoint first;
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new CMessageBox(QString(), QStringLiteral("提示"), QStringLiteral("第几个"), CMessageBox::Ok, 0,
                                   &host);
        // Every box is moved to the same place, and show() shifts it by 4 px in both directions
        // for each box already shown. The third asks for 300, 200 and ends at 308, 208.
        boxes[i]->move(300, 200);
        boxes[i]->show();
        EXPECT_EQ(boxes[i]->pos(), QPoint(300 + 4 * i, 200 + 4 * i));
    }
    EXPECT_EQ(CMessageBoxList::instance().shownCount(), 3);
    for (CMessageBox* box : boxes) {
        delete box;
    }
    // Deleting a shown box lowers the count as closing would. A count left at 3 would make the
    // next box start 12 px off.
    EXPECT_EQ(CMessageBoxList::instance().shownCount(), 0);
}

TEST_F(MessageBoxTest, StaticOperationsAnswerTheClickedButton)
{
    // The click has to be queued before question() is called, because the call returns only once
    // the box has been answered. The same order holds for each modal call below.
    whenBoxShown([](CMessageBox* box) { QTest::mouseClick(buttonCaptioned(box, QStringLiteral("否")), Qt::LeftButton); });
    EXPECT_EQ(CMessageBox::question(&host, QString(), QStringLiteral("确认"), QStringLiteral("下单?"),
                                    CMessageBox::Yes | CMessageBox::No, CMessageBox::Yes),
              CMessageBox::No);

    // The title bar's close button gives CmdClose, which the caller can tell from an explicit No.
    whenBoxShown([](CMessageBox* box) { QTest::mouseClick(box->closeButton(), Qt::LeftButton); });
    EXPECT_EQ(CMessageBox::question(&host, QString(), QStringLiteral("确认"), QStringLiteral("下单?"),
                                    CMessageBox::Yes | CMessageBox::No, CMessageBox::Yes),
              CBaseDialog::CmdClose);

    // The trailing false in the call below takes away the close button. The answer 1 is the
    // position of C after the empty caption has been skipped.
    whenBoxShown([](CMessageBox* box) {
        EXPECT_FALSE(box->closeButton()->isVisible());
        QTest::mouseClick(buttonCaptioned(box, QStringLiteral("C")), Qt::LeftButton);
    });
    EXPECT_EQ(CMessageBox::critical(&host, QString(), QStringLiteral("错误"), QStringLiteral("断开"),
                                    QStringLiteral("A"), QString(), QStringLiteral("C"), false),
              1);

    // Untracked: outside the list, even while boxes are hidden.
    CMessageBox::setAllHidden(true);
    // The final true in showStandard() keeps the box out of the list. The hidden state therefore
    // does not apply to it: it appears at once and blocks until it is clicked.
    whenBoxShown([](CMessageBox* box) {
        EXPECT_FALSE(CMessageBoxList::instance().contains(box));
        QTest::mouseClick(buttonCaptioned(box, QStringLiteral("确定")), Qt::LeftButton);
    });
    EXPECT_EQ(CMessageBox::showStandard(&host, QString(), QStringLiteral("锁定"), QStringLiteral("已锁定"),
                                        CMessageBox::Ok, true),
              CMessageBox::Ok);
    CMessageBox::setAllHidden(false);

    // Non-modal OK only: at once, and the box stays on the screen.
    EXPECT_EQ(CMessageBox::information(&host, QString(), QStringLiteral("提示"), QStringLiteral("已发送"),
                                       CMessageBox::Ok, 0, true),
              CMessageBox::Ok);
    ASSERT_EQ(visibleBoxes().size(), 1);
    QPointer<CMessageBox> notice = visibleBoxes().first();
    EXPECT_FALSE(notice->isModal());
    EXPECT_FALSE(CMessageBoxList::instance().contains(notice));
    QTest::mouseClick(buttonCaptioned(notice, QStringLiteral("确定")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); }));

    // A non-modal custom box answers Ok at once. That differs from a modal one, where a click on
    // the first button gives its position, 0.
    EXPECT_EQ(CMessageBox::customButtons(&host, QString(), QStringLiteral("提示"), QStringLiteral("已撤单"),
                                         QStringLiteral("知道了"), QString(), QString(), true),
              CMessageBox::Ok);
    ASSERT_EQ(visibleBoxes().size(), 1);
    // Nobody clicks this box, so it is removed by hand before TearDown checks the count.
    delete visibleBoxes().first();
}

// Escape is no answer: a box of custom buttons, whose first button is 0, and a standard one both
// say they were closed.
TEST_F(MessageBoxTest, EscapeClosesWithoutChoosingAButton)
{
    whenBoxShown([](CMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(CMessageBox::critical(&host, QString(), QStringLiteral("提示"), QStringLiteral("弱密码"),
                                    QStringLiteral("确定"), QString(), QString(), true),
              CBaseDialog::CmdClose);
    whenBoxShown([](CMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(CMessageBox::question(&host, QString(), QStringLiteral("问题"), QStringLiteral("代替?"),
                                    CMessageBox::Ok | CMessageBox::Cancel, CMessageBox::Ok),
              CBaseDialog::CmdClose);
    // The same box as in the first case, now answered with its button. It gives 0, so the caller
    // can tell a real answer from Escape.
    whenBoxShown([](CMessageBox* box) { QTest::mouseClick(buttonCaptioned(box, QStringLiteral("确定")), Qt::LeftButton); });
    EXPECT_EQ(CMessageBox::critical(&host, QString(), QStringLiteral("提示"), QStringLiteral("弱密码"),
                                    QStringLiteral("确定"), QString(), QString(), true),
              0);
}

TEST_F(MessageBoxTest, IdleLockHidesAndShowsTheBoxes)
{
    // Asked for while hidden: 0 at once and never on the screen.
    CMessageBox::setAllHidden(true);
    // No click is queued, so a question that blocked here would hang the test. The answer 0 is
    // neither a standard button nor CmdClose.
    EXPECT_EQ(CMessageBox::question(&host, QString(), QStringLiteral("确认"), QStringLiteral("下单?"),
                                    CMessageBox::Yes | CMessageBox::No, CMessageBox::Yes),
              0);
    EXPECT_TRUE(visibleBoxes().isEmpty());
    EXPECT_EQ(CMessageBox::information(&host, QString(), QStringLiteral("提示"), QStringLiteral("断开")), 0);
    CMessageBox::setAllHidden(false);
    // Only the OK-only notice comes back, and blocks nobody.
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleBoxes().size() == 1; }));
    // The text identifies the survivor: the notice said 断开, while the dropped question asked 下单?.
    EXPECT_EQ(visibleBoxes().first()->textWidget()->text(), QStringLiteral("断开"));
    delete visibleBoxes().first();

    // Running when the lock comes: the caller waits for the click after the unlock.
    bool hiddenDuringLock = false;
    // The nested timers run inside the event loop that question() below is blocking in. That keeps
    // this stack frame, and so the captured flag, alive while they fire.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return visibleBoxes().size() == 1; }));
        CMessageBox::setAllHidden(true);
        // The 50 ms leave the event loop time to run with the boxes hidden. The result is stored
        // in a flag and checked after question() has returned.
        QTimer::singleShot(50, [&] {
            hiddenDuringLock = visibleBoxes().isEmpty();
            CMessageBox::setAllHidden(false);
            // A fresh wait, because the box has to be visible again before it can be clicked. This
            // click is what finally releases question().
            whenBoxShown([](CMessageBox* box) {
                QTest::mouseClick(buttonCaptioned(box, QStringLiteral("确定")), Qt::LeftButton);
            });
        });
    });
    EXPECT_EQ(CMessageBox::question(&host, QString(), QStringLiteral("确认"), QStringLiteral("下单?"),
                                    CMessageBox::Ok | CMessageBox::Cancel, CMessageBox::Ok),
              CMessageBox::Ok);
    EXPECT_TRUE(hiddenDuringLock);
}

// The popup is a single object that survives from one test to the next, so it is hidden after each
// test rather than deleted.
class GlobalPopupTest : public ::testing::Test
{
protected:
    // A fixed anchor makes the expected position independent of the screen the tests run on.
    void SetUp() override { CGlobalMessageDialog::setAnchorPoint(QPoint(1500, 900)); }
    void TearDown() override
    {
        if (CGlobalMessageDialog* popup = CGlobalMessageDialog::existing()) {
            popup->hide();
        }
    }
};

TEST_F(GlobalPopupTest, CountdownPlaceAndOnePopup)
{
    CGlobalMessageDialog::showMessage(QStringLiteral("行情连接"), QStringLiteral("行情服务器连接已断开"),
                                      QStringLiteral("连接断开"), QString(), 2, -1, false);
    CGlobalMessageDialog* popup = CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->countdownText()->text(), QStringLiteral("2秒后本消息自动关闭"));
    EXPECT_TRUE(popup->countdownText()->isVisible());
    EXPECT_EQ(popup->contentText()->text(), QStringLiteral("行情服务器连接已断开"));
    // The popup lies up and to the left of the anchor: its right edge is 20 px before x 1500 and
    // its bottom edge 40 px above y 900, whatever size the text gives it.
    EXPECT_EQ(popup->pos(), QPoint(1500 - popup->width() - 20, 900 - popup->height() - 40));
    EXPECT_FALSE(popup->checkBox()->isVisible());
    // No icon: the text still starts below the content title.
    EXPECT_GE(popup->contentText()->y(), popup->contentTitleText()->geometry().bottom());
    // Both waits allow 5 s for a countdown of 2 s, so a slow machine does not fail the test. The
    // text must pass through 1 before the popup hides.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->countdownText()->text() == QStringLiteral("1秒后本消息自动关闭"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 5000));

    // No countdown: nothing counts and it stays; a second message reuses the popup.
    CGlobalMessageDialog::showMessage(QStringLiteral("委托"), QStringLiteral("已成交"), QStringLiteral("成交"),
                                      QString(), -1, -1, true);
    // The popup hidden by its countdown is taken up again, so the pointer fetched earlier stays
    // valid throughout the test.
    EXPECT_EQ(CGlobalMessageDialog::existing(), popup);
    EXPECT_FALSE(popup->countdownText()->isVisible());
    EXPECT_TRUE(popup->checkBox()->isVisible());
    CGlobalMessageDialog::showMessage(QStringLiteral("委托"), QStringLiteral("已撤单"), QStringLiteral("撤单"),
                                      QString(), 8, -1, false);
    // The new message replaces the one still on the screen and starts its own countdown of 8,
    // although the previous message had none.
    EXPECT_EQ(CGlobalMessageDialog::existing(), popup);
    EXPECT_EQ(CGlobalMessageDialog::instance(), popup);
    EXPECT_EQ(popup->contentText()->text(), QStringLiteral("已撤单"));
    EXPECT_EQ(popup->countdownText()->text(), QStringLiteral("8秒后本消息自动关闭"));
    EXPECT_EQ(popup->secondsLeft(), 8);
}

TEST_F(GlobalPopupTest, PressCheckBoxTableAndClose)
{
    CGlobalMessageDialog::showMessage(QStringLiteral("公告"), QStringLiteral("内容"), QStringLiteral("标题"), QString(),
                                      -1, -1, true);
    CGlobalMessageDialog* popup = CGlobalMessageDialog::existing();
    QSignalSpy pressed(popup, &CGlobalMessageDialog::sigShowMessage);
    QSignalSpy checked(popup, &CGlobalMessageDialog::sigSetShowMessage);
    // The message was shown with id -1, so pressing the body reports nothing. The same press after
    // a message with id 42 emits that id.
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(100, popup->height() / 2));
    EXPECT_EQ(pressed.count(), 0);

    CGlobalMessageDialog::showMessage(QStringLiteral("公告"), QStringLiteral("内容"), QStringLiteral("标题"), QString(),
                                      -1, 42, true);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(100, popup->height() / 2));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 42);

    QTest::mouseClick(popup->checkBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
    ASSERT_EQ(checked.count(), 1);
    // The signal carries the opposite of the check state: a box that ends up checked reports
    // false. The message's title goes along as the second argument.
    EXPECT_EQ(checked[0][0].toBool(), !popup->checkBox()->isChecked());
    EXPECT_EQ(checked[0][1].toString(), QStringLiteral("公告"));

    CGlobalMessageDialog::showTipMessage(QStringLiteral("成交"), {{QStringLiteral("代码"), QStringLiteral("00700")},
                                                                 {QStringLiteral("价格"), QStringLiteral("<b>350</b>")}},
                                         QStringLiteral("成交回报"), QString(), -1, -1, false);
    ASSERT_NE(popup->tableContent(), nullptr);
    EXPECT_FALSE(popup->contentText()->isVisible());
    // Two rows of a name and a value make four labels. They are plain text, so the markup in the
    // second value is shown as typed instead of being rendered in bold.
    const QList<CLabel*> labels = popup->tableContent()->findChildren<CLabel*>();
    ASSERT_EQ(labels.size(), 4);
    for (CLabel* label : labels) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    const int rowHeight = labels[0]->height();
    // Each row takes its label's height plus a gap of a third of it, with no gap after the last
    // row. For a label 18 px high this gives 2 * 24 - 6 = 42.
    EXPECT_EQ(popup->tableContent()->height(), 2 * (4 * rowHeight / 3) - rowHeight / 3);

    QTest::mouseClick(popup->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    // Closing drops the table as well as hiding the popup, so a pointer to it must not be kept.
    EXPECT_EQ(popup->tableContent(), nullptr);
}

}  // namespace
}  // namespace norva::pylon::uicore
