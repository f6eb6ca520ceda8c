#pragma once

#include <QMap>

#include <functional>

#include "common/utils/singleton_t.h"
#include "core/UiCore/DockSystem/dockable_widget.h"

namespace norva::pylon::ui {

class CPanelGroup;

// The process-wide registry of panel groups by group id and the copy delegate of every panel:
// a copy asked for another group is that group's panel. Groups are made on first demand and never
// removed during a run. GUI thread.
class CPanelGroupCenter : public ICopyDelegate
{
public:
    using GroupMap = QMap<int, CPanelGroup*>;
    using GroupHook = std::function<void(CPanelGroup*)>;

    static CPanelGroupCenter* getInstance() { return utils::CSingletonT<CPanelGroupCenter>::getInstance(); }

    // The group of the id, made and registered when there is none.
    static CPanelGroup* getPanelGroup(int groupId);
    // Ascending group id.
    static GroupMap& panelGroups();
    // Every window of every group editable or not (the layout lock applies to all groups).
    static void setLayoutEditable(bool editable);
    // Called with every group made from now on and, at once, with every group already there: the
    // UI manager wires the groups' signals to itself through it.
    static void setGroupHook(GroupHook hook);
    // A group that is going away leaves the registry.
    static void forgetGroup(CPanelGroup* group);

    ITradeDockableWidget* createCopy(int groupId, const uicore::CLayoutPage* page, MianNavTreeType tradeType) override;
};

}  // namespace norva::pylon::ui
