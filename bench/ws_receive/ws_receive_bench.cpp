// Messages per second received and decoded into whole messages by our WebSocket client and by
// a websocketpp client from the same loopback server; then the median request-reply round trip
// through CNetClient with one request in flight, beside that of bare loopback TCP.

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "bench/ws_receive/bare_round_trip.h"
#include "bench/ws_receive/loopback_server.h"
#include "bench/ws_receive/websocketpp_receiver.h"
#include "common/net/net_client.h"
#include "network/ev_loop/ev_loop.h"
#include "quote_msg_def.pb.h"
#include "websocket/ws_client.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kMessages = 1000000;
constexpr size_t kSize = 256;
constexpr size_t kRequestData = 64;  // bytes of the request carrier's data field

double runOurReceiver(norva::event_wrap::CEvLoop& loop, int port, double* cpuNsPerMessage)
{
    double cpuStart = 0;
    double cpuEnd = 0;
    auto client = std::make_shared<norva::wsutils::CWsClient>(&loop);
    std::mutex mutex;
    std::condition_variable done;
    size_t received = 0;
    size_t bytes = 0;
    Clock::time_point start;
    Clock::time_point end;
    client->m_connectedCallback = [&] {
        start = Clock::now();
        cpuStart = ThreadCpuNs();
    };
    client->m_recvCallback = [&](std::string&& message, norva::EN_OP_CODE) {
        bytes += message.size();
        if (++received == kMessages) {
            end = Clock::now();
            cpuEnd = ThreadCpuNs();
            std::lock_guard<std::mutex> lock(mutex);
            done.notify_one();
        }
    };
    client->Init("127.0.0.1", port, {}, 0);
    client->tcpClient()->doConnect();
    std::unique_lock<std::mutex> lock(mutex);
    const bool finished =
        done.wait_for(lock, std::chrono::seconds(120), [&] { return received == kMessages; });
    lock.unlock();
    client->tcpClient()->Close();
    if (!finished || bytes != kMessages * kSize) {
        return 0;
    }
    *cpuNsPerMessage = (cpuEnd - cpuStart) / static_cast<double>(kMessages);
    return static_cast<double>(kMessages) / std::chrono::duration<double>(end - start).count();
}

// A request client with the quote clients' shape: carriers over binary frames.
class CEchoClient : public norva::pylon::net::CNetClient
{
public:
    CEchoClient(norva::event_wrap::CEvLoop* loop, int port)
        : CNetClient(loop), m_ws(std::make_shared<norva::wsutils::CWsClient>(loop))
    {
        m_ws->m_connectedCallback = [this] { m_isConnected = true; };
        m_ws->m_recvCallback = [this](std::string&& bytes, norva::EN_OP_CODE) {
            auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
            if (carrier->ParseFromString(bytes)) {
                doPackage(norva::pylon::net::ANSWER_OK, static_cast<int64_t>(carrier->id()), carrier);
            }
        };
        m_ws->Init("127.0.0.1", port, {}, 0);
        m_ws->tcpClient()->doConnect();
    }
    ~CEchoClient() override { Release(); }
    void Release() override
    {
        m_ws->tcpClient()->Close();
        CNetClient::Release();
    }
    bool connected() const { return m_isConnected; }
    void sendData(norva::pylon::net::MessagePtr message, std::string) override
    {
        m_ws->Send(message->SerializeAsString());
    }

private:
    std::shared_ptr<norva::wsutils::CWsClient> m_ws;
};

// What the bench thread times per CNetClient round: addRequest (the record registered under its
// series number and its 90 s timer armed, the carrier serialised, framed, masked and written),
// the echo server unmasking and framing the answer, the loop thread reading and decoding the
// frame and the carrier, doPackage answering the record, and the callback waking the bench
// thread on a condition variable.
double medianRoundTripUs(norva::event_wrap::CEvLoop& loop, int port, int rounds)
{
    CEchoClient client(&loop, port);
    for (int i = 0; i < 500 && !client.connected(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!client.connected()) {
        return 0;
    }
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(rounds));
    const std::string data(kRequestData, 'r');
    for (int i = 0; i < rounds; ++i) {
        std::mutex mutex;
        std::condition_variable answered;
        bool got = false;
        auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
        const int64_t seq = client.nextSeq("req");
        carrier->set_id(static_cast<uint64_t>(seq));
        carrier->set_data(data);
        auto record = std::make_shared<norva::pylon::net::IoserviceResult>(
            &loop, false, 90, false, [&](norva::pylon::net::MessagePtr, norva::pylon::net::MessagePtr, bool) {
                std::lock_guard<std::mutex> lock(mutex);
                got = true;
                answered.notify_one();
            });
        const auto start = Clock::now();
        client.addRequest("req", carrier, record, seq, false);
        std::unique_lock<std::mutex> lock(mutex);
        if (!answered.wait_for(lock, std::chrono::seconds(5), [&] { return got; })) {
            return 0;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The bytes on the wire of one request of medianRoundTripUs (a carrier from the middle of its
// series numbers): the bare TCP peer sends that many.
size_t requestFrameBytes(int rounds)
{
    norva::quote::QuoteMsgCarrier carrier;
    carrier.set_id(static_cast<uint64_t>(rounds / 2));
    carrier.set_data(std::string(kRequestData, 'r'));
    size_t bytes = 0;
    for (const std::string& frame : norva::wsutils::CWsProto::BuildWsFrame(
             carrier.SerializeAsString(), norva::OP_BINARY, norva::wsutils::CWsClient::kMaxFramePayload)) {
        bytes += frame.size();
    }
    return bytes;
}

// The receive runs; true when our client's median rate is at least websocketpp's.
bool receiveRuns(norva::event_wrap::CEvLoop& loop, bool oursOnly)
{
    std::printf("ws_receive: %zu binary messages of %zu bytes over loopback\n", kMessages, kSize);
    // The machine may be shared: runs of the two clients alternate, each goes first in every
    // other pair so neither always meets the other's after-effects, a warm-up pair is not
    // counted, and the verdict compares the medians.
    constexpr int kRuns = 9;
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> oursCpu;
    std::vector<double> theirsCpu;
    std::vector<double> ratios;
    {
        CLoopbackServer server(CLoopbackServer::Mode::Blast, kMessages, kSize);
        for (int run = 0; run <= kRuns; ++run) {
            double oursRate = 0;
            double theirsRate = 0;
            double ourCpu = 0;
            double theirCpu = 0;
            const bool oursFirst = run % 2 == 0;
            if (oursFirst) {
                oursRate = runOurReceiver(loop, server.port(), &ourCpu);
            }
            if (!oursOnly) {
                theirsRate = RunWebsocketppReceiver(server.port(), kMessages, &theirCpu);
            }
            if (!oursFirst) {
                oursRate = runOurReceiver(loop, server.port(), &ourCpu);
            }
            if (run == 0) {
                std::printf("  warm-up: ours %.0f msg/s, websocketpp %.0f msg/s (not counted)\n", oursRate,
                            theirsRate);
                continue;
            }
            ours.push_back(oursRate);
            theirs.push_back(theirsRate);
            oursCpu.push_back(ourCpu);
            theirsCpu.push_back(theirCpu);
            ratios.push_back(theirsRate > 0 ? oursRate / theirsRate : 0.0);
            std::printf(
                "  run %d (%s first): ours %.0f msg/s (%.0f ns CPU/msg), websocketpp %.0f msg/s (%.0f ns "
                "CPU/msg), ratio %.2f\n",
                run, oursFirst ? "ours" : "websocketpp", oursRate, ourCpu, theirsRate, theirCpu,
                ratios.back());
        }
    }
    for (auto* v : {&ours, &theirs, &oursCpu, &theirsCpu, &ratios}) {
        std::sort(v->begin(), v->end());
    }
    const size_t mid = kRuns / 2;
    std::printf("median of %d: ours %.0f msg/s, websocketpp %.0f msg/s (ratio %.2f)\n", kRuns, ours[mid],
                theirs[mid], theirs[mid] > 0 ? ours[mid] / theirs[mid] : 0.0);
    std::printf("spread (min..max): ours %.0f..%.0f msg/s, websocketpp %.0f..%.0f msg/s\n", ours.front(),
                ours.back(), theirs.front(), theirs.back());
    std::printf("ratio of paired runs: median %.2f, min %.2f, max %.2f\n", ratios[mid], ratios.front(),
                ratios.back());
    std::printf("receiving thread CPU per message (median): ours %.0f ns, websocketpp %.0f ns\n",
                oursCpu[mid], theirsCpu[mid]);
    const bool passed = !oursOnly && ours[mid] > 0 && ours[mid] >= theirs[mid];
    std::printf("verdict: %s\n", oursOnly ? "none (our client alone)"
                                          : (passed ? "ours is at least websocketpp's (median)"
                                                    : "ours is below websocketpp's (median)"));
    return passed;
}

void roundTripPairs(norva::event_wrap::CEvLoop& loop)
{
    // Pairs alternate which side goes first; a warm-up pair is not counted. The bare side
    // times a blocking write of the same number of bytes, a server thread's blocking read
    // and write back, and a reader thread's blocking read that wakes the bench thread on a
    // condition variable: the same hops without framing, decoding or the request record.
    constexpr int kRounds = 10000;
    constexpr int kPairs = 5;
    const size_t frameBytes = requestFrameBytes(kRounds);
    std::vector<double> netRtt;
    std::vector<double> bareRtt;
    std::vector<double> rttRatios;
    for (int pair = 0; pair <= kPairs; ++pair) {
        double net = 0;
        double bare = 0;
        const bool netFirst = pair % 2 == 0;
        if (!netFirst) {
            bare = MedianBareRoundTripUs(frameBytes, kRounds);
        }
        {
            CLoopbackServer echo(CLoopbackServer::Mode::Echo, 0, 0);
            net = medianRoundTripUs(loop, echo.port(), kRounds);
        }
        if (netFirst) {
            bare = MedianBareRoundTripUs(frameBytes, kRounds);
        }
        if (pair == 0) {
            std::printf("  round trip warm-up: CNetClient %.1f us, bare TCP %.1f us (not counted)\n", net,
                        bare);
            continue;
        }
        netRtt.push_back(net);
        bareRtt.push_back(bare);
        rttRatios.push_back(bare > 0 ? net / bare : 0.0);
        std::printf("  round trip pair %d (%s first): CNetClient %.1f us, bare TCP %.1f us, ratio %.2f\n",
                    pair, netFirst ? "CNetClient" : "bare TCP", net, bare, rttRatios.back());
    }
    for (auto* v : {&netRtt, &bareRtt, &rttRatios}) {
        std::sort(v->begin(), v->end());
    }
    const size_t middle = kPairs / 2;
    const double net = netRtt[middle];
    const double bare = bareRtt[middle];
    const double ratio = bare > 0 ? net / bare : 0.0;
    std::printf("CNetClient request-reply round trip, one in flight: median %.1f us\n", net);
    std::printf("bare loopback TCP round trip, one %zu-byte message in flight: median %.1f us\n", frameBytes,
                bare);
    std::printf("round trip CNetClient / bare TCP = %.2f (paired median %.2f) (target <= 1.5): %s\n", ratio,
                rttRatios[middle], net > 0 && bare > 0 && ratio <= 1.5 ? "met" : "MISSED");
}

}  // namespace

int main()
{
    signal(SIGPIPE, SIG_IGN);
    norva::event_wrap::CEvLoop loop;
    loop.Initialize(1);
    loop.Start();
    const bool oursOnly = std::getenv("WS_BENCH_OURS_ONLY") != nullptr;  // profile our client alone
    // Profile the round trips alone.
    const bool roundTripOnly = std::getenv("WS_BENCH_ROUND_TRIP_ONLY") != nullptr;
    const bool passed = roundTripOnly || receiveRuns(loop, oursOnly);
    roundTripPairs(loop);
    loop.Release();
    return passed || oursOnly ? 0 : 1;
}
