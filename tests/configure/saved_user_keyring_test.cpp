#include <unistd.h>

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kWaitMs = 60000;
const QByteArray kPassword = "Pw-Secret-7781";
const QByteArray kToken = "Qr-Token-5513";

struct ProbeRun
{
    QString out;
    QString err;
    int code = -1;
};

// Runs the probe in a fresh home; with a keyring, inside a D-Bus session of its own whose Secret
// Service is gnome-keyring, unlocked with the test's login password.
class SavedUserKeyringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_runtime.isValid());
    }

    ProbeRun run(const QString& mode, bool keyring)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("ASAN_OPTIONS", "detect_leaks=0:" + env.value("ASAN_OPTIONS"));
        QProcess process;
        process.setProcessEnvironment(env);
        if (keyring) {
            const QString script = QStringLiteral(
                "printf %s unlock-1 | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "
                "exec \"$0\" \"$1\"");
            process.start("dbus-run-session", {"--", "sh", "-c", script, SAVED_USERS_PROBE, mode});
        } else {
            env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/norva-test-bus");
            process.setProcessEnvironment(env);
            process.start(SAVED_USERS_PROBE, {mode});
        }
        ProbeRun result;
        if (!process.waitForFinished(kWaitMs)) {
            process.kill();
            process.waitForFinished(kWaitMs);
        }
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    // Files below the home that hold the text, as grep -r finds them.
    QString filesHolding(const QByteArray& text) const
    {
        QProcess grep;
        grep.start("grep", {"-r", "-a", "-l", "-F", QString::fromLatin1(text), m_home.path()});
        grep.waitForFinished(kWaitMs);
        return QString::fromLocal8Bit(grep.readAllStandardOutput()).trimmed();
    }

    // Every file below the home with its content: what a run changed, added or removed.
    QMap<QString, QByteArray> filesBelowHome() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            const QString relative = QDir(m_home.path()).relativeFilePath(file.fileName());
            if (relative.startsWith(".local/share/keyrings/")) {
                continue;  // the keyring's own store
            }
            if (file.open(QIODevice::ReadOnly)) {
                files.insert(relative, file.readAll());
            }
        }
        return files;
    }

    static bool haveKeyring()
    {
        return ::access("/usr/bin/gnome-keyring-daemon", X_OK) == 0 && ::access("/usr/bin/dbus-run-session", X_OK) == 0;
    }

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// Saved in one desktop session, read in the next one: the keyring keeps them, no file does.
TEST_F(SavedUserKeyringTest, WithAKeyringASavedPasswordComesBackAndNoFileHoldsIt)
{
    if (!haveKeyring()) {
        GTEST_SKIP() << "gnome-keyring or dbus-run-session is not installed";
    }
    const ProbeRun saved = run("save", true);
    ASSERT_EQ(saved.code, 0) << saved.err.toStdString();
    ASSERT_EQ(saved.out, "saved\n") << saved.err.toStdString();
    const ProbeRun loaded = run("load", true);
    ASSERT_EQ(loaded.code, 0) << loaded.err.toStdString();
    EXPECT_EQ(loaded.out, "user 85261234567 psw=Pw-Secret-7781 token=\nuser qr-778 psw= token=Qr-Token-5513\n"
                          "layout version=4 usenettime=1\n")
        << loaded.err.toStdString();
    EXPECT_FALSE(loaded.err.contains("no desktop keyring")) << loaded.err.toStdString();
    EXPECT_EQ(filesHolding(kPassword), "");
    EXPECT_EQ(filesHolding(kToken), "");
    EXPECT_EQ(filesHolding("85261234567"), "");  // the file is encrypted, the item names keyed
}

// Without a Secret Service only the names are kept; one WARN per run says why.
TEST_F(SavedUserKeyringTest, WithoutAKeyringNoneIsKeptAndNoFileHoldsIt)
{
    const ProbeRun saved = run("save", false);
    ASSERT_EQ(saved.code, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.err.count("no desktop keyring"), 1) << saved.err.toStdString();
    const ProbeRun loaded = run("load", false);
    ASSERT_EQ(loaded.code, 0) << loaded.err.toStdString();
    EXPECT_EQ(loaded.out, "user 85261234567 psw= token=\nuser qr-778 psw= token=\nlayout version=4 usenettime=1\n")
        << loaded.err.toStdString();
    EXPECT_EQ(loaded.err.count("no desktop keyring"), 1) << loaded.err.toStdString();
    EXPECT_EQ(filesHolding(kPassword), "");
    EXPECT_EQ(filesHolding(kToken), "");
}

// The keyring away for one start is not a lost key: that start shows no saved users and the default
// layout, says why once, and leaves every file as it was (no new pass phrase, nothing re-keyed,
// moved aside or rewritten); the next start with the keyring has them all again.
TEST_F(SavedUserKeyringTest, AKeyringAwayForOneStartLosesNothing)
{
    if (!haveKeyring()) {
        GTEST_SKIP() << "gnome-keyring or dbus-run-session is not installed";
    }
    const ProbeRun saved = run("save", true);
    ASSERT_EQ(saved.out, "saved\n") << saved.err.toStdString();
    const QMap<QString, QByteArray> before = filesBelowHome();
    const QString names = QStringList(before.keys()).join(' ');
    ASSERT_TRUE(names.contains("userCfg.dat") && names.contains("Config.xml")) << names.toStdString();

    for (int away = 0; away < 2; ++away) {
        const ProbeRun locked = run("load", false);
        ASSERT_EQ(locked.code, 0) << locked.err.toStdString();
        EXPECT_EQ(locked.out, "layout version=-1 usenettime=0\n") << locked.err.toStdString();
        EXPECT_EQ(locked.err.count("can't be read now (keyring away)"), 1) << locked.err.toStdString();
        EXPECT_EQ(locked.err.count("told the user: files locked"), 1) << locked.err.toStdString();
        EXPECT_FALSE(locked.err.contains("damaged")) << locked.err.toStdString();
        EXPECT_EQ(filesBelowHome(), before);
    }

    const ProbeRun back = run("load", true);
    ASSERT_EQ(back.code, 0) << back.err.toStdString();
    EXPECT_EQ(back.out, "user 85261234567 psw=Pw-Secret-7781 token=\nuser qr-778 psw= token=Qr-Token-5513\n"
                        "layout version=4 usenettime=1\n")
        << back.err.toStdString();
}

}  // namespace
