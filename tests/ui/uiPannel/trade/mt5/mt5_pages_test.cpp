// The MT5 positions and working-order pages on the real data center: the position columns and
// their live pricing from snapshots, the account figures they publish (through a copy of the
// account record), the closing and removal of rows, the one publishing model among several, and
// the working orders from the order list and pushes with their buttons (a recording host above
// the page, a recording quote proxy beside it).

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <thread>
#include <utility>

#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Widgets/push_button.h"
#include "mt5_pages_support.h"
#include "support/recording_host.h"
#include "bussiness/calculator/account_base_calc.h"
#include "support/recording_quote_proxy.h"
#include "ui/uiPannel/trade/mt5/account_info_mt5_widget.h"
#include "ui/uiPannel/trade/mt5/mt5_quote_feed.h"
#include "ui/uiPannel/trade/mt5/open_position_mt5_page.h"
#include "ui/uiPannel/trade/mt5/pending_order_mt5_page.h"

namespace {

using namespace mt5_pages_test;
using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::ui::CAccountInfoMt5Widget;
using norva::pylon::ui::COpenPositionMt5Data;
using norva::pylon::ui::CPendingOrderMt5Data;
using norva::pylon::ui::CPendingOrderMt5Page;
using norva::pylon::ui::CPostionMt5Page;

// The status the fixtures give a new page so that it starts to show the account's records; the
// tests use 13 for a reset.
constexpr auto kLoggedIn = static_cast<EInitAccStatus>(21);

// Presses (and, unless only pressing, releases) a row's button as the mouse does; the pressed point.
QPoint press(norva::pylon::uicore::CBaseTableColumnMultiButtonsDelegate* buttons, const QString& key, int button,
             bool release)
{
    // The cell's place and size must be the same for painting, pressing and releasing, as the
    // delegate finds the button by position within it.
    const QRect cell(0, 0, 160, 26);
    QImage canvas(cell.size(), QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // Painted off screen first, because the rectangles read below are those of the last painting.
    buttons->paint(key, cell, &painter, false);
    painter.end();
    QRect target;
    for (const auto& info : buttons->buttons(key)) {
        if (info.id == button) {
            target = info.paintedRect;
        }
    }
    // A button id the row does not have leaves the rectangle invalid and is reported here.
    EXPECT_TRUE(target.isValid());
    QMouseEvent down(QEvent::MouseButtonPress, target.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    buttons->mousePress(key, cell, &down);
    // Without the release the caller gets the point back and can change the table before letting
    // the button go itself.
    if (release) {
        QMouseEvent up(QEvent::MouseButtonRelease, target.center(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        buttons->mouseRelease(key, cell, &up);
    }
    return target.center();
}

// A logged-in positions page between a host that records the messages sent up and a proxy that
// records the subscriptions. The page is a plain pointer, so that a test can delete it early and
// set it to null.
class PositionMt5Test : public Mt5PagesTest
{
protected:
    void SetUp() override
    {
        Mt5PagesTest::SetUp();
        // 77 is the id proxyCalls looks for in the recorded calls.
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(m_dataCenter, 77);
        m_page = new CPostionMt5Page({m_dataCenter, nullptr, nullptr}, m_proxy, &m_host);
        m_page->slotLoginStatus(kLoggedIn, QString());
    }
    void TearDown() override
    {
        // The page goes before the data center it reads from. Deleting null is harmless for tests
        // that have already removed it.
        delete m_page;
        Mt5PagesTest::TearDown();
    }

    std::shared_ptr<COpenPositionMt5Data> shown(const QString& key) const
    {
        // Null while there is no model, no such row or a row of another type, so tests can poll it
        // while waiting for a row.
        return m_page->model() ? std::dynamic_pointer_cast<COpenPositionMt5Data>(m_page->model()->findRow(key))
                               : nullptr;
    }
    std::uint32_t lastCount() const
    {
        const auto counts = m_host.of(5000028);
        // 999 means that no count was sent, which differs from a count of 0.
        return counts.empty() ? 999u : counts.back().l;
    }
    int proxyCalls(const std::string& code, bool subscribe) const
    {
        int count = 0;
        for (const auto& call : m_proxy->calls) {
            if (call.id == 77 && call.subscribe == subscribe && call.codes.count(2) != 0) {
                // Adds up how often the code is listed, not the number of calls, so a code named
                // twice in one call counts twice.
                count += static_cast<int>(std::count(call.codes.at(2).begin(), call.codes.at(2).end(), code));
            }
        }
        return count;
    }

    norva::test::CRecordingHost m_host;
    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    CPostionMt5Page* m_page = nullptr;
};

TEST_F(PositionMt5Test, ABuyPositionIsPricedAtTheBidAndItsProfitBecomesTheAccountsFigures)
{
    // The bar shares nothing with the page but the data center, so what it shows has travelled
    // through the account record.
    CAccountInfoMt5Widget bar(nullptr, {m_dataCenter, nullptr, nullptr});
    file(position());
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("1001")) != nullptr; }));
    const auto row = shown(QStringLiteral("1001"));
    const std::vector<std::pair<int, const char*>> texts = {
        {0, "EURUSD"}, {2, "1.10100"}, {3, "1.10000"}, {4, "买入"}, {5, "1.00"}, {6, "10.00"},
        {9, "-1.50"},  {10, "1001"},   {11, "2024-01-05 10:00:00"}, {12, "--"}};
    for (const auto& [column, text] : texts) {
        EXPECT_EQ(row->text(column), QString::fromUtf8(text)) << column;
    }
    // If the skin gave both keys the same colour, the colour checks below would prove nothing.
    ASSERT_NE(skinColor("clr_rise"), skinColor("clr_fall"));
    EXPECT_EQ(row->textColor(4), skinColor("clr_rise"));
    // The price is still the record's own, so it has no direction yet.
    EXPECT_EQ(row->textColor(2), skinColor("clr_noChange"));
    EXPECT_EQ(m_page->closeAllButton()->isEnabled(), true);
    EXPECT_EQ(lastCount(), 1u);
    EXPECT_EQ(proxyCalls("EURUSD", true), 1);
    EXPECT_EQ(m_page->quoteFeed().handles().count("FX_EURUSD_0"), 1u);

    // The row's own profit (10) is the account's figure until a quote comes.
    ASSERT_TRUE(waitFor([&] { return figures().profit() == 10; }));
    // The pointer stands for a reader still holding the old record, the copy keeps its content for
    // comparison after the publication.
    const auto before = account()->getAccountInfo();
    const dc::CAccountInfo beforeCopy = *before;
    quote(fxSnapshot("EURUSD", 110250, 110260));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("1001"))->text(2) == QStringLiteral("1.10250"); }));
    const auto priced = shown(QStringLiteral("1001"));
    // (1.10250 - 1.10000) x 100000 x 1 lot x rate 1 = 250.00.
    EXPECT_EQ(priced->text(6), QStringLiteral("250.00"));
    // 1.10250 lies above the 1.10100 shown before, hence the rise colour.
    EXPECT_EQ(priced->textColor(2), skinColor("clr_rise"));
    EXPECT_EQ(priced->textColor(6), skinColor("clr_rise"));
    EXPECT_DOUBLE_EQ(priced->doubleValue(2), 1.1025);

    const auto& after = figures();
    // Equity is 10000 + 250 = 10250, free margin 10250 - 500 = 9750, and leverage 10250 / 500 x
    // 100 = 2050. The storage of -1.50 enters none of them.
    EXPECT_DOUBLE_EQ(after.profit(), 250);
    EXPECT_DOUBLE_EQ(after.equity(), 10250);
    EXPECT_DOUBLE_EQ(after.margin_free(), 9750);
    EXPECT_DOUBLE_EQ(after.leverage(), 2050);
    // The record readers held before the publication is not written.
    EXPECT_NE(before.get(), m_held.get());
    EXPECT_EQ(before->SerializeAsString(), beforeCopy.SerializeAsString());
    // The older record still has 10000 plus the position's own profit of 10.
    EXPECT_DOUBLE_EQ(before->fx().total_info(0).equity(), 10010);

    ASSERT_TRUE(waitFor([&] { return bar.figureText(1) == QStringLiteral("10,250.00"); }));
    // In order: balance, equity, margin, equity to margin in percent, and profit.
    const char* const shownFigures[] = {"10,000.00", "10,250.00", "500.00", "2,050.00%", "250.00"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.figureText(i), QString::fromUtf8(shownFigures[i])) << i;
    }
    EXPECT_EQ(bar.currencyCombo()->count(), 1);
    EXPECT_EQ(bar.currencyCombo()->itemText(0), QStringLiteral("美元"));
    EXPECT_EQ(bar.currencyCombo()->itemData(0).toInt(), 2);
}

TEST_F(PositionMt5Test, ASellIsPricedAtTheAskAndItsReversedRecordRemovesTheRowAndTheFigures)
{
    file(position(2002, 1));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("2002")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("2002"))->text(4), QStringLiteral("卖出"));
    EXPECT_EQ(shown(QStringLiteral("2002"))->textColor(4), skinColor("clr_fall"));
    quote(fxSnapshot("EURUSD", 110250, 110260));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("2002"))->text(2) == QStringLiteral("1.10260"); }));
    const auto priced = shown(QStringLiteral("2002"));
    EXPECT_DOUBLE_EQ(priced->doubleValue(2), 1.1026);
    // A sell gains when the price falls: (1.10000 - 1.10260) x 100000 = -260.00. The price rose,
    // so the position loses.
    EXPECT_EQ(priced->text(6), QStringLiteral("-260.00"));
    EXPECT_EQ(priced->textColor(6), skinColor("clr_fall"));
    ASSERT_TRUE(waitFor([&] { return figures().profit() == -260; }));

    // The gateway's closing push comes back with the side reversed (and its volume kept).
    m_host.clear();
    file(position(2002, 0));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("2002")) == nullptr; }));
    EXPECT_EQ(lastCount(), 0u);
    EXPECT_FALSE(m_page->closeAllButton()->isEnabled());
    // No other row is selected in place of the removed one.
    EXPECT_EQ(m_page->table()->currentRow(), -1);
    // The figures no longer count the closed position.
    EXPECT_DOUBLE_EQ(figures().profit(), 0);
    EXPECT_DOUBLE_EQ(figures().equity(), 10000);
    // Its symbol's snapshot is released with the row.
    EXPECT_EQ(proxyCalls("EURUSD", false), 1);
    EXPECT_EQ(m_page->quoteFeed().handles().count("FX_EURUSD_0"), 0u);
}

// One quote applied to a single row. The prices are scaled by 10000, so 123456 is 12.3456, and a
// zero stands for a missing price.
struct ProfitCase
{
    const char* name;
    int action;
    double open;
    std::int64_t bid;  // precision 4
    std::int64_t ask;
    double profit;
};

TEST_F(PositionMt5Test, TheFloatingProfitIsKeptToTheCentAndInvalidPricesKeepThePreviousOnes)
{
    // 12.3456 - 0 rounds to 12.35, and 20 - 12.3456 = 7.6544 rounds to 7.65. With bid 0 the buy
    // stays at the record's 1.0, giving 1.0 - 0.5 = 0.5 although an ask is there.
    const ProfitCase cases[] = {
        {"buy at the bid", 0, 0.0, 123456, 123460, 12.35},
        {"sell at the ask", 1, 20.0, 123450, 123456, 7.65},
        {"no bid keeps the record's price", 0, 0.5, 0, 123456, 0.5},
    };
    for (const ProfitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = position(1, c.action, "XCENT");
        // With a contract size of 1 and one lot the profit equals the price difference, which
        // brings the rounding to the cent into view.
        record->set_contract_size(1);
        record->set_price_open(c.open);
        record->set_price_current(1.0);
        // The row is used on its own, without a page or model, so the quote takes effect at once
        // and needs no waiting.
        COpenPositionMt5Data row(record);
        row.updateQuote(fxSnapshot("XCENT", c.bid, c.ask, 4));
        EXPECT_DOUBLE_EQ(row.profit(), c.profit);
    }
}

TEST_F(PositionMt5Test, AProfitThatCannotBeMadeIsBlankAndLeavesTheServersFigures)
{
    // A record without its contract size or profit rate: no price makes a profit of it.
    auto record = position(3003, 1, "USDJPY");
    record->set_digits(3);
    record->set_contract_size(0);
    record->set_rate_profit(0);
    record->set_price_open(151.25);
    file(record);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("3003")) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return figures().profit() == 10; }));
    // The asks lie on both sides of the open price 151.250: at 150.253 a sell would gain, at
    // 152.004 it would lose. Neither may produce a profit.
    const std::pair<std::int64_t, std::int64_t> quotes[] = {{150250, 150253}, {152000, 152004}};
    for (const auto& [bid, ask] : quotes) {
        quote(fxSnapshot("USDJPY", bid, ask, 3));
        // A sell is priced at the ask; waiting for its text makes sure this quote has reached the
        // row before the profit is checked.
        const QString price = QString::number(static_cast<double>(ask) / 1000.0, 'f', 3);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("3003"))->text(2) == price; }));
        const auto row = shown(QStringLiteral("3003"));
        EXPECT_EQ(row->text(6), QString()) << price.toStdString();
        // The number behind the blank cell is DBL_MAX. Adding it like a real profit would ruin the
        // total, which the checks after the loop rule out.
        EXPECT_EQ(row->doubleValue(6), DBL_MAX);
        EXPECT_EQ(row->textColor(6), skinColor("clr_noChange"));
    }
    // The account's figures stay the server's: no sum of a blank.
    EXPECT_DOUBLE_EQ(figures().profit(), 10);
    EXPECT_DOUBLE_EQ(figures().equity(), 10010);
}

TEST_F(PositionMt5Test, WithTwoPagesTheFirstPublishesAndAfterItGoesTheSecondDoes)
{
    norva::test::CRecordingHost otherHost;
    // Both pages use the same proxy, so the subscriptions of both land in one list, while each has
    // a host of its own.
    auto* second = new CPostionMt5Page({m_dataCenter, nullptr, nullptr}, m_proxy, &otherHost);
    second->slotLoginStatus(kLoggedIn, QString());
    file(position());
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("1001")) != nullptr && second->rowCount() == 1; }));
    // Only one model may write the account's figures, otherwise two pages would publish over each
    // other. The page created first has that part.
    EXPECT_TRUE(m_page->positionModel()->isPublisher());
    EXPECT_FALSE(second->positionModel()->isPublisher());

    delete m_page;
    // Set to null so that TearDown does not delete the page a second time.
    m_page = nullptr;
    // The page's end released its symbol at the proxy; the second page still holds its own.
    EXPECT_EQ(proxyCalls("EURUSD", false), 1);
    EXPECT_TRUE(second->positionModel()->isPublisher());
    quote(fxSnapshot("EURUSD", 110350, 110360));
    // (1.10350 - 1.10000) x 100000 = 350, published by the second page now.
    ASSERT_TRUE(waitFor([&] { return figures().profit() == 350; }));
    EXPECT_DOUBLE_EQ(figures().equity(), 10350);
    // Deleted here, before TearDown takes down the data center it uses.
    delete second;
}

// The account's figures are the balance and the rows' profit once the rows price the positions,
// whatever order the server's account reply (older figures: profit 5), the positions and the
// prices come in; the calculator files the reply as the terminal does. Without rows the reply stands.
TEST_F(PositionMt5Test, TheRowsProfitStandsOverTheAccountReplyInAnyOrderOfArrival)
{
    // The three things that can arrive, listed by each case in the order it wants them.
    enum Step
    {
        Reply,
        Position,
        Price
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        double profit;
        const char* equityText;  // the bar's 权益数
    } cases[] = {
        {"reply before the position and its price", {Reply, Position, Price}, 250, "10,250.00"},
        {"price before the reply", {Position, Price, Reply}, 250, "10,250.00"},
        {"position last", {Reply, Price, Position}, 250, "10,250.00"},
        {"price, then the position, then the reply", {Price, Position, Reply}, 250, "10,250.00"},
        {"replies again at rest", {Position, Price, Reply, Reply}, 250, "10,250.00"},
        {"the position's own price before the reply", {Position, Reply}, 10, "10,010.00"},
    };
    // Turns a filed balance reply into the account's figures, which the page must then bring back
    // in line with its rows.
    norva::pylon::calc::CAccountBaseCalc calc(m_dataCenter, {}, nullptr);
    calc.Init();
    CAccountInfoMt5Widget bar(nullptr, {m_dataCenter, nullptr, nullptr});
    const int replyType = dc::recordTypeId<mt5::ClientBalanceRsp>();
    const int snapshotType = dc::recordTypeId<pbq::QuoteSnapshot>();
    const auto reply = std::make_shared<mt5::ClientBalanceRsp>();
    reply->set_client_acc_code("M3001");
    auto* server = reply->mutable_account_info();
    server->set_balance(10000);
    server->set_margin(500);
    // The reply is consistent in itself: 10000 + 5 = 10005, less 500 is 9505, and 10005 / 500 x
    // 100 = 2001. Any of these left in the result shows that the reply won over the rows.
    server->set_profit(5);
    server->set_equity(10005);
    server->set_margin_free(9505);
    server->set_margin_level(2001);
    // Lets the event loop run after each step. Without it the steps would be handled together and
    // the order under test would be lost.
    const auto settle = [] { QTest::qWait(30); };
    for (const Case& c : cases) {
        // The old page goes first so that it does not react to the clearing. The records must go
        // too, or the new page would start with the position, reply and price of the case before.
        delete m_page;
        m_page = nullptr;
        account()->removeData(dc::recordTypeId<mt5::PositionRsp>(), "1001", nullptr);
        account()->removeData(replyType, "M3001", nullptr);
        m_dataCenter->getUserData(std::string())->removeData(snapshotType, "FX_EURUSD_0", nullptr);
        account()->updateAccountInfo([](dc::CAccountInfo& info) {
            info.mutable_fx()->clear_total_info();
            auto* entry = info.mutable_fx()->add_total_info();
            entry->set_balance(10000);
            entry->set_margin(500);
        });
        m_page = new CPostionMt5Page({m_dataCenter, nullptr, nullptr}, m_proxy, &m_host);
        m_page->slotLoginStatus(kLoggedIn, QString());
        for (Step step : c.steps) {
            if (step == Reply) {
                // A fresh copy each time, so that a repeated reply is filed as a new object.
                account()->setData(replyType, "M3001", std::make_shared<mt5::ClientBalanceRsp>(*reply));
            } else if (step == Position) {
                file(position());
            } else {
                quote(fxSnapshot("EURUSD", 110250, 110260));
            }
            settle();
        }
        const double equity = 10000 + c.profit;
        // The profit is waited for and the rest read straight after, as the figures are published
        // together in one record.
        EXPECT_TRUE(waitFor([&] { return figures().profit() == c.profit; })) << c.name;
        EXPECT_DOUBLE_EQ(figures().equity(), equity) << c.name;
        EXPECT_DOUBLE_EQ(figures().margin_free(), equity - 500) << c.name;
        EXPECT_DOUBLE_EQ(figures().leverage(), equity / 500 * 100) << c.name;
        EXPECT_TRUE(waitFor([&] { return bar.figureText(1) == QLatin1String(c.equityText); }))
            << c.name << ": " << bar.figureText(1).toStdString();
    }
    // The rows gone (a logout), the next reply's figures are the account's.
    m_page->slotLogOut();
    account()->setData(replyType, "M3001", std::make_shared<mt5::ClientBalanceRsp>(*reply));
    EXPECT_TRUE(waitFor([&] { return figures().profit() == 5; }));
    EXPECT_DOUBLE_EQ(figures().equity(), 10005);
}

TEST_F(PositionMt5Test, SnapshotsFromAFeederWhileTheBalanceIsWrittenElsewhereLeaveEveryRecordWhole)
{
    file(position());
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("1001")) != nullptr; }));
    // Counts the records in which the figures do not add up; both variables are shared between
    // threads and therefore atomic.
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    const auto store = account();
    // The quote client's thread.
    std::thread feeder([&] {
        // The bid climbs from 1.10001 to 1.10200, so the page has a new profit to publish for each
        // quote.
        for (int i = 1; i <= 200; ++i) {
            quote(fxSnapshot("EURUSD", 110000 + i, 110010 + i));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // The account calculator's thread: a balance push replaces the figures, whole.
    std::thread calculator([&] {
        for (int i = 0; i < 200; ++i) {
            const auto info = store->updateAccountInfo([](dc::CAccountInfo& record) {
                auto* fx = record.mutable_fx();
                fx->clear_total_info();
                auto* entry = fx->add_total_info();
                // Profit is left at 0, so this record is consistent too: 10000 + 0 = 10000 and
                // 10000 - 500 = 9500. A mixture of it and the page's figures would not be.
                entry->set_balance(10000);
                entry->set_equity(10000);
                entry->set_margin(500);
                entry->set_margin_free(9500);
            });
            store->setData(dc::recordTypeId<dc::CAccountInfo>(), "M3001", info);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // A reader on a third thread: every record it holds adds up.
    std::thread reader([&] {
        while (!done) {
            // Both sums are checked on one held record, so a writer changing it in place would be
            // caught. A small tolerance allows for rounding in doubles.
            const auto info = store->getAccountInfo();
            for (const auto& entry : info->fx().total_info()) {
                if (std::abs(entry.balance() + entry.profit() - entry.equity()) > 1e-6 ||
                    std::abs(entry.equity() - entry.margin() - entry.margin_free()) > 1e-6) {
                    ++torn;
                }
            }
        }
    });
    feeder.join();
    calculator.join();
    // The last snapshot's profit is the account's once the page has caught up: (1.10200 - 1.1) x 100000.
    EXPECT_TRUE(waitFor([&] {
        // Quoted again at each poll: the calculator's last write may have put the profit back to 0
        // after the page last published. EXPECT_TRUE is needed, since ASSERT_TRUE would leave the
        // test with the reader still joinable, and its destructor would end the process.
        quote(fxSnapshot("EURUSD", 110200, 110210));
        return figures().profit() == 200;
    }));
    // Set only after the wait, so the reader also watches the page catch up. It is joined before
    // the count is read.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(shown(QStringLiteral("1001"))->text(6), QStringLiteral("200.00"));
}

TEST_F(PositionMt5Test, RowButtonsActOnThePositionWhoseButtonWasPressedAndCloseAllNamesTheMarket)
{
    file(position(1001));
    file(position(1002));
    ASSERT_TRUE(waitFor([&] { return m_page->rowCount() == 2; }));
    // 1001 is selected while the button of 1002 is pressed, so a page that acted on the selection
    // would send the wrong position.
    m_page->table()->selectRow(m_page->model()->indexOfKey(QStringLiteral("1001")));
    press(m_page->buttons(), QStringLiteral("1002"), 18, true);
    const auto closes = m_host.of(5000026);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].w, 18u);
    EXPECT_EQ(closes[0].text, QStringLiteral("FOREX"));
    // The untyped pointer goes back to the base interface first and then to the row. Casting it
    // directly could give a wrong address if the base does not lie at the start of the object.
    EXPECT_EQ(static_cast<COpenPositionMt5Data*>(static_cast<norva::pylon::uicore::IBaseHpfTableData*>(closes[0].data))
                  ->key(),
              QStringLiteral("1002"));

    // With this host kind a 5000011 goes up before each of the two requests that follow, the row's
    // and the one for all.
    m_page->setHostKind(292);
    m_host.clear();
    press(m_page->buttons(), QStringLiteral("1001"), 17, true);
    m_page->handleMsg(5, 1000001, 0, QString(), nullptr);
    std::vector<std::uint32_t> codes;
    // Keeps just the three codes whose order matters; other messages the page may send do not
    // disturb the comparison.
    for (const auto& message : m_host.messages()) {
        if (message.code == 5000011 || message.code == 5000022 || message.code == 5000024) {
            codes.push_back(message.code);
        }
    }
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{5000011, 5000022, 5000011, 5000024}));
    // Closing all concerns no single row, so there is no data pointer.
    EXPECT_EQ(m_host.of(5000024)[0].data, nullptr);
    EXPECT_EQ(m_host.of(5000024)[0].w, 17u);
}

TEST_F(PositionMt5Test, TheResetEmptiesThePageAndReleasesTheSnapshots)
{
    file(position());
    ASSERT_TRUE(waitFor([&] { return m_page->rowCount() == 1; }));
    // M3001 is the account on screen here, so the reset empties the page even though the account
    // is still logged in.
    m_page->slotLoginStatus(static_cast<EInitAccStatus>(13), QString());
    ASSERT_TRUE(waitFor([&] { return m_page->rowCount() == 0; }));
    EXPECT_EQ(lastCount(), 0u);
    EXPECT_FALSE(m_page->closeAllButton()->isEnabled());
    EXPECT_EQ(proxyCalls("EURUSD", false), 1);
}

// Two reloads asked at once (我的 › 外汇 shown again beside 交易's own): the first reload's
// positions come back and wait to be shown while the second announces itself, and the second's
// join them. The announcement empties the page before those positions, never after: every row the
// account holds stays, with the figures made from it.
TEST_F(PositionMt5Test, AReloadAnnouncedWhileTheLastOnesPositionsWaitKeepsThem)
{
    // This page alone publishes the figures.
    delete m_page;
    m_page = nullptr;
    norva::pylon::zhongtai::CTradeTimings timings;
    // Short enough for a whole reload to fit into the 300 ms waited below.
    timings.accountSeriesPauseMs = 50;
    const auto client =
        std::make_shared<norva::pylon::zhongtai::CZhongTaiClient>(&m_loop, std::string(), timings, m_dataCenter);
    client->SetUserData(m_user);
    norva::pylon::calc::CAccountBaseCalc calc(m_dataCenter, {}, nullptr);
    calc.Init();
    auto* page = new CPostionMt5Page({m_dataCenter, client, nullptr}, m_proxy, &m_host);
    page->slotLoginStatus(kLoggedIn, QString());
    file(position(1001));
    file(position(1002, 1));
    ASSERT_TRUE(waitFor([&] { return page->rowCount() == 2; }));
    // No quote has come, so the figure is the sum of the two records' own profits, 10 + 10.
    ASSERT_TRUE(waitFor([&] { return figures().profit() == 20; }));

    // In one turn of the GUI thread, as the replies of a first reload come in on the link's.
    file(position(1001));
    client->DoMt5RefreshAccData(false, false);
    file(position(1001));
    file(position(1002, 1));
    // A fixed wait, because the count is 2 already: waitFor would succeed at once and miss an
    // emptying that came late.
    QTest::qWait(300);
    EXPECT_EQ(page->rowCount(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<COpenPositionMt5Data>(page->model()->findRow(QStringLiteral("1002"))), nullptr);
    // The account's next reply (its own profit 5) is read with the rows' profit.
    const auto reply = std::make_shared<mt5::ClientBalanceRsp>();
    reply->set_client_acc_code("M3001");
    reply->mutable_account_info()->set_balance(10000);
    reply->mutable_account_info()->set_margin(500);
    reply->mutable_account_info()->set_profit(5);
    account()->setData(dc::recordTypeId<mt5::ClientBalanceRsp>(), "M3001", reply);
    // The profit is 20 before the reply as well, so the reply needs time to do its work before the
    // check means anything.
    QTest::qWait(100);
    EXPECT_TRUE(waitFor([&] { return figures().profit() == 20; })) << figures().profit();
    EXPECT_DOUBLE_EQ(figures().equity(), 10020);
    // m_page is null in this test, so TearDown would not delete this page.
    delete page;
}

// A session's end is its account's: M3001 locked while a stock account is on screen takes its
// rows with it, as a lock on screen does, while a reload of it still logged in keeps them.
TEST_F(PositionMt5Test, AnAccountLockedOffScreenTakesItsRowsWithIt)
{
    file(position());
    ASSERT_TRUE(waitFor([&] { return m_page->rowCount() == 1; }));
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    const auto reset = static_cast<EInitAccStatus>(13);
    // First with M3001 still logged in: the reset concerns the account on screen, S2001, and the
    // rows must stay.
    m_page->slotLoginStatus(reset, QString());
    QTest::qWait(200);
    EXPECT_EQ(m_page->rowCount(), 1) << "a reload of the logged-in account off screen";

    // The login flag is the one thing changed between the two resets, and it decides that the
    // second takes the rows away.
    account()->updateAccountInfo([](dc::CAccountInfo& info) { info.set_is_login(false); });
    m_page->slotLoginStatus(reset, QString());
    ASSERT_TRUE(waitFor([&] { return m_page->rowCount() == 0; }));
    EXPECT_EQ(lastCount(), 0u);
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    file(position());
    // A row must not appear, so there is nothing to poll for; the wait gives a wrong one time to
    // show up.
    QTest::qWait(200);
    EXPECT_EQ(m_page->rowCount(), 0) << "chosen while locked";
}

// ---- working orders ----

std::shared_ptr<mt5::QueryOrderRsp> order(std::uint64_t number, int state, std::int64_t setup, int type = 2)
{
    // By default a buy limit (type 2) over 5700 / 10000 = 0.57 lots. State 1 is a placed order,
    // which stays listed. No order price and no expiry are set, which the test of blank cells
    // relies on.
    auto record = std::make_shared<mt5::QueryOrderRsp>();
    record->set_order(number);
    record->set_symbol("EURUSD");
    record->set_digits(5);
    record->set_state(static_cast<mt5::EnOrderState>(state));
    record->set_type(static_cast<mt5::EnOrderType>(type));
    record->set_time_setup(setup);
    record->set_price_current(1.1);
    record->set_volume_intial(5700);
    return record;
}

// The working-orders page with the same kind of recorders, 78 being the proxy's id here. Orders
// reach it inside carriers, as a whole list or as a push of one order.
class PendingMt5Test : public Mt5PagesTest
{
protected:
    void SetUp() override
    {
        Mt5PagesTest::SetUp();
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(m_dataCenter, 78);
        m_page = new CPendingOrderMt5Page({m_dataCenter, nullptr, nullptr}, m_proxy, &m_host);
        m_page->resize(900, 300);
        m_page->slotLoginStatus(kLoggedIn, QString());
        // The empty store's count at the subscription.
        ASSERT_TRUE(waitFor([&] { return !m_host.of(5000029).empty(); }));
        // The first count would otherwise appear in the counts the tests compare exactly.
        m_host.clear();
    }
    void TearDown() override
    {
        delete m_page;
        Mt5PagesTest::TearDown();
    }
    void orderList(const std::vector<std::shared_ptr<mt5::QueryOrderRsp>>& orders)
    {
        mt5::QryClientOrderRsp reply;
        for (const auto& record : orders) {
            *reply.add_orders() = *record;
        }
        // One carrier holds all the orders, so the page gets the list in one piece; an empty
        // vector makes a valid empty list.
        carrier(mt5::CLIENT_ORDER_RSP, reply.SerializeAsString());
    }
    void orderPush(const std::shared_ptr<mt5::QueryOrderRsp>& record)
    {
        mt5::PushClientOrder push;
        *push.mutable_order() = *record;
        carrier(mt5::PUSH_ORDER, push.SerializeAsString());
    }
    void carrier(mt5::RequestType type, const std::string& data)
    {
        auto record = std::make_shared<mt5::TradeMsgCarrier>();
        record->set_type(type);
        record->set_data(data);
        // Keyed by type, so a list and a push lie side by side, while a later carrier of the same
        // type takes the place of the earlier one.
        account()->setData(dc::recordTypeId<mt5::TradeMsgCarrier>(), std::to_string(type), record);
    }
    QStringList keys() const
    {
        QStringList out;
        // The model is checked on each pass, as the page may not have one yet; the result is then
        // empty.
        for (int i = 0; m_page->model() != nullptr && i < m_page->model()->rowCount(); ++i) {
            out << m_page->model()->rowAt(i)->key();
        }
        return out;
    }
    std::vector<std::uint32_t> counts() const
    {
        std::vector<std::uint32_t> out;
        for (const auto& message : m_host.of(5000029)) {
            out.push_back(message.l);
        }
        return out;
    }

    norva::test::CRecordingHost m_host;
    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    CPendingOrderMt5Page* m_page = nullptr;
};

TEST_F(PendingMt5Test, AnOrderListIsCountedOnceNewestFirstAndAFilledPushRemovesItsRow)
{
    // Set up ten minutes apart and filed oldest first, so the page has to reverse them.
    orderList({order(700, 1, 1704420000), order(701, 1, 1704420600), order(702, 1, 1704421200)});
    ASSERT_TRUE(waitFor([&] { return keys().size() == 3; }));
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("702"), QStringLiteral("701"), QStringLiteral("700")}));
    // A single message with 3, not one for each order: the list is counted after it has been taken
    // in whole.
    EXPECT_EQ(counts(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(m_page->model()->sortColumn(), 11);
    // 1 is Qt::DescendingOrder; together with column 11, the setup time, it puts the newest order
    // on top.
    EXPECT_EQ(m_page->model()->sortOrder(), 1);
    // One symbol, one snapshot subscription, however many of its orders are shown.
    EXPECT_EQ(std::count_if(m_proxy->calls.begin(), m_proxy->calls.end(), [](const auto& call) { return call.subscribe; }), 1);

    // State 4 takes the order off the list, although the push carries the rest of the record as
    // before.
    orderPush(order(700, 4, 1704420000));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 2; }));
    EXPECT_EQ(counts().back(), 2u);
    EXPECT_EQ(m_page->table()->currentRow(), -1);
    // An unknown order that ends changes nothing.
    orderPush(order(799, 2, 1704420000));
    // The list must stay as it is, so the test waits a fixed time instead of polling.
    QTest::qWait(150);
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("702"), QStringLiteral("701")}));
    // The order list is whole: a shown order it no longer holds (filled while the link was down)
    // goes, the one it holds stays.
    orderList({order(702, 1, 1704421200)});
    ASSERT_TRUE(waitFor([&] { return keys().size() == 1; }));
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("702")}));
    EXPECT_EQ(counts().back(), 1u);
    // An empty list is an answer too and clears the page; it must not be taken for a reply without
    // content.
    orderList({});
    ASSERT_TRUE(waitFor([&] { return keys().isEmpty(); }));
    EXPECT_EQ(counts().back(), 0u);
}

TEST_F(PendingMt5Test, ADamagedOrderListOrPushChangesNothingAndTheNextGoodOneIsListed)
{
    carrier(mt5::CLIENT_ORDER_RSP, std::string("\x0a\xff\xff\xff\xff\x0f garbage", 12));
    carrier(mt5::PUSH_ORDER, std::string("\x0a\x05\x08", 3));
    // A carrier of a type the page does not read.
    carrier(mt5::CLIENT_TRADE_RSP, std::string("x"));
    QTest::qWait(150);
    EXPECT_TRUE(keys().isEmpty());
    // Not even a count is sent, so a damaged carrier does not pass for an empty list.
    EXPECT_TRUE(counts().empty());
    orderList({order(700, 1, 1704420000)});
    ASSERT_TRUE(waitFor([&] { return keys().size() == 1; }));
    EXPECT_EQ(counts(), (std::vector<std::uint32_t>{1}));
}

TEST_F(PendingMt5Test, TheColumnsFollowTheOrderTypeAndTheExpiryItsTimeKind)
{
    struct Case
    {
        int typeTime;
        const char* expiry;
    };
    // The same time stamp in each case: kind 0 ignores it, kind 2 shows it whole, 1 and 3 show the
    // date. Kind 1 differs from the order tip, which has no expiry row for it.
    const Case cases[] = {{0, "--"}, {2, "2024-01-05 10:00:00"}, {1, "2024-01-05"}, {3, "2024-01-05"}};
    for (const Case& c : cases) {
        auto record = order(1, 1, 1704420000);
        record->set_type_time(static_cast<mt5::EnOrderTime>(c.typeTime));
        record->set_time_expiration(1704420000);
        EXPECT_EQ(CPendingOrderMt5Data(record).text(13), QString::fromUtf8(c.expiry)) << c.typeTime;
    }
    struct Side
    {
        int type;
        double sortValue;
        const char* colour;
    };
    // Bid 1.10250, ask 1.10260 against the record's 1.1.
    const Side sides[] = {{2, 1.1025, "clr_rise"}, {5, 1.1026, "clr_fall"}, {8, 1.1, "clr_noChange"}};
    for (const Side& s : sides) {
        CPendingOrderMt5Data row(order(1, 1, 1704420000, s.type));
        row.updateQuote(fxSnapshot("EURUSD", 110250, 110260));
        // Type 2 is priced at the bid 1.1025 and type 5 at the ask 1.1026; type 8 takes neither
        // and keeps the record's 1.1.
        EXPECT_DOUBLE_EQ(row.doubleValue(2), s.sortValue) << s.type;
        // The price colour follows the movement, so both 1.1025 and 1.1026 count as a rise over
        // 1.1. The colour of column 5 follows the side of the order and differs between the two.
        EXPECT_EQ(row.textColor(2), s.type == 8 ? skinColor("clr_noChange") : skinColor("clr_rise")) << s.type;
        EXPECT_EQ(row.textColor(5), skinColor(s.colour)) << s.type;
    }
    CPendingOrderMt5Data row(order(1, 1, 1704420000));
    EXPECT_EQ(row.text(5), QStringLiteral("买入限价"));
    EXPECT_EQ(row.text(6), QStringLiteral("0.57"));
    EXPECT_EQ(row.text(7), QStringLiteral("已下达"));
    EXPECT_EQ(row.text(11), QStringLiteral("2024-01-05 10:00:00"));
}

// A record that carries no open price, order price or time shows those cells blank, not 0.00000
// or 1970-01-01 00:00:00.
TEST_F(PendingMt5Test, FieldsARecordDoesNotCarryAreBlank)
{
    auto bare = position(601, 1, "USDJPY");
    // Clearing puts the field back to zero, so zero has to be read as not given.
    bare->clear_price_open();
    bare->clear_time_create();
    const COpenPositionMt5Data positionRow(bare);
    EXPECT_EQ(positionRow.text(3), QString());
    EXPECT_EQ(positionRow.text(11), QString());
    // The counterpart: a record that has an open price still shows it.
    EXPECT_EQ(COpenPositionMt5Data(position()).text(3), QStringLiteral("1.10000"));

    auto pending = order(1, 1, 0);
    // A time kind that needs an expiry, with none set: the cell is blank, unlike the "--" of an
    // order without an expiry.
    pending->set_type_time(mt5::ORDER_TIME_SPECIFIED);
    const CPendingOrderMt5Data orderRow(pending);
    EXPECT_EQ(orderRow.text(11), QString()) << "setup time";
    EXPECT_EQ(orderRow.text(13), QString()) << "expiry";
    EXPECT_EQ(orderRow.text(3), QString()) << "order price";
}

TEST_F(PendingMt5Test, ADeleteReleasedAfterAnotherOrderCameTakesTheOrderWhoseButtonWasPressed)
{
    orderList({order(700, 1, 1704420000), order(701, 1, 1704420600)});
    ASSERT_TRUE(waitFor([&] { return keys().size() == 2; }));
    // Row 0 is 701, the newer order, so the order pressed next is not the selected one.
    m_page->table()->selectRow(0);
    const QPoint pressed = press(m_page->buttons(), QStringLiteral("700"), 22, false);
    // A newer order sorts above both before the button is let go.
    orderPush(order(705, 1, 1704429000));
    // 700 has now moved from the second row to the third, so a page that remembered a row number
    // would take 701.
    ASSERT_TRUE(waitFor([&] { return keys().size() == 3; }));
    QMouseEvent up(QEvent::MouseButtonRelease, pressed, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The release uses the same key, cell and point as the press, so the delegate sees one
    // complete click.
    m_page->buttons()->mouseRelease(QStringLiteral("700"), QRect(0, 0, 160, 26), &up);
    const auto deletes = m_host.of(5000021);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].w, 22u);
    EXPECT_EQ(deletes[0].text, QStringLiteral("FOREX"));
    const auto* sent =
        static_cast<CPendingOrderMt5Data*>(static_cast<norva::pylon::uicore::IBaseHpfTableData*>(deletes[0].data));
    EXPECT_EQ(sent->order()->order(), 700u);
    // The pressed order has also become the current one, in place of the 701 selected before.
    EXPECT_EQ(m_page->getCurrentData()->key(), QStringLiteral("700"));
    // A button of another id is taken and sends nothing; a row click goes up as 39 (20, 0).
    m_host.clear();
    EXPECT_TRUE(m_page->handleMsg(193, 5, 5, QStringLiteral("700"), nullptr));
    EXPECT_TRUE(m_page->handleMsg(39, 0, 3, QStringLiteral("x"), nullptr));
    // One message from two calls: the unknown button is reported as handled but sends nothing, and
    // the click is passed on with 20 as its first value, not with the row number 3.
    ASSERT_EQ(m_host.messages().size(), 1u);
    EXPECT_EQ(m_host.messages()[0].code, 39u);
    EXPECT_EQ(m_host.messages()[0].w, 20u);
}

}  // namespace
