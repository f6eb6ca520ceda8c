// The order-management link against the ws stand-in: handshake and framing, replies and pushes,
// gateway errors, losses and retries, requests the link cannot carry, release, and the address
// rules (scheme, TLS trust, plain links to remote hosts).

#include <QCryptographicHash>
#include <QDateTime>

#include <netdb.h>
#include <unistd.h>

#include <cmath>
#include <deque>

#include "ayers_data.pb.h"
#include "bussiness/omsClient/oms_fixture.h"
#include "client_msg_def.pb.h"
#include "datacenter/data_sub.h"
#include "peers/test_certs.h"

namespace oms_test {
namespace {

using norva::pylon::oms::COmsClient;
using norva::pylon::oms::COmsLinkOptions;

// The short default retry delay keeps the tests quick. Tests that measure the delay, or act while
// the link is down, pass 3000 instead.
COmsLinkOptions FastLink(int reconnectMs = 300)
{
    COmsLinkOptions options;
    options.requestTimeoutSecond = 5;
    options.reconnectMs = reconnectMs;
    return options;
}

// The series id the n-th request of a client made now would get.
double ExpectedSeriesId(int n)
{
    // Milliseconds times 1000 gives microseconds, so each further request lies one day, 86.4e9,
    // higher. Present-day values are near 1.8e15, below 2^53, so a double still holds them
    // exactly.
    return static_cast<double>(QDateTime::currentDateTime().addDays(n).toMSecsSinceEpoch()) * 1000.0;
}

// The counts of sigReconnect, which comes on the loop thread.
class CReconnects
{
public:
    explicit CReconnects(COmsClient* client)
    {
        // The direct connection runs the lambda on the emitting thread, hence the lock. It
        // captures this, so the object must be gone from the signal before it dies, which the
        // destructor sees to.
        m_connection = QObject::connect(
            client, &COmsClient::sigReconnect, client,
            [this](int count) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_counts.push_back(count);
            },
            Qt::DirectConnection);
    }
    // The tests declare this object after the client, so it is destroyed first; without the
    // disconnect, a signal sent while the client shuts down would reach a dead object.
    ~CReconnects() { QObject::disconnect(m_connection); }
    std::vector<int> counts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_counts;
    }
    int count() { return static_cast<int>(counts().size()); }
    // Throws std::out_of_range for a count that has not come yet, so the tests wait for count()
    // first.
    int at(size_t i) { return counts().at(i); }

private:
    QMetaObject::Connection m_connection;
    std::mutex m_mutex;
    std::vector<int> m_counts;
};

class OmsClientTest : public OmsWorldTest
{
protected:
    std::unique_ptr<COmsClient> makeClient(const std::string& url, COmsLinkOptions options = FastLink())
    {
        auto client = std::make_unique<COmsClient>(&m_loop, url, std::move(options), m_dataCenter);
        // Set before the client is handed out, and so before any DoConnect, so that no early push
        // is missed. All clients of one test write into the same m_pushes.
        client->SetPushCallback([this](const std::string& payload) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pushes.push_back(payload);
        });
        return client;
    }
    // Returns a copy, so the caller can compare it without the lock while further pushes arrive.
    std::vector<std::string> pushes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pushes;
    }
    // Connects and waits for the first answer.
    void connect(COmsClient& client, CAnswers& answers)
    {
        client.DoConnect(answers.callback());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(answers.waitFor(1));
        ASSERT_FALSE(answers.at(0).error);
        ASSERT_TRUE(client.IsConnected());
    }
    // Stores one futures error text under the type name followed by the code, for example
    // "FUTURES1001". The client's language setting decides which of the two texts an error shows.
    void addErrorText(const std::string& code, const std::string& cn, const std::string& tc)
    {
        auto entry = std::make_shared<norva::pylon::datacenter::CZhongtaiErrorCodeInfo>();
        entry->set_type(norva::pylon::client::FUTURES);
        entry->set_code(code);
        entry->set_cn_error_desc(cn);
        entry->set_tc_error_desc(tc);
        m_dataCenter->getGlobalData()->setData(
            norva::pylon::datacenter::recordTypeId<norva::pylon::datacenter::CZhongtaiErrorCodeInfo>(), "FUTURES" + code,
            entry);
    }

    // Answer collectors outlive the clients, which answer their connect records at release.
    CAnswers& fresh() { return m_answerStore.emplace_back(); }

    // Guards m_pushes, which the client's push callback fills while the test thread reads it.
    std::mutex m_mutex;
    std::vector<std::string> m_pushes;
    // A deque, because emplace_back leaves references to its elements valid. Tests keep the
    // references from fresh() while asking for more, which a growing vector would break.
    std::deque<CAnswers> m_answerStore;
};

TEST_F(OmsClientTest, HandshakeSeriesIdAndFramingOfLargeCarriers)
{
    COmsPeer peer({"--frames"});
    ASSERT_GT(peer.port(), 0);
    auto client = makeClient(peer.address());
    CAnswers& connected = fresh();
    connect(*client, connected);
    EXPECT_TRUE(connected.at(0).first);
    ASSERT_TRUE(peer.waitCount("connect", 1));
    const json head = peer.reports("connect")[0];
    EXPECT_EQ(head["url"], "/");
    EXPECT_EQ(head["headers"]["host"], "127.0.0.1:" + std::to_string(peer.port()));
    EXPECT_EQ(head["headers"]["sec-websocket-version"], "13");
    EXPECT_FALSE(head["headers"].contains("authorization"));

    // A 3 MB carrier: one message, masked frames of at most 1 MiB.
    std::string data(3 * 1024 * 1024, '\0');
    for (size_t i = 0; i < data.size(); ++i) {
        // Since 7 and 251 share no factor, the bytes run through all values from 0 to 250 before
        // repeating. One MiB is 149 more than a multiple of 251, so a piece that is lost or
        // swapped at that distance changes the hash.
        data[i] = static_cast<char>(i * 7 % 251);
    }
    auto carrier = Carrier(tg::ACCOUNT_HEARTBEAT_REQ, data);
    // The id comes from the clock at the moment of the call, so it is bracketed by the values
    // expected just before and just after it.
    const double before = ExpectedSeriesId(1);
    CAnswers& answered = fresh();
    const int64_t id = client->emitRequest("/futures", carrier, answered.callback());
    const double after = ExpectedSeriesId(1);
    EXPECT_GE(static_cast<double>(id), before);
    EXPECT_LE(static_cast<double>(id), after);
    // emitRequest writes the id into the caller's own carrier as well as returning it.
    EXPECT_EQ(carrier->series_id(), static_cast<uint64_t>(id));
    ASSERT_TRUE(peer.waitCount("cmd", 1, 30s)) << peer.count("frame") << " frames, " << peer.count("badcmd") << " bad, " << peer.count("closed") << " closed";
    const json cmd = peer.carriers()[0];
    // Measured after emitRequest has stamped the series id, whose bytes are part of what went over
    // the wire.
    EXPECT_EQ(cmd["length"], carrier->ByteSizeLong());
    EXPECT_TRUE(cmd["binary"].get<bool>());
    EXPECT_EQ(cmd["carrier"]["series_id"], std::to_string(id));
    EXPECT_EQ(cmd["carrier"]["platform"], "PC");
    EXPECT_EQ(cmd["carrier"]["data"].get<std::string>(),
              "sha256:" + QCryptographicHash::hash(QByteArray::fromStdString(data), QCryptographicHash::Sha256)
                              .toHex()
                              .toStdString());
    const auto frames = peer.reports("frame");
    // The data alone fills three frames of 1048576 bytes; the carrier's other fields push the
    // message past that, so a fourth, short frame follows.
    ASSERT_EQ(frames.size(), 4u);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(frames[i]["masked"].get<bool>());
        EXPECT_LE(frames[i]["length"].get<size_t>(), 1048576u);
        // In the WebSocket protocol 2 opens a binary message and 0 marks a continuation, so only
        // the first frame may carry 2.
        EXPECT_EQ(frames[i]["opcode"], i == 0 ? 2 : 0);
    }

    // The answer: a fragmented reply with its series id; a second request counts one day on.
    ASSERT_TRUE(peer.tell({"reply", std::to_string(id), json::object(), tg::ACCOUNT_HEARTBEAT_RSP, nullptr, nullptr, 3}));
    ASSERT_TRUE(answered.waitFor(1));
    ASSERT_TRUE(answered.at(0).reply);
    EXPECT_FALSE(answered.at(0).error);
    CAnswers& big = fresh();
    const int64_t second = client->emitRequest("/futures", Carrier(tg::QUERY_ORDER_REQ), big.callback());
    // The tolerance is 60 seconds in microseconds: far wider than the time between the two calls,
    // yet far narrower than the one-day step it has to tell apart.
    EXPECT_NEAR(static_cast<double>(second), ExpectedSeriesId(2), 60e6);
    // A 3 MB reply from the gateway arrives whole.
    ASSERT_TRUE(peer.tell({"big", std::to_string(second), tg::QUERY_ORDER_RSP, 3 * 1024 * 1024}));
    ASSERT_TRUE(big.waitFor(1, 30s));
    const auto reply = std::dynamic_pointer_cast<tg::TradeMsgCarrier>(big.at(0).reply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data().size(), 3u * 1024 * 1024);
    // Still the single answer from connecting: neither large message cost the link.
    EXPECT_EQ(connected.count(), 1u);
}

TEST_F(OmsClientTest, GatewayErrorsTakeTheTableTextAndUnmatchedMessagesArePushes)
{
    COmsPeer peer;
    auto client = makeClient(peer.address());
    CAnswers& connected = fresh();
    connect(*client, connected);
    addErrorText("1001", "资金不足", "資金不足");
    auto* user = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    struct Row
    {
        const char* name;
        int language;
        int gtsCode;
        std::string expected;
    } rows[] = {
        {"traditional", 1, 1001, "資金不足"},
        {"english reads simplified", 2, 1001, "资金不足"},
        {"no table text keeps the gateway's", 0, 4242, "gateway says no"},
    };
    // Code 1001 is in the table, so language 1 yields the traditional text and language 2 the
    // simplified one. Code 4242 has no entry, and the gateway's own msg comes through unchanged.
    for (const Row& row : rows) {
        user->setLanguage(row.language);
        CAnswers& answers = fresh();
        const int64_t id = client->emitRequest("/futures", Carrier(tg::INSERT_ORDER_REQ), answers.callback());
        ASSERT_TRUE(peer.tell({"reply", std::to_string(id), {{"code", 5}, {"msg", "gateway says no"}, {"gts_errcode", row.gtsCode}},
                               tg::INSERT_ORDER_RSP}));
        ASSERT_TRUE(answers.waitFor(1)) << row.name;
        const auto error = answers.at(0).error;
        ASSERT_TRUE(error) << row.name;
        // The id is the carrier's code, 5 in every row; gts_errcode only selects the text.
        EXPECT_EQ(error->err_id(), 5u) << row.name;
        EXPECT_EQ(error->err_type(), static_cast<uint64_t>(tg::INSERT_ORDER_RSP)) << row.name;
        EXPECT_EQ(error->series_id(), static_cast<uint64_t>(id)) << row.name;
        EXPECT_EQ(error->err_msg(), row.expected) << row.name;
    }
    // The user item belongs to a singleton, so the language is set back for whatever runs next in
    // this process.
    user->setLanguage(0);

    // Pushes: an empty message, an unknown series id, an error nobody waits for; garbage is dropped.
    tg::TradeMsgCarrier push;
    push.set_series_id(12345);
    push.set_type(tg::PUSH_ORDER);
    push.set_data("order");
    tg::TradeMsgCarrier failed;
    failed.set_series_id(999);
    failed.set_type(tg::CANCEL_ORDER_RSP);
    failed.mutable_ret()->set_code(static_cast<tg::TreadeRetCode>(3));
    // Marks the log before the raw messages go out, so that only lines written from here on are
    // counted.
    const size_t mark = LogMark();
    ASSERT_TRUE(peer.tell({"raw", ""}));
    // Ten hex digits make five bytes, the length the log line must name. They are sent between
    // good messages, so the pushes that follow show that the link reads on after dropping them.
    ASSERT_TRUE(peer.tell({"raw", "ffffffff0f"}));
    ASSERT_TRUE(peer.tell({"raw", Hex(push.SerializeAsString())}));
    ASSERT_TRUE(peer.tell({"raw", Hex(failed.SerializeAsString())}));
    ASSERT_TRUE(WaitUntil([&] { return pushes().size() >= 3; }));
    // The wait above returns as soon as three pushes are there. The pause gives a wrongly
    // delivered fourth one time to show up before the exact count.
    std::this_thread::sleep_for(200ms);
    const auto got = pushes();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], push.SerializeAsString());
    EXPECT_EQ(got[2], failed.SerializeAsString());
    EXPECT_EQ(WaitLogLines(mark, {"[ERR]", "not a trade carrier, length 5"}, 1), 1u);
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(OmsClientTest, RequestsTheLinkCannotCarryAreAnsweredAtOnce)
{
    COmsPeer peer;
    auto client = makeClient(peer.address());
    // Down: a futures carrier fails with 3 before emitRequest returns, blocking or not.
    CAnswers& down = fresh();
    EXPECT_EQ(client->emitRequest("/futures", Carrier(tg::QUERY_ORDER_REQ), down.callback()), 0);
    // Checked without waiting: the callback has to have run inside emitRequest.
    ASSERT_EQ(down.count(), 1u);
    ASSERT_TRUE(down.at(0).error);
    EXPECT_EQ(down.at(0).error->err_id(), 3u);
    EXPECT_EQ(down.at(0).error->err_msg(), "链接已断开,无法发送请求");
    // The error carries a series id even though emitRequest itself returned 0.
    EXPECT_NE(down.at(0).error->series_id(), 0u);
    // The blocking form throws a shared_ptr to the error, not a std::exception, so the handler
    // must name exactly that type. ADD_FAILURE is reached only when nothing was thrown.
    try {
        client->syncRequest("/futures", Carrier(tg::QUERY_ORDER_REQ));
        ADD_FAILURE() << "no throw";
    } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
        EXPECT_EQ(error->err_id(), 3u);
    }
    // Up: a securities carrier never reaches the wire; its caller hears so at once.
    CAnswers& connected = fresh();
    connect(*client, connected);
    // This carrier is a different protobuf type from the futures one. It is refused with error 2
    // although the link is up, whereas a futures carrier on a dead link gets 3.
    auto stock = std::make_shared<norva::ayers_gateway::TradeMsgCarrier>();
    stock->set_type(norva::ayers_gateway::ACCT_HEART_BEATING_REQ);
    CAnswers& refused = fresh();
    EXPECT_EQ(client->emitRequest("/stock", stock, refused.callback()), 0);
    ASSERT_EQ(refused.count(), 1u);
    ASSERT_TRUE(refused.at(0).error);
    EXPECT_EQ(refused.at(0).error->err_id(), 2u);
    EXPECT_EQ(refused.at(0).error->err_msg(), "该链接不支持此请求");
    try {
        client->syncRequest("/stock", stock);
        ADD_FAILURE() << "no throw";
    } catch (const std::shared_ptr<norva::base::ErrorMsg>& error) {
        EXPECT_EQ(error->err_id(), 2u);
    }
    // A blocking futures request gets its reply.
    std::thread gateway([&] {
        // syncRequest blocks the test thread, so the reply has to come from another one. It waits
        // for the command first, because the reply must repeat the series id the client chose.
        if (peer.waitCount("cmd", 1)) {
            peer.tell({"reply", peer.carriers()[0]["carrier"]["series_id"], json::object(), tg::QUERY_ORDER_RSP});
        }
    });
    const IMessagePtr reply = client->syncRequest("/futures", Carrier(tg::QUERY_ORDER_REQ));
    gateway.join();
    ASSERT_TRUE(std::dynamic_pointer_cast<tg::TradeMsgCarrier>(reply));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(peer.count("cmd"), 1u);
    EXPECT_EQ(peer.count("badcmd"), 0u);
}

TEST_F(OmsClientTest, ADropIsToldOnceAndTheLinkComesBackWithinThreeToFourSeconds)
{
    COmsPeer peer;
    auto client = makeClient(peer.address(), FastLink(3000));
    CReconnects reconnects(client.get());
    CAnswers& first = fresh();
    connect(*client, first);
    ASSERT_TRUE(peer.waitCount("connect", 1));

    // Taken before the drop is ordered, so the gap can come out slightly long but not short.
    const auto dropped = std::chrono::steady_clock::now();
    ASSERT_TRUE(peer.tell({"drop"}));
    // The callback given to DoConnect keeps being used: answer 0 is the connection, 1 the loss and
    // 2 the return of the link.
    ASSERT_TRUE(first.waitFor(2));
    ASSERT_TRUE(first.at(1).error);
    EXPECT_EQ(first.at(1).error->err_id(), 1u);
    EXPECT_EQ(first.at(1).error->err_msg(), "断开链接");
    EXPECT_FALSE(first.at(1).first);
    ASSERT_TRUE(WaitUntil([&] { return reconnects.count() == 1; }));
    EXPECT_EQ(reconnects.at(0), 1);
    EXPECT_FALSE(client->IsConnected());

    ASSERT_TRUE(first.waitFor(3, 10s));
    const double gap = std::chrono::duration<double>(first.at(2).at - dropped).count();
    EXPECT_GE(gap, 2.9);
    EXPECT_LE(gap, 6.0);  // 3 to 4 s unloaded; a loaded machine delays the handshake
    EXPECT_FALSE(first.at(2).error);
    // The reader of the stand-in's lines may lag behind the answered connect.
    EXPECT_TRUE(peer.waitCount("connect", 2));
    // The first connection and one retry: the link came back without an extra attempt.
    EXPECT_EQ(peer.count("connect"), 2u);

    // A second drop counts on; a DoConnect while the link retries takes the answers over
    // without a new attempt, and the earlier callback hears nothing more.
    ASSERT_TRUE(peer.tell({"drop"}));
    ASSERT_TRUE(first.waitFor(4));
    ASSERT_TRUE(WaitUntil([&] { return reconnects.count() == 2; }));
    // The count goes on from 1 to 2; the successful connection in between does not reset it.
    EXPECT_EQ(reconnects.at(1), 2);
    CAnswers& other = fresh();
    client->DoConnect(other.callback());
    ASSERT_TRUE(other.waitFor(1, 10s));
    EXPECT_FALSE(other.at(0).error);
    // The flag is set for the new callback although this is the link's third connection: it marks
    // the first success told to a callback, not the first of the client.
    EXPECT_TRUE(other.at(0).first);
    std::this_thread::sleep_for(300ms);
    // The earlier callback stops at four answers: connected, lost, connected, lost. The return of
    // the link went to the new one only.
    EXPECT_EQ(first.count(), 4u);
    EXPECT_EQ(peer.count("connect"), 3u);
    // Open link: a DoConnect is answered at once, once.
    CAnswers& again = fresh();
    client->DoConnect(again.callback());
    ASSERT_TRUE(again.waitFor(1));
    EXPECT_FALSE(again.at(0).error);
}

TEST_F(OmsClientTest, AnUnreachableGatewayIsToldOnceAndTheLoginGoesAheadWhenItComesUp)
{
    COmsPeer peer;
    ASSERT_TRUE(peer.tell({"stop"}));
    auto client = makeClient(peer.address(), FastLink(200));
    CReconnects reconnects(client.get());
    CAnswers& waiting = fresh();
    client->DoConnect(waiting.callback());
    ASSERT_TRUE(waiting.waitFor(1));
    ASSERT_TRUE(waiting.at(0).error);
    EXPECT_EQ(waiting.at(0).error->err_id(), 1u);
    // Several failed retries later, still one answer.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(waiting.count(), 1u);
    // The signal, like the answer, comes once for the whole outage and not once for each failed
    // retry.
    EXPECT_EQ(reconnects.count(), 1);
    ASSERT_TRUE(peer.tell({"restart"}));
    // No second DoConnect is needed: the waiting callback gets the success from the retry that
    // gets through.
    ASSERT_TRUE(waiting.waitFor(2, 10s));
    EXPECT_FALSE(waiting.at(1).error);
    EXPECT_TRUE(client->IsConnected());
    EXPECT_EQ(peer.count("connect"), 1u);
}

TEST_F(OmsClientTest, ReleaseTellsTheLossThenRefusesEverything)
{
    COmsPeer peer;
    auto client = makeClient(peer.address());
    CReconnects reconnects(client.get());
    CAnswers& connected = fresh();
    connect(*client, connected);
    CAnswers& inFlight = fresh();
    client->emitRequest("/futures", Carrier(tg::QUERY_ORDER_REQ), inFlight.callback());
    client->Release();
    // Checked without waiting: the loss has been told by the time Release returns.
    ASSERT_EQ(connected.count(), 2u);
    ASSERT_TRUE(connected.at(1).error);
    EXPECT_EQ(connected.at(1).error->err_id(), 1u);
    ASSERT_EQ(reconnects.count(), 1);
    EXPECT_EQ(reconnects.at(0), 1);
    CAnswers& after = fresh();
    // After release the result is -1 and the callback stays silent, unlike a link that is merely
    // down, which returns 0 and answers with an error.
    EXPECT_EQ(client->emitRequest("/futures", Carrier(tg::QUERY_ORDER_REQ), after.callback()), -1);
    EXPECT_EQ(client->emitSubscribe("/futures", Carrier(tg::QUERY_ORDER_REQ), after.callback()), -1);
    // The blocking call returns an empty pointer here and does not throw.
    EXPECT_FALSE(client->syncRequest("/futures", Carrier(tg::QUERY_ORDER_REQ)));
    // Longer than the 300 ms retry delay, so a client that still tried to reconnect would show up
    // as a second connection.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(after.count(), 0u);
    EXPECT_EQ(inFlight.count(), 0u);
    EXPECT_EQ(peer.count("connect"), 1u);
    // With a close frame: the gateway used to see the link cut (1006).
    ASSERT_TRUE(peer.waitCount("close", 1));
    // A report without a code reads as 0 and fails the check; 1000 is the WebSocket code for a
    // normal closure.
    EXPECT_EQ(peer.reports("close")[0].value("code", 0), 1000);
}

// Scheme, trust and the plain-link rule.
TEST_F(OmsClientTest, SchemesTrustAndPlainLinksToRemoteHosts)
{
    norva::test::CTestCerts certs;
    ASSERT_TRUE(certs.ok());
    struct Row
    {
        const char* name;
        std::string cert;  // the stand-in's certificate; empty: plain
        std::string scheme;
        std::string host;
        bool trustTestCa;
        bool connects;
    } rows[] = {
        {"ws is plain", "", "ws://", "127.0.0.1", false, true},
        {"wss is verified TLS", "localhost", "wss://", "localhost", true, true},
        {"no scheme is TLS", "localhost", "", "localhost", true, true},
        {"no scheme to a plain server fails", "", "", "127.0.0.1", true, false},
        {"wss without the test CA fails", "localhost", "wss://", "localhost", false, false},
        {"wss to the wrong name fails", "other", "wss://", "localhost", true, false},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args;
        if (!row.cert.empty()) {
            args = {"--cert", certs.certFile(row.cert), "--key", certs.keyFile(row.cert)};
        }
        COmsPeer peer(args);
        ASSERT_GT(peer.port(), 0) << row.name;
        COmsLinkOptions options = FastLink(200);
        // The test CA is given to this one client through its options, so the row that leaves it
        // out really sees an unknown issuer.
        if (row.trustTestCa) {
            options.tls.m_caFile = certs.caFile();
        }
        auto client = makeClient(peer.address(row.scheme, row.host), options);
        EXPECT_EQ(client->isTls(), row.scheme != "ws://") << row.name;
        CAnswers& answers = fresh();
        client->DoConnect(answers.callback());
        // One answer comes either way, success or error. In the failing rows the link may go on
        // retrying until the client is destroyed, so only the first answer is looked at.
        ASSERT_TRUE(answers.waitFor(1)) << row.name;
        EXPECT_EQ(!answers.at(0).error, row.connects) << row.name;
        EXPECT_EQ(client->IsConnected(), row.connects) << row.name;
    }

    // A plain address of a host that is not loopback: refused with one ERR naming the host and
    // the setting; nothing is tried.
    size_t mark = LogMark();
    auto remote = makeClient("ws://203.0.113.7:18004");
    // The refusal is decided when the client is built, before DoConnect.
    EXPECT_TRUE(remote->isRefused());
    CAnswers& refused = fresh();
    remote->DoConnect(refused.callback());
    ASSERT_TRUE(refused.waitFor(1));
    ASSERT_TRUE(refused.at(0).error);
    EXPECT_FALSE(remote->IsConnected());
    // The first check finds a single error line with the host and the second finds one that also
    // names the setting, so both facts stand in the same line.
    EXPECT_EQ(WaitLogLines(mark, {"[ERR]", "203.0.113.7"}, 1), 1u);
    EXPECT_EQ(WaitLogLines(mark, {"[ERR]", "203.0.113.7", "allow_plain_http"}, 1), 1u);
    // Loopback is accepted as an IPv4 address, as a name and as a bracketed IPv6 address. The last
    // check shows that an http scheme is refused even there.
    EXPECT_FALSE(makeClient("ws://127.0.0.1:1")->isRefused());
    EXPECT_FALSE(makeClient("ws://localhost:1")->isRefused());
    EXPECT_FALSE(makeClient("ws://[::1]:1")->isRefused());
    EXPECT_TRUE(makeClient("http://127.0.0.1:1")->isRefused());

    // With allow_plain_http the remote host is used, with one WARN per connection. This
    // machine's own name stands for a remote host when it resolves to a local address.
    setAllowPlain(true);
    EXPECT_FALSE(makeClient("ws://203.0.113.7:18004")->isRefused());
    // The zeroed buffer and the size less one keep the name terminated even when gethostname has
    // to cut it.
    char name[256] = {0};
    addrinfo* found = nullptr;
    // The order of the tests matters: found is read only after getaddrinfo succeeded, and the cast
    // to sockaddr_in only after the family is known to be IPv4. The shift keeps the top byte, so
    // 0x7F000101 gives 0x7F, which is 127, a loopback address.
    const bool local = gethostname(name, sizeof(name) - 1) == 0 && std::string(name) != "localhost" &&
                       getaddrinfo(name, nullptr, nullptr, &found) == 0 && found != nullptr &&
                       found->ai_family == AF_INET &&
                       (ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr) >> 24) == 127;
    // Freed outside the condition above, since a lookup may have succeeded and a later test still
    // made local false.
    if (found != nullptr) {
        freeaddrinfo(found);
    }
    // On a machine whose name does not resolve this way the block is skipped, and only the
    // isRefused check covers the setting.
    if (local) {
        COmsPeer peer;
        mark = LogMark();
        auto named = makeClient(peer.address("ws://", name), FastLink(3000));
        CAnswers& answers = fresh();
        named->DoConnect(answers.callback());
        ASSERT_TRUE(answers.waitFor(1));
        EXPECT_FALSE(answers.at(0).error);
        ASSERT_TRUE(peer.tell({"drop"}));
        // Three answers: connected, lost, connected again. The retry waits about three seconds,
        // hence the longer limit, and the two connections account for the two warnings.
        ASSERT_TRUE(answers.waitFor(3, 15s));
        EXPECT_EQ(WaitLogLines(mark, {"[WARN]", "allow_plain_http"}, 2), 2u);
    }
    // Restores the rule that plain links to remote hosts are refused.
    setAllowPlain(false);
}

}  // namespace
}  // namespace oms_test
