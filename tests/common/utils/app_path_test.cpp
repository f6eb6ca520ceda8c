#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "common/utils/app_path.h"
#include "core/UiCore/utils/ui_paths.h"

namespace norva::pylon::uicore {
namespace {

// The path table is built once per process, so the whole suite shares one set of folders that is
// in place before the first appPath call.
class AppPathTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_root = new QTemporaryDir();
        ASSERT_TRUE(s_root->isValid());
        const QString root = s_root->path();
        QDir(root).mkpath("tmp");
        for (const char* name : kVariables) {
            s_saved.append(qgetenv(name));
        }
        qputenv("HOME", QFile::encodeName(root + "/home"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
        qputenv("TMPDIR", QFile::encodeName(root + "/tmp"));
        QCoreApplication::setOrganizationName("Norva Holdings Group");
        QCoreApplication::setApplicationName("NorvaPylon");
        static int argc = 1;
        static char arg0[] = "uicore_utils_test";
        static char* argv[] = {arg0, nullptr};
        s_app = new QCoreApplication(argc, argv);
    }

    static void TearDownTestSuite()
    {
        delete s_app;
        delete s_root;
        for (int i = 0; i < s_saved.size(); ++i) {
            if (s_saved[i].isNull()) {
                qunsetenv(kVariables[i]);
            } else {
                qputenv(kVariables[i], s_saved[i]);
            }
        }
    }

    static QString root() { return s_root->path(); }

    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"};
    static QTemporaryDir* s_root;
    static QCoreApplication* s_app;
    static QList<QByteArray> s_saved;
};

QTemporaryDir* AppPathTest::s_root = nullptr;
QCoreApplication* AppPathTest::s_app = nullptr;
QList<QByteArray> AppPathTest::s_saved;

TEST_F(AppPathTest, EveryKindGivesItsFolderAndCreatesIt)
{
    const QString appData = root() + "/data/Norva Holdings Group/NorvaPylon/";
    const struct
    {
        const char* name;
        int kind;
        QString expected;
    } rows[] = {
        {"app_data_with_separator", 0, appData},
        {"profiles", 1, appData + "profiles"},
        {"cache", 2, appData + "cache"},
        {"temporary", 3, root() + "/tmp/NorvaPylon"},
        {"home", 4, root() + "/home/NorvaPylon"},
        {"executable_folder", 5, QCoreApplication::applicationDirPath()},
        {"desktop", 6, root() + "/home/Desktop"},
        {"documents", 7, root() + "/home/Documents/NorvaPylon"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.expected.isEmpty());
        EXPECT_EQ(appPath(row.kind), row.expected);
        EXPECT_TRUE(QFileInfo(row.expected).isDir());
    }
}

TEST_F(AppPathTest, UnknownKindsGiveNothingAndCreateNothing)
{
    const QStringList before = QDir(root() + "/data").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(appPath(8), QString());
    EXPECT_EQ(appPath(-1), QString());
    EXPECT_EQ(QDir(root() + "/data").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(AppPathTest, FolderRemovedLaterIsCreatedAgainUnderTheSamePath)
{
    const QString profiles = appPath(1);
    ASSERT_TRUE(QDir(profiles).removeRecursively());
    EXPECT_EQ(appPath(1), profiles);
    EXPECT_TRUE(QFileInfo(profiles).isDir());
}

TEST_F(AppPathTest, PathsAreFixedOnFirstUse)
{
    const QString home = appPath(4);
    qputenv("HOME", QFile::encodeName(root() + "/other_home"));
    EXPECT_EQ(appPath(4), home);
    qputenv("HOME", QFile::encodeName(root() + "/home"));
}

TEST_F(AppPathTest, UiPathBuildersBelowTheApplicationFolder)
{
    QTemporaryDir dir;
    setApplicationFolder(dir.path());
    EXPECT_EQ(configPath(), QDir::toNativeSeparators(dir.path() + "/config"));
    EXPECT_EQ(resourcePath(), QDir::toNativeSeparators(dir.path() + "/resource"));
    EXPECT_EQ(installedUsersPath(), QDir::toNativeSeparators(dir.path() + "/appData/users"));
    // What is written for a user never lies beside the executable.
    EXPECT_EQ(usersPath(), QDir::toNativeSeparators(QDir::cleanPath(appPath(0) + "appData/users")));
    EXPECT_EQ(userPath("85212345678"), usersPath() + QDir::separator() + "85212345678");
    EXPECT_EQ(userPath(""), usersPath());
    EXPECT_FALSE(QDir(configPath()).exists());  // nothing is created
    setApplicationFolder(QString());
}

TEST_F(AppPathTest, UserFolderNamesStayBelowTheUsersFolder)
{
    QTemporaryDir dir;
    setApplicationFolder(dir.path());
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".x"), QStringLiteral(".."),
                                QStringLiteral("a\\b"), QStringLiteral("a\tb"), QString(QChar(0)) + QStringLiteral("x")}) {
        EXPECT_TRUE(userPath(name).isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(userPath(QStringLiteral("a.b")), usersPath() + QDir::separator() + "a.b");
    setApplicationFolder(QString());
}

}  // namespace
}  // namespace norva::pylon::uicore
