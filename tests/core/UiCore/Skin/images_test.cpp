/*
 * Draws skin images onto transparent canvases and reads single pixels back to pin down how they
 * are cut, stretched, scaled and clipped. Images find their picture by a key, so the fixture
 * prepares the skin folder first. The early tests compare a few columns with known colours; two
 * larger ones compare whole areas pixel by pixel with a reference drawing. The rest covers
 * opacity, missing keys, the registry of live images and the painters that wrap an image.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include <memory>

#include "core/UiCore/Skin/bg_painter.h"
#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/skin_fixture.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {
namespace {

using test::canvas;
using test::skinAppFolder;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kPlain(0x33, 0x66, 0x99);

// Expected colour of the i-th block of img_strip4. Its four states hold two blocks each, so i runs
// from 0 to 7, and 7 gives (210, 45, 100); from 9 on the red value would leave the range of a
// colour.
QColor stripBlock(int i)
{
    return QColor(i * 30, 255 - i * 30, 100);
}

// The canvas is by default larger than the area drawn, so a test can also see that nothing was
// painted beyond it.
QImage drawn(CNStateGridImage& image, int state, int width, int height, int canvasWidth = 120, int canvasHeight = 50)
{
    QImage target = canvas(canvasWidth, canvasHeight);
    QPainter painter(&target);
    image.draw(&painter, state, 0, 0, width, height);
    // Ends painting before the image is handed back, as a painter must not be active on a device
    // that goes away.
    painter.end();
    return target;
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

class ImagesTest : public ::testing::Test
{
protected:
    void SetUp() override { skinAppFolder(); }
};

TEST_F(ImagesTest, NineGridKeepsBordersAndStretchesTheMiddle)
{
    // Cuts at 10 and 30 of a picture 40 wide leave borders of 10 columns on each side. Drawn 100
    // wide, the middle therefore fills columns 10 to 89. The -1 values give no cut from top to
    // bottom.
    CJiuGongImage image(false, "img_cut40", 10, 30, -1, -1);
    const QImage wide = drawn(image, 0, 100, 10);
    EXPECT_EQ(at(wide, 0, 5), kRed);
    EXPECT_EQ(at(wide, 9, 5), kRed);
    EXPECT_EQ(at(wide, 10, 5), kGreen);
    EXPECT_EQ(at(wide, 89, 5), kGreen);
    EXPECT_EQ(at(wide, 90, 5), kBlue);
    EXPECT_EQ(at(wide, 99, 5), kBlue);
    EXPECT_EQ(at(wide, 100, 5).alpha(), 0);

    // Narrower than the kept borders: the whole state scales.
    const QImage narrow = drawn(image, 0, 15, 10);
    EXPECT_EQ(at(narrow, 0, 5), kRed);
    EXPECT_EQ(at(narrow, 7, 5), kGreen);
    EXPECT_EQ(at(narrow, 14, 5), kBlue);
    EXPECT_EQ(at(narrow, 15, 5).alpha(), 0);
}

TEST_F(ImagesTest, StatesTakeTheirOwnColumns)
{
    for (const bool keep : {false, true}) {
        CNStateJiuGongImage image(keep, "img_strip4", 4, -1, -1, -1, -1);
        // The strip is 160 wide, so each of the four states gets 40 columns: state 3 starts at
        // column 120 and shows blocks 6 and 7.
        EXPECT_EQ(image.stateSize(), QSize(40, 10));
        for (int state = 0; state < 4; ++state) {
            const QImage one = drawn(image, state, 40, 10);
            EXPECT_EQ(at(one, 0, 0), stripBlock(state * 2)) << state;
            EXPECT_EQ(at(one, 19, 9), stripBlock(state * 2)) << state;
            EXPECT_EQ(at(one, 20, 0), stripBlock(state * 2 + 1)) << state;
            EXPECT_EQ(at(one, 39, 9), stripBlock(state * 2 + 1)) << state;
            EXPECT_EQ(at(one, 40, 0).alpha(), 0) << state;
        }
        // Out of range: a source outside the strip draws nothing visible.
        EXPECT_EQ(at(drawn(image, 4, 40, 10), 5, 5).alpha(), 0);
    }
    // Single-state images draw state 0 whatever they are asked.
    CGridImage single(false, "img_strip4");
    EXPECT_EQ(at(drawn(single, 3, 160, 10), 0, 0), stripBlock(0));
}

// A panel-sized nine-grid keeps no pixmap of its stretched middle, and draws the same pixels as
// that piece built on its own and blitted would: placed anywhere, painted whole or in part.
TEST_F(ImagesTest, ALargeMiddleDrawsThePixelsOfItsBuiltPiece)
{
    // The borders are 6 columns left and 24 - 18 = 6 right, 5 rows above and 18 - 13 = 5 below.
    // For a size of 611 x 397 the middle is 599 x 387 and starts at (13, 8).
    const int x1 = 6, x2 = 18, y1 = 5, y2 = 13;  // of a 24 x 18 strip
    const QSize size(611, 397);
    // Hides the pixel helper of the same name within this test.
    const QPoint at(7, 3);
    const QRect middle(at + QPoint(x1, y1), QSize(size.width() - (24 - x2) - x1, size.height() - (18 - y2) - y1));
    QPixmap piece(middle.size());
    piece.fill(Qt::transparent);
    {
        // The braces end the painter before the pixmap is used as a source. It has no smoothing
        // hint, so the piece is scaled to the nearest pixel.
        QPainter painter(&piece);
        painter.drawPixmap(QRect(QPoint(0, 0), middle.size()), CUIResMgr::getInstance()->pixmap("img_noise"),
                           QRect(x1, y1, x2 - x1, y2 - y1));
    }
    // A null rectangle stands for no clip. The others lie inside the middle, across its top left
    // corner, and past its bottom right one, where 590..611 by 370..394 is left to compare.
    for (const QRect& clip : {QRect(), QRect(100, 50, 333, 211), QRect(at, QSize(40, 30)), QRect(590, 370, 40, 40)}) {
        for (const bool keep : {true, false}) {
            CJiuGongImage image(keep, "img_noise", x1, x2, y1, y2);
            QImage built = canvas(640, 420);
            QImage direct = canvas(640, 420);
            {
                QPainter painter(&built);
                if (!clip.isNull()) {
                    painter.setClipRect(clip);
                }
                painter.drawPixmap(middle.topLeft(), piece);
            }
            {
                QPainter painter(&direct);
                if (!clip.isNull()) {
                    painter.setClipRect(clip);
                }
                painter.setRenderHint(QPainter::SmoothPixmapTransform);  // the image draws to the nearest pixel anyway
                image.draw(&painter, 0, QRect(at, size));
            }
            // The reference holds the middle without borders, so the comparison stops at its
            // edges.
            const QRect compared = clip.isNull() ? middle : middle & clip;
            int differing = 0;
            for (int y = compared.top(); y <= compared.bottom(); ++y) {
                for (int x = compared.left(); x <= compared.right(); ++x) {
                    // Counted instead of expected pixel by pixel, so that a failure prints one
                    // line and not thousands.
                    differing += built.pixel(x, y) != direct.pixel(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0) << "clip " << clip.x() << "," << clip.y() << " keep " << keep;
        }
    }
}

// A widget drawing a nine-grid over itself with the hints the image widgets set.
class CGridWidget : public QWidget
{
public:
    // The image is borrowed and must outlive the widget.
    CGridWidget(CNStateGridImage& image, QWidget* parent) : QWidget(parent), m_image(image) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Draws to the full rectangle whatever part is exposed; keeping to the exposed part is
        // left to the painter's clip.
        m_image.draw(&painter, 0, rect());
    }

private:
    CNStateGridImage& m_image;
};

// A repaint of a few rectangles (a child's update) paints there what the whole paint does, and
// nothing beside them.
TEST_F(ImagesTest, ARepaintOfSomeRectanglesPaintsThereWhatTheWholePaintDoes)
{
    for (const bool keep : {true, false}) {
        CJiuGongImage image(keep, "img_noise", 6, 18, 5, 13);
        QWidget window;
        window.resize(640, 420);
        // Declared after its parent, so it is destroyed first and leaves the parent's child list.
        // The other way round the window would delete an object on the stack.
        CGridWidget grid(image, &window);
        grid.setGeometry(7, 3, 611, 397);
        QImage whole = canvas(640, 420);
        // DrawChildren alone leaves out the window's background, so pixels outside the grid stay
        // transparent.
        window.render(&whole, QPoint(), QRegion(), QWidget::DrawChildren);
        // In window coordinates. The third rectangle starts above and left of the grid at (7, 3)
        // and the last runs past its far corner, so borders and edges are covered too. Together
        // they are bounded from (2, 1).
        QRegion exposed(QRect(100, 50, 120, 30));
        exposed += QRect(300, 200, 50, 150);
        exposed += QRect(2, 1, 40, 30);
        exposed += QRect(590, 370, 40, 40);
        QImage part = canvas(640, 420);
        // render() puts the region's corner at the offset.
        window.render(&part, exposed.boundingRect().topLeft(), exposed, QWidget::DrawChildren);
        int differing = 0;
        int outside = 0;
        for (int y = 0; y < 420; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (exposed.contains(QPoint(x, y))) {
                    differing += whole.pixel(x, y) != part.pixel(x, y) ? 1 : 0;
                } else {
                    // The canvas starts transparent, so any alpha outside the region means that
                    // the clip was not kept.
                    outside += qAlpha(part.pixel(x, y)) != 0 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "keep " << keep;
        EXPECT_EQ(outside, 0) << "keep " << keep;
    }
}

TEST_F(ImagesTest, UncutImageKeepsItsSizeOrScalesDown)
{
    // The picture is 30 x 20. Given more room it is not enlarged and sits at the top left; given
    // 20 x 10 it shrinks to fill that.
    CImage image("img_plain");
    const QImage large = drawn(image, 0, 50, 40);
    EXPECT_EQ(at(large, 29, 19), kPlain);
    EXPECT_EQ(at(large, 30, 0).alpha(), 0);
    EXPECT_EQ(at(large, 0, 20).alpha(), 0);

    const QImage small = drawn(image, 0, 20, 10);
    EXPECT_EQ(at(small, 19, 9), kPlain);
    EXPECT_EQ(at(small, 20, 0).alpha(), 0);
    EXPECT_EQ(at(small, 0, 10).alpha(), 0);
}

struct CutRow
{
    const char* name;
    int x1;
    int x2;
    // Last column with colour; the one after it must be transparent. 39 means the natural width of
    // 40, 99 means stretched to the full 100.
    int lastColoured;  // drawn 100 wide
};

// Takes the parameter through WithParamInterface, because ImagesTest already derives from Test and
// TestWithParam would bring in a second Test base.
class CutPositionTest : public ImagesTest, public ::testing::WithParamInterface<CutRow>
{
};

TEST_P(CutPositionTest, InvalidOrEqualCutsDrawAtNaturalWidth)
{
    CJiuGongImage image(false, "img_cut40", GetParam().x1, GetParam().x2, -1, -1);
    const QImage out = drawn(image, 0, 100, 10);
    EXPECT_EQ(at(out, GetParam().lastColoured, 5), kBlue);
    EXPECT_EQ(at(out, GetParam().lastColoured + 1, 5).alpha(), 0);
}

// Cuts on the outer edges, negative, beyond the 40 columns or equal leave no middle to stretch.
// The last row is the counterpart with usable cuts.
INSTANTIATE_TEST_SUITE_P(Rows, CutPositionTest,
                         ::testing::Values(CutRow{"ZeroAndEnd", 0, 40, 39}, CutRow{"Negative", -1, -1, 39},
                                           CutRow{"PastTheState", 41, 60, 39}, CutRow{"Equal", 20, 20, 39},
                                           CutRow{"Valid", 10, 30, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImagesTest, OpaqueOnlyWhenEveryPixelOfTheStateIs)
{
    // Both strips are stored with an alpha channel; only the noise uses it.
    EXPECT_TRUE(CJiuGongImage(false, "img_cut40", 10, 30, -1, -1).isOpaque(0));
    const CNStateImage strip("img_strip4", 4);
    EXPECT_TRUE(strip.isOpaque(3));
    // States are numbered 0 to 3. A state outside the strip counts as not opaque, and so does a
    // missing picture below.
    EXPECT_FALSE(strip.isOpaque(4));
    EXPECT_FALSE(CImage("img_noise").isOpaque(0));
    EXPECT_FALSE(CImage("img_missing").isOpaque(0));
}

TEST_F(ImagesTest, MissingKeysDrawNothing)
{
    // The cuts here are set on purpose: with no picture behind them, sizes must still come out as
    // 0 and drawing must leave the canvas untouched.
    CNStateJiuGongImage image(true, "img_missing", 4, 1, 2, 1, 2);
    EXPECT_EQ(image.stateSize(), QSize(0, 0));
    EXPECT_EQ(image.stateWidth(), 0);
    EXPECT_EQ(image.height(), 0);
    EXPECT_EQ(at(drawn(image, 0, 50, 40), 0, 0).alpha(), 0);

    CNStateImage zeroStates("img_strip4", 0);  // counts as one state
    // The whole strip of 160 is one state, where four states gave 40.
    EXPECT_EQ(zeroStates.stateWidth(), 160);
}

TEST_F(ImagesTest, LiveImagesAreRegistered)
{
    auto* manager = CNStateGridImageManager::getInstance();
    // Compared with the count beforehand, as other images may be alive at this point.
    const std::size_t before = manager->images().size();
    {
        CImage image("img_plain");
        EXPECT_EQ(manager->images().size(), before + 1);
        EXPECT_EQ(manager->images().count(&image), 1U);
    }
    // Leaving the scope destroyed the image, which must also take it off the list; otherwise the
    // manager would keep a dangling pointer.
    EXPECT_EQ(manager->images().size(), before);
}

TEST_F(ImagesTest, PaintersDrawTheirImage)
{
    CBgPainter plain("img_plain");
    QImage out = canvas(50, 40);
    {
        QPainter painter(&out);
        plain.setState(3);  // single-state image: still state 0
        plain.paint(&painter, QRect(5, 5, 40, 30));
    }
    EXPECT_EQ(at(out, 5, 5), kPlain);
    EXPECT_EQ(at(out, 4, 4).alpha(), 0);

    CJiuGongBgPainter grid(true, "img_cut40", 10, 30, -1, -1);
    QImage wide = canvas(120, 10);
    {
        QPainter painter(&wide);
        grid.paint(&painter, QRect(0, 0, 100, 10));
    }
    // Column 95 lies in the kept right border, columns 90 to 99 of the 100 drawn.
    EXPECT_EQ(at(wide, 95, 5), kBlue);

    // A null key leaves the painter without an image. paint() must then do nothing, which the
    // untouched canvas below shows.
    grid.setImage(false, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(grid.image(), nullptr);
    QImage none = canvas(20, 20);
    {
        QPainter painter(&none);
        grid.paint(&painter, QRect(0, 0, 20, 20));
    }
    EXPECT_EQ(at(none, 0, 0).alpha(), 0);
}

}  // namespace
}  // namespace norva::pylon::uicore
