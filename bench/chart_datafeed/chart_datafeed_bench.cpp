// Keep-alive round trips of the configuration route through the chart data server's evhttp layer
// beside Node's http serving the same bytes in the same run (target: at least half Node's rate),
// then the history answer of 3,000 one-minute bars held in the user's store, over HTTP (target:
// median at most 20 ms).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/localData/cache_services.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "peers/peer_process.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"
#include "ui/uiPannel/tradingView/quote_http_server.h"
#include "ui/uiPannel/tradingView/trading_view_interface.h"

using Clock = std::chrono::steady_clock;
using namespace norva::pylon;

namespace {

constexpr int kRoundTrips = 20000;
constexpr int kHistoryRuns = 50;
// One more than 3,000 because both ends count: bars 0 to 3000 span 3,000 minutes, or 180,000
// seconds, the length of the history request.
constexpr int kBars = 3001;

// The store of one user; no cache queue and no quote link, so every bar comes from memory.
class CMemoryServices : public ui::IChartDataServices
{
public:
    // The login token and the data center use the same name, "bench", so the user's store belongs
    // to the logged-in user.
    CMemoryServices() : m_center(std::make_shared<datacenter::CDataCenter>()), m_user(std::make_shared<datacenter::CUserData>(3000))
    {
        auto token = std::make_shared<datacenter::CUserBaseInfo>();
        token->set_user_name("bench");
        m_user->setLoginToken(token);
        m_center->setUserData("bench", m_user);
    }
    std::shared_ptr<datacenter::IDataCenter> dataCenter() override { return m_center; }
    std::shared_ptr<local::CTaskQueueCore> taskQueue() override { return nullptr; }
    // The reply handler is never called. A history request that needed bars from outside the store
    // would get nothing from here.
    void queryQuote(MessagePtr, int, QuoteReply) override {}
    void subscribeKline(std::shared_ptr<norva::common::InstrumentInfo>, int, bool) override {}
    void subscribeKlineMin(std::shared_ptr<norva::common::InstrumentInfo>, bool, int) override {}

    std::shared_ptr<datacenter::CDataCenter> m_center;
    std::shared_ptr<datacenter::CUserData> m_user;
};

// One keep-alive connection; each call sends one GET and reads the whole answer.
class CKeepAliveClient
{
public:
    // A failed connection leaves m_fd at -1, which get answers with an empty string, so callers
    // need no separate check.
    explicit CKeepAliveClient(int port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        // Sends each small request at once. Otherwise the system could hold it back to join it
        // with later data, and the rate would measure that delay.
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~CKeepAliveClient()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    // The body, empty on failure.
    std::string get(const std::string& target)
    {
        // HTTP/1.1 keeps the connection open unless told otherwise, so no header has to ask for
        // it.
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal. A
        // partial send counts as a failure too.
        if (m_fd < 0 || send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            return {};
        }
        // Looks in the buffer before receiving, as the bytes there may already hold a whole
        // answer. An answer can also arrive in several pieces, each pass adding one.
        for (;;) {
            const std::size_t headEnd = m_buffer.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::size_t length = 0;
                // Header names may come in any case, so the search runs on a lowered copy.
                // Lowering keeps the length, so the position also fits m_buffer. The 15 skips the
                // name and its colon, and strtoull passes over the space. Without this header the
                // body is taken as empty.
                const std::size_t at = lowerHead(headEnd).find("content-length:");
                if (at != std::string::npos) {
                    length = std::strtoull(m_buffer.c_str() + at + 15, nullptr, 10);
                }
                // The 4 is the blank line that ends the head. With the head ending at 120 and a
                // body of 50 bytes, 174 bytes must be present before anything is cut out.
                if (m_buffer.size() >= headEnd + 4 + length) {
                    std::string body = m_buffer.substr(headEnd + 4, length);
                    // Removes exactly one answer, so the next call starts at a new status line.
                    m_buffer.erase(0, headEnd + 4 + length);
                    return body;
                }
            }
            char chunk[65536];
            const ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
            // Zero means the other side closed the connection and a negative value an error; in
            // both cases the answer can no longer be completed.
            if (n <= 0) {
                return {};
            }
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    std::string lowerHead(std::size_t end) const
    {
        std::string head = m_buffer.substr(0, end);
        std::transform(head.begin(), head.end(), head.begin(), ::tolower);
        return head;
    }
    int m_fd = -1;
    // Outlives a call: bytes received beyond one answer stay here for the next.
    std::string m_buffer;
};

// Round trips a second over one connection.
double roundTripRate(int port, const std::string& target, const std::string& expected)
{
    CKeepAliveClient client(port);
    // Untimed round trips first, so that connecting and first-use costs stay out of the rate.
    for (int i = 0; i < 200; ++i) {
        client.get(target);
    }
    const auto start = Clock::now();
    for (int i = 0; i < kRoundTrips; ++i) {
        // Compares the whole body, which holds both servers to the same bytes. The comparison is
        // part of the timed loop for either one. One mismatch gives a rate of 0.
        if (client.get(target) != expected) {
            std::fprintf(stderr, "round trip %d failed\n", i);
            return 0;
        }
    }
    return kRoundTrips / std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    // Applies to the whole process, including the server's sockets: a write to a closed connection
    // then fails with an error and does not end the run.
    signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    utils::InitMessageTypeRegistry();
    auto services = std::make_shared<CMemoryServices>();
    ui::CChartDataHelper helper(services);
    // The "|" in this symbol is what the history request below sends as %7C. With three decimals,
    // the price 380000 reads as 380.000.
    helper.setPrecision("SEHK|00700", 3);

    ui::CQuoteHttpServer::Options options;
    // Port 0 lets the system choose a free one, so the real number has to be asked of the server
    // once it has started.
    options.httpPort = 0;
    options.webSocketPort = 0;
    options.helper = &helper;
    ui::CQuoteHttpServer server(options);
    // The server comes up on its own while this thread sleeps. It also has to answer without this
    // thread, which blocks in the client's reads from here on.
    while (!server.isStarted()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto* tvInterface = new ui::TradingViewInterface();
    // The helper is set before the server gets the interface, so no request can meet it without
    // one.
    tvInterface->setHelper(&helper);
    server.setTvInterface(tvInterface);
    // The server's token is part of the path, so every request to it starts with this prefix. The
    // Node peer is asked without a token.
    const std::string prefix = "/" + server.token().toStdString() + "/api/index0/";

    CKeepAliveClient probe(server.httpPort());
    // This answer becomes the expected body for both servers. If it is empty, there is nothing to
    // compare and the run stops.
    const std::string config = probe.get(prefix + "config");
    norva::test::CPeerProcess node("udf_config_peer.js");
    if (config.empty() || node.port() == 0) {
        std::fprintf(stderr, "no chart server or Node peer\n");
        return 1;
    }
    // The two servers are measured one after the other, so they do not compete for the processor.
    const double ours = roundTripRate(server.httpPort(), prefix + "config", config);
    const double theirs = roundTripRate(node.port(), "/api/index0/config", config);
    std::printf("config round trips (keep-alive, %d): ours %.0f/s, Node http %.0f/s, ratio %.2f (target >= 0.50)\n",
                kRoundTrips, ours, theirs, theirs > 0 ? ours / theirs : 0.0);

    // 3,001 one-minute bars in the store with their range recorded: the memory answers alone.
    const QDateTime first(QDate(2024, 1, 2), QTime(9, 30));
    const int typeId = datacenter::recordTypeId<norva::quote::KlineData>();
    for (int i = 0; i < kBars; ++i) {
        auto bar = std::make_shared<norva::quote::KlineData>();
        // Bars are one minute apart without trading breaks: the last, 3,000 minutes after 9:30 on
        // 2 January, falls at 11:30 on 4 January.
        bar->set_klinekey(local::epochDigits(first.addSecs(60LL * i)));
        bar->set_open(380000 + i);
        bar->set_high(380500 + i);
        bar->set_low(379500 + i);
        bar->set_close(380200 + i);
        bar->set_curr_vol(100 + static_cast<std::uint64_t>(i));
        bar->set_peroid_type(norva::quote::MINUTE);
        services->m_user->setData(typeId, "00700", bar);
    }
    // Records the first and last bar as the range already loaded. It must match the stored bars,
    // since the request below asks for exactly this stretch.
    services->m_user->updateKlineFinishTimePair(
        "00700", norva::quote::MINUTE,
        {static_cast<std::int64_t>(local::epochDigits(first)),
         static_cast<std::int64_t>(local::epochDigits(first.addSecs(60LL * (kBars - 1))))});
    // Starts at the first bar; adding 180,000 seconds, 3,000 times 60, ends at the last one.
    const qint64 from = first.toSecsSinceEpoch();
    const std::string history = prefix + "history?symbol=SEHK%7C00700&resolution=1&from=" + std::to_string(from) +
                                "&to=" + std::to_string(from + 180000);
    CKeepAliveClient client(server.httpPort());
    std::vector<double> times;
    std::size_t bytes = 0;
    for (int i = 0; i < kHistoryRuns; ++i) {
        const auto start = Clock::now();
        const std::string body = client.get(history);
        // The time is taken before the body is checked, so the search for the status is not part
        // of it.
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bytes = body.size();
        // An answer without bars could be quick and still meaningless, so it ends the run with an
        // error instead of entering the median.
        if (body.find("\"s\":\"ok\"") == std::string::npos) {
            std::fprintf(stderr, "history answer without bars: %.80s\n", body.c_str());
            return 1;
        }
    }
    // With 50 runs the index is 25, the upper of the two middle values; the last element is the
    // maximum.
    std::sort(times.begin(), times.end());
    std::printf("history of %d one-minute bars from memory over HTTP (%zu bytes): median %.2f ms, max %.2f ms "
                "(target median <= 20 ms)\n",
                kBars, bytes, times[times.size() / 2], times.back());
    // Reached whenever the answers were valid. The two targets are printed for the reader and do
    // not affect the exit code.
    return 0;
}
