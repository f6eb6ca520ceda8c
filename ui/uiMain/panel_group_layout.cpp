// The panel group's stored layouts: building the dock trees of every trade type, placing the
// current type's trees into the windows, parking and saving them on a switch.

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "configure/user/user_config.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dock_window.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/screen_list.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/panel_group_window.h"

namespace norva::pylon::ui {

using uicore::IDockableWidget;
using uicore::IDockElement;
using uicore::IDockWindow;
using user::CLayoutWindow;
using user::PanelGroupConfig;

namespace {

constexpr int kLoadOrder[] = {0, 2, 1, 4, 5, 3};

// The group's entry, made when absent; a new entry carries the group's id, so a save never
// writes it over group 0's.
PanelGroupConfig& entryOf(user::CUserConfig* config, int groupId)
{
    auto it = config->m_mapLayout.find(groupId);
    if (it == config->m_mapLayout.end()) {
        it = config->m_mapLayout.insert(groupId, PanelGroupConfig());
        it->id = groupId;
    }
    return it.value();
}

// The process-wide page a trade-account login was started from.
int& loginOrigin()
{
    static int origin = 0;
    return origin;
}

}  // namespace

int tradeLoginOrigin()
{
    return loginOrigin();
}

void setTradeLoginOrigin(int origin)
{
    loginOrigin() = origin;
}

void CPanelGroup::loadAllWindows()
{
    const double start = utils::GetTickCountMs();
    resetPanels();
    user::CUserConfig* config = user::GetCurrentUserConfig();
    if (config == nullptr) {
        NLOG_WARN << "Panel group " << m_nGroupId << ": no layout configuration";
        return;
    }
    const PanelGroupConfig& entry = entryOf(config, m_nGroupId);
    // The tree loadLayoutFromConfig puts into the main window first (the last main entry of the
    // type shown) is built in the main window's panel: moving it in would polish it all anew.
    CPanelGroupWindow* main = mainWindow();
    int shownMain = -1;
    if (main != nullptr) {
        const auto windows = entry.typedLayouts.value(entry.tradeType).windows;
        for (int i = 0; i < windows.size(); ++i) {
            shownMain = windows[i].isMain ? i : shownMain;
        }
    }
    for (const int type : kLoadOrder) {
        const double typeStart = utils::GetTickCountMs();
        const auto typed = entry.typedLayouts.constFind(type);
        if (typed == entry.typedLayouts.constEnd()) {
            continue;
        }
        const IDockElement::PanelMaker creator = [this, type](const uicore::CLayoutPage& page,
                                                              QWidget* parent) {
            return acquireWidget(&page, static_cast<MianNavTreeType>(type), parent);
        };
        for (int i = 0; i < typed->windows.size(); ++i) {
            const CLayoutWindow& window = typed->windows[i];
            double step = utils::GetTickCountMs();
            QWidget* host = type == entry.tradeType && i == shownMain ? main->rootPanel() : nullptr;
            IDockElement* root = IDockElement::fromConfig(window.root, creator, host);
            uicore::CUIResMgr::getInstance()->noteSkinnedTradeType(type);
            NLOG_DEBUG << " Panel group" << m_nGroupId << " for tradetype " << type
                       << " fromConfig time:" << utils::GetTickCountMs() - step;
            step = utils::GetTickCountMs();
            RootList& roots = m_mapRoots[type];
            if (window.isMain) {
                roots.prepend(root);
            } else {
                roots.append(root);
            }
            NLOG_DEBUG << " Panel group " << m_nGroupId << " for tradetype " << type
                       << " put in container time:" << utils::GetTickCountMs() - step;
            step = utils::GetTickCountMs();
            if (root != nullptr) {
                connect(root, &IDockElement::sigDelete, this, &CPanelGroup::slotDelElement, Qt::UniqueConnection);
            }
            NLOG_DEBUG << " Panel group " << m_nGroupId << " for tradetype " << type
                       << " connect sig lot time:" << utils::GetTickCountMs() - step;
        }
        NLOG_DEBUG << " Panel group " << m_nGroupId << " for tradetype " << type
                   << " loadAllWindows time:" << utils::GetTickCountMs() - typeStart;
    }
    NLOG_DEBUG << " Panel group " << m_nGroupId << " loadAllWindows time:" << utils::GetTickCountMs() - start;
}

void CPanelGroup::releaseWindowsElement()
{
    const QSet<IDockWindow*> windows = m_setWindows;
    for (IDockWindow* window : windows) {
        uicore::CDockPanel* panel = window->rootPanel();
        if (panel == nullptr) {
            continue;
        }
        IDockElement* root = panel->rootElement();
        if (window->isMainWindow()) {
            if (root != nullptr) {
                root->setActive(false, false);
                panel->clearRootElement();
            }
            continue;
        }
        auto* base = dynamic_cast<uicore::CBaseWindow*>(window);
        if (base == nullptr) {
            continue;
        }
        if (root != nullptr) {
            panel->clearRootElement();
            root->setParent(nullptr);
        }
        m_setWindows.remove(window);
        base->deleteLater();
    }
}

void CPanelGroup::loadLayoutFromConfig()
{
    for (IDockWindow* window : m_setWindows) {
        uicore::CDockPanel* panel = window->rootPanel();
        if (panel == nullptr) {
            continue;
        }
        if (panel->rootElement() != nullptr) {
            panel->rootElement()->hide();
        } else {
            panel->hide();
        }
        if (panel->helpOverlayState()) {
            panel->hideHelpOverlay();
        }
    }
    NLOG_DEBUG << "load layout from config begins";
    double start = utils::GetTickCountMs();
    releaseWindowsElement();
    NLOG_DEBUG << " releaseWindowsElement time:" << utils::GetTickCountMs() - start;

    user::CUserConfig* config = user::GetCurrentUserConfig();
    if (config == nullptr) {
        NLOG_WARN << "Panel group " << m_nGroupId << ": no layout configuration";
        return;
    }
    if (!config->m_mapLayout.contains(m_nGroupId)) {
        config->resetGroupFromDefault(m_nGroupId, m_eCurrentTradeType);
    }
    PanelGroupConfig& entry = entryOf(config, m_nGroupId);
    m_eCurrentTradeType = static_cast<MianNavTreeType>(entry.tradeType);
    const user::TypedLayoutConfig typed = entry.typedLayouts.value(m_eCurrentTradeType);
    NLOG_DEBUG << "before load window layouts...";

    const RootList roots = m_mapRoots.value(m_eCurrentTradeType);
    bool hasMainEntry = false;
    for (const CLayoutWindow& window : typed.windows) {
        hasMainEntry = hasMainEntry || window.isMain;
    }
    CPanelGroupWindow* main = mainWindow();
    bool mainPlaced = false;
    int k = 0;
    for (const CLayoutWindow& window : typed.windows) {
        start = utils::GetTickCountMs();
        IDockElement* root = nullptr;
        if (!roots.isEmpty()) {
            const int position = window.isMain ? 0 : (hasMainEntry ? k + 1 : k);
            root = position < roots.size() ? roots.at(position).data() : nullptr;
        }
        if (!window.isMain) {
            ++k;
        }
        NLOG_DEBUG << " Window root element from config time:" << utils::GetTickCountMs() - start;
        if (m_nGroupId != 0 && (window.root == nullptr || root == nullptr)) {
            continue;
        }
        if (root != nullptr) {
            root->setLayoutEditable(config->m_bEnableDockDrag);
            root->setGroupId(m_nGroupId);
        }
        if (window.isMain && main != nullptr) {
            mainPlaced = true;
            main->setRootElement(root);
            main->selectNavigation(m_eCurrentTradeType);
            main->activateFirstPanel();
            if (root != nullptr) {
                root->setActive(true, false);
                uicore::CUIResMgr* res = uicore::CUIResMgr::getInstance();
                if (!res->isSkinnedTradeType(m_eCurrentTradeType)) {
                    root->updateSkin();
                    res->noteSkinnedTradeType(m_eCurrentTradeType);
                }
            }
            main->applyWindowParam(entry.navtree);
            if (!main->isMaximized()) {
                if (!window.maximized) {
                    main->restoreGeometry(window.rect);
                } else {
                    main->maximizeOnScreen(window.screenId);
                }
            }
            insertWindow(main);
        } else if (!window.isMain && window.root != nullptr && root != nullptr) {
            start = utils::GetTickCountMs();
            auto* floating = new uicore::CDockWindow(QString(), QString(), root);
            if (window.maximized) {
                floating->maximizeOnScreen(window.screenId);
            } else {
                floating->restoreGeometry(window.rect);
            }
            NLOG_DEBUG << " Window show time:" << utils::GetTickCountMs() - start << "msec.";
            insertWindow(floating);
        }
    }
    if (m_nGroupId == 0 && !mainPlaced && main != nullptr) {
        main->maximizeOnScreen(-1);
    }
}

void CPanelGroup::parkLiveLayouts()
{
    m_mapRoots[m_eCurrentTradeType].clear();
    for (IDockWindow* window : m_setWindows) {
        uicore::CDockPanel* panel = window->rootPanel();
        if (panel == nullptr) {
            continue;
        }
        if (panel->rootElement() != nullptr) {
            keepRoot(m_eCurrentTradeType, panel->rootElement(), window->isMainWindow());
        } else if (window->isMainWindow()) {
            // The save writes a main-window entry even without a tree; an empty first root keeps
            // the floating windows' roots at the positions the reload looks for them.
            keepRoot(m_eCurrentTradeType, nullptr, true);
        }
    }
}

void CPanelGroup::saveLayoutToConfig()
{
    user::CUserConfig* config = user::GetCurrentUserConfig();
    if (config == nullptr) {
        NLOG_WARN << "Panel group " << m_nGroupId << ": no layout configuration to save into";
        return;
    }
    PanelGroupConfig& entry = entryOf(config, m_nGroupId);
    user::TypedLayoutConfig& typed = entry.typedLayouts[m_eCurrentTradeType];
    typed.tradeType = m_eCurrentTradeType;
    typed.windows.clear();
    // The side bar's trade-type buttons come only from the stored text: an empty one keeps it.
    if (!m_strNavTree.isEmpty()) {
        entry.navtree = m_strNavTree;
    }
    for (IDockWindow* window : m_setWindows) {
        uicore::CDockPanel* panel = window->rootPanel();
        if (panel == nullptr) {
            continue;
        }
        CLayoutWindow stored;
        if (auto* base = dynamic_cast<uicore::CBaseWindow*>(window)) {
            stored.isMain = window->isMainWindow();
            stored.screenId = uicore::screenHoldingMost(uicore::windowScreens(), base->geometry());
            stored.maximized = base->isMaximized();
            stored.rect = base->geometry();
        }
        if (panel->rootElement() != nullptr) {
            stored.root = panel->rootElement()->toLayout();
        }
        typed.windows.append(stored);
    }
    entry.tradeType = m_eCurrentTradeType;
}

void CPanelGroup::applyTradeType(int tradeType)
{
    if (tradeType == norva::pylon::client::TRADE_TYPE) {
        setTradeLoginOrigin(1);
    } else if (tradeType == norva::pylon::client::SELF_TYPE) {
        setTradeLoginOrigin(2);
    }
    const auto pooled = [this](int type) { return m_mapPanels.contains(type); };
    // In this order: the entered type's web views made, the others' released.
    for (const int type : {norva::pylon::client::MT5_TYPE, norva::pylon::client::NEWSDATA_TYPE,
                           norva::pylon::client::QUOTE_TYPE, norva::pylon::client::TRADE_TYPE}) {
        if (tradeType == type) {
            createWebViews(type);
        } else if (pooled(type)) {
            releaseWebViews(type);
        }
    }
    notifyLayoutChanging();
    loadLayoutFromConfig();
    refreshPanels();
}

void CPanelGroup::createWebViews(int tradeType)
{
    switch (tradeType) {
    case norva::pylon::client::MT5_TYPE:
        emit sigMt5CreateWeb();
        break;
    case norva::pylon::client::NEWSDATA_TYPE:
        emit sigNewsCreateWeb();
        break;
    case norva::pylon::client::QUOTE_TYPE:
        emit sigIPOCreateWeb();
        break;
    case norva::pylon::client::TRADE_TYPE:
        emit sigTradeCreateWeb();
        break;
    default:
        break;
    }
}

void CPanelGroup::releaseWebViews(int tradeType)
{
    switch (tradeType) {
    case norva::pylon::client::MT5_TYPE:
        emit sigMt5ReleaseWeb();
        break;
    case norva::pylon::client::NEWSDATA_TYPE:
        emit sigNewsReleaseWeb();
        break;
    case norva::pylon::client::QUOTE_TYPE:
        emit sigIPOReleaseWeb();
        break;
    case norva::pylon::client::TRADE_TYPE:
        emit sigTradeReleaseWeb();
        break;
    default:
        break;
    }
}

}  // namespace norva::pylon::ui
