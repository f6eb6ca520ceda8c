/*
 * Builds the program's folder paths as text from two roots. The application folder, which
 * setApplicationFolder can replace, is the root of the config, resource and installed-user paths;
 * appPath(0) is the root of the writable user paths and ignores that override. The override is a
 * plain static without a lock, so it has to be set before other threads ask for paths.
 */
#include "core/UiCore/utils/ui_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/log/norva_log.h"
#include "common/utils/app_path.h"

namespace norva::pylon::uicore {

namespace {

QString& folderOverride()
{
    static QString s_folder;
    return s_folder;
}

QString applicationFolder()
{
    const QString& chosen = folderOverride();
    return QDir(chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen).absolutePath();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

}  // namespace

void setApplicationFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString applicationFolderPath()
{
    return applicationFolder();
}

QString configPath()
{
    return native(QDir(applicationFolder()).filePath("config"));
}

QString resourcePath()
{
    return native(QDir(applicationFolder()).filePath("resource"));
}

QString usersPath()
{
    return native(QDir(appPath(0)).filePath("appData/users"));
}

QString installedUsersPath()
{
    return native(QDir(applicationFolder()).filePath("appData/users"));
}

bool isPlainFolderName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) {
        return false;
    }
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return false;
        }
    }
    return true;
}

QString userPath(const QString& name)
{
    if (name.isEmpty()) {
        return usersPath();
    }
    // The name comes from the saved-user file; it must not lead out of the users folder.
    const QString users = usersPath();
    const QString path = native(QDir(users).filePath(name));
    // The prefix test includes the separator, so a sibling such as "users2" does not count as
    // being inside "users". It works because native() has already resolved any ".." in the path.
    if (!isPlainFolderName(name) || !path.startsWith(users + QDir::separator())) {
        NLOG_WARN << "user folder name refused: " << name.toUtf8().constData();
        return QString();
    }
    return path;
}

}  // namespace norva::pylon::uicore
