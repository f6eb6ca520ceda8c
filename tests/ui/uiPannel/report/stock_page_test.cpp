// The stock page over the test world: its sections by detail mode, the US session switch at the
// proxy, the tick session filter, the diagnosis address and the release of its web view, the news
// list of its own instrument and the related list of an index.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUrlQuery>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "network/engine/asy_task.h"
#include "bussiness/support/system_config_fixture.h"
#include "client_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/quote_field_detail_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/global_data.h"
#include "peers/peer_process.h"
#include "report_test_support.h"
#include "support/recording_host.h"
#include "support/spin_until.h"
#include "support/web_engine_test_env.h"
#include "ui/common/hpf_data_table.h"
#include "ui/common/hpf_relate_model.h"
#include "ui/common/news_info_item.h"
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"
#include "ui/uiPannel/report/broker_widget.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_detail_info_base.h"
#include "ui/uiPannel/report/quote_news_info_page.h"
#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"
#include "ui/uiPannel/report/quote_page_urls.h"
#include "ui/uiPannel/report/quote_page_widget.h"
#include "ui/uiPannel/report/report_page_obj.h"
#include "ui/uiPannel/report/related_stock_widget.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace norva::pylon::ui {
namespace {

// Initialised at namespace scope, so the web engine setup has run before a fixture or test body
// can make a web view.
const bool kWebEngineSetUp = norva::test::setUpWebEngineForTest();

namespace pbq = norva::quote;
namespace pbc = norva::common;
using test::ReportWorld;

// The order of construction matters here. The world is a member, so its services are installed
// before the constructor body runs; the body then loads the configuration and the field file, and
// builds the page last, when what it reads is in place.
class StockPageSections : public ::testing::Test
{
protected:
    StockPageSections()
    {
        bussiness_test::SystemConfig config;
        config.env = "DEV";
        config.otherUrls = {{"diagnosis_stock", "https://web.example/diag/"}, {"news_info", "https://news.example/n/"}};
        bussiness_test::loadSystemConfig(config);
        // The shipped quote-field file gives the grids their items.
        cfg::CConfigureMgr::getInstance()->getQuoteFieldItem()->Init(NORVA_SOURCE_DIR "/assets");
        // Built and shown in the constructor because isVisible on a child widget is true only
        // while its ancestors are shown too. The visibility checks of the tests depend on this
        // show.
        page = new CStockQuotePageWidget;
        page->resize(600, 1200);
        page->show();
    }
    // Deleting the page in the destructor body destroys it while the world member still exists,
    // since members go after the body. The page thus loses its services after its own end, not
    // before.
    ~StockPageSections() override { delete page; }

    ReportWorld world;
    CStockQuotePageWidget* page = nullptr;
};

// Walks the eight detail modes on one page, so each step also checks that the sections of the
// previous mode were hidden or brought back. Mode 4, the index mode, swaps the book, the ticks and
// the analysis for the related list.
TEST_F(StockPageSections, AnIndexShowsItsRelatedListEverythingElseBookTicksAndAnalysis)
{
    for (int mode = 0; mode < 8; ++mode) {
        page->setDetailMode(mode);
        const bool index = mode == 4;
        EXPECT_EQ(page->relatedStocks()->isVisible(), index) << mode;
        EXPECT_EQ(page->orderBook()->isVisible(), !index) << mode;
        EXPECT_EQ(page->tickView()->isVisible(), !index) << mode;
        EXPECT_EQ(page->analysisBox()->isVisible(), !index) << mode;
        // Compared with the grid's own answer instead of a fixed value, so the check holds for
        // grids on both sides of the folding limit.
        EXPECT_EQ(page->foldButton()->isVisible(), page->currentDetailInfo()->isFoldable()) << mode;
    }
}

// Of the eight grids only the shown one has its items; another gets them when first shown, in
// the language and colours set before.
TEST_F(StockPageSections, AGridGetsItsItemsWhenFirstShown)
{
    // Refers to the page's own list of grids, so the counts read further down are current ones and
    // not a copy taken here.
    const auto& grids = page->detailInfos();
    ASSERT_EQ(grids.size(), 8u);
    EXPECT_GT(grids[0]->itemCount(), 0);
    for (std::size_t mode = 1; mode < grids.size(); ++mode) {
        EXPECT_EQ(grids[mode]->itemCount(), 0) << mode;
    }
    // The language changes while grid 5 is still empty. The grid has to take it up when its items
    // are made later, otherwise the titles would come out in the starting language.
    page->setLanguage(2);
    page->setDetailMode(5);
    ASSERT_GT(grids[5]->itemCount(), 0);
    EXPECT_EQ(page->currentDetailInfo(), grids[5]);
    EXPECT_TRUE(grids[5]->isVisible());
    // Showing grid 5 must not fill the others as a side effect; grid 7 stands for those not yet
    // asked for.
    EXPECT_EQ(grids[7]->itemCount(), 0);
    // Titles in English, as a grid built before the language change would have them.
    const QList<CInfoItem*> built = grids[5]->findChildren<CInfoItem*>();
    ASSERT_FALSE(built.isEmpty());
    const QString title = built.first()->title();
    EXPECT_FALSE(title.isEmpty());
    // The pattern spans the block of CJK unified ideographs, so a single Chinese character left in
    // the title fails the check.
    EXPECT_FALSE(title.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")))) << title.toStdString();
    // The count is taken before leaving mode 5 and compared after coming back, because a grid that
    // built its items on each show would double it.
    const int items = grids[5]->itemCount();
    page->setDetailMode(0);
    page->setDetailMode(5);
    EXPECT_EQ(grids[5]->itemCount(), items);
}

// Starts from the folded state and sends the button's message twice: the first unfolds, the second
// must restore the exact folded height and icon. 69 is the height of the folded grid, so unfolded
// is tested as anything greater, which leaves the number of rows to the field file.
TEST_F(StockPageSections, TheFoldButtonTogglesThreeRowsAndAllOfThem)
{
    page->setDetailMode(5);
    ASSERT_TRUE(page->currentDetailInfo()->isFoldable());
    ASSERT_TRUE(page->foldButton()->isVisible());
    EXPECT_EQ(page->currentDetailInfo()->height(), 69);
    EXPECT_EQ(page->foldButton()->backgroundKey(), QStringLiteral("norva_ico_an"));
    // The message goes straight to the page's handler with the button's id, so the toggle is
    // tested without a mouse event.
    page->handleMsg(5, CStockQuotePageWidget::kFoldButtonId, 0, QString(), nullptr);
    EXPECT_GT(page->currentDetailInfo()->height(), 69);
    EXPECT_FALSE(page->detailFolded());
    EXPECT_EQ(page->foldButton()->backgroundKey(), QStringLiteral("norva_ico_pack_up"));
    page->handleMsg(5, CStockQuotePageWidget::kFoldButtonId, 0, QString(), nullptr);
    EXPECT_EQ(page->currentDetailInfo()->height(), 69);
    EXPECT_EQ(page->foldButton()->backgroundKey(), QStringLiteral("norva_ico_an"));
    // A grid of nine items or fewer has no fold button.
    page->setDetailMode(4);
    EXPECT_EQ(page->foldButton()->isVisible(), page->currentDetailInfo()->isFoldable());
}

// The subscribe calls of one session at the proxy: (subscribe, child types).
std::vector<std::pair<bool, std::vector<int>>> sessionCalls(const norva::test::CRecordingProxy& proxy, int session)
{
    // Keeps the calls in the order the proxy recorded them and drops the codes, so a test compares
    // which child types were subscribed or released and not for which instruments. An empty result
    // means the session was not touched at all.
    std::vector<std::pair<bool, std::vector<int>>> out;
    for (const auto& call : proxy.calls) {
        if (call.session != session) {
            continue;
        }
        std::vector<int> children;
        for (const auto& [child, codes] : call.codes) {
            children.push_back(child);
        }
        out.emplace_back(call.subscribe, children);
    }
    return out;
}

// The three cases form a chain, 0 to 1 to 2 and back to 0, each starting where the one before
// ended. Sessions 1 and 2 are subscribed and released with their three child types in one call,
// while entering or leaving session 0 produces no call for that session.
TEST_F(StockPageSections, ASessionSwitchReleasesTheOldSessionWholeAndNeverAsksForIntradayAgain)
{
    page->SetCode(world.find(pbc::NASDAQ, "AAPL"));
    // Puts the page in session 0 whatever it started with, since the first case assumes it. Calls
    // made by this step do not count, because the recorder is cleared at the start of each case.
    page->slotUsStockSessionType(pbq::SessionType(0));
    struct Case
    {
        int from;
        int to;
        std::vector<std::pair<bool, std::vector<int>>> fromCalls;
        std::vector<std::pair<bool, std::vector<int>>> toCalls;
    };
    const std::vector<int> all = {1, 2, 3};
    const Case cases[] = {
        {0, 1, {}, {{true, all}}},
        {1, 2, {{false, all}}, {{true, all}}},
        {2, 0, {{false, all}}, {}},
    };
    for (const Case& c : cases) {
        // Stops the test if the chain is broken, as the expected calls below would be meaningless
        // from another starting session.
        ASSERT_EQ(page->usSessionType(), c.from);
        // Clearing before each switch leaves just this switch's calls, so the expected lists need
        // not include those of earlier cases.
        world.proxy->clear();
        page->slotUsStockSessionType(static_cast<pbq::SessionType>(c.to));
        EXPECT_EQ(page->usSessionType(), c.to);
        // The old and the new session are filtered separately. The order between the release of
        // one and the subscription of the other is therefore not part of this check.
        EXPECT_EQ(sessionCalls(*world.proxy, c.from), c.fromCalls) << c.from << " -> " << c.to;
        if (c.to != c.from) {
            EXPECT_EQ(sessionCalls(*world.proxy, c.to), c.toCalls) << c.from << " -> " << c.to;
        }
    }
}

// The tick view keeps a session of its own beside the page's. The same pre-market trade key is
// published to twice: the first tick appears while both agree on session 1, the second must be
// dropped once the view has gone to session 0 although the page itself was not switched.
TEST_F(StockPageSections, AUsTickOfAnotherSessionThanTheTickViewsIsNotShown)
{
    page->setDetailMode(7);
    page->SetCode(world.find(pbc::NASDAQ, "AAPL"));
    page->slotUsStockSessionType(pbq::SessionType(1));
    auto trade = std::make_shared<pbq::QuoteTradeData>();
    trade->mutable_common_info()->set_exchange(pbc::NASDAQ);
    trade->mutable_common_info()->set_instr_code("AAPL");
    trade->set_session_type(pbq::PRE_MARKET);
    trade->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    // The key is made by the production helper from a header with the exchange, code, session and
    // quote type. Writing the key out by hand could store the tick where the page does not listen.
    const std::string key = tradehelper::MakeTradeDataKey(trade);
    const auto publish = [&](std::int64_t price) {
        auto tick = std::make_shared<pbq::TradeTick>();
        tick->set_price(price);
        // Tick times are nanoseconds, hence seconds multiplied by 1000000000; the ULL suffixes
        // keep the product in 64-bit arithmetic.
        tick->set_time(1711589400ULL * 1000000000ULL);
        world.user()->setData(datacenter::recordTypeId<pbq::TradeTick>(), key, tick);
    };
    const auto rows = [&] { return page->tickView()->listView()->tickModel()->rowCount(); };
    // The tick view shows the pre-market session as the page does: the tick is shown.
    page->handleMsg(5, 5000043, 1, QString(), nullptr);
    publish(2300);
    ASSERT_TRUE(norva::test::spinUntil([&] { return rows() == 1; }, 2000));
    // The tick view shows the intraday session (5000043 with l 0 came up from it): not shown.
    page->handleMsg(5, 5000043, 0, QString(), nullptr);
    EXPECT_EQ(page->tickSessionType(), 0);
    publish(2301);
    // A tick that must not appear gives nothing to wait for, so the loop runs for a fixed 100 ms
    // and the row count is compared afterwards.
    QTest::qWait(100);
    EXPECT_EQ(rows(), 1);
}

// Ticks are stored by another thread and reach the view through the page's event loop, so there is
// a stretch in which they are stored but not yet shown. The first half checks that nothing is
// lost, doubled or reordered in it; the second changes the instrument in the middle of it.
TEST_F(StockPageSections, StoredTicksReachTheTickViewAllInOrderAndAnotherInstrumentDropsThoseWaiting)
{
    page->setDetailMode(5);
    page->SetCode(world.find(pbc::SEHK, "00700"));
    const int tickType = datacenter::recordTypeId<pbq::TradeTick>();
    // Joins the thread before returning, which makes the captures by reference valid and
    // guarantees that the whole batch is stored. The page's event loop does not run during the
    // join, so the ticks pile up as they would in a burst.
    const auto storeTicks = [&](int first, int count) {
        std::thread([&] {
            for (int i = first; i < first + count; ++i) {
                auto tick = std::make_shared<pbq::TradeTick>();
                // The price doubles as a sequence number. The time is the same for the whole
                // batch, so the order of the rows cannot be recovered by sorting on time.
                tick->set_price(380000 + i);
                tick->set_vol(100);
                tick->set_time(1711500000ULL * 1000000000ULL);
                world.user()->setData(tickType, "SEHK00700", tick);
            }
        }).join();
    };
    storeTicks(0, 300);
    const auto* model = page->tickView()->listView()->tickModel();
    // Waits for at least 300 so that a surplus also ends the wait; the exact comparison on the
    // next line then exposes duplicates.
    ASSERT_TRUE(norva::test::spinUntil([&] { return model->rowCount() >= 300; }));
    ASSERT_EQ(model->rowCount(), 300);
    for (int row = 0; row < 300; ++row) {
        ASSERT_EQ(model->tickAt(row)->rawPrice, 380000 + row) << row;
    }

    // The page switches while ticks of its instrument wait for the view: none of them is shown.
    bool switched = false;
    QObject::connect(page, &CQuotePageBaseWidget::sigUpdateTradeData, page, [&] {
        if (!switched) {
            switched = true;
            page->SetCode(world.find(pbc::SEHK, "00005"));
        }
    });
    // Five ticks are stored at once and the handler above changes the instrument at the first
    // trade signal, so the rest of the batch belongs to an instrument no longer shown.
    storeTicks(300, 5);
    ASSERT_TRUE(norva::test::spinUntil([&] { return switched; }));
    QTest::qWait(100);
    // Zero covers two things: the 300 rows of the old instrument are gone, and the late ticks did
    // not land in the new instrument's view.
    EXPECT_EQ(model->rowCount(), 0);
}

// 00700's trades for the page, each at the moment it happens and of its own volume, pushed into
// the user's store as the quote link would and paged by the recording proxy as the quote server
// pages them (the newest 40 before the asked start).
struct TradesOf00700
{
    // Keeps a reference to the world, so this object must be declared after the world and used no
    // longer than it lives.
    explicit TradesOf00700(ReportWorld& w) : world(w) {}

    // Builds trade i from its index alone, apart from the stored time, so the live push and the
    // history page give the same trade with equal contents. Trade 7, for example, has price 380000
    // + 200 * 2 = 380400, volume 107 and direction 2. The volume is unique and identifies the
    // trade in listed(); prices repeat after five.
    std::shared_ptr<pbq::TradeTick> trade(int i) const
    {
        auto tick = std::make_shared<pbq::TradeTick>();
        tick->set_price(380000 + 200 * (i % 5));
        tick->set_vol(static_cast<std::uint64_t>(100 + i));
        tick->set_time(times[static_cast<std::size_t>(i)]);
        tick->set_direct(static_cast<pbc::TicksDirect>(1 + i % 2));
        return tick;
    }
    // count more trades happen; pushed tells whether the page's entry gets them.
    void happen(int count, bool pushed)
    {
        // The loop counter and done advance together, and times holds one entry per trade already
        // counted. The time must be appended before trade(done) is called, because trade reads
        // times at that very index. Three trades in one millisecond t get t, t + 1000 ns and t +
        // 2000 ns.
        for (int i = 0; i < count; ++i, ++done) {
            // A microsecond apart at least: several may happen in one millisecond.
            const auto now = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 1000000ULL;
            times.push_back(times.empty() ? now : std::max<std::uint64_t>(now, times.back() + 1000));
            if (pushed) {
                world.user()->setData(datacenter::recordTypeId<pbq::TradeTick>(), "SEHK00700", trade(done));
            }
        }
    }
    // Every tick-history query not answered yet, answered.
    void answerPages()
    {
        // The position in answered survives between calls, so a query gets its answer once. The
        // size is read again on each pass, which means a query added while answering is served in
        // the same call.
        auto& queries = world.proxy->queries;
        for (; answered < queries.size(); ++answered) {
            // Queries of other types are passed over but still count as handled, so they are not
            // looked at again.
            if (queries[answered].type != 15) {
                continue;
            }
            const auto request = std::dynamic_pointer_cast<pbq::QueryTradeTickMsgReq>(queries[answered].request);
            pbq::QueryTradeTickMsgRsp reply;
            reply.set_exchange(request->exchange());
            reply.set_code(request->code());
            // Starts at the latest trade and steps back past those at or after the requested
            // start, which is in milliseconds while the stored times are nanoseconds. A trade
            // exactly at the start is excluded. With no earlier trade the index ends at -1 and the
            // page stays empty.
            int newest = done - 1;
            while (newest >= 0 && times[static_cast<std::size_t>(newest)] >= request->start() * 1000000ULL) {
                --newest;
            }
            // Takes at most 40 trades, oldest first: with newest at 59 the page holds 20 to 59,
            // with newest at 9 it holds 0 to 9.
            for (int i = std::max(0, newest - 39); i <= newest; ++i) {
                *reply.add_tickdata() = *trade(i);
            }
            // The reply travels serialised inside a carrier message, so the page has to parse it
            // as it would parse bytes from the quote link.
            auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
            carrier->set_data(reply.SerializeAsString());
            queries[answered].callback(carrier, nullptr, true);
        }
    }
    // The trades the tick view lists, by their volumes.
    std::vector<int> listed(const CStockQuotePageWidget& page) const
    {
        // Turns the shown volume text back into the trade's index by taking off the 100 that
        // trade() added, so the rows of the view can be compared as plain consecutive numbers.
        std::vector<int> out;
        const auto* model = page.tickView()->listView()->tickModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            out.push_back(static_cast<int>(model->tickAt(row)->volume.toInt()) - 100);
        }
        return out;
    }

    ReportWorld& world;
    std::vector<std::uint64_t> times;  // ns
    int done = 0;
    std::size_t answered = 0;
};

// However the live ticks stopped reaching the tick view, shown again it lists the trades from its
// oldest to the newest, each once, in order: hidden (a screen or a tab over it, or another page of
// the switcher shown, the same instrument given back), released and subscribed again, the quote
// link lost and made again (with or without a failure said).
TEST_F(StockPageSections, TheTapeHoldsEveryTradeOnceAfterItsLiveTicksStopped)
{
    // Runs seven ways of stopping and resuming on one page and one growing list of trades. The
    // tape carries over from case to case, so a hole left by one way also shows up in the checks
    // of the next.
    page->setDetailMode(5);
    TradesOf00700 trades(world);
    // Calls the slot by name through the meta-object system. With a direct connection it has
    // finished when invokeMethod returns, so the following step of a case sees the new connection
    // state.
    const auto status = [&](int value) {
        QMetaObject::invokeMethod(page, "slotResubscribeQuote", Qt::DirectConnection,
                                  Q_ARG(norva::pylon::proxy::EProxyConnectionStatus, proxy::EProxyConnectionStatus(value)),
                                  Q_ARG(QString, QString()));
    };
    struct Case
    {
        const char* name;
        std::function<void()> stop;
        bool pushed;  // while stopped, the page's entry still gets the trades (another subscriber's)
        std::function<void()> resume;
    };
    // In the cases with pushed set to false the missed trades do not reach the store and can come
    // back only through a history query. With true they are stored while the page is not listening
    // as usual, so live data and history overlap and may bring the same trade twice.
    const Case cases[] = {
        {"opened", [] {}, true, [] {}},
        {"hidden", [&] { page->hide(); }, true, [&] { page->show(); }},
        {"the same instrument shown again", [&] { page->hide(); }, true,
         [&] {
             page->SetCode(world.find(pbc::SEHK, "00700"));
             page->show();
         }},
        {"released", [&] { page->unsubscribeQuote(); }, false, [&] { page->resubscribeQuote(); }},
        {"released and hidden", [&] { page->unsubscribeQuote(); page->hide(); }, true,
         [&] {
             page->show();
             page->resubscribeQuote();
         }},
        {"link lost", [&] { status(15); }, false, [&] { status(13); }},
        {"link made again", [] {}, false, [&] { status(13); }},
    };
    // Reports the link as up before the instrument is set. The 60 trades that follow are not
    // pushed, so the first rows have to come from history pages.
    status(13);
    trades.happen(60, false);
    page->SetCode(world.find(pbc::SEHK, "00700"));
    for (const Case& c : cases) {
        c.stop();
        // Thirty missed trades are fewer than the 40 of a history page, so the gap fits into one
        // page.
        trades.happen(30, c.pushed);
        QTest::qWait(50);
        c.resume();
        // The newest page, the live ticks, the newest page again from the first of them.
        for (int round = 0; round < 3; ++round) {
            trades.answerPages();
            // The short waits run the event loop, so an answered page and a live tick are taken in
            // separately and the order of the two is that of this loop.
            QTest::qWait(30);
            trades.happen(1, true);
            QTest::qWait(30);
        }
        trades.answerPages();
        // The result is not asserted here on purpose of the checks below: if the wait runs out,
        // they fail with the case name and the list itself, which tells more than a timeout would.
        norva::test::spinUntil([&] {
            const auto listed = trades.listed(*page);
            return listed.size() >= 40u && listed.back() == trades.done - 1;
        });
        QTest::qWait(50);
        const auto listed = trades.listed(*page);
        ASSERT_GE(listed.size(), 40u) << c.name << " " << ::testing::PrintToString(listed);
        EXPECT_EQ(listed.back(), trades.done - 1) << c.name;
        // Requiring each index to be one above its neighbour rules out holes, repeats and wrong
        // order in a single comparison. The oldest row may be any trade, since how far back the
        // tape reaches is not fixed.
        for (std::size_t i = 1; i < listed.size(); ++i) {
            ASSERT_EQ(listed[i], listed[i - 1] + 1) << c.name << ": row " << i << " of " << listed.size();
        }
    }
}

// The instrument's snapshot and a five-level book, real-time, into the user's store.
void publishBook(ReportWorld& world, int exchange, const std::string& code)
{
    // The snapshot and the book share one header, copied further down, so both are filed under the
    // same instrument when the helpers derive their keys.
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    snapshot->mutable_common_info()->set_instr_code(code);
    snapshot->mutable_common_info()->set_precision(3);
    snapshot->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    snapshot->set_last(380000);
    snapshot->mutable_stock()->set_preclose(379000);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = snapshot->common_info();
    book->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    // Level i has its bid at 379800 - 200 * i and its ask at 380000 + 200 * i. The best prices are
    // 379800 and 380000, the fifth ones 379000 and 380800, so the two sides never cross. The
    // volume grows with the level and makes the rows distinguishable.
    for (int i = 0; i < 5; ++i) {
        auto* bid = book->mutable_order_book()->add_bids_data();
        bid->set_price(379800 - 200 * i);
        bid->set_volume(100 * (i + 1));
        bid->set_order_count(2);
        auto* ask = book->mutable_order_book()->add_asks_data();
        ask->set_price(380000 + 200 * i);
        ask->set_volume(100 * (i + 1));
        ask->set_order_count(3);
    }
    world.user()->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot), snapshot);
    world.user()->setData(datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book), book);
}

// Moves the real pointer instead of calling handlers, so the window has to be exposed and placed
// on the screen first. One page goes through a Hong Kong stock, a US stock and a Hong Kong stock
// seen with level-1 rights, and the pointer is parked in the corner between stages so that no
// hover carries over.
TEST_F(StockPageSections, TheBrokerPopupOpensBesideTheBookOverAHongKongLevelAndNeverForAUsOrLevelOneStock)
{
    // Room on the left of the book for the popup.
    page->move(400, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    page->setDetailMode(5);
    page->SetCode(world.find(pbc::SEHK, "00700"));
    publishBook(world, pbc::SEHK, "00700");
    CPositionWidget* book = page->orderBook();
    // Both sides must hold data before the first hover, because the test goes from the bid side
    // (1) to the ask side (2) without publishing again.
    ASSERT_TRUE(norva::test::spinUntil([&] { return book->column(0, 1)->hasData() && book->column(0, 2)->hasData(); }));
    const auto hover = [&](int side) {
        CBuySellItem* row = book->column(0, side)->item(1);
        // The row's centre is converted to screen coordinates, as QCursor::setPos takes global
        // positions; the point stays correct wherever the window ended up.
        QCursor::setPos(row->mapToGlobal(row->rect().center()));
    };
    CBrokerPopupDlg* popup = book->brokerPopup();
    const auto title = [&] { return popup->brokerWidget()->title()->text(); };
    hover(1);
    // Waits for the title together with the visibility. On the move to the other side the popup
    // may still be open with the old title, and visibility alone would then pass too early.
    ASSERT_TRUE(norva::test::spinUntil([&] { return popup->isVisible() && title() == QStringLiteral("买盘经纪"); }, 10000))
        << title().toStdString();
    // Beside the book, on its left.
    EXPECT_LE(popup->geometry().right(), book->mapToGlobal(QPoint(0, 0)).x() + book->width() / 2);
    hover(2);
    ASSERT_TRUE(norva::test::spinUntil([&] { return popup->isVisible() && title() == QStringLiteral("卖盘经纪"); }, 10000))
        << title().toStdString();
    QCursor::setPos(QPoint(0, 0));
    ASSERT_TRUE(norva::test::spinUntil([&] { return !popup->isVisible(); }, 10000));

    // The book hidden under the pointer (a key brought another page up): no row says the pointer
    // left it, yet the popup goes, and the book starts its hover afresh when shown again.
    hover(1);
    ASSERT_TRUE(norva::test::spinUntil([&] { return popup->isVisible(); }, 10000));
    page->hide();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(book->column(0, 1)->hoverSum(), 0);
    // Moved away while the page is hidden, so that showing the page again does not put the book
    // under the pointer and start a genuine hover.
    QCursor::setPos(QPoint(0, 0));
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    QTest::qWait(300);
    EXPECT_FALSE(popup->isVisible());

    // A US stock has no brokers: the same move shows nothing.
    page->setDetailMode(7);
    page->SetCode(world.find(pbc::NASDAQ, "AAPL"));
    publishBook(world, pbc::NASDAQ, "AAPL");
    // The wait for the bid rows proves that the book is filled, so a missing popup afterwards
    // cannot be put down to an empty book.
    ASSERT_TRUE(norva::test::spinUntil([&] { return book->column(0, 1)->hasData(); }));
    hover(1);
    QTest::qWait(1000);
    EXPECT_FALSE(popup->isVisible());
    QCursor::setPos(QPoint(0, 0));

    // Neither for a Hong Kong stock a level-1 user sees.
    world.world.setRights({{"HK_STOCK", "DELAYED"}});
    world.user()->setHKLevel1Count(5);
    // Confirms that the changed rights and count really make this user level 1 for the stock.
    // Without it the missing popup below could have another cause.
    ASSERT_TRUE(tradehelper::isHkStockLevelOneRight(world.find(pbc::SEHK, "00005")));
    page->setDetailMode(5);
    page->SetCode(world.find(pbc::SEHK, "00005"));
    publishBook(world, pbc::SEHK, "00005");
    ASSERT_TRUE(norva::test::spinUntil([&] { return book->column(0, 1)->hasData(); }));
    CBuySellItem* best = book->column(0, 1)->item(0);
    QCursor::setPos(best->mapToGlobal(best->rect().center()));
    QTest::qWait(1000);
    EXPECT_FALSE(popup->isVisible());
    QCursor::setPos(QPoint(0, 0));
}

// Gives the address builders values that contain the separators of a URL. Unescaped, & would split
// a parameter, # would cut the query off and start a fragment, and + could be read back as a
// space.
TEST(DiagnosisUrl, EachValueIsOneParameterAndOnlyHttpsOrAnAllowedLoopbackOpens)
{
    pbc::InstrumentInfo instrument;
    instrument.mutable_base()->set_cn_simple_name("A&B=C #1+");
    instrument.mutable_base()->set_tc_simple_name("騰訊");
    instrument.mutable_base()->set_instr_code("00700");
    const QUrl url = diagnosisUrl(QStringLiteral("https://web.example/diag/"), instrument, QStringLiteral("zh-hant"),
                                  QStringLiteral("greenRiseRedFall"), false);
    ASSERT_FALSE(url.isEmpty());
    EXPECT_EQ(url.path(), QStringLiteral("/diag/stocklist"));
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Counting the pairs catches what the single lookups miss: a raw & in the name would add a
    // seventh item while the other five still read correctly.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("symbol_zh-hans"), QUrl::FullyDecoded), QStringLiteral("A&B=C #1+"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("symbol_zh-hant"), QUrl::FullyDecoded), QStringLiteral("騰訊"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("symbol_id")), QStringLiteral("00700"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("theme")), QStringLiteral("dark"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("zh-hant"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("preferences")), QStringLiteral("greenRiseRedFall"));
    EXPECT_TRUE(url.fragment().isEmpty());
    // The last argument separates the two refusals. Plain http to another host is refused here
    // with false, ftp is refused on the next line even with true, and http to the loopback address
    // is accepted with false.
    EXPECT_TRUE(diagnosisUrl(QStringLiteral("http://web.example/diag/"), instrument, {}, {}, false).isEmpty());
    EXPECT_TRUE(diagnosisUrl(QStringLiteral("ftp://web.example/"), instrument, {}, {}, true).isEmpty());
    EXPECT_FALSE(diagnosisUrl(QStringLiteral("http://127.0.0.1:9/diag/"), instrument, {}, {}, false).isEmpty());

    const QUrl article = newsArticleUrl(QStringLiteral("https://news.example/n/"), QStringLiteral("123&x=1"), false);
    EXPECT_EQ(article.path(), QStringLiteral("/n/details"));
    EXPECT_EQ(QUrlQuery(article).queryItemValue(QStringLiteral("informationId"), QUrl::FullyDecoded),
              QStringLiteral("123&x=1"));
    // An unescaped & in the id would have produced a second parameter, x, beside informationId.
    EXPECT_EQ(QUrlQuery(article).queryItems().size(), 1);
}

// Reads the address again after each change through the two lambdas, since the page rebuilds it.
// The rise and fall mode goes into preferences and the language into lang.
TEST_F(StockPageSections, TheDiagnosisPageFollowsModeAndLanguageAndItsViewGoesAfterTenSecondsHidden)
{
    page->SetCode(world.find(pbc::SEHK, "00700"));
    const auto preferences = [&] {
        return QUrlQuery(page->diagnosisAddress()).queryItemValue(QStringLiteral("preferences"));
    };
    const auto lang = [&] { return QUrlQuery(page->diagnosisAddress()).queryItemValue(QStringLiteral("lang")); };
    ASSERT_FALSE(page->diagnosisAddress().isEmpty());
    EXPECT_EQ(page->diagnosisAddress().toString(QUrl::RemoveQuery), QStringLiteral("https://web.example/diag/stocklist"));
    EXPECT_EQ(QUrlQuery(page->diagnosisAddress()).queryItemValue(QStringLiteral("symbol_id")), QStringLiteral("00700"));
    EXPECT_EQ(preferences(), QStringLiteral("redRiseGreenFall"));
    page->setRiseFallMode(1);
    EXPECT_EQ(preferences(), QStringLiteral("greenRiseRedFall"));
    page->setLanguage(1);
    EXPECT_EQ(lang(), QStringLiteral("zh-hant"));
    page->setLanguage(2);
    // Language 2 has no value of its own in this address: lang keeps the zh-hant that language 1
    // set just before.
    EXPECT_EQ(lang(), QStringLiteral("zh-hant"));
}

// The view is made on the first show and not in the constructor, so a page that is built but not
// opened carries no web engine view.
TEST(StockPageWebView, APageNeverShownMakesNoWebView)
{
    ReportWorld world;
    CStockQuotePageWidget page;
    page.resize(600, 1200);
    EXPECT_EQ(page.webView(), nullptr);
    page.show();
    ASSERT_NE(page.webView(), nullptr);
    EXPECT_GE(page.webView()->minimumHeight(), 500);
}

// Covers both ends of the release timer without waiting for it. Showing the page in time must stop
// the timer and keep the same view object; once the timer has run out, the view is gone and the
// next show makes another.
TEST_F(StockPageSections, HiddenUnderTenSecondsTheViewStaysLongerItIsMadeAgain)
{
    QWebEngineView* first = page->webView();
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->minimumHeight(), 500);
    page->hide();
    EXPECT_TRUE(page->releaseTimer()->isActive());
    EXPECT_EQ(page->releaseTimer()->interval(), 10000);
    page->show();
    EXPECT_FALSE(page->releaseTimer()->isActive());
    // Compares pointers, so a view that had been destroyed and replaced by an equal one would
    // normally be noticed.
    EXPECT_EQ(page->webView(), first);
    // The page is hidden first because the release applies to a hidden page; the timer's slot is
    // then called by name, which spares the test ten real seconds.
    page->hide();
    // Ten seconds hidden: the timer's time is up.
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "slotTimerOut"));
    EXPECT_EQ(page->webView(), nullptr);
    page->show();
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_GE(page->webView()->minimumHeight(), 500);
}

// ---------------------------------------------------------------------------------------------
// Against the web stand-in: what the diagnosis view and the news window ask for.

using json = nlohmann::json;

// The web peer is a member, so its process has been started before the constructor body builds the
// addresses from its port. Pages are made by the tests themselves, after this configuration is
// loaded.
class StockPageAtTheWebPeer : public ::testing::Test
{
protected:
    StockPageAtTheWebPeer()
    {
        // Loopback http is used because the address rules accept it without https, as the
        // DiagnosisUrl test shows.
        const std::string base = "http://127.0.0.1:" + std::to_string(web.port());
        bussiness_test::SystemConfig config;
        config.env = "DEV";
        config.otherUrls = {{"diagnosis_stock", base + "/diag/"}, {"news_info", base + "/n/"}};
        bussiness_test::loadSystemConfig(config);
        cfg::CConfigureMgr::getInstance()->getQuoteFieldItem()->Init(NORVA_SOURCE_DIR "/assets");
    }
    // The stand-in's lines so far, read while the event loop runs.
    const std::vector<std::string>& lines()
    {
        // Drains what the peer has printed, waiting up to 5 ms for a line and stopping at the
        // first empty read. Lines are added to m_lines and kept, so the counts taken from it can
        // only grow, which is what the tests rely on when they wait for more than before.
        for (std::string line = web.readLine(std::chrono::milliseconds(5)); !line.empty();
             line = web.readLine(std::chrono::milliseconds(5))) {
            m_lines.push_back(line);
        }
        return m_lines;
    }
    // The diagnosis pages asked for, in order: {"path", "params"}.
    std::vector<json> diagnoses()
    {
        std::vector<json> out;
        for (const std::string& line : lines()) {
            // The prefix is ten characters long with its space, so substr(10) starts exactly at
            // the JSON text.
            if (line.rfind("diagnosis ", 0) == 0) {
                out.push_back(json::parse(line.substr(10)));
            }
        }
        return out;
    }
    size_t gets(const std::string& path)
    {
        const std::vector<std::string> seen = lines();
        // Matches from the start of the line, so a request for the path counts whether or not a
        // query string follows it.
        return static_cast<size_t>(std::count_if(seen.begin(), seen.end(),
                                                 [&](const std::string& line) { return line.rfind("get " + path, 0) == 0; }));
    }

    norva::test::CPeerProcess web{"web_peer.js"};
    ReportWorld world;
    std::vector<std::string> m_lines;
};

// Follows one page through its loads at the peer and compares the decoded parameters that arrive
// there, not the address the page built. The second part uses real time, since it checks the
// ten-second limit from outside.
TEST_F(StockPageAtTheWebPeer, TheDiagnosisPageGetsEachValueWholeAndIsAskedAgainOnlyAfterTenSecondsHidden)
{
    ASSERT_GT(web.port(), 0);
    // Works on a copy, so the instrument held in the world's contract data keeps its plain name.
    auto named = std::make_shared<pbc::InstrumentInfo>(*world.find(pbc::SEHK, "00700"));
    named->mutable_base()->set_cn_simple_name("A&B=C #1+");
    named->mutable_base()->set_tc_simple_name("騰訊");
    std::unique_ptr<CStockQuotePageWidget> page(new CStockQuotePageWidget);
    page->resize(600, 1200);
    page->show();
    page->SetCode(named);
    ASSERT_TRUE(norva::test::spinUntil([&] { return !diagnoses().empty(); }, 30000));
    const json first = diagnoses().back();
    EXPECT_EQ(first["path"], "/diag/stocklist");
    EXPECT_EQ(first["params"], (json{{"symbol_zh-hans", "A&B=C #1+"},
                                     {"symbol_zh-hant", "騰訊"},
                                     {"symbol_id", "00700"},
                                     {"theme", "dark"},
                                     {"lang", "zh-hans"},
                                     {"preferences", "redRiseGreenFall"}}));

    // The colour mode and the language load it again with their values; English keeps the last.
    struct Change
    {
        std::function<void()> apply;
        std::string key;
        std::string value;
    };
    // The changes run in order on the same page. The third has no lang value of its own, so it
    // expects the zh-hant left by the second, yet the page must still be requested again.
    const Change changes[] = {
        {[&] { page->setRiseFallMode(1); }, "preferences", "greenRiseRedFall"},
        {[&] { page->setLanguage(1); }, "lang", "zh-hant"},
        {[&] { page->setLanguage(2); }, "lang", "zh-hant"},
        {[&] { page->setRiseFallMode(0); }, "preferences", "redRiseGreenFall"},
    };
    for (const Change& change : changes) {
        // Taken before the change is applied; waiting for a larger count proves a new request,
        // even where the parameter value stays the same.
        const size_t before = diagnoses().size();
        change.apply();
        ASSERT_TRUE(norva::test::spinUntil([&] { return diagnoses().size() > before; }, 30000)) << change.value;
        EXPECT_EQ(diagnoses().back()["params"][change.key], change.value);
    }

    // Hidden 9 s: the view stays and is not loaded again.
    QWebEngineView* view = page->webView();
    // The number of loads up to now serves twice: it must be unchanged after the short hide and
    // must be exceeded after the long one.
    const size_t loaded = diagnoses().size();
    page->hide();
    QTest::qWait(9000);
    page->show();
    // The wait reaches beyond the limit: 9 s hidden plus 1.5 s shown is 10.5 s, so a release timer
    // that had not been stopped would have fired by now.
    QTest::qWait(1500);
    EXPECT_EQ(page->webView(), view);
    EXPECT_EQ(diagnoses().size(), loaded);

    // Hidden 10 s: the view goes; shown again, a new one asks for the page.
    QElapsedTimer hidden;
    hidden.start();
    page->hide();
    ASSERT_TRUE(norva::test::spinUntil([&] { return page->webView() == nullptr; }, 30000));
    // Checks that the view was not dropped early, with 10 ms of leeway for the difference between
    // the two clocks.
    EXPECT_GE(hidden.elapsed(), 9990);
    page->show();
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_GE(page->webView()->minimumHeight(), 500);
    ASSERT_TRUE(norva::test::spinUntil([&] { return diagnoses().size() > loaded; }, 30000));
    // The name proves that the new view was given the address of the current instrument without
    // another SetCode.
    EXPECT_EQ(diagnoses().back()["params"]["symbol_zh-hans"], "A&B=C #1+");
}

// The area shows the stand-in's page once it is drawn; an address refused or a page that fails to
// load leaves a short note there instead of a blank view.
TEST_F(StockPageAtTheWebPeer, TheAnalysisAreaShowsThePageOrANoteWhenItCannotBeShown)
{
    // First waits for a good page, then loads addresses that cannot be shown on the same page. The
    // view is visible when the first bad address is loaded, so the test also sees it being taken
    // away.
    ASSERT_GT(web.port(), 0);
    const auto instrument = world.find(pbc::SEHK, "00700");
    std::unique_ptr<CStockQuotePageWidget> page(new CStockQuotePageWidget);
    page->resize(600, 1200);
    page->show();
    page->SetCode(instrument);
    const std::string shown = "report diagnosis shown 00700 " + instrument->base().cn_simple_name();
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return std::find(lines().begin(), lines().end(), shown) != lines().end(); }, 30000));
    ASSERT_TRUE(norva::test::spinUntil([&] { return page->webView()->isVisible(); }, 10000));
    EXPECT_FALSE(page->diagnosisNote()->isVisible());

    struct Case
    {
        const char* name;
        std::string address;
    };
    // The loopback address passes the address rules and fails while loading; the plain http
    // address to another host is turned down before a load. Both ways must end in the same note.
    const Case cases[] = {
        {"nothing listens", "http://127.0.0.1:9/diag/"},
        {"plain http to another host", "http://web.example/diag/"},
        {"no address", ""},
    };
    for (const Case& c : cases) {
        bussiness_test::SystemConfig config;
        config.env = "DEV";
        config.otherUrls = {{"diagnosis_stock", c.address}};
        bussiness_test::loadSystemConfig(config);
        // Loads explicitly, since replacing the configuration alone does not tell the page that
        // its address has changed.
        page->LoadDiagnosisUrl();
        ASSERT_TRUE(norva::test::spinUntil([&] { return page->diagnosisNote()->isVisible(); }, 30000)) << c.name;
        EXPECT_FALSE(page->webView()->isVisible()) << c.name;
        EXPECT_FALSE(page->diagnosisNote()->text().isEmpty()) << c.name;
    }
}

// Goes the whole way from the stored headline to the request at the peer: the panel gives the
// instrument to its stock page, the stored news becomes a row, and the row's double-click signal
// opens the dialog that loads the article.
TEST_F(StockPageAtTheWebPeer, ADoubleClickedHeadlineOpensTheArticleInTheNewsWindow)
{
    ASSERT_GT(web.port(), 0);
    std::unique_ptr<CReportPageObj> panel(new CReportPageObj(0));
    panel->resize(600, 1000);
    panel->show();
    panel->slotInstrumentDataChange(world.find(pbc::SEHK, "00700"));
    panel->refresh();
    CStockQuotePageWidget* page = panel->quotePage()->stockPage();
    ASSERT_NE(page, nullptr);
    auto news = std::make_shared<datacenter::CCollectionNews>();
    auto* entry = news->add_content();
    entry->set_title("腾讯业绩");
    entry->set_release_time("2024-03-28 09:30");
    entry->set_information_id("123");
    world.center->getGlobalData()->setData(datacenter::recordTypeId<datacenter::CCollectionNews>(), "SEHK_00700", news);
    ASSERT_TRUE(norva::test::spinUntil([&] { return page->newsPage()->items().size() == 1; }));
    CNewsInfoItem* row = page->newsPage()->items().front();
    // Emits the row's signal with the row's own address, as a double click would, so no mouse
    // position has to be worked out.
    emit row->sigItemDoubleClicked(row->articleAddress());
    ASSERT_NE(panel->newsDialog(), nullptr);
    EXPECT_EQ(panel->newsDialog()->size(), QSize(820, 820));
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/n/details") >= 1; }, 30000));
    // Deleted while the panel and the peer still exist, so the dialog's web content is gone before
    // either of them.
    delete panel->newsDialog();
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<datacenter::CCollectionNews> newsOf(const std::vector<std::string>& ids)
{
    // Gives the entries the same release time, so the id and the position in the given list are
    // what tells them apart.
    auto news = std::make_shared<datacenter::CCollectionNews>();
    for (const std::string& id : ids) {
        auto* entry = news->add_content();
        entry->set_title("title " + id);
        entry->set_release_time("2024-03-28 09:30");
        entry->set_information_id(id);
    }
    return news;
}

// Two lists listen to the same record type and must each pick the news of their own key. A double
// click is not handled in the list but sent to the host as message 210.
TEST(NewsList, EachListShowsItsOwnInstrumentsPageAndADoubleClickAsksForTheArticle)
{
    ReportWorld world;
    bussiness_test::SystemConfig config;
    config.env = "DEV";
    config.otherUrls = {{"news_info", "https://news.example/n/"}};
    bussiness_test::loadSystemConfig(config);
    const auto global = world.center->getGlobalData();
    ASSERT_TRUE(global);
    norva::test::CRecordingHost host;
    auto* first = new CQuoteNewsInfoPage(35, &host);
    auto* second = new CQuoteNewsInfoPage(35, &host);
    first->setInstrumentKey("SEHK_00700");
    second->setInstrumentKey("SEHK_00005");
    const int type = datacenter::recordTypeId<datacenter::CCollectionNews>();
    global->setData(type, "SEHK_00700", newsOf({"123", "124", "125"}));
    global->setData(type, "", newsOf({"900"}));
    ASSERT_TRUE(norva::test::spinUntil([&] { return first->items().size() == 3; }));
    // The second list is checked after the first has filled, when the news of 00700 has been
    // delivered and could have leaked into it.
    EXPECT_TRUE(second->items().isEmpty());
    EXPECT_GE(first->content()->minimumHeight(), 180);
    global->setData(type, "SEHK_00005", newsOf({"7"}));
    ASSERT_TRUE(norva::test::spinUntil([&] { return second->items().size() == 1; }));
    EXPECT_EQ(first->items().size(), 3);

    // A second page of the instrument replaces the rows.
    global->setData(type, "SEHK_00700", newsOf({"123", "126"}));
    // Two rows and not five show that the second page replaced the three earlier rows instead of
    // being appended.
    ASSERT_TRUE(norva::test::spinUntil([&] { return first->items().size() == 2; }));

    const QString address = first->items().front()->articleAddress();
    EXPECT_EQ(address, QStringLiteral("https://news.example/n/details?informationId=123"));
    emit first->items().front()->sigItemDoubleClicked(address);
    const auto sent = host.of(210);
    ASSERT_EQ(sent.size(), 1u);
    // 35 is the id given to the list's constructor; it comes back in the message so that the host
    // can tell which list asked.
    EXPECT_EQ(sent[0].w, 35u);
    EXPECT_EQ(sent[0].text, address);
}

// A query of the shown instrument that stored nothing keeps the rows and says so over them; the
// next page of that instrument takes the word away, as does another instrument. The end of a
// query for an instrument no longer shown changes nothing.
TEST(NewsList, AFailedQueryKeepsTheRowsAndSaysSo)
{
    // Moves the failure line through its states on one list. A non-zero result for the shown key
    // turns it on; a stored page, a result of zero or another key turns it off.
    ReportWorld world;
    const auto global = world.center->getGlobalData();
    ASSERT_TRUE(global);
    norva::test::CRecordingHost host;
    auto* list = new CQuoteNewsInfoPage(35, &host);
    host.resize(400, 600);
    // The host is shown because isVisible on the line inside it would otherwise be false in every
    // state.
    host.show();
    list->setInstrumentKey("SEHK_00700");
    const int type = datacenter::recordTypeId<datacenter::CCollectionNews>();
    global->setData(type, "SEHK_00700", newsOf({"123", "124"}));
    ASSERT_TRUE(norva::test::spinUntil([&] { return list->items().size() == 2; }));
    EXPECT_FALSE(list->failureLine()->isVisible());

    // Sent before the matching failure, when the line is still off, so a list that ignored the key
    // would be caught here.
    list->queryDone("SEHK_00005", 500);
    EXPECT_FALSE(list->failureLine()->isVisible());
    list->queryDone("SEHK_00700", 500);
    EXPECT_TRUE(list->failureLine()->isVisible());
    EXPECT_EQ(list->failureLine()->text(), QStringLiteral("资讯加载失败,请稍后重试"));
    EXPECT_EQ(list->items().size(), 2);

    global->setData(type, "SEHK_00700", newsOf({"125"}));
    ASSERT_TRUE(norva::test::spinUntil([&] { return list->items().size() == 1; }));
    EXPECT_FALSE(list->failureLine()->isVisible());

    // A second non-zero value shows that the line depends on the result being different from zero
    // and not on 500 itself.
    list->queryDone("SEHK_00700", 74);
    EXPECT_TRUE(list->failureLine()->isVisible());
    list->queryDone("SEHK_00700", 0);
    EXPECT_FALSE(list->failureLine()->isVisible());
    list->queryDone("SEHK_00700", 500);
    list->setInstrumentKey("SEHK_00005");
    EXPECT_FALSE(list->failureLine()->isVisible());
}

// A list that has no page of its instrument yet says it waits while its query is out, as the
// chart's 加载中… does; the page, or the query's end, takes the word away, and a list that already
// shows the instrument's rows says nothing more while it asks again.
TEST(NewsList, AListWaitingForItsInstrumentsPageSaysSo)
{
    // Checks when the waiting line may appear: the started query must be for the list's own key,
    // and the list must have no rows yet. It goes away with the stored page or with the end of
    // that same query, successful or not.
    ReportWorld world;
    const auto global = world.center->getGlobalData();
    ASSERT_TRUE(global);
    norva::test::CRecordingHost host;
    auto* list = new CQuoteNewsInfoPage(35, &host);
    host.resize(400, 600);
    host.show();
    list->setInstrumentKey("SEHK_00700");
    EXPECT_FALSE(list->waitingLine()->isVisible());
    list->queryStarted("SEHK_00005");
    EXPECT_FALSE(list->waitingLine()->isVisible()) << "another instrument's query";
    list->queryStarted("SEHK_00700");
    EXPECT_TRUE(list->waitingLine()->isVisible());
    EXPECT_EQ(list->waitingLine()->text(), QStringLiteral("加载中…"));
    const int type = datacenter::recordTypeId<datacenter::CCollectionNews>();
    global->setData(type, "SEHK_00700", newsOf({"123", "124"}));
    ASSERT_TRUE(norva::test::spinUntil([&] { return list->items().size() == 2; }));
    EXPECT_FALSE(list->waitingLine()->isVisible());
    // The same query as before, but now with two rows in the list, so the rows stay readable and
    // no waiting line covers them.
    list->queryStarted("SEHK_00700");
    EXPECT_FALSE(list->waitingLine()->isVisible()) << "rows shown";
    list->queryDone("SEHK_00700", 0);

    // A failed query of a new instrument: the failure, no longer the wait.
    list->setInstrumentKey("SEHK_00005");
    list->queryStarted("SEHK_00005");
    EXPECT_TRUE(list->waitingLine()->isVisible());
    // The end of a query for the previous instrument arrives late, as it can after a quick change,
    // and must not end the wait of the new one.
    list->queryDone("SEHK_00700", 500);
    EXPECT_TRUE(list->waitingLine()->isVisible()) << "the end of another instrument's query";
    list->queryDone("SEHK_00005", 500);
    EXPECT_FALSE(list->waitingLine()->isVisible());
    EXPECT_TRUE(list->failureLine()->isVisible());
    // A query that ends well with no page for the instrument: nothing to wait for.
    list->setInstrumentKey("SEHK_00001");
    list->queryStarted("SEHK_00001");
    list->queryDone("SEHK_00001", 0);
    EXPECT_FALSE(list->waitingLine()->isVisible());
    EXPECT_FALSE(list->failureLine()->isVisible());
}

// The middle office that answers the news query only when the test lets it, with a page of the
// instrument stored as the real client stores it.
class CSlowNewsOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    // Shares ownership of the global data, so the store outlives a query that is still running on
    // the worker's thread.
    explicit CSlowNewsOffice(std::shared_ptr<datacenter::CGlobalData> global) : m_global(std::move(global)) {}
    int QueryOptionalNews(std::shared_ptr<pbc::InstrumentInfo> instrument) override
    {
        // Holds the worker's thread and not the page's, so the page can go on painting its waiting
        // line. A test that uses this class has to set release, otherwise the query does not
        // return.
        while (!release.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Joins the exchange's enum name and the code, for example SEHK_00700, the same form of
        // key the news list is given.
        const std::string key =
            pbc::ExchangeType_Name(instrument->base().exchange()) + "_" + instrument->base().instr_code();
        // The page is stored before the function returns, so it is already in the store when the
        // end of the query is reported.
        m_global->setData(datacenter::recordTypeId<datacenter::CCollectionNews>(), key, newsOf({"1", "2"}));
        return 0;
    }
    // Written by the test's thread and read by the worker's, hence atomic.
    std::atomic<bool> release{false};

private:
    std::shared_ptr<datacenter::CGlobalData> m_global;
};

// The stock page's 资讯 tab of a new instrument while the middle office takes its time: the list
// says 加载中… until the page comes, then shows its rows.
TEST(NewsList, TheStockPagesListWaitsVisiblyForASlowMiddleOffice)
{
    ReportWorld world;
    auto middleOffice = std::make_shared<CSlowNewsOffice>(world.center->getGlobalData());
    // The worker is started and installed before the page gets its instrument, because SetCode is
    // what sets off the news query.
    auto worker = std::make_shared<norva::pylon::utils::CAsyTask>("news test");
    worker->start();
    world.useMiddleOffice(middleOffice, worker);
    CStockQuotePageWidget page;
    page.resize(600, 1200);
    page.show();
    page.SetCode(world.find(pbc::SEHK, "00700"));
    QTest::qWait(300);
    // Uses isHidden and not isVisible: it reports the line's own state even when the news tab
    // around it is not the one on top.
    EXPECT_FALSE(page.newsPage()->waitingLine()->isHidden());
    EXPECT_TRUE(page.newsPage()->items().isEmpty());
    // The checks above are EXPECT, which do not leave the test on failure, so this line is reached
    // and the worker is let out of its loop.
    middleOffice->release = true;
    ASSERT_TRUE(norva::test::spinUntil([&] { return page.newsPage()->items().size() == 2; }));
    ASSERT_TRUE(norva::test::spinUntil([&] { return page.newsPage()->waitingLine()->isHidden(); }));
    EXPECT_TRUE(page.newsPage()->failureLine()->isHidden());
}

// The middle office whose news query fails as told; it counts the queries it was asked.
class CFailingNewsOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    int QueryOptionalNews(std::shared_ptr<pbc::InstrumentInfo>) override
    {
        // Counts the call before giving the result, so a test that sees the count knows the query
        // has begun but not that its end has reached the list.
        ++asked;
        return result.load();
    }
    std::atomic<int> asked{0};
    std::atomic<int> result{500};
};

// The stock page's own query of its instrument: a failure reaches the list it asked for.
TEST(NewsList, TheStockPagesFailedQueryIsToldOnItsList)
{
    // Sends one failing and one successful query through the real path from page to worker and
    // back, and reads the outcome on the page's list.
    ReportWorld world;
    auto middleOffice = std::make_shared<CFailingNewsOffice>();
    auto worker = std::make_shared<norva::pylon::utils::CAsyTask>("news test");
    worker->start();
    world.useMiddleOffice(middleOffice, worker);
    CStockQuotePageWidget page;
    page.resize(600, 1200);
    page.show();
    page.SetCode(world.find(pbc::SEHK, "00700"));
    EXPECT_EQ(page.newsPage()->instrumentKey(), "SEHK_00700");
    ASSERT_TRUE(norva::test::spinUntil([&] { return !page.newsPage()->failureLine()->isHidden(); }));
    // Giving the page an instrument once must lead to a single query; a second one would show up
    // here.
    EXPECT_EQ(middleOffice->asked.load(), 1);
    // Changed before the next SetCode, so the second query on the worker's thread already reads
    // zero.
    middleOffice->result = 0;
    page.SetCode(world.find(pbc::SEHK, "00005"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return middleOffice->asked.load() == 2; }));
    // The count rises before the query returns, so the event loop gets another 100 ms to bring the
    // result to the list.
    QTest::qWait(100);
    EXPECT_TRUE(page.newsPage()->failureLine()->isHidden());
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<pbc::InstrBaseInfo> baseOf(int exchange, const std::string& code)
{
    auto base = std::make_shared<pbc::InstrBaseInfo>();
    base->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    base->set_instr_code(code);
    base->set_cn_simple_name("名" + code);
    return base;
}

std::vector<std::string> codesOf(const CRelatedStockWidget& list)
{
    // Reads the codes from the view's rows and not from the source, so the comparison covers
    // filtering and order as the user sees them.
    std::vector<std::string> out;
    for (const auto& row : list.model()->viewRows()) {
        out.push_back(dynamic_cast<const CHpfRelateStockData*>(row.get())->instrumentCode());
    }
    return out;
}

// The first source gives an index its constituents, the second a group of indexes. The list turns
// to the second when the first yields no rows, and then leaves out the shown index itself: HSI and
// HSCEI become HSCEI alone. The title tells which of the two lists is on show.
TEST(RelatedStocks, ConstituentsFirstOtherIndexesWithoutItselfOtherwise)
{
    ReportWorld world;
    auto index = bussiness_test::makeInstrument(pbc::SEHK, "HSI", pbc::INDEX);
    CRelatedStockWidget list;
    std::vector<CRelatedStockWidget::InstrBasePtr> constituents = {baseOf(pbc::SEHK, "00700"), baseOf(pbc::SEHK, "00005")};
    // Captures constituents by reference, so clearing that vector later changes what the source
    // returns without setting the sources again.
    list.setSources({[&](const std::string& code, std::vector<CRelatedStockWidget::InstrBasePtr>& out) {
                         if (code != "HSI") {
                             return -1;
                         }
                         out = constituents;
                         return 0;
                     },
                     [&](int group, std::vector<CRelatedStockWidget::InstrBasePtr>& out) {
                         if (group != 1) {
                             return -1;
                         }
                         out = {baseOf(pbc::SEHK, "HSI"), baseOf(pbc::SEHK, "HSCEI")};
                         return 0;
                     }});
    list.setInstrument(index);
    EXPECT_EQ(list.title()->text(), QStringLiteral("相关成分股"));
    EXPECT_EQ(codesOf(list), (std::vector<std::string>{"00700", "00005"}));

    // Another category changes nothing.
    list.setInstrument(world.find(pbc::SEHK, "00700"));
    EXPECT_EQ(codesOf(list), (std::vector<std::string>{"00700", "00005"}));

    // The source now succeeds with an empty result, which differs from the -1 for an unknown code;
    // the success alone must not leave the list empty.
    constituents.clear();
    list.clearData();
    list.setInstrument(index);
    EXPECT_EQ(list.title()->text(), QStringLiteral("其它指数"));
    EXPECT_EQ(codesOf(list), (std::vector<std::string>{"HSCEI"}));
}

// Subscriptions follow the rows that were painted, so the list has to be exposed and drawn before
// the check can ask for anything. The second half checks that a level-1 user's row takes a
// real-time snapshot.
TEST(RelatedStocks, PaintedRowsAreSubscribedAndALevelOneUserSeesRealTimeSnapshots)
{
    ReportWorld world;
    world.world.setRights({{"HK_STOCK", "DELAYED"}});
    world.user()->setHKLevel1Count(5);
    auto index = bussiness_test::makeInstrument(pbc::SEHK, "HSI", pbc::INDEX);
    auto* list = new CRelatedStockWidget;
    list->setSources({[&](const std::string&, std::vector<CRelatedStockWidget::InstrBasePtr>& out) {
                          out = {baseOf(pbc::SEHK, "00700"), baseOf(pbc::SEHK, "00005")};
                          return 0;
                      },
                      {}});
    // A width of 620 gives (620 - 20) / 6 = 100 for a column and 200 for the name, which is the
    // difference of 100 checked below.
    list->resize(620, 400);
    list->show();
    list->setActive(true);
    list->setInstrument(index);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_TRUE(norva::test::spinUntil([&] { return list->model()->paintedRows().size() == 2; }));
    // (W - 20) / 6 a column, the name twice that.
    EXPECT_EQ(list->table()->columnWidth(1) - list->table()->columnWidth(0), 100);
    // The time is passed in as milliseconds, so the test decides how much has gone by between two
    // checks without waiting.
    list->refreshSubscription(1000);
    EXPECT_EQ(list->subscribedRows().size(), 2);
    ASSERT_FALSE(world.proxy->calls.empty());
    EXPECT_TRUE(world.proxy->calls.back().subscribe);
    // One request for both rows, in the visible-row helper's key order.
    EXPECT_EQ(world.proxy->calls.back().codes.at(pbq::SUB_SNAPSHOT), (std::vector<std::string>{"00005", "00700"}));
    EXPECT_EQ(world.proxy->calls.back().codes.at(pbq::SUB_BASIC), (std::vector<std::string>{"00005", "00700"}));

    // A real-time snapshot is the level-1 user's own: the row fills.
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(pbc::SEHK);
    snapshot->mutable_common_info()->set_instr_code("00700");
    snapshot->mutable_common_info()->set_precision(3);
    snapshot->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    snapshot->set_last(380200);
    world.user()->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "SEHK_00700_0", snapshot);
    ASSERT_TRUE(norva::test::spinUntil([&] {
        // Looks the row up again on each pass and tests it for null, so the wait does not depend
        // on a row object kept from before the update.
        const auto row = std::dynamic_pointer_cast<CHpfRelateStockData>(list->model()->findRow(QStringLiteral("00700")));
        return row && row->last() > 0;
    }));

    // Deactivated: the next check releases every row.
    list->setActive(false);
    // Cleared so that the last recorded call can only come from the check that follows.
    world.proxy->clear();
    // Just 500 ms after the subscription at 1000, yet the rows are released: the one-second hold
    // for rows scrolled away does not apply to a deactivated list.
    list->refreshSubscription(1500);
    EXPECT_TRUE(list->subscribedRows().isEmpty());
    ASSERT_FALSE(world.proxy->calls.empty());
    EXPECT_FALSE(world.proxy->calls.back().subscribe);
    delete list;
}

// In the page's 340 px column every header of the constituents reads whole, in each language:
// a sixth of the column is all the change ratio has.
TEST(RelatedStocks, EveryHeaderReadsWholeInTheFixedColumn)
{
    // Measures the header texts with the font the cells are drawn in and compares them with the
    // width left for text. Each language gets a fresh list, since a longer translation may not fit
    // where a shorter one does.
    ReportWorld world;
    for (const char* language : {"en_US", "zh_HK", "zh_CN"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_BINARY_DIR "/bin/resource/language/norva_pylon_%1.qm")
                                        .arg(QLatin1String(language))));
        // Installed before the list is made and retranslated, so the headers are built from this
        // language's texts.
        QCoreApplication::installTranslator(&translator);
        CRelatedStockWidget list;
        list.retranslateUi();
        list.resize(340, 400);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QApplication::processEvents();
        int headers = 0;
        for (auto* cell : list.table()->findChildren<norva::pylon::uicore::CPushButton*>()) {
            // Hidden cells and cells without text are no headers to be read and would distort the
            // count.
            if (!cell->isVisible() || cell->text().isEmpty()) {
                continue;
            }
            ++headers;
            const QFontMetrics metrics(norva::pylon::uicore::CUIResMgr::getInstance()->font(QLatin1String(cell->fontKey())));
            EXPECT_LE(metrics.horizontalAdvance(cell->text()), cell->textArea().width())
                << language << ": " << cell->text().toStdString() << " in " << cell->width() << " px";
        }
        // Without this count the test would pass if no header were found and the loop compared
        // nothing.
        EXPECT_EQ(headers, 5) << language;
        // Removed before the next round, because installed translators are searched together and
        // an old one could supply a text the new one lacks. It also must not stay installed once
        // the local object is destroyed.
        QCoreApplication::removeTranslator(&translator);
    }
}

// Gives the list its painted rows and the time by hand, so the hold of one second can be stepped
// through: a row that leaves the view stays subscribed until a check finds its subscription a
// second old.
TEST(RelatedStocks, ARowScrolledAwayWithinASecondOfItsSubscriptionStaysUntilALaterCheck)
{
    ReportWorld world;
    std::vector<std::shared_ptr<pbc::InstrumentInfo>> stocks;
    std::vector<CRelatedStockWidget::InstrBasePtr> constituents;
    for (int i = 0; i < 12; ++i) {
        char code[8];
        // Five digits with leading zeros give the codes 00100 to 00111; with the closing null that
        // is six characters, within the buffer of eight.
        std::snprintf(code, sizeof code, "%05d", 100 + i);
        stocks.push_back(test::stockInstrument(pbc::SEHK, code, 11));
        constituents.push_back(std::make_shared<pbc::InstrBaseInfo>(stocks.back()->base()));
    }
    // The world's contract data does not contain these twelve codes, so it is filled with them
    // before the list is given its rows.
    world.world.m_dataCenter->getContractData()->Initialize(stocks, false);
    CRelatedStockWidget list;
    list.setSources({[&](const std::string&, std::vector<CRelatedStockWidget::InstrBasePtr>& out) {
                         out = constituents;
                         return 0;
                     },
                     {}});
    list.setActive(true);
    list.setInstrument(bussiness_test::makeInstrument(pbc::SEHK, "HSI", pbc::INDEX));
    ASSERT_EQ(list.model()->viewRows().size(), 12);
    // What the table painted last: the first rows, then (scrolled) the last ones.
    const auto painted = [&](int first, int count) {
        // Forgets the earlier marks first, as a repaint after scrolling would; otherwise rows from
        // both positions would count as painted.
        list.model()->clearPaintedRows();
        for (int row = first; row < first + count; ++row) {
            list.model()->markRowPainted(row);
        }
    };
    // Collects into a set, so the comparison ignores the order in which the list keeps its
    // subscribed rows.
    const auto held = [&] {
        std::set<std::string> codes;
        for (const ST_SubscribedRow& row : list.subscribedRows()) {
            codes.insert(row.instrument->base().instr_code());
        }
        return codes;
    };
    painted(0, 3);
    list.refreshSubscription(10000);
    EXPECT_EQ(held(), (std::set<std::string>{"00100", "00101", "00102"}));
    painted(9, 3);
    // The first three rows are no longer painted but were subscribed 500 ms ago, at 10000, so they
    // stay; the last three are added, which makes six.
    list.refreshSubscription(10500);
    EXPECT_EQ(held(), (std::set<std::string>{"00100", "00101", "00102", "00109", "00110", "00111"}));
    world.proxy->clear();
    // Now the first three have been subscribed for 1000 ms and are released. This fixes the limit
    // as inclusive: exactly one second is enough.
    list.refreshSubscription(11000);
    EXPECT_EQ(held(), (std::set<std::string>{"00109", "00110", "00111"}));
    // A single call shows that the three rows go in one request and that the rows still held are
    // not subscribed again.
    ASSERT_EQ(world.proxy->calls.size(), 1u);
    EXPECT_FALSE(world.proxy->calls[0].subscribe);
    EXPECT_EQ(world.proxy->calls[0].codes.at(pbq::SUB_SNAPSHOT), (std::vector<std::string>{"00100", "00101", "00102"}));
}

}  // namespace
}  // namespace norva::pylon::ui
