/*
 * Checks the calls that surround a login: agreement status, declarations, the device check, HK
 * level-1 permission and notices. Each test scripts the peer's routes, logs in, calls the client,
 * then compares the request sent, the user data, the signals emitted and, for the device check,
 * the settings file. These parts act on one another: a new-device reply writes the setting,
 * triggers a level-1 query and stops the device timer, and the stored setting decides how the next
 * check is sent. Replies that are incomplete or of the wrong type must leave earlier records
 * alone. The last tests let the peer hang, to show that timer checks leave the GUI thread free and
 * that a request can be cancelled.
 */
#include <QCoreApplication>

#include <thread>

#include "tests/bussiness/support/gui_watchdog.h"
#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace {

using namespace zhongtai_test;
using bussiness_test::replies;
using Names = std::vector<std::string>;

// Every signal of the client, in the order emitted.
class SignalRecorder
{
public:
    // Connections made without a receiver object are direct: the lambda runs in the thread that
    // emits, before the client goes on. That gives the exact order of emission with no event loop.
    // A test that makes the client emit on a worker must join it before calling take().
    explicit SignalRecorder(zhongtai::CZhongTaiHttpClient* client)
    {
        using Client = zhongtai::CZhongTaiHttpClient;
        QObject::connect(client, &Client::ChangeQuoteLevel, [this] { m_names.push_back("ChangeQuoteLevel"); });
        QObject::connect(client, &Client::ChangeQuoteDevicesignal,
                         [this] { m_names.push_back("ChangeQuoteDevicesignal"); });
        QObject::connect(client, &Client::UpdateCountUI, [this] { m_names.push_back("UpdateCountUI"); });
        QObject::connect(client, &Client::UpdateNoticeUI, [this] { m_names.push_back("UpdateNoticeUI"); });
        QObject::connect(client, &Client::NewDeviceLoginsignal, [this](const QString& platform) {
            m_names.push_back("NewDeviceLoginsignal:" + platform.toStdString());
        });
    }
    // Hands out the names and leaves the list empty, so each call covers only the signals since
    // the one before.
    Names take() { return std::exchange(m_names, {}); }

private:
    Names m_names;
};

class LoginChecksTest : public MiddleOfficeTest
{
protected:
    void SetUp() override
    {
        // The base part runs first, so that the recorder connects to the client the tests will
        // use.
        MiddleOfficeTest::SetUp();
        m_signals = std::make_unique<SignalRecorder>(m_client.get());
    }

    // The "Device" key of the settings file as Python's configparser reads it; "absent" without.
    std::string storedDevice() const
    {
        // Reads the file itself instead of asking the settings object, so it proves that the value
        // was written out. The fallback covers a missing section as well as a missing key, and
        // end='' keeps a line break out of the comparison.
        return python("import configparser,sys\nc=configparser.ConfigParser()\nc.read(sys.argv[1])\n"
                      "print(c.get('Common','Device',fallback='absent'),end='')",
                      {QString::fromStdString(m_settingsPath)});
    }
    // "absent": a settings file without the key.
    void setDevice(const std::string& value)
    {
        auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
        if (value == "absent") {
            // The path member has to move along with the settings object, or storedDevice() would
            // go on reading the old file.
            m_settingsPath = settingsFile() + ".fresh.ini";
            settings->initSettings(m_settingsPath);
        } else {
            // std::stoi throws on text that is not a number, so apart from "absent" the rows may
            // hold only numbers.
            settings->setDevice(std::stoi(value));
        }
    }
    // A user whose "sub" rights grant real-time HK quotes.
    void grantRealHk(const std::shared_ptr<datacenter::CUserData>& user)
    {
        auto market = std::make_shared<datacenter::CMarket>();
        market->set_market("sub");
        auto* right = market->add_rights();
        right->set_markettype("HK_STOCK");
        right->set_type("REAL");
        user->setData(typeId<datacenter::CMarket>(), "sub", market);
        // Has the client work out its level from the new right. The new-device test then finds
        // level 2, which a level-1 count alone does not give.
        m_client->UpdateHkQuoteLevel();
    }
    json level1Reply(json count) { return {{"code", 200}, {"data", {{"count", std::move(count)}}}}; }

    std::string m_settingsPath = settingsFile();
    std::unique_ptr<SignalRecorder> m_signals;
};

// ---- agreements and declarations ----

const char* const kStatusBody =
    R"({"deviceCode":"","items":[{"clauseVersion":"","type":"US_LOGIN_AGREEMENT"},)"
    R"({"clauseVersion":"","type":"FUTURE_SUBSCRIBE_AGREEMENT"}],"platform":"PC","platformVersion":"2.7.14"})";

json statusReply(json data, int code = 200)
{
    return {{"code", code}, {"data", std::move(data)}};
}

TEST_F(LoginChecksTest, BatchStatusSendsTheFixedBodyAndStoresTheReplyInItsOrder)
{
    auto user = login();
    // The reply lists the futures agreement first, the reverse of the request, so a record built
    // in request order would fail the checks on items(0) and items(1).
    m_peer.script("POST", "/account/agreement/batch/status",
                  replies({statusReply({{"needAgreeAble", true},
                                        {"items", json::array({{{"clauseVersion", "3"}, {"needAgreeAble", true},
                                                                {"type", "FUTURE_SUBSCRIBE_AGREEMENT"}},
                                                               {{"clauseVersion", "1"}, {"needAgreeAble", false},
                                                                {"type", "US_LOGIN_AGREEMENT"}}})}})}));
    ASSERT_EQ(m_client->GetBatchStatus(), 0);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/account/agreement/batch/status");
    // The text is compared whole, which fixes the member order too: names are sorted within each
    // object, while the items array keeps the order US, then FUTURE.
    EXPECT_EQ(requests[0].body, kStatusBody);
    EXPECT_EQ(headerNames(requests[0]), (Names{"Host", "Connection", "Authorization", "Content-Type", "Device-Id",
                                               "Platform", "Request-Origion", "Version", "accept", "Content-Length"}));
    // The record is looked up by the user's name, and platform comes out as PC although the reply
    // has no such member.
    const auto record = user->getDataAs<datacenter::CBatchAgreementInfo>(
        typeId<datacenter::CBatchAgreementInfo>(), "85260000001");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->user_name(), "85260000001");
    EXPECT_EQ(record->platform(), "PC");
    EXPECT_EQ(record->devicecode(), "");
    EXPECT_TRUE(record->needagreeable());
    ASSERT_EQ(record->items_size(), 2);
    EXPECT_EQ(record->items(0).type(), "FUTURE_SUBSCRIBE_AGREEMENT");
    EXPECT_EQ(record->items(0).clauseversion(), "3");
    EXPECT_TRUE(record->items(0).needagreeable());
    EXPECT_EQ(record->items(1).type(), "US_LOGIN_AGREEMENT");
    EXPECT_FALSE(record->items(1).needagreeable());
}

struct StatusRow
{
    const char* name;
    json reply;
    // Result of the second call; the first one must succeed, since it plants the record.
    int result;
    int items;  // -1: the earlier record stays
};

class BatchStatusReplies : public LoginChecksTest, public ::testing::WithParamInterface<StatusRow>
{
};

TEST_P(BatchStatusReplies, StoreOnlyAWholeReply)
{
    auto user = login();
    // Differs from the rows in all that is checked: one item, version 9 and a false flag. An
    // untouched record can thus be told from a replaced one.
    const json earlier = statusReply({{"needAgreeAble", false},
                                      {"items", json::array({{{"clauseVersion", "9"}, {"needAgreeAble", false},
                                                              {"type", "US_LOGIN_AGREEMENT"}}})}});
    m_peer.script("POST", "/account/agreement/batch/status", replies({earlier, GetParam().reply}));
    ASSERT_EQ(m_client->GetBatchStatus(), 0);
    EXPECT_EQ(m_client->GetBatchStatus(), GetParam().result);
    const auto record = user->getDataAs<datacenter::CBatchAgreementInfo>(
        typeId<datacenter::CBatchAgreementInfo>(), "85260000001");
    ASSERT_TRUE(record);
    if (GetParam().items < 0) {
        EXPECT_EQ(record->items_size(), 1);
        EXPECT_EQ(record->items(0).clauseversion(), "9");
    } else {
        EXPECT_EQ(record->items_size(), GetParam().items);
        // Every row that stores has needAgreeAble true where the earlier record has false, so the
        // flag shows the replacement even when the new record has no items.
        EXPECT_TRUE(record->needagreeable());
    }
}

// Missing items, or items that are not an array, count as an empty list and the record is still
// replaced. A flag of the wrong type or an item without a type rejects the whole reply. Result and
// storing are separate: code 0 returns 0 like a success, yet the record is replaced only for code
// 200.
INSTANTIATE_TEST_SUITE_P(
    Replies, BatchStatusReplies,
    ::testing::Values(
        StatusRow{"OnlyNeedAgreeAble", statusReply({{"needAgreeAble", true}}), 0, 0},
        StatusRow{"ItemsNotAnArray", statusReply({{"needAgreeAble", true}, {"items", "x"}}), 0, 0},
        StatusRow{"CodeZero", statusReply({{"needAgreeAble", true}}, 0), 0, -1},
        StatusRow{"DataNull", {{"code", 200}, {"data", nullptr}}, 0, -1},
        StatusRow{"NeedAgreeAbleAsText", statusReply({{"needAgreeAble", "true"}}), 0, -1},
        StatusRow{"ItemWithoutType",
                  statusReply({{"needAgreeAble", true},
                               {"items", json::array({{{"clauseVersion", ""}, {"needAgreeAble", true}}})}}),
                  0, -1},
        StatusRow{"EnvelopeError", statusReply({{"needAgreeAble", true}}, 500), 500, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginChecksTest, DeclarationPostsSendTheirBodiesAndRefreshTheStatus)
{
    login();
    const json ok = {{"code", 200}};
    // Each successful futures agreement and identification asks for the status again, so this
    // route must be scripted too. Due diligence does not, which makes five requests: 2 + 2 + 1.
    m_peer.script("POST", "/account/agreement/batch/status", replies({statusReply({{"needAgreeAble", false}})}));
    for (const char* path : {"/account/norva/futures/agreement", "/account/norva/futures/identification",
                             "/account/norva/due-diligence/application"}) {
        m_peer.script("POST", path, replies({ok}));
    }
    auto agreement = std::make_shared<datacenter::CFutureAgreementInfo>();
    agreement->set_name(kBodyMarker);  // typed by the user: never logged
    agreement->set_address("Flat 8");
    auto identification = std::make_shared<datacenter::CIdentificationInfo>();
    identification->set_isbusiness(true);
    identification->set_isyes(true);
    identification->set_isread(true);
    identification->set_user_name("85260000001");
    identification->set_profession(kBodyMarker);
    identification->set_futureswork("BE_EMPLOYED");
    auto diligence = std::make_shared<datacenter::CDueDiligenceInfo>();
    diligence->set_filediff("IDENTICAL");

    EXPECT_EQ(m_client->FuturesAgreement(agreement), 0);
    // Passed as the protobuf base type, to use the overload that must find the concrete record
    // type itself.
    m_client->UsStockIdentification(std::shared_ptr<google::protobuf::Message>(identification));
    EXPECT_EQ(m_client->DueDiligence(diligence), 0);

    const auto requests = m_peer.requests();
    std::vector<std::string> targets;
    for (const auto& request : requests) {
        targets.push_back(request.target);
    }
    EXPECT_EQ(targets, (Names{"/account/norva/futures/agreement", "/account/agreement/batch/status",
                              "/account/norva/futures/identification", "/account/agreement/batch/status",
                              "/account/norva/due-diligence/application"}));
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].body, std::string(R"({"address":"Flat 8","platform":"PC","platformVersion":"2.7.14",)") +
                                    R"("userName":")" + kBodyMarker + R"("})");
    // isread and user_name are set on the record but do not appear in the body. Flags and texts
    // left unset are still sent, as false and "".
    EXPECT_EQ(requests[2].body,
              std::string(R"({"companyAddress":"","companyIndustry":"","companyname":"","futuresWork":"BE_EMPLOYED",)") +
                  R"("isBusiness":true,"isNeedRegister":false,"isNonPersonalUse":false,"isPartner":false,)" +
                  R"("isSame":false,"isSureNonProfessionalUser":false,"isYes":true,"platform":"PC",)" +
                  R"("platformVersion":"2.7.14","profession":")" + kBodyMarker + R"("})");
    // The parsed size guards the member count apart from the text: 14 names, with platform and
    // platformVersion among them.
    EXPECT_EQ(json::parse(requests[2].body).size(), 14u);
    EXPECT_EQ(requests[4].body, R"({"fileDiff":"IDENTICAL"})");
    EXPECT_EQ(requests[0].header("Request-Origion"), "SwaggerBootstrapUi");
    EXPECT_EQ(requests[0].header("Accept-Language"), "<none>");
}

TEST_F(LoginChecksTest, DeclarationPostsThatFailOrCannotBeBuilt)
{
    login();
    // Only this route is scripted. The envelope code 500 becomes the result and must stop the call
    // before its status query.
    m_peer.script("POST", "/account/norva/futures/agreement",
                  json::array({replyOf(200, {{"code", 500}, {"msg", "no"}})}));
    auto agreement = std::make_shared<datacenter::CFutureAgreementInfo>();
    agreement->set_name("Tai Man");
    EXPECT_EQ(m_client->FuturesAgreement(agreement), 500);  // and no status query after it

    // Null records, and a record of another type, send nothing.
    EXPECT_EQ(m_client->FuturesAgreement(std::shared_ptr<datacenter::CFutureAgreementInfo>()), 0);
    EXPECT_EQ(m_client->UsStockIdentification(std::shared_ptr<datacenter::CIdentificationInfo>()), 0);
    EXPECT_EQ(m_client->DueDiligence(std::shared_ptr<datacenter::CDueDiligenceInfo>()), 0);
    // The record is an agreement, not a due-diligence record, so the base-type overload finds
    // nothing to send.
    m_client->DueDiligence(std::shared_ptr<google::protobuf::Message>(agreement));

    // A text that is not UTF-8 cannot be written: a failure, not a success.
    auto broken = std::make_shared<datacenter::CFutureAgreementInfo>();
    // The bytes ff and fe occur in no UTF-8 text, and the c3 used below is a lead byte without its
    // continuation byte. Neither can be written as JSON, so both calls give -1 and send nothing.
    broken->set_address("\xff\xfe");
    EXPECT_EQ(m_client->FuturesAgreement(broken), -1);
    auto diligence = std::make_shared<datacenter::CDueDiligenceInfo>();
    diligence->set_filediff("\xc3");
    EXPECT_EQ(m_client->DueDiligence(diligence), -1);

    const auto requests = m_peer.requests();
    // Of the seven calls above only the first reached the peer; one request in all proves that for
    // the null, mismatched and unwritable records together.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/account/norva/futures/agreement");
}

// ---- device-login check ----

json deviceReply(json data, int code = 200)
{
    return {{"code", code}, {"data", std::move(data)}};
}

struct DeviceRow
{
    const char* name;
    const char* stored;  // "Device" before the check, "absent" for none
    // Whether the check under test is the client's first; if not, the test makes another one
    // before it.
    bool firstCheck;
    // Expected "refresh" member of the request body: MANUAL or TIMER.
    const char* refresh;
    // "Device" in the file after the check.
    const char* after;
};

class DeviceRefresh : public LoginChecksTest, public ::testing::WithParamInterface<DeviceRow>
{
};

TEST_P(DeviceRefresh, RefreshFollowsTheSettingAndTheFirstCheck)
{
    const DeviceRow& row = GetParam();
    const json quiet = deviceReply({{"newDeviceAccess", false}});
    m_peer.script("POST", "/account/device/login/check/id", replies({quiet}));
    login();
    // Uses up the first check. The reset then drops that request from the peer's record, so the
    // size of 1 below counts only the check under test, and the route is scripted again.
    if (!row.firstCheck) {
        ASSERT_EQ(m_client->QuereyDeveiceLevel(), 0);
        m_peer.reset();
        m_peer.script("POST", "/account/device/login/check/id", replies({quiet}));
    }
    // Must follow the earlier check, because a reply without a new device writes 0 and would
    // overwrite the value planted here.
    setDevice(row.stored);
    ASSERT_EQ(m_client->QuereyDeveiceLevel(), 0);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/account/device/login/check/id");
    EXPECT_EQ(requests[0].body, std::string(R"({"deviceId":"DEV-42","platform":"PC","refresh":")") + row.refresh +
                                    R"(","version":"2.7.14"})");
    EXPECT_EQ(requests[0].header("Accept-Language"), "zh-CN");
    EXPECT_EQ(requests[0].header("Request-Origion"), "SwaggerBootstrapUi");
    EXPECT_EQ(storedDevice(), row.after);
}

// TIMER is sent only when the check is not the first and the setting is not 1; an absent key
// counts like 0. So a stored 0 gives MANUAL on the first check and TIMER on a later one, while a
// stored 1 gives MANUAL even later. Every row ends with 0, since the reply reports no new device.
INSTANTIATE_TEST_SUITE_P(Settings, DeviceRefresh,
                         ::testing::Values(DeviceRow{"FirstWithZero", "0", true, "MANUAL", "0"},
                                           DeviceRow{"LaterWithZero", "0", false, "TIMER", "0"},
                                           DeviceRow{"LaterAbsent", "absent", false, "TIMER", "0"},
                                           DeviceRow{"FirstAbsent", "absent", true, "MANUAL", "0"},
                                           DeviceRow{"LaterAfterNewDevice", "1", false, "MANUAL", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginChecksTest, DeviceCheckBeforeTheUserIsKnownSendsNothing)
{
    m_peer.script("POST", "/account/device/login/check/id", replies({deviceReply({{"newDeviceAccess", false}})}));
    setDevice("0");
    // Without a user both calls give -1 before anything is sent. The refused attempt must not
    // count as the first check, which is why the one after login still says MANUAL.
    EXPECT_EQ(m_client->QuereyDeveiceLevel(), -1);
    EXPECT_EQ(m_client->QuereyNotice(), -1);
    EXPECT_TRUE(m_peer.requests().empty());
    login();
    ASSERT_EQ(m_client->QuereyDeveiceLevel(), 0);  // still the first one
    EXPECT_EQ(json::parse(m_peer.requests().at(0).body)["refresh"], "MANUAL");
}

TEST_F(LoginChecksTest, NewDeviceReplyRunsItsStepsInOrder)
{
    auto user = login();
    // Level 2 is one of the two conditions for isMarketRelegation=true; the new-device flag from
    // the reply is the other. Without this right the nested request would say false.
    grantRealHk(user);
    ASSERT_EQ(m_client->hkQuoteLevel(), 2);
    m_peer.script("GET", "/account/norva/hk-stock/level-1/info", replies({level1Reply(3)}));
    // The first reply names a platform, the second leaves it out; both report a new device.
    m_peer.script("POST", "/account/device/login/check/id",
                  replies({deviceReply({{"newDeviceAccess", true}, {"platform", "iPhone 15"}}),
                           deviceReply({{"newDeviceAccess", true}})}));
    m_client->StartTimers();
    ASSERT_EQ(m_client->QuereyDeveiceLevel(), 0);

    // The order is part of the check. A level-1 info reply with a positive count emits one
    // UpdateCountUI, so the nested query accounts for one of the two, and the announcement comes
    // last, after the count and quote signals.
    EXPECT_EQ(m_signals->take(), (Names{"UpdateCountUI", "ChangeQuoteDevicesignal", "UpdateCountUI",
                                       "NewDeviceLoginsignal:iPhone 15"}));
    EXPECT_TRUE(user->isNewDeviceAccess());
    EXPECT_EQ(user->getHKLevel1Count(), 3);
    EXPECT_EQ(storedDevice(), "1");
    // Finding a new device stops the device timer only; the notice timer goes on.
    EXPECT_FALSE(m_client->deviceTimer().isActive());
    EXPECT_TRUE(m_client->noticeTimer().isActive());
    auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The nested query asks with demotion: a level-2 user on a new device.
    EXPECT_EQ(requests[1].target, "/account/norva/hk-stock/level-1/info?isMarketRelegation=true");

    // Announced again once the main window listens.
    m_client->NotifyNewDeviceLogin();
    EXPECT_EQ(m_signals->take(), (Names{"NewDeviceLoginsignal:iPhone 15"}));

    // Without a platform: the steps run, no announcement, the old text stays.
    m_client->StartTimers();
    ASSERT_EQ(m_client->QuereyDeveiceLevel(), 0);
    // Index 2 is the second device check, since 0 was the first and 1 its nested query. It says
    // MANUAL although it is not the first, because the first reply stored 1.
    EXPECT_EQ(json::parse(m_peer.requests().at(2).body)["refresh"], "MANUAL");
    EXPECT_EQ(m_signals->take(), (Names{"UpdateCountUI", "ChangeQuoteDevicesignal", "UpdateCountUI"}));
    EXPECT_FALSE(m_client->deviceTimer().isActive());
    // The reply without a platform did not clear the text, so a repeated announcement still names
    // the iPhone.
    m_client->NotifyNewDeviceLogin();
    EXPECT_EQ(m_signals->take(), (Names{"NewDeviceLoginsignal:iPhone 15"}));
    m_client->StopTimers();
}

TEST_F(LoginChecksTest, DeviceRepliesThatChangeNothing)
{
    auto user = login();
    // In order: no new device although a platform is named, null data, an array in place of the
    // object, a null flag, a true flag under code 0, and a flag given as text. Only a real boolean
    // true under code 200 counts as a new device.
    m_peer.script("POST", "/account/device/login/check/id",
                  replies({deviceReply({{"newDeviceAccess", false}, {"platform", "iPad"}}), deviceReply(nullptr),
                           deviceReply(json::array({json{{"newDeviceAccess", true}}})),
                           deviceReply({{"newDeviceAccess", nullptr}}), deviceReply({{"newDeviceAccess", true}}, 0),
                           deviceReply({{"newDeviceAccess", "yes"}})}));
    m_client->StartTimers();
    // The bound matches the six replies above; a case added there needs one more round here and
    // one more request below.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m_client->QuereyDeveiceLevel(), 0) << i;
    }
    EXPECT_EQ(m_signals->take(), Names{});
    EXPECT_FALSE(user->isNewDeviceAccess());
    // Still running, which shows that no reply was taken for a new device.
    EXPECT_TRUE(m_client->deviceTimer().isActive());
    EXPECT_EQ(storedDevice(), "0");
    EXPECT_EQ(m_peer.requests().size(), 6u);  // no nested query
    m_client->StopTimers();
}

// The login sequence's check runs on the facade's worker while the timers are stopped; they stay
// stopped until they are started, then run again.
TEST_F(LoginChecksTest, NewDeviceOnTheLoginThreadLeavesTheTimersToTheirStart)
{
    login();
    m_peer.script("GET", "/account/norva/hk-stock/level-1/info", replies({level1Reply(1)}));
    m_peer.script("POST", "/account/device/login/check/id",
                  replies({deviceReply({{"newDeviceAccess", true}, {"platform", "Web"}})}));
    int result = -100;
    // The timers live in the test's thread, and Qt does not allow a timer to be stopped from
    // another one. The new-device step therefore has to work from this worker without touching
    // them directly.
    std::thread worker([&] { result = m_client->QuereyDeveiceLevel(); });
    worker.join();
    EXPECT_EQ(result, 0);
    // Delivers whatever the worker left queued for this thread before the timers start. The second
    // processEvents below shows that no late stop arrives after the start.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_client->deviceTimer().isActive());
    m_client->StartTimers();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_client->deviceTimer().isActive());
    m_client->StopTimers();
}

// ---- HK level-1 permission ----

struct Level1Step
{
    bool use;       // the use request, else the info request
    json count;     // the reply's "count"; null: no member
    int stored;     // the count afterwards
    // Exact signals of this step, in order; an empty list means none may be emitted.
    Names emitted;
};

struct Level1Row
{
    const char* name;
    // Run one after another for the same user and client, so a step can depend on what earlier
    // ones left behind.
    std::vector<Level1Step> steps;
};

class Level1Replies : public LoginChecksTest, public ::testing::WithParamInterface<Level1Row>
{
};

TEST_P(Level1Replies, CountAndSignalsFollowEachReply)
{
    auto user = login();
    EXPECT_EQ(user->getHKLevel1Count(), -1);  // no permission until the first reply
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Level1Step& step = GetParam().steps[i];
        // A null count in the row leaves the member out of data, which stays an empty object.
        json reply = {{"code", 200}, {"data", json::object()}};
        if (!step.count.is_null()) {
            reply["data"]["count"] = step.count;
        }
        const char* path = step.use ? "/account/norva/hk-stock/level-1/use" : "/account/norva/hk-stock/level-1/info";
        // The route is scripted again for each step with just that step's reply.
        m_peer.script("GET", path, replies({reply}));
        EXPECT_EQ(step.use ? m_client->UseHKlevel1Premision() : m_client->QuereyHKlevel1Premision(), 0) << i;
        EXPECT_EQ(user->getHKLevel1Count(), step.stored) << i;
        EXPECT_EQ(m_signals->take(), step.emitted) << i;
    }
    // No user here has real-time rights or a new device, so info and use requests alike must say
    // false.
    for (const auto& request : m_peer.requests()) {
        EXPECT_NE(request.target.find("?isMarketRelegation=false"), std::string::npos) << request.target;
        EXPECT_EQ(request.header("Request-Origion"), "SwaggerBootstrapUi");
    }
}

const Names kCount{"UpdateCountUI"};
// Expected when the permission ends: the quote level is announced before the count, and the stored
// count becomes -1.
const Names kDemoted{"ChangeQuoteLevel", "UpdateCountUI"};

// An info reply of 0 ends the permission at once: stored -1, with ChangeQuoteLevel. For a use
// request the first 0 is kept as 0, and a later 0 becomes -1. A positive count in between does not
// bring that grace back: the replies 0, 2, 0 store 0, 2, -1. Fractions are cut, 2.9 to 2, negative
// counts are stored as sent, and a count that is missing or a text changes nothing and emits
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, Level1Replies,
    ::testing::Values(Level1Row{"InfoFive", {{false, 5, 5, kCount}}},
                      Level1Row{"InfoZeroDemotes", {{false, 0, -1, kDemoted}}},
                      Level1Row{"InfoNegativeIsKept", {{false, -3, -3, kCount}}},
                      Level1Row{"InfoFractionCut", {{false, 2.9, 2, kCount}}},
                      Level1Row{"InfoWithoutCount", {{false, 4, 4, kCount}, {false, nullptr, 4, {}}}},
                      Level1Row{"InfoCountAsText", {{false, 4, 4, kCount}, {false, "7", 4, {}}}},
                      Level1Row{"UseZeroThenZero", {{true, 0, 0, kCount}, {true, 0, -1, kDemoted}}},
                      Level1Row{"UseTwoAfterAZero", {{true, 0, 0, kCount}, {true, 2, 2, kCount}, {true, 0, -1, kDemoted}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginChecksTest, Level1RequestsAskWithDemotionOnlyForARealUserOnANewDevice)
{
    auto user = login();
    m_peer.script("GET", "/account/norva/hk-stock/level-1/use", replies({level1Reply(1)}));
    ASSERT_EQ(m_client->UseHKlevel1Premision(), 0);
    // The conditions are added one at a time: no real-time right, then the right alone, then the
    // right with a new device. Only the third request may ask for demotion.
    grantRealHk(user);
    ASSERT_EQ(m_client->UseHKlevel1Premision(), 0);
    user->setNewDeviceAccess(true);
    ASSERT_EQ(m_client->UseHKlevel1Premision(), 0);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/account/norva/hk-stock/level-1/use?isMarketRelegation=false");
    EXPECT_EQ(requests[1].target, "/account/norva/hk-stock/level-1/use?isMarketRelegation=false");
    EXPECT_EQ(requests[2].target, "/account/norva/hk-stock/level-1/use?isMarketRelegation=true");
    EXPECT_EQ(requests[2].body, "");
}

// ---- notices ----

json notice(const std::string& id, const std::string& title = "Title", const std::string& kind = "NOTICE")
{
    // The title has a null member and extra blanks, the content has blanks at both ends and no
    // English text, so one notice covers null, missing and blank handling. The name
    // contentMultiLanguate must stay as written, for the client finds the content under it.
    return {{"toDoBusiness", kind},
            {"reqId", id},
            {"titleMultiLanguage", {{"cnTitle", title}, {"tcTitle", nullptr}, {"enTitle", "  En   " + title + " "}}},
            {"frameConfig", {{"contentMultiLanguate", {{"cnContent", "  body of " + id + "  "}}}}}};
}

json noticeReply(json items)
{
    return {{"code", 200}, {"data", std::move(items)}};
}

struct NoticeRow
{
    const char* name;
    json first;
    json second;
    // Ids handed to subscribers, in order; a notice listed again without a change must not appear.
    Names published;  // by the second reply
    Names stored;     // ids in the user's data afterwards
    // Whether UpdateNoticeUI is expected. It goes with removals only: a row that just adds or
    // changes a notice expects no signal.
    bool withdrawn;
};

class NoticeReplies : public LoginChecksTest, public ::testing::WithParamInterface<NoticeRow>
{
};

TEST_P(NoticeReplies, PublishOnceAndWithdrawWhatIsNoLongerListed)
{
    auto user = login();
    const int type = typeId<datacenter::NoticeTask>();
    Names published;
    // Subscribes before the first poll and notes each notice as it is published, apart from what
    // is stored at the end.
    const auto handle = user->subscribe(type, "", [&published](const datacenter::Record& record) {
        published.push_back(std::static_pointer_cast<datacenter::NoticeTask>(record)->notice_id());
    });
    m_peer.script("GET", "/account/norva/todotask/list", replies({GetParam().first, GetParam().second}));
    ASSERT_EQ(m_client->QuereyNotice(), 0);
    // Drops the signals and ids of the first poll, which only fills the user data, so that the
    // comparisons below see the second poll alone.
    m_signals->take();
    published.clear();
    // Gives 0 in every row, also for the reply whose data is a text and the one with a broken
    // item, so the result does not show whether the list was taken.
    ASSERT_EQ(m_client->QuereyNotice(), 0);
    EXPECT_EQ(published, GetParam().published);
    Names stored;
    for (const auto& record : user->getDataList(type)) {
        stored.push_back(std::static_pointer_cast<datacenter::NoticeTask>(record)->notice_id());
    }
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_EQ(m_signals->take(), GetParam().withdrawn ? Names{"UpdateNoticeUI"} : Names{});
}

const json kAB = noticeReply(json::array({notice("A"), notice("B")}));

// Notices are matched by id. From A, B to A, C only C is published and B is withdrawn; A listed
// twice is stored once. A changed title publishes the same id again without a withdrawal, and an
// entry of another kind counts as not listed. If an item has no id, the ones before it are kept
// but nothing is withdrawn, since a list read halfway cannot show which notices are gone.
INSTANTIATE_TEST_SUITE_P(
    Replies, NoticeReplies,
    ::testing::Values(
        NoticeRow{"AThenCReplacesB", kAB, noticeReply(json::array({notice("A"), notice("C")})), {"C"}, {"A", "C"}, true},
        NoticeRow{"ATwiceWithdrawsB", kAB, noticeReply(json::array({notice("A"), notice("A")})), {}, {"A"}, true},
        NoticeRow{"EmptyWithdrawsAll", kAB, noticeReply(json::array()), {}, {}, true},
        NoticeRow{"SameReplyTwice", kAB, kAB, {}, {"A", "B"}, false},
        NoticeRow{"ChangedTitleIsPublishedAgain", kAB, noticeReply(json::array({notice("A", "New"), notice("B")})),
                  {"A"}, {"A", "B"}, false},
        NoticeRow{"OtherKindIsNoNotice", kAB, noticeReply(json::array({notice("A"), notice("B", "Title", "TASK")})),
                  {}, {"A"}, true},
        NoticeRow{"FailedReplyKeepsAll", kAB, noticeReply("none"), {}, {"A", "B"}, false},
        NoticeRow{"ItemWithoutIdStopsBeforeWithdrawing", kAB,
                  noticeReply(json::array({notice("C"), {{"toDoBusiness", "NOTICE"}}})), {"C"}, {"A", "B", "C"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoticeHeaderRow
{
    const char* name;
    int appversion;
    const char* expected;
};

class NoticeHeaders : public LoginChecksTest, public ::testing::WithParamInterface<NoticeHeaderRow>
{
};

TEST_P(NoticeHeaders, PollSendsAnEmptyAuthorizationAndTheAppVersion)
{
    bussiness_test::SystemConfig config;
    config.account = m_peer.url() + "/account";
    config.appversion = GetParam().appversion;
    m_peer.configure(config);
    auto user = login();
    // The English title becomes "  En    Two  words  ", with blanks at both ends and runs of
    // blanks inside, and must come out as "En Two words".
    m_peer.script("GET", "/account/norva/todotask/list", replies({noticeReply(json::array({notice("A", " Two  words ")}))}));
    ASSERT_EQ(m_client->QuereyNotice(), 0);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/account/norva/todotask/list");
    EXPECT_EQ(requests[0].header("Authorization"), "");
    EXPECT_EQ(requests[0].header("appVersion"), GetParam().expected);
    EXPECT_EQ(requests[0].header("Accept-Language"), "zh-CN");
    EXPECT_EQ(requests[0].header("Device-Id"), "DEV-42");
    EXPECT_EQ(requests[0].header("accept"), "*/*");
    const auto task = user->getDataAs<datacenter::NoticeTask>(typeId<datacenter::NoticeTask>(), "A");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->notice_title().cncontent(), "Two words");
    // A null title member becomes an empty text. So does the English content below, which the
    // notice does not have at all.
    EXPECT_EQ(task->notice_title().tccontent(), "");
    EXPECT_EQ(task->notice_title().encontent(), "En Two words");
    // Blanks are squeezed in titles only; the content keeps its own at both ends.
    EXPECT_EQ(task->notice_content().cncontent(), "  body of A  ");
    EXPECT_EQ(task->notice_content().encontent(), "");
}

// Only 1 gives GLOBAL. The row with 2 shows that any other number tried falls to CHINA, not just
// 0.
INSTANTIATE_TEST_SUITE_P(Config, NoticeHeaders,
                         ::testing::Values(NoticeHeaderRow{"Global", 1, "GLOBAL"}, NoticeHeaderRow{"China", 0, "CHINA"},
                                           NoticeHeaderRow{"Other", 2, "CHINA"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the timers' checks against a middle office that never answers ----

struct HangRow
{
    const char* name;
    const char* method;
    const char* path;
};

class HangingTimerChecks : public LoginChecksTest, public ::testing::WithParamInterface<HangRow>
{
};

// The timers tick every 150 ms; the route accepts each request and never answers. The GUI
// thread's loop keeps running, one check of a kind is in flight at a time, and its deadline ends
// it; once the route answers again the checks go on.
TEST_P(HangingTimerChecks, LeaveTheGuiThreadFree)
{
    // The recorder is bound to the fixture's client, which is replaced on the next line; this test
    // needs no signals.
    m_signals.reset();
    m_client = std::make_unique<zhongtai::CZhongTaiHttpClient>(150, 150);
    // The new client starts without the fixture's wiring, so the data center must be set before
    // login.
    m_client->SetDataCenter(m_dataCenter);
    // Shortens the deadline so that a hanging check ends while the test is still watching.
    m_client->setRequestTimeoutSeconds(1);
    login();
    m_peer.script(GetParam().method, GetParam().path, json::array({{{"hang", true}}}));
    // Counts by path, because other requests of the client would otherwise add to the number.
    const auto sent = [this] {
        size_t count = 0;
        for (const auto& request : m_peer.requests()) {
            count += request.path == GetParam().path ? 1 : 0;
        }
        return count;
    };
    bussiness_test::CGuiWatchdog watchdog;
    m_client->StartTimers();
    // Roughly: the first tick at 150 ms sends a check that runs until about 1150 ms, and a tick
    // soon after sends the second, whose deadline lies beyond 1600 ms. One check per tick would
    // give about ten requests.
    watchdog.run(std::chrono::milliseconds(1600));
    EXPECT_LT(watchdog.largestGapMs(), bussiness_test::CGuiWatchdog::kFreeGapMs);
    EXPECT_GE(watchdog.ticks(), 10);
    // 1.6 s of 150 ms ticks against a 1 s deadline: the first check and the one after it.
    EXPECT_GE(sent(), 1u);
    EXPECT_LE(sent(), 2u);
    m_peer.script(GetParam().method, GetParam().path, replies({{{"code", 200}}}));
    // A check sent before the route was changed may still be hanging, with up to a second to go.
    // The 3 s leave time for it to end and for three more ticks; the run stops early once three
    // have been sent.
    const size_t before = sent();
    watchdog.run(std::chrono::milliseconds(3000), [&] { return sent() >= before + 3; });
    EXPECT_GE(sent(), before + 3);
    m_client->StopTimers();
    // Measured over both runs, so the moment when the hanging check ends must not block the GUI
    // thread either.
    EXPECT_LT(watchdog.largestGapMs(), bussiness_test::CGuiWatchdog::kFreeGapMs);
}

INSTANTIATE_TEST_SUITE_P(Routes, HangingTimerChecks,
                         ::testing::Values(HangRow{"DeviceCheck", "POST", "/account/device/login/check/id"},
                                           HangRow{"NoticePoll", "GET", "/account/norva/todotask/list"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancel ends a hanging request at once; the next request is sent.
TEST_F(LoginChecksTest, CancelEndsAHangingRequestAndLaterOnesGoOut)
{
    // Pins the default deadline, on which the time limit further down relies.
    EXPECT_EQ(zhongtai::CZhongTaiHttpClient::kRequestTimeoutSecond, 30);
    login();
    m_peer.script("POST", "/account/device/login/check/id", json::array({{{"hang", true}}}));
    std::atomic<int> result{-100};
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] { result = m_client->QuereyDeveiceLevel(); });
    // The cancel must find the request in flight. It does not hold back later ones, so a cancel
    // that came too early would leave this request hanging until its deadline.
    while (m_peer.requests().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_client->CancelRequests();
    worker.join();
    // 5 s is far below the 30 s deadline, so a request that ended by timing out would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A cancelled call reports the errno value ECANCELED, which keeps it apart from the -1 of a
    // request that was not sent.
    EXPECT_EQ(result.load(), ECANCELED);
    m_peer.script("POST", "/account/device/login/check/id", replies({deviceReply({{"newDeviceAccess", false}})}));
    EXPECT_EQ(m_client->QuereyDeveiceLevel(), 0);
}

}  // namespace
