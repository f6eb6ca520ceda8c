// The socket.io client against the npm socket.io server (and a bare WebSocket peer for the cases a
// real server never produces).

#include "websocket/sio/sio_client.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "peers/peer_process.h"
#include "peers/test_certs.h"
#include "peers/wait_until.h"

using norva::test::CPeerProcess;
using norva::test::CTestCerts;
using norva::test::WaitUntil;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Gives two lowercase digits for each byte, so byte 0x04 becomes "04". The loop variable is
// unsigned, because a plain char of 0x80 or above could be negative and would index before the
// digit table.
std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Returns the digest as 64 lowercase hex characters. The tests compare this text directly with the
// digests the peer prints, so case and length both matter.
std::string sha256(const std::string& bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return hex(std::string(reinterpret_cast<char*>(digest), sizeof(digest)));
}

// dump() without an indent writes the JSON on one line and escapes newlines inside strings, so a
// command cannot split into two lines. It throws on text that is not valid UTF-8, so tests send
// binary payloads to the peer as hex.
std::string command(const nlohmann::json& parts)
{
    return parts.dump();
}

// Sends a command and waits until the peer has run it.
void tell(CPeerProcess& peer, const nlohmann::json& parts)
{
    // A failed assertion in this helper returns from the helper, not from the calling test: the
    // failure is recorded and the test carries on.
    ASSERT_TRUE(peer.writeLine(command(parts)));
    // The first element is the command's name, so {"stop"} waits for a line starting "done stop".
    ASSERT_FALSE(peer.waitLine("done " + parts[0].get<std::string>()).empty());
}

// Everything a client reports, with the time of each listener call.
class CRecorder
{
public:
    // One listener call as a line of text, so that tests can select events by prefix and compare
    // whole lines.
    struct Event
    {
        std::string text;
        Clock::time_point at;
    };

    // Declared before the client it records, so that it outlives the client's network thread.
    void attach(sio::client& client)
    {
        // joinAll() uses this pointer, so attach() has to come first.
        m_pClient = &client;
        client.set_socket_open_listener([this](const std::string& nsp) { add("open " + nsp); });
        client.set_socket_close_listener([this](const std::string& nsp) { add("closed " + nsp); });
        // This shares its first nine letters with the "reconnect N MS" line below. The prefix
        // "reconnect" therefore counts both, while "reconnect " with the space counts just the
        // scheduled attempts.
        client.set_reconnecting_listener([this] { add("reconnecting"); });
        client.set_reconnect_listener(
            [this](unsigned made, unsigned delay) { add("reconnect " + std::to_string(made) + " " + std::to_string(delay)); });
        // The trailing space in a "close " prefix keeps these lines apart from the "closed NSP"
        // lines of the namespaces.
        client.set_close_listener([this](sio::client::close_reason reason) { add("close " + std::to_string(reason)); });
        client.set_fail_listener([this] { add("fail"); });
        client.set_socket_error_listener([this](const std::string& nsp, bool refused, const std::string& message) {
            add("error " + nsp + (refused ? " refused " + message : " unacknowledged"));
        });
    }

    // Joins the four trade namespaces with a listener that records every event.
    void joinAll()
    {
        // The list is deliberately not in name order: /stock comes before /mt5 here, while the
        // tests expect the joins to be sent as /mt5, then /stock.
        for (const char* nsp : {"", "/futures", "/stock", "/mt5"}) {
            auto socket = m_pClient->socket(nsp);
            for (const char* event : {"auth", "trdRsp", "trdNotice"}) {
                socket->on(event, [this, socket](const std::string& name, const sio::message::ptr& msg, bool needAck,
                                                 sio::message::list&) {
                    // Builds "event NSP NAME[ ack][ bin SHA| text STRING]". A null message or one
                    // of another type adds no payload part, and binary is reduced to its digest so
                    // that it can be compared with sha256() of what was sent.
                    std::string text = "event " + socket->get_namespace() + " " + name + (needAck ? " ack" : "");
                    if (msg && msg->get_flag() == sio::message::flag::binary) {
                        text += " bin " + sha256(*msg->get_binary());
                    } else if (msg && msg->get_flag() == sio::message::flag::string) {
                        text += " text " + msg->get_string();
                    }
                    add(text);
                });
            }
        }
    }

    void add(const std::string& text)
    {
        // Listeners add from the client's network thread while the test thread reads. Taking the
        // time under the same lock keeps the timestamps in the order of the vector.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back({text, Clock::now()});
    }
    size_t count(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t n = 0;
        for (const Event& e : m_events) {
            // rfind with position 0 can match only at the start, so this is a prefix test: "open "
            // counts each namespace, "open /futures" just the one.
            n += e.text.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
    bool waitCount(const std::string& prefix, size_t n, std::chrono::milliseconds timeout = 15s)
    {
        // Passes once at least n events match. Events are not cleared, so counts run over the
        // whole test: four namespaces opened and then reopened after a drop means waiting for 8. A
        // test that needs an exact number checks count() afterwards.
        return WaitUntil([&] { return count(prefix) >= n; }, timeout);
    }
    std::vector<Event> matching(const std::string& prefix)
    {
        // Copies the matches out under the lock, so the caller can go through them while the
        // network thread keeps adding.
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Event> out;
        for (const Event& e : m_events) {
            if (e.text.rfind(prefix, 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<std::string> texts(const std::string& prefix)
    {
        std::vector<std::string> out;
        // The lock is taken inside matching(). Taking it here as well would deadlock, since
        // std::mutex is not recursive.
        for (const Event& e : matching(prefix)) {
            out.push_back(e.text);
        }
        return out;
    }

private:
    sio::client* m_pClient = nullptr;
    std::mutex m_mutex;
    std::vector<Event> m_events;
};

// Short delays so that timers fire within a test. Several tests derive their expected schedule and
// their sleeps from these numbers, so a change here has to be carried through to them.
sio::client_options fastOptions()
{
    sio::client_options options;
    options.reconnect_delay_ms = 100;
    options.reconnect_delay_max_ms = 300;
    options.namespace_timeout_ms = 500;
    options.close_grace_ms = 300;
    options.open_timeout_ms = 5000;
    return options;
}

std::string url(const CPeerProcess& peer)
{
    return "http://127.0.0.1:" + std::to_string(peer.port());
}

// All 256 byte values, starting at 0x04.
std::string allBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        // The mask wraps the last four values: i = 252 gives 256 & 0xff = 0. Starting at 4 makes
        // the first byte recognisable as the "04" that ends the peer's event line.
        bytes.push_back(static_cast<char>((i + 4) & 0xff));
    }
    return bytes;
}

// A peer, and a client joined to the four trade namespaces with what it reports; the client goes
// first, its recorder next, the peer last.
struct CSession
{
    explicit CSession(std::vector<std::string> peerArgs = {}, const sio::client_options& options = fastOptions())
        : peer("sio_peer.js", std::move(peerArgs)), client(options)
    {
        // Listeners are set before anything connects, so the first events cannot be missed.
        recorder.attach(client);
        recorder.joinAll();
    }
    // Connects and waits for the four namespaces.
    bool open()
    {
        // connect() returns before the namespaces are open, hence the wait. False means that fewer
        // than four opened within the default 15 s.
        client.connect(url(peer), {}, {});
        return recorder.waitCount("open ", 4);
    }

    // The tests unpack a session with auto& [peer, recorder, client], which binds by position, so
    // the order of these members also decides which name gets which object.
    CPeerProcess peer;
    CRecorder recorder;
    sio::client client;
};

class SioClientTest : public ::testing::Test
{
protected:
    // Writing to a pipe or socket whose other end has gone raises SIGPIPE, which by default kills
    // the process. Ignored, it turns into an error return from the write, which matters in tests
    // that drop links and stop servers.
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
};

}  // namespace

TEST_F(SioClientTest, HandshakeCarriesTheQueryHeadersAndPathAndJoinsEveryNamespaceInOrder)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    const std::map<std::string, std::string> headers{{"Content-Type", "application/protobuf"},
                                                     {"Authorization", "Bearer tok-123"},
                                                     {"Platform", "PC"},
                                                     {"Device-Id", "dev-9"},
                                                     {"Version", "v1.0.0"}};
    // "a b" needs escaping in the URL and must come back unchanged. "sid" is a parameter the
    // protocol itself uses, so the client has to leave the caller's value out.
    client.connect(url(peer), {{"extra", "a b"}, {"sid", "forged"}}, headers);
    const std::string first = peer.waitLine("connect / ");
    ASSERT_FALSE(first.empty());
    // 10 is the length of "connect / "; the rest of the line is the handshake as JSON.
    const nlohmann::json handshake = nlohmann::json::parse(first.substr(10));
    const nlohmann::json& query = handshake["query"];
    EXPECT_EQ(query["EIO"], "4");
    EXPECT_EQ(query["transport"], "websocket");
    EXPECT_EQ(query["extra"], "a b");
    EXPECT_FALSE(query.contains("sid"));
    // "t" is the current time in whole seconds; 5 s of difference allows for a slow start.
    EXPECT_LE(std::abs(std::stoll(query["t"].get<std::string>()) - static_cast<long long>(std::time(nullptr))), 5);
    EXPECT_EQ(handshake["url"].get<std::string>().rfind("/socket.io/?", 0), 0u);
    // Node gives header names in lowercase, whatever case the client sent.
    const nlohmann::json& h = handshake["headers"];
    EXPECT_EQ(h["content-type"], "application/protobuf");
    EXPECT_EQ(h["authorization"], "Bearer tok-123");
    EXPECT_EQ(h["platform"], "PC");
    EXPECT_EQ(h["device-id"], "dev-9");
    EXPECT_EQ(h["version"], "v1.0.0");

    ASSERT_TRUE(recorder.waitCount("open ", 4));
    // The server's handlers ran once each: "/" above, three more, and no fifth.
    std::set<std::string> joined{"/"};
    for (int i = 0; i < 3; ++i) {
        const std::string line = peer.waitLine("connect ");
        // Takes the namespace out of "connect NSP JSON": it starts after the 8 characters of
        // "connect " and runs to the next space.
        joined.insert(line.substr(8, line.find(' ', 8) - 8));
    }
    EXPECT_EQ(joined, (std::set<std::string>{"/", "/futures", "/mt5", "/stock"}));
    // An absence can be shown only by waiting, so this spends 300 ms making sure that no fifth
    // join follows.
    EXPECT_TRUE(peer.waitLine("connect ", 300ms).empty());
    EXPECT_EQ(recorder.texts("open "),
              (std::vector<std::string>{"open /", "open /futures", "open /mt5", "open /stock"}));
    EXPECT_TRUE(client.opened());
    EXPECT_EQ(recorder.count("fail"), 0u);
    // Without a trailing space the prefix covers both "reconnect N MS" and "reconnecting".
    EXPECT_EQ(recorder.count("reconnect"), 0u);
}

TEST_F(SioClientTest, NamespacesAreJoinedInNameOrderWithoutPayload)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    client.connect(url(peer), {}, {});
    std::vector<std::string> joins;
    for (int i = 0; i < 4; ++i) {
        joins.push_back(peer.waitLine("packet 40"));
    }
    // 4 is an engine.io message and 0 a socket.io connect. Nothing follows the comma, which is
    // where a payload would stand, and the root namespace is written without a name.
    EXPECT_EQ(joins, (std::vector<std::string>{"packet 40", "packet 40/futures,", "packet 40/mt5,", "packet 40/stock,"}));
}

TEST_F(SioClientTest, EmitsAndEventsAreByteExactAndAcksEmpty)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());

    const std::string bytes = allBytes();
    client.socket("/futures")->emit("trdCmd", sio::message::make_binary(bytes));
    // 45 is a binary event and "1-" announces one attachment. The JSON holds just a placeholder,
    // and the bytes follow in a binary frame of their own, checked on the next line.
    EXPECT_EQ(peer.waitLine("packet 45"), R"(packet 451-/futures,["trdCmd",{"_placeholder":true,"num":0}])");
    EXPECT_EQ(peer.waitLine("packet bin"), "packet bin 256 " + sha256(bytes));
    // The peer's own view of the event: length, digest, then the first byte in hex.
    EXPECT_EQ(peer.waitLine("event /futures trdCmd"), "event /futures trdCmd bin:256:" + sha256(bytes) + ":04");
    // The peer echoes it as trdRsp.
    ASSERT_TRUE(recorder.waitCount("event /futures trdRsp bin", 1));
    EXPECT_EQ(recorder.texts("event /futures trdRsp")[0], "event /futures trdRsp bin " + sha256(bytes));

    // The payload goes to the peer as hex because the command line is JSON text, which cannot
    // carry arbitrary bytes.
    tell(peer, {"emit", "/stock", "trdNotice", "bin", hex(bytes)});
    tell(peer, {"emit", "/mt5", "trdRsp", "text", "回报 ok"});
    tell(peer, {"emit", "/", "auth", "text", R"({"code":200,"clientIp":"1.2.3.4"})"});
    ASSERT_TRUE(recorder.waitCount("event /stock trdNotice", 1));
    EXPECT_EQ(recorder.texts("event /stock trdNotice")[0], "event /stock trdNotice bin " + sha256(bytes));
    ASSERT_TRUE(recorder.waitCount("event /mt5 trdRsp", 1));
    EXPECT_EQ(recorder.texts("event /mt5 trdRsp")[0], "event /mt5 trdRsp text 回报 ok");
    ASSERT_TRUE(recorder.waitCount("event / auth", 1));
    EXPECT_EQ(recorder.texts("event / auth")[0], R"(event / auth text {"code":200,"clientIp":"1.2.3.4"})");

    tell(peer, {"emitack", "/futures", "trdNotice", "text", "x"});
    // The listener leaves its ack list untouched, so the client acknowledges with an empty array,
    // for text and binary events alike.
    EXPECT_EQ(peer.waitLine("ack "), "ack []");
    tell(peer, {"emitack", "/", "auth", "bin", "0102"});
    EXPECT_EQ(peer.waitLine("ack "), "ack []");
    // Here " ack" is part of the recorded text, which shows that the listener was told an answer
    // was wanted.
    EXPECT_EQ(recorder.count("event /futures trdNotice ack"), 1u);
}

TEST_F(SioClientTest, PingsAreAnsweredAndAShortPingSettingHolds)
{
    CSession session({"--ping-interval", "200", "--ping-timeout", "100"});
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    size_t pongs = 0;
    const auto end = Clock::now() + 3s;
    // With a ping every 200 ms, 3 s has room for about 15. Asking for 8 leaves slack for a busy
    // machine, and the short read timeout lets the loop end soon after its deadline.
    while (Clock::now() < end) {
        const std::string line = peer.readLine(100ms);
        pongs += line == "packet 3" ? 1 : 0;
        // In this protocol version the server sends the pings ("2") and the client answers with
        // pongs ("3").
        EXPECT_NE(line, "packet 2") << "the client must never ping";
        EXPECT_EQ(line.rfind("disconnect", 0), std::string::npos) << line;
    }
    EXPECT_GE(pongs, 8u);
    EXPECT_EQ(recorder.count("reconnect"), 0u);
    EXPECT_TRUE(client.opened());
}

TEST_F(SioClientTest, ADropReconnectsWithTheBackOffAndRejoinsEveryNamespace)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());

    tell(peer, {"stop"});
    ASSERT_TRUE(recorder.waitCount("reconnect ", 6));
    const std::vector<std::string> schedule = recorder.texts("reconnect ");
    // Each delay is 1.5 times the one before, up to the 300 ms cap: 100, 150, 225, then 337 cut to
    // 300. The first number is how many attempts have been made so far.
    EXPECT_EQ(std::vector<std::string>(schedule.begin(), schedule.begin() + 6),
              (std::vector<std::string>{"reconnect 0 100", "reconnect 1 150", "reconnect 2 225", "reconnect 3 300",
                                        "reconnect 4 300", "reconnect 5 300"}));
    // Each attempt starts no earlier than its delay after it was scheduled.
    const auto scheduled = recorder.matching("reconnect ");
    const auto started = recorder.matching("reconnecting");
    const int delays[] = {100, 150, 225, 300, 300};
    for (int i = 0; i < 5; ++i) {
        // Both times are taken inside listener calls, so 5 ms are allowed for jitter. There is no
        // upper bound, as a loaded machine may start late.
        EXPECT_GE(started[i].at - scheduled[i].at, std::chrono::milliseconds(delays[i] - 5)) << i;
    }
    EXPECT_GE(recorder.count("fail"), 5u);

    tell(peer, {"restart"});
    ASSERT_TRUE(recorder.waitCount("open ", 8));
    std::set<std::string> rejoined;
    for (const std::string& text : recorder.texts("open ")) {
        rejoined.insert(text);
    }
    // The set merges the openings from before and after the drop, so a size of 4 means that no
    // unexpected namespace turned up.
    EXPECT_EQ(rejoined.size(), 4u);
    // The back-off starts again from the base after a good open.
    tell(peer, {"close"});
    // "reconnect 0 100" is already in the list from the first drop, so counting it would pass at
    // once. Looking at the last entry waits for the new one.
    ASSERT_TRUE(WaitUntil([&] { return recorder.texts("reconnect ").back() == "reconnect 0 100"; }));
    ASSERT_TRUE(recorder.waitCount("open ", 12));
}

TEST_F(SioClientTest, TheServersCloseAndEngineCloseReconnectButANormalCloseEndsTheClient)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    // "1" is the engine.io close packet. Like the close code 4000 below, it must lead to a
    // reconnection, seen as four more openings each time.
    tell(peer, {"rawtext", "1"});
    ASSERT_TRUE(recorder.waitCount("open ", 8));
    tell(peer, {"wsclose", 4000});
    ASSERT_TRUE(recorder.waitCount("open ", 12));
    EXPECT_EQ(recorder.count("close "), 0u);

    tell(peer, {"wsclose", 1000});
    ASSERT_TRUE(recorder.waitCount("close 0", 1));
    // Exactly four over the whole test, so the two earlier drops reported no namespace as closed;
    // just the final close does.
    EXPECT_EQ(recorder.count("closed "), 4u);
    // Twice the longest back-off of 300 ms, so an unwanted reconnection would have shown up by
    // now.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(recorder.count("open "), 12u);
    EXPECT_FALSE(client.opened());
}

TEST_F(SioClientTest, ARefusedNamespaceIsReportedWithTheServersTextThenClosed)
{
    CSession session({"--no-mt5"});
    auto& [peer, recorder, client] = session;
    client.connect(url(peer), {}, {});
    ASSERT_TRUE(recorder.waitCount("closed /mt5", 1));
    // Three, because the refused /mt5 does not open and the other namespaces are unaffected by it.
    ASSERT_TRUE(recorder.waitCount("open ", 3));
    EXPECT_EQ(recorder.texts("open "), (std::vector<std::string>{"open /", "open /futures", "open /stock"}));
    // The refusal itself, not the namespace timer, ends it.
    EXPECT_EQ(recorder.texts("error "), (std::vector<std::string>{"error /mt5 refused Invalid namespace"}));
    EXPECT_LE(recorder.matching("error /mt5")[0].at, recorder.matching("closed /mt5")[0].at);
    // Longer than the 500 ms namespace timeout, so a timer left running would have fired.
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(recorder.count("closed /mt5"), 1u) << "its timer does not close it again";
    EXPECT_EQ(recorder.count("reconnect"), 0u);
}

TEST_F(SioClientTest, AServerNamespaceDisconnectClosesAndRemovesThatSocket)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    // The handle is taken before the disconnect, so that the test can emit on a socket the client
    // has already removed.
    auto futures = client.socket("/futures");
    tell(peer, {"disconnect", "/futures"});
    ASSERT_TRUE(recorder.waitCount("closed /futures", 1));
    // Emitted before the /stock one: if it did reach the server, its event line would come first
    // and the check below would fail.
    futures->emit("trdCmd", sio::message::make_binary(std::string("gone")));
    client.socket("/stock")->emit("trdCmd", sio::message::make_binary(std::string("here")));
    const std::string event = peer.waitLine("event ");
    EXPECT_EQ(event.rfind("event /stock trdCmd", 0), 0u) << event;
    // Not rejoined after a reconnection.
    tell(peer, {"close"});
    // 4 openings at the start plus 3 after the reconnection. The short sleep then gives a late
    // /futures join time to appear.
    ASSERT_TRUE(recorder.waitCount("open ", 7));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(recorder.count("open /futures"), 1u);
}

TEST_F(SioClientTest, ARequestedCloseLeavesEveryNamespaceAndDoesNotReconnect)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    const auto asked = Clock::now();
    client.close();
    std::set<std::string> reasons;
    for (int i = 0; i < 4; ++i) {
        // The server gives this reason when it receives a disconnect packet for the namespace; a
        // link that simply dropped would be reported differently.
        reasons.insert(peer.waitLine("disconnect "));
    }
    EXPECT_EQ(reasons, (std::set<std::string>{"disconnect / client namespace disconnect",
                                              "disconnect /futures client namespace disconnect",
                                              "disconnect /mt5 client namespace disconnect",
                                              "disconnect /stock client namespace disconnect"}));
    ASSERT_TRUE(recorder.waitCount("close 0", 1));
    EXPECT_EQ(recorder.count("closed "), 4u);
    // The closing is reported after the 300 ms close grace, not at the call to close(). 250 ms
    // leaves some room for timing.
    EXPECT_GE(recorder.matching("closed ")[0].at - asked, 250ms);
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(recorder.count("close "), 1u);
    EXPECT_EQ(recorder.count("reconnect"), 0u);
    EXPECT_TRUE(peer.waitLine("connect ", 200ms).empty());
}

TEST_F(SioClientTest, EightThreadsOfEmitsArriveIntact)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    std::multiset<std::string> expected;
    std::vector<std::thread> threads;
    std::mutex mutex;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            auto socket = client.socket(t % 2 ? "/futures" : "/stock");
            for (int i = 0; i < 200; ++i) {
                // Thread and index make every payload unique, and the padding varies the length
                // from none to 7 * 97 + 199 = 878 characters, so a mixed-up or cut frame changes a
                // digest.
                const std::string payload = "t" + std::to_string(t) + "-" + std::to_string(i) + std::string(t * 97 + i, 'x');
                {
                    // The lock guards just the expected set. The emit stays outside it, so that
                    // the threads really do compete inside the client.
                    std::lock_guard<std::mutex> lock(mutex);
                    expected.insert(std::string(t % 2 ? "/futures" : "/stock") + " " + sha256(payload));
                }
                socket->emit("trdCmd", sio::message::make_binary(payload));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Events of different threads arrive in no fixed order, so contents are compared instead of
    // sequence. A multiset also notices a duplicate or a loss.
    std::multiset<std::string> seen;
    for (int i = 0; i < 1600; ++i) {
        const std::string line = peer.waitLine("event ");
        ASSERT_FALSE(line.empty()) << i;
        // "event NSP trdCmd bin:LEN:SHA:FIRST"
        const size_t nspEnd = line.find(' ', 6);
        const size_t bin = line.find("bin:");
        // Skips "bin:" (4 characters) and then the length: in "bin:5:SHA:65" the search finds the
        // colon after the 5, and the digest is the next 64 characters.
        const size_t shaStart = line.find(':', bin + 4) + 1;
        seen.insert(line.substr(6, nspEnd - 6) + " " + line.substr(shaStart, 64));
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(SioClientTest, EmitsBeforeTheNamespaceOpensAreQueuedAndFlushed)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    // The socket exists before connect() is called, so this emit has to be held until /futures is
    // joined. The peer then sees its 5 bytes, the first being 'e' (0x65).
    client.socket("/futures")->emit("trdCmd", sio::message::make_binary(std::string("early")));
    client.connect(url(peer), {}, {});
    EXPECT_EQ(peer.waitLine("event "), "event /futures trdCmd bin:5:" + sha256("early") + ":65");
}

TEST_F(SioClientTest, MalformedInputIsDroppedAndTheLinkStays)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    struct Case
    {
        const char* name;
        std::vector<nlohmann::json> commands;
    };
    // Each case is a list of commands for the peer, run in order. The attachment case needs three:
    // an event that announces one attachment, a text frame in its place, and then a binary frame
    // that no longer belongs to anything.
    const Case cases[] = {
        {"unknown engine type", {{"rawtext", "9hello"}}},
        {"empty text", {{"rawtext", ""}}},
        {"unknown packet type", {{"rawtext", "48/futures,[]"}}},
        {"bad JSON", {{"rawtext", R"(42/futures,["trdRsp",)"}}},
        {"event without a name", {{"rawtext", "42/futures,[1]"}}},
        {"wrong attachment count", {{"rawtext", R"(452-/futures,["trdRsp",{"_placeholder":true,"num":0}])"}}},
        {"binary with nothing awaited", {{"rawbin", "0102"}}},
        {"text while an attachment is awaited",
         {{"rawtext", R"(451-/futures,["trdRsp",{"_placeholder":true,"num":0}])"}, {"rawtext", "6"}, {"rawbin", "ff"}}},
        {"upgrade packet", {{"rawtext", "5"}}},
        {"second open", {{"rawtext", R"(0{"sid":"again"})"}}},
        {"event on an unknown namespace", {{"rawtext", R"(42/nowhere,["trdRsp","x"])"}}},
    };
    size_t good = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const nlohmann::json& step : c.commands) {
            tell(peer, step);
        }
        // Sent on the same link after the bad frames, so its arrival shows that they have been
        // handled and that the client still delivers events.
        tell(peer, {"emit", "/futures", "trdRsp", "text", "good"});
        ++good;
        ASSERT_TRUE(recorder.waitCount("event /futures trdRsp text good", good));
    }
    // An exact match: no malformed event reached the listener as a trdRsp, not even partly.
    EXPECT_EQ(recorder.count("event /futures trdRsp"), good);
    EXPECT_EQ(recorder.count("reconnect"), 0u);
    EXPECT_EQ(recorder.count("open "), 4u);
}

TEST_F(SioClientTest, AMessageOverTheCapDropsTheLink)
{
    sio::client_options options = fastOptions();
    options.max_message_bytes = 64 * 1024;
    CSession session({}, options);
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    // 100 KiB against a cap of 64 KiB. The client is to drop the link and come back, without
    // handing the oversized event to the listener.
    tell(peer, {"emit", "/futures", "trdNotice", "bin", hex(std::string(100 * 1024, 'q'))});
    ASSERT_TRUE(recorder.waitCount("reconnect 0", 1));
    ASSERT_TRUE(recorder.waitCount("open ", 8));
    EXPECT_EQ(recorder.count("event /futures trdNotice"), 0u);
}

TEST_F(SioClientTest, HandshakeErrorsAndADeadPeerReconnect)
{
    // "open" is what the peer sends as its first frame, and "expected" is the prefix of the event
    // that must follow.
    struct Case
    {
        const char* name;
        const char* open;
        const char* expected;
    };
    // The first three openings are invalid and count as failed attempts. The last is valid but no
    // ping follows, so the client gives up on the link after the interval and timeout it was told,
    // and reconnects.
    const Case cases[] = {
        {"open without sid", R"(0{"pingInterval":100})", "fail"},
        {"first frame not an open", "2", "fail"},
        {"open that is not JSON", "0{", "fail"},
        {"silent after a good open", R"(0{"sid":"s","pingInterval":100,"pingTimeout":100})", "reconnect 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSession session({"--fake"});
        auto& [peer, recorder, client] = session;
        // Set before connect(), so that the first connection already gets this opening.
        tell(peer, {"fakeopen", c.open});
        client.connect(url(peer), {}, {});
        ASSERT_TRUE(recorder.waitCount(c.expected, 1));
        ASSERT_TRUE(recorder.waitCount("reconnecting", 1));
        EXPECT_FALSE(peer.waitLine("fake connection").empty());
        EXPECT_FALSE(peer.waitLine("fake connection").empty()) << "a second attempt";
    }
}

TEST_F(SioClientTest, AnUpgradeRefusedWithAStatusIsAFailedAttempt)
{
    CSession session({"--deny"});
    auto& [peer, recorder, client] = session;
    client.connect(url(peer), {}, {});
    // The attempt count has reached 1, so the first retry was refused as well and the back-off has
    // grown from 100 to 150 ms.
    ASSERT_TRUE(recorder.waitCount("reconnect 1 150", 1));
    EXPECT_GE(recorder.count("fail"), 1u);
    EXPECT_FALSE(peer.waitLine("request ").empty());
    EXPECT_FALSE(peer.waitLine("request ").empty()) << "a second attempt";
    EXPECT_EQ(recorder.count("open "), 0u);
}

TEST_F(SioClientTest, ConnectIsIgnoredWhileOpenAndRefusesBadAddresses)
{
    CSession session;
    auto& [peer, recorder, client] = session;
    ASSERT_TRUE(session.open());
    // Joining again would add openings, so a count that stays at 4 shows that the second call had
    // no effect.
    client.connect(url(peer), {}, {});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(recorder.count("open "), 4u);

    CRecorder otherRecorder;
    sio::client other(fastOptions());
    otherRecorder.attach(other);
    other.connect("http://10.1.2.3:80", {}, {});  // plain link to a remote host
    ASSERT_TRUE(otherRecorder.waitCount("fail", 1));
    other.connect("ftp://127.0.0.1", {}, {});
    ASSERT_TRUE(otherRecorder.waitCount("fail", 2));
    std::this_thread::sleep_for(300ms);
    // A rejected address fails once per connect() call and is not retried, unlike a connection
    // that could not be made.
    EXPECT_EQ(otherRecorder.count("reconnect"), 0u);
}

TEST_F(SioClientTest, DestructionDuringTrafficIsClean)
{
    for (int round = 0; round < 3; ++round) {
        // A fresh server each round: one still writing the last round's pushes is slow to accept.
        CPeerProcess peer("sio_peer.js");
        // Held by pointer so that the test can destroy the client at a chosen moment, while the
        // socket handle taken below lives on.
        auto client = std::make_unique<sio::client>(fastOptions());
        std::atomic<int> events{0};
        auto futures = client->socket("/futures");
        futures->on("trdNotice", [&](const std::string&, const sio::message::ptr&, bool, sio::message::list&) { ++events; });
        std::atomic<bool> opened{false};
        client->set_socket_open_listener([&](const std::string& nsp) { opened = opened || nsp == "/futures"; });
        client->connect(url(peer), {}, {});
        ASSERT_TRUE(WaitUntil([&] { return opened.load(); }, 30s));
        // Uses writeLine() rather than tell(), so the test does not wait for the pushes to finish
        // and they overlap with the emitter thread.
        ASSERT_TRUE(peer.writeLine(command({"push", "/futures", 5000, 256})));
        std::atomic<bool> stop{false};
        std::thread emitter([&] {
            while (!stop) {
                futures->emit("trdCmd", sio::message::make_binary(std::string(64, 'e')));
                std::this_thread::sleep_for(50us);
            }
        });
        // Waits until events are flowing, so that the destruction lands in the middle of traffic.
        // The threshold rises each round (100, 200, 300) to vary that moment.
        ASSERT_TRUE(WaitUntil([&] { return events.load() > 100 * (round + 1); }, 30s));
        // The emitter is stopped only after this, so emits run both during and after the
        // destruction. The last emit below repeats the late case from this thread.
        client.reset();
        stop = true;
        emitter.join();
        futures->emit("trdCmd", sio::message::make_binary(std::string("after")));
    }
}

TEST_F(SioClientTest, WssVerifiesTheServerCertificate)
{
    CTestCerts certs;
    ASSERT_TRUE(certs.ok());
    CPeerProcess good("sio_peer.js", {"--cert", certs.certFile("localhost"), "--key", certs.keyFile("localhost")});
    CPeerProcess wrongName("sio_peer.js", {"--cert", certs.certFile("other"), "--key", certs.keyFile("other")});
    struct Case
    {
        const char* name;
        int port;
        bool withCa;
        bool opens;
    };
    // Just the first case may open. The second lacks the CA that signed the certificate; the third
    // has the CA, but the certificate is for another name than the localhost in the URL.
    const Case cases[] = {
        {"test CA", good.port(), true, true},
        {"no CA", good.port(), false, false},
        {"wrong name", wrongName.port(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sio::client_options options = fastOptions();
        if (c.withCa) {
            options.tls.m_caFile = certs.caFile();
        }
        CRecorder recorder;
        sio::client client(options);
        recorder.attach(client);
        recorder.joinAll();
        client.connect("https://localhost:" + std::to_string(c.port), {}, {});
        if (c.opens) {
            ASSERT_TRUE(recorder.waitCount("open ", 4));
            // A full round trip: the peer echoes the bytes as trdRsp, so data is checked in both
            // directions over TLS.
            client.socket("/futures")->emit("trdCmd", sio::message::make_binary(allBytes()));
            ASSERT_TRUE(recorder.waitCount("event /futures trdRsp bin " + sha256(allBytes()), 1));
        } else {
            // Two failures show that a rejected certificate is retried like other failed
            // connections, and that the retry does not get through either.
            ASSERT_TRUE(recorder.waitCount("fail", 2));
            EXPECT_EQ(recorder.count("open "), 0u);
        }
    }
}

TEST_F(SioClientTest, ConnectDuringTheWaitConnectsAtOnceWithTheNewHeaders)
{
    sio::client_options options = fastOptions();
    // Far longer than any wait in this test, so a second connection can come only from the second
    // connect() call. The cap has to be raised too, or it would cut the delay back to 300 ms.
    options.reconnect_delay_ms = 60000;
    options.reconnect_delay_max_ms = 60000;
    CSession session({}, options);
    auto& [peer, recorder, client] = session;
    client.connect(url(peer), {}, {{"Version", "v1"}});
    ASSERT_FALSE(peer.waitLine("connect / ").empty());
    tell(peer, {"close"});
    ASSERT_TRUE(recorder.waitCount("reconnect 0 60000", 1));
    client.connect(url(peer), {}, {{"Version", "v2"}});
    const std::string line = peer.waitLine("connect / ", 5s);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(nlohmann::json::parse(line.substr(10))["headers"]["version"], "v2");
    // The new connection came straight from connect(), not from the scheduled attempt, which would
    // have reported "reconnecting".
    EXPECT_EQ(recorder.count("reconnecting"), 0u);
}

TEST_F(SioClientTest, DestructionFromAListenerStopsTheProgram)
{
    // This style runs the test binary afresh for the child instead of just forking, which matters
    // because a fork copies only the calling thread and this code starts others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The unsupported scheme triggers the fail listener without any network, and that listener
    // deletes its own client. The sleep gives the process time to die: if it outlives the 5 s, the
    // statement ends normally and the test fails.
    EXPECT_DEATH(
        {
            auto* client = new sio::client(fastOptions());
            client->set_fail_listener([client] { delete client; });
            client->connect("ftp://127.0.0.1", {}, {});
            std::this_thread::sleep_for(5s);
        },
        "");
}
