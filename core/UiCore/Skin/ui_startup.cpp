/*
 * Sets up the look of the application at start: its font, its style sheet, then theme and language
 * through CUIResMgr. The overloads without parameters take the folder from appPath, and
 * initResource also takes skin and language from the saved user item, before they call the ones
 * that do the work.
 */
#include "core/UiCore/Skin/ui_startup.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QTextStream>

#include "common/log/norva_log.h"
#include "common/utils/app_path.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

namespace {

// Stands in for the Chinese serif family the terminal was drawn with; packaged by Debian.
constexpr const char* kFallbackFamily = "WenQuanYi Micro Hei";

}  // namespace

void initFont(const QString& appFolder)
{
    const int id = QFontDatabase::addApplicationFont(appFolder + QStringLiteral("/fonts/Lato/Lato-Regular-2.ttf"));
    QString family = QString::fromUtf8(kFallbackFamily);
    // addApplicationFont gives -1 when the file cannot be loaded. The family name is taken from
    // the loaded font itself, and the fallback stays if either step yields nothing.
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            family = families.first();
        }
    }
    QFont font(family, 10, QFont::Normal, false);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferQuality);
    QApplication::setFont(font);
}

bool initResource(int skin, int language, const QString& appFolder)
{
    const QString path = appFolder + (skin == 1 ? QStringLiteral("/qss/white.qss") : QStringLiteral("/qss/black.qss"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // WARN rather than DEBUG: a terminal without its style sheet is visibly broken.
        NLOG_WARN << "read filename error: " << path.toUtf8().constData();
        return false;
    }
    QTextStream stream(&file);
    // Qt 5 text streams decode by the system locale unless told otherwise, which would garble
    // non-ASCII text in the sheet on a machine with another encoding.
    stream.setCodec("UTF-8");
    qApp->setStyleSheet(stream.readAll());
    file.close();
    CUIResMgr* resMgr = CUIResMgr::getInstance();
    resMgr->loadTheme(skin);
    resMgr->setLanguage(language);
    return true;
}

void initFont()
{
    initFont(appPath(5));
}

bool initResource()
{
    const cfg::CUserConfigureItem* userItem = cfg::CConfigureMgr::getInstance()->getUserItem();
    if (userItem == nullptr) {
        return false;
    }
    return initResource(userItem->getSkin(), userItem->getLanguage(), appPath(5));
}

}  // namespace norva::pylon::uicore
