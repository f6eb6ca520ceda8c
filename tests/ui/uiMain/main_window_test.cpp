/*
 * Drives a real CMainWindow through handleMsg(), its slots and close(), and checks what it does
 * when answers, idle time and settings come from the test. The fixture swaps the window's services
 * for lambdas that read fixture fields and append a text to m_steps, so a test sets a field, calls
 * an entry point and compares the recorded order. Fake upgrade and agreement pages reach the
 * window through CPageCreateFactory and record what they are given, so no modal loop blocks the
 * run. Services, pages and hooks are shared by the whole process, which is why they are installed
 * before the window exists and taken away again after it. The first two tests need no window and
 * check the version and idle arithmetic directly.
 */
#include "ui/uiMain/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "base_msg_def.pb.h"
#include "bussiness/bussiness_center.h"
#include "common_msg_def.pb.h"
#include "common/net/log_capture.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "network/engine/asy_task.h"
#include "ui/uiMain/main_side_bar.h"
#include "ui/uiMain/main_window_guards.h"
#include "ui/uiMain/main_window_hooks.h"
#include "ui/uiMain/page_create_factory.h"
#include "ui/uiMain/ui_main_test_support.h"
#include "ui/uiMain/ui_manager.h"

namespace norva::test {

namespace {

using pylon::ui::CMainWindow;
using pylon::ui::CPageCreateFactory;
using pylon::uicore::CMessageBox;

// The table pins a number-by-number comparison: "10.0.0" beats "2.7.14", although as text it would
// sort first. A server text with two or four parts, an empty part or a letter is not newer,
// whatever its other parts say.
TEST(MainWindowGuardsTest, OnlyAThreePartServerVersionAboveTheProgramsIsNewer)
{
    struct Row
    {
        const char* server;
        bool newer;
    };
    const Row rows[] = {
        {"2.7.15", true}, {"2.8.0", true},     {"3.0.0", true}, {"2.7.14", false}, {"2.6.99", false},
        {"1.9.20", false}, {"2.7", false},     {"2.7.14.1", false}, {"2.7.", false}, {"", false},
        {"10.0.0", true},  {"2.7.x", false},
    };
    for (const Row& row : rows) {
        // The server text is streamed so that a failing row names itself.
        EXPECT_EQ(pylon::ui::isServerVersionNewer(row.server, "2.7.14"), row.newer) << row.server;
    }
    // The program's own parts bound what can be compared.
    EXPECT_FALSE(pylon::ui::isServerVersionNewer("2.7.15", "2.7"));
    // The two sides are treated differently: a four-part program version is compared by its first
    // three parts, so 2.7.15 against 2.7.14 is newer, while a four-part server version is refused
    // in the table above.
    EXPECT_TRUE(pylon::ui::isServerVersionNewer("2.7.15", "2.7.14.9"));
}

// The first argument is the period and the second the time since the last input, both in
// milliseconds. 300000 - 120000 leaves 180000 to wait.
TEST(MainWindowGuardsTest, AnIdleGuardWaitsForTheRestOfItsPeriod)
{
    EXPECT_EQ(pylon::ui::idleStep(300000, 120000).act, false);
    EXPECT_EQ(pylon::ui::idleStep(300000, 120000).nextMs, 180000);
    EXPECT_EQ(pylon::ui::idleStep(300000, 300000).act, true);
    EXPECT_EQ(pylon::ui::idleStep(300000, 300000).nextMs, 300000);
    // Idle time far past the period gives a full new period, not the negative remainder 300000 -
    // 900000 = -600000, which would be no use as a timer interval.
    EXPECT_EQ(pylon::ui::idleStep(300000, 900000).nextMs, 300000);
}

// The update page as the settings subsystem will register it: records what it is given and
// answers exec() with the result the test chose, without a modal loop.
class CFakeUpgradePage : public pylon::uicore::CCommonDialog, public pylon::ui::IUpgradePage
{
public:
    // The page is made inside the factory callback, so the constructor leaves a pointer to itself
    // where a test can find it.
    explicit CFakeUpgradePage(QWidget* parent) : CCommonDialog(parent) { last() = this; }
    ~CFakeUpgradePage() override
    {
        // Cleared only by the page it points to: when an older page dies after a newer one was
        // made, the newer one stays reachable.
        if (last() == this) {
            last() = nullptr;
        }
    }
    static CFakeUpgradePage*& last()
    {
        static CFakeUpgradePage* s_page = nullptr;
        return s_page;
    }
    // Held outside the object because the result may be chosen without having the page at hand. It
    // outlives a test, so SetUp() puts it back to 0.
    static int& answer()
    {
        static int s_answer = 0;
        return s_answer;
    }

    void retranslateUi() override { ++retranslations; }
    // Appended, not overwritten, so a test can tell one call from two and see that no call came at
    // all.
    void setUpgradeMode(int mode) override { modes.append(mode); }
    void setVersionMessage(std::shared_ptr<norva::base::VersionMsg> version) override { versions.append(version); }
    // Returning at once keeps sendVersion() synchronous: when it comes back, the window has
    // already acted on the answer.
    int exec() override
    {
        ++runs;
        return answer();
    }

    QList<int> modes;
    QList<std::shared_ptr<norva::base::VersionMsg>> versions;
    int runs = 0;
    int retranslations = 0;
};

// An agreement page whose run returns at once.
class CFakeAgreementPage : public pylon::uicore::CCommonDialog, public pylon::ui::IAgreementPage
{
public:
    explicit CFakeAgreementPage(QWidget* parent) : CCommonDialog(parent) {}
    // Text and failure go to separate lists, so a test can prove that one way was taken and the
    // other was not.
    void setAgreementContent(const QString& html) override { contents.append(html); }
    void setAgreementFailure(const QString& reason) override { failures.append(reason); }
    // Because the run ends immediately, the fetch that follows a run is started without any user
    // action.
    int exec() override { return 1; }
    QStringList contents;
    QStringList failures;
};

// QDesktopServices calls its handler by slot name, so this has to be a QObject with a slot taking
// a QUrl. Being defined in a .cpp file, it also needs the .moc include at the end.
class CUrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Shared setup for the window tests. The m_ fields are both the input (settings, idle time,
// answers) and the record (m_steps) of a test; the window sees them through the service lambdas.
class MainWindowTest : public UiMainTest
{
protected:
    void SetUp() override
    {
        UiMainTest::SetUp();
        // Loads the addresses from the source tree's assets again for each test, since the
        // agreement test points the same process-wide item at its own folder.
        pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(NORVA_SOURCE_DIR "/assets");
        CFakeUpgradePage::answer() = 0;
        // Must come before the window is built: the tests find the update page already present
        // right after SetUp().
        CPageCreateFactory::getInstance()->registerPage(
            CPageCreateFactory::PageUpgrade, [](QWidget* parent) { return new CFakeUpgradePage(parent); });
        pylon::ui::MainWindowServices services;
        // The lambdas capture the fixture and not a value, so changing m_idleMs or m_settings in
        // the middle of a test takes effect at the window's next read.
        services.idleMs = [this] { return m_idleMs; };
        services.settings = [this] { return m_settings; };
        services.askQuestion = [this](QWidget*, const QString& title, const QString& text) {
            m_steps << "ask " + title + " " + text;
            return m_answer;
        };
        services.oneButtonBox = [this](QWidget*, const QString& icon, const QString& title, const QString& text,
                                       const QString& caption) {
            // Parts are joined with single spaces, so an empty icon shows up as two spaces after
            // "box" in the expected texts.
            m_steps << "box " + icon + " " + title + " " + text + " " + caption;
            return m_boxAnswer;
        };
        // The exit code is written down instead of ending the event loop, so the release steps
        // after it still run and their order can be checked.
        services.exitEventLoop = [this](int code) { m_steps << QStringLiteral("exit %1").arg(code); };
        services.releaseBusiness = [this] { m_steps << "business released"; };
        services.releaseNetEngine = [this] { m_steps << "engine released"; };
        CMainWindow::setServices(services);
        loadLayoutFile("<Global enabledockdrag=\"1\"/><DefaultLayout/><Layout/>");
        m_window = new CMainWindow(0);
        group(0)->addWindow(m_window);
        m_window->show();
    }

    void TearDown() override
    {
        // The QPointer is null if the window has already been destroyed, and deleting null does
        // nothing.
        delete m_window.data();
        runDeferredDeletes();
        drainWorker();
        // Comes after the window is deleted and the worker drained: the lambdas capture this
        // fixture, and until then something could still call them.
        CMainWindow::setServices({});
        // A switch that placed a main-window entry used up the process's one navigation text.
        CMainWindow::forgetNavigationForTests();
        pylon::ui::mainWindowDialogs() = {};
        // The factory outlives the test, so the registration is withdrawn here.
        CPageCreateFactory::getInstance()->registerPage(CPageCreateFactory::PageUpgrade, nullptr);
        UiMainTest::TearDown();
    }

    // The version query runs on the business center's worker: every worker takes one marker at
    // once only when the queries posted before have ended (none may still log at the exit).
    static void drainWorker()
    {
        const auto worker = pylon::bussiness::CBussinessCenter::getInstance()->getAsyTask();
        if (!worker) {
            return;
        }
        // Shared ownership because a marker can still be running when this function gives up at
        // its deadline; a counter on the stack would be gone by then.
        auto started = std::make_shared<std::atomic<size_t>>(0);
        for (size_t i = 0; i < pylon::utils::CAsyTask::kWorkers; ++i) {
            worker->post([started] {
                ++*started;
                // The limit counts from the marker's own start, so a worker that stays away delays
                // the others by 40 seconds at most and does not hang them.
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
                while (*started < pylon::utils::CAsyTask::kWorkers && std::chrono::steady_clock::now() < end) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        // The calling thread polls the same counter with its own limit. Reaching that limit is not
        // reported; teardown simply goes on.
        while (*started < pylon::utils::CAsyTask::kWorkers && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Hands a record straight to the slot, past the network query, so the effect of a version and
    // its three flags is visible when the call returns.
    void sendVersion(const char* version, bool need, bool notice, bool force = false)
    {
        auto record = std::make_shared<norva::base::VersionMsg>();
        record->set_version(version);
        record->set_needupgrade(need);
        record->set_noticeupgrade(notice);
        record->set_forceupgrade(force);
        m_window->slotUpdate(record);
    }

    // The cast gives null when the window has no page or one of another class, so a test should
    // check it before relying on the page.
    CFakeUpgradePage* upgradePage() const { return dynamic_cast<CFakeUpgradePage*>(m_window->updatePage()); }

    QPointer<CMainWindow> m_window;
    pylon::ui::MainWindowSettings m_settings;
    std::int64_t m_idleMs = 0;
    // Questions are confirmed unless a test says otherwise, so a test that expects things to go on
    // running has to set Cancel first.
    int m_answer = CMessageBox::Ok;
    int m_boxAnswer = 0;
    QStringList m_steps;
};

// The first newer record that only notices the upgrade is kept quiet; later ones run the page,
// whose answers end the event loop for the install (10006) or the quit (0).
TEST_F(MainWindowTest, TheVersionCheckShowsTheUpdatePageFromTheSecondNoticeOn)
{
    CFakeUpgradePage* page = upgradePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_TRUE(m_window->firstVersionRecordPending());

    sendVersion("2.7.15", true, true);
    EXPECT_EQ(page->runs, 0);
    // The quiet first record still prepares the page: the mode is set although exec() is not
    // called.
    EXPECT_EQ(page->modes, QList<int>{0});
    EXPECT_FALSE(m_window->firstVersionRecordPending());

    // 20001 is the answer that turns into exit code 10006. The version is the same as before, so
    // it is the spent first-record flag that lets the page run now.
    CFakeUpgradePage::answer() = 20001;
    sendVersion("2.7.15", true, true);
    EXPECT_EQ(page->runs, 1);
    EXPECT_EQ(page->windowModality(), Qt::WindowModal);
    EXPECT_EQ(m_steps, QStringList{"exit 10006"});

    CFakeUpgradePage::answer() = 20005;
    // The force flag changes the modality from the window to the whole application, and the answer
    // 20005 becomes exit code 0.
    sendVersion("3.0.0", true, false, true);
    EXPECT_EQ(page->runs, 2);
    EXPECT_EQ(page->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(m_steps, (QStringList{"exit 10006", "exit 0"}));

    // An answer that is neither of the two above runs the page but adds no step, so the program
    // carries on.
    CFakeUpgradePage::answer() = 7;
    sendVersion("2.8.0", true, false);
    EXPECT_EQ(page->runs, 3);
    EXPECT_EQ(m_steps.size(), 2);

    // Not newer, or not needed, without a manual check: nothing.
    sendVersion("2.7.14", true, false);
    // 2.9.0 is newer than the program, yet without the need flag it is dropped just like the older
    // 2.7.14 before it.
    sendVersion("2.9.0", false, false);
    EXPECT_EQ(page->runs, 3);
}

TEST_F(MainWindowTest, AManualCheckWithoutANeededUpgradeShowsTheUpToDatePageOnce)
{
    // This message sets the manual flag. The next record uses it up, so the same record sent twice
    // runs the page once, in mode 1 and not the mode 0 of an upgrade.
    m_window->handleMsg(4, 10002, 0, QString(), nullptr);
    EXPECT_TRUE(m_window->manualVersionCheck());
    sendVersion("2.9.0", false, false);
    CFakeUpgradePage* page = upgradePage();
    EXPECT_EQ(page->modes, QList<int>{1});
    EXPECT_EQ(page->runs, 1);
    EXPECT_FALSE(m_window->manualVersionCheck());
    sendVersion("2.9.0", false, false);
    EXPECT_EQ(page->runs, 1);
}

// A manual check whose query failed brings no record: the trader is told once, and the next
// record is no longer taken for that check's answer.
TEST_F(MainWindowTest, AFailedManualCheckIsToldOnce)
{
    m_window->versionCheckDone(500);
    EXPECT_TRUE(m_steps.isEmpty()) << "no manual check was asked";
    m_window->handleMsg(4, 10002, 0, QString(), nullptr);
    // Status 0 means the query itself succeeded, so the flag has to stay set for the record that
    // is still to come; 500 clears it.
    m_window->versionCheckDone(0);
    EXPECT_TRUE(m_steps.isEmpty());
    EXPECT_TRUE(m_window->manualVersionCheck());
    m_window->versionCheckDone(500);
    EXPECT_EQ(m_steps, QStringList{QStringLiteral("box  提示 版本检查失败,请稍后重试 确定")});
    EXPECT_FALSE(m_window->manualVersionCheck());
    m_window->versionCheckDone(500);
    EXPECT_EQ(m_steps.size(), 1);
    // A record that needs no upgrade would run the page if the manual flag were still set, so zero
    // runs prove that the failure cleared it.
    sendVersion("2.7.14", false, false);
    EXPECT_EQ(upgradePage()->runs, 0);
}

TEST_F(MainWindowTest, TheHongKongBuildIgnoresEveryVersionRecord)
{
    m_settings.hkVersion = true;
    m_window->handleMsg(4, 10002, 0, QString(), nullptr);
    sendVersion("2.7.15", true, false);
    sendVersion("2.7.14", false, false);
    EXPECT_EQ(upgradePage()->runs, 0);
    EXPECT_TRUE(upgradePage()->modes.isEmpty());
    // The flag is still set because the records are dropped before the step that would use it up.
    EXPECT_TRUE(m_window->manualVersionCheck());
}

// Input two minutes ago against a five-minute lock: the timer waits the three minutes left.
TEST_F(MainWindowTest, TheIdleLockWaitsForTheRestOfItsTimeAndLocksAfterIt)
{
    m_settings.autoLocked = 1;
    m_settings.autoLockedMinutes = 5;
    int dialogs = 0;
    QWidget* pageDuringLock = nullptr;
    pylon::ui::setIdleLockDialogMaker([&](QWidget* parent) {
        ++dialogs;
        auto* dialog = new QDialog(parent);
        // The zero timer fires once the dialog's own event loop is running, which is the moment to
        // see the page shown behind it. With the dialog as context, the call is dropped if the
        // dialog dies first.
        QTimer::singleShot(0, dialog, [&, dialog] {
            pageDuringLock = m_window->currentStackPage();
            dialog->done(1);
        });
        return dialog;
    });

    m_idleMs = 120000;
    // The slot is called directly in place of a real timeout. Five minutes are 300000 ms, and
    // 300000 - 120000 gives the interval of 180000 expected below.
    m_window->slotMonitorTimeout();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(m_window->idleLockTimer()->isActive());
    EXPECT_EQ(m_window->idleLockTimer()->interval(), 180000);
    EXPECT_EQ(m_window->idleLockTimer()->objectName(), "CMainWindow");

    m_idleMs = 300000;
    m_window->slotMonitorTimeout();
    EXPECT_EQ(dialogs, 1);
    // The mask is up while the dialog runs and the content page is back afterwards. The timer then
    // starts on a full period, since unlocking ends the idle stretch.
    EXPECT_EQ(pageDuringLock, m_window->lockMaskPage());
    EXPECT_EQ(m_window->currentStackPage(), m_window->contentPage());
    EXPECT_FALSE(m_window->isIdleLocked());
    EXPECT_EQ(m_window->idleLockTimer()->interval(), 300000);

    // The lock switched off: the timer stays stopped.
    m_settings.autoLocked = 0;
    m_window->slotMonitorTimeout();
    EXPECT_FALSE(m_window->idleLockTimer()->isActive());
}

TEST_F(MainWindowTest, WithoutALockDialogTheIdleLockOnlyRearms)
{
    m_settings.autoLocked = 1;
    m_settings.autoLockedMinutes = 1;
    m_idleMs = 600000;
    // No dialog maker is set here. Ten idle minutes against a one-minute lock would be due, but
    // showing the mask with nothing to unlock it would shut the user out, so the window just waits
    // another 60000 ms.
    m_window->slotMonitorTimeout();
    EXPECT_FALSE(m_window->isIdleLocked());
    EXPECT_EQ(m_window->currentStackPage(), m_window->contentPage());
    EXPECT_EQ(m_window->idleLockTimer()->interval(), 60000);
}

TEST_F(MainWindowTest, IdleLogoutOffNeverFiresAndOnClosesForARelogin)
{
    // Zero hours switches the logout off, so even 100 idle hours do nothing and the timer is left
    // stopped.
    m_settings.exitPcHours = 0;
    m_idleMs = 100LL * 3600000;
    m_window->slotExitPcTimeout();
    EXPECT_TRUE(m_steps.isEmpty());
    EXPECT_FALSE(m_window->idleLogoutTimer()->isActive());
    EXPECT_EQ(m_window->idleLogoutTimer()->objectName(), "ExitAppTimer");

    m_settings.exitPcHours = 1;
    // Half of the one-hour limit has passed: 3600000 - 1800000 leaves 1800000 ms on the timer.
    m_idleMs = 1800000;
    m_window->slotExitPcTimeout();
    EXPECT_TRUE(m_steps.isEmpty());
    EXPECT_EQ(m_window->idleLogoutTimer()->interval(), 1800000);

    m_idleMs = 3600000;
    m_window->slotExitPcTimeout();
    // An assertion and not an expectation, because first() on an empty list is not allowed.
    ASSERT_FALSE(m_steps.isEmpty());
    EXPECT_EQ(m_steps.first(), "box icon_quit 提示 因您长时间未操作，为保护您的账号安全，请重新登录 确定");
    // No question for the idle logout: released, then the restart.
    EXPECT_FALSE(m_steps.join('|').contains("ask "));
    EXPECT_TRUE(m_steps.contains("exit 10008"));
    EXPECT_FALSE(m_window->isVisible());
}

// The close button and a window-manager close both ask the quit question; Cancel keeps
// everything running.
TEST_F(MainWindowTest, CloseAsksTheQuitQuestionAndCancelReleasesNothing)
{
    m_answer = CMessageBox::Cancel;
    m_window->handleMsg(5, 203, 0, QString(), nullptr);
    EXPECT_EQ(m_steps, QStringList{"ask 退出软件 是否确定退出软件？"});
    EXPECT_TRUE(m_window->isVisible());
    // A cancelled close must leave the reason at 0, so that the next close is taken as a new
    // request and asks again.
    EXPECT_EQ(m_window->closeReason(), 0);

    m_window->close();  // as the window manager's close does
    EXPECT_EQ(m_steps, (QStringList{"ask 退出软件 是否确定退出软件？", "ask 退出软件 是否确定退出软件？"}));
    EXPECT_TRUE(m_window->isVisible());

    // Switching the account has its own question, but Cancel protects it in the same way: the
    // window stays and nothing is released.
    m_window->handleMsg(4, 10008, 0, QString(), nullptr);
    EXPECT_EQ(m_steps.last(), "ask 切换账号 是否确定切换账号？");
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(m_steps.contains("business released"));
}

// Quit confirmed: every release step in order, timed in the log, the layout file written, the
// windows closed and no exit code.
TEST_F(MainWindowTest, QuitConfirmedReleasesInOrderSavesTheLayoutAndSetsNoExitCode)
{
    // An old file would make the checks on its content pass even if this quit wrote nothing.
    QFile::remove(userFile());
    // Attached before the quit and read after it, so the captured lines cover the whole release.
    auto capture = CLogCapture::attach();
    pylon::ui::CUiManager::getInstance()->init();
    m_window->handleMsg(4, 10009, 0, QString(), nullptr);
    const std::vector<std::string> lines = capture->finish();
    // No "exit" entry appears between the two releases, unlike in the restart tests, where "exit
    // 10008" stands there.
    EXPECT_EQ(m_steps, (QStringList{"ask 退出软件 是否确定退出软件？", "business released", "engine released"}));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(pylon::ui::CUiManager::getInstance()->isRunning());
    // The layout reached the file: decrypted by the openssl command line.
    const QByteArray plain = config_test::decryptWithOpenssl(userFile());
    EXPECT_TRUE(plain.contains("<LDUserConfigFile")) << plain.left(200).toStdString();
    EXPECT_TRUE(plain.contains("<Layout")) << plain.left(200).toStdString();

    const char* order[] = {" CBussinessCenter Release time = ", " CUiManager stop time = ",
                           " CUiManager saveLayoutToConfig time = ", " CUiManager closeDockWindows time = ",
                           " CQuoteHttpServer Release time = ", " CNetEngine Release time = ", " All Release time = "};
    // The position is not set back between texts, so a text found only before the previous match
    // fails the test. This checks the order as well as the presence.
    size_t at = 0;
    for (const char* text : order) {
        while (at < lines.size() && lines[at].find(text) == std::string::npos) {
            ++at;
        }
        ASSERT_LT(at, lines.size()) << text;
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(" qApp exit time = "), std::string::npos);
    }
}

TEST_F(MainWindowTest, AnExpiredLoginAnsweredOkReleasesAndRestartsWith10008)
{
    // Cancel drops the guard again, so the next expiry may ask once more; Ok keeps it set, which
    // silences the ones that follow.
    m_answer = CMessageBox::Cancel;
    m_window->slotLoginStatus(static_cast<pylon::proxy::EProxyConnectionStatus>(19), QString());
    EXPECT_EQ(m_steps, QStringList{"ask 登录已过期 是否重新登录？"});
    EXPECT_FALSE(m_window->loginExpiryGuard());

    m_answer = CMessageBox::Ok;
    m_window->slotLoginStatus(static_cast<pylon::proxy::EProxyConnectionStatus>(15), QString());
    // This call adds nothing to m_steps: the guard was set by the Ok just before. The five entries
    // are two questions and the three steps of one restart.
    m_window->slotLoginStatus(static_cast<pylon::proxy::EProxyConnectionStatus>(19), QString());
    EXPECT_EQ(m_steps, (QStringList{"ask 登录已过期 是否重新登录？", "ask 登录已过期 是否重新登录？",
                                    "business released", "exit 10008", "engine released"}));
    EXPECT_TRUE(m_window->loginExpiryGuard());
    // Later closes and a second expiry pass without a question.
    m_window->slotLoginStatus(static_cast<pylon::proxy::EProxyConnectionStatus>(19), QString());
    m_window->close();
    EXPECT_EQ(m_steps.size(), 5);
}

// A restart asked from inside modal dialogs (the reset's notice over the settings dialog) hides
// them, so their loops end and none is left in the application's modal list at its end.
TEST_F(MainWindowTest, ARestartFromModalDialogsHidesThemAndEndsTheirLoops)
{
    pylon::uicore::CCommonDialog outer;
    pylon::uicore::CCommonDialog inner;
    outer.setWindowModality(Qt::ApplicationModal);
    inner.setWindowModality(Qt::ApplicationModal);
    bool innerReturned = false;
    // Nested on purpose: the first timer runs inside outer's loop and opens inner, whose loop runs
    // the second timer. The restart is therefore asked two modal loops deep, and outer.exec()
    // cannot return before inner.exec() has.
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [&] { m_window->runReleaseSteps(true); });
        inner.exec();
        innerReturned = true;
    });
    // Never waits for ever: a loop left running is hidden after 20 s, and the test fails.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        inner.hide();
        outer.hide();
    });
    guard.start(20000);
    QElapsedTimer clock;
    clock.start();
    outer.exec();
    // The 15 second bound lies under the guard's 20 seconds, so a run that was ended by the guard
    // and not by the release steps is caught here.
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(innerReturned);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(inner.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_steps.contains("exit 10008")) << m_steps.join(", ").toStdString();
}

// An expiry while the idle lock hides the boxes is asked once the user has unlocked.
TEST_F(MainWindowTest, AnExpiryDuringTheIdleLockIsAskedAfterTheUnlock)
{
    m_settings.autoLocked = 1;
    m_settings.autoLockedMinutes = 1;
    m_idleMs = 60000;
    pylon::ui::setIdleLockDialogMaker([&](QWidget* parent) {
        auto* dialog = new QDialog(parent);
        QTimer::singleShot(0, dialog, [&, dialog] {
            // The expiry arrives while the lock dialog is running. "unlock" is recorded after this
            // call returns, so a question asked at once would stand before it in m_steps.
            m_window->slotLoginStatus(static_cast<pylon::proxy::EProxyConnectionStatus>(19), QString());
            m_steps << "unlock";
            dialog->done(1);
        });
        return dialog;
    });
    m_window->slotMonitorTimeout();
    EXPECT_EQ(m_steps, (QStringList{"unlock", "ask 登录已过期 是否重新登录？", "business released", "exit 10008",
                                    "engine released"}));
}

TEST_F(MainWindowTest, ATypedExchangeAndCodeSwitchesToTradingAndNamesTheInstrument)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(15));
    instrument->mutable_base()->set_instr_code("00700");
    // The instrument must be known to the contract data first, since the window looks the typed
    // code up there.
    pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter()->getContractData()->addInstruments({instrument});
    QSignalSpy changes(m_window.data(), &CMainWindow::sigDataChange);

    // Three parts are not an exchange and a code, so the text is ignored although its first two
    // parts would match.
    m_window->handleMsg(5000003, 0, 0, QStringLiteral("SEHK|00700|x"), nullptr);
    EXPECT_EQ(changes.count(), 0);

    m_window->handleMsg(5000003, 0, 0, QStringLiteral("SEHK|00700"), nullptr);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(static_cast<int>(group(0)->currentTradeType()), 2);
    // takeFirst() also empties the spy, so the count of 1 checked after the next message belongs
    // to that message alone.
    const auto found = changes.takeFirst().at(0).value<pylon::data::IMessagePtr>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<norva::common::InstrumentInfo>(found)->base().instr_code(), "00700");

    // An unknown code still emits the signal, with a null message. Receivers have to handle null.
    m_window->handleMsg(5000003, 0, 0, QStringLiteral("SEHK|99999"), nullptr);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).value<pylon::data::IMessagePtr>(), nullptr);
}

// The side bar's MT5 button opens the MT5 login mask (trade type 5) while no forex account is
// logged in and the MT5 page (4) once one is; the mask keeps the MT5 button checked.
TEST_F(MainWindowTest, TheMt5ButtonOpensTheLoginMaskUntilAForexAccountIsLoggedIn)
{
    m_window->sideBar()->addMenuButton(QStringLiteral("交易"), 2, true, QString());
    m_window->sideBar()->addMenuButton(QStringLiteral("MT5"), 4, false, QString());
    const auto mt5Button = [this] {
        for (auto* button : m_window->sideBar()->findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("MT5")) {
                return button;
            }
        }
        // The cast gives both return statements the same type, which a lambda with a deduced
        // return type needs.
        return static_cast<QAbstractButton*>(nullptr);
    };
    ASSERT_NE(mt5Button(), nullptr);
    const auto center = pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter();
    auto info = std::make_shared<pylon::datacenter::CAccountInfo>();
    // The login flag is not set, so the account exists but does not count as logged in.
    info->set_tradeaccountnumber("M3001");
    info->set_type("FOREX");
    auto store = std::make_shared<pylon::datacenter::CAccountData>(100);
    store->setAccountInfo(info);
    center->addAccount("M3001", store);

    m_window->handleMsg(5, 4, 0, QString(), nullptr);
    EXPECT_EQ(static_cast<int>(group(0)->currentTradeType()), 5) << "a forex account not logged in: the mask";
    // Type 5 has no button of its own; selecting it has to mark the button added with type 4.
    m_window->selectNavigation(5);
    EXPECT_TRUE(mt5Button()->isChecked());

    // Leaves the mask first, so that reaching type 4 below is a real change of page.
    m_window->handleMsg(5, 2, 0, QString(), nullptr);
    EXPECT_EQ(static_cast<int>(group(0)->currentTradeType()), 2);
    // A changed copy is handed to the store, so the object stored earlier is not altered behind
    // its back.
    auto loggedIn = std::make_shared<pylon::datacenter::CAccountInfo>(*info);
    loggedIn->set_is_login(true);
    store->setAccountInfo(loggedIn);
    m_window->handleMsg(5, 4, 0, QString(), nullptr);
    EXPECT_EQ(static_cast<int>(group(0)->currentTradeType()), 4) << "logged in: the MT5 page";
    m_window->handleMsg(5, 3, 0, QString(), nullptr);
    EXPECT_EQ(static_cast<int>(group(0)->currentTradeType()), 3) << "other buttons keep their own type";
    // The data center belongs to the process, and a forex account left in it would change what the
    // MT5 button does in later tests.
    center->removeAccount("M3001");
}

// A start on a saved page other than the navigation text's first one (我的 here, the text selecting
// 行情) marks the page shown, and a click on 行情 then shows 行情.
TEST_F(MainWindowTest, AfterAStartOnAnotherPageTheSideBarMarksThePageShown)
{
    // The saved group starts on trade type 0, while the navigation text marks the entry of type 1
    // as selected. The two disagree on purpose, and the page shown has to win.
    loadLayoutFile(R"(<Global enabledockdrag="1"/><DefaultLayout/><Layout>
  <PanelGroup panelgroup_id="0" trade_type="0" last_trade_type="0"
              navtree="0-0-我的-x-a,1-1-行情-x-b,2-0-交易-x-c">
    <TypedLayout trade_type="0"><LayoutWindow screen_id="0" is_main="1" maximized="0" left="0" top="0" width="800" height="600"><Widget factor="1"><Page id="act" param=""/></Widget></LayoutWindow></TypedLayout>
    <TypedLayout trade_type="1"><LayoutWindow screen_id="0" is_main="1" maximized="0" left="0" top="0" width="800" height="600"><Widget factor="1"><Page id="quoterList" param=""/></Widget></LayoutWindow></TypedLayout>
  </PanelGroup></Layout>)");
    group(0)->loadLayoutFromConfig();
    ASSERT_EQ(static_cast<int>(group(0)->currentTradeType()), 0);
    auto* bar = m_window->sideBar();
    ASSERT_EQ(bar->menuButtonCount(), 3);
    EXPECT_TRUE(bar->menuButton(QStringLiteral("我的"))->isChecked());
    EXPECT_FALSE(bar->menuButton(QStringLiteral("行情"))->isChecked());
    // Lets events queued by the loading run before the click is sent.
    QCoreApplication::processEvents();
    QTest::mouseClick(bar->menuButton(QStringLiteral("行情")), Qt::LeftButton);
    EXPECT_EQ(static_cast<int>(group(0)->currentTradeType()), 1);
    EXPECT_TRUE(bar->menuButton(QStringLiteral("行情"))->isChecked());
    EXPECT_FALSE(bar->menuButton(QStringLiteral("我的"))->isChecked());
}

// The keyboard assistant is another folder's: the main window only asks the registered controls.
TEST_F(MainWindowTest, AMousePressHidesAnOpenAssistantAndRetranslationReachesIt)
{
    QStringList calls;
    std::function<void()> closed;
    // Stands in for the assistant: it notes the typed text and keeps the callback by which the
    // window learns that the assistant has closed.
    pylon::ui::CPanelGroupWindow::setKeyboardAssistantOpener(
        [&](QWidget*, const QString& text, const QPoint&, std::function<void()> done) {
            calls << "open " + text;
            closed = std::move(done);
        });
    pylon::ui::CPanelGroupWindow::setKeyboardAssistantControls(
        [&] {
            calls << QStringLiteral("hide");
            if (closed) {
                // The callback is emptied before it is called, so a second hide, even one made
                // from within the call, does not report the close twice.
                std::exchange(closed, nullptr)();
            }
        },
        [&] { calls << QStringLiteral("retranslate"); });

    // No assistant open: a press asks nothing.
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_TRUE(calls.isEmpty());
    m_window->setFocus();
    QTest::keyClick(m_window.data(), Qt::Key_7);
    ASSERT_TRUE(m_window->isKeyboardAssistantOpen());
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    // The open state falls because the hide control ran the stored callback.
    EXPECT_FALSE(m_window->isKeyboardAssistantOpen());
    m_window->retranslateUi();
    EXPECT_EQ(calls, (QStringList{"open 7", "hide", "retranslate"}));

    // Both hooks are static and their lambdas refer to locals of this test, so they are removed
    // before those locals go.
    pylon::ui::CPanelGroupWindow::setKeyboardAssistantOpener(nullptr);
    pylon::ui::CPanelGroupWindow::setKeyboardAssistantControls(nullptr, nullptr);
}

// The dialogs the window keeps are re-translated through their own override, with no word on the
// console (a method asked for by its name would be missed there).
TEST_F(MainWindowTest, ALanguageSwitchRetranslatesTheKeptDialogsQuietly)
{
    // Static because the message handler is a plain function pointer: a lambda can become one only
    // if it captures nothing.
    static QStringList s_messages;
    s_messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { s_messages << text; });
    ASSERT_NE(CFakeUpgradePage::last(), nullptr);
    m_window->retranslateUi();
    m_window->retranslateUi();
    // The former handler is put back before the checks, so their own output is not swallowed by
    // the list.
    qInstallMessageHandler(previous);
    // Two calls and a count of exactly 2: the page is reached once per switch, neither missed nor
    // translated twice.
    EXPECT_EQ(CFakeUpgradePage::last()->retranslations, 2);
    EXPECT_TRUE(s_messages.filter(QStringLiteral("invokeMethod")).isEmpty()) << s_messages.join('\n').toStdString();
}

TEST_F(MainWindowTest, TheHelpCenterOpensInTheBrowserInTheUsersLanguage)
{
    CUrlRecorder recorder;
    QDesktopServices::setUrlHandler("http", &recorder, "open");
    m_window->handleMsg(4, 10003, 0, QString(), nullptr);
    // The language is read when the message is handled, so the same message now opens the address
    // with the "_hk" ending.
    m_settings.language = 1;
    m_window->handleMsg(4, 10003, 0, QString(), nullptr);
    // Removed while the recorder is still alive, as the handler refers to it.
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(recorder.urls, (QList<QUrl>{QUrl("http://127.0.0.1:18030/help_center"),
                                          QUrl("http://127.0.0.1:18030/help_center_hk")}));
}

// The agreement is fetched from the configured address (a python web server here) when the page
// is made and again after each run; a page the server does not have shows its answer instead.
TEST_F(MainWindowTest, AnAgreementPageGetsItsTextFromTheConfiguredAddress)
{
    QTemporaryDir site;
    ASSERT_TRUE(site.isValid());
    // The only page on the site. The service agreement has no file, which is what produces the 404
    // answers checked at the end.
    QFile page(site.path() + "/privacy_policy");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>隐私</p>");
    // Closing flushes the text to disk before the server can be asked for it.
    page.close();
    // Listening without naming a port makes the system choose a free one. The probe is closed
    // again so that the python server can bind to the same number.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess server;
    // http.server serves the folder it is started in, so this decides what the site contains.
    server.setWorkingDirectory(site.path());
    server.start("/usr/bin/python3", {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
    ASSERT_TRUE(server.waitForStarted(30000));

    QFile shipped(NORVA_SOURCE_DIR "/assets/config/sys_config.xml");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray xml = shipped.readAll();
    // The "<" after the address ties the match to the end of the element's text, so a longer
    // address that starts the same way is left alone.
    xml.replace("http://127.0.0.1:18030/privacy_policy<", "http://127.0.0.1:" + QByteArray::number(port) +
                                                               "/privacy_policy<");
    xml.replace("http://127.0.0.1:18030/service_agreement<", "http://127.0.0.1:" + QByteArray::number(port) +
                                                                  "/service_agreement<");
    // The changed copy goes to the test's own folder and is loaded from there; the shipped file
    // stays as it is.
    ASSERT_TRUE(config_test::writeText(configFile("sys_config.xml"), xml));
    pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(appFolderUtf8());

    CFakeAgreementPage* made = nullptr;
    // The callback keeps a pointer to the page, which the window creates and the test has no other
    // way to reach.
    CPageCreateFactory::getInstance()->registerPage(CPageCreateFactory::PagePrivacyPolicy, [&made](QWidget* parent) {
        made = new CFakeAgreementPage(parent);
        return made;
    });
    CFakeAgreementPage* missing = nullptr;
    CPageCreateFactory::getInstance()->registerPage(CPageCreateFactory::PageServiceAgreement,
                                                    [&missing](QWidget* parent) {
                                                        missing = new CFakeAgreementPage(parent);
                                                        return missing;
                                                    });
    // The server may take a moment to listen; the window's fetch gives up after 10 s.
    for (int i = 0; i < 100; ++i) {
        // Tries to connect up to 100 times, waiting at most 100 ms and then 50 ms each time, about
        // 15 seconds in the worst case. Without this the first fetch could meet a closed port and
        // record a different failure.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(100)) {
            break;
        }
        QThread::msleep(50);
    }
    m_window->handleMsg(4, 10004, 0, QString(), nullptr);
    m_window->handleMsg(4, 10005, 0, QString(), nullptr);
    // The texts come when the answers do: the window never waits for them.
    const auto answered = [&] {
        // Two answers are expected for each page, one from its creation and one from the fetch
        // after its run.
        return made != nullptr && made->contents.size() >= 2 && missing != nullptr && missing->failures.size() >= 2;
    };
    for (int i = 0; i < 300 && !answered(); ++i) {
        // qWait() runs the event loop while it waits, and the network answers need that to be
        // delivered. 300 rounds of 50 ms bound the wait at about 15 seconds.
        QTest::qWait(50);
    }
    // The server is stopped before the assertions, since a failing one would leave the test early.
    server.kill();
    server.waitForFinished(30000);
    // The callbacks refer to made and missing, which end with this test, so they are unregistered
    // here.
    CPageCreateFactory::getInstance()->registerPage(CPageCreateFactory::PagePrivacyPolicy, nullptr);
    CPageCreateFactory::getInstance()->registerPage(CPageCreateFactory::PageServiceAgreement, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->titleText()->text(), "隐私政策");
    EXPECT_EQ(made->contents, (QStringList{"<p>隐私</p>", "<p>隐私</p>"}));
    EXPECT_TRUE(made->failures.isEmpty());
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->contents.isEmpty());
    // The reason shown is the server's own status line, passed on after "HTTP" and the code, and
    // the content list stays empty.
    EXPECT_EQ(missing->failures, (QStringList{"HTTP 404 File not found", "HTTP 404 File not found"}));
}

}  // namespace

}  // namespace norva::test

#include "main_window_test.moc"
