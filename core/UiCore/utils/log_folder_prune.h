#pragma once

#include <QString>
#include <QtGlobal>

namespace norva::pylon::uicore {

// 10 GiB: the most the log folder may hold before its oldest day folders go.
constexpr quint64 kLogFolderSizeLimit = 10737418240ULL;

// Prunes the log folder (one sub-folder per day) before the day's file is opened:
// a day folder last modified more than 30 days ago is removed whole; in a day folder created within
// the last 30 days, the files last modified more than 30 days ago are removed. Then, while the
// files below the folder total sizeLimit bytes or more, the oldest day folder (by modification
// time) is removed and its path written to Qt's debug output. Removal failures are not reported.
void pruneLogFolder(const QString& logFolder, quint64 sizeLimit = kLogFolderSizeLimit);

// Total bytes of the files below the folder (hidden entries not counted); 0 for a missing or
// unreadable folder.
quint64 folderSize(const QString& folder);

}  // namespace norva::pylon::uicore
