/*
 * Checks the probe skin that pixel tests rely on: each colour key must have an opaque colour of
 * its own, and a grabbed nine-grid button must keep its borders when stretched. The expected keys
 * come from the skin's own JSON description, so test and skin read the same list.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <set>

#include "core/UiCore/Skin/bg_painter.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "support/probe_skin.h"

namespace norva::pylon::uicore {
namespace {

QJsonObject description()
{
    QFile file(QStringLiteral(NORVA_SOURCE_DIR "/assets/skin/skin.json"));
    // A failed open does not stop the test here. The object is then empty, and the size checks of
    // the callers fail in turn.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(ProbeSkin, EveryColourKeyIsItsOwnColour)
{
    test::loadProbeSkin();
    std::set<QRgb> seen;
    const QStringList keys = description().value(QLatin1String("colors")).toObject().keys();
    for (const QString& key : keys) {
        const QColor& colour = CUIResMgr::getInstance()->color(key);
        EXPECT_TRUE(colour.isValid()) << key.toStdString();
        EXPECT_EQ(colour.alpha(), 255) << key.toStdString();
        seen.insert(colour.rgb());
    }
    // The set drops duplicates, so equal sizes mean that no two keys share a colour.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(keys.size()));
    // This count has to change together with the number of colours in the skin description.
    EXPECT_EQ(keys.size(), 122);
}

// A widget that paints a nine-grid button state as its background.
class CButtonFace : public CBaseWidget, public CNStateImgBgPainterT<CNStateJiuGongImage>
{
public:
    CButtonFace()
    {
        resetImage(std::make_unique<CNStateJiuGongImage>(true, QStringLiteral("img_btn_small_normal"), 4, 7, 30, 6, 15));
        // Selects state 1, the one whose probe colour the test below asks for.
        setState(1);
        resize(120, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), CUIResMgr::getInstance()->color(QStringLiteral("clr_bk")));
        paint(&painter, rect());
    }
};

TEST(ProbeSkin, GrabbedButtonKeepsItsCutLines)
{
    test::loadProbeSkin();
    const QStringList images = description().value(QLatin1String("images")).toObject().keys();
    // The probe colour of an image depends on its position in this key list, so the index must
    // come from the same list.
    const int index = images.indexOf(QStringLiteral("img_btn_small_normal"));
    ASSERT_GE(index, 0);
    CButtonFace face;
    const QImage grabbed = face.grab().toImage();
    ASSERT_EQ(grabbed.size(), QSize(120, 30));
    const QColor fill = test::probeImageColor(index, 1);
    EXPECT_EQ(grabbed.pixelColor(2, 2), fill);
    // The state is 60 x 24, cut at x 7 and 30, y 6 and 15; drawn 120 x 30 the borders keep their
    // size: the x lines land at 7 and 120 - (60 - 30) = 90, the y lines at 6 and 30 - (24 - 15) = 21.
    EXPECT_EQ(grabbed.pixelColor(7, 2), QColor(Qt::black));
    EXPECT_EQ(grabbed.pixelColor(90, 2), QColor(Qt::black));
    EXPECT_EQ(grabbed.pixelColor(2, 6), QColor(Qt::black));
    EXPECT_EQ(grabbed.pixelColor(2, 21), QColor(Qt::black));
    EXPECT_EQ(grabbed.pixelColor(50, 12), fill);  // stretched middle
    EXPECT_EQ(grabbed.pixelColor(119, 29), fill);
}

}  // namespace
}  // namespace norva::pylon::uicore
