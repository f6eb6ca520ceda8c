#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace norva::platform {

// Replaces a saved file so that a full disk, a quota or a crash leaves either the old or the
// whole new content, never a short one: the bytes go to a temporary file beside it (mode 0600),
// are flushed to the disk (fsync), the size on disk is checked, and only then is it renamed over
// the file. On failure the old file is untouched, the temporary file is gone, the cause (errno)
// is logged and the user is told once per process (setSaveFailureNotifier). Any thread.
bool saveFileDurably(const QString& path, const QByteArray& data, int* errorNumber = nullptr);

// The cause of a failed save, for the user: disk full (ENOSPC, EDQUOT, EFBIG) or the system's
// text of the error.
struct SaveFailure
{
    QString path;
    int errorNumber = 0;
    bool diskFull = false;
    QString cause;
};

// Called once per process, on the thread of the first failed save, with its cause; the UI
// registers what tells the user. Any thread.
void setSaveFailureNotifier(std::function<void(const SaveFailure&)> notifier);
// Reports a save that failed outside saveFileDurably (a database, a writer of its own): logs it
// and tells the user once like saveFileDurably. Any thread.
void reportSaveFailure(const QString& path, int errorNumber);
// True when the error means no space is left (ENOSPC, EDQUOT, EFBIG).
bool isDiskFullError(int errorNumber);

// Tests: replaces write(2) of saveFileDurably; an empty hook restores it. The hook returns what
// write would, and sets errno on failure.
using DurableWriteHook = std::function<ssize_t(int fd, const char* data, std::size_t size)>;
void setDurableWriteHookForTests(DurableWriteHook hook);
// Tests: a new process-wide "told once".
void resetSaveFailureNoticeForTests();

}  // namespace norva::platform
