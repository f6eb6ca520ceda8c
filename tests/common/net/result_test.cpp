/*
 * Exercises IoserviceResult, the record that carries the answer of one request to its callback or
 * to a waiting thread. The tests answer a record directly through giveAnswer or let its timer do
 * so on the loop thread, and the fixture collects what the callback receives. The last two tests
 * read the log instead, which is captured before the records are answered and flushed before it is
 * searched.
 */
#include "common/net/result.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "log_capture.h"
#include "network/ev_loop/ev_loop.h"
#include "peers/wait_until.h"

using namespace norva::pylon::net;
using norva::base::ErrorMsg;

namespace {

struct Answer
{
    MessagePtr result;
    MessagePtr error;
    bool first;
};

class ResultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_loop.Initialize(1), 0);
        ASSERT_EQ(m_loop.Start(), 0);
    }
    void TearDown() override { m_loop.Release(); }

    std::shared_ptr<IoserviceResult> record(bool isSub, int timeout, bool isSync = false)
    {
        return std::make_shared<IoserviceResult>(&m_loop, isSub, timeout, isSync,
                                                 [this](MessagePtr r, MessagePtr e, bool first) {
                                                     std::lock_guard<std::mutex> lock(m_mutex);
                                                     m_answers.push_back({r, e, first});
                                                 });
    }
    // Returns a copy made under the lock, so a test can look through it while the loop thread may
    // still add answers.
    std::vector<Answer> answers()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }

    norva::event_wrap::CEvLoop m_loop;
    std::mutex m_mutex;
    std::vector<Answer> m_answers;
};

// Uses an ErrorMsg as an ordinary payload; its series id tells one reply from another.
MessagePtr reply(uint64_t id)
{
    auto e = std::make_shared<ErrorMsg>();
    e->set_series_id(id);
    return e;
}

}  // namespace

TEST_F(ResultTest, PlainRecordDeliversOnlyItsFirstAnswer)
{
    auto r = record(false, 0);
    r->giveAnswer(ANSWER_OK, reply(1));
    r->giveAnswer(ANSWER_OK, reply(2));
    const auto got = answers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].first);
    EXPECT_EQ(std::static_pointer_cast<ErrorMsg>(got[0].result)->series_id(), 1u);
    EXPECT_FALSE(got[0].error);
}

TEST_F(ResultTest, SubscriptionRecordDeliversEveryAnswer)
{
    auto r = record(true, 0);
    for (int i = 0; i < 3; ++i) {
        r->giveAnswer(ANSWER_OK, reply(i));
    }
    const auto got = answers();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].first);
    EXPECT_FALSE(got[1].first);
    EXPECT_FALSE(got[2].first);
}

TEST_F(ResultTest, TimeOutAnswersWithErrTimeoutAndALateReplyReachesNobody)
{
    auto r = record(false, 1);
    r->setSeq(42);
    r->startTimer();
    ASSERT_TRUE(norva::test::WaitUntil([&] { return answers().size() == 1; }, std::chrono::seconds(5)));
    const Answer a = answers()[0];
    EXPECT_FALSE(a.result);
    ASSERT_TRUE(a.error);
    auto error = std::static_pointer_cast<ErrorMsg>(a.error);
    EXPECT_EQ(error->err_id(), 1u);
    EXPECT_EQ(error->series_id(), 42u);
    EXPECT_EQ(error->err_msg(), "已超时");
    EXPECT_TRUE(a.first);
    auto copy = std::make_shared<ErrorMsg>();
    // After a time-out there is no result to return, and the stored error is copied into the
    // message passed in.
    EXPECT_FALSE(r->getAnswer(copy));
    EXPECT_EQ(copy->err_id(), 1u);
    // The time-out used up the single answer of a plain record, so this reply must not reach the
    // callback.
    r->giveAnswer(ANSWER_OK, reply(1));
    EXPECT_EQ(answers().size(), 1u);
}

TEST_F(ResultTest, SynchronousWaiterIsReleasedByTheTimeOut)
{
    auto r = record(false, 1, true);
    r->setSeq(5);
    r->startTimer();
    // The lambda holds its own reference to the record, which keeps it alive for the waiting
    // thread. The wait happens on another thread so that the test can limit it to five seconds.
    auto waited = std::async(std::launch::async, [r] {
        r->wait();
        auto error = std::make_shared<ErrorMsg>();
        MessagePtr answer = r->getAnswer(error);
        return std::make_pair(answer, error);
    });
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto [answer, error] = waited.get();
    EXPECT_FALSE(answer);
    EXPECT_EQ(error->err_id(), 1u);
    EXPECT_EQ(error->series_id(), 5u);
}

// The answer comes before the wait, so wait has to look at the stored state and not only for a
// later signal.
TEST_F(ResultTest, WaitAfterTheAnswerReturnsAtOnce)
{
    auto r = record(false, 0, true);
    r->giveAnswer(ANSWER_OK, reply(3));
    r->wait();
    EXPECT_TRUE(r->isAnswered());
    EXPECT_EQ(std::static_pointer_cast<ErrorMsg>(r->getAnswer(nullptr))->series_id(), 3u);
}

TEST_F(ResultTest, ToStringOfAnUnansweredSynchronousSubscription)
{
    auto r = record(true, 90, true);
    r->setSeq(7);
    // m_isFirst is 1 because no answer has been given yet.
    EXPECT_EQ(r->toString(), " m_nSeq:7 m_isSub:1 m_isFirst:1 m_isSync:1 m_error:0 m_nTimeoutSecond:90");
}

TEST_F(ResultTest, AnswerAfterMoreThanASecondIsLoggedOnceAsSlow)
{
    auto capture = CLogCapture::attach();
    auto ok = record(false, 0);
    auto failed = record(false, 0);
    // The delay lies between making the records and answering them, so the time taken is measured
    // from the making of the record.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the slowness under test
    ok->giveAnswer(ANSWER_OK, reply(1));
    failed->giveAnswer(ANSWER_ERROR, reply(2));
    // Stops the logger first; without that, lines still in its queue could be missing.
    const auto lines = capture->finish();
    // The text of the error line contains that of the warning, so the first count has to leave out
    // lines with "ERR SLOW REQ".
    int slow = 0;
    int errSlow = 0;
    for (const auto& line : lines) {
        // The slow success a warning, the slow failure an error.
        slow += line.find(" SLOW REQ  m_nSeq:") != std::string::npos &&
                line.find(" ERR SLOW REQ ") == std::string::npos && line.find("[WARN]") != std::string::npos;
        errSlow += line.find(" ERR SLOW REQ  m_nSeq:") != std::string::npos && line.find("[ERR]") != std::string::npos;
    }
    EXPECT_EQ(slow, 1);
    EXPECT_EQ(errSlow, 1);
}

TEST_F(ResultTest, ASubscriptionsLaterAnswersAreNotSlowRequests)
{
    auto capture = CLogCapture::attach();
    auto sub = record(true, 0);
    // Answered at once, so the request itself was quick. The later answers come 1.2 seconds after
    // it, and neither the push nor the error may be counted as a slow request.
    sub->giveAnswer(ANSWER_OK, reply(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // a push, then the link's end, later
    sub->giveAnswer(ANSWER_OK, reply(2));
    sub->giveAnswer(ANSWER_ERROR, reply(3));
    for (const auto& line : capture->finish()) {
        EXPECT_EQ(line.find("SLOW REQ"), std::string::npos) << line;
    }
}
