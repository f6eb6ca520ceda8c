/*
 * Pools the dock panels of one group by trade type and page id, tracks the group's windows and
 * relays signals between its panels. A layout page gets its panel from acquireWidget, which reuses
 * a free pooled one or has createWidget build one and adds it to the pool. Panels reach each other
 * through the group: a signal of one panel enters a slot or signal here and leaves as a group
 * signal that linked panels take. slotTypeChange switches the trade type by saving the layout,
 * changing the type, loading the layout and refreshing the panels. The pool holds guarded
 * pointers, while the window set holds raw ones that slotDelWindow must take out in time.
 */
#include "ui/uiMain/panel_group.h"

#include <QDebug>
#include <QMetaMethod>

#include "bussiness/bussiness_center.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/user/user_config.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Widgets/base_dialog.h"
#include "datacenter/i_data_center.h"
#include "ui/uiMain/panel_factory.h"
#include "ui/uiMain/panel_group_center.h"
#include "ui/uiMain/panel_group_window.h"

namespace norva::pylon::ui {

using uicore::CDockWindowManager;
using uicore::IDockableWidget;
using uicore::IDockElement;
using uicore::IDockWindow;

namespace {

// The main window's own signals that its group forwards; connected by signature because the
// main window class is built on top of this one.
void wireMainWindow(QObject* window, CPanelGroup* group)
{
    // Unique, because insertWindow may see the same window twice and each signal would then arrive
    // twice. The lookup uses the window's class at the time of the call: signals declared in a
    // derived class are not found while a base constructor is still running, and a later
    // insertWindow makes up for it.
    const auto unique = static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection);
    connectBySignature(window, "sigDataChange(IMessagePtr)", group, "slotDataChange(IMessagePtr)", unique);
    connectBySignature(window, "sigSettingDataChanged(int,int)", group, "sigSettingDataChanged(int,int)", unique);
}

}  // namespace

// The manager is shared, so each group hears of the windows of all groups; slotAddWindow picks out
// its own by group id.
CPanelGroup::CPanelGroup(int groupId, QObject* parent) : QObject(parent), m_nGroupId(groupId)
{
    CDockWindowManager* manager = CDockWindowManager::instance();
    connect(manager, &CDockWindowManager::sigAddWindow, this, &CPanelGroup::slotAddWindow);
    connect(manager, &CDockWindowManager::sigDelWindow, this, &CPanelGroup::slotDelWindow);
    connect(manager, &CDockWindowManager::sigLock, this, &CPanelGroup::slotLock);
}

CPanelGroup::~CPanelGroup()
{
    // Must come before the pool is emptied: resetPanels reaches the panels through m_mapPanels to
    // mark and release them. The panels and windows themselves go by deleteLater, so they outlive
    // this destructor until the event loop deletes them.
    resetPanels();
    forEachPanel(-1, [](IDockableWidget* panel) { panel->deleteLater(); });
    m_mapPanels.clear();
    for (IDockWindow* window : m_setWindows) {
        if (auto* base = dynamic_cast<uicore::CBaseWindow*>(window)) {
            base->deleteLater();
        }
    }
    m_setWindows.clear();
    disconnect();
    CPanelGroupCenter::forgetGroup(this);
}

// Calls fn for the live panels of one trade type, or of all types when type is negative, including
// pooled panels not in use. A panel deleted elsewhere leaves a null entry, which is skipped. fn
// must not make the pool grow, as acquireWidget does, because the lists are being walked.
template <class Fn>
void CPanelGroup::forEachPanel(int type, Fn fn)
{
    for (auto typeIt = m_mapPanels.begin(); typeIt != m_mapPanels.end(); ++typeIt) {
        if (type >= 0 && typeIt.key() != type) {
            continue;
        }
        for (const PanelList& list : typeIt.value()) {
            for (const QPointer<IDockableWidget>& panel : list) {
                if (!panel.isNull()) {
                    fn(panel.data());
                }
            }
        }
    }
}

// Gives a panel ready for the page, or null without a page or for a key the factory does not know.
// SELF_TYPE stands for the group's current type, so such a panel is pooled under that type. The
// parent counts only for a newly built panel; a pooled one is not moved here.
IDockableWidget* CPanelGroup::acquireWidget(const uicore::CLayoutPage* page, MianNavTreeType tradeType,
                                            QWidget* parent)
{
    if (tradeType == norva::pylon::client::SELF_TYPE) {
        tradeType = m_eCurrentTradeType;
    }
    if (page == nullptr) {
        return nullptr;
    }
    PanelList& list = m_mapPanels[tradeType][page->m_strId];
    ITradeDockableWidget* panel = nullptr;
    for (const QPointer<IDockableWidget>& pooled : list) {
        auto* candidate = qobject_cast<ITradeDockableWidget*>(pooled.data());
        if (candidate != nullptr && candidate->key() == page->m_strId && !candidate->inUse()) {
            panel = candidate;
            break;
        }
    }
    if (panel == nullptr) {
        const double start = utils::GetTickCountMs();
        QObject* made = createWidget(page->m_strId, tradeType, parent);
        panel = qobject_cast<ITradeDockableWidget*>(made);
        if (panel == nullptr) {
            delete made;
            return nullptr;
        }
        list.append(panel);
        NLOG_DEBUG << "PT! Panel group " << m_nGroupId << " create widget " << page->m_strId
                   << " time = " << utils::GetTickCountMs() - start << "msec.";
    }
    const double start = utils::GetTickCountMs();
    // These four calls run for reused and new panels alike, so a pooled panel takes on the
    // settings and parameter of the page that now asks for it.
    panel->acquire();
    const double acquired = utils::GetTickCountMs();
    panel->setTradeType(tradeType);
    const double typed = utils::GetTickCountMs();
    panel->loadAccountGroupSettings();
    const double loaded = utils::GetTickCountMs();
    panel->setParam(page->m_strParam);
    const double end = utils::GetTickCountMs();
    NLOG_DEBUG << "PT! Panel group " << m_nGroupId << " create widget " << page->m_strId
               << " time total = " << end - start << "msec."
               << " acquire = " << acquired - start << "msec."
               << " setTradeType = " << typed - acquired << "msec."
               << " loadAccountGroupSettings = " << loaded - typed << "msec."
               << " setParam = " << end - loaded << "msec.";
    return panel;
}

// Reached both from addWindow and from the manager's signal; the set keeps a window once however
// often it is added.
void CPanelGroup::insertWindow(IDockWindow* window)
{
    m_setWindows.insert(window);
    if (auto* main = dynamic_cast<CPanelGroupWindow*>(window)) {
        wireMainWindow(main, this);
    }
}

// Takes the window whatever its group id, unlike slotAddWindow.
void CPanelGroup::addWindow(IDockWindow* window)
{
    if (window != nullptr) {
        insertWindow(window);
    }
}

CPanelGroupWindow* CPanelGroup::mainWindow() const
{
    for (IDockWindow* window : m_setWindows) {
        if (auto* main = dynamic_cast<CPanelGroupWindow*>(window)) {
            return main;
        }
    }
    return nullptr;
}

void CPanelGroup::showWindows()
{
    // The set has no fixed order, so floating windows are collected and raised in a second pass;
    // raised in the first, one could end up beneath the main window.
    QSet<uicore::CBaseWindow*> floating;
    for (IDockWindow* window : m_setWindows) {
        if (auto* main = dynamic_cast<CPanelGroupWindow*>(window)) {
            main->showNormal();
            main->raise();
            main->show();
        } else if (auto* base = dynamic_cast<uicore::CBaseWindow*>(window)) {
            floating.insert(base);
        }
    }
    for (uicore::CBaseWindow* window : floating) {
        window->showNormal();
        window->raise();
        window->show();
    }
    // A dialog already running (an offer or notice of the start) stays above the windows raised.
    uicore::raiseBlockingModal();
}

void CPanelGroup::closeWindows()
{
    // close may take a window out of the set.
    const QSet<IDockWindow*> windows = m_setWindows;
    for (IDockWindow* window : windows) {
        if (auto* base = dynamic_cast<uicore::CBaseWindow*>(window)) {
            base->close();
        }
    }
}

void CPanelGroup::setLayoutEditable(bool editable)
{
    for (IDockWindow* window : m_setWindows) {
        if (window->rootPanel() != nullptr) {
            window->rootPanel()->setLayoutEditable(editable);
        }
    }
}

void CPanelGroup::updatePanelSkins(int a, int b)
{
    forEachPanel(m_eCurrentTradeType, [a, b](IDockableWidget* panel) { panel->updateSkin(a, b); });
}

void CPanelGroup::notifyLayoutChanging()
{
    forEachPanel(m_eCurrentTradeType, [](IDockableWidget* panel) {
        if (auto* trade = qobject_cast<ITradeDockableWidget*>(panel)) {
            trade->onLayoutChanging();
        }
    });
}

void CPanelGroup::refreshPanels()
{
    forEachPanel(m_eCurrentTradeType, [](IDockableWidget* panel) {
        if (auto* trade = qobject_cast<ITradeDockableWidget*>(panel)) {
            trade->refresh();
        }
    });
}

void CPanelGroup::loadAccountGroupSettings()
{
    forEachPanel(-1, [](IDockableWidget* panel) {
        if (auto* trade = qobject_cast<ITradeDockableWidget*>(panel)) {
            trade->loadAccountGroupSettings();
        }
    });
}

void CPanelGroup::startPanels()
{
    forEachPanel(-1, [](IDockableWidget* panel) {
        if (auto* trade = qobject_cast<ITradeDockableWidget*>(panel)) {
            trade->onUiStarted();
        }
    });
    // The stored type was placed without a switch into it: its web views (the trade view's chart,
    // the news page) come now, or that view would stay blank until the trader left and came back.
    createWebViews(m_eCurrentTradeType);
}

void CPanelGroup::timerTick(int timerId)
{
    forEachPanel(-1, [timerId](IDockableWidget* panel) {
        if (auto* trade = qobject_cast<ITradeDockableWidget*>(panel)) {
            trade->onTimerTick(timerId);
        }
    });
}

// Works in three passes over the whole pool: mark the panels, take the window elements down, then
// release what is still pending. Only the panels of the current type are told of the layout change
// beforehand. The kept roots of every type are dropped at the end, so a layout must be built anew
// afterwards.
void CPanelGroup::resetPanels()
{
    notifyLayoutChanging();
    forEachPanel(-1, [](IDockableWidget* panel) {
        if (auto* trade = qobject_cast<ITradeDockableWidget*>(panel)) {
            trade->markReleasePending();
        }
    });
    releaseWindowsElement();
    forEachPanel(-1, [](IDockableWidget* panel) {
        if (auto* trade = qobject_cast<ITradeDockableWidget*>(panel)) {
            trade->releaseIfPending();
        }
    });
    for (const RootList& roots : m_mapRoots) {
        for (const QPointer<IDockElement>& root : roots) {
            if (!root.isNull()) {
                disconnect(root.data(), &IDockElement::sigDelete, this, &CPanelGroup::slotDelElement);
                root->deleteLater();
            }
        }
    }
    m_mapRoots.clear();
}

// Keeps a top element for the trade type until its sigDelete arrives or resetPanels drops it. A
// null root is stored as an empty entry and skipped by resetPanels.
void CPanelGroup::keepRoot(int tradeType, IDockElement* root, bool front)
{
    RootList& roots = m_mapRoots[tradeType];
    if (front) {
        roots.prepend(root);
    } else {
        roots.append(root);
    }
    if (root != nullptr) {
        connect(root, &IDockElement::sigDelete, this, &CPanelGroup::slotDelElement, Qt::UniqueConnection);
    }
}

// Slots.

void CPanelGroup::slotMessageActiveChanged(bool active)
{
    Q_UNUSED(active);
}

void CPanelGroup::slotAddWindow(IDockWindow* window)
{
    if (window == nullptr || window->groupId() != m_nGroupId) {
        return;
    }
    insertWindow(window);
}

void CPanelGroup::slotDelWindow(IDockWindow* window)
{
    // Removed whatever its group id is now: a window moved to another group after it was added
    // must not stay behind as a dangling pointer.
    if (window != nullptr) {
        m_setWindows.remove(window);
    }
}

// Runs once in each group, since all are connected to the manager, and sets the same values each
// time. Without a user config the drag flag is not stored, but the layouts are still switched.
void CPanelGroup::slotLock(bool locked)
{
    if (user::CUserConfig* config = user::GetCurrentUserConfig()) {
        config->m_bEnableDockDrag = !locked;
    }
    CPanelGroupCenter::setLayoutEditable(!locked);
}

void CPanelGroup::slotDelElement(IDockElement* element)
{
    for (auto it = m_mapRoots.begin(); it != m_mapRoots.end(); ++it) {
        RootList& roots = it.value();
        for (int i = 0; i < roots.size(); ++i) {
            if (roots.at(i).data() == element) {
                disconnect(element, &IDockElement::sigDelete, this, &CPanelGroup::slotDelElement);
                roots.remove(i);
                // Leaves at once, because the removal has shifted the list being walked.
                return;
            }
        }
    }
}

// Only group 0 reports the count, and only for the type on show: a count for another type is
// dropped, not kept for a later switch.
void CPanelGroup::slotRunningOrders(MianNavTreeType type, int count)
{
    if (m_nGroupId == 0 && type == m_eCurrentTradeType) {
        emit sigRunningOrders(count);
    }
}

void CPanelGroup::slotShowSettingPage(int page)
{
    Q_UNUSED(page);
}

void CPanelGroup::slotShowSettingPageWithParam(int page, QString param)
{
    Q_UNUSED(page);
    Q_UNUSED(param);
}

// Takes instrument messages only; null and other types are dropped. A panel linked both ways, such
// as "trade", gets its own instrument back through the dispatch signal, so its slot must not
// answer each one with sigDataChange, or the two would call each other without end.
void CPanelGroup::slotDataChange(norva::pylon::data::IMessagePtr dataPtr)
{
    static const int instrumentType = utils::GetMessageTypeId(std::make_shared<norva::common::InstrumentInfo>());
    if (!dataPtr || utils::GetMessageTypeId(dataPtr) != instrumentType) {
        return;
    }
    if (auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(dataPtr)) {
        const auto center = bussiness::CBussinessCenter::getInstance()->getDataCenter();
        const auto userData = center ? center->getUserData(std::string()) : nullptr;
        if (userData) {
            userData->setData(instrumentType, instrument->base().instr_code(), dataPtr);
        } else {
            NLOG_WARN << "instrument " << instrument->base().instr_code() << " not stored: no user data";
        }
    }
    // Sent after the store, so a panel that looks the instrument up in its slot finds the new
    // record. It is also sent when there was no user data to store it in.
    emit sigDispatchInstrumentDataChange(dataPtr);
}

// The order matters: the outgoing layout is parked and saved while the config still holds the old
// type, and the new type is written before the load. Moving that write above the save would have
// both calls see the new type. A change to the type already shown is not filtered out here and
// runs the full sequence.
void CPanelGroup::slotTypeChange(int i)
{
    const double start = utils::GetTickCountMs();
    parkLiveLayouts();
    saveLayoutToConfig();
    if (user::CUserConfig* config = user::GetCurrentUserConfig()) {
        config->m_mapLayout[m_nGroupId].tradeType = i;
    }
    applyTradeType(i);
    notifyLayoutChanging();
    loadLayoutFromConfig();
    refreshPanels();
    qDebug() << "______________******************setTradeType__________eTradeType:" << utils::GetTickCountMs() - start << i;
}

// One leg of the path from "act" to "trade": the panel's signal enters here, and the group's
// signal reaches the trade panel's slot. pParam is passed on unread.
void CPanelGroup::slotTradeModifyClicked(QString sParam, void* pParam)
{
    emit sigTradeModifyClicked(sParam, pParam);
}

void CPanelGroup::slotTradeCancelClicked(QString sParam, void* pParam)
{
    emit sigTradeCancelClicked(sParam, pParam);
}

// The signal's spelling is part of the link table, which finds it by text, so renaming it here
// alone would cut the link to "trade" without a build error.
void CPanelGroup::slotHoldTradeModifyClicked(QString sParam, void* pParam)
{
    emit sigHoldTradeModefyClicked(sParam, pParam);
}

void CPanelGroup::slotHoldTradeCancelClicked(QString sParam, void* pParam)
{
    emit sigHoldTradeCancelClicked(sParam, pParam);
}

void CPanelGroup::slotPriceDataChange(QString qsPrice)
{
    emit sigDispachPriceDataChange(qsPrice);
}

}  // namespace norva::pylon::ui
