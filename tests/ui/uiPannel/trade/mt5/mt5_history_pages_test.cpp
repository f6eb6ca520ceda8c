// The MT5 deals of today and the three history pages on the real data center: which deals make
// rows and in what order, the closed positions built from deal groups (weighted prices worked out
// with python3), the query's refusals, the date limits after midnight, the empty-reply notice,
// and a query through the real trade client that the "/mt5" stand-in and protoc decode.

#include <QDateTime>
#include <QSignalBlocker>

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>

#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_center_helpers.h"
#include "mt5_pages_support.h"
#include "support/recording_host.h"
#include "ui/uiPannel/trade/mt5/day_deal_mt5_page.h"
#include "ui/uiPannel/trade/mt5/his_mt5_page.h"

namespace {

using namespace mt5_pages_test;
using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::ui::CHisDealMt5Page;
using norva::pylon::ui::CHisMt5Page;
using norva::pylon::ui::CHisOrderMt5Page;
using norva::pylon::ui::CHisPositionMt5Data;
using norva::pylon::ui::CHisPositionMt5Page;
using norva::pylon::ui::CTodayDealMt5Page;
namespace uicore = norva::pylon::uicore;

constexpr auto kLoggedIn = static_cast<EInitAccStatus>(21);

// Days added to the real date for "today" (a simulated midnight moves it on).
std::atomic<int> g_dayShift{0};

// The data center gets its date from here as well, so pages and expected values agree on the day.
// Moving g_dayShift to 1 makes both see tomorrow, and a QDate taken before that keeps the old day.
QDate today()
{
    return QDate::currentDate().addDays(g_dayShift.load());
}

// Seconds of the local time on the day.
std::int64_t at(const QDate& day, int hour, int minute = 0)
{
    // The deals carry seconds, and the pages show them in local time, so the hour given here is
    // the hour expected in a row.
    return QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch();
}

// By default this is an opening of one lot: volume 10000 shows as 1.00, and closed 0 marks a deal
// that closes nothing. Action 0 is a buy and 1 a sell; the tests use 2 and 3 for deals that must
// not make rows. Deals that share a position id form one group.
mt5::ClientTradeRsp deal(std::uint64_t ticket, std::uint64_t order, int action, std::int64_t time,
                         std::uint64_t volume = 10000, std::uint64_t closed = 0, std::uint64_t position = 77,
                         double price = 1.1)
{
    mt5::ClientTradeRsp d;
    d.set_deal(ticket);
    d.set_order(order);
    d.set_action(static_cast<mt5::EnDealAction>(action));
    d.set_time(time);
    d.set_symbol("EURUSD");
    d.set_digits(5);
    // Two currency digits are why a profit of 138 is expected as 138.00.
    d.set_digits_currency(2);
    d.set_volume(volume);
    d.set_volume_closed(closed);
    d.set_position_id(position);
    d.set_price(price);
    return d;
}

// Decodes hex bytes with the protoc program and returns its top-level "name: value" lines as a
// map. Strings keep their quotes, numbers have none, a field holding its default is absent, and of
// a repeated field only the last value stays.
std::map<std::string, std::string> protocDecode(const std::string& hex, const char* type)
{
    static int s_count = 0;
    // The process id and the counter keep the file names apart between parallel runs and between
    // calls.
    const std::string base =
        ::testing::TempDir() + "mt5his_" + std::to_string(getpid()) + "_" + std::to_string(++s_count);
    {
        // The stream lives in its own block, so the file is written out and closed before protoc
        // reads it.
        std::ofstream out(base + ".bin", std::ios::binary);
        // Two digits make one byte, so "0a1f" gives 0x0a and 0x1f; a single digit left at the end
        // is ignored.
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            out.put(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
    }
    const std::string command = std::string("'") + NORVA_PROTOC + "' -I'" + NORVA_SOURCE_DIR +
                                "/proto/Trade/mt5' --decode=norva.mt5." + type + " mt5_msg.proto < '" + base +
                                ".bin' > '" + base + ".txt'";
    // A failed run is reported but does not stop here; the map then comes back without the
    // expected fields.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(base + ".txt");
    std::map<std::string, std::string> fields;
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(": ");
        // Lines without a value, such as the braces of a nested message, have no ": " and are
        // skipped.
        if (colon != std::string::npos) {
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    std::remove((base + ".bin").c_str());
    std::remove((base + ".txt").c_str());
    return fields;
}

// Lets tests move the date, publish records the way the account receives them, and press 查询 with
// typed dates. The pages are made by the tests themselves.
class Mt5HistoryTest : public Mt5PagesTest
{
protected:
    static void SetUpTestSuite()
    {
        Mt5PagesTest::SetUpTestSuite();
        // A static inside the function, so the helpers are installed once per process. The lambda
        // asks today() on each call, which is why later changes of g_dayShift still take effect.
        static const bool s_helpers = [] {
            dc::DataCenterHelpers helpers;
            helpers.m_fnToday = [] { return today(); };
            return dc::setDataCenterHelpers(std::move(helpers));
        }();
        (void)s_helpers;
    }
    void SetUp() override
    {
        // Set back before the base set-up, so everything it creates sees the real date.
        g_dayShift = 0;
        Mt5PagesTest::SetUp();
    }
    void TearDown() override
    {
        // The notice is a global object that outlives the test; left open, it would count as shown
        // in the next one.
        if (auto* notice = uicore::CGlobalMessageDialog::existing()) {
            notice->hide();
        }
        g_dayShift = 0;
        Mt5PagesTest::TearDown();
    }

    // Publishes raw bytes on the account as a carrier record, the road that the deals list and the
    // pushes take. The key tells the records apart: "503" for the list, "602" for a deal push.
    void carrier(int type, const std::string& data, const std::string& key)
    {
        auto record = std::make_shared<mt5::TradeMsgCarrier>();
        record->set_type(static_cast<mt5::RequestType>(type));
        record->set_data(data);
        account()->setData(dc::recordTypeId<mt5::TradeMsgCarrier>(), key, record);
    }
    void dealList(std::initializer_list<mt5::ClientTradeRsp> deals)
    {
        mt5::QryClientTradeRsp reply;
        for (const auto& d : deals) {
            *reply.add_trades() = d;
        }
        carrier(mt5::CLIENT_TRADE_RSP, reply.SerializeAsString(), "503");
    }
    // One new or changed deal, as opposed to the whole list from dealList().
    void push(const mt5::ClientTradeRsp& d)
    {
        mt5::PushClientTrade record;
        *record.mutable_trade() = d;
        carrier(mt5::PUSH_TRADE, record.SerializeAsString(), "602");
    }
    // A deals list published as the trade client files it, under the account's own number.
    void history(std::initializer_list<mt5::ClientTradeRsp> deals, const char* owner = "M3001")
    {
        auto reply = std::make_shared<mt5::QryClientTradeRsp>();
        // The reply names its account inside the message too, and the pages compare that with
        // their own account.
        reply->set_client_acc_code(owner);
        for (const auto& d : deals) {
            *reply->add_trades() = d;
        }
        account()->setData(dc::recordTypeId<mt5::QryClientTradeRsp>(), owner, reply);
    }
    // Both forex accounts' login.
    void setLoggedIn(bool on)
    {
        for (const char* number : {"M3001", "M3002"}) {
            account(number)->updateAccountInfo([on](dc::CAccountInfo& info) { info.set_is_login(on); });
        }
    }
    // The texts of one column from top to bottom, so a comparison checks the order of the rows as
    // well as their content.
    static QStringList column(norva::pylon::uicore::IBaseHpfTableModel* model, int c)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            out << model->rowAt(r)->text(c);
        }
        return out;
    }
    // The dates typed as they stand (the coupling held off) and 查询; the refusal's text or empty.
    QString query(CHisMt5Page& page, const QString& start, const QString& end)
    {
        {
            // With signals on, setting one date could move the other. The blockers end with the
            // block, so the edits are live again before the query is sent.
            const QSignalBlocker holdStart(page.startEdit());
            const QSignalBlocker holdEnd(page.endEdit());
            page.startEdit()->setText(start);
            page.endEdit()->setText(end);
        }
        CBoxWatch box;
        box.arm(&page);
        // The button's own id goes along with the message, so the page handles it as a press of
        // 查询.
        page.handleMsg(5, static_cast<std::uint32_t>(page.queryButton()->id()), 0, QString(), nullptr);
        // Without a refusal this waits out the full 500 ms and returns an empty text, so an empty
        // result means that no box came up in that time.
        waitFor([&] { return box.seen; }, 500);
        return box.seen ? box.text : QString();
    }
    // Parent of the pages. As a member it outlives the pages, which are locals of the test bodies.
    norva::test::CRecordingHost m_host;
};

TEST_F(Mt5HistoryTest, TodaysBuysAndSellsMakeRowsNewestFirstAndNothingElseDoes)
{
    CTodayDealMt5Page page({m_dataCenter, nullptr, nullptr}, &m_host);
    page.slotLoginStatus(kLoggedIn, QString());
    page.slotLoginStatus(kLoggedIn, QString());
    // Two logins in a row must leave one subscription, or each deal would be handled twice.
    EXPECT_EQ(page.subscriptionCount(), 1u);
    const QDate day = today();
    // Two fills of order 9, a balance of today, a buy of yesterday.
    dealList({deal(91, 9, 0, at(day, 0, 5)), deal(92, 9, 1, at(day, 0, 30)), deal(93, 0, 2, at(day, 0, 40)),
              deal(94, 10, 0, at(day.addDays(-1), 23))});
    ASSERT_TRUE(waitFor([&] { return page.rowCount() == 2; }));
    // Deal 92 of 0:30 stands above 91 of 0:05. The balance 93 and yesterday's buy 94 are left out,
    // while the two fills of order 9 keep a row each.
    EXPECT_EQ(column(page.model(), 10), (QStringList{"92", "91"}));
    EXPECT_EQ(column(page.model(), 11), (QStringList{"9", "9"}));
    const auto row = page.model()->rowAt(0);
    EXPECT_EQ(row->text(2), QStringLiteral("卖出"));
    EXPECT_EQ(row->textColor(2), skinColor("clr_fall"));
    EXPECT_EQ(row->text(1), QStringLiteral("1.10000"));
    EXPECT_EQ(row->text(4), QStringLiteral("1.00"));
    EXPECT_EQ(row->text(12), QDateTime::fromSecsSinceEpoch(at(day, 0, 30)).toString("yyyy-MM-dd hh:mm:ss"));

    // The cases run on one page and add up: the 97 of the third is still there in the fourth. The
    // date is tested only for a deal without a row, so the last push, dated yesterday, changes row
    // 91 instead of being dropped.
    struct
    {
        const char* what;
        mt5::ClientTradeRsp pushed;
        QStringList tickets;
    } cases[] = {
        {"yesterday, no row", deal(95, 11, 0, at(day.addDays(-1), 12)), {"92", "91"}},
        {"a credit of today", deal(96, 0, 3, at(day, 1)), {"92", "91"}},
        {"a sell of today on top", deal(97, 12, 1, at(day, 2)), {"97", "92", "91"}},
        {"yesterday over a row", deal(91, 9, 1, at(day.addDays(-1), 12)), {"97", "92", "91"}},
    };
    for (const auto& c : cases) {
        push(c.pushed);
        // The condition is never true, so this simply runs the event loop for 150 ms; a push that
        // must change nothing gives no signal to wait for.
        waitFor([&] { return false; }, 150);
        EXPECT_EQ(column(page.model(), 10), c.tickets) << c.what;
    }
    // The yesterday push replaced row 91's deal.
    EXPECT_EQ(page.model()->findRow("91")->text(2), QStringLiteral("卖出"));

    // While logged out, a deal that would otherwise make a row is ignored, and the three rows
    // already there stay.
    setLoggedIn(false);
    push(deal(98, 13, 0, at(day, 3)));
    waitFor([&] { return false; }, 150);
    EXPECT_EQ(page.rowCount(), 3);
}

TEST_F(Mt5HistoryTest, RowsStayAcrossMidnightAndOnlyNewDealsAreTestedAgainstTheNewDay)
{
    CTodayDealMt5Page page({m_dataCenter, nullptr, nullptr}, &m_host);
    page.slotLoginStatus(kLoggedIn, QString());
    // Taken before the shift, so below it means the old day and addDays(1) the new one.
    const QDate day = today();
    dealList({deal(91, 9, 0, at(day, 10))});
    ASSERT_TRUE(waitFor([&] { return page.rowCount() == 1; }));
    g_dayShift = 1;
    // At 11 o'clock of the old day, this deal is yesterday's after the shift and gets no row. Deal
    // 93, one minute into the new day, goes on top, and row 91 from before midnight is kept.
    push(deal(92, 10, 0, at(day, 11)));
    push(deal(93, 11, 0, at(day.addDays(1), 0, 1)));
    ASSERT_TRUE(waitFor([&] { return page.rowCount() == 2; }));
    EXPECT_EQ(column(page.model(), 10), (QStringList{"93", "91"}));
    page.slotLogOut();
    EXPECT_EQ(page.rowCount(), 0);
}

TEST_F(Mt5HistoryTest, ClosedPositionsComeFromDealGroups)
{
    const QDate day = today().addDays(-2);
    // A buy at 9 o'clock in position 77 that closes nothing; the page takes it as the opening side
    // of the group.
    const auto open = [&](std::uint64_t ticket = 1, std::uint64_t volume = 10000, double price = 1.1) {
        return deal(ticket, ticket, 0, at(day, 9), volume, 0, 77, price);
    };
    // A sell in the same position with its closed volume equal to its volume, which makes it the
    // closing side.
    const auto close = [&](std::uint64_t ticket, std::uint64_t closed, double price, int hour) {
        return deal(ticket, ticket, 1, at(day, hour), closed, closed, 77, price);
    };
    struct
    {
        const char* what;
        std::vector<mt5::ClientTradeRsp> deals;
        int rows;
        // Closed and opened volume are both shown while they differ: 5000 of 10000 gives "0.50 /
        // 1.00", and two closes of 5000 give just "1.00".
        const char* volume;
        const char* closePrice;
    } cases[] = {
        {"two closes of half",
         {open(), close(2, 5000, 1.2, 10), close(3, 5000, 1.2, 11)},
         1,
         "1.00",
         "1.20000"},
        {"one close of half", {open(), close(2, 5000, 1.2, 10)}, 1, "0.50 / 1.00", "1.20000"},
        // python3: (3000*1.10 + 7000*1.20) / 10000 = 1.17
        {"closes weighted",
         {open(), close(2, 3000, 1.10, 10), close(3, 7000, 1.20, 11)},
         1,
         "1.00",
         "1.17000"},
        {"two openings",
         {open(1, 4000, 1.1), open(4, 6000, 1.2), close(2, 10000, 1.3, 10)},
         1,
         "1.00",
         "1.30000"},
        {"still open", {open()}, 0, "", ""},
        {"close without its opening", {close(2, 5000, 1.2, 10)}, 0, "", ""},
    };
    // Each case gets its own page, so rows of the case before cannot be counted.
    for (const auto& c : cases) {
        CHisPositionMt5Page page({m_dataCenter, nullptr, nullptr}, &m_host);
        page.slotLoginStatus(kLoggedIn, QString());
        auto reply = std::make_shared<mt5::QryClientTradeRsp>();
        reply->set_client_acc_code("M3001");
        for (const auto& d : c.deals) {
            *reply->add_trades() = d;
        }
        // Handed straight to the slot instead of through the account, so the rows can be checked
        // without waiting.
        page.slotUpdateInfoData(reply);
        ASSERT_EQ(page.rowCount(), c.rows) << c.what;
        if (c.rows == 0) {
            continue;
        }
        const auto row = page.model()->rowAt(0);
        // The row is keyed by the position id, not by a deal, as several deals make one row.
        EXPECT_EQ(row->key(), QStringLiteral("77")) << c.what;
        EXPECT_EQ(row->text(4), QString::fromUtf8(c.volume)) << c.what;
        EXPECT_EQ(row->text(2), QString::fromUtf8(c.closePrice)) << c.what;
    }
    // Two openings: (4000*1.1 + 6000*1.2) / 10000 = 1.16, profit and times from the group.
    CHisPositionMt5Page page({m_dataCenter, nullptr, nullptr}, &m_host);
    page.slotLoginStatus(kLoggedIn, QString());
    auto reply = std::make_shared<mt5::QryClientTradeRsp>();
    reply->set_client_acc_code("M3001");
    for (auto d : {open(1, 4000, 1.1), open(4, 6000, 1.2), close(2, 10000, 1.3, 10)}) {
        // Each of the two openings carries -1 and the close 140, so the expected 138.00 shows that
        // the profit is summed over the whole group.
        d.set_profit(d.deal() == 2 ? 140 : -1);
        *reply->add_trades() = d;
    }
    page.slotUpdateInfoData(reply);
    ASSERT_EQ(page.rowCount(), 1);
    const auto row = page.model()->rowAt(0);
    EXPECT_EQ(row->text(1), QStringLiteral("1.16000"));
    EXPECT_EQ(row->text(5), QStringLiteral("138.00"));
    // The close was at 10 o'clock, the openings at 9, so this column takes its time from the
    // closing side.
    EXPECT_EQ(row->text(12), QDateTime::fromSecsSinceEpoch(at(day, 10)).toString("yyyy-MM-dd hh:mm:ss"));

    // Another account's list is not this page's.
    reply->set_client_acc_code("M3002");
    // Logging out empties the page first, so a row found afterwards could only come from the other
    // account's list.
    page.slotLogOut();
    page.slotUpdateInfoData(reply);
    EXPECT_EQ(page.rowCount(), 0);
}

TEST_F(Mt5HistoryTest, HistoryDealsAreOneRowEachAndOrdersShowMarketForPriceZero)
{
    CHisDealMt5Page deals({m_dataCenter, nullptr, nullptr}, &m_host);
    CHisPositionMt5Page positions({m_dataCenter, nullptr, nullptr}, &m_host);
    deals.slotLoginStatus(kLoggedIn, QString());
    positions.slotLoginStatus(kLoggedIn, QString());
    const QDate day = today().addDays(-1);
    // Two fills of one order and the close of the position they opened.
    history({deal(1, 5, 0, at(day, 9), 5000), deal(2, 5, 0, at(day, 9, 1), 5000, 0, 78),
             deal(3, 6, 1, at(day, 10), 5000, 5000, 78)});
    // Both pages read the same published list. Every deal is a row on the deals page; on the
    // positions page 77 has only an opening and gives none, while 78 has an opening and a close
    // and gives one.
    ASSERT_TRUE(waitFor([&] { return deals.rowCount() == 3 && positions.rowCount() == 1; }));
    // The deal number is in column 11 here, not in 10 as on the page of today's deals. The order
    // is again newest first: 10:00, 9:01, 9:00.
    EXPECT_EQ(column(deals.model(), 11), (QStringList{"3", "2", "1"}));

    CHisOrderMt5Page orders({m_dataCenter, nullptr, nullptr}, &m_host);
    orders.slotLoginStatus(kLoggedIn, QString());
    auto reply = std::make_shared<mt5::QryClientOrderRsp>();
    reply->set_client_acc_code("M3001");
    for (double price : {0.0, 1.23456}) {
        auto* o = reply->add_orders();
        // Order 50 is the one with price 0 and 51 the one at 1.23456.
        o->set_order(price == 0.0 ? 50 : 51);
        o->set_digits(5);
        o->set_price_order(price);
        o->set_time_setup(at(day, price == 0.0 ? 9 : 10));
    }
    account()->setData(dc::recordTypeId<mt5::QryClientOrderRsp>(), "M3001", reply);
    ASSERT_TRUE(waitFor([&] { return orders.rowCount() == 2; }));
    EXPECT_EQ(orders.model()->findRow("50")->text(1), QStringLiteral("market"));
    // Only the text becomes "market"; the value behind the cell stays 0.
    EXPECT_EQ(orders.model()->findRow("50")->doubleValue(1), 0.0);
    EXPECT_EQ(orders.model()->findRow("51")->text(1), QStringLiteral("1.23456"));
}

TEST_F(Mt5HistoryTest, AQueryIsRefusedWithTheReasonAndNothingGoes)
{
    CHisPositionMt5Page page({m_dataCenter, nullptr, nullptr}, &m_host);
    page.ensureSetUp();
    // The limit counts the days between the two dates: from 2024-01-01 it is 90 to 03-31, which
    // passes, and 91 to 04-01, which does not. Start and end on the same day are accepted.
    struct
    {
        const char* start;
        const char* end;
        const char* refusal;
    } cases[] = {
        {"2024-01-01", "2024-04-01", "查询区间不得超过90天"},
        {"2024-03-02", "2024-03-01", "结束日期必须大于开始日期"},
        {"2024-01-01", "2024-03-31", ""},
        {"2024-03-01", "2024-03-01", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(query(page, c.start, c.end), QString::fromUtf8(c.refusal)) << c.start << " " << c.end;
        // Pending must match an empty refusal. The refused ranges come first in the table, while
        // no accepted query is waiting yet.
        EXPECT_EQ(page.queryPending(), *c.refusal == 0) << c.start;
    }
    setLoggedIn(false);
    // The same range went through above, so only the login can be the reason for this refusal.
    EXPECT_EQ(query(page, "2024-01-01", "2024-03-31"), QStringLiteral("未解锁交易，无法进行查询"));
}

TEST_F(Mt5HistoryTest, AfterMidnightTheStartDateReachesTheNewDay)
{
    CHisDealMt5Page page({m_dataCenter, nullptr, nullptr}, &m_host);
    page.ensureSetUp();
    // The default range covers seven days, counting both its ends.
    EXPECT_EQ(page.startEdit()->date(), today().addDays(-6));
    EXPECT_EQ(page.endEdit()->date(), today());
    // Moves the date with the page already set up, so its limits are those of the old day until
    // the next message is handled.
    g_dayShift = 1;
    page.handleMsg(84, 82, 0, QString(), nullptr);
    // today() is already the new day here; with the limits still at the old one, the calendar
    // could not take this date.
    page.startEdit()->calendar()->slotSetDate(today().toString("yyyy-MM-dd"));
    EXPECT_EQ(page.startEdit()->date(), today());
    // The typed start after the end moved the end along.
    page.handleMsg(79, 82, 0, QString(), nullptr);
    EXPECT_EQ(page.endEdit()->date(), today());
}

TEST_F(Mt5HistoryTest, AnEmptyReplyIsToldOnlyOnThePageThatIsShown)
{
    // All three must hold: the notice exists, it is visible, and it carries this text. Another
    // message in the same global dialog does not count.
    const auto told = [] {
        auto* notice = uicore::CGlobalMessageDialog::existing();
        return notice != nullptr && notice->isVisible() &&
               notice->contentText()->text() == QStringLiteral("该时间段内无数据");
    };
    m_host.resize(800, 400);
    // A child widget is visible only when its parents are, so the host has to be shown for the
    // pages to count as on screen.
    m_host.show();
    CHisPositionMt5Page positions({m_dataCenter, nullptr, nullptr}, &m_host);
    CHisDealMt5Page deals({m_dataCenter, nullptr, nullptr}, &m_host);
    for (CHisMt5Page* page : {static_cast<CHisMt5Page*>(&positions), static_cast<CHisMt5Page*>(&deals)}) {
        page->slotLoginStatus(kLoggedIn, QString());
        page->ensureSetUp();
        page->show();
        // Both pages are told that tab 0 is current, which is the tab of the positions page and
        // not of the deals page.
        page->setHisTabIndex(0);
    }
    // The deals page is not current (index 0) and the positions page did not ask.
    history({});
    // Gives a wrong notice 200 ms to appear before its absence is checked.
    waitFor([&] { return false; }, 200);
    EXPECT_FALSE(told());
    // Asked on the positions tab: told.
    EXPECT_EQ(query(positions, today().addDays(-6).toString("yyyy-MM-dd"), today().toString("yyyy-MM-dd")),
              QString());
    history({});
    ASSERT_TRUE(waitFor(told, 3000));
    // The reply ends the wait even though it brought no rows.
    EXPECT_FALSE(positions.queryPending());
}

// The query leaves the real trade client as one carrier that the stand-in and protoc decode.
TEST_F(Mt5HistoryTest, NinetyDaysGoOutAsOneCarrierWithTheSession)
{
    startClients();
    m_zhongTai->DoConnect(
        [](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
    ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
    // Cleared by hand so that the wait below is ended by the real login.
    setLoggedIn(false);
    ASSERT_TRUE(norva::pylon::ui::startTradeLogin(services(), "M3001", kPassword));
    ASSERT_TRUE(waitFor([&] { return account()->getAccountInfo()->is_login(); }));
    struct
    {
        bool deals;
        const char* type;
        const char* inner;
    } cases[] = {{true, "MULTI_TRADE_REQ", "MultiTradeReq"}, {false, "MULTI_ORDER_REQ", "MultiOrderReq"}};
    for (const auto& c : cases) {
        std::unique_ptr<CHisMt5Page> page;
        if (c.deals) {
            // Without a parent, so the unique_ptr is the only owner and the page is gone before
            // the next case starts.
            page = std::make_unique<CHisDealMt5Page>(services(), nullptr);
        } else {
            page = std::make_unique<CHisOrderMt5Page>(services(), nullptr);
        }
        page->ensureSetUp();
        EXPECT_EQ(query(*page, "2024-01-01", "2024-03-31"), QString());
        // The two cases use different request types, so each finds its own first carrier and the
        // other's does not disturb the count of 1.
        const json sent = m_trade->waitCarrier("cmd /mt5", c.type);
        ASSERT_TRUE(sent.is_object()) << c.type;
        EXPECT_EQ(m_trade->carriers("cmd /mt5", c.type).size(), 1u);
        EXPECT_EQ(sent["inner"].value("from_trade_date", ""), "2024-01-01");
        EXPECT_EQ(sent["inner"].value("to_trade_date", ""), "2024-03-31");
        EXPECT_EQ(sent["inner"].value("session_no", ""), "5001");
        auto decoded = protocDecode(sent["carrier"].value("data", ""), c.inner);
        EXPECT_EQ(decoded["session_no"], "5001");
        EXPECT_EQ(decoded["client_acc_code"], "\"M3001\"");
        EXPECT_EQ(decoded["from_trade_date"], "\"2024-01-01\"");
        EXPECT_EQ(decoded["to_trade_date"], "\"2024-03-31\"");
        // Refused queries send nothing more.
        EXPECT_EQ(query(*page, "2024-01-01", "2024-04-01"), QStringLiteral("查询区间不得超过90天"));
        EXPECT_EQ(query(*page, "2024-03-02", "2024-03-01"), QStringLiteral("结束日期必须大于开始日期"));
        setLoggedIn(false);
        EXPECT_EQ(query(*page, "2024-01-01", "2024-03-31"), QStringLiteral("未解锁交易，无法进行查询"));
        // Restored for the next case, whose query would otherwise be refused.
        setLoggedIn(true);
        waitFor([&] { return false; }, 300);
        EXPECT_EQ(m_trade->carriers("cmd /mt5", c.type).size(), 1u);
    }
}

}  // namespace
