/*
 * Checks that a tab shows one image while it is current and another while it is not, by comparing
 * a pixel of its icon with the colours of the probe skin. The fixture adds three tabs without
 * images and looks both images up in the skin. A test then gives images to some tabs, changes the
 * current tab, the order or the pages, and reads back the icons or the stored image names.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/tab_widget.h"
#include "support/probe_skin.h"
#include "widget_events.h"

namespace norva::pylon::uicore {
namespace {

// The colour of a tab's icon, inside its fill (the probe skin draws the cut lines in black).
QColor iconColour(const CTabWidget& tabs, int index)
{
    const QIcon icon = tabs.tabIcon(index);
    if (icon.isNull()) {
        return QColor();
    }
    // At the image's own size: a scaled icon blends the cut lines into the fill.
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QColor() : icon.pixmap(sizes.front()).toImage().pixelColor(1, 3);
}

struct TabWidgetFixture : ::testing::Test
{
    void SetUp() override
    {
        selected = test::probeImageIndex(QStringLiteral("img_tab_page_top"));
        normal = test::probeImageIndex(QStringLiteral("img_tab_page_top_i"));
        // A fatal failure in SetUp keeps the test body from running, so no colour is compared for
        // an image the skin lacks.
        ASSERT_GE(selected, 0);
        ASSERT_GE(normal, 0);
        for (const char* text : {"持仓", "委托", "成交"}) {
            tabs.addTab(new QLabel(QString::fromUtf8(text)), QString::fromUtf8(text));
        }
    }
    // The normal image comes first and the current one second; swapped, the colour checks would
    // come out reversed.
    void giveImages(int index) { tabs.setTabImages(index, QStringLiteral("img_tab_page_top_i"), QStringLiteral("img_tab_page_top")); }
    QColor selectedColour() const { return test::probeImageColor(selected, 0); }
    QColor normalColour() const { return test::probeImageColor(normal, 0); }

    CTabWidget tabs;
    int selected = -1;
    int normal = -1;
};

TEST_F(TabWidgetFixture, TheCurrentTabShowsItsCurrentImageTheOthersTheirNormalOne)
{
    // QTabWidget makes the first tab added the current one, so tab 0 is already current here.
    giveImages(0);
    giveImages(1);
    EXPECT_EQ(iconColour(tabs, 0), selectedColour());
    EXPECT_EQ(iconColour(tabs, 1), normalColour());
    EXPECT_FALSE(iconColour(tabs, 2).isValid()) << "a tab without images keeps its own (no) icon";

    tabs.setCurrentIndex(1);
    EXPECT_EQ(iconColour(tabs, 0), normalColour());
    EXPECT_EQ(iconColour(tabs, 1), selectedColour());
    tabs.setCurrentIndex(2);
    EXPECT_EQ(iconColour(tabs, 1), normalColour());
    EXPECT_FALSE(iconColour(tabs, 2).isValid());
}

TEST_F(TabWidgetFixture, ImagesFollowTheirPageWhenTabsMoveOrGo)
{
    giveImages(2);
    tabs.setTabImages(7, QStringLiteral("img_tab_page_top_i"), QStringLiteral("img_tab_page_top"));  // no such tab
    EXPECT_EQ(tabs.normalImage(2), QStringLiteral("img_tab_page_top_i"));
    EXPECT_TRUE(tabs.normalImage(7).isEmpty());

    // The third page goes to the front and the other two shift right, so index 2 now holds a page
    // that never had images. The page that was current stays so at index 1, hence the
    // setCurrentIndex(0) before the colour check.
    tabs.tabBar()->moveTab(2, 0);
    EXPECT_EQ(tabs.currentImage(0), QStringLiteral("img_tab_page_top"));
    EXPECT_TRUE(tabs.currentImage(2).isEmpty());
    tabs.setCurrentIndex(0);
    EXPECT_EQ(iconColour(tabs, 0), selectedColour());

    // removeTab does not delete the page, so the same pointer can be added again below.
    QWidget* page = tabs.widget(0);
    tabs.removeTab(0);
    EXPECT_TRUE(tabs.normalImage(0).isEmpty());
    tabs.addTab(page, QStringLiteral("again"));
    EXPECT_TRUE(tabs.normalImage(tabs.indexOf(page)).isEmpty()) << "a removed page comes back without images";
}

TEST_F(TabWidgetFixture, ASkinChangeReadsTheImagesAgain)
{
    giveImages(0);
    giveImages(1);
    // With the icon cleared by hand, a colour seen afterwards can only have come from updateSkin.
    tabs.setTabIcon(1, QIcon());
    tabs.updateSkin();
    EXPECT_EQ(iconColour(tabs, 1), normalColour());
    EXPECT_EQ(iconColour(tabs, 0), selectedColour());
}

}  // namespace
}  // namespace norva::pylon::uicore
