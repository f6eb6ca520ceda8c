#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "core/UiCore/Widgets/msg_codes.h"
#include "settings_test_support.h"
#include "support/recording_host.h"
#include "ui/uiDialog/settings/settings_basic_widget.h"
#include "ui/uiDialog/settings/settings_menu_widget.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiDialog/settings/settings_sidebar.h"
#include "ui/uiMain/main_menu_popup.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;

class SettingsPageTest : public settings_test::SettingsFixture
{
};

// Without MT5 the trade item is gone and the other five close up; the page chosen last is the
// one shown on the next opening.
TEST_F(SettingsPageTest, WithoutMt5FiveItemsShowAndTheLastPageComesBack)
{
    for (const int showMt5 : {1, 0}) {
        bussiness_test::SystemConfig config;
        config.isShowMt5 = showMt5;
        configure(config);
        CSettingsPage page;
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(page.size(), QSize(600, 445));
        EXPECT_EQ(page.windowTitle(), "系统设置");
        std::vector<int> shown;
        for (int id = CSettingsPage::ItemBasic; id <= CSettingsPage::ItemShortcuts; ++id) {
            if (page.sidebar()->item(id)->isVisible()) {
                shown.push_back(id);
            }
        }
        if (showMt5 == 1) {
            EXPECT_EQ(shown, (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006}));
            continue;
        }
        EXPECT_EQ(shown, (std::vector<int>{2001, 2003, 2004, 2005, 2006}));
        // No gap where the trade item was.
        EXPECT_EQ(page.sidebar()->item(2003)->y(), page.sidebar()->item(2001)->geometry().bottom() + 1);

        clickWidget(page.sidebar()->item(CSettingsPage::ItemDevices));
        EXPECT_EQ(page.stack()->currentIndex(), 3);
        // The selected item clicked again keeps its page.
        clickWidget(page.sidebar()->item(CSettingsPage::ItemDevices));
        EXPECT_EQ(page.stack()->currentIndex(), 3);
        clickWidget(page.sidebar()->item(CSettingsPage::ItemShortcuts));
        EXPECT_EQ(page.stack()->currentIndex(), 5);
        page.hide();
        page.show();
        EXPECT_EQ(page.stack()->currentIndex(), 5);
        EXPECT_EQ(page.sidebar()->currentItem(), CSettingsPage::ItemShortcuts);
    }
}

// The pages' settings messages become the dialog's signals with their value; the safety message
// becomes the safety signal.
TEST_F(SettingsPageTest, SettingsMessagesAreRelayedWithTheirValue)
{
    CSettingsPage page;
    QSignalSpy changed(&page, &CSettingsPage::sigDataChanged);
    QSignalSpy safety(&page, &CSettingsPage::sigSaftySettingChanged);
    struct Row
    {
        std::uint32_t code;
        std::uint32_t l;
    };
    const Row rows[] = {{5000005, 1}, {5000006, 1}, {5000006, 0}, {5000005, 2}, {5000007, 3}};
    for (const Row& row : rows) {
        page.basicPage()->deliverMsg(row.code, 77, row.l, QString(), nullptr);
    }
    ASSERT_EQ(changed.count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(changed[i][0].toInt(), static_cast<int>(rows[i].code));
        EXPECT_EQ(changed[i][1].toInt(), static_cast<int>(rows[i].l));
    }
    EXPECT_EQ(safety.count(), 0);
    page.basicPage()->deliverMsg(5000008, 0, 0, QString(), nullptr);
    EXPECT_EQ(safety.count(), 1);
    EXPECT_EQ(changed.count(), 5);
}

// A host that notes, with each message, whether the menu was still shown.
class CMenuHost : public norva::test::CRecordingHost
{
public:
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == uicore::msg::MsgButtonRelease) {
            m_menuShownAtCommand.push_back(m_pMenu != nullptr && m_pMenu->isVisible());
        }
        return CRecordingHost::handleMsg(code, w, l, text, data);
    }
    QWidget* m_pMenu = nullptr;
    std::vector<bool> m_menuShownAtCommand;
};

TEST_F(SettingsPageTest, MenuHidesBeforeItsOneCommandAndOnFocusLoss)
{
    CMenuHost host;
    host.resize(400, 400);
    auto* menu = new CSettingsMenuWidget(&host);
    host.m_pMenu = menu;
    auto* other = new QLineEdit(&host);
    other->move(200, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_EQ(menu->entries().size(), 7u);
    const char* texts[] = {"系统设置", "版本更新", "帮助中心", "隐私政策", "服务协议", "切换账号", "退出软件"};
    const int ids[] = {10001, 10002, 10003, 10004, 10005, 10008, 10009};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(menu->entries()[i]->text(), texts[i]);
        EXPECT_EQ(menu->entries()[i]->id(), ids[i]);
    }
    EXPECT_EQ(menu->size(), QSize(kMainMenuWidth, kMainMenuHeight));

    for (int i = 0; i < 7; ++i) {
        host.clear();
        host.m_menuShownAtCommand.clear();
        menu->show();
        clickWidget(menu->entries()[i]);
        EXPECT_FALSE(menu->isVisible());
        const auto commands = host.of(uicore::msg::MsgButtonRelease);
        ASSERT_EQ(commands.size(), 1u) << texts[i];
        EXPECT_EQ(commands[0].w, static_cast<std::uint32_t>(ids[i]));
        EXPECT_EQ(host.m_menuShownAtCommand, std::vector<bool>{false});
    }

    // A press dragged off an entry runs nothing.
    host.clear();
    menu->show();
    uicore::CPushButton* entry = menu->entries()[0];
    QTest::mousePress(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    QTest::mouseRelease(entry, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    EXPECT_TRUE(host.of(uicore::msg::MsgButtonRelease).empty());
    EXPECT_TRUE(menu->isVisible());

    // The focus elsewhere hides it.
    host.activateWindow();
    QApplication::setActiveWindow(&host);
    menu->setFocus();
    ASSERT_TRUE(settings_test::waitFor([menu] { return menu->hasFocus(); }, 2000));
    other->setFocus();
    EXPECT_TRUE(settings_test::waitFor([menu] { return !menu->isVisible(); }, 2000));
}

}  // namespace
}  // namespace norva::pylon::ui
