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
#include "configure/config_process.h"
#include "configure/memory_vault.h"
#include "configure/saved_user_secrets.h"
#include "core/UiCore/utils/ui_paths.h"

namespace config_test {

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
