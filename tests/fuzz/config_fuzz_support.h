#pragma once

// A process of its own for the configuration readers: a temporary home, application folder and
// cipher folder, no keyring, and the application object, made on the first input. Each input is
// written as a fresh file and read by a new reader, so nothing is carried between inputs.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "common/utils/encrypted_file.h"
#include "core/UiCore/utils/ui_paths.h"

namespace fuzz {

// In memory where the machine has it: the readers sync what they write, and a loaded disk would
// turn that into timeouts that say nothing about the reader.
inline QTemporaryDir& processRoot()
{
    static QTemporaryDir s_root(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/norva-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/norva-fuzz-XXXXXX"));
    return s_root;
}

// The application folder, with its config folder made.
inline QString appFolder()
{
    return processRoot().path() + "/app";
}

inline void setUpConfigProcess()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    const QString root = processRoot().path();
    qputenv("HOME", QFile::encodeName(root + "/home"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/norva-fuzz-bus");
    QCoreApplication::setOrganizationName("Norva Holdings Group");
    QCoreApplication::setApplicationName("NorvaPylon");
    static int argc = 1;
    static char arg0[] = "norva_fuzz";
    static char* argv[] = {arg0, nullptr};
    new QCoreApplication(argc, argv);
    QDir().mkpath(appFolder() + "/config");
    norva::pylon::uicore::setApplicationFolder(appFolder());
    norva::pylon::utils::FileCipherSettings settings;
    settings.secretFolder = root + "/cipher";
    settings.useKeyring = false;
    norva::pylon::utils::configureFileCipher(settings);
}

inline bool writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
           static_cast<qint64>(size);
}

// Removes what a reader left beside its file (".bad" copies, rewritten files).
inline void clearFolder(const QString& path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}

}  // namespace fuzz
