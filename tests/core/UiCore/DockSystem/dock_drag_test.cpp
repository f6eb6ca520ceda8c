/*
 * Exercises dragging in the dock system by sending synthetic mouse events straight to tab strips,
 * pages and splitters, then reading back the tree, the drag mode and the drop indicator. The usual
 * path is a press on the strip, a move far enough to detach a page or a whole set, a choice of
 * drop target, and a release that docks the load or gives it a window. Panels come from one fake
 * source in the fixture, which also shows whether each is still in use. Tree changes may leave
 * objects waiting for deletion, so tests run deferred deletes before checking what remains.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_float_title.h"
#include "core/UiCore/DockSystem/dock_frames.h"
#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/dock_window.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/screen_list.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "dock_test_support.h"

namespace norva::pylon::uicore {
namespace {

// The global position is worked out from the widget's place at the moment of the call, so a page
// or set that has just become its own window still gets matching local and global points. The
// buttons argument is the state after the event, which is why releases pass NoButton while presses
// and drags keep the default.
void send(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // Qt reports no causing button for a move; the held button appears only in the buttons state.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Taken from the skin rather than fixed here, so the presses at half this height stay in the
// middle of the strip whatever size the skin gives it.
int bandHeight()
{
    return CUIResMgr::getInstance()->size(QStringLiteral("siz_dock_tab_height_header"));
}

// Answers the next message box with the caption of one of its buttons, noting its title and text.
void answerNextBox(const QString& caption, QStringList* seen)
{
    // The timer cannot fire until an event loop runs, so it is armed before the action that opens
    // the box and fires inside the box's own loop. The list is held by pointer and must live until
    // then.
    QTimer::singleShot(0, [caption, seen] {
        // Gives the box about two seconds to appear, 200 rounds of 10 ms. After that it gives up
        // quietly, and the caller notices through an empty list.
        for (int round = 0; round < 200; ++round) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<CMessageBox*>(widget);
                if (box == nullptr || !box->isVisible()) {
                    continue;
                }
                seen->append(box->windowTitle());
                seen->append(box->textWidget()->text());
                for (CPushButton* button : box->buttons()) {
                    if (button->text() == caption) {
                        button->click();
                        return;
                    }
                }
            }
            QTest::qWait(10);
        }
    });
}

// Windows declared in a test body are destroyed before TearDown runs, whereas floating windows
// made on the heap may still be open. The panel source is a member, so it is still alive while
// those windows close and give their panels back.
class DockDrag : public ::testing::Test
{
protected:
    void SetUp() override { registerLayoutReader(); }
    void TearDown() override
    {
        for (IDockWindow* window : CDockWindowManager::instance()->windows()) {
            // The cast lets only real floating windows through; the test main windows are
            // registered with the same manager but are not of this type.
            if (auto* floating = dynamic_cast<CDockWindow*>(window)) {
                floating->close();  // its panels go back first; it deletes itself
            }
        }
        // Closing only schedules the deletion. Running it here keeps a dying window out of the
        // manager's list for the next test.
        test::runDeferredDeletes();
    }

    // Returns a set with no parent: the caller either puts it into a tree or holds it in a
    // unique_ptr. Pages follow the order of the keys, so the key at index 1 becomes tab 1.
    CDockWidget* tabSet(std::initializer_list<const char*> keys, int groupId = 1)
    {
        auto* widget = new CDockWidget(groupId);
        for (const char* key : keys) {
            // Taken from the pool as a layout would take it.
            IDockableWidget* panel = source.make(QString::fromUtf8(key));
            // Marks the panel as in use, which lets later checks tell a panel that moved from one
            // that was given back.
            panel->acquire();
            widget->addPanel(panel);
        }
        return widget;
    }

    // Builds the tree from layout XML and shows the window at a known size, so that hit tests by
    // coordinates have real geometry to work on. The parsed layout lives only until this returns;
    // the tree belongs to the window, and the returned pointer is just a view of its root.
    IDockElement* open(test::CTestDockWindow& window, const QString& xml, int width, int height)
    {
        std::unique_ptr<ILayoutElement> layout(test::parseLayout(xml));
        IDockElement* root = IDockElement::fromConfig(layout.get(), source.creator());
        window.setTree(root);
        window.resize(width, height);
        window.show();
        return root;
    }

    // Two one-tab sets "a" and "b" side by side, 601 x 400.
    CDockContainer* openRow(test::CTestDockWindow& window)
    {
        return dynamic_cast<CDockContainer*>(open(
            window,
            QStringLiteral(R"(<Container orientation="h" factor="1"><Widget factor="1"><Page id="a" param=""/></Widget>)"
                           R"(<Widget factor="1"><Page id="b" param=""/></Widget></Container>)"),
            601, 400));
    }

    int panelCount(test::CTestDockWindow& window)
    {
        // Starts at -1 so that a message nobody answers cannot pass for an empty window. The
        // handler writes its answer through the pointer.
        int count = -1;
        window.rootPanel()->handleMsg(msg::MsgDockPanelCount, 0, 0, QString(), &count);
        return count;
    }

    test::CFakePanelSource source;
};

// The set is 400 x 300. The point (10, 150) lies in the left strip and in the middle third of its
// height, 100 to 200, so the left zone lights. The point (10, 10) is in the same strip but outside
// that third. The bottom point has x = 200, within the middle third of the width, about 133 to
// 267.
TEST_F(DockDrag, EdgeZonesLightInTheMiddleThirdOfTheirStrips)
{
    test::CTestDockWindow window;
    CDockWidget* widget = tabSet({"a"});
    window.setTree(widget);
    window.resize(400, 300);
    window.show();
    // Never joins a tree, so the test owns it. The hit test records the target and zone on this
    // dragged set, not on the set under the cursor.
    std::unique_ptr<CDockWidget> dragged(tabSet({"b"}));
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));

    EXPECT_TRUE(widget->showDropIndicator(origin + QPoint(10, 150), dragged.get()));
    EXPECT_EQ(dragged->dropTarget(), widget);
    EXPECT_EQ(dragged->dropZone(), DockZoneLeft);
    EXPECT_FALSE(widget->navigator()->isHidden());
    // The indicator is placed in global coordinates, hence the mapped origin. The left strip is 50
    // wide, one eighth of 400, and runs the full height.
    EXPECT_EQ(widget->navigator()->geometry(), QRect(origin, QSize(50, 300)));
    const QImage red = widget->navigator()->grab().toImage();
    EXPECT_EQ(red.pixelColor(25, 150), QColor(255, 0, 0));

    EXPECT_FALSE(widget->showDropIndicator(origin + QPoint(10, 10), dragged.get())) << "the corner lights nothing";
    EXPECT_TRUE(widget->navigator()->isHidden());
    EXPECT_TRUE(widget->showDropIndicator(origin + QPoint(200, 150), dragged.get()));
    EXPECT_EQ(dragged->dropZone(), DockZoneCentre);
    EXPECT_EQ(widget->navigator()->geometry(), QRect(origin, QSize(400, 300)));
    EXPECT_TRUE(widget->showDropIndicator(origin + QPoint(200, 290), dragged.get()));
    EXPECT_EQ(dragged->dropZone(), DockZoneBottom);
    EXPECT_FALSE(widget->showDropIndicator(origin + QPoint(200, 150), widget)) << "never onto itself";
}

// Sweeps the whole container in 4-pixel steps, 151 points each way, and sorts each hit by who
// claimed it. In a row the children give up zones 0 and 1, in a column zones 2 and 3, because a
// drop there is the container's own business; the container itself offers all five.
TEST_F(DockDrag, TabSetsInAContainerOfferOnlyTheOtherDirectionsEdges)
{
    for (const char* orientation : {"h", "v"}) {
        SCOPED_TRACE(orientation);
        test::CTestDockWindow window;
        auto* top = dynamic_cast<CDockContainer*>(open(
            window,
            QStringLiteral(R"(<Container orientation="%1" factor="1"><Widget factor="1"><Page id="a" param=""/></Widget>)"
                           R"(<Widget factor="1"><Page id="b" param=""/></Widget></Container>)")
                .arg(QLatin1String(orientation)),
            601, 601));
        ASSERT_NE(top, nullptr);
        std::unique_ptr<CDockWidget> dragged(tabSet({"c"}));
        std::set<int> childZones;
        std::set<int> ownZones;
        const QPoint origin = top->mapToGlobal(QPoint(0, 0));
        for (int y = 0; y < 601; y += 4) {
            for (int x = 0; x < 601; x += 4) {
                // Points that light nothing are left out, so the sets hold only zones that were
                // really offered.
                if (!top->showDropIndicator(origin + QPoint(x, y), dragged.get())) {
                    continue;
                }
                (dragged->dropTarget() == top ? ownZones : childZones).insert(dragged->dropZone());
            }
        }
        const std::set<int> childWanted = orientation[0] == 'h' ? std::set<int>{2, 3, 4} : std::set<int>{0, 1, 4};
        EXPECT_EQ(childZones, childWanted);
        EXPECT_EQ(ownZones, (std::set<int>{0, 1, 2, 3, 4}));  // the four edges and the gap after child 0
    }
}

// Each drop grows the same tree, so the order matters. The gap drop makes "b" child 2 instead of
// child 1, the centre drop merges three pages into it, and the top drop wraps the whole row in a
// column.
TEST_F(DockDrag, DropsSplitMergeAndAskTheParent)
{
    test::CTestDockWindow window;
    CDockContainer* top = openRow(window);
    ASSERT_NE(top, nullptr);
    top->dropElement(tabSet({"gap"}), DockZoneCentre);  // the gap after child 0
    ASSERT_EQ(top->count(), 3);
    EXPECT_EQ(top->elementAt(1)->firstPanel()->key(), QStringLiteral("gap"));

    auto* b = dynamic_cast<CDockWidget*>(top->elementAt(2));
    b->dropElement(tabSet({"x", "y", "z"}), DockZoneCentre);
    ASSERT_EQ(b->tabControl()->count(), 4);
    // The last dropped page becomes current: "b" is tab 0 and "z" is tab 3.
    EXPECT_EQ(b->tabControl()->currentIndex(), 3);
    EXPECT_EQ(b->panelState(QStringLiteral("z")), 2);

    top->dropElement(tabSet({"top"}), DockZoneTop);  // "V" to the root panel: a new column
    test::runDeferredDeletes();
    auto* column = dynamic_cast<CDockContainer*>(window.rootPanel()->rootElement());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->orientation(), 2);
    ASSERT_EQ(column->count(), 2);
    EXPECT_EQ(column->elementAt(0)->firstPanel()->key(), QStringLiteral("top"));
    // The old row is the same object, moved down to child 1 rather than rebuilt, so its pointer
    // stays good.
    EXPECT_EQ(column->elementAt(1), top);
    // One each for "a", "b", "gap" and "top", plus "x", "y" and "z", makes seven.
    EXPECT_EQ(panelCount(window), 7);
}

// The drag mode tells the story: 2 after the press, 3 once the page is torn off, and back to 0
// when the button goes up first. Both conditions must hold, the cursor outside the tab and at
// least 15 pixels from the press.
TEST_F(DockDrag, ATabLeavesItsStripOnlyPastFifteenPixelsOutsideItsTab)
{
    test::CTestDockWindow window;
    CDockWidget* set = tabSet({"a", "b"});
    window.setTree(set);
    window.resize(500, 300);
    window.show();
    CDockTabControl* strip = set->tabControl();
    CDockTabPage* b = strip->tabAt(1);
    const QPoint press(b->tabX() + 10, bandHeight() / 2);

    // Inside the tab nothing happens, however far the cursor goes.
    send(strip, QEvent::MouseButtonPress, press);
    EXPECT_EQ(b->dragMode(), 2);
    send(b, QEvent::MouseMove, QPoint(b->tabRight() - 2, 1));
    EXPECT_EQ(strip->count(), 2);
    // 14 pixels straight down, outside the tab: still pressed.
    send(b, QEvent::MouseMove, press + QPoint(0, 14));
    // Proves that the 14-pixel point really is outside the tab. Otherwise the unchanged count
    // would only repeat the inside case and say nothing about the distance.
    ASSERT_FALSE(b->tabRect().contains(press + QPoint(0, 14)));
    EXPECT_EQ(strip->count(), 2);
    send(b, QEvent::MouseButtonRelease, press + QPoint(0, 14), Qt::NoButton);
    EXPECT_EQ(b->dragMode(), 0);
    EXPECT_EQ(b->pressPoint(), QPoint(-1, -1));
    EXPECT_EQ(b->parentWidget(), strip);

    // A fresh press is needed because the release cleared the press point to (-1, -1).
    send(strip, QEvent::MouseButtonPress, press);
    send(b, QEvent::MouseMove, press + QPoint(0, 15));
    EXPECT_EQ(b->dragMode(), 3);
    EXPECT_TRUE(b->isWindow());
    EXPECT_NEAR(b->windowOpacity(), 0.7, 0.01);
    EXPECT_EQ(strip->count(), 1);
    // A single remaining page is no longer drawn as a tab; from then on a drag takes the whole
    // set.
    EXPECT_FALSE(strip->tabAt(0)->isTabMode());
    EXPECT_TRUE(source.made[1]->inUse()) << "a torn-off tab keeps its panel";
}

TEST_F(DockDrag, ReleasedOutsideEveryWindowTheTabGetsAWindowOfItsOwnAndComesBack)
{
    test::CTestDockWindow window;
    window.setWindowTitle(QStringLiteral("主窗口"));
    CDockWidget* set = tabSet({"a", "b"});
    window.setTree(set);
    window.resize(500, 300);
    window.show();
    CDockTabPage* b = set->tabControl()->tabAt(1);
    const QPoint press(b->tabX() + 10, bandHeight() / 2);
    send(set->tabControl(), QEvent::MouseButtonPress, press);
    send(b, QEvent::MouseMove, press + QPoint(0, 40));
    ASSERT_EQ(b->dragMode(), 3);
    // Read before the release, since the page is docked into the new window afterwards and its
    // size is no longer the floating one.
    const QSize floatSize = b->size();
    QCursor::setPos(900, 700);
    b->move(900, 700);  // the drop test finds nothing out there
    // Counted just before the release, so the check sees exactly one new window whatever else is
    // registered.
    const int before = CDockWindowManager::instance()->windows().size();
    send(b, QEvent::MouseButtonRelease, b->mapFromGlobal(QPoint(910, 710)), Qt::NoButton);
    test::runDeferredDeletes();
    ASSERT_EQ(CDockWindowManager::instance()->windows().size(), before + 1);
    CDockWindow* floating = nullptr;
    for (IDockWindow* registered : CDockWindowManager::instance()->windows()) {
        floating = floating != nullptr ? floating : dynamic_cast<CDockWindow*>(registered);
    }
    ASSERT_NE(floating, nullptr);
    EXPECT_FALSE(floating->isMainWindow());
    EXPECT_EQ(floating->groupId(), 1);
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(floating->rootPanel()->panelState(QStringLiteral("b")), 2);
    EXPECT_EQ(panelCount(window), 1);
    // Matches the frame: a 20-pixel margin on both sides gives 40, and with the 33-pixel title
    // above the content 2 x 20 + 33 gives 73.
    EXPECT_EQ(floating->minimumSize(), QSize(40, 73));
    // The source window's title and key, where the floating element was.
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("主窗口"));
    EXPECT_EQ(floating->key(), QStringLiteral("test_window"));
    // Dropped beyond the screen: the window lies inside the one it is nearest to.
    EXPECT_EQ(floating->geometry(),
              placeFloatingRect(windowScreens(), QRect(QPoint(900, 700), floatSize), QPoint(900, 700)));
    // Checked apart from the placement function, so an error there could not satisfy both
    // expectations at once.
    EXPECT_TRUE(windowScreens().availableGeometry(-1).contains(floating->geometry()));

    // The window deletes itself once its panels are back, so only a guarded pointer can be asked
    // about it afterwards.
    QPointer<CDockWindow> gone(floating);
    floating->backToMainButton()->click();
    test::runDeferredDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(panelCount(window), 2);
    EXPECT_EQ(dynamic_cast<CDockWidget*>(window.rootPanel()->rootElement())->tabControl()->count(), 2);
}

// With one page there is no tab to tear off, so the same press and move on the strip act on the
// set, and the set's drag mode changes. The events keep going to its strip after it has become a
// window.
TEST_F(DockDrag, AOnePageSetIsDraggedWholeAndDroppedOnAnEdge)
{
    test::CTestDockWindow window;
    CDockContainer* top = openRow(window);
    ASSERT_NE(top, nullptr);
    auto* b = dynamic_cast<CDockWidget*>(top->elementAt(1));
    const QPoint press(100, bandHeight() / 2);
    send(b->tabControl(), QEvent::MouseButtonPress, press);
    EXPECT_EQ(b->dragMode(), 2);
    send(b->tabControl(), QEvent::MouseMove, press + QPoint(0, 30));
    EXPECT_EQ(b->dragMode(), 3);
    EXPECT_TRUE(b->isWindow());
    // Taking "b" out leaves the row with one child, so it collapses. The root is read again from
    // the window below, since the old container pointer may no longer be valid.
    test::runDeferredDeletes();
    EXPECT_EQ(window.rootPanel()->rootElement()->firstPanel()->key(), QStringLiteral("a")) << "the container collapsed";

    // Dropped back onto the left edge of what is left.
    IDockElement* root = window.rootPanel()->rootElement();
    const QPoint target = root->mapToGlobal(QPoint(10, 200));
    // Leaves the target and zone on the dragged set before the release. The point (10, 200) is in
    // the left strip, in the middle third of a height of 400, so "b" comes back as child 0.
    EXPECT_TRUE(root->showDropIndicator(target, b));
    send(b->tabControl(), QEvent::MouseButtonRelease, b->tabControl()->mapFromGlobal(target), Qt::NoButton);
    test::runDeferredDeletes();
    auto* rebuilt = dynamic_cast<CDockContainer*>(window.rootPanel()->rootElement());
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_EQ(rebuilt->count(), 2);
    EXPECT_EQ(rebuilt->elementAt(0)->firstPanel()->key(), QStringLiteral("b"));
    EXPECT_TRUE(root->navigator()->isHidden());
}

// The emptied window has to outlive the drag that began in it, so deferred deletes run once in
// mid-drag, where it must survive, and once after the release, where it must be gone.
TEST_F(DockDrag, AFloatingWindowEmptiedByADragClosesAtItsEnd)
{
    test::CTestDockWindow window;
    window.setTree(tabSet({"a"}));
    window.resize(500, 300);
    window.show();
    auto* floating = new CDockWindow(QString(), QString(), tabSet({"x"}));
    floating->setGeometry(600, 100, 400, 300);
    floating->show();
    QPointer<CDockWindow> gone(floating);
    auto* x = dynamic_cast<CDockWidget*>(floating->rootPanel()->rootElement());
    ASSERT_NE(x, nullptr);

    const QPoint press(100, bandHeight() / 2);
    send(x->tabControl(), QEvent::MouseButtonPress, press);
    send(x->tabControl(), QEvent::MouseMove, press + QPoint(0, 30));
    ASSERT_EQ(x->dragMode(), 3);
    EXPECT_EQ(floating->rootPanel()->rootElement(), nullptr);
    test::runDeferredDeletes();
    EXPECT_FALSE(gone.isNull()) << "an emptied window waits for the end of the drag";

    IDockElement* target = window.rootPanel()->rootElement();
    const QPoint centre = target->mapToGlobal(QPoint(250, 150));
    // The update takes no position, so the real cursor must be over the target first. The point is
    // the centre of a 500 x 300 window.
    QCursor::setPos(centre);
    ASSERT_TRUE(x->updateDropTarget());
    EXPECT_EQ(x->dropTarget(), target);
    EXPECT_EQ(x->dropZone(), DockZoneCentre);
    send(x->tabControl(), QEvent::MouseButtonRelease, x->tabControl()->mapFromGlobal(centre), Qt::NoButton);
    test::runDeferredDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(panelCount(window), 2);
    EXPECT_EQ(window.rootPanel()->panelState(QStringLiteral("x")), 2);
    EXPECT_TRUE(target->navigator()->isHidden());
}

// The dragged set is of group 1 and the cursor sits in the centre of all four rectangles, 100 +
// 200 across and 100 + 150 down. Either of the two shown group 1 windows may win; what counts is
// that exactly one lights up.
TEST_F(DockDrag, OnlyTheFirstShownWindowOfTheGroupLightsUp)
{
    // Three windows over each other: two of group 1, one of group 2, and a hidden one of group 1.
    test::CTestDockWindow first(1, true);
    test::CTestDockWindow second(1, false);
    test::CTestDockWindow other(2, true);
    test::CTestDockWindow hidden(1, false);
    for (test::CTestDockWindow* window : {&first, &second, &other, &hidden}) {
        // Each window gets a set of its own group, so group 2 is ruled out by its group and the
        // hidden window only by not being shown.
        window->setTree(tabSet({"p"}, window->groupId()));
        window->setGeometry(100, 100, 400, 300);
    }
    first.show();
    second.show();
    other.show();
    std::unique_ptr<CDockWidget> dragged(tabSet({"d"}));
    QCursor::setPos(300, 250);
    ASSERT_TRUE(dragged->updateDropTarget());
    int lit = 0;
    for (test::CTestDockWindow* window : {&first, &second, &other, &hidden}) {
        const bool shown = !window->rootPanel()->rootElement()->navigator()->isHidden();
        lit += shown ? 1 : 0;
        if (shown) {
            EXPECT_EQ(dragged->dropTarget(), window->rootPanel()->rootElement());
            EXPECT_EQ(window->groupId(), 1);
            EXPECT_NE(window, &hidden);
        }
    }
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(dragged->dropZone(), DockZoneCentre);
}

// The move that would detach the page asks the user instead. Agreeing sends the lock signal with
// false but does not resume the drag: both pages stay and the mode returns to 0, so the user has
// to start again.
TEST_F(DockDrag, ALockedLayoutAsksToUnlockAndDetachesNothing)
{
    test::CTestDockWindow window;
    CDockWidget* set = tabSet({"a", "b"});
    window.setTree(set);
    window.resize(500, 300);
    window.show();
    set->setLayoutEditable(false);
    QSignalSpy lock(CDockWindowManager::instance(), &CDockWindowManager::sigLock);
    QStringList seen;
    // Must be armed before the move, because the question is asked and answered inside that one
    // event; the list is checked straight after it.
    answerNextBox(QStringLiteral("确定"), &seen);
    CDockTabPage* b = set->tabControl()->tabAt(1);
    const QPoint press(b->tabX() + 10, bandHeight() / 2);
    send(set->tabControl(), QEvent::MouseButtonPress, press);
    send(b, QEvent::MouseMove, press + QPoint(0, 20));
    EXPECT_EQ(set->tabControl()->count(), 2);
    EXPECT_EQ(b->dragMode(), 0);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("提示"), QStringLiteral("如需拖动改变布局，需先解锁布局。是否解锁？")}));
    ASSERT_EQ(lock.size(), 1);
    EXPECT_FALSE(lock.first().first().toBool());
}

// Orientation 1 lays the children side by side and 2 stacks them, and the helper turns one
// distance along the split into a point for either. Of 301 pixels the children share 300, so the
// splitter starts at 150.
TEST_F(DockDrag, SplittersKeepTwentyOnePixelsAndAskWhenLocked)
{
    for (int orientation : {1, 2}) {
        SCOPED_TRACE(orientation);
        test::CTestDockWindow window;
        auto* top = new CDockContainer(1, orientation);
        top->appendElement(tabSet({"a"}));
        top->appendElement(tabSet({"b"}));
        window.setTree(top);
        window.resize(301, 301);
        window.show();
        const auto at = [orientation](int along) { return orientation == 1 ? QPoint(along, 100) : QPoint(100, along); };

        // Hovering the band over a child gives that child the split cursor.
        IDockableWidget* panel = top->elementAt(0)->firstPanel();
        // 148 is still inside the first child but close enough to the splitter to count as its
        // band, so the child panel has to show the split cursor itself.
        const QPoint onChild = panel->mapFrom(top, at(148));
        send(panel, QEvent::MouseMove, onChild, Qt::NoButton);
        EXPECT_EQ(panel->cursor().shape(), orientation == 1 ? Qt::SplitHCursor : Qt::SplitVCursor);

        send(top, QEvent::MouseButtonPress, at(150));
        EXPECT_TRUE(top->isSplitterDragging());
        send(top, QEvent::MouseMove, at(10), Qt::LeftButton);
        // The drag asks for 10, but the first child stops at 21 and the second gets the rest, 300
        // - 21 = 279.
        EXPECT_EQ(top->sizes(), (QVector<double>{21, 279}));
        send(top, QEvent::MouseButtonRelease, at(10), Qt::NoButton);
        EXPECT_FALSE(top->isSplitterDragging());

        top->setLayoutEditable(false);
        QStringList seen;
        // The splitter now lies just past the 21 pixels of the first child, so the press at 22
        // lands in its band. While locked, a move of 14 pixels does nothing and one of 15 asks.
        send(top, QEvent::MouseButtonPress, at(22));
        send(top, QEvent::MouseMove, at(22 + 14), Qt::LeftButton);
        EXPECT_EQ(top->sizes(), (QVector<double>{21, 279}));
        EXPECT_TRUE(seen.isEmpty());
        answerNextBox(QStringLiteral("取消"), &seen);
        send(top, QEvent::MouseMove, at(22 + 15), Qt::LeftButton);
        // Reading with value() gives an empty string if no box came, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(seen.value(0), QStringLiteral("提示"));
        EXPECT_FALSE(top->isSplitterDragging());
        EXPECT_EQ(top->sizes(), (QVector<double>{21, 279}));
    }
}

// Two main windows are open, so picking simply the first one would show up as a wrong count. The
// floating set is of group 2 and joins that window's row as a third child, kept whole with both
// its pages: 2 + 2 = 4 panels there, still 1 in the other.
TEST_F(DockDrag, BackToMainFindsItsOwnGroupsMainWindow)
{
    test::CTestDockWindow first(1, true);
    test::CTestDockWindow second(2, true);
    open(first, QStringLiteral(R"(<Widget factor="1"><Page id="one" param=""/></Widget>)"), 300, 200);
    open(second,
         QStringLiteral(R"(<Container orientation="h" factor="1"><Widget factor="1"><Page id="a" param=""/></Widget>)"
                        R"(<Widget factor="1"><Page id="b" param=""/></Widget></Container>)"),
         300, 200);
    auto* floating = new CDockWindow(QStringLiteral("t"), QStringLiteral("k"), tabSet({"x", "y"}, 2));
    floating->resize(300, 200);
    floating->show();
    EXPECT_EQ(floating->groupId(), 2);
    QPointer<CDockWindow> gone(floating);
    floating->backToMain();
    test::runDeferredDeletes();
    EXPECT_TRUE(gone.isNull());
    auto* top = dynamic_cast<CDockContainer*>(second.rootPanel()->rootElement());
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->count(), 3);
    EXPECT_EQ(top->elementAt(2)->panels().size(), 2);
    EXPECT_EQ(panelCount(second), 4);
    EXPECT_EQ(panelCount(first), 1);

    // Without a main window of its group nothing moves and the window stays.
    auto* lonely = new CDockWindow(QStringLiteral("t"), QStringLiteral("k"), tabSet({"z"}, 7));
    // No window has group 7, so the call must leave the set where it is. The test then closes the
    // window itself.
    lonely->backToMain();
    test::runDeferredDeletes();
    EXPECT_EQ(lonely->rootPanel()->panels().size(), 1);
    lonely->close();
}

// Checks the title layout in the normal, maximized and restored states, then that closing releases
// all three panels to the source without destroying any.
TEST_F(DockDrag, AFloatingWindowLaysOutItsTitleButtonsAndGivesItsPanelsBackWhenClosed)
{
    auto* floating = new CDockWindow(QString(), QString(), tabSet({"p", "q", "r"}));
    floating->setGeometry(100, 100, 400, 300);
    floating->show();
    QMap<int, CPushButton*> buttons;
    for (CPushButton* button : floating->findChildren<CPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        buttons.insert(button->id(), button);
    }
    // The map keeps its keys sorted, so the comparison does not depend on the order in which the
    // buttons were created.
    ASSERT_EQ(buttons.keys(), (QList<int>{0, 201, 202, 203}));
    // Right to left from 15 px inside the frame, neighbours overlapping by one pixel.
    const auto expectLaidOut = [&](int m) {
        EXPECT_EQ(floating->rootPanel()->geometry(),
                  QRect(m, m + 33, floating->width() - 2 * m, floating->height() - 2 * m - 33));
        int c = floating->width() - m - 15;
        for (int id : {203, 202, 201, 0}) {
            EXPECT_EQ(buttons[id]->pos(), QPoint(c - buttons[id]->width(), m)) << id;
            c = buttons[id]->x() + 1;
        }
    };
    expectLaidOut(20);
    floating->maximizeOnScreen(0);
    EXPECT_TRUE(floating->isMaximized());
    expectLaidOut(0);
    floating->restoreGeometry(QRect(100, 100, 400, 300));
    expectLaidOut(20);

    // Cleared so that only releases caused by the close are counted, one for each of the three
    // pages.
    source.journal.clear();
    QPointer<CDockWindow> gone(floating);
    buttons[203]->click();
    test::runDeferredDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(source.journal.filter(QStringLiteral("release")).size(), 3);
    for (const QPointer<test::CFakePanel>& panel : source.made) {
        EXPECT_FALSE(panel.isNull()) << "no panel is destroyed";
        EXPECT_FALSE(panel->inUse());
    }
}

// A set with no header has no strip to grab, so a bar floats over the panel while the cursor is in
// the band. Hiding depends on polling the real cursor, so the test moves it and calls the tick
// directly instead of waiting 500 ms.
TEST_F(DockDrag, HeaderlessPanelsGetAFloatingTitleWhileTheCursorIsInTheBand)
{
    test::CTestDockWindow window;
    auto* set = new CDockWidget(1);
    // Built directly rather than through the fixture's helper, because it needs the extra flag,
    // and still added to the source's list of panels.
    source.made.append(new test::CFakePanel(QStringLiteral("mt5Mask"), &source.journal, true));
    set->addPanel(source.made.last());
    window.setTree(set);
    window.resize(400, 300);
    window.show();
    CDockTabControl* strip = set->tabControl();
    EXPECT_EQ(strip->headerHeight(), 0);
    IDockableWidget* panel = set->firstPanel();
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 400, 300));

    // The cursor is placed where the event says it is, since later ticks look at the cursor and
    // not at the event.
    QCursor::setPos(strip->mapToGlobal(QPoint(100, 5)));
    send(panel, QEvent::MouseMove, QPoint(100, 5), Qt::NoButton);
    CFloatDockTitleWidget* title = strip->floatTitle();
    ASSERT_TRUE(title->isVisible());
    EXPECT_TRUE(title->isPolling());
    ASSERT_NE(title->findChild<QTimer*>(), nullptr);
    EXPECT_EQ(title->findChild<QTimer*>()->interval(), 500);
    EXPECT_TRUE(strip->floatTitleButtons()->isVisible());
    EXPECT_EQ(title->geometry(), QRect(0, 0, 400 - 40, bandHeight()));
    QImage veil(title->size(), QImage::Format_ARGB32);
    veil.fill(Qt::transparent);
    // Drawing the children without the window background leaves the image transparent beneath, so
    // the alpha read is the bar's own. The colours get a tolerance of 2 because at alpha 80 the
    // premultiplied rounding can shift a channel slightly.
    title->render(&veil, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor painted = veil.pixelColor(10, 5);
    EXPECT_NEAR(painted.red(), 200, 2);
    EXPECT_NEAR(painted.green(), 214, 2);
    EXPECT_NEAR(painted.blue(), 229, 2);
    EXPECT_NEAR(painted.alpha(), 80, 1);

    // Beside the bar but inside the band's height it stays; 5 px below it goes on the next tick.
    QCursor::setPos(strip->mapToGlobal(QPoint(395, bandHeight())));
    title->slotTimeOut();
    EXPECT_TRUE(title->isVisible());
    QCursor::setPos(strip->mapToGlobal(QPoint(100, bandHeight() + 5)));
    title->slotTimeOut();
    EXPECT_FALSE(title->isVisible());
    EXPECT_FALSE(strip->floatTitleButtons()->isVisible());
    EXPECT_FALSE(title->isPolling());

    // Such a set never offers its centre, and a centre drop onto it goes to its right.
    std::unique_ptr<CDockWidget> dragged(tabSet({"d"}));
    // The point is the exact centre of 400 x 300, which an ordinary set would accept.
    EXPECT_FALSE(set->showDropIndicator(set->mapToGlobal(QPoint(200, 150)), dragged.get()));
    set->dropElement(tabSet({"q"}), DockZoneCentre);
    test::runDeferredDeletes();
    auto* row = dynamic_cast<CDockContainer*>(window.rootPanel()->rootElement());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->orientation(), 1);
    ASSERT_EQ(row->count(), 2);
    EXPECT_EQ(row->elementAt(0), set);
    EXPECT_EQ(row->elementAt(1)->firstPanel()->key(), QStringLiteral("q"));

    // The bar's close button closes the set.
    for (CPushButton* button : strip->floatTitleButtons()->findChildren<CPushButton*>()) {
        if (button->id() == 0) {
            button->click();
        }
    }
    test::runDeferredDeletes();
    // With the set closed the row has one child left and collapses, so "q" has to be found through
    // the window and not through the earlier row pointer.
    ASSERT_NE(window.rootPanel()->rootElement(), nullptr);
    EXPECT_EQ(window.rootPanel()->rootElement()->firstPanel()->key(), QStringLiteral("q"));
}

// The command acts on the current page, so tab 1 is selected first. It is used twice: on a set
// with a page to spare, which stays, and on a set with one page, which disappears from the tree.
TEST_F(DockDrag, TheFloatCommandPutsTheCurrentPageIntoAWindowOfItsOwn)
{
    test::CTestDockWindow window;
    auto* top = dynamic_cast<CDockContainer*>(open(
        window,
        QStringLiteral(R"(<Container orientation="h" factor="1"><Widget factor="1"><Page id="a" param=""/>)"
                       R"(<Page id="b" param=""/></Widget><Widget factor="1"><Page id="c" param=""/></Widget></Container>)"),
        601, 400));
    ASSERT_NE(top, nullptr);
    // Asks the manager afresh on each call, because windows are added between the checks.
    const auto floatingWindows = [] {
        QList<CDockWindow*> found;
        for (IDockWindow* registered : CDockWindowManager::instance()->windows()) {
            if (auto* floating = dynamic_cast<CDockWindow*>(registered)) {
                found.append(floating);
            }
        }
        return found;
    };
    auto* ab = dynamic_cast<CDockWidget*>(top->elementAt(0));
    ab->setCurrentTab(1);
    ab->handleMsg(msg::MsgCommand, 2, 0, QString(), nullptr);
    test::runDeferredDeletes();
    ASSERT_EQ(floatingWindows().size(), 1);
    EXPECT_EQ(floatingWindows().first()->rootPanel()->panelState(QStringLiteral("b")), 2);
    EXPECT_EQ(ab->tabControl()->count(), 1);

    // The last page of a set: the set goes and its container collapses.
    auto* c = dynamic_cast<CDockWidget*>(top->elementAt(1));
    c->handleMsg(msg::MsgCommand, 2, 0, QString(), nullptr);
    test::runDeferredDeletes();
    EXPECT_EQ(floatingWindows().size(), 2);
    // Compares pointers: the surviving set itself becomes the root, it is not rebuilt.
    EXPECT_EQ(window.rootPanel()->rootElement(), ab);
    EXPECT_EQ(panelCount(window), 1);
    for (const QPointer<test::CFakePanel>& panel : source.made) {
        // Floating moves panels without giving them back, so the two floated ones count as in use
        // as well.
        EXPECT_TRUE(panel->inUse());
    }
}

// A page of a set as large as the whole dock, floated: its window lies inside the screen, two
// thirds of it at most, and a layout's restore of that rectangle puts it back there.
TEST_F(DockDrag, AFloatedPageOfAFullScreenSetLiesInsideTheScreen)
{
    const QRect screen(0, 0, 1920, 1040);
    // A fixed screen makes the expected size independent of the machine. It is set before the
    // windows exist so that all placement here uses it.
    setWindowScreens(std::make_shared<CFixedScreenList>(QVector<QRect>{screen}, 0));
    test::CTestDockWindow window;
    auto* set = dynamic_cast<CDockWidget*>(open(
        window, QStringLiteral(R"(<Widget factor="1"><Page id="a" param=""/><Page id="b" param=""/></Widget>)"),
        1860, 1016));
    ASSERT_NE(set, nullptr);
    // At (600, 300) a window of 1860 x 1016 reaches far past the right and bottom edges, so a page
    // floated at its old place and size would not fit the screen.
    window.move(600, 300);
    set->setCurrentTab(1);
    set->handleMsg(msg::MsgCommand, 2, 0, QString(), nullptr);
    test::runDeferredDeletes();
    CDockWindow* floating = nullptr;
    for (IDockWindow* registered : CDockWindowManager::instance()->windows()) {
        if (auto* found = dynamic_cast<CDockWindow*>(registered)) {
            floating = found;
        }
    }
    ASSERT_NE(floating, nullptr);
    const QRect placed = floating->geometry();
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                         << placed.height();
    // Two thirds of 1920 is 1280, and two thirds of 1040 is 693.3, cut to 693.
    EXPECT_EQ(placed.size(), QSize(1280, 693));
    floating->restoreGeometry(placed);
    EXPECT_EQ(floating->geometry(), placed);
    // The screen list is shared state, so the fixed one is taken out again before other tests
    // place windows.
    setWindowScreens(nullptr);
}

}  // namespace
}  // namespace norva::pylon::uicore
