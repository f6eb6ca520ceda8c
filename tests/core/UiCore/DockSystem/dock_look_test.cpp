/*
 * Grabs dock widgets off screen and compares single pixels with colours taken from the probe skin
 * or from the built style sheet. Sample points are worked out from the strip's own geometry, so a
 * check holds whatever width the tab text gets. The fixture loads the skin before each test, and
 * colour() and the band height depend on that. The last test also sets an application-wide style
 * sheet and clears it again once its picture is taken.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_frames.h"
#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/widget_events.h"
#include "dock_test_support.h"
#include "support/probe_skin.h"

namespace norva::pylon::uicore {
namespace {

// Compares red, green and blue separately and ignores alpha. With the default tolerance (100, 50,
// 50) matches (102, 48, 50) but not (103, 50, 50).
bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Reads the skin that is loaded at the time of the call, so it belongs inside a test body, after
// SetUp.
QColor colour(const char* key)
{
    return CUIResMgr::getInstance()->color(QLatin1String(key));
}

// Linear blend per channel: t = 0 gives a, t = 1 gives b, and 0.25 between red 0 and red 1 gives
// 0.25. Keep t within 0 to 1, the range fromRgbF expects.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

class DockLook : public ::testing::Test
{
protected:
    void SetUp() override { test::loadProbeSkin(); }
    void TearDown() override { test::runDeferredDeletes(); }
    test::CFakePanelSource source;
};

TEST_F(DockLook, HeaderBandCarriesTheGradientOfTheSelectionState)
{
    const int band = CUIResMgr::getInstance()->size(QStringLiteral("siz_dock_tab_height_header"));
    // A band of more than four rows keeps the sampled rows 0, band / 2 and band - 2 distinct and
    // inside it.
    ASSERT_GT(band, 4);
    CDockWidget widget(1);
    widget.resize(600, 200);
    widget.addPanel(source.make(QStringLiteral("trade")));
    const CDockTabPage* page = widget.tabControl()->tabAt(0);
    const int titleImageWidth = 246;
    // The title image is centred in the space right of the tab. With tabRight() at 100 that is 100
    // + 250 - 123 = 227.
    const int imageLeft = page->tabRight() + (600 - page->tabRight()) / 2 - titleImageWidth / 2;
    const QColor titleImage[] = {
        test::probeImageColor(test::probeImageIndex(QStringLiteral("img_dock_title_i")), 0),
        test::probeImageColor(test::probeImageIndex(QStringLiteral("img_dock_title")), 0),
    };
    // The first index is the selection state, as in titleImage: row 0 for an unselected set, row 1
    // for a selected one.
    const char* const ends[2][2] = {{"clr_dock_tab_gra_unactive_1", "clr_dock_tab_gra_unactive_2"},
                                    {"clr_dock_tab_gra_active_1", "clr_dock_tab_gra_active_2"}};
    for (int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        widget.setSelectedElement(selected != 0 ? &widget : nullptr);
        const QImage shot = widget.grab().toImage();
        // Left of the title text the band shows the gradient's first colour from the top down to
        // its last rows; the page's body starts at its bottom row.
        for (int y : {0, band / 2, band - 2}) {
            EXPECT_TRUE(near(shot.pixelColor(1, y), colour(ends[selected][0]))) << y;
        }
        // Row band is the first one below the strip, so the gradient must have ended there.
        EXPECT_FALSE(near(shot.pixelColor(1, band), colour(ends[selected][0])));
        // Just before the title image the gradient has run its share of the width.
        const int x = imageLeft - 2;
        // The gradient spans all 600 pixels, 0 to 599, not just the part left of the image; at x =
        // 225 it has run 225 / 599, about 0.38. Interpolation rounds, hence the wider tolerance of
        // 4.
        EXPECT_TRUE(near(shot.pixelColor(x, 2), mix(colour(ends[selected][0]), colour(ends[selected][1]), x / 599.0), 4));
        EXPECT_EQ(shot.pixelColor(imageLeft + 3, 1), titleImage[selected]);
        // The probe draws the image's stretched column as its black cut line, run to the strip's end.
        EXPECT_EQ(shot.pixelColor(590, 1), QColor(Qt::black));
    }
}

TEST_F(DockLook, CurrentTabOfTheSelectedSetIsFilledWithTheActiveColour)
{
    const int band = CUIResMgr::getInstance()->size(QStringLiteral("siz_dock_tab_height_header"));
    CDockWidget widget(1);
    widget.resize(600, 200);
    widget.addPanel(source.make(QStringLiteral("trade")));
    widget.addPanel(source.make(QStringLiteral("report")));
    const CDockTabPage* current = widget.tabControl()->tabAt(1);
    // The second page is current after being added. The point lies two pixels inside its left
    // edge.
    const QPoint inTab(current->tabX() + 2, 2);
    EXPECT_EQ(widget.grab().toImage().pixelColor(inTab), colour("clr_dock_tab_border"));
    widget.setSelectedElement(&widget);
    const QImage shot = widget.grab().toImage();
    EXPECT_EQ(shot.pixelColor(inTab), colour("clr_dock_tab_active"));
    // x = 1 lies in the first tab, which is not current, so this shows that the bar runs beyond
    // the current tab.
    EXPECT_EQ(shot.pixelColor(1, band - 3), colour("clr_dock_tab_active")) << "the bar under the band";
}

TEST_F(DockLook, SelectedTabSetCarriesTheStyledFrame)
{
    QFile sheet(QStringLiteral(NORVA_BINARY_DIR "/bin/qss/black.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString qss = QString::fromUtf8(sheet.readAll());
    // The [^}]* keeps the match inside one rule's braces. Groups 2 to 4 are the colour channels;
    // the alpha is matched but not captured, so border is opaque like the grabbed pixels.
    const QRegularExpressionMatch rule = QRegularExpression(
        QStringLiteral(R"(#vemt_qoralint_dockframewidget \{[^}]*border: (\d)px solid rgba\((\d+), (\d+), (\d+), \d+\))"))
                                             .match(qss);
    ASSERT_TRUE(rule.hasMatch()) << "the style sheet has no visible frame rule";
    const QColor border(rule.captured(2).toInt(), rule.captured(3).toInt(), rule.captured(4).toInt());
    qApp->setStyleSheet(qss);

    registerLayoutReader();
    test::CTestDockWindow window;
    std::unique_ptr<ILayoutElement> layout(test::parseLayout(QStringLiteral(
        R"(<Container orientation="h" factor="1"><Widget factor="300"><Page id="trade" param=""/></Widget>)"
        R"(<Widget factor="300"><Page id="report" param=""/></Widget></Container>)")));
    // dynamic_cast of null is null, so the next check catches both a failed build and a root of
    // the wrong kind.
    auto* top = dynamic_cast<CDockContainer*>(IDockElement::fromConfig(layout.get(), source.creator()));
    ASSERT_NE(top, nullptr);
    window.setTree(top);
    // 601 is 300 + 1 + 300: the left set covers x 0 to 299, the gap is x 300 and the right set
    // covers 301 to 600.
    window.resize(601, 300);
    window.show();
    auto* right = top->elementAt(1);
    // The pointer travels as void*, which keeps no type, so it is turned into a QObject* first to
    // fix which address is sent.
    right->deliverMsg(msg::MsgDockSelect, 0, 0, QString(), static_cast<QObject*>(right));
    const QImage shot = window.grab().toImage();
    qApp->setStyleSheet(QString());
    EXPECT_EQ(window.rootPanel()->frame()->geometry(), QRect(301, 0, 300, 300));
    EXPECT_EQ(shot.pixelColor(301, 150), border);
    EXPECT_EQ(shot.pixelColor(600, 150), border);
    EXPECT_EQ(shot.pixelColor(450, 299), border);
    // The last column of the left set must stay free of the frame.
    EXPECT_NE(shot.pixelColor(299, 150), border);
}

}  // namespace
}  // namespace norva::pylon::uicore
