#include "core/UiCore/utils/ui_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/UiCore/utils/app_path.h"

namespace norva::pylon::uicore {

namespace {

QString applicationFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

}  // namespace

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
