#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <vector>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Widgets/msg_codes.h"

using namespace norva::pylon::uicore;

namespace {

struct Message
{
    std::uint32_t code;
    std::uint32_t w;
    std::uint32_t l;
    QString text;
};

// The table's owner at the end of the chain.
class Owner : public CMsgDeliver
{
public:
    // Ends the chain: the message is stored and not passed on. The data pointer is dropped, so
    // tests can't inspect it.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void*) override
    {
        messages.push_back({code, w, l, text});
        return true;
    }
    int count(std::uint32_t code) const
    {
        // Counts since the list was last cleared, so a test with several steps sees their sum.
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [code](const Message& m) { return m.code == code; }));
    }
    std::vector<Message> messages;
};

// What the column does with its delegate's messages: 193 goes on with w replaced by the column id.
class ColumnStandIn : public CMsgDeliver
{
public:
    ColumnStandIn(int columnId, Owner* owner) : CMsgDeliver(owner), m_nColumnId(columnId) {}
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == msg::MsgCellButtonClicked) {
            w = static_cast<std::uint32_t>(m_nColumnId);
        }
        // Messages with other codes pass with w untouched. A next deliver must be set, because the
        // pointer is used unchecked.
        nextDeliver()->handleMsg(code, w, l, text, data);
        return true;
    }

private:
    int m_nColumnId;
};

// The left button is given both as the cause and as held, for moves and releases too, so these
// tests don't tell buttons apart.
QMouseEvent mouseAt(QEvent::Type type, QPoint p)
{
    return QMouseEvent(type, QPointF(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

class ButtonsTest : public ::testing::Test
{
protected:
    static constexpr int kColumn = 3;
    // Members are built in declaration order: owner, column, delegate. The delegate starts without
    // a receiver and is linked to the column in the body.
    ButtonsTest() : column(kColumn, &owner), delegate(kColumn, nullptr)
    {
        delegate.setNextDeliver(&column);
        const QList<ST_ButtonSpec> wantedButtons = {{7, QStringLiteral("改单"), 1}, {8, QStringLiteral("撤单"), 2}};
        delegate.setButtons("r1", wantedButtons);
        delegate.setButtons("r2", wantedButtons);
        // Painting fills in each button's paintedRect, which centreOf reads later. Without it the
        // simulated clicks would have no target.
        paintRow("r1", cell1);
        paintRow("r2", cell2);
        // Drops whatever the setup sent, so each test counts from zero.
        owner.messages.clear();
    }
    void paintRow(const QString& key, const QRect& cell)
    {
        QImage image(400, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        delegate.paint(key, cell, &painter, false);
    }
    QPoint centreOf(const QString& key, int index) const { return delegate.buttons(key).at(index).paintedRect.center(); }
    void press(const QString& key, QPoint p)
    {
        QMouseEvent event = mouseAt(QEvent::MouseButtonPress, p);
        // The cell passed is empty, so the hit test has to rely on the rectangles kept from the
        // last paint.
        delegate.mousePress(key, QRect(), &event);
    }
    void release(const QString& key, QPoint p)
    {
        QMouseEvent event = mouseAt(QEvent::MouseButtonRelease, p);
        delegate.mouseRelease(key, QRect(), &event);
    }
    void move(const QString& key, QPoint p)
    {
        QMouseEvent event = mouseAt(QEvent::MouseMove, p);
        delegate.mouseMove(key, QRect(), &event);
    }
    // States as the tests see them: 0 idle, 1 hovered, 2 pressed, 3 disabled.
    int stateOf(const QString& key, int index) const { return delegate.buttons(key).at(index).state; }

    Owner owner;
    ColumnStandIn column;
    CBaseTableColumnMultiButtonsDelegate delegate;
    // The two cells touch without overlapping: y runs from 0 to 29 here and from 30 to 59 in the
    // next, so a point belongs to one row only.
    const QRect cell1{0, 0, 300, 30};
    const QRect cell2{0, 30, 300, 30};
};

}  // namespace

TEST_F(ButtonsTest, PressAndReleaseOnOneButtonClick)
{
    ASSERT_FALSE(delegate.buttons("r1").at(0).paintedRect.isEmpty());
    const QPoint p = centreOf("r1", 1);
    press("r1", p);
    EXPECT_EQ(stateOf("r1", 1), 2);
    release("r1", p);
    // After the click the state is 0, not the hover value 1, although the pointer is still over
    // the button.
    EXPECT_EQ(stateOf("r1", 1), 0);
    // Asserted rather than expected, because the iterator found next is dereferenced without a
    // check.
    ASSERT_EQ(owner.count(msg::MsgCellButtonClicked), 1);
    const auto click = std::find_if(owner.messages.begin(), owner.messages.end(),
                                    [](const Message& m) { return m.code == msg::MsgCellButtonClicked; });
    EXPECT_EQ(click->w, static_cast<std::uint32_t>(kColumn));
    // l carries the button's id, 8, not its index, 1. The text carries the row key.
    EXPECT_EQ(click->l, 8u);
    EXPECT_EQ(click->text, "r1");
    // At least one repaint request each for press and release; further ones are allowed.
    EXPECT_GE(owner.count(msg::MsgColumnRepaint), 2);
}

// Long labels in a column narrower than their buttons: each button shares the cell, whole inside
// it and apart from the other, and a press on the second's label answers the second.
TEST_F(ButtonsTest, LongLabelsShareANarrowCellWholeAndPressable)
{
    const QList<ST_ButtonSpec> english = {{7, QStringLiteral("Modify"), 1}, {8, QStringLiteral("Cancel"), 2}};
    delegate.setButtons("en", english);
    const QRect narrow{0, 60, 146, 30};
    paintRow("en", narrow);
    const QRect first = delegate.buttons("en").at(0).paintedRect;
    const QRect second = delegate.buttons("en").at(1).paintedRect;
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(narrow.contains(first)) << first.x() << " " << first.width();
    EXPECT_TRUE(narrow.contains(second)) << second.x() << " " << second.width();
    // QRect::right() is x + width - 1, the last pixel column inside, so strictly less means that
    // the buttons share no pixel, though they may touch.
    EXPECT_LT(first.right(), second.left());
    EXPECT_GE(first.width(), QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("Modify")));
    // Where the cell holds them, they keep their own widths.
    const QRect wide{0, 90, 800, 30};
    // The cell is wider than the 400 pixel image, which doesn't matter as only the stored
    // rectangle is read. The variable first is a copy and still holds the narrow width.
    paintRow("en", wide);
    EXPECT_GT(delegate.buttons("en").at(0).paintedRect.width(), first.width());
    // Restores the narrow layout, since centreOf follows the latest paint.
    paintRow("en", narrow);
    owner.messages.clear();
    press("en", centreOf("en", 1));
    release("en", centreOf("en", 1));
    const auto click = std::find_if(owner.messages.begin(), owner.messages.end(),
                                    [](const Message& m) { return m.code == msg::MsgCellButtonClicked; });
    ASSERT_NE(click, owner.messages.end());
    EXPECT_EQ(click->l, 8u);
}

TEST_F(ButtonsTest, ReleaseElsewhereOrOnAnotherRowGivesNoClick)
{
    // Released in the same row, outside the button.
    press("r1", centreOf("r1", 0));
    release("r1", QPoint(1, 1));
    EXPECT_EQ(stateOf("r1", 0), 0);
    // Released over a button of another row.
    press("r1", centreOf("r1", 0));
    // The release arrives under another row's key, yet the press on r1 must be forgotten and r2
    // must not take it as its own.
    release("r2", centreOf("r2", 0));
    EXPECT_EQ(stateOf("r1", 0), 0);
    EXPECT_EQ(stateOf("r2", 0), 0);
    // Released over a row without buttons.
    press("r1", centreOf("r1", 1));
    release("none", QPoint(5, 5));
    EXPECT_EQ(stateOf("r1", 1), 0);
    // Covers all three presses above, as the messages aren't cleared between them.
    EXPECT_EQ(owner.count(msg::MsgCellButtonClicked), 0);
    // A release without a press gives nothing either.
    release("r1", centreOf("r1", 1));
    EXPECT_EQ(owner.count(msg::MsgCellButtonClicked), 0);
}

TEST_F(ButtonsTest, HoverAndEnabledStates)
{
    move("r1", centreOf("r1", 0));
    EXPECT_EQ(stateOf("r1", 0), 1);
    move("r1", QPoint(1, 1));
    EXPECT_EQ(stateOf("r1", 0), 0);
    move("r1", centreOf("r1", 0));
    move("r2", centreOf("r2", 1));  // the hover moves to the other row
    EXPECT_EQ(stateOf("r1", 0), 0);
    EXPECT_EQ(stateOf("r2", 1), 1);
    delegate.setButtonEnabled("r2", 8, false);
    // Disabling overrides the hover state that the button had.
    EXPECT_EQ(stateOf("r2", 1), 3);
    press("r2", centreOf("r2", 1));
    EXPECT_EQ(stateOf("r2", 1), 3);  // a disabled button is not pressed
    delegate.setButtonEnabled("r2", 8, true);
    // Enabling gives 0 rather than 1, even though the last move was over this button; hover needs
    // a new move.
    EXPECT_EQ(stateOf("r2", 1), 0);

    // The same number of buttons keeps visible, enabled and state; only id, text and style change.
    delegate.setButtonVisible("r1", 7, false);
    delegate.setButtonEnabled("r1", 8, false);
    // Flags are kept by position, not by id: index 0 changes from id 7 to 17 and stays hidden,
    // index 1 from 8 to 18 and stays disabled.
    delegate.setButtons("r1", {{17, QStringLiteral("ab"), 0}, {18, QStringLiteral("cd"), 3}});
    const auto buttons = delegate.buttons("r1");
    EXPECT_FALSE(buttons.at(0).visible);
    EXPECT_FALSE(buttons.at(1).enabled);
    EXPECT_EQ(buttons.at(1).state, 3);
    EXPECT_EQ(buttons.at(0).id, 17);
    EXPECT_EQ(buttons.at(1).style, 3);
    EXPECT_EQ(buttons.at(1).text, "cd");
}

TEST(ButtonsDelegate, WidthsByTextLength)
{
    CBaseTableColumnMultiButtonsDelegate delegate(1, nullptr);
    const int stateWidth = CNStateJiuGongImage(false, "img_btn_small_normal", 4, 7, 30, 6, 15).stateWidth();
    // With a width of zero the comparisons below that multiply by it would prove little.
    ASSERT_GT(stateWidth, 0);
    struct Case
    {
        const char* text;
        int widths;
    };
    // The width grows in whole state widths with the text length: none for one character, one for
    // two, two for five.
    for (const Case& c : {Case{"a", 0}, Case{"ab", 1}, Case{"abcde", 2}}) {
        delegate.clearRows();
        delegate.setButtons("r", {{1, QString::fromUtf8(c.text), 1}});
        EXPECT_EQ(delegate.sizeHint(0).width(), c.widths * stateWidth) << c.text;
    }
    delegate.setButtonSpacing(3);
    delegate.setButtons("r", {{1, "ab", 1}, {2, "abcd", 1}, {3, "xy", 9}});
    // Shown: two buttons (style 9 has no image): 1 + 2 state widths and one gap of 3 + 5.
    EXPECT_EQ(delegate.sizeHint(0).width(), 3 * stateWidth + 8);
    // The ideal width has two more steps of 8 than the hint. With a state width of 50, the hint
    // would be 158 and the ideal width 174.
    EXPECT_EQ(delegate.idealWidth(), 3 * stateWidth + 3 * 8);
    delegate.setButtonImage(7, "img_btn_small_lite", 4, 1, 2, 3, 4);  // outside 0..3: nothing
    EXPECT_EQ(delegate.sizeHint(0).width(), 3 * stateWidth + 8);
    delegate.clearRows();
    EXPECT_EQ(delegate.sizeHint(0), QSize(0, 0));
    EXPECT_EQ(delegate.idealWidth(), 0);
}

TEST(ImageDelegate, RepaintRequestsAndPainting)
{
    Owner owner;
    // The owner is linked directly here, so the w of 4 checked below comes from the delegate
    // itself.
    CBaseTableColumnImgDelegate delegate(4, &owner);
    delegate.setImages({"img_btn_small_lite", "img_btn_small_normal"}, 4);
    delegate.setImageIndex("r", 1);
    ASSERT_EQ(owner.count(msg::MsgColumnRepaint), 1);
    EXPECT_EQ(owner.messages.back().w, 4u);
    // Setting the value already held must not ask for another repaint; the same goes for the
    // second setImageVisible call.
    delegate.setImageIndex("r", 1);
    EXPECT_EQ(owner.count(msg::MsgColumnRepaint), 1);
    delegate.setImageVisible("r", true);
    delegate.setImageVisible("r", true);
    EXPECT_EQ(owner.count(msg::MsgColumnRepaint), 2);
    EXPECT_EQ(delegate.keyText("r"), QString());
    EXPECT_EQ(delegate.keyFilterText("r"), QString());
    // An image has no value to sort by: texts are empty and numbers are the largest of their type.
    EXPECT_EQ(delegate.keyInt("r"), INT_MAX);
    EXPECT_EQ(delegate.keyDouble("r"), DBL_MAX);

    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRect cell(10, 5, 180, 50);
    delegate.paint("r", cell, &painter, false);
    // An unknown row and a null painter must both be tolerated, and neither may disturb the
    // rectangle stored for r, which is checked afterwards.
    delegate.paint("unknown", cell, &painter, false);
    delegate.paint("r", cell, nullptr, false);
    painter.end();
    const QSize size = CNStateImage("img_btn_small_normal", 4).stateSize();
    // The image is centred in the cell. One of 60 by 20 would start at x = 10 + 120 / 2 = 70 and y
    // = 5 + 30 / 2 = 20.
    const QRect expected(10 + (180 - size.width()) / 2, 5 + (50 - size.height()) / 2, size.width(), size.height());
    EXPECT_EQ(delegate.imageInfo("r").paintedRect, expected);
    EXPECT_NE(qAlpha(image.pixel(expected.center())), 0);
    // This pixel lies outside the cell, which starts at (10, 5), and must stay transparent.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);

    // An index beyond the images paints nothing.
    delegate.setImageIndex("r", 5);
    // A fresh image is needed, as the first one already has drawn pixels at the centre being
    // tested.
    QImage empty(200, 60, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    QPainter second(&empty);
    delegate.paint("r", cell, &second, false);
    second.end();
    EXPECT_EQ(qAlpha(empty.pixel(expected.center())), 0);
    delegate.clearRows();
    EXPECT_FALSE(delegate.imageInfo("r").visible);
}

TEST(BaseDelegate, FontKeyAndDefaults)
{
    Owner owner;
    CBaseTableColumnImgDelegate delegate(2, &owner);
    EXPECT_EQ(delegate.fontKey(), "fnt_default_normal");
    EXPECT_FALSE(delegate.refreshesSort());
    delegate.setFontKey("fnt_default_normal");
    // The key equals the default, so nothing changes and no repaint is requested.
    EXPECT_EQ(owner.count(msg::MsgColumnRepaint), 0);
    delegate.setFontKey("fnt_default_bold");
    EXPECT_EQ(owner.count(msg::MsgColumnRepaint), 1);
    EXPECT_GT(delegate.textWidth("12345"), delegate.textWidth("1"));
    EXPECT_EQ(delegate.sizeHint(0), QSize(0, 0));
    EXPECT_EQ(delegate.idealWidth(), 0);
}
