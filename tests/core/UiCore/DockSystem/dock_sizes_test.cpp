/*
 * Checks how a dock container turns factors into pixel geometry, first through the two free
 * functions that do the arithmetic, then through real containers holding one-panel tab sets. A
 * positive factor is a weight, a negative one a fixed pixel size, and one pixel is kept free
 * between neighbours. The container tests then change the size or the children and compare the
 * resulting rectangles with hand-worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_sizes.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "dock_test_support.h"

namespace norva::pylon::uicore {
namespace {

// One row of the table. available leaves out the gaps, while positions include them: sizes 300 and
// 100 put the second child at 301.
struct SizeCase
{
    const char* name;
    QVector<double> factors;
    double available;
    QVector<double> sizes;
    QVector<int> positions;
    QVector<int> extents;
};

TEST(DockSizes, FixedSizesFirstWeightsShareTheRestRoundedByRunningSums)
{
    // Fixed sizes come off first: 300 - 120 leaves 180 for the weight. In the thirds row the
    // running sums 33.3, 66.7 and 100 round to 33, 67 and 100, so the extents are 33, 34 and 33
    // and add up to exactly 100.
    const SizeCase cases[] = {
        {"weights 3 and 1", {3, 1}, 400, {300, 100}, {0, 301}, {300, 100}},
        {"fixed 120 beside a weight", {-120, 5}, 300, {120, 180}, {0, 121}, {120, 180}},
        {"the same at 401 px", {-120, 5}, 400, {120, 280}, {0, 121}, {120, 280}},
        {"zeros are fixed at nothing", {0, 0}, 400, {0, 0}, {0, 1}, {0, 0}},
        {"thirds round by running sums", {1, 1, 1}, 100, {100.0 / 3, 100.0 / 3, 100.0 / 3}, {0, 34, 69}, {33, 34, 33}},
    };
    for (const SizeCase& row : cases) {
        SCOPED_TRACE(row.name);
        // distributeDockSizes overwrites the factors with sizes, so it gets a copy.
        QVector<double> sizes = row.factors;
        distributeDockSizes(sizes, row.available);
        ASSERT_EQ(sizes.size(), row.sizes.size());
        for (int i = 0; i < sizes.size(); ++i) {
            EXPECT_NEAR(sizes[i], row.sizes[i], 1e-9) << i;
        }
        // The second argument is the gap; each child moves right by one more pixel than the child
        // before it.
        const QVector<DockExtent> extents = dockExtents(sizes, 1);
        for (int i = 0; i < extents.size(); ++i) {
            EXPECT_EQ(extents[i].position, row.positions[i]) << i;
            EXPECT_EQ(extents[i].extent, row.extents[i]) << i;
        }
    }
}

// Makes a tab set with one panel. The caller gets a bare pointer, which these tests pass straight
// to a container.
CDockWidget* tabSet(test::CFakePanelSource& source, const char* key)
{
    auto* widget = new CDockWidget(1);
    widget->addPanel(source.make(QString::fromUtf8(key)));
    return widget;
}

TEST(DockContainerSizes, FactorsAreAppliedAgainOnEveryResize)
{
    test::CFakePanelSource source;
    CDockContainer row(1, 1);
    row.resize(401, 100);
    row.show();
    row.appendElement(tabSet(source, "a"));
    row.appendElement(tabSet(source, "b"));
    row.setFactors({3, 1});
    EXPECT_EQ(row.elementAt(0)->geometry(), QRect(0, 0, 300, 100));
    EXPECT_EQ(row.elementAt(1)->geometry(), QRect(301, 0, 100, 100));

    CDockContainer column(1, 2);
    column.resize(80, 301);
    column.show();
    column.appendElement(tabSet(source, "a"));
    column.appendElement(tabSet(source, "b"));
    column.setFactors({-120, 5});
    EXPECT_EQ(column.elementAt(0)->height(), 120);
    EXPECT_EQ(column.elementAt(1)->height(), 180);
    // The extra 100 pixels all go to the weight: 400 - 120 = 280. Scaling the previous pixel sizes
    // instead would have made the fixed child 160.
    column.resize(80, 401);
    EXPECT_EQ(column.elementAt(0)->height(), 120);
    EXPECT_EQ(column.elementAt(1)->geometry(), QRect(0, 121, 80, 280));
}

// Three children in 601 pixels leave 599 after two gaps. The new child gets 599 / 3 = 199.67 and
// the others share 399.33 in their old ratio of 2 to 1, giving 266.22 and 133.11.
TEST(DockContainerSizes, AnInsertedChildTakesAnEqualShareAndTheOthersShrinkInProportion)
{
    test::CFakePanelSource source;
    CDockContainer row(1, 1);
    row.resize(601, 50);
    row.appendElement(tabSet(source, "a"));
    row.appendElement(tabSet(source, "b"));
    row.setSizes({400, 200});
    row.appendElement(tabSet(source, "c"));
    ASSERT_EQ(row.sizes().size(), 3);
    EXPECT_NEAR(row.sizes()[0], 266.22, 0.01);
    EXPECT_NEAR(row.sizes()[1], 133.11, 0.01);
    EXPECT_NEAR(row.sizes()[2], 199.67, 0.01);
    const int x[] = {0, 267, 401};
    const int w[] = {266, 133, 200};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row.elementAt(i)->x(), x[i]) << i;
        EXPECT_EQ(row.elementAt(i)->width(), w[i]) << i;
        EXPECT_EQ(row.elementAt(i)->index(), i);
    }
}

TEST(DockContainerSizes, BaseSizesOutliveARemovedChild)
{
    test::CFakePanelSource source;
    CDockContainer row(1, 1);
    row.resize(602, 50);
    // The later resize must reach the container, and a hidden widget gets no resize event until it
    // is shown.
    row.show();
    for (const char* key : {"a", "b", "c"}) {
        row.appendElement(tabSet(source, key));
    }
    row.setFactors({100, 200, 300});
    std::unique_ptr<IDockElement> middle(row.removeElement(1));
    // The stored sizes still have three entries for two children. At 301 pixels the children use
    // the first two by position, 100 and 200; going by the third child's own 300 would have given
    // 75 and 225.
    EXPECT_EQ(row.baseSizes(), (QVector<double>{100, 200, 300}));
    EXPECT_EQ(row.elementAt(1)->index(), 1);
    row.resize(301, 50);
    EXPECT_EQ(row.elementAt(0)->width(), 100);
    EXPECT_EQ(row.elementAt(1)->geometry(), QRect(101, 0, 200, 50));
}

TEST(DockContainerSizes, GapRectanglesAreCentredOnTheGap)
{
    test::CFakePanelSource source;
    CDockContainer row(1, 1);
    row.resize(201, 40);
    row.appendElement(tabSet(source, "a"));
    row.appendElement(tabSet(source, "b"));
    EXPECT_EQ(row.handleRect(0, 1), QRect(100, 0, 1, 40));
    // A wider rectangle spreads around the gap at x = 100: 50 pixels from 76 to 125.
    EXPECT_EQ(row.handleRect(0, 50), QRect(76, 0, 50, 40));
    // No gap follows the last child, so its rectangle is empty.
    EXPECT_TRUE(row.handleRect(1, 50).isEmpty());
}

}  // namespace
}  // namespace norva::pylon::uicore
