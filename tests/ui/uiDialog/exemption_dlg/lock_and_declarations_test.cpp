// The idle lock, the due-diligence question, the US declaration, the notices dialog, the QR
// dialog and the disclaimer, offscreen, against the authentication and middle-office stand-ins
// whose request logs are the oracle.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "common/msg/message_type_registry.h"
#include "common/utils/password_hash.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "support/zbar_decode.h"
#include "tests/ui/uiDialog/exemption_dlg/exemption_test_support.h"
#include "ui/uiDialog/exemption_dlg/agreement_dialogs.h"
#include "ui/uiDialog/exemption_dlg/diligence_dlg.h"
#include "ui/uiDialog/exemption_dlg/login_auto_locked.h"
#include "ui/uiDialog/exemption_dlg/notices_info_dialg.h"
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"
#include "ui/uiDialog/exemption_dlg/stock_us_identify_dlg.h"

namespace {

using namespace norva::pylon;
using namespace norva::pylon::ui;
using namespace exemption_test;
using bussiness_test::kSecrets;
using bussiness_test::replies;
using nlohmann::json;

// Registered during static initialisation, because the environment must be known before the tests
// start to run. The test framework takes ownership of the object.
const ::testing::Environment* const kLogCapture = ::testing::AddGlobalTestEnvironment(new bussiness_test::CLogCapture);

// The lock's password: a word no log line may carry.
const char* const kPassword = kSecrets[0];

// Returns the first visible message box among the top-level windows, or null. It serves as the
// ready condition of whenReady() and as proof that no box is open.
uicore::CMessageBox* openMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<uicore::CMessageBox*>(widget); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// A user's click; past the buttons' 150 ms guard against a second one.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QTest::qWait(170);
}

// As typed: the field's text changes, and so its change notices go up.
void type(uicore::CLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->setText(text);
}

// ---- the idle lock ----

class LockTest : public ExemptionFixture
{
protected:
    // The lock reads its time from m_now, so the back-off is tested without real waiting.
    void SetUp() override
    {
        ExemptionFixture::SetUp();
        CLoginAutoLocked::setClock([this] { return m_now; });
    }
    void TearDown() override
    {
        // The clock function holds this, so it must be taken out before the fixture is destroyed.
        CLoginAutoLocked::setClock({});
        ExemptionFixture::TearDown();
    }
    // Shown without exec(), so the test can drive the lock directly and needs no timer inside a
    // modal loop.
    std::unique_ptr<CLoginAutoLocked> makeLock()
    {
        auto lock = std::make_unique<CLoginAutoLocked>(nullptr);
        lock->show();
        return lock;
    }
    // True only if the lock is accepted and gone when the click returns. A check by the service
    // may end later, so false then means "not yet" as well as "no".
    bool unlockWith(CLoginAutoLocked& lock, const QString& text)
    {
        type(lock.passwordEdit(), text);
        click(lock.unlockButton());
        return lock.result() == 1 && lock.isHidden();
    }
    // The lock's time in milliseconds. It moves only when a test adds to it.
    qint64 m_now = 0;
};

TEST_F(LockTest, LooksLikeTheLockAndShowsTheAccountByItsKind)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    auto lock = makeLock();
    EXPECT_EQ(lock->size(), QSize(360, 235));
    EXPECT_EQ(lock->windowTitle(), QString("Norva Pylon已锁定"));
    EXPECT_TRUE(lock->closeButton()->isHidden());
    EXPECT_TRUE(lock->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(lock->mode(), CLoginAutoLocked::ModePhone);
    EXPECT_EQ(lock->accountLine()->text(), QString("手机号：     +86 13800138000"));
    EXPECT_EQ(lock->passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(lock->errorLine()->isHidden());
    // The region and the number apart, however the record writes the region; a record without
    // either shows the bare key. A retranslation keeps the number.
    struct Phone
    {
        const char* area;
        const char* mobile;
        const char* shown;
    };
    for (const Phone& phone : {Phone{"852", "60000001", "+852 60000001"}, Phone{"+852", "60000001", "+852 60000001"},
                               Phone{"", "60000001", "85260000001"}, Phone{"852", "", "85260000001"}}) {
        // The login name and the key are the same in all four rows, so a difference in the shown
        // text can come only from the region and the number.
        login("85260000001", utils::MakePasswordHash(kPassword), "85260000001", "zhang@norva.test", phone.area,
              phone.mobile);
        auto shown = makeLock();
        EXPECT_EQ(shown->accountLine()->text(), QString("手机号：     ") + phone.shown) << phone.area << phone.mobile;
        shown->retranslateUi();
        EXPECT_EQ(shown->accountLine()->text(), QString("手机号：     ") + phone.shown) << phone.area << phone.mobile;
    }

    // "@" marks an e-mail account, also outside ".com".
    for (const char* name : {"a@b.hk", "zhang@norva.com"}) {
        login(name, utils::MakePasswordHash(kPassword));
        auto mail = makeLock();
        EXPECT_EQ(mail->mode(), CLoginAutoLocked::ModeEmail) << name;
        // The line shows the profile's e-mail and not the login name, which differs from it in
        // both rows.
        EXPECT_EQ(mail->accountLine()->text(), QString("邮箱：         zhang@norva.test")) << name;
    }
}

// The stored hash alone decides here: the steps cover an empty field, a wrong password, the hash
// itself typed in, and the right password confirmed with Return.
TEST_F(LockTest, ChecksTheTypedPasswordAgainstTheStoredHash)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    auto lock = makeLock();
    click(lock->unlockButton());
    EXPECT_TRUE(lock->errorLine()->isVisible());
    // An empty field gets a text of its own, different from the one for a wrong password.
    EXPECT_EQ(lock->errorLine()->text(), QString("请输入登录密码"));

    EXPECT_FALSE(unlockWith(*lock, "Wrong#1"));
    EXPECT_TRUE(lock->errorLine()->isVisible());
    EXPECT_EQ(lock->errorLine()->text(), QString("登录密码错误"));
    EXPECT_EQ(lock->passwordEdit()->text(), QString("Wrong#1"));  // the field keeps its text
    // Typing hides the error line. The extra letter does no harm, because the next type() replaces
    // the whole text.
    QTest::keyClick(lock->passwordEdit(), Qt::Key_X);
    EXPECT_TRUE(lock->errorLine()->isHidden());

    // The stored hash itself is no password.
    m_now += CLoginAutoLocked::kMaxBackOffMs;
    // The clock was moved on by the longest wait first, so the refusal below comes from the
    // comparison and not from a wait still running.
    const std::string hash = m_center->getDataCenter()->getUserData("")->getLoginToken()->psw();
    EXPECT_FALSE(unlockWith(*lock, QString::fromStdString(hash)));

    // Return in the field is the unlock button; nothing goes to a server.
    m_now += CLoginAutoLocked::kMaxBackOffMs;
    type(lock->passwordEdit(), QString::fromUtf8(kPassword));
    QTest::keyClick(lock->passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(lock->result(), 1);
    EXPECT_TRUE(lock->isHidden());
    // No token request was recorded, so the password was compared on this side only.
    EXPECT_TRUE(tokenRequests().empty());
}

TEST_F(LockTest, WrongAttemptsWaitLongerEachTimeUpToThirtySeconds)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    auto lock = makeLock();
    // Each wrong attempt at the earliest moment allowed; the wait doubles from 1 s to 30 s.
    const qint64 waits[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000};
    // The first round: a wrong attempt at 0, the right password refused at 999, and the next
    // attempt made at 1000. After 16000 doubling would give 32000, which the limit cuts to 30000,
    // and it stays there.
    for (qint64 wait : waits) {
        EXPECT_FALSE(unlockWith(*lock, "Wrong#1"));
        m_now += wait - 1;
        // Inside the wait even the right password is not checked.
        EXPECT_FALSE(unlockWith(*lock, QString::fromUtf8(kPassword))) << wait;
        m_now += 1;
    }
    // Seven wrong attempts do not lock the user out for good. This also shows that the refused try
    // one millisecond earlier did not lengthen the wait.
    EXPECT_TRUE(unlockWith(*lock, QString::fromUtf8(kPassword)));
}

// Tries the ways a window is usually dismissed: Escape on the window and in the field, Alt+F4 as a
// key, a close request and reject(). Only the password may end the lock.
TEST_F(LockTest, EscapeAndCloseRequestsLeaveItOnScreen)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    auto lock = makeLock();
    QTest::keyClick(lock.get(), Qt::Key_Escape);
    QTest::keyClick(lock->passwordEdit(), Qt::Key_Escape);
    QTest::keyClick(lock.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(lock->isVisible());
    // What the window manager sends for Alt+F4 or its close button.
    EXPECT_FALSE(lock->close());
    // A close event starts out accepted, so the lock has to ignore it explicitly for this to hold.
    QCloseEvent event;
    QApplication::sendEvent(lock.get(), &event);
    EXPECT_FALSE(event.isAccepted());
    lock->reject();
    EXPECT_TRUE(lock->isVisible());
    // The refused requests must not have damaged the lock: the right password still opens it.
    EXPECT_TRUE(unlockWith(*lock, QString::fromUtf8(kPassword)));
}

TEST_F(LockTest, ALoginWithoutPasswordIsCheckedByTheServiceOneCheckAtATime)
{
    // An SMS login keeps no hash: its code must not unlock, only the service's yes does.
    login("13800138000", "");
    auto lock = makeLock();
    // The login and its token refresh share the path and run in either order: both refused.
    s_auth->script("POST", "/v2/token", json::array({{{"body", {{"code", 2011201}, {"msg", "密码错误"}}}, {"delay", 2000}}}));
    // The reply is held back for 2 seconds and the click waits 170 ms, so the check is still
    // pending in the lines below.
    EXPECT_FALSE(unlockWith(*lock, kSecrets[2]));
    EXPECT_EQ(lock->mode(), CLoginAutoLocked::ModeServer);
    EXPECT_TRUE(lock->checkPending());
    // Pending: another press or Return posts nothing.
    click(lock->unlockButton());
    // Return is a second way to the same check and has to be held back as well; the count of
    // logins below proves it.
    QTest::keyClick(lock->passwordEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !lock->checkPending(); }));
    EXPECT_TRUE(lock->isVisible());
    EXPECT_TRUE(lock->errorLine()->isVisible());
    EXPECT_FALSE(lock->errorLine()->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !tokenRequests().empty(); }));
    // Leaves time for a surplus request to arrive before the log is copied.
    settle(200);
    auto sent = tokenRequests();
    // The login and its token refresh, in either order: one check only.
    std::vector<bussiness_test::Recorded> logins;
    for (const auto& request : sent) {
        if (request.param("grant_type") == "password") {
            logins.push_back(request);
        }
    }
    // Three presses were made, yet one login went out.
    ASSERT_EQ(logins.size(), 1u);
    // The service gets the phone key with its region and not the shorter login name.
    EXPECT_EQ(logins.front().param("username"), "8613800138000");
    EXPECT_EQ(logins.front().param("password"), kSecrets[2]);

    // The service's yes unlocks, whenever it comes (it may come within the click's own wait).
    s_auth->script("POST", "/v2/token", replies({bussiness_test::tokenBody(), bussiness_test::tokenBody()}));
    // The result is not tested here, since the reply may come after the click. The lock's clock
    // has not moved since the refusal, so a no from the service does not make the user wait.
    unlockWith(*lock, QString::fromUtf8(kPassword));
    ASSERT_TRUE(waitFor([&] { return lock->isHidden(); }));
    EXPECT_EQ(lock->result(), 1);
}

TEST_F(LockTest, AHyphenAccountNeverUnlocksWithoutTheService)
{
    // The stored hash matches the password typed below, yet for this kind of account the match
    // must not be enough.
    login("corp-13800138000", utils::MakePasswordHash(kPassword));
    auto lock = makeLock();
    s_auth->script("POST", "/v2/token", replies({{{"code", 2011201}, {"msg", "密码错误"}}}));
    EXPECT_FALSE(unlockWith(*lock, QString::fromUtf8(kPassword)));
    // The refusal may arrive after the click, so the lock is looked at only when no check is
    // pending.
    ASSERT_TRUE(waitFor([&] { return !lock->checkPending(); }));
    EXPECT_TRUE(lock->isVisible());
}

// ---- due diligence ----

class DiligenceTest : public ExemptionFixture
{
protected:
    static constexpr const char* kPath = "/account/norva/due-diligence/application";
};

// Shows the dialog three times, for yes, no and close, and reads the office log after each. The
// three ways end with 1, 0 and 101.
TEST_F(DiligenceTest, AnswersGoToTheMiddleOfficeAndCloseSendsNothing)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    // One reply for each of the two answers; the third dialog must not need any.
    s_office->script("POST", kPath, replies({{{"code", 200}}, {{"code", 200}}}));
    {
        CDiligenceDlg dialog;
        EXPECT_EQ(dialog.size(), QSize(420, 310));
        EXPECT_EQ(dialog.windowTitle(), QString("客户尽职审查"));
        whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.yesButton()); });
        EXPECT_EQ(dialog.exec(), 1);
    }
    ASSERT_TRUE(waitFor([&] { return officeRequests(kPath).size() == 1; }));
    // A box or a failure that comes late would show up in this time; a yes is expected to bring up
    // no box.
    settle(200);
    EXPECT_EQ(openMessageBox(), nullptr);
    auto sent = officeRequests(kPath);
    EXPECT_EQ(sent[0].body, R"({"fileDiff":"IDENTICAL"})");
    EXPECT_EQ(sent[0].header("Request-Origion"), "SwaggerBootstrapUi");
    EXPECT_EQ(sent[0].header("accept"), "*/*");

    {
        CDiligenceDlg dialog;
        QString boxText;
        whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.noButton()); });
        // The box comes up while the dialog's exec() is still running, so a second watcher reads
        // its text and closes it. The first one is used up by its single click.
        whenReady(&dialog, [] { return openMessageBox() != nullptr; }, [&] {
            boxText = openMessageBox()->textWidget()->text();
            openMessageBox()->done(uicore::CMessageBox::Ok);
        });
        EXPECT_EQ(dialog.exec(), 0);
        // The text was filled before exec() returned, so the user sees the advice before the
        // dialog is gone.
        EXPECT_EQ(boxText, QString("如阁下个人资料有更新，请尽快联络客服\n及提交资料更改申请表。"));
    }
    ASSERT_TRUE(waitFor([&] { return officeRequests(kPath).size() == 2; }));
    EXPECT_EQ(officeRequests(kPath)[1].body, R"({"fileDiff":"INCONSISTENT"})");

    {
        CDiligenceDlg dialog;
        whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.closeButton()); });
        // Close has a code of its own, so a caller can tell "not answered" from a no, which gives
        // 0.
        EXPECT_EQ(dialog.exec(), 101);
    }
    settle(500);
    EXPECT_EQ(officeRequests(kPath).size(), 2u);
    EXPECT_TRUE(m_failures.empty());
}

// Each row is one way for the post to fail: a refusal in the body, an HTTP error, a body that is
// no JSON, and a slow refusal. The dialog must end normally in all of them.
TEST_F(DiligenceTest, ARefusalOrADeadServerIsToldWithoutHoldingTheGui)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    const struct
    {
        json reply;
        const char* text;
    } rows[] = {
        {{{"body", {{"code", 500}, {"msg", "x"}}}}, "错误码：500"},
        {{{"status", 503}, {"reason", "Service Unavailable"}, {"body", "down"}}, "Service Unavailable"},
        {{{"body", "{not json"}}, nullptr},
        // Slower than nothing: the GUI must not wait on it.
        {{{"body", {{"code", 500}}}, {"delay", 1500}}, "错误码：500"},
    };
    for (const auto& [row, expected] : rows) {
        // Emptied for each row, so the first entry read below belongs to this row's post.
        m_failures.clear();
        s_office->script("POST", kPath, json::array({row}));
        QElapsedTimer clock;
        clock.start();
        {
            CDiligenceDlg dialog;
            whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.yesButton()); });
            EXPECT_EQ(dialog.exec(), 1);
        }
        // The last reply is held back for 1500 ms, so staying below 1000 ms is possible only if OK
        // does not wait for it. The failure then arrives after the dialog is gone.
        EXPECT_LT(clock.elapsed(), 1000) << row.dump();
        ASSERT_TRUE(waitFor([&] { return !m_failures.empty(); })) << row.dump();
        EXPECT_NE(m_failures[0].code, 0);
        // A null text means the wording is left open, as for the broken JSON; the report must then
        // only be non-empty.
        if (expected != nullptr) {
            EXPECT_EQ(m_failures[0].text, QString(expected));
        }
        EXPECT_FALSE(m_failures[0].text.isEmpty());
    }
}

// ---- the US declaration ----

class DeclarationTest : public ExemptionFixture
{
protected:
    // Finds a child by its object name. Some of these names, such as isSame, are also keys of the
    // body that is sent.
    template <typename T>
    static T* named(QObject& root, const char* name)
    {
        return root.findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks only if the box is not yet in the wanted state, so repeating a call changes nothing.
    // A real click is used so that the dialog's handlers run. A failed assertion leaves this
    // helper only, not the test that called it.
    static void check(CStockUsIdentifyDlg& dialog, const char* name, bool on = true)
    {
        auto* box = named<uicore::CCheckBox>(dialog, name);
        ASSERT_NE(box, nullptr) << name;
        if (box->isChecked() != on) {
            box->click();
        }
    }
    // Presses the button with the given id in the question's group. For isPartner, id 0 blocks OK
    // and id 1 frees it.
    static void answer(CStockUsIdentifyDlg& dialog, const char* question, int id)
    {
        auto* group = named<QButtonGroup>(dialog, question);
        ASSERT_NE(group, nullptr) << question;
        group->button(id)->click();
    }
    // Finds the radio button by its shown text, so it depends on the language that SetUp chose. A
    // text that matches nothing clicks nothing.
    static void employment(CStockUsIdentifyDlg& dialog, const QString& text)
    {
        for (auto* radio : dialog.employmentPanel()->findChildren<uicore::CRadioButton*>()) {
            if (radio->text() == text) {
                radio->click();
            }
        }
    }
};

// Walks one dialog through a chain of answers. The steps build on each other, so a step added in
// the middle changes what the later ones start from.
TEST_F(DeclarationTest, OkFollowsTheAnswersAndTheHeightFollowsThePanels)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    CStockUsIdentifyDlg dialog;
    dialog.show();
    // The heights add up from the panels: 770 with none, 45 more for the employment panel gives
    // 815, and 80 more for the company panel gives 895.
    EXPECT_EQ(dialog.height(), 770);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    check(dialog, "isYes");
    check(dialog, "isSureNonProfessionalUser");
    check(dialog, "isRead");
    // Three of the four boxes are not enough; isSame, or else isNoSame with its details, has to be
    // answered too.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    check(dialog, "isSame");
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    answer(dialog, "isPartner", 0);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // The answer can be taken back: OK follows the present state and not the history of clicks.
    answer(dialog, "isPartner", 1);
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    check(dialog, "isNoSame");
    EXPECT_FALSE(named<uicore::CCheckBox>(dialog, "isSame")->isChecked());
    EXPECT_EQ(dialog.height(), 895);
    EXPECT_FALSE(dialog.okButton()->isEnabled());  // 受雇 with blank fields
    const int ids[] = {CStockUsIdentifyDlg::IdProfession, CStockUsIdentifyDlg::IdCompanyName,
                       CStockUsIdentifyDlg::IdCompanyIndustry, CStockUsIdentifyDlg::IdCompanyAddress};
    for (int id : ids) {
        // Text with spaces around it counts as filled in, since only the trimmed part matters.
        type(dialog.companyField(id), "  x ");
    }
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    type(dialog.companyField(CStockUsIdentifyDlg::IdCompanyAddress), "   ");
    EXPECT_FALSE(dialog.okButton()->isEnabled());  // spaces are blank
    employment(dialog, "待业");
    // The company address is still blank here, so fields of a hidden company panel do not count.
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.height(), 815);
    EXPECT_TRUE(dialog.companyPanel()->isHidden());
    // Self-employment brings the company panel back and its fields count again. The address was
    // last left blank, so OK is disabled once more.
    employment(dialog, "自雇");
    EXPECT_EQ(dialog.height(), 895);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // The two boxes are exclusive: "isSame" unchecks "isNoSame" and the panel goes.
    check(dialog, "isSame");
    EXPECT_FALSE(named<uicore::CCheckBox>(dialog, "isNoSame")->isChecked());
    EXPECT_EQ(dialog.height(), 770);
}

TEST_F(DeclarationTest, OkSendsTheAnswersWithoutIsReadThenTheStatusIsReadAgain)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    s_office->script("POST", "/account/norva/futures/identification", replies({{{"code", 200}}}));
    s_office->script("POST", "/account/agreement/batch/status", replies({{{"code", 200}, {"data", {{"items", json::array()}}}}}));
    CStockUsIdentifyDlg dialog;
    // These four boxes are the smallest set that enables OK; the questions keep their initial
    // answers.
    whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] {
        for (const char* name : {"isYes", "isSureNonProfessionalUser", "isRead", "isSame"}) {
            check(dialog, name);
        }
        click(dialog.okButton());
    });
    EXPECT_EQ(dialog.exec(), 1);
    // The status is read after the declaration has been sent, so once it is in the log the
    // declaration is there as well.
    ASSERT_TRUE(waitFor([&] { return !officeRequests("/account/agreement/batch/status").empty(); }));
    const auto sent = officeRequests("/account/norva/futures/identification");
    ASSERT_EQ(sent.size(), 1u);
    // Parsed instead of compared as text, so the order of the keys does not matter.
    const json body = json::parse(sent[0].body);
    EXPECT_EQ(body["platform"], "PC");
    EXPECT_EQ(body["platformVersion"], "2.7.14");
    EXPECT_EQ(body["isSame"], true);
    EXPECT_EQ(body["isYes"], true);
    // The test never answers this question, so false is what an untouched one sends.
    EXPECT_EQ(body["isBusiness"], false);
    // The initial employment is sent even though its panel was never opened.
    EXPECT_EQ(body["futuresWork"], "BE_EMPLOYED");
    // isRead only helps to enable OK; it is not part of the declaration.
    EXPECT_FALSE(body.contains("isRead"));
    // The last request in the whole log is the status, which proves the order of the two.
    const auto all = s_office->requests();
    EXPECT_EQ(all.back().path, "/account/agreement/batch/status");
}

TEST_F(DeclarationTest, CloseEndsWithZeroAndSendsNothing)
{
    login("13800138000", utils::MakePasswordHash(kPassword));
    CStockUsIdentifyDlg dialog;
    whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.closeButton()); });
    EXPECT_EQ(dialog.exec(), 0);
    settle(300);
    // The whole office log is checked and not one path, so a status read after closing would be
    // noticed too.
    EXPECT_TRUE(s_office->requests().empty());
}

// ---- notices ----

class NoticesTest : public ExemptionFixture
{
protected:
    // Puts the notices into the user's data under the ids N0, N1 and so on, in the given order.
    // The traditional title is the simplified one with a mark in front, so a test can tell which
    // was shown. The content is set in simplified Chinese only.
    void store(const std::shared_ptr<datacenter::CUserData>& user,
               const std::vector<std::pair<std::string, std::string>>& notices)
    {
        // The store files records under a number for their message type, and an empty record is
        // enough to look it up.
        const int type = utils::GetMessageTypeId(std::make_shared<datacenter::NoticeTask>());
        for (size_t i = 0; i < notices.size(); ++i) {
            auto notice = std::make_shared<datacenter::NoticeTask>();
            notice->set_notice_id("N" + std::to_string(i));
            notice->mutable_notice_title()->set_cncontent(notices[i].first);
            notice->mutable_notice_title()->set_tccontent("繁" + notices[i].first);
            notice->mutable_notice_content()->set_cncontent(notices[i].second);
            user->setData(type, notice->notice_id(), notice);
        }
    }
};

TEST_F(NoticesTest, StepsThroughThreeNoticesShowingTextsLiterally)
{
    auto user = login("13800138000", utils::MakePasswordHash(kPassword));
    // One notice with a plain web link, one with markup and a file link that must stay text, and
    // one that mixes a script link with a web link.
    store(user, {{"系统维护通知", "见[官网](https://x.test/a)"},
                 {"<b>加粗</b> &amp;", "[x](file:///etc/passwd) <script>alert(1)</script> & \"q\""},
                 {"第三条", "[a](javascript:alert(1)) [b](http://y.test/?a=1&b=2)"}});
    CNoticesInfoDialg dialog;
    dialog.showNotice("系统维护通知");
    EXPECT_EQ(dialog.size(), QSize(600, 380));
    EXPECT_EQ(dialog.windowTitle(), QString("公告"));
    EXPECT_EQ(dialog.currentIndex(), 0u);
    // The buttons hide at the ends of the list: no previous on the first notice, no next on the
    // last.
    EXPECT_TRUE(dialog.previousButton()->isHidden());
    EXPECT_FALSE(dialog.nextButton()->isHidden());
    EXPECT_FALSE(dialog.textView()->openExternalLinks());
    // The view must neither follow a link by itself nor hand it to the system, so a click on a
    // link is left for the dialog to handle.
    EXPECT_FALSE(dialog.textView()->openLinks());
    QString html = dialog.textView()->toHtml();
    EXPECT_NE(html.indexOf("href=\"https://x.test/a\""), -1) << html.toStdString();
    // The link mark is gone and only its label remains in the running text.
    EXPECT_NE(dialog.textView()->toPlainText().indexOf("见官网"), -1);

    click(dialog.nextButton());
    EXPECT_EQ(dialog.currentIndex(), 1u);
    EXPECT_FALSE(dialog.previousButton()->isHidden());
    EXPECT_FALSE(dialog.nextButton()->isHidden());
    // If the markup had been taken as HTML, the plain text would have lost its tags. Finding it
    // unchanged shows that it was escaped.
    const QString plain = dialog.textView()->toPlainText();
    EXPECT_NE(plain.indexOf("<b>加粗</b> &amp;"), -1) << plain.toStdString();
    EXPECT_NE(plain.indexOf("[x](file:///etc/passwd)"), -1);
    EXPECT_NE(plain.indexOf("<script>alert(1)</script> & \"q\""), -1);
    // The file link got no anchor at all, so there is nothing to click in this notice.
    EXPECT_EQ(dialog.textView()->toHtml().indexOf("href="), -1);

    click(dialog.nextButton());
    EXPECT_EQ(dialog.currentIndex(), 2u);
    EXPECT_FALSE(dialog.previousButton()->isHidden());
    EXPECT_TRUE(dialog.nextButton()->isHidden());
    html = dialog.textView()->toHtml();
    EXPECT_EQ(html.indexOf("javascript:"), dialog.textView()->toHtml().indexOf("javascript:"));
    EXPECT_EQ(html.indexOf("href=\"javascript"), -1);
    // The view writes an & inside an attribute as &amp;, so the expected text has it in that form.
    EXPECT_NE(html.indexOf("href=\"http://y.test/?a=1&amp;b=2\""), -1) << html.toStdString();

    // Selected by title, last match wins; a missing title keeps the index.
    dialog.showNotice("<b>加粗</b> &amp;");
    EXPECT_EQ(dialog.currentIndex(), 1u);
    dialog.showNotice("none");
    EXPECT_EQ(dialog.currentIndex(), 1u);
}

// Checks the conversion function without a dialog and compares whole strings, so the frame and the
// styles are covered as well.
TEST_F(NoticesTest, LinkMarksFollowTheScanRule)
{
    // An address becomes a link only with an http or https scheme; a file address or one that
    // starts with two slashes stays text. Quotes turn into &quot; and cannot end the attribute
    // early. A stray ")" before a mark does no harm, while a stray "] (" before it leaves the
    // whole text as written.
    const struct
    {
        const char* content;
        const char* expected;
    } rows[] = {
        {"见[官网](https://x.test/a)", "见<a href=\"https://x.test/a\" style=\"text-decoration:none;color:#0078FF\">官网</a>"},
        {"[x](file:///etc/passwd)", "[x](file:///etc/passwd)"},
        {"[x](//evil.test/a)", "[x](//evil.test/a)"},
        {"[a\"b](https://x.test/\"onmouseover=\")",
         "<a href=\"https://x.test/&quot;onmouseover=&quot;\" style=\"text-decoration:none;color:#0078FF\">a&quot;b</a>"},
        {"a) [b](http://c.test) [d](https://e.test)",
         "a) <a href=\"http://c.test\" style=\"text-decoration:none;color:#0078FF\">b</a> "
         "<a href=\"https://e.test\" style=\"text-decoration:none;color:#0078FF\">d</a>"},
        {"] ( [x](https://y.test)", "] ( [x](https://y.test)"},
        {"<i>[t](https://z.test)</i>",
         "&lt;i&gt;<a href=\"https://z.test\" style=\"text-decoration:none;color:#0078FF\">t</a>&lt;/i&gt;"},
    };
    for (const auto& row : rows) {
        // The title and the two colours are made-up values that must turn up again in the frame;
        // the second one colours the paragraph.
        const QString html = noticeHtml("T", QString::fromUtf8(row.content), "#111111", "#222222");
        EXPECT_EQ(html, QString("<h2 style=\"font-size:18px;color:#111111\">T</h2>"
                                "<p style=\"font-size:14px;color:#222222;white-space:pre-wrap;\">%1<p>")
                            .arg(QString::fromUtf8(row.expected)))
            << row.content;
    }
}

TEST_F(NoticesTest, FollowsRefreshesAndClosesWhenTheListEmpties)
{
    auto user = login("13800138000", utils::MakePasswordHash(kPassword));
    store(user, {{"一", "a"}, {"二", "b"}, {"三", "c"}});
    CNoticesInfoDialg dialog;
    dialog.showNotice("二");
    dialog.show();
    EXPECT_EQ(dialog.currentIndex(), 1u);
    // A new notice published into the store reaches the dialog through the relay.
    const int type = utils::GetMessageTypeId(std::make_shared<datacenter::NoticeTask>());
    auto fresh = std::make_shared<datacenter::NoticeTask>();
    fresh->set_notice_id("N9");
    fresh->mutable_notice_title()->set_cncontent("四");
    user->setData(type, "N9", fresh);
    // The update comes through the event loop, so the test waits for the count to go from 3 to 4.
    // The index must stay at 1, so the reader is not moved to another notice.
    ASSERT_TRUE(waitFor([&] { return dialog.noticeCount() == 4; }));
    EXPECT_EQ(dialog.currentIndex(), 1u);
    // An empty list closes it.
    user->clearData(type);
    // The slot is called by hand, so this step checks the closing itself and not the way the
    // update gets here.
    dialog.NOticeUpdateUISlot();
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(NoticesTest, TraditionalChineseShowsTheTraditionalTexts)
{
    // Set before the dialog is built, so its first texts are already the traditional ones.
    users()->setLanguage(1);
    auto user = login("13800138000", utils::MakePasswordHash(kPassword));
    store(user, {{"一", "a"}});
    CNoticesInfoDialg dialog;
    // The title is looked up in the language being shown, so the traditional form has to be
    // passed.
    dialog.showNotice("繁一");
    EXPECT_NE(dialog.textView()->toPlainText().indexOf("繁一"), -1);
    // A single notice is the first and the last at once, so both buttons are hidden.
    EXPECT_TRUE(dialog.previousButton()->isHidden());
    EXPECT_TRUE(dialog.nextButton()->isHidden());
    users()->setLanguage(0);
}

// ---- the QR dialog and the disclaimer ----

TEST_F(ExemptionFixture, QrDialogCodesTheAddressChosenByThePhoneNumber)
{
    // The region decides by the start of the number: 86 gives the internal address, anything else
    // the other one. The third row has 86 further in, which must not count, and the last is
    // shorter than the prefix itself.
    const struct
    {
        const char* premobile;
        const char* key;
    } rows[] = {{"8613800000000", "internal_qrcode_open_account"},
                {"85291234567", "hk_qrcode_open_account"},
                {"85286000000", "hk_qrcode_open_account"},
                {"8", "hk_qrcode_open_account"}};
    for (const auto& row : rows) {
        login("13800138000", utils::MakePasswordHash(kPassword), row.premobile);
        CQRCodeDialog dialog;
        dialog.setFixedSize(350, 410);
        dialog.show();
        EXPECT_EQ(dialog.address(), QString("https://open.test/") + row.key) << row.premobile;
        // Decodes the drawn pixels of the 160 by 160 image area, so the code is checked as a phone
        // would read it and not only as a stored address.
        const QPixmap grab = dialog.grab(QRect(dialog.qrImagePos(), QSize(160, 160)));
        EXPECT_EQ(norva::test::decodeQrCode(grab), QString("https://open.test/") + row.key) << row.premobile;
    }
    // With a null user stored, the dialog must still be built; it then has no image.
    m_center->getDataCenter()->setUserData("", nullptr);
    CQRCodeDialog none;
    EXPECT_TRUE(none.qrImage().isNull());
}

TEST_F(ExemptionFixture, DisclaimerReadsTheFileOfTheLanguage)
{
    QDir(appFolder()).mkpath("config");
    // The file is closed when the lambda ends, so its bytes are written before a dialog reads
    // them.
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile file(configFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("quote_disclaimer_cn.txt", QString("简体声明").toUtf8());
    write("quote_disclaimer_hk.txt", QString("繁體聲明").toUtf8());
    // Language 2 has no file of its own and falls back to the simplified text.
    const struct
    {
        int language;
        const char* text;
    } rows[] = {{0, "简体声明"}, {1, "繁體聲明"}, {2, "简体声明"}};
    for (const auto& row : rows) {
        users()->setLanguage(row.language);
        CQuoteDisclaimerDlg dialog;
        ASSERT_NE(dialog.contentText(), nullptr) << row.language;
        EXPECT_EQ(dialog.contentText()->text(), QString(row.text));
        ASSERT_NE(dialog.okButton(), nullptr);
        whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.okButton()); });
        // OK ends this dialog with 102 and not with the usual 1.
        EXPECT_EQ(dialog.exec(), 102);
    }
    users()->setLanguage(0);
    // A file too big to be a disclaimer, and none at all: the title bar only.
    write("quote_disclaimer_cn.txt", QByteArray(CQuoteDisclaimerDlg::kMaxFileBytes + 1, 'a'));
    // One byte over the limit is enough to drop the text, and the OK button goes with it.
    EXPECT_EQ(CQuoteDisclaimerDlg().okButton(), nullptr);
    QFile::remove(configFile("quote_disclaimer_cn.txt"));
    CQuoteDisclaimerDlg missing;
    EXPECT_EQ(missing.okButton(), nullptr);
    // The title does not depend on the file, so it is there even when the file is missing.
    EXPECT_EQ(missing.windowTitle(), QString("使用实时行情免责声明"));
}

}  // namespace
