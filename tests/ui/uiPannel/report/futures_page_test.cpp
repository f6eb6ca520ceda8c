// The futures page's own children over the test world: the contract attributes by exchange, the
// related-contracts popup (its group, columns, place, subscriptions and double-click) and the
// page's layout with the book and the ticks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <thread>

#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "common/net/log_capture.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "report_test_support.h"
#include "support/recording_host.h"
#include "support/spin_until.h"
#include "ui/common/hpf_data_table.h"
#include "ui/common/hpf_relate_model.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiPannel/report/contract_attribute_widget.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"
#include "ui/uiPannel/report/related_quote_widget.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using test::ReportWorld;

// Every contract gets category FUTURE, currency HKD and product code HSI, whatever its own code or
// exchange. One date fills both the expiry and the last trading day, so a test that must tell the
// two apart overwrites one of them afterwards.
std::shared_ptr<pbc::InstrumentInfo> contract(pbc::ExchangeType exchange, const std::string& code, bool master,
                                              const std::string& expire, bool spread = false)
{
    auto info = std::make_shared<pbc::InstrumentInfo>();
    info->mutable_base()->set_exchange(exchange);
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_cn_full_name(code + " 全称");
    info->mutable_base()->set_cn_simple_name(code);
    info->mutable_base()->set_trade_currency(pbc::HKD);
    info->mutable_proc()->set_category_type(pbc::FUTURE);
    info->mutable_proc()->set_product_type(static_cast<pbc::ProductType>(1));
    info->mutable_proc()->set_code("HSI");
    info->mutable_future()->set_is_master_instr(master);
    info->mutable_future()->set_expire_date(expire);
    info->mutable_future()->set_last_trade_date(expire);
    info->mutable_future()->set_is_spread(spread);
    return info;
}

// The texts come in the order of widget.items(), so an index into the result is the row number
// that the expectations use: 2 is the last trading day, 9 the contract value.
QStringList rowTexts(const CContractAttributeWidget& widget, bool titles)
{
    QStringList out;
    for (CAttributeItem* item : widget.items()) {
        out << (titles ? item->title() : item->value());
    }
    return out;
}

TEST(ContractAttributes, AHongKongContractsTwelveRows)
{
    ReportWorld world;
    // The expiry stays at 2099 while the last trading day becomes 2024-03-28. A row that read the
    // expiry instead would show 2099-12-31 and fail.
    auto dated = contract(pbc::HKFE, "HSI2403", false, "20991231");
    dated->mutable_future()->set_last_trade_date("20240328");
    auto master = contract(pbc::HKFE, "HSImain", true, "20991231");
    // The link is the bare code without an exchange. The widget has to resolve it through the
    // contract data, so both contracts are loaded there.
    master->mutable_future()->set_related_instr("HSI2403");
    world.center->getContractData()->Initialize({master, dated}, false);
    for (auto* info : {master.get(), dated.get()}) {
        info->mutable_base()->set_tc_full_name("恆指");
        info->mutable_proc()->set_cn_underlying("恒生指数");
        info->set_lot_size(1);
        info->set_price_tick(1);
        info->set_time_zone(pbc::CCT);
        // Session times are whole numbers of the form HHMMSS: 91500 reads 09:15 and 163000 reads
        // 16:30. The two sessions are joined with a comma, in the order they were added.
        auto* morning = info->mutable_proc()->add_trade();
        morning->set_start(91500);
        morning->set_end(120000);
        auto* afternoon = info->mutable_proc()->add_trade();
        afternoon->set_start(130000);
        afternoon->set_end(163000);
        // The multiplier is scaled by its precision: 5000 with precision 2 is 50.00, the figure
        // expected in the contract value row.
        info->mutable_future()->set_contract_multiplier(5000);
        info->mutable_future()->set_contract_multiplier_precision(2);
    }
    CContractAttributeWidget widget;
    widget.setInstrument(master);
    const QStringList titles = rowTexts(widget, true);
    EXPECT_EQ(titles, (QStringList{"合约名称", "合约代码", "最后交易日", "标的", "交易所", "合约类型", "合约规模",
                                   "报价货币", "最小变动单位", "合约价值", "交易时间", "所在时区"}));
    const QStringList values = rowTexts(widget, false);
    EXPECT_EQ(values[0], QStringLiteral("HSImain 全称"));
    EXPECT_EQ(values[1], QStringLiteral("HSImain"));
    // The main contract shows its related contract's last trading day.
    EXPECT_EQ(values[2], QStringLiteral("2024-03-28"));
    EXPECT_EQ(values[3], QStringLiteral("恒生指数"));
    EXPECT_EQ(values[7], QStringLiteral("HKD"));
    EXPECT_EQ(values[9], QStringLiteral("最新价*50.00港币"));
    EXPECT_EQ(values[10], QStringLiteral("09:15-12:00,13:00-16:30"));
    EXPECT_EQ(widget.tradingTimeText(), QStringLiteral("09:15-12:00,13:00-16:30"));
    EXPECT_EQ(values[11], QStringLiteral("CCT"));

    // A related contract the data does not know: "-".
    master->mutable_future()->set_related_instr("HSI9999");
    // The same pointer is handed over again after its record was changed. The expectation holds
    // only as long as setInstrument reads the record anew and does not skip an instrument it
    // already shows.
    widget.setInstrument(master);
    EXPECT_EQ(rowTexts(widget, false)[2], QStringLiteral("-"));

    // The HKFE value cuts the multiplier to a whole number; CME keeps it.
    master->mutable_future()->set_contract_multiplier(1250);
    widget.setInstrument(master);
    EXPECT_EQ(rowTexts(widget, false)[9], QStringLiteral("最新价*12.00港币"));
    auto cme = contract(pbc::CME, "ESmain", true, "20240315");
    cme->mutable_future()->set_contract_multiplier(1250);
    cme->mutable_future()->set_contract_multiplier_precision(2);
    widget.setInstrument(cme);
    // For CME the third row changes its title as well as its source: it is the expiry day and
    // shows the contract's own date, although this contract is a main one too.
    EXPECT_EQ(rowTexts(widget, true)[2], QStringLiteral("到期日"));
    EXPECT_EQ(rowTexts(widget, false)[2], QStringLiteral("2024-03-15"));
    EXPECT_EQ(rowTexts(widget, false)[9], QStringLiteral("最新价*12.50港币"));

    // Another exchange: the rows stay empty.
    widget.clearValues();
    // The values were cleared just before, so what is checked is that an SHFE contract fills
    // nothing. The twelve items stay in place, and their titles are empty as well as their values.
    widget.setInstrument(contract(pbc::SHFE, "cu2406", false, "20240615"));
    EXPECT_EQ(rowTexts(widget, true), QStringList(QVector<QString>(12).toList()));
    EXPECT_EQ(rowTexts(widget, false), QStringList(QVector<QString>(12).toList()));
}

// An option of HKFE fills every row its record holds; the code row always shows a code.
TEST(ContractAttributes, AnOptionFillsEveryRowItsRecordHolds)
{
    ReportWorld world;
    // Each call builds a new record, so what one case strips off cannot leak into the next. The
    // future part made by contract() is still there but holds empty dates, so it has no day to
    // offer once the option part is cleared.
    auto whole = [] {
        auto info = contract(pbc::HKFE, "HSI19850C2612", false, "");
        info->mutable_proc()->set_category_type(pbc::OPT);
        info->mutable_proc()->set_cn_underlying("恒生指数");
        info->mutable_base()->set_series_id("HSI");
        info->mutable_base()->set_internal_code("HSI19850L6");
        auto* opt = info->mutable_opt();
        opt->set_underlying_code("HSI2612");
        opt->set_last_trade_date("20261230");
        opt->set_expire_date("20261230");
        opt->set_contract_multiplier(50);
        opt->set_callput("C");
        opt->set_strikeprice(19850);
        return info;
    };
    // change strips the full record down, and the three strings are what rows 1, 2 and 3 must then
    // show.
    struct Case
    {
        const char* name;
        std::function<void(pbc::InstrumentInfo&)> change;
        QString code, lastTrade, underlying;
    };
    // The cases walk down the fallbacks. The code row takes the internal code before the
    // instrument code. The underlying row takes the series, then the option's underlying code,
    // then the Chinese underlying name, and is empty when none of them is there. The day becomes
    // "-" without an option part.
    const std::vector<Case> cases = {
        {"as a quote server lists it", [](pbc::InstrumentInfo&) {}, "HSI19850L6", "2026-12-30", "HSI"},
        {"no internal code", [](pbc::InstrumentInfo& i) { i.mutable_base()->clear_internal_code(); },
         "HSI19850C2612", "2026-12-30", "HSI"},
        {"no series", [](pbc::InstrumentInfo& i) { i.mutable_base()->clear_series_id(); }, "HSI19850L6",
         "2026-12-30", "HSI2612"},
        {"no series nor option part",
         [](pbc::InstrumentInfo& i) {
             i.mutable_base()->clear_series_id();
             i.clear_opt();
         },
         "HSI19850L6", "-", "恒生指数"},
        {"only its code",
         [](pbc::InstrumentInfo& i) {
             // Assigning a default message wipes everything, the option part included. Only the
             // exchange, the code and the category are put back, and the type row must still read
             // as an option from these.
             i = pbc::InstrumentInfo();
             i.mutable_base()->set_exchange(pbc::HKFE);
             i.mutable_base()->set_instr_code("HSI19850C2612");
             i.mutable_proc()->set_category_type(pbc::OPT);
         },
         "HSI19850C2612", "-", ""},
    };
    CContractAttributeWidget widget;
    // One widget serves all the cases in turn, so a value left over from the case before would
    // show. The last case expects an empty underlying right after one that showed a name.
    for (const Case& c : cases) {
        auto info = whole();
        c.change(*info);
        widget.setInstrument(info);
        const QStringList values = rowTexts(widget, false);
        EXPECT_EQ(values[1], c.code) << c.name;
        EXPECT_EQ(values[2], c.lastTrade) << c.name;
        EXPECT_EQ(values[3], c.underlying) << c.name;
        EXPECT_EQ(values[5], QStringLiteral("期权")) << c.name;
    }
    widget.setInstrument(whole());
    // The option's multiplier of 50 is set without a precision and appears without decimals, where
    // the future's 5000 with precision 2 appeared as 50.00.
    EXPECT_EQ(rowTexts(widget, false)[9], QStringLiteral("最新价*50港币"));
}

// The contract data is filled in the constructor body, when the world member already exists, so
// each test starts with the same four HSI contracts loaded.
class RelatedQuotes : public ::testing::Test
{
protected:
    RelatedQuotes()
    {
        // The contracts are given out of order, HSI2307 before HSI2306, so the expected lists show
        // that the rows are sorted. The spread HSIA2307 shares the expiry of HSI2306 and still has
        // to come last.
        world.center->getContractData()->Initialize(
            {contract(pbc::HKFE, "HSImain", true, "20991231"), contract(pbc::HKFE, "HSI2307", false, "20990728"),
             contract(pbc::HKFE, "HSI2306", false, "20990629"), contract(pbc::HKFE, "HSIA2307", false, "20990629", true)},
            false);
    }

    // The codes are read from the model's view rows, so they come in the order shown. Every row
    // must be a CHpfRelateData, since the result of the cast is used without a test for null.
    std::vector<std::string> rowCodes(CRelatedQuoteWidget& popup) const
    {
        std::vector<std::string> out;
        for (const auto& row : popup.model()->viewRows()) {
            out.push_back(dynamic_cast<const CHpfRelateData*>(row.get())->commonInfo()->instr_code());
        }
        return out;
    }

    ReportWorld world;
};

TEST_F(RelatedQuotes, TheGroupLessTheOwnContractSubscribedAtOnce)
{
    CRelatedQuoteWidget popup;
    popup.show();
    popup.setInstrument(world.find(pbc::HKFE, "HSImain"));
    EXPECT_EQ(rowCodes(popup), (std::vector<std::string>{"HSI2306", "HSI2307", "HSIA2307"}));
    ASSERT_FALSE(world.proxy->calls.empty());
    // The last call is the one looked at. Its codes are grouped by subscription type, and both the
    // basic data and the snapshots must name the same three contracts, without HSImain itself.
    const auto& call = world.proxy->calls.back();
    EXPECT_TRUE(call.subscribe);
    EXPECT_EQ(call.codes.at(pbq::SUB_BASIC), (std::vector<std::string>{"HSI2306", "HSI2307", "HSIA2307"}));
    EXPECT_EQ(call.codes.at(pbq::SUB_SNAPSHOT).size(), 3u);
    // The popup's own subscription key is exchange, code and a trailing 0 joined by underscores.
    // The symbol it sends on a double-click has no such ending.
    EXPECT_EQ(popup.dataSubscriptions().at(datacenter::recordTypeId<pbq::QuoteSnapshot>()).count("HKFE_HSI2306_0"), 1u);

    // At the fixed width the columns and the table.
    EXPECT_EQ(popup.width(), 375);
    // The usable width of a column is its full width less the header cell's border on both sides.
    // The four expected widths add up to 356, inside a table of 372 and a popup of 375.
    const auto content = [&popup](int column) {
        return popup.table()->columnWidth(column) - 2 * popup.table()->header()->cellOf(column)->borderWidth();
    };
    EXPECT_EQ(content(0), 117);
    EXPECT_EQ(content(1), 87);
    EXPECT_EQ(content(2), 73);
    EXPECT_EQ(content(3), 79);
    EXPECT_EQ(popup.table()->width(), 372);

    // A dated contract's group is the same one, without that contract.
    popup.setInstrument(world.find(pbc::HKFE, "HSI2307"));
    // HSImain is now a related contract and leads the list, while HSI2307 has dropped out because
    // it is the one selected.
    EXPECT_EQ(rowCodes(popup), (std::vector<std::string>{"HSImain", "HSI2306", "HSIA2307"}));
    // The old group was released first.
    const auto released = std::find_if(world.proxy->calls.begin(), world.proxy->calls.end(),
                                       [](const auto& c) { return !c.subscribe; });
    ASSERT_NE(released, world.proxy->calls.end());
}

TEST_F(RelatedQuotes, AnOptionSendsNothingAndAnUnknownGroupSaysSo)
{
    CRelatedQuoteWidget popup;
    // The option still carries product code HSI, whose contracts are loaded. The empty popup is
    // therefore due to its category and not to a group that could not be found.
    auto option = contract(pbc::HKFE, "HSI25000C3", false, "20230629");
    option->mutable_proc()->set_category_type(pbc::OPT);
    popup.setInstrument(option);
    EXPECT_TRUE(rowCodes(popup).empty());
    EXPECT_TRUE(std::none_of(world.proxy->calls.begin(), world.proxy->calls.end(), [](const auto& c) { return c.subscribe; }));

    // The capture starts only after the option was set and is finished before the lines are
    // searched, so it covers just the change to MHI2306, a contract that was not loaded.
    auto capture = CLogCapture::attach();
    popup.setInstrument(contract(pbc::HKFE, "MHI2306", false, "20230629"));
    const auto lines = capture->finish();
    const auto found = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("[ERR]") != std::string::npos && line.find("get relation contract error!") != std::string::npos;
    });
    EXPECT_NE(found, lines.end());
    EXPECT_TRUE(rowCodes(popup).empty());
}

TEST_F(RelatedQuotes, ADoubleClickOpensTheRowsContract)
{
    norva::test::CRecordingHost host;
    auto* popup = new CRelatedQuoteWidget(&host);
    popup->setInstrument(world.find(pbc::HKFE, "HSImain"));
    // The spy is attached after setInstrument, so the count of 1 stands for the double-click
    // alone.
    QSignalSpy spy(popup, &CRelatedQuoteWidget::signalChangeSymbol);
    // The third argument is the row: 0 is the first one, HSI2306.
    EXPECT_TRUE(popup->handleMsg(41, 0, 0, QString(), nullptr));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("HKFE_HSI2306"));
    // The choice leaves the popup twice, as a signal and as a message to the host, and both must
    // carry the same symbol. The message's w is -1 held in an unsigned 32-bit number.
    const auto sent = host.of(5000009);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, QStringLiteral("HKFE_HSI2306"));
    EXPECT_EQ(sent[0].w, static_cast<std::uint32_t>(-1));
    // No row there: nothing.
    popup->handleMsg(41, 0, 9, QString(), nullptr);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(RelatedQuotes, TheVisibleRowPassAndTheReleaseOnDestruction)
{
    // The popup has no parent, so the test decides when it is destroyed and can look at the proxy
    // afterwards.
    auto* popup = new CRelatedQuoteWidget;
    popup->show();
    popup->setInstrument(world.find(pbc::HKFE, "HSImain"));
    popup->table()->setActive(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // The rows are painted from the event loop some time after the window is exposed. The pass
    // below works on the visible rows, so it has to wait until at least one paint has taken place.
    ASSERT_TRUE(norva::test::spinUntil([&] { return !popup->model()->paintedRows().isEmpty(); }));
    popup->refreshSubscription(1000);
    EXPECT_EQ(popup->subscribedRows().size(), 3);
    // With the log emptied here, the calls found below can only come from the destructor, which
    // must give back all three snapshot subscriptions.
    world.proxy->clear();
    delete popup;
    ASSERT_FALSE(world.proxy->calls.empty());
    EXPECT_FALSE(world.proxy->calls.back().subscribe);
    EXPECT_EQ(world.proxy->calls.back().codes.at(pbq::SUB_SNAPSHOT).size(), 3u);
}

TEST_F(RelatedQuotes, ThePageOpensThePopupBesideItsTitleAndPassesTheSwitchOn)
{
    norva::test::CRecordingHost host;
    auto* page = new CFutureQuotePageWidget(&host);
    host.resize(500, 900);
    host.show();
    page->resize(500, 900);
    page->SetCode(world.find(pbc::HKFE, "HSImain"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    page->handleMsg(209, CFutureQuotePageWidget::kRelatedTitleId, 0, QString(), nullptr);
    CRelatedQuoteWidget* popup = page->relatedPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // The title's top left corner is taken to page coordinates first and then to the screen,
    // because the popup's pos() is compared in screen coordinates.
    const QPoint title = page->mapToGlobal(page->relatedTitle()->mapTo(page, QPoint(0, 0)));
    // The popup is 375 wide, so starting 376 to the left of the title leaves one pixel free
    // between its right edge and the title.
    EXPECT_EQ(popup->pos(), QPoint(title.x() - 376, title.y() + 125));
    EXPECT_EQ(rowCodes(*popup).size(), 3u);
    // Row 1 is HSI2307. The message is given to the popup but looked for at the page's host, so it
    // has to travel up through the page.
    popup->handleMsg(41, 0, 1, QString(), nullptr);
    const auto sent = host.of(5000009);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().text, QStringLiteral("HKFE_HSI2307"));
    page->hide();
    EXPECT_FALSE(popup->isVisible());
    delete page;
}

// The middle office's news queries as the page makes them.
class CNewsMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    // The query is only written down, and 0 is returned. A call without an instrument is recorded
    // as "null", so it would show up in the compared list instead of crashing the test.
    int QueryOptionalNewsAsync(std::shared_ptr<pbc::InstrumentInfo> instrument) override
    {
        asked.push_back(instrument ? instrument->base().instr_code() : std::string("null"));
        return 0;
    }
    std::vector<std::string> asked;
};

// A new instrument ends with the news query of that instrument, as on the stock page.
TEST(FuturesPage, EachInstrumentAsksForItsNews)
{
    ReportWorld world;
    auto middleOffice = std::make_shared<CNewsMiddleOffice>();
    // The recording client is in place before the page is made, so even the first SetCode meets
    // it.
    world.useMiddleOffice(middleOffice);
    CFutureQuotePageWidget page;
    page.resize(600, 900);
    page.SetCode(world.find(pbc::HKFE, "HSImain"));
    // The whole list is compared, so a second query for the same instrument fails as surely as a
    // missing one.
    EXPECT_EQ(middleOffice->asked, (std::vector<std::string>{"HSImain"}));
    page.SetCode(world.find(pbc::SEHK, "00700"));
    EXPECT_EQ(middleOffice->asked, (std::vector<std::string>{"HSImain", "00700"}));
}

TEST(FuturesPage, TheTicksStandUnderTheBookOrBesideIt)
{
    ReportWorld world;
    CFutureQuotePageWidget page;
    page.resize(600, 900);
    page.SetCode(world.find(pbc::HKFE, "HSImain"));
    EXPECT_EQ(page.orderBook()->width(), 600);
    // With the ticks under the book, all four parts are stacked and their heights add up, with 15
    // more pixels for the spacing.
    const int under = page.scrollContent()->height();
    EXPECT_EQ(under, page.contractAttributes()->height() + page.orderBook()->height() + page.tickView()->height() +
                         page.relatedTitle()->height() + 15);
    page.setDirection(1);
    EXPECT_EQ(page.direction(), 1);
    EXPECT_EQ(page.tickView()->direction(), 1);
    // Beside each other, the book gets half of the 600 pixels. The tick view takes the book's
    // height, and so its own height drops out of the sum below while the 15 pixels stay.
    EXPECT_EQ(page.orderBook()->width(), 300);
    EXPECT_EQ(page.tickView()->height(), page.orderBook()->height());
    EXPECT_EQ(page.scrollContent()->height(),
              page.contractAttributes()->height() + page.orderBook()->height() + page.relatedTitle()->height() + 15);
    // The tick history and trade-tick subscription of the instrument.
    const bool asked = std::any_of(world.proxy->queries.begin(), world.proxy->queries.end(),
                                   [](const auto& q) { return q.type == 15; });
    EXPECT_TRUE(asked);
}

TEST(FuturesPage, StoredTicksReachTheTickViewAllInOrderAndAnotherInstrumentDropsThoseWaiting)
{
    ReportWorld world;
    CFutureQuotePageWidget page;
    page.resize(600, 900);
    page.setDirection(1);
    page.SetCode(world.find(pbc::HKFE, "HSImain"));
    const int tickType = datacenter::recordTypeId<pbq::TradeTick>();
    // The ticks are stored from another thread, and the join means that all of them are in the
    // store on return. The page still shows them only once the event loop runs, so the caller has
    // to spin.
    const auto storeTicks = [&](int first, int count) {
        std::thread([&] {
            for (int i = first; i < first + count; ++i) {
                auto tick = std::make_shared<pbq::TradeTick>();
                // The price is the tick's running number on top of 20000. All ticks share one
                // time, so the price is what identifies each of them when the order is checked.
                tick->set_price(20000 + i);
                tick->set_vol(1);
                tick->set_time(1711500000ULL * 1000000000ULL);
                world.user()->setData(tickType, "HKFEHSImain", tick);
            }
        }).join();
    };
    storeTicks(0, 300);
    const auto* model = page.tickView()->listView()->tickModel();
    ASSERT_TRUE(norva::test::spinUntil([&] { return model->rowCount() >= 300; }));
    // The wait ends at 300 or more, and this line then demands exactly 300, which would catch a
    // tick delivered twice.
    ASSERT_EQ(model->rowCount(), 300);
    for (int row = 0; row < 300; ++row) {
        ASSERT_EQ(model->tickAt(row)->rawPrice, 20000 + row) << row;
    }

    // The page switches while ticks of its instrument wait for the view: none of them is shown.
    bool switched = false;
    // The handler runs on the first trade update after the second batch is stored and changes the
    // instrument from inside that signal. The flag keeps later updates from switching again.
    QObject::connect(&page, &CQuotePageBaseWidget::sigUpdateTradeData, &page, [&] {
        if (!switched) {
            switched = true;
            page.SetCode(world.find(pbc::SEHK, "00700"));
        }
    });
    storeTicks(300, 5);
    ASSERT_TRUE(norva::test::spinUntil([&] { return switched; }));
    // That nothing arrives cannot be spun for, so late deliveries get 100 ms to show up. The count
    // of 0 covers the 300 rows shown before as well as the 5 that were waiting.
    QTest::qWait(100);
    EXPECT_EQ(model->rowCount(), 0);
}

// The futures page gets its ticks while hidden, but none while released: subscribed again, shown,
// its tick view asks for its newest page anew; a page shown again that missed nothing asks nothing.
TEST(FuturesPage, ReleasedAndSubscribedAgainItsTapeIsLoadedAnew)
{
    ReportWorld world;
    CFutureQuotePageWidget page;
    page.resize(600, 900);
    page.show();
    page.SetCode(world.find(pbc::HKFE, "HSImain"));
    // The proxy's log is not cleared in between, so the count is a running total: a step that asks
    // for nothing leaves it as it was.
    const auto pages = [&] {
        const auto& queries = world.proxy->queries;
        return std::count_if(queries.begin(), queries.end(), [](const auto& q) { return q.type == 15; });
    };
    ASSERT_EQ(pages(), 1);
    page.hide();
    page.show();
    // Nothing was released while the page was hidden, so subscribing again finds no gap and the
    // total stays at 1.
    page.resubscribeQuote();
    EXPECT_EQ(pages(), 1);
    page.unsubscribeQuote();
    EXPECT_EQ(pages(), 1);
    // The release before it asked for nothing. It is the new subscription after a release that
    // asks for the page again, and the tick view no longer counts its tape as interrupted
    // afterwards.
    page.resubscribeQuote();
    EXPECT_EQ(pages(), 2);
    EXPECT_FALSE(page.tickView()->tapeInterrupted());
}

}  // namespace
}  // namespace norva::pylon::ui
