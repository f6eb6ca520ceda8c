// The US lists and the forex lists over the test world's data center with a recording quote
// proxy: what a visible row subscribes, where each pushed snapshot goes, the row order after a
// reload and the tables' columns.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"
#include "support/recording_host.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_forex_model.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"
#include "ui/uiPannel/quote/panel_quoter_forex.h"
#include "ui/uiPannel/quote/panel_quoter_us_stocks.h"
#include "quote_list_support.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
using QuoteCall = norva::test::QuoteSubscribeCall;

// Only the English short name is set, as the code plus " Inc". A row whose instrument has no
// Chinese name falls back to it, which is why MSFT still reads "MSFT Inc" in the language test.
InstrumentPtr usStock(int exchange, const std::string& code)
{
    auto instrument = bussiness_test::makeInstrument(exchange, code, norva::common::STOCKS);
    instrument->mutable_stock()->set_producttype(norva::common::ProductType(30));
    instrument->mutable_base()->set_en_simple_name(code + " Inc");
    return instrument;
}

// The product is what the forex lists select by: open(FX, 3, 46) shows the symbols made with 46
// and leaves out those made with 47. The stop level comes back as the text of column 4, so a test
// that wants to recognise its own symbol passes a value other than 10.
InstrumentPtr forexSymbol(const std::string& code, int product, int stopLevel = 10)
{
    auto instrument = bussiness_test::makeInstrument(norva::common::FX, code, norva::common::FOREX);
    instrument->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(product));
    instrument->mutable_forex()->set_stop_level(stopLevel);
    instrument->mutable_forex()->set_exec_mode(norva::common::ExecutionMode(1));
    return instrument;
}

// The world's instruments, deliberately out of code order.
std::vector<InstrumentPtr> worldInstruments()
{
    // Tests count on this set. The eight stocks are the whole zone list, EURGBP is the one symbol
    // with product 47 and so gives a list of a single row, and no symbol has 48, which gives an
    // empty list. An instrument added here changes the expected codes of the lists it falls into.
    return {usStock(norva::common::NASDAQ, "TSLA"), usStock(norva::common::NYSE, "SPY"),
            usStock(norva::common::NASDAQ, "AAPL"), usStock(norva::common::ASE, "UEC"),
            usStock(norva::common::NYSE, "BABA"),   usStock(norva::common::NASDAQ, "MSFT"),
            usStock(norva::common::ASE, "AIM"),     usStock(norva::common::NYSE, "KO"),
            forexSymbol("USDJPY", 46),              forexSymbol("EURUSD", 46),
            forexSymbol("GBPUSD", 46),              forexSymbol("EURGBP", 47),
            forexSymbol("AUDUSD", 46)};
}

// The US and FX instruments, the US plates, the user with real-time US quotes.
struct UsForexWorld
{
    // The contract data is filled in the constructor, so instruments and plates are in place
    // before open() builds a panel that reads them.
    UsForexWorld() : base(0)
    {
        auto& contracts = *base.world.m_dataCenter->getContractData();
        contracts.Initialize(worldInstruments(), false);
        // Builds one US plate from pairs of exchange and code. The lambda captures nothing, so the
        // base inside its loop is a local entry of the plate and not the struct's member of that
        // name.
        auto plate = [](int type, std::vector<std::pair<int, std::string>> members) {
            auto info = std::make_shared<norva::common::PlateSharedInfo>();
            info->set_zone(norva::common::US);
            info->set_plate_type(static_cast<norva::common::PlateType>(type));
            for (const auto& [exchange, code] : members) {
                auto* base = info->add_info();
                base->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
                base->set_instr_code(code);
            }
            return info;
        };
        // Plate 1 lists BABA before AAPL, so a list that shows AAPL first must have sorted it.
        // Plate 2 holds AAPL alone and gives the tests that follow one stock a list with a single
        // row.
        contracts.InitializePlates({plate(1, {{norva::common::NYSE, "BABA"}, {norva::common::NASDAQ, "AAPL"}}),
                                    plate(2, {{norva::common::NASDAQ, "AAPL"}})},
                                   false);
    }

    test::ListWorld base;
};

// Shared by the US and the forex lists, which differ here only in the panel class. A test opens a
// panel, pushes data or settings at it, and then reads the model, the header, the panel's handles
// or the proxy's recorded calls.
template <typename Panel>
class ListFixture : public ::testing::Test
{
protected:
    // Overwrites the panel pointer without deleting the panel it held. A test that opens a second
    // list must first delete the old one and set the pointer to null, or both would live under the
    // same host and both would subscribe.
    Panel* open(int a, int b, int c)
    {
        host.resize(1600, 700);
        panel = new Panel(2000024, a, b, c, &host);
        panel->setGeometry(0, 0, 1600, 700);
        host.show();
        panel->handleMsg(0, 0, 0, QString(), nullptr);
        // Tests count the subscribe calls as soon as open() returns, so the activation and a first
        // painting, which settles the visible rows, both have to happen in here.
        panel->setActive(true);
        paint();
        return panel;
    }
    // Runs before the members are destroyed, so the panel releases its subscriptions while the
    // host and the world still exist. Deleting null does nothing, which is why tests that delete
    // the panel themselves must also set the pointer to null; otherwise it would be deleted twice.
    ~ListFixture() override { delete panel; }

    void paint()
    {
        // Pending show and resize events are handled first, so the table is refreshed at its final
        // size. grab() then renders the panel at once instead of waiting for a paint event, and
        // the second round of events runs whatever the painting queued.
        QApplication::processEvents();
        panel->table()->refreshTable();
        panel->grab();
        QApplication::processEvents();
    }

    // The model's codes in view order.
    std::vector<std::string> viewCodes() const
    {
        std::vector<std::string> codes;
        for (int i = 0; i < panel->model()->rowCount(); ++i) {
            codes.push_back(panel->model()->rowAt(i)->key().toStdString());
        }
        return codes;
    }

    std::vector<std::string> handleKeys() const
    {
        // Flattens the handles of all record types into one sorted list and drops the type. A key
        // held under two types therefore stands in it twice, as "NASDAQ_AAPL" does, and the result
        // does not depend on the order of the maps.
        std::vector<std::string> keys;
        for (const auto& [type, handles] : panel->dataSubscriptions()) {
            for (const auto& [key, handle] : handles) {
                keys.push_back(key);
            }
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // The log grows through the whole test and holds subscribes and unsubscribes alike, so tests
    // address new calls by an offset from the earlier count. It belongs to the world and stays
    // readable after the panel is deleted.
    const std::vector<QuoteCall>& calls() const { return world.base.proxy->calls; }

    // A scroll to the right end moves the other columns under code and name, which stay.
    void expectCodeAndNameStayWhenScrolled(int movingColumn)
    {
        // Positions are taken before the scroll and compared after it.
        uicore::CBaseTableHeader* header = panel->table()->hpfPanel()->header();
        const int code = header->cellOf(0)->x();
        const int name = header->cellOf(1)->x();
        const int moving = header->cellOf(movingColumn)->x();
        uicore::CScrollBar* bar = panel->table()->horizontalScrollBar();
        // Without an overflow there would be nothing to scroll and the comparisons would mean
        // little. The columns must therefore be wider than the panel when this is called. A
        // failure here leaves only this helper, not the test that called it.
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        paint();
        EXPECT_EQ(header->cellOf(0)->x(), code);
        EXPECT_EQ(header->cellOf(1)->x(), name);
        EXPECT_LT(header->cellOf(movingColumn)->x(), moving);
    }

    // Has to stand between a push and any check of its result. It keeps the event loop running for
    // 40 ms, longer than two of the 16 ms periods, so a repaint that was held back has time to
    // happen.
    void waitForRepaint()
    {
        // The lists repaint at most once per 16 ms.
        QTest::qWait(40);
    }

    // Declared before the host, so it is destroyed after it: members go in reverse order, and the
    // widgets are gone before the data center and the proxy they use.
    UsForexWorld world;
    norva::test::CRecordingHost host;
    Panel* panel = nullptr;
};

using UsList = ListFixture<CPanelQuoterUsStocks>;
using ForexList = ListFixture<CPanelQuoterForex>;

// The session chooses which group of columns the figures belong to. A level of 1 is taken by the
// list, while the tests push level 0 to see a snapshot dropped.
std::shared_ptr<pbq::QuoteSnapshot> usSnapshot(const std::string& code, int session, std::int64_t last,
                                               std::int64_t riseFall, int level = 1)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::NASDAQ);
    message->mutable_common_info()->set_instr_code(code);
    // Prices are integers scaled by the precision: 229870 with precision 3 is 229.870, which the
    // list shows as "229.87".
    message->mutable_common_info()->set_precision(3);
    message->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    message->set_session_type(static_cast<pbq::SessionType>(session));
    message->set_last(last);
    message->set_rise_fall(riseFall);
    // The ratio is in ten-thousandths of the price before the change, cut to an integer: for last
    // 229870 and change 1870 the base is 228000 and 18700000 / 228000 gives 82, or 0.82 %. A
    // change equal to last would divide by zero.
    message->set_r_f_ratio(riseFall * 10000 / (last - riseFall));
    message->set_high(last + 500);
    return message;
}

TEST_F(UsList, AVisibleStockHoldsFiveKeysAndThreeSessionRequests)
{
    open(2, 2, 0);  // 明星股: AAPL alone
    ASSERT_EQ(world.base.proxy->registered.size(), 1u);
    EXPECT_EQ(world.base.proxy->registered[0].first, "CPanelQuoterStocks");
    ASSERT_EQ(viewCodes(), (std::vector<std::string>{"AAPL"}));
    EXPECT_EQ(handleKeys(), (std::vector<std::string>{"NASDAQ_AAPL", "NASDAQ_AAPL", "NASDAQ_AAPL_0", "NASDAQ_AAPL_1",
                                                      "NASDAQ_AAPL_2"}));
    // Three of the five keys lie under the snapshot type, the ones that end in a session number.
    // The pushes in the later tests address a session's snapshot by exactly such a key.
    const auto& snapshots = panel->dataSubscriptions().at(datacenter::recordTypeId<pbq::QuoteSnapshot>());
    EXPECT_EQ(snapshots.size(), 3u);
    struct Expected
    {
        std::vector<int> children;
        int session;
    };
    // One request per session. Session 0 asks for children 1, 2 and 3 together, while sessions 1
    // and 2 ask for child 2 alone.
    const Expected expected[] = {{{1, 2, 3}, 0}, {{2}, 1}, {{2}, 2}};
    // Checks the three calls from the given offset and also that nothing follows them: the log
    // must hold exactly 3 calls after opening and exactly 6 after the release. A failed ASSERT
    // inside returns from the lambda only.
    auto check = [&](std::size_t from, bool subscribe) {
        ASSERT_EQ(calls().size(), from + 3);
        for (std::size_t i = 0; i < 3; ++i) {
            const QuoteCall& call = calls()[from + i];
            std::vector<int> children;
            for (const auto& [child, codes] : call.codes) {
                children.push_back(child);
                EXPECT_EQ(codes, (std::vector<std::string>{"AAPL"})) << i;
            }
            EXPECT_EQ(children, expected[i].children) << i;
            EXPECT_EQ(call.session, expected[i].session) << i;
            EXPECT_EQ(call.subscribe, subscribe) << i;
            EXPECT_EQ(call.type, 4);
            EXPECT_EQ(call.id, 55);
        }
    };
    check(0, true);

    // The release is expected once both calls have been made. It must mirror the subscription:
    // same sessions in the same order with the same children, only with the subscribe flag off.
    panel->setActive(false);
    panel->refresh();
    check(3, false);
    EXPECT_TRUE(handleKeys().empty());
}

TEST_F(UsList, ADestroyedListReleasesItsThreeSessions)
{
    open(2, 0, norva::common::NASDAQ);
    ASSERT_EQ(calls().size(), 3u);
    // Here the panel is neither deactivated nor refreshed first, so the three releases can only
    // come from its destruction.
    delete panel;
    panel = nullptr;
    ASSERT_EQ(calls().size(), 6u);
    // Calls 3, 4 and 5 carry sessions 0, 1 and 2, hence i - 3. The codes are copied and sorted
    // because their order within a request is not part of the check.
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_FALSE(calls()[i].subscribe) << i;
        EXPECT_EQ(calls()[i].session, static_cast<int>(i - 3)) << i;
        auto codes = calls()[i].codes.at(2);
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<std::string>{"AAPL", "MSFT", "TSLA"})) << i;
    }
}

// Each push has its own last price and change, so a figure that leaked into another session's
// columns would show up as an extra index in the list of changed columns.
TEST_F(UsList, EachSnapshotChangesOnlyItsSessionsColumns)
{
    open(2, 2, 0);
    auto& user = *world.base.world.m_user;
    const int type = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    user.setData(type, "NASDAQ_AAPL_0", usSnapshot("AAPL", 0, 229870, 1870));
    waitForRepaint();
    // Looks the row up anew on each call. A changed row may be a different object, which the
    // checks further down rely on when they compare pointers to prove that a row was left alone.
    auto columns = [this] {
        const auto row = panel->model()->findRow(QStringLiteral("AAPL"));
        std::vector<QString> texts;
        for (int column = 0; column < CHpfQuoterStocksUsData::kColumnCount; ++column) {
            texts.push_back(row->text(column));
        }
        return texts;
    };
    // Returns the indices of the columns whose text differs. It walks the length of the first
    // list, so both must have the same number of columns, as two results of columns() do.
    auto changed = [](const std::vector<QString>& a, const std::vector<QString>& b) {
        std::vector<int> out;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    };
    const auto intraday = columns();
    EXPECT_EQ(intraday[2], QStringLiteral("229.87"));

    user.setData(type, "NASDAQ_AAPL_1", usSnapshot("AAPL", 1, 231000, 3000));
    waitForRepaint();
    const auto pre = columns();
    EXPECT_EQ(changed(intraday, pre), (std::vector<int>{5, 6, 7}));

    user.setData(type, "NASDAQ_AAPL_2", usSnapshot("AAPL", 2, 228000, -1870));
    waitForRepaint();
    const auto post = columns();
    EXPECT_EQ(changed(pre, post), (std::vector<int>{8, 9, 10}));
    const auto row = panel->model()->findRow(QStringLiteral("AAPL"));
    // The last push carried a change of -1870, so all three columns of session 2 must have the
    // falling background, whichever of them is asked first.
    for (int column : {8, 10, 9}) {
        QString background;
        QString frame;
        row->cellStyle(column, 0, background, frame);
        EXPECT_EQ(background, QStringLiteral("clr_bg_fall")) << column;
    }

    // The full hours: no figure changes, the table still repaints; a dropped push does not.
    const auto before = panel->model()->findRow(QStringLiteral("AAPL"));
    struct Push
    {
        int session;
        int level;
        bool repaints;
    };
    // Session 3 at level 1 must repaint without changing the row; session 1 at level 0 must do
    // neither. Both carry 240000 and 9000, figures not pushed before, so a row that took them
    // could not look unchanged.
    for (const Push& p : {Push{3, 1, true}, Push{1, 0, false}}) {
        // Empties the record of painted rows, so that what it holds after the wait comes from this
        // push and not from an earlier painting.
        panel->model()->clearPaintedRows();
        panel->slotPushQuoteData(usSnapshot("AAPL", p.session, 240000, 9000, p.level));
        waitForRepaint();
        EXPECT_EQ(panel->model()->findRow(QStringLiteral("AAPL")), before) << p.session;
        EXPECT_EQ(!panel->model()->paintedRows().isEmpty(), p.repaints) << p.session;
    }
}

TEST_F(UsList, TheColourSettingRecoloursTheOpenRows)
{
    open(2, 2, 0);
    world.base.world.m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "NASDAQ_AAPL_1",
                                     usSnapshot("AAPL", 1, 231000, 3000));
    waitForRepaint();
    const auto* res = uicore::CUIResMgr::getInstance();
    auto colour = [this] { return panel->model()->findRow(QStringLiteral("AAPL"))->textColor(7); };
    // The stock rose by 3000, so column 7 starts in the rise colour. Value 1 of setting 5000006
    // swaps the two colours, and the same rise is then drawn in the fall colour without a new
    // quote.
    EXPECT_EQ(colour(), res->color(QStringLiteral("clr_rise")));
    panel->onSettingChanged(5000006, 1);
    EXPECT_EQ(colour(), res->color(QStringLiteral("clr_fall")));
    // A setting of another kind must not touch the colours. Its value is 0, which would swap them
    // back if the panel looked at the value alone.
    panel->onSettingChanged(5000005, 0);
    EXPECT_EQ(colour(), res->color(QStringLiteral("clr_fall")));
}

// A list shown before a language change names its rows anew in the new language, as a list
// opened after it does.
TEST_F(UsList, AListShownBeforeALanguageChangeTakesTheNamesOfTheNewLanguage)
{
    // The names are written into the contract data's own instrument before any list opens, so both
    // lists of this test can read them.
    const auto aapl = world.base.world.m_dataCenter->getContractData()->findInstrument(norva::common::NASDAQ, "AAPL");
    ASSERT_NE(aapl, nullptr);
    aapl->mutable_base()->set_cn_simple_name("苹果");
    aapl->mutable_base()->set_tc_simple_name("蘋果");
    auto* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    // The configuration is shared by the whole process, so the language is remembered here and put
    // back on the last line. The checks after the first setLanguage() are EXPECTs, which do not
    // end the test early, so that line is reached even when one fails.
    const int before = user->getLanguage();
    user->setLanguage(0);
    open(2, 0, norva::common::NASDAQ);
    const auto name = [this] { return panel->model()->findRow(QStringLiteral("AAPL"))->text(1); };
    EXPECT_EQ(name(), QStringLiteral("苹果"));
    user->setLanguage(1);
    panel->retranslateUi();
    EXPECT_EQ(name(), QStringLiteral("蘋果"));
    EXPECT_EQ(panel->model()->findRow(QStringLiteral("MSFT"))->text(1), QStringLiteral("MSFT Inc"));
    delete panel;
    panel = nullptr;
    open(2, 0, norva::common::NASDAQ);
    EXPECT_EQ(name(), QStringLiteral("蘋果"));
    user->setLanguage(before);
}

TEST_F(UsList, ExchangeAndPlateListsStandInCodeOrderTheZoneListInTheContractDatas)
{
    struct Case
    {
        int plate;
        int exchange;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {0, norva::common::NYSE, {"BABA", "KO", "SPY"}},
        {0, norva::common::ASE, {"AIM", "UEC"}},
        {0, norva::common::NASDAQ, {"AAPL", "MSFT", "TSLA"}},
        {1, 0, {"AAPL", "BABA"}},
    };
    for (const Case& c : cases) {
        // For the plate case, NYSE's BABA has to come after NASDAQ's AAPL, so the order goes by
        // code across exchanges and not by exchange.
        open(2, c.plate, c.exchange);
        EXPECT_EQ(viewCodes(), c.codes) << c.exchange << " " << c.plate;
        delete panel;
        panel = nullptr;
    }
    open(2, 0, 0);
    std::vector<std::shared_ptr<norva::common::InstrBaseInfo>> zone;
    // The expected order is read from the contract data itself, since the zone list is to follow
    // it instead of sorting by code.
    world.base.world.m_dataCenter->getContractData()->getStockList(2, zone);
    std::vector<std::string> expected;
    for (const auto& base : zone) {
        expected.push_back(base->instr_code());
    }
    // Keeps the comparison from passing on two empty lists: all eight stocks have to be there.
    ASSERT_EQ(expected.size(), 8u);
    EXPECT_EQ(viewCodes(), expected);
}

TEST_F(UsList, TheHeaderShowsTheExtendedSessionsAndFreezesCodeAndName)
{
    open(2, 0, norva::common::NASDAQ);
    uicore::CBaseTableHeader* header = panel->table()->hpfPanel()->header();
    QStringList titles;
    // Columns 5 to 7 are those a session 1 snapshot fills and 8 to 10 those of session 2, so the
    // titles must stay in step with these indices.
    for (int column = 5; column <= 10; ++column) {
        titles << header->columnText(column);
    }
    EXPECT_EQ(titles.join(QLatin1Char(' ')), QStringLiteral("盘前价 盘前涨跌幅 盘前涨跌额 盘后价 盘后涨跌幅 盘后涨跌额"));
    EXPECT_TRUE(header->isColumnLocked(0));
    EXPECT_TRUE(header->isColumnLocked(1));
    EXPECT_FALSE(header->isColumnLocked(2));
    EXPECT_EQ(header->cellOf(1)->contentWidth(), 150);
    expectCodeAndNameStayWhenScrolled(5);
}

// Forex figures travel in their own sub-message, so last and change stay unset. With precision 5 a
// bid of 85012 reads "0.85012"; the ask is always 10 above it, which agrees with the spread.
std::shared_ptr<pbq::QuoteSnapshot> forexSnapshot(const std::string& code, std::int64_t bid, int level = 1)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(norva::common::FX);
    message->mutable_common_info()->set_instr_code(code);
    message->mutable_common_info()->set_precision(5);
    message->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    message->mutable_forexs()->set_bid(bid);
    message->mutable_forexs()->set_ask(bid + 10);
    message->mutable_forexs()->set_spread(10);
    return message;
}

TEST_F(ForexList, AVisibleSymbolHoldsThreeKeysAndOneSnapshotAndBookRequest)
{
    open(norva::common::FX, 3, 47);  // EURGBP alone
    ASSERT_EQ(world.base.proxy->registered.size(), 1u);
    EXPECT_EQ(world.base.proxy->registered[0].first, "CPanelQuoterForex");
    ASSERT_EQ(viewCodes(), (std::vector<std::string>{"EURGBP"}));
    EXPECT_EQ(handleKeys(), (std::vector<std::string>{"FX_EURGBP", "FX_EURGBP", "FX_EURGBP_0"}));
    ASSERT_EQ(calls().size(), 1u);
    const QuoteCall& call = calls()[0];
    // Unlike the US list, one request with session 0 covers everything: children 2 and 3 both name
    // the symbol, and no further call follows for other sessions.
    ASSERT_EQ(call.codes.size(), 2u);
    EXPECT_EQ(call.codes.at(2), (std::vector<std::string>{"EURGBP"}));
    EXPECT_EQ(call.codes.at(3), (std::vector<std::string>{"EURGBP"}));
    EXPECT_EQ(call.session, 0);
    EXPECT_TRUE(call.subscribe);

    auto& user = *world.base.world.m_user;
    const int type = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    const auto before = panel->model()->findRow(QStringLiteral("EURGBP"));
    // Delayed forex quotes do not exist: dropped.
    user.setData(type, "FX_EURGBP_0", forexSnapshot("EURGBP", 85000, 0));
    waitForRepaint();
    EXPECT_EQ(panel->model()->findRow(QStringLiteral("EURGBP")), before);
    // Goes through the same key as the dropped push but with level 1, so the level is what
    // decided. The bid now reaches column 1.
    user.setData(type, "FX_EURGBP_0", forexSnapshot("EURGBP", 85012));
    waitForRepaint();
    EXPECT_EQ(panel->model()->findRow(QStringLiteral("EURGBP"))->text(1), QStringLiteral("0.85012"));
}

TEST_F(ForexList, ADestroyedListReleasesItsSymbols)
{
    open(norva::common::FX, 3, 46);
    ASSERT_EQ(calls().size(), 1u);
    delete panel;
    panel = nullptr;
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_FALSE(calls()[1].subscribe);
    auto codes = calls()[1].codes.at(3);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"AUDUSD", "EURUSD", "GBPUSD", "USDJPY"}));
}

TEST_F(ForexList, TheColourSettingRecoloursTheOpenRows)
{
    open(norva::common::FX, 3, 47);
    world.base.world.m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "FX_EURGBP_0",
                                     forexSnapshot("EURGBP", 85012));
    waitForRepaint();
    const auto* res = uicore::CUIResMgr::getInstance();
    auto colour = [this] { return panel->model()->findRow(QStringLiteral("EURGBP"))->textColor(1); };
    // The row holds a bid after this first push and column 1 is drawn in the rise colour; the
    // setting then has to recolour that same cell without another push.
    EXPECT_EQ(colour(), res->color(QStringLiteral("clr_rise")));
    panel->onSettingChanged(5000006, 1);
    EXPECT_EQ(colour(), res->color(QStringLiteral("clr_fall")));
}

TEST_F(ForexList, ContentsBySymbolAndProduct)
{
    struct Case
    {
        int exchange;
        int category;
        int product;
        std::vector<std::string> codes;
    };
    // Product 0 does not filter and gives all five symbols in code order. A product nobody has, or
    // a stock exchange with another category, gives an empty list that still opens, paints and
    // closes.
    const Case cases[] = {
        {norva::common::FX, 3, 46, {"AUDUSD", "EURUSD", "GBPUSD", "USDJPY"}},
        {norva::common::FX, 3, 0, {"AUDUSD", "EURGBP", "EURUSD", "GBPUSD", "USDJPY"}},
        {norva::common::FX, 3, 48, {}},
        {norva::common::NASDAQ, 1, 0, {}},
    };
    for (const Case& c : cases) {
        open(c.exchange, c.category, c.product);
        EXPECT_EQ(viewCodes(), c.codes) << c.product;
        delete panel;
        panel = nullptr;
    }
}

TEST_F(ForexList, ASnapshotOfASymbolWithoutARowAddsItAndItIsSubscribedByKey)
{
    open(norva::common::FX, 3, 46);
    auto instruments = worldInstruments();
    instruments.push_back(forexSymbol("NZDUSD", 46, 25));
    instruments.push_back(forexSymbol("USDHKD", 48));
    // The two symbols arrive after the list was opened, so it has no row for them when their
    // snapshots come. NZDUSD has the list's product 46, USDHKD has 48.
    world.base.world.m_dataCenter->getContractData()->Initialize(instruments, false);
    // Another list's symbol gets no row.
    panel->slotPushQuoteData(forexSnapshot("USDHKD", 780000));
    EXPECT_FALSE(panel->model()->findRow(QStringLiteral("USDHKD")));

    panel->slotPushQuoteData(forexSnapshot("NZDUSD", 59000));
    const auto added = std::dynamic_pointer_cast<CHpfQuoterForexData>(panel->model()->findRow(QStringLiteral("NZDUSD")));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text(0), QStringLiteral("NZDUSD"));
    // The snapshot carries no stop level, so the 25 can only come from the instrument in the
    // contract data. The bid beside it comes from the snapshot: 59000 with precision 5 reads
    // "0.59000", trailing zeros kept.
    EXPECT_EQ(added->text(4), QStringLiteral("25"));
    EXPECT_EQ(added->text(1), QStringLiteral("0.59000"));

    // Counted before the painting, so the new row's subscription must be the only call added. It
    // names NZDUSD alone: the four symbols already held are not requested again.
    const std::size_t before = calls().size();
    paint();
    panel->refresh();
    ASSERT_EQ(calls().size(), before + 1);
    EXPECT_EQ(calls().back().codes.at(2), (std::vector<std::string>{"NZDUSD"}));
    EXPECT_TRUE(calls().back().subscribe);
    const auto keys = handleKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "FX_NZDUSD_0"), 1);

    // One release has to name all five symbols, which shows that the row added by a snapshot is
    // tracked like the original four.
    panel->setActive(false);
    panel->refresh();
    ASSERT_EQ(calls().size(), before + 2);
    auto released = calls().back().codes.at(3);
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"AUDUSD", "EURUSD", "GBPUSD", "NZDUSD", "USDJPY"}));
    EXPECT_FALSE(calls().back().subscribe);
    EXPECT_TRUE(handleKeys().empty());
}

TEST_F(ForexList, TheHeaderReadsTheForexColumnsWithWideBidAndTime)
{
    open(norva::common::FX, 3, 0);
    uicore::CBaseTableHeader* header = panel->table()->hpfPanel()->header();
    QStringList titles;
    for (int column = 0; column < 13; ++column) {
        titles << header->columnText(column);
    }
    EXPECT_EQ(titles.join(QLatin1Char(' ')),
              QStringLiteral("交易品种 卖价 买价 点差 止损位 执行模式 时间 最高价 最低价 最高卖价 最低卖价 最高买价 最低买价"));
    // Only columns 1 and 6 are widened to 150; column 2 is checked to differ so that a width given
    // to every column would not pass.
    EXPECT_EQ(header->cellOf(1)->contentWidth(), 150);
    EXPECT_EQ(header->cellOf(6)->contentWidth(), 150);
    EXPECT_NE(header->cellOf(2)->contentWidth(), 150);
    EXPECT_TRUE(header->isColumnLocked(0));
    EXPECT_TRUE(header->isColumnLocked(1));
    EXPECT_FALSE(header->isColumnLocked(2));
    // Narrowed so that the 13 columns overflow and the scroll check has something to move; the
    // painting lets the table take the new size first.
    panel->resize(700, 400);
    paint();
    expectCodeAndNameStayWhenScrolled(6);
}

}  // namespace
}  // namespace norva::pylon::ui
