// The summary base inside the overview panel on the real data center and trade clients: account
// switching with its questions and the logout at the OMS stand-in, the lock of each market's
// summary under statuses sent from another thread, the login and verification forms, and the
// trade-password checks with the copy-on-write of the stored stock login reply.

#include <QLabel>
#include <QThread>

#include <thread>

#include "ayers_data.pb.h"
#include "trade_msg_def.pb.h"
#include "common/net/log_capture.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "datacenter/data_center_helpers.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/panel_factory.h"
#include "ui/uiPannel/self/panel_self.h"
#include "ui/uiPannel/self/self_account_base.h"
#include "ui/uiPannel/self/self_account_future_widget.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/trade_shell_support.h"

namespace self_base_test {

using namespace trade_shell_test;
namespace bz = norva::pylon::bussiness;
using norva::pylon::ui::CChangeTradePwdDialog;
using norva::pylon::ui::CPanelSelf;
using norva::pylon::ui::CSelfAccountBase;
using norva::pylon::ui::CTradeVertificateWidget;

class SelfAccountBaseTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        ::CCommonPage::setUiReady(nullptr);
        // The set is shared beyond one test. F1001 turns up in several tests, so a mark left by
        // one would change how the next begins.
        norva::pylon::ui::verificationRequiredAccounts().clear();
    }

    void TearDown() override
    {
        // The panel was built on services(), so it goes before the base fixture tears down. Left
        // to the member's own destructor, it would die only after TearDown.
        m_panel.reset();
        norva::pylon::ui::verificationRequiredAccounts().clear();
        TradeLoginTest::TearDown();
    }

    // The overview shown on a market's tab; the summary of that market is the current one.
    CSelfAccountBase* open(int market)
    {
        // A second call replaces the first panel. The summary returned belongs to the panel and
        // must not be used after that or after TearDown.
        m_panel = std::make_unique<CPanelSelf>(0, nullptr, services(), true);
        m_panel->resize(1300, 900);
        m_panel->show();
        m_panel->tabs()->setCurrentIndex(market);
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function
        // returning a pointer does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        return m_panel->summary(market);
    }

    // Reads the flag from the data center's record, not from a client. An unknown account or one
    // without a record counts as logged out.
    bool isLoggedIn(const char* number)
    {
        const auto account = m_dataCenter->getAccount(number);
        return account && account->getAccountInfo() && account->getAccountInfo()->is_login();
    }

    // Changes the flag in the record alone, with no request to a client. The account must have
    // been added before, because the lookup is used unchecked.
    void setLogin(const char* number, bool on)
    {
        m_dataCenter->getAccount(number)->updateAccountInfo([on](dc::CAccountInfo& info) { info.set_is_login(on); });
    }

    // As the clients do: the status comes from a thread of their own.
    void emitFromThread(const std::function<void()>& send)
    {
        // The join ends the emission before the caller goes on, so lambdas may capture locals by
        // reference. Slots queued to the GUI thread have not run by then, which is why callers
        // poll with waitFor instead of checking at once.
        std::thread sender(send);
        sender.join();
    }

    // The assertion inside leaves only this helper: on a failed connection the test is marked
    // failed, but its body goes on.
    void connectSocketIo()
    {
        // The callback does nothing, since the state is polled through IsConnected() on the next
        // line.
        m_zhongTai->DoConnect([](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
        ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
    }

    // Stays empty in the test that puts its panel under a recording host, where the host owns the
    // panel.
    std::unique_ptr<CPanelSelf> m_panel;
};

TEST_F(SelfAccountBaseTest, AClosedAccountIsRefusedAndTheBoxGoesBack)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}, {"F1003", "FUTURES", "FUTURES_MARGIN", "CLOSE"}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CSelfAccountBase* summary = open(CPanelSelf::Futures);
    ASSERT_TRUE(summary->isBuilt());
    ASSERT_EQ(summary->accountBox()->count(), 2);
    ASSERT_EQ(summary->accountBox()->itemText(1), QStringLiteral("F1003"));
    CBoxAnswer box;
    // Armed before the index changes: the box comes up and is answered inside setCurrentIndex(),
    // so there is no chance to answer it afterwards.
    box.arm(summary);
    summary->accountBox()->setCurrentIndex(1);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, QStringLiteral("该账户不可用"));
    // A refusal has two sides: the box returns to F1001, and the data center never took F1003 as
    // current.
    EXPECT_EQ(summary->accountBox()->currentIndex(), 0);
    EXPECT_EQ(m_dataCenter->getCurrentFutureAccount()->getAccountInfo()->tradeaccountnumber(), "F1001");
}

// Runs the same switch twice, first cancelled and then confirmed, so the confirmed round also
// shows that cancelling left the summary able to ask again.
TEST_F(SelfAccountBaseTest, ASwitchAwayFromALoggedInAccountAsksThenLogsItOutOnItsClient)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    startClients();
    connectSocketIo();
    // A true result means only that the login was started. The flag in the record turns on when
    // the reply has come, hence the wait.
    ASSERT_TRUE(norva::pylon::ui::startTradeLogin(services(), "F1001", kPassword));
    ASSERT_TRUE(waitFor([&] { return isLoggedIn("F1001"); }));
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CSelfAccountBase* summary = open(CPanelSelf::Futures);
    // Positions are looked up by account number, so the test does not depend on the order in which
    // the box lists them.
    const int a = summary->accountBox()->findText(QStringLiteral("F1001"));
    const int b = summary->accountBox()->findText(QStringLiteral("F9999"));
    ASSERT_EQ(summary->accountBox()->currentIndex(), a);
    ASSERT_FALSE(summary->isLocked());

    CBoxAnswer cancel;
    cancel.arm(summary, QStringLiteral("取消"));
    summary->accountBox()->setCurrentIndex(b);
    ASSERT_TRUE(cancel.seen);
    EXPECT_EQ(cancel.text, QStringLiteral("如需切换账号，请登出当前账户?"));
    EXPECT_EQ(summary->accountBox()->currentIndex(), a);
    QTest::qWait(300);
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "LOGOUT_REQ").empty());
    EXPECT_TRUE(isLoggedIn("F1001"));

    CBoxAnswer ok;
    ok.arm(summary, QStringLiteral("确定"));
    summary->accountBox()->setCurrentIndex(b);
    ASSERT_TRUE(ok.seen);
    // The choice waits for the logout without holding the GUI thread.
    EXPECT_TRUE(summary->switchPending());
    // The current account moves only after the logout: still F1001 here, F9999 once
    // switchPending() has dropped.
    EXPECT_EQ(m_dataCenter->getCurrentFutureAccount()->getAccountInfo()->tradeaccountnumber(), "F1001");
    const json logout = m_omsPeer->waitCarrier("cmd", "LOGOUT_REQ");
    ASSERT_TRUE(logout.is_object());
    EXPECT_EQ(logout["inner"].value("account", ""), "F1001");
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "LOGOUT_REQ").empty());
    ASSERT_TRUE(waitFor([&] { return !summary->switchPending(); }));
    EXPECT_EQ(summary->currentAccountIndex(), b);
    EXPECT_EQ(summary->accountBox()->currentIndex(), b);
    EXPECT_EQ(m_dataCenter->getCurrentFutureAccount()->getAccountInfo()->tradeaccountnumber(), "F9999");
    EXPECT_TRUE(waitFor([&] { return !isLoggedIn("F1001"); }));
    // F9999 was never logged in, so the summary locks as soon as it becomes the account shown.
    EXPECT_TRUE(summary->isLocked());
}

// First checks which summaries a status locks, then that a login status makes the futures summary
// look at its own account's flag.
TEST_F(SelfAccountBaseTest, EachSummaryLocksOnlyForItsOwnMarket)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true},
                 {"12345678", "STOCK", "SECURITIES_CASH", "OPEN"},
                 {"M3001", "FOREX", "MT5", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("12345678"));
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    // The login reply needs no password change: the login asks nothing.
    auto reply = std::make_shared<norva::trade_gateway::UsrLoginRsp>();
    m_dataCenter->getAccount("F1001")->setData(dc::recordTypeId<norva::trade_gateway::UsrLoginRsp>(), "F1001", reply);
    startClients();
    open(CPanelSelf::Futures);
    // The position in this array is the market's index and also the column in Case::locked, so the
    // two orders must stay the same.
    CSelfAccountBase* summaries[] = {m_panel->summary(0), m_panel->summary(1), m_panel->summary(2),
                                     m_panel->summary(3)};
    // Returns a fresh snapshot of all four locks, so that each poll compares the whole row and a
    // lock on a neighbouring market fails the case too.
    const auto locks = [&] {
        std::vector<bool> out;
        for (CSelfAccountBase* summary : summaries) {
            out.push_back(summary->isLocked());
        }
        return out;
    };
    // The statuses come in pairs, one sent as a connection status and one as a login status: 2 and
    // 14 lock futures, 3 and 15 both stock markets, 4 and 16 forex.
    struct Case
    {
        int status;
        bool connect;
        std::vector<bool> locked;  // Hong Kong, US, futures, forex
    } cases[] = {
        {2, true, {false, false, true, false}},   {14, false, {false, false, true, false}},
        {3, true, {true, true, false, false}},    {15, false, {true, true, false, false}},
        {4, true, {false, false, false, true}},   {16, false, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        // Locks stay on between cases. Status 2 leaves futures locked, for example, while status 3
        // expects it open, so each case starts with all four unlocked.
        for (CSelfAccountBase* summary : summaries) {
            summary->setLocked(false);
        }
        const auto status = static_cast<bz::EInitAccStatus>(c.status);
        emitFromThread([&] {
            // All six statuses leave through the OMS client, so the summaries must tell the market
            // from the status value and not from the sender.
            if (c.connect) {
                emit m_oms->sigConnectStatus(status, QString());
            } else {
                emit m_oms->sigLoginStatus(status, QString());
            }
        });
        EXPECT_TRUE(waitFor([&] { return locks() == c.locked; }, 5000)) << c.status;
    }
    // A login of another market leaves the futures summary as its own account is.
    CSelfAccountBase* futures = summaries[CPanelSelf::Futures];
    // F1001 is out, the stock account is in, and the summary is unlocked by hand. A summary that
    // took the login status at its word would stay open; it has to read F1001's flag and lock.
    setLogin("F1001", false);
    setLogin("12345678", true);
    futures->setLocked(false);
    emitFromThread([&] { emit m_zhongTai->sigLoginStatus(bz::IAS_LOGGED_IN, QString()); });
    EXPECT_TRUE(waitFor([&] { return futures->isLocked(); }, 5000));
    // The flag is set before the status goes out, because the summary reads it when the status
    // arrives. The same status now unlocks.
    setLogin("F1001", true);
    emitFromThread([&] { emit m_oms->sigLoginStatus(bz::IAS_LOGGED_IN, QString()); });
    EXPECT_TRUE(waitFor([&] { return !futures->isLocked(); }, 5000));
}

TEST_F(SelfAccountBaseTest, TheLoginFormShowsWhatTheClientsReport)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    startClients();
    CSelfAccountBase* summary = open(CPanelSelf::Futures);
    // Not logged in: the futures tab lays the form over the summary.
    ASSERT_TRUE(summary->loginOverlayShown());
    ASSERT_TRUE(summary->loginForm()->isVisible());
    EXPECT_EQ(summary->loginForm()->id(), 2203);
    norva::pylon::ui::setTradeLoginOrigin(2);
    QLabel* tip = summary->loginForm()->tipLabel();
    // The description is split at "#". "Error.InactiveUserLogin#账户未激活" has two parts, so the
    // second becomes the tip and the link offers a reset. Without two filled parts, the whole text
    // is shown and the link is the one for a forgotten password.
    struct Case
    {
        const char* description;
        const char* tip;
        bool forgotLink;
    } cases[] = {
        {"Error.InactiveUserLogin#账户未激活", "账户未激活", false},
        {"登录失败,原因:密码错误", "登录失败,原因:密码错误", true},
        // One part once the empty one is dropped: an ordinary failure text.
        {"#Error.InactiveUserLogin", "#Error.InactiveUserLogin", true},
    };
    for (const Case& c : cases) {
        emitFromThread([&] { emit m_oms->sigLoginStatus(bz::IAS_LOGIN_FAILED, QString::fromUtf8(c.description)); });
        // The tip differs in each case, so this wait cannot be met by the text left from the case
        // before. Once it holds, the status has been handled and the link can be read.
        EXPECT_TRUE(waitFor([&] { return tip->text() == QString::fromUtf8(c.tip); }, 5000)) << c.description;
        EXPECT_EQ(summary->loginForm()->passwordLinkMode(), c.forgotLink) << c.description;
        EXPECT_EQ(summary->loginForm()->resetLink()->text(),
                  c.forgotLink ? QStringLiteral("忘记密码?") : QStringLiteral("重置密码?"))
            << c.description;
    }

    // 9 on a futures account: the verification form in place of the login form until a logout.
    emitFromThread([&] { emit m_oms->sigLoginStatus(bz::IAS_FUTURE_VERIFY, QStringLiteral("请输入验证码")); });
    ASSERT_TRUE(waitFor([&] { return summary->verificationForm()->isVisible(); }, 5000));
    EXPECT_FALSE(summary->loginForm()->isVisible());
    EXPECT_TRUE(summary->loginOverlayShown());
    // The need for a code is also noted per account outside the summary. The logout status further
    // down has to remove that note again.
    EXPECT_EQ(norva::pylon::ui::verificationRequiredAccounts().count("F1001"), 1u);
    EXPECT_EQ(summary->verificationForm()->messageText()->text(), QStringLiteral("请输入验证码"));
    // The form's code goes to the client that serves the account.
    summary->handleMsg(5000033, CSelfAccountBase::VerificationId, 0, QStringLiteral(" 123456 "), nullptr);
    // The code was given with blanks around it, " 123456 ", and must arrive trimmed.
    const json code = m_omsPeer->waitCarrier("cmd", "SET_VERTIFICATE_CODE_REQ");
    ASSERT_TRUE(code.is_object());
    EXPECT_EQ(code["inner"].value("vertificateCode", ""), "123456");
    emitFromThread([&] { emit m_oms->sigLoginStatus(bz::IAS_FUTURE_LOGGED_OUT, QString()); });
    EXPECT_TRUE(waitFor([&] { return norva::pylon::ui::verificationRequiredAccounts().empty(); }, 5000));

    // Off its tab the futures summary shows nothing of it.
    summary->loginForm()->setTipText(QString());
    // The tip was emptied just before, so text found in it later could only come from the failure
    // sent while Hong Kong is the current tab.
    m_panel->tabs()->setCurrentIndex(CPanelSelf::HongKong);
    emitFromThread([&] { emit m_oms->sigLoginStatus(bz::IAS_LOGIN_FAILED, QStringLiteral("登录失败,原因:x")); });
    QTest::qWait(300);
    EXPECT_TRUE(m_panel->summary(CPanelSelf::Futures)->loginForm()->tipLabel()->text().isEmpty());
}

TEST_F(SelfAccountBaseTest, TheFormsMessagesEndAtTheirSummary)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    norva::test::CRecordingHost host;
    // The host is the parent and deletes the panel. As a local it goes at the end of the test
    // body, before the fixture's services are torn down.
    auto* panel = new CPanelSelf(0, &host, services(), true);
    host.resize(1300, 900);
    panel->resize(1300, 900);
    host.show();
    panel->tabs()->setCurrentIndex(CPanelSelf::Futures);
    CSelfAccountBase* summary = panel->summary(CPanelSelf::Futures);
    ASSERT_TRUE(summary->loginOverlayShown());
    // Drops what building the panel and changing the tab sent up, so the checks at the end see
    // only the three messages delivered below.
    host.clear();
    // The window above switches its view on a login sent by its own form: not on this one's.
    summary->loginForm()->deliverMsg(5000000, 2203, 0, QString(), nullptr);
    summary->verificationForm()->deliverMsg(5000033, CSelfAccountBase::VerificationId, 0, QStringLiteral("1"), nullptr);
    // This message closes the overlay, which shows that the summary acted on it and that it was
    // not merely lost on the way to the host.
    summary->loginForm()->deliverMsg(5000001, 2203, 0, QString(), nullptr);
    EXPECT_FALSE(summary->loginOverlayShown());
    EXPECT_TRUE(host.of(5000000).empty());
    EXPECT_TRUE(host.of(5000001).empty());
    EXPECT_TRUE(host.of(5000033).empty());
}

// Runs the expiry question twice on one stored reply: closing it renews the date, accepting it
// opens the dialog. The log is checked over both rounds.
TEST_F(SelfAccountBaseTest, AStockPasswordExpiringTodayAsksAndOnlyTheStoreGetsTheForcedCopy)
{
    addAccounts({{"12345678", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
    m_dataCenter->setCurrentAccount(std::string("12345678"));
    startClients();
    connectSocketIo();
    auto reply = std::make_shared<norva::ayers_gateway::ClientAuthRsp>();
    reply->set_client_acc_code("12345678");
    reply->set_client_acc_name("CHAN TAI MAN");
    // The session number and the holder's name are there to be searched for in the log at the end.
    reply->set_session_no(987654321);
    reply->set_alert_change_pwd(true);
    // Taken from the data center's own day, so the password expires today whenever the test runs.
    reply->set_pwd_expiry_date(dc::dataCenterToday().toString("yyyy-MM-dd").toStdString());
    const int type = dc::recordTypeId<norva::ayers_gateway::ClientAuthRsp>();
    const auto store = m_dataCenter->getAccount("12345678");
    // The test keeps its own pointer to the reply, as any other holder might. Through it the last
    // part can tell a changed copy from a change made in place.
    store->setData(type, "12345678", reply);
    CSelfAccountBase* summary = open(CPanelSelf::HongKong);
    ASSERT_TRUE(summary->isCurrentSummary());
    // Attached before the first showTradeDlg(), because the lines of both calls are counted.
    auto capture = CLogCapture::attach();

    // Closed with the window's button: the password date is extended and no dialog opens.
    bool closed = false;
    // Set up before showTradeDlg(), which returns only when the box is gone. The handler runs
    // meanwhile, and the flag it sets proves that its checks were made at all.
    whenReady(summary, [] { return modal<uicore::CMessageBox>() != nullptr; }, [&] {
        auto* box = modal<uicore::CMessageBox>();
        EXPECT_EQ(box->textWidget()->text(), QStringLiteral("您的密码即将过期,是否前往修改密码?"));
        QStringList captions;
        for (auto* button : box->buttons()) {
            captions << button->text();
        }
        EXPECT_EQ(captions, (QStringList{"去修改", "不修改"}));
        closed = true;
        box->closeButton()->click();
    });
    summary->showTradeDlg(CSelfAccountBase::SecuritiesDialog, true);
    ASSERT_TRUE(closed);
    EXPECT_EQ(summary->changePasswordDialog(), nullptr);
    const json renewal = m_trade->waitCarrier("cmd /stock", "UPDATE_PWD_DATE_REQ");
    EXPECT_TRUE(renewal.is_object());

    // "去修改": the store holds a forced copy, the reply others hold stays, and the dialog opens.
    CBoxAnswer change;
    change.arm(summary, QStringLiteral("去修改"));
    bool dialog = false;
    // Waits for the dialog's type, so the message box shown before it does not set this off. The
    // type is read while the dialog is up, and reject() then lets showTradeDlg() return.
    whenReady(summary, [] { return modal<CChangeTradePwdDialog>() != nullptr; }, [&] {
        dialog = modal<CChangeTradePwdDialog>()->accountType() == CChangeTradePwdDialog::Securities;
        modal<CChangeTradePwdDialog>()->reject();
    });
    summary->showTradeDlg(CSelfAccountBase::SecuritiesDialog, true);
    ASSERT_TRUE(change.seen);
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(reply->force_change_pwd());
    const auto stored = store->getDataAs<norva::ayers_gateway::ClientAuthRsp>(type, "12345678");
    ASSERT_TRUE(stored);
    // A different object with the flag set, next to the old one without it: the store was given a
    // copy, and holders of the earlier reply see no change.
    EXPECT_NE(stored, reply);
    EXPECT_TRUE(stored->force_change_pwd());
    // The one request is from the first round. Choosing to change the password must not extend its
    // date as well.
    EXPECT_EQ(m_trade->carriers("cmd /stock", "UPDATE_PWD_DATE_REQ").size(), 1u);

    // The reply is logged by its password fields only: no session, no holder's name.
    int logged = 0;
    for (const std::string& line : capture->finish()) {
        if (line.find("TRADE_STOCKS_BTN_ID") == std::string::npos) {
            continue;
        }
        ++logged;
        EXPECT_NE(line.find("alert_change_pwd"), std::string::npos) << line;
        EXPECT_NE(line.find("pwd_expiry_date"), std::string::npos) << line;
        EXPECT_EQ(line.find("987654321"), std::string::npos) << line;
        EXPECT_EQ(line.find("CHAN"), std::string::npos) << line;
        // The field name is searched for too, which catches a session logged in some other format
        // than the plain number.
        EXPECT_EQ(line.find("session"), std::string::npos) << line;
    }
    // One line for each of the two showTradeDlg() calls. Without the count, a loop that matched no
    // line would pass.
    EXPECT_EQ(logged, 2);
}

TEST_F(SelfAccountBaseTest, AFuturesReplyThatNeedsNoChangeOpensNothingAndAMissingOneOpensTheDialog)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false, true}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CSelfAccountBase* summary = open(CPanelSelf::Futures);
    auto reply = std::make_shared<norva::trade_gateway::UsrLoginRsp>();
    reply->set_is_need_mod_pwd(false);
    m_dataCenter->getAccount("F1001")->setData(dc::recordTypeId<norva::trade_gateway::UsrLoginRsp>(), "F1001", reply);
    summary->showTradeDlg(CSelfAccountBase::FuturesDialog, true);
    EXPECT_EQ(summary->changePasswordDialog(), nullptr);
    // An unknown kind does nothing.
    summary->showTradeDlg(1004, false);
    EXPECT_EQ(summary->changePasswordDialog(), nullptr);
    int kind = 0;
    whenReady(summary, [] { return modal<CChangeTradePwdDialog>() != nullptr; }, [&] {
        kind = modal<CChangeTradePwdDialog>()->accountType();
        modal<CChangeTradePwdDialog>()->reject();
    });
    // With the reply gone there is nothing to say that no change is needed, so the same call that
    // opened nothing above now opens the dialog.
    m_dataCenter->getAccount("F1001")->clearData(dc::recordTypeId<norva::trade_gateway::UsrLoginRsp>());
    summary->showTradeDlg(CSelfAccountBase::FuturesDialog, true);
    EXPECT_EQ(kind, CChangeTradePwdDialog::Futures);
}

// The main window's panel table wires the account panel by signature: every row resolves on it.
TEST(SelfPanelLinksTest, EveryLinkOfTheAccountRowResolvesOnThePanel)
{
    // Needs only the static meta-object, so no panel or fixture is built. Comparing with an empty
    // list makes a failure print the links that did not resolve.
    EXPECT_EQ(norva::pylon::ui::unresolvedPanelLinks(QStringLiteral("act"), CPanelSelf::staticMetaObject),
              QStringList());
}

}  // namespace self_base_test
