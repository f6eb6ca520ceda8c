/*
 * Builds a skin in a temporary directory on the first call of skinAppFolder() and hands out its
 * path from then on. The build runs a Python script for the scheme files, ImageMagick for the
 * pictures, copies two translations, and then sets the application folder and loads theme 0. The
 * steps find their paths through skinResource(), which itself calls skinAppFolder(), so the build
 * has to cope with being entered again.
 */
#include "core/UiCore/Skin/skin_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/ui_paths.h"

namespace norva::test {

namespace {

QString themeFile(const QString& name)
{
    return skinResource(QStringLiteral("theme/metro_black/") + name);
}

void makeStrips()
{
    // 40 x 10: 10 red, 20 green, 10 blue.
    runTool("convert", {"-size", "10x10", "xc:#ff0000", "-size", "20x10", "xc:#00ff00", "-size", "10x10", "xc:#0000ff",
                        "+append", "PNG32:" + themeFile("img_cut40.png")});
    // 160 x 10 in 4 states, two 20-pixel blocks per state.
    QStringList strip;
    // Eight blocks of 20 pixels make the 160, each in a colour of its own: block 0 is
    // rgb(0,255,100), block 7 is rgb(210,45,100).
    for (int i = 0; i < 8; ++i) {
        strip << "-size" << "20x10" << QStringLiteral("xc:rgb(%1,%2,%3)").arg(i * 30).arg(255 - i * 30).arg(100);
    }
    runTool("convert", strip << "+append" << "PNG32:" + themeFile("img_strip4.png"));
    runTool("convert", {"-size", "30x20", "xc:#336699", "PNG32:" + themeFile("img_plain.png")});
    // 24 x 18 of fixed noise in every channel, alpha included: any shift of a sampled pixel shows.
    runTool("convert", {"-seed", "7", "-size", "24x18", "xc:gray", "-alpha", "set", "-channel", "RGBA", "+noise",
                        "Random", "PNG32:" + themeFile("img_noise.png")});
}

}  // namespace

bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The exit status is tested too, because the exit code means nothing after a crash. A failure
    // is also recorded in the running test, so callers may ignore the result.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QString skinResource(const QString& relative)
{
    return QDir(skinAppFolder() + QStringLiteral("/resource")).filePath(relative);
}

const QString& skinAppFolder()
{
    // Static, so the folder lives until the process ends and is then removed with its content.
    static QTemporaryDir s_dir;
    static const QString s_path = s_dir.path();
    static bool s_made = false;
    if (!s_made) {
        // Set before the work starts: makeStrips() comes back here through skinResource(), and
        // that inner call must return the path at once instead of building again.
        s_made = true;
        const QString resource = s_dir.path() + QStringLiteral("/resource");
        runTool("/usr/bin/python3", {NORVA_SKIN_TEST_DIR "/make_schemes.py", resource});
        makeStrips();
        QDir().mkpath(resource + "/language");
        QFile::copy(NORVA_SKIN_QM_DIR "/lang_en_US.qm", resource + "/language/norva_pylon_en_US.qm");
        QFile::copy(NORVA_SKIN_QM_DIR "/lang_zh_CN.qm", resource + "/language/norva_pylon_zh_CN.qm");
        // These two come last because the theme can be loaded only once its files exist and the
        // folder is known.
        pylon::uicore::setApplicationFolder(s_dir.path());
        pylon::uicore::CUIResMgr::getInstance()->loadTheme(0);
    }
    return s_path;
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be filled before drawing checks can
    // rely on it.
    image.fill(Qt::transparent);
    return image;
}

}  // namespace norva::test
