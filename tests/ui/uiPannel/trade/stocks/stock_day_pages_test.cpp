// The stock pages of the day (orders, deals, working orders) on the real data center: records
// published into the stock account's store reach them through their subscription, made on the real
// trade client's status 21 emitted from a thread of its own; the column texts, the market filter and
// the messages the working-order page sends.

#include <gtest/gtest.h>

#include "core/UiCore/Table/column_delegates.h"
#include "support/recording_host.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/stocks/day_deal_stocks_page.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_pages_support.h"
#include "ui/uiPannel/trade/stocks/today_order_stocks_page.h"

namespace {

using namespace stock_pages_test;
using norva::pylon::ui::CPendingOrderStocksPage;
using norva::pylon::ui::CTodayDealStocksPage;
using norva::pylon::ui::CTodayOrderStocksPage;
using norva::pylon::ui::CTradeListPage;
using norva::test::CRecordingHost;

// Two ways lead a record to a page here. Tests with started clients call follow() and then
// publish(), which arrives later and needs a wait; the others hand records to slotUpdateInfoData,
// whose effect they check at once.
class StockDayPagesTest : public StockPagesTest
{
protected:
    // The page subscribed through the client's 21, as in a running terminal.
    void follow(CTradeListPage& page)
    {
        // The status is emitted from another thread, so the subscription comes some time after
        // this call. A record published before it exists would not arrive live, hence the wait for
        // the count.
        emitStatus(21);
        ASSERT_TRUE(waitFor([&] { return page.subscriptionCount() == 1; }));
    }

    static QString cell(CTradeListPage& page, const char* key, int column)
    {
        // A missing row gives a marker text instead of a null access. That lets waitFor poll a
        // cell before its row exists, and a failed comparison says what was wrong.
        const auto row = page.model()->findRow(QString::fromLatin1(key));
        return row ? row->text(column) : QStringLiteral("<no row>");
    }

    static bool shows(CTradeListPage& page, const char* key, int rows)
    {
        // The model may still be null while the page is not built. Key and count are tested in one
        // go, since the count alone could be met by another row; a null key asks for the count
        // alone.
        return waitFor([&] { return page.model() != nullptr && page.model()->rowCount() == rows &&
                                    (key == nullptr || page.model()->findRow(QString::fromLatin1(key)) != nullptr); },
                       5000);
    }
};

TEST_F(StockDayPagesTest, TodayOrdersKeepOneRowPerOrderWithItsFirstCreationTime)
{
    startClients();
    stockAccount();
    CTodayOrderStocksPage page(services());
    follow(page);

    // The two records of O-1 differ in their creation time, 09:30:00 and then 09:31:59, which
    // shows which of them the row keeps.
    auto first = order("O-1", ag::SEHK, "00700", ag::NEW);
    first->set_create_time("2023-04-10 09:30:00");
    publish(first);
    ASSERT_TRUE(shows(page, "O-1", 1));
    auto filled = order("O-1", ag::SEHK, "00700", ag::FEX);
    filled->set_create_time("2023-04-10 09:31:59");
    filled->set_exec_qty(100);
    filled->set_updated_time("2023-04-10 09:32:00");
    publish(filled);
    // The row count is 1 before and after the second record, so the status text is what tells that
    // it has arrived.
    ASSERT_TRUE(waitFor([&] { return cell(page, "O-1", 3) == QStringLiteral("全部成交"); }, 5000));
    EXPECT_EQ(page.model()->rowCount(), 1);
    // The creation time stays that of the first record while quantity and update time follow the
    // second.
    EXPECT_EQ(cell(page, "O-1", 2), QStringLiteral("2023-04-10 09:30:00"));
    EXPECT_EQ(cell(page, "O-1", 8), QStringLiteral("100"));
    EXPECT_EQ(cell(page, "O-1", 14), QStringLiteral("2023-04-10 09:32:00"));
    // The store's record is the gateway's, untouched.
    const auto stored = store()->getDataAs<ag::QryClientOrderSubRsp>(dc::recordTypeId<ag::QryClientOrderSubRsp>(), "O-1");
    ASSERT_NE(stored, nullptr);
    // The row shows 09:30:00 and the store still gives 09:31:59, so the page must keep the first
    // time on its own side and not write it into the stored record.
    EXPECT_EQ(stored->create_time(), "2023-04-10 09:31:59");
    // Cancelled and rejected orders stay listed; a US order is not the Hong Kong page's.
    publish(order("O-2", ag::SEHK, "00005", ag::CAN));
    auto rejected = order("O-3", ag::SEHK, "00005", ag::REJ);
    rejected->set_reject_reason("price out of range");
    publish(rejected);
    publish(order("U-1", ag::NASDAQ, "AAPL", ag::NEW));
    // Three rows: O-1, O-2 and O-3.
    ASSERT_TRUE(shows(page, "O-3", 3));
    EXPECT_EQ(cell(page, "O-3", 15), QStringLiteral("price out of range"));
    EXPECT_EQ(page.model()->findRow(QStringLiteral("U-1")), nullptr);
    // Status 12 empties the page and keeps the subscription.
    emitStatus(12);
    ASSERT_TRUE(shows(page, nullptr, 0));
    EXPECT_EQ(page.subscriptionCount(), 1u);
}

TEST_F(StockDayPagesTest, TodayOrderColumnsPerMarket)
{
    stockAccount();
    CTodayOrderStocksPage page(services());
    // Nothing is subscribed in this test, so the page is built by hand before records are given to
    // it.
    page.ensureSetUp();
    // One case per row. The extended flag reads "--" on Hong Kong even when it is 1; on the US
    // market 1 and 2 give the two words for allowed and not allowed.
    struct
    {
        int exchange;
        const char* code;
        double price;
        double average;
        int extended;
        const char* codeText;
        const char* priceText;
        const char* averageText;
        const char* extendedText;
        const char* name;
    } cases[] = {
        // Prices at the market's decimals (3 in Hong Kong, 2 in the US), whatever the step at them.
        {ag::SEHK, "00005", 0.40, 0.41, 0, "00005.HK", "0.400", "0.410", "--", "汇丰控股"},
        {ag::SEHK, "00005", 0.45, 0.52, 0, "00005.HK", "0.450", "0.520", "--", "汇丰控股"},
        {ag::SEHK, "00005", 12.0, 12.06, 0, "00005.HK", "12.000", "12.060", "--", "汇丰控股"},
        {ag::SEHK, "00005", 150.0, 150.3, 1, "00005.HK", "150.000", "150.300", "--", "汇丰控股"},
        {ag::NASDAQ, "AAPL", 189.5, 189.456, 1, "AAPL.US", "189.50", "189.46", "允许", "苹果"},
        {ag::NYSE, "AAPL", 189.5, 189.4, 2, "AAPL.US", "189.50", "189.40", "不允许", "苹果"},
        // Unknown to the contract data: the market's decimals still, and the record's own name.
        {ag::SEHK, "09999", 1.0, 1.23456, 0, "09999.HK", "1.000", "1.235", "--", "自带名称"},
    };
    // Numbers the keys C-1 to C-7, so that each case has a row of its own, and names the case in a
    // failure.
    int n = 0;
    for (const auto& c : cases) {
        // The market has to be set before the record is handed over, because the page leaves out
        // orders of other markets.
        page.SetExType(c.exchange == ag::SEHK ? 15 : 17);
        auto record = order("C-" + std::to_string(++n), c.exchange, c.code, ag::PEX);
        record->set_price(c.price);
        record->set_exec_price(c.average);
        record->set_qty(300);
        record->set_extended_trading(static_cast<ag::ExtendedTradingFlag>(c.extended));
        // Every record carries this name, so a row showing the contract data's name proves that
        // the instrument takes precedence; 09999 has no instrument and falls back to it.
        record->set_product_name_gb("自带名称");
        record->set_order_validity(ag::GTC);
        record->set_order_type(ag::ENHANCED_PRICE_LMT_ODR);
        page.slotUpdateInfoData(record);
        const std::string key = record->order_no();
        EXPECT_EQ(cell(page, key.c_str(), 1), QString::fromUtf8(c.codeText)) << n;
        EXPECT_EQ(cell(page, key.c_str(), 5), QString::fromUtf8(c.priceText)) << n;
        // Averages are rounded to the market's decimals: 189.456 reads 189.46 and 1.23456 reads
        // 1.235.
        EXPECT_EQ(cell(page, key.c_str(), 7), QString::fromUtf8(c.averageText)) << n;
        EXPECT_EQ(cell(page, key.c_str(), 10), QString::fromUtf8(c.extendedText)) << n;
        EXPECT_EQ(cell(page, key.c_str(), 0), QString::fromUtf8(c.name)) << n;
        EXPECT_EQ(cell(page, key.c_str(), 3), QStringLiteral("部分成交")) << n;
        EXPECT_EQ(cell(page, key.c_str(), 4), QStringLiteral("买入")) << n;
        EXPECT_EQ(cell(page, key.c_str(), 11), QStringLiteral("长期有效")) << n;
        EXPECT_EQ(cell(page, key.c_str(), 12), QStringLiteral("--")) << n;
        EXPECT_EQ(cell(page, key.c_str(), 13), QStringLiteral("增强限价盘")) << n;
        // Beside its text the row keeps the plain number, which does not depend on the decimals
        // shown.
        EXPECT_EQ(page.model()->findRow(QString::fromStdString(key))->doubleValue(5), c.price) << n;
        EXPECT_EQ(page.model()->findRow(QString::fromStdString(key))->intValue(6), 300) << n;
        EXPECT_EQ(page.model()->findRow(QString::fromStdString(key))->textColor(4), skinColor("clr_rise")) << n;
    }
    // English without an instrument: nothing to name it by.
    norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(2);
    // C-7 was made while the language was 0 and has received no record since, so the name is
    // worked out when the cell is read and not when the row is made.
    EXPECT_EQ(cell(page, "C-7", 0), QStringLiteral("--"));
    page.slotUpdateInfoData(order("C-8", ag::SEHK, "00005", ag::NEW));
    EXPECT_EQ(cell(page, "C-8", 0), QStringLiteral("汇丰控股(en)"));
    // The settings object is shared by the whole process, so the language is put back for what
    // follows. The checks in between are EXPECTs, which don't leave the test early and skip this
    // line.
    norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(0);
    // The colour mode swaps the side colours of the rows shown.
    page.settingDataChanged(5000006, 1);
    // The side of this same row had the rise colour in the loop above; no new record is needed for
    // the change.
    EXPECT_EQ(page.model()->findRow(QStringLiteral("C-7"))->textColor(4), skinColor("clr_fall"));
}

// The row keys of the page's model in the order the table shows them.
QStringList shownOrder(CTradeListPage& page)
{
    QStringList keys;
    for (int i = 0; i < page.model()->rowCount(); ++i) {
        keys << page.model()->rowAt(i)->key();
    }
    return keys;
}

TEST_F(StockDayPagesTest, TodayOrdersListTheNewestFirstStoredAndLive)
{
    stockAccount();
    // Stored out of time order before the page was ever built or shown.
    const std::pair<const char*, const char*> stored[] = {
        {"T-1", "2023-04-10 09:35:20"}, {"T-2", "2023-04-10 10:02:11"}, {"T-3", "2023-04-10 09:41:05"}};
    // These go to the store alone: no page exists yet, so what it shows later can only come from
    // reading the store.
    for (const auto& [number, time] : stored) {
        auto record = order(number, ag::SEHK, "00700", ag::QUEUED);
        record->set_create_time(time);
        publish(record);
    }
    CTodayOrderStocksPage page(services());
    // Setting the market makes the page fill itself from the store.
    page.SetExType(15);
    // By time: 10:02:11, 09:41:05, 09:35:20.
    EXPECT_EQ(shownOrder(page), (QStringList{"T-2", "T-3", "T-1"}));
    // A live order of later and one of earlier take their places by time, not by arrival.
    for (const auto& [number, time] :
         {std::pair{"T-4", "2023-04-10 11:20:00"}, std::pair{"T-5", "2023-04-10 09:30:00"}}) {
        auto record = order(number, ag::SEHK, "00005", ag::NEW);
        record->set_create_time(time);
        page.slotUpdateInfoData(record);
    }
    // T-4 at 11:20:00 goes to the top and T-5 at 09:30:00 to the very end, although T-5 arrived
    // last.
    EXPECT_EQ(shownOrder(page), (QStringList{"T-4", "T-2", "T-3", "T-1", "T-5"}));
}

TEST_F(StockDayPagesTest, TodayDealsListWhatExecutedWhateverItsStateNow)
{
    startClients();
    stockAccount();
    CTodayDealStocksPage page(services());
    follow(page);

    // A new order without a fill is no deal, so it must not show. Its absence can't be waited for,
    // hence the second order that follows.
    publish(order("D-1", ag::SEHK, "00700", ag::NEW));
    // A later record proves the first was seen and dropped.
    auto marker = order("D-0", ag::SEHK, "00005", ag::FEX);
    marker->set_exec_qty(1);
    publish(marker);
    ASSERT_TRUE(shows(page, "D-0", 1));
    EXPECT_EQ(page.model()->findRow(QStringLiteral("D-1")), nullptr);
    auto partly = order("D-1", ag::SEHK, "00700", ag::PEX);
    partly->set_exec_qty(100);
    partly->set_exec_price(350.2);
    partly->set_price(350.2);
    partly->set_charge(12.5);
    partly->set_updated_time("2023-04-10 10:00:00");
    publish(partly);
    // Two rows, D-0 and D-1: the order that was dropped at first gets in once it has a fill.
    ASSERT_TRUE(shows(page, "D-1", 2));
    // Hong Kong's three decimals, as every other list shows 00700's prices (the step there is 0.2).
    EXPECT_EQ(cell(page, "D-1", 3), QStringLiteral("350.200"));
    EXPECT_EQ(cell(page, "D-1", 5), QStringLiteral("12.50"));
    auto full = order("D-1", ag::SEHK, "00700", ag::FEX);
    full->set_exec_qty(200);
    full->set_updated_time("2023-04-10 10:05:00");
    publish(full);
    // The executed quantity of a record is the order's total so far: after 100 and then 200 the
    // row reads 200, not 300.
    ASSERT_TRUE(waitFor([&] { return cell(page, "D-1", 4) == QStringLiteral("200"); }, 5000));
    EXPECT_EQ(page.model()->rowCount(), 2);
    EXPECT_EQ(cell(page, "D-1", 6), QStringLiteral("2023-04-10 10:05:00"));

    // A rebuild finds a partly filled order that was cancelled before the page saw it: its deal shows.
    auto cancelled = order("D-2", ag::SEHK, "00700", ag::CAN);
    cancelled->set_exec_qty(200);
    store()->setData(dc::recordTypeId<ag::QryClientOrderSubRsp>(), "D-2", cancelled);
    // The same state as D-2 but no executed quantity given, so the quantity and not the state
    // decides.
    auto never = order("D-3", ag::SEHK, "00700", ag::CAN);
    store()->setData(dc::recordTypeId<ag::QryClientOrderSubRsp>(), "D-3", never);
    // Written straight into the store, D-2 still reaches the subscribed page. Waiting for it first
    // keeps this late delivery from mixing with the rebuild that follows.
    ASSERT_TRUE(waitFor([&] { return page.model()->findRow(QStringLiteral("D-2")) != nullptr; }, 5000));
    page.SetExType(15);
    EXPECT_NE(page.model()->findRow(QStringLiteral("D-2")), nullptr);
    EXPECT_EQ(page.model()->findRow(QStringLiteral("D-3")), nullptr);
    // D-0, D-1 and D-2.
    EXPECT_EQ(page.model()->rowCount(), 3);
}

TEST_F(StockDayPagesTest, WorkingOrdersComeAndGoWithTheirCount)
{
    startClients();
    stockAccount();
    CRecordingHost host;
    auto* page = new CPendingOrderStocksPage(services(), &host);
    follow(*page);
    page->ensureSetUp();
    // Drops what the page sent while it was being built, so the counts below begin with the first
    // order.
    host.clear();

    // The values of l in the order the messages were sent: the history of the count, not just its
    // last state.
    const auto counts = [&] {
        std::vector<std::uint32_t> out;
        for (const auto& message : host.of(5000029)) {
            out.push_back(message.l);
        }
        return out;
    };
    publish(order("P-1", ag::SEHK, "00700", ag::QUEUED));
    ASSERT_TRUE(shows(*page, "P-1", 1));
    EXPECT_EQ(counts(), std::vector<std::uint32_t>{1});
    // Two buttons belong to each row, kept under the order's key.
    EXPECT_EQ(page->buttons()->buttonMap().value(QStringLiteral("P-1")).size(), 2);
    // A finished order never shown changes nothing and sends nothing.
    publish(order("P-2", ag::SEHK, "00700", ag::REJ));
    // An update of a shown order replaces it in place.
    auto moved = order("P-1", ag::SEHK, "00700", ag::PEX);
    moved->set_exec_qty(100);
    publish(moved);
    // P-2 was published before this update, so once the update shows, P-2 has been dealt with as
    // well, and the unchanged counts below speak for both.
    ASSERT_TRUE(waitFor([&] { return cell(*page, "P-1", 7) == QStringLiteral("100"); }, 5000));
    EXPECT_EQ(counts(), std::vector<std::uint32_t>{1});
    // Finished: the row goes and the count with it.
    publish(order("P-1", ag::SEHK, "00700", ag::FEX));
    ASSERT_TRUE(shows(*page, nullptr, 0));
    // One message for the order that came and one for its going; the update in between sent none.
    EXPECT_EQ(counts(), (std::vector<std::uint32_t>{1, 0}));
}

TEST_F(StockDayPagesTest, AUsPartFillWhoseRestWasCancelledIsNoLongerWorking)
{
    stockAccount();
    CRecordingHost host;
    auto* page = new CPendingOrderStocksPage(services(), &host);
    page->SetExType(17);
    // A partly filled order, which would count as working if it were not for its last action code.
    const auto usPart = [](const char* number, const char* action) {
        auto record = order(number, ag::NASDAQ, "AAPL", ag::PEX);
        record->set_exec_qty(5);
        record->set_last_order_action_code(action);
        return record;
    };
    page->slotUpdateInfoData(usPart("U-1", "Cancel"));
    EXPECT_EQ(page->model()->rowCount(), 0);
    // Compared exactly: another spelling still works.
    page->slotUpdateInfoData(usPart("U-2", "cancel"));
    page->slotUpdateInfoData(usPart("U-3", "Modify"));
    EXPECT_EQ(page->model()->rowCount(), 2);
    host.clear();
    // Unlike U-1, this order is already listed: the same rule now has to remove a row and report
    // the new count, which is 1 because U-2 stays.
    page->slotUpdateInfoData(usPart("U-3", "Cancel"));
    EXPECT_EQ(page->model()->rowCount(), 1);
    EXPECT_NE(page->model()->findRow(QStringLiteral("U-2")), nullptr);
    ASSERT_EQ(host.of(5000029).size(), 1u);
    EXPECT_EQ(host.of(5000029)[0].l, 1u);
    // On Hong Kong the rule does not apply (nor does the market).
    EXPECT_TRUE(norva::pylon::ui::isWorkingStockOrder(*[] {
        auto record = order("H-1", ag::SEHK, "00700", ag::PEX);
        record->set_last_order_action_code("Cancel");
        return record;
    }()));
    // The helper sets no extended trading flag, and on a US order that reads as not allowed.
    EXPECT_EQ(page->model()->findRow(QStringLiteral("U-2"))->text(11), QStringLiteral("不允许"));
}

TEST_F(StockDayPagesTest, TheAveragePriceReadsAlikeOnTheWorkingAndTheDayOrders)
{
    // An average of 0 means nothing has been filled and gives an empty text, not "0.00".
    struct Case
    {
        const char* name;
        int exchange;
        double price;
        double average;
        const char* text;
    } const cases[] = {
        {"no fill yet", ag::SEHK, 380.2, 0.0, ""},
        {"a Hong Kong fill, its instrument unknown", ag::SEHK, 380.2, 380.4, "380.400"},
        {"a US fill", ag::NASDAQ, 189.5, 189.456, "189.46"},
        {"a US order unfilled", ag::NASDAQ, 189.5, 0.0, ""},
    };
    for (const Case& c : cases) {
        auto record = order("A-1", c.exchange, c.exchange == ag::SEHK ? "00700" : "AAPL", ag::QUEUED);
        record->set_price(c.price);
        record->set_exec_price(c.average);
        // Built without an instrument, so the decimals can come from the order's market alone.
        const norva::pylon::ui::CPendingOrderStocksData working(record, nullptr);
        const norva::pylon::ui::CTodayOrderStocksData day(record, nullptr);
        // The average stands in column 6 of the working orders and in column 7 of the day's
        // orders; each is compared with the other as well as with the expected text.
        EXPECT_EQ(working.text(6), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(day.text(7), working.text(6)) << c.name;
    }
}

// A stock price reads alike on every list, the ticket, the form and the card: at its market's
// decimals, whatever list shows it and whether its instrument is known.
TEST_F(StockDayPagesTest, EveryListShowsAStockPriceAtItsMarketsDecimals)
{
    // The averages are chosen so that rounding shows: 390.266667 gives 390.267 at three decimals
    // and 199.994 gives 199.99 at two.
    struct Case
    {
        const char* name;
        int exchange;
        const char* code;
        double price;
        double average;
        const char* priceText;
        const char* averageText;
    } const cases[] = {
        {"Hong Kong at 390", ag::SEHK, "00700", 390.0, 390.0, "390.000", "390.000"},
        {"Hong Kong, an average of fills", ag::SEHK, "00700", 390.4, 390.266667, "390.400", "390.267"},
        {"Hong Kong under a cent", ag::SEHK, "00005", 0.405, 0.405, "0.405", "0.405"},
        {"NASDAQ", ag::NASDAQ, "AAPL", 200.0, 199.99, "200.00", "199.99"},
        {"NYSE", ag::NYSE, "AAPL", 199.99, 199.994, "199.99", "199.99"},
    };
    stockAccount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = order("X-1", c.exchange, c.code, ag::PEX);
        record->set_price(c.price);
        record->set_exec_price(c.average);
        record->set_exec_qty(100);
        // First a null instrument, then the one found in the contract data. Both passes expect the
        // same texts.
        for (const auto& instrument :
             {norva::pylon::ui::stock_rows::InstrumentPtr(),
              norva::pylon::ui::stock_rows::findInstrument(services().dataCenter.get(), c.exchange, c.code)}) {
            SCOPED_TRACE(instrument ? "known" : "unknown");
            const norva::pylon::ui::CPendingOrderStocksData working(record, instrument);
            const norva::pylon::ui::CTodayOrderStocksData day(record, instrument);
            const norva::pylon::ui::CTodayDealStocksData deal(record, instrument);
            EXPECT_EQ(working.text(4), QString::fromUtf8(c.priceText));
            EXPECT_EQ(working.text(6), QString::fromUtf8(c.averageText));
            EXPECT_EQ(day.text(5), QString::fromUtf8(c.priceText));
            EXPECT_EQ(day.text(7), QString::fromUtf8(c.averageText));
            // The deals list shows the average of the fills in its price column, not the price the
            // order was given.
            EXPECT_EQ(deal.text(3), QString::fromUtf8(c.averageText));
        }
    }
}

TEST_F(StockDayPagesTest, TheUsMarketRebuildsFromTheStoreCountingFromZero)
{
    stockAccount();
    int n = 0;
    // The places give the keys: 15 becomes R-1, the five exchanges from 17 to 38 become R-2 to
    // R-6, and 16 becomes R-7, which belongs to neither market.
    for (int exchange : {15, 17, 35, 36, 37, 38, 16}) {
        ++n;
        auto record = order("R-" + std::to_string(n), exchange, "X" + std::to_string(n), ag::QUEUED);
        record->set_create_time("2023-04-10 09:3" + std::to_string(n) + ":00");
        store()->setData(dc::recordTypeId<ag::QryClientOrderSubRsp>(), record->order_no(), record);
    }
    CRecordingHost host;
    auto* page = new CPendingOrderStocksPage(services(), &host);
    page->SetExType(15);
    // Just R-1. This first market also leaves a row behind that the change to 17 has to clear.
    ASSERT_EQ(page->model()->rowCount(), 1);
    host.clear();
    page->SetExType(17);
    EXPECT_EQ(page->model()->rowCount(), 5);
    std::vector<std::uint32_t> counts;
    for (const auto& message : host.of(5000029)) {
        counts.push_back(message.l);
    }
    // The change empties the table and reports 0, then reports again after each of the five rows
    // put in.
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    for (const char* shown : {"R-2", "R-3", "R-4", "R-5", "R-6"}) {
        EXPECT_NE(page->model()->findRow(QString::fromLatin1(shown)), nullptr) << shown;
    }
    // Newest first by order time.
    EXPECT_EQ(page->model()->rowAt(0)->key(), QStringLiteral("R-6"));
    // An exchange of neither market shows its name after the code.
    EXPECT_EQ(norva::pylon::ui::CPendingOrderStocksData(order("F-1", ag::HKFE, "HSI", ag::QUEUED), nullptr).text(1),
              QStringLiteral("HSIHKFE"));
}

TEST_F(StockDayPagesTest, AButtonActsOnTheOrderOfItsRowWhateverRowIsCurrent)
{
    stockAccount();
    // Everything is run with both host kinds, because with 292 one more message has to go out
    // ahead of the action.
    for (int overview : {0, 292}) {
        CRecordingHost host;
        auto* page = new CPendingOrderStocksPage(services(), &host);
        page->setHostKind(overview);
        page->reloadData();
        for (const char* number : {"B-1", "B-2"}) {
            page->slotUpdateInfoData(order(number, ag::SEHK, "00700", ag::QUEUED));
        }
        // The current row is deliberately not the one whose button is pressed next.
        page->selectRowByData(QStringLiteral("B-1"));
        host.clear();
        // The key in the message names the order: B-2, while B-1 is current.
        EXPECT_TRUE(page->handleMsg(193, 18, 18, QStringLiteral("B-2"), nullptr));
        const auto cancels = host.of(5000021);
        ASSERT_EQ(cancels.size(), 1u);
        EXPECT_EQ(cancels[0].w, 18u);
        EXPECT_EQ(cancels[0].text, QStringLiteral("STOCK"));
        // The message carries a bare pointer to the row, so it is read here while the page still
        // holds that row.
        const auto* row = static_cast<const uicore::IBaseHpfTableData*>(cancels[0].data);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->key(), QStringLiteral("B-2"));
        // Pressing the button also makes its row the current one.
        EXPECT_EQ(page->getCurrentData()->key(), QStringLiteral("B-2"));
        EXPECT_EQ(host.of(5000011).size(), overview == 292 ? 1u : 0u);
        if (overview == 292) {
            // The overview hands over to the trade panel first.
            std::vector<std::uint32_t> order;
            for (const auto& message : host.messages()) {
                if (message.code == 5000011 || message.code == 5000021) {
                    order.push_back(message.code);
                }
            }
            EXPECT_EQ(order, (std::vector<std::uint32_t>{5000011, 5000021}));
            EXPECT_EQ(host.of(5000011)[0].l, 2u);
        }
        host.clear();
        // Now B-2 is current and the button of B-1 is pressed; 17 leads to 5000020 where 18 led to
        // 5000021.
        EXPECT_TRUE(page->handleMsg(193, 17, 17, QStringLiteral("B-1"), nullptr));
        ASSERT_EQ(host.of(5000020).size(), 1u);
        EXPECT_EQ(static_cast<const uicore::IBaseHpfTableData*>(host.of(5000020)[0].data)->key(), QStringLiteral("B-1"));
        // A gone order sends nothing; a row click goes on up as 39 with w 20.
        host.clear();
        // The message counts as handled even though no such row exists, so the caller sees no
        // difference.
        EXPECT_TRUE(page->handleMsg(193, 18, 18, QStringLiteral("B-9"), nullptr));
        EXPECT_TRUE(page->handleMsg(39, 0, 0, QStringLiteral("x"), nullptr));
        EXPECT_TRUE(host.of(5000021).empty());
        ASSERT_EQ(host.of(39).size(), 1u);
        // The page puts in 20 itself: the message came with w at 0.
        EXPECT_EQ(host.of(39)[0].w, 20u);
    }
}

}  // namespace
