// The "mt5Mask" panel: the forex login form on the mask, and the type switch it asks for.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/UiCore/Widgets/message_tip.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/trade/mt5/mt5_mask_panel.h"

namespace mt5_mask_test {
namespace {

using namespace trade_login_test;
namespace ui = norva::pylon::ui;

class Mt5MaskPanelTest : public TradeLoginTest
{
};

TEST_F(Mt5MaskPanelTest, ShowsTheForexFormAndPassesTheTypeSwitchOn)
{
    addAccounts({{"M789", "FOREX", "MT5", "OPEN"}, {"F123", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    ui::CMaskPanel panel(1, nullptr, {m_dataCenter, nullptr, nullptr});
    panel.resize(600, 400);
    panel.show();
    ui::CTradeAccountLoginWidget* form = panel.loginForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(panel.panelFlags(), 512);
    EXPECT_EQ(panel.metaObject()->className(), QByteArray("norva::pylon::ui::CMaskPanel"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->getCurrentAccount().contains(QStringLiteral("M789")));
    EXPECT_FALSE(form->getCurrentAccount().contains(QStringLiteral("F123")));
    ASSERT_NE(form->parentWidget(), nullptr);
    EXPECT_EQ(form->parentWidget()->size(), panel.size());

    QSignalSpy types(&panel, &ui::CMaskPanel::sigTypeChange);
    panel.handleMsg(5000011, 0, 3, QString(), nullptr);
    panel.handleMsg(5000012, 0, 4, QString(), nullptr);
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types.at(0).at(0).toInt(), 3);
    // Other settings leave it as it is; the language one re-translates without losing the form.
    panel.slotSettingDataChanged(5000006, 1);
    panel.slotSettingDataChanged(5000005, 1);
    EXPECT_EQ(panel.loginForm(), form);
}

}  // namespace
}  // namespace mt5_mask_test
