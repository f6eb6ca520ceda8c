// The account bar's stock summary on the real data center: the figures of the selected market's
// zone of the current stock account's record, their colours and the buying power it passes on,
// the market pick, the reset and other accounts' records.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>

#include "client_msg_def.pb.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "support/recording_host.h"
#include "support/wheel_notch.h"
#include "ui/uiDialog/trade_confirm/trade_account_item.h"
#include "ui/uiPannel/trade/stocks/account_info_stocks_widget.h"
#include "ui/uiPannel/trade/stocks/stock_pages_support.h"

namespace {

using namespace stock_pages_test;
using norva::pylon::ui::CAccountInfoStocksWidget;

// Appends one zone entry to the record's stock section, so repeated calls build a record holding
// several markets. Two figures are derived from assets: 2,000,000 gives a total market of
// 1,000,000 and an amt of 500,000.
void zone(dc::CAccountInfo& info, const char* name, double assets, double profit, double buyingPower)
{
    auto* entry = info.mutable_stock()->add_total_info();
    entry->set_zone(name);
    entry->set_total_assets(assets);
    entry->set_total_market(assets / 2);
    entry->set_max_avail_buy(buyingPower);
    entry->set_amt(assets / 4);
    entry->set_position_profit(profit);
}

class StockSummaryTest : public StockPagesTest
{
protected:
    void SetUp() override
    {
        StockPagesTest::SetUp();
        // Both accounts must exist before one is made current, and S2001 must be current before
        // the widget is built. S2002 stays in the background as the account whose records must not
        // show.
        addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true},
                     {"S2002", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
        m_dataCenter->setCurrentAccount(std::string("S2001"));
        m_summary = new CAccountInfoStocksWidget(&m_host, {m_dataCenter, nullptr, nullptr});
    }
    void TearDown() override
    {
        // The summary goes first, while its host and the data center set up by the base fixture
        // are still there. Deleting it also takes it off the host's child list, so the host does
        // not delete it again.
        delete m_summary;
        StockPagesTest::TearDown();
    }
    // Makes a record with an account number but no zones; a test adds the zones it needs before
    // handing it over.
    std::shared_ptr<dc::CAccountInfo> record(const std::string& number) const
    {
        auto info = std::make_shared<dc::CAccountInfo>();
        info->set_tradeaccountnumber(number);
        return info;
    }
    // Returns the first colour key of the row's value label. With no key it returns an empty
    // string, so a missing colour fails the comparison instead of reading past the list.
    QString colourOf(int row) const
    {
        const auto keys = m_summary->figure(row)->valueLabel()->colorKeys();
        return keys.isEmpty() ? QString() : keys.first();
    }

    norva::test::CRecordingHost m_host;
    CAccountInfoStocksWidget* m_summary = nullptr;
};

TEST_F(StockSummaryTest, TheMarketsComeInAFixedOrderHongKongFirst)
{
    const auto* combo = m_summary->marketCombo();
    ASSERT_EQ(combo->count(), 2);
    // The item data holds the market code, and the order is checked on it because the visible text
    // changes with the language.
    EXPECT_EQ(combo->itemData(0).toInt(), 15);
    EXPECT_EQ(combo->itemData(1).toInt(), 17);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("港股"));
    EXPECT_EQ(m_summary->market(), 15);
    // Building the summary selects a market without announcing it; 5000032 is posted for a pick.
    EXPECT_TRUE(m_host.of(5000032).empty());
    // Setting the texts again must neither reorder the entries nor lose their codes.
    m_summary->retranslateUi();
    EXPECT_EQ(combo->itemData(0).toInt(), 15);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("美股"));
}

// The market chooser keeps 港股 or 美股 under a passing wheel, the focus on the chart; clicked,
// the wheel turns it.
TEST_F(StockSummaryTest, APassingWheelKeepsTheMarket)
{
    auto* chart = new QLineEdit(&m_host);
    chart->setGeometry(0, 300, 80, 24);
    m_host.resize(800, 400);
    m_summary->setGeometry(0, 0, 800, 120);
    m_host.show();
    QApplication::setActiveWindow(&m_host);
    // Keyboard focus needs an active window, and the test depends on which widget holds the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
    const norva::test::PassingWheel wheel = norva::test::passWheelOver(m_summary, chart);
    // At least one control must have been passed over, otherwise the empty list of changes below
    // would prove nothing.
    EXPECT_GE(wheel.passed, 1);
    EXPECT_TRUE(wheel.changed.isEmpty()) << wheel.changed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_summary->market(), 15);
    auto* combo = m_summary->marketCombo();
    combo->setFocus(Qt::MouseFocusReason);
    // One notch down moves the focused combo from index 0 to index 1, so the market goes from 15
    // to 17.
    norva::test::turnWheel(combo, QPoint(5, 5), -120);
    EXPECT_EQ(m_summary->market(), 17);
    delete chart;
}

TEST_F(StockSummaryTest, HongKongStaysFirstInEveryLanguage)
{
    for (const char* language : {"zh_HK", "en_US"}) {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(QLatin1String(language))));
        // The translator is installed before the summary is built, so both the first filling and
        // the retranslation run in this language. A failed load leaves the test before anything is
        // installed.
        QCoreApplication::installTranslator(&translator);
        CAccountInfoStocksWidget summary(&m_host, {m_dataCenter, nullptr, nullptr});
        summary.retranslateUi();
        EXPECT_EQ(summary.marketCombo()->itemData(0).toInt(), 15);
        EXPECT_EQ(summary.marketCombo()->itemData(1).toInt(), 17);
        EXPECT_EQ(summary.market(), 15);
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(StockSummaryTest, TheProfitIsSignedAndColouredByItsSign)
{
    struct Case
    {
        double profit;
        int mode;
        const char* text;
        const char* colour;
    };
    const Case cases[] = {{1234.5, 0, "+1,234.50", "clr_rise"},
                          {-12.3, 0, "-12.30", "clr_fall"},
                          {0, 0, "0.00", "clr_noChange"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto info = record("S2001");
        // Only the profit differs between rounds, so a change of sign or colour can come from
        // nothing else. 1234.5 reads "+1,234.50", while zero carries no sign and has a colour of
        // its own.
        zone(*info, "HK", 2000000, c.profit, 1000000);
        m_summary->setAccountInfo(info);
        EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kProfit), QString::fromUtf8(c.text));
        EXPECT_EQ(colourOf(CAccountInfoStocksWidget::kProfit), QLatin1String(c.colour));
    }
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kBuyingPower), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("2,000,000.00"));
    // Stops here if no buying power was passed on, since back() on an empty list is undefined.
    ASSERT_FALSE(m_host.of(5000034).empty());
    EXPECT_EQ(m_host.of(5000034).back().text, QStringLiteral("1,000,000.00"));
}

TEST_F(StockSummaryTest, PickingTheUsMarketShowsTheStoredUsFiguresAtOnce)
{
    auto info = record("S2001");
    zone(*info, "HK", 800000, 100, 500000);
    zone(*info, "US", 40000, -5, 30000);
    // The record is stored as well as shown, because the pick below has to find the US zone
    // without a new setAccountInfo call.
    store()->setData(dc::recordTypeId<dc::CAccountInfo>(), "S2001", info);
    m_summary->setAccountInfo(info);
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("800,000.00"));
    m_summary->marketCombo()->setCurrentIndex(1);
    const auto picks = m_host.of(5000032);
    // One pick posts one message, carrying the market code 17 in l.
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].w, 1u);
    EXPECT_EQ(picks[0].l, 17u);
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("40,000.00"));
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kProfit), QStringLiteral("-5.00"));
    // The pick also passes on the new market's buying power, replacing the 500,000 of Hong Kong.
    EXPECT_EQ(m_host.of(5000034).back().text, QStringLiteral("30,000.00"));
}

TEST_F(StockSummaryTest, AResetShowsDashesUntilTheNextRecordAndOtherAccountsChangeNothing)
{
    auto info = record("S2001");
    zone(*info, "HK", 800000, 100, 500000);
    m_summary->setAccountInfo(info);
    m_summary->resetData();
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(m_summary->figureText(row), QStringLiteral("--")) << row;
    }
    auto other = record("S2002");
    zone(*other, "HK", 1, 1, 1);
    // The first S2001 record already passed on its buying power; without clearing, the check for
    // no 5000034 message would fail on that old one.
    m_host.clear();
    m_summary->setAccountInfo(other);
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("--"));
    EXPECT_TRUE(m_host.of(5000034).empty());
    // A zone of neither market shows whatever market is picked.
    auto any = record("S2001");
    zone(*any, "", 10, 0, 5);
    m_summary->setAccountInfo(any);
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("10.00"));
}

}  // namespace

// The figures are the shown account's session's: once it is locked (dropped or logged out) they
// go, and records of it made after (a quote moving its holding, the stored record a market pick
// reads) show nothing, picked anew or not, until it logs in again.
TEST_F(StockSummaryTest, ALockedAccountsFiguresAreNotShownAsLive)
{
    const auto loggedIn = [&](bool on) {
        store()->updateAccountInfo([on](dc::CAccountInfo& info) { info.set_is_login(on); });
    };
    // True only when all five rows show dashes; a single remaining figure makes it false.
    const auto dashes = [&] {
        for (int row = 0; row < 5; ++row) {
            if (m_summary->figureText(row) != QStringLiteral("--")) {
                return false;
            }
        }
        return true;
    };
    auto live = record("S2001");
    zone(*live, "HK", 43860, 100, 500000);
    m_summary->setAccountInfo(live);
    ASSERT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("43,860.00"));

    // The login flag changes first, then the summary is told, so that sessionChanged finds the
    // account already logged out.
    loggedIn(false);
    m_summary->sessionChanged();
    EXPECT_TRUE(dashes());
    auto later = record("S2001");
    zone(*later, "HK", 44000, 240, 500000);
    m_host.clear();
    m_summary->setAccountInfo(later);
    EXPECT_TRUE(dashes());
    EXPECT_TRUE(m_host.of(5000034).empty()) << "no buying power of a locked account for the ticket";
    // Stores a record with real Hong Kong figures, so there is something a market pick could
    // wrongly bring back.
    store()->setData(dc::recordTypeId<dc::CAccountInfo>(), "S2001", live);
    m_summary->marketCombo()->setCurrentIndex(1);
    // The picks end on Hong Kong because the stored record has a zone for that market alone;
    // stopping at the US would leave the dashes unproven.
    m_summary->marketCombo()->setCurrentIndex(0);
    EXPECT_TRUE(dashes()) << "the stored record is the ended session's";

    loggedIn(true);
    // After the new login the next record is enough to show figures again, without a
    // sessionChanged call: 44000 reads "44,000.00".
    m_summary->setAccountInfo(later);
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("44,000.00"));

    loggedIn(false);
    m_summary->sessionChanged();
    EXPECT_TRUE(dashes());
    // Clearing the summary must not lift the lock, which follows the account's login state and not
    // what the widget last showed.
    m_summary->clearData();
    m_summary->setAccountInfo(later);
    EXPECT_TRUE(dashes()) << "picked anew it is still locked: its session's end is the account's";
}

// An account not logged in since its store was made shows what it is told: another account's
// lock changes nothing here.
TEST_F(StockSummaryTest, AnAccountNeverLoggedInKeepsItsFigures)
{
    addAccounts({{"S2003", "STOCK", "SECURITIES_CASH", "OPEN"}});
    // The summary was built while S2001 was current, so this also checks that it follows a later
    // change of account.
    m_dataCenter->setCurrentAccount(std::string("S2003"));
    auto told = record("S2003");
    zone(*told, "HK", 43860, 0, 500000);
    m_summary->setAccountInfo(told);
    // Being told of a session change is not enough to blank the figures: this account had no
    // session that could end.
    m_summary->sessionChanged();
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kTotalAssets), QStringLiteral("43,860.00"));
    EXPECT_EQ(m_summary->figureText(CAccountInfoStocksWidget::kBuyingPower), QStringLiteral("500,000.00"));
}
