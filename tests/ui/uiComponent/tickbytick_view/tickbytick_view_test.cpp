/*
 * Checks the tick-by-tick table on a really shown widget: texts, colours, painted pixels,
 * scrolling, row cap and style sheets. Ticks enter through addTick, and the results are read back
 * from the model's roles, the scroll bar or a grab of the viewport. Expected colours come from the
 * same skin manager singleton the widget's colours are compared with, and image fills from the
 * probe skin, so no colour value is written here. The pixel checks need pending events processed
 * after the ticks are added and before the grab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "support/probe_skin.h"
#include "ui/uiComponent/tickbytick_view/tickbytick_view.h"

namespace norva::pylon::ui {
namespace {

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

// Compares channel by channel, limit included. Antialiased glyph edges blend into the background,
// so painted text rarely gives the exact colour; plain fills are compared exactly instead.
bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The fill the probe skin gives an image.
QColor probeImage(const QString& key)
{
    QFile file(QStringLiteral(NORVA_SOURCE_DIR "/assets/skin/skin.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // QJsonObject returns its keys sorted, so the index is the place in sorted order, not in the
    // file's order. It has to match the numbering the probe skin used when it painted the images.
    const QStringList images = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("images")).toObject().keys();
    const int index = images.indexOf(key);
    // An unknown key gives -1. The failure is recorded with the key's name, but the function still
    // goes on to return a colour.
    EXPECT_GE(index, 0) << key.toStdString();
    return test::probeImageColor(index, 0);
}

// Each test builds its own, so mode, cap, batches and mouse state never carry over from one test
// to the next.
struct View
{
    View()
    {
        view.resize(240, 200);
        view.show();
        // Lets the show and the first layout happen before a test reads cell rectangles or scroll
        // ranges.
        QApplication::processEvents();
    }
    // Each call counts from 0 again. Tick 16 is "09:30:16", "380.16", raw 380016, with 16 % 3 = 1
    // for both directions. The price text is only a label that tells rows apart; it is not the raw
    // price formatted.
    void fill(int count, bool atFront = false)
    {
        for (int i = 0; i < count; ++i) {
            view.addTick(QStringLiteral("09:30:%1").arg(i % 60, 2, 10, QLatin1Char('0')), QStringLiteral("380.%1").arg(i),
                         380000 + i, 100, i % 3, i % 3, atFront);
        }
    }
    CTickByTickView view{nullptr};
};

TEST(TickByTickView, VolumeTexts)
{
    struct Case
    {
        std::uint64_t volume;
        const char* text;
    };
    // Digits past the second decimal are cut, not rounded: 12345 is 12.345 thousand and gives
    // "12.34K". Trailing zeros go too, so 1500 gives "1.5K" and 2000000 "2M". 999 and 1000 stand
    // on both sides of the first unit change.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1K"}, Case{1500, "1.5K"}, Case{12345, "12.34K"},
                          Case{1234567, "1.23M"}, Case{2000000, "2M"}}) {
        EXPECT_EQ(CTickByTickView::volumeText(c.volume), QLatin1String(c.text)) << c.volume;
    }
    View v;
    v.view.addTick(QStringLiteral("09:30:00"), QStringLiteral("380.2"), 380200, 1234567, 1, 0, false);
    EXPECT_EQ(v.view.tickModel()->index(0, 2).data().toString(), QStringLiteral("1.23M"));
    // The raw price is kept beside the displayed text and is not parsed back from it.
    EXPECT_EQ(v.view.tickModel()->tickAt(0)->rawPrice, 380200);
}

TEST(TickByTickView, ModeOneBuyTickShowsTheGreenUpIconInTheFallColourOnTheFallBackground)
{
    View v;
    v.view.setRiseFallMode(1);
    v.view.addTick(QStringLiteral("09:30:00"), QStringLiteral("380.2"), 380200, 888, 1, 0, false);
    QApplication::processEvents();
    const QRect cell = v.view.visualRect(v.view.tickModel()->index(0, 2));
    ASSERT_TRUE(cell.isValid());
    const QImage shot = v.view.viewport()->grab().toImage();
    // Left of the text, right of nothing: the row background.
    EXPECT_EQ(shot.pixelColor(cell.left() + 2, cell.top() + 1), skinColor("clr_table_item_fall_bg"));
    // Two pixels inside the icon, away from its edge: its left side is taken 13 px before the
    // cell's right, and a height of 4 is centred in the row.
    const QPoint icon(cell.right() - 13 + 2, cell.top() + (cell.height() - 4) / 2 + 2);
    EXPECT_EQ(shot.pixelColor(icon), probeImage(QStringLiteral("norva_com_ico_green_small_up")));
    bool text = false;
    // Stops 15 px before the right edge so that the icon's own pixels can't pass for text. One
    // pixel close to the fall colour is enough.
    for (int x = cell.left(); x < cell.right() - 15 && !text; ++x) {
        for (int y = cell.top(); y <= cell.bottom() && !text; ++y) {
            text = near(shot.pixelColor(x, y), skinColor("clr_fall"));
        }
    }
    EXPECT_TRUE(text);
    // The price moved up: in mode 1 the fall colour too, by its own rule.
    EXPECT_EQ(v.view.tickModel()->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), skinColor("clr_fall"));
    // The second argument is the rise/fall mode: it swaps red and green for up and down, while
    // direction 0 stays grey.
    EXPECT_EQ(CTickByTickModel::directionIconKey(1, 0), QStringLiteral("norva_com_ico_red_small_up"));
    EXPECT_EQ(CTickByTickModel::directionIconKey(2, 1), QStringLiteral("norva_com_ico_red_small_down"));
    EXPECT_EQ(CTickByTickModel::directionIconKey(2, 0), QStringLiteral("norva_com_ico_green_small_down"));
    EXPECT_EQ(CTickByTickModel::directionIconKey(0, 1), QStringLiteral("norva_com_ico_grey_small_nochange"));
}

TEST(TickByTickView, AReleaseOverARowEmitsItsPriceAndBelowTheLastRowNothing)
{
    View v;
    v.fill(3);
    QSignalSpy clicked(&v.view, &CTickByTickView::sigItemClicked);
    const QRect last = v.view.visualRect(v.view.tickModel()->index(2, 0));
    // A release alone is sent, with no press before it, since the release is what emits. This
    // point is under row 2, where there is no index to take a price from.
    QTest::mouseRelease(v.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, last.bottom() + 20));
    EXPECT_EQ(clicked.count(), 0);
    // The right button counts as well. The count of 1 also shows that the earlier release added
    // nothing.
    QTest::mouseRelease(v.view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, last.center().y()));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("380.2"));
}

TEST(TickByTickView, AddedTicksScrollToTheBottomUnlessTheMouseIsInside)
{
    View v;
    v.fill(40);
    QScrollBar* bar = v.view.verticalScrollBar();
    // Without a scroll range, value and maximum would both be 0 and the next check would pass
    // without any scrolling.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // History at the front still shows the newest rows at the bottom.
    v.fill(5, true);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(v.view.tickModel()->rowCount(), 45);

    bar->setValue(0);
    // Sent straight to the view, so the result doesn't depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&v.view, &enter);
    ASSERT_TRUE(v.view.isMouseInside());
    v.fill(3);
    EXPECT_EQ(bar->value(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&v.view, &leave);
    v.fill(1);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(TickByTickView, ABatchOfTicksScrollsToTheBottomOnceAtItsEnd)
{
    View v;
    QScrollBar* bar = v.view.verticalScrollBar();
    // Batches nest: two begins need two ends, and only the outer end scrolls.
    v.view.beginTickBatch();
    v.view.beginTickBatch();
    v.fill(40);
    EXPECT_EQ(bar->value(), 0);
    v.view.endTickBatch();
    // The outer batch still holds the scroll.
    EXPECT_EQ(bar->value(), 0);
    v.view.endTickBatch();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(v.view.tickModel()->rowCount(), 40);

    // With the mouse inside, the batch leaves the place the user scrolled to.
    bar->setValue(0);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&v.view, &enter);
    v.view.beginTickBatch();
    v.fill(3);
    v.view.endTickBatch();
    EXPECT_EQ(bar->value(), 0);
    // An unmatched end changes nothing.
    v.view.endTickBatch();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&v.view, &leave);
    // One more tick after the unmatched end and the leave scrolls at once, so the extra end did
    // not upset the batch count.
    v.fill(1);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(TickByTickView, RowCapDropsTheOldestRows)
{
    View v;
    v.view.setMaxTicks(10);
    v.fill(25);
    ASSERT_EQ(v.view.tickModel()->rowCount(), 10);
    // Of ticks 0 to 24 the last ten stay, 15 to 24, with the oldest in row 0.
    EXPECT_EQ(v.view.tickModel()->tickAt(0)->price, QStringLiteral("380.15"));
    EXPECT_EQ(v.view.tickModel()->tickAt(9)->price, QStringLiteral("380.24"));
    // A lower cap trims the rows already there, without waiting for the next tick: 21 to 24 stay.
    v.view.setMaxTicks(4);
    EXPECT_EQ(v.view.tickModel()->rowCount(), 4);
    EXPECT_EQ(v.view.tickModel()->tickAt(0)->price, QStringLiteral("380.21"));
    v.view.clearTicks();
    EXPECT_EQ(v.view.tickModel()->rowCount(), 0);
}

TEST(TickByTickView, RowsKeepOneHeightFromTheFont)
{
    View v;
    v.fill(30);
    EXPECT_EQ(v.view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    const int height = v.view.rowHeight(0);
    // Strictly taller than the font, so a line of text fits with room to spare.
    EXPECT_GT(height, QFontMetrics(v.view.font()).height());
    for (int row : {1, 15, 29}) {
        EXPECT_EQ(v.view.rowHeight(row), height) << row;
    }
}

TEST(TickByTickView, LayoutsColoursAndRoles)
{
    View v;
    // Direction 2 and price move 1 are both falls in the default mode, so price and volume take
    // the fall colours while the time keeps the default one.
    v.view.addTick(QStringLiteral("09:30:00"), QStringLiteral("380.2"), 380200, 100, 2, 1, false);
    v.view.addTick(QStringLiteral("09:30:01"), QStringLiteral("380.4"), 380400, 100, -1, 0, false);
    CTickByTickModel* model = v.view.tickModel();
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("09:30:00"));
    EXPECT_EQ(model->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), skinColor("clr_fall"));
    EXPECT_EQ(model->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), skinColor("clr_table_item_fall_bg"));
    EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), skinColor("clr_default"));
    EXPECT_EQ(model->index(0, 2).data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(model->index(0, 2).data(Qt::UserRole + 1).toInt(), 1);
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(model->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" 时间"));

    // Layout 0 leaves a row of direction -1 blank: only the view's own background shows.
    QApplication::processEvents();
    const QRect blank = v.view.visualRect(model->index(1, 1));
    const QImage shot = v.view.viewport()->grab().toImage();
    // Samples every third pixel across the middle of the price cell, where its text would
    // otherwise be drawn.
    for (int x = blank.left(); x <= blank.right(); x += 3) {
        EXPECT_EQ(shot.pixelColor(x, blank.center().y()), skinColor("clr_table_item_normal")) << x;
    }

    // The same ticks are read again: only the mapping of columns to fields changes, with price
    // first and time last.
    v.view.setLayoutMode(1);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("380.2"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("09:30:00"));
    EXPECT_EQ(model->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), skinColor("clr_noChange"));
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
}

TEST(TickByTickView, SkinUpdateDropsTheFirstBuildsPadding)
{
    View v;
    EXPECT_TRUE(v.view.styleSheet().contains(QStringLiteral("padding: 3px")));
    v.view.updateSkin();
    EXPECT_FALSE(v.view.styleSheet().contains(QStringLiteral("padding")));
    EXPECT_FALSE(v.view.horizontalHeader()->styleSheet().contains(QStringLiteral("padding")));
    // The colour may be written in the sheet as hex digits or in the manager's own string form;
    // either is accepted. mid(1) drops the leading "#".
    EXPECT_TRUE(v.view.styleSheet().contains(skinColor("clr_table_item_normal").name().mid(1), Qt::CaseInsensitive) ||
                v.view.styleSheet().contains(uicore::CUIResMgr::getInstance()->colorString(QStringLiteral("clr_table_item_normal"))));
}

}  // namespace
}  // namespace norva::pylon::ui
