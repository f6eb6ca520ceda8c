// The US stock row with its pre-market and post-market figures and the forex row: cell texts,
// the session each snapshot goes to, the flashes and the forex time in the run's time zone; the
// decimals a price reads with in every list.

#include <gtest/gtest.h>

#include <QTime>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_forex_model.h"
#include "ui/uiPannel/quote/hpf_quoter_option_model.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;

// Stands in for the flash time source while it lives. In this file nothing moves `now` after
// construction, so a flash started during a test has no age by the end of it, and an empty
// background there comes from the row's data and not from an expiry.
struct FlashClock
{
    FlashClock()
    {
        // The lambda captures `this`, so it reads the current value of `now` at each call. It also
        // means the object has to stay where it was built while the hook is installed.
        CHpfQuoterBaseData::setFlashClock([this] { return now; });
    }
    // Passing an empty function removes the lambda from state shared by the whole class. Without
    // this the hook would keep a pointer to a destroyed object and a later test's row would call
    // through it.
    ~FlashClock() { CHpfQuoterBaseData::setFlashClock({}); }
    QTime now{10, 0, 0};
};

// The run's zone for the forex time column, restored afterwards.
struct PinnedZone
{
    // Switches the process's TZ for the lifetime of the object. Objects may nest, as the forex
    // time test does, because each one saves what it found and scope ends undo them in reverse
    // order.
    explicit PinnedZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            // The value is copied into a string because the pointer from getenv may no longer be
            // valid once setenv changes the variable.
            saved = old;
            // Tells a TZ that was unset from one set to an empty string. The destructor has to
            // unset the variable in the first case and write the empty string back in the second.
            hadZone = true;
        }
        setenv("TZ", zone, 1);
        // Makes the C library re-read TZ. Changing the environment variable alone does not
        // guarantee that later local time conversions see the new zone.
        tzset();
    }
    ~PinnedZone()
    {
        if (hadZone) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::string saved;
    bool hadZone = false;
};

// A US share row with no prices and no precision, before any message. Category 1 is the stock
// category; tests that need another kind overwrite category or productType afterwards, before they
// feed messages.
std::shared_ptr<CHpfQuoterStocksUsData> usRow()
{
    auto row = std::make_shared<CHpfQuoterStocksUsData>();
    row->category = 1;
    row->productType = 30;
    row->commonInfo->set_exchange(norva::common::NASDAQ);
    row->commonInfo->set_instr_code("AAPL");
    return row;
}

std::shared_ptr<pbq::QuoteSnapshot> usSnapshot(int session, std::int64_t last, std::int64_t riseFall,
                                               std::int64_t ratio)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::NASDAQ);
    message->mutable_common_info()->set_instr_code("AAPL");
    message->mutable_common_info()->set_precision(3);
    message->set_session_type(static_cast<pbq::SessionType>(session));
    message->set_last(last);
    message->set_rise_fall(riseFall);
    message->set_r_f_ratio(ratio);
    // High and low stand one unit (1000 / 1000) above and below the last, so snapshots with
    // different lasts also differ in range. A session that wrote its range into the wrong columns
    // would show.
    message->set_high(last + 1000);
    message->set_low(last - 1000);
    message->set_volume(5000);
    // The previous close is derived so that last, change and close agree: 229870 - 1870 gives
    // 228000. A last of 0 makes it negative or meaningless, and such a test has to set the close
    // again.
    message->mutable_stock()->set_preclose(last - riseFall);
    return message;
}

// Returns the background key alone and drops the frame. The outputs start empty, so a cell that
// never flashed and one whose flash was cleared both read as an empty string here; a test that
// must tell them apart needs a non-empty starting value.
QString flashOf(const CHpfQuoterBaseData& row, int column)
{
    QString background;
    QString frame;
    row.cellStyle(column, 0, background, frame);
    return background;
}

// Collects the texts of the columns `from` to `to`, both included, so that a group of neighbouring
// columns can be compared in one check or kept and compared with a later state.
std::vector<QString> texts(const CHpfQuoterBaseData& row, int from, int to)
{
    std::vector<QString> out;
    for (int column = from; column <= to; ++column) {
        out.push_back(row.text(column));
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so the clock is installed before the body runs
// and starts at ten o'clock again. Rows local to the body are destroyed before the clock is taken
// out. The registry is set up once for the suite.
class QuoterUsForexRows : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { utils::InitMessageTypeRegistry(); }
    FlashClock clock;
};

// Writes the row's fields directly instead of sending messages, so a failure here points at the
// formatting and not at the reading of a snapshot.
TEST_F(QuoterUsForexRows, UsCellTexts)
{
    struct Case
    {
        const char* name;
        int column;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(CHpfQuoterStocksUsData&);
        const char* text;
    };
    // Ratios are fractions, so 0.0123 reads +1.23%. Volumes switch unit at ten thousand and at a
    // hundred million: 123456 / 10000 is 12.3456 and rounds to 12.35万, 150000000 becomes 1.50亿,
    // and 9999 stays in plain digits. Changes of 0.05 show two decimals while the row has no
    // price.
    const Case cases[] = {
        {"change up", 4, [](CHpfQuoterStocksUsData& r) { r.dRiseFall = 0.05; }, "+0.05"},
        {"change down", 4, [](CHpfQuoterStocksUsData& r) { r.dRiseFall = -0.05; }, "-0.05"},
        {"pre-market change", 7, [](CHpfQuoterStocksUsData& r) { r.dPreMarketRiseFall = 0.05; }, "+0.05"},
        {"post-market change", 10, [](CHpfQuoterStocksUsData& r) { r.dPostMarketRiseFall = -0.05; }, "-0.05"},
        {"ratio up", 3, [](CHpfQuoterStocksUsData& r) { r.dRiseFallRatio = 0.0123; }, "+1.23%"},
        {"ratio down", 3, [](CHpfQuoterStocksUsData& r) { r.dRiseFallRatio = -0.005; }, "-0.50%"},
        {"pre-market ratio", 6, [](CHpfQuoterStocksUsData& r) { r.dPreMarketRatio = -0.005; }, "-0.50%"},
        {"post-market ratio", 9, [](CHpfQuoterStocksUsData& r) { r.dPostMarketRatio = 0.0123; }, "+1.23%"},
        {"volume 万", 20, [](CHpfQuoterStocksUsData& r) { r.nDeal = 123456; }, "12.35万"},
        {"volume 亿", 20, [](CHpfQuoterStocksUsData& r) { r.nDeal = 150000000; }, "1.50亿"},
        {"small volume", 20, [](CHpfQuoterStocksUsData& r) { r.nDeal = 9999; }, "9999"},
        {"pre-market price", 5, [](CHpfQuoterStocksUsData& r) { r.dPreMarketPrice = 229.5; }, "229.50"},
        // The whole 64-bit volume, above what 32 bits hold.
        {"bid volume", 13, [](CHpfQuoterStocksUsData& r) { r.nBidVolume = 3000000000ULL; }, "3000000000"},
        {"ask volume", 14, [](CHpfQuoterStocksUsData& r) { r.nAskVolume = 5000000000ULL; }, "5000000000"},
        {"past the columns", 37, [](CHpfQuoterStocksUsData&) {}, "-"},
        {"before the columns", -1, [](CHpfQuoterStocksUsData&) {}, "-"},
    };
    for (const Case& c : cases) {
        // A new row for each case keeps a field set by one case from influencing the text of the
        // next.
        auto row = usRow();
        c.set(*row);
        EXPECT_EQ(row->text(c.column), QString::fromUtf8(c.text)) << c.name;
    }
    auto row = usRow();
    row->nBidVolume = 3000000000ULL;
    // The integer getter keeps the low 32 bits, so 3000000000 comes out as 3000000000 - 4294967296
    // = -1294967296. The text of the same column still prints the full volume.
    EXPECT_EQ(row->intValue(13), static_cast<int>(3000000000ULL & 0xffffffffULL));
    // A getter asked for a column it has no value of its type for answers with the largest value
    // of that type. Column 2 is a price and has no int, column 13 is a volume and has no double.
    EXPECT_EQ(row->intValue(2), INT_MAX);
    EXPECT_EQ(row->doubleValue(13), DBL_MAX);
    EXPECT_EQ(row->int64Value(21), LLONG_MAX);

    // A row without messages; no session's snapshot yet: its figures are not known, not zero.
    const auto empty = usRow();
    // Together the five loops visit the columns 2 to 36 once each, grouped by how an unset figure
    // reads. A column that is added, moved or given another format has to change its group here.
    for (int column : {2, 4, 11, 12, 15, 16, 17, 18, 19, 22, 23}) {
        EXPECT_EQ(empty->text(column), QStringLiteral("0.00")) << column;
    }
    // These six columns differ from the other figures: DBL_MAX goes with the blank text, so a row
    // that has had no extended session does not sort as if its price were zero.
    for (int column = 5; column <= 10; ++column) {
        EXPECT_EQ(empty->text(column), QString()) << column;
        EXPECT_EQ(empty->doubleValue(column), DBL_MAX) << column;
    }
    // A ratio of zero carries no sign, unlike the +1.23% and -0.50% of the cases above.
    for (int column : {3, 25, 26, 28, 36}) {
        EXPECT_EQ(empty->text(column), QStringLiteral("0.00%")) << column;
    }
    for (int column : {27, 33, 34, 35}) {
        EXPECT_EQ(empty->text(column), QStringLiteral("0.00")) << column;
    }
    for (int column : {13, 14, 20, 21, 24, 29, 30, 31, 32}) {
        EXPECT_EQ(empty->text(column), QStringLiteral("0")) << column;
    }
}

TEST_F(QuoterUsForexRows, UsModelColumns)
{
    CHpfQuoterStocksUSTableModel model(true);
    EXPECT_EQ(model.columnCount(), 37);
    // The six titles belong to columns 5 to 10, three for pre-market and then three for
    // post-market. The row's text() uses the same numbers, so titles and cells have to move
    // together.
    const char* titles[] = {"盘前价", "盘前涨跌幅", "盘前涨跌额", "盘后价", "盘后涨跌幅", "盘后涨跌额"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(model.headerText(5 + i), QString::fromUtf8(titles[i]));
    }
    EXPECT_EQ(model.headerText(36), QStringLiteral("股息率TTM"));
    EXPECT_EQ(model.headerText(37), QString());
    // Type 10 goes with the two text columns, 2 with the whole-number columns and 6 with the
    // remaining figures. The integer list matches the columns that read "0" on an empty row in the
    // cell text test.
    for (int column = 0; column < 37; ++column) {
        const bool text = column <= 1;
        const bool integer = column == 13 || column == 14 || column == 20 || column == 21 || column == 24 ||
                             (column >= 29 && column <= 32);
        EXPECT_EQ(model.columnType(column), text ? 10 : (integer ? 2 : 6)) << column;
    }
    // One past the last column answers 0, and the title above is empty, instead of reading outside
    // the column table.
    EXPECT_EQ(model.columnType(37), 0);
}

TEST_F(QuoterUsForexRows, EachSnapshotGoesToItsSessionsColumns)
{
    const auto* res = uicore::CUIResMgr::getInstance();
    auto row = usRow();
    // The regular session goes through recalcData, the other two through methods of their own.
    // Here 229870 becomes 229.87 and 82 becomes +0.82%, and the six extended columns stay blank
    // because no snapshot has reached them.
    row->recalcData(usSnapshot(0, 229870, 1870, 82));
    const auto intraday = texts(*row, 2, 4);
    const auto extended = texts(*row, 5, 10);
    EXPECT_EQ(intraday, (std::vector<QString>{"229.87", "+0.82%", "+1.87"}));
    EXPECT_EQ(extended, (std::vector<QString>{"", "", "", "", "", ""}));

    // Each further session is applied to a clone, so the earlier row remains available for
    // comparison. This is also what makes the later check on separate flash records possible.
    auto pre = std::static_pointer_cast<CHpfQuoterStocksUsData>(row->cloneRow());
    pre->recalcPreMarket(usSnapshot(1, 231000, 3000, 131));
    EXPECT_EQ(texts(*pre, 5, 7), (std::vector<QString>{"231.00", "+1.31%", "+3.00"}));
    EXPECT_EQ(texts(*pre, 8, 10), (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(texts(*pre, 2, 4), intraday);
    // Column 16 is the high. The regular snapshot gave 230.870 and the pre-market one carries
    // 232.000, so equal texts show that the pre-market range does not overwrite the regular one.
    EXPECT_EQ(pre->text(16), row->text(16));
    // The pre-market figures flash as a rise although this is their first value, and the text
    // colour follows the +3.00 change.
    for (int column : {5, 6, 7}) {
        EXPECT_EQ(flashOf(*pre, column), QStringLiteral("clr_bg_rise")) << column;
        EXPECT_EQ(pre->textColor(column), res->color(QStringLiteral("clr_rise"))) << column;
    }
    for (int column : {8, 9, 10}) {
        EXPECT_EQ(flashOf(*pre, column), QString()) << column;
    }

    auto post = std::static_pointer_cast<CHpfQuoterStocksUsData>(pre->cloneRow());
    post->expireCellBackgrounds();
    post->recalcPostMarket(usSnapshot(2, 228000, -1870, -81));
    EXPECT_EQ(texts(*post, 8, 10), (std::vector<QString>{"228.00", "-0.81%", "-1.87"}));
    // The post-market snapshot leaves the pre-market columns as they were, so both sets can be
    // shown side by side.
    EXPECT_EQ(texts(*post, 5, 7), texts(*pre, 5, 7));
    for (int column : {8, 9, 10}) {
        EXPECT_EQ(flashOf(*post, column), QStringLiteral("clr_bg_fall")) << column;
        EXPECT_EQ(post->textColor(column), res->color(QStringLiteral("clr_fall"))) << column;
    }
    // The shown row kept its own flash records.
    EXPECT_EQ(flashOf(*pre, 8), QString());

    // A pre-market last that is no price: the stock part's previous close stands in for it.
    auto fallback = usRow();
    // The builder derives a previous close of 0 - 500 = -500 from these arguments, which is why
    // the next line replaces it. The expected 229.00 can then come from the stock part alone.
    auto noLast = usSnapshot(1, 0, 500, 20);
    noLast->mutable_stock()->set_preclose(229000);
    fallback->recalcPreMarket(noLast);
    EXPECT_EQ(fallback->text(5), QStringLiteral("229.00"));

    // Neither a stock nor an index: the price alone, no change or ratio known.
    auto other = usRow();
    // Changing the category also takes the row out of the US tick rule: the same 228000 that read
    // 228.00 for a stock reads 228.000 here. The change and ratio in the message are ignored.
    other->category = 2;
    other->recalcPostMarket(usSnapshot(2, 228000, -1870, -81));
    EXPECT_EQ(texts(*other, 8, 10), (std::vector<QString>{"228.000", "", ""}));
}

// A US fund (a US equity type marked as an ETF) reads its previous close, 52-week range and
// amplitude from the trust part its snapshot carries, as a share reads them from its stock part;
// the figures a trust part lacks (market values, P/E, P/B) are blank, not 0.
TEST_F(QuoterUsForexRows, AUsFundReadsTheTrustPartItsSnapshotCarries)
{
    // The first two kinds share product type 30 and differ only in the part their snapshot
    // carries, so the row cannot decide by product type alone. The third covers a product type of
    // its own for trusts.
    const struct
    {
        const char* name;
        int productType;
        bool fund;
    } kinds[] = {{"US fund", 30, true}, {"US share", 30, false}, {"trust type", 22, true}};
    for (const auto& kind : kinds) {
        auto message = usSnapshot(0, 576110, 4780, 84);
        // The builder has already filled a stock part. It is removed so that the message carries
        // just the part chosen below, and a fund cannot pick up figures from a leftover stock
        // part.
        message->clear_stock();
        if (kind.fund) {
            auto* part = message->mutable_trst();
            part->set_preclose(571330);
            // The 52-week prices carry one more decimal than the message's precision of 3: 7427290
            // / 10000 is 742.729 and reads 742.73, while the close 571330 / 1000 reads 571.33.
            // Using the same scale for both would make the range ten times too large.
            part->set_highest52weeks_price(7427290);
            part->set_lowest52weeks_price(3999310);
            part->set_amplitude(193);
        } else {
            auto* part = message->mutable_stock();
            part->set_preclose(571330);
            part->set_highest52weeks_price(7427290);
            part->set_lowest52weeks_price(3999310);
            part->set_amplitude(193);
            // The P/E is the only one of the four figures checked at the end that is filled in for
            // a share. The others must still give some text for it, since blank is reserved for a
            // part that has no such field.
            part->set_pe_ttm_ratio(182300);
        }
        auto row = usRow();
        row->productType = kind.productType;
        row->recalcData(message);
        EXPECT_EQ(row->text(18), QStringLiteral("571.33")) << kind.name;
        EXPECT_EQ(row->text(22), QStringLiteral("742.73")) << kind.name;
        EXPECT_EQ(row->text(23), QStringLiteral("399.93")) << kind.name;
        EXPECT_EQ(row->text(25), QStringLiteral("1.93%")) << kind.name;
        for (int column : {30, 32, 33, 34}) {
            EXPECT_EQ(row->text(column).isEmpty(), kind.fund) << kind.name << " " << column;
        }
    }
}

// Feeds the sources of the last price from weakest to strongest: order book, then basic
// information, then snapshot. The second half follows the name through language changes.
TEST_F(QuoterUsForexRows, UsLastPriceSourcesAndNames)
{
    auto row = usRow();
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    book->mutable_common_info()->set_precision(3);
    // The book has an ask and no bid, so the last price has to come from the ask side. The bid
    // column keeps reading 0.00.
    auto* ask = book->mutable_order_book()->add_asks_data();
    ask->set_price(230000);
    // Four thousand million does not fit a signed 32-bit integer, so the text check below also
    // guards the width of the volume on its way from the message to the cell.
    ask->set_volume(4000000000ULL);
    row->recalcData(book);
    EXPECT_EQ(row->text(2), QStringLiteral("230.00"));
    EXPECT_EQ(row->text(14), QStringLiteral("4000000000"));
    EXPECT_EQ(row->text(11), QStringLiteral("0.00"));

    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_precision(3);
    basic->set_pre_close(228000);
    basic->set_instr_name("Apple Inc");
    // The previous close of the basic information, 228.00, takes over from the book's 230.00 as
    // the last price.
    row->recalcData(basic);
    EXPECT_EQ(row->text(2), QStringLiteral("228.00"));
    EXPECT_EQ(row->text(1), QStringLiteral("Apple Inc"));

    row->recalcData(usSnapshot(0, 229870, 1870, 82));
    // The basic information is sent again after the snapshot to show that the rank of the source
    // decides, not which message came last.
    row->recalcData(basic);
    EXPECT_EQ(row->text(2), QStringLiteral("229.87"));

    // The contract data's name in the interface language replaces the quote's, and a language
    // change renames the row; a record without names keeps the one held.
    auto* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    // The language lives in a process-wide configuration object, so the old value is kept and put
    // back on the last line. The checks in between are EXPECT and do not leave the test early; an
    // ASSERT that failed would skip the restore.
    const int before = user->getLanguage();
    user->setLanguage(0);
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_instr_code("AAPL");
    instrument->mutable_base()->set_cn_simple_name("苹果");
    instrument->mutable_base()->set_tc_simple_name("蘋果");
    row->setInstrumentInfo(instrument);
    EXPECT_EQ(row->text(1), QStringLiteral("苹果"));
    user->setLanguage(1);
    // The same record is handed over again after the switch, and the row then picks the other name
    // from it.
    row->setInstrumentInfo(instrument);
    EXPECT_EQ(row->text(1), QStringLiteral("蘋果"));
    auto nameless = std::make_shared<norva::common::InstrumentInfo>();
    nameless->mutable_base()->set_instr_code("AAPL");
    row->setInstrumentInfo(nameless);
    EXPECT_EQ(row->text(1), QStringLiteral("蘋果"));
    user->setLanguage(0);
    // A row that has never held a name shows that the choice follows the current language and not
    // what an earlier row displayed.
    auto fresh = usRow();
    fresh->setInstrumentInfo(instrument);
    EXPECT_EQ(fresh->text(1), QStringLiteral("苹果"));
    EXPECT_EQ(fresh->text(0), QStringLiteral("AAPL"));
    user->setLanguage(before);
}

// Builds a forex snapshot with five decimals, so 108512 is 1.08512. The time counts nanoseconds
// since the epoch. High and low sit on the message itself, the other prices and the spread in the
// forex part; without that part the `bid` argument has no effect.
std::shared_ptr<pbq::QuoteSnapshot> forexSnapshot(std::int64_t bid, std::uint64_t time, bool withPart = true)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::FX);
    message->mutable_common_info()->set_instr_code("EURUSD");
    message->mutable_common_info()->set_precision(5);
    message->set_source_update_time(time);
    message->set_high(109000);
    message->set_low(107000);
    message->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    if (withPart) {
        auto* fx = message->mutable_forexs();
        fx->set_bid(bid);
        // The ask lies 12 points above the bid, matching the spread: 108512 + 12 gives 108524,
        // read as 1.08524.
        fx->set_ask(bid + 12);
        fx->set_spread(12);
        fx->set_bidhigh(108900);
        fx->set_bidlow(107100);
        fx->set_askhigh(108912);
        fx->set_asklow(107112);
    }
    return message;
}

// Without the forex part the stop level and mode arguments are ignored, and a row has to manage
// with the part's default values.
std::shared_ptr<norva::common::InstrumentInfo> forexInstrument(bool withPart, int stopLevel, int mode)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(norva::common::FX);
    instrument->mutable_base()->set_instr_code("EURUSD");
    if (withPart) {
        instrument->mutable_forex()->set_stop_level(stopLevel);
        // The cast lets a test pass a mode number the row has no text for, such as 7, which has to
        // read as blank.
        instrument->mutable_forex()->set_exec_mode(static_cast<norva::common::ExecutionMode>(mode));
    }
    return instrument;
}

TEST_F(QuoterUsForexRows, ForexRowFromItsInstrumentAndSnapshots)
{
    PinnedZone zone("Asia/Hong_Kong");
    struct Mode
    {
        int mode;
        const char* text;
    };
    for (const Mode& m : {Mode{0, "request"}, Mode{1, "instant"}, Mode{2, "market"}, Mode{3, "exchange"},
                          Mode{7, ""}}) {
        CHpfQuoterForexData row;
        row.setInstrumentInfo(forexInstrument(true, 30, m.mode));
        EXPECT_EQ(row.text(5), QString::fromLatin1(m.text)) << m.mode;
        EXPECT_EQ(row.text(4), QStringLiteral("30"));
    }
    CHpfQuoterForexData plain;
    // With no forex part the stop level reads 0 and the mode reads as the text of mode 0, so a
    // missing part cannot be told from one that holds zeros.
    plain.setInstrumentInfo(forexInstrument(false, 0, 0));
    EXPECT_EQ(plain.text(0), QStringLiteral("EURUSD"));
    EXPECT_EQ(plain.text(4), QStringLiteral("0"));
    EXPECT_EQ(plain.text(5), QStringLiteral("request"));
    EXPECT_EQ(plain.text(6), QString());
    EXPECT_EQ(plain.text(3), QStringLiteral("0"));
    // Before a snapshot brings its precision a price has three decimals. The time cell above is
    // blank for the same row, whereas a snapshot whose time is 0 does print a date.
    EXPECT_EQ(plain.text(1), QStringLiteral("0.000"));
    EXPECT_EQ(plain.text(13), QStringLiteral("-"));

    struct Time
    {
        std::uint64_t ns;
        const char* text;
    };
    // GNU date -d @1700000000 '+%F %T' under TZ=Asia/Shanghai, and the epoch there: Beijing time,
    // whatever the machine's zone.
    for (const char* machine : {"Asia/Hong_Kong", "UTC", "America/New_York"}) {
        // This inner zone ends with each pass and puts the outer one back, so the next pass starts
        // from a known state.
        PinnedZone other(machine);
        // 1700000000000000000 ns is 1700000000 s, which is 22:13:20 on 14 November in UTC; eight
        // hours later it is 06:13:20 on the 15th. Under the New York setting a conversion to local
        // time would give the 14th and fail.
        for (const Time& t : {Time{1700000000000000000ULL, "2023-11-15 06:13:20"}, Time{0, "1970-01-01 08:00:00"}}) {
            CHpfQuoterForexData row;
            row.recalcData(forexSnapshot(108512, t.ns));
            EXPECT_EQ(row.text(6), QString::fromLatin1(t.text)) << machine << " " << t.ns;
        }
    }
}

TEST_F(QuoterUsForexRows, ForexFlashesAndColoursAgainstThePreviousSnapshot)
{
    const auto* res = uicore::CUIResMgr::getInstance();
    CHpfQuoterForexData row;
    row.setInstrumentInfo(forexInstrument(true, 30, 1));
    // A forex row has no change figure to colour by, so each price is compared with the one held
    // before. The first snapshot is compared with zeros, and all eight price columns therefore
    // count as risen.
    row.recalcData(forexSnapshot(108512, 1700000000000000000ULL));
    EXPECT_EQ(row.text(1), QStringLiteral("1.08512"));
    EXPECT_EQ(row.text(2), QStringLiteral("1.08524"));
    EXPECT_EQ(row.text(3), QStringLiteral("12"));
    for (int column : {1, 2, 7, 8, 9, 10, 11, 12}) {
        EXPECT_EQ(flashOf(row, column), QStringLiteral("clr_bg_rise")) << column;
        EXPECT_EQ(row.textColor(column), res->color(QStringLiteral("clr_rise"))) << column;
    }
    // The spread went from 0 to 12 as well, yet it keeps the neutral colour: its movement is not
    // treated as a rise or fall.
    EXPECT_EQ(row.textColor(3), res->color(QStringLiteral("clr_noChange")));

    // An equal bid ends its flash at once; a lower ask falls.
    auto next = forexSnapshot(108512, 1700000001000000000ULL);
    // The builder set the ask to 108524; lowering it to 108500 makes the two sides differ in one
    // message, with the bid unchanged and the ask down. The test clock has not moved, so the bid's
    // flash cannot have ended by age.
    next->mutable_forexs()->set_ask(108500);
    row.recalcData(next);
    EXPECT_EQ(flashOf(row, 1), QString());
    EXPECT_EQ(row.textColor(1), res->color(QStringLiteral("clr_noChange")));
    EXPECT_EQ(flashOf(row, 2), QStringLiteral("clr_bg_fall"));
    EXPECT_EQ(row.textColor(2), res->color(QStringLiteral("clr_fall")));

    // The swapped colour mode.
    CHpfQuoterForexData swapped;
    swapped.setUpColorMode(1);
    // The first price is again a rise from 0, and under colour mode 1 a rise takes the fall keys
    // for both background and text.
    swapped.recalcData(forexSnapshot(108512, 0));
    EXPECT_EQ(flashOf(swapped, 1), QStringLiteral("clr_bg_fall"));
    EXPECT_EQ(swapped.textColor(1), res->color(QStringLiteral("clr_fall")));

    // No forex part: the forex prices and spread go to 0, high, low, time and digits still come.
    PinnedZone zone("Asia/Hong_Kong");
    // The row still holds prices from the snapshot before. Zeros in these columns show that a
    // missing part resets them instead of leaving old quotes on screen.
    row.recalcData(forexSnapshot(0, 1700000000000000000ULL, false));
    for (int column : {1, 2, 9, 10, 11, 12}) {
        EXPECT_EQ(row.text(column), QStringLiteral("0.00000")) << column;
    }
    EXPECT_EQ(row.text(3), QStringLiteral("0"));
    EXPECT_EQ(row.text(7), QStringLiteral("1.09000"));
    EXPECT_EQ(row.text(8), QStringLiteral("1.07000"));
    EXPECT_EQ(row.text(6), QStringLiteral("2023-11-15 06:13:20"));

    // A damaged precision is shown with at most 15 decimals.
    auto damaged = forexSnapshot(108512, 0);
    // A precision of 200 would ask for 200 decimals. The text after the point is cut to 15 digits,
    // and the spread still reads 12 because it is a count of points and is not scaled by the
    // precision.
    damaged->mutable_common_info()->set_precision(200);
    row.recalcData(damaged);
    EXPECT_EQ(row.text(3), QStringLiteral("12"));
    EXPECT_EQ(row.text(1).section(QLatin1Char('.'), 1).size(), 15);
}

TEST_F(QuoterUsForexRows, ForexModelColumns)
{
    CHpfQuoterForexTableModel model(true);
    EXPECT_EQ(model.columnCount(), 13);
    // The titles are joined into one string so that a failure prints the whole header row and a
    // swapped or shifted title is easy to spot.
    const QString header = [&model] {
        QStringList titles;
        for (int column = 0; column < 13; ++column) {
            titles << model.headerText(column);
        }
        return titles.join(QLatin1Char(' '));
    }();
    // The second title is the selling price and the third the buying price, seen from the
    // customer: column 1 holds the bid, at which the customer sells, and column 2 the ask.
    EXPECT_EQ(header, QStringLiteral("交易品种 卖价 买价 点差 止损位 执行模式 时间 最高价 最低价 最高卖价 最低卖价 最高买价 最低买价"));
    // One entry for each of the 13 columns, and the loop below relies on that length. The time in
    // column 6 is typed as text, the spread and stop level as whole numbers.
    const int types[] = {10, 6, 6, 2, 2, 10, 10, 6, 6, 6, 6, 6, 6};
    for (int column = 0; column < 13; ++column) {
        EXPECT_EQ(model.columnType(column), types[column]) << column;
    }
    EXPECT_EQ(model.columnType(13), 0);
    EXPECT_EQ(model.headerText(13), QString());
}

}  // namespace
}  // namespace norva::pylon::ui

namespace norva::pylon::ui {
namespace {

// The rows of every list that shows a stock's price: 全部美股 and the US boards (the US row), a
// plate's list (the Hong Kong row over any market) and 自选's 全部 (the watch-list row). A US
// stock's and fund's prices and changes read with the decimals of its tick (two, four below a
// dollar) in each session, whatever precision its records carry; a Hong Kong stock's keep three,
// an index's and a future's the watch list's precision.
TEST(PriceDecimalsOfTheLists, APriceReadsTheSameInEveryList)
{
    // This test has no fixture, so it sets up the registry itself. No test clock is installed
    // either, which is fine as long as the checks concern texts and not flashes.
    utils::InitMessageTypeRegistry();
    struct Case
    {
        const char* name;
        int exchange;
        int category;
        // Gives the scale of the integers in the records. For US stocks it must not decide how
        // many decimals are shown.
        unsigned precision;
        std::int64_t last;
        std::int64_t change;
        const char* price;  // the last, the bid, the high and the close read alike
        const char* changeText;
        const char* close;
    };
    // 624100 at precision 4 is 62.41, and 624100 + 2300 gives a close of 62.64. 457 at precision 3
    // is 0.457 and is padded to 0.4570. The stock risen past a dollar mixes both: 1.01 has two
    // decimals, while its close of 0.98 and its change of 0.03 have four.
    const Case cases[] = {
        {"US stock", norva::common::NASDAQ, norva::common::STOCKS, 3, 232910, 3040, "232.91", "+3.04", "229.87"},
        {"US stock, four-decimal records", norva::common::NYSE, norva::common::STOCKS, 4, 624100, -2300, "62.41",
         "-0.23", "62.64"},
        {"US stock below a dollar", norva::common::ASE, norva::common::STOCKS, 3, 457, -38, "0.4570", "-0.0380",
         "0.4950"},
        {"US stock risen past a dollar", norva::common::NASDAQ, norva::common::STOCKS, 4, 10100, 300, "1.01",
         "+0.0300", "0.9800"},
        {"Hong Kong stock", norva::common::SEHK, norva::common::STOCKS, 3, 388400, 8200, "388.400", "+8.200",
         "380.200"},
    };
    const auto snapshotOf = [](const Case& c, int session) {
        auto message = std::make_shared<pbq::QuoteSnapshot>();
        message->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(c.exchange));
        message->mutable_common_info()->set_instr_code("X");
        message->mutable_common_info()->set_precision(c.precision);
        message->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
        message->set_session_type(static_cast<pbq::SessionType>(session));
        message->set_last(c.last);
        message->set_rise_fall(c.change);
        message->set_r_f_ratio(10);
        // High and low equal the last so that one expected string serves several columns. The
        // ratio of 10 is a filler that no check reads.
        message->set_high(c.last);
        message->set_low(c.last);
        message->mutable_stock()->set_preclose(c.last - c.change);
        return message;
    };
    const auto bookOf = [](const Case& c) {
        auto book = std::make_shared<pbq::QuoteOrderBookData>();
        book->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(c.exchange));
        book->mutable_common_info()->set_precision(c.precision);
        // Both sides of the book get the last price, which lets the bid column be compared with
        // the same expected text as the last.
        for (auto* level : {book->mutable_order_book()->add_bids_data(), book->mutable_order_book()->add_asks_data()}) {
            level->set_price(c.last);
            level->set_volume(100);
        }
        return book;
    };
    // The same figure sits in different columns of the Hong Kong and US rows, for example the bid
    // in 5 and in 11, so each call passes its own positions.
    struct Columns
    {
        int last, change, bid, high, close;
    };
    const auto check = [](const CHpfQuoterBaseData& row, const Case& c, Columns at, const char* list) {
        const QString price = QString::fromUtf8(c.price);
        EXPECT_EQ(row.text(at.last), price) << c.name << " " << list << " 最新价";
        EXPECT_EQ(row.text(at.change), QString::fromUtf8(c.changeText)) << c.name << " " << list << " 涨跌额";
        EXPECT_EQ(row.text(at.bid), price) << c.name << " " << list << " 买一价";
        EXPECT_EQ(row.text(at.high), price) << c.name << " " << list << " 最高";
        EXPECT_EQ(row.text(at.close), QString::fromUtf8(c.close)) << c.name << " " << list << " 昨收";
    };
    for (const Case& c : cases) {
        const bool us = c.exchange != norva::common::SEHK;
        // Gives the row its kind, exchange and precision before the first message, since the
        // decimals of a price depend on the kind and market as well as on the value.
        const auto setUp = [&c, us](CHpfQuoterBaseData& row) {
            row.category = c.category;
            row.productType = us ? 30 : 11;
            row.commonInfo->set_exchange(static_cast<norva::common::ExchangeType>(c.exchange));
            row.commonInfo->set_precision(c.precision);
        };
        CHpfQuoterStocksData plate;
        setUp(plate);
        // The book comes first because it is the one source of the bid here; the snapshot sets
        // none. The bid must survive the snapshot, and the snapshot's last must win over the
        // book's.
        plate.recalcData(bookOf(c));
        plate.recalcData(snapshotOf(c, 0));
        check(plate, c, {2, 4, 5, 10, 12}, "plate");

        CHpfQuoterOptionData watched;
        setUp(watched);
        watched.recalcData(bookOf(c));
        watched.recalcData(snapshotOf(c, 0));
        if (us) {
            check(watched, c, {2, 4, 11, 16, 18}, "自选");
        } else {
            // A Hong Kong stock's as its records give them: three.
            EXPECT_EQ(watched.text(2), QString::fromUtf8(c.price)) << c.name;
        }
        // The US board row and the extended sessions apply to US stocks, so a Hong Kong case ends
        // here.
        if (!us) {
            continue;
        }
        CHpfQuoterStocksUsData board;
        setUp(board);
        board.recalcData(bookOf(c));
        board.recalcData(snapshotOf(c, 0));
        check(board, c, {2, 4, 11, 16, 18}, "全部美股");
        // Each extended session's columns, in the US lists and 自选.
        for (CHpfQuoterStocksUsData* row : {static_cast<CHpfQuoterStocksUsData*>(&board),
                                            static_cast<CHpfQuoterStocksUsData*>(&watched)}) {
            row->recalcPreMarket(snapshotOf(c, 1));
            row->recalcPostMarket(snapshotOf(c, 2));
            // Columns 5 and 8 are the pre-market and post-market prices, and two further on are
            // their changes. Both sessions are sent the same figures as the regular one, so the
            // same expected texts apply.
            for (int column : {5, 8}) {
                EXPECT_EQ(row->text(column), QString::fromUtf8(c.price)) << c.name << " " << column;
                EXPECT_EQ(row->text(column + 2), QString::fromUtf8(c.changeText)) << c.name << " " << column + 2;
            }
        }
    }

    // The other kinds keep theirs: an index in a stock list three, a future and a forex pair in
    // 自选 their precision.
    CHpfQuoterStocksUsData index;
    // The exchange is a US one and the value is far above a dollar, yet the index shows three
    // decimals: the tick rule depends on the category and not on the market alone.
    index.category = norva::common::INDEX;
    index.commonInfo->set_exchange(norva::common::NYSE);
    index.dSnapShotLast = 42517.34;
    EXPECT_EQ(index.text(2), QStringLiteral("42517.340"));
    CHpfQuoterOptionData future;
    future.category = norva::common::FUTURE;
    future.commonInfo->set_exchange(norva::common::HKFE);
    // A precision of 0 has to give a whole number without a decimal point, and must not be taken
    // as a missing precision that falls back to three.
    future.commonInfo->set_precision(0);
    future.dSnapShotLast = 19870;
    EXPECT_EQ(future.text(2), QStringLiteral("19870"));
    CHpfQuoterOptionData pair;
    pair.category = norva::common::FOREX;
    pair.commonInfo->set_exchange(norva::common::FX);
    pair.commonInfo->set_precision(5);
    // The stored double has four decimals; the fifth comes from the precision, so 1.0825 reads
    // 1.08250.
    pair.dSnapShotLast = 1.0825;
    EXPECT_EQ(pair.text(2), QStringLiteral("1.08250"));
}

}  // namespace
}  // namespace norva::pylon::ui
