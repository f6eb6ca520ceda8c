// The socket.io trade client against the scripted trade gateway (npm socket.io and protobufjs):
// the "auth" event, carriers out and replies back by series id, error texts, time-outs, closes
// and rebuilds, the address policy and what the log may hold.

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "bussiness/zhongtai/trade_gateway_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "bussiness/support/system_config_fixture.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/global_data.h"
#include "datacenter/user_data/user_data.h"
#include "mt5_msg.pb.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/peer_process.h"
#include "peers/wait_until.h"
#include "trade_msg_def.pb.h"

namespace {

using namespace std::chrono_literals;
using norva::pylon::data::IMessagePtr;
using norva::pylon::zhongtai::CTradeTimings;
using norva::pylon::zhongtai::CZhongTaiClient;
using norva::pylon::zhongtai::ResponseCallback;
using norva::test::CPeerProcess;
using norva::test::WaitUntil;
namespace dc = norva::pylon::datacenter;
namespace tg = norva::trade_gateway;

// The last test searches the log for both texts, so they must not be words that could stand there
// for another reason.
constexpr const char* kToken = "tok-secret-77";
constexpr const char* kPassword = "pw-secret-91";

using trade_test::CAnswer;
using trade_test::CAnswers;

// Records the pushes the dispatchers would get.
class CTestClient : public CZhongTaiClient
{
public:
    using CZhongTaiClient::CZhongTaiClient;
    std::vector<std::string> pushes()
    {
        // Pushes may arrive on another thread, so the reader gets a copy made under the lock and
        // not a reference into the growing vector.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pushes;
    }

protected:
    void onPushData(const std::string& payload) override
    {
        // The base class is not called: a push ends here as raw bytes, which lets a test compare
        // it byte for byte.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pushes.push_back(payload);
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_pushes;
};

std::shared_ptr<dc::CZhongtaiErrorCodeInfo> errorEntry(norva::pylon::client::ZhongtaiErrorCodeType type,
                                                       const std::string& code, const std::string& cn,
                                                       const std::string& tc)
{
    auto entry = std::make_shared<dc::CZhongtaiErrorCodeInfo>();
    entry->set_type(type);
    entry->set_code(code);
    entry->set_cn_error_desc(cn);
    entry->set_tc_error_desc(tc);
    // A text no test expects, so a lookup that read the English column would fail the row that
    // sets language 2.
    entry->set_en_error_desc("english is never read");
    return entry;
}

// One contract with three names. The gateway may use the internal or the counter code, and the
// converters have to lead both back to the instrument code.
std::shared_ptr<norva::common::InstrumentInfo> instrument(const std::string& code, const std::string& internal,
                                                          const std::string& counter)
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    auto* base = info->mutable_base();
    base->set_exchange(norva::common::HKFE);
    base->set_instr_code(code);
    base->set_internal_code(internal);
    base->set_counter_code(counter);
    return info;
}

// Each test gets a new loop, data center and user from SetUp. The peer and the client are made by
// the test itself through start() or makeClient(), because their arguments, timings and addresses
// differ.
class ZhongTaiClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Writing to the pipe or socket of a peer that has ended would otherwise kill the whole
        // test process; with the signal ignored the write just returns an error.
        signal(SIGPIPE, SIG_IGN);
        // Local times follow one zone whatever the machine is set to; tzset() makes the C library
        // read the new value.
        setenv("TZ", "Asia/Hong_Kong", 1);
        tzset();
        bussiness_test::ensureApplication();
        norva::pylon::utils::InitMessageTypeRegistry();
        // Static, so the folder stays until the process ends. A plain local would be deleted on
        // return, while the user settings are still used by the tests that follow.
        static QTemporaryDir s_userFolder;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->Init(s_userFolder.path().toStdString());
    }

    void SetUp() override
    {
        // The loop must be running before a client is made, since the client is constructed with a
        // pointer to it.
        ASSERT_EQ(m_loop.Initialize(1), 0);
        ASSERT_EQ(m_loop.Start(), 0);
        m_dataCenter = std::make_shared<dc::CDataCenter>();
        const int errorType = norva::pylon::utils::GetMessageTypeId(std::make_shared<dc::CZhongtaiErrorCodeInfo>());
        for (const auto& entry :
             {errorEntry(norva::pylon::client::FUTURES, "1001", "资金不足", "資金不足"),
              errorEntry(norva::pylon::client::STOCK, "E1", "错误{0}和{1}", "錯誤{0}和{1}"),
              errorEntry(norva::pylon::client::PARAMS, "K", "参数K", "參數K"),
              errorEntry(norva::pylon::client::FOREX, "10019", "没有足够的钱款", "沒有足夠的錢款")}) {
            // The key is the type's name directly followed by the code: FUTURES with 1001 gives
            // "FUTURES1001", STOCK with E1 gives "STOCKE1". Texts are found by this key, so the
            // two parts must be joined without a separator.
            m_dataCenter->getGlobalData()->setData(
                errorType, norva::pylon::client::ZhongtaiErrorCodeType_Name(entry->type()) + entry->code(), entry);
        }
        // The first contract has three different codes, the second is a main contract whose
        // internal and counter codes are equal. InstrumentCodeConverters needs both kinds.
        m_dataCenter->getContractData()->Initialize(
            {instrument("HSI2501", "HSIF5", "HSIC5"), instrument("HSImain", "HSIM", "HSIM")}, false);
        setToken(kToken);
        // The language is held by the process-wide configuration. Setting it here undoes what an
        // earlier test left behind if it stopped at a failed ASSERT before its own reset.
        language(0);
    }

    void TearDown() override
    {
        // The client goes first: it holds a pointer to the loop, and its signal writes into
        // members that are declared after it and would be destroyed before it. The loop is
        // released last.
        m_client.reset();
        m_peer.reset();
        m_loop.Release();
    }

    void setToken(const std::string& token)
    {
        // A new user object replaces the old one instead of being changed in place. A living
        // client is handed it at once; without a client it waits in m_user until makeClient()
        // passes it on.
        auto user = std::make_shared<dc::CUserData>(100);
        auto login = std::make_shared<dc::CUserBaseInfo>();
        login->set_access_token(token);
        login->set_deviceid("dev-42");
        user->setLoginToken(login);
        m_user = user;
        if (m_client) {
            m_client->SetUserData(m_user);
        }
    }

    static void language(int value) { norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(value); }

    // A gateway on a free port and a client pointed at it.
    void start(std::vector<std::string> peerArgs = {}, CTradeTimings timings = fastTimings())
    {
        // The peer comes first because its port is known only once it runs, and the configured
        // address is built from that port.
        m_peer = std::make_unique<CPeerProcess>("trade_gateway.js", std::move(peerArgs));
        ASSERT_GT(m_peer->port(), 0);
        bussiness_test::SystemConfig config;
        config.tradeChannel = "http://127.0.0.1:" + std::to_string(m_peer->port());
        // No argument of makeClient() carries the port, so the configuration has to be loaded
        // before the client connects.
        bussiness_test::loadSystemConfig(config);
        makeClient(std::move(timings));
    }

    void makeClient(CTradeTimings timings = fastTimings())
    {
        m_client = std::make_unique<CTestClient>(&m_loop, std::string(), std::move(timings), m_dataCenter);
        m_client->SetUserData(m_user);
        // With a direct connection the slot runs on the emitting thread and needs no Qt event
        // loop, which these tests do not run. That is why the codes are guarded by a mutex.
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigAuthCode, m_client.get(),
            [this](int code) {
                std::lock_guard<std::mutex> lock(m_codesMutex);
                m_authCodes.push_back(code);
            },
            Qt::DirectConnection);
    }

    static CTradeTimings fastTimings() { return trade_test::FastTimings(1); }

    std::vector<int> authCodes()
    {
        std::lock_guard<std::mutex> lock(m_codesMutex);
        return m_authCodes;
    }

    void tell(const nlohmann::json& command)
    {
        // A command is a JSON array with its name first: for ["close", "/mt5"] the peer reports
        // "done close". On return the peer has done its part, but the client may not have noticed
        // yet, so tests still wait for the effect.
        ASSERT_TRUE(m_peer->writeLine(command.dump()));
        ASSERT_TRUE(m_peer->waitFor("done " + command[0].get<std::string>()));
    }

    // The JSON after "PREFIX " of the next such peer line; null when none came.
    nlohmann::json next(const std::string& prefix, std::chrono::milliseconds timeout = 15s)
    {
        // One deadline covers all reads, so unrelated lines do not prolong the wait. Lines that do
        // not match are dropped and cannot be asked for later, which means calls must follow the
        // order in which the peer prints.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string line = m_peer->readLine(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            // Searching backwards from position 0 tests the start of the line alone. The blank
            // after the prefix matters: "connect /" must not match a line that begins with
            // "connect /futures".
            if (line.rfind(prefix + " ", 0) == 0) {
                return nlohmann::json::parse(line.substr(prefix.size() + 1));
            }
            // An empty result is taken to mean that no line came in time.
            if (line.empty()) {
                break;
            }
        }
        return nullptr;
    }

    // Connects and waits for the answer of the configured "auth".
    void connectAndAuth()
    {
        // A member: the subscription may be answered again until the client goes.
        const size_t before = m_connectAnswers.count();
        // The collector may already hold answers from an earlier connect in the same test, so the
        // new one is looked up at index "before" and not at 0.
        m_client->DoConnect(m_connectAnswers.callback());
        ASSERT_TRUE(m_connectAnswers.waitFor(before + 1));
        ASSERT_FALSE(m_connectAnswers.at(before).error);
        // The answer to "auth" is not taken as proof that the link is ready; the state is polled
        // separately.
        ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
        // Every namespace joined: a carrier sent now is not queued behind a join.
        std::this_thread::sleep_for(100ms);
    }

    std::shared_ptr<tg::TradeMsgCarrier> loginCarrier()
    {
        // The client's own core wraps the message, so a client must exist. The address is the one
        // the latest "auth" reported, which is why a test that checks it connects first.
        tg::UsrLoginReq login;
        login.set_account("F1001");
        login.set_pwd(kPassword);
        login.set_ip_address(m_client->clientIp());
        return m_client->core().makeCarrier<tg::TradeMsgCarrier>(tg::LOGIN_REQ, login);
    }

    // Declared before the client and therefore destroyed after it.
    norva::event_wrap::CEvLoop m_loop;
    std::shared_ptr<dc::CDataCenter> m_dataCenter;
    std::shared_ptr<dc::CUserData> m_user;
    std::unique_ptr<CPeerProcess> m_peer;
    // Answer collectors outlive the client, whose subscriptions may still answer until it goes.
    CAnswers& fresh() { return m_answerStore.emplace_back(); }
    // A deque keeps references to its elements valid when more are added at the end. With a vector
    // the references returned by fresh() would dangle as soon as it grew.
    std::deque<CAnswers> m_answerStore;
    // Initialised by fresh(), which uses m_answerStore, so this member must stay below it: members
    // are initialised in the order of their declaration.
    CAnswers& m_connectAnswers = fresh();
    std::unique_ptr<CTestClient> m_client;
    std::mutex m_codesMutex;
    std::vector<int> m_authCodes;
};

// The handshake carries the user's token and device; every "auth" answers the connect
// subscription (the first answer marked first) whatever its code; only a code other than 200
// raises sigAuthCode; a malformed event changes nothing.
TEST_F(ZhongTaiClientTest, AuthEventsAnswerTheConnectAndReportCodes)
{
    // With "--auth none" the peer sends no "auth" of its own, so each one comes from a row below
    // and can be counted.
    start({"--auth", "none"});
    CAnswers& connected = fresh();
    // The return value is -1 although the connect goes ahead, as the handshake shows; the outcome
    // is told through the callback.
    EXPECT_EQ(m_client->DoConnect(connected.callback()), -1);
    const nlohmann::json handshake = next("connect /");
    ASSERT_FALSE(handshake.is_null());
    const auto& headers = handshake["headers"];
    EXPECT_EQ(headers["authorization"], std::string("Bearer ") + kToken);
    EXPECT_EQ(headers["platform"], "PC");
    EXPECT_EQ(headers["device-id"], "dev-42");
    EXPECT_EQ(headers["version"], "v1.0.0");
    EXPECT_EQ(headers["content-type"], "application/protobuf");

    struct Row
    {
        const char* name;
        std::string text;
        std::vector<int> codes;  // sigAuthCode so far
        std::string ip;          // clientIp afterwards
    };
    // The rows run in order on one client, so each expects what the earlier ones left. "no
    // address" keeps the address of "expired", and the single 401 stays in the list to the end. A
    // value of the wrong type voids the whole event: "address not a text" has code 500 but raises
    // no signal.
    const std::vector<Row> rows = {
        {"good", R"({"code":200,"clientIp":"1.2.3.4"})", {}, "1.2.3.4"},
        {"expired", R"({"code":401,"clientIp":"5.6.7.8"})", {401}, "5.6.7.8"},
        {"no address", R"({"code":200})", {401}, "5.6.7.8"},
        {"no code", R"({"clientIp":"9.9.9.9"})", {401}, "9.9.9.9"},
        {"not JSON", "{code:", {401}, "9.9.9.9"},
        {"code not a number", R"({"code":"401","clientIp":"6.6.6.6"})", {401}, "9.9.9.9"},
        {"address not a text", R"({"code":500,"clientIp":7})", {401}, "9.9.9.9"},
        {"array", "[1,2]", {401}, "9.9.9.9"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        tell({"auth", rows[i].text});
        // Malformed events are answered too, so after row i there are i + 1 answers, and the state
        // is read once the event has been handled.
        ASSERT_TRUE(connected.waitFor(i + 1));
        const CAnswer answer = connected.at(i);
        EXPECT_FALSE(answer.error);
        EXPECT_FALSE(answer.reply);
        EXPECT_EQ(answer.first, i == 0);
        EXPECT_EQ(authCodes(), rows[i].codes);
        EXPECT_EQ(m_client->clientIp(), rows[i].ip);
    }
    // Neither the 401 nor the malformed events took the link down.
    EXPECT_TRUE(m_client->IsConnected());
}

// A carrier goes out with its series id and is answered by the reply of that id; failures carry
// the gateway's code and the table's text in the interface language, or the gateway's own text.
TEST_F(ZhongTaiClientTest, RepliesByTheirSeriesIdWithTheGatewaysTexts)
{
    start();
    connectAndAuth();
    auto carrier = loginCarrier();
    CAnswers& answers = fresh();
    // The id returned here is what ties a reply to its callback; the test hands it to the peer,
    // which puts it into the scripted reply.
    const int64_t id = m_client->emitRequest("/futures", carrier, answers.callback());
    const nlohmann::json cmd = next("cmd /futures");
    ASSERT_FALSE(cmd.is_null());
    EXPECT_EQ(cmd["carrier"]["series_id"], std::to_string(id));
    EXPECT_EQ(cmd["carrier"]["type"], "LOGIN_REQ");
    EXPECT_EQ(cmd["carrier"]["platform"], "PC");
    EXPECT_EQ(cmd["carrier"]["device_id"], "dev-42");
    EXPECT_EQ(cmd["inner"]["account"], "F1001");
    EXPECT_EQ(cmd["inner"]["pwd"], kPassword);
    EXPECT_EQ(cmd["inner"]["ip_address"], "1.2.3.4");

    // After the namespace and the series id come the result, the carrier type and the name and
    // content of the inner message. Type 104 is read back below as LOGIN_RSP.
    tell({"reply", "/futures", std::to_string(id), {{"code", 0}}, 104, "UsrLoginRsp", {{"session_id", "77"}}});
    ASSERT_TRUE(answers.waitFor(1));
    const auto reply = std::dynamic_pointer_cast<tg::TradeMsgCarrier>(answers.at(0).reply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->series_id(), static_cast<uint64_t>(id));
    EXPECT_EQ(reply->type(), tg::LOGIN_RSP);
    EXPECT_TRUE(answers.at(0).first);
    EXPECT_FALSE(m_client->isPending(id));

    struct Row
    {
        const char* name;
        const char* nsp;
        nlohmann::json ret;
        int language;
        uint64_t errId;
        std::string text;
        std::string ayersCode;
    };
    // The namespace decides which field is looked up: gts_errcode for futures, other_errcode for
    // mt5, ayers_errcode for stock. err_id remains the outer code, so the first row gives 12 and
    // not 1001; the table supplies just the text. In the stock row {0} becomes "a" and {1}, the
    // last marker, takes the rest, "b,c".
    const std::vector<Row> rows = {
        {"futures table, cn", "/futures", {{"code", 12}, {"msg", "server says"}, {"gts_errcode", 1001}}, 0, 12,
         "资金不足", ""},
        {"futures table, tc", "/futures", {{"code", 12}, {"msg", "server says"}, {"gts_errcode", 1001}}, 1, 12,
         "資金不足", ""},
        {"futures table, english reads cn", "/futures", {{"code", 12}, {"gts_errcode", 1001}}, 2, 12, "资金不足", ""},
        {"futures, no entry", "/futures", {{"code", 13}, {"msg", "server says"}, {"gts_errcode", 4}}, 0, 13,
         "server says", ""},
        {"mt5 table", "/mt5", {{"code", 14}, {"msg", "mt5 says"}, {"other_errcode", 10019}}, 1, 14, "沒有足夠的錢款",
         ""},
        {"mt5, no entry", "/mt5", {{"code", 14}, {"msg", "mt5 says"}, {"other_errcode", 10004}}, 0, 14, "mt5 says", ""},
        {"stock template", "/stock", {{"code", 15}, {"msg", "s"}, {"ayers_errcode", "E1,a,b,c"}}, 1, 15, "錯誤a和b,c",
         "E1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        language(row.language);
        IMessagePtr request;
        // Each namespace has a carrier class of its own, and a request with another class is not
        // sent.
        if (std::string(row.nsp) == "/futures") {
            request = loginCarrier();
        } else if (std::string(row.nsp) == "/mt5") {
            request = std::make_shared<norva::mt5::TradeMsgCarrier>();
        } else {
            request = std::make_shared<norva::ayers_gateway::TradeMsgCarrier>();
        }
        CAnswers& failed = fresh();
        const int64_t sent = m_client->emitRequest(row.nsp, request, failed.callback());
        // The peer must have seen the request before it is told to reply. Reading the line here
        // also keeps it from being mistaken for that of the next row.
        ASSERT_FALSE(next(std::string("cmd ") + row.nsp).is_null());
        // The final 7 is the carrier type of the reply; a failure passes it on as err_type.
        tell({"reply", row.nsp, std::to_string(sent), row.ret, 7});
        ASSERT_TRUE(failed.waitFor(1));
        const CAnswer answer = failed.at(0);
        ASSERT_TRUE(answer.error);
        EXPECT_FALSE(answer.reply);
        EXPECT_EQ(answer.error->series_id(), static_cast<uint64_t>(sent));
        EXPECT_EQ(answer.error->err_id(), row.errId);
        EXPECT_EQ(answer.error->err_type(), 7u);
        EXPECT_EQ(answer.error->err_msg(), row.text);
        EXPECT_EQ(answer.error->ayers_errcode(), row.ayersCode);
    }
    language(0);
}

// Unknown series ids, unparsable replies and text arguments change nothing; pushes reach the
// handler byte for byte; a link that stays silent fails "/mt5" before "/futures".
TEST_F(ZhongTaiClientTest, HostileRepliesPushesAndTimeOuts)
{
    start();
    connectAndAuth();
    CAnswers& futures = fresh();
    CAnswers& mt5 = fresh();
    const int64_t futuresId = m_client->emitRequest("/futures", loginCarrier(), futures.callback());
    const int64_t mt5Id =
        m_client->emitRequest("/mt5", std::make_shared<norva::mt5::TradeMsgCarrier>(), mt5.callback());
    ASSERT_GT(futuresId, 0);
    ASSERT_GT(mt5Id, 0);
    // None of the next four may settle a request: an id nobody waits for, bytes that are no
    // carrier, a text in place of bytes, and empty bytes on a namespace with nothing pending.
    tell({"reply", "/futures", std::to_string(futuresId + 1), {{"code", 0}}, 104});
    tell({"rawreply", "/futures", "bin", "ffffffffff"});
    tell({"rawreply", "/futures", "text", "not a carrier"});
    tell({"rawreply", "/stock", "bin", ""});
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end. The same zero would expose a client that cut the payload short.
    const std::string pushed = std::string("\x0a\x00\xff\x10", 4) + "push bytes";
    tell({"push", "/futures", "0a00ff10" "70757368206279746573"});
    // The push is sent last, so its arrival shows that the client has got past the bad replies.
    // Without this wait the zero count below could simply be too early.
    ASSERT_TRUE(WaitUntil([&] { return m_client->pushes().size() == 1; }, 10s));
    EXPECT_EQ(m_client->pushes()[0], pushed);
    EXPECT_EQ(futures.count(), 0u);
    EXPECT_TRUE(m_client->isPending(futuresId));

    // No proper reply is sent for either id, so a time-out is all that can answer them, in the
    // order set by the shortened timings.
    ASSERT_TRUE(mt5.waitFor(1, 10s));
    EXPECT_EQ(futures.count(), 0u) << "the 60 s kind fails first";
    ASSERT_TRUE(mt5.at(0).error);
    EXPECT_EQ(mt5.at(0).error->err_id(), 1u);
    EXPECT_EQ(mt5.at(0).error->err_msg(), "已超时");
    ASSERT_TRUE(futures.waitFor(1, 15s));
    EXPECT_EQ(futures.at(0).error->err_id(), 1u);
    // Still one answer after the longer wait: a time-out settles its request once.
    EXPECT_EQ(mt5.count(), 1u);
    // A time-out fails the request and leaves the link alone.
    EXPECT_TRUE(m_client->IsConnected());
}

// While the link is down a request fails once on the calling thread and nothing is sent; the
// series ids step by one day from tomorrow; after Release nothing is sent at all.
TEST_F(ZhongTaiClientTest, DisconnectedRequestsSeriesIdsAndRelease)
{
    start();
    const int64_t day = 86400000;
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    CAnswers& lost = fresh();
    // start() makes a client but does not connect it. The callback has already run when
    // emitRequest() returns 0, so the count is read without waiting.
    EXPECT_EQ(m_client->emitRequest("/futures", loginCarrier(), lost.callback()), 0);
    ASSERT_EQ(lost.count(), 1u);
    ASSERT_TRUE(lost.at(0).error);
    EXPECT_EQ(lost.at(0).error->err_id(), 3u);
    EXPECT_EQ(lost.at(0).error->err_msg(), "链接已断开,无法发送请求");
    // The client's first series id: tomorrow at this time, in ms, times 1,000.
    EXPECT_NEAR(static_cast<double>(lost.at(0).error->series_id()), static_cast<double>((nowMs + day) * 1000),
                5e6);
    EXPECT_EQ(m_client->pendingCount(), 0u);
    // Here 0 comes without a callback: an unknown namespace or a carrier of the wrong class is
    // turned away before the link is considered, and the count stays at 1.
    EXPECT_EQ(m_client->emitRequest("/nowhere", loginCarrier(), lost.callback()), 0);
    EXPECT_EQ(m_client->emitRequest("/stock", loginCarrier(), lost.callback()), 0) << "a futures carrier";
    EXPECT_EQ(lost.count(), 1u);
    // Blocking: the link-down failure is raised; a carrier that cannot be sent never blocks.
    const auto raised = [&](const char* nsp) -> uint64_t {
        // The blocking form reports a failure by throwing a shared pointer to the error. The
        // lambda turns it into its err_id, with 0 for "nothing was thrown".
        try {
            m_client->syncRequest(nsp, loginCarrier());
        } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
            return error->err_id();
        }
        return 0;
    };
    EXPECT_EQ(raised("/futures"), 3u);
    EXPECT_EQ(raised("/stock"), static_cast<uint64_t>(norva::base::PARAMS_ERROR));

    connectAndAuth();
    CAnswers& sent = fresh();
    const int64_t second = m_client->emitRequest("/futures", loginCarrier(), sent.callback());
    const int64_t third = m_client->emitRequest("/futures", loginCarrier(), sent.callback());
    // Ids are milliseconds times 1,000, so a day is 86,400,000 * 1,000 = 86,400,000,000. The
    // tolerance of 5e6 equals five seconds.
    EXPECT_NEAR(static_cast<double>(third - second), 86400000000.0, 5e6);
    // Two steps, not one: the lost request took the first id, the blocking one on "/futures" the
    // second, and this request the third. The requests turned away for their namespace or carrier
    // used up none.
    EXPECT_NEAR(static_cast<double>(second - static_cast<int64_t>(lost.at(0).error->series_id())),
                2 * 86400000000.0, 5e6) << "the blocking request in between counted";
    // The first carrier the gateway sees is the one sent while connected.
    for (const int64_t id : {second, third}) {
        const nlohmann::json cmd = next("cmd /futures");
        ASSERT_FALSE(cmd.is_null());
        EXPECT_EQ(cmd["carrier"]["series_id"], std::to_string(id));
    }

    m_client->Release();
    EXPECT_FALSE(m_client->IsConnected() && m_client->pendingCount() > 0);
    // After Release the result is -1 instead of 0 and the callback stays silent, as the last count
    // confirms. The blocking form returns null and does not throw.
    EXPECT_EQ(m_client->emitRequest("/futures", loginCarrier(), sent.callback()), -1);
    EXPECT_EQ(m_client->syncRequest("/futures", loginCarrier()), nullptr);
    EXPECT_TRUE(next("cmd /futures", 500ms).is_null());
    EXPECT_EQ(sent.count(), 0u);
}

// A close of "/" or "/futures" rebuilds the client, whose handshake carries the latest token; a
// close of "/mt5" keeps the link; a dropped link answers the connect with "断开链接" and the
// next "auth" answers it again.
TEST_F(ZhongTaiClientTest, ClosesRebuildAndDropsAnswerTheConnect)
{
    start();
    CAnswers& connected = fresh();
    m_client->DoConnect(connected.callback());
    ASSERT_TRUE(connected.waitFor(1));
    ASSERT_FALSE(next("connect /").is_null());
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));

    tell({"close", "/mt5"});
    // Nothing announces that a close had no effect, so the test gives the client time to react
    // before it looks.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(m_client->IsConnected());

    for (const char* nsp : {"/", "/futures"}) {
        SCOPED_TRACE(nsp);
        // The second character of "/" is the terminating zero, so the tokens are "renewed-root"
        // and "renewed-futures". Different tokens show that each rebuild reads the current one.
        const std::string token = std::string("renewed-") + (nsp[1] == 0 ? "root" : "futures");
        // Set before the close, because the rebuild puts the token into its handshake.
        setToken(token);
        tell({"close", nsp});
        const nlohmann::json handshake = next("connect /");
        ASSERT_FALSE(handshake.is_null());
        EXPECT_EQ(handshake["headers"]["authorization"], "Bearer " + token);
        ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
        CAnswers& after = fresh();
        // A request that gets through shows that the namespace works again after the rebuild,
        // which the connected flag alone would not prove.
        const int64_t id = m_client->emitRequest("/futures", loginCarrier(), after.callback());
        EXPECT_GT(id, 0);
        const nlohmann::json cmd = next("cmd /futures");
        ASSERT_FALSE(cmd.is_null());
        EXPECT_EQ(cmd["carrier"]["series_id"], std::to_string(id));
    }

    // A fresh subscription sees the drop and the "auth" after the layer's own reconnection.
    CAnswers& login = fresh();
    // Shared and not a plain local: the subscription lives as long as the client, which goes in
    // TearDown after this function's variables are gone. The value -1 means that no error has been
    // seen.
    auto connectedAtError = std::make_shared<std::atomic<int>>(-1);
    const ResponseCallback record = login.callback();
    // A raw pointer is enough inside the callback, as the client itself holds the subscription.
    CTestClient* client = m_client.get();
    m_client->DoConnect([client, record, connectedAtError](IMessagePtr reply, IMessagePtr error, const bool& first) {
        if (error) {
            *connectedAtError = client->IsConnected() ? 1 : 0;
        }
        record(reply, error, first);
    });
    // The connect's own answer is awaited before the drop, which fixes the order: index 0 is the
    // connect, index 1 the drop, index 2 the "auth" after the reconnection.
    ASSERT_TRUE(login.waitFor(1));
    tell({"drop"});
    ASSERT_TRUE(login.waitFor(2));
    ASSERT_TRUE(login.at(1).error);
    EXPECT_EQ(login.at(1).error->err_id(), 1u);
    EXPECT_EQ(login.at(1).error->err_msg(), "断开链接");
    EXPECT_EQ(connectedAtError->load(), 0) << "nothing is sent into a dropped link";
    ASSERT_TRUE(login.waitFor(3));
    EXPECT_FALSE(login.at(2).error);
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
}

// After a good "auth" the next rebuild runs at once; a rebuild with no good "auth" since the last
// one waits the back-off first.
TEST_F(ZhongTaiClientTest, RebuildsWithoutAGoodAuthWaitTheBackOff)
{
    CTradeTimings timings = fastTimings();
    // Long enough to tell a delayed rebuild from an immediate one; the check at the end asks for
    // 1000 ms and so leaves a margin.
    timings.rebuildBackoffMs = 1500;
    start({"--auth", "none"}, timings);
    // A connect needs no callback; the test follows the peer's lines and the connected state
    // instead.
    m_client->DoConnect(nullptr);
    ASSERT_FALSE(next("connect /").is_null());
    tell({"auth", R"({"code":200})"});
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
    // This rebuild uses up the one good "auth" sent above. The peer sends none by itself, so the
    // next close finds no good "auth" since the last rebuild.
    tell({"close", "/"});
    ASSERT_FALSE(next("connect /").is_null());
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
    std::this_thread::sleep_for(100ms);
    // Taken before the close is sent, so that the measured span contains the whole wait.
    const auto closed = std::chrono::steady_clock::now();
    tell({"close", "/"});
    ASSERT_FALSE(next("connect /").is_null());
    EXPECT_GE(std::chrono::steady_clock::now() - closed, 1000ms);
}

// A connect issued while another awaits its first answer keeps the earlier one waiting: the next
// answer reaches both, later ones only the newest. A failed attempt answers with "断开链接".
TEST_F(ZhongTaiClientTest, ReplacedConnectsStillGetTheirAnswer)
{
    start({"--auth", "none"});
    CAnswers& login = fresh();
    CAnswers& fetch = fresh();
    m_client->DoConnect(login.callback());
    // The peer has sent no "auth" yet, so the first connect is still without an answer when this
    // one replaces it.
    m_client->DoConnect(fetch.callback());
    ASSERT_FALSE(next("connect /").is_null());
    tell({"auth", R"({"code":200})"});
    ASSERT_TRUE(login.waitFor(1));
    ASSERT_TRUE(fetch.waitFor(1));
    tell({"auth", R"({"code":200})"});
    // The second answer here proves that the second "auth" has been handled; until then a count of
    // 1 for the earlier connect would say nothing.
    ASSERT_TRUE(fetch.waitFor(2));
    EXPECT_FALSE(fetch.at(1).first);
    EXPECT_EQ(login.count(), 1u);

    // An unreachable gateway: the attempt fails and the waiting login hears of it.
    m_client.reset();
    tell({"stop"});
    // The configuration still holds the port of the peer that was just told to stop, so this
    // client finds nobody listening.
    makeClient();
    CAnswers& unreachable = fresh();
    m_client->DoConnect(unreachable.callback());
    ASSERT_TRUE(unreachable.waitFor(1));
    ASSERT_TRUE(unreachable.at(0).error);
    EXPECT_EQ(unreachable.at(0).error->err_msg(), "断开链接");
}

// A blocking request on a thread that delivers answers fails at once instead of waiting forever;
// the layer's thread keeps sending from callbacks while "/" closes and the client is rebuilt.
TEST_F(ZhongTaiClientTest, AnsweringThreadsNeverBlock)
{
    start();
    connectAndAuth();
    std::atomic<int> refused{0};
    const int64_t id = m_client->emitRequest(
        "/futures", loginCarrier(), [&](IMessagePtr, IMessagePtr, const bool&) {
            try {
                // This runs on the thread that would have to deliver the reply. If it waited here,
                // the reply it waits for could not come.
                m_client->syncRequest("/futures", loginCarrier());
            } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
                // Counts PARAMS_ERROR alone; any other error leaves the counter at 0 and the wait
                // below fails.
                refused += error->err_id() == norva::base::PARAMS_ERROR ? 1 : 0;
            }
            for (int i = 0; i < 50; ++i) {
                m_client->emitRequest("/futures", loginCarrier(), nullptr);
            }
        });
    tell({"reply", "/futures", std::to_string(id), {{"code", 0}}, 104});
    // The counter rises before the burst of 50 requests, so that burst may still be running when
    // the next part starts.
    ASSERT_TRUE(WaitUntil([&] { return refused.load() == 1; }, 10s));

    std::atomic<bool> stop{false};
    // Requests keep coming from a second thread while "/" closes and the client is rebuilt, so
    // sending and rebuilding overlap.
    std::thread sender([&] {
        while (!stop) {
            m_client->emitRequest("/futures", loginCarrier(), nullptr);
            std::this_thread::sleep_for(1ms);
        }
    });
    m_peer->writeLine(nlohmann::json({"close", "/"}).dump());
    ASSERT_FALSE(next("connect /").is_null());
    EXPECT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }, 10s));
    // The thread uses the client and this local flag, so it is stopped and joined before either
    // can go.
    stop = true;
    sender.join();

    std::atomic<bool> loopRefused{false};
    // The loop's thread is the other one that must not block. The lambda refers to a local, and
    // the wait below normally outlasts it.
    m_client->postToLoop([&] {
        try {
            m_client->syncRequest("/futures", loginCarrier());
        } catch (const std::shared_ptr<norva::base::ErrorMsg>&) {
            loopRefused = true;
        }
    });
    EXPECT_TRUE(WaitUntil([&] { return loopRefused.load(); }, 10s));
}

// Stock error texts from the template and its parameters, in one left-to-right pass.
TEST_F(ZhongTaiClientTest, StockTemplateTexts)
{
    // No peer is started: the texts come from the table that SetUp filled.
    makeClient();
    struct Row
    {
        const char* name;
        const char* errcode;
        const char* text;
        const char* code;
    };
    // The part before the first comma is the code, the others fill the markers. In "E1,=K,x" the
    // "=K" is looked up and gives "参数K"; if such a lookup fails, the whole text falls back. In
    // "E1,{1},b" the inserted "{1}" is not replaced again, because the pass never returns to text
    // it has written. ",,," has no parts, so the input itself is the code.
    const Row rows[] = {
        {"code alone", "E1", "错误{0}和{1}", "E1"},
        {"unknown code", "E9", "fallback", "E9"},
        {"last marker takes the rest", "E1,a,b,c", "错误a和b,c", "E1"},
        {"exact parameters", "E1,a,b", "错误a和b", "E1"},
        {"looked-up parameter", "E1,=K,x", "错误参数K和x", "E1"},
        {"missing looked-up text", "E1,=Z,x", "fallback", "E1"},
        {"only commas", ",,,", "fallback", ",,,"},
        {"empty parts dropped", "E1,,a,,b", "错误a和b", "E1"},
        {"a parameter holding a marker", "E1,{1},b", "错误{1}和b", "E1"},
        {"no template", "E9,a", "fallback", "E9"},
        {"fewer parameters", "E1,a", "错误a和{1}", "E1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string code;
        // The code is handed back through the pointer even when the text is the fallback.
        EXPECT_EQ(m_client->stockErrorText(row.errcode, "fallback", &code), row.text);
        EXPECT_EQ(code, row.code);
    }
}

// Gateway codes become the contract's instrument code; "main" contracts, unknown keys, another
// exchange, a number outside the exchange enum and a code holding the key separator do not.
TEST_F(ZhongTaiClientTest, InstrumentCodeConverters)
{
    makeClient();
    struct Row
    {
        int exchange;
        const char* code;
        const char* expected;
    };
    // Orders use the trade enum, while the contracts in SetUp were stored with the common one, so
    // the converter has to bring the two together.
    const int hkfe = norva::trade::common::HKFE;
    // HSIF5 on HKFE is looked up as "HKFE_HSIF5" and becomes HSI2501. The same code under CME
    // names no contract and stays as it is, as do the codes with an extra separator, which would
    // blur where the key's parts begin and end.
    const Row rows[] = {{hkfe, "HSIF5", "HSI2501"}, {hkfe, "HSIC5", "HSI2501"}, {hkfe, "HSIM", "HSIM"},
                        {hkfe, "XYZ", "XYZ"},       {norva::trade::common::CME, "HSIF5", "HSIF5"},
                        {99, "HSIF5", "HSIF5"},     {hkfe, "HSIF5_", "HSIF5_"},
                        {hkfe, "_HSIF5", "_HSIF5"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.exchange) + " " + row.code);
        auto order = std::make_shared<tg::FutureOrderInfo>();
        order->set_exchange(static_cast<norva::trade::common::ExchangeType>(row.exchange));
        order->set_instr_code(row.code);
        // The message is changed in place, so orders and positions are built anew for each row.
        m_client->core().convertInstrCode(order);
        EXPECT_EQ(order->instr_code(), row.expected);
        auto position = std::make_shared<tg::PositionInfo>();
        position->set_exchange(static_cast<norva::trade::common::ExchangeType>(row.exchange));
        position->set_instr_code(row.code);
        m_client->core().convertInstrCode(position);
        EXPECT_EQ(position->instr_code(), row.expected);
        // The counter key names the same instrument.
        const auto byKey = m_dataCenter->getContractData()->findInstrumentByCounterKey(
            std::string(row.exchange == hkfe ? "HKFE" : "CME") + "_" + row.code);
        // The key above says CME for whatever is not HKFE, so for 99 it would not describe the
        // row.
        if (row.exchange != 99) {
            // A key without a match gives null, and then the code must have stayed unchanged. For
            // HSIM the main contract must not be found either: its own code, HSImain, would differ
            // from the expected one.
            EXPECT_EQ(byKey ? byKey->base().instr_code() : std::string(row.code), row.expected);
        }
    }
    // A null message has to be accepted; there is no result to check, just that the call returns.
    m_client->core().convertInstrCode(std::shared_ptr<tg::MatchInfo>());
}

// Only TLS, a loopback host or the development setting may carry the link; anything else is
// refused before a connection is tried.
TEST_F(ZhongTaiClientTest, AddressPolicy)
{
    // One peer serves all rows. start() is not used, since each row loads an address of its own.
    m_peer = std::make_unique<CPeerProcess>("trade_gateway.js");
    ASSERT_GT(m_peer->port(), 0);
    const std::string port = std::to_string(m_peer->port());
    struct Row
    {
        const char* name;
        std::string url;
        int allowPlain;
        // "tried" asks merely that the address was not refused; whether the connection succeeds is
        // left open.
        enum { refused, succeeds, tried } outcome;
    };
    // The ftp row names a loopback host and is still refused, so the scheme counts as well as the
    // host. The first and the last row share one address, which leaves the development setting as
    // the sole difference.
    const std::vector<Row> rows = {
        {"plain remote", "http://10.255.255.1:18003", 0, Row::refused},
        {"ws remote", "ws://gateway.example.com/", 0, Row::refused},
        {"garbage", "ftp://127.0.0.1:" + port, 0, Row::refused},
        {"loopback", "http://127.0.0.1:" + port, 0, Row::succeeds},
        {"localhost", "ws://localhost:" + port, 0, Row::tried},
        {"development setting", "http://10.255.255.1:18003", 1, Row::tried},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bussiness_test::SystemConfig config;
        config.tradeChannel = row.url;
        config.allowPlainHttp = row.allowPlain;
        bussiness_test::loadSystemConfig(config);
        makeClient();
        CAnswers& connected = fresh();
        m_client->DoConnect(connected.callback());
        if (row.outcome == Row::refused) {
            // The refusal arrives inside DoConnect() on the calling thread, so no wait is needed.
            ASSERT_EQ(connected.count(), 1u);
            ASSERT_TRUE(connected.at(0).error);
            EXPECT_EQ(connected.at(0).error->err_id(), 1u);
            EXPECT_EQ(connected.at(0).error->err_msg(), "链接地址不安全,已拒绝");
            EXPECT_TRUE(next("connect /", 300ms).is_null());
        } else if (row.outcome == Row::succeeds) {
            ASSERT_TRUE(connected.waitFor(1));
            EXPECT_FALSE(connected.at(0).error);
        } else {
            // After a short wait no answer, a good answer or any error but the refusal will do.
            std::this_thread::sleep_for(200ms);
            EXPECT_TRUE(connected.count() == 0 || !connected.at(0).error ||
                        connected.at(0).error->err_msg() != "链接地址不安全,已拒绝");
        }
        // The client goes before the next row loads another address.
        m_client.reset();
    }
}

// The log of a connect, a login carrier and its failure holds neither the token nor the password.
TEST_F(ZhongTaiClientTest, LogHoldsNoSecrets)
{
    // Started before the peer and the client, so that the handshake with the token falls within
    // the log.
    trade_test::CFileLog log;
    start();
    connectAndAuth();
    CAnswers& answers = fresh();
    const int64_t id = m_client->emitRequest("/futures", loginCarrier(), answers.callback());
    ASSERT_FALSE(next("cmd /futures").is_null());
    tell({"reply", "/futures", std::to_string(id), {{"code", 3}, {"msg", "bad"}, {"gts_errcode", 1001}}, 104});
    ASSERT_TRUE(answers.waitFor(1));
    // The second failure carries a code without a table entry and so takes the path that logs the
    // failed lookup; the first one found its text.
    const int64_t unknown = m_client->emitRequest("/futures", loginCarrier(), answers.callback());
    ASSERT_FALSE(next("cmd /futures").is_null());
    tell({"reply", "/futures", std::to_string(unknown), {{"code", 3}, {"msg", "bad"}, {"gts_errcode", 4}}, 104});
    ASSERT_TRUE(answers.waitFor(2));
    // The client is destroyed before the log is finished, so what it writes while going is
    // searched too.
    m_client.reset();
    log.finish();
    // These two checks come first for a reason: an empty log would pass the search for secrets
    // without proving anything.
    EXPECT_TRUE(log.holds("url:ws://127.0.0.1")) << "the log was written";
    EXPECT_TRUE(log.holds("can not find error code msg, type=0, code=4"));
    for (const char* secret : {kToken, kPassword}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(log.holds(secret));
    }
}

}  // namespace
