#include "platform/private_files.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>

#include <QFile>
#include <atomic>

namespace norva::platform {

namespace {

std::atomic<int> g_changed{0};

int restrictEntry(const char* path, const struct stat* info, int type, struct FTW* /*walk*/)
{
    mode_t wanted = 0;
    if (type == FTW_D || type == FTW_DP) {
        wanted = 0700;
    } else if (type == FTW_F) {
        wanted = 0600;
    } else {
        return 0;  // links and unreadable entries are left alone
    }
    if ((info->st_mode & 07777) != wanted && ::chmod(path, wanted) == 0) {
        ++g_changed;
    }
    return 0;
}

}  // namespace

void keepNewFilesPrivate()
{
    ::umask(077);
}

int makeTreePrivate(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    g_changed = 0;
    ::nftw(path.constData(), restrictEntry, 16, FTW_PHYS | FTW_MOUNT);
    return g_changed;
}

}  // namespace norva::platform
