// The Hong Kong quote row: cell texts and colours, the last-price precedence and the cell flash
// with a turned clock.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTime>

#include <cfloat>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "calc_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;

struct FlashClock
{
    FlashClock()
    {
        CHpfQuoterBaseData::setFlashClock([this] { return now; });
    }
    ~FlashClock() { CHpfQuoterBaseData::setFlashClock({}); }
    void advance(int ms) { now = now.addMSecs(ms); }
    QTime now{10, 0, 0};
};

std::shared_ptr<pbq::QuoteSnapshot> snapshot(std::int64_t last, std::int64_t riseFall, std::int64_t high = 0)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::SEHK);
    message->mutable_common_info()->set_instr_code("00700");
    message->mutable_common_info()->set_precision(3);
    message->set_last(last);
    message->set_rise_fall(riseFall);
    message->set_high(high);
    message->mutable_stock()->set_preclose(320000);
    return message;
}

std::shared_ptr<CHpfQuoterStocksData> stockRow()
{
    auto row = std::make_shared<CHpfQuoterStocksData>();
    row->category = 1;
    row->productType = 11;
    row->commonInfo->set_exchange(norva::common::SEHK);
    row->commonInfo->set_instr_code("00700");
    return row;
}

QString flashOf(const CHpfQuoterBaseData& row, int column)
{
    QString background = QStringLiteral("kept");
    QString frame = QStringLiteral("kept");
    row.cellStyle(column, 0, background, frame);
    return background + QLatin1Char('|') + frame;
}

class QuoterRows : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { utils::InitMessageTypeRegistry(); }
};

TEST_F(QuoterRows, TextsAndColoursOfTheColumns)
{
    const auto* res = uicore::CUIResMgr::getInstance();
    struct Case
    {
        double ratio;
        double change;
        int mode;
        const char* text;
        const char* colour;
    };
    const Case cases[] = {
        {0.0123, 1, 0, "+1.23%", "clr_rise"},   {-0.0123, -1, 0, "-1.23%", "clr_fall"},
        {0, 0, 0, "0.00%", "clr_noChange"},     {0.0123, 1, 1, "+1.23%", "clr_fall"},
        {-0.0123, -1, 1, "-1.23%", "clr_rise"},
    };
    for (const Case& c : cases) {
        auto row = stockRow();
        row->setUpColorMode(c.mode);
        row->dRiseFallRatio = c.ratio;
        row->dRiseFall = c.change;
        EXPECT_EQ(row->text(3), QString::fromUtf8(c.text)) << c.ratio;
        EXPECT_EQ(row->textColor(3), res->color(QString::fromLatin1(c.colour))) << c.ratio << " mode " << c.mode;
        EXPECT_EQ(row->textColor(2), res->color(QString::fromLatin1(c.colour)));
    }
    auto row = stockRow();
    struct Volume
    {
        std::int64_t deal;
        const char* text;
    };
    for (const Volume& v : {Volume{123456789, "1.23亿"}, Volume{12345, "1.23万"}, Volume{9999, "9999"}}) {
        row->nDeal = v.deal;
        EXPECT_EQ(row->text(14), QString::fromUtf8(v.text));
    }
    row->dSnapShotLast = 320.4;
    EXPECT_EQ(row->text(2), QStringLiteral("320.400"));
    EXPECT_EQ(row->text(31), QStringLiteral("-"));
    EXPECT_EQ(row->text(-1), QStringLiteral("-"));
    // The whole 64-bit volume is printed; the low 32 bits stay the sort value.
    row->nBidVolume = 3000000000ULL;
    EXPECT_EQ(row->text(7), QStringLiteral("3000000000"));
    EXPECT_EQ(row->intValue(7), static_cast<int>(3000000000ULL & 0xffffffffULL));
    EXPECT_EQ(row->doubleValue(7), DBL_MAX);
    EXPECT_EQ(row->int64Value(2), LLONG_MAX);
    EXPECT_EQ(row->key(), QStringLiteral("00700"));

    CHpfQuoterStocksTableModel model(true);
    EXPECT_EQ(model.columnCount(), 31);
    EXPECT_EQ(model.headerText(0), QStringLiteral("代码"));
    EXPECT_EQ(model.headerText(30), QStringLiteral("股息率TTM"));
    EXPECT_TRUE(model.headerText(31).isEmpty());
    EXPECT_EQ(model.columnType(1), 10);
    EXPECT_EQ(model.columnType(8), 2);
    EXPECT_EQ(model.columnType(24), 2);
    EXPECT_EQ(model.columnType(2), 6);
    EXPECT_EQ(model.columnType(31), 0);
}

TEST_F(QuoterRows, LastPriceComesFromSnapshotElseBasicInfoElseBook)
{
    auto row = stockRow();
    row->dBookLast = 1.5;
    EXPECT_DOUBLE_EQ(row->last(), 1.5);
    row->dBasicInfoLast = 2.5;
    EXPECT_DOUBLE_EQ(row->last(), 2.5);
    row->dSnapShotLast = 3.5;
    EXPECT_DOUBLE_EQ(row->last(), 3.5);

    auto fresh = stockRow();
    fresh->recalcData(snapshot(321000, 1000));
    EXPECT_DOUBLE_EQ(fresh->dSnapShotLast, 321.0);
    EXPECT_DOUBLE_EQ(fresh->dYesterdayClose, 320.0);
    // A book never replaces a snapshot's last.
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = snapshot(0, 0)->common_info();
    auto* bid = book->mutable_order_book()->add_bids_data();
    bid->set_price(300000);
    bid->set_volume(500);
    fresh->recalcData(book);
    EXPECT_DOUBLE_EQ(fresh->last(), 321.0);
    EXPECT_DOUBLE_EQ(fresh->dBidPrice, 300.0);
    EXPECT_EQ(fresh->nBidVolume, 500u);
}

// Before the day's first trade (a last of 0) the server's change from the 0 is no figure: the
// change, its ratio and the amplitude of a range ending at 0 are blank (the change sorts as no
// value); the last stands on the previous close. The first trade brings the change.
TEST_F(QuoterRows, ALastOfZeroShowsNoChange)
{
    auto row = stockRow();
    auto held = snapshot(0, -320000);
    held->mutable_stock()->set_amplitude(10000);
    row->recalcData(held);
    EXPECT_EQ(row->text(2), QStringLiteral("320.000"));
    for (const int column : {3, 4, 19}) {
        EXPECT_TRUE(row->text(column).isEmpty()) << column << " " << row->text(column).toStdString();
    }
    EXPECT_EQ(row->doubleValue(3), DBL_MAX);
    EXPECT_EQ(row->doubleValue(4), DBL_MAX);
    EXPECT_EQ(row->text(12), QStringLiteral("320.000"));
    // The low of a day without a trade is no price: blank, as the detail grid's "--", and it sorts
    // as no value; the high the server gives stays.
    held->set_high(325000);
    row->recalcData(held);
    EXPECT_TRUE(row->text(11).isEmpty()) << row->text(11).toStdString();
    EXPECT_EQ(row->doubleValue(11), DBL_MAX);
    EXPECT_EQ(row->text(10), QStringLiteral("325.000"));

    auto traded = snapshot(321000, 1000, 321000);
    traded->set_low(319000);
    traded->set_r_f_ratio(31);
    row->recalcData(traded);
    EXPECT_EQ(row->text(3), QStringLiteral("+0.31%"));
    EXPECT_EQ(row->text(4), QStringLiteral("+1.000"));
    EXPECT_EQ(row->text(11), QStringLiteral("319.000"));
}

// Each kind's snapshot is read from its own part, as the server sends it: the previous close of a
// fund, a warrant, a CBBC, an index; a fund's average is the snapshot's own. A figure the kind's part
// lacks (a fund's P/E and market values, a warrant's 52-week range and ratios, an index's P/E) is
// blank, not 0.
TEST_F(QuoterRows, EachKindReadsItsOwnPartAndLeavesWhatItLacksBlank)
{
    const struct
    {
        const char* name;
        int category;
        int productType;
        std::function<void(pbq::QuoteSnapshot&)> part;
        std::vector<int> blank;
        std::vector<std::pair<int, const char*>> shown;
    } rows[] = {
        {"share", 1, 11,
         [](pbq::QuoteSnapshot& s) {
             s.mutable_stock()->set_preclose(21460);
             s.mutable_stock()->set_pe_ttm_ratio(182300);
             s.mutable_stock()->set_total_market_val(123456789);
         },
         {},
         {{12, "21.460"}, {13, "21.460"}, {24, "1.23亿"}, {27, "18.23"}}},
        {"fund", 1, 22,
         [](pbq::QuoteSnapshot& s) {
             s.mutable_trst()->set_preclose(21460);
             s.mutable_trst()->set_highest52weeks_price(278980);
         },
         {24, 26, 27, 28},
         {{12, "21.460"}, {13, "21.460"}, {16, "27.898"}}},
        {"warrant", 1, 17,
         [](pbq::QuoteSnapshot& s) { s.mutable_warrant()->set_preclose(21460); },
         {16, 17, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30},
         {{12, "21.460"}, {13, "21.460"}}},
        {"cbbc", 1, 20, [](pbq::QuoteSnapshot& s) { s.mutable_cbbc()->set_preclose(21460); },
         {16, 17, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30},
         {{12, "21.460"}}},
        {"index", 8, 0,
         [](pbq::QuoteSnapshot& s) {
             s.mutable_index()->set_preclose(21460);
             s.mutable_index()->set_amplitude(93);
         },
         {16, 17, 20, 21, 22, 24, 26, 27, 28, 29, 30},
         {{12, "21.460"}, {19, "0.93%"}}},
    };
    for (const auto& kind : rows) {
        auto row = stockRow();
        row->category = kind.category;
        row->productType = kind.productType;
        auto message = snapshot(21500, 40, 21600);
        message->clear_stock();
        message->set_low(21400);
        message->set_average(21460);
        kind.part(*message);
        row->recalcData(message);
        for (const int column : kind.blank) {
            EXPECT_TRUE(row->text(column).isEmpty()) << kind.name << " " << column << " " << row->text(column).toStdString();
        }
        for (const auto& [column, text] : kind.shown) {
            EXPECT_EQ(row->text(column), QString::fromUtf8(text)) << kind.name << " " << column;
        }
    }
}

// The lot column shows the board lot the instrument's ticket steps by, before any basic
// information and whatever lot size a basic information without one gives; the basic information's
// stands in for an instrument without one.
TEST_F(QuoterRows, TheLotIsTheInstrumentsBoardLotElseTheBasicInformations)
{
    norva::common::InstrumentInfo instrument;
    instrument.mutable_proc()->set_category_type(norva::common::STOCKS);
    instrument.mutable_stock()->set_producttype(norva::common::WARRANT_EQUITY_WARRANT);
    instrument.mutable_stock()->set_lotsize(5000);
    auto row = std::make_shared<CHpfQuoterStocksData>();
    row->setKindOf(instrument);
    EXPECT_EQ(row->category, 1);
    EXPECT_EQ(row->productType, 17);
    EXPECT_EQ(row->text(18), QStringLiteral("5000"));
    EXPECT_EQ(row->intValue(18), 5000);
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_precision(3);
    basic->set_pre_close(215);
    row->recalcData(basic);
    EXPECT_EQ(row->text(18), QStringLiteral("5000"));

    norva::common::InstrumentInfo bare;
    bare.mutable_proc()->set_category_type(norva::common::STOCKS);
    auto other = std::make_shared<CHpfQuoterStocksData>();
    other->setKindOf(bare);
    EXPECT_EQ(other->text(18), QStringLiteral("0"));
    basic->mutable_stock()->set_lot_size(400);
    other->recalcData(basic);
    EXPECT_EQ(other->text(18), QStringLiteral("400"));
}

TEST_F(QuoterRows, FlashStartsKeepsItsTimeClearsOnEqualAndExpiresAcrossMidnight)
{
    FlashClock clock;
    auto row = stockRow();
    row->recalcData(snapshot(321000, 1000));
    EXPECT_EQ(flashOf(*row, 2), QStringLiteral("clr_bg_rise|clr_bg_border_rise"));
    // A second rise a tenth later keeps the first one's time.
    clock.advance(100);
    row->recalcData(snapshot(322000, 2000));
    clock.advance(850);
    EXPECT_FALSE(row->expireCellBackgrounds());
    clock.advance(60);
    EXPECT_TRUE(row->hasDueFlash());
    EXPECT_EQ(flashOf(*row, 2), QStringLiteral("kept|kept"));
    EXPECT_TRUE(row->expireCellBackgrounds());
    EXPECT_TRUE(row->cellAttr(2)->expired);
    EXPECT_TRUE(row->cellAttr(2)->colorKey.isEmpty());
    // The same direction after an expiry flashes again.
    row->recalcData(snapshot(323000, 3000));
    EXPECT_EQ(flashOf(*row, 2), QStringLiteral("clr_bg_rise|clr_bg_border_rise"));
    // An equal value (zero change) clears the flash at once; the empty record expires a second on.
    row->recalcData(snapshot(320000, 0));
    EXPECT_EQ(flashOf(*row, 2), QStringLiteral("kept|kept"));
    EXPECT_EQ(row->cellAttr(3)->colorKey, QString());
    clock.advance(1000);
    EXPECT_TRUE(row->expireCellBackgrounds());

    // Swapped colours.
    auto swapped = stockRow();
    swapped->setUpColorMode(1);
    swapped->recalcData(snapshot(321000, 1000));
    EXPECT_EQ(flashOf(*swapped, 4), QStringLiteral("clr_bg_fall|clr_bg_border_fall"));

    // A column that never flashed clears both outputs.
    EXPECT_EQ(flashOf(*swapped, 20), QStringLiteral("|"));

    // Set just before midnight, old just after it.
    clock.now = QTime(23, 59, 59, 900);
    auto late = stockRow();
    late->recalcData(snapshot(321000, 1000));
    clock.now = QTime(0, 0, 0, 200);
    EXPECT_TRUE(late->expireCellBackgrounds());
}

TEST_F(QuoterRows, ACloneOwnsItsFlashRecords)
{
    FlashClock clock;
    auto row = stockRow();
    row->recalcData(snapshot(321000, 1000));
    auto copy = std::static_pointer_cast<CHpfQuoterStocksData>(row->cloneRow());
    EXPECT_EQ(copy->key(), row->key());
    EXPECT_DOUBLE_EQ(copy->dSnapShotLast, 321.0);
    copy->recalcData(snapshot(320000, -1000));
    EXPECT_EQ(flashOf(*copy, 2), QStringLiteral("clr_bg_fall|clr_bg_border_fall"));
    EXPECT_EQ(flashOf(*row, 2), QStringLiteral("clr_bg_rise|clr_bg_border_rise"));
    EXPECT_DOUBLE_EQ(row->dSnapShotLast, 321.0);
    // An expiry on a later copy leaves the rows handed over before it as they were.
    auto third = std::static_pointer_cast<CHpfQuoterStocksData>(copy->cloneRow());
    clock.advance(1000);
    EXPECT_TRUE(third->expireCellBackgrounds());
    EXPECT_TRUE(third->cellAttr(2)->expired);
    EXPECT_FALSE(copy->cellAttr(2)->expired);
    EXPECT_EQ(copy->cellAttr(2)->colorKey, QStringLiteral("clr_bg_fall"));
    EXPECT_FALSE(row->cellAttr(2)->expired);
    EXPECT_EQ(row->cellAttr(2)->colorKey, QStringLiteral("clr_bg_rise"));
}

}  // namespace
}  // namespace norva::pylon::ui
