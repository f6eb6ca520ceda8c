#include "ui/uiMain/main_window.h"

#include "application/single_instance_app.h"
#include "core/UiCore/Widgets/global_message_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <limits>

#include "base_msg_def.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/http_client_base/http_base.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/program_version.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "configure/user/user_config.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "network/engine/net_engine.h"
#include "platform/idle_time.h"
#include "ui/uiMain/main_menu_popup.h"
#include "ui/uiMain/main_side_bar.h"
#include "ui/uiMain/main_tool_bar.h"
#include "ui/uiMain/main_window_guards.h"
#include "ui/uiMain/main_window_hooks.h"
#include "ui/uiMain/page_create_factory.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/status_bar.h"
#include "ui/uiMain/ui_manager.h"

namespace norva::pylon::ui {

namespace {

constexpr int kToolBarHeight = 40;
constexpr int kMinWidth = 1480;
constexpr int kMinHeight = 728;
constexpr int kMsgCommand = 5;
constexpr int kMsgMenu = 4;
constexpr int kMsgTypedCode = 5000003;
constexpr int kMsgLabelClicked = 209;
constexpr int kConsumedId = 5000011;
constexpr int kSettingsButtonId = 30002;
constexpr int kCloseButtonId = 203;
constexpr int kDialogOkId = 102;
constexpr int kDialogApplyId = 104;
constexpr int kSettingSkin = 5000007;
constexpr int kSettingLanguage = 5000005;
constexpr int kUpgradeInstall = 20001;
constexpr int kUpgradeQuit = 20005;
constexpr int kUpgradeModeNew = 0;
constexpr int kUpgradeModeCurrent = 1;
constexpr int kSetPasswordKind = 11;
constexpr int kAgreementTimeoutMs = 10000;
constexpr std::int64_t kMinuteMs = 60000;
constexpr std::int64_t kHourMs = 3600000;

MainWindowServices& services()
{
    static MainWindowServices s_services;
    return s_services;
}

// True while the release steps close the windows of every group: those closes ask nothing.
bool g_bReleasing = false;
// The side-bar buttons come from the first window parameter of the process alone.
bool g_bNavigationApplied = false;

MainWindowSettings currentSettings()
{
    if (services().settings) {
        return services().settings();
    }
    MainWindowSettings settings;
    cfg::CConfigureMgr* config = cfg::CConfigureMgr::getInstance();
    if (cfg::CSettingsConfigureItem* user = config->getSettingsItem()) {
        settings.autoLocked = user->getAutoLocked();
        settings.autoLockedMinutes = user->getAutoLockedTime();
    }
    if (const cfg::CSystemConfigureItem* system = config->getSystemItem()) {
        settings.exitPcHours = system->getExitPcTime();
        settings.hkVersion = system->getHkVersion();
    }
    if (const cfg::CUserConfigureItem* users = config->getUserItem()) {
        settings.language = users->getLanguage();
    }
    return settings;
}

std::int64_t idleMs()
{
    return services().idleMs ? services().idleMs() : platform::userIdleMs();
}

int askQuestion(QWidget* parent, const QString& title, const QString& text)
{
    if (services().askQuestion) {
        return services().askQuestion(parent, title, text);
    }
    return uicore::CMessageBox::question(parent, QStringLiteral("icon_quit"), title, text,
                                         uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel,
                                         uicore::CMessageBox::Ok);
}

int oneButtonBox(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                 const QString& caption)
{
    if (services().oneButtonBox) {
        return services().oneButtonBox(parent, iconKey, title, text, caption);
    }
    return uicore::CMessageBox::customButtons(parent, iconKey, title, text, caption, QString(), QString(), false);
}

// A modal window still shown at the end stays in Qt's modal list after the application has
// destroyed it, and the next window torn down reads it there (a crash after the last log line):
// the dialogs the release was asked from (a reset's notice over the settings) are hidden first,
// which also ends their loops.
void hideModalWindows()
{
    for (int i = 0; i < 64; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        NLOG_DEBUG << "release: hiding the modal window " << modal->metaObject()->className();
        modal->hide();
    }
}

void exitEventLoop(int code)
{
    if (services().exitEventLoop) {
        services().exitEventLoop(code);
    } else {
        QCoreApplication::exit(code);
    }
}

std::shared_ptr<proxy::CProxyClient> facade()
{
    return bussiness::CBussinessCenter::getInstance()->getProxyClient();
}

cfg::CUserConfigureItem* savedUsers()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem();
}

// The agreements come over https; plain http only where the link rule allows it (loopback, or
// the development setting).
bool agreementAddressAllowed(const QUrl& url, bool allowPlainHttp)
{
    const QString scheme = url.scheme().toLower();
    if (url.host().isEmpty()) {
        return false;
    }
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && http::PlainLinkAllowed(url.toString().toStdString(), allowPlainHttp));
}

// One release step, timed in the debug log.
template <typename Step>
void timedStep(const char* text, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    NLOG_DEBUG << text << static_cast<double>(timer.elapsed()) << "msec.";
}

}  // namespace

void CMainWindow::setServices(MainWindowServices newServices)
{
    services() = std::move(newServices);
}

void CMainWindow::forgetNavigationForTests()
{
    g_bNavigationApplied = false;
}

CMainWindow::CMainWindow(int groupId, QWidget* parent) : CPanelGroupWindow(groupId, parent)
{
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    if (const auto login = facade()) {
        connect(login.get(), &proxy::CProxyClient::sigLoginStatus, this, &CMainWindow::slotLoginStatus);
        connect(login.get(), &proxy::CProxyClient::sigSetPassWord, this, &CMainWindow::slotShowSetPwdStatus);
        if (const auto middle = login->getZhongTaiHttpClient()) {
            connect(middle.get(), &zhongtai::IZhongTaiHttpClient::NewDeviceLoginsignal, this,
                    &CMainWindow::slotNewDeviceLogin);
        }
    }
    buildContent();
    connect(this, &CMainWindow::sigUpdate, this, &CMainWindow::slotUpdate);
    connect(this, &CMainWindow::sigSettingDataChanged, m_pStatusBar, &CStatusBar::slotUpdateSettingsData);
    connect(this, &CMainWindow::sigSettingDataChanged, this, &CMainWindow::slotSettingDataChanged);
    connectServices();
    startIdleTimers();
    setObjectName(QStringLiteral("MainWnd"));
    // The task bar's name of the window, as its tool bar shows it.
    setWindowTitle(tr("Norva Pylon"));
    if (const auto login = facade()) {
        if (const auto middle = login->getZhongTaiHttpClient()) {
            middle->NotifyNewDeviceLogin();
        }
    }
}

CMainWindow::~CMainWindow()
{
    m_versionSubscription.reset();
    delete m_pSettingsPage.data();
    delete m_pUpdatePage.data();
}

void CMainWindow::buildContent()
{
    setMinimumSize(kMinWidth, kMinHeight);
    auto* uiRes = uicore::CUIResMgr::getInstance();
    // The page stack takes the window's area from the base's content widget.
    setContentWidget(nullptr);
    m_pStack = new QStackedLayout(this);
    m_pStack->setStackingMode(QStackedLayout::StackAll);
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pMaskPage = new uicore::CImageWidget(QStringLiteral("panel_raduis_bg_mask"), 18, 20, 18, 20, this);
    m_pStack->addWidget(m_pMaskPage);
    QWidget* overlay = m_pMaskPage->createHelpOverlay(0, QStringLiteral("panel_raduis_bg_mask"), 18, 20, 18, 20, 0,
                                                      QString());
    if (overlay != nullptr) {
        overlay->resize(m_pMaskPage->size());
        overlay->hide();
    }
    m_pContentPage = new uicore::CImageWidget(QStringLiteral("img_border"), 2, 4, 2, 4, this);
    m_pStack->addWidget(m_pContentPage);

    m_pToolBar = new CMainToolBar(kToolBarHeight, true, m_pContentPage);
    m_pSideBar = new CMainSideBar(m_pContentPage);
    m_pSideBar->setFixedWidth(uiRes->size(QStringLiteral("siz_side_bar_width")));
    m_pStatusBar = new CStatusBar(m_pContentPage);
    m_pStatusBar->setFixedHeight(uiRes->size(QStringLiteral("siz_status_bar_height")));
    QWidget* dockRoot = rootPanel();
    dockRoot->setParent(m_pContentPage);
    m_pUpdatePage = CPageCreateFactory::getInstance()->createPage(CPageCreateFactory::PageUpgrade, nullptr);

    auto* inner = new QVBoxLayout;
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 4, 0);
    inner->addWidget(dockRoot, 1);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pToolBar);
    column->addLayout(inner, 1);
    column->addWidget(m_pStatusBar);
    auto* row = new QHBoxLayout(m_pContentPage);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pSideBar);
    row->addLayout(column, 1);

    m_pStack->setCurrentWidget(m_pContentPage);
    m_bFirstVersionPending = true;
}

void CMainWindow::connectServices()
{
    auto dataCenter = bussiness::CBussinessCenter::getInstance()->getDataCenter();
    if (!dataCenter) {
        NLOG_WARN << "main window: no data center, no version records";
        return;
    }
    auto relay = datacenter::CGuiRecordRelay::create();
    connect(relay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdate(record); });
    const int typeId = utils::GetMessageTypeId(std::make_shared<norva::base::VersionMsg>());
    auto handle = dataCenter->getGlobalData()->subscribe(typeId, std::string(),
                                                         datacenter::CGuiRecordRelay::callbackFor(relay));
    // The handle keeps the subscription and the relay; both go with the window.
    m_versionSubscription = std::make_shared<std::pair<datacenter::RecordHandle, std::shared_ptr<datacenter::CGuiRecordRelay>>>(
        std::move(handle), std::move(relay));
}

void CMainWindow::startIdleTimers()
{
    const MainWindowSettings settings = currentSettings();
    m_pLockTimer = new QTimer(this);
    m_pLockTimer->setObjectName(QStringLiteral("CMainWindow"));
    connect(m_pLockTimer, &QTimer::timeout, this, &CMainWindow::slotMonitorTimeout);
    if (settings.autoLocked != 0 && settings.autoLockedMinutes > 0) {
        m_pLockTimer->start(static_cast<int>(settings.autoLockedMinutes * kMinuteMs));
    }
    m_pExitTimer = new QTimer(this);
    m_pExitTimer->setObjectName(QStringLiteral("ExitAppTimer"));
    connect(m_pExitTimer, &QTimer::timeout, this, &CMainWindow::slotExitPcTimeout);
    const std::int64_t exitMs = settings.exitPcHours * kHourMs;
    if (exitMs > 0 && exitMs <= std::numeric_limits<int>::max()) {
        m_pExitTimer->start(static_cast<int>(exitMs));
    }
}

QWidget* CMainWindow::currentStackPage() const
{
    return m_pStack->currentWidget();
}

QWidget* CMainWindow::lockMaskPage() const
{
    return m_pMaskPage;
}

QWidget* CMainWindow::contentPage() const
{
    return m_pContentPage;
}

int CMainWindow::showPage(int kind, QPointer<uicore::CCommonDialog>& slot)
{
    if (slot.isNull()) {
        slot = CPageCreateFactory::getInstance()->createPage(kind, this);
        if (slot.isNull()) {
            NLOG_INFO << "no page of kind " << kind << " registered";
            return -1;
        }
        if (kind == CPageCreateFactory::PagePrivacyPolicy || kind == CPageCreateFactory::PageServiceAgreement) {
            fetchAgreement(kind, slot.data());
        }
    }
    if (slot->isVisible()) {
        slot->activateWindow();
        return 0;
    }
    slot->setWindowModality(Qt::ApplicationModal);
    int result = slot->exec();
    if (!slot.isNull() && (kind == CPageCreateFactory::PagePrivacyPolicy ||
                           kind == CPageCreateFactory::PageServiceAgreement)) {
        fetchAgreement(kind, slot.data());
    }
    return result;
}

void CMainWindow::fetchAgreement(int kind, uicore::CCommonDialog* page)
{
    const bool privacy = kind == CPageCreateFactory::PagePrivacyPolicy;
    const MainWindowSettings settings = currentSettings();
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    std::string address;
    if (system != nullptr) {
        address = privacy ? (settings.language == 1 ? system->getPrivacyPolicyHk() : system->getPrivacyPolicy())
                          : (settings.language == 1 ? system->getServiceAgreementHk() : system->getServiceAgreement());
    }
    page->setTitle(privacy ? tr("隐私政策") : tr("服务协议"));
    const QUrl url(QString::fromStdString(address));
    if (!agreementAddressAllowed(url, system != nullptr && system->getAllowPlainHttp())) {
        NLOG_ERR << "agreement address refused: " << QString::fromStdString(address);
        if (auto* agreement = dynamic_cast<IAgreementPage*>(page)) {
            agreement->setAgreementFailure(tr("地址不是 https"));
        }
        return;
    }
    // Asynchronous: the GUI thread never waits for the agreement's server.
    if (m_pAgreementNetwork == nullptr) {
        m_pAgreementNetwork = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kAgreementTimeoutMs);
    QNetworkReply* reply = m_pAgreementNetwork->get(request);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(kAgreementTimeoutMs);
    QPointer<uicore::CCommonDialog> target(page);
    connect(reply, &QNetworkReply::finished, this, [reply, target] {
        reply->deleteLater();
        auto* agreement = dynamic_cast<IAgreementPage*>(target.data());
        if (reply->error() == QNetworkReply::NoError) {
            if (agreement != nullptr) {
                agreement->setAgreementContent(QString::fromUtf8(reply->readAll()));
            }
            return;
        }
        NLOG_WARN << "agreement fetch failed: " << reply->errorString();
        if (agreement != nullptr) {
            // Only the deadlines cancel.
            agreement->setAgreementFailure(reply->error() == QNetworkReply::OperationCanceledError
                                               ? tr("超时")
                                               : pageFetchFailure(*reply));
        }
    });
}

void CMainWindow::selectNavigation(int id)
{
    // The MT5 login mask is the MT5 screen before its account is logged in: same button.
    m_pSideBar->setCheckedId(id == client::MT5_MASK ? client::MT5_TYPE : id);
}

int CMainWindow::navigationTarget(int type)
{
    if (type != client::MT5_TYPE) {
        return type;
    }
    const auto dataCenter = bussiness::CBussinessCenter::getInstance()->getDataCenter();
    return dataCenter && dataCenter->hasLoggedInFxAccount() ? client::MT5_TYPE : client::MT5_MASK;
}

void CMainWindow::applyWindowParam(const QString& navigation)
{
    if (!g_bNavigationApplied) {
        g_bNavigationApplied = true;
        for (const QString& item : navigation.split(',')) {
            if (item.isEmpty()) {
                continue;
            }
            const QStringList parts = item.split('-');
            if (parts.size() < 5) {
                continue;
            }
            m_pSideBar->addMenuButton(parts[2], parts[0].toInt(), parts[1].toInt() != 0, parts[4]);
        }
        m_pSideBar->retranslateUi();
        m_pSideBar->relayoutButtons();
        // The text's selection is the first start's page; the bar marks the page shown (a start on
        // another saved page would leave its button unmarked and the marked one dead).
        if (group() != nullptr) {
            selectNavigation(static_cast<int>(group()->currentTradeType()));
        }
    }
    CPanelGroupWindow::applyWindowParam(navigation);
}

void CMainWindow::setConnectState(int state, const QString& reason)
{
    m_pStatusBar->setConnectState(state, reason);
}

void CMainWindow::retranslateUi()
{
    m_pToolBar->retranslateUi();
    m_pSideBar->retranslateUi();
    m_pStatusBar->retranslateUi();
    for (QWidget* widget : {m_pMenuPopup.data(), static_cast<QWidget*>(m_pSettingsPage.data()),
                            static_cast<QWidget*>(m_pUpdatePage.data()), static_cast<QWidget*>(m_pPrivacyPage.data()),
                            static_cast<QWidget*>(m_pAgreementPage.data())}) {
        if (auto* base = dynamic_cast<uicore::CBaseWidget*>(widget)) {
            base->retranslateUi();
        } else if (auto* dialog = dynamic_cast<uicore::CBaseDialog*>(widget)) {
            dialog->retranslateUi();
        }
    }
    retranslateKeyboardAssistant();
    CPanelGroupWindow::retranslateUi();
}

void CMainWindow::updateSkin(int a, int b)
{
    auto* uiRes = uicore::CUIResMgr::getInstance();
    uiRes->loadFontScheme(a, b);
    m_pSideBar->setFixedWidth(uiRes->size(QStringLiteral("siz_side_bar_width")));
    m_pSideBar->updateSkin(a, b);
    m_pToolBar->setFixedHeight(uiRes->size(QStringLiteral("siz_top_bar_height")));
    m_pStatusBar->setFixedHeight(uiRes->size(QStringLiteral("siz_status_bar_height")));
    CUiManager::getInstance()->updateSkins(a, b);
    updateSkin();
    noteSkinnedTradeType();
    update();
}

void CMainWindow::updateSkin()
{
    CPanelGroupWindow::updateSkin();
    if (uicore::CDockPanel* root = rootPanel()) {
        root->updateSkin();
    }
}

void CMainWindow::noteSkinnedTradeType()
{
    if (group() != nullptr) {
        uicore::CUIResMgr::getInstance()->noteSkinnedTradeType(static_cast<int>(group()->currentTradeType()));
    }
}

void CMainWindow::slotSettingDataChanged(int nType, int nValue)
{
    Q_UNUSED(nValue);
    if (nType == kSettingSkin) {
        updateSkin();
        noteSkinnedTradeType();
        update();
    } else if (nType == kSettingLanguage) {
        retranslateUi();
        bussiness::CBussinessCenter::getInstance()->ReloadErrorMap();
    }
}

void CMainWindow::maximizeOnScreen(int screen)
{
    CPanelGroupWindow::maximizeOnScreen(screen);
    m_pToolBar->setMaximizeImage(QStringLiteral("img_Sys_Restore_4State_btn"));
    if (m_bPasswordPromptShown) {
        return;
    }
    const auto login = facade();
    if (!login || !login->isNeedSetPassword()) {
        return;
    }
    m_bPasswordPromptShown = true;
    const SetPasswordPageMaker& maker = mainWindowDialogs().setPasswordPage;
    if (!maker) {
        NLOG_INFO << "the user must set a password, but no set-password page is registered";
        return;
    }
    m_pSetPwdPage = maker(this);
    if (!m_pSetPwdPage.isNull()) {
        m_pSetPwdPage->exec();
    }
}

void CMainWindow::restoreGeometry(const QRect& rect)
{
    CPanelGroupWindow::restoreGeometry(rect);
    m_pToolBar->setMaximizeImage(QStringLiteral("img_Sys_Max_4State_btn"));
}

void CMainWindow::slotShowSetPwdStatus(int nErr, QString description)
{
    if (nErr == 0) {
        uicore::CMessageBox::information(this, QString(), tr("提示"), tr("设置密码成功"), uicore::CMessageBox::Ok);
        return;
    }
    if (m_pSetPwdPage.isNull()) {
        return;
    }
    if (auto* page = dynamic_cast<ISetPasswordPage*>(m_pSetPwdPage.data())) {
        page->showSetPasswordError(description);
    }
    m_pSetPwdPage->exec();
}

void CMainWindow::slotSaftySettingChanged()
{
    const MainWindowSettings settings = currentSettings();
    if (settings.autoLocked != 0 && settings.autoLockedMinutes > 0) {
        m_pLockTimer->start(static_cast<int>(settings.autoLockedMinutes * kMinuteMs));
    } else {
        m_pLockTimer->stop();
    }
}

void CMainWindow::slotNewDeviceLogin(QString platform)
{
    oneButtonBox(this, QString(), tr("提示"),
                 tr("由于您已在其它设备(%1)登录，本设备中的付费实时行情均已降级处理，如需恢复，请退出软件后重新登录。")
                     .arg(platform),
                 tr("我知道了"));
}

void CMainWindow::mousePressEvent(QMouseEvent* event)
{
    if (!m_pMenuPopup.isNull() && m_pMenuPopup->isVisible()) {
        m_pMenuPopup->hide();
    }
    if (isKeyboardAssistantOpen()) {
        hideKeyboardAssistantUnlessFocused();
    }
    CPanelGroupWindow::mousePressEvent(event);
}

bool CMainWindow::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == kMsgCommand) {
        if (w == kSettingsButtonId) {
            toggleMenuPopup();
        } else if (w == kCloseButtonId) {
            m_nCloseReason = kReasonQuit;
        } else if (w <= 4) {
            QElapsedTimer timer;
            timer.start();
            changeTradeTypeIfDifferent(navigationTarget(static_cast<int>(w)));
            NLOG_DEBUG << " type:" << w << " time = " << static_cast<double>(timer.elapsed()) << "msec.";
        } else if (w == kDialogOkId || w == kDialogApplyId) {
            const MainWindowSettings settings = currentSettings();
            if (settings.autoLocked != 0 && settings.autoLockedMinutes > 0) {
                m_pLockTimer->start(static_cast<int>(settings.autoLockedMinutes * kMinuteMs));
            }
        }
    } else if (code == kMsgMenu) {
        onMenuCommand(w);
    } else if (code == kMsgTypedCode && !text.isEmpty()) {
        onTypedCode(text);
    } else if (code == kMsgLabelClicked && w == static_cast<std::uint32_t>(CStatusBar::kTickerId)) {
        const QString title = text.simplified();
        if (!title.isEmpty()) {
            if (const NoticesDialogMaker& maker = mainWindowDialogs().noticesDialog) {
                QDialog* dialog = maker(this, title);
                if (dialog != nullptr) {
                    dialog->exec();
                    delete dialog;
                }
            } else {
                NLOG_INFO << "no notices dialog registered";
            }
        }
    }
    if (w == kConsumedId) {
        return true;
    }
    return CPanelGroupWindow::handleMsg(code, w, l, text, data);
}

void CMainWindow::toggleMenuPopup()
{
    if (m_pMenuPopup.isNull()) {
        m_pMenuPopup = createMainMenuPopup(this);
        m_pMenuPopup->hide();
        m_pMenuPopup->resize(kMainMenuWidth, kMainMenuHeight);
    }
    if (m_pMenuPopup->isVisible()) {
        m_pMenuPopup->hide();
        return;
    }
    const QPoint pos = mainMenuPopupPos(m_pSideBar->settingsButtonPos(), m_pSideBar->width(), height(),
                                        m_pMenuPopup->height());
    m_pMenuPopup->raise();
    m_pMenuPopup->move(pos);
    m_pMenuPopup->show();
    m_pMenuPopup->setFocus();
}

void CMainWindow::onMenuCommand(std::uint32_t id)
{
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    switch (id) {
        case MenuSystemSettings:
            showPage(CPageCreateFactory::PageSettings, m_pSettingsPage);
            break;
        case MenuVersionUpdate:
            m_bManualVersionCheck = true;
            if (const auto login = facade()) {
                login->VerUpgrade(this, [this](int result) { versionCheckDone(result); });
            }
            break;
        case MenuHelpCenter:
            if (system != nullptr) {
                openConfiguredUrl(currentSettings().language == 1 ? system->getHelpCenterHk() : system->getHelpCenter());
            }
            break;
        case MenuPrivacyPolicy:
            showPage(CPageCreateFactory::PagePrivacyPolicy, m_pPrivacyPage);
            break;
        case MenuServiceAgreement:
            showPage(CPageCreateFactory::PageServiceAgreement, m_pAgreementPage);
            break;
        case MenuSettingExplain:
            if (system != nullptr) {
                openConfiguredUrl(system->getSettingExplain());
            }
            break;
        case MenuAboutNorva:
            if (system != nullptr) {
                openConfiguredUrl(system->getSettingAboutNV());
            }
            break;
        case MenuSwitchAccount:
            m_nCloseReason = kReasonSwitchAccount;
            if (cfg::CUserConfigureItem* users = savedUsers()) {
                users->setChangeUser(true);
            }
            close();
            break;
        case MenuQuit:
            m_nCloseReason = kReasonQuit;
            close();
            break;
        default:
            break;
    }
}

void CMainWindow::versionCheckDone(int result)
{
    // A taken answer comes as a version record through slotUpdate; a failed check brings none.
    if (result == 0 || !m_bManualVersionCheck) {
        return;
    }
    m_bManualVersionCheck = false;
    NLOG_WARN << "version check failed: " << result;
    oneButtonBox(this, QString(), tr("提示"), tr("版本检查失败,请稍后重试"), tr("确定"));
}

void CMainWindow::openConfiguredUrl(const std::string& url)
{
    if (url.empty()) {
        NLOG_WARN << "no address configured for this menu entry";
        return;
    }
    uicore::openExternalUrl(QUrl(QString::fromStdString(url)));
}

void CMainWindow::onTypedCode(const QString& text)
{
    const QStringList parts = text.split('|');
    if (parts.size() != 2) {
        return;
    }
    std::shared_ptr<google::protobuf::Message> instrument;
    if (auto dataCenter = bussiness::CBussinessCenter::getInstance()->getDataCenter()) {
        if (auto contracts = dataCenter->getContractData()) {
            instrument = contracts->findInstrumentByKey((parts[0] + '_' + parts[1]).toStdString());
        }
    }
    changeTradeType(client::TRADE_TYPE);
    emit sigDataChange(instrument);
}

// ---- the guards ----

void CMainWindow::runReleaseSteps(bool exitWithRestart)
{
    g_bReleasing = true;
    // From here the program ends: the links closing are no loss to announce, and a second start
    // waits for this one instead of being handed over.
    CPanelGroupWindow::setClosing();
    if (auto* app = qobject_cast<CSingleInstanceApp*>(QCoreApplication::instance())) {
        app->setQuitting();
    }
    hideModalWindows();
    timedStep(" CBussinessCenter Release time = ", [] {
        if (services().releaseBusiness) {
            services().releaseBusiness();
        } else {
            bussiness::CBussinessCenter::getInstance()->Close();
        }
    });
    CUiManager* manager = CUiManager::getInstance();
    timedStep(" CUiManager stop time = ", [manager] { manager->stop(); });
    timedStep(" CUiManager saveLayoutToConfig time = ", [manager] {
        static_cast<IUiManager*>(manager)->saveLayoutToConfig();
        // The layout lives in memory until the user manager writes the file.
        utils::CSingletonT<user::CUserManager>::getInstance()->slot_saveConfig();
    });
    timedStep(" CUiManager closeDockWindows time = ", [manager] { manager->closeDockWindows(); });
    // The chart data server is not part of this build; its release has nothing to do.
    timedStep(" CQuoteHttpServer Release time = ", [] {});
    if (exitWithRestart) {
        m_nCloseReason = 0;
        timedStep(" qApp exit time = ", [] { exitEventLoop(kReasonSwitchAccount); });
    }
    timedStep(" CNetEngine Release time = ", [] {
        if (services().releaseNetEngine) {
            services().releaseNetEngine();
        } else if (event_wrap::CEvLoop* loops = utils::CSingletonT<utils::CNetEngine>::getInstance()->GetEvLoop()) {
            loops->Release();
        }
    });
    g_bReleasing = false;
}

void CMainWindow::quitWithoutQuestion()
{
    if (g_bReleasing || CPanelGroupWindow::isClosing()) {
        return;
    }
    m_nCloseReason = kReasonQuit;
    runReleaseSteps(false);
    m_nCloseReason = 0;
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (m_bLoginExpired || g_bReleasing) {
        CPanelGroupWindow::closeEvent(event);
        return;
    }
    // A close from the window manager (Alt+F4, the task bar) is a quit.
    if (m_nCloseReason == 0) {
        m_nCloseReason = kReasonQuit;
    }
    int answer = 0;
    switch (m_nCloseReason) {
        case kReasonSwitchAccount:
            answer = askQuestion(this, tr("切换账号"), tr("是否确定切换账号？"));
            break;
        case kReasonQuit:
            answer = askQuestion(this, tr("退出软件"), tr("是否确定退出软件？"));
            break;
        case kReasonIdleLogout:
            answer = uicore::CMessageBox::Ok;
            break;
        default:
            CPanelGroupWindow::closeEvent(event);
            return;
    }
    QElapsedTimer total;
    total.start();
    if (answer == uicore::CMessageBox::Ok) {
        const int reason = m_nCloseReason;
        runReleaseSteps(reason == kReasonSwitchAccount || reason == kReasonIdleLogout);
        event->accept();
        // A message still shown would keep the program running after its last window.
        uicore::CGlobalMessageDialog::instance()->close();
    } else {
        event->ignore();
    }
    m_nCloseReason = 0;
    NLOG_DEBUG << " All Release time = " << static_cast<double>(total.elapsed()) << "msec.";
}

void CMainWindow::slotLoginStatus(proxy::EProxyConnectionStatus eStatus, QString sDescription)
{
    Q_UNUSED(sDescription);
    if (static_cast<int>(eStatus) != 19 || m_bLoginExpired) {
        return;
    }
    if (m_bIdleLocked) {
        // The question would be answered 0 at once while the lock hides the boxes: ask after the unlock.
        m_bExpiredWhileLocked = true;
        return;
    }
    handleExpiredLogin();
}

void CMainWindow::handleExpiredLogin()
{
    m_bLoginExpired = true;
    const int answer = askQuestion(this, tr("登录已过期"), tr("是否重新登录？"));
    if (answer != uicore::CMessageBox::Ok) {
        m_bLoginExpired = false;
        return;
    }
    runReleaseSteps(true);
}

void CMainWindow::slotMonitorTimeout()
{
    m_pLockTimer->stop();
    const std::int64_t idle = idleMs();
    const MainWindowSettings settings = currentSettings();
    if (settings.autoLocked == 0 || settings.autoLockedMinutes <= 0) {
        return;
    }
    const std::int64_t period = settings.autoLockedMinutes * kMinuteMs;
    const IdleStep step = idleStep(period, idle);
    // Still locked (the dialog gave no unlock): the dialog comes again.
    if (step.act || m_bIdleLocked) {
        lockForIdle(period);
    }
    m_pLockTimer->start(static_cast<int>(step.nextMs));
}

void CMainWindow::lockForIdle(std::int64_t periodMs)
{
    Q_UNUSED(periodMs);
    const IdleLockDialogMaker& maker = mainWindowDialogs().idleLockDialog;
    if (!maker) {
        NLOG_INFO << "idle for the lock time, but no idle-lock dialog is registered; not locked";
        return;
    }
    m_pStack->setCurrentWidget(m_pMaskPage);
    uicore::CMessageBox::setAllHidden(true);
    m_bIdleLocked = true;
    QWidget* parent = m_pMaskPage->helpOverlay() != nullptr ? static_cast<QWidget*>(m_pMaskPage->helpOverlay())
                                                            : static_cast<QWidget*>(m_pMaskPage);
    QPointer<QDialog> dialog = maker(parent);
    const int result = dialog.isNull() ? 0 : dialog->exec();
    delete dialog.data();
    if (result != 1) {
        // Stays locked until a later unlock.
        return;
    }
    m_pStack->setCurrentWidget(m_pContentPage);
    uicore::CMessageBox::setAllHidden(false);
    m_bIdleLocked = false;
    if (m_bExpiredWhileLocked) {
        m_bExpiredWhileLocked = false;
        if (!m_bLoginExpired) {
            handleExpiredLogin();
        }
    }
}

void CMainWindow::slotExitPcTimeout()
{
    m_pExitTimer->stop();
    const std::int64_t idle = idleMs();
    const std::int64_t period = static_cast<std::int64_t>(currentSettings().exitPcHours) * kHourMs;
    if (period <= 0 || period > std::numeric_limits<int>::max()) {
        return;
    }
    const IdleStep step = idleStep(period, idle);
    if (step.act) {
        const int answer = oneButtonBox(this, QStringLiteral("icon_quit"), tr("提示"),
                                        tr("因您长时间未操作，为保护您的账号安全，请重新登录"), tr("确定"));
        if (answer == 0) {
            m_nCloseReason = kReasonIdleLogout;
            if (cfg::CUserConfigureItem* users = savedUsers(); users != nullptr && users->isAutoLogin()) {
                users->setChangeUser(true);
            }
            close();
        }
    }
    m_pExitTimer->start(static_cast<int>(step.nextMs));
}

void CMainWindow::slotUpdate(data::IMessagePtr dataPtr)
{
    if (currentSettings().hkVersion) {
        return;
    }
    auto version = std::dynamic_pointer_cast<norva::base::VersionMsg>(dataPtr);
    if (!version) {
        return;
    }
    auto* page = dynamic_cast<IUpgradePage*>(m_pUpdatePage.data());
    const bool newer =
        isServerVersionNewer(QString::fromStdString(version->version()), QString::fromUtf8(utils::programVersion()));
    if (newer && version->needupgrade()) {
        if (page == nullptr) {
            NLOG_INFO << "a newer version " << QString::fromStdString(version->version())
                      << " is offered, but no update page is registered";
            return;
        }
        if (m_pUpdatePage->isVisible()) {
            m_pUpdatePage->activateWindow();
            return;
        }
        page->setUpgradeMode(kUpgradeModeNew);
        page->setVersionMessage(version);
        m_pUpdatePage->setWindowModality(version->forceupgrade() ? Qt::ApplicationModal : Qt::WindowModal);
        if (m_bFirstVersionPending && version->noticeupgrade()) {
            m_bFirstVersionPending = false;
            return;
        }
        const int result = m_pUpdatePage->exec();
        if (result == kUpgradeInstall) {
            exitEventLoop(10006);
        } else if (result == kUpgradeQuit) {
            exitEventLoop(0);
        }
        return;
    }
    if (m_bManualVersionCheck) {
        m_bManualVersionCheck = false;
        if (page == nullptr) {
            NLOG_INFO << "the version is current, but no update page is registered";
            return;
        }
        page->setUpgradeMode(kUpgradeModeCurrent);
        m_pUpdatePage->exec();
    }
}

}  // namespace norva::pylon::ui
