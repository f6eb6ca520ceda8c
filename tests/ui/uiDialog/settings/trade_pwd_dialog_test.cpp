// The trade-password dialog on the real trade clients: which gateway a futures change goes to,
// what the stand-ins decode, the answer and the logout after it; and which answers count.
#include <QElapsedTimer>
#include <QTest>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/settings/change_login_pwd_pages.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiDialog/settings/settings_change_pwd_dialog.h"
#include "ui/uiDialog/settings/settings_safety_widget.h"

namespace trade_login_test {
namespace {

using norva::pylon::ui::CChangeTradePwdDialog;

constexpr char kNewPassword[] = "Aabcdef1";

// Opens the dialog on the login fixture's services and fills it in for the tests. The dialog is
// dropped before the base teardown, so it does not outlast the services it was opened on.
class TradePwdDialogTest : public TradeLoginTest
{
protected:
    void TearDown() override
    {
        m_dialog.reset();
        TradeLoginTest::TearDown();
    }

    // Calling it again replaces the dialog; the new one is built before the old one is destroyed.
    // The market is set before the dialog shows, so the account list is ready for select().
    void open(int market, CChangeTradePwdDialog::Services services)
    {
        m_dialog = std::make_unique<CChangeTradePwdDialog>(nullptr, std::move(services));
        m_dialog->setAccountType(market);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    // Looks the account up by the item's data, not by its shown text. An unknown number gives
    // index -1, which clears the selection and returns false, so callers assert on the result.
    bool select(const QString& number)
    {
        const int index = m_dialog->accountBox()->findData(number);
        m_dialog->accountBox()->setCurrentIndex(index);
        return index >= 0;
    }
    void submit(const QString& oldPassword, const QString& newPassword)
    {
        m_dialog->oldPasswordField()->setText(oldPassword);
        m_dialog->newPasswordField()->setText(newPassword);
        m_dialog->confirmationField()->setText(newPassword);
        // Hands command 104 straight to the handler instead of clicking, so isPending() can be
        // checked as soon as submit() returns.
        m_dialog->handleMsg(norva::pylon::uicore::msg::MsgCommand, 104, 0, QString(), nullptr);
    }
    // An account without a store or without info counts as not logged in, so this can be polled
    // while a login is still under way.
    bool loggedIn(const char* number) const
    {
        const auto store = m_dataCenter->getAccount(number);
        const auto info = store ? store->getAccountInfo() : nullptr;
        return info && info->is_login();
    }

    std::unique_ptr<CChangeTradePwdDialog> m_dialog;
};

// Two futures accounts logged in on different gateways: each change goes by the selected account's
// own is_connect_gts, whichever account is current. The OMS stand-in's yes closes the dialog with
// the success text and logs that account out; a code other than 0 leaves the dialog open.
TEST_F(TradePwdDialogTest, AFuturesChangeGoesToTheSelectedAccountsGateway)
{
    startClients();
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false}});
    // F1001 logs in through the OMS client and F9999 through the socket.io one. Both are logged in
    // before the dialog opens, so the choice of gateway has to come from the selected account.
    m_oms->DoInitLogin("F1001", kPassword, std::string());
    ASSERT_TRUE(waitFor([&] { return loggedIn("F1001"); }));
    m_zhongTai->DoInitLogin("F9999", kPassword, std::string());
    ASSERT_TRUE(waitFor([&] { return loggedIn("F9999"); }));
    open(CChangeTradePwdDialog::Futures, {m_dataCenter, m_zhongTai, m_oms});

    ASSERT_TRUE(select("F1001"));
    CBoxWatch box;
    box.arm(m_dialog.get());
    submit(kPassword, kNewPassword);
    const json change = m_omsPeer->waitCarrier("cmd", "MOD_PWD_REQ");
    ASSERT_TRUE(change.is_object());
    EXPECT_EQ(change["inner"].value("account", ""), "F1001");
    EXPECT_EQ(change["inner"].value("old_pwd", ""), kPassword);
    EXPECT_EQ(change["inner"].value("new_pwd", ""), kNewPassword);
    EXPECT_EQ(change["inner"].value("session_id", ""), "9001");
    ASSERT_TRUE(waitFor([&] { return box.seen; }));
    EXPECT_EQ(box.title, QStringLiteral("提示"));
    EXPECT_EQ(box.text, QStringLiteral("修改期货交易密码成功"));
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(m_dialog->isPending());
    // The logout follows the success and must name the account whose password changed.
    const json logout = m_omsPeer->waitCarrier("cmd", "LOGOUT_REQ");
    ASSERT_TRUE(logout.is_object());
    EXPECT_EQ(logout["inner"].value("account", ""), "F1001");
    // The socket.io gateway must not have seen the change, or it went to both.
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "MOD_PWD_REQ").empty());

    // The other account, on the socket.io gateway; its refusal keeps the dialog.
    m_dialog->setAccountType(CChangeTradePwdDialog::Futures);
    m_dialog->show();
    ASSERT_TRUE(select("F9999"));
    QTest::qWait(3100);  // the button's pause after the last send
    // The scripted refusal stands in for the fixture's answer.
    ASSERT_TRUE(m_trade->tell({"withhold", "/futures", norva::trade_gateway::MOD_PWD_REQ, "never"}));
    submit(kPassword, kNewPassword);
    // Waiting for the decoded request comes before the reply, which needs its series_id.
    const json other = m_trade->waitCarrier("cmd /futures", "MOD_PWD_REQ");
    ASSERT_TRUE(other.is_object());
    EXPECT_EQ(other["inner"].value("account", ""), "F9999");
    EXPECT_EQ(other["inner"].value("new_pwd", ""), kNewPassword);
    // Still the one request from F1001: the change for F9999 did not reach the OMS gateway as
    // well.
    EXPECT_EQ(m_omsPeer->carriers("cmd", "MOD_PWD_REQ").size(), 1u);
    CBoxWatch refused;
    refused.arm(m_dialog.get());
    // The reply carries the series_id of the request, so that the client can match the two. Its
    // code 10001 is not 0, which makes it a refusal.
    ASSERT_TRUE(m_trade->tell({"reply", "/futures", other["carrier"].value("series_id", "0"), json::object(), 108,
                               "ModPassWordRsp", {{"ret", {{"code", 10001}}}, {"account", "F9999"}}}));
    ASSERT_TRUE(waitFor([&] { return refused.seen; }));
    EXPECT_EQ(refused.text, QStringLiteral("修改期货交易密码失败"));
    EXPECT_TRUE(m_dialog->isVisible());
    // A refused change must leave the account logged in, so no logout goes out.
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "LOGOUT_REQ").empty());
    // The OMS stand-in lived through the queries after its account's logout.
    EXPECT_TRUE(m_omsPeer->tell({"fixtures", true}));
}

// Securities and forex changes on the socket.io gateway, decoded there; each success logs its
// account out on its own namespace.
TEST_F(TradePwdDialogTest, SecuritiesAndForexChangesLogTheirAccountOut)
{
    startClients();
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}, {"M3001", "FOREX", "MT5", "OPEN"}});
    m_zhongTai->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(waitFor([&] { return loggedIn("S2001"); }));
    m_zhongTai->DoMt5InitLogin("M3001", kPassword);
    ASSERT_TRUE(waitFor([&] { return loggedIn("M3001"); }));
    // One set of services serves both markets; the market given to open() decides which request is
    // sent.
    const CChangeTradePwdDialog::Services services{m_dataCenter, m_zhongTai, m_oms};

    open(CChangeTradePwdDialog::Securities, services);
    ASSERT_TRUE(select("S2001"));
    submit(kPassword, "Newpw123");
    // The securities request names the account client_acc_code, where the futures one says
    // account.
    const json stock = m_trade->waitCarrier("cmd /stock", "CHG_PWD_REQ");
    ASSERT_TRUE(stock.is_object());
    EXPECT_EQ(stock["inner"].value("client_acc_code", ""), "S2001");
    EXPECT_EQ(stock["inner"].value("old_pwd", ""), kPassword);
    EXPECT_EQ(stock["inner"].value("new_pwd", ""), "Newpw123");
    // The watch can be armed this late because the test itself sends the reply below; the box
    // cannot come up earlier.
    CBoxWatch stockBox;
    stockBox.arm(m_dialog.get());
    // This reply has no result code, just the account, and counts as success.
    ASSERT_TRUE(m_trade->tell({"reply", "/stock", stock["carrier"].value("series_id", "0"), json::object(), 201,
                               "ChangePasswordRsp", {{"client_acc_code", "S2001"}}}));
    ASSERT_TRUE(waitFor([&] { return stockBox.seen; }));
    EXPECT_EQ(stockBox.text, QStringLiteral("修改证券交易密码成功"));
    // The logout has to leave on /stock, the namespace the change went by.
    const json stockLogout = m_trade->waitCarrier("cmd /stock", "CLIENT_LOGOUT_REQ");
    ASSERT_TRUE(stockLogout.is_object());
    EXPECT_EQ(stockLogout["inner"].value("client_acc_code", ""), "S2001");

    // The read-only password of the forex account; the stand-in answers it.
    open(CChangeTradePwdDialog::Forex, services);
    ASSERT_TRUE(select("M3001"));
    // The button changes two things checked below: the password_type sent, USER_PASS_INVESTOR, and
    // the success text, which speaks of the read-only password.
    m_dialog->readOnlyPasswordButton()->setChecked(true);
    CBoxWatch forexBox;
    // Armed before submit() here, unlike the securities half, since the reply comes without the
    // test's doing.
    forexBox.arm(m_dialog.get());
    submit(kPassword, "Newpw123");
    const json forex = m_trade->waitCarrier("cmd /mt5", "CHG_PWD_REQ");
    ASSERT_TRUE(forex.is_object());
    EXPECT_EQ(forex["inner"].value("client_acc_code", ""), "M3001");
    EXPECT_EQ(forex["inner"].value("password_type", ""), "USER_PASS_INVESTOR");
    EXPECT_EQ(forex["inner"].value("old_password", ""), kPassword);
    EXPECT_EQ(forex["inner"].value("new_password", ""), "Newpw123");
    ASSERT_TRUE(waitFor([&] { return forexBox.seen; }));
    EXPECT_EQ(forexBox.text, QStringLiteral("修改外汇只读密码成功"));
    const json forexLogout = m_trade->waitCarrier("cmd /mt5", "LOGOUT_REQ");
    ASSERT_TRUE(forexLogout.is_object());
    EXPECT_EQ(forexLogout["inner"].value("client_acc_code", ""), "M3001");
}

// Only the answer for the account sent, of the market's type, ends a pending change; after the
// dialog was hidden no answer counts.
TEST_F(TradePwdDialogTest, OnlyTheAnswerForTheAccountSentCounts)
{
    // Two accounts for each market, so that the foreign answer names an account that exists and
    // differs from the sent one by its number alone.
    addAccounts({{"F1", "FUTURES", "FUTURES_MARGIN", "OPEN"},
                 {"F2", "FUTURES", "FUTURES_MARGIN", "OPEN"},
                 {"S1", "STOCK", "SECURITIES_CASH", "OPEN"},
                 {"S2", "STOCK", "SECURITIES_CASH", "OPEN"},
                 {"M1", "FOREX", "MT5", "OPEN"},
                 {"M2", "FOREX", "MT5", "OPEN"}});
    // The three makers fill in the account and nothing else; an answer without a result code is
    // taken as success, so the account and the type decide.
    auto futures = [](const char* account) {
        auto reply = std::make_shared<norva::trade_gateway::ModPassWordRsp>();
        reply->set_account(account);
        return reply;
    };
    auto securities = [](const char* account) {
        auto reply = std::make_shared<norva::ayers_gateway::ChangePasswordRsp>();
        reply->set_client_acc_code(account);
        return reply;
    };
    auto forex = [](const char* account) {
        auto reply = std::make_shared<norva::mt5::ChangePasswordRsp>();
        reply->set_client_acc_code(account);
        return reply;
    };
    struct Row
    {
        int market;
        const char* sent;
        const char* passwords[2];  // old, new
        // The message type the market's answer comes under: 108 for futures, 201 for securities,
        // 200 for forex.
        int type;
        norva::pylon::data::IMessagePtr foreign;   // another account's answer
        norva::pylon::data::IMessagePtr ownOfType;  // this account's, under another type
        norva::pylon::data::IMessagePtr own;
        const char* shown;
    };
    // Traced for the first row: F2 is pending; F1's answer under 108 and F2's own under 201 change
    // nothing; F2's under 108 ends the change with the success box.
    const Row rows[] = {
        {1002, "F2", {"Old-pw12", kNewPassword}, 108, futures("F1"), futures("F2"), futures("F2"), "修改期货交易密码成功"},
        {1003, "S2", {"old123", "new123"}, 201, securities("S1"), securities("S2"), securities("S2"), "修改证券交易密码成功"},
        {1006, "M2", {"old123", "new123"}, 200, forex("M1"), forex("M2"), forex("M2"), "修改外汇主密码成功"},
    };
    for (const Row& row : rows) {
        // Without clients no request leaves and no answer can come by itself. The dialog still
        // becomes pending, and the test passes the answers in by calling the slot.
        open(row.market, {m_dataCenter, nullptr, nullptr});
        ASSERT_TRUE(select(row.sent)) << row.sent;
        submit(row.passwords[0], row.passwords[1]);
        // The last tip goes into the failure text, to tell why a change was not sent.
        ASSERT_TRUE(m_dialog->isPending()) << row.sent << " " << m_dialog->lastTip().toStdString();
        m_dialog->slotDealChangeTradePwdRsp(row.foreign, row.type);
        // Picks a type of another market: 201 for futures, 108 for securities and forex.
        m_dialog->slotDealChangeTradePwdRsp(row.ownOfType, row.type == 108 ? 201 : 108);
        EXPECT_TRUE(m_dialog->isPending()) << row.sent;
        EXPECT_TRUE(m_dialog->isVisible()) << row.sent;
        CBoxWatch box;
        box.arm(m_dialog.get());
        // The right account under the right type, after both wrong answers, shows that those did
        // not use up the pending change.
        m_dialog->slotDealChangeTradePwdRsp(row.own, row.type);
        ASSERT_TRUE(waitFor([&] { return box.seen; })) << row.sent;
        EXPECT_EQ(box.text, QString::fromUtf8(row.shown));
        EXPECT_FALSE(m_dialog->isPending());
        EXPECT_FALSE(m_dialog->isVisible());

        // Hidden while pending: the answer that comes afterwards changes nothing.
        open(row.market, {m_dataCenter, nullptr, nullptr});
        ASSERT_TRUE(select(row.sent));
        submit(row.passwords[0], row.passwords[1]);
        ASSERT_TRUE(m_dialog->isPending());
        // Hiding ends the pending state at once, without waiting for an answer.
        m_dialog->hide();
        EXPECT_FALSE(m_dialog->isPending());
        CBoxWatch late;
        late.arm(m_dialog.get());
        // The very answer that succeeded above, so the hiding alone makes the difference.
        m_dialog->slotDealChangeTradePwdRsp(row.own, row.type);
        // A box that must not appear cannot be waited for, so the test gives it 200 ms to show up.
        QTest::qWait(200);
        EXPECT_FALSE(late.seen) << row.sent;
    }
}

// A change the gateway leaves unanswered: once the request's time-out has passed the dialog says
// so and stays open with its fields, no longer pending; the gateway's answer after that changes
// nothing. Securities on the socket.io gateway, futures on the OMS one.
TEST_F(TradePwdDialogTest, AnUnansweredChangeIsToldAfterItsTimeOut)
{
    startClients();
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}, {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    m_zhongTai->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(waitFor([&] { return loggedIn("S2001"); }));
    m_oms->DoInitLogin("F1001", kPassword, std::string());
    ASSERT_TRUE(waitFor([&] { return loggedIn("F1001"); }));
    const CChangeTradePwdDialog::Services services{m_dataCenter, m_zhongTai, m_oms};
    struct Row
    {
        int market;
        const char* account;
        const char* newPassword;
        const char* shown;
    };
    const Row rows[] = {
        {CChangeTradePwdDialog::Securities, "S2001", "Newpw123", "修改证券交易密码超时，结果未知，请稍后确认"},
        {CChangeTradePwdDialog::Futures, "F1001", kNewPassword, "修改期货交易密码超时，结果未知，请稍后确认"},
    };
    ASSERT_TRUE(m_trade->tell({"withhold", "/stock", norva::ayers_gateway::CHG_PWD_REQ, "never"}));
    ASSERT_TRUE(m_omsPeer->tell({"withhold", norva::trade_gateway::MOD_PWD_REQ, "never"}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.account);
        open(row.market, services);
        ASSERT_TRUE(select(row.account));
        CBoxWatch box;
        box.arm(m_dialog.get());
        QElapsedTimer clock;
        // Started before the send, so the measured time covers the whole wait. The 4500 ms floor
        // leaves half a second of slack under the 5 s time-out, and the 15 s limit keeps a missing
        // box from hanging the test.
        clock.start();
        submit(kPassword, row.newPassword);
        ASSERT_TRUE(m_dialog->isPending());
        ASSERT_TRUE(waitFor([&] { return box.seen; }, 15000));
        EXPECT_GE(clock.elapsed(), 4500);  // the clients' time-out of this fixture, 5 s
        EXPECT_EQ(box.title, QStringLiteral("提示"));
        EXPECT_EQ(box.text, QString::fromUtf8(row.shown));
        EXPECT_FALSE(m_dialog->isPending());
        EXPECT_TRUE(m_dialog->isVisible());
        // The entered password is still there, so the user can send it again.
        EXPECT_EQ(m_dialog->newPasswordField()->text(), QString::fromUtf8(row.newPassword));
        // A time-out is not a success: the result is unknown, so the account is not logged out.
        EXPECT_TRUE(loggedIn(row.account));
        // Drops the dialog that is still open, so the next row starts with none on screen.
        m_dialog.reset();
    }
}

// With no client to answer at all (none serves the account) the dialog's own wait tells it.
TEST_F(TradePwdDialogTest, TheDialogsOwnWaitEndsAChangeNoClientAnswers)
{
    addAccounts({{"S1", "STOCK", "SECURITIES_CASH", "OPEN"}});
    // The wait is a static setting, so it is shortened just while open() builds the dialog and put
    // back right after. Dialogs made later get the normal wait, even if an assertion further down
    // ends this test.
    CChangeTradePwdDialog::setAnswerWaitForTests(300);
    open(CChangeTradePwdDialog::Securities, {m_dataCenter, nullptr, nullptr});
    CChangeTradePwdDialog::setAnswerWaitForTests(CChangeTradePwdDialog::kAnswerWaitMs);
    ASSERT_TRUE(select("S1"));
    CBoxWatch box;
    box.arm(m_dialog.get());
    submit("old123", "new123");
    ASSERT_TRUE(m_dialog->isPending());
    // 5 s is ample for the 300 ms wait.
    ASSERT_TRUE(waitFor([&] { return box.seen; }, 5000));
    EXPECT_EQ(box.text, QStringLiteral("修改证券交易密码超时，结果未知，请稍后确认"));
    EXPECT_FALSE(m_dialog->isPending());
    // The answer after the wait is no longer this change's.
    CBoxWatch late;
    late.arm(m_dialog.get());
    auto reply = std::make_shared<norva::ayers_gateway::ChangePasswordRsp>();
    reply->set_client_acc_code("S1");
    // Account and type both fit, so it is ignored only because nothing is pending any more. With
    // no box and the dialog still open, the late success has changed neither the text nor the
    // state.
    m_dialog->slotDealChangeTradePwdRsp(reply, 201);
    QTest::qWait(200);
    EXPECT_FALSE(late.seen);
    EXPECT_TRUE(m_dialog->isVisible());
}

// The password dialogs and the safety page under the compiled translations.
TEST_F(TradePwdDialogTest, TheDialogsAndThePageSpeakTheUsersLanguage)
{
    struct Row
    {
        const char* language;
        const char* title;
        const char* confirm;
        const char* resetTitle;
        const char* codeHint;
        const char* emailLink;
        const char* resetLink;
        const char* forexLine;
    };
    const Row rows[] = {
        {"en_US", "Change futures trade password", "Confirm", "Reset password", "Enter SMS code", "Reset by e-mail",
         "Reset login password", "Change your forex trade password; then unlock trading again"},
        {"zh_HK", "修改期貨交易密碼", "確認修改", "重置密碼", "請輸入短訊驗證碼", "通過郵箱號重置密碼", "重置登錄密碼",
         "修改您的外匯交易密碼，修改後將要重新解鎖交易"},
    };
    for (const Row& row : rows) {
        // The language is set before the widgets are made, because the two dialogs are never told
        // to translate themselves again.
        useLanguage(row.language);
        CChangeTradePwdDialog trade;
        // The title depends on the market, so the type is set before the title is read.
        trade.setAccountType(CChangeTradePwdDialog::Futures);
        EXPECT_EQ(trade.windowTitle(), QString::fromUtf8(row.title)) << row.language;
        EXPECT_EQ(trade.confirmButton()->text(), QString::fromUtf8(row.confirm)) << row.language;
        norva::pylon::ui::CChangePwdDialog reset;
        EXPECT_EQ(reset.windowTitle(), QString::fromUtf8(row.resetTitle)) << row.language;
        EXPECT_EQ(reset.phonePage()->codeField()->placeholderText(), QString::fromUtf8(row.codeHint)) << row.language;
        EXPECT_EQ(reset.phonePage()->switchLink()->text(), QString::fromUtf8(row.emailLink)) << row.language;
        norva::pylon::ui::CSettingsSafetyWidget page;
        // The page, unlike the dialogs, is asked for its texts explicitly before they are
        // compared.
        page.retranslateUi();
        EXPECT_EQ(page.link(1001)->text(), QString::fromUtf8(row.resetLink)) << row.language;
        EXPECT_EQ(page.forexDescription()->text(), QString::fromUtf8(row.forexLine)) << row.language;
    }
}

}  // namespace
}  // namespace trade_login_test
