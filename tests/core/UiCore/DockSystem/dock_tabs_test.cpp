/*
 * Drives the tab strip of a dock tab set through its pages, mouse clicks and messages. Tabs of
 * fixed width give exact positions where real ones would depend on the font; tests with real pages
 * compare neighbouring edges instead. A recording tab set notes what the strip sends up and then
 * handles it as usual, so the tests see both the message and its effect. Panels come from the
 * shared fake source, whose journal shows releases and button clicks.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/Widgets/push_button.h"
#include "dock_test_support.h"

namespace norva::pylon::uicore {
namespace {

// A tab of a chosen width, so positions do not hang on the font.
class CFixedTab : public CDockTabPage
{
public:
    // The width is initialised before setWidget runs, so a tabWidth() call made from there already
    // gets the right value.
    CFixedTab(int width, IDockableWidget* panel) : CDockTabPage(1, Qt::AlignTop), m_nWidth(width) { setWidget(panel); }
    int tabWidth() const override { return m_nWidth; }

private:
    int m_nWidth;
};

// A tab set whose strip's messages to it are written down.
class CRecordingDockWidget : public CDockWidget
{
public:
    CRecordingDockWidget() : CDockWidget(1) {}
    // Notes the code, then lets the base class act, so recording changes no behaviour.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        // Takes a numeric range, so a strip message numbered outside these two codes would not be
        // recorded.
        if (code >= msg::MsgDockLastTabGone && code <= msg::MsgDockStripRelease) {
            codes.append(int(code));
        }
        return CDockWidget::handleMsg(code, w, l, text, data);
    }
    QList<int> codes;
};

// Members are destroyed in reverse order: the tab set goes before the source, whose destructor
// then deletes just the panels that are still alive.
class DockTabs : public ::testing::Test
{
protected:
    void TearDown() override { test::runDeferredDeletes(); }

    CDockTabControl* strip() const { return widget.tabControl(); }
    // Appends straight to the strip, since addPanel would make an ordinary page with a
    // font-dependent width.
    void addFixed(int width, const char* key) { strip()->insertPage(strip()->count(), new CFixedTab(width, source.make(QString::fromUtf8(key)))); }
    QList<int> lefts() const
    {
        QList<int> x;
        for (int i = 0; i < strip()->count(); ++i) {
            x.append(strip()->tabAt(i)->tabX());
        }
        return x;
    }

    test::CFakePanelSource source;
    CRecordingDockWidget widget;
};

// Each tab starts where the previous one ends: 0, 80, 80 + 95 = 175. Once the 95 pixel tab is gone
// the last one moves to 80, takes index 1, and the removed panel has been released.
TEST_F(DockTabs, TabsLieInARowAndCloseUpWhenOneGoes)
{
    widget.resize(600, 300);
    addFixed(80, "a");
    addFixed(95, "b");
    addFixed(70, "c");
    EXPECT_EQ(lefts(), (QList<int>{0, 80, 175}));
    EXPECT_EQ(strip()->tabAt(2)->tabRect(), QRect(175, 0, 70, strip()->headerHeight()));
    strip()->removePage(1, true);
    EXPECT_EQ(lefts(), (QList<int>{0, 80}));
    EXPECT_EQ(strip()->tabAt(1)->index(), 1);
    EXPECT_TRUE(source.journal.contains(QStringLiteral("b release")));
}

TEST_F(DockTabs, OneTabIsATitleStripTwoAreTabs)
{
    widget.resize(600, 300);
    // isVisible() is true only if the ancestors are shown too, so the button checks need a shown
    // window.
    widget.show();
    widget.addPanel(source.make(QStringLiteral("trade")));
    CDockTabPage* first = strip()->tabAt(0);
    EXPECT_FALSE(first->isTabMode());
    EXPECT_FALSE(first->tabCloseButton()->isVisible());
    EXPECT_FALSE(first->tabCopyButton()->isVisible());
    EXPECT_TRUE(first->headerCloseButton()->isVisible());

    widget.addPanel(source.make(QStringLiteral("report")));
    EXPECT_TRUE(first->isTabMode());
    EXPECT_TRUE(strip()->tabAt(1)->isTabMode());
    EXPECT_TRUE(strip()->tabAt(1)->tabCloseButton()->isVisible());
    EXPECT_FALSE(strip()->tabAt(1)->tabCopyButton()->isVisible());  // copying is not allowed
    EXPECT_EQ(strip()->tabAt(1)->tabX(), first->tabRight());
    EXPECT_EQ(strip()->currentIndex(), 1);

    // Back to one page, the strip has to return to title mode and the remaining page to the left
    // edge.
    strip()->removePage(0, true);
    EXPECT_FALSE(strip()->tabAt(0)->isTabMode());
    EXPECT_EQ(strip()->tabAt(0)->tabX(), 0);
}

TEST_F(DockTabs, RemovingTheCurrentLastTabMakesTheNewLastCurrent)
{
    widget.resize(600, 300);
    for (const char* key : {"a", "b", "c"}) {
        addFixed(60, key);
    }
    EXPECT_EQ(strip()->currentIndex(), 2);
    strip()->removePage(2, true);
    EXPECT_EQ(strip()->currentIndex(), 1);
    strip()->setCurrentIndex(0);
    // Removing a page behind the current one leaves the current index alone.
    strip()->removePage(1, true);
    EXPECT_EQ(strip()->currentIndex(), 0);
    // An index past the end is ignored by removePage, and tabAt answers null for one.
    strip()->removePage(5, true);
    EXPECT_EQ(strip()->count(), 1);
    EXPECT_EQ(strip()->tabAt(3), nullptr);
}

TEST_F(DockTabs, PressesPickTabsAndTheRestOfTheBandGoesToTheTabSet)
{
    widget.resize(600, 300);
    widget.show();
    addFixed(80, "a");
    const int band = strip()->headerHeight();
    // mouseClick sends a press and a release, so one click can produce both strip messages.
    QTest::mouseClick(strip(), Qt::LeftButton, Qt::NoModifier, QPoint(40, band / 2));
    EXPECT_TRUE(widget.codes.contains(msg::MsgDockStripPress));  // one tab: the press drags the whole set
    widget.codes.clear();
    addFixed(80, "b");
    // The second tab became current when it was added, so a current index of 0 can only come from
    // this click. A press on one of several tabs picks it and is not passed on to the set.
    QTest::mouseClick(strip(), Qt::LeftButton, Qt::NoModifier, QPoint(40, band / 2));
    EXPECT_EQ(strip()->currentIndex(), 0);
    EXPECT_FALSE(widget.codes.contains(msg::MsgDockStripPress));
    // The tabs end at 160, so x = 400 is the empty part of the band.
    QTest::mouseClick(strip(), Qt::LeftButton, Qt::NoModifier, QPoint(400, band / 2));
    EXPECT_TRUE(widget.codes.contains(msg::MsgDockStripPress));
    EXPECT_TRUE(widget.codes.contains(msg::MsgDockStripRelease));
    EXPECT_EQ(strip()->currentIndex(), 0);
    widget.codes.clear();
    // Below the band the strip must not treat a click as a press on the set.
    QTest::mouseClick(strip(), Qt::LeftButton, Qt::NoModifier, QPoint(400, band + 40));
    EXPECT_FALSE(widget.codes.contains(msg::MsgDockStripPress));
}

TEST_F(DockTabs, ThePressOnTheOnlyTabSendsTheSetPress)
{
    widget.resize(600, 300);
    widget.show();
    widget.addPanel(source.make(QStringLiteral("trade")));
    QTest::mouseClick(strip(), Qt::LeftButton, Qt::NoModifier, QPoint(10, strip()->headerHeight() / 2));
    EXPECT_TRUE(widget.codes.contains(msg::MsgDockStripPress));
}

// Walks through three ways to remove a page: its close button, a command and a remove message.
// Removals may finish in deferred deletions, so those are run before the results are read.
TEST_F(DockTabs, TabCloseButtonRemovesThePageAndTheLastOneClosesTheSet)
{
    test::CTestDockWindow window;
    auto* set = new CDockWidget(1);
    set->addPanel(source.make(QStringLiteral("a")));
    set->addPanel(source.make(QStringLiteral("b")));
    window.setTree(set);
    window.resize(600, 300);
    set->tabControl()->tabAt(0)->tabCloseButton()->click();
    test::runDeferredDeletes();
    ASSERT_EQ(set->tabControl()->count(), 1);
    EXPECT_EQ(set->tabControl()->tabAt(0)->widget()->key(), QStringLiteral("b"));
    EXPECT_TRUE(source.journal.contains(QStringLiteral("a release")));

    // A locked layout keeps its tabs.
    set->setLayoutEditable(false);
    set->addPanel(source.make(QStringLiteral("c")));
    // The lock is applied again after the new page is added, so the checks below do not depend on
    // addPanel passing it on.
    set->setLayoutEditable(false);
    EXPECT_FALSE(set->tabControl()->tabAt(1)->tabCloseButton()->isEnabled());
    // Sends the close command directly, past the disabled button: the handler itself has to refuse
    // it while the layout is locked.
    set->tabControl()->tabAt(1)->handleMsg(msg::MsgCommand, CDockTabPage::TabCloseId, 0, QString(), nullptr);
    EXPECT_EQ(set->tabControl()->count(), 2);

    set->setLayoutEditable(true);
    // Leaves one page, so the message that follows removes the last one. The set then closes, the
    // root becomes null and the window logs its empty message.
    set->tabControl()->removePage(0, true);
    set->tabControl()->tabAt(0)->deliverMsg(msg::MsgDockRemoveTab, 0, 1, QString(), nullptr);
    test::runDeferredDeletes();
    EXPECT_EQ(window.rootPanel()->rootElement(), nullptr);
    EXPECT_TRUE(window.log.contains(QStringLiteral("126")));
}

TEST_F(DockTabs, TitleChangeMovesTheLaterTabs)
{
    widget.resize(600, 300);
    widget.addPanel(source.make(QStringLiteral("trade")));
    widget.addPanel(source.make(QStringLiteral("report")));
    widget.addPanel(source.make(QStringLiteral("act")));
    CDockTabPage* first = strip()->tabAt(0);
    // A longer title widens the first tab; both later tabs have to move, each up against its left
    // neighbour.
    first->setWindowTitle(QStringLiteral("交易 — 很长很长的标题"));
    EXPECT_EQ(strip()->tabAt(1)->tabX(), first->tabRight());
    EXPECT_EQ(strip()->tabAt(2)->tabX(), strip()->tabAt(1)->tabRight());
}

TEST_F(DockTabs, ARenamedPanelRenamesItsTabAndMovesTheLaterTabs)
{
    widget.resize(600, 300);
    IDockableWidget* trade = source.make(QStringLiteral("trade"));
    widget.addPanel(trade);
    widget.addPanel(source.make(QStringLiteral("report")));
    // Only the panel is renamed here. The tab must pick up the title by itself and lay out the
    // strip again.
    trade->setWindowTitle(QStringLiteral("Trade — a title in another language"));
    CDockTabPage* first = strip()->tabAt(0);
    EXPECT_EQ(first->windowTitle(), trade->windowTitle());
    EXPECT_EQ(strip()->tabAt(1)->tabX(), first->tabRight());
}

TEST_F(DockTabs, ExtraButtonsAreMadeOnceAndTheirClicksReachThePanel)
{
    widget.resize(600, 300);
    widget.addPanel(source.make(QStringLiteral("trade")));
    CDockTabPage* page = strip()->tabAt(0);
    QMap<int, DockExtraButton> buttons;
    buttons.insert(1001, {QStringLiteral("a"), QStringLiteral("img_dock_copy"), QStringLiteral("img_dock_inactive_copy"), 1001});
    buttons.insert(1002, {QStringLiteral("b"), QStringLiteral("img_dock_close"), QStringLiteral("img_dock_inactive_close"), 1002});
    page->setExtraButtons(buttons);
    ASSERT_EQ(page->extraButtonList().size(), 2);
    CPushButton* first = page->extraButtonList().first();
    // A second call with the same map must keep the existing button objects, since first is still
    // used below.
    page->setExtraButtons(buttons);
    EXPECT_EQ(page->extraButtonList().first(), first);
    first->click();
    // The panel is told 1, not the map key 1001.
    EXPECT_TRUE(source.journal.contains(QStringLiteral("trade extra 1")));
}

}  // namespace
}  // namespace norva::pylon::uicore
