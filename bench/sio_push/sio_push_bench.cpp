// The server emits 200,000 binary "trdNotice" events of 256 bytes on "/futures": events per second
// received whole (first to last) by our client and by the npm socket.io-client, in alternating
// runs. Then the median round trip of one answered emit ("trdCmd" answered by "trdRsp") for both,
// beside a bare loopback TCP round trip of the same 256 bytes through the same Node process.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "peers/peer_process.h"
#include "websocket/sio/sio_client.h"

using Clock = std::chrono::steady_clock;
using norva::test::CPeerProcess;
using namespace std::chrono_literals;

namespace {

// The push commands in main repeat this count and kSize as literals, so change them together.
// waitPushes waits for exactly this many events of exactly kSize bytes: with fewer, it runs into
// its timeout and the run counts as 0.
constexpr int kEvents = 200000;
constexpr int kSize = 256;
constexpr int kRuns = 3;
constexpr int kRounds = 2000;
constexpr std::chrono::milliseconds kWait = std::chrono::seconds(120);

// Sorts its own copy. With an even count it returns the upper of the two middle values: 2,000
// samples give index 1000, the 1,001st smallest. An empty set gives 0, the same value the
// measuring functions return for a failed run.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Our client, joined to "/futures", with a counter of whole pushes and an answered-emit waiter.
class COurs
{
public:
    // Registers every listener before connecting, so neither the join nor an early push can arrive
    // with no handler in place. The handlers capture this, so the object has to stay where it was
    // built.
    explicit COurs(const std::string& url)
    {
        m_socket = m_client.socket("/futures");
        m_socket->on("trdNotice", [this](const std::string&, const sio::message::ptr& msg, bool, sio::message::list&) {
            // A push of another type or size is dropped uncounted, so a damaged event shows up as
            // a missing one.
            if (!msg || msg->get_flag() != sio::message::flag::binary || msg->get_binary()->size() != kSize) {
                return;
            }
            // The clock starts at the first push that arrives, which keeps the server's reaction
            // to the command out of the rate.
            if (m_nReceived == 0) {
                m_first = Clock::now();
            }
            if (++m_nReceived == kEvents) {
                m_last = Clock::now();
                // The counter is raised without the mutex, to keep the per-event cost low. Taking
                // it before the notify prevents a lost wake-up: otherwise the notify could fall
                // between the waiter's check of the counter and its sleep.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_done.notify_all();
            }
        });
        m_socket->on("trdRsp", [this](const std::string&, const sio::message::ptr&, bool, sio::message::list&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_nAnswers;
            m_done.notify_all();
        });
        m_client.set_socket_open_listener([this](const std::string& nsp) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The flag is sticky: another namespace opening later does not clear it.
            m_bJoined = m_bJoined || nsp == "/futures";
            m_done.notify_all();
        });
        m_client.connect(url, {}, {});
    }
    bool waitJoined()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_done.wait_for(lock, 20s, [this] { return m_bJoined; });
    }
    // Events per second, 0 when they did not all come.
    double waitPushes()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_done.wait_for(lock, 120s, [this] { return m_nReceived.load() == kEvents; })) {
            return 0;
        }
        // For example, 200,000 events over 2 s give 100,000 events/s.
        return kEvents / std::chrono::duration<double>(m_last - m_first).count();
    }
    double medianRoundTripUs()
    {
        // Built once outside the timed loop, with the same size and fill as the bare TCP payload.
        const sio::message::ptr payload = sio::message::make_binary(std::string(kSize, '\x33'));
        std::vector<double> samples;
        for (int i = 0; i < kRounds; ++i) {
            const auto start = Clock::now();
            // Read before the emit: an answer that comes in before the wait begins has already
            // raised the counter, so the predicate holds at once instead of waiting for a second
            // answer.
            const int before = m_nAnswers;
            m_socket->emit("trdCmd", payload);
            std::unique_lock<std::mutex> lock(m_mutex);
            // One unanswered emit discards the samples so far and returns 0, which main reports as
            // a missed target.
            if (!m_done.wait_for(lock, 10s, [&] { return m_nAnswers > before; })) {
                return 0;
            }
            // The sample includes waking this thread from the answer's handler.
            samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        return median(samples);
    }

private:
    sio::client m_client;
    sio::socket::ptr m_socket;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bJoined = false;
    int m_nAnswers = 0;
    // Atomic because the push handler counts outside m_mutex while waitPushes reads it in its
    // predicate.
    std::atomic<int> m_nReceived{0};
    Clock::time_point m_first;
    Clock::time_point m_last;
};

double runOurs(CPeerProcess& server, const std::string& url, const char* pushCommand)
{
    double rate = 0;
    {
        COurs ours(url);
        if (!ours.waitJoined()) {
            return 0;
        }
        // Sent after the join, since a client not yet in the namespace would miss the first
        // pushes.
        server.writeLine(pushCommand);
        rate = ours.waitPushes();
    }
    // The inner scope has destroyed the client by now. Waiting for the server to report it gone
    // keeps it from overlapping with the next run's client.
    server.waitLine("disconnect /futures");
    return rate;
}

// Here the peer process times the flood itself and reports the seconds. A null rttUs skips the
// round trips; on an early return *rttUs keeps its old value.
double runNode(CPeerProcess& server, const std::string& url, const char* pushCommand, double* rttUs)
{
    CPeerProcess node("sio_bench_client.js", {url, std::to_string(kEvents), std::to_string(kSize)});
    if (node.waitLine("joined", 20s).empty()) {
        return 0;
    }
    server.writeLine(pushCommand);
    const std::string received = node.waitLine("received ", kWait);
    if (received.empty()) {
        return 0;
    }
    // Takes the last space-separated field: a line ending in " 2.5" means 2.5 s, hence 80,000
    // events/s.
    const double seconds = std::stod(received.substr(received.rfind(' ') + 1));
    if (rttUs != nullptr) {
        node.writeLine("rtt " + std::to_string(kRounds));
        // The number starts after the four characters of the prefix; no answer in time is stored
        // as 0.
        const std::string rtt = node.waitLine("rtt ", kWait);
        *rttUs = rtt.empty() ? 0 : std::stod(rtt.substr(4));
    }
    node.stop();
    server.waitLine("disconnect /futures");
    return kEvents / seconds;
}

double bareTcpRoundTripUs(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    // Turns off Nagle's algorithm, which may hold back a small write while earlier data is
    // unacknowledged and so distort the baseline.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return 0;
    }
    const std::string payload(kSize, '\x33');
    std::vector<double> samples;
    char buffer[kSize];
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        // A short or failed write ends the loop, and the median is taken over the rounds completed
        // until then.
        if (write(fd, payload.data(), payload.size()) != kSize) {
            break;
        }
        int got = 0;
        while (got < kSize) {
            // TCP keeps no message boundaries, so the echo may come in pieces, say 100 and then
            // 156 bytes; each read asks just for the rest. End of stream or an error gives up with
            // 0.
            const ssize_t n = read(fd, buffer + got, sizeof(buffer) - got);
            if (n <= 0) {
                close(fd);
                return 0;
            }
            got += static_cast<int>(n);
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    close(fd);
    return median(samples);
}

}  // namespace

int main()
{
    // Without this, writing to a peer that has closed its end would kill the process instead of
    // returning an error.
    signal(SIGPIPE, SIG_IGN);
    CPeerProcess server("sio_peer.js", {"--tcp-echo"});
    const std::string echo = server.waitLine("echo ", 20s);
    if (server.port() == 0 || echo.empty()) {
        std::printf("sio_push: the socket.io peer did not start (run scripts/setup.sh)\n");
        return 1;
    }
    server.writeLine(R"(["quiet"])");
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    std::printf("sio_push: %d binary \"trdNotice\" events of %d bytes on /futures, npm socket.io 4.8.4 server\n",
                kEvents, kSize);
    // "push": through the server's own emit, which then limits both clients; "blast": the same
    // frames written to the socket at once, so that the reader limits the rate.
    struct Mode
    {
        const char* name;
        const char* command;
    };
    const Mode modes[] = {{"server emit", R"(["push","/futures",200000,256])"},
                          {"pre-framed", R"(["blast","/futures",200000,256])"}};
    double nodeRtt = 0;
    bool throughputMet = false;
    for (const Mode& mode : modes) {
        std::vector<double> ours;
        std::vector<double> node;
        for (int run = 0; run < kRuns; ++run) {
            // Round trips are measured in a mode's last run alone. The second mode overwrites the
            // first one's value, unless its last run fails before reaching them.
            double* rtt = run == kRuns - 1 ? &nodeRtt : nullptr;
            double a = 0;
            double b = 0;
            // Alternate which client goes first.
            if (run % 2 == 0) {
                a = runOurs(server, url, mode.command);
                b = runNode(server, url, mode.command, rtt);
            } else {
                b = runNode(server, url, mode.command, rtt);
                a = runOurs(server, url, mode.command);
            }
            std::printf("  %s run %d: ours %.0f events/s, socket.io-client %.0f events/s (ratio %.2f)\n", mode.name,
                        run + 1, a, b, b > 0 ? a / b : 0.0);
            // A failed run stays in as 0 and drags the median down: 0, 90 and 100 give 90.
            ours.push_back(a);
            node.push_back(b);
        }
        const double oursRate = median(ours);
        const double nodeRate = median(node);
        std::printf("%s, median of %d: ours %.0f events/s, socket.io-client %.0f events/s (ratio %.2f, target >= 2)\n",
                    mode.name, kRuns, oursRate, nodeRate, nodeRate > 0 ? oursRate / nodeRate : 0.0);
        // The check on nodeRate stops two failed clients from passing as 0 >= 0. One mode reaching
        // the target is enough.
        throughputMet = throughputMet || (nodeRate > 0 && oursRate >= 2 * nodeRate);
    }

    double oursRtt = 0;
    {
        // A fresh connection, whereas the npm client's round trips follow a flood on the same one.
        COurs client(url);
        if (client.waitJoined()) {
            oursRtt = client.medianRoundTripUs();
        }
    }
    // The port follows the five characters of "echo ".
    const double tcpRtt = bareTcpRoundTripUs(std::stoi(echo.substr(5)));
    std::printf("answered emit round trip, median of %d: ours %.1f us, socket.io-client %.1f us, bare TCP %.1f us\n",
                kRounds, oursRtt, nodeRtt, tcpRtt);
    // Requiring oursRtt > 0 keeps a failed measurement, which is 0, from counting as faster than
    // both peers.
    std::printf("round trip targets: <= socket.io-client: %s; <= 1.5x bare TCP (%.1f us): %s\n",
                oursRtt > 0 && oursRtt <= nodeRtt ? "met" : "missed", 1.5 * tcpRtt,
                oursRtt > 0 && oursRtt <= 1.5 * tcpRtt ? "met" : "missed");
    std::printf("throughput target (>= 2x socket.io-client, either mode): %s\n", throughputMet ? "met" : "missed");
    // Missed targets are printed but do not change the exit status; 1 is returned when the peer
    // fails to start.
    return 0;
}
