// One price reads one number of decimals on every part of the instrument page: the header (the
// row of each US session), the order book, the ticks and the detail grid. A US stock's and fund's
// are the decimals of its tick (two, four below a dollar) whatever precision its records carry;
// a Hong Kong stock, an index and a future keep theirs.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "configure/configure_mgr.h"
#include "configure/quote_field_detail_configure_item.h"
#include "core/UiCore/Widgets/labels.h"
#include "report_test_support.h"
#include "support/recording_host.h"
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"
#include "ui/uiComponent/tickbytick_view/tickbytick_view.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_detail_info_widgets.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using test::ReportWorld;

// Chooses the detail grid a case builds and the part of the snapshot that must carry its previous
// close. None skips the grid checks altogether, so such a row may leave close null.
enum class Grid
{
    None,
    Stock,
    Fund,
};

// One row of the table: the raw figures to push and the texts expected back. Prices are integers
// scaled by ten to the power of precision, so 232910 at precision 3 is 232.910 and 624100 at
// precision 4 is 62.4100.
struct Case
{
    const char* name;
    int exchange;
    int category;
    const char* code;
    unsigned precision;
    int session;  // the header's: 0 the regular session, 1 the pre-market, 2 the post-market
    std::int64_t last;
    std::int64_t change;
    const char* price;       // the last as every part reads it
    // Its decimals need not match the price's. MSFT goes from 0.98 to 1.01, so the price reads two
    // decimals and the change, +0.0300, four; KO's change of -0.23 is also under a dollar but
    // reads two, its prices being above one.
    const char* changeText;  // the header's change
    Grid grid;
    bool hk;                 // the Hong Kong grid
    const char* close;       // the grid's 昨收, the last less the change
    bool book;               // the instrument has a book and ticks
};

// At rest (a weekend, a night) a US stock's page stands on the post-market session, as in it.
const Case kCases[] = {
    {"US stock, regular session", pbc::NASDAQ, pbc::STOCKS, "AAPL", 3, 0, 232910, 3040, "232.91", "+3.04", Grid::Stock,
     false, "229.87", true},
    {"US stock, pre-market", pbc::NASDAQ, pbc::STOCKS, "AAPL", 3, 1, 231500, -1410, "231.50", "-1.41", Grid::Stock,
     false, "232.91", true},
    {"US stock, post-market and at rest", pbc::NASDAQ, pbc::STOCKS, "AAPL", 3, 2, 233020, 110, "233.02", "+0.11",
     Grid::Stock, false, "232.91", true},
    {"US stock with four-decimal records", pbc::NYSE, pbc::STOCKS, "KO", 4, 0, 624100, -2300, "62.41", "-0.23",
     Grid::Stock, false, "62.64", true},
    {"US fund", pbc::NYSE, pbc::STOCKS, "SPY", 3, 0, 571330, 4780, "571.33", "+4.78", Grid::Fund, false, "566.55",
     true},
    {"US stock below a dollar", pbc::ASE, pbc::STOCKS, "UEC", 3, 0, 457, -38, "0.4570", "-0.0380", Grid::Stock, false,
     "0.4950", true},
    {"US stock risen past a dollar", pbc::NASDAQ, pbc::STOCKS, "MSFT", 4, 0, 10100, 300, "1.01", "+0.0300",
     Grid::Stock, false, "0.9800", true},
    {"Hong Kong stock", pbc::SEHK, pbc::STOCKS, "00700", 3, 0, 388400, 8200, "388.400", "+8.200", Grid::Stock, true,
     "380.200", true},
    {"Hong Kong stock below a dollar", pbc::SEHK, pbc::STOCKS, "65891", 3, 0, 410, -5, "0.410", "-0.005", Grid::Stock,
     true, "0.415", true},
    {"index", pbc::NYSE, pbc::INDEX, "DJI", 2, 0, 4251734, 2200, "42517.34", "+22.00", Grid::None, false, nullptr,
     false},
    {"future", pbc::HKFE, pbc::FUTURE, "HSImain", 0, 0, 19870, 70, "19870", "+70", Grid::None, false, nullptr, true},
};

// Open, high, low and average all equal the last, so one expected text serves four cells of the
// grid. The previous close is worked out as last less change: 232910 - 3040 = 229870, read as
// 229.87.
std::shared_ptr<pbq::QuoteSnapshot> snapshotOf(const Case& c)
{
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(static_cast<pbc::ExchangeType>(c.exchange));
    snapshot->mutable_common_info()->set_instr_code(c.code);
    snapshot->mutable_common_info()->set_precision(c.precision);
    snapshot->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    snapshot->set_session_type(static_cast<pbq::SessionType>(c.session));
    snapshot->set_last(c.last);
    snapshot->set_rise_fall(c.change);
    snapshot->set_r_f_ratio(10);
    snapshot->set_open(c.last);
    snapshot->set_high(c.last);
    snapshot->set_low(c.last);
    snapshot->set_average(c.last);
    // A fund's grid reads its previous close from the trust part, a stock's from the stock part.
    // Index and future rows take the second branch too, with no grid to read it.
    if (c.grid == Grid::Fund) {
        snapshot->mutable_trst()->set_preclose(c.last - c.change);
    } else {
        snapshot->mutable_stock()->set_preclose(c.last - c.change);
    }
    return snapshot;
}

// Gives the instrument the same precision as the snapshot, so the row's scaled integers mean the
// same price whichever of the two a widget reads it from.
std::shared_ptr<pbc::InstrumentInfo> instrumentOf(const Case& c)
{
    auto instrument = bussiness_test::makeInstrument(c.exchange, c.code, c.category, c.code);
    instrument->set_precision(c.precision);
    return instrument;
}

// The fund test comes first and hk only picks between the two stock grids. Grid::None would end at
// the US stock grid, so the caller checks for it before calling.
std::unique_ptr<CQuoteDetailInfoBase> gridOf(const Case& c)
{
    if (c.grid == Grid::Fund) {
        return std::make_unique<CQuoteDetailInfoUSFundWidget>();
    }
    if (c.hk) {
        return std::make_unique<CQuoteDetailInfoHKStockWidget>();
    }
    return std::make_unique<CQuoteDetailInfoUSStockWidget>();
}

// A missing item gives a marker text, so the comparison fails with a readable message instead of
// dereferencing null.
QString valueAt(const CQuoteDetailInfoBase& grid, int id)
{
    const CInfoItem* item = grid.findItem(id);
    return item != nullptr ? item->value() : QStringLiteral("<none>");
}

class PriceDecimals : public ::testing::Test
{
protected:
    // The grids find their cells by field id, and the ids come from the quote-field file, so it is
    // loaded once before any test of the suite builds a grid.
    static void SetUpTestSuite()
    {
        cfg::CConfigureMgr::getInstance()->getQuoteFieldItem()->Init(NORVA_SOURCE_DIR "/assets");
    }

    ReportWorld world;
};

TEST_F(PriceDecimals, APriceReadsTheSameOnEveryPartOfThePage)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto instrument = instrumentOf(c);
        const auto snapshot = snapshotOf(c);
        const QString price = QString::fromUtf8(c.price);

        CQuoteDetailWidget header;
        header.updateInstInfo(instrument);
        // Regular-session prices land in the main labels; pre-market and post-market ones land in
        // the extended labels, through update calls of their own and after the session type is
        // set.
        if (c.session == 0) {
            header.updateSnapShot(snapshot);
            EXPECT_EQ(header.priceLabel()->text(), price);
            EXPECT_EQ(header.changeLabel()->text(), QString::fromUtf8(c.changeText));
        } else {
            header.setUsSessionType(c.session);
            c.session == 1 ? header.updateSnapShotPre(snapshot) : header.updateSnapShotPost(snapshot);
            EXPECT_EQ(header.extendedPriceLabel()->text(), price);
            EXPECT_EQ(header.extendedChangeLabel()->text(), QString::fromUtf8(c.changeText));
        }

        if (c.book) {
            norva::test::CRecordingHost host;
            auto* book = new CPositionWidget(c.category == pbc::FUTURE ? CPositionWidget::kFuturesPage
                                                                       : CPositionWidget::kStockPage,
                                             &host);
            book->updateInstInfo(instrument);
            book->updateSnapShot(snapshot);
            // The copied common info gives the book data the snapshot's exchange, code and
            // precision. One level a side, both at the last, lets the bid and the ask be held to
            // the same text.
            auto levels = std::make_shared<pbq::QuoteOrderBookData>();
            *levels->mutable_common_info() = snapshot->common_info();
            for (auto* side : {levels->mutable_order_book()->add_bids_data(), levels->mutable_order_book()->add_asks_data()}) {
                side->set_price(c.last);
                side->set_volume(100);
            }
            book->updateOrderBook(levels);
            EXPECT_EQ(book->column(0, 1)->item(0)->priceText(), price) << "bid";
            EXPECT_EQ(book->column(0, 2)->item(0)->priceText(), price) << "ask";

            auto* ticks = new CTickByTickWidget(&host);
            ticks->updateInstInfo(instrument);
            auto tick = std::make_shared<pbq::TradeTick>();
            tick->set_price(c.last);
            tick->set_vol(100);
            // Both factors are unsigned 64-bit because the product, about 1.7e18, would overflow
            // 32-bit arithmetic.
            tick->set_time(1711589400ULL * 1000000000ULL);
            ticks->UpdateTradeData(tick, false);
            // Fatal, since row 0 is read next; a failure here also ends the loop, leaving the
            // later cases unchecked.
            ASSERT_EQ(ticks->listView()->tickModel()->rowCount(), 1);
            EXPECT_EQ(ticks->listView()->tickModel()->tickAt(0)->price, price) << "tick";
        }

        if (c.grid != Grid::None) {
            auto grid = gridOf(c);
            grid->resize(600, 23);
            grid->updateInstInfo(instrument);
            grid->updateSnapShot(snapshot);
            // High, open, low and average were all set to the last; only item 5, the previous
            // close, has a text of its own.
            EXPECT_EQ(valueAt(*grid, 1), price) << "最高";
            EXPECT_EQ(valueAt(*grid, 2), price) << "今开";
            EXPECT_EQ(valueAt(*grid, 4), price) << "最低";
            EXPECT_EQ(valueAt(*grid, 5), QString::fromUtf8(c.close)) << "昨收";
            EXPECT_EQ(valueAt(*grid, 8), price) << "均价";
        }
    }
}

}  // namespace
}  // namespace norva::pylon::ui
