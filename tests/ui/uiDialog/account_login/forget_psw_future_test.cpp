/*
 * Checks the contact page against a configuration written just before it. The phone numbers and
 * mail addresses go into sys_config.xml and are loaded into the shared system item before the page
 * is built, then the four rows are compared and the page is run modally until its button ends it.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "configure/config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/account_login/forget_psw_future.h"

namespace norva::pylon::ui {
namespace {

class ForgetPswFutureTest : public config_test::ConfigTest
{
};

TEST_F(ForgetPswFutureTest, ListsTheConfiguredContactsAndEndsWithOk)
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"PRO\">\n"
                           "<Environment name=\"PRO\"><Commons>"
                           "<item name=\"cs_phone_account\">(852) 2222 3333</item>"
                           "<item name=\"cs_phone_app\">(852) 4444 5555</item>"
                           "<item name=\"cs_email_hk\">hk@broker.example</item>"
                           "<item name=\"cs_email_other\">global@broker.example</item>"
                           "</Commons></Environment>\n</Root>\n";
    ASSERT_TRUE(config_test::writeText(configFile("sys_config.xml"), xml));
    cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(appFolderUtf8());

    CForgetPswFuture page;
    EXPECT_EQ(page.size(), QSize(300, 236));
    EXPECT_TRUE(page.windowFlags() & Qt::FramelessWindowHint);
    const char* labels[] = {"账户管理或交易相关", "APP技术及操作支援", "邮箱（香港客户）", "邮箱（非香港客户）"};
    const char* values[] = {"(852) 2222 3333", "(852) 4444 5555", "hk@broker.example", "global@broker.example"};
    // Both arrays follow the order of the items in the XML: row 0 pairs the first label with
    // cs_phone_account, row 3 the last with cs_email_other.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(page.labelText(row)->text(), QString::fromUtf8(labels[row]));
        EXPECT_EQ(page.valueText(row)->text(), QString::fromUtf8(values[row]));
    }
    EXPECT_EQ(page.okButton()->text(), QStringLiteral("确定"));

    // Queued before exec(), which blocks: the zero timer can fire only once the event loop runs,
    // and without this click exec() would never return.
    QTimer::singleShot(0, &page, [&page] {
        QTest::mouseClick(page.okButton(), Qt::LeftButton, Qt::NoModifier, page.okButton()->rect().center());
    });
    EXPECT_EQ(page.exec(), 102);
}

}  // namespace
}  // namespace norva::pylon::ui
