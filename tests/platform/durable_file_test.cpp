/*
 * Saves files with saveFileDurably and checks content, mode and leftovers after success and after
 * failure; a last test checks makeTreePrivate on a folder tree. The fixture's notifier collects
 * reported failures in m_told, and a write hook can stand in for the real write to imitate a full
 * or broken disk. Hook and notifier are set through free functions and would outlast the test, so
 * TearDown clears both.
 */
#include "platform/durable_file.h"
#include "platform/private_files.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

namespace {

using norva::platform::SaveFailure;

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type. A failed stat
// gives 0, which matches none of the expected modes. Links are followed to their target.
mode_t modeOf(const QString& path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

class DurableFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The user is told once for a run of failures, so a notice given in an earlier test could
        // otherwise keep this one silent.
        norva::platform::resetSaveFailureNoticeForTests();
        // Captures the fixture, so it must be taken out again before the fixture is destroyed.
        norva::platform::setSaveFailureNotifier([this](const SaveFailure& failure) { m_told.push_back(failure); });
    }
    void TearDown() override
    {
        norva::platform::setDurableWriteHookForTests({});
        norva::platform::setSaveFailureNotifier({});
    }

    QString path() const { return m_dir.filePath("Config.xml"); }
    // Hidden files are listed too, so a temporary file whose name starts with a dot would be
    // noticed.
    QStringList leftovers() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
    std::vector<SaveFailure> m_told;
};

TEST_F(DurableFileTest, ReplacesTheWholeFileForItsUserAlone)
{
    ASSERT_TRUE(norva::platform::saveFileDurably(path(), "old"));
    ASSERT_TRUE(norva::platform::saveFileDurably(path(), QByteArray(100000, 'n')));
    EXPECT_EQ(readAll(path()), QByteArray(100000, 'n'));
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_EQ(leftovers(), QStringList{"Config.xml"});
    EXPECT_TRUE(m_told.empty());
}

// A disk that fills up part way, takes nothing, or fails outright: the previous file stays whole,
// nothing is left beside it, the cause is kept and the user is told once for all of them.
TEST_F(DurableFileTest, AFailedWriteKeepsTheOldFileAndTellsOnce)
{
    struct Row
    {
        const char* name;
        std::size_t room;  // bytes that fit before the failure
        int error;         // errno of the failing write; 0: the write takes nothing
        // Differs from the error above in one row: a write that returns 0 sets no errno, and the
        // save must report ENOSPC for it.
        int expected;
        bool diskFull;
    };
    const Row rows[] = {
        {"full_part_way", 4096, ENOSPC, ENOSPC, true},
        {"full_at_once", 0, ENOSPC, ENOSPC, true},
        {"quota", 10, EDQUOT, EDQUOT, true},
        {"takes_nothing", 0, 0, ENOSPC, true},
        {"device_error", 100, EIO, EIO, false},
    };
    ASSERT_TRUE(norva::platform::saveFileDurably(path(), "previous content"));
    for (const Row& row : rows) {
        std::size_t room = row.room;
        // Really writes until the room is used up, then fails. With room 4096 and a first call for
        // 20000 bytes, 4096 reach the file and the next call returns -1 with ENOSPC. It refers to
        // this pass's room and row, so it must not be called after the pass ends: the next pass
        // replaces it, and the last one is removed before the final save.
        norva::platform::setDurableWriteHookForTests([&](int fd, const char* data, std::size_t size) -> ssize_t {
            if (room == 0) {
                if (row.error == 0) {
                    return 0;
                }
                errno = row.error;
                return -1;
            }
            const std::size_t n = std::min(room, size);
            room -= n;
            return ::write(fd, data, n);
        });
        int error = 0;
        EXPECT_FALSE(norva::platform::saveFileDurably(path(), QByteArray(20000, 'x'), &error)) << row.name;
        EXPECT_EQ(error, row.expected) << row.name;
        EXPECT_EQ(readAll(path()), "previous content") << row.name;
        EXPECT_EQ(leftovers(), QStringList{"Config.xml"}) << row.name;
        EXPECT_EQ(norva::platform::isDiskFullError(error), row.diskFull) << row.name;
    }
    // Five failed saves give one notice, and it is marked disk full, as the first four rows are
    // and the last is not.
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_TRUE(m_told[0].diskFull);
    EXPECT_EQ(m_told[0].path, path());

    // Space returns: the next save goes through.
    norva::platform::setDurableWriteHookForTests({});
    EXPECT_TRUE(norva::platform::saveFileDurably(path(), "after"));
    EXPECT_EQ(readAll(path()), "after");
}

// The kernel's own limit (RLIMIT_FSIZE) in a child: EFBIG, and the old file untouched.
TEST_F(DurableFileTest, AFileSizeLimitKeepsTheOldFile)
{
    ASSERT_TRUE(norva::platform::saveFileDurably(path(), "previous content"));
    const QString target = path();
    // The limit is set in a child because a lowered hard limit cannot be raised again without
    // privilege and would hamper the tests that follow.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, so it runs no destructors or exit handlers and does not delete
    // the temporary folder that the parent still uses.
    if (child == 0) {
        // The default action of SIGXFSZ would kill the child; with it ignored, the write beyond
        // the limit fails with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {};
        limit.rlim_cur = limit.rlim_max = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int error = 0;
        const bool saved = norva::platform::saveFileDurably(target, QByteArray(5000, 'x'), &error);
        ::_exit(!saved && error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readAll(path()), "previous content");
    EXPECT_EQ(leftovers(), QStringList{"Config.xml"});
}

TEST_F(DurableFileTest, ADataTreeLeftOpenByAnEarlierVersionBecomesTheUsersAlone)
{
    const QString folder = m_dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(folder + "/log/20261228"));
    QFile log(folder + "/log/20261228/norva.log");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(folder + "/log").constData(), 0755);
    ::chmod(QFile::encodeName(log.fileName()).constData(), 0644);
    ASSERT_EQ(::symlink("/etc/hostname", QFile::encodeName(folder + "/link").constData()), 0);
    const mode_t linked = modeOf("/etc/hostname");

    // The two folders set to 0755 and the log file at 0644 make three. The day folder's mode came
    // from the umask, so it may be a fourth.
    EXPECT_GE(norva::platform::makeTreePrivate(folder), 3);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/log"), 0700u);
    EXPECT_EQ(modeOf(folder + "/log/20261228"), 0700u);
    EXPECT_EQ(modeOf(log.fileName()), 0600u);
    EXPECT_EQ(modeOf("/etc/hostname"), linked);  // a link is not followed
    // Nothing is left to change on a second pass: the result counts changed entries, not visited
    // ones.
    EXPECT_EQ(norva::platform::makeTreePrivate(folder), 0);
}

}  // namespace
