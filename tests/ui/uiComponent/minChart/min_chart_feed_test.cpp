// The charts fed end to end: a quote connection logged in at the quote stand-in (its serving mode,
// with its minute day), the real subscription proxy and data store. The stand-in's reports show
// what the charts asked and released.
#include <gtest/gtest.h>

#include <QApplication>

#include <atomic>
#include <memory>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "ui/uiComponent/minChart/min_chart_data_helper.h"
#include "ui/uiComponent/minChart/min_chart_item.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"
#include "ui/uiComponent/minChart/mt5_chart_item.h"
#include "ui/uiComponent/minChart/mt5_chart_widget.h"

namespace norva::pylon::ui {
namespace {

using bussiness_test::CQuotePeer;
using bussiness_test::json;
using namespace std::chrono_literals;

constexpr int kFlushMs = 200;

// The carriers of a type name the stand-in saw for a code (in baseInfo, or the body's own code).
size_t carriersFor(CQuotePeer& peer, const std::string& typeName, const std::string& code)
{
    size_t count = 0;
    for (const auto& carrier : peer.carriers(typeName)) {
        const json& body = carrier["body"];
        if (body.value("code", "") == code) {
            ++count;
        }
        for (const auto& base : body.value("baseInfo", json::array())) {
            count += base.value("code", "") == code ? 1 : 0;
        }
    }
    return count;
}

class ChartFeedTest : public ::testing::Test
{
protected:
    ChartFeedTest() : peer({"--serve", "--port", "0"})
    {
        // The stand-in in its serving mode accepts its fixture token only, and pushes what was subscribed.
        world.m_user->setData(datacenter::recordTypeId<datacenter::CMarket>(), "sub",
                              bussiness_test::makeMarket("sub", "fixture-token", {{"HK_STOCK", "DELAYED"}}));
        quote::QuoteClientOptions options;
        options.refreshRateMs = kFlushMs;
        cli = std::make_shared<quote::CQuoteClient>(&world.m_loop, peer.address(), world.m_dataCenter, options);
        // Answered again at every later loss: it must outlive this scope.
        auto up = std::make_shared<std::atomic<bool>>(false);
        cli->DoConnect([up](net::MessagePtr, net::MessagePtr error, bool) { *up = !error; });
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
        std::atomic<bool> logged{false};
        cli->LoginReq([&logged](net::MessagePtr answer, net::MessagePtr error, bool) { logged = answer && !error; });
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return logged.load(); }));
        proxy = std::make_shared<proxy::CProxyQuoteClient>(world.m_dataCenter, cli, nullptr);
        proxy->SetQryQuoteCli(cli);
        const auto center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
        const auto p = proxy;
        tradehelper::setDataCenterProvider([center] { return center; });
        setMinChartServices({[center] { return center; }, [p] { return p; }});
    }
    ~ChartFeedTest() override
    {
        setMinChartServices({});
        tradehelper::setDataCenterProvider({});
        proxy.reset();
        cli->Release();
    }

    std::shared_ptr<norva::common::InstrumentInfo> hk00700() const
    {
        auto info = std::make_shared<norva::common::InstrumentInfo>(
            *world.m_dataCenter->getContractData()->findInstrument(norva::common::SEHK, "00700"));
        info->set_precision(3);
        auto* span = info->mutable_proc()->add_trade();
        span->set_start(93000);
        span->set_end(120000);
        return info;
    }

    bussiness_test::QuoteWorld world;
    CQuotePeer peer;
    std::shared_ptr<quote::CQuoteClient> cli;
    std::shared_ptr<proxy::CProxyQuoteClient> proxy;
};

TEST_F(ChartFeedTest, TheMinuteChartTakesTheDaySoFarAndGrowsWithPushedBars)
{
    const int id = proxy->RegisterSubscriber("HK_hotspot_minchart", false);
    auto* chart = new CMinChartWidget(id);
    chart->resize(600, 300);
    chart->setCode(hk00700());
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "QUERY_KLINE_MIN_REQ", "00700") == 1; }));
    const json query = peer.carriers("QUERY_KLINE_MIN_REQ")[0];
    EXPECT_EQ(query["type"], 17);
    // The exchange and the code only: the right of this user is the delayed one (0, not sent).
    EXPECT_EQ(query["body"], (json{{"exchange", "SEHK"}, {"code", "00700"}}));
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "SUBSCRIBE_REQ", "00700") == 2; }));
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "SUBSCRIBE_KLINE_MIN_REQ", "00700") == 1; }));

    // The stand-in's day is its market's current trading day so far: at rest it stands whole.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return !chart->item()->points().isEmpty(); }));
    EXPECT_EQ(chart->item()->points().firstKey() % 1000000, 93100u);
    // A pushed bar of the minute after the last adds its point, at any hour.
    const int first = chart->item()->points().size();
    const quint64 lastKey = chart->item()->points().lastKey();
    const quint64 hour = lastKey / 10000 % 100;
    const quint64 minute = lastKey / 100 % 100;
    const quint64 nextKey = lastKey - lastKey % 1000000 + (minute == 59 ? hour + 1 : hour) * 10000 + (minute + 1) % 60 * 100;
    const json bar = {{"open", 390000}, {"high", 390000}, {"low", 390000}, {"close", 390000}, {"average", 389000},
                      {"updateDateTime", nextKey}, {"settlementPrice", 380200}};
    peer.control({{"cmd", "push"},
                  {"type", 61},
                  {"body", {{"exchange", "SEHK"}, {"code", "00700"}, {"data", json::array({bar})}}}});
    EXPECT_TRUE(CQuotePeer::WaitQt([&] {
        return chart->item()->points().size() >= first + 1 && chart->item()->points().contains(nextKey);
    }, 5s));
    EXPECT_GT(chart->item()->prevClose(), 0);

    delete chart;
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "UNSUBSCRIBE_REQ", "00700") == 2; }));
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "UNSUBSCRIBE_KLINE_MIN_REQ", "00700") == 1; }));
}

TEST_F(ChartFeedTest, TheMt5ChartMovesItsSubscriptionToTheNewSymbol)
{
    const int id = proxy->RegisterSubscriber("mt5_minchart", true);
    auto* chart = new CMt5ChartWidget(id);
    chart->setFixedSize(240, 400);
    chart->show();
    const auto contracts = world.m_dataCenter->getContractData();
    chart->setCode(contracts->findInstrument(norva::common::SEHK, "00700"));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "SUBSCRIBE_REQ", "00700") == 2; }));
    // The stand-in's snapshots of it reach the chart.
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return !chart->mt5Item()->points().isEmpty(); }, 5s));
    chart->setCode(contracts->findInstrument(norva::common::NASDAQ, "AAPL"));
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "UNSUBSCRIBE_REQ", "00700") == 2; }));
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "SUBSCRIBE_REQ", "AAPL") == 2; }));
    delete chart;
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor(peer, "UNSUBSCRIBE_REQ", "AAPL") == 2; }));
}

}  // namespace
}  // namespace norva::pylon::ui
