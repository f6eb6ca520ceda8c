#include "application/application.h"

#include <clocale>

#include "bussiness/meta_types.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "configure/load_warnings.h"
#include "core/UiCore/utils/app_path.h"
#include "network/engine/net_engine.h"
#include "platform/process_signals.h"

namespace norva::pylon::main {

namespace {

constexpr const char* kInstanceKey = "norva_pylon";

UiStartupHooks& uiStartupHooks()
{
    static UiStartupHooks s_hooks;
    return s_hooks;
}

}  // namespace

void setUiStartupHooks(UiStartupHooks hooks)
{
    uiStartupHooks() = std::move(hooks);
}

CApplication::CApplication(int& argc, char** argv) : CSingleInstanceApp(argc, argv, kInstanceKey)
{
    // Qt applied the system locale; printf-style numbers in keys and texts need "1.500000".
    std::setlocale(LC_NUMERIC, "C");
    // A second start only hands over: it must not load anything or write into the first one's log.
    if (!isRunning()) {
        init();
    }
}

CApplication::~CApplication()
{
    if (!m_bInitialized) {
        return;
    }
    NLOG_INFO << "Norva_pylon quit";
    // The loops' threads post to objects that go away with the application.
    if (event_wrap::CEvLoop* loops = utils::CSingletonT<utils::CNetEngine>::getInstance()->GetEvLoop()) {
        loops->Release();
    }
    logutils::norva_logger::instance().shutdown();
}

void CApplication::guardTaken()
{
    init();
}

void CApplication::init()
{
    if (m_bInitialized) {
        return;
    }
    m_bInitialized = true;
    platform::installQuitSignals(this, [this](int signalNumber) { quitOnSignal(signalNumber); });
    setApplicationName("NorvaPylon");
    setApplicationVersion("1.0.0");
    setOrganizationName("Norva Holdings Group");
    // The network engine and the log read the system configuration, so it is loaded first.
    m_pConfigureMgr = cfg::CConfigureMgr::getInstance();
    m_pConfigureMgr->initItems(uicore::appPath(5).toUtf8().toStdString());
    const cfg::CSystemConfigureItem* system = m_pConfigureMgr->getSystemItem();
    utils::CSingletonT<utils::CNetEngine>::getInstance()->Start(system->getEventPollWorks(),
                                                                system->getThreadPoolWorks());
    initLog();
    cfg::flushLoadWarnings();
    initFont();
    initResource();
    utils::InitMessageTypeRegistry();
    connect(this, &CSingleInstanceApp::messageAvailable, this, &CApplication::slotMessageAvailable);
}

void CApplication::initFont()
{
    if (uiStartupHooks().initFont) {
        uiStartupHooks().initFont();
    }
}

void CApplication::initResource()
{
    if (uiStartupHooks().initResource) {
        uiStartupHooks().initResource();
    }
    // On every path, with or without a skin.
    bussiness::registerMetaTypes();
}

void CApplication::quitOnSignal(int signalNumber)
{
    NLOG_NOTICE << "signal " << signalNumber << " received; quitting";
    quit();
}

void CApplication::slotMessageAvailable(const QString& message)
{
    NLOG_INFO << "message from a second start: " << message;
}

}  // namespace norva::pylon::main
