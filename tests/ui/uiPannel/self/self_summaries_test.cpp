// The Hong Kong, US and forex summaries on the real data center, and against the stand-ins where
// they ask the trade client: figures of the current account's record only, the zone of each
// stock summary, the forex colour rules and the balance timer. Expected texts from python3
// format(x, ',.2f').

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "bussiness/support/system_config_fixture.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/self_account_fx_widget.h"
#include "ui/uiPannel/self/self_account_stock_widget.h"
#include "ui/uiPannel/trade/common_page.h"

namespace self_summaries_test {

using namespace trade_login_test;
using norva::pylon::ui::CSelfAccountFxWidget;
using norva::pylon::ui::CSelfAccountHKStockWidget;
using norva::pylon::ui::CSelfAccountStockWidget;
using norva::pylon::ui::CSelfAccountUSStockWidget;
using Stock = CSelfAccountStockWidget;
using Fx = CSelfAccountFxWidget;

// While it lives, addresses with one of the three schemes reach open instead of the desktop. Qt
// keeps one handler per scheme for the process, so two recorders must not overlap: the second
// would take over the handlers, and the first one destroyed would remove them.
class CUrlRecorder : public QObject
{
    Q_OBJECT

public:
    CUrlRecorder()
    {
        for (const char* scheme : {"https", "http", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
    }
    ~CUrlRecorder() override
    {
        for (const char* scheme : {"https", "http", "file"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// The part of a stock entry that varies between tests; publishStock fills the other fields with
// constants.
struct CStockZone
{
    const char* zone;
    double totalAssets;
    double positionProfit;
};

class SelfSummariesTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // Clears the static readiness hook, so that building does not depend on what an earlier
        // test left in it.
        CCommonPage::setUiReady(nullptr);
    }

    // As the calculation service does: the changed record is stored under its number.
    void publish(const char* account, const std::function<void(dc::CAccountInfo&)>& change)
    {
        const auto store = m_dataCenter->getAccount(account);
        store->setData(dc::recordTypeId<dc::CAccountInfo>(), account, store->updateAccountInfo(change));
    }

    // Replaces the account's zones and keeps the given order, duplicates included, because the
    // order decides which entry is shown. The small fields get the numbers 1 to 7, so two fields
    // mixed up in the summary show as a wrong digit.
    void publishStock(const char* account, const std::vector<CStockZone>& zones)
    {
        publish(account, [&zones](dc::CAccountInfo& info) {
            info.mutable_stock()->clear_total_info();
            for (const CStockZone& zone : zones) {
                auto* entry = info.mutable_stock()->add_total_info();
                entry->set_zone(zone.zone);
                entry->set_total_assets(zone.totalAssets);
                entry->set_total_market(1234567.891);
                entry->set_max_avail_buy(5000);
                entry->set_position_profit(zone.positionProfit);
                entry->set_frozen_money(1);
                entry->set_with_draw(2);
                entry->set_margin_call(3);
                entry->set_ipo_hold(4);
                entry->set_total_margin_value(5);
                entry->set_amt(6);
                entry->set_max_loan_limit(7);
            }
        });
    }

    struct CFxEntry
    {
        double balance;
        double profit;
        double leverage;
    };
    // Replaces the forex entries. Margin and free margin are constant, so a test can expect 120.00
    // and 9,892.25 after any call.
    void publishFx(const char* account, const std::vector<CFxEntry>& entries)
    {
        publish(account, [&entries](dc::CAccountInfo& info) {
            info.mutable_fx()->clear_total_info();
            for (const CFxEntry& e : entries) {
                auto* entry = info.mutable_fx()->add_total_info();
                entry->set_balance(e.balance);
                entry->set_profit(e.profit);
                entry->set_leverage(e.leverage);
                entry->set_margin(120);
                entry->set_margin_free(9892.25);
            }
        });
    }

    template <class Summary>
    std::unique_ptr<Summary> built(int id, int intervalMs = 0)
    {
        std::unique_ptr<Summary> summary;
        if constexpr (std::is_same_v<Summary, Fx>) {
            summary = std::make_unique<Fx>(id, nullptr, services(), intervalMs > 0 ? intervalMs : Fx::kBalanceIntervalMs);
        } else {
            summary = std::make_unique<Summary>(id, nullptr, services());
        }
        // Set before the build, so that an update time written while building is the fixed one
        // too.
        summary->setClock([] { return QDateTime(QDate(2024, 6, 13), QTime(9, 30, 5)); });
        summary->createLoggedInUI();
        return summary;
    }

    // Writes no thousands separators, so it matches a shown figure only below 1,000.
    static QString figureText(double value) { return QString::number(value, 'f', 2); }
    static QString large(const Stock& s, int i) { return s.largeItem(i)->shownText(); }
    static QString large(const Fx& s, int i) { return s.largeItem(i)->shownText(); }
};

TEST_F(SelfSummariesTest, EachStockSummaryShowsItsOwnZoneOfTheCurrentAccount)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}, {"S2002", "STOCK", "SECURITIES_CASH", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    auto hk = built<CSelfAccountHKStockWidget>(2201);
    auto us = built<CSelfAccountUSStockWidget>(2202);
    // Before any record arrives, buying power reads "--" while the other amounts checked here read
    // "0.00".
    EXPECT_EQ(large(*hk, Stock::BuyingPower), QStringLiteral("--"));
    EXPECT_EQ(large(*us, Stock::TotalAssets), QStringLiteral("0.00"));
    EXPECT_EQ(hk->smallItem(Stock::IpoHold)->shownText(), QStringLiteral("0.00"));
    // The IPO hold exists in the Hong Kong summary alone; the US one returns null, so callers must
    // check before using this item.
    EXPECT_EQ(us->smallItem(Stock::IpoHold), nullptr);
    EXPECT_EQ(hk->title(), QStringLiteral("港股交易账户"));
    EXPECT_EQ(us->title(), QStringLiteral("美股交易账户"));
    EXPECT_EQ(hk->largeItem(Stock::TotalAssets)->title(), QStringLiteral("总资产(港币)"));
    EXPECT_EQ(us->largeItem(Stock::TotalAssets)->unit(), QStringLiteral("USD"));

    // The zone is compared exactly and the first match wins. For Hong Kong "hk" and "HKD" are
    // passed over, the entry with 100 is taken and the later "HK" with 300 is not. The US summary
    // finds its 200 in the same record.
    publishStock("S2001", {{"hk", 9, 9}, {"HKD", 8, 8}, {"HK", 100, 1}, {"US", 200, -2}, {"HK", 300, 3}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return large(*hk, Stock::TotalAssets) == "100.00"; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return large(*us, Stock::TotalAssets) == "200.00"; }, 20000));
    EXPECT_EQ(large(*hk, Stock::TotalMarket), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(large(*hk, Stock::BuyingPower), QStringLiteral("5,000.00"));
    EXPECT_EQ(large(*us, Stock::PositionProfit), QStringLiteral("-2.00"));
    const std::pair<int, const char*> small[] = {{Stock::Frozen, "1.00"},     {Stock::WithDraw, "2.00"},
                                                 {Stock::MarginCall, "3.00"}, {Stock::IpoHold, "4.00"},
                                                 {Stock::MarginValue, "5.00"}, {Stock::NetCash, "6.00"},
                                                 {Stock::LoanLimit, "7.00"}};
    for (const auto& [field, text] : small) {
        EXPECT_EQ(hk->smallItem(field)->shownText(), QString::fromLatin1(text)) << field;
    }
    EXPECT_EQ(hk->updateTime(), QStringLiteral("更新时间: 06-13 09:30:05"));

    // Only the lower-case and the three-letter zones: nothing changes.
    publishStock("S2001", {{"hk", 1, 1}, {"USD", 2, 2}});
    // Another stock account's record: nothing changes either.
    publishStock("S2002", {{"HK", 7, 7}, {"US", 7, 7}});
    // No change is expected, so there is nothing to poll for; the wait lets a wrong update arrive.
    QTest::qWait(300);
    EXPECT_EQ(large(*hk, Stock::TotalAssets), QStringLiteral("100.00"));
    EXPECT_EQ(large(*us, Stock::TotalAssets), QStringLiteral("200.00"));
}

TEST_F(SelfSummariesTest, TheFloatingProfitIsSignedOnlyAboveNothing)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    auto hk = built<CSelfAccountHKStockWidget>(2201);
    // The plus sign depends on the value and not on the rounded text: 0.004 gives "+0.00", while
    // 1e-11 counts as zero and gives a plain "0.00".
    const std::pair<double, const char*> cases[] = {
        {1234.5, "+1,234.50"}, {-1234.5, "-1,234.50"}, {0.0, "0.00"}, {1e-11, "0.00"}, {0.004, "+0.00"}};
    double assets = 0;
    for (const auto& [profit, text] : cases) {
        // Each record has its own total: its arrival shows.
        assets += 1;
        // The profit text could not serve as the signal, because two neighbouring rows both read
        // "0.00"; the total goes 1, 2, 3 and so differs each time.
        publishStock("S2001", {{"HK", assets, profit}});
        const QString expected = figureText(assets);
        ASSERT_TRUE(QTest::qWaitFor([&] { return large(*hk, Stock::TotalAssets) == expected; }, 20000));
        EXPECT_EQ(large(*hk, Stock::PositionProfit), QString::fromLatin1(text)) << profit;
    }
}

TEST_F(SelfSummariesTest, RefreshWhileLoggedOutAsksForTheStockData)
{
    // The trade clients must be running before the refresh, or there would be no request to catch.
    startClients();
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    auto us = built<CSelfAccountUSStockWidget>(2202);
    us->handleMsg(5, Stock::RefreshId, 0, QString(), nullptr);
    const json fetch = m_trade->waitCarrier("cmd /stock", "PORTFOLIO_REQ");
    ASSERT_TRUE(fetch.is_object());
    // Searches the dumped request for the account number, so the test does not depend on which
    // field carries it.
    EXPECT_NE(fetch.dump().find("S2001"), std::string::npos) << fetch.dump();
}

TEST_F(SelfSummariesTest, BuildingTheHongKongSummaryMakesTheLoggedInStockAccountCurrent)
{
    startClients();
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"},
                 {"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
    // The later call wins, so the futures account is current when the summary is built. That the
    // current account is a stock account afterwards is therefore the work of the build.
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    // Queued to this thread: the summary and its trade pages each start a refresh, and their
    // workers report at the same time.
    std::vector<norva::pylon::bussiness::EInitAccStatus> statuses;
    // Receiver of the queued connection. It lives in this thread, so the lambda runs here and the
    // vector needs no lock. It is declared after the vector and so destroyed first, which ends the
    // connection before the vector goes.
    QObject sink;
    QObject::connect(m_zhongTai.get(), &norva::pylon::zhongtai::CZhongTaiClient::sigLoginStatus, &sink,
                     [&statuses](norva::pylon::bussiness::EInitAccStatus status, const QString&) {
                         statuses.push_back(status);
                     },
                     Qt::QueuedConnection);
    auto hk = built<CSelfAccountHKStockWidget>(2201);
    // Queued calls run in the event loop, so the list stays empty until this wait; front() below
    // relies on it.
    ASSERT_TRUE(waitFor([&] { return !statuses.empty(); }));
    EXPECT_EQ(statuses.front(), norva::pylon::bussiness::IAS_LOGGED_IN);
    EXPECT_TRUE(m_dataCenter->isCurrentAccountStock());
    EXPECT_TRUE(m_trade->waitCarrier("cmd /stock", "PORTFOLIO_REQ").is_object());
}

TEST_F(SelfSummariesTest, ForexFiguresFollowTheirOwnColourRules)
{
    addAccounts({{"M3001", "FOREX", "MT5", "OPEN"}, {"M3002", "FOREX", "MT5", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    auto fx = built<Fx>(2203);
    struct Case
    {
        double balance, profit, leverage;
        const char *net, *profitText, *profitColour, *level, *levelColour;
    };
    // Net value is balance plus profit: 10000 - 250.5 = 9,749.50. A zero profit is written
    // "+0.00", unlike in the stock summaries, and a negative one takes clr_rise. The margin level
    // takes clr_rise above zero and below 60, so 59.99 has it while 60 and 0 do not. The leverage
    // is already a percentage and is not multiplied by 100.
    const Case cases[] = {
        {10000, -250.5, 1500, "9,749.50", "-250.50", "clr_rise", "1,500.00%", "clr_noChange"},
        {10000, 0, 59.99, "10,000.00", "+0.00", "clr_noChange", "59.99%", "clr_rise"},
        {10000, 1234.5, 60, "11,234.50", "+1,234.50", "clr_noChange", "60.00%", "clr_noChange"},
        {10000, -1, 0, "9,999.00", "-1.00", "clr_rise", "0.00%", "clr_noChange"},
    };
    for (const Case& c : cases) {
        publishFx("M3001", {{c.balance, c.profit, c.leverage}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return large(*fx, Fx::Profit) == c.profitText; }, 20000)) << c.profitText;
        ASSERT_TRUE(QTest::qWaitFor([&] { return large(*fx, Fx::MarginLevel) == c.level; }, 20000)) << c.level;
        EXPECT_EQ(large(*fx, Fx::NetValue), QString::fromLatin1(c.net));
        // The colour keys are C strings; EXPECT_EQ would compare their addresses.
        EXPECT_STREQ(fx->largeItem(Fx::Profit)->valueColorKey(), c.profitColour) << c.profitText;
        EXPECT_STREQ(fx->largeItem(Fx::MarginLevel)->valueColorKey(), c.levelColour) << c.level;
        EXPECT_EQ(large(*fx, Fx::MarginFree), QStringLiteral("9,892.25"));
        EXPECT_EQ(fx->smallItem(Fx::Balance)->shownText(), QStringLiteral("10,000.00"));
        EXPECT_EQ(fx->smallItem(Fx::Margin)->shownText(), QStringLiteral("120.00"));
    }
    // Two entries: the second stays on screen.
    publishFx("M3001", {{1, 1, 100}, {2, 2, 200}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return large(*fx, Fx::NetValue) == "4.00"; }, 20000));
    EXPECT_EQ(large(*fx, Fx::MarginLevel), QStringLiteral("200.00%"));
    // Another forex account's record changes nothing.
    publishFx("M3002", {{50, 50, 50}});
    QTest::qWait(300);
    EXPECT_EQ(large(*fx, Fx::NetValue), QStringLiteral("4.00"));
    EXPECT_EQ(fx->updateTime(), QStringLiteral("更新时间: 06-13 09:30:05"));
}

TEST_F(SelfSummariesTest, TheBalanceIsAskedOnEveryTickWhileTheForexAccountHasARecord)
{
    startClients();
    addAccounts({{"M3001", "FOREX", "MT5", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    // A short interval lets several ticks pass quickly; the default of 10000 ms is checked on
    // another summary below.
    auto fx = built<Fx>(2203, 300);
    EXPECT_EQ(fx->balanceTimer()->objectName(), QStringLiteral("CSelfAccountFxWidget"));
    EXPECT_EQ(fx->balanceTimer()->interval(), 300);
    // This one is never built: the timer comes with the logged-in UI and not with the constructor,
    // so balanceTimer may be null.
    EXPECT_TRUE(Fx(2203, nullptr, services()).balanceTimer() == nullptr);
    EXPECT_EQ(built<Fx>(2203)->balanceTimer()->interval(), 10000);
    // Three requests rather than one, to show that the timer repeats and that the request was not
    // just part of the build.
    ASSERT_TRUE(waitFor([&] { return m_trade->carriers("cmd /mt5", "CLIENT_BALANCE_NOLOGIN_REQ").size() >= 3; }, 20000));
    for (const json& request : m_trade->carriers("cmd /mt5", "CLIENT_BALANCE_NOLOGIN_REQ")) {
        EXPECT_NE(request.dump().find("M3001"), std::string::npos) << request.dump();
    }
}

// A locked account's figures are its ended session's: locked (by the trader or dropped) every
// figure and the update time read "--", records of it made meanwhile (a quote moving its holding,
// the balance the timer asks for) show nothing, and logged in again it shows its figures. Chosen
// again in the title box while locked it still shows none.
TEST_F(SelfSummariesTest, ALockedAccountShowsNoFigureUntilItLogsInAgain)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}, {"M3001", "FOREX", "MT5", "OPEN"}});
    // Each account is made current once, because within this test the stock summaries follow S2001
    // and the forex summary M3001.
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    auto hk = built<CSelfAccountHKStockWidget>(2201);
    auto us = built<CSelfAccountUSStockWidget>(2202);
    auto fx = built<Fx>(2203);
    // Changes the login flag in the record and nothing else; the summary is told of the lock
    // separately through slotLoginStatus.
    const auto login = [&](const char* account, bool on) {
        publish(account, [on](dc::CAccountInfo& info) { info.set_is_login(on); });
    };
    // True when all large and small items and the update time read "--"; a single figure left over
    // makes it false.
    const auto blank = [](const norva::pylon::ui::CSelfAccountBase& summary) {
        for (const auto* item : summary.largeItems()) {
            if (item->shownText() != QStringLiteral("--")) {
                return false;
            }
        }
        for (const auto* item : summary.smallItems()) {
            if (item->shownText() != QStringLiteral("--")) {
                return false;
            }
        }
        return summary.updateTime() == QStringLiteral("更新时间: --");
    };
    struct Row
    {
        norva::pylon::ui::CSelfAccountBase* summary;
        const char* account;
        // Held as a plain number and cast to the status type at the call. The stock and the forex
        // rows use different numbers for the same two cases.
        int lockStatus;  // logged out, dropped
        std::function<void(double)> publishFigure;
        std::function<QString()> shown;
    };
    // One stock record carries the same total for "HK" and "US", so both stock rows can publish in
    // the same way. The forex rows publish a profit of 0, which leaves the balance as the figure
    // to watch.
    const Row rows[] = {
        {hk.get(), "S2001", 15, [&](double v) { publishStock("S2001", {{"HK", v, 1}, {"US", v, 1}}); },
         [&] { return large(*hk, Stock::TotalAssets); }},
        {us.get(), "S2001", 3, [&](double v) { publishStock("S2001", {{"HK", v, 1}, {"US", v, 1}}); },
         [&] { return large(*us, Stock::TotalAssets); }},
        {fx.get(), "M3001", 16, [&](double v) { publishFx("M3001", {{v, 0, 100}}); },
         [&] { return fx->smallItem(Fx::Balance)->shownText(); }},
        {fx.get(), "M3001", 4, [&](double v) { publishFx("M3001", {{v, 0, 100}}); },
         [&] { return fx->smallItem(Fx::Balance)->shownText(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.account) + " " + std::to_string(row.lockStatus));
        // The login comes before the figure, since a record published for a locked account would
        // show nothing and the wait below would run out.
        login(row.account, true);
        row.publishFigure(43820);
        ASSERT_TRUE(QTest::qWaitFor([&] { return row.shown() == "43,820.00"; }, 20000)) << row.shown().toStdString();

        login(row.account, false);
        // The flag is already off when the status is delivered. The next check does not wait, so
        // the slot itself must blank the items before it returns.
        row.summary->slotLoginStatus(static_cast<norva::pylon::bussiness::EInitAccStatus>(row.lockStatus), QString());
        EXPECT_TRUE(blank(*row.summary));
        // Differs from the 43820 shown before, so the failure text tells a late record from an old
        // figure that was never cleared.
        row.publishFigure(44000);
        QTest::qWait(300);
        EXPECT_TRUE(blank(*row.summary)) << row.shown().toStdString();
        // Message 62 from the account box is the choice of an account, here the first row. It
        // reloads the summary and must not bring back the stored figures.
        row.summary->handleMsg(62, norva::pylon::ui::CSelfPanelBaseWidget::AccountBoxId, 0, QString(), nullptr);
        QTest::qWait(100);
        EXPECT_TRUE(blank(*row.summary)) << "chosen again while locked";

        login(row.account, true);
        // The same amount that was held back a moment ago: now it shows, because the account is
        // logged in.
        row.publishFigure(44000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return row.shown() == "44,000.00"; }, 20000)) << row.shown().toStdString();
        EXPECT_EQ(row.summary->updateTime(), QStringLiteral("更新时间: 06-13 09:30:05"));
    }
}

TEST_F(SelfSummariesTest, WithoutAForexAccountThePromotionStaysAndTheTimerAsksNothing)
{
    startClients();
    bussiness_test::SystemConfig config;
    // The addresses carry the ports of the local peers, so a balance request sent by mistake would
    // arrive at m_trade and be seen below.
    config.tradeChannel = "http://127.0.0.1:" + std::to_string(m_trade->port());
    config.futureOmsTrade = "ws://127.0.0.1:" + std::to_string(m_omsPeer->port());
    config.otherUrls = {{"self_open_account", "https://open.example/account"}};
    bussiness_test::loadSystemConfig(config);
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    auto fx = built<Fx>(2203, 100);
    fx->resize(800, 600);
    // Needed for the visibility check: the promotion page cannot be visible while its parent is
    // hidden.
    fx->show();
    EXPECT_FALSE(fx->hasAccounts());
    EXPECT_TRUE(fx->promoPage()->isVisible());
    // Eight intervals of 100 ms, long enough that an empty request list means the ticks asked for
    // nothing and not that none had come yet.
    QTest::qWait(800);
    // Both balance requests are ruled out, the one without login and the other.
    EXPECT_TRUE(m_trade->carriers("cmd /mt5", "CLIENT_BALANCE_NOLOGIN_REQ").empty());
    EXPECT_TRUE(m_trade->carriers("cmd /mt5", "CLIENT_BALANCE_REQ").empty());
    // Created before the message, so that the address is recorded instead of opened on the
    // desktop.
    CUrlRecorder recorder;
    fx->handleMsg(5, Fx::OpenAccountId, 0, QString(), nullptr);
    ASSERT_EQ(recorder.urls.size(), 1);
    // The address comes from the configuration's self_open_account entry set above.
    EXPECT_EQ(recorder.urls.front(), QUrl(QStringLiteral("https://open.example/account")));
}

// 账户余额 and 保证金 under the four tiles: as wide as their texts on the narrowest overview (the
// window at its minimum size), the right margin of 1360 giving way; on a wide one they sit as the
// margin leaves them.
TEST_F(SelfSummariesTest, TheForexRowKeepsItsFiguresWholeWhereItsRightMarginCannotFit)
{
    addAccounts({{"M3001", "FOREX", "MT5", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    auto fx = built<Fx>(2203);
    publishFx("M3001", {{10000.5, 1, 8509.33}});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fx->smallItem(Fx::Balance)->shownText() == "10,000.50"; }, 20000));
    // Tells whether an item is at least as wide as its content asks for. The hint must be above
    // zero, or an item without any content would pass.
    const auto holds = [&fx](int field) {
        const auto* item = fx->smallItem(field);
        return item->width() >= item->minimumSizeHint().width() && item->minimumSizeHint().width() > 0;
    };
    // Resizing does not settle the layout at once, so the events are processed before anything is
    // measured.
    for (int width : {1400, 800}) {
        fx->resize(width, 600);
        fx->show();
        QApplication::processEvents();
        EXPECT_TRUE(holds(Fx::Balance)) << width << ": " << fx->smallItem(Fx::Balance)->width();
        EXPECT_TRUE(holds(Fx::Margin)) << width << ": " << fx->smallItem(Fx::Margin)->width();
        // Being wide enough is not sufficient: the balance must also end before the margin begins,
        // or the two would overlap.
        EXPECT_LT(fx->smallItem(Fx::Balance)->geometry().right(), fx->smallItem(Fx::Margin)->x()) << width;
    }
    fx->resize(1860, 600);
    QApplication::processEvents();
    // The right edge of the margin item, converted from its own coordinates to the summary's, so
    // that nested containers do not matter.
    const int end =
        fx->smallItem(Fx::Margin)->mapTo(fx.get(), QPoint(fx->smallItem(Fx::Margin)->width(), 0)).x();
    // On the wide summary the right margin is kept in full: 1860 - 1 - 1360 puts the end of the
    // row at 499 or less.
    EXPECT_LE(end, 1860 - 1 - 1360);
    EXPECT_TRUE(holds(Fx::Balance));
    EXPECT_TRUE(holds(Fx::Margin));
}

}  // namespace self_summaries_test

#include "self_summaries_test.moc"
