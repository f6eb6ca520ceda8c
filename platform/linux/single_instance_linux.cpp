/*
 * Lets one process per user hold a guard, using flock on a file in a folder that only this user
 * may enter. tryAcquire settles the folder once, opens the lock file and keeps the descriptor,
 * which is both the lock and the sign of holding it; release closes it. serverPath builds on the
 * same folder and key, so a process that was refused can work out where the holder listens.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace norva::platform {

namespace {

void setError(QString* error, const QString& text)
{
    if (error != nullptr) {
        *error = text;
    }
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A folder that only this uid may enter, not reached through a symbolic link.
bool isPrivateFolder(const QByteArray& path, QString* why)
{
    // lstat describes a symbolic link itself, so a link to a folder fails the S_ISDIR test below.
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0) {
        *why = systemError();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("not a folder");
        return false;
    }
    if (st.st_uid != ::getuid()) {
        *why = QStringLiteral("belongs to uid %1").arg(st.st_uid);
        return false;
    }
    // Any group or other bit is enough to refuse: 0750 leaves 050 and is reported as "mode 750",
    // while 0700 leaves 0.
    if ((st.st_mode & 077) != 0) {
        *why = QStringLiteral("mode %1 lets others in").arg(st.st_mode & 0777, 0, 8);
        return false;
    }
    return true;
}

}  // namespace

QString userRuntimeFolder(const QString& prefix, QString* error)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QString why;
    if (runtime.startsWith('/') && isPrivateFolder(runtime, &why)) {
        return QFile::decodeName(runtime);
    }
    const QByteArray fallback = QStringLiteral("/tmp/%1-%2").arg(prefix).arg(::getuid()).toLocal8Bit();
    // A folder left by an earlier start is expected, so EEXIST passes; the check below decides
    // whether it may be used.
    if (::mkdir(fallback.constData(), 0700) != 0 && errno != EEXIST) {
        setError(error, QStringLiteral("can't make ") + QFile::decodeName(fallback) + ": " + systemError());
        return QString();
    }
    if (!isPrivateFolder(fallback, &why)) {
        setError(error, QFile::decodeName(fallback) + " can't hold the guard: " + why);
        return QString();
    }
    return QFile::decodeName(fallback);
}

CInstanceLock::CInstanceLock(const QString& key) : m_strKey(key) {}

CInstanceLock::~CInstanceLock()
{
    release();
}

CInstanceLock::Result CInstanceLock::tryAcquire(QString* error)
{
    // flock belongs to the open file description, so opening the file again would conflict with
    // this object's own lock and report Held.
    if (m_fd >= 0) {
        return Result::Acquired;
    }
    if (m_strFolder.isEmpty()) {
        m_strFolder = userRuntimeFolder(m_strKey, error);
        if (m_strFolder.isEmpty()) {
            return Result::Failed;
        }
    }
    const QByteArray path = QFile::encodeName(m_strFolder + '/' + m_strKey + ".lock");
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        setError(error, QStringLiteral("can't open ") + QFile::decodeName(path) + ": " + systemError());
        return Result::Failed;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read before the calls below can change errno.
        const bool held = errno == EWOULDBLOCK;
        setError(error, held ? QStringLiteral("held by another process")
                             : QStringLiteral("can't lock ") + QFile::decodeName(path) + ": " + systemError());
        ::close(fd);
        return held ? Result::Held : Result::Failed;
    }
    m_fd = fd;
    return Result::Acquired;
}

void CInstanceLock::release()
{
    // The file stays: removing it would let a later start lock a new file while an earlier one
    // still waits on the old.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

QString CInstanceLock::serverPath() const
{
    QString folder = m_strFolder;
    if (folder.isEmpty()) {
        // The folder is not remembered here because the method is const; tryAcquire stores it.
        folder = userRuntimeFolder(m_strKey);
    }
    return folder.isEmpty() ? QString() : folder + '/' + m_strKey + ".socket";
}

}  // namespace norva::platform
