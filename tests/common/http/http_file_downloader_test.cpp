#include "common/http/http_file_downloader.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

#include "peers/peer_process.h"
#include "peers/wait_until.h"

using norva::pylon::net::CHttpFileDownloader;
using norva::test::CPeerProcess;
using norva::test::WaitUntil;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// One callback call kept as data. last is the zero-based index of the last byte received, so a
// complete 500-byte file gives total 500 and last 499. A failure is {-1, -1, message}.
struct Report
{
    int64_t total;
    int64_t last;
    // The file name taken from the server, or empty when the local name is kept; on failure it
    // carries the message instead.
    std::string name;
    // Lets EXPECT_EQ compare whole vectors, which pins the number and order of the reports as well
    // as their values.
    bool operator==(const Report& o) const { return total == o.total && last == o.last && name == o.name; }
};

// sha256sum prints 64 hex digits followed by the file name, so the first 64 characters are the
// digest. The quotes keep a path with spaces in one argument.
std::string sha256(const std::string& path)
{
    std::string command = "sha256sum '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[128] = {0};
    std::string out;
    if (pipe != nullptr) {
        if (fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            out = buffer;
        }
        pclose(pipe);
    }
    return out.substr(0, 64);
}

class DownloaderTest : public ::testing::Test
{
protected:
    // A write to a peer that has closed its end would otherwise kill the whole test process; with
    // the signal ignored the write fails with EPIPE.
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/norva_dl_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string makeSource(size_t size)
    {
        const std::string path = m_dir + "/source.bin";
        // The fixed seed gives the same bytes on each run. Unlike a constant fill, they show up a
        // piece that is missing, repeated or out of order.
        std::mt19937 random(7);
        std::string data(size, '\0');
        for (char& c : data) {
            c = static_cast<char>(random());
        }
        std::ofstream(path, std::ios::binary) << data;
        return path;
    }

    // Runs one download to its final report.
    std::vector<Report> download(CHttpFileDownloader& downloader, const std::string& url,
                                 const std::string& local)
    {
        downloader.Start(
            [this](int64_t total, int64_t last, std::string name) {
                // Reports can arrive on another thread while the wait below reads the list.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_reports.push_back({total, last, name});
            },
            local);
        downloader.DownloadAsync(url);
        WaitUntil(
            [this] {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Final means failure (total -1) or the last byte reached. With total 3000000,
                // last 2097152 gives 2097153 and the wait goes on, while 2999999 gives 3000000 and
                // ends it. {0, 0} ends it too, since 1 >= 0.
                return !m_reports.empty() &&
                       (m_reports.back().total == -1 || m_reports.back().last + 1 >= m_reports.back().total);
            },
            20s);
        // A second final report would arrive right behind the first.
        std::this_thread::sleep_for(100ms);
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }

    // Returns the logged ranges in order, without the six characters of "range ". Reading stops at
    // the first empty result, so call it once the download is over; other lines are skipped.
    std::vector<std::string> ranges(CPeerProcess& peer)
    {
        std::vector<std::string> out;
        for (std::string line; !(line = peer.readLine(200ms)).empty();) {
            if (line.rfind("range ", 0) == 0) {
                out.push_back(line.substr(6));
            }
        }
        return out;
    }

    std::string m_dir;
    std::mutex m_mutex;
    // download() appends here and does not clear it, so a test that downloads twice must clear it
    // in between.
    std::vector<Report> m_reports;
};

}  // namespace

// name becomes the test's suffix, so it must be unique in the suite and hold just letters, digits
// or underscores; mode goes to the peer script.
struct PiecesRow
{
    const char* name;
    const char* mode;
};

class DownloaderPieces : public DownloaderTest, public ::testing::WithParamInterface<PiecesRow>
{
};

TEST_P(DownloaderPieces, ThreePiecesYieldTheSameBytes)
{
    const std::string source = makeSource(3000000);
    CPeerProcess peer("range_peer.js", {source, GetParam().mode});
    CHttpFileDownloader downloader;
    const std::string local = m_dir + "/local.bin";
    const auto reports =
        download(downloader, "http://127.0.0.1:" + std::to_string(peer.port()) + "/f", local);
    EXPECT_EQ(reports,
              (std::vector<Report>{{3000000, 1048576, ""}, {3000000, 2097152, ""}, {3000000, 2999999, ""}}));
    // Range ends are inclusive: the first piece is 1048577 bytes, the second 1048576 and the third
    // 902847, together 3000000. An overlap or gap of one byte would change these strings.
    EXPECT_EQ(ranges(peer), (std::vector<std::string>{"bytes=0-1048576", "bytes=1048577-2097152",
                                                      "bytes=2097153-2999999"}));
    EXPECT_EQ(sha256(local), sha256(source));
}

// Both rows expect the same result, so the case of the response header names must make no
// difference.
INSTANTIATE_TEST_SUITE_P(Rows, DownloaderPieces,
                         ::testing::Values(PiecesRow{"headerNamesAsWritten", "ranges"},
                                           PiecesRow{"lowerCaseHeaderNames", "lower"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloaderTest, SmallFileIsOnePieceAndTakesTheServersName)
{
    const std::string source = makeSource(500);
    CPeerProcess peer("range_peer.js", {source, "ranges", "attachment;filename=\"setup.exe\""});
    CHttpFileDownloader downloader;
    const std::string local = m_dir + "/local.bin";
    const auto reports =
        download(downloader, "http://127.0.0.1:" + std::to_string(peer.port()) + "/f", local);
    EXPECT_EQ(reports, (std::vector<Report>{{500, 499, "setup.exe"}}));
    // The server's name replaces the last part of the local path, so nothing may be left under the
    // name passed to Start.
    EXPECT_FALSE(fs::exists(local));
    EXPECT_EQ(sha256(m_dir + "/setup.exe"), sha256(source));
}

struct NameRow
{
    const char* name;
    const char* disposition;
};

class DownloaderNames : public DownloaderTest, public ::testing::WithParamInterface<NameRow>
{
};

// Neither disposition yields a usable name: one has a blank after the semicolon, the other names
// the parent folder. The download must still succeed, under the local name.
TEST_P(DownloaderNames, KeepTheLocalNameAndStayInTheFolder)
{
    const std::string source = makeSource(500);
    CPeerProcess peer("range_peer.js", {source, "ranges", GetParam().disposition});
    CHttpFileDownloader downloader;
    const std::string local = m_dir + "/local.bin";
    const auto reports =
        download(downloader, "http://127.0.0.1:" + std::to_string(peer.port()) + "/f", local);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "");
    EXPECT_EQ(sha256(local), sha256(source));
    EXPECT_FALSE(fs::exists(fs::path(m_dir).parent_path() / "evil.txt"));
}

INSTANTIATE_TEST_SUITE_P(Rows, DownloaderNames,
                         ::testing::Values(NameRow{"blankAfterSemicolon",
                                                   "attachment; filename=\"setup.exe\""},
                                           NameRow{"dotDot", "attachment;filename=\"..\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder part is dropped and the rest kept: "../evil.txt" is saved as evil.txt beside
// local.bin, not one level up.
TEST_F(DownloaderTest, ServerNameWithAFolderLandsInTheDownloadFolder)
{
    const std::string source = makeSource(500);
    CPeerProcess peer("range_peer.js", {source, "ranges", "attachment;filename=\"../evil.txt\""});
    CHttpFileDownloader downloader;
    const auto reports =
        download(downloader, "http://127.0.0.1:" + std::to_string(peer.port()) + "/f", m_dir + "/local.bin");
    EXPECT_EQ(reports, (std::vector<Report>{{500, 499, "evil.txt"}}));
    EXPECT_EQ(sha256(m_dir + "/evil.txt"), sha256(source));
    EXPECT_FALSE(fs::exists(fs::path(m_dir).parent_path() / "evil.txt"));
}

TEST_F(DownloaderTest, ServerPathIsCutToItsBaseName)
{
    // Slash and backslash both separate folders, whatever the platform, so the cut falls after the
    // last of either.
    EXPECT_EQ(CHttpFileDownloader::SafeFileName("a/b\\c.exe"), "c.exe");
    // A control character rejects the whole name instead of being removed from it. The hex escape
    // ends before the n, which is no hex digit.
    EXPECT_EQ(CHttpFileDownloader::SafeFileName("bad\x01name"), "");
    EXPECT_EQ(CHttpFileDownloader::SafeFileName("x/"), "");
}

struct FailRow
{
    const char* name;
    const char* mode;
};

class DownloaderFailure : public DownloaderTest, public ::testing::WithParamInterface<FailRow>
{
};

TEST_P(DownloaderFailure, IsReportedOnceAndWritesNothing)
{
    const std::string source = makeSource(500);
    CPeerProcess peer("range_peer.js", {source, GetParam().mode});
    CHttpFileDownloader downloader;
    const std::string local = m_dir + "/local.bin";
    const auto reports =
        download(downloader, "http://127.0.0.1:" + std::to_string(peer.port()) + "/f", local);
    EXPECT_EQ(reports, (std::vector<Report>{{-1, -1, "下载失败,请重试"}}));
    // file_size throws when the file is missing, so a failed download has to leave an empty file
    // here.
    EXPECT_EQ(fs::file_size(local), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, DownloaderFailure,
                         ::testing::Values(FailRow{"notFound", "status404"}, FailRow{"emptyPiece", "empty"}),
                         [](const auto& info) { return std::string(info.param.name); });

// reports and ranges are the full expected lists, so a row also fixes where the download gives up.
struct HostileRangeRow
{
    const char* name;
    const char* mode;
    std::vector<Report> reports;
    std::vector<std::string> ranges;
};

class DownloaderHostileRanges : public DownloaderTest, public ::testing::WithParamInterface<HostileRangeRow>
{
};

// Short pieces used to end in a "complete" report with a 3,000-byte file for 3,000,000, and a
// server repeating one range made the download loop and grow the file without end.
TEST_P(DownloaderHostileRanges, GiveOneFailureAndNeverComplete)
{
    const std::string source = makeSource(3000000);
    CPeerProcess peer("hostile_peer.js", {GetParam().mode, "--file", source});
    ASSERT_GT(peer.port(), 0);
    CHttpFileDownloader downloader;
    const std::string local = m_dir + "/local.bin";
    // Hides what is printed during the download. The text is discarded, and this capture must end
    // before the next one starts.
    testing::internal::CaptureStdout();
    const auto reports =
        download(downloader, "http://127.0.0.1:" + std::to_string(peer.port()) + "/f", local);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(reports, GetParam().reports);
    std::vector<std::string> asked;
    for (std::string line; !(line = peer.readLine(500ms)).empty();) {
        if (line.rfind("range ", 0) == 0) {
            asked.push_back(line.substr(6));
        }
    }
    EXPECT_EQ(asked, GetParam().ranges);
    // 1048577 is the size of the first piece (0 to 1048576), so nothing from a bad second piece
    // may be added to the file.
    EXPECT_LE(fs::file_size(local), 1048577u);

    // The same downloader then fetches the file whole from a good server.
    CPeerProcess good("range_peer.js", {source, "ranges"});
    // The old failure would otherwise still be the last report, and download() would take it as
    // final and return at once.
    m_reports.clear();
    testing::internal::CaptureStdout();
    const auto second = download(downloader, "http://127.0.0.1:" + std::to_string(good.port()) + "/f", local);
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back().last, 2999999);
    // Same path as the failed run, so bytes left over from it must not survive in the new file.
    EXPECT_EQ(sha256(local), sha256(source));
}

// With "short" the first answer already fails. With "repeat" the first piece is accepted and
// reported, then the second request gets the wrong range and ends the download, with no third
// request.
INSTANTIATE_TEST_SUITE_P(
    Rows, DownloaderHostileRanges,
    ::testing::Values(HostileRangeRow{"shortPiece", "short", {{-1, -1, "下载失败,请重试"}}, {"0-1048576"}},
                      HostileRangeRow{"repeatedRange",
                                      "repeat",
                                      {{3000000, 1048576, ""}, {-1, -1, "下载失败,请重试"}},
                                      {"0-1048576", "1048577-2097152"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloaderTest, UnreachableHostIsOneFailureReport)
{
    CHttpFileDownloader downloader;
    // The .invalid domain is reserved and does not resolve, so this fails at name lookup and needs
    // no peer.
    const auto reports = download(downloader, "http://no-such-host.invalid/f", m_dir + "/x.bin");
    EXPECT_EQ(reports, (std::vector<Report>{{-1, -1, "下载失败,请重试"}}));
}

TEST_F(DownloaderTest, ServerIgnoringRangeCompletesAtOnce)
{
    const std::string source = makeSource(5000);
    CPeerProcess peer("range_peer.js", {source, "norange"});
    CHttpFileDownloader downloader;
    const std::string local = m_dir + "/local.bin";
    const auto reports =
        download(downloader, "http://127.0.0.1:" + std::to_string(peer.port()) + "/f", local);
    // Without ranges there is one report, and it carries zeros instead of the size 5000; the
    // digest below shows that the whole file arrived.
    EXPECT_EQ(reports, (std::vector<Report>{{0, 0, ""}}));
    EXPECT_EQ(sha256(local), sha256(source));
}

TEST_F(DownloaderTest, StopDuringAPieceEndsItAtOnceWithoutReportAndNoFurtherPieceIsAsked)
{
    const std::string source = makeSource(3000000);
    // Every piece waits 30 s: a stalled server.
    CPeerProcess peer("range_peer.js", {source, "ranges", "-", "30000"});
    CHttpFileDownloader downloader;
    // Started by hand because download() would wait for a final report, and a stopped download
    // must not send one.
    downloader.Start(
        [this](int64_t total, int64_t last, std::string name) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reports.push_back({total, last, name});
        },
        m_dir + "/local.bin");
    downloader.DownloadAsync("http://127.0.0.1:" + std::to_string(peer.port()) + "/f");
    // Makes sure the request is in flight; otherwise Stop could run before there is a piece to
    // interrupt.
    ASSERT_TRUE(peer.waitFor("range bytes=0-"));
    auto before = std::chrono::steady_clock::now();
    downloader.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    // The next Start waits for the stalled piece only until the stop has ended it.
    before = std::chrono::steady_clock::now();
    // This callback discards its reports, so anything found in m_reports must come from the
    // stopped download.
    downloader.Start([](int64_t, int64_t, std::string) {}, m_dir + "/other.bin");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(peer.waitFor("range", 1s));
    std::lock_guard<std::mutex> lock(m_mutex);
    EXPECT_TRUE(m_reports.empty());
}
