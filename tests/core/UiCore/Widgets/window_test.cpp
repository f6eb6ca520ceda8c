/*
 * Checks window placement on made-up screens, the Enter key test and the custom window itself. The
 * ScreenList tests call plain functions that take a screen list and rectangles and return the
 * result, so they need no window. The WindowTest cases install a one-screen list, show a real
 * window and drive it through chain messages and mouse events sent straight to it. Each expected
 * rectangle follows from the screen constants and the start geometry in makeWindow, so changing
 * either one changes many numbers below.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <memory>

#include "core/UiCore/Widgets/base_window.h"
#include "core/UiCore/Widgets/key_events.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/screen_list.h"

namespace norva::pylon::uicore {
namespace {

// The two screens touch: A covers x 0 to 1919 and B covers x 1920 to 4479. B is also taller, so
// the centred positions differ between them.
const QRect kScreenA(0, 0, 1920, 1040);
const QRect kScreenB(1920, 0, 2560, 1400);

TEST(ScreenList, ConfirmRectInScreen)
{
    // The second argument names entry 0 as the primary screen. Results report the primary as -1
    // rather than 0, and B as 1.
    const CFixedScreenList screens({kScreenA, kScreenB}, 0);
    struct Case
    {
        QRect in;
        QRect out;
        int screen;
    };
    // A rectangle on no screen is centred on the primary: (1920 - 300) / 2 = 810 and (1040 - 200)
    // / 2 = 420. The last one has 120 of its 400 columns on A and 280 on B, so it is centred on B:
    // 1920 + (2560 - 400) / 2 and (1400 - 300) / 2 = 550.
    const Case cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600), -1},  // the primary entry comes first
        {QRect(2000, 100, 800, 600), QRect(2000, 100, 800, 600), 1},
        {QRect(1000, 0, 4000, 3000), kScreenB, 1},                    // larger than every screen
        {QRect(10000, 10000, 300, 200), QRect(810, 420, 300, 200), -1},  // on no screen
        {QRect(1800, 100, 400, 300), QRect(1920 + 1080, 550, 400, 300), 1},  // mostly on B
    };
    for (const Case& c : cases) {
        const ScreenFit fit = confirmRectInScreen(screens, c.in);
        EXPECT_EQ(fit.rect, c.out) << c.in.x() << "," << c.in.y();
        EXPECT_EQ(fit.screen, c.screen) << c.in.x() << "," << c.in.y();
    }
    // An index past the end becomes the last screen, and one below -1 becomes -1.
    EXPECT_EQ(clampScreenIndex(screens, 5), 1);
    EXPECT_EQ(clampScreenIndex(screens, -3), -1);
    EXPECT_EQ(screenHoldingMost(screens, QRect(1800, 100, 400, 300)), 1);
    // Here -1 means that no screen holds any part of the rectangle.
    EXPECT_EQ(screenHoldingMost(screens, QRect(-900, -900, 10, 10)), -1);
}

TEST(ScreenList, AFloatedRectangleLiesInsideTheScreenItIsDroppedOn)
{
    const CFixedScreenList screens({kScreenA, kScreenB}, 0);
    struct Case
    {
        const char* name;
        QRect in;
        QPoint drop;
        QRect out;
    };
    // The drop point picks the screen, then the rectangle is pushed inside it. The whole dock is
    // cut to two thirds of A, 1280 x 693, and ends in its lower right corner: 1920 - 1280 = 640
    // and 1040 - 693 = 347. The one over the right edge moves to 1920 - 400 = 1520. On B the
    // limits are x 1920 and y 1400 - 600 = 800. A drop point above every screen still leads to A.
    const Case cases[] = {
        {"small and inside stays", QRect(100, 100, 400, 300), QPoint(150, 120), QRect(100, 100, 400, 300)},
        {"the whole dock shrinks and moves in", QRect(900, 500, 1860, 1016), QPoint(1000, 520),
         QRect(640, 347, 1280, 693)},
        {"over the right edge of A", QRect(1700, 200, 400, 300), QPoint(1750, 220), QRect(1520, 200, 400, 300)},
        {"dropped on B", QRect(1800, 1300, 800, 600), QPoint(2000, 1350), QRect(1920, 800, 800, 600)},
        {"above every screen", QRect(300, -400, 400, 300), QPoint(320, -380), QRect(300, 0, 400, 300)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeFloatingRect(screens, c.in, c.drop), c.out) << c.name;
    }
}

TEST(ScreenList, MaximizeRecordsTheNormalGeometryOnlyWhenNotMaximised)
{
    const CFixedScreenList screens({kScreenA, kScreenB}, 0);
    const MaximizePlan first = planMaximize(screens, 1, false, QRect(10, 10, 400, 300), QRect());
    // The 400 x 300 rectangle is not what gets recorded here. The one to restore is 1500 x 965,
    // centred on B: (2560 - 1500) / 2 = 530 and (1400 - 965) / 2 = 217, rounded down.
    EXPECT_EQ(first.normalGeometry, QRect(1920 + 530, 217, 1500, 965));
    EXPECT_EQ(first.geometry, kScreenB);
    EXPECT_EQ(first.screen, 1);
    // Maximised again on the other screen: the rectangle to restore stays.
    const MaximizePlan second = planMaximize(screens, 0, true, first.geometry, first.normalGeometry);
    // Recording the current geometry here would store the full screen, and a later restore would
    // change nothing.
    EXPECT_EQ(second.normalGeometry, first.normalGeometry);
    EXPECT_EQ(second.geometry, kScreenA);
    // From a restored window the current geometry is recorded.
    const MaximizePlan third = planMaximize(screens, -1, false, QRect(50, 60, 700, 500), first.normalGeometry);
    EXPECT_EQ(third.normalGeometry, QRect(50, 60, 700, 500));
}

TEST(ScreenList, ReleasedTitleBarSnapsBelowTheScreenTop)
{
    // The second screen starts 200 px higher than A, so the topmost top is -200 while A's top is
    // 0.
    const CFixedScreenList screens({kScreenA, QRect(1920, -200, 1080, 1900)}, 0);
    // The offset is the cursor's place inside the window. A snap takes x from cursor minus offset,
    // 2000 - 50 = 1950, and y from the screen's top. Without a snap the last argument comes back
    // as it is.
    const QPoint offset(50, 30);
    const QPoint here(400, 300);
    // Above the topmost screen's top (plus 10 px).
    EXPECT_EQ(snapToScreenTop(screens, QPoint(2000, -195), offset, here), QPoint(1950, -200));
    // Less than 40 px above a lower screen's top.
    EXPECT_EQ(snapToScreenTop(screens, QPoint(500, -10), offset, here), QPoint(450, 0));
    // Far from every top.
    EXPECT_EQ(snapToScreenTop(screens, QPoint(500, 300), offset, here), here);
    // An empty screen list has no top to snap to, so the position stays.
    EXPECT_EQ(snapToScreenTop(CFixedScreenList({}, 0), QPoint(500, -300), offset, here), here);
}

TEST(KeyEvents, EnterKeys)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool enter;
    };
    // 0x010000BA counts as Enter only together with the keypad modifier. Space with the same
    // modifier does not, so the modifier alone is not enough.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},         {Qt::Key_Enter, Qt::KeypadModifier, true},
        {0x010000BA, Qt::KeypadModifier, true},         {0x010000BA, Qt::NoModifier, false},
        {Qt::Key_Tab, Qt::NoModifier, false},           {Qt::Key_Space, Qt::KeypadModifier, false},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(isEnterKeyEvent(&event), c.enter) << std::hex << c.key;
    }
    EXPECT_FALSE(isEnterKeyEvent(nullptr));
}

class WindowTest : public ::testing::Test
{
protected:
    // The screen list is set outside the window and outlives a single test, so TearDown has to
    // take it back.
    void SetUp() override { setWindowScreens(std::make_shared<CFixedScreenList>(QVector<QRect>{kScreenA}, 0)); }
    void TearDown() override { setWindowScreens(nullptr); }

    static std::unique_ptr<CCustomWindow> makeWindow()
    {
        auto window = std::make_unique<CCustomWindow>(33, 20, "img_dock_window", 0, "img_dock_window_max", 23, 61, 58,
                                                      63, QString(), QStringLiteral("dock"));
        window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window->setMinimumSize(200, 150);
        // The window covers x 100 to 699 and y 300 to 699. The global points in the mouse tests
        // are chosen against this rectangle.
        window->setGeometry(100, 300, 600, 400);
        window->show();
        return window;
    }

    // Takes global points and maps them at the moment of sending, so a window that has moved
    // during a drag still gets the right local position. The caller gives the buttons still held,
    // which is none for a release.
    static void mouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // Sends the command number as the first message argument and returns whether the window
    // handled it.
    static bool command(CCustomWindow& window, std::uint32_t w)
    {
        return window.handleMsg(msg::MsgCommand, w, 0, QString(), nullptr);
    }
};

TEST_F(WindowTest, QueriesOfTheChain)
{
    auto window = makeWindow();
    window->setWindowTitle(QStringLiteral("行情"));
    QString text = QStringLiteral("x");
    // A query without a place for the answer still counts as handled and must not write through
    // the null pointer.
    EXPECT_TRUE(window->handleMsg(msg::MsgQueryWindowKey, 0, 0, QString(), nullptr));
    EXPECT_TRUE(window->handleMsg(msg::MsgQueryWindowKey, 0, 0, QString(), &text));
    EXPECT_EQ(text, QStringLiteral("dock"));
    EXPECT_TRUE(window->handleMsg(msg::MsgQueryWindowTitle, 0, 0, QString(), &text));
    EXPECT_EQ(text, QStringLiteral("行情"));
    QWidget* found = nullptr;
    EXPECT_TRUE(window->handleMsg(msg::MsgQueryWindowWidget, 0, 0, QString(), &found));
    EXPECT_EQ(found, window.get());
    for (std::uint32_t code : {msg::MsgMouseMove, msg::MsgMousePress, msg::MsgMouseRelease}) {
        EXPECT_TRUE(window->handleMsg(code, 0, 0, QString(), nullptr));
    }
    // A message the window does not know is reported as unhandled.
    EXPECT_FALSE(window->handleMsg(msg::MsgTableLayout, 0, 0, QString(), nullptr));
}

TEST_F(WindowTest, CommandsMaximiseRestoreAndClose)
{
    auto window = makeWindow();
    EXPECT_EQ(window->frameMargin(), 20);
    // 202 is a toggle: it maximises here and restores when sent again below.
    EXPECT_TRUE(command(*window, 202));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->geometry(), kScreenA);
    // The frame margin of 20 disappears while maximised, so the content reaches the screen edge.
    EXPECT_EQ(window->frameMargin(), 0);
    // The restore size is centred on A: (1920 - 1500) / 2 = 210 and (1040 - 965) / 2 = 37, rounded
    // down.
    EXPECT_EQ(window->normalGeometry(), QRect(210, 37, 1500, 965));
    // Maximising a second time must keep the recorded rectangle, or the restore below would give
    // the full screen.
    window->maximizeOnScreen(0);
    EXPECT_EQ(window->normalGeometry(), QRect(210, 37, 1500, 965));
    EXPECT_TRUE(command(*window, 202));
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), QRect(210, 37, 1500, 965));

    const QRect before = window->geometry();
    // 204 is accepted but changes neither geometry nor visibility.
    EXPECT_TRUE(command(*window, 204));
    EXPECT_EQ(window->geometry(), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(command(*window, 201));
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    window->showNormal();
    EXPECT_TRUE(command(*window, 203));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, DragRestoresAMaximisedWindowAfterFivePixels)
{
    auto window = makeWindow();
    window->maximize();
    ASSERT_TRUE(window->isMaximized());
    // The distance is a straight line from the press point. (3, 4) is exactly 5 px and not yet
    // enough, although its x and y add up to 7; (6, 0) is 6 px and restores. Counted from the
    // previous move it would again be just 5.
    const QPoint press(400, 10);
    mouse(window.get(), QEvent::MouseButtonPress, press, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseMove, press + QPoint(3, 4), Qt::LeftButton);  // 5 px
    EXPECT_TRUE(window->isMaximized());
    mouse(window.get(), QEvent::MouseMove, press + QPoint(6, 0), Qt::LeftButton);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->size(), QSize(1500, 965));
    mouse(window.get(), QEvent::MouseButtonRelease, press + QPoint(6, 0), Qt::NoButton);
}

TEST_F(WindowTest, ReleaseNearTheTopSnapsAndBandsAreThreePixels)
{
    auto window = makeWindow();
    // Title bar drag up to the screen top, released 5 px below it.
    mouse(window.get(), QEvent::MouseButtonPress, QPoint(150, 330), Qt::LeftButton);
    mouse(window.get(), QEvent::MouseMove, QPoint(150, 5), Qt::LeftButton);
    // The press was 50 right of and 30 below the window's corner, so the cursor at (150, 5) puts
    // the corner at (100, -25).
    EXPECT_EQ(window->pos(), QPoint(100, -25));
    mouse(window.get(), QEvent::MouseButtonRelease, QPoint(150, 5), Qt::NoButton);
    // The snap happens at the release, not during the move.
    EXPECT_EQ(window->pos(), QPoint(100, 0));

    // A press on the body is no drag, and its release moves nothing.
    window->move(100, 300);
    // This point is 200 px below the window's top, outside the title bar, so the release near the
    // screen top must not snap.
    mouse(window.get(), QEvent::MouseButtonPress, QPoint(300, 500), Qt::LeftButton);
    mouse(window.get(), QEvent::MouseButtonRelease, QPoint(300, 5), Qt::NoButton);
    EXPECT_EQ(window->pos(), QPoint(100, 300));

    struct Case
    {
        QPoint local;
        int region;
        Qt::CursorShape cursor;
    };
    // With a 600 x 400 window the bands are x 0 to 2 and 597 to 599, and y 0 to 2 and 397 to 399.
    // Where two bands meet, the corner wins.
    const Case cases[] = {
        {QPoint(2, 200), CCustomWindow::RegionLeft, Qt::SizeHorCursor},
        {QPoint(3, 200), CCustomWindow::RegionNone, Qt::ArrowCursor},
        {QPoint(0, 0), CCustomWindow::RegionTopLeft, Qt::SizeFDiagCursor},
        {QPoint(599, 399), CCustomWindow::RegionBottomRight, Qt::SizeFDiagCursor},
        {QPoint(1, 398), CCustomWindow::RegionBottomLeft, Qt::SizeBDiagCursor},
        {QPoint(598, 2), CCustomWindow::RegionTopRight, Qt::SizeBDiagCursor},
        {QPoint(597, 200), CCustomWindow::RegionRight, Qt::SizeHorCursor},
        {QPoint(300, 1), CCustomWindow::RegionTop, Qt::SizeVerCursor},
        {QPoint(300, 397), CCustomWindow::RegionBottom, Qt::SizeVerCursor},
    };
    for (const Case& c : cases) {
        // A move with no button held is what sets the region and the cursor shape.
        mouse(window.get(), QEvent::MouseMove, window->mapToGlobal(c.local), Qt::NoButton);
        EXPECT_EQ(window->resizeRegion(), c.region) << c.local.x() << "," << c.local.y();
        EXPECT_EQ(window->cursor().shape(), c.cursor) << c.local.x() << "," << c.local.y();
    }

    // The left band dragged: the width stops above the minimum, the right edge stays.
    mouse(window.get(), QEvent::MouseMove, QPoint(101, 500), Qt::NoButton);
    // The hover just before this press has replaced the bottom region left by the last case, so
    // the drag works on the left edge.
    mouse(window.get(), QEvent::MouseButtonPress, QPoint(101, 500), Qt::LeftButton);
    mouse(window.get(), QEvent::MouseMove, QPoint(300, 500), Qt::LeftButton);
    // The left edge goes to the cursor's x of 300. The right edge stays at 300 + 400 = 100 + 600.
    EXPECT_EQ(window->geometry(), QRect(300, 300, 400, 400));
    mouse(window.get(), QEvent::MouseMove, QPoint(600, 500), Qt::LeftButton);
    // At x 600 the width would be 100, below the minimum of 200. The step is dropped and the last
    // geometry stays; the edge is not moved on to 500.
    EXPECT_EQ(window->geometry(), QRect(300, 300, 400, 400));
    mouse(window.get(), QEvent::MouseButtonRelease, QPoint(600, 500), Qt::NoButton);
    EXPECT_EQ(window->resizeRegion(), CCustomWindow::RegionNone);

    // A double click on the title bar maximises, another restores.
    QTest::mouseDClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 30));
    EXPECT_TRUE(window->isMaximized());
    // The click is higher this time because the maximised window has no frame margin above its
    // title bar.
    QTest::mouseDClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    EXPECT_FALSE(window->isMaximized());
}

}  // namespace
}  // namespace norva::pylon::uicore
