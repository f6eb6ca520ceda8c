#pragma once

#include <QObject>
#include <QSet>

#include "configure/singleton_template.h"

namespace norva::pylon::uicore {

class CDockPanel;
class IDockElement;

// What changed in a dock tree (first argument of sigDockWindowChange).
enum EDockWindowChangeAct
{
    DockElementRemoved = 0,
    DockElementInserted = 1,
    DockRootChanged = 2,  // the element is the root panel
    DockWindowCreated = 3,
};

// A top-level window that hosts one dock tree: a panel group's main window or a floating dock
// window. Registered with the manager for its whole life. GUI thread.
class IDockWindow
{
public:
    IDockWindow(int groupId, bool mainWindow);
    virtual ~IDockWindow();
    IDockWindow(const IDockWindow&) = delete;
    IDockWindow& operator=(const IDockWindow&) = delete;

    // Stores the id and hands it down the tree.
    virtual void setGroupId(int groupId);

    CDockPanel* rootPanel() const { return m_pRootPanel; }
    bool isMainWindow() const { return m_bMainWindow; }
    int groupId() const { return m_nGroupId; }

protected:
    bool m_bMainWindow;
    int m_nGroupId;
    CDockPanel* m_pRootPanel = nullptr;  // a Qt child of the window, made by the window
};

// The registry of dock windows, through which dock elements reach every window of their panel
// group. Never deletes a window. GUI thread.
class CDockWindowManager : public QObject, public norva::utility::CSingleTonTemplate<CDockWindowManager>
{
    Q_OBJECT

public:
    static CDockWindowManager* instance() { return getInstance(); }

    // Announced also when the window was already there.
    void addWindow(IDockWindow* window);
    void removeWindow(IDockWindow* window);
    // A copy, so callers may add or remove windows while they iterate.
    QSet<IDockWindow*> windows() const { return m_windows; }
    // In set order; null when the group has no main window.
    IDockWindow* findMainWindow(int groupId) const;

signals:
    void sigAddWindow(norva::pylon::uicore::IDockWindow* window);
    void sigDelWindow(norva::pylon::uicore::IDockWindow* window);
    void sigLock(bool bLocked);
    void sigDockWindowChange(norva::pylon::uicore::EDockWindowChangeAct act,
                             norva::pylon::uicore::IDockElement* element);

private:
    friend class norva::utility::CSingleTonTemplate<CDockWindowManager>;
    CDockWindowManager() = default;

    QSet<IDockWindow*> m_windows;
};

}  // namespace norva::pylon::uicore

Q_DECLARE_INTERFACE(norva::pylon::uicore::IDockWindow, "norva.pylon.uicore.IDockWindow")
