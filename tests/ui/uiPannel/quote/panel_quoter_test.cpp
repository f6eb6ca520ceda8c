// The futures lists over the test world's data center with a recording quote proxy: the main
// contracts of each market, the filter file, the related table and its swap on a click, the
// visible-row subscriptions shared by both tables, pushes, and the look of the panel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QAction>
#include <QMenu>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "common/net/log_capture.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"
#include "support/probe_skin.h"
#include "support/recording_host.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_future_model.h"
#include "ui/uiPannel/quote/panel_quoter.h"
#include "ui/uiPannel/quote/quote_page_table.h"
#include "quote_list_support.h"

namespace norva::pylon::ui {
namespace {

namespace pbc = norva::common;
namespace pbq = norva::quote;
using test::ListWorld;
using Codes = std::vector<std::string>;

// A contract's month as its code carries it: "2702".
std::string yymm(const QDate& month)
{
    return month.toString(QStringLiteral("yyMM")).toStdString();
}

// The last calendar day of the month as yyyyMMdd, leap years included: any day in February 2028
// gives "20280229".
std::string monthEnd(const QDate& month)
{
    return QDate(month.year(), month.month(), month.daysInMonth()).toString(QStringLiteral("yyyyMMdd")).toStdString();
}

// Builds one contract record. The category is fixed to FUTURE and the product number is cast to
// the enum as it stands. The product code is the first three characters of the code, so "HSImain",
// "HSI2702" and the spread "HSIA2702" all get "HSI", while "CLmain" gets "CLm" and "CL2702" gets
// "CL2".
std::shared_ptr<pbc::InstrumentInfo> future(pbc::ExchangeType exchange, const std::string& code, int product,
                                            bool master, const std::string& expire, bool spread = false)
{
    auto contract = std::make_shared<pbc::InstrumentInfo>();
    contract->mutable_base()->set_exchange(exchange);
    contract->mutable_base()->set_instr_code(code);
    contract->mutable_base()->set_cn_full_name(code + " 全称");
    contract->mutable_proc()->set_category_type(pbc::FUTURE);
    contract->mutable_proc()->set_product_type(static_cast<pbc::ProductType>(product));
    contract->mutable_proc()->set_code(code.substr(0, 3));
    contract->mutable_future()->set_is_master_instr(master);
    contract->mutable_future()->set_expire_date(expire);
    contract->mutable_future()->set_is_spread(spread);
    return contract;
}

// The HKFE masters HSImain, MHImain and CUS with dated contracts and a spread, and one master per
// overseas exchange; every date counted from today, so none has expired.
std::vector<std::shared_ptr<pbc::InstrumentInfo>> futuresWorld()
{
    // Months are added to today rather than written out, and monthEnd() then moves each date to
    // the last day, so the contract stays unexpired whatever day the test runs on.
    const QDate next = QDate::currentDate().addMonths(1);
    const QDate after = QDate::currentDate().addMonths(2);
    const std::string far = "20991231";
    // The groups differ in size on purpose of the tests: HSI has three contracts beside its
    // master, MHI has one, CUS none. The HSIA spread carries the later month in its code but
    // expires with the nearer one, so a list sorted by expiry alone would put it before the later
    // HSI contract.
    return {
        future(pbc::HKFE, "HSImain", 1, true, far),
        future(pbc::HKFE, "HSI" + yymm(next), 1, false, monthEnd(next)),
        future(pbc::HKFE, "HSI" + yymm(after), 1, false, monthEnd(after)),
        future(pbc::HKFE, "HSIA" + yymm(after), 1, false, monthEnd(next), true),
        future(pbc::HKFE, "MHImain", 1, true, far),
        future(pbc::HKFE, "MHI" + yymm(next), 1, false, monthEnd(next)),
        future(pbc::HKFE, "CUS", 3, true, far),
        future(pbc::NYMEX, "CLmain", 6, true, far),
        future(pbc::NYMEX, "CL" + yymm(next), 6, false, monthEnd(next)),
        future(pbc::COMEX, "GCmain", 7, true, far),
        future(pbc::COMEX, "GC" + yymm(next), 7, false, monthEnd(next)),
        future(pbc::CBOT, "ZSmain", 8, true, far),
        future(pbc::CME, "ESmain", 1, true, far),
        future(pbc::SGX, "CNmain", 1, true, far),
    };
}

// The codes in row order, top to bottom. Each row must be a CHpfQuoterFutureData, because the
// result of the cast is used without a check. Tests that care about the order compare this list
// directly, the others pass it through sorted().
Codes codesOf(CHpfQuoterFutureTableModel* model)
{
    Codes codes;
    for (int i = 0; i < model->rowCount(); ++i) {
        codes.push_back(std::dynamic_pointer_cast<CHpfQuoterFutureData>(model->rowAt(i))->commonInfo->instr_code());
    }
    return codes;
}

// Takes its list by value, so the caller's own list keeps its order.
Codes sorted(Codes codes)
{
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A real-time snapshot whose open, low and settlement are all 20000. Only last and high vary, so a
// test decides with them what stands above the settlement. The change is not set here; tests that
// depend on it call set_rise_fall() themselves.
std::shared_ptr<pbq::QuoteSnapshot> snapshotOf(pbc::ExchangeType exchange, const std::string& code,
                                               std::int64_t last, std::int64_t high)
{
    auto message = std::make_shared<pbq::QuoteSnapshot>();
    message->mutable_common_info()->set_exchange(exchange);
    message->mutable_common_info()->set_instr_code(code);
    // With precision 0 the integers are read as whole prices: a last of 20500 is expected in the
    // row as 20500.0.
    message->mutable_common_info()->set_precision(0);
    message->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
    message->set_last(last);
    message->set_open(20000);
    message->set_high(high);
    message->set_low(20000);
    message->mutable_future()->set_settlement_price(20000);
    return message;
}

// Each test gets its own center, recording proxy, application folder and host window. Panels are
// made by open() or pushed into owned by the test, and they go before the members they work with.
class PanelQuoterTest : public ::testing::Test
{
protected:
    PanelQuoterTest() : world(0)
    {
        // The flag tells replace from add, as the tests below rely on: with false the given
        // contracts become the whole list, with true they join those already loaded.
        world.center->getContractData()->Initialize(futuresWorld(), false);
        // The folder has to exist before writeFilter() runs, since QFile creates a missing file
        // but not a missing directory. It lies in a temporary folder, so a filter file written by
        // one test is not seen by the next.
        QDir().mkpath(folder.path() + "/config");
        uicore::setApplicationFolder(folder.path());
        // The same size as the panels that open() makes. Rows are subscribed as they are painted,
        // so the counts the tests expect need room for every row.
        host.resize(2400, 900);
        host.show();
    }
    // Panels are deleted in the body, while world and host still exist; the members are destroyed
    // only after the body has ended.
    ~PanelQuoterTest() override
    {
        panels.clear();
        for (CPanelQuoter* panel : owned) {
            delete panel;
        }
        // The resource manager is one instance for the whole process, so the skin is loaded afresh
        // for whichever test runs next.
        norva::test::loadProbeSkin();
    }

    // Returns a panel that is built, filled and has subscribed its visible rows. The size is set
    // first, activation then builds the tables, and the paint brings the subscriptions. The
    // pointer stays owned by the fixture.
    CPanelQuoter* open(int panelId, int exchange, int product)
    {
        // The fixed 2 is the category type, which shows up in the log as "categoryType:2".
        auto* panel = new CPanelQuoter(panelId, exchange, 2, product, &host);
        owned.push_back(panel);
        panel->setGeometry(0, 0, 2400, 900);
        panel->setActive(true);
        paint(panel);
        return panel;
    }

    // The first round of events settles what is pending, such as layout, grab() then renders at
    // once without waiting for the window system, and the second round delivers what the painting
    // itself has queued.
    static void paint(CPanelQuoter* panel)
    {
        QApplication::processEvents();
        panel->grab();
        QApplication::processEvents();
    }

    // Replaces the whole filter file. The bytes go out unchanged because the file is not opened in
    // text mode, and they are on disk when the function returns, since the QFile closes as it
    // leaves scope. A failed ASSERT here ends only this helper, not the test that called it.
    void writeFilter(const QByteArray& body)
    {
        QFile file(folder.path() + "/config/FutureFilterConfig.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(body), body.size());
    }

    // Handles over all record types together. A subscribed contract has one each for snapshot,
    // basic info and order book, which is why the tests write their expectation as contracts times
    // 3.
    static int handleCount(CPanelQuoter* panel)
    {
        int count = 0;
        for (const auto& [type, keys] : panel->dataSubscriptions()) {
            count += static_cast<int>(keys.size());
        }
        return count;
    }

    // The proxy calls from the n-th on.
    std::vector<norva::test::QuoteSubscribeCall> callsFrom(size_t n) const
    {
        // The start is clamped to the size, so an n past the end gives an empty list instead of an
        // invalid iterator. The calls are copied, so the result stays valid when the proxy records
        // more.
        return {world.proxy->calls.begin() + static_cast<long>(std::min(n, world.proxy->calls.size())),
                world.proxy->calls.end()};
    }

    ListWorld world;
    QTemporaryDir folder;
    norva::test::CRecordingHost host;
    // Deleted by the fixture's destructor. A test that deletes a panel itself must take it out of
    // here first, or it would be deleted twice.
    std::vector<CPanelQuoter*> owned;
    std::vector<CPanelQuoter*> panels;
};

// Registration happens in the constructor, so building the panels is enough and none is activated.
// The whole list is compared, which also fixes its order to that of quotePageInfos().
TEST_F(PanelQuoterTest, RegistersOneSubscriberNamePerMarket)
{
    for (const QuotePageInfo& info : quotePageInfos()) {
        if (QLatin1String(info.className) == QLatin1String("CPanelQuoter")) {
            owned.push_back(new CPanelQuoter(info.panelNumber, info.arg1, info.arg2, info.arg3, &host));
        }
    }
    // The three HKFE panels differ only in product and share one name; the panel for exchange 0 is
    // registered as UNKNOWN. The flag is the one for real-time data, false for all of them.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"CPanelQuoter_HKFE_FUTURE", false},  {"CPanelQuoter_HKFE_FUTURE", false},
        {"CPanelQuoter_HKFE_FUTURE", false},  {"CPanelQuoter_UNKNOWN_FUTURE", false},
        {"CPanelQuoter_NYMEX_FUTURE", false}, {"CPanelQuoter_COMEX_FUTURE", false},
        {"CPanelQuoter_CBOT_FUTURE", false},  {"CPanelQuoter_CME_FUTURE", false},
        {"CPanelQuoter_SGX_FUTURE", false},
    };
    EXPECT_EQ(world.proxy->registered, expected);
    // Nothing is built before the first activation.
    EXPECT_EQ(owned.front()->table(), nullptr);
}

// Only masters are listed, never the dated contracts. Product 0 sets no limit: on exchange 16 it
// gives products 1 and 3 together, while 1 leaves out CUS and 3 leaves only CUS. Exchange 0
// gathers the five overseas markets without HKFE. The order is not checked.
TEST_F(PanelQuoterTest, ListsTheMainContractsOfItsMarket)
{
    struct Case
    {
        int panelId;
        int exchange;
        int product;
        Codes main;
    };
    const Case cases[] = {
        {2000001, 16, 0, {"HSImain", "MHImain", "CUS"}},
        {2000002, 16, 1, {"HSImain", "MHImain"}},
        {2000003, 16, 3, {"CUS"}},
        {2000004, 0, 0, {"CLmain", "GCmain", "ZSmain", "ESmain", "CNmain"}},
        {2000005, 10, 0, {"CLmain"}},
        {2000006, 11, 0, {"GCmain"}},
        {2000007, 12, 0, {"ZSmain"}},
        {2000008, 13, 0, {"ESmain"}},
        {2000009, 14, 0, {"CNmain"}},
    };
    for (const Case& c : cases) {
        CPanelQuoter* panel = open(c.panelId, c.exchange, c.product);
        EXPECT_EQ(sorted(codesOf(panel->model())), sorted(c.main)) << c.panelId;
    }
}

TEST_F(PanelQuoterTest, AnEmptyListLogsItsErrorAndLeavesBothTablesEmpty)
{
    // Replaces the world with a single CME contract, so a panel for exchange 16 finds nothing to
    // list.
    world.center->getContractData()->Initialize({future(pbc::CME, "ESmain", 1, true, "20991231")}, false);
    // Attached before the panel is opened, because the error is logged while its rows are first
    // loaded.
    auto capture = CLogCapture::attach();
    CPanelQuoter* panel = open(2000002, 16, 1);
    const auto lines = capture->finish();
    EXPECT_EQ(panel->model()->rowCount(), 0);
    EXPECT_EQ(panel->relatedModel()->rowCount(), 0);
    const auto found = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("get futures main contract exchange:16 categoryType:2 productType:1error!") !=
               std::string::npos;
    });
    ASSERT_NE(found, lines.end());
    // The same line must also carry the name of the logging function, spelled exactly like this.
    EXPECT_NE(found->find("updateConstract"), std::string::npos) << *found;
}

TEST_F(PanelQuoterTest, TheFilterFileLeavesOutTheContractsItNames)
{
    // A master whose code holds "HSI " (with the space).
    world.center->getContractData()->Initialize({future(pbc::HKFE, "XHSI main", 1, true, "20991231")}, true);
    // What is listed when nothing is filtered: the three HKFE masters and the one added above.
    const Codes all = {"CUS", "XHSI main", "HSImain", "MHImain"};
    struct Case
    {
        const char* name;
        QByteArray body;
        bool crlf;
        Codes main;
    };
    // An entry drops each contract whose code contains it, case included. "HSI" takes out both
    // HSImain and "XHSI main", while "HSI " with its space kept takes out only the latter. Empty
    // lines must not count as entries, since an empty text is contained in every code. The damaged
    // body gives its length explicitly because it holds a zero byte.
    const Case cases[] = {
        {"HSI", "HSI\n", false, {"CUS", "MHImain"}},
        {"lower case", "hsi\n", false, all},
        {"with a space", "HSI \n", false, {"CUS", "HSImain", "MHImain"}},
        {"two lines", "HSI\nCUS\n", false, {"MHImain"}},
        {"two lines, Windows line ends", "HSI\nCUS\n", true, {"MHImain"}},
        {"empty", "", false, all},
        {"empty lines", "\n\n\n", false, all},
        {"every one", "HSI\nMHI\nCUS\n", false, {}},
        // A damaged file: bytes that are no UTF-8 match no code; an oversized one is not read.
        {"not UTF-8", QByteArray("\xff\xfe\x00HSI\n\xc3\n", 8), false, all},
        {"oversized", "HSI\n" + QByteArray(2 << 20, 'x'), false, all},
    };
    CPanelQuoter* panel = open(2000001, 16, 0);
    for (const Case& c : cases) {
        writeFilter(c.body);
        if (c.crlf) {
            // Turns the line ends into CR LF. A reader that kept the CR would look for "HSI\r",
            // which no code contains. The tool must be installed: execute() returns a nonzero
            // value when it cannot be started, and the test stops.
            ASSERT_EQ(QProcess::execute(QStringLiteral("unix2dos"),
                                        {QStringLiteral("-q"), folder.path() + "/config/FutureFilterConfig.txt"}),
                      0);
        }
        // One panel goes through all cases, so each reload has to read the file again and forget
        // the entries of the case before.
        panel->reloadRows();
        EXPECT_EQ(sorted(codesOf(panel->model())), sorted(c.main)) << c.name << " " << panel->filterEntries().join('|').toStdString();
        // Without a main contract there is no group to show, so the related table has to be
        // emptied too and not keep the previous case's rows.
        if (c.main.empty()) {
            EXPECT_EQ(panel->relatedModel()->rowCount(), 0) << c.name;
        }
    }
    // A missing file counts as no filter, the same as an empty one.
    QFile::remove(folder.path() + "/config/FutureFilterConfig.txt");
    panel->reloadRows();
    EXPECT_EQ(sorted(codesOf(panel->model())), sorted(all));

    // An entry taken out of the file no longer filters after the next reload.
    writeFilter("HSI\nMHI\n");
    panel->reloadRows();
    EXPECT_EQ(codesOf(panel->model()), Codes{"CUS"});
    writeFilter("MHI\n");
    panel->reloadRows();
    EXPECT_EQ(sorted(codesOf(panel->model())), sorted({"CUS", "XHSI main", "HSImain"}));
    // The entries are replaced on a reload, not added to: HSI is gone and MHI is there once.
    EXPECT_EQ(panel->filterEntries(), QStringList{QStringLiteral("MHI")});
}

TEST_F(PanelQuoterTest, TheRelatedTableFollowsTheClickedMainContract)
{
    const QDate next = QDate::currentDate().addMonths(1);
    const QDate after = QDate::currentDate().addMonths(2);
    CPanelQuoter* panel = open(2000002, 16, 1);
    // Compared in order, because the related table starts with the group of the first row.
    ASSERT_EQ(codesOf(panel->model()), (Codes{"HSImain", "MHImain"}));
    // The first main contract's group without the contract itself, dated contracts first.
    EXPECT_EQ(codesOf(panel->relatedModel()),
              (Codes{"HSI" + yymm(next), "HSI" + yymm(after), "HSIA" + yymm(after)}));
    // The first reload released the empty list of no main contract.
    ASSERT_GE(world.proxy->calls.size(), 3u);
    EXPECT_FALSE(world.proxy->calls[0].subscribe);
    EXPECT_TRUE(world.proxy->calls[0].codes.empty());
    // Two main and three related contracts, each with three handles: 15.
    EXPECT_EQ(handleCount(panel), 5 * 3);

    const Codes firstRelated = codesOf(panel->relatedModel());
    const size_t before = world.proxy->calls.size();
    // Message 39 is a click, the second argument names the table (0 main, 4 related) and the third
    // is the row, so this chooses MHImain.
    EXPECT_TRUE(panel->handleMsg(39, 0, 1, QString(), nullptr));
    auto calls = callsFrom(before);
    // The click itself only releases the old related list. The new contract is not subscribed
    // until it is painted.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].subscribe);
    for (int child : {1, 2, 3}) {
        EXPECT_EQ(sorted(calls[0].codes[child]), sorted(firstRelated))
            << child;
    }
    EXPECT_EQ(codesOf(panel->relatedModel()), Codes{"MHI" + yymm(next)});
    EXPECT_TRUE(panel->relatedSubscribedRows().isEmpty());
    // Only HSImain and MHImain still hold handles: 2 times 3.
    EXPECT_EQ(handleCount(panel), 2 * 3);

    // Its next paint subscribes the new related contract.
    paint(panel);
    // Starts one call later to skip the release already checked. This leaves the single
    // subscription made by the paint.
    calls = callsFrom(before + 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].subscribe);
    EXPECT_EQ(calls[0].codes[2], Codes{"MHI" + yymm(next)});
    EXPECT_EQ(handleCount(panel), 3 * 3);

    // A click on the related table changes nothing.
    EXPECT_TRUE(panel->handleMsg(39, 4, 0, QString(), nullptr));
    EXPECT_EQ(codesOf(panel->relatedModel()), Codes{"MHI" + yymm(next)});
}

TEST_F(PanelQuoterTest, VisibleRowsMakeOneCallAndEachKeyOneHandle)
{
    CPanelQuoter* panel = open(2000004, 0, 0);
    // Written in sorted order, as it is compared with sorted lists.
    const Codes masters = {"CLmain", "CNmain", "ESmain", "GCmain", "ZSmain"};
    // Looked up by content rather than by position, since releases and the related table's calls
    // are recorded in the same list. The count() check comes first because at() throws for a child
    // type the call does not have.
    const auto found = std::find_if(world.proxy->calls.begin(), world.proxy->calls.end(),
                                    [&](const norva::test::QuoteSubscribeCall& call) {
                                        return call.subscribe && call.codes.count(1) &&
                                               sorted(call.codes.at(1)) == masters;
                                    });
    ASSERT_NE(found, world.proxy->calls.end());
    EXPECT_EQ(found->id, 55);
    EXPECT_EQ(found->type, 4);
    EXPECT_EQ(found->session, 0);
    for (int child : {1, 2, 3}) {
        EXPECT_EQ(sorted(found->codes.at(child)), masters) << child;
    }
    const auto& handles = panel->dataSubscriptions();
    // Counts only the main table's share. The related contracts here have dated codes without
    // "main" in them, so what remains is 5 masters times 3 handles.
    int masterHandles = 0;
    for (const auto& [type, keys] : handles) {
        for (const auto& [key, handle] : keys) {
            masterHandles += key.find("main") != std::string::npos ? 1 : 0;
        }
    }
    EXPECT_EQ(masterHandles, 15);
    // A snapshot key ends in "_0" after exchange and code; basic info and order book keys have no
    // such ending.
    EXPECT_EQ(handles.at(datacenter::recordTypeId<pbq::QuoteSnapshot>()).count("NYMEX_CLmain_0"), 1u);
    EXPECT_EQ(handles.at(datacenter::recordTypeId<pbq::QuoteBasicInfo>()).count("COMEX_GCmain"), 1u);
    EXPECT_EQ(handles.at(datacenter::recordTypeId<pbq::QuoteOrderBookData>()).count("SGX_CNmain"), 1u);

    // The same rows again: no new handle, the proxy asked again.
    const int before = handleCount(panel);
    const size_t calls = world.proxy->calls.size();
    QList<QuoteInstrumentPtr> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(CPanelQuoterBase::rowInstrument(panel->table(), i));
    }
    // Handles are kept by record type and key, so asking again for rows already held adds none,
    // yet the request still goes to the proxy as one call.
    panel->subscribeRows(panel->table(), rows, true);
    EXPECT_EQ(handleCount(panel), before);
    ASSERT_EQ(world.proxy->calls.size(), calls + 1);
    EXPECT_EQ(sorted(world.proxy->calls.back().codes.at(3)), masters);
}

TEST_F(PanelQuoterTest, AContractBothTablesHoldStaysSubscribedUntilNeitherHoldsIt)
{
    // GCQmain is a master of its own and, by its code, a related contract of GCmain.
    world.center->getContractData()->Initialize({future(pbc::COMEX, "GCQmain", 7, true, "20991231")}, true);
    world.world.setRights({{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}, {"HK_FUTURES", "REAL"}, {"CHICAGO_FUTURES", "REAL"}});
    CPanelQuoter* panel = open(2000006, 11, 0);
    ASSERT_EQ(sorted(codesOf(panel->model())), (Codes{"GCQmain", "GCmain"}));
    const Codes related = codesOf(panel->relatedModel());
    ASSERT_NE(std::find(related.begin(), related.end(), "GCQmain"), related.end());
    // GCQmain and the dated GC contract, both painted and so subscribed.
    ASSERT_EQ(panel->relatedSubscribedRows().size(), 2);

    // Its pushes reach the row of each table.
    world.world.m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "COMEX_GCQmain_0",
                                snapshotOf(pbc::COMEX, "GCQmain", 20500, 20600));
    QApplication::processEvents();
    for (CHpfQuoterFutureTableModel* model : {panel->model(), panel->relatedModel()}) {
        const auto row = std::dynamic_pointer_cast<CHpfQuoterFutureData>(model->findRow(QStringLiteral("GCQmain")));
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->dSnapShotLast, 20500.0) << (model == panel->model() ? "main" : "related");
    }

    // Another main contract chosen: the old related list is released, bar GCQmain.
    const int gcqRow = codesOf(panel->model())[0] == "GCQmain" ? 0 : 1;
    const size_t before = world.proxy->calls.size();
    panel->handleMsg(39, 0, static_cast<std::uint32_t>(gcqRow), QString(), nullptr);
    auto calls = callsFrom(before);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].subscribe);
    // GCQmain is missing from the release because the main table still shows it. Releasing it
    // would stop the pushes to a row that is still in view.
    EXPECT_EQ(calls[0].codes[1], Codes{"GC" + yymm(QDate::currentDate().addMonths(1))});
    EXPECT_EQ(panel->dataSubscriptions().at(datacenter::recordTypeId<pbq::QuoteSnapshot>()).count("COMEX_GCQmain_0"),
              1u);
    // A second price, different from the first, proves that the handle still works and that the
    // row does not merely keep its old value.
    world.world.m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "COMEX_GCQmain_0",
                                snapshotOf(pbc::COMEX, "GCQmain", 20700, 20800));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(
        std::dynamic_pointer_cast<CHpfQuoterFutureData>(panel->model()->findRow(QStringLiteral("GCQmain")))->dSnapShotLast,
        20700.0);
}

TEST_F(PanelQuoterTest, AnInactivePanelDropsPushesAndSubscribesAgainAfterItsNextPaint)
{
    CPanelQuoter* panel = open(2000002, 16, 1);
    // Keeps the row object for a comparison by pointer. While it is held, no new row can be
    // created at the same address and pass for it.
    const auto shown = panel->model()->findRow(QStringLiteral("HSImain"));
    panel->setActive(false);
    // In this sequence the handles are checked after the refresh of the now inactive panel, when
    // all of them must be gone and the last proxy call is a release for all three child types.
    panel->refresh();
    EXPECT_EQ(handleCount(panel), 0);
    EXPECT_TRUE(world.proxy->calls.back().codes.size() == 3 && !world.proxy->calls.back().subscribe);
    // Handed straight to the slot, past the released subscriptions, so it is the panel itself that
    // has to drop it.
    panel->slotPushQuoteData(snapshotOf(pbc::HKFE, "HSImain", 20500, 20600), true);
    EXPECT_EQ(panel->model()->findRow(QStringLiteral("HSImain")), shown);

    const size_t before = world.proxy->calls.size();
    panel->setActive(true);
    paint(panel);
    // A set, since the subscriptions may be spread over several calls and only the presence of
    // each code matters.
    std::set<std::string> again;
    for (const auto& call : callsFrom(before)) {
        if (call.subscribe && call.codes.count(1)) {
            again.insert(call.codes.at(1).begin(), call.codes.at(1).end());
        }
    }
    EXPECT_EQ(again.count("HSImain"), 1u);
    EXPECT_EQ(again.count("MHImain"), 1u);
    // The row takes the price again, which shows that the data center handles are back and not
    // only the proxy requests.
    world.world.m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "HKFE_HSImain_0",
                                snapshotOf(pbc::HKFE, "HSImain", 20500, 20600));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(
        std::dynamic_pointer_cast<CHpfQuoterFutureData>(panel->model()->findRow(QStringLiteral("HSImain")))->dSnapShotLast,
        20500.0);
}

TEST_F(PanelQuoterTest, TheHighIsReadableOverItsRiseBackground)
{
    // CUS is the only contract of this panel, so no other row can add cells in the colour searched
    // for below.
    CPanelQuoter* panel = open(2000003, 16, 3);
    ASSERT_EQ(codesOf(panel->model()), Codes{"CUS"});
    // No change: only the high stands above the settlement.
    auto message = snapshotOf(pbc::HKFE, "CUS", 20000, 20600);
    message->set_rise_fall(0);
    panel->slotPushQuoteData(message, true);
    const auto row = std::dynamic_pointer_cast<CHpfQuoterFutureData>(panel->model()->findRow(QStringLiteral("CUS")));
    ASSERT_TRUE(row);
    QString background;
    QString frame;
    // Column 13 is the high. 20600 stands above the settlement of 20000, so the cell gets the rise
    // background, while last and open equal the settlement.
    row->cellStyle(13, 0, background, frame);
    EXPECT_EQ(background, QStringLiteral("clr_bg_rise"));
    EXPECT_EQ(row->textColor(13), uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_rise")));

    const QImage image = panel->table()->hpfPanel()->grab().toImage();
    const QColor flash = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_bg_rise"));
    const QColor text = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_rise"));
    // Grows to the bounding box of all pixels in exactly the background colour. It is the cell
    // only as long as a single cell has that colour; two such cells would be joined into one box
    // with everything between them.
    QRect cell;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == flash) {
                cell |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(cell.isEmpty()) << "no cell in clr_bg_rise";
    int textPixels = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up and the sum compared with 60, which also
            // accepts the softened edges of the letters: 15 off in each channel makes 45 and
            // counts, 20 off makes 60 and does not.
            textPixels += std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                                      std::abs(c.blue() - text.blue()) <
                                  60
                              ? 1
                              : 0;
        }
    }
    EXPECT_GT(textPixels, 5) << "the high's text is not drawn over its background";
}

TEST_F(PanelQuoterTest, TheLookOfThePanel)
{
    CPanelQuoter* panel = open(2000001, 16, 0);
    EXPECT_EQ(panel->mainTitle()->text(), QStringLiteral("期货主连"));
    EXPECT_EQ(panel->relatedTitle()->text(), QStringLiteral("相关合约"));
    EXPECT_EQ(panel->mainTitle()->currentColorKey(), QStringLiteral("clr_default"));
    // The main pane keeps 400 pixels and the split line takes 8, so the related table can start no
    // higher than 408.
    EXPECT_EQ(panel->splitContainer()->fixedExtent(), 400);
    EXPECT_EQ(panel->splitContainer()->handleRect().height(), 8);
    EXPECT_EQ(panel->splitContainer()->geometry(), panel->rect());
    // The related table stands below the main pane and the split line.
    const QPoint related = panel->relatedTable()->mapTo(panel, QPoint(0, 0));
    EXPECT_GE(related.y(), 400 + 8);
    EXPECT_LT(panel->table()->mapTo(panel, QPoint(0, 0)).y(), 400);
    // Double-clicking a related row hands its contract on.
    std::vector<data::IMessagePtr> chosen;
    QObject::connect(panel, &CPanelQuoterBase::sigDataChange, [&chosen](data::IMessagePtr m) { chosen.push_back(m); });
    // Message 41 is the double click, here on row 0 of the related table.
    panel->handleMsg(41, 4, 0, QString(), nullptr);
    ASSERT_EQ(chosen.size(), 1u);
    // What is handed on is the contract record itself, not the table's row or a quote.
    auto contract = std::dynamic_pointer_cast<pbc::InstrumentInfo>(chosen[0]);
    ASSERT_TRUE(contract);
    EXPECT_EQ(contract->base().instr_code(), codesOf(panel->relatedModel())[0]);
}

TEST_F(PanelQuoterTest, TheThreeHongKongListsShareANameButGetAnIdEach)
{
    // A proxy that registers for real.
    auto proxy = std::make_shared<norva::test::CRecordingProxy>(world.center);
    auto center = world.center;
    // Has to be set before the panels are built, because they register in their constructors. The
    // cast is needed as the getter hands out the base client type.
    setQuotePanelServices({[center] { return center; },
                           [proxy] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(proxy); }, {}, {}});
    std::set<int> ids;
    // Panel number, exchange and category are the same for all three. With equal names as well,
    // the id cannot come from any of these and must be given out per registration.
    for (int product : {0, 1, 3}) {
        owned.push_back(new CPanelQuoter(2000001, 16, 2, product, &host));
        ids.insert(owned.back()->subscriberId());
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(proxy->registered.size(), 3u);
    for (const auto& [name, realtime] : proxy->registered) {
        EXPECT_EQ(name, "CPanelQuoter_HKFE_FUTURE");
        EXPECT_FALSE(realtime);
    }
}

TEST_F(PanelQuoterTest, ARiseColourChangeRecoloursBothTables)
{
    CPanelQuoter* panel = open(2000002, 16, 1);
    auto message = snapshotOf(pbc::HKFE, "HSImain", 20500, 20600);
    // 20500 less the settlement of 20000.
    message->set_rise_fall(500);
    panel->slotPushQuoteData(message, true);
    // Both colours are taken before any setting changes, so the checks compare with fixed values.
    const QColor rise = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_rise"));
    const QColor fall = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_fall"));
    EXPECT_EQ(panel->model()->findRow(QStringLiteral("HSImain"))->textColor(2), rise);
    // This setting leaves the colours alone. Only 5000006 swaps them, after which a rising price
    // is drawn in the fall colour.
    panel->onSettingChanged(5000005, 1);
    EXPECT_EQ(panel->model()->findRow(QStringLiteral("HSImain"))->textColor(2), rise);
    panel->onSettingChanged(5000006, 1);
    EXPECT_EQ(panel->model()->findRow(QStringLiteral("HSImain"))->textColor(2), fall);
    // The related rows have had no push, so their mode must be set by the change itself and not by
    // the next quote.
    for (const auto& row : panel->relatedModel()->allRows()) {
        EXPECT_EQ(row->upColorMode(), 1);
    }
    panel->onSettingChanged(5000006, 0);
    for (const auto& row : panel->relatedModel()->allRows()) {
        EXPECT_EQ(row->upColorMode(), 0);
    }
}

TEST_F(PanelQuoterTest, CaptionsActionsAndTitlesFollowTheLanguage)
{
    CPanelQuoter* panel = open(2000001, 16, 0);
    struct Case
    {
        const char* language;
        const char* main;
        const char* related;
        const char* add;
        const char* quick;
        const char* settle;  // column 15's title
    };
    const Case cases[] = {
        {"en_US", "Main Contracts", "Related Contracts", "Add to Watchlist", "Quick Trade", "Prev Settle"},
        {"zh_HK", "期貨主連", "相關合約", "添加自選", "快捷交易", "昨結"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        // The directory is a string literal set at compile time and joined with the file name. A
        // language file that cannot be loaded stops the test here, before any text is compared.
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(c.language)));
        QCoreApplication::installTranslator(&translator);
        panel->retranslateUi();
        EXPECT_EQ(panel->mainTitle()->text(), QString::fromUtf8(c.main));
        EXPECT_EQ(panel->relatedTitle()->text(), QString::fromUtf8(c.related));
        for (CPriceDataTable* table : {panel->table(), panel->relatedTable()}) {
            QStringList texts;
            for (QAction* action : table->contextMenu()->actions()) {
                texts << action->text();
            }
            // Checks only that the action is present, so the menus may hold others in any order.
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.add))) << texts.join(", ").toStdString();
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.quick))) << texts.join(", ").toStdString();
        }
        EXPECT_EQ(panel->relatedModel()->headerText(15), QString::fromUtf8(c.settle));
        // The translator lives for one pass of the loop, so it is taken out before the next
        // language is installed.
        QCoreApplication::removeTranslator(&translator);
    }
    // With no translator installed the texts fall back to those in the source.
    panel->retranslateUi();
    EXPECT_EQ(panel->mainTitle()->text(), QStringLiteral("期货主连"));
}

TEST_F(PanelQuoterTest, ADestroyedListReleasesWhatBothTablesHeld)
{
    CPanelQuoter* panel = open(2000002, 16, 1);
    // Both lists are copied now, as the models go away with the panel.
    const Codes main = sorted(codesOf(panel->model()));
    const Codes related = sorted(codesOf(panel->relatedModel()));
    const size_t before = world.proxy->calls.size();
    // Taken out of the fixture's list first, so that its destructor does not delete the panel
    // again.
    owned.erase(std::find(owned.begin(), owned.end(), panel));
    delete panel;
    Codes released;
    // The release may come in one call or several, so the codes are gathered over all of them. One
    // child type is enough to name each contract once.
    for (const auto& call : callsFrom(before)) {
        EXPECT_FALSE(call.subscribe);
        if (call.codes.count(2)) {
            released.insert(released.end(), call.codes.at(2).begin(), call.codes.at(2).end());
        }
    }
    // No contract is in both tables here, so the plain sum of two main and three related codes is
    // what must be released, each exactly once.
    Codes all = main;
    all.insert(all.end(), related.begin(), related.end());
    EXPECT_EQ(sorted(released), sorted(all));
}

TEST_F(PanelQuoterTest, SnapshotsFromAnotherThreadAndAListDestroyedWhileAFeederPublishes)
{
    CPanelQuoter* panel = open(2000002, 16, 1);
    const int type = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    auto user = world.world.m_user;
    std::thread feeder([&] {
        // The last pass publishes 20000 + 1000 = 21000, the price the row must end with.
        for (int i = 1; i <= 1000; ++i) {
            user->setData(type, "HKFE_HSImain_0", snapshotOf(pbc::HKFE, "HSImain", 20000 + i, 21000));
        }
    });
    // Joined before the events are processed, so every snapshot has been published by the time the
    // row is read. An older price left standing would mean that pushes were lost or applied out of
    // order.
    feeder.join();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(
        std::dynamic_pointer_cast<CHpfQuoterFutureData>(panel->model()->findRow(QStringLiteral("HSImain")))->dSnapShotLast,
        21000.0);

    // Atomic because this thread writes it while the feeder reads it.
    std::atomic<bool> stop{false};
    std::thread busy([&] {
        for (int i = 0; !stop.load(); ++i) {
            // The last price cycles through 20000 to 20499 and so never passes the high of 21000.
            user->setData(type, "HKFE_HSImain_0", snapshotOf(pbc::HKFE, "HSImain", 20000 + i % 500, 21000));
        }
    });
    // Gives the feeder time to run while this thread handles events, so the panel is deleted with
    // pushes under way.
    QTest::qWait(20);
    owned.erase(std::find(owned.begin(), owned.end(), panel));
    delete panel;
    // The feeder goes on publishing to a key whose subscriber is gone. There is no value to
    // compare; the test passes by getting through this without a crash.
    QTest::qWait(20);
    stop = true;
    // The thread uses stop, user and type by reference, so it must have ended before they leave
    // scope. Destroying a std::thread that is still joinable would also end the program.
    busy.join();
    // Handles whatever was still queued when the panel was deleted.
    QApplication::processEvents();
}

}  // namespace
}  // namespace norva::pylon::ui
