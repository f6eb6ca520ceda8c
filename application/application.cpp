#include "application/application.h"

#include <QDialog>
#include <QDir>
#include <QThreadPool>

#include <algorithm>
#include <clocale>

#include "bussiness/bussiness_center.h"
#include "bussiness/meta_types.h"
#include "bussiness/services/i_local_storage_center.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/app_path.h"
#include "common/utils/encrypted_file.h"
#include "common/utils/program_version.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "configure/user_settings_file.h"
#include "configure/load_warnings.h"
#include "configure/settings_configure_item.h"
#include "configure/user/user_config.h"
#include "configure/user_configure_item.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "network/engine/net_engine.h"
#include "platform/private_files.h"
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

StartRoutineHooks& startRoutineHooks()
{
    static StartRoutineHooks s_hooks;
    return s_hooks;
}

void setStartRoutineHooks(StartRoutineHooks hooks)
{
    startRoutineHooks() = std::move(hooks);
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
    delete m_pLoginDialog;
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
    setApplicationVersion(utils::programVersion());
    setOrganizationName("Norva Holdings Group");
    // While a file sealed with the per-user pass phrase exists, one that can't be read (keyring
    // away) is never replaced by a new one.
    utils::FileCipherSettings cipher;
    cipher.sealedFiles = QStringList{QDir(uicore::appPath(1)).filePath(QLatin1String(cfg::CUserConfigureItem::kFileName)),
                          user::CUserConfig().userFilePath()};
    utils::configureFileCipher(cipher);
    // Folders and files an earlier version left readable by every local user.
    const int restricted = platform::makeTreePrivate(uicore::appPath(0));
    // The network engine and the log read the system configuration, so it is loaded first.
    m_pConfigureMgr = cfg::CConfigureMgr::getInstance();
    m_pConfigureMgr->initItems(uicore::appPath(5).toUtf8().toStdString());
    const cfg::CSystemConfigureItem* system = m_pConfigureMgr->getSystemItem();
    utils::CSingletonT<utils::CNetEngine>::getInstance()->Start(system->getEventPollWorks(),
                                                                system->getThreadPoolWorks());
    // Qt's own pool (it splits large image conversions) takes the configured size too instead of
    // a thread per core: at one it converts on the calling thread and starts no thread at all.
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(1, system->getThreadPoolWorks()));
    initLog();
    if (restricted > 0) {
        NLOG_NOTICE << restricted << " files and folders of the data folder made the user's alone";
    }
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

bool CApplication::go()
{
    auto* center = bussiness::CBussinessCenter::getInstance();
    center->Init();
    if (auto local = center->getLocalStorageCenter()) {
        local->InitTaskQueue();
    } else {
        NLOG_INFO << "no local market-data cache; its task queue is skipped";
    }
    const StartRoutineHooks& hooks = startRoutineHooks();
    if (hooks.createWebPopup) {
        hooks.createWebPopup();
        NLOG_INFO << "web popup created";
    } else {
        NLOG_INFO << "no web popup in this build; skipped";
    }
    if (hooks.createLoginDialog) {
        m_pLoginDialog = hooks.createLoginDialog();
    }
    if (m_pLoginDialog.isNull()) {
        NLOG_ERR << "no login dialog registered; the program can't log in";
        return false;
    }
    NLOG_DEBUG << "LoginDialog init complete...";
    const int result = m_pLoginDialog->exec();
    if (result != QDialog::Accepted) {
        NLOG_INFO << "login dialog ended with " << result << " without a login";
        return false;
    }
    startAfterLogin();
    return true;
}

void CApplication::startAfterLogin()
{
    m_bLoggedIn = true;
    auto* center = bussiness::CBussinessCenter::getInstance();
    if (auto local = center->getLocalStorageCenter()) {
        local->InitStrategies();
    } else {
        NLOG_INFO << "no local market-data cache; its strategies are skipped";
    }
    openUserSettings();
    utils::CSingletonT<user::CUserManager>::getInstance()->initConfigs();
    user::GetCurrentUserConfig()->load(QString());
    const StartRoutineHooks& hooks = startRoutineHooks();
    const cfg::CUserConfigureItem* users = m_pConfigureMgr != nullptr ? m_pConfigureMgr->getUserItem() : nullptr;
    if (hooks.setLanguage && users != nullptr) {
        hooks.setLanguage(users->getLanguage());
    }
    center->ReloadErrorMap();
    if (hooks.initUi) {
        hooks.initUi();
    } else {
        NLOG_ERR << "no user interface registered; no main window";
    }
    runDueDiligence();
}

void CApplication::openUserSettings()
{
    QString premobile;
    if (auto dataCenter = bussiness::CBussinessCenter::getInstance()->getDataCenter()) {
        if (auto user = dataCenter->getUserData(std::string())) {
            if (auto profile = user->getAccountInfo()) {
                premobile = QString::fromStdString(profile->premobile());
            }
        }
    }
    cfg::openUserSettings(premobile);
}

void CApplication::runDueDiligence()
{
    auto dataCenter = bussiness::CBussinessCenter::getInstance()->getDataCenter();
    auto user = dataCenter ? dataCenter->getUserData(std::string()) : nullptr;
    if (!user || !user->getLoginToken()) {
        return;
    }
    auto profile = user->getAccountInfo();
    if (!profile || !profile->isneedduediligence()) {
        return;
    }
    const StartRoutineHooks& hooks = startRoutineHooks();
    QDialog* dialog = hooks.createDueDiligenceDialog ? hooks.createDueDiligenceDialog() : nullptr;
    if (dialog == nullptr) {
        NLOG_INFO << "due diligence asked for, but no dialog is registered; skipped";
        return;
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    delete dialog;
}

void CApplication::quitOnSignal(int signalNumber)
{
    NLOG_NOTICE << "signal " << signalNumber << " received; quitting";
    m_bQuitBySignal = true;
    setQuitting();
    if (m_bLoggedIn && startRoutineHooks().releaseForQuit) {
        // The same release and save steps as the close button; each is bounded by its own time-outs.
        startRoutineHooks().releaseForQuit();
    }
    // Ends every running loop, a modal login dialog's too.
    quit();
}

void CApplication::slotMessageAvailable(const QString& message)
{
    NLOG_INFO << "message from a second start: " << message;
    if (m_bLoggedIn) {
        if (startRoutineHooks().showAllWindows) {
            startRoutineHooks().showAllWindows();
        }
    } else if (!m_pLoginDialog.isNull()) {
        m_pLoginDialog->showNormal();
        m_pLoginDialog->raise();
        m_pLoginDialog->activateWindow();
    }
}

}  // namespace norva::pylon::main
