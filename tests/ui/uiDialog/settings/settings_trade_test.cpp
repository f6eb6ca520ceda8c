/*
 * Works the trade settings page with mouse clicks and reads setting.ini back through Python, so
 * the checks see what reached the file and not what the page holds in memory. The fixture puts a
 * fresh page on the base fixture's business center and opens its trade section. An edit changes
 * just the widgets until button 104 stores it; button 103 drops it, and showing the page again
 * loads the stored values. The last two tests leave the fixture out and take the agreement dialog
 * alone: which addresses it may load, and what its buttons return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "settings_test_support.h"
#include "ui/uiDialog/settings/mt5_quickly_order_dlg.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiDialog/settings/settings_sidebar.h"
#include "ui/uiDialog/settings/settings_trade_widget.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;

class SettingsTradeTest : public settings_test::SettingsFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it points the settings at a fresh folder and sets the business
        // center before the page is made.
        SettingsFixture::SetUp();
        m_page = std::make_unique<CSettingsPage>();
        m_page->show();
        // The clicks and the isVisible() checks need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        clickWidget(m_page->sidebar()->item(CSettingsPage::ItemTrade));
    }
    void TearDown() override
    {
        // The runner is static and may hold references to locals of a test that has ended, so it
        // must not outlive the test.
        CSettingsTradeWidget::setAgreementRunner(nullptr);
        // The page goes while the center is still set; the base teardown clears and destroys that
        // center.
        m_page.reset();
        SettingsFixture::TearDown();
    }
    CSettingsTradeWidget* trade() const { return m_page->tradePage(); }
    // clickWidget waits 170 ms after the click, so two apply() calls in a row both count.
    void apply() { clickWidget(trade()->button(104)); }

    std::unique_ptr<CSettingsPage> m_page;
};

// The multiple must lie from 2 to 10, whether the alert is on or off; a refused one shows the
// hint, stores nothing and keeps the dialog open.
TEST_F(SettingsTradeTest, OnlyMultiplesFromTwoToTenAreStored)
{
    struct Row
    {
        const char* text;
        bool accepted;
    };
    // The good "5" after three refusals shows that the hint goes away again. For "1" the file must
    // still hold the "10" of the row before.
    const Row rows[] = {{"2", true}, {"10", true}, {"1", false}, {"11", false}, {"", false}, {"5", true}};
    // Holds the value the file should have; it moves on with accepted rows only.
    QString stored = iniValue("Common", "optionPriceCheckTime");
    for (const Row& row : rows) {
        trade()->multipleEdit()->setText(QString::fromLatin1(row.text));
        apply();
        EXPECT_TRUE(m_page->isVisible()) << row.text;
        if (row.accepted) {
            stored = QString::fromLatin1(row.text);
            EXPECT_FALSE(trade()->errorLabel()->isVisible()) << row.text;
        } else {
            EXPECT_TRUE(trade()->errorLabel()->isVisible()) << row.text;
            EXPECT_EQ(trade()->errorLabel()->text(), "请输入2到10之间的整数");
        }
        EXPECT_EQ(iniValue("Common", "optionPriceCheckTime"), stored) << row.text;
    }
    // The alert off does not lift the check.
    clickWidget(trade()->priceCheckBox());
    trade()->multipleEdit()->setText(QStringLiteral("11"));
    apply();
    EXPECT_TRUE(trade()->errorLabel()->isVisible());
    // A refused multiple holds back the whole store: the alert was just switched off on the page,
    // yet the file keeps "1".
    EXPECT_EQ(iniValue("Common", "optionPriceCheck"), "1");
}

// The multiple is read as the ticket cells read numbers: a paste that makes no number ("１０",
// "1,0") stays as pasted and is refused with the hint when stored, spaces around a number go.
TEST_F(SettingsTradeTest, TheMultipleIsReadAsTheTicketCellsReadNumbers)
{
    struct Row
    {
        const char* pasted;
        const char* shown;
        bool hintAtOnce;
        const char* stored;  // "" refused
    };
    const Row rows[] = {{"１０", "１０", false, ""}, {"1,0", "1,0", false, ""}, {" 7 ", "7", false, "7"}, {"-2", "-2", false, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted);
        // Storing a valid 4 first clears the hint of the row before and gives a refused paste a
        // known value to leave in place.
        trade()->multipleEdit()->setText(QStringLiteral("4"));
        apply();
        ASSERT_EQ(iniValue("Common", "optionPriceCheckTime"), "4");
        trade()->multipleEdit()->setFocus();
        // With all selected the paste replaces the 4 instead of joining it.
        trade()->multipleEdit()->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(row.pasted));
        trade()->multipleEdit()->paste();
        EXPECT_EQ(trade()->multipleEdit()->text().toStdString(), row.shown);
        EXPECT_EQ(trade()->errorLabel()->isVisible(), row.hintAtOnce);
        apply();
        // An empty stored column means refusal: the hint shows and the file stays at "4". For " 7
        // " the hint stays away and the file gets "7".
        EXPECT_EQ(trade()->errorLabel()->isVisible(), *row.stored == '\0');
        EXPECT_EQ(iniValue("Common", "optionPriceCheckTime"), *row.stored == '\0' ? "4" : row.stored);
    }
}

// The switch and the multiple are separate keys, so switching off must write 0 to one and leave
// the 7 in the other.
TEST_F(SettingsTradeTest, AlertOffStoresZeroAndKeepsTheMultiple)
{
    trade()->multipleEdit()->setText(QStringLiteral("7"));
    apply();
    ASSERT_EQ(iniValue("Common", "optionPriceCheckTime"), "7");
    clickWidget(trade()->priceCheckBox());
    EXPECT_FALSE(trade()->multipleEdit()->isEnabled());
    apply();
    EXPECT_EQ(iniValue("Common", "optionPriceCheck"), "0");
    EXPECT_EQ(iniValue("Common", "optionPriceCheckTime"), "7");
    // Shown again, the stored multiple comes back in the disabled field.
    m_page->hide();
    m_page->show();
    EXPECT_FALSE(trade()->priceCheckBox()->isChecked());
    EXPECT_EQ(trade()->multipleEdit()->text(), "7");
}

TEST_F(SettingsTradeTest, OneClickOrdersNeedTheAcceptedAgreement)
{
    int result = 0;
    int runs = 0;
    // Takes the place of the agreement dialog: 1 accepts, any 0 declines. The locals are captured
    // by reference so that the test can change the answer between clicks.
    CSettingsTradeWidget::setAgreementRunner([&](const QUrl& url) {
        Q_UNUSED(url);
        ++runs;
        return result;
    });
    clickWidget(trade()->quicklyOrderBox());
    EXPECT_EQ(runs, 1);
    // A declined agreement takes the tick back, so the apply() that follows stores 0.
    EXPECT_FALSE(trade()->quicklyOrderBox()->isChecked());
    apply();
    EXPECT_EQ(iniValue("Common", "mt5quicklyorder"), "0");

    result = 1;
    clickWidget(trade()->quicklyOrderBox());
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(trade()->quicklyOrderBox()->isChecked());
    // 取消 after accepting stores nothing.
    clickWidget(trade()->button(103));
    EXPECT_EQ(iniValue("Common", "mt5quicklyorder"), "0");
    m_page->show();
    EXPECT_FALSE(trade()->quicklyOrderBox()->isChecked());
    clickWidget(trade()->quicklyOrderBox());
    apply();
    EXPECT_EQ(iniValue("Common", "mt5quicklyorder"), "1");
    // Switching it off needs no agreement.
    clickWidget(trade()->quicklyOrderBox());
    apply();
    // Three runs: declined, accepted but cancelled, accepted and stored. The click that switched
    // it off added none.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(iniValue("Common", "mt5quicklyorder"), "0");
}

TEST(QuicklyOrderAgreementTest, TheAgreementLoadsOnlyFromAnAllowedAddress)
{
    struct Row
    {
        const char* url;
        bool allowPlain;
        bool allowed;
    };
    const Row rows[] = {
        {"https://broker.example/fx_agreement.html", false, true},
        {"http://broker.example/fx_agreement.html", false, false},
        {"http://broker.example/fx_agreement.html", true, true},
        {"http://127.0.0.1:18030/fx_agreement.html", false, true},
        {"file:///etc/passwd", true, false},
        {"javascript:alert(1)", true, false},
        {"", false, false},
        {"https:///no-host", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(quicklyOrderAgreementAllowed(QUrl(QString::fromLatin1(row.url)), row.allowPlain), row.allowed)
            << row.url;
    }
    CMT5QuicklyOrderDlg dialog;
    EXPECT_FALSE(dialog.loadAgreement(QUrl(QStringLiteral("http://broker.example/a")), false));
    EXPECT_EQ(dialog.view(), nullptr) << "a refused address makes no web view";
}

TEST(QuicklyOrderAgreementTest, OkGivesOneCancelAndCloseGiveZero)
{
    CMT5QuicklyOrderDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(700, 520));
    EXPECT_EQ(dialog.windowTitle(), "外汇快速下单协议");
    struct Row
    {
        QWidget* button;
        int result;
    };
    const Row rows[] = {{dialog.okButton(), 1}, {dialog.cancelButton(), 0}, {dialog.closeButton(), 0}};
    for (const Row& row : rows) {
        // exec() blocks, so the click has to be queued before it. The reference to row holds
        // because exec() returns within the same pass of the loop.
        QTimer::singleShot(100, &dialog, [&row] { clickWidget(row.button); });
        EXPECT_EQ(dialog.exec(), row.result);
    }
}

}  // namespace
}  // namespace norva::pylon::ui
