/*
 * Checks NorvaLogFileWriter against real files in temporary folders: appending, rolling to
 * numbered files, a failed open, a full disk and file permissions. Records are built with fixed
 * metadata so that line sizes can be computed, and size limits are set from those sizes to make a
 * roll or a failure fall on a chosen line. The files are then read back and compared with the
 * writer's own counters. Disk-full behaviour is tested twice, through a write hook and through a
 * kernel limit in a forked child.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/log/norva_log_file_writer.h"
#include "log_test_support.h"

namespace norva::logutils {
namespace {

// Time, level, file, function and line number are constant, so the text is what varies between
// records. The size arithmetic in the tests below relies on this.
std::shared_ptr<LogLine> recordWith(const std::string& text)
{
    auto line = std::make_shared<LogLine>(1709604000007ULL, LEVEL_INFO, "f.cpp", "fn", 1);
    *line << text;
    return line;
}

// Formats a record exactly as recordWith builds it, giving the bytes one line takes in the file,
// line end included.
std::size_t lineLength(const std::string& text)
{
    std::ostringstream out;
    recordWith(text)->format(out);
    return out.str().size();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

TEST(LogFileWriter, AppendsToExistingContentAndCountsIt)
{
    test::CTempFolder folder("append");
    const std::string path = folder.file("norva_pylon_uat.log");
    writeFile(path, "earlier run\n");

    NorvaLogFileWriter writer(path);
    ASSERT_EQ(writer.open(), 0);
    // "earlier run" plus its newline is 12 bytes, so the count starts from the file's size and not
    // from zero.
    EXPECT_EQ(writer.bytesInFile(), 12);
    writer.write(recordWith("first"));
    // A null record must be skipped without leaving an empty line; the count of two lines below
    // proves it.
    writer.write(nullptr);
    writer.close();

    const std::vector<std::string> lines = test::readLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "earlier run");
    EXPECT_EQ(test::argumentsOf(lines[1]), "first");
    EXPECT_EQ(writer.bytesInFile(), static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// The limit is tested after a line is written, so the line that passes it stays in the old file
// and the next one opens the fresh file. The target is the lowest unused number: with just _2
// present, the roll goes to _1.
TEST(LogFileWriter, RollsOverToTheNextFreeNumber)
{
    struct Row
    {
        const char* name;
        std::vector<int> existing;  // rolled files left by an earlier run of the day
        std::string expectedTarget;
    };
    const Row rows[] = {
        {"first_roll", {}, "_1"},
        {"after_one_and_two", {1, 2}, "_3"},
        {"gap_is_reused", {2}, "_1"},
    };
    for (const Row& row : rows) {
        test::CTempFolder folder(std::string("roll_") + row.name);
        const std::string path = folder.file("norva_pylon_x.log");
        for (int number : row.existing) {
            writeFile(path + "_" + std::to_string(number), "old " + std::to_string(number) + "\n");
        }
        // Two lines fit with one byte to spare: a and b reach 2L, under the limit of 2L + 1, and c
        // brings the file to 3L.
        const std::int64_t limit = static_cast<std::int64_t>(2 * lineLength("a") + 1);
        NorvaLogFileWriter writer(path, limit);
        ASSERT_EQ(writer.open(), 0) << row.name;
        writer.write(recordWith("a"));
        writer.write(recordWith("b"));
        EXPECT_FALSE(std::filesystem::exists(path + row.expectedTarget)) << row.name;
        writer.write(recordWith("c"));  // passes the limit: this file is rolled
        writer.write(recordWith("d"));  // goes to the fresh file
        writer.close();

        const std::vector<std::string> rolled = test::readLines(path + row.expectedTarget);
        ASSERT_EQ(rolled.size(), 3u) << row.name;
        EXPECT_EQ(test::argumentsOf(rolled[2]), "c") << row.name;
        const std::vector<std::string> fresh = test::readLines(path);
        ASSERT_EQ(fresh.size(), 1u) << row.name;
        EXPECT_EQ(test::argumentsOf(fresh[0]), "d") << row.name;
        // Rolling must not overwrite or renumber the files that were already there.
        for (int number : row.existing) {
            EXPECT_EQ(test::readFile(path + "_" + std::to_string(number)),
                      "old " + std::to_string(number) + "\n")
                << row.name;
        }
    }
}

TEST(LogFileWriter, SecondRollTakesTheFollowingNumber)
{
    test::CTempFolder folder("roll_twice");
    const std::string path = folder.file("norva_pylon_x.log");
    // One byte less than a line, so each record passes the limit by itself and causes a roll.
    // Three records give _1, _2 and _3 and leave nothing under the base name.
    NorvaLogFileWriter writer(path, static_cast<std::int64_t>(lineLength("a")) - 1);
    ASSERT_EQ(writer.open(), 0);
    writer.write(recordWith("a"));
    writer.write(recordWith("b"));
    writer.write(recordWith("c"));
    writer.close();
    EXPECT_EQ(test::argumentsOf(test::readLines(path + "_1").at(0)), "a");
    EXPECT_EQ(test::argumentsOf(test::readLines(path + "_2").at(0)), "b");
    EXPECT_EQ(test::argumentsOf(test::readLines(path + "_3").at(0)), "c");
    EXPECT_TRUE(test::readLines(path).empty());
}

TEST(LogFileWriter, ExistingContentCountsTowardsTheLimit)
{
    test::CTempFolder folder("roll_existing");
    const std::string path = folder.file("norva_pylon_x.log");
    const std::string earlier(100, 'e');
    writeFile(path, earlier);
    // With the 100 earlier bytes, one line exceeds this limit by one byte. If new bytes alone were
    // counted, the line would stay far below it and no _1 would appear.
    NorvaLogFileWriter writer(path, 100 + static_cast<std::int64_t>(lineLength("a")) - 1);
    ASSERT_EQ(writer.open(), 0);
    writer.write(recordWith("a"));
    writer.close();
    EXPECT_EQ(test::readFile(path + "_1").substr(0, 100), earlier);
}

TEST(LogFileWriter, OpenFailureIsReportedOnStandardError)
{
    test::CTempFolder folder("open_fails");
    // The subfolder is not created, so opening fails with ENOENT, whose text ends the expected
    // message.
    const std::string path = folder.file("missing_folder/norva_pylon_x.log");
    NorvaLogFileWriter writer(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(writer.open(), -1);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "Open log file: " + path + ", error msg: No such file or directory\n");
    writer.write(recordWith("lost"));  // goes nowhere, no crash
    writer.close();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A full disk drops lines whole and counts them; once space returns the count is written before
// the next line, and a line cut by the full disk is ended first. Rows: how much of the first
// failing line reached the file.
TEST(LogFileWriter, AFullDiskDropsAndCountsLinesAndTheCountFollowsOnceSpaceReturns)
{
    struct Row
    {
        const char* name;
        std::size_t cutAt;  // bytes of the first failing line that fit
    };
    for (const Row& row : {Row{"nothing_fits", 0}, Row{"half_a_line_fits", 10}}) {
        test::CTempFolder folder(std::string("full_") + row.name);
        const std::string path = folder.file("norva_pylon_x.log");
        NorvaLogFileWriter writer(path);
        ASSERT_EQ(writer.open(), 0);
        writer.write(recordWith("before"));
        // Bytes the simulated disk still accepts. The hook holds this and full by reference, so
        // the test can change the disk's state between writes.
        std::size_t room = row.cutAt;
        bool full = true;
        writer.setWriteHookForTests([&](int fd, const char* data, std::size_t size) -> ssize_t {
            if (!full) {
                return ::write(fd, data, size);
            }
            if (room == 0) {
                errno = ENOSPC;
                return -1;
            }
            // A partial write, as a real disk gives when it fills up. With room 10, ten bytes of
            // lost1 reach the file and the next call fails with ENOSPC.
            const std::size_t n = std::min(room, size);
            room -= n;
            return ::write(fd, data, n);
        });
        for (const char* text : {"lost1", "lost2", "lost3"}) {
            writer.write(recordWith(text));
        }
        // lost1 counts as dropped even when ten of its bytes were written.
        EXPECT_EQ(writer.droppedLines(), 3u) << row.name;
        full = false;
        writer.write(recordWith("after"));
        // The count returns to zero once the notice is in the file, so the same loss is not
        // announced again.
        EXPECT_EQ(writer.droppedLines(), 0u) << row.name;
        writer.close();

        const std::vector<std::string> lines = test::readLines(path);
        // The fragment takes a line of its own, which moves the notice and "after" down by one:
        // three lines without it, four with it.
        const std::size_t cut = row.cutAt > 0 ? 1 : 0;
        ASSERT_EQ(lines.size(), 3u + cut) << row.name << test::readFile(path);
        EXPECT_EQ(test::argumentsOf(lines[0]), "before") << row.name;
        if (cut) {
            EXPECT_EQ(lines[1].size(), row.cutAt) << row.name;
        }
        EXPECT_EQ(lines[1 + cut], "[log] 3 lines dropped: the log file could not be written") << row.name;
        EXPECT_EQ(test::argumentsOf(lines[2 + cut]), "after") << row.name;
        // The fragment, the line end added to it and the notice must all be included in the
        // writer's count.
        EXPECT_EQ(writer.bytesInFile(), static_cast<std::int64_t>(std::filesystem::file_size(path))) << row.name;
    }
}

// The real kernel limit: a file size limit (RLIMIT_FSIZE) as a full disk, in a child process.
TEST(LogFileWriter, AFileSizeLimitDropsLinesWithoutEndingTheProcess)
{
    test::CTempFolder folder("fsize");
    const std::string path = folder.file("norva_pylon_x.log");
    const std::size_t one = lineLength("x");
    // The limit is set in a child because it holds for the whole process, and an unprivileged
    // process cannot raise its hard limit again.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with EFBIG and the writer can count the line.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(2 * one);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        NorvaLogFileWriter writer(path);
        if (writer.open() != 0) {
            ::_exit(2);
        }
        // Two lines fill the limit of 2 * one exactly, so the other three of the five are dropped.
        // The child leaves through _exit, which runs no destructors and does not flush output
        // buffers copied from the parent.
        for (int i = 0; i < 5; ++i) {
            writer.write(recordWith("x"));
        }
        ::_exit(writer.droppedLines() == 3 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal killed the child. Otherwise exit code 2 means the open failed and 3 means
    // a wrong drop count.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 2 * one);
}

// Logs hold phone and account numbers: the file is the user's alone.
TEST(LogFileWriter, TheFileIsTheUsersAlone)
{
    test::CTempFolder folder("mode");
    const std::string path = folder.file("norva_pylon_x.log");
    NorvaLogFileWriter writer(path);
    ASSERT_EQ(writer.open(), 0);
    writer.close();
    // Compares the full permission set, so the mode must be exactly 0600; 0640 would fail, and so
    // would 0400.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace norva::logutils
