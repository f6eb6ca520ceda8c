// The stock page on the real subscription proxy and quote connection against the quote stand-in:
// what it asks and releases, in the order the stand-in saw it, and the pushed figures reaching
// the header.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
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
    // 1 is basic, 2 is snapshot, 3 is order book; 0 marks a child name that seen() does not know.
    int child;
    int session;
    bool operator==(const Seen& o) const
    {
        return type == o.type && code == o.code && child == o.child && session == o.session;
    }
};

// A body without a sessionType counts as intraday, 0. An unlisted name becomes 3, which none of
// the expectations here use, so an unexpected session fails a comparison and does not pass as
// intraday.
int sessionOf(const json& body)
{
    const std::string session = body.value("sessionType", "INTRADAY");
    return session == "PRE_MARKET" ? 1 : session == "POST_MARKET" ? 2 : session == "INTRADAY" ? 0 : 3;
}

// Rebuilds the list from the peer's whole report log on every call, so indexes and sizes from an
// earlier call stay usable as marks while the log grows. A request naming several instruments
// gives one entry per instrument, and a body without baseInfo gives none.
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
        for (const auto& base : body.value("baseInfo", json::array())) {
            out.push_back({type, base.value("code", ""), childType, sessionOf(body)});
        }
    }
    return out;
}

// (type name, session) of every trade-tick and broker request of that code, in order.
std::vector<std::pair<std::string, int>> tickAndBrokerRequests(CQuotePeer& peer, const std::string& code)
{
    std::vector<std::pair<std::string, int>> out;
    for (const auto& report : peer.reports("carrier")) {
        const std::string type = report.value("typeName", "");
        // Matching on a part of the name takes the subscribe and the release form in one test. It
        // also lets QUERY_TRADE_TICK_REQ through, which is why that type is dropped by name below.
        if (type.find("TRADE_TICK_REQ") == std::string::npos && type.find("BROKER_SNAPSHOT_REQ") == std::string::npos) {
            continue;
        }
        if (type == "QUERY_TRADE_TICK_REQ" || report["body"].value("code", "") != code) {
            continue;
        }
        // Brokers get -1 in place of a session, so an expected pair for them does not depend on
        // what sessionOf would read from the body.
        out.emplace_back(type, type.find("BROKER") == std::string::npos ? sessionOf(report["body"]) : -1);
    }
    return out;
}

// Counts over the whole log, across children and sessions, so the result is a running total: a
// code subscribed with three children, released and subscribed again counts 6 subscribes, not 3.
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
        // The fixed quiet waits in the tests, 300 and 500 ms, are longer than this interval.
        options.refreshRateMs = 200;
        cli = std::make_shared<quote::CQuoteClient>(&world.m_loop, peer.address(), world.m_dataCenter, options);
        // The connect callback is answered again when the link goes down at the release: it holds
        // what it writes.
        auto up = std::make_shared<std::atomic<bool>>(false);
        cli->DoConnect([up](net::MessagePtr, net::MessagePtr error, bool) { *up = !error; });
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor. A failed connect or login is therefore recorded, but the setup goes on.
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
        auto logged = std::make_shared<std::atomic<bool>>(false);
        cli->LoginReq([logged](net::MessagePtr answer, net::MessagePtr error, bool) { *logged = answer && !error; });
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return logged->load(); }));
        proxy = std::make_shared<proxy::CProxyQuoteClient>(world.m_dataCenter, cli, nullptr);
        proxy->SetQryQuoteCli(cli);
        const auto center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
        const auto p = proxy;
        // The provider owns a copy of the data center pointer, and quoteProxy below owns one of
        // the proxy. These registrations outlive the constructor, so the destructor has to clear
        // them.
        tradehelper::setDataCenterProvider([center] { return center; });
        ReportPageServices services;
        services.dataCenter = [center] { return center; };
        services.quoteProxy = [p] { return p; };
        services.proxyClient = [] { return std::shared_ptr<proxy::CProxyClient>(); };
        setReportPageServices(std::move(services));
        auto second = bussiness_test::makeInstrument(norva::common::SEHK, "00005", norva::common::STOCKS);
        const auto contracts = world.m_dataCenter->getContractData();
        // Both lookups are arguments, so they finish before Initialize runs. 00005 is built by
        // hand to give the first test a second Hong Kong stock to switch to.
        contracts->Initialize({contracts->findInstrument(norva::common::SEHK, "00700"), second,
                               contracts->findInstrument(norva::common::NASDAQ, "AAPL")},
                              false);
    }
    ~ReportQuotePeerTest() override
    {
        // The registered services hold a shared pointer to the proxy; while they stand, the reset
        // below would not destroy it. The connection is released last, after this fixture has let
        // go of the proxy that was built on it.
        setReportPageServices({});
        tradehelper::setDataCenterProvider({});
        proxy.reset();
        cli->Release();
    }

    std::shared_ptr<norva::common::InstrumentInfo> find(const std::string& code, int exchange = norva::common::SEHK)
    {
        return world.m_dataCenter->getContractData()->findInstrument(exchange, code);
    }

    // Members are destroyed in reverse order, so the world, whose loop the client was given by
    // address, outlives the peer, the client and the proxy.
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
    // The three are basic, snapshot and order book. The match is exact, so a fourth subscribe
    // arriving before the count is seen at 3 would make the wait fail.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "SUBSCRIBE_REQ", "00700") == 3; }));
    EXPECT_EQ(countOf(seen(peer), "UNSUBSCRIBE_REQ", "00700"), 0u);
    // The stand-in's pushes reach the header, against its fixed previous close.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return page->header()->priceLabel()->text() != QStringLiteral("--"); }, 10s));
    // The basic info's previous close may come first; the snapshot's time follows it.
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return page->header()->timeLabel()->text().endsWith(QStringLiteral("(CCT)")); }, 10s));
    const QString first = page->header()->changeLabel()->text();
    EXPECT_TRUE(first.startsWith('+') || first.startsWith('-')) << first.toStdString();

    page->SetCode(find("00005"));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "SUBSCRIBE_REQ", "00005") == 3; }));
    const auto order = seen(peer);
    // Finds the last release of 00700 and the first subscribe of 00005. With 00700 subscribed at 0
    // to 2, released at 3 to 5 and 00005 subscribed at 6 to 8, that compares 5 with 6. Since
    // lastRelease starts at 0, a log without releases would also pass the comparison; the count of
    // 3 rules that out.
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
    // Three releases that form this set mean one for each child, with no child released twice.
    EXPECT_EQ(children, (std::set<int>{1, 2, 3}));

    // The same instrument again sends nothing.
    page->SetCode(find("00005"));
    // Silence cannot be waited for as a condition, so the test lets a fixed time pass and then
    // compares the log's length with the earlier copy.
    QTest::qWait(500);
    EXPECT_EQ(seen(peer).size(), order.size());

    page->unsubscribeQuote();
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "UNSUBSCRIBE_REQ", "00005") == 3; }));
    page->resubscribeQuote();
    // Totals run on from the first subscription: 3 and 3 more make 6. After the delete the
    // releases must reach 6 as well, so destroying the page has to release what it still holds.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "SUBSCRIBE_REQ", "00005") == 6; }));
    delete page;
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "UNSUBSCRIBE_REQ", "00005") == 6; }));
}

// The US session follows the pushed status of "DIA": each switch releases the old extended
// session's basic, snapshot and book and subscribes the new one's, never the intraday one.
TEST_F(ReportQuotePeerTest, AUsStockFollowsThePushedSessionWholeAndReleasesTicksAndBrokersOnDeactivation)
{
    auto* page = new CStockQuotePageWidget;
    page->resize(500, 600);
    page->SetCode(find("AAPL", norva::common::NASDAQ));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return countOf(seen(peer), "SUBSCRIBE_REQ", "AAPL") == 3; }));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return tickAndBrokerRequests(peer, "AAPL").size() == 2; }));
    const std::vector<std::pair<std::string, int>> asked = {{"SUBSCRIBE_TRADE_TICK_REQ", 0},
                                                            {"SUBSCRIBE_BROKER_SNAPSHOT_REQ", -1}};
    EXPECT_EQ(tickAndBrokerRequests(peer, "AAPL"), asked);
    for (const Seen& s : seen(peer)) {
        EXPECT_EQ(s.session, 0);
    }

    // The requests of one session since a mark, as (type, child).
    const auto since = [&](size_t mark, int session) {
        std::vector<std::pair<std::string, int>> out;
        const auto all = seen(peer);
        for (size_t i = mark; i < all.size(); ++i) {
            if (all[i].code == "AAPL" && all[i].session == session) {
                out.emplace_back(all[i].type, all[i].child);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto whole = [](const std::string& type) {
        return std::vector<std::pair<std::string, int>>{{type, 1}, {type, 2}, {type, 3}};
    };
    const auto pushStatus = [&](int status) {
        peer.control({{"cmd", "push"},
                      {"type", 72},
                      {"body", {{"exchange", "NYSE"}, {"productCode", "DIA"}, {"status", status}}}});
    };
    struct Step
    {
        int status;
        int session;
        std::vector<std::pair<std::string, int>> released;  // of the old session
        std::vector<std::pair<std::string, int>> asked;     // of the new one
        int old;
    };
    // The steps build on each other, each starting in the session the previous one left. The first
    // releases nothing because intraday stays subscribed beside the extended session; for the same
    // reason the return to intraday asks for nothing.
    const Step steps[] = {
        {30, 1, {}, whole("SUBSCRIBE_REQ"), 0},
        {31, 2, whole("UNSUBSCRIBE_REQ"), whole("SUBSCRIBE_REQ"), 1},
        {20, 0, whole("UNSUBSCRIBE_REQ"), {}, 2},
    };
    for (const Step& step : steps) {
        // Taken before the push, so whatever the switch causes falls after it.
        const size_t mark = seen(peer).size();
        pushStatus(step.status);
        ASSERT_TRUE(CQuotePeer::WaitQt([&] { return page->usSessionType() == step.session; })) << step.status;
        if (!step.asked.empty()) {
            ASSERT_TRUE(CQuotePeer::WaitQt([&] { return since(mark, step.session) == step.asked; })) << step.status;
        }
        if (!step.released.empty()) {
            ASSERT_TRUE(CQuotePeer::WaitQt([&] { return since(mark, step.old) == step.released; })) << step.status;
        }
        // The waits above end as soon as the lists match; this pause lets a late extra request
        // show up before the second comparison.
        QTest::qWait(300);
        EXPECT_EQ(since(mark, step.session), step.asked) << step.status;
        // For a return to intraday the check above already demands an empty list for session 0.
        if (step.session != 0) {
            EXPECT_TRUE(since(mark, 0).empty()) << step.status;
        }
    }

    // Deactivated in the pre-market: both sessions released, the trade ticks (51) of the session
    // they were asked for and the brokers (76); active again, the ticks of the pre-market.
    // The switch's own subscription is in before the mark: on a loaded machine it reaches the
    // peer after the page has turned, and would be counted with the release.
    const size_t switchMark = seen(peer).size();
    pushStatus(30);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return page->usSessionType() == 1; }));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return since(switchMark, 1) == whole("SUBSCRIBE_REQ"); }));
    // Taken once the pre-market subscribes are in. With an earlier mark, since(mark, 1) would hold
    // subscribes and releases together and never equal the releases alone.
    const size_t mark = seen(peer).size();
    // An index into the tick and broker list, which is filtered differently from seen(), so the
    // two marks are not interchangeable.
    const size_t tickMark = tickAndBrokerRequests(peer, "AAPL").size();
    page->unsubscribeQuote();
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return since(mark, 0) == whole("UNSUBSCRIBE_REQ"); }));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return since(mark, 1) == whole("UNSUBSCRIBE_REQ"); }));
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return tickAndBrokerRequests(peer, "AAPL").size() == tickMark + 2; }));
    const auto last = tickAndBrokerRequests(peer, "AAPL");
    // The ticks are released with session 0 although the page is in session 1, because 0 is what
    // they were subscribed with. The order counts here: ticks before brokers.
    const std::vector<std::pair<std::string, int>> released = {{"UNSUBSCRIBE_TRADE_TICK_REQ", 0},
                                                               {"UNSUBSCRIBE_BROKER_SNAPSHOT_REQ", -1}};
    const std::vector<std::pair<std::string, int>> sent(last.begin() + static_cast<long>(tickMark), last.end());
    EXPECT_EQ(sent, released);
    page->resubscribeQuote();
    // Two releases and two new subscribes make 4. The entry at tickMark + 2 is the first one after
    // the releases, and it now carries session 1 where the first subscription carried 0.
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return tickAndBrokerRequests(peer, "AAPL").size() == tickMark + 4; }));
    const std::pair<std::string, int> again{"SUBSCRIBE_TRADE_TICK_REQ", 1};
    EXPECT_EQ(tickAndBrokerRequests(peer, "AAPL")[tickMark + 2], again);
    delete page;
}

}  // namespace
}  // namespace norva::pylon::ui
