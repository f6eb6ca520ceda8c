#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/utils/password_hash.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "datacenter/i_data_center.h"
#include "settings_test_support.h"
#include "ui/uiDialog/login_new/business_user_widget.h"
#include "ui/uiDialog/login_new/email_login_widget.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/main_input_widget.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/settings/change_login_pwd_pages.h"
#include "ui/uiDialog/settings/settings_change_pwd_dialog.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;
using settings_test::waitFor;

constexpr char kNewPassword[] = "Reset#pw9";
constexpr char kCode[] = "864213";

// The logger on a memory writer for one test: no line may hold the test's password or code.
class CLogLines
{
public:
    CLogLines() : m_writer(std::make_shared<norva::logutils::test::CMemoryWriter>())
    {
        norva::logutils::norva_logger::instance().initialize(m_writer, norva::logutils::LEVEL_DEBUG);
    }
    ~CLogLines() { norva::logutils::norva_logger::instance().shutdown(); }
    std::vector<std::string> lines() const { return m_writer->lines(); }

private:
    std::shared_ptr<norva::logutils::test::CMemoryWriter> m_writer;
};

class SettingsPasswordTest : public settings_test::SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_log = std::make_unique<CLogLines>();
        s_peer->script("POST", "/v2/token", bussiness_test::replies({bussiness_test::tokenBody()}));
        ASSERT_EQ(m_center->getAuthClient()->UserLogin("85260000001", "Norva2026", 0, ""), 0);
        m_user = m_center->getDataCenter()->getUserData("");
        ASSERT_TRUE(m_user);
        storeProfile("852", "12345678", "ab@x.com");
        CChangeLoginPwdSuccessDialog::setRestart([this] { ++m_nRestarts; });
    }
    void TearDown() override
    {
        CChangeLoginPwdSuccessDialog::setRestart(nullptr);
        m_dialog.reset();
        for (const std::string& line : m_log->lines()) {
            EXPECT_EQ(line.find(kNewPassword), std::string::npos) << line;
            EXPECT_EQ(line.find(kCode), std::string::npos) << line;
        }
        m_log.reset();
        SettingsFixture::TearDown();
    }

    void storeProfile(const char* area, const char* mobile, const char* email)
    {
        auto info = std::make_shared<datacenter::CUserConfigInfo>();
        info->set_phoneareacode(area);
        info->set_mobile(mobile);
        info->set_email(email);
        m_user->setAccountInfo(info);
    }
    void open()
    {
        m_dialog = std::make_unique<CChangePwdDialog>(m_center.get());
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    CChangeLoginPwdDialog* phone() const { return m_dialog->phonePage(); }
    CChangeEmailLoginPwdDialog* email() const { return m_dialog->emailPage(); }
    // A placeholder tip first, so an unchanged one means none was shown.
    static QString tipAfter(const std::function<void()>& act)
    {
        QToolTip::showText(QPoint(0, 0), "-");
        act();
        const QString shown = QToolTip::text();
        return shown == "-" ? QString() : shown;
    }
    void fill(CResetLoginPwdPage* page, const QString& code, const QString& password, const QString& confirmation)
    {
        page->codeField()->setText(code);
        page->passwordField()->setText(password);
        page->confirmationField()->setText(confirmation);
    }
    std::vector<bussiness_test::Recorded> resets() const
    {
        std::vector<bussiness_test::Recorded> out;
        for (const auto& request : s_peer->requests()) {
            if (request.path == "/v2/password") {
                out.push_back(request);
            }
        }
        return out;
    }

    std::unique_ptr<CLogLines> m_log;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::unique_ptr<CChangePwdDialog> m_dialog;
    int m_nRestarts = 0;
};

// The stored area code and mobile show as they are; a short mobile keeps its digits.
TEST_F(SettingsPasswordTest, PhonePageShowsTheStoredAreaCodeAndMobileAsTheyAre)
{
    struct Row
    {
        const char* area;
        const char* mobile;
        const char* shownArea;
        const char* shownNumber;
    };
    const Row rows[] = {{"852", "12345678", "+852", "12345678"},
                        {"86", "13812345678", "+86", "13812345678"},
                        {"852", "1234", "+852", "1234"},
                        {"44", "7700900123", "", ""}};
    for (const Row& row : rows) {
        storeProfile(row.area, row.mobile, "");
        CChangeLoginPwdDialog page(CChangePwdDialog::kPhonePageId, nullptr, m_center.get());
        EXPECT_EQ(page.areaBox()->currentText(), QString::fromLatin1(row.shownArea)) << row.area << row.mobile;
        EXPECT_EQ(page.phoneField()->text(), QString::fromLatin1(row.shownNumber)) << row.area << row.mobile;
        EXPECT_FALSE(page.phoneField()->isEnabled());
    }
}

// The e-mail rule before a code request; the code button counts 60 .. 0 and comes back.
TEST_F(SettingsPasswordTest, CodeRequestChecksTheAddressAndCountsDown)
{
    s_peer->script("GET", "/v2/email-code", bussiness_test::replies({{{"code", 200}}}));
    open();
    clickWidget(phone()->switchLink());
    ASSERT_EQ(m_dialog->stack()->currentWidget(), email());
    struct Row
    {
        const char* address;
        bool ok;
    };
    for (const Row& row : {Row{"a@x.com", false}, Row{"ab@x.COM", false}, Row{"ab@x.c", false}, Row{"ab@x.com", true}}) {
        email()->emailField()->setText(QString::fromLatin1(row.address));
        if (!row.ok) {
            const QString shown = tipAfter([this] { clickWidget(email()->confirmButton()); });
            EXPECT_EQ(shown, QStringLiteral("请输入正确的邮箱格式")) << row.address;
        }
        clickWidget(email()->codeButton());
        if (!row.ok) {
            EXPECT_TRUE(email()->codeButton()->isEnabled()) << row.address;
            EXPECT_FALSE(email()->countdownTimer()->isActive()) << row.address;
        }
    }
    EXPECT_FALSE(email()->codeButton()->isEnabled());
    EXPECT_EQ(email()->codeButton()->text(), QStringLiteral("60秒后重新获取"));
    for (int second = 59; second >= 0; --second) {
        email()->slotTimeOut();
        ASSERT_EQ(email()->codeButton()->text(), QString::number(second) + QStringLiteral("秒后重新获取"));
    }
    email()->slotTimeOut();
    EXPECT_EQ(email()->codeButton()->text(), QStringLiteral("获取验证码"));
    EXPECT_TRUE(email()->codeButton()->isEnabled());
    ASSERT_TRUE(waitFor([] {
        for (const auto& request : s_peer->requests()) {
            if (request.path == "/v2/email-code") {
                return request.param("email") == "ab@x.com" && request.param("send_type") == "find_pwd";
            }
        }
        return false;
    }));
}

// A refused code request says why at the code field and ends the countdown.
TEST_F(SettingsPasswordTest, RefusedCodeRequestIsShownAndEndsTheCountdown)
{
    s_peer->script("GET", "/v2/sms-code", bussiness_test::replies({{{"code", 2011300}, {"message", "<b>too often</b>"}}}));
    open();
    QToolTip::showText(QPoint(0, 0), "-");
    clickWidget(phone()->codeButton());
    ASSERT_TRUE(waitFor([this] { return phone()->codeButton()->isEnabled(); }));
    EXPECT_EQ(phone()->codeButton()->text(), QStringLiteral("获取验证码"));
    EXPECT_FALSE(phone()->countdownTimer()->isActive());
    EXPECT_NE(QToolTip::text(), "-");
}

// The submit checks in their order: the first failure alone is shown and nothing is sent.
TEST_F(SettingsPasswordTest, SubmitStopsAtTheFirstFailedCheck)
{
    storeProfile("44", "7700900123", "");
    open();
    auto submit = [this] { return tipAfter([this] { clickWidget(phone()->confirmButton()); }); };
    EXPECT_EQ(submit(), QStringLiteral("手机号为空"));
    storeProfile("852", "12345678", "");
    m_dialog.reset();
    open();
    EXPECT_EQ(submit(), QStringLiteral("验证码为空"));
    fill(phone(), kCode, QString(), QString());
    EXPECT_EQ(submit(), QStringLiteral("请输入密码"));
    fill(phone(), kCode, kNewPassword, QString());
    EXPECT_EQ(submit(), QStringLiteral("请再次输入密码"));
    fill(phone(), kCode, kNewPassword, QString::fromLatin1(kNewPassword).toLower());
    EXPECT_EQ(submit(), QStringLiteral("新登录密码两次输入不一致"));
    fill(phone(), kCode, "abcdefgh", "abcdefgh");
    EXPECT_EQ(submit(), QStringLiteral("请输入密码长度8-16位，大写字母、小写字母和数字组合"));
    QTest::qWait(200);
    EXPECT_TRUE(resets().empty());
}

// A reset that asks for the company: the chooser in its change mode, then the same reset with
// the chosen company; success shows the notice whose close restarts, and the login record holds
// the new password's hash.
TEST_F(SettingsPasswordTest, ResetWithCompanyEndsInTheRestartNotice)
{
    s_peer->script("PUT", "/v2/password",
                   bussiness_test::replies({{{"code", 200},
                                             {"data", {{"company_list", {{{"id", 7}, {"name", "Acme"}, {"uuid", "u-7"}}}}}}},
                                            bussiness_test::tokenBody()}));
    storeProfile("86", "13812345678", "ab@x.com");
    open();
    fill(phone(), kCode, kNewPassword, kNewPassword);
    // Acts on whatever modal window is up: the chooser, then the notice.
    QString chooserTitle;
    QString chooserButton;
    bool noticeSeen = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* chooser = qobject_cast<CBusinessUserWidget*>(modal); chooser != nullptr && chooser->isVisible()) {
            chooserTitle = chooser->title();
            chooserButton = chooser->confirmButton()->text();
            if (!chooser->companyButtons().isEmpty()) {
                chooser->companyButtons().front()->setChecked(true);
            }
            chooser->confirmButton()->click();
        } else if (auto* notice = qobject_cast<CChangeLoginPwdSuccessDialog*>(modal);
                   notice != nullptr && notice->isVisible()) {
            noticeSeen = true;
            notice->closeButton()->click();
        }
    });
    driver.start();
    clickWidget(phone()->confirmButton());
    ASSERT_TRUE(waitFor([this] { return m_nRestarts == 1; }));
    driver.stop();
    EXPECT_EQ(chooserTitle, QStringLiteral("企业账户列表"));
    EXPECT_EQ(chooserButton, QStringLiteral("确定修改"));
    EXPECT_TRUE(noticeSeen);
    const auto sent = resets();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].method, "PUT");
    EXPECT_EQ(sent[0].param("phone_number"), "8613812345678");
    EXPECT_EQ(sent[0].param("validate_type"), "phone");
    EXPECT_EQ(sent[0].param("sms_code"), kCode);
    EXPECT_EQ(sent[0].paramNames().find("company_id"), std::string::npos);
    EXPECT_EQ(sent[1].param("company_id"), "u-7");
    const auto record = m_center->getAuthClient()->getUserInfo();
    EXPECT_TRUE(utils::VerifyPasswordHash(kNewPassword, record->psw()));
    EXPECT_NE(record->psw(), kNewPassword);
}

// From the lock screen a success says "重置成功" and closes, without a restart; a failure shows
// the service's text and leaves the fields.
TEST_F(SettingsPasswordTest, LockScreenResetOnlyConfirms)
{
    s_peer->script("PUT", "/v2/password",
                   bussiness_test::replies({{{"code", 2011213}}, bussiness_test::tokenBody()}));
    open();
    m_dialog->setFromAutoLocked(true);
    clickWidget(phone()->switchLink());
    fill(email(), kCode, kNewPassword, kNewPassword);
    settings_test::CBoxAnswerer boxes({uicore::CMessageBox::Ok});
    clickWidget(email()->confirmButton());
    ASSERT_TRUE(waitFor([&] { return boxes.seen().size() == 1; }));
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(email()->codeText(), kCode);
    QTest::qWait(3100);  // the confirm button's pause after a send
    clickWidget(email()->confirmButton());
    ASSERT_TRUE(waitFor([&] { return !m_dialog->isVisible(); }));
    ASSERT_EQ(boxes.seen().size(), 2U);
    EXPECT_EQ(boxes.seen()[1].text, QStringLiteral("重置成功"));
    EXPECT_EQ(m_nRestarts, 0);
    const auto sent = resets();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[1].param("email"), "ab@x.com");
    EXPECT_EQ(sent[1].param("validate_type"), "email");
}

// A password the change pages set is one the login page of that account can type: a phone user
// who set "Reset#pw9" here could otherwise never log in again.
TEST_F(SettingsPasswordTest, ALoginPageTakesEveryPasswordTheChangePagesSet)
{
    open();
    CMainInputWidget phoneLogin(login::PagePhone);
    CEmailLoginWidget emailLogin(login::PageEmail);
    struct Road
    {
        const char* name;
        QLineEdit* newPassword;
        QLineEdit* login;
    };
    const Road roads[] = {
        {"phone", phone()->passwordField(), phoneLogin.passwordField()},
        {"e-mail", email()->passwordField(), emailLogin.passwordField()},
    };
    const char* const passwords[] = {
        kNewPassword, "Abcdefg1", "Ab1~`@#$%^&*()_+", "Ab1-=[]{}|;:',.<", "Ab1\">/?\\xyz", "Ab1\xc3\xa9\xc3\x9c\xc3\xb1xyz",
    };
    const auto typeKeys = [](QWidget* field, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    };
    for (const Road& road : roads) {
        for (const char* password : passwords) {
            const QString text = QString::fromUtf8(password);
            road.newPassword->clear();
            typeKeys(road.newPassword, text);
            ASSERT_EQ(road.newPassword->text(), text) << road.name << ": " << password;
            ASSERT_TRUE(checkPasswordRule(text)) << password;
            road.login->clear();
            typeKeys(road.login, text);
            EXPECT_EQ(road.login->text(), text) << road.name << ": " << password;
        }
    }
}

}  // namespace
}  // namespace norva::pylon::ui
