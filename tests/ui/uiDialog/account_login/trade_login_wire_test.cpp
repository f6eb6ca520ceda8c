// What the trade-account forms send, decoded at the stand-ins: the login of each market on the
// client that serves it, and the trade-password resets with their answers.
#include <QTest>
#include <QTimer>

#include "ayers_data.pb.h"

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_host.h"
#include "trade_login_fixture.h"
#include "ui/uiDialog/account_login/forget_psw_future.h"
#include "ui/uiDialog/account_login/forget_psw_stocks.h"
#include "ui/uiDialog/account_login/trade_account_login_new_widget.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"

namespace trade_login_test {
namespace {

using norva::pylon::ui::CForgetPswFuture;
using norva::pylon::ui::CForgetPswStocks;
using norva::pylon::ui::CTradeAccountLoginNewWidget;
using norva::pylon::ui::CTradeAccountLoginWidget;
using norva::pylon::ui::CTradeLoginFormBase;
using norva::test::CRecordingHost;

// Sends the press and the release straight to the widget at its middle, so the caller needs no
// screen position.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Finds the row by its item data, which begins with the account number and two spaces. The spaces
// end the number: looking for "F12" does not stop at a row that begins "F123  ". Without a match
// the answer is -1, and the tests hand it on unchecked, so a missing account shows up in their
// later checks.
int indexOf(const CTradeAccountLoginWidget& form, const QString& number)
{
    for (int i = 0; i < form.accountBox()->count(); ++i) {
        if (form.accountBox()->itemData(i).toString().startsWith(number + "  ")) {
            return i;
        }
    }
    return -1;
}

class TradeLoginWireTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        // The base part comes first: startClients() hands the event loop, the data center and the
        // user it makes to both clients.
        TradeLoginTest::SetUp();
        startClients();
    }
};

TEST_F(TradeLoginWireTest, EachAccountLogsInOnTheClientThatServesIt)
{
    // The two flags are connectGts and omsAccount. F123 has both and is expected on the OMS link.
    // F124 has omsAccount alone and still goes to the /futures namespace, so that flag by itself
    // does not move a login to the OMS link.
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F124", "FUTURES", "FUTURES_MARGIN", "OPEN", false, true},
                 {"S456", "STOCK", "SECURITIES_MARGIN", "OPEN"},
                 {"M789", "FOREX", "MT5", "OPEN"}});
    struct Case
    {
        const char* account;
        // Submits with the Return key instead of the button, so both ways are covered across the
        // cases.
        bool byReturn;
        bool oms;
        const char* prefix;  // the stand-in's report
        const char* type;
        // The futures logins name the account "account", the stock and MT5 ones "client_acc_code";
        // MT5 also differs in the name of its password field.
        const char* accountField;
        const char* passwordField;
    };
    const Case cases[] = {
        {"F123", false, true, "cmd", "LOGIN_REQ", "account", "pwd"},
        {"F124", true, false, "cmd /futures", "LOGIN_REQ", "account", "pwd"},
        {"S456", false, false, "cmd /stock", "CLIENT_AUTH_REQ", "client_acc_code", "pwd"},
        {"M789", true, false, "cmd /mt5", "LOGIN_REQ", "client_acc_code", "password"},
    };
    for (const Case& c : cases) {
        CRecordingHost host;
        // The 31 is the value expected back as w in the message the host records below.
        auto* form = new CTradeAccountLoginWidget(31, 3, &host, services());
        host.resize(400, 300);
        host.show();
        // A -1 from indexOf() would leave the wrong account selected; the assertion on the next
        // line stops the test before a password is typed for it.
        form->setCurrentAccountIndex(indexOf(*form, c.account));
        ASSERT_EQ(form->getCurrentAccount(), c.account);
        form->passwordField()->setFocus();
        QTest::keyClicks(form->passwordField(), kPassword);
        if (c.byReturn) {
            QTest::keyClick(form->passwordField(), Qt::Key_Return);
        } else {
            click(form->loginButton());
        }
        CReportingPeer& peer = c.oms ? *m_omsPeer : *m_trade;
        // Runs the event loop while waiting and gives a null json after the time is up. The
        // is_object() assertion has to come before cmd["inner"], because indexing a const json by
        // a key it lacks is undefined.
        const json cmd = peer.waitCarrier(c.prefix, c.type);
        ASSERT_TRUE(cmd.is_object()) << c.account;
        EXPECT_EQ(cmd["inner"].value(c.accountField, ""), c.account);
        EXPECT_EQ(cmd["inner"].value(c.passwordField, ""), kPassword);
        // The host is new in each pass, so the single message counted here belongs to this login.
        const auto sent = host.of(5000000);
        ASSERT_EQ(sent.size(), 1u) << c.account;
        EXPECT_EQ(sent[0].w, 31u);
    }
    // Each login went to its own gateway only.
    EXPECT_EQ(m_omsPeer->carriers("cmd", "LOGIN_REQ").size(), 1u);
    EXPECT_EQ(m_trade->carriers("cmd /futures", "LOGIN_REQ").size(), 1u);
    EXPECT_EQ(m_trade->carriers("cmd /futures", "LOGIN_REQ")[0]["inner"].value("account", ""), "F124");
}

// The dialog the reset link opens, as the form's owner sees it, closed with Cancel.
struct COpened
{
    // Stays empty when no dialog came or an unexpected one did, so a comparison with "stocks" or
    // "future" fails.
    QString kind;
    // Filled from the stocks dialog alone; for the futures one it stays empty, which is what the
    // F124 case expects.
    std::string market;
    QString account;
};

// The click on the link does not return while the dialog runs its modal loop, so the callback must
// be armed beforehand. It fires inside that loop, fills opened through the reference and closes
// the dialog, after which the click returns.
COpened openReset(CTradeLoginFormBase* form, QWidget* context)
{
    COpened opened;
    whenReady(context, [] { return QApplication::activeModalWidget() != nullptr; }, [&opened] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (auto* stocks = qobject_cast<CForgetPswStocks*>(dialog)) {
            opened = {"stocks", stocks->accountType(), stocks->account()};
            click(stocks->cancelButton());
        } else if (auto* future = qobject_cast<CForgetPswFuture*>(dialog)) {
            opened.kind = "future";
            click(future->okButton());
        } else {
            // An unknown dialog is reported and also closed, since the modal loop would otherwise
            // keep the test waiting.
            ADD_FAILURE() << "unexpected modal " << dialog->metaObject()->className();
            dialog->close();
        }
    });
    // The button takes one click in 150 ms.
    QTest::qWait(200);
    click(form->resetLink());
    return opened;
}

// Opens the reset from two forms for four accounts in three languages. The captions change with
// the language while the expected dialog does not, so a choice made by caption text would fail in
// at least one pass.
TEST_F(TradeLoginWireTest, TheResetLinkGoesByTheAccountsMarketUnderEveryLanguage)
{
    // F124 has both flags off and is the one account here that gets the futures dialog. With
    // omsAccount on and connectGts off, as in the next test, a futures account gets the stocks
    // dialog.
    addAccounts({{"F123", "FUTURES", "FUTURES_DAYTRADING_MARGIN", "OPEN", true, true},
                 {"F124", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false},
                 {"S456", "STOCK", "SECURITIES_MARGIN", "OPEN"},
                 {"M789", "FOREX", "MT5", "OPEN"}});
    struct Case
    {
        const char* account;
        const char* kind;
        // The account type the dialog is given, not the stored market: a securities account is
        // stored as "STOCK" but passes an empty text.
        const char* market;
    };
    const Case cases[] = {
        {"F123", "stocks", "FUTURES"},
        {"F124", "future", ""},
        {"S456", "stocks", ""},
        {"M789", "stocks", "FOREX"},
    };
    for (const char* language : {"zh_CN", "zh_HK", "en_US"}) {
        // Installed before the forms are built, so that texts they take during construction are in
        // this language too.
        useLanguage(language);
        CRecordingHost host;
        auto* form = new CTradeAccountLoginWidget(1, 3, &host, services());
        // The trade panel's mask, its caption as the panel builds it in this language.
        auto* mask = new CTradeAccountLoginNewWidget(2210, 3, &host, services());
        // Puts the mask below the login form, so the two do not overlap in the 400 by 700 host.
        mask->move(0, 300);
        host.resize(400, 700);
        host.show();
        for (const Case& c : cases) {
            const auto info = m_dataCenter->getAccount(c.account)->getAccountInfo();
            const QString caption = norva::pylon::tradehelper::getAccTypeText(info->tradeaccounttype());
            form->setCurrentAccountIndex(indexOf(*form, c.account));
            // Takes the translated caption and the number; getCurrentAccount() must give back the
            // number alone.
            mask->setAccount({caption, c.account});
            ASSERT_EQ(mask->getCurrentAccount(), c.account);
            EXPECT_EQ(mask->isForexAccount(), std::string(c.market) == "FOREX") << language << " " << c.account;
            // The casts give both list entries one type, which a braced list in a range loop
            // needs.
            for (CTradeLoginFormBase* f : {static_cast<CTradeLoginFormBase*>(form), static_cast<CTradeLoginFormBase*>(mask)}) {
                const COpened opened = openReset(f, &host);
                EXPECT_EQ(opened.kind, c.kind) << language << " " << c.account;
                EXPECT_EQ(opened.market, c.market) << language << " " << c.account;
                if (opened.kind == "stocks") {
                    EXPECT_EQ(opened.account, c.account);
                }
            }
            // The market of the F124 case is empty because its dialog reports none, so the second
            // condition is what brings that futures account into this check.
            if (std::string(c.market) == "FUTURES" || std::string(c.kind) == "future") {
                // The futures branch makes the account current.
                EXPECT_EQ(m_dataCenter->getCurrentFutureAccount()->getAccountInfo()->tradeaccountnumber(), c.account);
            }
        }
        // Cancelled resets lock nothing.
        EXPECT_TRUE(form->resetLink()->isEnabled());
    }
    // The translator of the loop's last pass, en_US, is still installed here.
    EXPECT_EQ(norva::pylon::tradehelper::getAccTypeText("FUTURES_DAYTRADING_MARGIN"), "Futures Day Trading");
    useLanguage("zh_HK");
    EXPECT_EQ(norva::pylon::tradehelper::getAccTypeText("FUTURES_DAYTRADING_MARGIN"), "期貨日內交易");
}

// Confirms the reset of account on a form and gives the carrier the stand-in decoded.
struct CResetRun
{
    json cmd;
};

TEST_F(TradeLoginWireTest, EachResetReachesItsGatewayAndOnlyItsOwnAnswerIsShown)
{
    // F126, F125 and S457 are the competing accounts for F123, F124 and S456; M789 runs without
    // one.
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F126", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F124", "FUTURES", "FUTURES_MARGIN", "OPEN", false, true},
                 {"F125", "FUTURES", "FUTURES_MARGIN", "OPEN", false, true},
                 {"S456", "STOCK", "SECURITIES_MARGIN", "OPEN"},
                 {"S457", "STOCK", "SECURITIES_CASH", "OPEN"},
                 {"M789", "FOREX", "MT5", "OPEN"}});
    struct Case
    {
        const char* account;
        const char* other;    // another owner's reset of this market in flight, answered first
        bool oms;
        const char* nsp;      // the socket.io namespace; "" for the OMS link
        const char* accountField;
        // Fields expected besides the account. Their number also explains the size checks below:
        // one account field plus e-mail and mobile makes 3 for stock, plus e-mail alone makes 2
        // for futures.
        std::vector<std::pair<const char*, const char*>> fields;
        // The spelling differs by protocol, "ResetPasswordRsp" for MT5 and stock and
        // "ResetPassWordRsp" for both futures routes, so it cannot be shared.
        const char* replyName;
    };
    const Case cases[] = {
        {"M789", nullptr, false, "/mt5", "client_acc_code", {}, "ResetPasswordRsp"},
        {"S456", "S457", false, "/stock", "client_acc_code",
         {{"email", "chan@example.hk"}, {"mobile", "85261234567"}}, "ResetPasswordRsp"},
        {"F124", "F125", false, "/futures", "account", {{"email", "chan@example.hk"}}, "ResetPassWordRsp"},
        {"F123", "F126", true, "", "account", {{"email", "chan@example.hk"}}, "ResetPassWordRsp"},
    };
    // As the middle office's account list leaves it: a current account of each market, where the
    // clients file their answers.
    m_dataCenter->setCurrentAccount("M789");
    m_dataCenter->setCurrentAccount("S456");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        // The order-management account was never logged in: the reset opens the link itself.
        CRecordingHost host;
        auto* form = new CTradeAccountLoginWidget(1, 3, &host, services());
        host.resize(400, 300);
        host.show();
        form->setCurrentAccountIndex(indexOf(*form, c.account));
        // Armed before the click on the link, which blocks in the modal loop until this callback
        // presses OK. The e-mail is expected to be filled in already from the user's record.
        whenReady(&host, [] { return modal<CForgetPswStocks>() != nullptr; }, [] {
            auto* stocks = modal<CForgetPswStocks>();
            EXPECT_EQ(stocks->emailLine()->text(), "chan@example.hk");
            click(stocks->okButton());
        });
        click(form->resetLink());
        // The dialog object outlives its modal loop: the request is still open, and the answer has
        // to find this object later.
        CForgetPswStocks* ours = form->stocksResetDialog();
        ASSERT_NE(ours, nullptr);
        // A confirmed reset locks the link.
        EXPECT_EQ(form->resetLink()->text(), "60秒后可重置");
        EXPECT_FALSE(form->resetLink()->isEnabled());

        CReportingPeer& peer = c.oms ? *m_omsPeer : *m_trade;
        const std::string prefix = c.oms ? "cmd" : std::string("cmd ") + c.nsp;
        const json cmd = peer.waitCarrier(prefix, "RESET_PWD_REQ");
        ASSERT_TRUE(cmd.is_object());
        const json inner = cmd["inner"];
        ASSERT_TRUE(inner.is_object()) << cmd.dump();
        EXPECT_EQ(inner.value(c.accountField, ""), c.account);
        for (const auto& field : c.fields) {
            EXPECT_EQ(inner.value(field.first, ""), field.second) << field.first;
        }
        if (std::string(c.nsp) == "/mt5") {
            // The main password: proto3 leaves the zero value off the wire.
            EXPECT_EQ(inner.value("password_type", "USER_PASS_MAIN"), "USER_PASS_MAIN");
        } else if (std::string(c.nsp) == "/stock") {
            EXPECT_EQ(inner.size(), 3u);
        } else {
            EXPECT_EQ(inner.size(), 2u);
        }
        // Sends the series_id of the request back, which ties the answer to one of two requests
        // that may be open together. The MT5 answer carries just the account, the others a ret
        // with code 0 as well.
        const auto reply = [&](const json& request, const std::string& account) {
            const std::string seriesId = request["carrier"].value("series_id", "0");
            const json answer = std::string(c.nsp) == "/mt5"
                                    ? json{{"client_acc_code", account}}
                                    : json{{c.accountField, account}, {"ret", {{"code", 0}}}};
            if (c.oms) {
                // The OMS command has no namespace element; apart from that both commands have the
                // same order.
                ASSERT_TRUE(peer.tell({"reply", seriesId, json::object(), "RESET_PWD_RSP", c.replyName, answer}));
            } else {
                ASSERT_TRUE(peer.tell({"reply", c.nsp, seriesId, json::object(), "RESET_PWD_RSP", c.replyName, answer}));
            }
        };
        // Declared outside the branch so that the competing dialog still exists when the form's
        // own answer arrives.
        std::unique_ptr<CForgetPswStocks> other;
        if (c.other != nullptr) {
            // Another owner's reset of the same market, answered first: only that owner shows it.
            other = std::make_unique<CForgetPswStocks>(nullptr, services());
            other->setAccount(c.other);
            // Takes the type from the form's dialog, so both requests go the same way.
            other->setAccountType(ours->accountType());
            // Confirms without exec(), so no modal loop holds up the test.
            other->handleMsg(5, CForgetPswStocks::OkId, 0, QString(), nullptr);
            const json otherCmd = peer.waitCarrier(prefix, "RESET_PWD_REQ", 1);
            ASSERT_TRUE(otherCmd.is_object());
            EXPECT_EQ(otherCmd["inner"].value(c.accountField, ""), c.other);
            CBoxWatch otherBox;
            otherBox.arm(&host);
            reply(otherCmd, c.other);
            ASSERT_TRUE(waitFor([&] { return otherBox.seen; }));
            EXPECT_EQ(otherBox.parent, other.get());
            // The competing answer must not have ended this form's own wait.
            EXPECT_TRUE(ours->isRequestPending());
        }
        CBoxWatch box;
        box.arm(&host);
        reply(cmd, c.account);
        ASSERT_TRUE(waitFor([&] { return box.seen; }));
        EXPECT_EQ(box.parent, ours);
        EXPECT_EQ(box.title, "提示");
        EXPECT_EQ(box.text, "密码已重置成功，请注意查收邮件");
        EXPECT_FALSE(ours->isRequestPending());
        // The answer unlocked the shown form's link.
        EXPECT_TRUE(form->resetLink()->isEnabled());
        // A second answer shows nothing.
        CBoxWatch second;
        // Nothing should trigger this watch. Its timer is a child of host and goes away with it at
        // the end of the pass.
        second.arm(&host);
        auto again = std::make_shared<norva::ayers_gateway::ResetPasswordRsp>();
        // The account is the form's own, so a mismatch in the number cannot be what keeps the box
        // away.
        again->set_client_acc_code(c.account);
        ours->slotDealResetPwdRsp(again);
        // Long enough for several ticks of the watch's 20 ms timer.
        QTest::qWait(100);
        EXPECT_FALSE(second.seen);
    }
}

// Two forms wait on the order-management link: each failure reaches only the form of its account.
TEST_F(TradeLoginWireTest, AFailedResetShowsTheClientsReasonInItsOwnFormOnly)
{
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F126", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    CRecordingHost host;
    host.show();
    // Both dialogs are confirmed through handleMsg() and never run modally, so the two requests
    // can be open at once.
    CForgetPswStocks first(nullptr, services());
    first.setAccount("F123");
    first.setAccountType("FUTURES");
    CForgetPswStocks second(nullptr, services());
    second.setAccount("F126");
    second.setAccountType("FUTURES");
    first.handleMsg(5, CForgetPswStocks::OkId, 0, QString(), nullptr);
    second.handleMsg(5, CForgetPswStocks::OkId, 0, QString(), nullptr);
    const json one = m_omsPeer->waitCarrier("cmd", "RESET_PWD_REQ");
    const json two = m_omsPeer->waitCarrier("cmd", "RESET_PWD_REQ", 1);
    ASSERT_TRUE(one.is_object() && two.is_object());
    // Picks the carrier by its account, so the test does not depend on which request arrived
    // first. If neither is for F126, two is taken and the assertion below stops the test.
    const json& f126 = one["inner"].value("account", "") == "F126" ? one : two;
    ASSERT_EQ(f126["inner"].value("account", ""), "F126");

    CBoxWatch box;
    box.arm(&host);
    // The third element carries the failure here, where the successful replies pass an empty
    // object. nlohmann turns the list of two key and value pairs into an object with code 5 and
    // the message; no reply name or body follows.
    ASSERT_TRUE(m_omsPeer->tell({"reply", f126["carrier"].value("series_id", "0"),
                                 {{"code", 5}, {"msg", "no e-mail"}}, "RESET_PWD_RSP"}));
    ASSERT_TRUE(waitFor([&] { return box.seen; }));
    EXPECT_EQ(box.parent, &second);
    EXPECT_EQ(box.title, "提示");
    // Compares the fixed beginning alone and leaves the reason after it open.
    EXPECT_TRUE(box.text.startsWith("修改失败,原因:")) << box.text.toStdString();
    EXPECT_FALSE(second.isRequestPending());
    EXPECT_TRUE(first.isRequestPending());
    // Nothing went on the socket.io link instead, nor twice on this one.
    QTest::qWait(200);
    // The wait before this gives a late or repeated request time to arrive; two in total means one
    // for each dialog.
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "RESET_PWD_REQ").empty());
    EXPECT_EQ(m_omsPeer->carriers("cmd", "RESET_PWD_REQ").size(), 2u);
}

// Runs the same dialog twice, first cancelled and then confirmed, and counts the requests after
// both.
TEST_F(TradeLoginWireTest, CancelSendsNothingAndASecuritiesResetNeedsNoFuturesAccount)
{
    // A securities user without any futures account.
    addAccounts({{"S456", "STOCK", "SECURITIES_MARGIN", "OPEN"}});
    // As after any trade login: the socket.io link is up (a request while it is down fails at once).
    m_zhongTai->DoConnect([](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
    // DoConnect() is given an empty callback, so the test watches the connection state itself.
    ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
    CForgetPswStocks dialog(nullptr, services());
    dialog.setAccount("S456");
    dialog.setAccountType("");
    // Armed before exec(), which does not return until the button is clicked from inside its loop.
    whenReady(&dialog, [&dialog] { return dialog.isVisible(); }, [&dialog] { click(dialog.cancelButton()); });
    // exec() gives 103 after Cancel and 102 after OK.
    EXPECT_EQ(dialog.exec(), 103);
    EXPECT_FALSE(dialog.isRequestPending());
    whenReady(&dialog, [&dialog] { return dialog.isVisible(); }, [&dialog] { click(dialog.okButton()); });
    EXPECT_EQ(dialog.exec(), 102);
    const json cmd = m_trade->waitCarrier("cmd /stock", "RESET_PWD_REQ");
    ASSERT_TRUE(cmd.is_object());
    EXPECT_EQ(cmd["inner"].value("client_acc_code", ""), "S456");
    // A request sent by the cancelled run would make this two.
    EXPECT_EQ(m_trade->carriers("cmd /stock", "RESET_PWD_REQ").size(), 1u);
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "RESET_PWD_REQ").empty());
}

}  // namespace
}  // namespace trade_login_test
