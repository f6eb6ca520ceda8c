// The T-board's rows and option codes: call/put and strike of a code, the chain split by strike
// and its puts paired by strike, the underlying row's texts and colours, the side row's
// backgrounds and full volumes, the strike row.

#include <gtest/gtest.h>

#include <memory>

#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_future_right_option_chain_model.h"
#include "ui/uiPannel/quote/hpf_quoter_option_chain_model.h"

namespace norva::pylon::ui {
namespace {

namespace pbc = norva::common;
namespace pbq = norva::quote;
using Codes = std::vector<std::string>;

const QColor& skin(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

QString flashKey(const CHpfQuoterBaseData& row, int column)
{
    const uicore::ST_DataAttr* attr = row.cellAttr(column);
    return attr ? attr->colorKey : QStringLiteral("none");
}

std::shared_ptr<pbq::QuoteSnapshot> snapshotAt(int precision, std::int64_t last, std::int64_t high, std::int64_t low,
                                               std::int64_t settlement, std::int64_t riseFall)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(pbc::HKFE);
    message->mutable_common_info()->set_instr_code("HSI2306");
    message->mutable_common_info()->set_precision(static_cast<unsigned>(precision));
    message->set_last(last);
    message->set_high(high);
    message->set_low(low);
    message->set_close(last);
    message->set_rise_fall(riseFall);
    message->mutable_future()->set_settlement_price(settlement);
    return message;
}

class QuoterOptionRows : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { utils::InitMessageTypeRegistry(); }
};

TEST_F(QuoterOptionRows, CodesAreCallsOrPutsWithWholeStrikes)
{
    struct Case
    {
        const char* code;
        bool call;
        int strike;
    };
    const Case cases[] = {
        {"HSI26000C2306", true, 26000}, {"HSI26000P2306", false, 26000}, {"HSI22.5C2306", true, 22},
        {"HSI300C2701", true, 300},     {"HSIC2306", true, 0},            {"HSI7C", false, 7},
        {"HSI", false, 0},              {"", false, 0},                   {"HSI99999999999C2306", true, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCallOptionCode(c.code), c.call) << c.code;
        EXPECT_EQ(strikeFromOptionCode(c.code), c.strike) << c.code;
    }
}

TEST_F(QuoterOptionRows, TheChainIsSplitAndOrderedByStrike)
{
    OptionChainLists lists = splitOptionChain(
        {"HSI26000C2306", "HSI24000C2306", "HSI26000P2306", "HSI25000C2306", "HSI24000P2306", "P", "HSI25000P2306"});
    EXPECT_EQ(lists.calls, (Codes{"HSI24000C2306", "HSI25000C2306", "HSI26000C2306"}));
    EXPECT_EQ(lists.strikes, (std::vector<int>{24000, 25000, 26000}));
    EXPECT_EQ(lists.puts, (Codes{"HSI24000P2306", "HSI25000P2306", "HSI26000P2306"}));

    // A strike listed twice stays twice.
    lists = splitOptionChain({"HSI25000C2306", "HSI24000C2306", "HSI25000C2307"});
    EXPECT_EQ(lists.strikes, (std::vector<int>{24000, 25000, 25000}));
    EXPECT_EQ(lists.calls.size(), 3u);
}

TEST_F(QuoterOptionRows, PutsArePairedByStrikeAndAMissingOneIsEmpty)
{
    // Five calls, four puts: the 300 put is missing and a put without a call is left out.
    const std::vector<int> strikes = {100, 200, 300, 400, 500};
    const Codes puts = {"HSI100P2306", "HSI200P2306", "HSI400P2306", "HSI500P2306", "HSI600P2306"};
    EXPECT_EQ(pairPutsWithStrikes(strikes, puts), (Codes{"HSI100P2306", "HSI200P2306", "", "HSI400P2306", "HSI500P2306"}));
    // Two calls of one strike take the strike's puts in turn.
    EXPECT_EQ(pairPutsWithStrikes({100, 100, 200}, {"HSI100P2306", "HSI100P2307"}),
              (Codes{"HSI100P2306", "HSI100P2307", ""}));
    EXPECT_EQ(pairPutsWithStrikes({100}, {}), Codes{""});
}

TEST_F(QuoterOptionRows, UnderlyingTextsAndColours)
{
    struct Case
    {
        double change;
        double ratio;
        const char* changeText;
        const char* ratioText;
        const char* colour;
    };
    const Case cases[] = {
        {35, 0.0123, "+35", "+1.23%", "clr_rise"},
        {-35, -0.005, "-35", "-0.50%", "clr_fall"},
        {0, 0, "0", "0.00%", "clr_noChange"},
    };
    for (const Case& c : cases) {
        CHpfOptionChainQuoterData row;
        row.bSnapshotKnown = true;
        row.dRiseFall = c.change;
        row.dRiseFallRatio = c.ratio;
        EXPECT_EQ(row.text(6), QLatin1String(c.changeText)) << c.change;
        EXPECT_EQ(row.text(7), QLatin1String(c.ratioText)) << c.ratio;
        EXPECT_EQ(row.textColor(6), skin(c.colour)) << c.change;
        EXPECT_EQ(row.textColor(1), skin(c.colour)) << c.change;
    }
    CHpfOptionChainQuoterData row;
    EXPECT_EQ(row.text(8), QStringLiteral("-"));
    EXPECT_EQ(row.dataText(8), QString());
    EXPECT_EQ(row.doubleValue(8), DBL_MAX);
    EXPECT_EQ(row.textColor(8), skin("clr_noChange"));
}

TEST_F(QuoterOptionRows, UnderlyingExpiryDate)
{
    struct Case
    {
        const char* expire;
        bool hasFuture;
        const char* shown;
    };
    const Case cases[] = {
        {"20230629", true, "2023-06-29"}, {"2023062", true, "-"}, {"abcdefgh", true, "-"}, {"", false, "-"},
    };
    for (const Case& c : cases) {
        auto instrument = std::make_shared<pbc::InstrumentInfo>();
        instrument->mutable_base()->set_exchange(pbc::HKFE);
        instrument->mutable_base()->set_instr_code("HSI2306");
        instrument->mutable_proc()->set_category_type(pbc::FUTURE);
        if (c.hasFuture) {
            instrument->mutable_future()->set_expire_date(c.expire);
        }
        CHpfOptionChainQuoterData row;
        row.setInstrumentInfo(instrument);
        EXPECT_EQ(row.text(5), QLatin1String(c.shown)) << c.expire;
    }
}

TEST_F(QuoterOptionRows, TheUnderlyingHighKeepsItsDecimals)
{
    CHpfOptionChainQuoterData row;
    row.commonInfo->set_precision(2);
    row.category = pbc::FUTURE;
    // High 25012.60 against a settlement of 25012.50.
    row.recalcData(snapshotAt(2, 2501000, 2501260, 2500000, 2501250, 10));
    EXPECT_EQ(row.text(2), QStringLiteral("25012.60"));
    EXPECT_EQ(row.textColor(2), skin("clr_rise"));
    EXPECT_EQ(row.text(3), QStringLiteral("25000.00"));
    EXPECT_EQ(row.textColor(3), skin("clr_fall"));
    EXPECT_EQ(row.text(1), QStringLiteral("25010.00"));
    // The backgrounds are background keys, so the figures stay readable.
    EXPECT_EQ(flashKey(row, 2), QStringLiteral("clr_bg_rise"));
    EXPECT_EQ(flashKey(row, 3), QStringLiteral("clr_bg_fall"));
    EXPECT_EQ(flashKey(row, 1), QStringLiteral("clr_bg_rise"));
    // No price at all: blanks, never a 0 that reads as a quote.
    CHpfOptionChainQuoterData empty;
    empty.commonInfo->set_precision(2);
    for (int column : {1, 2, 3, 4, 6, 7}) {
        EXPECT_EQ(empty.text(column), QString()) << column;
    }
}

// A side row shows a figure once a push has given it: blanks before, a snapshot's 0 volume after.
TEST_F(QuoterOptionRows, SideRowFiguresNoPushGaveAreBlank)
{
    CHpfQuoterFutureRightOptionChainData row;
    row.category = pbc::OPT;
    const auto texts = [&row] {
        QStringList out;
        for (int column = 0; column < CHpfQuoterFutureRightOptionChainData::kColumnCount; ++column) {
            out << row.text(column);
        }
        return out;
    };
    EXPECT_EQ(texts(), QStringList(QVector<QString>(10).toList()));
    // An order book with asks only: the ask, its volume, and the ask as the last for want of a trade.
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    book->mutable_common_info()->set_exchange(pbc::HKFE);
    auto* ask = book->mutable_order_book()->add_asks_data();
    ask->set_price(150);
    ask->set_volume(8);
    book->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    row.recalcData(book);
    EXPECT_EQ(texts(), (QStringList{"8", "150", "", "", "150", "", "", "", "", ""}));
    // A snapshot of no trade yet: its 0 volume and open interest are figures, the settlement
    // stands for the last.
    auto message = snapshotAt(0, 0, 0, 0, 0, 0);
    message->mutable_opt()->set_settlement_price(140);
    row.recalcData(message);
    EXPECT_EQ(texts(), (QStringList{"8", "150", "", "", "140", "", "", "140", "0", "0"}));
}

TEST_F(QuoterOptionRows, SideRowBackgroundsAreBackgroundKeys)
{
    CHpfQuoterFutureRightOptionChainData row;
    row.category = pbc::OPT;
    row.commonInfo->set_precision(2);
    // An option's snapshot carries its settlement in its option part.
    auto message = snapshotAt(2, 15000, 16000, 14000, 0, -500);
    message->mutable_opt()->set_settlement_price(15500);
    message->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    row.recalcData(message);
    EXPECT_EQ(flashKey(row, 6), QStringLiteral("clr_bg_rise"));
    EXPECT_EQ(flashKey(row, 5), QStringLiteral("clr_bg_fall"));
    EXPECT_EQ(row.textColor(6), skin("clr_rise"));
    EXPECT_EQ(row.textColor(5), skin("clr_fall"));

    // A basic-info push before any snapshot: the last (0) against the new reference is a fall.
    CHpfQuoterFutureRightOptionChainData fresh;
    fresh.category = pbc::OPT;
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(pbc::HKFE);
    basic->set_pre_close(120);
    fresh.recalcData(basic);
    EXPECT_EQ(flashKey(fresh, 4), QStringLiteral("clr_bg_fall"));
    fresh.setUpColorMode(1);
    fresh.recalcData(basic);
    EXPECT_EQ(flashKey(fresh, 4), QStringLiteral("clr_bg_rise"));
}

TEST_F(QuoterOptionRows, SideRowVolumesAndColumnsOutside)
{
    CHpfQuoterFutureRightOptionChainData row;
    row.dAskPrice = 1;
    row.nAskVolume = 3000000000ull;
    row.nPrevAskVolume = 10;
    row.bSnapshotKnown = true;
    row.nDeal = 5;
    EXPECT_EQ(row.text(0), QStringLiteral("3000000000"));
    EXPECT_EQ(row.intValue(0), static_cast<int>(static_cast<std::uint32_t>(3000000000ull)));
    EXPECT_EQ(row.textColor(0), skin("clr_rise"));
    EXPECT_EQ(row.text(9), QStringLiteral("5"));
    EXPECT_EQ(row.text(10), QStringLiteral("-"));
    EXPECT_EQ(row.intValue(10), INT_MAX);
    EXPECT_EQ(row.doubleValue(10), DBL_MAX);
    EXPECT_EQ(row.textColor(10), skin("clr_noChange"));
    CHpfQuoterFutureRightOptionChainTableModel model(true);
    EXPECT_EQ(model.columnCount(), 10);
    EXPECT_EQ(model.headerText(10), QString());
    EXPECT_EQ(model.columnType(10), 0);
    EXPECT_EQ(model.columnType(0), 2);
    EXPECT_EQ(model.columnType(4), 6);
    // The calls, puts and strikes stand on one table background, under which the figures' rise and
    // fall colours are read.
    CHpfQuoterFutureStrikeTableModel strikes(true);
    for (int viewIndex : {0, 1}) {
        ASSERT_NE(model.rowBackground(viewIndex), nullptr);
        EXPECT_EQ(*model.rowBackground(viewIndex), skin("clr_table_background")) << viewIndex;
        EXPECT_EQ(*model.rowBackground(viewIndex), *strikes.rowBackground(viewIndex)) << viewIndex;
    }

    // An order book with an empty bid side keeps the bid; its background becomes the empty key.
    row.dBidPrice = 12;
    row.nBidVolume = 7;
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    book->mutable_common_info()->set_exchange(pbc::HKFE);
    row.recalcData(book);
    EXPECT_EQ(row.dBidPrice, 12);
    EXPECT_EQ(row.nBidVolume, 7u);
    EXPECT_EQ(flashKey(row, 2), QString());
}

TEST_F(QuoterOptionRows, StrikeRow)
{
    CHpfQuoterFutureStrikeData row;
    row.nStrike = 26000;
    EXPECT_EQ(row.text(0), QStringLiteral("26000"));
    EXPECT_EQ(row.key(), QStringLiteral("26000"));
    EXPECT_EQ(row.text(1), QStringLiteral("-"));
    row.recalcData(snapshotAt(0, 1, 1, 1, 1, 1));
    EXPECT_EQ(row.text(0), QStringLiteral("26000"));
    EXPECT_EQ(row.cellAttr(0), nullptr);
    CHpfQuoterFutureStrikeTableModel model(true);
    EXPECT_EQ(model.headerText(0), QStringLiteral("行权价"));
    EXPECT_EQ(model.columnType(0), 2);
}

}  // namespace
}  // namespace norva::pylon::ui
