/*
 * Supplies the main menu popup, from a registered maker or else as a built-in list, and works out
 * where it goes in the window. One table pairs command ids with texts; the list makes a button for
 * each row and turns a button's command message into a menu command for the message chain.
 */
#include "ui/uiMain/main_menu_popup.h"

#include <algorithm>

#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

namespace {

MainMenuPopupMaker& popupMaker()
{
    static MainMenuPopupMaker s_maker;
    return s_maker;
}

struct Entry
{
    int id;
    const char* text;
};

// The row order is the menu order, and retranslateUi matches buttons to rows by index. The texts
// are only marked here and looked up by tr(), so the context must stay the class's full name.
const Entry kEntries[] = {
    {MenuSystemSettings, QT_TRANSLATE_NOOP("norva::pylon::ui::CMainMenuList", "系统设置")},
    {MenuVersionUpdate, QT_TRANSLATE_NOOP("norva::pylon::ui::CMainMenuList", "版本更新")},
    {MenuHelpCenter, QT_TRANSLATE_NOOP("norva::pylon::ui::CMainMenuList", "帮助中心")},
    {MenuPrivacyPolicy, QT_TRANSLATE_NOOP("norva::pylon::ui::CMainMenuList", "隐私政策")},
    {MenuServiceAgreement, QT_TRANSLATE_NOOP("norva::pylon::ui::CMainMenuList", "服务协议")},
    {MenuSwitchAccount, QT_TRANSLATE_NOOP("norva::pylon::ui::CMainMenuList", "切换账号")},
    {MenuQuit, QT_TRANSLATE_NOOP("norva::pylon::ui::CMainMenuList", "退出软件")},
};

}  // namespace

void setMainMenuPopupMaker(MainMenuPopupMaker maker)
{
    popupMaker() = std::move(maker);
}

QWidget* createMainMenuPopup(QWidget* parent)
{
    QWidget* popup = nullptr;
    if (const MainMenuPopupMaker& maker = popupMaker()) {
        popup = maker(parent);
    }
    // Reached without a maker and also when the maker returns null.
    if (popup == nullptr) {
        popup = new CMainMenuList(parent);
    }
    popup->hide();
    popup->resize(kMainMenuWidth, kMainMenuHeight);
    return popup;
}

QPoint mainMenuPopupPos(const QPoint& settingsButtonPos, int sideBarWidth, int windowHeight, int popupHeight)
{
    int y = settingsButtonPos.y() + 15;
    // With the button at y 700 and a popup 226 high, y is 715 and the bottom 941: a window 900
    // high moves it up to 644, ending at 870, while one 950 high leaves it at 715.
    if (windowHeight < y + popupHeight) {
        y = windowHeight - (popupHeight + 30);
    }
    return {settingsButtonPos.x() + sideBarWidth, y};
}

CMainMenuList::CMainMenuList(QWidget* parent) : CWidgetList(Vertical, "img_main_menu_bg", 4, 12, 4, 12, parent)
{
    setObjectName(QStringLiteral("xub_main_menu_list"));
    setMargins(4, 4, 4, 4);
    setSpacing(0);
    for (const Entry& entry : kEntries) {
        auto* button = new uicore::CPushButton(QStringLiteral("img_main_menu_item"), entry.id, 2, 38, 2, 28, this);
        button->setTextColorKeys("clr_default", "clr_text_hover_color", "clr_text_hover_color", "");
        button->setFontKey("fnt_12");
        button->setText(tr(entry.text));
        m_entries.push_back(button);
        addStretchWidget(button, 1, 3);
    }
    resize(kMainMenuWidth, kMainMenuHeight);
}

void CMainMenuList::retranslateUi()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i]->setText(tr(kEntries[i].text));
    }
}

bool CMainMenuList::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // Compares addresses only, as QObject pointers, because a button with several bases can have a
    // different address for each.
    const bool fromEntry = std::any_of(m_entries.begin(), m_entries.end(), [data](uicore::CPushButton* entry) {
        return data == static_cast<void*>(static_cast<QObject*>(entry));
    });
    if (code == uicore::msg::MsgCommand) {
        for (const Entry& entry : kEntries) {
            if (w == static_cast<std::uint32_t>(entry.id)) {
                // Hidden before the command goes out, so the menu is already gone when the
                // receiver acts, for example by opening a dialog.
                hide();
                deliverMsg(kMsgMenuCommand, w, 0, QString(), nullptr);
                return true;
            }
        }
    }
    // The entries' own button events end here: a release is code 4 too and would read as a
    // second menu command above.
    if (fromEntry) {
        return true;
    }
    return CWidgetList::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
