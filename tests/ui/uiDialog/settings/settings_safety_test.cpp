#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "settings_test_support.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "client_msg_def.pb.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiDialog/settings/settings_safety_widget.h"
#include "ui/uiDialog/settings/settings_sidebar.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;

class SettingsSafetyTest : public settings_test::SettingsFixture
{
protected:
    void openPage()
    {
        m_page = std::make_unique<CSettingsPage>();
        m_spy = std::make_unique<QSignalSpy>(m_page.get(), &CSettingsPage::sigSaftySettingChanged);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        clickWidget(m_page->sidebar()->item(CSettingsPage::ItemSafety));
    }
    void TearDown() override
    {
        m_spy.reset();
        m_page.reset();
        SettingsFixture::TearDown();
    }
    CSettingsSafetyWidget* safety() const { return m_page->safetyPage(); }

    std::unique_ptr<CSettingsPage> m_page;
    std::unique_ptr<QSignalSpy> m_spy;
};

// Fresh settings show the lock on at 30 minutes and write both keys.
TEST_F(SettingsSafetyTest, FreshSettingsShowTheLockOnAtThirtyMinutes)
{
    openPage();
    EXPECT_TRUE(safety()->lockSwitch()->isChecked());
    EXPECT_EQ(safety()->minutesEdit()->text(), "30");
    EXPECT_EQ(iniValue("Common", "autolocked"), "1");
    EXPECT_EQ(iniValue("Common", "autolockedtime"), "30");
}

// Minutes 1 to 30 are stored and announced; 0, 31 and empty keep the dialog open with the hint,
// on OK and on Apply, whether the switch is on or off; off stores only autolocked=0.
// The switch's text is part of it: a click on the middle of the text, sent to whatever widget lies
// there, toggles the lock as a click on the square does; so do the texts after the minutes.
TEST_F(SettingsSafetyTest, AClickOnTheLockSwitchsTextTogglesIt)
{
    openPage();
    uicore::CCheckBox* box = safety()->lockSwitch();
    const QFontMetrics metrics(box->font());
    const int textWidth = metrics.horizontalAdvance(box->text());
    ASSERT_GT(textWidth, 40);
    ASSERT_GE(box->width(), textWidth) << "the switch is narrower than its text";
    QWidget* window = box->window();
    for (const int fromRight : {textWidth / 2, 4}) {
        const QPoint at = box->mapTo(window, QPoint(box->width() - fromRight, box->height() / 2));
        QWidget* under = window->childAt(at);
        ASSERT_EQ(under, box) << "at " << fromRight << " px from the right: "
                              << (under ? under->metaObject()->className() : "nothing");
        const bool before = box->isChecked();
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, at));
        EXPECT_NE(box->isChecked(), before) << fromRight;
        EXPECT_EQ(safety()->minutesEdit()->isEnabled(), box->isChecked()) << fromRight;
    }
    // The sentence goes on after the minutes: its texts toggle the switch too.
    for (QWidget* text : std::initializer_list<QWidget*>{safety()->minutesText(), safety()->secondLine()}) {
        const bool before = box->isChecked();
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, text->rect().center());
        EXPECT_NE(box->isChecked(), before) << text->objectName().toStdString();
        EXPECT_EQ(safety()->minutesEdit()->isEnabled(), box->isChecked());
    }
    EXPECT_EQ(box->font(), uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
}

TEST_F(SettingsSafetyTest, OnlyMinutesFromOneToThirtyAreStored)
{
    openPage();
    struct Row
    {
        const char* text;
        bool on;
        int button;
        bool accepted;
    };
    const Row rows[] = {{"1", true, 104, true},   {"0", true, 104, false},  {"31", false, 104, false},
                        {"", true, 104, false},   {"", false, 102, false},  {"31", true, 102, false},
                        {"30", true, 104, true},  {"12", false, 102, true}};
    int announced = 0;
    for (const Row& row : rows) {
        if (!m_page->isVisible()) {
            m_page->show();
            clickWidget(m_page->sidebar()->item(CSettingsPage::ItemSafety));
        }
        safety()->lockSwitch()->setChecked(row.on);
        safety()->minutesEdit()->setText(QString::fromLatin1(row.text));
        clickWidget(safety()->button(row.button));
        EXPECT_EQ(safety()->rangeHint()->isVisible(), !row.accepted) << row.text;
        EXPECT_EQ(safety()->rangeHint()->text(), QStringLiteral("请输入1到30之间的整数"));
        if (!row.accepted) {
            // Whole, under the lock's second line and above the button row.
            const QRect hint = safety()->rangeHint()->geometry();
            const QRect line(safety()->secondLine()->mapTo(safety(), QPoint(0, 0)), safety()->secondLine()->size());
            const int buttonsTop = safety()->buttonRow()->mapTo(safety(), QPoint(0, 0)).y();
            EXPECT_GT(hint.top(), line.bottom()) << row.text;
            EXPECT_LE(hint.bottom(), buttonsTop) << row.text;
            EXPECT_EQ(hint.left(), line.left()) << row.text;
            EXPECT_GE(hint.width(), safety()->rangeHint()->sizeHint().width()) << row.text;
        }
        if (row.accepted) {
            ++announced;
            EXPECT_EQ(m_page->isVisible(), row.button == 104) << row.text;
        } else {
            EXPECT_TRUE(m_page->isVisible()) << row.text;
        }
        EXPECT_EQ(m_spy->count(), announced) << row.text;
    }
    // The last row switched the lock off: the minutes of the row before stay.
    EXPECT_EQ(iniValue("Common", "autolocked"), "0");
    EXPECT_EQ(iniValue("Common", "autolockedtime"), "30");
}

// The minutes are read as the ticket cells read numbers: a paste that makes no number ("１０",
// "1,0") stays as pasted and is refused with the hint when stored, spaces around a number go.
TEST_F(SettingsSafetyTest, TheMinutesAreReadAsTheTicketCellsReadNumbers)
{
    openPage();
    struct Row
    {
        const char* pasted;
        const char* shown;
        bool hintAtOnce;
        const char* stored;  // "" refused
    };
    const Row rows[] = {{"１０", "１０", false, ""}, {"1,0", "1,0", false, ""}, {" 15 ", "15", false, "15"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted);
        safety()->lockSwitch()->setChecked(true);
        safety()->minutesEdit()->setText(QStringLiteral("20"));
        clickWidget(safety()->button(104));
        ASSERT_EQ(iniValue("Common", "autolockedtime"), "20");
        safety()->minutesEdit()->setFocus();
        safety()->minutesEdit()->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(row.pasted));
        safety()->minutesEdit()->paste();
        EXPECT_EQ(safety()->minutesEdit()->text().toStdString(), row.shown);
        EXPECT_EQ(safety()->rangeHint()->isVisible(), row.hintAtOnce);
        clickWidget(safety()->button(104));
        EXPECT_EQ(safety()->rangeHint()->isVisible(), *row.stored == '\0');
        EXPECT_EQ(iniValue("Common", "autolockedtime"), *row.stored == '\0' ? "20" : row.stored);
    }
}

// A link of a market without accounts says so; the others open nothing.
TEST_F(SettingsSafetyTest, LinksWithoutAccountsSaySo)
{
    openPage();
    settings_test::CBoxAnswerer boxes({uicore::CMessageBox::Ok});
    for (int id : {1002, 1003, 1006}) {
        clickWidget(safety()->link(id));
    }
    ASSERT_TRUE(settings_test::waitFor([&] { return boxes.seen().size() == 3; }));
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("期货账号未开通"));
    EXPECT_EQ(boxes.seen()[1].text, QStringLiteral("证券账号未开通"));
    EXPECT_EQ(boxes.seen()[2].text, QStringLiteral("外汇账号未开通"));
    EXPECT_EQ(safety()->tradePwdDialog(), nullptr);
}

// The forex line keeps the text it was built with after a language change.
TEST_F(SettingsSafetyTest, ForexLineKeepsItsTextAfterRetranslation)
{
    openPage();
    safety()->retranslateUi();
    EXPECT_EQ(safety()->forexDescription()->text(), QStringLiteral("修改您的外汇交易密码，修改后将要重新解锁交易"));
}

// The trade-password rules of the three markets, and a space in the old password.
TEST_F(SettingsSafetyTest, TradePasswordRulesByMarket)
{
    struct Row
    {
        int market;
        const char* password;
        bool passes;
    };
    const Row rows[] = {{1002, "abcdefgh", false}, {1002, "Aabcdef1", true},  {1003, "abcde", false},
                        {1003, "abcdefghijkl", true}, {1006, "abcdef", false}, {1006, "abc123", true}};
    for (const Row& row : rows) {
        EXPECT_EQ(CChangeTradePwdDialog::passesRule(row.market, QString::fromLatin1(row.password)), row.passes)
            << row.market << " " << row.password;
    }
    CChangeTradePwdDialog dialog;
    dialog.setAccountType(CChangeTradePwdDialog::Securities);
    dialog.newPasswordField()->setText("abcdefghijklm");
    EXPECT_EQ(dialog.newPasswordField()->text(), "abcdefghijkl");
    // Without an account nothing can be submitted.
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());

    dialog.setAccountType(CChangeTradePwdDialog::Forex);
    auto submit = [&] {
        dialog.handleMsg(uicore::msg::MsgCommand, 104, 0, QString(), nullptr);
        return dialog.lastTip();
    };
    dialog.oldPasswordField()->setText("abc123");
    dialog.newPasswordField()->setText("abc123");
    dialog.confirmationField()->setText("abc123");
    EXPECT_EQ(submit(), QStringLiteral("新旧登录密码不能相同"));
    dialog.oldPasswordField()->setText("abc 123");
    dialog.newPasswordField()->setText("Abc1234");
    dialog.confirmationField()->setText("Abc1234");
    EXPECT_EQ(submit(), QStringLiteral("密码中不能包含空格"));
    EXPECT_FALSE(dialog.isPending());
}

}  // namespace
}  // namespace norva::pylon::ui

namespace norva::pylon::ui {
namespace {

// A futures account that is not logged in: the futures link shows the trade-account login form
// over the page and makes this page the login's origin.
TEST_F(SettingsSafetyTest, FuturesLinkWithoutLoginShowsTheLoginForm)
{
    auto account = std::make_shared<datacenter::CAccountData>(16);
    auto info = std::make_shared<datacenter::CAccountInfo>();
    info->set_tradeaccountnumber("20000001");
    info->set_type("FUTURES");
    info->set_status("OPEN");
    info->set_tradeaccounttype("FUTURES_MARGIN");
    account->setAccountInfo(info);
    m_center->getDataCenter()->addAccount("20000001", account);
    setTradeLoginOrigin(1);
    openPage();
    clickWidget(safety()->link(1002));
    ASSERT_NE(safety()->loginForm(), nullptr);
    EXPECT_TRUE(safety()->loginForm()->isVisible());
    ASSERT_NE(safety()->verifyForm(), nullptr);
    EXPECT_FALSE(safety()->verifyForm()->isVisible());
    EXPECT_EQ(tradeLoginOrigin(), 0);
    EXPECT_EQ(safety()->tradePwdDialog(), nullptr);
    m_center->getDataCenter()->removeAccount("20000001");
}

}  // namespace
}  // namespace norva::pylon::ui

namespace norva::pylon::ui {
namespace {

// A futures login refused with "强制修改密码" while this page started it: the form goes, the
// critical box shows the text after the first ":" with "修改" and "取消", and "修改" opens the
// futures trade-password dialog. Other refusals, or a login another part started, are the form's tip.
TEST_F(SettingsSafetyTest, AForcedPasswordChangeAsksToChangeIt)
{
    auto account = std::make_shared<datacenter::CAccountData>(16);
    auto info = std::make_shared<datacenter::CAccountInfo>();
    info->set_tradeaccountnumber("20000001");
    info->set_type("FUTURES");
    info->set_status("OPEN");
    info->set_tradeaccounttype("FUTURES_MARGIN");
    account->setAccountInfo(info);
    m_center->getDataCenter()->addAccount("20000001", account);
    openPage();
    // Answers the box with its button of the row and closes the trade-password dialog, noting both.
    struct Seen
    {
        QString title;
        QString text;
        QStringList buttons;
        int dialogMarket = 0;
    };
    std::vector<Seen> seen;
    int answer = 0;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<uicore::CMessageBox*>(modal); box != nullptr && box->isVisible()) {
            Seen one{box->windowTitle(), box->textWidget()->text(), {}, 0};
            for (auto* button : box->buttons()) {
                one.buttons << button->text();
            }
            seen.push_back(one);
            box->buttons().at(answer)->click();
        } else if (auto* dialog = qobject_cast<CChangeTradePwdDialog*>(modal); dialog != nullptr && dialog->isVisible()) {
            if (!seen.empty()) {
                seen.back().dialogMarket = dialog->accountType();
            }
            dialog->close();
        }
    });
    driver.start();
    auto refuse = [&](int origin, const QString& description) {
        clickWidget(safety()->link(1002));
        ASSERT_TRUE(safety()->loginForm()->isVisible());
        setTradeLoginOrigin(origin);
        QMetaObject::invokeMethod(safety(), "slotLoginStatus", Qt::DirectConnection,
                                  Q_ARG(norva::pylon::bussiness::EInitAccStatus, bussiness::IAS_LOGIN_FAILED),
                                  Q_ARG(QString, description));
    };
    const QString forced = QStringLiteral("登录失败,原因:账户首次登录须强制修改密码:请修改");
    refuse(0, forced);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QStringLiteral("提示"));
    EXPECT_EQ(seen[0].text, QStringLiteral("账户首次登录须强制修改密码:请修改"));
    EXPECT_EQ(seen[0].buttons, (QStringList{QStringLiteral("修改"), QStringLiteral("取消")}));
    EXPECT_EQ(seen[0].dialogMarket, 1002);
    EXPECT_FALSE(safety()->loginForm()->isVisible());

    answer = 1;  // 取消
    refuse(0, forced);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].dialogMarket, 0);
    EXPECT_FALSE(safety()->loginForm()->isVisible());

    // Not forced, or not started here: the form stays with the description as its tip.
    for (int origin : {0, 1}) {
        const QString description = origin == 0 ? QStringLiteral("登录失败,原因:密码错误") : forced;
        refuse(origin, description);
        EXPECT_TRUE(safety()->loginForm()->isVisible()) << origin;
        EXPECT_EQ(safety()->loginForm()->tipLabel()->text(), description) << origin;
    }
    EXPECT_EQ(seen.size(), 2u);
    driver.stop();
    setTradeLoginOrigin(0);
    m_center->getDataCenter()->removeAccount("20000001");
}

}  // namespace
}  // namespace norva::pylon::ui
