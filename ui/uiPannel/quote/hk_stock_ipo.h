#pragma once

#include <QString>
#include <QUrl>

#include <memory>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/labels.h"
#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/quote/quote_page_table.h"

class QStackedLayout;
class QTimer;
class QVBoxLayout;
class QWebEngineView;

namespace norva::pylon::proxy {
class CProxyClient;
}

namespace norva::pylon::ui {

class CChangeTradePwdDialog;
class CH5Helper;
class CQRCodeDialog;
class CTradeAccountLoginWidget;
class CWebLoadGuard;

// What the IPO page works with: the data center and trade clients (its login form's too), the
// page channel and the login facade whose connection statuses reload the page.
struct CHKStocksIpoServices
{
    CTradeLoginServices trade;
    std::shared_ptr<CH5Helper> h5Helper;
    std::shared_ptr<proxy::CProxyClient> facade;

    // The business center's. GUI thread.
    static CHKStocksIpoServices fromCenter();
};

// The quote dock's "IPO" page of the Hong Kong market: the broker's IPO subscription page in a
// web view made on demand and deleted 10 s after the dock left it, and that page's start-login
// answered with the securities account number, after a trade-account login laid over the view
// when no securities account is logged in. Only the page's own channel connection is answered:
// its Origin must be that of the configured IPO address (https, or a loopback / allowed plain
// address), the page must be shown and hold that address, and the number goes back on the
// connection that asked, once per ask. The login form has its close button, and Escape takes it
// away too; a page that cannot be opened says so. GUI thread.
class CHKStocksIpo : public uicore::CImageWidget, public IIpoWebPage
{
    Q_OBJECT

public:
    static constexpr int kReleaseMs = 10000;
    static constexpr int kLoginFormId = 999;
    static constexpr int kLoginMarket = 1003;
    static constexpr int kTradeLoginOrigin = 3;

    explicit CHKStocksIpo(QWidget* parent = nullptr, CHKStocksIpoServices services = CHKStocksIpoServices::fromCenter());
    ~CHKStocksIpo() override;

    // The configured IPO address as scheme://host:port, empty when it is not one the page may be
    // loaded from (https; http only to loopback or with allow_plain_http).
    static QString configuredIpoOrigin();
    // Whether an address may carry the account number's page.
    static bool ipoAddressAllowed(const QUrl& url);

    bool createWeb() override;
    void releaseWeb() override;
    void loadUrl(const QString& url) override;
    QString currentUrl() const override;
    void closeLoginPane() override;

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    QWebEngineView* webView() const { return m_pWebView; }
    // What the view says when its page cannot be opened; null with the view.
    CWebLoadGuard* loadGuard() const { return m_pLoadGuard; }
    bool releaseTimerRunning() const { return m_bTimerRunning; }
    bool loginPaneShown() const;
    CTradeAccountLoginWidget* loginForm() const { return m_pLoginForm; }
    uicore::CImageWidget* maskPage() const { return m_pMaskPage; }
    uicore::CImageWidget* webContainer() const { return m_pWebContainer; }
    CChangeTradePwdDialog* changePasswordDialog() const { return m_pChangePwdDialog; }
    CQRCodeDialog* qrCodeDialog() const { return m_pQrDialog; }

signals:
    // The answer to the start-login of that channel connection.
    void SendH5accountNumber(QString accountNumber, quint64 connection);

public slots:
    void startLoginSLOT(quint64 connection, QString origin);
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotShowConnectStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);

protected:
    // Escape takes the login form away as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void slotTimerOut();

private:
    void createUI();
    // Why a start-login of that connection is not answered now; empty when it is.
    QString refusalOf(const QString& origin) const;
    void answerStartLogin(quint64 connection);
    void checkPasswordExpiry(int market, bool check);
    void sendAccountNumber();
    void showLoginPane();
    void showChangePasswordDialog();
    void askPasswordReset(const QString& text);

    CHKStocksIpoServices m_services;
    QWebEngineView* m_pWebView = nullptr;
    CWebLoadGuard* m_pLoadGuard = nullptr;  // the view's child
    uicore::CImageWidget* m_pWebContainer = nullptr;
    QVBoxLayout* m_pWebLayout = nullptr;
    uicore::CImageWidget* m_pMaskPage = nullptr;
    QStackedLayout* m_pStack = nullptr;
    CTradeAccountLoginWidget* m_pLoginForm = nullptr;
    CQRCodeDialog* m_pQrDialog = nullptr;
    CChangeTradePwdDialog* m_pChangePwdDialog = nullptr;  // no parent; deleted with the page
    QUrl m_url;
    QTimer* m_pReleaseTimer = nullptr;
    bool m_bTimerRunning = false;
    bool m_bLoading = false;
    // The connection whose start-login waits for the account number (0: none), and one that
    // asked while the page was still loading.
    quint64 m_nAskingConnection = 0;
    quint64 m_nAskedWhileLoading = 0;
    const int m_nLoginMarket = kLoginMarket;
    int m_nStatus = proxy::PCS_SUCCESS;
    proxy::EProxyConnectionStatus m_ePreStatus = proxy::PCS_SUCCESS;
};

}  // namespace norva::pylon::ui
