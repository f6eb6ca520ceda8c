/*
 * Drives a group window with synthetic key clicks, connection states and global events, and checks
 * the signals, popups and child widgets that follow. The fixture builds a fresh window for each
 * test at a known geometry, so expected screen positions can be worked out from it. The keyboard
 * assistant, the account prompt and the trade login form come from static makers on
 * CPanelGroupWindow, which tests replace with lambdas that log their arguments.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "configure/configure_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/i_data_center.h"
#include "ui_main_test_support.h"

namespace norva::test {
namespace {

using pylon::ui::CPanelGroup;
using pylon::ui::CPanelGroupWindow;

// A focusable child that counts the key presses it gets and passes them on to its parents.
class CKeyCounter : public QWidget
{
public:
    explicit CKeyCounter(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // QTest::keyClick with Qt::ControlModifier also sends a press of the Control key itself.
        // Leaving that out makes Ctrl+F1 count as one press, not two.
        presses += event->key() == Qt::Key_Control ? 0 : 1;
        // An ignored key event is offered to the parent widget, so the press can still reach the
        // window above.
        event->ignore();
    }
};

class GroupWindowTest : public UiMainTest
{
protected:
    void SetUp() override
    {
        UiMainTest::SetUp();
        pylon::cfg::CConfigureMgr::getInstance()->initSettings((appFolder() + "/setting.ini").toStdString());
        m_window = std::make_unique<CTestGroupWindow>(0);
        m_window->restoreGeometry(QRect(100, 50, 900, 600));
        // setFocus takes effect only inside the active window, and the key tests rely on focus.
        QApplication::setActiveWindow(m_window.get());
    }
    void TearDown() override
    {
        // The makers are static and may hold lambdas that refer to locals of the finished test
        // body, so they are cleared before the window is destroyed.
        CPanelGroupWindow::setKeyboardAssistantOpener(nullptr);
        CPanelGroupWindow::setOpenAccountPromptMaker(nullptr);
        CPanelGroupWindow::setTradeLoginFormMaker(nullptr);
        m_window.reset();
        UiMainTest::TearDown();
    }

    // In each item the first field is the number that sigKeyChange later carries, and the last is
    // the key combination.
    static void setShortcuts(const QList<pylon::cfg::ShortCutKeyItem>& list)
    {
        pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->setShortCutKeyList(list);
    }

    std::unique_ptr<CTestGroupWindow> m_window;
};

TEST_F(GroupWindowTest, AShortcutFiresOncePerPressOnlyTheFirstOfEqualKeysAndTheFocusedWidgetGetsIt)
{
    // Items 5 and 6 share Ctrl+F1. The earlier one wins, so pressing it twice gives 5 both times
    // and 6 never appears.
    setShortcuts({{"5", "a", "a", "a", "Ctrl+F1"}, {"6", "b", "b", "b", "Ctrl+F1"}, {"7", "c", "c", "c", "F5"}});
    auto* counter = new CKeyCounter(m_window->rootPanel());
    counter->show();
    counter->setFocus();
    QSignalSpy keys(m_window->group(), &CPanelGroup::sigKeyChange);

    QTest::keyClick(counter, Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 5);
    EXPECT_EQ(counter->presses, 1);

    QTest::keyClick(counter, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(counter, Qt::Key_F5);
    QTest::keyClick(counter, Qt::Key_F1);  // no Ctrl: no shortcut
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys.at(1).at(0).toInt(), 5);
    EXPECT_EQ(keys.at(2).at(0).toInt(), 7);
    // One press from the first part plus three here: a press that fires a shortcut still reaches
    // the focused child.
    EXPECT_EQ(counter->presses, 4);

    // A hidden window listens to nothing.
    m_window->hide();
    QTest::keyClick(counter, Qt::Key_F5);
    EXPECT_EQ(keys.size(), 3);
}

TEST_F(GroupWindowTest, ALostLinkShowsTheWarningForEightSecondsAtTheWindowsCorner)
{
    // The right edge is 100 + 1200 = 1300 and the bottom 50 + 800 = 850. The popup's corner is
    // expected 20 to the left and 40 above, at 1280 and 810.
    m_window->restoreGeometry(QRect(100, 50, 1200, 800));
    m_window->slotShowConnectStatus(pylon::proxy::PCS_ERROR, "查询中心连接失败...");
    auto* popup = pylon::uicore::CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->titleText()->text(), "系统警告");
    EXPECT_EQ(popup->contentTitleText()->text(), "已断线");
    EXPECT_EQ(popup->contentText()->text(), "查询中心连接失败...");
    EXPECT_EQ(popup->secondsLeft(), 8);
    EXPECT_EQ(m_window->states, QList<int>{2});
    EXPECT_EQ(popup->x() + popup->width(), 1280);
    EXPECT_EQ(popup->y() + popup->height(), 810);

    m_window->slotShowConnectStatus(pylon::proxy::PCS_SUCCESS, "查询中心连接成功...");
    EXPECT_EQ(popup->titleText()->text(), "消息提示");
    EXPECT_EQ(popup->contentTitleText()->text(), "已连接");
    EXPECT_EQ(m_window->states, (QList<int>{2, 0}));

    // With either of these reasons set, a connection error must leave the popup hidden.
    for (const int reason : {10008, 10009}) {
        m_window->reason = reason;
        m_window->slotShowConnectStatus(pylon::proxy::PCS_ERROR, "x");
        EXPECT_FALSE(popup->isVisible()) << reason;
    }
}

TEST_F(GroupWindowTest, TheLoginMaskKeepsTheContentItWasMadeWithAndTheTradeLoginSwitchesToMt5)
{
    QStringList made;
    CPanelGroupWindow::setOpenAccountPromptMaker([&](int id, QWidget* parent) {
        made.append(QStringLiteral("prompt %1").arg(id));
        auto* prompt = new pylon::uicore::CBaseWidget(parent);
        prompt->resize(200, 100);
        return prompt;
    });
    CPanelGroupWindow::setTradeLoginFormMaker([&](int id, int kind, QWidget* parent) {
        made.append(QStringLiteral("login %1 %2").arg(id).arg(kind));
        return new pylon::uicore::CBaseWidget(parent);
    });
    ASSERT_FALSE(pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter()->hasForexAccount());
    // With no forex account the mask is filled from the prompt maker, and the login form maker is
    // not called.
    emit m_window->group()->sigGlobalEvent(1);
    ASSERT_NE(m_window->loginMask(), nullptr);
    EXPECT_TRUE(m_window->loginMask()->isVisible());
    EXPECT_EQ(made, QStringList{"prompt 999"});
    EXPECT_NE(m_window->openMt5Widget(), nullptr);
    EXPECT_EQ(m_window->openMt5Widget()->parentWidget(), m_window->loginMask());

    // 5000001 only hides the mask. Event 2 then shows the content made for event 1 again, so made
    // still has its single entry.
    m_window->openMt5Widget()->deliverMsg(5000001, 0, 0, QString(), nullptr);
    EXPECT_FALSE(m_window->loginMask()->isVisible());
    emit m_window->group()->sigGlobalEvent(2);
    EXPECT_TRUE(m_window->loginMask()->isVisible());
    EXPECT_EQ(made, QStringList{"prompt 999"});

    ASSERT_NE(m_window->group()->currentTradeType(), pylon::client::MT5_TYPE);
    m_window->openMt5Widget()->deliverMsg(5000000, 0, 0, QString(), nullptr);
    EXPECT_EQ(m_window->group()->currentTradeType(), pylon::client::MT5_TYPE);
    EXPECT_FALSE(m_window->loginMask()->isVisible());
    m_window->group()->resetPanels();
}

TEST_F(GroupWindowTest, TypingACodeOpensTheKeyboardAssistantOnceUntilItCloses)
{
    QStringList opened;
    // Held so that the test decides when the assistant counts as closed; the window opens no
    // second one before this is called.
    std::function<void()> close;
    QPoint anchor;
    CPanelGroupWindow::setKeyboardAssistantOpener(
        [&](QWidget* parent, const QString& text, const QPoint& at, std::function<void()> closed) {
            EXPECT_EQ(parent, m_window.get());
            opened.append(text);
            anchor = at;
            close = std::move(closed);
        });
    m_window->setFocus();
    QTest::keyClick(m_window.get(), Qt::Key_7, Qt::NoModifier);
    EXPECT_EQ(opened, QStringList{"7"});
    // The window's bottom right corner from SetUp: 100 + 900 and 50 + 600.
    EXPECT_EQ(anchor, QPoint(1000, 650));
    QTest::keyClick(m_window.get(), Qt::Key_8);
    EXPECT_EQ(opened, QStringList{"7"});
    close();
    // A Ctrl combination opens the assistant with empty text, while a plain digit is handed over
    // as its first character.
    QTest::keyClick(m_window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(opened, (QStringList{"7", ""}));
    close();
    QTest::keyClick(m_window.get(), Qt::Key_F10);
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_FALSE(m_window->isKeyboardAssistantOpen());
}

TEST_F(GroupWindowTest, AShortcutOnACodeKeyOpensNoAssistantWhileOtherControlKeysStillDo)
{
    setShortcuts({{"1", "1分", "1 minute", "1分", "Ctrl+1"}, {"7", "周K", "Weekly", "週K", "Ctrl+7"}});
    QStringList opened;
    // This opener drops the closed callback, so once it has run the assistant stays open. The
    // check for a closed one therefore comes before Ctrl+8.
    CPanelGroupWindow::setKeyboardAssistantOpener(
        [&](QWidget*, const QString& text, const QPoint&, std::function<void()>) { opened.append(text); });
    QSignalSpy keys(m_window->group(), &CPanelGroup::sigKeyChange);
    m_window->setFocus();
    QTest::keyClick(m_window.get(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_7, Qt::ControlModifier);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 1);
    EXPECT_EQ(keys.at(1).at(0).toInt(), 7);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(m_window->isKeyboardAssistantOpen());
    QTest::keyClick(m_window.get(), Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(opened, QStringList{""});
    EXPECT_EQ(keys.size(), 2);
}

}  // namespace
}  // namespace norva::test
