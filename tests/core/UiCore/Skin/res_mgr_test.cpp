/*
 * Checks what a loaded skin answers for colours, fonts, sizes, images and translations, partly
 * through the process-wide CUIResMgr and partly through separate CColorMgr, CSizeMgr and CFontMgr
 * objects that load single files. Tests of the shared manager get it from resMgr(), which has the
 * skin folder made first. The manager and the files in that folder outlive a test, so the test
 * that changes clr_rise and img_plain.png sets both back and reloads theme 0 before it ends.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "configure/widgets/skin_lookup.h"
#include "core/UiCore/Skin/skin_fixture.h"
#include "core/UiCore/Skin/skin_schemes.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {
namespace {

using test::runTool;
using test::skinAppFolder;
using test::skinResource;

// skinAppFolder() is called for its side effect: the first call builds the skin, sets the
// application folder and loads theme 0, so no lookup made through this helper comes before a
// loaded theme.
CUIResMgr* resMgr()
{
    skinAppFolder();
    return CUIResMgr::getInstance();
}

// The text alone cannot tell an unknown colour from a real one: a missing key also reads "rgba(0,
// 0, 0, 255)", which is opaque black. `defined` therefore holds the expected isValid() of the
// colour itself.
struct ColourRow
{
    const char* key;
    const char* text;
    bool defined;
};

class ColourTextTest : public ::testing::TestWithParam<ColourRow>
{
};

TEST_P(ColourTextTest, ColourFileAndCustomerOverrides)
{
    const ColourRow& row = GetParam();
    EXPECT_EQ(resMgr()->colorString(row.key), QString::fromUtf8(row.text));
    EXPECT_EQ(resMgr()->color(row.key).isValid(), row.defined);
}

// The key doubles as the name of the test instance, so keys must be unique and made of letters,
// digits and underscores, as GoogleTest demands of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Rows, ColourTextTest,
    ::testing::Values(ColourRow{"clr_rise", "rgba(0, 255, 0, 255)", true},     // the customer file wins
                      ColourRow{"clr_added", "rgba(9, 9, 9, 9)", true},        // only in the customer file
                      ColourRow{"clr_three", "rgba(128, 64, 32, 255)", true},  // three parts: opaque
                      ColourRow{"clr_four", "rgba(1, 2, 3, 4)", true},
                      ColourRow{"clr_two", "rgba(0, 0, 0, 255)", false},       // two parts: skipped
                      ColourRow{"clr_five", "rgba(0, 0, 0, 255)", false},      // five parts: skipped
                      ColourRow{"clr_range", "rgba(0, 0, 0, 255)", false},     // past 255: invalid
                      ColourRow{"clr_text", "rgba(0, 7, 8, 255)", true},       // non-numeric part reads 0
                      ColourRow{"clr_missing", "rgba(0, 0, 0, 255)", false}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(SchemeFiles, ReadingStopsAtTheFirstOtherEntryTag)
{
    CColorMgr colours;
    colours.load(skinResource("mixed/color.xml"));
    EXPECT_TRUE(colours.color("clr_m1").isValid());
    EXPECT_TRUE(colours.color("clr_m2").isValid());
    // Reading stops but does not roll back: the two entries before the other tag stay loaded, and
    // what follows it is left out.
    EXPECT_FALSE(colours.color("clr_m3").isValid());
    EXPECT_EQ(colours.schemeName(), QStringLiteral("test"));
    EXPECT_EQ(colours.schemeId(), 3);
}

TEST(SchemeFiles, DamagedOrMissingFilesChangeNothing)
{
    // One object takes three loads in a row. The first gives it known content, and the two bad
    // files after it must leave that content as it was.
    CColorMgr colours;
    colours.load(skinResource("theme/metro_black/color.xml"));
    colours.load(skinResource("damaged/color.xml"));
    colours.load(skinResource("none/color.xml"));
    // Red is the theme file's own value. The green that the colour rows above expect for this key
    // comes from the customer file, which is not loaded here.
    EXPECT_EQ(colours.color("clr_rise"), QColor(255, 0, 0));
    EXPECT_EQ(colours.schemeName(), QStringLiteral("test"));

    // Arbitrary bytes in place of XML.
    const QString junk = skinResource("damaged/junk.xml");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The byte 0xff occurs in no valid UTF-8 text, so the reader finds no XML to start from.
    file.write(QByteArray(4096, '\xff'));
    // QFile buffers its writes. Closing puts the bytes on disk before load() opens the same path.
    file.close();
    CSizeMgr sizes;
    sizes.load(junk);
    EXPECT_EQ(sizes.size("siz_x"), 0);
}

TEST(SchemeFiles, FontsSizesAndTheDefaultFont)
{
    CUIResMgr* mgr = resMgr();
    const QFont& font = mgr->font("fnt_default");
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.weight(), 75);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(mgr->font("fnt_12").pixelSize(), 12);             // from the customer file
    EXPECT_EQ(mgr->font("fnt_missing").pixelSize(), 15);        // the default: fnt_default_large
    EXPECT_EQ(mgr->size("siz_top_bar_height"), 32);             // customer wins
    EXPECT_EQ(mgr->size("siz_bad"), 0);
    EXPECT_EQ(mgr->size("siz_missing"), 0);

    // A later font file without fnt_default_large keeps the default.
    CFontMgr fonts;
    fonts.load(skinResource("font/default/font.xml"));
    fonts.load(skinResource("font/1_2/font.xml"));
    EXPECT_EQ(fonts.font("fnt_missing").pixelSize(), 15);

    QFont registered(QStringLiteral("DejaVu Sans Mono"));
    registered.setPixelSize(17);
    const QString key = mgr->fontKey(registered);
    EXPECT_EQ(mgr->font(key), registered);
    // Addresses are compared, not values: registering an equal font again and looking it up by key
    // must lead to one stored object.
    EXPECT_EQ(&mgr->registerFont(registered), &mgr->font(key));
}

TEST(SchemeFiles, MissingImagesAndUrls)
{
    CUIResMgr* mgr = resMgr();
    const QPixmap& missing = mgr->pixmap("img_missing");
    EXPECT_EQ(missing.size(), QSize(0, 0));
    EXPECT_EQ(mgr->imageUrl("img_missing"), QStringLiteral("url()"));
    EXPECT_EQ(mgr->pixmap("img_plain").size(), QSize(30, 20));
    // The url holds a path relative to the current directory of the process. The skin lies in a
    // temporary folder, so the expected text is worked out at run time.
    EXPECT_EQ(mgr->imageUrl("img_plain"),
              QStringLiteral("url(%1)").arg(QDir::current().relativeFilePath(skinResource("theme/metro_black/img_plain.png"))));
}

TEST(SchemeFiles, WidgetsBelowTheUiCoreSeeTheSkinThroughTheHook)
{
    CUIResMgr* mgr = resMgr();
    // The expected values are asked of the manager itself, so this checks that the free functions
    // reach the same skin, whatever that skin holds.
    EXPECT_EQ(skinColorString("clr_rise"), mgr->colorString("clr_rise"));
    EXPECT_EQ(skinFont("fnt_default"), mgr->font("fnt_default"));
}

// Replaces the customer colour file by one that holds clr_rise alone, with `text` as its raw
// "r,g,b" value. The file is closed on return, so a loadTheme() after the call reads it whole. A
// failed ASSERT leaves this function but not the test that called it.
void writeCustomerRise(const char* text)
{
    const QString path = skinResource("theme/metro_black/customer_color.xml");
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("<colorscheme name=\"c\" id=\"4\"><color name=\"clr_rise\">") + text + "</color></colorscheme>");
}

TEST(SchemeFiles, KeptReferencesShowAReload)
{
    CUIResMgr* mgr = resMgr();
    // These are references on purpose: a reload must write the new values into the same objects.
    // Copies would keep the old values and the checks below would fail.
    const QColor& rise = mgr->color("clr_rise");
    const QFont& font = mgr->font("fnt_default");
    const QPixmap& plain = mgr->pixmap("img_plain");
    // Marked here only to show that loadTheme() clears the marks of skinned groups.
    mgr->markGroupSkinned(5);
    EXPECT_TRUE(mgr->isGroupSkinned(5));

    writeCustomerRise("0,0,255");
    // One pixel larger each way than the 30 x 20 original, so the size tells which file was read.
    runTool("convert", {"-size", "31x21", "xc:#336699", "PNG32:" + skinResource("theme/metro_black/img_plain.png")});
    mgr->loadTheme(0);
    EXPECT_EQ(rise, QColor(0, 0, 255));
    EXPECT_EQ(plain.size(), QSize(31, 21));
    EXPECT_FALSE(mgr->isGroupSkinned(5));
    EXPECT_EQ(mgr->theme(), 0);

    mgr->loadFontScheme(1, 2);
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_EQ(mgr->size("siz_side_bar_width"), 60);
    EXPECT_EQ(mgr->size("siz_top_bar_height"), 32);  // not in 1_2: kept
    mgr->loadFontScheme(9, 9);                       // no such folder
    EXPECT_EQ(font.pixelSize(), 20);

    // Back to the shared fixture's state.
    writeCustomerRise("0,255,0");
    runTool("convert", {"-size", "30x20", "xc:#336699", "PNG32:" + skinResource("theme/metro_black/img_plain.png")});
    // Loading the theme also takes the font scheme back: fnt_default falls from the 20 pixels of
    // scheme 1, 2 to 12.
    mgr->loadTheme(0);
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(rise, QColor(0, 255, 0));
}

TEST(Language, LoadsTheChosenTranslationOnce)
{
    CUIResMgr* mgr = resMgr();
    // Translates afresh at each call. Without a translation Qt returns the source text, so a plain
    // "确定" means that no loaded file covers it, while the simplified Chinese file answers
    // "确定（简体）".
    const auto tr = [] { return QCoreApplication::translate("norva::pylon::uicore::Test", "确定"); };
    // The next step expects language 0 to be the current one, so another start value ends the test
    // here.
    ASSERT_EQ(mgr->language(), 0);
    mgr->setLanguage(0);  // the current language: nothing loads
    EXPECT_EQ(tr(), QStringLiteral("确定"));

    mgr->setLanguage(2);
    EXPECT_EQ(tr(), QStringLiteral("OK"));

    // A repeat reloads nothing, even after the file changed.
    const QString en = skinResource("language/norva_pylon_en_US.qm");
    // QFile::copy() does not overwrite, so the old file has to go first.
    QFile::remove(en);
    ASSERT_TRUE(QFile::copy(NORVA_SKIN_QM_DIR "/lang_en_US_changed.qm", en));
    mgr->setLanguage(2);
    EXPECT_EQ(tr(), QStringLiteral("OK"));

    mgr->setLanguage(7);  // anything else is simplified Chinese
    EXPECT_EQ(tr(), QStringLiteral("确定（简体）"));
    // English is a real change again after language 7, so the file is read anew and the replaced
    // text "Okay" shows.
    mgr->setLanguage(2);
    EXPECT_EQ(tr(), QStringLiteral("Okay"));
    mgr->setLanguage(1);  // no traditional file in this skin: no translation
    EXPECT_EQ(tr(), QStringLiteral("确定"));
}

}  // namespace
}  // namespace norva::pylon::uicore
