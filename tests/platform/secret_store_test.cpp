#include "platform/secret_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using norva::platform::CSecretStore;
using norva::platform::SecretStatus;

mode_t modeOf(const QString& path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return 0;
    }
    return st.st_mode & 07777;
}

TEST(SecretStore, FileFormIsUserOnlyAndReadsBack)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    CSecretStore store(QStringLiteral("norva_pylon_test"), temp.path() + "/app");
    store.setKeyringEnabled(false);

    QByteArray secret;
    EXPECT_EQ(store.load(QStringLiteral("phrase"), secret), SecretStatus::NotFound);

    const QByteArray written("\x00\x01\xff secret bytes", 17);
    QString error;
    ASSERT_TRUE(store.save(QStringLiteral("phrase"), written, &error)) << error.toStdString();
    const QString path = store.fallbackPath(QStringLiteral("phrase"));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(path).path()), 0700u);
    ASSERT_EQ(store.load(QStringLiteral("phrase"), secret), SecretStatus::Ok);
    EXPECT_EQ(secret, written);

    const QByteArray replaced("another");
    ASSERT_TRUE(store.save(QStringLiteral("phrase"), replaced));
    ASSERT_EQ(store.load(QStringLiteral("phrase"), secret), SecretStatus::Ok);
    EXPECT_EQ(secret, replaced);
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(SecretStore, EmptyFileIsAFailureNotASecret)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    CSecretStore store(QStringLiteral("norva_pylon_test"), temp.path());
    store.setKeyringEnabled(false);
    ASSERT_TRUE(store.save(QStringLiteral("phrase"), QByteArray("x")));
    QFile file(store.fallbackPath(QStringLiteral("phrase")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    QByteArray secret;
    EXPECT_EQ(store.load(QStringLiteral("phrase"), secret), SecretStatus::Failed);
}

// Without a desktop session bus the keyring fails at once and the file takes the secret.
TEST(SecretStore, FallsBackToTheFileWhenNoKeyringAnswers)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/norva-test-bus");
    int argc = 1;
    char name[] = "secret_store_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    CSecretStore store(QStringLiteral("norva_pylon_test"), temp.path(), 2000);
    QElapsedTimer timer;
    timer.start();
    QString error;
    ASSERT_TRUE(store.save(QStringLiteral("phrase"), QByteArray("sealed"), &error));
    QByteArray secret;
    ASSERT_EQ(store.load(QStringLiteral("phrase"), secret, &error), SecretStatus::Ok);
    EXPECT_EQ(secret, QByteArray("sealed"));
    EXPECT_TRUE(QFile::exists(store.fallbackPath(QStringLiteral("phrase"))));
    EXPECT_LT(timer.elapsed(), 4500);
}

}  // namespace
