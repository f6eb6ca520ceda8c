/*
 * Checks initResource(), which applies style sheet, theme and language from an application folder,
 * and initFont(), which sets the application font. The results are read back from qApp and the
 * CUIResMgr singleton. Both outlive a test, so the first test ends by restoring theme 0 and an
 * empty style sheet, which the second one expects to find.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "core/UiCore/Skin/skin_fixture.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Skin/ui_startup.h"

namespace norva::pylon::uicore {
namespace {

using test::skinAppFolder;

// The file closes on return, so the text is on disk before initResource() reads it.
void writeStyleSheet(const QString& name, const QByteArray& text)
{
    QDir().mkpath(skinAppFolder() + "/qss");
    QFile file(skinAppFolder() + "/qss/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(InitResource, SetsTheStyleSheetThemeAndLanguage)
{
    writeStyleSheet("black.qss", "QWidget { color: #010203; }");
    writeStyleSheet("white.qss", "QWidget { color: #fefefe; }");
    CUIResMgr* mgr = CUIResMgr::getInstance();

    // The first argument picks the sheet as well as the theme: 0 takes black.qss, 1 takes
    // white.qss. The second is the language.
    ASSERT_TRUE(initResource(0, 2, skinAppFolder()));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QWidget { color: #010203; }"));
    EXPECT_EQ(mgr->theme(), 0);
    EXPECT_EQ(mgr->language(), 2);
    EXPECT_EQ(mgr->colorString("clr_rise"), QStringLiteral("rgba(0, 255, 0, 255)"));

    ASSERT_TRUE(initResource(1, 0, skinAppFolder()));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QWidget { color: #fefefe; }"));
    EXPECT_EQ(mgr->theme(), 1);
    EXPECT_EQ(mgr->language(), 0);

    mgr->loadTheme(0);
    qApp->setStyleSheet(QString());
}

TEST(InitResource, WithoutTheStyleSheetSkipsThemeAndLanguage)
{
    CUIResMgr* mgr = CUIResMgr::getInstance();
    skinAppFolder();
    const int language = mgr->language();
    const QString empty = skinAppFolder() + "/nothing";
    // Both arguments differ from the current state: theme 1 against 0, and a language other than
    // the present one. Unchanged values afterwards therefore prove that the steps were skipped.
    EXPECT_FALSE(initResource(1, language == 2 ? 1 : 2, empty));
    EXPECT_EQ(mgr->theme(), 0);
    EXPECT_EQ(mgr->language(), language);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST(InitFont, FallsBackToThePackagedChineseFont)
{
    initFont(skinAppFolder());
    const QFont font = QApplication::font();
    EXPECT_EQ(font.family(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(font.hintingPreference(), QFont::PreferFullHinting);
    // The style strategy is a set of flags, so the one bit is masked out and other flags may be
    // set beside it.
    EXPECT_EQ(font.styleStrategy() & QFont::PreferQuality, QFont::PreferQuality);
}

}  // namespace
}  // namespace norva::pylon::uicore
