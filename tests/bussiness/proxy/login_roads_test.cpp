// Each login road through the facade and the business center, against the authentication
// stand-in: the statuses and texts in order, the middle-office calls, the renewal timer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <cerrno>
#include <vector>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "bussiness/support/gui_watchdog.h"
#include "bussiness/support/login_status_record.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/password_hash.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"

namespace {

using namespace norva::pylon;
using bussiness_test::kSecrets;
using bussiness_test::replies;
using bussiness_test::tokenBody;
using nlohmann::json;

// The variable exists for its initializer: AddGlobalTestEnvironment has to run before
// RUN_ALL_TESTS, and a namespace-scope constant does that during static initialization. GoogleTest
// takes ownership of the environment, so nothing here deletes it.
const ::testing::Environment* const kLogCapture =
    ::testing::AddGlobalTestEnvironment(new bussiness_test::CLogCapture);

// What the services saw, in order, from every thread.
struct CCallLog
{
    // Services are called from the GUI thread and from the worker, while the test reads the list,
    // so each access to calls holds this mutex.
    std::mutex mutex;
    std::vector<std::string> calls;
    void add(std::string call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(call));
    }
    // Returns a copy and leaves the list as it is. A test may take it repeatedly, as the
    // VerUpgrade wait does, and finds the earlier entries still there; a test that logs in twice
    // sees the calls of both logins.
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

// Test double for the middle office. Each override writes its name to the shared log or answers
// from the public members, which a test sets before it starts the login. Every login step not
// switched to failure returns 0, so one changed member decides how the road ends.
class CMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    explicit CMiddleOffice(std::shared_ptr<CCallLog> log) : m_log(std::move(log)) {}
    void StartTimers() override { m_log->add("StartTimers"); }
    void StopTimers() override { m_log->add("StopTimers"); }
    void StopNoticeTimer() override { m_log->add("StopNoticeTimer"); }
    // Logs a null user under its own name, so a test looking for "SetUserData" does not match a
    // reset. The pointer is kept because GetAccountInfo later fills that same object with the
    // profile and the markets.
    void SetUserData(std::shared_ptr<datacenter::CUserData> user) override
    {
        m_log->add(user ? "SetUserData" : "SetUserData(none)");
        std::lock_guard<std::mutex> lock(m_mutex);
        m_user = std::move(user);
    }
    // With markets the user gets a quote grant (on a port nobody serves: no login here connects).
    int GetAccountInfo() override
    {
        m_log->add("GetAccountInfo");
        // A configured failure returns before the user is touched: after 502, for example, the
        // user has neither profile nor markets.
        if (m_nAccountResult != 0) {
            return m_nAccountResult;
        }
        // m_user is replaced in SetUserData under the same mutex; holding it here keeps the object
        // in place while profile and markets are written.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_user && !m_premobile.empty()) {
            auto profile = std::make_shared<datacenter::CUserConfigInfo>();
            profile->set_premobile(m_premobile);
            m_user->setAccountInfo(profile);
        }
        if (m_bMarkets && m_user) {
            // Stores two markets under one message type, told apart by the name used as key: "sub"
            // and "history". With m_bMarkets false nothing is stored although the call still
            // returns 0, which is how the missing market list case is made.
            for (const char* name : {"sub", "history"}) {
                auto market = std::make_shared<datacenter::CMarket>();
                market->set_market(name);
                market->set_ip("127.0.0.1");
                market->set_port(1);
                m_user->setData(utils::GetMessageTypeId(market), name, market);
            }
        }
        return 0;
    }
    // Prefers the text the last AddCustomCode left on this thread and falls back to "Bad Gateway".
    // The text is cleared after reading, so a later error on the same thread cannot repeat it. The
    // returned number is the account result, not the answer code of the add.
    int GetErrorInfo(std::string& text) override
    {
        text = addText().empty() ? std::string("Bad Gateway") : addText();
        addText().clear();
        return m_nAccountResult;
    }
    // Answers the watch-list adds in turn; the text goes to the next GetErrorInfo of the same
    // (task) thread.
    int AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo>) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With no answer prepared the add fails with -1, so a test has to fill m_addAnswers with
        // one pair for each add it makes.
        if (m_addAnswers.empty()) {
            return -1;
        }
        const auto answer = m_addAnswers.front();
        // The answer is removed under the same lock that read it, so two adds cannot receive the
        // same pair.
        m_addAnswers.erase(m_addAnswers.begin());
        addText() = answer.second;
        return answer.first;
    }
    // One string per thread, returned by reference so that AddCustomCode and GetErrorInfo write
    // through it. A plain member would let an add on one thread overwrite the text another thread
    // is about to read.
    static std::string& addText()
    {
        thread_local std::string text;
        return text;
    }
    // Pairs of result code and text, used from the front. The tests fill the list without the
    // mutex, so it has to be complete before the first add is asked for.
    std::vector<std::pair<int, std::string>> m_addAnswers;
    // Stands for a request that takes its time.
    int VerUpgrade() override
    {
        // The entry is logged after the sleep, so "VerUpgrade" in the log means the request has
        // finished. Half a second is well above the 100 ms the caller test allows, so running it
        // on the calling thread would show.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        m_log->add("VerUpgrade");
        return 0;
    }
    // Atomic because the test thread sets it while the login's steps read it from another thread.
    std::atomic<bool> m_bMarkets{false};
    std::atomic<int> m_nAccountResult{0};
    int GetBatchStatus() override
    {
        m_log->add("GetBatchStatus");
        return 0;
    }
    int QuereyHKlevel1Premision() override
    {
        m_log->add("QuereyHKlevel1Premision");
        return 0;
    }
    void UpdateHKMarketLevel() override { m_log->add("UpdateHKMarketLevel"); }
    int QuereyDeveiceLevel() override
    {
        m_log->add("QuereyDeveiceLevel");
        // The check reads and writes the user's "Device" setting.
        m_bSettingsOpenAtDeviceCheck = cfg::CConfigureMgr::getInstance()->getSettingsItem()->isOpen();
        return 0;
    }
    int QuereyNotice() override
    {
        m_log->add("QuereyNotice");
        return 0;
    }
    int QueryCustomCode(const std::string& market) override
    {
        m_log->add("QueryCustomCode " + market);
        return 0;
    }

    // The premobile the account information gives (none: no profile).
    std::string m_premobile;
    std::atomic<bool> m_bSettingsOpenAtDeviceCheck{false};

private:
    std::shared_ptr<CCallLog> m_log;
    std::mutex m_mutex;
    std::shared_ptr<datacenter::CUserData> m_user;
};

// Logs with the prefix "sio " so that its SetUserData can be told from the middle office's in the
// one shared log. Tests also emit its inherited sigAuthCode to play an authentication answer of
// the trade connection.
class CTradeClient : public bussiness::CLoggedZhongTaiClient
{
public:
    explicit CTradeClient(std::shared_ptr<CCallLog> log) : m_log(std::move(log)) {}
    void SetUserData(std::shared_ptr<datacenter::CUserData>) override { m_log->add("sio SetUserData"); }

private:
    std::shared_ptr<CCallLog> m_log;
};

// Keeps a pointer to each service it hands out, so a test can reach the same object the center
// uses. Both pointers are null until the center asks for the service, and a further create call
// would replace them.
class CFactory : public bussiness::CLoggedServiceFactory
{
public:
    explicit CFactory(std::shared_ptr<CCallLog> log) : m_log(std::move(log)) {}
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() override
    {
        m_middleOffice = std::make_shared<CMiddleOffice>(m_log);
        return m_middleOffice;
    }
    std::shared_ptr<CMiddleOffice> m_middleOffice;
    std::shared_ptr<zhongtai::IZhongTaiClient> createZhongTaiClient(norva::event_wrap::CEvLoop*) override
    {
        m_trade = std::make_shared<CTradeClient>(m_log);
        return m_trade;
    }
    std::shared_ptr<CTradeClient> m_trade;

private:
    std::shared_ptr<CCallLog> m_log;
};

using bussiness_test::Status;

// A negative number keeps this signal apart from the login statuses the tests expect, which are
// all positive, so both can share one ordered list.
constexpr int kQrSuccess = -100;  // sigQRCodeSuccess in the status list

// Runs the center and its facade with test services from CFactory and with the authentication peer
// answering the HTTP requests. Login statuses are collected in m_statuses in the order they are
// emitted, and the tests compare that list as a whole.
class LoginRoadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.ok());
        configure("");
        m_log = std::make_shared<CCallLog>();
        m_factory = std::make_shared<CFactory>(m_log);
        m_center = std::make_unique<bussiness::CBussinessCenter>(m_factory);
        m_center->Init();
        m_facade = m_center->getProxyClient();
        ASSERT_TRUE(m_facade);
        // Polling every 10 ms lets a test go through several QR states in a fraction of a second.
        m_facade->getAuthClient()->setQRCodePollInterval(std::chrono::milliseconds(10));
        auto* facade = m_facade.get();
        // A direct connection runs the lambda inside the emit, on the emitting thread. The list
        // therefore shows the true order of emission and fills even while the GUI thread processes
        // no events; in return record() has to lock.
        QObject::connect(
            facade, &proxy::CProxyClient::sigLoginStatus, facade,
            [this](proxy::EProxyConnectionStatus status, QString text) { record(status, text); },
            Qt::DirectConnection);
        // Goes into the same list as the statuses, so the place of the QR success between two
        // statuses can be checked.
        QObject::connect(
            facade, &proxy::CProxyClient::sigQRCodeSuccess, facade, [this] { record(kQrSuccess, QString()); },
            Qt::DirectConnection);
    }
    void TearDown() override
    {
        // Facade and center are let go here, while the fixture is whole. Members are destroyed in
        // reverse order, so without this m_statuses and m_mutex would go first, and a late status
        // would be recorded into destroyed objects.
        m_facade.reset();
        m_center.reset();
    }

    // May be called again in the middle of a test: several tests start with the empty login type
    // from SetUp and switch to "ZT" just before the login that needs it.
    void configure(const std::string& loginType, int isShowMt5 = 1)
    {
        bussiness_test::SystemConfig config;
        config.env = "QA";
        config.longinType = loginType;
        config.isShowMt5 = isShowMt5;
        m_peer.configure(config);
    }

    void record(int status, const QString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.push_back(Status{status, text.toStdString()});
    }
    // Returns a copy taken under the lock, so callers can compare or print it while further
    // statuses arrive.
    std::vector<Status> statuses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses;
    }

    // Runs the GUI thread's events until the last status is one of the given ones.
    std::vector<Status> waitForEnd(std::initializer_list<int> ends)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // On timeout the loop falls through and returns what has arrived. The caller's comparison
        // then fails and prints the partial list, which shows the step where the login stopped.
        while (std::chrono::steady_clock::now() < deadline) {
            // The test body is the GUI thread, so queued slots and timers run only when events are
            // processed here; sleeping alone would stall a login that needs them.
            QCoreApplication::processEvents();
            const auto seen = statuses();
            // Only the last status is compared. An end value that is followed by another status
            // before the next look does not stop the wait, so the list passed in should hold the
            // statuses that really close the road.
            if (!seen.empty() && std::find(ends.begin(), ends.end(), seen.back().status) != ends.end()) {
                // Let anything that would follow arrive.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                QCoreApplication::processEvents();
                return statuses();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return statuses();
    }

    // Every status a ZT login sends when each step succeeds.
    static std::vector<Status> successRoad(const std::string& user, bool qr = false)
    {
        std::vector<Status> road{{4, "正在登录..."},
                                 {6, "正在获取账号列表..."},
                                 {20, user},
                                 {6, "正在获取用户信息、交易信息..."},
                                 {7, ""},
                                 {6, "正在同步自选列表..."}};
        if (qr) {
            road.push_back({kQrSuccess, ""});
        }
        road.push_back({9, ""});
        road.push_back({13, "成功登录..."});
        return road;
    }

    // A login whose account information holds no market list: the road up to 7, then the
    // center's failure with its own text, once. What the facade sent beside it (the next 6, the
    // QR success, 9) may come, each at most once; no later failure hides the first.
    static void expectNoMarketEnd(const std::vector<Status>& seen, const std::string& user, bool qr = false)
    {
        const std::vector<Status> prefix{{4, "正在登录..."},
                                         {6, "正在获取账号列表..."},
                                         {20, user},
                                         {6, "正在获取用户信息、交易信息..."},
                                         {7, ""}};
        // Needs the five prefix entries and at least one more for the failure. It is an ASSERT
        // because the next line builds a range over the first five entries, which a shorter list
        // does not have.
        ASSERT_GE(seen.size(), prefix.size() + 1) << ::testing::PrintToString(seen);
        EXPECT_EQ(std::vector<Status>(seen.begin(), seen.begin() + prefix.size()), prefix);
        std::vector<Status> beside{{6, "正在同步自选列表..."}};
        if (qr) {
            beside.push_back({kQrSuccess, ""});
        }
        beside.push_back({9, ""});
        int failures = 0;
        size_t next = 0;
        for (size_t i = prefix.size(); i < seen.size(); ++i) {
            // The failure may stand anywhere after the prefix, because it comes from the center
            // while the facade goes on sending. It is counted and does not move next.
            if (seen[i] == Status{15, "获取账号信息失败"}) {
                ++failures;
                continue;
            }
            // Matches the remaining statuses as an ordered selection from beside: entries that did
            // not come are skipped. Without qr, beside is {6, 9}. If 9 comes first, next moves
            // from 0 to 1, matches and becomes 2; a 6 after that finds no entry left and is
            // reported as unexpected, as a second 9 would be.
            while (next < beside.size() && !(beside[next] == seen[i])) {
                ++next;
            }
            EXPECT_LT(next, beside.size()) << "unexpected " << ::testing::PrintToString(seen[i]);
            ++next;
        }
        EXPECT_EQ(failures, 1) << ::testing::PrintToString(seen);
    }

    // A ZT login whose every step succeeds.
    void loginSuccessfully()
    {
        configure("ZT");
        m_factory->m_middleOffice->m_bMarkets = true;
        m_peer.script("POST", "/v2/token", replies({tokenBody()}));
        m_facade->UserLogin("85260000001", kSecrets[0], "");
        ASSERT_EQ(waitForEnd({15, 13}), successRoad("85260000001"));
    }

    // Declared first and therefore destroyed last, so the peer is still there for requests made
    // while the other members go down.
    bussiness_test::CAuthPeer m_peer;
    std::shared_ptr<CCallLog> m_log;
    std::shared_ptr<CFactory> m_factory;
    std::unique_ptr<bussiness::CBussinessCenter> m_center;
    std::shared_ptr<proxy::CProxyClient> m_facade;
    std::mutex m_mutex;
    std::vector<Status> m_statuses;
};

// Each watch-list add brings its own answer to its own receiver, on the GUI thread and only while
// the receiver lives; the facade's signal still carries every answer.
TEST_F(LoginRoadsTest, EachWatchListAddAnswersItsOwnReceiverWhileItLives)
{
    // One answer for each of the three adds below, used in the order of the calls: 5 with "x" for
    // first, 0 for second, 7 for the receiver that is deleted.
    m_factory->m_middleOffice->m_addAnswers = {{5, "x"}, {0, ""}, {7, "late"}};
    std::vector<std::pair<int, QString>> signalled;
    QObject::connect(m_facade.get(), &proxy::CProxyClient::sigAddCustomResult, m_facade.get(),
                     [&signalled](int result, QString text) { signalled.emplace_back(result, text); });
    QObject first;
    QObject second;
    auto* gone = new QObject;
    std::vector<std::pair<int, QString>> firstAnswers;
    std::vector<std::pair<int, QString>> secondAnswers;
    int goneAnswers = 0;
    const auto gui = QThread::currentThread();
    bool offGui = false;
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    m_facade->AddCustomCode(instrument, &first, [&](int result, QString text) {
        // Collected with |= so that one callback on the wrong thread is remembered even if a later
        // one runs on the right one.
        offGui |= QThread::currentThread() != gui;
        firstAnswers.emplace_back(result, text);
    });
    m_facade->AddCustomCode(instrument, &second, [&](int result, QString text) {
        offGui |= QThread::currentThread() != gui;
        secondAnswers.emplace_back(result, text);
    });
    m_facade->AddCustomCode(instrument, gone, [&](int, QString) { ++goneAnswers; });
    // Deleted before any events are processed, so an answer already queued for the GUI thread has
    // not been delivered yet. The counter must still be 0 at the end.
    delete gone;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits on the facade's signal rather than on the callbacks, because the signal also carries
    // the answer of the deleted receiver, whose own callback gives nothing to wait for.
    while (signalled.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more pass, so that a callback still queued behind the third signal runs before the
    // counts are checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(signalled.size(), 3u);
    ASSERT_EQ(firstAnswers.size(), 1u);
    EXPECT_EQ(firstAnswers[0], std::make_pair(5, QStringLiteral("x")));
    ASSERT_EQ(secondAnswers.size(), 1u);
    EXPECT_EQ(secondAnswers[0].first, 0);
    EXPECT_EQ(goneAnswers, 0);
    EXPECT_FALSE(offGui);
}

// The login's checks read the user's settings ("Device"): the file the account information names
// is open by then, so nothing warns "setting not init!".
TEST_F(LoginRoadsTest, TheUsersSettingsFileIsOpenBeforeTheLoginsChecksReadIt)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The data folder has to be redirected before the profile path is asked for below; the check
    // after it confirms that the path really lies in the temporary folder.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    const QString profile = cfg::CSettingsConfigureItem::userProfileFolder("85260000001");
    // The settings object belongs to the whole process. Once it is open or its folder is fixed
    // elsewhere, this test can no longer show that the login opened the file, so it is skipped
    // instead of failing.
    if (settings->isOpen() || !profile.startsWith(data.path())) {
        GTEST_SKIP() << "an earlier test of this process fixed the data folder or opened settings";
    }
    ASSERT_FALSE(QDir(profile).exists());
    ASSERT_TRUE(m_factory->m_middleOffice);
    // The same number as in the profile folder looked up above; the folder expected after the
    // login is derived from it.
    m_factory->m_middleOffice->m_premobile = "85260000001";
    QStringList warnings;
    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture. The
    // static pointer is its way to the local list.
    static QStringList* s_warnings = nullptr;
    s_warnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && s_warnings != nullptr) {
            s_warnings->append(text);
        }
    });
    configure("ZT");
    m_factory->m_middleOffice->m_bMarkets = true;
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    // EXPECT and not ASSERT: a return at this point would skip restoring the handler and leave the
    // static pointer aimed at a list that no longer exists.
    EXPECT_EQ(waitForEnd({15, 13}), successRoad("85260000001"));
    qInstallMessageHandler(previous);
    s_warnings = nullptr;
    EXPECT_TRUE(m_factory->m_middleOffice->m_bSettingsOpenAtDeviceCheck);
    EXPECT_TRUE(QFileInfo(profile).isDir()) << "the profile folder is made for the user";
    EXPECT_FALSE(warnings.join('\n').contains("setting not init!")) << warnings.join('\n').toStdString();
    // The reads and writes the checks make go to that file.
    settings->setDevice(1);
    EXPECT_EQ(settings->getDevice(), 1);
    EXPECT_TRUE(QFile::exists(profile + "/setting.ini"));
}

TEST_F(LoginRoadsTest, PasswordLoginRunsEveryStepAndArmsTheRenewal)
{
    loginSuccessfully();
    const std::vector<std::string> expected{"SetUserData",
                                            "sio SetUserData",
                                            "GetAccountInfo",
                                            "GetBatchStatus",
                                            "QuereyHKlevel1Premision",
                                            "UpdateHKMarketLevel",
                                            "QuereyDeveiceLevel",
                                            "QuereyNotice",
                                            "QueryCustomCode ALL",
                                            "QueryCustomCode FOREX"};
    auto calls = m_log->take();
    // StopTimers may appear at several places, so it is taken out first. Everything else is
    // compared exactly: a missing, additional or reordered call fails the test, StartTimers
    // included.
    calls.erase(std::remove(calls.begin(), calls.end(), "StopTimers"), calls.end());
    EXPECT_EQ(calls, expected);
    ASSERT_NE(m_center->updateTokenTimer(), nullptr);
    EXPECT_EQ(m_center->updateTokenTimer()->objectName(), "updateToken");
    EXPECT_TRUE(m_center->updateTokenTimer()->isActive());
    // 5400000 ms are 90 minutes, the interval that tokenRenewalIntervalMs gives for a token
    // lasting 7200 seconds, 30 minutes before it ends.
    EXPECT_EQ(m_center->updateTokenTimer()->interval(), 5400000);
    EXPECT_EQ(m_facade->getLoginState(), 1);
    const auto token = m_center->getDataCenter()->getUserData("")->getLoginToken();
    // What is stored is a hash of the password, so it is checked with VerifyPasswordHash and not
    // by comparing strings.
    EXPECT_TRUE(utils::VerifyPasswordHash(kSecrets[0], token->psw()));
    EXPECT_EQ(token->access_token(), "acc-tok-7f3a");
}

// A step that fails ends the login with its own words: its renewal, the middle office's timers
// and its tokens go, and no later status says anything else.
TEST_F(LoginRoadsTest, MissingMarketListEndsTheLoginAndItsRenewal)
{
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    expectNoMarketEnd(waitForEnd({15}), "85260000001");
    // Let whatever the facade still had queued arrive.
    bussiness_test::CGuiWatchdog().run(std::chrono::milliseconds(300));
    // Looks at the whole list again after the extra wait, so a success or a second failure text
    // that arrived late is found too.
    for (const Status& seen : statuses()) {
        EXPECT_NE(seen.text, "初始化订阅/查询服务失败");
        EXPECT_NE(seen.status, 13);
    }
    // The timer object exists here because the login got as far as the user id, status 20. A login
    // that ends earlier leaves the pointer null, as the early-end tests check.
    ASSERT_NE(m_center->updateTokenTimer(), nullptr);
    EXPECT_FALSE(m_center->updateTokenTimer()->isActive());
    const auto calls = m_log->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StopTimers"), calls.end());
    // The tokens are held in two places, the authentication client and the user data of the data
    // center; both have to be emptied.
    EXPECT_TRUE(m_facade->getAuthClient()->getUserInfo()->access_token().empty());
    EXPECT_TRUE(m_facade->getAuthClient()->getUserInfo()->refresh_token().empty());
    EXPECT_TRUE(m_center->getDataCenter()->getUserData("")->getLoginToken()->access_token().empty());
}

TEST_F(LoginRoadsTest, FailedAccountQueryShowsItsStepAndStopsThere)
{
    // A nonzero result makes GetAccountInfo fail before it stores anything, so the road stops
    // right after the step text and status 7 is not sent.
    m_factory->m_middleOffice->m_nAccountResult = 502;
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    EXPECT_EQ(waitForEnd({15}), (std::vector<Status>{{4, "正在登录..."},
                                                    {6, "正在获取账号列表..."},
                                                    {20, "85260000001"},
                                                    {6, "正在获取用户信息、交易信息..."},
                                                    {15, "获取账号信息失败"}}));
    bussiness_test::CGuiWatchdog().run(std::chrono::milliseconds(300));
    // Still five entries after the additional 300 ms: no step behind the failed one has reported
    // anything.
    EXPECT_EQ(statuses().size(), 5u);
    auto calls = m_log->take();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "GetBatchStatus"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "QueryCustomCode ALL"), calls.end());
    EXPECT_FALSE(m_center->updateTokenTimer()->isActive());
    // The renewal timer's work after a failed login sends nothing.
    m_peer.reset();
    m_facade->RefreshToken("85260000001");
    // That nothing is sent cannot be awaited as an event, so the worker gets half a second in
    // which a request would have shown up.
    bussiness_test::CGuiWatchdog().run(std::chrono::milliseconds(500));
    EXPECT_TRUE(m_peer.requests().empty());
}

// One reply to the token request and the complete list of statuses it leads to. The name becomes
// part of the test's name, so it has to be unique within the table and made of letters and digits.
struct EarlyEndRow
{
    const char* name;
    json reply;
    std::vector<Status> statuses;
};

class PasswordLoginEnds : public LoginRoadsTest, public ::testing::WithParamInterface<EarlyEndRow>
{
};

TEST_P(PasswordLoginEnds, WithOneStatus)
{
    m_peer.script("POST", "/v2/token", replies({GetParam().reply}));
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    // The wait accepts each closing status of the table: 15 for a failure, 18 when an SMS code is
    // needed, 21 for the company case. Comparing the whole list shows that nothing else was sent.
    EXPECT_EQ(waitForEnd({15, 18, 21}), GetParam().statuses);
    // None of these logins reaches the user id, so no renewal timer has been made.
    EXPECT_EQ(m_center->updateTokenTimer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, PasswordLoginEnds,
    ::testing::Values(
        EarlyEndRow{"needSms", {{"code", 2011102}}, {{4, "正在登录..."}, {18, "需要请求手机验证码"}}},
        EarlyEndRow{"company",
                    tokenBody({{"company_list", {{{"id", 1}, {"uuid", "u"}}}}}),
                    {{4, "正在登录..."}, {21, ""}}},
        EarlyEndRow{"wrongPassword", {{"code", 2011104}}, {{4, "正在登录..."}, {15, "用户名密码不匹配"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginRoadsTest, SmsLoginContinuesOnAFirstLogin)
{
    configure("ZT");
    m_factory->m_middleOffice->m_bMarkets = true;
    // The code is -7 and not 200, yet the data carry tokens. The login has to walk the full road
    // and additionally leave isNeedSetPassword() set.
    m_peer.script(
        "POST", "/v2/token",
        replies({{{"code", -7}, {"data", {{"access_token", "acc-tok-7f3a"}, {"refresh_token", "r"}, {"expires_in", 60}}}}}));
    m_facade->UserSmsCodeLogin("85260000001", kSecrets[2], "");
    EXPECT_EQ(waitForEnd({15, 13}), successRoad("85260000001"));
    EXPECT_TRUE(m_facade->isNeedSetPassword());
}

TEST_F(LoginRoadsTest, QrLoginSendsOneSuccessSignal)
{
    std::vector<std::vector<int>> qrSignals;
    QObject::connect(
        m_facade.get(), &proxy::CProxyClient::sigGetQRCodeState, m_facade.get(),
        [&](int status, int err, QString) {
            // The direct connection runs this on the polling thread, so the list needs a lock; the
            // fixture's mutex serves for it.
            std::lock_guard<std::mutex> lock(m_mutex);
            qrSignals.push_back({status, err});
        },
        Qt::DirectConnection);
    // Builds one poll answer: the state goes into the data object beside whatever fields the
    // caller adds, such as the user id and tokens of state 2.
    const auto status = [](int value, json more = json::object()) {
        more["status"] = value;
        return json{{"code", 200}, {"data", more}};
    };
    // Four polls answer 0, 1, 0 and 2, and two signals are expected: {1, 0} and {2, 0}. State 0 is
    // not reported, neither at the start nor when it returns after 1.
    m_peer.script(
        "GET", "/v2/qrcode/status",
        replies({status(0), status(1), status(0),
                 status(2, {{"userId", "u55"}, {"access_token", "acc-tok-7f3a"}, {"refresh_token", "r"}, {"expires_in", 60}})}));
    m_facade->GetQRCodeState("STATE", "CODE");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (qrSignals.size() >= 2) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(qrSignals, (std::vector<std::vector<int>>{{1, 0}, {2, 0}}));
    configure("ZT");
    m_factory->m_middleOffice->m_bMarkets = true;
    // Uses the user id from the state 2 answer, whose data also hold the tokens; no token request
    // is scripted in this test.
    m_facade->QRCodeLogin("u55");
    EXPECT_EQ(waitForEnd({15, 13}), successRoad("u55", true));
}

TEST_F(LoginRoadsTest, AutomaticQrLoginContinuesOrAsksForANewScan)
{
    // On the worker: the GUI thread never waits for the renewal.
    m_peer.script("POST", "/v2/token", replies({{{"code", 2010115}}}));
    // The 0 says that the work was accepted, not that it succeeded: this renewal is refused, and
    // the refusal arrives as status 15. It comes without the usual 4, because the login road has
    // not begun.
    EXPECT_EQ(m_facade->QRcodeAutoLogin(kSecrets[4], "u56"), 0);
    EXPECT_EQ(waitForEnd({15}), (std::vector<Status>{{15, "自动登录失败,请重新扫码登录"}}));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.clear();
    }
    configure("ZT");
    m_factory->m_middleOffice->m_bMarkets = true;
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    EXPECT_EQ(m_facade->QRcodeAutoLogin(kSecrets[4], "u56"), 0);
    EXPECT_EQ(waitForEnd({15, 13}), successRoad("u56", true));
}

TEST_F(LoginRoadsTest, ContinuationWithoutUserDataEndsWithAnError)
{
    // No user data were stored for this id, so the road ends right after its first status.
    m_facade->QRCodeLogin("nobody");
    EXPECT_EQ(waitForEnd({15}), (std::vector<Status>{{4, "正在登录..."}, {15, "数据解析异常"}}));
}

TEST_F(LoginRoadsTest, OfflineAndZtLoginsCompleteAtOnce)
{
    configure("NO", 0);
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    // The offline road has just two statuses, and here 9 carries the watch-list text that the ZT
    // road sends with a 6.
    EXPECT_EQ(waitForEnd({13}), (std::vector<Status>{{9, "正在同步自选列表..."}, {13, "成功登录..."}}));
    EXPECT_EQ(m_facade->getLoginState(), 1);
    for (const std::string& call : m_log->take()) {
        EXPECT_EQ(call.find("QueryCustomCode"), std::string::npos);
    }
    // The offline login finishes without a single request to the authentication peer.
    EXPECT_TRUE(m_peer.requests().empty());
    const auto token = m_center->getDataCenter()->getUserData("85260000001")->getLoginToken();
    EXPECT_TRUE(utils::VerifyPasswordHash(kSecrets[0], token->psw()));

    configure("ZT", 0);
    m_statuses.clear();
    // The first login left the state at 1. Setting it back makes the check at the end show that
    // the second login set it itself.
    m_facade->setLoginState(0);
    m_factory->m_middleOffice->m_bMarkets = true;
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    EXPECT_EQ(waitForEnd({13, 15}), successRoad("85260000001"));
    EXPECT_EQ(m_facade->getLoginState(), 1);
}

TEST_F(LoginRoadsTest, FailedRenewalSendsOneExpiry)
{
    loginSuccessfully();
    m_peer.script("POST", "/v2/token", replies({{{"code", 2010115}}}));
    m_statuses.clear();
    // The success road was cleared just before, so the list compared next holds only what this
    // refused renewal sends: one 19 and no failure text.
    m_facade->RefreshToken("85260000001");
    EXPECT_EQ(waitForEnd({19}), (std::vector<Status>{{19, ""}}));
    // The renewal has to send the refresh token that the login received.
    EXPECT_EQ(m_peer.requests().back().param("refresh_token"), "ref-tok-91bd");
}

TEST_F(LoginRoadsTest, RepeatedUserIdKeepsOneRenewal)
{
    loginSuccessfully();
    // The login has already reported the user id once. If each report added its own timer
    // connection, a single tick would now send three requests in place of one.
    m_center->slotOnLoginStatus(proxy::PCS_USER_ID, "85260000001");
    m_center->slotOnLoginStatus(proxy::PCS_USER_ID, "85260000001");
    m_peer.reset();
    m_peer.script("POST", "/v2/token", replies({tokenBody({{"access_token", "new-acc-5c2e"}, {"expires_in", 7200}})}));
    QTimer* timer = m_center->updateTokenTimer();
    // Starting with 1 ms makes the timer fire at once and leaves a mark: the loop below ends when
    // the interval is no longer 1, which means that the tick was handled and the timer set anew.
    timer->start(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (timer->interval() == 1 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
    }
    // The renewal runs on the worker: give it time, then count the requests.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(m_peer.requests().size(), 1u);
    // The new interval belongs to the renewed token's 7200 seconds, so the short 1 ms interval
    // does not stay in force.
    EXPECT_EQ(timer->interval(), 5400000);
}

TEST_F(LoginRoadsTest, ResetsAndTheLockCheckReportTheirOwnSignals)
{
    std::vector<std::string> reports;
    std::mutex mutex;
    // Makes one recorder per signal. The name is captured by value because the parameter is gone
    // when the lambda runs; list and mutex are shared by reference and outlive the waits below.
    const auto report = [&](const char* name) {
        return [&reports, &mutex, name](int code, QString text) {
            std::lock_guard<std::mutex> lock(mutex);
            reports.push_back(std::string(name) + " " + std::to_string(code) + " " + text.toStdString());
        };
    };
    auto* facade = m_facade.get();
    QObject::connect(facade, &proxy::CProxyClient::sigFindPassWord, facade, report("phone"),
                     Qt::DirectConnection);
    QObject::connect(facade, &proxy::CProxyClient::sigFindEmailPassWord, facade, report("email"),
                     Qt::DirectConnection);
    QObject::connect(facade, &proxy::CProxyClient::sigLockLoginStatus, facade, report("lock"),
                     Qt::DirectConnection);
    // Returns a copy once enough reports are there, or what has come after 20 seconds. The lock is
    // released before each sleep so that the reporting thread can get in. No events need
    // processing, since the connections are direct.
    const auto waitReports = [&](size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (reports.size() >= count) {
                    return reports;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard<std::mutex> lock(mutex);
        return reports;
    };
    // Two replies for two resets in order: the first names a company and ends as status 21, the
    // second is refused with 2011213.
    m_peer.script("PUT", "/v2/password",
                  replies({tokenBody({{"company_list", {{{"id", 2}}}}}), {{"code", 2011213}}}));
    m_facade->FindPassword("85260000001", kSecrets[2], kSecrets[7], "");
    EXPECT_EQ(waitForEnd({21}), (std::vector<Status>{{21, ""}}));
    m_facade->FindEmailPassword("a@b.c", kSecrets[2], kSecrets[7], "u");
    // Exactly one report also shows that the phone reset, which ended in status 21, did not send
    // its own signal as well.
    EXPECT_EQ(waitReports(1), (std::vector<std::string>{"email 2011213 验证码不匹配"}));

    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    m_facade->LockLogin("85260000001", kSecrets[7], "");
    EXPECT_EQ(waitReports(2).back(), "lock 0 成功");
    // The lock check asks for a token like a login does but must not leave user data behind.
    EXPECT_FALSE(m_center->getDataCenter()->getUserData(""));
}

TEST(TokenRenewal, IntervalLeavesTimeAndNeverSpins)
{
    // Lifetime in seconds against interval in milliseconds. 7200 gives 5400 s, which is 1800 s
    // before the end; 3000 and 1800 give half, 1500 s and 900 s. Half of 100 would be 50 s, but
    // the result stays at 60 s, and so it does for 0 and -5, so the timer cannot fire without
    // pause.
    const struct
    {
        int overTime;
        int interval;
    } rows[] = {{7200, 5400000}, {3000, 1500000}, {1800, 900000}, {100, 60000}, {0, 60000}, {-5, 60000}};
    for (const auto& row : rows) {
        EXPECT_EQ(bussiness::CBussinessCenter::tokenRenewalIntervalMs(row.overTime), row.interval)
            << row.overTime;
    }
}

TEST_F(LoginRoadsTest, ReleaseEndsAQrWaitWithoutASignal)
{
    std::atomic<int> emitted{0};
    QObject::connect(
        m_facade.get(), &proxy::CProxyClient::sigGetQRCodeState, m_facade.get(),
        [&](int, int, QString) { ++emitted; }, Qt::DirectConnection);
    m_peer.script("GET", "/v2/qrcode/status", replies({{{"code", 200}, {"data", {{"status", 0}}}}}));
    m_facade->GetQRCodeState("STATE", "CODE");
    // The second request shows that the polling loop is really running; releasing earlier could
    // miss the case this test is about.
    while (m_peer.requests().size() < 2u) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_center->Release();
    auto calls = m_log->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StopTimers"), calls.end());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The count is taken after a pause that lets a poll already under way finish. At one poll
    // every 10 ms, a loop still alive would clearly raise it in the next 300 ms.
    const size_t polls = m_peer.requests().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(m_peer.requests().size(), polls);
    EXPECT_EQ(emitted.load(), 0);
    // A second Init after Release makes no second facade and no second status connection.
    m_center->Init();
    EXPECT_EQ(m_center->getProxyClient(), m_facade);
    configure("ZT");
    // Calls the slot directly, with no login before it, so a status list of exactly one 13 shows
    // that the second Init did not double the reporting.
    m_center->slotOnLoginStatus(proxy::PCS_CUSTOM_SYNCED, QString());
    EXPECT_EQ(statuses(), (std::vector<Status>{{13, "成功登录..."}}));
}

TEST_F(LoginRoadsTest, AuthCodeOtherThan200RenewsTheToken)
{
    loginSuccessfully();
    m_peer.reset();
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    // Code 200 comes first and must not cause a request. Both emits together have to give exactly
    // one, so a renewal for 200 would make the count two.
    emit m_factory->m_trade->sigAuthCode(200);
    emit m_factory->m_trade->sigAuthCode(401);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This wait processes no events, so the renewal has to get going without the GUI thread's
    // loop.
    while (m_peer.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Leaves time for a second, unwanted request before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(m_peer.requests().size(), 1u);
    EXPECT_EQ(m_peer.requests()[0].param("grant_type"), "refresh_token");
}

// ---- answers that must not log anyone in, and requests that never end ----

struct FailedTokenRow
{
    const char* name;
    json step;  // one scripted reply
    const char* text;
};

class FailedTokenAnswers : public LoginRoadsTest, public ::testing::WithParamInterface<FailedTokenRow>
{
};

TEST_P(FailedTokenAnswers, EndTheLoginWithTheUsersWords)
{
    m_peer.script("POST", "/v2/token", json::array({GetParam().step}));
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    EXPECT_EQ(waitForEnd({15}), (std::vector<Status>{{4, "正在登录..."}, {15, GetParam().text}}));
    EXPECT_FALSE(m_center->getDataCenter()->getUserData("85260000001"));
    EXPECT_EQ(m_center->updateTokenTimer(), nullptr);
    auto calls = m_log->take();
    // The log is searched for the exact string, so "SetUserData(none)" from a reset does not count
    // as handing over a user.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "SetUserData"), calls.end());
}

// The rows cover an answer without data, one without an access token, an unknown code, which is
// shown with its number, an HTTP error, which is shown by its status and not by its body, and a
// page that cannot be parsed.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailedTokenAnswers,
    ::testing::Values(FailedTokenRow{"withoutData", {{"body", {{"code", 200}}}}, "数据解析异常"},
                      FailedTokenRow{"withoutAccessToken",
                                     {{"body", tokenBody({{"refresh_token", "r"}, {"expires_in", 60}})}},
                                     "数据解析异常"},
                      FailedTokenRow{"unknownCode", {{"body", {{"code", 4242424}}}}, "登录失败（错误码 4242424）"},
                      FailedTokenRow{"badGateway",
                                     {{"status", 502}, {"reason", "Bad Gateway"}, {"body", "<html>502</html>"}},
                                     "服务器错误（502）"},
                      FailedTokenRow{"htmlPage", {{"body", "<html>maintenance</html>"}}, "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

// The token request is accepted and never answered: the GUI thread keeps running, and the login
// ends at the request's deadline.
TEST_F(LoginRoadsTest, UnansweredLoginEndsAtItsDeadline)
{
    m_facade->getAuthClient()->setRequestTimeoutSeconds(1);
    m_peer.script("POST", "/v2/token", json::array({{{"hang", true}}}));
    bussiness_test::CGuiWatchdog watchdog;
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    // Ends as soon as the second status is there; the 5 seconds are well above the request timeout
    // of 1 second, so they matter only when the deadline does not work.
    watchdog.run(std::chrono::seconds(5), [this] { return statuses().size() >= 2; });
    EXPECT_EQ(statuses(), (std::vector<Status>{{4, "正在登录..."}, {15, "网络连接超时"}}));
    // The largest gap between turns of the GUI loop shows whether the login waited on this thread:
    // blocking for the whole request would take about a second.
    EXPECT_LT(watchdog.largestGapMs(), bussiness_test::CGuiWatchdog::kFreeGapMs);
}

// "取消登录" releases the center: the running request is cancelled, its answer dropped, and the
// next login is the only one that reports.
TEST_F(LoginRoadsTest, CancelAbandonsTheRunningLogin)
{
    m_peer.script("POST", "/v2/token", json::array({{{"hang", true}}}));
    bussiness_test::CGuiWatchdog watchdog;
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    // Waits until the peer has received the request, so that Release meets a login in the middle
    // of its request and not one that has yet to start.
    watchdog.run(std::chrono::seconds(5), [this] { return !m_peer.requests().empty(); });
    ASSERT_EQ(m_peer.requests().size(), 1u);
    m_center->Release();
    m_center->Init();
    watchdog.run(std::chrono::milliseconds(500));
    // Only the opening status of the abandoned login is there. Neither a failure nor a timeout
    // text may follow from the cancelled request.
    EXPECT_EQ(statuses(), (std::vector<Status>{{4, "正在登录..."}}));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.clear();
    }
    configure("ZT");
    m_factory->m_middleOffice->m_bMarkets = true;
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    m_facade->UserLogin("85260000001", kSecrets[0], "");
    EXPECT_EQ(waitForEnd({15, 13}), successRoad("85260000001"));
    EXPECT_LT(watchdog.largestGapMs(), bussiness_test::CGuiWatchdog::kFreeGapMs);
}

// The caller operations asked for on the GUI thread run on the worker: the call returns at once.
TEST_F(LoginRoadsTest, CallerOperationsOnTheGuiThreadDoNotWait)
{
    m_peer.script("GET", "/v2/devices", json::array({{{"hang", true}}}));
    m_facade->getAuthClient()->setRequestTimeoutSeconds(1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_facade->VerUpgrade(), 0);
    EXPECT_EQ(m_facade->GetUserDevices(), 0);
    // VerUpgrade alone sleeps 500 ms and the devices request hangs until its 1 second timeout, so
    // staying below 100 ms is possible only if both run elsewhere.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    bussiness_test::CGuiWatchdog watchdog;
    // Polls the log, which take() does not empty, so the entry is still there for the check after
    // the wait.
    watchdog.run(std::chrono::seconds(3), [this] {
        const auto calls = m_log->take();
        return std::find(calls.begin(), calls.end(), "VerUpgrade") != calls.end();
    });
    const auto calls = m_log->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "VerUpgrade"), calls.end());
    EXPECT_EQ(m_peer.requests().size(), 1u);
    EXPECT_LT(watchdog.largestGapMs(), bussiness_test::CGuiWatchdog::kFreeGapMs);
    // Off the GUI thread the call is made where it is asked and gives its result.
    int result = 0;
    // On another thread the call blocks until the hanging request reaches its 1 second timeout and
    // returns that error. The join comes before result is read, so the plain int needs no lock.
    std::thread worker([&] { result = m_facade->GetUserDevices(); });
    worker.join();
    EXPECT_EQ(result, ETIMEDOUT);
}

}  // namespace
