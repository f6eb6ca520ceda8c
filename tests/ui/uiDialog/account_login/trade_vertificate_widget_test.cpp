// The futures second verification: where the code goes (from the stored login reply), the code
// request at the gateway that serves the account, its countdown and the submitted code.
#include <QTest>
#include <QTimer>

#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/data_sub.h"
#include "support/recording_host.h"
#include "trade_login_fixture.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"

namespace trade_login_test {
namespace {

using norva::pylon::ui::CTradeVertificateWidget;
using norva::test::CRecordingHost;
namespace tg = norva::trade_gateway;

// Files login replies by hand, so the form can be tested without a login taking place. Only the
// test of the code request starts the clients; the others work on the data center alone.
class TradeVertificateTest : public TradeLoginTest
{
protected:
    // The login reply the trade client files under the account, the account made current.
    void storeReply(const std::string& account, int code, std::vector<std::string> contacts, int tokenType = 0,
                    bool omsReply = false)
    {
        auto reply = std::make_shared<tg::UsrLoginRsp>();
        reply->mutable_ret()->set_code(static_cast<tg::TreadeRetCode>(code));
        // None of the expected texts contains this, so a form that showed the server's message
        // instead of its own text for the code would fail.
        reply->mutable_ret()->set_msg("server text");
        reply->set_account(account);
        for (const std::string& contact : contacts) {
            reply->add_contact(contact);
        }
        reply->set_token_type(static_cast<norva::trade::common::TokenType>(tokenType));
        reply->set_is_oms_account(omsReply);
        // The account must have been added with addAccounts() before, as the store looked up next
        // is used without a check.
        m_dataCenter->setCurrentAccount(account);
        // Filed under the record type and the account number, so a second reply for the same
        // account takes the place the form reads from.
        m_dataCenter->getAccount(account)->setData(norva::pylon::datacenter::recordTypeId<tg::UsrLoginRsp>(), account,
                                                    reply);
    }
};

// Runs through the contacts a reply can hold and checks the line, the label and the message the
// form makes of them.
TEST_F(TradeVertificateTest, APhoneOrAnAddressFromTheReplyShowsWhereTheCodeGoes)
{
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    struct Case
    {
        const char* name;
        int code;
        std::vector<std::string> contacts;
        const char* contactLine;
        const char* codeLabel;
        const char* message;
    };
    // The first contact decides: the phone case also lists an address and still shows the phone.
    // "mobile" contains m and o and so counts as an address, while "852-9876 5432" has none of the
    // four characters and counts as a phone. Code 10016 comes with no contact and has its own
    // message.
    const Case cases[] = {
        {"phone", 10003, {"+85298765432", "chan@example.hk"}, "当前手机号 +85298765432", "短信验证码", "需要动态认证"},
        {"address", 10003, {"chan@example.hk"}, "当前邮箱 chan@example.hk", "邮箱验证码", "需要动态认证"},
        // Any one of ".com" marks an address, even inside a name.
        {"letters", 10003, {"mobile"}, "当前邮箱 mobile", "邮箱验证码", "需要动态认证"},
        {"digits", 10003, {"852-9876 5432"}, "当前手机号 852-9876 5432", "短信验证码", "需要动态认证"},
        {"no contact", 10016, {}, "柜台未配置可用联系方式", "短信验证码", "没有绑定二次认证信息"},
    };
    for (const Case& c : cases) {
        CRecordingHost host;
        // Built before the reply is filed and shown after it, so the texts must come from the
        // reply and not from the state at construction.
        auto* form = new CTradeVertificateWidget(2214, &host, services());
        storeReply("F123", c.code, c.contacts);
        host.resize(400, 300);
        host.show();
        EXPECT_EQ(form->size(), QSize(360, 272)) << c.name;
        // isVisibleTo() asks about the widget relative to the form, whatever the state of the
        // windows around it.
        EXPECT_TRUE(form->contactLine()->isVisibleTo(form)) << c.name;
        EXPECT_EQ(form->contactLine()->text(), QString::fromUtf8(c.contactLine)) << c.name;
        EXPECT_EQ(form->codeLabel()->text(), QString::fromUtf8(c.codeLabel)) << c.name;
        EXPECT_EQ(form->messageText()->text(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_FALSE(form->errorIcon()->isVisibleTo(form)) << c.name;
        // No code has been typed yet, so there is nothing to submit.
        EXPECT_FALSE(form->submitButton()->isEnabled()) << c.name;
    }
}

// For this account the label comes from the token type in the reply, and the contact line stays
// hidden although the first reply has a contact.
TEST_F(TradeVertificateTest, AnOmsAccountShowsItsTokenKindAndCountsDownAfterItsReply)
{
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    CRecordingHost host;
    auto* form = new CTradeVertificateWidget(2214, &host, services());
    host.resize(400, 300);
    // The reply of an OMS account arrives while the form is hidden (through the store's relay).
    storeReply("F123", 10003, {"chan@example.hk"}, 2, true);
    // Runs the event loop so that the relayed reply can reach the hidden form before it is shown.
    QTest::qWait(100);
    host.show();
    EXPECT_FALSE(form->contactLine()->isVisibleTo(form));
    EXPECT_EQ(form->codeLabel()->text(), "邮箱验证码");
    EXPECT_TRUE(form->resendTimer()->isActive());
    // Shown again without a new reply: no countdown of its own.
    host.hide();
    // Stopped by hand, so a timer found running after the next show could only have been started
    // again.
    form->resendTimer()->stop();
    host.show();
    EXPECT_FALSE(form->resendTimer()->isActive());
    // No token: nothing can be asked for.
    host.hide();
    // The reply's own OMS flag is off this time, yet the label still follows the token type; the
    // account row added above keeps both of its flags on.
    storeReply("F123", 10003, {}, 0, false);
    host.show();
    EXPECT_EQ(form->codeLabel()->text(), "不要验证");
    EXPECT_FALSE(form->getCodeButton()->isEnabled());
}

TEST_F(TradeVertificateTest, TheCodeRequestGoesToTheAccountsGatewayAndTheCodeToTheOwner)
{
    startClients();
    // As after the login that asked for the code: both links are up.
    m_zhongTai->DoConnect([](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
    m_oms->DoConnect([](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
    ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected() && m_oms->IsConnected(); }));
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN", false, false},
                 {"F200", "FUTURES", "FUTURES_MARGIN", "OPEN", true, false}});
    for (const bool oms : {false, true}) {
        const std::string account = oms ? "F200" : "F123";
        SCOPED_TRACE(account);
        CRecordingHost host;
        auto* form = new CTradeVertificateWidget(2214, &host, services());
        storeReply(account, 10003, {"+85298765432"});
        host.resize(400, 300);
        host.show();
        EXPECT_EQ(form->contactLine()->text(), "当前手机号 +85298765432");
        // Press and release are sent apart, because the request and the locked button are expected
        // on the press already; the release follows after those checks.
        QTest::mousePress(form->getCodeButton(), Qt::LeftButton);
        EXPECT_EQ(form->getCodeButton()->text(), "验证码发送中");
        EXPECT_FALSE(form->getCodeButton()->isEnabled());
        EXPECT_TRUE(form->resendTimer()->isActive());
        EXPECT_EQ(form->resendTimer()->objectName(), "CTradeVertificateWidget");
        CReportingPeer& peer = oms ? *m_omsPeer : *m_trade;
        const json cmd = peer.waitCarrier(oms ? "cmd" : "cmd /futures", "VERTIFICATE_CODE_REQ");
        ASSERT_TRUE(cmd.is_object());
        EXPECT_EQ(cmd["inner"].value("account", ""), account);
        EXPECT_EQ(cmd["inner"].value("contact", ""), "+85298765432");
        QTest::mouseRelease(form->getCodeButton(), Qt::LeftButton);

        // The slot is called directly, so the countdown does not have to be waited for.
        form->slotUpdateTime();
        EXPECT_EQ(form->getCodeButton()->text(), "59秒后重新发送");
        EXPECT_FALSE(form->getCodeButton()->isEnabled());
        // The first call went from 60 to 59, and these 59 calls go on to 0, where the button still
        // shows the countdown. The call after them, the 61st, restores the caption, stops the
        // timer and sets the seconds back to 60.
        for (int i = 0; i < 59; ++i) {
            form->slotUpdateTime();
        }
        EXPECT_EQ(form->getCodeButton()->text(), "0秒后重新发送");
        form->slotUpdateTime();
        EXPECT_EQ(form->getCodeButton()->text(), "获取验证码");
        EXPECT_TRUE(form->getCodeButton()->isEnabled());
        EXPECT_FALSE(form->resendTimer()->isActive());
        EXPECT_EQ(form->resendSeconds(), 60);

        // The spaces around the digits must be gone in the message the host records below.
        QTest::keyClicks(form->codeField(), " 123456 ");
        ASSERT_TRUE(form->submitButton()->isEnabled());
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        const auto codes = host.of(5000033);
        ASSERT_EQ(codes.size(), 1u);
        // The number given to the form at construction comes back as w, which tells the owner
        // which form sent the code.
        EXPECT_EQ(codes[0].w, 2214u);
        EXPECT_EQ(codes[0].text, "123456");
    }
}

// The second argument of setErrorTip() switches the icon on and off, and the close button reports
// to the host with the form's number.
TEST_F(TradeVertificateTest, TheErrorStyleAndTheCloseButton)
{
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    CRecordingHost host;
    auto* form = new CTradeVertificateWidget(40008, &host, services());
    host.resize(400, 300);
    host.show();
    form->setErrorTip("验证码错误", true);
    EXPECT_EQ(form->messageText()->text(), "验证码错误");
    EXPECT_TRUE(form->errorIcon()->isVisibleTo(form));
    form->setErrorTip(QString(), false);
    EXPECT_FALSE(form->errorIcon()->isVisibleTo(form));
    form->closeButton()->click();
    const auto closes = host.of(5000001);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].w, 40008u);
}

// Marks and unmarks accounts by making them current first, since markVerificationRequired() takes
// the account from the data center and not as an argument.
TEST_F(TradeVertificateTest, TheRequiredSetHoldsEachAccountOnce)
{
    addAccounts({{"F123", "FUTURES", "FUTURES_MARGIN", "OPEN"}, {"F124", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    // A reference to the shared set, so later changes are visible through it. It is cleared first
    // because entries could remain from elsewhere in the same process.
    auto& required = norva::pylon::ui::verificationRequiredAccounts();
    required.clear();
    // Without a current futures account nothing changes.
    CTradeVertificateWidget::markVerificationRequired(true, m_dataCenter);
    EXPECT_TRUE(required.empty());
    m_dataCenter->setCurrentAccount("F123");
    CTradeVertificateWidget::markVerificationRequired(true, m_dataCenter);
    // The repeated call must leave a single entry.
    CTradeVertificateWidget::markVerificationRequired(true, m_dataCenter);
    EXPECT_EQ(required, std::set<std::string>{"F123"});
    m_dataCenter->setCurrentAccount("F124");
    // F124 was never marked, so removing it changes nothing and F123 stays.
    CTradeVertificateWidget::markVerificationRequired(false, m_dataCenter);
    EXPECT_EQ(required, std::set<std::string>{"F123"});
    m_dataCenter->setCurrentAccount("F123");
    CTradeVertificateWidget::markVerificationRequired(false, m_dataCenter);
    EXPECT_TRUE(required.empty());
}

}  // namespace
}  // namespace trade_login_test
