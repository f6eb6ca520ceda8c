#include "core/UiCore/utils/log_folder_prune.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norva::pylon::uicore {

namespace {

constexpr int kKeepDays = 30;

// Newest first.
QFileInfoList dayFolders(const QDir& root)
{
    return root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
}

QDateTime creationTime(const QFileInfo& info)
{
    // Not every file system records a birth time; the status change time is the nearest stand-in.
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.metadataChangeTime();
}

}  // namespace

quint64 folderSize(const QString& folder)
{
    const QDir dir(folder);
    quint64 total = 0;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        total += static_cast<quint64>(file.size());
    }
    // Linked folders are neither followed here nor by the removal.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        total += folderSize(sub.absoluteFilePath());
    }
    return total;
}

void pruneLogFolder(const QString& logFolder, quint64 sizeLimit)
{
    const QDir root(logFolder);
    if (!root.exists()) {
        return;
    }
    const QDateTime cutOff = QDateTime::currentDateTime().addDays(-kKeepDays);

    for (const QFileInfo& day : dayFolders(root)) {
        if (day.lastModified() < cutOff) {
            QDir(day.absoluteFilePath()).removeRecursively();
            continue;
        }
        if (creationTime(day) > cutOff) {
            const QDir dayDir(day.absoluteFilePath());
            for (const QFileInfo& file : dayDir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
                if (file.lastModified() < cutOff) {
                    QFile::remove(file.absoluteFilePath());
                }
            }
        }
    }

    while (folderSize(logFolder) >= sizeLimit) {
        const QFileInfoList days = dayFolders(root);
        if (days.isEmpty()) {
            break;
        }
        const QString oldest = days.last().absoluteFilePath();
        qDebug() << oldest;
        // A folder that cannot be removed would be measured again for ever.
        if (!QDir(oldest).removeRecursively()) {
            break;
        }
    }
}

}  // namespace norva::pylon::uicore
