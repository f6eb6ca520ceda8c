/*
 * Drives the upgrade dialog from offer to result code, first with a recorded downloader and then
 * with the real HTTP client against a local peer process. In the recorded tests, OK stores a
 * progress callback in the starts list, and the test replays reports through it from another
 * thread. In the peer tests, the client gets the package path from a record in the data center, so
 * that record has to be stored before OK is sent. Reports take effect on the page only while the
 * GUI thread processes events, which is why the waits and the report helper pump the event loop.
 */
#include "ui/uiDialog/settings/upgrade_page.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base_msg_def.pb.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "common/utils/program_version.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/progress_bar.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/data_center.h"
#include "peers/peer_process.h"
#include "peers/wait_until.h"
#include "platform/installer.h"
#include "ui/uiMain/page_create_factory.h"
#include "common/msg/message_type_registry.h"

namespace norva::pylon::ui {
namespace {

using namespace std::chrono_literals;
using norva::base::VersionMsg;
namespace fs = std::filesystem;

// Kept as UTF-8 bytes because it serves two ways: as the text passed to the progress callback and,
// through fromUtf8, as the expected version line.
const char* const kFailed = "下载失败,请重试";

// Builds a version record that always asks for an upgrade; only the force flag, version and path
// vary. The path may stay empty with the recorded downloader, which never fetches anything.
std::shared_ptr<VersionMsg> offer(bool force, const std::string& version = "2.7.15", const std::string& path = "")
{
    auto record = std::make_shared<VersionMsg>();
    record->set_version(version);
    record->set_needupgrade(true);
    record->set_forceupgrade(force);
    record->set_text("问题修复");
    record->set_path(path);
    return record;
}

// Records the starts and stops the page asks for; the test plays the downloader's reports
// through the kept callbacks, from a thread of its own as the downloader's worker would.
struct CRecordingDownload
{
    std::vector<UpgradeDownload::Progress> starts;
    int stops = 0;

    // Both closures capture this object's address, so it has to stay in place and outlive the page
    // that receives them. Each start is appended, never replaced, so an older download's callback
    // can still be called after a newer one has begun.
    UpgradeDownload service()
    {
        UpgradeDownload download;
        download.start = [this](UpgradeDownload::Progress progress) { starts.push_back(std::move(progress)); };
        download.stop = [this] { ++stops; };
        return download;
    }
    // The join guarantees that the callback has returned before events are processed, so whatever
    // it posted to the GUI thread is delivered by the time this returns. The capture by reference
    // is valid for the same reason.
    static void report(const UpgradeDownload::Progress& progress, std::int64_t total, std::int64_t finish,
                       const std::string& text = "")
    {
        std::thread([&] { progress(total, finish, text); }).join();
        QCoreApplication::processEvents();
    }
};

// Each test gets a fresh page wired to the recorder. Tests that loop over rows reuse that one
// page, so they also check that a new offer clears what the previous run left behind.
class UpgradePageTest : public ::testing::Test
{
protected:
    void SetUp() override { m_page = std::make_unique<CUpgradePage>(nullptr, m_download.service()); }

    // The offer as the main window shows it, without a modal loop.
    void showOffer(bool force)
    {
        m_page->setUpgradeMode(0);
        m_page->setVersionMessage(offer(force));
        m_page->show();
        QCoreApplication::processEvents();
    }
    // Sends the button's message straight to handleMsg, so the step works without a mouse event.
    // Other tests click the real button to cover that route.
    void clickOk() { m_page->handleMsg(5, CUpgradePage::OkId, 0, QString(), nullptr); }
    void clickCancel() { m_page->handleMsg(5, CUpgradePage::CancelId, 0, QString(), nullptr); }

    // Declared before the page so that it is destroyed after it: members go in reverse order, and
    // the page's stop closure points into this recorder.
    CRecordingDownload m_download;
    std::unique_ptr<CUpgradePage> m_page;
};

TEST_F(UpgradePageTest, OfferAndUpToDateViewsShowTheirTexts)
{
    // The expected texts below contain 2.7.14 literally, so a different program version ends the
    // test here instead of failing in many places.
    ASSERT_STREQ(utils::programVersion(), "2.7.14");
    EXPECT_EQ(m_page->size(), QSize(650, 400));
    EXPECT_TRUE(m_page->windowFlags() & Qt::FramelessWindowHint);

    showOffer(false);
    EXPECT_EQ(m_page->headline()->text(), QStringLiteral("发现新版本"));
    EXPECT_EQ(m_page->versionLine()->text(), QStringLiteral("当前版本:2.7.14,是否更新到新版本?"));
    EXPECT_EQ(m_page->logoCaption()->text(), QStringLiteral("Norva Pylon 2.7.15"));
    EXPECT_EQ(m_page->releaseNotes()->toPlainText(), QStringLiteral("问题修复"));
    EXPECT_TRUE(m_page->releaseNotes()->isVisible());
    EXPECT_TRUE(m_page->okButton()->isVisible());
    EXPECT_TRUE(m_page->cancelButton()->isVisible());
    EXPECT_EQ(m_page->okButton()->text(), QStringLiteral("确定"));
    EXPECT_EQ(m_page->cancelButton()->text(), QStringLiteral("取消"));
    EXPECT_FALSE(m_page->progressBar()->isVisible());
    EXPECT_FALSE(m_page->percentText()->isVisible());
    // A null record changes nothing.
    m_page->setVersionMessage(nullptr);
    EXPECT_EQ(m_page->logoCaption()->text(), QStringLiteral("Norva Pylon 2.7.15"));

    // Switching the mode on the visible page has to swap the whole view: the caption goes from the
    // offered 2.7.15 back to the running 2.7.14, and the notes and the cancel button disappear.
    m_page->setUpgradeMode(1);
    EXPECT_EQ(m_page->mode(), 1);
    EXPECT_EQ(m_page->headline()->text(), QStringLiteral("无需更新"));
    EXPECT_EQ(m_page->versionLine()->text(), QStringLiteral("当前版本2.7.14已是最新版本，请继续使用。"));
    EXPECT_EQ(m_page->versionLine()->height(), 140);
    EXPECT_EQ(m_page->logoCaption()->text(), QStringLiteral("Norva Pylon 2.7.14"));
    EXPECT_FALSE(m_page->cancelButton()->isVisible());
    EXPECT_FALSE(m_page->releaseNotes()->isVisible());
    EXPECT_TRUE(m_page->okButton()->isVisible());

    QSignalSpy finished(m_page.get(), &QDialog::finished);
    QTest::mouseClick(m_page->okButton(), Qt::LeftButton);
    ASSERT_EQ(finished.count(), 1);
    // In the up-to-date view OK ends with 20002, the same code a cancelled optional offer gives,
    // and it must not start a download.
    EXPECT_EQ(finished.at(0).at(0).toInt(), 20002);
    EXPECT_FALSE(m_page->isVisible());
    EXPECT_TRUE(m_download.starts.empty());
}

// Replays whole downloads as rows of reports. The finish value is the index of the last byte, so
// the bar shows finish + 1: 1048577 of 3000000 is 34.95 %, cut to "34%", and 2097153 is 69.9 %,
// cut to "69%". Index 2999999 makes 3000000 bytes, hence "100%" and a close with 20001.
TEST_F(UpgradePageTest, ReportsFillTheBarAndTheLastCheckedOneCloses)
{
    struct Row
    {
        std::int64_t total;
        std::int64_t finish;
        const char* text;
        const char* percent;   // after the report
        int result;            // 0: still open
        const char* line;      // the version line after the report
    };
    const char* const downloading = "正在下载,请稍等...";
    const std::vector<std::vector<Row>> runs = {
        {{3000000, 1048576, "", "34%", 0, downloading},
         {3000000, 2097152, "", "69%", 0, downloading},
         {3000000, 2999999, "", "100%", 20001, downloading}},
        // A whole-file answer: (0, 0) after the checks.
        {{0, 0, "", "0%", 20001, downloading}},
        // A failure keeps the dialog with only "取消"; the bar stays where it was.
        {{3000000, 1048576, "", "34%", 0, downloading}, {-1, -1, kFailed, "34%", 0, kFailed}},
    };
    // The three runs share one page: the second starts after a completed download and the third
    // after a whole-file answer, so OK has to bring the bar back to "0%" each time.
    for (size_t run = 0; run < runs.size(); ++run) {
        SCOPED_TRACE(run);
        showOffer(false);
        QSignalSpy finished(m_page.get(), &QDialog::finished);
        clickOk();
        // One more start per run shows that OK asks for exactly one download.
        ASSERT_EQ(m_download.starts.size(), run + 1);
        EXPECT_TRUE(m_page->isVisible());
        EXPECT_FALSE(m_page->okButton()->isVisible());
        EXPECT_FALSE(m_page->releaseNotes()->isVisible());
        EXPECT_TRUE(m_page->progressBar()->isVisible());
        EXPECT_EQ(m_page->percentText()->text(), QStringLiteral("0%"));
        EXPECT_EQ(m_page->versionLine()->text(), QString::fromUtf8(downloading));
        for (const Row& row : runs[run]) {
            CRecordingDownload::report(m_download.starts.back(), row.total, row.finish, row.text);
            EXPECT_EQ(m_page->percentText()->text(), QString::fromUtf8(row.percent)) << row.finish;
            EXPECT_EQ(m_page->versionLine()->text(), QString::fromUtf8(row.line)) << row.finish;
            if (row.result == 0) {
                EXPECT_TRUE(m_page->isVisible());
                EXPECT_EQ(finished.count(), 0);
            } else {
                ASSERT_EQ(finished.count(), 1);
                EXPECT_EQ(finished.at(0).at(0).toInt(), row.result);
            }
        }
        // Only the failure run is still open here. Its OK button stays hidden, so cancelling is
        // the way out, and that ends with 20002 as for any optional offer.
        if (m_page->isVisible()) {
            EXPECT_FALSE(m_page->okButton()->isVisible());
            EXPECT_TRUE(m_page->cancelButton()->isVisible());
            clickCancel();
            EXPECT_EQ(finished.last().at(0).toInt(), 20002);
        }
    }
    // The last run set the maximum to 3000000, and the failure report of -1 after it must not have
    // overwritten that.
    EXPECT_EQ(m_page->progressBar()->maximum(), 3000000);
}

// Checks closing without a button. The code depends on the force flag alone, 20005 for a mandatory
// offer and 20002 for an optional one, whether or not a download runs. An optional offer calls
// stop even when nothing was started, so the stop function has to accept that.
TEST_F(UpgradePageTest, EscapeAndTheFrameCloseActAsCancel)
{
    struct Row
    {
        const char* name;
        bool force;
        bool downloading;
        bool byClose;  // the window's close instead of Escape
        int result;
        int stops;
    };
    const Row rows[] = {
        {"mandatory offer", true, false, false, 20005, 0},
        {"mandatory download", true, true, false, 20005, 1},
        {"optional offer", false, false, false, 20002, 1},
        {"optional download", false, true, false, 20002, 1},
        {"optional offer closed", false, false, true, 20002, 1},
        {"mandatory offer closed", true, false, true, 20005, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder counts over the whole test, so it is set back to zero for each row's
        // expected number of stops.
        m_download.stops = 0;
        showOffer(row.force);
        if (row.downloading) {
            clickOk();
        }
        // Created anew for each row, so the count of one covers this closing alone and would also
        // expose a double finish.
        QSignalSpy finished(m_page.get(), &QDialog::finished);
        if (row.byClose) {
            m_page->close();
        } else {
            QTest::keyClick(m_page.get(), Qt::Key_Escape);
        }
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), row.result);
        EXPECT_EQ(m_download.stops, row.stops);
        EXPECT_FALSE(m_page->isVisible());
    }
    // The up-to-date view after a mandatory offer closes as "无需更新" does, never as a refusal.
    m_page->setUpgradeMode(1);
    m_page->show();
    QSignalSpy finished(m_page.get(), &QDialog::finished);
    QTest::keyClick(m_page.get(), Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 20002);
}

// Covers reports that arrive after their download was stopped. The first callback stays callable
// as starts[0] while starts[1] belongs to the second offer, so the page has to tell the two apart
// and not merely check that some download is active.
TEST_F(UpgradePageTest, ReportsAfterACancelAreIgnoredAndANewOfferStartsAgain)
{
    showOffer(false);
    QSignalSpy finished(m_page.get(), &QDialog::finished);
    clickOk();
    CRecordingDownload::report(m_download.starts.at(0), 3000000, 1048576);
    // The bar holds a byte count: last index 1048576 plus one.
    EXPECT_EQ(m_page->progressBar()->value(), 1048577);
    clickCancel();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(m_download.stops, 1);
    // The stopped download's last piece and a failure come late.
    CRecordingDownload::report(m_download.starts.at(0), 3000000, 2999999);
    CRecordingDownload::report(m_download.starts.at(0), -1, -1, kFailed);
    EXPECT_EQ(finished.count(), 1);

    showOffer(false);
    EXPECT_EQ(m_page->versionLine()->text(), QStringLiteral("当前版本:2.7.14,是否更新到新版本?"));
    clickOk();
    ASSERT_EQ(m_download.starts.size(), 2u);
    EXPECT_EQ(m_page->progressBar()->value(), 0);
    EXPECT_EQ(m_page->percentText()->text(), QStringLiteral("0%"));
    // The old download's reports still go nowhere; the new one's count.
    CRecordingDownload::report(m_download.starts.at(0), 3000000, 2999999);
    EXPECT_TRUE(m_page->isVisible());
    // With the new total, 1048576 of 2000000 bytes is 52.4 %, cut to "52%". The maximum follows
    // the report and does not keep the old 3000000.
    CRecordingDownload::report(m_download.starts.at(1), 2000000, 1048575);
    EXPECT_EQ(m_page->progressBar()->maximum(), 2000000);
    EXPECT_EQ(m_page->percentText()->text(), QStringLiteral("52%"));
    CRecordingDownload::report(m_download.starts.at(1), 2000000, 1999999);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(finished.at(1).at(0).toInt(), 20001);
}

TEST_F(UpgradePageTest, AReportCallbackThatOutlivesThePageDoesNothing)
{
    showOffer(false);
    clickOk();
    // A copy of the callback, held past the page's destruction as a worker thread might hold it.
    // The call below carries a complete download's numbers, the report that would otherwise close
    // the dialog.
    const UpgradeDownload::Progress progress = m_download.starts.at(0);
    m_page.reset();
    CRecordingDownload::report(progress, 3000000, 2999999);  // no crash, nothing to reach
    SUCCEED();
}

TEST(UpgradePagesTest, FactoryMakesBothKindsAndTheFinishedPageShowsTheVersion)
{
    registerUpgradePages();
    CPageCreateFactory* factory = CPageCreateFactory::getInstance();
    std::unique_ptr<uicore::CCommonDialog> page(factory->createPage(CPageCreateFactory::PageUpgrade));
    ASSERT_NE(dynamic_cast<CUpgradePage*>(page.get()), nullptr);
    EXPECT_NE(dynamic_cast<IUpgradePage*>(page.get()), nullptr);
    // Without a parent no other QObject deletes the page, so the unique_ptr is its sole owner.
    EXPECT_EQ(page->parent(), nullptr);

    std::unique_ptr<uicore::CCommonDialog> made(factory->createPage(CPageCreateFactory::PageUpgradeFinished));
    auto* finishedPage = dynamic_cast<CUpgradeFinishedPage*>(made.get());
    ASSERT_NE(finishedPage, nullptr);
    EXPECT_EQ(finishedPage->size(), QSize(355, 181));
    EXPECT_EQ(finishedPage->text()->text(), QStringLiteral("当前已是最新版本v2.7.14,请继续使用"));
    EXPECT_EQ(finishedPage->windowTitle(), QStringLiteral("版本更新"));
    finishedPage->show();
    QSignalSpy finished(finishedPage, &QDialog::finished);
    auto* done = finishedPage->findChild<uicore::CPushButton*>(QStringLiteral("upgrade_finished_ok"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), QStringLiteral("完成"));
    QTest::mouseClick(done, Qt::LeftButton);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 102);
    // The factory is a shared instance, so both registrations are overwritten with null rather
    // than left in place for tests that run later in this process.
    factory->registerPage(CPageCreateFactory::PageUpgrade, nullptr);
    factory->registerPage(CPageCreateFactory::PageUpgradeFinished, nullptr);
}

// ---- the download through the middle-office client against the installer stand-in ----

class UpgradeDownloadTest : public ::testing::Test
{
protected:
    // Points HOME at a temporary directory before any installer call, so the files and the marker
    // of a run land there. The client gets its data center before the page can start it. The
    // closures hold the client by shared_ptr, so it lives as long as the page keeps them.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        const char* home = std::getenv("HOME");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        m_savedHome = home != nullptr ? home : "";
        setenv("HOME", m_home.path().toUtf8().constData(), 1);
        platform::removeInstallerFiles();
        m_dataCenter = std::make_shared<datacenter::CDataCenter>();
        m_client = std::make_shared<zhongtai::CZhongTaiHttpClient>();
        m_client->SetDataCenter(m_dataCenter);
        UpgradeDownload download;
        download.start = [client = m_client](UpgradeDownload::Progress progress) {
            client->DowloadNewVerPackage(std::move(progress));
        };
        download.stop = [client = m_client] { client->StopDownload(); };
        m_page = std::make_unique<CUpgradePage>(nullptr, download);
    }
    void TearDown() override
    {
        // The page goes first because its closures share ownership of the client; after that the
        // reset below can drop the test's own reference. Installer files are removed while HOME
        // still names the temporary directory, as it did in SetUp.
        m_page.reset();
        m_client.reset();
        platform::removeInstallerFiles();
        setenv("HOME", m_savedHome.c_str(), 1);
    }

    // The stand-in as the stack runs it, on a free port.
    static std::unique_ptr<test::CPeerProcess> installerPeer(const std::string& mode)
    {
        return std::make_unique<test::CPeerProcess>(
            "range_peer.js", std::vector<std::string>{"--serve-installer", "--port", "0", "--mode", mode});
    }
    static std::string pathOf(const test::CPeerProcess& peer)
    {
        return "http://127.0.0.1:" + std::to_string(peer.port()) + "/norva-installer";
    }

    // The record the version answer stored, then the offer as the main window shows it, and OK.
    void offerAndOk(const std::string& path)
    {
        auto record = offer(false, "2.7.15", path);
        // The start closure passes only the progress callback, so the package path reaches the
        // client through this record. Both offers of a test use version 2.7.15 as their key, and
        // the second one's path has to take effect.
        m_dataCenter->getGlobalData()->setData(utils::GetMessageTypeId(record), record->version(), record);
        m_page->setUpgradeMode(0);
        m_page->setVersionMessage(record);
        m_page->show();
        m_page->handleMsg(5, CUpgradePage::OkId, 0, QString(), nullptr);
    }
    // Pumps events inside the condition, since reports from the client could not reach the page
    // while the GUI thread sleeps. It returns false on timeout. The page hides for every result,
    // so callers check result() afterwards.
    bool waitClosed(std::chrono::milliseconds timeout = 30s)
    {
        return test::WaitUntil(
            [this] {
                QCoreApplication::processEvents();
                return !m_page->isVisible();
            },
            timeout);
    }
    // The file that shows the downloaded installer has really run. It lies below the temporary
    // HOME, so no earlier run can have left it there.
    std::string marker() const { return m_home.path().toStdString() + "/norva-installer-ran"; }

    QTemporaryDir m_home;
    std::string m_savedHome;
    std::shared_ptr<datacenter::CDataCenter> m_dataCenter;
    std::shared_ptr<zhongtai::CZhongTaiHttpClient> m_client;
    std::unique_ptr<CUpgradePage> m_page;
};

TEST_F(UpgradeDownloadTest, ShortPiecesShowTheFailureAndAGoodPeerAfterwardsInstalls)
{
    auto hostile = installerPeer("short");
    ASSERT_GT(hostile->port(), 0);
    offerAndOk(pathOf(*hostile));
    ASSERT_TRUE(test::WaitUntil(
        [this] {
            QCoreApplication::processEvents();
            return m_page->versionLine()->text() == QString::fromUtf8(kFailed);
        },
        30s));
    EXPECT_TRUE(m_page->isVisible());
    // Still 0 because the dialog has not finished: a failed download shows its text and waits for
    // the user. Neither a recorded installer nor a file on disk may remain from it.
    EXPECT_EQ(m_page->result(), 0);
    EXPECT_FALSE(m_page->okButton()->isVisible());
    EXPECT_TRUE(m_page->cancelButton()->isVisible());
    EXPECT_TRUE(platform::recordedInstaller().path.empty());
    EXPECT_FALSE(fs::exists(platform::installerPath()));
    m_page->handleMsg(5, CUpgradePage::CancelId, 0, QString(), nullptr);
    EXPECT_EQ(m_page->result(), 20002);

    auto good = installerPeer("ranges");
    ASSERT_GT(good->port(), 0);
    offerAndOk(pathOf(*good));
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(m_page->result(), 20001);
    EXPECT_EQ(m_page->percentText()->text(), QStringLiteral("100%"));
    EXPECT_EQ(platform::recordedInstaller().size, 3000000);
    // What main does at 10006: the checked file runs.
    ASSERT_TRUE(platform::StartVerifiedInstaller());
    // The installer runs on its own after the start call returns, so its marker is polled for
    // instead of checked once.
    EXPECT_TRUE(test::WaitUntil([this] { return fs::exists(marker()); }, 20s));
}

TEST_F(UpgradeDownloadTest, AStalledPeerIsCancelledAtOnceAndTheNextOfferDoesNotWaitForIt)
{
    // Every piece is answered after 30 s.
    QTemporaryDir served;
    const std::string source = served.path().toStdString() + "/installer.bin";
    {
        FILE* file = std::fopen(source.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string block(1000, 'x');
        // 3000 blocks of 1000 bytes make 3000000, the same size the good peer's installer is
        // recorded with below.
        for (int i = 0; i < 3000; ++i) {
            std::fwrite(block.data(), 1, block.size(), file);
        }
        std::fclose(file);
    }
    test::CPeerProcess stalled("range_peer.js", {source, "ranges", "-", "30000"});
    ASSERT_GT(stalled.port(), 0);
    offerAndOk("http://127.0.0.1:" + std::to_string(stalled.port()) + "/norva-installer");
    // Waits until the first request has reached the peer, so that the cancel meets a piece in
    // flight and not a download that has yet to begin.
    ASSERT_TRUE(stalled.waitFor("range bytes=0-"));
    auto before = std::chrono::steady_clock::now();
    m_page->handleMsg(5, CUpgradePage::CancelId, 0, QString(), nullptr);
    EXPECT_EQ(m_page->result(), 20002);
    // The pending answer is 30 s away, so a cancel that waited for it would miss this limit by
    // far.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);

    auto good = installerPeer("ranges");
    ASSERT_GT(good->port(), 0);
    // Taken again after the good peer is up, so that the 2 s limit measures the offer and OK alone
    // and not the start of a process.
    before = std::chrono::steady_clock::now();
    offerAndOk(pathOf(*good));
    // The GUI thread waited for no stalled piece.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(m_page->result(), 20001);
    EXPECT_EQ(platform::recordedInstaller().size, 3000000);
    // The first piece covers bytes 0 to 1048576, so a continued download would next ask from
    // 1048577. The cancelled one must not send that request; half a second is allowed for it to
    // show up.
    EXPECT_FALSE(stalled.waitFor("range bytes=1048577-", 500ms));
}

}  // namespace
}  // namespace norva::pylon::ui
