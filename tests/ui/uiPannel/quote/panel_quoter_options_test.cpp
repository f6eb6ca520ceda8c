// The option T-board over the test world's data center with a recording quote proxy: series and
// months, the chain, the window of strikes and when it is rebuilt, its subscriptions, the tables
// scrolled together and the look of the board.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <QAction>
#include <QMenu>

#include <algorithm>

#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"
#include "support/probe_skin.h"
#include "support/recording_host.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_future_right_option_chain_model.h"
#include "ui/uiPannel/quote/hpf_quoter_option_chain_model.h"
#include "ui/uiPannel/quote/panel_quoter_options.h"
#include "quote_list_support.h"

namespace norva::pylon::ui {
namespace {

namespace pbc = norva::common;
namespace pbq = norva::quote;
using test::ListWorld;
using Codes = std::vector<std::string>;
using Call = norva::test::QuoteSubscribeCall;

// Drives the option board through its combos and slots, and checks it against three sources: its
// models, the proxy's recorded calls and its drawn pixels. The helpers build contracts and chains
// relative to today's month, so expiry dates stay in the future. A test first stores its chains in
// the data center, then opens the panel and chooses a series, which fills the months, the strikes
// and the window of options. Quotes go straight into the panel's slots, so their effect can be
// checked on the next line. Subscription checks note the length of the call record first and look
// only at what was added after it.
QDate monthAhead(int n)
{
    const QDate today = QDate::currentDate();
    // Counts from the first of the month, because addMonths clamps a day the target month lacks:
    // 31 January plus one month would give the last day of February instead of its first.
    return QDate(today.year(), today.month(), 1).addMonths(n);
}

std::string yymm(const QDate& month)
{
    return month.toString(QStringLiteral("yyMM")).toStdString();
}

std::string yyyymm(const QDate& month)
{
    return month.toString(QStringLiteral("yyyyMM")).toStdString();
}

// The expiry date of a month's contracts, as yyyyMMdd text: any day in February 2024 gives
// "20240229".
std::string monthEnd(const QDate& month)
{
    return QDate(month.year(), month.month(), month.daysInMonth()).toString(QStringLiteral("yyyyMMdd")).toStdString();
}

// The first three letters of the code become the product code, which is what ties a contract to
// its series: "HSImain" and an "HSIX" contract both get "HSI".
std::shared_ptr<pbc::InstrumentInfo> future(const std::string& code, bool master, const std::string& expire)
{
    auto contract = std::make_shared<pbc::InstrumentInfo>();
    contract->mutable_base()->set_exchange(pbc::HKFE);
    contract->mutable_base()->set_instr_code(code);
    contract->mutable_proc()->set_category_type(pbc::FUTURE);
    contract->mutable_proc()->set_product_type(pbc::ProductType(1));
    contract->mutable_proc()->set_code(code.substr(0, 3));
    contract->mutable_future()->set_is_master_instr(master);
    contract->mutable_future()->set_expire_date(expire);
    return contract;
}

// HSImain with the next two months, one of them listed twice (a second contract expiring the
// same month); MHImain with the next month.
std::vector<std::shared_ptr<pbc::InstrumentInfo>> boardWorld()
{
    // The two main contracts carry a far expiry and the master flag, and no month entry is
    // expected for them. In the doubled month the plain "HSI" contract stands before the "HSIX"
    // one, and it is the one the tests expect to be chosen.
    return {
        future("HSImain", true, "20991231"),
        future("HSI" + yymm(monthAhead(1)), false, monthEnd(monthAhead(1))),
        future("HSI" + yymm(monthAhead(2)), false, monthEnd(monthAhead(2))),
        future("HSIX" + yymm(monthAhead(2)), false, monthEnd(monthAhead(2))),
        future("MHImain", true, "20991231"),
        future("MHI" + yymm(monthAhead(1)), false, monthEnd(monthAhead(1))),
    };
}

// A chain of calls and puts at these strikes (puts only where putsToo says).
std::shared_ptr<pbq::QueryOptionsChainRsp> chainOf(const std::string& series, const QDate& month,
                                                   const std::vector<int>& strikes, size_t puts = SIZE_MAX)
{
    // The put limit counts from the front of the strikes: five strikes with a limit of 4 give five
    // calls and four puts, and the last strike has a call alone. The default limit is larger than
    // any list, so each strike gets both. A code reads series, strike, C or P, then yyMM.
    auto chain = std::make_shared<pbq::QueryOptionsChainRsp>();
    chain->set_series(series);
    chain->set_month(yyyymm(month));
    for (size_t i = 0; i < strikes.size(); ++i) {
        chain->add_options_chain(series + std::to_string(strikes[i]) + "C" + yymm(month));
        if (i < puts) {
            chain->add_options_chain(series + std::to_string(strikes[i]) + "P" + yymm(month));
        }
    }
    return chain;
}

// An evenly spaced ladder: (100, 10, 30) gives 100, 110 and so on up to 390, so the strike at
// index i is 100 + 10 * i. The window tests rely on that sum.
std::vector<int> strikesFrom(int first, int step, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(first + step * i);
    }
    return out;
}

// A real-time quote carrying only a last price. With 11 decimals 110.00000000001 is stored as
// 11000000000001. llround takes away the error of the multiplication, which a plain cast would cut
// down to the next lower integer. The 64-bit field holds prices up to about 92 million at this
// precision.
std::shared_ptr<pbq::QuoteSnapshot> underlyingQuote(const std::string& code, double price)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(pbc::HKFE);
    message->mutable_common_info()->set_instr_code(code);
    message->mutable_common_info()->set_precision(11);
    message->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    // At precision 11 so that 110.00000000001 stands as it is.
    message->set_last(static_cast<std::int64_t>(std::llround(price * 1e11)));
    return message;
}

// Keys in row order, unsorted, so that a comparison also checks the order of the rows. It is a
// template because the board's tables have different model classes.
template <class Model>
Codes rowKeys(Model* model)
{
    Codes keys;
    for (int i = 0; i < model->rowCount(); ++i) {
        keys.push_back(model->rowAt(i)->key().toStdString());
    }
    return keys;
}

// Takes a copy, so the caller's list keeps its order.
Codes sorted(Codes codes)
{
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Owns the panel of a test. The contracts are loaded in the constructor because the panel reads
// them when it opens and when a series is chosen.
class PanelQuoterOptionsTest : public ::testing::Test
{
protected:
    PanelQuoterOptionsTest() : world(0)
    {
        // Replaces the contract list of the world, which is created with a count of 0, by the six
        // futures of boardWorld().
        world.center->getContractData()->Initialize(boardWorld(), false);
        host.resize(1600, 1000);
        host.show();
    }
    ~PanelQuoterOptionsTest() override
    {
        // The panel goes while the host and the world still exist, since members are destroyed
        // only after this body and the panel's destructor still calls the proxy. Deleting a child
        // also takes it off its parent, so the host does not delete it again. A test that never
        // opened a panel leaves null here, which delete accepts.
        delete panel;
        norva::test::loadProbeSkin();
    }

    // Files the chain under series plus yyyyMM, "HSI202506" for June 2025. The tests that need a
    // chain store it before open(), so it is already there when the month is chosen.
    void storeChain(const std::shared_ptr<pbq::QueryOptionsChainRsp>& chain)
    {
        world.world.m_user->setData(datacenter::recordTypeId<pbq::QueryOptionsChainRsp>(),
                                    chain->series() + chain->month(), chain);
    }

    // The panel is a raw pointer kept in the fixture, so a test may call this once. It returns
    // after a first paint, when the layout has taken its sizes.
    CPanelQuoterOptions* open()
    {
        panel = new CPanelQuoterOptions(&host);
        panel->setGeometry(0, 0, 1600, 1000);
        panel->setActive(true);
        paint();
        return panel;
    }

    // Events are processed first so that pending layout and geometry changes are in place. grab()
    // then paints at once, without waiting for the window system, and the second round delivers
    // what the painting itself posted.
    void paint()
    {
        QApplication::processEvents();
        panel->grab();
        QApplication::processEvents();
    }

    // Goes through the combo, so the months, the chain and the window are loaded by the panel's
    // own reaction to the change.
    void choose(const QString& series)
    {
        panel->underlyingCombo()->setCurrentText(series);
    }

    // Calls the slot directly and not through the data center, so the push is complete when this
    // returns.
    void push(const std::string& code, double price)
    {
        panel->slotPushQuoteOptionData(underlyingQuote(code, price));
    }

    // The calls recorded since the count n was taken, as a copy that later calls do not change.
    // The clamp keeps the first iterator within the record; a count past its end gives an empty
    // list.
    std::vector<Call> callsFrom(size_t n) const
    {
        return {world.proxy->calls.begin() + static_cast<long>(std::min(n, world.proxy->calls.size())),
                world.proxy->calls.end()};
    }

    // Declared before the host, so it is destroyed after it and outlives any widget still using
    // the data center.
    ListWorld world;
    norva::test::CRecordingHost host;
    // Null until open(). A test that deletes the panel itself must set this back to null, or the
    // destructor would delete it twice.
    CPanelQuoterOptions* panel = nullptr;
};

const std::string hsiNext()
{
    return "HSI" + yymm(monthAhead(1));
}

// Static functions only, so no panel is opened. The bracket is the range of prices for which the
// located strike stays valid.
TEST_F(PanelQuoterOptionsTest, BracketAndWindowRules)
{
    std::vector<double> bracket;
    const std::vector<int> strikes = {100, 110, 120};
    // An exact hit gives the index of that strike and a bracket of one value.
    EXPECT_EQ(CPanelQuoterOptions::locateStrike(strikes, 110, bracket), 1);
    EXPECT_EQ(bracket, std::vector<double>{110});
    // The comparison has a tolerance: a difference of 0.00000000001 still counts as the same
    // price, one of 0.5 does not.
    EXPECT_TRUE(CPanelQuoterOptions::bracketHolds(bracket, 110.00000000001));
    EXPECT_FALSE(CPanelQuoterOptions::bracketHolds(bracket, 110.5));
    // Between two strikes the upper one is taken: 110.5 lies between 110 and 120, so the index is
    // 2.
    EXPECT_EQ(CPanelQuoterOptions::locateStrike(strikes, 110.5, bracket), 2);
    EXPECT_EQ(bracket, (std::vector<double>{110, 120}));
    // A bracket of two values is open below and closed above. 120 still belongs to it, while 110
    // does not and has to be located again, which then gives the single value.
    EXPECT_TRUE(CPanelQuoterOptions::bracketHolds(bracket, 120));
    EXPECT_FALSE(CPanelQuoterOptions::bracketHolds(bracket, 110));
    // Outside the ladder, below or above, the index is -1, and the bracket left by the search
    // before is emptied.
    EXPECT_EQ(CPanelQuoterOptions::locateStrike(strikes, 99, bracket), -1);
    EXPECT_TRUE(bracket.empty());
    EXPECT_EQ(CPanelQuoterOptions::locateStrike(strikes, 121, bracket), -1);

    struct Case
    {
        int index;
        int count;
        int n;
        bool all;
        int start;
        int end;
    };
    // The end is exclusive and the window starts n / 2 before the index: 15 of 30 with n = 10
    // gives 10 to 20. Near an end it slides instead of shrinking, so index 28 gives 20 to 30, not
    // 23 to 33. Fewer strikes than n give all of them, and index -1 gives the first n.
    const Case cases[] = {
        {28, 30, 10, false, 20, 30}, {3, 30, 10, false, 0, 10}, {15, 30, 10, false, 10, 20},
        {2, 4, 6, false, 0, 4},      {-1, 30, 6, false, 0, 6},  {15, 30, 1000, true, 0, 30},
        {-1, 30, 1000, true, 0, 30},
    };
    for (const Case& c : cases) {
        const auto window = CPanelQuoterOptions::windowOf(c.index, c.count, c.n, c.all);
        EXPECT_EQ(window.start, c.start) << c.index << "/" << c.count;
        EXPECT_EQ(window.end, c.end) << c.index << "/" << c.count;
    }
    // The choice "All" is expressed as 1000; an index past the four choices gives 0.
    EXPECT_EQ(CPanelQuoterOptions::optionCountForIndex(3), 1000);
    EXPECT_EQ(CPanelQuoterOptions::optionCountForIndex(4), 0);
}

// Covers the way from a series to its months, its underlying and its strikes, then the switch to a
// second month, for which no chain is stored.
TEST_F(PanelQuoterOptionsTest, SeriesAndMonthsAndTheChainKey)
{
    storeChain(chainOf("HSI", monthAhead(1), {24000, 25000, 26000}));
    open();
    choose(QStringLiteral("HSI"));
    ASSERT_TRUE(panel->isInited());
    // One entry per month, in expiry order: the two contracts of the second month show once.
    QStringList months;
    for (int i = 0; i < panel->expiryCombo()->count(); ++i) {
        months << panel->expiryCombo()->itemText(i);
    }
    EXPECT_EQ(months, (QStringList{monthAhead(1).toString(QStringLiteral("yyyy/MM")),
                                   monthAhead(2).toString(QStringLiteral("yyyy/MM"))}));
    ASSERT_TRUE(panel->currentUnderlying());
    EXPECT_EQ(panel->currentUnderlying()->base().instr_code(), hsiNext());
    EXPECT_EQ(panel->strikes(), (std::vector<int>{24000, 25000, 26000}));
    EXPECT_EQ(rowKeys(panel->underlyingModel()), Codes{hsiNext()});
    EXPECT_EQ(rowKeys(panel->strikeModel()), (Codes{"24000", "25000", "26000"}));

    // Another month: its contract, the previous one released.
    const size_t before = world.proxy->calls.size();
    // The second entry stands for two contracts of the same month; the underlying must be the
    // plain "HSI" one.
    panel->expiryCombo()->setCurrentIndex(1);
    const std::string second = "HSI" + yymm(monthAhead(2));
    ASSERT_TRUE(panel->currentUnderlying());
    EXPECT_EQ(panel->currentUnderlying()->base().instr_code(), second);
    const auto calls = callsFrom(before);
    // Looks for a release whose child 1 holds exactly the old underlying, so it must have been
    // released in a call of its own. The position of that call among the others is left open.
    const auto released = std::find_if(calls.begin(), calls.end(), [](const Call& call) {
        return !call.subscribe && call.codes.count(1) && call.codes.at(1) == Codes{hsiNext()};
    });
    EXPECT_NE(released, calls.end()) << "the previous month's contract was not released";
    EXPECT_EQ(rowKeys(panel->underlyingModel()), Codes{second});
    // Its pushes no longer reach the table.
    push(hsiNext(), 25000);
    EXPECT_EQ(rowKeys(panel->underlyingModel()), Codes{second});
}

// The rows of the old series must be gone before the months of the new one are inserted, since
// each insertion may already cause a choice and a load.
TEST_F(PanelQuoterOptionsTest, ASeriesChangeEmptiesTheFourTablesFirst)
{
    storeChain(chainOf("HSI", monthAhead(1), strikesFrom(100, 10, 8)));
    storeChain(chainOf("MHI", monthAhead(1), strikesFrom(200, 10, 8)));
    open();
    choose(QStringLiteral("HSI"));
    // Eight strikes are stored, but the default window shows six.
    ASSERT_EQ(panel->callsModel()->rowCount(), 6);
    std::vector<int> seen;
    // As the new months go in.
    QObject::connect(panel->expiryCombo()->model(), &QAbstractItemModel::rowsAboutToBeInserted, panel, [&] {
        // Only the first insertion counts. By a later one the new month may have been loaded and
        // the tables filled again.
        if (seen.empty()) {
            seen = {panel->underlyingModel()->rowCount(), panel->callsModel()->rowCount(),
                    panel->putsModel()->rowCount(), panel->strikeModel()->rowCount()};
        }
    });
    choose(QStringLiteral("MHI"));
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(panel->strikes().front(), 200);
    EXPECT_EQ(rowKeys(panel->underlyingModel()), Codes{"MHI" + yymm(monthAhead(1))});
}

// Follows one price through the bracket rules on a ladder of three strikes, where a moved price
// never changes the visible window.
TEST_F(PanelQuoterOptionsTest, TheWindowFollowsThePriceAndIsRebuiltOnlyWhenItMoves)
{
    storeChain(chainOf("HSI", monthAhead(1), {100, 110, 120}));
    open();
    choose(QStringLiteral("HSI"));
    push(hsiNext(), 110);
    EXPECT_EQ(panel->strikeIndex(), 1);
    EXPECT_EQ(panel->priceBracket(), std::vector<double>{110});
    // Taken after the first push, so that only requests caused by the later prices are counted.
    size_t before = world.proxy->calls.size();
    // Still within the bracket of the single value 110, so nothing is located again; the next push
    // at 110.5 leaves it.
    push(hsiNext(), 110.00000000001);
    push(hsiNext(), 110.5);
    EXPECT_EQ(panel->strikeIndex(), 2);
    EXPECT_EQ(panel->priceBracket(), (std::vector<double>{110, 120}));
    // The bracket stays at its two values because 120 is its closed upper end. A new search would
    // have given the single value 120, so this shows that none was made.
    push(hsiNext(), 120);
    EXPECT_EQ(panel->priceBracket(), (std::vector<double>{110, 120}));
    // Three strikes under a window of 6: every window is all of them, nothing is asked again.
    EXPECT_EQ(world.proxy->calls.size(), before);
    // Below the lowest strike the index becomes -1, and the window for that, the first six, is
    // again the three strikes there are.
    push(hsiNext(), 99);
    EXPECT_EQ(panel->strikeIndex(), -1);
    EXPECT_EQ(rowKeys(panel->strikeModel()), (Codes{"100", "110", "120"}));
    EXPECT_EQ(world.proxy->calls.size(), before);
}

// Thirty strikes under a window of six, so that a move of the price really changes what is
// subscribed.
TEST_F(PanelQuoterOptionsTest, ARebuildReleasesTheOldWindowAndSubscribesTwelveOptions)
{
    const std::vector<int> strikes = strikesFrom(100, 10, 30);
    storeChain(chainOf("HSI", monthAhead(1), strikes));
    open();
    choose(QStringLiteral("HSI"));
    // Price 0, below every strike: the first six, twelve rows before any quote.
    EXPECT_EQ(rowKeys(panel->strikeModel()), (Codes{"100", "110", "120", "130", "140", "150"}));
    EXPECT_EQ(panel->callsModel()->rowCount(), 6);
    EXPECT_EQ(panel->putsModel()->rowCount(), 6);
    // The codes are copied before the push, because the rebuild replaces the panel's list of
    // window instruments.
    const Codes oldWindow = [&] {
        Codes codes;
        for (const auto& instrument : panel->windowInstruments()) {
            codes.push_back(instrument->base().instr_code());
        }
        return codes;
    }();
    ASSERT_EQ(oldWindow.size(), 12u);

    size_t before = world.proxy->calls.size();
    push(hsiNext(), 250);
    auto calls = callsFrom(before);
    // One release and one subscription, the release first. The underlying is not in either, as it
    // stays the same.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].subscribe);
    EXPECT_TRUE(calls[1].subscribe);
    // The same twelve codes must stand under the three child types. A missing child would show as
    // an empty list, since the index operator works on the local copy of the call.
    for (int child : {1, 2, 3}) {
        EXPECT_EQ(sorted(calls[0].codes[child]), sorted(oldWindow)) << child;
        EXPECT_EQ(calls[1].codes[child].size(), 12u) << child;
        EXPECT_EQ(calls[1].codes[child], calls[1].codes[1]) << child;
    }
    EXPECT_EQ(calls[1].id, 55);
    EXPECT_EQ(calls[1].type, 4);
    // 250 is index 15 of the ladder; half the window of 6 before it is index 12, which is strike
    // 220, and the sixth row is 270.
    EXPECT_EQ(rowKeys(panel->strikeModel()), (Codes{"220", "230", "240", "250", "260", "270"}));
    const std::string month = yymm(monthAhead(1));
    EXPECT_EQ(rowKeys(panel->callsModel()).front(), "HSI220C" + month);
    EXPECT_EQ(rowKeys(panel->putsModel()).back(), "HSI270P" + month);
    // Each window key has one data-store handle.
    const auto& snapshots = panel->dataSubscriptions().at(datacenter::recordTypeId<pbq::QuoteSnapshot>());
    EXPECT_EQ(snapshots.count("HKFE_HSI250C" + month + "_0"), 1u);
    EXPECT_EQ(snapshots.count("HKFE_HSI100C" + month + "_0"), 0u);

    // Below the lowest strike: one rebuild to the first six, then no more requests.
    push(hsiNext(), 50);
    before = world.proxy->calls.size();
    for (int i = 0; i < 20; ++i) {
        push(hsiNext(), 40 + i);
    }
    EXPECT_EQ(world.proxy->calls.size(), before);
    EXPECT_EQ(rowKeys(panel->strikeModel()).front(), "100");

    // A late quote of an option no longer shown adds no line.
    auto late = std::make_shared<pbq::QuoteSnapshot>(*underlyingQuote("HSI250C" + month, 3));
    // 250 left the window with the push at 50. A model that added unknown keys would grow to seven
    // rows here.
    panel->slotPushQuoteData(late, true);
    EXPECT_EQ(panel->callsModel()->rowCount(), 6);
}

// Rows of the three tables belong together by index alone, so a missing put must leave a gap and
// not move later rows up.
TEST_F(PanelQuoterOptionsTest, AChainWithFewerPutsStaysAligned)
{
    storeChain(chainOf("HSI", monthAhead(1), {100, 110, 120, 130, 140}, 4));
    open();
    choose(QStringLiteral("HSI"));
    ASSERT_EQ(panel->strikeModel()->rowCount(), 5);
    ASSERT_EQ(panel->callsModel()->rowCount(), 5);
    ASSERT_EQ(panel->putsModel()->rowCount(), 5);
    const std::string month = yymm(monthAhead(1));
    for (int i = 0; i < 4; ++i) {
        const auto put = std::dynamic_pointer_cast<CHpfQuoterFutureRightOptionChainData>(panel->putsModel()->rowAt(i));
        // The strike is read back from the put's code and compared with the key of the strike row
        // at the same index.
        EXPECT_EQ(strikeFromOptionCode(put->commonInfo->instr_code()),
                  std::stoi(panel->strikeModel()->rowAt(i)->key().toStdString()));
    }
    // The missing put is an empty line, not subscribed.
    const auto last = std::dynamic_pointer_cast<CHpfQuoterFutureRightOptionChainData>(panel->putsModel()->rowAt(4));
    EXPECT_TRUE(last->displayCode.empty());
    // Five calls and four puts; the empty line has no instrument.
    EXPECT_EQ(panel->windowInstruments().size(), 9u);
}

// The height of the board follows the chosen count and not the number of strikes: with four rows
// throughout it still changes from 224 to 352 and 576.
TEST_F(PanelQuoterOptionsTest, CountsAndBoardHeights)
{
    storeChain(chainOf("HSI", monthAhead(1), strikesFrom(100, 10, 4)));
    open();
    choose(QStringLiteral("HSI"));
    EXPECT_EQ(panel->strikeModel()->rowCount(), 4);
    struct Case
    {
        int index;
        int height;
    };
    // Index 0 comes last because it is the starting choice; setting it first would change nothing.
    for (const Case& c : {Case{1, 352}, Case{2, 576}, Case{3, 576}, Case{0, 224}}) {
        panel->countCombo()->setCurrentIndex(c.index);
        for (CPriceDataTable* table : {panel->callsTable(), panel->strikeTable(), panel->putsTable()}) {
            EXPECT_EQ(table->height(), c.height) << c.index;
        }
        EXPECT_EQ(panel->strikeModel()->rowCount(), 4) << c.index;
    }
}

// The three tables act as one, so a scroll or a column move in one must arrive in its partners.
TEST_F(PanelQuoterOptionsTest, TheTablesScrollTogether)
{
    storeChain(chainOf("HSI", monthAhead(1), strikesFrom(100, 10, 30)));
    open();
    choose(QStringLiteral("HSI"));
    // With all 30 strikes shown the rows no longer fit the board.
    panel->countCombo()->setCurrentIndex(3);
    paint();
    ASSERT_EQ(panel->strikeModel()->rowCount(), 30);
    uicore::CScrollBar* strike = panel->strikeTable()->verticalScrollBar();
    // Without a range the bar would clamp each value to 0, and the comparisons below would hold
    // without any link between the tables.
    ASSERT_GT(strike->maximum(), 0);
    strike->setValue(40);
    EXPECT_EQ(panel->callsTable()->verticalScrollBar()->value(), 40);
    EXPECT_EQ(panel->putsTable()->verticalScrollBar()->value(), 40);
    // The link works from a side table as well, not only from the strikes.
    panel->putsTable()->verticalScrollBar()->setValue(20);
    EXPECT_EQ(strike->value(), 20);
    EXPECT_EQ(panel->callsTable()->verticalScrollBar()->value(), 20);

    // Narrow side tables scroll sideways: one moves the other, not the strikes.
    panel->setGeometry(0, 0, 700, 1000);
    paint();
    uicore::CScrollBar* calls = panel->callsTable()->horizontalScrollBar();
    ASSERT_GT(calls->maximum(), 0);
    calls->setValue(30);
    EXPECT_EQ(panel->putsTable()->horizontalScrollBar()->value(), 30);
    EXPECT_EQ(panel->strikeTable()->horizontalScrollBar()->value(), 0);

    // A column dragged on one side moves on the other.
    EXPECT_TRUE(panel->handleMsg(213, CPanelQuoterOptions::kCallsTableId, 4, QStringLiteral("0"), nullptr));
    EXPECT_EQ(panel->putsTable()->columnPosition(4), 0);

    // The display code of a side row as its tip.
    EXPECT_TRUE(panel->handleMsg(214, CPanelQuoterOptions::kPutsTableId, 0, QString(), nullptr));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromStdString("HSI100P" + yymm(monthAhead(1))));
    // Every code is consumed.
    EXPECT_TRUE(panel->handleMsg(999, 0, 0, QString(), nullptr));
}

// The calls are mirrored, their far edge is the left one: at any width a column there is either
// whole or out of view, in the header and in the rows, until a scroll brings it in whole.
TEST_F(PanelQuoterOptionsTest, TheCallsSideShowsWholeColumnsOnly)
{
    storeChain(chainOf("HSI", monthAhead(1), strikesFrom(100, 10, 12)));
    open();
    choose(QStringLiteral("HSI"));
    CPriceDataTable* calls = panel->callsTable();
    // Counts the widgets that the left edge cuts: one at x = -20 and 80 wide is cut, one at x =
    // -80 is just out of view and is not counted. Hidden or empty widgets do not matter.
    const auto cutAtLeft = [](const QList<QWidget*>& widgets) {
        int cut = 0;
        for (const QWidget* widget : widgets) {
            cut += !widget->isHidden() && widget->width() > 0 && widget->x() < 0 &&
                           widget->x() + widget->width() > 0 ? 1 : 0;
        }
        return cut;
    };
    // Several widths, so that the space for the columns hardly ever ends at a column's edge by
    // chance.
    for (int width : {700, 913, 1000, 1280, 1500}) {
        panel->setGeometry(0, 0, width, 1000);
        paint();
        // The maximum belongs to the current width; it is read after the resize was painted.
        for (int value : {0, 37, calls->horizontalScrollBar()->maximum()}) {
            calls->horizontalScrollBar()->setValue(value);
            paint();
            QList<QWidget*> cells;
            int shown = 0;
            for (int column = 0; column < panel->callsModel()->columnCount(); ++column) {
                QWidget* cell = calls->header()->cellOf(column);
                ASSERT_NE(cell, nullptr);
                cells.append(cell);
                shown += cell->x() >= 0 && cell->x() < calls->header()->width() ? 1 : 0;
            }
            EXPECT_EQ(cutAtLeft(cells), 0) << "width " << width << ", scroll " << value;
            // The direct children of the body are checked in the same way as the header cells,
            // since the two could hide a column differently.
            EXPECT_EQ(cutAtLeft(calls->hpfPanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)), 0)
                << "width " << width << ", scroll " << value;
            // Hiding everything would also leave no cut column, so at least two header cells must
            // stay in view.
            EXPECT_GT(shown, 1) << "width " << width;
        }
    }
    // At the end of the scroll the last column stands whole at the left edge.
    EXPECT_EQ(calls->header()->cellOf(9)->x(), 0);
}

// Fixed sizes, order and texts of the board, then the bars, then the colours that are really
// drawn.
TEST_F(PanelQuoterOptionsTest, TheLookOfTheBoard)
{
    storeChain(chainOf("HSI", monthAhead(1), strikesFrom(100, 10, 12)));
    open();
    choose(QStringLiteral("HSI"));
    paint();
    EXPECT_EQ(panel->underlyingCaption()->text(), QStringLiteral("标的"));
    EXPECT_EQ(panel->expiryCaption()->text(), QStringLiteral("到期月份"));
    EXPECT_EQ(panel->countCaption()->text(), QStringLiteral("显示期权数"));
    EXPECT_EQ(panel->countCombo()->currentText(), QStringLiteral("6"));
    const int widths[] = {80, 100, 80};
    int i = 0;
    int lastX = -1;
    // Each combo must lie to the right of the one before; lastX starts at -1 so that x = 0 passes
    // for the first.
    for (uicore::CComboBox* combo : {panel->underlyingCombo(), panel->expiryCombo(), panel->countCombo()}) {
        EXPECT_EQ(combo->height(), 26);
        EXPECT_EQ(combo->width(), widths[i++]);
        EXPECT_GT(combo->x(), lastX);
        lastX = combo->x();
    }
    EXPECT_LT(panel->underlyingCaption()->x(), panel->underlyingCombo()->x());
    EXPECT_EQ(panel->underlyingTable()->height(), 63);
    EXPECT_EQ(panel->callCaption()->height(), 30);
    EXPECT_EQ(panel->putCaption()->text(), QStringLiteral("认沽"));
    EXPECT_EQ(panel->strikeTable()->width(), 90);
    EXPECT_EQ(panel->callsTable()->height(), 224);
    EXPECT_TRUE(panel->callsTable()->tableOptions().testFlag(uicore::RightToLeft));
    EXPECT_FALSE(panel->putsTable()->tableOptions().testFlag(uicore::RightToLeft));
    // Calls left, strikes in the middle, puts right.
    EXPECT_LT(panel->callsTable()->x(), panel->strikeTable()->x());
    EXPECT_LT(panel->strikeTable()->x(), panel->putsTable()->x());
    // Only the puts table shows a vertical bar (all 12 strikes overflow a board of 6 lines).
    panel->countCombo()->setCurrentIndex(3);
    // Makes the board lower than its 12 strikes, so that a vertical bar is needed.
    panel->setBoardRowCount(7);
    paint();
    // Asked relative to the panel, so the answer does not depend on whether the panel itself is on
    // screen.
    EXPECT_TRUE(panel->putsTable()->verticalScrollBar()->isVisibleTo(panel));
    EXPECT_FALSE(panel->callsTable()->verticalScrollBar()->isVisibleTo(panel));
    EXPECT_FALSE(panel->strikeTable()->verticalScrollBar()->isVisibleTo(panel));

    // The board draws its rows in the model's backgrounds (no flash): a snapshot's high stands
    // in its rise colour, readable, and its stored key is a background key.
    auto quote = underlyingQuote(hsiNext(), 150);
    // With precision 0 the raw numbers are the prices: a high of 160 over a settlement price of
    // 150 is a rise.
    quote->mutable_common_info()->set_precision(0);
    quote->set_last(150);
    quote->set_high(160);
    quote->set_low(140);
    quote->mutable_future()->set_settlement_price(150);
    panel->slotPushQuoteOptionData(quote);
    paint();
    const auto row = std::dynamic_pointer_cast<CHpfOptionChainQuoterData>(panel->underlyingModel()->rowAt(0));
    ASSERT_TRUE(row);
    QString background;
    QString frame;
    row->cellStyle(2, 0, background, frame);
    // The style of the cell names the flash background, and the pixels below show that this board
    // does not paint it.
    EXPECT_EQ(background, QStringLiteral("clr_bg_rise"));
    const QImage image = panel->underlyingTable()->hpfPanel()->grab().toImage();
    const QColor text = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_rise"));
    const QColor flash = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_bg_rise"));
    int textPixels = 0;
    int flashPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are summed and must stay below 60, which lets in the
            // softened edges of the letters. The flash colour is compared exactly, as a filled
            // background would have it unmixed.
            textPixels += std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                                      std::abs(c.blue() - text.blue()) < 60 ? 1 : 0;
            flashPixels += c == flash ? 1 : 0;
        }
    }
    EXPECT_EQ(flashPixels, 0);
    EXPECT_GT(textPixels, 5) << "the high is not drawn in its rise colour";
}

TEST_F(PanelQuoterOptionsTest, AHiddenBoardDropsPushesAndItsDestructionReleasesItsSet)
{
    storeChain(chainOf("HSI", monthAhead(1), strikesFrom(100, 10, 12)));
    open();
    choose(QStringLiteral("HSI"));
    push(hsiNext(), 150);
    // Kept to compare the row object itself: the same object afterwards means that the push at 200
    // did not replace it.
    const auto shown = panel->underlyingModel()->rowAt(0);
    panel->setActive(false);
    push(hsiNext(), 200);
    EXPECT_EQ(panel->underlyingModel()->rowAt(0), shown);
    // Active again before the count is taken, so the release recorded below comes from the
    // destruction and not from hiding.
    panel->setActive(true);
    const size_t before = world.proxy->calls.size();
    delete panel;
    // Keeps the fixture's destructor from deleting the panel again.
    panel = nullptr;
    const auto calls = callsFrom(before);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].subscribe);
    const Codes released = calls[0].codes.at(1);
    EXPECT_NE(std::find(released.begin(), released.end(), hsiNext()), released.end());
    // The twelve options of the window and the underlying, released together in one call.
    EXPECT_GE(released.size(), 13u);
}

// Changes the language on an open board. The texts kept in models, combos and menus have to be set
// again by retranslateUi(), not only those of the labels.
TEST_F(PanelQuoterOptionsTest, TheBoardsTextsFollowTheLanguage)
{
    storeChain(chainOf("HSI", monthAhead(1), strikesFrom(100, 10, 12)));
    open();
    struct Case
    {
        const char* language;
        const char* series;
        const char* calls;
        const char* all;
        const char* strike;
        const char* expiry;
        const char* add;
    };
    const Case cases[] = {
        {"en_US", "Underlying", "Calls", "All", "Strike", "Expiry", "Add to Watchlist"},
        {"zh_HK", "標的", "認購", "全部", "行權價", "到期日", "添加自選"},
        {"zh_CN", "标的", "认购", "全部", "行权价", "到期日", "添加自选"},
    };
    for (const Case& c : cases) {
        // Lives for one pass and is removed at its end, so a text missing in one language cannot
        // be filled from the one before.
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(c.language)));
        QCoreApplication::installTranslator(&translator);
        panel->retranslateUi();
        EXPECT_EQ(panel->underlyingCaption()->text(), QString::fromUtf8(c.series)) << c.language;
        EXPECT_EQ(panel->callCaption()->text(), QString::fromUtf8(c.calls)) << c.language;
        // Entry 3 is the only count choice that is a word.
        EXPECT_EQ(panel->countCombo()->itemText(3), QString::fromUtf8(c.all)) << c.language;
        EXPECT_EQ(panel->strikeModel()->headerText(0), QString::fromUtf8(c.strike)) << c.language;
        EXPECT_EQ(panel->underlyingModel()->headerText(5), QString::fromUtf8(c.expiry)) << c.language;
        QStringList texts;
        for (QAction* action : panel->putsTable()->contextMenu()->actions()) {
            texts << action->text();
        }
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.add))) << texts.join(", ").toStdString();
        QCoreApplication::removeTranslator(&translator);
    }
    // With no translator left the texts fall back to those in the source.
    panel->retranslateUi();
    EXPECT_EQ(panel->expiryCaption()->text(), QStringLiteral("到期月份"));
}

}  // namespace
}  // namespace norva::pylon::ui
