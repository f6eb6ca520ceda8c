// The account list, the input checks and the reset lock of the trade-account login forms, on the
// real data center without trade clients (no request can leave).
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_host.h"
#include "support/text_room.h"
#include "trade_login_fixture.h"
#include "ui/uiDialog/account_login/trade_account_login_new_widget.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"

namespace trade_login_test {
namespace {

using norva::pylon::ui::CTradeAccountLoginNewWidget;
using norva::pylon::ui::CTradeAccountLoginWidget;
using norva::test::CRecordingHost;

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Finds an entry by its data, which reads number, two blanks, type. The blanks belong to the
// prefix, so "F12" does not match "F123  FUTURES_MARGIN". Returns -1 when the account is not
// listed.
int indexOf(const CTradeAccountLoginWidget& form, const QString& number)
{
    for (int i = 0; i < form.accountBox()->count(); ++i) {
        if (form.accountBox()->itemData(i).toString().startsWith(number + "  ")) {
            return i;
        }
    }
    return -1;
}

// Shared accounts: three futures, two securities and two forex rows, with at least one that is not
// OPEN in each market. F777 is the one row that sets the last flag, and the selection test expects
// it to be reported as already logged in. Counts and orders expected below depend on these rows,
// so a new row means updating them.
const std::vector<CAccountRow> kWorld = {
    {"F123", "FUTURES", "FUTURES_MARGIN", "OPEN"},
    {"F777", "FUTURES", "FUTURES_DAYTRADING_MARGIN", "OPEN", false, false, true},
    {"F900", "FUTURES", "FUTURES_MARGIN", "CLOSE"},
    {"S456", "STOCK", "SECURITIES_MARGIN", "OPEN"},
    {"S457", "STOCK", "SECURITIES_CASH", "STOP"},
    {"M789", "FOREX", "MT5", "OPEN"},
    {"M790", "FOREX", "MT5", "CLOSE"},
};

class TradeAccountFormTest : public TradeLoginTest
{
protected:
    // Fills in the data center alone and leaves the other two services null, which is enough for
    // listing, selection and the input checks.
    ui::CTradeLoginServices dataOnly() const { return {m_dataCenter, nullptr, nullptr}; }
};

// Builds one form per market kind and compares its entries, then refills a single futures form
// while accounts disappear from the data center. The refill is triggered through retranslateUi
// each time.
TEST_F(TradeAccountFormTest, ListsTheAccountsOfItsMarketAndKeepsTheChoiceOnARefill)
{
    addAccounts(kWorld);
    struct Case
    {
        const char* name;
        int kind;
        std::vector<QString> numbers;  // in the market order; sorted within a market here
    };
    // All markets: securities, then futures, then forex.
    const Case cases[] = {
        {"futures", 0, {"F123", "F777", "F900"}},
        {"securities", 1, {"S456", "S457"}},
        {"forex", 2, {"M789", "M790"}},
        {"all", 3, {"S456", "S457", "F123", "F777", "F900", "M789", "M790"}},
    };
    for (const Case& c : cases) {
        CTradeAccountLoginWidget form(1, c.kind, nullptr, dataOnly());
        std::vector<QString> listed;
        for (int i = 0; i < form.accountBox()->count(); ++i) {
            // Keeps the part before the first double blank: "F123  FUTURES_MARGIN" gives "F123".
            listed.push_back(form.accountBox()->itemData(i).toString().section("  ", 0, 0));
        }
        // Within a market the data center puts the open accounts first; the order is its own.
        const auto byMarket = [](const QString& a, const QString& b) {
            // Ranks by the first letter's position in "SFM", then by number: S457 (0) comes before
            // F123 (1), which comes before F777 by number and before M789 (2).
            const QString order = QStringLiteral("SFM");
            return order.indexOf(a[0]) != order.indexOf(b[0]) ? order.indexOf(a[0]) < order.indexOf(b[0]) : a < b;
        };
        std::vector<QString> sorted = listed;
        std::stable_sort(sorted.begin(), sorted.end(), byMarket);
        EXPECT_EQ(sorted, c.numbers) << c.name;
        // Looks at the order as listed, since the sorted copy would hide a wrong market order.
        // Neighbours may share a rank but never step back, as from F (1) to S (0).
        for (size_t i = 1; i < listed.size(); ++i) {
            EXPECT_LE(QStringLiteral("SFM").indexOf(listed[i - 1][0]), QStringLiteral("SFM").indexOf(listed[i][0]))
                << c.name;
        }
        EXPECT_TRUE(form.accountBox()->isVisibleTo(&form)) << c.name;
        EXPECT_FALSE(form.noAccountText()->isVisibleTo(&form)) << c.name;
    }

    CTradeAccountLoginWidget form(1, 0, nullptr, dataOnly());
    const int f123 = indexOf(form, "F123");
    form.setCurrentAccountIndex(f123);
    // One account has three forms: the list entry shows type, number and status, the item data
    // holds number and raw type, and the closed box leaves the status out.
    EXPECT_EQ(form.accountBox()->itemText(f123), "期货保证金  F123  正常");
    EXPECT_EQ(form.accountBox()->itemData(f123).toString(), "F123  FUTURES_MARGIN");
    EXPECT_EQ(form.accountBox()->currentText(), "期货保证金  F123");
    EXPECT_EQ(form.getCurrentAccount(), "F123");
    EXPECT_EQ(form.getCurrentAccountType(), "FUTURES_MARGIN");
    EXPECT_EQ(form.accountBox()->itemText(indexOf(form, "F900")), "期货保证金  F900  停用");

    // A language change refills the list and keeps the chosen account.
    form.setCurrentAccountIndex(indexOf(form, "F777"));
    EXPECT_EQ(form.getCurrentAccount(), "F777");
    form.retranslateUi();
    // Still three entries, so the refill replaces the list instead of appending to it, which would
    // give six.
    EXPECT_EQ(form.accountBox()->count(), 3);
    EXPECT_EQ(form.getCurrentAccount(), "F777");
    EXPECT_EQ(form.accountBox()->currentText(), "期货日内交易  F777");
    // An account gone from the data center: the first entry.
    m_dataCenter->removeAccount("F777");
    // The form is compared only after this call, which makes it read the accounts again.
    form.retranslateUi();
    EXPECT_EQ(form.accountBox()->currentIndex(), 0);
    EXPECT_NE(form.getCurrentAccount(), "F777");
    // No account left: the list is cleared, the no-account text stays away.
    m_dataCenter->clearAccounts();
    form.retranslateUi();
    EXPECT_EQ(form.accountBox()->count(), 0);
    // Unlike a form built without accounts, which hides the box and shows the text, one that loses
    // its accounts later keeps the text hidden.
    EXPECT_FALSE(form.noAccountText()->isVisibleTo(&form));
    EXPECT_TRUE(form.getCurrentAccount().isEmpty());
}

// Under the shipped style sheet, in English as in Chinese, the closed box shows its account's
// type and number whole ("Futures Margin  F123", not "Futures Margin  F12'"), also when the box
// was fitted before the style sheet came and after another account is chosen.
TEST_F(TradeAccountFormTest, TheChosenAccountReadsWholeInTheClosedBoxInEveryLanguage)
{
    addAccounts(kWorld);
    QFile sheet(QStringLiteral(NORVA_QM_DIR "/../../qss/black.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly)) << sheet.fileName().toStdString();
    const QString styleSheet = QString::fromUtf8(sheet.readAll());
    // The style sheet belongs to the application, not the form, so the earlier one is kept to be
    // put back for later tests.
    const QString before = qApp->styleSheet();
    for (const char* language : {"en_US", "zh_CN"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(language)));
        // Installed before the form is built, so that its texts are already created in this
        // language.
        QCoreApplication::installTranslator(&translator);
        for (const bool sheetFirst : {true, false}) {
            qApp->setStyleSheet(sheetFirst ? styleSheet : before);
            CTradeAccountLoginWidget form(1, 3, nullptr, dataOnly());
            form.show();
            // Waits until the window is really on screen, so that the widths measured below come
            // from a laid-out form.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            if (!sheetFirst) {
                // The second pass styles a form that is already shown, which has to fit its box
                // again to the new fonts and margins.
                qApp->setStyleSheet(styleSheet);
            }
            for (const char* number : {"F123", "S456", "M789", "F777"}) {
                form.setCurrentAccountIndex(indexOf(form, number));
                // Lets pending layout and paint work finish before the edit is measured.
                QApplication::processEvents();
                QLineEdit* edit = form.accountBox()->lineEdit();
                EXPECT_TRUE(edit->text().contains(QLatin1String(number))) << language << " " << number;
                // The room inside the edit must be at least the width of the text in the edit's
                // own font; any less would cut off the end of the number.
                EXPECT_GE(norva::test::textRoom(edit), edit->fontMetrics().horizontalAdvance(edit->text()))
                    << language << " " << edit->text().toStdString()
                    << (sheetFirst ? "" : ", style sheet after");
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }
    qApp->setStyleSheet(before);
}

TEST_F(TradeAccountFormTest, AUserWithoutAccountsSeesTheNoAccountText)
{
    // No accounts are added beforehand, so even kind 3, which takes all markets, finds nothing to
    // list.
    CTradeAccountLoginWidget form(1, 3, nullptr, dataOnly());
    EXPECT_FALSE(form.accountBox()->isVisibleTo(&form));
    EXPECT_TRUE(form.noAccountText()->isVisibleTo(&form));
    EXPECT_EQ(form.noAccountText()->text(), "该用户未绑定交易账号");
    EXPECT_EQ(form.size(), QSize(360, 260));
}

// Walks one form through accounts in different states. Selecting an account clears the password
// and sets both the tip and whether the field can be used, so each case also shows that the tip of
// the one before is gone.
TEST_F(TradeAccountFormTest, ChoosingAnAccountTestsItsLoginAndItsStatus)
{
    addAccounts(kWorld);
    CRecordingHost host;
    auto* form = new CTradeAccountLoginWidget(7, 3, &host, dataOnly());
    host.resize(400, 300);
    host.show();
    // S456 is selected without any choice being made: securities come first, and the open S456
    // precedes the stopped S457.
    ASSERT_EQ(form->getCurrentAccount(), "S456");
    EXPECT_TRUE(form->tipLabel()->text().isEmpty());
    EXPECT_TRUE(form->passwordField()->isEnabled());
    EXPECT_FALSE(form->loginButton()->isEnabled());
    struct Case
    {
        const char* number;
        bool fieldEnabled;
        const char* tip;
    };
    const Case cases[] = {
        {"F777", false, "该账号已登录"},
        {"F123", true, ""},
        {"F900", false, "该账号不可用"},
        {"S457", false, "该账号不可用"},
        // MT5 entries skip both tests on selection.
        {"M790", true, ""},
    };
    for (const Case& c : cases) {
        // Gives the selection something to clear; with an empty field the last check of the loop
        // would prove nothing.
        form->passwordField()->setText("typed");
        form->setCurrentAccountIndex(indexOf(*form, c.number));
        ASSERT_EQ(form->getCurrentAccount(), c.number);
        EXPECT_EQ(form->passwordField()->isEnabled(), c.fieldEnabled) << c.number;
        EXPECT_EQ(form->tipLabel()->text(), QString::fromUtf8(c.tip)) << c.number;
        EXPECT_TRUE(form->passwordField()->text().isEmpty()) << c.number;
    }
    // An MT5 entry keeps its login button enabled without a password; the click still asks for one.
    form->passwordField()->setText("x");
    form->passwordField()->clear();
    EXPECT_TRUE(form->loginButton()->isEnabled());
    host.clear();
    click(form->loginButton());
    EXPECT_EQ(QToolTip::text(), "请输入密码");
    // The missing password stops the click before message 5000000 goes to the host.
    EXPECT_TRUE(host.of(5000000).empty());
}

// Runs the same password rules through both ways of submitting. An empty password and one with a
// blank get different tips, and neither may send message 5000000.
TEST_F(TradeAccountFormTest, TheButtonAndReturnCheckThePasswordAlike)
{
    addAccounts(kWorld);
    struct Case
    {
        const char* name;
        const char* password;
        const char* tip;
        bool byReturn;
    };
    const Case cases[] = {
        {"empty by click", "", "请输入密码", false},
        {"empty by Return", "", "请输入密码", true},
        {"inner blank by click", "a b", "密码不能包含特殊字符", false},
        {"inner blank by Return", "a b", "密码不能包含特殊字符", true},
        {"trailing blank by Return", "ab ", "密码不能包含特殊字符", true},
    };
    for (const Case& c : cases) {
        CRecordingHost host;
        auto* form = new CTradeAccountLoginWidget(7, 0, &host, dataOnly());
        host.resize(400, 300);
        host.show();
        form->setCurrentAccountIndex(indexOf(*form, "F123"));
        QToolTip::hideText();
        QTest::qWait(20);
        form->passwordField()->setFocus();
        // Typed key by key as a user would; the empty password types nothing. The trailing blank
        // in "ab " counts as a forbidden character and is not trimmed away.
        QTest::keyClicks(form->passwordField(), QString::fromUtf8(c.password));
        if (c.byReturn) {
            QTest::keyClick(form->passwordField(), Qt::Key_Return);
        } else {
            // The button is disabled while the field is empty: the click is the message itself.
            form->handleMsg(5, 1100, 0, QString(), nullptr);
        }
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip)) << c.name;
        EXPECT_TRUE(host.of(5000000).empty()) << c.name;
    }
}

// Selecting a closed forex account gives no tip, so its status has to come out at the login click,
// in a message box.
TEST_F(TradeAccountFormTest, AClosedForexAccountIsToldAtTheClick)
{
    addAccounts(kWorld);
    CRecordingHost host;
    auto* form = new CTradeAccountLoginWidget(999, 2, &host, dataOnly());
    host.resize(400, 300);
    host.show();
    form->setCurrentAccountIndex(indexOf(*form, "M790"));
    // A password without blanks gets past the input checks, so the click reaches the account's
    // status.
    form->passwordField()->setText("Pw#7788x");
    CBoxWatch box;
    // Armed before the click, so that the watch is in place when the box appears.
    box.arm(&host);
    click(form->loginButton());
    ASSERT_TRUE(waitFor([&] { return box.seen; }));
    EXPECT_EQ(box.title, "提示");
    EXPECT_EQ(box.text, "账户不可用");
    const auto sent = host.of(5000000);
    // The host gets message 5000000 once, with the form's own id, although the account cannot be
    // used.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].w, 999u);
    // The box's click stays in the form.
    EXPECT_TRUE(host.of(5).empty());
}

// No accounts are added here: closing works on an empty form as well.
TEST_F(TradeAccountFormTest, TheCloseButtonAsksTheOwner)
{
    CRecordingHost host;
    auto* form = new CTradeAccountLoginWidget(4242, 0, &host, dataOnly());
    form->setCloseButtonVisible(true);
    host.resize(400, 300);
    host.show();
    EXPECT_EQ(form->closeButton()->geometry(), QRect(360 - 30 - 10, 10, 30, 30));
    click(form->closeButton());
    const auto closes = host.of(5000001);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].w, 4242u);
}

TEST_F(TradeAccountFormTest, TheTipSetsTheFormsHeight)
{
    CTradeAccountLoginWidget form(1, 0, nullptr, dataOnly());
    CTradeAccountLoginNewWidget mask(2210, 3, nullptr, dataOnly());
    // A short tip keeps the base height: 20 gives 260, not 20 + 248 = 268. A tall one adds a fixed
    // part: 40 + 248 = 288. The second form does the same with a base of 380 and a fixed part of
    // 340, so 60 gives 400.
    EXPECT_EQ(form.heightForTip(20), 260);
    EXPECT_EQ(form.heightForTip(40), 288);
    EXPECT_EQ(mask.heightForTip(30), 380);
    EXPECT_EQ(mask.heightForTip(60), 400);
    EXPECT_EQ(mask.size(), QSize(310, 380));
    // A long gateway text wraps and the form grows with it; an empty one gives the height back.
    const QString longText = QString("登录失败,原因:").repeated(8);
    form.setTipText(longText);
    // Makes sure the text really wrapped; a tip of one line would leave the form at its base
    // height and the sum below would not hold.
    EXPECT_GT(form.tipLabel()->height(), 32);
    EXPECT_EQ(form.height(), form.tipLabel()->height() + 248);
    form.setTipText(QString());
    EXPECT_EQ(form.height(), 260);
    mask.setTipText(longText);
    EXPECT_EQ(mask.height(), mask.tipLabel()->height() + 340);
}

// Drives the countdown by calling its slot directly, so the test does not last a minute. It runs
// no event loop in between, so the live timer adds no ticks of its own.
TEST_F(TradeAccountFormTest, TheResetLinkCountsDownAMinute)
{
    addAccounts(kWorld);
    CRecordingHost host;
    auto* form = new CTradeAccountLoginWidget(1, 0, &host, dataOnly());
    host.resize(400, 300);
    host.show();
    EXPECT_EQ(form->resetLink()->text(), "忘记密码?");
    EXPECT_EQ(form->countdownTimer()->objectName(), "CTradeAccountLoginWidget");
    // Switches the link from the forgotten-password text to the reset text, which is also the one
    // that returns after the countdown.
    form->setPasswordLinkMode(false);
    EXPECT_EQ(form->resetLink()->text(), "重置密码?");
    form->startResetCountdown();
    EXPECT_FALSE(form->resetLink()->isEnabled());
    EXPECT_TRUE(form->countdownTimer()->isActive());
    EXPECT_EQ(form->countdownTimer()->interval(), 1000);
    EXPECT_EQ(form->resetLink()->text(), "60秒后可重置");
    form->slotTimeOut();
    EXPECT_EQ(form->resetLink()->text(), "59秒后可重置");
    // One tick has already brought 60 to 59, so 59 more reach 0.
    for (int i = 0; i < 59; ++i) {
        form->slotTimeOut();
    }
    EXPECT_EQ(form->resetLink()->text(), "0秒后可重置");
    EXPECT_FALSE(form->resetLink()->isEnabled());
    // Zero is still a locked second; the tick after it, the 61st in all, unlocks the link,
    // restores its text and stops the timer.
    form->slotTimeOut();
    EXPECT_TRUE(form->resetLink()->isEnabled());
    EXPECT_EQ(form->resetLink()->text(), "重置密码?");
    EXPECT_FALSE(form->countdownTimer()->isActive());

    // A reset answer while the form shows unlocks at once; a hidden form stays locked.
    form->startResetCountdown();
    form->slotDealResetPwdRsp();
    EXPECT_TRUE(form->resetLink()->isEnabled());
    form->startResetCountdown();
    // Hiding the host hides the form inside it, so the answer finds a form that is not visible and
    // the lock stays.
    host.hide();
    form->slotDealResetPwdRsp();
    EXPECT_FALSE(form->resetLink()->isEnabled());
}

}  // namespace
}  // namespace trade_login_test
