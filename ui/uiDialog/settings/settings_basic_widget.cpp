/*
 * Builds a settings page for login, price colours, language and skin, and moves the values between
 * its controls and the configuration. Clicks do not write anything: handleMsg records them in
 * members where -1 stands for untouched, and storeChoices writes the touched ones when command 102
 * or 104 arrives. Showing the page reloads the controls from the configuration; hiding it forgets
 * what was recorded. Storing must therefore happen before the page is hidden.
 */
#include "ui/uiDialog/settings/settings_basic_widget.h"

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "ui/uiDialog/settings/settings_buttons.h"
#include "ui/uiDialog/settings/settings_services.h"

namespace norva::pylon::ui {

namespace {

// May return null; the callers test it and fall back to defaults or skip the write.
cfg::CSettingsConfigureItem* settingsItem()
{
    return cfg::CConfigureMgr::getInstance()->getSettingsItem();
}

cfg::CUserConfigureItem* usersItem()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem();
}

// Made without text; retranslateUi fills it in, as it does again whenever the language changes.
uicore::CSimpleTextWidget* makeTitle(QWidget* parent)
{
    auto* title = new uicore::CSimpleTextWidget(QString(), parent);
    title->setColorKey(QStringLiteral("clr_default_gray"));
    title->setFontKey(QStringLiteral("fnt_14"));
    title->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    return title;
}

}  // namespace

// The widgets are made first, then their texts and values are set: retranslateUi and loadSettings
// find the buttons through radioButton and use the result without a null test, so m_radios must be
// complete by then.
CSettingsBasicWidget::CSettingsBasicWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("settings_basic_widget"), false, parent)
{
    auto* page = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    page->setMargins(0, 15, 0, 33);
    page->setSpacing(10);

    auto* login = new uicore::CWidgetList(uicore::CWidgetList::Vertical, page);
    login->setMargins(20, 0, 0, 0);
    login->setSpacing(10);
    login->setFixedHeight(84);
    m_lists[0] = login;
    m_titles[0] = makeTitle(login);
    m_pOpenLogin = new uicore::CCheckBox(IdOpenLogin, QString(), login);
    m_pAutoLogin = new uicore::CCheckBox(IdAutoLogin, QString(), login);
    login->addWidget(m_titles[0], 0);
    for (uicore::CCheckBox* box : {m_pOpenLogin, m_pAutoLogin}) {
        box->setTextColorKey(QStringLiteral("clr_default"));
        box->setFocusPolicy(Qt::NoFocus);
        login->addWidget(box, 0);
    }
    page->addWidget(login, 3);

    // The three groups of radio buttons: each row is the parent of its buttons, so each group
    // excludes within itself. English and the light skin are made but never shown.
    const int firstIds[] = {IdRedRise, IdSimplified, IdDarkSkin};
    // The ids within a group must be consecutive, as a button's id is the group's first id plus
    // its position. The language value relies on this too: it is the id minus IdSimplified.
    const int counts[] = {2, 3, 2};
    const int rowHeights[] = {30, 35, 30};
    // Runs on across the groups: places 0 and 1 of m_radios are the colours, 2 to 4 the languages,
    // 5 and 6 the skins.
    int radio = 0;
    for (int group = 0; group < 3; ++group) {
        auto* block = new uicore::CWidgetList(uicore::CWidgetList::Vertical, page);
        block->setFixedHeight(60);
        block->setMargins(20, 0, 0, 0);
        // Place 0 belongs to the login block, so the radio groups take 1 to 3.
        m_lists[group + 1] = block;
        m_titles[group + 1] = makeTitle(block);
        block->addWidget(m_titles[group + 1], 0);
        auto* row = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, block);
        row->setMargins(0, 0, 140, 0);
        row->setSpacing(15);
        row->setFixedHeight(rowHeights[group]);
        for (int i = 0; i < counts[group]; ++i, ++radio) {
            const int id = firstIds[group] + i;
            auto* button = new uicore::CRadioButton(QString(), id, row);
            button->setImageKey(QStringLiteral("clr_default"));
            button->setFontKey(QStringLiteral("fnt_14"));
            button->setFocusPolicy(Qt::NoFocus);
            // Hidden buttons still go into m_radios, since retranslateUi and loadSettings address
            // them by id like the others.
            if (id == IdEnglish || id == IdLightSkin) {
                button->hide();
            }
            row->addStretchWidget(button, 1, 3);
            m_radios[radio] = button;
        }
        block->addWidget(row, 3);
        page->addWidget(block, 3);
    }
    page->addStretch(1);
    // Also fills m_buttons, which retranslateUi needs a few lines further down.
    page->addWidget(makeDialogButtonRow(page, m_buttons), 3);
    setContentWidget(page);
    retranslateUi();
    loadSettings();
}

uicore::CCheckBox* CSettingsBasicWidget::checkBox(int id) const
{
    return id == IdOpenLogin ? m_pOpenLogin : id == IdAutoLogin ? m_pAutoLogin : nullptr;
}

// Returns null for an id outside the three groups.
uicore::CRadioButton* CSettingsBasicWidget::radioButton(int id) const
{
    for (uicore::CRadioButton* button : m_radios) {
        if (button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

uicore::CPushButton* CSettingsBasicWidget::button(int id) const
{
    for (uicore::CPushButton* button : m_buttons) {
        if (button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

void CSettingsBasicWidget::retranslateUi()
{
    m_titles[0]->setText(tr("登录设置"));
    m_titles[1]->setText(tr("涨跌颜色"));
    m_titles[2]->setText(tr("语言选择"));
    m_titles[3]->setText(tr("皮肤选择"));
    m_pOpenLogin->setText(tr("开机时自动启动 \"Norva Pylon\""));
    m_pAutoLogin->setText(tr("启动\"Norva Pylon\"时自动登录"));
    radioButton(IdRedRise)->setText(tr("红涨/绿跌"));
    radioButton(IdGreenRise)->setText(tr("绿涨/红跌"));
    // The language names stay in their own language.
    radioButton(IdSimplified)->setText(QStringLiteral("简体中文"));
    radioButton(IdTraditional)->setText(QStringLiteral("繁體中文"));
    radioButton(IdEnglish)->setText(QStringLiteral("English"));
    radioButton(IdDarkSkin)->setText(tr("经典黑"));
    radioButton(IdLightSkin)->setText(tr("时尚白"));
    // The places are fixed by makeDialogButtonRow: confirm, cancel, apply.
    m_buttons[0]->setText(tr("确定"));
    m_buttons[1]->setText(tr("取消"));
    m_buttons[2]->setText(tr("应用"));
    remeasure({m_titles[0], m_titles[1], m_titles[2], m_titles[3], m_pOpenLogin, m_pAutoLogin},
              {m_lists[0], m_lists[1], m_lists[2], m_lists[3]});
}

void CSettingsBasicWidget::updateSkin()
{
    CBaseWidget::updateSkin();
    for (uicore::CSimpleTextWidget* title : m_titles) {
        title->setColorKey(QStringLiteral("clr_default_gray"));
    }
    m_pOpenLogin->setTextColorKey(QStringLiteral("clr_default"));
    m_pAutoLogin->setTextColorKey(QStringLiteral("clr_default"));
    for (uicore::CRadioButton* button : m_radios) {
        button->setImageKey(QStringLiteral("clr_default"));
    }
}

// Without a settings item, or with one that is not open, the page shows red for rising and no
// start at boot. Automatic login needs the item but does not ask whether it is open.
void CSettingsBasicWidget::loadSettings()
{
    cfg::CSettingsConfigureItem* settings = settingsItem();
    const bool open = settings != nullptr && settings->isOpen();
    m_pOpenLogin->setChecked(open && settings->getOpenLogin() != 0);
    m_pAutoLogin->setChecked(settings != nullptr && settings->getLastUserAutoLogin() != 0);
    // 0 is red for rising, anything else green; handleMsg records the same 0 and 1, so a stored
    // choice reads back as the same button.
    const bool greenRise = open && settings->getUpColor() != 0;
    radioButton(greenRise ? IdGreenRise : IdRedRise)->setChecked(true);
    const int language = usersItem() != nullptr ? usersItem()->getLanguage() : 0;
    for (int id : {IdSimplified, IdTraditional, IdEnglish}) {
        uicore::CRadioButton* button = radioButton(id);
        // Exclusive buttons refuse to uncheck the checked one: drop exclusivity for a moment.
        button->setAutoExclusive(false);
        // Language 1 checks IdTraditional, because its id minus IdSimplified is 1. A value outside
        // 0 to 2 leaves all three unchecked.
        button->setChecked(id - IdSimplified == language);
        button->setAutoExclusive(true);
    }
    const int skin = usersItem() != nullptr ? usersItem()->getSkin() : 0;
    radioButton(skin != 0 ? IdLightSkin : IdDarkSkin)->setChecked(true);
}

// -1 is used because 0 is a real choice, such as red for rising or simplified Chinese; with 0 as
// the mark those could not be stored.
void CSettingsBasicWidget::clearChoices()
{
    m_nColorMode = -1;
    m_nLanguage = -1;
    m_nSkin = -1;
    m_nAutoLogin = -1;
    m_nOpenLogin = -1;
}

void CSettingsBasicWidget::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    // Replaces ticks left over from an earlier visit that was not stored with the configured
    // values.
    loadSettings();
}

void CSettingsBasicWidget::hideEvent(QHideEvent* event)
{
    CBaseWidget::hideEvent(event);
    // This is what makes leaving the page a cancel: the recorded clicks are gone, so a later store
    // cannot write them.
    clearChoices();
}

bool CSettingsBasicWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    namespace msg = uicore::msg;
    // l carries the new state of the control: 1 is checked.
    const bool on = l == 1;
    if (code == msg::MsgRadioClicked || code == msg::MsgCheckClicked) {
        switch (w) {
        case IdRedRise:
            // With two buttons, one going off means the other is on. Red reporting 0 and green
            // reporting 1 both record 1, so the order of the two messages does not matter.
            m_nColorMode = on ? 0 : 1;
            break;
        case IdGreenRise:
            m_nColorMode = on ? 1 : 0;
            break;
        case IdSimplified:
        case IdTraditional:
        case IdEnglish:
            // With three buttons, one going off does not tell which came on, so just the checked
            // one counts.
            if (on) {
                m_nLanguage = static_cast<int>(w) - IdSimplified;
            }
            break;
        case IdDarkSkin:
            m_nSkin = 0;
            break;
        case IdLightSkin:
            m_nSkin = 1;
            break;
        case IdOpenLogin:
            m_nOpenLogin = static_cast<int>(l);
            break;
        case IdAutoLogin:
            m_nAutoLogin = static_cast<int>(l);
            break;
        default:
            break;
        }
    } else if (code == msg::MsgCommand && (w == 102 || w == 104)) {
        // Runs before the message is passed on below. If the receiver closes the dialog, hideEvent
        // clears the choices, and storing afterwards would find nothing.
        storeChoices();
    }
    // Passed on in all cases, so the surrounding dialog also sees the clicks and commands handled
    // here.
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

// Writes what was touched and leaves the rest alone: after a click on traditional Chinese alone,
// m_nLanguage is 1, the others are -1 and just the language part runs. The choices are not reset
// here, so a second 102 or 104 while the page stays open stores and sends them again.
void CSettingsBasicWidget::storeChoices()
{
    cfg::CSettingsConfigureItem* settings = settingsItem();
    if (m_nColorMode != -1 && settings != nullptr) {
        settings->setUpColor(m_nColorMode);
        // Tells the receivers the new colour mode in l, after it has been stored.
        deliverMsg(uicore::msg::MsgSettingsChanged2, 0, static_cast<std::uint32_t>(m_nColorMode), QString(), nullptr);
    }
    if (m_nLanguage != -1) {
        // Without a user item the choice is not saved but still takes effect for the running
        // program through the lines below.
        if (cfg::CUserConfigureItem* users = usersItem()) {
            users->setLanguage(m_nLanguage);
        }
        // Switched before the message goes out, so a receiver that reacts at once already works
        // with the new language.
        uicore::CUIResMgr::getInstance()->setLanguage(m_nLanguage);
        deliverMsg(uicore::msg::MsgSettingsChanged, 0, static_cast<std::uint32_t>(m_nLanguage), QString(), nullptr);
    }
    if (m_nOpenLogin != -1 && settings != nullptr) {
        settings->setOpenLogin(m_nOpenLogin);
    }
    if (m_nAutoLogin != -1 && settings != nullptr) {
        settings->setLastUserAutoLogin(m_nAutoLogin);
    }
    // The skin choice is neither stored nor sent: only one skin is offered.
    NLOG_INFO << "basic settings stored: colour " << m_nColorMode << " language " << m_nLanguage << " open login "
              << m_nOpenLogin << " auto login " << m_nAutoLogin;
    // Runs on each store, even when no choice was touched.
    pushSettingsToWebPages(true);
}

}  // namespace norva::pylon::ui
