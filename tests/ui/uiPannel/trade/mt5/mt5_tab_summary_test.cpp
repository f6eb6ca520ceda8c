// The MT5 tab page (counts in the titles, the double-clicked row's symbol, the history tab index)
// and the MT5 account summary (its figures, the records it takes and those it leaves).

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "mt5_pages_support.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"
#include "ui/uiPannel/trade/mt5/account_info_mt5_widget.h"
#include "ui/uiPannel/trade/mt5/his_mt5_page.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"
#include "ui/uiPannel/trade/mt5/open_position_mt5_page.h"

namespace {

using namespace mt5_pages_test;
using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::ui::CAccountInfoMt5Widget;
using norva::pylon::ui::CMt5TabControlPage;

constexpr auto kLoggedIn = static_cast<EInitAccStatus>(21);

// Runs the tab page against a recording host and quote proxy. The base SetUp has to come first,
// because the proxy and the page are both built on m_dataCenter.
class Mt5TabPageTest : public Mt5PagesTest
{
protected:
    void SetUp() override
    {
        Mt5PagesTest::SetUp();
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(m_dataCenter, 79);
        m_page = new CMt5TabControlPage(&m_host, {m_dataCenter, nullptr, nullptr}, m_proxy);
    }
    void TearDown() override
    {
        // The page goes first, while the host and the proxy it was built with still exist and
        // before the base fixture is torn down.
        delete m_page;
        Mt5PagesTest::TearDown();
    }
    QString title(int index) const { return m_page->topTabs()->page(index)->text(); }

    norva::test::CRecordingHost m_host;
    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    CMt5TabControlPage* m_page = nullptr;
};

TEST_F(Mt5TabPageTest, CountsShowInTheTitlesAndWidenTheTabs)
{
    m_page->retranslateUi();
    m_page->createUI();
    EXPECT_EQ(title(0), QStringLiteral("持仓"));
    EXPECT_EQ(title(3), QStringLiteral("历史订单"));
    // The fourth argument carries the count: 5000028 writes it into the first tab's title and
    // 5000029 into the second's. A count of 0 removes the brackets, so 持仓(3) goes back to 持仓.
    EXPECT_TRUE(m_page->handleMsg(5000028, 0, 3, QString(), nullptr));
    EXPECT_EQ(title(0), QStringLiteral("持仓(3)"));
    EXPECT_EQ(m_page->topTabs()->tabSpacing(), 24);
    m_page->handleMsg(5000029, 0, 3, QString(), nullptr);
    EXPECT_EQ(title(1), QStringLiteral("挂单(3)"));
    m_page->handleMsg(5000028, 0, 0, QString(), nullptr);
    EXPECT_EQ(title(0), QStringLiteral("持仓"));
    // A re-translation takes the counts from the pages (no rows yet).
    m_page->retranslateUi();
    EXPECT_EQ(title(1), QStringLiteral("挂单"));
    useLanguage(QStringLiteral("en_US"));
    m_page->retranslateUi();
    EXPECT_EQ(title(0), QStringLiteral("Positions"));
    EXPECT_EQ(title(2), QStringLiteral("Deals"));
    EXPECT_EQ(title(3), QStringLiteral("History"));
    EXPECT_EQ(m_page->historyTabs()->page(1)->text(), QStringLiteral("Order history"));
    EXPECT_EQ(m_page->historyTabs()->page(2)->text(), QStringLiteral("Deal history"));
}

// The MT5 history tables read their headers in the interface's language, worded as the other MT5
// tables word them.
TEST_F(Mt5TabPageTest, TheHistoryTablesHeadersAreTranslated)
{
    using norva::pylon::ui::CHisDealMt5Model;
    using norva::pylon::ui::CHisOrderMt5Model;
    using norva::pylon::ui::CHisPositionMt5Model;
    // The same three models are read under both languages, so headerText has to follow the current
    // language at each call; texts fixed at construction would fail one of the two groups.
    const CHisPositionMt5Model positions;
    const CHisOrderMt5Model orders;
    const CHisDealMt5Model deals;
    struct Case
    {
        const char* language;
        const norva::pylon::ui::CTradeColumnsModel* model;
        QStringList headers;
    };
    const Case cases[] = {
        {"en_US", &positions,
         {"Symbol", "Open price", "Close price", "Side", "Volume", "Profit", "S/L", "T/P", "Swap", "Fees", "Position",
          "Fill time", "Close time"}},
        {"en_US", &orders, {"Symbol", "Price", "Side", "Volume", "S/L", "T/P", "State", "Position", "Time", "Comment"}},
        {"en_US", &deals,
         {"Symbol", "Fill price", "Side", "Trend", "Volume", "Profit", "S/L", "T/P", "Swap", "Fees", "Position",
          "Deal No.", "Order", "Time", "Comment"}},
        {"zh_HK", &positions,
         {"交易品種", "開倉價", "平倉價", "方向", "交易量", "盈虧", "止損", "止盈", "庫存費", "手續費", "開倉單號",
          "成交時間", "平倉時間"}},
        {"zh_HK", &orders, {"交易品種", "價格", "方向", "交易量", "止損", "止盈", "狀態", "開倉單號", "時間", "備註"}},
        {"zh_HK", &deals,
         {"交易品種", "成交價", "方向", "趨勢", "交易量", "盈虧", "止損", "止盈", "庫存費", "手續費", "開倉單號",
          "成交號", "訂單號", "時間", "備註"}},
    };
    for (const Case& c : cases) {
        useLanguage(QString::fromLatin1(c.language));
        QStringList shown;
        // Collecting the headers into a list makes one comparison cover their wording, their order
        // and the number of columns.
        for (int column = 0; column < c.model->columnCount(); ++column) {
            shown << c.model->headerText(column);
        }
        EXPECT_EQ(shown, c.headers) << c.language << " " << c.headers.join(',').toStdString();
    }
}

TEST_F(Mt5TabPageTest, ADoubleClickedPositionGivesItsSymbolAndTheThirdHistoryTabItsIndex)
{
    m_page->createUI();
    m_page->positionPage()->slotLoginStatus(kLoggedIn, QString());
    file(position());
    // The filed record reaches the table with a delay, so the row is waited for before it is
    // selected.
    ASSERT_TRUE(waitFor([&] { return m_page->positionPage()->rowCount() == 1; }));
    // Nothing current: nothing sent.
    m_host.clear();
    m_page->handleMsg(41, 0, 0, QString(), nullptr);
    EXPECT_TRUE(m_host.of(41).empty());
    // Selecting the row makes it current, and the same message that sent nothing above now passes
    // the symbol on to the host.
    m_page->positionPage()->table()->selectRow(0);
    EXPECT_TRUE(m_page->handleMsg(41, 0, 0, QString(), nullptr));
    ASSERT_EQ(m_host.of(41).size(), 1u);
    EXPECT_EQ(m_host.of(41)[0].text, QStringLiteral("FXEURUSD"));
    EXPECT_EQ(m_host.of(41)[0].w, 0u);
    EXPECT_EQ(m_host.of(41)[0].l, 0u);
    // With page kind 292 the double click goes out as message 5000011 instead: w carries the kind,
    // l is 2, and the symbol gets an underscore, FX_EURUSD where message 41 sent FXEURUSD.
    m_page->setPageKind(292);
    m_page->handleMsg(41, 0, 0, QString(), nullptr);
    ASSERT_EQ(m_host.of(5000011).size(), 1u);
    EXPECT_EQ(m_host.of(5000011)[0].w, 292u);
    EXPECT_EQ(m_host.of(5000011)[0].l, 2u);
    EXPECT_EQ(m_host.of(5000011)[0].text, QStringLiteral("FX_EURUSD"));

    // The tab index is handed to all three history pages, so each of them reports 2, whichever
    // page the tab itself shows.
    m_page->historyTabs()->setCurrentIndex(2);
    for (int id : {CMt5TabControlPage::kHisDeals, CMt5TabControlPage::kHisOrders, CMt5TabControlPage::kHisPositions}) {
        EXPECT_EQ(m_page->historyPage(id)->hisTabIndex(), 2) << id;
    }
    EXPECT_EQ(m_page->allPositionRows().size(), 1);
    EXPECT_EQ(title(0), QStringLiteral("持仓(1)"));

    // The reversed record of a closed position: the row goes and the title loses its count.
    file(position(1001, 1));
    ASSERT_TRUE(waitFor([&] { return m_page->positionPage()->rowCount() == 0; }));
    EXPECT_EQ(title(0), QStringLiteral("持仓"));
    // With the last row gone there is nothing to close, so the button has to be off again.
    EXPECT_FALSE(m_page->positionPage()->closeAllButton()->isEnabled());
}

class Mt5SummaryTest : public Mt5PagesTest
{
protected:
    // Applies the change to the account's stored record and files the result again under the same
    // type and number. Fields the change leaves alone keep their earlier values, which the cases
    // below rely on.
    void publish(const char* number, const std::function<void(dc::CAccountInfo&)>& change)
    {
        const auto store = account(number);
        const auto info = store->updateAccountInfo(change);
        store->setData(dc::recordTypeId<dc::CAccountInfo>(), number, info);
    }
};

TEST_F(Mt5SummaryTest, TheBarShowsOnlyTheCurrentAccountsFiguresAndKeepsThemForAnEmptyList)
{
    CAccountInfoMt5Widget bar(nullptr, {m_dataCenter, nullptr, nullptr});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.figureText(i), QStringLiteral("--"));
    }
    publish("M3001", [](dc::CAccountInfo& info) {
        // mutable_total_info(0) needs an entry that already exists, so the step that clears the
        // list has to stay the last one in this case.
        auto* entry = info.mutable_fx()->mutable_total_info(0);
        entry->set_balance(1234.5);
        entry->set_equity(250);
        // A leverage this large is not printed: figure 3 stays at "--", while the 250 published
        // later shows as 250.00%.
        entry->set_leverage(1e36);
    });
    ASSERT_TRUE(waitFor([&] { return bar.figureText(0) == QStringLiteral("1,234.50"); }));
    EXPECT_EQ(bar.figureText(1), QStringLiteral("250.00"));
    EXPECT_EQ(bar.figureText(3), QStringLiteral("--"));

    // Another forex account's record changes nothing.
    publish("M3002", [](dc::CAccountInfo& info) { info.mutable_fx()->mutable_total_info(0)->set_balance(999); });
    // An empty list keeps the figures, yet the currency is refreshed.
    bar.clearFigures();
    bar.slotUpdateData(nullptr);
    EXPECT_EQ(bar.currencyCombo()->count(), 1);
    // Only the leverage changes here. The balance returns as 1,234.50 after clearFigures() because
    // the stored record still holds it, and the 999 of M3002 must not appear in its place.
    publish("M3001", [](dc::CAccountInfo& info) { info.mutable_fx()->mutable_total_info(0)->set_leverage(250); });
    ASSERT_TRUE(waitFor([&] { return bar.figureText(3) == QStringLiteral("250.00%"); }));
    EXPECT_EQ(bar.figureText(0), QStringLiteral("1,234.50"));
    publish("M3001", [](dc::CAccountInfo& info) { info.mutable_fx()->clear_total_info(); });
    // The expected outcome is that nothing changes, so there is no condition to wait for; a
    // waitFor on the old balance would succeed at once, before the empty list could have arrived.
    QTest::qWait(150);
    EXPECT_EQ(bar.figureText(0), QStringLiteral("1,234.50"));
}

TEST_F(Mt5SummaryTest, TwoLoginsOfTheAccountLeaveOneSubscription)
{
    CAccountInfoMt5Widget bar(nullptr, {m_dataCenter, nullptr, nullptr});
    // Both open forex accounts from the start.
    EXPECT_EQ(bar.subscriptionCount(), 2u);
    // The constructor has already subscribed both accounts, so neither the first nor the repeated
    // login may raise the count above 2.
    bar.slotLoginStatus(kLoggedIn, QString());
    bar.slotLoginStatus(kLoggedIn, QString());
    EXPECT_EQ(bar.subscriptionCount(), 2u);
    // Another status, or another kind of current account, subscribes nothing more.
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
    // The stock account is now the current one, so even the logged-in status must leave the two
    // forex subscriptions as they are.
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    bar.slotLoginStatus(kLoggedIn, QString());
    bar.slotLoginStatus(static_cast<EInitAccStatus>(13), QString());
    EXPECT_EQ(bar.subscriptionCount(), 2u);
}

}  // namespace
