/*
 * Checks the TCP client template against real loopback peers: connecting, writing, reconnecting
 * and reporting a loss. A test makes a recording owner, binds a client to it, calls Init with
 * host, port and reconnect interval, then doConnect, and watches the owner's counters. Callbacks
 * come from the loop thread while the test thread polls, so the owner's shared state is atomic or
 * under its mutex. The last tests let plain sockets on a server thread check the bytes that went
 * out.
 */
#include "network/net/client.h"

#include <event2/buffer.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "peers/ev_loop_fixture.h"
#include "peers/peer_process.h"
#include "peers/wait_until.h"

using norva::event_wrap::CEvLoop;
using norva::event_wrap::Client;
using norva::test::CPeerProcess;
using norva::test::WaitUntil;

namespace {

// A protocol owner that records what the client does to it.
struct CRecordingOwner
{
    // Sent by the client as soon as it is connected. An echo peer returns it, so its 6 bytes come
    // first in what the tests expect.
    std::string openingText() const { return "hello\n"; }
    // Handed out by reference, because the client itself clears the flag when the link is lost.
    std::atomic<bool>& handshakeFlag() { return m_bHandshake; }
    // Takes a snapshot of the state at the moment of the loss; the tests read it later, when more
    // could have changed.
    void notifyDisconnect()
    {
        // Recorded before the count that tests wait on.
        m_nReceivedAtDown = received().size();
        m_bArmedAtDown = m_pClient != nullptr && m_pClient->isReconnectArmed();
        ++m_nDown;
    }
    // Takes everything out of the buffer at once, so the pieces are joined here in the order of
    // the calls.
    void OnReadDone(evbuffer* buffer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const size_t n = evbuffer_get_length(buffer);
        std::string bytes(n, '\0');
        evbuffer_remove(buffer, bytes.data(), n);
        m_received += bytes;
    }
    // Returns a copy made under the lock, since the loop thread may append while the test
    // compares.
    std::string received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

    std::atomic<bool> m_bHandshake{false};
    std::atomic<int> m_nDown{0};
    std::atomic<bool> m_bArmedAtDown{false};
    std::atomic<size_t> m_nReceivedAtDown{0};
    // Not owned; set by makeClient, and null until then, which notifyDisconnect allows for.
    Client<CRecordingOwner>* m_pClient = nullptr;
    std::mutex m_mutex;
    std::string m_received;
};

// Binds to port 0 so that the system picks a port, reads it back and closes the socket. Nothing
// listens there afterwards, so a connection is refused until a peer is started on it.
int freePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

class TcpClientTest : public norva::test::CEvLoopTest
{
protected:
    // The client keeps a pointer to the owner, so the owner must outlive it; the tests declare the
    // owner first, which destroys it last.
    std::unique_ptr<Client<CRecordingOwner>> makeClient(CRecordingOwner& owner)
    {
        auto client = std::make_unique<Client<CRecordingOwner>>(&owner, &m_loop);
        owner.m_pClient = client.get();
        return client;
    }

    // A client connected to a listener on loopback; null when it did not connect.
    std::unique_ptr<Client<CRecordingOwner>> connectedClient(CRecordingOwner& owner, int port)
    {
        auto client = makeClient(owner);
        // The interval 0 turns reconnecting off, so these tests see a single connection.
        if (!client->Init("127.0.0.1", port, 0)) {
            return nullptr;
        }
        client->doConnect();
        return WaitUntil([&] { return client->isConnected(); }) ? std::move(client) : nullptr;
    }
};

}  // namespace

TEST_F(TcpClientTest, DottedAddressConnectsAndDeliversBytes)
{
    CPeerProcess peer("raw_peer.js", {"echo"});
    ASSERT_GT(peer.port(), 0);
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("127.0.0.1", peer.port(), 3));
    // 0 says only that the attempt has begun; the refused connection in the next test gets 0 as
    // well.
    EXPECT_EQ(client->doConnect(), 0);
    ASSERT_TRUE(WaitUntil([&] { return owner.received() == "hello\n"; }));
    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(client->Write("more", 4));
    EXPECT_TRUE(WaitUntil([&] { return owner.received() == "hello\nmore"; }));
    // A link that is up must not have reported a loss along the way.
    EXPECT_EQ(owner.m_nDown, 0);
}

// The link never came up, so there is no loss to report: the client only arms its timer. A failed
// name lookup is different and does reach the owner.
TEST_F(TcpClientTest, RefusedConnectionArmsTheTimerWithoutTellingTheOwner)
{
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("127.0.0.1", freePort(), 3));
    EXPECT_EQ(client->doConnect(), 0);
    EXPECT_TRUE(WaitUntil([&] { return client->isReconnectArmed(); }));
    EXPECT_EQ(owner.m_nDown, 0);
    EXPECT_FALSE(client->Write("x", 1));
}

TEST_F(TcpClientTest, HostThatDoesNotResolveReportsHostNotFoundAndRetries)
{
    CRecordingOwner owner;
    auto client = makeClient(owner);
    // The top-level name "invalid" is reserved and never resolves. The long waits below leave room
    // for the resolver's own timeouts.
    ASSERT_TRUE(client->Init("no-such-host.invalid", 80, 1));
    client->doConnect();
    ASSERT_TRUE(WaitUntil([&] { return owner.m_nDown >= 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(client->errcode(), norva::event_wrap::kHostNotFound);
    // A second report can only come from a second attempt, which proves that the timer fired.
    EXPECT_TRUE(WaitUntil([&] { return owner.m_nDown >= 2; }, std::chrono::seconds(20)));
}

TEST_F(TcpClientTest, HostThatDoesNotResolveWithZeroIntervalTellsTheOwnerOnce)
{
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("no-such-host.invalid", 80, 0));
    client->doConnect();
    ASSERT_TRUE(WaitUntil([&] { return owner.m_nDown >= 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(client->errcode(), norva::event_wrap::kHostNotFound);
    EXPECT_FALSE(client->isReconnectArmed());
    // Time for an unwanted retry to show itself before the count is checked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(owner.m_nDown, 1);
}

TEST_F(TcpClientTest, ServerCloseClearsTheHandshakeBeforeTheTimerIsArmed)
{
    CPeerProcess peer("raw_peer.js", {"close"});
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("127.0.0.1", peer.port(), 3));
    // Set by hand as if a handshake had been completed, so that the client has something to clear.
    owner.m_bHandshake = true;
    client->doConnect();
    ASSERT_TRUE(WaitUntil([&] { return owner.m_nDown >= 1; }));
    EXPECT_FALSE(owner.m_bHandshake);
    // Taken inside notifyDisconnect: the owner is told first and the timer armed afterwards, so
    // the owner never sees a retry already pending.
    EXPECT_FALSE(owner.m_bArmedAtDown);
    EXPECT_TRUE(WaitUntil([&] { return client->isReconnectArmed(); }));
}

TEST_F(TcpClientTest, AfterCloseNothingIsDeliveredAndNoTimerIsArmed)
{
    CPeerProcess peer("raw_peer.js", {"echo"});
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("127.0.0.1", peer.port(), 1));
    client->doConnect();
    ASSERT_TRUE(WaitUntil([&] { return owner.received() == "hello\n"; }));
    client->Close();
    // Checked without waiting: Close reports the loss before it returns, and only once.
    EXPECT_EQ(owner.m_nDown, 1);
    EXPECT_FALSE(client->isReconnectArmed());
    EXPECT_FALSE(client->Write("x", 1));
    // Close is final: a later doConnect is refused with -1, although the interval of 1 would allow
    // reconnecting.
    EXPECT_EQ(client->doConnect(), -1);
    peer.stop();
    EXPECT_EQ(owner.received(), "hello\n");
}

TEST_F(TcpClientTest, ZeroIntervalNeverReconnects)
{
    CPeerProcess peer("raw_peer.js", {"close"});
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("127.0.0.1", peer.port(), 0));
    client->doConnect();
    ASSERT_TRUE(WaitUntil([&] { return owner.m_nDown >= 1; }));
    EXPECT_FALSE(client->isReconnectArmed());
    // The peer prints a numbered line per accepted link, so the absence of "connection 2" means
    // that no retry arrived.
    EXPECT_TRUE(peer.waitFor("connection 1"));
    EXPECT_FALSE(peer.waitFor("connection 2", std::chrono::milliseconds(300)));
}

TEST_F(TcpClientTest, ConnectingDisarmsAStaleReconnectTimer)
{
    // Chosen before any peer exists: the first attempt must be refused to arm the timer, and the
    // peer must later come up on this same port.
    const int port = freePort();
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("127.0.0.1", port, 1));
    client->doConnect();
    ASSERT_TRUE(WaitUntil([&] { return client->isReconnectArmed(); }));
    // The server comes up and the owner connects at once, before the timer fires.
    CPeerProcess peer("raw_peer.js", {"echo", std::to_string(port)});
    ASSERT_EQ(peer.port(), port);
    // This connect has to cancel the pending timer; otherwise the timer would fire after the link
    // is up and open a second one.
    client->doConnect();
    ASSERT_TRUE(WaitUntil([&] { return owner.received() == "hello\n"; }));
    EXPECT_FALSE(client->isReconnectArmed());
    // The stale timer would have replaced the live link by now.
    EXPECT_FALSE(peer.waitFor("connection 2", std::chrono::milliseconds(1500)));
    EXPECT_EQ(owner.m_nDown, 0);
    EXPECT_TRUE(client->isConnected());
}

TEST_F(TcpClientTest, BurstFollowedByCloseArrivesWholeAndInOrderBeforeTheLoss)
{
    // Far more than one read takes, sent at once and then closed: every byte must arrive, in
    // order, before the owner hears of the loss.
    std::string burst(3 * 1024 * 1024 + 123, '\0');
    for (size_t i = 0; i < burst.size(); ++i) {
        // The steps of 7 run through all 26 letters, and i / 4096 shifts the pattern by one letter
        // per block, so lost or swapped blocks show. Byte 0 is 'a', byte 1 is 'h', and byte 4096
        // is 'v' where it would be 'u' without the shift.
        burst[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    }
    const int listenFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    // Listening starts before the client connects, so the link is queued even if the sender thread
    // has not reached accept yet.
    ASSERT_EQ(listen(listenFd, 1), 0);
    socklen_t len = sizeof(a);
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
    std::thread sender([&] {
        const int fd = accept(listenFd, nullptr, nullptr);
        if (fd < 0) {
            return;
        }
        // Take the opening text first: unread input would turn the close into a reset.
        std::string opening;
        char buffer[64];
        // Six bytes are the whole opening text, which may arrive in pieces.
        while (opening.size() < 6) {
            const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            opening.append(buffer, static_cast<size_t>(n));
        }
        for (size_t sent = 0; sent < burst.size();) {
            // send may take only part of the rest, hence the loop. MSG_NOSIGNAL turns a closed
            // link into an error return instead of a signal that would end the test process.
            const ssize_t n = send(fd, burst.data() + sent, burst.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<size_t>(n);
        }
        close(fd);
    });
    CRecordingOwner owner;
    auto client = makeClient(owner);
    ASSERT_TRUE(client->Init("127.0.0.1", ntohs(a.sin_port), 0));
    client->doConnect();
    const bool down = WaitUntil([&] { return owner.m_nDown >= 1; }, std::chrono::seconds(30));
    // Joined before the assertion: returning from the test with a joinable thread would terminate
    // the process.
    sender.join();
    close(listenFd);
    ASSERT_TRUE(down);
    // Compares the count taken at the moment of the loss, so bytes delivered after the report
    // would fail here even if the text were whole in the end.
    EXPECT_EQ(owner.m_nReceivedAtDown, burst.size());
    // A plain comparison, so that a failure does not print 3 MiB of text.
    EXPECT_TRUE(owner.received() == burst);
}

namespace {

// A loopback listening socket whose one accepted link is served by a test thread.
struct CLoopbackListener
{
    // The port is known and listening once this returns, so a client may connect before the server
    // thread calls acceptOne.
    CLoopbackListener()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        listen(m_fd, 1);
        socklen_t len = sizeof(a);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_nPort = ntohs(a.sin_port);
    }
    // Closes only the listening socket; a link returned by acceptOne belongs to its caller.
    ~CLoopbackListener() { close(m_fd); }

    // Accepts one link that gives up reading after timeoutSecond without a byte.
    int acceptOne(int timeoutSecond)
    {
        const int fd = accept(m_fd, nullptr, nullptr);
        if (fd >= 0) {
            timeval timeout{timeoutSecond, 0};
            // Makes a silent recv return with an error, so the server thread ends and can be
            // joined even when the expected bytes do not come.
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        }
        return fd;
    }

    int m_fd = -1;
    int m_nPort = 0;
};

}  // namespace

TEST_F(TcpClientTest, WriteFromAnotherThreadGoesOutWhileTheLoopThreadIsBusy)
{
    // A request must not wait for the loop thread to come round and write it.
    CLoopbackListener listener;
    std::atomic<bool> got{false};
    std::thread server([&] {
        const int fd = listener.acceptOne(10);
        std::string seen;
        char buffer[64];
        while (fd >= 0 && seen.find("ping") == std::string::npos) {
            const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            seen.append(buffer, static_cast<size_t>(n));
        }
        // The whole text is compared, not just the presence of "ping", so the opening text must
        // have gone out first and once.
        got = seen == "hello\nping";
        if (fd >= 0) {
            close(fd);
        }
    });
    CRecordingOwner owner;
    auto client = connectedClient(owner, listener.m_nPort);
    ASSERT_NE(client, nullptr);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    // Blocks the loop thread inside a callback. The shared future is captured by value so that the
    // callback keeps its own hold on it, and the 5 seconds bound the block if the test ends early.
    m_loop.RunInLoop([released, &holding] {
        holding = true;
        released.wait_for(std::chrono::seconds(5));
    });
    ASSERT_TRUE(WaitUntil([&] { return holding.load(); }));
    EXPECT_TRUE(client->Write("ping", 4));
    // Shorter than the 5 seconds of the block: success within 3 seconds cannot come from the loop
    // thread having resumed.
    EXPECT_TRUE(WaitUntil([&] { return got.load(); }, std::chrono::seconds(3)));
    release.set_value();
    server.join();
    EXPECT_TRUE(got);
}

TEST_F(TcpClientTest, WritesOfSeveralThreadsToASlowReaderArriveWholeAndInOrder)
{
    // Sent at once while the socket takes them, queued while it is full, and sent at once again
    // when the queue has gone out: no record may be torn, lost, doubled or overtaken.
    constexpr int kThreads = 2;
    constexpr int kRecords = 2048;
    constexpr size_t kRecordSize = 4096;
    // The opening text and all records: 6 + 2 * 2048 * 4096 = 16777222 bytes, far more than the
    // socket buffers are meant to hold.
    const size_t total = 6 + kThreads * kRecords * kRecordSize;
    CLoopbackListener listener;
    const int small = 64 * 1024;
    // Set on the listening socket, because accepted links inherit it and the small window must
    // apply from the start.
    setsockopt(listener.m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    // Written by the server thread alone and read by the test only after the join, so it needs no
    // lock.
    std::string received;
    std::thread server([&] {
        const int fd = listener.acceptOne(20);
        // Slower than the writers: the socket fills, takes some more, fills again.
        std::vector<char> buffer(64 * 1024);
        while (fd >= 0 && received.size() < total) {
            const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
            if (n <= 0) {
                break;
            }
            received.append(buffer.data(), static_cast<size_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (fd >= 0) {
            close(fd);
        }
    });
    CRecordingOwner owner;
    auto client = connectedClient(owner, listener.m_nPort);
    ASSERT_NE(client, nullptr);
    std::atomic<int> refused{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop changes it while the threads run.
        writers.emplace_back([&, t] {
            std::string record(kRecordSize, '\0');
            for (int i = 0; i < kRecords; ++i) {
                // A record begins with its thread and number, such as "1:00000020|", and is filled
                // up with one letter, here 'b' from (1 * 7 + 20) % 26 = 1. The fill also covers
                // the terminating zero that snprintf wrote.
                std::snprintf(record.data(), kRecordSize, "%d:%08d|", t, i);
                const size_t head = std::strlen(record.data());
                std::fill(record.begin() + static_cast<std::ptrdiff_t>(head), record.end(),
                          static_cast<char>('a' + (t * 7 + i) % 26));
                if (!client->Write(record.data(), record.size())) {
                    ++refused;
                }
                // A pause after every 16 records, 64 KiB, gives the queue chances to empty, so
                // that direct and queued sends alternate.
                if (i % 16 == 15) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        });
    }
    for (std::thread& w : writers) {
        w.join();
    }
    server.join();
    EXPECT_EQ(refused, 0);
    ASSERT_EQ(received.size(), total);
    ASSERT_EQ(received.substr(0, 6), "hello\n");
    int next[kThreads] = {0, 0};
    // Records have a fixed size, so a lost or doubled byte moves all later heads off their place
    // and the parse fails.
    for (size_t at = 6; at < received.size(); at += kRecordSize) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(received.c_str() + at, "%d:%d|", &t, &i), 2) << "at " << at;
        ASSERT_TRUE(t >= 0 && t < kThreads) << "at " << at;
        // Order is required within a thread only; the records of the two writers may be mixed in
        // any way.
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
        // The head of "1:00000020|" is 11 bytes long, which leaves 4085 bytes that must all be the
        // record's letter.
        const size_t head = received.find('|', at) + 1 - at;
        const std::string body = received.substr(at + head, kRecordSize - head);
        ASSERT_TRUE(body == std::string(body.size(), static_cast<char>('a' + (t * 7 + i) % 26)))
            << "record " << t << ":" << i << " torn at " << at;
    }
    EXPECT_EQ(next[0], kRecords);
    EXPECT_EQ(next[1], kRecords);
}
