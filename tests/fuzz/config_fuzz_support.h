#pragma once

// A process of its own for the configuration readers: the configuration tests' temporary home,
// no keyring, and an application folder, made on the first input. Each input is
// written as a fresh file and read by a new reader, so nothing is carried between inputs.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "configure/config_process.h"
#include "core/UiCore/utils/ui_paths.h"

namespace fuzz {

// The application folder, with its config folder made.
inline QString appFolder()
{
    return config_test::processRoot().path() + "/app";
}

inline void setUpConfigProcess()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    config_test::setUpProcess();
    QDir().mkpath(appFolder() + "/config");
    norva::pylon::uicore::setApplicationFolder(appFolder());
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
