// The calculator over the real subscription proxy and quote connection against the quote
// stand-in: a held product's instrument is subscribed for basic information and snapshots, and
// unsubscribed when it leaves the portfolio.

#include <gtest/gtest.h>

#include <set>

#include "ayers_data.pb.h"
#include "bussiness/calculator/account_base_calc.h"
#include "bussiness/meta_types.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/support/quote_peer_fixture.h"

using namespace norva::pylon;
using bussiness_test::CQuotePeer;
using bussiness_test::json;
using namespace std::chrono_literals;

namespace {

// Fills the calculator's trade-status dependency with a query that does nothing.
class CQuietTradeStatusClient : public oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string&, int) override {}
};

// Builds a portfolio for account S100 with 100 units of each code at rate 1. An empty list gives a
// portfolio without products, which is how the test makes a holding disappear.
std::shared_ptr<norva::ayers_gateway::PortfolioRsp> holding(const std::vector<std::string>& codes)
{
    auto portfolio = std::make_shared<norva::ayers_gateway::PortfolioRsp>();
    portfolio->set_client_acc_code("S100");
    for (const auto& code : codes) {
        auto* product = portfolio->add_product();
        product->set_exchange_code(norva::ayers_gateway::SEHK);
        product->set_product_code(code);
        product->set_qty(100);
        product->set_rate(1);
    }
    return portfolio;
}

// (child type, code) of every carrier of the type.
std::multiset<std::pair<std::string, std::string>> sent(CQuotePeer& peer, const std::string& typeName)
{
    // A multiset keeps duplicates, so a request sent twice shows up as an extra entry and breaks
    // the comparison.
    std::multiset<std::pair<std::string, std::string>> out;
    for (const auto& carrier : peer.carriers(typeName)) {
        const auto& body = carrier["body"];
        EXPECT_EQ(body.value("subType", ""), "SUB_WITH_MSG_DATA");
        // Each code becomes its own entry, so the result is the same whether codes travel in one
        // carrier or several.
        for (const auto& base : body["baseInfo"]) {
            out.emplace(body.value("childType", ""), base.value("code", ""));
        }
    }
    return out;
}

}  // namespace

TEST(AccountCalcQuotes, AHeldProductIsSubscribedAndUnsubscribedWhenItLeavesThePortfolio)
{
    // Created only if the process has no application object yet. The statics matter because
    // QCoreApplication keeps using argc and argv for its whole life.
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "account_calc_quote_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    bussiness::registerMetaTypes();
    bussiness_test::QuoteWorld world;
    CQuotePeer peer;
    auto cli = std::make_shared<quote::CQuoteClient>(&world.m_loop, peer.address(), world.m_dataCenter);
    std::atomic<bool> up{false};
    // An error leaves the flag false, so a failed connection ends the test at the assertion below
    // once the wait runs out.
    cli->DoConnect([&up](net::MessagePtr, net::MessagePtr error, bool) {
        if (!error) {
            up = true;
        }
    });
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return up.load(); }));
    auto proxy = std::make_shared<proxy::CProxyQuoteClient>(world.m_dataCenter, cli, nullptr);

    // The account is filled in, logged in and made current before the calculator is initialised,
    // so the portfolios set later belong to the current stock account.
    auto account = std::make_shared<datacenter::CAccountData>(100);
    auto info = std::make_shared<datacenter::CAccountInfo>();
    info->set_status("OPEN");
    info->set_tradeaccountnumber("S100");
    info->set_type("STOCK");
    info->set_is_login(true);
    info->mutable_stock()->add_total_info()->set_zone("HK");
    account->setAccountInfo(info);
    world.m_dataCenter->addAccount("S100", account);
    world.m_dataCenter->setCurrentStockAccount(account);

    {
        calc::CAccountBaseCalc calc(world.m_dataCenter, [proxy] { return proxy; },
                                    std::make_shared<CQuietTradeStatusClient>());
        calc.Init();
        const int type = datacenter::recordTypeId<norva::ayers_gateway::PortfolioRsp>();
        // One held code should lead to two requests, SUB_BASIC and SUB_SNAPSHOT, both for 00700.
        account->setData(type, "S100", holding({"00700"}));
        const std::multiset<std::pair<std::string, std::string>> both{{"SUB_BASIC", "00700"},
                                                                      {"SUB_SNAPSHOT", "00700"}};
        // Waits for at least two entries; the exact comparison that follows catches a third.
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return sent(peer, "SUBSCRIBE_REQ").size() >= 2; }));
        EXPECT_EQ(sent(peer, "SUBSCRIBE_REQ"), both);
        // Until the replies are in, the proxy has no records and would ask again.
        const auto recorded = [&proxy] {
            size_t count = 0;
            // Walks the nested map through the proxy's own loop, and the call is synchronous, so
            // the total is complete when it is returned.
            proxy->runOnLoopSync([&] {
                for (const auto& [subType, kinds] : proxy->subMap()) {
                    for (const auto& [childType, records] : kinds) {
                        count += records.size();
                    }
                }
            });
            return count;
        };
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return recorded() == 2; }));
        // A second portfolio with the same holding is counted once by the proxy.
        account->setData(type, "S100", holding({"00700", "99999"}));
        // The condition is never true, so this is a fixed 200 ms in which an unwanted request
        // could still arrive. Neither the repeated 00700 nor the added 99999 may change what was
        // sent.
        CQuotePeer::WaitQt([] { return false; }, 200ms);
        EXPECT_EQ(sent(peer, "SUBSCRIBE_REQ"), both);
        EXPECT_TRUE(sent(peer, "UNSUBSCRIBE_REQ").empty());

        // With no products left, both 00700 subscriptions must be withdrawn. Nothing is expected
        // for 99999, as it was never subscribed.
        account->setData(type, "S100", holding({}));
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return sent(peer, "UNSUBSCRIBE_REQ").size() >= 2; }));
        EXPECT_EQ(sent(peer, "UNSUBSCRIBE_REQ"), both);
        CQuotePeer::WaitQt([] { return false; }, 100ms);
    }
    // The calculator and its lambda's copy of the proxy went out of scope with the block above.
    // The test's own proxy reference goes next, and the connection beneath it is released last.
    proxy.reset();
    cli->Release();
}
