#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace norva::pylon::ui {

// Empties a folder and keeps it: every entry inside goes, sub-folders with what they hold. A
// symbolic link is removed as a link (its target stays); names beginning with "." stay; so does
// every file whose absolute path is in keep, and the folders that hold one. A missing folder is
// nothing to do; a folder that is itself a link is left alone (and named). The entries that could not be removed, as paths. GUI thread or any other.
QStringList clearFolderContents(const QString& folder, const QSet<QString>& keep);

}  // namespace norva::pylon::ui
