#pragma once

#include <memory>
#include <string>
#include <vector>

#include "configure/configure_base.h"
#include "configure/hot_key_board_configure_item.h"
#include "configure/quote_field_detail_configure_item.h"
#include "configure/settings_configure_item.h"
#include "configure/singleton_template.h"
#include "configure/system_configure_item.h"
#include "configure/user_configure_item.h"

namespace norva::pylon::cfg {

// The one door to configuration: owns the items and hands out pointers to them (callers never
// keep ownership). Created on the first getInstance (any thread) and never destroyed.
class CConfigureMgr : public norva::utility::CSingleTonTemplate<CConfigureMgr>
{
public:
    // Loads the saved-user list, then the quote-field, keyboard and system files below the
    // application folder (UTF-8). GUI thread, once, before other threads read configuration.
    void Init(const std::string& appFolder);
    void initItems(const std::string& appFolder) { Init(appFolder); }

    // Opens the per-user settings file (UTF-8 path). Any thread.
    void initSettings(const std::string& path);

    // Any thread; never null.
    CUserConfigureItem* getUserItem() const { return m_userItem.get(); }
    CQuoteFieldDetailConfigureItem* getQuoteFieldItem() const { return m_quoteFieldItem.get(); }
    CHotKeyBoardConfigureItem* getHotKeyBoardItem() const { return m_hotKeyBoardItem.get(); }
    CSystemConfigureItem* getSystemItem() const { return m_systemItem.get(); }
    CSettingsConfigureItem* getSettingsItem() const { return m_settingsItem.get(); }

private:
    friend class norva::utility::CSingleTonTemplate<CConfigureMgr>;
    CConfigureMgr();

    std::shared_ptr<CUserConfigureItem> m_userItem;
    std::shared_ptr<CQuoteFieldDetailConfigureItem> m_quoteFieldItem;
    std::shared_ptr<CHotKeyBoardConfigureItem> m_hotKeyBoardItem;
    std::shared_ptr<CSystemConfigureItem> m_systemItem;
    std::shared_ptr<CSettingsConfigureItem> m_settingsItem;
    std::vector<std::shared_ptr<ConfigureBase>> m_initList;
};

}  // namespace norva::pylon::cfg
