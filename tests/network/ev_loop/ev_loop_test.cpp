/*
 * Checks the life cycle of the event loop pool (Initialize, Start, Release), which thread runs the
 * work handed to it, and what is shared between callers. Initialize must come before Start, and
 * Release joins the loop threads, after which the pool has no loops. Work reaches a loop through
 * RunInLoop, which does not wait, or RunInLoopSync, which returns once the work is done.
 */
#include "network/ev_loop/ev_loop.h"

#include <event2/event.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <thread>

using norva::event_wrap::CEvLoop;

TEST(EvLoop, SecondInitializeCreatesNothingAndSecondReleaseDoesNothing)
{
    CEvLoop loop;
    ASSERT_EQ(loop.Initialize(2), 0);
    // A repeated call succeeds but ignores its argument: the pool stays at 2 loops, not 5.
    EXPECT_EQ(loop.Initialize(5), 0);
    EXPECT_EQ(loop.loopCount(), 2u);
    ASSERT_EQ(loop.Start(), 0);
    loop.Release();
    EXPECT_EQ(loop.loopCount(), 0u);
    loop.Release();
    // With no loops left, the answer is null and not a pointer to a freed base.
    EXPECT_EQ(loop.GetWorkLoop(), nullptr);
}

TEST(EvLoop, StartBeforeInitializeFails)
{
    CEvLoop loop;
    EXPECT_EQ(loop.Start(), -1);
}

// More loops do not spread the callers: four asks from other threads all get the base the test
// thread got.
TEST(EvLoop, EveryWorkLoopIsTheFirstBaseWithThreeLoops)
{
    CEvLoop loop;
    ASSERT_EQ(loop.Initialize(3), 0);
    ASSERT_EQ(loop.Start(), 0);
    EXPECT_TRUE(loop.isRunning());
    event_base* first = loop.GetWorkLoop();
    ASSERT_NE(first, nullptr);
    std::vector<std::future<event_base*>> asks;
    for (int i = 0; i < 4; ++i) {
        asks.push_back(std::async(std::launch::async, [&loop] { return loop.GetWorkLoop(); }));
    }
    for (auto& ask : asks) {
        EXPECT_EQ(ask.get(), first);
    }
    loop.Release();
}

TEST(EvLoop, ReleaseReturnsAfterTheThreadsEnded)
{
    auto loop = std::make_unique<CEvLoop>();
    ASSERT_EQ(loop->Initialize(2), 0);
    ASSERT_EQ(loop->Start(), 0);
    std::atomic<bool> ran{false};
    std::promise<void> inside;
    // A callback that is still running when Release starts must finish before Release returns.
    ASSERT_TRUE(loop->RunInLoop([&] {
        inside.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ran = true;
    }));
    // Makes sure the callback is running, not just queued, when Release begins.
    inside.get_future().wait();
    loop->Release();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(loop->isRunning());
}

TEST(EvLoop, RunInLoopSyncRunsOnTheLoopThread)
{
    CEvLoop loop;
    ASSERT_EQ(loop.Initialize(1), 0);
    ASSERT_EQ(loop.Start(), 0);
    // A plain bool is enough, because RunInLoopSync returns only after the loop thread has written
    // it.
    bool inLoop = false;
    loop.RunInLoopSync([&] { inLoop = loop.IsInLoopThread(); });
    EXPECT_TRUE(inLoop);
    EXPECT_FALSE(loop.IsInLoopThread());
    loop.Release();
    // Not running: inline on the caller.
    bool ran = false;
    loop.RunInLoopSync([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// Both threads may find no resolver yet; equal pointers show that only one was handed out.
TEST(EvLoop, ResolverIsMadeOnceWhenAskedFromTwoThreads)
{
    CEvLoop loop;
    ASSERT_EQ(loop.Initialize(1), 0);
    ASSERT_EQ(loop.Start(), 0);
    auto a = std::async(std::launch::async, [&] { return loop.GetEvdns(); });
    auto b = std::async(std::launch::async, [&] { return loop.GetEvdns(); });
    evdns_base* first = a.get();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, b.get());
    loop.Release();
}

TEST(EvLoop, TwoPoolsStartTheSocketLibraryOnce)
{
    CEvLoop one;
    CEvLoop two;
    ASSERT_EQ(one.Initialize(1), 0);
    // The environment is one object for the process, so its address must be the same after the
    // second pool's Initialize.
    const auto* env = &norva::utility::CInitializeEnv::instance();
    ASSERT_EQ(two.Initialize(1), 0);
    EXPECT_EQ(env, &norva::utility::CInitializeEnv::instance());
    EXPECT_EQ(env->result(), 0);
}
