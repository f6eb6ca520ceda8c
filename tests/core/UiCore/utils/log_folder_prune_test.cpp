/*
 * Checks the clean-up of a log folder that holds one subfolder per day. Each test builds a small
 * tree in a temporary folder, sets modification times back by hours, prunes and looks at what is
 * left. Two rules are covered: things untouched for thirty days go, and then the oldest day
 * folders go until the total is below a limit. The order in a test matters, because writing a file
 * makes its folder young again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>

#include "core/UiCore/utils/log_folder_prune.h"

namespace norva::pylon::uicore {
namespace {

namespace fs = std::filesystem;

class LogFolderPruneTest : public ::testing::Test
{
protected:
    // A failure here keeps the test body from running, so nothing is pruned under an empty root
    // path.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString path(const QString& relative) const { return m_root.path() + "/" + relative; }

    // A file of the given size, last modified the given number of hours ago.
    void makeFile(const QString& relative, qint64 bytes, int hoursAgo = 0)
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(bytes, 'x')), bytes);
        file.close();
        age(relative, hoursAgo);
    }

    // Sets the modification time of a file or folder; folders after their files were written.
    void age(const QString& relative, int hoursAgo)
    {
        const fs::path target = QFile::encodeName(path(relative)).toStdString();
        // Uses the file system's own clock, whose start may differ from that of the system clock.
        fs::last_write_time(target, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    }

    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    QTemporaryDir m_root;
};

constexpr int kDay = 24;

TEST_F(LogFolderPruneTest, DayFoldersUntouchedForThirtyDaysGoWhole)
{
    // The folder's own modification time decides, not the date in its name: 20230201 was just
    // written and stays. At 31 days a folder goes, at 29 it stays.
    makeFile("log/20230101/norva_pylon_pro.log", 10, 40 * kDay);
    age("log/20230101", 31 * kDay);
    makeFile("log/20230110/norva_pylon_pro.log", 10, 29 * kDay);
    age("log/20230110", 29 * kDay);
    makeFile("log/20230201/norva_pylon_pro.log", 10);

    pruneLogFolder(path("log/"));

    EXPECT_FALSE(exists("log/20230101"));
    EXPECT_TRUE(exists("log/20230110/norva_pylon_pro.log"));
    EXPECT_TRUE(exists("log/20230201/norva_pylon_pro.log"));
}

TEST_F(LogFolderPruneTest, OldFilesInAYoungFolderGoOneByOne)
{
    // These folders are not aged after the files are written, so the folder is young and each file
    // is judged by its own time.
    makeFile("log/20230201/norva_pylon_pro.log_1", 10, 31 * kDay);
    makeFile("log/20230201/norva_pylon_pro.log_2", 10, 29 * kDay);
    makeFile("log/20230201/norva_pylon_pro.log", 10);

    pruneLogFolder(path("log/"));

    EXPECT_FALSE(exists("log/20230201/norva_pylon_pro.log_1"));
    EXPECT_TRUE(exists("log/20230201/norva_pylon_pro.log_2"));
    EXPECT_TRUE(exists("log/20230201/norva_pylon_pro.log"));
}

TEST_F(LogFolderPruneTest, OldestDayFoldersGoUntilBelowTheSizeLimit)
{
    // Three folders of 400 bytes make 1200, and the total must end below the limit. With 1000 one
    // folder goes and 800 is left. With 1200 the total is equal, not below, so one goes as well.
    // With 500 two go and 400 is left.
    const struct
    {
        const char* name;
        quint64 limit;
        bool oldestKept;
        bool middleKept;
    } rows[] = {
        {"above_limit_drops_oldest", 1000, false, true},
        {"exactly_at_limit_drops_oldest", 1200, false, true},
        {"one_under_limit_keeps_all", 1201, true, true},
        {"far_above_limit_keeps_newest_only", 500, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row may have removed folders, so each row starts with a new tree.
        QDir(path("log")).removeRecursively();
        makeFile("log/20230103/a.log", 400);
        // The ages of one to three days set the order of removal and stay far from thirty days, so
        // only the size rule acts.
        age("log/20230103", 3 * kDay);
        makeFile("log/20230104/a.log", 400);
        age("log/20230104", 2 * kDay);
        makeFile("log/20230105/a.log", 400);
        age("log/20230105", 1 * kDay);

        pruneLogFolder(path("log/"), row.limit);

        EXPECT_EQ(exists("log/20230103"), row.oldestKept);
        EXPECT_EQ(exists("log/20230104"), row.middleKept);
        EXPECT_TRUE(exists("log/20230105"));
    }
}

TEST_F(LogFolderPruneTest, StopsWhenNoDayFolderIsLeft)
{
    // The loose file alone is over the limit of 1000. Once the day folder is gone the size cannot
    // fall further, and the loop has to end anyway.
    makeFile("log/loose.log", 2000);
    makeFile("log/20230105/a.log", 400);

    pruneLogFolder(path("log/"), 1000);

    EXPECT_FALSE(exists("log/20230105"));
    EXPECT_TRUE(exists("log/loose.log"));
}

TEST_F(LogFolderPruneTest, MissingFolderIsLeftAlone)
{
    // With a limit of 0 an empty size is still not below it, so this call must return without a
    // folder to remove, and must not create one.
    pruneLogFolder(path("no_such_log/"), 0);
    EXPECT_FALSE(exists("no_such_log"));
}

TEST_F(LogFolderPruneTest, FolderSizeCountsNestedFilesButNotHiddenOnes)
{
    makeFile("f/a", 100);
    makeFile("f/b/c", 20);
    makeFile("f/b/d/e", 3);
    makeFile("f/.hidden", 1000);

    // 100 + 20 + 3 = 123; the 1000 hidden bytes would show at once.
    EXPECT_EQ(folderSize(path("f")), 123u);
    EXPECT_EQ(folderSize(path("missing")), 0u);
}

}  // namespace
}  // namespace norva::pylon::uicore
