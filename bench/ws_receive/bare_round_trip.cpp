/*
 * Times a message's trip over loopback TCP to an echo thread and back, and returns the median in
 * microseconds. The calling thread writes a frame and sleeps until the reader thread has taken in
 * the whole echo and raised a counter that both share under a mutex. The next frame goes out only
 * after that. Ending the client socket is what stops both threads, so it has to come before the
 * joins.
 */
#include "bench/ws_receive/bare_round_trip.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Without this, TCP may hold back a small write until earlier data is acknowledged, and that delay
// would end up in the samples.
void noDelay(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

// TCP keeps no message borders, so one recv may bring only part of a frame: 1,000 bytes may come
// as 600 and then 400. False means the peer closed or the read failed.
bool readAll(int fd, char* data, size_t length)
{
    size_t got = 0;
    while (got < length) {
        const ssize_t n = recv(fd, data + got, length - got, 0);
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const char* data, size_t length)
{
    size_t sent = 0;
    while (sent < length) {
        // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of SIGPIPE.
        const ssize_t n = send(fd, data + sent, length - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

double MedianBareRoundTripUs(size_t frameBytes, int rounds)
{
    const int listenFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port was left 0, so bind picks a free one; getsockname writes it back into address,
    // which connect uses below.
    if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listenFd, 1) != 0 ||
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listenFd >= 0) {
            close(listenFd);
        }
        return 0;
    }
    // The echo server: read one whole message, write it back, until the client ends the link.
    std::thread server([listenFd, frameBytes] {
        const int fd = accept(listenFd, nullptr, nullptr);
        if (fd < 0) {
            return;
        }
        noDelay(fd);
        std::string buffer(frameBytes, '\0');
        while (readAll(fd, buffer.data(), frameBytes) && writeAll(fd, buffer.data(), frameBytes)) {
        }
        close(fd);
    });

    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const bool linked = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (!linked) {
        if (fd >= 0) {
            close(fd);
        }
        // Wakes the server thread out of accept; without it the join could block for good.
        shutdown(listenFd, SHUT_RDWR);
        server.join();
        close(listenFd);
        return 0;
    }
    noDelay(fd);

    // The client's reader plays the loop thread's part: it takes the whole answer off the socket
    // and wakes the waiting bench thread.
    std::mutex mutex;
    std::condition_variable answered;
    // A count and not a flag: an answer that arrives before the wait begins is still seen. Round 0
    // waits for 1, round 1 for 2.
    uint64_t answers = 0;
    std::thread reader([&] {
        std::string buffer(frameBytes, '\0');
        while (readAll(fd, buffer.data(), frameBytes)) {
            std::lock_guard<std::mutex> lock(mutex);
            ++answers;
            answered.notify_one();
        }
    });

    const std::string frame(frameBytes, 'r');
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const uint64_t want = static_cast<uint64_t>(i) + 1;
        const auto start = Clock::now();
        if (!writeAll(fd, frame.data(), frame.size())) {
            break;
        }
        std::unique_lock<std::mutex> lock(mutex);
        if (!answered.wait_for(lock, std::chrono::seconds(5), [&] { return answers >= want; })) {
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // Ends the blocked reads of the reader and, through the closed link, of the server. The
    // descriptors are closed only after the joins, so no thread is left using them.
    shutdown(fd, SHUT_RDWR);
    reader.join();
    server.join();
    close(fd);
    close(listenFd);
    // A round that failed or took over 5 s broke off the loop, and a partial set gives 0 rather
    // than a median.
    if (samples.size() != static_cast<size_t>(rounds)) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}
