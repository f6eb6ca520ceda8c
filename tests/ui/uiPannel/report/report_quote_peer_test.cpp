// The stock page on the real subscription proxy and quote connection against the quote stand-in:
// what it asks and releases, in the order the stand-in saw it, and the pushed figures reaching
// the header.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <atomic>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/meta_types.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "core/UiCore/Widgets/labels.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {
namespace {

using bussiness_test::CQuotePeer;
using bussiness_test::json;
using namespace std::chrono_literals;

// (type name, code, child type) of every subscribe and release the stand-in saw, in order.
struct Seen
{
    std::string type;
    std::string code;
    int child;
    int session;
    bool operator==(const Seen& o) const
    {
        return type == o.type && code == o.code && child == o.child && session == o.session;
    }
};

std::vector<Seen> seen(CQuotePeer& peer)
{
    std::vector<Seen> out;
    for (const auto& report : peer.reports("carrier")) {
        const std::string type = report.value("typeName", "");
        if (type != "SUBSCRIBE_REQ" && type != "UNSUBSCRIBE_REQ") {
            continue;
        }
        const json& body = report["body"];
        const std::string child = body.value("childType", "");
        const int childType = child == "SUB_BASIC" ? 1 : child == "SUB_SNAPSHOT" ? 2 : child == "SUB_ORDER_BOOK" ? 3 : 0;
        const std::string session = body.value("sessionType", "INTRADAY");
        for (const auto& base : body.value("baseInfo", json::array())) {
            out.push_back({type, base.value("code", ""), childType, session == "INTRADAY" ? 0 : 1});
        }
    }
    return out;
}

size_t countOf(const std::vector<Seen>& list, const std::string& type, const std::string& code)
{
    size_t n = 0;
    for (const auto& s : list) {
        n += s.type == type && s.code == code ? 1 : 0;
    }
    return n;
}

class ReportQuotePeerTest : public ::testing::Test
{
protected:
    ReportQuotePeerTest() : peer({"--serve", "--port", "0"})
    {
        bussiness::registerMetaTypes();
        world.m_user->setData(datacenter::recordTypeId<datacenter::CMarket>(), "sub",
                              bussiness_test::makeMarket("sub", "fixture-token", {{"HK_STOCK", "DELAYED"}}));
        quote::QuoteClientOptions options;
        options.refreshRateMs = 200;
        cli = std::make_shared<quote::CQuoteClient>(&world.m_loop, peer.address(), world.m_dataCenter, options);
        // The connect callback is answered again when the link goes down at the release: it holds
        // what it writes.
        auto up = std::make_shared<std::atomic<bool>>(false);
        cli->DoConnect([up](net::MessagePtr, net::MessagePtr error, bool) { *up = !error; });
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
        auto logged = std::make_shared<std::atomic<bool>>(false);
        cli->LoginReq([logged](net::MessagePtr answer, net::MessagePtr error, bool) { *logged = answer && !error; });
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return logged->load(); }));
        proxy = std::make_shared<proxy::CProxyQuoteClient>(world.m_dataCenter, cli, nullptr);
        proxy->SetQryQuoteCli(cli);
        const auto center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
        const auto p = proxy;
        tradehelper::setDataCenterProvider([center] { return center; });
        ReportPageServices services;
        services.dataCenter = [center] { return center; };
        services.quoteProxy = [p] { return p; };
        services.proxyClient = [] { return std::shared_ptr<proxy::CProxyClient>(); };
        setReportPageServices(std::move(services));
        auto second = bussiness_test::makeInstrument(norva::common::SEHK, "00005", norva::common::STOCKS);
        world.m_dataCenter->getContractData()->Initialize(
            {world.m_dataCenter->getContractData()->findInstrument(norva::common::SEHK, "00700"), second}, false);
    }
    ~ReportQuotePeerTest() override
    {
        setReportPageServices({});
        tradehelper::setDataCenterProvider({});
        proxy.reset();
        cli->Release();
    }

    std::shared_ptr<norva::common::InstrumentInfo> find(const std::string& code)
    {
        return world.m_dataCenter->getContractData()->findInstrument(norva::common::SEHK, code);
    }

    bussiness_test::QuoteWorld world;
    CQuotePeer peer;
    std::shared_ptr<quote::CQuoteClient> cli;
    std::shared_ptr<proxy::CProxyQuoteClient> proxy;
};

TEST_F(ReportQuotePeerTest, TheStandInSeesSubscribesOnlyThenTheOldReleasedBeforeTheNew)
{
    auto* page = new CStockQuotePageWidget;
    page->resize(500, 600);
    page->SetCode(find("00700"));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "SUBSCRIBE_REQ", "00700") == 3; }));
    EXPECT_EQ(countOf(seen(peer), "UNSUBSCRIBE_REQ", "00700"), 0u);
    // The stand-in's pushes reach the header, against its fixed previous close.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return page->header()->priceLabel()->text() != QStringLiteral("--"); }, 10s));
    const QString first = page->header()->changeLabel()->text();
    EXPECT_TRUE(first.startsWith('+') || first.startsWith('-')) << first.toStdString();
    EXPECT_TRUE(page->header()->timeLabel()->text().endsWith(QStringLiteral("(CCT)")));

    page->SetCode(find("00005"));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "SUBSCRIBE_REQ", "00005") == 3; }));
    const auto order = seen(peer);
    size_t lastRelease = 0;
    size_t firstNew = order.size();
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i].type == "UNSUBSCRIBE_REQ" && order[i].code == "00700") {
            lastRelease = i;
        }
        if (order[i].type == "SUBSCRIBE_REQ" && order[i].code == "00005" && firstNew == order.size()) {
            firstNew = i;
        }
    }
    EXPECT_EQ(countOf(order, "UNSUBSCRIBE_REQ", "00700"), 3u);
    EXPECT_LT(lastRelease, firstNew);
    std::set<int> children;
    for (const auto& s : order) {
        if (s.type == "UNSUBSCRIBE_REQ") {
            children.insert(s.child);
            EXPECT_EQ(s.session, 0);
        }
    }
    EXPECT_EQ(children, (std::set<int>{1, 2, 3}));

    // The same instrument again sends nothing.
    page->SetCode(find("00005"));
    QTest::qWait(500);
    EXPECT_EQ(seen(peer).size(), order.size());

    page->unsubscribeQuote();
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "UNSUBSCRIBE_REQ", "00005") == 3; }));
    page->resubscribeQuote();
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "SUBSCRIBE_REQ", "00005") == 6; }));
    delete page;
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "UNSUBSCRIBE_REQ", "00005") == 6; }));
}

}  // namespace
}  // namespace norva::pylon::ui
