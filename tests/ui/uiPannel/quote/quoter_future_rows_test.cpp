// The futures row and model: cell texts and colours, a spread's last and dashes, the full 64-bit
// figures, the open's statistics text and the flash keys of the high and low.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_future_model.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;

// Returns by reference the colour that the resource manager gives for the key, so expectations
// follow the skin in use and not fixed RGB values.
const QColor& skin(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

// Builds a row as it stands before any push. The exchange and code go into both the contract and
// the row's own commonInfo, while the precision goes only into commonInfo, so figures written
// straight into the row's fields can be formatted without a snapshot.
std::shared_ptr<CHpfQuoterFutureData> futureRow(bool spread = false, int precision = 0)
{
    auto contract = std::make_shared<norva::common::InstrumentInfo>();
    contract->mutable_base()->set_exchange(norva::common::HKFE);
    contract->mutable_base()->set_instr_code(spread ? "HSIA2702" : "HSI2702");
    contract->mutable_base()->set_internal_code(spread ? "HSIA2702" : "HSIG7");
    contract->mutable_proc()->set_category_type(norva::common::FUTURE);
    contract->mutable_future()->set_is_spread(spread);
    auto row = std::make_shared<CHpfQuoterFutureData>();
    row->commonInfo->set_exchange(norva::common::HKFE);
    row->commonInfo->set_instr_code(contract->base().instr_code());
    row->commonInfo->set_precision(precision);
    row->setInstrumentInfo(contract);
    return row;
}

// A futures snapshot at precision 1: prices in tenths.
std::shared_ptr<pbq::QuoteSnapshot> snapshot(std::int64_t last, std::int64_t riseFall, std::int64_t high,
                                             std::int64_t low, std::int64_t settlement)
{
    // The change is scaled like the prices, so a riseFall of 40 reads as 4.0. The settlement sits
    // in the message's future part, not beside the last.
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::HKFE);
    message->mutable_common_info()->set_precision(1);
    message->set_last(last);
    message->set_rise_fall(riseFall);
    message->set_high(high);
    message->set_low(low);
    message->mutable_future()->set_settlement_price(settlement);
    return message;
}

// Tells three states apart: "none" when the cell has no flash attribute, an empty string when it
// has one without a colour, and otherwise the colour key.
QString flashKey(const CHpfQuoterBaseData& row, int column)
{
    const uicore::ST_DataAttr* attr = row.cellAttr(column);
    return attr ? attr->colorKey : QStringLiteral("none");
}

class QuoterFutureRows : public ::testing::Test
{
protected:
    // Runs once, ahead of the suite's first test, so each recalcData call below comes after the
    // registry's set-up.
    static void SetUpTestSuite() { utils::InitMessageTypeRegistry(); }
};

TEST_F(QuoterFutureRows, ChangeTextsAndColours)
{
    struct Case
    {
        const char* name;
        double change;
        double ratio;
        int precision;
        const char* changeText;
        const char* ratioText;
        const char* colour;
    };
    const Case cases[] = {
        {"rise at precision 1", 5, 0.0123, 1, "+5.0", "+1.23%", "clr_rise"},
        {"fall", -5, -0.0123, 1, "-5.0", "-1.23%", "clr_fall"},
        {"unchanged", 0, 0, 2, "0.00", "0.00%", "clr_noChange"},
    };
    // The change follows the row's precision, 5 at precision 1 giving "+5.0". The ratio is a
    // fraction shown as a percentage with two decimals, 0.0123 giving "+1.23%". Zero carries no
    // sign.
    for (const Case& c : cases) {
        auto row = futureRow(false, c.precision);
        row->dRiseFall = c.change;
        row->dRiseFallRatio = c.ratio;
        EXPECT_EQ(row->text(4), QLatin1String(c.changeText)) << c.name;
        EXPECT_EQ(row->text(3), QLatin1String(c.ratioText)) << c.name;
        for (int column : {2, 3, 4}) {
            EXPECT_EQ(row->textColor(column), skin(c.colour)) << c.name << " column " << column;
        }
    }
    auto row = futureRow();
    // The code column shows the internal code where the system shows those.
    EXPECT_EQ(row->text(0), tradehelper::isShowInternalCode(row->pInstrument) ? QStringLiteral("HSIG7")
                                                                             : QStringLiteral("HSI2702"));
    // The columns run from 0 to 17, so 18 is the first one outside and reads as a single dash,
    // unlike the double dash of a spread.
    EXPECT_EQ(row->text(18), QStringLiteral("-"));
    EXPECT_EQ(row->int64Value(9), LLONG_MAX);
}

TEST_F(QuoterFutureRows, ASpreadShowsDashesAndTakesEverySnapshotLast)
{
    auto spread = futureRow(true, 1);
    // One row takes all three lasts in turn, so 0 has to replace 123.4 and -5.7 has to replace 0.
    // The settlement of 120.0 is there to show that it does not stand in for a spread's zero last.
    for (std::int64_t last : {1234, 0, -57}) {
        auto message = snapshot(last, 40, 0, 0, 1200);
        message->mutable_future()->set_is_spread(true);
        // A server that tells a spread an interest: the legs hold it, not the spread.
        message->mutable_future()->set_open_interrest(247144);
        message->set_daily_increase(-14187);
        spread->recalcData(message);
        EXPECT_DOUBLE_EQ(spread->currentLast(), static_cast<double>(last) / 10) << last;
        for (int column : {3, 4, 10, 11}) {
            EXPECT_EQ(spread->text(column), QStringLiteral("--")) << column;
        }
        // The snapshot carries a change of +4.0, which would colour an outright contract's cells
        // as a rise.
        EXPECT_EQ(spread->textColor(3), skin("clr_noChange"));
        EXPECT_EQ(spread->textColor(4), skin("clr_noChange"));
    }
    // A spread never flashes its change columns.
    EXPECT_EQ(flashKey(*spread, 3), QStringLiteral("none"));

    // An outright contract: a zero last is no price, the settlement stands in; without either
    // the last valid price stays.
    auto outright = futureRow(false, 1);
    // The last goes from 123.4 to the settlement's 120.0. The third push has neither price, and
    // what stays is that 120.0, not the earlier traded 123.4.
    outright->recalcData(snapshot(1234, 40, 0, 0, 1200));
    outright->recalcData(snapshot(0, 40, 0, 0, 1200));
    EXPECT_DOUBLE_EQ(outright->currentLast(), 120.0);
    outright->recalcData(snapshot(0, 40, 0, 0, 0));
    EXPECT_DOUBLE_EQ(outright->currentLast(), 120.0);
    // Its change from a last of 0 is no figure: blank, sorted as no value, no longer flashing.
    EXPECT_TRUE(outright->text(3).isEmpty());
    EXPECT_TRUE(outright->text(4).isEmpty());
    // DBL_MAX is the sort value of a cell without a figure.
    EXPECT_EQ(outright->doubleValue(4), DBL_MAX);
    // The attribute is still there with its key emptied, whereas the spread above has no attribute
    // at all.
    EXPECT_EQ(flashKey(*outright, 3), QString());
    // A real last brings the change back, text and flash alike, so the blank state does not stick.
    outright->recalcData(snapshot(1234, 40, 0, 0, 1200));
    EXPECT_EQ(outright->text(4), QStringLiteral("+4.0"));
    EXPECT_EQ(flashKey(*outright, 3), QStringLiteral("clr_bg_rise"));
}

TEST_F(QuoterFutureRows, VolumesShowTheirFull64BitFigure)
{
    auto row = futureRow();
    // Each figure lies outside the signed 32-bit range. The deal count exceeds the unsigned range
    // too: cut to 32 bits, 5000000000 would read 705032704.
    row->nBidVolume = 3000000000ULL;
    row->nDeal = 5000000000ULL;
    row->nOpenInterest = 2147483648ULL;
    row->nOpenInterestChange = -3000000000LL;
    EXPECT_EQ(row->text(7), QStringLiteral("3000000000"));
    EXPECT_EQ(row->text(9), QStringLiteral("5000000000"));
    EXPECT_EQ(row->text(10), QStringLiteral("2147483648"));
    EXPECT_EQ(row->text(11), QStringLiteral("-3000000000"));
    // The table sorts by the low 32 bits, as a signed number.
    EXPECT_EQ(row->intValue(7), static_cast<int>(static_cast<std::uint32_t>(3000000000ULL)));
    // 2147483648 has only the top bit of its low 32 bits set, which as a signed number is INT_MIN.
    // Likewise 3000000000 sorts as -1294967296, below small volumes.
    EXPECT_EQ(row->intValue(10), INT_MIN);
    // Column 12 holds the open, a price, and intValue answers INT_MAX for it.
    EXPECT_EQ(row->intValue(12), INT_MAX);
}

TEST_F(QuoterFutureRows, HighAndLowFlashWithBackgroundKeys)
{
    struct Case
    {
        const char* name;
        std::int64_t high;
        std::int64_t low;
        int mode;
        const char* highKey;
        const char* lowKey;
        const char* highColour;
    };
    // The reference is the settlement of 120.0, not the last of 125.0: a high equal to the
    // settlement gets an empty key and the no-change colour.
    const Case cases[] = {
        {"high above, low below", 1300, 1100, 0, "clr_bg_rise", "clr_bg_fall", "clr_rise"},
        {"the same, colours swapped", 1300, 1100, 1, "clr_bg_fall", "clr_bg_rise", "clr_fall"},
        {"both at the reference", 1200, 1200, 0, "", "", "clr_noChange"},
    };
    for (const Case& c : cases) {
        auto row = futureRow(false, 1);
        // The mode is set ahead of the push that works out the flash keys. Mode 1 swaps the text
        // colour as well as the background.
        row->setUpColorMode(c.mode);
        row->recalcData(snapshot(1250, 50, c.high, c.low, 1200));
        EXPECT_EQ(flashKey(*row, 13), QLatin1String(c.highKey)) << c.name;
        EXPECT_EQ(flashKey(*row, 14), QLatin1String(c.lowKey)) << c.name;
        EXPECT_EQ(row->textColor(13), skin(c.highColour)) << c.name;
        EXPECT_DOUBLE_EQ(row->doubleValue(15), 120.0) << c.name;
        EXPECT_DOUBLE_EQ(row->doubleValue(16), 120.0) << c.name;
    }
}

TEST_F(QuoterFutureRows, TheModelSumsTheOpensCuttingEachPartialSum)
{
    CHpfQuoterFutureTableModel model(true);
    int i = 0;
    for (double open : {10.6, 20.7}) {
        auto row = futureRow();
        row->commonInfo->set_instr_code("HSI270" + std::to_string(++i));
        row->dOpen = open;
        model.addRow(row);
    }
    // The running sum is cut after each row: 10.6 becomes 10, then 10 + 20.7 = 30.7 becomes 30.
    // Adding first and cutting once would give 31 from 31.3.
    EXPECT_EQ(model.statisticText(12), QStringLiteral("30"));
    EXPECT_EQ(model.statisticText(13), QString());
    EXPECT_EQ(model.columnCount(), 18);
    EXPECT_EQ(model.headerText(17), QStringLiteral("交易所"));
    EXPECT_EQ(model.headerText(18), QString());
    EXPECT_EQ(model.columnType(0), 10);
    EXPECT_EQ(model.columnType(7), 2);
    EXPECT_EQ(model.columnType(13), 6);
    EXPECT_EQ(model.columnType(17), 10);
    EXPECT_EQ(model.columnType(18), 0);
    // An order of 1 puts the larger open first, the reverse of the order in which the rows were
    // added.
    model.sortByColumn(12, 1);
    EXPECT_DOUBLE_EQ(model.rowAt(0)->doubleValue(12), 20.7);
}

TEST_F(QuoterFutureRows, BookSidesWithoutLevelsKeepTheirFigures)
{
    auto row = futureRow(false, 1);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    book->mutable_common_info()->set_precision(1);
    auto* bid = book->mutable_order_book()->add_bids_data();
    bid->set_price(1195);
    bid->set_volume(30);
    auto* ask = book->mutable_order_book()->add_asks_data();
    ask->set_price(1205);
    ask->set_volume(40);
    row->recalcData(book);
    // The same message is changed in place and pushed again. The row must therefore compare with
    // figures it kept itself: the bid volume falls from 30 to 20, while the emptied ask side
    // leaves 120.5 and 40 untouched.
    book->mutable_order_book()->clear_asks_data();
    book->mutable_order_book()->mutable_bids_data(0)->set_volume(20);
    row->recalcData(book);
    EXPECT_DOUBLE_EQ(row->dBidPrice, 119.5);
    EXPECT_EQ(row->nBidVolume, 20u);
    EXPECT_DOUBLE_EQ(row->dAskPrice, 120.5);
    EXPECT_EQ(row->nAskVolume, 40u);
    EXPECT_EQ(flashKey(*row, 7), QStringLiteral("clr_bg_fall"));
    // An empty ask side does not count as a drop to zero, so its volume cell gets an empty key and
    // not the fall key.
    EXPECT_EQ(flashKey(*row, 8), QString());
    // No snapshot or basic info yet: the book's first bid stands for the last.
    EXPECT_DOUBLE_EQ(row->currentLast(), 119.5);
}

}  // namespace
}  // namespace norva::pylon::ui
