/*
 * Assembles the settings window and routes messages between the side bar, the pages and the rest
 * of the program. A side bar command picks the stack index by subtracting the first item id, which
 * ties the item ids to the order in which pages are added. Messages from the pages climb through
 * the stack to handleMsg, which emits the matching signal and still hands them to the base class.
 * Language and skin changes go the other way, from the dialog down to the pages.
 */
#include "ui/uiDialog/settings/settings_page.h"

#include <QStackedWidget>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiDialog/settings/settings_basic_widget.h"
#include "ui/uiDialog/settings/settings_clear_cache_widget.h"
#include "ui/uiDialog/settings/settings_devices_widget.h"
#include "ui/uiDialog/settings/settings_safety_widget.h"
#include "ui/uiDialog/settings/settings_sidebar.h"
#include "ui/uiDialog/settings/settings_trade_widget.h"
#include "ui/uiDialog/settings/settingsshortcutswidget.h"

namespace norva::pylon::ui {

namespace {

struct ItemText
{
    int id;
    const char* text;
};

// The order here is the order in which the side bar gets its items. Later text changes go by id,
// not by position, so they do not depend on it.
const ItemText kItems[] = {
    {CSettingsPage::ItemBasic, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsPage", "常规设置")},
    {CSettingsPage::ItemTrade, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsPage", "交易设置")},
    {CSettingsPage::ItemSafety, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsPage", "安全设置")},
    {CSettingsPage::ItemDevices, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsPage", "常用设备")},
    {CSettingsPage::ItemClearFiles, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsPage", "清理文件")},
    {CSettingsPage::ItemShortcuts, QT_TRANSLATE_NOOP("norva::pylon::ui::CSettingsPage", "快捷设置")},
};

// The page stack passes its pages' messages on to the dialog: a plain Qt parent would end the chain.
class CSettingsStack : public uicore::CMsgWidgetT<QStackedWidget>
{
public:
    explicit CSettingsStack(QWidget* parent) : CMsgWidgetT<QStackedWidget>(parent) {}
};

// Without a system configuration the trade item is shown; it takes an explicit setting to hide it.
bool showsTradeItem()
{
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system == nullptr || system->getIsShowMt5();
}

}  // namespace

CSettingsPage::CSettingsPage(QWidget* parent) : CCommonDialog(parent)
{
    setFixedSize(600, 445);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setIcon(QStringLiteral("norva_set_ico_system"));

    m_pContent = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    m_pContent->setMargins(2, 3, 0, 2);
    m_pContent->setSpacing(0);

    m_pSidebar = new CSidebar(m_pContent);
    m_pSidebar->setFixedWidth(106);
    for (const ItemText& item : kItems) {
        m_pSidebar->addItem(item.id, tr(item.text));
    }
    m_pSidebar->setCurrentItem(ItemBasic);
    // This hides just the side bar item. The trade page is still built and keeps its place in the
    // stack, so the indexes of the pages after it do not shift.
    m_pSidebar->setItemVisible(ItemTrade, showsTradeItem());

    m_pStack = new CSettingsStack(m_pContent);
    m_pBasic = new CSettingsBasicWidget(m_pStack);
    m_pTrade = new CSettingsTradeWidget(m_pStack);
    m_pSafety = new CSettingsSafetyWidget(m_pStack);
    m_pDevices = new CSettingsDevicesWidget(m_pStack);
    m_pShortcuts = new CSettingsShortcutsWidget(m_pStack);
    m_pClearFiles = new CSettingsClearCacheWidget(m_pStack);
    // The order must follow the Item ids, since handleMsg computes the index as id minus
    // ItemBasic: ItemClearFiles is 2005 and gives 4, ItemShortcuts is 2006 and gives 5. The
    // creation order above differs and does not matter for this.
    for (QWidget* page : std::initializer_list<QWidget*>{m_pBasic, m_pTrade, m_pSafety, m_pDevices, m_pClearFiles,
                                                         m_pShortcuts}) {
        m_pStack->addWidget(page);
    }
    m_pStack->setCurrentIndex(0);

    m_pContent->addWidget(m_pSidebar, 3);
    m_pContent->addStretchWidget(m_pStack, 1, 3);
    // The content starts 2 pixels below the title bar; the other three sides leave just the border
    // free.
    const int top = borderWidth() + titleHeight() + 2;
    setContentWidget(m_pContent, true, borderWidth(), top, borderWidth(), borderWidth());
    retranslateItems();
}

// Sets the dialog's own texts and leaves the pages alone, which lets the constructor use it
// without translating every page a second time.
void CSettingsPage::retranslateItems()
{
    setTitle(tr("系统设置"));
    for (const ItemText& item : kItems) {
        m_pSidebar->setItemText(item.id, tr(item.text));
    }
}

void CSettingsPage::retranslateUi()
{
    retranslateItems();
    m_pBasic->retranslateUi();
    m_pTrade->retranslateUi();
    m_pSafety->retranslateUi();
    m_pDevices->retranslateUi();
    m_pClearFiles->retranslateUi();
    m_pShortcuts->retranslateUi();
}

void CSettingsPage::updateSkin()
{
    CCommonDialog::updateSkin();
    // The explicit ISkin* list lets one loop serve six unrelated page classes; a new page has to
    // be added here, in retranslateUi and to the stack.
    for (uicore::ISkin* page : std::initializer_list<uicore::ISkin*>{m_pBasic, m_pTrade, m_pSafety, m_pDevices,
                                                                     m_pClearFiles, m_pShortcuts}) {
        page->updateSkin();
    }
}

bool CSettingsPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    namespace msg = uicore::msg;
    // isItem checks the sender as well as the id, so a control on a page that happens to use an id
    // between 2001 and 2006 cannot switch pages. For example, 2004 from the side bar selects index
    // 3, the devices page.
    if (code == msg::MsgCommand && w >= ItemBasic && w <= ItemShortcuts && m_pSidebar->isItem(data)) {
        m_pStack->setCurrentIndex(static_cast<int>(w) - ItemBasic);
    } else if (code == msg::MsgSettingsChanged || code == msg::MsgSettingsChanged2) {
        NLOG_INFO << "settings changed: type " << code << " value " << l;
        emit sigDataChanged(static_cast<int>(code), static_cast<int>(l));
    } else if (code == msg::MsgSkinReapplied) {
        NLOG_INFO << "settings changed: type " << code << " value " << l;
        // Receivers connected directly hear of the new skin before this dialog repaints itself
        // with it.
        emit sigDataChanged(static_cast<int>(code), static_cast<int>(l));
        updateSkin();
        update();
    } else if (code == msg::MsgSafetySettingsChanged) {
        NLOG_INFO << "settings changed: type " << code;
        emit sigSaftySettingChanged();
    }
    // Messages handled above are passed on too; none of the branches ends the chain.
    return CCommonDialog::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
