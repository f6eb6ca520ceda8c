#pragma once

// A process-wide temporary home (data, config and secret folders) set before the first path or
// cipher call, and a fresh application folder per test.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "common/utils/cipher_test_support.h"
#include "common/utils/encrypted_file.h"
#include "core/UiCore/utils/ui_paths.h"
#include "configure/memory_vault.h"
#include "configure/saved_user_secrets.h"

namespace config_test {

inline QTemporaryDir& processRoot()
{
    static QTemporaryDir s_root;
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

// The pass phrase the process-wide file cipher uses.
inline QByteArray passPhrase()
{
    QByteArray phrase;
    norva::pylon::utils::loadOrCreatePassPhrase(cipherSettings(), phrase);
    return phrase;
}

// Decrypts a file with the openssl command line, key and IV derived in Python.
inline QByteArray decryptWithOpenssl(const QString& path)
{
    const cipher_test::KeyIv keyIv = cipher_test::deriveKeyIv(passPhrase());
    const QString out = path + ".plain";
    if (!cipher_test::opensslEnc(true, keyIv, path, out)) {
        return QByteArray();
    }
    const QByteArray plain = cipher_test::readAll(out);
    QFile::remove(out);
    return plain;
}

// Runs /usr/bin/python3 with the script; its standard output.
inline QString runPython(const QString& script, const QStringList& args = {})
{
    QProcess process;
    process.start("/usr/bin/python3", QStringList{"-c", script} + args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline bool writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A fresh application folder (the test's "executable folder") for every test.
class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUpProcess();
        m_dir = std::make_unique<QTemporaryDir>(processRoot().path() + "/app-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        norva::pylon::uicore::setApplicationFolder(m_dir->path());
        m_vault = std::make_shared<CMemoryVault>();
    }

    void TearDown() override { norva::pylon::uicore::setApplicationFolder(QString()); }

    QString appFolder() const { return m_dir->path(); }
    std::string appFolderUtf8() const { return m_dir->path().toStdString(); }
    QString configFile(const QString& name) const { return m_dir->path() + "/config/" + name; }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<CMemoryVault> m_vault;
};

}  // namespace config_test
