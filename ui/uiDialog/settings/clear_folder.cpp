#include "ui/uiDialog/settings/clear_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/log/norva_log.h"

namespace norva::pylon::ui {

namespace {

// True when the folder could go as well (nothing kept inside it).
bool clearEntries(const QString& folder, const QSet<QString>& keep, QStringList& failures)
{
    bool empty = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.fileName().startsWith(QLatin1Char('.'))) {
            empty = false;
            continue;
        }
        // isSymLink first: isDir and isFile follow the link.
        if (entry.isSymLink() || !entry.isDir()) {
            if (keep.contains(path)) {
                empty = false;
                continue;
            }
            if (!QFile::remove(path)) {
                NLOG_WARN << "clear files: not removed: " << path;
                failures << path;
                empty = false;
            }
            continue;
        }
        if (!clearEntries(path, keep, failures)) {
            empty = false;
            continue;
        }
        if (!QDir().rmdir(path)) {
            NLOG_WARN << "clear files: folder not removed: " << path;
            failures << path;
            empty = false;
        }
    }
    return empty;
}

}  // namespace

QStringList clearFolderContents(const QString& folder, const QSet<QString>& keep)
{
    QStringList failures;
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        // Emptying it would empty whatever it points at.
        NLOG_WARN << "clear files: " << folder << " is a link; left alone";
        failures << folder;
        return failures;
    }
    if (!info.exists() || !info.isDir()) {
        return failures;
    }
    // The folder itself may be reached through a link: walk its real place.
    QSet<QString> kept;
    for (const QString& path : keep) {
        const QFileInfo file(path);
        kept.insert(file.absoluteFilePath());
        if (!file.canonicalFilePath().isEmpty()) {
            kept.insert(file.canonicalFilePath());
        }
    }
    const QString root = info.canonicalFilePath();
    clearEntries(root.isEmpty() ? info.absoluteFilePath() : root, kept, failures);
    return failures;
}

}  // namespace norva::pylon::ui
