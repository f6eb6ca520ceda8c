/*
 * Drives the futures summary widget on a data center and reads back the texts its items show.
 * Balances, deals and account records are stored under an account number, and the widget follows
 * those of the current account, which SetUp chooses before a widget is built. Changes to stored
 * records may reach the widget through the event loop, so the tests poll with qWaitFor; where
 * nothing should change they wait a fixed time instead. Messages passed to handleMsg play the part
 * of clicks and of page activation.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/UiCore/Widgets/combo_box.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/self_account_future_widget.h"
#include "ui/uiPannel/trade/common_page.h"

namespace self_future_test {

using namespace trade_login_test;
namespace tg = norva::trade_gateway;
using norva::pylon::ui::CAcInfoItem;
using norva::pylon::ui::CSelfAccountFutureWidget;
using norva::pylon::ui::CTextItem;

// Appends an entry, so repeated calls build up one record with several zones. The withdrawable
// amount and both margins are the same for any zone, which lets the tests expect 250,000.00,
// 120,000.00 and 96,000.00 whichever entry is on show.
void addEntry(dc::CAccountInfo& info, const char* zone, double equity, double positionProfit, double closeProfit,
              double maxAvailable, double riskRate)
{
    auto* entry = info.mutable_future()->add_total_info();
    entry->set_zone(zone);
    entry->set_equity(equity);
    entry->set_position_profit(positionProfit);
    entry->set_close_profit(closeProfit);
    entry->set_max_available(maxAvailable);
    entry->set_with_draw(250000);
    entry->set_risk_rate(riskRate);
    entry->set_initial_margin(120000);
    entry->set_maintenance_margin(96000);
}

// Two open futures accounts and a closed one; F1001 is current and logged out. Expected texts
// from python3 format(x, ',.2f').
class SelfFutureSummaryTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // The readiness hook is static and outlives a test, so it is cleared before the widget
        // under test can consult it.
        CCommonPage::setUiReady(nullptr);
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"},
                     {"F1002", "FUTURES", "FUTURES_MARGIN", "OPEN"},
                     {"F1003", "FUTURES", "FUTURES_MARGIN", "CLOSE"},
                     {"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
        m_dataCenter->setCurrentAccount(std::string("F1001"));
    }

    // The key names the record in the store and is independent of the currency: "HKDSum" and "HKD"
    // are two records that both carry currency 3.
    void fileBalance(const char* account, const std::string& key, int currency)
    {
        auto balance = std::make_shared<tg::FutureBalance>();
        balance->set_account(account);
        balance->set_currency(static_cast<norva::trade::common::CurrencyType>(currency));
        m_dataCenter->getAccount(account)->setData(dc::recordTypeId<tg::FutureBalance>(), key, balance);
    }

    void fileDeal(const char* account, const std::string& key)
    {
        auto deal = std::make_shared<tg::MatchInfo>();
        deal->set_currency(norva::trade::common::HKD);
        m_dataCenter->getAccount(account)->setData(dc::recordTypeId<tg::MatchInfo>(), key, deal);
    }

    // Replaces the zones of earlier calls, then files the totals and two currencies. Their figures
    // differ on purpose: a close profit of 88.50 can come from "ALL" alone, and 40.13 from zone
    // "2" alone.
    void fileFigures(const char* account, double equity)
    {
        publish(account, [equity](dc::CAccountInfo& info) {
            info.mutable_future()->clear_total_info();
            addEntry(info, "ALL", equity, -1234.5, 88.5, 0, 0.1234);
            addEntry(info, "3", 1, 10, 20, 30, 0.5);
            addEntry(info, "2", 2, -3000.25, 40.126, 50, 0.6);
        });
    }

    // As the calculation service does: the changed record is stored under its number.
    void publish(const char* account, const std::function<void(dc::CAccountInfo&)>& change)
    {
        const auto store = m_dataCenter->getAccount(account);
        store->setData(dc::recordTypeId<dc::CAccountInfo>(), account, store->updateAccountInfo(change));
    }

    // The clock is set before the UI is built, so that any update time written during the build is
    // already the fixed 06-13 09:30:05. Calling createLoggedInUI directly skips the readiness
    // check that the activation test goes through.
    std::unique_ptr<CSelfAccountFutureWidget> built()
    {
        auto widget = std::make_unique<CSelfAccountFutureWidget>(2203, nullptr, services());
        widget->setClock([] { return QDateTime(QDate(2024, 6, 13), QTime(9, 30, 5)); });
        widget->createLoggedInUI();
        return widget;
    }

    // shownText is what the user sees, mask included; value() on the same item keeps the figure
    // behind the mask.
    static QString large(const CSelfAccountFutureWidget& w, int i) { return w.largeItem(i)->shownText(); }
    static QString small(const CSelfAccountFutureWidget& w, int i) { return w.smallItem(i)->shownText(); }
};

TEST_F(SelfFutureSummaryTest, FiguresOfTheCurrentAccountShowToTheCent)
{
    fileFigures("F1001", 1234567.891);
    auto widget = built();
    ASSERT_TRUE(QTest::qWaitFor([&] { return large(*widget, CSelfAccountFutureWidget::Equity) == "1,234,567.89"; }, 20000));
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::PositionProfit), QStringLiteral("-1,234.50"));
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::MaxAvailable), QStringLiteral("--"));
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::WithDraw), QStringLiteral("250,000.00"));
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::RiskRate), QStringLiteral("12.34"));
    EXPECT_EQ(widget->largeItem(CSelfAccountFutureWidget::RiskRate)->unit(), QStringLiteral("%"));
    // No balance stored yet: the chooser is empty and the base-currency totals fill the lines.
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::SmallPositionProfit), QStringLiteral("-1,234.50"));
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::CloseProfit), QStringLiteral("88.50"));
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::InitialMargin), QStringLiteral("120,000.00"));
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::MaintenanceMargin), QStringLiteral("96,000.00"));
    EXPECT_EQ(widget->updateTime(), QStringLiteral("更新时间: 06-13 09:30:05"));
    EXPECT_EQ(widget->largeItem(CSelfAccountFutureWidget::Equity)->title(), QStringLiteral("当前权益(基币汇总)"));

    // Another futures account's record changes nothing here.
    fileFigures("F1002", 7.0);
    // There is no event to poll for when nothing should change, so the test gives a wrong update
    // time to arrive.
    QTest::qWait(200);
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::Equity), QStringLiteral("1,234,567.89"));
    // A new record of the current account still gets through, which shows that the unchanged text
    // above was due to the account and not to a widget that had stopped listening.
    fileFigures("F1001", -5.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return large(*widget, CSelfAccountFutureWidget::Equity) == "-5.00"; }, 20000));
}

TEST_F(SelfFutureSummaryTest, TheChooserListsTheBaseCurrencyFirstAndSwitchesTheLines)
{
    // Four balances in two currencies make three choices: the base currency, then one row for each
    // distinct currency. "USD" and "USD2" share currency 2 and so share a row.
    fileBalance("F1001", "HKDSum", 3);
    fileBalance("F1001", "HKD", 3);
    fileBalance("F1001", "USD", 2);
    fileBalance("F1001", "USD2", 2);
    fileFigures("F1001", 1234567.891);
    auto widget = built();
    CTextItem* chooser = widget->smallItem(CSelfAccountFutureWidget::Currency);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->choiceCount() == 3; }, 20000));
    EXPECT_EQ(chooser->choiceBox()->itemText(0), QStringLiteral("基币"));
    EXPECT_EQ(chooser->choiceData(0), 3);
    // The order after the base currency is not part of the expectation, so the two names are
    // sorted before they are compared.
    QStringList rest{chooser->choiceBox()->itemText(1), chooser->choiceBox()->itemText(2)};
    rest.sort();
    EXPECT_EQ(rest, (QStringList{QStringLiteral("港币"), QStringLiteral("美元")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return small(*widget, CSelfAccountFutureWidget::CloseProfit) == "88.50"; }, 20000));

    // Looked up by text because the row of the dollar is not fixed.
    const int usd = chooser->choiceBox()->findText(QStringLiteral("美元"));
    chooser->choiceBox()->setCurrentIndex(usd);
    // Read without waiting: changing the index redraws the lines within the same call. They now
    // come from zone "2", where 40.126 rounds to "40.13".
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::SmallPositionProfit), QStringLiteral("-3,000.25"));
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::CloseProfit), QStringLiteral("40.13"));
    // The large figures stay the base-currency totals.
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::Equity), QStringLiteral("1,234,567.89"));
}

TEST_F(SelfFutureSummaryTest, AZoneWrittenInSmallLettersMatchesNothing)
{
    fileBalance("F1001", "HKDSum", 3);
    publish("F1001", [](dc::CAccountInfo& info) { addEntry(info, "all", 99, 99, 99, 99, 0.99); });
    auto widget = built();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget->updateTime().isEmpty(); }, 20000));
    // None of the 99s may appear. With no matching zone the amounts read "0.00", while the risk
    // rate, for which zero means no figure, reads "--".
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::Equity), QStringLiteral("0.00"));
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::RiskRate), QStringLiteral("--"));
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::CloseProfit), QStringLiteral("0.00"));
}

TEST_F(SelfFutureSummaryTest, TheEyeMasksEveryFigureUntilOpened)
{
    fileFigures("F1001", 1234567.891);
    auto widget = built();
    ASSERT_TRUE(QTest::qWaitFor([&] { return large(*widget, CSelfAccountFutureWidget::Equity) == "1,234,567.89"; }, 20000));
    // Message 5 with the eye's id toggles the mask; the same message further down opens it again.
    widget->handleMsg(5, CSelfAccountFutureWidget::kEyeId, 0, QString(), nullptr);
    fileFigures("F1001", 42.0);
    // Polls value() because shownText stays "***" while masked; this is how the arrival of the new
    // record can be seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->largeItem(0)->value() == "42.00"; }, 20000));
    for (int i = 0; i < CSelfAccountFutureWidget::LargeCount; ++i) {
        EXPECT_EQ(large(*widget, i), QStringLiteral("***")) << i;
    }
    // Starts at the first small item that is a figure; the items before it are not expected to be
    // masked.
    for (int i = CSelfAccountFutureWidget::SmallPositionProfit; i < CSelfAccountFutureWidget::SmallCount; ++i) {
        EXPECT_EQ(small(*widget, i), QStringLiteral("***")) << i;
    }
    widget->handleMsg(5, CSelfAccountFutureWidget::kEyeId, 0, QString(), nullptr);
    // The record that arrived behind the mask shows as soon as the eye is opened, with no further
    // record needed.
    EXPECT_EQ(large(*widget, CSelfAccountFutureWidget::Equity), QStringLiteral("42.00"));
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::CloseProfit), QStringLiteral("88.50"));
}

TEST_F(SelfFutureSummaryTest, DealCountResetsOnReloadAndFollowsTheNextDeal)
{
    fileFigures("F1001", 1.0);
    publish("F1001", [](dc::CAccountInfo& info) { info.set_is_login(true); });
    fileDeal("F1001", "d1");
    auto widget = built();
    // The reset puts the count at 0 although d1 is still stored. The next deal brings a recount of
    // the stored ones, so the text goes from "0" to "2" and not to "1". The deal of F1002 is not
    // counted.
    widget->slotLoginStatus(norva::pylon::bussiness::IAS_FUTURE_RESET, QString());
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::DealCount), QStringLiteral("0"));
    fileDeal("F1001", "d2");
    fileDeal("F1002", "other");
    ASSERT_TRUE(QTest::qWaitFor([&] { return small(*widget, CSelfAccountFutureWidget::DealCount) == "2"; }, 20000));
}

TEST_F(SelfFutureSummaryTest, DealCountIsAWholeNumberBeforeAndAfterTheLogin)
{
    fileFigures("F1001", 1.0);
    auto widget = built();
    // A logged-out account shows "0" here, not the "--" used for missing figures.
    EXPECT_EQ(small(*widget, CSelfAccountFutureWidget::DealCount), QStringLiteral("0"));
    publish("F1001", [](dc::CAccountInfo& info) { info.set_is_login(true); });
    fileDeal("F1001", "d1");
    // A second widget, built after the login, counts the deal already stored while it is being
    // built, so no wait is needed.
    auto loggedIn = built();
    EXPECT_EQ(small(*loggedIn, CSelfAccountFutureWidget::DealCount), QStringLiteral("1"));
}

TEST_F(SelfFutureSummaryTest, ActivationBeforeTheWindowsAreUpBuildsNothing)
{
    fileFigures("F1001", 1234567.891);
    bool ready = false;
    // The hook refers to a local variable, so it must be removed before this test returns. The
    // checks in between are EXPECTs, which let the run reach that last line even when one fails.
    CCommonPage::setUiReady([&ready] { return ready; });
    CSelfAccountFutureWidget widget(2203, nullptr, services());
    widget.handleMsg(0, 0, 0, QString(), nullptr);
    EXPECT_FALSE(widget.isBuilt());
    ready = true;
    // The same activation message is sent again: a refused build leaves nothing behind that would
    // block a later one.
    widget.handleMsg(0, 0, 0, QString(), nullptr);
    EXPECT_TRUE(widget.isBuilt());
    // Read without waiting, since the record was stored before the build and is taken up during
    // it.
    EXPECT_EQ(large(widget, CSelfAccountFutureWidget::Equity), QStringLiteral("1,234,567.89"));
    CCommonPage::setUiReady(nullptr);
}

}  // namespace self_future_test
