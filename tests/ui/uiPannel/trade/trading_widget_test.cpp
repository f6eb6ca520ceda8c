// The trading widget on the real data center and trade clients: the page it shows per account
// kind, the logout it sends or refuses, the account switch through a logout at the OMS stand-in,
// the verification code, the trade-password question and the row actions.

#include <QStackedWidget>

#include <thread>

#include "ayers_data.pb.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiPannel/trade/panel_no_acc.h"
#include "ui/uiPannel/trade/trade_account_bar.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"
#include "ui/uiPannel/trade/tradingwidget.h"
#include "ui/uiPannel/trade/trade_shell_support.h"

namespace trade_shell_test {
namespace {

using norva::pylon::ui::CPanelNoAcc;
using norva::pylon::ui::CTradePanelPlaceholder;
using norva::pylon::ui::CTradingWidget;
using norva::test::CRecordingHost;

// Sends the trading widget messages, account selections and direct slot calls, then reads back its
// shown panel, its account bar and what climbed to the recording host. Accounts go in before
// makeWidget, because the account bar already applies one while it is built. The panels are
// placeholders, and their recorded calls tell what the widget asked of them. Tests that expect
// network commands start the clients and the socket.io link first, then look at what reached the
// peers. A CBoxAnswer must be armed before the step that raises its message box.
class TradingWidgetTest : public TradeLoginTest
{
protected:
    // The widget lives on the host and comes back as a raw pointer, so it must not be used once
    // the host leaves scope. Showing the host is part of the setup: isVisible on a child is false
    // while its window is hidden, and the password check does nothing on a hidden widget.
    CTradingWidget* makeWidget(CRecordingHost& host)
    {
        host.resize(1200, 700);
        auto* widget = new CTradingWidget(&host, &host, services());
        widget->resize(1200, 700);
        host.show();
        return widget;
    }
    // Null both when no panel was made for the type and when the panel is of another class, so
    // tests assert the result first where the making of the panel is in question.
    CTradePanelPlaceholder* placeholder(CTradingWidget* widget, int type)
    {
        return dynamic_cast<CTradePanelPlaceholder*>(widget->panel(type));
    }
    // Asks the data center, not the widget. An unknown number or an account without info counts as
    // not logged in, so the call can be polled while a login is still on its way.
    bool isLoggedIn(const char* number)
    {
        const auto account = m_dataCenter->getAccount(number);
        return account && account->getAccountInfo() && account->getAccountInfo()->is_login();
    }
    // As after any trade login: the socket.io link is up.
    void connectSocketIo()
    {
        m_zhongTai->DoConnect([](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
        ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
    }
    // Item data starts with the account number and a bar sign. The bar belongs to the prefix:
    // without it "F100" would also match "F1001|". Returns -1 when no item fits, which a QComboBox
    // would take as "select nothing".
    int indexOf(CTradingWidget* widget, const QString& number)
    {
        auto* box = widget->accountBar()->selector();
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i).toString().startsWith(number + QLatin1Char('|'))) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(TradingWidgetTest, WithoutAccountsTheFuturesNoAccountPageShowsAndTheBarHides)
{
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    EXPECT_EQ(widget->pageStack()->currentWidget(), widget->noAccountPage());
    // Type 2 is the page's starting kind without accounts. The third argument of message 5000031
    // is the kind to switch to, so the 1 sent below turns the page to type 1.
    EXPECT_EQ(widget->noAccountPage()->accountType(), 2);
    EXPECT_FALSE(widget->accountBar()->isVisibleTo(widget));
    // A stock switch without stock accounts makes no panel.
    widget->handleMsg(5000031, 0, 1, QString(), nullptr);
    EXPECT_EQ(widget->panel(1), nullptr);
    EXPECT_EQ(widget->noAccountPage()->accountType(), 1);
    EXPECT_FALSE(widget->buttonBar()->isVisibleTo(widget));
}

TEST_F(TradingWidgetTest, AKindSwitchShowsItsPanelWithTheUnlockRowsAndItsInstrument)
{
    addAccounts(shellAccounts());
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    // The bar applied the stock account while it was made.
    ASSERT_NE(placeholder(widget, 1), nullptr);
    EXPECT_EQ(widget->shownPanel(), widget->panel(1));
    // Panels are made when first needed: type 1 was applied by the bar, and type 2 has not been
    // asked for yet.
    EXPECT_EQ(widget->panel(2), nullptr);
    std::vector<norva::pylon::data::IMessagePtr> changes;
    QObject::connect(widget, &CTradingWidget::sigDataChange, &host,
                     [&](norva::pylon::data::IMessagePtr m) { changes.push_back(m); });
    // This switch makes the futures panel, so its call list holds the setup from the start. The
    // ticket has no instrument yet, and sigDataChange therefore stays silent.
    widget->handleMsg(5000031, 1, 2, QString(), nullptr);
    CTradePanelPlaceholder* futures = placeholder(widget, 2);
    ASSERT_NE(futures, nullptr);
    EXPECT_EQ(widget->shownPanel(), futures);
    EXPECT_TRUE(futures->calls().contains("setTradeType 2 16"));
    EXPECT_TRUE(futures->calls().contains("closeConfirmForm"));
    EXPECT_TRUE(futures->calls().contains("showRowsForOrderType 271"));
    EXPECT_TRUE(changes.empty());
    // With an instrument on its ticket the switch reports it.
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_instr_code("HSImain");
    futures->setInstrument(instrument);
    widget->handleMsg(5000031, 1, 2, QString(), nullptr);
    ASSERT_EQ(changes.size(), 1u);
    // Compares pointers: the signal has to carry the very object that was put on the ticket, not
    // an equal copy.
    EXPECT_EQ(changes[0], instrument);
    EXPECT_TRUE(widget->accountBar()->isVisibleTo(widget));
}

TEST_F(TradingWidgetTest, RowActionsReachThePanelOfTheirKind)
{
    addAccounts(shellAccounts());
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    // Panels 2 and 3 are made ahead because the loop uses placeholder() without a null check.
    // Panel 1 is there already, from the account the bar applied.
    widget->ensureLoggedInPanel(2);
    widget->ensureLoggedInPanel(3);
    int row = 0;
    // The action number is translated by kind: 3 stays 3 for FOREX but becomes 1 for FUTURES, and
    // 4 becomes 1 for STOCK, while 0 passes unchanged for FUTURES.
    struct Case
    {
        const char* kind;
        int type;
        int action;
        const char* call;
    } cases[] = {
        {"FOREX", 3, 3, "onTableAction 3"},
        {"FUTURES", 2, 3, "onTableAction 1"},
        {"FUTURES", 2, 0, "onTableAction 0"},
        {"STOCK", 1, 4, "onTableAction 1"},
    };
    for (const Case& c : cases) {
        // Cleared for each row so that the checks see this action alone. As onTableAction must be
        // the last call, showOrderHistory has to come before it.
        placeholder(widget, c.type)->clearCalls();
        widget->onTableAction(QString::fromLatin1(c.kind), &row, c.action);
        EXPECT_EQ(placeholder(widget, c.type)->calls().last(), c.call) << c.kind << " " << c.action;
        EXPECT_TRUE(placeholder(widget, c.type)->calls().contains("showOrderHistory")) << c.kind;
        EXPECT_EQ(widget->shownPanel(), widget->panel(c.type)) << c.kind;
    }
}

TEST_F(TradingWidgetTest, ALogoutOnADownOmsLinkIsRefusedAndAnAccountNotLoggedInSendsNothing)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true},
                 {"12345678", "STOCK", "SECURITIES_CASH", "OPEN"}});
    startClients();
    connectSocketIo();
    // The precondition of the refusal: socket.io is up while the OMS link, which a futures logout
    // needs, is down.
    ASSERT_FALSE(m_oms->IsConnected());
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    CBoxAnswer box;
    box.arm(&host);
    // A refused logout still returns true, since the box has dealt with the message and nothing
    // above needs to handle it.
    EXPECT_TRUE(widget->handleMsg(5, 296, 0, QString(), nullptr));
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "交易通道未连接，请在连接成功后重试！");
    // A stock account that is not logged in: nothing goes, the message climbs on.
    m_dataCenter->setCurrentAccount(std::string("12345678"));
    CBoxAnswer none;
    none.arm(&host);
    EXPECT_FALSE(widget->handleMsg(5, 296, 0, QString(), nullptr));
    // Leaves time for a late box or command before the checks that there was none. The empty
    // carrier lists below also cover the refused logout of F1001.
    QTest::qWait(500);
    EXPECT_FALSE(none.seen);
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "LOGOUT_REQ").empty());
    EXPECT_TRUE(m_trade->carriers("cmd /stock", "CLIENT_LOGOUT_REQ").empty());
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "LOGOUT_REQ").empty());
}

TEST_F(TradingWidgetTest, ASwitchFromALoggedInOmsAccountLogsItOutThenAppliesTheOther)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    startClients();
    connectSocketIo();
    // A real login over the trade client, waited for before the widget is made, so that the bar
    // starts on an account that is already logged in.
    ASSERT_TRUE(norva::pylon::ui::startTradeLogin(services(), "F1001", kPassword));
    ASSERT_TRUE(waitFor([&] { return isLoggedIn("F1001"); }));
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    auto* bar = widget->accountBar();
    ASSERT_TRUE(bar->isVisible());
    const int a = indexOf(widget, "F1001");
    const int b = indexOf(widget, "F9999");
    ASSERT_EQ(bar->selector()->currentIndex(), a);
    // The padlock follows the login the client reported on its own thread.
    EXPECT_TRUE(bar->lockButton()->isVisibleTo(bar));
    EXPECT_FALSE(bar->unlockButton()->isVisibleTo(bar));

    CBoxAnswer cancel;
    cancel.arm(&host, QStringLiteral("取消"));
    // Drops the messages sent while the widget was built; the counts of 5000031 below start from
    // zero.
    host.clear();
    bar->selector()->setCurrentIndex(b);
    ASSERT_TRUE(cancel.seen);
    EXPECT_EQ(cancel.text, "如需切换账号，请登出当前账户?");
    // Cancel puts the selection back to the old account before setCurrentIndex returns, and no
    // kind switch reaches the host.
    EXPECT_EQ(bar->selector()->currentIndex(), a);
    EXPECT_TRUE(host.of(5000031).empty());

    // Marks how many reports the OMS peer had before the switch, so that queries made for F1001's
    // login are not taken for those of F9999.
    const size_t queriesBefore = m_omsPeer->reports("cmd").size();
    CBoxAnswer ok;
    ok.arm(&host, QStringLiteral("确定"));
    bar->selector()->setCurrentIndex(b);
    ASSERT_TRUE(ok.seen);
    const json logout = m_omsPeer->waitCarrier("cmd", "LOGOUT_REQ");
    ASSERT_TRUE(logout.is_object());
    // Message 5000012 is waited for before the 5000031 list is read. That list must then hold a
    // single entry, with the combo index in w and the kind, 2, in l.
    ASSERT_TRUE(waitFor([&] { return !host.of(5000012).empty(); }));
    const auto kinds = host.of(5000031);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].w, static_cast<std::uint32_t>(b));
    EXPECT_EQ(kinds[0].l, 2u);
    EXPECT_EQ(host.of(5000012)[0].w, 0u);
    EXPECT_EQ(host.of(5000012)[0].l, 2u);
    EXPECT_EQ(m_dataCenter->getCurrentAccount()->getAccountInfo()->tradeaccountnumber(), "F9999");
    // Polled, because the old account's flag may drop a little after the new account has been
    // applied.
    EXPECT_TRUE(waitFor([&] { return !isLoggedIn("F1001"); }));
    EXPECT_TRUE(bar->unlockButton()->isVisibleTo(bar));
    // B's data is asked for on the OMS link after the logout.
    ASSERT_TRUE(waitFor([&] {
        const auto all = m_omsPeer->reports("cmd");
        for (size_t i = queriesBefore; i < all.size(); ++i) {
            const std::string type = all[i]["carrier"].value("type", "");
            if (type.find("QUERY") != std::string::npos || type.find("QRY") != std::string::npos) {
                return true;
            }
        }
        return false;
    }));

    // The verification code goes to the OMS gateway for B.
    widget->handleMsg(5000033, 0, 0, QStringLiteral("123456"), nullptr);
    const json code = m_omsPeer->waitCarrier("cmd", "SET_VERTIFICATE_CODE_REQ");
    ASSERT_TRUE(code.is_object());
    EXPECT_EQ(code["inner"].value("account", ""), "F9999");
    EXPECT_EQ(code["inner"].value("vertificateCode", ""), "123456");
}

TEST_F(TradingWidgetTest, AStockPasswordNearItsExpiryAsksAndCancelOpensNoDialog)
{
    addAccounts({{"12345678", "STOCK", "SECURITIES_CASH", "OPEN"}});
    auto reply = std::make_shared<norva::ayers_gateway::ClientAuthRsp>();
    reply->set_alert_change_pwd(true);
    reply->set_pwd_expiry_date(QDate::currentDate().toString("yyyy-MM-dd").toStdString());
    // The test goes on changing reply after this call. Those changes reach the widget only while
    // the data center holds this same object and not a copy.
    m_dataCenter->getAccount("12345678")->setData(
        norva::pylon::datacenter::recordTypeId<norva::ayers_gateway::ClientAuthRsp>(), "12345678", reply);
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    CBoxAnswer box;
    // Cancel is chosen so that the question can be checked without the password dialog opening
    // behind it.
    box.arm(&host, QStringLiteral("取消"));
    widget->checkTradePassword(1003, true);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "您的密码即将过期,是否前往修改密码?");
    EXPECT_EQ(box.captions, (QStringList{"修改", "取消"}));
    EXPECT_EQ(widget->tradePasswordDialog(), nullptr);
    // Yesterday's date asks nothing and, without a forced change, opens nothing either.
    reply->set_pwd_expiry_date(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd").toStdString());
    CBoxAnswer none;
    none.arm(&host);
    widget->checkTradePassword(1003, true);
    QTest::qWait(300);
    EXPECT_FALSE(none.seen);
    EXPECT_EQ(widget->tradePasswordDialog(), nullptr);
    // A damaged date from the gateway asks nothing either.
    for (const char* date : {"2026-13-45", "", "tomorrow"}) {
        // "2026-13-45" has the right shape but no such month or day; the other two do not have the
        // shape at all.
        reply->set_pwd_expiry_date(date);
        CBoxAnswer damaged;
        damaged.arm(&host);
        widget->checkTradePassword(1003, true);
        QTest::qWait(100);
        EXPECT_FALSE(damaged.seen) << date;
        EXPECT_EQ(widget->tradePasswordDialog(), nullptr) << date;
    }
    // Hidden, the widget checks nothing.
    widget->hide();
    // With a forced change asked for as well, the dialog staying null is down to the hidden
    // widget.
    reply->set_force_change_pwd(true);
    widget->checkTradePassword(1003, true);
    EXPECT_EQ(widget->tradePasswordDialog(), nullptr);
}


TEST_F(TradingWidgetTest, AnInstrumentGoesToThePanelOfItsKindWithoutADataChange)
{
    addAccounts(shellAccounts());
    // Two separate settings: the current account F1001 decides the first panel, type 2, while the
    // current stock account waits until a stock instrument needs one.
    m_dataCenter->setCurrentStockAccount(std::string("12345678"));
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    ASSERT_EQ(widget->shownPanel(), widget->panel(2));
    ASSERT_EQ(widget->panel(1), nullptr);
    int changes = 0;
    QObject::connect(widget, &CTradingWidget::sigDataChange, &host, [&](norva::pylon::data::IMessagePtr) { ++changes; });
    const auto instrument = [](int exchange, int category, const char* code) {
        auto info = std::make_shared<norva::common::InstrumentInfo>();
        info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
        info->mutable_base()->set_instr_code(code);
        info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
        return info;
    };
    // A US stock without a stock panel: the bar picks the current stock account, whose switch makes
    // the stock panel, and the panel gets the instrument.
    widget->SetCode(instrument(17, 1, "AAPL"));
    ASSERT_NE(placeholder(widget, 1), nullptr);
    EXPECT_EQ(widget->shownPanel(), widget->panel(1));
    EXPECT_EQ(widget->accountBar()->currentNumber(), "12345678");
    EXPECT_TRUE(placeholder(widget, 1)->calls().contains("SetCode AAPL"));
    // A Hong Kong stock while the futures panel shows and a stock panel exists: the bar's switch shows
    // the stock panel first, which then gets the instrument.
    widget->handleMsg(5000031, 1, 2, QString(), nullptr);
    ASSERT_EQ(widget->shownPanel(), widget->panel(2));
    // Puts an instrument on the futures ticket, so that a switch to this panel has something to
    // report.
    placeholder(widget, 2)->setInstrument(instrument(16, 2, "HSImain"));
    placeholder(widget, 1)->clearCalls();
    widget->accountBar()->selector()->setCurrentIndex(indexOf(widget, "F1001"));
    ASSERT_EQ(widget->accountBar()->currentNumber(), "F1001");
    ASSERT_EQ(widget->shownPanel(), widget->panel(2));
    // Reset after the selector has moved, because a switch to a panel that holds an instrument
    // emits sigDataChange. The count then covers SetCode alone.
    changes = 0;
    widget->SetCode(instrument(15, 1, "00700"));
    EXPECT_EQ(widget->shownPanel(), widget->panel(1));
    EXPECT_TRUE(placeholder(widget, 1)->calls().contains("SetCode 00700"));
    EXPECT_EQ(changes, 0);
}

TEST_F(TradingWidgetTest, LoginStatusesFromAnotherThreadTurnThePadlock)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    auto* bar = widget->accountBar();
    std::vector<bool> logins;
    QObject::connect(bar, &norva::pylon::ui::CTradeAccountBar::sigLogIn, &host, [&](bool on) { logins.push_back(on); });
    const auto setLogin = [&](bool on) {
        m_dataCenter->getAccount("F1001")->updateAccountInfo([on](dc::CAccountInfo& info) { info.set_is_login(on); });
    };
    // Statuses 21, 15 and 2 emit sigLogIn once, 26 and 11 do not. The first four rows alternate
    // between logged in and out, so the padlock has to turn every time and cannot pass by staying
    // as it was.
    struct Case
    {
        int status;
        bool loggedIn;
        int emitted;  // sigLogIn signals
    } cases[] = {{21, true, 1}, {15, false, 1}, {21, true, 1}, {2, false, 1}, {26, true, 0}, {11, false, 0}};
    for (const Case& c : cases) {
        // The account flag is stored before the status is sent, so the two agree whichever of them
        // the bar goes by.
        setLogin(c.loggedIn);
        logins.clear();
        std::thread client([&] {
            bar->slotLoginStatus(static_cast<norva::pylon::bussiness::EInitAccStatus>(c.status), QString());
        });
        // Joined first, then the event loop runs: the slot was called off the GUI thread, so its
        // effect on the buttons may only arrive as a queued call.
        client.join();
        QTest::qWait(50);
        ASSERT_EQ(static_cast<int>(logins.size()), c.emitted) << c.status;
        if (c.emitted != 0) {
            EXPECT_EQ(bar->lockButton()->isVisibleTo(bar), c.loggedIn) << c.status;
            EXPECT_EQ(bar->unlockButton()->isVisibleTo(bar), !c.loggedIn) << c.status;
        }
    }
}

TEST_F(TradingWidgetTest, AConnectionStatusShowsItsDescriptionInThePopup)
{
    CRecordingHost host;
    CTradingWidget* widget = makeWidget(host);
    widget->slotConnectStatus(static_cast<norva::pylon::bussiness::EInitAccStatus>(2), QStringLiteral("账号在其他设备登录"));
    // The popup is shared by the whole process and only looked up here, not made. It is hidden at
    // the end so that it does not stay open over later tests.
    auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->contentText()->text(), "账号在其他设备登录");
    popup->hide();
}

}  // namespace
}  // namespace trade_shell_test
