// Pushes per second through CQuoteClient (receive, decode, buffer per key, flush every 50 ms into
// a store with one subscriber per key) beside two peers on the same bytes: our bare WebSocket
// receive and a bare ParseFromString loop. Then the median flush of 500, 2,000 and 8,000 keys
// beside a bare hash map taking the same records (the least a flush does), with the growth of
// the cost per key from 500 to 8,000, and DoSubscribe into a map of 5,000 records. The flushes
// are timed by the thread's CPU time: on a loaded machine the wall clock mostly counts the time
// the thread waited for a core.

#include <signal.h>
#include <time.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ws_receive/loopback_server.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center.h"
#include "network/ev_loop/ev_loop.h"
#include "quote_msg_def.pb.h"
#include "websocket/ws_client.h"

using Clock = std::chrono::steady_clock;
using namespace norva::pylon;
namespace pbq = norva::quote;

namespace {

// Must be a multiple of kKeys, so that the last kKeys pushes hold exactly one push per key.
// throughQuoteClient relies on this to work out the final value of each key.
constexpr size_t kPushes = 1000000;
constexpr size_t kKeys = 2000;

// Pads to five digits, so codes below 100,000 are all six characters: 42 gives K00042. The same
// function names the pushed instruments and the subscribed keys, which keeps the two in step.
std::string code(size_t i)
{
    char text[16];
    std::snprintf(text, sizeof(text), "K%05zu", i);
    return text;
}

// Encodes all pushes before any clock starts, so the cost of building them is in no figure. Each
// one is a snapshot serialized into the data field of a carrier, which is why a reader has to
// parse twice.
std::vector<std::string> buildCarriers()
{
    std::vector<std::string> out;
    out.reserve(kPushes);
    for (size_t i = 0; i < kPushes; ++i) {
        pbq::QuoteSnapshot snapshot;
        snapshot.mutable_common_info()->set_exchange(norva::common::SEHK);
        snapshot.mutable_common_info()->set_instr_code(code(i % kKeys));
        snapshot.mutable_common_info()->set_precision(3);
        // The push index doubles as a sequence number. A subscriber recognises the final push of
        // its key by this value alone.
        snapshot.set_last(static_cast<int64_t>(i));
        snapshot.set_open(300000);
        snapshot.set_high(301000);
        snapshot.set_low(299000);
        snapshot.set_volume(1000 + i);
        snapshot.set_turnover(5000000 + i);
        snapshot.set_source_update_time(1700000000000000000ull + i);
        pbq::QuoteMsgCarrier carrier;
        carrier.set_type(pbq::PUSH_SNAPSHOT);
        carrier.set_data(snapshot.SerializeAsString());
        out.push_back(carrier.SerializeAsString());
    }
    return out;
}

// Counts messages and throws their bytes away, so the rate holds the receive path without any
// decoding. The calling thread sleeps on the condition variable, for at most 120 seconds, while
// the callbacks do the counting.
double bareReceive(norva::event_wrap::CEvLoop& loop, const std::vector<std::string>& carriers)
{
    CLoopbackServer server(carriers);
    auto client = std::make_shared<norva::wsutils::CWsClient>(&loop);
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<size_t> received{0};
    Clock::time_point start;
    Clock::time_point end;
    // The clock starts here rather than at doConnect, which leaves the time to connect out of the
    // rate.
    client->m_connectedCallback = [&] { start = Clock::now(); };
    client->m_recvCallback = [&](std::string&&, norva::EN_OP_CODE) {
        if (++received == kPushes) {
            end = Clock::now();
            std::lock_guard<std::mutex> lock(mutex);
            done.notify_one();
        }
    };
    client->Init("127.0.0.1", server.port(), {}, 0);
    client->tcpClient()->doConnect();
    std::unique_lock<std::mutex> lock(mutex);
    done.wait_for(lock, std::chrono::seconds(120), [&] { return received == kPushes; });
    lock.unlock();
    client->tcpClient()->Close();
    return kPushes / std::chrono::duration<double>(end - start).count();
}

// Decodes both layers, carrier and then snapshot, on the calling thread. Fresh message objects are
// made for each push, so their construction and allocations are part of the cost.
double bareParse(const std::vector<std::string>& carriers)
{
    const auto start = Clock::now();
    size_t sum = 0;
    for (const auto& bytes : carriers) {
        pbq::QuoteMsgCarrier carrier;
        carrier.ParseFromString(bytes);
        pbq::QuoteSnapshot snapshot;
        snapshot.ParseFromString(carrier.data());
        // Using a decoded field gives the loop a result that the return value depends on, so the
        // parsing can't be optimised away as unused. With six-character codes the sum ends at
        // 6,000,000.
        sum += snapshot.common_info().instr_code().size();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return sum > 0 ? kPushes / seconds : 0;
}

// The subscribers are in place before the client connects, so no early push can be missed. The run
// ends when each key has delivered its final value, and the result is 0 if that doesn't happen in
// time. Deliveries aren't counted, because pushes of one key that arrive between two flushes may
// reach the subscriber as one record.
double throughQuoteClient(norva::event_wrap::CEvLoop& loop, const std::vector<std::string>& carriers,
                          const std::shared_ptr<datacenter::CDataCenter>& center)
{
    auto user = center->getUserData("");
    const int type = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    // An earlier round's last records would be replayed to the new subscribers as finished.
    user->clearData(type);
    std::atomic<size_t> finished{0};
    // Declared after the counter that the handlers capture by reference, so the handles are
    // destroyed before it.
    std::vector<datacenter::RecordHandle> handles;
    for (size_t k = 0; k < kKeys; ++k) {
        // The value of the last push for key k. For k = 5 it is 1,000,000 - 2,000 + 5 = 998,005,
        // and 998,005 % 2,000 is 5 again, so that push does belong to key 5.
        const int64_t lastValue = static_cast<int64_t>(kPushes - kKeys + k);
        // The key joins exchange, code and a trailing 0 with underscores, as in SEHK_K00005_0. It
        // has to match the key the client stores the record under, or the handler would never run.
        // The cast is valid because the subscription is for the QuoteSnapshot type id.
        handles.push_back(user->subscribe(type, "SEHK_" + code(k) + "_0", [&finished, lastValue](const datacenter::Record& r) {
            if (static_cast<const pbq::QuoteSnapshot*>(r.get())->last() == lastValue) {
                ++finished;
            }
        }));
    }
    CLoopbackServer server(carriers);
    quote::QuoteClientOptions options;
    options.refreshRateMs = 50;
    quote::CQuoteClient client(&loop, "ws://127.0.0.1:" + std::to_string(server.port()), center, options);
    std::atomic<bool> up{false};
    Clock::time_point start;
    client.DoConnect([&](net::MessagePtr, net::MessagePtr error, bool) {
        // Only the first successful call sets the start time. A later call, with an error or after
        // another connect, leaves the clock alone.
        if (!error && !up) {
            start = Clock::now();
            up = true;
        }
    });
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    // Waits for the flush timer instead of spinning: the loop thread keeps its core.
    while (finished < kKeys && Clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Read before Release, so shutting the client down isn't timed. The figure does include the
    // wait for the last flush, up to about 50 ms.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    client.Release();
    return finished == kKeys ? kPushes / seconds : 0;
}

// CPU time used so far by the calling thread, in milliseconds: 2 s and 500,000 ns give 2000.5.
// Only the difference of two readings from the same thread means anything, and work done on other
// threads doesn't show in it.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Both medians are in milliseconds per round over the same keys: ms for the client's flush, bareMs
// for the plain map.
struct FlushFigures
{
    double ms = 0;
    double bareMs = 0;
};

// The flush of `keys` keys, and beside it, round by round, the same records put into a bare hash
// map by key (copied keys, shared records): medians of 41 rounds.
FlushFigures medianFlushMs(norva::event_wrap::CEvLoop& loop, const std::shared_ptr<datacenter::CDataCenter>& center,
                           size_t keys)
{
    quote::QuoteClientOptions options;
    options.refreshRateMs = 1000000;  // flushed by hand
    // DoConnect is never called on this client, so the address only fills the constructor. Pushes
    // are handed to it directly instead.
    quote::CQuoteClient client(&loop, "ws://127.0.0.1:1", center, options);
    client.OnConnected();  // takes the user store
    std::vector<std::shared_ptr<pbq::QuoteMsgCarrier>> pushes;
    std::vector<std::pair<std::string, std::shared_ptr<pbq::QuoteSnapshot>>> records;
    for (size_t k = 0; k < keys; ++k) {
        pbq::QuoteSnapshot snapshot;
        snapshot.mutable_common_info()->set_exchange(norva::common::SEHK);
        snapshot.mutable_common_info()->set_instr_code(code(k));
        auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
        carrier->set_type(pbq::PUSH_SNAPSHOT);
        carrier->set_data(snapshot.SerializeAsString());
        pushes.push_back(carrier);
        records.emplace_back("SEHK_" + code(k) + "_0", std::make_shared<pbq::QuoteSnapshot>(snapshot));
    }
    std::vector<double> times;
    std::vector<double> bare;
    // Lives across the rounds, so only the first round inserts and the other 40 overwrite existing
    // entries. The median therefore describes updates of known keys, not growth of the map.
    std::unordered_map<std::string, std::shared_ptr<pbq::QuoteSnapshot>> map;
    for (int round = 0; round < 41; ++round) {
        // Refills the client's buffer before each flush, since the previous one has taken the
        // pending records. This stays outside the timed part, so the decoding isn't charged to the
        // flush.
        for (const auto& carrier : pushes) {
            client.onPushQuoteData(carrier, "PUSH_SNAPSHOT");
        }
        double start = threadCpuMs();
        client.slotTimeOut();
        times.push_back(threadCpuMs() - start);
        start = threadCpuMs();
        for (const auto& [key, record] : records) {
            map[key] = record;
        }
        bare.push_back(threadCpuMs() - start);
    }
    client.Release();
    std::sort(times.begin(), times.end());
    std::sort(bare.begin(), bare.end());
    // With 41 sorted rounds, index 20 is the true middle: 20 values lie on either side.
    return {times[times.size() / 2], bare[bare.size() / 2]};
}

// The first subscriber fills the proxy's records through OnSubscribe, fed with one ready-made
// success reply, so no server is needed. Then the second subscriber asks for the same 5,000
// instruments in a single call, and only that call is timed.
double doSubscribeUs(norva::event_wrap::CEvLoop& loop, const std::shared_ptr<datacenter::CDataCenter>& center)
{
    constexpr size_t kRecords = 5000;
    auto cli = std::make_shared<quote::CQuoteClient>(&loop, "ws://127.0.0.1:1", center);
    auto proxy = std::make_shared<proxy::CProxyQuoteClient>(center, cli, nullptr);
    const int first = proxy->RegisterSubscriber("First", false);
    const int second = proxy->RegisterSubscriber("Second", false);
    std::vector<std::shared_ptr<norva::common::InstrumentInfo>> instruments;
    auto reply = std::make_shared<pbq::QuoteMsgCarrier>();
    reply->set_type(pbq::SUBSCRIBE_RSP);
    pbq::SubscribeQuoteMsgRsp rsp;
    rsp.mutable_ret_result()->set_ret_code(norva::common::SUCCESS);
    reply->set_data(rsp.SerializeAsString());
    for (size_t i = 0; i < kRecords; ++i) {
        auto instrument = std::make_shared<norva::common::InstrumentInfo>();
        instrument->mutable_base()->set_exchange(norva::common::SEHK);
        instrument->mutable_base()->set_instr_code(code(i));
        instrument->mutable_proc()->set_category_type(norva::common::STOCKS);
        instruments.push_back(instrument);
        proxy->OnSubscribe(reply, nullptr, true, instrument, pbq::SUB_WITH_MSG_DATA, pbq::SUB_SNAPSHOT,
                           pbq::DELAY_QUOTE_MSG, true, first, pbq::INTRADAY);
    }
    const auto start = Clock::now();
    proxy->DoSubscribe(second, {{pbq::SUB_SNAPSHOT, instruments}}, pbq::SUB_WITH_MSG_DATA, nullptr, true,
                       pbq::INTRADAY);
    // Total microseconds shared over the instruments: a call of 25 ms comes to 5 us each, which is
    // the target printed in main.
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRecords;
    cli->Release();
    return us;
}

}  // namespace

int main(int argc, char** argv)
{
    // Writing to a socket the other end has closed raises SIGPIPE, which by default ends the
    // process. Ignored, the write fails with an error instead.
    signal(SIGPIPE, SIG_IGN);
    // Has to exist before throughQuoteClient processes events, and it stays alive until main
    // returns.
    QCoreApplication app(argc, argv);
    utils::InitMessageTypeRegistry();
    // One loop is shared by all the clients below. Each function closes or releases its client
    // before it returns, and the loop is released last.
    norva::event_wrap::CEvLoop loop;
    loop.Initialize(1);
    loop.Start();
    auto center = std::make_shared<datacenter::CDataCenter>();
    center->setUserData("bench", std::make_shared<datacenter::CUserData>(3000));

    // "flush": the flush sizes only (for profiling).
    const bool flushOnly = argc > 1 && std::string(argv[1]) == "flush";
    const auto carriers = flushOnly ? std::vector<std::string>() : buildCarriers();
    // Rounds of the three, side by side: on a shared machine one round says little.
    constexpr int kRounds = 3;
    std::vector<double> parse;
    std::vector<double> receive;
    std::vector<double> ours;
    std::vector<double> ratios;
    // Skipped in flush mode, where the carriers were never built. The four vectors then stay empty
    // and their printed medians are 0.
    for (int round = 0; round < kRounds && !flushOnly; ++round) {
        parse.push_back(bareParse(carriers));
        receive.push_back(bareReceive(loop, carriers));
        ours.push_back(throughQuoteClient(loop, carriers, center));
        // The lower of the two peer rates is the stricter limit on the whole path. With 900,000
        // parsed, 600,000 received and 450,000 through the client, the ratio is 0.75. It is taken
        // within a round, so that all three rates saw similar load.
        ratios.push_back(ours.back() / std::min(parse.back(), receive.back()));
    }
    // Takes a copy to sort, so the ratios can still be printed in round order afterwards. The
    // empty check prevents a read past the end in flush mode.
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    std::printf("pushes through CQuoteClient      %10.0f /s (median of %d rounds)\n", median(ours), kRounds);
    std::printf("bare WebSocket receive           %10.0f /s\n", median(receive));
    std::printf("bare ParseFromString, one core   %10.0f /s\n", median(parse));
    std::printf("ratio to the slower peer         %10.2f (target >= 0.50; rounds", median(ratios));
    for (double ratio : ratios) {
        std::printf(" %.2f", ratio);
    }
    std::printf(")\n");
    // The sizes side by side, three times: the figures are medians of the three.
    const size_t flushKeys[] = {500, 2000, 8000};
    std::vector<double> flush[3];
    std::vector<double> flushBare[3];
    for (int round = 0; round < kRounds; ++round) {
        for (int size = 0; size < 3; ++size) {
            const FlushFigures figures = medianFlushMs(loop, center, flushKeys[size]);
            flush[size].push_back(figures.ms);
            flushBare[size].push_back(figures.bareMs);
        }
    }
    double perKey[3];
    for (int size = 0; size < 3; ++size) {
        // Milliseconds to microseconds, then per key: 2 ms for 8,000 keys is 0.25 us.
        perKey[size] = median(flush[size]) * 1000 / static_cast<double>(flushKeys[size]);
        std::printf("median flush of %5zu keys (CPU)  %10.3f ms, %.3f us per key (bare map %.3f ms)%s\n",
                    flushKeys[size], median(flush[size]), perKey[size], median(flushBare[size]),
                    size == 2 ? " (target <= 5 ms)" : "");
    }
    // A value near 1 means the flush grows in line with the number of keys. For example, 0.2 us
    // per key at 500 and 0.3 us at 8,000 give 1.5. The bare map's own growth is printed beside it,
    // to show how much a plain hash map slows down at that size.
    std::printf("cost per key 8,000 / 500         %10.2f (target: flat, bare map %.2f)\n", perKey[2] / perKey[0],
                (median(flushBare[2]) / 8000) / (median(flushBare[0]) / 500));
    // Measured once, while the arguments are evaluated, so unlike the figures above it is not a
    // median.
    std::printf("DoSubscribe into 5,000 records   %10.3f us per instrument (target <= 5)\n",
                doSubscribeUs(loop, center));
    loop.Release();
    return 0;
}
