// The server task through the real quote connection against the quote stand-in.

#include "bussiness/localData/req_srv_task.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "tests/bussiness/localData/cache_fakes.h"

namespace {

using namespace cache_test;
using nlohmann::json;

// The fakes with the real query connection and the quote world's user.
class CQuotePeerServices : public CFakeCacheServices
{
public:
    // Passes the request to the real client and adapts the callback, whose third argument the
    // cache code does not take. The reply is captured by value because the answer arrives after
    // this call has returned. m_client must be set before a task runs.
    std::int64_t emitQuoteRequest(const std::string& name, std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                  local::QuoteReply reply) override
    {
        return m_client->emitRequest(name, std::move(carrier),
                                     [reply](net::MessagePtr answer, net::MessagePtr error, bool) { reply(answer, error); });
    }
    // A clock that stands still, so any duration computed from two readings is 0.
    double tickMs() override { return 0; }
    // Not owned: it points to a client on the test's stack, so no request may go through these
    // services once that client is gone.
    quote::CQuoteClient* m_client = nullptr;
};

TEST(KlineQuotePeerTest, TheQueryGoesOutAndTheAnswerLandsInTheUsersStore)
{
    bussiness_test::QuoteWorld world;
    bussiness_test::CQuotePeer peer;
    auto services = std::make_shared<CQuotePeerServices>();
    // The task reaches data only through the installed services, so they must share the world's
    // data center and user for the answer to land in the store read below.
    services->m_dataCenter = world.m_dataCenter;
    services->m_user = world.m_user;
    local::setCacheServices(services);
    quote::CQuoteClient client(&world.m_loop, peer.address(), world.m_dataCenter);
    services->m_client = &client;
    // Atomic because the connect callback may run on another thread than the wait. The wait asks
    // for both the callback and the client's own state before anything is sent.
    std::atomic<bool> connected{false};
    client.DoConnect([&](net::MessagePtr, net::MessagePtr, bool) { connected = true; });
    ASSERT_TRUE(bussiness_test::CQuotePeer::WaitQt([&] { return connected && client.isConnected(); }));
    // The answer is scripted before the task runs, otherwise the query could reach the peer with
    // no reply prepared.
    peer.controlAndWait({{"cmd", "script"},
                         {"type", norva::quote::QUERY_KLINE_REQ},
                         {"mode", "answer"},
                         {"body",
                          {{"exchange", "SEHK"},
                           {"code", "00700"},
                           {"peroidType", "DAY"},
                           {"kData", json::array({{{"KLineKey", 20240612000000}, {"close", 3}},
                                                  {{"KLineKey", 20240613000000}, {"close", 4}}})}}}});

    auto task = std::make_shared<local::CReqSrvTask>();
    task->m_instrument = world.m_dataCenter->getContractData()->findInstrument(norva::common::SEHK, "00700");
    ASSERT_TRUE(task->m_instrument);
    task->m_period = norva::quote::DAY;
    task->m_startTime = 20240613093000;
    task->m_count = 300;
    task->runWithServer();
    // runWithServer only starts the query, so the store may be read only after this wait, which is
    // limited to 20 seconds.
    ASSERT_TRUE(task->waitFinishedFor(20000));

    const auto sent = peer.carriers("QUERY_KLINE_REQ");
    ASSERT_EQ(sent.size(), 1u);
    // The digits 20240613093000 are read as Hong Kong time, UTC+8: 01:30 UTC on 13 June 2024 is
    // 1718242200 seconds after the epoch, sent in milliseconds.
    EXPECT_EQ(sent[0]["body"]["start"], 1718242200000LL);
    EXPECT_EQ(sent[0]["body"]["vol"], 300);
    EXPECT_EQ(sent[0]["body"]["direct"], "WITH_FRONT");
    std::vector<datacenter::KlinePtr> bars;
    world.m_user->getKlineData(datacenter::recordTypeId<norva::quote::KlineData>(), "00700", norva::quote::DAY, bars);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1]->close(), 4);
    // For the start that was asked for, the store gives the key of the earliest bar in the answer,
    // 20240612000000, and not the requested time.
    EXPECT_EQ(world.m_user->getKlineFinishStart("00700", norva::quote::DAY, 20240613093000), 20240612000000);
    // The global services are taken away before the client is released, since they reach it
    // through a plain pointer and would otherwise also stay installed for later tests.
    local::setCacheServices(nullptr);
    client.Release();
}

}  // namespace
