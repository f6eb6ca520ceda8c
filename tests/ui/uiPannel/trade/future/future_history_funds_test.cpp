// The history-deal page against the gateway stand-ins (whose protobufjs decoding is the wire
// oracle) and the fund page from the account record.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryFile>

#include <cfloat>

#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiPannel/trade/future/fund_inquiry_page.h"
#include "ui/uiPannel/trade/future/future_pages_support.h"
#include "ui/uiPannel/trade/future/his_deal_page.h"
#include "ui/uiPannel/trade/future/his_order_page.h"

namespace {

using namespace future_pages_test;
using norva::pylon::ui::CFundInquiryData;
using norva::pylon::ui::CFundInquiryPage;
using norva::pylon::ui::CHisDealData;
using norva::pylon::ui::CHisDealPage;
using norva::pylon::ui::CHisOrderPage;

// Hong Kong's date now, the one the stand-ins date their history rows by: a query answered with
// rows asks days that hold them.
QDate standInToday()
{
    // Hong Kong is eight hours ahead of UTC all year, so a fixed shift is enough: at 20:00 UTC on
    // 3 March it is 04:00 there and the date is 4 March. The machine's own time zone plays no
    // part.
    return QDateTime::currentDateTimeUtc().addSecs(8 * 3600).date();
}
// The form in which the requests carry their dates, with zeros filled in: 2023-03-05.
QString dayText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Shared by the tests of the history pages and the fund page: polls for logins, drives the deal
// page's query, catches the box a refused query raises, and builds replies by hand.
class HistoryFundsTest : public FuturePagesTest
{
protected:
    // Made for polling: false while the account has no store or no record yet, and true only once
    // its record carries the login flag.
    bool loggedIn(const char* number)
    {
        const auto store = m_dataCenter->getAccount(number);
        return store && store->getAccountInfo() && store->getAccountInfo()->is_login();
    }

    void query(CHisDealPage& page, const QDate& from, const QDate& to)
    {
        // Start first, then end. Setting one date can drag the other along, so with from no later
        // than to the end set last leaves exactly the pair asked for.
        page.startDate()->setDate(from);
        page.endDate()->setDate(to);
        clickQuery(page);
    }

    // As the button's click: (5, 81) up from the button.
    static void clickQuery(CHisDealPage& page) { page.handleMsg(5, CHisDealPage::kQueryButton, 0, QString(), page.queryButton()); }

    // The box the next query raises, closed with its button; empty when none came.
    QString queryBox(CHisDealPage& page, const std::function<void()>& act)
    {
        // Armed before the action runs, because the box may come up inside the click itself.
        CBoxWatch box;
        box.arm(&page);
        act();
        // Waits up to five seconds. Running out is not an error here: the empty text returned then
        // fails the caller's comparison with the expected message.
        waitFor([&] { return box.seen; }, 5000);
        return box.seen ? box.text : QString();
    }

    // A reply as the gateway would send it, for feeding to the page directly. With 0 deals it
    // still names its account, so it passes as that account's empty answer.
    static std::shared_ptr<esunny::QueryHisMatchRsp> reply(const std::string& account, int deals)
    {
        auto rsp = std::make_shared<esunny::QueryHisMatchRsp>();
        rsp->set_account(account);
        for (int i = 0; i < deals; ++i) {
            auto* match = rsp->add_matchs();
            // Numbered R-0, R-1 and so on, so the deals can be told apart.
            match->set_match_no("R-" + std::to_string(i));
            match->set_instr_code("MHIM4");
            match->set_exchange(norva::trade::common::HKFE);
        }
        return rsp;
    }
};

TEST_F(HistoryFundsTest, WithoutAFuturesLoginTheQueryIsRefused)
{
    // The last value is the login flag: the account is there and current, but not logged in.
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, false}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CHisDealPage page(services());
    page.resize(900, 300);
    page.show();
    page.ensureSetUp();
    // The last seven days.
    EXPECT_EQ(page.startDate()->date(), pinnedToday().addDays(-6));
    // Both ends count: were today 2023-04-04, the start would be 2023-03-29.
    EXPECT_EQ(page.endDate()->date(), pinnedToday());
    EXPECT_EQ(queryBox(page, [&] { clickQuery(page); }),
              QStringLiteral("未解锁交易，无法进行查询"));
}

TEST_F(HistoryFundsTest, TheQueryGoesToTheAccountsGatewayWithinNinetyDays)
{
    startClients();
    // The two accounts differ in their flags: F1001 is served over the OMS link and F9999 over
    // socket.io, and each logs in through its own client below.
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false}});
    m_oms->DoInitLogin("F1001", kPassword, std::string());
    // A login is answered later, so each one is waited for; a query before that would be refused
    // as not logged in.
    ASSERT_TRUE(waitFor([&] { return loggedIn("F1001"); }));
    m_zhongTai->DoInitLogin("F9999", kPassword, std::string());
    ASSERT_TRUE(waitFor([&] { return loggedIn("F9999"); }));
    m_dataCenter->setCurrentAccount(std::string("F1001"));

    CHisDealPage page(services());
    page.resize(900, 300);
    page.show();
    page.ensureSetUp();
    // The page follows the account once a 21 names it current.
    emit m_oms->sigLoginStatus(norva::pylon::bussiness::IAS_LOGGED_IN, QString());
    ASSERT_TRUE(waitFor([&] { return page.subscriptionCount() == 1; }));

    // 90 days go out, through the OMS link of the account flagged is_connect_gts.
    const QDate to = standInToday();
    // The longest range let through; one day more is refused further down.
    const QDate from = to.addDays(-90);
    query(page, from, to);
    const json sent = m_omsPeer->waitCarrier("cmd", "QUERY_HIS_MATCH_REQ");
    // Ends the test when no request was captured, since the lookups below need an object.
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent["inner"].value("account", ""), "F1001");
    EXPECT_EQ(sent["inner"].value("begin_date", ""), dayText(from).toStdString());
    EXPECT_EQ(sent["inner"].value("end_date", ""), dayText(to).toStdString());
    EXPECT_EQ(sent["inner"].value("session_id", ""), "9001");
    // Sent over one link only: nothing may have gone out over socket.io as well.
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "QUERY_HIS_MATCH_REQ").empty());
    // protoc reads the captured request the same way.
    {
        QTemporaryFile bytes;
        ASSERT_TRUE(bytes.open());
        // The carrier holds the serialized request as hex text; protoc wants the raw bytes.
        const std::string hex = sent["carrier"].value("data", "");
        bytes.write(QByteArray::fromHex(QByteArray::fromStdString(hex)));
        // Written bytes may still sit in the file's buffer, and protoc opens the file by name, so
        // they must be on disk first.
        bytes.flush();
        QProcess protoc;
        protoc.setStandardInputFile(bytes.fileName());
        protoc.start(QStringLiteral("protoc"),
                     {QStringLiteral("-I" NORVA_SOURCE_DIR "/proto/Trade/esunny"), QStringLiteral("-I" NORVA_SOURCE_DIR "/proto/quote"),
                      QStringLiteral("--decode=norva.trade_gateway.QueryHisMatchReq"), QStringLiteral("trade_msg_def.proto")});
        // Also false when protoc could not be started, so the test needs it on the path.
        ASSERT_TRUE(protoc.waitForFinished(30000));
        const QString decoded = QString::fromUtf8(protoc.readAllStandardOutput());
        EXPECT_TRUE(decoded.contains(QStringLiteral("begin_date: \"%1\"").arg(dayText(from)))) << decoded.toStdString();
        EXPECT_TRUE(decoded.contains(QStringLiteral("end_date: \"%1\"").arg(dayText(to)))) << decoded.toStdString();
        EXPECT_TRUE(decoded.contains(QStringLiteral("account: \"F1001\""))) << decoded.toStdString();
    }
    // The stand-in's answer fills the table.
    ASSERT_TRUE(waitFor([&] { return page.table()->rowCount() == 2; }));
    EXPECT_NE(page.model()->findRow(QStringLiteral("HM-2")), nullptr);

    // 91 days: refused, nothing sent, the rows stay.
    const size_t before = m_omsPeer->carriers("cmd", "QUERY_HIS_MATCH_REQ").size();
    // From 1 January to 1 April 2023 is 31 + 28 + 31 = 90 days, so 2 April makes 91.
    EXPECT_EQ(queryBox(page, [&] { query(page, QDate(2023, 1, 1), QDate(2023, 4, 2)); }),
              QStringLiteral("查询区间不得超过90天"));
    // A start or an end that is no date.
    for (bool start : {true, false}) {
        EXPECT_EQ(queryBox(page,
                           [&] {
                               // Exactly 90 days apart, so the range limit cannot be what refuses
                               // the query. Setting both dates in each pass also repairs the field
                               // the pass before spoiled.
                               page.startDate()->setDate(QDate(2023, 1, 1));
                               page.endDate()->setDate(QDate(2023, 4, 1));
                               (start ? page.startDate() : page.endDate())->setText(QStringLiteral("2023-13-45"));
                               // A text that is no date gets the same box as a start after the
                               // end.
                               clickQuery(page);
                           }),
                  QStringLiteral("开始日期不能大于结束日期"))
            << start;
    }
    // An end typed before the start takes the start down with it, a start after the end the end up.
    page.startDate()->setDate(QDate(2023, 3, 1));
    // Moving one date past the other pulls the other to the same day, so the pair never stands
    // reversed: the end at 1 February brings the start from 1 March to 1 February.
    page.endDate()->setDate(QDate(2023, 2, 1));
    EXPECT_EQ(page.startDate()->date(), QDate(2023, 2, 1));
    page.startDate()->setDate(QDate(2023, 3, 5));
    EXPECT_EQ(page.endDate()->date(), QDate(2023, 3, 5));
    // That nothing was sent cannot be waited for, so a stray request gets 300 ms to arrive before
    // the count is compared.
    QTest::qWait(300);
    EXPECT_EQ(m_omsPeer->carriers("cmd", "QUERY_HIS_MATCH_REQ").size(), before);
    EXPECT_EQ(page.table()->rowCount(), 2);

    // The account on socket.io asks there.
    m_dataCenter->setCurrentAccount(std::string("F9999"));
    // Same page, other account: the link is chosen by the account that is current now, not by the
    // one the page was opened with.
    query(page, QDate(2023, 3, 1), QDate(2023, 3, 31));
    const json viaSio = m_trade->waitCarrier("cmd /futures", "QUERY_HIS_MATCH_REQ");
    ASSERT_TRUE(viaSio.is_object());
    EXPECT_EQ(viaSio["inner"].value("account", ""), "F9999");
    // The OMS count has not moved, so the request did not go out on both links.
    EXPECT_EQ(m_omsPeer->carriers("cmd", "QUERY_HIS_MATCH_REQ").size(), before);
}

// The history-order page's 查询 on the wire: ninety days to today through the OMS link of the
// account flagged is_connect_gts (decoded by the stand-in and by protoc) and its answer listed;
// the same query of an account on socket.io at the socket.io stand-in.
TEST_F(HistoryFundsTest, TheHistoryOrderQueryGoesToTheAccountsGateway)
{
    struct PinnedToday
    {
        // Initialized before the constructor's body runs, so it keeps the old date and not the new
        // one.
        QDate before = pinnedToday();
        PinnedToday() { pinnedToday() = standInToday(); }
        ~PinnedToday() { pinnedToday() = before; }
    } pinned;
    startClients();
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false}});
    m_oms->DoInitLogin("F1001", kPassword, std::string());
    ASSERT_TRUE(waitFor([&] { return loggedIn("F1001"); }));
    m_zhongTai->DoInitLogin("F9999", kPassword, std::string());
    ASSERT_TRUE(waitFor([&] { return loggedIn("F9999"); }));
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    // The current account and the current futures account are named together, here and again
    // before the second query, so that the two never disagree.
    m_dataCenter->setCurrentFutureAccount(std::string("F1001"));

    CHisOrderPage page(services());
    page.resize(900, 300);
    page.show();
    page.ensureSetUp();
    emit m_oms->sigLoginStatus(norva::pylon::bussiness::IAS_LOGGED_IN, QString());
    ASSERT_TRUE(waitFor([&] { return page.subscriptionCount() == 1; }));
    const auto ask = [&](const QDate& from, const QDate& to) {
        page.startEdit()->setDate(from);
        page.endEdit()->setDate(to);
        // Stands for the click on the page's query button, with no sender given.
        page.handleMsg(5, 113, 0, QString(), nullptr);
    };

    const QDate to = pinnedToday();
    const QDate from = to.addDays(-90);
    ask(from, to);
    const json sent = m_omsPeer->waitCarrier("cmd", "QUERY_HIS_ORDER_REQ");
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent["inner"].value("account", ""), "F1001");
    EXPECT_EQ(sent["inner"].value("begin_date", ""), dayText(from).toStdString());
    EXPECT_EQ(sent["inner"].value("end_date", ""), dayText(to).toStdString());
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "QUERY_HIS_ORDER_REQ").empty());
    {
        QTemporaryFile bytes;
        ASSERT_TRUE(bytes.open());
        // As with the deals: the hex text goes back to raw bytes, which protoc then reads as a
        // QueryHisOrderReq.
        bytes.write(QByteArray::fromHex(QByteArray::fromStdString(sent["carrier"].value("data", ""))));
        bytes.flush();
        QProcess protoc;
        protoc.setStandardInputFile(bytes.fileName());
        protoc.start(QStringLiteral("protoc"),
                     {QStringLiteral("-I" NORVA_SOURCE_DIR "/proto/Trade/esunny"), QStringLiteral("-I" NORVA_SOURCE_DIR "/proto/quote"),
                      QStringLiteral("--decode=norva.trade_gateway.QueryHisOrderReq"), QStringLiteral("trade_msg_def.proto")});
        ASSERT_TRUE(protoc.waitForFinished(30000));
        const QString decoded = QString::fromUtf8(protoc.readAllStandardOutput());
        EXPECT_TRUE(decoded.contains(QStringLiteral("begin_date: \"%1\"").arg(dayText(from)))) << decoded.toStdString();
        EXPECT_TRUE(decoded.contains(QStringLiteral("end_date: \"%1\"").arg(dayText(to)))) << decoded.toStdString();
        EXPECT_TRUE(decoded.contains(QStringLiteral("account: \"F1001\""))) << decoded.toStdString();
    }
    // The stand-in's answer (the fixture's two orders) fills the table.
    ASSERT_TRUE(waitFor([&] { return page.table()->rowCount() == 2; }));
    EXPECT_NE(page.model()->findRow(QStringLiteral("HO-2")), nullptr);

    m_dataCenter->setCurrentAccount(std::string("F9999"));
    m_dataCenter->setCurrentFutureAccount(std::string("F9999"));
    ask(to.addDays(-14), to);
    const json viaSio = m_trade->waitCarrier("cmd /futures", "QUERY_HIS_ORDER_REQ");
    ASSERT_TRUE(viaSio.is_object());
    EXPECT_EQ(viaSio["inner"].value("account", ""), "F9999");
    EXPECT_EQ(viaSio["inner"].value("begin_date", ""), dayText(to.addDays(-14)).toStdString());
    // Still the single request of F1001: the second query did not touch the OMS link.
    EXPECT_EQ(m_omsPeer->carriers("cmd", "QUERY_HIS_ORDER_REQ").size(), 1u);
}

TEST_F(HistoryFundsTest, AReplyOfAnotherAccountIsDroppedAndAnEmptyOneOnScreenTellsSo)
{
    futuresAccount();
    CHisDealPage page(services());
    page.resize(900, 300);
    page.show();
    // The replies go straight to the slot, with no query before them. Three deals here and two in
    // the next reply, so the row count tells which of them was taken.
    page.slotUpdateInfoData(reply("F9999", 3));
    ASSERT_NE(page.table(), nullptr);
    EXPECT_EQ(page.table()->rowCount(), 0);
    page.slotUpdateInfoData(reply("F1001", 2));
    EXPECT_EQ(page.table()->rowCount(), 2);

    // The notice is one shared dialog that an earlier test may have left open, or that may not
    // exist yet. Hidden here, it can be visible later only because of a reply in this test.
    auto* notice = uicore::CGlobalMessageDialog::existing();
    if (notice != nullptr) {
        notice->hide();
    }
    page.slotLogOut();
    page.hide();
    page.slotUpdateInfoData(reply("F1001", 0));
    notice = uicore::CGlobalMessageDialog::existing();
    // While the page is hidden an empty answer must stay silent; a dialog never created and one
    // not visible both count as silent.
    EXPECT_TRUE(notice == nullptr || !notice->isVisible());
    page.show();
    page.slotUpdateInfoData(reply("F1001", 0));
    // Fetched again, since the reply itself may have created the dialog.
    notice = uicore::CGlobalMessageDialog::existing();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->contentText()->text(), QStringLiteral("该时间段内无数据"));
    // Left hidden, so the shared dialog does not reach into the next test.
    notice->hide();
}

TEST_F(HistoryFundsTest, HistoryDealCells)
{
    auto match = std::make_shared<esunny::HisMatchInfo>();
    match->set_exchange(norva::trade::common::HKFE);
    match->set_instr_code("MHIM4");
    // Prices and amounts are whole numbers scaled by this many decimals: 1234567 shows as
    // 12345.67, -1550 as -15.50 and 1234 as 12.34.
    match->set_precision(2);
    match->set_match_price(1234567);
    match->set_close_profit(-1550);
    match->set_account_fee(1234);
    // Zero stands for no side, so the cell shows dashes.
    match->set_match_side(esunny::BSDirectType(0));
    CHisDealData row(match, m_dataCenter.get());
    EXPECT_EQ(row.text(2), QStringLiteral("12345.67"));
    EXPECT_EQ(row.text(4), QStringLiteral("-15.50"));
    EXPECT_EQ(row.text(5), QStringLiteral("12.34"));
    EXPECT_EQ(row.text(1), QStringLiteral("--"));
    // No side paints as a sell.
    EXPECT_EQ(row.textColor(1), skinColor("clr_fall"));
    EXPECT_EQ(row.text(9), QStringLiteral("-"));
    EXPECT_EQ(row.text(6), QStringLiteral("HKD"));
}

// A futures record with the given entries (zone, equity, initial margin, close P/L).
struct Zone
{
    // A currency number as text, or "ALL" for the sum over the currencies: the rows below show "3"
    // as HKD and "2" as USD.
    const char* zone;
    double equity;
    double initialMargin;
    double closeProfit;
};

// Builds a logged in record with one entry a zone, in the order given. With no zones the futures
// part is never created, as only the loop asks for it.
std::shared_ptr<dc::CAccountInfo> fundRecord(const std::string& account, std::vector<Zone> zones)
{
    auto info = std::make_shared<dc::CAccountInfo>();
    info->set_tradeaccountnumber(account);
    info->set_type("FUTURES");
    info->set_is_login(true);
    for (const Zone& z : zones) {
        auto* entry = info->mutable_future()->add_total_info();
        entry->set_zone(z.zone);
        entry->set_equity(z.equity);
        entry->set_initial_margin(z.initialMargin);
        entry->set_close_profit(z.closeProfit);
    }
    return info;
}

TEST_F(HistoryFundsTest, FundRowsByZoneRoundedToTheCent)
{
    futuresAccount();
    auto summary = std::make_shared<esunny::FutureBalance>();
    // Gives the figures two decimals. It is filed under the key of the summary row and has to be
    // there before the record arrives; the next test shows the precision used without it.
    summary->set_precision(2);
    m_dataCenter->getAccount("F1001")->setData(dc::recordTypeId<esunny::FutureBalance>(), "HKDSum", summary);
    CFundInquiryPage page(services());
    // 0.29 is chosen for its rounding: times 100 it is 28.999999999999996 in a double, so cutting
    // off would show 0.28. The summary's 1234.567 rounds up to 1,234.57.
    page.UpdateInfoData(fundRecord("F1001", {{"ALL", 1234.567, 0, 15.5}, {"3", 0.29, 100, -15.5}, {"2", 7, 2, 0}}));
    ASSERT_NE(page.model(), nullptr);
    ASSERT_EQ(page.model()->rowCount(), 3);
    QStringList keys;
    for (int i = 0; i < 3; ++i) {
        keys.append(page.model()->rowAt(i)->key());
    }
    // The rows stand in the order of the record's entries, each under its currency, with "ALL"
    // turned into the summary's key.
    EXPECT_EQ(keys, (QStringList{"HKDSum", "HKD", "USD"}));
    const auto all = page.model()->findRow(QStringLiteral("HKDSum"));
    const auto hkd = page.model()->findRow(QStringLiteral("HKD"));
    EXPECT_EQ(all->text(0), QStringLiteral("基币-HKD"));
    EXPECT_EQ(hkd->text(0), QStringLiteral("HKD"));
    EXPECT_EQ(all->text(1), QStringLiteral("1,234.57"));
    EXPECT_EQ(hkd->text(1), QStringLiteral("0.29"));
    // This column is equity over initial margin: 7 over 2 is 350.00% for USD. The summary's margin
    // is 0, so it has no rate and gives dashes, with DBL_MAX as the value to sort by.
    EXPECT_EQ(all->text(2), QStringLiteral("--"));
    EXPECT_EQ(all->doubleValue(2), DBL_MAX);
    EXPECT_EQ(hkd->text(3), QStringLiteral("-15.50"));
    EXPECT_EQ(hkd->textColor(3), skinColor("clr_fall"));
    EXPECT_EQ(all->text(3), QStringLiteral("+15.50"));
    EXPECT_EQ(all->textColor(3), skinColor("clr_rise"));
    // In this mode the two colours change places, so a gain takes the one a loss had.
    all->setUpColorMode(1);
    EXPECT_EQ(all->textColor(3), skinColor("clr_fall"));
    EXPECT_EQ(page.model()->findRow(QStringLiteral("USD"))->text(2), QStringLiteral("350.00%"));
    // The row without a risk rate sorts last.
    page.model()->sortByColumn(2, 0);
    EXPECT_EQ(page.model()->rowAt(2)->key(), QStringLiteral("HKDSum"));
    // DBL_MAX alone would put the row first in one of the two directions, so the sort has to treat
    // a missing figure apart.
    page.model()->sortByColumn(2, 1);
    EXPECT_EQ(page.model()->rowAt(2)->key(), QStringLiteral("HKDSum"));

    // The same zones again replace in place; another account's record changes nothing.
    page.UpdateInfoData(fundRecord("F1001", {{"ALL", 1, 0, 0}, {"3", 2, 0, 0}, {"2", 3, 0, 0}}));
    EXPECT_EQ(page.model()->rowCount(), 3);
    // The new figure under the old key shows that the row was replaced and not added a second
    // time.
    EXPECT_EQ(page.model()->findRow(QStringLiteral("HKD"))->text(1), QStringLiteral("2.00"));
    page.UpdateInfoData(fundRecord("F9999", {{"ALL", 99, 0, 0}}));
    EXPECT_EQ(page.model()->findRow(QStringLiteral("HKDSum"))->text(1), QStringLiteral("1.00"));
}

TEST_F(HistoryFundsTest, AFigureBeyondSixtyFourBitsShowsDashes)
{
    futuresAccount();
    CFundInquiryPage page(services());
    // Without the summary balance the precision is 8: 1e12 scales to 1e20.
    page.UpdateInfoData(fundRecord("F1001", {{"ALL", 1e12, 5, 0}, {"x", 1, 0, 0}}));
    const auto all = page.model()->findRow(QStringLiteral("HKDSum"));
    ASSERT_NE(all, nullptr);
    // A signed 64-bit number ends near 9.22e18, so 1e20 cannot be held and the cell shows dashes
    // instead of a wrong figure.
    EXPECT_EQ(all->text(1), QStringLiteral("--"));
    EXPECT_EQ(all->doubleValue(1), DBL_MAX);
    // The margin of 5 is fine, but with no usable equity there is no rate either.
    EXPECT_EQ(all->text(2), QStringLiteral("--"));
    // Each figure is judged alone: 5 scales to 500000000, which fits, so the margin still shows.
    EXPECT_EQ(all->text(6), QStringLiteral("5.00"));
    // A zone that is no number is currency 0.
    EXPECT_NE(page.model()->findRow(QStringLiteral("CurrencyNA")), nullptr);
}

}  // namespace
