#pragma once

// A started one-loop pool per test, for the tests that talk to a peer over it; a peer that goes
// away must not end the test process with SIGPIPE.

#include <gtest/gtest.h>
#include <signal.h>

#include "network/ev_loop/ev_loop.h"

namespace norva::test {

class CEvLoopTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
    void SetUp() override
    {
        ASSERT_EQ(m_loop.Initialize(1), 0);
        ASSERT_EQ(m_loop.Start(), 0);
    }
    void TearDown() override { m_loop.Release(); }

    norva::event_wrap::CEvLoop m_loop;
};

}  // namespace norva::test
