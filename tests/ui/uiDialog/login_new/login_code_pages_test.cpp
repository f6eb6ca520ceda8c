// The SMS, e-mail, reset and QR-code pages in the login dialog against the real login facade and
// the scripted authentication stand-in, whose request log is the oracle; the QR code as zbarimg
// reads it; the set-password page on its own.

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <map>

#include "bussiness/auth_center/auth_client.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "login_test_support.h"
#include "support/recording_host.h"
#include "support/zbar_decode.h"
#include "ui/uiDialog/login_new/change_password_widget.h"
#include "ui/uiDialog/login_new/code_countdown.h"
#include "ui/uiDialog/login_new/email_login_widget.h"
#include "ui/uiDialog/login_new/find_pwd_widgets.h"
#include "ui/uiDialog/login_new/login_dialog.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_page_registration.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/main_input_widget.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/login_new/qrcode_login_widget.h"
#include "ui/uiDialog/login_new/register_widget.h"

namespace {

using namespace norva::pylon;
using namespace norva::pylon::ui;
using namespace norva::pylon::ui::login;
using bussiness_test::replies;
using bussiness_test::tokenBody;
using login_test::waitFor;
using login_test::whenReady;
using nlohmann::json;
using uicore::msg::MsgCommand;
using uicore::msg::MsgLabelClicked;

// The executable's log capture is registered once, in login_dialog_test.cpp.

constexpr char kPassword[] = "Abcdefg1";
// The tip expected when a password breaks the rule of 8 to 16 characters with capitals, small
// letters and digits. "Abcdefg1" meets it; "abcdefg1" has no capital and does not.
constexpr char kRule[] = "密码长度8-16位，大写字母、小写字母和数字组合";

class LoginCodePagesTest : public login_test::LoginDialogFixture
{
protected:
    std::unique_ptr<CLoginDialog> makeDialog()
    {
        auto dialog = std::make_unique<CLoginDialog>(nullptr, m_center.get());
        dialog->show();
        // Activation and focus changes hide a tool tip: let the new window settle first.
        QTest::qWait(300);
        return dialog;
    }

    // Copies the matching requests in the order they were logged, so front() is the oldest. The
    // list may be empty, which is why tests wait for an entry before calling front().
    std::vector<bussiness_test::Recorded> requestsTo(const std::string& method, const std::string& path) const
    {
        std::vector<bussiness_test::Recorded> out;
        for (const auto& request : s_peer->requests()) {
            if (request.method == method && request.path == path) {
                out.push_back(request);
            }
        }
        return out;
    }

    // Counts lines, not occurrences: a line holding the text twice adds one. Tests use it to show
    // that a password reached no captured log line.
    static int logLinesWith(const std::string& text)
    {
        int count = 0;
        for (const std::string& line : bussiness_test::CLogCapture::current()->lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // The page-level check: a placeholder tip first, so an unchanged one means none was shown.
    static QString tipAfter(const std::function<void()>& act)
    {
        // The tool tip is shared by the whole process. Without the placeholder, a tip left from
        // the previous step with the same text would pass for a new one.
        QToolTip::showText(QPoint(0, 0), "-");
        act();
        return QToolTip::text();
    }

    // Where the tip window stands now.
    static QPoint tipPosition()
    {
        // Qt has no public access to its tool tip window, so it is found among the top-level
        // widgets by its private class name.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) {
                return widget->pos();
            }
        }
        // Returned when no tip is visible.
        return QPoint(-1, -1);
    }

    // Types the text key by key, each key carrying its character, as a keyboard with any layout.
    static void typeKeys(QWidget* field, const QString& text)
    {
        // Unlike setText, this runs the field's handling of keystrokes, so characters it refuses
        // are dropped as they would be for a user. The text is added to what the field already
        // holds.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    }

    // Takes the common base class, so the phone and the e-mail reset page are filled in the same
    // way; the number or address is set apart.
    static void fillReset(CResetPageBase* page, const QString& code, const QString& password, const QString& again)
    {
        page->codeField()->setText(code);
        page->passwordField()->setText(password);
        page->confirmationField()->setText(again);
    }
};

TEST_F(LoginCodePagesTest, PhoneResetChecksInOrderThenResetsAndReturnsToThePhonePage)
{
    auto dialog = makeDialog();
    dialog->handleMsg(MsgLabelClicked, IdForgot, 0, QString(), nullptr);
    CFindPwdWidget* page = dialog->phoneResetPage();
    ASSERT_EQ(dialog->currentPage(), page);
    EXPECT_EQ(page->title(), "个人账户重置密码");
    // Goes straight to the page, past the button and its double-click guard, so the steps can
    // follow each other without waiting.
    const auto ok = [page] { page->handleMsg(MsgCommand, IdPhoneResetOk, 0, "确定", nullptr); };

    // One press of OK: the four inputs and the tip they must produce.
    struct Step
    {
        const char* number;
        const char* code;
        const char* password;
        const char* again;
        const char* tip;
    };
    // The rows fix the order of the checks: number, code, password, confirmation, equality and
    // only then the rule. In the last row both entries are the same "abcdefg1", so equality holds
    // and the missing capital is what gets reported.
    const Step steps[] = {
        {"", "123456", kPassword, kPassword, "手机号为空"},
        // An incomplete number is the server's to judge: the empty code is named first.
        {"138", "", kPassword, kPassword, "验证码为空"},
        {"138", "123456", "", kPassword, "请输入密码"},
        {"138", "123456", kPassword, "", "请再次输入密码"},
        {"13812345678", "123456", kPassword, "Abcdefg2", "密码不一致"},
        {"13812345678", "123456", "abcdefg1", "abcdefg1", kRule},
    };
    // Near the screen's left edge, so no tip is pushed back onto the screen.
    dialog->move(dialog->pos() - QPoint(page->confirmationField()->mapToGlobal(QPoint(0, 0)).x() - 60, 0));
    QPoint mismatchAt;
    for (const Step& step : steps) {
        page->phoneField()->setText(step.number);
        fillReset(page, step.code, step.password, step.again);
        EXPECT_EQ(tipAfter(ok), QString::fromUtf8(step.tip)) << step.number << "/" << step.password;
        if (QString::fromUtf8(step.tip) == "密码不一致") {
            // The mismatch row comes second to last. Its position is kept because the last row's
            // rule tip replaces it, and tipPosition() after the loop reads that one.
            mismatchAt = tipPosition();
        }
    }
    // The rule message stands 30 px left of where the confirmation's own messages stand.
    EXPECT_EQ(mismatchAt.x() - tipPosition().x(), 30);
    EXPECT_EQ(mismatchAt.y(), tipPosition().y());
    EXPECT_EQ(dialog->currentPage(), page);

    // Letters and digits only on this page; the eye shows both fields, then hides both.
    page->passwordField()->clear();
    QTest::keyClicks(page->passwordField(), "Ab!cd");
    // The "!" is dropped while typing and the letters around it stay.
    EXPECT_EQ(page->passwordField()->text(), "Abcd");
    page->passwordField()->eyeButton()->click();
    EXPECT_EQ(page->confirmationField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(page->passwordField()->echoMode(), QLineEdit::Normal);
    page->passwordField()->eyeButton()->click();
    EXPECT_EQ(page->confirmationField()->echoMode(), QLineEdit::Password);
    // None of the refused attempts above sent anything.
    EXPECT_TRUE(requestsTo("PUT", "/v2/password").empty());

    // Scripted before the click, so the answer is ready when the request arrives.
    s_peer->script("PUT", "/v2/password", replies({tokenBody()}));
    page->phoneField()->setText("13812345678");
    fillReset(page, "864213", kPassword, kPassword);
    // The user had "记住密码" off: a reset leaves it so.
    dialog->phonePage()->setRememberPassword(false);
    page->okButton()->click();
    ASSERT_TRUE(waitFor([&] { return !requestsTo("PUT", "/v2/password").empty(); }));
    const auto reset = requestsTo("PUT", "/v2/password").front();
    // The region code without its plus sign goes in front of the number: +86 and 13812345678 give
    // 8613812345678.
    EXPECT_EQ(reset.param("phone_number"), "8613812345678");
    EXPECT_EQ(reset.param("validate_type"), "phone");
    EXPECT_EQ(reset.param("sms_code"), "864213");
    EXPECT_EQ(reset.param("password"), kPassword);
    EXPECT_EQ(reset.param("company_id"), "<none>");

    CMainInputWidget* phone = dialog->phonePage();
    // The page changes after the server's answer, not at the click, so it has to be waited for.
    ASSERT_TRUE(waitFor([&] { return dialog->currentPage() == phone; }));
    EXPECT_EQ(phone->phoneNumber(), "13812345678");
    EXPECT_EQ(phone->regionCode(), "+86");
    // The number is carried over from the reset page but the new password is not; the user has to
    // type it.
    EXPECT_TRUE(phone->password().isEmpty());
    EXPECT_FALSE(phone->rememberBox()->isChecked());
    EXPECT_TRUE(dialog->tabButton(IdTabPhone)->isChecked());
    EXPECT_EQ(QToolTip::text(), "重置成功");
    EXPECT_EQ(logLinesWith(kPassword), 0);
}

TEST_F(LoginCodePagesTest, EmailResetTakesAnyCharacterButAWellFormedAddress)
{
    auto dialog = makeDialog();
    // The e-mail tab comes first, as the e-mail reset link belongs to that page.
    dialog->handleMsg(MsgCommand, IdTabEmail, 0, QString(), nullptr);
    dialog->handleMsg(MsgLabelClicked, IdEmailReset, 0, QString(), nullptr);
    CEmailFindPwdWidget* page = dialog->emailResetPage();
    ASSERT_EQ(dialog->currentPage(), page);
    const auto ok = [page] { page->handleMsg(MsgCommand, IdEmailResetOk, 0, "确定", nullptr); };

    // An upper-case top-level part: no code can be asked for and OK names the address.
    page->emailField()->setText("ab@cd.COM");
    EXPECT_FALSE(page->codeButton()->isEnabled());
    fillReset(page, "123456", kPassword, kPassword);
    // Code and passwords are all valid here, so the address alone is at fault.
    EXPECT_EQ(tipAfter(ok), "请输入正确的邮箱格式");
    page->emailField()->clear();
    EXPECT_EQ(tipAfter(ok), "邮箱为空");
    page->emailField()->setText("ab@cd.com");
    EXPECT_TRUE(page->codeButton()->isEnabled());

    // Any character but a space: the rule is read when the new password last changed.
    page->passwordField()->clear();
    QTest::keyClicks(page->passwordField(), "Abc defg1");
    page->confirmationField()->setText("Abc defg1");
    EXPECT_EQ(tipAfter(ok), kRule);
    page->passwordField()->clear();
    QTest::keyClicks(page->passwordField(), "Abc!defg1");
    // The "!" stays, where the phone reset page drops it.
    EXPECT_EQ(page->passwordField()->text(), "Abc!defg1");
    page->confirmationField()->setText("Abc!defg2");
    EXPECT_EQ(tipAfter(ok), "密码不一致");

    s_peer->script("PUT", "/v2/password", replies({tokenBody()}));
    page->confirmationField()->setText("Abc!defg1");
    // The user had "记住密码" off: a reset leaves it so.
    dialog->emailPage()->setRememberPassword(false);
    // The placeholder is unchanged, so no check objected and the request goes out.
    EXPECT_EQ(tipAfter(ok), "-");
    ASSERT_TRUE(waitFor([&] { return !requestsTo("PUT", "/v2/password").empty(); }));
    const auto reset = requestsTo("PUT", "/v2/password").front();
    EXPECT_EQ(reset.param("email"), "ab@cd.com");
    EXPECT_EQ(reset.param("validate_type"), "email");
    EXPECT_EQ(reset.param("password"), "Abc!defg1");
    CEmailLoginWidget* email = dialog->emailPage();
    ASSERT_TRUE(waitFor([&] { return dialog->currentPage() == email; }));
    EXPECT_EQ(email->email(), "ab@cd.com");
    EXPECT_TRUE(email->password().isEmpty());
    EXPECT_FALSE(email->isRememberPassword());
    // The method bar underlines the e-mail page, not the phone page.
    EXPECT_TRUE(dialog->tabButton(IdTabEmail)->isChecked());
    EXPECT_FALSE(dialog->tabButton(IdTabPhone)->isChecked());

    // The new password, typed on the e-mail login page, goes out as typed.
    QTest::keyClicks(email->passwordField(), "Abc!defg1");
    EXPECT_EQ(email->password(), "Abc!defg1");
    email->agreementBox()->setChecked(true);
    // The reply is a refusal, so the login does not go through and the dialog ends on the e-mail
    // page again, as awaited below.
    s_peer->script("POST", "/v2/token", replies({json{{"code", 2011104}}}));
    email->loginButton()->click();
    ASSERT_TRUE(waitFor([&] { return !tokenRequests().empty(); }));
    EXPECT_EQ(tokenRequests().front().param("username"), "ab@cd.com");
    EXPECT_EQ(tokenRequests().front().param("password"), "Abc!defg1");
    ASSERT_TRUE(waitFor([&] { return dialog->currentPage() == email; }));

    // "返回登录" from the e-mail reset page: the e-mail login page.
    dialog->handleMsg(MsgLabelClicked, IdEmailReset, 0, QString(), nullptr);
    ASSERT_EQ(dialog->currentPage(), page);
    page->backButton()->click();
    EXPECT_EQ(dialog->currentPage(), email);
    EXPECT_TRUE(dialog->tabButton(IdTabEmail)->isChecked());
}

// Every password a reset or set page takes, the login page of the same account takes as typed:
// the e-mail login any character its reset page allows, the phone login the letters and digits
// of its reset and set pages.
TEST_F(LoginCodePagesTest, ALoginPageTakesEveryPasswordItsResetOrSetPageTakes)
{
    auto dialog = makeDialog();
    CChangePassWordWidget setPage(11, nullptr, m_center.get());
    // One way from a field where a password is chosen to the login field where it is used later.
    struct Road
    {
        const char* name;
        QLineEdit* newPassword;
        QLineEdit* login;
        // Fixes how many passwords take part. If the new-password field began to refuse them all,
        // the loop would skip each one and pass without checking anything.
        int taken;  // of the passwords below
    };
    // The e-mail reset page takes seven: all but the one with a space, the one of 17 characters
    // and "ABCDEFG1", which has no small letter. The two phone pages take only "Abcdefg1" and its
    // 16-character doubling, as the others either break the rule or hold more than plain letters
    // and digits.
    const Road roads[] = {
        {"e-mail reset", dialog->emailResetPage()->passwordField(), dialog->emailPage()->passwordField(), 7},
        {"phone reset", dialog->phoneResetPage()->passwordField(), dialog->phonePage()->passwordField(), 2},
        {"set password", setPage.passwordField(), dialog->phonePage()->passwordField(), 2},
    };
    const char* const passwords[] = {
        "Abc!1234", "Abcdefg1", "Ab1~`@#$%^&*()_+", "Ab1-=[]{}|;:',.<", "Ab1\">/?\\xyz", "Ab1\xc3\xa9\xc3\x9c\xc3\xb1xyz",
        "Abc defg1", "Abcdefg1Abcdefg12", "ABCDEFG1", "Abcdefg1Abcdefg1",
    };
    for (const Road& road : roads) {
        int taken = 0;
        for (const char* password : passwords) {
            const QString text = QString::fromUtf8(password);
            road.newPassword->clear();
            typeKeys(road.newPassword, text);
            // A password counts as taken only if the field kept every character and the rule
            // accepts it. One that was filtered or cut short is no password this page could set.
            if (road.newPassword->text() != text || !checkPasswordRule(text)) {
                continue;
            }
            ++taken;
            // typeKeys adds to the existing text, so the last password has to go first.
            road.login->clear();
            typeKeys(road.login, text);
            EXPECT_EQ(road.login->text(), text) << road.name << ": " << password;
        }
        EXPECT_EQ(taken, road.taken) << road.name;
    }
}

TEST_F(LoginCodePagesTest, SmsPageAsksForALoginCodeAndDeliversTheCodeAsTyped)
{
    auto dialog = makeDialog();
    dialog->tabButton(IdTabSms)->click();
    CRegisterWidget* page = dialog->smsPage();
    ASSERT_EQ(dialog->currentPage(), page);
    EXPECT_EQ(page->countdown()->timer()->objectName(), "CRegisterWidget");
    // With no number entered there is nothing to send a code to.
    EXPECT_FALSE(page->codeButton()->isEnabled());

    // Ten digits leave the button off; the eleventh turns it on.
    page->phoneField()->setText("1381234567");
    EXPECT_FALSE(page->codeButton()->isEnabled());
    page->phoneField()->setText("13812345678");
    ASSERT_TRUE(page->codeButton()->isEnabled());

    s_peer->script("GET", "/v2/sms-code", replies({json{{"code", 2010111}, {"message", "验证码错误"}}}));
    QTest::mouseClick(page->codeButton(), Qt::LeftButton);
    // Read right after the click: the count starts with the request and does not wait for the
    // answer.
    EXPECT_EQ(page->codeButton()->text(), "60秒后重新获取");
    EXPECT_FALSE(page->codeButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", "/v2/sms-code").empty(); }));
    const auto request = requestsTo("GET", "/v2/sms-code").front();
    EXPECT_EQ(request.param("phone"), "8613812345678");
    EXPECT_EQ(request.param("send_type"), "login");
    // The refusal shows at once, with the button usable again.
    ASSERT_TRUE(waitFor([&] { return page->isStatusMessageVisible(); }));
    EXPECT_FALSE(page->statusMessage().isEmpty());
    EXPECT_EQ(page->codeButton()->text(), "获取验证码");
    EXPECT_TRUE(page->codeButton()->isEnabled());
    // The refusal has stopped the timer too, so no later tick can overwrite the restored caption.
    EXPECT_FALSE(page->countdown()->timer()->isActive());

    // Only filled in is checked: a number of another length and a five-digit code go as typed.
    const auto login = [page] { page->loginButton()->click(); };
    // The number is one digit short on purpose. The tip names the empty code, so the login button
    // does not object to the length, while the code button did.
    page->phoneField()->setText("1381234567");
    page->codeField()->setText("");
    page->agreementBox()->setChecked(true);
    EXPECT_EQ(tipAfter(login), "短信验证码为空");
    QTest::qWait(400);  // past the button's double-click guard
    page->codeField()->setText("12345");
    // Each attempt has one thing wrong: first the code with the agreement ticked, now the
    // agreement with the code filled in.
    page->agreementBox()->setChecked(false);
    EXPECT_EQ(tipAfter(login), "未同意隐私政策及服务协议");
    QTest::qWait(400);
    s_peer->script("POST", "/v2/token", replies({json{{"code", 2011213}}}));
    page->agreementBox()->setChecked(true);
    login();
    ASSERT_TRUE(waitFor([&] { return !tokenRequests().empty(); }));
    const auto token = tokenRequests().front();
    // The region code 86 and the ten digits exactly as typed.
    EXPECT_EQ(token.param("username"), "861381234567");
    // The SMS code travels in the password parameter, and pwd_type tells the server how to read
    // it.
    EXPECT_EQ(token.param("password"), "12345");
    EXPECT_EQ(token.param("pwd_type"), "sms_code");
    // Page and message are awaited together, as both have to hold once the refused login has come
    // back.
    ASSERT_TRUE(waitFor([&] { return dialog->currentPage() == page && page->isStatusMessageVisible(); }));
}

TEST_F(LoginCodePagesTest, CountdownTicksAndEndsOnAnEditOrAReset)
{
    // A page on its own, with no dialog around it; its code button and count work without one.
    CRegisterWidget page(PageSms);
    page.phoneField()->setText("13812345678");
    page.handleMsg(MsgLabelClicked, IdSmsCode, 0, QString(), nullptr);
    EXPECT_TRUE(page.countdown()->timer()->isActive());
    EXPECT_EQ(page.countdown()->timer()->interval(), 1000);
    // The ticks are called by hand instead of waiting a minute. No event loop runs meanwhile, so
    // the real timer adds none. The count falls from 60 to 0 in 60 ticks and still shows 0; only
    // the 61st restores the button.
    for (int i = 0; i < 60; ++i) {
        page.slotTimeOut();
    }
    EXPECT_EQ(page.codeButton()->text(), "0秒后重新获取");
    EXPECT_FALSE(page.codeButton()->isEnabled());
    page.slotTimeOut();
    EXPECT_EQ(page.codeButton()->text(), "获取验证码");
    EXPECT_TRUE(page.codeButton()->isEnabled());
    EXPECT_FALSE(page.countdown()->timer()->isActive());

    // An edit during the count ends it at the next tick, even with a number not yet complete.
    page.handleMsg(MsgLabelClicked, IdSmsCode, 0, QString(), nullptr);
    // One tick first, so the edit falls in the middle of a running count.
    page.slotTimeOut();
    page.phoneField()->setText("138");
    page.slotTimeOut();
    EXPECT_EQ(page.codeButton()->text(), "获取验证码");
    EXPECT_FALSE(page.countdown()->timer()->isActive());

    // An empty number asks for nothing; a reset leaves the button unusable and not counting.
    page.phoneField()->clear();
    page.handleMsg(MsgLabelClicked, IdSmsCode, 0, QString(), nullptr);
    EXPECT_FALSE(page.countdown()->timer()->isActive());
    page.phoneField()->setText("13812345678");
    page.handleMsg(MsgLabelClicked, IdSmsCode, 0, QString(), nullptr);
    // resetPage clears the number as well as the count, so the button stays off until a number is
    // entered again.
    page.resetPage();
    EXPECT_FALSE(page.countdown()->timer()->isActive());
    EXPECT_FALSE(page.codeButton()->isEnabled());
    EXPECT_TRUE(page.phoneNumber().isEmpty());
    EXPECT_FALSE(page.agreementBox()->isChecked());

    // The reset pages count alike on timers of their own names.
    CFindPwdWidget phone(PagePhoneReset);
    CEmailFindPwdWidget email(PageEmailReset);
    EXPECT_EQ(phone.countdown()->timer()->objectName(), "CFindPwdWidget");
    EXPECT_EQ(email.countdown()->timer()->objectName(), "CEmailFindPwdWidget");
    email.emailField()->setText("ab@cd.com");
    email.handleMsg(MsgLabelClicked, IdEmailCode, 0, QString(), nullptr);
    EXPECT_EQ(email.codeButton()->text(), "60秒后重新获取");
    // A status message during the count ends it, so after a refusal the user need not wait out the
    // minute.
    email.showStatusMessage("发送太频繁");
    EXPECT_EQ(email.codeButton()->text(), "获取验证码");
    EXPECT_EQ(email.statusMessage(), "发送太频繁");
}

TEST_F(LoginCodePagesTest, EmailLoginWithAWeakPasswordOffersTheResetPageAndStoresNothing)
{
    // With isPhone 0 and a saved e-mail user, the dialog opens on the e-mail page with that
    // address filled in.
    writeUsers(json::object({{"isPhone", 0}}), {json{{"type", "0"}, {"name", "old@cd.com"}, {"autologin", "0"}}});
    QFile file(userFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exact bytes, compared later: even a rewrite with the same meaning would be noticed.
    const QByteArray before = file.readAll();
    file.close();

    auto dialog = makeDialog();
    CEmailLoginWidget* page = dialog->emailPage();
    ASSERT_EQ(dialog->currentPage(), page);
    EXPECT_EQ(page->email(), "old@cd.com");
    page->setEmail("ab@cd.com");
    page->setPassword("abcdefgh");
    page->agreementBox()->setChecked(true);
    QString text;
    // The message box is modal, so whoever closes it has to be armed before the click that opens
    // it.
    whenReady(
        dialog.get(), [] { return qobject_cast<uicore::CMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto* box = qobject_cast<uicore::CMessageBox*>(QApplication::activeModalWidget());
            text = box->textWidget()->text();
            box->buttons().first()->click();
        });
    // Returns only after the box has been answered, so text is filled in and the page has already
    // changed.
    page->loginButton()->click();
    EXPECT_EQ(text, "基于账户安全性考量请进入“忘记密码”设置高强度密码以保障账户安全");
    EXPECT_EQ(dialog->currentPage(), dialog->emailResetPage());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    // Time for a wrongly sent request to arrive before the log is checked.
    QTest::qWait(200);
    EXPECT_TRUE(tokenRequests().empty());

    // A strong password is stored before the login goes out, without it unless remembered.
    dialog->handleMsg(MsgCommand, IdBackToLogin, PageEmailReset, QString(), nullptr);
    ASSERT_EQ(dialog->currentPage(), page);
    s_peer->script("POST", "/v2/token", replies({json{{"code", 2011104}}}));
    page->setEmail("ab@cd.com");
    page->setPassword(kPassword);
    page->rememberBox()->setChecked(false);
    page->agreementBox()->setChecked(true);
    // Gets past the login button's double-click guard after the first click.
    QTest::qWait(400);
    page->loginButton()->click();
    ASSERT_TRUE(waitFor([&] { return !tokenRequests().empty(); }));
    EXPECT_EQ(tokenRequests().front().param("username"), "ab@cd.com");
    // Read once the token request has arrived, so finding the user here shows that storing does
    // not wait for the login's outcome.
    const json saved = readUsers();
    ASSERT_TRUE(saved.is_array());
    EXPECT_EQ(saved.back()["type"], "0");
    EXPECT_EQ(saved.back()["name"], "ab@cd.com");
    EXPECT_EQ(saved.back()["psw"], "");
    // With remembering off, the password is neither in the file nor in the vault.
    EXPECT_TRUE(m_vault->m_items.isEmpty());
}

TEST_F(LoginCodePagesTest, QrCodeDecodesAndItsStatesDriveThePageUntilTheSavedQrUser)
{
    // The logged middle office gives no quote grant: only the development environment's own quote
    // addresses and the ZT road let the login end well (a failed one forgets its tokens).
    bussiness_test::SystemConfig config;
    config.env = "DEV";
    config.longinType = "ZT";
    s_peer->configure(config);
    m_center->Init();
    // Polling every 20 ms lets the page run through its states quickly.
    m_center->getAuthClient()->setQRCodePollInterval(std::chrono::milliseconds(20));
    // Builds the answer to a code request: the address to be drawn as the QR code and the id that
    // belongs to it.
    const auto code = [](const char* url, const char* id) {
        return json{{"code", 200}, {"data", {{"redirect_uri", url}, {"code", id}}}};
    };
    const auto status = [](int value) { return json{{"code", 200}, {"data", {{"status", value}}}}; };
    // Two codes with different addresses, so the test can tell the first picture from the one
    // fetched after the refusal.
    s_peer->script("POST", "/v2/qrcode/code",
                   replies({code("https://qr.test/l?c=abc", "c-1"), code("https://qr.test/l?c=def", "c-2")}));
    s_peer->script("GET", "/v2/qrcode/status", replies({status(1), status(0)}));
    std::atomic<int> loggedInAs{0};
    QString userId;
    // The queued connection runs the handler on the thread of m_center. userId is set before the
    // counter goes up, so a test that has seen the counter can read it.
    QObject::connect(
        facade().get(), &proxy::CProxyClient::sigLoginStatus, m_center.get(),
        [&](proxy::EProxyConnectionStatus value, QString text) {
            if (value == proxy::PCS_USER_ID) {
                userId = text;
                ++loggedInAs;
            }
        },
        Qt::QueuedConnection);

    auto dialog = makeDialog();
    CQRCodeLoginWidget* page = dialog->qrPage();
    dialog->tabButton(IdTabQr)->click();
    ASSERT_EQ(dialog->currentPage(), page);
    ASSERT_TRUE(waitFor([&] { return !page->qrPixmap().isNull(); }));
    EXPECT_EQ(page->codeArea()->size(), QSize(144, 144));
    // Decoded from a picture of the widget, so what the user sees is tested, not only the stored
    // pixmap.
    EXPECT_EQ(norva::test::decodeQrCode(page->codeArea()->grab()), "https://qr.test/l?c=abc");
    // Both overlays cover the whole 144 by 144 code area.
    EXPECT_EQ(page->refreshOverlay()->geometry(), QRect(0, 0, 144, 144));
    EXPECT_EQ(page->scanSuccessOverlay()->geometry(), QRect(0, 0, 144, 144));

    // Scanned: the overlay; then the code is refused (2010111): the refresh overlay and a new code.
    ASSERT_TRUE(waitFor([&] { return page->isScanSuccessVisible(); }));
    EXPECT_FALSE(page->isRefreshVisible());
    s_peer->script("GET", "/v2/qrcode/status", replies({json{{"code", 2010111}}}));
    // The user has done nothing here: the second request comes from the page itself once the code
    // is refused.
    ASSERT_TRUE(waitFor([&] { return requestsTo("POST", "/v2/qrcode/code").size() >= 2; }));
    ASSERT_TRUE(waitFor([&] { return page->isRefreshVisible(); }));
    // The new code stands under the overlay until the user asks again.
    ASSERT_TRUE(waitFor([&] { return norva::test::decodeQrCode(page->qrPixmap()) == "https://qr.test/l?c=def"; }));

    // Confirmed with a user id: the login with it, and the saved QR user with its token in the keyring.
    s_peer->script("GET", "/v2/qrcode/status",
                   replies({status(1), json{{"code", 200},
                                            {"data",
                                             {{"status", 2},
                                              {"userId", "85260000001"},
                                              {"access_token", "acc-tok-7f3a"},
                                              {"refresh_token", "ref-tok-91bd"},
                                              {"expires_in", 7200}}}}}));
    // The automatic-login box reports as ticked, and the saved users take the setting at once. It
    // is on before the login ends.
    page->handleMsg(uicore::msg::MsgCheckClicked, 1, 1, QString(), nullptr);
    EXPECT_TRUE(users()->isAutoLogin());
    page->autoLoginBox()->setChecked(true);
    ASSERT_TRUE(waitFor([&] { return loggedInAs > 0; }));
    EXPECT_EQ(userId, "85260000001");
    // Waited for separately, because the login signal does not promise that the user has been
    // stored.
    ASSERT_TRUE(waitFor([&] { return !users()->getUsers().isEmpty(); }));
    const cfg::CSavedUser last = users()->getUsers().last();
    EXPECT_EQ(last.type, "3");
    EXPECT_EQ(last.namePre, "QRcode");
    // A QR user has no typed name, so the id serves as both.
    EXPECT_EQ(last.qrcodeUserID, last.name);
    EXPECT_TRUE(last.psw.isEmpty());
    // The refresh token is there when read through the saved users, while the checks below require
    // that the file does not hold it and the vault does.
    EXPECT_EQ(last.qrcodeRefreshToken, "ref-tok-91bd");
    const json saved = readUsers();
    ASSERT_TRUE(saved.is_array());
    EXPECT_EQ(saved.back()["type"], "3");
    EXPECT_EQ(saved.back()["psw"], "");
    EXPECT_EQ(saved.dump().find("ref-tok-91bd"), std::string::npos);
    bool inVault = false;
    for (const QByteArray& secret : m_vault->m_items) {
        inVault = inVault || secret.contains("ref-tok-91bd");
    }
    EXPECT_TRUE(inVault);
    QProcess grep;
    // Searches the whole application folder: -a reads binary files as text, -F takes the token
    // literally and -l prints the names of files that hold it. Empty output means no file does.
    grep.start("grep", {"-r", "-a", "-l", "-F", "ref-tok-91bd", appFolder()});
    grep.waitForFinished(30000);
    EXPECT_TRUE(grep.readAllStandardOutput().trimmed().isEmpty());
}

TEST_F(LoginCodePagesTest, SetPasswordPageMasksTheNumberAndSendsThePasswordWithTheBearer)
{
    s_peer->script("POST", "/v2/token", replies({tokenBody()}));
    // A login has to come first, because it supplies the token that the password request carries
    // as its bearer.
    ASSERT_EQ(m_center->getAuthClient()->UserLogin("8613812345678", "864213", 0, std::string()), 0);
    auto info = std::make_shared<datacenter::CUserConfigInfo>();
    info->set_mobile("13812345678");
    ASSERT_TRUE(m_center->getDataCenter()->getUserData(""));
    // The page takes the bound phone number from this account information, so it has to be set
    // before the page is made.
    m_center->getDataCenter()->getUserData("")->setAccountInfo(info);

    CChangePassWordWidget page(11, nullptr, m_center.get());
    EXPECT_EQ(page.size(), QSize(360, 335));
    EXPECT_EQ(page.windowTitle(), "设置密码");
    // The first three and the last four digits stay: 13812345678 becomes 138****5678.
    EXPECT_TRUE(page.phoneHint()->toPlainText().contains("您的账号已绑定手机138****5678,设置密码后"));
    page.show();
    QTest::qWait(300);

    EXPECT_FALSE(page.okButton()->isEnabled());
    page.passwordField()->setText(kPassword);
    EXPECT_FALSE(page.okButton()->isEnabled());
    page.confirmationField()->setText("x");
    EXPECT_TRUE(page.okButton()->isEnabled());  // both hold text, even while they differ
    // Sent to the page directly, so the checks can be reached even while the button is disabled,
    // as in the empty-password case below.
    const auto ok = [&page] { page.handleMsg(MsgCommand, 116, 0, "确定", nullptr); };
    EXPECT_EQ(tipAfter(ok), "密码不一致");
    page.passwordField()->setText("abcdefg1");
    page.confirmationField()->setText("abcdefg1");
    EXPECT_EQ(tipAfter(ok), kRule);
    page.passwordField()->clear();
    EXPECT_FALSE(page.okButton()->isEnabled());
    // The button is off, yet the page still checks for itself and names the missing password.
    EXPECT_EQ(tipAfter(ok), "请输入密码");

    page.passwordField()->eyeButton()->click();
    EXPECT_EQ(page.confirmationField()->echoMode(), QLineEdit::Normal);
    page.passwordField()->eyeButton()->click();
    EXPECT_EQ(page.confirmationField()->echoMode(), QLineEdit::Password);
    page.passwordField()->setText(QString(20, 'a'));
    // The field holds 16 characters at most, even for text set by code: 20 letters are cut to 16.
    EXPECT_EQ(page.passwordField()->text().size(), 16);

    // Starts at -1 so that a 0 can only have come from the signal.
    std::atomic<int> result{-1};
    QObject::connect(facade().get(), &proxy::CProxyClient::sigSetPassWord, &page,
                     [&](int code, QString) { result = code; });
    s_peer->script("POST", "/v2/password", replies({json{{"code", 200}}}));
    page.passwordField()->setText(kPassword);
    page.confirmationField()->setText(kPassword);
    page.okButton()->click();
    // The page closes at the click, without waiting for the server.
    EXPECT_FALSE(page.isVisible());
    ASSERT_TRUE(waitFor([&] { return !requestsTo("POST", "/v2/password").empty(); }));
    const auto request = requestsTo("POST", "/v2/password").front();
    EXPECT_EQ(request.param("password"), kPassword);
    EXPECT_EQ(request.header("Authorization"), "Bearer acc-tok-7f3a");
    // The server's code 200 reaches the signal as 0.
    ASSERT_TRUE(waitFor([&] { return result == 0; }));
    EXPECT_EQ(logLinesWith(kPassword), 0);

    // The skip link and the close button send nothing.
    page.show();
    page.handleMsg(MsgLabelClicked, 122, 0, QString(), nullptr);
    EXPECT_FALSE(page.isVisible());
    page.show();
    page.handleMsg(MsgCommand, 101, 0, QString(), nullptr);
    EXPECT_FALSE(page.isVisible());
    QTest::qWait(200);
    // Still the one request from the OK click, so leaving by either way sent nothing.
    EXPECT_EQ(requestsTo("POST", "/v2/password").size(), 1u);

    // The main window's maker gives this page; a failure's text comes back on its message line,
    // as plain text.
    registerLoginPages();
    // The registration fills this entry. Calling an empty std::function would throw, so it is
    // checked first.
    ASSERT_TRUE(mainWindowDialogs().setPasswordPage);
    QWidget owner;
    uicore::CCommonDialog* made = mainWindowDialogs().setPasswordPage(&owner);
    auto* madePage = qobject_cast<CChangePassWordWidget*>(made);
    ASSERT_NE(madePage, nullptr);
    // As a child of owner, the page is deleted together with it.
    EXPECT_EQ(madePage->parentWidget(), &owner);
    EXPECT_EQ(madePage->ownerId(), 11);
    EXPECT_TRUE(madePage->messageLine()->isHidden());
    // Reached through the interface, as a caller would that knows only the common dialog type and
    // not the page's class.
    dynamic_cast<ISetPasswordPage*>(made)->showSetPasswordError("<b>服务繁忙</b>");
    EXPECT_EQ(madePage->messageLine()->text(), "<b>服务繁忙</b>");
    EXPECT_FALSE(madePage->messageLine()->isHidden());
}

// The password-changed page: its three lines and "去登录" stacked in the page, the title centred,
// the lines and the button across it inside its 15 px margins; the button asks the login dialog
// for the login page (5, 115).
TEST(PasswordChangedPage, TextsLayoutAndTheWayBackToTheLogin)
{
    norva::test::CRecordingHost host;
    host.resize(360, 420);
    // The host owns the page and deletes it; the page must not be deleted here as well.
    auto* page = new CChangePwdSuccessWidget(0x10000004, &host);
    page->setGeometry(0, 0, 360, 400);
    host.show();
    // Positions mean something only after the layout has run, so the window has to be on screen
    // before anything is measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(page->pageId(), 0x10000004);

    std::map<int, uicore::CLabel*> labels;
    for (auto* label : page->findChildren<uicore::CLabel*>()) {
        labels[label->id()] = label;
    }
    // Each id counts as 0 or 1, so 3 means that all are there. It also guards the lookups below,
    // since operator[] on a missing id would insert a null pointer.
    ASSERT_EQ(labels.count(65) + labels.count(66) + labels.count(67), 3u);
    const auto buttons = page->findChildren<uicore::CPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    uicore::CPushButton* button = buttons.front();
    EXPECT_EQ(labels[65]->text(), "修改成功");
    EXPECT_EQ(labels[66]->text(), "您已经成功重置了密码,");
    EXPECT_EQ(labels[67]->text(), "请重新登录!");
    EXPECT_EQ(button->text(), "去登录");

    // Gives every widget's rectangle in the page's coordinates, so widgets nested in different
    // containers can be compared.
    const auto box = [page](QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    EXPECT_EQ(box(labels[65]).size(), QSize(70, 20));
    // One pixel of play covers the rounding of halves.
    EXPECT_NEAR(box(labels[65]).center().x(), page->width() / 2, 1) << "the title centred";
    for (int id : {66, 67}) {
        EXPECT_EQ(box(labels[id]).height(), 15);
        EXPECT_EQ(box(labels[id]).left(), 15);
        // The page is 360 wide, so two margins of 15 leave 330.
        EXPECT_EQ(box(labels[id]).width(), page->width() - 30);
    }
    EXPECT_EQ(box(button).height(), 30);
    EXPECT_EQ(box(button).left(), 15);
    EXPECT_EQ(box(button).width(), page->width() - 30);
    EXPECT_LT(box(labels[65]).bottom(), box(labels[66]).top());
    // QRect's bottom() is the last row inside the rectangle, so the difference is one more than
    // the gap itself. The test therefore asks for at least 35.
    EXPECT_GE(box(labels[66]).top() - box(labels[65]).bottom(), 20 + 15) << "spacing 20, then the lines' top margin 15";
    // The two lines touch: the second starts on the row right after the first one's last.
    EXPECT_EQ(box(labels[67]).top(), box(labels[66]).bottom() + 1);
    EXPECT_LT(box(labels[67]).bottom(), box(button).top());

    QTest::mouseClick(button, Qt::LeftButton);
    const auto& messages = host.messages();
    // Other messages may have been recorded as well, so the click's message is looked for and not
    // expected at a fixed place.
    const bool backToLogin = std::any_of(messages.begin(), messages.end(), [](const norva::test::RecordedMsg& m) {
        return m.code == MsgCommand && m.w == 115u;
    });
    EXPECT_TRUE(backToLogin);
}

TEST_F(LoginCodePagesTest, SetPasswordHintShowsMarkupInTheNumberAsText)
{
    struct Row
    {
        const char* mobile;
        const char* shown;
    };
    m_center->getDataCenter()->setUserData("8613812345678", std::make_shared<datacenter::CUserData>(64));
    // The mask keeps three characters in front and four behind, whatever they are.
    // "<b>x</b>12345678" becomes "<b>****5678", which leaves an opening tag in the hint, and an
    // empty number leaves only the stars.
    for (const Row& row : {Row{"13812345678", "138****5678"}, Row{"", "****"},
                           Row{"<b>x</b>12345678", "<b>****5678"}}) {
        auto info = std::make_shared<datacenter::CUserConfigInfo>();
        info->set_mobile(row.mobile);
        m_center->getDataCenter()->getUserData("")->setAccountInfo(info);
        // Made anew for each row, after the number has been set, because the hint is built from
        // the number at that time.
        CChangePassWordWidget page(11, nullptr, m_center.get());
        // Had the tag been read as markup, it would be missing from the plain text.
        EXPECT_TRUE(page.phoneHint()->toPlainText().contains(QString::fromUtf8(row.shown))) << row.mobile;
        EXPECT_FALSE(page.phoneHint()->toHtml().contains("<b>")) << row.mobile;
    }
}

TEST_F(LoginCodePagesTest, PagesShowTheTranslationsOfTheirOwnClass)
{
    for (const char* language : {"en_US", "zh_HK"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(language)));
        // Installed before the pages are made, as they take their captions while being built.
        QCoreApplication::installTranslator(&translator);
        CRegisterWidget sms(PageSms);
        CResetPageBase* reset = new CEmailFindPwdWidget(PageEmailReset);
        const bool english = QLatin1String(language) == QLatin1String("en_US");
        EXPECT_EQ(sms.loginButton()->text(), english ? "Log in / Register" : "登錄/註冊");
        EXPECT_EQ(sms.codeButton()->text(), english ? "Get code" : "獲取驗證碼");
        EXPECT_EQ(sms.agreementBox()->text(), english ? "I agree to the" : "同意並遵守");
        // The English caption ends in a word: the first link stands a blank from it.
        const auto links = sms.findChildren<uicore::CLabel*>();
        const auto privacy = std::find_if(
            links.begin(), links.end(), [](const uicore::CLabel* label) { return label->id() == IdPrivacy; });
        // Checked before the iterator is dereferenced; a missing link would otherwise end in
        // undefined behaviour.
        ASSERT_NE(privacy, links.end()) << language;
        // The margin is there for English only; the Chinese caption joins the link directly.
        EXPECT_EQ((*privacy)->contentsMargins().left() > 0, english) << language;
        // The count's longest text fits the button's fixed box.
        sms.countdown()->start();
        const uicore::CLabel* code = sms.countdown()->button();
        // Measured with the button's own font; anything wider than the box would be cut off.
        EXPECT_LE(QFontMetrics(code->font()).horizontalAdvance(code->text()), code->width())
            << language << " " << code->text().toStdString();
        EXPECT_EQ(reset->okButton()->text(), english ? "OK" : "確定");
        delete reset;
        // Taken out so that the next language is not mixed with this one.
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
