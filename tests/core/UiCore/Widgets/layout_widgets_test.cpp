/*
 * Checks the layout containers, labels, image widgets, message tips and the help overlay by their
 * geometry, their painted pixels and the messages they send. Expected positions are worked out
 * from sizes given in the test, and colours come from the loaded skin or the probe images. Many
 * tests show their widgets first, because layout, polishing and painting depend on visibility.
 * Mouse events are synthetic, and clicks are read from a recording host that is the parent of the
 * widget under test.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPointer>
#include <QTest>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Skin/ui_startup.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "support/probe_skin.h"
#include "widget_events.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// The size set here is what a list uses for an item that does not stretch. Without a parent, the
// widget belongs to the caller until a list takes it in.
QWidget* fixedWidget(int width, int height, QWidget* parent = nullptr)
{
    auto* widget = new QWidget(parent);
    widget->resize(width, height);
    return widget;
}

// With margins and spacing of 6, the fixed item and two gaps leave 200 - 12 - 50 - 12 = 126 px.
// Shared 1 to 2, that is 42 and 84, which puts the items at x 6, 62 and 110. Across, 40 - 12 = 28
// px remain, which the stretch items fill.
TEST(WidgetList, StretchItemsShareTheRestInProportion)
{
    CWidgetList list(CWidgetList::Horizontal);
    list.resize(200, 40);
    QWidget* fixed = fixedWidget(50, 20);
    QWidget* one = fixedWidget(10, 20);
    QWidget* two = fixedWidget(10, 20);
    EXPECT_EQ(list.addWidget(fixed, 1), 0);
    EXPECT_EQ(list.addStretchWidget(one, 1, 3), 1);
    EXPECT_EQ(list.addStretchWidget(two, 2, 3), 2);
    // A null widget is not added: the call returns the present count, and the count stays at 3.
    EXPECT_EQ(list.addWidget(nullptr), 3);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.widgetAt(3), nullptr);
    list.show();
    EXPECT_EQ(fixed->geometry(), QRect(6, 10, 50, 20));  // centred across 28
    EXPECT_EQ(one->geometry(), QRect(62, 6, 42, 28));
    EXPECT_EQ(two->geometry(), QRect(110, 6, 84, 28));

    // Hidden by its owner: no room and no spacing; with the show flag the room stays.
    fixed->hide();
    EXPECT_EQ(one->geometry().x(), 6);
    // The 182 px left do not divide evenly by three, so the sum is checked, which holds however
    // the odd pixels are shared.
    EXPECT_EQ(one->width() + two->width(), 200 - 12 - 6);
    fixed->show();
    EXPECT_EQ(one->geometry().x(), 62);

    CWidgetList kept(CWidgetList::Horizontal);
    kept.resize(200, 40);
    QWidget* pinned = fixedWidget(50, 20);
    QWidget* after = fixedWidget(30, 20);
    kept.addWidget(pinned, 0, true);
    kept.addWidget(after, 0);
    kept.show();
    pinned->hide();
    // The hidden item keeps its 50 px and its spacing: 6 + 50 + 6 = 62.
    EXPECT_EQ(after->x(), 62);
    // Hiding the whole list does not forget which items take part.
    kept.hide();
    kept.show();
    EXPECT_EQ(after->x(), 62);

    // Hidden or shown before the list is on screen, or while it is hidden, counts the same.
    CWidgetList early(CWidgetList::Vertical);
    early.resize(40, 200);
    early.setMargins(0, 0, 0, 0);
    QWidget* top = fixedWidget(20, 50);
    QWidget* below = fixedWidget(20, 30);
    early.addWidget(top, 0, false);
    early.addWidget(below, 0, false);
    top->show();
    below->show();
    // Hidden explicitly while the list itself is not on screen yet. Neither item is visible at
    // this point, so the list cannot go by visibility alone to tell which of them takes part.
    top->hide();
    early.show();
    EXPECT_EQ(below->y(), 0);
    early.hide();
    top->show();
    early.show();
    // The margins are 0 here but the spacing is still 6: 50 + 6 = 56.
    EXPECT_EQ(below->y(), 56);
}

// A widget shown under a parent nobody sees yet is not polished then: it is, with its parent,
// when that first shows; one hidden under a shown parent shows at once, as show() does.
TEST(ShowWithParent, PolishesNothingUnderAHiddenParent)
{
    QWidget top;
    top.setStyleSheet(QStringLiteral("QWidget { color: #123456; }"));
    auto* parent = new QWidget(&top);
    auto* child = new QWidget(parent);
    auto* grandchild = new QWidget(child);
    showWithParent(child);
    // Qt sets this attribute once a widget has been polished, so it shows whether the style was
    // applied too early.
    EXPECT_FALSE(child->testAttribute(Qt::WA_WState_Polished));
    EXPECT_FALSE(grandchild->testAttribute(Qt::WA_WState_Polished));
    top.show();
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(grandchild->isVisible());

    auto* late = new QWidget(parent);  // made under a shown parent: hidden until shown
    EXPECT_TRUE(late->isHidden());
    showWithParent(late);
    EXPECT_TRUE(late->isVisible());
    late->hide();
    // An explicit hide() would keep the widget hidden even when its parent shows, so
    // showWithParent has to undo that as well.
    showWithParent(late);
    EXPECT_TRUE(late->isVisible());

    // Through the list: an item added with the show flag under a hidden list waits for it.
    CWidgetList list(CWidgetList::Vertical);
    QWidget* item = fixedWidget(20, 20);
    list.addWidget(item, 0, true);
    EXPECT_FALSE(item->testAttribute(Qt::WA_WState_Polished));
    list.show();
    EXPECT_TRUE(item->isVisible());
}

// Of 100 - 12 - 6 = 82 px, each item would get 41. The first insists on 80, so the second is left
// with 2 and the two still fill the list exactly.
TEST(WidgetList, MinimumWidthTakesFromTheFollowingItems)
{
    CWidgetList list(CWidgetList::Vertical);
    list.resize(40, 100);
    QWidget* greedy = fixedWidget(10, 10);
    greedy->setMinimumHeight(80);
    QWidget* rest = fixedWidget(10, 10);
    list.addStretchWidget(greedy, 1, 3);
    list.addStretchWidget(rest, 1, 3);
    list.show();
    EXPECT_EQ(greedy->geometry(), QRect(6, 6, 28, 80));
    EXPECT_EQ(rest->height(), 100 - 12 - 6 - 80);  // what the greedy one left
}

// A window that counts its paints.
class CPaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Qt paints what lies beneath a widget first, up to the nearest opaque one. A list whose image
// covers it declares itself opaque, so a repaint of its child stops there; without an image the
// window has to paint again.
TEST(WidgetList, AnOpaqueImageKeepsAChildsRepaintFromWhatIsBeneath)
{
    // The probe skin's images are flat fills; a list without an image paints nothing of its own.
    for (const bool withImage : {true, false}) {
        SCOPED_TRACE(withImage);
        CPaintCounter window;
        window.resize(200, 60);
        auto* list = withImage ? new CWidgetList(CWidgetList::Horizontal, "norva_bg_top", 2, 5, 2, 5, &window)
                               : new CWidgetList(CWidgetList::Horizontal, &window);
        list->setGeometry(0, 0, 200, 40);
        QWidget* child = fixedWidget(30, 20);
        list->addWidget(child);
        window.show();
        // The first paints of a new window come with its exposure, so they must be over before the
        // counter is set to 0.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(list->testAttribute(Qt::WA_OpaquePaintEvent), withImage);
        window.paints = 0;
        // repaint() paints at once, unlike update(), so the counter can be read in the next line.
        child->repaint();
        EXPECT_EQ(window.paints, withImage ? 0 : 1);
    }
}

// The widget takes its size from its text: the lines plus a spacing of a third of a line, in whole
// pixels, between them. Equal minimum and maximum sizes keep a layout from changing it.
TEST(SimpleTextWidget, SizesWrapsAndCuts)
{
    CSimpleTextWidget two(QStringLiteral("a\nb"));
    const int line = two.textLineHeight();
    EXPECT_EQ(two.height(), 2 * line + two.lineSpacing());
    EXPECT_EQ(two.lineSpacing(), line / 3);
    EXPECT_EQ(two.minimumSize(), two.maximumSize());
    EXPECT_EQ(two.visualLines(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    CSimpleTextWidget wrapped(QStringLiteral("x"));
    wrapped.setFixedWidth(100);
    wrapped.setTextFlags(Qt::AlignLeft | Qt::TextWordWrap);
    // The second argument limits the lines to two. What does not fit is cut and the last line ends
    // with the ellipsis, while the width fixed before stays at 100.
    wrapped.setText(QStringLiteral("a long text that certainly needs more than two lines at one hundred pixels"), 2);
    ASSERT_EQ(wrapped.visualLines().size(), 2);
    EXPECT_TRUE(wrapped.visualLines().back().endsWith(QStringLiteral("……")));
    EXPECT_EQ(wrapped.width(), 100);
    EXPECT_EQ(wrapped.height(), 2 * wrapped.textLineHeight() + wrapped.lineSpacing());
}

// The press alone sends the message; no release is needed. The text made without an id lets the
// mouse through to whatever lies beneath.
TEST(SimpleTextWidget, ClickableSendsItsTextOthersLetTheMouseThrough)
{
    CRecordingHost host;
    auto* link = new CSimpleTextWidget(1, 12, QStringLiteral("详情"), &host);
    auto* plain = new CSimpleTextWidget(QStringLiteral("x"), &host);
    host.show();
    test::sendMouse(link, QEvent::MouseButtonPress, QPoint(2, 2));
    ASSERT_EQ(host.of(msg::MsgTextClicked).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgTextClicked)[0].w, 12U);
    EXPECT_EQ(host.of(msg::MsgTextClicked)[0].text, QStringLiteral("详情"));
    EXPECT_TRUE(plain->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// The top pane is the fixed one, with 100 px, followed by the 5 px handle, so the bottom one
// starts at 105 and gets the remaining 195.
TEST(SplitContainer, DragKeepsTheFixedPaneWithinBounds)
{
    CSplitContainer split(2, 5);
    split.resize(100, 300);
    QWidget* top = new QWidget;
    QWidget* bottom = new QWidget;
    split.setMinimumExtent(30);
    split.setWidgets(top, bottom, true, 100);
    split.show();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(bottom->geometry(), QRect(0, 105, 100, 195));
    const QPoint handle = split.handleRect().center();
    test::sendMouse(&split, QEvent::MouseButtonPress, handle);
    test::sendMouse(&split, QEvent::MouseMove, handle + QPoint(0, 500));
    // Dragged far beyond the end, the fixed pane stops at 279, which leaves 300 - 279 - 5 = 16 px
    // for the other pane.
    EXPECT_EQ(split.fixedExtent(), 279);
    test::sendMouse(&split, QEvent::MouseMove, handle - QPoint(0, 500));
    // In the other direction the minimum extent set above stops it.
    EXPECT_EQ(split.fixedExtent(), 30);
    test::sendMouse(&split, QEvent::MouseButtonRelease, handle - QPoint(0, 500));
    // A move after the release, with no button held, must leave the pane alone.
    test::sendMouse(&split, QEvent::MouseMove, handle, Qt::NoButton);
    EXPECT_EQ(split.fixedExtent(), 30);
}

// The message has the label's id in w and its value in l. A release outside the label gives up the
// click, even though the press was inside.
TEST(Label, ClickIsPressAndReleaseInside)
{
    CRecordingHost host;
    auto* label = new CLabel(5, &host);
    label->setValue(9);
    label->setGeometry(0, 0, 80, 20);
    host.resize(200, 100);
    host.show();
    test::click(label, QPoint(10, 10));
    ASSERT_EQ(host.of(msg::MsgLabelClicked).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgLabelClicked)[0].w, 5U);
    EXPECT_EQ(host.of(msg::MsgLabelClicked)[0].l, 9U);
    host.clear();
    test::sendMouse(label, QEvent::MouseButtonPress, QPoint(10, 10));
    // The label is 80 x 20, so this point lies outside it. The label still gets the events, as a
    // widget does in Qt while it holds the mouse after a press.
    test::sendMouse(label, QEvent::MouseMove, QPoint(150, 50));
    test::sendMouse(label, QEvent::MouseButtonRelease, QPoint(150, 50));
    EXPECT_TRUE(host.of(msg::MsgLabelClicked).empty());
}

TEST(Label, OutsideTextIsNeverRichText)
{
    CLabel label(QStringLiteral("<img src=x>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    label.resize(label.sizeHint());
    // Shown as characters: as wide as the text itself, not an image placeholder.
    EXPECT_GT(label.sizeHint().width(), QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("<img")));

    label.setColorKeys("clr_rise", "clr_text_hover_color", "clr_fall");
    // Replaces the first of the three keys and leaves the other two as they were.
    label.setColorKey("clr_noChange");
    EXPECT_EQ(label.colorKeys().value(0), QStringLiteral("clr_noChange"));
    EXPECT_EQ(label.colorKeys().value(1), QStringLiteral("clr_text_hover_color"));
    EXPECT_EQ(label.colorKeys().value(2), QStringLiteral("clr_fall"));
}

// Counts the style changes (each a polish of the label) it receives.
class CStyleChanges : public QObject
{
public:
    explicit CStyleChanges(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Just counts: the base implementation returns false, so the event goes on to the label as
        // usual.
        count += event->type() == QEvent::StyleChange ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// Setting a style is costly for labels that change often, so a key that is already set must not
// cause a polish, while a new key must reach the palette.
TEST(Label, TheSameColourAgainPolishesNothingAnotherOneItsColour)
{
    CLabel label(QStringLiteral("378.300"));
    // Shown first, so that the label is polished before the counting starts.
    label.show();
    label.setColorKey("clr_rise");
    const QColor rise = CUIResMgr::getInstance()->color(QStringLiteral("clr_rise"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), rise);
    CStyleChanges changes(&label);
    label.setColorKey("clr_rise");
    EXPECT_EQ(changes.count, 0);
    label.setColorKey("clr_fall");
    // One colour change may restyle the label more than once, so the exact count is left open.
    EXPECT_GT(changes.count, 0);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), CUIResMgr::getInstance()->color(QStringLiteral("clr_fall")));
}

// At 400 px the short text fits and stands still; at 60 px the longer one has to scroll. Items are
// parted by a run of six spaces, and a click is reported with the text of the item it hits.
TEST(ScrollLabel, ScrollsOnlyWhatDoesNotFitAndReportsTheClickedItem)
{
    CRecordingHost host;
    auto* label = new CScrollLabel(&host);
    label->setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    label->setGeometry(0, 0, 400, 20);
    host.show();
    label->setScrollText(QStringLiteral("short"));
    EXPECT_FALSE(label->isScrolling());
    EXPECT_EQ(label->offset(), 0);

    label->resize(60, 20);
    label->setScrollText(QStringLiteral("公告一      公告二      "));
    EXPECT_TRUE(label->isScrolling());
    // The slot is called directly instead of waiting for the timer. Each call moves the text by 1
    // px, so the offset is 2.
    label->TimerOutSlot();
    label->TimerOutSlot();
    EXPECT_EQ(label->offset(), 2);
    label->grab();  // paints, which fixes the rectangle the hit tests use
    const QFontMetrics metrics(CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    const int first = metrics.horizontalAdvance(QStringLiteral("公告一"));
    const int separator = metrics.horizontalAdvance(QStringLiteral("      "));
    // A click on the separator after an item still hits that item.
    const QPoint onSeparator(first + separator / 2 - 2, 10);
    // The text has moved 2 px to the left, hence the - 2 in the point: it lies in the middle of
    // the separator that follows the first item.
    EXPECT_EQ(label->itemAt(onSeparator), QStringLiteral("公告一"));
    test::click(label, onSeparator);
    ASSERT_EQ(host.of(msg::MsgLabelClicked).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgLabelClicked)[0].text, QStringLiteral("公告一"));
}

TEST(ImageAndBorder, PaintTheSkinInPixels)
{
    const int index = test::probeImageIndex(QStringLiteral("img_message_tip_bg"));
    CImageWidget panel(QStringLiteral("img_message_tip_bg"), 30, 35, 8, 30);
    panel.resize(120, 60);
    EXPECT_EQ(panel.grab().toImage().pixelColor(60, 20), test::probeImageColor(index, 0));
    panel.setImage(QString());
    // Setting a null image name leaves the former image in place.
    EXPECT_EQ(panel.grab().toImage().pixelColor(60, 20), test::probeImageColor(index, 0));

    CBaseBorderWidget border;
    border.resize(40, 30);
    border.setBorderSides(8);
    const QImage image = border.grab().toImage();
    const QColor line = CUIResMgr::getInstance()->color(QStringLiteral("clr_widget_border_line"));
    // Side 8 is the bottom: row 29 is the last of 30. The left column, checked next, must not have
    // the line's colour.
    EXPECT_EQ(image.pixelColor(20, 29), line);
    EXPECT_NE(image.pixelColor(0, 10), line);
}

// The opaque attribute promises Qt that the widget paints all of its pixels, so Qt leaves out what
// is beneath. It therefore has to follow the size: a cut image stretches to any size and keeps it,
// while an uncut one loses it as soon as the widget outgrows the image.
TEST(ImageAndBorder, AnImageWidgetPaintsOpaquelyWhileItsImageCoversIt)
{
    // Shown, so that a resize reaches the widget at once.
    CImageWidget grid(QStringLiteral("img_message_tip_bg"), 30, 35, 8, 30);
    grid.resize(120, 60);
    grid.show();
    EXPECT_TRUE(grid.testAttribute(Qt::WA_OpaquePaintEvent));
    grid.resize(400, 300);
    EXPECT_TRUE(grid.testAttribute(Qt::WA_OpaquePaintEvent));
    // An uncut image keeps its own size: a larger widget shows what lies beneath.
    CImageWidget plain(QStringLiteral("img_message_tip_bg"));
    const QSize own = plain.size();
    plain.show();
    EXPECT_TRUE(plain.testAttribute(Qt::WA_OpaquePaintEvent));
    plain.resize(own + QSize(10, 10));
    EXPECT_FALSE(plain.testAttribute(Qt::WA_OpaquePaintEvent));
    plain.resize(own);
    EXPECT_TRUE(plain.testAttribute(Qt::WA_OpaquePaintEvent));
}

// A background page under a page whose children paint opaquely over part of it (the main
// window's pages): a repaint of some rectangles shows there what the whole paint does.
TEST(ImageAndBorder, ARepaintUnderARaisedSiblingShowsWhatTheWholePaintDoes)
{
    QWidget window;
    window.resize(300, 200);
    auto* under = new CImageWidget(QStringLiteral("img_message_tip_bg"), 30, 35, 8, 30, &window);
    under->setGeometry(0, 0, 300, 200);
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 300, 200);
    auto* panel = new QWidget(page);
    panel->setGeometry(20, 20, 200, 120);
    // Opaque, and reaching out of its parent, which shows only its part inside.
    auto* card = new CImageWidget(QStringLiteral("img_tab_page_body"), 4, 60, 4, 60, panel);
    card->setGeometry(50, 40, 250, 100);
    ASSERT_TRUE(card->testAttribute(Qt::WA_OpaquePaintEvent));
    auto* hidden = new CImageWidget(QStringLiteral("img_tab_page_body"), 4, 60, 4, 60, page);
    hidden->setGeometry(0, 150, 300, 50);
    // Opaque, but not visible: it must not count as a cover, or the strip from y 150 down would be
    // left unpainted.
    hidden->hide();
    window.show();
    const QImage whole = window.grab().toImage();
    // The card shows from (70, 60) to the panel's edges at x 220 and y 140. This rectangle crosses
    // its top left corner, and the one added next crosses its right and bottom edges and reaches
    // the hidden strip.
    QRegion exposed(QRect(10, 10, 100, 60));
    exposed += QRect(180, 50, 110, 140);
    QImage part(window.size(), QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    // render() puts the top left of the region's bounds at the given offset. Passing that same
    // point keeps window coordinates in the image, so the pixels can be compared one to one.
    window.render(&part, exposed.boundingRect().topLeft(), exposed, QWidget::DrawChildren | QWidget::DrawWindowBackground);
    int differing = 0;
    // Walks the exposed rectangles alone, since the rest of the image was not drawn and is still
    // transparent.
    for (const QRect& rect : exposed) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                differing += whole.pixel(x, y) != part.pixel(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// The alignment picks the corner of the widget where the tip is placed, and 0 means the top left.
// A tip given 3 seconds deletes itself, one given -1 stays, and a hidden widget gets none.
TEST(MessageTip, AnchoredToTheWidgetAndGoneAfterItsSeconds)
{
    CRecordingHost host;
    host.resize(300, 200);
    auto* field = new QWidget(&host);
    field->setGeometry(40, 30, 100, 24);
    host.show();
    // A QPointer becomes null when its object is deleted, which is how the test notices that the
    // tip has gone.
    QPointer<CMessageTip> tip = CMessageTip::showTip(field, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("最小变动 0.01"), 3, 200);
    ASSERT_FALSE(tip.isNull());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->pos(), field->mapToGlobal(QPoint(100, 24)));
    QPointer<CMessageTip> stays = CMessageTip::showTip(field, 0, QStringLiteral("x"), -1, 200);
    ASSERT_FALSE(stays.isNull());
    EXPECT_EQ(stays->pos(), field->mapToGlobal(QPoint(0, 0)));
    // Twice the tip's 3 seconds, so that a slow machine does not fail the test.
    EXPECT_TRUE(test::waitFor([&] { return tip.isNull(); }, 6000));
    EXPECT_FALSE(stays.isNull());

    auto* hidden = new QWidget(&host);
    hidden->hide();
    EXPECT_EQ(CMessageTip::showTip(hidden, 0, QStringLiteral("x"), 3, 200), nullptr);
    EXPECT_TRUE(hidden->findChildren<CMessageTip*>().isEmpty());

    // A text wider than the limit wraps to it.
    QPointer<CMessageTip> wide = CMessageTip::showTip(field, 0, QString(40, QLatin1Char('w')), -1, 120);
    const CUIResMgr* skin = CUIResMgr::getInstance();
    EXPECT_EQ(wide->width(), skin->size(QStringLiteral("siz_msg_tip_content_margin_left")) + 120 +
                                 skin->size(QStringLiteral("siz_msg_tip_content_margin_right")));
}

// The terminal's own application font (fully hinted, unlike Qt's default) with the skin loaded
// under it, as at start-up; Qt's font and the probe skin come back afterwards.
class TerminalFont
{
public:
    TerminalFont()
    {
        // The font comes first and the theme is loaded after it, so that the skin's fonts are
        // built under the new application font. The destructor keeps the same order.
        initFont(QStringLiteral(NORVA_PROBE_SKIN_DIR));
        CUIResMgr::getInstance()->loadTheme(0);
    }
    ~TerminalFont()
    {
        QApplication::setFont(m_saved);
        CUIResMgr::getInstance()->loadTheme(0);
    }

private:
    // This initialiser runs before the constructor's body, so it still gets the font from before
    // initFont.
    QFont m_saved = QApplication::font();
};

// Goes through short and wrapped texts in two scripts. The label must lie inside the tip, stay
// within the width limit and be wide enough for each of its lines as the painter would lay them
// out.
TEST(MessageTip, EveryCharacterIsPaintedInsideTheTip)
{
    // Declared first and so destroyed last: the host is gone before the font and the skin change
    // back.
    const TerminalFont terminalFont;
    CRecordingHost host;
    host.resize(400, 200);
    auto* field = new QWidget(&host);
    field->setGeometry(20, 20, 260, 28);
    host.show();
    struct Case
    {
        const char* name;
        QString text;
        int limit;
    };
    const Case cases[] = {
        {"validation hint", QStringLiteral("请输入 1 到 100 之间的整数"), 300},
        {"step hint", QStringLiteral("最小变动 0.01"), 300},
        {"wrapped at the limit", QStringLiteral("请输入 1 到 100 之间的整数，数量须为每手股数的整数倍"), 120},
        {"latin wrapped", QStringLiteral("Quantity must be a whole multiple of the lot size"), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<CMessageTip> tip = CMessageTip::showTip(field, 0x41, c.text, -1, c.limit);
        ASSERT_FALSE(tip.isNull());
        auto* label = tip->findChild<CSimpleTextWidget*>();
        ASSERT_NE(label, nullptr);
        // Joined without a separator, the lines must give the whole text again, so no character,
        // not even a space, is lost at a break.
        EXPECT_EQ(label->visualLines().join(QString()), c.text);
        EXPECT_TRUE(tip->rect().contains(label->geometry()));
        EXPECT_LE(label->width(), c.limit);
        // A painter takes what the skin font leaves unset from the widget's font, so each line is
        // laid out here as the paint lays it: one line box, within the widget's width.
        const QFontMetrics painted(CUIResMgr::getInstance()->font(QStringLiteral("fnt_msg_tip_content")).resolve(label->font()));
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextSingleLine;
        for (const QString& line : label->visualLines()) {
            const QRect laid = painted.boundingRect(QRect(0, 0, label->width(), 1000), flags, line);
            // A line that did not fit would break again under the word wrap flag or come out wider
            // than the label, so both measures are checked.
            EXPECT_LE(laid.width(), label->width()) << line.toStdString();
            EXPECT_LE(laid.height(), painted.height()) << line.toStdString();
        }
        // A tip with -1 seconds does not time out, so it is removed before the next case shows its
        // own.
        delete tip;
    }
}

// The overlay covers its owner and looks up the child under the mouse. A child with a help text is
// outlined on a move and gets a tip on a press; one without is passed over.
TEST(HelpOverlay, OutlinesTheHelpedChildAndShowsItsText)
{
    CBaseWidget owner;
    owner.resize(300, 200);
    auto* helped = new CPushButton(QStringLiteral("img_btn_small_normal"), 4, 1, 7, 30, 6, 15, &owner);
    helped->setGeometry(20, 20, 80, 30);
    helped->setHelpText(QStringLiteral("下单"));
    auto* silent = new CPushButton(QStringLiteral("img_btn_small_normal"), 4, 2, 7, 30, 6, 15, &owner);
    silent->setGeometry(150, 20, 80, 30);
    EXPECT_FALSE(owner.helpOverlayState());
    CMaskingWidget* overlay =
        owner.createHelpOverlay(1, QStringLiteral("img_masking_widget"), 2, 4, 2, 4, 1, QStringLiteral("clr_text_hover_color"));
    // An owner has one overlay: a second call returns the existing one, whatever its arguments.
    EXPECT_EQ(owner.createHelpOverlay(1, QStringLiteral("x"), 0, 0, 0, 0, 1, QString()), overlay);
    owner.show();
    // Showing the owner does not bring up the overlay with it; that takes the explicit call below.
    EXPECT_FALSE(owner.helpOverlayState());
    owner.showHelpOverlay();
    EXPECT_TRUE(owner.helpOverlayState());
    EXPECT_EQ(overlay->size(), owner.size());

    test::sendMouse(overlay, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton);
    // The highlight is the geometry of the child in the owner's coordinates, which are the
    // overlay's too, as it covers the owner from its origin.
    EXPECT_EQ(overlay->highlightRect(), QRect(20, 20, 80, 30));
    const QColor outline = CUIResMgr::getInstance()->color(QStringLiteral("clr_text_hover_color"));
    // This pixel lies on the left edge of the highlighted rectangle, halfway down.
    EXPECT_EQ(owner.grab().toImage().pixelColor(20, 35), outline);
    test::sendMouse(overlay, QEvent::MouseMove, QPoint(160, 30), Qt::NoButton);
    // Moving on to a child without a help text also clears the former highlight.
    EXPECT_TRUE(overlay->highlightRect().isEmpty());

    test::sendMouse(overlay, QEvent::MouseButtonPress, QPoint(160, 30));
    EXPECT_TRUE(owner.findChildren<CMessageTip*>().isEmpty());
    test::sendMouse(overlay, QEvent::MouseButtonPress, QPoint(40, 30));
    const QList<CMessageTip*> tips = owner.findChildren<CMessageTip*>();
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0]->text(), QStringLiteral("下单"));
    // The tip is placed at the point of the press and not at a corner of the child.
    EXPECT_EQ(tips[0]->pos(), overlay->mapToGlobal(QPoint(40, 30)));

    owner.resize(320, 240);
    // The overlay follows its owner's size while it is shown.
    EXPECT_EQ(overlay->size(), QSize(320, 240));
    owner.hideHelpOverlay();
    EXPECT_FALSE(owner.helpOverlayState());
}

}  // namespace
}  // namespace norva::pylon::uicore
