/*
 * Exercises the client's self-upgrade in two stages: asking the middle office for a version, then
 * fetching and starting the installer. The query tests script a reply on the fixture's HTTP peer,
 * call VerUpgrade and read the VersionMsg records it leaves in the global data. The download tests
 * store such a record themselves, point it at a separate HTTPS peer and collect the reports that
 * DowloadNewVerPackage hands to its callback. HOME is moved to a temporary directory for each
 * test, so the installer and the marker proving that it ran can be inspected there. A download has
 * to end before its recorded installer is altered or started.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "base_msg_def.pb.h"
#include "peers/wait_until.h"
#include "platform/installer.h"
#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace {

using namespace zhongtai_test;
using namespace std::chrono_literals;
using bussiness_test::replies;
using norva::base::VersionMsg;
namespace fs = std::filesystem;

// Text that comes with the report of a failed download. The tests compare it literally, so it has
// to match the client's wording byte for byte.
const char* const kFailed = "下载失败,请重试";

// One call of the download callback. A complete download of 3,000,000 bytes ends with (3000000,
// 2999999) and no text; a failed one ends with (-1, -1, kFailed).
struct Report
{
    std::int64_t total;
    std::int64_t last;
    std::string text;
    // Lets EXPECT_EQ compare whole report lists, which checks number, order and content of the
    // reports at once.
    bool operator==(const Report& o) const { return total == o.total && last == o.last && text == o.text; }
};

// GoogleTest finds this through argument-dependent lookup and prints a failed comparison in
// readable form, so it has to stay in the namespace of Report.
std::ostream& operator<<(std::ostream& out, const Report& r)
{
    return out << "(" << r.total << ", " << r.last << ", " << r.text << ")";
}

std::string fileText(const std::string& path)
{
    // A file that cannot be opened yields an empty string here, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the served file and the profile in separate directories, so that a listing of the profile
// shows just what the download left there.
class UpgradeTest : public MiddleOfficeTest
{
protected:
    void SetUp() override
    {
        MiddleOfficeTest::SetUp();
        ASSERT_TRUE(m_profile.isValid());
        // getenv returns null for an unset variable, and its pointer may become stale at the next
        // setenv, so the value is copied first.
        const char* home = std::getenv("HOME");
        m_savedHome = home != nullptr ? home : "";
        // HOME has to change before the clean-up below, which would otherwise look for installer
        // files in the real home directory.
        setenv("HOME", m_profile.path().toUtf8().constData(), 1);
        norva::platform::removeInstallerFiles();
    }
    void TearDown() override
    {
        // Runs while HOME still names the test directory; after the restore it would act on the
        // user's own profile.
        norva::platform::removeInstallerFiles();
        setenv("HOME", m_savedHome.c_str(), 1);
        MiddleOfficeTest::TearDown();
    }

    // Points the client at the fixture's peer. updatepath picks the query form: exactly SYS
    // selects the POST to nowUpdate, while the other values used here select the GET below the
    // update prefix.
    void configureUpdate(const std::string& updatepath, int allowPlainHttp = 0)
    {
        bussiness_test::SystemConfig config;
        config.account = m_peer.url() + "/account";
        config.updatepath = updatepath;
        config.update = m_peer.url() + "/update/";
        config.nowUpdate = m_peer.url() + "/update/now";
        config.allowPlainHttp = allowPlainHttp;
        m_peer.configure(config);
    }

    std::vector<std::shared_ptr<VersionMsg>> versions()
    {
        return m_dataCenter->getGlobalData()->getDataListAs<VersionMsg>(typeId<VersionMsg>());
    }
    // Puts a version into the global data as a query would, so the download tests need no scripted
    // version reply. The version is also the key of the record.
    void storeVersion(const std::string& version, const std::string& path)
    {
        auto record = std::make_shared<VersionMsg>();
        record->set_version(version);
        record->set_path(path);
        record->set_needupgrade(true);
        m_dataCenter->getGlobalData()->setData(typeId<VersionMsg>(), version, record);
    }

    std::string profile() const { return m_profile.path().toStdString(); }
    // Has to match the path that the platform code derives from HOME; the successful download
    // compares it with recordedInstaller().path.
    std::string installer() const { return profile() + "/norva-installer"; }
    // Written by the installer script itself, so its presence proves that the script ran and not
    // merely that a process was launched.
    std::string marker() const { return profile() + "/ran.marker"; }

    // A shell script that writes the marker when run, padded to 3,000,000 bytes.
    std::string makeInstaller()
    {
        const std::string path = m_served.path().toStdString() + "/installer.sh";
        std::string text = "#!/bin/sh\necho ran > '" + marker() + "'\nexit 0\n";
        // Each round adds exactly 100 bytes (one #, 98 =, one newline) and runs only below
        // 2,999,900. The loop therefore ends between 2,999,900 and 2,999,999 bytes, and the
        // remainder computed below cannot wrap below zero.
        while (text.size() < 3000000 - 100) {
            text += "#" + std::string(98, '=') + "\n";
        }
        // Fills the gap: after 2,999,950 bytes it adds 49 # and a newline, after 2,999,999 just
        // the newline.
        text += std::string(3000000 - text.size() - 1, '#') + "\n";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a peer opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Starts the download and waits for its last report.
    std::vector<Report> download()
    {
        // Reports are appended and not cleared here. A caller that downloads twice has to empty
        // m_reports in between, or the old final report ends the wait at once.
        m_client->DowloadNewVerPackage([this](std::int64_t total, std::int64_t last, std::string text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reports.push_back({total, last, text});
        });
        // The outcome of the wait is not checked, so after a timeout the caller gets the reports
        // that came in so far, perhaps none.
        norva::test::WaitUntil(
            [this] {
                std::lock_guard<std::mutex> lock(m_mutex);
                // last is an offset counted from 0, hence the + 1: 1048576 + 1 is below 3000000
                // and the wait goes on, 2999999 + 1 reaches it. A total of -1 is the failure
                // report.
                return !m_reports.empty() && (m_reports.back().total == -1 ||
                                              m_reports.back().last + 1 >= m_reports.back().total);
            },
            30s);
        std::this_thread::sleep_for(100ms);  // a second final report would come right behind
        // The result is copied before the lock is released, so a late callback cannot change the
        // list during the copy.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }

    std::vector<std::string> profileFiles() const
    {
        std::vector<std::string> names;
        // The iterator gives names in no defined order, so they are sorted for comparison with a
        // literal list.
        for (const auto& entry : fs::directory_iterator(profile())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::string> peerLines(norva::test::CPeerProcess& peer, const std::string& prefix)
    {
        std::vector<std::string> out;
        // Reads until readLine gives back an empty line. Lines with another prefix are consumed
        // and dropped, so a second call sees just what the peer prints later.
        for (std::string line; !(line = peer.readLine(300ms)).empty();) {
            // A search that starts at position 0 can match only at the very beginning, which makes
            // this a prefix test.
            if (line.rfind(prefix, 0) == 0) {
                out.push_back(line.substr(prefix.size()));
            }
        }
        return out;
    }

    // Serves the file over HTTPS with the test certificate for localhost, so the URLs built by the
    // tests have to name localhost as their host.
    std::unique_ptr<norva::test::CPeerProcess> rangePeer(const std::string& file, const std::string& mode,
                                                         const std::string& disposition = "-")
    {
        const auto& certs = bussiness_test::testCerts();
        return std::make_unique<norva::test::CPeerProcess>(
            "range_peer.js", std::vector<std::string>{"--cert", certs.certFile("localhost"), "--key",
                                                      certs.keyFile("localhost"), file, mode, disposition});
    }

    QTemporaryDir m_profile;
    QTemporaryDir m_served;
    std::string m_savedHome;
    // Guards m_reports, which the download callback may fill while the test polls it.
    std::mutex m_mutex;
    std::vector<Report> m_reports;
};

// ---- version query ----

struct FormRow
{
    const char* name;
    const char* updatepath;
    bool second;
};

class VersionForms : public UpgradeTest, public ::testing::WithParamInterface<FormRow>
{
};

TEST_P(VersionForms, QueryTakesTheConfiguredForm)
{
    configureUpdate(GetParam().updatepath);
    // Both endpoints are scripted whichever form is expected, so a wrong choice is answered too
    // and shows up below as a mismatch in method and target.
    m_peer.script("GET", "/update/open/operation/application/version/upgrade",
                  replies({{{"code", 200}, {"msg", "OK"}, {"data", {{"version", "2.7.20"}}}}}));
    m_peer.script("POST", "/update/now",
                  replies({{{"code", 0}, {"message", "service operation success"}, {"data", {{"list", json::array()}}}}}));
    ASSERT_EQ(m_client->VerUpgrade(), 0);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    if (GetParam().second) {
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].target, "/update/now");
        // Compared as text, so the key order and the missing spaces are part of the expectation.
        EXPECT_EQ(requests[0].body, R"({"name":"诺瓦派隆PC","platform":"PC","version":"2.7.14"})");
    } else {
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].target, "/update/open/operation/application/version/upgrade?p=PC&v=2.7.14");
        EXPECT_EQ(requests[0].body, "");
    }
    EXPECT_EQ(requests[0].header("Accept-Language"), "zh-CN");
    EXPECT_EQ(requests[0].header("Request-Origion"), "SwaggerBootstrapUi");
    EXPECT_EQ(requests[0].header("accept"), "*/*");
    const auto stored = versions();
    ASSERT_EQ(stored.size(), 1u);
    // The empty list of the POST reply stores the version sent in the request, 2.7.14; the GET
    // reply stores the one it names, 2.7.20.
    EXPECT_EQ(stored[0]->version(), GetParam().second ? "2.7.14" : "2.7.20");
}

// The comparison with SYS is case-sensitive: sys leads to the GET form just like an empty value.
INSTANTIATE_TEST_SUITE_P(Config, VersionForms,
                         ::testing::Values(FormRow{"Sys", "SYS", true}, FormRow{"LowerCase", "sys", false},
                                           FormRow{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the check returns: 0 only for a reply it took; a server failure or an unreadable or
// refused reply is a failed check, which the main window tells after a manual check.
struct ResultRow
{
    const char* name;
    // The peer's whole answer, with status and body as keys, whereas a ReplyRow gives the body
    // alone.
    json reply;
    bool failed;
};

class VersionResults : public UpgradeTest, public ::testing::WithParamInterface<ResultRow>
{
};

TEST_P(VersionResults, AFailedCheckIsReported)
{
    configureUpdate("");
    m_peer.script("GET", "/update/open/operation/application/version/upgrade", json::array({GetParam().reply}));
    const int result = m_client->VerUpgrade();
    // Checks just zero against non-zero; the actual code is printed when that does not fit.
    EXPECT_EQ(result != 0, GetParam().failed) << result;
}

// A failure need not show in the HTTP status: RefusedInBody carries its code of 500 inside the
// body, and NoData has the right code and msg but nothing to store.
INSTANTIATE_TEST_SUITE_P(
    Results, VersionResults,
    ::testing::Values(
        ResultRow{"Taken", {{"body", {{"code", 200}, {"msg", "OK"}, {"data", {{"version", "2.7.20"}}}}}}, false},
        ResultRow{"Http500", {{"status", 500}, {"body", "oops"}}, true},
        ResultRow{"BrokenBody", {{"body", "{\"code\": 200, \"msg\""}}, true},
        ResultRow{"NoCode", {{"body", {{"msg", "OK"}}}}, true},
        ResultRow{"RefusedInBody", {{"body", {{"code", 500}, {"msg", "busy"}}}}, true},
        ResultRow{"NoData", {{"body", {{"code", 200}, {"msg", "OK"}}}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each stored record as "version path need force notice textUpgrade text".
std::vector<std::string> describe(const std::vector<std::shared_ptr<VersionMsg>>& records)
{
    // The four digits are need, force, notice and text: 1011 means needed, not forced, with notice
    // and with text. Empty fields keep their separators, so a record with nothing but a version
    // has three spaces before 0000 and one after it.
    std::vector<std::string> out;
    for (const auto& r : records) {
        out.push_back(r->version() + " " + r->path() + " " + r->platform() + " " + std::to_string(r->needupgrade()) +
                      std::to_string(r->forceupgrade()) + std::to_string(r->noticeupgrade()) +
                      std::to_string(r->textupgrade()) + " " + r->text());
    }
    return out;
}

struct ReplyRow
{
    const char* name;
    const char* updatepath;
    json reply;
    // Expected describe() lines; empty when the reply must not store anything.
    std::vector<std::string> stored;
};

class VersionReplies : public UpgradeTest, public ::testing::WithParamInterface<ReplyRow>
{
};

TEST_P(VersionReplies, RecordsAsTheReplySays)
{
    configureUpdate(GetParam().updatepath);
    const bool second = std::string(GetParam().updatepath) == "SYS";
    m_peer.script(second ? "POST" : "GET", second ? "/update/now" : "/update/open/operation/application/version/upgrade",
                  replies({GetParam().reply}));
    m_client->VerUpgrade();
    EXPECT_EQ(describe(versions()), GetParam().stored);
}

// One list element of the POST form. The Chinese and English notes differ, so the stored text
// shows that releaseNotes_cn is the one taken.
json element(const std::string& version, int upgrade, const std::string& notes = "修复")
{
    return {{"upgradeVersion", version}, {"updatePath", "https://localhost/" + version}, {"platform", "PC"},
            {"upgrade", upgrade},         {"releaseNotes_cn", notes},                     {"releaseNotes_en", "Fixes"}};
}

json listReply(json list)
{
    // The message is part of the check: SecondFormWrongMessage sends ok in its place and nothing
    // is stored.
    return {{"code", 0}, {"message", "service operation success"}, {"data", {{"list", std::move(list)}}}};
}

// In the POST form upgrade 0 sets no need, 1 need and notice, 2 need alone, 3 need and force; the
// last digit is 0 when the notes are empty. Of two elements with version 2.8.0 the later one's
// flags remain. An incomplete element ends the reading: 2.8.0 before it is stored, 2.8.2 behind it
// is not. In the GET form a null flag counts as false, but a number in place of a boolean rejects
// the record.
INSTANTIATE_TEST_SUITE_P(
    Replies, VersionReplies,
    ::testing::Values(
        ReplyRow{"FirstFormOnlyVersion", "", {{"code", 200}, {"msg", "OK"}, {"data", {{"version", "2.7.20"}}}},
                 {"2.7.20   0000 "}},
        ReplyRow{"FirstFormWhole",
                 "",
                 {{"code", 200},
                  {"msg", "OK"},
                  {"data",
                   {{"version", "2.7.15"}, {"platform", "PC"}, {"path", "https://x/i"}, {"needUpgrade", true},
                    {"forceUpgrade", nullptr}, {"noticeUpgrade", true}, {"textUpgrade", true}, {"text", "新版"}}}},
                 {"2.7.15 https://x/i PC 1011 新版"}},
        ReplyRow{"FirstFormLowerCaseMsg", "", {{"code", 200}, {"msg", "ok"}, {"data", {{"version", "2.7.20"}}}}, {}},
        ReplyRow{"FirstFormNeedUpgradeAsNumber",
                 "",
                 {{"code", 200}, {"msg", "OK"}, {"data", {{"version", "2.7.20"}, {"needUpgrade", 1}}}},
                 {}},
        ReplyRow{"FirstFormDataNotAnObject", "", {{"code", 200}, {"msg", "OK"}, {"data", "2.7.20"}}, {}},
        ReplyRow{"SecondFormEmptyList", "SYS", listReply(json::array()), {"2.7.14  PC 0000 "}},
        ReplyRow{"SecondFormUpgradeLevels",
                 "SYS",
                 listReply(json::array({element("2.8.0", 0), element("2.8.1", 1), element("2.8.2", 2),
                                        element("2.8.3", 3, "")})),
                 {"2.8.0 https://localhost/2.8.0 PC 0001 修复", "2.8.1 https://localhost/2.8.1 PC 1011 修复",
                  "2.8.2 https://localhost/2.8.2 PC 1001 修复", "2.8.3 https://localhost/2.8.3 PC 1100 "}},
        ReplyRow{"SecondFormSameVersionTwice", "SYS", listReply(json::array({element("2.8.0", 0), element("2.8.0", 3)})),
                 {"2.8.0 https://localhost/2.8.0 PC 1101 修复"}},
        ReplyRow{"SecondFormStopsAtAnIncompleteElement",
                 "SYS",
                 listReply(json::array({element("2.8.0", 1), json{{"upgradeVersion", "2.8.1"}}, element("2.8.2", 1)})),
                 {"2.8.0 https://localhost/2.8.0 PC 1011 修复"}},
        ReplyRow{"SecondFormWrongMessage", "SYS",
                 {{"code", 0}, {"message", "ok"}, {"data", {{"list", json::array({element("2.8.0", 1)})}}}}, {}},
        ReplyRow{"SecondFormListNotAnArray", "SYS",
                 {{"code", 0}, {"message", "service operation success"}, {"data", {{"list", "x"}}}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- installer download ----

TEST_F(UpgradeTest, CompleteDownloadIsRecordedAndStarted)
{
    const std::string source = makeInstaller();
    auto peer = rangePeer(source, "ranges", "attachment;filename=\"other.sh\"");
    ASSERT_GT(peer->port(), 0);
    const std::string base = "https://localhost:" + std::to_string(peer->port());
    // As texts 2.7.9 sorts after 2.7.14; as numbers it is older.
    storeVersion("2.7.14", base + "/v2.7.14");
    storeVersion("2.7.9", base + "/v2.7.9");

    const auto reports = download();
    // Each piece moves last on by 1,048,576, and the final one is capped at total - 1: 1048576,
    // 2097152, then 2999999 instead of 3145728. One request per piece gives the three lines
    // checked next.
    EXPECT_EQ(reports, (std::vector<Report>{{3000000, 1048576, ""}, {3000000, 2097152, ""}, {3000000, 2999999, ""}}));
    EXPECT_EQ(peerLines(*peer, "get "), (std::vector<std::string>{"/v2.7.14", "/v2.7.14", "/v2.7.14"}));
    // The server's file name changes nothing.
    EXPECT_EQ(profileFiles(), (std::vector<std::string>{"norva-installer"}));
    EXPECT_EQ(fileText(installer()), fileText(source));
    struct stat info{};
    ASSERT_EQ(::stat(installer().c_str(), &info), 0);
    // The mask removes the file type that st_mode also holds. 0700 gives read, write and execute
    // to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const auto record = norva::platform::recordedInstaller();
    EXPECT_EQ(record.path, installer());
    EXPECT_EQ(record.size, 3000000);
    // The expected sum comes from the sha256sum tool, so an error in the client's own hashing
    // cannot confirm itself.
    const std::string sum = python("import subprocess,sys\nprint(subprocess.run(['sha256sum',sys.argv[1]],"
                                   "capture_output=True,text=True).stdout.split()[0],end='')",
                                   {QString::fromStdString(installer())});
    EXPECT_EQ(record.sha256.toHex().toStdString(), sum);

    ASSERT_TRUE(norva::platform::StartVerifiedInstaller());
    // The start may return before the script has run, so the marker is waited for.
    EXPECT_TRUE(norva::test::WaitUntil([this] { return fs::exists(marker()); }, 20s));
}

struct FailureRow
{
    const char* name;
    const char* mode;  // range peer mode; "-": no peer
    const char* path;  // "" the peer's
};

class DownloadFailures : public UpgradeTest, public ::testing::WithParamInterface<FailureRow>
{
};

TEST_P(DownloadFailures, FailureReportLeavesNoFileAndNothingToStart)
{
    const std::string source = makeInstaller();
    std::unique_ptr<norva::test::CPeerProcess> peer;
    std::string path = GetParam().path;
    // Rows with a peer get their URL here, because its port is known only at run time. The other
    // rows use their path as it stands, even when it is empty.
    if (std::string(GetParam().mode) != "-") {
        peer = rangePeer(source, GetParam().mode);
        ASSERT_GT(peer->port(), 0);
        path = "https://localhost:" + std::to_string(peer->port()) + "/installer";
    }
    storeVersion("2.7.15", path);
    const auto reports = download();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (Report{-1, -1, kFailed}));
    // Pieces may have been reported before the failure, but none may look finished: (3000000,
    // 1048576) passes, (3000000, 2999999) would not.
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_LT(reports[i].last + 1, reports[i].total) << "a completion before the failure";
    }
    EXPECT_TRUE(profileFiles().empty());
    EXPECT_TRUE(norva::platform::recordedInstaller().path.empty());
    EXPECT_FALSE(norva::platform::StartVerifiedInstaller());
    // Without a peer the path itself is refused, so the failure is the sole report and no progress
    // comes before it.
    if (!peer) {
        EXPECT_EQ(reports.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DownloadFailures,
                         ::testing::Values(FailureRow{"ShortPiece", "short", ""}, FailureRow{"WrongTotal", "wrongtotal", ""},
                                           FailureRow{"NotFound", "status404", ""},
                                           FailureRow{"PlainHttpElsewhere", "-", "http://192.0.2.1/norva-installer"},
                                           FailureRow{"OtherScheme", "-", "file:///bin/sh"},
                                           FailureRow{"NoPath", "-", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, NoVersionNoDownloadAndNoProfileNoTransfer)
{
    // With no version stored the callback must not be called at all, not even with a failure.
    m_client->DowloadNewVerPackage([this](std::int64_t total, std::int64_t last, std::string text) {
        m_reports.push_back({total, last, text});
    });
    EXPECT_TRUE(m_reports.empty());

    const std::string source = makeInstaller();
    auto peer = rangePeer(source, "ranges");
    storeVersion("2.7.15", "https://localhost:" + std::to_string(peer->port()) + "/installer");
    // Neither an empty nor a relative HOME gives a usable profile, and the failure has to arrive
    // before the call returns, as nothing waits here. The peer is up, so its empty request list at
    // the end shows that the profile is checked before the transfer starts.
    for (const char* home : {"", "relative/home"}) {
        setenv("HOME", home, 1);
        m_reports.clear();
        m_client->DowloadNewVerPackage([this](std::int64_t total, std::int64_t last, std::string text) {
            m_reports.push_back({total, last, text});
        });
        EXPECT_EQ(m_reports, (std::vector<Report>{{-1, -1, kFailed}})) << home;
    }
    EXPECT_TRUE(peerLines(*peer, "get ").empty());
}

// Changed after the download: each change keeps the file from being started.
TEST_F(UpgradeTest, ChangedInstallerIsNotStarted)
{
    const std::string source = makeInstaller();
    auto peer = rangePeer(source, "ranges");
    storeVersion("2.7.15", "https://localhost:" + std::to_string(peer->port()) + "/installer");
    // Each entry changes one aspect of a fresh download: content, permissions (0720 lets the group
    // write), file type, existence.
    const std::vector<std::function<void()>> changes = {
        [this] {  // one byte of the padding, the size kept
            // Opening for reading and writing keeps the content; with out alone the file would be
            // truncated and its size would change as well.
            std::fstream file(installer(), std::ios::in | std::ios::out | std::ios::binary);
            // The padding contains no exclamation mark, so this byte is sure to differ from the
            // downloaded one.
            file.seekp(2999990);
            file.put('!');
        },
        [this] { ::chmod(installer().c_str(), 0720); },
        [this, &source] {  // the same bytes behind a symbolic link
            // The link's target has the downloaded content and mode 0700, which leaves the link
            // itself as the reason for the refusal.
            fs::remove(installer());
            fs::copy_file(source, profile() + "/copy");
            ::chmod((profile() + "/copy").c_str(), 0700);
            fs::create_symlink(profile() + "/copy", installer());
        },
        [this] { fs::remove(installer()); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        m_reports.clear();
        // Drops the copy left by the symbolic link round. For a missing file remove returns false
        // and does not throw.
        fs::remove(profile() + "/copy");
        ASSERT_EQ(download().back().last, 2999999) << i;
        changes[i]();
        EXPECT_FALSE(norva::platform::StartVerifiedInstaller()) << i;
    }
    // Gives a script started against expectation time to write its marker before the absence is
    // checked.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(marker()));
}

}  // namespace
