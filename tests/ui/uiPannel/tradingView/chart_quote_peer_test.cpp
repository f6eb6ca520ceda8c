// The K-line helper and the history answer through the real query connection against the quote
// stand-in: its fixture K-lines, and garbage, cut, misnamed or missing answers from it.

#include <QElapsedTimer>

#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "tests/ui/uiPannel/tradingView/datafeed_fakes.h"
#include "ui/uiPannel/tradingView/trading_view_interface.h"

namespace {

using namespace datafeed_test;
using nlohmann::json;

// Swaps only the quote connection of the fake for a real CQuoteClient. Requests therefore bypass
// m_fetches, the served series, m_bStuck and m_bBadReply; what was asked has to be read from the
// peer instead.
class CQuotePeerChartServices : public CFakeChartServices
{
public:
    std::int64_t emitQuoteRequest(const std::string& name, std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                  local::QuoteReply reply) override
    {
        return m_client->emitRequest(name, std::move(carrier),
                                     [reply](net::MessagePtr answer, net::MessagePtr error, bool) { reply(answer, error); });
    }
    // Not owned, and used without a check, so it must be set before the first fetch. The fixture's
    // unique_ptr owns the client.
    quote::CQuoteClient* m_client = nullptr;
};

class ChartQuotePeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_services = std::make_shared<CQuotePeerChartServices>();
        // Replaces the data center and user built by the base constructor, so that the client and
        // the chart services work on one data center.
        m_services->m_dataCenter = m_world.m_dataCenter;
        m_services->m_user = m_world.m_user;
        local::setCacheServices(m_services);
        m_services->startQueue();
        m_client = std::make_unique<quote::CQuoteClient>(&m_world.m_loop, m_peer.address(), m_world.m_dataCenter);
        m_services->m_client = m_client.get();
        // The connect callback answers every later link change too: it keeps its flag alive.
        auto connected = m_connected;
        m_client->DoConnect([connected](net::MessagePtr, net::MessagePtr, bool) { *connected = true; });
        // Both conditions are needed: the callback raises the flag on an error as well, since it
        // ignores its arguments, and isConnected() then confirms that the link is up.
        ASSERT_TRUE(bussiness_test::CQuotePeer::WaitQt([&] { return *connected && m_client->isConnected(); }));
        m_helper = std::make_unique<ui::CChartDataHelper>(m_services);
        m_helper->setWaitBoundMs(1500);
    }
    // Runs after a failed SetUp too, when m_helper may still be null. The helper goes before the
    // queue it works with, and the client is released last, while the loop in m_world still
    // exists.
    void TearDown() override
    {
        m_helper.reset();
        m_services->m_queue.reset();
        local::setCacheServices(nullptr);
        m_client->Release();
    }

    // Members are destroyed in reverse order, so the client goes before the peer it talks to and
    // before the loop whose address it was given.
    bussiness_test::QuoteWorld m_world;
    bussiness_test::CQuotePeer m_peer{{"--serve", "--port", "0"}};
    std::shared_ptr<CQuotePeerChartServices> m_services;
    std::unique_ptr<quote::CQuoteClient> m_client;
    std::unique_ptr<ui::CChartDataHelper> m_helper;
    std::shared_ptr<std::atomic<bool>> m_connected = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(ChartQuotePeerTest, DamagedOrMissingAnswersEndTheFetchEmptyAndTheFixtureBarsComeAfterwards)
{
    const std::uint64_t to = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const std::uint64_t from = to - 7ULL * 86400 * 1000;
    for (const char* mode : {"garbage", "badData", "cut", "wrongType", "none", "drop"}) {
        // With times 1 the script covers a single request, so each pass spoils just its own fetch
        // and the query after the loop gets a regular answer.
        m_peer.controlAndWait({{"cmd", "script"}, {"type", norva::quote::QUERY_KLINE_REQ}, {"mode", mode}, {"times", 1}});
        QElapsedTimer timer;
        timer.start();
        const auto bars = m_helper->getKDataFromDataCenter("SEHK|00700", norva::quote::DAY, "1D", from, to);
        EXPECT_TRUE(bars.empty()) << mode;
        EXPECT_TRUE(m_helper->lastFetchFailed()) << mode;
        EXPECT_LT(timer.elapsed(), 5000) << mode << ": bounded by the wait";
        // A damaged answer is known when it arrives, an answer that is no carrier too ("drop"
        // waits behind the unanswered request of "none").
        if (std::string(mode) != "none" && std::string(mode) != "drop") {
            EXPECT_LT(timer.elapsed(), 1200) << mode << ": told on arrival, not at the 1500 ms wait";
        }
    }
    // Six modes, six requests: every fetch reached the peer, and a failed one was not repeated.
    EXPECT_EQ(m_peer.carriers("QUERY_KLINE_REQ").size(), 6u);
    // The link the stand-in dropped comes back.
    ASSERT_TRUE(bussiness_test::CQuotePeer::WaitQt([&] { return m_client->isConnected(); }, std::chrono::seconds(20)));

    // The stand-in's own K-lines of the fixture world: 600 daily bars ending today.
    const auto bars = m_helper->getKDataFromDataCenter("SEHK|00700", norva::quote::DAY, "1D", from, to);
    // 600 bars although from..to spans only seven days: the range does not trim the result, whose
    // size is the vol of the request checked below.
    ASSERT_EQ(bars.size(), 600u);
    EXPECT_FALSE(m_helper->lastFetchFailed());
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(),
                               [](const auto& a, const auto& b) { return a->klinekey() < b->klinekey(); }));
    // Keys are local yyyyMMddhhmmss numbers, so comparing them as integers compares their times.
    EXPECT_LE(bars.back()->klinekey(), local::epochDigits(QDateTime::currentDateTime()));
    EXPECT_GT(bars.back()->high(), 0);
    const auto sent = m_peer.carriers("QUERY_KLINE_REQ");
    EXPECT_EQ(sent.back()["body"]["vol"], 600);
    EXPECT_EQ(sent.back()["body"]["peroidType"], "DAY");

    // The same through the history answer, scaled by the symbol's decimals.
    m_helper->setPrecision("SEHK|00700", 3);
    ui::TradingViewInterface tvInterface;
    tvInterface.setHelper(m_helper.get());
    ui::CHttpRequest request;
    // The history request takes seconds, hence the division by 1000. The symbol's "|" is written
    // as %7C; arg() fills the lowest numbered marker first, so the two calls take %1 and %2 and
    // leave %7 alone.
    request.url = QUrl(QStringLiteral("http://127.0.0.1/api/index0/history?symbol=SEHK%7C00700&resolution=1D&from=%1&to=%2")
                           .arg(from / 1000)
                           .arg(to / 1000));
    const QJsonObject answer = tvInterface.onHistory(request, QStringLiteral("index0"));
    ASSERT_EQ(answer.value("s").toString(), "ok");
    EXPECT_EQ(answer.value("t").toArray().size(), 600);
    EXPECT_GT(answer.value("c").toArray().last().toDouble(), 100.0);
    // With three decimals, 100 to 1000 stands for raw prices of 100000 to 1000000, so an unscaled
    // price would break this upper bound.
    EXPECT_LT(answer.value("c").toArray().last().toDouble(), 1000.0);
}

TEST_F(ChartQuotePeerTest, AMinuteQueryOfAnExtendedSessionFillsTheMinuteStore)
{
    // The stand-in's minutes of the last after-hours session, as the helper's query receives them.
    auto replies = std::make_shared<std::atomic<int>>(0);
    auto data = std::make_shared<std::string>();
    auto request = std::make_shared<norva::quote::QueryKLineMinMsgReq>();
    request->set_exchange(norva::common::NASDAQ);
    request->set_code("AAPL");
    request->set_session_type(norva::quote::POST_MARKET);
    auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
    carrier->set_type(norva::quote::QUERY_KLINE_MIN_REQ);
    carrier->set_data(request->SerializeAsString());
    m_client->emitRequest("req", carrier, [replies, data](net::MessagePtr answer, net::MessagePtr, bool) {
        if (const auto reply = std::dynamic_pointer_cast<norva::quote::QuoteMsgCarrier>(answer)) {
            *data = reply->data();
        }
        // Counted after the data is written, so the waiting thread reads *data only once it is
        // complete. An answer of another type is counted too, which ends the wait with empty data.
        ++*replies;
    });
    ASSERT_TRUE(bussiness_test::CQuotePeer::WaitQt([&] { return replies->load() >= 1; }));
    emit m_helper->sigUpdateKMinDataToUI(*data);
    // The condition cannot come true; the call just runs events for 50 ms, so that a queued
    // delivery of the signal is handled before the store is read.
    bussiness_test::CQuotePeer::WaitQt([] { return false; }, std::chrono::milliseconds(50));
    const auto now = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const auto bars =
        m_helper->getUsSessionKData("NASDAQ|AAPL", norva::quote::POST_MARKET, now - 7ULL * 86400 * 1000, now, "index0");
    EXPECT_FALSE(bars.empty());
    for (const auto& bar : bars) {
        EXPECT_GT(bar->high(), 0);
    }
}

}  // namespace
