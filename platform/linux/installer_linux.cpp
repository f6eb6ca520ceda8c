#include "platform/installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include "common/log/norva_log.h"

namespace norva::platform {

namespace {

constexpr size_t kMaxProfileBytes = 1024;

std::mutex g_recordMutex;
InstallerRecord g_record;

// Closes the descriptor on every path out.
struct CFd
{
    int fd = -1;
    ~CFd()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// The SHA-256 of an open file from its start; empty when it cannot be read.
QByteArray sha256Of(int fd)
{
    QFile file;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        return {};
    }
    return hash.result();
}

std::string errnoText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::string userProfilePath()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr) {
        return {};
    }
    const std::string path(home);
    if (path.empty() || path.front() != '/' || path.size() >= kMaxProfileBytes) {
        return {};
    }
    return path;
}

std::string installerPath()
{
    const std::string profile = userProfilePath();
    if (profile.empty()) {
        return {};
    }
    return profile + (profile.back() == '/' ? "" : "/") + kInstallerFileName;
}

std::string installerPartPath()
{
    const std::string path = installerPath();
    return path.empty() ? path : path + ".part";
}

void removeInstallerFiles()
{
    {
        std::lock_guard<std::mutex> lock(g_recordMutex);
        g_record = InstallerRecord();
    }
    for (const std::string& path : {installerPath(), installerPartPath()}) {
        if (!path.empty()) {
            ::unlink(path.c_str());  // a symbolic link is removed, never followed
        }
    }
}

bool sealInstallerFile(std::int64_t expectedSize, std::string* reason)
{
    const std::string part = installerPartPath();
    const std::string finished = installerPath();
    const auto failed = [&](const std::string& why) {
        if (reason != nullptr) {
            *reason = why;
        }
        removeInstallerFiles();
        return false;
    };
    if (part.empty()) {
        return failed("no profile folder");
    }
    if (::rename(part.c_str(), finished.c_str()) != 0) {
        return failed(errnoText("rename"));
    }
    CFd file{::open(finished.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat info{};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        return failed(errnoText("open"));
    }
    if (!S_ISREG(info.st_mode)) {
        return failed("not a regular file");
    }
    if (expectedSize >= 0 && info.st_size != expectedSize) {
        return failed("size " + std::to_string(info.st_size) + " of " + std::to_string(expectedSize));
    }
    if (::fchmod(file.fd, 0700) != 0) {
        return failed(errnoText("chmod"));
    }
    const QByteArray hash = sha256Of(file.fd);
    if (hash.isEmpty()) {
        return failed("not readable");
    }
    std::lock_guard<std::mutex> lock(g_recordMutex);
    g_record = InstallerRecord{finished, static_cast<std::int64_t>(info.st_size), hash};
    return true;
}

InstallerRecord recordedInstaller()
{
    std::lock_guard<std::mutex> lock(g_recordMutex);
    return g_record;
}

bool StartVerifiedInstaller()
{
    const InstallerRecord record = recordedInstaller();
    const std::string path = installerPath();
    const auto refused = [&](const std::string& why) {
        NLOG_ERR << " installer " << path << " not started: " << why;
        return false;
    };
    if (record.path.empty()) {
        return refused("no verified download in this run");
    }
    if (record.path != path) {
        return refused("the profile folder changed since the download");
    }
    CFd file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat info{};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        return refused(errnoText("open"));
    }
    if (!S_ISREG(info.st_mode)) {
        return refused("not a regular file");
    }
    if (info.st_uid != ::geteuid()) {
        return refused("not owned by the user");
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return refused("writable by group or others");
    }
    if (info.st_size != record.size) {
        return refused("size " + std::to_string(info.st_size) + " differs from the download's " +
                       std::to_string(record.size));
    }
    if (sha256Of(file.fd) != record.sha256) {
        return refused("SHA-256 differs from the download's");
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(QFile::decodeName(path.c_str()), QStringList(), QString(), &pid)) {
        return refused("start failed");
    }
    NLOG_INFO << " installer started, pid " << static_cast<std::int64_t>(pid);
    return true;
}

}  // namespace norva::platform
