/*
 * Drives the middle-office HTTP client against a scripted local peer and checks what every kind of
 * call shares. A test scripts a route, logs a user in where one is needed, calls the client, then
 * compares three things: the requests the peer recorded, the code returned, and what landed in the
 * user data. The header test runs the same query before login, with an empty token and with a full
 * one. The remaining tests cover result codes, refused requests, the two timers, the HK quote
 * level and two overlapping calls on separate threads.
 */
#include <QMetaMethod>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace {

using namespace zhongtai_test;
using bussiness_test::replies;

// One capture for the whole executable: no line may hold a token or the planted marker.
const ::testing::Environment* const kLogCapture =
    ::testing::AddGlobalTestEnvironment(new bussiness_test::CLogCapture);

const json kEmptyList = datasReply(json::array());

TEST_F(MiddleOfficeTest, CommonHeadersBeforeAndAfterTheUserIsKnown)
{
    // One scripted reply serves all three queries below, so the requests can differ only through
    // the login state.
    m_peer.script("GET", "/account/norva/optional/query", replies({kEmptyList}));
    EXPECT_FALSE(m_client->isReady());
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    login("");  // an empty token still sends the prefix
    EXPECT_TRUE(m_client->isReady());
    EXPECT_EQ(zhongtai::CZhongTaiHttpClient::commonHeads().at(1).value, "Bearer ");
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    login();  // a renewed token goes out with the next request
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);

    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The request object's own two headers, then its map in byte order of the names.
    using Names = std::vector<std::string>;
    // Before login neither Authorization nor Device-Id is sent. Byte order puts capitals ahead of
    // small letters, which is why accept comes last.
    EXPECT_EQ(headerNames(requests[0]),
              (Names{"Host", "Connection", "Content-Type", "Platform", "Request-Origion", "Version", "accept"}));
    EXPECT_EQ(headerNames(requests[1]), (Names{"Host", "Connection", "Authorization", "Content-Type", "Device-Id",
                                               "Platform", "Request-Origion", "Version", "accept"}));
    // The stand-in trims the blank that ends the value; the table holds it.
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer");
    EXPECT_EQ(requests[2].header("Authorization"), std::string("Bearer ") + kAccessToken);
    EXPECT_EQ(requests[2].header("Device-Id"), "DEV-42");
    EXPECT_EQ(requests[2].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[2].header("Platform"), "PC");
    EXPECT_EQ(requests[2].header("Version"), "v1.0.0");
    EXPECT_EQ(requests[2].header("Request-Origion"), "SwaggerBootstrapUi");
    EXPECT_EQ(requests[2].header("accept"), "*/*");
    EXPECT_EQ(requests[2].header("Access-Key"), "<none>");
    EXPECT_EQ(requests[2].header("Content-Length"), "<none>");
}

// One result of the common check, as QueryCustomCode reports it.
struct ResultRow
{
    const char* name;
    json reply;      // empty: no script
    std::string account;  // "": the stand-in
    // Expected twice: as the return value of the query and again from GetLastErrMsg on the same
    // thread.
    int result;
    bool stored;
};

class MiddleOfficeResults : public MiddleOfficeTest, public ::testing::WithParamInterface<ResultRow>
{
};

TEST_P(MiddleOfficeResults, QueryGivesTheCheckedCode)
{
    const ResultRow& row = GetParam();
    // An empty account keeps the fixture's address, "-" configures an empty base address, and
    // other text is used as the address itself.
    if (!row.account.empty()) {
        configure(1, 1, row.account == "-" ? std::string() : row.account);
    }
    auto user = login();
    if (!row.reply.is_null()) {
        m_peer.script("GET", "/account/norva/optional/query", json::array({row.reply}));
    }
    EXPECT_EQ(m_client->QueryCustomCode("ALL"), row.result);
    std::string text;
    EXPECT_EQ(m_client->GetLastErrMsg(text), row.result);
    EXPECT_EQ(tradehelper::GetCustomCodeList(user, typeId<datacenter::CCustomCode>()).size(), row.stored ? 1u : 0u);
}

const json kOneEntry = datasReply(json::array({watchEntry("00700", "SEHK", "HK_STOCK", 7)}));

// A failing HTTP status wins over the body: the 503 row carries an envelope that is good with
// status 200, yet gives 503 and stores nothing. An envelope code other than 200 is returned as it
// is, and a body that does not parse gives -4. A body without a code gives 0 but stores nothing,
// so 0 alone does not prove that data arrived. 111 is the Linux errno for a refused connection,
// while -1 marks a request that was not sent.
INSTANTIATE_TEST_SUITE_P(
    Replies, MiddleOfficeResults,
    ::testing::Values(
        ResultRow{"Ok", replyOf(200, kOneEntry), "", 0, true},
        ResultRow{"EnvelopeCode500", replyOf(200, {{"code", 500}, {"data", kOneEntry["data"]}}), "", 500, false},
        ResultRow{"NotJson", replyOf(200, "nope"), "", -4, false},
        ResultRow{"MsgWithoutCode", replyOf(200, {{"msg", "x"}, {"data", kOneEntry["data"]}}), "", 0, false},
        ResultRow{"ArrayBody", replyOf(200, json::array({1})), "", 0, false},
        ResultRow{"Status503", replyOf(503, kOneEntry, "Busy"), "", 503, false},
        ResultRow{"ClosedPort", json(), "http://127.0.0.1:1/account", 111, false},
        ResultRow{"EmptyBaseAddress", json(), "-", -1, false},
        ResultRow{"PlainHttpElsewhere", json(), "http://192.0.2.1/account", -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiddleOfficeTest, UnsafeHeaderValueIsNeverSent)
{
    // The CR LF would end the Authorization line and begin another header. Both calls give -1 and
    // the peer sees no request at all, not even one with the value cut.
    login(std::string(kAccessToken) + "\r\nX-Evil: 1");
    EXPECT_EQ(m_client->QueryCustomCode("ALL"), -1);
    EXPECT_EQ(m_client->GetAccountInfo(), -1);
    EXPECT_TRUE(m_peer.requests().empty());
}

TEST_F(MiddleOfficeTest, TimersAndSignalsAsDeclared)
{
    EXPECT_EQ(m_client->deviceTimer().objectName(), "CZhongTaiHttpClient");
    EXPECT_EQ(m_client->deviceTimer().interval(), 20000);
    EXPECT_EQ(m_client->noticeTimer().objectName(), "CZhongTaiHttpClientNoticeTimer");
    EXPECT_EQ(m_client->noticeTimer().interval(), 60000);
    EXPECT_FALSE(m_client->deviceTimer().isActive());
    EXPECT_FALSE(m_client->noticeTimer().isActive());

    m_client->StartTimers();
    EXPECT_TRUE(m_client->deviceTimer().isActive());
    EXPECT_TRUE(m_client->noticeTimer().isActive());
    // Lets some of the 20000 ms period pass. Had the second StartTimers restarted the timer, the
    // remaining time would jump back up towards the full period and exceed the value read here.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int before = m_client->deviceTimer().remainingTime();
    m_client->StartTimers();  // a running timer keeps its period
    EXPECT_LE(m_client->deviceTimer().remainingTime(), before);
    m_client->StopNoticeTimer();
    EXPECT_TRUE(m_client->deviceTimer().isActive());
    EXPECT_FALSE(m_client->noticeTimer().isActive());
    m_client->StartTimers();
    m_client->StopTimers();
    EXPECT_FALSE(m_client->deviceTimer().isActive());
    EXPECT_FALSE(m_client->noticeTimer().isActive());

    // indexOfSignal looks a signal up by its signature text and gives -1 when there is none, so a
    // renamed signal or a changed argument type shows up here even if this test still compiles.
    const QMetaObject* meta = m_client->metaObject();
    EXPECT_TRUE(m_client->qt_metacast("norva::pylon::zhongtai::CZhongTaiHttpClient") != nullptr);
    for (const char* signal : {"ChangeQuoteLevel()", "ChangeQuoteDevicesignal()", "NewDeviceLoginsignal(QString)",
                               "UpdateCountUI()", "UpdateNoticeUI()"}) {
        const int index = meta->indexOfSignal(signal);
        EXPECT_GE(index, 0) << signal;
    }

    // The constructor takes the device interval first and the notice interval second, both in
    // milliseconds.
    zhongtai::CZhongTaiHttpClient custom(50, 70);
    EXPECT_EQ(custom.deviceTimer().interval(), 50);
    EXPECT_EQ(custom.noticeTimer().interval(), 70);
}

TEST_F(MiddleOfficeTest, NewDeviceNoticeNeedsTheFlagAndAPlatform)
{
    auto user = login();
    int emitted = 0;
    QObject::connect(m_client.get(), &zhongtai::CZhongTaiHttpClient::NewDeviceLoginsignal,
                     [&emitted](const QString&) { ++emitted; });
    // The flag alone is not enough: with no device reply yet there is no platform to announce, so
    // the call emits nothing.
    user->setNewDeviceAccess(true);
    m_client->NotifyNewDeviceLogin();  // no platform known yet
    EXPECT_EQ(emitted, 0);
}

TEST_F(MiddleOfficeTest, HkQuoteLevelFollowsTheUsersRights)
{
    auto user = login();
    // -1 means no level-1 permission and gives quote level 0; a count of 3 gives level 1. Each of
    // the two update methods is used once to work the level out again.
    user->setHKLevel1Count(-1);
    m_client->UpdateHkQuoteLevel();
    EXPECT_EQ(m_client->hkQuoteLevel(), 0);
    user->setHKLevel1Count(3);
    m_client->UpdateHKMarketLevel();
    EXPECT_EQ(m_client->hkQuoteLevel(), 1);
}

// A slow reply on one thread and a fast one on another: each call sees its own body, result and
// message.
TEST_F(MiddleOfficeTest, ConcurrentCallsKeepTheirOwnReplies)
{
    auto user = login();
    // Replies are handed out in order of arrival: the first request gets the one delayed by 200
    // ms, the second gets the 401.
    m_peer.script("GET", "/account/norva/optional/query",
                  json::array({{{"delay", 200}, {"body", datasReply(json::array({watchEntry("00700", "SEHK", "ALL", 1)}))}},
                               {{"status", 401}, {"reason", "Token Gone"}, {"body", {{"code", 401}}}}}));
    // -100 and "unset" match no expected outcome, so a value that was never written cannot pass
    // for a result.
    int slowResult = -100;
    int slowCode = -100;
    std::string slowText = "unset";
    std::atomic<bool> slowDone{false};
    std::thread slow([&]() {
        slowResult = m_client->QueryCustomCode("ALL");
        slowCode = m_client->GetLastErrMsg(slowText);
        slowDone = true;
    });
    // Waits up to 500 * 5 ms = 2.5 s until the peer has the slow request. Without this the fast
    // thread could arrive first and take the delayed reply.
    for (int i = 0; i < 500 && m_peer.requests().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    int fastResult = -100;
    int fastCode = -100;
    std::string fastText;
    std::thread fast([&]() {
        fastResult = m_client->QueryCustomCode("FOREX");
        // The message is read on the thread that made the query, as the slow thread does too; that
        // is what shows each caller gets its own.
        fastCode = m_client->GetLastErrMsg(fastText);
    });
    fast.join();
    // The slow call must still be running here. If calls waited for one another, the fast one
    // could only end after it.
    EXPECT_FALSE(slowDone.load());
    slow.join();
    EXPECT_EQ(fastResult, 401);
    EXPECT_EQ(fastCode, 401);
    EXPECT_EQ(fastText, "Token Gone");
    EXPECT_EQ(slowResult, 0);
    EXPECT_EQ(slowCode, 0);
    EXPECT_EQ(slowText, "");
    EXPECT_TRUE(stored(user, "SEHK_00700"));
}

}  // namespace
