// The order book of the instrument pages and its broker queue over the test world: prices and
// ratios as shown, the levels a shorter or one-sided book leaves, the pending-order marks, the
// level choice and arrangement, the clicked price, and the broker rows by level and language.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "ayers_data.pb.h"
#include "client_msg_def.pb.h"
#include "common/net/log_capture.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/account_data.h"
#include "report_test_support.h"
#include "support/recording_host.h"
#include "support/spin_until.h"
#include "trade_msg_def.pb.h"
#include "ui/common/gear_selector_widget.h"
#include "ui/common/hpf_broker_table.h"
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"
#include "ui/uiPannel/report/broker_widget.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"
#include "ui/uiPannel/report/quote_page_widget.h"
#include "ui/uiPannel/report/quote_reference.h"
#include "ui/uiPannel/report/report_page_obj.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using test::ReportWorld;

// Only the settlement price is filled, as that is what the book compares its prices with. It is
// scaled like the prices: 12000 at precision 1 is 1200.0.
std::shared_ptr<pbq::QuoteSnapshot> futureSnapshot(std::int64_t settlement)
{
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(pbc::HKFE);
    snapshot->mutable_common_info()->set_instr_code("HSImain");
    snapshot->mutable_future()->set_settlement_price(settlement);
    return snapshot;
}

// A book of the instrument: bids and asks as (price, volume) pairs, best first.
std::shared_ptr<pbq::QuoteOrderBookData> bookOf(int exchange, const std::string& code, int precision,
                                                const std::vector<std::pair<std::int64_t, std::uint64_t>>& bids,
                                                const std::vector<std::pair<std::int64_t, std::uint64_t>>& asks)
{
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    book->mutable_common_info()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    book->mutable_common_info()->set_instr_code(code);
    book->mutable_common_info()->set_precision(static_cast<std::uint32_t>(precision));
    for (const auto& [price, volume] : bids) {
        auto* entry = book->mutable_order_book()->add_bids_data();
        entry->set_price(price);
        entry->set_volume(volume);
        entry->set_order_count(2);
    }
    for (const auto& [price, volume] : asks) {
        auto* entry = book->mutable_order_book()->add_asks_data();
        entry->set_price(price);
        entry->set_volume(volume);
        entry->set_order_count(3);
    }
    return book;
}

// The best level comes first and the step gives the side: ladder(12340, -10, 5) runs 12340, 12330
// down to 12300, which at precision 1 reads 1234.0 to 1230.0. The volumes grow from 100 by 100.
std::vector<std::pair<std::int64_t, std::uint64_t>> ladder(std::int64_t best, int step, int count)
{
    std::vector<std::pair<std::int64_t, std::uint64_t>> levels;
    for (int i = 0; i < count; ++i) {
        levels.emplace_back(best + step * i, 100 * static_cast<std::uint64_t>(i + 1));
    }
    return levels;
}

// The column must have at least as many items as rows are asked for. Item 0 is the top row, so the
// list reads from top to bottom.
QStringList prices(CBuySellWidget* column, int rows)
{
    QStringList out;
    for (int i = 0; i < rows; ++i) {
        out << column->item(i)->priceText();
    }
    return out;
}

// The world is declared first and so outlives the widgets: the destructor body deletes the host,
// and the book as its child, before the members are destroyed.
class OrderBook : public ::testing::Test
{
protected:
    OrderBook()
    {
        host = new norva::test::CRecordingHost;
        book = new CPositionWidget(CPositionWidget::kFuturesPage, host);
        host->resize(600, 500);
        future = world.find(pbc::HKFE, "HSImain");
        // The precision of 1 matches the books and orders made here, so 12345 means 1234.5
        // throughout.
        future->set_precision(1);
    }
    ~OrderBook() override { delete host; }

    // The instrument comes first and its snapshot second. Both have to be in place before a book
    // is drawn, so tests that expect prices begin with this call.
    void showFuture()
    {
        book->updateInstInfo(future);
        book->updateSnapShot(futureSnapshot(12000));
    }

    ReportWorld world;
    norva::test::CRecordingHost* host = nullptr;
    CPositionWidget* book = nullptr;
    std::shared_ptr<pbc::InstrumentInfo> future;
};

// Futures and options keep their precision, a US stock reads the decimals of its tick (two, four
// below a dollar), everything else three.
TEST(QuotePriceText, EachKindReadsItsDecimals)
{
    struct Case
    {
        std::int64_t price;
        int precision;
        int category;
        int exchange;
        const char* text;
    };
    // Worked through: 123400 at precision 4 is 12.34 and a Hong Kong stock shows it as 12.340. 457
    // at precision 3 is 0.457, below a dollar, so four decimals give 0.4570. Exactly 1.00 already
    // counts as a dollar and gets two.
    for (const Case& c : {Case{12345, 1, 2, pbc::HKFE, "1234.5"}, Case{123456, 2, 2, pbc::HKFE, "1234.56"},
                          Case{1234, 3, 1, pbc::SEHK, "1.234"}, Case{123400, 4, 1, pbc::SEHK, "12.340"},
                          Case{505, 2, 4, pbc::HKFE, "5.05"}, Case{12345, 1, 8, pbc::SEHK, "1234.500"},
                          Case{232910, 3, 1, pbc::NASDAQ, "232.91"}, Case{4567, 4, 1, pbc::NYSE, "0.4567"},
                          Case{457, 3, 1, pbc::ASE, "0.4570"}, Case{1000, 3, 1, pbc::NASDAQ, "1.00"}}) {
        EXPECT_EQ(quotePriceText(c.price, c.precision, c.category, c.exchange), QString::fromLatin1(c.text)) << c.price;
    }
}

TEST_F(OrderBook, PricesAtThePrecisionAndTheBestVolumesRatio)
{
    showFuture();
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 50}}, {{12350, 50}}));
    EXPECT_EQ(book->column(0, 1)->item(0)->priceText(), QStringLiteral("1234.5"));
    EXPECT_EQ(book->column(0, 2)->item(0)->priceText(), QStringLiteral("1235.0"));
    // Against the settlement price 1200.0 both are rises.
    EXPECT_EQ(book->column(0, 1)->item(0)->priceState(), 0);
    // Each arrangement has a ratio bar of its own, and both must follow every book, whichever of
    // them is on screen.
    for (int direction : {0, 1}) {
        EXPECT_EQ(book->ratioBar(direction)->buyText(), QStringLiteral("50.00%"));
        EXPECT_EQ(book->ratioBar(direction)->sellText(), QStringLiteral("50.00%"));
    }
    // The bid volume is 0 of 80 in total, so the split is 0 to 100 percent.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 0}}, {{12350, 80}}));
    EXPECT_EQ(book->ratioBar(0)->buyText(), QStringLiteral("0.00%"));
    EXPECT_EQ(book->ratioBar(0)->sellText(), QStringLiteral("100.00%"));
    // With no volume on either side there is no total to divide by, and the bar falls back to an
    // even split.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 0}}, {{12350, 0}}));
    EXPECT_EQ(book->ratioBar(1)->buyText(), QStringLiteral("50.00%"));

    // A stock's levels show three decimals whatever the book's precision.
    const auto stock = world.find(pbc::SEHK, "00700");
    book->updateInstInfo(stock);
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    // A stock is compared with its previous close, so its snapshot fills the stock part where the
    // future's fills the settlement price.
    snapshot->mutable_stock()->set_preclose(3800);
    book->updateSnapShot(snapshot);
    // 3802 at precision 1 is 380.2, padded to 380.200 for a stock.
    book->updateOrderBook(bookOf(pbc::SEHK, "00700", 1, {{3802, 100}}, {{3804, 100}}));
    EXPECT_EQ(book->column(0, 1)->item(0)->priceText(), QStringLiteral("380.200"));
}

TEST_F(OrderBook, TheVerticalBookHasTheBestAskAtTheBottomNextToTheBestBid)
{
    showFuture();
    book->setDirection(1);
    book->setLevelCount(5);
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, ladder(12340, -10, 5), ladder(12350, 10, 5)));
    // The first index of column() is the arrangement, 0 side by side and 1 stacked, and the second
    // the side, 1 for bids and 2 for asks. Stacked asks run backwards, with the best in the last
    // item, right above the best bid.
    EXPECT_EQ(prices(book->column(1, 2), 5),
              (QStringList{"1239.0", "1238.0", "1237.0", "1236.0", "1235.0"}));
    EXPECT_EQ(prices(book->column(1, 1), 5), (QStringList{"1234.0", "1233.0", "1232.0", "1231.0", "1230.0"}));
    // The arrangement that is not chosen is filled as well, and there the asks keep the best price
    // on top.
    EXPECT_EQ(prices(book->column(0, 2), 5), (QStringList{"1235.0", "1236.0", "1237.0", "1238.0", "1239.0"}));
}

TEST_F(OrderBook, PanelHeightFollowsLevelsAndArrangement)
{
    showFuture();
    struct Case
    {
        int levels;
        int horizontal;
        int vertical;
    };
    // From 5 to 10 levels the side-by-side book grows by 100 pixels and the stacked one by 197,
    // about twice as much, as the stacked one adds rows for both sides.
    for (const Case& c : {Case{1, 115, 122}, Case{5, 176, 251}, Case{10, 276, 448}}) {
        book->setDirection(0);
        // Height depends on the level count and the arrangement together, so it must be worked out
        // again after either change. Turning the book must leave the level count alone.
        book->setLevelCount(c.levels);
        EXPECT_EQ(book->height(), c.horizontal) << c.levels;
        book->setDirection(1);
        EXPECT_EQ(book->height(), c.vertical) << c.levels;
        EXPECT_EQ(book->levelCount(), c.levels);
    }
}

TEST_F(OrderBook, AShorterOrOneSidedBookLeavesNoEarlierPriceOnScreen)
{
    showFuture();
    book->setLevelCount(5);
    // A full book of five levels goes in first, so that there are earlier prices which the shorter
    // book could leave behind.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, ladder(12340, -10, 5), ladder(12350, 10, 5)));
    // Three bids against four asks: each side has to clear its own tail, so the first "--" falls
    // on a different row on the two sides.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, ladder(12340, -10, 3), ladder(12350, 10, 4)));
    EXPECT_EQ(prices(book->column(0, 1), 5), (QStringList{"1234.0", "1233.0", "1232.0", "--", "--"}));
    EXPECT_EQ(prices(book->column(0, 2), 5), (QStringList{"1235.0", "1236.0", "1237.0", "1238.0", "--"}));
    // The vertical ask column: level 5 at the top is empty, the best at the bottom.
    EXPECT_EQ(prices(book->column(1, 2), 5), (QStringList{"--", "1238.0", "1237.0", "1236.0", "1235.0"}));

    // Only asks: they are shown, the bids are all empty.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {}, ladder(12360, 10, 2)));
    EXPECT_EQ(prices(book->column(0, 2), 3), (QStringList{"1236.0", "1237.0", "--"}));
    EXPECT_EQ(prices(book->column(0, 1), 2), (QStringList{"--", "--"}));
    // Without bids the buying side has no volume at all, so the asks take the whole bar.
    EXPECT_EQ(book->ratioBar(0)->buyText(), QStringLiteral("0.00%"));
}

// A level at no price (0 or below: a book around an untraded last of 0) is no level: no price
// below 0 reaches the book, the levels at a price stay.
TEST_F(OrderBook, ALevelAtNoPriceIsNotShown)
{
    showFuture();
    book->setLevelCount(5);
    // The bids are 10, 0 and -10, that is 1.0, 0.0 and -1.0. Only the first is above 0 and stays,
    // the other two rows read "--". The asks from 20 to 40 are all shown.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, ladder(10, -10, 3), ladder(20, 10, 3)));
    EXPECT_EQ(prices(book->column(0, 1), 3), (QStringList{"1.0", "--", "--"}));
    EXPECT_EQ(prices(book->column(0, 2), 3), (QStringList{"2.0", "3.0", "4.0"}));
}

TEST_F(OrderBook, ABookBeforeTheSnapshotOrWithoutExchangeIsStoredNotShown)
{
    book->updateInstInfo(future);
    // The instrument is known here but no snapshot has come yet, so the book must not be drawn.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 5}}, {{12350, 5}}));
    EXPECT_NE(book->column(0, 1)->item(0)->priceText(), QStringLiteral("1234.5"));
    book->updateSnapShot(futureSnapshot(12000));
    // Now the snapshot is there, but the book carries exchange 0 and is still held back.
    book->updateOrderBook(bookOf(0, "HSImain", 1, {{12345, 5}}, {{12350, 5}}));
    EXPECT_NE(book->column(0, 1)->item(0)->priceText(), QStringLiteral("1234.5"));
    // The stored book is shown by the next level choice once it can be.
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 5}}, {{12350, 5}}));
    EXPECT_EQ(book->column(0, 1)->item(0)->priceText(), QStringLiteral("1234.5"));
}

TEST_F(OrderBook, AClickedPriceGoesUpAsTheTicketsPriceAndThePanelHandsItOn)
{
    showFuture();
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 5}}, {{12350, 5}}));
    host->show();
    CBuySellItem* bid = book->column(0, 1)->item(0);
    // The click is aimed at the middle of the item's rectangle, so the host has to be on screen
    // and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
    QTest::mouseClick(bid, Qt::LeftButton, Qt::NoModifier, bid->rect().center());
    const auto sent = host->of(5);
    ASSERT_FALSE(sent.empty());
    // The message carries the price as the text that is displayed, not as the scaled number 12345.
    EXPECT_EQ(sent.back().w, 5000010u);
    EXPECT_EQ(sent.back().l, 0u);
    EXPECT_EQ(sent.back().text, QStringLiteral("1234.5"));

    CReportPageObj panel(0);
    // sigDataChange is overloaded, so the spy has to name the version that takes a QString.
    QSignalSpy spy(&panel, qOverload<QString>(&CReportPageObj::sigDataChange));
    // The panel is handed the same message that the book sent above. The two halves of the path
    // are checked separately, tied together by the same numbers and text.
    EXPECT_TRUE(panel.handleMsg(5, 5000010, 0, QStringLiteral("1234.5"), nullptr));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("1234.5"));
}

// Orders in the logged-in account's store mark the levels they rest on.
class PendingMarks : public OrderBook
{
protected:
    // The base fixture has already made the book at this point. The account becomes the current
    // one before any test subscribes, since the book finds the order store through the current
    // account.
    PendingMarks()
    {
        account = std::make_shared<datacenter::CAccountData>(100);
        world.center->setCurrentAccount(account);
    }

    // Orders are stored under their number, so publishing the same number again replaces the
    // order. Price and precision are scaled like the book's, which is what lets 12345 meet the
    // level at 1234.5.
    void publish(const std::string& number, int state, int direct, std::int64_t price, const std::string& code)
    {
        auto order = std::make_shared<norva::trade_gateway::FutureOrderInfo>();
        order->set_order_no(number);
        order->set_state(static_cast<norva::trade_gateway::OrderStatusType>(state));
        order->set_direct(static_cast<norva::trade_gateway::BSDirectType>(direct));
        order->set_price(price);
        order->set_precision(1);
        order->set_instr_code(code);
        account->setData(datacenter::recordTypeId<norva::trade_gateway::FutureOrderInfo>(), number, order);
    }
    // Only the best bid of the side-by-side book is looked at: 1 means that an own order rests
    // there, 0 that none does.
    int bidMark() const { return book->column(0, 1)->item(0)->ownOrderFlag(); }

    std::shared_ptr<datacenter::CAccountData> account;
};

TEST_F(PendingMarks, OnlyAPendingOrderOfThisSideAndInstrumentMarksItsLevel)
{
    showFuture();
    book->slotPendingOerderSub(bussiness::IAS_LOGGED_IN, QString());
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 5}}, {{12350, 5}}));
    struct Case
    {
        const char* name;
        int state;
        int direct;
        const char* code;
        int mark;
    };
    // Direction 1 is a buy and 2 a sell. All the cases sit at the bid's price, so the state, the
    // side or the code alone decides. The first one sets the mark, and the second must take it off
    // again.
    for (const Case& c : {Case{"pending buy", 1, 1, "HSImain", 1}, Case{"sell at the bid", 1, 2, "HSImain", 0},
                          Case{"filled (7)", 7, 1, "HSImain", 0}, Case{"another contract", 1, 1, "MHImain", 0}}) {
        publish("A1", c.state, c.direct, 12345, c.code);
        ASSERT_TRUE(norva::test::spinUntil([&] { return bidMark() == c.mark; }, 2000)) << c.name;
        // A case that expects 0 may find it there before the order has been handled. Running the
        // pending events and checking again catches a wrong mark that comes late.
        QApplication::processEvents();
        EXPECT_EQ(bidMark(), c.mark) << c.name;
    }
}

TEST_F(PendingMarks, AnOrderStoredBeforeTheBookMarksTheFirstBook)
{
    showFuture();
    book->slotPendingOerderSub(bussiness::IAS_LOGGED_IN, QString());
    // State 2 counts as pending too, like state 1. There is no level at this price yet, so the
    // order must be remembered until the first book arrives.
    publish("B1", 2, 1, 12345, "HSImain");
    QApplication::processEvents();
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 5}}, {{12350, 5}}));
    EXPECT_EQ(bidMark(), 1);
}

TEST_F(PendingMarks, EachReloadReplacesTheSubscriptionsAndForgetsThePreviousAccountsOrders)
{
    showFuture();
    QSignalSpy spy(book, &CPositionWidget::sigInfoData);
    // The slot runs three times and two subscriptions must be left, so each run drops those of the
    // run before. If they piled up, one stored order would be reported several times.
    book->slotPendingOerderSub(bussiness::IAS_LOGGED_IN, QString());
    book->slotPendingOerderSub(bussiness::IAS_LOGGED_IN, QString());
    book->slotPendingOerderSub(bussiness::IAS_LOADING_ACCOUNT, QString());
    EXPECT_EQ(book->orderSubscriptionCount(), 2u);
    publish("C1", 1, 1, 12345, "HSImain");
    // The count is read straight after the store without running the event loop, so the signal
    // goes out during the call that stores the order. The mark itself is allowed to come later and
    // is waited for.
    EXPECT_EQ(spy.count(), 1);
    book->updateOrderBook(bookOf(pbc::HKFE, "HSImain", 1, {{12345, 5}}, {{12350, 5}}));
    ASSERT_TRUE(norva::test::spinUntil([&] { return bidMark() == 1; }, 2000));

    // Another account logged in: its store has no order, the old mark goes.
    auto other = std::make_shared<datacenter::CAccountData>(100);
    world.center->setCurrentAccount(other);
    book->slotPendingOerderSub(bussiness::IAS_LOGGED_IN, QString());
    // The old mark must be gone when the slot returns, as no events are run in between.
    EXPECT_EQ(bidMark(), 0);
    // publish() writes to the fixture's account, which is no longer the current one. The mark
    // staying at 0 shows that the book has let go of that store.
    publish("C2", 1, 1, 12345, "HSImain");
    QApplication::processEvents();
    EXPECT_EQ(bidMark(), 0);
}

TEST_F(OrderBook, AUsStockHasOneLevelAndNoLevelChoice)
{
    const auto us = world.find(pbc::NASDAQ, "AAPL");
    // Five levels are chosen before the US stock comes, so it can be seen that the choice is kept
    // while a single level is drawn.
    book->setLevelCount(5);
    QSignalSpy counts(book, &CPositionWidget::sigCountChanged);
    book->updateInstInfo(us);
    EXPECT_TRUE(book->isUsStockMode());
    // No change of count may be announced: the single level belongs to this kind of stock and is
    // not a choice of the user.
    EXPECT_EQ(counts.count(), 0);
    EXPECT_EQ(book->levelCount(), 5);
    // 115 is the height of a side-by-side book with one level, although levelCount() still says 5.
    EXPECT_EQ(book->height(), 115);
    // The host is never shown here, so isVisible() would be false for both rows. isVisibleTo(book)
    // tells whether a row would appear if the book did.
    EXPECT_TRUE(book->column(0, 1)->item(0)->isVisibleTo(book));
    EXPECT_FALSE(book->column(0, 1)->item(1)->isVisibleTo(book));
    book->handleMsg(5, CPositionWidget::kLevelButtonId, 0, QString(), nullptr);
    EXPECT_FALSE(book->levelSelector()->isVisible());
    EXPECT_FALSE(book->column(0, 1)->item(0)->showsCount());
}

TEST_F(OrderBook, AHongKongLevelOneStockShowsTheRemainingCountAndOneLevel)
{
    world.world.setRights({{"HK_STOCK", "DELAYED"}});
    // The right and the remaining count are set before the instrument, because the book is
    // expected to show them as soon as updateInstInfo returns.
    world.user()->setHKLevel1Count(17);
    const auto stock = world.find(pbc::SEHK, "00700");
    // This is the precondition of the rest: if the right did not resolve to level 1, the badge and
    // the single level would have nothing to rest on.
    ASSERT_EQ(world.user()->getMarketRightLevel(stock, false), 1);
    book->updateInstInfo(stock);
    EXPECT_FALSE(book->countBadge()->isHidden());
    EXPECT_EQ(book->countBadge()->text(), QStringLiteral("剩余17"));
    // Here the level count itself drops to 1, unlike with a US stock, where the earlier choice
    // remains in levelCount().
    EXPECT_EQ(book->levelCount(), 1);
    book->handleMsg(5, CPositionWidget::kLevelButtonId, 0, QString(), nullptr);
    EXPECT_FALSE(book->levelSelector()->isVisible());
}

TEST_F(OrderBook, ChoicesReachTheSwitcherThroughThePage)
{
    CQuotePageWidget switcher;
    CFutureQuotePageWidget* page = switcher.futurePage();
    page->SetCode(world.find(pbc::HKFE, "HSImain"));
    QSignalSpy counts(page, &CQuotePageBaseWidget::sigCountChanged);
    QSignalSpy directions(page, &CQuotePageBaseWidget::sigDirectionChanged);
    // The argument is the position in the selector and not a number of levels: position 2 yields
    // 10. Only the last signal is compared, so it does not matter how many the first choice sends.
    page->orderBook()->slotGearSelectorItemClicked(1);
    page->orderBook()->slotGearSelectorItemClicked(2);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last().at(0).toInt(), 10);
    page->orderBook()->slotSelecDirItemClicked(1);
    ASSERT_FALSE(directions.isEmpty());
    EXPECT_EQ(directions.last().at(0).toInt(), 1);
    // The page must have taken over both choices itself, besides passing them on as signals.
    EXPECT_EQ(page->direction(), 1);
    EXPECT_EQ(page->levelCount(), 10);
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<pbq::PushBrokerSnapshot> brokers(int exchange, const std::string& code,
                                                 const std::vector<std::pair<int, std::vector<std::string>>>& bids,
                                                 const std::vector<std::pair<int, std::vector<std::string>>>& asks = {})
{
    auto push = std::make_shared<pbq::PushBrokerSnapshot>();
    push->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    push->set_code(code);
    // Both queues are filled by the same code. A level is added even when its list of codes is
    // empty, which lets a test push a level without brokers.
    const auto fill = [](auto* queue, const std::vector<std::pair<int, std::vector<std::string>>>& levels) {
        for (const auto& [position, codes] : levels) {
            auto* level = queue->Add();
            level->set_position(position);
            for (const std::string& id : codes) {
                auto* broker = level->add_brokes();
                broker->set_broker_code(id);
                // The pushed name starts with "pushed", so a test can tell it from a name looked
                // up in the broker records.
                broker->set_broker_name("pushed " + id);
            }
        }
    };
    fill(push->mutable_data()->mutable_queue_buy(), bids);
    fill(push->mutable_data()->mutable_queue_sell(), asks);
    return push;
}

// A plain copy of what one row shows, so that the expectations do not hold on to the model's rows
// while later snapshots change them.
struct BrokerRow
{
    std::string key;
    std::string label;
    std::string code;
    std::string name;
};

// Side 0 is the bid queue and side 1 the ask queue. As the cast is not checked, the model may hold
// only CHpfBrokerData rows.
std::vector<BrokerRow> rowsOf(CBrokerWidget& widget, int side)
{
    std::vector<BrokerRow> out;
    for (const auto& entry : widget.model(side)->viewRows()) {
        const auto* row = dynamic_cast<const CHpfBrokerData*>(entry.get());
        out.push_back({row->key().toStdString(), row->levelLabel(), row->brokerId(), row->brokerName()});
    }
    return out;
}

class BrokerQueue : public ::testing::Test
{
protected:
    BrokerQueue()
    {
        // Broker 1001 is the one code that the fixture stores, with a different name for each
        // language. Codes such as 9999 are left out on purpose of the lookup and have to use the
        // pushed name.
        auto record = std::make_shared<datacenter::BrokerInfo>();
        record->set_broker_code("1001");
        record->set_broker_name_cn("中文一");
        record->set_broker_name_tc("繁體一");
        record->set_broker_name_en("Broker One");
        world.user()->setData(datacenter::recordTypeId<datacenter::BrokerInfo>(), "1001", record);
        users()->setLanguage(0);
    }
    // The language belongs to a shared configuration object and the translator to the application,
    // so both would carry over into the next test. The destructor runs even when an ASSERT ends a
    // test early.
    ~BrokerQueue() override
    {
        users()->setLanguage(0);
        QCoreApplication::removeTranslator(&translator);
    }
    static cfg::CUserConfigureItem* users() { return cfg::CConfigureMgr::getInstance()->getUserItem(); }

    ReportWorld world;
    QTranslator translator;
};

TEST_F(BrokerQueue, EachBrokerIsARowAndALevelIsLabelledOnItsFirst)
{
    CBrokerWidget widget;
    widget.setInstrument(world.find(pbc::SEHK, "00700"));
    // Three brokers at level 1 and two at level 2 make five bid rows.
    widget.updateBrokerSnapshot(brokers(pbc::SEHK, "00700", {{1, {"1001", "2002", "3003"}}, {2, {"4004", "5005"}}},
                                        {{1, {"6006"}}, {3, {}}}));
    const auto bids = rowsOf(widget, 0);
    ASSERT_EQ(bids.size(), 5u);
    const std::vector<std::string> labels = {"买1", "", "", "买2", ""};
    for (std::size_t i = 0; i < bids.size(); ++i) {
        // The keys count on across the levels, 0 to 4, and do not start again at the second one.
        EXPECT_EQ(bids[i].key, std::to_string(i));
        EXPECT_EQ(bids[i].label, labels[i]) << i;
    }
    EXPECT_EQ(bids[0].name, "中文一");
    // An ask level without brokers gives no row.
    const auto asks = rowsOf(widget, 1);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].label, "卖1");

    // Fewer brokers: the surplus rows go, side by side.
    widget.updateBrokerSnapshot(brokers(pbc::SEHK, "00700", {{1, {"2002", "3003"}}}, {{1, {"6006"}}, {2, {"7007"}}}));
    ASSERT_EQ(rowsOf(widget, 0).size(), 2u);
    EXPECT_EQ(rowsOf(widget, 0)[0].code, "2002");
    EXPECT_EQ(rowsOf(widget, 1).size(), 2u);

    // Another exchange's snapshot of the same code changes nothing.
    widget.updateBrokerSnapshot(brokers(pbc::HKFE, "00700", {}, {}));
    EXPECT_EQ(rowsOf(widget, 0).size(), 2u);
}

TEST_F(BrokerQueue, AnUnknownCodeShowsThePushedNameAndSaysSo)
{
    CBrokerWidget widget;
    widget.setInstrument(world.find(pbc::SEHK, "00700"));
    // The lookup happens while the snapshot is taken in, so the capture has to be attached before
    // that call.
    auto capture = CLogCapture::attach();
    widget.updateBrokerSnapshot(brokers(pbc::SEHK, "00700", {{1, {"9999"}}}));
    const auto lines = capture->finish();
    ASSERT_EQ(rowsOf(widget, 0).size(), 1u);
    EXPECT_EQ(rowsOf(widget, 0)[0].name, "pushed 9999");
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find(" can not find broker info from data center, code=9999, defaultname=pushed 9999") !=
               std::string::npos;
    });
    EXPECT_TRUE(logged);
}

TEST_F(BrokerQueue, EnglishNamesAndLabelsFromTheLevelNumberBackAndForth)
{
    CBrokerWidget widget;
    widget.setInstrument(world.find(pbc::SEHK, "00700"));
    // Level 12 follows level 1 directly. Its label must come from the level's own number, as
    // counting the levels would make it 2.
    widget.updateBrokerSnapshot(brokers(pbc::SEHK, "00700", {{1, {"1001", "9999"}}, {12, {"2002"}}}));
    ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_en_US.qm")));
    QCoreApplication::installTranslator(&translator);
    // The names follow the configured language and the labels the installed translator, so both
    // are switched before retranslateUi rebuilds the rows. No new snapshot is pushed, so the
    // widget works from what it has kept.
    users()->setLanguage(2);
    widget.retranslateUi();
    auto rows = rowsOf(widget, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Broker One");
    // Broker 9999 has no record in any language and keeps its pushed name.
    EXPECT_EQ(rows[1].name, "pushed 9999");
    EXPECT_EQ(rows[0].label, "Bid1");
    EXPECT_EQ(rows[2].label, "Bid12");
    EXPECT_EQ(widget.title()->text(), QStringLiteral("Bid Brokers"));

    // Going back must restore the Chinese texts completely, which would fail if the labels were
    // translated from the text shown instead of being built anew.
    QCoreApplication::removeTranslator(&translator);
    users()->setLanguage(0);
    widget.retranslateUi();
    rows = rowsOf(widget, 0);
    EXPECT_EQ(rows[0].label, "买1");
    EXPECT_EQ(rows[2].label, "买12");
    EXPECT_EQ(rows[0].name, "中文一");
}

TEST_F(BrokerQueue, ThePopupsSideChoosesTitleAndTable)
{
    CBrokerPopupDlg popup(nullptr);
    popup.setSide(1);
    EXPECT_EQ(popup.brokerWidget()->title()->text(), QStringLiteral("卖盘经纪"));
    EXPECT_EQ(popup.brokerWidget()->currentPage(), 1);
    // -1 is no side. It is ignored, and the ask side chosen before stays.
    popup.setSide(-1);
    EXPECT_EQ(popup.getSide(), 1);
    popup.setSide(0);
    EXPECT_EQ(popup.brokerWidget()->title()->text(), QStringLiteral("买盘经纪"));
    EXPECT_EQ(popup.brokerWidget()->currentPage(), 0);
}

}  // namespace
}  // namespace norva::pylon::ui
