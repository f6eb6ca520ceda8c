#include "common/utils/app_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QStandardPaths>

namespace norva::pylon::uicore {

namespace {

QMap<int, QString> buildPathTable()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/";
    const QString appName = QCoreApplication::applicationName();
    QMap<int, QString> table;
    table.insert(0, appData);
    table.insert(1, appData + "profiles");
    table.insert(2, appData + "cache");
    table.insert(3, QDir::tempPath() + "/" + appName);
    table.insert(4, QDir::homePath() + "/" + appName);
    table.insert(5, QCoreApplication::applicationDirPath());
    table.insert(6, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    table.insert(7, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/" + appName);
    return table;
}

}  // namespace

QString appPath(int kind)
{
    static const QMap<int, QString> s_table = buildPathTable();
    const QString path = s_table.value(kind);
    if (path.isEmpty()) {
        return path;
    }
    // A folder that cannot be created is returned all the same; the caller's file access fails.
    QDir dir(path);
    if (!dir.exists()) {
        dir.mkpath(".");
    }
    return path;
}

}  // namespace norva::pylon::uicore
