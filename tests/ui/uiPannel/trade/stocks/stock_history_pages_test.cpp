// The stock history pages with today pinned to 2023-04-10: the query bar's dates and refusals,
// which answers and orders they show, and the queries on the wire: the real trade client logged in
// at the gateway stand-in, whose decoded carrier and protoc's reading of its bytes are the oracles.

#include <gtest/gtest.h>

#include <QSet>
#include <QTranslator>

#include <cstdio>
#include <fstream>
#include <map>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_host.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/future/his_deal_page.h"
#include "ui/uiPannel/trade/future/his_order_page.h"
#include "ui/uiPannel/trade/future/open_position_page.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"
#include "ui/uiPannel/trade/future/today_deal_page.h"
#include "ui/uiPannel/trade/future/today_order_page.h"
#include "ui/uiPannel/trade/stocks/day_deal_stocks_page.h"
#include "ui/uiPannel/trade/stocks/open_position_stocks_page.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/today_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/his_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_pages_support.h"

namespace {

using namespace stock_pages_test;
using norva::pylon::ui::CHisDealStocksPage;
using norva::pylon::ui::CHisOrderStocksPage;
using norva::pylon::ui::CStockHisPage;
using norva::test::CRecordingHost;

// Creation and update time start out equal, and no executed quantity is set. A test that needs
// them apart, or needs a fill, changes the order afterwards.
ag::MultiOrderSubRsp historyOrder(const std::string& number, int exchange, const std::string& time, int status = ag::FEX)
{
    ag::MultiOrderSubRsp order;
    order.set_order_no(number);
    order.set_exchange_code(static_cast<ag::ExchangeCode>(exchange));
    order.set_product_code(exchange == ag::SEHK ? "00700" : "AAPL");
    order.set_create_time(time);
    order.set_updated_time(time);
    order.set_order_status(static_cast<ag::OrderStatus>(status));
    order.set_bs_flag(ag::SELL);
    return order;
}

template <class Reply>
std::shared_ptr<Reply> reply(const std::string& account, std::initializer_list<ag::MultiOrderSubRsp> orders)
{
    // The order answer and the deal answer have the same shape, so one template builds both; the
    // type alone tells a page whether the answer is meant for it.
    auto record = std::make_shared<Reply>();
    record->set_client_acc_code(account);
    for (const auto& order : orders) {
        *record->add_orders() = order;
    }
    return record;
}

// The fields protoc --decode gives for the bytes of a carrier's hex data, "name: value" per line.
std::map<std::string, std::string> protocDecode(const std::string& hex, const char* type)
{
    // Process id and running number together give each call file names of its own.
    static int s_count = 0;
    const std::string base = ::testing::TempDir() + "stockhis_" + std::to_string(getpid()) + "_" + std::to_string(++s_count);
    {
        // The inner block closes the stream, so the bytes are on disk before protoc reads them.
        std::ofstream out(base + ".bin", std::ios::binary);
        // Two hex digits make one byte: "0a10" gives 10 and 16. A single digit left at the end is
        // ignored.
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            out.put(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
    }
    // Decoding by the schema gives field names, which lets a test ask for a field by name and also
    // see that one was not sent.
    const std::string command = std::string("'") + NORVA_PROTOC + "' -I'" + NORVA_SOURCE_DIR +
                                "/proto/Trade/ayers' --decode=norva.ayers_gateway." + type + " ayers_data.proto < '" +
                                base + ".bin' > '" + base + ".txt'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(base + ".txt");
    std::map<std::string, std::string> fields;
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(": ");
        if (colon != std::string::npos) {
            // Strings keep protoc's quotation marks, so the expected values need them too. Of a
            // field that occurs more than once the last value stays, and lines that open a nested
            // message have no ": " and are skipped.
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    std::remove((base + ".bin").c_str());
    std::remove((base + ".txt").c_str());
    return fields;
}

class StockHistoryTest : public StockPagesTest
{
protected:
    template <class Page>
    Page* makePage(CRecordingHost& host)
    {
        // Built at once, since the tests use the date edits and the model straight away.
        auto* page = new Page(services(), &host);
        page->ensureSetUp();
        return page;
    }

    // Runs the query with the dates typed as "yyyy-MM-dd" (and left as typed: the edits' own
    // coupling of the range is held off); the text of the refusal, empty when none.
    QString query(CStockHisPage& page, const QString& start, const QString& end, std::uint32_t queryId)
    {
        {
            // Held until the end of this block, so both edits have their texts and signal again
            // before the query is run.
            const QSignalBlocker holdStart(page.startEdit());
            const QSignalBlocker holdEnd(page.endEdit());
            page.startEdit()->setText(start);
            page.endEdit()->setText(end);
        }
        // Has to be armed before the message goes out, because the refusal may already come up
        // while the message is being handled.
        CBoxWatch box;
        box.arm(&page);
        page.handleMsg(5, queryId, 0, QString(), nullptr);
        // A refusal ends the wait early. An accepted query takes the full 300 ms and gives an
        // empty string, so a timeout is the good case here.
        waitFor([&] { return box.seen; }, 300);
        return box.seen ? box.text : QString();
    }

    static int rows(CStockHisPage& page) { return page.model()->rowCount(); }
};

TEST_F(StockHistoryTest, TheDefaultsCoverTheLastSevenDays)
{
    stockAccount();
    CRecordingHost host;
    for (CStockHisPage* page : std::initializer_list<CStockHisPage*>{makePage<CHisOrderStocksPage>(host),
                                                                     makePage<CHisDealStocksPage>(host)}) {
        // Both ends count: the 4th to the 10th are seven days, so the start is six days before
        // today.
        EXPECT_EQ(page->startEdit()->date(), QDate(2023, 4, 4));
        EXPECT_EQ(page->endEdit()->date(), QDate(2023, 4, 10));
    }
}

// On one line where the page is wide, on two (the end under the start) where it is narrow: every
// part whole inside the bar, the bar above the table.
TEST_F(StockHistoryTest, TheBarStandsWholeAboveTheTableWithItsBlueQueryButton)
{
    stockAccount();
    CRecordingHost host;
    // The two sizes the bar has to manage: 42 high on one line, 76 high on two.
    const struct
    {
        int width;
        int height;
        bool endUnderStart;
    } widths[] = {{900, 42, false}, {300, 76, true}};
    for (CStockHisPage* page : std::initializer_list<CStockHisPage*>{makePage<CHisOrderStocksPage>(host),
                                                                     makePage<CHisDealStocksPage>(host)}) {
        QWidget* bar = page->startEdit()->parentWidget();
        // If the bar asked for more than 300, the narrow case below could not be reached at all.
        EXPECT_LE(bar->minimumSizeHint().width(), 300);
        for (const auto& w : widths) {
            SCOPED_TRACE(w.width);
            page->resize(w.width, 400);
            page->show();
            page->window()->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
            // In the second round the window is already exposed and the wait above returns at
            // once, so this pause is what lets the new size reach the layout.
            QTest::qWait(50);
            // Both rectangles are brought into the page's coordinates; positions under different
            // parents could not be compared.
            const QRect barRect(bar->mapTo(page, QPoint(0, 0)), bar->size());
            const QRect tableRect(page->table()->mapTo(page, QPoint(0, 0)), page->table()->size());
            EXPECT_EQ(barRect.height(), w.height);
            // The bottom of a QRect is its last row inside, so a bar 42 high that begins at 0 ends
            // at 41 and a table that begins at 42 passes.
            EXPECT_LT(barRect.bottom(), tableRect.top());
            EXPECT_GT(tableRect.height(), 250);
            // Direct children alone, because geometry() is relative to the parent and can be held
            // against the bar's own rectangle for them only.
            for (QWidget* part : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                EXPECT_TRUE(bar->rect().contains(part->geometry())) << part->metaObject()->className();
            }
            // The same x means that the end stands under the start, so this equality must hold in
            // the narrow case and fail in the wide one.
            EXPECT_EQ(page->endEdit()->x() == page->startEdit()->x(), w.endUnderStart);
        }
        page->hide();
        EXPECT_EQ(page->queryButton()->size(), QSize(60, 30));
        EXPECT_EQ(page->queryButton()->text(), QStringLiteral("查询"));
        // The whole date has to fit, measured with the edit's own font.
        EXPECT_GE(page->startEdit()->width(), page->startEdit()->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")));
    }
}

// The history orders keep name, code, side and price side by side at the left, and ask for the
// room of their widest scrolling column beside them.
TEST_F(StockHistoryTest, TheColumnsThatTellOrdersApartStayInViewTogether)
{
    stockAccount();
    CRecordingHost host;
    auto* page = makePage<CHisOrderStocksPage>(host);
    const auto* header = page->table()->header();
    ASSERT_EQ(header->lockedCount(), 4);
    QList<int> locked;
    for (int position = 0; position < header->lockedCount(); ++position) {
        locked.append(header->columnIdAt(position));
    }
    // These are column ids and not positions: 2 and 3, time and status, have been moved behind
    // side and price.
    EXPECT_EQ(locked, (QList<int>{0, 1, 4, 5}));
    // The right edge of the fourth locked column is the width of all four; the locked part adds
    // the room of the vertical scroll bar to it.
    const int last = header->columnIdAt(3);
    EXPECT_EQ(page->table()->lockedWidth(),
              header->xOf(last) + header->widthOf(last) + page->table()->verticalScrollBar()->width());
    // The times are the widest of the rest.
    EXPECT_EQ(page->table()->widestScrolling(), header->widthOf(2));
    // The least useful width is the locked part plus the widest column that scrolls, so that each
    // of those can be shown whole beside it.
    EXPECT_EQ(page->table()->leastWidth(), page->table()->lockedWidth() + header->widthOf(2));
}

TEST_F(StockHistoryTest, OrdersOfTheRangeShowButNeverTodaysNorAnotherAccountsNorAnotherMarkets)
{
    stockAccount();
    CRecordingHost host;
    auto* page = makePage<CHisOrderStocksPage>(host);
    // Cancelled but good till a date, with prices that need the third decimal: this one order
    // serves most of the column checks below.
    auto gtd = historyOrder("H-2", ag::SEHK, "2023-04-05 11:00:00", ag::CAN);
    gtd.set_order_validity(ag::GTD);
    gtd.set_order_expiry_date("2023-04-30 16:00:00");
    gtd.set_price(0.40);
    gtd.set_exec_price(0.41);
    page->slotUpdateInfoData(reply<ag::MultiOrderRsp>(
        "S2001", {historyOrder("H-1", ag::SEHK, "2023-04-04 09:30:00"), gtd,
                  historyOrder("H-T", ag::SEHK, "2023-04-10 09:30:00"),    // today
                  historyOrder("H-O", ag::SEHK, "2023-04-03 09:30:00"),    // before the start
                  historyOrder("H-X", ag::SEHK, "not a time"),
                  historyOrder("H-U", ag::NASDAQ, "2023-04-06 22:00:00"),  // another market
                  historyOrder("H-Z", ag::SZSE, "2023-04-06 10:00:00")}));
    // Of the seven orders H-1, on the very first day of the range, and H-2 stay. H-T is dropped
    // although the range ends today, and H-X because its time can't be read.
    EXPECT_EQ(rows(*page), 2);
    const auto row = page->model()->findRow(QStringLiteral("H-2"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("00700.HK"));
    EXPECT_EQ(row->text(3), QStringLiteral("已撤单"));
    EXPECT_EQ(row->text(4), QStringLiteral("卖出"));
    EXPECT_EQ(row->text(7), QStringLiteral("0.410"));
    EXPECT_EQ(row->text(10), QStringLiteral("--"));
    // The time of day is cut from the expiry, and H-1, which is not good till a date, shows dashes
    // in the same column.
    EXPECT_EQ(row->text(12), QStringLiteral("2023-04-30"));
    EXPECT_EQ(row->textColor(4), skinColor("clr_fall"));
    EXPECT_EQ(page->model()->findRow(QStringLiteral("H-1"))->text(12), QStringLiteral("--"));
    // Newest first.
    EXPECT_EQ(page->model()->rowAt(0)->key(), QStringLiteral("H-2"));
    // Another account's answer is not this page's.
    page->slotUpdateInfoData(reply<ag::MultiOrderRsp>("S9999", {historyOrder("H-3", ag::SEHK, "2023-04-06 09:30:00")}));
    EXPECT_EQ(rows(*page), 2);
    // The US page shows every US exchange, 2 decimals and the pre-market choice.
    page->SetExType(17);
    auto us = historyOrder("U-1", ag::NYSE, "2023-04-06 22:00:00");
    us.set_extended_trading(ag::EXTENDED_TRADING_Y);
    us.set_exec_price(189.456);
    // The answer mixes both markets on purpose; H-4 has to stay out.
    page->slotUpdateInfoData(reply<ag::MultiOrderRsp>("S2001", {us, historyOrder("H-4", ag::SEHK, "2023-04-06 09:30:00")}));
    ASSERT_EQ(rows(*page), 1);
    EXPECT_EQ(page->model()->rowAt(0)->text(1), QStringLiteral("AAPL.US"));
    EXPECT_EQ(page->model()->rowAt(0)->text(10), QStringLiteral("允许"));
    EXPECT_EQ(page->model()->rowAt(0)->text(7), QStringLiteral("189.46"));
}

TEST_F(StockHistoryTest, DealsAreWhatExecutedByTheirLastUpdate)
{
    stockAccount();
    CRecordingHost host;
    auto* page = makePage<CHisDealStocksPage>(host);
    // Cancelled after 200 had been executed: the executed part is still a deal.
    auto partlyCancelled = historyOrder("D-2", ag::SEHK, "2023-04-06 10:00:00", ag::CAN);
    partlyCancelled.set_exec_qty(200);
    partlyCancelled.set_charge(12.5);
    auto lateUpdate = historyOrder("D-T", ag::SEHK, "2023-04-06 10:00:00");
    // Created inside the range but last updated today. Deals go by the update time, so it counts
    // as today's and is left out.
    lateUpdate.set_updated_time("2023-04-10 09:00:00");
    lateUpdate.set_exec_qty(100);
    page->slotUpdateInfoData(reply<ag::MultiTradeRsp>(
        "S2001", {historyOrder("D-1", ag::SEHK, "2023-04-05 10:00:00", ag::PEX), partlyCancelled,
                  historyOrder("D-R", ag::SEHK, "2023-04-05 10:00:00", ag::REJ), lateUpdate}));
    // D-1 and D-2. D-1 gets in by its partly filled state although it has no executed quantity;
    // D-R was rejected.
    EXPECT_EQ(rows(*page), 2);
    ASSERT_NE(page->model()->findRow(QStringLiteral("D-2")), nullptr);
    EXPECT_EQ(page->model()->findRow(QStringLiteral("D-2"))->text(5), QStringLiteral("12.50"));
    EXPECT_EQ(page->model()->findRow(QStringLiteral("D-2"))->text(4), QStringLiteral("200"));
    EXPECT_EQ(page->model()->findRow(QStringLiteral("D-T")), nullptr);
    // An order answer is not the deal page's.
    page->slotUpdateInfoData(reply<ag::MultiOrderRsp>("S2001", {historyOrder("D-3", ag::SEHK, "2023-04-05 10:00:00")}));
    EXPECT_EQ(rows(*page), 2);
}

TEST_F(StockHistoryTest, TheQueryChecksComeBeforeTheTableIsCleared)
{
    stockAccount();
    CRecordingHost host;
    // From 9 January to 10 April there are 22 + 28 + 31 + 10 = 91 days, one too many. A date that
    // doesn't exist or is incomplete gets the same refusal as an end before the start.
    struct
    {
        bool deals;
        const char* start;
        const char* end;
        const char* refusal;
    } cases[] = {
        {false, "2023-01-09", "2023-04-10", "查询区间不得超过90天"},  // 91 days
        {false, "2023-04-06", "2023-04-05", "结束日期必须大于开始日期"},
        {true, "2023-01-09", "2023-04-10", "查询区间不得超过90天"},
        {true, "2023-02-30", "2023-04-10", "结束日期必须大于开始日期"},  // no such day
        {true, "2023-04-01", "2023-04-3_", "结束日期必须大于开始日期"},
    };
    for (const auto& c : cases) {
        CStockHisPage* page = c.deals ? static_cast<CStockHisPage*>(makePage<CHisDealStocksPage>(host))
                                      : static_cast<CStockHisPage*>(makePage<CHisOrderStocksPage>(host));
        if (c.deals) {
            auto executed = historyOrder("K-1", ag::SEHK, "2023-04-05 10:00:00");
            executed.set_exec_qty(1);
            page->slotUpdateInfoData(reply<ag::MultiTradeRsp>("S2001", {executed}));
        } else {
            page->slotUpdateInfoData(reply<ag::MultiOrderRsp>("S2001", {historyOrder("K-1", ag::SEHK, "2023-04-05 10:00:00")}));
        }
        // The row has to be there first, or its survival below would prove nothing.
        ASSERT_EQ(rows(*page), 1);
        // The query button's id differs by page: 81 for the deals and 113 for the orders.
        EXPECT_EQ(query(*page, QString::fromLatin1(c.start), QString::fromLatin1(c.end), c.deals ? 81 : 113),
                  QString::fromUtf8(c.refusal))
            << c.start << " " << c.end;
        // A refused query must leave the old answer in the table.
        EXPECT_EQ(rows(*page), 1) << c.start << " " << c.end;
    }
    // Without a logged-in stock account.
    m_dataCenter->getAccount("S2001")->updateAccountInfo([](dc::CAccountInfo& info) { info.set_is_login(false); });
    auto* page = makePage<CHisOrderStocksPage>(host);
    EXPECT_EQ(query(*page, QStringLiteral("2023-04-04"), QStringLiteral("2023-04-10"), 113),
              QStringLiteral("未解锁交易，无法进行查询"));
}

TEST_F(StockHistoryTest, PickingADateKeepsTheRangeInOrder)
{
    stockAccount();
    CRecordingHost host;
    auto* page = makePage<CHisOrderStocksPage>(host);
    // The edits tell the page of every change themselves.
    page->startEdit()->setDate(QDate(2023, 4, 8));
    EXPECT_EQ(page->endEdit()->date(), QDate(2023, 4, 10));
    // The end now lies before the start of the 8th, so the start is pulled down to it.
    page->endEdit()->setDate(QDate(2023, 4, 6));
    EXPECT_EQ(page->startEdit()->date(), QDate(2023, 4, 6));
    // The other way round: a start after the end pushes the end up.
    page->startEdit()->setDate(QDate(2023, 4, 9));
    EXPECT_EQ(page->endEdit()->date(), QDate(2023, 4, 9));
    // The same through the messages, with the pair out of order.
    {
        // Without its signal the end edit can be put before the start of the 9th and nothing
        // corrects it, which leaves the work to the message below.
        const QSignalBlocker hold(page->endEdit());
        page->endEdit()->setDate(QDate(2023, 4, 2));
    }
    // Message 84 with id 115 says that the end was changed, so the start gives way and moves to
    // the 2nd.
    page->handleMsg(84, 115, 0, QString(), nullptr);
    EXPECT_EQ(page->startEdit()->date(), QDate(2023, 4, 2));
    // An invalid typed date moves nothing.
    auto* deals = makePage<CHisDealStocksPage>(host);
    deals->endEdit()->setText(QStringLiteral("2023-02-30"));
    // Still the default start, six days before today.
    EXPECT_EQ(deals->startEdit()->date(), QDate(2023, 4, 4));
}

TEST_F(StockHistoryTest, NinetyDaysGoOutAsOneQueryAndTheAnswerComesBack)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    startClients();
    // Login needs the connection and the query needs the login, so each step is waited for before
    // the next. The callback has nothing to do, as the state is polled.
    m_zhongTai->DoConnect([](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
    ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
    ASSERT_TRUE(norva::pylon::ui::startTradeLogin(services(), "S2001", kPassword));
    ASSERT_TRUE(waitFor([&] { return m_dataCenter->getAccount("S2001")->getAccountInfo()->is_login(); }));
    m_dataCenter->setCurrentAccount(std::string("S2001"));

    CRecordingHost host;
    struct
    {
        bool deals;
        const char* type;
        const char* inner;
    } cases[] = {{false, "MULTI_ORDER_REQ", "MultiOrderReq"}, {true, "MULTI_TRADE_REQ", "MultiTradeReq"}};
    for (const auto& c : cases) {
        CStockHisPage* page = c.deals ? static_cast<CStockHisPage*>(makePage<CHisDealStocksPage>(host))
                                      : static_cast<CStockHisPage*>(makePage<CHisOrderStocksPage>(host));
        // Status 21 makes the page subscribe, as the client's signal does when the program runs.
        page->slotLoginStatus(EInitAccStatus(21), QString());
        // 2023-01-10 to 2023-04-10: 90 days.
        EXPECT_EQ(query(*page, QStringLiteral("2023-01-10"), QStringLiteral("2023-04-10"), c.deals ? 81 : 113), QString());
        const json sent = m_trade->waitCarrier("cmd /stock", c.type);
        ASSERT_TRUE(sent.is_object()) << c.type;
        // The range goes out whole and is not split into several queries.
        EXPECT_EQ(m_trade->carriers("cmd /stock", c.type).size(), 1u);
        EXPECT_EQ(sent["inner"].value("client_acc_code", ""), "S2001");
        EXPECT_EQ(sent["inner"].value("session_no", ""), "7001");
        EXPECT_EQ(sent["inner"].value("from_trade_date", ""), "2023-01-10");
        EXPECT_EQ(sent["inner"].value("to_trade_date", ""), "2023-04-10");
        const auto decoded = protocDecode(sent["carrier"].value("data", ""), c.inner);
        EXPECT_EQ(decoded.at("session_no"), "7001");
        EXPECT_EQ(decoded.at("client_acc_code"), "\"S2001\"");
        EXPECT_EQ(decoded.at("from_trade_date"), "\"2023-01-10\"");
        EXPECT_EQ(decoded.at("to_trade_date"), "\"2023-04-10\"");
        // Fields that were not set must be absent from the bytes.
        EXPECT_EQ(decoded.count("input_channel"), 0u);
        EXPECT_EQ(decoded.count("last_timestamp"), 0u);
        // The fixture's answer comes back through the store; its orders are of the run's real days,
        // none inside the pinned range, so the page stays empty and the store holds the answer.
        const int type = c.deals ? dc::recordTypeId<ag::MultiTradeRsp>() : dc::recordTypeId<ag::MultiOrderRsp>();
        // Waiting for the stored answer first matters, because the table is empty before it
        // arrives as well.
        ASSERT_TRUE(waitFor([&] { return m_dataCenter->getAccount("S2001")->getData(type, "S2001") != nullptr; }));
        EXPECT_EQ(rows(*page), 0);
    }
}

TEST_F(StockHistoryTest, AnEmptyAnswerOnScreenTellsSoOnlyOnThePageOfTheOverviewsMarket)
{
    stockAccount();
    const auto prompted = [] {
        // The notice is one shared object that may not exist yet. Visibility and text are both
        // tested, so a hidden notice or one with another message doesn't count.
        auto* notice = uicore::CGlobalMessageDialog::existing();
        return notice != nullptr && notice->isVisible() && notice->contentText()->text() == QStringLiteral("该时间段内无数据");
    };
    // Hides a notice left by the case before, which would otherwise be taken for a prompt of the
    // next one.
    const auto dismiss = [] {
        if (auto* notice = uicore::CGlobalMessageDialog::existing()) {
            notice->hide();
        }
    };
    // Tabs 0 and 1 go with market 15 and tab 2 with market 17. A page of the other market keeps
    // quiet, and so does the right page when it is not on screen.
    struct
    {
        int tab;
        int market;
        bool shown;
        bool prompt;
    } cases[] = {{0, 15, true, true},  {1, 15, true, true},  {2, 15, true, false}, {2, 17, true, true},
                 {1, 17, true, false}, {0, 15, false, false}};
    for (const auto& c : cases) {
        dismiss();
        CRecordingHost host;
        auto* page = makePage<CHisOrderStocksPage>(host);
        page->SetExType(c.market);
        page->setActiveMarketTab(c.tab);
        page->resize(900, 300);
        if (c.shown) {
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        }
        // Only a US order: nothing for a Hong Kong page, and nothing of the range for a US one.
        page->slotUpdateInfoData(reply<ag::MultiOrderRsp>("S2001", {historyOrder("U-1", ag::NASDAQ, "2023-03-01 22:00:00")}));
        EXPECT_EQ(rows(*page), 0);
        // The prompt has to be up as soon as the answer has been handled; nothing is waited for
        // here.
        EXPECT_EQ(prompted(), c.prompt) << c.tab << " " << c.market << " " << c.shown;
    }
    // The notice outlives this test's pages, so it is put away for the tests that follow.
    dismiss();
}

TEST_F(StockHistoryTest, AMarketChangeReadsTheStoredAnswerWithoutAPrompt)
{
    stockAccount();
    // One stored answer holds an order of each market, and it is there before the page is made.
    store()->setData(dc::recordTypeId<ag::MultiOrderRsp>(), "S2001",
                     reply<ag::MultiOrderRsp>("S2001", {historyOrder("H-1", ag::SEHK, "2023-04-05 09:30:00"),
                                                        historyOrder("U-1", ag::NASDAQ, "2023-04-05 22:30:00")}));
    CRecordingHost host;
    auto* page = makePage<CHisOrderStocksPage>(host);
    page->SetExType(15);
    ASSERT_EQ(rows(*page), 1);
    EXPECT_NE(page->model()->findRow(QStringLiteral("H-1")), nullptr);
    // No new answer is given here: the same stored one is read again and filtered for the other
    // market.
    page->SetExType(17);
    ASSERT_EQ(rows(*page), 1);
    EXPECT_NE(page->model()->findRow(QStringLiteral("U-1")), nullptr);
}

}  // namespace

// In every language each table of orders, deals and positions titles its columns apart, and an
// account's normal status reads as a status.
TEST(TradeTableTitles, EachColumnOfATradeTableHasATitleOfItsOwnInEveryLanguage)
{
    using namespace norva::pylon::ui;
    for (const char* language : {"zh_CN", "zh_HK", "en_US"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(QLatin1String(language))));
        QCoreApplication::installTranslator(&translator);
        // Made anew for each language after its translator is installed, so no title can be left
        // over from the language before.
        const std::vector<std::pair<const char*, std::shared_ptr<CTradeColumnsModel>>> models = {
            {"stock pending", std::make_shared<CPendOrderStocksModel>()},
            {"stock today's orders", std::make_shared<CTodayOrderStocksModel>()},
            {"stock history orders", std::make_shared<CHisOrderStocksModel>()},
            {"stock today's deals", std::make_shared<CTodayDealStocksModel>()},
            {"stock history deals", std::make_shared<CHisDealStocksModel>()},
            {"stock positions", std::make_shared<COpenPositionStocksModel>()},
            {"futures pending", std::make_shared<CPendOrderModel>()},
            {"futures today's orders", std::make_shared<CTodayOrderModel>()},
            {"futures history orders", std::make_shared<CHisOrderModel>()},
            {"futures today's deals", std::make_shared<CTodayDealModel>()},
            {"futures history deals", std::make_shared<CHisDealModel>()},
            {"futures positions", std::make_shared<COpenPositionModel>()},
        };
        for (const auto& [name, model] : models) {
            // One set per table: two tables may share a title, two columns of one table may not.
            QSet<QString> seen;
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString title = model->headerText(column);
                EXPECT_FALSE(title.isEmpty()) << language << " " << name << " " << column;
                EXPECT_FALSE(seen.contains(title)) << language << " " << name << " titles two columns "
                                                   << title.toStdString();
                seen.insert(title);
            }
        }
        const QString normal = norva::pylon::tradehelper::getAccStatusText("OPEN");
        // Both Chinese languages use the same word here; English has its own.
        EXPECT_EQ(normal, QString::fromUtf8(std::string(language) == "en_US" ? "Active" : "正常")) << language;
        // Taken out before the translator ends with this round, so the next language starts
        // without it.
        QCoreApplication::removeTranslator(&translator);
    }
}
