/*
 * Drives the ten-row order book column and its rows the way a quote page would: figures go in
 * through setItem, and the tests read back label texts, colour keys, grabbed pixels and signals.
 * Side 1 is the buy column and side 2 the sell column. Most tests build a shown column on a
 * recording host, which also collects the hover notices the rows send; the text test uses a bare
 * row. Several results depend on what a row held before, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "support/recording_host.h"
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"

namespace norva::pylon::ui {
namespace {

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

void sendEnter(QWidget* widget)
{
    // sendEvent delivers at once, so the widget's handler has run when this returns, and the real
    // mouse pointer plays no part.
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

void sendLeave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

struct Book
{
    explicit Book(int side) : column(new CBuySellWidget(side, &host))
    {
        host.resize(240, 240);
        column->setGeometry(0, 0, 240, 220);
        host.show();
        // Lets the pending show and layout events run before a test asks for visibility, positions
        // or pixels.
        QApplication::processEvents();
    }

    // Must stay declared before column: members are initialised in declaration order, and the
    // column's constructor is given the address of host.
    test::CRecordingHost host;
    CBuySellWidget* column;
};

TEST(BuySellWidget, TenTwentyPixelRowsPerSideOnTheSideColour)
{
    for (int side : {1, 2}) {
        Book book(side);
        EXPECT_EQ(book.column->objectName(), QStringLiteral("buy_sell_widget"));
        for (int i = 0; i < CBuySellWidget::kRowCount; ++i) {
            CBuySellItem* row = book.column->item(i);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->height(), 20) << i;
            EXPECT_EQ(row->index(), i);
            EXPECT_EQ(row->objectName(), QStringLiteral("buy_sell_item"));
        }
        // Valid rows are 0 to 9; one past the end gives null, which callers have to expect.
        EXPECT_EQ(book.column->item(10), nullptr);
        // The offset equals the row height of 20, so the rows touch with no gap between them.
        EXPECT_EQ(book.column->item(1)->y() - book.column->item(0)->y(), 20);
        const QImage shot = book.column->grab().toImage();
        const QColor expected = skinColor(side == 1 ? "clr_item_bg_buy" : "clr_item_bg_sell");
        const CBuySellItem* row = book.column->item(3);
        // No figures are set yet, so the middle of row 3 shows plain background. The next check
        // takes a point near the column's top left corner, which must have the same colour.
        EXPECT_EQ(shot.pixelColor(row->x() + 120, row->y() + 10), expected) << side;
        EXPECT_EQ(shot.pixelColor(2, 1), expected) << side;
    }
}

TEST(BuySellWidget, SetItemOutsideTheRowsChangesNothing)
{
    Book book(1);
    book.column->setItem(0, QStringLiteral("380.200"), 0.1, 1500, 7, 0, 0);
    // 10 and -1 lie just outside the range at both ends. Their figures differ from those of row 0,
    // so a write that was clamped into range would show up in the checks below.
    book.column->setItem(10, QStringLiteral("1.000"), 0.5, 9, 9, 1, 1);
    book.column->setItem(-1, QStringLiteral("1.000"), 0.5, 9, 9, 1, 1);
    for (int i = 1; i < CBuySellWidget::kRowCount; ++i) {
        // A row that was never filled has an empty price but a placeholder volume; after clear()
        // the price is "--" instead.
        EXPECT_TRUE(book.column->item(i)->priceText().isEmpty()) << i;
        EXPECT_EQ(book.column->item(i)->volumeLabel()->text(), QStringLiteral("--(")) << i;
    }
    EXPECT_EQ(book.column->item(0)->priceText(), QStringLiteral("380.200"));
    // The brackets around the order count are split over two labels: the volume text carries the
    // opening one and the count text the closing one.
    EXPECT_EQ(book.column->item(0)->volumeLabel()->text(), QStringLiteral("1.5K("));
    EXPECT_EQ(book.column->item(0)->countLabel()->text(), QStringLiteral("7)"));
    // The tip joins price, volume and count, and puts its own spaces inside the brackets instead
    // of reusing the label texts.
    EXPECT_EQ(book.column->levelTip(0), QStringLiteral("380.200;1.5K ( 7 )"));
    EXPECT_EQ(book.column->levelTip(12), QString());
    EXPECT_TRUE(book.column->hasData());
}

TEST(BuySellWidget, VolumeAndCountTexts)
{
    CBuySellItem row(nullptr);
    // Volume 0 at start is the placeholder; after a real volume, 0 is a figure.
    row.setVolume(0);
    EXPECT_EQ(row.volumeLabel()->text(), QStringLiteral("--("));
    row.setVolume(500);
    EXPECT_EQ(row.volumeLabel()->text(), QStringLiteral("500("));
    row.setVolume(0);
    EXPECT_EQ(row.volumeLabel()->text(), QStringLiteral("0("));
    // A second 0 in a row goes back to the placeholder, because the text for 0 depends on the
    // volume stored before it. Skipping a call that repeats the last volume would therefore change
    // what is shown.
    row.setVolume(0);
    EXPECT_EQ(row.volumeLabel()->text(), QStringLiteral("--("));
    struct Case
    {
        qint64 volume;
        const char* text;
    };
    // 999 stays whole, 1500 / 1000 gives 1.5K and 2500000 / 1000000 gives 2.5M. A negative volume
    // shows the placeholder even though a real volume came before it.
    for (const Case& c : {Case{999, "999("}, Case{1500, "1.5K("}, Case{2500000, "2.5M("}, Case{-3, "--("}}) {
        row.setVolume(c.volume);
        EXPECT_EQ(row.volumeLabel()->text(), QLatin1String(c.text)) << c.volume;
    }
    row.setOrderCount(0);
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("--)"));
    row.setOrderCount(12);
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("12)"));
    // Repeating a count leaves its text alone, unlike a repeated volume of 0.
    row.setOrderCount(12);
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("12)"));
    // Without the count the volume text must lose its opening bracket too. The stored volume is
    // still -3 from the loop, hence the bare placeholder.
    row.setShowCount(false);
    EXPECT_EQ(row.volumeLabel()->text(), QStringLiteral("--"));
    // The row is never shown, so isVisible() would be false in any case; isVisibleTo() asks about
    // the label's own hidden state.
    EXPECT_FALSE(row.countLabel()->isVisibleTo(&row));
}

TEST(BuySellWidget, ClearForgetsTheStoredFigures)
{
    Book book(2);
    book.column->setItem(0, QStringLiteral("380.400"), 0, 800, 3, 1, 0);
    book.column->clear();
    // The row pointer is taken after the clear and used again after the refill, so the row objects
    // have to outlive setItem.
    CBuySellItem* row = book.column->item(0);
    EXPECT_EQ(row->priceText(), QStringLiteral("--"));
    EXPECT_EQ(row->volumeLabel()->text(), QStringLiteral("--("));
    EXPECT_EQ(row->countLabel()->text(), QStringLiteral("--)"));
    // State 2 is the unchanged price, which takes the neutral colour in the test below.
    EXPECT_EQ(row->priceState(), 2);
    EXPECT_FALSE(book.column->hasData());
    // The same figures as before the clear still show.
    book.column->setItem(0, QStringLiteral("380.400"), 0, 800, 3, 1, 0);
    EXPECT_EQ(row->volumeLabel()->text(), QStringLiteral("800("));
    EXPECT_EQ(row->countLabel()->text(), QStringLiteral("3)"));
}

TEST(BuySellWidget, PriceColourByStateAndMode)
{
    struct Case
    {
        int state;
        int mode;
        const char* key;
    };
    // In mode 0 state 0 rises and state 1 falls; mode 1 swaps the two colours. State 5 and mode 3
    // are unknown values and fall back to the neutral colour.
    const Case cases[] = {{0, 0, "clr_rise"}, {1, 0, "clr_fall"}, {2, 0, "clr_noChange"}, {0, 1, "clr_fall"},
                          {1, 1, "clr_rise"}, {5, 1, "clr_noChange"}, {0, 3, "clr_noChange"}};
    for (const Case& c : cases) {
        Book book(1);
        book.column->setColorMode(c.mode);
        book.column->setItem(0, QStringLiteral("8"), 0, 100, 1, c.state, 0);
        CBuySellItem* row = book.column->item(0);
        EXPECT_EQ(row->priceColorKey(), QLatin1String(c.key)) << c.state << " " << c.mode;
        // The glyph's inked pixels are (close to) the key's colour.
        const QImage shot = row->grab().toImage();
        const QColor want = skinColor(c.key);
        bool found = false;
        // Searches a 16 by 16 pixel area at the row's left for one pixel within 40 of the wanted
        // colour in red, green and blue. The tolerance is needed because smoothed glyph edges
        // blend with the background.
        for (int x = 4; x < 20 && !found; ++x) {
            for (int y = 2; y < 18 && !found; ++y) {
                const QColor got = shot.pixelColor(x, y);
                found = std::abs(got.red() - want.red()) <= 40 && std::abs(got.green() - want.green()) <= 40 &&
                        std::abs(got.blue() - want.blue()) <= 40;
            }
        }
        EXPECT_TRUE(found) << c.state << " " << c.mode;
    }
}

TEST(BuySellWidget, HoverNoticesClimbWithTheLevelAndSumInTheColumn)
{
    Book book(1);
    // Entering row i sends i + 1 and leaving it sends -(i + 1). The offset matters for row 0,
    // which would otherwise add nothing to the sum.
    sendEnter(book.column->item(2));
    sendLeave(book.column->item(2));
    sendEnter(book.column->item(3));
    const auto notices = book.host.of(CBuySellItem::kBidHoverMsg);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(static_cast<int>(notices[1].l), -3);
    EXPECT_EQ(static_cast<int>(notices[2].l), 4);
    EXPECT_EQ(notices[2].w, 0u);
    // The column adds up the notices: 3 - 3 + 4 = 4. A sum other than 0 means the pointer is over
    // a row, and the leave below brings it back to 0.
    EXPECT_EQ(book.column->hoverSum(), 4);
    EXPECT_TRUE(book.column->isHovered());
    sendLeave(book.column->item(3));
    EXPECT_EQ(book.column->hoverSum(), 0);
    EXPECT_FALSE(book.column->isHovered());
    EXPECT_TRUE(book.host.of(CBuySellItem::kAskHoverMsg).empty());

    Book ask(2);
    sendEnter(ask.column->item(0));
    const auto asks = ask.host.of(CBuySellItem::kAskHoverMsg);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(static_cast<int>(asks[0].l), 1);
}

TEST(BuySellWidget, AClickMakesTheRowTheOnlyPressedOneAndHandsOnItsPrice)
{
    Book book(2);
    for (int i = 0; i < 3; ++i) {
        // Gives rows 0 to 2 the prices 380.000, 381.000 and 382.000, so the signal's argument
        // tells which row was clicked.
        book.column->setItem(i, QStringLiteral("38%1.000").arg(i), 0, 100, 1, 2, 0);
    }
    QSignalSpy clicked(book.column, &CBuySellWidget::sigItemClicked);
    QTest::mouseClick(book.column->item(1), Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseClick(book.column->item(2), Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    ASSERT_EQ(clicked.count(), 2);
    // The second emission's first argument, from the click on row 2.
    EXPECT_EQ(clicked.at(1).at(0).toString(), QStringLiteral("382.000"));
    EXPECT_FALSE(book.column->item(1)->isPressed());
    EXPECT_TRUE(book.column->item(2)->isPressed());
    // Five levels keep rows 0 to 4 and hide those from 5 on. isVisible() can be true here because
    // the host was shown.
    book.column->setLevelCount(5);
    EXPECT_TRUE(book.column->item(4)->isVisible());
    EXPECT_FALSE(book.column->item(5)->isVisible());
}

TEST(BuySellWidget, ATooWidePriceFallsBackToTheSmallFont)
{
    Book book(1);
    CBuySellItem* row = book.column->item(0);
    row->setPriceText(QStringLiteral("1"));
    // grab() paints the row at once. The font key is read after it because the choice between the
    // two fonts depends on the text's width at painting.
    row->grab();
    EXPECT_STREQ(row->lastPriceFontKey(), "fnt_12");
    row->setPriceText(QString(60, QLatin1Char('8')));
    row->grab();
    EXPECT_STREQ(row->lastPriceFontKey(), "fnt_10");
}

}  // namespace
}  // namespace norva::pylon::ui
