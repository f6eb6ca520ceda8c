/*
 * Drives the login window: it stacks the phone, SMS, e-mail, QR, reset and welcome pages beside a
 * banner and turns their messages into calls on the proxy facade. handleMsg receives commands and
 * label clicks, startLogin and its helpers send the request, and the facade's signals come back to
 * the slots, which switch pages. m_nOperationSource remembers which request an answer belongs to,
 * while the welcome page's login source says where a cancel leads. m_bStatusMute and
 * m_bFailureShown hold back statuses that no longer fit the page shown. Agreement pages take a
 * separate path, fetched over the network and shown in a modal dialog.
 */
#include "ui/common/web_load_guard.h"
#include "ui/uiDialog/login_new/login_dialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/secret_text.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/global_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/login_new/business_user_widget.h"
#include "ui/uiDialog/login_new/change_password_widget.h"
#include "ui/uiDialog/login_new/email_login_widget.h"
#include "ui/uiDialog/login_new/find_pwd_widgets.h"
#include "ui/uiDialog/login_new/login_agree_widget.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_page_base.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/main_input_widget.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/login_new/qrcode_login_widget.h"
#include "ui/uiDialog/login_new/register_widget.h"
#include "ui/uiDialog/login_new/welcome_widget.h"
#include "ui/uiMain/page_create_factory.h"

namespace norva::pylon::ui {

namespace {

using namespace login;
using namespace uicore::msg;

constexpr int kAutoLoginEvent = QEvent::User;  // 1000
// The wait of every broker page.
constexpr int kAgreementTimeoutMs = CWebLoadGuard::kAnswerTimeoutMs;
// An agreement page larger than this is not a page: the web view's HTML limit is 2 MiB.
constexpr qint64 kAgreementMaxBytes = 2 * 1024 * 1024;
constexpr int kQrExpired = 2010111;
// The login-method tabs: designed width, gap, and the row's width inside its margins.
constexpr int kMethodTabWidth = 50;
constexpr int kMethodTabGap = 15;
constexpr int kMethodRowWidth = 350 - 2 * 30;

// The page stack passes what its pages deliver on to the dialog.
class CPageStack : public uicore::CMsgWidgetT<QStackedWidget>
{
public:
    explicit CPageStack(QWidget* parent) : uicore::CMsgWidgetT<QStackedWidget>(parent) {}
};

cfg::CUserConfigureItem* users()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem();
}

cfg::CSettingsConfigureItem* settings()
{
    return cfg::CConfigureMgr::getInstance()->getSettingsItem();
}

// A clear password or code passed on as a working copy that is wiped once the facade holds it.
std::string secretCopy(const QString& text)
{
    return text.toStdString();
}

}  // namespace

CLoginDialog::CLoginDialog(QWidget* parent, bussiness::CBussinessCenter* center)
    : uicore::CCustomDialog(4, 38, "img_float_widget_bg_filter", 10, 20, 10, 12, parent),
      m_pCenter(center != nullptr ? center : bussiness::CBussinessCenter::getInstance())
{
    // The order matters: connectProxySignals connects to m_pQrPage, which buildUi makes, and
    // selectStartPage reads the change-user flag that scheduleAutoLogin clears. Scheduling first
    // would leave the old inputs in place after an account switch.
    buildUi();
    connectProxySignals();
    selectStartPage();
    NLOG_INFO << " AUTO LOGIN:" << settings()->getLastUserAutoLogin();
    scheduleAutoLogin();
}

CLoginDialog::~CLoginDialog()
{
    disconnectProxySignals();
    if (m_pAgreementReply != nullptr) {
        // Its end must not open the agreement dialog of a dialog that is going.
        disconnect(m_pAgreementReply, nullptr, this, nullptr);
        m_pAgreementReply->abort();
    }
    // The agreement dialog was made without a parent, so Qt does not delete it with this one.
    delete m_pAgreeWidget;
}

// Asks the center anew on each call instead of keeping a pointer, since resetServices and
// cancelLogin release and initialise the center while the dialog lives. The result may be null,
// and the callers then send nothing.
std::shared_ptr<proxy::CProxyClient> CLoginDialog::facade() const
{
    return m_pCenter != nullptr ? m_pCenter->getProxyClient() : nullptr;
}

void CLoginDialog::buildUi()
{
    using uicore::CPushButton;
    using uicore::CWidgetList;
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::Dialog);
    setFixedSize(775, 500);
    // The whole window drags.
    setDragAnywhere(true);
    setFocusPolicy(Qt::NoFocus);

    auto* root = new CWidgetList(CWidgetList::Horizontal, this);
    root->setMargin(1);
    root->setSpacing(0);
    setContentWidget(root, true);
    auto* banner = new uicore::CImageWidget(QStringLiteral("norva_login_banner"), root);
    // 775 less the root margin of 1 on either side and the 350 of the column leaves 423 for the
    // banner. The pages are fixed at 350 too, so these widths change together.
    banner->setFixedWidth(775 - 2 - 350);
    root->addWidget(banner, 3);

    auto* column = new CWidgetList(CWidgetList::Vertical, root);
    column->setMargins(0, 0, 0, 0);
    column->setSpacing(10);
    root->addStretchWidget(column, 1, 3);

    auto* titleRow = new CWidgetList(CWidgetList::Horizontal, column);
    titleRow->setFixedHeight(27);
    titleRow->setMargins(0, 0, 6, 0);
    titleRow->setSpacing(0);
    m_pHiddenButton = new CPushButton(QStringLiteral("norva_login_syste"), 3, IdHiddenTitle, titleRow);
    m_pMinButton = new CPushButton(QStringLiteral("norva_login_Restore"), 3, IdMinimise, titleRow);
    m_pMinButton->setObjectName(QStringLiteral("loginMinButton"));
    m_pCloseButton = new CPushButton(QStringLiteral("norva_login_close_new"), 3, IdClose, titleRow);
    m_pCloseButton->setObjectName(QStringLiteral("loginMaxButton"));
    titleRow->addStretch(1);
    for (CPushButton* button : {m_pHiddenButton, m_pMinButton, m_pCloseButton}) {
        button->setFixedSize(27, 27);
        button->setRaiseOnHover(true);
        button->setFocusPolicy(Qt::NoFocus);
        titleRow->addWidget(button, 1);
    }
    m_pHiddenButton->hide();

    auto* spacer = new QWidget(column);
    spacer->setFixedSize(290, 11);

    auto* kindPanel = new CWidgetList(CWidgetList::Horizontal, column);
    m_pKindPanel = kindPanel;
    // Two buttons of 143 and a margin of 2 at both ends make 290; a height of 30 plus the same
    // margins makes 34.
    kindPanel->setFixedSize(290, 34);
    kindPanel->setStyleSheet(QStringLiteral("background: #F7F7F7;border-radius: 2px;"));
    kindPanel->setMargin(2);
    kindPanel->setSpacing(0);
    m_pKindGroup = new QButtonGroup(this);
    m_pKindGroup->setExclusive(true);
    const std::uint32_t kindIds[] = {IdPersonal, IdEnterprise};
    for (int group = 0; group < 2; ++group) {
        auto* button = new CPushButton(QStringLiteral("icon_perorbus_button"), 4, static_cast<int>(kindIds[group]),
                                       kindPanel);
        button->setCheckable(true);
        button->setFixedSize(143, 30);
        button->setTextColorKeys("clr_lineedit_border", "clr_dialog_ok_btn_color", "clr_dialog_ok_btn_color",
                                 "clr_lineedit_border");
        button->setFontKey("fnt_14");
        // The group id is the account kind itself: 0 personal, 1 company. onAccountKindClicked
        // stores it unchanged, and m_kindButtons is indexed by it, so the buttons must be added in
        // this order.
        m_pKindGroup->addButton(button, group);
        kindPanel->addWidget(button, 1);
        m_kindButtons.append(button);
    }
    m_kindButtons[0]->setText(tr("个人登录"));
    m_kindButtons[1]->setText(tr("企业客户登录"));
    m_kindButtons[0]->setChecked(true);
    m_kindButtons[0]->setState(CPushButton::StateChecked);
    // idClicked comes from a user's click, not from setChecked, so selectStartPage can restore the
    // saved kind without writing it back. It therefore has to set the buttons' drawn state itself.
    connect(m_pKindGroup, &QButtonGroup::idClicked, this,
            &CLoginDialog::onAccountKindClicked);

    m_pMethodRow = new CWidgetList(CWidgetList::Horizontal, column);
    m_pMethodRow->setFixedHeight(50);
    m_pMethodRow->setMargins(30, 0, 30, 0);
    m_pMethodRow->setSpacing(kMethodTabGap);
    m_pTabGroup = new QButtonGroup(this);
    m_pTabGroup->setExclusive(true);
    for (std::uint32_t id : {IdTabPhone, IdTabSms, IdTabEmail, IdTabQr}) {
        auto* tab = new CPushButton(QString(), 4, static_cast<int>(id), m_pMethodRow);
        tab->setCheckable(true);
        tab->setFixedSize(kMethodTabWidth, 40);
        tab->setTextColorKeys("clr_lineedit_border", "clr_ratio_buy", "clr_ratio_buy", "clr_lineedit_border");
        tab->setFontKey("fnt_14");
        tab->setTextMargins(0, 10, 0, 10);
        tab->setCheckedUnderline(true);
        // The tabs all get group id 0 because the group just keeps one of them checked. A tab is
        // found by the control id given to its constructor; see tabButton.
        m_pTabGroup->addButton(tab, 0);
        m_pMethodRow->addWidget(tab, 1);
        m_tabs.append(tab);
    }

    m_pStack = new CPageStack(column);
    m_pStack->setFixedSize(350, 500);

    column->addWidget(titleRow, 3);
    column->addWidget(spacer, 1);
    column->addWidget(kindPanel, 1);
    column->addWidget(m_pMethodRow, 3);
    column->addWidget(m_pStack, 1);

    // Must come after the tabs and the stack: createPages adds to the stack, and the applyLanguage
    // in it writes the captions of m_tabs[0] to m_tabs[3].
    createPages();
    m_pAgreeWidget = new CLoginAgreeWidget(nullptr);
    m_pAgreeWidget->hide();
    m_pAgreementTimer = new QTimer(this);
    m_pAgreementTimer->setSingleShot(true);
    connect(m_pAgreementTimer, &QTimer::timeout, this, [this] {
        if (m_pAgreementReply != nullptr) {
            NLOG_ERR << "agreement page: no answer within " << kAgreementTimeoutMs << " ms";
            // Set before abort(), which emits finished at once: agreementFetched then finds this
            // reason and shows it instead of the general one for a cancelled request.
            m_strAgreementAbort = CWebLoadGuard::timeoutReason();
            m_pAgreementReply->abort();
        }
    });
}

// Makes the welcome page last because handleMsg takes a null m_pWelcomePage to mean that the pages
// are still being made. A page added after it would have its set-up messages handled as user
// input, possibly before its own pointer is set.
void CLoginDialog::createPages()
{
    m_pPhonePage = new CMainInputWidget(PagePhone, this);
    m_pSmsPage = new CRegisterWidget(PageSms, this);
    m_pPwdChangedPage = new CChangePwdSuccessWidget(PagePwdChanged, this);
    m_pPhoneResetPage = new CFindPwdWidget(PagePhoneReset, this);
    m_pEmailPage = new CEmailLoginWidget(PageEmail, this);
    m_pEmailResetPage = new CEmailFindPwdWidget(PageEmailReset, this);
    m_pQrPage = new CQRCodeLoginWidget(PageQrCode, this, m_pCenter);
    m_pWelcomePage = new CWelcomeWidget(PageWelcome, this);
    for (QWidget* page : std::initializer_list<QWidget*>{m_pPhonePage, m_pSmsPage, m_pPwdChangedPage, m_pPhoneResetPage,
                                                         m_pEmailPage, m_pEmailResetPage, m_pQrPage, m_pWelcomePage}) {
        // The stack becomes the Qt parent and passes what the pages deliver on to the dialog.
        m_pStack->addWidget(page);
        page->setFixedSize(350, 500);
    }
    applyLanguage();
    setTabOn(IdTabPhone);
}

// Connects the facade's answers to the slots and keeps the connections, so that
// disconnectProxySignals cuts just these. Needs the QR page, since sigQRCodeSuccess goes straight
// to it. Without a facade nothing is connected.
void CLoginDialog::connectProxySignals()
{
    const auto proxy = facade();
    if (!proxy) {
        return;
    }
    proxy::CProxyClient* p = proxy.get();
    m_connections = {
        connect(p, &proxy::CProxyClient::sigLoginStatus, this, &CLoginDialog::slotShowLoginStatus),
        connect(p, &proxy::CProxyClient::sigSendSMS, this, &CLoginDialog::slotShowSendSMSStatus),
        connect(p, &proxy::CProxyClient::sigFindPassWord, this, &CLoginDialog::slotShowFindPwdStatus),
        connect(p, &proxy::CProxyClient::sigFindEmailPassWord, this, &CLoginDialog::slotShowFindEmailPwdStatus),
        connect(p, &proxy::CProxyClient::sigGetQRCode, this, &CLoginDialog::slotShowLoginQRCode),
        connect(p, &proxy::CProxyClient::sigGetQRCodeState, this, &CLoginDialog::slotGetQRCodeState),
        connect(p, &proxy::CProxyClient::sigQRCodeSuccess, m_pQrPage, &CQRCodeLoginWidget::slotQRCodeSuccess),
    };
}

void CLoginDialog::disconnectProxySignals()
{
    for (const QMetaObject::Connection& connection : m_connections) {
        disconnect(connection);
    }
    m_connections.clear();
}

// Picks the first page from the saved login type. In spite of its name getIsPhone holds four
// values: 1 phone, 0 e-mail, 2 SMS code and 3 QR code. For phone and e-mail the saved users are
// loaded, and after an account switch the inputs are then cleared again.
void CLoginDialog::selectStartPage()
{
    cfg::CUserConfigureItem* item = users();
    switch (item->getIsPhone()) {
    case 1:
        applyAccountSettings(0);
        setTabOn(IdTabPhone);
        m_pPhonePage->loadSavedUsers();
        if (item->isChangeUser()) {
            m_pPhonePage->clearInputs();
            applyLanguage();
        }
        showPage(m_pPhonePage);
        break;
    case 0:
        applyAccountSettings(2);
        setTabOn(IdTabEmail);
        m_pEmailPage->loadSavedUsers();
        if (item->isChangeUser()) {
            m_pEmailPage->clearInputs();
            applyLanguage();
        }
        showPage(m_pEmailPage);
        break;
    case 2:
        applyAccountSettings(1);
        setTabOn(IdTabSms);
        showPage(m_pSmsPage);
        break;
    case 3:
        applyAccountSettings(0);
        setTabOn(IdTabQr);
        showPage(m_pQrPage);
        getQRCode();
        break;
    // With another value the stack stays on the phone page, the first one added to it, and the tab
    // set in createPages stays on.
    default:
        break;
    }
    // A saved value other than 1 counts as personal. For kind 1, button 1 is checked and drawn so,
    // and button 1 - 1 = 0 goes back to normal.
    const int kind = item->getCompany() == 1 ? 1 : 0;
    m_kindButtons[kind]->setChecked(true);
    m_kindButtons[kind]->setState(uicore::CPushButton::StateChecked);
    m_kindButtons[1 - kind]->setState(uicore::CPushButton::StateNormal);
}

void CLoginDialog::scheduleAutoLogin()
{
    cfg::CUserConfigureItem* item = users();
    if (item->isChangeUser()) {
        // Set before a restart for an account switch or an idle logout: one start without it.
        item->setChangeUser(false);
        return;
    }
    if (settings()->getLastUserAutoLogin() != 0) {
        // Posted, not called: the event is delivered once an event loop runs, after the
        // constructor is done. A login started right here could be answered while the dialog is
        // still invisible, and slotShowLoginStatus drops such statuses.
        QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kAutoLoginEvent)));
    }
}

bool CLoginDialog::event(QEvent* event)
{
    if (event->type() == kAutoLoginEvent) {
        runAutoLogin();
    }
    return uicore::CCustomDialog::event(event);
}

// Repeats the saved kind of login without a click. Type 2, the SMS code, falls to the default and
// starts nothing, so the user has to log in from the page.
void CLoginDialog::runAutoLogin()
{
    cfg::CUserConfigureItem* item = users();
    const int type = item->getIsPhone();
    NLOG_INFO << " QEvent::User LOGIN TYPE:" << type;
    // Straight to the dialog's handler: the page's own checks are not made.
    switch (type) {
    case 1:
    case 0: {
        const std::uint32_t page = type == 1 ? PagePhone : PageEmail;
        if (askForPassword(page)) {
            return;
        }
        // The last company counts when the user list is not empty. For a company account with such
        // an id the login goes out with it; otherwise it takes the way of an ordinary login
        // command, through handleMsg and startLogin.
        const QString company = item->getUsers().isEmpty() ? QString() : item->getLastCompanyUuid().simplified();
        if (item->getCompany() == 1 && !company.isEmpty()) {
            loginWithCompany(IdLogin, page, company);
        } else {
            handleMsg(MsgCommand, IdLogin, page, QString(), nullptr);
        }
        break;
    }
    case 3:
        getQRCode();
        handleMsg(MsgCommand, IdLogin, PageQrCode, QString(), nullptr);
        break;
    default:
        break;
    }
}

// Returns true when it has asked, which tells runAutoLogin to stop. With a password in the field
// it changes nothing and returns false.
bool CLoginDialog::askForPassword(std::uint32_t page)
{
    // A saved user whose password was not remembered: the server could only refuse an empty one.
    CPassword_LineEdit* field = page == PagePhone ? m_pPhonePage->passwordField() : m_pEmailPage->passwordField();
    if (!field->text().isEmpty()) {
        return false;
    }
    NLOG_INFO << " automatic login waits for the password";
    if (page == PagePhone) {
        m_pPhonePage->setStatusMessage(tr("请输入密码"));
        m_pPhonePage->setStatusMessageVisible(true);
    } else {
        m_pEmailPage->setStatusMessage(tr("请输入密码"));
        m_pEmailPage->setStatusMessageVisible(true);
    }
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void CLoginDialog::onAccountKindClicked(int id)
{
    users()->setCompany(id);
    for (int i = 0; i < m_kindButtons.size(); ++i) {
        m_kindButtons[i]->setState(m_kindButtons[i]->isChecked() ? uicore::CPushButton::StateChecked
                                                                 : uicore::CPushButton::StateNormal);
    }
}

void CLoginDialog::storeAccountKind()
{
    users()->setCompany(m_kindButtons[0]->isChecked() ? 0 : 1);
}

// Loads the settings of the account typed in, so that its language shows before the login. The
// argument is not a page constant: 0 takes the phone page, 1 the SMS page and other values the
// e-mail page, whose address is looked up among the saved users for the profile name.
void CLoginDialog::applyAccountSettings(int page)
{
    QString name;
    if (page == 0) {
        name = phoneAccount(m_pPhonePage->regionCode(), m_pPhonePage->phoneNumber());
    } else if (page == 1) {
        name = m_pSmsPage->fullPhoneNumber();
    } else {
        name = users()->FindPremobileNumber(m_pEmailPage->email());
    }
    // An empty or refused name names no user's folder: the profiles folder's own files stay out.
    if (!cfg::CSettingsConfigureItem::isProfileName(name)) {
        return;
    }
    const QString folder = cfg::CSettingsConfigureItem::userProfileFolder(name);
    if (!QDir(folder).exists()) {
        return;
    }
    cfg::CConfigureMgr::getInstance()->initSettings(QDir(folder).filePath(QStringLiteral("setting.ini")).toStdString());
    applyLanguage();
}

// Sets the language first, then lets the pages and tabs take their texts, since those are looked
// up in the language in force. The tab widths come after the captions they are measured from.
void CLoginDialog::applyLanguage()
{
    uicore::CUIResMgr::getInstance()->setLanguage(users()->getLanguage());
    for (uicore::CBaseWidget* page : std::initializer_list<uicore::CBaseWidget*>{
             m_pPhonePage, m_pSmsPage, m_pPhoneResetPage, m_pWelcomePage, m_pEmailPage, m_pEmailResetPage, m_pQrPage}) {
        page->retranslateUi();
    }
    m_tabs[0]->setText(tr("手机号"));
    m_tabs[1]->setText(tr("验证码"));
    m_tabs[2]->setText(tr("邮箱"));
    m_tabs[3]->setText(tr("二维码"));
    fitMethodTabs();
    if (const auto proxy = facade()) {
        proxy->ReloadErrorMap();
    }
}

void CLoginDialog::fitMethodTabs()
{
    // Each tab as wide as its caption; the gaps between them narrow before the row overflows.
    const QFont& font = uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14"));
    int widths = 0;
    for (uicore::CPushButton* tab : m_tabs) {
        fitCaptionWidth(tab, tab->text(), font, kMethodTabWidth, 4);
        widths += tab->width();
    }
    const int gaps = std::max(static_cast<int>(m_tabs.size()) - 1, 1);
    // With 290 for the row and three gaps, tabs of 200 in all give 30, cut to 15; tabs of 260 give
    // 10. From 276 on the gap is 4, and beyond 278 tabs and gaps together need more than the row
    // has.
    m_pMethodRow->setSpacing(std::clamp((kMethodRowWidth - widths) / gaps, 4, kMethodTabGap));
    m_pMethodRow->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
}

void CLoginDialog::setMethodBarVisible(bool visible)
{
    for (uicore::CPushButton* tab : m_tabs) {
        tab->setVisible(visible);
    }
    m_pMethodRow->setVisible(visible);
    for (uicore::CPushButton* button : m_kindButtons) {
        button->setVisible(visible);
    }
    m_pKindPanel->setVisible(visible);
}

// Reads the row's own hidden flag, so it also answers correctly before the dialog is first shown,
// when isVisible() would be false.
bool CLoginDialog::isMethodBarVisible() const
{
    return !m_pMethodRow->isHidden();
}

void CLoginDialog::showPage(QWidget* page)
{
    m_pStack->setCurrentWidget(page);
}

QWidget* CLoginDialog::currentPage() const
{
    return m_pStack->currentWidget();
}

int CLoginDialog::currentPageKind() const
{
    const QWidget* page = currentPage();
    if (page == m_pPhonePage) {
        return PagePhone;
    }
    if (page == m_pWelcomePage) {
        return PageWelcome;
    }
    if (const auto* other = qobject_cast<const CLoginPageBase*>(page)) {
        return other->pageKind();
    }
    return 0;
}

uicore::CPushButton* CLoginDialog::tabButton(std::uint32_t id) const
{
    for (uicore::CPushButton* tab : m_tabs) {
        if (static_cast<std::uint32_t>(tab->id()) == id) {
            return tab;
        }
    }
    return nullptr;
}

uicore::CPushButton* CLoginDialog::accountKindButton(int groupId) const
{
    return m_kindButtons.value(groupId);
}

// Just moves the mark; the page has to be shown separately. The exclusive group clears the tab
// that was checked before.
void CLoginDialog::setTabOn(std::uint32_t id)
{
    if (uicore::CPushButton* tab = tabButton(id)) {
        tab->setChecked(true);
    }
}

// The result says whether the message ends here. Switching to the phone or QR page returns false,
// so handleMsg hands the command on to the base class; a tab whose page is already shown returns
// true and changes nothing.
bool CLoginDialog::handleTab(std::uint32_t id)
{
    switch (id) {
    case IdTabPhone:
        if (currentPage() != m_pPhonePage) {
            applyAccountSettings(0);
            showPage(m_pPhonePage);
            return false;
        }
        return true;
    case IdTabSms:
        if (currentPage() != m_pSmsPage) {
            m_pSmsPage->resetPage();
            showPage(m_pSmsPage);
        }
        return true;
    case IdTabEmail:
        if (currentPage() != m_pEmailPage) {
            applyAccountSettings(2);
            showPage(m_pEmailPage);
        }
        return true;
    case IdTabQr:
        if (currentPage() != m_pQrPage) {
            applyAccountSettings(0);
            m_pQrPage->setScanSuccessVisible(false);
            m_pQrPage->setRefreshVisible(false);
            showPage(m_pQrPage);
            getQRCode();
            // A login cancelled earlier leaves m_bStatusMute set; without clearing it the statuses
            // of a QR login would be dropped. The source is set so that a cancel on the welcome
            // page returns here.
            m_bStatusMute = false;
            m_bFailureShown = false;
            m_pWelcomePage->setLoginSource(PageQrCode);
            m_pQrPage->setStatusMessageVisible(false);
            return false;
        }
        return true;
    default:
        return false;
    }
}

// Receives what the pages and the title buttons deliver: w is the control id and l, for logins,
// resets and code requests, the kind of the page concerned. true ends the message, while ids not
// handled here go to the base class.
bool CLoginDialog::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (m_pWelcomePage == nullptr) {
        // The pages are still being made; what they deliver meanwhile is their own set-up.
        return uicore::CCustomDialog::handleMsg(code, w, l, text, data);
    }
    if (code == MsgCommand) {
        switch (w) {
        case IdMinimise:
            showMinimized();
            return true;
        case IdHiddenTitle:
            return true;
        case IdBackToLogin:
            // l tells which reset page was left. The account settings are applied before its login
            // page is shown, and the matching tab is checked by hand because no tab was clicked.
            if (l == PagePhoneReset) {
                applyAccountSettings(0);
                showPage(m_pPhonePage);
                setTabOn(IdTabPhone);
            } else if (l == PageEmailReset) {
                applyAccountSettings(2);
                showPage(m_pEmailPage);
                setTabOn(IdTabEmail);
            }
            setMethodBarVisible(true);
            return true;
        case IdPhoneResetOk:
            // The company id stays empty on the first try; if a company has to be chosen,
            // CompanyForReset leads to the same call with its id. The tabs come back before the
            // answer is known, and slotShowFindPwdStatus hides them again when the reset failed.
            findPassword(phoneAccount(m_pPhoneResetPage->regionCode(), m_pPhoneResetPage->phoneNumber()),
                         m_pPhoneResetPage->verifyCode(), m_pPhoneResetPage->newPassword(), QString());
            setMethodBarVisible(true);
            return true;
        case IdLogin:
            // For the phone and e-mail pages, text may be "false" to open the reset page; for the
            // two Company kinds it is the chosen company's id.
            if (l == PagePhone || l == PageSms || l == PageEmail || l == PageQrCode || l == CompanyForLogin ||
                l == CompanyForReset) {
                startLogin(l, text);
                return true;
            }
            break;
        case IdCancelLogin:
            if (l == PageWelcome) {
                cancelLogin();
                return true;
            }
            break;
        case IdEmailResetOk:
            findEmailPassword(m_pEmailResetPage->email(), m_pEmailResetPage->verifyCode(),
                              m_pEmailResetPage->newPassword(), QString());
            setMethodBarVisible(true);
            return true;
        case IdTabPhone:
        case IdTabSms:
        case IdTabEmail:
        case IdTabQr:
            if (handleTab(w)) {
                return true;
            }
            break;
        default:
            break;
        }
        return uicore::CCustomDialog::handleMsg(code, w, l, text, data);
    }
    if (code == MsgLabelClicked) {
        switch (w) {
        case IdRegister:
            setTabOn(IdTabSms);
            m_pSmsPage->resetPage();
            showPage(m_pSmsPage);
            return true;
        case IdForgot:
            m_pPhoneResetPage->resetFields();
            m_pPhoneResetPage->updateTitle();
            showPage(m_pPhoneResetPage);
            setMethodBarVisible(false);
            return true;
        case IdSmsCode:
        case IdEmailCode:
            requestVerifyCode(l, text);
            return true;
        case IdPrivacy:
        case IdService:
            startAgreementFetch(w == IdPrivacy);
            return true;
        case IdEmailReset:
            m_pEmailResetPage->resetFields();
            m_pEmailResetPage->updateTitle();
            showPage(m_pEmailResetPage);
            setMethodBarVisible(false);
            break;
        case IdQrRefresh:
            m_pQrPage->setStatusMessage(QString());
            getQRCode();
            m_pQrPage->setRefreshVisible(false);
            return true;
        default:
            break;
        }
        return uicore::CCustomDialog::handleMsg(code, w, l, text, data);
    }
    if (code == MsgComboEditTextChanged || code == MsgBoxItemReleased || code == MsgLineFocusOut) {
        // Control 18 goes with the number on the phone page, 33 with the SMS page and 113 with the
        // e-mail page. A changed or chosen entry loads the settings of that account; the phone
        // control does not do so on losing focus, the other two do.
        if (w == 18 && code != MsgLineFocusOut) {
            if (!m_pPhonePage->phoneNumber().isEmpty()) {
                applyAccountSettings(0);
            }
        } else if (w == 33) {
            if (m_pSmsPage->fullPhoneNumber().size() > 3) {
                applyAccountSettings(1);
            }
        } else if (w == 113) {
            if (!m_pEmailPage->email().isEmpty()) {
                applyAccountSettings(2);
            }
        }
        if (code != MsgLineFocusOut) {
            return true;
        }
    }
    return uicore::CCustomDialog::handleMsg(code, w, l, text, data);
}

void CLoginDialog::showWelcomeFor(const QString& headline)
{
    m_pWelcomePage->setHeadline(headline);
    showPage(m_pWelcomePage);
    setMethodBarVisible(false);
}

// Starts the login named by source. The flags are cleared first because an earlier cancel or
// failure may still be holding statuses back. The company cases and the "false" text return early,
// so they do not reach the HTTP timers and storeAccountKind at the end.
void CLoginDialog::startLogin(std::uint32_t source, const QString& text)
{
    m_bStatusMute = false;
    m_bFailureShown = false;
    m_pWelcomePage->setLoginSource(static_cast<int>(source));
    switch (source) {
    case PagePhone:
        // The text "false" asks for the reset page instead of a login. Statuses are muted
        // meanwhile, as no login was sent that they could belong to.
        if (text == QLatin1String("false")) {
            m_bStatusMute = true;
            setMethodBarVisible(false);
            m_pPhoneResetPage->updateTitle();
            showPage(m_pPhoneResetPage);
            return;
        }
        showWelcomeFor(m_pPhonePage->fullPhoneNumber());
        passwordLogin(m_pPhonePage->fullPhoneNumber(), m_pPhonePage->password(), QString());
        break;
    case PageSms:
        showWelcomeFor(m_pSmsPage->fullPhoneNumber());
        smsLogin(m_pSmsPage->fullPhoneNumber(), m_pSmsPage->verifyCode(), QString());
        break;
    case PageEmail:
        if (text == QLatin1String("false")) {
            m_bStatusMute = true;
            setMethodBarVisible(false);
            m_pEmailResetPage->updateTitle();
            showPage(m_pEmailResetPage);
            return;
        }
        showWelcomeFor(m_pEmailPage->email());
        emailLogin(m_pEmailPage->email(), m_pEmailPage->password(), QString());
        break;
    case PageQrCode:
        showPage(m_pWelcomePage);
        m_pQrPage->setAutoLogin(true);
        setMethodBarVisible(false);
        qrAutoLogin();
        break;
    case CompanyForLogin:
        // m_nOperationSource still names the request that led to the chooser. For example a phone
        // login sets it to PagePhone, PCS_COMPANY_ID opens the chooser, and the chosen id then
        // repeats the phone login with text as the company.
        loginWithCompany(IdLogin, static_cast<std::uint32_t>(m_nOperationSource), text);
        return;
    case CompanyForReset:
        if (m_nOperationSource == PagePhoneReset) {
            loginWithCompany(IdPhoneResetOk, PagePhoneReset, text);
        } else if (m_nOperationSource == PageEmailReset) {
            findEmailPassword(m_pEmailResetPage->email(), m_pEmailResetPage->verifyCode(),
                              m_pEmailResetPage->newPassword(), text);
            setMethodBarVisible(true);
        }
        return;
    default:
        return;
    }
    if (m_pCenter != nullptr) {
        m_pCenter->StartHttpTimers();
    }
    storeAccountKind();
}

// Repeats a login or a phone reset with a company id, reading account and password from the pages
// again; they must therefore keep their inputs until the login is through. Commands other than
// IdLogin and IdPhoneResetOk do nothing.
void CLoginDialog::loginWithCompany(std::uint32_t command, std::uint32_t pageKind, const QString& companyId)
{
    if (command == IdPhoneResetOk) {
        findPassword(phoneAccount(m_pPhoneResetPage->regionCode(), m_pPhoneResetPage->phoneNumber()),
                     m_pPhoneResetPage->verifyCode(), m_pPhoneResetPage->newPassword(), companyId);
        setMethodBarVisible(true);
        return;
    }
    if (command != IdLogin) {
        return;
    }
    m_bStatusMute = false;
    m_bFailureShown = false;
    m_pWelcomePage->setLoginSource(static_cast<int>(pageKind));
    switch (pageKind) {
    case PagePhone:
        showWelcomeFor(m_pPhonePage->fullPhoneNumber());
        users()->UpdateLogincommpanyuuid(m_pPhonePage->phoneNumber(), companyId);
        passwordLogin(m_pPhonePage->fullPhoneNumber(), m_pPhonePage->password(), companyId);
        break;
    case PageSms:
        showWelcomeFor(m_pSmsPage->fullPhoneNumber());
        smsLogin(m_pSmsPage->fullPhoneNumber(), m_pSmsPage->verifyCode(), companyId);
        break;
    case PageEmail:
        showWelcomeFor(m_pEmailPage->email());
        users()->UpdateLogincommpanyuuid(m_pEmailPage->email(), companyId);
        emailLogin(m_pEmailPage->email(), m_pEmailPage->password(), companyId);
        break;
    case PageQrCode:
        showPage(m_pWelcomePage);
        m_pQrPage->setAutoLogin(true);
        setMethodBarVisible(false);
        qrAutoLogin();
        break;
    default:
        break;
    }
}

void CLoginDialog::userLogin(int source, const QString& account, const QString& password, const QString& companyId)
{
    // The source is noted before the call, so an answer that arrives during it already finds the
    // right page. It is noted even when there is no facade.
    m_nOperationSource = source;
    if (const auto proxy = facade()) {
        std::string secret = secretCopy(password);
        proxy->UserLogin(account.toStdString(), secret, companyId.toStdString());
        // Wipes the local copy; the page's field keeps its text, which loginWithCompany reads
        // again when a company has to be chosen.
        utils::CSecretText::wipe(secret);
    }
}

void CLoginDialog::passwordLogin(const QString& account, const QString& password, const QString& companyId)
{
    userLogin(PagePhone, account, password, companyId);
}

void CLoginDialog::smsLogin(const QString& account, const QString& code, const QString& companyId)
{
    m_nOperationSource = PageSms;
    if (const auto proxy = facade()) {
        std::string secret = secretCopy(code);
        proxy->UserSmsCodeLogin(account.toStdString(), secret, companyId.toStdString());
        utils::CSecretText::wipe(secret);
    }
}

void CLoginDialog::emailLogin(const QString& account, const QString& password, const QString& companyId)
{
    userLogin(PageEmail, account, password, companyId);
}

// Logs in with the refresh token and user id stored in the settings, not with the code on screen.
// A scanned code takes another way, through case 2 of slotGetQRCodeState.
void CLoginDialog::qrAutoLogin()
{
    m_nOperationSource = PageQrCode;
    if (const auto proxy = facade()) {
        std::string token = settings()->getLastUserQrcodeRefreshToken().toStdString();
        proxy->QRcodeAutoLogin(token, settings()->getLastUserQrcodeUserID().toStdString());
        utils::CSecretText::wipe(token);
    }
}

void CLoginDialog::findPassword(const QString& number, const QString& code, const QString& password,
                                const QString& companyId)
{
    m_nOperationSource = PagePhoneReset;
    if (const auto proxy = facade()) {
        std::string secretCode = secretCopy(code);
        std::string secret = secretCopy(password);
        proxy->FindPassword(number.toStdString(), secretCode, secret, companyId.toStdString());
        utils::CSecretText::wipe(secretCode);
        utils::CSecretText::wipe(secret);
    }
}

void CLoginDialog::findEmailPassword(const QString& email, const QString& code, const QString& password,
                                     const QString& companyId)
{
    m_nOperationSource = PageEmailReset;
    if (const auto proxy = facade()) {
        std::string secretCode = secretCopy(code);
        std::string secret = secretCopy(password);
        proxy->FindEmailPassword(email.toStdString(), secretCode, secret, companyId.toStdString());
        utils::CSecretText::wipe(secretCode);
        utils::CSecretText::wipe(secret);
    }
}

void CLoginDialog::requestVerifyCode(std::uint32_t source, const QString& account)
{
    m_nOperationSource = static_cast<int>(source);
    // 1 for a phone reset, 3 for an e-mail reset and 0 for other sources.
    const int type = source == PagePhoneReset ? 1 : source == PageEmailReset ? 3 : 0;
    if (const auto proxy = facade()) {
        proxy->UserSendSms(account.toStdString(), type);
    }
}

void CLoginDialog::getQRCode()
{
    if (const auto proxy = facade()) {
        proxy->GetQRCode();
    }
}

void CLoginDialog::showQrPageFresh()
{
    m_pQrPage->setScanSuccessVisible(false);
    m_pQrPage->setRefreshVisible(false);
    showPage(m_pQrPage);
    getQRCode();
}

// Restarts the services between two logins. The signals are cut first so that nothing sent during
// Release and Init reaches the slots, and connected last so that they belong to the facade the
// center has then.
void CLoginDialog::resetServices()
{
    disconnectProxySignals();
    if (m_pCenter != nullptr) {
        m_pCenter->Release();
        m_pCenter->Init();
    }
    connectProxySignals();
}

void CLoginDialog::cancelLogin()
{
    // Stays set until a new login, the QR tab or a QR answer clears it, so late statuses of the
    // cancelled login cannot bring back the welcome page.
    m_bStatusMute = true;
    disconnectProxySignals();
    if (m_pCenter != nullptr) {
        m_pCenter->Release();
        if (const auto auth = m_pCenter->getAuthClient()) {
            auth->ClearCompanyList();
        }
        m_pCenter->Init();
    }
    connectProxySignals();
    // Goes by the source noted on the welcome page, not by m_nOperationSource. An unknown source
    // leaves the page and the method bar as they are.
    switch (m_pWelcomePage->loginSource()) {
    case CompanyForLogin:
    case PagePhone:
        showPage(m_pPhonePage);
        m_pPhonePage->setStatusMessage(QString());
        break;
    case PageSms:
        showPage(m_pSmsPage);
        m_pSmsPage->showStatusMessage(QString());
        break;
    case PageEmail:
        showPage(m_pEmailPage);
        m_pEmailPage->setStatusMessage(QString());
        break;
    case PageQrCode:
        showQrPageFresh();
        break;
    default:
        return;
    }
    setMethodBarVisible(true);
}

// Returns to the page whose request failed or needs a company, with the text shown on it. The
// reset kinds are not among the cases: there the page stays as it is, and so does the method bar.
void CLoginDialog::backToSource(const QString& text)
{
    switch (m_nOperationSource) {
    case PagePhone:
        showPage(m_pPhonePage);
        m_pPhonePage->setStatusMessage(text);
        m_pPhonePage->setStatusMessageVisible(true);
        break;
    case PageSms:
        showPage(m_pSmsPage);
        m_pSmsPage->showStatusMessage(text);
        m_pSmsPage->setStatusMessageVisible(true);
        break;
    case PageEmail:
        showPage(m_pEmailPage);
        m_pEmailPage->setStatusMessage(text);
        m_pEmailPage->setStatusMessageVisible(true);
        break;
    case PageQrCode:
        showPage(m_pQrPage);
        m_pQrPage->setStatusMessage(text);
        m_pQrPage->setStatusMessageVisible(true);
        m_pQrPage->setScanSuccessVisible(false);
        m_pQrPage->setRefreshVisible(false);
        // Both callers have just run resetServices, so a new code is asked for.
        getQRCode();
        break;
    default:
        return;
    }
    setMethodBarVisible(true);
}

void CLoginDialog::openCompanyChooser()
{
    NLOG_DEBUG << "==========PCS_COMPANY_ID";
    auto* chooser = new CBusinessUserWidget(this, m_pCenter);
    m_pChooser = chooser;
    // A dialog is a window of its own even as a child: it covers the login dialog where that stands on
    // the screen, not the screen's corner.
    chooser->move(frameGeometry().topLeft());
    if (m_nOperationSource == PagePhoneReset || m_nOperationSource == PageEmailReset) {
        setMethodBarVisible(false);
        chooser->setMode(1);
    } else {
        chooser->setMode(0);
    }
    // exec() runs its own event loop and returns when the chooser is closed, so messages and
    // statuses can reach the login dialog while this call is still waiting.
    chooser->exec();
    delete chooser;
}

void CLoginDialog::slotShowLoginStatus(proxy::EProxyConnectionStatus eStatus, QString sDescription)
{
    // PCS_COMPANY_ID passes even when muted. The "false" way into a reset page sets the mute, and
    // a reset sent from there does not clear it, yet its company question must still open the
    // chooser.
    if (!isVisible() || (m_bStatusMute && eStatus != proxy::PCS_COMPANY_ID)) {
        return;
    }
    // Progress of the failed login still on its way must not leave the page that shows why.
    if (m_bFailureShown && (eStatus == proxy::PCS_LOGGING_IN || eStatus == proxy::PCS_GETDATA ||
                            eStatus == proxy::PCS_INIT_SUBSCRIBE || eStatus == proxy::PCS_RECONNECTING)) {
        return;
    }
    switch (eStatus) {
    case proxy::PCS_LOGGING_IN:
    case proxy::PCS_INIT_SUBSCRIBE:
        showPage(m_pWelcomePage);
        m_pWelcomePage->setStatusText(sDescription, QString());
        break;
    case proxy::PCS_GETDATA:
        NLOG_DEBUG << " PCS_GETDATA  sDescription " << sDescription.toStdString();
        showPage(m_pWelcomePage);
        m_pWelcomePage->setStatusText(sDescription, QString());
        setMethodBarVisible(false);
        break;
    case proxy::PCS_RECONNECTING: {
        showPage(m_pWelcomePage);
        // A text of two lines fills both parts of the welcome page's status; without a line break
        // the whole text goes to the first. A third line would not be shown.
        const QStringList parts = sDescription.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
        if (parts.size() < 2) {
            m_pWelcomePage->setStatusText(sDescription, QString());
        } else {
            m_pWelcomePage->setStatusText(parts[0], parts[1]);
        }
        break;
    }
    case proxy::PCS_RECONNECT_FAILED:
        resetServices();
        showPage(m_pPhonePage);
        m_pPhonePage->setStatusMessage(sDescription);
        m_pPhonePage->setStatusMessageVisible(true);
        m_bFailureShown = true;
        break;
    case proxy::PCS_SUCCESS:
        accept();
        break;
    case proxy::PCS_ERROR:
        resetServices();
        backToSource(sDescription);
        // Set once the error is on its page, so the progress statuses checked above cannot replace
        // it; a new login clears it.
        m_bFailureShown = true;
        break;
    case proxy::PCS_NEED_SMS:
        m_pSmsPage->setRegionCode(m_pPhonePage->regionCode());
        m_pSmsPage->setPhoneNumber(m_pPhonePage->phoneNumber());
        showPage(m_pSmsPage);
        setTabOn(IdTabSms);
        setMethodBarVisible(true);
        break;
    case proxy::PCS_COMPANY_ID:
        resetServices();
        // The source page is put back before the chooser opens, so closing it without a choice
        // leaves the user where the login began. resetServices leaves m_nOperationSource alone,
        // which a login with the chosen company needs.
        backToSource(sDescription);
        openCompanyChooser();
        break;
    default:
        break;
    }
}

void CLoginDialog::slotShowSendSMSStatus(int nErr, QString description)
{
    if (nErr == 0) {
        return;
    }
    // A reset page asked: it says why and its countdown ends; else the SMS page.
    if (m_nOperationSource == PagePhoneReset) {
        m_pPhoneResetPage->showStatusMessage(description);
        m_pPhoneResetPage->setStatusMessageVisible(true);
    } else if (m_nOperationSource == PageEmailReset) {
        m_pEmailResetPage->showStatusMessage(description);
        m_pEmailResetPage->setStatusMessageVisible(true);
    } else {
        m_pSmsPage->showStatusMessage(description);
        m_pSmsPage->setStatusMessageVisible(true);
    }
}

void CLoginDialog::slotShowFindPwdStatus(int nErr, QString description)
{
    if (nErr != 0) {
        showPage(m_pPhoneResetPage);
        m_pPhoneResetPage->showStatusMessage(description);
        m_pPhoneResetPage->setStatusMessageVisible(true);
        setMethodBarVisible(false);
        return;
    }
    m_pPhonePage->setStatusMessageVisible(false);
    // Fills in the account just reset and empties the password, so the old one is not sent by
    // mistake.
    m_pPhonePage->setAccount(m_pPhoneResetPage->phoneNumber(), m_pPhoneResetPage->regionCode());
    m_pPhonePage->setPassword(QString());
    // "记住密码" stays as the user left it.
    showPage(m_pPhonePage);
    setTabOn(IdTabPhone);
    m_pPhonePage->setStyleSheet(
        QStringLiteral("QToolTip{border:1px solid rgb(118, 118, 118); background-color: #4D4D4D; color:#FFFFFF;}"));
    QToolTip::showText(m_pPhonePage->mapToGlobal(QPoint(0, 0)) + QPoint(90, 130), tr("重置成功"));
}

void CLoginDialog::slotShowFindEmailPwdStatus(int nErr, QString description)
{
    if (nErr != 0) {
        m_pEmailResetPage->updateTitle();
        showPage(m_pEmailResetPage);
        m_pEmailResetPage->showStatusMessage(description);
        m_pEmailResetPage->setStatusMessageVisible(true);
        setMethodBarVisible(false);
        return;
    }
    m_pEmailPage->setStatusMessageVisible(false);
    m_pEmailPage->setEmail(m_pEmailResetPage->email());
    m_pEmailPage->setPassword(QString());
    showPage(m_pEmailPage);
    // The method bar underlines the page shown.
    setTabOn(IdTabEmail);
    m_pEmailPage->setStyleSheet(
        QStringLiteral("QToolTip{border:1px solid rgb(118, 118, 118); background-color: #4D4D4D; color:#FFFFFF;}"));
    QToolTip::showText(m_pEmailPage->mapToGlobal(QPoint(0, 0)) + QPoint(90, 130), tr("重置成功"));
}

namespace {

// Returns the last QR code entry in the global data, which is taken as the newest, or null when
// there is no center, no data center or no entry. The empty QRCodeInfo made here serves just to
// look up the type id.
std::shared_ptr<datacenter::QRCodeInfo> newestQRCode(bussiness::CBussinessCenter* center)
{
    if (center == nullptr) {
        return nullptr;
    }
    const auto data = center->getDataCenter();
    if (!data) {
        return nullptr;
    }
    const int type = utils::GetMessageTypeId(std::make_shared<datacenter::QRCodeInfo>());
    const auto list = data->getGlobalData()->getDataListAs<datacenter::QRCodeInfo>(type);
    return list.empty() ? nullptr : list.back();
}

}  // namespace

void CLoginDialog::slotShowLoginQRCode(int nErr, QString description)
{
    Q_UNUSED(description);
    if (nErr != 0) {
        showPage(m_pQrPage);
        m_pQrPage->setScanSuccessVisible(false);
        m_pQrPage->setRefreshVisible(true);
        setMethodBarVisible(true);
        return;
    }
    if (const auto info = newestQRCode(m_pCenter)) {
        m_pQrPage->setQRCode(QString::fromStdString(info->qrcode_url()));
    }
    startQRCodeStatePolling();
}

// Sends one state query with the state and code of the newest entry, looked up the same way as the
// one slotShowLoginQRCode has just drawn. The answer comes to slotGetQRCodeState. Without an entry
// or a facade nothing is sent.
void CLoginDialog::startQRCodeStatePolling()
{
    const auto info = newestQRCode(m_pCenter);
    const auto proxy = facade();
    if (info && proxy) {
        proxy->GetQRCodeState(info->qrcode_state(), info->qrcode_code());
    }
}

void CLoginDialog::slotGetQRCodeState(int status, int nErr, QString description)
{
    Q_UNUSED(description);
    // Set ahead of the checks below: the statuses of a login started by case 2 must not be muted,
    // a cancel goes back by the welcome page's source, and an error by m_nOperationSource.
    m_bStatusMute = false;
    m_bFailureShown = false;
    m_pWelcomePage->setLoginSource(PageQrCode);
    m_nOperationSource = PageQrCode;
    if (nErr != 0) {
        // An error about a code no longer on screen must not pull the user back from another page.
        if (currentPage() != m_pQrPage) {
            return;
        }
        NLOG_DEBUG << "errcode == " << nErr;
        showPage(m_pQrPage);
        setTabOn(IdTabQr);
        if (nErr == kQrExpired) {
            m_pQrPage->setRefreshVisible(true);
        }
        setMethodBarVisible(true);
        getQRCode();
        return;
    }
    // 1 marks the code as scanned, 2 logs in with the user id of the newest entry, 3 starts over
    // with a new code, and 4 offers the refresh button without asking for one.
    switch (status) {
    case 1:
        m_pQrPage->setScanSuccessVisible(true);
        break;
    case 2:
        if (const auto info = newestQRCode(m_pCenter)) {
            if (const auto proxy = facade()) {
                proxy->QRCodeLogin(info->qrcode_userid());
            }
        }
        break;
    case 3:
        applyAccountSettings(0);
        showQrPageFresh();
        break;
    case 4:
        m_pQrPage->setScanSuccessVisible(false);
        m_pQrPage->setRefreshVisible(true);
        break;
    default:
        break;
    }
}

// Starts the download and returns; agreementFetched goes on when the reply is finished, be it by
// success, error, time-out or size. A non-null m_pAgreementReply marks a running fetch.
void CLoginDialog::startAgreementFetch(bool privacy)
{
    if (m_pAgreementReply != nullptr) {
        return;  // one fetch at a time: a click meanwhile starts nothing
    }
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    const QUrl url(QString::fromStdString(privacy ? system->getPrivacyPolicyUrl() : system->getServiceAgreementUrl()));
    if (!agreementUrlAllowed(url, system->getAllowPlainHttp())) {
        NLOG_ERR << "agreement page: the address is not https, nothing fetched";
        showAgreement(privacy, QString(), tr("地址不是 https"));
        return;
    }
    QNetworkRequest request(url);
    // Follows a redirect from http to https but not the other way, and at most three in a row.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    // A reason left from an earlier fetch would otherwise be shown for an unrelated error.
    m_strAgreementAbort.clear();
    // Made at the first page asked for: an access manager starts Qt's network watch, its thread
    // and plugins, which a login window showing no page has no use for.
    if (m_pNetwork == nullptr) {
        m_pNetwork = new QNetworkAccessManager(this);
    }
    m_pAgreementReply = m_pNetwork->get(request);
    QNetworkReply* reply = m_pAgreementReply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > kAgreementMaxBytes) {
            NLOG_ERR << "agreement page: more than " << kAgreementMaxBytes << " bytes";
            m_strAgreementAbort = tr("页面过大");
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, privacy] { agreementFetched(privacy); });
    // Started once and not restarted by progress, so the limit covers the whole transfer, not the
    // pause between two pieces.
    m_pAgreementTimer->start(kAgreementTimeoutMs);
}

void CLoginDialog::agreementFetched(bool privacy)
{
    m_pAgreementTimer->stop();
    QNetworkReply* reply = m_pAgreementReply;
    // Cleared before showAgreement, whose exec() runs an event loop: the timer, the destructor and
    // the next click must not find a reply that is already marked for deletion.
    m_pAgreementReply = nullptr;
    if (reply == nullptr) {
        return;
    }
    reply->deleteLater();
    QString html;
    QString failure;
    if (reply->error() == QNetworkReply::NoError) {
        // One byte past the limit is enough to tell: a body of 2097152 bytes is read whole and
        // passes, while a longer one gives 2097153 and fails. This covers a size that the progress
        // handler did not stop.
        const QByteArray body = reply->read(kAgreementMaxBytes + 1);
        if (body.size() <= kAgreementMaxBytes) {
            html = QString::fromUtf8(body);
        } else {
            failure = tr("页面过大");
        }
    } else {
        NLOG_ERR << "agreement page failed: " << static_cast<int>(reply->error());
        // abort() leaves a general cancel error in the reply, so a reason noted by the timer or
        // the size check goes first.
        failure = m_strAgreementAbort.isEmpty() ? pageFetchFailure(*reply) : m_strAgreementAbort;
    }
    showAgreement(privacy, html, failure);
}

void CLoginDialog::showAgreement(bool privacy, const QString& html, const QString& failure)
{
    // Set at each call because the one dialog serves both agreements, and its own retranslateUi
    // names it after the privacy policy.
    m_pAgreeWidget->setTitle(privacy ? tr("隐私政策") : tr("服务协议"));
    if (failure.isEmpty()) {
        m_pAgreeWidget->setHtml(html);
    } else {
        m_pAgreeWidget->setFailure(failure);
    }
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        // Centred on the screen under the pointer: on one of 1920 by 1080 starting at 0, 0 the
        // dialog of 700 by 520 goes to 610, 280. Without any screen it stays where it is.
        m_pAgreeWidget->move(area.left() + area.width() / 2 - m_pAgreeWidget->width() / 2,
                             area.top() + area.height() / 2 - m_pAgreeWidget->height() / 2);
    }
    m_pAgreeWidget->exec();
}

}  // namespace norva::pylon::ui
