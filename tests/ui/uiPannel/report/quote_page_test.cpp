// The instrument pages over the test world's data center with a recording quote proxy: the store
// entries and their keys, the quote-level filter, the renewal after a reconnection, the header's
// figures and colours, the trading status, the watch-list button, the page switcher and the
// panel's default instrument.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "client_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "report_test_support.h"
#include "support/spin_until.h"
#include "ui/uiPannel/report/quote_detail_info_widgets.h"
#include "core/UiCore/Widgets/elided_label.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/tickbytick_widget.h"
#include "ui/uiPannel/report/quote_page/forex_quote_page_widget.h"
#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"
#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"
#include "ui/uiPannel/report/quote_page_widget.h"
#include "ui/uiPannel/report/report_page_obj.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
using test::ReportWorld;
using Message = std::shared_ptr<google::protobuf::Message>;

// Both sides of a test go through this id: records are published under it and the page's
// subscription map is looked up by it, so an expected entry and a published record cannot differ
// by type.
template <class T>
int typeId()
{
    return datacenter::recordTypeId<T>();
}

// The level goes into the record's quote type and the session into its session type. Neither forms
// the store key, which each caller writes by hand, so a key ending in _1 has to be paired with
// session 1. At precision 3 the default change of 150 reads +0.150 and the default ratio of 123,
// in hundredths of a percent, reads +1.23%.
std::shared_ptr<pbq::QuoteSnapshot> snapshotOf(int exchange, const std::string& code, int level, int session,
                                               std::int64_t last, std::int64_t riseFall = 150, std::int64_t ratio = 123)
{
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    snapshot->mutable_common_info()->set_instr_code(code);
    snapshot->mutable_common_info()->set_precision(3);
    snapshot->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    snapshot->set_session_type(static_cast<pbq::SessionType>(session));
    snapshot->set_last(last);
    snapshot->set_rise_fall(riseFall);
    snapshot->set_r_f_ratio(ratio);
    // Seconds since the epoch scaled to nanoseconds. The ull suffixes keep the product, about
    // 1.7e18, in 64 bits. Header tests read this moment back as 03/28 09:30:00 Hong Kong time.
    snapshot->set_source_update_time(1711589400ull * 1000000000ull);
    return snapshot;
}

// Pixels of a widget's grab in exactly the colour of a skin key.
int pixelsOf(QWidget* widget, const char* colourKey)
{
    const QImage image = widget->grab().toImage();
    const QColor colour = uicore::CUIResMgr::getInstance()->color(QString::fromLatin1(colourKey));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

// For checks that something did not happen, where there is no condition to wait for. Several
// rounds are run because handling one queued event may post another.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// The destructor body deletes the page before the members are destroyed, so the page can still
// release its subscriptions to a living world. A test that deletes the page itself must set the
// pointer to null, which turns the fixture's delete into a no-op.
class StockPage : public ::testing::Test
{
protected:
    StockPage()
    {
        page = new CStockQuotePageWidget;
        page->resize(500, 700);
    }
    ~StockPage() override { delete page; }

    ReportWorld world;
    CStockQuotePageWidget* page = nullptr;
};

TEST_F(StockPage, EntriesAreKeyedExactlyAndStoredRecordsReachTheirSlots)
{
    // Stored before the page takes the instrument: the snapshot is shown, the tick is not.
    const auto user = world.user();
    user->setData(typeId<pbq::QuoteSnapshot>(), "SEHK_00700_0", snapshotOf(15, "00700", 1, 0, 12000));
    auto oldTick = std::make_shared<pbq::TradeTick>();
    oldTick->set_price(1);
    user->setData(typeId<pbq::TradeTick>(), "SEHK00700", oldTick);

    page->SetCode(world.find(15, "00700"));
    const auto& subs = page->dataSubscriptions();
    // Three key shapes stand side by side: exchange and code with an underscore, the same with a
    // session suffix from 0 to 2, and the two joined without a separator. The minute-bar key holds
    // no instrument code at all. Comparing the whole map makes a surplus entry fail just like a
    // missing one.
    const std::map<int, std::set<std::string>> expected = {
        {typeId<pbq::QuoteBasicInfo>(), {"SEHK_00700"}},
        {typeId<pbq::QuoteSnapshot>(), {"SEHK_00700_0", "SEHK_00700_1", "SEHK_00700_2"}},
        {typeId<pbq::QuoteOrderBookData>(), {"SEHK_00700"}},
        {typeId<pbq::TradeTick>(), {"SEHK00700"}},
        {typeId<pbq::KlineDataMin>(), {"SEHK_P_0"}},
        {typeId<pbq::PushBrokerSnapshot>(), {"SEHK00700"}},
    };
    // The handles differ from run to run, so the keys alone are copied out for the comparison.
    // Sets make the order of subscription irrelevant.
    std::map<int, std::set<std::string>> keys;
    for (const auto& [type, byKey] : subs) {
        for (const auto& [key, handle] : byKey) {
            keys[type].insert(key);
        }
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(page->subChildTypes(), (std::vector<int>{1, 2, 3}));
    // The null check on the tick comes after the snapshot has arrived. Without this wait it would
    // pass merely because nothing had been delivered yet.
    ASSERT_TRUE(norva::test::spinUntil([&] { return page->snapshot() != nullptr; }));
    EXPECT_EQ(page->snapshot()->last(), 12000);
    EXPECT_EQ(page->tradeTick(), nullptr);

    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(norva::common::SEHK);
    basic->mutable_common_info()->set_instr_code("00700");
    user->setData(typeId<pbq::QuoteBasicInfo>(), "SEHK_00700", basic);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    book->set_sub_quote_type(pbq::SubQuoteMsgType(1));
    user->setData(typeId<pbq::QuoteOrderBookData>(), "SEHK_00700", book);
    auto tick = std::make_shared<pbq::TradeTick>();
    // A price of 2 tells this tick from the old one with price 1, so the later check proves which
    // of the two reached the page.
    tick->set_price(2);
    user->setData(typeId<pbq::TradeTick>(), "SEHK00700", tick);
    auto minute = std::make_shared<pbq::KlineDataMin>();
    minute->set_average(7);
    user->setData(typeId<pbq::KlineDataMin>(), "SEHK_P_0", minute);
    auto broker = std::make_shared<pbq::PushBrokerSnapshot>();
    broker->set_exchange(norva::common::SEHK);
    broker->set_code("00700");
    user->setData(typeId<pbq::PushBrokerSnapshot>(), "SEHK00700", broker);
    // Session 1 in the record goes with the suffix _1 in the key. The last of 13000 differs from
    // the regular 12000, so a pre-market record landing in the regular slot would show in the
    // check further down.
    auto pre = snapshotOf(15, "00700", 1, 1, 13000);
    user->setData(typeId<pbq::QuoteSnapshot>(), "SEHK_00700_1", pre);
    // One condition covers all six slots, so the test assumes no order of delivery between record
    // types. The post-market slot is left out because nothing is published under the key ending in
    // _2, and it must still be null at the end.
    ASSERT_TRUE(norva::test::spinUntil([&] {
        return page->basicInfo() && page->orderBook() && page->tradeTick() && page->klineMin() &&
               page->brokerSnapshot() && page->preSnapshot();
    }));
    EXPECT_EQ(page->tradeTick()->price(), 2);
    EXPECT_EQ(page->klineMin()->average(), 7);
    // The pre-market snapshot changed only its own member.
    EXPECT_EQ(page->snapshot()->last(), 12000);
    EXPECT_EQ(page->postSnapshot(), nullptr);
}

// A snapshot passes when its quote type fits the user's right: type 1 with REAL, type 0 with
// DELAYED. The crossed pairs are refused, and type 2 is refused under REAL, so the filter looks
// for a match and not for a minimum level.
TEST_F(StockPage, SnapshotsPassByTheUsersQuoteLevel)
{
    struct Case
    {
        const char* name;
        const char* right;
        int subQuoteType;
        bool shown;
    };
    const Case cases[] = {
        {"real time right, real snapshot", "REAL", 1, true},
        {"real time right, delayed snapshot", "REAL", 0, false},
        {"delayed right, delayed snapshot", "DELAYED", 0, true},
        {"delayed right, real snapshot", "DELAYED", 1, false},
        {"real time right, level 2 type", "REAL", 2, false},
    };
    for (const Case& c : cases) {
        // The right is in force before the page is built, so it does not matter at which moment
        // the page reads it. A new page for each case starts with no snapshot that an earlier case
        // could have left behind.
        world.world.setRights({{"HK_STOCK", c.right}});
        auto* fresh = new CStockQuotePageWidget;
        fresh->SetCode(world.find(15, "00700"));
        world.user()->setData(typeId<pbq::QuoteSnapshot>(), "SEHK_00700_0",
                              snapshotOf(15, "00700", c.subQuoteType, 0, 11000 + c.subQuoteType));
        // A refused snapshot gives no signal to wait for, so accepted and refused cases alike
        // drain the event loop and then look.
        settle();
        EXPECT_EQ(fresh->snapshot() != nullptr, c.shown) << c.name;
        delete fresh;
        // A stored snapshot is delivered to a page that subscribes later. Left in place, the type
        // 1 record of the first case would reach the second case's page under the same REAL right
        // and be shown where nothing is expected.
        world.user()->removeData(typeId<pbq::QuoteSnapshot>(), "SEHK_00700_0", nullptr);
    }
}

TEST_F(StockPage, RecordsOfAnInstrumentMissingFromTheContractsOrOfAnotherOneAreDropped)
{
    // Built by hand and not fetched with world.find, so the page holds an instrument that the
    // contract data does not know. The snapshot's key and codes do fit the page, which leaves the
    // missing contract as the reason for the drop.
    auto unknown = test::stockInstrument(15, "09999", 11);
    page->SetCode(unknown);
    world.user()->setData(typeId<pbq::QuoteSnapshot>(), "SEHK_09999_0", snapshotOf(15, "09999", 1, 0, 1));
    settle();
    EXPECT_EQ(page->snapshot(), nullptr);

    // A record of A still queued when the page moves to B never reaches B.
    page->SetCode(world.find(15, "00700"));
    world.user()->setData(typeId<pbq::QuoteSnapshot>(), "SEHK_00700_0", snapshotOf(15, "00700", 1, 0, 100));
    // Nothing may run the event loop between the publication and this call. A settle in between
    // would deliver the record while 00700 is still the page's instrument, and the case of a late
    // record would no longer be tested.
    page->SetCode(world.find(15, "00005"));
    settle();
    EXPECT_EQ(page->snapshot(), nullptr);
}

TEST_F(StockPage, TheStoreEntriesAreRenewedOnceAfterAFailedLinkCameBack)
{
    page->SetCode(world.find(15, "00700"));
    using proxy::EProxyConnectionStatus;
    // The handle's address stands for the store entry: a renewal puts another handle under the
    // same key. Using at() makes a missing entry throw instead of passing as a change.
    const auto handleOf = [&] {
        return page->dataSubscriptions().at(typeId<pbq::QuoteSnapshot>()).at("SEHK_00700_0").get();
    };
    struct Case
    {
        const char* name;
        std::vector<int> statuses;
        bool renewed;
    };
    // A renewal needs a 13 that follows a 15; the repeated 15 does not add a second one, and a 14
    // does not trigger it. The rows share one page, so their order counts: the 13s of the second
    // row also show that the first row's renewal used up the remembered failure.
    const Case cases[] = {{"15 15 13", {15, 15, 13}, true}, {"13 13", {13, 13}, false}, {"15 then 14", {15, 14}, false}};
    for (const Case& c : cases) {
        const auto* before = handleOf();
        int renewals = 0;
        for (int status : c.statuses) {
            const auto* prior = handleOf();
            // The slot is found by name at run time, so its name and argument types must match the
            // declaration exactly; a mismatch fails the call without a compile error. The direct
            // connection runs the slot before the call returns, which lets the next line compare
            // handles at once.
            QMetaObject::invokeMethod(page, "slotResubscribeQuote", Qt::DirectConnection,
                                      Q_ARG(norva::pylon::proxy::EProxyConnectionStatus, EProxyConnectionStatus(status)),
                                      Q_ARG(QString, QString()));
            // Counted after each status, because comparing the first handle with the last could
            // not tell one renewal from two.
            renewals += handleOf() != prior ? 1 : 0;
        }
        EXPECT_EQ(renewals, c.renewed ? 1 : 0) << c.name;
        EXPECT_EQ(handleOf() != before, c.renewed) << c.name;
    }
}

TEST_F(StockPage, SubscribesFirstReleasesTheOldBeforeTheNewAndIgnoresTheSameInstrument)
{
    // The page's related list registers first, as a real-time subscriber of its own.
    const auto own = std::find_if(world.proxy->registered.begin(), world.proxy->registered.end(),
                                  [](const auto& entry) { return entry.first == "CStockQuotePageWidget"; });
    ASSERT_NE(own, world.proxy->registered.end());
    EXPECT_TRUE(own->second);
    page->SetCode(world.find(15, "00700"));
    // The proxy's log is checked by position and exact length from here on, so an extra call fails
    // the test even when the right ones are present. The map in each call goes from child type to
    // codes.
    ASSERT_EQ(world.proxy->calls.size(), 1u);
    EXPECT_TRUE(world.proxy->calls[0].subscribe);
    EXPECT_EQ(world.proxy->calls[0].codes,
              (std::map<int, std::vector<std::string>>{{1, {"00700"}}, {2, {"00700"}}, {3, {"00700"}}}));
    page->SetCode(world.find(15, "00005"));
    // Entry 1 releases 00700 and entry 2 subscribes 00005. The positions prove the order: the old
    // instrument is let go before the new one is requested.
    ASSERT_EQ(world.proxy->calls.size(), 3u);
    EXPECT_FALSE(world.proxy->calls[1].subscribe);
    EXPECT_EQ(world.proxy->calls[1].codes.at(2), std::vector<std::string>{"00700"});
    EXPECT_EQ(world.proxy->calls[1].session, 0);
    EXPECT_TRUE(world.proxy->calls[2].subscribe);
    EXPECT_EQ(world.proxy->calls[2].codes.at(1), std::vector<std::string>{"00005"});
    page->SetCode(world.find(15, "00005"));
    // Setting the same instrument again must add nothing. A release and a new subscription here
    // would bring the log to 5.
    EXPECT_EQ(world.proxy->calls.size(), 3u);
    // Deactivation releases, activation subscribes again, the tick finds nothing pending.
    page->unsubscribeQuote();
    page->resubscribeQuote();
    page->subscribeQuote();
    // The three calls above add two entries: the release is entry 3 and the renewed subscription
    // entry 4. subscribeQuote adds none, because the subscription has already been sent.
    ASSERT_EQ(world.proxy->calls.size(), 5u);
    EXPECT_FALSE(world.proxy->calls[3].subscribe);
    EXPECT_TRUE(world.proxy->calls[4].subscribe);
    // Deleted here and not by the fixture because the release made by the destructor is itself
    // under test. It must name 00005, the instrument held at the end.
    delete page;
    page = nullptr;
    ASSERT_EQ(world.proxy->calls.size(), 6u);
    EXPECT_FALSE(world.proxy->calls[5].subscribe);
    EXPECT_EQ(world.proxy->calls[5].codes.at(3), std::vector<std::string>{"00005"});
}

TEST_F(StockPage, TheTradingStatusReplyShowsItsFirstEntryOfThisInstrument)
{
    page->SetCode(world.find(15, "00700"));
    // Beside the tick view's history page, one trading-status query.
    const auto found = std::find_if(world.proxy->queries.begin(), world.proxy->queries.end(),
                                    [](const auto& q) { return q.type == 70; });
    // An ASSERT, because the iterator is dereferenced below. The count that follows makes sure the
    // page asked once and not once per child widget.
    ASSERT_NE(found, world.proxy->queries.end());
    EXPECT_EQ(std::count_if(world.proxy->queries.begin(), world.proxy->queries.end(), [](const auto& q) { return q.type == 70; }), 1);
    const auto& query = *found;
    const auto request = std::dynamic_pointer_cast<pbq::QueryTradeStatusMsgReq>(query.request);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->productlist(0), "00700");
    pbq::QueryTradeStatusMsgRsp reply;
    // Two entries for the same product with different texts: 11 reads 午间休市 and 3 would read 交易中.
    // The label's text therefore tells which entry was used.
    for (int status : {11, 3}) {
        auto* entry = reply.add_data();
        entry->set_exchange(norva::common::SEHK);
        entry->set_productcode("00700");
        entry->set_status(static_cast<norva::common::ProductTradeStatus>(status));
    }
    auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
    carrier->set_data(reply.SerializeAsString());
    // From the quote link's thread.
    std::thread([&] { query.callback(carrier, nullptr, true); }).join();
    ASSERT_TRUE(norva::test::spinUntil([&] { return !page->header()->statusLabel()->text().isEmpty(); }));
    EXPECT_EQ(page->header()->statusLabel()->text(), QString::fromUtf8("午间休市"));
}

TEST_F(StockPage, TicksQueuedTogetherAreEachShownAndOnlyOwnWatchListRecordsCount)
{
    page->SetCode(world.find(15, "00700"));
    std::vector<std::int64_t> shown;
    // The slot reads the page's current tick at the moment of the signal. The list is {101, 102}
    // when the page stores and announces one tick at a time; storing both before announcing would
    // give {102, 102}, and merging them would give one entry.
    QObject::connect(page, &CQuotePageBaseWidget::sigUpdateTradeData, page,
                     [&] { shown.push_back(page->tradeTick()->price()); });
    // Two ticks from another thread before the event loop turns: both reach the page, in order.
    std::thread([&] {
        for (int price : {101, 102}) {
            auto tick = std::make_shared<pbq::TradeTick>();
            tick->set_price(price);
            world.user()->setData(typeId<pbq::TradeTick>(), "SEHK00700", tick);
        }
    }).join();
    ASSERT_TRUE(norva::test::spinUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown, (std::vector<std::int64_t>{101, 102}));

    int customUpdates = 0;
    QObject::connect(page, &CQuotePageBaseWidget::sigUpdateCustomCode, page, [&] { ++customUpdates; });
    // The foreign record goes first and is given time to arrive while the count must stay 0. The
    // page's own record then brings it to exactly 1, which shows that the signal does work and
    // that the filter goes by instrument.
    auto other = std::make_shared<datacenter::CCustomCode>();
    other->set_exchange(15);
    other->set_instr_code("00005");
    world.user()->setData(typeId<datacenter::CCustomCode>(), "15_00005", other);
    settle();
    EXPECT_EQ(customUpdates, 0);
    auto mine = std::make_shared<datacenter::CCustomCode>();
    mine->set_exchange(15);
    mine->set_instr_code("00700");
    world.user()->setData(typeId<datacenter::CCustomCode>(), "15_00700", mine);
    ASSERT_TRUE(norva::test::spinUntil([&] { return customUpdates == 1; }));
    EXPECT_TRUE(page->header()->inWatchList());
}

// There is no closing check on a value: the test passes when nothing crashes or hangs while
// records keep arriving before, during and after the page's destruction. The flag and the counter
// are atomic because both threads use them.
TEST_F(StockPage, PublishersOnOtherThreadsAndAPageDestroyedMeanwhile)
{
    page->SetCode(world.find(15, "00700"));
    const auto user = world.user();
    std::atomic<bool> stop{false};
    std::atomic<int> published{0};
    std::thread feeder([&] {
        for (int i = 0; !stop; ++i) {
            user->setData(typeId<pbq::QuoteSnapshot>(), "SEHK_00700_0", snapshotOf(15, "00700", 1, 0, 10000 + i));
            auto tick = std::make_shared<pbq::TradeTick>();
            tick->set_price(i);
            user->setData(typeId<pbq::TradeTick>(), "SEHK00700", tick);
            ++published;
        }
    });
    // Waiting for more than 200 rounds and for both record types puts the feed in full flow, so
    // the page is likely to be deleted with deliveries still queued for it.
    ASSERT_TRUE(norva::test::spinUntil([&] { return published > 200 && page->snapshot() != nullptr; }));
    ASSERT_TRUE(norva::test::spinUntil([&] { return page->tradeTick() != nullptr; }));
    delete page;
    page = nullptr;
    const int at = published;
    // Another 200 rounds after the deletion make the feeder publish under keys whose subscriber is
    // gone. The settle after the join then runs whatever is still queued, so a delivery aimed at
    // the deleted page would surface inside this test.
    ASSERT_TRUE(norva::test::spinUntil([&] { return published > at + 200; }));
    stop = true;
    feeder.join();
    settle();
}

// The header of each page, grabbed in the probe skin.
class Header : public ::testing::Test
{
protected:
    Header()
    {
        header = new CQuoteDetailWidget;
        header->resize(480, 150);
        // Qt reports a child as visible only when its window is shown, so the isVisible checks on
        // arrows and labels in the tests below depend on this call.
        header->show();
    }
    ~Header() override { delete header; }

    ReportWorld world;
    CQuoteDetailWidget* header = nullptr;
};

TEST_F(Header, RiseShowsSignedFiguresWithTheModesArrowAndColour)
{
    header->updateInstInfo(world.find(15, "00700"));
    // At precision 3 the raw 12345 reads 12.345. The change of 150 and the ratio of 123 are the
    // helper's defaults.
    auto snapshot = snapshotOf(15, "00700", 1, 0, 12345);
    header->updateSnapShot(snapshot);
    EXPECT_EQ(header->codeLabel()->text(), QStringLiteral("00700"));
    EXPECT_EQ(header->nameLabel()->text(), QString::fromUtf8("股票00700"));
    EXPECT_EQ(header->priceLabel()->text(), QStringLiteral("12.345"));
    EXPECT_EQ(header->changeLabel()->text(), QStringLiteral("+0.150"));
    EXPECT_EQ(header->ratioLabel()->text(), QStringLiteral("+1.23%"));
    // Oracle: TZ=Asia/Hong_Kong date -d @1711589400 → 2024-03-28 09:30:00.
    EXPECT_EQ(header->timeLabel()->text(), QStringLiteral("03/28 09:30:00(CCT)"));
    EXPECT_EQ(header->arrowKey(), QStringLiteral("norva_ico_red_up"));
    EXPECT_TRUE(header->arrowLabel()->isVisible());
    EXPECT_GT(pixelsOf(header->priceLabel(), "clr_rise"), 10);
    EXPECT_EQ(pixelsOf(header->priceLabel(), "clr_fall"), 0);
    // The new mode takes effect on the figures already shown, without another snapshot. The arrow
    // still points up and the numbers stay; the colours swap, so a rise is now painted with the
    // key clr_fall.
    header->setRiseFallMode(1);
    EXPECT_EQ(header->arrowKey(), QStringLiteral("norva_ico_green_up"));
    EXPECT_GT(pixelsOf(header->priceLabel(), "clr_fall"), 10);
    EXPECT_EQ(pixelsOf(header->priceLabel(), "clr_rise"), 0);
    EXPECT_GT(pixelsOf(header->changeLabel(), "clr_fall"), 5);
}

// Before the day's first trade (a last of 0) the price stands on the previous close and the
// server's change, worked out from the 0, is no figure: dashes, no arrow, the flat colour.
TEST_F(Header, ALastOfZeroShowsNoChange)
{
    header->updateInstInfo(world.find(15, "00700"));
    // The change is 0 - 380200 = -380200 and the ratio -10000, which would read -380.200 and
    // -100.00% if taken over as they are. The price comes from the previous close set on the next
    // line.
    auto untraded = snapshotOf(15, "00700", 1, 0, 0, -380200, -10000);
    untraded->mutable_stock()->set_preclose(380200);
    header->updateSnapShot(untraded);
    EXPECT_EQ(header->priceLabel()->text(), QStringLiteral("380.200"));
    EXPECT_EQ(header->changeLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(header->ratioLabel()->text(), QStringLiteral("--"));
    EXPECT_FALSE(header->arrowLabel()->isVisible());
    EXPECT_STREQ(header->priceColorKey(), "clr_noChange");
    // The first trade brings real figures: 381000 - 380200 = 800, and 800 / 380200 is about 0.21%,
    // sent as 21. The dashes and the hidden arrow must give way to them.
    header->updateSnapShot(snapshotOf(15, "00700", 1, 0, 381000, 800, 21));
    EXPECT_EQ(header->changeLabel()->text(), QStringLiteral("+0.800"));
    EXPECT_EQ(header->ratioLabel()->text(), QStringLiteral("+0.21%"));
    EXPECT_TRUE(header->arrowLabel()->isVisible());
}

// Before a US extended session's first trade (a session last of 0) its change, worked out from
// the 0, is no figure: the extended row reads dashes, no arrow, the flat colour, in either
// session; the session's first trade shows its change.
TEST_F(Header, AnExtendedSessionLastOfZeroShowsNoChange)
{
    struct Case
    {
        const char* name;
        int session;
        const char* caption;
    };
    const Case cases[] = {
        {"pre-market", 1, "盘前价"},
        {"post-market", 2, "盘后价"},
    };
    for (const Case& c : cases) {
        // The header is shared by both cases and its extended row keeps a traded price through a
        // later zero. Without clearing, the 191.30 of the pre-market case could stand where the
        // post-market case expects dashes.
        header->clearValues();
        header->updateInstInfo(world.find(36, "AAPL"));
        header->setUsSessionType(c.session);
        // Each session has its own update method. The session set on the header and the method
        // used here must agree, since the row shows the snapshot of the session in force.
        const auto apply = [&](const std::shared_ptr<pbq::QuoteSnapshot>& snapshot) {
            c.session == 1 ? header->updateSnapShotPre(snapshot) : header->updateSnapShotPost(snapshot);
        };
        apply(snapshotOf(36, "AAPL", 1, c.session, 0, -190500, -10000));
        EXPECT_EQ(header->extendedCaption()->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(header->extendedPriceLabel()->text(), QStringLiteral("--")) << c.name;
        EXPECT_EQ(header->extendedChangeLabel()->text(), QStringLiteral("--")) << c.name;
        EXPECT_EQ(header->extendedRatioLabel()->text(), QStringLiteral("--")) << c.name;
        EXPECT_FALSE(header->extendedArrowLabel()->isVisible()) << c.name;
        // Dashes cover few pixels, so any pixel of the flat colour is enough here. The zero count
        // of clr_fall on the next line is the stricter half: the negative change of -190500 must
        // not colour the row.
        EXPECT_GT(pixelsOf(header->extendedChangeLabel(), "clr_noChange"), 0) << c.name;
        EXPECT_EQ(pixelsOf(header->extendedChangeLabel(), "clr_fall"), 0) << c.name;
        // The raw values are still in thousandths while a US stock is shown with two decimals:
        // 191300 reads 191.30 and 800 reads +0.80. The previous close was 190500, and 800 / 190500
        // is about 0.42%, sent as 42.
        apply(snapshotOf(36, "AAPL", 1, c.session, 191300, 800, 42));
        EXPECT_EQ(header->extendedPriceLabel()->text(), QStringLiteral("191.30")) << c.name;
        EXPECT_EQ(header->extendedChangeLabel()->text(), QStringLiteral("+0.80")) << c.name;
        EXPECT_EQ(header->extendedRatioLabel()->text(), QStringLiteral("+0.42%")) << c.name;
        EXPECT_TRUE(header->extendedArrowLabel()->isVisible()) << c.name;
        // A later push at no price again keeps the traded price and tells no change from the 0.
        apply(snapshotOf(36, "AAPL", 1, c.session, 0, -191300, -10000));
        EXPECT_EQ(header->extendedPriceLabel()->text(), QStringLiteral("191.30")) << c.name;
        EXPECT_EQ(header->extendedChangeLabel()->text(), QStringLiteral("--")) << c.name;
        EXPECT_EQ(header->extendedRatioLabel()->text(), QStringLiteral("--")) << c.name;
        EXPECT_FALSE(header->extendedArrowLabel()->isVisible()) << c.name;
    }
}

// The extended session's row shows only while a US stock is priced by that session: in the
// regular session, between days and for a Hong Kong stock the header has no line of dashes
// without a caption under the price, and is that row shorter.
TEST_F(Header, TheExtendedRowShowsOnlyInAUsExtendedSession)
{
    // The rows run in order on one header. The first must be a hidden case because it supplies the
    // short height the others are measured against; the fourth shows that the row goes away again,
    // and the last that session 1 alone does not bring it up for Hong Kong.
    const struct
    {
        const char* name;
        int exchange;
        const char* code;
        int session;
        bool shown;
    } cases[] = {
        {"US regular session", 36, "AAPL", 0, false}, {"US pre-market", 36, "AAPL", 1, true},
        {"US post-market", 36, "AAPL", 2, true},      {"US regular again", 36, "AAPL", 0, false},
        {"Hong Kong stock in the pre-market", 15, "00700", 1, false},
    };
    int shortHeight = 0;
    for (const auto& c : cases) {
        header->updateInstInfo(world.find(c.exchange, c.code));
        header->setUsSessionType(c.session);
        // Lets the layout take up the changed row before the height is read.
        QApplication::processEvents();
        for (QWidget* label : {static_cast<QWidget*>(header->extendedPriceLabel()), static_cast<QWidget*>(header->extendedChangeLabel()),
                               static_cast<QWidget*>(header->extendedRatioLabel()), static_cast<QWidget*>(header->extendedCaption())}) {
            // isVisibleTo asks about the label's state within the header, so the answer does not
            // depend on whether the window itself is on screen.
            EXPECT_EQ(label->isVisibleTo(header), c.shown) << c.name;
        }
        if (c.shown) {
            EXPECT_FALSE(header->extendedCaption()->text().isEmpty()) << c.name;
            EXPECT_EQ(header->height(), shortHeight + 25) << c.name;
        } else if (shortHeight == 0) {
            shortHeight = header->height();
        } else {
            EXPECT_EQ(header->height(), shortHeight) << c.name;
        }
    }
}

// An index's price and change read with its own precision (two for HSI and DJI), as the watch
// lists show them; a Hong Kong stock's with three, a US one's with two.
TEST_F(Header, AnIndexReadsItsOwnPrecision)
{
    // HSI's 2002732 reads 20027.32 with its own precision of 2; a stock's three places would give
    // 2002.732. SPY shows that scale and display differ: 571330 is scaled by 1000 but shown with
    // two decimals as 571.33.
    const struct
    {
        const char* name;
        int exchange;
        int category;
        unsigned precision;
        std::int64_t last;
        std::int64_t change;
        const char* price;
        const char* changeText;
    } cases[] = {
        {"HSI", norva::common::SEHK, norva::common::INDEX, 2, 2002732, 1234, "20027.32", "+12.34"},
        {"DJI", norva::common::NYSE, norva::common::INDEX, 2, 4233451, -2200, "42334.51", "-22.00"},
        {"00700", norva::common::SEHK, norva::common::STOCKS, 3, 388400, 1200, "388.400", "+1.200"},
        {"SPY", norva::common::NYSE, norva::common::STOCKS, 3, 571330, 4780, "571.33", "+4.78"},
    };
    for (const auto& c : cases) {
        auto instrument = bussiness_test::makeInstrument(c.exchange, c.name, c.category, c.name);
        instrument->set_precision(c.precision);
        header->clearValues();
        header->updateInstInfo(instrument);
        auto snapshot = snapshotOf(c.exchange, c.name, 1, 0, c.last, c.change, 29);
        // snapshotOf writes a precision of 3, so it is replaced here to agree with the instrument.
        // The two indices need 2 in both places.
        snapshot->mutable_common_info()->set_precision(c.precision);
        header->updateSnapShot(snapshot);
        EXPECT_EQ(header->priceLabel()->text(), QString::fromUtf8(c.price)) << c.name;
        EXPECT_EQ(header->changeLabel()->text(), QString::fromUtf8(c.changeText)) << c.name;
    }
    // DJI's page beside the chart at full screen (340 px): at the close its status reads whole.
    auto dji = bussiness_test::makeInstrument(norva::common::NYSE, "DJI", norva::common::INDEX, "DJI");
    dji->set_precision(2);
    header->clearValues();
    header->updateInstInfo(dji);
    auto snapshot = snapshotOf(norva::common::NYSE, "DJI", 1, 0, 4233451, -18283, -43);
    snapshot->mutable_common_info()->set_precision(2);
    header->updateSnapShot(snapshot);
    auto record = std::make_shared<pbq::TradeStatusData>();
    record->set_exchange(norva::common::NYSE);
    record->set_productcode("DJI");
    record->set_status(static_cast<norva::common::ProductTradeStatus>(1));
    header->slotUpdateTradeStatus(record);
    // Just the width changes, since the header sets its own height. Equality of fullText and text
    // afterwards proves that nothing was cut off at 340 px.
    header->resize(340, header->height());
    QApplication::processEvents();
    EXPECT_EQ(header->statusLabel()->fullText(), QString::fromUtf8("收盘价"));
    EXPECT_EQ(header->statusLabel()->text(), QString::fromUtf8("收盘价"));
}

TEST_F(Header, NoChangeHasNoSignNoArrowAndTheFlatColour)
{
    header->updateInstInfo(world.find(15, "00700"));
    // A change of 0 beside a real last is a genuine figure and reads 0.000, unlike the dashes
    // shown for a last of 0. Both cases use the same flat colour key.
    header->updateSnapShot(snapshotOf(15, "00700", 1, 0, 12345, 0, 0));
    EXPECT_EQ(header->changeLabel()->text(), QStringLiteral("0.000"));
    EXPECT_EQ(header->ratioLabel()->text(), QStringLiteral("0.00%"));
    EXPECT_FALSE(header->arrowLabel()->isVisible());
    EXPECT_STREQ(header->priceColorKey(), "clr_noChange");
    EXPECT_GT(pixelsOf(header->priceLabel(), "clr_noChange"), 10);
    // A fall in mode 0.
    header->updateSnapShot(snapshotOf(15, "00700", 1, 0, 12000, -345, -280));
    EXPECT_EQ(header->changeLabel()->text(), QStringLiteral("-0.345"));
    EXPECT_EQ(header->arrowKey(), QStringLiteral("norva_ico_green_down"));
    EXPECT_STREQ(header->priceColorKey(), "clr_fall");
}

TEST_F(Header, ForexTimeIsHongKongTimeWhateverTheMachinesZone)
{
    // The value is copied into a string because setenv may invalidate the pointer getenv returned.
    // Afterwards the pointer serves just to tell whether the variable existed.
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    // UTC is eight hours behind Hong Kong, so a conversion by the machine's own zone would read
    // 01:30:00 instead of 09:30:00. tzset makes the C library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    header->updateInstInfo(world.find(39, "EURUSD"));
    // A forex record is priced by its bid and ask, and its last stays 0. The header is therefore
    // expected to hide the price label and show the bid.
    auto snapshot = snapshotOf(39, "EURUSD", 1, 0, 0);
    snapshot->mutable_forexs()->set_ask(108520);
    snapshot->mutable_forexs()->set_bid(108500);
    header->updateSnapShot(snapshot);
    EXPECT_EQ(header->timeLabel()->text(), QStringLiteral("03/28 09:30:00(CCT)"));
    EXPECT_FALSE(header->priceLabel()->isVisible());
    EXPECT_TRUE(header->bidLabel()->isVisible());
    // An absent TZ and an empty one are different settings, hence the two branches. The checks
    // above are EXPECTs and do not leave the test, so the zone is restored for the following tests
    // even after a failure.
    if (before) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// A narrow page (330 px beside the chart) with a wide change: the price, change, ratio and time
// read whole inside the header; the trading status, a text, gives way with its whole text in
// its tip; on a wide page it reads whole.
TEST_F(Header, OnANarrowPageTheFiguresReadWholeAndTheStatusGivesWay)
{
    header->updateInstInfo(world.find(15, "00700"));
    // Chosen for wide texts: 20017.380, +147.040 and +0.74%. Status 99 below adds 未识别状态, the
    // longest status text used in these tests.
    header->updateSnapShot(snapshotOf(15, "00700", 1, 0, 20017380, 147040, 74));
    auto record = std::make_shared<pbq::TradeStatusData>();
    record->set_exchange(norva::common::SEHK);
    record->set_productcode("00700");
    record->set_status(static_cast<norva::common::ProductTradeStatus>(99));
    header->slotUpdateTradeStatus(record);
    const QString status = QString::fromUtf8("未识别状态");
    for (const int width : {330, 480}) {
        header->resize(width, header->height());
        QApplication::processEvents();
        for (const uicore::CLabel* label :
             {header->priceLabel(), header->changeLabel(), header->ratioLabel(), header->timeLabel()}) {
            // Two conditions together mean that a figure reads whole: the label is at least as
            // wide as its text in its own font, and its right edge lies inside the header.
            EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
                << width << " px: [" << label->text().toStdString() << "]";
            EXPECT_LT(label->geometry().right(), width) << width << " px: [" << label->text().toStdString() << "]";
        }
        const auto* shown = header->statusLabel();
        EXPECT_EQ(shown->fullText(), status);
        // At 330 px the status may or may not be shortened, depending on the font; when it is, the
        // tip must hold the whole text. At 480 px shortening is not allowed.
        if (shown->text() != status) {
            EXPECT_EQ(shown->toolTip(), status) << width;
        }
        if (width == 480) {
            EXPECT_EQ(shown->text(), status);
        }
    }
    EXPECT_EQ(header->timeLabel()->text(), QStringLiteral("03/28 09:30:00(CCT)"));
}

TEST_F(Header, TradingStatusTexts)
{
    struct Case
    {
        const char* name;
        int exchange;
        const char* code;
        const char* recordCode;
        int status;
        const char* text;
    };
    // A share's record is matched by instrument code, a future's or an option's by product code:
    // HSI reaches HSImain and HSI25000C, while a record under HSI25000C itself leaves the label
    // empty. Status 12 on a US share shows that the exchange has no text of its own there and the
    // general one is used.
    const Case cases[] = {
        {"HK lunch break", 15, "00700", "00700", 11, "午间休市"},
        {"US closing price", 36, "AAPL", "AAPL", 30, "收盘价"},
        {"HK unknown status", 15, "00700", "00700", 99, "未识别状态"},
        {"US status without a US text", 36, "AAPL", "AAPL", 12, "已收盘"},
        {"another product code", 15, "00700", "00005", 3, ""},
        {"futures by product code", 16, "HSImain", "HSI", 3, "交易中"},
        {"options by product code", 16, "HSI25000C", "HSI", 3, "交易中"},
        {"options, the instrument code", 16, "HSI25000C", "HSI25000C", 3, ""},
    };
    for (const Case& c : cases) {
        // A new header for each case, so that the rows expecting an empty label are not filled by
        // the text of the row before.
        auto* fresh = new CQuoteDetailWidget;
        auto instrument = world.find(c.exchange, c.code);
        // An instrument the world does not hold is made by hand as an option with product code
        // HSI.
        fresh->updateInstInfo(instrument ? instrument
                                         : bussiness_test::makeInstrument(c.exchange, c.code, norva::common::OPT, "HSI"));
        auto record = std::make_shared<pbq::TradeStatusData>();
        record->set_exchange(static_cast<norva::common::ExchangeType>(c.exchange));
        record->set_productcode(c.recordCode);
        record->set_status(static_cast<norva::common::ProductTradeStatus>(c.status));
        fresh->slotUpdateTradeStatus(record);
        EXPECT_EQ(fresh->statusLabel()->text(), QString::fromUtf8(c.text)) << c.name;
        delete fresh;
    }
}

TEST_F(Header, AStoredOptionStatusUnderItsProductCodeReachesTheLabel)
{
    auto record = std::make_shared<pbq::TradeStatusData>();
    record->set_exchange(norva::common::HKFE);
    record->set_productcode("HSI");
    record->set_status(static_cast<norva::common::ProductTradeStatus>(11));
    // Stored in the contract data, not in the user's, before the header has an instrument. The key
    // joins exchange and product code, so a header looking under HSI25000C would find nothing and
    // the wait below would fail.
    world.center->getContractData()->setData(typeId<pbq::TradeStatusData>(), "HKFEHSI", record);
    header->updateInstInfo(bussiness_test::makeInstrument(16, "HSI25000C", norva::common::OPT, "HSI"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return !header->statusLabel()->text().isEmpty(); }));
    EXPECT_EQ(header->statusLabel()->text(), QString::fromUtf8("午间休市"));
}

TEST_F(Header, WatchListButtonRemovesAtOnceAndAddsOnlyOnItsOwnAnswer)
{
    header->updateInstInfo(world.find(15, "00700"));
    EXPECT_FALSE(header->inWatchList());
    EXPECT_EQ(header->watchButton()->backgroundKey(), QStringLiteral("norva_trading_ico_addzx"));
    // Stands in for a press of the button. The world collects the add requests with their
    // callbacks, so the test decides when, and in which order, they are answered.
    header->handleMsg(5, CQuoteDetailWidget::kWatchButtonId, 0, QString(), nullptr);
    ASSERT_EQ(world.adds.size(), 1u);
    EXPECT_EQ(world.adds[0].code, "00700");
    EXPECT_EQ(world.adds[0].receiver, header);
    // The request is out but not answered, so the add image must still be shown. The answer 0
    // below is what changes it.
    EXPECT_EQ(header->watchButton()->backgroundKey(), QStringLiteral("norva_trading_ico_addzx"));
    world.adds[0].done(0, QString());
    EXPECT_EQ(header->watchButton()->backgroundKey(), QStringLiteral("norva_trading_ico_delzx"));
    // A removal shows the add image at once.
    header->handleMsg(5, CQuoteDetailWidget::kWatchButtonId, 0, QString(), nullptr);
    EXPECT_EQ(world.removals, std::vector<std::string>{"00700"});
    EXPECT_EQ(header->watchButton()->backgroundKey(), QStringLiteral("norva_trading_ico_addzx"));
    // A refused add: the state goes back, the box only with a text.
    header->handleMsg(5, CQuoteDetailWidget::kWatchButtonId, 0, QString(), nullptr);
    // The second and third requests are both refused with -1. The empty text raises no warning;
    // the second text reaches the warning unchanged, with its markup characters.
    world.adds[1].done(-1, QString());
    EXPECT_FALSE(header->inWatchList());
    EXPECT_TRUE(world.warnings.empty());
    header->handleMsg(5, CQuoteDetailWidget::kWatchButtonId, 0, QString(), nullptr);
    world.adds[2].done(-1, QString::fromUtf8("<b>自选已满</b>"));
    EXPECT_FALSE(header->inWatchList());
    EXPECT_EQ(world.warnings, std::vector<QString>{QString::fromUtf8("<b>自选已满</b>")});

    // Two headers adding at once: each gets its own answer.
    CQuoteDetailWidget other;
    other.updateInstInfo(world.find(15, "00005"));
    header->handleMsg(5, CQuoteDetailWidget::kWatchButtonId, 0, QString(), nullptr);
    other.handleMsg(5, CQuoteDetailWidget::kWatchButtonId, 0, QString(), nullptr);
    // Request 3 belongs to the fixture's header and request 4 to the other one. They are answered
    // in reverse: after the answer to 4 the first header must still show the add image, so a
    // header taking any answer as its own would fail here.
    ASSERT_EQ(world.adds.size(), 5u);
    world.adds[4].done(0, QString());
    EXPECT_TRUE(other.inWatchList());
    EXPECT_EQ(header->watchButton()->backgroundKey(), QStringLiteral("norva_trading_ico_addzx"));
    world.adds[3].done(0, QString());
    EXPECT_EQ(header->watchButton()->backgroundKey(), QStringLiteral("norva_trading_ico_delzx"));
}

TEST(QuotePageSwitcher, ChoosesThePageAndTheStockPagesDetailMode)
{
    ReportWorld world;
    struct Case
    {
        const char* name;
        std::shared_ptr<norva::common::InstrumentInfo> instrument;
        const char* page;  // class of the current page afterwards, "" none
        int mode;          // stock page's detail mode afterwards
    };
    auto index = bussiness_test::makeInstrument(15, "HSI", norva::common::INDEX);
    auto etf = test::stockInstrument(36, "QQQ", 30, "Y");
    auto fund = test::stockInstrument(15, "02800", 22);
    auto trustUs = test::stockInstrument(36, "REIT", 22);
    auto option = bussiness_test::makeInstrument(16, "HSI25000C", norva::common::OPT, "HSI");
    auto spot = bussiness_test::makeInstrument(16, "SPOT1", norva::common::CategoryType(6));
    {
        // A separate switcher in its own scope, because the state before any page was chosen
        // exists just once per switcher. The larger one below always has a page by the time
        // category 6 arrives.
        CQuotePageWidget first;
        first.SetCode(spot);
        EXPECT_EQ(first.currentPage(), nullptr) << "category 6 first: no page";
    }
    CQuotePageWidget switcher;
    // One switcher runs through the rows, so each result builds on the one before. Category 6
    // stays on the futures page because the option row has just selected it, and the stock page's
    // detail mode is expected to remain 4 through the rows after the index.
    const Case cases[] = {
        {"SEHK ordinary share", world.find(15, "00700"), "CStockQuotePageWidget", 5},
        {"NASDAQ fund", etf, "CStockQuotePageWidget", 6},
        {"NASDAQ share", world.find(36, "AAPL"), "CStockQuotePageWidget", 7},
        {"SEHK ETF", fund, "CStockQuotePageWidget", 0},
        {"trust on another exchange keeps the grid", trustUs, "CStockQuotePageWidget", 0},
        {"index", index, "CStockQuotePageWidget", 4},
        {"futures option", option, "CFutureQuotePageWidget", 4},
        {"category 6 stays on the page", spot, "CFutureQuotePageWidget", 4},
        {"forex", world.find(39, "EURUSD"), "CForexQuotePageWidget", 4},
    };
    for (const Case& c : cases) {
        switcher.SetCode(c.instrument);
        ASSERT_NE(switcher.currentPage(), nullptr) << c.name;
        // The meta object gives the class name with its namespaces; the last section after the
        // double colons is the bare name used in the table.
        EXPECT_EQ(QString::fromLatin1(switcher.currentPage()->metaObject()->className()).section("::", -1), QLatin1String(c.page)) << c.name;
        EXPECT_EQ(switcher.stockPage()->detailMode(), c.mode) << c.name;
    }
    // The category-6 instrument went to the page then current.
    EXPECT_EQ(switcher.forexPage()->instrument()->base().instr_code(), "EURUSD");
    EXPECT_EQ(switcher.futurePage()->instrument()->base().instr_code(), "SPOT1");
}

TEST(ForexPage, RegistersInactiveAndSubscribesItsThreeChildTypesIntraday)
{
    ReportWorld world;
    CForexQuotePageWidget page;
    ASSERT_FALSE(world.proxy->registered.empty());
    // The flag false is the counterpart of the true with which the stock page's related list
    // registers.
    EXPECT_EQ(world.proxy->registered.back(), (std::pair<std::string, bool>{"CForexQuotePageWidget", false}));
    page.SetCode(world.find(39, "EURUSD"));
    ASSERT_FALSE(world.proxy->calls.empty());
    const auto& call = world.proxy->calls.back();
    EXPECT_TRUE(call.subscribe);
    EXPECT_EQ(call.session, 0);
    EXPECT_EQ(call.codes, (std::map<int, std::vector<std::string>>{{1, {"EURUSD"}}, {2, {"EURUSD"}}, {3, {"EURUSD"}}}));
    ASSERT_NE(page.detailInfo(), nullptr);
    EXPECT_EQ(page.detailInfo()->productKey(), "14");
}

class ReportPanel : public ::testing::Test
{
protected:
    ReportWorld world;
    std::vector<std::string> announced;

    // The caller owns the panel and holds it in a local pointer, so the panel is gone before the
    // list its slot writes to. qOverload is needed because sigDataChange exists with a message and
    // with a text.
    CReportPageObj* makePanel()
    {
        auto* panel = new CReportPageObj(0);
        QObject::connect(panel, qOverload<data::IMessagePtr>(&CReportPageObj::sigDataChange), panel,
                         [this](data::IMessagePtr message) {
                             auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(message);
                             // A message that is null or no instrument is recorded as the word
                             // null, so an announcement without an instrument can be told from no
                             // announcement.
                             announced.push_back(instrument ? instrument->base().instr_code() : std::string("null"));
                         });
        return panel;
    }
    // The position in the argument list becomes the record's number, starting at 0. The store is
    // keyed by exchange and code, so this number is what carries the intended order of the watch
    // list.
    void watch(const std::vector<std::pair<int, std::string>>& codes)
    {
        int i = 0;
        for (const auto& [exchange, code] : codes) {
            auto record = std::make_shared<datacenter::CCustomCode>();
            record->set_exchange(exchange);
            record->set_instr_code(code);
            record->set_no(i);
            world.user()->setData(typeId<datacenter::CCustomCode>(), std::to_string(exchange) + code, record);
            ++i;
        }
    }
};

TEST_F(ReportPanel, EmptyListsGiveTheHangSengMainContract)
{
    std::unique_ptr<CReportPageObj> panel(makePanel());
    panel->refresh();
    EXPECT_EQ(announced, std::vector<std::string>{"HSImain"});
    EXPECT_TRUE(panel->codeSet());
    EXPECT_TRUE(panel->getParam().isEmpty());
    // The second refresh must not announce again: the panel already has its instrument, and the
    // list stays at one entry.
    panel->refresh();
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ReportPanel, TheFirstKnownWatchListEntryWins)
{
    // The unknown 09999 has number 0 and would come first. It has to be skipped, not announced as
    // null, and must not send the panel back to its default contract.
    watch({{15, "09999"}, {15, "00700"}});
    std::unique_ptr<CReportPageObj> panel(makePanel());
    panel->refresh();
    EXPECT_EQ(announced, std::vector<std::string>{"00700"});
}

TEST_F(ReportPanel, AnInstrumentDispatchedBeforeTheFirstActivationIsKept)
{
    std::unique_ptr<CReportPageObj> panel(makePanel());
    panel->slotInstrumentDataChange(world.find(36, "AAPL"));
    panel->refresh();
    // Nothing is announced, because the instrument came from outside and a default chosen by
    // refresh would have replaced it. AAPL must still be on the current page.
    EXPECT_TRUE(announced.empty());
    ASSERT_NE(panel->quotePage()->currentPage(), nullptr);
    EXPECT_EQ(panel->quotePage()->currentPage()->instrument()->base().instr_code(), "AAPL");
    // Keys and prices from the children climb as the group's signals.
    QString price;
    QObject::connect(panel.get(), qOverload<QString>(&CReportPageObj::sigDataChange), panel.get(),
                     [&price](QString text) { price = text; });
    int trading = 0;
    QObject::connect(panel.get(), &CReportPageObj::sigShowTradingPage, panel.get(), [&trading](int i) { trading = i; });
    EXPECT_TRUE(panel->handleMsg(5, 5000010, 0, QStringLiteral("12.340"), nullptr));
    EXPECT_EQ(price, QStringLiteral("12.340"));
    EXPECT_TRUE(panel->handleMsg(5, 5000002, 0, QString(), nullptr));
    EXPECT_EQ(trading, 2);
    // The key SEHK_00005 is resolved to its instrument before it is announced. SEHK_NONE resolves
    // to nothing and is announced all the same, as null, so listeners must expect an empty
    // message.
    panel->handleMsg(5000009, static_cast<std::uint32_t>(-1), 0, QStringLiteral("SEHK_00005"), nullptr);
    panel->handleMsg(5000009, static_cast<std::uint32_t>(-1), 0, QStringLiteral("SEHK_NONE"), nullptr);
    EXPECT_EQ(announced, (std::vector<std::string>{"00005", "null"}));
}

// A price clicked in a page's order book or ticks climbs out of the page's scroll area to the
// panel, which hands it to the ticket of its group: the area's viewport ends no chain.
TEST_F(ReportPanel, APriceClickedInTheBookOrTheTicksLeavesThePanel)
{
    for (const auto& [exchange, code] : std::vector<std::pair<int, const char*>>{{15, "00700"}, {36, "AAPL"}, {16, "HSImain"}}) {
        // Adds the code to each failure message, since the same checks run for three instruments.
        SCOPED_TRACE(code);
        std::unique_ptr<CReportPageObj> panel(makePanel());
        panel->slotInstrumentDataChange(world.find(exchange, code));
        panel->refresh();
        QStringList prices;
        QObject::connect(panel.get(), qOverload<QString>(&CReportPageObj::sigDataChange), panel.get(),
                         [&prices](QString text) { prices << text; });
        // Also checks that the chosen page is of the kind with an order book; the other lookups
        // search below it at any depth.
        auto* page = dynamic_cast<CBookQuotePageWidget*>(panel->quotePage()->currentPage());
        ASSERT_NE(page, nullptr);
        auto* book = page->findChild<CPositionWidget*>();
        ASSERT_NE(book, nullptr);
        // Book and ticks send different prices, so the final list shows that both got out of the
        // scroll area, once each and in order.
        book->slotItemClicked(QStringLiteral("12.340"));
        auto* ticks = page->findChild<CTickByTickWidget*>();
        ASSERT_NE(ticks, nullptr);
        ticks->slotItemClicked(QStringLiteral("12.350"));
        EXPECT_EQ(prices, (QStringList{QStringLiteral("12.340"), QStringLiteral("12.350")}));
    }
}

TEST_F(ReportPanel, DeactivationReleasesActivationSubscribesAndTheTickFindsNothingPending)
{
    std::unique_ptr<CReportPageObj> panel(makePanel());
    panel->slotInstrumentDataChange(world.find(15, "00700"));
    panel->setActive(true);
    // Counted after the first activation, so the checks below do not depend on how many calls
    // building and activating the panel took.
    const size_t before = world.proxy->calls.size();
    panel->setActive(false);
    ASSERT_EQ(world.proxy->calls.size(), before + 1);
    EXPECT_FALSE(world.proxy->calls.back().subscribe);
    // While the panel is inactive a tick must not subscribe again, so the count stays at the one
    // release.
    panel->timerTick(1);
    EXPECT_EQ(world.proxy->calls.size(), before + 1);
    panel->setActive(true);
    ASSERT_EQ(world.proxy->calls.size(), before + 2);
    EXPECT_TRUE(world.proxy->calls.back().subscribe);
    EXPECT_EQ(world.proxy->calls.back().codes.at(2), std::vector<std::string>{"00700"});
    // Colours reach the header of the page.
    panel->slotSettingDataChanged(5000006, 1);
    world.user()->setData(typeId<pbq::QuoteSnapshot>(), "SEHK_00700_0", snapshotOf(15, "00700", 1, 0, 12345));
    auto* stock = panel->quotePage()->stockPage();
    ASSERT_TRUE(norva::test::spinUntil([&] { return stock->header()->arrowKey() == QStringLiteral("norva_ico_green_up"); }));
}

}  // namespace
}  // namespace norva::pylon::ui
