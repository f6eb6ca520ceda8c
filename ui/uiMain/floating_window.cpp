/*
 * Wraps a dock tree in a frameless top-level window that is both a custom window and a dock
 * window. The window takes its group id from the root, or 0 without one.
 */
#include "ui/uiMain/floating_window.h"

#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"

namespace norva::pylon::ui {

namespace {

// Hosts a stored floating tree until the dock system's own floating window replaces it.
class CFloatingDockHost : public uicore::CCustomWindow, public uicore::IDockWindow
{
public:
    explicit CFloatingDockHost(uicore::IDockElement* root)
        : uicore::CCustomWindow(24, 0, "norva_bg_under", 0, "norva_bg_under", 2, 5, 2, 5, QString(), QString(),
                                nullptr, Qt::FramelessWindowHint | Qt::Window),
          uicore::IDockWindow(root != nullptr ? root->groupId() : 0, false)
    {
        // Runs after both base constructors, so the group id is already set when the panel is
        // given it.
        m_pRootPanel = new uicore::CDockPanel(m_nGroupId, root, this);
        setContentWidget(m_pRootPanel, true, 0, 24, 0, 0);
    }
};

}  // namespace

uicore::CCustomWindow* makeFloatingDockWindow(uicore::IDockElement* root)
{
    return new CFloatingDockHost(root);
}

}  // namespace norva::pylon::ui
