/*
 * Gives widgets one access point to colours, fonts, sizes, images, prepared texts and
 * translations, passing each lookup to the manager that holds it. loadTheme fills the managers
 * from the theme folder and the default font folder, and loadFontScheme then lays another font
 * folder over that. Both loaders empty the two lists of skinned groups and trade types, so windows
 * count as not yet skinned after either. setLanguage works apart from the theme and swaps the
 * contents of the single translator.
 */
#include "core/UiCore/Skin/ui_res_mgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <algorithm>

#include "common/log/norva_log.h"
#include "configure/widgets/skin_lookup.h"
#include "core/UiCore/Skin/skin_schemes.h"
#include "core/UiCore/Skin/text_engine.h"
#include "core/UiCore/utils/number_units.h"
#include "core/UiCore/utils/ui_paths.h"

// The shipped scheme files compiled in; a static library's resources need their initialiser named.
static void initDefaultSkinResource()
{
    Q_INIT_RESOURCE(norva_default_skin);
}

namespace norva::pylon::uicore {

namespace {

QString join(const QString& folder, const QString& name)
{
    return folder + QDir::separator() + name;
}

QString themeName(int theme)
{
    switch (theme) {
    case 0:
        return QStringLiteral("metro_black");
    case 1:
        return QStringLiteral("metro");
    default:
        return QString();
    }
}

}  // namespace

CUIResMgr::CUIResMgr()
    : m_pColorMgr(std::make_unique<CColorMgr>()),
      m_pImageMgr(std::make_unique<CImageMgr>()),
      m_pFontMgr(std::make_unique<CFontMgr>()),
      m_pSizeMgr(std::make_unique<CSizeMgr>()),
      m_pTextEngine(std::make_unique<CTextEngine>()),
      m_pTranslator(std::make_unique<QTranslator>())
{
    // Must run before the first loadTheme, which names files under ":/norva_default_skin" as its
    // shipped defaults. No theme is loaded in the constructor. The two lambdas registered below
    // look the key up at the time of the call, so they answer from the theme loaded by then.
    initDefaultSkinResource();
    // Widgets below the UI core reach the skin through this hook.
    setSkinLookup({[this](const QString& key) { return colorString(key); },
                   [this](const QString& key) { return font(key); }});
}

CUIResMgr::~CUIResMgr()
{
    m_pColorMgr.reset();
    m_pImageMgr.reset();
    m_pFontMgr.reset();
    m_pSizeMgr.reset();
    m_pTextEngine.reset();
    m_pTranslator.reset();
}

const QColor& CUIResMgr::color(const QString& key) const
{
    return m_pColorMgr->color(key);
}

QString CUIResMgr::colorString(const QString& key) const
{
    const QColor& c = color(key);
    // All four parts are written as 0 to 255, alpha too: red at half opacity, QColor(255, 0, 0,
    // 128), gives "rgba(255, 0, 0, 128)".
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

const QFont& CUIResMgr::font(const QString& key) const
{
    return m_pFontMgr->font(key);
}

const QFont& CUIResMgr::registerFont(const QFont& font)
{
    return m_pFontMgr->registerFont(font);
}

QString CUIResMgr::fontKey(const QFont& font)
{
    return m_pFontMgr->fontKey(font);
}

int CUIResMgr::size(const QString& key) const
{
    return m_pSizeMgr->size(key);
}

const QPixmap& CUIResMgr::pixmap(const QString& key)
{
    return m_pImageMgr->pixmap(key);
}

QString CUIResMgr::imageUrl(const QString& key) const
{
    return m_pImageMgr->imageUrl(key);
}

QStaticText* CUIResMgr::staticText(const QString& text, const QFont& font)
{
    return m_pTextEngine->staticText(text, font);
}

const std::vector<CPreparedGlyphs>* CUIResMgr::glyphRuns(const QStaticText* text) const
{
    return m_pTextEngine->glyphRuns(text);
}

const std::vector<QStaticText*>& CUIResMgr::ellipsisDots() const
{
    return m_pTextEngine->dots();
}

void CUIResMgr::loadTheme(int theme)
{
    // What was skinned before carries the old theme, so both lists are emptied before anything is
    // loaded.
    m_skinnedGroups.clear();
    m_skinnedTradeTypes.clear();
    m_nTheme = theme;
    const QString themeFolder = join(join(resourcePath(), QStringLiteral("theme")), themeName(theme));
    m_pColorMgr->load(join(themeFolder, QStringLiteral("color.xml")),
                      QStringLiteral(":/norva_default_skin/theme/%1/color.xml").arg(themeName(theme)));
    // Read after color.xml, so that its entries come on top of the theme's own. It has no
    // compiled-in default, unlike the file before it.
    m_pColorMgr->load(join(themeFolder, QStringLiteral("customer_color.xml")));
    m_pImageMgr->loadFolder(themeFolder);
    // Loading a theme brings back the default fonts and sizes as well, so a font scheme chosen
    // earlier has to be loaded again after this call.
    loadFontFolder(join(join(resourcePath(), QStringLiteral("font")), QStringLiteral("default")), true);
    // Needs the fonts loaded just above: the dots are prepared in the font this key gives at that
    // moment.
    m_pTextEngine->prepareDots(font(QStringLiteral("fnt_table_number_default")));
    NLOG_INFO << "theme " << theme << " loaded from " << themeFolder.toUtf8().constData();
}

void CUIResMgr::loadFontScheme(int a, int b)
{
    m_skinnedGroups.clear();
    m_skinnedTradeTypes.clear();
    // The numbers form the folder name, so 1 and 2 read from "font/1_2". Passing false leaves out
    // the compiled-in defaults, which would otherwise come in for what the folder does not have.
    loadFontFolder(join(join(resourcePath(), QStringLiteral("font")), QStringLiteral("%1_%2").arg(a).arg(b)), false);
}

void CUIResMgr::loadFontFolder(const QString& folder, bool shippedDefaults)
{
    // The default folder is a whole scheme; another font scheme only changes what it names.
    const QString fonts = shippedDefaults ? QStringLiteral(":/norva_default_skin/font/default/font.xml") : QString();
    const QString sizes = shippedDefaults ? QStringLiteral(":/norva_default_skin/font/default/size.xml") : QString();
    m_pFontMgr->load(join(folder, QStringLiteral("font.xml")), fonts);
    m_pFontMgr->load(join(folder, QStringLiteral("customer_font.xml")));
    m_pSizeMgr->load(join(folder, QStringLiteral("size.xml")), sizes);
    m_pSizeMgr->load(join(folder, QStringLiteral("customer_size.xml")));
}

void CUIResMgr::setLanguage(int language)
{
    // m_nLanguage starts at 0, so a first call with 0 returns here without installing a
    // translator, and texts appear as they are written in the source.
    if (language == m_nLanguage) {
        return;
    }
    m_nLanguage = language;
    setWesternNumberUnits(language == 2);
    QString file;
    switch (language) {
    case 1:
        file = QStringLiteral("norva_pylon_zh_HK.qm");
        break;
    case 2:
        file = QStringLiteral("norva_pylon_en_US.qm");
        break;
    default:
        file = QStringLiteral("norva_pylon_zh_CN.qm");
        break;
    }
    const QString path = join(join(resourcePath(), QStringLiteral("language")), file);
    // Loading discards what the translator held before, so texts of the previous language do not
    // linger even when the new file cannot be read.
    if (!m_pTranslator->load(path)) {
        NLOG_WARN << "translation not loaded: " << path.toUtf8().constData();
    }
    QCoreApplication::installTranslator(m_pTranslator.get());
}

void CUIResMgr::markGroupSkinned(int groupId)
{
    // An id marked twice is stored twice; the lookup only asks whether it occurs, and the loaders
    // clear the whole list.
    m_skinnedGroups.push_back(groupId);
}

bool CUIResMgr::isGroupSkinned(int groupId) const
{
    return std::find(m_skinnedGroups.begin(), m_skinnedGroups.end(), groupId) != m_skinnedGroups.end();
}

void CUIResMgr::noteSkinnedTradeType(int tradeType)
{
    m_skinnedTradeTypes.push_back(tradeType);
}

bool CUIResMgr::isSkinnedTradeType(int tradeType) const
{
    return std::find(m_skinnedTradeTypes.begin(), m_skinnedTradeTypes.end(), tradeType) != m_skinnedTradeTypes.end();
}

}  // namespace norva::pylon::uicore
