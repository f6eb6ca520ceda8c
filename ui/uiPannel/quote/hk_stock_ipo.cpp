/*
 * Hosts the stock IPO page and answers its request for the securities account number. The owner
 * makes the view with createWeb(), gives it an address with loadUrl() and lets it go with
 * releaseWeb(), after which a timer deletes it. A request from the page channel is checked against
 * the configured origin, held while the page loads, and then answered with the number, the login
 * form, or a dialog when there is no stock account. After a login the password check runs before
 * the number is sent. The id of the asking connection ties these steps together, and a new page
 * load voids it.
 */
#include "ui/uiPannel/quote/hk_stock_ipo.h"

#include <QAction>
#include <QDate>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "ayers_data.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/http_client_base/http_base.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "ui/common/h5helper.h"
#include "ui/common/logged_url.h"
#include "ui/common/web_load_guard.h"
#include "ui/uiDialog/account_login/forget_psw_stocks.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiDialog/web/nvWebDlg.h"
#include "ui/uiMain/panel_group.h"

namespace norva::pylon::ui {

namespace {

constexpr int kSecuritiesKind = 1;

const cfg::CSystemConfigureItem* systemItem()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem();
}

// The securities account that is logged in, else the current one.
datacenter::AccountPtr stockAccountOf(datacenter::IDataCenter& center)
{
    datacenter::AccountPtr account = center.getLoggedInStockAccount();
    return account ? account : center.getCurrentStockAccount();
}

}  // namespace

// The helper is null when the center's object is of another type. createUI() tests the helper, the
// login client and the proxy before it connects them, so each may be absent.
CHKStocksIpoServices CHKStocksIpoServices::fromCenter()
{
    auto* center = bussiness::CBussinessCenter::getInstance();
    return {CTradeLoginServices::fromCenter(center), std::dynamic_pointer_cast<CH5Helper>(center->getH5Helper()),
            center->getProxyClient()};
}

CHKStocksIpo::CHKStocksIpo(QWidget* parent, CHKStocksIpoServices services)
    : uicore::CImageWidget(QStringLiteral("norva_panel_bg_white"), 2, 4, 2, 4, parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("CHKStocksIpo"));
    createUI();
}

CHKStocksIpo::~CHKStocksIpo()
{
    // This dialog is created without a parent, so Qt does not delete it with the panel. Deleting
    // null is harmless when it was never opened.
    delete m_pChangePwdDialog;
}

void CHKStocksIpo::createUI()
{
    m_pReleaseTimer = new QTimer(this);
    m_pReleaseTimer->setSingleShot(true);
    m_pReleaseTimer->setTimerType(Qt::PreciseTimer);
    m_pStack = new QStackedLayout;
    // Both pages stay visible in this mode and the current one lies on top, so the login pane can
    // cover a page that is still seen beneath it.
    m_pStack->setStackingMode(QStackedLayout::StackAll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_pStack);

    m_pWebContainer = new uicore::CImageWidget(QStringLiteral("img_border"), 2, 4, 2, 4, this);
    m_pWebContainer->setObjectName(QStringLiteral("ipo_web_container"));
    m_pWebLayout = new QVBoxLayout(m_pWebContainer);
    m_pWebLayout->setContentsMargins(0, 0, 0, 0);
    m_pWebLayout->setSpacing(0);

    m_pMaskPage = new uicore::CImageWidget(QStringLiteral("panel_raduis_bg_mask"), 18, 20, 18, 20, this);
    m_pMaskPage->setObjectName(QStringLiteral("ipo_mask_page"));
    uicore::CMaskingWidget* overlay =
        m_pMaskPage->createHelpOverlay(0, QStringLiteral("panel_raduis_bg_mask"), 18, 20, 18, 20, 0, QString());
    overlay->setObjectName(QStringLiteral("ipo_login_overlay"));
    m_pLoginForm = new CTradeAccountLoginWidget(kLoginFormId, kSecuritiesKind, overlay, m_services.trade);
    m_pLoginForm->setObjectName(QStringLiteral("ipo_login_form"));
    m_pLoginForm->passwordField()->setObjectName(QStringLiteral("ipo_login_password"));
    m_pLoginForm->closeButton()->setObjectName(QStringLiteral("ipo_login_close"));
    // A trader who only reads the IPO list takes the form away; the dock closes the pane on the
    // form's message.
    m_pLoginForm->setCloseButtonVisible(true);
    m_pLoginForm->hide();
    auto* overlayLayout = new QVBoxLayout(overlay);
    overlayLayout->setContentsMargins(10, 10, 10, 10);
    overlayLayout->addWidget(m_pLoginForm, 0, Qt::AlignCenter);
    m_pMaskPage->hideHelpOverlay();

    m_pStack->addWidget(m_pWebContainer);
    m_pStack->addWidget(m_pMaskPage);
    m_pStack->setCurrentWidget(m_pWebContainer);
    // Making the web page current does not hide the other page in this stacking mode, so the mask
    // is hidden by hand, here and in closeLoginPane().
    m_pMaskPage->hide();

    connect(m_pReleaseTimer, &QTimer::timeout, this, &CHKStocksIpo::slotTimerOut);
    if (m_services.h5Helper) {
        // Queued: the boxes this may run must not sit inside the channel's message handling.
        connect(m_services.h5Helper.get(), &CH5Helper::sigStartLogin, this, &CHKStocksIpo::startLoginSLOT,
                Qt::QueuedConnection);
        // The signal carries the connection id along with the number, so the answer can be matched
        // to the page that asked.
        connect(this, &CHKStocksIpo::SendH5accountNumber, m_services.h5Helper.get(), &CH5Helper::sigSendAccountNumber);
    }
    if (m_services.trade.zhongTai) {
        connect(m_services.trade.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CHKStocksIpo::slotLoginStatus);
    }
    if (m_services.facade) {
        connect(m_services.facade.get(), &proxy::CProxyClient::sigConnectStatus, this,
                &CHKStocksIpo::slotShowConnectStatus);
    }
}

// Accepts https with a host, and plain http when PlainLinkAllowed() agrees. Other schemes and
// addresses without a host are refused.
bool CHKStocksIpo::ipoAddressAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    const cfg::CSystemConfigureItem* system = systemItem();
    // Without a system item the plain http setting counts as off.
    return scheme == QLatin1String("http") &&
           http::PlainLinkAllowed(url.toString().toStdString(), system != nullptr && system->getAllowPlainHttp());
}

// The one origin that requests are measured against. It is empty when the address is absent or not
// allowed, and refusalOf() then turns down every request.
QString CHKStocksIpo::configuredIpoOrigin()
{
    const cfg::CSystemConfigureItem* system = systemItem();
    const QUrl url(system != nullptr ? QString::fromStdString(system->getSelfHkStockIpoUrl()) : QString());
    return ipoAddressAllowed(url) ? pageOriginOf(url) : QString();
}

// Returns true when a new view was made, which is still blank and needs loadUrl(), and false when
// the existing one was kept.
bool CHKStocksIpo::createWeb()
{
    m_pReleaseTimer->stop();
    m_bTimerRunning = false;
    if (m_pWebView != nullptr) {
        m_pLoadGuard->retryIfFailed();
        return false;
    }
    // The popup takes the downloads of the shared profile, the IPO page's among them.
    utils::CSingletonT<CNvWebPopup>::getInstance()->ensureWebView();
    m_pWebView = new QWebEngineView(this);
    m_pWebView->setObjectName(QStringLiteral("ipo_web_view"));
    QWebEngineSettings* settings = m_pWebView->page()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_pLoadGuard = new CWebLoadGuard(m_pWebView);
    // Fires for reloads and followed links too, not just for loadUrl(). Both handlers end with the
    // view, so slotTimerOut() has to reset the same state itself.
    connect(m_pWebView, &QWebEngineView::loadStarted, this, [this] {
        // A new document makes a new channel connection: an earlier ask is void.
        m_bLoading = true;
        // A login finished after this point sends nothing until the new document asks for itself.
        m_nAskingConnection = 0;
        m_nAskedWhileLoading = 0;
    });
    connect(m_pWebView, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_bLoading = false;
        // Taken and cleared before answering, because the answer may run a modal dialog during
        // which another load can record a new request.
        const quint64 waiting = m_nAskedWhileLoading;
        m_nAskedWhileLoading = 0;
        if (waiting == 0) {
            return;
        }
        // The connection's own origin was checked when the request came in. Passing the configured
        // origin here repeats the tests on the view, which may have been hidden or redirected
        // while it loaded.
        const QString reason = ok ? refusalOf(configuredIpoOrigin()) : QStringLiteral("the page failed to load");
        if (!reason.isEmpty()) {
            NLOG_WARN << " start-login of connection " << waiting << " ignored: " << reason;
            return;
        }
        answerStartLogin(waiting);
    });
    m_pWebLayout->addWidget(m_pWebView);
    return true;
}

void CHKStocksIpo::releaseWeb()
{
    // The countdown runs from the first release; further calls do not extend it.
    if (!m_bTimerRunning) {
        m_pReleaseTimer->start(kReleaseMs);
        m_bTimerRunning = true;
    }
    // Keeps the address the user reached for currentUrl(), read now because the view may soon be
    // gone. A blank view does not erase it.
    if (m_pWebView != nullptr && isWebAddress(m_pWebView->url())) {
        m_url = m_pWebView->url();
    }
}

void CHKStocksIpo::slotTimerOut()
{
    m_pReleaseTimer->stop();
    m_bTimerRunning = false;
    if (m_pWebView != nullptr) {
        m_pWebLayout->removeWidget(m_pWebView);
        delete m_pWebView;
        m_pWebView = nullptr;
        m_pLoadGuard = nullptr;
    }
    // A view deleted in mid-load cannot be relied on to report its end, so the flag is lowered
    // here. The ids belong to connections of the deleted page and must not receive an answer
    // later.
    m_bLoading = false;
    m_nAskingConnection = 0;
    m_nAskedWhileLoading = 0;
}

// Needs a view: before createWeb() the address is dropped without being remembered. A refused
// address likewise leaves the present page and stored address untouched.
void CHKStocksIpo::loadUrl(const QString& url)
{
    if (m_pWebView == nullptr) {
        return;
    }
    const QUrl address(url);
    // The page is handed the account number: it comes only from where that is safe.
    if (!ipoAddressAllowed(address)) {
        NLOG_ERR << " IPO address refused (https, or plain http to loopback or with allow_plain_http): "
                 << loggedUrl(address);
        return;
    }
    m_pWebView->load(address);
    // Stored at once because the view may not name its address yet; refusalOf() falls back on this
    // value until it does.
    m_url = address;
    NLOG_DEBUG << " IPO page " << loggedUrl(address) << " query " << address.query();
}

QString CHKStocksIpo::currentUrl() const
{
    return m_url.toString();
}

bool CHKStocksIpo::loginPaneShown() const
{
    // isVisibleTo() asks whether the form would show if the mask page did, so the answer does not
    // depend on the whole panel being on screen.
    return m_pStack->currentWidget() == m_pMaskPage && m_pMaskPage->helpOverlayState() && m_pLoginForm->isVisibleTo(m_pMaskPage);
}

void CHKStocksIpo::showLoginPane()
{
    m_pStack->setCurrentWidget(m_pMaskPage);
    // closeLoginPane() hides this page outright, so making it current is not enough to bring it
    // back.
    m_pMaskPage->show();
    m_pMaskPage->showHelpOverlay();
    m_pLoginForm->show();
    // The keys go to the form (its password, Return, Escape), not to the page under it.
    m_pLoginForm->passwordField()->setFocus(Qt::OtherFocusReason);
}

void CHKStocksIpo::keyPressEvent(QKeyEvent* event)
{
    // Escape with a modifier, or with no login pane up, goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && loginPaneShown()) {
        // The close button's road: the form tells its owner, the dock closes the pane.
        m_pLoginForm->handleMsg(uicore::msg::MsgCommand, CTradeAccountLoginWidget::CloseId, 0, QString(), nullptr);
        event->accept();
        return;
    }
    uicore::CImageWidget::keyPressEvent(event);
}

// The asking connection is kept, so a login completed later by another road can still answer the
// page.
void CHKStocksIpo::closeLoginPane()
{
    if (m_pChangePwdDialog != nullptr && m_pChangePwdDialog->isVisible()) {
        m_pChangePwdDialog->hide();
    }
    m_pStack->setCurrentWidget(m_pWebContainer);
    m_pMaskPage->hide();
}

// Returns the reason for the log, or an empty string when the request may be answered. It is asked
// again before each answer, since the view, its address and its visibility can change while a
// login or a load is under way.
QString CHKStocksIpo::refusalOf(const QString& origin) const
{
    const QString expected = configuredIpoOrigin();
    // Must come before the comparison: with nothing configured, an empty origin would otherwise
    // count as a match.
    if (expected.isEmpty()) {
        return QStringLiteral("no IPO address the page may be loaded from");
    }
    if (origin != expected) {
        return QStringLiteral("the connection is of another page");
    }
    if (m_pWebView == nullptr) {
        return QStringLiteral("no IPO view");
    }
    // A page kept alive during the release delay can still send requests; while the panel is
    // hidden they get no answer.
    if (!isVisible()) {
        return QStringLiteral("the IPO page is not shown");
    }
    const QUrl shown = m_pWebView->url().isEmpty() ? m_url : m_pWebView->url();
    // Origins are compared rather than full addresses, so the page may move about within its own
    // site.
    if (pageOriginOf(shown) != expected) {
        return QStringLiteral("the view holds another page");
    }
    return QString();
}

void CHKStocksIpo::startLoginSLOT(quint64 connection, QString origin)
{
    NLOG_DEBUG << " startLoginSLOT connection " << connection;
    const QString reason = refusalOf(origin);
    if (!reason.isEmpty()) {
        NLOG_WARN << " start-login of connection " << connection << " ignored: " << reason;
        return;
    }
    if (m_bLoading) {
        // One request is held at a time, and a later one replaces it. The loadFinished handler
        // answers or drops it.
        m_nAskedWhileLoading = connection;
        return;
    }
    answerStartLogin(connection);
}

void CHKStocksIpo::answerStartLogin(quint64 connection)
{
    // Noted before anything else because sendAccountNumber() takes its target from here, either
    // directly below or much later, once the user has logged in.
    m_nAskingConnection = connection;
    const auto& center = m_services.trade.dataCenter;
    if (!center) {
        NLOG_WARN << " start-login without a data center";
        return;
    }
    std::vector<datacenter::AccountPtr> accounts;
    center->getAccountsByMarket("STOCK", accounts);
    if (!accounts.empty()) {
        if (center->hasLoggedInStockAccount()) {
            sendAccountNumber();
        } else {
            // Marks the coming login as started from this panel; slotLoginStatus() reads the mark
            // to decide whether a failure is its own to handle.
            setTradeLoginOrigin(kTradeLoginOrigin);
            showLoginPane();
        }
        return;
    }
    // No stock account exists at this point. A user with a non-zero company number just gets a
    // message, others get the QR code dialog.
    if (cfg::CConfigureMgr::getInstance()->getUserItem()->getCompany() != 0) {
        uicore::CMessageBox::information(this, QString(), tr("提示"), tr("该企业账户未开户，请开户后使用"),
                                         uicore::CMessageBox::Ok);
        return;
    }
    // Built on first need and reused; being a child of the panel, it is deleted with it.
    if (m_pQrDialog == nullptr) {
        m_pQrDialog = new CQRCodeDialog(this);
        m_pQrDialog->setObjectName(QStringLiteral("ipo_qrcode_dialog"));
        m_pQrDialog->setDragAnywhere(true);
        m_pQrDialog->setFixedSize(350, 410);
    }
    m_pQrDialog->exec();
}

void CHKStocksIpo::sendAccountNumber()
{
    const quint64 connection = m_nAskingConnection;
    // Zero means nobody waits, as after a login that no page asked for.
    if (connection == 0) {
        NLOG_INFO << " no start-login waits for the securities account";
        return;
    }
    const QString reason = refusalOf(configuredIpoOrigin());
    // A refusal leaves the id in place, so a later call can still answer the same connection. The
    // same holds below when there is no account information yet.
    if (!reason.isEmpty()) {
        NLOG_WARN << " the securities account is not sent to connection " << connection << ": " << reason;
        return;
    }
    const auto& center = m_services.trade.dataCenter;
    const datacenter::AccountPtr account = center ? stockAccountOf(*center) : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    // Cleared before the signal goes out, so one request gets one number even if a receiver leads
    // back into this method.
    m_nAskingConnection = 0;
    NLOG_INFO << " securities account sent to connection " << connection;
    emit SendH5accountNumber(QString::fromStdString(info->tradeaccountnumber()), connection);
}

// Also hears of logins begun elsewhere. Success closes the pane whoever started it, while forced
// password changes and expired passwords are acted on only when the login came from this panel.
void CHKStocksIpo::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    const auto& center = m_services.trade.dataCenter;
    if (status == bussiness::IAS_LOGGED_IN) {
        m_pLoginForm->setTipText(QString());
        closeLoginPane();
        // The number is not sent directly: checkPasswordExpiry() does that once the password needs
        // no change. With the panel hidden or another kind of account current, nothing further
        // happens.
        if (isVisible() && center && center->isCurrentAccountStock() && center->hasLoggedInStockAccount()) {
            checkPasswordExpiry(m_nLoginMarket, true);
        }
        return;
    }
    const bool failed = status == bussiness::IAS_LOGIN_FAILED;
    const bool ours = tradeLoginOrigin() == kTradeLoginOrigin;
    // A failure may arrive as code#text. "E1#Wrong password" gives the code E1 and shows "Wrong
    // password"; anything after a second # is dropped.
    if (failed && description.contains(QLatin1Char('#'))) {
        const QStringList parts = description.split(QLatin1Char('#'));
        if (parts.size() >= 2) {
            const QString code = parts.at(0);
            description = parts.at(1);
            // An inactive user is told so in the form with the password link mode off, and none of
            // the handling below applies.
            if (code == QLatin1String("Error.InactiveUserLogin") && m_pLoginForm->isVisible()) {
                m_pLoginForm->setPasswordLinkMode(false);
                m_pLoginForm->setTipText(description);
                return;
            }
        }
    }
    if (failed) {
        m_pLoginForm->setPasswordLinkMode(true);
        // Both the translated and the untranslated phrase are tried, because the description need
        // not be in the language of the interface.
        const bool forced =
            description.contains(tr("强制修改密码")) || description.contains(QStringLiteral("强制修改密码"));
        if (forced && ours) {
            if (isVisible()) {
                // False skips the look at the login record and leads straight to the password
                // dialog, provided there is an account. A hidden panel swallows the failure.
                checkPasswordExpiry(m_nLoginMarket, false);
            }
            return;
        }
    }
    // Handled ahead of the visibility test, so these failures are reported even when the panel is
    // hidden.
    if (status == bussiness::IAS_LOGOUT_FAILED || status == bussiness::IAS_QUERY_FAILED) {
        uicore::CGlobalMessageDialog::showMessage(tr("系统警告"), description, QString(),
                                                  QStringLiteral("img_global_msg_dialog_warning"), -1, 8, false, this);
        return;
    }
    // With the password dialog open the message goes into a box of its own, not into the login
    // form.
    if (failed && m_pChangePwdDialog != nullptr && m_pChangePwdDialog->isVisible()) {
        uicore::CMessageBox::information(this, QString(), tr("提示"), description, uicore::CMessageBox::Ok);
        return;
    }
    if (!isVisible()) {
        return;
    }
    if (m_pLoginForm->isVisible()) {
        m_pLoginForm->setTipText(description);
    }
    // Only this panel's own failed login offers a reset; the text has already been put in the form
    // if that is showing.
    if (failed && ours &&
        (description.contains(tr("密码已过期")) || description.contains(QStringLiteral("密码已过期")))) {
        askPasswordReset(description);
    }
}

void CHKStocksIpo::askPasswordReset(const QString& text)
{
    const int answer = uicore::CMessageBox::critical(this, QStringLiteral("norva_ico_jg"), tr("提示"), text, tr("修改"),
                                                     tr("取消"), QString(), true);
    // Zero is the first button, the one that agrees to the change. Any other result leaves without
    // a reset.
    if (answer != 0) {
        return;
    }
    CForgetPswStocks reset(this, m_services.trade);
    reset.setAccountType(std::string());
    reset.setAccount(m_pLoginForm->getCurrentAccount());
    // The countdown begins only after a completed reset; leaving the dialog another way does not
    // touch the form.
    if (reset.exec() == CForgetPswStocks::OkId) {
        m_pLoginForm->startResetCountdown();
    }
}

// With check set, the stored login reply decides between sending the number and asking for a new
// password. Without it, the dialog opens at once. No account means neither happens.
void CHKStocksIpo::checkPasswordExpiry(int market, bool check)
{
    const auto& center = m_services.trade.dataCenter;
    const datacenter::AccountPtr account = center ? stockAccountOf(*center) : nullptr;
    if (market != m_nLoginMarket || !account) {
        return;
    }
    if (check) {
        NLOG_DEBUG << "22====curStockAcc";
        const auto info = account->getAccountInfo();
        const std::string code = info ? info->tradeaccountnumber() : std::string();
        const int type = datacenter::recordTypeId<norva::ayers_gateway::ClientAuthRsp>();
        auto reply = account->getDataAs<norva::ayers_gateway::ClientAuthRsp>(type, code);
        if (reply && reply->alert_change_pwd()) {
            const QDate expiry =
                QDate::fromString(QString::fromStdString(reply->pwd_expiry_date()), QStringLiteral("yyyy-MM-dd"));
            // A password that expires today still brings the question, while one that expired
            // yesterday does not. Text that is not in the expected form gives an invalid date and
            // skips the question too.
            if (expiry.isValid() && expiry >= datacenter::dataCenterToday() && isVisible()) {
                const int answer =
                    uicore::CMessageBox::critical(this, QString(), tr("提示"), tr("您的密码即将过期,是否前往修改密码?"),
                                                  tr("修改"), tr("取消"), QString(), true);
                // Declining does not hold up the page, which gets its number at once.
                if (answer != 0) {
                    if (m_services.trade.zhongTai) {
                        m_services.trade.zhongTai->DoStockUpdatePwdReq();
                    }
                    // The page still waits for the account it asked for.
                    sendAccountNumber();
                    return;
                }
                // Agreeing marks the stored record as a forced change, which makes the test below
                // fail and lets control reach the dialog.
                account->updateDataAs<norva::ayers_gateway::ClientAuthRsp>(
                    code, [](norva::ayers_gateway::ClientAuthRsp& auth) { auth.set_force_change_pwd(true); });
                // Read again because the reply fetched earlier need not show the update.
                reply = account->getDataAs<norva::ayers_gateway::ClientAuthRsp>(type, code);
            }
        }
        // The number goes out here only when a record exists and demands no change; with no record
        // the password dialog opens as well.
        if (reply && !reply->force_change_pwd()) {
            sendAccountNumber();
            return;
        }
    }
    showChangePasswordDialog();
}

void CHKStocksIpo::showChangePasswordDialog()
{
    if (m_pChangePwdDialog == nullptr) {
        m_pChangePwdDialog = new CChangeTradePwdDialog(
            nullptr, {m_services.trade.dataCenter, m_services.trade.zhongTai, m_services.trade.oms});
        m_pChangePwdDialog->setObjectName(QStringLiteral("ipo_change_password_dialog"));
        m_pChangePwdDialog->setAccountType(CChangeTradePwdDialog::Securities);
    }
    // Events still run while this dialog is up, so a login status can arrive meanwhile. That is
    // why slotLoginStatus() and closeLoginPane() ask whether it is visible.
    m_pChangePwdDialog->exec();
}

void CHKStocksIpo::slotShowConnectStatus(proxy::EProxyConnectionStatus eStatus, QString sDescription)
{
    Q_UNUSED(sDescription);
    // Saved before the overwrite, since the reload below depends on the step from error straight
    // to success.
    m_ePreStatus = static_cast<proxy::EProxyConnectionStatus>(m_nStatus);
    m_nStatus = static_cast<int>(eStatus);
    if (m_ePreStatus == proxy::PCS_ERROR && eStatus == proxy::PCS_SUCCESS && m_pWebView != nullptr) {
        // The page re-attaches to the channel.
        utils::CSingletonT<CNvWebPopup>::getInstance()->closeWeb();
        // The reload passes through loadStarted, which voids the old request, so the page has to
        // ask again on its new connection.
        m_pWebView->page()->action(QWebEnginePage::Reload)->trigger();
    }
}

void CHKStocksIpo::retranslateUi()
{
    // This dialog exists only once it has been needed, whereas the login form is there from
    // createUI() on.
    if (m_pQrDialog != nullptr) {
        m_pQrDialog->retranslateUi();
    }
    m_pLoginForm->retranslateUi();
}

bool CHKStocksIpo::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    return uicore::CImageWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
