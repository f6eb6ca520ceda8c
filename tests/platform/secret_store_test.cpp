#include "platform/secret_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "child_process.h"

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

// Without the file form nothing is kept when there is no keyring, and nothing claims to be found.
TEST(SecretStore, KeyringOnlyKeepsNothingWithoutAKeyring)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    CSecretStore store(QStringLiteral("norva_pylon_test"), temp.path());
    store.setKeyringEnabled(false);
    store.setFileFallback(false);
    QString error;
    EXPECT_FALSE(store.save(QStringLiteral("psw"), QByteArray("pw"), &error));
    EXPECT_FALSE(error.isEmpty());
    QByteArray secret;
    EXPECT_EQ(store.load(QStringLiteral("psw"), secret), SecretStatus::Unknown);
    EXPECT_FALSE(store.remove(QStringLiteral("psw")));
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/secrets"));
}

TEST(SecretStore, RemoveLeavesNoFileForm)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    CSecretStore store(QStringLiteral("norva_pylon_test"), temp.path());
    store.setKeyringEnabled(false);
    ASSERT_TRUE(store.save(QStringLiteral("phrase"), QByteArray("x")));
    EXPECT_TRUE(store.remove(QStringLiteral("phrase")));
    EXPECT_FALSE(QFile::exists(store.fallbackPath(QStringLiteral("phrase"))));
    QByteArray secret;
    EXPECT_EQ(store.load(QStringLiteral("phrase"), secret), SecretStatus::NotFound);
    EXPECT_TRUE(store.remove(QStringLiteral("phrase")));  // none left is success
}

struct ProbeResult
{
    int saved = -1;
    long long saveMs = -1;
    int loadStatus = -1;
    long long loadMs = -1;
    std::string secret;
    int otherStatus = -1;
};

ProbeResult runProbe(const QString& folder, int timeoutMs, const std::vector<std::string>& env)
{
    ProbeResult r;
    platform_test::Child probe =
        platform_test::startChild({SECRET_STORE_PROBE, folder.toStdString(), std::to_string(timeoutMs)}, env);
    const std::string save = platform_test::readLine(probe, 20000);
    const std::string load = platform_test::readLine(probe, 20000);
    const std::string other = platform_test::readLine(probe, 20000);
    platform_test::waitChild(probe);
    char secret[64] = {0};
    std::sscanf(save.c_str(), "save %d %lld", &r.saved, &r.saveMs);
    std::sscanf(load.c_str(), "load %d %lld %63s", &r.loadStatus, &r.loadMs, secret);
    std::sscanf(other.c_str(), "other %d", &r.otherStatus);
    r.secret = secret;
    return r;
}

// Without a desktop session bus the keyring fails at once and the file takes the secret; a secret
// the file does not hold may still be in the keyring that failed, so it is unknown, not missing.
TEST(SecretStore, FallsBackToTheFileWhenNoKeyringAnswers)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const ProbeResult r =
        runProbe(temp.path(), 2000, {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/norva-test-bus"});
    EXPECT_EQ(r.saved, 1);
    EXPECT_LT(r.saveMs, 1500);
    EXPECT_EQ(r.loadStatus, static_cast<int>(SecretStatus::Ok));
    EXPECT_EQ(r.secret, "sealed");
    EXPECT_EQ(r.otherStatus, static_cast<int>(SecretStatus::Unknown));
    EXPECT_TRUE(QFile::exists(temp.path() + "/a/secrets/phrase"));
}

// A keyring that takes the call and never answers is left after the time limit; the file takes the
// secret, the keyring is not asked again, and a secret that only the keyring might hold is reported
// as unknown rather than missing.
TEST(SecretStore, AKeyringThatNeverAnswersIsLeftAfterTheTimeLimit)
{
    if (::access("/usr/bin/dbus-daemon", X_OK) != 0) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    // A bus that activates nothing: the standard session bus would start gnome-keyring for a call
    // to the Secret Service, and that daemon outlives the test holding its output open.
    QTemporaryDir busDir;
    ASSERT_TRUE(busDir.isValid());
    QFile busConfig(busDir.filePath("bus.conf"));
    ASSERT_TRUE(busConfig.open(QIODevice::WriteOnly));
    busConfig.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>\n"
                    "<policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                    "<allow own=\"*\"/>"
                    "</policy></busconfig>\n");
    busConfig.close();
    platform_test::Child bus = platform_test::startChild(
        {"/usr/bin/dbus-daemon", "--config-file=" + busConfig.fileName().toStdString(), "--nofork",
         "--print-address=1"},
        {});
    platform_test::ChildGuard busGuard(bus);
    const std::string address = platform_test::readLine(bus, 10000);
    ASSERT_FALSE(address.empty());
    const std::vector<std::string> env = {"DBUS_SESSION_BUS_ADDRESS=" + address,
                                          // makes the keyring library ask the wallet service
                                          "XDG_CURRENT_DESKTOP=KDE", "KDE_SESSION_VERSION=5"};
    platform_test::Child peer = platform_test::startChild({KEYRING_STALL_PEER}, env);
    platform_test::ChildGuard peerGuard(peer);
    ASSERT_EQ(platform_test::readLine(peer, 10000), "ready");

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const ProbeResult r = runProbe(temp.path(), 500, env);
    platform_test::stopChild(peer);
    platform_test::stopChild(bus);

    EXPECT_EQ(r.saved, 1);
    EXPECT_GE(r.saveMs, 450);
    EXPECT_LT(r.saveMs, 3000);
    EXPECT_EQ(r.loadStatus, static_cast<int>(SecretStatus::Ok));
    EXPECT_LT(r.loadMs, 400);
    EXPECT_EQ(r.secret, "sealed");
    EXPECT_EQ(r.otherStatus, static_cast<int>(SecretStatus::Unknown));
    EXPECT_TRUE(QFile::exists(temp.path() + "/a/secrets/phrase"));
}

}  // namespace
