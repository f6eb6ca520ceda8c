#include "ui/uiMain/panel_group_center.h"

#include "ui/uiMain/panel_group.h"

namespace norva::pylon::ui {

namespace {

CPanelGroupCenter::GroupHook& groupHook()
{
    static CPanelGroupCenter::GroupHook hook;
    return hook;
}

}  // namespace

CPanelGroupCenter::GroupMap& CPanelGroupCenter::panelGroups()
{
    static GroupMap groups;
    return groups;
}

CPanelGroup* CPanelGroupCenter::getPanelGroup(int groupId)
{
    GroupMap& groups = panelGroups();
    auto it = groups.find(groupId);
    if (it != groups.end()) {
        return it.value();
    }
    auto* group = new CPanelGroup(groupId, nullptr);
    groups.insert(groupId, group);
    if (groupHook()) {
        groupHook()(group);
    }
    return group;
}

void CPanelGroupCenter::setLayoutEditable(bool editable)
{
    for (CPanelGroup* group : panelGroups()) {
        group->setLayoutEditable(editable);
    }
}

void CPanelGroupCenter::setGroupHook(GroupHook hook)
{
    groupHook() = std::move(hook);
    if (groupHook()) {
        for (CPanelGroup* group : panelGroups()) {
            groupHook()(group);
        }
    }
}

void CPanelGroupCenter::forgetGroup(CPanelGroup* group)
{
    GroupMap& groups = panelGroups();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it.value() == group) {
            groups.erase(it);
            return;
        }
    }
}

ITradeDockableWidget* CPanelGroupCenter::createCopy(int groupId, const uicore::CLayoutPage* page,
                                                    MianNavTreeType tradeType)
{
    return dynamic_cast<ITradeDockableWidget*>(getPanelGroup(groupId)->acquireWidget(page, tradeType));
}

}  // namespace norva::pylon::ui
