#pragma once

// The process-wide temporary home of the configuration tests (data, config and secret folders),
// set before the first path or cipher call; no keyring of the machine is reachable.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "common/utils/encrypted_file.h"

namespace config_test {

// In memory where the machine has it: the readers sync what they write, which a loaded disk
// makes slow.
inline QTemporaryDir& processRoot()
{
    static QTemporaryDir s_root(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/norva-config-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/norva-config-XXXXXX"));
    return s_root;
}

inline norva::pylon::utils::FileCipherSettings cipherSettings()
{
    norva::pylon::utils::FileCipherSettings settings;
    settings.secretFolder = processRoot().path() + "/cipher";
    settings.useKeyring = false;
    return settings;
}

// Once per process: environment, names and the application object.
inline void setUpProcess()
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
    // No test of this process may reach a real keyring of the machine.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/norva-test-bus");
    QCoreApplication::setOrganizationName("Norva Holdings Group");
    QCoreApplication::setApplicationName("NorvaPylon");
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "configure_test";
        static char* argv[] = {arg0, nullptr};
        new QCoreApplication(argc, argv);
    }
    norva::pylon::utils::configureFileCipher(cipherSettings());
}

}  // namespace config_test
