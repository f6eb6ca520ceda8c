/*
 * Drives the request bookkeeping of CNetClient without a network. A test registers a record under
 * a series number with addRequest and then plays the server by handing an answer for that number
 * to doPackage, which finds the record and runs its callback. Time-outs, heartbeats and posted
 * functions run on the thread of the event loop, so what they share with the test is guarded by a
 * mutex or atomic. The client keeps a pointer to the loop and has to go before the loop is
 * released.
 */
#include "common/net/net_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "network/ev_loop/ev_loop.h"
#include "peers/wait_until.h"

using namespace norva::pylon::net;
using norva::base::ErrorMsg;
using norva::test::WaitUntil;

namespace {

// A client whose transport only counts what it was given.
class CCountingClient : public CNetClient
{
public:
    using CNetClient::CNetClient;
    // Released here and not left to the base destructor, while the overrides and counters of this
    // class still exist. A test may have called Release already, so a second call must do no harm.
    ~CCountingClient() override { Release(); }
    void sendData(MessagePtr, std::string) override { ++m_nSent; }
    bool heartbeat() override
    {
        // Counts first and then runs the real heartbeat, so the behaviour under test stays the
        // same.
        ++m_nBeats;
        return CNetClient::heartbeat();
    }
    std::atomic<int> m_nSent{0};
    std::atomic<int> m_nBeats{0};
};

class NetClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both calls return 0 on success. A fatal failure here skips the test body but not
        // TearDown, which then resets an empty pointer.
        ASSERT_EQ(m_loop.Initialize(1), 0);
        ASSERT_EQ(m_loop.Start(), 0);
        m_client = std::make_unique<CCountingClient>(&m_loop);
    }
    void TearDown() override
    {
        // The client goes first because it works on the loop until it is released.
        m_client.reset();
        m_loop.Release();
    }

    // Makes a record whose callback notes each answer in the fixture. The time-out is in seconds.
    std::shared_ptr<IoserviceResult> record(bool isSub, int timeout = 0)
    {
        return std::make_shared<IoserviceResult>(&m_loop, isSub, timeout, false,
                                                 [this](MessagePtr, MessagePtr e, bool first) {
                                                     // Both vectors grow under one lock, so entry i of
                                                     // each belongs to the same answer and a count of n
                                                     // means that both have n entries.
                                                     std::lock_guard<std::mutex> lock(m_mutex);
                                                     m_firsts.push_back(first);
                                                     m_errors.push_back(e != nullptr);
                                                 });
    }
    size_t answerCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_firsts.size();
    }

    norva::event_wrap::CEvLoop m_loop;
    std::unique_ptr<CCountingClient> m_client;
    std::mutex m_mutex;
    std::vector<bool> m_firsts;
    std::vector<bool> m_errors;
};

}  // namespace

// The control routes have fixed negative numbers and do not use up the counter: after both of them
// the first request still gets 1.
TEST_F(NetClientTest, SeriesNumbersSkipTheControlRoutes)
{
    EXPECT_EQ(m_client->nextSeq("connect"), -1);
    EXPECT_EQ(m_client->nextSeq("disconnect"), -2);
    EXPECT_EQ(m_client->nextSeq("req"), 1);
    EXPECT_EQ(m_client->nextSeq("sub"), 2);
}

TEST_F(NetClientTest, PlainRequestIsAnsweredOnceAndLeavesTheMap)
{
    const int64_t seq = m_client->nextSeq("req");
    m_client->addRequest("req", nullptr, record(false), seq, false);
    EXPECT_EQ(m_client->m_nSent, 1);
    // The return value tells whether a record was waiting under this number; the second call below
    // finds none.
    EXPECT_TRUE(m_client->doPackage(ANSWER_OK, seq, std::make_shared<ErrorMsg>()));
    EXPECT_EQ(answerCount(), 1u);
    EXPECT_TRUE(m_firsts[0]);
    EXPECT_FALSE(m_client->isPending(seq));
    EXPECT_FALSE(m_client->doPackage(ANSWER_OK, seq, std::make_shared<ErrorMsg>()));
}

TEST_F(NetClientTest, SubscriptionStaysUntilAnErrorAnswer)
{
    const int64_t seq = m_client->nextSeq("sub");
    m_client->addRequest("sub", nullptr, record(true), seq, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_client->doPackage(ANSWER_OK, seq, std::make_shared<ErrorMsg>()));
    }
    EXPECT_EQ(answerCount(), 3u);
    EXPECT_TRUE(m_client->isPending(seq));
    // An error ends a subscription but is still delivered to it, which makes four answers in all.
    EXPECT_TRUE(m_client->doPackage(ANSWER_ERROR, seq, std::make_shared<ErrorMsg>()));
    EXPECT_FALSE(m_client->isPending(seq));
    EXPECT_EQ(answerCount(), 4u);
}

TEST_F(NetClientTest, RemovedRecordIsNeverAnsweredNorTimedOut)
{
    const int64_t seq = m_client->nextSeq("sub");
    m_client->addRequest("sub", nullptr, record(true, 1), seq, false);
    EXPECT_TRUE(m_client->removeRequest(seq));
    EXPECT_FALSE(m_client->isPending(seq));
    EXPECT_FALSE(m_client->removeRequest(seq));
    EXPECT_FALSE(m_client->doPackage(ANSWER_OK, seq, std::make_shared<ErrorMsg>()));
    // Outlasts the record's time-out of one second, so a timer that survived the removal would
    // show up as an answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(answerCount(), 0u);
}

TEST_F(NetClientTest, UnknownNumberChangesNothing)
{
    m_client->addRequest("req", nullptr, record(false), 1, false);
    EXPECT_FALSE(m_client->doPackage(ANSWER_OK, 99, std::make_shared<ErrorMsg>()));
    EXPECT_EQ(m_client->pendingCount(), 1u);
    EXPECT_EQ(answerCount(), 0u);
}

TEST_F(NetClientTest, TimedOutPlainRecordLeavesThePendingMap)
{
    const int64_t seq = m_client->nextSeq("req");
    m_client->addRequest("req", nullptr, record(false, 1), seq, false);
    EXPECT_TRUE(m_client->isPending(seq));
    ASSERT_TRUE(WaitUntil([&] { return answerCount() == 1; }, std::chrono::seconds(5)));
    EXPECT_TRUE(m_errors[0]);
    // Polled instead of checked once, because the callback can be seen to have run before the loop
    // thread has taken the record out of the map.
    EXPECT_TRUE(WaitUntil([&] { return !m_client->isPending(seq); }));
}

TEST_F(NetClientTest, PostedFunctionsRunInOrderAndANestedPostRunsLater)
{
    std::promise<void> release;
    // Shared because the lambda that waits on it goes into a copyable function object, and a plain
    // future cannot be copied.
    std::shared_future<void> gate = release.get_future().share();
    std::mutex mutex;
    std::vector<int> order;
    auto push = [&](int v) {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(v);
    };
    // Keep the loop busy while three functions are posted.
    m_loop.RunInLoop([gate] { gate.wait(); });
    m_client->postToLoop([&] {
        push(1);
        // Posted while 2 and 3 are already in the queue, so it has to run after them and not at
        // once inside the function that posts it.
        m_client->postToLoop([&] { push(4); });
    });
    m_client->postToLoop([&] { push(2); });
    m_client->postToLoop([&] { push(3); });
    release.set_value();
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return order.size() == 4;
    }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// Release has to cancel the time-outs of the waiting records and turn down functions posted
// afterwards. Neither the records nor the posted function may call back.
TEST_F(NetClientTest, ReleaseDropsPendingRecordsUnansweredAndLaterPosts)
{
    m_client->addRequest("req", nullptr, record(false, 1), m_client->nextSeq("req"), false);
    m_client->addRequest("req", nullptr, record(false, 1), m_client->nextSeq("req"), false);
    m_client->Release();
    EXPECT_EQ(m_client->pendingCount(), 0u);
    EXPECT_TRUE(m_client->isReleased());
    std::atomic<bool> ran{false};
    m_client->postToLoop([&] { ran = true; });
    // Both time-outs would have fired by now if the records were still alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_FALSE(ran);
    EXPECT_EQ(answerCount(), 0u);
}

TEST_F(NetClientTest, StartingTheHeartbeatTwiceLeavesOneTimer)
{
    m_client->startHeartbeat(1);
    m_client->startHeartbeat(1);
    // One timer of one second beats twice in 2.5 seconds; two timers would make it four.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(m_client->m_nBeats, 2);
    EXPECT_GT(m_client->lastActiveTime(), 0);
}

// The answer and the time-out of a synchronous request both need the loop thread: waiting there
// would never end.
TEST_F(NetClientTest, SyncRequestOnTheLoopThreadFailsAtOnce)
{
    std::promise<bool> answered;
    std::future<bool> result = answered.get_future();
    auto error = std::make_shared<ErrorMsg>();
    ASSERT_TRUE(m_loop.RunInLoop([&] {
        const bool refused = m_client->refuseSyncWait("req", error);
        // Runs on the loop thread. syncRequest is called only once the refusal is confirmed, since
        // a wait here would block the thread that has to end it.
        answered.set_value(refused && m_client->syncRequest("req", false, nullptr) == nullptr);
    }));
    // Bounds the wait, so a blocked loop thread makes the test fail rather than hang at this
    // point.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(result.get());
    EXPECT_EQ(m_client->m_nSent, 0);
    EXPECT_EQ(m_client->pendingCount(), 0u);
    EXPECT_EQ(error->err_id(), norva::base::PARAMS_ERROR);
    // Called from the test's own thread, where waiting is allowed; nothing is refused, and no
    // error object is needed.
    EXPECT_FALSE(m_client->refuseSyncWait("req", nullptr));
}

TEST_F(NetClientTest, PendingRecordsOfAnEndedLinkAreAnsweredAsClosed)
{
    std::vector<std::shared_ptr<ErrorMsg>> errors;
    std::mutex mutex;
    const auto keep = [&](MessagePtr, MessagePtr e, bool) {
        std::lock_guard<std::mutex> lock(mutex);
        errors.push_back(std::static_pointer_cast<ErrorMsg>(e));
    };
    // The numbers 4 and 5 are passed in directly, so the checks below can expect 4 + i and thereby
    // also the order of the answers. The 90 seconds keep time-outs out of the test.
    m_client->addRequest("req", nullptr, std::make_shared<IoserviceResult>(&m_loop, false, 90, false, keep), 4,
                         false);
    m_client->addRequest("sub", nullptr, std::make_shared<IoserviceResult>(&m_loop, true, 90, false, keep), 5,
                         false);
    EXPECT_EQ(m_client->answerPendingClosed(), 2u);
    EXPECT_EQ(m_client->pendingCount(), 0u);
    ASSERT_EQ(errors.size(), 2u);
    for (size_t i = 0; i < errors.size(); ++i) {
        ASSERT_TRUE(errors[i]);
        EXPECT_EQ(errors[i]->err_id(), norva::base::CONNECT_LOSS);
        EXPECT_EQ(errors[i]->series_id(), 4u + i);
        EXPECT_EQ(errors[i]->err_msg(), "断开链接");
    }
    EXPECT_FALSE(m_client->doPackage(ANSWER_OK, 4, nullptr));
}

TEST_F(NetClientTest, ADamagedAnswerFailsTheWaitingRequestsAndLeavesSubscriptionsAndControlRoutes)
{
    std::vector<std::pair<int64_t, std::shared_ptr<ErrorMsg>>> errors;
    std::mutex mutex;
    // Builds a callback that remembers its own number, which shows who was told and in which
    // order.
    const auto keep = [&](int64_t seq) {
        return [&, seq](MessagePtr, MessagePtr e, bool) {
            std::lock_guard<std::mutex> lock(mutex);
            errors.emplace_back(seq, std::static_pointer_cast<ErrorMsg>(e));
        };
    };
    // The last column says whether the record is told of the damage. Only plain requests with a
    // positive number are; subscriptions and the negative control routes stay in the map.
    const struct
    {
        int64_t seq;
        bool isSub;
        bool told;
    } records[] = {{3, false, true}, {4, true, false}, {5, false, true}, {-1, true, false}, {-2, false, false}};
    for (const auto& r : records) {
        m_client->addRequest("req", nullptr, std::make_shared<IoserviceResult>(&m_loop, r.isSub, 90, false, keep(r.seq)),
                             r.seq, false);
    }
    EXPECT_EQ(m_client->answerPendingDamaged(), 2u);
    ASSERT_EQ(errors.size(), 2u);
    for (size_t i = 0; i < errors.size(); ++i) {
        // Record 4 is a subscription and is passed over, so the answers go to 3 and then 5.
        EXPECT_EQ(errors[i].first, i == 0 ? 3 : 5);
        ASSERT_TRUE(errors[i].second);
        EXPECT_EQ(errors[i].second->err_id(), norva::base::PARAMS_ERROR);
        EXPECT_EQ(errors[i].second->series_id(), static_cast<uint64_t>(errors[i].first));
        EXPECT_EQ(errors[i].second->err_msg(), "应答已损坏");
    }
    for (const auto& r : records) {
        EXPECT_EQ(m_client->isPending(r.seq), !r.told) << r.seq;
    }
    // An answer that still comes for a told request finds no record.
    EXPECT_FALSE(m_client->doPackage(ANSWER_OK, 3, nullptr));
    // The told requests have left the map, so a second call finds nobody. The end of the link then
    // reaches the three that stayed: 4, -1 and -2.
    EXPECT_EQ(m_client->answerPendingDamaged(), 0u);
    EXPECT_EQ(m_client->answerPendingClosed(), 3u);
}
