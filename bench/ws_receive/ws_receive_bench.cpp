// Messages per second received and decoded into whole messages by our WebSocket client and by
// a websocketpp client from the same loopback server; then the median request-reply round trip
// through CNetClient with one request in flight.

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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
    const std::string data(64, 'r');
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

}  // namespace

int main()
{
    signal(SIGPIPE, SIG_IGN);
    norva::event_wrap::CEvLoop loop;
    loop.Initialize(1);
    loop.Start();
    std::printf("ws_receive: %zu binary messages of %zu bytes over loopback\n", kMessages, kSize);
    // The machine may be shared: runs of the two clients alternate, each goes first in every
    // other pair so neither always meets the other's after-effects, a warm-up pair is not
    // counted, and the verdict compares the medians.
    constexpr int kRuns = 9;
    const bool oursOnly = std::getenv("WS_BENCH_OURS_ONLY") != nullptr;  // profile our client alone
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
    {
        CLoopbackServer echo(CLoopbackServer::Mode::Echo, 0, 0);
        const double rtt = medianRoundTripUs(loop, echo.port(), 10000);
        std::printf("CNetClient request-reply round trip, one in flight: median %.1f us\n", rtt);
    }
    loop.Release();
    return passed || oursOnly ? 0 : 1;
}
