// The stock position page's US session at the quote stand-in itself: the page's subscriptions go
// through the real proxy and quote connection to tests/peers/quote_peer.js, whose protobufjs
// decoding of each carrier is the oracle of what was released and asked for, under which session.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "network/ev_loop/ev_loop.h"
#include "support/recording_host.h"
#include "ui/uiPannel/trade/stocks/open_position_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_pages_support.h"

namespace {

using namespace stock_pages_test;
using bussiness_test::CQuotePeer;
using bussiness_test::json;
using norva::pylon::ui::CPostionStocksPage;
namespace pbc = norva::common;

class CSilentStatusClient : public norva::pylon::oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string&, int) override {}
};

// Per child type, how many carriers of that type name the stand-in decoded for the code under
// the session (its enum name; absent in the decoding for INTRADAY, the default).
std::map<std::string, int> carriersOf(CQuotePeer& peer, const std::string& typeName, const std::string& code,
                                      const std::string& session)
{
    std::map<std::string, int> counts;
    for (const auto& carrier : peer.carriers(typeName)) {
        const json& body = carrier["body"];
        if (body.value("sessionType", std::string("INTRADAY")) != session) {
            continue;
        }
        for (const auto& base : body.value("baseInfo", json::array())) {
            if (base.value("code", "") == code) {
                counts[body.value("childType", std::string("-"))] += 1;
            }
        }
    }
    return counts;
}

class StockPositionQuotePeerTest : public StockPagesTest
{
protected:
    StockPositionQuotePeerTest() : m_peer({"--serve", "--port", "0"}) {}

    void SetUp() override
    {
        StockPagesTest::SetUp();
        stockAccount();
        // The stand-in in its serving mode takes its fixture token only.
        m_user->setData(dc::recordTypeId<dc::CMarket>(), "sub",
                        bussiness_test::makeMarket("sub", "fixture-token", {{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}}));
        m_loop.Initialize(1);
        m_loop.Start();
        norva::pylon::quote::QuoteClientOptions options;
        options.refreshRateMs = 200;
        m_cli = std::make_shared<norva::pylon::quote::CQuoteClient>(&m_loop, m_peer.address(), m_dataCenter, options);
        auto up = std::make_shared<std::atomic<bool>>(false);
        m_cli->DoConnect([up](norva::pylon::net::MessagePtr, norva::pylon::net::MessagePtr error, bool) { *up = !error; });
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
        auto logged = std::make_shared<std::atomic<bool>>(false);
        m_cli->LoginReq([logged](norva::pylon::net::MessagePtr answer, norva::pylon::net::MessagePtr error, bool) {
            *logged = answer && !error;
        });
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return logged->load(); }));
        m_proxy = std::make_shared<norva::pylon::proxy::CProxyQuoteClient>(m_dataCenter, m_cli, nullptr);
        m_status = std::make_shared<CSilentStatusClient>();
        auto status = m_status;
        m_page = new CPostionStocksPage({m_dataCenter, nullptr, nullptr}, m_proxy, [status] { return status; }, &m_host);
        m_page->resize(900, 300);
        m_page->slotLoginStatus(static_cast<EInitAccStatus>(21), QString());
        m_page->ensureSetUp();
    }
    void TearDown() override
    {
        delete m_page;
        m_page = nullptr;
        m_proxy.reset();
        if (m_cli) {
            m_cli->Release();
        }
        m_loop.Release();
        StockPagesTest::TearDown();
    }

    norva::event_wrap::CEvLoop m_loop;
    CQuotePeer m_peer;
    std::shared_ptr<norva::pylon::quote::CQuoteClient> m_cli;
    std::shared_ptr<norva::pylon::proxy::CProxyQuoteClient> m_proxy;
    std::shared_ptr<CSilentStatusClient> m_status;
    norva::test::CRecordingHost m_host;
    CPostionStocksPage* m_page = nullptr;
};

TEST_F(StockPositionQuotePeerTest, PostMarketForDiaMovesTheUsRowToSessionTwoAtTheStandIn)
{
    const std::map<std::string, int> once{{"SUB_BASIC", 1}, {"SUB_ORDER_BOOK", 1}, {"SUB_SNAPSHOT", 1}};
    m_page->SetExType(17);
    auto reply = std::make_shared<ag::PortfolioRsp>();
    reply->set_client_acc_code("S2001");
    auto* held = reply->add_product();
    held->set_exchange_code(static_cast<ag::ExchangeCode>(pbc::NASDAQ));
    held->set_product_code("AAPL");
    held->set_qty(10);
    held->set_avail_sell_qty(10);
    held->set_avg_cost(150);
    store()->setData(dc::recordTypeId<ag::PortfolioRsp>(), "S2001", reply);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return carriersOf(m_peer, "SUBSCRIBE_REQ", "AAPL", "INTRADAY") == once; }))
        << m_peer.carriers("SUBSCRIBE_REQ").size();
    EXPECT_TRUE(carriersOf(m_peer, "UNSUBSCRIBE_REQ", "AAPL", "INTRADAY").empty());

    // DIA after hours: the day session's quotes are released, the post-market ones asked for.
    emit m_status->sigUpdateTradeStatus(static_cast<pbc::ProductTradeStatus>(31));
    EXPECT_EQ(m_page->sessionType(), 2);
    EXPECT_TRUE(CQuotePeer::WaitQt([&] {
        return carriersOf(m_peer, "UNSUBSCRIBE_REQ", "AAPL", "INTRADAY") == once &&
               carriersOf(m_peer, "SUBSCRIBE_REQ", "AAPL", "POST_MARKET") == once;
    }));
    EXPECT_EQ(carriersOf(m_peer, "UNSUBSCRIBE_REQ", "AAPL", "INTRADAY"), once);
    EXPECT_EQ(carriersOf(m_peer, "SUBSCRIBE_REQ", "AAPL", "POST_MARKET"), once);
    // The day session's subscription was not asked again, nothing of the new one released.
    EXPECT_EQ(carriersOf(m_peer, "SUBSCRIBE_REQ", "AAPL", "INTRADAY"), once);
    EXPECT_TRUE(carriersOf(m_peer, "UNSUBSCRIBE_REQ", "AAPL", "POST_MARKET").empty());

    // The page's end releases the post-market quotes it holds.
    delete m_page;
    m_page = nullptr;
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersOf(m_peer, "UNSUBSCRIBE_REQ", "AAPL", "POST_MARKET") == once; }));
}

}  // namespace
