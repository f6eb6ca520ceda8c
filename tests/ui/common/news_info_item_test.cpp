/*
 * Drives a news row with simulated mouse events and checks what it signals, how its background is
 * painted and how it lays out its two labels. Signals are collected by spies, colours are read
 * from one pixel of a grab and compared with the skin, and layout is read after the event loop has
 * run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "ui/common/news_info_item.h"

namespace norva::pylon::ui {
namespace {

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

TEST(NewsInfoItem, DoubleClickCarriesTheAddressEmptyWhenNeverSet)
{
    CNewsInfoItem row(nullptr);
    row.resize(300, 60);
    row.show();
    QSignalSpy opened(&row, &CNewsInfoItem::sigItemDoubleClicked);
    QSignalSpy clicked(&row, &CNewsInfoItem::sigItemClicked);
    // The point lies near the lower right corner of the 300 by 60 row. QTest plays a full click
    // before the double click, which is why at least one click is expected as well.
    QTest::mouseDClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(280, 50));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), QString());
    EXPECT_GE(clicked.count(), 1);
    EXPECT_TRUE(row.isPressed());

    row.setArticleAddress(QStringLiteral("details?informationId=42"));
    QTest::mouseDClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(280, 50));
    // The spy keeps its earlier entry, so the second signal is number 2 and is found at index 1.
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(1).at(0).toString(), QStringLiteral("details?informationId=42"));
}

TEST(NewsInfoItem, HoverWinsOverPressAndPressStaysAfterTheMouseLeaves)
{
    CNewsInfoItem row(nullptr);
    row.resize(300, 60);
    row.show();
    // A spot near the corner, clear of the text, so the pixel shows the plain background.
    const QPoint probe(290, 55);
    EXPECT_EQ(row.grab().toImage().pixelColor(probe), skinColor("clr_table_item_normal"));
    // Enter and leave are sent by hand, so the result does not depend on where the real pointer
    // is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&row, &enter);
    QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, probe);
    QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, probe);
    EXPECT_EQ(row.grab().toImage().pixelColor(probe), skinColor("clr_table_item_hover"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    // The press was hidden by the hover colour and shows once the pointer has left; it lasts until
    // setPressed(false).
    EXPECT_EQ(row.grab().toImage().pixelColor(probe), skinColor("clr_table_item_press"));
    row.setPressed(false);
    EXPECT_EQ(row.grab().toImage().pixelColor(probe), skinColor("clr_table_item_normal"));
}

TEST(NewsInfoItem, ALongHeadlineWrapsAndTheTimeStaysUnderIt)
{
    CNewsInfoItem row(nullptr);
    EXPECT_EQ(row.objectName(), QStringLiteral("norva_bg_fxbl"));
    EXPECT_EQ(row.headlineLabel()->text(), QStringLiteral("文章名称"));
    EXPECT_EQ(row.timeLabel()->text(), QStringLiteral("8:00"));
    row.setTime(QStringLiteral("2026-12-28 09:30"));
    // heightForWidth() is not positive when a widget has no height that depends on its width; the
    // size hint is used then.
    row.resize(220, row.heightForWidth(220) > 0 ? row.heightForWidth(220) : row.sizeHint().height());
    row.show();
    QApplication::processEvents();
    // Measured with the short default headline, as the one-line height to compare with.
    const int oneLine = row.headlineLabel()->height();
    row.setHeadline(QStringLiteral("港股收市：恒指升三百点，科技股领涨，成交额增至一千二百亿元，北水连续五日净流入"));
    // Asked again after the headline has changed, since the wrapped text needs more height at the
    // same width of 220.
    const int tall = row.heightForWidth(220);
    row.resize(220, tall);
    QApplication::processEvents();
    EXPECT_GT(row.headlineLabel()->height(), oneLine);
    EXPECT_GE(row.timeLabel()->y(), row.headlineLabel()->y() + row.headlineLabel()->height());
    EXPECT_EQ(row.timeLabel()->x(), 10);
}

}  // namespace
}  // namespace norva::pylon::ui
