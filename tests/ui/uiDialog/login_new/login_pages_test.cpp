// The company chooser, the phone page's saved users and choices, the password field and the
// logging-in page, each on its own under a recording host.

#include <QFontMetrics>
#include <QTest>

#include "bussiness/auth_center/auth_client.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "login_test_support.h"
#include "support/recording_host.h"
#include "ui/uiDialog/login_new/business_user_widget.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/main_input_widget.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/login_new/welcome_widget.h"

namespace {

using namespace norva::pylon;
using namespace norva::pylon::ui;
using namespace norva::pylon::ui::login;
using nlohmann::json;

// Builds on a suite-wide authentication peer and, for each test, a fresh business center and
// saved-user list. The tests construct a page or chooser directly, feed it messages through
// handleMsg() as its child controls would, and read what it passed on from the recording host.
class LoginPagesTest : public login_test::LoginDialogFixture
{
protected:
    // Puts a company list into the auth client by parsing a token reply directly, with no request
    // to the peer. Call it before constructing a chooser, which builds its buttons from that list.
    // A failed ASSERT here returns from this helper only, and the calling test goes on.
    void companies(const json& list)
    {
        const json body = {{"code", 200}, {"data", {{"company_list", list}}}};
        ASSERT_EQ(m_center->getAuthClient()->ParseToken(body.dump()), auth::CAuthClient::kChooseCompany);
    }
};

TEST_F(LoginPagesTest, ChooserSendsTheUuidOfTheButtonThatIsOn)
{
    // Both companies share the name "A", so only the uuid can tell which button was chosen.
    companies(json::array({json{{"id", 1}, {"name", "A"}, {"uuid", "uuid-first"}},
                           json{{"id", 2}, {"name", "A"}, {"uuid", "uuid-second"}}}));
    // Mode 0 picks a company for logging in, mode 1 for resetting. The host is made anew for each
    // mode, so the count of messages starts at zero both times.
    for (int mode : {0, 1}) {
        norva::test::CRecordingHost host;
        auto* chooser = new CBusinessUserWidget(&host, m_center.get());
        EXPECT_EQ(chooser->title(), "企业用户登录");
        chooser->setMode(mode);
        // The title changes even when the mode set is 0, so a chooser without a setMode() call is
        // not the same as one in mode 0.
        EXPECT_EQ(chooser->title(), "企业账户列表");
        EXPECT_EQ(chooser->confirmButton()->text(), mode == 0 ? "确定登录" : "确定修改");
        ASSERT_EQ(chooser->companyButtons().size(), 2);
        // The first button is on before any click, so confirming straight away sends the first
        // company.
        EXPECT_TRUE(chooser->companyButtons()[0]->isChecked());
        EXPECT_EQ(chooser->selectedCompanyId(), "uuid-first");
        chooser->companyButtons()[1]->click();
        EXPECT_EQ(chooser->selectedCompanyId(), "uuid-second");
        // The drawn state is checked apart from the selection: turning the second button on has to
        // return the first to its normal look, although nobody clicked the first.
        EXPECT_EQ(chooser->companyButtons()[1]->state(), uicore::CPushButton::StateChecked);
        EXPECT_EQ(chooser->companyButtons()[0]->state(), uicore::CPushButton::StateNormal);
        // Stands for a press of the confirm button. The chooser passes message 5 on with the
        // purpose of the choice in l and the chosen uuid as text.
        chooser->handleMsg(5, IdLogin, 0, QString(), nullptr);
        const auto sent = host.of(5);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].w, IdLogin);
        EXPECT_EQ(sent[0].l, mode == 0 ? CompanyForLogin : CompanyForReset);
        EXPECT_EQ(sent[0].text, "uuid-second");
        delete chooser;
    }
}

TEST_F(LoginPagesTest, ChooserElidesLongNamesAndItsCloseSendsNothing)
{
    const QString longName = QString("深圳市前海某某国际贸易投资控股集团有限公司香港分公司");
    companies(json::array({json{{"id", 1}, {"name", "Short"}, {"uuid", "u-s"}},
                           json{{"id", 2}, {"name", longName.toStdString()}, {"uuid", "u-l"}}}));
    norva::test::CRecordingHost host;
    auto* chooser = new CBusinessUserWidget(&host, m_center.get());
    const QFont font = uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12"));
    // A precondition: if the name fitted into 180 pixels in this font, nothing would be shortened
    // and the checks below would prove nothing.
    ASSERT_GT(QFontMetrics(font).horizontalAdvance(longName), 180);
    uicore::CPushButton* shortButton = chooser->companyButtons()[0];
    uicore::CPushButton* longButton = chooser->companyButtons()[1];
    EXPECT_EQ(shortButton->text(), "Short");
    EXPECT_NE(longButton->text(), longName);
    // U+2026 is the single ellipsis character; three separate dots would not pass.
    EXPECT_TRUE(longButton->text().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(longButton->text()), 180);
    EXPECT_EQ(longButton->toolTipText(), longName);

    chooser->show();
    // Lets the event loop run so that the window is up before mouse events go to its buttons.
    QTest::qWait(100);
    // Two moves to different points, so the second is a movement inside the button even if the
    // first only brings the pointer onto it.
    QTest::mouseMove(longButton, QPoint(20, 10));
    QTest::mouseMove(longButton, QPoint(30, 12));
    EXPECT_EQ(QToolTip::text(), longName);
    // A marker text. If it is still there after the moves over the short button, that button
    // neither put up a tooltip of its own nor hid the present one.
    QToolTip::showText(QPoint(0, 0), "-");
    QTest::mouseMove(shortButton, QPoint(20, 10));
    QTest::mouseMove(shortButton, QPoint(30, 12));
    EXPECT_EQ(QToolTip::text(), "-");

    // The chosen long name still gives its own uuid.
    longButton->click();
    EXPECT_EQ(chooser->selectedCompanyId(), "u-l");
    // Close arrives under the same message number as confirm, and only the id differs. It hides
    // the chooser and passes nothing to the host.
    chooser->handleMsg(5, IdClose, 0, QString(), nullptr);
    EXPECT_TRUE(host.of(5).empty());
    EXPECT_FALSE(chooser->isVisible());
    delete chooser;
}

TEST_F(LoginPagesTest, ChooserClosesOnALoginFailure)
{
    companies(json::array({json{{"id", 1}, {"name", "A"}, {"uuid", "u-a"}}}));
    auto* chooser = new CBusinessUserWidget(nullptr, m_center.get());
    // Armed before exec(), which blocks; the timer fires inside its modal loop. The failure status
    // has to end that loop, or exec() would not return and the test would hang.
    QTimer::singleShot(50, chooser, [this] {
        emit m_center->getProxyClient()->sigLoginStatus(proxy::PCS_ERROR, "x");
    });
    EXPECT_EQ(chooser->exec(), 0);
    delete chooser;
    // An empty list: an empty chooser whose confirm sends an empty id.
    m_center->getAuthClient()->ClearCompanyList();
    norva::test::CRecordingHost host;
    auto* empty = new CBusinessUserWidget(&host, m_center.get());
    EXPECT_TRUE(empty->companyButtons().isEmpty());
    empty->handleMsg(5, IdLogin, 0, QString(), nullptr);
    ASSERT_EQ(host.of(5).size(), 1u);
    EXPECT_TRUE(host.of(5)[0].text.isEmpty());
    delete empty;
}

TEST_F(LoginPagesTest, PhonePageSavedUsersAndChoices)
{
    // Type "1" records are phone users and type "0" is an e-mail user, so the phone box below gets
    // two rows from three records.
    writeUsers(json{{"isPhone", 1}},
               {json{{"type", "1"}, {"namePre", "+852"}, {"name", "91234567"}, {"autologin", "0"}},
                json{{"type", "0"}, {"name", "ab@cd.com"}, {"autologin", "0"}},
                json{{"type", "1"}, {"namePre", "+86"}, {"name", "13800138000"}, {"autologin", "1"}}});
    // The password lives in the secret store under the bare number, without the region.
    // writeUsers() has already read the list once, so Init() runs again to pick the secret up
    // before the page is built.
    users()->secrets().set(cfg::CSavedUserSecrets::Kind::Password, "13800138000", "Saved001x");
    users()->Init(appFolderUtf8());
    norva::test::CRecordingHost host;
    CMainInputWidget page(PagePhone, &host);
    // The last phone user fills the page; its automatic login turns all three on.
    EXPECT_EQ(page.phoneBox()->rowCount(), 2);
    EXPECT_EQ(page.regionCode(), "+86");
    EXPECT_EQ(page.phoneNumber(), "13800138000");
    EXPECT_EQ(page.password(), "Saved001x");
    EXPECT_TRUE(page.autoLoginBox()->isChecked());
    EXPECT_TRUE(page.rememberBox()->isChecked());
    EXPECT_TRUE(page.agreementBox()->isChecked());
    EXPECT_TRUE(users()->isAutoLogin());

    // Choosing the other saved number: its region, no password, remember off.
    page.phoneBox()->handleMsg(71, 0, 0, "91234567", nullptr);
    EXPECT_EQ(page.regionCode(), "+852");
    EXPECT_EQ(page.phoneNumber(), "91234567");
    EXPECT_TRUE(page.password().isEmpty());
    EXPECT_FALSE(page.rememberBox()->isChecked());
    EXPECT_FALSE(users()->isRememberPassword());
    EXPECT_FALSE(host.of(71).empty());  // goes on to the dialog

    // The agreement off turns automatic login off; automatic login on turns the others on.
    page.agreementBox()->click();
    EXPECT_FALSE(page.autoLoginBox()->isChecked());
    EXPECT_FALSE(users()->isAutoLogin());
    // Remember and the agreement are both off here, the first from choosing the other number and
    // the second from the click above, so this one click has to turn on both.
    page.autoLoginBox()->click();
    EXPECT_TRUE(page.rememberBox()->isChecked());
    EXPECT_TRUE(page.agreementBox()->isChecked());
    EXPECT_TRUE(users()->isAutoLogin());
    // Automatic login depends on the remembered password, so switching remember off takes it down
    // too.
    page.rememberBox()->click();
    EXPECT_FALSE(page.autoLoginBox()->isChecked());
    EXPECT_FALSE(users()->isRememberPassword());

    // Typing in the number box empties the password and hides the message line.
    page.setPassword("Abcdefg1");
    page.setStatusMessage("x");
    page.setStatusMessageVisible(true);
    page.phoneBox()->edit()->setText("9123456");
    EXPECT_TRUE(page.password().isEmpty());
    EXPECT_FALSE(page.isStatusMessageVisible());
    // The region is still +852 from the chosen user: 852 without its plus sign, then 9123456,
    // gives 8529123456.
    EXPECT_EQ(page.fullPhoneNumber(), "8529123456");

    // A removed row removes the saved user from the file.
    page.handleMsg(72, 18, 0, "91234567", nullptr);
    EXPECT_TRUE(users()->FindPremobileNumber("91234567").isEmpty());
    // An empty lookup could also come from a user who has nothing stored, so the list itself is
    // searched for the name.
    bool still = false;
    for (const auto& user : users()->getUsers()) {
        still = still || user.name == "91234567";
    }
    EXPECT_FALSE(still);
}

TEST_F(LoginPagesTest, PhonePageWithoutPhoneUsersAndReturnInThePassword)
{
    // The only saved user is an e-mail one with automatic login. It adds no row to the phone box
    // and fills no field, yet it still decides the agreement box.
    writeUsers(json{{"isPhone", 0}}, {json{{"type", "0"}, {"name", "ab@cd.com"}, {"autologin", "1"}}});
    s_peer->script("POST", "/v2/token", bussiness_test::replies({json{{"code", 2011104}}}));
    norva::test::CRecordingHost host;
    CMainInputWidget page(PagePhone, &host);
    EXPECT_EQ(page.phoneBox()->rowCount(), 0);
    EXPECT_TRUE(page.phoneNumber().isEmpty());
    EXPECT_TRUE(page.password().isEmpty());
    EXPECT_FALSE(page.rememberBox()->isChecked());
    EXPECT_FALSE(page.autoLoginBox()->isChecked());
    // The last saved user logs in by itself: the agreement is on.
    EXPECT_TRUE(page.agreementBox()->isChecked());

    // Eight digits complete a +852 number and the password meets the strength rule, so nothing in
    // the fields holds the login back.
    page.setAccount("91234567", "+852");
    page.setPassword("Abcdefg1");
    // Message 81 stands for Return in the password field. It has the same effect as the login
    // button: message 5 with IdLogin, and the page's own id in l.
    page.handleMsg(81, 19, 0, "Abcdefg1", nullptr);
    const auto sent = host.of(5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].w, IdLogin);
    EXPECT_EQ(sent[0].l, PagePhone);
    // Logging in also saves the typed account. It goes to the end of the list, after the e-mail
    // user, and the last place is the one a page fills itself from. The size check guards the
    // last() calls.
    ASSERT_EQ(users()->getUsers().size(), 2);
    EXPECT_EQ(users()->getUsers().last().name, "91234567");
    EXPECT_EQ(users()->getUsers().last().psw, "");  // remember is off
    // The file was written with isPhone 0; logging in from the phone page switches it to 1.
    EXPECT_EQ(users()->getIsPhone(), 1);
}

TEST_F(LoginPagesTest, PasswordFieldEye)
{
    CPassword_LineEdit field(19);
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    // Without a context menu there are no copy or paste entries to click, and with input methods
    // off no composed text gets into the password.
    EXPECT_EQ(field.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
    // Collects the signal's values in order, so the final comparison proves one signal for each
    // toggle as well as the right value.
    QList<bool> seen;
    QObject::connect(&field, &CPassword_LineEdit::sigEyeBtnClicked, [&](bool on) { seen << on; });
    field.eyeButton()->toggle();
    EXPECT_EQ(field.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field.eyeButton()->backgroundKey(), "norva_com_ico_visible");
    field.eyeButton()->toggle();
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_EQ(field.eyeButton()->backgroundKey(), "norva_com_ico_close");
    EXPECT_EQ(seen, QList<bool>({true, false}));
}

TEST_F(LoginPagesTest, WelcomeLinesAndCancel)
{
    norva::test::CRecordingHost host;
    CWelcomeWidget page(PageWelcome, &host);
    EXPECT_EQ(page.statusLine(0), "登录中...");
    EXPECT_FALSE(page.isSecondLineVisible());
    // The second line shows only while it has text: "b" brings it up, and the empty string below
    // hides it again.
    page.setStatusText("a", "b");
    EXPECT_TRUE(page.isSecondLineVisible());
    EXPECT_EQ(page.statusLine(1), "b");
    page.setStatusText("c", "");
    EXPECT_FALSE(page.isSecondLineVisible());
    EXPECT_EQ(page.statusLine(0), "c");
    page.setLoginSource(PageSms);
    EXPECT_EQ(page.loginSource(), PageSms);
    // The message carries the page's own id, PageWelcome, although the source was set to PageSms.
    // Where the login came from is kept in loginSource().
    page.handleMsg(5, IdCancelLogin, 0, "取消登录", nullptr);
    ASSERT_EQ(host.of(5).size(), 1u);
    EXPECT_EQ(host.of(5)[0].l, PageWelcome);
}

}  // namespace
