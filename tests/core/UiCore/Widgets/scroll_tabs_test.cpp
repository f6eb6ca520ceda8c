/*
 * Tests scroll bars, the scroll area, the tabbed page control and the tab bar by sending them real
 * Qt events. Results are read from the messages that climb to a recording host, from geometry, or
 * from grabbed pixels compared with the probe skin's colours. The bar and the pages are built as
 * children of a host, which therefore hears about each change. Sizes are mostly chosen so that one
 * pixel equals one value unit, which lets expected positions be worked out by hand.
 */
#include <gtest/gtest.h>

#include <QWheelEvent>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "support/probe_skin.h"
#include "widget_events.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// Collects the l argument in order of arrival, which holds the new scroll value or the tab index
// depending on the code. Comparing whole lists catches extra messages as well as missing ones.
std::vector<std::uint32_t> valuesOf(const CRecordingHost& host, std::uint32_t code)
{
    std::vector<std::uint32_t> values;
    for (const auto& message : host.of(code)) {
        values.push_back(message.l);
    }
    return values;
}

// The delta goes into the vertical angle, where 120 is one notch and a positive value turns
// towards smaller scroll values. The event is handled before the function returns, so the caller
// can check the result at once.
void sendWheel(QWidget* widget, int delta)
{
    const QPoint pos(widget->width() / 2, widget->height() / 2);
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

TEST(ScrollBar, HandleGeometry)
{
    struct Case
    {
        const char* name;
        bool horizontal;
        bool inverted;
        int length, minimum, maximum, page, value;
        QRect want;
    };
    const Case cases[] = {
        {"vertical page 50 of 200", false, false, 200, 0, 150, 50, 75, QRect(0, 75, 10, 50)},
        {"at the end", false, false, 200, 0, 150, 50, 150, QRect(0, 150, 10, 50)},
        {"short page keeps the minimum length", true, false, 200, 0, 10000, 5, 0, QRect(0, 0, 5, 10)},
        {"inverted from the right", true, true, 200, 0, 150, 50, 0, QRect(150, 0, 50, 10)},
        {"maximum 0 covers the bar", true, false, 200, 0, 0, 5, 0, QRect(0, 0, 200, 10)},
        {"empty range covers the bar, inverted too", true, true, 200, 7, 7, 5, 7, QRect(0, 0, 200, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handle takes page / (range + page) of the length: 200 * 50 / (150 + 50) = 50. It
        // starts at value / range of what is left: 75 / 150 * 150 = 75. With a page of 5 in 10000
        // the share rounds to nothing and the final argument, 5, sets the length. Inverted, value
        // 0 sits at the far end, 200 - 50 = 150.
        EXPECT_EQ(CScrollBar::handleGeometry(c.horizontal, c.inverted, c.length, 10, c.minimum, c.maximum, c.page,
                                             c.value, 5),
                  c.want);
    }
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts without consuming: the event goes on, so the widget still paints.
        count += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// Also notes when each scroll message arrived, in ms since it was made.
class CTimedHost : public CRecordingHost
{
public:
    CTimedHost() { m_clock.start(); }
    std::vector<qint64> scrollTimes;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == msg::MsgScroll) {
            // The time is noted before the base class records the message, so entry i here belongs
            // to the i-th scroll message. Clearing the host does not clear these times.
            scrollTimes.push_back(m_clock.elapsed());
        }
        return CRecordingHost::handleMsg(code, w, l, text, data);
    }

private:
    QElapsedTimer m_clock;
};

// A vertical bar 200 px long with page 50 and range 0 to 150. The handle is 50 px long and its
// free track 150 px, so one pixel of travel is one unit of value.
struct ScrollFixture : ::testing::Test
{
    ScrollFixture()
    {
        host.resize(100, 260);
        bar = new CScrollBar(1, CScrollBar::Vertical, &host);
        bar->setGeometry(10, 10, 12, 200);
        bar->setPageSize(50);
        bar->setMaximum(150);
        host.show();
        // The false keeps this call from being reported, so the tests start with no scroll message
        // recorded.
        bar->setValue(0, false);
    }
    CTimedHost host;
    // The bar is a child of the host, which deletes it.
    CScrollBar* bar = nullptr;
};

TEST_F(ScrollFixture, ValueClampsAndOnlyAChangeIsReported)
{
    bar->setValue(75);
    EXPECT_EQ(bar->handleRect(), QRect(0, 75, 12, 50));
    bar->setValue(75);
    bar->setValue(900);
    bar->setValue(-3);
    bar->setValue(40, false);
    // Five calls give three messages: the repeated 75 is no change, 900 is clamped to 150, -3 to
    // 0, and the move to 40 is silent because of its false argument.
    EXPECT_EQ(valuesOf(host, msg::MsgScroll), (std::vector<std::uint32_t>{75, 150, 0}));
    EXPECT_EQ(host.of(msg::MsgScroll).front().w, 1U);
    // Lowering the maximum under the value moves it, and says so.
    host.clear();
    bar->setMaximum(20);
    EXPECT_EQ(valuesOf(host, msg::MsgScroll), (std::vector<std::uint32_t>{20}));
    // Raising the maximum again does not bring back the old value, so the message count stays at
    // 1.
    bar->setMaximum(100);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_EQ(host.of(msg::MsgScroll).size(), 1U);

    // The same value paints nothing; a new range at the same value repaints the moved handle.
    QApplication::processEvents();
    PaintCounter paints(bar);
    bar->setValue(20);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    // The value stays at 20, but the handle shrinks from 200 * 50 / 150 = 66 px to 200 * 50 / 350
    // = 28 px. A repaint tied to value changes alone would miss this.
    bar->setMaximum(300);
    QApplication::processEvents();
    EXPECT_GE(paints.count, 1);
    EXPECT_EQ(host.of(msg::MsgScroll).size(), 1U);
}

TEST_F(ScrollFixture, PressBesidePagesAtOnceThenRepeatsUntilTheHandleReachesIt)
{
    // The handle covers 0 to 49 and the press is at 180. Paging adds 50 each time until, at value
    // 150, the handle covers 150 to 199 and so reaches the pointer.
    test::sendMouse(bar, QEvent::MouseButtonPress, QPoint(6, 180));
    EXPECT_EQ(valuesOf(host, msg::MsgScroll), (std::vector<std::uint32_t>{50}));  // at once
    ASSERT_TRUE(test::waitFor([&] { return !bar->isPaging(); }, 5000));
    EXPECT_EQ(valuesOf(host, msg::MsgScroll), (std::vector<std::uint32_t>{50, 100, 150}));
    // Only lower bounds (a loaded machine is late, never early), less the 5 % a coarse Qt timer
    // may fire before its time: the repeat after 500 ms, then every 50 ms.
    ASSERT_EQ(host.scrollTimes.size(), 3U);
    EXPECT_GE(host.scrollTimes[1] - host.scrollTimes[0], 470);
    EXPECT_GE(host.scrollTimes[2] - host.scrollTimes[1], 45);
    EXPECT_TRUE(bar->handleRect().contains(QPoint(6, 180)));
    test::sendMouse(bar, QEvent::MouseButtonRelease, QPoint(6, 180));

    // Back towards the start from a press before the handle.
    host.clear();
    // At value 50 the handle still begins at 50, below the press at 20. One more page is needed,
    // which brings the value to 0.
    test::sendMouse(bar, QEvent::MouseButtonPress, QPoint(6, 20));
    ASSERT_TRUE(test::waitFor([&] { return !bar->isPaging(); }, 5000));
    test::sendMouse(bar, QEvent::MouseButtonRelease, QPoint(6, 20));
    EXPECT_EQ(valuesOf(host, msg::MsgScroll), (std::vector<std::uint32_t>{100, 50, 0}));
}

TEST(ScrollBar, InvertedBarPagesTowardsThePress)
{
    CRecordingHost host;
    host.resize(260, 40);
    auto* bar = new CScrollBar(0, CScrollBar::Horizontal, &host);
    bar->setGeometry(0, 10, 200, 12);
    bar->setInverted(true);
    bar->setPageSize(50);
    bar->setMaximum(150);
    host.show();
    bar->setValue(0, false);
    ASSERT_EQ(bar->handleRect(), QRect(150, 0, 50, 12));
    // Left of the handle lies the larger value on an inverted bar.
    test::sendMouse(bar, QEvent::MouseButtonPress, QPoint(20, 6));
    ASSERT_TRUE(test::waitFor([&] { return !bar->isPaging(); }, 5000));
    test::sendMouse(bar, QEvent::MouseButtonRelease, QPoint(20, 6));
    EXPECT_EQ(valuesOf(host, msg::MsgScroll), (std::vector<std::uint32_t>{50, 100, 150}));
    EXPECT_TRUE(bar->handleRect().contains(20, 6));
    QTest::keyClick(bar, Qt::Key_Right);  // towards the smaller values
    EXPECT_EQ(bar->value(), 149);
}

TEST_F(ScrollFixture, DragFollowsThePointerInValueUnits)
{
    test::sendMouse(bar, QEvent::MouseButtonPress, QPoint(6, 20));  // inside the handle at 0..50
    test::sendMouse(bar, QEvent::MouseMove, QPoint(6, 95), Qt::LeftButton);
    EXPECT_EQ(bar->value(), 75);  // 75 px of a 150 px free track
    // The pointer is far beyond the end of the bar, and the value stops at 150. The release
    // afterwards sends nothing, so the whole drag gives two messages.
    test::sendMouse(bar, QEvent::MouseMove, QPoint(6, 400), Qt::LeftButton);
    EXPECT_EQ(bar->value(), 150);
    test::sendMouse(bar, QEvent::MouseButtonRelease, QPoint(6, 400));
    EXPECT_FALSE(bar->isPaging());
    EXPECT_EQ(valuesOf(host, msg::MsgScroll), (std::vector<std::uint32_t>{75, 150}));
}

TEST_F(ScrollFixture, WheelStepsByWholeNotchesAndKeysStep)
{
    bar->setValue(100, false);
    // Half a notch of 60 moves nothing. The following 240 holds two whole notches, each worth one
    // unit, so 100 becomes 98.
    sendWheel(bar, 60);
    EXPECT_EQ(bar->value(), 100);
    sendWheel(bar, 240);
    EXPECT_EQ(bar->value(), 98);
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 99);
    // A page step uses the page size: 99 - 50 = 49.
    QTest::keyClick(bar, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 49);
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(bar->value(), 150);
}

TEST_F(ScrollFixture, PaintsOnlyTheHandleInItsSkinImage)
{
    bar->setValue(75, false);
    const QImage image = bar->grab().toImage();
    const int index = test::probeImageIndex(QStringLiteral("img_scrollbar_slider_v"));
    ASSERT_GE(index, 0);
    // At value 75 the handle covers y 75 to 124. The sample at y 80 is therefore on it, and the
    // one at y 30 is on the empty track.
    const QColor handle = test::probeImageColor(index, 0);
    EXPECT_EQ(image.pixelColor(6, 80), handle);  // in the image's top rows, above its cut lines
    EXPECT_NE(image.pixelColor(6, 30), handle);  // no track is drawn
    EXPECT_NE(image.pixelColor(0, 80), handle);  // shrunk by 2 across the bar
}

TEST(ScrollArea, ShowsTheBarsTheContentNeedsAndScrollsIt)
{
    const int side = CUIResMgr::getInstance()->size(QStringLiteral("siz_scroll_bar_width"));
    // The cases below need these limits. Above 1, the bar takes away enough height that content
    // 399 high no longer fits into 400. Below 100, content 300 high still fits beside the
    // horizontal bar.
    ASSERT_GT(side, 1);
    ASSERT_LT(side, 100);
    CScrollArea area;
    area.resize(400, 400);
    auto* content = new QWidget;
    content->resize(500, 300);
    area.setWidget(content);
    area.show();
    EXPECT_FALSE(area.horizontalBar()->isHidden());
    EXPECT_TRUE(area.verticalBar()->isHidden());
    // The bar keeps 3 px free at both ends, 3 + 394 + 3 = 400. Its maximum is the hidden width,
    // 500 - 400 = 100.
    EXPECT_EQ(area.horizontalBar()->geometry(), QRect(3, 400 - side, 394, side));
    EXPECT_EQ(area.horizontalBar()->maximum(), 100);

    // One pixel short of room once the horizontal bar takes its height: both bars.
    content->resize(500, 399);
    EXPECT_FALSE(area.verticalBar()->isHidden());
    // Each bar narrows the view for the other direction, so each maximum grows by the thickness of
    // the other bar. The visible width is 400 - side, which leaves 500 - (400 - side) to scroll.
    EXPECT_EQ(area.horizontalBar()->maximum(), 500 + side - 400);
    EXPECT_EQ(area.verticalBar()->maximum(), 399 + side - 400);

    area.horizontalBar()->setValue(30);
    EXPECT_EQ(content->pos(), QPoint(-30, 0));
    // The horizontal offset of 30 set earlier must survive both the growth in height and the
    // vertical wheel step.
    content->resize(500, 800);
    sendWheel(&area, -60);  // half a notch: 60 pixels down
    EXPECT_EQ(area.verticalBar()->value(), 60);
    EXPECT_EQ(content->pos(), QPoint(-30, -60));
    sendWheel(area.verticalBar(), 60);  // the bar itself counts whole notches only
    EXPECT_EQ(area.verticalBar()->value(), 60);

    // Content that fits again: the bars go and the content returns to the origin.
    content->resize(100, 100);
    EXPECT_TRUE(area.horizontalBar()->isHidden());
    EXPECT_TRUE(area.verticalBar()->isHidden());
    EXPECT_EQ(content->pos(), QPoint(0, 0));
}

struct TabFixture : ::testing::Test
{
    // Gives the selected tab, the other tabs and the body an image each. In the probe skin these
    // have different colours, so a test can tell from one pixel which one was drawn.
    CBaseTabPage* addPage(const QString& text)
    {
        auto* page = new CBaseTabPage(CBaseTabPage::HeaderTop);
        page->setText(text);
        page->setTextStyle(QStringLiteral("clr_tab_header"), QStringLiteral("fnt_tab_header"),
                           QStringLiteral("clr_tab_header"), QStringLiteral("fnt_tab_header"), -1);
        page->setTextMargins(12, 6, 12, 6);
        page->setSelectedBgImage(QStringLiteral("img_tab_page_top"), 2, 28, 8, 20);
        page->setNormalBgImage(QStringLiteral("img_tab_page_top_i"), 2, 28, 8, 20);
        page->setBgImage(QStringLiteral("img_tab_page_body"), 4, 60, 4, 60);
        page->setWidget(new QWidget);
        control->addPage(page);
        return page;
    }

    TabFixture()
    {
        host.resize(400, 300);
        control = new CBaseTabControl(&host);
        // The id comes back as the w argument of each MsgTabChanged, which tells the receiver
        // which control has changed.
        control->setId(3);
        control->setGeometry(0, 0, 400, 300);
        host.show();
    }

    CRecordingHost host;
    CBaseTabControl* control = nullptr;
};

TEST_F(TabFixture, AddingAPageMakesTheFirstCurrentAndAnUnknownIndexIsKept)
{
    addPage(QStringLiteral("买入"));
    addPage(QStringLiteral("卖出"));
    // Index 2 is accepted although only pages 0 and 1 exist. Adding the third page does not make
    // it current: the control goes back to page 0 and reports that.
    control->setCurrentIndex(2);  // no such page yet
    CBaseTabPage* third = addPage(QStringLiteral("撤单"));
    EXPECT_EQ(control->currentIndex(), 0);
    EXPECT_EQ(host.of(msg::MsgTabChanged).back().l, 0U);
    EXPECT_EQ(host.of(msg::MsgTabChanged).back().w, 3U);
    EXPECT_TRUE(control->page(0)->isActive());
    EXPECT_FALSE(third->isActive());
    EXPECT_EQ(third->widget()->geometry().top(), third->headerHeight() + 2);
    // Null matches no page, so a caller gets -1 rather than the index of some page.
    EXPECT_EQ(control->indexOfWidget(nullptr), -1);
    EXPECT_EQ(control->indexOfWidget(third->widget()), 2);

    host.clear();
    // An index without a page leaves every page inactive, yet it is kept and reported once like
    // any other change. Receivers therefore have to check the index before they use it.
    control->setCurrentIndex(7);
    for (int i = 0; i < control->count(); ++i) {
        EXPECT_FALSE(control->page(i)->isActive()) << i;
    }
    EXPECT_EQ(control->currentIndex(), 7);
    ASSERT_EQ(host.of(msg::MsgTabChanged).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgTabChanged).front().l, 7U);
}

TEST_F(TabFixture, PressesSelectTheTabUnderThePointThroughTheTopPage)
{
    // A spacing of -1 makes neighbouring tabs share one pixel column, so the second tab starts on
    // the last column of the first.
    control->setTabSpacing(-1);
    CBaseTabPage* first = addPage(QStringLiteral("买入"));
    CBaseTabPage* second = addPage(QStringLiteral("卖出"));
    CBaseTabPage* third = addPage(QStringLiteral("撤单"));
    CBaseTabPage* locked = addPage(QStringLiteral("锁定"));
    locked->setInteractive(false);
    control->setCurrentIndex(0);
    EXPECT_EQ(second->tabX(), first->tabX() + first->tabWidth() - 1);
    // As on the screen: the event goes to the widget under the point (the top page) and climbs.
    auto pressAt = [&](QPoint point) {
        QWidget* target = control->childAt(point);
        ASSERT_NE(target, nullptr);
        // The point is given in control coordinates, while the target expects its own, hence
        // mapFrom().
        test::click(target, target->mapFrom(control, point));
    };
    const int y = first->headerHeight() / 2;

    pressAt(QPoint(third->tabX() + 5, y));
    EXPECT_EQ(control->currentIndex(), 2);
    EXPECT_TRUE(third->isActive());
    EXPECT_FALSE(first->isActive());
    // Both tabs contain this column. The first one wins although neither is current at this
    // moment, since page 2 was selected just before.
    pressAt(QPoint(second->tabX(), y));  // the column the first two tabs share
    EXPECT_EQ(control->currentIndex(), 0);
    EXPECT_EQ(host.of(msg::MsgTabChanged).back().l, 0U);

    host.clear();
    // A page that is not interactive ignores the press: the current index stays and no message
    // goes out. Pressing beside the tabs has the same result.
    pressAt(QPoint(locked->tabX() + 5, y));
    EXPECT_EQ(control->currentIndex(), 0);
    EXPECT_TRUE(host.of(msg::MsgTabChanged).empty());
    pressAt(QPoint(locked->tabX() + locked->tabWidth() + 20, y));  // past every tab
    EXPECT_TRUE(host.of(msg::MsgTabChanged).empty());

    // Moves over the tabs below the top page reach the control, which hovers them.
    test::sendMouse(first, QEvent::MouseMove, QPoint(locked->tabX() + 5, y));
    EXPECT_FALSE(locked->isHovered());
    test::sendMouse(first, QEvent::MouseMove, QPoint(second->tabX() + 5, y));
    EXPECT_TRUE(second->isHovered());
    EXPECT_FALSE(third->isHovered());
}

TEST_F(TabFixture, TabsShowTheSelectedAndTheNormalImage)
{
    CBaseTabPage* first = addPage(QStringLiteral("买入"));
    CBaseTabPage* second = addPage(QStringLiteral("卖出"));
    const int selected = test::probeImageIndex(QStringLiteral("img_tab_page_top"));
    const int normal = test::probeImageIndex(QStringLiteral("img_tab_page_top_i"));
    ASSERT_GE(selected, 0);
    ASSERT_GE(normal, 0);
    // The whole control is grabbed again for each sample, because the colour at a tab depends on
    // how the pages are stacked as well as on the tab itself.
    auto colourAt = [&](CBaseTabPage* page) {
        return control->grab().toImage().pixelColor(page->tabX() + 1, 3);  // the left edge, above the text
    };
    EXPECT_EQ(colourAt(first), test::probeImageColor(selected, 0));
    EXPECT_EQ(colourAt(second), test::probeImageColor(normal, 0));
    control->setCurrentIndex(1);
    EXPECT_EQ(colourAt(first), test::probeImageColor(normal, 0));
    EXPECT_EQ(colourAt(second), test::probeImageColor(selected, 0));
    // Hovering its own tab shows the hover picture.
    test::sendMouse(second, QEvent::MouseMove, QPoint(second->tabX() + 4, 4));
    // State 1 is the hover state, drawn from the same selected image. The last argument of the
    // probe colour names that state.
    EXPECT_EQ(second->visualState(), 1);
    EXPECT_EQ(colourAt(second), test::probeImageColor(selected, 1));
}

// A repaint of some rectangles of the pages (a child's update) shows there what the whole paint
// does: where the current page's background hides the pages below and where it does not (an
// uncut image keeps its own size and leaves the pages below showing).
TEST_F(TabFixture, ARepaintOfSomeRectanglesShowsWhatTheWholePaintDoes)
{
    addPage(QStringLiteral("买入"));
    addPage(QStringLiteral("卖出"));
    CBaseTabPage* third = addPage(QStringLiteral("撤单"));
    // The cut background has to come first, because the second round replaces the image of the
    // third page and nothing puts the old one back.
    for (const bool cut : {true, false}) {
        control->setCurrentIndex(2);
        if (!cut) {
            third->setBgImage(QStringLiteral("img_tab_page_body"), -1, -1, -1, -1);
        }
        for (int i = 0; i < control->count(); ++i) {
            control->page(i)->widget()->hide();  // the pages' own look, nothing over it
        }
        const QImage whole = control->grab().toImage();
        // Three separate rectangles make a region with gaps. Painting only its bounding rectangle
        // would hide mistakes in the handling of the single parts.
        QRegion exposed(QRect(3, 2, 60, 14));  // over the tabs
        exposed += QRect(20, 60, 120, 30);
        exposed += QRect(200, 150, 190, 140);
        QImage part(control->size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        // render() puts the top left of the region's bounds at the given offset. Passing those
        // same bounds keeps each pixel at its place in the control, so both images can be compared
        // by equal coordinates.
        control->render(&part, exposed.boundingRect().topLeft(), exposed, QWidget::DrawChildren);
        int differing = 0;
        // Only the exposed rectangles are compared, since the rest of the partial image stays
        // transparent.
        for (const QRect& rect : exposed) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    differing += whole.pixel(x, y) != part.pixel(x, y) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "cut " << cut;
    }
}

TEST(TabBar, GroupAndIconHitArea)
{
    const QRect tab(0, 0, 100, 30);
    // The group is text, gap and icon: 40 + 5 + 16 = 61, centred at (100 - 61) / 2 = 19. An icon
    // on the right takes the last 16 px and starts at 19 + 61 - 16 = 64; on the left it starts at
    // 19. With the last argument true the hit area is the whole group.
    const QRect group = CTabBar::groupRect(tab, 40, 16, 5, Qt::AlignHCenter, true);
    EXPECT_EQ(group, QRect(19, 0, 61, 30));
    EXPECT_EQ(CTabBar::iconHitRect(group, 40, 16, 5, CTabBar::IconRight, false), QRect(64, 0, 16, 30));
    EXPECT_EQ(CTabBar::iconHitRect(group, 40, 16, 5, 1, false), QRect(19, 0, 16, 30));
    EXPECT_EQ(CTabBar::iconHitRect(group, 40, 16, 5, CTabBar::IconRight, true), group);
    EXPECT_EQ(CTabBar::groupRect(tab, 40, 16, 5, Qt::AlignLeft, false), QRect(0, 0, 40, 30));
    EXPECT_EQ(CTabBar::groupRect(tab, 40, 16, 5, Qt::AlignRight, true), QRect(39, 0, 61, 30));
    // 0x20 holds none of the left, right or centre flags, and the result is a null rectangle.
    EXPECT_TRUE(CTabBar::groupRect(tab, 40, 16, 5, 0x20, true).isNull());
    // A group of 61 px in a tab of 30 px would start at a negative x when centred, so the start is
    // held at 0.
    EXPECT_EQ(CTabBar::groupRect(QRect(0, 0, 30, 30), 40, 16, 5, Qt::AlignHCenter, true).x(), 0);
}

TEST(TabBar, IconClicksByButtonAndOnlyOnTabsWithAnIcon)
{
    CRecordingHost host;
    host.resize(400, 60);
    auto* bar = new CTabBar(4, &host);
    bar->setFontKey(QStringLiteral("fnt_tab_header"));
    bar->addTab(QStringLiteral("自选股"));
    bar->addTab(QStringLiteral("持仓"));
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    bar->setTabPixmap(0, icon);
    bar->move(0, 0);
    // No layout manages the bar, so it is given its preferred size by hand, which the tab
    // rectangles depend on.
    bar->resize(bar->sizeHint());
    host.show();
    // Adding the first tab makes it current, which is reported as index 0. The second tab adds no
    // message.
    EXPECT_EQ(valuesOf(host, msg::MsgTabBarChanged), (std::vector<std::uint32_t>{0}));

    // The click point is worked out from the measured text width with the same static functions
    // that the test above checks, so it follows the font instead of being fixed.
    const int text = CSimpleText::textSize(bar->tabText(0), QStringLiteral("fnt_tab_header")).width();
    const QRect group = CTabBar::groupRect(bar->tabRect(0), text, 16, 5, Qt::AlignHCenter, true);
    const QPoint onIcon = CTabBar::iconHitRect(group, text, 16, 5, CTabBar::IconRight, false).center();
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, onIcon);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, onIcon);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(group.x() + 2, group.center().y()));  // text
    // Left and right in these codes mean the mouse button, not the side of the icon. Each list
    // holds the tab index once, so the click on the text has produced no icon message.
    EXPECT_EQ(valuesOf(host, msg::MsgTabBarRightIcon), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(valuesOf(host, msg::MsgTabBarLeftIcon), (std::vector<std::uint32_t>{0}));

    // The tab without an icon, clicked all over: a change, never an icon click.
    host.clear();
    const QRect second = bar->tabRect(1);
    // Steps of 4 px are narrower than an icon of 16 px, so no icon area could be missed.
    for (int x = second.left(); x < second.right(); x += 4) {
        QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, QPoint(x, second.center().y()));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, second.center().y()));
    }
    EXPECT_TRUE(host.of(msg::MsgTabBarLeftIcon).empty());
    EXPECT_TRUE(host.of(msg::MsgTabBarRightIcon).empty());
    // The first left click selects tab 1. The later ones land on the tab that is already current
    // and add no further message.
    EXPECT_EQ(valuesOf(host, msg::MsgTabBarChanged), (std::vector<std::uint32_t>{1}));
}

}  // namespace
}  // namespace norva::pylon::uicore
