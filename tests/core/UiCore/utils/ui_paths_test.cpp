#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/utils/app_path.h"
#include "core/UiCore/utils/ui_paths.h"
#include "support/app_folders_test.h"

namespace norva::pylon::uicore {
namespace {

// The users' folder lies below the application-data folder, so the folders are those of a
// temporary home.
using AppPathTest = norva::test::CAppFoldersTest;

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
