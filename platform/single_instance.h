#pragma once

#include <QString>

namespace norva::platform {

// The folder that holds a user's guard files: $XDG_RUNTIME_DIR when it is an absolute folder that
// belongs to the user alone, else /tmp/<prefix>-<uid>, made with mode 0700 and accepted only when
// it is a real folder of that uid and no one else may enter it. It depends on the uid only, never
// on HOME or TMPDIR, so every start of one user finds the same guard. Empty, with the reason in
// error, when no such folder can be had. Any thread.
QString userRuntimeFolder(const QString& prefix, QString* error = nullptr);

// One program instance per user: an exclusive flock on "<folder>/<key>.lock". The kernel drops the
// lock when its holder ends in any way (kill -9 included), and no IPC object is made, so nothing
// outlives the process. The descriptor is closed on exec, so a program started from here does not
// inherit the lock. GUI thread.
class CInstanceLock
{
public:
    enum class Result
    {
        Acquired,  // this process holds the guard now
        Held,      // another live process holds it
        Failed,    // the guard can't be taken (folder or file); see error
    };

    explicit CInstanceLock(const QString& key);
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Never waits. Acquired again when this object already holds the lock.
    Result tryAcquire(QString* error = nullptr);
    bool isHeld() const { return m_fd >= 0; }
    void release();

    // Where the holder's local server listens: beside the lock file. Empty when there is no folder.
    QString serverPath() const;

private:
    QString m_strKey;
    QString m_strFolder;
    int m_fd = -1;
};

}  // namespace norva::platform
