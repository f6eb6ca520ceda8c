/*
 * Runs bare dialogs through the message box list and checks what the blocked caller gets back.
 * run() does not return while a visible box waits for its answer, so the tests that block queue
 * the click, the lock or the deletion with a timer before calling it. A box takes itself off the
 * list both when clicked and when destroyed. The list is one shared instance, so TearDown shows
 * everything again and expects it to be empty.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>

#include "core/UiCore/Widgets/base_dialog.h"
#include "core/UiCore/Widgets/message_box_list.h"

namespace norva::pylon::uicore {
namespace {

// A box as the list sees it: it leaves the list when it goes.
class CListedBox : public CCustomDialog
{
public:
    CListedBox() : CCustomDialog(4, 38, "norva_bg_popup", 10, 20, 10, 12) { resize(300, 150); }
    ~CListedBox() override { CMessageBoxList::instance().remove(this); }

    // What a button of the box does.
    void click(int value)
    {
        // Qt reads WA_DeleteOnClose when done() closes the dialog, so the attribute has to be set
        // first. A box that was not listed keeps the attribute as it was.
        if (CMessageBoxList::instance().remove(this)) {
            setAttribute(Qt::WA_DeleteOnClose, true);
        }
        done(value);
    }
};

class MessageBoxListTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CMessageBoxList::instance().setAllHidden(false);
        QTest::qWait(0);
        EXPECT_EQ(CMessageBoxList::instance().size(), 0);
    }
    CMessageBoxList& list() { return CMessageBoxList::instance(); }
};

TEST_F(MessageBoxListTest, AnsweredBoxLeavesTheListAndGoes)
{
    QPointer<CListedBox> box = new CListedBox;
    QTimer::singleShot(0, box, [this, box] {
        EXPECT_TRUE(list().contains(box));
        EXPECT_TRUE(box->isVisible());
        box->click(1024);
    });
    EXPECT_EQ(list().run(box, true), 1024);
    EXPECT_FALSE(list().contains(box));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
}

TEST_F(MessageBoxListTest, BoxAskedWhileHiddenAnswersZeroAndOnlyOkOnlyComesBack)
{
    EXPECT_EQ(list().setAllHidden(true), -1);
    QPointer<CListedBox> question = new CListedBox;
    QPointer<CListedBox> notice = new CListedBox;
    // While hidden, run() returns 0 without blocking, so no timer is queued here. The second
    // argument decides what unlocking does: false deletes the box, true shows it without making it
    // modal.
    EXPECT_EQ(list().run(question, false), 0);
    EXPECT_EQ(list().run(notice, true), 0);
    EXPECT_FALSE(question->isVisible());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(list().size(), 2);

    list().setAllHidden(false);
    EXPECT_EQ(list().size(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question.isNull(); }));
    ASSERT_FALSE(notice.isNull());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal());
    notice->click(1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); }));
}

TEST_F(MessageBoxListTest, RunningBoxHiddenByTheLockGivesTheLaterAnswer)
{
    QPointer<CListedBox> box = new CListedBox;
    bool sawHidden = false;
    QTimer::singleShot(0, box, [&] {
        list().setAllHidden(true);
        QTimer::singleShot(20, box, [&] {
            sawHidden = !box->isVisible() && list().contains(box);
            list().setAllHidden(false);
            QTimer::singleShot(20, box, [&] {
                EXPECT_TRUE(box->isVisible());
                box->click(0x4000);
            });
        });
    });
    EXPECT_EQ(list().run(box, false), 0x4000);
    EXPECT_TRUE(sawHidden);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
}

TEST_F(MessageBoxListTest, BoxGoneWhileWaitingCountsAsClosed)
{
    QPointer<CListedBox> box = new CListedBox;
    QTimer::singleShot(0, [&] {
        list().setAllHidden(true);
        // The box dies while hidden, with run() still waiting for its answer. Neither timer takes
        // the box as its context object, so its deletion cannot cancel them.
        QTimer::singleShot(0, [&] { delete box.data(); });
    });
    EXPECT_EQ(list().run(box, false), CBaseDialog::CmdClose);
    EXPECT_EQ(list().run(nullptr, false), CBaseDialog::CmdClose);
}

}  // namespace
}  // namespace norva::pylon::uicore
