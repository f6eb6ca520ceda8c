/*
 * Builds a popup list of command buttons from one fixed table and turns their messages into a
 * single command for the receiver. The constructor fills m_entries in table order, and
 * retranslateUi relies on that order to give each button its text again. handleMsg recognises its
 * own buttons by address, swallows what they send and forwards one message for a command. Messages
 * from other senders take the base class's path.
 */
#include "ui/uiDialog/settings/settings_menu_widget.h"

#include <QFocusEvent>

#include <algorithm>

#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiMain/main_menu_popup.h"

namespace norva::pylon::ui {

namespace {

struct Entry
{
    int id;
    const char* text;
};

// The context string has to spell the full class name, because tr() looks the texts up under it.
// Row i belongs to m_entries[i], so the table order is also the button order.
const Entry kEntries[] = {
    {MenuSystemSettings, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsMenuWidget", "系统设置")},
    {MenuVersionUpdate, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsMenuWidget", "版本更新")},
    {MenuHelpCenter, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsMenuWidget", "帮助中心")},
    {MenuPrivacyPolicy, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsMenuWidget", "隐私政策")},
    {MenuServiceAgreement, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsMenuWidget", "服务协议")},
    {MenuSwitchAccount, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsMenuWidget", "切换账号")},
    {MenuQuit, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsMenuWidget", "退出软件")},
};

}  // namespace

CSettingsMenuWidget::CSettingsMenuWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("setting_menu_widget"), false, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_pList = new uicore::CWidgetList(uicore::CWidgetList::Vertical, "norva_custom_dialog_bg", 2, 4, 2, 4, this);
    m_pList->setMargins(1, 1, 1, 1);
    m_pList->setSpacing(0);
    for (const Entry& entry : kEntries) {
        auto* button = new uicore::CPushButton(QStringLiteral("menu_item_bg"), 3, entry.id, 2, 4, 2, 4, m_pList);
        button->setFixedSize(98, 32);
        // setFixedSize pins both directions; these two lines free the width again, so the height
        // stays 32 while the layout may stretch the button.
        button->setMinimumWidth(0);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
        button->setFontKey("fnt_14");
        button->setTextColorKeys("clr_default", "clr_default", "clr_default", "");
        // The menu keeps the focus: a button taking it would hide the menu under the click.
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(tr(entry.text));
        m_pList->addWidget(button, 3);
        m_entries.push_back(button);
    }
    setContentWidget(m_pList);
    resize(kMainMenuWidth, kMainMenuHeight);
}

void CSettingsMenuWidget::retranslateUi()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i]->setText(tr(kEntries[i].text));
    }
}

bool CSettingsMenuWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The cast goes through QObject* because a class with several bases can have a different
    // address for each; a direct cast to void* might not equal data.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [data](uicore::CPushButton* button) {
        return data == static_cast<void*>(static_cast<QObject*>(button));
    });
    if (entry == m_entries.end()) {
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }
    if (code == uicore::msg::MsgCommand) {
        hide();
        deliverMsg(uicore::msg::MsgButtonRelease, w, l, text, nullptr);
    }
    return true;
}

void CSettingsMenuWidget::focusOutEvent(QFocusEvent* event)
{
    CBaseWidget::focusOutEvent(event);
    hide();
}

}  // namespace norva::pylon::ui
