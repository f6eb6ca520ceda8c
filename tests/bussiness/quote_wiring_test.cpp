// The center's quote connections and proxy: made in "DEV" from the configured channels, handed
// to the proxy, released at logout.

#include <gtest/gtest.h>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/services/logged_services.h"
#include "support/system_config_fixture.h"

using namespace norva::pylon;

// Each channel has its own port, so the two port checks also prove that quoteChannel feeds the
// subscribe connection and queryQuoteChannel the query one. Only the wiring is checked, so neither
// address has to answer.
TEST(QuoteWiringTest, DevMakesBothConnectionsAndReleaseLeavesThemRefusing)
{
    bussiness_test::SystemConfig config;
    config.env = "DEV";
    config.quoteChannel = "ws://127.0.0.1:1";
    config.queryQuoteChannel = "ws://127.0.0.1:2";
    bussiness_test::loadSystemConfig(config);
    bussiness::CBussinessCenter center(std::make_shared<bussiness::CLoggedServiceFactory>());
    center.Init();
    auto sub = center.getSubQuoteClient();
    auto qry = center.getQryQuoteClient();
    ASSERT_TRUE(sub);
    ASSERT_TRUE(qry);
    EXPECT_EQ(sub->port(), 1);
    EXPECT_EQ(qry->port(), 2);
    ASSERT_TRUE(center.getProxyQuoteClient());
    EXPECT_EQ(center.getProxyQuoteClient()->quoteCli(), sub);
    center.Release();
    // Both connections are still held here after the center let go of them, and a request on them
    // must come back as -1 instead of being sent.
    EXPECT_EQ(sub->emitRequest("req", nullptr, nullptr), -1);
    EXPECT_EQ(qry->emitRequest("req", nullptr, nullptr), -1);
    // A new login in "DEV": new connections, the same proxy.
    const auto proxy = center.getProxyQuoteClient();
    center.Init();
    // sub still refers to the first login's connection, so this comparison shows that the second
    // Init made another one, and the kept proxy must now point at it.
    EXPECT_NE(center.getSubQuoteClient(), sub);
    EXPECT_EQ(center.getProxyQuoteClient(), proxy);
    EXPECT_EQ(proxy->quoteCli(), center.getSubQuoteClient());
    center.Release();
}

// The default configuration has env "PRO" and both channel addresses filled in, so the missing
// connections follow from the environment and not from empty addresses.
TEST(QuoteWiringTest, ProMakesNoConnectionButAProxy)
{
    bussiness_test::loadSystemConfig(bussiness_test::SystemConfig{});
    bussiness::CBussinessCenter center(std::make_shared<bussiness::CLoggedServiceFactory>());
    center.Init();
    EXPECT_FALSE(center.getSubQuoteClient());
    EXPECT_FALSE(center.getQryQuoteClient());
    ASSERT_TRUE(center.getProxyQuoteClient());
    EXPECT_FALSE(center.getProxyQuoteClient()->quoteCli());
    center.Release();
}
