/*
 * Checks the helpers that keep popups on the screen, centre a rectangle, float a panel and shorten
 * text. Expected positions are worked out from the real first screen and the real skin font, so
 * the checks hold for any screen size. The floating part takes one panel through float, dock,
 * float and dock again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <climits>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/widget_geometry.h"

namespace norva::pylon::uicore {
namespace {

TEST(WidgetGeometry, ClampCentreAndFloat)
{
    const QRect area = QGuiApplication::screens().at(0)->availableGeometry();
    EXPECT_EQ(clampToScreen(QPoint(-50, -50), 0, 100, 100), area.topLeft());
    // right() is left + width - 1, so right() + 1 - 100 is the last x at which 100 pixels still
    // fit.
    EXPECT_EQ(clampToScreen(QPoint(area.right(), area.bottom()), 0, 100, 100),
              QPoint(area.right() + 1 - 100, area.bottom() + 1 - 100));
    // Wider than the screen: the right side wins, left of the screen's edge.
    EXPECT_EQ(clampToScreen(QPoint(0, 0), 0, area.width() + 40, 10).x(), area.right() + 1 - area.width() - 40);
    // A width of INT_MAX leaves x alone, even 500 px past the edge.
    EXPECT_EQ(clampToScreen(QPoint(area.right() + 500, 0), 0, INT_MAX, 10).x(), area.right() + 500);
    // An unknown screen number, here 99, gives the point back unchanged.
    EXPECT_EQ(clampToScreen(QPoint(7, 7), 99, 10, 10), QPoint(7, 7));
    EXPECT_EQ(fitPopupToScreen(QPoint(area.right() + 500, -5), nullptr, nullptr), QPoint(area.right() + 500, area.top()));

    // x is 10 + (101 - 20) / 2 = 50 and y is 20 + (51 - 10) / 2 = 40, both halves rounded down.
    EXPECT_EQ(centeredRect(QRect(10, 20, 101, 51), 20, 10), QRect(50, 40, 20, 10));

    makeFloatingWindow(nullptr, true);
    QWidget dock;
    auto* panel = new QWidget(&dock);
    makeFloatingWindow(panel, true);
    EXPECT_TRUE(panel->isWindow());
    // Floating takes the parent away, so the dock owns the panel again only after setParent.
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(panel->windowType(), Qt::Tool);
    makeFloatingWindow(panel, false);
    panel->setParent(&dock);
    EXPECT_FALSE(panel->isWindow());

    // Floated, moved and docked again: it maps through its new parent, not the float's place.
    dock.setGeometry(100, 100, 400, 300);
    dock.show();
    makeFloatingWindow(panel, true);
    panel->move(700, 500);
    QCoreApplication::processEvents();
    makeFloatingWindow(panel, false);
    panel->setParent(&dock);
    panel->move(20, 30);
    EXPECT_EQ(panel->windowHandle(), nullptr);
    EXPECT_EQ(panel->mapToGlobal(QPoint(0, 0)), dock.mapToGlobal(QPoint(20, 30)));
}

TEST(WidgetGeometry, ElideOnlyWhatDoesNotFit)
{
    const QFont& font = CUIResMgr::getInstance()->font(QStringLiteral("fnt_12"));
    const QString text = QStringLiteral("腾讯控股 00700");
    const int width = QFontMetrics(font).horizontalAdvance(text);
    EXPECT_EQ(elideText(text, font, width), text);
    EXPECT_TRUE(textFits(text, font, width));
    // The width was measured with the same font, so one pixel less must fail.
    EXPECT_FALSE(textFits(text, font, width - 1));
    const QString cut = elideText(text, font, width / 2);
    EXPECT_NE(cut, text);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
}

}  // namespace
}  // namespace norva::pylon::uicore
