/*
 * Keeps the set of live dock windows: the IDockWindow constructor enters each one and the
 * destructor takes it out.
 */
#include "core/UiCore/DockSystem/dock_window_manager.h"

#include "core/UiCore/DockSystem/dock_panel.h"

namespace norva::pylon::uicore {

IDockWindow::IDockWindow(int groupId, bool mainWindow) : m_bMainWindow(mainWindow), m_nGroupId(groupId)
{
    // Emits sigAddWindow while the derived window is still under construction, so receivers should
    // keep to the IDockWindow part.
    CDockWindowManager::instance()->addWindow(this);
}

IDockWindow::~IDockWindow()
{
    CDockWindowManager::instance()->removeWindow(this);
}

void IDockWindow::setGroupId(int groupId)
{
    m_nGroupId = groupId;
    if (m_pRootPanel != nullptr) {
        m_pRootPanel->setGroupId(groupId);
    }
}

void CDockWindowManager::addWindow(IDockWindow* window)
{
    m_windows.insert(window);
    emit sigAddWindow(window);
}

void CDockWindowManager::removeWindow(IDockWindow* window)
{
    // Removed before the signal, so a receiver that searches the set no longer finds the window.
    m_windows.remove(window);
    emit sigDelWindow(window);
}

IDockWindow* CDockWindowManager::findMainWindow(int groupId) const
{
    for (IDockWindow* window : m_windows) {
        if (window->groupId() == groupId && window->isMainWindow()) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace norva::pylon::uicore
