#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "ui/uiMain/panel_group_window.h"

class QCloseEvent;
class QNetworkAccessManager;
class QMouseEvent;
class QStackedLayout;
class QTimer;

namespace norva::pylon::uicore {
class CImageWidget;
}

namespace norva::pylon::ui {

class CMainSideBar;
class CMainToolBar;
class CStatusBar;

// The settings the guards read: the user's idle lock (on when non-zero, minutes) and the system
// configuration's idle logout (hours, 0 off) and Hong Kong build flag (no version check).
struct MainWindowSettings
{
    int autoLocked = 0;
    int autoLockedMinutes = 0;
    int exitPcHours = 0;
    bool hkVersion = false;
    int language = 0;  // of the current saved user
};

// What the main window calls outside itself; tests give fakes. An empty member uses the real one.
struct MainWindowServices
{
    std::function<std::int64_t()> idleMs;  // platform::userIdleMs
    // A question box (icon "icon_quit", Ok and Cancel); the button's value.
    std::function<int(QWidget* parent, const QString& title, const QString& text)> askQuestion;
    // A one-button message box; 0 for its button (also at once while boxes are suspended).
    std::function<int(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                      const QString& caption)>
        oneButtonBox;
    std::function<void(int code)> exitEventLoop;  // QCoreApplication::exit
    std::function<void()> releaseBusiness;        // CBussinessCenter::Close
    std::function<void()> releaseNetEngine;       // the network engine's loops
    std::function<MainWindowSettings()> settings;
};

// The top-level window of a panel group with what surrounds its dock area: the tool bar, the side
// bar, the status bar, the main menu and its pages, the commands of the message chain, and the
// guards that end or suspend the login (close with its exit codes, expired login, idle lock, idle
// logout, version check). GUI thread.
class CMainWindow : public CPanelGroupWindow
{
    Q_OBJECT

public:
    static constexpr int kReasonSwitchAccount = 10008;
    static constexpr int kReasonQuit = 10009;
    static constexpr int kReasonIdleLogout = 10010;

    static void setServices(MainWindowServices services);
    // The side-bar buttons come from the process's first window parameter alone; a main window
    // made afterwards in the same process takes them from its own first one again. Tests only.
    static void forgetNavigationForTests();

    explicit CMainWindow(int groupId = 0, QWidget* parent = nullptr);
    ~CMainWindow() override;

    // Creates the page of the kind in the slot on first use and runs it modally; -1 when the
    // factory has no such page.
    int showPage(int kind, QPointer<uicore::CCommonDialog>& slot);

    void selectNavigation(int id) override;
    void applyWindowParam(const QString& navigation) override;
    void setConnectState(int state, const QString& reason = QString()) override;
    int closeReason() override { return m_nCloseReason; }
    void retranslateUi() override;
    void updateSkin(int a, int b) override;
    void updateSkin() override;
    void maximizeOnScreen(int screen) override;
    void restoreGeometry(const QRect& rect) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    // A quit by a stop signal: the release and save steps of the close sequence, asking nothing;
    // nothing when a close sequence already ran.
    void quitWithoutQuestion();
    // Release steps 1 to 5, the exit with 10008 when asked, then the network engine, each timed;
    // also the restart after a login-password reset.
    void runReleaseSteps(bool exitWithRestart);

    // For tests and the start routine.
    CMainToolBar* toolBar() const { return m_pToolBar; }
    CMainSideBar* sideBar() const { return m_pSideBar; }
    CStatusBar* statusBar() const { return m_pStatusBar; }
    QWidget* menuPopup() const { return m_pMenuPopup; }
    uicore::CCommonDialog* updatePage() const { return m_pUpdatePage; }
    uicore::CCommonDialog* setPasswordPage() const { return m_pSetPwdPage; }
    QWidget* currentStackPage() const;
    QWidget* lockMaskPage() const;
    QWidget* contentPage() const;
    QTimer* idleLockTimer() const { return m_pLockTimer; }
    QTimer* idleLogoutTimer() const { return m_pExitTimer; }
    bool loginExpiryGuard() const { return m_bLoginExpired; }
    bool isIdleLocked() const { return m_bIdleLocked; }
    bool manualVersionCheck() const { return m_bManualVersionCheck; }
    // The result of the version query a manual check sent: a failure is told once. GUI thread.
    void versionCheckDone(int result);
    bool firstVersionRecordPending() const { return m_bFirstVersionPending; }

signals:
    void sigUpdate(norva::pylon::data::IMessagePtr dataPtr);
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigSettingDataChanged(int nType, int nValue);

public slots:
    void slotLoginStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);
    void slotUpdate(norva::pylon::data::IMessagePtr dataPtr);
    void slotSettingDataChanged(int nType, int nValue);
    void slotMonitorTimeout();
    void slotExitPcTimeout();
    void slotSaftySettingChanged();
    void slotShowSetPwdStatus(int nErr, QString description);
    void slotNewDeviceLogin(QString platform);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildContent();
    void connectServices();
    void startIdleTimers();
    void toggleMenuPopup();
    void onMenuCommand(std::uint32_t id);
    void onTypedCode(const QString& text);
    // The trade type a side-bar button opens: MT5 opens its login mask until a forex account is
    // logged in; the mask's login then turns the group to MT5.
    static int navigationTarget(int type);
    void openConfiguredUrl(const std::string& url);
    // Sets the page's text when the answer comes (empty on a failure or after 10 s).
    void fetchAgreement(int kind, uicore::CCommonDialog* page);
    void lockForIdle(std::int64_t periodMs);
    void handleExpiredLogin();
    void noteSkinnedTradeType();

    CMainToolBar* m_pToolBar = nullptr;
    CMainSideBar* m_pSideBar = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    QNetworkAccessManager* m_pAgreementNetwork = nullptr;  // made at the first agreement page
    QPointer<QWidget> m_pMenuPopup;
    QPointer<uicore::CCommonDialog> m_pSettingsPage;
    QPointer<uicore::CCommonDialog> m_pPrivacyPage;
    QPointer<uicore::CCommonDialog> m_pAgreementPage;
    QPointer<uicore::CCommonDialog> m_pUpdatePage;  // no parent: deleted here
    QPointer<uicore::CCommonDialog> m_pSetPwdPage;
    int m_nCloseReason = 0;
    std::shared_ptr<void> m_versionSubscription;
    bool m_bManualVersionCheck = false;
    bool m_bFirstVersionPending = false;
    QTimer* m_pLockTimer = nullptr;
    QTimer* m_pExitTimer = nullptr;
    bool m_bLoginExpired = false;
    bool m_bIdleLocked = false;
    // A status 19 that came while the idle lock had the message boxes suspended.
    bool m_bExpiredWhileLocked = false;
    bool m_bPasswordPromptShown = false;
    QStackedLayout* m_pStack = nullptr;
    uicore::CImageWidget* m_pMaskPage = nullptr;
    uicore::CImageWidget* m_pContentPage = nullptr;
};

}  // namespace norva::pylon::ui
