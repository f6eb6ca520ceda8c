#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/utils/app_path.h"
#include "support/app_folders_test.h"

namespace norva::pylon::uicore {
namespace {

using AppPathTest = norva::test::CAppFoldersTest;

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

}  // namespace
}  // namespace norva::pylon::uicore
