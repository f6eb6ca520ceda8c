// The label-and-value rows: fixed height, margins of both constructors, right-aligned values, the
// account figure's "--" and its colour after a skin change.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/trade_account_item.h"

namespace norva::pylon::ui {
namespace {

// Changes only the width and keeps the widget's own height, which the tests then check. Showing it
// and processing events makes the layout run; before that the children's geometry would not be
// meaningful.
void layOut(QWidget* widget, int width)
{
    widget->resize(width, widget->height());
    widget->show();
    QApplication::processEvents();
}

// Runs both constructors through the same checks: the parent-only one brings margins of 10 and 15,
// the other takes them from its argument. The rows are children of the host, which deletes them at
// the end of each pass.
TEST(AttributeItem, MarginsAndFontPerConstructorValueAtTheRightEdge)
{
    struct Case
    {
        const char* name;
        bool parentOnly;
        int left;
        int right;
    };
    const Case cases[] = {{"parent only", true, 10, 15}, {"zero margins", false, 0, 0}};
    for (const Case& c : cases) {
        QWidget host;
        CAttributeItem* row = c.parentOnly
                                  ? new CAttributeItem(&host)
                                  : new CAttributeItem(QMargins(0, 0, 0, 0), QStringLiteral("fnt_14"), &host);
        row->setTitle(QStringLiteral("交易量"));
        row->setValue(QStringLiteral("1,000"));
        layOut(row, 220);
        EXPECT_EQ(row->objectName(), QStringLiteral("attribute_item")) << c.name;
        EXPECT_EQ(row->height(), 24) << c.name;
        EXPECT_EQ(row->titleWidget()->geometry().left(), c.left) << c.name;
        // QRect::right() is left + width - 1, so one is added to get the true edge: 220 - 15 = 205
        // for the parent-only row and 220 with zero margins.
        EXPECT_EQ(row->valueWidget()->geometry().right() + 1, 220 - c.right) << c.name;
        EXPECT_EQ(row->title(), QStringLiteral("交易量"));
        EXPECT_EQ(row->value(), QStringLiteral("1,000"));
        EXPECT_EQ(row->titleWidget()->currentColorKey(), QStringLiteral("clr_default_gray"));
        EXPECT_EQ(row->valueColor(), QStringLiteral("clr_default"));
    }
}

TEST(AttributeItem, StaysTwentyFourHighWhateverItsTexts)
{
    CAttributeItem row(nullptr);
    row.setTitle(QStringLiteral("原因"));
    // Too wide for 200 pixels and three lines long, so either wrapping or the line breaks would
    // make a row taller if its height followed the text.
    row.setValue(QString(400, QLatin1Char('x')) + QStringLiteral("\n第二行\n第三行"));
    layOut(&row, 200);
    EXPECT_EQ(row.height(), 24);
    row.setValueColor(QStringLiteral("clr_rise"));
    EXPECT_EQ(row.valueColor(), QStringLiteral("clr_rise"));
    row.updateSkin();
    EXPECT_EQ(row.height(), 24);
}

// Covers the defaults, the setters and a skin change in that order, since the skin change is
// checked against the values set before it.
TEST(TradeAccountItem, DashUntilSetAndDefaultColourAfterASkinChange)
{
    QWidget host;
    auto* item = new CTradeAccountItem(&host);
    EXPECT_EQ(item->objectName(), QStringLiteral("trade_account_item"));
    EXPECT_TRUE(item->testAttribute(Qt::WA_MouseTracking));
    EXPECT_EQ(item->title(), QString());
    EXPECT_EQ(item->value(), QStringLiteral("--"));
    EXPECT_EQ(item->titleLabel()->colorKeys().value(0), QStringLiteral("clr_default_gray"));
    EXPECT_EQ(item->valueLabel()->colorKeys().value(0), QStringLiteral("clr_default"));

    item->setTitle(QStringLiteral("持仓盈亏"));
    item->setValue(QStringLiteral("-1,234.50"));
    {
        // The label keeps the key's pointer: a temporary text must not leave it dangling.
        QString key = QStringLiteral("clr_fall");
        item->setValueColor(key);
        key.fill(QLatin1Char('z'));
    }
    EXPECT_EQ(item->valueLabel()->colorKeys().value(0), QStringLiteral("clr_fall"));
    EXPECT_EQ(item->title(), QStringLiteral("持仓盈亏"));
    EXPECT_EQ(item->value(), QStringLiteral("-1,234.50"));

    // A skin change puts the value's colour back to the default key but keeps both texts. Code
    // that wants the fall colour afterwards has to set it again.
    item->updateSkin();
    EXPECT_EQ(item->valueLabel()->colorKeys().value(0), QStringLiteral("clr_default"));
    EXPECT_EQ(item->titleLabel()->colorKeys().value(0), QStringLiteral("clr_default_gray"));
    EXPECT_EQ(item->value(), QStringLiteral("-1,234.50"));

    layOut(item, 240);
    EXPECT_EQ(item->titleLabel()->geometry().left(), 0);
    // No margins here: the title starts at 0 and the value ends at the full width of 240.
    EXPECT_EQ(item->valueLabel()->geometry().right() + 1, 240);
}

}  // namespace
}  // namespace norva::pylon::ui
