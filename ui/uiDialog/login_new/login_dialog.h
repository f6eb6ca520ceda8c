#pragma once

#include <QList>
#include <QNetworkReply>
#include <QPointer>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_dialog.h"
#include "ui/uiDialog/login_new/business_user_widget.h"

class QButtonGroup;
class QNetworkAccessManager;

class QStackedWidget;
class QTimer;

namespace norva::pylon::bussiness {
class CBussinessCenter;
}
namespace norva::pylon::proxy {
class CProxyClient;
}
namespace norva::pylon::uicore {
class CPushButton;
class CWidgetList;
}

namespace norva::pylon::ui {


class CChangePwdSuccessWidget;
class CEmailFindPwdWidget;
class CEmailLoginWidget;
class CFindPwdWidget;
class CLoginAgreeWidget;
class CMainInputWidget;
class CQRCodeLoginWidget;
class CRegisterWidget;
class CWelcomeWidget;

// The modal login dialog: the login pages in one stack, the personal/enterprise switch and the
// four method tabs, every login, reset and code request through the business center's login
// facade, the company chooser, the agreement pages and the automatic login of the last saved
// user. exec() gives 1 once the facade reports status 13. GUI thread.
class CLoginDialog : public uicore::CCustomDialog
{
    Q_OBJECT

public:
    // Null: the process-wide business center, which must be initialised.
    explicit CLoginDialog(QWidget* parent = nullptr, bussiness::CBussinessCenter* center = nullptr);
    ~CLoginDialog() override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // For the start routine and tests.
    QWidget* currentPage() const;
    int currentPageKind() const;
    CMainInputWidget* phonePage() const { return m_pPhonePage; }
    CRegisterWidget* smsPage() const { return m_pSmsPage; }
    CFindPwdWidget* phoneResetPage() const { return m_pPhoneResetPage; }
    CEmailLoginWidget* emailPage() const { return m_pEmailPage; }
    CEmailFindPwdWidget* emailResetPage() const { return m_pEmailResetPage; }
    CQRCodeLoginWidget* qrPage() const { return m_pQrPage; }
    CWelcomeWidget* welcomePage() const { return m_pWelcomePage; }
    CLoginAgreeWidget* agreementDialog() const { return m_pAgreeWidget; }
    // The chooser while it runs, else null.
    CBusinessUserWidget* companyChooser() const { return m_pChooser; }
    uicore::CPushButton* tabButton(std::uint32_t id) const;
    uicore::CPushButton* accountKindButton(int groupId) const;
    bool isMethodBarVisible() const;
    bool isStatusMuted() const { return m_bStatusMute; }
    int operationSource() const { return m_nOperationSource; }
    bool isAgreementFetchRunning() const { return m_pAgreementReply != nullptr; }

public slots:
    void slotShowLoginStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);
    void slotShowSendSMSStatus(int nErr, QString description);
    void slotShowFindPwdStatus(int nErr, QString description);
    void slotShowFindEmailPwdStatus(int nErr, QString description);
    void slotShowLoginQRCode(int nErr, QString description);
    void slotGetQRCodeState(int status, int nErr, QString description);

protected:
    bool event(QEvent* event) override;

private:
    void buildUi();
    void createPages();
    void connectProxySignals();
    void disconnectProxySignals();
    void selectStartPage();
    void scheduleAutoLogin();
    void runAutoLogin();
    // True when the page of an automatic login has no password: it asks for one and nothing is sent.
    bool askForPassword(std::uint32_t page);
    void onAccountKindClicked(int id);
    void applyAccountSettings(int page);
    void applyLanguage();
    void setMethodBarVisible(bool visible);
    void fitMethodTabs();
    void showPage(QWidget* page);
    void setTabOn(std::uint32_t id);
    bool handleTab(std::uint32_t id);
    void storeAccountKind();

    // The flows.
    void startLogin(std::uint32_t source, const QString& text);
    void loginWithCompany(std::uint32_t command, std::uint32_t pageKind, const QString& companyId);
    void showWelcomeFor(const QString& headline);
    // The facade's password login, for the phone and the e-mail page.
    void userLogin(int source, const QString& account, const QString& password, const QString& companyId);
    void passwordLogin(const QString& account, const QString& password, const QString& companyId);
    void smsLogin(const QString& account, const QString& code, const QString& companyId);
    void emailLogin(const QString& account, const QString& password, const QString& companyId);
    void qrAutoLogin();
    void findPassword(const QString& number, const QString& code, const QString& password, const QString& companyId);
    void findEmailPassword(const QString& email, const QString& code, const QString& password,
                           const QString& companyId);
    void requestVerifyCode(std::uint32_t source, const QString& account);
    void startQRCodeStatePolling();
    void cancelLogin();
    void resetServices();
    void backToSource(const QString& text);
    void openCompanyChooser();
    void showQrPageFresh();
    void getQRCode();
    void startAgreementFetch(bool privacy);
    void agreementFetched(bool privacy);
    // With a failure the dialog shows it instead of the page.
    void showAgreement(bool privacy, const QString& html, const QString& failure = QString());

    std::shared_ptr<proxy::CProxyClient> facade() const;

    bussiness::CBussinessCenter* m_pCenter;
    uicore::CPushButton* m_pHiddenButton = nullptr;
    uicore::CPushButton* m_pMinButton = nullptr;
    uicore::CPushButton* m_pCloseButton = nullptr;
    QButtonGroup* m_pKindGroup = nullptr;
    QWidget* m_pKindPanel = nullptr;
    QList<uicore::CPushButton*> m_kindButtons;
    QButtonGroup* m_pTabGroup = nullptr;
    QList<uicore::CPushButton*> m_tabs;
    uicore::CWidgetList* m_pMethodRow = nullptr;
    QStackedWidget* m_pStack = nullptr;
    CMainInputWidget* m_pPhonePage = nullptr;
    CRegisterWidget* m_pSmsPage = nullptr;
    CChangePwdSuccessWidget* m_pPwdChangedPage = nullptr;
    CFindPwdWidget* m_pPhoneResetPage = nullptr;
    CEmailLoginWidget* m_pEmailPage = nullptr;
    CEmailFindPwdWidget* m_pEmailResetPage = nullptr;
    CQRCodeLoginWidget* m_pQrPage = nullptr;
    CWelcomeWidget* m_pWelcomePage = nullptr;
    CLoginAgreeWidget* m_pAgreeWidget = nullptr;  // no Qt parent: deleted here
    QPointer<CBusinessUserWidget> m_pChooser;
    int m_nOperationSource = 0;
    bool m_bStatusMute = false;
    // A failure is shown; the failed login's late progress statuses are dropped until the next
    // login starts.
    bool m_bFailureShown = false;
    QList<QMetaObject::Connection> m_connections;
    QNetworkAccessManager* m_pNetwork = nullptr;
    QPointer<QNetworkReply> m_pAgreementReply;
    QTimer* m_pAgreementTimer = nullptr;
    QString m_strAgreementAbort;  // why the running fetch was aborted
};

}  // namespace norva::pylon::ui
