// The login dialog with its phone page against the real login facade and the authentication
// stand-in (its request log is the oracle), the saved-user file decrypted by the openssl command
// line, and the facade's statuses emitted by the test where they need the whole login chain.

#include <QSettings>
#include <QStackedWidget>
#include <QThread>

#include <atomic>
#include <QTest>

#include "common/utils/app_path.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "bussiness/support/system_config_fixture.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "login_test_support.h"
#include "ui/uiDialog/login_new/business_user_widget.h"
#include "ui/uiDialog/login_new/login_dialog.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/main_input_widget.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/login_new/email_login_widget.h"
#include "ui/uiDialog/login_new/find_pwd_widgets.h"
#include "ui/uiDialog/login_new/qrcode_login_widget.h"
#include "ui/uiDialog/login_new/register_widget.h"
#include "ui/uiDialog/login_new/welcome_widget.h"

namespace {

using namespace norva::pylon;
using namespace norva::pylon::ui;
using namespace norva::pylon::ui::login;
using login_test::waitFor;
using login_test::whenReady;
using nlohmann::json;

// The initialiser exists for its side effect: googletest must know an environment before the test
// run starts, so it is registered during static initialisation. Googletest takes ownership of the
// object and deletes it, so nothing here may. The log helpers below read the captured lines
// through current().
const ::testing::Environment* const kLogCapture =
    ::testing::AddGlobalTestEnvironment(new bussiness_test::CLogCapture);

// Passes the dialog's strength check with a capital, small letters and a digit; the same text
// without its capital, "abcdefg1", raises the prompt in the first test. It is also searched for in
// the log and the user file, so it must stay a text that turns up nowhere else.
constexpr char kPassword[] = "Abcdefg1";

// Adds a shown dialog, page filling, hand-made statuses and log searches to the shared fixture.
// The log is counted cumulatively: a test that expects one new line takes the count first and
// compares with that count plus one.
class LoginDialogTest : public login_test::LoginDialogFixture
{
protected:
    std::unique_ptr<CLoginDialog> makeDialog()
    {
        // The dialog gets a bare pointer to the center, so a test that wants another center
        // replaces m_center before it calls this. Without a parent the dialog belongs to the
        // returned pointer alone.
        auto dialog = std::make_unique<CLoginDialog>(nullptr, m_center.get());
        // A hidden dialog ignores the login statuses, so it has to be visible before a test emits
        // one.
        dialog->show();
        return dialog;
    }

    static void fillPhonePage(CMainInputWidget* page, const QString& region, const QString& number,
                              const QString& password)
    {
        // The number comes first here and the region second, the reverse of this helper's own
        // parameters; both are strings, so a swap would compile.
        page->setAccount(number, region);
        page->setPassword(password);
    }

    static void emitStatus(const std::shared_ptr<proxy::CProxyClient>& facade, int status, const QString& text)
    {
        // The emission runs in the test's thread and the dialog has reacted when it returns, so
        // tests check the page on the very next line. With status 21 it returns only after the
        // company chooser has closed. The cast lets the tests write statuses as plain numbers.
        emit facade->sigLoginStatus(static_cast<proxy::EProxyConnectionStatus>(status), text);
    }

    // The texts of the log lines so far that hold the text.
    static int logLinesWith(const std::string& text)
    {
        // Counts lines, not occurrences: a line holding the text twice adds one.
        int count = 0;
        for (const std::string& line : bussiness_test::CLogCapture::current()->lines()) {
            if (line.find(text) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    // Those lines, one per line, for a failure's message.
    static std::string linesWith(const std::string& text)
    {
        std::string out;
        for (const std::string& line : bussiness_test::CLogCapture::current()->lines()) {
            if (line.find(text) != std::string::npos) {
                out += line + "\n";
            }
        }
        return out;
    }
};

// The checks run number, password, agreement, strength, and the first that fails decides the tip.
// None of these clicks may send a request or save a user.
TEST_F(LoginDialogTest, PhonePageChecksInOrderAndAWeakPasswordLeadsToTheResetPage)
{
    auto dialog = makeDialog();
    CMainInputWidget* page = dialog->phonePage();
    ASSERT_EQ(dialog->currentPage(), page);
    page->clearInputs();
    // Activation and focus changes hide a tool tip: let the new window settle first.
    QTest::qWait(300);
    struct Step
    {
        const char* number;
        const char* password;
        bool agree;
        const char* tip;
    };
    // The first row lacks everything and still names the number, so that check comes first. The
    // second has password and agreement but the same tip. The third and fourth each lack one thing
    // only, which ties their tips to the password and the agreement.
    const Step steps[] = {
        {"", "", false, "手机号为空"},
        {"", kPassword, true, "手机号为空"},
        {"91234567", "", true, "没有输入密码"},
        {"91234567", kPassword, false, "未同意隐私政策及服务协议"},
    };
    for (const Step& step : steps) {
        // A visible tip is reused: its text tells whether this step showed one.
        QToolTip::showText(QPoint(0, 0), "-");
        fillPhonePage(page, "+852", step.number, step.password);
        page->agreementBox()->setChecked(step.agree);
        page->loginButton()->click();
        QTest::qWait(400);  // past the button's double-click guard
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(step.tip)) << step.number << "/" << step.password;
        EXPECT_EQ(dialog->currentPage(), page);
    }

    // A weak password: the prompt; Escape on it leaves the page as it was.
    fillPhonePage(page, "+852", "91234567", "abcdefg1");
    page->agreementBox()->setChecked(true);
    bool escaped = false;
    // Set up before the click because the message box runs its own event loop inside it: the click
    // returns only once the box has gone, so code after it could not press the key.
    whenReady(
        dialog.get(), [] { return qobject_cast<uicore::CMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            escaped = true;
        });
    page->loginButton()->click();
    // Already true when the click returns, or no box was opened; everything after it would then
    // test nothing.
    ASSERT_TRUE(escaped);
    EXPECT_EQ(dialog->currentPage(), page);
    QTest::qWait(400);  // past the button's double-click guard

    // Its "确定" opens the phone reset page; nothing is sent.
    QString title;
    QString text;
    whenReady(
        dialog.get(), [] { return qobject_cast<uicore::CMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            // Title and text are copied while the box is open, since the button click on the last
            // line of this block closes it.
            auto* box = qobject_cast<uicore::CMessageBox*>(QApplication::activeModalWidget());
            title = box->windowTitle();
            text = box->textWidget()->text();
            box->buttons().first()->click();
        });
    page->loginButton()->click();
    EXPECT_EQ(title, "提示");
    EXPECT_EQ(text, "基于账户安全性考量请进入“忘记密码”设置高强度密码以保障账户安全");
    EXPECT_EQ(dialog->currentPage(), dialog->phoneResetPage());
    EXPECT_FALSE(dialog->isMethodBarVisible());
    // While a reset page is open, statuses of an earlier login must not pull the user away from
    // it.
    EXPECT_TRUE(dialog->isStatusMuted());
    EXPECT_EQ(dialog->phoneResetPage()->title(), "个人账户重置密码");
    QTest::qWait(200);
    EXPECT_TRUE(tokenRequests().empty());
    EXPECT_TRUE(users()->getUsers().isEmpty());
}

// A long e-mail address on the logging-in page: both its ends stay, the middle gives way.
TEST_F(LoginDialogTest, WelcomePageElidesALongAddressInItsMiddle)
{
    auto dialog = makeDialog();
    CWelcomeWidget* welcome = dialog->welcomePage();
    const QString address = "first.middle.lastname.of.a.trader@subsidiary.brokerage-example.com.hk";
    welcome->setHeadline(address);
    // The page is not the dialog's current one here, so it is shown by hand and the pending events
    // are run; the elision depends on the width it gets from that.
    welcome->show();
    QApplication::processEvents();
    // The whole address stays available through headline(); only the painted text is shortened.
    EXPECT_EQ(welcome->headline(), address);
    const QString shown = welcome->shownHeadline();
    ASSERT_NE(shown, address);
    EXPECT_TRUE(shown.startsWith("first.")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".com.hk")) << shown.toStdString();
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // A text that fits is shown unchanged, so the elision depends on the width and is not applied
    // to every headline.
    welcome->setHeadline("85291234567");
    EXPECT_EQ(welcome->shownHeadline(), "85291234567");
}

TEST_F(LoginDialogTest, RememberedPhoneLoginSendsTheAccountAndKeepsThePasswordOutOfTheFile)
{
    // The one scripted answer is a refusal, which keeps the login from going further than the
    // token request.
    s_peer->script("POST", "/v2/token", bussiness_test::replies({json{{"code", 2011104}}}));
    const int autoLogLines = logLinesWith(" AUTO LOGIN:0");
    auto dialog = makeDialog();
    CMainInputWidget* page = dialog->phonePage();
    fillPhonePage(page, "+852", "91234567", kPassword);
    page->agreementBox()->setChecked(true);
    page->rememberBox()->setChecked(true);
    page->loginButton()->click();
    EXPECT_EQ(dialog->currentPage(), dialog->welcomePage());
    EXPECT_EQ(dialog->welcomePage()->headline(), "85291234567");
    EXPECT_FALSE(dialog->isMethodBarVisible());
    ASSERT_TRUE(waitFor([&] { return !tokenRequests().empty(); }));
    const auto request = tokenRequests().front();
    // The user name is the region without its plus sign followed by the number: "+852" and
    // "91234567" give "85291234567".
    EXPECT_EQ(request.param("username"), "85291234567");
    EXPECT_EQ(request.param("password"), kPassword);
    EXPECT_EQ(request.param("company_id"), "<none>");

    // The server refuses: back on the phone page with its text, inputs as typed.
    ASSERT_TRUE(waitFor([&] { return dialog->currentPage() == page; }));
    EXPECT_TRUE(page->isStatusMessageVisible());
    EXPECT_FALSE(page->statusMessage().isEmpty());
    EXPECT_EQ(page->password(), kPassword);
    EXPECT_TRUE(dialog->isMethodBarVisible());

    const json file = readUsers();
    ASSERT_TRUE(file.is_array());
    // The first element is a header with settings for the whole list, the users follow it. One
    // saved user therefore makes two elements, and back() is that user.
    ASSERT_GE(file.size(), 2u);
    const json& last = file.back();
    EXPECT_EQ(last["type"], "1");
    EXPECT_EQ(last["namePre"], "+852");
    EXPECT_EQ(last["name"], "91234567");
    EXPECT_EQ(last["psw"], "");
    // Looked for twice: in the parsed list, and in the raw text that openssl decrypts, where a
    // password outside the parsed values would show as well.
    EXPECT_EQ(file.dump().find(kPassword), std::string::npos);
    EXPECT_EQ(config_test::decryptWithOpenssl(userFile()).indexOf(kPassword), -1);
    // Remembered in the keyring, and found again by a new list.
    EXPECT_EQ(m_vault->m_items.size(), 1);
    // Reads the list again from disk. The file's "psw" is empty, so the password found below can
    // only have come from the vault.
    users()->Init(appFolderUtf8());
    ASSERT_EQ(users()->getUsers().size(), 1);
    EXPECT_EQ(users()->getUsers().last().psw, kPassword);
    EXPECT_EQ(logLinesWith(kPassword), 0);
    // Exactly one line more than before the dialog was made: the attempt is logged once, and as
    // not automatic.
    EXPECT_EQ(logLinesWith(" AUTO LOGIN:0"), autoLogLines + 1);
}

// Walks through the statuses one after another on a single dialog. Each block starts from the page
// the block before left, so the order matters.
TEST_F(LoginDialogTest, StatusTable)
{
    auto dialog = makeDialog();
    const auto proxy = facade();
    CMainInputWidget* phone = dialog->phonePage();
    CWelcomeWidget* welcome = dialog->welcomePage();
    // Failures the facade reports from its workers, not the ones the test emits.
    std::atomic<int> serverFailures{0};
    // Direct, so the slot runs in the thread that emits and currentThread() tells a worker's
    // failure from one emitted by the test. A queued call would run in the dialog's thread and
    // count nothing.
    QObject::connect(
        proxy.get(), &proxy::CProxyClient::sigLoginStatus, dialog.get(),
        [&](proxy::EProxyConnectionStatus status, QString) {
            if (status == proxy::PCS_ERROR && QThread::currentThread() != QCoreApplication::instance()->thread()) {
                ++serverFailures;
            }
        },
        Qt::DirectConnection);

    emitStatus(proxy, 4, "正在登录...");
    EXPECT_EQ(dialog->currentPage(), welcome);
    EXPECT_EQ(welcome->statusLine(0), "正在登录...");
    EXPECT_FALSE(welcome->isSecondLineVisible());

    struct Split
    {
        const char* text;
        const char* first;
        const char* second;
    };
    // The text is cut at its line break. "a\nb" fills both lines, while "a\n" leaves an empty
    // second part, which hides the second line just as a text without a break does.
    for (const Split& row : {Split{"a\nb", "a", "b"}, Split{"a\n", "a", ""}, Split{"a", "a", ""}}) {
        emitStatus(proxy, 11, row.text);
        EXPECT_EQ(welcome->statusLine(0), row.first) << row.text;
        EXPECT_EQ(welcome->isSecondLineVisible(), *row.second != '\0') << row.text;
        if (*row.second != '\0') {
            EXPECT_EQ(welcome->statusLine(1), row.second);
        }
    }

    emitStatus(proxy, 6, "正在获取账号列表...");
    EXPECT_EQ(welcome->statusLine(0), "正在获取账号列表...");
    EXPECT_FALSE(dialog->isMethodBarVisible());

    // 12 always brings back the phone page, here after an e-mail login.
    dialog->handleMsg(5, IdLogin, PageEmail, QString(), nullptr);
    emitStatus(proxy, 12, "订阅服务重连失败");
    EXPECT_EQ(dialog->currentPage(), phone);
    EXPECT_EQ(phone->statusMessage(), "订阅服务重连失败");
    EXPECT_TRUE(phone->isStatusMessageVisible());

    // 15 goes back to the page that started the login.
    dialog->handleMsg(5, IdLogin, PageEmail, QString(), nullptr);
    EXPECT_EQ(dialog->currentPage(), welcome);
    emitStatus(proxy, 15, "密码错误");
    EXPECT_EQ(dialog->currentPage(), dialog->emailPage());
    EXPECT_EQ(dialog->emailPage()->statusMessage(), "密码错误");
    EXPECT_TRUE(dialog->emailPage()->isStatusMessageVisible());
    EXPECT_TRUE(dialog->isMethodBarVisible());

    // 18: the SMS page with the phone page's region and number.
    phone->setAccount("91234567", "+852");
    emitStatus(proxy, 18, "请用短信验证码登录");
    EXPECT_EQ(dialog->currentPage(), dialog->smsPage());
    EXPECT_EQ(dialog->smsPage()->regionCode(), "+852");
    EXPECT_EQ(dialog->smsPage()->phoneNumber(), "91234567");
    EXPECT_TRUE(dialog->tabButton(IdTabSms)->isChecked());

    // Hidden: nothing.
    dialog->hide();
    emitStatus(proxy, 12, "x");
    EXPECT_EQ(dialog->currentPage(), dialog->smsPage());
    dialog->show();
    // Off the screen's corner, where a chooser placed on the screen rather than on the dialog lands.
    dialog->move(120, 80);

    // 21: the chooser covers the dialog, for a login and after a reset.
    struct Chooser
    {
        std::uint32_t source;
        const char* confirm;
    };
    // The two e-mail logins above went to the stand-in, which refused them; a status the test
    // emitted ended each first, so their answers are dropped (a late one would close a chooser).
    // Give them the time to come back.
    waitFor([] { return false; }, 1000);
    // A count above zero would mean that a refusal of an abandoned login still came through as an
    // error status.
    EXPECT_EQ(serverFailures, 0);

    // The sources are set by code requests: their answers are no login statuses, which could
    // close the chooser before it is looked at.
    for (const Chooser& row : {Chooser{PageSms, "确定登录"}, Chooser{PagePhoneReset, "确定修改"},
                               Chooser{PageEmailReset, "确定修改"}}) {
        // The request for a code marks row.source as the asking page, and the chooser takes its
        // button text from that page: "确定登录" for a login, "确定修改" for a reset. The e-mail reset
        // asks with the e-mail code's id, the other two with the SMS one.
        dialog->handleMsg(209, row.source == PageEmailReset ? IdEmailCode : IdSmsCode, row.source, "x", nullptr);
        // No chooser can be expected at this place, so the comparisons below fail if the block
        // never runs.
        QPoint at(-1, -1);
        QString confirm;
        whenReady(
            dialog.get(), [&] { return dialog->companyChooser() != nullptr; },
            [&] {
                at = dialog->companyChooser()->pos();
                confirm = dialog->companyChooser()->confirmButton()->text();
                // Closing the chooser lets the emission of status 21 below return; left open, it
                // would hold the test there.
                dialog->companyChooser()->handleMsg(5, IdClose, 0, QString(), nullptr);
            });
        emitStatus(proxy, 21, QString());
        EXPECT_EQ(at, dialog->frameGeometry().topLeft());
        // The fixed point guards the comparison above: a dialog that never moved from the corner
        // would match a chooser placed there too.
        EXPECT_EQ(at, QPoint(120, 80));
        EXPECT_EQ(confirm, QString::fromUtf8(row.confirm));
        EXPECT_EQ(dialog->companyChooser(), nullptr);
    }
}

// The real middle-office client, which refuses every request once closed.
class CMiddleOfficeFactory : public bussiness::CLoggedServiceFactory
{
public:
    // The only service replaced; the others come from the base factory.
    std::shared_ptr<zhongtai::IZhongTaiHttpClient> createZhongTaiHttpClient() override
    {
        return std::make_shared<zhongtai::CZhongTaiHttpClient>();
    }
};

// A refused password resets the services for the next attempt without closing any: the right
// password typed next is accepted and its login asks the middle office for the account, on the
// phone and e-mail pages and for an enterprise user through the company chooser.
TEST_F(LoginDialogTest, ARefusedPasswordLeavesTheServicesOpenForTheNextAttempt)
{
    bussiness_test::SystemConfig config;
    // The middle office adds its own path to this address: "/account" plus "/norva/info/new" is
    // the path looked for below. It is set before the new center is built and initialised.
    config.account = s_peer->url() + "/account";
    s_peer->configure(config);
    m_center = std::make_unique<bussiness::CBussinessCenter>(std::make_shared<CMiddleOfficeFactory>());
    m_center->Init();
    // The cast reaches the real class to read isClosed(). It gives null if the center holds some
    // other client, and the assertion stops the test there.
    const auto middleOffice = std::dynamic_pointer_cast<zhongtai::CZhongTaiHttpClient>(m_center->getZhongTaiHttpClient());
    ASSERT_TRUE(middleOffice);
    const json companies = json::array({json{{"id", 1}, {"name", "A"}, {"uuid", "uuid-first"}}});
    struct Road
    {
        const char* name;
        std::uint32_t page;
        bool enterprise;
    };
    for (const Road& road : {Road{"phone", PagePhone, false}, Road{"e-mail", PageEmail, false},
                             Road{"enterprise", PagePhone, true}}) {
        // Clears the requests of the previous road, since the counts below start from zero each
        // time.
        s_peer->reset();
        const json refused = json{{"code", 2011104}};
        const json chooser = json{{"code", 200}, {"data", json{{"company_list", companies}}}};
        // One reply per expected token request, in order. An enterprise login needs three: the
        // refusal, the company list for the right password, then the token for the chosen company.
        // A personal one needs two.
        s_peer->script("POST", "/v2/token",
                       road.enterprise ? bussiness_test::replies({refused, chooser, bussiness_test::tokenBody()})
                                       : bussiness_test::replies({refused, bussiness_test::tokenBody()}));
        auto dialog = makeDialog();
        dialog->accountKindButton(road.enterprise ? 1 : 0)->click();
        uicore::CPushButton* login = nullptr;
        QWidget* source = nullptr;
        // Also sets login and source, which are null until its first call, so it has to run before
        // any click.
        const auto typePassword = [&](const QString& password) {
            if (road.page == PagePhone) {
                fillPhonePage(dialog->phonePage(), "+852", "91234567", password);
                dialog->phonePage()->agreementBox()->setChecked(true);
                login = dialog->phonePage()->loginButton();
                source = dialog->phonePage();
            } else {
                dialog->handleMsg(5, IdTabEmail, 0, QString(), nullptr);
                dialog->emailPage()->setEmail("ab@cd.com");
                dialog->emailPage()->setPassword(password);
                dialog->emailPage()->agreementBox()->setChecked(true);
                login = dialog->emailPage()->loginButton();
                source = dialog->emailPage();
            }
        };
        typePassword("Wrongpw12");
        login->click();
        // Both halves are needed: before the click the page is already the source, and after it
        // the request may be recorded while the welcome page is still up.
        ASSERT_TRUE(waitFor([&] { return tokenRequests().size() == 1 && dialog->currentPage() == source; }))
            << road.name;
        EXPECT_FALSE(middleOffice->isClosed()) << road.name;

        // A button takes no second click within 150 ms of its first, and the refusal can come sooner.
        waitFor([] { return false; }, 200);
        typePassword(kPassword);
        if (road.enterprise) {
            // Armed before the click, because the chooser appears only after the company list has
            // come back and then waits for a choice.
            whenReady(
                dialog.get(), [&] { return dialog->companyChooser() != nullptr; },
                [&] {
                    dialog->companyChooser()->companyButtons().at(0)->click();
                    dialog->companyChooser()->confirmButton()->click();
                });
        }
        login->click();
        const auto asked = [] {
            for (const auto& request : s_peer->requests()) {
                // This request follows an accepted token, so finding it proves that the login went
                // on past the password and that the client was still open to send it.
                if (request.path == "/account/norva/info/new") {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(waitFor(asked)) << road.name;
        const auto requests = tokenRequests();
        // Matches the scripted replies: three requests for the enterprise road, two for the
        // others. One more would mean that an attempt was repeated.
        ASSERT_EQ(requests.size(), road.enterprise ? 3u : 2u) << road.name;
        EXPECT_EQ(requests.back().param("password"), kPassword) << road.name;
        EXPECT_EQ(requests.back().param("company_id"), road.enterprise ? "uuid-first" : "<none>") << road.name;
        EXPECT_FALSE(middleOffice->isClosed()) << road.name;
        // The stand-in has no account for it: that login ends back on its page.
        EXPECT_TRUE(waitFor([&] { return dialog->currentPage() == source; })) << road.name;
    }
}

TEST_F(LoginDialogTest, CancelMutesTheLateStatusesButACompanyRequest)
{
    s_peer->script("POST", "/v2/token", bussiness_test::replies({json{{"code", 2011104}}}));
    auto dialog = makeDialog();
    CMainInputWidget* page = dialog->phonePage();
    fillPhonePage(page, "+852", "91234567", kPassword);
    page->agreementBox()->setChecked(true);
    page->loginButton()->click();
    ASSERT_EQ(dialog->currentPage(), dialog->welcomePage());
    // The request is already on its way, so its refusal can still arrive after the cancel; the
    // mute has to cover that.
    dialog->handleMsg(5, IdCancelLogin, PageWelcome, QString(), nullptr);
    EXPECT_EQ(dialog->currentPage(), page);
    EXPECT_TRUE(dialog->isMethodBarVisible());
    EXPECT_TRUE(dialog->isStatusMuted());

    const auto proxy = facade();
    // Unmuted, 13 would end the dialog and 15 would put its text on the page. The checks below
    // look for both effects.
    emitStatus(proxy, 13, "成功登录...");
    emitStatus(proxy, 15, "late");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->currentPage(), page);
    EXPECT_FALSE(page->isStatusMessageVisible());
    bool opened = false;
    whenReady(
        dialog.get(), [&] { return dialog->companyChooser() != nullptr; },
        [&] {
            opened = true;
            dialog->companyChooser()->handleMsg(5, IdClose, 0, QString(), nullptr);
        });
    // Status 21 passes the mute. The chooser opens and closes within this call, so the flag can be
    // checked right after it.
    emitStatus(proxy, 21, QString());
    EXPECT_TRUE(opened);
}

TEST_F(LoginDialogTest, StatusThirteenEndsExecWithOne)
{
    auto dialog = makeDialog();
    const auto proxy = facade();
    // Fires inside the loop that exec() starts; emitted before exec(), the status would find no
    // running loop to end.
    QTimer::singleShot(50, dialog.get(), [&] { emitStatus(proxy, 13, "成功登录..."); });
    EXPECT_EQ(dialog->exec(), 1);
}

TEST_F(LoginDialogTest, AutomaticLoginOfAnEnterpriseUserUsesTheSavedCompany)
{
    s_peer->script("POST", "/v2/token", bussiness_test::replies({json{{"code", 2011104}}}));
    // The header marks the phone page and the enterprise kind, the user carries the automatic
    // login and the company's id. No password is saved.
    writeUsers(json{{"isPhone", 1}, {"company", 1}},
               {json{{"type", "1"}, {"namePre", "+852"}, {"name", "91234567"}, {"autologin", "1"},
                     {"companyUuID", "u-1"}}});
    // Both counts are taken before the dialog exists, so lines written by its constructor are part
    // of the growth.
    const int autoLogLines = logLinesWith(" AUTO LOGIN:1");
    const int typeLogLines = logLinesWith(" QEvent::User LOGIN TYPE:1");
    auto dialog = makeDialog();
    // Has to happen before exec(): the automatic login is posted to the event loop and reads the
    // page when it runs. With an empty field it would ask for the password and send nothing.
    dialog->phonePage()->setPassword(kPassword);
    // Posted: nothing before the loop runs.
    EXPECT_TRUE(tokenRequests().empty());
    int result = -2;
    // Runs once exec() has started its loop. The result changes from -2 to 0 only after the wait,
    // so the assertion below tells a normal end from a dialog that closed early.
    QTimer::singleShot(0, dialog.get(), [&] {
        waitFor([&] { return !tokenRequests().empty(); });
        result = 0;
        dialog->done(0);
    });
    dialog->exec();
    ASSERT_EQ(result, 0);
    const auto requests = tokenRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].param("username"), "85291234567");
    // The saved company goes out with the first request, so no chooser is needed.
    EXPECT_EQ(requests[0].param("company_id"), "u-1");
    EXPECT_EQ(logLinesWith(" AUTO LOGIN:1"), autoLogLines + 1);
    EXPECT_EQ(logLinesWith(" QEvent::User LOGIN TYPE:1"), typeLogLines + 1);
    // The company's id may go to the server but not into the log.
    EXPECT_EQ(logLinesWith("u-1"), 0);
    EXPECT_TRUE(dialog->accountKindButton(1)->isChecked());
}

// 自动登录 ticked for a user whose password was not remembered: the start ticks the boxes but
// sends nothing, and the page asks for the password instead of the server refusing an empty one.
TEST_F(LoginDialogTest, AutomaticLoginWithoutAStoredPasswordAsksForIt)
{
    struct Row
    {
        const char* name;
        json header;
        json user;
        bool phone;
    };
    // The header's "isPhone" picks the page, the user's "type" tells a phone account from an
    // e-mail one. The users all have automatic login on and no password.
    const Row rows[] = {
        {"personalPhone", json{{"isPhone", 1}},
         json{{"type", "1"}, {"namePre", "+852"}, {"name", "91234567"}, {"autologin", "1"}}, true},
        {"enterprisePhone", json{{"isPhone", 1}, {"company", 1}},
         json{{"type", "1"}, {"namePre", "+852"}, {"name", "91234567"}, {"autologin", "1"}, {"companyUuID", "u-1"}},
         true},
        {"email", json{{"isPhone", 0}},
         json{{"type", "0"}, {"name", "trader@example.com"}, {"autologin", "1"}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeUsers(row.header, {row.user});
        auto dialog = makeDialog();
        QWidget* focused = nullptr;
        // Long enough for the posted automatic login to have run. The focus is read while the
        // dialog is still open, before done() hides it.
        QTimer::singleShot(600, dialog.get(), [&] {
            focused = dialog->focusWidget();
            dialog->done(0);
        });
        dialog->exec();
        EXPECT_TRUE(tokenRequests().empty());
        if (row.phone) {
            CMainInputWidget* page = dialog->phonePage();
            EXPECT_TRUE(page->autoLoginBox()->isChecked());
            EXPECT_TRUE(page->isStatusMessageVisible());
            EXPECT_EQ(page->statusMessage(), QStringLiteral("请输入密码"));
            EXPECT_EQ(focused, static_cast<QWidget*>(page->passwordField()));
            // Typing the password takes the request away.
            page->setPassword(kPassword);
            EXPECT_FALSE(page->isStatusMessageVisible());
        } else {
            CEmailLoginWidget* page = dialog->emailPage();
            EXPECT_TRUE(page->autoLoginBox()->isChecked());
            EXPECT_TRUE(page->isStatusMessageVisible());
            EXPECT_EQ(page->statusMessage(), QStringLiteral("请输入密码"));
            EXPECT_EQ(focused, static_cast<QWidget*>(page->passwordField()));
        }
        // The welcome page appears as soon as a login starts, so its absence shows that none was
        // begun.
        EXPECT_NE(dialog->currentPage(), static_cast<QWidget*>(dialog->welcomePage()));
    }
}

TEST_F(LoginDialogTest, AccountChangeFlagSkipsTheAutomaticLoginOnce)
{
    // The user has automatic login on; only the header's "change" flag holds it back.
    writeUsers(json{{"isPhone", 1}, {"change", 1}},
               {json{{"type", "1"}, {"namePre", "+852"}, {"name", "91234567"}, {"autologin", "1"}}});
    auto dialog = makeDialog();
    // Leaves time for an automatic login to start; closing at once would hide one.
    QTimer::singleShot(500, dialog.get(), [&] { dialog->done(0); });
    EXPECT_EQ(dialog->exec(), 0);
    EXPECT_TRUE(tokenRequests().empty());
    // Written back as 0, so the next start logs in automatically again; the list in memory must
    // agree with the file.
    EXPECT_EQ(readUsers()[0]["change"], 0);
    EXPECT_FALSE(users()->isChangeUser());
    // The page starts empty.
    EXPECT_TRUE(dialog->phonePage()->phoneNumber().isEmpty());
    EXPECT_FALSE(dialog->phonePage()->autoLoginBox()->isChecked());
}

TEST_F(LoginDialogTest, ChooserLogsInWithTheUuidOfTheChosenButton)
{
    // Both companies have the same name on purpose: only the button's position leads to the right
    // uuid, and a lookup by name would find the first.
    const json companies = json::array({json{{"id", 1}, {"name", "A"}, {"uuid", "uuid-first"}},
                                        json{{"id", 2}, {"name", "A"}, {"uuid", "uuid-second"}}});
    s_peer->script("POST", "/v2/token",
                   bussiness_test::replies({json{{"code", 200}, {"data", json{{"company_list", companies}}}},
                                            json{{"code", 2011104}}}));
    auto dialog = makeDialog();
    // Switching to the enterprise kind is stored in the user list at once, before any login.
    dialog->accountKindButton(1)->click();
    EXPECT_EQ(users()->getCompany(), 1);
    CMainInputWidget* page = dialog->phonePage();
    fillPhonePage(page, "+852", "91234567", kPassword);
    page->agreementBox()->setChecked(true);
    QStringList names;
    whenReady(
        dialog.get(), [&] { return dialog->companyChooser() != nullptr; },
        [&] {
            CBusinessUserWidget* chooser = dialog->companyChooser();
            for (uicore::CPushButton* button : chooser->companyButtons()) {
                names << button->text();
            }
            // Index 1 is the second button and must send "uuid-second". Choosing the first would
            // not tell a real choice from a default.
            chooser->companyButtons().at(1)->click();
            chooser->confirmButton()->click();
        });
    page->loginButton()->click();
    ASSERT_TRUE(waitFor([&] { return tokenRequests().size() >= 2; }));
    EXPECT_EQ(names, QStringList({"A", "A"}));
    const auto requests = tokenRequests();
    EXPECT_EQ(requests[0].param("company_id"), "<none>");
    EXPECT_EQ(requests[1].param("company_id"), "uuid-second");
    // Kept under the number without its region, which is how the lookup has to ask for it.
    EXPECT_EQ(users()->FindLogincommpanyuuid("91234567"), "uuid-second");
    EXPECT_EQ(logLinesWith("uuid-second"), 0) << linesWith("uuid-second");
}

TEST_F(LoginDialogTest, TabsAndTheWayBackFromTheResetPages)
{
    auto dialog = makeDialog();
    struct Move
    {
        std::uint32_t code;
        std::uint32_t w;
        std::uint32_t l;
        int page;
        bool bar;
        std::uint32_t tab;
    };
    // The rows depend on each other, as each starts where the one before ended. A reset page hides
    // the bar but leaves the checked tab alone: the e-mail reset still has the phone tab checked,
    // and only the way back checks the e-mail tab.
    const Move moves[] = {
        {5, IdTabSms, 0, PageSms, true, IdTabSms},
        {5, IdTabEmail, 0, PageEmail, true, IdTabEmail},
        {5, IdTabQr, 0, PageQrCode, true, IdTabQr},
        {5, IdTabPhone, 0, PagePhone, true, IdTabPhone},
        {209, IdForgot, 0, PagePhoneReset, false, IdTabPhone},
        {5, IdBackToLogin, PagePhoneReset, PagePhone, true, IdTabPhone},
        {209, IdEmailReset, 0, PageEmailReset, false, IdTabPhone},
        {5, IdBackToLogin, PageEmailReset, PageEmail, true, IdTabEmail},
        {209, IdRegister, 0, PageSms, true, IdTabSms},
    };
    for (const Move& move : moves) {
        // Tabs are pressed through their real buttons, the rest goes in as messages. The range
        // test needs the ids from IdTabPhone to IdTabQr to stay without foreign ids in between.
        if (move.code == 5 && move.w >= IdTabPhone && move.w <= IdTabQr) {
            dialog->tabButton(move.w)->click();
            QTest::qWait(300);
        } else {
            dialog->handleMsg(move.code, move.w, move.l, QString(), nullptr);
        }
        EXPECT_EQ(dialog->currentPageKind(), move.page) << move.w;
        EXPECT_EQ(dialog->isMethodBarVisible(), move.bar) << move.w;
        EXPECT_TRUE(dialog->tabButton(move.tab)->isChecked()) << move.w;
    }
}

TEST_F(LoginDialogTest, AFailedCodeRequestShowsOnThePageThatAsked)
{
    auto dialog = makeDialog();
    const auto proxy = facade();
    // The facade's answer names no page, so the dialog has to remember which one asked last. Each
    // block below asks from another page and then emits the same signal.
    dialog->handleMsg(209, IdSmsCode, PagePhoneReset, "85291234567", nullptr);
    emit proxy->sigSendSMS(1, "发送太频繁");
    EXPECT_EQ(dialog->phoneResetPage()->statusMessage(), "发送太频繁");
    EXPECT_TRUE(dialog->phoneResetPage()->isStatusMessageVisible());
    EXPECT_TRUE(dialog->smsPage()->statusMessage().isEmpty());
    dialog->handleMsg(209, IdEmailCode, PageEmailReset, "ab@cd.com", nullptr);
    // SMS and e-mail codes share this signal; only the remembered page separates them.
    emit proxy->sigSendSMS(1, "邮箱错误");
    EXPECT_EQ(dialog->emailResetPage()->statusMessage(), "邮箱错误");
    dialog->handleMsg(209, IdSmsCode, PageSms, "85291234567", nullptr);
    emit proxy->sigSendSMS(1, "验证码错误");
    EXPECT_EQ(dialog->smsPage()->statusMessage(), "验证码错误");
    // 0 reports success: it carries no text and leaves the earlier message standing.
    emit proxy->sigSendSMS(0, QString());
    EXPECT_EQ(dialog->smsPage()->statusMessage(), "验证码错误");
}

}  // namespace

namespace {

TEST_F(LoginDialogTest, AccountSettingsOpenOnlyAUsersOwnFolder)
{
    using norva::pylon::cfg::CConfigureMgr;
    const QString profiles = norva::pylon::uicore::appPath(1);
    // A user's folder is named by the region's digits and the number, here 852 and 91234567.
    const QString own = profiles + "/85291234567";
    ASSERT_TRUE(QDir().mkpath(own));
    const QString elsewhere = appFolder() + "/elsewhere.ini";
    // Points the shared settings at a neutral file first, so a write made before any user's folder
    // is opened lands there and not in a profile.
    CConfigureMgr::getInstance()->initSettings(elsewhere.toStdString());
    writeUsers(json{{"isPhone", 0}}, {json{{"type", "0"}, {"name", "ab@cd.com"}, {"premobile", ""}}});
    auto dialog = makeDialog();

    // An e-mail user without a saved number names no folder: the profiles folder's own
    // setting.ini is never opened.
    dialog->emailPage()->setEmail("ab@cd.com");
    dialog->handleMsg(66, 113, 0, "ab@cd.com", nullptr);
    // Each write uses another value, 3, 4 and then 5, so a value read back tells which write
    // reached the file.
    CConfigureMgr::getInstance()->getSettingsItem()->setUpColor(3);
    EXPECT_FALSE(QFile::exists(profiles + "/setting.ini"));
    EXPECT_FALSE(QFile::exists(profiles + "/unknown_user/setting.ini"));

    // A typed number with a folder of its own opens that folder's settings.
    dialog->phonePage()->setAccount("91234567", "+852");
    CConfigureMgr::getInstance()->getSettingsItem()->setUpColor(4);
    // Reads the file on its own, past the configuration object, so the value must really have been
    // written to disk.
    QSettings settings(own + "/setting.ini", QSettings::IniFormat);
    EXPECT_EQ(settings.value("Common/upColor").toInt(), 4);
    // A number without a folder leaves the open settings alone.
    dialog->phonePage()->setAccount("91234568", "+852");
    CConfigureMgr::getInstance()->getSettingsItem()->setUpColor(5);
    // This object has already loaded the file with the value 4; sync() makes it take in what was
    // written since.
    settings.sync();
    EXPECT_EQ(settings.value("Common/upColor").toInt(), 5);
    // Nor may an unknown number create a folder just by being typed.
    EXPECT_FALSE(QDir(profiles + "/85291234568").exists());
}

}  // namespace
