/*
 * Builds dock trees from layout text inside a test window and checks what happens when they are
 * closed, copied, selected, cloned and released, together with the panel protocol and the window
 * registry. Layout text is parsed to a layout tree, fromConfig builds dock elements from it and
 * asks a creator for each panel, and the window's root panel adopts the result. Messages climb
 * from an element to the window, which logs them, while panels write calls into the source's
 * journal. The layout reader must be registered before any text is parsed, and deferred deletions
 * must be run before a shrunken tree is examined.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_frames.h"
#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/placeholder_panel.h"
#include "core/UiCore/Table/base_table.h"
#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/push_button.h"
#include "dock_test_support.h"

namespace norva::pylon::uicore {
namespace {

// The window is declared after the source and so destroyed first: its tree is gone before the
// source deletes the panels that are left.
class DockTree : public ::testing::Test
{
protected:
    void SetUp() override { registerLayoutReader(); }
    void TearDown() override { test::runDeferredDeletes(); }

    // The tree of a layout text in a test window of the given size.
    IDockElement* open(const char* xml, int width, int height)
    {
        // The layout is needed only while the tree is built and is freed when this function
        // returns.
        std::unique_ptr<ILayoutElement> layout(test::parseLayout(QString::fromUtf8(xml)));
        IDockElement* root = IDockElement::fromConfig(layout.get(), source.creator());
        // If no panel could be made there is no root; the window is still sized and shown, just
        // empty.
        if (root != nullptr) {
            window.setTree(root);
        }
        window.resize(width, height);
        window.show();  // hidden widgets get their resize events only when shown
        return root;
    }

    // Null while the window holds no tree. Ask again after each change, as closing a set can put
    // another element at the root.
    IDockElement* root() const { return window.rootPanel()->rootElement(); }

    // What message 144 from any element of the tree answers.
    int panelCount()
    {
        // Starts at -1 so that a message nobody answers is not mistaken for a count of zero.
        int count = -1;
        if (root() != nullptr) {
            root()->deliverMsg(msg::MsgDockPanelCount, 0, 0, QString(), &count);
        } else {
            // Without a tree there is no element to send from, so the root panel is asked
            // directly.
            window.rootPanel()->handleMsg(msg::MsgDockPanelCount, 0, 0, QString(), &count);
        }
        return count;
    }

    test::CFakePanelSource source;
    test::CTestDockWindow window;
};

// The window is sized so that the factors come out as pixels: 700 + 1 + 500 = 1201 across and 450
// + 1 + 250 = 701 down. Writing the tree back then gives the factors that were read.
TEST_F(DockTree, ExampleOpensAt700Gap500AndWritesItselfBack)
{
    auto* top = dynamic_cast<CDockContainer*>(open(test::kExampleLayout, 1201, 701));
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->count(), 2);
    EXPECT_EQ(top->elementAt(0)->geometry(), QRect(0, 0, 700, 701));
    EXPECT_EQ(top->elementAt(1)->geometry(), QRect(701, 0, 500, 701));
    auto* column = dynamic_cast<CDockContainer*>(top->elementAt(1));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->elementAt(0)->height(), 450);
    EXPECT_EQ(column->elementAt(1)->geometry(), QRect(0, 451, 500, 250));

    std::unique_ptr<ILayoutElement> written(top->toLayout());
    EXPECT_TRUE(test::sameAfterC14n(test::writeLayout(written.get()), QString::fromUtf8(test::kExampleLayout)));
    EXPECT_EQ(panelCount(), 4);
    EXPECT_EQ(root()->groupId(), 1);
    EXPECT_EQ(top->elementAt(0)->firstPanel()->groupId(), 1);
}

// Factor 0 means fixed at nothing, so a child saved with it would stay invisible after loading.
// The smallest factor written is therefore 1, while the other child keeps its 1200 pixels.
TEST_F(DockTree, ChildSqueezedToNothingIsWrittenAsOne)
{
    auto* top = dynamic_cast<CDockContainer*>(open(test::kExampleLayout, 1201, 701));
    ASSERT_NE(top, nullptr);
    top->setSizes({0, 1200});
    ASSERT_EQ(top->elementAt(0)->width(), 0);
    std::unique_ptr<ILayoutElement> written(top->toLayout());
    const auto* layout = dynamic_cast<CLayoutContainer*>(written.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->m_children[0]->m_nFactor, 1);
    EXPECT_EQ(layout->m_children[1]->m_nFactor, 1200);
}

// With both of its panels refused, the column on the right has no content and is left out as well.
// The remaining child keeps its own factor of 700.
TEST_F(DockTree, BuildSkipsRefusedPanelsAndKeepsTheFactorsOfWhatIsLeft)
{
    source.refused = QStringList{QStringLiteral("report"), QStringLiteral("trade")};
    auto* top = dynamic_cast<CDockContainer*>(open(test::kExampleLayout, 1201, 701));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->count(), 1);
    EXPECT_EQ(top->baseSizes(), QVector<double>{700});
    auto* widget = dynamic_cast<CDockWidget*>(top->elementAt(0));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->tabControl()->currentIndex(), 0);
    // State 2 is the current page of a tab set, 1 a page behind another, 0 a key the set does not
    // hold.
    EXPECT_EQ(widget->panelState(QStringLiteral("quoterList")), 2);
    EXPECT_EQ(widget->panelState(QStringLiteral("customerCode")), 1);
    EXPECT_EQ(widget->panelState(QStringLiteral("report")), 0);
    EXPECT_EQ(source.journal.filter(QStringLiteral("acquire")),
              (QStringList{QStringLiteral("quoterList acquire"), QStringLiteral("customerCode acquire")}));

    // With all four keys refused, neither the whole tree nor the column alone can be built, and
    // both answer null rather than an empty container.
    source.refused += QStringList{QStringLiteral("quoterList"), QStringLiteral("customerCode")};
    std::unique_ptr<ILayoutElement> layout(test::parseLayout(QString::fromUtf8(test::kExampleLayout)));
    EXPECT_EQ(IDockElement::fromConfig(layout.get(), source.creator()), nullptr);
    auto* column = dynamic_cast<CLayoutContainer*>(layout.get())->m_children[1];
    EXPECT_EQ(IDockElement::fromConfig(column, source.creator()), nullptr);
    // Panels can be made again from here on, so the null results below come from the missing
    // creator and the missing layout alone.
    source.refused.clear();
    EXPECT_EQ(IDockElement::fromConfig(column, nullptr), nullptr);
    EXPECT_EQ(IDockElement::fromConfig(nullptr, source.creator()), nullptr);
}

// A container is not kept for a single child. When the report set closes, the trade set takes over
// the column's index and its full 500 by 701 area, and the column goes.
TEST_F(DockTree, ClosingOneOfTwoPutsTheSurvivorInTheContainersPlace)
{
    auto* top = dynamic_cast<CDockContainer*>(open(test::kExampleLayout, 1201, 701));
    ASSERT_NE(top, nullptr);
    auto* column = dynamic_cast<CDockContainer*>(top->elementAt(1));
    auto* report = dynamic_cast<CDockWidget*>(column->elementAt(0));
    auto* trade = column->elementAt(1);
    // Drops the notes from building the tree, so the release check below covers just the closing.
    source.journal.clear();
    report->closeDockWidget();
    test::runDeferredDeletes();
    ASSERT_EQ(top->count(), 2);
    EXPECT_EQ(top->elementAt(1), trade);
    EXPECT_EQ(trade->parentWidget(), top);
    EXPECT_EQ(trade->index(), 1);
    EXPECT_EQ(trade->geometry(), QRect(701, 0, 500, 701));
    EXPECT_EQ(source.journal.filter(QStringLiteral("release")), QStringList{QStringLiteral("report release")});
    EXPECT_EQ(panelCount(), 3);
    EXPECT_EQ(window.rootPanel()->panelState(QStringLiteral("report")), 0);
    // The source lists panels in layout order, so index 2 is the report panel. It is out of use
    // and has no parent, but still exists for the source to reuse.
    EXPECT_FALSE(source.made[2]->inUse());
    EXPECT_EQ(source.made[2]->parentWidget(), nullptr);

    // The left tab set goes the same way through its header close button: the column is the root.
    auto* left = dynamic_cast<CDockWidget*>(top->elementAt(0));
    // The header button closes the whole set, not one tab: both of its panels go and the count
    // falls from 3 to 1.
    left->tabControl()->tabAt(0)->headerCloseButton()->click();
    test::runDeferredDeletes();
    EXPECT_EQ(root(), trade);
    EXPECT_EQ(trade->parentWidget(), window.rootPanel());
    EXPECT_EQ(panelCount(), 1);

    // The last tab set leaves the window empty: it is told to close.
    dynamic_cast<CDockWidget*>(trade)->closeDockWidget();
    test::runDeferredDeletes();
    // Closing the root set must empty the root panel and tell the window so exactly once.
    EXPECT_EQ(root(), nullptr);
    EXPECT_EQ(panelCount(), 0);
    EXPECT_EQ(window.log.filter(QStringLiteral("126")).size(), 1);
}

TEST_F(DockTree, ACopyGoesRightOfAWideTabSetAndBelowATallOrSquareOne)
{
    struct Row
    {
        int width;
        int height;
        int orientation;
    };
    // Orientation 1 puts the copy beside the original, 2 puts it below. The square row pins the
    // tie: the split is sideways only when the set is wider than it is tall.
    for (const Row& row : {Row{800, 300, 1}, Row{300, 800, 2}, Row{500, 500, 2}}) {
        SCOPED_TRACE(row.width);
        // Each row gets its own source and window, so the journal checked below holds this row's
        // copy alone. The source comes first in order to outlive the window.
        test::CFakePanelSource copies;
        test::CTestDockWindow target;
        std::unique_ptr<ILayoutElement> layout(
            test::parseLayout(QStringLiteral(R"(<Widget factor="1"><Page id="trade" param="p"/></Widget>)")));
        IDockElement* widget = IDockElement::fromConfig(layout.get(), copies.creator());
        target.setTree(widget);
        target.resize(row.width, row.height);
        target.show();
        // What a copy button's click brings to the tab set.
        widget->handleMsg(msg::MsgCommand, 1, 0, QString(), nullptr);
        // The tab set was the root itself, so a new container has to take its place, with the
        // original as first child and the copy as second.
        auto* split = dynamic_cast<CDockContainer*>(target.rootPanel()->rootElement());
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(split->orientation(), row.orientation);
        ASSERT_EQ(split->count(), 2);
        EXPECT_EQ(split->elementAt(0), widget);
        const IDockableWidget* copy = split->elementAt(1)->firstPanel();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->key(), QStringLiteral("trade"));
        EXPECT_EQ(copy->groupId(), 1);
        // The journal line gives the key, the group and the trade type passed to the copy
        // delegate.
        EXPECT_TRUE(copies.journal.contains(QStringLiteral("copy trade 1 0")));
        EXPECT_GT(split->elementAt(1)->width(), 0);
        EXPECT_GT(split->elementAt(1)->height(), 0);
    }
}

TEST_F(DockTree, SelectionFramesTheTabSetAndNamesItsTitle)
{
    auto* top = dynamic_cast<CDockContainer*>(open(test::kExampleLayout, 1201, 701));
    ASSERT_NE(top, nullptr);
    auto* left = dynamic_cast<CDockWidget*>(top->elementAt(0));
    auto* trade = dynamic_cast<CDockWidget*>(dynamic_cast<CDockContainer*>(top->elementAt(1))->elementAt(1));
    // The selected element travels as a QObject* inside a void*, so the pointer is converted
    // before it is sent.
    left->deliverMsg(msg::MsgDockSelect, 0, 0, QString(), static_cast<QObject*>(left));
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(left->tabControl()->isSelected());
    EXPECT_FALSE(trade->isSelected());
    // The title is that of the set's current page, here the first of its two panels.
    EXPECT_EQ(window.log.last(), QStringLiteral("99 行情列表"));
    CDockFrameWidget* frame = window.rootPanel()->frame();
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 700, 701));

    trade->deliverMsg(msg::MsgDockSelect, 0, 0, QString(), static_cast<QObject*>(trade));
    EXPECT_FALSE(left->isSelected());
    // The frame is placed in root panel coordinates. The trade set sits at (0, 451) in its column
    // and the column at x = 701, which gives (701, 451).
    EXPECT_EQ(frame->geometry(), QRect(701, 451, 500, 250));
    EXPECT_EQ(window.log.last(), QStringLiteral("99 交易"));
    EXPECT_TRUE(source.journal.contains(QStringLiteral("trade tablesActive 1")));
    EXPECT_TRUE(source.journal.contains(QStringLiteral("trade dockActive 1")));
    // Moving the selection also tells the panel of the set that lost it.
    EXPECT_TRUE(source.journal.contains(QStringLiteral("quoterList dockActive 0")));
}

TEST_F(DockTree, ActivatingAPanelMakesItCurrentAndRaisesTheWindow)
{
    open(test::kExampleLayout, 1201, 701);
    EXPECT_EQ(window.rootPanel()->panelState(QStringLiteral("customerCode")), 1);
    // The panel sits behind another tab of its set, so activating it has to switch tabs, and it
    // asks the window to come forward.
    IDockableWidget* panel = window.rootPanel()->activatePanel(QStringLiteral("customerCode"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->key(), QStringLiteral("customerCode"));
    EXPECT_EQ(window.rootPanel()->panelState(QStringLiteral("customerCode")), 2);
    EXPECT_EQ(window.rootPanel()->panelState(QStringLiteral("quoterList")), 1);
    EXPECT_TRUE(window.log.contains(QStringLiteral("124")));
    // A key that no panel in the tree has gives null.
    EXPECT_EQ(window.rootPanel()->activatePanel(QStringLiteral("news")), nullptr);
    EXPECT_EQ(window.rootPanel()->findPanel(QStringLiteral("trade"), nullptr)->key(), QStringLiteral("trade"));
    // The second argument can turn down a panel whose key matches; passing null accepts it by key
    // alone.
    EXPECT_EQ(window.rootPanel()->findPanel(QStringLiteral("trade"), [](IDockableWidget*) { return false; }), nullptr);
    EXPECT_EQ(window.rootPanel()->firstDockWidget()->firstPanel()->key(), QStringLiteral("quoterList"));
}

TEST_F(DockTree, ReleaseGivesEveryPanelBackAndAnEmptyPanelCountsNone)
{
    open(test::kExampleLayout, 1201, 701);
    source.journal.clear();
    window.rootPanel()->releasePanels();
    EXPECT_EQ(source.journal.filter(QStringLiteral("release")).size(), 4);
    // Releasing hands panels back without deleting them: each pointer is still valid, has no
    // parent and is free for reuse.
    for (const QPointer<test::CFakePanel>& panel : source.made) {
        EXPECT_FALSE(panel->inUse());
        EXPECT_EQ(panel->parentWidget(), nullptr);
    }
    test::CTestDockWindow empty;
    int count = -1;
    empty.rootPanel()->handleMsg(msg::MsgDockPanelCount, 0, 0, QString(), &count);
    EXPECT_EQ(count, 0);
    // On an empty root panel this makes a tab set and installs it as the root, so the call is more
    // than a lookup.
    CDockWidget* made = empty.rootPanel()->firstDockWidget();
    EXPECT_EQ(empty.rootPanel()->rootElement(), made);
}

TEST_F(DockTree, CloneCopiesTheTreeForAnotherGroup)
{
    auto* top = dynamic_cast<CDockContainer*>(open(test::kExampleLayout, 1201, 701));
    ASSERT_NE(top, nullptr);
    // The clone is never put into a window, so the test owns it. It keeps the factors but not the
    // panels: those are made anew through the copy delegate, one journal line for each of the
    // four, and belong to group 7.
    std::unique_ptr<IDockElement> copy(top->clone(7));
    auto* container = dynamic_cast<CDockContainer*>(copy.get());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->groupId(), 7);
    EXPECT_EQ(container->baseSizes(), (QVector<double>{700, 500}));
    EXPECT_EQ(container->panels().size(), 4);
    EXPECT_EQ(container->panels().first()->groupId(), 7);
    EXPECT_EQ(source.journal.filter(QStringLiteral("copy ")).size(), 4);
}

// Keys are compared with regard to case, so quoterlist gets the title for unknown keys although
// quoterList is known. A known key may have an empty title, as mt5Mask does; that is not the same
// as being unknown.
TEST(DockPanelTitles, KeysGiveTheirTitles)
{
    const struct
    {
        const char* key;
        const char* title;
    } rows[] = {
        {"act", "账号信息"}, {"trade", "交易"}, {"quoterList", "行情列表"}, {"mt5Trade", "MT5"},
        {"customerCode", "盈亏分析"}, {"report", "代理分润"}, {"mt5Mask", ""}, {"news", "资讯"},
        {"", "未定义"}, {"quoterlist", "未定义"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ui::getTitleByPanelKey(QString::fromUtf8(row.key)), QString::fromUtf8(row.title)) << row.key;
    }
}

TEST(DockPanelTitles, TablesInsideAPanelFollowItsTabSetsSelection)
{
    ui::CPlaceholderPanel panel(QStringLiteral("trade"), 0);
    // The table is a grandchild of the panel, so the panel has to look for tables below its direct
    // children.
    auto* holder = new QWidget(&panel);
    auto* table = new CBaseHighPerformanceTable(1, holder, 0);
    ASSERT_NE(table->panel(), nullptr);
    // The qualified name runs IDockableWidget's own version, whatever a derived class overrides.
    panel.IDockableWidget::setTablesActive(true);
    EXPECT_EQ(table->panel()->columnsTag(), 1);
    panel.IDockableWidget::setTablesActive(false);
    EXPECT_EQ(table->panel()->columnsTag(), 0);
}

TEST(DockPanelTitles, PanelProtocolOfThePools)
{
    QStringList journal;
    test::CFakePanel panel(QStringLiteral("trade"), &journal);
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("交易"));
    EXPECT_EQ(panel.clone(3), nullptr);  // no copy delegate
    panel.setTradeType(norva::pylon::client::TRADE_TYPE);
    // Setting the same type twice must not alter the title, for instance by adding to it again.
    panel.setTradeType(norva::pylon::client::TRADE_TYPE);
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("交易"));
    EXPECT_EQ(panel.tradeType(), norva::pylon::client::TRADE_TYPE);

    // Declared after the panel, so it is destroyed first, and a QWidget deletes its children. The
    // panel lives on the stack, so release() has to detach it before the holder goes.
    QWidget holder;
    panel.setParent(&holder);
    panel.show();
    panel.release();  // never acquired: still unparented, hidden and out of use
    EXPECT_EQ(panel.parentWidget(), nullptr);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(panel.inUse());

    panel.acquire();
    // A marked panel counts as out of use at once, though its release comes later. The first
    // releaseIfPending carries it out and the second finds nothing to do, so the journal shows two
    // releases including the earlier direct one.
    panel.markReleasePending();
    EXPECT_FALSE(panel.inUse());
    panel.releaseIfPending();
    panel.releaseIfPending();
    EXPECT_EQ(journal.filter(QStringLiteral("release")).size(), 2);
    EXPECT_FALSE(panel.isReleasePending());
}

}  // namespace
}  // namespace norva::pylon::uicore

namespace norva::pylon::uicore {
namespace {

// Windows register when constructed and leave the registry when destroyed, so the inner scope
// alone drives both counters. The list sizes assume that no other dock window is alive.
TEST(DockWindowRegistry, WindowsAreFoundByGroupAndAnnouncedOnEveryRegistration)
{
    CDockWindowManager* manager = CDockWindowManager::instance();
    int added = 0;
    int removed = 0;
    const QMetaObject::Connection onAdd =
        QObject::connect(manager, &CDockWindowManager::sigAddWindow, [&added](IDockWindow*) { ++added; });
    const QMetaObject::Connection onDel =
        QObject::connect(manager, &CDockWindowManager::sigDelWindow, [&removed](IDockWindow*) { ++removed; });
    {
        test::CTestDockWindow first(1, true);
        test::CTestDockWindow second(2, true);
        test::CTestDockWindow floating(2, false);
        EXPECT_EQ(added, 3);
        // Adding a window again sends the signal again but makes no second entry: four
        // announcements, three windows.
        manager->addWindow(&second);
        EXPECT_EQ(added, 4);
        EXPECT_EQ(manager->windows().size(), 3);
        // The floating window is in group 2 as well, but it is not a main window and must not be
        // found here.
        EXPECT_EQ(manager->findMainWindow(2), &second);
        EXPECT_EQ(manager->findMainWindow(1), &first);
        EXPECT_EQ(manager->findMainWindow(3), nullptr);
        // The new group has to reach the window's root panel too.
        floating.setGroupId(5);
        EXPECT_EQ(floating.rootPanel()->groupId(), 5);
    }
    EXPECT_EQ(removed, 3);
    EXPECT_TRUE(manager->windows().isEmpty());
    // The lambdas hold references to counters on this stack frame, and the manager outlives the
    // test, so the connections are cut before returning.
    QObject::disconnect(onAdd);
    QObject::disconnect(onDel);
}

// A tree can be built as a child of its future root panel before the panel takes it over. Until
// then it must not show itself, take the focus or report selections to the window; afterwards the
// same focus message has to get through.
TEST_F(DockTree, ATreeBuiltInItsHostIsHiddenAndSilentUntilThePanelAdoptsIt)
{
    // As at the login: the window not shown yet.
    window.resize(1201, 701);
    QWidget* focused = window.rootPanel();
    focused->setFocusPolicy(Qt::StrongFocus);
    // Gives the focus a known owner, so a tab set that grabbed it during the build would show up
    // in window.focusWidget().
    focused->setFocus();
    std::unique_ptr<ILayoutElement> layout(test::parseLayout(QString::fromUtf8(test::kExampleLayout)));
    // The third argument is the host: the tree gets it as parent at once but is not yet its root
    // element.
    IDockElement* top = IDockElement::fromConfig(layout.get(), source.creator(), window.rootPanel());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->parentWidget(), window.rootPanel());
    EXPECT_TRUE(top->isHidden());
    EXPECT_EQ(top->focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget(), focused);
    // Its tab sets selected themselves while it was built: the window heard none of it.
    EXPECT_TRUE(window.log.filter(QStringLiteral("99 ")).isEmpty());
    IDockableWidget* panel = top->firstPanel();
    ASSERT_NE(panel, nullptr);
    // A focus-in in a tab set selects it: its window hears of it only once the tree is adopted.
    panel->deliverMsg(msg::MsgFocusIn, 0, 0, QString(), nullptr);
    EXPECT_TRUE(window.log.filter(QStringLiteral("99 ")).isEmpty());

    // Adoption gives the tree the root panel's full area and lets it appear with the window.
    window.setTree(top);
    window.show();
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->geometry(), window.rootPanel()->rect());
    panel->deliverMsg(msg::MsgFocusIn, 0, 0, QString(), nullptr);
    EXPECT_FALSE(window.log.filter(QStringLiteral("99 ")).isEmpty());
    EXPECT_EQ(panelCount(), 4);
}

// Here the maker is offered the tab page as parent for each new panel. It may create the panel in
// that page or return an existing one that lives elsewhere; the tree has to cope with both and
// leave no spare page behind.
TEST_F(DockTree, AMakerMakesEachNewPanelInTheTabPageThatHoldsIt)
{
    // Guarded pointers, because one of the offered pages is expected to be deleted and its entry
    // must then read as null.
    QList<QPointer<QWidget>> offered;
    test::CFakePanel* pooled = source.make(QStringLiteral("trade"));
    const IDockElement::PanelMaker make = [&](const CLayoutPage& page, QWidget* parent) -> IDockableWidget* {
        offered.append(parent);
        if (page.m_strId == QStringLiteral("trade")) {
            return pooled;  // a panel from elsewhere, as a pooled one
        }
        test::CFakePanel* panel = source.make(page.m_strId, page.m_strParam);
        if (panel != nullptr) {
            // Puts the panel into the offered page, as a maker does that constructs it there.
            panel->setParent(parent);
        }
        return panel;
    };
    std::unique_ptr<ILayoutElement> layout(test::parseLayout(QString::fromUtf8(test::kExampleLayout)));
    IDockElement* top = IDockElement::fromConfig(layout.get(), make, nullptr);
    ASSERT_NE(top, nullptr);
    window.setTree(top);
    // The unused page goes by deferred deletion, so it still exists until this call.
    test::runDeferredDeletes();
    ASSERT_EQ(offered.size(), 4);
    const QList<IDockableWidget*> panels = top->panels();
    ASSERT_EQ(panels.size(), 4);
    // Offers come in layout order with trade last, so the first three panels must still sit in the
    // very pages they were made in.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panels[i]->parentWidget(), offered[i].data()) << i;
    }
    // The page offered for the panel from elsewhere went; a new one holds it.
    EXPECT_TRUE(offered[3].isNull());
    auto* trade = dynamic_cast<CDockWidget*>(
        dynamic_cast<CDockContainer*>(dynamic_cast<CDockContainer*>(top)->elementAt(1))->elementAt(1));
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->tabControl()->count(), 1);
    // Counts the page objects themselves, since a leftover page would not show in the strip's own
    // count.
    EXPECT_EQ(trade->tabControl()->findChildren<CDockTabPage*>(QString(), Qt::FindDirectChildrenOnly).size(),
              1);
    EXPECT_EQ(panels[3], pooled);
}

}  // namespace
}  // namespace norva::pylon::uicore
