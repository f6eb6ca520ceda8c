#include "core/UiCore/utils/ui_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/UiCore/utils/app_path.h"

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
    const QString appFolder = applicationFolder();
    const QString base = QFileInfo(appFolder).isWritable() ? appFolder : appPath(0);
    return native(QDir(base).filePath("appData/users"));
}

QString userPath(const QString& name)
{
    if (name.isEmpty()) {
        return usersPath();
    }
    return native(QDir(usersPath()).filePath(name));
}

}  // namespace norva::pylon::uicore
