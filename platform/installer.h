#pragma once

// The installer of a new version: where the download puts it, the record of the one download of
// this process that passed its checks, and the start of that file when the program ends for the
// upgrade. The server gives no checksum, so the record (size and SHA-256 taken right after the
// transfer) is what the start compares the file with.

#include <cstdint>
#include <string>

#include <QByteArray>

namespace norva::platform {

// The installer's name in the user's profile folder; the download writes it, the program entry
// starts it.
inline constexpr char kInstallerFileName[] = "norva-installer";

// $HOME as it stands (UTF-8 on this platform); "" when it is unset, empty, not absolute, or 1024
// bytes or longer. Any thread.
std::string userProfilePath();
// <profile>/norva-installer and the partial file beside it; "" without a profile. Any thread.
std::string installerPath();
std::string installerPartPath();

// Removes the installer and its partial file of an earlier download and forgets the record.
// Any thread.
void removeInstallerFiles();

// After the last piece: renames the partial file to the installer's name with mode 0700, takes its
// SHA-256 and records path, size and hash. expectedSize < 0 takes the size the file has. False,
// with the reason, when any step fails; the files are then removed. Any thread (the downloader's
// worker).
bool sealInstallerFile(std::int64_t expectedSize, std::string* reason);

struct InstallerRecord
{
    std::string path;  // "" when no download of this process passed its checks
    std::int64_t size = -1;
    QByteArray sha256;  // raw 32 bytes
};
InstallerRecord recordedInstaller();

// The program entry, on exit code 10006. Starts the installer detached, with no arguments and no
// shell, only when it is a regular file (no symbolic link) owned by the user, not writable by
// group or others, with the recorded size and SHA-256. Otherwise starts nothing, logs at ERR and
// gives false. GUI thread.
bool StartVerifiedInstaller();

}  // namespace norva::platform
