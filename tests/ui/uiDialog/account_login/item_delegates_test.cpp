#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "ui/uiDialog/account_login/item_delegates.h"

namespace norva::pylon::ui {
namespace {

TEST(AccItemDelegate, ThreeFieldsOnOneOrTwoLines)
{
    const QRect rect(0, 0, 200, 30);
    const auto oneLine = CAccItemDelegate::pieces(QStringLiteral("A  B  C"), rect, false);
    ASSERT_EQ(oneLine.size(), 2u);
    EXPECT_EQ(oneLine[0].text, QStringLiteral("A B"));
    EXPECT_EQ(oneLine[0].align, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(oneLine[0].rect, QRect(2, 0, 198, 30));
    EXPECT_EQ(oneLine[1].text, QStringLiteral("C"));
    EXPECT_EQ(oneLine[1].align, Qt::AlignRight | Qt::AlignVCenter);

    const auto twoLine = CAccItemDelegate::pieces(QStringLiteral("A  B  C"), rect, true);
    ASSERT_EQ(twoLine.size(), 2u);
    EXPECT_EQ(twoLine[0].text, QStringLiteral("B"));
    EXPECT_EQ(twoLine[0].rect, rect.adjusted(8, -25, -8, 0));
    EXPECT_EQ(twoLine[1].text, QStringLiteral("A-C"));
    EXPECT_EQ(twoLine[1].rect, rect.adjusted(8, 20, -8, 0));
    EXPECT_LT(twoLine[0].rect.center().y(), twoLine[1].rect.center().y());
}

TEST(AccItemDelegate, FieldCountsAndSeparators)
{
    const QRect rect(0, 0, 200, 30);
    // One separator: the default delegate paints it.
    EXPECT_TRUE(CAccItemDelegate::pieces(QStringLiteral("期货保证金  F123"), rect, false).empty());
    EXPECT_TRUE(CAccItemDelegate::pieces(QStringLiteral("A B C"), rect, false).empty());
    // A fourth field is not shown.
    const auto four = CAccItemDelegate::pieces(QStringLiteral("A  B  C  D"), rect, false);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[0].text, QStringLiteral("A B"));
    EXPECT_EQ(four[1].text, QStringLiteral("C"));
    // Empty parts are kept: four blanks make an empty middle field.
    const auto empty = CAccItemDelegate::pieces(QStringLiteral("A    C"), rect, false);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].text, QStringLiteral("A "));
    EXPECT_EQ(empty[1].text, QStringLiteral("C"));
    const auto account = CAccItemDelegate::pieces(QStringLiteral("期货保证金  F123  正常"), rect, true);
    ASSERT_EQ(account.size(), 2u);
    EXPECT_EQ(account[0].text, QStringLiteral("F123"));
    EXPECT_EQ(account[1].text, QStringLiteral("期货保证金-正常"));
}

QColor skin(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QString::fromLatin1(key));
}

// One order-type item painted on white by the delegate, without font smoothing so that the text
// has pixels of its pen colour.
QImage paintOrderType(const QString& text, QStyle::State state)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(text));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 160, 26);
    option.state = QStyle::State_Enabled | state;
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    COrderTypeItemDelegate delegate;
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    return image;
}

int pixelsOf(const QImage& image, const QColor& colour, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// The cases of the order-type list: the two headers in grey, the second with its rule, hovered
// headers without a fill, items with the hover fill and pen or the pressed pen, all 5 px in.
TEST(OrderTypeItemDelegate, HeadersRulesAndItemStates)
{
    struct Case
    {
        const char* name;
        const char* text;
        QStyle::State state;
        const char* pen;
        bool rule;
        bool fill;
    } const cases[] = {
        {"normal header", "普通订单", QStyle::State_None, "clr_default_gray", false, false},
        {"advanced header", "高级订单", QStyle::State_None, "clr_default_gray", true, false},
        {"hovered header", "普通订单", QStyle::State_MouseOver, "clr_default_gray", false, false},
        {"item", "限价单", QStyle::State_None, nullptr, false, false},
        {"hovered item", "限价单", QStyle::State_MouseOver, "clr_text_hover_color", false, true},
        {"selected item", "限价单", QStyle::State_Selected, "clr_text_press_color", false, false},
        {"hovered and selected item", "限价单", QStyle::State_MouseOver | QStyle::State_Selected,
         "clr_text_hover_color", false, true},
    };
    const QRect whole(0, 0, 160, 26);
    const QRect textArea(0, 1, 160, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = paintOrderType(QString::fromUtf8(c.text), c.state);
        const QColor pen = c.pen != nullptr ? skin(c.pen) : QColor(Qt::black);
        EXPECT_GT(pixelsOf(image, pen, textArea), 10) << "text in its pen";
        EXPECT_EQ(pixelsOf(image, pen, QRect(0, 0, 5, 26)), 0) << "text starts 5 px in";
        const int hoverFill = pixelsOf(image, skin("clr_table_item_hover"), whole);
        if (c.fill) {
            EXPECT_GT(hoverFill, 160 * 26 / 2);
        } else {
            EXPECT_EQ(hoverFill, 0);
        }
        const int rule = pixelsOf(image, skin("clr_table_split_line"), QRect(0, 0, 160, 1));
        if (c.rule) {
            // From the text's left edge to 15 px short of its right one (the rectangle reaches 5 px
            // past the item, to x 164): x 5 to 149.
            EXPECT_EQ(rule, 145);
            EXPECT_EQ(image.pixelColor(5, 0), skin("clr_table_split_line"));
            EXPECT_EQ(image.pixelColor(149, 0), skin("clr_table_split_line"));
            EXPECT_EQ(image.pixelColor(150, 0), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(4, 0), QColor(Qt::white));
        } else {
            EXPECT_EQ(rule, 0);
        }
    }
}

// An empty item is the default delegate's: no skin pen, no fill.
TEST(OrderTypeItemDelegate, AnEmptyItemIsPaintedByTheDefaultDelegate)
{
    const QImage image = paintOrderType(QString(), QStyle::State_MouseOver);
    EXPECT_EQ(pixelsOf(image, skin("clr_table_item_hover"), QRect(0, 0, 160, 26)), 0);
    EXPECT_EQ(pixelsOf(image, skin("clr_text_hover_color"), QRect(0, 0, 160, 26)), 0);
}

}  // namespace
}  // namespace norva::pylon::ui
