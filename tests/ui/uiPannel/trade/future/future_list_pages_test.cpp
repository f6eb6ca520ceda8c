// Today's futures orders and deals: record fields to cell text, sort value and colour, the drop
// rules, the order of the rows and the colour mode.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <utility>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "ui/uiPannel/trade/future/future_pages_support.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"
#include "ui/uiPannel/trade/future/today_deal_page.h"
#include "ui/uiPannel/trade/future/today_order_page.h"

namespace {

using namespace future_pages_test;
using norva::pylon::ui::CPendingOrderData;
using norva::pylon::ui::CTodayDealData;
using norva::pylon::ui::CTodayDealPage;
using norva::pylon::ui::CTodayOrderData;
using norva::pylon::ui::CTodayOrderPage;

// Adds nothing of its own; it gives these cases a suite name, while the inherited set-up supplies
// the HKFE MHIM4 contract, the data center and the order and deal builders.
class TodayPagesTest : public FuturePagesTest
{
};

// One row of the table below: fill alters a new MHIM4 order, then the cell at column is compared
// by text and, if a value is given, by sort value.
struct OrderCase
{
    const char* name;
    std::function<void(esunny::FutureOrderInfo&)> fill;
    int column;
    const char* text;
    // DBL_MAX switches the sort check off for that case instead of being compared. 0.0 is a real
    // expectation: a blank fill price must still sort as zero.
    double value;  // DBL_MAX: none
};

TEST_F(TodayPagesTest, OrderCellsFollowTheRecordAndTheContract)
{
    // Raw prices are scaled integers: at precision 2, 1234567 is 12345.67, and column 6 prints one
    // more digit, 12345.670. The empty forms differ by column and must not be merged: blank for
    // prices and order time, "--" for chase, step and expiry, "---" for the update time. Column 13
    // accepts only a capital Y as T+1. For a limit order the stop is hidden in the text, yet 500
    // still sorts as 5.0.
    const OrderCase cases[] = {
        {"price at precision 2", [](auto& o) { o.set_price(1234567); }, 4, "12345.67", 12345.67},
        {"fill price one decimal more", [](auto& o) { o.set_match_price(1234567); }, 6, "12345.670", 12345.67},
        // A field the record does not carry is blank, not a price of 0.
        {"no fill yet", [](auto& o) { o.set_match_price(0); }, 6, "", 0.0},
        {"no price", [](auto& o) { o.set_price(0); }, 4, "", 0.0},
        {"no order time", [](auto& o) { o.set_insert_time(""); }, 14, "", DBL_MAX},
        {"chase 0", [](auto& o) { o.set_toler(0); }, 9, "--", 0.0},
        {"chase", [](auto& o) { o.set_toler(250); }, 9, "2.50", 2.5},
        {"step 0", [](auto& o) { o.set_price_step(0); }, 10, "--", 0.0},
        {"update time empty", [](auto& o) { o.set_update_time(""); }, 17, "---", DBL_MAX},
        {"update time", [](auto& o) { o.set_update_time("10:01:02"); }, 17, "10:01:02", DBL_MAX},
        {"add one Y", [](auto& o) { o.set_is_add_one("Y"); }, 13, "T+1", DBL_MAX},
        {"add one y", [](auto& o) { o.set_is_add_one("y"); }, 13, "T", DBL_MAX},
        {"add one elsewhere", [](auto& o) { o.set_exchange(norva::trade::common::SGX); }, 13, "--", DBL_MAX},
        {"stop order without stop", [](auto& o) { o.set_order_type(esunny::STOP_MARKET); }, 5, "--", 0.0},
        {"stop order", [](auto& o) { o.set_order_type(esunny::STOP_LIMIT); o.set_stop_price(2000); }, 5, "20.00", 20.0},
        {"limit order keeps its stop as value", [](auto& o) { o.set_order_type(esunny::LIMIT); o.set_stop_price(500); },
         5, "--", 5.0},
        {"rising trigger", [](auto& o) { o.set_order_type(esunny::OrderTypeType(17)); o.set_mode(0); }, 3,
         "限价升势触发", DBL_MAX},
        {"falling trigger", [](auto& o) { o.set_order_type(esunny::OrderTypeType(17)); o.set_mode(1); }, 3,
         "限价跌势触发", DBL_MAX},
        {"cancelled state", [](auto& o) { o.set_state(esunny::OrderStatusType(10)); }, 15, "完全撤单", DBL_MAX},
        {"expiry empty", [](auto& o) { o.set_expire_time(""); }, 12, "--", DBL_MAX},
        {"buy", [](auto& o) { o.set_direct(esunny::BSDirectType(1)); }, 2, "买入", DBL_MAX},
        {"no side", [](auto& o) { o.set_direct(esunny::BSDirectType(0)); }, 2, "--", DBL_MAX},
        {"name", [](auto&) {}, 0, "小型恒指", DBL_MAX},
        {"number", [](auto& o) { o.set_vol(7); }, 7, "7", DBL_MAX},
    };
    for (const OrderCase& c : cases) {
        // A new record for each case keeps a field set by one fill from leaking into the next.
        auto record = order("MHIM4", "O-1");
        c.fill(*record);
        CTodayOrderData row(record, m_dataCenter.get());
        EXPECT_EQ(row.text(c.column), QString::fromUtf8(c.text)) << c.name;
        // Compared only when the case names a number, so text columns need no invented sort value.
        if (c.value != DBL_MAX) {
            EXPECT_DOUBLE_EQ(row.doubleValue(c.column), c.value) << c.name;
        }
    }
    // The code: the internal one where the system shows it.
    {
        CTodayOrderData row(order("MHIM4", "O-1"), m_dataCenter.get());
        // The store key is the exchange, an underscore and the instrument code.
        const auto instrument = m_dataCenter->getContractData()->findInstrumentByKey("HKFE_MHIM4");
        ASSERT_NE(instrument, nullptr);
        // The expectation asks the same predicate for the instrument, so the case holds whichever
        // of the two codes is to be displayed.
        EXPECT_EQ(row.text(1), norva::pylon::tradehelper::isShowInternalCode(instrument) ? QStringLiteral("MHI2406")
                                                                                        : QStringLiteral("MHIM4"));
    }
    // The sort texts: no exchange test in column 13, none for the numbers.
    auto record = order("MHIM4", "O-1");
    record->set_exchange(norva::trade::common::SGX);
    record->set_vol(3);
    CTodayOrderData row(record, m_dataCenter.get());
    // The visible cell for SGX is "--", as the table above shows, but the sort text ignores the
    // exchange and stays "T".
    EXPECT_EQ(row.dataText(13), QStringLiteral("T"));
    // Asking a column for a kind of value it does not hold gives a marker, not an error: "--" as
    // text, INT_MAX as integer, DBL_MAX as double. Column 7 is an integer column and column 4 a
    // double one, so each fails the other's accessor.
    EXPECT_EQ(row.dataText(4), QStringLiteral("--"));
    EXPECT_EQ(row.intValue(7), 3);
    EXPECT_EQ(row.intValue(4), INT_MAX);
    EXPECT_EQ(row.doubleValue(7), DBL_MAX);
    // The key is the instrument code followed directly by the order number; the page tests below
    // find their rows by it.
    EXPECT_EQ(row.key(), QStringLiteral("MHIM4O-1"));

    // Without a contract: "--", the record's own code, two decimals.
    auto unknown = order("ZZZ9", "O-2");
    unknown->set_price(1234567);
    // Replaces the builder's precision of 2. The record's own precision sets the scale, 1234567 /
    // 1000 = 1234.567, and the text is then rounded to two decimals, 1234.57.
    unknown->set_precision(3);
    CTodayOrderData bare(unknown, m_dataCenter.get());
    EXPECT_EQ(bare.text(0), QStringLiteral("--"));
    EXPECT_EQ(bare.text(1), QStringLiteral("ZZZ9"));
    EXPECT_EQ(bare.text(4), QStringLiteral("1234.57"));
}

// One form of the average fill price on both order lists.
TEST_F(TodayPagesTest, TheAverageFillPriceReadsAlikeOnTheWorkingAndTheDayOrders)
{
    // The working-order row is handed the instrument itself, while the day row is handed the data
    // center, so the lookup is done here.
    const auto instrument = m_dataCenter->getContractData()->findInstrumentByKey("HKFE_MHIM4");
    ASSERT_NE(instrument, nullptr);
    const std::pair<std::int64_t, const char*> fills[] = {{0, ""}, {1234567, "12345.670"}};
    for (const auto& [raw, text] : fills) {
        auto record = order("MHIM4", "O-1");
        record->set_match_price(raw);
        const CTodayOrderData day(record, m_dataCenter.get());
        const CPendingOrderData working(record, instrument);
        // The day list is pinned to a fixed text first; comparing the two lists alone would still
        // pass if both changed together.
        EXPECT_EQ(day.text(6), QString::fromUtf8(text)) << raw;
        // The same price sits in column 7 of the working orders and column 6 of the day orders.
        EXPECT_EQ(working.text(7), day.text(6)) << raw;
    }
}

TEST_F(TodayPagesTest, TheSideColourFollowsTheColourMode)
{
    // Mode 1 swaps the two colours: side 1, a buy, is clr_rise in mode 0 and clr_fall in mode 1,
    // and side 2 is the reverse. An order without a side gets the neutral colour.
    struct
    {
        int direct;
        int mode;
        const char* colour;
    } cases[] = {{1, 0, "clr_rise"}, {2, 0, "clr_fall"}, {1, 1, "clr_fall"}, {2, 1, "clr_rise"}, {0, 0, "clr_noChange"}};
    for (const auto& c : cases) {
        auto record = order("MHIM4", "O-1");
        record->set_direct(esunny::BSDirectType(c.direct));
        CTodayOrderData row(record, m_dataCenter.get());
        row.setUpColorMode(c.mode);
        EXPECT_EQ(row.textColor(2), skinColor(c.colour)) << c.direct << " " << c.mode;
        // The price column stays neutral whatever the side or mode.
        EXPECT_EQ(row.textColor(4), skinColor("clr_noChange"));
        auto fill = deal("MHIM4", "M-1");
        fill->set_direct(esunny::BSDirectType(c.direct));
        CTodayDealData dealRow(fill, m_dataCenter.get());
        dealRow.setUpColorMode(c.mode);
        EXPECT_EQ(dealRow.textColor(2), skinColor(c.colour)) << c.direct << " " << c.mode;
    }
}

TEST_F(TodayPagesTest, ABookTradeCancelledIsTakenOffAndAnotherCancelledOrderStays)
{
    // The account has to be logged in before the pushes, since the page drops records otherwise,
    // as the end of this test shows.
    futuresAccount();
    CTodayOrderPage page(services());
    // Each push builds a separate record object, so a repeated number can match its row only by
    // key, not by pointer.
    const auto push = [&](const std::string& number, int type, int state, const std::string& time) {
        auto record = order("MHIM4", number);
        record->set_order_type(esunny::OrderTypeType(type));
        record->set_state(esunny::OrderStatusType(state));
        record->set_insert_time(time);
        page.slotUpdateInfoData(record);
    };
    push("B-1", 20, 5, "09:00:00");
    ASSERT_NE(page.model(), nullptr);
    EXPECT_EQ(page.model()->rowCount(), 1);
    // Type 20 arriving in state 10 removes the row already shown under the same key.
    push("B-1", 20, 10, "09:00:00");
    EXPECT_EQ(page.model()->rowCount(), 0);
    // Here the first record seen is already cancelled, so it must not create a row either.
    push("B-2", 20, 10, "09:05:00");
    EXPECT_EQ(page.model()->rowCount(), 0);
    // Type 2 in the same state 10 keeps its row. The three times arrive as 09:10, 09:20, 09:15, so
    // the expected order L-2, L-3, L-1 matches neither arrival order nor its reverse.
    push("L-1", 2, 10, "09:10:00");
    push("L-2", 2, 5, "09:20:00");
    push("L-3", 2, 5, "09:15:00");
    // Fatal on a mismatch, because the loop below dereferences three rows.
    ASSERT_EQ(page.model()->rowCount(), 3);
    EXPECT_EQ(page.table()->rowCount(), 3);
    // Newest first by order time (column 14).
    QStringList keys;
    for (int i = 0; i < 3; ++i) {
        keys.append(page.model()->rowAt(i)->key());
    }
    EXPECT_EQ(keys, (QStringList{"MHIM4L-2", "MHIM4L-3", "MHIM4L-1"}));
    EXPECT_EQ(page.model()->findRow(QStringLiteral("MHIM4L-1"))->text(15), QStringLiteral("完全撤单"));
    // The same order again replaces its row.
    push("L-1", 2, 6, "09:10:00");
    EXPECT_EQ(page.model()->rowCount(), 3);
    EXPECT_EQ(page.model()->findRow(QStringLiteral("MHIM4L-1"))->text(15), QStringLiteral("部分成交"));

    // Not logged in: dropped.
    m_dataCenter->getAccount("F1001")->updateAccountInfo([](dc::CAccountInfo& info) { info.set_is_login(false); });
    // L-9 is a new key, so an accepted push would raise the count to 4.
    push("L-9", 2, 5, "11:00:00");
    EXPECT_EQ(page.model()->rowCount(), 3);
}

TEST_F(TodayPagesTest, DealCellsCommissionCurrencyAndTheCancelledDeal)
{
    auto fill = deal("MHIM4", "M-1");
    fill->set_commission(1234);
    fill->set_price(1234567);
    fill->set_vol(2);
    CTodayDealData row(fill, m_dataCenter.get());
    EXPECT_EQ(row.text(5), QStringLiteral("12.34"));
    EXPECT_DOUBLE_EQ(row.doubleValue(5), 12.34);
    // One fill, one price of the contract: its two decimals, as its orders show it.
    EXPECT_EQ(row.text(3), QStringLiteral("12345.67"));
    EXPECT_EQ(row.intValue(4), 2);
    EXPECT_EQ(row.text(6), QStringLiteral("HKD"));  // the contract's trade currency
    EXPECT_EQ(row.dataText(5), QStringLiteral("--"));
    EXPECT_EQ(row.text(9), QStringLiteral("--"));
    auto usd = deal("ZZZ9", "M-2");
    usd->set_currency(norva::trade::common::USD);
    // With no contract for ZZZ9 the currency comes from the record; the next line has neither
    // source and reads "--".
    EXPECT_EQ(CTodayDealData(usd, m_dataCenter.get()).text(6), QStringLiteral("USD"));
    EXPECT_EQ(CTodayDealData(deal("ZZZ9", "M-3"), m_dataCenter.get()).text(6), QStringLiteral("--"));
    EXPECT_EQ(CTodayDealData(deal("MHIM4", "M-4"), m_dataCenter.get()).text(3), QString()) << "no fill price";

    futuresAccount();
    CTodayDealPage page(services());
    auto first = deal("MHIM4", "M-1");
    first->set_match_data_time("09:30:00");
    page.slotUpdateInfoData(first);
    auto second = deal("MHIM4", "M-2");
    // Both deals carry the same order number yet keep separate rows, because a deal is keyed by
    // its match number alone.
    second->set_order_no(first->order_no());
    second->set_match_data_time("09:40:00");
    page.slotUpdateInfoData(second);
    ASSERT_EQ(page.model()->rowCount(), 2);
    // The later match time, 09:40, goes above 09:30.
    EXPECT_EQ(page.model()->rowAt(0)->key(), QStringLiteral("M-2"));
    auto cancelled = deal("MHIM4", "M-1");
    // Status 5 takes the existing M-1 row off. The new record sets no match time, so the removal
    // does not depend on it.
    cancelled->set_status(esunny::TradeStatusType(5));
    page.slotUpdateInfoData(cancelled);
    EXPECT_EQ(page.model()->rowCount(), 1);
    auto never = deal("MHIM4", "M-3");
    // A deal first seen with status 5 is not added, so the count stays at 1.
    never->set_status(esunny::TradeStatusType(5));
    page.slotUpdateInfoData(never);
    EXPECT_EQ(page.model()->rowCount(), 1);
    // Another record type is not the page's.
    page.slotUpdateInfoData(order("MHIM4", "O-1"));
    EXPECT_EQ(page.model()->rowCount(), 1);

    // Colour mode 1 reaches the existing rows.
    auto buy = deal("MHIM4", "M-4");
    buy->set_direct(esunny::BSDirectType(1));
    // The row is added before the setting changes, so the page has to pass the new mode on to rows
    // it already holds.
    page.slotUpdateInfoData(buy);
    page.settingDataChanged(5000006, 1);
    EXPECT_EQ(page.model()->findRow(QStringLiteral("M-4"))->textColor(2), skinColor("clr_fall"));
}

TEST_F(TodayPagesTest, TheLoadShowsWhatTheStoreHoldsAndALogoutEmptiesThePage)
{
    futuresAccount();
    auto store = m_dataCenter->getAccount("F1001");
    for (const char* number : {"O-1", "O-2"}) {
        // The records go straight into the account's store under their type and number, with no
        // push to the page, so the rows can come only from loadCurrentData.
        store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), number, order("MHIM4", number));
    }
    CTodayOrderPage page(services());
    page.loadCurrentData();
    ASSERT_NE(page.table(), nullptr);
    EXPECT_EQ(page.table()->rowCount(), 2);
    page.slotLogOut();
    // The table and the model are checked separately, since clearing one alone would leave them
    // out of step.
    EXPECT_EQ(page.table()->rowCount(), 0);
    EXPECT_EQ(page.model()->rowCount(), 0);
}

}  // namespace
