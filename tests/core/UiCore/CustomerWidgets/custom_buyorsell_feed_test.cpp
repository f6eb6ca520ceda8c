// The order side pad fed end to end: a quote connection logged in at the quote stand-in with its
// fixture token, the real subscription proxy and data store; the stand-in's steady snapshots of
// SEHK 00700 reach both halves.
#include <gtest/gtest.h>

#include <QApplication>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/utils/format_utils.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using bussiness_test::CQuotePeer;
using bussiness_test::json;
using namespace std::chrono_literals;

constexpr int kFlushMs = 200;

class CQuietTradeStatus : public oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string&, int) override {}
};

// The 00700 carriers of a type name the stand-in saw.
size_t carriersFor00700(CQuotePeer& peer, const std::string& typeName)
{
    size_t count = 0;
    for (const auto& carrier : peer.carriers(typeName)) {
        for (const auto& base : carrier["body"].value("baseInfo", json::array())) {
            count += base.value("code", "") == "00700" ? 1 : 0;
        }
    }
    return count;
}

TEST(SellOrBuyFeed, TheStandInsLastPriceReachesBothHalves)
{
    bussiness_test::QuoteWorld world;
    // The stand-in in its serving mode accepts its fixture token only, and pushes what was subscribed.
    world.m_user->setData(datacenter::recordTypeId<datacenter::CMarket>(), "sub",
                          bussiness_test::makeMarket("sub", "fixture-token", {{"HK_STOCK", "DELAYED"}}));
    CQuotePeer peer({"--serve", "--port", "0"});
    quote::QuoteClientOptions options;
    options.refreshRateMs = kFlushMs;
    auto cli = std::make_shared<quote::CQuoteClient>(&world.m_loop, peer.address(), world.m_dataCenter, options);
    std::atomic<bool> up{false};
    cli->DoConnect([&up](net::MessagePtr, net::MessagePtr error, bool) {
        if (!error) {
            up = true;
        }
    });
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return up.load(); }));
    std::atomic<bool> logged{false};
    cli->LoginReq([&logged](net::MessagePtr answer, net::MessagePtr error, bool) { logged = answer && !error; });
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return logged.load(); }));
    const auto logins = peer.carriers("LOGIN_REQ");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["body"].value("autoToken", ""), "fixture-token");

    auto proxy = std::make_shared<proxy::CProxyQuoteClient>(world.m_dataCenter, cli, nullptr);
    const auto center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
    tradehelper::setDataCenterProvider([center] { return center; });
    setSellOrBuyServices({[center] { return center; }, [proxy] { return proxy; },
                          [] { return std::make_shared<CQuietTradeStatus>(); }});
    auto instrument = world.m_dataCenter->getContractData()->findInstrument(norva::common::SEHK, "00700");
    ASSERT_TRUE(instrument);

    test::CRecordingHost host;
    host.resize(400, 200);
    auto* pad = new CCustomSellOrBuyWidget(&host);
    host.show();
    pad->setInstrument(instrument);
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor00700(peer, "SUBSCRIBE_REQ") >= 2; }));

    // Each flush stores the newest push; the next turn of the event loop shows it on both halves.
    const auto stored = [&] {
        return world.m_user->getDataAs<norva::quote::QuoteSnapshot>(
            datacenter::recordTypeId<norva::quote::QuoteSnapshot>(), "SEHK_00700_0");
    };
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return stored() != nullptr; }));
    const auto showsStored = [&] {
        const auto snapshot = stored();
        const QString text = styledPriceText(formatNumber(static_cast<double>(snapshot->last()) / 1000.0, 3));
        return pad->sellPriceLabel()->text() == text && pad->buyPriceLabel()->text() == text;
    };
    EXPECT_TRUE(CQuotePeer::WaitQt(showsStored, std::chrono::milliseconds(2 * kFlushMs)));
    // A later price (held by the stand-in a step away: its market may be at rest) reaches the pad.
    const QString first = pad->sellPriceLabel()->text();
    peer.control({{"cmd", "price"}, {"exchange", "SEHK"}, {"code", "00700"}, {"last", stored()->last() + 200}});
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return pad->sellPriceLabel()->text() != first && showsStored(); }, 5s));

    // Destroyed while the stand-in keeps pushing: nothing reaches it, and it withdraws at the proxy.
    delete pad;
    CQuotePeer::WaitQt([] { return false; }, 3 * std::chrono::milliseconds(kFlushMs));
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return carriersFor00700(peer, "UNSUBSCRIBE_REQ") >= 2; }));

    setSellOrBuyServices({});
    tradehelper::setDataCenterProvider({});
    proxy.reset();
    cli->Release();
}

}  // namespace
}  // namespace norva::pylon::uicore
