#pragma once

#include <functional>
#include <vector>

#include <QPoint>
#include <QString>

#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

// The main menu's commands, delivered as message 4 with the id as w.
enum MainMenuCommand
{
    MenuSystemSettings = 10001,
    MenuVersionUpdate = 10002,
    MenuHelpCenter = 10003,
    MenuPrivacyPolicy = 10004,
    MenuServiceAgreement = 10005,
    MenuSettingExplain = 10006,
    MenuAboutNorva = 10007,
    MenuSwitchAccount = 10008,
    MenuQuit = 10009,
};
constexpr std::uint32_t kMsgMenuCommand = 4;
constexpr int kMainMenuWidth = 113;
constexpr int kMainMenuHeight = 226;

// Makes the main menu popup (the settings dialogs' menu) with its parent, sending the commands
// above up the message chain.
using MainMenuPopupMaker = std::function<QWidget*(QWidget* parent)>;
// GUI thread; used by every popup made afterwards.
void setMainMenuPopupMaker(MainMenuPopupMaker maker);
// The registered popup, else a CMainMenuList; hidden and sized 113 x 226. GUI thread.
QWidget* createMainMenuPopup(QWidget* parent);

// Where the popup's top-left goes in the window: beside the side bar, 15 px below the settings
// button, pulled up to keep 30 px free under it when the window is too short. Any thread.
QPoint mainMenuPopupPos(const QPoint& settingsButtonPos, int sideBarWidth, int windowHeight, int popupHeight);

// The menu until the settings dialogs register theirs: one row per entry ("系统设置",
// "版本更新", "帮助中心", "隐私政策", "服务协议", "切换账号", "退出软件"); a click hides the menu
// and delivers message 4 with the entry's id. GUI thread.
class CMainMenuList : public uicore::CWidgetList
{
    Q_OBJECT

public:
    explicit CMainMenuList(QWidget* parent = nullptr);

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // The entries in menu order.
    const std::vector<uicore::CPushButton*>& entries() const { return m_entries; }

private:
    std::vector<uicore::CPushButton*> m_entries;
};

}  // namespace norva::pylon::ui
