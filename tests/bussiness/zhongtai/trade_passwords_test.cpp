// Trade-password changes and resets, the stock password-date renewal and the futures two-factor
// requests against the scripted gateway: the roads through a login or a connection, what goes on
// the wire, the answers' signals, one-shot completions across a reconnection, and the log.

#include "bussiness/zhongtai/trade_order_fixture.h"

namespace trade_test {
namespace {

using Codes = std::vector<std::pair<int, std::string>>;
using norva::pylon::zhongtai::CTradeSession;

const char* const kNewPassword = "N3w#Pass99";
const char* const kCode = "135790";
const char* const kMobile = "13800138000";
const char* const kEmail = "owner@mail.example";
const char* const kDocId = "A1234567";

std::shared_ptr<tg::ModPassWordReq> futuresChange(const std::string& account)
{
    auto request = std::make_shared<tg::ModPassWordReq>();
    request->set_account(account);
    request->set_old_pwd(kPassword);
    request->set_new_pwd(kNewPassword);
    request->set_session_id(1);
    return request;
}

std::shared_ptr<ag::ChangePasswordReq> stockChange()
{
    auto request = std::make_shared<ag::ChangePasswordReq>();
    request->set_client_acc_code("S2001");
    request->set_old_pwd(kPassword);
    request->set_new_pwd(kNewPassword);
    return request;
}

class TradePasswordsTest : public TradeOrderTest
{
protected:
    void SetUp() override
    {
        TradeOrderTest::SetUp();
        startGateway();
    }
};

// A logged-out account the data center knows changes its password through a login: connect (5),
// log in (7) with the new password; no MOD_PWD_REQ. The completion acts once: a reconnection
// does not send the old password again.
TEST_F(TradePasswordsTest, FuturesChangeOfALoggedOutAccountLogsIn)
{
    m_client->DoChangeTradePwdReq(futuresChange("F1001"));
    const CCommand login = command("/futures");
    ASSERT_EQ(login.type, "LOGIN_REQ");
    EXPECT_EQ(login.inner["pwd"], kPassword);
    EXPECT_EQ(login.inner["new_pwd"], kNewPassword);
    EXPECT_EQ(login.inner["change_pwd"], true);
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    EXPECT_EQ(codes().at(0), (std::pair<int, std::string>{5, "正在建立链接..."}));
    EXPECT_EQ(codes().at(1), (std::pair<int, std::string>{7, "正在尝试登录..."}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(command("/futures").type, "") << "the account series";
    }

    ASSERT_FALSE(next("connect /futures").is_null()) << "the first connection";
    tell({"drop"});
    ASSERT_FALSE(next("connect /futures", 15s).is_null()) << "reconnected";
    // The logged-in account logs in again with the password the change made, never the old one
    // and never as a second change.
    int logins = 0;
    const auto deadline = std::chrono::steady_clock::now() + 1500ms;
    while (std::chrono::steady_clock::now() < deadline) {
        const CCommand later = command("/futures", 300ms);
        if (later.type == "LOGIN_REQ") {
            ++logins;
            EXPECT_EQ(later.inner.value("pwd", ""), kNewPassword) << "the old password sent again";
            EXPECT_FALSE(later.inner.contains("new_pwd"));
            EXPECT_FALSE(later.inner.contains("change_pwd"));
        }
    }
    EXPECT_EQ(logins, 1);

    // Connected now: status 7 only.
    ASSERT_TRUE(WaitUntil([&] { return m_client->IsConnected(); }));
    std::this_thread::sleep_for(200ms);
    clearStatuses();
    setLogin("F1001", false);
    m_client->DoChangeTradePwdReq(futuresChange("F1001"));
    EXPECT_EQ(command("/futures").type, "LOGIN_REQ");
    EXPECT_EQ(codes().at(0), (std::pair<int, std::string>{7, "正在尝试登录..."}));
}

// A logged-in account, or one the data center does not know, sends MOD_PWD_REQ with the client's
// session; the reply and a failure reach the dialog as 108.
TEST_F(TradePasswordsTest, FuturesChangeOfALoggedInAccount)
{
    connectAndAuth();
    seatSessions();
    setLogin("F1001", true, 9001);
    // The scripted answers stand in for the fixture's.
    for (int i = 0; i < 2; ++i) {
        tell({"withhold", "/futures", tg::MOD_PWD_REQ, "never"});
    }
    for (const char* number : {"F1001", "F-UNKNOWN"}) {
        SCOPED_TRACE(number);
        m_client->DoChangeTradePwdReq(futuresChange(number));
        const CCommand change = command("/futures");
        ASSERT_EQ(change.type, "MOD_PWD_REQ");
        EXPECT_EQ(change.inner["session_id"], "9001");
        EXPECT_EQ(change.inner["account"], number);
        EXPECT_EQ(change.inner["new_pwd"], kNewPassword);
        tell({"reply", "/futures", std::to_string(change.seriesId), nlohmann::json::object(), 108, "ModPassWordRsp",
              {{"account", number}}});
    }
    ASSERT_TRUE(WaitUntil([&] { return passwordSignals().size() == 2; }));
    EXPECT_EQ(passwordSignals().at(0), "change 108 norva.trade_gateway.ModPassWordRsp");
}

// The stock change: sent as it stands when connected, after 5 and 7 when not; the gateway's
// error 3 reads as a wrong old password, the client's own 3 (a down link) keeps its text.
TEST_F(TradePasswordsTest, StockChange)
{
    // The scripted answers stand in for the fixture's.
    for (int i = 0; i < 2; ++i) {
        tell({"withhold", "/stock", ag::CHG_PWD_REQ, "never"});
    }
    m_client->DoStockChangeTradePwdReq(stockChange());
    const CCommand change = command("/stock");
    ASSERT_EQ(change.type, "CHG_PWD_REQ");
    EXPECT_EQ(change.inner["old_pwd"], kPassword);
    EXPECT_EQ(change.inner["new_pwd"], kNewPassword);
    EXPECT_EQ(codes(), (Codes{{5, "正在建立链接..."}, {7, "正在尝试登录..."}}));
    EXPECT_FALSE(info("S2001")->is_login()) << "the change never logs in";

    tell({"reply", "/stock", std::to_string(change.seriesId), {{"code", 3}, {"msg", "wrong"}}, 201});
    ASSERT_TRUE(WaitUntil([&] { return passwordSignals().size() == 1; }));
    EXPECT_EQ(passwordSignals().at(0), "change 201 原始密码错误");

    m_client->DoStockChangeTradePwdReq(stockChange());
    EXPECT_EQ(command("/stock").type, "CHG_PWD_REQ");
    stock(nullptr, failure(3, "链接已断开,无法发送请求"), ag::CHG_PWD_RSP);
    EXPECT_EQ(passwordSignals().at(1), "change 201 链接已断开,无法发送请求");
}

// A reset with the link down opens it without a login and goes out once it is up; each failure
// names the account of its reset, also with two resets waiting; a success is told as before.
TEST_F(TradePasswordsTest, AResetOpensTheLinkAndEachFailureNamesItsAccount)
{
    auto futures = std::make_shared<tg::ResetPassWordReq>();
    futures->set_account("F1001");
    futures->set_email(kEmail);
    m_client->DoResetFuturePwd(futures);
    auto securities = std::make_shared<ag::ResetPasswordReq>();
    securities->set_client_acc_code("S2001");
    securities->set_mobile(kMobile);
    m_client->DoResetPwdReq(securities);
    const CCommand futuresReset = command("/futures");
    ASSERT_EQ(futuresReset.type, "RESET_PWD_REQ");
    EXPECT_EQ(futuresReset.inner["account"], "F1001");
    const CCommand stockReset = command("/stock");
    ASSERT_EQ(stockReset.type, "RESET_PWD_REQ");
    EXPECT_EQ(stockReset.inner["client_acc_code"], "S2001");
    EXPECT_TRUE(codes().empty()) << "no login status for a reset";

    tell({"reply", "/stock", std::to_string(stockReset.seriesId), {{"code", 5}, {"msg", "no e-mail"}}, 205});
    tell({"reply", "/futures", std::to_string(futuresReset.seriesId), {{"code", 5}, {"msg", "no e-mail"}}, 160});
    ASSERT_TRUE(WaitUntil([&] { return passwordSignals().size() == 4; }));
    const auto told = passwordSignals();
    EXPECT_EQ(std::count(told.begin(), told.end(), "reset error of S2001"), 1) << told.at(0);
    EXPECT_EQ(std::count(told.begin(), told.end(), "reset error of F1001"), 1) << told.at(0);
    EXPECT_NE(told.at(0).find("修改失败,原因:"), std::string::npos) << told.at(0);

    m_client->DoResetPwdReq(securities);
    const CCommand reset = command("/stock");
    ASSERT_EQ(reset.type, "RESET_PWD_REQ");
    EXPECT_EQ(reset.inner["mobile"], kMobile);
    tell({"reply", "/stock", std::to_string(reset.seriesId), nlohmann::json::object(), 205, "ResetPasswordRsp",
          {{"client_acc_code", "S2001"}}});
    ASSERT_TRUE(WaitUntil([&] { return passwordSignals().size() == 5; }));
    EXPECT_EQ(passwordSignals().at(4), "reset norva.ayers_gateway.ResetPasswordRsp");
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(command("/stock", 300ms).type.empty()) << "a reset went out twice";
}

// The date renewal makes the stock account current and sends its session; the verification
// requests take the current futures account's number, also an empty one; a refused code is a
// failed login.
TEST_F(TradePasswordsTest, DateRenewalAndVerification)
{
    connectAndAuth();
    seatSessions();
    m_dataCenter->setCurrentAccount("F1001");
    m_client->DoStockUpdatePwdReq();
    const CCommand renewal = command("/stock");
    ASSERT_EQ(renewal.type, "UPDATE_PWD_DATE_REQ");
    EXPECT_EQ(renewal.inner["client_acc_code"], "S2001");
    EXPECT_EQ(renewal.inner["session_no"], "7001");
    EXPECT_EQ(m_dataCenter->getCurrentAccount(), account("S2001"));

    bookkeep([](CTradeSession& s) { s.m_strAccount = "stale"; });
    m_client->DoVertifiCateReq(kMobile);
    const CCommand ask = command("/futures");
    ASSERT_EQ(ask.type, "VERTIFICATE_CODE_REQ");
    EXPECT_EQ(ask.inner["account"], "F1001");
    EXPECT_EQ(ask.inner["contact"], kMobile);

    m_client->DoSetVertificateReq(kCode);
    const CCommand submit = command("/futures");
    ASSERT_EQ(submit.type, "SET_VERTIFICATE_CODE_REQ");
    EXPECT_EQ(submit.inner["account"], "F1001");
    EXPECT_EQ(submit.inner["vertificateCode"], kCode);
    clearStatuses();
    tell({"reply", "/futures", std::to_string(submit.seriesId), {{"code", 12345}, {"msg", "code refused"}}, 104});
    ASSERT_TRUE(waitForStatus(17, "登录失败，原因：code refused"));

    account("F1001")->updateAccountInfo([](dc::CAccountInfo& record) { record.set_tradeaccountnumber(""); });
    m_client->DoSetVertificateReq(kCode);
    EXPECT_EQ(command("/futures").inner.value("account", "absent"), "absent") << "an empty account";
}

// Every road of these requests, and the orders, logged to a file: neither password, code,
// contact nor identity field is in it; the accounts are.
TEST_F(TradePasswordsTest, LogsHoldNoSecret)
{
    CFileLog log;
    m_client->DoChangeTradePwdReq(futuresChange("F1001"));
    ASSERT_TRUE(waitForStatus(21, "登录成功..."));
    setLogin("F1001", true, 9001);
    m_client->DoChangeTradePwdReq(futuresChange("F1001"));
    m_client->DoStockChangeTradePwdReq(stockChange());
    auto futures = std::make_shared<tg::ResetPassWordReq>();
    futures->set_account("F1001");
    futures->set_email(kEmail);
    m_client->DoResetFuturePwd(futures);
    auto securities = std::make_shared<ag::ResetPasswordReq>();
    securities->set_client_acc_code("S2001");
    securities->set_email(kEmail);
    securities->set_mobile(kMobile);
    securities->set_doc_id(kDocId);
    securities->set_validate_id_code(kCode);
    securities->set_id_code(kDocId);
    m_client->DoResetPwdReq(securities);
    m_client->DoVertifiCateReq(kEmail);
    m_client->DoSetVertificateReq(kCode);
    tg::ContactInfo contact;
    contact.set_account("F1001");
    contact.add_contact(kMobile);
    CPushAccess::futures(*m_client, futuresPush(tg::PUSH_2FA_CONTACTINFO, contact));
    for (const auto& [nsp, last] : {std::make_pair("/futures", "SET_VERTIFICATE_CODE_REQ"),
                                    std::make_pair("/stock", "RESET_PWD_REQ")}) {
        std::string type;
        while (type != last) {
            type = command(nsp).type;
            ASSERT_NE(type, "") << last;
        }
    }
    m_client.reset();
    log.finish();
    EXPECT_TRUE(log.holds("MOD_PWD_REQ"));
    EXPECT_TRUE(log.holds("RESET_PWD_REQ account: S2001"));
    for (const char* secret : {kPassword, kNewPassword, kCode, kMobile, kEmail, kDocId}) {
        EXPECT_FALSE(log.holds(secret)) << secret;
    }
}

}  // namespace
}  // namespace trade_test
