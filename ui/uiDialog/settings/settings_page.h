#pragma once

#include "core/UiCore/Widgets/common_dialog.h"

class QStackedWidget;

namespace norva::pylon::uicore {
class CWidgetList;
}

namespace norva::pylon::ui {

class CSidebar;
class CSettingsBasicWidget;
class CSettingsTradeWidget;
class CSettingsSafetyWidget;
class CSettingsDevicesWidget;
class CSettingsShortcutsWidget;
class CSettingsClearCacheWidget;

// The settings dialog ("系统设置"): a side bar of six items over a stack of six pages. It stores
// nothing itself; the settings messages its pages deliver become its two signals, which the main
// window relays to every window. Kept by its owner and shown again with the page last shown.
// GUI thread.
class CSettingsPage : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum Item
    {
        ItemBasic = 2001,
        ItemTrade = 2002,
        ItemSafety = 2003,
        ItemDevices = 2004,
        ItemClearFiles = 2005,
        ItemShortcuts = 2006,
    };

    explicit CSettingsPage(QWidget* parent = nullptr);

    void updateSkin() override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    CSidebar* sidebar() const { return m_pSidebar; }
    QStackedWidget* stack() const { return m_pStack; }
    CSettingsBasicWidget* basicPage() const { return m_pBasic; }
    CSettingsTradeWidget* tradePage() const { return m_pTrade; }
    CSettingsSafetyWidget* safetyPage() const { return m_pSafety; }
    CSettingsDevicesWidget* devicesPage() const { return m_pDevices; }
    CSettingsShortcutsWidget* shortcutsPage() const { return m_pShortcuts; }
    CSettingsClearCacheWidget* clearFilesPage() const { return m_pClearFiles; }

signals:
    void sigDataChanged(int type, int value);
    void sigSaftySettingChanged();

private:
    void retranslateItems();

    CSidebar* m_pSidebar;
    QStackedWidget* m_pStack;
    CSettingsBasicWidget* m_pBasic;
    CSettingsTradeWidget* m_pTrade;
    CSettingsSafetyWidget* m_pSafety;
    CSettingsDevicesWidget* m_pDevices;
    CSettingsShortcutsWidget* m_pShortcuts;
    CSettingsClearCacheWidget* m_pClearFiles;
    uicore::CWidgetList* m_pContent;
};

}  // namespace norva::pylon::ui
