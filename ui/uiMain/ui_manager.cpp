/*
 * Runs the interface by passing each request on to the panel groups and by driving them from one
 * repeating timer. init() needs its order: load the layouts, show the windows, raise the running
 * flag, start the panels, start the timer, and last ask for the lists. The timer slot thins the
 * beats out to panel ticks and sends the version query once. The groups themselves are held by
 * CPanelGroupCenter, so the state kept here is the timer, two flags, the last tick time and the
 * replaceable services.
 */
#include "ui/uiMain/ui_manager.h"

#include <QElapsedTimer>
#include <QTimer>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "configure/user/user_config.h"
#include "ui/uiMain/main_window.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/panel_group_center.h"

namespace norva::pylon::ui {

namespace {

// Groups added during a walk are not visited until the next one. The copy holds plain pointers, so
// a visit must not delete a group that is still to come.
template <typename Visit>
void forEachGroup(Visit visit)
{
    // A copy: a visit may make groups (a copy request) while the map is walked.
    const CPanelGroupCenter::GroupMap groups = CPanelGroupCenter::panelGroups();
    for (CPanelGroup* group : groups) {
        if (group != nullptr) {
            visit(group);
        }
    }
}

}  // namespace

CUiManager::CUiManager()
{
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CUiManager"));
    connect(m_pTimer, &QTimer::timeout, this, &CUiManager::slotTimeout);
    // The hook is how groups get their signals tied to this manager. It captures a bare this,
    // which sets the rule that it must not outlive the object.
    CPanelGroupCenter::setGroupHook([this](CPanelGroup* group) {
        connect(group, &CPanelGroup::sigBasketSettingChangedStr, this, &CUiManager::slotBasketSettingChangedStr);
        connect(group, &CPanelGroup::sigRunningOrders, this, &CUiManager::slotRunningOrders);
    });
}

CUiManager::~CUiManager()
{
    m_pTimer->stop();
    disconnect();
    // A group made after this point would otherwise run the hook on a destroyed manager.
    CPanelGroupCenter::setGroupHook(nullptr);
    if (CPanelGroupWindow* window = CPanelGroupCenter::getPanelGroup(0)->mainWindow()) {
        // Deletion is left to the event loop, so the window is not destroyed inside this call.
        window->deleteLater();
    }
}

void CUiManager::init()
{
    NLOG_DEBUG << "begin to init.";
    static_cast<IUiManager*>(this)->loadLayoutFromConfig();
    forEachGroup([](CPanelGroup* group) { group->showWindows(); });
    // Raised before the panels start, so isRunning() already answers true to code that runs during
    // their start.
    m_bRunning = true;
    forEachGroup([](CPanelGroup* group) { group->startPanels(); });
    // A second init() leaves a running timer in its rhythm; after stop() the timer is started
    // anew.
    if (!m_pTimer->isActive()) {
        m_pTimer->start(kTimerIntervalMs);
    }
    syncLists();
}

void CUiManager::loadLayoutFromConfig()
{
    NLOG_DEBUG << "Ui manager load layout from config begin.";
    QElapsedTimer total;
    total.start();
    // Without a user configuration no window is made here, but groups that already exist still
    // load below.
    if (const user::CUserConfig* config = user::GetCurrentUserConfig()) {
        for (auto it = config->m_mapLayout.cbegin(); it != config->m_mapLayout.cend(); ++it) {
            CPanelGroup* group = CPanelGroupCenter::getPanelGroup(it.key());
            // A group keeps the main window it has, so loading twice does not add a second one.
            if (group->mainWindow() == nullptr) {
                group->addWindow(new CMainWindow(it.key()));
            }
        }
    }
    NLOG_DEBUG << "Ui manager before panel groups load layout..." << static_cast<double>(total.elapsed());
    forEachGroup([](CPanelGroup* group) {
        QElapsedTimer step;
        step.start();
        group->loadAllWindows();
        const double windowsMs = static_cast<double>(step.elapsed());
        group->loadLayoutFromConfig();
        // The step clock is not restarted: 120 ms after the windows and 200 ms after the layout
        // give 80 ms for the layout and 200 ms in all.
        const double layoutMs = static_cast<double>(step.elapsed()) - windowsMs;
        NLOG_DEBUG << "PT! Panel group " << group->groupId() << " init time " << windowsMs + layoutMs
                   << " loadAllWindows time:= " << windowsMs << "msec."
                   << " loadLayoutFromConfig time:= " << layoutMs << "msec.";
    });
}

void CUiManager::stop()
{
    // Windows, last tick time and the version flag stay as they are, so a later init() does not
    // repeat the version query.
    m_bRunning = false;
    m_pTimer->stop();
}

void CUiManager::closeDockWindows()
{
    forEachGroup([](CPanelGroup* group) { group->closeWindows(); });
}

void CUiManager::showAllWindows()
{
    forEachGroup([](CPanelGroup* group) { group->showWindows(); });
}

void CUiManager::setLayoutEditable(bool editable)
{
    forEachGroup([editable](CPanelGroup* group) { group->setLayoutEditable(editable); });
}

void CUiManager::updateSkins(int a, int b)
{
    forEachGroup([a, b](CPanelGroup* group) { group->updatePanelSkins(a, b); });
}

CPanelGroupWindow* CUiManager::mainWindowOfDefaultGroup()
{
    return CPanelGroupCenter::getPanelGroup(0)->mainWindow();
}

void CUiManager::notifyLayoutChanging()
{
    forEachGroup([](CPanelGroup* group) { group->notifyLayoutChanging(); });
}

void CUiManager::refresh()
{
    forEachGroup([](CPanelGroup* group) { group->refreshPanels(); });
}

void CUiManager::loadAccountGroupSettings()
{
    forEachGroup([](CPanelGroup* group) { group->loadAccountGroupSettings(); });
}

void CUiManager::saveLayoutToConfig()
{
    forEachGroup([](CPanelGroup* group) { group->saveLayoutToConfig(); });
}

void CUiManager::slotBasketSettingChangedStr(QString text)
{
    // Every group's basket handler is empty; nothing reaches the panels.
    Q_UNUSED(text);
}

void CUiManager::slotRunningOrders(int count)
{
    Q_UNUSED(count);
}

void CUiManager::slotTimeout()
{
    if (!m_bRunning) {
        return;
    }
    const double now = nowSeconds();
    const double last = m_mapLastTick.value(kTickTimerId, 0.0);
    // With a last tick at 10.0, a beat at 10.5 gives -0.5 and is skipped, while 11.0 gives 0 and
    // ticks. The small tolerance accepts a second that rounding made a hair too short.
    if (now - last - 1.0 >= -1e-10) {
        // The present time is stored, not the last one plus a second, so missed seconds are not
        // made up: after 10.0 a late beat at 13.2 gives one tick, and the next is due from 14.2.
        m_mapLastTick[kTickTimerId] = now;
        forEachGroup([](CPanelGroup* group) { group->timerTick(kTickTimerId); });
    }
    if (!m_bVersionRequested) {
        // Set before the call, so a timeout that gets in while the query runs does not ask again;
        // a failed query is not repeated either.
        m_bVersionRequested = true;
        versionQuery();
    }
}

void CUiManager::slotSetRemindTask(bool bSet, QString popTitle)
{
    Q_UNUSED(bSet);
    Q_UNUSED(popTitle);
}

void CUiManager::versionQuery()
{
    // A given service replaces the business center's client entirely. With neither present the
    // request is silently dropped.
    if (m_services.versionQuery) {
        m_services.versionQuery();
        return;
    }
    if (auto facade = bussiness::CBussinessCenter::getInstance()->getProxyClient()) {
        facade->VerUpgrade();
    }
}

void CUiManager::syncLists()
{
    if (m_services.syncLists) {
        m_services.syncLists();
        return;
    }
    if (auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient()) {
        proxy->SyncListsFromServer();
    }
}

double CUiManager::nowSeconds() const
{
    return m_services.clockSeconds ? m_services.clockSeconds() : utils::GetTickCountSec();
}

}  // namespace norva::pylon::ui
