/*
 * Creates the configuration items and, on Init, passes the application folder to those in
 * m_initList in the order they were added. The list shares ownership with the typed members, so
 * both refer to the same objects.
 */
#include "configure/configure_mgr.h"

namespace norva::pylon::cfg {

CConfigureMgr::CConfigureMgr()
{
    if (!m_userItem) {
        m_userItem = std::make_shared<CUserConfigureItem>();
        m_initList.push_back(m_userItem);
    }
    if (!m_quoteFieldItem) {
        m_quoteFieldItem = std::make_shared<CQuoteFieldDetailConfigureItem>();
        m_initList.push_back(m_quoteFieldItem);
    }
    if (!m_hotKeyBoardItem) {
        m_hotKeyBoardItem = std::make_shared<CHotKeyBoardConfigureItem>();
        m_initList.push_back(m_hotKeyBoardItem);
    }
    if (!m_systemItem) {
        m_systemItem = std::make_shared<CSystemConfigureItem>();
        m_initList.push_back(m_systemItem);
    }
    if (!m_settingsItem) {
        // Not added to m_initList, so Init doesn't touch it; initSettings opens it by a path of
        // its own.
        m_settingsItem = std::make_shared<CSettingsConfigureItem>();
    }
}

void CConfigureMgr::Init(const std::string& appFolder)
{
    for (const auto& item : m_initList) {
        item->Init(appFolder);
    }
}

void CConfigureMgr::initSettings(const std::string& path)
{
    m_settingsItem->initSettings(path);
}

}  // namespace norva::pylon::cfg
