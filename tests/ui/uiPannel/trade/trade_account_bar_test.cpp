// The account bar on the real data center: its items, the picks it refuses or asks about, the
// instrument it selects for, the lock button's pause and the stock records it passes on.

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include "ui/uiPannel/trade/trade_account_bar.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"
#include "ui/uiPannel/trade/trade_shell_support.h"
#include "support/wheel_notch.h"

namespace trade_shell_test {
namespace {

using norva::pylon::ui::CTradeAccountBar;
using norva::pylon::ui::CTradeSummaryPlaceholder;
using norva::test::CRecordingHost;

// Adds two lookups to the login fixture: the row of an account in the bar's combo box, and the
// number of the account the data center holds as current. Tests check both sides because they can
// differ, for instance when another page changes the current account while the bar goes on showing
// its own.
class TradeAccountBarTest : public TradeLoginTest
{
protected:
    // Item data has the form "number|KIND", so the separator is part of the prefix compared:
    // "F1001" finds "F1001|FUTURES" but would not find "F10012|FUTURES". An account that is not
    // listed gives -1, the same value the combo box uses for no selection.
    int indexOf(const CTradeAccountBar& bar, const QString& number) const
    {
        for (int i = 0; i < bar.selector()->count(); ++i) {
            if (bar.selector()->itemData(i).toString().startsWith(number + QLatin1Char('|'))) {
                return i;
            }
        }
        return -1;
    }
    // An empty string stands both for no current account and for one without an info record, so a
    // comparison with a number fails in either case instead of dereferencing null.
    std::string current() const
    {
        const auto account = m_dataCenter->getCurrentAccount();
        return account && account->getAccountInfo() ? account->getAccountInfo()->tradeaccountnumber() : std::string();
    }
};

TEST_F(TradeAccountBarTest, ItemsListStockFuturesForexWithOpenAccountsFirst)
{
    // The accounts go in out of order on purpose: forex first, and the closed stock account ahead
    // of the open one. The list expected below can then come only from the bar's sorting, by kind
    // first and open before closed within the stock kind.
    addAccounts({{"M3001", "FOREX", "MT5", "OPEN"},
                 {"S0000", "STOCK", "SECURITIES_CASH", "CLOSE"},
                 {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"12345678", "STOCK", "SECURITIES_CASH", "OPEN"}});
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    QStringList numbers;
    for (int i = 0; i < bar->selector()->count(); ++i) {
        numbers.append(bar->selector()->itemData(i).toString());
    }
    EXPECT_EQ(numbers, (QStringList{"12345678|STOCK", "S0000|STOCK", "F1001|FUTURES", "M3001|FOREX"}));
    // An item's text is type, number and status joined by two spaces. The type and status words
    // are taken from the item and compared with the bar's own labels further down, so the test
    // holds in whatever language the UI runs. The size is asserted before the parts are indexed.
    const QStringList parts = bar->selector()->itemText(0).split(QStringLiteral("  "));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1], "12345678");
    // The first open item became current and was applied as a stock account.
    EXPECT_EQ(current(), "12345678");
    EXPECT_EQ(bar->selector()->lineEdit()->text(), "12345678");
    EXPECT_EQ(bar->typeText(), parts[0]);
    EXPECT_EQ(bar->statusText(), parts[2]);
    // In message 5000031 l carries the kind, 1 for stock, and w the selected row, 0 here. Exactly
    // one may go out while the bar is built; a second would mean that the first account was
    // applied twice.
    const auto kinds = host.of(5000031);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].w, 0u);
    EXPECT_EQ(kinds[0].l, 1u);
    ASSERT_EQ(host.of(5000012).size(), 1u);
    EXPECT_EQ(host.of(5000012)[0].l, 1u);
}

// A wheel passing over the bar, the focus on the chart, picks no other account.
TEST_F(TradeAccountBarTest, APassingWheelPicksNoOtherAccount)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"},
                 {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"M3001", "FOREX", "MT5", "OPEN"}});
    CRecordingHost host;
    host.resize(1400, 200);
    auto* bar = new CTradeAccountBar(&host, services());
    bar->setGeometry(0, 0, 1400, 60);
    // Holds the keyboard focus outside the bar: it starts at y 150 while the bar ends at 60, so
    // the wheel passes over widgets that do not have the focus.
    auto* chart = new QLineEdit(&host);
    chart->setGeometry(0, 150, 80, 24);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    ASSERT_EQ(current(), "S2001");
    const norva::test::PassingWheel wheel = norva::test::passWheelOver(bar, chart);
    // At least one widget must have been passed, otherwise the empty list of changes below would
    // prove nothing.
    EXPECT_GE(wheel.passed, 1);
    EXPECT_TRUE(wheel.changed.isEmpty()) << wheel.changed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(current(), "S2001");
    EXPECT_EQ(bar->selector()->currentIndex(), indexOf(*bar, QStringLiteral("S2001")));
}

TEST_F(TradeAccountBarTest, ALongNumberIsElidedInTheEditButWholeInTheTexts)
{
    const std::string number = "8800123456789012345678901234";
    addAccounts({{number.c_str(), "STOCK", "SECURITIES_CASH", "OPEN"}});
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    const QString whole = QString::fromStdString(number);
    // The expected text is computed with the combo box's own font and a width of 100 pixels, so it
    // follows the fonts of the machine. The check after it makes sure that this number really is
    // too long, since an unshortened one would let the test pass without any eliding.
    const QString elided = QFontMetrics(bar->selector()->font()).elidedText(whole, Qt::ElideRight, 100);
    EXPECT_NE(elided, whole);
    EXPECT_EQ(bar->selector()->lineEdit()->text(), elided);
    EXPECT_EQ(bar->getAccountTexts().value(1), whole);
    EXPECT_EQ(bar->getAccountTexts().value(0), bar->typeText());
}

TEST_F(TradeAccountBarTest, AClosedPickIsRefusedAndTheSelectionRestored)
{
    addAccounts(shellAccounts());
    CRecordingHost host;
    host.show();
    auto* bar = new CTradeAccountBar(&host, services());
    const int before = bar->selector()->currentIndex();
    // Drops the messages sent while the bar was built, so that the check for 5000031 at the end
    // speaks of the refused pick alone.
    host.clear();
    CBoxAnswer box;
    // Armed before the pick, so the answer is ready whether the box opens inside setCurrentIndex
    // or on a later pass of the event loop; the wait below covers the second case.
    box.arm(&host);
    bar->selector()->setCurrentIndex(indexOf(*bar, "S0000"));
    ASSERT_TRUE(waitFor([&] { return box.seen; }));
    EXPECT_EQ(box.text, "该账号不可用!");
    EXPECT_EQ(bar->selector()->currentIndex(), before);
    EXPECT_EQ(current(), "12345678");
    EXPECT_TRUE(host.of(5000031).empty());
}

TEST_F(TradeAccountBarTest, WhileHiddenAPickOfAnotherFuturesAccountAppliesAtOnce)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false, true},
                 {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    // Hidden, the bar applies the pick inside setCurrentIndex, which is why the checks follow
    // without a wait. No message 5 may go out, the one a click on the lock button sends in the
    // lock test.
    bar->hide();
    host.clear();
    bar->selector()->setCurrentIndex(indexOf(*bar, "F9999"));
    EXPECT_EQ(current(), "F9999");
    ASSERT_EQ(host.of(5000031).size(), 1u);
    EXPECT_EQ(host.of(5000031)[0].l, 2u);
    EXPECT_TRUE(host.of(5).empty());
}

TEST_F(TradeAccountBarTest, AfterALanguageSwitchTheBarReadsTheShownAccountsTypeNotTheCurrentOnes)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}, {"M3001", "FOREX", "MT5", "OPEN"}});
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    const int forex = indexOf(*bar, "M3001");
    bar->selector()->setCurrentIndex(forex);
    // The words are read before retranslateUi. The language itself stays the same here, so a
    // difference afterwards can only mean that the bar took type or status from F1001, the current
    // account, instead of from M3001, the one it shows.
    const QStringList parts = bar->selector()->itemText(forex).split(QStringLiteral("  "));
    ASSERT_EQ(parts.size(), 3);
    // Another page (the account overview) made the futures account current meanwhile.
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    bar->retranslateUi();
    EXPECT_EQ(bar->typeText(), parts[0]);
    EXPECT_EQ(bar->statusText(), parts[2]);
    EXPECT_EQ(bar->selector()->lineEdit()->text(), "M3001");
}

TEST_F(TradeAccountBarTest, AnUnknownKindIsAppliedAsFutures)
{
    addAccounts({{"12345678", "STOCK", "SECURITIES_CASH", "OPEN"}, {"B777", "BOND", "BOND_CASH", "OPEN"}});
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    // The data center lists the three trade kinds only; an item of another kind still applies.
    bar->selector()->addItem(QStringLiteral("Bond  B777  Open"), QStringLiteral("B777|BOND"));
    host.clear();
    bar->selector()->setCurrentIndex(bar->selector()->count() - 1);
    ASSERT_EQ(host.of(5000031).size(), 1u);
    EXPECT_EQ(host.of(5000031)[0].l, 2u);
    ASSERT_EQ(host.of(5000012).size(), 1u);
    EXPECT_EQ(host.of(5000012)[0].l, 2u);
    // The host is never shown, so isVisible would be false for both summaries. isVisibleTo asks
    // whether the widget would show if the bar did, which tells the futures summary from the stock
    // one.
    EXPECT_TRUE(bar->summary(2)->widget()->isVisibleTo(bar));
    EXPECT_FALSE(bar->summary(1)->widget()->isVisibleTo(bar));
}

TEST_F(TradeAccountBarTest, AnInstrumentWithoutAnAccountOfItsKindClearsTheSelection)
{
    addAccounts({{"12345678", "STOCK", "SECURITIES_CASH", "OPEN"}, {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    host.clear();
    // The arguments are the instrument's category and exchange. With no forex account in the list
    // the bar selects nothing rather than leaving an account of another kind for the instrument.
    bar->selectAccountFor(3, 39);
    EXPECT_EQ(bar->selector()->currentIndex(), -1);
    const auto kinds = host.of(5000031);
    ASSERT_EQ(kinds.size(), 1u);
    // w is unsigned, so the row -1 arrives as 4294967295 and has to be compared through the same
    // cast.
    EXPECT_EQ(kinds[0].w, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(kinds[0].l, 3u);
    // A kind the bar holds selects its current account.
    m_dataCenter->setCurrentFutureAccount(std::string("F1001"));
    host.clear();
    bar->selectAccountFor(2, 16);
    EXPECT_EQ(bar->selector()->currentIndex(), indexOf(*bar, "F1001"));
    ASSERT_EQ(host.of(5000031).size(), 1u);
    EXPECT_EQ(host.of(5000031)[0].l, 2u);
}

TEST_F(TradeAccountBarTest, TheLockButtonRestsForThreeSecondsAfterAClick)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false, true}});
    CRecordingHost host;
    host.resize(400, 600);
    host.show();
    auto* bar = new CTradeAccountBar(&host, services());
    bar->show();
    ASSERT_TRUE(bar->lockButton()->isVisibleTo(bar));
    QTest::qWait(200);  // a new button takes its first click after 150 ms
    QElapsedTimer clock;
    // Started before the click, so the measured time includes the whole pause and the lower bound
    // of 3000 ms at the end holds however late the test wakes.
    clock.start();
    click(bar->lockButton());
    EXPECT_FALSE(bar->lockButton()->isEnabled());
    ASSERT_EQ(host.of(5).size(), 1u);
    EXPECT_EQ(host.of(5)[0].w, 296u);
    QTest::qWait(2500);
    if (clock.elapsed() < 2950) {  // a loaded machine may wake later
        EXPECT_FALSE(bar->lockButton()->isEnabled());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->lockButton()->isEnabled(); }, 10000));
    EXPECT_GE(clock.elapsed(), 3000);
}

TEST_F(TradeAccountBarTest, OnlyTheCurrentStockAccountsRecordReachesTheStockSummary)
{
    addAccounts({{"12345678", "STOCK", "SECURITIES_CASH", "OPEN"}, {"22222222", "STOCK", "SECURITIES_CASH", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("12345678"));
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    auto* summary = dynamic_cast<CTradeSummaryPlaceholder*>(bar->summary(1));
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(current(), "12345678");
    const auto own = summary->lastRecord();
    // The other account's record arrives through its subscription: the summary keeps its own.
    auto other = std::make_shared<dc::CAccountInfo>(*m_dataCenter->getAccount("22222222")->getAccountInfo());
    other->set_is_login(true);
    auto store = m_dataCenter->getAccount("22222222");
    store->setData(norva::pylon::utils::GetMessageTypeId(other), "22222222", other);
    ASSERT_TRUE(waitFor([] { return true; }, 50));
    EXPECT_EQ(summary->lastRecord(), own);
    EXPECT_EQ(summary->shownText(), "--");
    // Its own newer record does reach it.
    auto mine = std::make_shared<dc::CAccountInfo>(*m_dataCenter->getAccount("12345678")->getAccountInfo());
    m_dataCenter->getAccount("12345678")->setData(norva::pylon::utils::GetMessageTypeId(mine), "12345678", mine);
    // The comparison is between pointers: the copy's contents equal the old record's, so only its
    // address shows that the newer one arrived.
    ASSERT_TRUE(waitFor([&] { return summary->lastRecord() == mine; }));
}

// A lock or a drop of an account of a kind reaches that kind's summary, whose figures were the
// session's; the other kinds' summaries and other statuses leave them.
TEST_F(TradeAccountBarTest, ALockOrADropTellsTheSummaryOfItsKind)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"},
                 {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"},
                 {"M3001", "FOREX", "MT5", "OPEN"}});
    CRecordingHost host;
    auto* bar = new CTradeAccountBar(&host, services());
    const auto changes = [bar](int kind) {
        return dynamic_cast<CTradeSummaryPlaceholder*>(bar->summary(kind))->sessionChanges();
    };
    struct Row
    {
        int status;
        int kind;
    };
    // Pairs of status and kind, two for each kind. Statuses 2 and 14 are the futures account taken
    // offline and logged out; 3 and 15 do the same for stock, 4 and 16 for forex.
    const Row rows[] = {{2, 2}, {14, 2}, {3, 1}, {15, 1}, {4, 3}, {16, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        // Taken anew for each row because the counters add up over the loop. If they stand at {0,
        // 1, 0} before status 14 of kind 2, they must read {0, 2, 0} after it.
        const int before[] = {changes(1), changes(2), changes(3)};
        bar->slotLoginStatus(static_cast<norva::pylon::bussiness::EInitAccStatus>(row.status), QString());
        ASSERT_TRUE(waitFor([&] { return changes(row.kind) == before[row.kind - 1] + 1; }));
        for (int kind = 1; kind <= 3; ++kind) {
            EXPECT_EQ(changes(kind), before[kind - 1] + (kind == row.kind ? 1 : 0)) << kind;
        }
    }
    const int before[] = {changes(1), changes(2), changes(3)};
    // Among these are a successful login, 21, and a failed one, 17. Neither ends a session, so no
    // kind's count may move.
    for (const int status : {21, 11, 12, 13, 17}) {
        bar->slotLoginStatus(static_cast<norva::pylon::bussiness::EInitAccStatus>(status), QString());
    }
    ASSERT_TRUE(waitFor([] { return true; }, 50));
    for (int kind = 1; kind <= 3; ++kind) {
        EXPECT_EQ(changes(kind), before[kind - 1]) << kind;
    }
}

}  // namespace
}  // namespace trade_shell_test
