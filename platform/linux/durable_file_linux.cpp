#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "common/log/norva_log.h"

namespace norva::platform {

namespace {

std::mutex g_hookMutex;
DurableWriteHook g_writeHook;
std::function<void(const SaveFailure&)> g_notifier;
std::atomic<bool> g_told{false};

ssize_t writeSome(int fd, const char* data, std::size_t size)
{
    DurableWriteHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_writeHook;
    }
    return hook ? hook(fd, data, size) : ::write(fd, data, size);
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = writeSome(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;  // a write that takes nothing and names no error: the disk is full
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself reaches the disk only with the folder's entry.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString errorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

}  // namespace

bool isDiskFullError(int errorNumber)
{
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

void setSaveFailureNotifier(std::function<void(const SaveFailure&)> notifier)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_notifier = std::move(notifier);
}

void reportSaveFailure(const QString& path, int errorNumber)
{
    NLOG_ERR << "can't save " << path << ": " << errorText(errorNumber) << " (errno " << errorNumber
             << "); the previous content is kept";
    std::function<void(const SaveFailure&)> notifier;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        notifier = g_notifier;
    }
    if (!notifier || g_told.exchange(true)) {
        return;
    }
    SaveFailure failure;
    failure.path = path;
    failure.errorNumber = errorNumber;
    failure.diskFull = isDiskFullError(errorNumber);
    failure.cause = errorText(errorNumber);
    notifier(failure);
}

bool saveFileDurably(const QString& path, const QByteArray& data, int* errorNumber)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray temp = target + ".tmp-XXXXXX";
    int error = 0;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) {
        error = errno;
    } else {
        struct stat written = {};
        if (!writeAll(fd, data.constData(), static_cast<std::size_t>(data.size())) || ::fsync(fd) != 0 ||
            ::fstat(fd, &written) != 0) {
            error = errno;
        } else if (written.st_size != static_cast<off_t>(data.size())) {
            error = ENOSPC;
        }
        if (::close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error == 0 && ::rename(temp.constData(), target.constData()) != 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(temp.constData());
        }
    }
    if (errorNumber != nullptr) {
        *errorNumber = error;
    }
    if (error != 0) {
        reportSaveFailure(path, error);
        return false;
    }
    syncFolder(folder);
    return true;
}

void setDurableWriteHookForTests(DurableWriteHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_writeHook = std::move(hook);
}

void resetSaveFailureNoticeForTests()
{
    g_told = false;
}

}  // namespace norva::platform
